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
// Menus are drawn and tracked by the toolbox itself: each menu has a menu definition (the standard one,
// proc id 0, draws its items through Appearance; custom ones draw their own), which the Menu Manager
// calls with the messages below to size, place, draw, search and hilite it, into a popup window the
// display backend shows. The menu bar lies atop the main screen. Main thread only.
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

// Menu attributes.
enum : MenuAttributes {
    kMenuAttrExcludesMarkColumn = 1u << 0,   // no column for marks at the items' left
};

// Command-key modifiers of an item: which keys, besides command, the key equivalent needs.
enum : uint8_t {
    kMenuNoModifiers = 0,            // command alone
    kMenuShiftModifier = 1u << 0,
    kMenuOptionModifier = 1u << 1,
    kMenuControlModifier = 1u << 2,
    kMenuNoCommandModifier = 1u << 3,   // the equivalent is typed without command
};

// The classic command character that makes an item a submenu holder: its mark then holds the submenu's id.
constexpr CharParameter hMenuCmd = 0x1B;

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
// The submenu by id: the listed menu with that id when the item is shown or searched (0: none).
OSStatus SetMenuItemHierarchicalID(MenuRef menu, MenuItemIndex item, MenuID hierID);
OSStatus GetMenuItemHierarchicalID(MenuRef menu, MenuItemIndex item, MenuID* outHierID);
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
//    6     2  menu definition proc id (0: the standard one; else one registered with
//             RegisterMenuDefinition, the standard one when none is); 8: 2 bytes filler
//   10     4  enable flags: bit 0 the menu, bit i item i (items above 31 are always enabled)
//   14     -  title: length byte, Mac Roman bytes
//    -     -  per item: text (length byte, bytes; length 0 ends the list), icon byte, command key byte
//             (0x1B: the item opens the submenu whose id is in the mark byte), mark byte, style byte.
//             Icons are not kept. An item "-" is a separator.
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

// ---- Command keys, styles, properties, command ids ------------------------------------------------------

// The item's key equivalent as a character (0: none); hMenuCmd reads and writes the submenu form, whose
// mark holds the submenu's id. Letters compare without case.
void SetItemCmd(MenuRef menu, MenuItemIndex item, CharParameter cmdChar);
void GetItemCmd(MenuRef menu, MenuItemIndex item, CharParameter* cmdChar);
OSStatus SetMenuItemCommandKey(MenuRef menu, MenuItemIndex item, Boolean virtualKey, UInt16 key);
OSStatus GetMenuItemCommandKey(MenuRef menu, MenuItemIndex item, Boolean virtualKey, UInt16* key);
OSStatus SetMenuItemModifiers(MenuRef menu, MenuItemIndex item, UInt8 modifiers);
OSStatus GetMenuItemModifiers(MenuRef menu, MenuItemIndex item, UInt8* modifiers);
// The item's text style (bold, italic ...), drawn by the standard definition.
void SetItemStyle(MenuRef menu, MenuItemIndex item, Style style);
void GetItemStyle(MenuRef menu, MenuItemIndex item, Style* style);
OSStatus SetMenuItemIndent(MenuRef menu, MenuItemIndex item, UInt32 indent);   // levels of 12 pixels
OSStatus GetMenuItemIndent(MenuRef menu, MenuItemIndex item, UInt32* indent);

// Item properties: bytes a caller keeps on an item under (creator, tag), copied at the call. Item 0 is
// the menu itself.
enum : OSStatus { menuPropertyNotFoundErr = -5603 };
OSStatus SetMenuItemProperty(MenuRef menu, MenuItemIndex item, OSType creator, OSType tag, UInt32 size,
                             const void* data);
// Copies at most bufferSize bytes; *actualSize (may be null) receives the property's whole size.
OSStatus GetMenuItemProperty(MenuRef menu, MenuItemIndex item, OSType creator, OSType tag, UInt32 bufferSize,
                             UInt32* actualSize, void* buffer);
OSStatus GetMenuItemPropertySize(MenuRef menu, MenuItemIndex item, OSType creator, OSType tag, UInt32* size);
OSStatus RemoveMenuItemProperty(MenuRef menu, MenuItemIndex item, OSType creator, OSType tag);

// The index-th (from 1) item with commandID, searched in menu and then its submenus, depth first; a null
// menu searches the menu bar's menus. menuItemNotFoundErr when there are fewer. Outputs may be null.
OSStatus GetIndMenuItemWithCommandID(MenuRef menu, MenuCommand commandID, UInt32 index, MenuRef* outMenu,
                                     MenuItemIndex* outIndex);
// Enables or disables the first item with commandID (as above).
void EnableMenuCommand(MenuRef menu, MenuCommand commandID);
void DisableMenuCommand(MenuRef menu, MenuCommand commandID);
Boolean IsMenuCommandEnabled(MenuRef menu, MenuCommand commandID);

