// SwapSections.cpp - old document sections, sparse lists, cell values, packed texts and token streams in
// stored (big-endian) order turned to host order (see the header's table).
#include "UI_Sources/UIFile/SwapSections.h"

#include "UI_Sources/UIFile/ByteOrder.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/FormatExceptions.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/TreeExceptions.h"
#include "core/CellBlock.h"
#include "core/SparseList.h"
#include "drawing/core/ElementTable.h"
#include "drawing/elements/FastSymbols.h"
#include "drawing/core/FontNumbers.h"
#include "framework/Alerts.h"
#include "shell/Shell.h"
#include "toolbox/fonts/Fonts.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Converts old document data in place from stored to host order. SwapFileSection locks a section,
// opens a type-swapping scope and lets Section pick a record converter or a ListWalk with an item
// callback; SwapLibraryType and SwapTemplatePart reach the same converters through InScope.
// Converters work through Rec, whose ok flag gathers failures, and swap a count before reading it.
// Chart formats go from ListWalk to SwapFormatTypes, which looks up a structure id and passes it
// to SwapData. A result of 0 can leave earlier fields converted, so the data must then be dropped.
constexpr int16_t kConversionFailed = 51;
// Serves two limits in ListWalk: nested lists go no deeper than level 5, the outermost being level
// 0, and a heritage record names at most five ids.
constexpr int kMaxListDepth = 5;
constexpr uint8_t kHostPlatform = 1;

// Takes a pointer, so SwapLibraryType can loop over type names; the string must have at least four
// characters.
constexpr OSType FOUR_CHAR_CODE_RT(const char* s)
{
    return (OSType(uint8_t(s[0])) << 24) | (OSType(uint8_t(s[1])) << 16) | (OSType(uint8_t(s[2])) << 8) |
           OSType(uint8_t(s[3]));
}

// A stored record of n bytes: every conversion is bounded by it, and one that would pass its end marks the
// record failed and touches nothing.
struct Rec {
    uint8_t* p;
    int64_t n;
    // Stays false once cleared, so a converter can run a whole series of swaps and test the
    // outcome once at the end.
    bool ok = true;

    // Answers for the record so far, not just for this range: after one failure each later call is
    // false too, and nothing more is converted through this Rec. With n = 10, Fits(8, 4) fails
    // because 12 > 10. The 64-bit arguments keep offsets built from stored counts from wrapping.
    bool Fits(int64_t at, int64_t bytes)
    {
        if (at < 0 || bytes < 0 || at + bytes > n)
            ok = false;
        return ok;
    }
    // A negative count gives a negative byte length, which Fits refuses, so callers may pass a
    // stored count without testing its sign first.
    void Swap(int64_t at, int16_t size, int32_t count = 1)
    {
        if (Fits(at, int64_t(size) * count))
            SwapBytes(p + at, size, count);
    }
    void S16(int64_t at, int32_t count = 1) { Swap(at, 2, count); }
    void S32(int64_t at, int32_t count = 1) { Swap(at, 4, count); }
    void Ext(int64_t at) { Swap(at, 10); }
    void Point(int64_t at) { S16(at, 2); }
    void Rect(int64_t at) { S16(at, 4); }
    // The range is checked before SwapStructType sees the pointer, and a refusal by that function
    // fails the whole record like a range error.
    void Template(int64_t at, int16_t id, int32_t size)
    {
        if (Fits(at, size) && !SwapStructType(p + at, size, id, kSwapVersionStored))
            ok = false;
    }
    // Reads the bytes as they stand, so the field must have been swapped first. A read past the
    // end answers 0, which looks like an empty count; callers tell the two apart by ok.
    int32_t Read32(int64_t at)
    {
        if (!Fits(at, 4))
            return 0;
        int32_t v;
        std::memcpy(&v, p + at, 4);
        return v;
    }
    int16_t Read16(int64_t at)
    {
        if (!Fits(at, 2))
            return 0;
        int16_t v;
        std::memcpy(&v, p + at, 2);
        return v;
    }
};

// Takes the block's present address, so the block must not move while the Rec is in use;
// SwapFileSection and SwapLibraryType lock the handle for that reason.
Rec Whole(Handle h) { return Rec{reinterpret_cast<uint8_t*>(*h), GetHandleSize(h)}; }

int16_t Result(const Rec& r) { return r.ok ? 1 : 0; }

// ---- Sparse lists -------------------------------------------------------------------------------------------

int16_t ListWalk(Handle list, int64_t offset, int16_t depth, int level, SwapListProc proc, bool inbound,
                 int16_t version)
{
    // level counts real nesting and bounds the recursion on damaged data; depth is a separate
    // number, meant for the callback.
    if (level > kMaxListDepth)
        return 0;
    Rec block = Whole(list);
    if (!block.Fits(offset, int64_t(sizeof(ListHeaderRec))))
        return 0;
    uint8_t* base = block.p + offset;
    Rec head{base, block.n - offset};
    // One lambda does both directions. Inbound it runs before the header is read, outbound only
    // after the last use of the slot offsets.
    auto header = [&] {
        head.S32(0);
        head.S16(6, 3);
        head.S32(12);
    };
    if (inbound)
        header();
    // The copy keeps the header in host order for the rest of the walk, whatever is done to the
    // bytes in the block.
    ListHeaderRec h;
    std::memcpy(&h, base, sizeof h);
    // Everything below computes addresses from these fields, so an unknown kind, an odd blocking
    // value, a size below the header's own or one that passes the end of the handle ends the walk
    // here.
    if ((h.kind != kListKindBS && h.kind != kListKindBX) || (h.blocking & 1) || h.size < int32_t(sizeof h) ||
        offset + h.size > block.n)
        return 0;
    // A 4-byte slot holds just an offset and its id follows from its position: firstID 10 makes
    // slot 3 item 13. A 6-byte slot holds a 16-bit id and then the offset, hence the + 2 used
    // below.
    const int slotSize = h.kind == kListKindBX ? 4 : 6;
    const int64_t tableEnd = int64_t(sizeof h) + int64_t(h.slotCount) * slotSize;
    // The last spare bytes of the list belong to no item: size 100 with spare 20 ends the items at
    // 80. A negative spare would put that end past the size and is refused by the next test.
    const int64_t usedEnd = int64_t(h.size) - h.spare;
    if (tableEnd > h.size || usedEnd < tableEnd || usedEnd > h.size)
        return 0;
    // Bounded by the list's own size, so a slot of a nested list cannot reach into what follows it
    // in the handle.
    Rec list16{base, h.size};
    auto slotAt = [&](int s) { return int64_t(sizeof h) + int64_t(s) * slotSize; };
    if (inbound)
        for (int s = 0; s < h.slotCount; ++s) {
            if (slotSize == 6)
                list16.S16(slotAt(s));
            list16.S32(slotAt(s) + (slotSize == 6 ? 2 : 0));
        }
    auto offsetOf = [&](int s) { return list16.Read32(slotAt(s) + (slotSize == 6 ? 2 : 0)); };
    int16_t heritageIndex = 0;
    int16_t ok = 1;
    // Without a callback only the header and the slot table are converted, and nested lists are
    // not entered.
    for (int s = 0; ok && proc && s < h.slotCount; ++s) {
        const int32_t at = offsetOf(s);
        // Offset 0 marks a slot without an item; it is also passed over when the end of an earlier
        // item is sought.
        if (at == 0)
            continue;
        // Item lengths are not stored. An item ends where the next used slot's item begins, or at
        // usedEnd for the last: offsets 40, 0, 64 with usedEnd 80 give lengths 24 and 16. This
        // needs offsets that never fall from slot to slot, and the test after the loop refuses a
        // list where they do.
        int64_t end = usedEnd;
        for (int t = s + 1; t < h.slotCount; ++t)
            if (const int32_t next = offsetOf(t); next != 0) {
                end = next;
                break;
            }
        if (at < tableEnd || end < at || end > usedEnd)
            return 0;
        const int16_t id = slotSize == 4 ? int16_t(h.firstID + s) : list16.Read16(slotAt(s));
        uint8_t* item = base + at;
        const int32_t length = int32_t(end - at);
        // Only a nested list has a heritage record; in the list at offset 0, id 0 is an ordinary
        // item.
        if (id == 0 && offset != 0) {
            // The heritage record: a count (1 to 5) and that many ids.
            Rec heritage{item, length};
            heritage.S16(0);
            const int16_t n = heritage.Read16(0);
            if (n <= 0 || n > kMaxListDepth)
                return 0;
            heritage.S16(2, n);
            if (!heritage.ok)
                return 0;
            // The first id, without its sign, becomes the part number for the items in later
            // slots: a first id of -42 gives 42. Items in slots before the heritage record would
            // get 0.
            const int16_t first = heritage.Read16(2);
            heritageIndex = int16_t(first < 0 ? -first : first);
        } else if (id < 0) {
            // A negative id marks a nested list, entered by its offset from the start of the
            // handle. Depth 0 is handed down unchanged, while a walk begun at depth 1 gives its
            // nested lists 2, 3 and so on, which SwapFormatTypes relies on.
            ok = ListWalk(list, offset + at, depth == 0 ? 0 : int16_t(depth + 1), level + 1, proc, inbound, version);
        } else {
            // Down to depth 1 the item's own id is the part; deeper down the part comes from the
            // heritage record and id only tells the items of that list apart.
            ok = proc(item, length, id, depth < 2 ? id : heritageIndex, depth, version);
        }
    }
    // Offsets must stay readable until the last item is done, so the slots are turned back only
    // now and the header after them.
    if (!inbound && ok) {
        for (int s = 0; s < h.slotCount; ++s) {
            if (slotSize == 6)
                list16.S16(slotAt(s));
            list16.S32(slotAt(s) + (slotSize == 6 ? 2 : 0));
        }
        header();
    }
    return ok && list16.ok && head.ok;
}

