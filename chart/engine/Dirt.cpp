// Dirt.cpp - the data-dirt list and the dirty record of a chart's format list.
//
// The data-dirt list is a fill handle of DirtRec entries between its head and used marks; entries of one
// sheet never overlap or touch once NewDirt has merged them (a widened entry may come to touch another
// entry of its sheet; matching treats both alike).
#include "chart/engine/Dirt.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/FormatExceptions.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/ChartObjects.h"
#include "chart/threed/Parts3D.h"
#include "core/SparseList.h"
#include "drawing/core/ElementCopy.h"
#include "framework/Utilities.h"
#include "toolbox/ByteOrder.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>

// Pending changes collect here until ChartDirt(1) hands them to the charts. ChartDirt itself
// leaves the list as it is, so its callers empty it.
FillHandleRec DirtControl{};
// Working copy of one chart's dirty record, loaded by SetTheDirty. GetDirt answers from this copy,
// not from the format list.
DirtyRec theDirty{};

namespace {

constexpr uint16_t kGatherFlagWholeSheet = 0x10;   // gathered from the sheet's whole used area
int16_t ReadInt16(const void* base, int32_t offset) { return LoadUnaligned<int16_t>(static_cast<const uint8_t*>(base) + offset); }

// Counts the whole entries between head and used. A null record, a missing handle or an empty span
// gives 0, so callers can loop without testing the handle first.
int32_t DirtCount(const FillHandleRec* dirt)
{
    if (!dirt || !dirt->handle || dirt->used <= dirt->head)
        return 0;
    return (dirt->used - dirt->head) / int32_t(sizeof(DirtRec));
}

// Returns a copy, so changing an entry means writing it back to the same place. The index must be
// at least 0 and below DirtCount, as nothing is checked here.
DirtRec DirtAt(const FillHandleRec* dirt, int32_t i)
{
    DirtRec entry;
    std::memcpy(&entry, *dirt->handle + dirt->head + i * int32_t(sizeof(DirtRec)), sizeof entry);
    return entry;
}

}  // namespace

// ---- Data dirt ----------------------------------------------------------------------------------------

OSErr InitDirt()
{
    // The first call allocates the list; a later call keeps the handle and drops the entries.
    // InitFillHandle reports success as nonzero, hence the translation to an OSErr.
    if (!DirtControl.handle)
        return InitFillHandle(&DirtControl, 60) ? OSErr(noErr) : OSErr(kFillNoMemory);
    return EmptyFillHandle(&DirtControl);
}

// Widens the first entry of the same sheet that overlaps or adjoins the new columns and returns 1;
// 0 means the caller must append. With 2 to 4 stored and 5 to 7 arriving, 4 + 1 >= 5 and 7 >= 2 -
// 1 hold, so the entry becomes 2 to 7.
int16_t DirtRedundant(const DirtRec* entry)
{
    const int32_t n = DirtCount(&DirtControl);
    for (int32_t i = 0; i < n; ++i) {
        DirtRec e = DirtAt(&DirtControl, i);
        if (e.sheetId != entry->sheetId)
            continue;
        // The sums are done in int, so a last column of 32767 does not wrap.
        if (e.lastColumn + 1 >= entry->firstColumn && entry->lastColumn >= e.firstColumn - 1) {
            e.firstColumn = std::min(e.firstColumn, entry->firstColumn);
            e.lastColumn = std::max(e.lastColumn, entry->lastColumn);
            std::memcpy(*DirtControl.handle + DirtControl.head + i * int32_t(sizeof(DirtRec)), &e, sizeof e);
            return 1;
        }
    }
    return 0;
}

OSErr NewDirt(int16_t sheetId, int16_t firstColumn, int16_t lastColumn)
{
    const DirtRec entry = {sheetId, firstColumn, lastColumn};
    if (DirtRedundant(&entry))
        return noErr;
    // Tested after the merge attempt, which finds no entries when there is no handle and so
    // returns 0.
    if (!DirtControl.handle)
        return kFillNoMemory;
    return FillHandle(&DirtControl, &entry, sizeof entry);
}

