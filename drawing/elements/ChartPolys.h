// ChartPolys.h - chart-drawn poly elements: outlines a chart builder keeps in the poly list of the chart's
// parts table (PolyList.h), whose elements only name their item (poly list in subTable, item offset in
// polyOffset). For the length of one message the item's points are lent to the ordinary shape's class as
// the element's data handle, which is null again after every message.
//
//   CPolyLineClass (24) -> PolyLineClass   CPolyClass (25) -> PolyClass
//   CBezierClass (26)   -> BezierClass     CMultiPolyClass (35) -> PolyClass, once per polygon
//
// Multi-polygon items (8-byte header: 32-bit byte size, 32-bit polygon count; then per polygon a 16-bit
// count n and n LargePointRec, packed, so points lie at unaligned offsets) are walked with GetNextPoly and
// CopyNextPoly, which the multi-polygon class uses as well. Items come with documents: every count is
// checked against the handle, and a walk ends at the first polygon that does not lie within it.
#pragma once

#include "drawing/core/ElementTable.h"

int16_t CPolyLineClass(int16_t message, DocWindow window, void* data);
int16_t CPolyClass(int16_t message, DocWindow window, void* data);
int16_t CBezierClass(int16_t message, DocWindow window, void* data);
int16_t CMultiPolyClass(int16_t message, DocWindow window, void* data);

// The next polygon of a walk over the multi-polygon item at byte offset start of item (start >= 0 begins a
// walk, -1 continues it): a pointer to its first point inside the handle and *count its points, or null
// and 0 after the last polygon, or at a polygon that does not lie within the handle. The pointer is valid
// until the handle moves. One walk at a time.
const char* GetNextPoly(Handle item, int32_t start, uint16_t* count);
// The next polygon as a copy in one shared point handle (count x 8 bytes), or null after the last; the
// shared handle is disposed of then, and also when it cannot be sized (the walk ends early).
Handle CopyNextPoly(Handle item, int32_t start);
