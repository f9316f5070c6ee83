// Column3D.cpp - the options of three-dimensional column charts: the columns' two widths, typed, stepped or
// set by dragging the four handles of a live footprint diagram, their shape, and the block every 3-D
// option dialog carries.
#include "chartdialogs/threed/Options3D.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/threed/Column3D.h"
#include "chartdialogs/AxisControls.h"
#include "chartdialogs/TypeOptionDialogs.h"
#include "chartdialogs/types/TypeOptions.h"
#include "drawing/core/graphics/Patterns.h"
#include "framework/dialogs/Counters.h"
#include "framework/dialogs/DialogItems.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cmath>

namespace {

// Lets the user set a 3-D column's two widths as percentages, with a footprint diagram that
// mirrors them. The counters hold the truth: typing, stepping or dragging changes a counter, then
// the layout is computed again from both counters and the diagram is redrawn. The shared
// stc_layout serves drawing, hit testing and the measuring of drags, so it must be refreshed after
// every width change. Init turns the stored fractions into percentages, and saving writes them
// back with the column shape inside the routine common to 3-D dialogs.
constexpr int16_t kShow = 3, kDiagram = 21, kSeriesWidth = 22, kCategoryWidth = 24, kBox = 27, kCylinder = 30,
                  kCornerBox = 31, kClip = 32;
constexpr int16_t kTitleIndex = 27;

DocWindow stc_currentChartWindow = 0;
int16_t stc_shownStatus = 0;
ColumnWidthLayout stc_layout{};    // the diagram as last drawn
int16_t stc_currentSide = 0;       // 1 right, 2 left, 3 top, 4 bottom

// Gives the layout a usable whole percentage even while the text is half typed: 37.9 gives 37, 250
// gives 100, and a missing counter or a number that is not finite gives 1.
double CounterNow(DialogDataHandle dialog, int16_t item)
{
    const CounterHandle counter = CounterOf(dialog, item);
    const double v = counter ? (**counter).value : 1;
    return std::isfinite(v) ? std::clamp(std::trunc(v), 1.0, 100.0) : 1;
}

// The category width runs across the diagram and the series width runs down it; swapping the two
// arguments would make the handles drive the wrong counters.
void Relayout(DialogDataHandle dialog)
{
    if (const DialogItemRec* diagram = DialogItem(dialog, kDiagram))
        stc_layout = ColumnWidthDiagramLayout(diagram->rect, int16_t(CounterNow(dialog, kCategoryWidth)),
                                              int16_t(CounterNow(dialog, kSeriesWidth)));
}

// The layout is refreshed before the window test, so it matches the counters even when there is
// nothing to invalidate.
void RedrawDiagram(DialogDataHandle dialog)
{
    Relayout(dialog);
    const DialogItemRec* diagram = DialogItem(dialog, kDiagram);
    if (!diagram || !(**dialog).window)
        return;
    Rect r = diagram->rect;
    InsetRect(&r, -20, -7);
    InvalWindowRect((**dialog).window, &r);
}

// The number comes from a drag and not from the keyboard, so the counter's edit mark and the
// dialog's changed mark are set here explicitly.
void SetWidth(DialogDataHandle dialog, int16_t item, double value)
{
    SetCounterValue(dialog, item, &value);
    MarkCounterEdited(dialog, item);
    (**dialog).changed = 1;
}

// The width the moved handle gives: 1 when it changed a counter.
int16_t UpdateWidthCounters(DialogDataHandle dialog, int16_t side, const Rect& handle)
{
    // Movement is measured from the handle in the last layout. A move too small to change the
    // percentage leaves that layout alone, so slow dragging adds up instead of being lost.
    const Rect& last = stc_layout.handles[side - 1];
    int16_t d = 0;
    // Each case makes an outward move positive, whichever side is dragged.
    switch (side) {
    case 1: d = int16_t(handle.right - last.right); break;
    case 2: d = int16_t(last.left - handle.left); break;
    case 3: d = int16_t(last.top - handle.top); break;
    default: d = int16_t(handle.bottom - last.bottom); break;
    }
    if (d == 0)
        return 0;
    const bool across = side <= 2;
    const double base = across ? stc_layout.baseWidth : stc_layout.baseHeight;
    const double box = across ? stc_layout.boxWidth : stc_layout.boxHeight;
    // A diagram no larger than its margins has no base to divide by.
    if (base <= 0)
        return 0;
    // The footprint is centred, so moving one side by d changes the width by twice d. With a base
    // of 80 and a box of 40, a handle moved 10 outward gives (40 + 20) / 80, that is 75 percent.
    // Dragging inward stops at 1 percent.
    const double width = std::clamp(std::trunc((box + 2 * d) / base * 100), 1.0, 100.0);
    const int16_t item = across ? kCategoryWidth : kSeriesWidth;
    if (width == CounterNow(dialog, item))
        return 0;
    SetWidth(dialog, item, width);
    return 1;
}

// The drag callback receives only the rectangle, so the side comes from stc_currentSide; a value
// of 0 means no drag is running and the call does nothing.
void HandleMoved(DialogDataHandle dialog, const Rect& handle)
{
    if (stc_currentSide && UpdateWidthCounters(dialog, stc_currentSide, handle))
        RedrawDiagram(dialog);
}

// The side is set before the drag and cleared after it, because HandleMoved depends on it. The
// last redraw puts the handle back where the counter's whole percentage places it.
void DragHandle(DialogDataHandle dialog, int16_t side, Point localStart)
{
    stc_currentSide = side;
    DragDiagramHandle(dialog, localStart, stc_layout.handles[side - 1], stc_layout.limits[side - 1],
                      side <= 2 ? hAxisOnly : vAxisOnly, HandleMoved);
    stc_currentSide = 0;
    RedrawDiagram(dialog);
}

int16_t Column3DShowButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    return OptionShowClick(dialog, item, click, stc_currentChartWindow, &stc_shownStatus, SaveColumn3DOptionsDialog, 0);
}

