// LibrarySymbolMenus.h - the series-symbol dialog's pop-up of library drawings: one entry per open library
// (the standard library's window aside) with a submenu of thumbnails of its symbols, built for one click
// and destroyed after it; and a chosen item turned into drawing elements.
//
// | function                                              | status |
// |-------------------------------------------------------|--------|
// | ClickLibSymMenu, ConstructLibSymMenu, DestroyLibSymMenu, | built |
// | MakeASymMenu, ReturnSymbolInfo, CollectAllSymbols,     |        |
// | CollectLibSymbols, GrabSymsFromLib, GetDataFromTemplate |        |
//
// A symbol is an item whose flags byte has 0x04 (a drawing) and not 0x02 (charts). The library menu is id
// 200; the submenu of the n-th library window visited is 200 + n. SymFiller holds the collected
// descriptions (LibItemDescRec each, its second byte replaced by the library's number from 1), LibFiller
// per library its first description's index and how many it has (two int16).
#pragma once

#include "chart/objects/PlotRecords.h"
#include "core/DocList.h"
#include "core/FillHandle.h"
#include "framework/WindowEvents.h"
#include "framework/dialogs/DialogData.h"
#include "toolbox/menus/Menus.h"

#include <cstdint>

constexpr MenuID kLibSymMenuID = 200;

extern FillHandleRec SymFiller;
extern FillHandleRec LibFiller;
extern int16_t SymCounter;
extern int16_t LibCounter;
extern TemplateDesc SymbolResult;

// The pop-up item's click: the menus built, popped up by the dialog toolkit from the item, the chosen item's
// description copied to SymbolResult; 1 when an item was chosen, 0 otherwise (also with no symbol in any
// open library: nothing is shown). The menus go again in every case.
int16_t ClickLibSymMenu(DialogDataHandle dialog, int16_t item, ClickRec* click);
// The library menu with its submenus, or null when no open library holds a symbol.
MenuRef ConstructLibSymMenu();
void DestroyLibSymMenu(MenuRef menu);
// The template submenu menuId of that library's symbols: c <= 3 one row of c; 4 two by two; up to 15 three
// columns; more, four columns. 1.
int16_t MakeASymMenu(MenuID menuId);
// The cell callback of the symbol submenus. 1.
int16_t ReturnSymbolInfo(int16_t menuId, int16_t cell, TemplateDesc* desc);
// 1 when at least one symbol was collected from the open library windows (not the standard one).
int16_t CollectAllSymbols();
int16_t CollectLibSymbols();
int16_t GrabSymsFromLib(DocWindow library);
// The drawing of the item desc describes as a serialised element table for window, its fonts mapped; null
// for an item without a drawing or fonts, or whose table cannot be rebuilt. The caller owns it.
Handle GetDataFromTemplate(const TemplateDesc* desc, DocWindow window, int16_t windowId);
