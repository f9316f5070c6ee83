// TimeLine.h - the time-line chart (type 21): events along one date or number axis drawn through the middle
// of the plot frame, each with a text label beside the axis joined to its point by a kinked event tick.
// This header holds what the time line's four files share: the options record, the build context, the
// event label table and the procedures each file offers the others. TimeLine.cpp owns the chart-type
// procedures, the squashed frame, the axis line and its ticks; TimeLineEvents.cpp the event labels and
// event ticks; TimeLineOrder.cpp the event order and the manual placement of labels; TimeLinePlacement.cpp
// the automatic placement.
//
// Orientation: the time axis is axis 3, horizontal through the frame's vertical middle; with the axes
// switched it is axis 1, vertical through the horizontal middle. The plot frame is squashed to a band one
// large unit thick along the axis (the axis scaling then maps only along it). The own side is where the
// options put events: above a horizontal axis or right of a vertical one with kTimeLineTicksInside, else
// below or left.
//
// Events: series s, category c of the pass; its position the value of the series' second column (kind
// 0x1300) on the time axis, its label the text of the first column (kind 0x1000; a number or date is shown
// in its cell's format). No usable value: no event; an empty text: an event without a label (it still takes
// a place in the order). A chart holds at most kMostTimeLineSlots series x categories.
//
// Time-line options, part 149 (38 bytes; 40 in common files):
//   OFFSET SIZE FIELD
//      0     4  nearLength: the event tick's straight first segment, from the axis (default 1536, 6 points)
//      4     4  midLength: across the axis, the slanted middle segment; also the half-width of the band
//               labels keep clear of (3072)
//      8     4  farLength: the last segment, from the kink to the label (1536)
//     12    12  the three lengths as they were when automatic placement last ran
//     24     4  labelGap: automatic placement's free space between neighbouring labels along the axis (2560)
//     28     4  labelMargin: space added on each side of a label along the axis (1536)
//     32     2  kept as stored
//     34     4  flags: kTimeLineLabelsMove, kTimeLineTicksInside; bits 2 and 3 the options dialog's
//               memory of the placement choice (not read by the build). Default 15.
// Auto-move information, part 155: one 48-byte AutoMoveInfoRec per event slot, written by automatic
// placement; manual placement needs it to be there (without it the labels are placed automatically again).
//
// | function                                                    | status | built by |
// |-------------------------------------------------------------|--------|----------|
// | BuildTimeLineChart, FormatTimeLineChart, DefaultTimeLineParts | built  |          |
// | SquashThePlotFrame, BuildTimeLineAxes, BuildTimeLineGridsTicks, | built |         |
// | InitGridTickLoop, DoGridTickLoop, TickPoints, OppositeAxis,     |        |         |
// | IsTickInside, kqHai, kqStoreF, kqReadF                          |        |         |
// | BuildEventLabels, BuildEventTicks, FindWhereLabelMeetsTick,     | built  |         |
// | KinkyTickPoints                                                 |        |         |
// | LoadIndexHandlesAndSort, ManualMovement, RotateLabelInCorner,   | built  |         |
// | WillTickBeSwitched, GetLabelMeetsTickPoint                      |        |         |
// | AutoMovement2 and its steps                                     | built  |         |
#pragma once

#include "chart/engine/ChartRecords.h"
#include "chart/engine/DataPass.h"
#include "chart/engine/FormatList.h"
#include "core/CellBlock.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/elements/LabelText.h"
#include "toolbox/Types.h"
#include "toolbox/memory/Handles.h"

#include <cstdint>

#pragma pack(push, 2)
struct TimeLineOptionsRec {
    int32_t nearLength;        //  0
    int32_t midLength;         //  4
    int32_t farLength;         //  8
    int32_t lastNearLength;    // 12
    int32_t lastMidLength;     // 16
    int32_t lastFarLength;     // 20
    int32_t labelGap;          // 24
    int32_t labelMargin;       // 28
    int16_t field32;           // 32
    uint32_t flags;            // 34
};

// One event slot's box as automatic placement lays it out (part 155 holds an array of them).
struct AutoMoveInfoRec {
    LargeRectRec rect;         //  0 the label's box: top, left, bottom, right
    LabelTextRec header;       // 16 a copy of the label's text header
    int32_t width;             // 36 the label's width, unplaced
    int32_t shift;             // 40 the last shift along the axis (its negation once undone)
    uint32_t flags;            // 44 bit 0: the inner row
};
#pragma pack(pop)
static_assert(sizeof(TimeLineOptionsRec) == 38);
static_assert(sizeof(AutoMoveInfoRec) == 48);

constexpr uint32_t kTimeLineLabelsMove = 0x1, kTimeLineTicksInside = 0x2;
// The movement last chosen for switched axes and for unswitched ones (the options dialog shows the one of
// the direction its switch box shows).
constexpr uint32_t kTimeLineAutoMoveSwitched = 0x4, kTimeLineAutoMoveUnswitched = 0x8;

// The most event slots (series x categories) a time line holds: the event order numbers them in 16 bits.
constexpr int32_t kMostTimeLineSlots = 32767;