// ---- Items --------------------------------------------------------------------------------------------------

int16_t GatherItem(uint8_t* item, int32_t length, int16_t id, int16_t, int16_t, int16_t)
{
    Rec r{item, length};
    if (id == 1) {
        if (length < 4)
            return 0;
        r.S16(0, 2);
        // Item 1 may stop after its first two values. The longer form has a rectangle count at 8
        // and 8-byte rectangles from 10, so two of them take 26 bytes.
        if (length > 9) {
            r.S16(4, 3);
            const int16_t rects = r.Read16(8);
            if (rects < 0)
                return 0;
            for (int16_t i = 0; i < rects; ++i)
                r.Rect(10 + 8 * i);
        }
        return Result(r);
    }
    r.S16(0);
    const int16_t n = r.Read16(0);
    // Every other item is a count and 12-byte entries, each of two 16-bit values and a rectangle;
    // three entries need 38 bytes. The product is 64-bit, so no count can wrap it.
    if (n < 0 || 12 * int64_t(n) + 2 > length)
        return 0;
    for (int16_t i = 0; i < n; ++i) {
        r.S16(2 + 12 * i, 2);
        r.Rect(2 + 12 * i + 4);
    }
    return Result(r);
}

int16_t CalcItem(uint8_t* item, int32_t length, int16_t, int16_t, int16_t, int16_t)
{
    // The item is one token stream. The walk moves a local cursor, and where it stops is not
    // compared with the item's end.
    uint8_t* cursor = item;
    return SwapFormulaTokens(&cursor, item + length);
}

int16_t LabelItem(uint8_t* item, int32_t length, int16_t, int16_t, int16_t, int16_t)
{
    if (length < 20)
        return 0;
    Rec r{item, length};
    r.S32(0, 4);
    r.S16(16, 2);
    const int16_t text = r.Read16(16), count = r.Read16(18);
    // The counted 16-bit values start at 20 and the text bytes, which need no conversion, come
    // after them: 3 values and 5 bytes of text need 31 bytes.
    if (text < 0 || count < 0 || 20 + 2 * int64_t(count) + text > length)
        return 0;
    r.S16(20, count);
    return Result(r);
}

int16_t ImportItem(uint8_t* item, int32_t length, int16_t, int16_t, int16_t, int16_t)
{
    // Records of 38 bytes, of which the first three 16-bit values are converted. An empty item
    // passes with nothing to do.
    if (length % 38 != 0)
        return 0;
    Rec r{item, length};
    for (int32_t at = 0; at < length; at += 38)
        r.S16(at, 3);
    return Result(r);
}

int16_t PackedTextItem(uint8_t* item, int32_t length, int16_t, int16_t, int16_t, int16_t)
{
    return SwapPackedText(item, length);
}

int16_t ChartListItem(uint8_t* item, int32_t length, int16_t, int16_t, int16_t, int16_t version)
{
    return SwapData(item, length, -94, version);
}

int16_t ChartDataItem(uint8_t* item, int32_t length, int16_t, int16_t, int16_t, int16_t version)
{
    return SwapData(item, length, -95, version);
}

// ---- Chart format items -------------------------------------------------------------------------------------

constexpr int16_t kVarShownValues = 1002, kVarShownValuesB = 1005, kVar3dOptions = 1003, kVarLegendInfo = 1004,
                  kVarGraphicExtra = 1006, kVarTreeLevel = 1007, kVarDirty = 1008, kVarBullet = 1009,
                  kVarBubble = 1010, kVarTable = 1011, kVarPie = 1012, kVarDrag = 1013, kVarNetPoint = 1014,
                  kVarEdge = 1015, kVarCandle = 1016, kVarQC = 1017;
// SwapData handles these ids in its switch. The ids from 1002 up are not in that switch and go on
// to StructTypeSize and SpecialSwapID, which are also given the item's length.
constexpr int16_t kCurveParams = -163, kContourTable = -164, kTickList = -165, kFormulaTokens = -166,
                  kCurveDefine = -167, kLevel3Attributes = -168, kLongArray = -169, kCountedWords = -170,
                  kLevelEntries = -171, kLargeRects = -172, kChartScript = -173;
// Sizes the lookup table. A run in kPartRuns reaching past it would index outside the array while
// the constant is evaluated, and the build would stop.
constexpr int16_t kLastFormatPart = 321;

