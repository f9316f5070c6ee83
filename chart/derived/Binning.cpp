// Binning.cpp - bins of histogram, Pareto and ogive charts.
#include "chart/derived/Binning.h"

#include "chart/derived/BinnedColumns.h"
#include "chart/derived/ProcessData.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DataPass.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/TickLists.h"
#include "chart/types2d/ChartTypePredicates.h"
#include "core/CellBlock.h"
#include "formula/Frequencies.h"

#include <cstring>

namespace {

// Size passed both when the bin record is read and when it is written back; the two calls must
// agree.
constexpr int32_t kBinInfoSize = 36;
constexpr int16_t kSlickLastRow = 32767;
constexpr int16_t kValueCellMask = 0xE0;

// Accepts a slick with either handle null, and resets the record so that no disposed handle stays
// behind in it.
void FreeSlick(SlickRec* slick)
{
    if (slick->cells)
        DisposeHandle(slick->cells);
    if (slick->form)
        DisposeHandle(slick->form);
    *slick = SlickRec{};
}

int16_t LastValueRow(Handle cells, int16_t column)
{
    return CellLastInColumn(cells, column, kValueCellMask, 0, kSlickLastRow);
}

bool IsOgive() { return theChartType == kChartTypeOgive; }

// Everything CalcBins holds, freed on every path.
struct BinScratch {
    Handle modeBlock = nullptr;
    Handle ticks = nullptr;
    Handle pooled = nullptr;
    ~BinScratch()
    {
        if (modeBlock)
            DisposeHandle(modeBlock);
        if (ticks)
            DisposeHandle(ticks);
        if (pooled)
            DisposeHandle(pooled);
    }
};

// The parameter array of the frequency routines: written order data, edges, mode (range bins) or the data
// alone (distinct values).
struct FreqParams {
    FormulaStackEntry array[4];
    FreqParams(Handle modeBlock, Handle edges, Handle data, int16_t dataColumn, bool range)
    {
        // The end marker's last field matches the number of arguments behind it, 3 or 1. In the
        // distinct case the last two array entries are not filled in.
        if (range) {
            array[0] = FormulaStackEntry{kValueListEnd, nullptr, 3};
            array[1] = FormulaStackEntry{0, modeBlock, 0};
            array[2] = FormulaStackEntry{0, edges, 0};
            array[3] = FormulaStackEntry{0, data, dataColumn};
        } else {
            array[0] = FormulaStackEntry{kValueListEnd, nullptr, 1};
            array[1] = FormulaStackEntry{0, data, dataColumn};
        }
    }
};

// The counting of the series, the optional columns and the labels (steps 5 to 8 of CalcBins), with the
// chart's own slick current.
OSErr CountSeries(SlickRec* derived, const BinInfoRec* bins, BinScratch* scratch, int16_t binCount,
                  uint32_t ogiveWord)
{
    SlickRec own{};
    GetSlick(&own);
    const bool range = bins->binMethod != kBinMethodDistinct;
    const bool keepEnds = bins->binFlags & kBinKeepEndBins;
    const bool labels = bins->binFlags & kBinLabelBins;
    const bool ogive = IsOgive();
    // Ogives get a column per series. Other charts get a single one, for which ArrangeCellsMaybe
    // gathers the values of several series into one block.
    const int16_t seriesCount = ogive ? theNumSeries : int16_t(1);

    // With 5 edges binCount is 6: a bin below the first edge, 4 between edges and one above the
    // last. A histogram keeping its end bins shows 6 values, or 7 running sums, which start with a
    // 0. Without the end bins that is 4 values and 5 sums. An ogive shows running sums only, so
    // its value count is 7 or 5.
    int32_t valueCount = ogive ? binCount + 1 : binCount;
    int32_t runCount = binCount + 1;
    int32_t labelCount = valueCount;
    if (range && !keepEnds) {
        valueCount -= 2;
        labelCount -= 2;
        runCount -= 2;
    }
    if (ogive && keepEnds)
        labelCount -= 1;
    // The bin below the first edge stands in row 1, so leaving out the end bins means starting at
    // row 2.
    const int16_t firstRow = (keepEnds || !range) ? 1 : 2;

    Handle source = own.cells;
    int16_t rowCount = 0;
    for (int16_t i = 1; i <= seriesCount; ++i) {
        // The previous block is released and its handle cleared before ArrangeCellsMaybe sets a
        // new one. A handle left set here would be disposed again by BinScratch.
        if (scratch->pooled) {
            DisposeHandle(scratch->pooled);
            scratch->pooled = nullptr;
        }
        int16_t useChartCells = 1;
        if (OSErr err = ArrangeCellsMaybe(own.form, own.cells, bins, &useChartCells, &scratch->pooled); err != noErr)
            return err;
        source = useChartCells ? own.cells : scratch->pooled;
        // A pooled block has its values in column 1, which fits because charts that pool make a
        // single pass with i = 1.
        rowCount = std::max<int16_t>(LastValueRow(source, range ? i : int16_t(1)), 0);
        FreqParams params(scratch->modeBlock, derived->cells, source, i, range);
        FormulaStackEntry dest{0, derived->cells, i};
        if (OSErr err = FEFreqFunction(params.array, &dest, rowCount); err != noErr)
            return err;
        // Without edges the number of bins is known only after counting, so the lengths set above
        // are replaced here. Four distinct values in column 1 give 4 values, 5 running sums and 4
        // labels.
        if (!range) {
            const int32_t distinct = std::max<int16_t>(LastValueRow(derived->cells, 1), 0);
            valueCount = distinct;
            runCount = distinct + 1;
            labelCount = distinct;
            if (ogive) {
                ++valueCount;
                ++labelCount;
            }
        }
        if (OSErr err = AddFormEntry(derived->form, int16_t(kGatherSeriesValues + i), 1, firstRow, i,
                                     int16_t(valueCount));
            err != noErr)
            return err;
        // The labels go into column 0, where the edges stand that the counting reads, so they may
        // be written only after it. An ogive counts every series against the same edges and
        // therefore writes its labels after the loop.
        if (labels && i == 1 && !ogive) {
            FormulaStackEntry labelDest{0, derived->cells, 0};
            if (OSErr err = FEFreqLFunction(params.array, &labelDest, rowCount, CalcFreqLabel(bins)); err != noErr)
                return err;
            if (OSErr err = AddFormEntry(derived->form, kGatherCategoryLabels, 1, firstRow, 0, int16_t(labelCount));
                err != noErr)
                return err;
        }
        // Sorting comes after the labels, so that they move with their counts, and before the
        // running sums, which must add up the bins in their sorted order. It also deletes column
        // 2, which the sums fill later.
        if (theChartType == kChartTypePareto)
            if (OSErr err = ParetoSort(derived->cells, firstRow, int16_t(valueCount)); err != noErr)
                return err;
        // Shares come before running sums, so that the sums grow to 1: counts 2, 3, 5 become 0.2,
        // 0.3, 0.5 and then 0, 0.2, 0.5, 1.
        if (ogiveWord & kBinSharesOfTotal)
            if (OSErr err = SumToOne(derived->cells, derived->cells, i, i); err != noErr)
                return err;
        if (ogive) {
            if (OSErr err = RunningSum(derived->cells, derived->cells, i, i, &ogiveWord); err != noErr)
                return err;
        } else if (ogiveWord & kCumulativeColumn) {
            // Column 2 is free here because charts other than ogives have only the count column 1.
            // The counts stay in place and the sums become a second set of values, one longer than
            // the counts.
            if (OSErr err = RunningSum(derived->cells, derived->cells, i, 2, &ogiveWord); err != noErr)
                return err;
            if (OSErr err = AddFormEntry(derived->form, int16_t(kDataKindX + i), 1, firstRow, 2, int16_t(runCount));
                err != noErr)
                return err;
        }
    }

    if (ogive) {
        if (labels) {
            FreqParams params(scratch->modeBlock, derived->cells, source, seriesCount, range);
            FormulaStackEntry labelDest{0, derived->cells, 0};
            if (OSErr err = FEFreqLFunction(params.array, &labelDest, rowCount, CalcFreqLabel(bins)); err != noErr)
                return err;
            // Labels name the bins between the edges, one fewer than the points: 5 edges without
            // end bins give 5 points and 4 labels.
            if (!keepEnds)
                labelCount -= 1;
            if (OSErr err = AddFormEntry(derived->form, kGatherCategoryLabels, 1, firstRow, 0, int16_t(labelCount));
                err != noErr)
                return err;
        } else if (keepEnds) {
            // Moves the edges beside their sums. With 5 edges, rows 1 to 5 become rows 2 to 6, so
            // the first edge stands next to the count of the bin below it. Row 1, with the
            // starting 0, has no label, and the 6 label positions end before the grand total in
            // row 7.
            if (OSErr err = InsertTopCell(derived->cells, 0); err != noErr)
                return err;
            if (OSErr err = AddFormEntry(derived->form, kGatherCategoryLabels, 1, 1, 0, int16_t(labelCount));
                err != noErr)
                return err;
        }
        // Has to follow all the running sums, since each of them clears row 0 of its column, where
        // the names go.
        if (OSErr err = AddLegendLabels(derived->form, derived->cells); err != noErr)
            return err;
    }
    return AddHeaderForm(derived->form, kSlickHeaderId, seriesCount);
}

}  // namespace

