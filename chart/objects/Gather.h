// Gather.h - building a chart's gather entry: the label and series ranges of the current data sheet's
// selection, the one-item text gathers of organisation charts, the empty stubs of library charts, copies of
// entries and the dirty bit.
//
// A gather entry is the BS sub-list of the gather list keyed by minus the chart id (ChartObjects.h holds
// its records). The k-th range (k = 0..4) of series group n is item 0x1000 + n + SeriesRangeOffsets[k]:
// 0x1000 + n values (the X of an X/Y group), 0x1300 + n the Y, 0x1600 + n, 0x1100 + n and 0x1200 + n the
// further ones. Item 0x1000 itself is the text reference of a text gather. Labels are 0x2000 (categories),
// 0x4000 (series names) and 0x6000 (the corner cell where the label row and column meet).
//
// The builder works from the notebook's current sheet: row 0 of a data sheet is its label row and column 0
// its label column; sheet flag 0x40 says series run down columns (clear: along rows). The number of
// consecutive columns (rows) that make one series group comes from the flags of the chart engine's
// current general record (theGeneral), which the caller has set up for the chart's type.
//
// Results are the builder's codes: 0 done; 1 nothing to gather or a store failed; 2 the entry could not
// be made; 900 only labels, or too few series for the chart type; 6001 nothing selected. A failure after
// the entry was made leaves the partly built entry in the list: the caller removes it.
#pragma once

#include "chart/objects/ChartObjects.h"
#include "document/notebook/Notebook.h"
#include "drawing/core/ElementLoop.h"

enum : int16_t {
    kGatherOK = 0,
    kGatherFailed = 1,          // no used cells in the selection, or a build step failed
    kGatherNoEntry = 2,         // the chart's sub-list could not be made
    kGatherOnlyLabels = 900,    // only the label row or column, or too few series for the chart type
    kGatherNothingSelected = 6001,
};

// Header flags (GatherHeaderRec::flags).
enum : uint16_t {
    kGatherFlagAlways = 0x1,
    kGatherFlagSeriesInColumns = 0x2,
    kGatherFlagSeriesInRows = 0x4,
    kGatherFlagText = 0x8,        // a text gather: its one item names an outline branch
    kGatherFlagWholeSheet = 0x10, // gathered from the whole used area, not the selection
};

constexpr uint16_t kRangeFlagText = 0x8000;   // GatherRangeRec::rangeFlags: a text reference, not cells

// Item 0x1000 of an organisation chart's entry is its link to the outline: the page whose outline family
// holds the chart's boxes and which organisation group of that family (from 1). Entries written before
// the link had a record of its own hold the same fields as a one-range list (a count of 1 first); both
// read alike, and only links made now start with 0.
constexpr int16_t kGatherOrgLink = 0x1000;
constexpr uint16_t kOrgLinkFromOutline = 0x8000;   // OrgLinkRec::flags: the chart takes its text from the outline

// Label flags found in a selection.
enum : int16_t {
    kLabelsInFirstColumn = 0x1,
    kLabelsInFirstRow = 0x2,
};

// General flags that group columns (rows) into series: 0x80 two ranges per series, with 0x100 three, with
// 0x800000 four, with 0x80000000 five; 0x20000 the first column (row) is one X range shared by every series.
constexpr uint32_t kGatherSharedFirstRange = 0x20000;

extern const int16_t SeriesRangeOffsets[5];   // {0, 0x300, 0x600, 0x100, 0x200}

#pragma pack(push, 2)
// A stored range list: count, then count ranges (2 + 12 x count bytes).
struct GatherRangeList {
    int16_t count;
    GatherRangeRec range[1];
};
static_assert(sizeof(GatherRangeList) == 14);

// The outline link of an organisation chart (item kGatherOrgLink), stored big-endian in every file form.
struct OrgLinkRec {
    int16_t zero;             //  0 0 (1 in the older one-range form)
    int16_t pageId;           //  2 drawing id of the page whose outline family holds the text
    uint16_t flags;           //  4 kOrgLinkFromOutline
    int16_t orgIndex;         //  6 which organisation group of the family, from 1
    int16_t reserved[3];      //  8 0
};
static_assert(sizeof(OrgLinkRec) == 14);

// One title entry of a data sheet's `titles` handle (after its 6-byte head; three entries), as the
// chart-titles window (framework/ChartTitles.h) fills it: the title's cell is the first cell.
struct SheetTitleEntryRec {
    int16_t kind;             //  0 0 or less: the slot is empty
    CellPos first;            //  2 the title's cell
    CellPos last;             //  6 the last cell of the selection it was taken from
    char text[128];           // 10
};
static_assert(sizeof(SheetTitleEntryRec) == 138);
#pragma pack(pop)

constexpr int32_t kSheetTitlesHead = 6;
constexpr int16_t kSheetTitleSlots = 3;

// The builder's working record (memory only, one per entry being built).
struct GatherBuildRec {
    Handle gatherList;
    int32_t entryOffset;      // the chart's sub-list in gatherList (position from the list's start)
    Handle cells;             // the data sheet's cell block (a text gather: the outliner's content)
    Handle pieces;            // BS list of the pieces of a disconnected selection, keyed 1, 2 ...; or null
    CellRect rect;            // the working rectangle; loses label rows and columns as they are taken
    int16_t sheetId;
    int16_t labelFlags;       // kLabelsInFirstColumn, kLabelsInFirstRow
    int16_t seriesCount;
    int16_t rangesPerSeries;  // 1 to 5
    int16_t key;              // minus the chart id
    int16_t firstPiece;       // first piece of a disconnected selection still to use as data
    uint32_t generalFlags;
    int16_t isText;
    int16_t isStub;
    int16_t chartType;
    uint32_t sheetFlags;
    int16_t orgDrawingId;     // text gathers: drawing of the document window, -1 without a window
    CellRect selection;       // the sheet's main selection as the header records it
    Handle extra;             // the sheet's further rectangles (not owned); null for text gathers and stubs
};

