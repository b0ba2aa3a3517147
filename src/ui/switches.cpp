// Alpha test, blending and face culling in the current GL context (the main window's), and the
// toggles that keys and menu choices share, with the status line they leave.
#include "ui/switches.h"

#include <GL/gl.h>

#include "viewer/status_line.h"

bool alphaTestEnabled() { return glIsEnabled(GL_ALPHA_TEST) == GL_TRUE; }

void setAlphaTest(bool on) {
    if (on) {
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GREATER, 0.0f);
    } else {
        glDisable(GL_ALPHA_TEST);
    }
}

void setBlendingWithFunction(bool on) {
    if (on) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
}

bool cullingEnabled() { return glIsEnabled(GL_CULL_FACE) == GL_TRUE; }

void setCulling(bool on) {
    if (on) {
        glEnable(GL_CULL_FACE);
    } else {
        glDisable(GL_CULL_FACE);
    }
}

void toggleAlphaTransparency(bool withBlending) {
    const bool on = !alphaTestEnabled();
    setAlphaTest(on);
    if (withBlending) setBlendingWithFunction(on);
    setStatus(on ? "Alpha Transparency ON" : "Alpha Transparency OFF");
}

void toggleCulling() {
    const bool on = !cullingEnabled();
    setCulling(on);
    setStatus(on ? "Culling ON" : "Culling OFF");
}
