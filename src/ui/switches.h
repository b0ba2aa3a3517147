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

// The keys' and the menu's switches: flip the state and report the new one in the status line.
// The menu's alpha entry switches blending with the alpha test; the key leaves blending to the
// next frame, which enables it exactly when the alpha test is on.
void toggleAlphaTransparency(bool withBlending);
void toggleCulling();
