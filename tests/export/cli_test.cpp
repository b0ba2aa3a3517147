// End-to-end tests of the velkorin-export binary: its options and exit codes, the viewer's
// messages for files it cannot read, objects out of range, default file names, outputs that
// cannot be written, --pages and the --all batch with its index.json and warnings.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "level/load.h"
#include "level/writer/level_writer.h"
#include "support/tool_run.h"

namespace {

using testsupport::entriesOf;
using testsupport::slurp;
using ExportRun = testsupport::ToolRun;

// A fresh folder for one test.
std::string freshFolder(const std::string& name) {
    return testsupport::freshFolder("velkorin_export_cli", name);
}

// Runs velkorin-export with `args` in folder `cwd`.
ExportRun runExport(const std::vector<std::string>& args, const std::string& cwd = ".") {
    return testsupport::runTool(VELKORIN_EXPORT, args, cwd);
}

std::string demoLevel() { return std::string(VELKORIN_DEMO_DIR) + "/demo.tr4"; }

// The files a batch of the demo level holds: one per moveable, static mesh and page, sorted.
std::vector<std::string> demoFiles(const std::string& prefix, bool objects) {
    const OwnedLevel level(loadDraft(makeDemoLevel(4), 4));
    std::vector<std::string> files;
    const auto add = [&](const char* kind, int64_t count, const char* extension) {
        for (int64_t i = 0; i < count; ++i)
            files.push_back(prefix + kind + std::to_string(i) + extension);
    };
    add("page", level->pageCount, ".png");
    if (objects) {
        files.push_back("index.json");
        add("moveable", level->moveableCount, ".glb");
        add("static", level->staticMeshCount, ".glb");
        add("room", level->roomCount, ".glb");
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST(ExportCli, VersionAndHelp) {
    const ExportRun version = runExport({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "velkorin-export 0.9\n");
    const ExportRun help = runExport({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"--moveable", "--static", "--mesh", "--pages", "--all", "--remap",
                               "--step", "--scale", "-o"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
}

TEST(ExportCli, UsageErrorsExit64) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {demoLevel()},                                      // nothing to export
        {demoLevel(), "--moveable", "1", "--static", "0"},  // two things
        {demoLevel(), "--moveable", "x"},
        {demoLevel(), "--all", "--scale", "-2"},
        {demoLevel(), "--all", "--colour"},
    };
    for (const auto& args : cases) {
        const ExportRun run = runExport(args);
        EXPECT_EQ(run.exitCode, 64) << ::testing::PrintToString(args);
        EXPECT_FALSE(run.err.empty());
    }
}

TEST(ExportCli, UnreadableLevelsGiveTheViewersMessagesAndExitCodes) {
    const std::string folder = freshFolder("unreadable");
    const ExportRun missing = runExport({folder + "/none.tr2", "--all"}, folder);
    EXPECT_EQ(missing.exitCode, 0);
    EXPECT_EQ(missing.err, folder + "/none.tr2: No such file or directory\n");
    const std::string empty = folder + "/empty.tr2";
    std::ofstream(empty).close();
    const LoadOutcome outcome = tryLoadLevel(empty.c_str());
    const ExportRun damaged = runExport({empty, "--moveable", "0"}, folder);
    EXPECT_EQ(damaged.exitCode, outcome.exitCode);
    EXPECT_EQ(damaged.err, outcome.message + "\n");
    EXPECT_EQ(entriesOf(folder), std::vector<std::string>{"empty.tr2"});
}

TEST(ExportCli, ObjectsOutOfRangeNameTheValidRange) {
    const ExportRun run = runExport({demoLevel(), "--moveable", "12"});
    EXPECT_EQ(run.exitCode, 64);
    EXPECT_EQ(run.err,
              "velkorin-export: moveable 12 is out of range (the level has moveables 0 to 3)\n");
    const std::string folder = freshFolder("none");
    writeLevelFile(folder + "/bare.tr2", LevelDraft{}, 2);
    const ExportRun none = runExport({folder + "/bare.tr2", "--static", "0"}, folder);
    EXPECT_EQ(none.exitCode, 64);
    EXPECT_EQ(none.err,
              "velkorin-export: static mesh 0 is out of range (the level has no static meshes)\n");
}

TEST(ExportCli, SingleObjectsGoToTheirDefaultNamesInTheCurrentFolder) {
    const std::string folder = freshFolder("single");
    for (const char* option : {"--moveable", "--static", "--mesh"})
        EXPECT_EQ(runExport({demoLevel(), option, "2"}, folder).exitCode, 0) << option;
    EXPECT_EQ(entriesOf(folder), (std::vector<std::string>{"demo-mesh2.glb", "demo-moveable2.glb",
                                                           "demo-static2.glb"}));
    EXPECT_EQ(runExport({demoLevel(), "--moveable", "1", "-o", "robot.glb"}, folder).exitCode, 0);
    EXPECT_EQ(slurp(folder + "/robot.glb").substr(0, 4), "glTF");
}

TEST(ExportCli, RoomsAndTheLevelGoToTheirDefaultNames) {
    const std::string folder = freshFolder("rooms");
    EXPECT_EQ(runExport({demoLevel(), "--room", "1"}, folder).exitCode, 0);
    EXPECT_EQ(runExport({demoLevel(), "--level"}, folder).exitCode, 0);
    const ExportRun swapped = runExport({demoLevel(), "--level", "--alternates"}, folder);
    EXPECT_EQ(swapped.exitCode, 0) << swapped.err;
    EXPECT_EQ(swapped.err, "");
    EXPECT_EQ(entriesOf(folder), (std::vector<std::string>{"demo-level-alternates.glb",
                                                           "demo-level.glb", "demo-room1.glb"}));
    // The demo's alternate pair differs between the two states.
    EXPECT_NE(slurp(folder + "/demo-level.glb"), slurp(folder + "/demo-level-alternates.glb"));
    const ExportRun outside = runExport({demoLevel(), "--room", "4"}, folder);
    EXPECT_EQ(outside.exitCode, 64);
    EXPECT_EQ(outside.err,
              "velkorin-export: room 4 is out of range (the level has rooms 0 to 3)\n");
    EXPECT_EQ(runExport({demoLevel(), "--room", "1", "--level"}, folder).exitCode, 64);
}

TEST(ExportCli, OutputsThatCannotBeWrittenSayWhyAndLeaveNoFile) {
    const std::string folder = freshFolder("unwritable");
    const std::string path = folder + "/missing/robot.glb";
    const ExportRun run = runExport({demoLevel(), "--moveable", "0", "-o", path});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "velkorin-export: " + path + ": No such file or directory\n");
    // A folder where the file should go: the temporary file beside it must not stay.
    std::filesystem::create_directory(folder + "/taken.glb");
    const ExportRun taken =
        runExport({demoLevel(), "--moveable", "0", "-o", folder + "/taken.glb"});
    EXPECT_EQ(taken.exitCode, 1);
    EXPECT_EQ(entriesOf(folder), std::vector<std::string>{"taken.glb"});
}

TEST(ExportCli, PagesAreWrittenWithTheLevelsName) {
    const std::string folder = freshFolder("pages");
    const ExportRun run = runExport({demoLevel(), "--pages", "-o", folder + "/out"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(entriesOf(folder + "/out"), demoFiles("demo-", false));
}

TEST(ExportCli, AllWritesEveryMoveableStaticMeshPageAndTheIndex) {
    const std::string folder = freshFolder("all");
    const ExportRun run = runExport({demoLevel(), "--all", "-o", folder + "/out/deeper"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");  // not a terminal: no progress lines, and the demo lacks nothing
    EXPECT_EQ(entriesOf(folder + "/out/deeper"), demoFiles("", true));
    const std::string index = slurp(folder + "/out/deeper/index.json");
    EXPECT_NE(index.find("\"file\": \"moveable3.glb\""), std::string::npos);
    EXPECT_NE(index.find("\"name\": \"Animation 3\""), std::string::npos);
    EXPECT_NE(index.find("\"file\": \"room3.glb\""), std::string::npos);
    EXPECT_NE(index.find("\"placedItems\": "), std::string::npos);
}

TEST(ExportCli, BatchWarningsComeOncePerKind) {
    LevelDraft draft;
    const uint16_t page = addPage16(draft, std::vector<uint16_t>(kPagePixels, 0xFFFF));
    const uint16_t texture = addObjectTexture(draft, page, 0, 0, 8, 8);
    MeshDraft box = makeBoxMesh({-10, -10, -10}, {10, 10, 10}, texture);
    box.texturedQuads[0].vertices[0] = 99;
    addMoveable(draft, 1, {box}, {});
    addMoveable(draft, 2, {box}, {});
    const std::string folder = freshFolder("warnings");
    writeLevelFile(folder + "/faulty.tr4", draft, 4);
    const ExportRun run = runExport({folder + "/faulty.tr4", "--all", "-o", folder + "/out"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(
        run.err,
        "warning: 2 faces in 2 meshes refer to vertices they do not have; they are not drawn\n");
}

}  // namespace
