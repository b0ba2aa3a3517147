// End-to-end tests of the velkorin-export binary: its options and exit codes, the viewer's
// messages for files it cannot read, objects out of range, default file names, outputs that
// cannot be written, --pages and the --all batch with its index.json and warnings.
#ifdef __linux__
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>
#endif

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

// The demo level of TR4 (the one the tests of options use) or TR5.
std::string demoLevel(LevelVersion version = 4) {
    return std::string(VELKORIN_DEMO_DIR) + (version == 5 ? "/demo.trc" : "/demo.tr4");
}

// The files of the demo's moveables and static meshes, and its index: TR4 and TR5 name the demo's
// object ids alike.
std::vector<const char*> namedDemoFiles() {
    return {"index.json", "moveable0-lara.glb", "moveable1-lara-speech-head-4.glb",
            "moveable2-lara-hair.glb", "moveable3-lara-skin.glb", "static0.glb",
            "static1.glb", "static2.glb"};
}

// The files a batch of the demo level holds: one per moveable and static mesh (named after the
// objects of the demo's object ids in its generation), room and page, sorted.
std::vector<std::string> demoFiles(const std::string& prefix, bool objects,
                                   LevelVersion version = 4) {
    const OwnedLevel level(loadDraft(makeDemoLevel(version), version));
    std::vector<std::string> files;
    for (int32_t i = 0; i < level->pageCount; ++i)
        files.push_back(prefix + "page" + std::to_string(i) + ".png");
    if (objects) {
        for (const char* name : namedDemoFiles()) files.push_back(name);
        for (int32_t i = 0; i < level->roomCount; ++i)
            files.push_back("room" + std::to_string(i) + ".glb");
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
                               "--no-remap", "--step", "--scale", "--whole-pages", "--jobs", "-o"})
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
    // Unlike the viewer, the exporter exits 1 on a level it cannot open: a script must see it.
    const ExportRun missing = runExport({folder + "/none.tr2", "--all"}, folder);
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, folder + "/none.tr2: No such file or directory\n");
    const ExportRun directory = runExport({folder, "--moveable", "0"}, folder);
    EXPECT_EQ(directory.exitCode, 1);
    EXPECT_EQ(directory.err, folder + ": Is a directory\n");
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

// The modes that write files, on the demo level of each generation whose files differ most.
class ExportModes : public testing::TestWithParam<LevelVersion> {
protected:
    std::string level() const { return demoLevel(GetParam()); }
    std::string folderFor(const std::string& name) const {
        return freshFolder(name + "-tr" + std::to_string(GetParam()));
    }
};

INSTANTIATE_TEST_SUITE_P(Generations, ExportModes, testing::Values(4, 5),
                         [](const testing::TestParamInfo<LevelVersion>& info) {
                             return "TR" + std::to_string(info.param);
                         });

TEST_P(ExportModes, SingleObjectsGoToTheirDefaultNamesInTheCurrentFolder) {
    const std::string folder = folderFor("single");
    for (const char* option : {"--moveable", "--static", "--mesh"})
        EXPECT_EQ(runExport({level(), option, "2"}, folder).exitCode, 0) << option;
    const std::vector<const char*> named = namedDemoFiles();
    EXPECT_EQ(entriesOf(folder),
              (std::vector<std::string>{"demo-mesh2.glb", std::string("demo-") + named[3],
                                        std::string("demo-") + named[7]}));
    EXPECT_EQ(runExport({level(), "--moveable", "1", "-o", "robot.glb"}, folder).exitCode, 0);
    EXPECT_EQ(slurp(folder + "/robot.glb").substr(0, 4), "glTF");
}

