// Matrices.h - the memory wrappers of the curve-fitting code and its small library of dense matrices with
// status codes: copying, identity and zero matrices, row permutations, Gaussian row reduction with a
// choice of pivoting (none, simple, partial, scaled), inversion and back substitution; and the 1-based
// matrices, Gauss-Jordan elimination and covariance re-sorting of the general linear least-squares fit.
//
// | function                                                   | status | built by |
// |------------------------------------------------------------|--------|----------|
// | qv_malloc, qv_calloc, qv_free, qv_cfree                    | built  |          |
// | InitM, AllocateM, DeallocateM, CopyM, MakeIdentityM,       | built  |          |
// | MakeZeroM, SwitchRowsM, SetScaleM, SimplePivotM,           |        |          |
// | PartialPivotM, ScaledPivotM, RowReductionM, GaussElimM,    |        |          |
// | BacksubM                                                   |        |          |
// | matrix, free_matrix, gaussj, covsrt                        | built  |          |
//
// A MatrixRec is a working record (native layout, never stored): rows x cols doubles, each row its own
// zero-filled block, indexes from 0. Every MatrixRec routine reports through its last argument: 0, one of
// the codes below, or the memory error of an allocation (MemError, else memFullErr). A routine that fails
// leaves its result released or empty, except RowReductionM, which keeps what it reached.
//
// The 1-based matrices of matrix() are one block of row pointers (n + 2 of them) over one block of
// (n + 2) x (m + 2) doubles; callers use rows 1..n and columns 1..m.
#pragma once

#include "toolbox/Types.h"

#include <cstdint>

enum MatrixStatus : int16_t {
    kMatrixNotAugmented = 110,      // back substitution given a matrix that is not n by n + 1
    kMatrixNotAllocated = 130,      // a matrix that should hold data holds none, or a size is 0 or less
    kMatrixPivotBelow = 145,        // reduction without pivoting: a usable pivot lies only below the row
    kMatrixScaleBelow = 150,        // scaled pivoting: a row's largest magnitude is below the tolerance
    kMatrixSingular = 155,          // a zero diagonal element, or the last pivot below the tolerance
    kMatrixNotSquare = 160,         // inverting a matrix that is not square
    kMatrixBadMode = 165,           // a row-reduction mode other than 0, 1 and 2
    kMatrixBadPosition = 170,       // a pivot search given a row or column outside the matrix
    kMatrixBadMethod = 175,         // a pivoting method other than 0 to 3
    kMatrixBadPermutation = 180,    // a row permutation entry outside the matrix
    kMatrixNotInvertible = 185,     // inversion: a pivot off the diagonal, or the last pivot below tolerance
};

// Row-reduction methods and modes.
enum : int16_t {
    kPivotNone = 0,
    kPivotSimple = 1,
    kPivotPartial = 2,
    kPivotScaled = 3,
    kReduceBelow = 0,       // zeros below each pivot (Gaussian elimination)
    kReduceAll = 1,         // zeros above and below (Gauss-Jordan)
    kReduceInverse = 2,     // zeros above and below, building the inverse
};

// Status codes of gaussj and the general linear least-squares fit (Regression.h).
enum : int16_t {
    kFitListDuplicate = 1,  // a parameter listed twice
    kFitListIncomplete = 2, // the fitted and the held parameters do not add up
    kFitSingular = 3,       // singular matrix: no unused column can take a pivot
    kFitZeroPivot = 4,      // a pivot of zero
    kFitNoMemory = 5,       // work arrays cannot be had
    kFitTooFew = 7,         // fewer than two points, or no parameter to fit, or more fitted than exist
};

// NewPtr; null when memory runs out.
void* qv_malloc(int32_t size);
// count x size zero-filled bytes, an odd size counted as the next even one; null when memory runs out or
// the product does not fit 32 bits.
void* qv_calloc(int32_t count, int32_t size);
void qv_free(void* block);    // nothing for null
void qv_cfree(void* block);   // the same, for qv_calloc blocks and spline blocks

struct MatrixRec {
    int16_t rows;
    int16_t cols;
    double** data;   // rows pointers, each to cols doubles; null for the empty matrix
};

