// FormatExceptions.cpp - by-value arrays, per-point exception records and the 3-D options comparison.
//
// Positions are byte offsets from the start of the format list's block; every call that makes, grows or
// removes an item may move the block, so items are looked up again after each such call and fields are
// copied in and out with memcpy (items are 2-byte aligned only).
#include "chart/engine/FormatExceptions.h"

#include "chart/engine/ChartFonts.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartNumerics.h"
#include "chart/engine/DefaultParts.h"
#include "chart/engine/Dirt.h"
#include "chart/engine/TreeExceptions.h"
#include "core/SparseList.h"
#include "drawing/editor/AttributeChanges.h"
#include "toolbox/ByteOrder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <tuple>
#include <vector>

namespace {

constexpr int32_t kByValueSize = sizeof(ByValueFormatRec);   // 56
constexpr int32_t kXLongSize = sizeof(XFormatRec);            // 46
constexpr int32_t kXShortSize = sizeof(XShortFormatRec);      // 34
constexpr int16_t kTickListAxis = 5;                          // by-value ticks are those of axis 5

int16_t AbsPart(int16_t partId)
{
    int32_t p = std::abs(int32_t(partId));
    return static_cast<int16_t>(p > 32767 ? 32767 : p);
}

// The chart type whose tree parts apply to list: the current chart's, or the list's own part 1.
int16_t ListChartType(Handle list)
{
    if (list == theFormatList)
        return theGeneral.chartType;
    int16_t type = 0;
    if (GetItemSize(list, 0, kPartGeneral) >= int32_t(sizeof type))
        GetListItem(list, 0, kPartGeneral, &type, sizeof type);
    return type;
}

// The position of the sub-list keyed id inside the (sub-)list at position; 0 when absent or a record.
int32_t SubList(Handle list, int32_t position, int16_t id)
{
    if (id >= 0 || GetListType(list, position, id) == 0)
        return 0;
    int32_t off = GetItemOffset(list, position, id);
    return off ? position + off : 0;
}

int32_t MakeSubList(Handle list, int32_t position, int16_t id)
{
    if (int32_t found = SubList(list, position, id))
        return found;
    if (id >= 0 || GetItemOffset(list, position, id) != 0) {   // a record where a sub-list belongs
        ListError = kListBadID;
        return 0;
    }
    int32_t off = NewListItem(list, position, kListKindBS, id);
    return off ? position + off : 0;
}

// ---- By-value arrays ----

// A by-value array: where it starts and how many entries it truly holds (head included). The head's
// count, a double from the document, is believed only as far as the item's size bears it out.
struct ByValueArray {
    int32_t at = 0;       // byte of the head; 0 when the part has no array
    int32_t count = 0;
};

ByValueArray FindByValueArray(Handle list, int16_t p)
{
    ByValueArray a;
    int32_t off = p > 0 ? GetItemOffset(list, 0, p) : 0;
    int32_t size = off ? GetItemSize(list, 0, p) : 0;
    if (size < kByValueSize)
        return a;
    ByValueFormatRec head{};
    std::memcpy(&head, *list + off, sizeof head);
    int32_t fits = size / kByValueSize;
    double stored = head.high.value;
    a.at = off;
    a.count = !(stored >= 1) ? 1 : stored >= fits ? fits : static_cast<int32_t>(stored);
    return a;
}

ByValueFormatRec ReadByValue(Handle list, const ByValueArray& a, int32_t i)
{
    ByValueFormatRec e{};
    std::memcpy(&e, *list + a.at + kByValueSize * i, sizeof e);
    return e;
}

void WriteByValue(Handle list, const ByValueArray& a, int32_t i, const ByValueFormatRec& e)
{
    std::memcpy(*list + a.at + kByValueSize * i, &e, sizeof e);
}

// Makes the part's array (a free head with count 1) when it has none: 0, or an error.
OSErr EnsureByValueArray(int16_t p, ByValueArray* a)
{
    *a = FindByValueArray(theFormatList, p);
    if (a->at != 0)
        return noErr;
    ByValueFormatRec head = {};
    head.flags = kByValueFree;
    head.high.value = 1.0;
    OSErr err = SetFormat(p, 0, 0, &head, kByValueSize);
    if (err > 0)
        return err;
    *a = FindByValueArray(theFormatList, p);
    return a->at != 0 ? OSErr(noErr) : (ListError ? ListError : OSErr(kListNoItem));
}

// Appends entry at the end of the array, counting it on the head. 0 or the list error.
OSErr AppendByValue(int16_t p, const ByValueArray& before, const ByValueFormatRec& entry)
{
    if (before.count >= 32767)
        return kListBadSize;
    if (OSErr err = SetItemSize(theFormatList, 0, p, kByValueSize * (before.count + 1)))
        return err;
    ByValueArray a = FindByValueArray(theFormatList, p);
    if (a.at == 0)
        return kListNoItem;
    WriteByValue(theFormatList, a, before.count, entry);
    ByValueFormatRec head = ReadByValue(theFormatList, a, 0);
    head.high.value = before.count + 1;
    head.flags |= kByValueAppended;
    WriteByValue(theFormatList, a, 0, head);
    return noErr;
}

// The first steps of a by-value edit: the part's array made when missing, and the entry built from the
// element's attributes and the tick of its band (the element's series field holds the tick index).
// 0; -1 when the tick index has no tick (nothing is to be stored); or an error.
OSErr NewByValueEntry(const ElementRec* element, int16_t flags, uint32_t mask, ByValueArray* a,
                      ByValueFormatRec* entry)
{
    if (OSErr err = EnsureByValueArray(AbsPart(element->partId), a))
        return err;
    entry->attr = StoredAttributes(element);
    entry->flags = flags;
    entry->mask = mask;
    return GetTickByValueValues(entry, element->series, flags & kByValueRange) == noErr ? OSErr(noErr) : OSErr(-1);
}

// The tick list of axis 5: its position and number of entries; false when absent.
bool TickList(int32_t* at, int32_t* count)
{
    Handle list = theFormatList;
    int32_t sub = SubList(list, 0, -kPartTickListItem);
    int32_t off = sub ? GetItemOffset(list, sub, kTickListAxis) : 0;
    if (off == 0)
        return false;
    int32_t size = GetItemSize(list, sub, kTickListAxis);
    int16_t stored = 0;
    if (size >= 2)
        std::memcpy(&stored, *list + sub + off, sizeof stored);
    int32_t fits = size >= 2 ? (size - 2) / int32_t(sizeof(TickEntryRec)) : 0;
    *at = sub + off + 2;
    *count = stored < 0 ? 0 : stored > fits ? fits : stored;
    return true;
}

double TickValue(int32_t at, int32_t index)
{
    double v;
    std::memcpy(&v, *theFormatList + at + int32_t(sizeof(TickEntryRec)) * index, sizeof v);
    return v;
}

// ---- Per-point exception records ----

// Reads the record keyed category of the sub-list at series into a 46-byte record (a short record reads
// with zero offset flags and offsets); false when absent. *size: its stored size.
bool ReadException(Handle list, int32_t series, int16_t category, XFormatRec* x, int32_t* size)
{
    *x = {};
    if (category < 0 || GetItemOffset(list, series, category) == 0)
        return false;
    *size = GetItemSize(list, series, category);
    GetListItem(list, series, category, x, kXLongSize);
    if (*size < kXLongSize) {
        x->offsetFlags = 0;
        x->vOffset = x->hOffset = 0;
    }
    return true;
}

// Removes the record, and the series sub-list (keyed seriesKey in the part's sub-list) when it is left
// empty.
OSErr RemoveException(Handle list, int32_t part, int16_t seriesKey, int16_t category)
{
    int32_t series = SubList(list, part, seriesKey);
    if (OSErr err = ClearListItem(list, series, category))
        return err;
    series = SubList(list, part, seriesKey);
    if (series != 0 && GetLastID(list, series) <= 0)
        return ClearListItem(list, part, seriesKey);
    return noErr;
}

// Clears the offset of a 46-byte exception record at byte at.
void ZeroOffsetAt(Handle list, int32_t at)
{
    XFormatRec x{};
    std::memcpy(&x, *list + at, sizeof x);
    if (!(x.mask & kXMaskOffset) || !(x.offsetFlags & 0x1))
        return;
    x.vOffset = x.hOffset = 0;
    x.offsetFlags &= ~uint32_t(0x1);
    if (x.offsetFlags == 0)
        x.mask &= ~kXMaskOffset;
    std::memcpy(*list + at, &x, sizeof x);
}

// Clears the offsets of every 46-byte exception record of the sub-list at position.
void ZeroOffsetsIn(Handle list, int32_t position)
{
    int16_t id = -32768;
    while (int32_t off = GetNextOffset(list, position, &id)) {
        if (id > 0 && GetItemSize(list, position, id) >= kXLongSize)
            ZeroOffsetAt(list, position + off);
        if (id == 32767)
            break;
    }
}

// Where SetOtherXInfo puts a label offset in a part's record: the byte of the vertical and of the
// horizontal int32, -1 for none.
struct OffsetFields {
    int16_t v, h;
};

OffsetFields OffsetFieldsOf(int16_t p)
{
    switch (p) {
    case 42: case 120: case 121:
        return {166, 170};   // axis titles: the user offset
    case 43: case 44: case 69: case 130: case 317:
        return {32, 36};     // tick labels, quality-control labels
    case 45: case 70: case 216: case 217: case 221: case 222:
    case 261:                // the total label of a pie is a shown value too: its dragged offset applies
        return {48, 44};
    case 58: case 59:
        return {40, 44};
    case 225:
        return {-1, 4};
    case 226: case 240: case 247: case 250:
        return {30, 34};
    case 227: case 248:
        return {0, 4};
    case 269: case 270: case 271: case 301: case 302: case 303:
        return {34, 38};
    default:
        return {-1, -1};
    }
}

void AddInt32At(FormatRequestRec* request, int16_t at, int32_t add)
{
    if (at < 0 || at + 4 > request->size)
        return;   // the caller's record does not reach the field
    uint8_t* field = static_cast<uint8_t*>(request->buffer) + at;
    uint32_t v;
    std::memcpy(&v, field, sizeof v);
    v += static_cast<uint32_t>(add);   // wraps like the stored int32, never undefined
    std::memcpy(field, &v, sizeof v);
}

// Fields of the 3-D options record compared by IsOptions3dPerverted (byte offsets).
constexpr int16_t kOptions3dShorts[] = {0, 2, 28};
constexpr int16_t kOptions3dLongs[] = {8, 12, 16};
constexpr int16_t kOptions3dReals[] = {30, 40, 50, 60, 70, 80, 90, 100, 110};
constexpr int16_t kOptions3dViewWords[] = {120, 124, 128, 132, 136, 140};
constexpr uint32_t kOptions3dViewDirt = 0x380E;

template <typename T>
T FieldAt(const Options3dRec* r, int16_t at)
{
    return LoadUnaligned<T>(reinterpret_cast<const uint8_t*>(r) + at);
}

}  // namespace

