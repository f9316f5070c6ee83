// PieLabels.h - the value labels of pie slices: one label per slice with a usable value, placed around the
// circle on the slice's mid angle, and the steps the total and series-name labels (PieDecorations.h) share.
//
// A label's place:
//   label point  on the mid angle, at the ring's middle (or, with the donut option, the middle of what the
//                hole leaves of the ring), or for outside labels (position 3) beyond the pie's edge by the
//                general record's distance; the slice's explode distance is added either way;
//   region       where the point lies against the centre: 1 right, 2 straight above or below, 4 left;
//   edge         on which side of the point the label goes (Edge table in PieLabels.cpp, by the general
//                record's orientation);
//   reference    an empty rectangle at the point (position 2: the label's own box centred on the point,
//                grown by 500 points so that it never counts as too tight), moved by the slice record's
//                stored offsets; SetShowValue then places the label against it.
// Labels are tagged part -70 with (slice, ring series) for the stacked pie (19) and the multi-pie (38),
// (slice, 0) for every other type; the slice record is read with the same keys for the multi-pie and with
// (slice, 0) otherwise.
//
// Angles here are radians in doubles, 0 at twelve o'clock, growing clockwise, the reference angle included.
#pragma once

#include "chart/engine/ChartRecords.h"
#include "chart/engine/DataPass.h"
#include "chart/types2d/PieSlices.h"
#include "core/CellBlock.h"
#include "drawing/core/LargeCoords.h"
#include "toolbox/Types.h"

#include <cstdint>

// Bits of PieOptionsRec::options that the labels and decorations read (kPieOptHideSliceBorders: PieSlices.h).
constexpr int16_t kPieOptDonut = 0x1;     // a hole of holeSize percent of the plot frame in the middle
constexpr int16_t kPieOptShowSum = 0x2;   // the series total written in the middle

// Position codes of the pie labels' general record (part 77).
enum PieLabelPosition : uint8_t {
    kPieLabelsNone = 1,       // no slice labels
    kPieLabelsCentred = 2,    // centred on the point in the ring (the stacked pie then labels every ring)
    kPieLabelsOutside = 3,    // beyond the pie's edge by the record's distance
    kPieLabelsFloating = 20,  // value-label elements centred on their point
};

// Regions of a label point against the pie's centre.
enum PieLabelRegion : int16_t {
    kPieRegionRight = 1,
    kPieRegionLevel = 2,      // straight above or below the centre
    kPieRegionLeft = 4,
};

// 0x4 of the general record's flag word: clear every slice's stored offsets in the next build, once.
constexpr uint32_t kPieLabelsResetOffsets = 0x4;

// The working record of the pie label builders (a work record in the caller's frame, never stored).
struct PieLabelRec {
    int16_t series;               // series (ring) being labelled
    int16_t category;             // slice number
    int16_t seriesUsable;         // 1 when the series could be opened
    int16_t hasText;              // 1 when the slice's label text is not empty
    CategoryCursorRec cursor;
    CellValueRec value;           // the slice value in value.n.number
    double seriesTotal;
    double startAngle;            // radians
    double endAngle;
    double midAngle;
    int16_t region;               // PieLabelRegion
    int32_t radiusV, radiusH;     // half the plot frame's height and width (integer halves)
    int32_t centreV, centreH;     // the plot frame's centre (integer halves of the sums)
    LargePointRec labelPoint;
    int32_t offsetV, offsetH;     // from the label point to the label box's top-left corner
    int32_t textHeight, textWidth;
    int16_t labelElement;         // index in theEHH; -1 none
    int16_t lineElement;          // leader line of a series name; -1 none
    ShowValuesRec general;        // part 77: the pie's label settings
    ShowValuesRec slice;          // part -70 of the slice (part -261 for the total)
    char labelText[256];          // made by MakeShowValueString (UTF-8, zero-terminated)
    int16_t edge;                 // ShowValueEdge handed to SetShowValue
    PieOptionsRec options;        // part 95
    TickLabelRec seriesLabel;     // part -69 of a series name
    LineRec leaderLine;           // part -22 of its leader line
    int16_t ringCount;            // from the slice build record
};

// Labels the slices of the series from build->firstSeries up to build->lastSeries (of the stacked pie with
// position 2: from series 1) unless the general record's position is 1. 0, 4022 (no free element), a
// format-list status, a data status or a non-zero Stop. Elements made before a failure stay. The one-time
// offset reset (flag 0x4 of part 77) is cleared after the loop whatever its outcome.
int16_t BuildPieLabels(SliceBuildRec* build);

// A new label element (type 17; 78 for position 20) with the slice record's text attributes and the label
// text; record->labelElement, textWidth and textHeight are set. 0, 4022 or AddChartLabel's status.
OSErr InitPieLabelElement(PieLabelRec* record);
// A new label element of elementType with these text attributes and the record's label text; sets
// record->labelElement, textWidth and textHeight. 0, 4022 or AddChartLabel's status.
OSErr MakePieLabelElement(PieLabelRec* record, int16_t elementType, const TextElement* text);
// Moves the label element's bounds and defining rectangle by the slice record's stored offsets.
void ApplydHdV(PieLabelRec* record);

// The steps that place one label, in their order (each reads what the one before it wrote):
// DoOffCircle: the end and mid angles of the slice from the start angle, value and total, and the label
// point; 0 or the status of reading the slice's top-face record (its explode distance).
OSErr DoOffCircle(PieLabelRec* record);
// DoRegionCase: region and offsets from the label point and the text size (position 2: centred offsets,
// region unchanged; a point on the centre itself: centred offsets too).
void DoRegionCase(PieLabelRec* record);
// SetPieValueEdge: the edge from the Edge table (an orientation outside 1-4 counts as 1).
void SetPieValueEdge(PieLabelRec* record);
// MakePiePositionRect: the reference rectangle of the label.
void MakePiePositionRect(PieLabelRec* record, LargeRectRec* reference);
