// OrgPictureMenus.cpp - the organisation chart options' picture menus.
#include "chart/special/OrgPictureMenus.h"

#include "chartdialogs/OptionControls.h"
#include "shell/CustomMenus.h"
#include "toolbox/memory/Handles.h"
#include "toolbox/resources/Resources.h"

#include <cstring>

namespace {

constexpr int16_t kIconSide = 32;
constexpr int16_t kIconImageBytes = 128;   // 32 rows of 4 bytes; the mask follows
// Leaves a margin of 2 around a centred icon, since (36 - 32) / 2 = 2.
constexpr int16_t kItemSide = 36;

void DrawItemCallback(MenuRef menu, const Rect* itemRect, int16_t item, void* itemContext)
{
    const auto* context = static_cast<const CustomMenuItemContext*>(itemContext);
    DrawOrgFrameItem(menu, itemRect, item, context ? context->state : int16_t(0));
}

void SizeCallback(MenuRef menu, int16_t* count, int16_t* width, int16_t* itemHeight)
{
    GetOrgFrameMenuSize(menu, count, width, itemHeight);
}

int16_t MenuIdOf(MenuRef menu) { return menu ? int16_t(GetMenuID(menu)) : int16_t(0); }

}  // namespace

void InstallOrgFrameMenu(MenuRef menu)
{
    MakeScrollableMenu(menu, DrawItemCallback, SizeCallback, GeneralEnableItem);
}

void GetOrgFrameMenuSize(MenuRef menu, int16_t* count, int16_t* width, int16_t* itemHeight)
{
    // Any id other than these two, including the 0 for a null menu, gets 6 items; DrawOrgFrameItem
    // must sort ids the same way, or the count and the icons disagree.
    const int16_t id = MenuIdOf(menu);
    *count = id == kOrgFrameMenu || id == kOrgStructureMenu ? 4 : 6;
    *width = kItemSide;
    *itemHeight = kItemSide;
}

int16_t DrawOrgFrameItem(MenuRef menu, const Rect* itemRect, int16_t item, int16_t)
{
    const int16_t id = MenuIdOf(menu);
    // Items count from 1 and map to consecutive icon ids, so item 3 draws first + 2; a new icon
    // must continue its menu's run.
    const int16_t first = id == kOrgFrameMenu ? kOrgFrameIcons : id == kOrgStructureMenu ? kOrgStructureIcons
                                                                                        : kOrgGroupingIcons;
    const Point topLeft{int16_t(itemRect->top + (itemRect->bottom - itemRect->top - kIconSide) / 2),
                        int16_t(itemRect->left + (itemRect->right - itemRect->left - kIconSide) / 2)};
    Rect covered = *itemRect;
    return DrawICN(int16_t(first + item - 1), topLeft, &covered);
}

// Returns 1 whether or not it draws; on an early return covered keeps the caller's value.
int16_t DrawICN(int16_t iconId, Point topLeft, Rect* covered)
{
    Handle icon = GetResource(FOUR_CHAR_CODE("ICN#"), iconId);
    GrafPtr port = nullptr;
    GetPort(&port);
    // The null test comes before the size test, which ensures that all 128 image bytes read below
    // exist.
    if (!icon || GetHandleSize(icon) < kIconImageBytes || !port)
        return 1;
    const Rect source{0, 0, kIconSide, kIconSide};
    Rect destination = source;
    OffsetRect(&destination, topLeft.h, topLeft.v);
    *covered = destination;
    // Only while it is drawn is the icon kept in place.
    const int8_t state = HGetState(icon);
    HLock(icon);
    // The bitmap holds the raw pointer, so the handle must be locked first; 4 bytes per row give
    // 32 one-bit pixels.
    const BitMap image{*icon, 4, source};
    CopyBits(&image, GetPortBitMapForCopyBits(port), &source, &destination, transparent, nullptr);
    // Restoring the saved state, rather than unlocking, keeps a handle locked if it was locked on
    // entry.
    HSetState(icon, state);
    return 1;
}