// What CopyMenuItemData fills: the fields whose bit is set in whatToGet.
enum : UInt64 {
    kMenuItemDataText = 1u << 0,            // Str255 text: Mac Roman form
    kMenuItemDataMark = 1u << 1,
    kMenuItemDataCmdKey = 1u << 2,
    kMenuItemDataCmdKeyModifiers = 1u << 4,
    kMenuItemDataStyle = 1u << 5,
    kMenuItemDataEnabled = 1u << 6,
    kMenuItemDataSubmenuID = 1u << 11,
    kMenuItemDataSubmenuHandle = 1u << 12,
    kMenuItemDataCommandID = 1u << 14,
    kMenuItemDataRefcon = 1u << 16,
    kMenuItemDataAttributes = 1u << 18,
    kMenuItemDataCFString = 1u << 19,       // a new reference the caller releases
    kMenuItemDataIndent = 1u << 22,
};
struct MenuItemDataRec {
    UInt64 whatToGet = 0;
    Str255* text = nullptr;      // kMenuItemDataText: where the text is written
    UInt16 mark = 0;
    UInt16 cmdKey = 0;           // the key equivalent's character
    UInt8 cmdKeyModifiers = 0;
    Style style = 0;
    Boolean enabled = false;
    MenuID submenuID = 0;
    MenuRef submenuHandle;
    MenuCommand commandID = 0;
    URefCon refcon = 0;
    MenuItemAttributes attr = 0;
    CFStringRef cfText = nullptr;
    UInt32 indent = 0;
};
// Reads the item's fields into outData (item 0 with a menu id: the menu; else by index).
OSStatus CopyMenuItemData(MenuRef menu, UInt32 item, Boolean isCommandID, MenuItemDataRec* outData);

// ---- Menu definitions ----------------------------------------------------------------------------------

// Messages the Menu Manager sends a menu definition. whichItem points to what each one reads or answers.
enum : SInt16 {
    kMenuDrawMsg = 0,         // draw the menu in menuRect; whichItem -> MenuDrawData
    kMenuSizeMsg = 2,         // set the menu's width and height; hitPt holds the largest (v height, h width)
    kMenuPopUpMsg = 3,        // place a pop-up: hitPt.h the requested top, hitPt.v the requested left,
                              // menuRect the screen area it may take, *whichItem the item to place at the
                              // point; answer menuRect and, through whichItem, the top of its content (the
                              // menu's top, unless its definition scrolls its content)
    kMenuCalcItemMsg = 5,     // the rectangle of item *whichItem replaces menuRect
    kMenuThemeSavvyMsg = 7,   // a definition that draws with the theme answers kThemeSavvyMenuResponse
    kMenuInitMsg = 8,         // after the definition is set; *whichItem 0 (no error)
    kMenuDisposeMsg = 9,      // before the menu is disposed or its definition replaced
    kMenuFindItemMsg = 10,    // the item under hitPt; whichItem -> MenuTrackingData to fill
    kMenuHiliteItemMsg = 11,  // redraw two items; whichItem -> MenuHiliteData
};
constexpr SInt16 kThemeSavvyMenuResponse = 0x7473;

// The Menu Manager's record of a menu being tracked (GetMenuTrackingData). Coordinates are global.
struct MenuTrackingData {
    MenuRef menu;
    MenuItemIndex itemSelected = 0;     // the item chosen if the mouse were released now; 0: none
    MenuItemIndex itemUnderMouse = 0;   // whether enabled or not; 0: none
    Rect itemRect = {0, 0, 0, 0};       // itemUnderMouse's rectangle
    SInt32 virtualMenuTop = 0;          // the top and bottom of the whole content: they lie outside the
    SInt32 virtualMenuBottom = 0;       // menu rectangle by what a scrolling menu has scrolled out of view
};
struct CGContext;
struct MenuDrawData {
    MenuTrackingData trackingData;
    CGContext* context = nullptr;       // the popup's drawing context; null: draw with QuickDraw in the port
};
struct MenuHiliteData {
    MenuItemIndex previousItem = 0;     // redraw not chosen (0: none)
    MenuItemIndex newItem = 0;          // redraw chosen (0: none)
    CGContext* context = nullptr;
};

using MenuDefProcPtr = void (*)(SInt16 message, MenuRef menu, Rect* menuRect, Point hitPt, SInt16* whichItem);
using MenuDefUPP = MenuDefProcPtr;
inline MenuDefUPP NewMenuDefUPP(MenuDefProcPtr proc) { return proc; }
inline void DisposeMenuDefUPP(MenuDefUPP) {}
enum : UInt32 { kMenuDefProcPtr = 0 };
struct MenuDefSpec {
    UInt32 defType = kMenuDefProcPtr;
    MenuDefUPP defProc = nullptr;
};

