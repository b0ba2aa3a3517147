// What the tests of the command-line tools share: running a binary with its output captured, and
// the scratch folders and files they look at. Paths are UTF-8, on Windows too.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

struct ToolRun {
    int exitCode = -1;  // -1 when the program could not start or did not exit normally
    std::string out;
    std::string err;
};

// Runs `program` with `args` in folder `cwd` (the current one when empty), with standard output
// and standard error captured.
ToolRun runTool(const std::string& program, const std::vector<std::string>& args,
                const std::string& cwd = "");

// The whole of a file; empty when it cannot be read.
std::string slurp(const std::string& path);

// A folder of its own for a test, below the test's temporary folder: `prefix`, the process id and
// `name`. Made when missing.
std::string freshFolder(const std::string& prefix, const std::string& name);

// The names in a folder, without "." and "..", sorted.
std::vector<std::string> entriesOf(const std::string& folder);

// This process's id, which names the scratch folders.
int processId();

}  // namespace testsupport
