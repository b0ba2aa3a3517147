// The platform functions as the rest of the program uses them: a level and written files whose
// folder and name are outside ASCII, bytes that a text mode would change, a file replaced in one
// step, and a level read from memory as from a file.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "export/batch_export.h"
#include "export/export.h"
#include "export/file_output.h"
#include "level/load.h"
#include "level/writer/level_writer.h"
#include "platform/platform.h"
#include "support/tool_run.h"

namespace {

using testsupport::entriesOf;

// Greek, Cyrillic, CJK and a character outside the Basic Multilingual Plane: none of them fits a
// Western ANSI code page, and the last needs a surrogate pair in UTF-16.
const std::string kFolderName = "Ünïcödé λ Кириллица 漢字";
const std::string kLevelName = "Lära – 𝄞 démo.tr4";

std::string unicodeFolder(const std::string& test) {
    const std::string folder = testsupport::freshFolder("velkorin_platform", test) + "/" + kFolderName;
    std::string message;
    // The folder is made the way the exporter makes its output folder.
    EXPECT_TRUE(makeFolder(folder, message)) << message;
    return folder;
}

std::string readAll(const std::string& path) {
    std::string bytes;
    if (std::FILE* file = openFile(path, "rb")) {
        char buffer[4096];
        size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
        std::fclose(file);
    }
    return bytes;
}

TEST(Platform, LevelAndFilesWithNamesOutsideAsciiAreWrittenFoundAndRead) {
    const std::string folder = unicodeFolder("names");
    const std::string levelPath = folder + "/" + kLevelName;
    writeLevelFile(levelPath, makeDemoLevel(4), 4);
    EXPECT_EQ(entriesOf(folder), std::vector<std::string>{kLevelName});

    LoadOutcome outcome = tryLoadLevel(levelPath.c_str());
    ASSERT_EQ(outcome.status, LoadOutcome::Status::loaded) << outcome.message;
    EXPECT_EQ(std::string(outcome.level->path), levelPath);
    EXPECT_EQ(outcome.level->generation, 4);
    freeLevel(outcome.level);

    const std::string written = folder + "/Lära – 𝄞 démo-moveable0.glb";
    std::string message;
    ASSERT_TRUE(writeFileAtomically(written, "glTF", 4, message)) << message;
    EXPECT_EQ(readAll(written), "glTF");
    EXPECT_EQ(entriesOf(folder), (std::vector<std::string>{"Lära – 𝄞 démo-moveable0.glb", kLevelName}));
}

TEST(Platform, MissingFileWithNameOutsideAsciiIsReportedAsMissing) {
    const std::string path = unicodeFolder("missing") + "/nicht-da-ß.phd";
    LoadOutcome outcome = tryLoadLevel(path.c_str());
    EXPECT_EQ(outcome.status, LoadOutcome::Status::couldNotOpen);
    EXPECT_EQ(outcome.openError, ENOENT);
}

TEST(Platform, BytesAreWrittenAndReadExactly) {
    // Line feeds, a carriage return before one, Ctrl-Z (the end of a text file for Microsoft's C
    // library) and zero bytes: a stream in text mode would change or stop at some of them.
    const std::string bytes("\n\r\n\x1a\0\n\r\xff", 8);
    const std::string path = unicodeFolder("binary") + "/bytes.bin";
    std::string message;
    ASSERT_TRUE(writeFileAtomically(path, bytes.data(), bytes.size(), message)) << message;
    EXPECT_EQ(readAll(path), bytes);
    std::FILE* stream = openBytes(bytes.data(), bytes.size());
    ASSERT_NE(stream, nullptr) << std::strerror(errno);
    char read[16] = {};
    EXPECT_EQ(std::fread(read, 1, sizeof read, stream), bytes.size());
    EXPECT_EQ(std::string(read, bytes.size()), bytes);
    std::fclose(stream);
}

TEST(Platform, ReplaceTakesThePlaceOfAnOlderFileInOneStep) {
    const std::string folder = unicodeFolder("replace");
    const std::string target = folder + "/ziel.glb";
    std::string message;
    ASSERT_TRUE(writeFileAtomically(target, "an older and longer file", 24, message)) << message;
    std::string temporary;
    std::FILE* file = createFileBeside(target, temporary);
    ASSERT_NE(file, nullptr) << std::strerror(errno);
    // A short name in the target's folder, whatever the target's own name.
    EXPECT_EQ(temporary.compare(0, folder.size() + 5, folder + "/.vk-"), 0) << temporary;
    EXPECT_EQ(temporary.size(), folder.size() + 11) << temporary;
    std::fputs("new", file);
    ASSERT_TRUE(flushToDisk(file)) << std::strerror(errno);
    std::fclose(file);
    ASSERT_TRUE(replaceFile(temporary, target)) << std::strerror(errno);
    EXPECT_EQ(readAll(target), "new");
    EXPECT_EQ(entriesOf(folder), std::vector<std::string>{"ziel.glb"});
    // A second temporary file beside the same target gets a name of its own.
    std::string first, second;
    std::FILE* one = createFileBeside(target, first);
    std::FILE* two = createFileBeside(target, second);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_NE(first, second);
    std::fclose(one);
    std::fclose(two);
    EXPECT_TRUE(removeFile(first));
    EXPECT_TRUE(removeFile(second));
    EXPECT_FALSE(removeFile(second));
    EXPECT_EQ(errno, ENOENT);
}

TEST(Platform, LevelReadFromMemoryAsFromAFile) {
    const std::vector<uint8_t> bytes = writeLevel(makeDemoLevel(2), 2);
    LoadOutcome outcome = tryLoadLevelFromMemory(bytes.data(), bytes.size(), "memory.tr2");
    ASSERT_EQ(outcome.status, LoadOutcome::Status::loaded) << outcome.message;
    EXPECT_EQ(outcome.level->generation, 2);
    freeLevel(outcome.level);
    // No bytes at all: a short read, as an empty file gives.
    LoadOutcome empty = tryLoadLevelFromMemory(nullptr, 0, "empty.tr2");
    EXPECT_EQ(empty.status, LoadOutcome::Status::failed);
    EXPECT_EQ(empty.exitCode, 2);
}

TEST(Platform, PathSeparatorsEndTheFolderOfALevelPath) {
    EXPECT_EQ(levelBaseName("levels/city.tr4"), "city");
#ifdef _WIN32
    EXPECT_EQ(levelBaseName("C:\\Games\\Levels\\city.tr4"), "city");
    EXPECT_EQ(levelBaseName("D:city.tr4"), "city");
    EXPECT_EQ(levelBaseName("\\\\server\\share\\Lära.phd"), "Lära");
#else
    // A backslash is an ordinary character of a name on Linux.
    EXPECT_EQ(levelBaseName("levels/back\\slash.tr4"), "back\\slash");
#endif
}

}  // namespace
