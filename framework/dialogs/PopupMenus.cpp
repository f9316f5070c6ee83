// PopupMenus.cpp - which menu a pop-up item shows.
#include "framework/dialogs/DialogsPrivate.h"

#include "shell/MenuBar.h"

// Finds a pop-up item's menu in three tries, the first hit winning: the menu installed under
// resID, a still valid menu whose id auxValue holds, then a shared menu with that ID.
MenuRef FindPopupMenu(const DialogItemRec* item)
{
    if (!item)
        return nullptr;
    if (MenuRef menu = GetMenuHandle(item->resID))
        return menu;
    if (const MenuRef held = MenuRef::FromId(uint32_t(item->auxValue)); held && IsValidMenu(held))
        return held;
    for (MenuRef candidate : {gColorMenu, gPatternMenu, gLineWeightMenu})
        if (candidate && GetMenuID(candidate) == item->resID)
            return candidate;
    return nullptr;
}
