// The toolkit end to end: the real mui-gallery program on an X server of its own (the pointer is
// shared by everything on a server, and other tests run beside this one), driven with xdotool's
// real pointer and key events, checked by what its callbacks print.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "support/gl_window.h"

extern char** environ;

namespace {

constexpr int galleryHeight = 420;

std::string slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

pid_t spawn(const char* path, char* const argv[], posix_spawn_file_actions_t* actions) {
    pid_t pid = 0;
    return posix_spawnp(&pid, path, actions, nullptr, argv, environ) == 0 ? pid : 0;
}

void stop(pid_t& pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = 0;
}

class Gallery : public testing::Test {
protected:
    void SetUp() override {
        if (std::system("command -v xdotool >/dev/null && command -v Xvfb >/dev/null") != 0) {
            if (testsupport::displayRequired()) FAIL() << "needs Xvfb and xdotool";
            GTEST_SKIP() << "needs Xvfb and xdotool";
        }
        startServer();
        ASSERT_GT(server, 0);
        output = testing::TempDir() + "mui-gallery-" + std::to_string(getpid()) + ".out";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        char* argv[] = {const_cast<char*>(MUI_GALLERY_PATH), nullptr};
        gallery = spawn(MUI_GALLERY_PATH, argv, &actions);
        posix_spawn_file_actions_destroy(&actions);
        ASSERT_GT(gallery, 0);
        ASSERT_EQ(xdotool("search --sync --onlyvisible --name '^mui gallery$' >/dev/null"), 0);
    }

    void TearDown() override {
        stop(gallery);
        stop(server);
        if (!output.empty()) std::remove(output.c_str());
    }

    // A private Xvfb; DISPLAY then names it for the gallery and for xdotool. The display number
    // is tried from a per-process start, since servers of other tests come and go beside it.
    void startServer() {
        for (int attempt = 0; attempt < 20 && server == 0; ++attempt) {
            int number = 100 + (static_cast<int>(getpid()) * 7 + attempt * 13) % 800;
            if (tryServer(number)) setenv("DISPLAY", (":" + std::to_string(number)).c_str(), 1);
        }
    }

    // Starts Xvfb on display `number`; false (and no server) when that display is taken.
    bool tryServer(int number) {
        int fds[2];
        if (pipe(fds) != 0) return false;
        std::string display = ":" + std::to_string(number);
        std::string fd = std::to_string(fds[1]);
        char* argv[] = {const_cast<char*>("Xvfb"), display.data(), const_cast<char*>("-displayfd"),
                        fd.data(), const_cast<char*>("-screen"), const_cast<char*>("0"),
                        const_cast<char*>("800x600x24"), const_cast<char*>("-nolisten"),
                        const_cast<char*>("tcp"), const_cast<char*>("-noreset"), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        server = spawn("Xvfb", argv, &actions);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        // The server writes its number once it accepts clients, and exits if the display is taken.
        std::string reported;
        pollfd ready{fds[0], POLLIN, 0};
        char c;
        while (server > 0 && poll(&ready, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') {
            reported += c;
        }
        close(fds[0]);
        if (reported != std::to_string(number)) stop(server);
        return server > 0;
    }

    static int xdotool(const std::string& arguments) {
        return std::system(("timeout 10 xdotool " + arguments).c_str());
    }

    // Moves the pointer to toolkit point (x, y) of the gallery window.
    static void pointAt(int x, int y) {
        xdotool("search --onlyvisible --name '^mui gallery$' mousemove --sync --window %1 " +
                std::to_string(x) + " " + std::to_string(galleryHeight - y));
    }

    // Waits until the gallery has printed `expected`.
    bool printed(const std::string& expected) {
        for (int i = 0; i < 100; ++i) {
            if (slurp(output).find(expected) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ADD_FAILURE() << "never printed \"" << expected << "\"; printed:\n" << slurp(output);
        return false;
    }

    pid_t server = 0;
    pid_t gallery = 0;
    std::string output;
};

TEST_F(Gallery, ClickingPlayTogglesIt) {
    pointAt(40, 285);
    xdotool("click 1");
    EXPECT_TRUE(printed("play: playing\nobject 20: reason 6\n"));
    xdotool("click 1");
    EXPECT_TRUE(printed("play: paused\nobject 20: reason 6\n"));
}

TEST_F(Gallery, BackgroundClickArrivesInToolkitCoordinates) {
    pointAt(500, 320);
    xdotool("click 3");  // the right button does nothing
    xdotool("click 1");
    EXPECT_TRUE(printed("background: 500 320\n"));
    EXPECT_EQ(slurp(output), "background: 500 320\n");
}

TEST_F(Gallery, DraggingTheSpeedThumbReportsMovesThenTheRelease) {
    pointAt(285, 230);  // the thumb's centre
    xdotool("mousedown 1");
    pointAt(350, 230);
    pointAt(400, 300);  // off the slider: it keeps the drag
    xdotool("mouseup 1");
    EXPECT_TRUE(printed("object 30: reason 2\n"));
    std::string text = slurp(output);
    EXPECT_EQ(text.rfind("object 30: reason 5\n", 0), 0u) << text;
    EXPECT_EQ(text.find("object 30: reason 2\n"), text.size() - 20) << text;
}

TEST_F(Gallery, TypingIntoTheTextBoxAndReturnReportsIt) {
    pointAt(200, 130);
    xdotool("click 1");
    xdotool("type --delay 20 ' ok'");
    xdotool("key Return");
    EXPECT_TRUE(printed("text: Type here ok\nobject 40: reason 7\n"));
}

}  // namespace
