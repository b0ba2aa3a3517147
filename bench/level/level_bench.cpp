// Loading benchmarks on the writer's large levels, each against its floor measured in the same
// run: a TR4 load against zlib's uncompress of the same chunks 2 and 4 alone (goal: at most
// 1.2 x), a TR5 load against reading the whole file into memory and inflating its three chunks
// (goal: at most 1.3 x), a TR2 load against reading the whole file into memory (goal: at most
// 2 x), and the peak heap of a load against the finished Level plus the level-data block (goal:
// at most 1.5 x). The goals are checked after the run and printed with the figures.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zlib.h>

#include "goal_reporter.h"
#include "level/level.h"
#include "level/writer/level_writer.h"
#include "memory_count.h"

namespace {

struct LargeLevel {
    std::string path;
    std::vector<uint8_t> bytes;
    SectionOffsets offsets;
};

uint32_t u32At(const std::vector<uint8_t>& bytes, size_t offset) {
    return bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
           uint32_t(bytes[offset + 3]) << 24;
}

const LargeLevel& largeLevel(LevelVersion version) {
    static std::map<LevelVersion, LargeLevel> levels;
    LargeLevel& level = levels[version];
    if (level.path.empty()) {
        level.bytes = writeLevel(makeLargeLevel(version), version, level.offsets);
        level.path = "/tmp/velkorin_bench_large_" + std::to_string(getpid()) + ".tr" +
                     std::to_string(version);
        std::FILE* file = std::fopen(level.path.c_str(), "wb");
        std::fwrite(level.bytes.data(), 1, level.bytes.size(), file);
        std::fclose(file);
    }
    return level;
}

void removeLargeLevels() {
    for (LevelVersion version : {2, 4, 5}) std::remove(largeLevel(version).path.c_str());
}

void loadAndFree(benchmark::State& state, LevelVersion version) {
    const LargeLevel& level = largeLevel(version);
    for (auto _ : state) {
        Level* loaded = loadLevel(level.path.c_str());
        benchmark::DoNotOptimize(loaded);
        state.PauseTiming();
        freeLevel(loaded);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(level.bytes.size()));
}

void BM_LoadLevelTr4(benchmark::State& state) { loadAndFree(state, 4); }

// The floor of a TR4 load: inflating chunks 2 (the pages) and 4 (the level data) into buffers
// that already exist, without reading the file or parsing anything.
void BM_UncompressChunks2And4(benchmark::State& state) {
    const LargeLevel& level = largeLevel(4);
    struct Chunk {
        const uint8_t* data;
        uLong packed;
        std::vector<uint8_t> out;
    };
    std::vector<Chunk> chunks;
    for (const char* name : {"file.chunk2", "file.chunk4"}) {
        const size_t at = level.offsets.at(name);
        chunks.push_back({level.bytes.data() + at + 8, u32At(level.bytes, at + 4),
                          std::vector<uint8_t>(u32At(level.bytes, at))});
    }
    for (auto _ : state) {
        for (Chunk& chunk : chunks) {
            uLongf length = chunk.out.size();
            if (uncompress(chunk.out.data(), &length, chunk.data, chunk.packed) != Z_OK) {
                state.SkipWithError("uncompress failed");
            }
            benchmark::DoNotOptimize(chunk.out.data());
        }
    }
}

void BM_LoadLevelTr5(benchmark::State& state) { loadAndFree(state, 5); }

// The floor of a TR5 load: the whole file read into a new buffer, and its three chunks (the
// 32-bit pages, the 16-bit pages and the misc pages) inflated into buffers that already exist.
void BM_ReadFileAndInflateChunksTr5(benchmark::State& state) {
    const LargeLevel& level = largeLevel(5);
    std::vector<std::vector<uint8_t>> outputs;
    for (const char* name : {"file.chunk1", "file.chunk2", "file.chunk3"})
        outputs.emplace_back(u32At(level.bytes, level.offsets.at(name)));
    for (auto _ : state) {
        std::FILE* file = std::fopen(level.path.c_str(), "rb");
        auto* buffer = static_cast<uint8_t*>(std::malloc(level.bytes.size()));
        const size_t read = std::fread(buffer, 1, level.bytes.size(), file);
        std::fclose(file);
        if (read != level.bytes.size()) state.SkipWithError("short read");
        int chunk = 0;
        for (const char* name : {"file.chunk1", "file.chunk2", "file.chunk3"}) {
            const size_t at = level.offsets.at(name);
            std::vector<uint8_t>& out = outputs[size_t(chunk++)];
            uLongf length = out.size();
            if (uncompress(out.data(), &length, buffer + at + 8, u32At(level.bytes, at + 4)) !=
                Z_OK)
                state.SkipWithError("uncompress failed");
            benchmark::DoNotOptimize(out.data());
        }
        state.PauseTiming();
        std::free(buffer);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(level.bytes.size()));
}

void BM_LoadLevelTr2(benchmark::State& state) { loadAndFree(state, 2); }

// The floor of a TR2 load: the whole file read into a new buffer.
void BM_ReadWholeFileTr2(benchmark::State& state) {
    const LargeLevel& level = largeLevel(2);
    for (auto _ : state) {
        std::FILE* file = std::fopen(level.path.c_str(), "rb");
        void* buffer = std::malloc(level.bytes.size());
        const size_t read = std::fread(buffer, 1, level.bytes.size(), file);
        std::fclose(file);
        benchmark::DoNotOptimize(buffer);
        if (read != level.bytes.size()) state.SkipWithError("short read");
        state.PauseTiming();
        std::free(buffer);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(level.bytes.size()));
}

// Peak heap of one load, counted from the allocations themselves; the finished Level is what is
// still live when loadLevel returns, the block is TR4's decompressed chunk 4 or TR5's level data.
void peakMemory(benchmark::State& state, LevelVersion version) {
    const LargeLevel& level = largeLevel(version);
    const double block = version >= 4 ? u32At(level.bytes, level.offsets.at("file.chunk4")) : 0.0;
    for (auto _ : state) {
        memorycount::start();
        Level* loaded = loadLevel(level.path.c_str());
        const double finished = double(memorycount::live());
        const double peak = double(memorycount::peak());
        memorycount::stop();
        freeLevel(loaded);
        state.counters["peakMiB"] = peak / (1 << 20);
        state.counters["levelMiB"] = finished / (1 << 20);
        state.counters["blockMiB"] = block / (1 << 20);
        state.counters["ratio"] = peak / (finished + block);
    }
}

void BM_LoadPeakMemoryTr4(benchmark::State& state) { peakMemory(state, 4); }
void BM_LoadPeakMemoryTr2(benchmark::State& state) { peakMemory(state, 2); }
void BM_LoadPeakMemoryTr5(benchmark::State& state) { peakMemory(state, 5); }

BENCHMARK(BM_LoadLevelTr4)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_UncompressChunks2And4)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_LoadLevelTr5)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ReadFileAndInflateChunksTr5)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_LoadLevelTr2)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ReadWholeFileTr2)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_LoadPeakMemoryTr4)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LoadPeakMemoryTr2)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LoadPeakMemoryTr5)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchgoals::GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    removeLargeLevels();

    // Processor time decides: on a shared machine wall time mostly measures the neighbours.
    auto ratio = [&](const char* what, const char* load, const char* floor, double goal) {
        if (!reporter.cpu.count(load) || !reporter.cpu.count(floor)) return true;
        benchgoals::showFigure(std::string(what) + ", wall time",
                               reporter.wall[load] / reporter.wall[floor]);
        return benchgoals::checkGoal(std::string(what) + ", processor time",
                                     reporter.cpu[load] / reporter.cpu[floor], goal);
    };
    bool met = true;
    std::printf("\n");
    met &= ratio("loadLevel TR4 / uncompress of chunks 2 and 4", "BM_LoadLevelTr4",
                 "BM_UncompressChunks2And4", 1.2);
    met &= ratio("loadLevel TR5 / file read and its chunks inflated", "BM_LoadLevelTr5",
                 "BM_ReadFileAndInflateChunksTr5", 1.3);
    met &= ratio("loadLevel TR2 / reading the whole file", "BM_LoadLevelTr2", "BM_ReadWholeFileTr2",
                 2.0);
    for (const char* name :
         {"BM_LoadPeakMemoryTr4", "BM_LoadPeakMemoryTr2", "BM_LoadPeakMemoryTr5"}) {
        const std::string key = std::string(name) + ".ratio";
        if (reporter.counters.count(key)) {
            const std::string what = std::string("peak heap / (Level + block), ") + (name + 17);
            met &= benchgoals::checkGoal(what, reporter.counters[key], 1.5);
        }
    }
    return met ? 0 : 3;
}
