// The joints of a moveable: one per mesh, each hung under the joint whose matrix is current when
// posing reaches its mesh, as the mesh-tree walk of model/pose.h says (pushes, pops, and a pop on
// an empty stack alike), with the mesh-tree offset as its rest translation.
#pragma once

#include <cstdint>
#include <vector>

struct Level;
struct Moveable;

struct SkeletonJoint {
    int32_t mesh;         // index into the level's meshes
    bool meshPresent;     // the level holds that mesh
    int32_t parent;       // joint index, or kPoseOrigin for the moveable's origin
    double offset[3];     // rest translation from the parent
    double restWorld[3];  // rest position relative to the origin (rest rotations are identity)
};

struct Skeleton {
    std::vector<SkeletonJoint> joints;
    // More than one joint hangs under the origin (damaged or hand-made trees): glTF's skin needs
    // one common root, so an extra joint at the origin holds them.
    bool needsCommonRoot = false;
};

void buildSkeleton(const Level& level, const Moveable& moveable, Skeleton& skeleton);