struct PartRun {
    // Both ends are included: {3, 9, -15} gives the seven parts 3 to 9 the id -15.
    int16_t first, last, id;
};
// The stored record of every chart part that has one: a template, a variable id, a special id, or 1 (plain
// bytes) and 4 (32-bit values). Parts not named have no stored record to convert (0).
// clang-format off
constexpr PartRun kPartRuns[] = {
    {148, 148, -2},
    {41, 41, -4}, {56, 56, -4}, {78, 79, -4}, {81, 81, -4}, {86, 87, -4}, {105, 106, -4}, {118, 118, -4},
    {122, 123, -4}, {134, 135, -4}, {151, 151, -4}, {153, 154, -4}, {177, 180, -4}, {183, 183, -4},
    {185, 186, -4}, {189, 204, -4}, {229, 229, -4}, {237, 238, -4}, {245, 245, -4}, {253, 253, -4},
    {257, 257, -4}, {259, 260, -4}, {277, 277, -4}, {286, 287, -4}, {308, 308, -4},
    {82, 84, -6}, {241, 241, -6},
    {23, 27, -9}, {61, 61, -9}, {298, 298, -9},
    {10, 15, -10}, {63, 63, -10}, {67, 67, -10}, {165, 165, -10}, {168, 168, -10}, {171, 171, -10},
    {173, 176, -10}, {235, 235, -10},
    {22, 22, -11}, {60, 60, -11}, {66, 66, -11}, {103, 104, -11}, {111, 114, -11},
    {1, 1, -12}, {117, 117, -12}, {2, 2, -14},
    {3, 9, -15}, {48, 49, -15}, {52, 52, -15}, {129, 129, -15}, {181, 182, -15},
    {43, 44, -16}, {69, 69, -16}, {130, 130, -16}, {242, 242, -16}, {291, 292, -16},
    {21, 21, -17}, {64, 65, -17}, {33, 37, -19}, {42, 42, -20}, {120, 121, -20},
    {50, 51, -21}, {53, 53, -21}, {128, 128, -21}, {46, 46, -22}, {54, 54, -23}, {58, 59, -23},
    {57, 57, -25}, {62, 62, -26}, {68, 68, -27}, {88, 88, -27}, {71, 71, -29}, {72, 72, -30}, {119, 119, -30},
    {73, 73, -31}, {74, 74, -32}, {94, 94, -32}, {85, 85, -34}, {89, 89, -35}, {90, 90, -36}, {91, 91, -37},
    {92, 92, -38}, {93, 93, -39}, {97, 97, -42}, {98, 98, -43}, {100, 100, -44}, {108, 108, -46},
    {109, 109, -47}, {110, 110, -48}, {115, 115, -48}, {124, 124, -49}, {127, 127, -55}, {132, 132, -57},
    {133, 133, -58}, {138, 138, -60}, {139, 139, -61}, {140, 140, -62}, {157, 157, -62}, {141, 141, -63},
    {251, 251, -63}, {142, 142, -64}, {145, 145, -65}, {146, 146, -66}, {149, 149, -67}, {152, 152, -69},
    {236, 236, -69}, {155, 155, -70}, {158, 158, -71}, {304, 304, -71}, {306, 306, -71}, {159, 159, -72},
    {305, 305, -72}, {307, 307, -72}, {163, 163, -73}, {166, 166, -73}, {169, 169, -73}, {233, 233, -73},
    {164, 164, -74}, {167, 167, -74}, {170, 170, -74}, {234, 234, -74}, {172, 172, -75}, {184, 184, -76},
    {187, 187, -77}, {299, 299, -77}, {188, 188, -78}, {205, 205, -79}, {211, 211, -80}, {215, 215, -81},
    {223, 223, -82}, {224, 224, -83}, {225, 225, -84}, {226, 226, -85}, {240, 240, -85}, {247, 247, -85},
    {250, 250, -85}, {227, 227, -86}, {248, 248, -86}, {228, 228, -87}, {230, 230, -88}, {232, 232, -89},
    {239, 239, -90}, {156, 156, -95}, {263, 268, -96}, {269, 271, -97}, {272, 272, -98}, {273, 273, -99},
    {288, 288, -99}, {275, 275, -101}, {276, 276, -102}, {280, 280, -103}, {281, 281, -104}, {282, 282, -105},
    {284, 284, -106}, {285, 285, -107}, {289, 289, -109}, {290, 290, -110}, {297, 297, -111}, {312, 312, -111},
    {301, 303, -112}, {309, 309, -113}, {310, 310, -114}, {311, 311, -115}, {314, 314, -117}, {317, 317, -120},
    {254, 255, -141}, {318, 318, -158}, {320, 320, -160}, {321, 321, -161},
    {45, 45, kVarShownValues}, {70, 70, kVarShownValues}, {75, 77, kVarShownValues},
    {136, 136, kVarShownValues}, {243, 244, kVarShownValues}, {261, 261, kVarShownValues},
    {216, 217, kVarShownValuesB}, {221, 222, kVarShownValuesB}, {55, 55, kVar3dOptions},
    {96, 96, kVarLegendInfo}, {116, 116, kVarLegendInfo}, {218, 220, kVarGraphicExtra}, {249, 249, kVarTreeLevel},
    {131, 131, kVarDirty}, {137, 137, kVarBullet}, {150, 150, kVarBubble}, {80, 80, kVarTable}, {95, 95, kVarPie},
    {256, 256, kVarDrag}, {258, 258, kVarDrag}, {125, 125, kVarNetPoint}, {126, 126, kVarEdge},
    {274, 274, kVarCandle}, {316, 316, kVarQC},
    {101, 101, kCurveParams}, {107, 107, kContourTable}, {231, 231, kTickList}, {206, 206, kFormulaTokens},
    {209, 210, kFormulaTokens}, {212, 212, kFormulaTokens}, {213, 213, kCurveDefine}, {262, 262, kLongArray},
    {293, 294, kCountedWords}, {300, 300, kLevelEntries}, {315, 315, kLargeRects}, {319, 319, kChartScript},
    {16, 20, 1}, {28, 32, 1}, {38, 40, 1}, {47, 47, 1}, {99, 99, 1}, {102, 102, 1}, {143, 144, 1}, {147, 147, 1},
    {160, 162, 1}, {207, 208, 1}, {214, 214, 1}, {246, 246, 1}, {252, 252, 1}, {278, 279, 1}, {283, 283, 1},
    {295, 296, 1}, {313, 313, 4},
};
// clang-format on

struct FormatTable {
    int16_t id[kLastFormatPart] = {};
};

constexpr FormatTable MakeFormatTable()
{
    FormatTable t;
    // Parts count from 1 and the array from 0, so part 3 is id[2]. Were two runs to overlap, the
    // later one would win.
    for (const PartRun& run : kPartRuns)
        for (int16_t part = run.first; part <= run.last; ++part)
            t.id[part - 1] = run.id;
    return t;
}
constexpr FormatTable kFormatStructures = MakeFormatTable();

// The parts whose records begin with text attributes: their by-value exception entries carry text
// attributes too.
bool TextAttributesFirst(int16_t id)
{
    switch (id) {
    case -6: case -16: case -17: case -18: case -20: case -22: case -97: case -112: case -120: case -133:
    case kVarShownValues: case kVarShownValuesB:
        return true;
    default:
        return false;
    }
}

// By-value exception entries of 56 bytes: attributes, mask, flags, the low and high values.
int16_t ByValueEntries(uint8_t* item, int32_t length, bool text)
{
    // An entry is 30 + 4 + 2 + 10 + 10 = 56 bytes. Both attribute templates take the first 30, so
    // the text flag changes the template and not the offsets after it.
    if (length % 56 != 0)
        return 0;
    Rec r{item, length};
    for (int64_t at = 0; at < length && r.ok; at += 56) {
        r.Template(at, text ? -6 : -4, 30);
        r.S32(at + 30);
        r.S16(at + 34);
        r.Ext(at + 36);
        r.Ext(at + 46);
    }
    return Result(r);
}

int16_t ProcessDataItem(uint8_t* item, int32_t length, int16_t id, int16_t index, int16_t depth, int16_t version)
{
    return SwapProcessData(item, length, id, index, depth, version);
}

// Steps over the bytes after a curve definition's token stream: up to a byte that is 0 or has its low seven
// bits all set.
bool SkipToMark(uint8_t** cursor, const uint8_t* end)
{
    // The cursor is left on the mark, not after it, so the next reader sees that byte. Reaching
    // the end without a mark is a failure.
    while (*cursor < end) {
        const uint8_t b = **cursor;
        if (b == 0 || (b & 0x7F) == 0x7F)
            return true;
        ++*cursor;
    }
    return false;
}

// The 2,858-byte curve parameters, converted in a work copy that is kept only when every step succeeds.
int16_t CurveParams(uint8_t* item, int32_t length, int16_t version)
{
    constexpr int32_t kSize = 2858;
    if (length < kSize)
        return 0;
    std::vector<uint8_t> work(item, item + kSize);
    Rec r{work.data(), kSize};
    r.S16(0, 4);
    r.Template(8, -44, 18);
    r.S32(26);
    // Each cell value has its flag byte two bytes ahead of it, at 30 and at 288, and 256 bytes of
    // room. Single bytes need no swap, so the flags can be read straight away.
    if (!r.ok || !SwapFormatedText(r.p + 32, r.p[30], r.p + 288) || !SwapFormatedText(r.p + 290, r.p[288], r.p + 546))
        return 0;
    r.Ext(546);
    r.Ext(556);
    r.S16(566, 2);
    r.Template(570, -12, 58);
    // Seven records of 166 bytes run from 628 to 1790, where the next fields begin; the four after
    // those fields run from 1794 to 2458 in the same way.
    for (int k = 0; k < 7; ++k)
        r.Template(628 + 166 * k, -14, 166);
    r.S16(1790, 2);
    for (int at : {1794, 1960, 2126, 2292})
        r.Template(at, -14, 166);
    // Two groups of 56 bytes, each with four 10-byte values from its byte 12 to 52; the rest of a
    // group stays as stored.
    for (int group : {2458, 2514})
        for (int at : {12, 22, 32, 42})
            r.Ext(group + at);
    for (int k = 0; k < 6; ++k)
        r.Template(2570 + 24 * k, -51, 24);
    r.S16(2714);
    r.Template(2716, -4, 30);
    r.S32(2746, 2);
    r.S16(2754, 3);
    r.Template(2760, -95, 60);
    r.Template(2820, -46, 8);
    r.S16(2828, 2);
    if (!r.ok)
        return 0;
    // A longer item keeps its bytes from 2,858 on as they were stored.
    std::memcpy(item, work.data(), kSize);
    (void)version;
    return 1;
}

