// DataPass.h - the chart engine's window on a chart's numbers: the series and category counts, the
// data-type list, the first data pass (the extremes of every value kind, for the base chart and its
// overlay), the X sort, and the cursors through which every chart builder reads categories and values.
//
// | function                                                     | status | built by |
// |--------------------------------------------------------------|--------|----------|
// | SetGatherOffset, SetChart, SetDataTypeList, SetNumSeries,    | built  |          |
// | SetNumCategories, SetNumCatFromSeries, DoPass1, DoPass1Form  |        |          |
// | InitGetCategory, GetCategory, InitGetValue, GetValue,        | built  |          |
// | GetRawValue, isOKNumber, SumSeries                           |        |          |
// | InitXSort, CleanXSort, AdjustCatForSort, CatFromIndex,       | built  |          |
// | XSortComp, XSortSwap, GetDataSheetID, GetFirstRangeTop       |        |          |
//
// Form ids (the keys of the slick form, chart/derived): a DataKind in bits 8-15 plus a series number in
// bits 0-7; bits 12-14 give the family: 1 value sets, 2 category labels, 3 derived output, 4 series names.
// Everything acts on the current chart (chart/engine/ChartGlobals.h) and answers a 16-bit status, 0 for
// success, unless said otherwise.
#pragma once

#include "chart/derived/Slick.h"
#include "chart/engine/ChartRecords.h"
#include "core/CellBlock.h"

enum DataKind : int16_t {
    kDataKindValues = 0x1000,       // the series' plotted values
    kDataKindValues2 = 0x1100,
    kDataKindValues3 = 0x1200,
    kDataKindX = 0x1300,
    kDataKindValues4 = 0x1400,
    kDataKindZ = 0x1600,
    kDataKindCategories = 0x2000,   // one entry, series 0
    kDataKindDerived = 0x3000,      // the low 8 bits name the series
    kDataKindSeriesNames = 0x4000,  // one entry, series 0
};

// The data kind of a form id (a gather item id): its kind and position code, without the series; the key of
// its entry in the data-type list.
inline int16_t DataKindOf(int16_t formId)
{
    return int16_t(formId & (kGatherKindMask | kGatherPositionMask));
}

// The head of a data cursor: where a run of cells lies in the slick cells, and whether the X sort remaps
// its categories. A work record.
struct CategoryCursorRec {
    SlickFormEntryRec entry;   // copy of the form entry
    uint16_t sortFlags;        // bit 0: the X sort applies to this cursor
    int16_t sortSeries;        // the series whose permutation is used
};

// A cursor through the values of one run; callers own it. The previous values are those of the read before.
struct DataCursorRec {
    CategoryCursorRec category;
    double raw;                // the current value as stored
    double plotted;            // as plotted: a fraction on percent charts, a logarithm on a log axis
    double previousRaw;
    double previousPlotted;
    const AxisRec* axis;       // the axis the values are plotted against; null: none
};

// The X sort of the current build: one row of 1-based category numbers per series.
struct XSortRec {
    Handle table;              // theNumSeries rows of theNumCategories int16 entries
    CategoryCursorRec cursor;  // the cursor of the series being sorted
    int16_t currentSeries;     // 1-based
    int16_t valid;             // 1 once the table is complete
};

extern XSortRec theXSort;

// theGatherOffset: the chart's entry (minus the chart id) in theGatherList; the list error when none.
OSErr SetGatherOffset();
// theChart: the chart's ChartListRec from theChartList; the list status.
OSErr SetChart();
// A new data-type list with an initial entry for every kind of the slick form among the eight that get one;
// stored in theChart and the chart list. On failure theDataTypeList is none. The argument is not read.
OSErr SetDataTypeList(int16_t chartType);
// theNumSeries: 1 for pie (11), organisation (31) and bullet (37) charts, else the slick header's count
// (bounded to 0-255, the series numbers a form id can hold).
OSErr SetNumSeries();
// theNumCategories from the runs (nothing for types 31 and 37); 4025 for an area chart (4) with fewer than 2.
OSErr SetNumCategories();
OSErr SetNumCatFromSeries();
// The first data pass: the extremes of every value kind (and the stacked maxima), base pass then overlay.
OSErr DoPass1();
// One series' summation (Summations.h) over categories first..last of the run described by entry.
OSErr DoPass1Form(int16_t first, int16_t last, int16_t formId, const SlickFormEntryRec* entry, int16_t series,
                  int16_t firstSeries, int16_t lastSeries, Handle cells);

// Prepares a category cursor for form id + series: the form-entry status (2003 when absent).
OSErr InitGetCategory(CategoryCursorRec* cursor, int16_t id, int16_t series);
// The cell of a 1-based category into out (258 bytes); -1 past the end of the run (out untouched), else the
// cell-read status. A cell that is neither number nor text reads as empty (flag byte 0, empty string).
OSErr GetCategory(const CategoryCursorRec* cursor, int16_t category, CellValueRec* out);
OSErr InitGetValue(DataCursorRec* cursor, int16_t id, int16_t series, const AxisRec* axis);
// A value as plotted: 0 usable, 1 not (empty, text, NaN, infinite, not above 0 where the chart refuses
// it), or the read status (-1 past the end).
OSErr GetValue(DataCursorRec* cursor, int16_t category, CellValueRec* out);
// A value as stored: 0 usable, 1 not, or the read status.
OSErr GetRawValue(DataCursorRec* cursor, int16_t category, CellValueRec* out);
// 1 when the cell holds an ordinary number (not NaN, not infinite).
int16_t isOKNumber(const CellValueRec* cell);
// *sum = the sum of the absolute usable values of categories 1..theNumCategories of form id + series; the
// status of the first read that fails (a short series: -1 with the sum of what it has).
OSErr SumSeries(int16_t id, int16_t series, double* sum);

OSErr InitXSort();
void CleanXSort();
void AdjustCatForSort(int16_t* category, int16_t sortSeries);
int16_t CatFromIndex(int16_t position);
int16_t XSortComp(int16_t i, int16_t j);
int16_t XSortSwap(int16_t i, int16_t j);

// The sheet id of the chart's first gathered range; -1 without a gather entry or range.
int16_t GetDataSheetID();
// The top row of the first range of item 0x1000 of the chart's gather entry; -1 when there is none.
int16_t GetFirstRangeTop();
