// Table2Build.cpp - building a table chart: options, cell texts and their formats, row and column sizes,
// the grid of cell backs, text placement, rules, back and frame, and the plot frame beside a linked chart.
#include "chart/special/Table2Chart.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/DefaultParts.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/ShowValues.h"
#include "chart/objects/ChartClass.h"
#include "chart/objects/LinkedCharts.h"
#include "chart/special/SpecialElements.h"
#include "core/NumberFormat.h"
#include "core/SparseList.h"
#include "drawing/core/ElementBounds.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/elements/ChartLabels.h"
#include "drawing/elements/LabelText.h"
#include "framework/WindowState.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// The table-format calls answer above 0 for an error and -1 for a record that is not stored.
// Passing a status through here keeps the first and turns the second into success, so a missing
// record does not end the build.
OSErr Positive(OSErr status)
{
    return status > 0 ? status : OSErr(noErr);
}

// The state of one build, dropped when it ends.
struct TableState {
    // Both a yes/no and a count: they are tested as flags and also subtracted from display
    // positions, so the index arithmetic needs 0 or 1. AreThereLabels fills them early in
    // RunPipeline, before any size record is read.
    int16_t labelRow = 0, labelCol = 0;
    // Size records: element 0 unused; with a label column, element c holds display column c + 1.
    std::vector<Table2SizeRec> colInfo, rowInfo;
    Table2SizeRec labelColInfo{}, labelRowInfo{};
    // Format selectors (series, category) of the last formatted cells.
    std::vector<std::pair<int16_t, int16_t>> rowCell, colCell;
    // Format addresses for labels past the stored lines: cLabelCell is the label row's cell in the
    // last stored column, rLabelCell the label column's cell in the last stored row.
    std::pair<int16_t, int16_t> cLabelCell{}, rLabelCell{};
    // Per cell: the inheritance sources.
    std::pair<int16_t, int16_t> lastCol{}, lastRow{}, lastLabelCol{}, lastLabelRow{};
    std::vector<int16_t> made;   // every element the build added, for a failed build to take away
    std::vector<std::pair<uint32_t, int32_t>> lineHeights;   // by font, size and style
};

// The state of the running build, set and put back by BuildTable2Chart. The helpers below
// dereference it without a test, so they may be called only while a build is running.
TableState* S = nullptr;

bool Linked(const TableBuildRec* b)
{
    return b->linkedChart > 0;
}

// The flag stays set through the whole build and is cleared near its end in
// SetNumColsAndRowsAndAutosizeBit, so each step gets the same answer. Clearing it earlier would
// switch the later cells to inherited formats.
bool NewTable(const TableBuildRec* b)
{
    return (b->options.flags & kTable2NewTable) != 0;
}

// Writes the options back after a step has changed them. A failed build takes away its elements,
// not the options stored up to then.
OSErr StoreOptions(const TableBuildRec* b)
{
    return Positive(SetTableFormat(kPartTable2Options, 0, 0, &b->options, sizeof b->options));
}

// Maps a display column, counted from 1, to its size record. With a label column, 1 gives
// labelColInfo and 2 gives colInfo[1]; without one, 1 gives colInfo[1]. FillInfo must have run,
// since the clamp needs a vector that is not empty; a column out of range then falls on the first
// or last element.
Table2SizeRec& ColumnRec(int16_t c)
{
    if (c == 1 && S->labelCol)
        return S->labelColInfo;
    return S->colInfo[size_t(std::clamp<int32_t>(c - S->labelCol, 0, int32_t(S->colInfo.size()) - 1))];
}

// The same mapping for display rows, with the same need for FillInfo first.
Table2SizeRec& RowRec(int16_t r)
{
    if (r == 1 && S->labelRow)
        return S->labelRowInfo;
    return S->rowInfo[size_t(std::clamp<int32_t>(r - S->labelRow, 0, int32_t(S->rowInfo.size()) - 1))];
}

// Builders here make their elements through this function so that each index lands in S->made; one
// made by NewChartElement directly would stay behind after a failed build. A negative index is
// handed on, and the callers turn it into NoElementStatus.
int16_t NewTableElement(int16_t type)
{
    const int16_t index = NewChartElement(type);
    if (index >= 0)
        S->made.push_back(index);
    return index;
}

// Cells are numbered down the columns, and texts and backs share the numbering: with 3 rows,
// column 2 row 1 is cell 3. Both positions count from 1.
size_t CellAt(const TableBuildRec* b, int16_t c, int16_t r)
{
    return size_t(c - 1) * size_t(b->rows) + size_t(r - 1);
}

// The plot's width shared evenly among the categories, the remainder dropped: 1000 units over 3
// categories gives 333. The difference is taken in 64 bits so that far-apart edges cannot
// overflow, and no categories gives 0 instead of a division by zero.
int32_t LinkedCategoryWidth(const TableBuildRec* b)
{
    const LargeRectRec& f = b->linkedChartRec.plotFrame;
    return b->linkedCategories > 0 ? int32_t((int64_t(f.right) - f.left) / b->linkedCategories) : 0;
}

int32_t LinkedCategoryHeight(const TableBuildRec* b)
{
    const LargeRectRec& f = b->linkedChartRec.plotFrame;
    return b->linkedCategories > 0 ? int32_t((int64_t(f.bottom) - f.top) / b->linkedCategories) : 0;
}

// ---- Options ------------------------------------------------------------------------------------------

OSErr SetDefaultBits(TableBuildRec* b)
{
    // A new table without a label line gets that line's fit bit here. FillInfo, which runs later,
    // sets or clears the bit only for a label line that is present, so this value stands.
    if (NewTable(b)) {
        if (!S->labelRow)
            b->options.flags |= kTable2FitLabelRow;
        if (!S->labelCol)
            b->options.flags |= kTable2FitLabelCol;
        if (OSErr err = StoreOptions(b))
            return err;
    }
    // kTable2DefaultsApplied is stored together with the reversed rows, so the reversal is put on
    // once and a later change of the row order is kept. For other chart types the bit stays clear,
    // and the test is made again at the next build.
    if (!(b->options.secondFlags & kTable2DefaultsApplied) && Linked(b)) {
        const int16_t type = b->linkedGeneral.chartType;
        const bool switched = (b->linkedGeneral.flags & kGeneralFlagAxesSwitched) != 0;
        if ((type == kChartTypeArea && !switched) || type == kChartTypeStackedColumn) {
            b->options.secondFlags |= kTable2ReverseRows | kTable2DefaultsApplied;
            return StoreOptions(b);
        }
    }
    return noErr;
}

int16_t CountStored(int16_t part, int16_t lines)
{
    for (int16_t n = 1; n <= lines; ++n) {
        Table2SizeRec size{};
        const OSErr result = GetTableFormat(part, n, 0, &size, sizeof size);
        if (result > 0)
            return -result;
        if (result == -1)
            return int16_t(n - 1);
    }
    // A table with no rows but a label row asks for -1 lines; that counts as none, not as an
    // error.
    return std::max<int16_t>(lines, 0);
}

OSErr SetMostRowsCols(TableBuildRec* b)
{
    return ::SetMostRowsCols(b, S->labelRow, S->labelCol);
}

