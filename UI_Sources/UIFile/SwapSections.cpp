// SwapSections.cpp - old document sections, sparse lists, cell values, packed texts and token streams in
// stored (big-endian) order turned to host order (see the header's table).
#include "UI_Sources/UIFile/SwapSections.h"

#include "UI_Sources/UIFile/ByteOrder.h"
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

namespace {

constexpr int16_t kConversionFailed = 51;
constexpr int kMaxListDepth = 5;
constexpr uint8_t kHostPlatform = 1;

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
    bool ok = true;

    bool Fits(int64_t at, int64_t bytes)
    {
        if (at < 0 || bytes < 0 || at + bytes > n)
            ok = false;
        return ok;
    }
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
    void Template(int64_t at, int16_t id, int32_t size)
    {
        if (Fits(at, size) && !SwapStructType(p + at, size, id, kSwapVersionStored))
            ok = false;
    }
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

Rec Whole(Handle h) { return Rec{reinterpret_cast<uint8_t*>(*h), GetHandleSize(h)}; }

int16_t Result(const Rec& r) { return r.ok ? 1 : 0; }

// ---- Sparse lists -------------------------------------------------------------------------------------------

int16_t ListWalk(Handle list, int64_t offset, int16_t depth, int level, SwapListProc proc, bool inbound,
                 int16_t version)
{
    if (level > kMaxListDepth)
        return 0;
    Rec block = Whole(list);
    if (!block.Fits(offset, int64_t(sizeof(ListHeaderRec))))
        return 0;
    uint8_t* base = block.p + offset;
    Rec head{base, block.n - offset};
    auto header = [&] {
        head.S32(0);
        head.S16(6, 3);
        head.S32(12);
    };
    if (inbound)
        header();
    ListHeaderRec h;
    std::memcpy(&h, base, sizeof h);
    if ((h.kind != kListKindBS && h.kind != kListKindBX) || (h.blocking & 1) || h.size < int32_t(sizeof h) ||
        offset + h.size > block.n)
        return 0;
    const int slotSize = h.kind == kListKindBX ? 4 : 6;
    const int64_t tableEnd = int64_t(sizeof h) + int64_t(h.slotCount) * slotSize;
    const int64_t usedEnd = int64_t(h.size) - h.spare;
    if (tableEnd > h.size || usedEnd < tableEnd || usedEnd > h.size)
        return 0;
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
    for (int s = 0; ok && proc && s < h.slotCount; ++s) {
        const int32_t at = offsetOf(s);
        if (at == 0)
            continue;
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
            const int16_t first = heritage.Read16(2);
            heritageIndex = int16_t(first < 0 ? -first : first);
        } else if (id < 0) {
            ok = ListWalk(list, offset + at, depth == 0 ? 0 : int16_t(depth + 1), level + 1, proc, inbound, version);
        } else {
            ok = proc(item, length, id, depth < 2 ? id : heritageIndex, depth, version);
        }
    }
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
    if (text < 0 || count < 0 || 20 + 2 * int64_t(count) + text > length)
        return 0;
    r.S16(20, count);
    return Result(r);
}