ElementAttributes StoredAttributes(const ElementRec* element)
{
    ElementAttributes a = element->attr;
    if ((element->flags & kElemFlagText) || IsTextID(element->partId))
        StripTextTable(&a.text);
    return a;
}

void ApplyChangeMask(ElementAttributes* target, const ElementAttributes* source, uint32_t mask)
{
    CopyTextInfo(&target->text, &source->text, mask);
    SetGraphicInfo(&target->graphic, &source->graphic, mask);
}

// ---- By-value exceptions ----

int16_t IsByValueException(int16_t partId)
{
    switch (AbsPart(partId)) {
    case 68: case 122: case 123: case 128: case 136: case 245:
        return 1;
    default:
        return 0;
    }
}

OSErr ModRampFormat(int16_t chartId, const ElementRec* element, uint32_t mask, int16_t addFlag, int16_t)
{
    bool fill = (mask & kRampFillMask) != 0;
    // A chart that cannot be made current takes no entry: its error is returned, and nothing is written
    // into whichever list was current before.
    switch (AbsPart(element->partId)) {
    case 21:
        if (!fill)
            return noErr;
        if (OSErr err = SetFormatGlobals(chartId))
            return err;
        return ModRangeFormat(element);
    case 68: case 245:
        if (!fill)
            return -1;   // only fill changes make range entries; the change is dropped
        if (OSErr err = SetFormatGlobals(chartId))
            return err;
        return ModRangeFormat(element);
    case 122: case 123: case 128: case 136:
        if (OSErr err = SetFormatGlobals(chartId))
            return err;
        return ModValueFormat(element, addFlag, mask);
    default:
        return noErr;
    }
}

