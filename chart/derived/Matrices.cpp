// Matrices.cpp - memory wrappers, the MatrixRec library and the 1-based matrices of the general fit.
#include "chart/derived/Matrices.h"

#include "toolbox/memory/Handles.h"

#include <cmath>
#include <cstring>
#include <utility>

// Allocates zero-filled and raw blocks and builds two kinds of double matrix on them. A MatrixRec
// holds separately allocated rows; its operations report through a status, and reduction exchanges
// entries of a 0-based permutation rather than rows, restoring row order only when the result is
// written. RowReductionM copies its source, walks pivot by pivot through a chosen search, and
// delivers an echelon form or an inverse; GaussElimM gives the form that BacksubM solves when the
// source is augmented. The second kind, from matrix(), is one block indexed from 1: gaussj inverts
// it in place and covsrt spreads a fitted block over all parameters.
void* qv_malloc(int32_t size)
{
    if (size <= 0)
        return nullptr;
    return NewPtr(size);
}

// Rounds the element size up to an even number before multiplying, so 5 elements of 3 bytes take 5
// * 4 = 20 bytes. A non-positive count or size, or a total above INT32_MAX, gives null without
// calling the memory manager.
void* qv_calloc(int32_t count, int32_t size)
{
    if (count <= 0 || size <= 0)
        return nullptr;
    // Widened before the 1 is added: a size of INT32_MAX would overflow in 32 bits.
    const int64_t even = (int64_t(size) + 1) & ~int64_t(1);
    const int64_t bytes = int64_t(count) * even;
    if (bytes > INT32_MAX)
        return nullptr;
    return NewPtrClear(Size(bytes));
}

void qv_free(void* block)
{
    if (block)
        DisposePtr(Ptr(block));
}

void qv_cfree(void* block)
{
    qv_free(block);
}

namespace {

// Call it only after an allocation has failed. MemError can still read noErr then, because
// qv_calloc refuses an oversized request on its own, so memFullErr stands in and a failure is not
// reported as 0.
int16_t MemoryStatus()
{
    const OSErr err = MemError();
    return err != noErr ? err : OSErr(memFullErr);
}

bool HasData(const MatrixRec* m)
{
    return m && m->data && m->rows > 0 && m->cols > 0;
}

// The row pointers and rows of a rows x cols matrix, zero-filled; false (nothing kept) when memory runs out.
bool MakeRows(MatrixRec* m, int16_t rows, int16_t cols)
{
    auto** data = static_cast<double**>(qv_calloc(rows, int32_t(sizeof(double*))));
    if (!data)
        return false;
    for (int16_t r = 0; r < rows; ++r) {
        data[r] = static_cast<double*>(qv_calloc(cols, int32_t(sizeof(double))));
        if (!data[r]) {
            // Only the rows before r exist at this point. The record is written after the last row
            // succeeds, so a failure leaves m as it was.
            for (int16_t k = 0; k < r; ++k)
                qv_cfree(data[k]);
            qv_cfree(data);
            return false;
        }
    }
    m->rows = rows;
    m->cols = cols;
    m->data = data;
    return true;
}

// Frees the rows by the record's own row count, so rows and data must change together. Resetting
// the record makes a second release do nothing.
void Release(MatrixRec* m)
{
    if (m->data) {
        for (int16_t r = 0; r < m->rows; ++r)
            qv_cfree(m->data[r]);
        qv_cfree(m->data);
    }
    *m = MatrixRec{};
}

// Whether every permutation entry from row (0-based) on names a row of the matrix.
bool PermutationInside(const MatrixRec* m, const int16_t* permutation)
{
    // Tests the range only. A repeated index passes, so keeping the entries distinct is up to
    // whoever fills the permutation.
    for (int16_t r = 0; r < m->rows; ++r)
        if (permutation[r] < 0 || permutation[r] >= m->rows)
            return false;
    return true;
}

// The common checks of the pivot searches: 0, or the status to report.
int16_t CheckPivotArguments(const MatrixRec* m, int16_t row, int16_t column, const int16_t* permutation)
{
    if (!HasData(m))
        return kMatrixNotAllocated;
    if (row < 1 || column < 1 || row > m->rows || column > m->cols)
        return kMatrixBadPosition;
    if (!PermutationInside(m, permutation))
        return kMatrixBadPermutation;
    return 0;
}

// Swaps two permutation entries and flips the sign, which thus follows the parity of the
// exchanges. An entry exchanged with itself is no exchange and must leave the sign alone.
void Exchange(int16_t* permutation, int16_t current, int16_t chosen, int16_t* sign)
{
    if (chosen == current)
        return;
    const int16_t t = permutation[current];
    permutation[current] = permutation[chosen];
    permutation[chosen] = t;
    *sign = int16_t(-*sign);
}

// The largest-magnitude search shared by the partial and scaled searches: the measure of an entry is
// |a| / scale (scale 1 for the partial search).
int16_t LargestPivot(const MatrixRec* m, int16_t row, int16_t column, double tolerance, const double* scales,
                     int16_t* permutation, int16_t* sign)
{
    const int16_t i = int16_t(row - 1);
    int16_t j = int16_t(column - 1);
    for (;;) {
        int16_t best = i;
        // Starting below zero lets a column of zeros still name a row, and the strict comparison
        // below keeps the first of equal entries.
        double largest = -1;
        for (int16_t r = i; r < m->rows; ++r) {
            double measure = std::fabs(m->data[permutation[r]][j]);
            // Scales are indexed by the original row number, as the data are, so they stay put
            // when the permutation changes.
            if (scales)
                measure /= scales[permutation[r]];
            if (measure > largest) {
                largest = measure;
                best = r;
            }
        }
        // A column whose largest measure is within the tolerance is passed over for the next one
        // to the right. The last column ends the search whatever it holds, with no status set, so
        // the caller has to test the pivot itself, as ReduceRows does.
        if (largest > tolerance || j == m->cols - 1) {
            Exchange(permutation, i, best, sign);
            return int16_t(j + 1);
        }
        ++j;
    }
}

}  // namespace

