// How a moveable is posed, as plain rules over the level with no OpenGL and no viewer state: how a
// frame's rotation words decode per generation, which moveable's meshes stand in for Lara (the
// TR3/TR4/TR5 re-mapping), and the walk of the mesh tree that gives every mesh its parent and
// offset. The viewer's posing (viewer/posing.h) replays the walk on GL's matrix stack; the exporter
// turns the same walk into joints and animation tracks, so both show one pose.
#pragma once

#include <cstdint>
#include <vector>

struct Level;
struct Moveable;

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
// One angle about the axis the top two bits name: 12 bits of a turn in TR4 and TR5, 10 bits
// otherwise.
MeshAngles decodeOneWordRotation(uint16_t w, int32_t generation);

// Angles of `meshCount` meshes from the rotation words starting at frame word `firstWord`. A
// rotation whose words lie past the frames is not applied: it and all after it stay 0. Returns
// false when that happened.
bool decodeFrameAngles(const Level* level, int64_t firstWord, int meshCount,
                       std::vector<MeshAngles>& angles);

// The root offset (frame words 6, 7 and 8) of the frame at `frameWord` less `reference`, in the
// integers of the sign-extended words; zero when the frames end before them (returns false then).
bool frameRootOffset(const Level* level, int64_t frameWord, const int16_t reference[3],
                     double out[3]);

// The moveable whose meshes stand in for moveable m: with laraRemap on and m = 0, the first later
// moveable of object id 315 (TR3) or 8 (TR4, TR5); otherwise m itself.
int32_t laraRemapTarget(const Level* level, int32_t m, bool laraRemap);

// ---- the mesh tree ------------------------------------------------------------------------------

// The moveable's origin, the matrix that posing starts from, as a parent.
constexpr int32_t kPoseOrigin = -1;

// One mesh of a moveable as the walk meets it. Its matrix is its parent's matrix, then a
// translation by its offset, then its rotation (and, for mesh 0 only, the frame's root offset
// before its own offset).
struct MeshTreeStep {
    int32_t mesh;      // index into the level's meshes
    bool drawn;        // the level holds that mesh
    bool pop;          // the stack pops before this mesh (within the matrices posing pushed)
    bool push;         // then pushes (within the stack's room)
    int32_t parent;    // index of the step whose matrix is current before this mesh, or kPoseOrigin
    double offset[3];  // mesh-tree offset from the parent; zero for mesh 0
};

struct MeshTreeWalk {
    bool beginPush;                   // posing pushes the matrix it starts from
    std::vector<MeshTreeStep> steps;  // one per mesh of the moveable, in mesh order
    int32_t endPops;                  // pops that bring the stack back to where posing started
};

// Walks the mesh tree of `moveable` as posing does. Pushes and pops go to the stack as the tree
// says, but never below the level posing started on, never more than `stackRoom` pushes (what the
// stack can still take), and the walk ends by popping back to that level. So a tree that pushes
// more than it pops, or pops more than it pushes, is posed alike in every frame. A pop that takes
// posing's own first push makes the moveable's origin current again; later surplus pops do nothing.
constexpr int32_t kAmpleStackRoom = 1 << 30;
void walkMeshTree(const Level* level, const Moveable& moveable, int32_t stackRoom,
                  MeshTreeWalk& walk);

// ---- posing as operations -----------------------------------------------------------------------

struct PoseOp {
    enum Kind { Push, Pop, Translate, Rotate, Draw };
    Kind kind;
    double x, y, z;  // Translate: the offset; Rotate: the axis
    double angle;    // Rotate: degrees
    int32_t mesh;    // Draw: mesh index, always one the level holds
};

// What to pose: moveable `moveable` (before the re-mapping) in the frame at `frameWord`, its root
// offset taken relative to `referenceOffset`; or, with a blend above 0, the pose that lies that
// far (up to 1) from the frame at `frameWord` towards the frame at `blendFrameWord`.
struct PoseRequest {
    int32_t moveable;
    int32_t frameWord;
    int16_t referenceOffset[3];
    bool laraRemap;
    int32_t blendFrameWord = 0;
    double blend = 0.0;
};

// The operations that pose the request: push; per mesh the mesh tree's pop and push, translations,
// rotations Y, X, Z (a zero angle issues none) and the draw; the pops back. Returns the first mesh
// of the moveable drawn (after the re-mapping), or -1 when it has no meshes or the level lacks it
// (then there are no operations either). A blended pose moves the root offset linearly between
// the two frames and turns each mesh by one rotation, the spherical interpolation of the two
// frames' rotations as quaternions (model/quaternion.h: the exporter's quaternions and sign rule);
// a rotation that turns nothing issues none.
int32_t poseOps(const Level* level, const PoseRequest& request, int32_t stackRoom,
                std::vector<PoseOp>& ops);
