// ElementQuartz.h - what the element classes' Quartz drawing shares: the context an element draws into, the
// bounds of the current port, and large points in the default space of a context on that port.
#pragma once

#include "core/DocList.h"
#include "drawing/core/LargeCoords.h"
#include "toolbox/quartz/CGContext.h"
#include "toolbox/quickdraw/QuickDraw.h"

// The window's drawing context while it holds one (a window update, a PDF page being written), else a
// context begun on the current port and ended on leaving; context is null when none could be begun.
struct ElementQuartzContext {
    CGrafPtr port = nullptr;          // set only when the context was begun here
    CGContextRef context = nullptr;

    explicit ElementQuartzContext(DocWindow window);
    ~ElementQuartzContext();
    ElementQuartzContext(const ElementQuartzContext&) = delete;
    ElementQuartzContext& operator=(const ElementQuartzContext&) = delete;
};

// The bounds of the current port (empty without one).
Rect CurrentPortBounds();

// A large point of the window in the default space of a context on a port with these bounds: the port's
// local (h, v) is (h - left, bottom - v), y up from the bottom of the pixels whatever the port's origin.
CGPoint LargeToQuartzPoint(DocWindow window, LargePointRec p, const Rect& portBounds);
