// LinkedCharts.h - placeholder charts (a chart element copied without its chart: it keeps its place, size and
// chart id, has an empty parts table and draws as a crossed box) and linked chart pairs (a chart and the
// table chart made from it, each carrying kElemFlagLinked and the other's chart id).
//
// | function / record / global                 | status | built by |
// |--------------------------------------------|--------|----------|
// | UnChartClass (ChartObjects.h)              | built  |          |
// | UnlinkTables, FindAttachedChart,           | built  |          |
// | LookForLinkedChart, LinkedChartRec,        |        |          |
// | DontUnlink                                 |        |          |
#pragma once

#include "core/DocList.h"
#include "drawing/core/ElementTable.h"

#include <cstdint>

#pragma pack(push, 2)
// Where a chart element was found.
struct LinkedChartRec {
    int16_t tag;
    int16_t chartId;
    DocWindow window;
    int16_t elementIndex;       // in table
    Handle table;               // the table holding the chart element (a group's member table when grouped)
    int16_t found;              // 1
};
#pragma pack(pop)

// While non-zero, UnlinkTables does nothing.
extern int16_t DontUnlink;

// Cuts every link to chartId in the table and in the groups inside it: the linked chart elements lose
// kElemFlagLinked and their partner id becomes 0.
void UnlinkTables(DocWindow window, ElementTableHandle table, int16_t chartId);
// 1 and the record filled when the chart element of chartId is in the window's drawing (groups too), else 0.
int16_t FindAttachedChart(DocWindow window, int16_t chartId, LinkedChartRec* out);
// The recursive search behind FindAttachedChart: 1 found, 0 not.
int16_t LookForLinkedChart(DocWindow window, int16_t tag, ElementTableHandle table, int16_t chartId, LinkedChartRec* out);
