// SpiderCharts.h - spider charts (type 41): one value axis per category, the axes leaving a common centre
// like the spokes of a wheel, evenly spaced around the full circle; every series is a closed figure through
// its values on the axes (an unstroked area and, as its own element, an outline).
//
// Geometry: category i of N points in the direction a(i) = s x 2 x pi x (i - 1) / N, s = +1 (clockwise) or
// -1 (kSpiderCounterClockwise). PolarToLCS adds the start angle and measures clockwise from straight up
// (0 is the top of the plot frame, +pi/2 its right). A radius is an axis value measured from the axis's
// alpha; each axis is scaled so that its omega reaches the ellipse inscribed in the plot frame. Large
// coordinates (1/256 point), v growing downwards.
//
// Per-category axis records: part -2 keyed by category number 1 to theNumCategories (SpiderAxes.h makes
// them); each has its own tick list in theTickList under the same number.
//
// | function / record                                  | status | built by |
// |----------------------------------------------------|--------|----------|
// | SpiderBuildRec, SpiderAreaWorkRec                  | built  |          |
// | InitSpider, InitSpiderAxis, GetSpiderAxisFormat,   | built  |          |
// | GetSpiderTickFormat, GetSpiderTickLengthFormat,    |        |          |
// | SpiderAngle, PolarToLCS, InitSpiderAreaCategory    |        |          |
// | BuildSpiderChart, FormatSpiderChart,               | built  |          |
// | DefaultSpiderParts                                 |        |          |
// | BuildSpiderAreas and its steps                     | built  |          |
// | SpiderCat, SpiderCats (SpiderLabels.cpp)           | built  |          |
#pragma once

#include "chart/engine/ChartRecords.h"
#include "chart/engine/DataPass.h"
#include "chart/engine/FormatList.h"
#include "drawing/core/LargeCoords.h"
#include "toolbox/memory/Handles.h"

#include <cstdint>

// SpiderOptionsRec flags (part 172; default kSpiderArrows).
enum : int16_t {
    kSpiderArrows = 0x0001,             // category-group arcs, boundary ticks and arrow heads
    kSpiderCounterClockwise = 0x0002,   // categories follow each other counter-clockwise
    kSpiderCommonAxis = 0x0004,         // every category uses axis 1's record, tick formats, lengths and ticks
    kSpiderNoMaxLabels = 0x0008,        // no axis-end value labels
    kSpiderCategoryGrids = 0x0010,      // spokes half-way between the axes
    kSpiderRadiusMajorGrids = 0x0020,   // circles at axis 1's major ticks
    kSpiderNoAreas = 0x0040,            // series unfilled; outlines brought to the front
    kSpiderNoOutlines = 0x0080,         // no series outlines
    kSpiderRadiusMinorGrids = 0x0100,   // circles at axis 1's minor ticks
    kSpiderNoAxes = 0x0200,             // no axis lines and no ticks
    kSpiderBreakAtMissing = 0x0400,     // an outline breaks at a missing value instead of passing the centre
};

// Label, group and tick parts of a spider chart.
enum : int16_t {
    kSpiderPartMaxLabels = 216,
    kSpiderPartCategoryLabels = 217,
    kSpiderPartGroupArcs = 218,
    kSpiderPartGroupTicks = 219,
    kSpiderPartGroupHeads = 220,
    kSpiderPartGroupLabels = 221,
    kSpiderPartValueLabels = 222,
};

// The state of one spider build, shared by the area, frame and label builders and the symbol pass.
struct SpiderBuildRec {
    int16_t category;           // the current category (axis), 1-based
    int16_t series;             // the current series
    AxisRec axis;               // the current axis's record
    LargePointRec lineStart;    // the current axis line: the centre ...
    LargePointRec lineEnd;      // ... and the axis end
    LargePointRec centre;       // the centre of the plot frame
    double hScale;              // large units per axis unit of the current axis
    double vScale;
    SpiderOptionsRec options;
    double startAngle;          // the options' start angle in radians
};

