// libFuzzer entry over the whole pipeline: the input describes a level (level_from_bytes.h), which
// the writer writes and the reader loads; what loads goes through every stage after the load. Every
// 4096 inputs it prints how many loaded, so a run shows how much of it reaches past the reader.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "pipeline.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int64_t inputs = 0;
    static int64_t loaded = 0;
    ++inputs;
    if (runPipelineOnInput(data, size)) ++loaded;
    if (inputs % 4096 == 0) {
        std::printf("pipeline: %lld of %lld inputs loaded (%.1f%%)\n", (long long)loaded,
                    (long long)inputs, 100.0 * double(loaded) / double(inputs));
        std::fflush(stdout);
    }
    return 0;
}
