// The main window's frame: camera placement and axis-label places by plain code, then the GL
// calls of displayMain and drawAxes. Draws meshes through the render data (render/render.h),
// moveables through posing, and the overlay; playback advances at the end of every frame.
#include "viewer/display.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <GL/glut.h>

#include "model/level_access.h"
#include "render/render.h"
#include "viewer/animation.h"
#include "viewer/camera.h"
#include "viewer/overlay.h"
#include "viewer/view_modes.h"
#include "viewer/viewer_state.h"
#include "viewer/windows.h"

namespace {

// These are two-point segments along each axis, out to the extreme GLshort values; the drawing
// code reads them with a 6-byte stride, which is three packed shorts.
const GLshort kAxisVertices[6][3] = {
    {-32767, 0, 0}, {32767, 0, 0}, {0, -32767, 0}, {0, 32767, 0}, {0, 0, -32767}, {0, 0, 32767},
};
// One RGBA byte colour per vertex, read with a 4-byte stride: both ends of X are red, both ends of
// Y are green and both ends of Z are blue.
const GLubyte kAxisColours[6][4] = {
    {255, 0, 0, 1}, {255, 0, 0, 1}, {0, 255, 0, 1}, {0, 255, 0, 1}, {0, 0, 255, 1}, {0, 0, 255, 1},
};
// With GL_LINES, each pair of indices makes one axis: 0-1 is X, 2-3 is Y and 4-5 is Z.
const GLushort kAxisIndices[6] = {0, 1, 2, 3, 4, 5};

}  // namespace

// Because the product is negative, the gap is 90 plus the truncated viewDistance * 40 / 1024; for
// example, viewDistance 2048 gives 90 - (-80) = 170.
int32_t axisLabelGap(double viewDistance) {
    return 90 - int32_t(viewDistance * 0.0009765625 * -40);
}

// When a side of the box lies on the wrong side of the origin, it is moved to 50 on its own side.
// A mesh without vertices keeps 99999999 / -99999999, so its labels land at -50 - gap and 50 +
// gap.
void axisLabels(const MeshBounds& bounds, double viewDistance, AxisLabel labels[6]) {
    MeshBounds b = bounds;
    if (b.minX > 0) b.minX = -50;
    if (b.maxX < 0) b.maxX = 50;
    if (b.minY > 0) b.minY = -50;
    if (b.maxY < 0) b.maxY = 50;
    if (b.minZ > 0) b.minZ = -50;
    if (b.maxZ < 0) b.maxZ = 50;
    const int32_t gap = axisLabelGap(viewDistance);
    labels[0] = {'-', 'X', b.minX - gap, 0, 0};
    labels[1] = {'+', 'X', b.maxX + gap, 0, 0};
    labels[2] = {'-', 'Y', 0, b.minY - gap, 0};
    labels[3] = {'+', 'Y', 0, b.maxY + gap, 0};
    labels[4] = {'-', 'Z', 0, 0, b.minZ - gap};
    labels[5] = {'+', 'Z', 0, 0, b.maxZ + gap};
}

// The eye is the view mode's centre plus the orbit offset from cameraEye, and the camera always
// looks at that centre.
void placeCamera() {
    double centre[3];
    currentViewMode().centre(centre);
    float offset[3];
    cameraEye(viewer.theta, viewer.phi, viewer.viewDistance, offset);
    for (int i = 0; i < 3; ++i) {
        viewer.eye[i] = float(centre[i] + offset[i]);
        viewer.lookAtPoint[i] = float(centre[i]);
    }
}

// The render table is present, the index is inside its slots and the level holds the mesh before
// the slot is read; the slot itself may still hold null.
const RenderMesh* renderMeshOf(int64_t mesh) {
    if (meshRenderMeshes == nullptr || mesh < 0 || mesh >= int64_t(meshRenderMeshSlotCount)) {
        return nullptr;
    }
    if (meshAt(viewer.level, mesh) == nullptr) return nullptr;
    return meshRenderMeshes[mesh];
}