// Matches on the sheet alone: any changed column counts. An item too short to hold the sheet id
// matches nothing.
int16_t GatherSheetCheck(const void* header, int32_t size, const FillHandleRec* dirt)
{
    if (!header || size < int32_t(offsetof(GatherHeaderRec, sheetId) + 2))
        return 0;
    const int16_t sheet = ReadInt16(header, offsetof(GatherHeaderRec, sheetId));
    const int32_t n = DirtCount(dirt);
    for (int32_t i = 0; i < n; ++i)
        if (DirtAt(dirt, i).sheetId == sheet)
            return 1;
    return 0;
}

// Compares sheets and columns but not rows. Both ends are inclusive, so a range over columns 3 to
// 5 meets dirt on 5 to 9.
int16_t GatherDirt(const void* rangeList, int32_t size, const FillHandleRec* dirt)
{
    if (!rangeList || size < 2)
        return 0;
    // The count comes from a document: never more ranges than the item holds.
    const int32_t rangeSize = int32_t(sizeof(GatherRangeRec));
    int32_t count = ReadInt16(rangeList, 0);
    // A stored count of 10 in an item with room for three ranges becomes 3. A negative count stays
    // negative and the loop does not run.
    count = std::min(count, (size - 2) / rangeSize);
    const int32_t n = DirtCount(dirt);
    for (int32_t r = 0; r < count; ++r) {
        const GatherRangeRec range = LoadUnaligned<GatherRangeRec>(static_cast<const uint8_t*>(rangeList) + 2 + r * rangeSize);
        const int16_t sheet = range.sheetId, first = range.left, last = range.right;
        for (int32_t i = 0; i < n; ++i) {
            const DirtRec e = DirtAt(dirt, i);
            if (e.sheetId == sheet && last >= e.firstColumn && first <= e.lastColumn)
                return 1;
        }
    }
    return 0;
}

namespace {

// The key of the first item of the gather entry at entryKey that the dirt touches (1 for a whole-sheet
// gather), or 0. Copies of the items are matched: nothing here moves the list, but a copy keeps the walk
// independent of the block.
int16_t MatchGatherEntry(Handle gather, int16_t entryKey, int16_t apply)
{
    const int32_t entry = GetItemOffset(gather, 0, entryKey);
    if (entry == 0)
        return 0;
    const int32_t headerSize = GetItemSize(gather, entry, kGatherHeader);
    const Ptr item = GetListItemPtr(gather, entry, kGatherHeader, offsetof(GatherHeaderRec, sheetId) + 2);
    if (!item)
        return 0;
    GatherHeaderRec header{};
    // The header starts zeroed and takes no more bytes than the item has, so fields beyond a short
    // item read as 0.
    std::memcpy(&header, item, size_t(std::min<int32_t>(headerSize, sizeof header)));
    // When applying, an entry already marked is passed over, so its chart is not marked again. A
    // query (apply 0) still matches it.
    if (apply && (header.state & kGatherStateDirty))
        return 0;
    // A whole-sheet gather is decided by its header alone; its other items are not looked at.
    if (header.flags & kGatherFlagWholeSheet)
        return GatherSheetCheck(item, headerSize, &DirtControl) ? kGatherHeader : 0;
    int16_t key = -32768;
    while (GetNextOffset(gather, entry, &key) != 0) {
        if (key == kGatherHeader)
            continue;
        const int32_t size = GetItemSize(gather, entry, key);
        if (GetListType(gather, entry, key) != 0)
            continue;   // a nested list is no range list
        const Ptr item = GetListItemPtr(gather, entry, key, 0);
        if (item && GatherDirt(item, size, &DirtControl))
            return key;
    }
    return 0;
}

}  // namespace

// With apply 0, returns the key of the first matching item and changes nothing. With apply
// nonzero, marks every matching gather entry and its chart for a rebuild, and returns 0 even when
// there were matches.
int16_t ChartDirt(int16_t apply)
{
    Handle gather = GetGatherList();
    if (!gather || DirtCount(&DirtControl) == 0)
        return 0;
    // The gather list comes from the document: walked only when sound.
    if (ListSanity(gather, 0, 1) != noErr)
        return 0;
    int16_t key = -32768;
    // Chart entries have negative keys, and the walk ends at the first key that is not. Key -5
    // belongs to chart 5, which is why the chart list is read with -key below.
    while (GetNextOffset(gather, 0, &key) != 0 && key < 0) {
        const int16_t match = MatchGatherEntry(gather, key, apply);
        if (match == 0)
            continue;
        if (!apply)
            return match;
        // MatchGatherEntry hands back only a key, so the entry is located again here before its
        // state word is changed in place.
        const int32_t entry = GetItemOffset(gather, 0, key);
        constexpr int32_t kStateAt = offsetof(GatherHeaderRec, state);
        if (Ptr header = GetListItemPtr(gather, entry, kGatherHeader, kStateAt + 2))
            StoreUnaligned<uint16_t>(header + kStateAt, LoadUnaligned<uint16_t>(header + kStateAt) | kGatherStateDirty);
        // The chart-list record is read straight from the list: theChart stays the current chart's.
        ChartListRec chart{};
        Handle charts = GetChartList();
        if (charts && GetListItem(charts, 0, int16_t(-key), &chart, sizeof chart) == noErr &&
            IsValidHdl(chart.formatList))
            FilthifyFormat(chart.formatList);
    }
    return 0;
}

