// CustomMenus.h - the application's own menu definitions: menus whose items a client draws, found again
// through one registry of records, one per menu.
//
// | function                          | status                                                  | built by        |
// |-----------------------------------|---------------------------------------------------------|-----------------|
// | Find_MyMenu, Insert_MyMenu,       | built                                                   |                 |
// | Remove_MyMenu, CustomMenuRec,     |                                                         |                 |
// | CustomMenuItemContext             |                                                         |                 |
// | MakeScrollableMenu, MenuMDEF      | built for menus whose items fit the screen: one column  | application     |
// |                                   | of equal cells drawn by the client, placed, found and   | shell (custom   |
// |                                   | highlighted; the scroll arrows and the scrolling of a   | menus)          |
// |                                   | menu taller than the screen are not built (such a menu  |                 |
// |                                   | is cut to the screen)                                   |                 |
// | MakeGraphicsMenu                  | least slice: the menu stays a plain menu, callbacks     | application     |
// |                                   | unused                                                  | shell (custom   |
// |                                   |                                                         | menus)          |
//
// A scrollable menu is one column of item cells of one height: the client's calc callback gives the item
// count, the menu's width and the height of one item; its draw callback draws item n into the item's
// rectangle (also when a dialog paints the current choice inside a closed pop-up, with a null context);
// its enable callback says which items can be chosen. The menu definition keeps the menu's items as many
// as the calc callback counts (empty items appended or removed), so the Menu Manager's choice comes back
// as the item number. A record lives from MakeScrollableMenu until the menu is disposed or given another
// definition (its dispose message).
#pragma once

#include "toolbox/menus/Menus.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>

struct CustomMenuRec;

// What a definition hands its client's draw callback for an item it draws: the menu, the drawing context
// the Menu Manager gave (null: QuickDraw in the current port), the item, its state (0 active, 1 chosen,
// 3 disabled) and the record.
struct CustomMenuItemContext {
    MenuRef menu;
    void* context = nullptr;
    int16_t item = 0;
    int16_t state = 0;
    CustomMenuRec* record = nullptr;
};

// The client callbacks of a custom menu (rectangles in the menu port's coordinates). The calc callback's
// three outputs are, for a graphics menu, the item count, the menu's height and its width; for a scrollable
// menu the item count, the menu's width and the height of one item.
using CustomMenuDrawProc = void (*)(MenuRef menu, const Rect* itemRect, int16_t item, void* itemContext);
using CustomMenuCalcProc = void (*)(MenuRef menu, int16_t* count, int16_t* height, int16_t* width);
using CustomMenuEnableProc = int16_t (*)(MenuRef menu, int16_t item);
using CustomMenuHiliteProc = void (*)(MenuRef menu, const Rect* itemRect, int16_t item, int16_t chosen);
using CustomMenuRectProc = void (*)(MenuRef menu, const Rect* menuRect, Rect* itemRect, int16_t item);

// One custom menu's record. A working record (native), never stored.
struct CustomMenuRec {
    MenuRef menu;                         // the registry's key
    CustomMenuRec* next = nullptr;        // newer records first
    CustomMenuRec* prev = nullptr;
    CustomMenuDrawProc drawProc = nullptr;
    CustomMenuEnableProc enableProc = nullptr;
    CustomMenuCalcProc calcProc = nullptr;
    CustomMenuHiliteProc hiliteProc = nullptr;   // graphics menus only
    CustomMenuRectProc rectProc = nullptr;       // graphics menus only
    int16_t reserved = 0;
    int16_t popUpPending = 0;             // 1 when made; nothing reads it
};

// The registry: the record of menu (null when it has none); a record put in front (nothing done when its
// menu has one already); a record taken out (not freed).
CustomMenuRec* Find_MyMenu(MenuRef menu);
void Insert_MyMenu(CustomMenuRec* record);
void Remove_MyMenu(CustomMenuRec* record);

// Gives menu the scrollable definition with the client's callbacks (registered before the definition is
// installed, so the definition finds it for its first message), then sizes it.
void MakeScrollableMenu(MenuRef menu, CustomMenuDrawProc draw, CustomMenuCalcProc calc, CustomMenuEnableProc enable);
// The scrollable menus' definition procedure.
void MenuMDEF(SInt16 message, MenuRef menu, Rect* menuRect, Point hitPt, SInt16* whichItem);

// Gives the menu the graphics definition with the client's callbacks, which then say how many items it has,
// how large it is and how each item is drawn and chosen.
void MakeGraphicsMenu(MenuRef menu, CustomMenuDrawProc draw, CustomMenuCalcProc calc, CustomMenuEnableProc enable,
                      CustomMenuHiliteProc hilite, CustomMenuRectProc rect);
