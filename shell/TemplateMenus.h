// TemplateMenus.h - thumbnails of chart templates and library items: a 72-point picture box over a name
// strip, as the library windows, their drag images and the template picture menus draw them.
//
// | function        | status |
// |-----------------|--------|
// | DrawTheTemplate | built  |
// | NicePicture     | built  |
//
// Cells are 78 x 107 pixels (the 72 x 101 thumbnail and 6 pixels of gap).
#pragma once

#include "chart/objects/PlotRecords.h"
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
