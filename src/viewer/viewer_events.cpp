// The one listener of the viewer's changes.
#include "viewer/viewer_events.h"

namespace {
ViewerListener viewerListener = nullptr;
}

void setViewerListener(ViewerListener listener) { viewerListener = listener; }

void announce(ViewerChange change) {
    if (viewerListener != nullptr) viewerListener(change);
}
