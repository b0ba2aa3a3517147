// velkorin-monkey: seeded random input for the running viewer on a private X server. Starts the
// viewer on each level in turn (the demo levels of every generation and damaged levels that
// load), gives it random keys, clicks, drags, menu picks and resizes in batches (the Objects
// window's too, while key O or the menu has it open), and after every batch checks that it still
// runs and that its error output holds no sanitizer report. A session ends with Esc and must end
// with exit code 0; the menu's Exit and F12 end one early, and the viewer is started again. On a
// failure it prints the session's inputs, the failing batch marked, and keeps them in a file that
// --replay plays again.
//   velkorin-monkey VIEWER SEED COUNT
//   velkorin-monkey VIEWER --replay FILE
// With VELKORIN_MONKEY_TRACE set in the environment it prints every input as it gives it.
// The reader's header first: Xlib defines Status as a macro.
#include "level/load.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "image.h"
#include "level/writer/level_writer.h"
#include "level_from_bytes.h"
#include "monkey_input.h"
#include "viewer_windows.h"
#include "x_input.h"
#include "x_server.h"
#include "x_windows.h"

namespace {

using namespace xsession;
using monkey::Input;
using monkey::Target;

constexpr int kBatch = 25;

// VELKORIN_MONKEY_TRACE set: every input is printed as it is given.
const bool trace = std::getenv("VELKORIN_MONKEY_TRACE") != nullptr;

bool sanitizerReport(const std::string& errors) {
    return errors.find("Sanitizer") != std::string::npos ||
           errors.find("runtime error:") != std::string::npos;
}

// The levels of a run, written into the scratch folder: the demo levels, then damaged levels
// (references to meshes, faces, frames and rooms that are not there) that the reader accepts.
std::vector<std::string> writeLevels() {
    std::vector<std::string> paths;
    const char* names[] = {"", "demo.phd", "demo.tr2", "demo3.tr2", "demo.tr4"};
    for (LevelVersion version = 1; version <= 4; ++version) {
        writeLevelFile(names[version], makeDemoLevel(version), version);
        paths.push_back(names[version]);
    }
    std::mt19937 random(7);
    for (int tries = 0; paths.size() < 8 && tries < 200; ++tries) {
        std::vector<uint8_t> bytes(400);
        for (uint8_t& b : bytes) b = uint8_t(random());
        bytes[1] = 50;  // built from scratch, with edits that point its references anywhere
        const FuzzedLevel level = levelFromBytes(bytes.data(), bytes.size());
        if (level.file.empty()) continue;
        LoadOutcome outcome = tryLoadLevelFromMemory(level.file.data(), level.file.size(), "m");
        if (outcome.level == nullptr || outcome.level->moveableCount == 0) {
            freeLevel(outcome.level);
            continue;
        }
        freeLevel(outcome.level);
        const std::string path =
            "damaged" + std::to_string(paths.size() - 3) + ".tr" + std::to_string(level.version);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(level.file.data()),
                   std::streamsize(level.file.size()));
        paths.push_back(path);
    }
    return paths;
}

class Session {
public:
    Session(const XServer& server, const std::string& viewer, const std::string& level)
        : server_(server), process_(server, viewer, {level}) {
        const auto windows = waitForViewer(server.display(), process_);
        if (windows) windows_ = *windows;
        started_ = windows.has_value();
    }

    bool started() const { return started_; }
    Process& process() { return process_; }

    // An input for the Objects window while the viewer has it closed is passed over.
    void apply(const Input& input) {
        Display* display = server_.display();
        switch (input.kind) {
            case Input::Key:
            case Input::Special:
                if (const auto window = raised(input.target)) {
                    pressKeysym(display, *window, XStringToKeysym(input.key.c_str()));
                }
                break;
            case Input::Click:
                if (const auto window = raised(input.target)) {
                    click(display, *window, pressX(input, *window), pressY(input, *window),
                          input.button);
                }
                break;
            case Input::Drag:
                if (const auto window = raised(input.target)) {
                    drag(display, *window, pressX(input, *window), pressY(input, *window),
                         input.toX, panelY(input, *window, input.toY), 6);
                }
                break;
            case Input::Menu:
                raised(Target::Main);
                menuOpened_ = pickFromMenu(input.entry);
                break;
            case Input::Resize:
                if (const auto window = current(input.target)) {
                    XResizeWindow(display, window->window, unsigned(input.x), unsigned(input.y));
                }
                break;
        }
        XSync(display, False);
    }

