// TableFormats.h - the default records of table charts (chart type 40) and the upgrade of their older
// row and column size records.
//
// | function                                     | status                                        |
// |----------------------------------------------|-----------------------------------------------|
// | UpdateOldTableFormats                        | built                                         |
// | FormatMatrixSingleChart, DefaultMatrixSingle | built, in type 47's slots                     |
// | Parts, BuildMatrixSingleChart                |                                               |
// | FormatTable2Chart, DefaultTable2Parts        | built, in type 40's slots with its build      |
// |                                              | (Table2Chart.h)                               |
#pragma once

#include "chart/engine/FormatList.h"
#include "toolbox/Types.h"

#include <cstdint>

// Part 80, series 0: a table's options.
struct Table2OptionsRec {
    uint16_t flags;             // kTable2* option flags
    int16_t rows;               // table rows of the last build
    int16_t columns;            // table columns of the last build
    uint16_t secondFlags;       // kTable2* second option flags
    int16_t mostRows;           // leading rows, label row included, that have a stored size record
    int16_t mostColumns;        // the same for columns
    int16_t savedMostRows;      // the options dialog's copies of the two counts
    int16_t savedMostColumns;
};
static_assert(sizeof(Table2OptionsRec) == 16, "the options record is 16 bytes");

// A row's or column's size record (parts -304 and -305 by row or column, 306 the label row, 307 the label
// column; the older -158 and -159 have the same layout). Large coordinates.
struct Table2SizeRec {
    int32_t size;               // row height or column width, gutters included
    int32_t leading;            // top gutter of a row, left gutter of a column
    int32_t trailing;           // bottom or right gutter
    int32_t reserved;
};
static_assert(sizeof(Table2SizeRec) == 16, "a size record is 16 bytes");

// Option flags of a new table: category and series labels, automatic sizes, vertical and horizontal rules,
// the first build's defaults.
constexpr uint16_t kTable2NewOptions = 0x40E7;
// Second option flags of a new table: the defaults of tables linked to area and stacked-column charts are
// taken as applied.
constexpr uint16_t kTable2NewSecondOptions = 0x10;

// Second option flags: the last build had no label row, no label column.
constexpr uint16_t kTable2NoLabelRow = 0x1;
constexpr uint16_t kTable2NoLabelCol = 0x2;

// With the chart current: copies the row and column size records of a table chart (type 40) of an older
// revision (parts -158 and -159) into the current parts, leaving the old records in place. 0 (also for every
// other chart type), or the first positive format-list status.
OSErr UpdateOldTableFormats();

// Format procedures of types 40 and 47: make sure the general record exists. 0 or the store error.
OSErr FormatTable2Chart();
OSErr FormatMatrixSingleChart();
// Default records of the table parts; any other part gets the engine's generic default.
OSErr DefaultTable2Parts(FormatRequestRec* request);
// As the table's, with a general record of type 47.
OSErr DefaultMatrixSingleParts(FormatRequestRec* request);
// Build procedure of type 47: the type has no drawing of its own; builds nothing and answers 4000.
OSErr BuildMatrixSingleChart();