MatrixRec InitM(int16_t* status);
// rows or cols <= 0: the matrix is released and 130 reported (unless the release reported). A matrix that
// already has these dimensions is left as it is, contents included; otherwise it is made anew, zero-filled.
void AllocateM(MatrixRec* matrix, int16_t rows, int16_t cols, int16_t* status);
void DeallocateM(MatrixRec* matrix, int16_t* status);
// 130 when the source holds no data; else the destination is sized like it and receives its entries.
void CopyM(MatrixRec* destination, const MatrixRec* source, int16_t* status);
void MakeIdentityM(MatrixRec* matrix, int16_t n, int16_t* status);
void MakeZeroM(MatrixRec* matrix, int16_t rows, int16_t cols, int16_t* status);
// destination = source with row i taken from source row permutation[i]; 180 for an entry outside 0..rows-1.
void SwitchRowsM(MatrixRec* destination, const MatrixRec* source, const int16_t* permutation, int16_t* status);
// scales[i] = the largest |a[i][j]| over j < rows (the coefficient columns of an augmented matrix); 150 when
// one is below the tolerance.
void SetScaleM(const MatrixRec* matrix, double tolerance, double* scales, int16_t* status);

// Pivot searches from (row, column), both 1-based, the rows addressed through permutation (0-based row
// numbers). The chosen row's entry is exchanged with the current row's and *sign negated when they differ.
// Answer: the pivot's column, 1-based (the current column when nothing qualifies). First 130 (no data),
// 170 (a position outside the matrix) or 180 (a permutation entry outside it) are checked.
int16_t SimplePivotM(const MatrixRec* matrix, int16_t row, int16_t column, double tolerance, int16_t* permutation,
                     int16_t* sign, int16_t* status);
int16_t PartialPivotM(const MatrixRec* matrix, int16_t row, int16_t column, double tolerance,
                      int16_t* permutation, int16_t* sign, int16_t* status);
int16_t ScaledPivotM(const MatrixRec* matrix, int16_t row, int16_t column, double tolerance, const double* scales,
                     int16_t* permutation, int16_t* sign, int16_t* status);

// Reduces source into result by method (kPivot...) in mode (kReduce...); *sign is the permutation's sign.
// Arguments are checked in this order: 160 (mode 2, not square), 175, 165, 130. Modes 0 and 1 answer 155
// when the last diagonal pivot is below the tolerance and leave the rows in pivot order; mode 2 answers 185
// for a pivot off the diagonal or a last pivot below the tolerance, and on success leaves the inverse.
void RowReductionM(MatrixRec* result, const MatrixRec* source, double tolerance, int16_t method, int16_t* sign,
                   int16_t mode, int16_t* status);
// RowReductionM in mode 0, the sign discarded.
void GaussElimM(MatrixRec* result, const MatrixRec* source, double tolerance, int16_t method, int16_t* status);
// Solves the upper-triangular n by n + 1 augmented matrix into an n by 1 solution: 130 without data, 110 when
// it is not n by n + 1, 155 for a zero on the diagonal.
void BacksubM(MatrixRec* solution, const MatrixRec* upper, int16_t* status);

// A 1-based n x m matrix (see above), zero-filled; null when either block cannot be had (nothing is kept
// then) or a size is below 1.
double** matrix(int32_t n, int32_t m);
void free_matrix(double** a);
// Gauss-Jordan elimination with full pivoting of the 1-based n x n matrix a, solving for the m right-hand
// sides in the columns of b (n x m): a becomes its inverse, b the solutions. The pivot is the largest
// magnitude among the rows and columns not yet pivoted, a later one winning a tie. 0, kFitSingular,
// kFitZeroPivot or kFitNoMemory.
int16_t gaussj(double** a, int32_t n, double** b, int32_t m);
// Spreads the covariance of the fitted parameters, held in the leading fitted x fitted block of the 1-based
// m x m covar, to their places list[1..fitted] (the held ones listed after them get zero rows and columns),
// and mirrors it into a symmetric matrix.
void covsrt(double** covar, int32_t m, const int32_t* list, int32_t fitted);
