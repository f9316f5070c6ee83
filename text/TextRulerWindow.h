// TextRulerWindow.h - the text ruler (TextRuler.h) shown above a text edited in place on a page: a small
// floating window just above the text's box, as wide as the box (at least as wide as the tool strip),
// holding the tool strip and the measuring ruler of the text's ruler. What the user does in it changes the
// text's ruler (or its alignment) at once: the text is laid out again and its box redrawn; the edit's undo
// covers it with the typing.
//
// | function                                         | status |
// |--------------------------------------------------|--------|
// | ShowTextRuler, HideTextRuler, TextRulerWindow    | built  |
#pragma once

#include "core/DocList.h"
#include "drawing/core/ElementTable.h"
#include "toolbox/quickdraw/Palettes.h"   // WindowRef

// Shows the ruler over element index of table in window (a text whose live record is being edited); it
// follows the live record until HideTextRuler. Nothing when the element has no live record.
void ShowTextRuler(DocWindow window, ElementTableHandle table, int16_t index);
// Hides it (nothing when it does not show).
void HideTextRuler();
// The ruler's window while it shows, else 0.
WindowRef TextRulerWindow();
