// ViewPopups.h - the zoom and sorter pop-ups of a document window's scroll area.
//
// | function      | status                                                  | built by       |
// |---------------|---------------------------------------------------------|----------------|
// | DoScalePopUp  | built                                                   |                |
// | DoSorterPopUp | built                                                   |                |
//
// A press on such a button held longer than 15 ticks pops its menu up; a shorter press is a click.
#pragma once

#include "core/DocList.h"
#include "toolbox/quickdraw/QuickDraw.h"

// The zoom pop-up (menu 73; a slide window's view sizes, menu 131) at point (window-local) below the
// button: a chosen item is applied (a slide window's through ChangeViewSize) and a zooming window's
// previous scale becomes 1:1 (1). A click, or a pop-up left without a choice with the mouse in
// the button, exchanges the scale with the previous one: ScaleWindow's answer, 0 when they are equal. A
// pop-up left outside the button: 0.
int16_t DoScalePopUp(DocWindow window, Point point, const Rect* button);
// The sorter's view pop-up of the current document window (point window-local, below the button): a click
// shows the document's sorter sheet, adding one when it has none (GetASorter); a held press pops up menu
// 130 (1 the slide view, 2 the sorter's list view) and shows the chosen view (ViewMenuSorter), a pop-up
// left without a choice answers 0. 1 otherwise; 0 without a document window.
int16_t DoSorterPopUp(int16_t kind, Point point);
