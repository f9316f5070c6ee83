// BinnedColumns.cpp - column operations on binned counts.
#include "chart/derived/BinnedColumns.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DataPass.h"
#include "chart/engine/FormatList.h"
#include "chart/types2d/Overlay.h"
#include "core/SparseList.h"
#include "formula/Frequencies.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Largest row an int16_t can hold. The operations that move a column down by one row refuse a
// column whose last value row has reached it, because row + 1 would no longer fit.
constexpr int16_t kSlickLastRow = 32767;
constexpr uint8_t kValueCellMask = 0xE0;

int16_t LastValueRow(Handle cells, int16_t column)
{
    return CellLastInColumn(cells, column, kValueCellMask, 0, kSlickLastRow);
}

// Reads a cell, one outside the block reading as empty.
OSErr ReadCell(Handle cells, int16_t row, int16_t column, CellValueRec* cell)
{
    OSErr err = CellGet(cells, cell, row, column);
    // Zeroing the whole record sets flags to 0, the form in which SortClass and WriteCell
    // recognise an empty cell. Any other error goes back to the caller.
    if (err == kCellOutside) {
        std::memset(cell, 0, sizeof *cell);
        return noErr;
    }
    return err;
}

// Stores a cell; an empty one clears the position.
OSErr WriteCell(Handle cells, const CellValueRec* cell, int16_t row, int16_t column)
{
    if (cell->flags == 0) {
        // The size packs the last column in the high 16 bits and the last row in the low 16: with
        // 0x00020005, row 6 or column 3 lies outside. Nothing is stored there, so there is nothing
        // to clear and the call succeeds.
        const int32_t size = CellGetSize(cells);
        if (row > int16_t(size & 0xFFFF) || column > int16_t(size >> 16))
            return noErr;
        return CellClearCells(cells, row, row, column, column);
    }
    return CellBufferSet(cells, cell, row, column);
}

OSErr WriteNumber(Handle cells, double number, int16_t row, int16_t column)
{
    CellValueRec cell{};
    cell.flags = kCellNumber;
    cell.n.number = number;
    return CellBufferSet(cells, &cell, row, column);
}

// Whether the chart's category axis runs reversed.
bool CategoryAxisReversed()
{
    const int16_t axisNumber = (theGeneral.flags & kGeneralFlagAxesSwitched) ? 1 : 3;
    AxisRec axis{};
    // Only a positive status counts as a failure, and the axis then passes for not reversed. With
    // a zero or negative status the record is used.
    if (GetFormat(int16_t(-kPartAxis), AxisID(axisNumber), 0, &axis, sizeof axis) > 0)
        return false;
    return (axis.flags & kAxisFlagReversed) != 0;
}

// The sort class of a cell: numbers, then texts, then empty cells.
int SortClass(const CellValueRec& cell)
{
    // The result is a rank that CompareCells orders by, lowest first. The number flag is tested
    // first, so a cell carrying both flags would sort as a number.
    if (cell.flags & kCellNumber)
        return 0;
    if (cell.flags & kCellText)
        return 1;
    return 2;
}

// Ascending order of two cells; empty cells last.
int CompareCells(const CellValueRec& a, const CellValueRec& b)
{
    const int ca = SortClass(a), cb = SortClass(b);
    if (ca != cb)
        return ca < cb ? -1 : 1;
    if (ca == 0) {
        const double x = a.n.number, y = b.n.number;
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    // Texts compare by byte value, so "Z" comes before "a". The result may be any negative or
    // positive number, so callers may rely only on its sign.
    if (ca == 1)
        return std::strcmp(a.text, b.text);
    return 0;
}

}  // namespace

int16_t GetAscendDescend()
{
    uint32_t pareto = 0;
    if (GetFormat(kPartParetoOptions, 0, 0, &pareto, sizeof pareto) > 0)
        pareto = 0;
    bool ascending = pareto & kParetoAscending;
    // The flip applies to the stored choice: with kParetoAscending clear and a reversed axis, the
    // result is kParetoAscend. An unreadable options word counts as clear.
    if (CategoryAxisReversed())
        ascending = !ascending;
    return ascending ? kParetoAscend : kParetoDescend;
}