int16_t IncrementBarWidth(DialogDataHandle dialog, int16_t item, int16_t direction)
{
    StepPercent(dialog, item, direction, 1, 100);
    RedrawDiagram(dialog);
    return 1;
}

// Redraws only when TypedPercent reports a result, so the diagram keeps its last state otherwise.
int16_t BarWidthTextAdjust(DialogDataHandle dialog, int16_t item)
{
    if (TypedPercent(dialog, item, 1, 100))
        RedrawDiagram(dialog);
    return 0;
}

int16_t Width3DCounterClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (CounterClick(dialog, item, click))
        RedrawDiagram(dialog);
    return 1;
}

// The shape radios are consecutive items, so the loop sets the clicked one and clears the others
// in a single pass.
int16_t ColumnShapeRadioButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (GenericButtonClick(dialog, item, click))
        for (int16_t n = kBox; n <= kCylinder; ++n)
            SetItemValue(dialog, n, n == item ? 1 : 0);
    return 1;
}

// The record stores a fraction and the counter shows a percentage: 0.5 appears as 50. The step
// procedure is attached after the counter has been set up, since it is stored in the counter
// itself.
void WidthCounterInit(DialogDataHandle dialog, int16_t item, double fraction)
{
    InitCounterItem(dialog, item, 100 * fraction, 1, 100, 1);
    if (const CounterHandle counter = CounterOf(dialog, item))
        (**counter).stepProc = ProcedureID(IncrementBarWidth);
}

}  // namespace

