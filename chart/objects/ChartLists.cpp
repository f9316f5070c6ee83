// ChartLists.cpp - the formula and link lists, the chart search of a document and the format backup.
#include "chart/objects/ChartLists.h"

#include "chart/objects/ChartObjects.h"
#include "core/FillHandle.h"
#include "core/SparseList.h"
#include "document/notebook/Notebook.h"
#include "framework/Utilities.h"

#include <cstdlib>

ChartListRec BackupChart = {};
int16_t BackupID = -1;

namespace {

NoteBookRec* CurrentNotebook() { return NotebookHeader(GetCurrentNoteBook()); }

// The value is widened to 32 bits before std::abs and narrowed again afterwards, so -12 comes back
// as 12 and 12 is unchanged.
int16_t Magnitude(int16_t value) { return int16_t(std::abs(int32_t(value))); }

// Adds the charts of one table (and of the groups and multi-charts in it) to the buffer. The element is
// read afresh after each fill, which may move memory.
void LookForCharts(FillHandleRec* found, ElementTableHandle table, int16_t drawingId, DocWindow window,
                   NestedTables* nest)
{
    // The table test comes first so that Enter only sees a real element table. A refused Enter
    // returns without reaching Leave, which keeps the two calls paired.
    if (!IsElementTable(table) || nest->Enter(table) != noErr)
        return;
    ForEachLinked(table, [&](int16_t i) {
        ElementRec* e = ElementAt(table, i);
        // This return leaves only the lambda, so a free element is skipped and the walk goes on.
        if (e->type == kDrawingTypeFree)
            return;
        const bool nested = (e->flags & kElemFlagGroupTable) && IsElementTable(e->subTable);
        if (IsItAChart(e->type)) {
            // The corrected values are written into the element itself, and before the record is
            // built, so the record carries the corrected id too: a stored -7 becomes 7 in both.
            e->series = Magnitude(e->series);
            e->category = Magnitude(e->category);
            const FoundChartRec rec = {drawingId, e->series, window, i, table, kFoundChartUpToDate};
            // The flag and the sub-table handle are copied out while e is still valid. FillHandle
            // may move the memory e points into, so nothing after it may use e.
            const bool multi = e->type == kDrawingTypeMultiChart && nested;
            const Handle members = e->subTable;
            FillHandle(found, &rec, sizeof rec);
            if (multi)
                LookForCharts(found, ElementTableHandle(members), drawingId, window, nest);
        } else if (nested) {
            // The nested call passes the outer drawing's id and window along, while index and
            // table in its records refer to the nested table.
            LookForCharts(found, ElementTableHandle(e->subTable), drawingId, window, nest);
        }
    });
    nest->Leave();
}

}  // namespace

Handle GetCalcList()
{
    NoteBookRec* nb = CurrentNotebook();
    return nb ? nb->calcList : Handle();
}

Handle GetLinkHandle()
{
    NoteBookRec* nb = CurrentNotebook();
    return nb ? nb->links : Handle();
}

Handle FindCharts(DocWindow window)
{
    Handle notebook = GetCurrentNoteBook();
    NoteBookRec* nb = NotebookHeader(notebook);
    if (!nb || nb->drawingCount == 0)
        return nullptr;
    FillHandleRec found{};
    if (!InitFillHandle(&found, 256))
        return nullptr;
    // The drawing is looked up again by index on each pass, and a null result ends the loop.
    for (int16_t k = 0; DrawRec* draw = NotebookDrawingAt(notebook, k); ++k) {
        if (window && draw->window != window)
            continue;
        const DrawRec rec = *draw;   // the walk may move the notebook's handles
        NestedTables nest;
        LookForCharts(&found, ElementTableHandle(rec.elements), rec.id, rec.window, &nest);
    }
    return EndFillHandle(&found);
}

// Only the handle and the id are reset. The other fields of BackupChart keep old values, so check
// BackupID before reading them.
int16_t DeleteFormatBackup()
{
    DeleteHandle(BackupChart.formatList);
    BackupChart.formatList = nullptr;
    BackupID = -1;
    return 1;
}

int16_t SaveBackupFormat(int16_t chartId)
{
    if (BackupID == chartId && IsValidHdl(BackupChart.formatList))
        return 1;
    // The old backup goes before the new copy is tried, so every failure below leaves no backup at
    // all.
    DeleteFormatBackup();
    Handle list = GetChartList();
    ChartListRec chart{};
    if (!list || GetItemSize(list, 0, chartId) < int32_t(sizeof chart)
        || GetListItem(list, 0, chartId, &chart, sizeof chart) != noErr)
        return 0;
    Handle copy = IsValidHdl(chart.formatList) ? CloneHandle(chart.formatList) : Handle();
    if (!copy)
        return 0;
    BackupChart = chart;
    // The record copied above still holds the chart's own format list. Without this replacement,
    // dropping the backup would dispose of the list the chart is using.
    BackupChart.formatList = copy;
    BackupID = chartId;
    return 1;
}

int16_t RestoreFormat(int16_t chartId)
{
    int16_t restored = 0;
    Handle list = GetChartList();
    ChartListRec chart{};
    if (BackupID == chartId && IsValidHdl(BackupChart.formatList) && list
        && GetItemSize(list, 0, chartId) >= int32_t(sizeof chart)
        && GetListItem(list, 0, chartId, &chart, sizeof chart) == noErr && IsValidHdl(chart.formatList)) {
        const Size size = GetHandleSize(BackupChart.formatList);
        SetHandleSize(chart.formatList, size);
        if (MemError() == noErr && GetHandleSize(chart.formatList) == size) {
            // Both handles are dereferenced only after the resize, which may have moved the block.
            BlockMoveData(*BackupChart.formatList, *chart.formatList, size);
            // The record was read afresh above, so only the plot frame goes back to its old value
            // and the other fields stay current.
            chart.plotFrame = BackupChart.plotFrame;
            restored = SetListItem(list, 0, chartId, &chart, sizeof chart) == noErr ? 1 : 0;
        }
    }
    DeleteFormatBackup();
    return restored;
}
