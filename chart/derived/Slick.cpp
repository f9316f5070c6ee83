// Slick.cpp - building the slick from a chart's gather entry, and the questions it answers about the
// gathered ranges.
#include "chart/derived/Slick.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "core/CellBlock.h"
#include "core/SparseList.h"
#include "document/notebook/Notebook.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

SlickRec s_slick{};
// The sheet's cell block the chart's slick reads in place of a copy of its own, or none: never freed here,
// it stays the sheet's. Kept from the build's start to its end, however often a slick holding it is let go
// on the way (the derived data keeps the chart's slick aside and lets it go last).
Handle s_cellsInPlace = nullptr;

constexpr uint8_t kNumberOrText = kCellNumber | kCellText;
constexpr int32_t kSlickLastRow = 32767;
constexpr int16_t kErrorBarSearchLastRow = 31999;

// Directions of a gathered item in the slick cells.
enum : int16_t { kAlongRow = 0, kDownColumn = 1 };

void FreeSlick(SlickRec& slick)
{
    if (slick.form)
        DisposeHandle(slick.form);
    if (slick.cells)
        ReleaseSlickCells(slick.cells);
    slick = SlickRec{};
}

int16_t ColumnsPerSeries()
{
    const uint32_t flags = theGeneral.flags;
    if (!(flags & kGeneralFlagHasX))
        return 1;
    if (!(flags & kGeneralFlagHasZ))
        return 2;
    if (!(flags & kGeneralFlagWhiskerData))
        return 3;
    if (!(flags & kGeneralFlagVolume))
        return 4;
    return 5;
}

// The column of a series' group that a position code fills (1 to 6).
int16_t GetStartPer(int16_t positionBits)
{
    switch (positionBits & kGatherPositionMask) {
    case 0x300: return 2;
    case 0x600: return 3;
    case 0x100: return 4;
    case 0x200: return 5;
    case 0x400: return 6;
    default: return 1;
    }
}

int16_t GetOutDirection(int16_t id)
{
    return (id & kGatherKindMask) == kGatherSeriesNames ? kAlongRow : kDownColumn;
}

// The ranges of a gathered item: its count, bounded by what the item holds.
struct RangeList {
    int16_t count = 0;
    const GatherRangeRec* ranges = nullptr;
};

RangeList ReadRanges(Handle item)
{
    RangeList list;
    const Size size = GetHandleSize(item);
    if (size < 2)
        return list;
    int16_t count;
    std::memcpy(&count, *item, 2);
    const Size held = (size - 2) / static_cast<Size>(sizeof(GatherRangeRec));
    list.count = static_cast<int16_t>(std::clamp<Size>(count, 0, held));
    list.ranges = reinterpret_cast<const GatherRangeRec*>(*item + 2);
    return list;
}

// Cells of one strip: a column strip when left equals right, else a row strip along its top row. A strip
// whose end lies before its start holds none.
int32_t StripCells(const GatherRangeRec& r)
{
    const int32_t cells = r.left == r.right ? r.bottom - r.top + 1 : r.right - r.left + 1;
    return std::max(cells, 0);
}

// The first slick cell of an item. 0, or 4103 when it lies outside the slick.
OSErr GetFirstOutRowCol(int16_t id, int16_t copyCells, Handle cells, int16_t* row, int16_t* column)
{
    int32_t r = 1, c = 0;
    switch (id & kGatherKindMask) {
    case kGatherSeriesValues: {
        const int32_t series = id & kGatherSeriesMask;
        c = GetStartPer(id) + (series - 1) * int32_t(ColumnsPerSeries());
        break;
    }
    case kGatherCategoryLabels:
        break;
    case kGatherErrorBars:
        c = 1;
        if (copyCells) {
            c = int32_t(theNumSeries) * ColumnsPerSeries() + 1;
            Rect used = {0, 0, kErrorBarSearchLastRow, kSlickLastColumn};
            if (CellLastInRect(cells, kNumberOrText, &used) == 0)
                c = std::max<int32_t>(c, used.right + 1);
        }
        break;
    case kGatherSeriesNames:
        r = 0;
        c = 1;
        break;
    default:   // the corner and the title links
        r = 0;
        break;
    }
    if (c < 0 || c > kSlickLastColumn)
        return kChartErrSlickRange;
    *row = static_cast<int16_t>(r);
    *column = static_cast<int16_t>(c);
    return noErr;
}

