// QuartzSwitch.h - the drawing switch (Quartz or QuickDraw path) and the hooks through which drawing code
// saves and restores context states and opens contexts on ports.
//
// The hooks count saves minus restores since the context was opened, so that an unmatched restore never
// pops the state the port's context was opened with. All drawing runs on the main thread.
#pragma once

#include "toolbox/quartz/QDContext.h"

using CGStateProc = void (*)(CGContextRef context);
using QDBeginCGContextProc = OSStatus (*)(CGrafPtr port, CGContextRef* context);
using QDEndCGContextProc = OSStatus (*)(CGrafPtr port, CGContextRef* context);

extern uint8_t QuartzIsAvailable;
extern CGStateProc _CGContextSaveGState;
extern CGStateProc _CGContextRestoreGState;
extern QDBeginCGContextProc _QDBeginCGContext;
extern QDEndCGContextProc _QDEndCGContext;
extern CGStateProc _CGContextSaveGState_orig;
extern CGStateProc _CGContextRestoreGState_orig;
extern int32_t gContextStackCount;

void initQuartzCFMDrawing();
uint8_t IsQuartzAvailable();
uint8_t GetQuartzAvailable();
void SetQuartzAvailable(uint8_t on);

void QV_CGContextSaveGStateFunc(CGContextRef context);
void QV_CGContextRestoreGStateFunc(CGContextRef context);
OSStatus QV_QDBeginCGContext(CGrafPtr port, CGContextRef* context);
OSStatus QV_QDEndCGContext(CGrafPtr port, CGContextRef* context);
