// AxisTitles.cpp - axis titles (see the header's status table).
#include "chart/engine/AxisTitles.h"

OSErr BuildOneAxisTitle(int16_t)
{
    return noErr;
}
