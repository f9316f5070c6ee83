// Menus.cpp - the menu registry, menu items and the menu list.
//
// Owns every menu made by NewMenu/CreateNewMenu until DisposeMenu. Invariants:
//  (1) A live menu's id (its MenuRef) is a key of gMenus; ids come from a counter that skips 0 and live
//      ids, so a disposed id is never live again while another menu could take its place.
//  (2) Each item owns one reference to its text, an immutable copy.
//  (3) gMenuBar and gHierMenus hold live menus only, each at most once (DisposeMenu takes it out).
#include "toolbox/menus/Menus.h"

#include "toolbox/menus/MenusPrivate.h"

#include "toolbox/cf/CFString.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <vector>

namespace {

// Owns the records: erasing an entry destroys its MenuRec. The unique_ptr keeps a record at one
// address while other menus come and go, so a MenuRec* stays good until that menu is disposed of.
std::map<uint32_t, std::unique_ptr<MenuRec>> gMenus;
// The last id handed out, not the next one: NewMenuId steps it before use.
uint32_t gNextMenuId = 0;
// Menus in bar order. Like gHierMenus it holds refs without owning them, so taking a menu out of a
// list does not free it.
std::vector<MenuRef> gMenuBar;
std::vector<MenuRef> gHierMenus;

MenuRec* Find(MenuRef menu) { return FindMenuRec(menu); }
MenuItemRec* FindItem(MenuRef menu, MenuItemIndex item) { return FindMenuItemRec(menu, item); }

// Every change that moves an item or changes what the standard definition draws makes the size invalid.
void Invalidate(MenuRef menu) {
    // A dead ref is ignored, so setters can call this without a check of their own.
    if (MenuRec* m = FindMenuRec(menu)) m->sizeValid = false;
}

// Steps the counter until it finds a free id. After 0xFFFFFFFF the counter wraps to 0, which is
// skipped; if menu 1 is then still live, the next id given is 2.
uint32_t NewMenuId() {
    do {
        ++gNextMenuId;
    } while (gNextMenuId == 0 || gMenus.count(gNextMenuId));
    return gNextMenuId;
}

// Makes a CFString from a length-prefixed string, with null read as the empty string. The caller
// owns the result and must release it; it is null only when the Mac Roman attempt fails too, so
// callers still test for that.
CFStringRef CopyPascal(ConstStr255Param text, TextEncoding encoding) {
    static const unsigned char kEmpty[1] = {0};
    CFStringRef s = CFStringCreateWithPascalString(nullptr, text ? text : kEmpty, encoding);
    // A byte run the encoding cannot decode still gives an item: read it as Mac Roman.
    if (!s) s = CFStringCreateWithPascalString(nullptr, text ? text : kEmpty, kCFStringEncodingMacRoman);
    return s;
}

// The shared path for all item insertion. The argument at counts the items that stay in front of
// the new one: with 5 items, at 2 makes the new item number 3, 0 makes it the first, and anything
// past the end appends.
OSStatus InsertItem(MenuRef menu, CFStringRef text, size_t at, MenuItemAttributes attributes,
                    MenuCommand commandID) {
    MenuRec* m = Find(menu);
    if (!m) return menuInvalidErr;
    if (!text) return paramErr;
    if (m->items.size() >= 0x7FFF) return memFullErr;   // item numbers are 16-bit, kept positive
    MenuItemRec item;
    // The copy belongs to the item from here on, so the caller keeps its own reference to text and
    // releases it as usual.
    item.text = CFStringCreateCopy(nullptr, text);
    if (!item.text) return memFullErr;
    item.attributes = attributes;
    item.command = commandID;
    // The enabled state lives in its own flag; GetMenuItemAttributes builds the disabled bit from
    // this flag and not from the stored attributes.
    item.enabled = !(attributes & kMenuItemAttrDisabled);
    try {
        // The clamp keeps the iterator within the vector. Insertion may move the items, so a
        // MenuItemRec* obtained earlier must not be used afterwards.
        m->items.insert(m->items.begin() + static_cast<std::ptrdiff_t>(std::min(at, m->items.size())), item);
        m->sizeValid = false;
    } catch (const std::bad_alloc&) {
        // Nothing took over the copied text when the insertion threw, so it is released here.
        CFRelease(item.text);
        return memFullErr;
    }
    return noErr;
}

// A menu of the bar changed what its title shows: the bar is drawn again when the loop is next idle.
void BarTitleChanged(MenuRef menu) {
    // Menus outside the bar, such as submenus, have no title on show there and cause no redraw.
    if (std::find(gMenuBar.begin(), gMenuBar.end(), menu) != gMenuBar.end()) InvalMenuBar();
}

void RemoveFromLists(MenuRef menu) {
    // This has to come before the erase: once the menu is out of gMenuBar, BarTitleChanged would
    // not find it and the bar would not be redrawn.
    BarTitleChanged(menu);
    for (auto* list : {&gMenuBar, &gHierMenus})
        list->erase(std::remove(list->begin(), list->end(), menu), list->end());
}

}  // namespace

