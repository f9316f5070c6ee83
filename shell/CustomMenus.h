// CustomMenus.h - the application's own menu definitions: graphics pop-up menus whose items a client draws.
//
// | function          | status                                                  | built by                       |
// |-------------------|---------------------------------------------------------|--------------------------------|
// | MakeGraphicsMenu  | least slice: the menu stays a plain menu, callbacks     | application shell (custom      |
// |                   | unused                                                  | menus)                         |
#pragma once

#include "toolbox/menus/Menus.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>

// The client callbacks of a graphics menu (rectangles in the menu port's coordinates).
using CustomMenuDrawProc = void (*)(MenuRef menu, const Rect* itemRect, int16_t item, void* itemContext);
using CustomMenuCalcProc = void (*)(MenuRef menu, int16_t* count, int16_t* height, int16_t* width);
using CustomMenuEnableProc = int16_t (*)(MenuRef menu, int16_t item);
using CustomMenuHiliteProc = void (*)(MenuRef menu, const Rect* itemRect, int16_t item, int16_t chosen);
using CustomMenuRectProc = void (*)(MenuRef menu, const Rect* menuRect, Rect* itemRect, int16_t item);

// Gives the menu the graphics definition with the client's callbacks, which then say how many items it has,
// how large it is and how each item is drawn and chosen.
void MakeGraphicsMenu(MenuRef menu, CustomMenuDrawProc draw, CustomMenuCalcProc calc, CustomMenuEnableProc enable,
                      CustomMenuHiliteProc hilite, CustomMenuRectProc rect);