// The strips of cells still to copy from a sheet's block into the slick, in their order. Strips are
// gathered so that the copy sizes the slick's growth once for all of them; anything that reads the slick's
// cells or ends the build copies them first.
struct PendingStrips {
    Handle source = nullptr;
    Handle cells = nullptr;
    std::vector<CellStripRec> strips;

    OSErr Copy()
    {
        if (strips.empty())
            return noErr;
        const OSErr err = CellCopyStrips(source, cells, strips.data(), static_cast<int32_t>(strips.size()));
        strips.clear();
        return err;
    }
    // The strips copied, then status: the first error of the two.
    OSErr CopyThen(OSErr status)
    {
        const OSErr err = Copy();
        return err != noErr ? err : status;
    }
};

// Adds one range's cells to the pending strips, to land from (*row, *column) on, advancing it. Source cells
// outside the sheet's block copy as empty cells. 4103 when part of the range falls past the slick's bounds
// (the part inside is still copied).
OSErr CopyStrip(PendingStrips& pending, const GatherRangeRec& range, int32_t count, int16_t direction,
                int32_t* row, int32_t* column)
{
    const bool toDown = direction == kDownColumn;
    int32_t fit = 0;   // the cells that land inside the slick's bounds
    if (*row <= kSlickLastRow && *column <= kSlickLastColumn)
        fit = std::min(count, toDown ? kSlickLastRow - *row + 1 : kSlickLastColumn - *column + 1);
    pending.strips.push_back(CellStripRec{range.top, range.left, static_cast<int16_t>(*row),
                                          static_cast<int16_t>(*column), fit, range.left == range.right, toDown});
    (toDown ? *row : *column) += fit;
    return fit < count ? static_cast<OSErr>(kChartErrSlickRange) : static_cast<OSErr>(noErr);
}

// Adds an item's form entry and, with copyCells, its strips to pending. An error-bar item first copies the
// strips before it: where it lands depends on the cells already in the slick.
OSErr AddCellsAndForm(Handle cells, Handle item, Handle form, Handle source, int16_t id, int16_t copyCells,
                      PendingStrips& pending)
{
    if (copyCells && (id & kGatherKindMask) == kGatherErrorBars)
        if (OSErr err = pending.Copy(); err != noErr)
            return err;
    int16_t firstRow, firstColumn;
    if (OSErr err = GetFirstOutRowCol(id, copyCells, cells, &firstRow, &firstColumn); err != noErr)
        return err;
    const int16_t direction = GetOutDirection(id);
    int32_t row = firstRow, column = firstColumn, total = 0;
    const RangeList list = ReadRanges(item);
    for (int16_t i = 0; i < list.count; ++i) {
        // Copied out: copying cells can move nothing of the item, but the item is a plain handle whose
        // bytes may sit at an odd offset for a packed record.
        GatherRangeRec range;
        std::memcpy(&range, reinterpret_cast<const char*>(*item) + 2 + i * sizeof range, sizeof range);
        if (copyCells && (id & kGatherKindMask) == kGatherErrorBars) {
            Rect used = {range.top, range.left, range.bottom, range.right};
            if (CellLastInRect(source, kNumberOrText, &used) != 0)
                continue;   // nothing in the range: it adds nothing
            range.bottom = used.bottom;
            range.right = used.right;
        }
        const int32_t count = StripCells(range);
        total += count;
        if (total > 32767)
            return kChartErrSlickRange;
        if (copyCells) {
            if (OSErr err = CopyStrip(pending, range, count, direction, &row, &column); err != noErr)
                return err;
        }
    }
    return AddFormEntry(form, id, direction, firstRow, firstColumn, static_cast<int16_t>(total));
}