// Looks the ref up by id on each call, so a ref to a disposed menu gives null instead of a
// dangling pointer. The other functions rely on this for their validity checks.
MenuRec* FindMenuRec(MenuRef menu) {
    auto it = gMenus.find(menu.Id());
    return it == gMenus.end() ? nullptr : it->second.get();
}

// Item numbers start at 1, so 0 and numbers past the count give null. The pointer goes into the
// items vector and is good only until items are inserted or deleted in that menu.
MenuItemRec* FindMenuItemRec(MenuRef menu, MenuItemIndex item) {
    MenuRec* m = FindMenuRec(menu);
    if (!m || item == 0 || item > m->items.size()) return nullptr;
    return &m->items[item - 1u];
}

// Returns the list itself, not a copy: a caller that inserts, deletes or disposes of menus while
// iterating over it invalidates its iterators.
const std::vector<MenuRef>& MenuBarMenus() { return gMenuBar; }
const std::vector<MenuRef>& HierMenus() { return gHierMenus; }

// ---- Menus ---------------------------------------------------------------------------------------------

OSStatus CreateNewMenu(MenuID menuID, MenuAttributes attributes, MenuRef* outMenu) {
    if (!outMenu) return paramErr;
    *outMenu = nullptr;
    try {
        auto rec = std::make_unique<MenuRec>();
        rec->id = menuID;
        rec->attributes = attributes;
        static const UniChar kNoTitle[1] = {0};
        // Every menu starts with an empty title instead of a null one, because
        // CopyMenuTitleAsCFString passes the title to CFRetain, which does not accept null.
        rec->title = CFStringCreateWithCharacters(nullptr, kNoTitle, 0);
        if (!rec->title) return memFullErr;
        const uint32_t id = NewMenuId();
        // The ref is handed out only after the record is in the map. If the insertion throws, the
        // caller's ref stays null.
        gMenus.emplace(id, std::move(rec));
        *outMenu = MenuRef::FromId(id);
    } catch (const std::bad_alloc&) {
        return memFullErr;
    }
    return noErr;
}

MenuRef NewMenu(MenuID menuID, ConstStr255Param menuTitle) {
    MenuRef menu;
    if (CreateNewMenu(menuID, 0, &menu) != noErr) return nullptr;
    CFStringRef title = CopyPascal(menuTitle, kCFStringEncodingMacRoman);
    // A null title makes this return paramErr and leaves the menu with the empty title from
    // CreateNewMenu, so NewMenu still succeeds. The setter takes its own copy, hence the release
    // that follows.
    SetMenuTitleWithCFString(menu, title);
    if (title) CFRelease(title);
    return menu;
}

// Order matters: the definition gets its dispose message while the menu is still live, then the
// menu leaves the lists, and only then is its record destroyed. A ref that is already dead is
// ignored.
void DisposeMenu(MenuRef menu) {
    if (!Find(menu)) return;
    SInt16 none = 0;
    Rect noRect = {0, 0, 0, 0};
    SendMenuDefMessage(menu, kMenuDisposeMsg, &noRect, Point{0, 0}, &none);
    if (!Find(menu)) return;   // the definition disposed of it itself
    // Done before the erase so that neither list ever holds a ref whose record is gone.
    RemoveFromLists(menu);
    gMenus.erase(menu.Id());
}

Boolean IsValidMenu(MenuRef menu) { return Find(menu) != nullptr; }

// Gives 0 for a null or dead ref, which callers such as CopyMenuItemData use to report that there
// is no submenu.
MenuID GetMenuID(MenuRef menu) {
    const MenuRec* m = Find(menu);
    return m ? m->id : 0;
}

void SetMenuID(MenuRef menu, MenuID menuID) {
    // The lists hold refs, not ids, so GetMenuHandle finds a listed menu under its new id at once.
    if (MenuRec* m = Find(menu)) m->id = menuID;
}

OSStatus SetMenuTitleWithCFString(MenuRef menu, CFStringRef title) {
    MenuRec* m = Find(menu);
    if (!m) return menuInvalidErr;
    if (!title) return paramErr;
    // Copied before the old title is released, so passing the menu's present title is fine and a
    // failed copy leaves the old title in place.
    CFStringRef copy = CFStringCreateCopy(nullptr, title);
    if (!copy) return memFullErr;
    if (m->title) CFRelease(m->title);
    m->title = copy;
    BarTitleChanged(menu);
    return noErr;
}

OSStatus CopyMenuTitleAsCFString(MenuRef menu, CFStringRef* outTitle) {
    // The lookup comes first but its result is tested last, so on a dead menu the caller's title
    // is still set to null.
    const MenuRec* m = Find(menu);
    if (!outTitle) return paramErr;
    *outTitle = nullptr;
    if (!m) return menuInvalidErr;
    *outTitle = static_cast<CFStringRef>(CFRetain(m->title));
    return noErr;
}

