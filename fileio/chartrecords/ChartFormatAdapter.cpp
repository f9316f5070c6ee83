// ChartFormatAdapter.cpp - the format list's items by level and part, the chart list's adapters and the
// check of a format list read from a file.
#include "fileio/chartrecords/ChartFormatAdapter.h"

#include "chart/engine/ChartTypes.h"
#include "chart/engine/TreeExceptions.h"
#include "core/SparseList.h"
#include "fileio/chartrecords/ChartDataRecords.h"
#include "fileio/chartrecords/ChartPartDispatch.h"
#include "fileio/chartrecords/ExceptionRecords.h"
#include "fileio/chartrecords/OrgChartRecords.h"
#include "fileio/streams/StreamUtils.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace QVIO {

namespace {

constexpr int16_t kProcessDataPart = 285;
constexpr int16_t kTreeLevelPart = 249;
constexpr int16_t kFirstDroppedPart = 323;
constexpr int16_t kSymbolPart = 21;   // a per-point item that fits no exception form is a symbol record

template <typename Data>
int32_t InputSize(QVStream& in)
{
    return StreamUtils::GetSizeForAlignment(Data{}, in.GetTranslationParams(), in.GetVPRInfo());
}

// The mark to the item's end, whatever the path before read of it.
void MoveToEnd(QVStream& in, int32_t itemStart, int32_t size)
{
    const int32_t rest = size - (in.GetMarker() - itemStart);
    if (rest != 0)
        in.SetMarker(rest, kStreamFromCurrent);
}

// size / recordSize records of Record from the item; an item smaller than one record is skipped whole.
template <typename Record, typename Data>
void TranslateArray(QVStream& in, QVStream& out, int32_t size, TranslationData& td)
{
    const int32_t itemStart = in.GetMarker();
    const int32_t recordSize = InputSize<Data>(in);
    if (recordSize > 0 && size >= recordSize) {
        Record record;
        for (int32_t i = 0, n = size / recordSize; i < n; ++i)
            record.Translate(in, out, td);
    }
    MoveToEnd(in, itemStart, size);
}

}  // namespace

bool ChartFormatAdapter::isSpecialLevel1Format(int16_t partId)
{
    switch (partId) {
    case 68: case 122: case 123: case 128: case 136: case 245:
        return true;
    default:
        return false;
    }
}

bool ChartFormatAdapter::isSpecialLevel3Format(int16_t partId)
{
    switch (partId) {
    case 110: case 212: case 233: case 234: case 235: case 239:
        return false;
    default:
        return true;
    }
}

// The tree parts of the organisation chart and of the legacy bullet chart, taken together.
bool ChartFormatAdapter::isTreeID(int16_t partId)
{
    switch (std::abs(static_cast<int32_t>(partId))) {
    case 145: case 225: case 226: case 227: case 228: case 240: case 247: case 248: case 250: case 251:
    case 11: case 142:
        return true;
    default:
        return false;
    }
}

bool ChartFormatAdapter::IsTreePart(int16_t partId) const
{
    return chartType_ == 0 ? isTreeID(partId) : ::IsTreeID(partId, chartType_) != 0;
}

void ChartFormatAdapter::BeginList(QVStream& in)
{
    // A bar or column chart keeps the exception of its first point under part -11, item 1, where a bullet
    // chart keeps its tree exception index: only the chart type tells them apart. The walk that follows
    // reports a damaged list; here such a list leaves the type unknown.
    chartType_ = 0;
    const int32_t start = in.GetMarker();
    try {
        const tListHead head = list_detail::PeekHead(in);
        if (head.GetListType() == 0)
            return;
        const bool indexList = head.GetListType() == kListKindBX;
        list_detail::CheckHead(in, head, list_detail::StoredEntrySize(in, indexList));
        tListHead skipped;
        in >> skipped;
        int32_t offset = 0;
        const int32_t count = head.GetItemCount();
        if (indexList) {
            LinkValueArray<tIndexEntry> table(head.GetItemCount());
            in >> table;
            const int32_t slot = kPartGeneral - head.GetFirstItemID();
            if (slot >= 0 && slot < count)
                offset = table[slot].GetOffsetValue();
        } else {
            LinkValueArray<tListEntry> table(head.GetItemCount());
            in >> table;
            for (int32_t i = 0; i < count && offset == 0; ++i)
                if (table[i].GetItemID() == kPartGeneral)
                    offset = table[i].GetOffsetValue();
        }
        if (offset > 0 && offset + 2 <= head.GetEndOffset()) {
            in.SetMarker(start + offset, kStreamFromStart);
            int16_t type = 0;
            in >> type;
            chartType_ = type;
        }
    } catch (const LException&) {
        chartType_ = 0;
    }
    in.SetMarker(start, kStreamFromStart);
}

