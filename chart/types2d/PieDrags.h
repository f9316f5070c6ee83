// PieDrags.h - a pie slice pulled out of its pie (exploded) or a slice label moved, by dragging them in the
// chart: the constraint that keeps a dragged slice on its mid-angle ray and outside the centre, and what a
// finished drag stores for the next build.
//
// The editor's slice drag calls InitSliceDrag before it tracks, RestrictSliceDrag for every mouse position
// and UpdateSliceFormat after a completed drag; a dropped slice label goes to UpdatePieLabelFormat. What is
// stored: the slice's explode distance (byte 36 of its top-face record, part -33, keyed (slice, 0)), and a
// label's move added to the offsets at bytes 44 (horizontal) and 48 (vertical) of its ShowValuesRec. The
// chart is then rebuilt from the stored formats. All coordinates are large coordinates (1/256 point).
#pragma once

#include "chart/engine/ChartRecords.h"
#include "drawing/core/ElementTable.h"
#include "drawing/core/LargeCoords.h"
#include "toolbox/Types.h"

#include <cstdint>

// drag flags
enum SliceDragFlag : int16_t {
    kSliceDragMinH = 0x1,       // the horizontal minimum applies
    kSliceDragMaxH = 0x2,       // the horizontal maximum applies
    kSliceDragMinV = 0x4,       // the vertical minimum applies
    kSliceDragMaxV = 0x8,       // the vertical maximum applies
    kSliceDragHLeads = 0x10,    // the horizontal coordinate leads, the vertical follows the line
};

// One drag of a slice (the tracker holds it for the duration; a work record, never stored).
struct SliceDragRec {
    LargePointRec centre;       // of the plot frame (integer halves of the sums)
    double intercept;           // of the constraint line through the mouse start
    double slope;               // along the slice's mid-angle direction
    int32_t minH, maxH;         // mouse limits: where the slice would sit at the pie's centre
    int32_t minV, maxV;
    LargePointRec mouseStart;
    LargePointRec constrained;  // the last constrained mouse point
    LargePointRec sliceCentre;  // the slice element's centre when the drag began
    int16_t flags;              // SliceDragFlag
    double reserved[2];
};

// Prepares a drag of |slice| (a copy of the slice element of |table|) from |mouse|: the pie's centre (a
// multi-pie's slice: its own pie's frame, which becomes the current plot frame), the slice's mid angle
// (over both arcs of a slice drawn as two), the one-sided limit that keeps the slice from crossing the
// centre, and the line along the mid angle through the mouse start. Answers 1.
int16_t InitSliceDrag(ElementTableHandle table, ElementRec* slice, SliceDragRec* drag, LargePointRec mouse);
// A slice drawn as two adjoining arcs (same part and keys, different start) is taken as one: the copy's
// start moves back by the other arc's span when it equals that arc's end, its end on by that span when it
// equals that arc's start.
void CorrectForSplit(ElementTableHandle table, ElementRec* slice);
// The mouse point constrained to the drag's line and limits; the tracked image's centre moves with it.
// Answers the constrained vertical coordinate.
int32_t RestrictSliceDrag(ElementRec* image, SliceDragRec* drag, LargePointRec mouse);
// Stores the dropped slice's distance from the pie's centre, measured in the inner square of the plot frame,
// as its explode distance: for the whole slice, clearing its per-point exceptions (the pie chart always),
// or with perPoint as a per-point exception of the element. 0 or a format-list status.
int16_t UpdateSliceFormat(const ElementRec* image, const SliceDragRec* drag, int16_t perPoint);
// Adds a dropped label's move (vertical, horizontal) to the offsets of its record (its own part id and
// keys), or with perPoint stores it as a per-point exception. 0 or a format-list status.
int16_t UpdatePieLabelFormat(const ElementRec* label, int32_t dv, int32_t dh, int16_t perPoint);
