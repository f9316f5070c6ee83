// ChartData.h - the chart-list record and the chart data records of the info list: where each chart
// lives (drawing, element table and index), which data sheet feeds it, its type and flags, and a copy of
// its chart-list record; and finding a chart's element.
//
// | function / record                              | status                                 | built by     |
// |------------------------------------------------|----------------------------------------|--------------|
// | ChartListRec, ChartDataRec                     | built                                  |              |
// | AddChartData, GetChartDataPtr, FindChartElement | built                                 |              |
// | GetChartData                                   | least slice: a stale element link is   | chart engine |
// |                                                | not refreshed (no search of drawings)  |              |
//
// The info list (GetInfoList, chart/objects) is a BS sparse list of two kinds of items: under a chart id
// (positive) the chart's 54-byte ChartDataRec; under minus a data-sheet id a BS sub-list whose items,
// keyed by chart id, hold that chart id (2 bytes), one per chart the sheet feeds.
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

// The record of chart |chartId| copied to out: the item's non-zero list offset when the record's drawing
// id is above 0 and its chart id is |chartId|; 0 when it is absent (or there is no info list) or does not
// count (out then holds it all the same when present).
int32_t GetChartData(int16_t chartId, ChartDataRec* out);
// A pointer to the record of chart |chartId| inside the info list (valid until the list changes); null
// when there is none.
ChartDataRec* GetChartDataPtr(int16_t chartId);
// Stores the record under its chart id and lists the chart under its data sheet (making the sheet's
// sub-list when missing). Both ids (absolute values) must be above 0, else nothing happens and the result
// is 1. 0, or the list error (kListBadHandle without an info list).
OSErr AddChartData(const ChartDataRec* record);

// The element of chart chartId: the one at index in table when that is the chart (with no table or a
// negative index, the element link of the chart's data record is used); otherwise found by walking the
// table's display list, descending into multi-charts. Null when not found, or when the table is damaged
// (a link outside it, a cycle, or a multi-chart table that holds itself). The pointer is into the table's
// handle: use it before anything can move the block.
ElementRec* FindChartElement(ElementTableHandle table, int16_t index, int16_t chartId);
