// ColumnFunctions.cpp - elementwise, row-wise and total functions over cell-block columns.
#include "formula/ColumnFunctions.h"

#include "core/CellBlock.h"
#include "formula/DateRoutines.h"
#include "formula/Frequencies.h"
#include "formula/NumericRoutines.h"
#include "formula/FormulaTokens.h"
#include "toolbox/quickdraw/Random.h"

#include <cmath>
#include <vector>

namespace {

// The count travels in the column field of entry 0, so the whole parameter list can be passed as
// one pointer without a separate length.
int16_t Count(const FormulaStackEntry* params) { return params[0].column; }
// Turns the order of writing into array order: with three parameters, k = 1 reads params[3] and k
// = 3 reads params[1]. k has to lie between 1 and the count; one past the count would land on
// entry 0, which is the marker and not a value. Functions whose parameters play different roles
// (mod, smooth, filter, fill) depend on this.
const FormulaStackEntry& Written(const FormulaStackEntry* params, int16_t k) { return params[Count(params) + 1 - k]; }
bool IsScalar(const FormulaStackEntry& e) { return (e.flags & kValueScalar) != 0; }
int16_t LastRow(Handle block) { return static_cast<int16_t>(CellGetSize(block) & 0xFFFF); }

// For a scalar the row asked for is ignored and row 0 is read, which is how a single value pairs
// with each row of a column. Answers false for a null block, a failed read or a cell that is not a
// number, and then leaves *value unset, so callers must test the result before using it.
bool NumberAt(const FormulaStackEntry& e, int16_t row, double* value) {
    CellValueRec cell;
    if (!e.block || CellGet(e.block, &cell, IsScalar(e) ? 0 : row, e.column) != noErr || !(cell.flags & kCellNumber))
        return false;
    *value = cell.n.number;
    return true;
}

// The cell starts zeroed, so the result carries the number flag and no date or format flags from
// the source. Callers stop at the first error; rows written before it stay in the destination.
OSErr Write(FormulaStackEntry* dest, int16_t row, double value) {
    CellValueRec cell{};
    cell.flags = kCellNumber;
    cell.n.number = value;
    return CellBufferSet(dest->block, &cell, row, dest->column);
}

// Raises the scalar flag before storing, so readers of the entry go to row 0, where the value is
// put.
OSErr WriteScalar(FormulaStackEntry* dest, double value) {
    dest->flags |= kValueScalar;
    CellValueRec cell{};
    cell.flags = kCellNumber;
    cell.n.number = value;
    return CellSet(dest->block, &cell, 0, dest->column);
}

// Sizes the destination once to its last row, so the row writes never grow it step by step.
OSErr SizeTo(FormulaStackEntry* dest, int16_t lastRow) {
    // A last row of 0 or less skips the sizing and counts as success, so an input without data
    // rows leaves the destination block as it was.
    return lastRow > 0 ? CellSetSize(dest->block, lastRow, dest->column) : 0;
}

// Every number of every parameter: a scalar's row 0, a column's rows 1 to sourceMax.
std::vector<double> Pool(const FormulaStackEntry* params, int16_t sourceMax) {
    // Columns are walked in array order, so the parameter written last comes first. A scalar
    // contributes one value however long the other columns are.
    std::vector<double> values;
    for (int16_t k = 1; k <= Count(params); ++k) {
        const FormulaStackEntry& p = params[k];
        double x;
        if (IsScalar(p)) {
            if (NumberAt(p, 0, &x)) values.push_back(x);
            continue;
        }
        // The test row > 0 ends the loop when sourceMax is 32767: ++row then wraps to -32768,
        // which would still satisfy row <= sourceMax. The other row loops carry the same guard.
        for (int16_t row = 1; row <= sourceMax && row > 0; ++row)
            if (NumberAt(p, row, &x)) values.push_back(x);
    }
    return values;
}

// The numbers of data row i across the parameters, in array order.
std::vector<double> RowValues(const FormulaStackEntry* params, int16_t row) {
    // Unlike Pool, this does not look at the scalar flag: the cell is read at the given row
    // itself, so a value held at row 0 does not join the rows from 1 on.
    std::vector<double> values;
    for (int16_t k = 1; k <= Count(params); ++k) {
        CellValueRec cell;
        const FormulaStackEntry& p = params[k];
        if (p.block && CellGet(p.block, &cell, row, p.column) == noErr && (cell.flags & kCellNumber))
            values.push_back(+cell.n.number);  // a copy: the field is packed
    }
    return values;
}

// Needs at least one number, because an empty vector would divide 0 by 0; callers check for that
// first.
double Mean(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) sum += x;
    return sum / static_cast<double>(v.size());
}

