// PieSlices.h - the slices of the pie-family charts (pie 11, stacked pie 19, multi-pie 38): one arc element
// per usable value, exploded slices moved out from the centre, and the element walks the pie steps share.
// The arc outline itself (CalcDrawSlice) is in DrawSlice.h.
//
// | function / record                               | status |
// |-------------------------------------------------|--------|
// | SliceBuildRec                                   | built  |
// | BuildPieSlices, MoveAllTopFaces, GetInnerSquare | built  |
// | GetFirstElement, GetNextElement                 | built  |
//
// Angles in elements are 32-bit 1/256 degree, 0 at twelve o'clock, growing clockwise, never normalised;
// inside the builders they are radians in doubles with the same origin and sense.
#pragma once

#include "chart/engine/ChartRecords.h"
#include "core/CellBlock.h"
#include "drawing/core/ElementTable.h"
#include "drawing/core/LargeCoords.h"
#include "toolbox/Types.h"

#include <cstdint>

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kAngleUnitsPerRadian = 14667.719555349075;   // 256 x 180 / pi

// Bit of PieOptionsRec::options: slices drawn without their radial edges.
constexpr int16_t kPieOptHideSliceBorders = 0x4;

// The working record of one slice build. The pie builder owns it (on its stack) and hands the same record
// to the slice, label, depth and donut steps; it sets step, firstSeries, lastSeries and ringCount first.
// CalcDrawSlice fills one of its own for the arc outline (one ring, total 360, private point buffer).
struct SliceBuildRec {
    int16_t reserved0;
    CellValueRec value;           // the current value as GetCategory delivers it; value.n.number the slice
    double secondAngle;           // always 0
    double pieceAngle;            // radians of the Bezier piece being emitted
    int32_t polyItem;             // what opening the point list answered
    double radiusH;               // large coordinates per unit of ring index
    double radiusV;
    double centreH;
    double centreV;
    double pointX, pointY;        // the unit-circle point being emitted (x right, y up)
    double crossX, crossY;        // where the piece's two end tangents meet
    double startX, endX;          // unit-circle x of the piece's start and end point
    double startY, endY;
    double controlFactor;         // fraction of the way from an end point towards the tangent crossing
    uint8_t reserved1[60];
    double seriesTotal;           // SumSeries of the ring (360 for CalcDrawSlice)
    double remainingAngle;        // radians of the slice not yet emitted
    double runningAngle;          // radians from the start angle to the current slice's start
    int16_t pointIndex;           // 0 to 4 within a piece
    int16_t currentSeries;        // the ring being built; 1 for CalcDrawSlice
    double sine, cosine;          // of minus the running angle
    LargeRectRec rect;            // the ellipse's bounding rectangle (CalcDrawSlice only)
    int16_t toPolyList;           // 1: the chart's poly list; 0: the private point buffer
    double maxPieceAngle;         // radians: pi/2 for slices, the caller's for CalcDrawSlice
    LargePointRec centre;         // integer ring centre
    int32_t ringRadiusV;          // radii of the current ring
    int32_t ringRadiusH;
    int32_t endAngle;             // the current slice, 1/256 degree
    int32_t startAngle;
    PieOptionsRec options;        // part 95
    int16_t step;                 // +1 or -1: direction of the series loop
    int16_t firstSeries;
    int16_t lastSeries;
    int16_t ringCount;            // concentric rings the plot frame is divided into
    // Set by BuildPieSlices when the slices and their labels would not fit the element table one element
    // each: the slices then gather into multi-polygons (see BuildPieSlices) and only slices of at least
    // kPackedLabelAngle get labels.
    int16_t packed;
};

// The narrowest slice (1/256 degree) that gets a label in a packed pie.
constexpr int32_t kPackedLabelAngle = 256;

// One arc element per usable value of every series from firstSeries to lastSeries (by step), appended in
// that order, tagged -33 (slice, ring series) on stacked pies and multi-pies, (slice, 0) otherwise. Values
// count by their absolute value; a cell that is no number makes no slice and takes no angle; a value of 0
// makes a hidden slice; a slice of a whole turn (or hidden slice borders) has neither radial edge. A
// series shorter than the categories makes the slices it has. 0 or the first failing status (4022 when
// no element is free). Slices already made stay.
// Packed: when the slices and labels would not fit the element table (room kept for the legend), each
// ring's slices of one look become one multi-polygon element (each slice its centre and its arc in chords
// of at most two degrees, moved out by its explode distance), tagged -33 with the keys of its first slice;
// hidden slices are left out. Charts that fit keep one arc per slice.
int16_t BuildPieSlices(SliceBuildRec* build);
// Moves every slice (part 33 or -33) out from the centre by its explode distance: 0 or a GetFormat status.
int16_t MoveAllTopFaces();
// The largest square centred in the current plot frame.
void GetInnerSquare(LargeRectRec* square);
// Walk the current chart's display list from its first element (GetFirstElement) or from after *index
// (GetNextElement) to the next element whose part id, without sign, is partId: its copy and index out, 0;
// 1 at the end of the list.
int16_t GetFirstElement(ElementTableHandle table, ElementRec* element, int16_t* index, int16_t partId);
int16_t GetNextElement(ElementTableHandle table, ElementRec* element, int16_t* index, int16_t partId);
