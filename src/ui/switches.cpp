// Alpha test, blending and face culling in the current GL context (the main window's).
#include "ui/switches.h"

#include <GL/gl.h>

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