void ChartFormatAdapter::Translate(QVStream& in, QVStream& out, int32_t size, int16_t id, int16_t currentId,
                                   int16_t level, TranslationData& td)
{
    if (size <= 0)
        return;
    const int32_t formatLevel = level + 1;
    const int32_t itemStart = in.GetMarker();

    if (formatLevel == 1 && isSpecialLevel1Format(currentId)) {
        TranslateArray<byValueFormatClass, byValueFormatClass::data>(in, out, size, td);
        return;
    }
    if (formatLevel == 3 && isSpecialLevel3Format(currentId)) {
        if (id == 1 && IsTreePart(currentId)) {
            // The tree exception index: one entry per node that carries an exception.
            TranslateArray<tXTreeNodeClass, tXTreeNodeClass::data>(in, out, size, td);
            return;
        }
        const int32_t full = InputSize<tXFormatClass::data>(in);
        const int32_t brief = InputSize<tXShortFormatClass::data>(in);
        if (size % full == 0)
            TranslateArray<tXFormatClass, tXFormatClass::data>(in, out, size, td);
        else if (size % brief == 0)
            TranslateArray<tXShortFormatClass, tXShortFormatClass::data>(in, out, size, td);
        else
            TranslateChartElement(kSymbolPart, size, in, out, td);
        MoveToEnd(in, itemStart, size);
        return;
    }
    if (currentId == kProcessDataPart && id != kProcessDataPart) {
        if (id != 1)
            LException::Throw(kQVErrItemMismatch, "a process-data item of another id");
        ListClass<ProcessDataAdapter>().Translate(in, out, td);
        return;
    }
    if (currentId >= kFirstDroppedPart) {
        for (int32_t i = 0; i < size; ++i) {
            uint8_t dropped = 0;
            in >> dropped;
        }
        return;
    }
    if (formatLevel == 2 && currentId == kTreeLevelPart) {
        TranslateArray<TreeLevelInfo40Class, TreeLevelInfo40Class::data>(in, out, size, td);
        return;
    }

    // The part's own records, as many as the item holds. Each further record is judged against the bytes
    // the item has left, never against the whole item: a record of variable length (a counted list) must
    // not take the next item's bytes for its own.
    TranslateChartElement(currentId, size, in, out, td);
    const int32_t consumed = in.GetMarker() - itemStart;
    if (consumed < size) {
        const int32_t more = consumed > 1 ? (size - consumed) / consumed : 0;
        for (int32_t i = 0; i < more; ++i) {
            const int32_t left = size - (in.GetMarker() - itemStart);
            if (left <= 0)
                break;
            TranslateChartElement(currentId, left, in, out, td);
        }
        MoveToEnd(in, itemStart, size);
    }
}

void ChartAdapter::Translate(QVStream& in, QVStream& out, int32_t size, int16_t, int16_t, int16_t level,
                             TranslationData& td)
{
    if (size <= 0)
        return;
    if (level > 0) {
        // Format lists are the top-level items; the one sub-list (-1) holds the collected charts' plot
        // frames keyed by chart id: rectangles of four int32 (top, left, bottom, right).
        if (size % 16 != 0)
            LException::Throw(kQVErrWrongItemSize, "plot frame not of 16 bytes");
        for (int32_t n = size / 4; n > 0; --n) {
            int32_t v = 0;
            in >> v;
            out << v;
        }
        return;
    }
    ListClass<ChartFormatAdapter>().Translate(in, out, td);
}

