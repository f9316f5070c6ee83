// UserFit.h - the user-formula curve (fit kind 7): a model formula the user defines with named parameters,
// fitted to the series by Levenberg-Marquardt iteration over symbolically differentiated formula trees, and
// drawn through the model's value and its derivative by x.
//
// | function                                                  | status | built by |
// |-----------------------------------------------------------|--------|----------|
// | UserFit, GetSavedFormula, InitUserFit, CheckParameters,   | built  |          |
// | CalcUserFormula, ShowCurveError, GetFormulaFormatType     |        |          |
// | UserNode, UserDerivative                                  | built  |          |
// | the fit trees, derivatives and simplifier                 | built, FitTrees.h |  |
// | the iteration, R-squared and the report                   | built, UserIterate.h | |
//
// Where a user-formula curve of series s lives in the chart's format list (besides -100 and -102, Curves.h):
//   -205, s   CurveDefineOptionsRec;
//   -206, s   the compiled model formula (assignments of the result, kind 1);
//   -207, s   the output text: iteration reports and partial derivatives, zero-terminated, lines ended by CR;
//   -208, s   the data name, zero-terminated;
//   -209, s   the compiled start values (assignments of the parameters, kind 3);
//   -210, s   the compiled constants (assignments of kind 4);
//   -211, s   the identifier table (IdentEntryRec entries, formula/FormulaCompiler.h), closed by kind 111;
//   -212, -s, i + 1   the compiled partial derivative by identifier i;
//   -213, s   the definition's fingerprint at the last successful fit (never stored in documents);
//   -246, s   the formula text of the last fit, kept to be shown again while nothing changed.
// Everything read back from a document is untrusted: token streams are walked with bounds, a stored column
// handle in the identifier table is never used (GetIdentTable clears it), names are cut at 63 bytes.
//
// A failed fit keeps its best values in the texts and the table but does not mark the fit current (flag
// kCurveFlagUserFitValid is set only on success), so the next build fits again and shows the error again.
#pragma once

#include "chart/derived/Curves.h"
#include "core/CellFormat.h"
#include "core/FillHandle.h"
#include "formula/FormulaCompiler.h"

#include <cstdint>

enum IdentKind : int16_t {
    kIdentResult = 1,
    kIdentData = 2,
    kIdentParameter = 3,
    kIdentConstant = 4,
    kIdentEnd = 111,
};

// Statuses of curve definitions; the message of code c is item c - 4025 of 'STR#' 3104.
enum : OSErr {
    kCurveDefErrCompile = 4026,
    kCurveDefErrNoTree = 4027,
    kCurveDefErrNoFormula = 4028,
    kCurveDefErrStore = 4029,
    kCurveDefErrSimplify = 4030,
    kCurveDefErrMaxIterations = 4031,
    kCurveDefErrUndifferentiable = 4032,
    kCurveDefErrNoResult = 4033,
    kCurveDefErrMemory = 4034,
    kCurveDefErrWeights = 4035,
    kCurveDefErrSingular = 4036,
    kCurveDefErrBacksub = 4037,
    kCurveDefErrModelValue = 4038,
    kCurveDefErrDerivativeValue = 4039,
    kCurveDefErrNoParameter = 4040,
    kCurveDefErrRSquared = 4041,
    kCurveDefErrNotTemplate = 4042,
    kCurveDefErrSingularLog = 4043,
    kCurveDefErrOrder = 4044,     // a constant, or the model's result, used before it is given its value
    kCurveDefErrTooLong = 4045,   // the model's tree has more than kFitModelMostNodes nodes
    kCurveDefErrNoSheet = 4004,
};
constexpr int16_t kCurveDefineMessages = 3104;

// Option flags of CurveDefineOptionsRec.
enum : int16_t {
    kCurveDefineReportAll = 0x1,      // report every iteration (else only the last)
    kCurveDefineUseWeights = 0x2,     // weight the points by the weights column (standard deviations)
    kCurveDefineShowPartials = 0x4,   // write the partial derivatives into the output text
    kCurveDefineShowAll = 0x8,        // each report shows the trial values and the better values
    kCurveDefineWithNumbers = 0x10,   // the partial derivatives with the fitted values as numbers
};