// Divides by n - 1, the sample form: for 2, 4, 6 the mean is 4, the squares add up to 8, and
// sqrt(8 / 2) gives 2. The size is unsigned, so an empty vector would wrap at size() - 1 and must
// be kept out by the caller.
double SampleStd(const std::vector<double>& v, double mean) {
    double squares = 0;
    for (double x : v) squares += (x - mean) * (x - mean);
    return std::sqrt(squares / static_cast<double>(v.size() - 1));
}

}  // namespace

// The lambdas capture nothing and so convert to plain function pointers. Arguments outside a
// function's domain are not filtered: the logarithm of -1 comes back as a NaN and is stored like
// another number. The null answer doubles as the test for whether a code is elementwise.
ElementwiseProc ElementwiseFunction(int16_t code) {
    switch (code) {
    case kFnLn: return [](double x) { return std::log(x); };
    case kFnLog10: return [](double x) { return std::log10(x); };
    case kFnExp: return [](double x) { return std::exp(x); };
    case kFnSin: return [](double x) { return std::sin(x); };
    case kFnCos: return [](double x) { return std::cos(x); };
    case kFnSqrt: return [](double x) { return std::sqrt(x); };
    case kFnTan: return [](double x) { return std::tan(x); };
    case kFnAsin: return [](double x) { return std::asin(x); };
    case kFnAcos: return [](double x) { return std::acos(x); };
    case kFnAtan: return [](double x) { return std::atan(x); };
    case kFnSinh: return [](double x) { return std::sinh(x); };
    case kFnCosh: return [](double x) { return std::cosh(x); };
    case kFnTanh: return [](double x) { return std::tanh(x); };
    case kFnAsinh: return [](double x) { return std::asinh(x); };
    case kFnAcosh: return [](double x) { return std::acosh(x); };
    case kFnAtanh: return [](double x) { return std::atanh(x); };
    case kFnCot: return COT;
    case kFnCsc: return CSC;
    case kFnSec: return SEC;
    case kFnAcot: return ACOT;
    case kFnAcsc: return ACSC;
    case kFnAsec: return ASEC;
    case kFnCoth: return COTH;
    case kFnCsch: return CSCH;
    case kFnSech: return SECH;
    case kFnAcoth: return ACOTH;
    case kFnAcsch: return ACSCH;
    case kFnAsech: return ASECH;
    // A NaN fails the comparison and passes through unchanged.
    case kFnAbs: return [](double x) { return x < 0 ? x * -1 : x; };
    default: return nullptr;
    }
}

OSErr FEUnaryFunctions(const FormulaStackEntry* params, FormulaStackEntry* dest, int16_t code, int16_t sourceMax) {
    if (Count(params) != 1) return kFormulaErrParameterCount;
    const ElementwiseProc function = ElementwiseFunction(code);
    // The running sum has no function pointer, so a null one is accepted for that code alone; from
    // here on, null means running sum.
    if (!function && code != kFnRunningSum) return kFormulaErrBadToken;
    const FormulaStackEntry& p = Written(params, 1);
    if (IsScalar(p)) {
        double x;
        // A scalar without a number gives a scalar without a cell and no error, so the gap passes
        // on through the expression.
        if (!NumberAt(p, 0, &x)) {
            dest->flags |= kValueScalar;
            return 0;
        }
        // The running sum of a single value is that value.
        return WriteScalar(dest, function ? function(x) : x);
    }
    if (OSErr e = SizeTo(dest, sourceMax)) return e;
    double total = 0;
    for (int16_t row = 1; row <= sourceMax && row > 0; ++row) {
        double x;
        if (!NumberAt(p, row, &x)) continue;
        double y;
        if (function) {
            y = function(x);
        } else {
            // Rows without a number are skipped but the total survives them: 1, blank, 4 gives 1,
            // blank, 5.
            total += x;
            y = total;
        }
        if (OSErr e = Write(dest, row, y)) return e;
    }
    return 0;
}

