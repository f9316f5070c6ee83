// DataPass.cpp - counts, the data-type list, the first data pass, the X sort and the data cursors.
//  (1) The slick form and cells (chart/derived) are the only source: a chart never reads its data sheet.
//  (2) Counts from documents are bounded: series numbers live in the low 8 bits of a form id, so the series
//      count is kept to 0-255; a category outside 1..run count reads nothing (-1).
//  (3) The X sort table is used only while valid; its entries are checked against the table before use.
#include "chart/engine/DataPass.h"

#include "chart/derived/Slick.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartNumerics.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/Summations.h"
#include "chart/types2d/Overlay.h"
#include "core/FillHandle.h"
#include "core/SparseList.h"
#include "formula/NumericRoutines.h"
#include "formula/Sorting.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Sizes a chart from its slick form, gathers the extremes of its values and reads single cells for
// the builders. SetDataTypeList must come before SetNumCatFromSeries and DoPass1, which both walk
// that list, and the series count must be set before the category count. A read goes from a cursor
// prepared by InitGetCategory through GetCategory, which may remap the category by theXSort, and
// GetValue then turns the stored number into the plotted one. InitXSort sorts through the same
// GetCategory, so the table stays marked invalid until every row is done. The flags in theGeneral
// steer the summations, the sort and the plotted values.
XSortRec theXSort;

namespace {

// The kinds that receive a data-type list entry, in this order.
constexpr int16_t s_typeSubType[] = {kDataKindValues, kDataKindCategories, kDataKindSeriesNames, kDataKindX,
                                     kDataKindZ,      kDataKindValues2,    kDataKindValues3,     kDataKindValues4};

// The starting minimum lies above ordinary data and the starting maximum below it, so the first
// value met replaces both. A kind with no usable values keeps minimum above maximum.
constexpr double kNoMin = 1e300;
constexpr double kNoMax = -1e300;
constexpr int16_t kMaxSeriesInFormId = 255;

int16_t FamilyOf(int16_t id)
{
    // The mask drops the sign bit that the shift of a negative id would spread: 0x1300 gives 1 and
    // 0x4000 gives 4.
    return int16_t((id >> 12) & 7);
}

bool HasDataTypeEntry(int16_t kind)
{
    for (int16_t k : s_typeSubType)
        if (k == kind)
            return true;
    return false;
}

bool IsPieType(int16_t type)
{
    return type == kChartTypePie || type == kChartTypeStackedPie || type == kChartTypeMultiPie;
}

bool HasNoSlick(int16_t type)
{
    return type == kChartTypeOrg || type == kChartTypeBullet;
}

DataTypeEntryRec InitialEntry()
{
    DataTypeEntryRec entry{};
    entry.baseMin.value = kNoMin;
    entry.baseMax.value = kNoMax;
    entry.baseMinPositive.value = kNoMin;
    entry.overlayMin.value = kNoMin;
    entry.overlayMax.value = kNoMax;
    entry.overlayMinPositive.value = kNoMin;
    return entry;
}

// The series of one pass of one kind, into the running pass's half of the entries.
OSErr Pass1Series(Handle form, Handle cells, int16_t key)
{
    const int16_t first = GetPass1FirstSeries(key);
    const int16_t last = std::min<int16_t>(GetPass1LastSeries(key), kMaxSeriesInFormId);
    // The series is added to the key, so it has to stay within 1 to 255. Series 256 of 0x1000
    // would form 0x1100, which is another kind of data.
    for (int16_t s = std::max<int16_t>(first, 1); s <= last; ++s) {
        SlickFormEntryRec entry;
        if (GetFormEntry(form, int16_t(key + s), &entry) != 0)
            continue;   // a series without a run takes no part
        OSErr status = DoPass1Form(1, entry.valueCount, int16_t(key + s), &entry, s, first, last, cells);
        if (status != 0)
            return status;
    }
    return 0;
}

// The entry of the current X sort row at a 0-based position, or 0 outside the table.
int16_t XSortEntry(int16_t series, int32_t position)
{
    if (!theXSort.table || series < 1 || position < 0 || position >= theNumCategories)
        return 0;
    // The table lies row after row: with 5 categories, series 2 at position 3 is entry 1 * 5 + 3 =
    // 8. The product is 32-bit because two int16 counts can exceed an int16.
    const int32_t index = int32_t(series - 1) * theNumCategories + position;
    if (index >= GetHandleSize(theXSort.table) / int32_t(sizeof(int16_t)))
        return 0;
    return reinterpret_cast<int16_t*>(*theXSort.table)[index];
}

}  // namespace

