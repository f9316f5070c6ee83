// ElementQuartz.cpp - the context, port bounds and point conversion of element drawing.
#include "drawing/elements/ElementQuartz.h"

#include "drawing/core/QuartzSwitch.h"
#include "framework/WindowState.h"

// Lends element drawing the window's own Quartz context or one begun on the current port, with
// port left null in the borrowed case so that the destructor ends only what the constructor began.
ElementQuartzContext::ElementQuartzContext(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    if (state && (**state).quartzContext) {
        context = (**state).quartzContext;
        return;
    }
    GrafPtr current = nullptr;
    GetPort(&current);
    if (current && QV_QDBeginCGContext(CGrafPtr(current), &context) == noErr && context)
        port = CGrafPtr(current);
    else
        context = nullptr;
}

ElementQuartzContext::~ElementQuartzContext()
{
    if (port)
        QV_QDEndCGContext(port, &context);
}

Rect CurrentPortBounds()
{
    GrafPtr port = nullptr;
    GetPort(&port);
    Rect r{};
    if (port)
        GetPortBounds(port, &r);
    return r;
}

CGPoint LargeToQuartzPoint(DocWindow window, LargePointRec p, const Rect& portBounds)
{
    double x, y;
    LargeToDoubleLocal(window, p.v, p.h, &x, &y);
    // With bounds of left 10 and bottom 300, a local point of x 50 and y 120 becomes (40, 180).
    return CGPointMake(x - portBounds.left, portBounds.bottom - y);
}
