// Animation selection and playback: how many animations the selected moveable has, the frame
// range of the selected one, the reference offset, and the stepping of a playing animation, which
// the main window's display drives once per frame, frame by frame or (game speed) by the clock.
// Each change is announced to the viewer's listener (viewer/viewer_events.h), which keeps the
// control panel in step.
#pragma once

#include <cstdint>

#include "model/game_playback.h"

struct Animation;

// Recounts the animations of moveable `selectedObject` and selects its animation 0.
void countMoveableAnimations();
// Selects animation n of the selected moveable (relative to its animationIndex).
void selectAnimation(int32_t n);
// frameWord and referenceOffset from the first frame of the current animation.
void setReferenceFrame();
// Shows the selected moveable's own base frame; the animation state is kept.
void rewindToMoveableFrame();
// One display's worth of playback: count down or step a frame, and keep the loop going. With game
// speed on, advance by the time since the last display instead (stepGameSpeed).
void stepAnimation();

// ---- game speed ---------------------------------------------------------------------------------

// Key G and the menu: game speed on or off, with the status line saying which. The pose goes back
// to the stored frame at frameWord, and the clock starts afresh.
void toggleGameSpeed();
// One display's worth of game-speed playback: the seconds since the last step (at most a quarter
// of a second) advance the position by model/game_playback.h at the speed slider's factor; the
// stored frame reached becomes frameWord, the rest of the way to the next frame frameBlend; an
// animation that ends stops on its last frame (Single Play) or goes on into its chain (Continuous),
// selecting the animation it leads to. Posts the next redisplay, also after the last step, so that
// the last frame is drawn.
void stepGameSpeed();
// The clock starts afresh: the next step advances by nothing (Play, after a pause).
void restartGameClock();
// The pose shows the stored frame at frameWord as it is; everything that moves frameWord outside
// game-speed playback calls it.
void dropFrameBlend();
// Where playback stands: the current animation and frameWord's stored frame plus frameBlend, held
// within the animation's frames.
GamePosition shownGamePosition();
// Shows a position of the current animation: frameWord, lastFrameWord and currentFrame at its
// stored frame, frameBlend at the rest; announces a new stored frame to the panel.
void showGamePosition(double frame);
// The clock game speed reads, in seconds: a steady clock unless a test sets its own (null: the
// steady one again).
void setGameClock(double (*seconds)());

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
