// CurveDefine.h - a user-formula curve's definition as the format list keeps it: compiling the texts of a
// definition into its parts, the identifier table they share, and the fingerprint that tells whether the last
// fit still matches the definition. The curve-define dialog (CurveDefineDialog.h), the curve templates and the
// headless chart command store definitions through these; the fit (UserFit.h) reads them back.
//
// | function                                                  | status | built by |
// |-----------------------------------------------------------|--------|----------|
// | GetIdentTable, SetIdentTable, SaveState, GetCurrentState, | built  |          |
// | GetSavedState, HasStateChanged, SaveCurveDefinition,      |        |          |
// | CurveDefinitionTextsOf                                    |        |          |
#pragma once

#include "chart/derived/UserFit.h"

#include <cstdint>
#include <string>

// The texts of a definition, UTF-8. Statements are "name = expression", separated by the list separator.
struct CurveDefinitionTexts {
    std::string dataName;    // the name the formulas give the series' x values
    std::string constants;   // auxiliary definitions (kind 4)
    std::string start;       // the parameters with their start values (kind 3)
    std::string model;       // the model: the result's assignment (kind 1)
    std::string report;      // the output text shown with the definition
};

// The identifier table of the series: a copy of part -211 whose entries hold no column, with the constants
// (-210) run on it for the sheet (-1: the chart's data sheet, found through its category cursor). None when
// the series has no table, the sheet cannot be found, or the constants fail. The caller disposes it
// (DisposeIdentTable).
Handle GetIdentTable(int16_t series, int16_t sheet);
// Releases the columns the entries hold and stores the table as part -211 of the series: the store's status.
OSErr SetIdentTable(FillHandleRec* table, int16_t series);
// The series' definition fingerprint now (kind, direction, options, the compiled texts, digits, the table),
// a new handle; none when it cannot be made.
Handle GetCurrentState(int16_t series);
// Part -213 of the series, a new handle, or none.
Handle GetSavedState(int16_t series);
// True when either fingerprint is missing or they differ.
bool HasStateChanged(int16_t series);
// Stores the fingerprint now as part -213: 0, or 4034.
OSErr SaveState(int16_t series);

// Why a compiled definition cannot be fitted although each of its texts compiles, in words ("" when it can
// be), and its code in *code:
//  4044  a constant used before its statement gives it its value: the constants refer to each other in a
//        circle ("a = b; b = a": the b read first names column B, which the later b was meant to be), a
//        constant refers to itself ("a = a+1"), or uses one that is given its value only after it; or the
//        model's result used before the model gives it its value ("y = y*b1"). Run in their order, these
//        have no value to take (2859), and the fit could not even start.
//  4045  the model's expression tree has more than kFitModelMostNodes nodes.
// constants may be null (no constants); table is the one the texts were compiled into.
std::string CompiledDefinitionProblem(Handle constants, Handle model, FillHandleRec* table, OSErr* code);

// Compiles and stores a definition for the series of the current chart, as the curve-define dialog saves
// it: the data name (-208, cut to 128 bytes), the constants (-210), start values (-209) and model (-206)
// compiled in that order into one new identifier table, the report (-207, when not empty), and with
// storeTable the table (-211). 0; 4026 when a text does not compile (the compiler has shown why, unless
// showAlert is false; the message is in hFormulaMessage); 2835/2836 for a name declared twice or too long;
// 4044/4045 for a definition that compiles but cannot be fitted (CompiledDefinitionProblem: shown in an
// alert unless showAlert is false, its words in *problem when given); 4034 when a part cannot be stored.
// Nothing is stored after the first failure.
// With tableOnly, only the data name and the table are stored (the table made from the texts).
OSErr SaveCurveDefinition(int16_t series, const CurveDefinitionTexts& texts, bool storeTable, bool showAlert,
                          bool tableOnly = false, std::string* problem = nullptr);
// The texts of the series' stored definition, printed back from its compiled parts with its table (report
// from -207): 0, or 1 when the series has no table.
OSErr CurveDefinitionTextsOf(int16_t series, CurveDefinitionTexts* texts);
