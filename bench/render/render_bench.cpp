// Render data of a large TR4 level, in a hidden GLUT window: the page conversion alone, the GL
// upload alone, the upload as the program does it, the mesh build, and the whole build.
// Run under scripts/with-xvfb.sh; the window's context receives the textures.
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "large_level.h"
#include "render/render.h"
#include "viewer/viewer_state.h"

namespace {

Level* level = nullptr;

// The faces as generated, so that every timed build sorts them as the first build of a run does.
struct FaceOrder {
    std::vector<std::vector<Quad>> quads;
    std::vector<std::vector<Triangle>> triangles;
};
FaceOrder generatedOrder;

void saveFaceOrder() {
    for (uint32_t m = 0; m < level->meshCount; ++m) {
        const Mesh& mesh = level->meshes[m];
        generatedOrder.quads.emplace_back(mesh.texturedQuads, mesh.texturedQuads + mesh.texturedQuadCount);
        generatedOrder.triangles.emplace_back(mesh.texturedTriangles,
                                              mesh.texturedTriangles + mesh.texturedTriangleCount);
    }
}

void restoreFaceOrder() {
    for (uint32_t m = 0; m < level->meshCount; ++m) {
        Mesh& mesh = level->meshes[m];
        std::memcpy(mesh.texturedQuads, generatedOrder.quads[m].data(), sizeof(Quad) * mesh.texturedQuadCount);
        std::memcpy(mesh.texturedTriangles, generatedOrder.triangles[m].data(),
                    sizeof(Triangle) * mesh.texturedTriangleCount);
    }
}

const int64_t kTexelsPerLevel = static_cast<int64_t>(48) * kPagePixels;

void pageConversion(benchmark::State& state) {
    std::vector<uint8_t> buffer(kPagePixels * 4);
    for (auto _ : state) {
        for (int32_t page = 0; page < level->pageCount; ++page)
            convertTexturePage(*level, page, buffer.data());
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(state.iterations() * level->pageCount * kPagePixels);
    state.counters["texels/s"] = benchmark::Counter(
        static_cast<double>(state.iterations() * kTexelsPerLevel), benchmark::Counter::kIsRate);
}

// The GL half alone: already converted pages handed to OpenGL, one texture each.
void glUpload(benchmark::State& state) {
    viewer.fastSettings = static_cast<int32_t>(state.range(0));
    std::vector<std::vector<uint8_t>> converted(level->pageCount, std::vector<uint8_t>(kPagePixels * 4));
    for (int32_t page = 0; page < level->pageCount; ++page)
        convertTexturePage(*level, page, converted[page].data());
    std::vector<GLuint> textures(level->pageCount);
    for (auto _ : state) {
        glGenTextures(level->pageCount, textures.data());
        for (int32_t page = 0; page < level->pageCount; ++page) {
            glBindTexture(GL_TEXTURE_2D, textures[page]);
            uploadPageTexels(converted[page].data());
        }
        glFinish();
        state.PauseTiming();
        glDeleteTextures(level->pageCount, textures.data());
        state.ResumeTiming();
    }
    state.counters["pages"] = level->pageCount;
}

// uploadTexturePages as the program runs it: conversion and GL upload of every page.
void uploadPages(benchmark::State& state) {
    viewer.fastSettings = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        uploadTexturePages();
        glFinish();
        state.PauseTiming();
        releaseTexturePages();
        state.ResumeTiming();
    }
}

// Every mesh built, with the pages already uploaded.
void meshBuild(benchmark::State& state) {
    viewer.fastSettings = 1;
    uploadTexturePages();
    for (auto _ : state) {
        state.PauseTiming();
        releaseRenderData();
        restoreFaceOrder();
        state.ResumeTiming();
        buildRenderData();
    }
    const int64_t corners = faceCornerCount(*level);
    state.SetItemsProcessed(state.iterations() * corners);
    state.counters["corners/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * corners), benchmark::Counter::kIsRate);
    releaseRenderData();
    releaseTexturePages();
}

// buildRenderData from nothing, as at start-up: every page uploaded, every mesh built.
void wholeBuild(benchmark::State& state) {
    viewer.fastSettings = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        releaseRenderData();
        releaseTexturePages();
        restoreFaceOrder();
        state.ResumeTiming();
        buildRenderData();
        glFinish();
    }
    releaseRenderData();
    releaseTexturePages();
}

}  // namespace

BENCHMARK(pageConversion)->Unit(benchmark::kMillisecond);
BENCHMARK(glUpload)->ArgName("fast")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(uploadPages)->ArgName("fast")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(meshBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(wholeBuild)->ArgName("fast")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutCreateWindow("render benchmark");
    glutDisplayFunc([] {});
    glutHideWindow();
    glutMainLoopEvent();

    level = makeLargeRenderLevel();
    saveFaceOrder();
    viewer.level = level;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    viewer.level = nullptr;
    freeLevel(level);
    return 0;
}
