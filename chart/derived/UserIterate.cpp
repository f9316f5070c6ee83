// UserIterate.cpp - Levenberg-Marquardt over the user's model, R-squared and the report.
#include "chart/derived/UserIterate.h"

#include "chart/derived/FormulaText.h"
#include "chart/engine/DataPass.h"
#include "chart/engine/FormatList.h"
#include "core/CellBlock.h"
#include "core/DocList.h"
#include "core/ResourceStrings.h"
#include "document/notebook/Notebook.h"
#include "formula/FormulaEvaluator.h"
#include "formula/FormulaTokens.h"

#include <cmath>
#include <cstring>

namespace {

bool IsUsable(double v)
{
    return std::isfinite(v);
}

// The row count sits in the low 16 bits of the packed size, so the mask must come before the cast
// to int16_t.
int16_t RowsOf(Handle cells)
{
    return int16_t(CellGetSize(cells) & 0xFFFF);
}

// A copy of the table's entries sharing their columns (the copy owns none of them).
bool CopyTable(const FillHandleRec* from, FillHandleRec* to)
{
    // A table already in the target is destroyed first, so the target must be either zeroed or a
    // live table. The columns its entries point to are not released here.
    if (to->handle)
        DestroyFillHandle(to);
    *to = FillHandleRec{};
    if (!InitFillHandle(to, 256))
        return false;
    // The entries are copied as raw bytes, from head up to used, which is why the column handles
    // inside them end up shared. A copy is therefore dropped with DestroyFillHandle, not
    // DisposeIdentTable, which would release columns that the source table still uses.
    if (FillHandle(to, *from->handle + from->head, from->used - from->head) != 0) {
        DestroyFillHandle(to);
        return false;
    }
    return true;
}

// Runs an assignment list (the constants or the start values) on the table.
OSErr RunOnTable(UserFitRec* fit, int16_t part, FillHandleRec* table, bool* found)
{
    // Callers pass the positive part number and it is negated here. A missing or empty list is no
    // error: found becomes false and the status stays 0, so the caller decides whether the list
    // was required.
    Handle formula = GetFormatHandle(int16_t(-part), fit->series, 0, 0, 0);
    *found = formula && GetHandleSize(formula) > 0;
    OSErr err = 0;
    if (*found)
        err = ExecuteFormula(formula, nullptr, table, fit->sheetId, -1);
    if (formula)
        DisposeHandle(formula);
    return err;
}

// The damped step: the least-squares solution of [J; sqrt(lambda) D] delta = [r; 0], D the column norms
// of J, by Householder QR in long double. 0, 4036 (singular) or 4037 (no usable solution).
OSErr SolveStep(const std::vector<double>& jacobian, const std::vector<double>& residuals, int32_t n, int16_t p,
                double lambda, std::vector<double>* delta)
{
    delta->assign(size_t(p), 0.0);
    if (!std::isfinite(lambda))
        return 0;   // an infinite damping: no step
    // The matrix is stored by columns of m = n + p rows: the points first, then one damping row
    // per parameter. With 10 points and 3 parameters, column k starts at k * 13 and its damping
    // entry is in row 10 + k.
    const int32_t m = n + p;
    std::vector<long double> a(static_cast<size_t>(m) * static_cast<size_t>(p), 0.0L), b(static_cast<size_t>(m), 0.0L), v(static_cast<size_t>(m));
    const long double root = std::sqrt(static_cast<long double>(lambda));
    for (int16_t k = 0; k < p; ++k) {
        long double norm = 0;
        for (int32_t i = 0; i < n; ++i) {
            const long double x = jacobian[size_t(k) * size_t(n) + size_t(i)];
            a[size_t(k) * size_t(m) + size_t(i)] = x;
            norm += x * x;
        }
        // A zero column means the parameter changes the model at none of the points. Its damping
        // entry would be zero as well, so damping cannot rescue it.
        if (norm == 0)
            return kCurveDefErrSingular;
        // Scaling the damping by the column's own norm keeps the step independent of the
        // parameter's units. In the normal equations it multiplies the diagonal by 1 + lambda: a
        // squared norm of 4 with lambda 0.001 becomes 4.004.
        a[size_t(k) * size_t(m) + size_t(n + k)] = root * std::sqrt(norm);
    }
    // The last p entries of b stay zero, so the damping rows pull the step towards zero.
    for (int32_t i = 0; i < n; ++i)
        b[size_t(i)] = residuals[size_t(i)];
    std::vector<long double> diagonal(static_cast<size_t>(p));
    for (int16_t k = 0; k < p; ++k) {
        long double* column = &a[size_t(k) * size_t(m)];
        long double norm = 0;
        for (int32_t i = k; i < m; ++i)
            norm += column[i] * column[i];
        norm = std::sqrt(norm);
        // Written as a negated comparison so that a NaN norm is rejected too.
        if (!(norm > kUserFitPivotTolerance))
            return kCurveDefErrSingular;
        // alpha takes the sign opposite to the pivot, so the subtraction below adds magnitudes and
        // loses no digits. For a column (3, 4) the norm is 5, alpha is -5, v is (8, 4) and vv is
        // 80; the reflection turns the column into (-5, 0).
        const long double alpha = column[k] > 0 ? -norm : norm;
        long double vv = 0;
        for (int32_t i = k; i < m; ++i) {
            v[size_t(i)] = column[i];
            if (i == k)
                v[size_t(i)] -= alpha;
            vv += v[size_t(i)] * v[size_t(i)];
        }
        // Column k itself is not rewritten, so the diagonal of R is kept apart. Back-substitution
        // takes it from here and reads from the matrix just the entries above the diagonal, which
        // the reflections of earlier columns have already finished.
        diagonal[size_t(k)] = alpha;
        if (vv == 0)
            continue;
        for (int16_t j = int16_t(k + 1); j < p; ++j) {
            long double* other = &a[size_t(j) * size_t(m)];
            long double s = 0;
            for (int32_t i = k; i < m; ++i)
                s += v[size_t(i)] * other[i];
            s = 2 * s / vv;
            for (int32_t i = k; i < m; ++i)
                other[i] -= s * v[size_t(i)];
        }
        // The right-hand side gets the same reflection as the remaining columns; otherwise the
        // triangular system would no longer match it.
        long double s = 0;
        for (int32_t i = k; i < m; ++i)
            s += v[size_t(i)] * b[size_t(i)];
        s = 2 * s / vv;
        for (int32_t i = k; i < m; ++i)
            b[size_t(i)] -= s * v[size_t(i)];
    }
    // Solved from the last parameter upwards, since row k needs the steps of the later parameters.
    // A quotient that is not finite ends with 4037 and leaves delta partly filled, so the caller
    // must not use it after an error.
    for (int16_t k = int16_t(p - 1); k >= 0; --k) {
        long double s = b[size_t(k)];
        for (int16_t j = int16_t(k + 1); j < p; ++j)
            s -= a[size_t(j) * size_t(m) + size_t(k)] * static_cast<long double>((*delta)[size_t(j)]);
        const double d = double(s / diagonal[size_t(k)]);
        if (!std::isfinite(d))
            return kCurveDefErrBacksub;
        (*delta)[size_t(k)] = d;
    }
    return 0;
}

}  // namespace

