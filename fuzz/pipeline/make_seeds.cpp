// Writes the pipeline fuzzer's seed inputs: for every generation, level descriptions that build a
// small level from scratch and ones that start from the writer's demo level, from fixed bytes so
// the seeds are the same on every run.
//   pipeline_seeds DIRECTORY
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "level_from_bytes.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    std::mt19937 random(2026);
    int written = 0;
    for (int generation = 1; generation <= 5; ++generation) {
        for (int seed = 0; seed < 6; ++seed) {
            // The first byte picks the generation (4 stands for TR5) and the second whether to
            // start from the demo.
            const uint8_t first = uint8_t(generation == 5 ? 4 : generation - 1);
            std::vector<uint8_t> bytes = {first, uint8_t(seed == 0 ? 0 : 50)};
            for (int i = 0; i < 300; ++i) bytes.push_back(uint8_t(random()));
            if (levelFromBytes(bytes.data(), bytes.size()).file.empty()) continue;
            const std::string path = std::string(argv[1]) + "/seed-tr" +
                                     std::to_string(generation) + "-" + std::to_string(seed);
            FILE* file = std::fopen(path.c_str(), "wb");
            if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
                std::perror(path.c_str());
                return 1;
            }
            std::fclose(file);
            ++written;
        }
    }
    std::printf("%d seeds\n", written);
    return 0;
}
