// velkorin-shot run as a user runs it: on a level the viewer refuses it reports the viewer's own
// message as soon as the viewer has ended, and stopped by SIGTERM or SIGINT it leaves no server,
// no program and no scratch folder behind. Finds the tool's children through /proc.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string scratchPath(const std::string& name) {
    return testing::TempDir() + "velkorin_shot_" + std::to_string(getpid()) + "_" + name;
}

// The tool started with its standard output and error in files.
struct Shot {
    pid_t pid = -1;
    std::string out = scratchPath("stdout");
    std::string err = scratchPath("stderr");

    explicit Shot(const std::vector<std::string>& args) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::vector<std::string> all = {VELKORIN_SHOT};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid, VELKORIN_SHOT, &actions, nullptr, argv.data(), environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Shot() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        std::remove(out.c_str());
        std::remove(err.c_str());
    }

    // The wait status once the tool has ended within `seconds`, else nothing.
    std::optional<int> waitEnd(int seconds) {
        const auto end = Clock::now() + std::chrono::seconds(seconds);
        while (Clock::now() < end) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return status;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return std::nullopt;
    }
};

struct Child {
    pid_t pid;
    std::string name;
};

// The processes whose parent is `parent`, with their command names, from /proc.
std::vector<Child> childrenOf(pid_t parent) {
    std::vector<Child> children;
    DIR* proc = opendir("/proc");
    if (proc == nullptr) return children;
    while (dirent* entry = readdir(proc)) {
        const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
        if (pid <= 0) continue;
        // "pid (name) state ppid ...": the name may hold spaces, so read from its closing bracket.
        const std::string stat = slurp("/proc/" + std::to_string(pid) + "/stat");
        const size_t close = stat.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(stat.substr(close + 2));
        char state = 0;
        pid_t ppid = 0;
        rest >> state >> ppid;
        if (ppid == parent) children.push_back({pid, stat.substr(stat.find('(') + 1, close - stat.find('(') - 1)});
    }
    closedir(proc);
    return children;
}

bool alive(pid_t pid) { return kill(pid, 0) == 0; }

TEST(Shot, AViewerThatRefusesTheLevelIsReportedWithItsOwnMessage) {
    const std::string level = scratchPath("empty.tr2");
    std::ofstream(level).close();
    Shot shot({VELKORIN_BINARY, level, scratchPath("picture.png")});
    ASSERT_GT(shot.pid, 0);
    // Well before the 30 seconds the windows are given to appear.
    const auto status = shot.waitEnd(20);
    std::remove(level.c_str());
    ASSERT_TRUE(status.has_value()) << "the tool waited on after the viewer had ended";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1);
    EXPECT_EQ(slurp(shot.err), "the viewer ended (exit code 2) before its windows appeared\n"
                               "fread(buffer, 4, 1, fp) returned 0\n");
}

class ShotStopped : public testing::TestWithParam<int> {};
INSTANTIATE_TEST_SUITE_P(Signals, ShotStopped, testing::Values(SIGTERM, SIGINT),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGTERM ? "SIGTERM" : "SIGINT");
                         });

// A "viewer" that never opens a window keeps the tool waiting; the signal comes meanwhile.
TEST_P(ShotStopped, EndsItsServerAndProgramAndRemovesItsScratchFolder) {
    Shot shot({"/bin/sleep", "600", scratchPath("picture.png")});
    ASSERT_GT(shot.pid, 0);
    pid_t server = -1, viewer = -1;
    std::string scratch;
    const auto end = Clock::now() + std::chrono::seconds(30);
    while (Clock::now() < end && (server < 0 || viewer < 0 || scratch.empty())) {
        for (const Child& child : childrenOf(shot.pid)) {
            if (child.name == "Xvfb") server = child.pid;
            if (child.name == "sleep") viewer = child.pid;
        }
        if (viewer > 0) {
            // The program's standard output is a file in the scratch folder.
            char target[4096] = {};
            const std::string link = "/proc/" + std::to_string(viewer) + "/fd/1";
            if (readlink(link.c_str(), target, sizeof target - 1) > 0) scratch = target;
            scratch = scratch.substr(0, scratch.rfind('/'));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_GT(server, 0) << "no Xvfb";
    ASSERT_GT(viewer, 0) << "no program";
    ASSERT_EQ(scratch.rfind("/tmp/velkorin-run-", 0), 0u) << scratch;

    ASSERT_EQ(kill(shot.pid, GetParam()), 0);
    const auto status = shot.waitEnd(20);
    ASSERT_TRUE(status.has_value()) << "the tool did not end";
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == GetParam());
    EXPECT_FALSE(alive(server)) << "Xvfb left running";
    EXPECT_FALSE(alive(viewer)) << "the program left running";
    struct stat folder;
    EXPECT_NE(stat(scratch.c_str(), &folder), 0) << scratch << " left behind";
    if (alive(server)) kill(server, SIGKILL);
    if (alive(viewer)) kill(viewer, SIGKILL);
}

}  // namespace
