// Painting the demo level's texture pages: ramps of colour in the 6-bit palette, and tiles drawn
// from simple shapes (bevels, rivets, stripes, discs, planks, leaves) with a little noise so they
// read as metal, wood and stone. Index 0 is transparent, which the glows, leaves and propeller
// use for their cut-outs. Relies on the writer's palette helpers.
#include "level/writer/demo_pages.h"

#include <algorithm>
#include <cmath>

namespace demo {

namespace {

// Colour of each ramp at full brightness, in 6-bit components.
const uint8_t kRampColours[16][3] = {
    {58, 58, 60}, {26, 40, 58}, {63, 34, 6},  {63, 54, 8},  {60, 12, 10}, {18, 50, 16},
    {16, 58, 63}, {40, 20, 58}, {46, 28, 12}, {18, 46, 12}, {63, 46, 12}, {62, 22, 44},
    {8, 44, 42},  {63, 62, 56}, {22, 25, 30}, {52, 45, 32},
};

// Mixes the coordinates and seed with multiplies, shifts and xors in unsigned 32-bit arithmetic,
// so wrap-around is defined, and keeps the low 8 bits; the same inputs always give the same value
// in 0..255, so every page paints identically on each run.
int hashNoise(int x, int y, int seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return int((h ^ (h >> 16)) & 0xFF);
}

// Holds one page of palette indices, all 0 (transparent) at the start, and draws into whichever
// 64x64 tile was last chosen with tile(); any pixel a tile's drawing never touches stays
// transparent.
class Canvas {
public:
    Canvas() : pixels_(kPagePixels, 0) {}

    // Moves the pixels out, so the canvas is left empty and should not be drawn on afterwards.
    std::vector<uint8_t> take() { return std::move(pixels_); }

