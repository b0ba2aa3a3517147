// End-to-end tests of the velkorin-info binary: the summary and the JSON of the demo levels, the
// loader's messages and exit codes for damaged files, and the tool's own exit codes for files it
// cannot open and for its command line.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "json_value.h"
#include "level/load.h"
#include "level/writer/level_writer.h"
#include "support/tool_run.h"

namespace infotest {
namespace {

using InfoRun = testsupport::ToolRun;
using testsupport::slurp;

// Builds a name under gtest's temporary directory that includes the process id, so test processes
// running side by side do not write over each other's files. The given name is appended after an
// underscore exactly as it is, including any bytes that are not UTF-8.
std::string temporaryPath(const std::string& name) {
    return testing::TempDir() + "velkorin_info_" + std::to_string(testsupport::processId()) + "_" + name;
}

// Writes the bytes exactly as given in binary mode and replaces any file of that name. An empty
// vector leaves a zero-length file, which the empty-file test relies on.
void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

InfoRun runInfo(const std::vector<std::string>& args) {
    return testsupport::runTool(VELKORIN_INFO, args);
}

// The array is indexed by generation minus one, so demoPath(1) names demo.phd and demoPath(5)
// names demo.trc. Callers pass only generations 1 to 5.
const char* const kDemoFiles[] = {"demo.phd", "demo.tr2", "demo3.tr2", "demo.tr4", "demo.trc"};

std::string demoPath(int generation) { return std::string(VELKORIN_DEMO_DIR) + "/" + kDemoFiles[generation - 1]; }

// The level as the reader gives it, to compare the binary's output with.
OwnedLevel loadForComparison(const std::string& path) {
    // Loads the same file in-process through the loader, so expectations come from the reader's
    // own values rather than hard-coded ones. If the load fails, the loader's message is reported,
    // but the outcome's level is still wrapped and returned.
    LoadOutcome outcome = tryLoadLevel(path.c_str());
    EXPECT_EQ(outcome.status, LoadOutcome::Status::loaded) << outcome.message;
    return OwnedLevel(outcome.level);
}

// Splits the text on newlines with getline, which drops the final newline. Text ending in "\n"
// therefore yields no trailing empty entry, and the vector's size equals the number of printed
// rows.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

class DemoFile : public testing::TestWithParam<int> {};
// Runs each parameterised test once for each generation from 1 to 5 and names the instances TR1 to
// TR5 after the parameter.
INSTANTIATE_TEST_SUITE_P(Info, DemoFile, testing::Values(1, 2, 3, 4, 5),
                         [](const testing::TestParamInfo<int>& info) {
                             return "TR" + std::to_string(info.param);
                         });

TEST_P(DemoFile, SummaryNamesTheGenerationAndHasOneLinePerTable) {
    const std::string path = demoPath(GetParam());
    const InfoRun run = runInfo({path});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    OwnedLevel level = loadForComparison(path);
    const std::vector<std::string> out = lines(run.out);
    // Expected version words in generation order; the fourth and fifth entries are the same word.
    const char* const versionWords[] = {"0x00000020", "0x0000002D", "0xFF180038", "0x00345254",
                                        "0x00345254"};
    ASSERT_FALSE(out.empty());
    // For generation 2, the first line must read exactly "<path>: generation 2, TR2 (version word
    // 0x0000002D)".
    EXPECT_EQ(out[0], path + ": generation " + std::to_string(GetParam()) + ", TR" +
                          std::to_string(GetParam()) + " (version word " + versionWords[GetParam() - 1] + ")");
    const char* const tables[] = {
        "palette", "palette32", "pages", "rooms", "floorData", "meshes", "animations", "stateChanges",
        "animDispatches", "animCommands", "meshTrees", "frames", "moveables", "staticMeshes",
        "objectTextures", "spriteTextures", "spriteSequences", "cameras", "soundSources", "boxes",
        "overlaps", "zones", "animatedTextures", "items", "lightMap", "cinematicFrames", "demoData",
        "soundMap", "soundDetails", "sampleIndices"};
    // Expects one header line plus one line for each of the 30 tables, so 31 lines. The ASSERT
    // stops the test before the indexed checks below could read past the vector.
    ASSERT_EQ(out.size(), 1 + std::size(tables));
    for (size_t i = 0; i < std::size(tables); ++i) {
        // rfind with a start position of 0 can only match at the very start. So this checks that
        // each line begins with its table name and ": ", in the listed order.
        EXPECT_EQ(out[i + 1].rfind(std::string(tables[i]) + ": ", 0), 0u) << out[i + 1];
    }
    // Each index into out is the table's index plus one for the header. frames is table 11, so its
    // line is out[12]; likewise moveables is out[13], pages out[3], rooms out[4] and items
    // out[24].
    EXPECT_EQ(out[12], "frames: " + std::to_string(level->frameCount) + " words");
    // Object ids with their common names in the level's generation; 315 has none in TR1 and TR2.
    const char* const moveables[] = {
        "0 Lara, 20 Mutant, 30 Skateboard Kid, 315", "0 Lara, 20 Shotgun goon, 30 Gunman 1, 315",
        "0 Lara, 20 Tribesman with spiked axe, 30 Assault-course target, 315 Lara skin",
        "0 Lara, 20 Lara Speech Head 4, 30 Lara Hair, 8 Lara Skin",
        "0 Lara, 20 Lara Speech Head 4, 30 Lara Hair, 8 Lara Skin"};
    const std::string listed = moveables[GetParam() - 1];
    EXPECT_EQ(out[13], "moveables: 4 (object ids " + listed + ")");
    // For generation 4 the expected text ends "(pages8 absent, pages16 present)"; generation 5
    // adds ", pages32 present"; generations 1 to 3 report pages8 as present.
    EXPECT_EQ(out[3], "pages: " + std::to_string(level->pageCount) + " texture pages (pages8 " +
                          std::string(GetParam() >= 4 ? "absent" : "present") +
                          ", pages16 present" +
                          std::string(GetParam() == 5 ? ", pages32 present" : "") + ")");
    // TR5 rooms also count their layers and fog bulbs.
    const bool layered =
        out[4].find(" static meshes placed, 12 layers, 0 fog bulbs") != std::string::npos;
    // Only the TR5 rooms line may carry the layer and fog text, and for TR5 it must. The equality
    // fails both when the text is missing in TR5 and when it appears in another generation.
    EXPECT_EQ(layered, GetParam() == 5) << out[4];
    // The items place the same objects: the robot, the drone, the chest, the gold robot, then the
    // robot and the drone again.
    const std::string robotAndDrone = listed.substr(0, listed.find(',', listed.find(',') + 1));
    // robotAndDrone keeps the listed ids up to the second comma, that is the first two entries.
    // For TR1 the expected line is "items: 6 (object ids 0 Lara, 20 Mutant, 30 Skateboard Kid,
    // 315, 0 Lara, 20 Mutant)".
    EXPECT_EQ(out[24], "items: 6 (object ids " + listed + ", " + robotAndDrone + ")");
}

// Every field of the Level record, in its order: the keys of the JSON document.
const char* const kLevelFields[] = {
    "path", "versionWord", "generation", "palette", "palette32", "pageCount", "pages8", "pages16",
    "reserved", "roomCount", "rooms", "floorDataCount", "floorData", "meshCount", "meshes",
    "animationCount", "animations", "stateChangeCount", "stateChanges", "animDispatchCount",
    "animDispatches", "animCommandCount", "animCommands", "meshTreeCount", "meshTrees", "frameCount",
    "frames", "moveableCount", "moveables", "staticMeshCount", "staticMeshes", "objectTextureCount",
    "objectTextures", "spriteTextureCount", "spriteTextures", "spriteSequenceCount", "spriteSequences",
    "cameraCount", "cameras", "soundSourceCount", "soundSources", "boxCount", "boxes", "overlapCount",
    "overlaps", "zones", "animatedTextureCount", "animatedTextures", "itemCount", "items", "lightMap",
    "cinematicFrameCount", "cinematicFrames", "demoDataCount", "demoData", "soundMap",
    "soundDetailCount", "soundDetails", "sampleIndexCount", "sampleIndices"};

// A JSON null table counts as zero entries, so an absent table compares equal to a count of 0. Any
// other value must answer size().
size_t lengthOf(const JsonValue& table) { return table.isNull() ? 0 : table.size(); }

TEST_P(DemoFile, JsonIsTheWholeLevelWithItsFieldNames) {
    const std::string path = demoPath(GetParam());
    const InfoRun run = runInfo({"--json", path});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    const JsonValue json = parseJson(run.out);
    // TR5 levels also have their 32-bit pages, after the 16-bit ones.
    std::vector<std::string> fields(std::begin(kLevelFields), std::end(kLevelFields));
    // pages32 goes in at index 8, right after pages16 at index 7, which moves reserved and every
    // later key one place along.
    if (GetParam() == 5) fields.insert(fields.begin() + 8, "pages32");
    // Keys are compared by position, so a member that is reordered or extra fails even when the
    // set of names matches.
    ASSERT_EQ(json.size(), fields.size());
    for (size_t i = 0; i < fields.size(); ++i) EXPECT_EQ(json.members[i].first, fields[i]);

    OwnedLevel level = loadForComparison(path);
    EXPECT_EQ(json["path"].text, path);
    EXPECT_EQ(json["versionWord"].number, level->versionWord);
    EXPECT_EQ(json["generation"].number, GetParam());
    EXPECT_EQ(json["palette"][255][2].number, level->palette[255][2]);
    // pages16 is one flat array of pageCount times kPagePixels entries covering all pages. Element
    // 70000 is then compared directly with the reader's value.
    EXPECT_EQ(lengthOf(json["pages16"]), size_t(level->pageCount) * kPagePixels);
    EXPECT_EQ(json["pages16"][70000].number, level->pages16[70000]);
    // pages8 must be null for generation 4 and later and present for 1 to 3, matching the
    // summary's "absent".
    EXPECT_EQ(json["pages8"].isNull(), GetParam() >= 4);
    // Every counted table holds as many records as its count says.
    const std::pair<const char*, const char*> counted[] = {
        {"roomCount", "rooms"}, {"floorDataCount", "floorData"}, {"meshCount", "meshes"},
        {"animationCount", "animations"}, {"meshTreeCount", "meshTrees"}, {"frameCount", "frames"},
        {"moveableCount", "moveables"}, {"staticMeshCount", "staticMeshes"},
        {"objectTextureCount", "objectTextures"}, {"cameraCount", "cameras"}, {"boxCount", "boxes"},
        {"boxCount", "zones"}, {"overlapCount", "overlaps"}, {"itemCount", "items"},
        {"soundDetailCount", "soundDetails"}, {"sampleIndexCount", "sampleIndices"}};
    // Both sides of each pair come from the JSON itself, so this checks that the document agrees
    // with itself. zones is paired with boxCount because the zone table holds one entry per box.
    for (const auto& [count, table] : counted) {
        EXPECT_EQ(int64_t(lengthOf(json[table])), json[count].number) << table;
    }
    EXPECT_EQ(json["frames"][100].number, level->frames[100]);
    const JsonValue& robot = json["moveables"][0];
    EXPECT_EQ(robot["meshCount"].number, 14);
    EXPECT_EQ(robot["animationIndex"].number, 0);
    // The JSON mesh is found through the printed startingMesh plus 2, and the Mesh through the
    // reader's own field. The two sides land on the same mesh only if startingMesh was printed
    // unchanged.
    const JsonValue& mesh = json["meshes"][robot["startingMesh"].number + 2];
    const Mesh& head = level->meshes[level->moveables[0].startingMesh + 2];
    EXPECT_EQ(mesh["vertexCount"].number, head.vertexCount);
    EXPECT_EQ(mesh["vertices"][3]["y"].number, head.vertices[3].y);
    EXPECT_EQ(mesh["vertexLights"][5].number, head.vertexLights[5]);
    // This mesh has no normals array but does carry vertexLights, so its lighting is checked
    // through vertexLights.
    EXPECT_TRUE(mesh["normals"].isNull());
    EXPECT_EQ(mesh["texturedQuads"][1]["texture"].number, head.texturedQuads[1].texture);
    const JsonValue& texture = json["objectTextures"][9];
    EXPECT_EQ(texture["attribute"].number, 2);
    EXPECT_EQ(texture["corners"][2]["yPixel"].number, level->objectTextures[9].corners[2].yPixel);
    const JsonValue& placed = json["rooms"][0]["roomStaticMeshes"][2];
    EXPECT_EQ(placed["objectId"].number, level->rooms[0].roomStaticMeshes[2].objectId);
    EXPECT_EQ(json["rooms"][0]["vertices"][7]["lighting2"].number, level->rooms[0].vertices[7].lighting2);
    EXPECT_EQ(json["items"][3]["angle"].number, level->items[3].angle);
    // Names where the generation's table has them, right after the object id; none elsewhere.
    EXPECT_EQ(robot["name"].text, "Lara");
    EXPECT_EQ(robot["kind"].text, "model");
    // name and kind must be the second and third members, directly after objectId; being present
    // somewhere is not enough.
    EXPECT_EQ(robot.members[1].first, "name");
    EXPECT_EQ(robot.members[2].first, "kind");
    EXPECT_EQ(json["items"][0]["name"].text, "Lara");
    // An item carries the name of the object it places. Item 1 and moveable 1 have the same id, so
    // they must have the same name.
    EXPECT_EQ(json["items"][1]["name"].text, json["moveables"][1]["name"].text);
    // The fourth moveable has no name in TR1 and TR2 (id 315) and has one from TR3 on. name and
    // kind must appear together or not at all.
    EXPECT_EQ(json["moveables"][3].has("name"), GetParam() >= 3);
    EXPECT_EQ(json["moveables"][3].has("kind"), GetParam() >= 3);
    EXPECT_EQ(json["items"][3].has("name"), GetParam() >= 3);
    EXPECT_FALSE(json["staticMeshes"][0].has("name"));
    EXPECT_EQ(lengthOf(json["lightMap"]), size_t(kLightMapSize));
    // The length of the sound map depends on the generation, so it comes from soundMapEntries
    // rather than a fixed constant.
    EXPECT_EQ(lengthOf(json["soundMap"]), size_t(soundMapEntries(GetParam())));
    if (GetParam() == 5) {
        EXPECT_EQ(json["pages32"][70000].number, level->pages32[70000]);
        const JsonValue& hall = json["rooms"][0];
        // The first room of the TR5 demo has three layers. Layer 1's quad count and vertex colour
        // 9 are compared with the reader's values.
        EXPECT_EQ(hall["layerCount"].number, 3);
        EXPECT_EQ(hall["layers"][1]["quadCount"].number, level->rooms[0].layers[1].quadCount);
        EXPECT_EQ(hall["vertexColours"][9].number, level->rooms[0].vertexColours[9]);
    }
}

// An empty file fails on its first read, the 4-byte version word. Exit code 2 marks a load
// failure: the loader's message goes to standard error, and standard output stays empty even under
// --json.
TEST(InfoFailures, EmptyFileIsAShortReadOfTheVersionWord) {
    const std::string path = temporaryPath("empty.phd");
    writeBytes(path, {});
    const InfoRun run = runInfo({"--json", path});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "fread(buffer, 4, 1, fp) returned 0\n");
    std::remove(path.c_str());
}

TEST(InfoFailures, TruncatedTr4FileIsAShortRead) {
    SectionOffsets offsets;
    std::vector<uint8_t> bytes = writeLevel(makeDemoLevel(4), 4, offsets);
    const size_t chunk4 = offsets.at("file.chunk4");
    // Reads the little-endian 32-bit size stored four bytes into chunk 4. The top byte is widened
    // to uint32_t before the shift by 24 so that the shift cannot reach int's sign bit.
    const uint32_t packed = bytes[chunk4 + 4] | bytes[chunk4 + 5] << 8 | bytes[chunk4 + 6] << 16 |
                            uint32_t(bytes[chunk4 + 7]) << 24;
    // Keeps the 8 bytes of chunk 4's header plus half the compressed data. With packed = 1000, the
    // file would end 500 bytes in, so the single fread of one 1000-byte element reads no whole
    // element and returns 0.
    bytes.resize(chunk4 + 8 + packed / 2);  // cut inside the compressed level data
    const std::string path = temporaryPath("truncated.tr4");
    writeBytes(path, bytes);
    const InfoRun run = runInfo({path});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "fread(buffer, " + std::to_string(packed) + ", 1, fp) returned 0\n");
    std::remove(path.c_str());
}

