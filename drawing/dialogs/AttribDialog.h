// AttribDialog.h - the attribute dialog ('DLGI' 1613) of a drawing window's selection: fill and line colours
// and patterns, line weight, dash, gradient fill and shadow, and the font, size, colour, alignment and style
// of text, applied by Show (item 3) without closing and by OK; Cancel takes back what Show applied (one undo
// step for the whole dialog run). Also the contextual menu of a drawing window's selection.
//
// | function          | status | built by |
// |-------------------|--------|----------|
// | AttribDialog      | built  |          |
// | HandleAttribPopup | built  |          |
//
// Items: 5, 6, 7 fill colour, fill back colour, fill pattern; 9, 10, 11 the same for the line; 12 line weight;
// 13 dash; 15 font (the font panel); 16 text size (menu 1613, item 11 another size); 18 alignment (menu
// 1614); 19 text colour; 22 gradient fill; 23 shadow; 24 the font's name; 30 to 37 the style boxes plain,
// bold, italic, underline, outline, shadow, condense, extend. Colour pop-ups show colour index + 1.
#pragma once

#include "core/DocList.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>

constexpr int16_t kAttribDialog = 1613;
constexpr int16_t kAttribSizeMenu = 1613;
constexpr int16_t kAttribAlignMenu = 1614;

// Runs the dialog for window's selection; true (1) when it ended with OK, which marks the document changed.
// The dialog answers false at once when it cannot be made.
int16_t AttribDialog(DocWindow window);

// The contextual menu at the global point for a window with one element selected: the object menu, or the
// chart menu for a part of a (linked) chart; the command chosen is sent to the application as a menu pick
// sends it. A beep when there is no menu to show; nothing for a window that is no drawing page.
void HandleAttribPopup(DocWindow window, Point global);

// After OK, gl_thingsHaveChanged (chartdialogs/DialogDriver.h) says whether the attributes differ from those
// at the opening.
