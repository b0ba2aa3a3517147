// The drawing switches that live in the main window's GL context rather than in the viewer state:
// alpha test, blending and face culling. Keys and the popup menu flip them; the menu shows them.
#pragma once

bool alphaTestEnabled();
// Alpha test on with glAlphaFunc(GL_GREATER, 0), or off.
void setAlphaTest(bool on);
// Blending on with glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA), or off.
void setBlendingWithFunction(bool on);
bool cullingEnabled();
void setCulling(bool on);
