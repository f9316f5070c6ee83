// DrawClipboard.cpp - Clear and Duplicate on a drawing page's selection.
#include "drawing/editor/DrawClipboard.h"

#include "chart/engine/ChartData.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/objects/SelectedChart.h"
#include "core/MemReserve.h"
#include "document/notebook/Undo.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/Rulers.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/ElementCopy.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Selection.h"
#include "drawing/elements/DrawUndo.h"
#include "framework/Alerts.h"
#include "framework/WindowState.h"
#include "toolbox/cursors/Cursors.h"

#include <vector>

LargePointRec DuplicateOffset = {0, 0};

namespace {

constexpr int32_t kPadInset = 2560;   // 10 points

ElementTableHandle PageTable(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    if (!state || !IsElementTable((**state).classData))
        return ElementTableHandle();
    return ElementTableHandle((**state).classData);
}

}  // namespace

int16_t DeleteDraw(DocWindow window)
{
    ElementTableHandle table = PageTable(window);
    if (!table)
        return 1;
    if (OtherInfoHandle info = WindowOtherInfo(window); info && (**info).selChartId > 0)
        ClearSelectedChart(window);
    SaveDrawUndo(window, kUndoDelete);
    SaveDeleteUndo(window, PseudoDelete(window, table));
    return 1;
}

void KeepEmOnPad(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    ElementTableHandle table = PageTable(window);
    if (!state || !table)
        return;
    const LargeRectRec pad = {kPadInset, kPadInset, (**state).docHeight - kPadInset, (**state).docWidth - kPadInset};
    // The moves go through the classes, which may grow the table: the indexes are taken first.
    std::vector<int16_t> selected;
    ForEachLinked(table, [&](int16_t i) {
        if (ElementAt(table, i)->flags & kElemFlagSelected)
            selected.push_back(i);
        return true;
    });
    for (int16_t i : selected) {
        const LargeRectRec b = ElementAt(table, i)->bounds;
        if (b.right >= pad.left && b.left <= pad.right && b.bottom >= pad.top && b.top <= pad.bottom)
            continue;   // meets the pad
        int32_t h = 0, v = 0;
        if (b.right < pad.left)
            h = pad.left - b.left;
        else if (b.left > pad.right)
            h = pad.right - b.right;
        if (b.bottom < pad.top)
            v = pad.top - b.top;
        else if (b.top > pad.bottom)
            v = pad.bottom - b.bottom;
        if (h || v)
            ShiftObject(window, table, i, h, v);
    }
}

int16_t DupDraw(DocWindow window)
{
    ElementTableHandle table = PageTable(window);
    WStateHandle state = GetWindowState(window);
    if (!table || !state)
        return 0;
    const int16_t mode = (**state).classProc == ProcedureID(TemplateWindClass)
                             ? int16_t(kCloneDuplicateCharts | kCloneProtoItems)
                             : int16_t(kCloneDuplicateCharts);
    Show_Watch();
    CommitUndo(window);
    if (MemOK() != 0) {
        Stop_Watch(kThemeArrowCursor);
        return 0;
    }
    ElementTableHandle clone;
    if (!CloneTable(window, table, &clone, 1, mode)) {
        Stop_Watch(kThemeArrowCursor);
        return 0;
    }
    const LargePointRec offset = DuplicateOffset;
    UnHiliteAll(window, ElementTableHandle());
    DuplicateOffset = offset;
    LargeRectRec bounds{};
    const int16_t appended = AppendTable(window, clone, table, &bounds);
    if (appended) {
        if (DuplicateOffset.v == 0 && DuplicateOffset.h == 0) {
            // A fresh selection: one grid step each way.
            RulerRec ruler{};
            WindowRuler(window, &ruler);
            DuplicateOffset = ruler.spacing;
        }
        OffsetATable(window, table, 1, DuplicateOffset.v, DuplicateOffset.h);
        KeepEmOnPad(window);
    }
    theChartID = -1;
    LargeRectRec moved{};
    if (TableLRect(window, table, &moved, 1, nullptr) >= 0)
        InvalXRect(window, &moved);
    DeleteATable(window, clone, 0);
    VerifyChartData(window, table);
    Stop_Watch(kThemeArrowCursor);
    return appended ? 1 : 0;
}
