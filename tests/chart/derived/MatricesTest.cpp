// MatricesTest.cpp - the matrix library's statuses and solutions, Gauss-Jordan elimination and the covariance
// re-sorting of the general fit.
#include "chart/derived/Matrices.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A matrix filled from rows (an empty list: the empty matrix).
MatrixRec Make(const std::vector<std::vector<double>>& rows)
{
    int16_t status = 0;
    MatrixRec m = InitM(&status);
    if (rows.empty())
        return m;
    // The first row sets the column count, so no later row may be longer. A shorter one would
    // leave zeros, since new storage is zero-filled.
    AllocateM(&m, int16_t(rows.size()), int16_t(rows[0].size()), &status);
    EXPECT_EQ(status, 0);
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            m.data[r][c] = rows[r][c];
    return m;
}

// The status is ignored: the call is also made for matrices that a failed step left without data,
// such as x in Solve after a singular reduction.
void Free(MatrixRec* m)
{
    int16_t status = 0;
    DeallocateM(m, &status);
}

TEST(Matrices, AllocateKeepsAMatrixOfTheSameSizeAndRefusesNoSize)
{
    MatrixRec m = Make({{1, 2}, {3, 4}});
    int16_t status = -1;
    AllocateM(&m, 2, 2, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(m.data[1][0], 3) << "same size: contents kept";
    AllocateM(&m, 3, 2, &status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(m.data[1][0], 0) << "a new size is made anew, zero-filled";
    // A zero dimension leaves m with null data and no rows, so the test ends without a call to
    // Free.
    AllocateM(&m, 0, 2, &status);
    EXPECT_EQ(status, kMatrixNotAllocated);
    EXPECT_EQ(m.data, nullptr);
    EXPECT_EQ(m.rows, 0);
}

// Solves A x = b (augmented rows) by reduction and back substitution.
std::vector<double> Solve(const std::vector<std::vector<double>>& augmented, int16_t method, int16_t* status)
{
    MatrixRec a = Make(augmented), reduced = InitM(status), x = InitM(status);
    // Back substitution runs only if the reduction succeeded, so the caller sees the status of the
    // first step that failed, and the returned list is then empty.
    GaussElimM(&reduced, &a, 1e-200, method, status);
    std::vector<double> out;
    if (*status == 0) {
        BacksubM(&x, &reduced, status);
        for (int16_t r = 0; *status == 0 && r < x.rows; ++r)
            out.push_back(x.data[r][0]);
    }
    Free(&a);
    Free(&reduced);
    Free(&x);
    return out;
}

TEST(Matrices, EveryPivotingMethodSolvesASystemThatNeedsARowExchange)
{
    // x = 1, y = 2, z = 3; the first pivot is zero.
    const std::vector<std::vector<double>> system = {{0, 2, 1, 7}, {1, 1, 1, 6}, {2, 1, 3, 13}};
    // Row 1 starts with 0, so a usable pivot has to come from row 2 or 3. Whichever row a method
    // picks, the solution must be the same.
    for (int16_t method : {kPivotSimple, kPivotPartial, kPivotScaled}) {
        int16_t status = -1;
        const std::vector<double> x = Solve(system, method, &status);
        ASSERT_EQ(status, 0) << "method " << method;
        ASSERT_EQ(x.size(), 3u);
        EXPECT_NEAR(x[0], 1, 1e-14);
        EXPECT_NEAR(x[1], 2, 1e-14);
        EXPECT_NEAR(x[2], 3, 1e-14);
    }
    int16_t status = 0;
    Solve(system, kPivotNone, &status);
    EXPECT_EQ(status, kMatrixPivotBelow) << "without pivoting the usable pivot lies below";
}

TEST(Matrices, SingularAndMisshapenSystemsAnswerTheirCodes)
{
    int16_t status = 0;
    // Partial pivoting takes the 2 of the second row as first pivot. The other row then keeps 2 -
    // 0.5 x 4 = 0 in column 2, which leaves no second pivot.
    Solve({{1, 2, 3}, {2, 4, 6}}, kPivotPartial, &status);
    EXPECT_EQ(status, kMatrixSingular) << "singular 2 x 3 with partial pivoting";

    // Back substitution wants one column more than rows, for the right-hand side, so a square
    // matrix is refused for its shape although its diagonal is full. The next matrix has the right
    // shape but a zero as its second pivot.
    MatrixRec square = Make({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}), x = InitM(&status);
    BacksubM(&x, &square, &status);
    EXPECT_EQ(status, kMatrixNotAugmented) << "back substitution of a 3 x 3";
    MatrixRec zeroDiagonal = Make({{1, 2, 3}, {0, 0, 1}});
    BacksubM(&x, &zeroDiagonal, &status);
    EXPECT_EQ(status, kMatrixSingular);
    MatrixRec empty = InitM(&status);
    BacksubM(&x, &empty, &status);
    EXPECT_EQ(status, kMatrixNotAllocated);
    Free(&square);
    Free(&zeroDiagonal);
}

TEST(Matrices, RowReductionChecksItsArgumentsInOrder)
{
    struct Case {
        std::vector<std::vector<double>> source;
        int16_t method, mode, want;
        const char* why;
    };
    // The first two cases break more than one rule at once, so the code that comes back tells
    // which check runs first. In the last, 1 x 4 - 2 x 2 = 0 rules out an inverse.
    const Case cases[] = {
        {{{1, 2, 3}}, 9, kReduceInverse, kMatrixNotSquare, "not square is tested before the method"},
        {{{1, 2}, {3, 4}}, 9, 7, kMatrixBadMethod, "the method before the mode"},
        {{{1, 2}, {3, 4}}, kPivotPartial, 7, kMatrixBadMode, "the mode before the data"},
        {{}, kPivotPartial, kReduceBelow, kMatrixNotAllocated, "no data"},
        {{{1, 2}, {2, 4}}, kPivotPartial, kReduceInverse, kMatrixNotInvertible, "a singular matrix has no inverse"},
    };
    for (const Case& c : cases) {
        int16_t status = 0, sign = 0;
        MatrixRec source = Make(c.source), result = InitM(&status);
        RowReductionM(&result, &source, 1e-12, c.method, &sign, c.mode, &status);
        EXPECT_EQ(status, c.want) << c.why;
        Free(&source);
        Free(&result);
    }
}

TEST(Matrices, InversionAndGaussJordanAgree)
{
    const std::vector<std::vector<double>> a = {{4, 7, 2}, {3, 6, 1}, {2, 5, 3}};
    MatrixRec source = Make(a), inverse = Make({});
    int16_t status = -1, sign = 0;
    RowReductionM(&inverse, &source, 1e-12, kPivotPartial, &sign, kReduceInverse, &status);
    ASSERT_EQ(status, 0);
    // These arrays count rows and columns from 1, whereas the data of a MatrixRec counts from 0,
    // hence the i + 1 and j + 1 wherever the two are filled or compared.
    double** g = matrix(3, 3);
    double** b = matrix(3, 1);
    ASSERT_TRUE(g && b);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            g[i + 1][j + 1] = a[i][j];
    b[1][1] = 1;
    b[2][1] = 2;
    b[3][1] = 3;
    // gaussj works in place: g becomes its own inverse and b the solution, so the check below
    // multiplies with the untouched list a. The right-hand side was 1, 2, 3, which is i + 1 in row
    // i.
    ASSERT_EQ(gaussj(g, 3, b, 1), 0);
    for (int i = 0; i < 3; ++i) {
        double row = 0;
        for (int j = 0; j < 3; ++j) {
            EXPECT_NEAR(g[i + 1][j + 1], inverse.data[i][j], 1e-13) << i << "," << j;
            row += a[i][j] * b[j + 1][1];
        }
        EXPECT_NEAR(row, i + 1, 1e-13) << "b holds the solution";
    }
    free_matrix(g);
    free_matrix(b);
    Free(&source);
    Free(&inverse);
}

TEST(Matrices, GaussJordanReportsASingularMatrix)
{
    double** g = matrix(2, 2);
    double** b = matrix(2, 1);
    g[1][1] = 1;
    g[1][2] = 2;
    g[2][1] = 2;
    g[2][2] = 4;
    const int16_t status = gaussj(g, 2, b, 1);
    EXPECT_TRUE(status == kFitSingular || status == kFitZeroPivot) << status;
    free_matrix(g);
    free_matrix(b);
}

TEST(Matrices, PivotSearchesCheckPositionsAndPermutations)
{
    MatrixRec m = Make({{1, 2}, {3, 4}});
    // The array bad names row 5 of a two-row matrix. Permutation entries count from 0, but the
    // position arguments count from 1: column 0 is refused below, and position 1, 1 is the first
    // entry.
    int16_t permutation[2] = {0, 1}, bad[2] = {0, 5}, sign = 1, status = 0;
    PartialPivotM(&m, 3, 1, 1e-12, permutation, &sign, &status);
    EXPECT_EQ(status, kMatrixBadPosition);
    SimplePivotM(&m, 1, 0, 1e-12, permutation, &sign, &status);
    EXPECT_EQ(status, kMatrixBadPosition);
    PartialPivotM(&m, 1, 1, 1e-12, bad, &sign, &status);
    EXPECT_EQ(status, kMatrixBadPermutation);
    EXPECT_EQ(PartialPivotM(&m, 1, 1, 1e-12, permutation, &sign, &status), 1);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(permutation[0], 1) << "the larger entry, 3, becomes the pivot";
    EXPECT_EQ(sign, -1);
    double scales[2] = {};
    MatrixRec zeroRow = Make({{0, 0}, {1, 1}});
    SetScaleM(&zeroRow, 1e-12, scales, &status);
    EXPECT_EQ(status, kMatrixScaleBelow);
    MatrixRec out = InitM(&status);
    SwitchRowsM(&out, &m, bad, &status);
    EXPECT_EQ(status, kMatrixBadPermutation);
    Free(&m);
    Free(&zeroRow);
    Free(&out);
}

TEST(Matrices, CovarianceIsSpreadToTheListedParametersAndMirrored)
{
    // Fitted parameters 3 and 1 (in that order) of four; 2 and 4 held.
    double** c = matrix(4, 4);
    c[1][1] = 9;   // variance of parameter 3
    c[2][2] = 4;   // of parameter 1
    c[1][2] = c[2][1] = 2;
    // Entry 0 is a filler because the list counts from 1, and the last argument of covsrt, 2, says
    // how many leading entries were fitted. Fit row 1 is parameter 3, so its variance 9 moves to
    // c[3][3]; the 4 of fit row 2 moves to c[1][1], and the covariance 2 to c[1][3] and c[3][1].
    const int32_t list[5] = {0, 3, 1, 2, 4};
    covsrt(c, 4, list, 2);
    EXPECT_EQ(c[3][3], 9);
    EXPECT_EQ(c[1][1], 4);
    EXPECT_EQ(c[1][3], 2);
    EXPECT_EQ(c[3][1], 2);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(c[2][k], 0) << "held parameter 2";
        EXPECT_EQ(c[k][4], 0) << "held parameter 4";
    }
    free_matrix(c);
}

}  // namespace
