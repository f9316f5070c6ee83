// OrgPictureMenus.h - the pop-up menus of pictures of the organisation chart options: the box frames
// (menu 90), the chart's directions (menu 91) and the groupings (menu 92), scrolling menus whose items
// are drawn from 32 x 32 one-bit 'ICN#' icons: item n of menu 90 shows icon 4000 + n - 1, of menu 91
// icon 4010 + n - 1, of any other menu icon 4020 + n - 1.
//
// | function                                            | status | built by |
// |-----------------------------------------------------|--------|----------|
// | InstallOrgFrameMenu, GetOrgFrameMenuSize,           | built  |          |
// | DrawOrgFrameItem, DrawICN                           |        |          |
#pragma once

#include "toolbox/menus/Menus.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>

constexpr int16_t kOrgFrameMenu = 90;
constexpr int16_t kOrgStructureMenu = 91;
constexpr int16_t kOrgGroupingMenu = 92;
constexpr int16_t kOrgFrameIcons = 4000, kOrgStructureIcons = 4010, kOrgGroupingIcons = 4020;

// Gives the menu the scrolling definition with the items drawn as pictures.
void InstallOrgFrameMenu(MenuRef menu);
// Four items for menus 90 and 91, six for the others; 36 pixels wide, each item 36 high.
void GetOrgFrameMenuSize(MenuRef menu, int16_t* count, int16_t* width, int16_t* itemHeight);
// Draws the item's icon centred in the rectangle (half the spare height down, half the spare width
// across, rounded down): DrawICN's answer.
int16_t DrawOrgFrameItem(MenuRef menu, const Rect* itemRect, int16_t item, int16_t state);
// Draws the first 128 bytes of 'ICN#' iconId (the image, without its mask) transparently into the current
// port with its top-left at topLeft, and stores the rectangle it covers in *covered; nothing drawn and
// *covered unchanged when there is no such icon. 1.
int16_t DrawICN(int16_t iconId, Point topLeft, Rect* covered);