// ---- Evaluation -----------------------------------------------------------------------------------------------

OSErr GetNum(Handle cells, int16_t row, double* value)
{
    // A result of fewer than two rows is one value that stands for every point, so the requested
    // row is replaced by row 1, or by row 0 when the size reports no rows. On failure value is
    // left untouched.
    const int16_t rows = RowsOf(cells);
    if (rows < 2)
        row = rows < 1 ? 0 : 1;
    CellValueRec cell;
    if (OSErr err = CellGet(cells, &cell, row, 0))
        return err;
    if (!isOKNumber(&cell))
        return kCurveDefErrModelValue;
    *value = cell.n.number;
    return 0;
}

// Puts values[0] to values[count - 1] into rows 1 to count of column 0, the layout the evaluation
// functions read back. count must fit int16_t. On success the caller owns the handle; on failure
// *cells is null, so cleanup code can test it.
OSErr MakeCellHandle(const double* values, Handle* cells, int32_t count)
{
    *cells = CellNewHandle();
    if (!*cells)
        return kChartErrNoMemory;
    OSErr err = CellSetSize(*cells, int16_t(count), 0);
    CellBatch batch;
    CellValueRec cell{};
    cell.flags = kCellNumber;
    for (int32_t i = 0; err == 0 && i < count; ++i) {
        cell.n.number = values[i];
        err = batch.Add(int16_t(i + 1), 0, cell);
    }
    if (err == 0)
        err = CellStoreBatch(*cells, batch);
    if (err) {
        DisposeHandle(*cells);
        *cells = nullptr;
    }
    return err;
}

