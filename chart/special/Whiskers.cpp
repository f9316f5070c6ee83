// Whiskers.cpp - whisker, candle and box glyphs (see the header's status table).
#include "chart/special/Whiskers.h"

OSErr BuildWhiskers(WhiskerBuildRec*)
{
    return noErr;
}