MatrixRec InitM(int16_t* status)
{
    *status = 0;
    return MatrixRec{};
}

// The record must already be initialised, since a change of shape releases what it holds. A matrix
// of the right shape is kept with its old values; new rows start at zero. A non-positive dimension
// empties the record and reports kMatrixNotAllocated, and a failed allocation leaves it empty too.
void AllocateM(MatrixRec* matrix, int16_t rows, int16_t cols, int16_t* status)
{
    *status = 0;
    if (rows <= 0 || cols <= 0) {
        DeallocateM(matrix, status);
        if (*status == 0)
            *status = kMatrixNotAllocated;
        return;
    }
    if (matrix->data && matrix->rows == rows && matrix->cols == cols)
        return;
    Release(matrix);
    if (!MakeRows(matrix, rows, cols))
        *status = MemoryStatus();
}

void DeallocateM(MatrixRec* matrix, int16_t* status)
{
    *status = 0;
    Release(matrix);
}

// Copies row by row because the rows are separate blocks. An empty source is reported before the
// destination is touched, and copying a matrix onto itself does nothing.
void CopyM(MatrixRec* destination, const MatrixRec* source, int16_t* status)
{
    *status = 0;
    if (!HasData(source)) {
        *status = kMatrixNotAllocated;
        return;
    }
    if (destination == source)
        return;
    AllocateM(destination, source->rows, source->cols, status);
    if (*status != 0)
        return;
    for (int16_t r = 0; r < source->rows; ++r)
        std::memcpy(destination->data[r], source->data[r], sizeof(double) * size_t(source->cols));
}

void MakeZeroM(MatrixRec* matrix, int16_t rows, int16_t cols, int16_t* status)
{
    AllocateM(matrix, rows, cols, status);
    if (*status != 0)
        return;
    // Needed although new rows come zeroed: AllocateM keeps the old values when the shape already
    // fits.
    for (int16_t r = 0; r < rows; ++r)
        std::memset(matrix->data[r], 0, sizeof(double) * size_t(cols));
}

