// PlotFrames.h - plot frames of charts: setting a chart's new plot frame, and finding the elements of one
// part in a chart's parts table (the tick labels whose room a new frame must keep).
//
// | function              | status                                                  | built by                  |
// |-----------------------|---------------------------------------------------------|---------------------------|
// | FindChartElements     | built                                                   |                           |
// | ResetPlotFrame        | least slice: makes the chart current and stores the new | chart objects (plot frame |
// |                       | frame; the legends are not re-placed                    | and legend layout)        |
#pragma once

#include "core/DocList.h"
#include "drawing/core/ElementTable.h"
#include "drawing/core/LargeCoords.h"
#include "toolbox/Types.h"

#include <cstdint>

// Walks every element of the table's display list and collects those whose part id is partId or its
// negative: their number (the answer), the union of their bounds, the index of the first, and the tallest
// and the widest of their bounds (a later one replaces an earlier only when strictly taller or wider).
// With none, the outputs are left as they were. A damaged display list is walked as far as it can be read.
int16_t FindChartElements(DocWindow window, ElementTableHandle table, LargeRectRec* united, int16_t partId,
                          LargeRectRec* tallest, LargeRectRec* widest, int16_t* firstIndex);

// Makes chart chartId current and gives it the new plot frame: 0, or the status of making it current or of
// storing the frame.
OSErr ResetPlotFrame(int16_t chartId, const LargeRectRec* frame);