OSErr FEModFunction(const FormulaStackEntry* params, FormulaStackEntry* dest, int16_t sourceMax) {
    if (Count(params) != 2) return kFormulaErrParameterCount;
    const FormulaStackEntry& x = Written(params, 1);
    const FormulaStackEntry& y = Written(params, 2);
    // The result is a single value just when both operands are. With one scalar the row loop below
    // runs, and NumberAt repeats the scalar on each row.
    if (IsScalar(x) && IsScalar(y)) {
        double a, b;
        dest->flags |= kValueScalar;
        // std::fmod takes the sign of the dividend, so -7 mod 3 is -1, and a divisor of 0 gives a
        // NaN.
        if (NumberAt(x, 0, &a) && NumberAt(y, 0, &b)) return WriteScalar(dest, std::fmod(a, b));
        return 0;
    }
    if (OSErr e = SizeTo(dest, sourceMax)) return e;
    for (int16_t row = 1; row <= sourceMax && row > 0; ++row) {
        double a, b;
        if (NumberAt(x, row, &a) && NumberAt(y, row, &b))
            if (OSErr e = Write(dest, row, std::fmod(a, b))) return e;
    }
    return 0;
}

OSErr FEAvgFunction(const FormulaStackEntry* params, FormulaStackEntry* dest, int16_t sourceMax) {
    if (Count(params) < 2) return kFormulaErrParameterCount;
    if (OSErr e = SizeTo(dest, sourceMax)) return e;
    for (int16_t row = 1; row <= sourceMax && row > 0; ++row) {
        // The mean is taken over the numbers present in the row, not over the parameter count: 2,
        // blank, 4 averages to 3. A row without numbers stays empty.
        const std::vector<double> v = RowValues(params, row);
        if (!v.empty())
            if (OSErr e = Write(dest, row, Mean(v))) return e;
    }
    return 0;
}

OSErr FEStdFunction(const FormulaStackEntry* params, FormulaStackEntry* dest, int16_t sourceMax) {
    if (Count(params) < 2) return kFormulaErrParameterCount;
    if (OSErr e = SizeTo(dest, sourceMax)) return e;
    for (int16_t row = 1; row <= sourceMax && row > 0; ++row) {
        const std::vector<double> v = RowValues(params, row);
        if (!v.empty())   // one number: 0 / 0, a NaN
            if (OSErr e = Write(dest, row, SampleStd(v, Mean(v)))) return e;
    }
    return 0;
}

OSErr FETAvgFunction(const FormulaStackEntry* params, FormulaStackEntry* dest, int16_t sourceMax) {
    if (Count(params) < 1) return kFormulaErrParameterCount;
    // With no numbers at all the answer is an empty scalar and status 0, where the total standard
    // deviation reports an error instead.
    const std::vector<double> v = Pool(params, sourceMax);
    dest->flags |= kValueScalar;
    return v.empty() ? 0 : WriteScalar(dest, Mean(v));
}

OSErr FETStdFunction(const FormulaStackEntry* params, FormulaStackEntry* dest, int16_t sourceMax) {
    if (Count(params) < 1) return kFormulaErrParameterCount;
    const std::vector<double> v = Pool(params, sourceMax);
    if (v.empty()) return kFormulaErrNoNumber;
    return WriteScalar(dest, SampleStd(v, Mean(v)));
}

OSErr FETMaxFunction(const FormulaStackEntry* params, FormulaStackEntry* dest, int16_t sourceMax) {
    if (Count(params) < 1) return kFormulaErrParameterCount;
    const std::vector<double> v = Pool(params, sourceMax);
    // Starting from the first value and not from 0 keeps the maximum of a purely negative column
    // right: -5, -2 gives -2. An empty pool gives the scalar 0, not an error.
    double best = v.empty() ? 0 : v[0];
    for (double x : v)
        if (x > best) best = x;
    return WriteScalar(dest, best);
}

OSErr FETMinFunction(const FormulaStackEntry* params, FormulaStackEntry* dest, int16_t sourceMax) {
    if (Count(params) < 1) return kFormulaErrParameterCount;
    const std::vector<double> v = Pool(params, sourceMax);
    // Seeded from the first value as well, since a start of 0 would win over a column of positive
    // numbers.
    double best = v.empty() ? 0 : v[0];
    for (double x : v)
        if (x < best) best = x;
    return WriteScalar(dest, best);
}

