// OutlineOrgCharts.h - organisation charts and the outline: the k-th organisation chart (or placeholder)
// of a page, in display order, takes its boxes from the k-th organisation-chart group of the page's family
// (a head item at level 1 with bullets under it); a chart or placeholder arriving on a page brings a
// default group of text, and opening a placeholder replaces its group by the default and builds the chart.
//
// | function                                                 | status                          | built by |
// |----------------------------------------------------------|---------------------------------|----------|
// | GetRangeListPtr, CountOrgChartsAndProtos,                | built                           |          |
// | SetNewOutlinerText, InsertDefaultOrgGroup (the group     |                                 |          |
// | "asdf" inserts), InsertDefaultOrg, InsertDefaultOrgText, |                                 |          |
// | GetLibraryInsert, ConvertOrgProto, ChartIDToTXData,      |                                 |          |
// | MakeDefaultOrgGather, UpdateOneOrgChart,                 |                                 |          |
// | MarkOrgChartsChanged                                     |                                 |          |
//
// The link of a chart to its group is item 0x1000 of the chart's gather entry (OrgLinkRec, Gather.h):
// the page whose family holds the text and the group's number. The chart's build reads it.
// Default group text: 'STR#' 8005 item 5 and the item's number, 1, 2, 3 ...
#pragma once

#include "core/DocList.h"
#include "drawing/core/ElementLoop.h"

// Globals of the counting: organisation charts and placeholders seen, and the org index reached at the
// element ProtoChartToUse names (-1 none).
extern int16_t orgMasterCount;
extern int16_t OrgInsert;

// The item itemId of chart chartId's sub-list (key: minus the chart id) of list, in place; null for chart id
// 0, a null list, or a missing sub-list or item. Valid until the list moves.
Ptr GetRangeListPtr(int16_t chartId, Handle list, int16_t itemId);
// Loop callback: counts organisation charts (chart type 31) and placeholders (type 124).
int16_t CountOrgChartsAndProtos(DocWindow window, ElementLoopRec* loop);
// Inserts one item of text at index (cut to the count) with level, kind and icon: 1, else 0.
int16_t SetNewOutlinerText(int16_t index, int16_t level, uint32_t kind, int8_t icon, const char* text, int32_t length);
// A default group after the item at after: a head and bullets, numbered, each a default text; with a level
// list (16-bit levels) one item an entry at (entry - first entry + 1), else three at levels 1, 2, 2.
void InsertDefaultOrgGroup(Handle levelList, int16_t after);
// Points chart chartId's link at the window's page and group OrgInsert, and marks its data to be read
// again; a chart without a gather header gets one naming the outline. Nothing for a chart without an entry.
void MakeDefaultOrgGather(DocWindow window, int16_t chartId);
// The chart's level list (format item 215), the link made and the group inserted after after: 1; 0
// without a level list.
int16_t InsertDefaultOrg(DocWindow window, int16_t after, int16_t chartId, int16_t ignored);
// The default group for chart chartId arriving on the window's page: after the OrgInsert-th group of the
// page's family when the count reached it (a placeholder being replaced), else at the family's end as the
// family's next group, which the chart's link then names (force is not needed for that). 0 without a
// family, or without the placeholder's group.
int16_t InsertDefaultOrgText(DocWindow window, int16_t chartId, int16_t force, int16_t extra);
// Where a library organisation chart's text goes on the window's page: the index after which, 0 none.
int16_t GetLibraryInsert(DocWindow window);
// Opens the placeholder ProtoChartToUse: its group replaced by the default group and an organisation chart
// built at its bounds. GenerateOrgChart's answer; 0 when the page has no family or group.
int16_t ConvertOrgProto(DocWindow window);
// For each organisation chart and placeholder of a page while the outline changed: a chart linked to the
// window's page is rebuilt (1 when it was); a placeholder becomes an organisation chart of group flag at
// its bounds (GenerateOrgChart's answer). A chart linked to another page is left alone (0).
int16_t UpdateOneOrgChart(DocWindow window, ElementLoopRec* loop, int16_t flag);
// Marks every organisation chart of the notebook's pages that takes its text from the outline as to be
// rebuilt (kElemFlagDirty): the outliner, left after a change, has them follow the text when shown.
void MarkOrgChartsChanged(Handle notebook);
// The outline an organisation chart takes its text from: the sheet its gather header names (the outliner's
// for a chart made from the outline), its text list and outline data. 1; 0 (both null) when the gather
// list, the chart's entry or its header is missing, or the header names no sheet.
int16_t ChartIDToTXData(int16_t chartId, Handle* textList, Handle* outline);
