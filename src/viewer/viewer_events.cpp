// The listeners of the viewer's changes.
#include "viewer/viewer_events.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<ViewerListener> viewerListeners;
}

void addViewerListener(ViewerListener listener) {
    if (listener == nullptr) return;
    if (std::find(viewerListeners.begin(), viewerListeners.end(), listener) !=
        viewerListeners.end()) {
        return;
    }
    viewerListeners.push_back(listener);
}

void removeViewerListener(ViewerListener listener) {
    viewerListeners.erase(std::remove(viewerListeners.begin(), viewerListeners.end(), listener),
                          viewerListeners.end());
}

void announce(ViewerChange change) {
    // A copy: a listener may add or remove listeners while it hears the change.
    const std::vector<ViewerListener> listeners = viewerListeners;
    for (ViewerListener listener : listeners) listener(change);
}