OSErr SetGatherOffset()
{
    theGatherOffset = GetItemOffset(theGatherList, 0, int16_t(-theChartID));
    // ListError tells a failed lookup from a plain absence. When it is 0 the entry is simply not
    // there, and the caller still needs a nonzero status.
    if (theGatherOffset == 0)
        return ListError ? ListError : OSErr(kListNoItem);
    return 0;
}

OSErr SetChart()
{
    return GetListItem(theChartList, 0, theChartID, &theChart, sizeof theChart);
}

OSErr SetDataTypeList(int16_t)
{
    if (theDataTypeList)
        DisposeHandle(theDataTypeList);
    // Cleared at once, so each failure below leaves no handle to the disposed list.
    theDataTypeList = nullptr;
    Handle list = NewListHandle(kListKindBS);
    OSErr status = list ? 0 : kChartErrNoMemory;
    if (status == 0) {
        Handle form = GetSlickForm();
        const DataTypeEntryRec initial = InitialEntry();
        // The search starts from the lowest int16 key, and each call moves id on. Ids that differ
        // only in series share one entry: 0x1001 and 0x1002 both write 0x1000, harmlessly, since
        // the initial contents are the same.
        int16_t id = -32768;
        while (status == 0 && form && GetNextOffset(form, 0, &id) != 0)
            if (HasDataTypeEntry(DataKindOf(id)))
                status = SetListItem(list, 0, DataKindOf(id), &initial, sizeof initial);
    }
    if (status == 0) {
        // The handle is first recorded in the chart's own record and stored. If storing fails the
        // field is cleared before the list is disposed of, so theChart does not keep a dead
        // handle.
        theChart.dataTypeList = list;
        status = SetListItem(theChartList, 0, theChartID, &theChart, sizeof theChart);
        if (status != 0)
            theChart.dataTypeList = nullptr;
    }
    if (status != 0) {
        if (list)
            DisposeHandle(list);
        return status;
    }
    theDataTypeList = list;
    return 0;
}

OSErr SetNumSeries()
{
    // These types answer before the slick header is read, so they need no slick form here.
    if (theChartType == kChartTypePie || HasNoSlick(theChartType)) {
        theNumSeries = 1;
        return 0;
    }
    SlickHeaderRec header;
    OSErr status = GetListItem(GetSlickForm(), 0, 1, &header, sizeof header);
    if (status != 0)
        return status;
    theNumSeries = std::clamp<int16_t>(header.seriesCount, 0, kMaxSeriesInFormId);
    return 0;
}

OSErr SetNumCategories()
{
    // theNumCategories keeps its earlier value for these types.
    if (HasNoSlick(theChartType))
        return 0;
    OSErr status = SetNumCatFromSeries();
    if (status != 0)
        return status;
    // An area needs at least two points along the category axis to enclose anything.
    if (theChartType == kChartTypeArea && theNumCategories < 2)
        return kChartErrTooFewCategories;
    return 0;
}