constexpr SInt16 kMenuStdMenuProc = 0;   // the standard definition's proc id; 63 is also standard
// Proc ids name definitions as 'MENU' resources and NewMenu do: registers proc for procID (1..32767;
// a null proc takes the registration back). The standard definition answers proc id 0 and 63.
OSStatus RegisterMenuDefinition(SInt16 procID, MenuDefUPP proc);
// Gives menu the definition (null spec or proc: the standard one): the old one hears kMenuDisposeMsg,
// the new one kMenuInitMsg; the sizes become invalid.
OSStatus SetMenuDefinition(MenuRef menu, const MenuDefSpec* defSpec);
OSStatus GetMenuDefinition(MenuRef menu, MenuDefSpec* outDefSpec);
// A new menu with a custom definition (as CreateNewMenu, then SetMenuDefinition).
OSStatus CreateCustomMenu(const MenuDefSpec* defSpec, MenuID menuID, MenuAttributes attributes, MenuRef* outMenu);
// Sends one message to menu's definition; false for an invalid menu.
Boolean SendMenuDefMessage(MenuRef menu, SInt16 message, Rect* menuRect, Point hitPt, SInt16* whichItem);

// ---- Sizes ---------------------------------------------------------------------------------------------
// Sizes are in pixels. A menu's size is computed by its definition (kMenuSizeMsg) when asked while it is
// invalid: every change to its items, text, marks, keys, styles or definition makes it invalid, and
// SetMenuWidth/SetMenuHeight make it valid with the size given.
void CalcMenuSize(MenuRef menu);
SInt16 GetMenuWidth(MenuRef menu);    // 0 for an invalid menu
SInt16 GetMenuHeight(MenuRef menu);
void SetMenuWidth(MenuRef menu, SInt16 width);
void SetMenuHeight(MenuRef menu, SInt16 height);
// The standard definition's geometry: each item's height (pixels); a separator's is kMenuSeparatorHeight.
constexpr SInt16 kMenuItemHeight = 18;
constexpr SInt16 kMenuSeparatorHeight = 10;
// A menu whose items do not fit its rectangle (one taller than the screen) scrolls while it is tracked:
// a strip this high at its top or bottom shows an arrow while items lie beyond that edge, and the
// pointer resting on it scrolls the items one kMenuItemHeight at a time (every poll with a scripted
// backend, every kMenuScrollInterval seconds with a live pointer).
constexpr SInt16 kMenuScrollArrowHeight = 18;
constexpr double kMenuScrollInterval = 0.05;

// ---- Drawing and tracking -------------------------------------------------------------------------------

// The menu's tracking data while it is open (noErr), menuNotFoundErr otherwise.
OSStatus GetMenuTrackingData(MenuRef menu, MenuTrackingData* outData);
// How menu is shown now: kThemeMenuTypePullDown 0, PopUp 1, Hierarchical 2 (pull-down when not open).
OSStatus GetMenuType(MenuRef menu, UInt16* outType);
// Moves the pixels of the open menu's popup inside scrollRect (global) by (hScroll, vScroll); the
// uncovered strip is erased to the menu background. menuNotFoundErr when the menu is not open.
OSStatus ScrollMenuImage(MenuRef menu, const Rect* scrollRect, int hScroll, int vScroll, CGContext* context);
// Paints rect (global) of the open menu with the menu background.
OSStatus EraseMenuBackground(MenuRef menu, const Rect* rect, CGContext* context);

