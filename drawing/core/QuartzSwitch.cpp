// QuartzSwitch.cpp - the drawing switch and the counted state calls.
#include "drawing/core/QuartzSwitch.h"

// Holds one process-wide switch and one save count that the wrappers share across contexts, zeroed
// whenever a port's context is opened or closed, so begin and end calls must pair up without
// nesting.
uint8_t QuartzIsAvailable = 0;
int32_t gContextStackCount = 0;

void initQuartzCFMDrawing()
{
    QuartzIsAvailable = 1;
}

uint8_t IsQuartzAvailable() { return QuartzIsAvailable; }
uint8_t GetQuartzAvailable() { return QuartzIsAvailable; }
void SetQuartzAvailable(uint8_t on) { QuartzIsAvailable = on; }

void QV_CGContextSaveGStateFunc(CGContextRef context)
{
    gContextStackCount += 1;
    CGContextSaveGState(context);
}

void QV_CGContextRestoreGStateFunc(CGContextRef context)
{
    // Lowered before the test: a count of 1 drops to 0 and restores, while 0 drops to -1 and
    // skips.
    gContextStackCount -= 1;
    if (gContextStackCount >= 0)
        CGContextRestoreGState(context);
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