// Evaluates one formula for count points into out. A model assigns its value to the result entry
// of the table, while a partial derivative hands its cells back directly; both then pass through
// the same reading code. notNumber is the status for a value that is no number, which lets the
// caller tell a model failure (4038) from a derivative failure (4039). After an error out may be
// partly filled.
OSErr EvaluateUserFormula(UserFitRec* fit, Handle formula, FillHandleRec* table, bool isModel, int32_t count,
                          double* out, OSErr notNumber)
{
    Handle cells = nullptr;
    IdentEntryRec result{};
    // The result entry is emptied before the run, so a value found in it afterwards can come only
    // from this run and not from an earlier one.
    if (isModel) {
        result = IdentTableEntry(table, fit->resultIndex);
        result.value = nullptr;
        result.flags &= ~(kIdentHasValue | kIdentColumnValue);
        SetIdentTableEntry(table, fit->resultIndex, result);
    }
    OSErr err = ExecuteFormula(formula, isModel ? nullptr : &cells, table, fit->sheetId, -1);
    if (isModel) {
        // A column result is taken over from the table even when the run failed, so that it is
        // released at the end. The entry is then emptied, or the table would keep a handle that
        // has been disposed.
        result = IdentTableEntry(table, fit->resultIndex);
        if (result.flags & kIdentColumnValue)
            cells = result.value;
        else if (err == 0 && (result.flags & kIdentHasValue)) {
            // A result given as a plain number serves every point.
            const double v = IdentValue(result);
            for (int32_t i = 0; i < count; ++i)
                out[i] = v;
            return IsUsable(v) ? OSErr(0) : notNumber;
        }
        result.value = nullptr;
        result.flags &= ~(kIdentHasValue | kIdentColumnValue);
        SetIdentTableEntry(table, fit->resultIndex, result);
    }
    // A run that succeeds but leaves no value at all counts as a value that is no number.
    if (err == 0 && !cells)
        err = notNumber;
    if (err == 0) {
        const int16_t rows = RowsOf(cells);
        CellValueRec cell;
        // One row is spread over the points, as in GetNum. This happens when the formula does not
        // depend on the data variable: the derivative of a * x + b by b is 1 for every x.
        if (rows < 2) {
            const OSErr read = CellGet(cells, &cell, rows < 1 ? int16_t(0) : int16_t(1), 0);
            if (read || !isOKNumber(&cell))
                err = read ? read : notNumber;
            for (int32_t i = 0; err == 0 && i < count; ++i)
                out[i] = cell.n.number;
        } else {
            for (int32_t i = 0; err == 0 && i < count; ++i) {
                const OSErr read = CellGet(cells, &cell, int16_t(i + 1), 0);
                if (read || !isOKNumber(&cell))
                    err = read ? read : notNumber;
                else
                    out[i] = cell.n.number;
            }
        }
    }
    if (cells)
        DisposeHandle(cells);
    return err;
}

// Squared correlation of model and data, with both measured from the mean of the usable model
// values. For model (1, 2, 3) and y (1, 2, 4) the mean is 2, s12 is 3, s11 is 2 and s22 is 5,
// which gives 9 / 10 = 0.9. Points whose model value is not finite are left out, and 4041 is
// returned when none remains.
OSErr UserRSquaredOf(const double* model, const double* y, int32_t count, double* result)
{
    *result = 0;
    long double mean = 0;
    int32_t used = 0;
    for (int32_t i = 0; i < count; ++i)
        if (IsUsable(model[i])) {
            mean += model[i];
            ++used;
        }
    if (used == 0)
        return kCurveDefErrRSquared;
    mean /= used;
    long double s12 = 0, s11 = 0, s22 = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (!IsUsable(model[i]))
            continue;
        const long double a = model[i] - mean, b = y[i] - mean;
        s12 += a * b;
        s11 += a * a;
        s22 += b * b;
    }
    *result = double(s12 * s12 / (s22 * s11));
    return 0;
}

