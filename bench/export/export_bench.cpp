// The batch export of the writer's large TR4 level (velkorin-export --all: every moveable and
// static mesh as .glb, every page as PNG, and index.json, written to files in a temporary folder)
// against loading the same level in the same run (goal: at most 2 x the load's processor time),
// the same objects exported to memory only (for comparison), and the peak heap of the loaded level
// and its export against the level alone (goal: at most 2 x).
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "export/batch_export.h"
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

void exportAll(benchmark::State& state, const Level& level) {
    ExportFaults faults;
    std::string message;
    if (!exportLevelBatch(level, largeLevelPath().c_str(), outputFolder(), ExportOptions{}, 1,
                          nullptr, faults, message)) {
        state.SkipWithError(message.c_str());
    }
}

void BM_ExportAllTr4(benchmark::State& state) {
    Level* level = loadLevel(largeLevelPath().c_str());
    for (auto _ : state) exportAll(state, *level);
    size_t files = 0, bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(outputFolder())) {
        if (!entry.is_regular_file()) continue;
        ++files;
        bytes += entry.file_size();
    }
    state.counters["files"] = double(files);
    state.counters["writtenMiB"] = double(bytes) / (1 << 20);
    freeLevel(level);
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
BENCHMARK(BM_ExportAllTr4)->Unit(benchmark::kMillisecond)->MinTime(1.0);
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
    if (reporter.counters.count("BM_ExportPeakMemoryTr4.ratio")) {
        met &= benchgoals::checkGoal("peak heap of Level + export / Level",
                                     reporter.counters["BM_ExportPeakMemoryTr4.ratio"], 2.0);
    }
    return met ? 0 : 3;
}
