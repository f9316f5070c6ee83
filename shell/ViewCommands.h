// ViewCommands.h - the view commands of the command table: zoom, Go To, previous and next sheet or group of
// views, the data, drawing and sorter views, new sheets; the zoom pop-up of the scroll area.
//
// | function                                   | status                                   | built by          |
// |--------------------------------------------|------------------------------------------|-------------------|
// | zoom commands, their checks and tables,    | built                                    |                   |
// | ScaleItemDo, ScaleItemCheck, MenuScales    |                                          |                   |
// | SetSlideViewScale, ChangeViewSize,         | built                                    |                   |
// | ViewSizeChk                                |                                          |                   |
// | ViewMenuGoTo                               | built                                    |                   |
// | ViewMenuChangeSheet, ViewMenuChangeGroup   | built                                    |                   |
// | and their checks, CountGotoItems           |                                          |                   |
// | GotoDataView, GotoDrawView                 | built                                    |                   |
// | GotoSorterView, ViewMenuSorter             | built                                    |                   |
// | NewDataSheetDo, NewChartSheetDo            | built                                    |                   |
// | OpenLibraryCheck                           | built                                    |                   |
// | CommandBarItemCheck, HiddenCommand         | built                                    |                   |
//
// A zoom scale is numerator << 16 | denominator, -1 fit; a slide-view reduction r << 16 | k shows a slide
// at 8k/r of its size.
#pragma once

#include "core/DocList.h"
#include "toolbox/menus/Menus.h"

#include <cstdint>

int16_t OpenLibraryCheck(MenuRef menu, uint32_t command);
int16_t NewDataSheetDo(uint32_t command);
int16_t NewChartSheetDo(uint32_t command);
int16_t ViewMenuSorter(uint32_t command);

// Check of the zoom commands and of their submenu 'SCAL': a drawing page in front marks its zoom's command
// (a scale of no command marks 'SCLF'); a data sheet disables them; layouts and backgrounds offer them
// unmarked; the slide view offers its sizes only.
int16_t ScaleViewCommandCheck(MenuRef menu, uint32_t command);
int16_t DoScaleView(uint32_t command);
int32_t ScaleCommandToScale(uint32_t command);
int32_t ScaleCommandToReduction(uint32_t command);
uint32_t ScaleToCommandNumber(int32_t scale);
uint32_t ReductionToCommandNumber(int32_t reduction);
// The slide view's size from a view command's reduction, or from an item of menu 131 (1 to 4: 200 %,
// 150 %, 100 %, 50 %; any other item the first): the pending undo of the sorter window is committed and,
// when the size differs from the sorter's, the slides are rescaled (ScaleSorterSlides) and the sorter takes
// it. ChangeViewSize answers 1.
void SetSlideViewScale(int32_t reduction);
int16_t ChangeViewSize(int16_t item);
// Marks the item of menu 131 (when loaded) that matches the sorter's view size: 3 for 1/8, 4 for 1/16, 2
// for a numerator of 3, else 1. Answers that item while a sorter window shows the slide view with slide
// commands available, else 0 (also without a sorter record).
int16_t ViewSizeChk();
// The zoom pop-up (menu 73) of a document window's scroll area: its items 1 to 7 are the scales of
// MenuScales, item 8 every other scale (ScaleItemDo fits the window to its view for it).
extern const int32_t MenuScales[8];
// Applies item to the current document window when it zooms (a drawing, background, layout or slide
// window): 1.
int16_t ScaleItemDo(int16_t item);
// The item of the current window's scale, marked alone in menu 73; 0 when no window zooms or the menu is
// not loaded.
int16_t ScaleItemCheck(MenuRef menu, uint32_t command);

// The sheets Go To offers for kind (1 or -1 data sheets, 3 or -3 ordinary drawings), and the front one's
// position among them (from 1; 0 when it is not one of them).
int16_t CountGotoItems(DocWindow window, int16_t kind, int16_t* position);
int16_t ViewMenuGoToCheck(MenuRef menu, uint32_t command);
int16_t ViewMenuGoTo(uint32_t command);
int16_t ViewMenuChangeGroupCheck(MenuRef menu, uint32_t command);
int16_t ViewMenuChangeGroup(uint32_t command);
int16_t ViewMenuChangeSheetCheck(MenuRef menu, uint32_t command);
int16_t ViewMenuChangeSheet(uint32_t command);

// Shows the document's last data sheet (else its first, else a new one), last drawing page (else its
// first, else a new one) or its sorter sheet (a new one when it has none) in window. 1.
int16_t GotoDataView(DocWindow window);
int16_t GotoDrawView(DocWindow window);
int16_t GotoSorterView(DocWindow window);

// 1 while the command bar is hidden: 'STR#' 1004 item 14 names the item, else item 15.
extern uint8_t HiddenCommand;
int16_t CommandBarItemCheck(MenuRef menu, uint32_t command);