// A count at 0 and that many entries of entry bytes after it; false when they do not fit.
bool Counted(Rec& r, int32_t entry, int16_t* count)
{
    // Converts the count alone and leaves the entries to the caller. With 12-byte entries a count
    // of 3 needs 38 bytes; more bytes than that are accepted.
    r.S16(0);
    *count = r.Read16(0);
    return r.ok && *count >= 0 && int64_t(entry) * *count + 2 <= r.n;
}

// ---- Sections -----------------------------------------------------------------------------------------------

int16_t CellBlock(Rec r)
{
    r.S32(0);
    const int32_t h = r.Read32(0);
    if (h >= 16) {
        // A list header precedes the block: the first word was its size.
        r.S32(0);
        // Two further swaps of the word at 0 cancel out, so it stays in host order as the list's
        // size, and h keeps the value read above.
        r.S32(0);
        r.S16(6, 3);
        r.S32(12);
    }
    // h is where the block starts, counted from the beginning of the handle; its own header takes
    // 18 bytes and the cell offsets follow.
    if (h < 4 || !r.Fits(h, 18))
        return 0;
    r.Point(h);
    r.S16(h + 4);
    r.S32(h + 6, 3);
    const int16_t lastRow = r.Read16(h), lastCol = r.Read16(h + 2);
    const int32_t dataOffset = r.Read32(h + 6);
    if (lastRow < 0 || lastCol < 0 || dataOffset < 0)
        return 0;
    // The stored row and column are the last ones, not counts: last row 9 and last column 3 make
    // 10 * 4 = 40 entries, 160 bytes.
    const int64_t entries = (int64_t(lastRow) + 1) * (int64_t(lastCol) + 1);
    if (!r.Fits(h + 18, entries * 4))
        return 0;
    r.S32(h + 18, int32_t(entries));
    for (int64_t i = 0; i < entries && r.ok; ++i) {
        // Only the low 24 bits are an offset, so 0x05000040 means 64. An offset of 0 is a cell
        // without data.
        const uint32_t o = uint32_t(r.Read32(h + 18 + 4 * i)) & 0xFFFFFF;
        if (o == 0)
            continue;
        // Cell offsets count from the data area, which itself is given relative to the block and
        // not to the handle.
        const int64_t at = int64_t(h) + dataOffset + o;
        r.S32(at);
        // The flags are the top byte of the cell's first word, found at + 3 once that word is
        // little-endian. Testing r.ok first keeps this read inside the record, since the swap has
        // checked the same four bytes.
        if (!r.ok || !SwapFormatedText(r.p + at + 4, r.p[at + 3], r.p + r.n))
            return 0;
    }
    return Result(r);
}

int16_t PrintRecord(Rec r)
{
    // The size tells the two layouts apart: exactly 120 bytes is one, 180 or more the other, and
    // anything else is refused. Fields not named here stay as stored.
    if (r.n == 120) {
        r.S16(0, 4);
        r.Rect(8);
        r.Rect(16);
        r.S16(24, 3);
        r.S16(32, 3);
        r.Rect(38);
        r.S16(46, 5);
        r.S16(62, 3);
        r.S32(70, 2);
        r.S16(78);
        return Result(r);
    }
    if (r.n < 180)
        return 0;
    r.S32(0);
    r.S16(4, 2);
    r.Rect(88);
    r.S16(96, 2);
    r.S16(160, 10);
    return Result(r);
}

int16_t OtherData(Rec r)
{
    r.S16(0, 5);
    // Four 30-byte attribute records stand end to end from 14 to 134, alternating between the
    // templates -4 and -6.
    r.Template(14, -4, 30);
    r.Template(44, -6, 30);
    r.Template(74, -4, 30);
    r.Template(104, -6, 30);
    r.S16(134);
    r.S32(136, 2);
    r.S16(148, 2);
    r.S16(156);
    return Result(r);
}

int16_t ElementTable(Rec r, int16_t version, int depth)
{
    if (depth > 64 || !r.Fits(0, 20))
        return 0;
    r.S32(0);
    // This byte is set, not converted: whatever was stored is replaced by the host's value.
    r.p[4] = kHostPlatform;
    r.S16(6, 3);
    r.S32(12);
    r.S16(16, 2);
    const int16_t capacity = r.Read16(16);
    // Slots are 128 bytes from 20, so a capacity of 2 needs 276 bytes. All slots are converted,
    // used or not.
    if (capacity < 0 || !r.Fits(20, 128 * int64_t(capacity)))
        return 0;
    for (int16_t i = 0; i < capacity && r.ok; ++i) {
        const int64_t slot = 20 + 128 * int64_t(i);
        r.S16(slot);
        // Covers the bytes from 8 to 56 and so also the flags at 12, which must be in host order
        // before the attribute template is chosen from them.
        r.S32(slot + 8, 12);
        if (version <= 32)
            r.p[slot + 52] = 0;   // the low byte of the value at 52, little-endian now
        const uint32_t flags = uint32_t(r.Read32(slot + 12));
        // Bit 0x20 of the flags picks the template. Both are 30 bytes long, so the fields from 86
        // on stand at the same place either way.
        r.Template(slot + 56, (flags & 0x20) ? -6 : -4, 30);
        r.S16(slot + 86, 3);
        r.S32(slot + 92, 3);
        r.S16(slot + 104, 2);
    }
    return Result(r);
}

int16_t MultiPoly(Rec r, int64_t at)
{
    r.S32(at, 2);
    const int32_t polygons = r.Read32(at + 4);
    if (polygons < 0)
        return 0;
    // Polygons vary in length, so the cursor has to be led from one to the next: with at = 0 and a
    // first polygon of 3 points, the second count is at 8 + 2 + 24 = 34.
    int64_t cursor = at + 8;
    for (int32_t g = 0; g < polygons && r.ok; ++g) {
        r.S16(cursor);
        const int16_t points = r.Read16(cursor);
        // The points must fit before they are swapped and before the cursor passes them; each has
        // two 32-bit coordinates.
        if (points < 0 || !r.Fits(cursor + 2, 8 * int64_t(points)))
            return 0;
        r.S32(cursor + 2, 2 * points);
        cursor += 2 + 8 * int64_t(points);
    }
    return Result(r);
}

int16_t ElementData(Handle data, ElementRec* element, int16_t version)
{
    // The bytes mean nothing without the element's type, so a call without an element fails.
    if (!element)
        return 0;
    Rec r = Whole(data);
    switch (element->type) {
    case 2: case 9:
        // Whole 8-byte pairs only: 20 bytes give 4 values, and the last 4 bytes stay as stored.
        // The next case does the same with groups of 16.
        r.S32(0, int32_t(r.n / 8 * 2));
        return Result(r);
    case 8:
        r.S32(0, int32_t(r.n / 16 * 4));
        return Result(r);
    case 10: case 16: case 18: case 50:
        return ElementTable(r, version, 1);
    case 15: {
        r.Rect(0);
        r.S16(8, 4);
        r.Ext(16);
        r.Ext(26);
        r.S32(36, 3);
        r.S32(48, 20);
        const int16_t kind = r.Read16(8);
        const int32_t table = r.Read32(40);
        // Kinds 2 and 3 have a further table, placed by the offset at 40 counted from byte 128.
        // Its entries are 8 bytes each, after an 8-byte head that holds their number at 6.
        if (r.ok && (kind == 2 || kind == 3)) {
            const int64_t at = 128 + int64_t(table);
            r.S32(at);
            r.S16(at + 4, 2);
            const int16_t entries = r.Read16(at + 6);
            if (entries < 0)
                return 0;
            r.S16(at + 8, 4 * int32_t(entries));
        }
        return Result(r);
    }
    case 34: case 49: case 100: case 101: case 102: case 103: case 104: case 105:
    case 120: case 121: case 122: case 123: case 124: case 125:
        return SwapPackedText(r.p, int32_t(r.n));
    case 36:
        // The change is made in the caller's element record; the data itself is not touched.
        element->type = 13;
        return 1;
    case 48:
        return MultiPoly(r, 0);
    case 53:
        return SwapFastSymbolData(data) >= 0;
    // A type not named above keeps its data as stored and still counts as converted, unlike in
    // DrawSpare, where it is a failure.
    default:
        return 1;
    }
}