OSErr ModRangeFormat(const ElementRec* element)
{
    int16_t p = AbsPart(element->partId);
    ByValueArray a;
    ByValueFormatRec entry = {};
    if (OSErr err = NewByValueEntry(element, kByValueRange, 0, &a, &entry))
        return err;
    if (OSErr err = AppendByValue(p, a, entry))
        return err;
    return -1;
}

OSErr ModValueFormat(const ElementRec* element, int16_t addFlag, uint32_t mask)
{
    int16_t p = AbsPart(element->partId);
    ByValueArray a;
    ByValueFormatRec entry = {};
    if (OSErr err = NewByValueEntry(element, 0, mask, &a, &entry))
        return err;
    Handle list = theFormatList;
    if (!addFlag) {
        ByValueFormatRec head = ReadByValue(list, a, 0);
        head.attr = entry.attr;
        head.flags &= ~kByValueFree;
        WriteByValue(list, a, 0, head);
    }
    for (int32_t i = 1; i < a.count; ++i) {
        ByValueFormatRec e = ReadByValue(list, a, i);
        if ((e.flags & kByValueFree) || !IsClose(e.low.value, entry.low.value))
            continue;
        if (addFlag) {
            ApplyChangeMask(&e.attr, &entry.attr, mask);
            e.mask |= mask;
        } else {
            e.mask &= ~(mask & ~kXMaskText);
            if ((e.mask & ~kXMaskText) == 0)
                e.flags |= kByValueFree;
        }
        WriteByValue(list, a, i, e);
        return -1;
    }
    if (!addFlag)
        return -1;
    if (OSErr err = AppendByValue(p, a, entry))
        return err;
    return -1;
}

