// ColumnWidths.cpp - dividers of the data sheet's column-label strip: hit-testing, the width drag and
// setting a column's width.
#include "document/notebook/sheetwindow/ColumnWidths.h"

#include "document/notebook/Notebook.h"
#include "document/notebook/SheetLimits.h"
#include "document/notebook/ShowSheets.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "drawing/core/LargeCoords.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "toolbox/events/Events.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>

namespace {

constexpr int32_t kDividerZone = 512;   // 2 points either side of an edge
constexpr int16_t kNarrowest = 4;       // pixels a drag leaves a column
constexpr int16_t kDividers = kSheetEdges - 1;

int16_t WindowH(DocWindow window, int32_t h)
{
    Point p{};
    LargeToLocal(window, 0, h, &p);
    return p.h;
}

void TellLayout(DocWindow window, int16_t message)
{
    QVSendMessage(ChangeClassIfSplit(window, ProcedureID(DataWindClass)), message, window, nullptr);
}

}   // namespace

int16_t IsCursorOnLine(DocWindow window, Point where)
{
    WStateHandle state = GetWindowState(window);
    const SheetRec* sheet = WindowSheet(window);
    if (!state || !sheet)
        return 0;
    const Rect active = (**state).activeRect;
    if (where.v >= active.top || where.v < active.top - (**state).labelHeight)
        return 0;
    LargePointRec at{};
    LocalToLarge(window, where, &at);
    const int64_t x = at.h;
    for (int16_t i = 0; i < kDividers; ++i) {
        if (x - kDividerZone < sheet->colEdge[i])
            return x + kDividerZone >= sheet->colEdge[i] ? int16_t(i + 1) : 0;
    }
    return 0;
}

void DrawDragLine(int16_t x, const Rect* rect)
{
    MoveTo(x, rect->top);
    LineTo(x, rect->bottom);
}

void TrackColWidth(DocWindow window, Point start, int16_t divider)
{
    WStateHandle state = GetWindowState(window);
    const SheetRec* sheet = WindowSheet(window);
    if (!state || !sheet || divider < 1 || divider > kDividers)
        return;
    SetPortWindowPort(window);
    const int16_t c = int16_t(divider - 1);
    const Rect active = (**state).activeRect;
    const int16_t leftLimit =
        int16_t((c == 0 ? (**state).leftInset : WindowH(window, sheet->colEdge[c - 1])) + kNarrowest);
    const int16_t rightLimit = std::max(active.right, leftLimit);
    const Rect line = {int16_t(active.top - (**state).labelHeight), 0, active.bottom, 0};
    auto held = [&](int16_t h) { return std::clamp(h, leftLimit, rightLimit); };

    ClipRect(&wideOpen);
    Pattern gray;
    GetQDGlobalsGray(&gray);
    PenNormal();
    PenPat(&gray);
    PenMode(patXor);
    int16_t x = held(start.h);
    bool moved = false;
    DrawDragLine(x, &line);
    auto follow = [&] {
        Point mouse{};
        GetMouse(&mouse);
        if (mouse.h != start.h)
            moved = true;
        const int16_t next = held(mouse.h);
        if (next != x) {
            DrawDragLine(x, &line);
            x = next;
            DrawDragLine(x, &line);
        }
    };
    while (StillDown())
        follow();
    follow();   // where the button came up
    DrawDragLine(x, &line);
    PenNormal();
    // A press and release without a move keeps the width: the drag zone spans 4 points, and a click in it
    // must not nudge the column by where in the zone it landed.
    if (!moved)
        return;

    if (c == 0) {
        const int16_t width = int16_t(x - (**state).leftInset);
        (**state).labelWidth = width;
        WindowSheet(window)->rowLabelWidth = width;
        CalcSheetLooks(window);
        TellLayout(window, kMsgSizeStructure);
        const Rect cells = (**GetWindowState(window)).activeRect;
        InvalWindowRect(window, &cells);
        return;
    }
    LargePointRec at{};
    LocalToLarge(window, Point{start.v, x}, &at);
    const int32_t width = int32_t(std::max<int64_t>(int64_t(at.h) - sheet->colEdge[c - 1], 0));
    // Sheet column c - 1 is the one whose right edge was dragged.
    const CellRect sel = WindowSheet(window)->selection;
    const bool wholeColumns = sel.top == 0 && sel.bottom >= kSheetWholeColumnBottom;
    if (wholeColumns && c - 1 >= sel.left && c - 1 <= sel.right) {
        for (int16_t column = sel.left; column <= std::min<int16_t>(sel.right, kSheetLastColumn); ++column)
            ChangeColWidth(window, int16_t(column + 1), width);
    } else {
        ChangeColWidth(window, c, width);
    }
}

int16_t ChangeColWidth(DocWindow window, int16_t column, int32_t width)
{
    WStateHandle state = GetWindowState(window);
    SheetRec* sheet = WindowSheet(window);
    if (!state || !sheet || column < 1 || column > kDividers)
        return 1;
    const int64_t change = int64_t(width) - (int64_t(sheet->colEdge[column]) - sheet->colEdge[column - 1]);
    // The last edge can lie at the top of the coordinate range (old documents' column 255 reaches it):
    // the edges are held there rather than wrapping.
    for (int16_t i = column; i < kSheetEdges; ++i)
        sheet->colEdge[i] = SaturateLCS(sheet->colEdge[i] + change);
    (**state).docWidth = SaturateLCS((**state).docWidth + change);
    Rect view = (**state).viewRect;
    const Rect active = (**state).activeRect;
    const Rect dirty = {int16_t(active.top - (**state).labelHeight), active.left, view.bottom, view.right};
    InvalWindowRect(window, &dirty);
    LargePointRec size{};
    CalcPadSize(sheet, &size);
    (**state).docWidth = size.h;
    (**state).docHeight = size.v;
    TellLayout(window, kMsgSetScroll);
    return 1;
}
