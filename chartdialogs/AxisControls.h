// AxisControls.h - what the axis dialogs share: the check boxes over axis flags, the axis records of the
// axis edited and of its partner, reverse order and data on axis, radio titles from 'STR#' 4021, and the
// axis length and offset pairs (a units pop-up of menu 72 just before its counter).
//
// | function                                                     | status |
// |--------------------------------------------------------------|--------|
// | GenericCheckboxSave, ReverseGenericCheckboxInit/Save         | built  |
// | SetAxisRecord, GetOriginalValueAxisFormats,                  | built  |
// | GetExtraValueAxisFormats, InitDataOnAxisCheck,               |        |
// | SaveDataOnAxisCheck, SaveReverseOrderCheck, ChangeRadioText  |        |
// | AxisLengthToCounterValue, InitAxisLengthUnits,               | built  |
// | DeleteAxisLengthUnits, InitAxisLength, SaveAxisLengthUnits,  |        |
// | SaveAxisLength, Init3DAxisLength, Save3DAxisLength,          |        |
// | InitAxisOffsetUnits, InitAxisOffset, SaveAxisOffsetUnits,    |        |
// | SaveAxisOffset, AxisLengthUnitsClick, AxisOffsetUnitsClick,  |        |
// | ChangeUnits                                                  |        |
//
// Lengths are kept in 1/256 point; a units pop-up shows the units code + 1 (0 inch, 1 centimetre, 2 point,
// 3 pica, 4 cicero) and only changes how its counter shows the length. A two-dimensional axis's length is
// the plot frame's width (axes 3 and 4) or height; a three-dimensional chart keeps its lengths in part 55.
// A length or offset counter the user did not edit saves as the stored length, whole (no rounding through
// the units), and a units pop-up left as the dialog set it up keeps the stored units code.
#pragma once

#include "chart/engine/ChartRecords.h"
#include "framework/dialogs/DialogData.h"

#include <cstdint>

constexpr int16_t kAxisUnitsMenu = 72;
constexpr int16_t kChartDialogTexts = 4021;   // 'STR#': texts of the chart dialogs
constexpr int16_t kCrossedAxisMenu = 129;     // the chart's own or the added perpendicular axis
// Alert messages of the axis dialogs (ShowError contexts).
constexpr int16_t kMsgCrossingOutside = 70;   // a typed crossing value outside the other axis
constexpr int16_t kMsgAxis3DOrder = 71;       // a three-dimensional axis's minimum above its maximum
constexpr int16_t kMsgAxisUnscalable = 72;    // the values given cannot be scaled
constexpr int16_t kMsgStartAfterEnd = 74;     // a polar arc's start angle above its end angle

// The value of item n (0 for an item the dialog lacks).
int16_t ItemValueOf(DialogDataHandle dialog, int16_t n);
// Whether item n is neither hidden nor disabled.
bool ItemIsLive(DialogDataHandle dialog, int16_t n);
// Item n enabled (live) or disabled, its control with it; hidden stays as it is.
void SetItemLive(DialogDataHandle dialog, int16_t n, bool live);

int16_t GenericCheckboxSave(DialogDataHandle dialog, int16_t item, uint32_t* flags, uint32_t mask);
int16_t ReverseGenericCheckboxInit(DialogDataHandle dialog, int16_t item, int32_t value, int32_t mask);
int16_t ReverseGenericCheckboxSave(DialogDataHandle dialog, int16_t item, uint32_t* flags, uint32_t mask);

