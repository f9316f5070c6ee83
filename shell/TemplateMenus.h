// TemplateMenus.h - thumbnails of chart templates and library items: a 72-point picture box over a name
// strip, as the library windows, their drag images and the template picture menus draw them.
//
// | function                                     | status |
// |----------------------------------------------|--------|
// | DrawTheTemplate, NicePicture, DrawOneTemplate | built  |
// | MakePlottingMenu, TMenuMDEF, ReturnProc       | built  |
//
// Cells are 78 x 107 pixels (the 72 x 101 thumbnail and 6 pixels of gap). Cell k (from 0) is in row
// k / columns and column k mod columns. A template menu taller than the screen scrolls by rows: a strip of
// 22 pixels at its top and bottom holds the arrows, and rows firstVisibleRow ... lastVisibleRow show.
// One cell callback serves every template menu (ReturnProc, set by each MakePlottingMenu): menus that need
// different callbacks are never open together.
#pragma once

#include "chart/objects/PlotRecords.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>

constexpr int16_t kTemplateCellWidth = 78;
constexpr int16_t kTemplateCellHeight = 107;
constexpr int16_t kTemplatePictureSize = 72;
constexpr int16_t kTemplateNameStrip = 28;

// Draws one thumbnail in r: the name (UTF-8, centred, wrapping) in r's bottom 28 pixels in the 9-point
// system font, and over it the picture box (r's top-left, 72 high; 72 wide when wide is 0, else r's width)
// holding the item's picture from its library, else the application's picture 1000 + chart type, framed.
void DrawTheTemplate(const TemplateDesc* desc, const Rect* r, int16_t wide);
// Draws picture in box: at its own size centred when it fits both ways, else scaled into the box; the
// rectangle it was drawn in.
Rect NicePicture(PicHandle picture, const Rect* box);

constexpr int16_t kTemplateArrowStrip = 22;

// Fills *desc with the template shown in cell (from 0) of menu menuId; the answer is not read.
using TemplateCellProc = int16_t (*)(int16_t menuId, int16_t cell, TemplateDesc* desc);
extern TemplateCellProc ReturnProc;

// Makes menu a template picture menu of rows x columns cells (columns below 1 become 1) and count items,
// with proc as the cell callback.
void MakePlottingMenu(MenuRef menu, int16_t rows, int16_t columns, int16_t count, TemplateCellProc proc);
// The template menus' definition procedure.
void TMenuMDEF(SInt16 message, MenuRef menu, Rect* menuRect, Point hitPt, SInt16* whichItem);
// Asks ReturnProc for cell's description and draws it in r.
void DrawOneTemplate(int16_t menuId, const Rect* r, int16_t cell, int16_t wide);
