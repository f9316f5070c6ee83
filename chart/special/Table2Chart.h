// Table2Chart.h - the table chart (type 40): a chart's data as a grid of cells, a back rectangle and a text
// label each, with optional rules, a table back and a front frame; alone, or linked beside another chart of
// the page, whose orientation, category order and widths it takes.
//
// | function                                               | status |
// |--------------------------------------------------------|--------|
// | BuildTable2Chart and its steps (SetMostRowsCols,       | built  |
// | SetDefaultBits, FindColAndRowZones, GetColRowMax ...)  |        |
// | InitRowColMap, AreThereLabels, RowColMap,              | built  |
// | IsBarDirection, GetCorrectColumnCount/RowCount         |        |
// | GetTableFormat, SetTableFormat, AllocateTablePatch,    | built  |
// | DisposeTablePatch                                      |        |
// | cell texts, inheritance of formats, sizes, layout      | built  |
//
// Cell texts are chart labels (the label class draws them) rather than styled-text elements: each keeps its
// cell's text record as its attributes and the cell's part, format series and category as its chart info.
//
// Records (format parts of the chart, see TableFormats.h): 80 the options; -304/-305 data row and column
// sizes by series, 306/307 the label row and column; per zone a back, a spare and a text part (table below);
// -78/-79 the rules below row n and right of column n; -81 the table back; -11 the front frame.
#pragma once

#include "chart/engine/ChartData.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/DataPass.h"
#include "chart/special/TableFormats.h"

#include <cstdint>
#include <vector>

// Option flags (first word of part 80).
enum : uint16_t {
    kTable2CatLabelsOn = 0x1,
    kTable2LegendLabelsOn = 0x2,
    kTable2GroupColLabels = 0x8,        // vertical rules start below the first row
    kTable2GroupRowLabels = 0x10,       // horizontal rules start right of the first column
    kTable2AutoSize = 0x20,             // size every line to its contents in the next build
    kTable2VerticalBorders = 0x40,
    kTable2HorizontalBorders = 0x80,
    kTable2CatLabelsChosen = 0x100,
    kTable2LegendLabelsChosen = 0x200,
    kTable2FitLabelCol = 0x400,
    kTable2FitLabelRow = 0x800,
    kTable2KeepHeight = 0x1000,
    kTable2KeepWidth = 0x2000,
    kTable2NewTable = 0x4000,
};
// Second option flags (kTable2NoLabelRow 0x1 and kTable2NoLabelCol 0x2 in TableFormats.h).
enum : uint16_t {
    kTable2ReverseRows = 0x4,
    kTable2ReverseCols = 0x8,
    kTable2DefaultsApplied = 0x10,
    kTable2Transpose = 0x20,
    kTable2JustTransposed = 0x40,
};

enum TableZone : int16_t {
    kTableZoneCatLabels = 0,
    kTableZoneSeriesLabels = 1,
    kTableZoneValues = 2,
    kTableZoneCorner = 3,
};

// Status of a table reaching past ten pages across or down.
constexpr OSErr kTableErrTooLarge = 110;
// The rows times columns a table holds at most: every cell is two elements of a chart's element table.
constexpr int32_t kTableMaxCells = (kMaxElements - 64) / 2;

// One zone of the table: its cells' ranges, the linear selectors (selector 1 = base1 + row * rowFactor1 +
// column * columnFactor1, selector 2 likewise), its parts and data kind. A work record.
struct TableZoneRec {
    int16_t rowFactor1, columnFactor1, base1;
    int16_t rowFactor2, columnFactor2, base2;
    int16_t backPart, sparePart, textPart;
    int16_t dataKind;
    int16_t firstRow, lastRow, firstColumn, lastColumn;
    int16_t used;     // the data holds the zone's contents
    int16_t shown;    // the zone occupies cells
};

// One cell as the row and column map sees it.
struct TableCellRec {
    int16_t zone;
    int16_t dataKind;
    int16_t backPart, sparePart, textPart;
    int16_t formatSeries, formatCategory;
    int16_t dataSeries, dataCategory;
    int16_t used;
};

// The record every step of one build works on; made afresh for each build.
struct TableBuildRec {
    int16_t cellCount;
    int32_t currentLeft, currentTop;
    int16_t catLabelsShown, seriesLabelsShown, cornerShown;
    int16_t transposed;             // 1: rows hold series, columns categories
    int16_t catReversed;
    int16_t linkedChart;            // above 0 when linked
    TableZoneRec zones[4];
    Table2OptionsRec options;
    int16_t rows, columns;
    GeneralRec linkedGeneral;
    AxisRec linkedAxis;
    ChartListRec linkedChartRec;
    int16_t linkedCategories;
    TickLabelRec linkedTickLabel;
    // Per build (not stored): the text label and back of display cell (c, r) at (c - 1) * rows + r - 1.
    std::vector<int16_t> texts, backs;
};

// Row and column map.
OSErr InitRowColMap(TableBuildRec* build);
OSErr AreThereLabels(const TableBuildRec* build, int16_t* labelRow, int16_t* labelColumn);
// The cell at table row and column (data positions, 1-based): 0, or 1 when no shown zone holds it.
OSErr RowColMap(int16_t row, int16_t column, const TableBuildRec* build, TableCellRec* out);
int16_t IsBarDirection(const TableBuildRec* build);
int16_t GetCorrectColumnCount(const TableBuildRec* build, int16_t displayColumn);
int16_t GetCorrectRowCount(const TableBuildRec* build, int16_t displayRow);
// The leading rows and columns with a stored size record (labels included) counted into the options'
// mostRows and mostColumns, and the options stored: 0 or the first positive status.
OSErr SetMostRowsCols(TableBuildRec* build, int16_t labelRow, int16_t labelColumn);

// The read cache of a build: while it is allocated and caching is on, reads of parts 80, -304, -305, -158,
// -159 and -233 come from a copy made at the first read; writes go to the format list and refresh a copy.
extern int16_t doCaching;
OSErr GetTableFormat(int16_t partId, int16_t series, int16_t category, void* buffer, int32_t size);
OSErr SetTableFormat(int16_t partId, int16_t series, int16_t category, const void* buffer, int32_t size);
// A value text written to the cache alone, the format list following at FlushTableFormats: the records a
// build writes back for many cells go into the list in one move a series. Without a cache, SetTableFormat.
OSErr DeferTableFormat(int16_t partId, int16_t series, int16_t category, const void* buffer, int32_t size);
// Writes the deferred records; the first positive status (the rest are still written).
OSErr FlushTableFormats();
OSErr AllocateTablePatch(int16_t rows, int16_t columns, const TableBuildRec* build);
OSErr DisposeTablePatch();

// The build and the options' bookkeeping.
OSErr BuildTable2Chart();
// With which 1 columns, 2 rows: the leading lines with a stored size record (the dialog's copies while
// transposed, as alternate asks); 0 for another which; a positive error of the options' read.
int16_t GetColRowMax(int16_t which, int16_t alternate);
