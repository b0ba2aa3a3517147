// The tools' tests' files and folders, through std::filesystem so that they work alike on Linux
// and under Wine; runTool itself is in run_posix.cpp and run_windows.cpp.
#include "support/tool_run.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <gtest/gtest.h>

namespace testsupport {

std::string slurp(const std::string& path) {
    std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string freshFolder(const std::string& prefix, const std::string& name) {
    const std::string folder =
        testing::TempDir() + prefix + "_" + std::to_string(processId()) + "_" + name;
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::u8path(folder), error);
    return folder;
}

std::vector<std::string> entriesOf(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::u8path(folder), error))
        names.push_back(entry.path().filename().u8string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace testsupport
