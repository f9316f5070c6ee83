// ItemChecks.h - the enable checks of menu items that the scroll-area buttons of the document window share
// with the menus, and the zoom and pop-up commands those buttons start.
//
// | function                                                         | status      | built by               |
// |------------------------------------------------------------------|-------------|------------------------|
// | PlotItemCheck, StyleItemCheck, UpdateCheck, SizeItemCheck,       | least slice: | the application shell  |
// | FontItemCheck, FormatItemCheck, ColumnSelected,                  | false (the   | (menus)                |
// | TransposeItemCheck, SeriesItemCheck, ImportItemCheck,            | item is      |                        |
// | OpenLibraryCheck                                                 | disabled)    |                        |
// | AlwaysNotebook                                                   | least slice: true when a document is current | the application shell |
// | DoScalePopUp, DoSorterPopUp                                      | least slice: nothing changes; 0 | the application shell (views) |
//
// ShiftScale, the zoom step the buttons take, is the window framework's (framework/WindowScaling.h).
#pragma once

#include "core/DocList.h"
#include "framework/WindowScaling.h"
#include "toolbox/quickdraw/QuickDraw.h"

Boolean PlotItemCheck();
Boolean StyleItemCheck();
Boolean UpdateCheck();
Boolean SizeItemCheck();
Boolean FontItemCheck();
Boolean FormatItemCheck();
Boolean ColumnSelected();
Boolean AlwaysNotebook();
Boolean TransposeItemCheck();
Boolean SeriesItemCheck();
Boolean ImportItemCheck();
Boolean OpenLibraryCheck();
// The scale pop-up below point; the sorter's view pop-up.
int16_t DoScalePopUp(DocWindow window, Point point, const Rect* button);
int16_t DoSorterPopUp(int16_t kind, Point point);
