// CurveFitDialog.h - the curve-fit dialog and the series names it shares with the value labels, the error-bar
// dialog and the pop-ups of the chart dialogs.
//
// | function                                          | status    | built by                         |
// |---------------------------------------------------|-----------|----------------------------------|
// | GetDataLabel, BuildSeriesString                   | built     |                                  |
// | SetCurveScriptItem                                | built     |                                  |
// | CurveFitDialog, InitCurveFitDialog,               | built     |                                  |
// | SaveCurveFitDialog, DisposeCurveFitDialog, the    |           |                                  |
// | item procedures, SetUpBaseOverlayMenuLine,        |           |                                  |
// | AddCurveFitMenuItems, GetCurveFitMenuString,      |           |                                  |
// | DrawCurveFormulaBlock, SaveCurveFitValues         |           |                                  |
//
// Dialog 3002 edits the curve settings of one series at a time (pop-up 18, menu 95: the series' names, each
// after a blank, with a divider " -" at the overlay's first series when the chart has an overlay; choosing
// the divider edits the overlay's first series), each change applied at once so that the formula text
// (item 24) shows the fit; Copy puts that text on the clipboard, Define opens the curve-define dialog.
#pragma once

#include "core/DocList.h"
#include "framework/dialogs/DialogData.h"
#include "toolbox/Types.h"
#include "toolbox/menus/Menus.h"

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

constexpr int16_t kCurveFitDialogId = 3002;
constexpr int16_t kCurveFitTitle = 35;
constexpr int16_t kCurveFitSeriesMenu = 95;

// The series-menu position of the divider between the base and the overlay series (the overlay's first
// series), 0 for a chart without an overlay; the error-bar dialog's series menu shares it.
extern int16_t gl_baseOverlayDivision;

// Runs the dialog over the chart selected in window: the changed flag when it ran to its end, else
// gl_transferDestination.
int16_t CurveFitDialog(int16_t level, DocWindow window);
int16_t InitCurveFitDialog(DialogDataHandle dialog);
int16_t SaveCurveFitDialog(DialogDataHandle dialog, int16_t item, Handle snapshot);
void DisposeCurveFitDialog(DialogDataHandle dialog);
// gl_baseOverlayDivision from the overlay record: 1, or 0 when it cannot be read.
int16_t SetUpBaseOverlayMenuLine();
// The series items of menu 95.
void AddCurveFitMenuItems(MenuRef menu);
// The label of a menu position (its sign ignored): "-" for the divider, else the series' name.
void GetCurveFitMenuString(MenuRef menu, int16_t unused, int16_t position, unsigned char* text);
// Item 24 filled with the edited series' formula text (nothing when update, if given, misses the item): 1, or
// 0 when the series has no formula text.
int16_t DrawCurveFormulaBlock(DialogDataHandle dialog, int16_t item, const Rect* update);
// The controls into the edited series' record: 1, or 0 when it cannot be read or a counter refuses.
int16_t SaveCurveFitValues(DialogDataHandle dialog);
