// CustomMenus.h - the application's own menu definitions: menus whose items a client draws, found again
// through one registry of records, one per menu.
//
// | function                          | status                                                  | built by        |
// |-----------------------------------|---------------------------------------------------------|-----------------|
// | Find_MyMenu, Insert_MyMenu,       | built                                                   |                 |
// | Remove_MyMenu, CustomMenuRec,     |                                                         |                 |
// | CustomMenuItemContext             |                                                         |                 |
// | MakeScrollableMenu, MenuMDEF      | built                                                   |                 |
// | MakeGraphicsMenu, GraphicsMDEF,   | built                                                   |                 |
// | DoEraseMenuBackground,            |                                                         |                 |
// | DoCGContextClearRect              |                                                         |                 |
//
// Two definitions serve the clients' menus, both drawing through the theme and asking the client for every
// item:
// - The graphics definition (MakeGraphicsMenu) lays items out freely inside the menu rectangle: the client's
//   calc callback gives the item count and the menu's height and width, its rect callback each item's
//   rectangle, its draw and hilite callbacks paint an item plain or chosen. A pop-up is moved into the screen
//   area when it is smaller than the area, and fills the area where it is larger.
// - The scrollable definition (MakeScrollableMenu) stacks one column of cells of one height: the calc
//   callback gives the item count, the menu's width and the height of one item. A pop-up puts the current
//   item's cell at the requested point and is moved into the screen by whole items; a menu taller than the
//   screen shows scroll arrows one item high, and the pointer resting on one scrolls the content by one item
//   every tick (on the arrow's outer half) or every ten ticks (its inner half), moving the image already
//   drawn and drawing only the item that comes into view.
// Each definition keeps the menu's items as many as the calc callback counts (empty items appended or
// removed), so the Menu Manager's choice comes back as the item number. A record lives from the call that
// makes it until the menu is disposed or given another definition (its dispose message); it is registered
// before the definition is installed, so that the definition finds it for its very first message. A
// message for a menu without a record does nothing.
#pragma once

#include "toolbox/menus/Menus.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>

struct CustomMenuRec;
struct CGContext;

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
// menu the item count, the menu's width and the height of one item. A draw callback is also called by
// clients outside any menu (a closed pop-up painting its choice), with a null menu and item context.
using CustomMenuDrawProc = void (*)(MenuRef menu, const Rect* itemRect, int16_t item, void* itemContext);
using CustomMenuCalcProc = void (*)(MenuRef menu, int16_t* count, int16_t* height, int16_t* width);
using CustomMenuEnableProc = int16_t (*)(MenuRef menu, int16_t item);
using CustomMenuHiliteProc = void (*)(MenuRef menu, const Rect* itemRect, int16_t item, int16_t chosen);
using CustomMenuRectProc = void (*)(MenuRef menu, const Rect* menuRect, Rect* itemRect, int16_t item);

// One custom menu's record. A working record (native), never stored. The graphics and scrollable
// definitions fill the fields they use; the rows and columns belong to the template picture menus.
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
    int16_t popUpPending = 0;             // 1 when made; cleared when a graphics menu is placed; nothing reads it
    int16_t firstVisibleRow = 0;          // template menus: the rows shown while the menu scrolls
    int16_t lastVisibleRow = 0;
    int16_t rows = 0;                     // template menus: rows and columns of cells (columns at least 1)
    int16_t columns = 0;
    int16_t scrolling = 0;                // template menus: non-zero when the rows do not all fit the screen
};

// The registry: the record of menu (null when it has none); a record put in front (nothing done when its
// menu has one already); a record taken out (not freed).
CustomMenuRec* Find_MyMenu(MenuRef menu);
void Insert_MyMenu(CustomMenuRec* record);
void Remove_MyMenu(CustomMenuRec* record);

// Gives menu the scrollable definition with the client's callbacks, then sizes it. A menu that has it
// already keeps its record and takes the new callbacks.
void MakeScrollableMenu(MenuRef menu, CustomMenuDrawProc draw, CustomMenuCalcProc calc, CustomMenuEnableProc enable);
// The scrollable menus' definition procedure.
void MenuMDEF(SInt16 message, MenuRef menu, Rect* menuRect, Point hitPt, SInt16* whichItem);

// Gives menu the graphics definition with the client's callbacks, sets its size and item count from the
// calc callback and sizes it. A menu that has it already keeps its record and takes the new callbacks.
// noErr; memFullErr when no record can be made (the menu stays as it was); menuInvalidErr for no menu.
OSStatus MakeGraphicsMenu(MenuRef menu, CustomMenuDrawProc draw, CustomMenuCalcProc calc, CustomMenuEnableProc enable,
                          CustomMenuHiliteProc hilite, CustomMenuRectProc rect);
// The graphics menus' definition procedure. Besides the Menu Manager's own requests it answers the item
// bounds message (the rect callback's rectangle), by which the tracking finds where an item lies.
void GraphicsMDEF(SInt16 message, MenuRef menu, Rect* menuRect, Point hitPt, SInt16* whichItem);

// Paints part of a menu with its background: the Menu Manager's own erase while the menu is open; else,
// with a drawing context, that context cleared (DoCGContextClearRect); else the rectangle erased in the
// current port.
void DoEraseMenuBackground(MenuRef menu, const Rect* rect, CGContext* context);
// Clears rect (top-down coordinates of the current port) in a context whose y axis runs upwards: the
// context's rectangle has y = port height - rect's bottom.
void DoCGContextClearRect(CGContext* context, const Rect* rect);
