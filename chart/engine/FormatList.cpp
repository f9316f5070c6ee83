// FormatList.cpp - the chart format list: record sizes, part-id classes, the three-level lookup and handle
// access. Every position is recomputed after a call that may move or resize the list; no pointer into the
// list is held across a call.
#include "chart/engine/FormatList.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/DefaultParts.h"
#include "chart/engine/Dirt.h"
#include "chart/engine/FormatExceptions.h"
#include "chart/objects/ChartObjects.h"
#include "core/SparseList.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

int32_t theFormatSizeTable[kPartIdLastSized + 1];
int16_t gSuppressDirty = 0;

namespace {

// An inclusive range of part ids.
struct IdRange {
    int16_t first;
    int16_t last;
};

template <size_t N>
bool InRanges(const IdRange (&ranges)[N], int16_t id)
{
    for (const IdRange& r : ranges)
        if (id >= r.first && id <= r.last)
            return true;
    return false;
}

// The absolute value of a 16-bit part id, as an int (-32768 stays out of every table).
int AbsId(int16_t id)
{
    return std::abs(int(id));
}

int16_t Classify(bool (*test)(int16_t), int16_t id)
{
    int a = AbsId(id);
    return a <= 32767 && test(int16_t(a)) ? 1 : 0;
}

struct SizeClass {
    int32_t size;
    IdRange ids[48];
};

// Fixed record sizes; every id of 1-321 not listed has none (0).
const SizeClass kSizeClasses[] = {
    {2, {{109, 109}}},
    {4, {{72, 72}, {80, 80}, {85, 85}, {89, 94}}},
    {8, {{71, 71}, {108, 108}, {140, 140}}},
    {12, {{62, 62}}},
    {14, {{74, 74}}},
    {20, {{256, 256}, {258, 258}}},
    {22, {{284, 284}}},
    {24, {{95, 95}}},
    {30, {{41, 41}, {56, 57}, {78, 79}, {81, 84}, {86, 87}, {105, 106}, {118, 118}, {122, 123}, {134, 136},
          {142, 142}, {151, 154}, {157, 157}, {163, 171}, {173, 186}, {189, 204}, {228, 229}, {233, 238},
          {241, 241}, {245, 245}, {253, 253}, {257, 257}, {259, 260}, {272, 275}, {277, 277}, {286, 292},
          {308, 308}}},
    {32, {{10, 15}, {22, 27}, {60, 61}, {63, 63}, {66, 68}, {73, 73}, {103, 104}, {111, 114}, {298, 298},
          {320, 321}}},
    {34, {{145, 145}}},
    {36, {{3, 9}, {48, 49}, {52, 52}, {129, 129}, {141, 141}, {251, 251}}},
    {38, {{21, 21}, {64, 65}, {226, 226}, {240, 240}, {247, 247}, {250, 250}, {263, 268}}},
    {40, {{33, 37}, {43, 44}, {69, 69}, {130, 130}, {242, 242}}},
    {44, {{46, 46}}},
    {46, {{254, 255}}},
    {48, {{54, 54}, {58, 59}, {269, 271}}},
    {58, {{1, 1}, {45, 45}, {70, 70}, {75, 77}, {216, 222}, {243, 244}, {261, 261}}},
    {64, {{50, 51}, {53, 53}, {128, 128}}},
    {94, {{318, 318}}},
    {104, {{317, 317}}},
    {120, {{276, 276}}},
    {144, {{55, 55}}},
    {166, {{2, 2}}},
    {176, {{301, 303}}},
    {182, {{42, 42}, {120, 121}}},
    {206, {{110, 110}, {115, 115}}},
};

constexpr IdRange kSymbolIds[] = {{21, 21}, {39, 39}, {64, 65}};
constexpr IdRange kTextIds[] = {
    {21, 21}, {39, 39}, {42, 46}, {54, 54}, {58, 59}, {64, 65}, {69, 70}, {75, 77}, {82, 84}, {130, 130},
    {136, 136}, {142, 142}, {144, 145}, {163, 163}, {166, 166}, {169, 169}, {216, 217}, {221, 222},
    {233, 233}, {241, 244}, {258, 258}, {261, 261}, {269, 271}, {276, 276}, {291, 292}, {301, 303},
    {317, 317}};
constexpr IdRange kGraphicIds[] = {
    {2, 6}, {9, 15}, {22, 27}, {33, 38}, {40, 41}, {48, 51}, {56, 57}, {60, 61}, {63, 63}, {66, 68},
    {73, 73}, {78, 79}, {81, 84}, {86, 88}, {103, 104}, {106, 106}, {111, 114}, {122, 123}, {128, 129},
    {134, 135}, {140, 141}, {151, 154}, {157, 157}, {164, 165}, {167, 168}, {170, 171}, {173, 183},
    {185, 186}, {189, 204}, {218, 220}, {226, 226}, {228, 229}, {234, 238}, {240, 240}, {245, 245},
    {247, 247}, {250, 251}, {253, 256}, {259, 260}, {263, 268}, {272, 275}, {277, 277}, {286, 290},
    {298, 298}, {308, 308}, {320, 320}};
constexpr IdRange kFlipIds[] = {
    {2, 8}, {42, 45}, {62, 62}, {69, 69}, {73, 73}, {82, 85}, {97, 98}, {110, 110}, {115, 115},
    {181, 182}, {185, 186}, {188, 188}, {317, 318}};

bool TestSymbol(int16_t id) { return InRanges(kSymbolIds, id); }
bool TestText(int16_t id) { return InRanges(kTextIds, id); }
bool TestGraphic(int16_t id) { return InRanges(kGraphicIds, id); }
bool TestFlip(int16_t id) { return InRanges(kFlipIds, id); }

// The outcome of walking a request's keys down the format list.
struct Lookup {
    OSErr err;           // noErr: found; kListNoItem: a key is absent (request->level and position say
                         // where); otherwise the error
    int32_t offset;      // found: the record's offset in the sub-list at request->position
};

// Walks the keys from the top: request->position and request->level end at the sub-list where the last
// key was searched. Only negative keys name sub-lists: a request that would descend into a record is
// refused (kListBadID) rather than read as a list.
Lookup Walk(FormatRequestRec* request)
{
    request->position = 0;
    request->level = 1;
    for (;;) {
        if (request->level > 3)
            return {kChartErrTooDeep, 0};
        int16_t key = FormatKeyAt(request, request->level);
        if (key == 0 && request->level > 1) {
            // Id 0 of a sub-list is its heritage record (the path from the top), never a format record: a
            // read finds nothing there, a write is refused.
            return {(request->flags & kFormatWrite) ? OSErr(kListBadID) : OSErr(kListNoItem), 0};
        }
        ListError = noErr;
        int32_t offset = GetItemOffset(theFormatList, request->position, key);
        if (offset == 0)
            return {ListError != noErr ? ListError : OSErr(kListBadHandle), 0};
        if (FormatRecordAt(request, request->level))
            return {noErr, offset};
        if (key >= 0)
            return {kListBadID, 0};
        request->position += offset;
        ++request->level;
    }
}

// The write of a stored record: grown to the request's size when smaller (a larger record keeps its size),
// the dirty bookkeeping with the old record, then size bytes copied over its start.
OSErr OverwriteRecord(FormatRequestRec* request)
{
    int16_t key = FormatKeyAt(request, request->level);
    int32_t stored = GetItemSize(theFormatList, request->position, key);
    if (stored < request->size) {
        if (OSErr err = SetItemSize(theFormatList, request->position, key, request->size))
            return err;
        stored = request->size;
    }
    if (!gSuppressDirty) {
        // The dirty bookkeeping compares the record before and after the write, field by field: both are
        // given at least the part's fixed size (a shorter record from a document reads as zeros beyond its
        // end), and the new one is the stored record with the written bytes over its start.
        int part = AbsId(request->partId);
        int32_t fixed = part <= kPartIdLastSized ? FormatItemSize(int16_t(part)) : 0;
        std::vector<char> old(size_t(std::max(stored, fixed)), 0);
        GetListItem(theFormatList, request->position, key, old.data(), stored);
        std::vector<char> now(old);
        std::memcpy(now.data(), request->buffer, size_t(request->size));
        if (OSErr err = DoDirtyWork(now.data(), request->partId, old.data()))
            return err;
        // The dirty record is part of this list: find the record afresh.
        Lookup again = Walk(request);
        if (again.err != noErr)
            return again.err;
    }
    Ptr record = GetListItemPtr(theFormatList, request->position, key, request->size);
    if (!record)
        return ListError;
    std::memcpy(record, request->buffer, size_t(request->size));
    return noErr;
}

}  // namespace

