// Posing rules over the level's frames, mesh trees and moveables: rotation words, root offsets,
// the Lara re-mapping, the mesh-tree walk and the operation list built from it, of one frame or
// blended between two. Every frame word, mesh-tree node and mesh index is looked up through the
// checked accessors.
#include "model/pose.h"

#include "model/level_access.h"
#include "model/quaternion.h"

namespace {

PoseOp makeOp(PoseOp::Kind kind) { return PoseOp{kind, 0.0, 0.0, 0.0, 0.0, 0}; }

PoseOp translation(const double offset[3]) {
    PoseOp op = makeOp(PoseOp::Translate);
    op.x = offset[0];
    op.y = offset[1];
    op.z = offset[2];
    return op;
}

// The rotation `blend` of the way from angles a to angles b, as one turn about an axis.
void addBlendedRotation(const MeshAngles& a, const MeshAngles& b, double blend,
                        std::vector<PoseOp>& ops) {
    double from[4], to[4], between[4];
    rotationQuaternion(a.y, a.x, a.z, from);
    rotationQuaternion(b.y, b.x, b.z, to);
    slerpQuaternions(from, to, blend, between);
    double degrees = 0.0;
    double axis[3];
    if (!quaternionAngleAxis(between, degrees, axis)) return;
    ops.push_back(PoseOp{PoseOp::Rotate, axis[0], axis[1], axis[2], degrees, 0});
}

}  // namespace

bool isTwoWordRotation(uint16_t w, int32_t generation) {
    return !hasOneWordRotations(generation) || (w & 0xC000) == 0;
}

MeshAngles decodeTwoWordRotation(uint16_t w, uint16_t w2) {
    MeshAngles angles;
    angles.x = ((w >> 4) & 0x3FF) * 0.3515625;
    angles.y = (((w & 0x000F) << 6) | (w2 >> 10)) * 0.3515625;
    angles.z = (w2 & 0x3FF) * 0.3515625;
    return angles;
}

MeshAngles decodeOneWordRotation(uint16_t w, int32_t generation) {
    const double value = hasTwelveBitRotations(generation) ? (w & 0x0FFF) * 0.000244140625 * 360
                                                           : (w & 0x03FF) * 0.0009765625 * 360;
    MeshAngles angles;
    switch (w & 0xC000) {
        case 0x4000: angles.x = value; break;
        case 0x8000: angles.y = value; break;
        case 0xC000: angles.z = value; break;
        default: break;
    }
    return angles;
}

bool decodeFrameAngles(const Level* level, int64_t firstWord, int meshCount,
                       std::vector<MeshAngles>& angles) {
    angles.assign(meshCount > 0 ? size_t(meshCount) : 0, MeshAngles{});
    const int32_t generation = level != nullptr ? level->generation : 0;
    int64_t p = firstWord;
    for (int i = 0; i < meshCount; ++i) {
        uint16_t w = 0;
        if (!frameWordAt(level, p, &w)) return false;
        ++p;
        if (isTwoWordRotation(w, generation)) {
            uint16_t w2 = 0;
            if (!frameWordAt(level, p, &w2)) return false;
            ++p;
            angles[i] = decodeTwoWordRotation(w, w2);
        } else {
            angles[i] = decodeOneWordRotation(w, generation);
        }
    }
    return true;
}

bool frameRootOffset(const Level* level, int64_t frameWord, const int16_t reference[3],
                     double out[3]) {
    int16_t root[3];
    if (!frameWordsAt(level, frameWord + 6, 3, root)) {
        out[0] = out[1] = out[2] = 0.0;
        return false;
    }
    for (int i = 0; i < 3; ++i) out[i] = int32_t(root[i]) - reference[i];
    return true;
}

int32_t laraRemapTarget(const Level* level, int32_t m, bool laraRemap) {
    if (!laraRemap || m != 0 || level == nullptr) return m;
    if (!hasLaraRemap(level->generation)) return m;
    const uint32_t wanted = laraRemapObjectId(level->generation);
    for (int64_t i = 1; i < int64_t(level->moveableCount); ++i) {
        const Moveable* candidate = moveableAt(level, i);
        if (candidate != nullptr && candidate->objectId == wanted) return int32_t(i);
    }
    return m;
}

