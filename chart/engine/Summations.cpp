// Summations.cpp - per-series summations of the first data pass and the stacked-maxima tables.
//  (1) The data-type entry of a kind is read, updated in the running pass's triple (base fields 0-2, overlay
//      fields 3-5) and stored back; a missing entry ends the summation with the list status.
//  (2) Only usable numbers (isOKNumber) count: empty, text, NaN and infinite cells are skipped.
//  (3) Table indexes are checked against the handle's size: counts that grew after the table was made
//      never write past it.
#include "chart/engine/Summations.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DataPass.h"
#include "chart/engine/FormatList.h"
#include "chart/types2d/Overlay.h"
#include "core/CellBlock.h"
#include "core/SparseList.h"

#include <algorithm>

namespace {

constexpr double kNoMin = 1e300;
constexpr double kNoMax = -1e300;

// The running pass's triple of a data-type entry: minimum, maximum, smallest positive value.
struct Triple {
    ChartReal* min;
    ChartReal* max;
    ChartReal* minPositive;
};

Triple PassTriple(DataTypeEntryRec& entry)
{
    if (AmIAnOverlay())
        return {&entry.overlayMin, &entry.overlayMax, &entry.overlayMinPositive};
    return {&entry.baseMin, &entry.baseMax, &entry.baseMinPositive};
}

// The usable number of a slick cell, or false.
bool ReadNumber(Handle cells, int32_t row, int32_t column, double* value)
{
    if (row < 0 || row > 32767 || column < 0 || column > 32767)
        return false;
    CellValueRec cell;
    if (CellGet(cells, &cell, int16_t(row), int16_t(column)) != 0 || !isOKNumber(&cell))
        return false;
    *value = cell.n.number;
    return true;
}

// A view of a locked stacked-maxima table; the lock state is restored when it goes.
class TableView {
public:
    explicit TableView(Handle table)
        : table(table), state(HGetState(table)), count(GetHandleSize(table) / int32_t(sizeof(double)))
    {
        HLock(table);
    }
    ~TableView() { HSetState(table, state); }
    TableView(const TableView&) = delete;
    TableView& operator=(const TableView&) = delete;

    double* At(int32_t index) const
    {
        return index >= 0 && index < count ? reinterpret_cast<double*>(*table) + index : nullptr;
    }
    void Add(int32_t index, double value) const
    {
        if (double* slot = At(index))
            *slot += value;
    }
    void Set(int32_t index, double value) const
    {
        if (double* slot = At(index))
            *slot = value;
    }

private:
    Handle table;
    SignedByte state;
    int32_t count;
};

// The running pass's table, made when missing.
OSErr TakeTable(Handle* table)
{
    GetStackedMax(table);
    return *table ? 0 : InitStackedMax(table);
}

}  // namespace

OSErr DoMaxMinVal(int16_t first, int16_t last, int16_t rowStep, int16_t columnStep, int16_t row, int16_t column,
                  double* min, double* max, double* minPositive, Handle cells)
{
    int32_t r = row;
    int32_t c = column;
    for (int32_t k = first; k <= last; ++k, r += rowStep, c += columnStep) {
        double value;
        if (!ReadNumber(cells, r, c, &value))
            continue;
        *min = std::min(*min, value);
        *max = std::max(*max, value);
        if (value > 0)
            *minPositive = std::min(*minPositive, value);
    }
    return 0;
}

int16_t TestPercent(int16_t partId)
{
    ShowValuesRec record{};
    if (GetFormat(partId, 0, 0, &record, sizeof record) > 0)
        return 0;
    switch (record.content) {
    case 2: case 4: case 5: case 8:
        return 1;
    default:
        return 0;
    }
}

int16_t NeedsStackedMax(int16_t formId)
{
    const uint32_t flags = theGeneral.flags;
    if (flags & kGeneralFlagStacked)
        return (formId & 0x0F00) == 0;   // further value sets of a stacked chart are not stacked
    if (flags & (kGeneralFlagSeriesSums | kGeneralFlagPercent))
        return 1;
    for (int16_t part : {int16_t(kPartShowValues77), int16_t(kPartSymbolLabels), int16_t(kPartBarLabels),
                         int16_t(kPartOverlaySymbolLabels), int16_t(kPartOverlayBarLabels),
                         int16_t(kPartShowValues222)})
        if (TestPercent(part))
            return 1;
    return 0;
}

OSErr DoStackedMax(const SummationArgs& args, Handle table, int16_t seriesMode, double* largest, double* smallest)
{
    const TableView view(table);
    const int32_t n = theNumCategories;
    // The floating stacked types draw their first series as the base of the stack.
    const bool skipNegative =
        (theChartType == kChartTypeFloatingStackedColumn || theChartType == kChartTypeFloatingStackedBar) &&
        args.series == args.firstSeries;
    double running = 0;
    *largest = kNoMax;
    *smallest = kNoMin;
    int32_t r = args.row;
    int32_t c = args.column;
    for (int32_t k = args.first; k <= args.last; ++k, r += args.rowStep, c += args.columnStep) {
        double value;
        if (!ReadNumber(args.cells, r, c, &value))
            continue;
        if (seriesMode) {
            running += value;
            *largest = std::max(*largest, running);
            *smallest = std::min(*smallest, running);
        } else if (value >= 0) {
            view.Add(k - 1, value);
        } else if (!skipNegative) {
            view.Add(n + k - 1, value);
        }
    }
    return 0;
}