// Treats the stored bin settings as a value axis, lets DoScale settle its ends and step, and takes
// the result back as edges and width. CalcBins then counts into the slick. The settings are stored
// again only when that returns noErr. On success the slick's handles are left to the caller.
OSErr DoProcBinning(SlickRec* slick)
{
    if (OSErr err = InitFormAndCells(slick); err != noErr)
        return err;
    BinInfoRec bins{};
    uint32_t ogive = 0, pareto = 0;
    // The steps are chained by err <= 0 because a negative status such as kChartDefaulted does not
    // stop the work; a positive one skips everything up to the clean-up.
    OSErr err = GetFormat(kPartBinInfoRec, 0, 0, &bins, kBinInfoSize);
    if (err <= 0)
        err = GetFormat(kPartOgiveOptions, 0, 0, &ogive, sizeof ogive);
    if (err <= 0)
        err = GetFormat(kPartParetoOptions, 0, 0, &pareto, sizeof pareto);
    AxisRec axis;
    if (err <= 0) {
        BinToAxis(&bins, &axis);
        err = DoScale(&axis, kBinningAxisNumber, 0, GetHistoMaxMin);
    }
    if (err <= 0) {
        HistoAxisToBinInfo(&axis, &bins);
        err = CalcBins(&axis, slick, &bins);
        if (err == noErr)
            err = SetFormat(kPartBinInfoRec, 0, 0, &bins, kBinInfoSize);
    }
    // Of the negative results only kChartDefaulted passes as success, and the caller then gets
    // noErr. After any other the slick is emptied, so no half-built data remain.
    if (err > 0 || (err < 0 && err != kChartDefaulted)) {
        FreeSlick(slick);
        return err;
    }
    return noErr;
}

