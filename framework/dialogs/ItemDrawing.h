// ItemDrawing.h - what the toolkit draws of its items itself: the default-button ring, a check box's mixed
// state, static and string texts of items without a control, icons and pictures, group borders and
// separators, colour swatches, toggles; the user-pane drawing callback; the toggle's click procedure.
//
// | function                                           | status                                       |
// |----------------------------------------------------|----------------------------------------------|
// | DrawStaticItem, DrawSTRItem, DrawButtonItem        | built                                        |
// | DrawRsrcItem, DrawBorderItem, DrawPopupItem, DrawN | built                                        |
// | DrawToggleItem, GetNthText, ToggleClick            | built                                        |
// | SpecialItemDrawProc                                | built                                        |
// | GPopupItemDrawProc, GetControlMetaBounds           | built                                        |
// | DrawGatherItem, GatherClick, ConvertRangeToText    | built (ItemGather.cpp)                       |
// | DrawPopupWithArrow, DrawLeftText                   | built                                        |
// | DrawEmptyPopUpUserItem, DrawPopUpUserItem,         | built (LegacyUserItems.cpp)                  |
// | DrawDialogPICT, DrawClippedDialogPICT              |                                              |
//
// Every draw procedure draws nothing for a hidden item or one whose rectangle misses the update area, and
// (except the pop-ups') greys the item's rectangle when the item is disabled.
#pragma once

#include "framework/dialogs/DialogData.h"

int16_t DrawStaticItem(DialogDataHandle data, int16_t item, const Rect* update);
int16_t DrawSTRItem(DialogDataHandle data, int16_t item, const Rect* update);
int16_t DrawButtonItem(DialogDataHandle data, int16_t item, const Rect* update);
int16_t DrawRsrcItem(DialogDataHandle data, int16_t item, const Rect* update);
int16_t DrawBorderItem(DialogDataHandle data, int16_t item, const Rect* update);
int16_t DrawPopupItem(DialogDataHandle data, int16_t item, const Rect* update);
int16_t DrawToggleItem(DialogDataHandle data, int16_t item, const Rect* update);
int16_t ToggleClick(DialogDataHandle data, int16_t item, ClickRec* click);
// The none mark of swatches: the first character of 'STR#' 4000 string 11, centred in r.
void DrawN(const Rect* r);
// The toggle text of the item's current state (the low 16 bits of value): a pointer into the item's text,
// or null when the text has fewer entries.
const unsigned char* GetNthText(const DialogItemRec* item);
// A range of a sheet: sheet (its id), flags (bit 0: whole columns), the cells (rows and columns from 0).
struct SheetRange {
    int16_t sheet;
    int16_t flags;
    struct {
        int16_t top, left, bottom, right;
    } cells;
};
// The range's text: the sheet prefix ('STR#' 1299 string 12 with sheet + 1), then the whole column
// (string 13 with the left column's label), "[A1:B10]" for a block, or the whole row (string 14).
void ConvertRangeToText(const SheetRange* range, unsigned char* out);
// A data-range item: value holds sheet id + 1 (low 16 bits, 0 empty) and the column (high 16 bits).
int16_t DrawGatherItem(DialogDataHandle data, int16_t item, const Rect* update);
// Takes the current sheet and the left column of its selection; redraws the item; answers 0.
int16_t GatherClick(DialogDataHandle data, int16_t item, ClickRec* click);
// A pop-up menu item's user-pane callback: the theme pop-up box (active or unavailable, which also sets or
// clears the item's disabled flag) in the control's bounds, then the item's draw procedure.
void GPopupItemDrawProc(ControlRef control, ControlPartCode part);
// The control's bounds inset by how far a theme pop-up button draws outside its own bounds (learnt once
// per window from an invisible measuring pop-up {'fhsw', 4754}), moved 1 right and down; 0 when the
// measuring pop-up cannot be made.
int16_t GetControlMetaBounds(ControlRef control, Rect* out);
// A framed pop-up box with a shadow and the menu's down arrow, its text flush left in it; flags 0x100
// keeps the box as wide as r (less 1).
void DrawPopupWithArrow(const Rect* r, const unsigned char* text, int16_t flags);
// The text (UTF-8, or the encoding that best fits its bytes) shortened with an ellipsis to r's width (at
// least 10) and drawn in r; the width drawn.
int16_t DrawLeftText(const unsigned char* text, const Rect* r);
// User items of classic dialogs (the item number's sign is ignored): an empty pop-up box in the item's
// rectangle; a pop-up box in rect with the title "number:  text" (the text alone for number 0) and its
// arrow; picture (or 'PICT' pictureID when null; nothing when there is none) scaled to the item's
// rectangle, or at its own size from the item's corner, framed when frame is non-zero.
void DrawEmptyPopUpUserItem(WindowRef window, int16_t item);
void DrawPopUpUserItem(WindowRef window, const Rect* rect, const char* text, int16_t number);
void DrawDialogPICT(WindowRef window, int16_t item, PicHandle picture, int16_t pictureID, int16_t frame);
void DrawClippedDialogPICT(WindowRef window, int16_t item, PicHandle picture, int16_t pictureID, int16_t frame);
// A user pane's drawing callback: the item's draw procedure with the control's bounds.
void SpecialItemDrawProc(ControlRef control, ControlPartCode part);
