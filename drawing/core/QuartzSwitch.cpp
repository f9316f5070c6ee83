// QuartzSwitch.cpp - the drawing switch and the counted state hooks.
#include "drawing/core/QuartzSwitch.h"

uint8_t QuartzIsAvailable = 0;
CGStateProc _CGContextSaveGState = nullptr;
CGStateProc _CGContextRestoreGState = nullptr;
QDBeginCGContextProc _QDBeginCGContext = nullptr;
QDEndCGContextProc _QDEndCGContext = nullptr;
CGStateProc _CGContextSaveGState_orig = nullptr;
CGStateProc _CGContextRestoreGState_orig = nullptr;
int32_t gContextStackCount = 0;

void initQuartzCFMDrawing()
{
    // The toolbox's Quartz layer is always present here; the switch goes on when both state functions are.
    CGStateProc save = &CGContextSaveGState;
    CGStateProc restore = &CGContextRestoreGState;
    if (!save || !restore) {
        QuartzIsAvailable = 0;
        return;
    }
    _CGContextSaveGState_orig = save;
    _CGContextRestoreGState_orig = restore;
    _CGContextSaveGState = QV_CGContextSaveGStateFunc;
    _CGContextRestoreGState = QV_CGContextRestoreGStateFunc;
    _QDBeginCGContext = QV_QDBeginCGContext;
    _QDEndCGContext = QV_QDEndCGContext;
    QuartzIsAvailable = 1;
}

uint8_t IsQuartzAvailable() { return QuartzIsAvailable; }
uint8_t GetQuartzAvailable() { return QuartzIsAvailable; }
void SetQuartzAvailable(uint8_t on) { QuartzIsAvailable = on; }

void QV_CGContextSaveGStateFunc(CGContextRef context)
{
    gContextStackCount += 1;
    if (_CGContextSaveGState_orig)
        _CGContextSaveGState_orig(context);
}

void QV_CGContextRestoreGStateFunc(CGContextRef context)
{
    gContextStackCount -= 1;
    if (gContextStackCount >= 0 && _CGContextRestoreGState_orig)
        _CGContextRestoreGState_orig(context);
}

OSStatus QV_QDBeginCGContext(CGrafPtr port, CGContextRef* context)
{
    OSStatus result = QDBeginCGContext(port, context);
    if (result == noErr && context && *context)
        SyncCGContextOriginWithPort(*context, port);
    gContextStackCount = 0;
    return result;
}

OSStatus QV_QDEndCGContext(CGrafPtr port, CGContextRef* context)
{
    gContextStackCount = 0;
    return QDEndCGContext(port, context);
}