void MakeIdentityM(MatrixRec* matrix, int16_t n, int16_t* status)
{
    MakeZeroM(matrix, n, n, status);
    if (*status != 0)
        return;
    for (int16_t r = 0; r < n; ++r)
        matrix->data[r][r] = 1.0;
}

// Row r of the destination becomes row permutation[r] of the source: with {2, 0, 1} the first row
// is the source's third.
void SwitchRowsM(MatrixRec* destination, const MatrixRec* source, const int16_t* permutation, int16_t* status)
{
    *status = 0;
    if (!HasData(source)) {
        *status = kMatrixNotAllocated;
        return;
    }
    if (!PermutationInside(source, permutation)) {
        *status = kMatrixBadPermutation;
        return;
    }
    // Reading from a copy lets destination and source be the same matrix. If the copy fails it is
    // left empty, so the early return has nothing to release.
    MatrixRec copy = InitM(status);
    CopyM(&copy, source, status);
    if (*status != 0)
        return;
    AllocateM(destination, source->rows, source->cols, status);
    if (*status == 0)
        for (int16_t r = 0; r < source->rows; ++r)
            std::memcpy(destination->data[r], copy.data[permutation[r]], sizeof(double) * size_t(source->cols));
    Release(&copy);
}

// Stores the largest magnitude of each row, the divisor ScaledPivotM uses. A row below the
// tolerance sets kMatrixScaleBelow, but the remaining scales are still filled.
void SetScaleM(const MatrixRec* matrix, double tolerance, double* scales, int16_t* status)
{
    *status = 0;
    if (!HasData(matrix)) {
        *status = kMatrixNotAllocated;
        return;
    }
    // Limits the search to the square part: in a 3 x 4 augmented matrix the right-hand side in the
    // fourth column does not affect the scales.
    const int16_t columns = matrix->cols < matrix->rows ? matrix->cols : matrix->rows;
    for (int16_t r = 0; r < matrix->rows; ++r) {
        double largest = 0;
        for (int16_t c = 0; c < columns; ++c)
            largest = std::fmax(largest, std::fabs(matrix->data[r][c]));
        scales[r] = largest;
        if (largest < tolerance)
            *status = kMatrixScaleBelow;
    }
}

int16_t SimplePivotM(const MatrixRec* matrix, int16_t row, int16_t column, double tolerance, int16_t* permutation,
                     int16_t* sign, int16_t* status)
{
    *status = CheckPivotArguments(matrix, row, column, permutation);
    if (*status != 0)
        return column;
    const int16_t i = int16_t(row - 1);
    if (matrix->data[permutation[i]][column - 1] != 0)
        return column;
    // Scans downward within a column before moving right, and takes the first entry that reaches
    // the tolerance rather than the largest. When nothing qualifies, the given column comes back
    // with the permutation unchanged and status 0.
    for (int16_t j = int16_t(column - 1); j < matrix->cols; ++j)
        for (int16_t r = i; r < matrix->rows; ++r)
            if (std::fabs(matrix->data[permutation[r]][j]) >= tolerance) {
                Exchange(permutation, i, r, sign);
                return int16_t(j + 1);
            }
    return column;
}

int16_t PartialPivotM(const MatrixRec* matrix, int16_t row, int16_t column, double tolerance,
                      int16_t* permutation, int16_t* sign, int16_t* status)
{
    *status = CheckPivotArguments(matrix, row, column, permutation);
    if (*status != 0)
        return column;
    return LargestPivot(matrix, row, column, tolerance, nullptr, permutation, sign);
}

// Compares entries relative to their row's scale, and the tolerance applies to that ratio. With
// rows {1, 1000} and {1, 1} the measures in column 1 are 0.001 and 1, so the second row is chosen,
// where the partial search would keep the first.
int16_t ScaledPivotM(const MatrixRec* matrix, int16_t row, int16_t column, double tolerance, const double* scales,
                     int16_t* permutation, int16_t* sign, int16_t* status)
{
    *status = CheckPivotArguments(matrix, row, column, permutation);
    if (*status != 0)
        return column;
    return LargestPivot(matrix, row, column, tolerance, scales, permutation, sign);
}