OSErr GetTickByValueValues(ByValueFormatRec* entry, int16_t tickIndex, int16_t rangeFlag)
{
    int32_t at, n;
    if (!TickList(&at, &n))
        return ListError ? ListError : OSErr(kListNoItem);
    if (tickIndex <= 1)
        return 1;
    if (rangeFlag) {
        if (tickIndex > n)
            return 1;
        entry->low.value = TickValue(at, tickIndex - 2);
        entry->high.value = TickValue(at, tickIndex - 1);
    } else {
        if (tickIndex > n + 1)
            return 1;
        entry->low.value = TickValue(at, tickIndex - 2);
    }
    return noErr;
}

int16_t SetValueRangeException(ElementAttributes* out, int16_t tickIndex, int16_t partId)
{
    ByValueFormatRec band = {};
    if (GetTickByValueValues(&band, tickIndex, 1) != noErr)
        return 0;
    ByValueArray a = FindByValueArray(theFormatList, AbsPart(partId));
    if (a.at == 0)
        return 0;
    double low = band.low.value, high = band.high.value;
    double best = 0;
    ElementAttributes chosen = {};
    for (int32_t i = 1; i < a.count; ++i) {
        ByValueFormatRec e = ReadByValue(theFormatList, a, i);
        double lo = e.low.value, hi = e.high.value;
        if ((e.flags & kByValueFree) || lo > high || hi < low)
            continue;
        lo = lo < low ? low : lo;
        hi = hi > high ? high : hi;
        double share = (hi - lo) / (high - low);
        if (share >= best) {   // among equal shares the later entry wins
            best = share;
            chosen = e.attr;
        }
    }
    if (!(best > 0.5) || chosen.graphic.fillPattern == 1)
        return 0;
    *out = chosen;
    out->graphic.fillFlags &= ~uint8_t(0x1);
    return 1;
}

int16_t SetValueException(ElementAttributes* out, int16_t tickIndex, int16_t partId)
{
    ByValueFormatRec value = {};
    if (GetTickByValueValues(&value, tickIndex, 0) != noErr)
        return 0;
    ByValueArray a = FindByValueArray(theFormatList, AbsPart(partId));
    if (a.at == 0)
        return 0;
    ByValueFormatRec head = ReadByValue(theFormatList, a, 0);
    if (!(head.flags & kByValueFree))
        *out = head.attr;
    for (int32_t i = 1; i < a.count; ++i) {
        ByValueFormatRec e = ReadByValue(theFormatList, a, i);
        if (!(e.flags & kByValueFree) && IsClose(e.low.value, value.low.value)) {
            ApplyChangeMask(out, &e.attr, e.mask);
            break;
        }
    }
    return 1;
}

