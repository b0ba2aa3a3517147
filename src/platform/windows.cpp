// The platform functions on Windows: UTF-8 paths turned into UTF-16 for the wide-character API,
// the open-file dialog, message boxes for a program started without a console, binary standard
// output, and MoveFileEx for replacing a file in one step.
#include "platform/platform.h"

#include <windows.h>

#include <commdlg.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
#include <sys/stat.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace {

std::wstring wide(const std::string& text) {
    if (text.empty()) return std::wstring();
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring result(size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), result.data(), length);
    return result;
}

std::string utf8(const wchar_t* text) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1) return std::string();
    std::string result(size_t(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), length, nullptr, nullptr);
    result.pop_back();  // the terminating zero
    return result;
}

// The C library's error number for a Windows error code, for the messages made with strerror.
int errnoOf(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME: return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_WRITE_PROTECT: return EACCES;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS: return EEXIST;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return ENOSPC;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY: return ENOMEM;
        case ERROR_NOT_SAME_DEVICE: return EXDEV;
        case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
        case ERROR_INVALID_NAME: return EINVAL;
        default: return EIO;
    }
}

bool failWith(DWORD error) {
    errno = errnoOf(error);
    return false;
}

// Standard error kept in a temporary file while the program has no console, and its title.
struct CapturedMessages {
    std::wstring path;
    std::wstring title;
};
CapturedMessages captured;

void showCapturedMessages() {
    std::fflush(stderr);
    std::string text;
    if (std::FILE* file = _wfopen(captured.path.c_str(), L"rb")) {
        char buffer[4096];
        size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
        std::fclose(file);
    }
    std::fclose(stderr);
    DeleteFileW(captured.path.c_str());
    while (!text.empty() && text.back() == '\n') text.pop_back();
    if (text.empty()) return;
    MessageBoxW(nullptr, wide(text).c_str(), captured.title.c_str(),
                MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND);
}

bool usable(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }

// Points a standard descriptor and its stream at a file (or the console, "CONOUT$"). A program
// started without a console has standard streams without a descriptor (-2), which freopen does not
// take everywhere (Wine's C runtime refuses them); the stream gets the descriptor directly.
void redirect(std::FILE* stream, int descriptor, const wchar_t* path, int flags) {
    const int fd = _wopen(path, flags, _S_IREAD | _S_IWRITE);
    if (fd < 0) return;
    const bool moved = _dup2(fd, descriptor) == 0;
    _close(fd);
    if (moved && _fileno(stream) < 0) stream->_file = descriptor;
}

// A temporary file's path in the user's temporary folder; empty when none can be made.
std::wstring temporaryFilePath() {
    wchar_t folder[MAX_PATH + 1];
    wchar_t path[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    if (length == 0 || length > MAX_PATH) return std::wstring();
    if (GetTempFileNameW(folder, L"vkn", 0, path) == 0) return std::wstring();
    return path;
}

}  // namespace

std::vector<std::string> commandLineArguments(int argc, char** argv) {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr) return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> result;
    for (int i = 0; i < count; ++i) result.push_back(utf8(arguments[i]));
    LocalFree(arguments);
    return result;
}

void showMessagesWithoutConsole(const char* title) {
    // Redirected by whoever started the program (or inherited, as under Wine from a terminal).
    if (usable(GetStdHandle(STD_ERROR_HANDLE))) return;
    // Started from a command prompt: the prompt's console takes the messages.
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        redirect(stdout, 1, L"CONOUT$", _O_WRONLY);
        redirect(stderr, 2, L"CONOUT$", _O_WRONLY);
        return;
    }
    const std::wstring path = temporaryFilePath();
    if (path.empty()) return;
    redirect(stderr, 2, path.c_str(), _O_WRONLY | _O_TRUNC | _O_BINARY);
    captured.path = path;
    captured.title = wide(title);
    std::atexit(showCapturedMessages);
}

void printForUser(const char* text) {
    std::fputs(text, stdout);
    if (!captured.path.empty()) std::fputs(text, stderr);
}