namespace {

// One elimination step of RowReductionM at pivot (i, j) of the permuted rows: rows below (and above in
// modes 1 and 2) lose their entries in column j; the inverse (mode 2) takes the same row operations.
void Eliminate(MatrixRec* a, MatrixRec* inverse, const int16_t* perm, int16_t i, int16_t j, double tolerance,
               int16_t mode)
{
    const double* pivotRow = a->data[perm[i]];
    for (int16_t r = 0; r < a->rows; ++r) {
        if (r == i || (r < i && mode == kReduceBelow))
            continue;
        double* row = a->data[perm[r]];
        if (row[j] == 0)
            continue;
        // With pivot row {2, 4} and row {1, 5}, f is 0.5 and the row becomes {0, 3}. The entry in
        // column j is set to zero outright, so no rounding residue remains there.
        const double f = row[j] / pivotRow[j];
        row[j] = 0;
        for (int16_t k = int16_t(j + 1); k < a->cols; ++k) {
            row[k] -= f * pivotRow[k];
            // Remainders below the tolerance become exact zeros, so later steps do not take
            // rounding noise for a value.
            if (std::fabs(row[k]) < tolerance)
                row[k] = 0;
        }
        if (mode == kReduceInverse) {
            const double* pivotInverse = inverse->data[perm[i]];
            double* rowInverse = inverse->data[perm[r]];
            // Runs from column 0, unlike the loop above: the inverse's rows can hold values left
            // of the pivot column.
            for (int16_t k = 0; k < inverse->cols; ++k)
                rowInverse[k] -= f * pivotInverse[k];
        }
    }
}

// Method 0: the column's entry at the row itself, or 145 when one below it would do; skip: the whole
// column (from the row down) is below the tolerance.
int16_t NoPivot(const MatrixRec* a, const int16_t* perm, int16_t i, int16_t j, double tolerance, bool* skip)
{
    *skip = false;
    // An entry that only just reaches the tolerance is accepted as it is, without comparing it
    // with those below.
    if (std::fabs(a->data[perm[i]][j]) >= tolerance)
        return 0;
    for (int16_t r = int16_t(i + 1); r < a->rows; ++r)
        if (std::fabs(a->data[perm[r]][j]) >= tolerance)
            return kMatrixPivotBelow;
    *skip = true;
    return 0;
}

// The walk of step 3: pivots chosen by method, eliminations, until the rows or columns run out or a
// status is set.
void ReduceRows(MatrixRec* a, MatrixRec* inverse, int16_t* perm, const double* scales, double tolerance,
                int16_t method, int16_t* sign, int16_t mode, int16_t* status)
{
    int16_t i = 0, j = 0;
    while (i < a->rows && j < a->cols && *status == 0) {
        if (method == kPivotNone) {
            bool skip = false;
            if ((*status = NoPivot(a, perm, i, j, tolerance, &skip)) != 0)
                break;
            if (skip) {
                // Only the column advances: row i still needs a pivot and looks for it in the next
                // column.
                ++j;
                continue;
            }
        } else {
            const int16_t row = int16_t(i + 1), column = int16_t(j + 1);
            const int16_t found = method == kPivotSimple    ? SimplePivotM(a, row, column, tolerance, perm, sign, status)
                                  : method == kPivotPartial ? PartialPivotM(a, row, column, tolerance, perm, sign, status)
                                                            : ScaledPivotM(a, row, column, tolerance, scales, perm, sign,
                                                                           status);
            if (*status != 0)
                break;
            // The search may have moved right past columns without a usable pivot, so j follows
            // the column it found, converted back to 0-based.
            j = int16_t(found - 1);
        }
        // An inverse needs its pivots on the diagonal. A pivot found further right means column i
        // offered none.
        if (mode == kReduceInverse && j != i) {
            *status = kMatrixNotInvertible;
            break;
        }
        double& pivot = a->data[perm[i]][j];
        // The searches can return an entry too small to divide by. It is made an exact zero and
        // its elimination skipped, and the walk moves on to the next row and column.
        if (std::fabs(pivot) < tolerance)
            pivot = 0;
        else
            Eliminate(a, inverse, perm, i, j, tolerance, mode);
        ++i;
        ++j;
    }
}

}  // namespace

