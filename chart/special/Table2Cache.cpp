// Table2Cache.cpp - the read cache of a table build: copies of the options, size and value-text records,
// the format list staying the truth (every write goes there first).
#include "chart/special/Table2Chart.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/FormatList.h"
#include "core/SparseList.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

// Serves the table build's format reads from memory and gathers its value texts so that they reach
// the format list in batches. Reads and writes find their copy through SlotFor and go straight to
// the format list when it gives none. Deferred value texts live only in the cache until
// FlushTableFormats appends them, one series at a time. The order is therefore AllocateTablePatch,
// reads and writes, FlushTableFormats, then DisposeTablePatch, which drops whatever is still
// pending.
int16_t doCaching = 1;

namespace {

// An empty copy means nothing has been read or deferred yet. The result is the status GetFormat
// gave with the bytes, so a cache hit returns the same status as the first read.
struct TableCacheSlot {
    std::unique_ptr<uint8_t[]> copy;
    int32_t size = 0;
    int16_t result = 0;
    bool pending = false;   // the copy is newer than the format list: FlushTableFormats writes it
};

struct TableCache {
    bool allocated = false;
    TableCacheSlot options;
    std::vector<TableCacheSlot> columns, rows, oldColumns, oldRows;
    std::vector<TableCacheSlot> values;   // lines of slotsPerLine slots, one line per category
    int32_t slotsPerLine = 0;
};

TableCache gCache;

// The slot of a request, or null when the part is not cached or the keys lie outside the cache.
TableCacheSlot* SlotFor(int16_t partId, int16_t series, int16_t category)
{
    // Before AllocateTablePatch succeeds, or with doCaching at 0, every request bypasses the
    // cache.
    if (!gCache.allocated || !doCaching)
        return nullptr;
    auto indexed = [&](std::vector<TableCacheSlot>& slots) -> TableCacheSlot* {
        if (category != 0 || series < 1 || size_t(series - 1) >= slots.size())
            return nullptr;
        return &slots[size_t(series - 1)];
    };
    switch (partId) {
    case kPartTable2Options:
        return series == 0 && category == 0 ? &gCache.options : nullptr;
    case -kPartTable2Col305:
        return indexed(gCache.columns);
    case -kPartTable2Row304:
        return indexed(gCache.rows);
    case -kPartTable2Col159:
        return indexed(gCache.oldColumns);
    case -kPartTable2Row158:
        return indexed(gCache.oldRows);
    case -kPartTable2GenericText233: {
        const int32_t slot = std::abs(int32_t(series)) - 1;
        const int32_t line = int32_t(category) - 1;
        if (slot < 0 || slot >= gCache.slotsPerLine || line < 0)
            return nullptr;
        const size_t at = size_t(line) * size_t(gCache.slotsPerLine) + size_t(slot);
        return at < gCache.values.size() ? &gCache.values[at] : nullptr;
    }
    default:
        return nullptr;
    }
}

}  // namespace

OSErr GetTableFormat(int16_t partId, int16_t series, int16_t category, void* buffer, int32_t size)
{
    TableCacheSlot* slot = SlotFor(partId, series, category);
    if (!slot)
        return GetFormat(partId, series, category, buffer, size);
    // A longer copy also serves a shorter read: 40 cached bytes answer a request for 16 with their
    // first 16. A shorter copy is read anew at the larger size.
    if (!slot->copy || slot->size < size) {
        std::unique_ptr<uint8_t[]> copy(new (std::nothrow) uint8_t[size_t(size)]);
        if (!copy)
            return kChartErrNoMemory;
        // The read goes into the new block first, so a failure leaves the slot as it was.
        const OSErr result = GetFormat(partId, series, category, copy.get(), size);
        if (result > 0)
            return result;   // an error is not kept: the next read asks again
        slot->copy = std::move(copy);
        slot->size = size;
        slot->result = result;
    }
    std::memcpy(buffer, slot->copy.get(), size_t(size));
    return slot->result;
}

OSErr SetTableFormat(int16_t partId, int16_t series, int16_t category, const void* buffer, int32_t size)
{
    // Only a status above zero counts as an error, and it leaves the cached copy untouched.
    const OSErr status = SetFormat(partId, series, category, buffer, size);
    if (status > 0)
        return status;
    if (TableCacheSlot* slot = SlotFor(partId, series, category); slot && slot->copy && slot->size >= size) {
        std::memcpy(slot->copy.get(), buffer, size_t(size));
        slot->result = 0;
        // The list now holds this record, so a later flush must not append it again.
        slot->pending = false;
    }
    return status;
}

