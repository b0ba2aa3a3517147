// The main window's view settings that keys, the menu and the window's start-up share: the
// background colour with the overlay's text colour, and the viewport with the perspective
// projection set on every reshape.
#pragma once

// Text colour for a background: black when its red is exactly 1.0, else white.
void textColourFor(const float background[4], float text[4]);
void setBackgroundColour(const float colour[4]);
// grey -> white -> black -> grey.
void cycleBackgroundColour();

// Width over height, a height of 0 taken as 1.
double aspectRatio(int width, int height);
// GLUT reshape callback of the main window: viewport, a 40-degree perspective, and the matrices
// the overlay unprojects with.
void reshapeMain(int width, int height);