// Computes R-squared for a stored fit from part -206 and the values in the given table, without
// iterating. A missing formula, result or data variable gives status 0 with a result of 0;
// failures of the copy, the column or the evaluation are all reported as 4041.
OSErr CalcUserRSquared(int16_t sheetId, int16_t series, const double* x, const double* y, int16_t pointCount,
                       FillHandleRec* table, double* result)
{
    *result = 0;
    if (!table || !table->handle)
        return kCurveDefErrRSquared;
    // A minimal record is enough here, because EvaluateUserFormula reads just the sheet and the
    // result index from it.
    UserFitRec fit{};
    fit.sheetId = sheetId;
    fit.series = series;
    fit.resultIndex = fit.dataIndex = -1;
    const int16_t count = IdentTableCount(table);
    for (int16_t i = 0; i < count; ++i) {
        const int16_t kind = IdentTableEntry(table, i).kind;
        if (kind == kIdentResult)
            fit.resultIndex = i;
        else if (kind == kIdentData)
            fit.dataIndex = i;
    }
    Handle formula = GetFormatHandle(int16_t(-kPartFormulaTokens206), series, 0, 0, 0);
    if (!formula || fit.resultIndex < 0 || fit.dataIndex < 0) {
        if (formula)
            DisposeHandle(formula);
        return 0;
    }
    // The x column goes into a copy, so the caller's table keeps its own data column and result
    // entry. Destroying the copy does not release the column, hence the separate DisposeHandle
    // below.
    FillHandleRec copy{};
    Handle column = nullptr;
    OSErr err = CopyTable(table, &copy) ? MakeCellHandle(x, &column, pointCount) : OSErr(kCurveDefErrRSquared);
    std::vector<double> model(size_t(pointCount > 0 ? pointCount : 0));
    if (err == 0) {
        IdentEntryRec data = IdentTableEntry(&copy, fit.dataIndex);
        data.value = column;
        data.flags |= kIdentHasValue | kIdentColumnValue;
        SetIdentTableEntry(&copy, fit.dataIndex, data);
        err = EvaluateUserFormula(&fit, formula, &copy, true, pointCount, model.data(), kCurveDefErrModelValue);
    }
    if (err == 0)
        err = UserRSquaredOf(model.data(), y, pointCount, result);
    if (column)
        DisposeHandle(column);
    if (copy.handle)
        DestroyFillHandle(&copy);
    DisposeHandle(formula);
    return err ? OSErr(kCurveDefErrRSquared) : OSErr(0);
}

// ---- The iteration ------------------------------------------------------------------------------------------------

int16_t IsParamInFormula(int16_t index, Handle formula)
{
    const Size size = formula ? GetHandleSize(formula) : 0;
    if (size <= 0)
        return 0;
    FormulaTokenWalker walker(reinterpret_cast<const uint8_t*>(*formula), int32_t(size));
    for (;;) {
        FormulaToken t;
        if (walker.Next(&t) != 0 || t.tokenClass == kFormulaEnd)
            return 0;
        if (t.tokenClass == kFormulaIdentifier && t.subCode == index)
            return 1;
    }
}

// Picks the parameters to fit and fixes their order: position k in fitList is also column k of the
// Jacobian, entry k of the step vector and partial derivative k. A parameter the model does not
// use is left out, since its zero column would make SolveStep return 4036. Having none to fit is
// returned as -4040, which the caller turns positive.
int16_t GetMFit(UserFitRec* fit, UserIterateRec* state)
{
    state->fitList.clear();
    for (int16_t i = 0; i < fit->identCount; ++i)
        if (IdentTableEntry(&fit->identTable, i).kind == kIdentParameter && IsParamInFormula(i, fit->modelFormula))
            state->fitList.push_back(i);
    state->fitCount = int16_t(state->fitList.size());
    return state->fitCount > 0 ? state->fitCount : int16_t(-kCurveDefErrNoParameter);
}

// Fills the standard deviations that mrqcof divides by. Point i takes its weight from sheet row i,
// counted from 1. Without the weights flag they are all 1, so chi-square is the plain sum of
// squared residuals; with the flag, a missing sheet is an error.
OSErr InitSig(UserIterateRec* state, UserFitRec* fit)
{
    state->sigma.assign(size_t(state->pointCount), 1.0);
    if (!(fit->options.flags & kCurveDefineUseWeights))
        return 0;
    Handle notebook = GetCurrentNoteBook();
    Handle cells = notebook ? SheetToData(notebook, fit->sheetId) : nullptr;
    if (!cells)
        return kCurveDefErrNoSheet;
    const int16_t column = fit->options.weightsColumn;
    for (int16_t i = 1; i <= state->pointCount; ++i) {
        CellValueRec cell;
        // A weight that cannot be read, or is no positive standard deviation, counts as 1.
        if (column >= 0 && CellGet(cells, &cell, i, column) == 0 && isOKNumber(&cell) && cell.n.number > 0)
            state->sigma[size_t(i - 1)] = cell.n.number;
    }
    return 0;
}

