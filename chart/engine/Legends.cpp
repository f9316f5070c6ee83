// Legends.cpp - chart legends (least slice: none are built).
#include "chart/engine/Legends.h"

OSErr BuildLegend()
{
    return 0;
}