OSErr ByValueFontFixup(Handle list, int16_t partId, Handle fontMap)
{
    ByValueArray a = FindByValueArray(list, partId);
    for (int32_t i = 1; i < a.count; ++i) {
        a = FindByValueArray(list, partId);   // the fixup writes in place; stay exact all the same
        if (!(ReadByValue(list, a, i).flags & kByValueFree))
            FixASeriesFont(list, a.at + kByValueSize * i, fontMap, 0);
    }
    return noErr;
}

// ---- Per-point exceptions ----

int16_t GetXFlags(uint32_t* mask, int16_t partId, int16_t series, int16_t point)
{
    if (partId >= 0 || series <= 0 || point <= 0)
        return 0;
    if (IsTreeID(partId, theGeneral.chartType))
        return GetTreeXFlags(mask, partId, series, point);
    Handle list = theFormatList;
    int32_t part = SubList(list, 0, partId);
    int32_t points = part ? SubList(list, part, static_cast<int16_t>(-series)) : 0;
    XFormatRec x{};
    int32_t size;
    if (points == 0 || !ReadException(list, points, point, &x, &size))
        return 0;
    *mask = x.mask;
    return 1;
}

int16_t HasPointExceptions(int16_t partId, int16_t series)
{
    if (IsTreeID(partId, theGeneral.chartType))
        return 1;
    if (series <= 0)
        return 0;   // key 0 and below are no series: a read applies no exception
    if (partId >= 0)
        return 1;
    Handle list = theFormatList;
    const int32_t part = SubList(list, 0, partId);
    return part && SubList(list, part, static_cast<int16_t>(-series)) ? 1 : 0;
}

OSErr GetXFormat(FormatRequestRec* request)
{
    if (request->level != 2 || request->category == 0)
        return noErr;
    if (IsTreeID(request->partId, theGeneral.chartType))
        return GetTreeXFormat(request);
    if (request->series <= 0)
        return noErr;   // key 0 of a sub-list is its heritage record, not a series
    Handle list = theFormatList;
    int32_t points = SubList(list, request->position, static_cast<int16_t>(-request->series));
    XFormatRec x{};
    int32_t size;
    if (points == 0 || !ReadException(list, points, request->category, &x, &size))
        return noErr;
    if (request->size >= int32_t(sizeof(ElementAttributes)))
        ApplyChangeMask(static_cast<ElementAttributes*>(request->buffer), &x.attr, x.mask);
    if (x.mask & kXMaskOffset)
        SetOtherXInfo(request, &x);
    return noErr;
}

OSErr SetOtherXInfo(FormatRequestRec* request, const XFormatRec* record)
{
    if (!(record->offsetFlags & 0x1))
        return noErr;
    int16_t p = AbsPart(request->partId);
    if (p == kPartPieTopFace33) {   // a pie slice keeps one distance: it replaces the record's
        if (36 + 4 <= request->size)
            std::memcpy(static_cast<uint8_t*>(request->buffer) + 36, &record->hOffset, 4);
        return noErr;
    }
    OffsetFields f = OffsetFieldsOf(p);
    AddInt32At(request, f.v, record->vOffset);
    AddInt32At(request, f.h, record->hOffset);
    return noErr;
}

OSErr SetXFormat(const ElementRec* element, uint32_t mask, int16_t addFlag)
{
    int16_t p = AbsPart(element->partId);
    if ((mask & kXMaskText) && addFlag && (mask & 0x6CFFFB3F))
        DoDirtyWork(nullptr, p, nullptr);
    if (IsTreeID(element->partId, theGeneral.chartType))
        return SetTreeXFormat(element, mask, nullptr, addFlag);
    Handle list = theFormatList;
    int32_t part = SubList(list, 0, element->partId);
    if (part == 0 || element->series <= 0 || element->category <= 0)
        return noErr;
    int16_t seriesKey = static_cast<int16_t>(-element->series);
    int32_t points = SubList(list, part, seriesKey);
    if (points == 0) {
        if (!addFlag)
            return noErr;
        if ((points = MakeSubList(list, part, seriesKey)) == 0)
            return ListError;
    }
    ElementAttributes from = StoredAttributes(element);
    XFormatRec x{};
    int32_t size;
    if (ReadException(list, points, element->category, &x, &size)) {
        if (addFlag) {
            ApplyChangeMask(&x.attr, &from, mask);
            x.mask |= mask;
        } else {
            x.mask &= ~(mask & ~kXMaskText);
            if ((x.mask & ~kXMaskText) == 0)
                return RemoveException(list, part, seriesKey, element->category);
        }
        return SetListItem(list, points, element->category, &x, size >= kXLongSize ? kXLongSize : kXShortSize);
    }
    if (!addFlag)
        return noErr;
    x.mask = mask;
    ApplyChangeMask(&x.attr, &from, mask);
    return SetListItem(list, points, element->category, &x, kXLongSize);
}

