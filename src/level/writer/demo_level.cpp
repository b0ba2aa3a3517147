// The demo level: a small robot (moveable 0: fourteen meshes, a mesh tree with pushes and pops,
// and walk, wave, jump and idle animations), a hovering drone, a treasure chest, a second robot
// in gold as the TR3/TR4 re-mapping target, three static meshes, four rooms (three connected by
// doorways, and a flooded alternate of the garden) with textured walls, floors and ceilings,
// vertex lighting, sprites and placed static meshes, and the items that place the moveables. Painted pages come from demo_pages; everything is built with
// the writer's builders so it reads back in every generation.
//
// Conventions the viewer relies on: -Y is up on screen, rotations apply Y then X then Z, faces
// are clockwise seen from outside, a moveable's frames pose it relative to its first frame.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "level/writer/demo_pages.h"
#include "level/writer/level_writer.h"

namespace {

using namespace demo;

constexpr double kPi = 3.141592653589793;
constexpr double kRobotScale = 0.75;
// The robot's frames lift it by its leg's length, so that placed on a floor it stands on it.
constexpr double kRobotLift = -314;

// ---- textures -------------------------------------------------------------------------------------

struct DemoTextures {
    uint16_t robot[16];      // blue robot page
    uint16_t goldRobot[16];  // the same tiles in the gold livery
    uint16_t scene[16];
    uint16_t room[kRoomTiles];  // object textures of the room page's surfaces
    uint16_t flame, sparkle, flower, bubble;  // sprite textures
};

DemoTextures addDemoPages(LevelDraft& draft) {
    setDemoPalette(draft);
    const Livery blue{Steel, Orange, Cyan, Red};
    const Livery gold{Gold, Red, Pink, Yellow};
    const uint16_t pages[4] = {addIndexedPage(draft, paintRobotPage(blue)),
                               addIndexedPage(draft, paintRobotPage(gold)),
                               addIndexedPage(draft, paintScenePage()),
                               addIndexedPage(draft, paintRoomPage())};
    DemoTextures textures{};
    uint16_t* tables[4] = {textures.robot, textures.goldRobot, textures.scene, textures.room};
    const int tiles[4] = {16, 16, 16, kRoomTiles};
    for (int p = 0; p < 4; ++p) {
        for (int tile = 0; tile < tiles[p]; ++tile) {
            const bool glow = isGlowTile(DemoPage(p), tile);
            tables[p][tile] = addObjectTexture(draft, pages[p], tile % 4 * 64, tile / 4 * 64, 64,
                                               64, glow ? 2 : 0);
        }
    }
    // Sprites stand on their vertex (flames, flowers) or hang round it (sparkles, bubbles).
    const auto sprite = [&](int tile, int16_t l, int16_t t, int16_t r, int16_t b) {
        return addSpriteTexture(draft, pages[RoomPage], tile % 4 * 64, tile / 4 * 64, 64, 64, l, t,
                                r, b);
    };
    textures.flame = sprite(Flame, -160, -400, 160, 0);
    textures.sparkle = sprite(Sparkle, -128, -128, 128, 128);
    textures.flower = sprite(Flower, -160, -320, 160, 0);
    textures.bubble = sprite(Bubble, -96, -96, 96, 96);
    for (uint16_t s = 0; s < 4; ++s) addSpriteSequence(draft, 200 + s, s, 1);
    return textures;
}

// ---- geometry -------------------------------------------------------------------------------------

// What covers a face: a texture word, or (TR1 to TR3) a flat palette colour. TR4 has no coloured
// faces, so there the fallback texture is used.
struct Paint {
    uint16_t texture;
    bool coloured = false;
    uint8_t colour = 0;
};

Paint colourOr(int ramp, int shade, uint16_t fallback) {
    return Paint{fallback, true, paletteIndex(ramp, shade)};
}

class MeshMaker {
public:
    explicit MeshMaker(LevelVersion version, double scale = 1.0) : version_(version), scale_(scale) {}

    // A cuboid between two corners, its top (-Y side) and bottom scaled about the centre by the
    // tapers. Faces in the order front (+Z), back, +X, -X, top, bottom.
    void block(double x0, double y0, double z0, double x1, double y1, double z1,
               const Paint (&paints)[6], double topTaper = 1.0, double bottomTaper = 1.0) {
        const uint16_t base = static_cast<uint16_t>(mesh_.vertices.size());
        const double cx = (x0 + x1) / 2, cz = (z0 + z1) / 2;
        for (int i = 0; i < 8; ++i) {
            const double taper = (i & 2) ? bottomTaper : topTaper;
            const double x = cx + (((i & 1) ? x1 : x0) - cx) * taper;
            const double z = cz + (((i & 4) ? z1 : z0) - cz) * taper;
            vertex(x, (i & 2) ? y1 : y0, z);
        }
        static const uint16_t faces[6][4] = {{5, 4, 6, 7}, {0, 1, 3, 2}, {1, 5, 7, 3},
                                             {4, 0, 2, 6}, {0, 4, 5, 1}, {2, 3, 7, 6}};
        for (int f = 0; f < 6; ++f) {
            quad(base + faces[f][0], base + faces[f][1], base + faces[f][2], base + faces[f][3],
                 paints[f]);
        }
    }
    void block(double x0, double y0, double z0, double x1, double y1, double z1, Paint paint,
               double topTaper = 1.0, double bottomTaper = 1.0) {
        const Paint paints[6] = {paint, paint, paint, paint, paint, paint};
        block(x0, y0, z0, x1, y1, z1, paints, topTaper, bottomTaper);
    }