// Ends the one-time states of the build: size to contents, new table and just transposed. The next
// build then works from the stored sizes and inherits formats.
OSErr SetNumColsAndRowsAndAutosizeBit(TableBuildRec* b)
{
    b->options.rows = b->rows;
    b->options.columns = b->columns;
    if (OSErr err = StoreOptions(b))
        return err;
    // A new table's lines were counted before their sizes were stored, so they are counted again
    // here. This has to come before the flag is cleared below, as NewTable reads it.
    if (NewTable(b))
        if (OSErr err = SetMostRowsCols(b))
            return err;
    b->options.flags &= uint16_t(~(kTable2AutoSize | kTable2NewTable));
    b->options.secondFlags &= uint16_t(~kTable2JustTransposed);
    return StoreOptions(b);
}

OSErr FindColAndRowZones(TableBuildRec* b)
{
    uint16_t& f = b->options.flags;
    uint16_t& s = b->options.secondFlags;
    if (S->labelRow)
        s &= uint16_t(~kTable2NoLabelRow);
    else
        s |= kTable2NoLabelRow;
    if (S->labelCol)
        s &= uint16_t(~kTable2NoLabelCol);
    else
        s |= kTable2NoLabelCol;
    // Transposing swaps which labels lie across the top and which lie down the side. Untransposed,
    // the label row goes with the legend bit and the label column with the category bit: a table
    // with just a label column ends with kTable2CatLabelsOn set and kTable2LegendLabelsOn clear.
    const uint16_t rowBit = b->transposed ? kTable2CatLabelsOn : kTable2LegendLabelsOn;
    const uint16_t colBit = b->transposed ? kTable2LegendLabelsOn : kTable2CatLabelsOn;
    f = S->labelRow ? uint16_t(f | rowBit) : uint16_t(f & ~rowBit);
    f = S->labelCol ? uint16_t(f | colBit) : uint16_t(f & ~colBit);
    return StoreOptions(b);
}

// ---- Sizes ----------------------------------------------------------------------------------------------

OSErr FillInfo(bool columns, TableBuildRec* b)
{
    const bool label = columns ? S->labelCol : S->labelRow;
    const int16_t lines = columns ? b->columns : b->rows;
    Table2SizeRec& labelInfo = columns ? S->labelColInfo : S->labelRowInfo;
    std::vector<Table2SizeRec>& info = columns ? S->colInfo : S->rowInfo;
    const uint16_t fit = columns ? kTable2FitLabelCol : kTable2FitLabelRow;
    try {
        // One element more than there are lines, so that data lines index from 1. It also keeps
        // the vector from being empty when there are no lines, which ColumnRec and RowRec rely on.
        info.assign(size_t(lines) + 1, Table2SizeRec{0, 1536, 1536, 0});
    } catch (const std::bad_alloc&) {
        return kChartErrNoMemory;
    }
    if (label) {
        const OSErr result = GetTableFormat(columns ? kPartTable2Col307 : kPartTable2Row306, 0, 0, &labelInfo,
                                            sizeof labelInfo);
        if (result > 0)
            return result;
        // A label line without a stored size is to be fitted to its texts; one with a stored size
        // keeps it. The bit changes in memory here and reaches the stored options with the next
        // StoreOptions, in SetMostRowsCols.
        if (result == -1)
            b->options.flags |= fit;
        else
            b->options.flags &= uint16_t(~fit);
    }
    // Data records are numbered without the label line, so a label line that comes or goes does
    // not shift the sizes of the data lines. With 5 rows of which one is the label row, records 1
    // to 4 are read.
    const int16_t data = int16_t(lines - (label ? 1 : 0));
    for (int16_t n = 1; n <= data; ++n)
        if (OSErr err = Positive(GetTableFormat(columns ? -kPartTable2Col305 : -kPartTable2Row304, n, 0,
                                                &info[size_t(n)], sizeof(Table2SizeRec))))
            return err;
    return noErr;
}

OSErr StoreInfo(bool columns, const TableBuildRec* b)
{
    const bool label = columns ? S->labelCol : S->labelRow;
    const int16_t lines = columns ? b->columns : b->rows;
    if (label)
        if (OSErr err = Positive(SetTableFormat(columns ? kPartTable2Col307 : kPartTable2Row306, 0, 0,
                                                columns ? &S->labelColInfo : &S->labelRowInfo,
                                                sizeof(Table2SizeRec))))
            return err;
    const std::vector<Table2SizeRec>& info = columns ? S->colInfo : S->rowInfo;
    const int16_t data = int16_t(lines - (label ? 1 : 0));
    // Stored in rising order from 1, the form CountStored expects: it stops at the first number
    // without a record.
    for (int16_t n = 1; n <= data; ++n)
        if (OSErr err = Positive(SetTableFormat(columns ? -kPartTable2Col305 : -kPartTable2Row304, n, 0,
                                                &info[size_t(n)], sizeof(Table2SizeRec))))
            return err;
    return noErr;
}

// Valid only once the cell's text has been made, since the entry is -1 until then. The pointer
// leads into the element table and should be used before another element is added.
const ElementRec* TextOf(const TableBuildRec* b, int16_t c, int16_t r)
{
    return ElementAt(theEHH, b->texts[CellAt(b, c, r)]);
}

// Grows line record |size| to the cell's text with the record's own gutters.
void GrowTo(Table2SizeRec* size, const ElementRec* text, bool width)
{
    const int64_t extent = width ? int64_t(text->bounds.right) - text->bounds.left
                                 : int64_t(text->bounds.bottom) - text->bounds.top;
    // A text 2560 units wide with gutters of 1536 on both sides needs 5632. The sum is made in 64
    // bits and cut to the 32-bit range when stored; a line that is already larger keeps its size.
    const int64_t measured = extent + size->leading + size->trailing;
    if (measured > size->size)
        size->size = int32_t(std::min<int64_t>(measured, INT32_MAX));
}

// A line sized to its contents: the linked chart's category width (height), or grown to every cell.
void SizeLine(const TableBuildRec* b, bool columns, int16_t line, bool linkedSize)
{
    const bool label = columns ? S->labelCol : S->labelRow;
    Table2SizeRec& rec = columns ? ColumnRec(line) : RowRec(line);
    // A label line belongs to no category, so it is measured by its texts in a linked table too.
    if (linkedSize && !(line == 1 && label)) {
        rec.size = rec.reserved = columns ? LinkedCategoryWidth(b) : LinkedCategoryHeight(b);
        return;
    }
    const int16_t across = columns ? b->rows : b->columns;
    // GrowTo only raises the size, so the line ends at the larger of the size already in its
    // record and its largest cell.
    for (int16_t k = 1; k <= across; ++k)
        GrowTo(&rec, columns ? TextOf(b, line, k) : TextOf(b, k, line), columns);
}

