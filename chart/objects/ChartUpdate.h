// ChartUpdate.h - keeping charts in step with their data: which charts a data change makes stale, and
// rebuilding one chart (or every stale chart of the document) from its stored format after re-gathering it
// from the selection recorded in its own gather.
//
// | function / global                                 | status                                  | built by     |
// |---------------------------------------------------|-----------------------------------------|--------------|
// | UpdateAll, UpdateOne, UpdateOneOnly, RebuildChart  | built                                   |              |
// | MaybeUpdateGather, UpdateAxisLabels,               | built                                   |              |
// | UpdateMultiGathers, SetChartsInfo, MoveAChartTo    |                                         |              |
// | MyCalcUpdate, CalcAutoUpdate, DoAutoChartRecalc    | built                                   |              |
//
// A rebuild makes a new parts table, has the chart engine build the chart into it from its format list
// (reusing the old table's elements for parts that did not change: TheOldChart) and, on success, trashes
// the old table; on failure the new table is trashed, the format list is put back from the backup taken
// before the build and the old parts stay drawn. Every rebuild numbers its new labels from 1, so a chart
// can be rebuilt without end in one run.
#pragma once

#include "chart/engine/ChartData.h"
#include "document/notebook/Notebook.h"
#include "drawing/core/ElementTable.h"

#include <cstdint>

// The parts table of the chart built last; null until a rebuild succeeds.
extern ElementTableHandle LastBuiltChart;
// When set, every rebuild toggles the chart element's recalculate-baseline flag (0x8000000).
extern int16_t ToggleBaseline;
// The window's front view while UpdateAll walks the charts.
extern SheetRef BackupFrontSheet;
// A chart element fixed up during a template drop (its index; -1 none) and the rectangle it must take.
extern int16_t fixedUpProto;
extern LargeRectRec fixUpRect;

constexpr uint32_t kElemFlagRecalcBaseline = 0x8000000;   // chart element: recalculate the label baseline

// The Update command: enters a pending cell edit, passes the recorded data changes to the charts and, with
// rebuild set, rebuilds every stale chart of the document (axis titles kept in step with axisLabels). 1
// when no rebuild failed, else 0 (the first failure is shown and ends the walk).
int16_t UpdateAll(int16_t rebuild, int16_t axisLabels);
// Rebuilds chart chartId (its gather refreshed first) and then the linked table chart the rebuild noted;
// 1 unless the rebuild failed (its error is shown). window null: the current document's window.
int16_t UpdateOne(DocWindow window, int16_t chartId, int16_t axisLabels);
// The same without the linked chart.
int16_t UpdateOneOnly(DocWindow window, int16_t chartId, int16_t axisLabels);
// Rebuilds the chart the record names into a new parts table: 0 done (also for a placeholder, which is not
// rebuilt unless data is being appended to it), -1 when memory is short or no parts table can be made, else
// the chart engine's error (the chart then stays as it was). A chart whose recorded cells hold no data any
// more becomes a placeholder (0): its records stay, and appending data to it builds it again.
int16_t RebuildChart(DocWindow window, ChartDataRec* data);
// Re-gathers the chart from the selection recorded in its gather header (or the whole sheet), keeping its
// title links and dirty bit; a failed re-gather beeps and leaves the old gather in place. The gather's code
// (chart/objects/Gather.h; 0 also when nothing was tried).
int16_t MaybeUpdateGather(int16_t chartId);
// Keeps the chart's cell-linked axis titles in step with the titles shown.
void UpdateAxisLabels(const ChartDataRec* data);
// Copies chart chartId's gather into its multi-chart (multi, or the chart itself when 0) and into every
// member of that multi-chart. The result of the last list read (0 when all were read).
OSErr UpdateMultiGathers(int16_t multi, int16_t chartId);
// Refreshes the record's element position when it is unknown and describes the chart as a FoundChartRec.
struct FoundChartRec;
void SetChartsInfo(DocWindow window, FoundChartRec* out, ChartDataRec* data);
// Moves the chart element at index of table by (oldTop - newTop, oldLeft - newLeft).
void MoveAChartTo(DocWindow window, ElementTableHandle table, int16_t index, int32_t newTop, int32_t newLeft,
                  int32_t oldTop, int32_t oldLeft);
// Applies the recorded data changes and finds every chart of the document, clearing the up-to-date flag
// of those whose gather is dirty: the FindCharts buffer (the caller owns it), or null when there are none.
Handle MyCalcUpdate();
// Marks for recalculation (element flag 0x4000000) the chart elements fed by the data sheet (every sheet
// for 0) whose gather is dirty.
void CalcAutoUpdate(int16_t sheetId);
// With automatic recalculation on and the document window split: rebuilds the stale charts of the drawing
// pane; 0. Otherwise 1.
int16_t DoAutoChartRecalc();
