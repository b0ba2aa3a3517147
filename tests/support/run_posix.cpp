// Tool runs through posix_spawn, with standard output and standard error in files beside them.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "support/tool_run.h"

// The process's own environment, handed to posix_spawn so the tool sees the same variables as the
// test.
extern char** environ;

namespace testsupport {

int processId() { return int(getpid()); }

ToolRun runTool(const std::string& program, const std::vector<std::string>& args,
                const std::string& cwd) {
    // Every run in one process shares this folder, since freshFolder builds it from the prefix,
    // the process id and "io"; O_TRUNC below empties the files a previous run left.
    const std::string outPath = freshFolder("velkorin_tool", "io") + "/stdout";
    const std::string errPath = outPath + ".err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // posix_spawn applies the file actions in the order they were added, so the child changes
    // folder before it opens its standard output and standard error.
    if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    std::vector<std::string> all = {program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv points into the strings of all, which must stay alive and unchanged until posix_spawn
    // has returned.
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ToolRun run;
    // When the spawn fails, exitCode keeps its -1 and the two files are read all the same, so out
    // and err hold whatever those files hold.
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A child ended by a signal gives -1, the same value as one that never started.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = slurp(outPath);
    run.err = slurp(errPath);
    // The files go once read, but their folder stays for the next run.
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    return run;
}

}  // namespace testsupport