// Nonzero when some chart gathers from the given columns. The dirt list serves as scratch space
// for the question: it holds just this one range during the query and is left empty.
int16_t ChartColumnCheck(int16_t sheetId, int16_t firstColumn, int16_t lastColumn)
{
    // Pending dirt must reach the charts first, because the next line discards it.
    ChartDirt(1);
    EmptyFillHandle(&DirtControl);
    const DirtRec entry = {sheetId, firstColumn, lastColumn};
    if (DirtControl.handle)
        FillHandle(&DirtControl, &entry, sizeof entry);
    const int16_t used = ChartDirt(0);
    EmptyFillHandle(&DirtControl);
    return used;
}

int16_t DirtUpdate(int16_t)
{
    // Apply before emptying: the other order would lose the pending changes. The result is 1
    // whether or not a chart was touched.
    ChartDirt(1);
    EmptyFillHandle(&DirtControl);
    return 1;
}

// Removes the first entry of the sheet and returns 1, or 0 when it has none. A sheet with separate
// column runs has several entries, and one call takes out one of them.
int16_t ClearDirtItem(int16_t sheetId)
{
    const int32_t n = DirtCount(&DirtControl);
    for (int32_t i = 0; i < n; ++i) {
        if (DirtAt(&DirtControl, i).sheetId != sheetId)
            continue;
        uint8_t* base = reinterpret_cast<uint8_t*>(*DirtControl.handle) + DirtControl.head;
        // Closes the gap by moving the later entries down: removing index 1 of 4 moves two. The
        // used mark and the count must then shrink together.
        std::memmove(base + i * sizeof(DirtRec), base + (i + 1) * sizeof(DirtRec), (n - i - 1) * sizeof(DirtRec));
        DirtControl.used -= int32_t(sizeof(DirtRec));
        DirtControl.count -= 1;
        return 1;
    }
    return 0;
}

// ---- Dirty parts --------------------------------------------------------------------------------------

namespace {

// Key of the dirty record at the top level of a format list.
constexpr int16_t kDirtyPart = 131;
constexpr uint32_t kRebuildAll = kDirtyRebuildAll;

// The general record: 0 chart type, 2 flag word. The 3-D options: the flag word at 4.
constexpr int32_t kGeneralTypeAt = 0;
constexpr int32_t kGeneralFlagsAt = 2;
constexpr int32_t kOptions3dFlagsAt = 4;
// The axis record: the flag word at 30.
constexpr int32_t kAxisFlagsAt = 30;

template <typename T>
T Field(const void* record, int32_t offset)
{
    return LoadUnaligned<T>(static_cast<const uint8_t*>(record) + offset);
}

// The dirty record of list, copied out; the list error (2003 when there is none).
OSErr ReadDirty(Handle list, DirtyRec* out)
{
    if (!IsValidHdl(list))
        return kListBadHandle;
    *out = DirtyRec{};
    if (GetItemOffset(list, 0, kDirtyPart) == 0)
        return ListError;
    return GetListItem(list, 0, kDirtyPart, out, sizeof *out);
}

OSErr WriteDirty(Handle list, const DirtyRec& record)
{
    return SetListItem(list, 0, kDirtyPart, &record, sizeof record);
}

// A NaN on either side counts as a difference, even if both records hold the same one, so a
// doubtful value leads to more rebuilding rather than less.
bool RealsDiffer(const void* a, const void* b, int32_t offset)
{
    const double x = Field<double>(a, offset), y = Field<double>(b, offset);
    return std::isnan(x) || std::isnan(y) || x != y;
}

}  // namespace