OSErr ParetoSort(Handle cells, int16_t firstRow, int16_t count)
{
    struct BinRow {
        CellValueRec label, count;
        int32_t order;
    };
    if (count <= 0)
        return noErr;
    // All bins are read into memory before any is written back, so a read error leaves columns 0
    // and 1 untouched, though column 2 may already hold row numbers.
    std::vector<BinRow> rows;
    for (int32_t k = 0; k < count; ++k) {
        const int16_t row = int16_t(firstRow + k);
        BinRow bin{};
        bin.order = row;
        // This overwrites column 2 in every sorted row, so nothing may be kept there before the
        // sort. CountSeries writes its running sums to column 2 only afterwards.
        if (OSErr err = WriteNumber(cells, row, row, 2); err != noErr)
            return err;
        if (OSErr err = ReadCell(cells, row, 0, &bin.label); err != noErr)
            return err;
        if (OSErr err = ReadCell(cells, row, 1, &bin.count); err != noErr)
            return err;
        rows.push_back(bin);
    }
    const bool descending = GetAscendDescend() == kParetoDescend;
    std::stable_sort(rows.begin(), rows.end(), [descending](const BinRow& a, const BinRow& b) {
        int order = CompareCells(a.count, b.count);
        // The order is turned round only when neither count is empty, which keeps empty cells at
        // the end: 5, empty, 9 sorts descending to 9, 5, empty.
        if (descending && SortClass(a.count) != 2 && SortClass(b.count) != 2)
            order = -order;
        if (order != 0)
            return order < 0;
        // This comparison comes after the reversal and is not reversed itself, so bins with equal
        // counts run by rising row in both directions.
        return a.order < b.order;
    });
    for (int32_t k = 0; k < count; ++k) {
        const int16_t row = int16_t(firstRow + k);
        // WriteCell clears the position when the incoming label or count is empty, so the former
        // content of that row cannot survive the move.
        if (OSErr err = WriteCell(cells, &rows[size_t(k)].label, row, 0); err != noErr)
            return err;
        if (OSErr err = WriteCell(cells, &rows[size_t(k)].count, row, 1); err != noErr)
            return err;
    }
    return CellColDelete(cells, 2, 2);
}

OSErr SumToOne(Handle source, Handle target, int16_t sourceColumn, int16_t targetColumn)
{
    // The last value row of the source bounds both passes. Target rows below it are not divided.
    const int16_t n = LastValueRow(source, sourceColumn);
    double total = 0;
    for (int16_t row = 1; row <= n; ++row) {
        CellValueRec cell;
        if (OSErr err = ReadCell(source, row, sourceColumn, &cell); err != noErr)
            return err;
        if (isOKNumber(&cell))
            total += cell.n.number;
    }
    // The total must be complete before the first division, because callers pass the same column
    // as source and target. Counts 2, 3, 5 give the total 10 and become 0.2, 0.3, 0.5.
    for (int16_t row = n; row >= 1; --row) {
        CellValueRec cell;
        if (OSErr err = ReadCell(target, row, targetColumn, &cell); err != noErr)
            return err;
        // Texts, empty cells and numbers that isOKNumber rejects stay as they are.
        if (!isOKNumber(&cell))
            continue;
        cell.n.number /= total;
        if (OSErr err = CellBufferSet(target, &cell, row, targetColumn); err != noErr)
            return err;
    }
    return noErr;
}

// Works in two passes so that source and target may be the same column. The first replaces each
// row by its sum so far, below a 0 in row 0; the second moves everything down one row and reverses
// if asked. Counts 2, 3, 5 become 0, 2, 5, 10 in rows 0 to 3, then 0, 2, 5, 10 in rows 1 to 4, or
// 10, 8, 5, 0 when reversed.
OSErr RunningSum(Handle source, Handle target, int16_t sourceColumn, int16_t targetColumn,
                 const uint32_t* ogiveWord)
{
    const int16_t n = LastValueRow(source, sourceColumn);
    // The second pass writes row n + 1, which must still fit. Testing before the first write
    // leaves the target unchanged on this error.
    if (n >= kSlickLastRow)
        return kChartErrSlickRange;
    if (OSErr err = WriteNumber(target, 0, 0, targetColumn); err != noErr)
        return err;
    double total = 0;
    for (int16_t row = 1; row <= n; ++row) {
        CellValueRec cell;
        if (OSErr err = ReadCell(source, row, sourceColumn, &cell); err != noErr)
            return err;
        if (isOKNumber(&cell)) {
            total += cell.n.number;
            cell.n.number = total;
        } else if (cell.flags & kCellNumber) {
            cell.n.number = total;   // NaN or infinite: the kind stays, the total so far is shown
        }
        // Each row is read before it is written, which is what allows summing in place. A text
        // passes through unchanged, and an empty source cell empties the target cell.
        if (OSErr err = WriteCell(target, &cell, row, targetColumn); err != noErr)
            return err;
    }
    const bool reversed = CategoryAxisReversed() != ((*ogiveWord & kCumulativeReversed) != 0);
    // Runs from the bottom up so that each row is read before the one above is written over it.
    // From the top down, the 0 of row 0 would spread through the whole column.
    for (int16_t row = n; row >= 0; --row) {
        CellValueRec cell;
        if (OSErr err = ReadCell(target, row, targetColumn, &cell); err != noErr)
            return err;
        // Reversal has to wait for this pass because it needs the grand total: with a total of 10,
        // the sum 2 becomes 8.
        if (reversed && isOKNumber(&cell))
            cell.n.number = total - cell.n.number;
        if (OSErr err = WriteCell(target, &cell, int16_t(row + 1), targetColumn); err != noErr)
            return err;
    }
    // The starting 0 now stands in row 1, so its first copy goes. For an ogive, AddLegendLabels
    // later puts the series name in this row.
    CellValueRec empty{};
    if (OSErr err = WriteCell(target, &empty, 0, targetColumn); err != noErr)
        return err;
    return CellTrim(target);
}

