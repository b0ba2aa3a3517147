// Render data of the writer's large TR4 level, in a hidden GLUT window: the page conversion
// alone, the GL upload alone, the upload as the program does it, the mesh build, the whole build,
// and the whole build against the load of the same file plus the upload of its pages.
// Run under scripts/with-xvfb.sh; the window's context receives the textures.
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "level/load.h"
#include "level/writer/level_writer.h"
#include "render/render.h"
#include "viewer/viewer_state.h"

namespace {

std::vector<uint8_t> levelFile;
Level* level = nullptr;

Level* loadLargeLevel() {
    LoadOutcome outcome = tryLoadLevelFromMemory(levelFile.data(), levelFile.size(), "large.tr4");
    if (outcome.status != LoadOutcome::Status::loaded) throw std::runtime_error(outcome.message);
    return outcome.level;
}

long long faceCornerCount(const Level& level) {
    long long corners = 0;
    for (uint32_t m = 0; m < level.meshCount; ++m) {
        const Mesh& mesh = level.meshes[m];
        corners += 4LL * (mesh.texturedQuadCount + mesh.colouredQuadCount) +
                   3LL * (mesh.texturedTriangleCount + mesh.colouredTriangleCount);
    }
    return corners;
}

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

void pageConversion(benchmark::State& state) {
    std::vector<uint8_t> buffer(kPagePixels * 4);
    for (auto _ : state) {
        for (int32_t page = 0; page < level->pageCount; ++page)
            convertTexturePage(*level, page, buffer.data());
        benchmark::DoNotOptimize(buffer.data());
    }
    const double texels = static_cast<double>(state.iterations()) * level->pageCount * kPagePixels;
    state.counters["texels/s"] = benchmark::Counter(texels, benchmark::Counter::kIsRate);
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
    const double corners = static_cast<double>(state.iterations()) * faceCornerCount(*level);
    state.counters["corners/s"] = benchmark::Counter(corners, benchmark::Counter::kIsRate);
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

// The load of the same file, from memory, for comparison.
void loadLevel(benchmark::State& state) {
    for (auto _ : state) {
        Level* loaded = loadLargeLevel();
        state.PauseTiming();
        freeLevel(loaded);
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(levelFile.size());
}

// The budget: the whole build may cost at most the load plus the page upload. Each iteration times
// all three once; "ratio" is build / (load + upload) over the run and must stay at or below 1.
void buildAgainstLoadAndUpload(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    viewer.fastSettings = static_cast<int32_t>(state.range(0));
    double loadSeconds = 0, uploadSeconds = 0, buildSeconds = 0;
    for (auto _ : state) {
        releaseRenderData();
        releaseTexturePages();
        restoreFaceOrder();

        const Clock::time_point loadStart = Clock::now();
        Level* loaded = loadLargeLevel();
        loadSeconds += std::chrono::duration<double>(Clock::now() - loadStart).count();
        freeLevel(loaded);

        const Clock::time_point uploadStart = Clock::now();
        uploadTexturePages();
        glFinish();
        uploadSeconds += std::chrono::duration<double>(Clock::now() - uploadStart).count();
        releaseTexturePages();

        const Clock::time_point buildStart = Clock::now();
        buildRenderData();
        glFinish();
        buildSeconds += std::chrono::duration<double>(Clock::now() - buildStart).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["load_ms"] = loadSeconds / n * 1000;
    state.counters["upload_ms"] = uploadSeconds / n * 1000;
    state.counters["build_ms"] = buildSeconds / n * 1000;
    state.counters["ratio"] = buildSeconds / (loadSeconds + uploadSeconds);
    releaseRenderData();
    releaseTexturePages();
}

}  // namespace

BENCHMARK(loadLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(pageConversion)->Unit(benchmark::kMillisecond);
BENCHMARK(glUpload)->ArgName("fast")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(uploadPages)->ArgName("fast")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(meshBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(wholeBuild)->ArgName("fast")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(buildAgainstLoadAndUpload)->ArgName("fast")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutCreateWindow("render benchmark");
    glutDisplayFunc([] {});
    glutHideWindow();
    glutMainLoopEvent();

    levelFile = writeLevel(makeLargeLevel(4), 4);
    level = loadLargeLevel();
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