// Works on a copy and no longer reads source when it writes result, so the two may be the same
// matrix. Rejected arguments leave both result and sign untouched. In the inverse mode an identity
// matrix receives the same row operations as the copy.
void RowReductionM(MatrixRec* result, const MatrixRec* source, double tolerance, int16_t method, int16_t* sign,
                   int16_t mode, int16_t* status)
{
    *status = 0;
    if (mode == kReduceInverse && HasData(source) && source->rows != source->cols)
        *status = kMatrixNotSquare;
    else if (method < kPivotNone || method > kPivotScaled)
        *status = kMatrixBadMethod;
    else if (mode < kReduceBelow || mode > kReduceInverse)
        *status = kMatrixBadMode;
    else if (!HasData(source))
        *status = kMatrixNotAllocated;
    if (*status != 0)
        return;
    *sign = 1;
    MatrixRec a = InitM(status), inverse = InitM(status);
    CopyM(&a, source, status);
    if (*status == 0 && mode == kReduceInverse)
        MakeIdentityM(&inverse, source->rows, status);
    auto* perm = static_cast<int16_t*>(qv_calloc(source->rows, int32_t(sizeof(int16_t))));
    auto* scales = method == kPivotScaled ? static_cast<double*>(qv_calloc(source->rows, int32_t(sizeof(double))))
                                          : nullptr;
    if (*status == 0 && (!perm || (method == kPivotScaled && !scales)))
        *status = MemoryStatus();
    if (*status == 0) {
        for (int16_t r = 0; r < source->rows; ++r)
            perm[r] = r;
        if (method == kPivotScaled)
            SetScaleM(&a, tolerance, scales, status);
    }
    if (*status == 0)
        ReduceRows(&a, &inverse, perm, scales, tolerance, method, sign, mode, status);
    if (HasData(&a) && perm) {
        // The last diagonal entry of the square part: for 3 x 4 this is row 2, column 2, so the
        // augmented column is not tested.
        const int16_t last = int16_t((a.rows < a.cols ? a.rows : a.cols) - 1);
        if (*status == 0 && std::fabs(a.data[perm[last]][last]) < tolerance)
            *status = mode == kReduceInverse ? kMatrixNotInvertible : kMatrixSingular;
        int16_t ignored = 0;
        if (mode == kReduceInverse && *status == 0) {
            for (int16_t r = 0; r < a.rows; ++r) {
                // Elimination clears the other entries of a column but leaves the pivot unscaled.
                // Dividing the inverse's row finishes the job: for diagonal entries 2 and 4 its
                // rows are divided by 2 and 4. The copy itself is discarded, so it needs no
                // scaling.
                const double pivot = a.data[perm[r]][r];
                for (int16_t k = 0; k < inverse.cols; ++k)
                    inverse.data[perm[r]][k] /= pivot;
            }
            SwitchRowsM(result, &inverse, perm, &ignored);
        } else {
            // What the walk reached, its rows in pivot order, whatever the status.
            SwitchRowsM(result, &a, perm, &ignored);
        }
    }
    // Reached after failures too: releasing an empty record and freeing null both do nothing.
    Release(&a);
    Release(&inverse);
    qv_cfree(perm);
    qv_cfree(scales);
}

void GaussElimM(MatrixRec* result, const MatrixRec* source, double tolerance, int16_t method, int16_t* status)
{
    int16_t sign = 1;
    RowReductionM(result, source, tolerance, method, &sign, kReduceBelow, status);
}