OSErr FEZScoreFunction(const FormulaStackEntry* params, FormulaStackEntry* dest, int16_t sourceMax) {
    if (Count(params) != 1) return kFormulaErrParameterCount;
    const FormulaStackEntry& p = Written(params, 1);
    if (IsScalar(p)) return kFormulaErrScalarGiven;
    const std::vector<double> v = Pool(params, sourceMax);
    if (v.empty()) return kFormulaErrNoStatistic;
    // Both statistics come from the same pooled numbers, which is the single column here. For 2,
    // 4, 6 the mean is 4 and the deviation 2, so the rows become -1, 0, 1. When the values are all
    // equal the deviation is 0 and the division below gives NaNs.
    const double m = Mean(v);
    const double s = SampleStd(v, m);
    // The rows to write follow the column's own size, not sourceMax; rows without a number are
    // passed over.
    const int16_t last = LastRow(p.block);
    if (OSErr e = SizeTo(dest, last)) return e;
    for (int16_t row = 1; row <= last && row > 0; ++row) {
        double x;
        if (NumberAt(p, row, &x))
            if (OSErr e = Write(dest, row, (x - m) / s)) return e;
    }
    return 0;
}

OSErr FEDiffFunction(const FormulaStackEntry* params, FormulaStackEntry* dest, int16_t sourceMax) {
    if (Count(params) != 1) return kFormulaErrParameterCount;
    const FormulaStackEntry& p = Written(params, 1);
    if (IsScalar(p)) return kFormulaErrScalarGiven;
    // n rows have n - 1 differences, each stored on the earlier row of its pair: 3, 5, 9 gives 2
    // at row 1 and 4 at row 2.
    if (OSErr e = SizeTo(dest, static_cast<int16_t>(sourceMax - 1))) return e;
    for (int16_t row = 0; row < sourceMax && row >= 0; ++row) {
        double a, b;
        // Both neighbours must be numbers, so one blank row removes the two differences that touch
        // it.
        if (!NumberAt(p, row, &a) || !NumberAt(p, static_cast<int16_t>(row + 1), &b)) continue;
        if (row == 0) continue;   // row 0 is no data row of a result column
        if (OSErr e = Write(dest, row, b - a)) return e;
    }
    return 0;
}

// A moving average kept as a running sum and count, so each row costs one addition and one removal
// whatever the window width.
OSErr FESmoothFunction(const FormulaStackEntry* params, FormulaStackEntry* dest) {
    if (Count(params) != 2) return kFormulaErrParameterCount;
    const FormulaStackEntry& p = Written(params, 1);
    const FormulaStackEntry& window = Written(params, 2);
    if (IsScalar(p)) return kFormulaErrScalarGiven;
    const int16_t last = LastRow(p.block);
    double wide;
    if (!FEGetOneNumber(window.block, window.column, &wide)) return kFormulaErrWindow;
    wide = std::trunc(wide);
    // Written as negations so that a NaN width is refused too. The width runs from 2 to one less
    // than the last row, which also makes the narrowing below fit.
    if (!(wide >= 2) || !(wide < last)) return kFormulaErrWindow;
    const auto w = static_cast<int16_t>(wide);
    // The average is placed h rows above the window's last row. With w = 3, rows 1 to 3 land on
    // row 2; with w = 4, rows 1 to 4 also land on row 2. The final result is therefore at last -
    // h.
    const int16_t h = static_cast<int16_t>(w / 2);
    if (OSErr e = SizeTo(dest, static_cast<int16_t>(last - h))) return e;
    double sum = 0;
    int32_t count = 0;
    for (int16_t row = 1; row <= last && row > 0; ++row) {
        double x;
        // The row leaving the window is read again and taken out only if it holds a number,
        // matching the test that let it in; otherwise sum and count would drift apart.
        if (row > w && NumberAt(p, static_cast<int16_t>(row - w), &x)) {
            sum -= x;
            --count;
        }
        if (NumberAt(p, row, &x)) {
            sum += x;
            ++count;
        }
        // Nothing is written until the window is full. Blanks inside it shrink the divisor, and a
        // window of blanks leaves its row empty.
        if (row >= w && count > 0)
            if (OSErr e = Write(dest, static_cast<int16_t>(row - h), sum / count)) return e;
    }
    return 0;
}