OSErr BinToAxis(const BinInfoRec* bins, AxisRec* axis)
{
    // Fields not set below stay 0. The flags are assigned as a whole, so the axis passed to the
    // scaling carries only the bits chosen here.
    std::memset(axis, 0, sizeof *axis);
    uint32_t flags = kAxisFlagValue;
    if (bins->binFlags & kBinAutoFirstEdge)
        flags |= kAxisFlagAutoAlpha;
    if (bins->binFlags & kBinAutoLastEdge)
        flags |= kAxisFlagAutoOmega;
    if (bins->binFlags & kBinAutoWidth)
        flags |= kAxisFlagAutoMajor;
    if (bins->binFlags & kBinScaleOption)
        flags |= kAxisFlagFreeOfZero;
    axis->flags = flags;
    axis->alpha.value = bins->lowEdge;
    axis->omega.value = bins->highEdge;
    axis->majorStep.value = bins->binWidth;
    return noErr;
}

OSErr GetHistoMaxMin(ScaleParamRec* work)
{
    // Starts with an empty range, its minimum above its maximum, so an early error return does not
    // leave old limits in work. If no value is found, the same inverted range is the result.
    work->range.baseMin.value = 1e300;
    work->range.baseMax.value = -1e300;
    work->range.baseMinPositive.value = 1e300;
    const bool log = work->axis && (work->axis->flags & kAxisFlagLog);
    double minimum = 1e300, maximum = -1e300, minimumPositive = 1e300;
    for (int16_t c = 1; c <= theNumCategories; ++c) {
        for (int16_t s = 1; s <= theNumSeries; ++s) {
            DataCursorRec cursor{};
            if (OSErr err = InitGetValue(&cursor, kGatherSeriesValues, s, work->axis); err != noErr)
                return err;
            CellValueRec cell;
            if (GetRawValue(&cursor, c, &cell) != noErr)
                continue;
            const double value = cell.n.number;
            // Written as a negation so that a NaN is dropped along with zero and negative values.
            if (log && !(value > 0))
                continue;
            // Both limits are tested for every value, not one or the other, because the first
            // value has to set both.
            if (value > maximum)
                maximum = value;
            if (value < minimum)
                minimum = value;
            if (value > 0 && value < minimumPositive)
                minimumPositive = value;
        }
    }
    work->range.baseMin.value = minimum;
    work->range.baseMax.value = maximum;
    work->range.baseMinPositive.value = minimumPositive;
    return noErr;
}

