// GraphicsMenus.h - the colour, pattern and line-weight picture menus: the callbacks that make ordinary menus
// of the graphics definition (CustomMenus.h) into a colour grid, a pattern grid and a line-weight chooser.
//
// Each menu marks the caller's current value at its first draw: before popping a menu up the caller stores
// the value in CurrentColor (framework/dialogs/DialogItems.h), CurrentPattern or CurrentLine; the draw
// callback frames the matching item and spends the value (0x7FFF), so later redraws mark nothing. A value
// that matches no item marks nothing.
//
// Layouts, in pixels from the menu rectangle's top-left:
// - colour (176 x 274, 136 items): boxes of 14 x 14, twelve columns by nineteen rows, moved 4 right and 4
//   down. Item 123 the title (row 0, columns 4-11: string ColorMenuTitle of 'STR#' 1007, none for 0), 2 the
//   black box and 1 the white box (row 1), 3-90 colour boxes (rows 2-12, columns 4-11), 91-106 and 107-122
//   framed boxes (rows 14-15 and 17-18), 124-134 row labels, 135 and 136 block labels (columns 0-3). Item n
//   up to 122 is colour index n - 1; only those can be chosen. On a 16-colour screen a box 3-90 whose colour
//   the screen's 16 ('CMAP' 1002) lack is white.
// - pattern (412 x 88, 66 items): items 1-64 boxes of 22 x 22, 16 to a row from 50 right of the left edge;
//   65 and 66 the labels of the upper and lower two rows. Items 1-64 can be chosen; item n shows pattern n
//   (item 1 the text of "none").
// - line weight (180 x 40, 9 items): items 1-6 of 30 x 20 along the top, 7-9 of 60 from 20 down; every item
//   can be chosen. Item values (line widths in 1/256 point): 0, 256, 512, 768, 1024, 1280, 64, 128, 32766.
#pragma once

#include "toolbox/menus/Menus.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>

// The pattern-menu item to mark (0x7FFF once marked) lives with the dialogs' pop-ups (CurrentPattern).
// The line width, in 1/256 point, to mark in the line-weight menu; 0x7FFF once marked.
extern int16_t CurrentLine;
// The colour menu's item drawn with the chosen frame and its rectangle; 0 when none.
extern int16_t HiliteItem;
extern Rect HiliteBound;

constexpr int16_t kSpentMenuMark = 0x7FFF;

// The colour menu's item of a colour index (index + 1).
int16_t ColorToMenu(int16_t colorIndex);

void ColorDraw(MenuRef menu, const Rect* r, int16_t item, void* itemContext);
void ColorCalc(MenuRef menu, int16_t* count, int16_t* height, int16_t* width);
int16_t ColorEnable(MenuRef menu, int16_t item);
void ColorHilite(MenuRef menu, const Rect* r, int16_t item, int16_t chosen);
void ColorRect(MenuRef menu, const Rect* menuRect, Rect* itemRect, int16_t item);

void PatternDraw(MenuRef menu, const Rect* r, int16_t item, void* itemContext);
void PatternCalc(MenuRef menu, int16_t* count, int16_t* height, int16_t* width);
int16_t PatternEnable(MenuRef menu, int16_t item);
void PatternHilite(MenuRef menu, const Rect* r, int16_t item, int16_t chosen);
void PatternRect(MenuRef menu, const Rect* menuRect, Rect* itemRect, int16_t item);

void LineDraw(MenuRef menu, const Rect* r, int16_t item, void* itemContext);
void LineCalc(MenuRef menu, int16_t* count, int16_t* height, int16_t* width);
int16_t LineEnable(MenuRef menu, int16_t item);
void LineHilite(MenuRef menu, const Rect* r, int16_t item, int16_t chosen);
void LineRect(MenuRef menu, const Rect* menuRect, Rect* itemRect, int16_t item);
// The line width an item of the line-weight menu stands for (1/256 point); -1 for no such item.
int16_t LineMenuValue(int16_t item);

// The 14-pixel box of the colour grid at column and row of rectangle r (before the 4-pixel margin).
Rect GetBox(const Rect* r, int16_t column, int16_t row);
// 1 when the colour index's low byte is one of the 16 colours a 16-colour screen shows ('CMAP' 1002).
int16_t Scan16Colors(int16_t colorIndex);
// String index of 'STR#' 1007 drawn in r in the small interface font: centred, or flush right 4 pixels
// from r's right edge. Nothing for index 0.
void DrawSomeText(int16_t index, const Rect* r, bool centred);
// The string index of list listId into buffer, answering its drawn width in the current font plus 4.
int16_t GetStrAndWidth(int16_t listId, int16_t index, unsigned char* buffer);