// Organisation-chart renumbering (CountOrgs) and the disconnected-selection splitter's working state.
extern int16_t OrgCount;
extern int16_t OrgCurrent;
extern Handle CurrentRange;   // the open piece (a GatherRangeList handle), or null
extern Handle TempList;       // the pieces being made
extern int16_t SeriesID;      // the id the next piece is stored under
extern int16_t SheetID;       // the sheet the pieces come from

// ---- Entry points --------------------------------------------------------------------------------------
// Builds chart chartId's entry from the current sheet of the current document (its selection, or its whole
// used area when wholeSheet is set); a text sheet gives a text gather. The codes above.
int16_t SelectToGather(int16_t chartId, int16_t chartType, int16_t wholeSheet);
// An entry naming organisation-chart branch orgIndex of the outline; renumbers the organisation charts of
// the document window's drawing around it. 0, 1 failure, 2 no entry.
int16_t MakeTextGather(int16_t chartId, int16_t chartType, int16_t orgIndex);
// An entry with a header and no ranges, for the first data sheet (the outliner for types 31 and 37); the
// current sheet and the window's front view are put back afterwards. Non-zero on success.
int16_t MakeGatherStub(int16_t chartId, int16_t chartType);
// Makes a sheet of the kind a stub needs front and current: the first data sheet (dataChart) or the
// outliner, adding one when there is none. Non-zero on success.
int16_t SetStubSheet(int16_t dataChart);
// Replaces the target's entry by a copy of the source's: 1, or 0 (no memory, or the old entry stayed).
int16_t CopyGather(int16_t sourceId, int16_t targetId);
// Copies every item of the source's entry except the title links into the target's: 1 done, 0 when
// memory is short or an item could not be stored.
int16_t CopyMultiGather(int16_t sourceId, int16_t targetId);
// Marks the chart's data to be read again: 1, or 0 without a gather list or an entry for the chart.
int16_t SetChartDirty(int16_t chartId);

// The outline link of the entry at entryOffset: true with *link when the item is there, holds a whole
// record and says the chart takes its text from the outline; false (and *link zeros) otherwise.
bool ReadOrgLink(Handle list, int32_t entryOffset, OrgLinkRec* link);
// Points the entry's link at organisation group orgIndex of page pageId's family, keeping what an
// existing link holds besides (its first field); a missing or short one is made anew. 1, or 0 when the
// item could not be stored.
int16_t WriteOrgLink(Handle list, int32_t entryOffset, int16_t pageId, int16_t orgIndex);

// Stores size bytes as item itemId of the sub-list at entryOffset: 1, or 0 on failure.
int16_t AddItemToList(Handle list, const void* data, int32_t size, int32_t entryOffset, int16_t itemId);
// The range list stored as item itemId of the sub-list (use at once: the list may move); null when the
// item is missing or too short for its count.
GatherRangeList* GetRangeList(Handle list, int32_t entryOffset, int16_t itemId);

// ---- The builder's steps -------------------------------------------------------------------------------
// The number of consecutive columns (rows) per series group for a chart type and general flags.
int16_t RangesPerSeries(int16_t chartType, uint32_t generalFlags);
// True when a one-cell selection names nothing: the cell is empty or outside the block.
Boolean CheckForNoRange(Handle cells, int16_t row, int16_t column);
// Label flags of a selection from its column-head cell (first row, second column) and row-head cell
// (second row, first column): the sheet's label row and column always count as labels, else text does.
int16_t AnalyzeSelection(Handle cells, CellPos columnHead, CellPos rowHead);
// False when the rectangle is only the label column or only the label row.
Boolean CheckOutRange(const CellRect& rect);
// False when there are no series, or fewer than two for the types that compare series (8, 53, 56, 59, 60).
Boolean CheckData(int16_t chartType, int16_t seriesCount);
int16_t CountOrgs(DocWindow window, ElementLoopRec* loop);
Boolean CreateLabelRanges(GatherBuildRec* build);
Boolean CreateSeriesRanges(GatherBuildRec* build, int16_t rangesPerSeries, int16_t orgIndex);
Boolean CreateHeader(GatherBuildRec* build, int16_t wholeSheet);
Boolean DisconToGather(GatherBuildRec* build, int16_t wholeSheet);
Boolean DisconLabels(GatherBuildRec* build);
Boolean DisconData(GatherBuildRec* build);
// Stores piece pieceId of the build's pieces as item itemId of the entry: 1, or 0.
Boolean CopyRange(GatherBuildRec* build, int16_t pieceId, int16_t itemId);
// Splits the sheet's selection (main rectangle, then each further one) into one piece per future series.
Boolean MakeTempRanges(Handle cells, const CellRect& main, Handle extra, uint32_t sheetFlags);
Boolean FillRange(const CellRect& rect);
Boolean StoreSeries();
// The first (n = 1) or second (n = 2) cell of a range list; false when it has no such cell.
Boolean GetCellN(Handle rangeList, int16_t n, CellPos* cell);
// Takes the top-left cell of the range list's first rectangle out of the range: false when the list is
// empty.
Boolean StripCell(Handle rangeList, CellPos* cell);