// ---- Items ---------------------------------------------------------------------------------------------

UInt16 CountMenuItems(MenuRef menu) {
    const MenuRec* m = Find(menu);
    // The cast cannot lose anything, as InsertItem stops at 0x7FFF items.
    return m ? static_cast<UInt16>(m->items.size()) : 0;
}

OSStatus AppendMenuItemTextWithCFString(MenuRef menu, CFStringRef text, MenuItemAttributes attributes,
                                        MenuCommand commandID, MenuItemIndex* outNewItem) {
    // SIZE_MAX is clamped to the item count by InsertItem, which puts the item at the end.
    const OSStatus err = InsertItem(menu, text, SIZE_MAX, attributes, commandID);
    // The new item is the last one, so its number equals the new count: appending to 4 items
    // reports 5. A failure reports 0, which is no item's number.
    if (outNewItem) *outNewItem = err == noErr ? CountMenuItems(menu) : 0;
    return err;
}

OSStatus InsertMenuItemTextWithCFString(MenuRef menu, CFStringRef text, MenuItemIndex afterItem,
                                        MenuItemAttributes attributes, MenuCommand commandID) {
    // An item inserted after item n lands at zero-based index n, so afterItem passes through
    // unchanged; 0 puts the new item first.
    return InsertItem(menu, text, afterItem, attributes, commandID);
}

void AppendMenuItemText(MenuRef menu, ConstStr255Param text) {
    // 0xFFFF lies above the largest possible item count, 0x7FFF, so it is clamped to the end.
    InsertMenuItemText(menu, text, 0xFFFF);
}

void InsertMenuItemText(MenuRef menu, ConstStr255Param text, MenuItemIndex afterItem) {
    if (!Find(menu)) return;
    CFStringRef s = CopyPascal(text, kCFStringEncodingMacRoman);
    if (!s) return;
    InsertItem(menu, s, afterItem, 0, 0);
    CFRelease(s);
}

OSStatus SetMenuItemTextWithCFString(MenuRef menu, MenuItemIndex item, CFStringRef text) {
    if (!Find(menu)) return menuInvalidErr;
    MenuItemRec* it = FindItem(menu, item);
    if (!it) return menuItemNotFoundErr;
    if (!text) return paramErr;
    // As with titles, the copy is made before the old text is released: text may be the very
    // string the item holds, and on failure the item stays as it was.
    CFStringRef copy = CFStringCreateCopy(nullptr, text);
    if (!copy) return memFullErr;
    CFRelease(it->text);
    it->text = copy;
    Invalidate(menu);
    return noErr;
}

OSStatus CopyMenuItemTextAsCFString(MenuRef menu, MenuItemIndex item, CFStringRef* outText) {
    if (!outText) return paramErr;
    *outText = nullptr;
    if (!Find(menu)) return menuInvalidErr;
    const MenuItemRec* it = FindItem(menu, item);
    if (!it) return menuItemNotFoundErr;
    *outText = static_cast<CFStringRef>(CFRetain(it->text));
    return noErr;
}

void SetMenuItemText(MenuRef menu, MenuItemIndex item, ConstStr255Param text) {
    MenuItemRec* it = FindItem(menu, item);
    if (!it) return;
    // The bytes are read in the item's own encoding, so SetMenuItemTextEncoding has to be called
    // first if they are not in the encoding the item now has.
    CFStringRef s = CopyPascal(text, it->encoding);
    if (!s) return;
    SetMenuItemTextWithCFString(menu, item, s);
    CFRelease(s);
}

// Writes a length byte and up to 255 bytes of text, so the buffer must hold 256 bytes and must not
// be null. An unknown item gives the empty string.
void GetMenuItemText(MenuRef menu, MenuItemIndex item, Str255 text) {
    text[0] = 0;
    const MenuItemRec* it = FindItem(menu, item);
    if (!it) return;
    CFIndex used = 0;
    // Converts as much as fits in 255 bytes and puts '?' for characters the encoding lacks. The
    // count in used is of bytes, not characters, which is what the length byte needs.
    CFStringGetBytes(it->text, CFRangeMake(0, CFStringGetLength(it->text)), it->encoding, '?', false, text + 1,
                     255, &used);
    text[0] = static_cast<unsigned char>(used);
}

OSStatus SetMenuItemTextEncoding(MenuRef menu, MenuItemIndex item, TextEncoding encoding) {
    if (!Find(menu)) return menuInvalidErr;
    MenuItemRec* it = FindItem(menu, item);
    if (!it) return menuItemNotFoundErr;
    // Changes only how later Pascal strings are read and written. The stored text is Unicode and
    // is not decoded again, so the drawn size stays valid.
    it->encoding = encoding;
    return noErr;
}

