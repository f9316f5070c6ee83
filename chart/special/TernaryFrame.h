// TernaryFrame.h - ternary charts (types 30 and 42): compositions of three components plotted inside a
// triangle whose sides carry the value axes 1, 3 and 5. This file owns the triangle, which axis lies on which
// side, the build order, the back, the axis lines, ticks and grids, the shared axis scale and the default
// records; the data points are TernaryPoints.h's, the tick labels and axis titles TernaryLabels.h's.
//
// Geometry (large coordinates, v downward). With the plot frame (top, left, bottom, right) and its middle
// m = (left + right) / 2, truncated:
//   axes as drawn:    A = (top, m), B = (bottom, right), C = (bottom, left); side 1 A to B (the right side),
//                     side 2 B to C (the base), side 3 C to A (the left side);
//   axes switched:    A = (bottom, right), B = (top, m), C = (bottom, left); side 1 A to B (up the right
//                     side), side 2 B to C (down the left side), side 3 C to A (along the base).
// The triangle fills the frame; it is not made equilateral. A point's fractions (p, q, r) of sides 1, 2 and 3
// put it at r A + p B + q C. A tick value t is the fraction along its side: ticks and grid lines outside 0-1
// lie on the sides' extensions.
//
// Side selectors (16-bit): 0, 768 and 1536 name axes 1, 3 and 5; the selector plus 0x1000 is the value
// kind of the side's data column (first, second, third column of a series); 1536 is the component the percent
// form (type 42) derives as the remainder to 1.
//
// Ternary options, part 132 (6 bytes, one per chart):
//   OFFSET SIZE FIELD
//      0     2  arrangement: which axis lies on which side, 1-6 (any other stored value is taken as 1)
//      2     4  flags: kTernaryFlag...
//
// | function                                             | status | built by |
// |------------------------------------------------------|--------|----------|
// | GetTriAxisFormats                                    | built  |          |
// | BuildTernaryChart, BuildTernary2Chart, the format    | built  |          |
// | and default procedures, FindCorrectTernarySide,      |        |          |
// | InitTriPoints, GetFakeSelector, the frame builders   |        |          |
#pragma once

#include "chart/engine/ChartRecords.h"
#include "chart/engine/DataPass.h"
#include "chart/engine/FormatList.h"
#include "core/CellBlock.h"
#include "drawing/core/LargeCoords.h"
#include "toolbox/Types.h"

#include <cstdint>

enum : uint32_t {
    kTernaryFlagDropLines = 0x1,         // drop lines from every point to the three sides
    kTernaryFlagProjectedLabels = 0x2,   // tick labels turned to run outward along their ticks
    kTernaryFlagRotatedTitles = 0x4,     // axis titles turned along their sides, else upright
    kTernaryFlagCornerTitles = 0x8,      // axis titles at the triangle's corners, else beside the sides' middles
    kTernaryFlagFlat = 0x10,             // ticks and tick labels set horizontally or vertically
};

#pragma pack(push, 2)
struct TernaryOptionsRec {
    int16_t arrangement;   // 0
    uint32_t flags;        // 2
};
#pragma pack(pop)
static_assert(sizeof(TernaryOptionsRec) == 6);

// The build record of one ternary build, made afresh for every build and handed to every step.
struct TernaryBuildRec {
    LargePointRec sides[6];          // side 1 start, end, side 2 start, end, side 3 start, end
    AxisRec axes[3];                 // the axis record of each side (the readers point at them)
    DataCursorRec readers[3];        // one per side, opened by the data loop
    int16_t series;
    int16_t category;
    int16_t selectors[3];            // of sides 1, 2, 3
    CellValueRec valueCell;          // where a value is read
    CellValueRec sideValues[3];      // the current point's value of each side (the double at byte 2)
    TernaryOptionsRec options;       // copy of part 132
    int32_t labelDistances[3];       // per side, how far its tick labels reach from the side line
};

// 1 while a type-42 chart builds (the percent form), else 0.
extern int16_t ternaryPercent;

// Builders of types 30 and 42 (the latter: the percent form on, then BuildTernaryChart). The percent form is
// off again on every way out. 0 or the first error of a step.
OSErr BuildTernaryChart();
OSErr BuildTernary2Chart();
// The basic parts of a new ternary chart (both types): 0 or the first error.
OSErr FormatTernaryChart();
OSErr FormatTernary2Chart();
// Default records of the ternary parts (the part id's sign is ignored).
OSErr DefaultTernaryParts(FormatRequestRec* request);
OSErr DefaultTernary2Parts(FormatRequestRec* request);

// Makes axes 3 and 5 of the current ternary chart copies of axis 1 (scale, steps, number format, tick
// settings), each keeping its own line attributes and axis number. 0 or a format-list error.
OSErr GetTriAxisFormats();
// The axis on the side a user chose (1 the left side, 2 the right side, anything else the base) of the
// current chart: 1, 3 or 5, or a positive format-list error.
int16_t FindCorrectTernarySide(int16_t position, const GeneralRec* general);

// The triangle, side selectors and options of a build: 0 or a positive format-list error.
OSErr InitTriPoints(TernaryBuildRec* build);
// The axis a selector names: 1, 3 or 5; 0 for any other value.
int16_t GetFakeSelector(int16_t selector);
// The side selectors of an arrangement (1-6; any other value counts as 1).
void TernarySelectors(int16_t arrangement, bool switched, int16_t selectors[3]);

// The frame elements: 0, 4022 without a free element, a format-list error or the tick list's error.
OSErr BuildTernaryBack(TernaryBuildRec* build);
OSErr BuildTernaryTicks(TernaryBuildRec* build);
OSErr BuildTernaryGrids(TernaryBuildRec* build);
OSErr BuildTernaryAxes(TernaryBuildRec* build);

// The tick length of kind 5 (major) or 6 (minor) on the axis, from its part 62 record. 0 or a positive
// format-list error.
OSErr InitUserTickLength(int16_t kind, int16_t axis, int32_t* length);
// The point at fraction f along side (1-3) of the build, truncated toward zero and held in 32 bits.
LargePointRec FindPointOnLine(const TernaryBuildRec* build, int16_t side, double f);
// The side whose direction a side's ticks and labels follow: 3 for 1, 1 for 2, 2 for 3.
inline int16_t NeighbourSide(int16_t side)
{
    return side == 1 ? 3 : int16_t(side - 1);
}
