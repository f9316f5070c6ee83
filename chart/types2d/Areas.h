// Areas.h - the filled areas of area charts: one chart polygon per series, stacked on the series before it,
// with depth faces along its sides and flat faces where its outline runs along the plot edge the depth
// points to.
//
// Outline. Series s is walked forward along its tops (the running sum of series first..s) and back along
// the tops of the series below it, so each area lies on the one before; a missing value adds nothing, and
// the area pinches to no thickness there. Category c sits at c - 0.5 on the category axis (c - 1 when the
// axis has its categories on the ticks). On a logarithmic value axis the sums are of raw values and each
// vertex takes the logarithm once; the stack base is then 10 to the power of the axis's break start.
//
// Broken axes. The chart is built once per pair of axis segments; with kGeneralFlagClipBroken every
// outline step is clipped to the value range of the value-axis segment: points beyond it move onto the
// bound, with exact crossings where the outline leaves and re-enters it.
//
// Depth faces. Each outline edge on a needed side (start, top, end, bottom of the area) and its copy moved
// by the depth offset make a closed five-point face, tagged with the side's part (-26 start, -27 top, -25
// end, -61 bottom). The order of sides follows the depth direction; after all series the four side groups
// go to the front of the drawing order in that order. Where an outline arrives at and departs from the plot
// edge the depth points to (the edge of the value segment), one flat face joins the two places.
//
// Large coordinates are 1/256 point, v growing downwards.
//
// | function                                              | status | built by |
// |-------------------------------------------------------|--------|----------|
// | BuildAreas, AreasAreClean and the outline steps       | built  |          |
// | DoAreaDepth, BuildExposedTops and the face steps      | built  |          |
#pragma once

#include "chart/engine/ChartRecords.h"
#include "chart/engine/DataPass.h"
#include "core/CellBlock.h"
#include "core/FillHandle.h"
#include "drawing/core/ElementTable.h"
#include "drawing/core/LargeCoords.h"
#include "toolbox/Types.h"

#include <cstdint>

// The outline walk's passes.
enum AreaPass : int16_t { kAreaPassStart = 0, kAreaPassTops = 1, kAreaPassBottoms = 2, kAreaPassClosed = 3 };
// Clip states of an outline point against the value segment.
enum AreaClipState : int16_t { kAreaAbove = 0, kAreaInside = 1, kAreaBelow = 2 };
// Sides of an area outline.
enum AreaSide : int16_t { kAreaSideStart = 1, kAreaSideTop = 2, kAreaSideEnd = 3, kAreaSideBottom = 4 };
// A last vertex of none.
constexpr int32_t kAreaNoVertex = int32_t(0x80000000u);

// The working record of one BuildAreas call (native).
struct AreaBuildRec {
    int16_t series;
    int16_t category;           // 1-based
    int16_t pass;               // AreaPass
    CellValueRec value;         // each value as read; only its number is used
    AxisRec hAxis;              // narrowed to the segment being drawn
    AxisRec vAxis;
    AxisRec valueAxis;          // copy of the value axis (vertical; horizontal when switched)
    AxisRec categoryAxis;
    double pointH, pointV;      // the current outline point in axis units
    double current;             // the value coordinate of the current point
    Handle oldSums;             // theNumCategories doubles: the tops of the series below
    Handle newSums;             // theNumCategories doubles: the tops of the current series
    int16_t switched;
    LargePointRec depth;        // part 71 with kGeneralFlagDepth, else zero
    int16_t firstSeries, seriesStep, lastSeries;
    int32_t polygon;            // the open poly-list item of the current series
    int16_t anchor;             // the display list's last element when the segment began; -1: none
    int16_t firstCategory, categoryStep, lastCategory;
    double previousH, previousV;  // the previous outline point, before clipping
    int16_t clipState;          // AreaClipState of the previous point
    double upperBound, lowerBound;  // the value segment's largest and smallest value
    LargePointRec lastVertex;   // the last vertex added; both kAreaNoVertex: none
    int16_t valueAxisId;
    DataCursorRec cursor;       // the series' values on the value axis
};

#pragma pack(push, 2)
// One arrival at or departure from the depth edge.
struct AreaExposeEntryRec {
    int16_t firstVertex;
    int16_t lastVertex;         // equal to firstVertex
    int16_t one;                // always 1
    int16_t flag;               // see PushExpose
    int16_t partId;
    int16_t series;
    int16_t category;
    int32_t polygon;            // the poly-list offset of the area element
};
static_assert(sizeof(AreaExposeEntryRec) == 18);
#pragma pack(pop)

// Control-table slot: start vertex, end vertex, step, side.
enum : int { kControlStart = 0, kControlEnd = 1, kControlStep = 2, kControlSide = 3 };

