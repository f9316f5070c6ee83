// CurveFitCommand.h - the fitted curves of the headless chart command: the fit kinds by name, the chart types
// that draw fitted curves, and the fit of a chart just made (its curve settings per series, its script's curve
// operation, the rebuild) with the formula texts it leaves.
//
// | function                                          | status | built by |
// |---------------------------------------------------|--------|----------|
// | CurveFitKindNamed, ChartTypeDrawsCurves,          | built  |          |
// | CurveFitKindNames, FitChartCurves                 |        |          |
#pragma once

#include "core/DocList.h"

#include <cmath>
#include <cstdint>
#include <string>

// What --fit asks for; kind 0 asks for nothing. Settings of -1 keep the curve record's own (its defaults).
struct CurveFitRequest {
    int16_t kind = 0;             // CurveFitType
    bool throughOrigin = false;   // a line through the origin (linear-origin)
    int16_t degree = -1;          // polynomial degree, 1 to 10
    int16_t digits = -1;          // fraction digits of the formula texts, 0 to 16
    int16_t nodes = -1;           // evaluation points, 1 to 32000
    int16_t series = 0;           // 0: every series
    // A user formula (kind 7): the definition's texts and the iteration's options (-1 or NaN: the options
    // record's own), and where the output text goes ("" nowhere).
    std::string model, start, constants, dataName = "x";
    int16_t iterations = -1;      // 0 to 32767
    double stopBelow = NAN;       // 1e-300 to 1e300
    int16_t weightsColumn = -1;   // sheet column of the points' standard deviations
    std::string reportPath;
};

// Compiles the request's user definition without a chart: "" when it compiles (or the kind is not the
// user formula), else the curve-definition error's message and the compiler's reason.
std::string CheckUserDefinition(const CurveFitRequest& request);

// The kind a --fit name names (linear, linear-origin, polynomial, exponential, logarithmic, power, spline, user; in any
// case), with throughOrigin set for linear-origin; 0 for none.
int16_t CurveFitKindNamed(const std::string& name, bool* throughOrigin);
// The names, for messages: "linear, linear-origin, ...".
const char* CurveFitKindNames();
// Whether the chart type draws fitted curves: its chart script has the curve operation.
bool ChartTypeDrawsCurves(int16_t chartType);
// Puts the request's curves on the chart just made (justMadeChartID) in the document of window and builds it
// again; formulas receives, for each fitted series, a line with its name and its formula text (lines ended by
// line feeds), also when the build fails (a user formula that does not fit leaves its best values). With
// a user formula and a report path, the series' output texts are written there. "" when done, else the
// reason.
std::string FitChartCurves(const CurveFitRequest& request, DocWindow window, std::string* formulas);
