// MenuColors.h - colours from the menu colour table for the application's own menu drawing.
//
// Both calls read the menu bar entry (0, 0) of the Menu Manager's colour table: its second colour is
// the default menu background, its third the default item colour. They draw into, or set the colours
// of, the current QuickDraw port.
#pragma once

#include "toolbox/Types.h"

// Erases rect in the menus' background colour (white without a menu bar entry), then leaves the port's
// background white.
void MenuEraseRect(const Rect* rect);
// Without a menu bar entry: false, colours unchanged. Otherwise the port's colours for a menu item: with
// normal, foreground = item colour and background = menu background; without normal (a highlighted
// item) the two swapped; true.
Boolean SetMenuColor(Boolean normal);