void InitFormatSizeTable()
{
    // One pass over the ranges (every chart build's start runs this): the first class listing an id gives
    // its size, as FormatItemSize answers; ids no class lists have none.
    bool listed[kPartIdLastSized + 1] = {};
    for (int32_t id = 1; id <= kPartIdLastSized; ++id)
        theFormatSizeTable[id] = 0;
    for (const SizeClass& c : kSizeClasses)
        for (const IdRange& r : c.ids) {
            if (r.first == 0)
                continue;
            const int32_t last = std::min<int32_t>(r.last, kPartIdLastSized);
            for (int32_t id = std::max<int32_t>(r.first, 1); id <= last; ++id)
                if (!listed[id]) {
                    listed[id] = true;
                    theFormatSizeTable[id] = c.size;
                }
        }
}

int32_t FormatItemSize(int16_t partId)
{
    if (partId < 1 || partId > kPartIdLastSized)
        return 0;
    for (const SizeClass& c : kSizeClasses)
        for (const IdRange& r : c.ids)
            if (r.first != 0 && partId >= r.first && partId <= r.last)
                return c.size;
    return 0;
}

int16_t IsSymbolID(int16_t partId) { return Classify(TestSymbol, partId); }
int16_t IsTextID(int16_t partId) { return Classify(TestText, partId); }
int16_t IsGraphicID(int16_t partId) { return Classify(TestGraphic, partId); }
int16_t IsFlipID(int16_t partId) { return Classify(TestFlip, partId); }

