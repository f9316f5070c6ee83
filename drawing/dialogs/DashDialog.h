// DashDialog.h - the dash dialog ('DLGI' 1211) and the dash menu (menu 50) it pops up: a dash code chosen
// from samples of the dash table, its round ends (item 4) and its lengths as they are, doubled or halved
// (radio buttons 5, 6, 7), previewed at the selection's pen width (user pane 10).
//
// | function                                       | status | built by |
// |------------------------------------------------|--------|----------|
// | DashDialog, InstallDashMenu, DrawDashItem,     | built  |          |
// | DashMenuDraw, DashMenuCalc, DashMenuEnable     |        |          |
//
// Dash codes (drawing/core/graphics/Dashes.h): bits 0-3 the dash table entry (0 solid), 0x10 doubled,
// 0x20 halved, 0x40 round ends. A solid line is always code 0. Menu item 1 is solid, item n + 1 entry n.
#pragma once

#include "toolbox/menus/Menus.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>

constexpr int16_t kDashDialog = 1211;
constexpr int16_t kDashMenuID = 50;
constexpr int16_t kDashMenuMaxItems = 16;   // solid and the first 15 entries: a code has four bits of entry

// Runs the dash dialog on *dash with its preview drawn penWidth (1/256 point, at least one point) wide. On
// OK *dash becomes the chosen code and 1 is answered; 0 when cancelled or when the dialog cannot be opened
// (*dash unchanged). The dash menu exists only while the dialog runs; the current port is the same
// afterwards.
int16_t DashDialog(int16_t* dash, int16_t penWidth);

// Makes menu 50 (empty title) as a pop-up of the submenu list with the scrollable definition drawing dash
// samples; the menu, or null when it cannot be made. A menu 50 left in the list is replaced.
MenuRef InstallDashMenu();

// One dash sample across r in the current port: from 10 pixels inside its left edge to 11 inside its right
// edge, width (1/256 point) in whole pixels, solid for code 0 and dashed at one point per pixel otherwise.
void DrawDashItem(const Rect* r, int16_t code, int16_t width);

// The dash menu's definition callbacks: item 1 solid and item n + 1 entry n, one point wide; as many items
// as the table has entries and one, at most 16, each 107 x 18 pixels; every item enabled.
void DashMenuDraw(MenuRef menu, const Rect* itemRect, int16_t item, void* itemContext);
void DashMenuCalc(MenuRef menu, int16_t* count, int16_t* width, int16_t* itemHeight);
int16_t DashMenuEnable(MenuRef menu, int16_t item);
