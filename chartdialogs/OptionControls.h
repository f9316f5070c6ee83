// OptionControls.h - the controls most chart option dialogs show alike: check boxes and radio pairs over
// the general flags (data only, background, symbols, stacking, switched axes), the overlay's own axes, the
// ogive and pareto pop-ups, pop-ups that show a series or a column by name or a drawn sample, and small
// text helpers. Each dialog's Init and Save procedures are calls to these with its item numbers.
//
// | function                                                         | status |
// |------------------------------------------------------------------|--------|
// | InitShowOptions, InitSymbolShowOptions, SaveShowOptions,         | built  |
// | SaveSymbolShowOptions, SaveShowOptionsToo                        |        |
// | InitStackFrom, SaveStackFrom, ClickStackFromAxis,                | built  |
// | ClickStackFromZero                                               |        |
// | InitAxesSwitch, SaveAxesSwitch, InitOverlayAxes, SaveOverlayAxes | built  |
// | GenericShowDataOnlyClick, ShowFrameClick, ShowFrameClickToo,     | built  |
// | ShowAxesOnlyClick                                                |        |
// | InitStatisticalPercentageCheckBox, SaveStatisticalPercentage...  | built  |
// | InitShowOgive, SaveShowOgive, ShowOgiveClick, InitOgiveSumPopup, | built  |
// | SaveOgiveSumPopup, OgiveSumPopupClick, OgiveSwitchAxesClick      |        |
// | InitParetoSortPopup, SaveParetoSortPopup                         | built  |
// | DrawCustomTextPopup, DrawCustomTextPopupToo, DrawGraphicsPopup   | built  |
// | ChangeBorderText, IntegerTextFilter, GeneralEnableItem           | built  |
// | gl_baseOverlayDivision, gl_firstItemOffset, gl_sheetId           | built  |
//
// (The flag check boxes GenericCheckboxInit, GenericCheckboxSave and their reversed forms are in
// DialogDriver.h and AxisControls.h; the axis-record helpers and data on axis and reverse order in
// AxisControls.h.)
//
// Item layout the paired procedures rely on: data only as item D, background as D + 1 and axes only as
// D + 10; stacking from the axis as item A and from zero as A + 1.
//
// Save procedures edit theGeneral (the chart's general record, or the overlay's in an overlay dialog) and,
// where they say so, write it: as part 117 when overlay is set, else as part 1, only when it changed. They
// answer 0 when a record could not be read or written, so that the calling save reports the failure and
// puts the chart back (StoreFailed, DialogDriver.h); they show no alert of their own. A chart-script entry
// follows its flag only when the flag changed (an untouched dialog leaves the chart's script alone).
//
// Options words the ogive controls edit (an int32 of the calling dialog): 0x1 the sum pop-up's choice,
// 0x2 show the ogive, 0x4 statistical percentage. The pareto options (part 311): 0x1 sort order.
#pragma once

#include "framework/dialogs/DialogData.h"
#include "toolbox/menus/Menus.h"

#include <cstdint>

// Series pop-ups of a chart with an overlay: the divider's position (0 none); the entries after it stand
// for the series one lower. Set by the dialog that shows them.
extern int16_t gl_baseOverlayDivision;
// Column pop-ups: the column of the pop-up's first item is gl_firstItemOffset + 1, in sheet gl_sheetId of
// the current notebook. Set by the dialog that shows them.
extern int16_t gl_firstItemOffset;
extern int16_t gl_sheetId;

// ---- The general flags ----
// Data only from kGeneralFlagDataOnly, background from kGeneralFlagShowBack: the second's answer.
int16_t InitShowOptions(DialogDataHandle dialog, int16_t dataOnly, int16_t background);
// The same, and the symbols box on while kGeneralFlagNoSymbols is clear: the symbols box's
// ReverseGenericCheckboxInit answer.
int16_t InitSymbolShowOptions(DialogDataHandle dialog, int16_t dataOnly, int16_t background, int16_t symbols);
// Both flags from the boxes, the script's background operation (3) following kGeneralFlagShowBack, the
// general record written: 1, or 0 on a failed write.
int16_t SaveShowOptions(DialogDataHandle dialog, int16_t dataOnly, int16_t background, int16_t overlay);
// As SaveShowOptions, then kGeneralFlagNoSymbols set when the symbols box is off and the script's symbols
// operation (22) enabled while it is clear.
int16_t SaveSymbolShowOptions(DialogDataHandle dialog, int16_t dataOnly, int16_t background, int16_t symbols,
                              int16_t overlay);
// kGeneralFlagDataOnly alone, the general record written: 1, or 0 on a failed write.
int16_t SaveShowOptionsToo(DialogDataHandle dialog, int16_t dataOnly, int16_t overlay);
// From zero on with kGeneralFlagStackFromZero, from the axis on without it. 1.
int16_t InitStackFrom(DialogDataHandle dialog, int16_t fromZero, int16_t fromAxis);
// The flag from the from-zero box, then set while the from-axis box is off and cleared while it is on (the
// from-axis box decides when both are on); theGeneral only. 1.
int16_t SaveStackFrom(DialogDataHandle dialog, int16_t fromZero, int16_t fromAxis);
// The box from kGeneralFlagAxesSwitched; disabled when the chart's overlay is a type whose axes cannot be
// switched. 0 when the overlay record (part 108) cannot be read, else 1.
int16_t InitAxesSwitch(DialogDataHandle dialog, int16_t item);
// A box that differs from kGeneralFlagAxesSwitched turns the flag and swaps the axes' formats; when the
// swap fails the flag and the box are put back and the answer is 0. The general record written: 1, or 0.
int16_t SaveAxesSwitch(DialogDataHandle dialog, int16_t item, int16_t overlay);
// The overlay's own axis for the chart's axis (1 or 3): its vertical one (record 2, bit 0x1 of part 108)
// or its other one (record 4, bit 0x2). The box from that bit: 0, or 1 when part 108 cannot be read.
int16_t InitOverlayAxes(DialogDataHandle dialog, int16_t item, int16_t axis);
// The bit and that axis record's in-use word from the box, each written when it changed: 0, or 1 when a
// read or a write failed.
int16_t SaveOverlayAxes(DialogDataHandle dialog, int16_t item, int16_t axis);

