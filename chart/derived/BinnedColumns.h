// BinnedColumns.h - the column operations binning applies to its counts in the derived cells: the Pareto
// order, shares of the total, running sums, the shift of an ogive's edge labels, an ogive's series names,
// and the whole computation of an ogive over the distinct values of the data. Each works in place on a
// column of a cell block; the cells taken as values are those matching mask 0xE0 (numbers and texts), the
// last such row of a column bounding every operation. A cell-store error ends an operation and is
// returned.
//
// | function                                                    | status | built by |
// |-------------------------------------------------------------|--------|----------|
// | GetAscendDescend, ParetoSort, SumToOne, RunningSum,         | built  |          |
// | InsertTopCell, AddLegendLabels, MultiColumnCount, CellsMatch, |      |          |
// | StartNewEntry, FinishOldEntry                               |        |          |
#pragma once

#include "chart/derived/Slick.h"
#include "core/CellBlock.h"

#include <cstdint>

// Part 310, the ogive options (also read by every binning chart).
enum : uint32_t {
    kCumulativeReversed = 0x1,   // running sums count from the top
    kCumulativeColumn = 0x2,     // charts other than ogives get a second value column of running sums
    kBinSharesOfTotal = 0x4,     // counts become shares of their column's total
};
// Part 311, the Pareto options.
enum : uint32_t {
    kParetoAscending = 0x1,
};

enum : int16_t {
    kParetoAscend = 1,
    kParetoDescend = 2,
};

// The sort direction of the Pareto bins: ascending with kParetoAscending, flipped by a reversed category
// axis (axis 1 with kGeneralFlagAxesSwitched, else axis 3).
int16_t GetAscendDescend();
// Sorts the bin rows firstRow to firstRow + count - 1, columns 0 and 1 together, by the counts of column 1
// in the Pareto direction (numbers, then texts, then empty cells, which stay last either way); equal
// counts keep their bin order. Column 2 holds the rows' numbers during the sort and is then deleted, later
// columns moving left.
OSErr ParetoSort(Handle cells, int16_t firstRow, int16_t count);
// Divides each usable number of target column t, rows 1 to n, by the total of the usable numbers of
// source column s, rows 1 to n (n its last value row). Row 0 of t is left empty.
OSErr SumToOne(Handle source, Handle target, int16_t sourceColumn, int16_t targetColumn);
// Running sums of source column s into target column t, shifted one row down: rows 1 to n + 1 hold 0, S1,
// ... Sn (Sk the sum of rows 1 to k), or Sn, Sn - S1, ... 0 when they count from the top, that is when
// exactly one of the category axis is reversed and *ogiveWord has kCumulativeReversed.
OSErr RunningSum(Handle source, Handle target, int16_t sourceColumn, int16_t targetColumn,
                 const uint32_t* ogiveWord);
// Moves a column down by one row; row 0 becomes empty.
OSErr InsertTopCell(Handle cells, int16_t column);
// The chart's series names (the current slick's) into row 0, columns 1 to theNumSeries, of the derived
// cells, and the form entry 0x4000 {along row 0 from column 1, theNumSeries}. The reader's status when the
// chart has no series names.
OSErr AddLegendLabels(Handle derivedForm, Handle derivedCells);
// The ogive over distinct values: the distinct values of every series, ascending, in column 0 of the
// derived cells; for each series i the running counts at those values in column i (the values below each
// one, then the grand total), with shares first under kBinSharesOfTotal; form entries and header.
OSErr MultiColumnCount(Handle chartCells, Handle derivedCells, Handle chartForm, Handle derivedForm,
                       const uint32_t* ogiveWord);
// Whether two cells hold the same value: both empty, or equal flag bytes and equal numbers (exactly) or
// equal texts.
int16_t CellsMatch(const CellValueRec* a, const CellValueRec* b);
// Stores value as the next distinct value at (row, 0) of cells and opens it (a copy in open).
OSErr StartNewEntry(Handle cells, const CellValueRec* value, int16_t row, CellValueRec* open, int16_t* isOpen);
// Closes the open value: the next row, the flag cleared. Always 0.
OSErr FinishOldEntry(Handle cells, int16_t* row, int16_t* isOpen);
