// Sorting.h - the system's general sort: a Shell sort of n items through a compare and a swap procedure.
//
// | function     | status      | built by                                                        |
// |--------------|-------------|-----------------------------------------------------------------|
// | DoShellSort  | built       |                                                                 |
// | SortData, SortCells, BuildColNameMenu, CSComp, CSSwap | not yet | formula engine (the row sort) |
#pragma once

#include <cstdint>

// compare(a, b) answers a positive number when item a must come after item b; swap(a, b) exchanges the
// two items. Items are numbered from 0.
using ShellCompareProc = int16_t (*)(int16_t a, int16_t b);
using ShellSwapProc = void (*)(int16_t a, int16_t b);

// Sorts items 0 to n - 1. Gaps run down the sequence ... 40, 13, 4, 1 (each 3 x previous + 1) from the
// first one not below n; the last pass has gap 1. Not stable: equal items may change places. With n of 0
// or 1 neither procedure is called. Always 0.
int16_t DoShellSort(int16_t n, ShellCompareProc compare, ShellSwapProc swap);