int16_t DrawSpare(Handle poly, int32_t offset, ElementRec* element)
{
    // Converts points held inside a larger handle, from offset on; Section passes its count
    // argument as that offset.
    if (!element)
        return 0;
    Rec r = Whole(poly);
    switch (element->type) {
    case 24: case 25: case 26: {
        r.S16(offset);
        const int16_t points = r.Read16(offset);
        if (points < 0)
            return 0;
        r.S32(int64_t(offset) + 2, 2 * points);
        return Result(r);
    }
    case 35:
        return MultiPoly(r, offset);
    default:
        return 0;
    }
}

int16_t Colors(Rec r)
{
    r.S16(0);
    const int16_t n = r.Read16(0);
    // A negative count would fail in the swap below as well. Three colours are 24 values, 48 bytes
    // after the count.
    if (n < 0)
        return 0;
    r.S16(2, 8 * int32_t(n));
    return Result(r);
}

int16_t Window(Rec r)
{
    // The bytes at 4 to 5 and 30 to 31 are not converted. A section shorter than 80 bytes fails,
    // as its last field no longer fits.
    r.S32(0);
    r.Ext(6);
    r.Ext(16);
    r.Point(26);
    r.S32(32, 2);
    r.Ext(40);
    r.Ext(50);
    r.S32(60, 2);
    r.Rect(68);
    r.S32(76);
    return Result(r);
}

int16_t Sorter(Rec r)
{
    r.S16(0);
    r.S16(258);
    r.Point(260);
    r.S16(264, 2);
    r.S16(272, 5);
    r.S32(282);
    for (int at : {322, 328, 334})
        r.S16(at);
    r.S32(340, 4);
    r.S16(356, 4);
    r.S16(364, 5);
    // The slide count is part of the header and was swapped above. Records of 90 bytes follow from
    // 374, so 3 slides need 644 bytes.
    const int16_t slides = r.Read16(258);
    if (!r.ok || slides < 0 || !r.Fits(374, 90 * int64_t(slides)))
        return 0;
    for (int16_t i = 0; i < slides; ++i) {
        const int64_t s = 374 + 90 * int64_t(i);
        r.S16(s);
        r.S16(s + 36);
        r.Point(s + 42);
        r.S16(s + 46, 2);
        r.S32(s + 50, 4);
        r.Rect(s + 66);
        r.S32(s + 74, 2);
        r.S16(s + 82);
        r.S16(s + 86, 2);
    }
    return Result(r);
}

int16_t Transitions(Rec r)
{
    r.S16(0, 2);
    const int16_t n = r.Read16(2);
    // Checking the whole table at once means that a count too large leaves all the 100-byte
    // records untouched; two records need 204 bytes.
    if (!r.ok || n < 0 || !r.Fits(4, 100 * int64_t(n)))
        return 0;
    for (int16_t i = 0; i < n; ++i) {
        const int64_t t = 4 + 100 * int64_t(i);
        r.S16(t + 34, 5);
        r.S32(t + 44);
        r.S16(t + 82, 2);
        r.S32(t + 86, 3);
    }
    return Result(r);
}

int16_t Drawings(Rec r, int16_t count)
{
    // The section does not store how many 108-byte records it has; the number comes from the
    // caller.
    if (count < 0 || !r.Fits(0, 108 * int64_t(count)))
        return 0;
    for (int16_t i = 0; i < count; ++i) {
        const int64_t d = 108 * int64_t(i);
        r.S16(d);
        r.S32(d + 2);
        r.Rect(d + 6);
        r.S32(d + 14, 2);
        r.S32(d + 86);
        r.S16(d + 90, 2);
        r.Point(d + 94);
    }
    return Result(r);
}

constexpr int64_t kNotebookHeader = 1908;
constexpr int64_t kSheetRecord = 1166;

// The notebook header and its sheet records.
int16_t Notebook(Rec r, int16_t count, int16_t version)
{
    // The caller gives the number of sheets. Two sheets need 1,908 + 2 * 1,166 = 4,240 bytes, and
    // nothing is converted if they are not there.
    if (count < 0 || !r.Fits(0, kNotebookHeader + kSheetRecord * int64_t(count)))
        return 0;
    r.S32(32);
    r.Rect(36);
    r.S32(52, 4);
    r.S16(68, 2);
    r.Template(130, -121, 488);
    r.S16(1812);
    r.S32(1814, 6);
    r.S16(1838, 5);
    r.S32(1848, 4);
    for (int16_t i = 0; i < count && r.ok; ++i) {
        const int64_t s = kNotebookHeader + kSheetRecord * int64_t(i);
        r.S16(s + 64);
        r.S32(s + 66);
        // 257 values of 4 bytes from 70 end at 1,098, exactly where the next four begin.
        r.S32(s + 70, 257);
        r.S32(s + 1098, 4);
        r.S16(s + 1114);
        r.S16(s + 1120, 5);
        r.Point(s + 1130);
        r.Rect(s + 1134);
        r.S32(s + 1142);
        // These ten bytes are cleared instead of converted, so no stored value in them reaches the
        // caller.
        std::memset(r.p + s + 1146, 0, 8);
        std::memset(r.p + s + 1154, 0, 2);
        r.S32(s + 1158);
        // The last two bytes are converted only for versions above 32; for 32 and below they are
        // set to 0, whatever was stored there.
        if (version > 32)
            r.S16(s + 1164);
        else
            std::memset(r.p + s + 1164, 0, 2);
    }
    return Result(r);
}

// The outline: a 26-byte header and its items, 22 bytes each when the handle holds exactly that many, else
// the 12-byte items of the first layout, as many as the handle holds.
int16_t Outline(Rec r)
{
    if (!r.Fits(0, 26))
        return 0;
    r.S32(0, 3);
    r.S16(12);
    r.S32(14, 2);
    r.S16(22, 2);
    int16_t count = r.Read16(24);
    if (count < 0)
        return 0;
    // An exact size is what shows the second layout: 3 items make 92 bytes there and 62 in the
    // first. A handle that is merely longer is read as the first.
    const bool second = r.n == 22 * int64_t(count) + 26;
    if (!second && 12 * int64_t(count) + 26 > r.n) {
        // Fewer items than claimed: 50 bytes with a count of 3 hold (50 - 26) / 12 = 2. The count
        // written back keeps the header in step with the items, and it goes in host order like the
        // fields around it.
        count = int16_t((r.n - 26) / 12);
        std::memcpy(r.p + 24, &count, 2);
    }
    const int32_t item = second ? 22 : 12;
    for (int16_t i = 0; i < count && r.ok; ++i) {
        const int64_t at = 26 + int64_t(item) * i;
        r.S16(at);
        r.S32(at + 4, 2);
        if (second) {
            r.S32(at + 12);
            r.S16(at + 16);
            r.S32(at + 18);
        }
    }
    return Result(r);
}

