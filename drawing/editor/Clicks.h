// Clicks.h - the drawing editor's entry for the mouse: what a click on a drawing page does with the arrow,
// the text tool and the attribute tools (resize or reshape by a handle, extend the selection, hand the click
// to a chart or a text, drag the selection, select one element), and the rubber band that selects what
// lies inside it.
//
// | function                                   | status | built by |
// |--------------------------------------------|--------|----------|
// | ClickOn, IsSpecialTool, ChangeSelection    | built  |          |
// | DragSelection, DragAround, SectATable      | built  |          |
#pragma once

#include "drawing/core/ElementTable.h"
#include "framework/WindowEvents.h"

// 1 for the attribute tools (eyedropper, bucket dropper, blend and shadow tools: 44 to 47), else 0.
int16_t IsSpecialTool(int16_t tool);

// The click of a drawing window's arrow, text and attribute tools (click->where is window-local). In this
// order: with a selection, a control-click with the arrow opens the attribute menu and a press on a handle
// of a selected unlocked element resizes it (reshapes it in point-editing mode), unless the tool is an
// attribute tool; a click on the border of a table chart edited in place goes to the table; then the
// front-most element that takes the click decides: none clears the selection and answers 0 (the caller
// drags a rubber band or, with the text tool, makes a text box); with the text tool a non-text element
// answers 0 too; a double click on a text not being edited switches to the text tool; shift (without
// control) toggles the element in the selection; a click on a selected element drags the selection (after
// an attribute tool's double click has had its turn) or goes to the selected chart's parts; any other
// element becomes the only selection and is dragged, a text being edited takes the click, and a
// control-click opens the attribute menu. Every change commits the window's pending undo first. 1 when the
// click was taken.
int16_t ClickOn(DocWindow window, ClickRec* click);

// A shift-click on the element: it is toggled in the selection (a multi-chart's sub-chart under the point
// with it) and its handles drawn or erased.
void ChangeSelection(DocWindow window, const LargePointRec* point, ElementRec* element, ClickRec* click);

// Drags the window's selection from the point (large units); when it moved, the document is marked
// changed. The answer of DragElements.
int16_t DragSelection(DocWindow window, const LargePointRec* point, ClickRec* click);

// A rubber band from the local point: the elements lying wholly inside it are added to the selection
// (SectATable). 1.
int16_t DragAround(DocWindow window, Point local, int16_t unused);

// Adds every element of the table lying wholly inside r to the selection and draws its handles; a layout
// placeholder (type 120 on) that is already selected has its handles drawn again, one that is not stays
// out. When exactly one element lies inside and it is a chart, it becomes the window's selected chart. The
// selection's attributes are collected afterwards. 1.
int16_t SectATable(DocWindow window, ElementTableHandle table, const LargeRectRec* r);
