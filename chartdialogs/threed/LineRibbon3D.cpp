// LineRibbon3D.cpp - the options of three-dimensional line and ribbon charts: the width of a line or
// ribbon across its series' slot, typed, stepped or set by dragging the two handles of a live diagram, the
// ribbons' depth, and the block every 3-D option dialog carries.
#include "chartdialogs/threed/Options3D.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/threed/Line3D.h"
#include "chartdialogs/AxisControls.h"
#include "chartdialogs/TypeOptionDialogs.h"
#include "chartdialogs/types/TypeOptions.h"
#include "framework/dialogs/Counters.h"
#include "framework/dialogs/DialogItems.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cmath>

namespace {

// Items both dialogs share, except the last: 24 is the depth counter in the ribbon dialog but the
// corner box in the line dialog, so only the ribbon routines may use it.
constexpr int16_t kShow = 3, kDiagram = 21, kWidth = 22, kRibbonDepth = 24;

// What each of the two dialogs keeps: its chart window and shown mark, and its item numbers.
struct LineDialog {
    DocWindow window = 0;
    int16_t shownStatus = 0;
    // These two differ because the ribbon dialog's extra counter moves them on by one.
    int16_t cornerBox, clipBox;
};
LineDialog stc_line{0, 0, 24, 25};
LineDialog stc_ribbon{0, 0, 25, 26};
// Tells the shared routines which dialog they serve. It is set before the dialog runs and again by
// its init routine, since the boxes, Show and the save all go through it.
LineDialog* stc_open = &stc_line;

LineWidthLayout stc_layout{};   // the diagram as last drawn
int16_t stc_currentSide = 0;    // 3 the top handle, 4 the bottom one

// The width in percent, held to 0 to 100 with its fraction kept; a missing counter or a value that
// is not finite counts as 0.
double CounterNow(DialogDataHandle dialog, int16_t item)
{
    const CounterHandle counter = CounterOf(dialog, item);
    const double v = counter ? (**counter).value : 0;
    return std::isfinite(v) ? std::clamp(v, 0.0, 100.0) : 0;
}

// Brings the kept layout into line with the counter. Hit testing and dragging measure against that
// layout, so it must be run after every change of width.
void Relayout(DialogDataHandle dialog)
{
    if (const DialogItemRec* diagram = DialogItem(dialog, kDiagram))
        stc_layout = LineWidthDiagramLayout(diagram->rect, CounterNow(dialog, kWidth));
}

// The layout is renewed at once, while the picture waits for the update, so the next step of a
// drag already measures from the new width.
void RedrawDiagram(DialogDataHandle dialog)
{
    Relayout(dialog);
    const DialogItemRec* diagram = DialogItem(dialog, kDiagram);
    if (!diagram || !(**dialog).window)
        return;
    Rect r = diagram->rect;
    // Negative insets enlarge the area, by 15 at each side and 7 above and below.
    InsetRect(&r, -15, -7);
    InvalWindowRect((**dialog).window, &r);
}

// The width the moved handle gives: 1 when it changed the counter.
int16_t UpdateLineWidthCounters(DialogDataHandle dialog, int16_t side, const Rect& handle)
{
    const Rect& last = side == 3 ? stc_layout.top : stc_layout.bottom;
    // Counted outward for both handles: positive when the top one goes up or the bottom one goes
    // down.
    const int16_t d = side == 3 ? int16_t(last.top - handle.top) : int16_t(handle.bottom - last.bottom);
    // A diagram too low to have a base height would otherwise lead to a division by zero.
    if (d == 0 || stc_layout.baseHeight <= 0)
        return 0;
    // The box stays centred, so moving one edge by d changes its height by twice that. With a base
    // of 100 and a box of 40, pulling a handle out by 5 gives 50 percent.
    const double width =
        std::clamp(std::trunc(double(stc_layout.boxHeight + 2 * d) / stc_layout.baseHeight * 100), 0.0, 100.0);
    // A move too small for another whole percent ends here and leaves the layout alone, so the
    // distance keeps adding up until it is enough.
    if (width == CounterNow(dialog, kWidth))
        return 0;
    SetCounterValue(dialog, kWidth, &width);
    MarkCounterEdited(dialog, kWidth);
    (**dialog).changed = 1;
    return 1;
}

// Called for each new handle position. It is told only the dialog and the handle's rectangle, so
// the side comes from stc_currentSide.
void DragLineOnFly(DialogDataHandle dialog, const Rect& handle)
{
    if (stc_currentSide && UpdateLineWidthCounters(dialog, stc_currentSide, handle))
        RedrawDiagram(dialog);
}

// Finds the handle under the pointer and drags it up or down within its own half of the diagram; a
// click beside both handles does nothing.
int16_t LineWidthDiagramClick(DialogDataHandle dialog, int16_t, ClickRec* click)
{
    Relayout(dialog);
    const Point p = click->where;
    int16_t side = 0;
    // The top handle is tested first and so wins where the two overlap; at a width of 0 they
    // coincide.
    if (PtInRect(p, &stc_layout.top))
        side = 3;
    else if (PtInRect(p, &stc_layout.bottom))
        side = 4;
    if (!side)
        return 1;
    stc_currentSide = side;
    DragDiagramHandle(dialog, p, side == 3 ? stc_layout.top : stc_layout.bottom,
                      side == 3 ? stc_layout.topLimit : stc_layout.bottomLimit, vAxisOnly, DragLineOnFly);
    // With no side set, DragLineOnFly ignores further calls.
    stc_currentSide = 0;
    RedrawDiagram(dialog);
    return 1;
}

int16_t LineWidthCounterClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (CounterClick(dialog, item, click))
        RedrawDiagram(dialog);
    return 1;
}

