// ElementBounds.h - recomputing an element's bounds and defining rectangle from its points.
//
// Point handles (LCS points relative to the element's origin): polygons and polylines hold n
// LargePointRec (n = size / 8); multi-polygons the multi form of a poly-list item; Bezier curves three
// points per anchor (incoming control, anchor, outgoing control), segment k running from point 3k+1 through
// 3k+2 and 3k+3 to 3k+4.
#pragma once

#include "drawing/core/ElementTable.h"

ElementRec* BoundPoly(ElementRec* element);
void SetPolyBounds(ElementTableHandle table, int16_t index);
void BoundMultiPoly(ElementRec* element);
void SetLineBounds(ElementTableHandle table, int16_t index);
void AdjustLineBound(ElementRec* element);
void SetRectBounds(ElementTableHandle table, int16_t index);
void SetBezierBounds(DocWindow window, ElementTableHandle table, int16_t index);
void CleanBound(LargeRectRec* rect);
