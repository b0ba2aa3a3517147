// desktop_start PROGRAM [ARGUMENTS...]: starts a program as the Windows desktop does when a file
// is double-clicked or dropped on it: no console and no standard handles. It reports on its own
// standard output, one line each, every dialog window (class "#32770": file dialogs and message
// boxes) that the program shows, "dialog TITLE" followed by "text LINE" for each line of the
// dialog's static texts, and at the end "exit CODE", which is also its own exit code. After 60
// seconds it ends the program and exits with 124. Built for Windows; the tests under Wine read
// its report and answer the dialogs with real input.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

std::string utf8(const std::wstring& text) {
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string result(size_t(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), result.data(), length, nullptr,
                        nullptr);
    return result;
}

std::wstring textOf(HWND window) {
    wchar_t text[4096] = {};
    GetWindowTextW(window, text, 4096);
    return text;
}

std::wstring classOf(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

void report(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

// Each line of a static text as its own "text" line.
void reportText(const std::wstring& text) {
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos) end = text.size();
        std::wstring line = text.substr(start, end - start);
        if (!line.empty() && line.back() == L'\r') line.pop_back();
        if (!line.empty()) report("text " + utf8(line));
        start = end + 1;
    }
}

struct Search {
    DWORD processId;
    std::set<HWND>* reported;
};

BOOL CALLBACK reportStatic(HWND child, LPARAM) {
    if (classOf(child) == L"Static") reportText(textOf(child));
    return TRUE;
}

BOOL CALLBACK reportDialog(HWND window, LPARAM parameter) {
    Search& search = *reinterpret_cast<Search*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search.processId || !IsWindowVisible(window) || classOf(window) != L"#32770")
        return TRUE;
    if (!search.reported->insert(window).second) return TRUE;
    report("dialog " + utf8(textOf(window)));
    EnumChildWindows(window, reportStatic, 0);
    return TRUE;
}

// One argument quoted as the C runtime splits a command line.
std::wstring quoted(const std::wstring& argument) {
    std::wstring line = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        line += c;
    }
    line.append(backslashes * 2, L'\\');
    return line + L"\"";
}

}  // namespace

int main() {
    _setmode(_fileno(stdout), _O_BINARY);
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr || count < 2) {
        report("usage: desktop_start PROGRAM [ARGUMENTS...]");
        return 64;
    }
    std::wstring line;
    for (int i = 1; i < count; ++i) line += (i > 1 ? L" " : L"") + quoted(arguments[i]);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // As the desktop starts a program: none of this process's handles, no console.
    startup.dwFlags = STARTF_USESTDHANDLES;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr,
                        nullptr, &startup, &process)) {
        report("cannot start: error " + std::to_string(GetLastError()));
        return 126;
    }
    std::set<HWND> reported;
    Search search{process.dwProcessId, &reported};
    const ULONGLONG end = GetTickCount64() + 60000;
    while (WaitForSingleObject(process.hProcess, 50) == WAIT_TIMEOUT) {
        EnumWindows(reportDialog, reinterpret_cast<LPARAM>(&search));
        if (GetTickCount64() > end) {
            TerminateProcess(process.hProcess, 124);
            report("timeout");
            return 124;
        }
    }
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    report("exit " + std::to_string(code));
    return int(code);
}
