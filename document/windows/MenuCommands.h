// MenuCommands.h - menu commands of the document windows, templates and libraries.
//
// | function                                   | status                                   | built by          |
// |--------------------------------------------|------------------------------------------|-------------------|
// | RulerDo (Rulers.cpp)                       | built                                    |                   |
// | EditBackgroundCheck, EditBackgroundDo      | built (BackgroundEditing.cpp)            |                   |
// | TemplateMenuDo, TemplateMenuCheck,         | built (LayoutPages.cpp)                  |                   |
// | TemplateMenuGoTo                           |                                          |                   |
// | GotoChartData, GotoChartDataDo,            | built                                    |                   |
// | GotoChartDataCheck, GotoChartDataItemCheck |                                          |                   |
//
// Built by: document windows, templates and libraries.
#pragma once

#include "toolbox/menus/Menus.h"

#include <cstdint>

// The layout commands: 'DLYT' makes a new layout holding a copy of the current page's elements (charts,
// movies and editions left out), shown in its place; 'SHLT' shows or hides the layout tool palette. 1 when
// done, 0 for another command, no document window or a copy that failed.
int16_t TemplateMenuDo(uint32_t command);
// 'DLYT': 1 while the current document window shows a drawing page, a layout or a background. 'SHLT' while
// a layout page is in front: 1, its item titled "show" or "hide" (items 16, 17 of 'STR#' 1004).
int16_t TemplateMenuCheck(MenuRef menu, uint32_t command);
// The Edit Background command: enabled (1) while the current document window shows a drawing page (also
// in a split window) or a layout.
int16_t EditBackgroundCheck(MenuRef menu, uint32_t command);
// Shows the page's background for editing (fromMenu non-zero: the menu; 0: the layout tool palette, which
// edits a background shared through the layout directly). A background the page shares with the notebook
// (question 1001) or, from the menu, with its layout (question 1002) is first copied for the page when the
// user agrees; declining shows nothing. 1, or 0 after an out-of-memory alert (nothing linked).
int16_t EditBackgroundDo(uint32_t fromMenu);
// The Rulers command: the rulers and grids dialog on the current document window's ruler record; on OK the
// record is stored, the rulers shown or hidden by it and the status box's units refreshed. 1 when confirmed,
// else 0 (also without a document window).
int16_t RulerDo(uint32_t command);
// Go to Chart Data: the data sheet of the current document window's selected chart is shown with the cells
// behind the chart's selected parts selected (all of the chart's cells when no part is selected); the
// append it starts is over at once. 1. The check: a current document window that is a drawing page, with a
// selected chart and no data append running.
int16_t GotoChartData();
int16_t GotoChartDataDo(uint32_t command);
int16_t GotoChartDataCheck();
int16_t GotoChartDataItemCheck(MenuRef menu, uint32_t command);   // the command table's check

// Item item of a sheet submenu of kind (5 layouts: four fixed items; others three) of count items: 1 a new
// sheet of the kind; for layouts 2 loads and 3 saves a layout file; the sheet items show their sheet; the
// last item edits the notebook's default background (EditingBackground 3). Any other item does nothing.
int16_t TemplateMenuGoTo(int16_t kind, int16_t item, int16_t count);