// The chart's format list; with a three-dimensional chart the axis titles of series 1 to 6 take their text
// as a length-prefixed string. The format list is current only while they are rewritten.
int16_t ChartFormats(Handle h, int16_t version)
{
    // The walk starts at depth 1, so nested format lists arrive in SwapFormatTypes at depths 2 and
    // 3. It must come first, because the calls below read the list in host order.
    if (!SwapListInOut(h, 0, 1, SwapFormatTypes, true, version))
        return 0;
    GeneralRec general{};
    if (GetListItem(h, 0, 1, &general, int32_t(sizeof general)) != noErr)
        return 0;
    if (!(general.flags & kGeneralFlag3D))
        return 1;
    // The format calls below take no list argument, so they are led to h through this global. No
    // path between here and the line that restores it may return.
    const Handle before = theFormatList;
    theFormatList = h;
    int16_t ok = 1;
    for (int16_t series = 1; ok && series <= 6; ++series) {
        // A title not stored would read as its default, made from the chart globals of whatever chart was
        // current: it is skipped without being made.
        Handle stored = GetFormatHandle(-42, series, 0, 0, 0);
        if (!stored)
            continue;
        DisposeHandle(stored);
        AxisTitlesRec titles{};
        const OSErr read = GetFormat(-42, series, 0, &titles, int32_t(sizeof titles));
        // A positive status is an error and a negative one leaves the title alone; only 0 means
        // that titles was filled from the list.
        if (read > 0) {
            ok = 0;
        } else if (read == 0) {
            char text[sizeof titles.title];
            // The characters move up by one to make room for the length, so they are copied out
            // first. "Sales" becomes a length byte of 5 and then the five letters.
            std::memcpy(text, titles.title, sizeof text);
            // One byte less than the field is searched, which leaves room for the length byte even
            // when the title has no terminator.
            const size_t n = strnlen(text, sizeof text - 1);
            titles.title[0] = char(n);
            std::memcpy(titles.title + 1, text, n);
            std::memset(titles.title + 1 + n, 0, sizeof titles.title - 1 - n);
            if (SetFormat(-42, series, 0, &titles, int32_t(sizeof titles)) > 0)
                ok = 0;
        }
    }
    theFormatList = before;
    return ok;
}

// Macintosh and Windows names of the fonts older documents name.
constexpr const char* kMacWinFonts[][2] = {
    {"Lucida Grande", "System"}, {"Helvetica", "Helv"},  {"Times", "Times"},      {"Helvetica", "Helv"},
    {"Venice", "Script"},        {"London", "Roman"},    {"Courier", "Courier"},  {"Symbol", "Symbol"},
    {"Avant Garde", "Modern"},   {"Cairo", "Wingdings"}, {"Los Angeles", "Modern"}, {"Calligr.", "Script"},
    {"CorvaSymbol", "CorvaSymbol"},
};

void SetPascal(uint8_t* field, const char* text)
{
    // Cuts the text to 63 characters, which with the length byte fill the 64-byte name field.
    // Bytes after a shorter name keep what they held.
    const size_t n = std::min<size_t>(std::strlen(text), 63);
    field[0] = uint8_t(n);
    std::memcpy(field + 1, text, n);
}

// Font records of 68 bytes: a 64-byte name, the font number when saved, and the installed number, which is
// looked up here: the family of that name, else the Macintosh font its Windows name stands for, else a
// font every system has.
int16_t Fonts(Rec r)
{
    // Stops at the last whole record; any bytes left over are ignored and do not make the section
    // fail.
    for (int64_t at = 0; at + 68 <= r.n; at += 68) {
        uint8_t* name = r.p + at;
        // A length above 63 would reach into the font numbers behind the name.
        if (name[0] > 63)
            name[0] = 63;
        r.S16(at + 64, 2);
        int16_t family = 0;
        GetFNum(name, &family);
        // Family 0 counts as not installed. "Helv", if not found, matches entry 1 and becomes
        // "Helvetica"; the name in the record is then rewritten too, not only the number.
        if (family == 0) {
            char text[16] = {};
            // text starts as zeros and takes at most 15 characters, so it stays terminated. The
            // table's names are all shorter, so the cut cannot make a longer name match.
            std::memcpy(text, name + 1, std::min<size_t>(name[0], 15));
            int match = -1;
            for (int j = 0; j < int(sizeof kMacWinFonts / sizeof kMacWinFonts[0]); ++j)
                if (std::strcmp(text, kMacWinFonts[j][1]) == 0) {
                    match = j;
                    break;
                }
            const bool script = Features && Features->scriptFlag;
            // With the script flag set, "Helv", "Times" and names missing from the table become
            // "Osaka"; the other entries are replaced as usual.
            if (script && (match == 1 || match == 2 || match == -1))
                SetPascal(name, "Osaka");
            else
                SetPascal(name, match == -1 ? "Helvetica" : kMacWinFonts[match][0]);
            GetFontNumber(name, &family);
        }
        // Only the number at 66 is replaced, already in host order; the one at 64 keeps the value
        // saved with the document.
        std::memcpy(r.p + at + 66, &family, 2);
    }
    return 1;
}

int16_t Section(int16_t type, Handle h, void* auxiliary, int16_t count, int16_t version)
{
    // count has several meanings: a number of records for types 1 and 22, a byte offset for 12,
    // and for 2, 5, 10 and 21 a switch between two layouts. auxiliary is used by 12 and by 10 with
    // a count of 0, where it is the element the data belong to.
    switch (type) {
    case 0: case 6: case 8: case 11: case 17: case 20:
        return 1;
    case 1:
        return Notebook(Whole(h), count, version);
    case 2:
        return count == 0 ? CellBlock(Whole(h)) : SwapListInOut(h, 0, 0, PackedTextItem, true, version);
    case 4:
        return SwapListInOut(h, 0, 0, ChartListItem, true, version);
    case 5:
        return count != 0 ? ChartFormats(h, version) : SwapListInOut(h, 0, 0, ChartDataItem, true, version);
    case 19:
        return Outline(Whole(h));
    case 3:
        return SwapListInOut(h, 0, 0, GatherItem, true, version);
    case 7:
        return PrintRecord(Whole(h));
    case 9:
        return OtherData(Whole(h));
    case 10:
        return count != 0 ? ElementTable(Whole(h), version, 0)
                          : ElementData(h, static_cast<ElementRec*>(auxiliary), version);
    case 12:
        return DrawSpare(h, count, static_cast<ElementRec*>(auxiliary));
    case 13:
        return SwapListInOut(h, 0, 0, CalcItem, true, version);
    case 14:
        return Fonts(Whole(h));
    case 15:
        return SwapListInOut(h, 0, 0, LabelItem, true, version);
    case 16:
        return Colors(Whole(h));
    case 18:
        return Window(Whole(h));
    case 21:
        return count != 0 ? Sorter(Whole(h)) : Transitions(Whole(h));
    case 22:
        return Drawings(Whole(h), count);
    case 28:
        return SwapListInOut(h, 0, 0, ImportItem, true, version);
    default:
        return 0;   // 23-27 and the rest are not convertible
    }
}

}  // namespace

int16_t SwapFileSection(int16_t type, Handle section, void* auxiliary, int16_t count, int16_t version)
{
    int16_t ok = 0;
    if (section && *section) {
        // The converters keep raw pointers into the section, so it is locked for the whole run and
        // then given back in the state the caller had it.
        const SignedByte state = HGetState(section);
        HLock(section);
        const bool scope = InitTypeSwapping() != 0;
        InitRectPointSwapping(0, version);
        // If the scope could not be opened, nothing is converted and it is not closed either; the
        // result is 0 and the alert follows, as it does for a null section.
        ok = scope ? Section(type, section, auxiliary, count, version) : 0;
        if (scope)
            CleanUpTypeSwap();
        HSetState(section, state);
    }
    if (!ok)
        ShowError(kConversionFailed, 0);
    return ok;
}

namespace {

// Runs convert inside its own conversion scope; a failure is shown.
template <typename Convert>
uint8_t InScope(Convert convert)
{
    uint8_t ok = 0;
    // convert runs only after both calls succeed, and only then is the scope closed. A scope that
    // fails to close turns a successful conversion into a failure.
    if (SwapIt(kSwapQuery, nullptr, nullptr, 0, kSwapVersionStored) &&
        SwapIt(kSwapOpenScope, nullptr, nullptr, 0, kSwapVersionStored)) {
        SwapIt(kSwapRectPoints, nullptr, nullptr, 0, kSwapVersionStored);
        ok = convert() ? 1 : 0;
        if (!SwapIt(kSwapCloseScope, nullptr, nullptr, 0, kSwapVersionStored))
            ok = 0;
    }
    if (!ok)
        ShowError(kConversionFailed, 0);
    return ok;
}

}  // namespace