OSErr DeferTableFormat(int16_t partId, int16_t series, int16_t category, const void* buffer, int32_t size)
{
    TableCacheSlot* slot = SlotFor(partId, series, category);
    if (!slot || partId != -kPartTable2GenericText233)
        return SetTableFormat(partId, series, category, buffer, size);
    // The size must match exactly here, unlike in GetTableFormat, because the flush writes
    // slot->size bytes as the record's length.
    if (!slot->copy || slot->size != size) {
        std::unique_ptr<uint8_t[]> copy(new (std::nothrow) uint8_t[size_t(size)]);
        // Without memory for a copy the record is written at once instead of being deferred.
        if (!copy)
            return SetTableFormat(partId, series, category, buffer, size);
        slot->copy = std::move(copy);
        slot->size = size;
    }
    std::memcpy(slot->copy.get(), buffer, size_t(size));
    slot->result = 0;
    slot->pending = true;
    return noErr;
}

namespace {

// Where the value texts of a series lie in the format list (sub-list offsets add up from the top); 0 none.
int32_t SeriesList(int16_t series)
{
    // Each offset is relative to its parent: a part at 200 with the series at 60 inside it gives
    // 260.
    const int32_t part = GetItemOffset(theFormatList, 0, int16_t(-kPartTable2GenericText233));
    const int32_t offset = part ? GetItemOffset(theFormatList, part, series) : 0;
    return offset ? part + offset : 0;
}

}  // namespace

OSErr FlushTableFormats()
{
    if (!gCache.allocated || gCache.slotsPerLine <= 0)
        return noErr;
    const int32_t lines = int32_t(gCache.values.size() / size_t(gCache.slotsPerLine));
    OSErr first = noErr;
    std::vector<int16_t> ids;
    std::vector<int32_t> lengths;
    std::string bytes;
    for (int32_t slot = 0; slot < gCache.slotsPerLine; ++slot) {
        // Slots map back to negative series: slot 0 is series -1, slot 1 is series -2.
        const int16_t series = int16_t(-(slot + 1));
        ids.clear();
        lengths.clear();
        bytes.clear();
        for (int32_t line = 0; line < lines; ++line) {
            TableCacheSlot& s = gCache.values[size_t(line) * size_t(gCache.slotsPerLine) + size_t(slot)];
            if (!s.pending)
                continue;
            s.pending = false;
            const int16_t category = int16_t(line + 1);
            // The first record makes the series' list where it has none; the others follow it in one move.
            if (!SeriesList(series) && ids.empty()) {
                const OSErr err = SetFormat(-kPartTable2GenericText233, series, category, s.copy.get(), s.size);
                if (err > 0 && first == noErr)
                    first = err;
                continue;
            }
            // The three buffers run in step: categories 1 and 3 with lengths 4 and 6 give two ids,
            // two lengths and 10 joined bytes.
            ids.push_back(category);
            lengths.push_back(s.size);
            bytes.append(reinterpret_cast<const char*>(s.copy.get()), size_t(s.size));
        }
        if (ids.empty())
            continue;
        // Looked up only now, since the SetFormat above may have just created the list.
        const int32_t list = SeriesList(series);
        const OSErr err = list ? AppendListItems(theFormatList, list, int32_t(ids.size()), ids.data(), lengths.data(),
                                                 bytes.data())
                               : OSErr(kChartErrNoMemory);
        // The first error is the one reported, and the remaining series are still written.
        if (err > 0 && first == noErr)
            first = err;
    }
    return first;
}

OSErr AllocateTablePatch(int16_t rows, int16_t columns, const TableBuildRec* build)
{
    DisposeTablePatch();
    try {
        // A line is a category and a slot a series, so transposing swaps them: 3 rows and 5
        // columns make 3 lines of 5 slots, or 5 lines of 3 when transposed.
        const int32_t lines = build->transposed ? columns : rows;
        gCache.slotsPerLine = std::max<int32_t>(build->transposed ? rows : columns, 0);
        gCache.values.resize(size_t(std::max<int32_t>(lines, 0)) * size_t(gCache.slotsPerLine));
        // The extra slot lets series run from 1 to columns + 1; the three vectors below follow the
        // same pattern.
        gCache.columns.resize(size_t(std::max<int32_t>(columns, 0)) + 1);
        gCache.rows.resize(size_t(std::max<int32_t>(rows, 0)) + 1);
        gCache.oldColumns.resize(size_t(std::max<int32_t>(columns, 0)) + 1);
        gCache.oldRows.resize(size_t(std::max<int32_t>(rows, 0)) + 1);
    } catch (const std::bad_alloc&) {
        DisposeTablePatch();
        return kChartErrNoMemory;
    }
    // Set last, so SlotFor never hands out slots of a half-built cache.
    gCache.allocated = true;
    return noErr;
}

OSErr DisposeTablePatch()
{
    // Assigning a fresh cache frees every copy and clears allocated; calling it with nothing
    // allocated is harmless.
    gCache = TableCache{};
    return noErr;
}