void useBinaryStandardStreams() {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

std::optional<std::string> askForLevelFile() {
    static wchar_t chosen[32768];
    chosen[0] = L'\0';
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.lpstrFilter =
        L"Level files (*.phd, *.tr2, *.tr4, *.trc)\0*.phd;*.tr2;*.tr4;*.trc\0"
        L"All files (*.*)\0*.*\0";
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = chosen;
    dialog.nMaxFile = sizeof chosen / sizeof chosen[0];
    dialog.lpstrTitle = L"Velkorin: open a level";
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER;
    if (GetOpenFileNameW(&dialog)) return utf8(chosen);
    if (const DWORD error = CommDlgExtendedError())
        std::fprintf(stderr, "The open-file dialog failed (error 0x%lx)\n", error);
    return std::string();
}

void retitleCurrentWindow(const char* title) {
    // GLUT's current window is the one whose GL context is current. OpenGL's DLL is asked by name,
    // so that the tools, which draw nothing, do not load it.
    const HMODULE opengl = GetModuleHandleW(L"opengl32.dll");
    if (opengl == nullptr) return;
    using CurrentDc = HDC(WINAPI*)();
    const auto currentDc =
        reinterpret_cast<CurrentDc>(reinterpret_cast<void*>(GetProcAddress(opengl, "wglGetCurrentDC")));
    const HDC dc = currentDc != nullptr ? currentDc() : nullptr;
    const HWND window = dc != nullptr ? WindowFromDC(dc) : nullptr;
    if (window != nullptr) SetWindowTextW(window, wide(title).c_str());
}

const char kPathSeparators[] = "/\\:";

std::FILE* openFile(const std::string& path, const char* mode) {
    return _wfopen(wide(path).c_str(), wide(mode).c_str());
}

std::FILE* createFileBeside(const std::string& target, std::string& name) {
    // Names are tried until one is free: ".vk-" and six hexadecimal digits of a number of this
    // process. The file may be deleted while it is open (FILE_SHARE_DELETE), so that the cleanup on
    // interruption can remove it; it goes once the program has ended.
    const size_t end = target.find_last_of(kPathSeparators);
    const std::string folder = end == std::string::npos ? std::string() : target.substr(0, end + 1);
    static std::atomic<unsigned> counter{0};
    const unsigned long long seed = GetTickCount64() ^ (unsigned long long)GetCurrentProcessId() << 20;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".vk-%06llx", (seed + ++counter * 7919ull) & 0xffffffull);
        const std::string candidate = folder + suffix;
        const HANDLE handle = CreateFileW(wide(candidate).c_str(), GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
            failWith(error);
            return nullptr;
        }
        const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
        std::FILE* file = fd >= 0 ? _fdopen(fd, "wb") : nullptr;
        if (file == nullptr) {
            const int error = errno;
            if (fd >= 0) {
                _close(fd);
            } else {
                CloseHandle(handle);
            }
            _wremove(wide(candidate).c_str());
            errno = error;
            return nullptr;
        }
        name = candidate;
        return file;
    }
    errno = EEXIST;
    return nullptr;
}

bool flushToDisk(std::FILE* file) {
    return std::fflush(file) == 0 && _commit(_fileno(file)) == 0;
}