// Prepares the state for mrqmin. It may stop halfway with handles already stored in the state, so
// the caller runs DeleteIt after a failure too.
OSErr InitUserIterate(int16_t pointCount, int16_t series, UserFitRec* fit, UserIterateRec* state, const double* x,
                      const double* y)
{
    state->pointCount = pointCount;
    state->series = series;
    const int16_t fitted = GetMFit(fit, state);
    if (fitted < 0)
        return OSErr(-fitted);
    for (int16_t index : state->fitList) {
        Handle partial = GetFormatHandle(int16_t(-kPartFormulaTokens212), int16_t(-series), int16_t(index + 1), 0, 0);
        // Stored before the check, so that DeleteIt also releases a handle that turns out to be
        // empty.
        state->partials.push_back(partial);
        if (!partial || GetHandleSize(partial) <= 0)
            return kCurveDefErrMemory;
    }
    // Formulas are compiled once, because they run again in every evaluation. One that does not
    // compile is no error: mrqcof evaluates it through EvaluateUserFormula instead.
    state->modelProgram.Compile(fit->modelFormula);
    state->partialPrograms.resize(state->partials.size());
    for (size_t k = 0; k < state->partials.size(); ++k)
        state->partialPrograms[k].Compile(state->partials[k]);
    if (OSErr err = MakeCellHandle(x, &state->xCells, pointCount))
        return err == kChartErrNoMemory ? OSErr(kCurveDefErrMemory) : err;
    // The fit table owns its data column, so the old one is released before the new x column
    // replaces it. This must come before CopyTable, because the trial table has to share the new
    // column.
    IdentEntryRec data = IdentTableEntry(&fit->identTable, fit->dataIndex);
    if (data.value && (data.flags & kIdentColumnValue))
        DisposeHandle(data.value);
    data.value = state->xCells;
    data.flags |= kIdentHasValue | kIdentColumnValue;
    SetIdentTableEntry(&fit->identTable, fit->dataIndex, data);
    state->xCells = nullptr;   // the table owns it now
    if (!CopyTable(&fit->identTable, &state->trialTable))
        return kCurveDefErrMemory;
    state->xValues.assign(x, x + pointCount);
    state->yValues.assign(y, y + pointCount);
    state->yModel.assign(size_t(pointCount), 0.0);
    const size_t cells = size_t(pointCount) * size_t(state->fitCount);
    state->jacobian.assign(cells, 0.0);
    state->trialJacobian.assign(cells, 0.0);
    state->residuals.assign(size_t(pointCount), 0.0);
    state->trialResiduals.assign(size_t(pointCount), 0.0);
    state->stepVector.assign(size_t(state->fitCount), 0.0);
    // These values mark a fit that has not started. A lambda of -1 makes mrqmin run its first-call
    // setup; it cannot recur, since lambda then starts at 0.001 and is only multiplied by positive
    // factors.
    state->chiSquare = -1;
    state->oldChiSquare = kUserFitWorstChiSquare;
    state->lambda = -1;
    state->stepped = 0;
    return InitSig(state, fit);
}

