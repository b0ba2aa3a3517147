// Animation selection and playback: how many animations the selected moveable has, the frame
// range of the selected one, the reference offset, and the stepping of a playing animation, which
// the main window's display drives once per frame. Each change is announced to the viewer's
// listener (viewer/viewer_events.h), which keeps the control panel in step.
#pragma once

#include <cstdint>

struct Animation;

// Recounts the animations of moveable `selectedObject` and selects its animation 0.
void countMoveableAnimations();
// Selects animation n of the selected moveable (relative to its animationIndex).
void selectAnimation(int32_t n);
// frameWord and referenceOffset from the first frame of the current animation.
void setReferenceFrame();
// Shows the selected moveable's own base frame; the animation state is kept.
void rewindToMoveableFrame();
// One display's worth of playback: count down or step a frame, and keep the loop going.
void stepAnimation();

// referenceOffset from the root offset (words 6, 7 and 8) of the frame at word f; kept as it is
// when the level's frames end before them. Shared with the panel's Play and Rewind.
void takeReferenceOffset(int64_t f);
// Words per frame as playback steps them: frameStep, or 1 while no animation has set it.
int32_t playbackFrameStep();
// Where frameWord lies in the current animation, from 0 (its first frame) to 1 (its last).
double playbackFramePosition();

// The current animation of the selected moveable (its animationIndex + currentAnimation); null
// when the moveable has no animations or the level lacks that record. Shared with the panel.
const Animation* currentAnimationRecord();
// A selectedObject that is no moveable index (left over from StaticMesh mode) goes back to 0.
// Shared with the panel's Play and Rewind and with the mode cycle.
void clampSelectedMoveable();
