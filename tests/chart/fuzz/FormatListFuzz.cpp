// FormatListFuzz.cpp - a chart format list read from a document, damaged: once ListSanity accepts it, the
// format calls (GetFormat, SetFormat, ModFormat with its exception writes, SetXOffset), the font walk
// (FixAChartFormat), the exception walks (by-value arrays, per-point records, exception trees and their
// level list) and the pictogram store answer a status without overrun or endless walk, and leave a list
// that ListSanity still accepts.
//
// Input: first byte even: the rest is the list's bytes as they stand. First byte odd: a list made by the
// engine itself (chart type from the second byte: a column, an organisation or a bullet chart) with every
// kind of exception in it, then damaged by the rest, read as (16-bit offset, byte) pairs written over it.
#include "chart/engine/ChartFonts.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/FormatExceptions.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/Pictograms.h"
#include "chart/engine/TreeExceptions.h"
#include "core/SparseList.h"
#include "drawing/core/FontRefs.h"
#include "document/notebook/Notebook.h"
#include "tests/support/FuzzDocument.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int16_t kChart = 1;
constexpr uint32_t kFillColor = 0x4;

// The current document with a chart list and a gather list holding chart 1's entry, made once.
Handle OpenDocument()
{
    static Handle notebook = [] {
        Handle book = test_support::OpenFuzzDocument();
        Handle charts = NewListHandle(kListKindBS), gather = NewListHandle(kListKindBS);
        if (!charts || !gather)
            __builtin_trap();
        reinterpret_cast<NoteBookRec*>(*book)->chartList = charts;
        reinterpret_cast<NoteBookRec*>(*book)->gatherList = gather;
        // Chart 1's gather entry: its header alone (one series, no ranges), enough to make it current.
        const int16_t header[9] = {1, 0, 3, 1, 1, 0, 0, 0, 0};
        int32_t entry = NewListItem(gather, 0, kListKindBS, int16_t(-kChart));
        if (entry == 0 || SetListItem(gather, entry, 1, header, sizeof header) != noErr)
            __builtin_trap();
        InitChartGlobals();
        return book;
    }();
    return notebook;
}

// Makes list chart 1's format list and the current chart; false when the engine refuses it.
bool MakeCurrent(Handle list)
{
    Handle charts = reinterpret_cast<NoteBookRec*>(*OpenDocument())->chartList;
    ChartListRec chart{};
    chart.formatList = list;
    if (SetListItem(charts, 0, kChart, &chart, sizeof chart) != noErr)
        __builtin_trap();
    theChartID = -1;
    return SetFormatGlobals(kChart) == noErr;
}

ElementRec Element(int16_t part, int16_t series, int16_t category, uint8_t colour)
{
    ElementRec e{};
    e.partId = part;
    e.series = series;
    e.category = category;
    e.attr.graphic.fillColor = colour;
    e.attr.graphic.fillPattern = 3;
    return e;
}

// A list with every kind of exception, made by the engine's own calls.
std::vector<uint8_t> RecipeList(uint8_t kind)
{
    static const int16_t kTypes[] = {2, 31, 37};
    Handle list = NewListHandle(kListKindBS);
    GeneralRec general{};
    general.chartType = kTypes[kind % 3];
    DirtyRec dirty{};
    SetListItem(list, 0, kPartGeneral, &general, sizeof general);
    SetListItem(list, 0, kPartDirty, &dirty, sizeof dirty);
    if (!MakeCurrent(list))
        __builtin_trap();
    const int16_t levels[] = {1, 2, 2, 1, 2, 3};
    SetListItem(theFormatList, 0, kPartLevelInfoType, levels, sizeof levels);
    uint8_t ticks[2 + 3 * 12] = {3};
    for (int i = 0; i < 3; ++i) {
        double v = 10.0 * i;
        std::memcpy(ticks + 2 + 12 * i, &v, 8);
    }
    NewListItem(theFormatList, 0, kListKindBS, -kPartTickListItem);
    SetListItem(theFormatList, GetItemOffset(theFormatList, 0, -kPartTickListItem), 5, ticks, sizeof ticks);
    for (ElementRec e : {Element(68, 2, 0, 4), Element(122, 3, 0, 5), Element(-10, 1, 2, 6), Element(-226, 1, 3, 7),
                         Element(-11, 1, 4, 8), Element(-45, 2, 1, 9)}) {
        ModFormat(kChart, &e, kFillColor, 1, 1);
        SetXOffset(&e, {256, 512}, 1);
    }
    uint8_t picture[4 + 20] = {};
    Handle h = NewHandle(sizeof picture);
    picture[4 + 4] = 1;   // this platform's empty table
    picture[4 + 6] = picture[4 + 7] = picture[4 + 8] = picture[4 + 9] = 0xFF;   // first and last -1
    std::memcpy(*h, picture, sizeof picture);
    InstallPicto(h);
    DisposeHandle(h);
    std::vector<uint8_t> bytes(reinterpret_cast<uint8_t*>(*theFormatList),
                               reinterpret_cast<uint8_t*>(*theFormatList) + GetHandleSize(theFormatList));
    DisposeHandle(theFormatList);
    return bytes;
}

