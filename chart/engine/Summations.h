// Summations.h - the summation that the first data pass runs for each series: the extremes of the series'
// value kind in the data-type list and, when the chart needs them, the stacked maxima.
//
// | function                                                    | status | built by |
// |-------------------------------------------------------------|--------|----------|
// | DoCategorySummations, DoSeriesSummations,                   | built  |          |
// | DoStackedSeriesSummations, DoMaxMinVal, NeedsStackedMax,    |        |          |
// | TestPercent, DoStackedMax, DoSeriesStackedMax               |        |          |
// | GetStackedMax, SetStackedMax, GetStackedMax2,               | built  |          |
// | InitStackedMax, CleanStackedMax                             |        |          |
//
// Stacked-maxima table: a handle of 2 x (N + 2) doubles, N the larger of theNumCategories and
// theNumSeries, zero-filled when made; one for the base pass and one for the overlay pass (both kept in
// sOv, chart/types2d/Overlay.h). Indexes are 0-based, n = theNumCategories:
//   category mode (stacked and percent charts): c-1 the sum of category c's non-negative usable values over
//     the pass's series, n+c-1 the sum of its negative ones;
//   series mode (cake, type 68): s the largest running total of series s, n+s the smallest, 0 the largest
//     running total of the series handled last;
//   stacked series mode (stacked cake, type 69): c the largest running total reached in category c, n+c the
//     smallest, 0 that of the last category.
// An index outside the handle is never written.
#pragma once

#include "toolbox/memory/Handles.h"

// The arguments of one series' summation, as DoPass1Form passes them: the run's categories first..last
// (1-based), the series and the pass's series range, the run's first cell in the slick cells and its steps
// (rowStep 1 / columnStep 0 down a column, 0 / 1 along a row), the form id and the slick cell block.
struct SummationArgs {
    int16_t first;
    int16_t last;
    int16_t series;
    int16_t firstSeries;
    int16_t lastSeries;
    int16_t row;
    int16_t column;
    int16_t rowStep;
    int16_t columnStep;
    int16_t formId;
    Handle cells;
};

OSErr DoCategorySummations(const SummationArgs& args);
OSErr DoSeriesSummations(const SummationArgs& args);
OSErr DoStackedSeriesSummations(const SummationArgs& args);

// Walks cells first..last from (row, column) by the steps: every usable number lowers min, raises max, and
// lowers minPositive when above 0. 0.
OSErr DoMaxMinVal(int16_t first, int16_t last, int16_t rowStep, int16_t columnStep, int16_t row, int16_t column,
                  double* min, double* max, double* minPositive, Handle cells);
// Whether the summation of formId keeps stacked maxima.
int16_t NeedsStackedMax(int16_t formId);
// 1 when the part's ShowValuesRec shows a percentage (content 2, 4, 5 or 8).
int16_t TestPercent(int16_t partId);
// The stacked-maxima step of a series: category mode (seriesMode 0) or series mode (1, the running totals;
// *largest and *smallest receive the series' largest and smallest running total).
OSErr DoStackedMax(const SummationArgs& args, Handle table, int16_t seriesMode, double* largest, double* smallest);
// The closing step of series mode.
OSErr DoSeriesStackedMax(const SummationArgs& args, Handle table, double largest, double smallest);

// The table of the running pass (the overlay's while the overlay is switched in); null when not made.
OSErr GetStackedMax(Handle* out);
void SetStackedMax(Handle table);
// The base table (overlay 0) or the overlay's; when it does not exist yet, runs DoPass1 once and takes the
// table then found (null when there is still none). The pass's status.
OSErr GetStackedMax2(Handle* out, int16_t overlay);
// A zero-filled table for the running pass, stored as its table: 0, or 4022 (nothing stored).
OSErr InitStackedMax(Handle* out);
// Disposes both tables; run at the end of every build.
void CleanStackedMax();