// Solves an upper triangular system of n rows and n + 1 columns, the last being the right-hand
// side. For {2, 1, 5} and {0, 3, 6} the last unknown is 6 / 3 = 2 and the first (5 - 1 * 2) / 2 =
// 1.5. Entries below the diagonal are not read.
void BacksubM(MatrixRec* solution, const MatrixRec* upper, int16_t* status)
{
    *status = 0;
    if (!HasData(upper)) {
        *status = kMatrixNotAllocated;
        return;
    }
    const int16_t n = upper->rows;
    if (upper->cols != n + 1) {
        *status = kMatrixNotAugmented;
        return;
    }
    // All divisors are checked before the solution is allocated, so a singular system leaves the
    // caller's solution as it was.
    for (int16_t r = 0; r < n; ++r)
        if (upper->data[r][r] == 0) {
            *status = kMatrixSingular;
            return;
        }
    // The solution must not be the same record as upper: the shapes differ, so this call would
    // release the system before it is read.
    AllocateM(solution, n, 1, status);
    if (*status != 0)
        return;
    double** a = upper->data;
    for (int16_t j = int16_t(n - 1); j >= 0; --j) {
        long double sum = a[j][n];
        for (int16_t k = int16_t(j + 1); k < n; ++k)
            sum -= static_cast<long double>(a[j][k]) * solution->data[k][0];
        solution->data[j][0] = double(sum / a[j][j]);
    }
}

// ---- The 1-based matrices of the general fit --------------------------------------------------------------

double** matrix(int32_t n, int32_t m)
{
    if (n < 1 || m < 1 || n > 0x7FFF || m > 0x7FFF)
        return nullptr;
    auto** rows = static_cast<double**>(qv_calloc(n + 2, int32_t(sizeof(double*))));
    if (!rows)
        return nullptr;
    // One spare row and column on both sides makes indices 0 to n + 1 valid. At the largest
    // dimensions the product is 32769 * 32769, which still fits 32 bits; qv_calloc then checks the
    // byte total in 64 bits.
    auto* block = static_cast<double*>(qv_calloc((n + 2) * (m + 2), int32_t(sizeof(double))));
    if (!block) {
        qv_cfree(rows);
        return nullptr;
    }
    for (int32_t i = 0; i < n + 2; ++i)
        rows[i] = block + size_t(i) * size_t(m + 2);
    return rows;
}

void free_matrix(double** a)
{
    if (!a)
        return;
    // Row 0 points at the start of the single block, so a[0] must still be the pointer matrix()
    // stored.
    qv_cfree(a[0]);
    qv_cfree(a);
}