OSErr SetXOffset(const ElementRec* element, LargePointRec offset, int16_t flag)
{
    if (flag == 0)
        return noErr;
    int16_t p = AbsPart(element->partId);
    DoDirtyWork(nullptr, p, nullptr);   // its result is not used
    if (IsTreeID(element->partId, theGeneral.chartType))
        return SetTreeXFormat(element, 0, &offset, flag);
    Handle list = theFormatList;
    int16_t seriesKey = static_cast<int16_t>(-element->series);
    int32_t part = MakeSubList(list, 0, element->partId);
    int32_t points = part && element->series > 0 ? MakeSubList(list, part, seriesKey) : 0;
    if (points == 0)
        return ListError ? ListError : OSErr(kListBadID);
    if (element->category <= 0)
        return kListBadID;
    bool pieDistance = p == kPartPieTopFace33;
    XFormatRec x{};
    int32_t size;
    if (!ReadException(list, points, element->category, &x, &size)) {
        x = {};
        x.mask = kXMaskOffset;
        x.offsetFlags = 0x1;
        x.vOffset = pieDistance ? 0 : offset.v;
        x.hOffset = offset.h;
        return SetListItem(list, points, element->category, &x, kXLongSize);
    }
    if (!(x.offsetFlags & 0x1))
        x.vOffset = x.hOffset = 0;
    if (pieDistance) {
        x.hOffset = offset.h;
    } else {
        x.vOffset = static_cast<int32_t>(uint32_t(x.vOffset) + uint32_t(offset.v));
        x.hOffset = static_cast<int32_t>(uint32_t(x.hOffset) + uint32_t(offset.h));
    }
    if (x.vOffset == 0 && x.hOffset == 0 && !pieDistance) {
        x.mask &= ~kXMaskOffset;
        if (x.mask & kXMaskAttributes)
            return SetListItem(list, points, element->category, &x, kXShortSize);
        return RemoveException(list, part, seriesKey, element->category);
    }
    x.mask |= kXMaskOffset;
    x.offsetFlags |= 0x1;
    return SetListItem(list, points, element->category, &x, kXLongSize);
}

OSErr SetXOffsets(const ElementRec* elements, const LargePointRec* offsets, int32_t count)
{
    std::vector<int32_t> order(size_t(std::max<int32_t>(count, 0)));
    std::iota(order.begin(), order.end(), 0);
    const auto key = [&](int32_t i) {
        return std::tuple(elements[i].partId, elements[i].series, elements[i].category);
    };
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) { return key(a) < key(b); });
    Handle list = theFormatList;
    for (size_t i = 0; i < order.size();) {
        const ElementRec& first = elements[order[i]];
        size_t end = i;
        while (end < order.size() && elements[order[end]].partId == first.partId &&
               elements[order[end]].series == first.series)
            ++end;
        const int16_t p = AbsPart(first.partId);
        // Tree parts, pie slices and records without a series sub-list go one by one.
        if (IsTreeID(first.partId, theGeneral.chartType) || p == kPartPieTopFace33 || first.partId >= 0 ||
            first.series <= 0) {
            for (; i < end; ++i)
                if (OSErr err = SetXOffset(&elements[order[i]], offsets[order[i]], 1))
                    return err;
            continue;
        }
        DoDirtyWork(nullptr, p, nullptr);
        const int16_t seriesKey = static_cast<int16_t>(-first.series);
        int32_t part = MakeSubList(list, 0, first.partId);
        int32_t points = part ? MakeSubList(list, part, seriesKey) : 0;
        if (points == 0)
            return ListError ? ListError : OSErr(kListBadID);
        // A stored exception takes its offset where it stands; the new ones wait, in ascending categories.
        std::vector<int16_t> ids;
        std::vector<XFormatRec> records;
        for (; i < end; ++i) {
            const ElementRec& e = elements[order[i]];
            const LargePointRec offset = offsets[order[i]];
            if (e.category <= 0)
                return kListBadID;
            if (!ids.empty() && ids.back() == e.category) {
                XFormatRec& x = records.back();
                x.vOffset = static_cast<int32_t>(uint32_t(x.vOffset) + uint32_t(offset.v));
                x.hOffset = static_cast<int32_t>(uint32_t(x.hOffset) + uint32_t(offset.h));
                continue;
            }
            if (GetItemOffset(list, points, e.category) != 0) {
                if (OSErr err = SetXOffset(&e, offset, 1))
                    return err;
                part = SubList(list, 0, first.partId);
                points = part ? SubList(list, part, seriesKey) : 0;
                if (points == 0)
                    return kListBadID;
                continue;
            }
            XFormatRec x{};
            x.mask = kXMaskOffset;
            x.offsetFlags = 0x1;
            x.vOffset = offset.v;
            x.hOffset = offset.h;
            ids.push_back(e.category);
            records.push_back(x);
        }
        if (ids.empty())
            continue;
        const std::vector<int32_t> lengths(ids.size(), kXLongSize);
        if (OSErr err = AppendListItems(list, points, int32_t(ids.size()), ids.data(), lengths.data(), records.data()))
            return err;
    }
    return noErr;
}

