// The control panel, "Mesh Controls": the widget handles, the panel's construction with the
// widget toolkit, the label texts, and the slider and button callbacks that drive animation
// selection and playback.
#pragma once

#include <string>

struct muiWidget;

extern muiWidget* animationSlider;
extern muiWidget* frameSlider;
extern muiWidget* speedSlider;
extern muiWidget* moveableSlider;
extern muiWidget* playButton;
extern muiWidget* stopButton;
extern muiWidget* rewindButton;
extern muiWidget* singlePlayButton;
extern muiWidget* continuousButton;
extern muiWidget* frameLabel;
extern muiWidget* animationLabel;
extern muiWidget* speedLabel;
extern muiWidget* moveableLabel;

// Creates the panel window (position (0, 538), 640 x 180) and every object, and leaves the panel
// window current.
void buildControlPanel();
// The panel's objects in UI list 1, in their creation order, without the window or the toolkit's
// GLUT callbacks (buildControlPanel calls it with the panel window current).
void createPanelObjects();

// Rewrites the four label texts from the viewer state; draws nothing.
void refreshPanelLabels();

void onAnimationSlider(muiWidget* object, int reason);
void onFrameSlider(muiWidget* object, int reason);
void onSpeedSlider(muiWidget* object, int reason);
void onMoveableSlider(muiWidget* object, int reason);
void onPlayButton(muiWidget* object, int reason);
void onStopButton(muiWidget* object, int reason);
void onRewindButton(muiWidget* object, int reason);
void onSinglePlay(muiWidget* object, int reason);
void onContinuous(muiWidget* object, int reason);