OSErr FEFilterFunction(const FormulaStackEntry* params, FormulaStackEntry* dest, int16_t sourceMax) {
    const int16_t n = Count(params);
    if (n != 2 && n != 3) return kFormulaErrParameterCount;
    const FormulaStackEntry& condition = Written(params, 1);
    if (OSErr e = SizeTo(dest, sourceMax)) return e;
    for (int16_t row = 1; row <= sourceMax && row > 0; ++row) {
        double c;
        // A missing condition counts as false, the same as 0.
        if (!NumberAt(condition, row, &c)) c = 0;
        double value;
        // The third parameter may be looked up only when n is 3; with two, its index would be 0,
        // the marker. For conditions 1, 0, blank the result takes row 1 from the second parameter
        // and rows 2 and 3 from the third, or leaves those two empty if there is none.
        const bool chosen = c != 0 ? NumberAt(Written(params, 2), row, &value)
                                   : n == 3 && NumberAt(Written(params, 3), row, &value);
        if (chosen)
            if (OSErr e = Write(dest, row, value)) return e;
    }
    return 0;
}

OSErr FESquashFunction(const FormulaStackEntry* params, FormulaStackEntry* dest, int16_t sourceMax) {
    if (Count(params) != 1) return kFormulaErrParameterCount;
    const FormulaStackEntry& p = Written(params, 1);
    if (IsScalar(p)) return kFormulaErrScalarGiven;
    // The values are gathered first because the destination's length is known only after blanks
    // and non-finite numbers are dropped: 5, blank, infinity, 7 becomes 5, 7 in rows 1 and 2.
    std::vector<double> kept;
    for (int16_t row = 1; row <= sourceMax && row > 0; ++row) {
        double x;
        if (NumberAt(p, row, &x) && NaNCheck(x) == kNaNCheckFinite) kept.push_back(x);
    }
    if (OSErr e = SizeTo(dest, static_cast<int16_t>(kept.size()))) return e;
    for (size_t i = 0; i < kept.size(); ++i)
        if (OSErr e = Write(dest, static_cast<int16_t>(i + 1), kept[i])) return e;
    return 0;
}

OSErr FEFillFunction(const FormulaStackEntry* params, FormulaStackEntry* dest) {
    const int16_t n = Count(params);
    if (n != 3 && n != 4) return kFormulaErrParameterCount;
    double values[4] = {};
    for (int16_t k = 1; k <= n; ++k) {
        const FormulaStackEntry& p = Written(params, k);
        if (!FEGetOneNumber(p.block, p.column, &values[k - 1])) return kFormulaErrNoNumber;
    }
    const double a = values[0];
    const double b = values[1];
    // The negated range test also refuses a NaN and has to come before the cast. A fraction is cut
    // off, so 5.9 fills 5 rows; 0 is allowed and makes an empty linear or random column.
    if (!(values[2] >= 0 && values[2] <= kFormulaMaxFillRows)) return kFormulaErrFillCount;
    const auto count = static_cast<int16_t>(values[2]);
    const bool random = n == 4 && std::trunc(values[3]) == kFillRandomUnit;
    if (n == 4 && !random) {
        const double unit = std::trunc(values[3]);
        // A unit that does not fit 16 bits, or is NaN, becomes 0, which lies below the date units.
        // The date fill then rejects it.
        const auto code = static_cast<int16_t>(unit >= -32768 && unit <= 32767 ? unit : 0);
        // The end value 0 plays no part: FEFillDT compares with it only when the count is
        // negative, and the check above rules that out.
        return FEFillDT(dest->block, dest->column, a, b, 0, count, code);
    }
    if (OSErr e = SizeTo(dest, count)) return e;
    const bool rounded = std::fabs(b) > 1e-8 && std::fabs(b) < 1;
    for (int16_t row = 1; row <= count && row > 0; ++row) {
        double value;
        if (random) {
            // A 16-bit draw from -32768 to 32767, moved by 0.5 and divided by 65535, lies between
            // -0.5 and 0.5. Scaled by b - a around the midpoint it covers a to b, also when b is
            // below a.
            value = (Random() + 0.5) * (b - a) / 65535 + 0.5 * (a + b);
        } else {
            // Each value is computed from the start and not from the row before, so rounding
            // errors do not pile up down the column. Row 1 holds the start as given, which is why
            // the rounding below skips it.
            value = a + (row - 1) * b;
            if (rounded && row > 1) {
                // Steps below 1 are kept to 8 decimals, so 0.1 steps print as typed.
                double whole;
                // Only the fraction is scaled by 1e8, so a large whole part loses no digits in the
                // rounding.
                const double fraction = std::modf(value, &whole);
                value = whole + ROUND(fraction * 1e8) * 1e-8;
                // Near the point where a series crosses 0 this gives a plain 0, also in place of a
                // negative zero.
                if (std::fabs(value) < std::fabs(b) * 1e-8) value = 0;
            }
        }
        if (OSErr e = Write(dest, row, value)) return e;
    }
    return 0;
}

