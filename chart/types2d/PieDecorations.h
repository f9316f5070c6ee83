// PieDecorations.h - what a pie chart shows besides its slices and slice labels: the donut hole cut into the
// middle of a pie, the series total written in the middle, and the series names beside a stacked pie, each
// with a level leader line from the pie's centre line.
//
// Options (part 95): kPieOptDonut and the hole size (percent of the plot frame) for the hole, kPieOptShowSum
// for the total, the series-label direction for the names: 0 none; 1 right of the pie, series 1 lowest;
// 2 right, series 1 highest; 3 left, series 1 highest; any other value left, series 1 lowest.
// Records and tags (keys: first, second):
//   hole         oval, graphic part -260 read with (series, 0), tagged (1, series) for the stacked pie and
//                the multi-pie, (1, 0) otherwise;
//   total        label, ShowValuesRec part -261 read with (series, 0), tagged as the hole;
//   series name  label, TickLabelRec part -69 (series, 0) (user offset at byte 32), tagged the same;
//   leader line  line, LineRec part -22 (series, 0), tagged the same.
#pragma once

#include "chart/types2d/PieSlices.h"

#include <cstdint>

// The hole of a donut, with kPieOptDonut: an oval of holeSize percent of the plot frame's width and height,
// centred in it. Uses build->firstSeries. 0, 4022 or a format-list status.
int16_t BuildDonutHole(SliceBuildRec* build);
// The total of build->firstSeries in the middle of the plot frame, with kPieOptShowSum, moved by the offsets
// stored in its record; an empty text makes no label. 0, 4022, a format-list status or a data status.
int16_t BuildSumLabel(SliceBuildRec* build);
// Every series' name beside the plot frame, each on the level of its ring's band, with a leader line from
// the pie's centre line; nothing with direction 0. A series whose names row cannot be opened is skipped.
// 0, 4022 or a format-list status.
int16_t BuildStackedSeriesLabels();