// The work record of one BuildSpiderAreas call.
struct SpiderAreaWorkRec {
    int16_t usable;             // 1 when the current category's value can be plotted
    int16_t open;               // 1 while a poly item of the current series and pass is open
    DataCursorRec reader;
    CellValueRec cell;          // the current category's value
    double angle;               // a(i) of the current category
    int32_t item;               // the open poly item
    AreaRec area;               // the series' area record (part -24)
    int16_t pass;               // 0 area, 1 outline
    LargePointRec previous;     // the last outline point
    int16_t firstMissing;
    int16_t lastMissing;
    LargePointRec first;        // the outline's first usable point
    int16_t firstUsable;
    int16_t hasPrevious;        // the previous point is a usable point of the current run
};

// Reads the options (part 172) into a cleared state, its start angle in radians and the centre of the plot
// frame: 0 or a positive format-list status.
OSErr InitSpider(SpiderBuildRec* state);
// The axis record of |category| (axis 1 with kSpiderCommonAxis in flags) into *axis: 0 or a positive status.
OSErr GetSpiderAxisFormat(int16_t category, AxisRec* axis, int16_t flags);
// The 36-byte tick format of |partId| (-5 major, -6 minor) for the category: 0 or a positive status.
OSErr GetSpiderTickFormat(int16_t partId, int16_t category, GridTickRec* format, int16_t flags);
// The tick lengths (part -62) of the category: 0 or a positive status.
OSErr GetSpiderTickLengthFormat(int16_t category, TickLengthRec* lengths, int16_t flags);
// Loads the axis of state->category and its scales: half the frame's extent per (omega - alpha); an axis
// whose omega equals its alpha gets scales 0. 0 or a positive status.
OSErr InitSpiderAxis(SpiderBuildRec* state);
// a(i) = s x 2 x pi x (i - 1) / theNumCategories (0 without categories).
double SpiderAngle(const SpiderBuildRec* state, double category);
// The point of |radius| (an axis value, measured from the current axis's alpha) in direction |angle|.
void PolarToLCS(const SpiderBuildRec* state, double radius, double angle, LargePointRec* point);
// Loads the axis of state->category with its scales (InitSpiderAxis) and sets work->angle to its direction
// when a work record is given: 0 or a positive status.
OSErr InitSpiderAreaCategory(SpiderBuildRec* state, SpiderAreaWorkRec* work = nullptr);

// The builder of type 41: back, areas, symbols, values, then (unless kGeneralFlagDataOnly) radius grids,
// category grids, axes, ticks and labels; outlines and symbols brought to the front. 0 or the first status.
OSErr BuildSpiderChart();
// A new spider chart's general record: InitPartFormat's status.
OSErr FormatSpiderChart();
// The default record of a spider part: 0, or DefaultPart's status for parts of no spider meaning.
OSErr DefaultSpiderParts(FormatRequestRec* request);

// Areas (pass 0) and outlines (pass 1) of every series, from the last series to the first, each series'
// area before its outline. 0, a positive format status, a value-reader status, 4022 or a Stop status.
OSErr BuildSpiderAreas(SpiderBuildRec* state);
OSErr InitSpiderAreaSeries(SpiderBuildRec* state, SpiderAreaWorkRec* work);
OSErr GetFirstLastGoodCat(SpiderBuildRec* state, SpiderAreaWorkRec* work);
OSErr GetSpiderData(SpiderBuildRec* state, SpiderAreaWorkRec* work);
// Appends one point to the open poly item: 0 or 4022.
OSErr AddSpiderCorner(SpiderBuildRec* state, SpiderAreaWorkRec* work, LargePointRec point);
OSErr CloseArea(SpiderBuildRec* state, SpiderAreaWorkRec* work);
OSErr CloseOutline(SpiderBuildRec* state, SpiderAreaWorkRec* work);

// Category names (SpiderLabels.cpp): every category's name, each zero-terminated, one after another, with
// *count = theNumCategories; a category without a usable label is named by the category word and its
// number. Null with *count 0 on failure. The caller owns the handle.
Handle SpiderCats(int16_t* count);
// One category's name as a new handle holding a zero-terminated string; null when it cannot be made.
Handle SpiderCat(int16_t category);