int16_t IsLevel3Exception(int16_t partId)
{
    int a = AbsId(partId);
    return a >= 233 && a <= 235 ? 0 : 1;
}

OSErr GetFormat(int16_t partId, int16_t series, int16_t category, void* buffer, int32_t size)
{
    if (size > kFormatMaxRead)
        return kChartErrRecordTooBig;
    if (size < 0)
        return kListBadSize;
    char local[kFormatMaxRead];
    std::memset(local, 0, size_t(size));
    FormatRequestRec request{partId, series, category, local, size, 0, 1, 0};
    OSErr result = DoFormat(&request);
    if (result > 0)
        return result;
    std::memcpy(buffer, local, size_t(size));
    return result;
}

OSErr SetFormat(int16_t partId, int16_t series, int16_t category, const void* buffer, int32_t size)
{
    if (size <= 0)
        return kListBadSize;
    // A text part's record (a part or series record, never a three-level exception, whose attributes lie
    // further in) begins with a TextElement: its table-handle field names a table only while the attributes
    // sit in an element, so it is stored as 0.
    std::vector<char> text;
    if (series >= 0 && IsTextID(partId) && size >= int32_t(sizeof(TextElement))) {
        text.assign(static_cast<const char*>(buffer), static_cast<const char*>(buffer) + size);
        StripTextTable(reinterpret_cast<TextElement*>(text.data()));
        buffer = text.data();
    }
    FormatRequestRec request{partId, series, category, const_cast<void*>(buffer), size, 0, 1, kFormatWrite};
    return DoFormat(&request);
}

OSErr DoFormat(FormatRequestRec* request)
{
    bool write = (request->flags & kFormatWrite) != 0;
    if (write)
        ForgetPartDefaults();   // a default worked out before may read what this changes
    Lookup found = Walk(request);
    if (found.err == kListNoItem) {
        OSErr err = FormatItem(request);
        if (err != noErr && err != kListNoItem)
            return err;
        // A defaulted series record still takes the point's exception (the position is the part's sub-list).
        if (!write && request->series >= 0 && request->level == 2 && request->category != 0)
            GetXFormat(request);
        if (write && !gSuppressDirty) {
            if (OSErr dirt = DoDirtyWork(request->buffer, request->partId, nullptr))
                return dirt;
        }
        return kChartDefaulted;
    }
    if (found.err != noErr)
        return found.err;
    if (write)
        return OverwriteRecord(request);
    OSErr err = GetListItem(theFormatList, request->position, FormatKeyAt(request, request->level), request->buffer,
                            request->size);
    if (err == noErr && request->series >= 0 && request->category != 0)
        GetXFormat(request);
    return err;
}

OSErr InitPartFormat(int16_t partId, int16_t series, int16_t category, int32_t size)
{
    if (size > kFormatMaxRead)
        return kChartErrRecordTooBig;
    char record[kFormatMaxRead];
    OSErr err = GetFormat(partId, series, category, record, size);
    if (err == kChartDefaulted)
        err = SetFormat(partId, series, category, record, size);
    return err > 0 ? err : OSErr(noErr);
}

OSErr ClearFormatItem(int16_t partId, int16_t series)
{
    if (partId > 0)
        return ClearListItem(theFormatList, 0, partId);
    int32_t sub = GetItemOffset(theFormatList, 0, partId);
    if (sub == 0)
        return noErr;
    return ClearListItem(theFormatList, sub, series);
}