// Settles the sizes in one direction, in one of three ways: all lines to their contents, just the
// lines past the stored count, or the stored sizes as they are. The texts must have been laid out,
// because sizes are taken from their bounds.
OSErr FindSizes(TableBuildRec* b, bool columns)
{
    const bool bar = IsBarDirection(b) != 0;
    // The direction that runs along the linked chart's categories takes its size from the chart:
    // columns beside upright charts, rows beside bar charts. The other direction is sized as in an
    // unlinked table.
    const bool linkedSize = Linked(b) && (columns ? !bar : bar);
    const bool label = columns ? S->labelCol : S->labelRow;
    const int16_t lines = columns ? b->columns : b->rows;
    if (b->options.flags & kTable2AutoSize) {
        for (int16_t line = 1; line <= lines; ++line)
            SizeLine(b, columns, line, linkedSize);
        return StoreInfo(columns, b);
    }
    // Stored sizes: their stores' failures leave the stored records as they were, and the build goes on.
    const uint16_t fit = columns ? kTable2FitLabelCol : kTable2FitLabelRow;
    // A fitted label line is measured even when the other lines keep their stored sizes, and it is
    // done first so that the stores below include it.
    if (label && (b->options.flags & fit)) {
        SizeLine(b, columns, 1, false);
        StoreInfo(columns, b);
    }
    const int16_t most = columns ? b->options.mostColumns : b->options.mostRows;
    if (most < lines) {
        for (int16_t line = 1; line <= lines; ++line) {
            if (line <= most) {
                if (linkedSize && !(line == 1 && label))
                    SizeLine(b, columns, line, true);
            } else {
                SizeLine(b, columns, line, linkedSize);
            }
        }
        StoreInfo(columns, b);
        return noErr;
    }
    if (linkedSize)
        for (int16_t line = 1; line <= lines; ++line)
            if (!(line == 1 && label))
                SizeLine(b, columns, line, true);
    StoreInfo(columns, b);
    return noErr;
}

// ---- Format inheritance ---------------------------------------------------------------------------------

int16_t MostColumns(const TableBuildRec* b)
{
    return b->options.mostColumns;
}

int16_t MostRows(const TableBuildRec* b)
{
    return b->options.mostRows;
}

// The label parts count in both signs, since the same part numbers are used positive and negated
// in format calls.
bool LabelText(int16_t part)
{
    return part == -166 || part == -163 || part == 166 || part == 163;
}

// Fills the gaps of a source address: (0, 0), an entry SearchForLastGoodCells could not map,
// becomes (-1, 1), and (3, 0) becomes (3, 1).
std::pair<int16_t, int16_t> NonZero(std::pair<int16_t, int16_t> p)
{
    return {p.first == 0 ? int16_t(-1) : p.first, p.second == 0 ? int16_t(1) : p.second};
}

OSErr MapCell(const TableBuildRec* b, int16_t r, int16_t c, TableCellRec* cell)
{
    return RowColMap(r, c, b, cell);
}

// Notes, for each data line, the format address of its cell in the last stored row or column. Only
// addresses are gathered; GetCellRecord reads the records when a cell past the stored lines needs
// one.
OSErr SearchForLastGoodCells(TableBuildRec* b)
{
    const int16_t mR = MostRows(b), mC = MostColumns(b);
    const bool bar = IsBarDirection(b) != 0;
    try {
        S->rowCell.assign(size_t(b->columns) + 1, {0, 0});
        S->colCell.assign(size_t(b->rows) + 1, {0, 0});
    } catch (const std::bad_alloc&) {
        return kChartErrNoMemory;
    }
    TableCellRec cell{};
    const int16_t rowAt = std::min(mR, b->rows), colAt = std::min(mC, b->columns);
    int16_t i = 1;
    // j is the display column and i counts data columns from 1, so rowCell[1] is the first data
    // column with or without a label column. A column past the stored ones uses the last stored
    // column. A cell that cannot be mapped leaves (0, 0), which is no error here.
    for (int16_t j = int16_t(S->labelCol ? 2 : 1); j <= b->columns; ++j, ++i)
        if (rowAt >= 1 && MapCell(b, rowAt, std::min(mC, j), &cell) == noErr)
            S->rowCell[size_t(i)] = {cell.formatSeries, cell.formatCategory};
    i = 1;
    // In an untransposed bar table the entries run from the bottom row upward: with 5 rows, entry
    // 1 describes row 5 and entry 2 row 4. GetLastGoodCells has to count from the same end.
    const bool fromBottom = bar && !(b->options.secondFlags & kTable2Transpose);
    for (int16_t k = int16_t(S->labelRow ? 2 : 1); k <= b->rows; ++k, ++i) {
        const int16_t row = fromBottom ? int16_t(b->rows - (i - 1)) : k;
        if (colAt >= 1 && MapCell(b, std::min(mR, row), colAt, &cell) == noErr)
            S->colCell[size_t(i)] = {cell.formatSeries, cell.formatCategory};
    }
    S->rLabelCell = {0, 0};
    S->cLabelCell = {0, 0};
    if (S->labelCol && rowAt >= 1 && MapCell(b, rowAt, 1, &cell) == noErr)
        S->rLabelCell = {cell.formatSeries, cell.formatCategory};
    if (S->labelRow && colAt >= 1 && MapCell(b, 1, colAt, &cell) == noErr)
        S->cLabelCell = {cell.formatSeries, cell.formatCategory};
    return noErr;
}

// Finds how many lines lie past the stored ones and, for this cell, the addresses it could inherit
// from. Sources that do not apply are left untouched, so the caller clears them first.
void GetLastGoodCells(const TableBuildRec* b, int16_t c, int16_t r, int16_t textPart, int16_t* columnsBeyond,
                      int16_t* rowsBeyond)
{
    const int16_t mR = MostRows(b), mC = MostColumns(b);
    const bool bar = IsBarDirection(b) != 0;
    if (b->columns > mC) {
        *columnsBeyond = int16_t(b->columns - mC);
        // Part 169 gets no source. If FindFormatParameters still sends such a cell to one,
        // GetCellRecord reads it at the cleared address (0, 0).
        if (textPart != 169) {
            if (LabelText(textPart)) {
                S->lastLabelRow = S->cLabelCell;
            } else {
                // Rows count from the bottom when exactly one of reversed rows and bar direction
                // holds: with 5 rows, row 5 then gives entry 1 and row 2 gives entry 4. Otherwise
                // the entry is the row less the label row.
                const bool flip = ((b->options.secondFlags & kTable2ReverseRows) != 0) != bar;
                const int16_t e = flip ? std::min<int16_t>(int16_t(b->rows + 1 - r), b->rows)
                                       : std::min<int16_t>(int16_t(r - S->labelRow), b->rows);
                if (e >= 0 && size_t(e) < S->colCell.size())
                    S->lastCol = NonZero(S->colCell[size_t(e)]);
            }
        }
    }
    if (b->rows > mR) {
        *rowsBeyond = int16_t(b->rows - mR);
        if (textPart != 169) {
            if (LabelText(textPart)) {
                S->lastLabelCol = S->rLabelCell;
            } else {
                // Reversed columns count from the right: with 6 columns, column 6 gives entry 1.
                const int16_t d = (b->options.secondFlags & kTable2ReverseCols)
                                      ? std::min<int16_t>(int16_t(b->columns + 1 - c), b->columns)
                                      : std::min<int16_t>(int16_t(c - S->labelCol), b->columns);
                if (d >= 0 && size_t(d) < S->rowCell.size())
                    S->lastRow = NonZero(S->rowCell[size_t(d)]);
            }
        }
    }
}