OSErr InsertTopCell(Handle cells, int16_t column)
{
    const int16_t last = LastValueRow(cells, column);
    if (last >= kSlickLastRow)
        return kChartErrSlickRange;
    // Bottom up, so no cell is overwritten before it has been read. Row 0 takes part too: with row
    // 0 empty and values in rows 1 to 3, the values end in rows 2 to 4 and row 1 is cleared.
    for (int16_t row = last; row >= 0; --row) {
        CellValueRec cell;
        if (OSErr err = ReadCell(cells, row, column, &cell); err != noErr)
            return err;
        if (OSErr err = WriteCell(cells, &cell, int16_t(row + 1), column); err != noErr)
            return err;
    }
    CellValueRec empty{};
    if (OSErr err = WriteCell(cells, &empty, 0, column); err != noErr)
        return err;
    return CellTrim(cells);
}

OSErr AddLegendLabels(Handle derivedForm, Handle derivedCells)
{
    CategoryCursorRec cursor{};
    if (OSErr err = InitGetCategory(&cursor, kGatherSeriesNames, 0); err != noErr)
        return err;
    for (int16_t s = 1; s <= theNumSeries; ++s) {
        CellValueRec name;
        // A series whose name cannot be read is passed over and its cell left as it was. The form
        // entry below still spans all theNumSeries columns, so the later names keep their places.
        if (GetCategory(&cursor, s, &name) != noErr)
            continue;
        if (OSErr err = WriteCell(derivedCells, &name, 0, s); err != noErr)
            return err;
    }
    return AddFormEntry(derivedForm, kGatherSeriesNames, 0, 0, 1, theNumSeries);
}

int16_t CellsMatch(const CellValueRec* a, const CellValueRec* b)
{
    if (a->flags == 0 && b->flags == 0)
        return 1;
    // The whole flag bytes must agree, so a number never matches a text, and equal numbers whose
    // other flag bits differ count as different values.
    if (a->flags != b->flags)
        return 0;
    if (a->flags & kCellText)
        return std::strcmp(a->text, b->text) == 0;
    if (a->flags & kCellNumber)
        return a->n.number == b->n.number;
    return 1;
}

OSErr StartNewEntry(Handle cells, const CellValueRec* value, int16_t row, CellValueRec* open, int16_t* isOpen)
{
    // The value is stored first; if that fails, open and isOpen keep their old state.
    if (OSErr err = CellBufferSet(cells, value, row, 0); err != noErr)
        return err;
    *open = *value;
    *isOpen = 1;
    return noErr;
}

OSErr FinishOldEntry(Handle cells, int16_t* row, int16_t* isOpen)
{
    (void)cells;
    // The row advances only on closing, so while a value is open, row is the row it stands in. The
    // cells need no change.
    ++*row;
    *isOpen = 0;
    return noErr;
}