OSStatus GetMenuItemTextEncoding(MenuRef menu, MenuItemIndex item, TextEncoding* encoding) {
    if (!Find(menu)) return menuInvalidErr;
    const MenuItemRec* it = FindItem(menu, item);
    if (!it) return menuItemNotFoundErr;
    if (encoding) *encoding = it->encoding;
    return noErr;
}

void DeleteMenuItem(MenuRef menu, MenuItemIndex item) { DeleteMenuItems(menu, item, 1); }

// Deletes up to numItems items from firstItem on and shortens a run that goes past the end. With 5
// items, firstItem 4 and numItems 10, first is 3 and last is 5, so items 4 and 5 go. A count of 0
// removes nothing and succeeds.
OSStatus DeleteMenuItems(MenuRef menu, MenuItemIndex firstItem, ItemCount numItems) {
    MenuRec* m = Find(menu);
    if (!m) return menuInvalidErr;
    if (firstItem == 0 || firstItem > m->items.size()) return menuItemNotFoundErr;
    const size_t first = firstItem - 1u;
    // Limiting the count to what remains before adding it keeps the sum from overflowing on a huge
    // numItems.
    const size_t last = first + std::min<size_t>(numItems, m->items.size() - first);
    // The items' text references are given up by hand here, before the erase drops the records
    // that hold them.
    for (size_t i = first; i < last; ++i) CFRelease(m->items[i].text);
    m->items.erase(m->items.begin() + static_cast<std::ptrdiff_t>(first),
                   m->items.begin() + static_cast<std::ptrdiff_t>(last));
    m->sizeValid = false;
    return noErr;
}

OSErr SetMenuItemRefCon(MenuRef menu, MenuItemIndex item, URefCon refCon) {
    if (!Find(menu)) return static_cast<OSErr>(menuInvalidErr);
    MenuItemRec* it = FindItem(menu, item);
    if (!it) return static_cast<OSErr>(menuItemNotFoundErr);
    it->refCon = refCon;
    return noErr;
}

OSErr GetMenuItemRefCon(MenuRef menu, MenuItemIndex item, URefCon* refCon) {
    if (!Find(menu)) return static_cast<OSErr>(menuInvalidErr);
    const MenuItemRec* it = FindItem(menu, item);
    if (!it) return static_cast<OSErr>(menuItemNotFoundErr);
    if (refCon) *refCon = it->refCon;
    return noErr;
}

OSErr SetMenuItemCommandID(MenuRef menu, MenuItemIndex item, MenuCommand commandID) {
    if (!Find(menu)) return static_cast<OSErr>(menuInvalidErr);
    MenuItemRec* it = FindItem(menu, item);
    if (!it) return static_cast<OSErr>(menuItemNotFoundErr);
    it->command = commandID;
    return noErr;
}

OSErr GetMenuItemCommandID(MenuRef menu, MenuItemIndex item, MenuCommand* commandID) {
    if (!Find(menu)) return static_cast<OSErr>(menuInvalidErr);
    const MenuItemRec* it = FindItem(menu, item);
    if (!it) return static_cast<OSErr>(menuItemNotFoundErr);
    if (commandID) *commandID = it->command;
    return noErr;
}

OSStatus SetMenuItemHierarchicalMenu(MenuRef menu, MenuItemIndex item, MenuRef submenu) {
    if (!Find(menu)) return menuInvalidErr;
    MenuItemRec* it = FindItem(menu, item);
    if (!it) return menuItemNotFoundErr;
    // A null submenu is allowed and detaches whatever submenu the item had; a ref that is not null
    // must be live.
    if (submenu && !Find(submenu)) return menuInvalidErr;
    it->submenu = submenu;
    // An item names its submenu by ref or by id, not both. Clearing the id keeps an old one from
    // coming back once the ref is dead.
    it->submenuID = 0;
    Invalidate(menu);
    return noErr;
}

OSStatus GetMenuItemHierarchicalMenu(MenuRef menu, MenuItemIndex item, MenuRef* submenu) {
    if (!submenu) return paramErr;
    *submenu = nullptr;
    if (!Find(menu)) return menuInvalidErr;
    const MenuItemRec* it = FindItem(menu, item);
    if (!it) return menuItemNotFoundErr;
    *submenu = ItemSubmenu(*it);   // a disposed submenu reads as none
    return noErr;
}

// Resolves an item's submenu anew on each call: a live ref wins, otherwise the id is looked up
// among the listed menus. An id may therefore be set before its menu is inserted, and it stops
// resolving when that menu is taken out of the list.
MenuRef ItemSubmenu(const MenuItemRec& item) {
    if (Find(item.submenu)) return item.submenu;
    if (item.submenuID != 0) {
        // The hierarchical list is searched first because GetMenuHandle starts with the bar, and a
        // submenu should win over a bar menu with the same id.
        for (MenuRef m : gHierMenus)
            if (GetMenuID(m) == item.submenuID) return m;
        return GetMenuHandle(item.submenuID);
    }
    return nullptr;
}

