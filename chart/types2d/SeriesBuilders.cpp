// SeriesBuilders.cpp - series renderers of the two-dimensional chart types (see the header's status table).
#include "chart/types2d/SeriesBuilders.h"

OSErr BuildBubbles() { return noErr; }
