// CurveDefineDialog.h - the curve-define dialog ('DLGI' 3003), opened over the curve-fit dialog for one
// series: the data name (5), the model (12), auxiliary definitions (14) and parameters with their start
// values (16) as assignment statements, the report (18, read only), the iteration options (radios 3/4,
// counters 19 and 20, check boxes 10, 21, 23) and a column of weights (pop-up 6, menu 94, check box 7);
// Calculate Now (8) fits at once, Reinitialize (22) copies the fitted values into the parameters, Load (24)
// and Save (25) read and write curve templates.
//
// | function                                                    | status | built by |
// |-------------------------------------------------------------|--------|----------|
// | CurveDefineDialog, InitCurveDefineDialog, SaveCurveDefineDialog, | built |        |
// | DisposeCurveDefineDialog, the item procedures               |        |          |
// | UpdateDialogClean, UpdateDialogCleanCurrent, SaveNewIdentTable, | built |         |
// | DoDCandCalcCurve, SaveCurveDefineValues,                    |        |          |
// | SaveCurveDefineFormulas, ReinitializeParameters,            |        |          |
// | InitCurveDefineFormulas, InitCurveDefineUseWeightsPopup     |        |          |
// | GetIdentTable, SetIdentTable, SaveState and the fingerprint | built, CurveDefine.h | |
#pragma once

#include "chart/derived/CurveDefine.h"
#include "core/DocList.h"
#include "framework/dialogs/DialogData.h"

#include <cstdint>

constexpr int16_t kCurveDefineDialog = 3003;
constexpr int16_t kCurveDefineTitle = 95;
constexpr int16_t kCurveDefineWeightsMenu = 94;

// Items of dialog 3003.
enum : int16_t {
    kCDReportEvery = 3, kCDReportLast = 4, kCDDataName = 5, kCDWeightsPopup = 6, kCDUseWeights = 7,
    kCDCalculateNow = 8, kCDShowPartials = 10, kCDModel = 12, kCDDefinitions = 14, kCDParameters = 16,
    kCDReport = 18, kCDMaxIterations = 19, kCDStopBelow = 20, kCDShowAll = 21, kCDReinitialize = 22,
    kCDWithNumbers = 23, kCDLoad = 24, kCDSave = 25,
};

// The sheet of the chart's first gathered range, and the sheet column of the weights pop-up's first position
// minus 1 (-1 here); the pop-up drawing of the chart dialogs reads both.
extern int16_t gl_sheetId;
extern int16_t gl_firstItemOffset;

// Runs the dialog for the series: the changed flag (1 after OK) when it ran to its end, else
// gl_transferDestination.
int16_t CurveDefineDialog(int16_t level, DocWindow window, int16_t series);
int16_t InitCurveDefineDialog(DialogDataHandle dialog);
int16_t SaveCurveDefineDialog(DialogDataHandle dialog, int16_t item, Handle snapshot);
void DisposeCurveDefineDialog(DialogDataHandle dialog);

// The definition's texts as the dialog's items hold them.
CurveDefinitionTexts CurveDefineTextsOf(DialogDataHandle dialog);
// Marks the series' fit current when its definition is unchanged since the last fit, else not current (and
// without keepTable stores the table the dialog's texts make).
void UpdateDialogClean(DialogDataHandle dialog, int16_t series, int16_t keepTable);
void UpdateDialogCleanCurrent(DialogDataHandle dialog);
OSErr SaveNewIdentTable(DialogDataHandle dialog);
// UpdateDialogClean, then the series' curve fitted again: CalcCurveFormula's status.
OSErr DoDCandCalcCurve(DialogDataHandle dialog, int16_t series, int16_t keepTable);
// The options and formulas into the series' parts: 1, or 0 (a counter refused, a text that does not compile,
// a store that failed).
int16_t SaveCurveDefineValues(DialogDataHandle dialog);
OSErr SaveCurveDefineFormulas(DialogDataHandle dialog, int16_t tableOnly);
// Item 16 made one "name=value;" line per parameter of the series' table (1 for one without a value).
OSErr ReinitializeParameters(DialogDataHandle dialog);
// Items 12, 5, 14, 16 and 18 from the series' stored parts: 0 or the first error.
OSErr InitCurveDefineFormulas(DialogDataHandle dialog);
int16_t InitCurveDefineUseWeightsPopup(DialogDataHandle dialog);
