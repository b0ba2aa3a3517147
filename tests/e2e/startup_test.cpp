// The program from the outside: banner and settings line for each command-line case, --help and
// --version, the exit codes of a missing or empty file and of the three ways out, the window
// title, and the first frame drawn.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <fstream>
#include <string>

#include "e2e_levels.h"
#include "viewer_session.h"

namespace e2e {
namespace {

const std::string kBanner =
    "Velkorin Version 0.9\n"
    "Released December 2026.\n"
    "\n"
    "------- PLEASE READ THE ReadMe.txt FILE! -------\n"
    "\n";

using Startup = ViewerSession;

TEST_F(Startup, WithoutALevelPrintsTheBannerAndEndsWith0) {
    start({});
    EXPECT_EQ(waitExit(), 0);
    EXPECT_EQ(process->standardOutput(), kBanner + "Using Fast OpenGL settings.\n");
    EXPECT_EQ(process->standardError(), "");
}

TEST_F(Startup, AMissingFileIsReportedWithItsPathAndEndsWith0) {
    const std::string path = temporaryFolder() + "/no-such-level.tr2";
    start({path});
    EXPECT_EQ(waitExit(), 0);
    EXPECT_EQ(process->standardError(), path + ": No such file or directory\n");
    EXPECT_EQ(process->standardOutput(), kBanner + "Using Fast OpenGL settings.\n");
}

TEST_F(Startup, AnEmptyFileEndsWith2) {
    const std::string path = temporaryFolder() + "/empty.tr2";
    std::ofstream(path).close();
    start({path});
    EXPECT_EQ(waitExit(), 2);
    EXPECT_EQ(process->standardError(), "fread(buffer, 4, 1, fp) returned 0\n");
}

struct OptionCase {
    const char* name;
    std::vector<std::string> before;  // arguments before the level path
    std::vector<std::string> after;   // and after it
    const char* settings;
};

class Options : public ViewerSession, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(Options, ChooseTheSettingsAndStillLoadTheLevel) {
    const OptionCase& c = GetParam();
    const std::string path = writeRobotLevel(temporaryFolder(), 2);
    std::vector<std::string> args = c.before;
    args.push_back(path);
    args.insert(args.end(), c.after.begin(), c.after.end());
    start(args);
    ASSERT_TRUE(waitForWindows()) << process->standardError();
    EXPECT_EQ(windowTitle(display(), main.window),
              "Velkorin TR Mesh Viewer - " + path + " (5 meshes, 2 moveables)");
    key(XK_Escape);
    EXPECT_EQ(waitExit(), 0);
    EXPECT_EQ(process->standardOutput(), kBanner + "Using " + c.settings + " OpenGL settings.\n");
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, Options,
    ::testing::Values(OptionCase{"Plain", {}, {}, "Fast"},
                      OptionCase{"Slow", {"-slow"}, {}, "Slow"},
                      OptionCase{"ShortUpperCase", {"-S"}, {}, "Slow"},
                      OptionCase{"MixedCase", {"-sLoW"}, {}, "Slow"},
                      OptionCase{"OtherDashArgumentDropped", {"-x"}, {}, "Fast"},
                      OptionCase{"WordAfterThePathIgnored", {}, {"extra"}, "Fast"}),
    [](const ::testing::TestParamInfo<OptionCase>& info) { return info.param.name; });

TEST_F(Startup, ASingleSlowArgumentIsTakenAsTheFileName) {
    start({"-slow"});
    EXPECT_EQ(waitExit(), 0);
    EXPECT_EQ(process->standardOutput(), kBanner + "Using Fast OpenGL settings.\n");
    EXPECT_EQ(process->standardError(), "-slow: No such file or directory\n");
}

// --help and --version answer only as the one argument, before any window (no settings line);
// anywhere else they are words of the usual command line, here names of missing files.
TEST_F(Startup, HelpAndVersionAnswerOnlyAsTheOneArgument) {
    struct Case {
        std::vector<std::string> args;
        std::string out;  // the start of standard output
        std::string err;
    };
    const Case cases[] = {
        {{"--version"}, "Velkorin Version 0.9\n", ""},
        {{"--help"}, "usage: velkorin [-slow | -s] LEVELFILE\n", ""},
        {{"-s", "--help"}, kBanner + "Using Slow OpenGL settings.\n", "--help: No such file or directory\n"},
        {{"--version", "--help"}, kBanner + "Using Fast OpenGL settings.\n",
         "--help: No such file or directory\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
        start(c.args);
        EXPECT_EQ(waitExit(), 0);
        const std::string out = process->standardOutput();
        EXPECT_EQ(out.substr(0, c.out.size()), c.out);
        EXPECT_EQ(out.find(" OpenGL settings.\n") != std::string::npos, c.err != "");  // the window set-up
        EXPECT_EQ(process->standardError(), c.err);
    }
}

TEST_F(Startup, FirstFrameShowsMoveable0TheAxesAndTheOverlay) {
    startOnRobotLevel(2);
    save(stacked(first, firstPanel), "start");
    // The robot stands around the origin, in the middle of the window: red and yellow texels.
    EXPECT_GT(first.count(220, 120, 420, 360, isModel), 2000);
    // Overlay text, white on grey, in the top-left corner.
    EXPECT_GT(first.count(0, 0, 250, 120, isWhite), 100);
    // The viewer window is 640 x 480; the panel 640 x 180 at (0, 538), where the program asks.
    EXPECT_EQ(main.width, 640);
    EXPECT_EQ(main.height, 480);
    const WindowInfo placed = windowInfo(display(), panel.window);
    EXPECT_EQ(placed.x, 0);
    EXPECT_EQ(placed.y, 538);
    EXPECT_EQ(placed.width, 640);
    EXPECT_EQ(placed.height, 180);
}

TEST_F(Startup, EscapeAndF12EndWith0) {
    const std::string path = writeRobotLevel(temporaryFolder(), 2);
    for (KeySym way : {XK_Escape, XK_F12}) {
        start({path});
        ASSERT_TRUE(waitForWindows());
        key(way);
        EXPECT_EQ(waitExit(), 0) << XKeysymToString(way);
    }
}

}  // namespace
}  // namespace e2e

namespace e2e {
namespace {

class DemoLevels : public ViewerSession, public ::testing::WithParamInterface<const char*> {};

TEST_P(DemoLevels, OpenWithTheirTitleAndDrawMoveable0) {
    const std::string path = std::string(VELKORIN_DEMO_DIR) + "/" + GetParam();
    start({path});
    ASSERT_TRUE(waitForWindows()) << process->standardError();
    const std::string title = windowTitle(display(), main.window);
    EXPECT_EQ(title.rfind("Velkorin TR Mesh Viewer - " + path + " (", 0), 0u) << title;
    EXPECT_NE(title.find(" meshes, "), std::string::npos) << title;
    EXPECT_EQ(title.substr(title.size() - 11), " moveables)") << title;
    const Image image = settledMain();
    save(stacked(image, settledPanel()), "start");
    // Something besides the background, the axes and the text fills the middle.
    const int drawn = image.count(200, 120, 440, 360, [](Rgb p) {
        const bool axis =
            (p.r == 255 && p.g == 0) || (p.g == 255 && p.r == 0) || (p.b == 255 && p.r == 0);
        return !isGrey(p) && !axis && !isWhite(p);
    });
    EXPECT_GT(drawn, 500);
    key(XK_Escape);
    EXPECT_EQ(waitExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Generations, DemoLevels,
                         ::testing::Values("demo.phd", "demo.tr2", "demo3.tr2", "demo.tr4",
                                           "demo.trc"),
                         levelFileTestName);

}  // namespace
}  // namespace e2e