// Gauss-Jordan elimination with full pivoting over indices 1 to n: a is replaced by its inverse
// and the m right-hand sides in b by their solutions. With m = 0, b is not read. A failure status
// leaves both partly reduced.
int16_t gaussj(double** a, int32_t n, double** b, int32_t m)
{
    auto* pivoted = static_cast<int16_t*>(qv_calloc(n + 1, int32_t(sizeof(int16_t))));
    auto* fromRow = static_cast<int16_t*>(qv_calloc(n + 1, int32_t(sizeof(int16_t))));
    auto* toColumn = static_cast<int16_t*>(qv_calloc(n + 1, int32_t(sizeof(int16_t))));
    int16_t status = 0;
    if (!pivoted || !fromRow || !toColumn)
        status = kFitNoMemory;
    for (int32_t step = 1; step <= n && status == 0; ++step) {
        // The largest entry among the rows and columns not pivoted yet; a later one wins a tie.
        int32_t row = 0, column = 0;
        double largest = 0;
        for (int32_t j = 1; j <= n; ++j) {
            if (pivoted[j])
                continue;
            for (int32_t k = 1; k <= n; ++k)
                if (!pivoted[k] && std::fabs(a[j][k]) >= largest) {
                    largest = std::fabs(a[j][k]);
                    row = j;
                    column = k;
                }
        }
        if (column == 0) {   // every candidate is not a number: the column would be taken twice
            status = kFitSingular;
            break;
        }
        // One mark serves for both the row and the column, because the exchange below moves the
        // pivot row to the index of its column.
        pivoted[column] = 1;
        // The pivot goes onto the diagonal: rows exchanged, the exchange remembered for the columns.
        if (row != column) {
            for (int32_t k = 1; k <= n; ++k)
                std::swap(a[row][k], a[column][k]);
            for (int32_t k = 1; k <= m; ++k)
                std::swap(b[row][k], b[column][k]);
        }
        fromRow[step] = int16_t(row);
        toColumn[step] = int16_t(column);
        if (a[column][column] == 0) {
            status = kFitZeroPivot;
            break;
        }
        const double inverse = 1.0 / a[column][column];
        // The inverse grows in the place of the column being cleared: the pivot's slot is set to 1
        // before scaling and the other rows' slots to 0 before subtraction. For a 1 x 1 system
        // with a = 4 and b = 8 this leaves a = 0.25 and b = 2.
        a[column][column] = 1.0;
        for (int32_t k = 1; k <= n; ++k)
            a[column][k] *= inverse;
        for (int32_t k = 1; k <= m; ++k)
            b[column][k] *= inverse;
        for (int32_t r = 1; r <= n; ++r) {
            if (r == column)
                continue;
            const double f = a[r][column];
            a[r][column] = 0;
            for (int32_t k = 1; k <= n; ++k)
                a[r][k] -= a[column][k] * f;
            for (int32_t k = 1; k <= m; ++k)
                b[r][k] -= b[column][k] * f;
        }
    }
    if (status == 0) {
        // The inverse's columns come back in the order of the row exchanges, undone last to first.
        for (int32_t step = n; step >= 1; --step)
            if (fromRow[step] != toColumn[step])
                for (int32_t k = 1; k <= n; ++k)
                    std::swap(a[k][fromRow[step]], a[k][toColumn[step]]);
    }
    qv_cfree(pivoted);
    qv_cfree(fromRow);
    qv_cfree(toColumn);
    return status;
}

// Moves the covariances of the fitted parameters, packed in the leading block, to the positions
// named by list; the other parameters get zero rows and columns. With m = 3, list {1, 3} and
// fitted = 2, entry [1][2] ends at [3][1] and [1][3], and [2][2] at [3][3]. The first fitted
// entries of list must be distinct and within 1 to m.
void covsrt(double** covar, int32_t m, const int32_t* list, int32_t fitted)
{
    // The fitted block's upper triangle is the information; the lower triangle takes the spread entries,
    // row 0 (spare in a matrix() block) the diagonal for a moment.
    for (int32_t j = 1; j < m; ++j)
        for (int32_t i = j + 1; i <= m; ++i)
            covar[i][j] = 0;
    for (int32_t i = 1; i < fitted; ++i)
        for (int32_t j = i + 1; j <= fitted; ++j) {
            // The larger index becomes the row, so the target lies below the diagonal and no
            // packed entry above it is overwritten before it is read.
            const int32_t p = list[i], q = list[j];
            if (p > q)
                covar[p][q] = covar[i][j];
            else
                covar[q][p] = covar[i][j];
        }
    for (int32_t j = 1; j <= m; ++j) {
        // The diagonal goes through row 0 because a direct move could overwrite an entry not read
        // yet: with list {2, 3}, writing [2][2] first would lose the second variance.
        covar[0][j] = j <= fitted ? covar[j][j] : 0;
        covar[j][j] = 0;
    }
    for (int32_t j = 1; j <= fitted; ++j)
        covar[list[j]][list[j]] = covar[0][j];
    for (int32_t j = 1; j <= m; ++j)
        covar[0][j] = 0;
    // Mirrors the finished lower triangle upward, which also replaces the packed entries left
    // there.
    for (int32_t j = 2; j <= m; ++j)
        for (int32_t i = 1; i < j; ++i)
            covar[i][j] = covar[j][i];
}
