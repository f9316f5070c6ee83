// Legends.h - the legends of the chart being built: the legend records (parts 96 and 116), their frames,
// the two-pass build of one legend, the column and row layout of its cells and the final move of every
// legend element into its cell; the legend frames that chart objects move and resize. The cells are made
// by LegendCells.h, the colour bars of contour, surface and intensity charts by ColourLegends.h.
//
// | function                                                 | status | built by |
// |----------------------------------------------------------|--------|----------|
// | BuildLegend, BuildOneLegend, GetLegendDefaults           | built  |          |
// | GetLegendSeriesRange, SetLegendRect, Get/SetOneLegendFrame| built  |          |
// | BadLegendOffset, FixBadLegendOffsets, DoLegendFrameInit  | built  |          |
// | InitSetCellSize, BuildLegendFrame, OrderCellSize,        | built  |          |
// | GetLegendColumns, GetLegendLocations, MoveLegendElements |        |          |
//
// Units: large coordinates (1/256 point). A legend's frame is its origin (the plot frame's top-left, or the
// 3-D origin on three-dimensional charts) plus its stored offset, with its stored size (height, width).
#pragma once

#include "chart/engine/ChartRecords.h"
#include "toolbox/Types.h"

#include <cstdint>

// LegendInfoRec flags above the key bits (LegendCells.h holds the key bits).
enum LegendOptionFlag : uint32_t {
    kLegendHorizontalBar = 0x100,   // colour bar lying horizontally
    kLegendWrapped = 0x10000,       // a name was wrapped
    kLegendAutoSize = 0x20000,
    kLegendNoWrap = 0x40000,        // names are not wrapped
    kLegendAutoPlace = 0x80000,
    kLegendFrameInit = 0x100000,
    kLegendImpossibleFlags = 0xF8E00000,   // a record with any of these is reset to kLegendRepairedFlags
    kLegendRepairedFlags = 0xE0001,
};

// LegendInfoRec kind bits.
enum LegendKind : int16_t {
    kLegendKindOverlay = 0x1,          // the chart has an overlay
    kLegendKindOverlaySection = 0x2,   // the cells now built belong to the overlay
    kLegendKindSeparate = 0x4,         // the overlay has a legend of its own
    kLegendKindSecond = 0x8,           // this is the second legend (part 116)
    kLegendKindMeasuring = 0x10,       // the measuring pass is running
};

constexpr int32_t kLegendGap = 9216;          // 36 points: between the chart and a new legend, between legends
constexpr int32_t kLegendKeySize = 5120;      // 20 points: the default and repaired key width and height
constexpr int32_t kLegendCellPad = 2560;      // 10 points
constexpr int32_t kLegendMaxLength = 1 << 24;   // 65,536 points: the longest key, spacing or size kept
constexpr int32_t kLegendMaxOffset = 1 << 28;   // the farthest offset kept
// The farthest frame edge kept: beyond any frame placed from its offset (origin, offset and size at their
// bounds), and the distance between two edges still within 32 bits.
constexpr int32_t kLegendMaxFrame = (1 << 29) + (1 << 28) + (1 << 25);

// The layout of one legend build: cells per full column, columns, full columns (they hold rowCount cells,
// the others one less), the left edge of every column (int32, from column 0) and the centre of every row
// (int32, from row 1). A work record.
struct LegendLayoutRec {
    int16_t rowCount;
    int16_t columnCount;
    int16_t fullColumns;
    Handle columnLefts;
    Handle rowCentres;
};

// Builds the current chart's legends (cell legends, colour bars, the size or whisker legend) into theEHH and
// stores the legend records back: 0 or the first error (a record status, 2000, 4015, a label status).
OSErr BuildLegend();
// Builds one legend from its record (readStatus 0: stored, -1: just defaulted); the record is updated.
OSErr BuildOneLegend(LegendInfoRec* legend, OSErr readStatus);
// The legend record of a new legend: 36 points right of everything the table holds, top-aligned with the
// plot frame (with the elements on 3-D charts), 1 x 1, automatic size and placement. 0.
OSErr GetLegendDefaults(LegendInfoRec* legend, int16_t partId);
// The series range listed by the legend whose frame is part 41 (legend 96) or 118 (legend 116) of chart
// chartId; other parts give -1, -1. 0 or a positive status.
OSErr GetLegendSeriesRange(int16_t chartId, int16_t framePart, int16_t* first, int16_t* last);
// Stores a moved or resized legend frame of chart chartId (part 41: legend 96, 118: legend 116, 237/238 the
// size legend, 286/287 the whisker legend; others: nothing). With trackUser a changed size clears
// kLegendAutoSize and a moved top or left clears kLegendAutoPlace. 0 or a positive status.
OSErr SetLegendRect(int16_t chartId, const LargeRectRec* newRect, int16_t framePart, int16_t trackUser,
                    const LargeRectRec* oldRect);
// The frame of legend 1 (part 96), 2 (part 116) or 3 (size or whisker legend) of the current chart: 0, the
// read status, or 1 for another frame number or a chart type without that legend.
OSErr GetOneLegendFrame(LargeRectRec* frame, int16_t which);
OSErr SetOneLegendFrame(const LargeRectRec* frame, int16_t which);
// 1 when the legend lies far outside the reference rectangle (beyond three times its larger side).
int16_t BadLegendOffset(const LargeRectRec* reference, const LegendInfoRec* legend);
// Takes the frame of the current chart's first element of framePart in the document's drawing into the
// record (offset, size, frame). 1.
int16_t FixBadLegendOffsets(LegendInfoRec* legend, int16_t framePart);
// The hook of kLegendFrameInit: changes nothing.
void DoLegendFrameInit(LegendInfoRec* legend);

// The steps of one legend build.
OSErr InitSetCellSize(const LegendInfoRec* legend);
OSErr BuildLegendFrame(const LargeRectRec* frame, int16_t framePart);
void OrderCellSize(const LegendInfoRec* legend);
OSErr GetLegendColumns(const LegendInfoRec* legend, LegendLayoutRec* layout);
OSErr GetLegendLocations(LegendInfoRec* legend, LegendLayoutRec* layout, OSErr readStatus);
OSErr MoveLegendElements(const LegendLayoutRec* layout, const LegendInfoRec* legend);

// Repairs a legend record read from a document: impossible flags become 0xE0001, negative key sizes 20
// points; key sizes, spacing, size and offset are bounded (kLegendMaxLength, kLegendMaxOffset).
void RepairLegendRecord(LegendInfoRec* legend);
// The origin legend offsets are taken from: the plot frame's top-left, or the 3-D origin.
LargePointRec LegendOrigin();
// The record's frame from its offset and size.
void SetLegendFrameFromOffset(LegendInfoRec* legend);
