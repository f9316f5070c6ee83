// DashedDrawing.h - the dashed outlines of whole elements drawn through QuickDraw: each function builds
// the element's outline as one polygon in window pixels in the shared polygon buffer, dashes it with
// DrawDash at the window's scale, the element's dash code and pen width, and empties the buffer. The
// caller has set the pen pattern and colours; fills are the caller's.
#pragma once

#include "drawing/core/ElementTable.h"

// Arcs (ovals, rounded corners, arc elements) are drawn from arc handles: CalcDrawSlice's form
// (chart/types2d/DrawSlice.h).

void DashRectElement(DocWindow window, ElementRec* element);
void DashLineElement(DocWindow window, ElementRec* element);
void DashArrowElement(DocWindow window, ElementRec* element, Point from, Point to);
void DashPolyElement(DocWindow window, ElementRec* element);
void DashOvalElement(DocWindow window, ElementRec* element);
void DashArcElement(DocWindow window, ElementRec* element);
void DashBezierElement(DocWindow window, ElementRec* element);
void DashRRectElement(DocWindow window, ElementRec* element);
// Flattens every section of arc (converted with LargeToLocal) into the open polygon; disposes of arc.
void BuildRRSection(DocWindow window, Handle arc);