// The build context of one time-line build, handed to every time-line procedure.
struct TimeLineBuildRec {
    int32_t verticalFirst;     // across a vertical axis: horizontal offsets of a tick's ends from the axis
    int32_t verticalSecond;
    int32_t horizontalFirst;   // across a horizontal axis: vertical offsets of a tick's ends
    int32_t horizontalSecond;
    int16_t partId;            // 5, 6 or 129: the ticks being drawn
    DataCursorRec valueCursor;
    CategoryCursorRec categoryCursor;
    int16_t series;
    int16_t category;
    CellValueRec valueCell;
    CellValueRec categoryCell;
    AxisRec axis;              // the time axis's record, which the value cursor reads through
};

// 1 once a build has made an event label; the event order of the build (TimeLineOrder.cpp).
extern int16_t oneLabelExists;
extern Handle myPositionIndexHandle;   // int16 slot numbers, sorted along the axis
extern Handle myPositionsHandle;       // int32 per slot: the event's large coordinate, kNoPosition without one
constexpr int32_t kNoPosition = 0x7FFFFFFF;

// ---- Chart-type procedures (TimeLine.cpp) -------------------------------------------------------------------
// The builder: 0 or the first error; a build that fails leaves none of its elements in the table.
OSErr BuildTimeLineChart();
OSErr FormatTimeLineChart();
OSErr DefaultTimeLineParts(FormatRequestRec* request);

// The time axis of the current chart (3, or 1 with the axes switched) and whether it runs vertically.
int16_t TimeAxis();
bool VerticalTimeAxis();
// The frame's middle across the axis and along it.
int32_t AcrossMiddle();
int32_t AlongMiddle();
int16_t OppositeAxis(int16_t axis);
// Bit 1 of the options' flags as 0 or 1: the events lie above (right of) the axis.
int16_t IsTickInside(const TimeLineOptionsRec* options);
// The options record: 0 or a positive format-list error.
OSErr ReadTimeLineOptions(TimeLineOptionsRec* options);

OSErr SquashThePlotFrame();
OSErr BuildTimeLineAxes(TimeLineBuildRec* context);
OSErr BuildTimeLineGridsTicks(TimeLineBuildRec* context);
// The tick length of part 5, 6 or 129 on the axis (129 takes the major length); 0 for any other part.
int32_t InitUserTickLength(int16_t partId, int16_t axis);
// The offsets of the context for part |partId|'s ticks: 0 or a positive error of reading the options.
OSErr InitGridTickLoop(int16_t axis, int16_t partId, TimeLineBuildRec* context, const GridTickRec* tick,
                       int32_t length);
OSErr DoGridTickLoop(TimeLineBuildRec* context, const AxisRec* axis, int16_t axisNumber);
OSErr TickPoints(TimeLineBuildRec* context, const AxisRec* axis, int16_t axisNumber, double value);

// The event label table: theNumSeries x theNumCategories element indexes (-1: no label), the slot of (s, c)
// being (s - 1) x theNumCategories + (c - 1).
int32_t kqHai(int16_t series, int16_t category);
int16_t kqStoreF(int16_t series, int16_t category, int16_t element, Handle table);
int16_t kqReadF(int16_t series, int16_t category, Handle table);
int16_t kqReadSlot(int32_t slot, Handle table);

// ---- Event labels and ticks (TimeLineEvents.cpp) -------------------------------------------------------------
OSErr BuildEventLabels(Handle table, TimeLineBuildRec* context);
OSErr BuildEventTicks(Handle table, TimeLineBuildRec* context);
// The rotation of the event labels (0, 90, 180, 270) from the opposite axis's label information.
OSErr EventLabelRotation(int16_t* rotation);
// Whether a label's bounds reach into the band of half-width midLength around the axis from its own side.
bool LabelIntrudes(const LargeRectRec& bounds, const TimeLineOptionsRec& options);
// Where the event tick meets a label of these bounds: 0 or a positive error of reading the options.
OSErr FindWhereLabelMeetsTick(int16_t axis, int16_t rotation, LargePointRec* meeting, const LargeRectRec& bounds,
                              int16_t* switched, int32_t descent, bool intrudes);
OSErr KinkyTickPoints(TimeLineBuildRec* context, const AxisRec* axis, int16_t axisNumber, double value,
                      int32_t meetV, int32_t meetH, int16_t switched);

// ---- Event order and manual placement (TimeLineOrder.cpp) ----------------------------------------------------
// The positions and their sorted index into myPositionsHandle and myPositionIndexHandle: 0 or an error.
OSErr LoadIndexHandlesAndSort(int16_t* count, TimeLineBuildRec* context);
// The slot at place j of the index in growing coordinate order (from the index's end on a vertical axis).
int16_t SlotAtPlace(int32_t place, int32_t count);
int32_t PositionOfSlot(int32_t slot);
OSErr ManualMovement(Handle table, TimeLineBuildRec* context);
// Lays label |index| (unplaced) out turned by |rotation| at its defining rectangle's place.
void RotateLabelInCorner(int16_t index, int16_t rotation, int16_t series, int16_t category);
OSErr GetLabelMeetsTickPoint(int16_t axis, int16_t rotation, LargePointRec* meeting, const LargeRectRec& bounds,
                             int16_t farEdge, int32_t descent);

// ---- Automatic placement (TimeLinePlacement.cpp) -------------------------------------------------------------
OSErr AutoMovement2(Handle table, TimeLineBuildRec* context);
