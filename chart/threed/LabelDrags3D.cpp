// LabelDrags3D.cpp - label drags of three-dimensional charts (see the header's status table).
#include "chart/threed/LabelDrags3D.h"

void Drag3DTextItem(const ElementRec*, LargePointRec, LargePointRec, int16_t) {}
