// The batch export of the writer's large TR4 level (velkorin-export --all: every moveable, static
// mesh and room as .glb with its own atlas, every page as PNG, and index.json, written to files in
// a temporary folder), with the goals checked in one run:
// - the bytes --all writes, at most a quarter of what whole pages per file took (415 MiB);
// - its processor time against the floor, encoding each image it writes (every atlas and page)
//   once with the same PNG settings: at most 1.5 x;
// - its wall time on 2 threads against 1: at most 0.6 x;
// - the peak heap of the loaded level and its export against the level alone: at most 2 x;
// - and, as before, its processor time against loading the level: at most 2 x.
// The bytes of the files with whole pages (--whole-pages) and the export to memory are shown for
// comparison.
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "export/batch_export.h"
#include "export/png.h"
#include "goal_reporter.h"
#include "level/level.h"
#include "level/writer/level_writer.h"
#include "memory_count.h"

namespace {

const std::string& largeLevelPath() {
    static std::string path;
    if (path.empty()) {
        path = "/tmp/velkorin_export_bench_" + std::to_string(getpid()) + ".tr4";
        writeLevelFile(path, makeLargeLevel(4), 4);
    }
    return path;
}

std::string outputFolder() { return largeLevelPath() + ".out"; }

void BM_LoadLevelTr4(benchmark::State& state) {
    for (auto _ : state) {
        Level* level = loadLevel(largeLevelPath().c_str());
        benchmark::DoNotOptimize(level);
        state.PauseTiming();
        freeLevel(level);
        state.ResumeTiming();
    }
}

void exportAll(benchmark::State& state, const Level& level, int jobs = 1,
               bool wholePages = false) {
    ExportFaults faults;
    std::string message;
    ExportOptions options;
    options.wholePages = wholePages;
    if (!exportLevelBatch(level, largeLevelPath().c_str(), outputFolder(), options, jobs, nullptr,
                          faults, message)) {
        state.SkipWithError(message.c_str());
    }
}

// What the last batch wrote: files and bytes.
void countOutput(benchmark::State& state) {
    size_t files = 0, bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(outputFolder())) {
        if (!entry.is_regular_file()) continue;
        ++files;
        bytes += entry.file_size();
    }
    state.counters["files"] = double(files);
    state.counters["writtenMiB"] = double(bytes) / (1 << 20);
}

void BM_ExportAllTr4(benchmark::State& state) {
    Level* level = loadLevel(largeLevelPath().c_str());
    for (auto _ : state) exportAll(state, *level);
    countOutput(state);
    freeLevel(level);
}

void BM_ExportAllTwoJobsTr4(benchmark::State& state) {
    Level* level = loadLevel(largeLevelPath().c_str());
    for (auto _ : state) exportAll(state, *level, 2);
    freeLevel(level);
}

void BM_ExportAllWholePagesTr4(benchmark::State& state) {
    Level* level = loadLevel(largeLevelPath().c_str());
    for (auto _ : state) exportAll(state, *level, 1, true);
    countOutput(state);
    freeLevel(level);
}

// Every PNG a batch writes (the atlas in each .glb, the page files), decoded to RGBA.
struct WrittenImage {
    std::vector<uint8_t> rgba;
    int width, height;
};