OSStatus SetMenuItemHierarchicalID(MenuRef menu, MenuItemIndex item, MenuID hierID) {
    if (!Find(menu)) return menuInvalidErr;
    MenuItemRec* it = FindItem(menu, item);
    if (!it) return menuItemNotFoundErr;
    // Without this a live ref set earlier would still take precedence over the new id in
    // ItemSubmenu.
    it->submenu = nullptr;
    it->submenuID = hierID;
    Invalidate(menu);
    return noErr;
}

OSStatus GetMenuItemHierarchicalID(MenuRef menu, MenuItemIndex item, MenuID* outHierID) {
    if (!outHierID) return paramErr;
    *outHierID = 0;
    if (!Find(menu)) return menuInvalidErr;
    const MenuItemRec* it = FindItem(menu, item);
    if (!it) return menuItemNotFoundErr;
    *outHierID = Find(it->submenu) ? GetMenuID(it->submenu) : it->submenuID;
    return noErr;
}

OSStatus ChangeMenuItemAttributes(MenuRef menu, MenuItemIndex item, MenuItemAttributes setThese,
                                  MenuItemAttributes clearThese) {
    if (!Find(menu)) return menuInvalidErr;
    MenuItemRec* it = FindItem(menu, item);
    if (!it) return menuItemNotFoundErr;
    // Clearing comes last, so a bit in both masks ends up cleared. The two tests of the disabled
    // bit below run in the same order and agree with it.
    it->attributes = (it->attributes | setThese) & ~clearThese;
    Invalidate(menu);
    if (setThese & kMenuItemAttrDisabled) it->enabled = false;
    if (clearThese & kMenuItemAttrDisabled) it->enabled = true;
    return noErr;
}

OSStatus GetMenuItemAttributes(MenuRef menu, MenuItemIndex item, MenuItemAttributes* attributes) {
    if (!Find(menu)) return menuInvalidErr;
    const MenuItemRec* it = FindItem(menu, item);
    if (!it) return menuItemNotFoundErr;
    const MenuItemAttributes disabled = kMenuItemAttrDisabled;
    // EnableMenuItem and DisableMenuItem change only the enabled flag, so the stored disabled bit
    // may be out of date. It is masked out and built again from the flag.
    if (attributes) *attributes = (it->attributes & ~disabled) | (it->enabled ? 0u : disabled);
    return noErr;
}

// Item 0 stands for the whole menu, whose title in the bar is redrawn only if the state really
// changes. Items keep their own flags, so enabling the menu brings back each item's earlier state.
void EnableMenuItem(MenuRef menu, MenuItemIndex item) {
    MenuRec* m = Find(menu);
    if (m && item == 0) {
        if (!m->enabled) BarTitleChanged(menu);
        m->enabled = true;
    } else if (MenuItemRec* it = FindItem(menu, item)) it->enabled = true;
}

void DisableMenuItem(MenuRef menu, MenuItemIndex item) {
    MenuRec* m = Find(menu);
    if (m && item == 0) {
        if (m->enabled) BarTitleChanged(menu);
        m->enabled = false;
    } else if (MenuItemRec* it = FindItem(menu, item)) it->enabled = false;
}

Boolean IsMenuItemEnabled(MenuRef menu, MenuItemIndex item) {
    const MenuRec* m = Find(menu);
    // A disabled menu makes all its items read as disabled, whatever their own flags say.
    if (!m || !m->enabled) return false;
    if (item == 0) return true;
    const MenuItemRec* it = FindItem(menu, item);
    return it && it->enabled;
}

void SetItemMark(MenuRef menu, MenuItemIndex item, CharParameter markChar) {
    if (MenuItemRec* it = FindItem(menu, item)) {
        it->mark = markChar;
        Invalidate(menu);
    }
}

void GetItemMark(MenuRef menu, MenuItemIndex item, CharParameter* markChar) {
    const MenuItemRec* it = FindItem(menu, item);
    // An unknown item reads as unmarked, so the caller's variable is set in either case.
    if (markChar) *markChar = it ? it->mark : static_cast<CharParameter>(noMark);
}

void CheckMenuItem(MenuRef menu, MenuItemIndex item, Boolean checked) {
    SetItemMark(menu, item, checked ? checkMark : noMark);
}

// ---- The menu list -------------------------------------------------------------------------------------

MenuRef GetMenuHandle(MenuID menuID) {
    for (const auto* list : {&gMenuBar, &gHierMenus})
        for (MenuRef m : *list)
            if (GetMenuID(m) == menuID) return m;
    return nullptr;
}

