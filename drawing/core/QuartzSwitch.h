// QuartzSwitch.h - the drawing switch (Quartz or QuickDraw path) and the counted calls through which drawing
// code saves and restores context states and opens contexts on ports.
//
// The calls count saves minus restores since the context was opened, so that an unmatched restore never
// pops the state the port's context was opened with. All drawing runs on the main thread.
#pragma once

#include "core/DocList.h"
#include "toolbox/quartz/QDContext.h"

extern uint8_t QuartzIsAvailable;
extern int32_t gContextStackCount;   // saves minus restores since the context was opened or closed

// Sets the switch at start-up: the Quartz path, which the toolbox always offers here.
void initQuartzCFMDrawing();
uint8_t IsQuartzAvailable();
uint8_t GetQuartzAvailable();
void SetQuartzAvailable(uint8_t on);

void QV_CGContextSaveGStateFunc(CGContextRef context);
// Restores only when the count stays at 0 or more: an unmatched restore does nothing.
void QV_CGContextRestoreGStateFunc(CGContextRef context);
OSStatus QV_QDBeginCGContext(CGrafPtr port, CGContextRef* context);
OSStatus QV_QDEndCGContext(CGrafPtr port, CGContextRef* context);

// The bounds of the current port (empty without one): element drawing converts to Quartz coordinates with
// them and translates by (-left, top) so that a port whose origin moved keeps its pixels.
Rect CurrentPortRect();

// The Quartz context one element draws into: the context of the window's Quartz drawing block when the
// window has one, else one opened on the current port for the lifetime of this object (flushed and ended
// when it goes). context is null when neither is there.
class ElementCGContext {
public:
    explicit ElementCGContext(DocWindow window);
    ~ElementCGContext();
    ElementCGContext(const ElementCGContext&) = delete;
    ElementCGContext& operator=(const ElementCGContext&) = delete;

    CGContextRef context = nullptr;

private:
    CGrafPtr port_ = nullptr;
    bool opened_ = false;
};
