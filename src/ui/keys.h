// The main window's keys: character keys (keyboardKeys) and GLUT's special keys (specialKeys).
// They step through objects, cycle the mode, flip the drawing switches, orbit and zoom the camera,
// reset it, and end the program; what they switched shows in the one-shot status line.
#pragma once

// The key as the table knows it: its low byte, letters a to z in upper case.
unsigned char normaliseKey(unsigned char key);

// Acts on one normalised character key; false for a key the table does not hold.
bool applyCharacterKey(unsigned char c);
// Acts on one GLUT special key; false for a key the table does not hold.
bool applySpecialKey(int key);

void keyboardKeys(unsigned char key, int x, int y);
void specialKeys(int key, int x, int y);