// The next item of the entry after *id (ascending ids, positive only), copied into a new handle.
bool NextGather(Handle gatherList, int32_t entry, int16_t* id, Handle* item)
{
    if (*id < 0)
        *id = 0;
    if (GetNextOffset(gatherList, entry, id) == 0)
        return false;
    *item = GetListItemHandle(gatherList, entry, *id);
    return *item != nullptr;
}

// The cell block of the sheet of the entry's first range. 0 or 4003.
OSErr GetOldCellHandle(Handle gatherList, int32_t entry, Handle* source)
{
    GatherRangeRec first;
    if (GetFirstRange(gatherList, &first, entry) != noErr)
        return kChartErrNoGatherList;
    *source = SheetToData(GetCurrentNoteBook(), first.sheetId);
    return *source ? static_cast<OSErr>(noErr) : static_cast<OSErr>(kChartErrNoGatherList);
}

// Sizes the new slick cells for every item but the error bars (whose columns depend on the cells copied
// before them), so copying does not grow the offset table cell by cell. Only a speed-up: when the extent is
// out of range or memory is short, the stores grow it instead.
void PresizeCells(Handle gatherList, int32_t entry, Handle cells)
{
    int32_t lastRow = 0, lastColumn = 0;
    int16_t id = kGatherHeader;
    while (GetNextOffset(gatherList, entry, &id) != 0) {
        if ((id & kGatherKindMask) == kGatherErrorBars)
            continue;
        Handle item = GetListItemHandle(gatherList, entry, id);
        if (!item)
            continue;
        int16_t row, column;
        int32_t count = 0;
        const RangeList list = ReadRanges(item);
        for (int16_t i = 0; i < list.count; ++i) {
            GatherRangeRec range;
            std::memcpy(&range, reinterpret_cast<const char*>(*item) + 2 + i * sizeof range, sizeof range);
            count += StripCells(range);
        }
        DisposeHandle(item);
        if (count == 0 || GetFirstOutRowCol(id, 0, cells, &row, &column) != noErr)
            continue;
        const bool down = GetOutDirection(id) == kDownColumn;
        lastRow = std::max(lastRow, row + (down ? count - 1 : 0));
        lastColumn = std::max(lastColumn, column + (down ? 0 : count - 1));
    }
    if (lastRow > kSlickLastRow || lastColumn > kSlickLastColumn || CellMaxSizeBad(int16_t(lastRow), int16_t(lastColumn)))
        return;
    CellExpandSize(cells, static_cast<int16_t>(lastRow), static_cast<int16_t>(lastColumn));
}

// The document's gather list and the chart's entry in it; 4003 when either is missing.
OSErr FindEntry(int16_t chartId, Handle* gatherList, int32_t* entry)
{
    *gatherList = GetGatherList();
    if (!*gatherList)
        return kChartErrNoGatherList;
    *entry = GetItemOffset(*gatherList, 0, static_cast<int16_t>(-chartId));
    return *entry != 0 ? static_cast<OSErr>(noErr) : static_cast<OSErr>(kChartErrNoGatherList);
}

