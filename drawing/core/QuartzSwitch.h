// QuartzSwitch.h - the drawing switch (Quartz or QuickDraw path) and the counted calls through which drawing
// code saves and restores context states and opens contexts on ports.
//
// The calls count saves minus restores since the context was opened, so that an unmatched restore never
// pops the state the port's context was opened with. All drawing runs on the main thread.
#pragma once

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
