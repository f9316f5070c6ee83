// CustomMenusPrivate.h - what the application's menu definitions share (CustomMenus.cpp, TemplateMenus.cpp):
// taking a menu with a record, the item count, the pop-up area and largest height, and a saved clip.
#pragma once

#include "shell/CustomMenus.h"

#include <cstdint>

namespace custom_menus {

int16_t Clamp16(int32_t v);
// The area a pop-up may take: the rectangle the Menu Manager sends with the message when it sends one, else
// the main screen.
Rect PopUpArea(const Rect* sent);
// The largest height a menu may have: the one the Menu Manager sends, else the main screen below the menu
// bar, less 10.
int16_t LargestHeight(Point limits);
// A pop-up's rectangle: the requested top in hit's horizontal field, the left in its vertical one; moved
// into the area when smaller than it, filling the area where it is larger.
Rect PlacePopUp(MenuRef menu, const Rect* sent, Point hit);
// Brings the menu's item count to count by appending empty items or deleting items from the end.
void FitItemCount(MenuRef menu, int16_t count);
// The record a definition takes a menu with: the one it has (fresh false) or a new one (fresh true, not yet
// registered), holding the client's callbacks; null without memory.
CustomMenuRec* TakeRecord(MenuRef menu, MenuDefUPP definition, CustomMenuDrawProc draw, CustomMenuCalcProc calc,
                          CustomMenuEnableProc enable, bool* fresh);

// Saves the clip region for its lifetime.
class SavedClip {
public:
    SavedClip();
    ~SavedClip();
    SavedClip(const SavedClip&) = delete;
    SavedClip& operator=(const SavedClip&) = delete;

private:
    RgnHandle saved_;
};

}  // namespace custom_menus