TEST(InfoFailures, Tr4LevelDataShorterThanItsSectionsIsAShortReadOfTheBlock) {
    WriteHooks hooks;
    // The hook shortens the level data block after it is built and before it is written. The block
    // is cut 100 bytes into the sound map, so every earlier section still reads.
    hooks.patchLevelData = [](std::vector<uint8_t>& data, const SectionOffsets& offsets) {
        data.resize(offsets.at("soundMap") + 100);  // the sound map needs 740 bytes
    };
    const std::vector<uint8_t> bytes = writeLevel(makeDemoLevel(4), 4, hooks);
    const std::string path = temporaryPath("short-block.tr4");
    writeBytes(path, bytes);
    const InfoRun run = runInfo({path});
    EXPECT_EQ(run.exitCode, 2);
    // The expected message names the sound map's read, 370 elements of 2 bytes, with the
    // generation as a prefix.
    EXPECT_EQ(run.err, "(TR4) fread(buffer, 2, 370, fp) returned 740\n");
    std::remove(path.c_str());
}

// A level path is bytes: those that form no UTF-8 character come out as \u00XX escapes, well-formed
// characters as they are, and the document stays JSON that a strict reader accepts.
TEST(InfoJson, PathBytesThatAreNotUtf8AreEscaped) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows names files in UTF-16: a name cannot hold bytes that are not UTF-8";
#endif
    // Mixes bytes that form no UTF-8 character with well-formed sequences, so both branches of the
    // path escaping show in one name. The malformed bytes are FF FE, the overlong C0 AF, the
    // surrogate ED A0 80 and the cut E2 82; the rest are two- and four-byte sequences.
    const std::string name = "\xFF\xFE-\xC3\xA9-\xF0\x9F\x98\x80-\xC0\xAF-\xED\xA0\x80-\xE2\x82.tr2";
    const std::string path = temporaryPath(name);
    writeLevelFile(path, LevelDraft{}, 2);
    const InfoRun run = runInfo({"--json", path});
    // Removes the file before any check, so it is deleted even if parseJson throws below.
    std::remove(path.c_str());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("\\u00ff\\u00fe-\xC3\xA9-\xF0\x9F\x98\x80-\\u00c0\\u00af-\\u00ed\\u00a0\\u0080-"
                           "\\u00e2\\u0082.tr2\""),
              std::string::npos);
    const JsonValue json = parseJson(run.out);  // throws on any byte that is not UTF-8
    EXPECT_EQ(json["path"].text,
              temporaryPath(u8"\u00FF\u00FE-\u00E9-\U0001F600-\u00C0\u00AF-\u00ED\u00A0\u0080-\u00E2\u0082.tr2"));
}

