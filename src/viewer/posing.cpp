// The viewer's posing of the selected moveable: the operation list of the posing rules for the
// viewer state (blended while game speed has the pose between two stored frames), replayed on
// GL's model-view stack with the render meshes.
#include "viewer/posing.h"

#include <GL/gl.h>

#include "render/render.h"
#include "viewer/animation.h"
#include "viewer/display.h"
#include "viewer/viewer_state.h"

void poseMoveableOps(std::vector<PoseOp>& ops, int32_t stackRoom) {
    PoseRequest request{viewer.selectedObject, viewer.frameWord, {}, viewer.laraRemap != 0};
    for (int i = 0; i < 3; ++i) request.referenceOffset[i] = viewer.referenceOffset[i];
    // Game speed's blend, towards the next stored frame when the animation has one.
    const int64_t next = int64_t(viewer.frameWord) + playbackFrameStep();
    if (viewer.frameBlend > 0.0 && next < viewer.endFrameWord) {
        request.blendFrameWord = int32_t(next);
        request.blend = viewer.frameBlend;
    }
    const int32_t firstMesh = poseOps(viewer.level, request, stackRoom, ops);
    if (firstMesh >= 0) viewer.currentMesh = firstMesh;
}

void replayPoseOps(const std::vector<PoseOp>& ops) {
    const RenderSettings settings = viewerRenderSettings();
    for (const PoseOp& op : ops) {
        switch (op.kind) {
            case PoseOp::Push: glPushMatrix(); break;
            case PoseOp::Pop: glPopMatrix(); break;
            case PoseOp::Translate: glTranslated(op.x, op.y, op.z); break;
            case PoseOp::Rotate: glRotated(op.angle, op.x, op.y, op.z); break;
            case PoseOp::Draw: drawRenderMesh(renderMeshOf(op.mesh), settings); break;
        }
    }
}

int32_t modelviewStackRoom() {
    GLint depth = 0;
    GLint maxDepth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    glGetIntegerv(GL_MAX_MODELVIEW_STACK_DEPTH, &maxDepth);
    return maxDepth - depth;
}

void poseMoveable() {
    static std::vector<PoseOp> ops;
    poseMoveableOps(ops, modelviewStackRoom());
    replayPoseOps(ops);
}
