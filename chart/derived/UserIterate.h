// UserIterate.h - the Levenberg-Marquardt iteration of a user-formula fit, the R-squared of a parameter set
// and the iteration report.
//
// | function                                                  | status | built by |
// |-----------------------------------------------------------|--------|----------|
// | UserIterate, InitUserIterate, GetMFit, IsParamInFormula,  | built  |          |
// | InitSig, mrqmin, mrqcof, Clean2ndTable, DeleteIt          |        |          |
// | CalcUserRSquared, GetNum, MakeCellHandle, AppendIteration | built  |          |
//
// Chi-square is the weighted sum of squared residuals; each step solves (A + lambda diag A) delta = b, where
// A = J'WJ and b = J'W r, as the damped least-squares problem [W^1/2 J; sqrt(lambda) D] delta ~ [W^1/2 r; 0]
// with D = diag(A)^1/2, by Householder QR in long double: the same step in exact arithmetic without squaring
// the Jacobian's condition number. A column of J that is zero (or a pivot at or below 1e-140 of its
// column's size) makes the system singular (4036). lambda starts at 0.001 and is multiplied by 0.1 after
// each better trial and by 10 after each worse one; each call of mrqmin makes one trial, so the maximum
// number of iterations counts trials. The iteration also stops, as converged, when a step would change no
// parameter's value at all (lambda has grown so that the step is below every parameter's last digit).
#pragma once

#include "chart/derived/FitFormulas.h"
#include "chart/derived/UserFit.h"

#include <cstdint>
#include <vector>

constexpr double kUserFitWorstChiSquare = 1.7e308;
constexpr double kUserFitPivotTolerance = 1e-140;

struct UserIterateRec {
    std::vector<double> stepVector;     // delta of the last solve
    std::vector<double> xValues, yValues;
    std::vector<double> yModel;         // of the last evaluation
    std::vector<double> sigma;
    int16_t fitCount = 0;
    std::vector<int16_t> fitList;       // identifier indices of the fitted parameters, in table order
    std::vector<Handle> partials;       // their compiled derivatives (part -212)
    // The model and the derivatives as column programs (FitFormulas.h); one that does not compile runs
    // through the formula evaluator.
    ColumnProgram modelProgram;
    std::vector<ColumnProgram> partialPrograms;
    // W^1/2 J (pointCount rows, fitCount columns, column after column) and W^1/2 r: of the accepted
    // parameters, and of the last trial.
    std::vector<double> jacobian, residuals;
    std::vector<double> trialJacobian, trialResiduals;
    double chiSquare = -1;
    double oldChiSquare = kUserFitWorstChiSquare;
    double lambda = -1;
    FillHandleRec trialTable{};
    int16_t pointCount = 0;
    int16_t series = 0;
    int16_t iteration = 0;
    Handle xCells = nullptr;            // the x values as a column, until the table takes it
    int16_t stepped = 0;
    int16_t converged = 0;              // the last step would change no parameter
    double trialRSquared = 0;
    double rSquared = 0;
    int32_t evaluations = 0;            // model evaluations made (each with its derivatives)
};

// The whole iteration: 0 (stopped below the stop value, or converged), 4031 (the maximum number of
// iterations), or an error; the table holds the best values found whatever the outcome.
OSErr UserIterate(int16_t pointCount, int16_t series, UserFitRec* fit, const double* x, const double* y,
                  int16_t sheetId);
OSErr InitUserIterate(int16_t pointCount, int16_t series, UserFitRec* fit, UserIterateRec* state, const double* x,
                      const double* y);
// The number of fitted parameters (those of kind 3 the model references), -4040 when none, -4034.
int16_t GetMFit(UserFitRec* fit, UserIterateRec* state);
int16_t IsParamInFormula(int16_t index, Handle formula);
OSErr InitSig(UserIterateRec* state, UserFitRec* fit);
OSErr mrqmin(UserIterateRec* state, UserFitRec* fit);
// Evaluates the table's parameters: the model, its derivatives, chi-square (into chiSquare) and R-squared
// (into trialRSquared); jacobian and residuals receive W^1/2 J and W^1/2 r (zeros after a failure).
OSErr mrqcof(UserFitRec* fit, UserIterateRec* state, FillHandleRec* table, std::vector<double>* jacobian,
             std::vector<double>* residuals);
void Clean2ndTable(FillHandleRec* keep, FillHandleRec* drop);
void DeleteIt(UserIterateRec* state);

// R-squared of the model with the table's values: S12^2 / (S22 S11), the sums centred on the mean of the
// model values: 0 or 4041.
OSErr CalcUserRSquared(int16_t sheetId, int16_t series, const double* x, const double* y, int16_t pointCount,
                       FillHandleRec* table, double* result);
// The same from model values already made.
OSErr UserRSquaredOf(const double* model, const double* y, int32_t count, double* result);
// Row row of a result column (its single row when it has fewer than two): 0, 4038, or the cell store's error.
OSErr GetNum(Handle cells, int16_t row, double* value);
// A new one-column cell block holding values in rows 1 ... count: 0, 4022 or the cell store's error.
OSErr MakeCellHandle(const double* values, Handle* cells, int32_t count);
// Appends one report block to the fit's output text: 0 or the first append error.
OSErr AppendIteration(UserIterateRec* state, UserFitRec* fit);

// Evaluates a compiled formula with the table: the result identifier's cells (a model) or the returned
// cells (a derivative), one value a point into out. 0; notNumber when a value is not a usable number; the
// evaluator's error.
OSErr EvaluateUserFormula(UserFitRec* fit, Handle formula, FillHandleRec* table, bool isModel, int32_t count,
                          double* out, OSErr notNumber);