    // Tile-relative drawing: every call names the tile's origin once.
    void tile(int index) {
        // Tiles sit four to a row, so index 6 gives origin (128, 64).
        ox_ = (index % 4) * 64;
        oy_ = (index / 4) * 64;
    }
    void set(int x, int y, int ramp, int shade) {
        // Clips to the current tile rather than the page, so shapes near an edge are cut off
        // instead of spilling into the neighbouring tile.
        if (x < 0 || y < 0 || x >= 64 || y >= 64) return;
        pixels_[(oy_ + y) * kPageSide + ox_ + x] = paletteIndex(ramp, shade);
    }
    void clear(int x, int y) {
        if (x < 0 || y < 0 || x >= 64 || y >= 64) return;
        pixels_[(oy_ + y) * kPageSide + ox_ + x] = 0;
    }
    void fill(int x0, int y0, int w, int h, int ramp, int shade, int noise = 0, int seed = 0) {
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) {
                // Noise is spread evenly around the shade: with noise 1, the hash mod 3 minus 1
                // gives -1, 0 or +1. It hashes page coordinates, so two tiles using the same seed
                // still get different grain.
                const int n = noise ? hashNoise(x + ox_, y + oy_, seed) % (2 * noise + 1) - noise : 0;
                set(x, y, ramp, shade + n);
            }
        }
    }
    // Raised panel: light top and left edges, dark bottom and right.
    void bevel(int x0, int y0, int w, int h, int ramp, int shade, int width) {
        // Ring i is inset by i on every side, giving a frame width pixels thick. Within each ring
        // the sides are drawn after the top and bottom, so the corners take the side shades.
        for (int i = 0; i < width; ++i) {
            for (int x = x0 + i; x < x0 + w - i; ++x) {
                set(x, y0 + i, ramp, shade + 3);
                set(x, y0 + h - 1 - i, ramp, shade - 3);
            }
            // Uses ±2 against ±3 for the top and bottom, so the side edges read slightly softer
            // than the top and bottom.
            for (int y = y0 + i; y < y0 + h - i; ++y) {
                set(x0 + i, y, ramp, shade + 2);
                set(x0 + w - 1 - i, y, ramp, shade - 2);
            }
        }
    }
    void disc(double cx, double cy, double r, int ramp, int shade) {
        // Scans the bounding box plus one pixel on each side, because int() truncates; a pixel is
        // inside when its centre (x + 0.5) lies within r.
        for (int y = int(cy - r) - 1; y <= int(cy + r) + 1; ++y) {
            for (int x = int(cx - r) - 1; x <= int(cx + r) + 1; ++x) {
                if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= r) set(x, y, ramp, shade);
            }
        }
    }
    // A soft glow: bright in the middle, fading out; transparent beyond the radius.
    void glow(double cx, double cy, double r, int ramp) {
        for (int y = int(cy - r) - 1; y <= int(cy + r) + 1; ++y) {
            for (int x = int(cx - r) - 1; x <= int(cx + r) + 1; ++x) {
                const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / r;
                // The shade falls with the square of the normalised distance: 15 at the centre,
                // int(12.25) = 12 at half the radius and 2 at the rim; pixels outside the radius
                // are not written.
                if (d <= 1.0) set(x, y, ramp, int(15.5 - 13 * d * d));
            }
        }
    }
    void rivet(int cx, int cy, int ramp) {
        // A dark dome with two bright pixels up and to the left of the centre as a highlight.
        disc(cx, cy, 2.6, ramp, 4);
        set(cx - 1, cy - 1, ramp, 14);
        set(cx, cy - 1, ramp, 11);
    }
    // Both ends are inclusive, so hline(4, 59, ...) draws 56 pixels; the same holds for vline.
    void hline(int x0, int x1, int y, int ramp, int shade) {
        for (int x = x0; x <= x1; ++x) set(x, y, ramp, shade);
    }
    void vline(int x, int y0, int y1, int ramp, int shade) {
        for (int y = y0; y <= y1; ++y) set(x, y, ramp, shade);
    }
    void ellipse(double cx, double cy, double rx, double ry, double angle, int ramp, int shade,
                 int seed) {
        // Rotates each pixel offset into the ellipse's own axes, so u runs along rx and v along
        // ry; the scan box uses the larger radius, which covers any angle.
        const double c = std::cos(angle), s = std::sin(angle);
        const double r = std::max(rx, ry);
        for (int y = int(cy - r) - 1; y <= int(cy + r) + 1; ++y) {
            for (int x = int(cx - r) - 1; x <= int(cx + r) + 1; ++x) {
                const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
                const double u = (dx * c + dy * s) / rx, v = (-dx * s + dy * c) / ry;
                if (u * u + v * v <= 1.0) {
                    // Darker at the rim, a bright midrib along the long axis.
                    const int edge = int((u * u + v * v) * 4);
                    // Since v is scaled by ry, the midrib stays a fixed fraction of the ellipse's
                    // width.
                    const int rib = std::fabs(v) < 0.12 ? 3 : 0;
                    set(x, y, ramp, shade - edge + rib + hashNoise(x, y, seed) % 2);
                }
            }
        }
    }

private:
    // Row-major page indices; drawing methods write into it only through set() and clear().
    std::vector<uint8_t> pixels_;
    // Origin of the current tile in page pixels, set by tile().
    int ox_ = 0;
    int oy_ = 0;
};

// Draws a noisy base, a 3-pixel bevel, a seam along the middle as a dark row 31 over a light row
// 32, and rivets inset 7 pixels from each corner, always in Grey whatever the panel's ramp.
void platedPanel(Canvas& c, int ramp, int seed) {
    c.fill(0, 0, 64, 64, ramp, 9, 1, seed);
    c.bevel(0, 0, 64, 64, ramp, 9, 3);
    c.hline(4, 59, 31, ramp, 4);
    c.hline(4, 59, 32, ramp, 12);
    for (int x : {7, 56}) {
        for (int y : {7, 56}) c.rivet(x, y, Grey);
    }
}

}  // namespace

uint8_t paletteIndex(int ramp, int shade) {
    // Out-of-range shades are clamped rather than wrapped, so for example ramp 3 with shade 20
    // gives 3 * 16 + 15 = 63.
    shade = std::clamp(shade, 0, 15);
    const int index = ramp * 16 + shade;
    // Ramp 0 shade 0 would be index 0, which is transparent, so it is moved up to 1 and drawn
    // pixels never vanish.
    return static_cast<uint8_t>(index == 0 ? 1 : index);
}

