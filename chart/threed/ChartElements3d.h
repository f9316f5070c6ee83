// ChartElements3d.h - chart drawing elements made from large-coordinate geometry for the 3-D builders and the
// chart engine's colour legends: each is appended to the element table being built (theEHH) and tagged with
// its chart part, series and category.
//
// | function                                              | status    | built by                 |
// |-------------------------------------------------------|-----------|--------------------------|
// | BuildRectElement, BuildPolyLineElement                | built     |                          |
// | BuildALine, Build3dLine, BuildPolyElement,            | not built | three-dimensional charts |
// | BuildMultiPolyElement, Build4Poly, Build3d4Poly and   |           |                          |
// | the rest of the 3-D geometry services                 |           |                          |
#pragma once

#include "drawing/core/ElementTable.h"
#include "drawing/core/LargeCoords.h"

#include <cstdint>

// The chart tag of an element (a work record).
struct ChartInfoRec {
    int16_t partId;
    int16_t series;
    int16_t category;
};

// A rectangle (type 5) with |rect| as its defining rectangle and bounds: its index, or -1 when no element
// can be made.
int16_t BuildRectElement(const GraphicElement* attributes, const ChartInfoRec* info, const LargeRectRec* rect);
// Closes the open poly-list item that starts at |item| and makes it a chart polyline (type 24): its index;
// 0 with nothing made when the item holds no points; -1 when no element can be made.
int16_t BuildPolyLineElement(const GraphicElement* attributes, const ChartInfoRec* info, int32_t item);