TEST_P(ExportModes, RoomsAndTheLevelGoToTheirDefaultNames) {
    const std::string folder = folderFor("rooms");
    EXPECT_EQ(runExport({level(), "--room", "1"}, folder).exitCode, 0);
    EXPECT_EQ(runExport({level(), "--level"}, folder).exitCode, 0);
    const ExportRun swapped = runExport({level(), "--level", "--alternates"}, folder);
    EXPECT_EQ(swapped.exitCode, 0) << swapped.err;
    EXPECT_EQ(swapped.err, "");
    EXPECT_EQ(entriesOf(folder), (std::vector<std::string>{"demo-level-alternates.glb",
                                                           "demo-level.glb", "demo-room1.glb"}));
    // The demo's alternate pair differs between the two states.
    EXPECT_NE(slurp(folder + "/demo-level.glb"), slurp(folder + "/demo-level-alternates.glb"));
    const ExportRun outside = runExport({level(), "--room", "4"}, folder);
    EXPECT_EQ(outside.exitCode, 64);
    EXPECT_EQ(outside.err,
              "velkorin-export: room 4 is out of range (the level has rooms 0 to 3)\n");
    EXPECT_EQ(runExport({level(), "--room", "1", "--level"}, folder).exitCode, 64);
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

TEST_P(ExportModes, PagesAreWrittenWithTheLevelsName) {
    const std::string folder = folderFor("pages");
    const ExportRun run = runExport({level(), "--pages", "-o", folder + "/out"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(entriesOf(folder + "/out"), demoFiles("demo-", false, GetParam()));
}

TEST_P(ExportModes, AllWritesEveryMoveableStaticMeshPageAndTheIndex) {
    const std::string folder = folderFor("all");
    const ExportRun run = runExport({level(), "--all", "-o", folder + "/out/deeper"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");  // not a terminal: no progress lines, and the demo lacks nothing
    EXPECT_EQ(entriesOf(folder + "/out/deeper"), demoFiles("", true, GetParam()));
    const std::string index = slurp(folder + "/out/deeper/index.json");
    EXPECT_NE(index.find(std::string("\"file\": \"") + namedDemoFiles()[4] + "\""),
              std::string::npos);
    EXPECT_NE(index.find("\"name\": \"Lara Skin\""), std::string::npos);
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

// Numbers are read in decimal, scales must be finite and above 0, and what is wrong is said in
// words a user can act on.
TEST(ExportCli, NumbersAreDecimalFiniteAndSaidPlainly) {
    struct Case {
        std::vector<std::string> args;
        std::string err;  // what standard error holds
    };
    const Case cases[] = {
        {{"--moveable", "010"},
         "velkorin-export: moveable 10 is out of range (the level has moveables 0 to 3)\n"},
        {{"--moveable", ""}, "velkorin-export: --moveable needs a number; it is empty\n"},
        {{"--room", "99999999999999999999"},
         "velkorin-export: --room 99999999999999999999 is too large (it does not fit in 64 "
         "bits)\n"},
        {{"--mesh", "0x10"},
         "velkorin-export: --mesh needs a whole number in decimal, not \"0x10\"\n"},
        {{"--moveable", "0", "--scale", "nan"}, "--scale must be a finite number above 0"},
        {{"--moveable", "0", "--scale", "inf"}, "--scale must be a finite number above 0"},
        {{"--moveable", "0", "--scale", "1e999"}, "--scale must be a finite number above 0"},
        {{"--moveable", "0", "--scale", "0"}, "--scale must be a finite number above 0"},
        {{"--all", "--jobs", "0"}, "velkorin-export: --jobs must be between 1 and 1024\n"},
        {{"--moveable", "0", "--remap", "--no-remap"},
         "velkorin-export: --remap and --no-remap exclude each other\n"},
    };
    const std::string folder = freshFolder("numbers");
    for (const Case& c : cases) {
        std::vector<std::string> args = {demoLevel()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(::testing::PrintToString(args));
        const ExportRun run = runExport(args, folder);
        EXPECT_EQ(run.exitCode, 64);
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("9223372036854775807"), std::string::npos);
        EXPECT_LT(run.err.size(), 200u);
    }
    EXPECT_EQ(entriesOf(folder), std::vector<std::string>{});
    // 0010 is ten, not eight: moveable 1 of the level reads as 01.
    EXPECT_EQ(runExport({demoLevel(), "--moveable", "01", "-o", "one.glb"}, folder).exitCode, 0);
}

// Devices and FIFOs are written as they are, never replaced by a file; "-" is standard output.
TEST(ExportCli, DevicesFifosAndStandardOutputAreWrittenStraight) {
    const std::string folder = freshFolder("fifo");
#ifdef _WIN32
    const ExportRun nul = runExport({demoLevel(), "--moveable", "0", "-o", "NUL"}, folder);
    EXPECT_EQ(nul.exitCode, 0) << nul.err;
    EXPECT_EQ(entriesOf(folder), std::vector<std::string>{});
#else
    const ExportRun devNull = runExport({demoLevel(), "--moveable", "0", "-o", "/dev/null"});
    EXPECT_EQ(devNull.exitCode, 0) << devNull.err;
    struct stat status;
    ASSERT_EQ(stat("/dev/null", &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));

    const std::string fifo = folder + "/pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] { received = slurp(fifo); });
    const ExportRun piped = runExport({demoLevel(), "--moveable", "0", "-o", fifo});
    reader.join();
    EXPECT_EQ(piped.exitCode, 0) << piped.err;
    EXPECT_EQ(received.substr(0, 4), "glTF");
    ASSERT_EQ(stat(fifo.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    EXPECT_EQ(entriesOf(folder), std::vector<std::string>{"pipe"});
    std::remove(fifo.c_str());
#endif

    const ExportRun out = runExport({demoLevel(), "--room", "0", "-o", "-"}, folder);
    EXPECT_EQ(out.exitCode, 0) << out.err;
    EXPECT_EQ(out.out.substr(0, 4), "glTF");
    ASSERT_EQ(runExport({demoLevel(), "--room", "0", "-o", folder + "/room.glb"}).exitCode, 0);
    EXPECT_TRUE(out.out == slurp(folder + "/room.glb"));
    EXPECT_EQ(runExport({demoLevel(), "--all", "-o", "-"}, folder).exitCode, 64);
}

// An output that is the level itself, through any path or link, is refused and the level kept.
TEST(ExportCli, TheLevelItselfIsNeverOverwritten) {
    const std::string folder = freshFolder("same");
    const std::string level = folder + "/city.tr4";
    writeLevelFile(level, makeDemoLevel(4), 4);
    const std::string before = slurp(level);
    std::vector<std::string> outputs = {level, folder + "/./city.tr4", folder + "/hard.glb"};
    std::filesystem::create_hard_link(std::filesystem::u8path(level),
                                      std::filesystem::u8path(folder + "/hard.glb"));
#ifndef _WIN32
    // Symbolic links need a privilege on Windows.
    std::filesystem::create_symlink("city.tr4", folder + "/link.glb");
    outputs.push_back(folder + "/link.glb");
#endif
    for (const std::string& output : outputs) {
        const ExportRun run = runExport({level, "--moveable", "0", "-o", output});
        EXPECT_EQ(run.exitCode, 64) << output;
        EXPECT_NE(run.err.find("is the level being read"), std::string::npos);
    }
    // A batch whose files would include the level's name.
    const std::string inside = folder + "/out";
    std::filesystem::create_directory(inside);
    std::filesystem::create_hard_link(level, inside + "/room0.glb");
    EXPECT_EQ(runExport({inside + "/room0.glb", "--all", "-o", inside}).exitCode, 64);
    EXPECT_EQ(slurp(level), before);
    EXPECT_EQ(entriesOf(inside), std::vector<std::string>{"room0.glb"});
    // Another file of the same bytes is not the level.
    const std::string copy = folder + "/copy.tr4";
    std::filesystem::copy_file(level, copy);
    const ExportRun other = runExport({level, "--moveable", "0", "-o", copy});
    EXPECT_EQ(other.exitCode, 0) << other.err;
    EXPECT_EQ(slurp(copy).substr(0, 4), "glTF");
}

// A file name as long as the system allows is written: the temporary name is short.
TEST(ExportCli, NamesOfTheLongestLegalLengthAreWritten) {
    const std::string folder = freshFolder("long");
    const std::string name = std::string(251, 'n') + ".glb";
    const ExportRun run = runExport({demoLevel(), "--moveable", "0", "-o", name}, folder);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(entriesOf(folder), std::vector<std::string>{name});
}

// --all gives the same files on any number of threads; a failed batch leaves no index.json that
// an earlier run wrote.
TEST(ExportCli, AllIsTheSameOnEveryNumberOfThreadsAndNeverKeepsAStaleIndex) {
    const std::string folder = freshFolder("jobs");
    ASSERT_EQ(runExport({demoLevel(), "--all", "--jobs", "1", "-o", folder + "/one"}).exitCode, 0);
    ASSERT_EQ(runExport({demoLevel(), "--all", "--jobs", "2", "-o", folder + "/two"}).exitCode, 0);
    ASSERT_EQ(runExport({demoLevel(), "--all", "--jobs", "7", "-o", folder + "/seven"}).exitCode,
              0);
    const std::vector<std::string> files = entriesOf(folder + "/one");
    EXPECT_EQ(files, demoFiles("", true));
    for (const char* other : {"/two", "/seven"}) {
        EXPECT_EQ(entriesOf(folder + other), files);
        for (const std::string& file : files)
            EXPECT_TRUE(slurp(folder + "/one/" + file) == slurp(folder + other + "/" + file))
                << other << "/" << file;
    }
    // The TR2 demo's rooms place more items, posed on every thread at once.
    const std::string tr2 = std::string(VELKORIN_DEMO_DIR) + "/demo.tr2";
    ASSERT_EQ(runExport({tr2, "--all", "--jobs", "1", "-o", folder + "/tr2-one"}).exitCode, 0);
    ASSERT_EQ(runExport({tr2, "--all", "--jobs", "4", "-o", folder + "/tr2-four"}).exitCode, 0);
    for (const std::string& file : entriesOf(folder + "/tr2-one"))
        EXPECT_TRUE(slurp(folder + "/tr2-one/" + file) == slurp(folder + "/tr2-four/" + file))
            << file;
    // A folder where room 1's file should go makes the batch fail; the index of the run before
    // is gone.
    std::remove((folder + "/one/room1.glb").c_str());
    std::filesystem::create_directory(folder + "/one/room1.glb");
    const ExportRun failed = runExport({demoLevel(), "--all", "-o", folder + "/one"});
    EXPECT_EQ(failed.exitCode, 1);
    const std::vector<std::string> left = entriesOf(folder + "/one");
    EXPECT_EQ(std::count(left.begin(), left.end(), "index.json"), 0);
    for (const std::string& file : left) EXPECT_NE(file.rfind(".vk-", 0), 0u) << file;
}

#ifdef __linux__
// SIGTERM and SIGINT while a file is being written leave no temporary file, and no index.json:
// at the third file of the demo, and at the seventieth of a level of many small moveables (past
// what the cleanup could track if it kept the files it has finished).
TEST(ExportCli, SignalsDuringAWriteLeaveNoTemporaryFile) {
    LevelDraft many;
    const uint16_t page = addPage16(many, std::vector<uint16_t>(kPagePixels, 0xFFFF));
    const MeshDraft box = makeBoxMesh({-10, -10, -10}, {10, 10, 10},
                                      addObjectTexture(many, page, 0, 0, 8, 8));
    for (uint32_t m = 0; m < 80; ++m) addMoveable(many, 1000 + m, {box}, {});
    const std::string manyLevel = freshFolder("signal-level") + "/many.tr4";
    writeLevelFile(manyLevel, many, 4);
    struct Case {
        int signal;
        std::string level;
        int atTemporary;
    };
    for (const Case& c : {Case{SIGTERM, demoLevel(), 3}, Case{SIGINT, manyLevel, 70}}) {
        SCOPED_TRACE(c.signal);
        const std::string folder = freshFolder("signal" + std::to_string(c.signal));
        const int watch = inotify_init1(IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        ASSERT_GE(inotify_add_watch(watch, folder.c_str(), IN_CREATE), 0);
        {
            std::ofstream stale(folder + "/index.json");
            stale << "{}\n";
        }
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const int devNull = open("/dev/null", O_WRONLY);
            dup2(devNull, STDERR_FILENO);
            execl(VELKORIN_EXPORT, VELKORIN_EXPORT, c.level.c_str(), "--all", "--jobs", "1", "-o",
                  folder.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // The signal comes while the chosen temporary file is being written.
        int temporaries = 0;
        alignas(inotify_event) char events[4096];
        while (temporaries < c.atTemporary) {
            const ssize_t length = read(watch, events, sizeof events);
            ASSERT_GT(length, 0);
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                if (event->len > 0 && std::string(event->name).rfind(".vk-", 0) == 0)
                    ++temporaries;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        kill(child, c.signal);
        int status = 0;
        waitpid(child, &status, 0);
        close(watch);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
        for (const std::string& file : entriesOf(folder)) {
            EXPECT_NE(file.rfind(".vk-", 0), 0u) << file;
            EXPECT_NE(file, "index.json");
        }
    }
}

#endif  // __linux__

}  // namespace