void HistoAxisToBinInfo(AxisRec* axis, BinInfoRec* bins)
{
    bins->lowEdge = axis->alpha.value;
    bins->highEdge = axis->omega.value;
    bins->binWidth = axis->majorStep.value;
    // Adds one bin at the top when the last edge is automatic: a last edge of 50 with width 10
    // becomes 60. Axis and record must change together, since CalcBins makes its ticks from the
    // axis while the record is what gets stored.
    if (!(bins->binFlags & kBinUpperEdgeInclusive) && (bins->binFlags & kBinAutoLastEdge)) {
        const double last = bins->highEdge + bins->binWidth;
        bins->highEdge = last;
        axis->omega.value = last;
    }
}

// Builds the edges first, then switches the processed data out and counts the chart's own cells
// against them. An ogive over distinct values goes to MultiColumnCount, other charts to
// CountSeries. The scratch handles are released on each return.
OSErr CalcBins(const AxisRec* axis, SlickRec* derived, const BinInfoRec* bins)
{
    BinScratch scratch;
    scratch.modeBlock = CellNewHandle();
    if (!scratch.modeBlock)
        return kChartErrNoMemory;
    if (OSErr err = AxisToTickHandle(axis, &scratch.ticks); err != noErr)
        return err;
    int16_t binCount = 0;
    // Counting distinct values needs neither edges nor a mode, so binCount stays 0 and CountSeries
    // finds the lengths itself.
    if (bins->binMethod != kBinMethodDistinct) {
        if (OSErr err = AddTickHandleToSlick(scratch.ticks, derived, 0, kGatherCategoryLabels, &binCount, 0);
            err != noErr)
            return err;
        const double mode = (bins->binFlags & kBinUpperEdgeInclusive) ? 1 : 0;
        if (AddNumberCell(scratch.modeBlock, 0, 0, &mode) != noErr)
            return kChartErrNoMemory;
    }
    SwitchOutProcessData();
    SlickRec own{};
    // Must follow the switch above, because the cells and form fetched here are the source of the
    // counting, while the results go to derived.
    GetSlick(&own);
    uint32_t ogiveWord = 0;
    // An unreadable options word counts as no options: plain counts and no extra column of sums.
    if (GetFormat(kPartOgiveOptions, 0, 0, &ogiveWord, sizeof ogiveWord) > 0)
        ogiveWord = 0;
    if (IsOgive() && bins->binMethod == kBinMethodDistinct)
        return MultiColumnCount(own.cells, derived->cells, own.form, derived->form, &ogiveWord);
    return CountSeries(derived, bins, &scratch, binCount, ogiveWord);
}

OSErr AxisToTickHandle(const AxisRec* axis, Handle* ticks)
{
    return MakeTickHandle(axis, ticks);
}

