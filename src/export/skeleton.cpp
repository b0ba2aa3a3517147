// The skeleton from the mesh-tree walk that posing uses (model/pose.h), so that a joint's parent
// is exactly the matrix posing draws its mesh under.
#include "export/skeleton.h"

#include "level/level.h"
#include "model/pose.h"

void buildSkeleton(const Level& level, const Moveable& moveable, Skeleton& skeleton) {
    MeshTreeWalk walk;
    walkMeshTree(&level, moveable, kAmpleStackRoom, walk);
    skeleton.joints.clear();
    int32_t underOrigin = 0;
    for (const MeshTreeStep& step : walk.steps) {
        SkeletonJoint joint{};
        joint.mesh = step.mesh;
        joint.meshPresent = step.drawn;
        joint.parent = step.parent;
        for (int c = 0; c < 3; ++c) {
            joint.offset[c] = step.offset[c];
            // Parents always come before their children in the walk.
            const double parentWorld = step.parent == kPoseOrigin
                                           ? 0.0
                                           : skeleton.joints[size_t(step.parent)].restWorld[c];
            joint.restWorld[c] = parentWorld + step.offset[c];
        }
        if (joint.parent == kPoseOrigin) ++underOrigin;
        skeleton.joints.push_back(joint);
    }
    skeleton.needsCommonRoot = underOrigin > 1;
}