// In StaticMesh mode this overwrites viewer.currentMesh with the selected static mesh's mesh. A
// missing static mesh returns null and leaves currentMesh unchanged.
const RenderMesh* singleMeshToDraw() {
    if (viewer.viewMode == ViewModeStaticMesh) {
        const StaticMesh* entry = staticMeshAt(viewer.level, viewer.selectedObject);
        if (entry == nullptr) return nullptr;
        viewer.currentMesh = entry->mesh;
    }
    return renderMeshOf(viewer.currentMesh);
}

void drawSingleMesh() {
    glPushMatrix();
    drawRenderMesh(singleMeshToDraw(), viewerRenderSettings());
    glPopMatrix();
}

// Blending, textures and normals are switched off so the axis lines take only their per-vertex
// colours.
void drawAxes() {
    glPushMatrix();
    glDisable(GL_BLEND);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);

    glColorPointer(4, GL_UNSIGNED_BYTE, 4, kAxisColours);
    glVertexPointer(3, GL_SHORT, 6, kAxisVertices);
    glDrawElements(GL_LINES, 6, GL_UNSIGNED_SHORT, kAxisIndices);

    MeshBounds bounds;
    currentViewMode().bounds(bounds);
    AxisLabel labels[6];
    axisLabels(bounds, viewer.viewDistance, labels);

    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    for (int i = 0; i < 6; ++i) {
        const int axis = i / 2;
        // The colour is set before glRasterPos3i because GL latches the raster colour at that
        // call; each label then matches its axis line, with i / 2 giving 0 for X, 1 for Y and 2
        // for Z.
        glColor3f(axis == 0 ? 1.0f : 0.0f, axis == 1 ? 1.0f : 0.0f, axis == 2 ? 1.0f : 0.0f);
        glRasterPos3i(labels[i].x, labels[i].y, labels[i].z);
        // Each bitmap character moves the raster position on, so the sign and the axis letter
        // appear side by side.
        glutBitmapCharacter(GLUT_BITMAP_HELVETICA_18, labels[i].sign);
        glutBitmapCharacter(GLUT_BITMAP_HELVETICA_18, labels[i].axis);
    }
    glPopMatrix();

    glDisableClientState(GL_COLOR_ARRAY);
    glColor3f(1.0f, 1.0f, 1.0f);
    // This returns to modelview before popping, so the pop undoes the push made at the top of this
    // function.
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();

    // Blending is on for the objects exactly when the alpha test is.
    if (glIsEnabled(GL_ALPHA_TEST)) glEnable(GL_BLEND);
}

void drawMainFrame() {
    glDisable(GL_DITHER);
    useWindow(viewer.mainWindow);
    // The main window is made current before the clear, so the clear and every later call go to
    // that window.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    placeCamera();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(viewer.eye[0], viewer.eye[1], viewer.eye[2], viewer.lookAtPoint[0],
              viewer.lookAtPoint[1], viewer.lookAtPoint[2], 0.0, -1.0, 0.0);
    // The overlay's gluUnProject uses this saved modelview, so it must be read after gluLookAt.
    glGetDoublev(GL_MODELVIEW_MATRIX, viewer.modelviewMatrix);

    glColor3f(1.0f, 1.0f, 1.0f);
    // The axes go before the texture setup because drawAxes switches texturing off; texturing is
    // switched back on just below for the mode's draw.
    drawAxes();

    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);
    currentViewMode().draw();

    drawOverlay(viewer.statusText);
    // The status text is cleared after one drawing, so a status line shows for a single frame.
    viewer.statusText[0] = '\0';
}

void displayMain() {
    drawMainFrame();
    // Playback leaves the main window current, whatever it redrew in the panel.
    stepAnimation();
    glutSwapBuffers();
}