// Lists a menu in the bar, or among the submenus when beforeID is hierMenu. A dead menu, one
// already listed, or one whose id a listed menu uses is silently left out.
void InsertMenu(MenuRef menu, MenuID beforeID) {
    if (!Find(menu)) return;
    for (const auto* list : {&gMenuBar, &gHierMenus})
        if (std::find(list->begin(), list->end(), menu) != list->end()) return;
    if (GetMenuHandle(GetMenuID(menu))) return;
    try {
        if (beforeID == hierMenu) {
            gHierMenus.push_back(menu);
            return;
        }
        // With beforeID 0, or an id that is not in the bar, the search yields end() and the menu
        // goes last.
        auto at = std::find_if(gMenuBar.begin(), gMenuBar.end(),
                               [&](MenuRef m) { return beforeID != 0 && GetMenuID(m) == beforeID; });
        gMenuBar.insert(at, menu);
        InvalMenuBar();
    } catch (const std::bad_alloc&) {
        // The list is unchanged; the menu simply is not listed.
    }
}

void DeleteMenu(MenuID menuID) {
    // Only takes the menu off its list; the ref stays live and the menu can be inserted again
    // until DisposeMenu.
    if (MenuRef m = GetMenuHandle(menuID)) RemoveFromLists(m);
}

// ---- Command keys, styles, properties, command ids ------------------------------------------------------

void SetItemCmd(MenuRef menu, MenuItemIndex item, CharParameter cmdChar) {
    MenuItemRec* it = FindItem(menu, item);
    if (!it) return;
    if (cmdChar == hMenuCmd) {
        // The classic submenu form: the mark holds the submenu's id, and the item shows no mark.
        it->submenu = nullptr;
        // The mark must already hold the id, so callers set the mark first, and it is read here
        // before being cleared. Going through uint8_t keeps the id positive: a mark of 0x85 gives
        // 133, not a negative number.
        it->submenuID = static_cast<MenuID>(static_cast<uint8_t>(it->mark));
        it->mark = noMark;
        it->cmdChar = 0;
    } else {
        it->cmdChar = static_cast<UInt16>(static_cast<uint8_t>(cmdChar));
    }
    it->cmdIsVirtual = false;
    Invalidate(menu);
}

void GetItemCmd(MenuRef menu, MenuItemIndex item, CharParameter* cmdChar) {
    const MenuItemRec* it = FindItem(menu, item);
    if (!cmdChar) return;
    *cmdChar = 0;
    if (!it) return;
    // Any submenu that resolves, however it was attached, is reported as hMenuCmd. A virtual key
    // has no character to report, so the result stays 0.
    if (ItemSubmenu(*it)) *cmdChar = hMenuCmd;
    else if (!it->cmdIsVirtual) *cmdChar = static_cast<CharParameter>(it->cmdChar & 0xFF);
}

OSStatus SetMenuItemCommandKey(MenuRef menu, MenuItemIndex item, Boolean virtualKey, UInt16 key) {
    if (!Find(menu)) return menuInvalidErr;
    MenuItemRec* it = FindItem(menu, item);
    if (!it) return menuItemNotFoundErr;
    if (virtualKey) {
        it->cmdVirtualKey = key;
        // A virtual key replaces the character, so asking GetMenuItemCommandKey for the character
        // then gives 0.
        it->cmdChar = 0;
    } else {
        it->cmdChar = key;
    }
    it->cmdIsVirtual = virtualKey;
    Invalidate(menu);
    return noErr;
}

OSStatus GetMenuItemCommandKey(MenuRef menu, MenuItemIndex item, Boolean virtualKey, UInt16* key) {
    if (!Find(menu)) return menuInvalidErr;
    const MenuItemRec* it = FindItem(menu, item);
    if (!it) return menuItemNotFoundErr;
    // A virtual key code may linger after a character key is set, so it is reported only while
    // cmdIsVirtual is true; otherwise the answer is 0.
    if (key) *key = virtualKey ? (it->cmdIsVirtual ? it->cmdVirtualKey : 0) : it->cmdChar;
    return noErr;
}

OSStatus SetMenuItemModifiers(MenuRef menu, MenuItemIndex item, UInt8 modifiers) {
    if (!Find(menu)) return menuInvalidErr;
    MenuItemRec* it = FindItem(menu, item);
    if (!it) return menuItemNotFoundErr;
    it->modifiers = modifiers;
    Invalidate(menu);
    return noErr;
}

OSStatus GetMenuItemModifiers(MenuRef menu, MenuItemIndex item, UInt8* modifiers) {
    if (!Find(menu)) return menuInvalidErr;
    const MenuItemRec* it = FindItem(menu, item);
    if (!it) return menuItemNotFoundErr;
    if (modifiers) *modifiers = it->modifiers;
    return noErr;
}

void SetItemStyle(MenuRef menu, MenuItemIndex item, Style style) {
    if (MenuItemRec* it = FindItem(menu, item)) {
        it->style = style;
        Invalidate(menu);
    }
}