// 'STR#' 3100 items of the user fit's texts.
enum : int16_t {
    kCurveRSquaredText = 8,
    kCurveTrialHeading = 19,
    kCurveBetterHeading = 20,
    kCurveChiSquareText = 21,
    kCurveReportRSquared = 33,
};

#pragma pack(push, 2)
// Part -205, 16 bytes.
struct CurveDefineOptionsRec {
    int16_t flags;
    int16_t maxIterations;   // 0 to 32767; 0 evaluates the start values only
    int16_t weightsColumn;   // sheet column of the weights, from 0
    double stopBelow;        // the fit stops once chi-square is below it
    int16_t unused;
};
static_assert(sizeof(CurveDefineOptionsRec) == 16);
#pragma pack(pop)

// The working record of one user fit (native layout).
struct UserFitRec {
    CurveDefineOptionsRec options;
    Handle modelFormula;          // -206
    int16_t resultIndex;          // the identifier of kind 1, -1 when none
    int16_t dataIndex;            // the identifier of kind 2, -1 when none
    FillHandleRec treeBuffer;     // derivative and simplified trees are built here
    Handle constantsFormula;      // -210, or none
    Handle startFormula;          // -209, or none
    Handle dataName;              // -208
    FillHandleRec identTable;     // the identifier table (its handle null when none)
    int16_t identCount;           // entries, the end entry included
    FillHandleRec* textBuffer;    // the curve's formula-text buffer, lent for the fit
    int16_t digits;
    int16_t sheetId;
    int16_t series;
    double rSquared;
};

// The fit procedure of kind 7 (see the header comment).
int16_t UserFit(CurveContextRec* context);
// The curve at x (0 when it cannot be evaluated).
void UserNode(CurveContextRec* context, double x, double* y, int16_t node);
// The slope dy/dx at x from the stored derivative by the data variable: 1 when it is usable (the curve
// points' convention, CurvePoints.h), else 0 with a slope of 0.
int16_t UserDerivative(CurveContextRec* context, double x, double* derivative);

// A new handle with part -246 of the series, or none.
Handle GetSavedFormula(int16_t series);
// 0; the positive GetFormat status of the options; 1 when the model, the data name or the table is missing.
OSErr InitUserFit(CurveContextRec* context, UserFitRec* fit);
// 0, or 4033 when the table has no result or no data variable. Parameters and constants without a value
// get 1.
OSErr CheckParameters(UserFitRec* fit);
// Writes the output text (-207) and the formula texts (-102, -246) from the table's values.
OSErr CalcUserFormula(CurveContextRec* context, UserFitRec* fit);
// Shows the message of a curve-definition error (4026-4043); other codes show nothing. The last code shown
// stays in gLastCurveError (0 until one is), for callers that report a failed build in words.
void ShowCurveError(OSErr code);
extern OSErr gLastCurveError;
// The message of a curve-definition error into out (256 bytes); empty for other codes.
void GetCurveErrorText(OSErr code, char* out);
// Scientific with digits fraction digits (0x0300 + the low byte), or general (0) for digits 0.
CellFormat GetFormulaFormatType(int16_t digits);

// Appends item of 'STR#' 3100 to a text buffer: 0 or the append's status.
OSErr TackOnCurveString(FillHandleRec* buffer, int16_t item);

// Releases the fit record's handles (not the text buffer, which goes back to the curve).
void DisposeUserFit(UserFitRec* fit);

// Identifier tables: entry access by index (copies: entries lie at any offset), the entry count up to and
// including the end entry (the whole table when it has none), the first index of a kind (-1).
int16_t IdentTableCount(const FillHandleRec* table);
IdentEntryRec IdentTableEntry(const FillHandleRec* table, int16_t index);
void SetIdentTableEntry(FillHandleRec* table, int16_t index, const IdentEntryRec& entry);
double IdentValue(const IdentEntryRec& entry);
void SetIdentValue(IdentEntryRec* entry, double value);
// A fill handle over a copy of a table handle (the handle is taken over); a null table gives a null handle.
FillHandleRec IdentTableFromHandle(Handle table);
// Releases the column values the entries hold and the table.
void DisposeIdentTable(FillHandleRec* table);
