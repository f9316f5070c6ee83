// LegendOptions.h - the legend options dialog ('DLGI' 2099): show or hide a chart's legend (and the second
// legend of an overlay or an intensity scatter chart), reverse its order, size its entries' samples and the
// gap between sample and text; and which chart part a legend entry stands for.
//
// | function                                              | status |
// |-------------------------------------------------------|--------|
// | LegendOptionsDialog, LegendToChartID (ChartOptionDialogs.h) | built |
// | InitLegendOptionsDialog, SaveLegendOptionsDialog,      | built  |
// | DisposeLegendOptionsDialog, IsSecondLegend,            |        |
// | ShowOverlayLegend, SaveShowLegendCheckbox,             |        |
// | LegendShowButtonClick, LegendIDToChartID               |        |
//
// Items: 1 OK, 2 Cancel, 3 Show; 6 show the legend, 7 reverse it, 8 and 9 the same for the second legend;
// counters 10 and 11 the sample's width and height (points, 0-127, step 5), 14 the text gap (-40-40), and
// 12, 13, 15 the same for the second legend. The legend's record is part 96 (the second legend's 116), its
// flags those of the chart's general record (the second legend's: the overlay's general record, part 117).
#pragma once

#include "framework/dialogs/DialogData.h"

#include <cstdint>

constexpr int16_t kLegendOptionsDialog = 2099;

int16_t InitLegendOptionsDialog(DialogDataHandle dialog);
int16_t SaveLegendOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot);
void DisposeLegendOptionsDialog(DialogDataHandle dialog);
// The current chart has a second legend: an intensity scatter chart, or an overlay with a legend of its own.
int16_t IsSecondLegend();
// The dialog at its full width (large) or narrowed to the first legend's column, its buttons placed to match.
void ShowOverlayLegend(DialogDataHandle dialog, bool large);
// Stores check boxes 6 to 9 into the general records and writes the chart's: false when that failed.
bool SaveShowLegendCheckbox(DialogDataHandle dialog, int16_t item);
int16_t LegendShowButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click);
// The chart part a legend entry of chart chartId stands for, the overlay's type deciding for its series.
int16_t LegendIDToChartID(int16_t chartId, int16_t legendPartId, int16_t series);
