// What the viewer writes at the user's request, into the current folder: key E and the menu's
// Export to glTF write the object on screen as a glTF binary file (LEVELNAME-moveable3.glb,
// -mesh12, -static4; in Room mode -room3 for the room on screen, -level or -level-alternates for
// the whole level), with the Lara re-mapping when it is on; key P saves the main window's picture
// under the same name as a PNG. The status line says what was written, or why not.
#pragma once

#include <string>

// The name the files of the object on screen get, without the extension: "LEVELNAME-moveable3".
// Empty when no level is loaded.
std::string shownObjectFileStem();

// Key E and the menu's entry.
void exportShownObject();
// Key P (the main window must be current).
void saveMainWindowPicture();