void setDemoPalette(LevelDraft& draft) {
    for (int ramp = 0; ramp < 16; ++ramp) {
        for (int shade = 0; shade < 16; ++shade) {
            const int index = ramp * 16 + shade;
            if (index == 0) continue;  // transparent
            // Brightness scales linearly from 10% at shade 0 to 100% at shade 15.
            const double f = 0.1 + 0.9 * shade / 15.0;
            // Shades 13, 14 and 15 blend 12%, 24% and 36% toward white (63). For ramp 0 at shade
            // 15, 58 * 0.64 + 63 * 0.36 = 59.8, which rounds to 60.
            const double white = shade >= 13 ? (shade - 12) * 0.12 : 0.0;  // highlights
            uint8_t rgb[3];
            for (int k = 0; k < 3; ++k) {
                const double v = kRampColours[ramp][k] * f * (1 - white) + 63 * white;
                // Rounds to the nearest integer and clamps to the 6-bit range 0..63.
                rgb[k] = static_cast<uint8_t>(std::clamp(int(std::lround(v)), 0, 63));
            }
            setPaletteEntry(draft, static_cast<uint8_t>(index), rgb[0], rgb[1], rgb[2]);
        }
    }
}

// Builds a fresh canvas; each tile() call switches the target tile, and later calls within a tile
// overwrite earlier ones. Colours come from the livery wherever the robot varies.
std::vector<uint8_t> paintRobotPage(const Livery& livery) {
    Canvas c;
    c.tile(Plate);
    platedPanel(c, livery.plate, 1);

    c.tile(Chest);
    platedPanel(c, livery.plate, 2);
    c.disc(32, 26, 17, Gunmetal, 3);
    c.disc(32, 26, 14, Gunmetal, 6);
    // The glow repaints the middle 12 pixels of the inner disc, so the discs show only as dark
    // rings around it.
    c.glow(32, 26, 12, livery.glow);
    for (int y = 46; y <= 56; y += 3) c.hline(14, 49, y, Gunmetal, 2);

    c.tile(Face);
    c.fill(0, 0, 64, 64, livery.plate, 10, 1, 3);
    c.bevel(0, 0, 64, 64, livery.plate, 10, 2);
    c.fill(6, 16, 52, 22, Gunmetal, 2);
    c.hline(6, 57, 16, Gunmetal, 7);
    c.disc(20, 27, 7, livery.glow, 9);
    c.disc(44, 27, 7, livery.glow, 9);
    c.disc(20, 27, 4, livery.glow, 15);
    c.disc(44, 27, 4, livery.glow, 15);
    for (int x = 18; x <= 46; x += 4) c.vline(x, 45, 54, Gunmetal, 3);
    c.hline(16, 48, 44, livery.plate, 5);

    c.tile(HeadSide);
    platedPanel(c, livery.plate, 4);
    c.disc(32, 32, 12, Gunmetal, 5);
    c.disc(32, 32, 7, Gunmetal, 9);
    c.disc(30, 30, 2, Gunmetal, 15);

    c.tile(Limb);
    for (int y = 0; y < 64; ++y) {
        // The shade flips every 6 rows, giving 9, 6, 9 ... bands.
        const int band = (y / 6) % 2;
        c.fill(0, y, 64, 1, Gunmetal, band ? 6 : 9, 1, 5);
    }
    c.bevel(0, 0, 64, 64, Gunmetal, 8, 2);

    c.tile(Hazard);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Diagonal stripes 8 pixels wide, counted along x + y.
            const bool yellow = ((x + y) / 8) % 2 == 0;
            c.set(x, y, yellow ? Yellow : Gunmetal, yellow ? 12 : 2);
        }
    }
    c.bevel(0, 0, 64, 64, Gunmetal, 6, 2);

    c.tile(AccentPlate);
    c.fill(0, 0, 64, 64, livery.accent, 10, 1, 6);
    c.bevel(0, 0, 64, 64, livery.accent, 10, 4);
    for (int i = 0; i < 10; ++i) {
        // A chevron that narrows from 24 to 6 pixels. Each light row covers most of the previous
        // dark row, so the dark shade survives only at the row ends and along the last row (36).
        c.hline(20 + i, 43 - i, 26 + i, livery.accent, 14);
        c.hline(20 + i, 43 - i, 27 + i, livery.accent, 5);
    }

    c.tile(Hand);
    c.fill(0, 0, 64, 64, Gunmetal, 7, 1, 7);
    // Dark grooves at x = 12, 25, 38 and 51, running down from row 20.
    for (int x = 12; x < 64; x += 13) c.vline(x, 20, 63, Gunmetal, 3);
    c.hline(0, 63, 18, Gunmetal, 11);

    c.tile(Vent);
    platedPanel(c, livery.plate, 8);
    // Five slots at rows 12, 20, 28, 36 and 44, each 4 rows dark with a light lip beneath.
    for (int y = 12; y < 52; y += 8) {
        c.fill(12, y, 40, 4, Gunmetal, 1);
        c.hline(12, 51, y + 4, livery.plate, 13);
    }

    c.tile(EyeGlow);
    // Only the glow is drawn here, so the corners stay transparent.
    c.glow(32, 32, 30, livery.glow);

    c.tile(LampGlow);
    c.glow(32, 32, 30, livery.lamp);

    c.tile(Sole);
    c.fill(0, 0, 64, 64, Grey, 3, 1, 9);
    for (int y = 4; y < 64; y += 10) {
        // Rows of blocks alternate between a 0 and an 8 pixel offset: y = 4 starts at 0, y = 14
        // starts at 8.
        for (int x = (y / 10) % 2 * 8; x < 64; x += 16) c.fill(x, y, 8, 5, Grey, 6);
    }

    c.tile(Emblem);
    platedPanel(c, livery.plate, 10);
    for (int i = 0; i < 5; ++i) {
        // Starts at the top (-90°) and steps 144°, placing five discs on the points of a regular
        // pentagon of radius 14.
        const double a = -3.141592653589793 / 2 + i * 4 * 3.141592653589793 / 5;
        c.disc(32 + 14 * std::cos(a), 32 + 14 * std::sin(a), 5, livery.accent, 12);
    }
    c.disc(32, 32, 9, livery.accent, 13);

    c.tile(Trim);
    c.fill(0, 0, 64, 64, Gold, 10, 1, 11);
    // Four 16-row strips, each with its own bevel.
    for (int y = 0; y < 64; y += 16) c.bevel(0, y, 64, 16, Gold, 10, 2);

    c.tile(DroneBody);
    c.fill(0, 0, 64, 64, Purple, 8, 1, 12);
    c.bevel(0, 0, 64, 64, Purple, 8, 3);
    c.bevel(10, 10, 44, 44, Purple, 9, 2);
    // Four lights at x = 16, 26.5, 37 and 47.5, starting Red and alternating with Yellow.
    for (int i = 0; i < 4; ++i) c.disc(16 + i * 10.5, 52, 2.5, i % 2 ? Yellow : Red, 15);

    c.tile(Propeller);
    // Two crossed blades 90° apart with different noise seeds; everything outside the blades and
    // the hub stays transparent.
    c.ellipse(32, 32, 31, 6, 0.6, Gunmetal, 10, 13);
    c.ellipse(32, 32, 31, 6, 0.6 + 3.141592653589793 / 2, Gunmetal, 10, 14);
    c.disc(32, 32, 6, livery.accent, 11);
    return c.take();
}