// What the face steps read of an area element: its chart info and its polygon.
struct AreaElementRec {
    int16_t partId;
    int16_t series;
    int16_t category;
    int32_t polygon;            // poly-list offset
};

// The working record of the depth faces and exposed tops (native; set up per segment pair).
struct AreaExposeRec {
    int16_t element;
    // Top corner at the first category, top corner at the last category, bottom corner at the last category,
    // last vertex; then the first vertex and the three corners again (vertex indexes from 0).
    int16_t corners[8];
    LargePointRec firstPoint;
    int32_t direction;          // the step along the category direction of the first top edge (its sign)
    AreaElementRec area;        // the area element being processed
    LargePointRec current, previous;
    int16_t vertex, count, cornerState;
    int16_t control[4][4];
    int16_t slot, side;
    FillHandleRec exposed;      // AreaExposeEntryRec entries, newest first
    int16_t runVertex[2];
    int16_t edgeState;          // -1 unknown, 0 off the depth edge, 1 on it
    int32_t depthEdge;          // value coordinate of the edge the depth offset points to
    int32_t baseEdge;           // value coordinate of the edge where the value axis starts
    int16_t switched;
    int16_t exposedMode;
    int16_t towardBase;         // the depth offset points toward the base edge
};

// All area elements of the chart, or the previous build's when they are clean. switched: 1 when the value
// axis runs east-west. 0, a format-list status, a memory status or 4022 (no element, outline failure).
OSErr BuildAreas(int16_t switched);
// 1 when the previous build's area elements may be copied instead of rebuilt.
int16_t AreasAreClean();

// Outline steps.
OSErr InitAreaAxes(AreaBuildRec* record, int16_t switched, int16_t vertical, int16_t horizontal);
OSErr InitBrokenArea(AreaBuildRec* record, int16_t vertical, int16_t horizontal, int16_t switched,
                     AreaExposeRec* expose);
OSErr BuildBroakenAreas(AreaBuildRec* record, AreaExposeRec* expose, int16_t switched);
OSErr InitOldNewSums(AreaBuildRec* record);
OSErr InitAreaSeries(AreaBuildRec* record);
OSErr ExtendArea(DataCursorRec* cursor, AreaBuildRec* record);
void SetAreaVal(DataCursorRec* cursor, AreaBuildRec* record);
OSErr DoAreaPoly(AreaBuildRec* record);
int32_t CloseAreaPoly(AreaBuildRec* record);
// Clips the step from the previous point to the current one: 1 to 3 points (h, v pairs) into out.
int16_t GetHowMany(double out[6], AreaBuildRec* record);
OSErr AddAreaVertex(int32_t v, int32_t h, AreaBuildRec* record);
int16_t CalcNewState(double h, double v, double upper, double lower, int16_t switched);
// The points of one clip case (0-8, see Areas.cpp) into out as h, v pairs.
void ClipLine(double out[6], int16_t switched, double upper, double lower, double previousH, double previousV,
              double newH, double newV, int16_t clipCase);
bool TopsAreExposed(const AreaBuildRec* record);

// Depth faces and exposed tops.
OSErr DoAreaDepth(AreaBuildRec* record, AreaExposeRec* expose);
OSErr InitAreaDepth(AreaBuildRec* record, AreaExposeRec* expose);
OSErr AreaDepthSeries(AreaBuildRec* record, AreaExposeRec* expose);
OSErr IdentifyEnds(AreaExposeRec* expose);
OSErr FindCorners(AreaExposeRec* expose);
OSErr PushExpose(AreaExposeRec* expose);
void SetupDepthOrder(const AreaBuildRec* record, AreaExposeRec* expose);
void SetDepthControl(AreaExposeRec* expose, int16_t slot, int16_t start, int16_t end, int16_t step, int16_t side);
int16_t MapOrderToSide(const AreaExposeRec* expose);
OSErr BuildDepthElements(AreaBuildRec* record, AreaExposeRec* expose);
bool SideIsNeeded(const AreaBuildRec* record, const AreaExposeRec* expose);
OSErr BuildDepthSide(AreaBuildRec* record, AreaExposeRec* expose);
bool IsClippedAcrossNothing(const AreaBuildRec* record, const AreaExposeRec* expose, int16_t slot);
OSErr AddASide(LargePointRec point, int32_t h, int32_t v);
bool oppositeSign(int32_t a, int32_t b);
int16_t GetAreaDepthID(int16_t side);
OSErr BuildExposedTops(AreaBuildRec* record, AreaExposeRec* expose);
int16_t ExposeSortComp(int16_t i, int16_t j);
void ExposeSortSwap(int16_t i, int16_t j);
LargePointRec Expose2Point(const AreaExposeEntryRec& entry);
