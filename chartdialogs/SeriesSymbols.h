// SeriesSymbols.h - the series symbol dialog ('DLGI' 5003): the data-point symbol of the series selected in
// list 4 (Select All 13): a character of a font (21), a built-in shape (19) or a picture (20, pop-up 18); the
// character (symbol pop-up 7 over the 16 x 16 symbol menu 78, or typed into key field 8), no symbol (9), its
// size (pop-up 6, menu 87, with an other-size entry), its colour (pop-up 14), previewed in 15; the Font
// button (5) opens the font panel, whose choice becomes the selected series' font (named in 23); on high-low
// and range charts the high, low or middle symbol (10, 11, 12). Every edit is written at once for every
// selected series; Cancel puts the format list back.
//
// | function                                                   | status                               |
// |------------------------------------------------------------|--------------------------------------|
// | SymbolDialog (ChartOptionDialogs.h)                        | built                                |
// | InitSymbolDialog, SaveSymbolDialog, DisposeSymbolDialog,   | built                                |
// | InitSymbolInfo, PointToIndex, CheckOutWhichType, the edits |                                      |
// | and item procedures, DrawSeriesList, DrawSymbolDiagram,    |                                      |
// | the symbol menu's procedures (SymbolCalc, SymbolRect ...)  |                                      |
// | the Font button (font panel), SetFontInfo, ChangeFontSym,  | built                                |
// | HandleFontEvents                                           |                                      |
// | the picture pop-up (library symbols): PictoPopupClick,    | built                                |
// | ChangeCustomSym, DrawCustomPopup                           |                                      |
//
// Record: a series' symbol (parts 21, 64 high, 65 low; keyed by minus the part, the series): font (0), size
// (2), face (3), colour (5), character (8, -1 none), flags (24: 0x04 drawn as a shape, 0x08 a picture),
// picture number (26), options (30: 0x10 the program's symbol font).
#pragma once

#include "framework/dialogs/DialogData.h"
#include "shell/CustomMenus.h"

#include <cstdint>

constexpr int16_t kSymbolDialog = 5003;
constexpr int16_t kSymbolMenu = 78, kSymbolSizeMenu = 87;

enum SymbolKind : int16_t { kSymbolKindFont = 3, kSymbolKindBuiltIn = 4, kSymbolKindPicture = 5 };

// One listed series' symbol under the current symbol part.
struct SeriesSymbolEntry {
    int16_t sizeItem;    // the size pop-up's item showing the size
    int16_t size;
    int16_t character;   // -1 none
    int16_t color;
    int16_t font;
    int16_t face;
};

int16_t InitSymbolDialog(DialogDataHandle dialog);
int16_t SaveSymbolDialog(DialogDataHandle dialog, int16_t item, Handle snapshot);
void DisposeSymbolDialog(DialogDataHandle dialog);
// The item of the size pop-up whose text reads as size; the last item when none does.
int16_t PointToIndex(DialogDataHandle dialog, int16_t size);
// The symbol menu's cells: SymbolCalc gives 256 items in a 16 x 16 grid, filled column by column.
void SymbolCalc(MenuRef menu, int16_t* count, int16_t* height, int16_t* width);
void SymbolRect(MenuRef menu, const Rect* menuRect, Rect* itemRect, int16_t item);
