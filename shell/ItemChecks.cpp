// ItemChecks.cpp - menu-item checks and view commands the scroll-area buttons share with the menus.
#include "shell/ItemChecks.h"

Boolean PlotItemCheck() { return false; }
Boolean StyleItemCheck() { return false; }
Boolean UpdateCheck() { return false; }
Boolean SizeItemCheck() { return false; }
Boolean FontItemCheck() { return false; }
Boolean FormatItemCheck() { return false; }
Boolean ColumnSelected() { return false; }
Boolean AlwaysNotebook() { return GetCurrentNoteBook() != nullptr; }
Boolean TransposeItemCheck() { return false; }
Boolean SeriesItemCheck() { return false; }
Boolean ImportItemCheck() { return false; }
Boolean OpenLibraryCheck() { return false; }
int16_t DoScalePopUp(DocWindow, Point, const Rect*) { return 0; }
int16_t DoSorterPopUp(int16_t, Point) { return 0; }
