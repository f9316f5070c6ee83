// SpiderLabels.h - the spider label options dialog ('DLGI' 4046): how the three label sets of a spider
// chart are turned (pop-ups 5, 6 and 7 for the labels of parts 216, 217 and 221, menu 128). Each set keeps
// its rotation in a show-values record under its negated part, series 1.
//
// | function                                              | status |
// |-------------------------------------------------------|--------|
// | SpiderLabelOptions (ChartOptionDialogs.h)             | built  |
// | InitSpiderLabels, SaveSpiderLabels, DisposeSpiderLabels| built |
#pragma once

#include "framework/dialogs/DialogData.h"

#include <cstdint>

constexpr int16_t kSpiderLabelsDialog = 4046;

int16_t InitSpiderLabels(DialogDataHandle dialog);
int16_t SaveSpiderLabels(DialogDataHandle dialog, int16_t item, Handle snapshot);
void DisposeSpiderLabels(DialogDataHandle dialog);