void walkMeshTree(const Level* level, const Moveable& moveable, int32_t stackRoom,
                  MeshTreeWalk& walk) {
    walk.steps.assign(moveable.meshCount, MeshTreeStep{});
    // What each matrix pushed and not yet popped was: the step current when it was pushed.
    std::vector<int32_t> pushed;
    const auto push = [&](int32_t current) {
        if (int64_t(pushed.size()) >= stackRoom) return false;
        pushed.push_back(current);
        return true;
    };
    int32_t current = kPoseOrigin;
    walk.beginPush = push(current);
    for (int i = 0; i < moveable.meshCount; ++i) {
        MeshTreeStep& step = walk.steps[size_t(i)];
        step.mesh = moveable.startingMesh + i;
        step.drawn = meshAt(level, step.mesh) != nullptr;
        int32_t node[4];
        const int64_t nodeUnit = int64_t(moveable.meshTreeIndex) + 4 * int64_t(i - 1);
        if (i > 0 && meshTreeNodeAt(level, nodeUnit, node)) {
            if ((node[0] & 1) && !pushed.empty()) {
                current = pushed.back();
                pushed.pop_back();
                step.pop = true;
            }
            if (node[0] & 2) step.push = push(current);
            for (int c = 0; c < 3; ++c) step.offset[c] = node[1 + c];
        }
        step.parent = current;
        current = i;
    }
    walk.endPops = int32_t(pushed.size());
}

int32_t poseOps(const Level* level, const PoseRequest& request, int32_t stackRoom,
                std::vector<PoseOp>& ops) {
    ops.clear();
    const int32_t drawn = laraRemapTarget(level, request.moveable, request.laraRemap);
    const Moveable* moveable = moveableAt(level, drawn);
    if (moveable == nullptr) return -1;

    // The root offset relative to the reference frame; a frame that ends before it moves nothing.
    double root[3];
    frameRootOffset(level, int64_t(request.frameWord), request.referenceOffset, root);
    // Every mesh of the moveable gets an entry, however many it has. The scratch is the call's own:
    // the exporter poses on several threads, and thread-local objects that free memory when their
    // thread ends crash MinGW's runtime at that moment.
    std::vector<MeshAngles> angles;
    decodeFrameAngles(level, int64_t(request.frameWord) + 9, moveable->meshCount, angles);
    const bool blended = request.blend > 0.0;
    std::vector<MeshAngles> blendAngles;
    if (blended) {
        double blendRoot[3];
        frameRootOffset(level, int64_t(request.blendFrameWord), request.referenceOffset, blendRoot);
        for (int c = 0; c < 3; ++c) root[c] += (blendRoot[c] - root[c]) * request.blend;
        decodeFrameAngles(level, int64_t(request.blendFrameWord) + 9, moveable->meshCount,
                          blendAngles);
    }
    MeshTreeWalk walk;
    walkMeshTree(level, *moveable, stackRoom, walk);

    if (walk.beginPush) ops.push_back(makeOp(PoseOp::Push));
    for (size_t i = 0; i < walk.steps.size(); ++i) {
        const MeshTreeStep& step = walk.steps[i];
        if (i == 0) ops.push_back(translation(root));
        if (step.pop) ops.push_back(makeOp(PoseOp::Pop));
        if (step.push) ops.push_back(makeOp(PoseOp::Push));
        ops.push_back(translation(step.offset));
        if (blended) {
            addBlendedRotation(angles[i], blendAngles[i], request.blend, ops);
        } else {
            const MeshAngles& a = angles[i];
            if (a.y != 0.0) ops.push_back(PoseOp{PoseOp::Rotate, 0, 1, 0, a.y, 0});
            if (a.x != 0.0) ops.push_back(PoseOp{PoseOp::Rotate, 1, 0, 0, a.x, 0});
            if (a.z != 0.0) ops.push_back(PoseOp{PoseOp::Rotate, 0, 0, 1, a.z, 0});
        }
        if (step.drawn) {
            PoseOp draw = makeOp(PoseOp::Draw);
            draw.mesh = step.mesh;
            ops.push_back(draw);
        }
    }
    for (int32_t i = 0; i < walk.endPops; ++i) ops.push_back(makeOp(PoseOp::Pop));
    return moveable->meshCount > 0 ? int32_t(moveable->startingMesh) : -1;
}