// Writes the record as the axis gl_currentOrientation: 1, or 0 when the write failed (the caller reports it,
// StoreFailed).
int16_t SetAxisRecord(const AxisRec* axis);
// Reads gl_currentOrientation into own and its partner (axis 3: 5 on a three-dimensional chart, else 1;
// axis 1: 3; others 1) into partner; on a three-dimensional chart a third record (axis 3: 1, axis 1: 5,
// others 3) when third is given. 0 on a read failure, -1 when own was defaulted, else 1.
int16_t GetOriginalValueAxisFormats(AxisRec* own, AxisRec* partner, AxisRec* third);
// The same for an added axis: the partner is axis 1 for axis 4, else axis 3.
int16_t GetExtraValueAxisFormats(AxisRec* own, AxisRec* partner);
// 1 when the chart's overlay has added value axis 2 or 4 (axis), from the overlay record; 0 otherwise.
int16_t AddedAxisExists(int16_t axis);
// The overlay's chart type, 0 when there is none.
int16_t OverlayChartType();
// Data on axis: an axis whose choice the chart type fixes (0x40000) shows it disabled.
void InitDataOnAxisCheck(DialogDataHandle dialog, uint32_t flags, int16_t item);
void SaveDataOnAxisCheck(DialogDataHandle dialog, AxisRec* axis, int16_t item);
// Reverse order: a changed choice also resets the crossing value kept in this axis's record to the end
// the partner now meets, unless the partner crosses at a typed value. 1.
int16_t SaveReverseOrderCheck(DialogDataHandle dialog, AxisRec* axis, const AxisRec* partner, int16_t item);
// Item n's text becomes item stringIndex of 'STR#' 4021 (read into text, 256 bytes), cut to 127 bytes:
// the item, or null when the string is empty (the text kept) or there is no such item.
DialogItemRec* TakeDialogText(DialogDataHandle dialog, int16_t stringIndex, int16_t n, unsigned char* text);
// The radio's text and control title become item stringIndex of 'STR#' 4021 (kept when that is empty).
void ChangeRadioText(DialogDataHandle dialog, int16_t stringIndex, int16_t item);

// Remembers the units pop-up's value as its dialog set it up; UnitsUntouched then answers whether it still
// shows that (the user left it, or chose it back): a save keeps the stored units code for it.
void RememberUnitsShown(DialogDataHandle dialog, int16_t popup);
bool UnitsUntouched(DialogDataHandle dialog, int16_t popup);
// The counter's value, range and step for a length in the units code (table of the header).
void AxisLengthToCounterValue(int16_t units, double length, double* value, double* maximum, double* minimum,
                              double* step);
int16_t InitAxisLengthUnits(DialogDataHandle dialog, int16_t popup, int16_t axis, int16_t* units);
void DeleteAxisLengthUnits();
void InitAxisLength(DialogDataHandle dialog, int16_t counter, int16_t axis, const int16_t* units);
int16_t SaveAxisLengthUnits(DialogDataHandle dialog, int16_t popup, int16_t axis, int16_t* units);
void SaveAxisLength(DialogDataHandle dialog, int16_t counter, int16_t axis, const int16_t* units);
// Cancel's half of an axis length: the chart's plot frame back to frame when a Show changed it. Call it
// before RestoreOldChartFormat, which then puts back the plot size the frame writes into the general
// record as it was before the dialog.
void PutPlotFrameBack(const LargeRectRec* frame);
int16_t Init3DAxisLength(DialogDataHandle dialog, int16_t counter, int16_t axis, const int16_t* units);
int16_t Save3DAxisLength(DialogDataHandle dialog, int16_t counter, int16_t axis, const int16_t* units);
int16_t InitAxisOffsetUnits(DialogDataHandle dialog, int16_t popup, int16_t axis);
int16_t InitAxisOffset(DialogDataHandle dialog, int16_t counter, int16_t axis);
int16_t SaveAxisOffsetUnits(DialogDataHandle dialog, int16_t popup, int16_t axis, AxisRec* record);
int16_t SaveAxisOffset(DialogDataHandle dialog, int16_t counter, int16_t axis, AxisRec* record);
int16_t AxisLengthUnitsClick(DialogDataHandle dialog, int16_t item, ClickRec* click);
int16_t AxisOffsetUnitsClick(DialogDataHandle dialog, int16_t item, ClickRec* click);
// Converts the counter after popup from the old units to the new ones: a length ranges from the new unit's
// minimum to its maximum and steps by its step, an offset (offset set) from minus to plus the maximum by a
// tenth of the step. A length the user typed stays the user's.
void ChangeUnits(DialogDataHandle dialog, int16_t popup, int16_t oldUnits, int16_t newUnits, bool offset = false);