int16_t LineWidthTextAdjust(DialogDataHandle dialog, int16_t item)
{
    if (TypedPercent(dialog, item, 0, 100))
        RedrawDiagram(dialog);
    return 0;
}

int16_t IncrementLineWidth(DialogDataHandle dialog, int16_t item, int16_t direction)
{
    StepPercent(dialog, item, direction, 0, 100);
    RedrawDiagram(dialog);
    return 1;
}

// Serves both dialogs, taking window, shown mark and save routine from whichever is open.
int16_t LineShowButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    return OptionShowClick(dialog, item, click, stc_open->window, &stc_open->shownStatus,
                           stc_open == &stc_line ? SaveLine3DOptionsDialog : SaveRibbon3DOptionsDialog, 0);
}

// The setup common to both dialogs. The caller must have set stc_open, which supplies the two box
// numbers, and passes the width as a fraction: 0.5 shows as 50.
int16_t InitLineDialog(DialogDataHandle dialog, double width)
{
    DialogItem(dialog, kShow)->clickProc = ProcedureID(LineShowButtonClick);
    DialogItem(dialog, kWidth)->clickProc = ProcedureID(LineWidthCounterClick);
    DialogItem(dialog, kWidth)->keyProc = ProcedureID(LineWidthTextAdjust);
    DialogItem(dialog, kDiagram)->clickProc = ProcedureID(LineWidthDiagramClick);
    DialogItem(dialog, kDiagram)->drawProc = ProcedureID(DrawLineWidthDiagram);
    Options3dRec options{};
    // Comes before the corner box, whose state is read from the flags filled in here.
    if (!Init3DBlock(dialog, &options, true))
        return 0;
    GenericCheckboxInit(dialog, stc_open->cornerBox, int32_t(options.flags), int32_t(kOpt3dTicksOnOuterEdge));
    InitCounterItem(dialog, kWidth, 100 * width, 0, 100, 1);
    if (const CounterHandle counter = CounterOf(dialog, kWidth))
        (**counter).stepProc = ProcedureID(IncrementLineWidth);
    GenericCheckboxInit(dialog, stc_open->clipBox, int32_t(theGeneral.flags), int32_t(kGeneralFlagClipBroken));
    Relayout(dialog);
    return 1;
}

}  // namespace

// Works out box, handles and drag limits from the width in percent. For a rectangle 114 high from
// 0, the guides run from 7 to 107; a width of 50 gives a box from 32 to 82 and a top handle from
// 27 to 37.
LineWidthLayout LineWidthDiagramLayout(const Rect& r, double width)
{
    LineWidthLayout out{};
    const int16_t y1 = int16_t(r.top + 7), y2 = int16_t(r.bottom - 7);
    out.guides = Rect{y1, int16_t(r.left + 7), y2, int16_t(r.right - 7)};
    out.baseHeight = int16_t(y2 - y1);
    out.boxHeight = int16_t(std::trunc(out.baseHeight * width / 100));
    out.box.top = int16_t((y1 + y2 - out.boxHeight) / 2);
    out.box.bottom = int16_t(out.box.top + out.boxHeight);
    out.box.left = r.left;
    out.box.right = r.right;
    const int16_t left = int16_t((out.box.left + out.box.right - 10) / 2);
    // Each handle is a square of 10 centred on its edge of the box.
    out.top = Rect{int16_t(out.box.top - 5), left, int16_t(out.box.top + 5), int16_t(left + 10)};
    out.bottom = Rect{int16_t(out.box.bottom - 5), left, int16_t(out.box.bottom + 5), int16_t(left + 10)};
    // The limits meet in the middle, so each handle keeps to its own half.
    const int16_t middle = int16_t((y1 + y2) / 2);
    out.topLimit = Rect{int16_t(y1 - 10), left, middle, int16_t(left + 10)};
    out.bottomLimit = Rect{middle, left, int16_t(y2 + 10), int16_t(left + 10)};
    return out;
}

// Gives a reference to the kept layout itself, so its contents change with the next relayout.
const LineWidthLayout& LastLineWidthLayout() { return stc_layout; }

