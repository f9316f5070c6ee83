// ChartData.h - the chart-list record and the chart data records of the info list: where each chart
// lives (drawing, element table and index), which data sheet feeds it, its type and flags, and a copy of
// its chart-list record; and finding a chart's element.
//
// | function / record                                   | status | built by |
// |-----------------------------------------------------|--------|----------|
// | ChartListRec, ChartDataRec, theInfoList              | built  |          |
// | GetChartData, GetChartDataPtr, FindChartInfo,        | built  |          |
// | SearchDrawLoop, VerifyChartData, GetNextChartID      |        |          |
// | AddChartData, DeleteChartData, CollectChartData,     | built  |          |
// | SetHardChartData, UpdateZeroSheetID,                 |        |          |
// | GetFirstRangePtr, UpdateChartData, SetChartData      |        |          |
// | CreateChartData, FindChartElement, GetNextChartText  | built  |          |
//
// The info list (GetInfoList, chart/objects) is a BS sparse list of two kinds of items: under a chart id
// (positive) the chart's 54-byte ChartDataRec; under minus a data-sheet id a BS sub-list whose items,
// keyed by chart id, hold that chart id (2 bytes), one per chart the sheet feeds.
//
// A record's element link (element table and index) is sound when the element at that index is a chart
// element of the record's chart id. Lookups with a positive chart id repair an unsound link by searching
// the document's drawings; the search reads the chart's type, flags and list record from the document's
// lists (the engine's current-chart globals when it is the current chart) and leaves which chart is
// current as it was.
//
// The notebook's current drawing (the page a chart being recorded lives on when its record names none) is
// the drawing of its `lastDrawingMade`.
#pragma once

#include "drawing/core/ElementTable.h"

#pragma pack(push, 2)

// One chart of the document's chart list (a BS sparse list keyed by chart id).
struct ChartListRec {
    Handle formatList;       //  0
    LargeRectRec plotFrame;  //  4
    Handle dataTypeList;     // 20
};
static_assert(sizeof(ChartListRec) == 24);

// Where a chart lives, kept in the document's info list under its chart id.
struct ChartDataRec {
    int16_t chartType;       //  0
    uint32_t generalFlags;   //  2
    int16_t chartId;         //  6
    int16_t ownerChartId;    //  8 the chart whose sub-chart this is; 0 for a chart of its own
    int16_t drawingId;       // 10 must be above 0 for the record to count
    int16_t sheetId;         // 12 the data sheet that feeds the chart
    ChartListRec chartList;  // 14
    Handle elementTable;     // 38
    int32_t elementIndex;    // 42 -1: unset
    Handle partsTable;       // 46
    int32_t gatherOffset;    // 50
};
static_assert(sizeof(ChartDataRec) == 54);

#pragma pack(pop)

// The document's info list as the last lookup found it; null when there was none.
extern Handle theInfoList;