OSErr BuildSlick(int16_t chartId, int16_t copyCells)
{
    if (GetItemOffset(theGatherList, 0, static_cast<int16_t>(-chartId)) == 0)
        return ListError != noErr ? ListError : static_cast<OSErr>(kListNoItem);
    // Sorted (BS): the form's ids lie far apart (1, 0x1000 + n, 0x2000, 0x4000, 0x6000), and an indexed list
    // would hold, and walk at every store, a slot for each id between them.
    s_slick.form = NewListHandle(kListKindBS);
    if (!s_slick.form)
        return ListError != noErr ? ListError : static_cast<OSErr>(kListNoMemory);
    if (copyCells) {
        s_slick.cells = CellNewHandle();
        if (!s_slick.cells)
            return kChartErrNoMemory;
    }
    Handle gatherList;
    int32_t entry;
    if (OSErr err = FindEntry(chartId, &gatherList, &entry); err != noErr)
        return err;
    Handle source = nullptr;
    if (copyCells) {
        if (OSErr err = GetOldCellHandle(gatherList, entry, &source); err != noErr)
            return err;
        PresizeCells(gatherList, entry, s_slick.cells);
    }
    PendingStrips pending{source, s_slick.cells, {}};
    bool errorBars = false;   // their strips are copied as they come, and land past the others
    int16_t id = 0;
    Handle item;
    while (NextGather(gatherList, entry, &id, &item)) {
        OSErr err;
        errorBars = errorBars || (id & kGatherKindMask) == kGatherErrorBars;
        if (id == kGatherHeader) {
            int16_t seriesCount = 0;
            if (GetHandleSize(item) >= 2)
                std::memcpy(&seriesCount, *item, 2);
            err = AddHeaderForm(s_slick.form, kSlickHeaderId, seriesCount);
        } else {
            err = AddCellsAndForm(s_slick.cells, item, s_slick.form, source, id, copyCells, pending);
        }
        DisposeHandle(item);
        if (err != noErr)
            return pending.CopyThen(err);
        // Storing cells and form entries cannot move the gather list, but the entry is found again all the
        // same: positions are the only thing held across calls.
        if (FindEntry(chartId, &gatherList, &entry) != noErr)
            return pending.CopyThen(kChartErrNoGatherList);
    }
    // When the copy would hold the sheet's cells as they are, in the same places and nothing else, the
    // slick reads the sheet's block itself: a large sheet is then not held twice while its chart is built.
    if (copyCells == kSlickCellsInPlace && !errorBars && !s_cellsInPlace
        && CellGetSize(source) == CellGetSize(s_slick.cells)
        && CellStripsHoldBlock(source, pending.strips.data(), static_cast<int32_t>(pending.strips.size()))) {
        DisposeHandle(s_slick.cells);
        s_slick.cells = source;
        s_cellsInPlace = source;
        return noErr;
    }
    return pending.Copy();
}

}  // namespace

void InitSlickStatics()
{
    s_slick = SlickRec{};
    s_cellsInPlace = nullptr;
}

OSErr InitSlick(int16_t chartId, int16_t copyCells)
{
    FreeSlick(s_slick);
    // A chart's build starts with no slick held anywhere.
    if (copyCells == kSlickCellsInPlace)
        s_cellsInPlace = nullptr;
    if (theChartType == kChartTypeOrg || theChartType == kChartTypeBullet)
        return noErr;
    OSErr err = BuildSlick(chartId, copyCells == kSlickCellsInPlace ? copyCells : copyCells ? 1 : 0);
    if (err != noErr)
        FreeSlick(s_slick);
    return err;
}

void DeleteSlick()
{
    FreeSlick(s_slick);
}

void ReleaseSlickCells(Handle cells)
{
    if (cells != s_cellsInPlace)
        DisposeHandle(cells);
}

void EndCellsInPlace()
{
    s_cellsInPlace = nullptr;
}

Handle GetSlickForm()
{
    if (!s_slick.form && InitSlick(theChartID, 1) != noErr)
        return nullptr;
    return s_slick.form;
}

Handle GetSlickCells()
{
    if (!s_slick.cells && InitSlick(theChartID, 1) != noErr)
        return nullptr;
    return s_slick.cells;
}

OSErr GetFormEntry(Handle form, int16_t id, SlickFormEntryRec* entry)
{
    return GetListItem(form, 0, id, entry, sizeof *entry);
}

OSErr AddHeaderForm(Handle form, int16_t id, int16_t value)
{
    const SlickHeaderRec header = {value, 0};
    return SetListItem(form, 0, id, &header, sizeof header);
}

OSErr AddFormEntry(Handle form, int16_t id, int16_t downRows, int16_t firstRow, int16_t firstColumn,
                   int16_t count)
{
    const SlickFormEntryRec entry = {static_cast<int16_t>(downRows == 0 ? 1 : 0), firstRow, firstColumn, count};
    return SetListItem(form, 0, id, &entry, sizeof entry);
}

void GetSlick(SlickRec* slick)
{
    *slick = s_slick;
}

void SetSlick(const SlickRec* slick)
{
    s_slick = *slick;
}

