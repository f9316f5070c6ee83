// Parts3D.h - the part records of three-dimensional, contour and surface charts and their defaults, and
// whether a chart's gathered data changed.
//
// | function                                        | status      | built by                              |
// |-------------------------------------------------|-------------|---------------------------------------|
// | IsChartDataDirty                                | built       |                                       |
// | Default3DParts, Default3dInitParts, GetOldTickStuff | not yet | three-dimensional charts              |
#pragma once

#include <cstdint>

// Passes the recorded data changes to the charts (DirtUpdate), then answers 1 when the chart's gathered
// data must be read again: its gather entry (in theGatherList, keyed by minus
// the chart id) or the entry's header is missing, or the header's state has kGatherStateDirty; else 0.
int16_t IsChartDataDirty(int16_t chartId);
