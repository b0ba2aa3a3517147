// Moveable posing: rotation-word decoding per generation, the Lara re-mapping, and the operation
// list that places each mesh through the mesh tree; poseMoveable replays that list on GL's
// model-view stack and draws the render meshes. Every frame word, mesh-tree node and mesh index is
// looked up through the checked accessors.
#include "viewer/posing.h"

#include <GL/gl.h>

#include "render/render.h"
#include "viewer/display.h"
#include "viewer/level_access.h"
#include "viewer/viewer_state.h"

namespace {

constexpr uint32_t kTr3LaraObjectId = 315;
constexpr uint32_t kTr4LaraObjectId = 8;

PoseOp makeOp(PoseOp::Kind kind) { return PoseOp{kind, 0.0, 0.0, 0.0, 0.0, 0}; }

// The matrices the operation list has pushed and not yet popped, and the pushes the stack can take.
class StackLevels {
public:
    StackLevels(std::vector<PoseOp>& list, int32_t room) : ops(list), room(room) {}
    void push() {
        if (held >= room) return;
        ops.push_back(makeOp(PoseOp::Push));
        ++held;
    }
    void pop() {
        if (held == 0) return;
        ops.push_back(makeOp(PoseOp::Pop));
        --held;
    }
    void popAll() {
        while (held > 0) pop();
    }

private:
    std::vector<PoseOp>& ops;
    int32_t room;
    int32_t held = 0;
};

}  // namespace

bool isTwoWordRotation(uint16_t w, int32_t generation) {
    return generation == 1 || (w & 0xC000) == 0;
}

MeshAngles decodeTwoWordRotation(uint16_t w, uint16_t w2) {
    MeshAngles angles;
    angles.x = ((w >> 4) & 0x3FF) * 0.3515625;
    angles.y = (((w & 0x000F) << 6) | (w2 >> 10)) * 0.3515625;
    angles.z = (w2 & 0x3FF) * 0.3515625;
    return angles;
}

MeshAngles decodeOneWordRotation(uint16_t w, int32_t generation) {
    const double value = generation == 4 ? (w & 0x0FFF) * 0.000244140625 * 360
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

void decodeFrameAngles(const Level* level, int64_t firstWord, int meshCount,
                       std::vector<MeshAngles>& angles) {
    angles.assign(meshCount > 0 ? size_t(meshCount) : 0, MeshAngles{});
    const int32_t generation = level != nullptr ? level->generation : 0;
    int64_t p = firstWord;
    for (int i = 0; i < meshCount; ++i) {
        uint16_t w = 0;
        if (!frameWordAt(level, p, &w)) return;
        ++p;
        if (isTwoWordRotation(w, generation)) {
            uint16_t w2 = 0;
            if (!frameWordAt(level, p, &w2)) return;
            ++p;
            angles[i] = decodeTwoWordRotation(w, w2);
        } else {
            angles[i] = decodeOneWordRotation(w, generation);
        }
    }
}

int32_t laraRemapTarget(const Level* level, int32_t m, bool laraRemap) {
    if (!laraRemap || m != 0 || level == nullptr) return m;
    uint32_t wanted;
    if (level->generation == 3) {
        wanted = kTr3LaraObjectId;
    } else if (level->generation == 4) {
        wanted = kTr4LaraObjectId;
    } else {
        return m;
    }
    for (int64_t i = 1; i < int64_t(level->moveableCount); ++i) {
        const Moveable* candidate = moveableAt(level, i);
        if (candidate != nullptr && candidate->objectId == wanted) return int32_t(i);
    }
    return m;
}

void poseMoveableOps(std::vector<PoseOp>& ops, int32_t stackRoom) {
    ops.clear();
    const Level* level = viewer.level;
    const int32_t drawn = laraRemapTarget(level, viewer.selectedObject, viewer.laraRemap != 0);
    const Moveable* moveable = moveableAt(level, drawn);
    if (moveable == nullptr) return;

    // The root offset relative to the reference frame; a frame that ends before it moves nothing.
    double ox = 0.0, oy = 0.0, oz = 0.0;
    int16_t root[3];
    if (frameWordsAt(level, int64_t(viewer.frameWord) + 6, 3, root)) {
        ox = int32_t(root[0]) - viewer.referenceOffset[0];
        oy = int32_t(root[1]) - viewer.referenceOffset[1];
        oz = int32_t(root[2]) - viewer.referenceOffset[2];
    }

    // Every mesh of the moveable gets an entry, however many it has.
    static std::vector<MeshAngles> angles;
    decodeFrameAngles(level, int64_t(viewer.frameWord) + 9, moveable->meshCount, angles);

    StackLevels stack(ops, stackRoom);
    stack.push();
    for (int i = 0; i < moveable->meshCount; ++i) {
        const int32_t k = moveable->startingMesh + i;
        double dx = 0.0, dy = 0.0, dz = 0.0;
        if (i == 0) {
            viewer.currentMesh = k;
            PoseOp root = makeOp(PoseOp::Translate);
            root.x = ox;
            root.y = oy;
            root.z = oz;
            ops.push_back(root);
        } else {
            int32_t node[4];
            const int64_t nodeUnit = int64_t(moveable->meshTreeIndex) + 4 * int64_t(i - 1);
            if (meshTreeNodeAt(level, nodeUnit, node)) {
                if (node[0] & 1) stack.pop();
                if (node[0] & 2) stack.push();
                dx = node[1];
                dy = node[2];
                dz = node[3];
            }
        }
        PoseOp own = makeOp(PoseOp::Translate);
        own.x = dx;
        own.y = dy;
        own.z = dz;
        ops.push_back(own);
        const MeshAngles& a = angles[i];
        if (a.y != 0.0) ops.push_back(PoseOp{PoseOp::Rotate, 0, 1, 0, a.y, 0});
        if (a.x != 0.0) ops.push_back(PoseOp{PoseOp::Rotate, 1, 0, 0, a.x, 0});
        if (a.z != 0.0) ops.push_back(PoseOp{PoseOp::Rotate, 0, 0, 1, a.z, 0});
        if (meshAt(level, k) != nullptr) {
            PoseOp draw = makeOp(PoseOp::Draw);
            draw.mesh = k;
            ops.push_back(draw);
        }
    }
    stack.popAll();
}

void poseMoveable() {
    static std::vector<PoseOp> ops;
    GLint depth = 0;
    GLint maxDepth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    glGetIntegerv(GL_MAX_MODELVIEW_STACK_DEPTH, &maxDepth);
    poseMoveableOps(ops, maxDepth - depth);
    for (const PoseOp& op : ops) {
        switch (op.kind) {
            case PoseOp::Push: glPushMatrix(); break;
            case PoseOp::Pop: glPopMatrix(); break;
            case PoseOp::Translate: glTranslated(op.x, op.y, op.z); break;
            case PoseOp::Rotate: glRotated(op.angle, op.x, op.y, op.z); break;
            case PoseOp::Draw: drawRenderMesh(renderMeshOf(op.mesh)); break;
        }
    }
}
