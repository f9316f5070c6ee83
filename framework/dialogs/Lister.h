// Lister.h - the dialog toolkit's scrolling list (item kind 14): a column of equal-height rows drawn by
// the owner, a vertical scroll bar at the right, single or multiple selection with shift and command
// clicks, a double-click mark, and a check-mark style in which a small icon marks the chosen rows.
//
// | function / record                                                 | status |
// |-------------------------------------------------------------------|--------|
// | ListerRec, CreaterLister, DisposeLister, SetListerSize            | built  |
// | GetFirstSelected, GetNextSelected, SetListerHilite,               | built  |
// | ClearListerItems, GetListerRect, DrawListerText                   |        |
// | HiliteListerItem, DrawOneListerItem, DrawListerItems,             | built  |
// | DrawListerControls, DrawListItem, DrawListItemProc                |        |
// | ClickListItem, ClickListerControls, ClickListerItems,             | built  |
// | ListerShiftClick, ScrollIt, RedrawFromThumb                       |        |
//
// A lister is a handle: the ListerRec header followed by one byte per row (row r at index r - 1; bit 0x01
// selected, the other bits the owner's). Rows count from 1. Geometry, from listRect (the whole item, the
// scroll bar included): row r spans top + 1 + rowHeight x (r - firstRow) for rowHeight pixels, from
// left + 1 to right - 16; the scroll bar lies at right - 16 .. right, top + 1 .. bottom - 1; the scrolled
// area is listRect less 15 pixels at the right, inset by one. The owner's procedures may move memory, so
// callers re-read the record after calling them.
#pragma once

#include "framework/dialogs/DialogData.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/memory/Handles.h"
#include "toolbox/memory/Procedures.h"

#include <cstdint>

constexpr uint8_t kListerMultiple = 0x01;      // several rows may be selected
constexpr uint8_t kListerCheckMarks = 0x02;    // selection shown by an icon; with kListerMultiple every
                                               // click acts as a shift-click
constexpr uint8_t kListerDoubleClick = 0x04;   // set while the click procedure handles a double click
constexpr uint8_t kListerRowSelected = 0x01;   // a row byte's selection bit
constexpr int16_t kListerCheckIcons = 1002;    // 'SICN' list whose first icon is the check mark
constexpr int32_t kListerScrollBarOffset = 1000;   // the scroll bar's control number: the item's + 1000

#pragma pack(push, 2)
struct ListerRec {
    WindowRef window;      // the dialog window that holds the lister
    Rect listRect;         // the item's whole area, scroll bar included (window-local)
    int16_t rowHeight;     // pixels, at least 1
    int16_t firstRow;      // first visible row
    int16_t lastRow;       // last visible row
    int8_t pageRows;       // rows that fit: listRect's height / rowHeight
    uint8_t listFlags;     // kLister... bits
    ProcID drawProc;       // ListerDrawProc; rows are not drawn while it is 0
    ProcID clickProc;      // ListerClickProc; may be 0
    ControlRef scrollBar;
    int32_t userData;      // the owner's
    int16_t anchorRow;     // the row shift-clicks extend from; 0 none
    int16_t rowCount;
};
#pragma pack(pop)
static_assert(sizeof(ListerRec) == 40);

using ListerHandle = THandle<ListerRec>;

// Draws one row (the answer is not used); told after a click changed the selection (the answer is not
// used).
using ListerDrawProc = int16_t(ListerHandle lister, int16_t row);
using ListerClickProc = int16_t(ListerHandle lister, int16_t row);

// The lister that the scroll bar being tracked belongs to (for its action procedure).
extern ListerHandle localLister;
extern ListerHandle localListerHandle;

// A zero-filled lister over itemRect with rows rowHeight high and no rows (firstRow = lastRow = 1), and
// its scroll bar {signature of itemControl, its number + 1000}: the window's own control of that id when
// there is one (a dialog's nib makes it beside the list), else a new one embedded in itemControl; either
// way invisible with value, minimum and maximum 0. Null when memory runs out or rowHeight is below 1.
ListerHandle CreaterLister(WindowRef window, const Rect* itemRect, int16_t rowHeight, ControlRef itemControl);
// Disposes of the record (the scroll bar goes with its window).
void DisposeLister(ListerHandle lister);

int16_t SetListerSize(ListerHandle lister, int16_t rows);   // 1
int16_t GetFirstSelected(ListerHandle lister);              // 0: none, or not a valid lister handle
int16_t GetNextSelected(ListerHandle lister, int16_t row);  // the first selected row after row; 0 none
void SetListerHilite(ListerHandle lister, int16_t row);
void ClearListerItems(ListerHandle lister);
void GetListerRect(ListerHandle lister, int16_t row, Rect* rect);
// Draws text (length-prefixed UTF-8) in the row's rectangle, left-aligned, unwrapped, with font fallback.
void DrawListerText(ListerHandle lister, const unsigned char* text, int16_t row);
void HiliteListerItem(ListerHandle lister, int16_t row);
void DrawOneListerItem(ListerHandle lister, int16_t row);
void DrawListerItems(ListerHandle lister);
void DrawListerControls(const DialogItemRec* item, ListerHandle lister, const Rect* update);

// The item procedures of kind 14 and its user pane's draw procedure.
int16_t DrawListItem(DialogDataHandle data, int16_t item, const Rect* update);
void DrawListItemProc(ControlRef control, ControlPartCode part);
int16_t ClickListItem(DialogDataHandle data, int16_t item, ClickRec* click);

Boolean ClickListerControls(ListerHandle lister, ClickRec* click);
void ClickListerItems(ListerHandle lister, ClickRec* click);
void ListerShiftClick(ListerHandle lister, int16_t row);
void ScrollIt(ControlRef scrollBar, ControlPartCode part);
void RedrawFromThumb(ListerHandle lister);

// The lister of a kind-14 item, or null.
ListerHandle ListerOf(DialogDataHandle data, int16_t item);
