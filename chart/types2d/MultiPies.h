// MultiPies.h - the multi-pie chart (type 38): one pie per series, each built by the pie steps in a frame of
// its own, laid out on a grid of cells inside the grid area (the super frame); and the services that change
// the stored layout when the chart is resized or a frame is edited.
//
// Layout of the grid: the length L is the number of pies per grid row (per grid column with
// kMultiPieByColumns); n series then need (n - 1) / L + 1 rows (columns). A stored length below 1 counts
// as 1. Cells divide the super size evenly; a pie sits at the centre of its cell, moved by minus half the
// depth offsets when the chart has depth. With kMultiPieAutoSuperFrame the pies are first built around
// (0, 0), measured, and moved into a grid whose cells are 1.1 times the largest pie's bounds.
//
// Display-list chaining: each pie is built alone in theEHH's display list (MultiPieUpdateLink records its
// first, last and count and empties the list), so the per-pie steps that walk the list see one pie only;
// MultiPieReLink chains the recorded runs back into one list. A pie that made no elements is left out of
// the chain. A build that fails after the first pie chains what was made before it returns, so the table
// always holds one consistent display list.
//
// Stored after a build: part 138 (the options) and, per pie, its frame as part -148 under (pie, 0).
//
// | function / record                                  | status    | built by                            |
// |----------------------------------------------------|-----------|-------------------------------------|
// | MultiPieRec, MultiPieFrameRec, MultiPieLinkRec     | built     |                                     |
// | the option services MultiPie...                    | built     |                                     |
// | the build steps, BuildMultiPieChart                | built     |                                     |
// | FormatMultiPieChart                                | built     |                                     |
// | DefaultMultiPieParts                               | built     |                                     |
#pragma once

#include "chart/engine/ChartRecords.h"
#include "chart/engine/FormatList.h"
#include "core/FillHandle.h"
#include "drawing/core/LargeCoords.h"
#include "toolbox/Types.h"

#include <cstdint>

enum MultiPieFlags : uint32_t {
    kMultiPieByColumns = 0x1,          // the length counts pies per column; pies run down the columns
    kMultiPieAutoTargetFrames = 0x2,   // every build resets the target size to 100 points
    kMultiPieAutoSuperFrame = 0x4,     // the grid area fits the pies (1.1 x the largest bounds per cell)
    kMultiPieAutoLength = 0x8,         // every build sets the length to the square root of the series count
};
constexpr uint32_t kMultiPieDefaultFlags = 15;
constexpr int32_t kMultiPieTargetSize = 25600;   // 100 points
constexpr int16_t kMultiPieTitleAbove = 1, kMultiPieTitleBelow = 2, kMultiPieNoTitles = 3;

#pragma pack(push, 2)
// One pie's frame and measures (a work record).
struct MultiPieFrameRec {
    LargeRectRec frame;    //  0 the pie's plot frame: the target size scaled by the size mode, at its centre
    double total;          // 16 SumSeries of the series
    int32_t boundWidth;    // 24 twice the larger distance from the frame's centre to the left or right bound
    int32_t boundHeight;   // 28 the same vertically
};
static_assert(sizeof(MultiPieFrameRec) == 32);

// One pie's run of the display list (a work record): first and last display index, element count; first
// and last are -1 for a pie that made no elements.
struct MultiPieLinkRec {
    int16_t first;
    int16_t last;
    int16_t count;
};
static_assert(sizeof(MultiPieLinkRec) == 6);
#pragma pack(pop)

// The working record of one multi-pie build (native layout, never stored).
struct MultiPieRec {
    LargeRectRec savedFrame;       // the chart's plot frame when the build started
    MultiPieOptionsRec options;    // part 138, with the automatic length and target size applied
    int16_t currentPie;            // 1-based series of the pie being built
    Handle links;                  // MultiPieLinkRec per pie once MultiPieReLink took them over; else null
    FillHandleRec linkBuffer;      // the runs while the pies are built
    Handle frames;                 // MultiPieFrameRec per series
    uint8_t reserved[24];
    int16_t originPass;            // 1 while the pies are built around (0, 0)
    int32_t maxBoundWidth;         // the largest bounds over all pies (CalcMaxBoundFrame)
    int32_t maxBoundHeight;
    int16_t pass;                  // 1, or 2 when the frames are laid out again on the fitted grid
    DepthRec depth;                // part 71
};

// ---- Option services (the chart objects, the drawing editor and the options dialog call them) ----------

