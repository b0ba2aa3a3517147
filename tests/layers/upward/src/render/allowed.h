// Drawing may include the rules below it.
#include "model/texels.h"
