// Slick.h - the slick: a chart's working copy of its gathered data. Every gathered range of the chart's
// gather entry is copied into a private cell block in one fixed layout, and a form (a BS sparse list)
// records where each gathered item landed. The chart engine's counts, first data pass and value readers
// read only the slick; derived data (binning, box statistics, quality control) is a second slick of the
// same layout switched in its place.
//
// | function / record                                        | status      | built by                |
// |----------------------------------------------------------|-------------|-------------------------|
// | SlickRec, SlickHeaderRec, SlickFormEntryRec               | built       |                         |
// | InitSlickStatics, InitSlick, DeleteSlick, GetSlickForm,  | built       |                         |
// | GetSlickCells, GetFormEntry, AddHeaderForm, AddFormEntry,|             |                         |
// | GetSlick, SetSlick, GetFirstRange, SetSlickFakeError,    |             |                         |
// | GetRangeRectForSeriesAndCategory, ReleaseSlickCells,     |             |                         |
// | EndCellsInPlace                                          |             |                         |
// | DisposeSlickForm, DisposeSlickCells, SetSlickForm,       | not built   | (no callers)            |
// | SetSlickCells                                            |             |                         |
//
// Slick cells: the corner at (0, 0); series names along row 0 from column 1; category labels down column
// 0 from row 1; series n's group of columnsPerSeries columns, (n - 1) x columnsPerSeries + 1 on, from row
// 1 down; error-bar columns after everything copied before them, at most column 255. columnsPerSeries
// comes from the current chart's general flags: 1 without HasX (0x80), then 2 without HasZ (0x100), 3
// without 0x800000, 4 without 0x80000000, else 5.
//
// Gather entries come from documents: range counts are read only as far as their items hold them, a
// strip of fewer than one cell copies nothing, and a slick position past row 32767 or past column 255
// fails the build with 4103 (kChartErrSlickRange).
#pragma once

#include "chart/objects/ChartObjects.h"
#include "toolbox/memory/Handles.h"

#include <cstdint>

#pragma pack(push, 2)
// The pair of handles that make one slick.
struct SlickRec {
    Handle form;    // BS sparse list: item 1 a SlickHeaderRec, every other item keyed by its GatherItemId
    Handle cells;   // cell block in the layout above
};

// Form item 1.
struct SlickHeaderRec {
    int16_t seriesCount;   // the first int16 of the chart's gather header
    int16_t reserved;      // 0
};
static_assert(sizeof(SlickHeaderRec) == 4);

// One form entry: value k (from 1) of the item lies at (firstRow, firstColumn + k - 1) when runsAlongRow
// is 1, else at (firstRow + k - 1, firstColumn).
struct SlickFormEntryRec {
    int16_t runsAlongRow;
    int16_t firstRow;
    int16_t firstColumn;
    int16_t valueCount;
};
static_assert(sizeof(SlickFormEntryRec) == 8);
#pragma pack(pop)

constexpr int16_t kSlickHeaderId = 1;
constexpr int16_t kSlickCellsInPlace = 2;   // InitSlick's copyCells: the sheet's block may be read in place
constexpr int16_t kSlickLastColumn = 255;

// Sets the current slick's handles to none (does not free them). Run once by the engine's start-up.
void InitSlickStatics();

// Frees the current slick and builds a new one for the chart: with copyCells 0 only the form (counts and
// positions), with 1 the cells too, with kSlickCellsInPlace the cells too or, when a copy would hold the
// sheet's cells as they are and in their places (no error bars, nothing else in the sheet), the sheet's own
// block, read in place until the build ends (the chart's build, which changes no sheet, asks for this).
// Charts of types 31 and 37 have no slick: 0 and nothing built. 0, the list error (no gather entry for the
// chart in theGatherList, or the form cannot be made), 4022 (no cell block), 4003 (no document gather list,
// no first range, or no cells for its sheet), 4103, or a cell error. A failed build leaves no slick.
OSErr InitSlick(int16_t chartId, int16_t copyCells);

// Frees the form and cells of the current slick and sets both to none.
void DeleteSlick();

// Frees a slick's cells; a sheet's block that the slick reads in place is only let go, and stays the sheet's.
void ReleaseSlickCells(Handle cells);
// Ends a chart's build once every slick of it is let go: no slick reads a sheet's block in place any more.
void EndCellsInPlace();

// The current form or cells; when that handle is none, first builds the slick of theChartID with cells.
// None when that fails.
Handle GetSlickForm();
Handle GetSlickCells();

// The 8-byte entry of id (2003 when the form has none).
OSErr GetFormEntry(Handle form, int16_t id, SlickFormEntryRec* entry);
// Stores {value, 0} under id.
OSErr AddHeaderForm(Handle form, int16_t id, int16_t value);
// Stores an entry: runsAlongRow 1 when downRows is 0, else 0.
OSErr AddFormEntry(Handle form, int16_t id, int16_t downRows, int16_t firstRow, int16_t firstColumn,
                   int16_t count);

// Copy the current pair out, or make a pair current (copied in; nothing is freed).
void GetSlick(SlickRec* slick);
void SetSlick(const SlickRec* slick);

// The first range of the chart entry at entryOffset in gatherList: the first item past item 1 with a
// range count above 0 gives its first range. 0, or 4003 when no item has one.
OSErr GetFirstRange(Handle gatherList, GatherRangeRec* range, int32_t entryOffset);

// Adds the error-bar item itemId of theChartID's gather entry to the current slick (building the slick
// when missing). 0, or 4103 for any failure.
OSErr SetSlickFakeError(int16_t itemId, const GatherRangeRec* range);

// Appends to rects, as 8 bytes {top, left, bottom, right} each, the sheet rectangles behind a series:
// category 0 every range of every item of the series, else the one cell of the category. Pie types
// (11, 19, 38) exchange series and category first. Nothing when the chart has no gather entry.
void GetRangeRectForSeriesAndCategory(int16_t chartId, int16_t chartType, int16_t series, int16_t category,
                                      Handle rects);