// Evaluates the model and its partial derivatives at the table's parameter values and leaves the
// weighted Jacobian, the weighted residuals, chi-square and R-squared. The caller chooses the
// target arrays, so a trial does not overwrite the arrays of the better values.
OSErr mrqcof(UserFitRec* fit, UserIterateRec* state, FillHandleRec* table, std::vector<double>* jacobian,
             std::vector<double>* residuals)
{
    const int32_t n = state->pointCount;
    // Chi-square stays 0 when the evaluation fails, which would pass for a perfect fit.
    // UserIterate therefore replaces it with the worst value after errors 4038 and 4039.
    state->chiSquare = 0;
    state->trialRSquared = 0;
    ++state->evaluations;
    auto fail = [&](OSErr err) {
        // Cleared so that no half-filled matrix is used. If the start values themselves cannot be
        // evaluated and iterations remain, the next SolveStep meets a zero column and the fit ends
        // with 4036.
        std::fill(jacobian->begin(), jacobian->end(), 0.0);
        std::fill(residuals->begin(), residuals->end(), 0.0);
        return err;
    };
    const double* x = state->xValues.data();
    OSErr err = state->modelProgram.Compiled()
                    ? state->modelProgram.Run(table, fit->sheetId, n, fit->dataIndex, x, fit->resultIndex,
                                              state->yModel.data(), kCurveDefErrModelValue)
                    : EvaluateUserFormula(fit, fit->modelFormula, table, true, n, state->yModel.data(),
                                          kCurveDefErrModelValue);
    if (err)
        return fail(err);
    for (int16_t k = 0; k < state->fitCount; ++k) {
        ColumnProgram& program = state->partialPrograms[size_t(k)];
        double* column = jacobian->data() + size_t(k) * size_t(n);
        err = program.Compiled() ? program.Run(table, fit->sheetId, n, fit->dataIndex, x, -1, column,
                                               kCurveDefErrDerivativeValue)
                                 : EvaluateUserFormula(fit, state->partials[size_t(k)], table, false, n, column,
                                                       kCurveDefErrDerivativeValue);
        if (err)
            return fail(err);
    }
    long double chi = 0;
    for (int32_t i = 0; i < n; ++i) {
        // Residual and derivatives of a point are divided by the same deviation, which makes the
        // least-squares step a weighted one. With sigma 2, y 7 and model 3 the residual 4 becomes
        // 2 and adds 4 to chi-square.
        const double root = 1.0 / state->sigma[size_t(i)];
        const double r = state->yValues[size_t(i)] - state->yModel[size_t(i)];
        (*residuals)[size_t(i)] = r * root;
        chi += static_cast<long double>(r * root) * (r * root);
        for (int16_t k = 0; k < state->fitCount; ++k)
            (*jacobian)[size_t(k) * size_t(n) + size_t(i)] *= root;
    }
    state->chiSquare = double(chi);
    // R-squared uses the unscaled model and data, so the weights affect it only through the fitted
    // parameters.
    return UserRSquaredOf(state->yModel.data(), state->yValues.data(), n, &state->trialRSquared);
}

// One iteration: judge the trial of the previous call, then compute and evaluate a new one. The
// new trial is left unjudged, so code that runs after this call must compare chiSquare with
// oldChiSquare itself. The better values live in the fit's table, the trial values in trialTable.
OSErr mrqmin(UserIterateRec* state, UserFitRec* fit)
{
    if (state->stepped) {
        // A better trial becomes the new base and the damping is cut to a tenth, for a longer
        // step. The comparison is strict, so a trial that merely equals the old chi-square is
        // rejected.
        if (state->oldChiSquare > state->chiSquare) {
            state->lambda *= 0.1;
            state->oldChiSquare = state->chiSquare;
            state->rSquared = state->trialRSquared;
            state->jacobian.swap(state->trialJacobian);
            state->residuals.swap(state->trialResiduals);
            for (int16_t index : state->fitList)
                SetIdentTableEntry(&fit->identTable, index, IdentTableEntry(&state->trialTable, index));
        } else {
            // A rejected trial leaves the Jacobian and residuals of the better values in place, so
            // the next step differs just by its stronger damping: 0.001 becomes 0.01, giving a
            // shorter step.
            state->lambda *= 10;
            state->chiSquare = state->oldChiSquare;
            state->trialRSquared = state->rSquared;
        }
    }
    if (state->lambda == -1) {
        bool found = false;
        // The constants run before the start values, so start formulas can use them. The second
        // call overwrites found: a fit without constants goes on, one without start values ends
        // with 4040.
        if (OSErr err = RunOnTable(fit, kPartFormulaTokens210, &fit->identTable, &found))
            return err;
        if (OSErr err = RunOnTable(fit, kPartFormulaTokens209, &fit->identTable, &found))
            return err;
        if (!found)
            return kCurveDefErrNoParameter;
        for (int16_t index : state->fitList) {
            IdentEntryRec entry = IdentTableEntry(&fit->identTable, index);
            if (!(entry.flags & kIdentHasValue)) {
                SetIdentValue(&entry, 1.0);
                SetIdentTableEntry(&fit->identTable, index, entry);
            }
        }
        state->lambda = 0.001;
        // The first call evaluates the start values as the base to beat, then goes on to its first
        // trial. With a limit of 0 iterations it stops after this evaluation.
        if (OSErr err = mrqcof(fit, state, &fit->identTable, &state->jacobian, &state->residuals))
            return err;
        state->oldChiSquare = state->chiSquare;
        state->rSquared = state->trialRSquared;
        if (fit->options.maxIterations == 0)
            return 0;
    }
    if (OSErr err = SolveStep(state->jacobian, state->residuals, state->pointCount, state->fitCount, state->lambda,
                              &state->stepVector))
        return err;
    if (state->lambda == 0)
        return 0;
    // The trial starts from the better values again, which discards what a rejected trial had
    // changed.
    if (!CopyTable(&fit->identTable, &state->trialTable))
        return kCurveDefErrMemory;
    bool changes = false;
    for (int16_t k = 0; k < state->fitCount; ++k) {
        IdentEntryRec entry = IdentTableEntry(&state->trialTable, state->fitList[size_t(k)]);
        const double value = IdentValue(entry), next = value + state->stepVector[size_t(k)];
        // Compares after rounding to double: 1 plus a step of 1e-17 is still 1. When no parameter
        // moves, another evaluation would repeat the same numbers, so the fit counts as converged.
        // The zero step from an infinite damping ends here as well.
        changes = changes || next != value;
        SetIdentValue(&entry, next);
        SetIdentTableEntry(&state->trialTable, state->fitList[size_t(k)], entry);
    }
    if (!changes) {
        state->converged = 1;
        state->stepped = 0;
        return 0;
    }
    const OSErr err = mrqcof(fit, state, &state->trialTable, &state->trialJacobian, &state->trialResiduals);
    // Set even when the evaluation failed, so that the next call judges the trial. With the worst
    // chi-square put in by UserIterate it is rejected and the damping grows.
    state->stepped = 1;
    return err;
}

