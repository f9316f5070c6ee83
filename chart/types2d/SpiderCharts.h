// SpiderCharts.h - spider charts (type 41): the build state, the per-category axes and the conversion of a
// category's value to large coordinates that the symbol and value-label builders share.
//
// | function / record      | status                                                  | built by                        |
// |------------------------|---------------------------------------------------------|---------------------------------|
// | SpiderBuildRec         | least slice: the current category only                  | two-dimensional charts (spider) |
// | InitSpider             | least slice: clears the state, answers 0                | two-dimensional charts (spider) |
// | GetSpiderAxisFormat    | least slice: no axis, answers 1                         | two-dimensional charts (spider) |
// | InitSpiderAreaCategory | least slice: answers 1 (the point is not drawn)         | two-dimensional charts (spider) |
// | PolarToLCS             | least slice: the origin                                 | two-dimensional charts (spider) |
// | SpiderCat              | least slice: no name                                    | two-dimensional charts (spider) |
#pragma once

#include "chart/engine/ChartRecords.h"
#include "drawing/core/LargeCoords.h"
#include "toolbox/memory/Handles.h"

#include <cstdint>

// The state of a spider build (a work record).
struct SpiderBuildRec {
    int16_t category;           // the category being drawn, 1-based
};

// Fills a cleared state from the chart's spider records: 0 or a positive status.
OSErr InitSpider(SpiderBuildRec* state);
// The axis record of |category| into *axis: 0, or non-zero when it cannot be read.
OSErr GetSpiderAxisFormat(SpiderBuildRec* state, int16_t category, AxisRec* axis);
// Loads the axis and angle of state->category: 0, or non-zero when it cannot be loaded.
OSErr InitSpiderAreaCategory(SpiderBuildRec* state);
// The large coordinates of value on the current category's spoke.
void PolarToLCS(const SpiderBuildRec* state, double value, LargePointRec* point);
// A category's name as a new handle holding a zero-terminated string; null when it has none.
Handle SpiderCat(int16_t category);