bool replaceFile(const std::string& from, const std::string& to) {
    if (MoveFileExW(wide(from).c_str(), wide(to).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    return failWith(GetLastError());
}

bool removeFile(const std::string& path) { return _wremove(wide(path).c_str()) == 0; }

namespace {

// The names Windows keeps for devices in every folder, with or without an extension.
bool isDeviceName(const std::string& path) {
    const size_t end = path.find_last_of(kPathSeparators);
    std::string base = path.substr(end == std::string::npos ? 0 : end + 1);
    base = base.substr(0, base.find('.'));
    while (!base.empty() && (base.back() == ' ')) base.pop_back();
    for (char& c : base) c = char(std::toupper((unsigned char)c));
    if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL" || base == "CONIN$" ||
        base == "CONOUT$")
        return true;
    return base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) &&
           base[3] >= '0' && base[3] <= '9';
}

// An existing file or folder opened for reading its attributes only; INVALID_HANDLE_VALUE when
// there is none.
HANDLE openForAttributes(const std::string& path) {
    return CreateFileW(wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

}  // namespace

bool isDeviceOrPipe(const std::string& path) {
    const auto separator = [&](size_t i) { return path[i] == '\\' || path[i] == '/'; };
    const auto lower = [&](size_t i) { return char(std::tolower((unsigned char)path[i])); };
    // \\.\NAME: the devices' namespace. A named pipe (\\.\pipe\NAME) is known by its name:
    // opening it only to ask would take one of its connections.
    const bool devices = path.size() >= 4 && separator(0) && separator(1) && path[2] == '.' &&
                         separator(3);
    if (devices && path.size() > 9 && lower(4) == 'p' && lower(5) == 'i' && lower(6) == 'p' &&
        lower(7) == 'e' && separator(8))
        return true;
    // Elsewhere a reserved name is a device only where the system still makes it one (Windows 11
    // no longer does for NUL.txt).
    if (!devices && !isDeviceName(path)) return false;
    const HANDLE handle = openForAttributes(path);
    if (handle == INVALID_HANDLE_VALUE) return false;
    const DWORD type = GetFileType(handle);
    CloseHandle(handle);
    return type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE;
}

bool sameFile(const std::string& a, const std::string& b) {
    // The C library's stat gives every file the inode 0 here; a file's identity is its volume's
    // serial number and its index on the volume.
    BY_HANDLE_FILE_INFORMATION info[2];
    const std::string* paths[2] = {&a, &b};
    for (int i = 0; i < 2; ++i) {
        const HANDLE handle = openForAttributes(*paths[i]);
        if (handle == INVALID_HANDLE_VALUE) return false;
        const bool known = GetFileInformationByHandle(handle, &info[i]);
        CloseHandle(handle);
        if (!known) return false;
    }
    return info[0].dwVolumeSerialNumber == info[1].dwVolumeSerialNumber &&
           info[0].nFileIndexHigh == info[1].nFileIndexHigh &&
           info[0].nFileIndexLow == info[1].nFileIndexLow;
}

namespace {

void (*interruptionCleanup)() = nullptr;

BOOL WINAPI cleanUpOnControl(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            interruptionCleanup();
            break;
        default:
            break;
    }
    return FALSE;  // the next handler, the system's own, ends the program
}

}  // namespace

void callOnInterruption(void (*cleanup)()) {
    interruptionCleanup = cleanup;
    SetConsoleCtrlHandler(cleanUpOnControl, TRUE);
}

void holdInterruptions(bool) {}

void removeFileNow(const char* path) {
    // Runs on the console's control thread, not in a signal handler; still nothing allocated.
    wchar_t name[32768];
    if (MultiByteToWideChar(CP_UTF8, 0, path, -1, name, int(sizeof name / sizeof name[0])) > 0)
        DeleteFileW(name);
}

std::FILE* openBytes(const void* data, size_t size) {
    // Windows has no stream over memory: the bytes go into a temporary file, which the system
    // keeps in its cache. One file of this process serves one stream after another, opened without
    // sharing: while a stream still reads it, the next stream gets a file of its own, deleted when
    // that stream is closed.
    static std::wstring reused;
    if (reused.empty()) {
        reused = temporaryFilePath();
        if (!reused.empty()) std::atexit([] { DeleteFileW(reused.c_str()); });
    }
    HANDLE handle = INVALID_HANDLE_VALUE;
    if (!reused.empty()) {
        handle = CreateFileW(reused.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                             CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY, nullptr);
    }
    if (handle == INVALID_HANDLE_VALUE) {
        const std::wstring own = temporaryFilePath();
        if (own.empty()) {
            failWith(GetLastError());
            return nullptr;
        }
        handle = CreateFileW(own.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            DeleteFileW(own.c_str());
            failWith(error);
            return nullptr;
        }
    }
    const char* bytes = static_cast<const char*>(data);
    size_t written = 0;
    while (written < size) {
        const DWORD piece = DWORD(size - written < (1u << 30) ? size - written : (1u << 30));
        DWORD done = 0;
        if (!WriteFile(handle, bytes + written, piece, &done, nullptr) || done == 0) {
            const DWORD error = GetLastError();
            CloseHandle(handle);
            failWith(error);
            return nullptr;
        }
        written += done;
    }
    SetFilePointer(handle, 0, nullptr, FILE_BEGIN);
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(handle);
        return nullptr;
    }
    std::FILE* file = _fdopen(fd, "rb");
    if (file == nullptr) _close(fd);
    return file;
}