// The record of chart |chartId| (looked up by its absolute value) copied to out. A positive id first has
// an unsound element link repaired (FindChartInfo) and copies the repaired record; a negative id reads the
// record as stored. The item's non-zero list offset when the record's drawing id is above 0 and its chart
// id is the absolute id; 0 when it is absent (or there is no info list) or does not count (out then holds
// it all the same when present).
int32_t GetChartData(int16_t chartId, ChartDataRec* out);
// The same lookup and repair, as a pointer to the record inside the info list (valid until the list
// changes); null when there is none. The drawing id is not tested.
ChartDataRec* GetChartDataPtr(int16_t chartId);
// Searches for the chart's element, first in the drawing of drawingId, then in every drawing of the
// notebook in order; finding it refreshes the chart's record (UpdateChartData). 0 when not found; else,
// with out, GetChartData's answer for the refreshed record (copied to out), without it 1.
int32_t FindChartInfo(int16_t chartId, int16_t drawingId, ChartDataRec* out);
// Walks the table (and the groups and multi-charts inside it) for the chart's element; the first found
// refreshes the chart's record and ends the walk with 1. 0 when the chart is not there.
int16_t SearchDrawLoop(DocWindow window, ElementTableHandle table, int16_t chartId);
// Refreshes the record of every chart element of the table, walking groups and multi-charts (after
// elements moved between tables).
void VerifyChartData(DocWindow window, ElementTableHandle table);
// The chart after *chartId (start with 0) among those the sheet feeds: sets *chartId and answers its
// non-zero list offset; 0 when there is no further one.
int32_t GetNextChartID(int16_t sheetId, int16_t* chartId);
// Stores the record under its chart id and lists the chart under its data sheet (making the sheet's
// sub-list when missing). Both ids (absolute values) must be above 0, else nothing happens and the result
// is 1. 0, or the list error (kListBadHandle without an info list).
OSErr AddChartData(const ChartDataRec* record);
// Removes the chart's id from its sheet's chart list and then its record: 1 when the record was removed,
// else 0 (no record, or the sheet does not list the chart).
int16_t DeleteChartData(int16_t chartId);
// Records a chart (which must be current) found at index of table with its parts table: type and flags
// from theGeneral, the list record from theChart, the ids settled by SetHardChartData and, for a chart fed
// by no sheet yet, UpdateZeroSheetID. 0 or the list error.
OSErr CollectChartData(int16_t chartId, int16_t index, ElementTableHandle table, Handle partsTable);
// Sets the record's chart id; a drawing id of 0 becomes the notebook's current drawing; a sheet id of 0
// becomes the sheet of the chart's first gathered range, else the data sheet the document window shows,
// else the notebook's remembered sheet (`chartState`) when it is a data sheet.
void SetHardChartData(ChartDataRec* record, int16_t chartId);
// Gives a chart fed by no sheet (sheet id 0) the sheet with the id before the notebook's next sheet id,
// or when that is no data sheet the first data sheet, or a new one; written into the chart's first
// gathered range, its gather header and the record. Nothing without a gather entry or that sheet.
void UpdateZeroSheetID(ChartDataRec* record);
// A pointer to the sheet id (second int16) of the first item of the gather entry past item 1 whose first
// int16 is not 0; null when none. Use at once: the gather list may move.
int16_t* GetFirstRangePtr(Handle gatherList, int32_t entryOffset);
// Refreshes (or first records) the chart's record: type, flags, list record, element link, parts table and
// gather offset. 0 or the list error (or the error of reading the chart).
OSErr UpdateChartData(int16_t chartId, int16_t index, ElementTableHandle table, Handle partsTable);
// Writes a record in place at the list offset when it is the chart's item, else as the chart's item.
OSErr SetChartData(int16_t chartId, int32_t offset, const ChartDataRec* record);
// A new info list for the current document, recording every chart element of its drawings; a sheet
// stored without an id gets one first. 0, or a memory error with the old list kept.
OSErr CreateChartData();

// The element of chart chartId: the one at index in table when that is the chart (with no table or a
// negative index, the element link of the chart's data record is used); otherwise found by walking the
// table's display list, descending into multi-charts. Null when not found, or when the table is damaged
// (a link outside it, a cycle, or a multi-chart table that holds itself). The pointer is into the table's
// handle: use it before anything can move the block.
ElementRec* FindChartElement(ElementTableHandle table, int16_t index, int16_t chartId);

// Steps through the current chart's axis titles (part -42, by axis number). With a text handle and
// writeBack, the zero-terminated text in *text first becomes the title of axis *axis (4100 when it does not
// fit in 127 bytes). Then *partId = -42, *axis advances to the next title, and its text is returned
// zero-terminated in *text (made or resized). 0, -1 when there is no further title, or a memory or list
// error.
OSErr GetNextChartText(int16_t* partId, int16_t* axis, int16_t unused, Handle* text, int16_t writeBack);
