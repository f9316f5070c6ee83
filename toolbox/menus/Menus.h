// Menus.h - the Menu Manager's item lists: menus as 32-bit references, their items (text, reference
// constant, command id, enable state, mark, attributes), the menu list, and the menu colour table.
//
// A MenuRef is a 4-byte id naming a menu of the Menu Manager's registry, so records that keep a menu
// (dialog items, pop-up records) keep the sizes their layouts give them. Ids are never reissued while the
// program runs: a disposed menu's id stays invalid, and every call given an invalid or null reference
// does nothing (status calls answer menuInvalidErr). Items are numbered from 1; item 0 in the enable
// calls stands for the menu as a whole.
//
// Item texts are CFStrings copied at the call (a later change to the caller's mutable string does not
// show). The Pascal-string calls read and write Mac Roman, or the item's text encoding when one is set;
// no call interprets menu metacharacters, so every text appears as given.
//
// Drawing and tracking menus belong to the display backend; nothing here draws. Main thread only.
//
// Menu colour table: one handle of MCEntry records ended by an entry whose mctID is mctLastIDIndic (-99).
// The entry (0, 0) is the menu bar's: mctRGB1 default title colour, mctRGB2 default menu background,
// mctRGB3 default item colour, mctRGB4 menu bar colour. A title entry is (menu id, 0), an item entry
// (menu id, item). The table starts with no entries (every menu draws in the display's own colours).
#pragma once

#include "toolbox/Types.h"
#include "toolbox/cf/CFBase.h"
#include "toolbox/memory/Handles.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstddef>
#include <cstdint>

using MenuID = int16_t;
using MenuItemIndex = uint16_t;
using MenuCommand = uint32_t;
using MenuAttributes = uint32_t;
using MenuItemAttributes = uint32_t;
using CharParameter = int16_t;
using ItemCount = uint32_t;
using URefCon = uint32_t;   // 32 bits: reference constants are stored in 32-bit record fields
using TextEncoding = UInt32;

// A menu: a 32-bit id into the Menu Manager's registry; 0 is no menu. Trivially copyable, 4 bytes.
class MenuRef {
public:
    MenuRef() = default;
    MenuRef(std::nullptr_t) {}
    static MenuRef FromId(uint32_t id) { MenuRef m; m.id_ = id; return m; }
    uint32_t Id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    friend bool operator==(MenuRef a, MenuRef b) { return a.id_ == b.id_; }
    friend bool operator==(MenuRef a, std::nullptr_t) { return a.id_ == 0; }

private:
    uint32_t id_ = 0;
};
static_assert(sizeof(MenuRef) == 4);
using MenuHandle = MenuRef;

enum : OSStatus {
    menuNotFoundErr = -5620,      // no menu with this id in the menu list
    menuItemNotFoundErr = -5622,  // the item number is 0 or above the item count
    menuInvalidErr = -5623,       // the reference names no live menu
};

// Item attributes (the platform's bits).
enum : MenuItemAttributes {
    kMenuItemAttrDisabled = 1u << 0,    // the item starts disabled
    kMenuItemAttrHidden = 1u << 5,      // not shown; still counted and numbered
    kMenuItemAttrSeparator = 1u << 6,   // a separator line; its text is not shown
    kMenuItemAttrIgnoreMeta = 1u << 8,  // accepted for shape: no call here interprets metacharacters
};

// Marks (Mac Roman characters of the system font).
enum : CharParameter {
    noMark = 0,
    checkMark = 0x12,
};

// InsertMenu's beforeID for the list of submenus and pop-up menus, which are not in the menu bar.
constexpr MenuID hierMenu = -1;

// ---- Menus ---------------------------------------------------------------------------------------------