OSErr SetNumCatFromSeries()
{
    Handle form = GetSlickForm();
    int16_t largest = 0;
    int16_t key = -32768;
    // The longest run decides the count, and category labels compete with the value sets: runs of
    // 4 and 6 values with 5 labels give 6. Without a data-type list the count becomes 0.
    while (theDataTypeList && GetNextOffset(theDataTypeList, 0, &key) != 0) {
        SlickFormEntryRec entry;
        if (FamilyOf(key) == 1) {
            for (int16_t s = 1; s <= std::min<int16_t>(theNumSeries, kMaxSeriesInFormId); ++s) {
                OSErr status = GetFormEntry(form, int16_t(key + s), &entry);
                // A series without this kind of data is skipped, while another failure ends the
                // count and leaves theNumCategories as it was.
                if (status == kListNoItem)
                    continue;
                if (status != 0)
                    return status;
                largest = std::max(largest, entry.valueCount);
            }
        } else if (FamilyOf(key) == 2) {
            OSErr status = GetFormEntry(form, kDataKindCategories, &entry);
            if (status == 0)
                largest = std::max(largest, entry.valueCount);
            else if (status != kListNoItem)
                return status;
        }
    }
    theNumCategories = largest;
    return 0;
}

OSErr DoPass1()
{
    Handle form = nullptr;
    Handle cells = nullptr;
    const DataTypeEntryRec initial = InitialEntry();
    int16_t key = -32768;
    while (theDataTypeList && GetNextOffset(theDataTypeList, 0, &key) != 0) {
        if (FamilyOf(key) != 1)
            continue;
        // The handles are fetched at the first value kind, so a list holding only labels or names
        // passes without needing the slick.
        if (!form || !cells) {
            form = GetSlickForm();
            cells = GetSlickCells();
            if (!form || !cells)
                return kChartErrNoMemory;
        }
        // Each kind starts again from the inverted extremes, so a repeated pass does not mix in
        // results of the one before.
        OSErr status = SetListItem(theDataTypeList, 0, key, &initial, sizeof initial);
        if (status != 0)
            return status;
        status = Pass1Series(form, cells, key);
        if (status != 0)
            return status;
        // The overlay pass follows the base pass into the same entry, so the reset above must not
        // be repeated between them. Once switched in, the overlay is switched out even if its
        // series fail, otherwise later code would run with the overlay's settings.
        if (IsThereAnOverlay()) {
            status = SwitchInOverlay();
            if (status == 0) {
                status = Pass1Series(form, cells, key);
                SwitchOutOverlay();
            }
            if (status != 0)
                return status;
        }
    }
    return 0;
}

OSErr DoPass1Form(int16_t first, int16_t last, int16_t formId, const SlickFormEntryRec* entry, int16_t series,
                  int16_t firstSeries, int16_t lastSeries, Handle cells)
{
    SummationArgs args;
    args.first = first;
    args.last = last;
    args.series = series;
    args.firstSeries = firstSeries;
    args.lastSeries = lastSeries;
    args.row = entry->firstRow;
    args.column = entry->firstColumn;
    // Exactly one step is 1, so the summation moves along a row or down a column from the first
    // cell.
    args.rowStep = entry->runsAlongRow ? 0 : 1;
    args.columnStep = entry->runsAlongRow ? 1 : 0;
    args.formId = formId;
    args.cells = cells;
    // The stacked flag is looked at only when series sums are on. Without them the category
    // summation runs, stacked or not.
    if (!(theGeneral.flags & kGeneralFlagSeriesSums))
        return DoCategorySummations(args);
    if (theGeneral.flags & kGeneralFlagStacked)
        return DoStackedSeriesSummations(args);
    return DoSeriesSummations(args);
}