int16_t ImportItem(uint8_t* item, int32_t length, int16_t, int16_t, int16_t, int16_t)
{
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

// ---- Sections -----------------------------------------------------------------------------------------------

int16_t CellBlock(Rec r)
{
    r.S32(0);
    const int32_t h = r.Read32(0);
    if (h >= 16) {
        // A list header precedes the block: the first word was its size.
        r.S32(0);
        r.S32(0);
        r.S16(6, 3);
        r.S32(12);
    }
    if (h < 4 || !r.Fits(h, 18))
        return 0;
    r.Point(h);
    r.S16(h + 4);
    r.S32(h + 6, 3);
    const int16_t lastRow = r.Read16(h), lastCol = r.Read16(h + 2);
    const int32_t dataOffset = r.Read32(h + 6);
    if (lastRow < 0 || lastCol < 0 || dataOffset < 0)
        return 0;
    const int64_t entries = (int64_t(lastRow) + 1) * (int64_t(lastCol) + 1);
    if (!r.Fits(h + 18, entries * 4))
        return 0;
    r.S32(h + 18, int32_t(entries));
    for (int64_t i = 0; i < entries && r.ok; ++i) {
        const uint32_t o = uint32_t(r.Read32(h + 18 + 4 * i)) & 0xFFFFFF;
        if (o == 0)
            continue;
        const int64_t at = int64_t(h) + dataOffset + o;
        r.S32(at);
        if (!r.ok || !SwapFormatedText(r.p + at + 4, r.p[at + 3], r.p + r.n))
            return 0;
    }
    return Result(r);
}

int16_t PrintRecord(Rec r)
{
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
    r.p[4] = kHostPlatform;
    r.S16(6, 3);
    r.S32(12);
    r.S16(16, 2);
    const int16_t capacity = r.Read16(16);
    if (capacity < 0 || !r.Fits(20, 128 * int64_t(capacity)))
        return 0;
    for (int16_t i = 0; i < capacity && r.ok; ++i) {
        const int64_t slot = 20 + 128 * int64_t(i);
        r.S16(slot);
        r.S32(slot + 8, 12);
        if (version <= 32)
            r.p[slot + 52] = 0;   // the low byte of the value at 52, little-endian now
        const uint32_t flags = uint32_t(r.Read32(slot + 12));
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
    int64_t cursor = at + 8;
    for (int32_t g = 0; g < polygons && r.ok; ++g) {
        r.S16(cursor);
        const int16_t points = r.Read16(cursor);
        if (points < 0 || !r.Fits(cursor + 2, 8 * int64_t(points)))
            return 0;
        r.S32(cursor + 2, 2 * points);
        cursor += 2 + 8 * int64_t(points);
    }
    return Result(r);
}

int16_t ElementData(Handle data, ElementRec* element, int16_t version)
{
    if (!element)
        return 0;
    Rec r = Whole(data);
    switch (element->type) {
    case 2: case 9:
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
        element->type = 13;
        return 1;
    case 48:
        return MultiPoly(r, 0);
    case 53:
        return SwapFastSymbolData(data) >= 0;
    default:
        return 1;
    }
}

int16_t DrawSpare(Handle poly, int32_t offset, ElementRec* element)
{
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
    if (n < 0)
        return 0;
    r.S16(2, 8 * int32_t(n));
    return Result(r);
}

int16_t Window(Rec r)
{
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

// Macintosh and Windows names of the fonts older documents name.
constexpr const char* kMacWinFonts[][2] = {
    {"Lucida Grande", "System"}, {"Helvetica", "Helv"},  {"Times", "Times"},      {"Helvetica", "Helv"},
    {"Venice", "Script"},        {"London", "Roman"},    {"Courier", "Courier"},  {"Symbol", "Symbol"},
    {"Avant Garde", "Modern"},   {"Cairo", "Wingdings"}, {"Los Angeles", "Modern"}, {"Calligr.", "Script"},
    {"CorvaSymbol", "CorvaSymbol"},
};

void SetPascal(uint8_t* field, const char* text)
{
    const size_t n = std::min<size_t>(std::strlen(text), 63);
    field[0] = uint8_t(n);
    std::memcpy(field + 1, text, n);
}

// Font records of 68 bytes: a 64-byte name, the font number when saved, and the installed number, which is
// looked up here: the family of that name, else the Macintosh font its Windows name stands for, else a
// font every system has.
int16_t Fonts(Rec r)
{
    for (int64_t at = 0; at + 68 <= r.n; at += 68) {
        uint8_t* name = r.p + at;
        if (name[0] > 63)
            name[0] = 63;
        r.S16(at + 64, 2);
        int16_t family = 0;
        GetFNum(name, &family);
        if (family == 0) {
            char text[16] = {};
            std::memcpy(text, name + 1, std::min<size_t>(name[0], 15));
            int match = -1;
            for (int j = 0; j < int(sizeof kMacWinFonts / sizeof kMacWinFonts[0]); ++j)
                if (std::strcmp(text, kMacWinFonts[j][1]) == 0) {
                    match = j;
                    break;
                }
            const bool script = Features && Features->scriptFlag;
            if (script && (match == 1 || match == 2 || match == -1))
                SetPascal(name, "Osaka");
            else
                SetPascal(name, match == -1 ? "Helvetica" : kMacWinFonts[match][0]);
            GetFontNumber(name, &family);
        }
        std::memcpy(r.p + at + 66, &family, 2);
    }
    return 1;
}

int16_t Section(int16_t type, Handle h, void* auxiliary, int16_t count, int16_t version)
{
    switch (type) {
    case 0: case 6: case 8: case 11: case 17: case 20:
        return 1;
    case 2:
        return count == 0 ? CellBlock(Whole(h)) : SwapListInOut(h, 0, 0, PackedTextItem, true, version);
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
        return 0;   // 1, 4, 5, 19 not built; 23-27 and the rest not convertible
    }
}

}  // namespace

int16_t SwapFileSection(int16_t type, Handle section, void* auxiliary, int16_t count, int16_t version)
{
    int16_t ok = 0;
    if (section && *section) {
        const SignedByte state = HGetState(section);
        HLock(section);
        const bool scope = InitTypeSwapping() != 0;
        InitRectPointSwapping(0, version);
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
        for (const char* plain : {"BACK", "CHDA", "CHRT", "LNDX", "OBJT", "OUTH", "PICT", "TEMP", "TRAN"})
            if (type == FOUR_CHAR_CODE_RT(plain))
                return 1;
        if (!item || !*item)
            return 0;
        const SignedByte state = HGetState(item);
        HLock(item);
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

int16_t SwapListInOut(Handle list, int32_t offset, int16_t depth, SwapListProc proc, bool inbound, int16_t version)
{
    if (!list || !*list)
        return 0;
    return ListWalk(list, offset, depth, 0, proc, inbound, version);
}

int16_t SwapFormatedText(uint8_t* value, uint8_t flags, const uint8_t* end)
{
    Rec r{value, end - value};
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
    if ((x[0] & 0x7F) == 0) {
        *cursor = x + 1;
        return 1;
    }
    for (;;) {
        if (end - x < 2)
            return 0;
        SwapBytes(x, 2, 1);
        const uint8_t sub = x[0], kind = x[1];
        x += 2;
        if ((kind & 0x7F) == 0) {
            *cursor = x - 1;
            return 1;
        }
        if (kind & 0x80)
            continue;
        if (end - x < 2)
            return 0;
        SwapBytes(x, 2, 1);
        uint16_t d;
        std::memcpy(&d, x, 2);
        x += 2;
        if (kind == 1)
            d = 0;
        if (end - x < d)
            return 0;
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
    const int64_t S = R + (version >= 3 ? 106 : 102);
    if (!r.Fits(S, int64_t(P) + B + C + D) || lines < 0 || runs < 0)
        return 0;
    // First block.
    Rec first{text + S, P};
    first.S32(0, 5);
    first.S16(20);
    const int16_t k = first.Read16(20);
    if (flagWord & 0x800)
        return 0;   // the extended first block's template is not listed yet
    if (k < 0)
        return 0;
    for (int16_t i = 0; i < k; ++i)
        first.S32(22 + 6 * int64_t(i));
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
    for (int32_t i = 0; i <= lines; ++i)
        third.S32(14 * int64_t(i), 3);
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