// length = integer square root of theNumSeries.
void MultiPieSetAutoLength(MultiPieOptionsRec* options);
// target width and height = 100 points.
void MultiPieSetAutoTargetFrames(MultiPieOptionsRec* options);
// Read part 138 of the current chart, clear kMultiPieAutoSuperFrame (kMultiPieAutoTargetFrames), store it:
// the store's result (a read error is returned before anything is stored).
OSErr MultiPieClearAutoSuperFrame();
OSErr MultiPieClearAutoTargetFrames();
// The target size becomes the rectangle's width and height (their magnitudes); kMultiPieAutoTargetFrames
// is cleared and part 138 stored: the store's result.
OSErr MultiPieNewTargetFrame(const LargeRectRec* frame);
// The chart was resized from oldFrame to newFrame: the target width is scaled by new width / old width and
// the target height by new height / old height (each truncated; an old extent of 0 leaves its target as it
// is), kMultiPieAutoSuperFrame and kMultiPieAutoTargetFrames are cleared (so that the next build keeps the
// scaled size) and part 138 stored: the store's result.
OSErr MultiPieResizeBound(const LargeRectRec* oldFrame, const LargeRectRec* newFrame);

// ---- The chart type's procedures -------------------------------------------------------------------------

// Builds every pie of the current chart into theEHH: 0 or the first failing status.
OSErr BuildMultiPieChart();
// A new multi-pie chart's parts: part 1 and the axis record -2 of axis 1. 0 or the first error.
OSErr FormatMultiPieChart();
// Defaults by the part id without sign: 1 the general record of type 38 (flags 0); 148 all zero; 95 all
// zero (reference angle 0); 138 flags 15, length LongSqrt(theNumSeries), size mode 1, target 100 x 100
// points, titles above; every other part as the stacked pie.
OSErr DefaultMultiPieParts(FormatRequestRec* request);

// ---- Build steps -----------------------------------------------------------------------------------------

// The plot frame is saved, the options read (a read error is returned) and made automatic as their flags
// say, the link buffer and the frame handle (32 bytes per series) made (4022 when memory runs out), the
// depth record read. The current pie is 1.
OSErr InitMultiPie(MultiPieRec* multi);
// The grid: rows and columns for theNumSeries pies (each at least 1).
void MultiPieGrid(const MultiPieRec* multi, int16_t* rows, int16_t* columns);
// The centre of pie |pie| (1-based) on the grid of the saved frame's top-left and the super size; (0, 0)
// during the origin pass.
void GetCenter(const MultiPieRec* multi, int16_t pie, LargePointRec* centre);
// Every pie's total (SumSeries; a short series counts with the sum it has) and frame: the target size times
// the scale of the size mode (1; total / largest total; square root of the total / largest square root; 1
// for any other mode and when the largest is 0), centred on GetCenter. 0 or the first error.
OSErr FillPlotFrameList(MultiPieRec* multi);
// 1 while the current pie is one of the chart's series.
int16_t CheckMultiPie(const MultiPieRec* multi);
// The current pie's frame becomes the plot frame of theChart (not stored).
void SetMultiPiePlotFrame(const MultiPieRec* multi);
// Pie |pie|'s frame record (zeros for a pie the build has no frame for).
MultiPieFrameRec GetMultiPieFrame(const MultiPieRec* multi, int16_t pie);
// The current pie's bounds measured from its frame's centre: every element now in the display list.
void CalcBoundFrame(MultiPieRec* multi);
// The current pie's target-frame rectangle (part -146 attributes, tagged (-146, 1, pie)): 0 or 4022.
OSErr BuildMultiPieTargetFrame(MultiPieRec* multi);
// Records the display list as the current pie's run and empties it: 0 or 2000.
OSErr MultiPieUpdateLink(MultiPieRec* multi);
void NextMultiPie(MultiPieRec* multi);
// Chains the recorded runs, then what the display list holds now, into theEHH's display list (pies without
// elements left out; the table's count the sum of the runs' counts) and keeps the runs in |links|: 0.
OSErr MultiPieReLink(MultiPieRec* multi);
void CalcMaxBoundFrame(MultiPieRec* multi);
// The super size from the grid and the largest bounds (x 1.1); the plot frame becomes that size at the
// saved top-left and is stored in the chart list: 0 or the list error.
OSErr CalcSuperFrame(MultiPieRec* multi);
// Moves each pie's elements (titles: part -42 whose first key is the pie; others: whose second key is
// the pie) by its frame's centre.
void MovePies(MultiPieRec* multi);
// The grid-area rectangle (the plot frame, part -73 attributes of key 5), first in the display list.
OSErr BuildSuperFrame(MultiPieRec* multi);
// Disposes of the working handles; safe to call twice.
void CleanMultiPie(MultiPieRec* multi);