Handle GetFormatHandle(int16_t k1, int16_t k2, int16_t k3, int16_t k4, int16_t k5)
{
    const int16_t keys[5] = {k1, k2, k3, k4, k5};
    if (k1 == 0 || k5 != 0)
        return nullptr;
    int32_t position = 0;
    for (int i = 0;; ++i) {
        if (i + 1 == 5 || keys[i + 1] == 0)
            return GetListItemHandle(theFormatList, position, keys[i]);
        if (keys[i] >= 0)
            return nullptr;   // a record, not a sub-list
        int32_t offset = GetItemOffset(theFormatList, position, keys[i]);
        if (offset == 0)
            return nullptr;
        position += offset;
    }
}

OSErr SetFormatHandle(Handle source, int16_t k1, int16_t k2, int16_t k3, int16_t k4)
{
    const int16_t keys[4] = {k1, k2, k3, k4};
    if (k1 == 0)
        return kChartErrNoMemory;
    int n = 1;
    while (n < 4 && keys[n] != 0)
        ++n;
    Size size = source ? GetHandleSize(source) : 0;
    bool remove = size <= 0;
    if (!remove && (size & 1)) {
        SetHandleSize(source, size + 1);
        if (MemError() != noErr)
            return kChartErrNoMemory;
        (*source)[size] = 0;
    }
    int32_t position = 0;
    for (int i = 0; i + 1 < n; ++i) {
        if (keys[i] >= 0)
            return kListBadID;   // only negative keys name sub-lists
        ListError = noErr;
        int32_t offset = GetItemOffset(theFormatList, position, keys[i]);
        if (offset == 0) {
            if (ListError != kListNoItem)
                return ListError != noErr ? ListError : OSErr(kListBadHandle);
            if (remove)
                return noErr;
            offset = NewListItem(theFormatList, position, kListKindBS, keys[i]);
            if (offset == 0)
                return kChartErrNoMemory;
        }
        position += offset;
    }
    if (remove) {
        OSErr err = ClearListItem(theFormatList, position, keys[n - 1]);
        return err == kListNoItem ? OSErr(noErr) : err;
    }
    if (keys[n - 1] < 0 || (n > 1 && keys[n - 1] == 0))
        return kListBadID;   // a negative id is a sub-list; stored bytes there would be read as one
    return SetListItemHandle(theFormatList, position, keys[n - 1], source);
}

void SetChartInfo(int16_t index, int16_t partId, int16_t series, int16_t category)
{
    if (!IsElementTable(theEHH) || index < 0 || index >= (*theEHH)->capacity)
        return;
    ElementRec* element = ElementAt(theEHH, index);
    if (element->type != kDrawingTypeValueLabel || element->partId == -1)
        element->partId = partId;
    element->series = series;
    element->category = category;
}

void NotReallyX(int16_t* flag, int16_t, int16_t category, int16_t series, int16_t pass)
{
    if (category == 0 || (series < 0 && pass > 1))
        *flag = 0;
}

int16_t GetChartStuff(ChartStuffRec* block, int16_t chartId)
{
    if (SetFormatGlobals(chartId) != noErr)
        return 0;
    block->general = theGeneral;
    for (int16_t axis = 1; axis <= 6; ++axis) {
        AxisRec record;
        OSErr err = GetFormat(int16_t(-kPartAxis), axis, 0, &record, sizeof record);
        if (err == kChartErrNoDefault) {
            // Axis records have no generic default: a chart type without its own reads a cleared record.
            record = AxisRec{};
            err = kChartDefaulted;
        }
        if (err > 0)
            return 0;
        if (err == kChartDefaulted)
            record.axisOn = 0;
        block->axes[axis] = record;
    }
    return 1;
}

OSErr GetChartFormat(int16_t chartId, Handle* formatList)
{
    Handle list = GetChartList();
    if (!list)
        return kChartErrNoChartList;
    if (OSErr err = GetListItem(list, 0, chartId, &theChart, sizeof theChart))
        return err;
    *formatList = theChart.formatList;
    return noErr;
}

int32_t GetChartMemory(int16_t chartId)
{
    if (SetFormatGlobals(chartId) != noErr)
        return 0;
    int32_t bytes = GetItemSize(theChartList, 0, chartId);
    if (IsValidHdl(theChart.formatList))
        bytes += GetHandleSize(theChart.formatList);
    if (IsValidHdl(theChart.dataTypeList))
        bytes += GetHandleSize(theChart.dataTypeList);
    return bytes;
}

