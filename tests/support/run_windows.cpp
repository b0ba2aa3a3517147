// Tool runs through CreateProcess, with standard output and standard error in files beside them;
// the command line quoted as the C runtime splits it again.
#include <windows.h>

#include <cstdio>

#include "support/tool_run.h"

namespace testsupport {

namespace {

std::wstring wide(const std::string& text) {
    std::wstring result(size_t(MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, result.data(), int(result.size()));
    result.pop_back();
    return result;
}

// One argument as the C runtime reads it back: in quotes when it needs them, with backslashes
// doubled only before a quote.
void appendQuoted(std::wstring& line, const std::wstring& argument) {
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        line += argument;
        return;
    }
    line += L'"';
    for (size_t i = 0;; ++i) {
        size_t backslashes = 0;
        while (i < argument.size() && argument[i] == L'\\') {
            ++i;
            ++backslashes;
        }
        if (i == argument.size()) {
            line.append(backslashes * 2, L'\\');
            break;
        }
        if (argument[i] == L'"') {
            line.append(backslashes * 2 + 1, L'\\');
        } else {
            line.append(backslashes, L'\\');
        }
        line += argument[i];
    }
    line += L'"';
}

HANDLE inheritableFile(const std::string& path) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileW(wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

int processId() { return int(GetCurrentProcessId()); }

ToolRun runTool(const std::string& program, const std::vector<std::string>& args,
                const std::string& cwd) {
    const std::string outPath = freshFolder("velkorin_tool", "io") + "/stdout";
    const std::string errPath = outPath + ".err";
    std::wstring line;
    appendQuoted(line, wide(program));
    for (const std::string& arg : args) {
        line += L' ';
        appendQuoted(line, wide(arg));
    }
    HANDLE out = inheritableFile(outPath);
    HANDLE err = inheritableFile(errPath);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    ToolRun run;
    const std::wstring folder = wide(cwd);
    // No console of its own: the tool writes into the two files. Wine now and then fails to start
    // a process while others start beside it; a second try starts it.
    bool started = false;
    DWORD startError = 0;
    for (int attempt = 0; attempt < 3 && !started; ++attempt) {
        if (attempt > 0) Sleep(200);
        started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                                 nullptr, cwd.empty() ? nullptr : folder.c_str(), &startup,
                                 &process);
        if (!started) startError = GetLastError();
    }
    if (started) {
        WaitForSingleObject(process.hProcess, INFINITE);
        DWORD code = 0;
        if (GetExitCodeProcess(process.hProcess, &code)) run.exitCode = int(code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(out);
    CloseHandle(err);
    run.out = slurp(outPath);
    run.err = slurp(errPath);
    if (!started) run.err = "CreateProcess failed with error " + std::to_string(startError) + "\n";
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    return run;
}

}  // namespace testsupport