// The tool's answers for scripts: every command line that reads no level, and the files it
// cannot open, each with its exit code and what it writes where.
TEST(InfoCommandLine, ExitCodesAndOutputs) {
    const std::string missing = temporaryPath("no-such-level.tr2");
    const std::string folder = testing::TempDir();
    // Each case gives the arguments, the exact exit code and a prefix of each stream. An empty
    // prefix means that stream must be empty.
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string out;  // the start of standard output
        std::string err;  // the start of standard error
    };
    // Exit 1 is for files that cannot be opened. Exit 64 is for any malformed command line: a
    // missing level, an unknown or repeated option, or no arguments at all. Exit 0 is for --help
    // and --version, which print to standard output.
    const Case cases[] = {
        {{missing}, 1, "", missing + ": No such file or directory\n"},
        {{"--json", missing}, 1, "", missing + ": No such file or directory\n"},
        {{folder}, 1, "", folder + ": Is a directory\n"},
        {{"--json"}, 64, "", "usage: "},
        {{"--jsn"}, 64, "", "usage: "},
        {{}, 64, "", "usage: "},
        {{"--yaml", missing}, 64, "", "usage: "},
        {{"--json", "--json", missing}, 64, "", "usage: "},
        {{"--help"}, 0, "usage: velkorin-info [--json] LEVEL\n", ""},
        {{"--version"}, 0, "velkorin-info (Velkorin) 0.9\n", ""},
    };
    for (const Case& c : cases) {
        std::string command;
        for (const std::string& arg : c.args) command += " " + arg;
        // SCOPED_TRACE labels every failure in this iteration with the command line, since all the
        // cases share the same assertions.
        SCOPED_TRACE("velkorin-info" + command);
        const InfoRun run = runInfo(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        // Compares only as many characters as the expected prefix has, so any text after it is
        // accepted, such as the rest of the usage message.
        EXPECT_EQ(run.out.substr(0, c.out.size()), c.out);
        EXPECT_EQ(run.err.substr(0, c.err.size()), c.err);
        if (c.out.empty()) {
            EXPECT_EQ(run.out, "");
        }
        if (c.err.empty()) {
            EXPECT_EQ(run.err, "");
        }
        if (c.exitCode == 1) {
            EXPECT_EQ(run.err, c.err);  // the system's reason and nothing more
        }
    }
}

// Output that cannot be written is a failure a script must see, with the system's reason. (A full
// device is Linux's /dev/full.)
#ifndef _WIN32
TEST(InfoCommandLine, OutputThatCannotBeWrittenExits1) {
    const std::string level = temporaryPath("full.tr4");
    writeLevelFile(level, makeDemoLevel(4), 4);
    // The shell redirects standard output to /dev/full, where every write fails with ENOSPC. The
    // binary must notice the failed write itself, exit 1 and report the reason on standard error.
    const InfoRun run = testsupport::runTool(
        "/bin/sh", {"-c", std::string(VELKORIN_INFO) + " --json " + level + " > /dev/full"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "velkorin-info: standard output: No space left on device\n");
}
#endif

}  // namespace
}  // namespace infotest