    // Gives the viewer a moment to work through what it was sent.
    void settle() {
        Image last;
        int quiet = 0;
        waitFor(
            [&] {
                const Image now = grab(server_.display(), windows_.main.window);
                quiet = now.width > 0 && now.differences(last) == 0 ? quiet + 1 : 0;
                last = now;
                return quiet >= 2;
            },
            std::chrono::milliseconds(400));
    }

    // Whether the last menu input found the menu open: a window shrunk to 1 × 1 pixel may have
    // no pixel on the screen to click, and then no one can pick from its menu.
    bool menuOpened() const { return menuOpened_; }

private:
    std::optional<WindowInfo> current(Target target) {
        if (target == Target::Objects) {
            return findWindow(server_.display(), "Objects", false, std::chrono::milliseconds(0));
        }
        Window window = target == Target::Main ? windows_.main.window : windows_.panel.window;
        return windowInfo(server_.display(), window);
    }
    // The window an input is for, raised above the others (windows made large cover each other),
    // so that the input lands on it as a person's would after clicking it.
    std::optional<WindowInfo> raised(Target target) {
        const std::optional<WindowInfo> window = current(target);
        if (window) XRaiseWindow(server_.display(), window->window);
        return window;
    }

    // Panel points are laid out from the panel's bottom edge, where its widgets stay.
    static int panelY(const Input& input, const WindowInfo& window, int y) {
        return input.target == Target::Panel ? window.height - 180 + y : y;
    }
    // Where a click or drag on the panel or the Objects window presses: in that window, however
    // small it has been made. (Pressed outside it, the button would land on the main window, and
    // a right button there opens the menu behind the monkey's back: menu picks are its own inputs.)
    static bool keptInside(const Input& input) { return input.target != Target::Main; }
    static int pressX(const Input& input, const WindowInfo& window) {
        return keptInside(input) ? std::clamp(input.x, 0, window.width - 1) : input.x;
    }
    static int pressY(const Input& input, const WindowInfo& window) {
        const int y = panelY(input, window, input.y);
        return keptInside(input) ? std::clamp(y, 0, window.height - 1) : y;
    }

    bool pickFromMenu(int entry) {
        const WindowInfo main = *current(Target::Main);
        return chooseFromPopupMenu(server_.display(), main, main.width / 2, main.height / 2, entry,
                                   monkey::kMenuEntries, std::chrono::milliseconds(2000));
    }

    const XServer& server_;
    Process process_;
    ViewerWindows windows_;
    bool started_ = false;
    bool menuOpened_ = false;
};

void report(const std::string& level, const std::vector<Input>& inputs, size_t failingBatch,
            const std::string& why, const std::string& errors) {
    std::printf("monkey: FAILED on %s: %s\n", level.c_str(), why.c_str());
    std::printf("%s", errors.c_str());
    const std::string file = "failure-inputs.txt";
    std::ofstream out(file);
    out << "level " << level << '\n';
    std::printf("monkey: the session's inputs (the failing batch starts at input %zu):\n",
                failingBatch);
    for (size_t i = 0; i < inputs.size(); ++i) {
        out << inputs[i].text() << '\n';
        std::printf("%s%s\n", i >= failingBatch ? "  > " : "    ", inputs[i].text().c_str());
    }
    char here[4096];
    std::printf("monkey: replay with: velkorin-monkey VIEWER --replay %s/%s\n",
                getcwd(here, sizeof here) != nullptr ? here : ".", file.c_str());
}

