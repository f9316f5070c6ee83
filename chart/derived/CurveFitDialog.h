// CurveFitDialog.h - the curve-fit dialog and the series names it shares with the value labels, the error-bar
// dialog and the pop-ups of the chart dialogs.
//
// | function                                          | status    | built by                         |
// |---------------------------------------------------|-----------|----------------------------------|
// | GetDataLabel, BuildSeriesString                   | built     |                                  |
// | SetCurveScriptItem                                | built     |                                  |
// | CurveFitDialog, InitCurveFitDialog, the item      | not built | derived data (curve-fit dialog)  |
// | procedures, the series menu                       |           |                                  |
#pragma once

#include "toolbox/Types.h"

#include <cstdint>

// 'STR#' 4021: texts of the chart dialogs; item 3 is the word a default series name starts with.
constexpr int16_t kChartDialogStrings = 4021;
constexpr int16_t kSeriesWordItem = 3;

// The name of series |series| of the current chart as a UTF-8 length-prefixed string (text holds 256
// bytes): the text of its label cell, or its number formatted with the cell's format; BuildSeriesString
// when the cell cannot be read, is empty or gives an empty text. Always 1.
int16_t GetDataLabel(int16_t series, unsigned char* text);
// The default name of a series: 'STR#' 4021 item 3 followed by the number in the general format.
void BuildSeriesString(int16_t series, unsigned char* text);

// Turns the curve operation (13) of the chart script on while a series of the same chart (the base chart, or
// the overlay when series belongs to it) has a fit kind, kind standing for series itself, and off when none
// has; the current chart. SaveScriptItem's status (0 when the chart has no curve records).
OSErr SetCurveScriptItem(int16_t kind, int16_t series, int16_t hasOverlay);
