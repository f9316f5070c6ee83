// ChartFonts.cpp - the chart fonts of a document: none until the chart engine keeps format lists.
#include "chart/engine/ChartFonts.h"

int16_t SaveChartFonts() { return 0; }

int16_t SetChartFonts(Handle) { return 0; }

int16_t FixASeriesFont(Handle, int32_t, Handle, int16_t) { return 0; }

int16_t FixAnExceptionFont(Handle, int32_t, Handle, int16_t) { return 0; }
