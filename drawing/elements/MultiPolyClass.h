// MultiPolyClass.h - multi-polygon elements (type 48): several polygons sharing one set of graphic
// attributes in one element. With a fill they are drawn inside the even-odd combination of all of them, so
// where they overlap an even number of times the fill shows a hole; without one every outline is drawn
// whole. They are reshaped together when resized, turned, flipped or snapped to the grid.
//
// | function                              | status |
// |---------------------------------------|--------|
// | MultiPolyClass                        | built  |
// | SetMultiPolyBounds                    | built  |
// | MakeMultiPolyClip, MakePolyRgn        | built  |
//
// The data handle holds one multi-polygon item at its start (ChartPolys.h: 8-byte header, then per polygon
// a 16-bit count n and n LargePointRec, packed), points relative to the element's origin. Bounds and
// defining rectangle are both the box of all points. Items come with documents: counts are checked
// against the handle and a walk ends at the first polygon that does not lie within it.
#pragma once

#include "drawing/core/ElementTable.h"
#include "toolbox/quickdraw/QuickDraw.h"

int16_t MultiPolyClass(int16_t message, DocWindow window, void* data);

// Stores the box of all points of all polygons (origin added, normalised; it starts one unit above and
// left of the first point) as both the bounds and the defining rectangle.
void SetMultiPolyBounds(ElementTableHandle table, int16_t index);
// A new region (the caller disposes of it): the even-odd combination of all the element's polygons, in
// window pixels. Null when the element has no polygon.
RgnHandle MakeMultiPolyClip(DocWindow window, const ElementRec* element);
// A new region outlined by the polygon of points (LargePointRec, anchor added) in window pixels.
RgnHandle MakePolyRgn(DocWindow window, Handle points, int32_t anchorV, int32_t anchorH);