// Which source a cell's record comes from: 0 its own, 1 the column source, 2 the row source; *save when
// the inherited record becomes the cell's own.
int FindFormatParameters(const TableBuildRec* b, int16_t c, int16_t r, int16_t columnsBeyond,
                         int16_t rowsBeyond, bool* save)
{
    const int16_t mR = MostRows(b), mC = MostColumns(b);
    const uint16_t second = b->options.secondFlags;
    const bool bar = IsBarDirection(b) != 0;
    const bool reverseRows = (second & kTable2ReverseRows) != 0;
    const bool reverseCols = (second & kTable2ReverseCols) != 0;
    // True when the rows are numbered from the far end, so that added rows show up at the top of
    // the table and not below the stored ones.
    const bool rowException = (reverseRows && !bar) || (bar && !reverseRows && !(second & kTable2Transpose));
    *save = false;
    // With reversed columns the added ones come first. With 6 columns, 4 stored and no label
    // column, columns 1 and 2 take the column source and the test for c > mC below no longer means
    // a new column.
    if (columnsBeyond > 0 && c <= columnsBeyond && c > S->labelCol && reverseCols) {
        *save = true;
        return 1;
    }
    if (rowsBeyond > 0 && r <= rowsBeyond && r > S->labelRow && rowException) {
        *save = true;
        return 2;
    }
    if (mC > 0 && c > mC) {
        if (reverseCols) {
            if (mR > 0 && r > mR) {
                *save = true;
                return 2;
            }
            // In a reversed table a high column number belongs to an older column, so unless its
            // row is past the stored ones the cell has a record of its own.
            return 0;
        }
        *save = true;
        // A cell past both the stored columns and the stored rows also ends here. Its colCell
        // entry was mapped with the row held to mR, so the address lies inside the stored part.
        return 1;
    }
    if (mR > 0 && r > mR && !rowException) {
        *save = true;
        return 2;
    }
    return 0;
}

// The record of a cell's part (its text or back part) as the inheritance decides; written as the cell's own
// when inherited.
OSErr GetCellRecord(const TableBuildRec* b, int16_t c, int16_t r, const TableCellRec& cell, int16_t part,
                    void* record, int32_t size)
{
    // A new table has nothing to inherit from, and after a transposition the stored counts are not
    // used to choose a source: in both cases each cell reads its own address.
    const bool own = NewTable(b) || (b->options.secondFlags & kTable2JustTransposed);
    if (!own) {
        int16_t columnsBeyond = 0, rowsBeyond = 0;
        // Cleared for each cell, because GetLastGoodCells sets only the sources that apply;
        // without this a cell could take the address left by the one before it.
        S->lastCol = S->lastRow = S->lastLabelCol = S->lastLabelRow = {0, 0};
        // The text part decides the source even when a back is asked for, so a cell's text and
        // back inherit from the same cell.
        GetLastGoodCells(b, c, r, cell.textPart, &columnsBeyond, &rowsBeyond);
        bool save = false;
        const int source = FindFormatParameters(b, c, r, columnsBeyond, rowsBeyond, &save);
        if (source != 0) {
            const bool label = LabelText(cell.textPart);
            const std::pair<int16_t, int16_t> from = source == 1 ? (label ? S->lastLabelRow : S->lastCol)
                                                                 : (label ? S->lastLabelCol : S->lastRow);
            if (OSErr err = Positive(GetTableFormat(part, from.first, from.second, record, size)))
                return err;
            // The inherited record is written under the cell's own address, so later builds find
            // it there once the line counts as stored.
            if (save)
                if (OSErr err = Positive(SetTableFormat(part, cell.formatSeries, cell.formatCategory, record, size)))
                    return err;
            return noErr;
        }
    }
    return Positive(GetTableFormat(part, cell.formatSeries, cell.formatCategory, record, size));
}

// Linked bar tables: after the linked chart's category count changed, the data lines' formats move with
// their categories, which run from the bottom.
OSErr ShiftOriginalCellFormats(TableBuildRec* b)
{
    const int16_t dr = int16_t(b->rows - MostRows(b)), dc = int16_t(b->columns - MostColumns(b));
    if (dr == 0)
        return noErr;
    // A cell's text record and back record are copied together, so that its lettering and its
    // background stay a pair.
    auto copy = [&](int16_t fromRow, int16_t fromCol, int16_t toRow, int16_t toCol) -> OSErr {
        TableCellRec from{}, to{};
        if (OSErr err = MapCell(b, fromRow, fromCol, &from))
            return err;
        if (OSErr err = MapCell(b, toRow, toCol, &to))
            return err;
        TextElement text{};
        BoxRec back{};
        if (OSErr err = Positive(GetTableFormat(from.textPart, from.formatSeries, from.formatCategory, &text, sizeof text)))
            return err;
        if (OSErr err = Positive(SetTableFormat(to.textPart, to.formatSeries, to.formatCategory, &text, sizeof text)))
            return err;
        if (OSErr err = Positive(GetTableFormat(from.backPart, from.formatSeries, from.formatCategory, &back, sizeof back)))
            return err;
        return Positive(SetTableFormat(to.backPart, to.formatSeries, to.formatCategory, &back, sizeof back));
    };
    if (!(b->options.secondFlags & kTable2Transpose)) {
        for (int16_t i = int16_t(S->labelCol + 1); i <= b->columns && i <= MostColumns(b); ++i) {
            int16_t s = b->rows;
            for (int16_t j = int16_t(S->labelRow + 1); j <= b->rows - dr; ++j, --s)
                if (s >= 1 && s <= b->rows)
                    if (OSErr err = copy(s, i, j, i))
                        return err;
        }
    } else {
        for (int16_t j = int16_t(S->labelRow + 1); j <= b->rows && j <= MostRows(b); ++j) {
            int16_t s = b->columns;
            for (int16_t i = int16_t(S->labelCol + 1); i <= b->columns - dc; ++i, --s)
                if (s >= 1 && s <= b->columns)
                    if (OSErr err = copy(j, s, j, i))
                        return err;
        }
    }
    return noErr;
}

// ---- Cell texts -----------------------------------------------------------------------------------------

OSErr SetLabelGroupFlags(TableBuildRec* b)
{
    if (!(b->options.flags & kTable2AutoSize) || !(b->catLabelsShown || b->seriesLabelsShown))
        return noErr;
    // BuildBorders reads these bits: kTable2GroupRowLabels starts the horizontal rules to the
    // right of column 1, kTable2GroupColLabels starts the vertical rules below row 1. They are
    // only added here, not cleared.
    if (b->catLabelsShown)
        b->options.flags |= b->transposed ? kTable2GroupColLabels : kTable2GroupRowLabels;
    if (b->seriesLabelsShown)
        b->options.flags |= b->transposed ? kTable2GroupRowLabels : kTable2GroupColLabels;
    return StoreOptions(b);
}