ColumnWidthLayout ColumnWidthDiagramLayout(const Rect& r, int16_t categoryWidth, int16_t seriesWidth)
{
    ColumnWidthLayout out{};
    out.cell = Rect{int16_t(r.top + 7), int16_t(r.left + 7), int16_t(r.bottom - 7), int16_t(r.right - 7)};
    const Rect& c = out.cell;
    out.baseWidth = int16_t(c.right - c.left);
    out.baseHeight = int16_t(c.bottom - c.top);
    // Multiplying before dividing keeps the percentage: 50 * 30 / 100 is 15, while dividing first
    // would give 0.
    out.boxWidth = int16_t(out.baseWidth * categoryWidth / 100);
    out.boxHeight = int16_t(out.baseHeight * seriesWidth / 100);
    Rect& f = out.footprint;
    // A diagram 114 wide starting at 0 has a cell from 7 to 107. At 50 percent the box is 50 wide
    // and runs from 32 to 82, and its right handle runs from 77 to 87.
    f.left = int16_t((c.left + c.right - out.boxWidth) / 2);
    f.top = int16_t((c.top + c.bottom - out.boxHeight) / 2);
    f.right = int16_t(f.left + out.boxWidth);
    f.bottom = int16_t(f.top + out.boxHeight);
    const int16_t midH = int16_t((f.left + f.right - 10) / 2), midV = int16_t((f.top + f.bottom - 10) / 2);
    auto square = [](int16_t left, int16_t top) { return Rect{top, left, int16_t(top + 10), int16_t(left + 10)}; };
    out.handles[0] = square(int16_t(f.right - 5), midV);    // right
    out.handles[1] = square(int16_t(f.left - 5), midV);     // left
    out.handles[2] = square(midH, int16_t(f.top - 5));      // top
    out.handles[3] = square(midH, int16_t(f.bottom - 5));   // bottom
    const int16_t centreH = int16_t((c.left + c.right) / 2), centreV = int16_t((c.top + c.bottom) / 2);
    // Each handle may travel from the centre of the cell to 20 beyond its edge. Stopping at the
    // centre keeps it in its own half, where outward still means wider.
    out.limits[0] = Rect{out.handles[0].top, centreH, out.handles[0].bottom, int16_t(c.right + 20)};
    out.limits[1] = Rect{out.handles[1].top, int16_t(c.left - 20), out.handles[1].bottom, centreH};
    out.limits[2] = Rect{int16_t(c.top - 20), out.handles[2].left, centreV, out.handles[2].right};
    out.limits[3] = Rect{centreV, out.handles[3].left, int16_t(c.bottom + 20), out.handles[3].right};
    return out;
}

const ColumnWidthLayout& LastColumnWidthLayout() { return stc_layout; }

int16_t DrawBarWidthDiagram(DialogDataHandle dialog, int16_t item, const Rect* area)
{
    // When BeginHandleDiagram gives no rectangle, neither the layout nor the screen is touched.
    if (const Rect* r = BeginHandleDiagram(dialog, item, area, 20)) {
        Relayout(dialog);
        DrawHandleDiagram(*r, stc_layout.cell, stc_layout.footprint, stc_layout.handles, 4);
    }
    return 1;
}

int16_t BarWidthDiagramClick(DialogDataHandle dialog, int16_t, ClickRec* click)
{
    Relayout(dialog);
    const Point p = click->where;
    // With a narrow footprint the handles overlap, and the first one in this order that contains
    // the point takes the click. A click outside all four does nothing.
    static const int16_t kOrder[4] = {2, 1, 3, 4};   // left, right, top, bottom
    for (int16_t side : kOrder)
        if (PtInRect(p, &stc_layout.handles[side - 1])) {
            DragHandle(dialog, side, p);
            break;
        }
    return 1;
}

