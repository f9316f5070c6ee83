// ChartLists.h - the current document's formula and link lists, the search for every chart element of a
// document, and the one-deep backup of a chart's format list that lets a failed rebuild be undone.
//
// | function / record                               | status | built by |
// |-------------------------------------------------|--------|----------|
// | GetCalcList, GetLinkHandle                      | built  |          |
// | FoundChartRec, FindCharts                       | built  |          |
// | BackupChart, BackupID, SaveBackupFormat,        | built  |          |
// | DeleteFormatBackup, RestoreFormat               |        |          |
//
// The gather, chart and info lists have their accessors in chart/objects/ChartObjects.h. Every list here is
// the current notebook's (GetCurrentNoteBook); without a notebook there is none.
#pragma once

#include "chart/engine/ChartData.h"
#include "core/DocList.h"

#pragma pack(push, 2)
// One chart element found by FindCharts (16 bytes).
// OFFSET SIZE FIELD
//    0     2  drawingId: the drawing whose element table holds the chart (or the multi-chart holding it)
//    2     2  chartId: always positive
//    4     4  window: the drawing's window as its DrawRec holds it
//    8     2  elementIndex: in table
//   10     4  table: the element table holding the chart element
//   14     2  flags: kFoundChartUpToDate
struct FoundChartRec {
    int16_t drawingId;
    int16_t chartId;
    DocWindow window;
    int16_t elementIndex;
    Handle table;
    uint16_t flags;
};
static_assert(sizeof(FoundChartRec) == 16);
#pragma pack(pop)

// Set on every record FindCharts makes; the rebuild clears it for charts whose gather is dirty.
constexpr uint16_t kFoundChartUpToDate = 0x1;

Handle GetCalcList();     // the data sheets' column formulas; null when none
Handle GetLinkHandle();   // the links of linked tables and charts (keyed by sheet id + 1); null when none

// Every chart element of the drawings of the current notebook whose window is |window| (every drawing for
// window 0), drawing by drawing in record order, each table front of the display list first: a handle of
// FoundChartRecs (the caller owns it), or null when the notebook has no drawing or the buffer cannot be
// made. Groups are searched; so is a multi-chart (type 50), whose member charts follow it. A chart element
// stored with a negative chart id or chart type is corrected to the magnitude. A damaged drawing is searched
// as far as it can be read (a table that holds itself is entered once); a buffer that cannot grow keeps the
// records it has.
Handle FindCharts(DocWindow window);

// The backup: a copy of one chart's ChartListRec whose format list is a private copy (owned here), and
// that chart's id; -1 when there is no backup.
extern ChartListRec BackupChart;
extern int16_t BackupID;

// Keeps a backup of chart chartId's format list and plot frame: an existing backup of the same chart is kept
// as it is, any other is dropped first. Non-zero when a backup of the chart exists afterwards.
int16_t SaveBackupFormat(int16_t chartId);
// Drops the backup; 1.
int16_t DeleteFormatBackup();
// When the backup belongs to chart chartId: its contents are copied into the chart's current format list
// (the same handle, resized to the backup's size) and its plot frame into the chart's record; 1. 0 when
// there is no backup of that chart, the chart has no record or the format list cannot be resized (the
// current format then stays as it is). The backup is dropped in every case.
int16_t RestoreFormat(int16_t chartId);