void GetItemStyle(MenuRef menu, MenuItemIndex item, Style* style) {
    const MenuItemRec* it = FindItem(menu, item);
    if (style) *style = it ? it->style : static_cast<Style>(normal);
}

OSStatus SetMenuItemIndent(MenuRef menu, MenuItemIndex item, UInt32 indent) {
    if (!Find(menu)) return menuInvalidErr;
    MenuItemRec* it = FindItem(menu, item);
    if (!it) return menuItemNotFoundErr;
    it->indent = indent;
    Invalidate(menu);
    return noErr;
}

OSStatus GetMenuItemIndent(MenuRef menu, MenuItemIndex item, UInt32* indent) {
    if (!Find(menu)) return menuInvalidErr;
    const MenuItemRec* it = FindItem(menu, item);
    if (!it) return menuItemNotFoundErr;
    if (indent) *indent = it->indent;
    return noErr;
}

namespace {

// The properties of item, or of the menu itself for item 0.
OSStatus PropertiesOf(MenuRef menu, MenuItemIndex item, MenuPropertyMap** properties) {
    // The map returned through properties lies inside the menu or item record, so use it at once,
    // before items are inserted or deleted.
    MenuRec* record = FindMenuRec(menu);
    if (!record) return menuInvalidErr;
    if (item == 0) {
        *properties = &record->properties;
        return noErr;
    }
    MenuItemRec* it = FindItem(menu, item);
    if (!it) return menuItemNotFoundErr;
    *properties = &it->properties;
    return noErr;
}

}  // namespace

OSStatus SetMenuItemProperty(MenuRef menu, MenuItemIndex item, OSType creator, OSType tag, UInt32 size,
                             const void* data) {
    MenuPropertyMap* properties = nullptr;
    if (const OSStatus status = PropertiesOf(menu, item, &properties); status != noErr) return status;
    // Null data is accepted only with size 0, which stores an empty property: it exists and has
    // size 0.
    if (size && !data) return paramErr;
    try {
        const auto* bytes = static_cast<const uint8_t*>(data);
        (*properties)[{creator, tag}] = std::vector<uint8_t>(bytes, bytes + size);
    } catch (const std::bad_alloc&) {
        return memFullErr;
    }
    return noErr;
}

OSStatus GetMenuItemProperty(MenuRef menu, MenuItemIndex item, OSType creator, OSType tag, UInt32 bufferSize,
                             UInt32* actualSize, void* buffer) {
    MenuPropertyMap* properties = nullptr;
    if (const OSStatus status = PropertiesOf(menu, item, &properties); status != noErr) return status;
    auto found = properties->find({creator, tag});
    if (found == properties->end()) return menuPropertyNotFoundErr;
    const UInt32 size = static_cast<UInt32>(found->second.size());
    // Reports the full stored size even when the buffer is smaller. With 12 bytes stored and a
    // bufferSize of 8, actualSize is 12, 8 bytes are copied and the result is still noErr.
    if (actualSize) *actualSize = size;
    if (buffer && size) std::memcpy(buffer, found->second.data(), std::min(size, bufferSize));
    return noErr;
}

OSStatus GetMenuItemPropertySize(MenuRef menu, MenuItemIndex item, OSType creator, OSType tag, UInt32* size) {
    // With a null buffer GetMenuItemProperty copies nothing and only reports the size.
    return GetMenuItemProperty(menu, item, creator, tag, 0, size, nullptr);
}

OSStatus RemoveMenuItemProperty(MenuRef menu, MenuItemIndex item, OSType creator, OSType tag) {
    MenuPropertyMap* properties = nullptr;
    if (const OSStatus status = PropertiesOf(menu, item, &properties); status != noErr) return status;
    return properties->erase({creator, tag}) ? OSStatus(noErr) : OSStatus(menuPropertyNotFoundErr);
}

namespace {

// Depth-first search of menu and its submenus for the index-th item with commandID; visited guards
// against a submenu that contains its own ancestor.
bool FindCommand(MenuRef menu, MenuCommand commandID, UInt32* index, std::vector<MenuRef>* visited,
                 MenuRef* outMenu, MenuItemIndex* outItem) {
    const MenuRec* m = Find(menu);
    if (!m || std::find(visited->begin(), visited->end(), menu) != visited->end()) return false;
    visited->push_back(menu);
    for (size_t i = 0; i < m->items.size(); ++i) {
        // Only a matching item counts index down, and the count is shared by the whole recursion.
        // With index 3 and two matches in this menu, the submenus are searched with 1 left, so the
        // first match there is the answer.
        if (m->items[i].command == commandID && --*index == 0) {
            *outMenu = menu;
            *outItem = static_cast<MenuItemIndex>(i + 1);
            return true;
        }
    }
    // Submenus are entered only after all of this menu's own items, so a match in the menu itself
    // comes before one nested under an earlier item.
    for (size_t i = 0; i < m->items.size(); ++i)
        if (FindCommand(ItemSubmenu(m->items[i]), commandID, index, visited, outMenu, outItem)) return true;
    return false;
}

}  // namespace