void Exercise()
{
    uint8_t buffer[1000];
    const int16_t kReads[][3] = {{1, 0, 0}, {-2, 1, 0}, {68, 0, 0}, {122, 0, 0}, {-10, 1, 2}, {-10, -1, 2},
                                 {-226, 1, 3}, {-11, 1, 4}, {-45, 2, 1}, {-33, 1, 1}, {-270, 1, 2}, {215, 0, 0}};
    for (const auto& r : kReads)
        GetFormat(r[0], r[1], r[2], buffer, int32_t(sizeof buffer));
    ElementAttributes out{};
    for (int16_t tick = 0; tick < 6; ++tick) {
        SetValueException(&out, tick, 122);
        SetValueRangeException(&out, tick, 68);
    }
    uint32_t mask;
    for (int16_t n = -1; n < 9; ++n) {
        int16_t path[kTreePathMax];
        GetTreeXPath(0, n, path);
        GetTreeXOffset(-226, path);
        GetTreeXFlags(&mask, -226, 1, n);
        GetXFlags(&mask, -10, 1, n);
    }
    for (ElementRec e : {Element(68, 3, 0, 1), Element(122, 2, 0, 2), Element(-10, 1, 2, 3), Element(-10, 2, 5, 3),
                         Element(-226, 1, 4, 4), Element(-11, 1, 2, 5), Element(-45, 2, 1, 6), Element(16, 1, 1, 7)}) {
        ModFormat(kChart, &e, kFillColor, 1, 1);   // ModRampFormat, the record, SetXFormat
        ModFormat(kChart, &e, kFillColor, 0, 0);
        SetXOffset(&e, {-256, -512}, 1);
    }
    SetFormat(-2, 3, 0, buffer, 166);
    ZeroSeriesXOffsets(theFormatList, -45, 2);
    ZeroSeriesTreeXOffsets(theFormatList, -226, 2);
    Zero3dLabelOffsets(theFormatList);
    for (int16_t n = 0; n < 4; ++n)
        if (Handle h = GetPictoHandle(n))
            DisposeHandle(h);
    FontRefRec ref{};   // a resolved font list: stored 5 is installed as 9
    ref.storedNumber = 5;
    ref.installedNumber = 9;
    Handle fontMap = NewHandle(sizeof ref);
    std::memcpy(*fontMap, &ref, sizeof ref);
    FixAChartFormat(theFormatList, fontMap);
    DisposeHandle(fontMap);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > 1 << 16)
        return 0;
    OpenDocument();
    std::vector<uint8_t> bytes;
    if (data[0] & 1) {
        bytes = RecipeList(size > 1 ? data[1] : 0);
        for (size_t i = 2; i + 2 < size; i += 3) {
            size_t at = (data[i] | size_t(data[i + 1]) << 8) % bytes.size();
            bytes[at] = data[i + 2];
        }
    } else {
        bytes.assign(data + 1, data + size);
    }
    Handle list = NewHandle(Size(bytes.size()));
    if (!list)
        return 0;
    if (!bytes.empty())   // an empty input has no bytes to copy (and no buffer)
        std::memcpy(*list, bytes.data(), bytes.size());
    if (ListSanity(list, 0, 1) == noErr && MakeCurrent(list)) {
        Exercise();
        if (ListSanity(theFormatList, 0, 1) != noErr)
            __builtin_trap();
    }
    ClearListItem(reinterpret_cast<NoteBookRec*>(*OpenDocument())->chartList, 0, kChart);
    DisposeHandle(list);   // a handle keeps its id when a write grows it
    theChartID = -1;
    return 0;
}
