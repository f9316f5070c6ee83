// ShowValues.h - the show values dialog ('DLGI' 4026): where the value labels of a chart's data points stand
// (pop-up 5), how they are turned (6), what they say (7) and, on stacked and cake charts, whether they give
// the stack's sum (check box 8). The settings live in one show-values record whose part depends on the
// chart type (bars 75, symbols 76, pies 77, spiders 222; an overlay's bars 244 and symbols 243).
//
// | function                                             | status |
// |------------------------------------------------------|--------|
// | ShowValuesDialog (ChartOptionDialogs.h)              | built  |
// | InitShowValuesDialog, SaveShowValuesDialog,          | built  |
// | DisposeShowValuesDialog, ShowValuesPopupClick,       |        |
// | ShowValuesShowButtonClick                            |        |
//
// The label text pop-up lists the text codes 1 to 6 and then 9 to 11 (item n from 7 on is code n + 2); a
// chart that is not stacked is offered codes 1 to 6 only. The location pop-up's last choice (floating,
// movable labels) is stored as 20.
#pragma once

#include "framework/dialogs/DialogData.h"

#include <cstdint>

constexpr int16_t kShowValuesDialog = 4026;

int16_t InitShowValuesDialog(DialogDataHandle dialog);
int16_t SaveShowValuesDialog(DialogDataHandle dialog, int16_t item, Handle snapshot);
void DisposeShowValuesDialog(DialogDataHandle dialog);
int16_t ShowValuesPopupClick(DialogDataHandle dialog, int16_t item, ClickRec* click);
int16_t ShowValuesShowButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click);