// The cell's text: numbers in the format of its value record (which takes the sheet cell's number format
// the first time), texts as they stand, empty cells empty.
OSErr GetTextContents(const TableCellRec& cell, char* out)
{
    // |out| must hold 256 bytes. It is emptied first, so each early return leaves a valid empty
    // text.
    out[0] = 0;
    CategoryCursorRec cursor{};
    if (OSErr err = InitGetCategory(&cursor, cell.dataKind, cell.dataSeries))
        return err == 2003 ? OSErr(noErr) : err;   // the data holds no run of this kind: empty
    CellValueRec value{};
    const OSErr read = GetCategory(&cursor, cell.dataCategory, &value);
    if (read == -1)
        return noErr;   // a series shorter than the others: the cell is empty
    if (read != noErr)
        return kChartErrNoGatherHeader;   // 4019: the cell cannot be read
    if (isOKNumber(&value)) {
        TextElement record{};
        const OSErr result = GetTableFormat(cell.textPart, cell.formatSeries, cell.formatCategory, &record,
                                            sizeof record);
        if (result > 0)
            return result;
        // No record yet for this cell: the number format that came with the value is taken over
        // and stored, and later builds use the stored one. The store is deferred until
        // FlushTableFormats runs at the end of the build.
        if (result == -1) {
            const CellFormat own = CellFormat(value.n.format);
            // Formats with one of the top four bits set are not taken over: 0x0012 is copied,
            // 0x8012 leaves the record's format as it was.
            if ((own & 0xF000) == 0)
                record.numberFormat = int16_t(own);
            StripTextTable(&record);
            if (OSErr err = Positive(DeferTableFormat(cell.textPart, cell.formatSeries, cell.formatCategory, &record,
                                                      sizeof record)))
                return err;
        }
        CellFormat format = CellFormat(record.numberFormat);
        // A date whose format has nothing in the high byte gets the 0x8000 bit for this formatting
        // only: 0x0005 becomes 0x8005. The stored record is not changed.
        if ((value.flags & kCellDate) && (format & 0xFF00) == 0)
            format = CellFormat((format & 0x00FF) | 0x8000);
        const double number = value.n.number;
        NewFormatANumber(&number, out, format, value.n.formatExtra, nullptr);
        return noErr;
    }
    if (value.flags >= 0x40 && (value.flags & kCellText)) {
        // 255 bytes are copied whatever the length of the text, and the last byte is closed by
        // hand, so a text that fills the field still ends.
        std::memcpy(out, value.text, 255);
        out[255] = 0;
    }
    return noErr;
}

// A new table's default texts: labels of the label column right-aligned unless the label row is fitted; a
// linked table's texts in the linked chart's tick-label font, size, style and colour.
OSErr SetDefaultTextFormats(const TableBuildRec* b, const TableCellRec& cell)
{
    // The part that forms the label column depends on the orientation: 166 when transposed, 163
    // otherwise.
    const bool labelColumnText = b->transposed ? std::abs(cell.textPart) == 166 : std::abs(cell.textPart) == 163;
    if (!(b->options.flags & kTable2FitLabelRow) && labelColumnText) {
        TextElement text{};
        if (OSErr err = Positive(GetTableFormat(cell.textPart, cell.formatSeries, cell.formatCategory, &text, sizeof text)))
            return err;
        // Keeps the vertical bits (0x78) and replaces the horizontal ones by 4, which
        // ShiftTextToCells reads as right-aligned: 0x0A (top, centred) becomes 0x0C (top, right).
        text.alignment = uint8_t((text.alignment & 0x78) | 4);
        if (OSErr err = Positive(SetTableFormat(cell.textPart, cell.formatSeries, cell.formatCategory, &text, sizeof text)))
            return err;
    }
    if (Linked(b)) {
        // The record is read, changed in four fields and written back, so the alignment set just
        // above and the number format survive.
        TextElement text{};
        if (OSErr err = Positive(GetTableFormat(cell.textPart, cell.formatSeries, cell.formatCategory, &text, sizeof text)))
            return err;
        const TextElement& from = b->linkedTickLabel.text;
        text.font = from.font;
        text.size = from.size;
        text.style = from.style;
        text.color = from.color;
        if (OSErr err = Positive(SetTableFormat(cell.textPart, cell.formatSeries, cell.formatCategory, &text, sizeof text)))
            return err;
    }
    return noErr;
}

// The height of one line of the text's font, size and style; measured once per look in a build.
int32_t LineHeight(const TextElement& text)
{
    // Font, size and style are packed into one number: font 3, size 12, style 1 gives 0x00030C01.
    // The unsigned casts keep a negative font or size from spilling its sign bits into the
    // neighbouring fields.
    const uint32_t key = uint32_t(uint16_t(text.font)) << 16 | uint32_t(uint8_t(text.size)) << 8 | text.style;
    for (const auto& [look, height] : S->lineHeights)
        if (look == key)
            return height;
    int32_t width = 0, height = 0;
    CalcTextSize("X", &text, &width, &height);
    // If measuring gives nothing, the type size in points stands in, at least 1: size 12 gives
    // 3072 units. The height is therefore above 0, which empty cells and the default wrap width
    // depend on.
    height = height > 0 ? height : int32_t(std::max<int>(text.size, 1)) * 256;
    S->lineHeights.push_back({key, height});
    return height;
}

// The room left for text inside the gutters, never negative: a column of 5632 with gutters of 1536
// on both sides leaves 2560.
int32_t StoredWidth(int16_t c)
{
    const Table2SizeRec& s = ColumnRec(c);
    return std::max<int32_t>(int32_t(int64_t(s.size) - s.leading - s.trailing), 0);
}

int32_t StoredHeight(int16_t r)
{
    const Table2SizeRec& s = RowRec(r);
    return std::max<int32_t>(int32_t(int64_t(s.size) - s.leading - s.trailing), 0);
}

// The width a cell's text wraps at, and the height it is given when it keeps its stored row height (-1:
// its own).
void WrapRect(const TableBuildRec* b, int16_t c, int16_t r, int32_t lineHeight, int32_t* wrap, int32_t* height)
{
    const int16_t mR = MostRows(b), mC = MostColumns(b);
    *height = -1;
    *wrap = 10 * lineHeight;
    if (!(b->options.flags & kTable2AutoSize)) {
        // Past the stored lines each direction is judged alone: with 4 columns and 3 rows stored,
        // column 5 row 2 wraps at the default ten line heights but is given row 2's stored height.
        if (c > mC || r > mR) {
            if (c <= mC)
                *wrap = StoredWidth(c);
            if (r <= mR)
                *height = StoredHeight(r);
        } else if ((c == 1 && S->labelCol && (b->options.flags & kTable2FitLabelCol))
                   || (r == 1 && S->labelRow && (b->options.flags & kTable2FitLabelRow))) {
            *wrap = StoredWidth(c);
            // In row 1 the height stays -1, so the text keeps the height it is laid out at and
            // FindSizes can fit the label row to it. A fitted label column's cells further down
            // take their stored row heights.
            if (r != 1)
                *height = StoredHeight(r);
        } else {
            *wrap = StoredWidth(c);
            *height = StoredHeight(r);
        }
    }
    // Data columns beside an upright chart are as wide as its categories, so this replaces the
    // widths chosen above. A category of 5120 with gutters of 1536 on both sides wraps at 2048;
    // the least is 256, one point.
    if (Linked(b) && !IsBarDirection(b) && (c >= 2 || !S->labelCol)) {
        const Table2SizeRec& s = ColumnRec(c);
        *wrap = std::max<int32_t>(int32_t(int64_t(LinkedCategoryWidth(b)) - s.leading - s.trailing), 256);
    }
    if (*wrap <= 0)
        *wrap = 256;   // a line stored without room: its text wraps at one unit, never at no width
}

