// The toolkit's drawing layer: the colour table, fonts, the small shapes every look is built
// from, and one drawing routine per kind. Each routine only reads the object it is given.
// Relies on OpenGL immediate mode and GLUT bitmap fonts.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "mui/mui.h"

// Red, green and blue of each colour of mui.h, as bytes.
extern const uint8_t muiColorTable[muiColorCount][3];

// Every object of the toolkit writes its text in this style.
constexpr int muiLabelStyle = 2;
int muiFontHeight(int style);

struct muiPoint {
    int x;
    int y;
};
void muiLine(int x0, int y0, int x1, int y1);
void muiStrip(std::initializer_list<muiPoint> points);
void muiPolygon(std::initializer_list<muiPoint> points);
// Fills pixels x0..x1 - 1 by y0..y1 - 1, as glRecti does.
void muiRect(int x0, int y0, int x1, int y1);
void muiText(int x, int y, const char* text);
// Draws at most `length` characters of `text` from (x, y).
void muiTextPart(int x, int y, const char* text, int length, int style = muiLabelStyle);
int muiCharWidth(char c, int style = muiLabelStyle);
// How many leading characters of `text` fit in `width` pixels.
int muiFittingLength(const char* text, int width, int style = muiLabelStyle);

// A slider's 20-pixel arrow box from (left, bottom), raised while enabled and flat while not;
// it leaves the colour of the arrow glyph set.
void muiDrawArrowBox(int left, int bottom, bool enabled);

void muiDrawPushButton(const muiWidget* object);
void muiDrawLabel(const muiWidget* object);
void muiDrawBoldLabel(const muiWidget* object);
void muiDrawTextBox(const muiWidget* object);
void muiDrawVSlider(const muiWidget* object);
void muiDrawTextList(const muiWidget* object);
void muiDrawRadioButton(const muiWidget* object);
void muiDrawSmallRadioButton(const muiWidget* object);
void muiDrawPulldown(const muiWidget* object);
void muiDrawHSlider(const muiWidget* object);