void ChartDataTypeAdapter::Translate(QVStream& in, QVStream& out, int32_t size, int16_t, int16_t, int16_t,
                                     TranslationData& td)
{
    if (size <= 0)
        return;
    TranslateChartElement(kPartData, size, in, out, td);
}

// ---- 40-byte tree level records ------------------------------------------------------------------------------

void TreeLevelInfo40Class::Translate(QVStream& in, QVStream& out, TranslationData&)
{
    data d;
    in >> d;
    out << d;
}

template <typename Self, typename IO>
void TreeLevelInfo40Class::data::Fields(Self& d, IO& io)
{
    io(d.level, d.boxShape, d.dragType, d.prevSequence, d.angle, d.distance, d.dragReference, d.mgrType, d.mgrAngle,
       d.mgrDistance, d.sequence, d.key, d.reserved);
}
QVIO_RECORD_STRUCT_IO(TreeLevelInfo40Class::data, 4)

// ---- After a read -------------------------------------------------------------------------------------------

namespace {

void RemoveEmptyItems(Handle list, int32_t position, int depth)
{
    // The ids in table order. A list read from a file is not checked yet: the walk stops at an id that
    // does not rise (a table the lookups cannot search, which ListSanity refuses afterwards) and after as
    // many ids as the table has slots.
    std::vector<int16_t> ids;
    const uint16_t slots = GetListCount(list, position);
    int16_t id = -32768;
    while (ids.size() < slots && GetNextOffset(list, position, &id) != 0) {
        if (!ids.empty() && id <= ids.back())
            return;
        ids.push_back(id);
        if (id == 32767)
            break;
    }
    const int32_t listBytes = static_cast<int32_t>(GetHandleSize(list));
    for (int16_t key : ids) {
        const int32_t offset = GetItemOffset(list, position, key);
        if (offset <= 0 || position + offset > listBytes)
            return;
        if (key < 0 && depth < kListMaxDepth)
            RemoveEmptyItems(list, position + offset, depth + 1);
        else if (key > 0 && GetItemSize(list, position, key) == 0)
            ClearListItem(list, position, key);
    }
}

}  // namespace

void RemoveEmptyFormatItems(Handle formatList)
{
    if (formatList && GetHandleSize(formatList) >= 16)
        RemoveEmptyItems(formatList, 0, 0);
}

// ---- The check before a chart is built -----------------------------------------------------------------------

OSErr CheckChartFormatList(Handle formatList)
{
    if (!formatList)
        return kQVErrInvalidHandle;
    const OSErr sane = ListSanity(formatList, 0, 1);
    if (sane != noErr)
        return sane;
    for (int16_t part : {static_cast<int16_t>(kPartGeneral), static_cast<int16_t>(kPartOverlayGeneral)}) {
        if (GetItemOffset(formatList, 0, part) == 0)
            continue;
        int16_t type = 0;
        if (GetItemSize(formatList, 0, part) < static_cast<int32_t>(sizeof type) ||
            GetListItem(formatList, 0, part, &type, sizeof type) != noErr || !IsChartType(type))
            return kQVErrItemMismatch;
    }
    // The overlay's type in its information record: 0 for no overlay.
    if (GetItemOffset(formatList, 0, kPartOverlayInfo) != 0) {
        uint8_t info[8] = {};
        if (GetItemSize(formatList, 0, kPartOverlayInfo) < static_cast<int32_t>(sizeof info) ||
            GetListItem(formatList, 0, kPartOverlayInfo, info, sizeof info) != noErr)
            return kQVErrItemMismatch;
        int16_t overlayType = 0;
        std::memcpy(&overlayType, info + 4, sizeof overlayType);
        if (overlayType != 0 && !IsChartType(overlayType))
            return kQVErrItemMismatch;
    }
    return noErr;
}

}  // namespace QVIO
