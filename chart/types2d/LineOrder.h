// LineOrder.h - the drawing order of a built line chart: its elements regrouped series by series (each
// series' areas, line, error bars, curves, symbols and values together, the series one after another), and
// its curves and error bars moved to the depth of their series.
//
// | function / record                                   | status | built by |
// |-----------------------------------------------------|--------|----------|
// | RearrangeRangeRec, RearrangeLineChart,              | built  |          |
// | AdjustCurveEBForDepth, BuildRearrangeList,          |        |          |
// | DoStitching, IsInterestingID, IsInterestingSeries,  |        |          |
// | IsStopRangeID                                       |        |          |
//
// A run is a stretch of elements that follow one another in theEHH's display list, of one series and of
// part ids of one group: {21, 45} symbols and values, {22} lines, {105} error bars, {24-27} filled areas,
// {103, 111, 113} curves. Part ids and series are compared by their absolute values.
#pragma once

#include "toolbox/memory/Handles.h"
#include "toolbox/Types.h"

#include <cstdint>

#pragma pack(push, 2)
// One run of the rearrange list: display-list indexes of its first and last element.
struct RearrangeRangeRec {
    int16_t first;
    int16_t last;
};
#pragma pack(pop)
static_assert(sizeof(RearrangeRangeRec) == 4);

// Regroups the display list series by series: 0, or 4022 when the rearrange list cannot be made (the
// display list is then left as built).
OSErr RearrangeLineChart();
// With kGeneralFlagDepth: moves every curve (103, 111, 113) and error bar (105) by its series' front depth
// offsets (GetDepthOnSeries, truncated); error bars are no longer clipped to the plot.
void AdjustCurveEBForDepth();

// The rearrange list (a BS list: one sub-list per series keyed by minus the series number, each holding one
// RearrangeRangeRec per part id; a later run with the same series and id replaces an earlier one), and in
// *count the number of runs stored. Null when memory runs out.
Handle BuildRearrangeList(int16_t* count);
// Chains the runs of the running pass's series after the first run found: series ascending, within a
// series areas 25, 26, 27, 24, then lines, error bars, curves 113, 111, 103, symbols, values.
void DoStitching(Handle list);

int16_t IsInterestingID(int16_t partId);
// 1 when the series lies in the running pass (GetFirstSeries..GetLastSeries).
int16_t IsInterestingSeries(int16_t series);
// 1 when an element of part id ends a run whose most recent part id is currentId.
int16_t IsStopRangeID(int16_t partId, int16_t currentId);