// Releases the columns that only the second table holds and clears its column entries, so the two
// tables no longer share a handle. A column found at the same index in both belongs to keep and is
// merely forgotten by drop. The table drop itself remains for DeleteIt to destroy.
void Clean2ndTable(FillHandleRec* keep, FillHandleRec* drop)
{
    if (!keep || !drop || !keep->handle || !drop->handle)
        return;
    const int16_t count = std::min(IdentTableCount(keep), IdentTableCount(drop));
    for (int16_t i = 0; i < count; ++i) {
        IdentEntryRec dropped = IdentTableEntry(drop, i);
        if ((dropped.flags & kIdentHasValue) && (dropped.flags & kIdentColumnValue)) {
            const IdentEntryRec kept = IdentTableEntry(keep, i);
            if (dropped.value && dropped.value != kept.value)
                DisposeHandle(dropped.value);
            dropped.value = nullptr;
            dropped.flags &= ~(kIdentHasValue | kIdentColumnValue);
            SetIdentTableEntry(drop, i, dropped);
        }
    }
}

// Releases what the state still owns. Destroying the trial table does not release the columns in
// its entries, so Clean2ndTable has to run first. The members are reset, so a second call finds
// nothing to release.
void DeleteIt(UserIterateRec* state)
{
    for (Handle h : state->partials)
        if (h)
            DisposeHandle(h);
    state->partials.clear();
    if (state->xCells)
        DisposeHandle(state->xCells);
    state->xCells = nullptr;
    if (state->trialTable.handle)
        DestroyFillHandle(&state->trialTable);
    state->trialTable = FillHandleRec{};
}

