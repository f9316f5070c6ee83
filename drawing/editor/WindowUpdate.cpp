// WindowUpdate.cpp - painting a drawing window, drawing a table's elements and invalidating one element.
#include "drawing/editor/WindowUpdate.h"

#include "document/notebook/Notebook.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingBackground.h"
#include "document/windows/Rulers.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/core/QuartzSwitch.h"
#include "drawing/core/color/ColorEntries.h"
#include "drawing/editor/Selection.h"
#include "drawing/editor/Tracking.h"
#include "drawing/elements/ShapeDrawing.h"
#include "framework/ClassMessages.h"
#include "framework/InputUtilities.h"
#include "framework/WindowState.h"
#include "shell/printing/Printing.h"
#include "toolbox/events/Events.h"
#include "toolbox/quartz/CGContext.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>

ElementTableHandle CurrentTable;
int16_t gAllowInterrupt = 0;
int16_t LookForInterrupt = 0;

namespace {

constexpr uint32_t kNotebookShowsPaperBounds = 0x40; // the paper rectangle drawn on the page
constexpr uint32_t kPollTicks = 6;                   // the walk looks for the user at most this often
constexpr int32_t kBreakLength = 0x7FFE00;           // a page-break line runs 32,766 points from the page's edge

// The depth of the walks in progress: only the outermost walk of an update (the page's own elements) looks
// for the user, so an element (a chart with its parts, a group with its members) is always drawn whole.
int gWalkDepth = 0;

uint32_t NotebookOptionsOf(DocWindow window)
{
    Handle notebook = GetNoteBookForQVWindow(window);
    if (!notebook)
        notebook = GetCurrentNoteBook();
    const NoteBookRec* nb = notebook ? NotebookHeader(notebook) : nullptr;
    return nb ? nb->options : 0;
}

// Looks for the user during an interruptible update: -1 a command-period (cancel), 1 a waiting event (the
// tick count is recorded and the walk stops), 0 go on.
int16_t PollForUser(DocWindow window)
{
    if (CommandPeriod())
        return -1;
    if (!InterruptUpdate(window))
        return 0;
    if (WStateHandle state = GetWindowState(window))
        (**state).updateInterrupted = std::max<uint32_t>(TickCount(), 1);
    return 1;
}

}  // namespace

int16_t UpdateATable(DocWindow window, ElementTableHandle table)
{
    // A redraw looks for the user once it has run 6 ticks, between two elements: a page drawn quicker than
    // that is never cut short.
    const bool interruptible = gAllowInterrupt && LookForInterrupt && gWalkDepth == 0;
    const ElementTableHandle outer = CurrentTable;
    CurrentTable = table;
    // While the notebook hides layouts, layout items are drawn only in the layout applicator's preview.
    WStateHandle state = GetWindowState(window);
    const bool layoutItems = !LayoutsHidden(window) || (state && (**state).classProc == ProcedureID(TempApplicClass));
    ++gWalkDepth;
    int16_t answer = 1;
    uint32_t lastPoll = interruptible ? TickCount() : 0;
    ElementLoopRec loop{};
    if (StartLoop(window, table, &loop, 1, 0)) {
        do {
            if (interruptible) {
                if (const uint32_t now = TickCount(); now - lastPoll > kPollTicks) {
                    lastPoll = now;
                    if (const int16_t polled = PollForUser(window)) {
                        answer = polled < 0 ? 0 : 1;
                        break;
                    }
                }
            }
            ElementRec* e = loop.element;
            if (!XIntersect(&e->bounds, &LUpdateRect) || (e->flags & (kElemFlagHidden | kElemFlagInDragImage))
                || !e->classProc || (e->type >= kDrawingTypeMaster && !layoutItems))
                continue;
            if (QVSendMessage(e->classProc, kMsgDraw, window, e) == 0) {
                answer = 0;
                break;
            }
            StandardGraphics(nullptr);
        } while (NextInLoop(&loop));
        EndLoop(&loop);
    }
    CurrentTable = outer;
    --gWalkDepth;
    return answer;
}

namespace {

// The element edited in place (a text being typed into, a table chart whose border is shown), or null.
const ElementRec* EditedInPlace(DocWindow window)
{
    OtherInfoHandle info = WindowOtherInfo(window);
    if (!info || (**info).selTableChartElem < 0)
        return nullptr;
    const ElementTableHandle table((**info).selTableChartTable);
    if (!IsElementTable(table) || (**info).selTableChartElem >= (**table).capacity)
        return nullptr;
    return ElementAt(table, (**info).selTableChartElem);
}

}  // namespace

int16_t UpdateDrawing(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    if (!state)
        return 0;
    // Only the front document window yields to the user, and never a split window, while printing or while
    // the mouse is tracked (the events waiting then are the drag's own, and its feedback must be whole).
    if (QVSendMessage(ProcedureID(SplitWindClass), kMsgCheckForSplit, window, nullptr))
        LookForInterrupt = 0;
    else
        LookForInterrupt = !IAmPrinting && gAllowInterrupt && !CurrentTracker
                                   && window == GetFrontWindowOfClass(kDocumentWindowClass, true)
                               ? 1
                               : 0;
    SetupDrawing(window, 0);
    const Boolean prepared = PrepareForQuartzDrawing(window);
    // The background drawing, then the layout, the grid, the page breaks and the elements, each only when
    // the one before was drawn.
    int16_t done = UpdateAnyBackground(window, 1) && UpdateAnyBackground(window, 0) ? 1 : 0;
    if (done) {
        UpdateGrids(window);
        done = UpdatePageBreaks(window);
    }
    if (done) {
        ElementTableHandle table((**state).classData);
        done = IsElementTable(table) ? UpdateATable(window, table) : int16_t(1);
        if (const ElementRec* edited = EditedInPlace(window))
            QVSendMessage(edited->classProc, kMsgTableBorderDraw, window, nullptr);
        if (done && IsElementTable(table))
            HiliteMany(window, table);
    }
    DoneWithQuartzDrawing(window, prepared);
    CleanupDrawing();
    LookForInterrupt = 0;
    return done;
}