// A new empty, enabled menu with the id and a title in Mac Roman; null when memory runs out.
MenuRef NewMenu(MenuID menuID, ConstStr255Param menuTitle);
OSStatus CreateNewMenu(MenuID menuID, MenuAttributes attributes, MenuRef* outMenu);
// Frees the menu and its items and takes it out of the menu list. The reference becomes invalid.
void DisposeMenu(MenuRef menu);
Boolean IsValidMenu(MenuRef menu);
MenuID GetMenuID(MenuRef menu);   // 0 for an invalid menu
void SetMenuID(MenuRef menu, MenuID menuID);
OSStatus SetMenuTitleWithCFString(MenuRef menu, CFStringRef title);
OSStatus CopyMenuTitleAsCFString(MenuRef menu, CFStringRef* outTitle);   // the caller releases it

// ---- Items ---------------------------------------------------------------------------------------------

UInt16 CountMenuItems(MenuRef menu);   // 0 for an invalid menu
// Appends an item; *outNewItem (may be null) receives its number. memFullErr when it cannot grow;
// paramErr for a null text; menuInvalidErr.
OSStatus AppendMenuItemTextWithCFString(MenuRef menu, CFStringRef text, MenuItemAttributes attributes,
                                        MenuCommand commandID, MenuItemIndex* outNewItem);
// Inserts an item after afterItem (0: first; above the count: last).
OSStatus InsertMenuItemTextWithCFString(MenuRef menu, CFStringRef text, MenuItemIndex afterItem,
                                        MenuItemAttributes attributes, MenuCommand commandID);
void AppendMenuItemText(MenuRef menu, ConstStr255Param text);
void InsertMenuItemText(MenuRef menu, ConstStr255Param text, MenuItemIndex afterItem);
OSStatus SetMenuItemTextWithCFString(MenuRef menu, MenuItemIndex item, CFStringRef text);
OSStatus CopyMenuItemTextAsCFString(MenuRef menu, MenuItemIndex item, CFStringRef* outText);  // caller releases
void SetMenuItemText(MenuRef menu, MenuItemIndex item, ConstStr255Param text);
// The item's text in Mac Roman (or its text encoding); characters with no byte form become '?'. Empty
// for no such item.
void GetMenuItemText(MenuRef menu, MenuItemIndex item, Str255 text);
OSStatus SetMenuItemTextEncoding(MenuRef menu, MenuItemIndex item, TextEncoding encoding);
OSStatus GetMenuItemTextEncoding(MenuRef menu, MenuItemIndex item, TextEncoding* encoding);
// Deleting renumbers the items after the deleted ones. Numbers past the end are ignored (the count is cut).
void DeleteMenuItem(MenuRef menu, MenuItemIndex item);
OSStatus DeleteMenuItems(MenuRef menu, MenuItemIndex firstItem, ItemCount numItems);

OSErr SetMenuItemRefCon(MenuRef menu, MenuItemIndex item, URefCon refCon);
OSErr GetMenuItemRefCon(MenuRef menu, MenuItemIndex item, URefCon* refCon);
OSErr SetMenuItemCommandID(MenuRef menu, MenuItemIndex item, MenuCommand commandID);
OSErr GetMenuItemCommandID(MenuRef menu, MenuItemIndex item, MenuCommand* commandID);
// The submenu shown from an item (a menu of the submenu list, InsertMenu with hierMenu); null for none.
OSStatus SetMenuItemHierarchicalMenu(MenuRef menu, MenuItemIndex item, MenuRef submenu);
OSStatus GetMenuItemHierarchicalMenu(MenuRef menu, MenuItemIndex item, MenuRef* submenu);
OSStatus ChangeMenuItemAttributes(MenuRef menu, MenuItemIndex item, MenuItemAttributes setThese,
                                  MenuItemAttributes clearThese);
OSStatus GetMenuItemAttributes(MenuRef menu, MenuItemIndex item, MenuItemAttributes* attributes);

// Item 0 is the menu itself: a disabled menu reports every item disabled, and keeps the items' own states.
void EnableMenuItem(MenuRef menu, MenuItemIndex item);
void DisableMenuItem(MenuRef menu, MenuItemIndex item);
Boolean IsMenuItemEnabled(MenuRef menu, MenuItemIndex item);
void SetItemMark(MenuRef menu, MenuItemIndex item, CharParameter markChar);
void GetItemMark(MenuRef menu, MenuItemIndex item, CharParameter* markChar);   // noMark for no such item
void CheckMenuItem(MenuRef menu, MenuItemIndex item, Boolean checked);