// ---- Click procedures (each lets the toolkit take the click first; 1) ----
int16_t GenericShowDataOnlyClick(DialogDataHandle dialog, int16_t item, ClickRec* click);   // on: N+1, N+10 off
int16_t ShowFrameClick(DialogDataHandle dialog, int16_t item, ClickRec* click);             // on: N-1 off
int16_t ShowFrameClickToo(DialogDataHandle dialog, int16_t item, ClickRec* click);          // on: N-1, N+9 off
int16_t ShowAxesOnlyClick(DialogDataHandle dialog, int16_t item, ClickRec* click);          // on: N-10, N-9 off
int16_t ClickStackFromAxis(DialogDataHandle dialog, int16_t item, ClickRec* click);         // N on, N+1 off
int16_t ClickStackFromZero(DialogDataHandle dialog, int16_t item, ClickRec* click);         // N on, N-1 off

// ---- Ogive, pareto and statistics ----
int16_t InitStatisticalPercentageCheckBox(DialogDataHandle dialog, int16_t item, int32_t options);
int16_t SaveStatisticalPercentageCheckBox(DialogDataHandle dialog, int16_t item, int32_t* options);
// Call after InitOgiveSumPopup: the box from 0x2; off, the sum pop-up shown (the regular one unless it is
// hidden) is disabled. 1.
int16_t InitShowOgive(DialogDataHandle dialog, int16_t item, int32_t options);
int16_t SaveShowOgive(DialogDataHandle dialog, int16_t item, int32_t* options);
// The two sum pop-ups: the regular one shown while the axes are not switched, the other while they are;
// both on 1 when 0x1 is set, else 2. 1.
int16_t InitOgiveSumPopup(DialogDataHandle dialog, int16_t regular, int16_t switched, int32_t options);
// 0x1 set for choice 1, cleared for any other. 1.
int16_t SaveOgiveSumPopup(DialogDataHandle dialog, int16_t item, int32_t* options);
// The shown sum pop-up enabled while the show-ogive box is on, disabled while off. 1.
int16_t ShowOgiveClick(DialogDataHandle dialog, int16_t item, ClickRec* click);
// A choice in one sum pop-up is copied into the other: 0 for a hidden or disabled pop-up, else 1.
int16_t OgiveSumPopupClick(DialogDataHandle dialog, int16_t item, ClickRec* click);
// The switch-axes box of the ogive, histogram and pareto dialogs shows the sum pop-up (and on a pareto
// chart the sort pop-up, 11 or 16) of the axes it now stands for. 1.
int16_t OgiveSwitchAxesClick(DialogDataHandle dialog, int16_t item, ClickRec* click);
// Sort pop-ups 11 (axes not switched) and 16 (switched): the one for the chart's axes shown, both on 2 when
// part 311 holds 0x1, else 1. 0 when part 311 cannot be read.
int16_t InitParetoSortPopup(DialogDataHandle dialog);
// 0x1 of part 311 cleared for choice 1, set for any other, written when it changed: 1, or 0 on a failure.
int16_t SaveParetoSortPopup(DialogDataHandle dialog, int16_t item);

// ---- Pop-ups drawn by their dialogs (item draw procedures; draw only what meets area) ----
// A series pop-up's face: the name of the series the value stands for (one less past the overlay's
// divider), left-aligned in the item narrowed by 10 at the left, 20 at the right and 3 above and below.
int16_t DrawCustomTextPopupToo(DialogDataHandle dialog, int16_t item, const Rect* area);
// A column pop-up: the item's own text at its left and the column's label (the sheet's label, else its
// letters) in a pop-up box with its arrow, dimmed with the item.
int16_t DrawCustomTextPopup(DialogDataHandle dialog, int16_t item, const Rect* area);
// A pop-up whose menu's items are drawn samples (a scrollable menu, CustomMenus.h): the current item's
// sample drawn by the menu's own draw procedure into the pop-up box less 17 pixels at the right (the
// arrow's), over the pop-up face the toolkit drew.
int16_t DrawGraphicsPopup(DialogDataHandle dialog, int16_t item, const Rect* area);

// ---- Texts and menus ----
// The item's text (a group border's caption) becomes item stringIndex of 'STR#' 4021, cut to 127 bytes (kept
// when that string is empty).
void ChangeBorderText(DialogDataHandle dialog, int16_t stringIndex, int16_t item);
// A character filter taking the digits 0 to 9 (1) and nothing else (0).
int16_t IntegerTextFilter(DialogDataHandle dialog, int16_t item, int16_t character);
// The enable procedure of scrollable menus: 1 for items 1 to the menu's item count, else 0.
int16_t GeneralEnableItem(MenuRef menu, int16_t item);