int16_t UpdatePageBreaks(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    if (!state)
        return 1;
    const Boolean prepared = PrepareForQuartzDrawing(window);
    state = GetWindowState(window);
    CGContextRef c = (**state).quartzContext;
    if (!c) {
        DoneWithQuartzDrawing(window, prepared);
        return 1;
    }
    const WStateRec s = **state;
    const Rect port = ShapePortBounds();
    // The visible part of the page, large units.
    LargePointRec topLeft{}, bottomRight{};
    LocalToLarge(window, Point{s.activeRect.top, s.activeRect.left}, &topLeft);
    LocalToLarge(window, Point{s.activeRect.bottom, s.activeRect.right}, &bottomRight);
    auto stroke = [&](int32_t v0, int32_t h0, int32_t v1, int32_t h1) {
        const LCGPoint a = LargeToCGLocal(window, v0, h0, &port), b = LargeToCGLocal(window, v1, h1, &port);
        CGContextBeginPath(c);
        CGContextMoveToPoint(c, a.x, a.y + 1);
        CGContextAddLineToPoint(c, b.x, b.y);
        CGContextStrokePath(c);
    };
    CGContextSaveGState(c);
    CGContextSetRGBStrokeColor(c, 0, 0, 1.0, 0.5);
    for (int32_t k = 0; k < s.pagesAcross; ++k) {
        const int64_t h = int64_t(k) * s.pageWidth;
        if (h >= topLeft.h && h <= bottomRight.h)
            stroke(0, int32_t(h), kBreakLength, int32_t(h));
    }
    for (int32_t k = 0; k < s.pagesDown; ++k) {
        const int64_t v = int64_t(k) * s.pageHeight;
        if (v >= topLeft.v && v <= bottomRight.v)
            stroke(int32_t(v), 0, int32_t(v), kBreakLength);
    }
    CGContextRestoreGState(c);
    if (NotebookOptionsOf(window) & kNotebookShowsPaperBounds) {
        // The paper of the notebook's page format, each side rounded down to a multiple of 4 points.
        const NoteBookRec* nb = NotebookHeader(GetCurrentNoteBook());
        QVPrintInfo printer;
        if (nb) {
            printer.printSettings = nb->drawPrintSettings;
            printer.pageFormat = nb->drawPageFormat;
        }
        if (nb && printer.pageFormat && OpenPrinter(&printer) == noErr) {
            Rect page{};
            PageFromPrintInfo(printer.pageFormat, &page);
            ClosePrinter(&printer);
            const int32_t height = (int32_t(page.bottom - page.top) * 256) & ~1023;
            const int32_t width = (int32_t(page.right - page.left) * 256) & ~1023;
            const LargeRectRec paper{0, 0, height, width};
            const LCGRect r = LargeRectToCGRect(window, &paper, &port);
            const Rect a = s.activeRect;
            CGContextSaveGState(c);
            CGContextClipToRect(c, CGRectMake(a.left - port.left, port.bottom - a.bottom, a.right - a.left,
                                              a.bottom - a.top));
            CGContextSetRGBStrokeColor(c, 1.0, 0, 0, 0.5);
            CGContextStrokeRect(c, CGRectMake(r.origin.x, r.origin.y, r.width, r.height));
            CGContextRestoreGState(c);
        }
    }
    StandardGraphics(nullptr);
    DoneWithQuartzDrawing(window, prepared);
    return 1;
}

void InvalElement(DocWindow window, int16_t index)
{
    WStateHandle state = GetWindowState(window);
    if (!state)
        return;
    ElementTableHandle table((*state)->classData);
    if (!IsElementTable(table) || index < 0 || index >= (*table)->capacity)
        return;
    const LargeRectRec bounds = ElementAt(table, index)->bounds;
    InvalXRect(window, &bounds);
}

void ConvertRect(const ElementRec* element, Rect* out)
{
    LargeRectToRect(whatWindow, &element->defRect, out);
}

Boolean PrepareForQuartzDrawing(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    if (!IsQuartzAvailable() || !state || (**state).quartzContext)
        return false;
    GrafPtr port = nullptr;
    GetPort(&port);
    CGContextRef context = nullptr;
    if (!port || QV_QDBeginCGContext(port, &context) != noErr || !context)
        return false;
    QV_CGContextSaveGStateFunc(context);
    if ((state = GetWindowState(window))) {
        (**state).quartzContext = context;
        (**state).quartzPort = port;
    }
    return true;
}

void DoneWithQuartzDrawing(DocWindow window, Boolean prepared)
{
    WStateHandle state = GetWindowState(window);
    if (!prepared || !state || !(**state).quartzContext)
        return;
    CGContextRef context = (**state).quartzContext;
    CGrafPtr port = (**state).quartzPort;
    (**state).quartzContext = nullptr;
    (**state).quartzPort = nullptr;
    QV_CGContextRestoreGStateFunc(context);
    CGContextFlush(context);
    QV_QDEndCGContext(port, &context);
}