OSErr FEMedFunction(const FormulaStackEntry* params, FormulaStackEntry* dest, int16_t sourceMax) {
    if (OSErr e = SizeTo(dest, sourceMax)) return e;
    for (int16_t row = 1; row <= sourceMax && row > 0; ++row) {
        // Taken as a non-const copy because the sort reorders it in place; PercentileOfSorted
        // relies on that order. A row for which it answers false stays empty.
        std::vector<double> v = RowValues(params, row);
        SortForPercentiles(&v);
        double median;
        if (PercentileOfSorted(v, 0.5, &median))
            if (OSErr e = Write(dest, row, median)) return e;
    }
    return 0;
}

OSErr FETMedFunction(const FormulaStackEntry* params, FormulaStackEntry* dest, int16_t sourceMax) {
    if (Count(params) < 1) return kFormulaErrParameterCount;
    std::vector<double> v = Pool(params, sourceMax);
    // The limit applies to the pool, not to one column: two columns of 20,000 numbers each are
    // refused. It is checked before the sort.
    if (v.size() > kFormulaMaxMedianValues) return kFormulaErrMedianTooMany;
    SortForPercentiles(&v);
    double median;
    if (!PercentileOfSorted(v, 0.5, &median)) return kFormulaErrNoNumber;
    return Write(dest, 1, median);   // at row 1 and not scalar: inside an expression it meets row 1 only
}

// Fill and smooth get no sourceMax: the first takes its length from its count parameter, the
// second from the size of its column.
OSErr FECallColumnFunction(int16_t code, const FormulaStackEntry* params, FormulaStackEntry* dest, int16_t sourceMax) {
    switch (code) {
    case kFnFill: return FEFillFunction(params, dest);
    case kFnAvg: return FEAvgFunction(params, dest, sourceMax);
    case kFnTAvg: return FETAvgFunction(params, dest, sourceMax);
    case kFnMed: return FEMedFunction(params, dest, sourceMax);
    case kFnTMed: return FETMedFunction(params, dest, sourceMax);
    case kFnStd: return FEStdFunction(params, dest, sourceMax);
    case kFnTStd: return FETStdFunction(params, dest, sourceMax);
    case kFnMod: return FEModFunction(params, dest, sourceMax);
    case kFnZScore: return FEZScoreFunction(params, dest, sourceMax);
    case kFnDiff: return FEDiffFunction(params, dest, sourceMax);
    case kFnSmooth: return FESmoothFunction(params, dest);
    case kFnFilter: return FEFilterFunction(params, dest, sourceMax);
    case kFnFreq: return FEFreqFunction(params, dest, sourceMax);
    case kFnFreqL: return FEFreqLFunction(params, dest, sourceMax, 0);
    case kFnSquash: return FESquashFunction(params, dest, sourceMax);
    case kFnTMax: return FETMaxFunction(params, dest, sourceMax);
    case kFnTMin: return FETMinFunction(params, dest, sourceMax);
    default: break;
    }
    // Asking ElementwiseFunction keeps the elementwise codes listed in one place, so a new one
    // needs a case there and none in this switch. The running sum has to be named because it
    // answers null there.
    if (ElementwiseFunction(code) || code == kFnRunningSum)
        return FEUnaryFunctions(params, dest, code, sourceMax);
    return kFormulaErrBadToken;
}