// Lays out afresh before drawing, so the picture cannot lag behind the counter. When
// BeginHandleDiagram gives no rectangle nothing is drawn, and the result is 1 all the same.
int16_t DrawLineWidthDiagram(DialogDataHandle dialog, int16_t item, const Rect* area)
{
    if (const Rect* r = BeginHandleDiagram(dialog, item, area, 15)) {
        Relayout(dialog);
        const Rect handles[2] = {stc_layout.top, stc_layout.bottom};
        DrawHandleDiagram(*r, stc_layout.guides, stc_layout.box, handles, 2);
    }
    return 1;
}

int16_t InitLine3DOptionsDialog(DialogDataHandle dialog)
{
    stc_open = &stc_line;
    Line3DOptionsRec line{};
    if (GetFormat(kPartOptions3dLine, 0, 0, &line, sizeof line) > 0)
        return 0;
    return InitLineDialog(dialog, line.depthFraction.value);
}

// Save3DOptionDialog handles what all 3-D dialogs have in common; the function passed to it stores
// only the line's own part and reports failure with false.
int16_t SaveLine3DOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot)
{
    return Save3DOptionDialog(dialog, item, snapshot, &stc_open->shownStatus,
                              Save3DItems{true, stc_open->cornerBox, stc_open->clipBox, false}, [&] {
        Line3DOptionsRec line{};
        // Read again so that only the width is replaced and the rest of the part goes back as
        // stored.
        if (GetFormat(kPartOptions3dLine, 0, 0, &line, sizeof line) > 0)
            return false;
        WidthCounterSave(dialog, kWidth, &line.depthFraction.value);
        return SetFormatIfChanged(kPartOptions3dLine, 0, 0, &line, sizeof line) <= 0;
    });
}

void DisposeLine3DOptionsDialog(DialogDataHandle dialog)
{
    Dispose3DBlock();
    if (const DialogItemRec* diagram = DialogItem(dialog, kDiagram); diagram && diagram->control)
        SetControlReference(diagram->control, 0);
}

// Adds the ribbon's depth to the common setup; either read failing makes the init fail.
int16_t InitRibbon3DOptionsDialog(DialogDataHandle dialog)
{
    stc_open = &stc_ribbon;
    Ribbon3DOptionsRec ribbon{};
    if (GetFormat(kPartOptions3dRibbon, 0, 0, &ribbon, sizeof ribbon) > 0)
        return 0;
    if (!InitLineDialog(dialog, ribbon.depthFraction.value))
        return 0;
    // Whole points, division toward zero: 1000 shows as 3.
    InitCounterItem(dialog, kRibbonDepth, double(ribbon.ribbonThickness / 256), 0, 250, 1);
    return 1;
}

int16_t SaveRibbon3DOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot)
{
    return Save3DOptionDialog(dialog, item, snapshot, &stc_open->shownStatus,
                              Save3DItems{true, stc_open->cornerBox, stc_open->clipBox, false}, [&] {
        Ribbon3DOptionsRec ribbon{};
        if (GetFormat(kPartOptions3dRibbon, 0, 0, &ribbon, sizeof ribbon) > 0)
            return false;
        WidthCounterSave(dialog, kWidth, &ribbon.depthFraction.value);
        // An untouched depth is left whole: a stored 1000 shows as 3 and would come back as 768.
        if (CounterEdited(dialog, kRibbonDepth)) {
            double points = 0;
            GetCounterValue(dialog, kRibbonDepth, &points);
            // The largest depth, 250 points, is 64000 here, too much for 16 bits.
            ribbon.ribbonThickness = int32_t(std::trunc(points * 256));
        }
        return SetFormatIfChanged(kPartOptions3dRibbon, 0, 0, &ribbon, sizeof ribbon) <= 0;
    });
}

// The ribbon dialog acquires nothing beyond what the line dialog does, so the same cleanup serves
// it.
void DisposeRibbon3DOptionsDialog(DialogDataHandle dialog) { DisposeLine3DOptionsDialog(dialog); }

int16_t Line3DOptionsDialog(int16_t level, DocWindow window, int16_t)
{
    stc_open = &stc_line;
    // The window is set before the dialog runs, as Show takes it from this record.
    stc_line.window = window;
    stc_line.shownStatus = 0;
    gl_currentChartWindow = window;
    return RunOptionDialog(InitLine3DOptionsDialog, SaveLine3DOptionsDialog, DisposeLine3DOptionsDialog,
                           kLine3DOptionsDialog, level, window, 28, &stc_line.shownStatus);
}

int16_t Ribbon3DOptionsDialog(int16_t level, DocWindow window, int16_t)
{
    stc_open = &stc_ribbon;
    stc_ribbon.window = window;
    stc_ribbon.shownStatus = 0;
    gl_currentChartWindow = window;
    return RunOptionDialog(InitRibbon3DOptionsDialog, SaveRibbon3DOptionsDialog, DisposeRibbon3DOptionsDialog,
                           kRibbon3DOptionsDialog, level, window, 29, &stc_ribbon.shownStatus);
}
