// RulersDialog.h - the rulers and grids dialog (dialog 4012): a page's ruler unit, whether its rulers show,
// its grid spacings, grid lines and snapping, edited on a ruler record; and the ruler units in 1/256 point.
//
// | function                                   | status | built by |
// |--------------------------------------------|--------|----------|
// | UnitsToMicroPoints, RulersGridsDialog,     | built  |          |
// | DoRulersGridsDialog and its procedures     |        |          |
//
// A spacing is shown in the record's unit in a counter whose range and step are the unit's own (inch 0.1 to
// 2 by 0.05, centimetre 0.1 to 5 by 0.2, point 4 to 144 by 4, pica and cicero 0.5 to 12 by 0.5). Choosing
// another unit resets both spacings to that unit's value (0.25 in, 0.5 cm, 8 pt, 1 pica, 1 cicero): the
// old spacings are not converted.
#pragma once

#include "document/windows/Rulers.h"
#include "framework/dialogs/DialogData.h"
#include "framework/WindowEvents.h"

#include <cstdint>

constexpr int16_t kRulersGridsDialogID = 4012;
constexpr int16_t kRulersGridsTitle = 16;   // its title in 'STR#' 4023

// The length in 1/256 point of *length in unit (1 inch, 2 centimetre, 3 point, 4 pica, 5 cicero: the record's
// unit code + 1); 0 for any other unit.
double UnitsToMicroPoints(int16_t unit, const double* length);

// Runs the dialog on *record at level (0 a window's settings, 1 the preferences' defaults). On OK, once the
// counters hold numbers within their ranges, the record is rewritten (its spare bytes kept) and 1 is
// answered; otherwise 0 with the record as it was. The caller stores it and shows or hides the rulers.
int16_t RulersGridsDialog(int16_t level, RulerRec* record);
// Opens dialogId titled by item titleIndex of 'STR#' 4023 and runs it on *record until its save procedure
// accepts the ending: the ending item, 0 when the dialog could not be opened.
int16_t DoRulersGridsDialog(int16_t dialogId, int16_t titleIndex, RulerRec* record);

// The dialog's procedures.
int16_t InitRulersGridsDialog(DialogDataHandle dialog);
int16_t SaveRulersGridsDialog(DialogDataHandle dialog, int16_t item);
void DisposeRulersGridsDialog(DialogDataHandle dialog);
int16_t RulerUnitsPopupClick(DialogDataHandle dialog, int16_t item, ClickRec* click);
// Unchecks every item of the unit pop-up's menu, then shows and checks unit (the record's code + 1).
void InitUnitsMenu(DialogDataHandle dialog, int16_t unit);
// Counter item shows spacing (1/256 point) in unit (code + 1), with the unit's range and step.
void SetGridSize(DialogDataHandle dialog, int16_t item, int16_t unit, double spacing);
// Counter item takes the value, range and step a change to unit (code + 1) gives it.
void UnitChangeUpdate(DialogDataHandle dialog, int16_t item, int16_t unit);
// The counter of item (12 horizontal, 15 vertical) into the record's exact and whole spacing of that
// direction, in 1/256 point of the pop-up's unit.
void SaveGridSize(DialogDataHandle dialog, int16_t item, RulerRec* record);