OSErr FixLegendForCurve(int16_t series, uint8_t* legendItem)
{
    if (legendItem[1] != 1)
        return legendItem[1];
    CurveInfoRec curve;
    OSErr err = GetFormat(int16_t(-kPartCurveInfo), series, 0, &curve, sizeof curve);
    if (err != noErr)
        return err;
    if (curve.kind == 0)
        return noErr;
    return GetFormat(int16_t(-kPartGraphicElement105), series, 0, legendItem, 30);
}

int16_t IsSquareGrids()
{
    uint32_t words[2] = {};
    if (theGeneral.flags & kGeneralFlag3D) {
        Options3dRec options;
        if (GetFormat(kPartOptions3d, 0, 0, &options, sizeof options) > 0)
            return 0;
        return (options.flags & 0x100) ? 1 : 0;
    }
    switch (theChartType) {
    case kChartTypeXYZContourLine:
    case kChartTypeXYZContourFill:
    case kChartTypeContourLine:
    case kChartTypeContourFill: {
        uint8_t options[50];
        if (GetFormat(kPartFreeContourOptions, 0, 0, options, sizeof options) > 0)
            return 0;
        std::memcpy(words, options, 4);
        return (words[0] & 0x8) ? 1 : 0;
    }
    case kChartTypeVector:
    case kChartTypeRTVector: {
        VectorOptionsRec options;
        if (GetFormat(kPartVectorOptions, 0, 0, &options, sizeof options) > 0)
            return 0;
        return (options.flags & 0x4) ? 1 : 0;
    }
    default:
        return 0;
    }
}

namespace {

// ModFormat's item buffer: the largest fixed record size (206, the error-bar sets). A static block, so it
// is there whether or not the size table was filled.
constexpr int32_t maxItemBufferSize = 206;
char pItemBuffer[maxItemBufferSize];

// One pass of ModFormat: the part or series record (pass 1) or the three-level record (pass 2) of the
// element's part takes the element's attributes.
OSErr ModFormatPass(const ElementRec* element, const ElementAttributes& attributes, uint32_t mask,
                    int16_t* exceptionFlag, int16_t pass)
{
    int part = AbsId(element->partId);
    int32_t size = part <= kPartIdLastSized ? FormatItemSize(int16_t(part)) : 0;
    if (size == 0)
        return kChartErrNoFixedSize;
    int16_t category = pass == 1 ? 0 : element->category;
    OSErr read = GetFormat(element->partId, element->series, category, pItemBuffer, size);
    if (read > 0)
        return read;
    if (read == noErr)
        size = sizeof(ElementAttributes);   // a stored record: only its attribute block is written back
    NotReallyX(exceptionFlag, element->partId, element->category, element->series, pass);
    if (*exceptionFlag && read != kChartDefaulted)
        return noErr;
    auto* record = reinterpret_cast<ElementAttributes*>(pItemBuffer);
    if (!*exceptionFlag) {
        if (read == kChartDefaulted)
            *record = attributes;
        else
            ApplyChangeMask(record, &attributes, mask);
    }
    OSErr write = SetFormat(element->partId, element->series, element->category, pItemBuffer, size);
    return write > 0 ? write : OSErr(noErr);
}

OSErr ModFormatSteps(int16_t chartId, const ElementRec* element, uint32_t mask, int16_t exceptionFlag,
                     int16_t dirtyFlag)
{
    OSErr ramp = ModRampFormat(chartId, element, mask, exceptionFlag, dirtyFlag);
    if (ramp == -1)
        return noErr;
    if (ramp != noErr)
        return ramp;
    ElementRec copy = *element;
    ElementAttributes attributes = StoredAttributes(&copy);
    SetFormatGlobals(chartId);   // its result is not needed: the reads below report a missing chart
    for (int16_t pass = 1; pass <= (copy.series < 0 ? 2 : 1); ++pass)
        if (OSErr err = ModFormatPass(&copy, attributes, mask, &exceptionFlag, pass))
            return err;
    if (copy.series >= 0 && copy.category != 0)
        return SetXFormat(&copy, mask, exceptionFlag);
    return noErr;
}

}  // namespace

OSErr ModFormat(int16_t chartId, const ElementRec* element, uint32_t mask, int16_t exceptionFlag,
                int16_t dirtyFlag)
{
    gSuppressDirty = dirtyFlag == 0 ? 1 : 0;
    OSErr result = ModFormatSteps(chartId, element, mask, exceptionFlag, dirtyFlag);
    gSuppressDirty = 0;
    return result;
}