OSErr InitGetCategory(CategoryCursorRec* cursor, int16_t id, int16_t series)
{
    // Derived ids carry their series in the low byte, so 0x3002 with series 0 follows the sort
    // order of series 2. Other ids use the series argument.
    cursor->sortSeries = FamilyOf(id) == 3 ? int16_t(id & 0xFF) : series;
    // Series names are not indexed by category, so a category permutation must not touch them. On
    // Pareto charts the ids whose bits 8 to 11 equal 3, such as 0x1300, also stay in stored order.
    const bool unsorted = FamilyOf(id) == 4 || (theChartType == kChartTypePareto && ((id >> 8) & 0xF) == 3);
    cursor->sortFlags = unsorted ? 0 : 1;
    cursor->entry = SlickFormEntryRec{};
    return GetFormEntry(GetSlickForm(), int16_t(id + series), &cursor->entry);
}

OSErr GetCategory(const CategoryCursorRec* cursor, int16_t category, CellValueRec* out)
{
    // The remap comes before the range check, so it is the mapped category that must lie within
    // the run. While InitXSort is sorting, valid is 0 and the comparison reads unsorted cells.
    if ((theGeneral.flags & kGeneralFlagSortX) && theXSort.valid && (cursor->sortFlags & 1))
        AdjustCatForSort(&category, cursor->sortSeries);
    const SlickFormEntryRec& entry = cursor->entry;
    if (category < 1 || category > entry.valueCount)
        return -1;
    // Category 4 of a run down a column from row 3 lies in row 3 + 4 - 1 = 6. The sum is 32-bit so
    // that a run near the sheet's limit is caught by the next test and not wrapped by the
    // narrowing casts.
    const int32_t row = entry.runsAlongRow ? entry.firstRow : entry.firstRow + category - 1;
    const int32_t column = entry.runsAlongRow ? entry.firstColumn + category - 1 : entry.firstColumn;
    if (row > 32767 || column > 32767)
        return -1;

    SlickRec slick;
    GetSlick(&slick);
    // The slick is built on the first read that finds no cells. The record is a local copy, so it
    // has to be fetched again afterwards.
    if (!slick.cells) {
        OSErr status = InitSlick(theChartID, 1);
        if (status != 0)
            return status;
        GetSlick(&slick);
        if (!slick.cells)
            return kChartErrNoMemory;
    }
    OSErr status = CellGet(slick.cells, out, int16_t(row), int16_t(column));
    if (status != 0)
        return status;
    if (!(out->flags & (kCellNumber | kCellText))) {
        out->flags = 0;
        std::memset(out->text, 0, sizeof out->n.number);   // an empty string, and a value of 0
    }
    return 0;
}

OSErr InitGetValue(DataCursorRec* cursor, int16_t id, int16_t series, const AxisRec* axis)
{
    cursor->axis = axis;
    return InitGetCategory(&cursor->category, id, series);
}

int16_t isOKNumber(const CellValueRec* cell)
{
    if (!(cell->flags & kCellNumber))
        return 0;
    const double number = cell->n.number;
    return PNaNCheck(&number) == kNaNCheckFinite ? 1 : 0;
}

OSErr GetValue(DataCursorRec* cursor, int16_t category, CellValueRec* out)
{
    // History moves before the read. After a read that fails, the previous and current values are
    // therefore the same, both from the last successful one.
    cursor->previousRaw = cursor->raw;
    cursor->previousPlotted = cursor->plotted;
    OSErr status = GetCategory(&cursor->category, category, out);
    if (status != 0)
        return status;
    cursor->raw = cursor->plotted = out->n.number;
    // The share is taken before the logarithm: 12 out of a stacked maximum of 120 is 0.1, which a
    // log axis plots as -1. A category without an entry in the maxima keeps its raw value.
    if (theGeneral.flags & kGeneralFlagPercent) {
        Handle table;
        GetStackedMax(&table);
        const int32_t index = category - 1;
        if (table && index >= 0 && index < GetHandleSize(table) / int32_t(sizeof(double)))
            cursor->plotted = cursor->raw / reinterpret_cast<double*>(*table)[index];
    }
    if (cursor->axis && (cursor->axis->flags & kAxisFlagLog))
        cursor->plotted = chLog10(cursor->plotted);
    // The refusals here and below return before out is rewritten, so out still holds the stored
    // value while the cursor holds the plotted one.
    if (IsPieType(theChartType) && cursor->plotted <= 0)
        return 1;
    if ((theGeneral.flags & kGeneralFlagStacked) && !(theGeneral.flags & kGeneralFlagStackNonPositive)
        && cursor->plotted <= 0)
        return 1;
    if (!(out->flags & kCellNumber))
        return 1;   // a text cell keeps its text
    out->n.number = cursor->plotted;
    // Checked again after the arithmetic, because a division by a zero maximum or the logarithm of
    // 0 or less gives an infinity or NaN from an ordinary cell.
    return isOKNumber(out) ? 0 : 1;
}