// Shows menu as a pop-up with popUpItem (0: none) at (top, left), global, and tracks the mouse until its
// button is released: answers (menu id << 16) | item for a pick (the submenu's id for an item of a
// submenu), 0 when dismissed (released outside, on a disabled item or a separator). As a submenu opens,
// each of its items with a command id has its update status (see SendMenuItemCommand).
SInt32 PopUpMenuSelect(MenuRef menu, SInt16 top, SInt16 left, MenuItemIndex popUpItem);
// Tracks the menu bar from startPt (global), the mouse button down: answers as PopUpMenuSelect. Before
// any menu opens, each of the bar's items with a command id has its update status (see SendMenuItemCommand),
// and each submenu's items as it opens.
SInt32 MenuSelect(Point startPt);
// The enabled item of the menu bar (or of a submenu reached from it) whose key equivalent is ch with
// command and no other modifier: (menu id << 16) | item; 0 when none.
SInt32 MenuKey(CharParameter ch);
// The item of the menu bar (or of a submenu reached from it) whose key equivalent is ch with modifiers
// (cmdKey, shiftKey, optionKey, controlKey bits), whether it is enabled now or not: (menu id << 16) | item,
// 0 when none (a disabled menu answers no key). The dispatcher sends that item's command
// (SendMenuItemCommand), whose update-status pass enables or disables it first, so an item an earlier
// pass disabled still gets its key once the state that disabled it is gone.
SInt32 MenuKeyWithModifiers(CharParameter ch, UInt16 modifiers);
// Highlights the bar's title of menuID (0: none).
void HiliteMenu(MenuID menuID);
// Sends the command of item (menu id << 16 | item, as the selection calls answer) to the user focus
// target (the focus window's target, which passes what it leaves up to the application; the
// application's when no window has the focus): first kEventCommandUpdateStatus (which may disable it),
// then, when it is enabled, kEventCommandProcess with an HICommand from the menu. Answers the process
// event's result, eventNotHandledErr when the item is disabled or has no command id, menuItemNotFoundErr
// for no such item.
// While an application-modal loop runs, the menus offer only the commands its window handles: the update
// status goes to that window's own handlers alone, and a command none of them takes is refused with a
// beep (eventNotHandledErr); one it takes is processed from that window up to the application. A
// command no menu item has is not the menus' to refuse: it goes to that window as any command does.
OSStatus SendMenuItemCommand(SInt32 selection);
// The item of the menu bar (or a submenu) with commandID, sent as SendMenuItemCommand does; a command no
// menu item has is still sent (with no menu), after update status.
OSStatus SendMenuCommand(MenuCommand commandID);
// Sends a kEventCommandProcess event whose HICommand comes from a menu as SendMenuItemCommand does: its
// update status (same parameters) first, under the same rules; answers as SendMenuItemCommand.
struct OpaqueEventRef;
OSStatus SendMenuCommandEvent(OpaqueEventRef* processEvent);

// Menu events (kEventClassMenu). While menus are tracked, each menu about to open sends
// kEventMenuOpening (direct object: the menu; kEventParamMenuFirstOpen: true for the first menu opened
// since tracking began), and each item the pointer newly selects sends kEventMenuTargetItem (direct
// object: the menu; kEventParamMenuItemIndex; kEventParamMenuCommand, 0 when none), both to the user
// focus target as commands go.
enum : UInt32 {
    kEventMenuOpening = 4,
    kEventMenuTargetItem = 6,
    kEventParamMenuFirstOpen = FOUR_CHAR_CODE("1sto"),   // typeBoolean
    kEventParamMenuItemIndex = FOUR_CHAR_CODE("item"),   // typeMenuItemIndex
    kEventParamMenuCommand = FOUR_CHAR_CODE("mcmd"),     // typeMenuCommand
    kEventParamMenuContext = FOUR_CHAR_CODE("mctx"),     // typeUInt32, on commands from menus
    typeMenuRef = FOUR_CHAR_CODE("menu"),                // a MenuRef's 32-bit id
    typeMenuItemIndex = FOUR_CHAR_CODE("midx"),          // UInt16
    typeMenuCommand = FOUR_CHAR_CODE("mcmd"),            // UInt32
    typeBoolean = FOUR_CHAR_CODE("bool"),                // one byte, 0 or 1
};

// Contextual menus: shown at globalPt like a pop-up, without a help item.
enum : UInt32 { kCMHelpItemNoHelp = 0 };
enum : UInt32 { kCMNothingSelected = 0, kCMMenuItemSelected = 1 };
OSStatus ContextualMenuSelect(MenuRef menu, Point globalPt, Boolean reserved, UInt32 helpType,
                              ConstStr255Param helpItemString, const void* selection,
                              UInt32* outUserSelectionType, MenuID* outMenuID, MenuItemIndex* outMenuItem);

// ---- The menu bar --------------------------------------------------------------------------------------

// The bar's menus as a handle: a 16-bit count, then each menu's 32-bit reference (the caller disposes of
// it). SetMenuBar makes the bar those menus (skipping invalid ones); ClearMenuBar empties it.
Handle GetMenuBar();
void SetMenuBar(Handle menuList);
void ClearMenuBar();
// Redraws the bar into its image (MenuBarImage); InvalMenuBar has it redrawn when the loop is next idle.
void DrawMenuBar();
void InvalMenuBar();
// What InvalMenuBar left (or a change of the bar's menus, their titles or their enabling): the bar drawn
// again, when the display shows it and it has been drawn before. The event loop calls it before it waits.
void DrawInvalidMenuBar();
// The bar's pixels (main screen width x GetMBarHeight) as last drawn; for tests and the backend.
GWorldPtr MenuBarImage();
// The menu whose title the bar shows hilited (HiliteMenu, an open menu), 0 for none.
MenuID MenuBarHilitedMenu();
// Each bar menu's title rectangle (global) as last drawn: left and right of its title; false for none.
Boolean GetMenuTitleRect(MenuID menuID, Rect* outRect);
// The menu index (from 1) of the bar at a global point (0: not on a title).
UInt16 MenuBarIndexAt(Point globalPt);
