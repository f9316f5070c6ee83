// MenusPrivate.h - the Menu Manager's records, shared by the files of toolbox/menus only.
//
// A menu's record lives in the registry of Menus.cpp from CreateNewMenu to DisposeMenu; pointers to a
// record or an item are valid until the next call that adds, deletes or disposes of items or menus.
#pragma once

#include "toolbox/menus/Menus.h"

#include "toolbox/cf/CFString.h"

#include <map>
#include <utility>
#include <vector>

struct MenuItemRec {
    CFStringRef text = nullptr;
    MenuItemAttributes attributes = 0;
    MenuCommand command = 0;
    URefCon refCon = 0;
    TextEncoding encoding = kCFStringEncodingMacRoman;
    MenuRef submenu;           // a submenu given by reference; wins over submenuID
    MenuID submenuID = 0;      // a submenu given by id (classic resources): looked up in the menu list
    CharParameter mark = noMark;
    bool enabled = true;
    UInt16 cmdChar = 0;        // the key equivalent's character (Mac Roman or Unicode); 0: none
    UInt16 cmdVirtualKey = 0;  // a virtual key code equivalent, used when cmdIsVirtual
    bool cmdIsVirtual = false;
    UInt8 modifiers = kMenuNoModifiers;
    Style style = normal;
    UInt32 indent = 0;
    std::map<std::pair<OSType, OSType>, std::vector<uint8_t>> properties;
};
using MenuPropertyMap = std::map<std::pair<OSType, OSType>, std::vector<uint8_t>>;

struct MenuRec {
    MenuID id = 0;
    MenuAttributes attributes = 0;
    CFStringRef title = nullptr;
    bool enabled = true;   // item 0: the menu as a whole
    MenuPropertyMap properties;   // item 0's properties: the menu's own
    std::vector<MenuItemRec> items;
    MenuDefUPP defProc = nullptr;   // null: the standard definition
    bool sizeValid = false;
    SInt16 width = 0;
    SInt16 height = 0;

    ~MenuRec() {
        if (title) CFRelease(title);
        for (MenuItemRec& item : items)
            if (item.text) CFRelease(item.text);
    }
};

MenuRec* FindMenuRec(MenuRef menu);
// The item, or null for item 0, an item past the end or an invalid menu.
MenuItemRec* FindMenuItemRec(MenuRef menu, MenuItemIndex item);
// The menus of the menu bar, in order, and of the submenu and pop-up list.
const std::vector<MenuRef>& MenuBarMenus();
const std::vector<MenuRef>& HierMenus();
// The standard menu definition (proc id 0).
void StandardMenuDef(SInt16 message, MenuRef menu, Rect* menuRect, Point hitPt, SInt16* whichItem);
// The menu's definition: its own procedure, else the standard one.
MenuDefUPP MenuDefinitionOf(const MenuRec& rec);
// The definition registered for procID, null when none.
MenuDefUPP RegisteredMenuDefinition(SInt16 procID);
// The tracking data of an open menu, null when not open.
MenuTrackingData* OpenMenuTrackingData(MenuRef menu);
// Where menus may open: the main screen below the menu bar (global).
Rect MenuScreenArea();
// The bar's height, pixels.
SInt16 MenuBarHeight();
// The item's submenu: its reference when live, else the listed menu with its submenu id; null for none.
MenuRef ItemSubmenu(const MenuItemRec& item);
// The height of every item of a menu drawn by the standard definition, stacked (pixels): what a menu
// taller than the screen scrolls through.
SInt32 StandardMenuContentHeight(const MenuRec& m);
// The scroll arrows an open menu at rect (global) shows with tracking data t: up when content lies above
// rect, down when content lies below it, each a strip kMenuScrollArrowHeight high at that edge; an arrow
// not shown is the empty rect. Answers the part of rect left for items.
Rect MenuScrollArrows(const MenuTrackingData& t, const Rect& rect, Rect* up, Rect* down);
