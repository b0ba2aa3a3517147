// A rule that reaches up into the viewer: what the layer check must refuse.
#include "viewer/viewer_state.h"