OSErr GetRawValue(DataCursorRec* cursor, int16_t category, CellValueRec* out)
{
    OSErr status = GetCategory(&cursor->category, category, out);
    if (status != 0)
        return status;
    // The stored number is returned without percent or log conversion, but one that has no
    // logarithm is still refused on a log axis. The cursor's raw, plotted and previous values are
    // not touched.
    if (cursor->axis && (cursor->axis->flags & kAxisFlagLog) && out->n.number <= 0)
        return 1;
    return isOKNumber(out) ? 0 : 1;
}

OSErr SumSeries(int16_t id, int16_t series, double* sum)
{
    *sum = 0;
    CategoryCursorRec cursor;
    OSErr status = InitGetCategory(&cursor, id, series);
    if (status != 0)
        return status;
    for (int16_t c = 1; c <= theNumCategories; ++c) {
        CellValueRec cell;
        status = GetCategory(&cursor, c, &cell);
        if (status != 0)
            return status;
        // Text, empty and non-finite cells add nothing, and signs are dropped: 3, -4 and a text
        // cell sum to 7.
        if (isOKNumber(&cell))
            *sum += std::fabs(cell.n.number);
    }
    return 0;
}

OSErr InitXSort()
{
    // Cleared before anything can fail, so a broken build leaves reads in stored order and does
    // not use an old permutation.
    theXSort.valid = 0;
    if (!(theGeneral.flags & kGeneralFlagSortX))
        return 0;
    if (theXSort.table) {
        DisposeHandle(theXSort.table);
        theXSort.table = nullptr;
    }
    FillHandleRec fill;
    if (!InitFillHandle(&fill, 64))
        return kChartErrNoMemory;
    OSErr status = 0;
    // Each row begins as the identity permutation: 2 series of 3 categories give 1 2 3 1 2 3.
    for (int16_t s = 1; status == 0 && s <= theNumSeries; ++s)
        for (int16_t c = 1; status == 0 && c <= theNumCategories; ++c)
            status = FillHandle(&fill, &c, sizeof c);
    if (status != 0) {
        DestroyFillHandle(&fill);
        return status;
    }
    // Noted before EndFillHandle closes the record. With no series or no categories a null table
    // is a correct result, and otherwise it means that memory ran out.
    const bool empty = GetFillHandleOffset(&fill) == 0;
    theXSort.table = EndFillHandle(&fill);
    if (!theXSort.table && !empty)
        return kChartErrNoMemory;

    for (int16_t s = 1; s <= theNumSeries; ++s) {
        // The comparison and the swap find their row through currentSeries, and the comparison
        // reads through the shared cursor, so both must be set before the sort starts.
        theXSort.currentSeries = s;
        status = InitGetCategory(&theXSort.cursor, kDataKindValues, s);
        if (status != 0)
            break;
        DoShellSort(theNumCategories, XSortComp, [](int16_t i, int16_t j) { XSortSwap(i, j); });
    }
    if (status != 0) {
        // One series that cannot be opened discards the whole table, as a half-sorted one would
        // order the series by different rules.
        DisposeHandle(theXSort.table);
        theXSort.table = nullptr;
        return status;
    }
    theXSort.valid = 1;
    return 0;
}

