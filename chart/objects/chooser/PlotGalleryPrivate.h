// PlotGalleryPrivate.h - what the New Chart dialog's files share beyond PlotDialog.h: the list view, the
// name and preview items, and the selection helpers of both views.
#pragma once

#include "chart/objects/chooser/PlotDialog.h"
#include "framework/dialogs/GeneralLDEF.h"

// ---- The list view ----
void InstallScrollList();
void SetPlotScrollList(ListHandle list, int16_t n);
void SetCategoryLists();
void ShowScrollList();
void PlotDrawListLDEF(int16_t selected, Rect* cellRect, int16_t dataOffset, int16_t dataLength, ListHandle list);
int16_t PlotListClick(DialogDataHandle data, int16_t item, ClickRec* click);
Boolean PlotListClickLoop();
int16_t DrawPlotThumb(DialogDataHandle data, int16_t item, const Rect* update);

// Item 30 shows name (length-prefixed UTF-8; null: nothing).
void SetPlotName(const unsigned char* name);
// Marks a gallery panel item for redrawing.
void InvalPlotItem(int16_t item);
// The gallery's scroll bar, in item 29's strip beside the cells (below them in the icon view, at their
// right in the list view), control {gallery, 1029}: made for the view installed, kept to the list's range
// and first shown column or row, and a press in it tracked (arrows a column or row, the track a page, the
// thumb live). ClickGalleryScrollBar answers false for a point outside the bar.
void InstallGalleryScrollBar();
void SyncGalleryScrollBar();
bool ClickGalleryScrollBar(Point where);
// Scrolls the list so that cell shows.
void ScrollCellIntoView(ListHandle list, Cell cell);
// The remembered cell of plotInfo selected again when it lies in the gallery; OK enabled with it.
void RestoreLastChoice();
// The gallery's cells area: item 29's rectangle less the scroll bar's 15 pixels (bottom in the icon view,
// right in the list view).
Rect GalleryArea();
// Disposes of both lists and makes the list of view (kPlotItemIcons or kPlotItemList) over the gallery's
// cells area, with bounds' rows and columns of cellSize, drawn by draw; item 29 clicks with click, the
// panel's mouse-moved procedure becomes mouseMoved. The list, or null when it cannot be made.
ListHandle MakeGalleryList(int16_t view, Point cellSize, const ListBounds& bounds, LDEFDrawProc draw, ProcID click,
                           ProcID mouseMoved);
// The items of the icon view (the category boxes and their button) shown, the list view's preview hidden;
// or the other way round.
void ShowViewItems(bool icons);
// A category header's triangle clicked (check box k; with option all nine): the gallery rebuilt, the header
// selected again where it now stands, OK disabled.
void TogglePlotHeader(int16_t k, bool option);
// The gallery's keys while the panel is shown: installed on entering, removed on leaving.
void InstallPlotKeys(WindowRef window);
void RemovePlotKeys();
// The click loops' help tags: a press held a double-click time on cell makes the tag due (HoldForTag); it is
// due while the mouse is in area more than 30 ticks after the last move (TagDue); ShowPlotTag shows the tag
// of cell's chart type over r; EndLoopStep ends a loop pass with the mouse over cell.
void HoldForTag(Cell cell);
bool TagDue(Point mouse, const Rect& area);
void ShowPlotTag(Cell cell, const Rect& r);
void EndLoopStep(Cell cell);
// The template at gallery position (0 .. ChartCount - 1), or null.
const TemplateDesc* PositionToTemplatePtr(int16_t position);
// The selection moved to cell by the keyboard (both views): LastCell, OldCell, LastSelection, the name or
// preview and the OK button follow.
void MovePlotSelection(Cell cell);