OSErr ZeroExceptionOffset(Handle list, int32_t recordOffset)
{
    if (!IsValidHdl(list) || recordOffset < 0 || recordOffset + kXLongSize > GetHandleSize(list))
        return noErr;
    ZeroOffsetAt(list, recordOffset);
    return noErr;
}

OSErr ZeroSeriesXOffsets(Handle list, int16_t partId, int16_t series)
{
    ForgetPartDefaults();   // the list's bytes change in place
    if (IsTreeID(partId, ListChartType(list)))
        return ZeroSeriesTreeXOffsets(list, partId, series);
    int32_t part = SubList(list, 0, static_cast<int16_t>(-AbsPart(partId)));
    int16_t seriesKey = static_cast<int16_t>(-std::abs(int32_t(series)));
    int32_t points = part && seriesKey < 0 ? SubList(list, part, seriesKey) : 0;
    if (points != 0)
        ZeroOffsetsIn(list, points);
    return noErr;
}

OSErr Zero3dLabelIDOffsets(Handle list, int16_t partId)
{
    int32_t part = SubList(list, 0, static_cast<int16_t>(-AbsPart(partId)));
    if (part == 0)
        return noErr;
    int16_t id = -32768;
    while (int32_t off = GetNextOffset(list, part, &id)) {
        if (id < 0) {
            if (int32_t points = SubList(list, part, id))
                ZeroOffsetsIn(list, points);
        } else if (GetItemSize(list, part, id) >= 42) {   // a per-series label record: offsets at 34, 38
            std::memset(*list + part + off + 34, 0, 8);
        }
        if (id == 32767)
            break;
    }
    return noErr;
}

OSErr Zero3dLabelOffsets(Handle list)
{
    for (int16_t p : {301, 302, 303, 269, 270, 271})
        Zero3dLabelIDOffsets(list, p);
    return noErr;
}

// ---- Three-dimensional options ----

int16_t IsOptions3dPerverted(DirtyRec* dirty, const Options3dRec* newOptions, const Options3dRec* oldOptions)
{
    for (int16_t at : kOptions3dViewWords) {
        if (FieldAt<uint32_t>(newOptions, at) != FieldAt<uint32_t>(oldOptions, at)) {
            dirty->options3dDirt |= kOptions3dViewDirt;
            break;
        }
    }
    for (int16_t at : kOptions3dShorts)
        if (FieldAt<int16_t>(newOptions, at) != FieldAt<int16_t>(oldOptions, at))
            return 1;
    for (int16_t at : kOptions3dLongs)
        if (FieldAt<uint32_t>(newOptions, at) != FieldAt<uint32_t>(oldOptions, at))
            return 1;
    for (int16_t at : kOptions3dReals)
        if (!(FieldAt<double>(newOptions, at) == FieldAt<double>(oldOptions, at)))   // NaN differs
            return 1;
    return 0;
}