uint8_t SwapLibraryType(Handle item, OSType type)
{
    return InScope([&]() -> int16_t {
        // These types pass before item is looked at, so even a null handle succeeds for them; for
        // other types a null or empty handle fails.
        for (const char* plain : {"BACK", "CHDA", "CHRT", "LNDX", "OBJT", "OUTH", "PICT", "TEMP", "TRAN"})
            if (type == FOUR_CHAR_CODE_RT(plain))
                return 1;
        if (!item || !*item)
            return 0;
        const SignedByte state = HGetState(item);
        HLock(item);
        // Stays 0 for a type that none of the tests name, which InScope then reports. A 'DESC'
        // must have at least 302 bytes, and only the first 302 are converted.
        int16_t ok = 0;
        if (type == FOUR_CHAR_CODE("CHRN"))
            ok = SwapListInOut(item, 0, 0, GatherItem, true, kSwapVersionStored);
        else if (type == FOUR_CHAR_CODE("LFNT"))
            ok = Fonts(Whole(item));
        else if (type == FOUR_CHAR_CODE("DESC"))
            ok = GetHandleSize(item) >= 302 && SwapStructType(*item, 302, -125, kSwapVersionStored);
        HSetState(item, state);
        return ok;
    });
}

uint8_t SwapTemplatePart(int16_t partType, void* part, int32_t length)
{
    return InScope([&]() -> int16_t {
        switch (partType) {
        case 3:
        case 5:
            return 1;
        case 2: {
            // Fonts reads its records through a handle while part is a plain pointer, hence the
            // copy. It is written back only on success, so a failure leaves part as it was.
            Handle copy = NewHandle(length);
            if (!copy)
                return 0;
            std::memcpy(*copy, part, size_t(length));
            const int16_t ok = Fonts(Whole(copy));
            if (ok)
                std::memcpy(part, *copy, size_t(length));
            DisposeHandle(copy);
            return ok;
        }
        case 0: return SwapStructType(part, length, -151, kSwapVersionStored);
        case 1: return SwapStructType(part, length, -123, kSwapVersionStored);
        case 4: return SwapStructType(part, length, -154, kSwapVersionStored);
        case 6: return SwapStructType(part, length, -153, kSwapVersionStored);
        default: return 0;
        }
    });
}

// The entry to ListWalk at nesting level 0. depth is the caller's choice and settles which part
// number the callback gets: 0 for plain lists, 1 for chart formats.
int16_t SwapListInOut(Handle list, int32_t offset, int16_t depth, SwapListProc proc, bool inbound, int16_t version)
{
    if (!list || !*list)
        return 0;
    return ListWalk(list, offset, depth, 0, proc, inbound, version);
}

int16_t SwapFormatedText(uint8_t* value, uint8_t flags, const uint8_t* end)
{
    // The room is measured to end, so a value that would pass it fails; an end before value gives
    // a negative size and fails as soon as a number is to be swapped.
    Rec r{value, end - value};
    // The flags are tested in this order and the first that is set decides. Text has no numbers to
    // turn, and a value with none of the three flags passes unchanged.
    if (flags & kCellText)
        return 1;
    if (flags & kCellFormatted) {
        r.Ext(0);
        r.S16(10);
    } else if (flags & kCellNumber) {
        r.Ext(0);
    }
    return Result(r);
}

int16_t SwapFormulaTokens(uint8_t** cursor, const uint8_t* end)
{
    uint8_t* x = *cursor;
    if (x >= end)
        return 0;
    // A first byte of 0x00 or 0x80 is an empty stream, and only that byte is used up.
    if ((x[0] & 0x7F) == 0) {
        *cursor = x + 1;
        return 1;
    }
    for (;;) {
        if (end - x < 2)
            return 0;
        // Swapping the pair puts the kind second: the stored bytes 05 02 become 02 05, read as sub
        // 2 and kind 5.
        SwapBytes(x, 2, 1);
        const uint8_t sub = x[0], kind = x[1];
        x += 2;
        if ((kind & 0x7F) == 0) {
            *cursor = x - 1;
            return 1;
        }
        // A kind with its high bit set has neither length nor data, and the next pair follows at
        // once.
        if (kind & 0x80)
            continue;
        if (end - x < 2)
            return 0;
        // The data's length comes next. Stored 07 00 00 04 and four data bytes are kind 7 with d =
        // 4: one 32-bit value is swapped and the token takes 8 bytes in all.
        SwapBytes(x, 2, 1);
        uint16_t d;
        std::memcpy(&d, x, 2);
        x += 2;
        // For kind 1 this word is not a length, so it is swapped but no data are skipped after it.
        if (kind == 1)
            d = 0;
        if (end - x < d)
            return 0;
        // Bounded by the token's own length, so a token too short for its value fails: kind 5 with
        // sub 1 needs 10 bytes. Kinds not named below are passed over unconverted.
        Rec r{x, d};
        if (kind == 5 && sub == 2)
            r.S16(0);
        else if (kind == 5 && sub == 3)
            r.S16(0, 2);
        else if (kind == 5 && (sub == 1 || sub == 4))
            r.Ext(0);
        else if (kind == 7 || kind == 16)
            r.S32(0);
        else if (kind == 14)
            r.S16(0);
        if (!r.ok)
            return 0;
        x += d;
    }
}

int16_t SwapPackedText(uint8_t* text, int32_t length)
{
    Rec r{text, length};
    if (!r.Fits(0, 22))
        return 0;
    const uint8_t version = text[0];
    // From version 3 on there is a fifth length at 18, which moves all that follows by 4 bytes; R
    // is where that common part starts.
    r.S32(2, version >= 3 ? 5 : 4);
    const int64_t R = version >= 3 ? 22 : 18;
    r.S32(R, 2);
    r.S16(R + 8, 2);
    r.S32(R + 12, 8);
    r.S32(R + 44, 2);
    r.S32(R + 54, 5);
    r.S32(R + 74, 2);
    r.S16(R + 82);
    r.S32(R + 84);
    r.S16(R + 88);
    r.S32(R + 90, 3);
    if (version >= 3)
        r.S32(R + 102);
    if (!r.ok)
        return 0;
    const uint32_t P = uint32_t(r.Read32(6)), B = uint32_t(r.Read32(10)), C = uint32_t(r.Read32(14));
    const uint32_t D = version >= 3 ? uint32_t(r.Read32(18)) : 0;
    const uint16_t flagWord = uint16_t(r.Read16(R + 8));
    const int16_t lines = r.Read16(R + 82), runs = r.Read16(R + 88);
    // The blocks start at 128 from version 3 on and at 120 before. They lie end to end with the
    // lengths P, B and C and then D, so P = 40 puts the second block at 168 in version 3. The
    // 64-bit sum cannot wrap whatever the stored lengths are.
    const int64_t S = R + (version >= 3 ? 106 : 102);
    if (!r.Fits(S, int64_t(P) + B + C + D) || lines < 0 || runs < 0)
        return 0;
    // First block.
    Rec first{text + S, P};
    // Each block gets a Rec of its own length, so a count too large for one block fails instead of
    // converting bytes of the next.
    first.S32(0, 5);
    first.S16(20);
    const int16_t k = first.Read16(20);
    if (flagWord & 0x800) {
        // A bullet ruler: the bullet data and its first bullet, then the other bullets. A count of 0 has no
        // further bullets (taken modulo 256 it would claim 255).
        first.Template(22, -128, 370);
        // The number of bullets is one byte at 22 and needs no swap. The 370-byte record already
        // holds the first one, so 3 bullets leave two more, at 392 and 402.
        const uint8_t bullets = first.ok ? text[S + 22] : 0;
        const int32_t more = bullets == 0 ? 0 : bullets - 1;
        for (int32_t i = 0; i < more && first.ok; ++i)
            first.Template(392 + 10 * int64_t(i), -132, 10);
    } else {
        if (k < 0)
            return 0;
        // Without bullets, k entries of 6 bytes follow from 22, and only the 32-bit value that
        // starts each one is converted.
        for (int16_t i = 0; i < k; ++i)
            first.S32(22 + 6 * int64_t(i));
    }
    // Second block: runs of 20 bytes.
    Rec second{text + S + P, B};
    for (int16_t i = 0; i < runs; ++i) {
        const int64_t e = 20 * int64_t(i);
        second.S32(e);
        second.S16(e + 4, 2);
        second.S16(e + 10, 3);
    }
    // Third block: lines + 1 entries of 14 bytes.
    Rec third{text + S + P + B, C};
    // The index is 32-bit because lines + 1 passes the 16-bit range when lines is 32,767. Even a
    // text with 0 lines must have one entry here.
    for (int32_t i = 0; i <= lines; ++i)
        third.S32(14 * int64_t(i), 3);
    // D is 0 before version 3, so older texts have no fourth block to convert.
    if (D != 0) {
        Rec fourth{text + S + P + B + C, D};
        fourth.Swap(0, 16);
        fourth.S16(16, 2);
        fourth.S32(20);
        fourth.Ext(24);
        fourth.Ext(34);
        fourth.Swap(44, 16);
        fourth.Swap(60, 8, 5);
        fourth.S32(100, 2);
        if (!fourth.ok)
            return 0;
    }
    return first.ok && second.ok && third.ok;
}

