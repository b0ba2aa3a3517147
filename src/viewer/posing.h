// Posing a moveable in one frame of animation data: which moveable's meshes are drawn (the Lara
// re-mapping of TR3 and TR4), how the frame's rotation words decode per generation, and the exact
// list of matrix operations and mesh draws that places every mesh. The list is plain data; a thin
// GL layer (poseMoveable) replays it.
#pragma once

#include <cstdint>
#include <vector>

struct Level;

// Degrees about each axis; applied in the order Y, X, Z.
struct MeshAngles {
    double y = 0.0;
    double x = 0.0;
    double z = 0.0;
};

// True when a rotation starting with word w takes two words: always in TR1, and elsewhere when the
// top two bits of w are 0.
bool isTwoWordRotation(uint16_t w, int32_t generation);
MeshAngles decodeTwoWordRotation(uint16_t w, uint16_t w2);
// One angle about the axis the top two bits name: 12 bits of a turn in TR4, 10 bits otherwise.
MeshAngles decodeOneWordRotation(uint16_t w, int32_t generation);

// Angles of `meshCount` meshes from the rotation words starting at frame word `firstWord`. A
// rotation whose words lie past the frames is not applied: it and all after it stay 0.
void decodeFrameAngles(const Level* level, int64_t firstWord, int meshCount,
                       std::vector<MeshAngles>& angles);

// The moveable whose meshes stand in for moveable m: with laraRemap on and m = 0, the first later
// moveable of object id 315 (TR3) or 8 (TR4); otherwise m itself.
int32_t laraRemapTarget(const Level* level, int32_t m, bool laraRemap);

struct PoseOp {
    enum Kind { Push, Pop, Translate, Rotate, Draw };
    Kind kind;
    double x, y, z;  // Translate: the offset; Rotate: the axis
    double angle;    // Rotate: degrees
    int32_t mesh;    // Draw: mesh index, always one the level holds
};

// Computes the operations that pose moveable `selectedObject` in the frame at `frameWord`, and sets
// `currentMesh` to the drawn moveable's first mesh. Nothing for a moveable the level lacks.
// The posing and the mesh tree's pops and pushes go straight to the model-view stack, but the list
// never pops below the level it starts on, never pushes more than `stackRoom` matrices (what the
// stack can still take), and ends by popping back to that level. So the stack keeps no matrices
// from one frame to the next, and a tree that pushes more than it pops (or pops more than it
// pushes) is posed alike in every frame, as in the first.
constexpr int32_t kAmpleStackRoom = 1 << 30;
void poseMoveableOps(std::vector<PoseOp>& ops, int32_t stackRoom = kAmpleStackRoom);

// Poses and draws the selected moveable on the current GL model-view matrix.
void poseMoveable();
