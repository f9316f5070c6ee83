// TickLabels.cpp - axis tick labels (see the header's status table).
#include "chart/engine/TickLabels.h"

OSErr BuildOneAxisTickLabels(int16_t, int16_t)
{
    return noErr;
}
