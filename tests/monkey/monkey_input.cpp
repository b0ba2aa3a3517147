// Random inputs for the viewer and their text form. The keys are every key of the viewer and a few
// it does not use; clicks and drags aim at the control panel's widgets (their places in the
// panel's layout) or anywhere in a window; the Objects window gets its list keys, letters, digits
// and the mouse wheel; resizes run from 1 x 1 to 4096 wide.
#include "monkey_input.h"

#include <sstream>
#include <vector>

namespace monkey {

namespace {

// Character keys as keysym names: the viewer's own, then some it leaves alone.
const std::vector<std::string> kKeys = {
    "plus", "minus",    "M",     "m",     "A",      "a",         "B",     "C", "I",
    "V",    "asterisk", "slash", "space", "period", "grave",     "R",     "r", "L",
    "l",    "F",        "f",     "E",     "e",      "P",         "p",     "O", "o",
    "G",    "g",        "Q",     "z",     "1",      "equal",     "Tab",   "BackSpace", "Return"};
// Keys for the Objects window: its list keys, Enter, Esc and editing, letters and digits that
// filter, and some it leaves alone.
const std::vector<std::string> kObjectsKeys = {
    "Down", "Up", "Prior", "Next", "Home", "End",   "Return", "Escape", "BackSpace", "Delete", "a",
    "e",    "l",  "R",     "1",    "7",    "space", "o",      "Tab",    "Left",      "F1"};
// Special keys: the viewer's, then some it leaves alone.
const std::vector<std::string> kSpecials = {"Left", "Right", "Up", "Down", "Prior", "Next",
                                            "F1", "Home", "End", "Insert"};

struct Rect {
    int xmin, xmax, ymin, ymax;  // the toolkit's coordinates: from the bottom-left, y upwards
};
// The panel's widgets (labels, sliders, buttons, radio buttons) in its 640 x 180 layout.
const std::vector<Rect> kPanelWidgets = {
    {10, 620, 135, 154}, {10, 70, 90, 120},  {80, 140, 90, 120}, {150, 210, 90, 120},
    {250, 620, 90, 109}, {10, 33, 55, 78},   {120, 143, 55, 78}, {250, 620, 43, 62},
    {10, 620, 10, 29},   {10, 100, 161, 175}, {250, 330, 116, 130}};

int between(std::mt19937& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

// A point in the panel: on a widget most of the time, anywhere otherwise. Panel points are kept
// in the panel's 640 x 180 layout and turned into window pixels from the top.
void panelPoint(std::mt19937& random, int& x, int& y) {
    if (between(random, 0, 9) < 8) {
        const Rect& r = kPanelWidgets[size_t(between(random, 0, int(kPanelWidgets.size()) - 1))];
        x = between(random, r.xmin, r.xmax);
        y = 179 - between(random, r.ymin, r.ymax);
    } else {
        x = between(random, 0, 639);
        y = between(random, 0, 179);
    }
}

const char* windowName(Target target) {
    switch (target) {
        case Target::Main: return "main";
        case Target::Panel: return "panel";
        case Target::Objects: return "objects";
    }
    return "main";
}

}  // namespace

std::string Input::text() const {
    const char* window = windowName(target);
    std::ostringstream out;
    switch (kind) {
        case Key:
            if (target == Target::Main) {
                out << "key " << key;
            } else {
                out << "type " << window << ' ' << key;
            }
            break;
        case Special: out << "special " << key; break;
        case Click: out << "click " << window << ' ' << button << ' ' << x << ' ' << y; break;
        case Drag: out << "drag " << window << ' ' << x << ' ' << y << ' ' << toX << ' ' << toY; break;
        case Menu: out << "menu " << entry; break;
        case Resize: out << "resize " << window << ' ' << x << ' ' << y; break;
    }
    return out.str();
}

std::optional<Input> Input::parse(const std::string& line) {
    std::istringstream in(line);
    std::string word, window;
    Input input;
    if (!(in >> word)) return std::nullopt;
    const auto readWindow = [&] {
        in >> window;
        for (Target target : {Target::Main, Target::Panel, Target::Objects}) {
            if (window == windowName(target)) {
                input.target = target;
                return true;
            }
        }
        return false;
    };
    if (word == "type") {
        input.kind = Key;
        if (!readWindow() || !(in >> input.key)) return std::nullopt;
    } else if (word == "key" || word == "special") {
        input.kind = word == "key" ? Key : Special;
        if (!(in >> input.key)) return std::nullopt;
    } else if (word == "click") {
        input.kind = Click;
        if (!readWindow() || !(in >> input.button >> input.x >> input.y)) return std::nullopt;
    } else if (word == "drag") {
        input.kind = Drag;
        if (!readWindow() || !(in >> input.x >> input.y >> input.toX >> input.toY)) return std::nullopt;
    } else if (word == "menu") {
        input.kind = Menu;
        if (!(in >> input.entry)) return std::nullopt;
    } else if (word == "resize") {
        input.kind = Resize;
        if (!readWindow() || !(in >> input.x >> input.y)) return std::nullopt;
    } else {
        return std::nullopt;
    }
    return input;
}

Input randomInput(std::mt19937& random) {
    Input input;
    const int roll = between(random, 0, 999);
    if (roll < 300) {
        input.kind = Input::Key;
        input.key = kKeys[size_t(between(random, 0, int(kKeys.size()) - 1))];
    } else if (roll < 420) {
        input.kind = Input::Special;
        input.key = kSpecials[size_t(between(random, 0, int(kSpecials.size()) - 1))];
    } else if (roll < 470) {
        // The Objects window: mostly the left button, now and then the middle one or the wheel.
        input.kind = Input::Click;
        input.target = Target::Objects;
        const int button = between(random, 0, 9);
        input.button = button < 6 ? 1 : button < 7 ? 2 : button < 8 ? 4 : 5;
        input.x = between(random, 0, 619);
        input.y = between(random, 0, 659);
    } else if (roll < 520) {
        input.kind = Input::Key;
        input.target = Target::Objects;
        input.key = kObjectsKeys[size_t(between(random, 0, int(kObjectsKeys.size()) - 1))];
    } else if (roll < 640) {
        input.kind = Input::Click;
        input.target = Target::Panel;
        const int button = between(random, 0, 9);
        input.button = button < 8 ? 1 : button == 8 ? 2 : 3;
        panelPoint(random, input.x, input.y);
    } else if (roll < 760) {
        input.kind = Input::Drag;
        input.target = Target::Panel;
        panelPoint(random, input.x, input.y);
        input.toX = between(random, -50, 690);
        input.toY = input.y + between(random, -20, 20);
    } else if (roll < 830) {
        input.kind = Input::Drag;
        input.target = Target::Main;
        input.x = between(random, 0, 639);
        input.y = between(random, 0, 479);
        input.toX = between(random, 0, 639);
        input.toY = between(random, 0, 479);
    } else if (roll < 870) {
        input.kind = Input::Click;
        input.target = Target::Main;
        input.button = between(random, 0, 1) == 0 ? 1 : 2;
        input.x = between(random, 0, 639);
        input.y = between(random, 0, 479);
    } else if (roll < 960) {
        input.kind = Input::Menu;
        // Exit (the last entry) now and then; the separator and every other entry otherwise.
        input.entry = between(random, 0, 49) == 0 ? kMenuEntries : between(random, 1, kMenuEntries - 1);
    } else if (roll < 995) {
        input.kind = Input::Resize;
        const int window = between(random, 0, 5);
        input.target = window == 0 ? Target::Panel : window == 1 ? Target::Objects : Target::Main;
        const int shape = between(random, 0, 4);
        if (shape == 0) {
            input.x = input.y = 1;
        } else if (shape == 1) {
            input.x = 4096;
            input.y = between(random, 1, 300);
        } else {
            input.x = between(random, 1, 1200);
            input.y = between(random, 1, 900);
        }
    } else {
        input.kind = Input::Special;
        input.key = "F12";
    }
    return input;
}

bool endsTheViewer(const Input& input) {
    return (input.kind == Input::Special && input.key == "F12") ||
           (input.kind == Input::Key && input.target == Target::Main && input.key == "Escape") ||
           (input.kind == Input::Menu && input.entry == kMenuEntries);
}

}  // namespace monkey