std::vector<uint8_t> paintScenePage() {
    Canvas c;
    c.tile(Crate);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // The noise term (0..2) holds steady across runs of 6 columns; the -3 streak falls
            // every 9th column and shifts by 11 for each 16-row board.
            const int grain = (hashNoise(x / 6, y, 21) % 3) + ((x + (y / 16) * 11) % 9 == 0 ? -3 : 0);
            c.set(x, y, Wood, 8 + grain);
        }
        if (y % 16 == 0) c.hline(0, 63, y, Wood, 3);
    }
    c.bevel(0, 0, 64, 64, Wood, 6, 5);
    // A diagonal brace from (5,5) to (58,58): a light line, a slightly darker line to its right
    // and a dark shadow below.
    for (int i = 5; i < 59; ++i) {
        c.set(i, i, Wood, 12);
        c.set(i + 1, i, Wood, 11);
        c.set(i, i + 1, Wood, 4);
    }
    for (int x : {8, 55}) {
        for (int y : {8, 55}) c.rivet(x, y, Grey);
    }

    c.tile(CheckerPlate);
    c.fill(0, 0, 64, 64, Gunmetal, 7, 1, 22);
    for (int y = 2; y < 64; y += 8) {
        // Studs fall every 8 pixels, with alternate rows offset by 4: y = 2 starts at x = 2, y =
        // 10 at x = 6.
        for (int x = (y / 8) % 2 * 4 + 2; x < 64; x += 8) {
            c.set(x, y, Gunmetal, 13);
            c.set(x + 1, y + 1, Gunmetal, 11);
            c.set(x + 2, y + 2, Gunmetal, 3);
        }
    }

    c.tile(StoneTiles);
    c.fill(0, 0, 64, 64, Sand, 9, 2, 23);
    // Grout on rows and columns 0, 31, 32 and 63, so edge lines meet as the same 2-pixel joint
    // seen in the middle when the tile repeats.
    for (int k : {0, 31, 32, 63}) {
        c.hline(0, 63, k, Sand, 4);
        c.vline(k, 0, 63, Sand, 4);
    }
    // A 12-pixel crack that steps down and wobbles through i / 2 + i % 3.
    for (int i = 0; i < 12; ++i) c.set(40 + i, 10 + i / 2 + (i % 3), Sand, 3);

    c.tile(Leaves);
    const double leaves[][4] = {{20, 18, 18, 0.5}, {44, 16, 16, -0.6}, {16, 44, 17, 2.4},
                                {46, 44, 18, -2.3}, {32, 31, 14, 1.4}};
    // Each leaf's width is 0.38 of its length; the gaps between leaves stay transparent for
    // cut-outs.
    for (const auto& l : leaves) c.ellipse(l[0], l[1], l[2], l[2] * 0.38, l[3], Leaf, 11, 24);

    c.tile(Pot);
    c.fill(0, 0, 64, 64, Orange, 7, 1, 25);
    c.fill(0, 0, 64, 12, Orange, 10, 1, 26);
    c.hline(0, 63, 12, Orange, 3);
    for (int y = 24; y < 64; y += 14) c.hline(0, 63, y, Orange, 5);

    c.tile(LanternGlow);
    c.glow(32, 32, 30, Yellow);
    c.disc(32, 32, 8, White, 15);

    c.tile(Pillar);
    for (int x = 0; x < 64; ++x) {
        // int(5 cos(x π / 8)) repeats every 16 columns. After halving, the shade runs from 11 at x
        // = 0 to 7 at x = 8.
        const int flute = int(5 * std::cos(x * 3.141592653589793 / 8));
        c.fill(x, 0, 1, 64, Sand, 9 + flute / 2, 1, 27);
    }
    c.hline(0, 63, 0, Sand, 13);

    c.tile(ChestWood);
    // Every 16th column becomes a dark groove (shade 2); the other columns vary between 5 and 6
    // before the per-pixel noise.
    for (int x = 0; x < 64; ++x) c.fill(x, 0, 1, 64, Wood, 5 + (x % 16 == 0 ? -3 : hashNoise(x, 0, 28) % 2), 1, 29);
    c.fill(0, 6, 64, 7, Gold, 11, 1, 30);
    c.fill(0, 51, 64, 7, Gold, 11, 1, 31);
    c.hline(0, 63, 6, Gold, 15);
    c.hline(0, 63, 51, Gold, 15);

    c.tile(GoldLock);
    c.fill(0, 0, 64, 64, Gold, 11, 1, 32);
    c.bevel(0, 0, 64, 64, Gold, 11, 4);
    c.disc(32, 26, 7, Gunmetal, 1);
    c.fill(29, 26, 7, 18, Gunmetal, 1);

    c.tile(GemGlow);
    c.glow(32, 32, 30, Teal);
    // The smaller cyan glow repaints the centre of the teal one.
    c.glow(32, 32, 14, Cyan);

    c.tile(Grass);
    c.fill(0, 0, 64, 64, Green, 7, 2, 33);
    for (int i = 0; i < 60; ++i) {
        // Blade positions come from the hash of the blade number, so all 60 land in the same place
        // on every run; blades near the bottom are clipped.
        const int x = hashNoise(i, 1, 34) % 64, y = hashNoise(i, 2, 35) % 64;
        c.vline(x, y, y + 3, Green, 12);
    }

    c.tile(Brick);
    c.fill(0, 0, 64, 64, Grey, 7, 1, 36);
    for (int row = 0; row < 8; ++row) {
        for (int b = -1; b < 4; ++b) {
            // Odd rows shift by 8 pixels, and b starts at -1 so the part-brick at the left edge is
            // drawn (x = -8 fills from -7, clipped); each brick is 15x7, leaving a 1-pixel grey
            // mortar.
            const int x = b * 16 + (row % 2) * 8;
            c.fill(x + 1, row * 8 + 1, 15, 7, Red, 7, 2, 37 + row);
        }
    }

    c.tile(Warning);
    c.fill(0, 0, 64, 64, Yellow, 12, 1, 40);
    c.bevel(0, 0, 64, 64, Gunmetal, 4, 4);
    c.fill(29, 12, 6, 28, Gunmetal, 1);
    c.disc(32, 49, 4, Gunmetal, 1);

    c.tile(DarkMetal);
    c.fill(0, 0, 64, 64, Gunmetal, 4, 1, 41);
    c.bevel(0, 0, 64, 64, Gunmetal, 4, 2);

    c.tile(Bark);
    // Streaks are 3 columns wide, with shades 4..7 before noise.
    for (int x = 0; x < 64; ++x) c.fill(x, 0, 1, 64, Wood, 4 + hashNoise(x / 3, 0, 42) % 4, 1, 43);

    c.tile(Snow);
    c.fill(0, 0, 64, 64, White, 13, 1, 44);
    return c.take();
}

