// The monkey's vocabulary: one random input to the running viewer (a key, a special key, a click
// or drag in any of its windows, a key in the Objects window, a pick from the popup menu, a window
// resize), its one-line text form for replaying a failure, and the seeded choice of inputs. Plain
// code.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "ui/menu.h"

namespace monkey {

// The Objects window is there only while the viewer has it open; inputs for it wait for it.
enum class Target { Main, Panel, Objects };

struct Input {
    enum Kind { Key, Special, Click, Drag, Menu, Resize };
    Kind kind = Key;
    std::string key;          // Key: the character's keysym name; Special: the keysym name
    Target target = Target::Main;  // Key: the main window or the Objects window
    int button = 1;           // Click
    int x = 0, y = 0;         // Click, Drag start: window pixels from the top-left; Resize: size
    int toX = 0, toY = 0;     // Drag end
    int entry = 0;            // Menu: 1.. from the top

    std::string text() const;
    static std::optional<Input> parse(const std::string& line);
};

// The popup menu's entry count, which is also the entry of "Exit", the last.
constexpr int kMenuEntries = kMenuEntryCount;

// Chooses the next input. Esc and the menu's Exit end a session; F12 too. They are chosen
// rarely, so that sessions are long; the caller restarts the viewer when one ends it.
Input randomInput(std::mt19937& random);

// Whether an input ends the viewer by design.
bool endsTheViewer(const Input& input);

}  // namespace monkey
