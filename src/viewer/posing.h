// Posing the selected moveable in the frame the animation state names, on GL's model-view stack:
// the operation list of model/pose.h for the viewer state's selection, frame and reference
// offset, replayed with GL calls and the render meshes.
#pragma once

#include <cstdint>
#include <vector>

#include "model/pose.h"

// The operations that pose moveable `selectedObject` in the frame at `frameWord` relative to
// `referenceOffset` (blended `frameBlend` of the way to the animation's next stored frame), with
// the Lara re-mapping when `laraRemap` is on; sets `currentMesh` to the drawn moveable's first
// mesh. Nothing for a moveable the level lacks. See walkMeshTree for how the stack is kept
// within `stackRoom` and balanced.
void poseMoveableOps(std::vector<PoseOp>& ops, int32_t stackRoom = kAmpleStackRoom);

// Replays pose operations on the current GL model-view matrix, drawing the render meshes.
void replayPoseOps(const std::vector<PoseOp>& ops);

// The room the model-view stack has for more pushes in the current context.
int32_t modelviewStackRoom();

// Poses and draws the selected moveable on the current GL model-view matrix.
void poseMoveable();