OSErr PrepareForText(TableBuildRec* b, ChartLabelBatch* batch, const TableCellRec& cell, int16_t c, int16_t r,
                     const char* text)
{
    // The defaults are stored before GetCellRecord reads the cell's record, so a new table shows
    // them in this very build.
    if (NewTable(b))
        if (OSErr err = SetDefaultTextFormats(b, cell))
            return err;
    TextElement record{};
    if (OSErr err = GetCellRecord(b, c, r, cell, cell.textPart, &record, sizeof record))
        return err;
    StripTextTable(&record);
    const int16_t index = NewTableElement(kDrawingTypeLabel);
    if (index < 0)
        return NoElementStatus();
    int32_t wrap = 0, height = -1;
    WrapRect(b, c, r, LineHeight(record), &wrap, &height);
    ElementRec* e = ElementAt(theEHH, index);
    e->attr.text = record;
    e->flags |= kElemFlagText;   // text attributes: attribute changes and the document's fonts know it
    // Only the width is given, as the wrap limit; the height comes from laying out the text.
    e->defRect = LargeRectRec{0, 0, 0, wrap};
    if (OSErr err = AddChartLabel(batch, text, index, 0))
        return err;
    // Looked up again because the element table is a handle, whose block can move while the label
    // is added.
    e = ElementAt(theEHH, index);
    if (!text[0])   // an empty cell is one line high, as the others
        e->bounds.bottom = e->defRect.bottom = e->bounds.top + LineHeight(record);
    // Comes after the empty-cell case so that a stored row height wins over the one-line height.
    if (height >= 0)
        e->bounds.bottom = e->defRect.bottom = e->bounds.top + height;
    SetChartInfo(index, cell.textPart, cell.formatSeries, cell.formatCategory);
    b->texts[CellAt(b, c, r)] = index;
    return noErr;
}

// Makes one text element per cell and then settles the sizes. Columns and rows can be sized only
// after the last text, since each line is measured over all its cells.
OSErr BuildCellTextContents(TableBuildRec* b, ChartLabelBatch* batch)
{
    if (OSErr err = SetLabelGroupFlags(b))
        return err;
    for (int16_t c = 1; c <= b->columns; ++c)
        for (int16_t r = 1; r <= b->rows; ++r) {
            TableCellRec cell{};
            // The format and data address comes from the corrected row and column, which allow for
            // reversed order, while the element is filed under the display position (c, r).
            if (OSErr err = MapCell(b, GetCorrectRowCount(b, r), GetCorrectColumnCount(b, c), &cell))
                return err;
            char text[256] = "";
            // An unused cell still gets an element with an empty text, because sizing and placing
            // look up a text for each cell.
            if (cell.used)
                if (OSErr err = GetTextContents(cell, text))
                    return err;
            if (OSErr err = PrepareForText(b, batch, cell, c, r, text))
                return err;
        }
    if (OSErr err = FindSizes(b, true))
        return err;
    return FindSizes(b, false);
}

// ---- Layout ---------------------------------------------------------------------------------------------

OSErr BuildCellBacks(TableBuildRec* b)
{
    const LargeRectRec& plot = theChart.plotFrame;
    // currentLeft and currentTop are the running corner of the next cell. When the loops end they
    // hold the table's right and bottom edges, which the borders, the table rectangles and the new
    // plot frame use.
    b->currentLeft = plot.left;
    b->currentTop = plot.top;
    for (int16_t c = 1; c <= b->columns; ++c) {
        const int32_t width = ColumnRec(c).size;
        for (int16_t r = 1; r <= b->rows; ++r) {
            TableCellRec cell{};
            if (OSErr err = MapCell(b, GetCorrectRowCount(b, r), GetCorrectColumnCount(b, c), &cell))
                return err;
            BoxRec back{};
            if (OSErr err = GetCellRecord(b, c, r, cell, cell.backPart, &back, sizeof back))
                return err;
            // The far edges are summed in 64 bits and held at the 32-bit limit, so very large
            // sizes cannot wrap round to negative positions.
            const LargeRectRec rect{b->currentTop, b->currentLeft,
                                    int32_t(std::min<int64_t>(int64_t(b->currentTop) + RowRec(r).size, INT32_MAX)),
                                    int32_t(std::min<int64_t>(int64_t(b->currentLeft) + width, INT32_MAX))};
            b->currentTop = rect.bottom;
            const int16_t index = NewTableElement(kDrawingTypeRect);
            if (index < 0)
                return NoElementStatus();
            ElementRec* e = ElementAt(theEHH, index);
            e->attr.graphic = back.graphic;
            e->attr.graphic.linePattern = 1;
            e->defRect = rect;
            SetRectBounds(theEHH, index);
            SetChartInfo(index, cell.backPart, cell.formatSeries, cell.formatCategory);
            b->backs[CellAt(b, c, r)] = index;
        }
        b->currentLeft = int32_t(std::min<int64_t>(int64_t(b->currentLeft) + width, INT32_MAX));
        // After the last column the top is not reset, which leaves the table's bottom edge in
        // currentTop.
        if (c < b->columns)
            b->currentTop = plot.top;
    }
    // With no rows the columns would still have moved currentLeft along; an empty table is brought
    // back to a single point.
    if (b->columns == 0 || b->rows == 0) {
        b->currentLeft = plot.left;
        b->currentTop = plot.top;
    }
    // A table reaches at most ten pages across and down.
    int32_t pageWidth = 0, pageHeight = 0;
    if (theChartWindow)
        if (WStateHandle state = GetWindowState(theChartWindow)) {
            pageWidth = (**state).pageWidth;
            pageHeight = (**state).pageHeight;
        }
    // Without a known page size, 612 by 792 points (US Letter) is assumed.
    if (pageWidth <= 0)
        pageWidth = 612 * 256;
    if (pageHeight <= 0)
        pageHeight = 792 * 256;
    // The division gives the page an edge falls on, counted from coordinate 0. On the assumed
    // page, 156672 units wide, a right edge at 1566719 is on page 10 and passes; at 1566720 it is
    // on page 11 and the table is refused.
    if (b->currentLeft / pageWidth + 1 > 10 || b->currentTop / pageHeight + 1 > 10)
        return kTableErrTooLarge;
    return noErr;
}

int32_t Ascent(const ElementRec* e)
{
    // The record is a copy of the label's own: read its ascent and let it go.
    Handle record = GetLabelRecord(e);
    if (!record)
        return 0;
    int32_t ascent = 0;
    // A record shorter than the header is not copied, and its ascent counts as 0.
    if (GetHandleSize(record) >= kLabelTextHeaderSize) {
        LabelTextRec header;
        std::memcpy(&header, *record, sizeof header);
        ascent = header.ascent;
    }
    DisposeHandle(record);
    return ascent;
}

// The largest ascent among texts with vertical alignment 0 or 64, taken over the whole table and
// not row by row. ShiftTextToCells lines baselines up against it.
int32_t CompareBaseLines(const TableBuildRec* b)
{
    int32_t base = 0;
    for (int16_t c = 1; c <= b->columns; ++c)
        for (int16_t r = 1; r <= b->rows; ++r) {
            const ElementRec* e = TextOf(b, c, r);
            const uint8_t vertical = e->attr.text.alignment & 0x78;
            if (vertical == 0 || vertical == 64)
                base = std::max(base, Ascent(e));
        }
    return base;
}