OSErr GetFirstRange(Handle gatherList, GatherRangeRec* range, int32_t entryOffset)
{
    int16_t id = kGatherHeader;   // the header is skipped: the walk starts after it
    while (GetNextOffset(gatherList, entryOffset, &id) != 0) {
        const int32_t size = GetItemSize(gatherList, entryOffset, id);
        const Ptr item = GetListItemPtr(gatherList, entryOffset, id, 0);
        if (!item || size < 2 + static_cast<int32_t>(sizeof(GatherRangeRec)))
            continue;
        int16_t count;
        std::memcpy(&count, item, 2);
        if (count <= 0)
            continue;
        std::memcpy(range, item + 2, sizeof *range);
        return noErr;
    }
    return kChartErrNoGatherList;
}

OSErr SetSlickFakeError(int16_t itemId, const GatherRangeRec*)
{
    Handle cells = GetSlickCells();
    Handle form = GetSlickForm();
    Handle gatherList;
    int32_t entry;
    Handle source = nullptr;
    if (!cells || !form || GetItemOffset(theGatherList, 0, static_cast<int16_t>(-theChartID)) == 0
        || FindEntry(theChartID, &gatherList, &entry) != noErr
        || GetOldCellHandle(gatherList, entry, &source) != noErr)
        return kChartErrSlickRange;
    Handle item = GetListItemHandle(gatherList, entry, itemId);
    if (!item)
        return kChartErrSlickRange;
    if (cells == s_cellsInPlace) {
        // Cells are added: the slick takes a copy of its own first, and the sheet's block stays as it is.
        if (HandToHand(&cells) != noErr) {
            DisposeHandle(item);
            return kChartErrSlickRange;
        }
        s_slick.cells = cells;
    }
    PendingStrips pending{source, cells, {}};
    OSErr err = pending.CopyThen(AddCellsAndForm(cells, item, form, source, itemId, 1, pending));
    DisposeHandle(item);
    return err == noErr ? static_cast<OSErr>(noErr) : static_cast<OSErr>(kChartErrSlickRange);
}

void GetRangeRectForSeriesAndCategory(int16_t chartId, int16_t chartType, int16_t series, int16_t category,
                                      Handle rects)
{
    if (chartType == kChartTypePie || chartType == kChartTypeStackedPie || chartType == kChartTypeMultiPie) {
        const int16_t given = series;
        series = category == 0 ? 1 : category;
        category = given;
    }
    Handle gatherList;
    int32_t entry;
    if (!rects || GetItemOffset(theGatherList, 0, static_cast<int16_t>(-chartId)) == 0
        || FindEntry(chartId, &gatherList, &entry) != noErr)
        return;
    int16_t id = kGatherHeader;
    Handle item;
    while (NextGather(gatherList, entry, &id, &item)) {
        if ((id & kGatherSeriesMask) == series) {
            const RangeList list = ReadRanges(item);
            uint16_t before = 0;   // cells of the ranges before this one, 16-bit unsigned
            for (int16_t i = 0; i < list.count; ++i) {
                GatherRangeRec r;
                std::memcpy(&r, reinterpret_cast<const char*>(*item) + 2 + i * sizeof r, sizeof r);
                const auto after = static_cast<uint16_t>(before + StripCells(r));
                int16_t rect[4] = {r.top, r.left, r.bottom, r.right};
                bool add = category == 0;
                if (!add && before < category && category <= after) {
                    const int16_t offset = static_cast<int16_t>(category - before - 1);
                    if (r.left == r.right) {
                        rect[0] = rect[2] = static_cast<int16_t>(r.top + offset);
                    } else {   // a row strip is read along its top row only
                        rect[0] = rect[2] = r.top;
                        rect[1] = rect[3] = static_cast<int16_t>(r.left + offset);
                    }
                    add = true;
                }
                if (add) {
                    const Size at = GetHandleSize(rects);
                    SetHandleSize(rects, at + 8);
                    if (MemError() == noErr)
                        std::memcpy(*rects + at, rect, 8);
                }
                before = after;
            }
        }
        DisposeHandle(item);
    }
}
