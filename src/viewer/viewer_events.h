// What the viewer tells the window that shows its animation state (the control panel): the viewer
// changes its state and says what changed; the listener redraws itself from the viewer state.
// The viewer knows nothing of the panel beyond this one listener.
#pragma once

enum class ViewerChange {
    AnimationSelected,  // a new animation's frame range is set: frame and animation sliders resized
    AnimationsCounted,  // the selected moveable's animations were counted and animation 0 selected
    FrameStepped,       // playback moved to the next frame: frame slider and label at once
    PlaybackEnded,      // a single play reached its end and stopped
    AnimationChained,   // game-speed playback went on into the next animation: animation slider
};

using ViewerListener = void (*)(ViewerChange change);

// Installs the listener (null: nobody listens).
void setViewerListener(ViewerListener listener);
// Tells the listener, if there is one.
void announce(ViewerChange change);
