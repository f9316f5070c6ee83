// MenuResources.cpp - GetMenu: menus made from 'MENU' resources (layout in Menus.h).
#include "toolbox/menus/Menus.h"

#include "toolbox/menus/MenusPrivate.h"

#include "toolbox/ByteOrder.h"
#include "toolbox/resources/Resources.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Menus made by GetMenu, by resource id; an entry whose menu was disposed is made again.
std::map<int16_t, MenuRef> gResourceMenus;

struct ParsedItem {
    std::string text;   // Mac Roman
    uint8_t key = 0;
    uint8_t mark = 0;
    uint8_t style = 0;
};

struct ParsedMenu {
    MenuID id = 0;
    int16_t procID = 0;
    uint32_t enableFlags = 0;
    std::string title;
    std::vector<ParsedItem> items;
};

// Reads a length-prefixed string at *at; false when it runs past the end.
bool ReadPString(const uint8_t* p, size_t size, size_t* at, std::string* out) {
    if (*at >= size || *at + 1 + p[*at] > size) return false;
    out->assign(reinterpret_cast<const char*>(p + *at + 1), p[*at]);
    *at += 1 + p[*at];
    return true;
}

// Checks every field against the resource's size before anything is made.
bool Parse(const uint8_t* p, size_t size, ParsedMenu* menu) {
    if (size < 15) return false;
    menu->id = ReadBE16(p);
    menu->procID = ReadBE16(p + 6);
    menu->enableFlags = ReadBEU32(p + 10);
    size_t at = 14;
    if (!ReadPString(p, size, &at, &menu->title)) return false;
    for (;;) {
        if (at >= size) return false;   // the list must end with a zero length byte
        if (p[at] == 0) return true;
        ParsedItem item;
        if (!ReadPString(p, size, &at, &item.text) || at + 4 > size) return false;
        item.key = p[at + 1];
        item.mark = p[at + 2];
        item.style = p[at + 3];
        at += 4;
        if (menu->items.size() >= 0x7FFF) return false;
        menu->items.push_back(std::move(item));
    }
}

MenuRef Make(const ParsedMenu& parsed) {
    unsigned char title[256];
    title[0] = static_cast<unsigned char>(parsed.title.size());
    std::memcpy(title + 1, parsed.title.data(), parsed.title.size());
    MenuRef menu = NewMenu(parsed.id, title);
    if (!menu) return nullptr;
    for (const ParsedItem& item : parsed.items) {
        unsigned char text[256];
        text[0] = static_cast<unsigned char>(item.text.size());
        std::memcpy(text + 1, item.text.data(), item.text.size());
        const UInt16 before = CountMenuItems(menu);
        AppendMenuItemText(menu, text);
        if (CountMenuItems(menu) == before) {   // out of memory: no half-made menu
            DisposeMenu(menu);
            return nullptr;
        }
        const MenuItemIndex n = CountMenuItems(menu);
        // An item that opens a submenu keeps the submenu's id where others keep their mark: it has no mark.
        if (item.key == hMenuCmd) SetMenuItemHierarchicalID(menu, n, item.mark);
        else SetItemMark(menu, n, static_cast<CharParameter>(item.mark));
        SetItemStyle(menu, n, item.style);
        if (item.key && item.key != hMenuCmd) SetItemCmd(menu, n, static_cast<CharParameter>(item.key));
        if (item.text == "-") ChangeMenuItemAttributes(menu, n, kMenuItemAttrSeparator, 0);
        if (n <= 31 && !(parsed.enableFlags & (1u << n))) DisableMenuItem(menu, n);
    }
    if (!(parsed.enableFlags & 1u)) DisableMenuItem(menu, 0);
    if (MenuDefUPP proc = RegisteredMenuDefinition(parsed.procID)) {
        MenuDefSpec spec;
        spec.defProc = proc;
        SetMenuDefinition(menu, &spec);
    }
    return menu;
}

}  // namespace

MenuRef GetMenu(int16_t resourceID) {
    auto cached = gResourceMenus.find(resourceID);
    if (cached != gResourceMenus.end() && IsValidMenu(cached->second)) return cached->second;
    Handle h = GetResource(FOUR_CHAR_CODE("MENU"), resourceID);
    if (!h || !*h) return nullptr;
    ParsedMenu parsed;
    const bool ok = Parse(reinterpret_cast<const uint8_t*>(*h), static_cast<size_t>(GetHandleSize(h)), &parsed);
    if (!ok) return nullptr;
    MenuRef menu = Make(parsed);
    if (menu) gResourceMenus[resourceID] = menu;
    return menu;
}
