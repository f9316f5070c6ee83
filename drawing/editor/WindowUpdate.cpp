// WindowUpdate.cpp - drawing a table's elements and invalidating one element.
#include "drawing/editor/WindowUpdate.h"

#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingBackground.h"

#include "drawing/core/DrawingSetup.h"
#include "drawing/core/QuartzSwitch.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/core/color/ColorEntries.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"

ElementTableHandle CurrentTable;
int16_t gAllowInterrupt = 0;

int16_t UpdateATable(DocWindow window, ElementTableHandle table)
{
    const ElementTableHandle outer = CurrentTable;
    CurrentTable = table;
    // While the notebook hides layouts, layout items are drawn only in the layout applicator's preview.
    WStateHandle state = GetWindowState(window);
    const bool layoutItems = !LayoutsHidden(window) || (state && (**state).classProc == ProcedureID(TempApplicClass));
    int16_t answer = 1;
    ElementLoopRec loop{};
    if (StartLoop(window, table, &loop, 1, 0)) {
        do {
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
    return answer;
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
