// PopupChoice.h - the drawing of a dialog's menu pop-up that shows the text of its chosen item, for the
// drawing editor's dialogs whose pop-ups list words (units, styles, currencies).
#pragma once

#include "framework/dialogs/DialogData.h"

#include <cstdint>

// An item draw procedure: the text of menu item value of the item's menu (its resID), shortened to fit, in the
// pop-up's box left of its arrow. Nothing when the menu is not installed.
int16_t DrawMenuChoice(DialogDataHandle data, int16_t item, const Rect* update);