int16_t InitColumn3DOptionsDialog(DialogDataHandle dialog)
{
    DialogItem(dialog, kShow)->clickProc = ProcedureID(Column3DShowButtonClick);
    DialogItem(dialog, kDiagram)->drawProc = ProcedureID(DrawBarWidthDiagram);
    DialogItem(dialog, kDiagram)->clickProc = ProcedureID(BarWidthDiagramClick);
    for (int16_t n : {kSeriesWidth, kCategoryWidth}) {
        DialogItem(dialog, n)->clickProc = ProcedureID(Width3DCounterClick);
        DialogItem(dialog, n)->keyProc = ProcedureID(BarWidthTextAdjust);
    }
    for (int16_t n = kBox; n <= kCylinder; ++n)
        DialogItem(dialog, n)->clickProc = ProcedureID(ColumnShapeRadioButtonClick);
    stc_currentSide = 0;
    Column3DOptionsRec column{};
    if (GetFormat(kPartOptions3dColumn, 0, 0, &column, sizeof column) > 0)
        return 0;
    // The series width is stored as the depth fraction and the category width as the width
    // fraction; saving uses the same pairing.
    WidthCounterInit(dialog, kSeriesWidth, column.depthFraction.value);
    WidthCounterInit(dialog, kCategoryWidth, column.widthFraction.value);
    // A stored shape outside 0 to 3 leaves all four radios off.
    for (int16_t n = kBox; n <= kCylinder; ++n)
        SetItemValue(dialog, n, column.columnShape == n - kBox ? 1 : 0);
    if (column.columnShape < 0 || column.columnShape > 3)
        (**dialog).changed = 1;   // OK stores a shape that draws (a cylinder), a change to report
    Options3dRec options{};
    // Init3DBlock fills the options record that the corner checkbox reads below, so it has to come
    // first.
    if (!Init3DBlock(dialog, &options, true))
        return 0;
    GenericCheckboxInit(dialog, kCornerBox, int32_t(options.flags), int32_t(kOpt3dTicksOnOuterEdge));
    GenericCheckboxInit(dialog, kClip, int32_t(theGeneral.flags), int32_t(kGeneralFlagClipBroken));
    // Needs both counters set up; before that CounterNow would give 1 for each width.
    Relayout(dialog);
    return 1;
}

int16_t SaveColumn3DOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot)
{
    return Save3DOptionDialog(dialog, item, snapshot, &stc_shownStatus, Save3DItems{true, kCornerBox, kClip, true}, [&] {
        Column3DOptionsRec column{};
        // The record is read again so that fields this dialog does not show are written back
        // unchanged.
        if (GetFormat(kPartOptions3dColumn, 0, 0, &column, sizeof column) > 0)
            return false;
        WidthCounterSave(dialog, kSeriesWidth, &column.depthFraction.value);
        WidthCounterSave(dialog, kCategoryWidth, &column.widthFraction.value);
        // Only the first three radios are tested. If none is on, the shape stays 3, which covers
        // both the cylinder radio and a dialog opened with no radio set.
        int16_t shape = 3;
        for (int16_t n = kBox; n < kCylinder; ++n)
            if (ItemValueOf(dialog, n)) {
                shape = int16_t(n - kBox);
                break;
            }
        column.columnShape = shape;
        return SetFormatIfChanged(kPartOptions3dColumn, 0, 0, &column, sizeof column) <= 0;
    });
}

void DisposeColumn3DOptionsDialog(DialogDataHandle dialog)
{
    Dispose3DBlock();
    if (const DialogItemRec* diagram = DialogItem(dialog, kDiagram); diagram && diagram->control)
        SetControlReference(diagram->control, 0);
}

int16_t Column3DOptionsDialog(int16_t level, DocWindow window, int16_t)
{
    stc_currentChartWindow = window;
    gl_currentChartWindow = window;
    // The status is cleared before the dialog runs, so a Show from an earlier opening is not
    // carried into this one.
    stc_shownStatus = 0;
    return RunOptionDialog(InitColumn3DOptionsDialog, SaveColumn3DOptionsDialog, DisposeColumn3DOptionsDialog,
                           kColumn3DOptionsDialog, level, window, kTitleIndex, &stc_shownStatus);
}