OSStatus GetIndMenuItemWithCommandID(MenuRef menu, MenuCommand commandID, UInt32 index, MenuRef* outMenu,
                                     MenuItemIndex* outIndex) {
    if (outMenu) *outMenu = nullptr;
    if (outIndex) *outIndex = 0;
    if (menu && !Find(menu)) return menuInvalidErr;
    // FindCommand decrements before it compares, so an index of 0 would wrap around to a huge
    // count.
    if (index == 0) return menuItemNotFoundErr;
    std::vector<MenuRef> visited;
    MenuRef foundMenu;
    MenuItemIndex foundItem = 0;
    // A null menu means the whole bar. Hierarchical menus are not roots; they are reached only
    // through the items that open them.
    const std::vector<MenuRef> roots = menu ? std::vector<MenuRef>{menu} : gMenuBar;
    for (MenuRef root : roots) {
        // index and visited carry over from root to root, so matches are numbered across the bar
        // and a submenu shared by two menus is counted once.
        if (FindCommand(root, commandID, &index, &visited, &foundMenu, &foundItem)) {
            if (outMenu) *outMenu = foundMenu;
            if (outIndex) *outIndex = foundItem;
            return noErr;
        }
    }
    return menuItemNotFoundErr;
}

void EnableMenuCommand(MenuRef menu, MenuCommand commandID) {
    MenuRef found;
    MenuItemIndex item = 0;
    // Acts on the first match only; other items with the same command keep their state.
    if (GetIndMenuItemWithCommandID(menu, commandID, 1, &found, &item) == noErr) EnableMenuItem(found, item);
}

void DisableMenuCommand(MenuRef menu, MenuCommand commandID) {
    MenuRef found;
    MenuItemIndex item = 0;
    if (GetIndMenuItemWithCommandID(menu, commandID, 1, &found, &item) == noErr) DisableMenuItem(found, item);
}

Boolean IsMenuCommandEnabled(MenuRef menu, MenuCommand commandID) {
    MenuRef found;
    MenuItemIndex item = 0;
    return GetIndMenuItemWithCommandID(menu, commandID, 1, &found, &item) == noErr && IsMenuItemEnabled(found, item);
}

// Fills in only the fields that whatToGet asks for and leaves the rest alone. The item is given by
// number or, with isCommandID, by command. Unlike the command functions above, it needs a live
// menu and does not take null for the bar.
OSStatus CopyMenuItemData(MenuRef menu, UInt32 item, Boolean isCommandID, MenuItemDataRec* outData) {
    if (!outData) return paramErr;
    if (!Find(menu)) return menuInvalidErr;
    MenuItemIndex index = 0;
    if (isCommandID) {
        MenuRef found;
        if (GetIndMenuItemWithCommandID(menu, item, 1, &found, &index) != noErr) return menuItemNotFoundErr;
        // The command may have been found in a submenu, so everything below must read from that
        // menu.
        menu = found;
    } else if (item > 0xFFFF) {
        return menuItemNotFoundErr;
    } else {
        index = static_cast<MenuItemIndex>(item);
    }
    const MenuItemRec* it = FindItem(menu, index);
    if (!it) return menuItemNotFoundErr;
    const UInt64 what = outData->whatToGet;
    // The text goes into a buffer the caller supplies through outData->text; without one the
    // request is skipped.
    if ((what & kMenuItemDataText) && outData->text) GetMenuItemText(menu, index, *outData->text);
    if (what & kMenuItemDataMark) outData->mark = static_cast<UInt16>(it->mark);
    if (what & kMenuItemDataCmdKey) outData->cmdKey = it->cmdChar;
    if (what & kMenuItemDataCmdKeyModifiers) outData->cmdKeyModifiers = it->modifiers;
    if (what & kMenuItemDataStyle) outData->style = it->style;
    // Takes the menu's own state into account, so an enabled item in a disabled menu is reported
    // as disabled.
    if (what & kMenuItemDataEnabled) outData->enabled = IsMenuItemEnabled(menu, index);
    const MenuRef submenu = ItemSubmenu(*it);
    if (what & kMenuItemDataSubmenuID) outData->submenuID = GetMenuID(submenu);
    if (what & kMenuItemDataSubmenuHandle) outData->submenuHandle = submenu;
    if (what & kMenuItemDataCommandID) outData->commandID = it->command;
    if (what & kMenuItemDataRefcon) outData->refcon = it->refCon;
    if (what & kMenuItemDataAttributes) GetMenuItemAttributes(menu, index, &outData->attr);
    // The caller owns this reference and must release it, but only when it asked for the CFString.
    if (what & kMenuItemDataCFString) outData->cfText = static_cast<CFStringRef>(CFRetain(it->text));
    if (what & kMenuItemDataIndent) outData->indent = it->indent;
    return noErr;
}
