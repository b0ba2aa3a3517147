// Stepping through the objects of the current mode and cycling the mode: shared by the keys
// ('+', '-', 'M') and the popup menu's entries of the same names.
#pragma once

void nextObject();
void previousObject();
void cycleViewMode();
