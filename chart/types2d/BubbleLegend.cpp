// BubbleLegend.cpp - the size legend (least slice: none is built).
#include "chart/types2d/BubbleLegend.h"

OSErr BuildSizeLegend(const LargePointRec*, int16_t)
{
    return 0;
}

OSErr SetBubbleLegendFrame(const LargeRectRec*)
{
    return 0;
}
