// Colours, fonts, text width and the shapes of the bevelled look, plus muiDrawObject and
// muiDrawUIList, which pick a kind's drawing routine. Relies on OpenGL and GLUT bitmap fonts;
// nothing is drawn while no GLUT window is current (as in tests of the dispatcher alone).
#include "mui/draw.h"

#include "mui/state.h"

#include <GL/freeglut.h>  // the init state and font heights are freeglut additions

const uint8_t muiColorTable[muiColorCount][3] = {
    {0, 0, 0},        // muiBlack
    {255, 255, 255},  // muiWhite
    {170, 170, 170},  // muiLightGrey
    {85, 85, 85},     // muiDarkGrey
    {113, 113, 198},  // muiSlateBlue
    {0, 0, 255},      // muiBlue
    {214, 214, 214},  // muiBackground
    {40, 40, 40},     // muiNearBlack
    {132, 132, 132},  // muiMidGrey
    {198, 113, 113},  // muiDustyRed
    {255, 255, 0},    // muiYellow
    {71, 114, 114},   // muiDeepTeal
    {56, 199, 199},   // muiTurquoise
    {128, 255, 255},  // muiPaleCyan
};

namespace {

void* fontOfStyle(int style) {
    return style == 3 ? GLUT_BITMAP_9_BY_15 : GLUT_BITMAP_HELVETICA_12;
}

// Shapes are given in whole pixels, but a line at integer x runs along the edge between pixels
// x - 1 and x, and a 45-degree edge through integer points passes exactly through pixel centres:
// either way the rasteriser has to break a tie (Mesa puts such lines on pixel x - 1, outside an
// object's bounds and a pixel away from the face a ring should meet). Moving every vertex by
// 0.375 settles each tie the same way: lines land on pixel x, and filled rectangles still cover
// x0..x1 - 1. Done per vertex rather than in the matrices, so that objects drawn outside the
// display land on the same pixels as in it.
constexpr float pixelNudge = 0.375f;

void pixelVertex(int x, int y) {
    glVertex2f(static_cast<float>(x) + pixelNudge, static_cast<float>(y) + pixelNudge);
}

}  // namespace

bool muiCanDraw() { return glutGet(GLUT_INIT_STATE) != 0 && glutGetWindow() != 0; }

void muiSetColor(int colour) {
    const uint8_t* rgb = muiColorTable[colour];
    glColor3f(rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f);
}

int muiTextWidth(const char* text) {
    int width = 0;
    for (const char* c = text; *c != '\0'; ++c) width += muiCharWidth(*c);
    return width;
}

int muiFontHeight(int style) { return glutBitmapHeight(fontOfStyle(style)); }

void muiDrawString(const char* text, int style) {
    void* font = fontOfStyle(style);
    for (const char* c = text; *c != '\0'; ++c) {
        glutBitmapCharacter(font, static_cast<unsigned char>(*c));
    }
}

void muiText(int x, int y, const char* text) {
    glRasterPos2i(x, y);
    muiDrawString(text, muiLabelStyle);
}

void muiTextPart(int x, int y, const char* text, int length, int style) {
    glRasterPos2i(x, y);
    void* font = fontOfStyle(style);
    for (int i = 0; i < length && text[i] != '\0'; ++i) {
        glutBitmapCharacter(font, static_cast<unsigned char>(text[i]));
    }
}

int muiCharWidth(char c, int style) {
    return glutBitmapWidth(fontOfStyle(style), static_cast<unsigned char>(c));
}

int muiFittingLength(const char* text, int width, int style) {
    int used = 0;
    int length = 0;
    for (; text[length] != '\0'; ++length) {
        used += muiCharWidth(text[length], style);
        if (used > width) break;
    }
    return length;
}

void muiLine(int x0, int y0, int x1, int y1) { muiStrip({{x0, y0}, {x1, y1}}); }

void muiStrip(std::initializer_list<muiPoint> points) {
    glBegin(GL_LINE_STRIP);
    for (const muiPoint& p : points) pixelVertex(p.x, p.y);
    glEnd();
}

void muiPolygon(std::initializer_list<muiPoint> points) {
    glBegin(GL_POLYGON);
    for (const muiPoint& p : points) pixelVertex(p.x, p.y);
    glEnd();
}

void muiRect(int x0, int y0, int x1, int y1) {
    glRectf(static_cast<float>(x0) + pixelNudge, static_cast<float>(y0) + pixelNudge,
            static_cast<float>(x1) + pixelNudge, static_cast<float>(y1) + pixelNudge);
}

void muiBevelRing(int x0, int x1, int y0, int y1, int a, int b) {
    muiSetColor(a);
    muiStrip({{x0, y0}, {x0, y1}, {x1, y1}});
    muiSetColor(b);
    muiStrip({{x1, y1 - 1}, {x1, y0}, {x0 + 1, y0}});
}

void muiOutlineRect(int x0, int y0, int x1, int y1) {
    glBegin(GL_LINE_LOOP);
    pixelVertex(x0, y0);
    pixelVertex(x0, y1);
    pixelVertex(x1, y1);
    pixelVertex(x1, y0);
    glEnd();
}

void muiDrawObject(muiWidget* object) {
    if (!muiCanDraw()) return;
    switch (object->kind) {
    case KindPushButton: muiDrawPushButton(object); break;
    case KindLabel: muiDrawLabel(object); break;
    case KindBoldLabel: muiDrawBoldLabel(object); break;
    case KindTextBox: muiDrawTextBox(object); break;
    case KindVerticalSlider: muiDrawVSlider(object); break;
    case KindTextList: muiDrawTextList(object); break;
    case KindRadioButton: muiDrawRadioButton(object); break;
    case KindSmallRadioButton: muiDrawSmallRadioButton(object); break;
    case KindPulldown: muiDrawPulldown(object); break;
    case KindHorizontalSlider: muiDrawHSlider(object); break;
    default: break;
    }
}

void muiClearArea(int xmin, int xmax, int ymin, int ymax) {
    if (!muiCanDraw()) return;
    muiSetColor(muiBackground);
    muiRect(xmin, ymin, xmax + 1, ymax + 1);
}

void muiDrawUIList(int id) {
    muiListCons* first = muiGetListCons(id);
    if (first == nullptr || !muiCanDraw()) return;
    const uint8_t* rgb = muiColorTable[muiBackground];
    glClearColor(rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Newest first, so the oldest object ends up on top.
    for (muiListCons* cell = first; cell != nullptr; cell = cell->next) muiDrawObject(cell->object);
}