// Bits run from the top of each 32-bit word. Part 55 is word 1, bit 23 from the top, mask 0x100.
// The sign of the id is dropped, and an id beyond the array is ignored.
void SetDirtyItem(DirtyRec* record, int16_t partId)
{
    const int32_t n = std::abs(int32_t(partId));
    if ((n >> 5) < int32_t(std::size(record->partBits)))
        record->partBits[n >> 5] |= 0x80000000u >> (n & 31);
}

// Uses the same bit layout as SetDirtyItem; an id beyond the array answers 0.
int16_t GetDirt(int16_t partId)
{
    const int32_t n = std::abs(int32_t(partId));
    if ((n >> 5) >= int32_t(std::size(theDirty.partBits)))
        return 0;
    return (theDirty.partBits[n >> 5] & (0x80000000u >> (n & 31))) ? 1 : 0;
}

// Makes sure the current format list stores a dirty record. An existing one is written back
// unchanged; a defaulted one starts with everything to rebuild, as there is no account of what
// changed.
OSErr AddDirtyItem()
{
    DirtyRec record{};
    const OSErr read = GetFormat(kDirtyPart, 0, 0, &record, sizeof record);
    // Only positive statuses are errors. kChartDefaulted passes this test and is handled next.
    if (read > 0)
        return read;
    if (read == kChartDefaulted) {
        record = DirtyRec{};
        record.state = kRebuildAll;
    }
    return SetFormat(kDirtyPart, 0, 0, &record, sizeof record) > 0 ? OSErr(kChartErrNoMemory) : OSErr(noErr);
}

OSErr FilthifyFormat(Handle formatList)
{
    // AddDirtyItem works on the current format list, so the target list is made current for the
    // call and the previous one put back before returning.
    const Handle saved = theFormatList;
    theFormatList = formatList;
    OSErr err = AddDirtyItem();
    DirtyRec record;
    if (err == noErr && ReadDirty(formatList, &record) == noErr) {
        // Needed for a record that already existed, since AddDirtyItem leaves its state alone.
        record.state |= kRebuildAll;
        WriteDirty(formatList, record);
    }
    theFormatList = saved;
    return err;
}

OSErr SetDirtyFlags(int16_t chartId, uint32_t value)
{
    Handle charts = GetChartList();
    if (!charts)
        return kListBadHandle;
    ChartListRec chart{};
    if (OSErr err = GetListItem(charts, 0, chartId, &chart, sizeof chart); err != noErr)
        return err;
    DirtyRec record;
    if (OSErr err = ReadDirty(chart.formatList, &record); err != noErr)
        return err;
    // Replaces the whole state word, so a rebuild request can be cleared as well as set. The part
    // bits stay, and a chart without a dirty record gets an error instead of a new record.
    record.state = value;
    return WriteDirty(chart.formatList, record);
}

// Returns 1 at the first geometry field that differs. The flag word at offset 30 is not in the
// tables; DoDirtyWork tracks its changes separately in axisDirt.
int16_t IsAxesPerverted(const DirtyRec*, const AxisRec* oldAxis, const AxisRec* newAxis)
{
    // The geometry of the record: ends, steps, divisions, break segment, time units, in-use word, display
    // scaling, crossing values, tick thinning, offset and break count (byte offsets into the 166 bytes).
    static constexpr int32_t kReals[] = {38, 48, 58, 70, 96, 106, 120};
    static constexpr int32_t kShorts[] = {68, 80, 90, 92, 94, 116, 118, 130, 134, 140};
    static constexpr int32_t kLongs[] = {34, 136};
    for (int32_t at : kReals)
        if (RealsDiffer(oldAxis, newAxis, at))
            return 1;
    for (int32_t at : kShorts)
        if (Field<int16_t>(oldAxis, at) != Field<int16_t>(newAxis, at))
            return 1;
    for (int32_t at : kLongs)
        if (Field<int32_t>(oldAxis, at) != Field<int32_t>(newAxis, at))
            return 1;
    return 0;
}

