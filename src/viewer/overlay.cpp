// Overlay text and its drawing: the object modes' line formats over the viewer state and the
// level's meshes, moveables, items, static meshes and rooms (through the checked lookups), the
// lines of the current view mode, drawn with GLUT bitmap fonts at a point unprojected from the
// window corner.
#include "viewer/overlay.h"

#include <GL/glu.h>
#include <GL/glut.h>

#include <cstdint>
#include <cstdio>

#include "model/level_access.h"
#include "viewer/bounds.h"
#include "viewer/object_rows.h"
#include "viewer/overlay_text.h"
#include "viewer/view_modes.h"
#include "viewer/viewer_state.h"

namespace {

// Only the top two bits of a 16-bit angle count: a quarter turn each.
int quarterTurnDegrees(uint16_t angle) { return (angle >> 14) * 90; }

int describeMoveableOwner(const Level* level, char* line1, char* line2) {
    const int64_t mesh = viewer.currentMesh;
    const int64_t i = firstMoveableOwning(level, mesh);
    if (const Moveable* owner = moveableAt(level, i)) {
        const Moveable& m = *owner;
        std::snprintf(line1, kOverlayLineSize, "Moveable[%d] Mesh %d/%d ObjectID %d", int(i),
                      int(mesh - m.startingMesh + 1), int(m.meshCount), int(m.objectId));
        for (int32_t j = 0; j < level->itemCount && level->items != nullptr; ++j) {
            const Item& item = level->items[j];
            if (int64_t(item.objectId) != int64_t(m.objectId)) continue;
            std::snprintf(line2, kOverlayLineSize,
                          "Room %d Pos (%d, %d, %d) Angle %d Light %d Flags 0x%04x", item.room,
                          item.x, item.y, item.z, quarterTurnDegrees(item.angle), item.light1,
                          unsigned(int32_t(item.flags)));
            break;
        }
        return 1;
    }
    return 0;
}

// Matching is on the mesh index for the static mesh, then on its object id for room placements.
// Rooms and their static meshes are scanned in order and the first placement found is shown; a
// match without any placement still returns 1.
int describeStaticOwner(const Level* level, char* line1, char* line2) {
    for (uint32_t i = 0; i < level->staticMeshCount && level->staticMeshes != nullptr; ++i) {
        const StaticMesh& s = level->staticMeshes[i];
        if (int64_t(s.mesh) != viewer.currentMesh) continue;
        std::snprintf(line1, kOverlayLineSize, "StaticMesh[%d] ObjectID %d", int(i),
                      int(s.objectId));
        for (int r = 0; r < level->roomCount && level->rooms != nullptr; ++r) {
            const Room& room = level->rooms[r];
            for (int e = 0; e < room.roomStaticMeshCount && room.roomStaticMeshes != nullptr; ++e) {
                const RoomStaticMesh& placed = room.roomStaticMeshes[e];
                if (placed.objectId != s.objectId) continue;
                std::snprintf(line2, kOverlayLineSize, "Room %d Pos (%d, %d, %d) Angle %d Light %d",
                              r, placed.x, placed.y, placed.z, quarterTurnDegrees(placed.angle),
                              int(placed.light1));
                return 1;
            }
        }
        return 1;
    }
    return 0;
}

}  // namespace

// This checks the half-open range from startingMesh to startingMesh + meshCount; for example,
// start 10 and count 3 cover 10, 11 and 12. Each call is a linear scan of the moveables.
int64_t firstMoveableOwning(const Level* level, int64_t mesh) {
    for (int64_t i = 0; moveableAt(level, i) != nullptr; ++i) {
        const Moveable& m = *moveableAt(level, i);
        if (m.startingMesh <= mesh && mesh < int64_t(m.startingMesh) + m.meshCount) return i;
    }
    return -1;
}

void objectNameLine(std::vector<std::string>& lines, int64_t moveable) {
    const Moveable* m = moveableAt(viewer.level, moveable);
    if (m == nullptr) return;
    const std::string name = moveableName(viewer.level, *m);
    if (!name.empty())
        lines.push_back(formattedLine("Object: %s (id %u)", name.c_str(), m->objectId));
}

int describeCurrentMesh(char line1[kOverlayLineSize], char line2[kOverlayLineSize]) {
    line1[0] = '\0';
    line2[0] = '\0';
    const Level* level = viewer.level;
    if (level == nullptr) return 0;
    // A moveable owner takes precedence: static meshes are searched only when no moveable holds
    // the mesh.
    if (describeMoveableOwner(level, line1, line2)) return 1;
    return describeStaticOwner(level, line1, line2);
}