void CleanXSort()
{
    // With the sort flag off nothing is released, so the flag must still be as it was at InitXSort
    // when this runs.
    if ((theGeneral.flags & kGeneralFlagSortX) && theXSort.table) {
        DisposeHandle(theXSort.table);
        theXSort.table = nullptr;
        theXSort.valid = 0;
    }
}

void AdjustCatForSort(int16_t* category, int16_t sortSeries)
{
    // Series 0 has no row of its own. On a Pareto chart it borrows that of series 1, so category
    // labels move with the sorted values. On other charts the lookup finds nothing and the
    // category stays.
    if (theGeneral.chartType == kChartTypePareto && sortSeries == 0)
        sortSeries = 1;
    // Categories count from 1, so 0 can stand for no mapping, and the caller's category is then
    // left alone.
    if (const int16_t mapped = XSortEntry(sortSeries, *category - 1))
        *category = mapped;
}

int16_t CatFromIndex(int16_t position)
{
    // Takes a 0-based position in the row being sorted and gives the 1-based category now held
    // there, or 0 outside the table.
    return XSortEntry(theXSort.currentSeries, position);
}

int16_t XSortComp(int16_t i, int16_t j)
{
    const int16_t a = CatFromIndex(i);
    const int16_t b = CatFromIndex(j);
    CellValueRec first, second;
    // A positive result places i after j. A position whose cell cannot be read, such as one past
    // the end of a short run, compares as equal to everything.
    if (GetCategory(&theXSort.cursor, a, &first) != 0 || GetCategory(&theXSort.cursor, b, &second) != 0)
        return 0;
    const bool usableA = isOKNumber(&first);
    const bool usableB = isOKNumber(&second);
    if (!usableA)
        return usableB ? 1 : -1;
    if (!usableB)
        return -1;
    // Usable numbers first, in descending order of value; equal values in descending category order.
    if (first.n.number < second.n.number)
        return 1;
    if (first.n.number == second.n.number)
        return a < b ? 1 : -1;
    return -1;
}

int16_t XSortSwap(int16_t i, int16_t j)
{
    // Positions are relative to the current series' row: for series 3 with 4 categories the row
    // starts at entry 8, so swapping 0 and 2 exchanges entries 8 and 10.
    const int32_t row = int32_t(theXSort.currentSeries - 1) * theNumCategories;
    const int32_t count = GetHandleSize(theXSort.table) / int32_t(sizeof(int16_t));
    if (i < 0 || j < 0 || row + i >= count || row + j >= count)
        return 0;
    int16_t* entries = reinterpret_cast<int16_t*>(*theXSort.table) + row;
    std::swap(entries[i], entries[j]);
    return 0;
}

int16_t GetDataSheetID()
{
    // Looks the entry up afresh under the negated chart id, so it does not depend on
    // SetGatherOffset having run.
    const int32_t entry = GetItemOffset(theGatherList, 0, int16_t(-theChartID));
    if (entry == 0)
        return -1;
    GatherRangeRec range;
    if (GetFirstRange(theGatherList, &range, entry) != 0)
        return -1;
    return range.sheetId;
}

int16_t GetFirstRangeTop()
{
    const int32_t entry = GetItemOffset(theGatherList, 0, int16_t(-theChartID));
    if (entry == 0)
        return -1;
    // Item 0x1000: int16 range count, then ranges {int16 sheet id, int16 flags, int16 top, ...}.
    int16_t head[4];
    // The size is tested first because an item shorter than these four numbers has no complete
    // range head to read. A range count of 0 also gives -1.
    if (GetItemSize(theGatherList, entry, kDataKindValues) < int32_t(sizeof head)
        || GetListItem(theGatherList, entry, kDataKindValues, head, sizeof head) != 0 || head[0] == 0)
        return -1;
    return head[3];
}