// Runs one session's inputs (given, or drawn from `random` until `count`); returns false on a
// failure, after reporting it. `used` counts the inputs given.
bool runSession(const XServer& server, const std::string& viewer, const std::string& level,
                std::mt19937* random, std::vector<Input> given, int count, int& used) {
    Session session(server, viewer, level);
    std::vector<Input> inputs;
    if (!session.started()) {
        report(level, inputs, 0, "the viewer's windows did not appear",
               session.process().standardError());
        return false;
    }
    size_t batchStart = 0;
    // A replay settles after the same inputs as the run it replays, so that timing matches.
    const int total = random != nullptr ? count : int(given.size());
    for (int i = 0; i < total; ++i) {
        const Input input = random != nullptr ? monkey::randomInput(*random) : given[size_t(i)];
        inputs.push_back(input);
        ++used;
        session.apply(input);
        if (trace) std::printf("%s\n", input.text().c_str());
        const bool ends =
            monkey::endsTheViewer(input) && (input.kind != Input::Menu || session.menuOpened());
        if (!ends && inputs.size() - batchStart < kBatch && i + 1 < total) continue;
        if (!ends) session.settle();
        const auto exit = ends ? session.process().waitExit() : std::optional<int>();
        const std::string errors = session.process().standardError();
        if (sanitizerReport(errors)) {
            report(level, inputs, batchStart, "a sanitizer report", errors);
            return false;
        }
        if (ends) {
            if (exit != 0) {
                report(level, inputs, batchStart,
                       "the viewer did not end with exit code 0 (" +
                           session.process().ending() + ")",
                       errors);
                return false;
            }
            // Ended by design: the rest of the session's inputs go to a new viewer.
            return runSession(server, viewer, level, random,
                              random != nullptr
                                  ? std::vector<Input>{}
                                  : std::vector<Input>(given.begin() + i + 1, given.end()),
                              random != nullptr ? count - i - 1 : 0, used);
        }
        if (!session.process().running()) {
            report(level, inputs, batchStart,
                   "the viewer stopped (" + session.process().ending() + ")", errors);
            return false;
        }
        batchStart = inputs.size();
    }
    session.apply(Input::parse("key Escape").value());
    const auto exit = session.process().waitExit();
    const std::string errors = session.process().standardError();
    if (exit != 0 || sanitizerReport(errors)) {
        report(level, inputs, batchStart, "Esc did not end the viewer cleanly", errors);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s VIEWER SEED COUNT\n       %s VIEWER --replay FILE\n",
                     argv[0], argv[0]);
        return 2;
    }
    std::string viewer = argv[1];
    if (viewer.find('/') != std::string::npos && viewer[0] != '/') {
        char here[4096];
        if (getcwd(here, sizeof here) != nullptr) viewer = std::string(here) + "/" + viewer;
    }
    const bool replay = std::string(argv[2]) == "--replay";
    std::vector<Input> given;
    std::string replayLevel;
    if (replay) {
        std::ifstream in(argv[3]);
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind("level ", 0) == 0) {
                replayLevel = line.substr(6);
            } else if (const auto input = Input::parse(line)) {
                given.push_back(*input);
            }
        }
    }

    // The viewer runs in a scratch folder, where its exports and pictures land.
    char pattern[] = "/tmp/velkorin-monkey-XXXXXX";
    if (mkdtemp(pattern) == nullptr || chdir(pattern) != 0) {
        std::perror("scratch folder");
        return 1;
    }
    const std::vector<std::string> levels = writeLevels();
    XServer server;
    if (!server.started()) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }

    int used = 0;
    if (replay) {
        const bool ok = runSession(server, viewer, replayLevel, nullptr, given, 0, used);
        std::printf("monkey: replayed %d inputs on %s: %s\n", used, replayLevel.c_str(),
                    ok ? "no failure" : "failed");
        return ok ? 0 : 1;
    }
    const unsigned long seed = std::strtoul(argv[2], nullptr, 10);
    const int count = std::atoi(argv[3]);
    std::mt19937 random{uint32_t(seed)};
    const int perLevel = std::max(50, count / int(levels.size()));
    for (size_t l = 0; used < count; l = (l + 1) % levels.size()) {
        const int session = std::min(perLevel, count - used);
        if (!runSession(server, viewer, levels[l], &random, {}, session, used)) {
            std::printf("monkey: seed %lu, after %d inputs; files in %s\n", seed, used, pattern);
            return 1;
        }
    }
    std::printf("monkey: seed %lu: %d inputs over %zu levels, no failure\n", seed, used,
                levels.size());
    return 0;
}