std::string meshObjectLine() { return formattedLine("Mesh %d", viewer.currentMesh); }

std::string staticMeshObjectLine() { return formattedLine("StaticMesh %d", viewer.selectedObject); }

std::string moveableObjectLine() {
    // The tag is shown only for moveable 0 of a level whose generation is above 2, and only while
    // laraRemap is nonzero.
    const bool remapped = viewer.selectedObject == 0 && viewer.laraRemap != 0 &&
                          viewer.level != nullptr && viewer.level->generation > 2;
    return formattedLine("Moveable %d%s", viewer.selectedObject,
                         remapped ? " (Lara Remapped)" : "");
}

void cameraDetailLines(std::vector<std::string>& lines) {
    // The angles are stored in radians and shown in degrees; for example, theta pi/2 shows as
    // 90.00.
    lines.push_back(formattedLine("ViewDistance: %5.2f", viewer.viewDistance));
    lines.push_back(formattedLine("Theta: %3.2f", viewer.theta * (180.0 / kPi)));
    lines.push_back(formattedLine("Phi: %3.2f", viewer.phi * (180.0 / kPi)));
}

void objectDetailLines(std::vector<std::string>& lines, bool withMinMax) {
    // A mesh the level does not hold has no centre to show.
    if (const Mesh* mesh = meshAt(viewer.level, viewer.currentMesh)) {
        lines.push_back(
            formattedLine("Centre: %d %d %d", mesh->centre[0], mesh->centre[1], mesh->centre[2]));
    }
    if (withMinMax) {
        MeshBounds b;
        // A mesh without vertices shows its start values, 99999999 and -99999999, here.
        meshBounds(b);
        lines.push_back(formattedLine("MinMax: X %d/%d  Y %d/%d  Z %d/%d", b.minX, b.maxX, b.minY,
                                      b.maxY, b.minZ, b.maxZ));
    }
    cameraDetailLines(lines);
    char line1[kOverlayLineSize];
    char line2[kOverlayLineSize];
    if (describeCurrentMesh(line1, line2) == 1) {
        lines.push_back(line1);
        if (line2[0] != '\0') lines.push_back(line2);
    }
}

std::string overlayFirstLine(const char* status) {
    if (status != nullptr && status[0] != '\0') return status;
    return currentViewMode().objectLine();
}

std::vector<std::string> overlayDetailLines() {
    std::vector<std::string> lines;
    currentViewMode().detailLines(lines);
    return lines;
}

namespace {

void drawText(const std::string& text, void* font, const double anchor[3]) {
    glColor4fv(viewer.textColour);
    glRasterPos3f(float(anchor[0]), float(anchor[1]), float(anchor[2]));
    // Each char is cast to unsigned char, so bytes above 127 reach GLUT as 128-255 instead of
    // negative values.
    for (char c : text) glutBitmapCharacter(font, static_cast<unsigned char>(c));
}

}  // namespace

void drawOverlay(const char* status) {
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glMatrixMode(GL_PROJECTION);

    GLint current[4];
    glGetIntegerv(GL_VIEWPORT, current);
    double anchor[3];
    // The point 10 pixels from the left and 21 below the top is unprojected at depth 0.5 with the
    // matrices saved by reshapeMain and drawMainFrame; GL's y axis starts at the bottom, hence the
    // height minus 21. If unprojection fails, nothing is drawn.
    if (gluUnProject(10.0, double(current[3] - 21), 0.5, viewer.modelviewMatrix,
                     viewer.projectionMatrix, viewer.viewport, &anchor[0], &anchor[1],
                     &anchor[2]) != GL_TRUE) {
        return;
    }

    glPushMatrix();
    drawText(overlayFirstLine(status), GLUT_BITMAP_HELVETICA_18, anchor);
    glPopMatrix();
    // With details off, only the first line is drawn.
    if (viewer.showDetails == 0) return;

    float offset = -0.4f;
    for (const std::string& line : overlayDetailLines()) {
        glPushMatrix();
        // Because the projection matrix is current, each push, translate and pop shifts only that
        // line, 0.4 further down in eye space than the one before.
        glTranslated(0.0, offset, 0.0);
        offset = float(offset - 0.4);
        drawText(line, GLUT_BITMAP_HELVETICA_12, anchor);
        glPopMatrix();
    }
}