OSErr MultiColumnCount(Handle chartCells, Handle derivedCells, Handle chartForm, Handle derivedForm,
                       const uint32_t* ogiveWord)
{
    (void)ogiveWord;
    SlickHeaderRec header{};
    if (OSErr err = GetListItem(chartForm, 0, kSlickHeaderId, &header, sizeof header); err != noErr)
        return err;
    // Limits the series loops below to 0 to 255 passes, whatever the header holds; a negative
    // count gives none.
    const int16_t seriesCount = std::clamp<int16_t>(header.seriesCount, 0, 255);

    struct Pool {   // holds the mode of the counting
        Handle block = CellNewHandle();
        ~Pool()
        {
            if (block)
                DisposeHandle(block);
        }
    } pool;
    if (!pool.block)
        return kChartErrNoMemory;

    // Every series' cells, one after the other, in column 0 from row 1.
    std::vector<CellValueRec> pooled;
    for (int16_t s = 1; s <= seriesCount; ++s) {
        SlickFormEntryRec entry{};
        if (GetFormEntry(chartForm, int16_t(kGatherSeriesValues + s), &entry) != noErr)
            continue;
        // Starts empty for each series, so an unreadable first cell becomes an empty one, which is
        // dropped when the distinct values are gathered, and never repeats a value of the series
        // before.
        CellValueRec previous{};
        for (int32_t k = 0; k < entry.valueCount; ++k) {
            CellValueRec cell{};
            // Computed in 32 bits so that a row beyond 32767 is caught before the cast to int16_t.
            const int32_t row = entry.firstRow + k;
            if (row > kSlickLastRow || CellGet(chartCells, &cell, int16_t(row), entry.firstColumn) != noErr)
                cell = previous;   // an unreadable cell repeats the one before
            previous = cell;
            pooled.push_back(cell);
        }
    }
    // Sorting brings equal values together, which the next loop relies on: it compares each cell
    // only with the value currently open. Values 3, 1, 3, 2 become 1, 2, 3, 3 and leave 1, 2, 3 in
    // rows 1 to 3.
    std::stable_sort(pooled.begin(), pooled.end(),
                     [](const CellValueRec& a, const CellValueRec& b) { return CompareCells(a, b) < 0; });

    // The distinct values, ascending, into column 0 of the derived cells.
    int16_t row = 1, isOpen = 0;
    CellValueRec open{};
    for (const CellValueRec& cell : pooled) {
        if (isOpen && CellsMatch(&cell, &open))
            continue;
        if (cell.flags == 0)
            continue;
        if (isOpen)
            FinishOldEntry(derivedCells, &row, &isOpen);
        if (row >= kSlickLastRow)   // the running sums need one row more
            return kChartErrSlickRange;
        if (OSErr err = StartNewEntry(derivedCells, &cell, row, &open, &isOpen); err != noErr)
            return err;
    }

    // The mode of the counting: values on a distinct value count below it, so the k-th value shows the
    // number of values under it, whatever the data hold (texts, empty cells, a largest value of 0).
    if (OSErr err = WriteNumber(pool.block, 1, 0, 0); err != noErr)
        return err;

    uint32_t options = 0;
    if (OSErr err = GetFormat(kPartOgiveOptions, 0, 0, &options, sizeof options); err > 0)
        return err;
    for (int16_t i = 1; i <= seriesCount; ++i) {
        // The arguments stand in reverse behind the end marker, whose last field gives their
        // number: mode, edges, data. The distinct values in column 0 of the derived cells serve as
        // the edges.
        FormulaStackEntry params[4] = {
            {kValueListEnd, nullptr, 3},
            {0, pool.block, 0},
            {0, derivedCells, 0},
            {0, chartCells, i},
        };
        FormulaStackEntry dest{0, derivedCells, i};
        const int16_t rows = std::max<int16_t>(LastValueRow(chartCells, i), 0);
        if (OSErr err = FEFreqFunction(params, &dest, rows); err != noErr)
            return err;
        // Shares must be taken before the running sums; afterwards the divisor would be a total of
        // sums instead of counts.
        if (options & kBinSharesOfTotal)
            if (OSErr err = SumToOne(derivedCells, derivedCells, i, i); err != noErr)
                return err;
        if (OSErr err = RunningSum(derivedCells, derivedCells, i, i, &options); err != noErr)
            return err;
        // The entry runs down from row 1 and stops one short of the last value row: if that is row
        // 5, it covers rows 1 to 4.
        if (OSErr err = AddFormEntry(derivedForm, int16_t(kGatherSeriesValues + i), 1, 1, i,
                                     int16_t(LastValueRow(derivedCells, i) - 1));
            err != noErr)
            return err;
    }
    if (OSErr err = AddFormEntry(derivedForm, kGatherCategoryLabels, 1, 1, 0, LastValueRow(derivedCells, 0));
        err != noErr)
        return err;
    return AddHeaderForm(derivedForm, kSlickHeaderId, seriesCount);
}