std::vector<WrittenImage> writtenImages() {
    std::vector<WrittenImage> images;
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    for (const auto& entry : std::filesystem::directory_iterator(outputFolder())) {
        const std::string bytes = [&] {
            std::FILE* file = std::fopen(entry.path().c_str(), "rb");
            std::string all;
            char buffer[1 << 16];
            for (size_t n; file != nullptr && (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
                all.append(buffer, n);
            if (file != nullptr) std::fclose(file);
            return all;
        }();
        // A .glb holds one image, the atlas; a page file is one.
        const size_t at = bytes.find(std::string(kSignature, 8));
        if (at == std::string::npos) continue;
        WrittenImage image{};
        if (decodePng(reinterpret_cast<const uint8_t*>(bytes.data()) + at, bytes.size() - at,
                      image.rgba, image.width, image.height))
            images.push_back(std::move(image));
    }
    return images;
}

// The floor: each image --all writes, encoded once with the same settings.
void BM_EncodeWrittenImagesTr4(benchmark::State& state) {
    Level* level = loadLevel(largeLevelPath().c_str());
    exportAll(state, *level);
    freeLevel(level);
    const std::vector<WrittenImage> images = writtenImages();
    std::string message;
    std::vector<uint8_t> png;
    for (auto _ : state) {
        for (const WrittenImage& image : images) {
            encodePng(image.rgba.data(), image.width, image.height, 4, false, png, message);
            benchmark::DoNotOptimize(png.data());
        }
    }
    state.counters["images"] = double(images.size());
}

// The same objects exported to memory only: the exporter's own work without the files.
void BM_ExportAllToMemoryTr4(benchmark::State& state) {
    Level* level = loadLevel(largeLevelPath().c_str());
    for (auto _ : state) {
        PageImages pages;
        ObjectExport out;
        for (uint32_t m = 0; m < level->moveableCount; ++m)
            exportObject(*level, {ExportKind::Moveable, m}, {}, out, &pages);
        for (uint32_t s = 0; s < level->staticMeshCount; ++s)
            exportObject(*level, {ExportKind::StaticMesh, s}, {}, out, &pages);
        benchmark::DoNotOptimize(out.glb.data());
    }
    freeLevel(level);
}

// Peak heap while a loaded level is exported: the loaded Level plus the most the export holds at
// once, against the Level alone. (The load's own passing peak, its inflated chunks, is the level
// benchmark's business.)
void BM_ExportPeakMemoryTr4(benchmark::State& state) {
    for (auto _ : state) {
        memorycount::start();
        Level* level = loadLevel(largeLevelPath().c_str());
        const double levelBytes = double(memorycount::live());
        memorycount::stop();
        memorycount::start();
        exportAll(state, *level);
        const double peak = levelBytes + double(memorycount::peak());
        memorycount::stop();
        freeLevel(level);
        state.counters["levelMiB"] = levelBytes / (1 << 20);
        state.counters["peakMiB"] = peak / (1 << 20);
        state.counters["ratio"] = peak / levelBytes;
    }
}

BENCHMARK(BM_LoadLevelTr4)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ExportAllTr4)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_ExportAllTwoJobsTr4)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_ExportAllWholePagesTr4)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_EncodeWrittenImagesTr4)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ExportAllToMemoryTr4)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ExportPeakMemoryTr4)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchgoals::GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::filesystem::remove_all(outputFolder());
    std::remove(largeLevelPath().c_str());

    bool met = true;
    std::printf("\n");
    // Processor time decides, as in the other benchmarks; the file writes' waits show in wall time.
    if (reporter.cpu.count("BM_ExportAllTr4") && reporter.cpu.count("BM_LoadLevelTr4")) {
        benchgoals::showFigure("export --all TR4 / loadLevel TR4, wall time",
                               reporter.wall["BM_ExportAllTr4"] / reporter.wall["BM_LoadLevelTr4"]);
        met &= benchgoals::checkGoal(
            "export --all TR4 / loadLevel TR4, processor time",
            reporter.cpu["BM_ExportAllTr4"] / reporter.cpu["BM_LoadLevelTr4"], 2.0);
    }
    if (reporter.cpu.count("BM_ExportAllToMemoryTr4") && reporter.cpu.count("BM_LoadLevelTr4")) {
        benchgoals::showFigure(
            "export of every object to memory / loadLevel TR4, processor time",
            reporter.cpu["BM_ExportAllToMemoryTr4"] / reporter.cpu["BM_LoadLevelTr4"]);
    }
    // What whole pages per file took before the atlases (the level's export at that time).
    constexpr double kWholePagesMiB = 415;
    if (reporter.counters.count("BM_ExportAllTr4.writtenMiB")) {
        if (reporter.counters.count("BM_ExportAllWholePagesTr4.writtenMiB")) {
            benchgoals::showFigure("MiB written by --all --whole-pages",
                                   reporter.counters["BM_ExportAllWholePagesTr4.writtenMiB"]);
        }
        benchgoals::showFigure("MiB written by --all", reporter.counters["BM_ExportAllTr4.writtenMiB"]);
        met &= benchgoals::checkGoal("MiB written by --all / 415 MiB of whole pages per file",
                                     reporter.counters["BM_ExportAllTr4.writtenMiB"] / kWholePagesMiB,
                                     0.25);
    }
    if (reporter.cpu.count("BM_ExportAllTr4") && reporter.cpu.count("BM_EncodeWrittenImagesTr4")) {
        met &= benchgoals::checkGoal(
            "export --all / encoding each written image once, processor time",
            reporter.cpu["BM_ExportAllTr4"] / reporter.cpu["BM_EncodeWrittenImagesTr4"], 1.5);
    }
    if (reporter.wall.count("BM_ExportAllTr4") && reporter.wall.count("BM_ExportAllTwoJobsTr4")) {
        met &= benchgoals::checkGoal("export --all on 2 threads / on 1, wall time",
                                     reporter.wall["BM_ExportAllTwoJobsTr4"] /
                                         reporter.wall["BM_ExportAllTr4"],
                                     0.6);
    }
    if (reporter.counters.count("BM_ExportPeakMemoryTr4.ratio")) {
        met &= benchgoals::checkGoal("peak heap of Level + export / Level",
                                     reporter.counters["BM_ExportPeakMemoryTr4.ratio"], 2.0);
    }
    return met ? 0 : 3;
}