bool SpecialLevel1Format(int16_t part) { return IsByValueException(part) != 0; }

bool SpecialLevel3Format(int16_t part)
{
    // These three parts are kept out whatever IsLevel3Exception says, so SwapFormatTypes converts
    // them by the table instead: 110 as -48, 212 as a token stream and 239 as -90.
    return part != 110 && part != 212 && part != 239 && IsLevel3Exception(part) != 0;
}

int16_t SwapChartScript(uint8_t* data, int32_t length, int16_t id, int16_t)
{
    if (id != kChartScript || !data || length < 0)
        return 0;
    // Whole 32-bit values only: 10 bytes give two, and the last two bytes stay as stored.
    SwapBytes(data, 4, length / 4);
    return 1;
}

int16_t SwapData(uint8_t* data, int32_t length, int16_t id, int16_t version)
{
    if (!data || length < 0)
        return 0;
    Rec r{data, length};
    int16_t n = 0;
    switch (id) {
    case kCurveParams:
        return CurveParams(data, length, version);
    case kContourTable:
        // Only the count is converted; the 2-byte entries are checked for room and left as stored.
        return Counted(r, 2, &n) ? 1 : 0;
    case kTickList:
        if (!Counted(r, 12, &n))
            return 0;
        for (int16_t i = 0; i < n; ++i) {
            r.Ext(2 + 12 * int64_t(i));
            r.S16(2 + 12 * int64_t(i) + 10);
        }
        return Result(r);
    case kFormulaTokens: {
        uint8_t* cursor = data;
        return SwapFormulaTokens(&cursor, data + length);
    }
    case kCurveDefine: {
        r.S16(0, 2);
        r.Template(4, -79, StructTypeSize(-79, uint32_t(length)));
        // A size of 0 or less means there is no layout for this length, and the cursor below could
        // not be placed.
        if (!r.ok || StructTypeSize(-79, uint32_t(length)) <= 0)
            return 0;
        uint8_t* cursor = data + 4 + StructTypeSize(-79, uint32_t(length));
        // Three token streams follow the record, and after each one, the last included, a mark
        // must be found before the data end.
        for (int round = 0; round < 3; ++round)
            if (!SwapFormulaTokens(&cursor, data + length) || !SkipToMark(&cursor, data + length))
                return 0;
        return 1;
    }
    case kLevel3Attributes: {
        // The length alone tells the entry size, and 46 is tried first: 782 bytes, which both
        // sizes divide, are read as 17 entries of 46 and not 23 of 34.
        const int32_t entry = length % 46 == 0 ? 46 : length % 34 == 0 ? 34 : 0;
        if (entry == 0 || length == 0)
            return 0;
        for (int64_t at = 0; at < length && r.ok; at += entry) {
            r.S32(at);
            // The mask is swapped first because its bit 0x40000000 chooses the attribute template
            // of the same entry.
            const uint32_t mask = uint32_t(r.Read32(at));
            r.Template(at + 4, (mask & 0x40000000) ? -6 : -4, 30);
            if (entry == 46)
                r.S32(at + 34, 3);
        }
        return Result(r);
    }
    case kLongArray:
        if (length % 4 != 0)
            return 0;
        r.S32(0, length / 4);
        return Result(r);
    case kCountedWords:
        if (length % 2 != 0 || !Counted(r, 2, &n))
            return 0;
        r.S16(2, n);
        return Result(r);
    case kLevelEntries:
        if (!Counted(r, 6, &n))
            return 0;
        for (int16_t i = 0; i < n; ++i)
            r.Template(2 + 6 * int64_t(i), -116, 6);
        return Result(r);
    case kLargeRects:
        if (!Counted(r, 16, &n))
            return 0;
        for (int16_t i = 0; i < n; ++i)
            r.Template(2 + 16 * int64_t(i), -2, 16);
        return Result(r);
    case kChartScript:
        return SwapChartScript(data, length, id, version);
    default:
        break;
    }
    const int32_t size = StructTypeSize(id, uint32_t(length));
    if (size <= 0)
        return 0;
    // Several records may stand end to end: with a size of 30, 90 bytes are three records and 70
    // bytes are refused. Below two sizes it is one record, so 45 bytes convert the first 30.
    const int32_t count = std::max<int32_t>(1, length / size);
    if (count > 1 && length % size != 0)
        return 0;
    int16_t resolved = id;
    // The id is resolved only after the size has been found, so the size belongs to the id as
    // given and the template to the resolved one.
    SpecialSwapID(&resolved, uint32_t(length));
    for (int32_t i = 0; i < count; ++i) {
        const int64_t at = int64_t(i) * size;
        // A single record shorter than its template is passed with its real length, 20 rather than
        // 30, and SwapStructType decides whether to take it.
        if (!SwapStructType(data + at, int32_t(std::min<int64_t>(size, length - at)), resolved, version))
            return 0;
    }
    return 1;
}

int16_t SwapProcessData(uint8_t* item, int32_t length, int16_t id, int16_t, int16_t, int16_t version)
{
    // Here the length must match exactly: 4 bytes for item 1 and 8 for any other.
    if (id == 1)
        return length == 4 ? SwapStructType(item, 4, -142, version) : 0;
    return length == 8 ? SwapStructType(item, 8, -143, version) : 0;
}

int16_t SwapFormatTypes(uint8_t* item, int32_t length, int16_t id, int16_t part, int16_t depth, int16_t version)
{
    if (length == 0)
        return 1;
    // part comes from stored ids, so it is checked before it indexes the table.
    if (part < 1 || part > kLastFormatPart)
        return 0;
    const int16_t structure = kFormatStructures.id[part - 1];
    // These by-value entries replace the part's usual record at depth 1; the table is used only to
    // learn whether their attributes are text attributes.
    if (depth == 1 && SpecialLevel1Format(part))
        return ByValueEntries(item, length, TextAttributesFirst(structure));
    // At depth 3 id is the item's number in its own list, while part came from the heritage
    // record; both are needed to tell the tree case from plain attributes.
    if (depth == 3 && SpecialLevel3Format(part)) {
        if (id == 1 && (IsTreeID(part, 37) || IsTreeID(part, 31)))
            return SwapData(item, length, -92, version);
        return SwapData(item, length, kLevel3Attributes, version);
    }
    // Part 285's own item goes through the table, but its item 1 is a complete list with a header
    // of its own. ListWalk takes a handle, so the list is walked in a copy that is written back
    // only when all of it was converted.
    if (part == 285 && id != 285) {
        if (id == 2)
            ContinueAlert("Unexpected Process Data ID:  PROC_CELLS_ID");
        if (id != 1)
            return 0;
        Handle copy = NewHandle(length);
        if (!copy)
            return 0;
        std::memcpy(*copy, item, size_t(length));
        const int16_t ok = SwapListInOut(copy, 0, 0, ProcessDataItem, true, version);
        if (ok)
            std::memcpy(item, *copy, size_t(length));
        DisposeHandle(copy);
        return ok;
    }
    // A part without a table entry keeps its bytes as stored, and the walk goes on.
    if (structure == 0)
        return 1;
    return SwapData(item, length, structure, version);
}
