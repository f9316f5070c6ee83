// LineDepth.cpp - depth bands of line and step charts (see the header's status table).
#include "chart/types2d/LineDepth.h"

void GetDepthOnSeries(int16_t, SeriesDepthRec* depth)
{
    *depth = SeriesDepthRec{};
}
