// What the viewer tells the windows that show its state (the control panel, the Objects window):
// the viewer changes its state and says what changed; each listener redraws itself from the
// viewer state. The viewer knows nothing of those windows beyond their listeners.
#pragma once

enum class ViewerChange {
    AnimationSelected,  // a new animation's frame range is set: frame and animation sliders resized
    AnimationsCounted,  // the selected moveable's animations were counted and animation 0 selected
    FrameStepped,       // playback moved to the next frame: frame slider and label at once
    PlaybackEnded,      // a single play reached its end and stopped
    ObjectShown,        // the mode or the object shown changed: lists of objects follow
    AnimationChained,   // game-speed playback went on into the next animation: animation slider
};

using ViewerListener = void (*)(ViewerChange change);

// Adds a listener; one already listening is not added twice.
void addViewerListener(ViewerListener listener);
// Stops a listener; one that is not listening is ignored.
void removeViewerListener(ViewerListener listener);
// Tells every listener, in the order they were added.
void announce(ViewerChange change);
