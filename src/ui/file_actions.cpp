// The files of keys E and P over the exporter (export/export.h, export/png.h), the viewer state
// and the main window's frame drawing, which draws the picture into the back buffer to be read.
#include "ui/file_actions.h"

#include <GL/gl.h>

#include <cstdio>
#include <vector>

#include "export/export.h"
#include "export/png.h"
#include "model/room_scene.h"
#include "viewer/display.h"
#include "viewer/status_line.h"
#include "viewer/viewer_state.h"

namespace {

// The object on screen as the exporter names it, with the options that show it as the viewer does;
// false in a mode that shows nothing the exporter writes.
bool shownObject(ExportObject& object, ExportOptions& options) {
    options.laraRemap = viewer.laraRemap != 0;
    switch (viewer.viewMode) {
        case ViewModeMesh: object = {ExportKind::Mesh, viewer.currentMesh}; return true;
        case ViewModeStaticMesh:
            object = {ExportKind::StaticMesh, viewer.selectedObject};
            return true;
        case ViewModeMoveable: object = {ExportKind::Moveable, viewer.selectedObject}; return true;
        case ViewModeRoom:
            if (viewer.wholeLevel) {
                object = {ExportKind::Level, 0};
                options.alternates = viewer.alternatesSwapped != 0;
            } else {
                // The room on screen: the current room's alternate while the pairs are swapped.
                const int32_t alternate = alternateOf(viewer.level, viewer.currentRoom);
                object = {ExportKind::Room, viewer.alternatesSwapped && alternate >= 0
                                                ? alternate
                                                : viewer.currentRoom};
            }
            return true;
        default: return false;
    }
}

// The status line holds one line: the first of a message.
void setStatusLine(const std::string& text) { setStatus(text.substr(0, text.find('\n')).c_str()); }

}  // namespace

std::string shownObjectFileStem() {
    ExportObject object;
    ExportOptions options;
    if (viewer.level == nullptr || !shownObject(object, options)) return std::string();
    return levelBaseName(viewer.level->path) + "-" + objectFileStem(*viewer.level, object, options);
}

void exportShownObject() {
    ExportObject object;
    ExportOptions options;
    if (viewer.level == nullptr || !shownObject(object, options)) {
        setStatus("Nothing to export in this mode");
        return;
    }
    if (!objectInLevel(*viewer.level, object)) {
        setStatusLine(objectRangeMessage(*viewer.level, object));
        return;
    }
    const std::string path = shownObjectFileStem() + ".glb";
    std::string message;
    if (!exportObjectToFile(*viewer.level, object, options, path, message)) {
        setStatusLine(message);
        return;
    }
    // What the level lacks goes where the start-up's warnings go.
    if (!message.empty()) std::fputs(message.c_str(), stderr);
    setStatusLine("Exported to " + path);
}

void saveMainWindowPicture() {
    const std::string stem = shownObjectFileStem();
    if (stem.empty()) {
        setStatus("Nothing to save in this mode");
        return;
    }
    const int width = viewer.viewport[2], height = viewer.viewport[3];
    if (width <= 0 || height <= 0) {
        setStatus("The window has no picture to save");
        return;
    }
    // The frame as the window shows it, drawn again into the back buffer and read from there:
    // a covered or hidden window's front buffer holds nothing reliable.
    drawMainFrame();
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    const std::string path = stem + ".png";
    std::string message;
    if (!writePngFile(path, pixels.data(), width, height, 3, true, message)) {
        setStatusLine(message);
        return;
    }
    setStatusLine("Saved " + path);
}
