// MenuColors.cpp - MenuEraseRect and SetMenuColor over the menu bar entry of the menu colour table.
#include "drawing/core/color/MenuColors.h"

#include "drawing/core/color/ColorEntries.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/quickdraw/QuickDraw.h"

void MenuEraseRect(const Rect* rect) {
    // Copy the colour out: the entry lies in the colour table's handle.
    const MCEntry* bar = GetMCEntry(0, 0);
    const RGBColor background = bar ? bar->mctRGB2 : RGBwhite;
    RGBBackColor(&background);
    EraseRect(rect);
    RGBBackColor(&RGBwhite);
}

Boolean SetMenuColor(Boolean normal) {
    const MCEntry* bar = GetMCEntry(0, 0);
    if (!bar) return false;
    const RGBColor item = bar->mctRGB3, background = bar->mctRGB2;
    RGBForeColor(normal ? &item : &background);
    RGBBackColor(normal ? &background : &item);
    return true;
}
