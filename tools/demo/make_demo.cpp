// velkorin-make-demo DIRECTORY: writes the demo level in every generation (demo.phd for TR1,
// demo.tr2, demo3.tr2 for TR3, demo.tr4, demo.trc for TR5) into DIRECTORY. Run by the build; relies
// on the level writer's makeDemoLevel.
#include <cstdio>
#include <exception>
#include <string>

#include "level/writer/level_writer.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    const std::string directory = argv[1];
    const struct {
        LevelVersion version;
        const char* name;
    } files[] = {
        {1, "demo.phd"}, {2, "demo.tr2"}, {3, "demo3.tr2"}, {4, "demo.tr4"}, {5, "demo.trc"}};
    try {
        for (const auto& file : files) {
            writeLevelFile(directory + "/" + file.name, makeDemoLevel(file.version), file.version);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
