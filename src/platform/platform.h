// What differs between Linux and Windows, one small function each, so that the rest of the
// program is the same code on both; posix.cpp and windows.cpp hold the two sides. Paths are UTF-8
// throughout the program; on Windows they reach the system as UTF-16, so that names outside the
// ANSI code page work.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// ---- start-up ----

// The command line as UTF-8 strings, the program's name first. On Windows it is read from the
// wide command line (a level dropped onto the program may have any name); elsewhere it is argv.
std::vector<std::string> commandLineArguments(int argc, char** argv);

// For a program that the desktop may start without a console (the viewer on Windows): when it has
// nowhere to write messages, what it writes to standard error from now on is shown in a message
// box titled `title` as it ends. Where a console or a redirection is there, and on Linux, nothing
// changes.
void showMessagesWithoutConsole(const char* title);

// Text that the user asked for (help, version): on standard output, and in the message box of
// showMessagesWithoutConsole where there is no console.
void printForUser(const char* text);

// Standard output and standard error byte for byte: on Windows no carriage return is added
// before line feeds, so that a tool writes the same bytes on both systems.
void useBinaryStandardStreams();

// The open-file dialog of a program started without a level: the chosen level's path, empty when
// the user cancelled, and nothing on a system where the program asks no questions (Linux, where
// a level is named on the command line).
std::optional<std::string> askForLevelFile();

// ---- windows ----

// Called right after GLUT's glutSetWindowTitle with the same UTF-8 title: on Windows GLUT passes
// the title through the ANSI code page, which garbles a level's name outside ASCII, so the current
// window's title is set again through the wide API. Elsewhere GLUT's title stands.
void retitleCurrentWindow(const char* title);

// ---- files ----

// The characters that end a folder in a path: "/", and on Windows also "\" and a drive's ":".
extern const char kPathSeparators[];

// fopen of a UTF-8 path; null with errno set.
std::FILE* openFile(const std::string& path, const char* mode);

// A new, empty file beside `target` opened for writing in binary mode, with the permissions a
// written file usually gets; `name` receives its path. The name is short, ".vk-" and six
// characters in the target's folder, so that a target whose own name is as long as the system
// allows still has one. Null with errno set.
std::FILE* createFileBeside(const std::string& target, std::string& name);

// Flushes the stream and has the system put the file's bytes on the disk; false with errno set.
bool flushToDisk(std::FILE* file);

// Renames `from` to `to` in one step, replacing a file named `to`: rename on POSIX, MoveFileEx
// with MOVEFILE_REPLACE_EXISTING on Windows. False with errno set.
bool replaceFile(const std::string& from, const std::string& to);

// Removes a file; false with errno set.
bool removeFile(const std::string& path);

// True when `path` names an existing device or pipe (/dev/null, a FIFO, a socket; NUL, CON or a
// named pipe on Windows): something written as it is, never replaced by a file.
bool isDeviceOrPipe(const std::string& path);

// True when `a` and `b` name the same existing file, through any path or link.
bool sameFile(const std::string& a, const std::string& b);

// A folder given as a level opens like a file on some systems and would read as an empty level:
// true, with "PATH: Is a directory" on standard error, when `path` names one.
inline bool refuseFolder(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_directory(std::filesystem::u8path(path), error)) return false;
    std::fprintf(stderr, "%s: %s\n", path.c_str(), std::strerror(EISDIR));
    return true;
}

// ---- interruptions ----

// Has `cleanup` called when the user interrupts the program (SIGINT or SIGTERM; on Windows
// Ctrl+C, Ctrl+Break or the console closing); the program then ends as the interruption would
// have ended it. `cleanup` may run in a signal handler, on any thread: it may read plain data and
// atomics and call removeFileNow, nothing else.
void callOnInterruption(void (*cleanup)());

// Holds interruptions back from the calling thread (true) until it lets them through again
// (false), so that a file is never left made and not yet known to the cleanup. (Windows
// interrupts a program on a thread of its own: nothing to hold there.)
void holdInterruptions(bool hold);

// Removes a file from within the cleanup: nothing allocated, nothing a signal handler may not call.
void removeFileNow(const char* path);

// A read-only stream over bytes in memory, read as a file is read; null with errno set. The bytes
// must outlive the stream.
std::FILE* openBytes(const void* data, size_t size);