OSErr AddTickHandleToSlick(Handle ticks, SlickRec* slick, int16_t column, int16_t id, int16_t* binCount,
                           int16_t startRow)
{
    *binCount = 0;
    uint16_t count = 0;
    // The list is a 16-bit count followed directly by the entries from byte 2 on. Copying them out
    // avoids reading a record at an address that may not suit its alignment.
    std::memcpy(&count, *ticks, sizeof count);
    int32_t row = startRow + 1;
    for (uint16_t k = 0; k < count; ++k) {
        TickEntryRec entry;
        std::memcpy(&entry, *ticks + 2 + size_t(k) * sizeof entry, sizeof entry);
        // Skipped entries take no row, so the edges stand in consecutive rows.
        if (entry.kind == 0)
            continue;
        if (row >= kSlickLastRow)   // the bin above the last edge needs a row too
            return kChartErrTooManyTicks;
        const double value = entry.value.value;
        if (OSErr err = AddNumberCell(slick->cells, int16_t(row), column, &value); err != noErr)
            return err;
        ++row;
    }
    // After the loop row is one past the last edge. With startRow 0 and 5 edges it is 6, which
    // gives 5 edges and a bin count of 6.
    const int16_t edges = int16_t(row - startRow - 1);
    if (OSErr err = CellTrim(slick->cells); err != noErr)
        return err;
    *binCount = int16_t(edges + 1);
    return AddFormEntry(slick->form, id, 1, int16_t(startRow + 1), column, edges);
}

OSErr AddNumberCell(Handle cells, int16_t row, int16_t column, const double* value)
{
    CellValueRec cell{};
    cell.flags = kCellNumber;
    cell.n.number = *value;
    return CellBufferSet(cells, &cell, row, column);
}

OSErr ArrangeCellsMaybe(Handle chartForm, Handle chartCells, const BinInfoRec* bins, int16_t* useChartCells,
                        Handle* pooled)
{
    (void)bins;
    *useChartCells = 1;
    *pooled = nullptr;
    // Ogives count each series separately and a single series needs no pooling, so both use the
    // chart's cells directly.
    if (theNumSeries <= 1 || IsOgive())
        return noErr;
    Handle block = CellNewHandle();
    if (!block)
        return noErr;
    int32_t row = 1;
    OSErr err = noErr;
    for (int16_t s = 1; s <= theNumSeries && err == noErr; ++s) {
        SlickFormEntryRec entry{};
        if ((err = GetFormEntry(chartForm, int16_t(kGatherSeriesValues + s), &entry)) != noErr)
            break;
        for (int32_t k = 0; k < entry.valueCount; ++k) {
            // A series may lie along a row or down a column; k advances the one index and the
            // other stays fixed. Both are held in 32 bits, so the limit is tested before the
            // casts.
            const int32_t r = entry.runsAlongRow ? entry.firstRow : entry.firstRow + k;
            const int32_t c = entry.runsAlongRow ? entry.firstColumn + k : entry.firstColumn;
            CellValueRec cell{};
            if (r > kSlickLastRow || c > kSlickLastRow)
                break;
            err = CellGet(chartCells, &cell, int16_t(r), int16_t(c));
            // A position outside the block counts as empty, not as an error.
            if (err == kCellOutside) {
                cell.flags = 0;
                err = noErr;
            }
            if (err != noErr)
                break;
            if (row > kSlickLastRow) {
                err = kChartErrSlickRange;
                break;
            }
            // Empty cells are not stored but still take a row, so the values keep their spacing
            // within the block.
            if (cell.flags && (err = CellBufferSet(block, &cell, int16_t(row), 1)) != noErr)
                break;
            ++row;
        }
    }
    if (err == noErr)
        err = CellClearCells(block, 0, 0, 1, 1);
    if (err == noErr)
        err = CellTrim(block);
    // The block is disposed here and *pooled is still null, so the caller has nothing to release.
    // On success ownership passes to the caller through *pooled.
    if (err != noErr) {
        DisposeHandle(block);
        return err;
    }
    *useChartCells = 0;
    *pooled = block;
    return noErr;
}

int16_t CalcFreqLabel(const BinInfoRec* bins)
{
    // CountSeries calls this only with the flag set, so there the selection decides: 0 gives 0, 1
    // gives 2, 2 gives 3, and any other value gives 1.
    if (!(bins->binFlags & kBinLabelBins))
        return 1;
    switch (bins->labelSelection) {
    case 0: return 0;
    case 1: return 2;
    case 2: return 3;
    default: return 1;
    }
}
