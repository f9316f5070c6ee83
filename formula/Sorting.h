// Sorting.h - the system's general sort: a Shell sort of n items through a compare and a swap procedure.
//
// | function     | status      | built by                                                        |
// |--------------|-------------|-----------------------------------------------------------------|
// | DoShellSort  | built       |                                                                 |
// | SortData, CSComp, CSSwap, BuildColNameMenu | built |                                           |
// | SortCells    | built       |                                                                 |
#pragma once

#include "toolbox/Types.h"
#include "toolbox/memory/Handles.h"
#include "document/notebook/Notebook.h"
#include "toolbox/menus/Menus.h"

#include <cstdint>

// compare(a, b) answers a positive number when item a must come after item b; swap(a, b) exchanges the
// two items. Items are numbered from 0.
using ShellCompareProc = int16_t (*)(int16_t a, int16_t b);
using ShellSwapProc = void (*)(int16_t a, int16_t b);

// Sorts items 0 to n - 1. Gaps run down the sequence ... 40, 13, 4, 1 (each 3 x previous + 1) from the
// first one not below n; the last pass has gap 1. Not stable: equal items may change places. With n of 0
// or 1 neither procedure is called. Always 0.
int16_t DoShellSort(int16_t n, ShellCompareProc compare, ShellSwapProc swap);

// ---- The row sort ----
// Keys are column offsets from the rectangle's left column (a negative key ends the keys); directions 1
// ascending, 2 descending. Per key: numbers by value (a NaN equal to anything), texts by the system's script
// order, numbers before texts, empty cells last in both directions.
constexpr int16_t kSortAscending = 1;
constexpr int16_t kSortDescending = 2;

// Sorts the rows of the rectangle (inclusive bounds) of block, in place. The rows are ordered
// through a permutation that CSComp and CSSwap sort with DoShellSort, then moved once. Always 0.
int16_t SortData(Handle block, const CellRect& rect, int16_t key1, int16_t key2, int16_t key3, int16_t direction1,
                 int16_t direction2, int16_t direction3);
// The compare and swap of the row sort under way: a and b are row positions from the rectangle's top.
int16_t CSComp(int16_t a, int16_t b);
void CSSwap(int16_t a, int16_t b);
// The Sort dialog (2001) over the rectangle of block: up to three key columns (pop-ups 3-5, "None" first,
// then the rectangle's columns) and their directions (6-8). OK sorts rows 1 and below of the rectangle,
// narrowed to its last row and column holding numbers or texts, and invalidates the current document
// window's selection; nothing is sorted without a first key or with fewer than two rows. 0 when the user
// confirmed (whether or not rows moved) and when the dialog cannot be made; 1 when the user cancelled.
int16_t SortCells(Handle block, const CellRect& rect);
// Appends the labels of the rectangle's columns, left to right, to menu; the number of items appended.
int16_t BuildColNameMenu(MenuRef menu, const CellRect& rect);
