// The pipeline fuzzer's stages on the inputs kept in its corpus and on descriptions of the demo
// levels: they load, and every stage runs over them.
#include <gtest/gtest.h>

#include <dirent.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "pipeline.h"

namespace {

std::vector<std::string> corpusFiles() {
    std::vector<std::string> files;
    if (DIR* folder = opendir(VELKORIN_PIPELINE_CORPUS)) {
        while (const dirent* entry = readdir(folder)) {
            if (entry->d_name[0] != '.') files.push_back(std::string(VELKORIN_PIPELINE_CORPUS) + "/" + entry->d_name);
        }
        closedir(folder);
    }
    return files;
}

std::vector<uint8_t> contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
}

TEST(PipelineCorpus, EveryInputRunsAndMostLoad) {
    const std::vector<std::string> files = corpusFiles();
    ASSERT_FALSE(files.empty()) << "no corpus in " << VELKORIN_PIPELINE_CORPUS;
    size_t loaded = 0;
    for (const std::string& path : files) {
        const std::vector<uint8_t> bytes = contents(path);
        loaded += runPipelineOnInput(bytes.data(), bytes.size()) ? 1 : 0;
    }
    EXPECT_GE(loaded * 2, files.size()) << loaded << " of " << files.size() << " loaded";
}

TEST(PipelineStages, DemoLevelsOfEveryGenerationGoThroughEveryStage) {
    for (uint8_t generation = 1; generation <= 5; ++generation) {
        // The first byte picks the generation (4 names TR5), the second (below 4) the demo level,
        // no edits.
        const uint8_t bytes[] = {uint8_t(generation == 5 ? 4 : generation - 1), 0, 0};
        PipelineCounts counts;
        ASSERT_TRUE(runPipelineOnInput(bytes, sizeof bytes, &counts)) << "TR" << int(generation);
        EXPECT_GT(counts.drawCalls, 100) << "TR" << int(generation);
        EXPECT_GT(counts.posedFrames, 20) << "TR" << int(generation);
        EXPECT_GT(counts.steps, 20) << "TR" << int(generation);
        EXPECT_GT(counts.overlayLines, 50) << "TR" << int(generation);
    }
}

}  // namespace
