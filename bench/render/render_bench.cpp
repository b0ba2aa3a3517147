// Render data of the writer's large TR4 level, in a hidden GLUT window: the page conversion
// alone, the GL upload alone, the upload as the program does it, the mesh build, the whole build,
// and the whole build against the load of the same file plus the upload of its pages.
// The goals are checked after the run: conversion >= 150 M texels/s, mesh build >= 20 M face
// corners/s, whole build <= load + upload. Run under scripts/with-xvfb.sh (the window's context
// receives the textures).
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "level/load.h"
#include "level/writer/level_writer.h"
#include "render/render.h"

namespace {

// What the benchmarks build and draw with, as the viewer keeps its own.
RenderSettings renderSettings;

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
        generatedOrder.quads.emplace_back(mesh.texturedQuads,
                                          mesh.texturedQuads + mesh.texturedQuadCount);
        generatedOrder.triangles.emplace_back(mesh.texturedTriangles,
                                              mesh.texturedTriangles + mesh.texturedTriangleCount);
    }
}

void restoreFaceOrder() {
    for (uint32_t m = 0; m < level->meshCount; ++m) {
        Mesh& mesh = level->meshes[m];
        std::memcpy(mesh.texturedQuads, generatedOrder.quads[m].data(),
                    sizeof(Quad) * mesh.texturedQuadCount);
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
    renderSettings.fastSettings = state.range(0) != 0;
    std::vector<std::vector<uint8_t>> converted(level->pageCount,
                                                std::vector<uint8_t>(kPagePixels * 4));
    for (int32_t page = 0; page < level->pageCount; ++page)
        convertTexturePage(*level, page, converted[page].data());
    std::vector<GLuint> textures(level->pageCount);
    for (auto _ : state) {
        glGenTextures(level->pageCount, textures.data());
        for (int32_t page = 0; page < level->pageCount; ++page) {
            glBindTexture(GL_TEXTURE_2D, textures[page]);
            uploadPageTexels(converted[page].data(), renderSettings.fastSettings);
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
    renderSettings.fastSettings = state.range(0) != 0;
    for (auto _ : state) {
        uploadTexturePages(renderSettings);
        glFinish();
        state.PauseTiming();
        releaseTexturePages();
        state.ResumeTiming();
    }
}

// Every mesh built, with the pages already uploaded.
void meshBuild(benchmark::State& state) {
    renderSettings.fastSettings = true;
    uploadTexturePages(renderSettings);
    for (auto _ : state) {
        state.PauseTiming();
        releaseRenderData();
        restoreFaceOrder();
        state.ResumeTiming();
        buildRenderData(renderSettings);
    }
    const double corners = static_cast<double>(state.iterations()) * faceCornerCount(*level);
    state.counters["corners/s"] = benchmark::Counter(corners, benchmark::Counter::kIsRate);
    releaseRenderData();
    releaseTexturePages();
}

// buildRenderData from nothing, as at start-up: every page uploaded, every mesh built.
void wholeBuild(benchmark::State& state) {
    renderSettings.fastSettings = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        releaseRenderData();
        releaseTexturePages();
        restoreFaceOrder();
        state.ResumeTiming();
        buildRenderData(renderSettings);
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
    renderSettings.fastSettings = state.range(0) != 0;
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
        uploadTexturePages(renderSettings);
        glFinish();
        uploadSeconds += std::chrono::duration<double>(Clock::now() - uploadStart).count();
        releaseTexturePages();

        const Clock::time_point buildStart = Clock::now();
        buildRenderData(renderSettings);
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

// Keeps, for the goal check, each counter's best value over the repetitions of its benchmark
// (the run least disturbed by the rest of a shared machine): the highest rate, the lowest ratio.
class GoalReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
            for (const auto& [name, counter] : run.counters) {
                const std::string key = run.benchmark_name() + " " + name;
                const bool rate = (counter.flags & benchmark::Counter::kIsRate) != 0;
                const auto found = best.find(key);
                if (found == best.end() ||
                    (rate ? counter.value > found->second : counter.value < found->second))
                    best[key] = counter.value;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> best;
};

// One goal line, in units of `unit`; a benchmark left out by a filter is not checked.
bool check(const GoalReporter& reporter, const char* what, const std::string& key, double goal,
           bool atLeast, double unit = 1) {
    const auto found = reporter.best.find(key);
    if (found == reporter.best.end()) return true;
    const double value = found->second;
    const bool met = atLeast ? value >= goal : value <= goal;
    std::printf("%-40s %8.2f (goal %s %g): %s\n", what, value / unit,
                atLeast ? ">=" : "<=", goal / unit, met ? "met" : "MISSED");
    return met;
}

}  // namespace

BENCHMARK(loadLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(pageConversion)->Unit(benchmark::kMillisecond);
BENCHMARK(glUpload)->ArgName("fast")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(uploadPages)->ArgName("fast")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(meshBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(wholeBuild)->ArgName("fast")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(buildAgainstLoadAndUpload)
    ->ArgName("fast")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);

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
    renderSettings.level = level;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    renderSettings.level = nullptr;
    freeLevel(level);

    std::printf("\n");
    bool met = true;
    met &= check(reporter, "page conversion, million texels/s", "pageConversion texels/s", 150e6,
                 true, 1e6);
    met &= check(reporter, "mesh build, million face corners/s", "meshBuild corners/s", 20e6, true,
                 1e6);
    for (const char* settings : {"1", "0"}) {
        const std::string what =
            std::string("whole build / (load + upload), ") + (settings[0] == '1' ? "fast" : "slow");
        const std::string key =
            std::string("buildAgainstLoadAndUpload/fast:") + settings + " ratio";
        met &= check(reporter, what.c_str(), key, 1.0, false);
    }
    return met ? 0 : 3;
}
