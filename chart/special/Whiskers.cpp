// Whiskers.cpp - whisker, candle and box glyphs (see the header's status table).
#include "chart/special/Whiskers.h"

OSErr BuildWhiskers(WhiskerBuildRec*)
{
    return noErr;
}

OSErr BuildWhiskerLegend(const LargePointRec*, int16_t)
{
    return noErr;
}

OSErr SetWhiskerLegendFrame(const LargeRectRec*)
{
    return noErr;
}