std::vector<uint8_t> paintRoomPage() {
    Canvas c;
    c.tile(Plaster);
    c.fill(0, 0, 64, 64, Sand, 11, 1, 50);
    for (int i = 0; i < 14; ++i) c.set(20 + i, 30 + (i * 7) % 5 - i / 3, Sand, 6);
    c.hline(0, 63, 63, Sand, 7);

    c.tile(CeilingPanel);
    platedPanel(c, Grey, 51);
    c.disc(32, 32, 6, Gunmetal, 5);

    c.tile(Water);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // The wave value lies in -2..2. Crests above 1.3 become bright Cyan, and the rest map
            // to Teal 6 + int(wave * 2), where int truncates toward zero: -2 gives 2, -0.4 gives
            // 6.
            const double wave = std::sin(x * 0.3 + std::sin(y * 0.2) * 2) + std::sin(y * 0.45);
            c.set(x, y, wave > 1.3 ? Cyan : Teal, wave > 1.3 ? 13 : 6 + int(wave * 2));
        }
    }

    c.tile(MossStone);
    c.fill(0, 0, 64, 64, Grey, 6, 1, 52);
    for (int row = 0; row < 4; ++row) {
        for (int b = -1; b < 3; ++b) {
            // Blocks are 32x16, with alternate rows offset by 16.
            const int x = b * 32 + (row % 2) * 16;
            c.fill(x + 1, row * 16 + 1, 30, 14, Grey, 9, 2, 53 + row);
        }
    }
    for (int i = 0; i < 90; ++i) {
        // Moss is confined to rows 40..63 by offsetting the hashed y.
        const int x = hashNoise(i, 3, 57) % 64, y = 40 + hashNoise(i, 4, 58) % 24;
        c.disc(x, y, 2.5, Leaf, 6 + hashNoise(i, 5, 59) % 4);
    }

    c.tile(WoodFloor);
    for (int y = 0; y < 64; ++y) {
        const int plank = y / 16;
        // The base shade alternates 8 and 10 from plank to plank, plus 0 or 1 per row.
        c.fill(0, y, 64, 1, Wood, 8 + (plank % 2) * 2 + hashNoise(y, plank, 60) % 2, 1, 61);
        if (y % 16 == 0) c.hline(0, 63, y, Wood, 3);
    }
    // End joints fall at x = 11, 34, 57 and 16 (80 mod 64), one per plank.
    for (int plank = 0; plank < 4; ++plank) c.vline((plank * 23 + 11) % 64, plank * 16 + 1, plank * 16 + 15, Wood, 3);

    c.tile(Skylight);
    c.fill(0, 0, 64, 64, Cyan, 12, 1, 62);
    c.fill(0, 0, 64, 4, Gunmetal, 5);
    c.fill(0, 60, 64, 4, Gunmetal, 5);
    c.fill(30, 0, 4, 64, Gunmetal, 5);
    c.fill(0, 30, 64, 4, Gunmetal, 5);

    c.tile(MetalWall);
    c.fill(0, 0, 64, 64, Steel, 7, 1, 63);
    for (int x = 0; x < 64; x += 16) c.bevel(x, 0, 16, 64, Steel, 7, 2);
    c.fill(0, 52, 64, 12, Yellow, 11, 1, 64);
    // Dark blocks every 12 pixels, 6 wide, over the yellow strip; the last one, at x = 60, is
    // clipped to 4 pixels.
    for (int x = 0; x < 64; x += 12) c.fill(x, 52, 6, 12, Gunmetal, 2);

    c.tile(FloodedFloor);
    c.fill(0, 0, 64, 64, Teal, 4, 1, 65);
    for (int i = 0; i < 40; ++i) {
        const int x = hashNoise(i, 6, 66) % 64, y = hashNoise(i, 7, 67) % 64;
        c.disc(x, y, 3, Green, 3 + hashNoise(i, 8, 68) % 3);
    }

    c.tile(Flame);
    for (int y = 0; y < 64; ++y) {
        // A teardrop, widest near the bottom, bright in its core.
        const double t = y / 63.0;
        // The half-width is 0 at both t = 0 and t = 1 (sin π = 0). The (0.35 + 0.65t) factor
        // shifts the widest point toward the bottom.
        const double half = 26 * std::sin(3.141592653589793 * std::pow(t, 1.6)) * (0.35 + 0.65 * t);
        for (int x = 0; x < 64; ++x) {
            // The floor of 0.5 avoids dividing by zero; in the thinnest rows only the two centre
            // columns pass the d <= 1 test.
            const double d = std::fabs(x + 0.5 - 32) / (half > 0.5 ? half : 0.5);
            if (d > 1.0) continue;
            // Example: the centre of the bottom row gives 15, and the edge of the top row gives 15
            // - 9 - 3 = 3.
            c.set(x, y, d < 0.45 && t > 0.45 ? Yellow : Orange, int(15 - 9 * d - 3 * (1 - t)));
        }
    }

    c.tile(Sparkle);
    for (int i = -30; i <= 30; ++i) {
        // The arms fade from 15 at the centre to 5 at the ends (30 / 3 = 10).
        const int fade = 15 - std::abs(i) / 3;
        c.set(32 + i, 32, Yellow, fade);
        c.set(32, 32 + i, Yellow, fade);
        if (std::abs(i) < 12) {
            c.set(32 + i, 32 + i, White, fade);
            c.set(32 + i, 32 - i, White, fade);
        }
    }
    c.disc(32, 32, 5, White, 15);

    c.tile(Flower);
    c.fill(30, 30, 4, 34, Leaf, 8);
    c.ellipse(22, 46, 10, 4, 0.5, Leaf, 10, 69);
    c.ellipse(42, 50, 10, 4, -0.5, Leaf, 10, 70);
    for (int k = 0; k < 6; ++k) {
        // Six petals 60° apart on a radius-12 circle around (32, 20).
        const double a = k * 3.141592653589793 / 3;
        c.disc(32 + 12 * std::cos(a), 20 + 12 * std::sin(a), 8, Pink, 12);
    }
    c.disc(32, 20, 6, Yellow, 14);

    c.tile(Bubble);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const double d = std::hypot(x + 0.5 - 32, y + 0.5 - 32);
            // Only a ring between radii 26 and 31 is drawn, so the inside of the bubble stays
            // transparent apart from the highlight.
            if (d > 26 && d < 31) c.set(x, y, Cyan, 12);
        }
    }
    c.disc(22, 22, 5, White, 15);
    return c.take();
}

bool isGlowTile(DemoPage page, int tile) {
    switch (page) {
        case RobotPage:
        // Both robot pages use the same tile layout, so they share one rule.
        case GoldRobotPage: return tile == EyeGlow || tile == LampGlow;
        case ScenePage: return tile == LanternGlow || tile == GemGlow;
        // Water and Skylight count here, although they are painted opaque.
        case RoomPage: return tile == Water || tile == Skylight;
    }
    // Reached for any page value not handled by the switch.
    return false;
}

}  // namespace demo