OSErr DoSeriesStackedMax(const SummationArgs& args, Handle table, double largest, double smallest)
{
    {
        const TableView view(table);
        const int32_t n = theNumCategories;
        view.Set(0, largest);
        view.Set(args.series, largest);
        view.Set(n + args.series, smallest);
    }
    DataTypeEntryRec entry;
    const int16_t kind = DataKindOf(args.formId);
    if (GetListItem(theDataTypeList, 0, kind, &entry, sizeof entry) != 0)
        return 0;
    Triple triple = PassTriple(entry);
    if (args.series == args.firstSeries)
        triple.minPositive->value = smallest;
    const double oldMin = triple.min->value, oldMax = triple.max->value;   // packed fields: read by value
    triple.min->value = std::min(oldMin, smallest);
    triple.max->value = std::max(oldMax, largest);
    return SetListItem(theDataTypeList, 0, kind, &entry, sizeof entry);
}

OSErr DoCategorySummations(const SummationArgs& args)
{
    DataTypeEntryRec entry;
    const int16_t kind = DataKindOf(args.formId);
    OSErr status = GetListItem(theDataTypeList, 0, kind, &entry, sizeof entry);
    if (status != 0)
        return status;
    Triple triple = PassTriple(entry);
    // The entry's reals sit at 2-byte offsets: the pass works on aligned copies and stores them back.
    double min = triple.min->value, max = triple.max->value, minPositive = triple.minPositive->value;
    DoMaxMinVal(args.first, args.last, args.rowStep, args.columnStep, args.row, args.column, &min, &max,
                &minPositive, args.cells);
    triple.min->value = min;
    triple.max->value = max;
    triple.minPositive->value = minPositive;
    status = SetListItem(theDataTypeList, 0, kind, &entry, sizeof entry);
    if (status != 0)
        return status;
    if (NeedsStackedMax(args.formId)) {
        Handle table;
        status = TakeTable(&table);
        if (status != 0)
            return status;
        double largest, smallest;
        DoStackedMax(args, table, 0, &largest, &smallest);
    }
    return SetListItem(theDataTypeList, 0, kind, &entry, sizeof entry);
}

OSErr DoSeriesSummations(const SummationArgs& args)
{
    Handle table;
    OSErr status = TakeTable(&table);
    if (status != 0)
        return status;
    double largest, smallest;
    DoStackedMax(args, table, 1, &largest, &smallest);
    return DoSeriesStackedMax(args, table, largest, smallest);
}

OSErr DoStackedSeriesSummations(const SummationArgs& args)
{
    DataTypeEntryRec entry;
    const int16_t kind = DataKindOf(args.formId);
    OSErr status = GetListItem(theDataTypeList, 0, kind, &entry, sizeof entry);
    if (status != 0)
        return status;
    Handle table;
    status = TakeTable(&table);
    if (status != 0)
        return status;

    // Category c and series s lie at (row c, column s), or at (row s, column c) along a row; one running
    // total runs through all categories, so every series of the pass computes the same result.
    const TableView view(table);
    const int32_t n = theNumCategories;
    const bool alongRow = args.rowStep == 0;
    double running = 0;
    double largest = 0;
    double smallest = 0;
    for (int32_t c = args.first; c <= args.last; ++c) {
        largest = smallest = running;
        for (int32_t s = args.firstSeries; s <= args.lastSeries; ++s) {
            double value;
            if (!ReadNumber(args.cells, alongRow ? s : c, alongRow ? c : s, &value))
                continue;
            running += value;
            largest = std::max(largest, running);
            smallest = std::min(smallest, running);
        }
        view.Set(0, largest);
        view.Set(c, largest);
        view.Set(n + c, smallest);
    }
    Triple triple = PassTriple(entry);
    triple.max->value = largest;
    triple.min->value = smallest;
    triple.minPositive->value = smallest > 0 ? smallest : 0;
    return SetListItem(theDataTypeList, 0, kind, &entry, sizeof entry);
}

OSErr GetStackedMax(Handle* out)
{
    *out = AmIAnOverlay() ? sOv.overlayStackedMax : sOv.baseStackedMax;
    return 0;
}

void SetStackedMax(Handle table)
{
    (AmIAnOverlay() ? sOv.overlayStackedMax : sOv.baseStackedMax) = table;
}

OSErr GetStackedMax2(Handle* out, int16_t overlay)
{
    Handle& slot = overlay ? sOv.overlayStackedMax : sOv.baseStackedMax;
    OSErr status = 0;
    if (!slot)
        status = DoPass1();
    *out = slot;
    return status;
}

OSErr InitStackedMax(Handle* out)
{
    const int32_t n = std::max<int32_t>({theNumCategories, theNumSeries, 0});
    Handle table = NewHandleClear(Size(2 * (n + 2) * int32_t(sizeof(double))));
    if (!table) {
        *out = nullptr;
        return kChartErrNoMemory;
    }
    SetStackedMax(table);
    *out = table;
    return 0;
}

void CleanStackedMax()
{
    for (Handle* table : {&sOv.overlayStackedMax, &sOv.baseStackedMax}) {
        if (*table)
            DisposeHandle(*table);
        *table = nullptr;
    }
}
