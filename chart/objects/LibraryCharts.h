// LibraryCharts.h - charts that come into a document from elsewhere (a chart library item, the clipboard,
// another document): a new chart of the current document made from a carried format list.
//
// | function              | status |
// |-----------------------|--------|
// | SetupChartFromLibrary | built  |
#pragma once

#include "drawing/core/LargeCoords.h"
#include "toolbox/memory/Handles.h"

#include <cstdint>

// Makes a new chart of the current document from formatList (which the chart's list item takes over on
// success) with the plot frame: a new chart id (*newId) and its chart-list item. The chart has no data
// record, gather entry or element yet: the caller connects an element and gives it its ranges. 1 made; 0
// with nothing left behind (no list item; the chart counter stays raised) and formatList still the
// caller's.
int16_t SetupChartFromLibrary(Handle formatList, const LargeRectRec* plotFrame, int16_t* newId);