// ---- Menus from resources -----------------------------------------------------------------------------

// The menu of 'MENU' resourceID (big-endian):
// OFFSET SIZE FIELD
//    0     2  menu id
//    2     4  width and height: recomputed when the menu is shown, ignored here
//    6     2  menu definition id (0: the standard one); 8: 2 bytes filler
//   10     4  enable flags: bit 0 the menu, bit i item i (items above 31 are always enabled)
//   14     -  title: length byte, Mac Roman bytes
//    -     -  per item: text (length byte, bytes; length 0 ends the list), icon byte, command key byte,
//             mark byte, style byte. Icons, command keys and styles are not kept. An item "-" is a separator.
// A menu made from the resource earlier and not yet disposed is returned again. Null when the resource is
// missing or damaged (a field or string running past its end); a damaged one makes no menu at all.
MenuRef GetMenu(int16_t resourceID);

// ---- The menu list -------------------------------------------------------------------------------------

// Into the menu bar before the menu with id beforeID (at the end when there is none, or for 0), or, with
// hierMenu, into the list of submenus and pop-ups. A menu already in the list, or one whose id is taken
// there, is not inserted again.
void InsertMenu(MenuRef menu, MenuID beforeID);
void DeleteMenu(MenuID menuID);              // out of the list; the menu itself stays
MenuRef GetMenuHandle(MenuID menuID);        // the listed menu with the id; null when none
inline MenuRef GetMenuRef(MenuID menuID) { return GetMenuHandle(menuID); }

// ---- Menu colour table ---------------------------------------------------------------------------------

#pragma pack(push, 2)
// OFFSET SIZE FIELD
//    0     2  mctID: menu id; 0 with item 0 is the menu bar entry; -99 ends the table
//    2     2  mctItem: 0 for the menu's title entry, else the item
//    4     6  mctRGB1  \  four colours whose meaning depends on the entry; for the menu bar entry
//   10     6  mctRGB2   | (0, 0): default title colour, default menu background, default item colour
//   16     6  mctRGB3   | and the menu bar colour, in this order
//   22     6  mctRGB4  /
//   28     2  mctReserved
struct MCEntry {
    MenuID mctID;
    int16_t mctItem;
    RGBColor mctRGB1;
    RGBColor mctRGB2;
    RGBColor mctRGB3;
    RGBColor mctRGB4;
    int16_t mctReserved;
};
#pragma pack(pop)
static_assert(sizeof(MCEntry) == 30);
using MCEntryPtr = MCEntry*;
using MCTablePtr = MCEntry*;
using MCTableHandle = THandle<MCEntry>;

constexpr MenuID mctLastIDIndic = -99;   // mctID of the entry that ends a table
constexpr int16_t mctAllItems = -98;     // DeleteMCEntries: every entry of the menu

// The entry for (menuID, menuItem), or null. The pointer lies inside the table's handle: use it before
// the table changes.
MCEntryPtr GetMCEntry(MenuID menuID, int16_t menuItem);
// Each entry replaces the table's entry of the same (id, item), or is appended. Entries with the end
// marker's id are skipped. On memFullErr (MemError) the table is unchanged.
void SetMCEntries(int16_t numEntries, const MCEntry* menuCEntries);
// A copy of the whole table with its end entry (the caller disposes it with DispMCInfo); null when memory
// runs out.
MCTableHandle GetMCInfo();
// Replaces the table by a copy of the given one, read up to its end entry or its handle's end.
void SetMCInfo(MCTableHandle menuCTbl);
void DispMCInfo(MCTableHandle menuCTbl);
// Deletes the entry (menuID, menuItem), or with mctAllItems every entry of the menu.
void DeleteMCEntries(MenuID menuID, int16_t menuItem);