// Each text into its cell: across by its alignment inside the gutters, down by its vertical alignment.
// The alignment is that of the display position's text record.
OSErr ShiftTextToCells(TableBuildRec* b)
{
    const int32_t base = CompareBaseLines(b);
    for (int16_t c = 1; c <= b->columns; ++c)
        for (int16_t r = 1; r <= b->rows; ++r) {
            TableCellRec cell{};
            if (OSErr err = MapCell(b, r, c, &cell))
                return err;
            TextElement record{};
            if (OSErr err = Positive(GetTableFormat(cell.textPart, cell.formatSeries, cell.formatCategory, &record,
                                                    sizeof record)))
                return err;
            const int16_t index = b->texts[CellAt(b, c, r)];
            ElementRec* e = ElementAt(theEHH, index);
            const int32_t H = e->bounds.bottom - e->bounds.top, W = e->bounds.right - e->bounds.left;
            const int32_t b0 = Ascent(e);
            const LargeRectRec cellRect = ElementAt(theEHH, b->backs[CellAt(b, c, r)])->defRect;
            const Table2SizeRec& column = ColumnRec(c);
            const Table2SizeRec& row = RowRec(r);
            const int64_t left = int64_t(cellRect.left) + column.leading, right = int64_t(cellRect.right) - column.trailing;
            const int64_t top = int64_t(cellRect.top) + row.leading, bottom = int64_t(cellRect.bottom) - row.trailing;
            int64_t x = left;
            // The bits outside the vertical mask: 2 centres, 4 aligns right, any other value
            // aligns left. Between 0 and 10240, a centred text 2560 wide starts at 3840.
            switch (record.alignment & 0x87) {
            case 2:
                x = left + (right - left - W) / 2;
                break;
            case 4:
                x = right - W;
                break;
            default:
                break;
            }
            int64_t y;
            switch (record.alignment & 0x78) {
            case 8:
                y = top;
                break;
            case 32:
                // A text taller than its cell starts at the top gutter and runs over at the
                // bottom, so its first line stays in the cell; the centred case below does the
                // same.
                y = std::max(bottom - H, top);
                break;
            case 64:
                // Lowers the text by the ascent it lacks: with a table base of 3000 and an ascent
                // of 2000 it starts 1000 below the top gutter, so that the first baselines in a
                // row agree.
                y = base != 0 ? top + (base - b0) : top;
                break;
            // Other values, 0 among them, centre the text: from 0 to 10240, a text 3072 high
            // starts at 5120 - 1536 = 3584.
            default: {
                const int64_t m = (top + bottom) / 2;
                y = std::max(m - H / 2, top);
                break;
            }
            }
            // The label is moved by the distance from where it lies now, not to an absolute place,
            // and the distance is clamped before it is narrowed to 32 bits.
            OffsetLabel(e, int32_t(std::clamp<int64_t>(x - e->bounds.left, INT32_MIN, INT32_MAX)),
                        int32_t(std::clamp<int64_t>(y - e->bounds.top, INT32_MIN, INT32_MAX)));
        }
    return noErr;
}

// The rule's look is stored under the negated part with the number of the line before it as
// series, so each rule can be formatted alone.
OSErr MakeNewLineElement(int16_t part, int32_t top, int32_t left, int32_t bottom, int32_t right, int16_t series)
{
    BoxRec rule{};
    if (OSErr err = Positive(GetTableFormat(int16_t(-part), series, 0, &rule, sizeof rule)))
        return err;
    const int16_t index = NewTableElement(kDrawingTypeLine);
    if (index < 0)
        return NoElementStatus();
    ElementRec* e = ElementAt(theEHH, index);
    e->attr.graphic = rule.graphic;
    e->defRect = LargeRectRec{top, left, bottom, right};
    SetLineBounds(theEHH, index);
    SetChartInfo(index, int16_t(-part), series, 0);
    return noErr;
}

// A border's place on the page, held inside 32 bits however large the damaged sizes before it.
int32_t BorderPlace(int64_t place) { return int32_t(std::clamp<int64_t>(place, INT32_MIN, INT32_MAX)); }

OSErr BuildBorders(TableBuildRec* b)
{
    const LargeRectRec& plot = theChart.plotFrame;
    if (b->options.flags & kTable2VerticalBorders) {
        // With grouped column labels the vertical rules begin below row 1 and leave the heading
        // undivided.
        const int32_t from = (b->options.flags & kTable2GroupColLabels) && b->rows > 0
                                 ? BorderPlace(int64_t(plot.top) + RowRec(1).size) : plot.top;
        int64_t x = plot.left;
        // Rules lie between columns only, so the loop stops before the last one: widths 5120, 7680
        // and 5120 from a left edge of 0 give rules at 5120 and 12800, and a single column gives
        // none.
        for (int16_t n = 1; n < b->columns; ++n) {
            x += ColumnRec(n).size;
            if (OSErr err = MakeNewLineElement(kPartGraphicElement79, from, BorderPlace(x), b->currentTop,
                                               BorderPlace(x), n))
                return err;
        }
    }
    if (b->options.flags & kTable2HorizontalBorders) {
        // The same with the directions swapped: grouped row labels keep the horizontal rules out
        // of column 1.
        const int32_t from = (b->options.flags & kTable2GroupRowLabels) && b->columns > 0
                                 ? BorderPlace(int64_t(plot.left) + ColumnRec(1).size) : plot.left;
        int64_t y = plot.top;
        for (int16_t n = 1; n < b->rows; ++n) {
            y += RowRec(n).size;
            if (OSErr err = MakeNewLineElement(kPartGraphicElement78, BorderPlace(y), from, BorderPlace(y),
                                               b->currentLeft, n))
                return err;
        }
    }
    return noErr;
}

OSErr BuildTableRect(const TableBuildRec* b, int16_t part, bool frame)
{
    GraphicElement graphic{};
    if (OSErr err = Positive(GetTableFormat(int16_t(-part), 1, 0, &graphic, sizeof graphic)))
        return err;
    const int16_t index = NewTableElement(kDrawingTypeRect);
    if (index < 0)
        return NoElementStatus();
    ElementRec* e = ElementAt(theEHH, index);
    e->attr.graphic = graphic;
    if (frame)
        e->attr.graphic.fillPattern = 1;
    // Spans from the plot frame's corner to the edges BuildCellBacks left in currentTop and
    // currentLeft, so it needs the backs done and the plot frame not yet changed.
    e->defRect = LargeRectRec{theChart.plotFrame.top, theChart.plotFrame.left, b->currentTop, b->currentLeft};
    SetRectBounds(theEHH, index);
    SetChartInfo(index, int16_t(-part), 1, 0);
    return noErr;
}

