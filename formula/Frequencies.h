// Frequencies.h - counting the values of a column into bins, and the labels of those bins: the formula
// functions of frequencies and frequency labels, also called by the binning of histogram-type charts.
//
// | function                                              | status  | built by                      |
// |-------------------------------------------------------|---------|-------------------------------|
// | FEFreqFunction, FEFreqLFunction, FEFreqNoBounds,      | built   |                               |
// | FEFreqBounds, PutInABin, doubleInsertComp             |         |                               |
// | ComputePercentiles                                    | built   |                               |
//
// Parameters (written order): the data; the bounds (optional); the direction (optional). With one
// parameter the distinct numbers of the data are the bins; with two or three the bounds b1 < ... < bm
// make m + 1 bins: bin 0 below b1, bin k between bk and bk+1, bin m above bm. A value equal to a bound
// (equal within the chart engine's IsClose: relative difference below 1e-8) goes to the bin below it with
// direction +1 (upper-closed bins) and to the bin above it with direction -1 (lower-closed bins); the
// direction is +1 when the third parameter's first number is not 0 (NaN included), -1 when it is 0 or
// when there are two parameters. Counts are 32-bit: pooled data can put more than 32,767 values in one
// bin.
//
// Results go to the destination's column: counts as numbers at rows 1 to bins, labels as texts at rows 1
// to bins. Label styles: 0 intervals "[a;b)" (or "(a;b]"), 1 the two bounds "a;b", 2 the midpoint, 3
// "a <= x < b" with x the bin-label word (item 9 of 'STR#' 2081); the first and last labels read "<b1"
// and ">=bm" (or "<=b1" and ">bm"), with style 3 preceded by the word. Signs and brackets are the
// locale's token strings (a locale without the one-character signs <= and >= gives their two-character
// forms), the separator between two bounds is the locale's list separator (not the
// thousands separator, which numbers may themselves contain). Distinct-value labels are the values in
// brackets, or bare with style 1. Numbers are shown in the label format: that of the first bound cell
// carrying one, or for distinct values that of row 1 when it holds a number.
//
// Status: 0; 2854 a parameter count other than 1 to 3; 2856 no direction number, no bound, or a bound not
// above the one before; 2000 no memory; the cell store's errors from writing.
#pragma once

#include "formula/FormulaStack.h"

#include <vector>

constexpr int16_t kBinLabelWordList = 2081;   // 'STR#' holding the bin-label word
constexpr int16_t kBinLabelWordIndex = 9;

// Counting 1 or 2-3 parameters (see above); params is the parameter array, entry 0 the count.
OSErr FEFreqFunction(const FormulaStackEntry* params, FormulaStackEntry* dest, int16_t sourceMax);
// The labels of the same bins in the given style (0 to 3).
OSErr FEFreqLFunction(const FormulaStackEntry* params, FormulaStackEntry* dest, int16_t sourceMax,
                      int16_t labelStyle);
// The distinct-value and the bounded routines; labelMode 0 counts, 1 writes labels.
OSErr FEFreqNoBounds(const FormulaStackEntry* params, FormulaStackEntry* dest, int16_t sourceMax,
                     int16_t labelMode, int16_t labelStyle);
OSErr FEFreqBounds(const FormulaStackEntry* params, FormulaStackEntry* dest, int16_t sourceMax,
                   int16_t labelMode, int16_t labelStyle);

// Counts one value against n ascending doubles in sorted (a handle of doubles): direction 0 counts only
// a value equal to one of them, into that one's counter; +1 and -1 count into bins as above (counts holds
// n + 1 int32 counters).
void PutInABin(Handle sorted, Handle counts, int32_t n, const double* value, int16_t direction);
// The ordering of the sorted doubles: without a value, index x 8 (the byte offset of that slot); with one,
// 0 when the stored value at index equals it (IsClose), 1 when the stored value is below it, -1 above.
int32_t doubleInsertComp(Handle sorted, const void* value, int32_t index);

// The percentile p (a fraction; 0.5 the median) of every column of block: a new block of one row (row 0) and
// as many columns, each cell the percentile of that column's numbers at position (n)p - 0.5 from the smallest,
// interpolated between neighbours; empty for a column without numbers. The input is never changed: unless
// sorted says its numbers already stand in ascending order from row 0, they are sorted in a private copy
// (NaN after every other number). Null when memory runs out.
Handle ComputePercentiles(Handle block, bool sorted, const double* p);
// The same over values in memory: sorts them (NaN last), then the percentile; false when there are none.
void SortForPercentiles(std::vector<double>* values);
bool PercentileOfSorted(const std::vector<double>& values, double p, double* value);
