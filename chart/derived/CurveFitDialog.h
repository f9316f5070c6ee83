// CurveFitDialog.h - the curve-fit dialog and the series names it shares with the value labels, the error-bar
// dialog and the pop-ups of the chart dialogs.
//
// | function                                          | status    | built by                         |
// |---------------------------------------------------|-----------|----------------------------------|
// | GetDataLabel, BuildSeriesString                   | built     |                                  |
// | CurveFitDialog, InitCurveFitDialog, the item      | not built | derived data (curve-fit dialog)  |
// | procedures, the series menu, SetCurveScriptItem   |           |                                  |
#pragma once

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