// Records what a store of partId changed; a null oldRecord means the part is new. Parts 1, 2 and
// 55 also keep masks of changed flag bits. Without a dirty record in the list, nothing is noted
// and the list error is returned.
OSErr DoDirtyWork(const void* newRecord, int16_t partId, const void* oldRecord)
{
    const int16_t part = int16_t(std::abs(int32_t(partId)));
    DirtyRec record;
    if (OSErr err = ReadDirty(theFormatList, &record); err != noErr)
        return err;
    if (oldRecord) {
        switch (part) {
        case 1: {
            // XOR leaves the bits that differ, and OR adds them to earlier changes: old flags 5
            // and new flags 6 contribute 3.
            record.generalDirt |= Field<uint32_t>(oldRecord, kGeneralFlagsAt) ^ Field<uint32_t>(newRecord, kGeneralFlagsAt);
            // Written before FilthifyFormat, which reads the record from the list again and would
            // otherwise miss the new generalDirt.
            OSErr err = WriteDirty(theFormatList, record);
            if (Field<int16_t>(oldRecord, kGeneralTypeAt) != Field<int16_t>(newRecord, kGeneralTypeAt))
                FilthifyFormat(theFormatList);
            return err;
        }
        case 2:
            record.axisDirt |= Field<uint32_t>(oldRecord, kAxisFlagsAt) ^ Field<uint32_t>(newRecord, kAxisFlagsAt);
            // Without a geometry change only the flag mask is stored. Otherwise control falls out
            // of the switch and the part's bit is set too.
            if (!IsAxesPerverted(&record, static_cast<const AxisRec*>(oldRecord), static_cast<const AxisRec*>(newRecord)))
                return WriteDirty(theFormatList, record);
            break;
        case 55:
            record.options3dDirt |= Field<uint32_t>(oldRecord, kOptions3dFlagsAt) ^ Field<uint32_t>(newRecord, kOptions3dFlagsAt);
            if (!IsOptions3dPerverted(&record, static_cast<const Options3dRec*>(newRecord), static_cast<const Options3dRec*>(oldRecord)))
                return WriteDirty(theFormatList, record);
            break;
        default:
            break;
        }
    } else {
        switch (part) {
        case 1:
            record.generalDirt = 0xFFFFFFFFu;
            if (OSErr err = WriteDirty(theFormatList, record); err != noErr)
                return err;
            // This changes the stored record, leaving the local copy out of date, so the function
            // returns without writing that copy again.
            FilthifyFormat(theFormatList);
            return noErr;
        case 2:
            record.axisDirt = 0xFFFFFFFFu;
            break;
        case 55:
            record.options3dDirt = 0xFFFFFFFFu;
            break;
        default:
            break;
        }
    }
    SetDirtyItem(&record, part);
    return WriteDirty(theFormatList, record);
}

// Loads theDirty for the coming build and stores it back. Passing 0, or having changed chart data,
// asks for a full rebuild; otherwise the recorded state stands.
OSErr SetTheDirty(int16_t rebuild)
{
    theDirty = DirtyRec{};
    if (GetFormat(kDirtyPart, 0, 0, &theDirty, sizeof theDirty) > 0)
        theDirty = DirtyRec{};
    if (!rebuild || IsChartDataDirty(theChartID))
        theDirty.state |= kRebuildAll;
    SetupForChartCopying();
    SetFormat(kDirtyPart, 0, 0, &theDirty, sizeof theDirty);
    return noErr;
}

OSErr CleanDirtyItem()
{
    DirtyRec record;
    // The values read are not used. The read makes a list without a dirty record return its error
    // rather than gain a record.
    if (OSErr err = ReadDirty(theFormatList, &record); err != noErr)
        return err;
    // The record is zeroed, not removed, so DoDirtyWork still finds one to add later changes to.
    return WriteDirty(theFormatList, DirtyRec{});
}

// Copies the old chart's elements whose part id is in partIds, a list ended by 0. With no old
// chart or an empty list there is nothing to copy, and that is no error.
OSErr CopyList(const int16_t* partIds)
{
    if (!TheOldChart || !partIds || partIds[0] == 0)
        return noErr;
    ForEachLinked(TheOldChart, [&](int16_t index) {
        const int16_t part = ElementAt(TheOldChart, index)->partId;
        for (const int16_t* p = partIds; *p != 0; ++p)
            if (*p == part) {
                CopyChartElement(theChartWindow, index, theEHH);
                // Stops at the first match, so an id listed twice does not copy the element twice.
                break;
            }
    });
    return noErr;
}
