// DialogsPrivate.h - what the dialog toolkit's files share among themselves.
#pragma once

#include "framework/dialogs/DialogData.h"
#include "toolbox/menus/Menus.h"

// The swatch of a colour pop-up item (kind 20) inside its rectangle, from its swatch bytes: the none mark
// for pattern 1; a line of the weight across the middle when the weight is not 0; else a painted patch.
void DrawColorSwatch(const DialogItemRec* item);

// The menu a pop-up menu or colour pop-up item shows: the menu list's menu of its resID, else the menu in
// its auxValue, else the application's colour, pattern or line-weight menu when that has the id; null
// when none.
MenuRef FindPopupMenu(const DialogItemRec* item);