OSErr SetNewChartPlotFrame(TableBuildRec* b)
{
    // The plot frame shrinks or grows to the table's real extent and is stored at once; for an
    // unlinked table that is the end result.
    theChart.plotFrame.bottom = b->currentTop;
    theChart.plotFrame.right = b->currentLeft;
    if (OSErr err = SetListItem(theChartList, 0, theChartID, &theChart, sizeof theChart))
        return err;
    if (!Linked(b) || !theChartWindow)
        return noErr;
    LinkedChartRec attached{};
    // If the linked chart is not attached in this window, the table stays where it was built,
    // without an error.
    if (!FindAttachedChart(theChartWindow, b->linkedChart, &attached))
        return noErr;
    const LargeRectRec frame = theChart.plotFrame;
    const int32_t h = frame.bottom - frame.top, w = frame.right - frame.left;
    LargeRectRec linkedBounds{};
    const ElementTableHandle linkedParts = ElementTableHandle(
        ElementAt(ElementTableHandle(attached.table), attached.elementIndex)->subTable);
    if (linkedParts && IsElementTable(linkedParts))
        TableLRect(theChartWindow, linkedParts, &linkedBounds, 0, nullptr);
    const LargeRectRec linkedPlot = b->linkedChartRec.plotFrame;
    LargeRectRec placed{};
    // Beside a bar chart the table goes to the left, its bottom level with the linked plot. With
    // linked bounds starting at 20000 and a table 10000 wide, the right edge is 20000 - 1536 =
    // 18464 and the left edge 8464. Otherwise it goes below, its right edge level with the plot's.
    if (IsBarDirection(b)) {
        placed.bottom = linkedPlot.bottom;
        placed.top = placed.bottom - h;
        placed.right = linkedBounds.left - 1536;
        placed.left = placed.right - w;
    } else {
        placed.right = linkedPlot.right;
        placed.left = placed.right - w;
        placed.top = linkedBounds.bottom + 1536;
        placed.bottom = placed.top + h;
    }
    theChart.plotFrame = placed;
    if (OSErr err = SetListItem(theChartList, 0, theChartID, &theChart, sizeof theChart))
        return err;
    // The elements were laid out at the old frame, so they are moved to the new corner after the
    // frame has been stored.
    TableTo(theChartWindow, theEHH, 0, placed.top, placed.left);
    return noErr;
}

// Runs the steps in an order they depend on: line counts and labels first, then sizes and stored
// counts, texts, backs, placement, rules, and last the plot frame and the flags. The first error
// stops it, and BuildTable2Chart cleans up.
OSErr RunPipeline(TableBuildRec* b)
{
    if (OSErr err = Positive(GetFormat(kPartTable2Options, 0, 0, &b->options, sizeof b->options)))
        return err;
    if (OSErr err = InitRowColMap(b))
        return err;
    // A linked chart without categories gives a build with no elements and no error; the new-table
    // flag stays set for a later build.
    if (Linked(b) && b->linkedCategories == 0)
        return noErr;
    // Every cell is a text and a back: a table of more cells than a chart holds is refused before any is made.
    if (int32_t(b->rows) * b->columns > kTableMaxCells)
        return kChartErrTooManyElements;
    try {
        // -1 marks a cell whose element has not been made.
        b->texts.assign(size_t(b->rows) * size_t(b->columns), -1);
        b->backs.assign(size_t(b->rows) * size_t(b->columns), -1);
    } catch (const std::bad_alloc&) {
        return kChartErrNoMemory;
    }
    b->cellCount = int16_t(b->rows * b->columns);
    // The patch is given back by BuildTable2Chart, whether or not the steps after this one
    // succeed.
    if (doCaching)
        if (OSErr err = AllocateTablePatch(b->rows, b->columns, b))
            return err;
    if (OSErr err = AreThereLabels(b, &S->labelRow, &S->labelCol))
        return err;
    if (OSErr err = SetDefaultBits(b))
        return err;
    if (OSErr err = FillInfo(true, b))
        return err;
    if (OSErr err = FillInfo(false, b))
        return err;
    // Counts the stored lines before this build stores sizes of its own. Afterwards the added
    // lines would count as stored too and would neither be fitted to their contents nor inherit
    // formats.
    if (OSErr err = SetMostRowsCols(b))
        return err;
    if (!NewTable(b)) {
        if (Linked(b) && IsBarDirection(b))
            if (OSErr err = ShiftOriginalCellFormats(b))
                return err;
        if (OSErr err = SearchForLastGoodCells(b))
            return err;
    }
    {
        // The batch lives for this block only, and Store must succeed before the backs are built.
        ChartLabelBatch batch(theEHH);
        if (OSErr err = BuildCellTextContents(b, &batch))
            return err;
        if (OSErr err = batch.Store())
            return err;
    }
    // The backs need the final sizes, and the texts are then placed by their cells' backs, so
    // neither step can move.
    if (OSErr err = BuildCellBacks(b))
        return err;
    if (OSErr err = ShiftTextToCells(b))
        return err;
    if (OSErr err = BuildBorders(b))
        return err;
    if (OSErr err = BuildTableRect(b, kPartGraphicElement81, false))
        return err;
    // Moved in this order, each part ends after the ones before it: the rules (78, 79) come before
    // the texts (163, 166, 169), which were made first and would otherwise lie under the backs.
    // Part 81 is not in the list and so stays ahead of them.
    for (int16_t part : {234, 164, 167, 170, 78, 79, 233, 163, 166, 169})
        MoveToLast(part);
    // Added after the reordering, so the frame comes after the parts just moved.
    if (theGeneral.flags & kGeneralFlagShowBack)
        if (OSErr err = BuildTableRect(b, kPartBox11, true))
            return err;
    if (OSErr err = SetNewChartPlotFrame(b))
        return err;
    if (OSErr err = SetNumColsAndRowsAndAutosizeBit(b))
        return err;
    return FindColAndRowZones(b);
}

}  // namespace

OSErr SetMostRowsCols(TableBuildRec* b, int16_t labelRow, int16_t labelColumn)
{
    // The label row has no numbered record, so it is left out of the count and added again: 5 rows
    // with a label row and 3 stored records give 3 + 1 = 4.
    int16_t count = CountStored(-kPartTable2Row304, int16_t(b->rows - labelRow));
    if (count < 0)
        return OSErr(-count);
    b->options.mostRows = int16_t(count + labelRow);
    if (OSErr err = StoreOptions(b))
        return err;
    count = CountStored(-kPartTable2Col305, int16_t(b->columns - labelColumn));
    if (count < 0)
        return OSErr(-count);
    b->options.mostColumns = int16_t(count + labelColumn);
    return StoreOptions(b);
}

// |which| 1 asks for columns and 2 for rows; any other value gives 0. A failed read returns its
// error status in place of the count.
int16_t GetColRowMax(int16_t which, int16_t alternate)
{
    Table2OptionsRec options{};
    if (OSErr err = Positive(GetTableFormat(kPartTable2Options, 0, 0, &options, sizeof options)))
        return err;
    const bool transposed = (options.secondFlags & kTable2Transpose) != 0;
    // A transposed table answers from the saved counts, with rows and columns exchanged unless
    // |alternate| is set: columns give savedMostRows, or savedMostColumns with |alternate|.
    if (which == 1)
        return !transposed ? options.mostColumns : alternate ? options.savedMostColumns : options.savedMostRows;
    if (which == 2)
        return !transposed ? options.mostRows : alternate ? options.savedMostRows : options.savedMostColumns;
    return 0;
}

OSErr BuildTable2Chart()
{
    TableState state;
    // The state is local to this call, so S must be put back before returning or it would point at
    // a dead object. Keeping the outer value lets a build run inside another.
    TableState* outer = S;
    S = &state;
    TableBuildRec build{};
    OSErr status = RunPipeline(&build);
    // The deferred formats are flushed after a failed build as well, and an earlier error is kept
    // over one from the flush.
    if (const OSErr flushed = FlushTableFormats(); status == noErr)
        status = flushed;
    // Takes away the elements this build made, newest first; formats and options already stored
    // remain.
    if (status != noErr && theEHH && IsElementTable(theEHH))
        for (auto it = state.made.rbegin(); it != state.made.rend(); ++it)
            DeleteAnElement(theEHH, *it);
    DisposeTablePatch();
    S = outer;
    return status;
}
