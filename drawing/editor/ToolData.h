// ToolData.h - the shared state of the drawing tools and the four attribute tools: the palette's current
// graphic settings (read by the blend and shadow tools), the attributes the eyedropper picked up and the
// bucket pours, and the blend, eyedropper, bucket and shadow actions on a drawing.
//
// The globals are made once by InitToolData (at start-up, with the tool palette) and live for the whole
// run. EDGraphicPicto and EDTextPicto are replaced at every pick-up and kept across pours, so one pick-up
// can be poured many times; graphicPickUp goes to 1 at the first pick-up and stays there.
//
// Byte positions below are those of the stored 30-byte GraphicElement and TextElement records.
#pragma once

#include "drawing/core/ElementTable.h"
#include "drawing/editor/AttributeChanges.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>

// The click the attribute tools act on: the local mouse point, then the click's modifier flags.
struct ToolClickRec {
    Point where;
    uint16_t modifiers;
};

extern GraphicElement* toolSettings;   // the palette's graphic settings (fill and shadow dialogs write it)
extern GraphicElement* EDGraphicPtr;   // graphic attributes picked up by the eyedropper
extern TextElement* EDTextPtr;         // text attributes picked up by the eyedropper
extern Handle EDGraphicPicto;          // the picked-up picture fill (a stored table) or chart pictograph
extern Handle EDTextPicto;             // the picked-up pictograph of a text element's chart
extern int16_t graphicPickUp;          // 1 once anything was picked up
extern int16_t doingDropper;           // 1 while the bucket pours

// Makes the three attribute blocks and fills them with the default attributes (the blend defaults raised
// to kind 141 with colours 238 and 40 when the defaults carry none). 1; 0 when any block cannot be
// allocated, with nothing made and the globals as they were.
int16_t InitToolData();

// The blend tool: the blend kind and colours of toolSettings go to the window's selection, with the fill
// colours of the single selected element (of toolSettings when none or several are selected) unless the
// control key is held.
void DoBlend(DocWindow window, const ToolClickRec* click);
// The eyedropper (pickUp 1) takes the attributes of the element under the mouse; the bucket (pickUp 0)
// pours them on the selection, the element under the mouse choosing the text pour, the graphic pour or
// both. A pour before any pick-up switches the window to the eyedropper and changes nothing.
void DoDropper(DocWindow window, const ToolClickRec* click, int16_t pickUp);
// The shadow tool: the shadow of toolSettings on the selection (as a drop shadow of a text object).
void DoShadows(DocWindow window, const ToolClickRec* click);

// Called by the attribute change loops for each element just before the change reaches it; they act only
// while the bucket pours. A chart takes the picked-up pictograph into its pictograph list; any other
// element without members gets its own copy of the picked-up picture fill, or loses its picture fill.
void DropperGraphicSetup(AttribChangeRec* change);
void DropperTextSetup(AttribChangeRec* change);

// The drawing procedures of the palette's two tool menus (the rectangle button's and the dropper button's
// pop-ups): two items side by side in 40 x 40 cells, each the tool's 32 x 32 icon centred (nothing when the
// icon is missing); the icons are loaded on first use and kept.
void ToolRectDraw(MenuRef menu, const Rect* itemRect, int16_t item, void* unused);
void ToolEyeDraw(MenuRef menu, const Rect* itemRect, int16_t item, void* unused);
void ToolRectCalc(MenuRef menu, int16_t* count, int16_t* height, int16_t* width);
void ToolEyeCalc(MenuRef menu, int16_t* count, int16_t* height, int16_t* width);
int16_t ToolEnable(MenuRef menu, int16_t item);
void ToolRectHilite(MenuRef menu, const Rect* itemRect, int16_t item, int16_t unused);
void ToolEyeHilite(MenuRef menu, const Rect* itemRect, int16_t item, int16_t unused);
void ToolRect(MenuRef menu, const Rect* menuRect, Rect* itemRect, int16_t item);