    // A flat quad given by four corners (clockwise seen from the front); both sides when
    // `twoSided`, for thin things seen from anywhere (leaves, propeller blades, glows).
    void panel(const double (&corners)[4][3], Paint paint, bool twoSided) {
        const uint16_t base = static_cast<uint16_t>(mesh_.vertices.size());
        for (const auto& c : corners) vertex(c[0], c[1], c[2]);
        quad(base, base + 1, base + 2, base + 3, paint);
        if (twoSided) {
            // The back face repeats the corners mirrored so the texture is not flipped over.
            const uint16_t back = static_cast<uint16_t>(mesh_.vertices.size());
            vertex(corners[1][0], corners[1][1], corners[1][2]);
            vertex(corners[0][0], corners[0][1], corners[0][2]);
            vertex(corners[3][0], corners[3][1], corners[3][2]);
            vertex(corners[2][0], corners[2][1], corners[2][2]);
            quad(back, back + 1, back + 2, back + 3, paint);
        }
    }

    // A ring of `sides` quads between two horizontal circles, with a fan on the top.
    void prism(double radius, double y0, double y1, int sides, Paint side, Paint top,
               double topRadius = -1) {
        if (topRadius < 0) topRadius = radius;
        const uint16_t base = static_cast<uint16_t>(mesh_.vertices.size());
        for (int s = 0; s < sides; ++s) {
            const double a = 2 * kPi * s / sides;
            vertex(topRadius * std::cos(a), y0, topRadius * std::sin(a));
            vertex(radius * std::cos(a), y1, radius * std::sin(a));
        }
        for (int s = 0; s < sides; ++s) {
            const int n = (s + 1) % sides;
            // Seen from outside, with increasing angle running right to left.
            quad(base + 2 * n, base + 2 * s, base + 2 * s + 1, base + 2 * n + 1, side);
        }
        const uint16_t centre = static_cast<uint16_t>(mesh_.vertices.size());
        vertex(0, y0, 0);
        for (int s = 0; s < sides; ++s) {
            const int n = (s + 1) % sides;
            triangle(centre, base + 2 * s, base + 2 * n, top);
        }
    }

    MeshDraft litByNormals() {
        finish();
        ::litByNormals(mesh_);
        return mesh_;
    }

    // Light values from a lamp above and in front, so lit meshes shade like a studio shot when
    // per-vertex lighting is on.
    MeshDraft litFromAbove(double ambient = 0.45) {
        finish();
        ::litByNormals(mesh_);
        const double light[3] = {0.35, -0.8, 0.5};
        const double length = std::sqrt(light[0] * light[0] + light[1] * light[1] + light[2] * light[2]);
        std::vector<int16_t> values;
        for (const Vertex16& n : mesh_.normals) {
            const double d = (n.x * light[0] + n.y * light[1] + n.z * light[2]) / (16384.0 * length);
            values.push_back(lightValueFor(ambient + (1 - ambient) * std::max(0.0, d), version_));
        }
        mesh_.normals.clear();
        mesh_.vertexLights = values;
        return mesh_;
    }

private:
    void vertex(double x, double y, double z) {
        mesh_.vertices.push_back({static_cast<int16_t>(std::lround(x * scale_)),
                                  static_cast<int16_t>(std::lround(y * scale_)),
                                  static_cast<int16_t>(std::lround(z * scale_))});
    }
    void quad(int a, int b, int c, int d, Paint paint) {
        const Quad q = makeQuadFace(
            uint16_t(a), uint16_t(b), uint16_t(c), uint16_t(d),
            paint.coloured && !hasTr4Records(version_) ? colourWord(paint.colour) : paint.texture);
        (paint.coloured && !hasTr4Records(version_) ? mesh_.colouredQuads : mesh_.texturedQuads)
            .push_back(q);
    }
    void triangle(int a, int b, int c, Paint paint) {
        const Triangle t = makeTriangleFace(
            uint16_t(a), uint16_t(b), uint16_t(c),
            paint.coloured && !hasTr4Records(version_) ? colourWord(paint.colour) : paint.texture);
        (paint.coloured && !hasTr4Records(version_) ? mesh_.colouredTriangles
                                                    : mesh_.texturedTriangles)
            .push_back(t);
    }
    void finish() {
        const MeshDraft shaped = makeMesh(mesh_.vertices);
        mesh_.centre = shaped.centre;
    }

