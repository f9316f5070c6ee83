// ChartTitles.h - the chart-titles window: the append-data window's titles button widens that window to
// show three title buttons and a clear button, each title button linking one of the chart's titles to a
// cell of the data sheet. The links wait in the sheet's `titles` handle (SheetTitleEntryRec, three slots
// after a 6-byte head) until the chart's data is next gathered, which turns them into the chart's title
// links (items 0x6001-0x6003 of its gather entry) and disposes of the handle.
//
// | function / global                                   | status | built by |
// |-----------------------------------------------------|--------|----------|
// | TitleWindClass (declared in AppendWindow.h)         | built  |          |
// | GetTitlesRect, ClearTitles, HandleTitleButtons      | built  |          |
// | SaveCurrentRect, SaveCurrentCell,                   | built  |          |
// | SaveCurrentSelection, SaveRectHandle,               |        |          |
// | SaveAppendingType, CellsAreSet                      |        |          |
//
// Slot i belongs to title button 4 + i and, once linked, holds kind 2 + i. While the window is open the
// sheet's own selection is kept in the save globals; done and cancel put it back.
#pragma once

#include "document/notebook/Notebook.h"
#include "framework/AppendWindow.h"

#include <cstdint>

constexpr int32_t kTitlesHandleSize = 420;   // 6-byte head and three 138-byte slots

extern int16_t SaveCurrentRect;         // the sheet's selection state while the window is open
extern CellPos SaveCurrentCell;
extern CellRect SaveCurrentSelection;
extern Handle SaveRectHandle;           // a copy of the sheet's further ranges, or null
extern int16_t SaveAppendingType;       // AppendingType before the titles were shown
extern int16_t CellsAreSet;             // a slot was set when last looked (GetTitlesRect, done)

// The cells of the current titles as a cell rectangle (top-left the first cell, bottom-right the last),
// -1 in all four fields when there are none. With a current chart its title links fill the sheet's slots
// first.
void GetTitlesRect(CellRect* out);
// Empties the three slots of the sheet's titles handle (nothing without one); unless how is 7, first puts
// the saved selection back when the sheet has a selection.
void ClearTitles(SheetRec* sheet, int16_t how);
// A title button (4-6) links the current sheet's selection to its slot and the following ones; the clear
// button (7) empties every slot. The slot texts are redrawn. 1.
int16_t HandleTitleButtons(int16_t reference);