// Appends one report to the text buffer: the iteration number, then lines of the form "name =
// value" for the fitted parameters, chi-square and R-squared, each ended by CR, and an empty line.
// The first failed append stops the rest through the shared err.
OSErr AppendIteration(UserIterateRec* state, UserFitRec* fit)
{
    FillHandleRec* out = fit->textBuffer;
    const int16_t digits = fit->digits;
    OSErr err = TackOnFormulaValue(out, state->iteration, kFormulaPowerFormat, digits);
    if (err == 0)
        err = TackOnFormulaString(out, ":");
    if (err == 0)
        err = TackOnFormulaChar(out, '\r');
    auto block = [&](FillHandleRec* table, double chi, double r2) {
        for (int16_t index : state->fitList) {
            if (err)
                return;
            const IdentEntryRec entry = IdentTableEntry(table, index);
            // One byte longer than the field, so a name that fills it completely still ends with a
            // zero.
            char name[sizeof entry.name + 1] = {};
            std::memcpy(name, entry.name, sizeof entry.name);
            err = TackOnFormulaString(out, name);
            if (err == 0)
                err = TackOnFormulaString(out, " = ");
            if (err == 0)
                err = TackOnFormulaValue(out, IdentValue(entry), 0, digits);
            if (err == 0)
                err = TackOnFormulaChar(out, '\r');
        }
        for (auto [item, value] : {std::pair<int16_t, double>{kCurveChiSquareText, chi}, {kCurveReportRSquared, r2}}) {
            if (err == 0)
                err = TackOnCurveString(out, item);
            if (err == 0)
                err = TackOnFormulaString(out, " = ");
            if (err == 0)
                err = TackOnFormulaValue(out, value, 0, digits);
            if (err == 0)
                err = TackOnFormulaChar(out, '\r');
        }
    };
    // The report is written before mrqmin judges the trial, so the same comparison is made here to
    // choose which table holds the better values.
    const bool trialBetter = state->stepped && state->oldChiSquare > state->chiSquare;
    if (fit->options.flags & kCurveDefineShowAll) {
        if (err == 0)
            err = TackOnCurveString(out, kCurveTrialHeading);
        if (err == 0)
            err = TackOnFormulaChar(out, '\r');
        block(&state->trialTable, state->chiSquare, state->trialRSquared);
        if (err == 0)
            err = TackOnCurveString(out, kCurveBetterHeading);
        if (err == 0)
            err = TackOnFormulaChar(out, '\r');
    }
    if (trialBetter)
        block(&state->trialTable, state->chiSquare, state->trialRSquared);
    else
        block(&fit->identTable, state->oldChiSquare, state->rSquared);
    if (err == 0)
        err = TackOnFormulaChar(out, '\r');
    return err;
}

// Runs the fit and leaves the better parameter values in the fit's table and their R-squared in
// the record. Reports go to the text buffer on the way.
OSErr UserIterate(int16_t pointCount, int16_t series, UserFitRec* fit, const double* x, const double* y, int16_t)
{
    UserIterateRec state;
    OSErr err = InitUserIterate(pointCount, series, fit, &state, x, y);
    if (err == 0) {
        state.iteration = 1;
        for (;;) {
            err = mrqmin(&state, fit);
            // A trial outside the model's domain, such as a logarithm of a negative number, should
            // not end the fit. It gets the worst chi-square, and the next mrqmin call turns back
            // from it.
            if (err == kCurveDefErrModelValue || err == kCurveDefErrDerivativeValue) {
                state.chiSquare = kUserFitWorstChiSquare;
                err = 0;
            } else if (err) {
                break;
            }
            // The latest trial is not judged yet, so the best chi-square so far is the smaller of
            // the two.
            const double best = std::min(state.chiSquare, state.oldChiSquare);
            if (fit->options.maxIterations == 0) {
                state.iteration = 0;
                err = AppendIteration(&state, fit);
                break;
            }
            // The limit is compared strictly, so a stopBelow of 0 does not stop the fit by itself;
            // an exact fit is caught by the test for 0.
            if (best == 0 || fit->options.stopBelow > best || state.converged) {
                err = AppendIteration(&state, fit);
                break;
            }
            // With a limit of 3, mrqmin runs three times. The last report is written before 4031
            // is returned, so the user still sees the values reached.
            if (state.iteration >= fit->options.maxIterations) {
                err = AppendIteration(&state, fit);
                if (err == 0)
                    err = kCurveDefErrMaxIterations;
                break;
            }
            // The three exits above write their own report, so this one covers just the iterations
            // in between and the last is not reported twice.
            if (fit->options.flags & kCurveDefineReportAll)
                if ((err = AppendIteration(&state, fit)) != 0)
                    break;
            ++state.iteration;
        }
    }
    // The last trial, which no further step judges.
    if (state.trialTable.handle && fit->identTable.handle) {
        if (state.stepped && state.oldChiSquare > state.chiSquare) {
            for (int16_t index : state.fitList)
                SetIdentTableEntry(&fit->identTable, index, IdentTableEntry(&state.trialTable, index));
            fit->rSquared = state.trialRSquared;
        } else {
            fit->rSquared = state.rSquared;
        }
        // Must come before DeleteIt: the trial table still shares the x column, which stays with
        // the fit's table.
        Clean2ndTable(&fit->identTable, &state.trialTable);
    }
    DeleteIt(&state);
    return err;
}