    LevelVersion version_;
    double scale_;
    MeshDraft mesh_;
};

// ---- the robot ----------------------------------------------------------------------------------

enum Joint : int {
    Pelvis, Torso, Head, Antenna, UpperArmR, ForearmR, UpperArmL, ForearmL,
    ThighR, ShinR, FootR, ThighL, ShinL, FootL, JointCount,
};

// The joints: where each mesh hangs from its parent (in unscaled units) and how the tree reaches
// the parent. The +X side is the robot's right; it faces +Z.
std::vector<MeshTreeNode> robotTree() {
    auto node = [](int32_t flags, double x, double y, double z) {
        return MeshTreeNode{flags, int32_t(std::lround(x * kRobotScale)), int32_t(std::lround(y * kRobotScale)),
                            int32_t(std::lround(z * kRobotScale))};
    };
    const int32_t push = kMeshTreePush, pop = kMeshTreePop;
    return {
        node(push, 0, -30, 0),         // torso on the pelvis; keep the pelvis for the legs
        node(push, 0, -250, 0),        // head on the torso; keep the torso for the arms
        node(0, 42, -168, -10),        // antenna on the head
        node(pop | push, 140, -228, 0),  // right arm: back to the torso, keep it again
        node(0, 0, 150, 0),            // right forearm
        node(pop, -140, -228, 0),      // left arm: back to the torso
        node(0, 0, 150, 0),            // left forearm
        node(pop | push, 55, 40, 0),   // right thigh: back to the pelvis, keep it again
        node(0, 0, 172, 0),            // right shin
        node(0, 0, 160, 0),            // right foot
        node(pop, -55, 40, 0),         // left thigh: back to the pelvis
        node(0, 0, 172, 0),            // left shin
        node(0, 0, 160, 0),            // left foot
    };
}

std::vector<MeshDraft> robotMeshes(LevelVersion version, const uint16_t (&t)[16]) {
    const Paint plate{t[Plate]}, limb{t[Limb]}, accent{t[AccentPlate]}, hazard{t[Hazard]};
    const Paint sole{t[Sole]}, vent{t[Vent]}, head{t[HeadSide]}, trim{t[Trim]};
    const Paint hand = colourOr(Gunmetal, 6, t[Hand]);
    const Paint knee = colourOr(Gold, 12, t[Trim]);
    const Paint dark = colourOr(Gunmetal, 3, t[Limb]);
    std::vector<MeshDraft> meshes;
    auto make = [&] { return MeshMaker(version, kRobotScale); };

    MeshMaker pelvis = make();
    pelvis.block(-78, -30, -52, 78, 42, 52, {hazard, accent, accent, accent, dark, dark}, 1.0, 0.9);
    meshes.push_back(pelvis.litFromAbove());

    MeshMaker torso = make();
    torso.block(-118, -252, -72, 118, 0, 76, {Paint{t[Chest]}, vent, plate, plate, trim, dark}, 1.0, 0.72);
    torso.block(-60, -140, -98, 60, -40, -72, {Paint{t[Emblem]}, accent, accent, accent, accent, accent});
    meshes.push_back(torso.litFromAbove());

    MeshMaker headMesh = make();
    headMesh.block(-30, -20, -28, 30, 2, 28, dark);  // neck
    headMesh.block(-88, -172, -82, 88, -18, 86, {Paint{t[Face]}, head, head, head, plate, dark}, 0.9, 1.0);
    // Glowing lenses just in front of the eyes painted on the face.
    for (double x : {-28.0, 28.0}) {
        const double s = 20;
        const double lens[4][3] = {{x + s, -118 - s, 88}, {x - s, -118 - s, 88},
                                   {x - s, -118 + s, 88}, {x + s, -118 + s, 88}};
        headMesh.panel(lens, Paint{t[EyeGlow]}, false);
    }
    meshes.push_back(headMesh.litFromAbove(0.55));

    MeshMaker antenna = make();
    antenna.block(-6, -112, -6, 6, 0, 6, dark);
    antenna.block(-16, -146, -16, 16, -112, 16, Paint{t[LampGlow]});
    meshes.push_back(antenna.litFromAbove(0.9));

    for (double side : {1.0, -1.0}) {
        MeshMaker upper = make();
        upper.block(-42, -28, -46, 46, 44, 46, {accent, accent, accent, accent, accent, dark}, 0.8, 1.0);
        upper.block(-28, 40, -28, 28, 150, 28, limb);
        if (side < 0) {
            // Mirror the shoulder pad's overhang to the outside of the left arm.
            MeshDraft mesh = upper.litFromAbove();
            for (Vertex16& v : mesh.vertices) v.x = static_cast<int16_t>(-v.x);
            for (Quad& q : mesh.texturedQuads) std::reverse(q.vertices, q.vertices + 4);
            for (Quad& q : mesh.colouredQuads) std::reverse(q.vertices, q.vertices + 4);
            meshes.push_back(mesh);
        } else {
            meshes.push_back(upper.litFromAbove());
        }
        MeshMaker fore = make();
        fore.block(-32, 0, -32, 32, 132, 32, {plate, plate, plate, plate, dark, dark}, 1.0, 0.85);
        fore.block(-26, 132, -22, 26, 205, 32, hand, 1.0, 0.8);
        meshes.push_back(fore.litFromAbove());
    }

    for (int leg = 0; leg < 2; ++leg) {
        MeshMaker thigh = make();
        thigh.block(-40, -10, -42, 40, 172, 42, accent, 1.0, 0.8);
        meshes.push_back(thigh.litFromAbove());
        MeshMaker shin = make();
        shin.block(-33, 0, -35, 33, 160, 35, plate, 1.0, 0.85);
        shin.block(-24, -12, 22, 24, 34, 48, knee);
        meshes.push_back(shin.litFromAbove());
        MeshMaker foot = make();
        foot.block(-42, 0, -48, 42, 46, 100, {hazard, dark, dark, dark, hazard, sole}, 0.85, 1.0);
        meshes.push_back(foot.litFromAbove());
    }
    return meshes;
}

// A pose in degrees: the root offset and X, Y, Z angles of each joint.
struct Pose {
    double offset[3] = {0, 0, 0};
    double angle[JointCount][3] = {};
};

uint16_t turns4096(double degrees) {
    const long units = std::lround(degrees / 360.0 * 4096.0) % 4096;
    return static_cast<uint16_t>(units < 0 ? units + 4096 : units);
}

FrameDraft frameOf(const Pose& pose) {
    FrameDraft frame;
    for (int k = 0; k < 3; ++k) {
        const double lift = k == 1 ? kRobotLift : 0.0;
        frame.offset[k] = static_cast<int16_t>(std::lround(pose.offset[k] + lift));
    }
    for (const auto& a : pose.angle) {
        frame.rotations.push_back({turns4096(a[0]), turns4096(a[1]), turns4096(a[2])});
    }
    return frame;
}

// Arms hang slightly away from the body.
void relaxedArms(Pose& pose, double out = 6) {
    pose.angle[UpperArmR][2] = -out;
    pose.angle[UpperArmL][2] = out;
    pose.angle[ForearmR][0] = 12;
    pose.angle[ForearmL][0] = 12;
}

std::vector<FrameDraft> walkFrames() {
    std::vector<FrameDraft> frames;
    const int count = 32;
    for (int f = 0; f < count; ++f) {
        const double p = 2 * kPi * f / count, s = std::sin(p), c = std::cos(p);
        Pose pose;
        pose.offset[1] = 14 * std::fabs(s);  // lowest with the legs apart
        pose.angle[Pelvis][1] = 6 * s;
        pose.angle[Pelvis][2] = 3 * c;
        pose.angle[Torso][0] = -7;  // leaning into the walk
        pose.angle[Torso][1] = -10 * s;
        pose.angle[Head][1] = 5 * s;
        pose.angle[Antenna][2] = 10 * std::sin(2 * p + 0.7);
        pose.angle[UpperArmR][0] = -26 * s;
        pose.angle[UpperArmR][2] = -6;
        pose.angle[UpperArmL][0] = 26 * s;
        pose.angle[UpperArmL][2] = 6;
        pose.angle[ForearmR][0] = 14 + 16 * std::max(0.0, -s);
        pose.angle[ForearmL][0] = 14 + 16 * std::max(0.0, s);
        pose.angle[ThighR][0] = 30 * s;
        pose.angle[ThighL][0] = -30 * s;
        // The knee bends while its leg swings forward.
        pose.angle[ShinR][0] = -(6 + 48 * std::max(0.0, c));
        pose.angle[ShinL][0] = -(6 + 48 * std::max(0.0, -c));
        pose.angle[FootR][0] = -0.8 * (pose.angle[ThighR][0] + pose.angle[ShinR][0]);
        pose.angle[FootL][0] = -0.8 * (pose.angle[ThighL][0] + pose.angle[ShinL][0]);
        frames.push_back(frameOf(pose));
    }
    return frames;
}

double ease(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

std::vector<FrameDraft> waveFrames() {
    std::vector<FrameDraft> frames;
    const int count = 30;
    for (int f = 0; f < count; ++f) {
        // Raise the right arm, wave the hand four times, put it down again.
        const double up = f < 8 ? ease(f / 7.0) : f < 24 ? 1.0 : 1.0 - ease((f - 23) / 6.0);
        const double wave = f >= 8 && f < 24 ? std::sin(2 * kPi * (f - 8) / 8.0) : 0.0;
        Pose pose;
        relaxedArms(pose);
        pose.angle[UpperArmR][2] = -6 - 144 * up;
        pose.angle[UpperArmR][1] = 20 * up;
        pose.angle[ForearmR][0] = 12 * (1 - up);
        pose.angle[ForearmR][2] = up * (-25 + 32 * wave);
        pose.angle[UpperArmL][0] = 8 * up;
        pose.angle[ForearmL][0] = 12 + 25 * up;  // the other hand to the hip
        pose.angle[Torso][2] = -5 * up;
        pose.angle[Head][1] = 14 * up;
        pose.angle[Head][2] = 9 * up + 3 * wave;
        pose.angle[Antenna][2] = -8 * wave;
        pose.angle[Pelvis][2] = 2 * up;
        for (int leg : {ThighR, ThighL}) pose.angle[leg][0] = 4 * up;
        for (int leg : {ShinR, ShinL}) pose.angle[leg][0] = -8 * up;
        for (int leg : {FootR, FootL}) pose.angle[leg][0] = 4 * up;
        frames.push_back(frameOf(pose));
    }
    return frames;
}

// Jump keys: frame, root height (negative is up), torso, head, arms forward, arms out, forearms,
// thighs, shins, feet.
struct JumpKey {
    int frame;
    double height, torso, head, arms, armsOut, forearms, thighs, shins, feet;
};

std::vector<FrameDraft> jumpFrames() {
    const JumpKey keys[] = {
        {0, 0, -2, 0, 0, 6, 12, 0, 0, 0},
        {7, 95, -26, 16, -48, 10, 22, 62, -104, 42},     // crouch, arms back
        {11, -130, -4, 0, 150, 16, 8, -6, -4, -26},      // take-off, arms up, toes pointed
        {17, -360, -10, 6, 168, 26, 4, 40, -66, -12},    // top, knees tucked
        {23, -120, -6, 0, 120, 32, 10, 22, -28, -10},
        {27, 82, -24, 12, 28, 36, 30, 58, -98, 40},      // landing
        {31, 18, -8, 2, 6, 12, 16, 14, -24, 10},
        {35, 0, -2, 0, 0, 6, 12, 0, 0, 0},
    };
    std::vector<FrameDraft> frames;
    for (int f = 0; f <= 35; ++f) {
        size_t k = 0;
        while (keys[k + 1].frame < f) ++k;
        const JumpKey& a = keys[k];
        const JumpKey& b = keys[k + 1];
        const double t = ease(double(f - a.frame) / (b.frame - a.frame));
        auto mix = [t](double x, double y) { return x + (y - x) * t; };
        Pose pose;
        pose.offset[1] = mix(a.height, b.height);
        pose.angle[Torso][0] = mix(a.torso, b.torso);
        pose.angle[Head][0] = mix(a.head, b.head);
        pose.angle[UpperArmR][0] = pose.angle[UpperArmL][0] = mix(a.arms, b.arms);
        pose.angle[UpperArmR][2] = -mix(a.armsOut, b.armsOut);
        pose.angle[UpperArmL][2] = mix(a.armsOut, b.armsOut);
        pose.angle[ForearmR][0] = pose.angle[ForearmL][0] = mix(a.forearms, b.forearms);
        pose.angle[ThighR][0] = pose.angle[ThighL][0] = mix(a.thighs, b.thighs);
        pose.angle[ShinR][0] = pose.angle[ShinL][0] = mix(a.shins, b.shins);
        pose.angle[FootR][0] = pose.angle[FootL][0] = mix(a.feet, b.feet);
        pose.angle[Antenna][0] = 14 * std::sin(f * 0.7) * std::exp(-0.04 * f);
        frames.push_back(frameOf(pose));
    }
    return frames;
}

std::vector<FrameDraft> idleFrames() {
    std::vector<FrameDraft> frames;
    const int count = 24;
    for (int f = 0; f < count; ++f) {
        const double p = 2 * kPi * f / count;
        Pose pose;
        relaxedArms(pose, 6 + 2 * std::sin(p));
        pose.angle[Torso][0] = -2 - 2 * std::sin(p);  // breathing
        pose.angle[Head][1] = 22 * std::sin(p);       // looking round
        pose.angle[Head][0] = -4 * std::sin(2 * p);
        pose.angle[Antenna][2] = 10 * std::sin(2 * p + 1);
        frames.push_back(frameOf(pose));
    }
    return frames;
}

// The robot's animations as the game plays them: each one's frames numbered on from the one
// before, the walk and the idle looping, the wave and the jump going on into the idle.
void addRobotAnimations(LevelDraft& draft, LevelVersion version, uint16_t robot) {
    enum { Walk, Wave, Jump, Idle, Count };
    const std::vector<FrameDraft> frames[Count] = {walkFrames(), waveFrames(), jumpFrames(),
                                                   idleFrames()};
    const uint8_t rates[Count] = {1, 2, 1, 3};
    const int next[Count] = {Walk, Idle, Idle, Idle};
    uint32_t index[Count];
    uint16_t start[Count];
    int frameNumber = 0;
    for (int k = 0; k < Count; ++k) {
        index[k] = addAnimation(draft, version, robot, frames[k]);
        start[k] = static_cast<uint16_t>(frameNumber);
        frameNumber += (static_cast<int>(frames[k].size()) - 1) * rates[k] + 1;
    }
    for (int k = 0; k < Count; ++k) {
        setAnimationPlay(
            draft, index[k],
            {rates[k], start[k], static_cast<uint16_t>(index[next[k]]), start[next[k]]});
    }
}

// ---- the other moveables ------------------------------------------------------------------------

uint16_t addDrone(LevelDraft& draft, LevelVersion version, const DemoTextures& t) {
    const Paint body{t.robot[DroneBody]}, dark = colourOr(Gunmetal, 4, t.robot[Limb]);
    MeshMaker hull(version);
    hull.prism(130, -34, 30, 8, body, body, 100);
    hull.prism(60, -70, -34, 8, dark, Paint{t.robot[Trim]}, 40);
    hull.block(-150, -6, -14, 150, 6, 14, dark);  // struts
    hull.block(-14, -6, -150, 14, 6, 150, dark);
    MeshMaker rotor(version);
    const double r = 230;
    const double blades[4][3] = {{r, 0, -r}, {-r, 0, -r}, {-r, 0, r}, {r, 0, r}};
    rotor.panel(blades, Paint{t.robot[Propeller]}, true);
    rotor.block(-12, -16, -12, 12, 0, 12, dark);
    MeshMaker lamp(version);
    lamp.block(-34, 0, -34, 34, 46, 34, Paint{t.robot[LampGlow]}, 1.0, 0.6);
    const uint16_t drone = addMoveable(draft, 20, {hull.litByNormals(), rotor.litByNormals(), lamp.litByNormals()},
                                       {{kMeshTreePush, 0, -74, 0}, {kMeshTreePop, 0, 30, 0}});
    std::vector<FrameDraft> frames;
    for (int f = 0; f < 24; ++f) {
        const double p = 2 * kPi * f / 24;
        FrameDraft frame;
        frame.offset = {0, static_cast<int16_t>(std::lround(-40 * std::sin(p))), 0};
        frame.rotations = {{turns4096(7 * std::sin(p)), 0, turns4096(7 * std::cos(p))},
                           {0, turns4096(f * 37.5), 0},
                           {0, turns4096(-f * 15.0), 0}};
        frames.push_back(frame);
    }
    // Hovering on, two ticks a frame.
    const uint32_t hover = addAnimation(draft, version, drone, frames);
    setAnimationPlay(draft, hover, {2, 0, static_cast<uint16_t>(hover), 0});
    return drone;
}

uint16_t addChest(LevelDraft& draft, LevelVersion version, const DemoTextures& t) {
    const Paint wood{t.scene[ChestWood]}, gold = colourOr(Gold, 11, t.scene[GoldLock]);
    MeshMaker base(version);
    base.block(-200, -170, -130, 200, 0, 130, {Paint{t.scene[GoldLock]}, wood, wood, wood, gold, wood});
    base.block(-212, -20, -142, 212, 0, 142, gold);
    MeshMaker lid(version);
    lid.block(-206, -70, 0, 206, 0, 272, {wood, wood, wood, wood, gold, wood}, 0.8, 1.0);
    MeshMaker gem(version);
    gem.block(-40, -60, -40, 40, 0, 40, Paint{t.scene[GemGlow]}, 0.2, 1.0);
    const uint16_t chest = addMoveable(draft, 30, {base.litByNormals(), lid.litByNormals(), gem.litByNormals()},
                                       {{kMeshTreePush, 0, -170, -136}, {kMeshTreePop, 0, -150, 0}});
    std::vector<FrameDraft> frames;
    for (int f = 0; f < 24; ++f) {
        const double open = f < 9 ? ease(f / 8.0) : f < 16 ? 1.0 : 1.0 - ease((f - 15) / 8.0);
        FrameDraft frame;
        frame.rotations = {{0, 0, 0}, {turns4096(105 * open), 0, 0}, {0, turns4096(f * 15.0), 0}};
        frames.push_back(frame);
    }
    // Opening and closing again, three ticks a frame.
    const uint32_t opening = addAnimation(draft, version, chest, frames);
    setAnimationPlay(draft, opening, {3, 0, static_cast<uint16_t>(opening), 0});
    return chest;
}

// ---- static meshes ------------------------------------------------------------------------------

void addStatics(LevelDraft& draft, LevelVersion version, const DemoTextures& t) {
    MeshMaker crate(version);
    crate.block(-256, -512, -256, 256, 0, 256, Paint{t.scene[Crate]});
    addStaticMesh(draft, 10, crate.litByNormals());

    MeshMaker lantern(version);
    const Paint stone{t.scene[Pillar]}, metal{t.scene[DarkMetal]};
    lantern.block(-90, -60, -90, 90, 0, 90, stone);
    lantern.block(-55, -760, -55, 55, -60, 55, stone, 0.8, 1.0);
    lantern.block(-80, -800, -80, 80, -760, 80, metal);
    lantern.block(-60, -930, -60, 60, -800, 60, Paint{t.scene[LanternGlow]});
    lantern.block(-90, -960, -90, 90, -930, 90, metal, 0.5, 1.0);
    addStaticMesh(draft, 11, lantern.litFromAbove(0.35));

    MeshMaker plant(version);
    plant.block(-110, -200, -110, 110, 0, 110, colourOr(Orange, 8, t.scene[Pot]), 1.0, 0.75);
    plant.block(-96, -210, -96, 96, -200, 96, colourOr(Wood, 3, t.scene[Bark]));
    for (int k = 0; k < 3; ++k) {
        const double a = k * kPi / 3, c = std::cos(a) * 260, s = std::sin(a) * 260;
        const double leaf[4][3] = {{c, -640, s}, {-c, -640, -s}, {-c, -190, -s}, {c, -190, s}};
        plant.panel(leaf, Paint{t.scene[Leaves]}, true);
    }
    addStaticMesh(draft, 12, plant.litByNormals());
}

// ---- rooms and items ----------------------------------------------------------------------------

// A lamp of the rooms' vertex lighting: brightness added near it, falling off linearly to nothing
// at `reach` units (room coordinates).
struct Lamp {
    double x, y, z, strength, reach;
};

RoomLighting lampLighting(LevelVersion version, double ambient, std::vector<Lamp> lamps,
                          double ripple = 0.0) {
    return [=](int32_t x, int32_t y, int32_t z) {
        double brightness = ambient;
        for (const Lamp& lamp : lamps) {
            const double d = std::sqrt((x - lamp.x) * (x - lamp.x) + (y - lamp.y) * (y - lamp.y) +
                                       (z - lamp.z) * (z - lamp.z));
            brightness += lamp.strength * std::max(0.0, 1.0 - d / lamp.reach);
        }
        // Light thrown up from water moves over the walls in bands.
        brightness += ripple * std::sin(x / 310.0 + y / 190.0) * std::cos(z / 270.0 - y / 230.0);
        return lightValueFor(brightness, version);
    };
}

Tr4RoomLight tr4Light(int32_t x, int32_t y, int32_t z, uint8_t red, uint8_t green, uint8_t blue) {
    Tr4RoomLight light{};
    const int32_t position[3] = {x, y, z};
    std::memcpy(light.bytes, position, sizeof position);
    light.bytes[12] = red;
    light.bytes[13] = green;
    light.bytes[14] = blue;
    light.bytes[15] = 1;  // a point light
    light.bytes[17] = 0x1F;
    const float falloff[2] = {1024.0f, 4096.0f};
    std::memcpy(light.bytes + 18, falloff, sizeof falloff);
    return light;
}

Tr5RoomLight tr5Light(float x, float y, float z, float red, float green, float blue) {
    Tr5RoomLight light{};
    const float head[6] = {x, y, z, red, green, blue};
    std::memcpy(light.bytes, head, sizeof head);
    const uint32_t separator = 0xCDCDCDCD;
    std::memcpy(light.bytes + 24, &separator, 4);
    const float falloff[5] = {1024.0f, 4096.0f, 0.0f, 0.0f, 4096.0f};  // in, out, radii, range
    std::memcpy(light.bytes + 28, falloff, sizeof falloff);
    const int32_t position[3] = {int32_t(x), int32_t(y), int32_t(z)};
    std::memcpy(light.bytes + 60, position, sizeof position);
    light.bytes[84] = 1;  // a point light
    light.bytes[85] = light.bytes[86] = light.bytes[87] = 0xCD;
    return light;
}

// A low stone pyramid of four triangles standing on the floor at (x, z) of a room: TR5's demo
// rooms hold triangles besides quads. Each side's corners run apex, bottom right, bottom left
// as seen from outside (clockwise, the viewer's front), on a three-cornered texture.
void addPyramid(RoomDraft& room, int16_t x, int16_t z, uint16_t texture, int16_t light) {
    constexpr int16_t h = 256, height = 384;
    const uint16_t base = uint16_t(room.vertices.size());
    // Base corners -x-z, +x-z, +x+z, -x+z, then the apex.
    const int16_t corners[4][2] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
    for (const auto& c : corners)
        room.vertices.push_back(
            RoomVertex{int16_t(x + c[0]), 0, int16_t(z + c[1]), light, 0, light});
    room.vertices.push_back(RoomVertex{x, -height, z, light, 0, light});
    const uint16_t apex = uint16_t(base + 4);
    // Seen from outside, each side's left and right base corners: -Z, +X, +Z, -X.
    const int sides[4][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};
    for (const auto& side : sides)
        room.triangles.push_back(
            makeTriangleFace(apex, uint16_t(base + side[1]), uint16_t(base + side[0]), texture));
}

// A TR5 room as the games' tools build one: its light values turned into colours of the room's
// tint, its faces in three layers (floor, walls, ceiling run one after another in a box room).
void dressTr5Room(RoomDraft& room, double red, double green, double blue) {
    room.vertexColours.clear();
    for (const RoomVertex& v : room.vertices) {
        const double brightness = std::clamp(v.lighting1 / 16384.0, 0.0, 1.0);
        const auto channel = [&](double tint) {
            return uint32_t(std::lround(std::min(1.0, brightness * tint) * 255));
        };
        room.vertexColours.push_back(0xFF000000u | channel(red) << 16 | channel(green) << 8 |
                                     channel(blue));
    }
    splitIntoLayers(room, 3);
}

// The rooms: a hall lit by a lamp pool (its corners dark), a sunlit garden through a doorway in
// its +X wall, a dim storeroom through a doorway in its +Z wall, and the garden's alternate room,
// the same garden flooded: water over a sunken floor, mossy walls, rippling light and bubbles.
enum DemoRoom : int16_t { Hall, Garden, Storeroom, FloodedGarden };

void addRooms(LevelDraft& draft, LevelVersion version, const DemoTextures& t) {
    const auto placed = [&](int32_t x, int32_t y, int32_t z, uint16_t angle, uint16_t objectId) {
        const uint16_t light = static_cast<uint16_t>(lightValueFor(0.8, version));
        return RoomStaticMesh{x, y, z, angle, light, light, objectId};
    };
    const int16_t spriteLight = lightValueFor(0.9, version);

    BoxRoomShape hallShape;
    hallShape.sectorsX = hallShape.sectorsZ = 5;
    hallShape.floorCell = 512;
    hallShape.floorTextures = {t.scene[StoneTiles]};
    hallShape.wallTextures = {t.scene[Brick]};
    hallShape.ceilingTextures = {t.room[CeilingPanel]};
    hallShape.doorways = {{1, 2}, {2, 1}};
    RoomDraft hall = makeBoxRoom(
        hallShape, lampLighting(version, 0.1, {{2560, -900, 2560, 0.95, 3600},
                                               {4608, -900, 512, 0.5, 1600},
                                               {4608, -900, 4608, 0.5, 1600}}));
    hall.lights = {RoomLight{2560, -900, 2560, 6000, 6000, 3600, 3600}};
    hall.tr4Lights = {tr4Light(2560, -900, 2560, 255, 230, 180)};
    hall.roomStaticMeshes = {placed(512, 0, 512, 0, 10), placed(1024, 0, 512, 16384, 10),
                             placed(4608, 0, 512, 0, 11), placed(4608, 0, 4608, 0, 11)};
    addRoomSprite(hall, 4608, -960, 512, t.flame, spriteLight);
    addRoomSprite(hall, 4608, -960, 4608, t.flame, spriteLight);
    addRoomSprite(hall, 3584, -700, 1536, t.sparkle, spriteLight);
    hall.portals = {makePortal(Garden, {-1, 0, 0}, {{{5120, 0, 2048}, {5120, 0, 3072},
                                                     {5120, -2048, 3072}, {5120, -2048, 2048}}}),
                    makePortal(Storeroom, {0, 0, -1}, {{{1024, 0, 5120}, {2048, 0, 5120},
                                                        {2048, -2048, 5120}, {1024, -2048, 5120}}})};

    BoxRoomShape gardenShape;
    gardenShape.x = 5 * 1024;
    gardenShape.sectorsX = gardenShape.sectorsZ = 3;
    gardenShape.floorTextures = {t.scene[Grass]};
    gardenShape.wallTextures = {t.scene[Pillar]};
    gardenShape.ceilingTextures = {t.room[Skylight]};
    gardenShape.doorways = {{3, 2}};
    const Portal toHall = makePortal(Hall, {1, 0, 0}, {{{0, 0, 3072}, {0, 0, 2048},
                                                        {0, -2048, 2048}, {0, -2048, 3072}}});
    RoomDraft garden =
        makeBoxRoom(gardenShape, lampLighting(version, 0.62, {{1536, -3072, 1536, 0.35, 4000}}));
    garden.roomStaticMeshes = {placed(5 * 1024 + 512, 0, 512, 0, 12),
                               placed(5 * 1024 + 2560, 0, 2560, 32768, 12),
                               placed(5 * 1024 + 1536, 0, 2560, 0, 11)};
    for (const auto& flower : {std::array<int32_t, 2>{400, 2700}, {2600, 700}, {1500, 2850}})
        addRoomSprite(garden, flower[0], 0, flower[1], t.flower, spriteLight);
    garden.portals = {toHall};
    garden.alternateRoom = FloodedGarden;

    BoxRoomShape storeShape;
    storeShape.z = 5 * 1024;
    storeShape.sectorsX = 5;
    storeShape.sectorsZ = 2;
    storeShape.height = 2048;
    storeShape.floorTextures = {t.room[WoodFloor]};
    storeShape.wallTextures = {t.room[MetalWall]};
    storeShape.ceilingTextures = {t.scene[DarkMetal]};
    storeShape.doorways = {{0, 1}};
    RoomDraft storeroom =
        makeBoxRoom(storeShape, lampLighting(version, 0.1, {{512, -960, 1536, 0.85, 2400}}));
    storeroom.roomStaticMeshes = {placed(3584, 0, 6656, 0, 10), placed(4352, 0, 6656, 16384, 10),
                                  placed(4352, -512, 6656, 0, 10), placed(512, 0, 6656, 0, 11)};
    addRoomSprite(storeroom, 512, -960, 1536, t.flame, spriteLight);
    storeroom.portals = {makePortal(Hall, {0, 0, 1}, {{{2048, 0, 0}, {1024, 0, 0},
                                                       {1024, -2048, 0}, {2048, -2048, 0}}})};

    BoxRoomShape floodedShape = gardenShape;
    floodedShape.floorTextures = {t.room[FloodedFloor]};
    floodedShape.wallTextures = {t.room[MossStone]};
    const RoomLighting underwater =
        lampLighting(version, 0.32, {{1536, -900, 2560, 0.35, 1800}}, 0.12);
    RoomDraft flooded = makeBoxRoom(floodedShape, underwater);
    addRoomFloor(flooded, 0, 0, 3 * 1024, 3 * 1024, -512, 1024, {t.room[Water]}, underwater);
    flooded.roomStaticMeshes = {placed(5 * 1024 + 512, 0, 512, 0, 12),
                                placed(5 * 1024 + 1536, 0, 2560, 0, 11)};
    for (const auto& bubble : {std::array<int32_t, 3>{800, -1100, 800}, {2000, -1500, 1800},
                               {1200, -800, 2400}, {2400, -1900, 600}})
        addRoomSprite(flooded, bubble[0], bubble[1], bubble[2], t.bubble, spriteLight);
    flooded.portals = {toHall};
    flooded.flags = 1;  // water

    if (isTr5(version)) {
        const uint16_t stone = addTriangleObjectTexture(draft, ScenePage, StoneTiles % 4 * 64,
                                                        StoneTiles / 4 * 64, 64, 64);
        addPyramid(hall, 1536, 3584, stone, lightValueFor(0.7, version));
        hall.tr5Lights = {tr5Light(2560, -900, 2560, 1.0f, 0.9f, 0.7f)};
        dressTr5Room(hall, 1.1, 0.95, 0.75);
        dressTr5Room(garden, 1.05, 1.1, 0.85);
        dressTr5Room(storeroom, 1.1, 0.8, 0.55);
        dressTr5Room(flooded, 0.6, 0.9, 1.1);
    }
    draft.rooms = {hall, garden, storeroom, flooded};
    draft.floorData = {0, 0x8001, 0x0002};
    draft.boxes = {{{0, 5, 0, 5}, {0, 0}}, {{5, 8, 0, 3}, {0, 0}}};
    draft.overlaps = {1, 0x8000};
    draft.zones.assign(draft.boxes.size() * zoneStride(version), 0);
}

}  // namespace

LevelDraft makeDemoLevel(LevelVersion version) {
    LevelDraft draft;
    const DemoTextures textures = addDemoPages(draft);

    const uint16_t robot = addMoveable(draft, 0, robotMeshes(version, textures.robot), robotTree());
    addRobotAnimations(draft, version, robot);
    const uint16_t drone = addDrone(draft, version, textures);
    const uint16_t chest = addChest(draft, version, textures);
    // The gold robot shares the blue robot's skeleton and has no animations of its own: shown on
    // its own it stands in the blue robot's first frame, and the TR3/TR4/TR5 re-mapping dresses
    // the blue robot's animations in its meshes.
    const uint32_t remapTarget = hasTr4Records(version) ? 8 : 315;
    const uint16_t gold = addMoveable(draft, remapTarget, robotMeshes(version, textures.goldRobot), robotTree());
    draft.moveables[gold].frameOffset = draft.moveables[robot].frameOffset;

    addStatics(draft, version, textures);
    addRooms(draft, version, textures);
    const int16_t light = lightValueFor(0.8, version);
    const int16_t droneId = static_cast<int16_t>(draft.moveables[drone].objectId);
    addItem(draft, 0, Hall, 2560, 0, 2560, 0, light);
    addItem(draft, droneId, Hall, 1536, -1024, 3584, 0, light);
    addItem(draft, static_cast<int16_t>(draft.moveables[chest].objectId), Hall, 3584, 0, 1536,
            49152, light);
    addItem(draft, static_cast<int16_t>(remapTarget), Garden, 6656, 0, 1536, 32768, light);
    addItem(draft, 0, Storeroom, 2560, 0, 6144, 32768, light);
    addItem(draft, droneId, FloodedGarden, 6656, -1536, 1536, 0, light);

    draft.cameras.resize(1);
    draft.soundDetails.resize(2);
    draft.soundMap.assign(size_t(soundMapEntries(version)), -1);
    draft.soundMap[0] = 0;
    draft.soundMap[1] = 1;
    draft.sampleIndices = {0, 4096};
    return draft;
}
