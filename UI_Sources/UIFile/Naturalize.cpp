// Naturalize.cpp - stored real fields of older documents, libraries and layouts (see the header's table).
#include "UI_Sources/UIFile/Naturalize.h"

#include "chart/engine/FormatExceptions.h"
#include "chart/engine/FormatList.h"
#include "core/CellBlock.h"
#include "core/SparseList.h"
#include "fileio/streams/PlatformConversion.h"
#include "framework/Alerts.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int16_t kEnd = -142;
constexpr int16_t kFirstStruct = -101;
constexpr int16_t kLastStruct = -141;
constexpr int kStructCount = 41;
constexpr int16_t kConversionFailed = 51;
constexpr int kMaxListDepth = 5;
constexpr int16_t kLastPart = 321;
constexpr uint8_t kStopWalk = 2;   // a callback's answer: the list ends here, successfully

// The listed structures: id, size, member codes (n >= 0: n plain bytes; -1 a field; -101 to -141 a nested
// structure), end mark.
// clang-format off
constexpr int16_t kNaturalStructs[] = {
    -101, 60, -1, -1, -1, -1, -1, -1, kEnd,                   // chart data record (part 156)
    -102, 126, 6, -1, -1, 14, -1, -1, 66, kEnd,               // window record
    -105, 58, 2, 4, -111, 8, kEnd,                            // general record (parts 1, 117)
    -106, 1220, -105, -107, -107, -107, -107, -107, -107, -107, kEnd,   // general and seven axes
    -107, 166, 30, 4, 4, -1, -1, -1, 2, -1, 2, 8, 2, 2, 2, -1, -1, 2, 2, -1, 2, 2, 2, 4, 2, 2, 2, -1, -1,
          kEnd,                                               // axis (part 2)
    -104, 30, 10, -1, -1, kEnd,                               // ruler and grid settings: the two spacings
    -108, 12, -1, 2, kEnd,                                    // tick-list entry
    -109, 20, -1, -1, kEnd,
    -110, 56, 12, -1, -1, -1, -1, 4, kEnd,                    // a group of the curve parameters
    -111, 44, -1, -1, 4, 4, 16, kEnd,
    -112, 24, -1, 4, -1, kEnd,                                // pie options: reference angle, hole size
    -113, 14, 4, -1, kEnd,                                    // polar options: start angle
    -114, 20, 2, -1, 8, kEnd,                                 // spider options: start angle
    -115, 58, 26, -1, -1, -1, 2, kEnd,                        // organisation-chart options: three sizes
    -116, 68, 52, -1, 6, kEnd,                                // whisker options
    -117, 32, 10, -1, 2, -1, kEnd,                            // vector options: angle offset, scale
    -118, 120, 32, -1, -1, 68, kEnd,                          // matrix map (part 276): two reals
    -119, 36, 4, -1, -1, -1, 2, kEnd,                         // bin info: low and high edges, width
    -120, 26, 12, -1, 4, kEnd,                                // contour ramp: the split level
    -121, 50, 6, -1, -1, -1, 2, -1, 2, kEnd,                  // free contour options
    -126, 144, 30, -134, -134, -134, 24, kEnd,                // 3-D options: three 3-D points
    -127, 30, 2, -1, -1, 8, kEnd,                             // 3-D column options: two widths
    -128, 12, 2, -1, kEnd,                                    // 3-D line options
    -129, 16, 2, -1, 4, kEnd,                                 // 3-D ribbon options
    -132, 46, -134, 16, kEnd,                                 // net point
    -133, 92, 18, -1, 64, kEnd,                               // function identity table entry (part 211)
    // contour settings: the free-contour options, the ramp, a real, two 3-D points, a cut point's real, a
    // 3-D point
    -130, 342, 4, -121, -120, 46, -1, 96, -134, -134, -1, 10, -134, kEnd,
    -122, 16, 2, 2, 2, -1, kEnd,                              // curve-definition head
    -123, 66, 2, -1, -1, -1, 2, -1, -1, -1, 2, kEnd,          // error bars (part 97)
    // error bars, second form (parts 110, 115): the members add up to 212; the walk stops after 206 bytes
    -124, 206, -123, -123, -123, 2, 4, 2, 4, 2, kEnd,
    -125, 56, 30, 4, 2, -1, -1, kEnd,                         // by-value exception entry
    -134, 30, -1, -1, -1, kEnd,
    -135, 130, 16, -1, -1, 94, kEnd,                          // bitmap record
    -136, 62, 8, -104, 24, kEnd,                              // layout page record (layout part 4)
    -139, 20, 4, -1, 6, kEnd,                                 // 3-D drag data
    // quality-control options: flags and a word, five control lines (flags, multiplier, value); the
    // 144-byte layout has 16 more bytes
    -138, 144, 8, 4, -1, -1, 4, -1, -1, 4, -1, -1, 4, -1, -1, 4, -1, -1, 16, kEnd,
    // axis break: break low and high, upper major step, upper minor count, position
    -141, 94, 38, -1, -1, -1, 2, -1, 14, kEnd,
};
// clang-format on

constexpr int kNaturalStructsLength = int(sizeof kNaturalStructs / sizeof kNaturalStructs[0]);

constexpr int FindStructure(int16_t id)
{
    for (int at = 0; at < kNaturalStructsLength;) {
        if (kNaturalStructs[at] == id)
            return at + 1;
        at += 2;
        while (kNaturalStructs[at] != kEnd)
            ++at;
        ++at;
    }
    return -1;
}

// Every listed structure's members add up to its size (-124 alone reaches past it, by its stored layout)
// and name only listed structures; each id is listed once.
constexpr bool StructuresConsistent()
{
    for (int at = 0; at < kNaturalStructsLength;) {
        const int16_t id = kNaturalStructs[at];
        if (FindStructure(id) != at + 1)
            return false;
        int32_t sum = 0;
        int code = at + 2;
        for (; kNaturalStructs[code] != kEnd; ++code) {
            const int16_t c = kNaturalStructs[code];
            if (c >= 0)
                sum += c;
            else if (c == -1)
                sum += 10;
            else if (const int nested = FindStructure(c); nested >= 0)
                sum += kNaturalStructs[nested];
            else
                return false;
        }
        if (id == -124 ? sum < kNaturalStructs[at + 1] : sum != kNaturalStructs[at + 1])
            return false;
        at = code + 1;
    }
    return true;
}
static_assert(StructuresConsistent(), "a naturalization structure does not add up to its size");

struct PartStructure {
    int16_t first, last, id;
};
// The parts with reals and the structure or special id that converts them; every other part up to 321
// holds none.
constexpr PartStructure kFormatStructures[] = {
    {1, 1, -105}, {117, 117, -105}, {2, 2, -107}, {55, 55, -126}, {74, 74, -113}, {94, 94, -113},
    {89, 89, -127}, {90, 90, -128}, {91, 91, -129}, {95, 95, -112}, {97, 97, -123}, {101, 101, -143},
    {107, 107, -144}, {110, 110, -124}, {115, 115, -124}, {124, 124, -130}, {125, 125, -132}, {127, 127, -121},
    {156, 156, -101}, {172, 172, -114}, {205, 205, -122}, {206, 206, -146}, {209, 210, -146}, {212, 212, -146},
    {211, 211, -133}, {213, 213, -147}, {224, 224, -115}, {231, 231, -145}, {232, 232, -120}, {256, 256, -139},
    {258, 258, -139}, {276, 276, -118}, {280, 280, -117}, {282, 282, -116}, {309, 309, -119}, {316, 316, -138},
    {318, 318, -141},
};

int gUsers = 0;
Handle gIndex = nullptr;
bool gLocked = false;

bool BuildIndex()
{
    Handle index = NewHandle(Size(kStructCount * sizeof(int16_t)));
    if (!index)
        return false;
    auto* slots = reinterpret_cast<int16_t*>(*index);
    std::fill_n(slots, kStructCount, int16_t(-1));
    constexpr int n = int(sizeof kNaturalStructs / sizeof kNaturalStructs[0]);
    for (int at = 0; at < n;) {
        slots[kFirstStruct - kNaturalStructs[at]] = int16_t(at + 1);
        at += 2;
        while (kNaturalStructs[at] != kEnd)
            ++at;
        ++at;
    }
    gIndex = index;
    return true;
}

const int16_t* Structure(int16_t id)
{
    if (!gIndex || !gLocked || id > kFirstStruct || id < kLastStruct)
        return nullptr;
    const int16_t at = reinterpret_cast<const int16_t*>(*gIndex)[kFirstStruct - id];
    return at < 0 ? nullptr : &kNaturalStructs[at];
}

int32_t MemberSize(int16_t code)
{
    if (code >= 0)
        return code;
    if (code == kNaturalField)
        return 10;
    const int16_t* s = Structure(code);
    return s ? s[0] : 0;
}

bool Within(const uint8_t* p, int32_t bytes, const uint8_t* end) { return bytes >= 0 && p <= end && end - p >= bytes; }

uint8_t Special(uint8_t* p, int32_t length, int16_t id, uint8_t toHost);

uint8_t Elements(uint8_t* p, int32_t length, int16_t id, uint8_t toHost)
{
    if (!gIndex || !gLocked)
        return 0;
    if (id < kEnd)
        return Special(p, length, id, toHost);
    if (id >= 0)
        return 1;
    int32_t size = NaturalDataSize(id);
    if (size <= 0 || length <= 0)
        return 0;
    int32_t count = std::max<int32_t>(1, length / size);
    if (count > 1 && length % size != 0)
        return 0;
    if (length < size)
        size = length;
    for (int32_t i = 0; i < count; ++i) {
        uint8_t* element = p + i * size;
        const uint8_t ok = id == kNaturalField ? NaturalizeStructType(element, size, id, toHost)
                                               : NaturalizeStructure(element, size, id, toHost);
        if (!ok)
            return 0;
    }
    return 1;
}

uint8_t At(uint8_t* p, int32_t length, int32_t offset, int16_t id, uint8_t toHost)
{
    const int32_t size = NaturalDataSize(id);
    if (size <= 0 || offset < 0 || offset > length - size)
        return 0;
    return NaturalizeStructure(p + offset, size, id, toHost);
}

// Steps past the bytes that follow a curve definition's token stream: up to a byte that is 0 or has its low
// seven bits all set.
bool SkipToMark(uint8_t** cursor, const uint8_t* end)
{
    while (*cursor < end) {
        const uint8_t b = **cursor;
        if (b == 0 || (b & 0x7F) == 0x7F)
            return true;
        ++*cursor;
    }
    return false;
}

uint32_t Read32(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

uint8_t PackedText(uint8_t* p, int32_t length, uint8_t toHost)
{
    if (length < 1 || p[0] < 3)
        return 1;
    if (length < 128)
        return 0;
    const uint64_t first = Read32(p + 6), second = Read32(p + 10), third = Read32(p + 14), fourth = Read32(p + 18);
    if (fourth == 0)
        return 1;
    const uint64_t at = 128 + first + second + third;
    if (at + 44 > uint64_t(length))
        return 0;
    NaturalizeDouble(p + at + 24, toHost);
    NaturalizeDouble(p + at + 34, toHost);
    return 1;
}

uint8_t Special(uint8_t* p, int32_t length, int16_t id, uint8_t toHost)
{
    const uint8_t* end = p + length;
    switch (id) {
    case kNaturalCurveParams: {
        if (length < kCurveParamsSize)
            return 0;
        if (!NaturalizeFormatedText(p + 32, p[30], toHost, end) || !NaturalizeFormatedText(p + 290, p[288], toHost, end))
            return 0;
        const struct { int32_t offset; int16_t id; } parts[] = {
            {546, -109}, {570, -106}, {1794, -107}, {1960, -107}, {2126, -107}, {2292, -107},
            {2458, -110}, {2514, -110}, {2760, -101},
        };
        for (const auto& part : parts)
            if (!At(p, length, part.offset, part.id, toHost))
                return 0;
        return 1;
    }
    case kNaturalContourTable: {
        if (length < 2)
            return 0;
        int16_t n;
        std::memcpy(&n, p, 2);
        return n >= 0 && 2 * int32_t(n) + 2 <= length;
    }
    case kNaturalTickList: {
        if (length < 2)
            return 0;
        uint16_t n;
        std::memcpy(&n, p, 2);
        if (12 * int32_t(n) + 2 > length)
            return 0;
        for (int32_t i = 0; i < n; ++i)
            if (!NaturalizeStructure(p + 2 + 12 * i, 12, -108, toHost))
                return 0;
        return 1;
    }
    case kNaturalFormula: {
        uint8_t* cursor = p;
        return NaturalizeFormulaTokens(&cursor, end, toHost);
    }
    case kNaturalCurveDefine: {
        if (!At(p, length, 4, -122, toHost))
            return 0;
        uint8_t* cursor = p + 4 + 16;
        for (int round = 0; round < 3; ++round)
            if (!NaturalizeFormulaTokens(&cursor, end, toHost) || !SkipToMark(&cursor, end))
                return 0;
        return 1;
    }
    case kNaturalPackedText:
        return PackedText(p, length, toHost);
    default:
        return 0;
    }
}

uint8_t Report(uint8_t ok)
{
    if (!ok)
        ShowError(kConversionFailed, 0);
    return ok;
}

// Runs body with the index locked; a failed lock or unlock fails the conversion, and a failure is shown.
template <typename Body>
uint8_t Locked(Body body)
{
    if (!LockNaturalization(true))
        return Report(0);
    uint8_t ok = body();
    if (!LockNaturalization(false))
        ok = 0;
    return Report(ok);
}

// A cell block in host order: a 16-byte list header first when the first word is 16 or more, then the block
// header (last row and column, layout mark, data offset, used end, free bytes) and its table of 32-bit
// entries; every value the table names is converted by its flag byte.
uint8_t CellBlock(uint8_t* p, int32_t length, uint8_t toHost)
{
    if (length < 4)
        return 0;
    const int32_t h = int32_t(Read32(p));   // the header's offset; a list header fills 0-15 when it is 16 or more
    if (h < 4 || h > length - 18)
        return 0;
    const uint8_t* head = p + h;
    int16_t lastRow, lastCol;
    std::memcpy(&lastRow, head, 2);
    std::memcpy(&lastCol, head + 2, 2);
    const int32_t dataOffset = int32_t(Read32(head + 6));
    if (lastRow < 0 || lastCol < 0)
        return 0;
    const int64_t entries = (int64_t(lastRow) + 1) * (int64_t(lastCol) + 1);
    if (entries * 4 > int64_t(length) - h - 18)
        return 0;
    const uint8_t* end = p + length;
    for (int64_t i = 0; i < entries; ++i) {
        const uint32_t o = Read32(head + 18 + 4 * i) & 0xFFFFFF;
        if (o == 0)
            continue;
        const int64_t at = int64_t(h) + dataOffset + o;
        if (dataOffset < 0 || at < 0 || at + 4 > length)
            return 0;
        uint8_t* cell = p + at;
        if (!NaturalizeFormatedText(cell + 4, cell[3], toHost, end))
            return 0;
    }
    return 1;
}

// The BS slots of a list of packed texts; each item converted as a packed text.
uint8_t PackedTextList(uint8_t* item, int32_t length, int16_t, int16_t, int16_t, uint8_t toHost)
{
    return PackedText(item, length, toHost);
}

uint8_t ListWalk(Handle list, int64_t offset, int16_t depth, int level, NaturalListProc proc, uint8_t toHost)
{
    if (level > kMaxListDepth)
        return 0;
    const int64_t blockSize = GetHandleSize(list);
    if (offset < 0 || offset + int64_t(sizeof(ListHeaderRec)) > blockSize)
        return 0;
    uint8_t* base = reinterpret_cast<uint8_t*>(*list) + offset;
    ListHeaderRec header;
    std::memcpy(&header, base, sizeof header);
    if ((header.kind != kListKindBS && header.kind != kListKindBX) || (header.blocking & 1))
        return 0;
    if (header.size < int32_t(sizeof header) || offset + header.size > blockSize)
        return 0;
    const int64_t usedEnd = int64_t(header.size) - header.spare;
    const int slotSize = header.kind == kListKindBX ? 4 : 6;
    const int64_t tableEnd = int64_t(sizeof header) + int64_t(header.slotCount) * slotSize;
    if (tableEnd > header.size || usedEnd < tableEnd || usedEnd > header.size)
        return 0;
    auto slotOffset = [&](int s) {
        return int32_t(Read32(base + sizeof header + s * slotSize + (slotSize == 6 ? 2 : 0)));
    };
    auto slotId = [&](int s) {
        if (slotSize == 4)
            return int16_t(header.firstID + s);
        int16_t id;
        std::memcpy(&id, base + sizeof header + s * slotSize, 2);
        return id;
    };
    int16_t heritageIndex = 0;
    for (int s = 0; s < header.slotCount; ++s) {
        const int32_t itemOffset = slotOffset(s);
        if (itemOffset == 0)
            continue;
        int64_t itemEnd = usedEnd;
        for (int t = s + 1; t < header.slotCount; ++t)
            if (const int32_t next = slotOffset(t); next != 0) {
                itemEnd = next;
                break;
            }
        if (itemOffset < tableEnd || itemEnd < itemOffset || itemEnd > usedEnd)
            return 0;
        const int16_t id = slotId(s);
        // Items are reached through the block each time: nothing here moves it, but a callback may not keep
        // a pointer past its own call.
        base = reinterpret_cast<uint8_t*>(*list) + offset;
        uint8_t* item = base + itemOffset;
        const int32_t itemLength = int32_t(itemEnd - itemOffset);
        if (id == 0 && offset != 0) {
            if (itemLength >= 4) {
                int16_t first;
                std::memcpy(&first, item + 2, 2);
                heritageIndex = int16_t(first < 0 ? -first : first);
            }
            continue;
        }
        if (id < 0) {
            if (!ListWalk(list, offset + itemOffset, depth == 0 ? 0 : int16_t(depth + 1), level + 1, proc, toHost))
                return 0;
            continue;
        }
        if (proc) {
            const uint8_t result = proc(item, itemLength, id, depth < 2 ? id : heritageIndex, depth, toHost);
            if (result == 0)
                return 0;
            if (result == kStopWalk)
                return 1;
        }
    }
    return 1;
}

}  // namespace

uint8_t Naturalization(bool setUp)
{
    if (setUp) {
        if (gUsers++ > 0)
            return 1;
        if (gIndex || !BuildIndex()) {
            gUsers = 0;
            return 0;
        }
        return 1;
    }
    if (gUsers <= 0)
        return 0;   // a clean-up without a set-up: the count stays at zero
    if (--gUsers == 0 && gIndex) {
        DisposeHandle(gIndex);
        gIndex = nullptr;
        gLocked = false;
    }
    return 1;
}

uint8_t LockNaturalization(bool lock)
{
    if (!gIndex || gLocked == lock)
        return 0;
    gLocked = lock;
    if (lock)
        HLock(gIndex);
    else
        HUnlock(gIndex);
    return 1;
}

int32_t NaturalDataSize(int16_t id)
{
    if (!gIndex || !gLocked)
        return -1;
    if (id >= 0)
        return id;
    if (id == kNaturalField)
        return 10;
    const int16_t* s = Structure(id);
    return s ? s[0] : 0;
}

uint8_t NaturalizeData(void* data, int32_t length, int16_t id, uint8_t toHost)
{
    if (!data || length < 0)
        return 0;
    return Elements(static_cast<uint8_t*>(data), length, id, toHost);
}

uint8_t NaturalizeStructure(void* data, int32_t length, int16_t id, uint8_t toHost)
{
    const int16_t* s = Structure(id);
    if (!data || !s)
        return 0;
    auto* p = static_cast<uint8_t*>(data);
    int32_t sum = 0;
    for (const int16_t* code = s + 1; *code != kEnd; ++code) {
        const int32_t size = MemberSize(*code);
        if (size <= 0)
            return 0;
        if (sum + size > length)
            return 1;   // the walk ends where the data does
        if (*code == kNaturalField)
            NaturalizeDouble(p + sum, toHost);
        else if (*code < 0 && !NaturalizeStructure(p + sum, size, *code, toHost))
            return 0;
        sum += size;
    }
    return sum == length;
}

uint8_t NaturalizeStructType(void* data, int32_t length, int16_t code, uint8_t toHost)
{
    if (!data || code != kNaturalField || length != 10)
        return 0;
    return NaturalizeDouble(data, toHost);
}

uint8_t NaturalizeDouble(void* field, uint8_t toHost)
{
    auto* slot = static_cast<uint8_t*>(field);
    QVIO::PdFloat extended;
    if (toHost) {
        std::memcpy(extended.bytes, slot, 10);
        const double value = QVIO_x80tod(&extended);
        std::memcpy(slot, &value, sizeof value);
    } else {
        double value;
        std::memcpy(&value, slot, sizeof value);
        extended = QVIO_dtox80(&value);
        std::memcpy(slot, extended.bytes, 10);
    }
    return 1;
}

uint8_t NaturalizeFormatedText(void* value, uint8_t flags, uint8_t toHost, const void* end)
{
    if ((flags & kCellText) || !(flags & (kCellFormatted | kCellNumber)))
        return 1;   // a text record holds no real
    auto* p = static_cast<uint8_t*>(value);
    if (!Within(p, 10, static_cast<const uint8_t*>(end)))
        return 0;
    return NaturalizeDouble(p, toHost);
}

uint8_t NaturalizeFormulaTokens(uint8_t** cursor, const uint8_t* end, uint8_t toHost)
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
        const uint8_t sub = x[0], kind = x[1];   // host order: sub-code low, class high
        x += 2;
        if ((kind & 0x7F) == 0) {
            *cursor = x - 1;   // on the class byte
            return 1;
        }
        if (kind & 0x80)
            continue;   // no length word
        if (end - x < 2)
            return 0;
        uint16_t d;
        std::memcpy(&d, x, 2);
        x += 2;
        if (kind == 1)
            d = 0;
        if (end - x < d)
            return 0;
        if (kind == 5 && (sub == 1 || sub == 4)) {
            if (d < 10)
                return 0;
            NaturalizeDouble(x, toHost);
        }
        x += d;
    }
}

uint8_t NaturalList(Handle list, int32_t offset, int16_t depth, NaturalListProc proc, uint8_t toHost)
{
    if (!list || !*list)
        return 0;
    const SignedByte state = HGetState(list);
    HLock(list);
    const uint8_t ok = ListWalk(list, offset, depth, 0, proc, toHost);
    HSetState(list, state);
    return ok;
}

uint8_t NaturalFormatTypes(uint8_t* item, int32_t length, int16_t, int16_t part, int16_t depth, uint8_t toHost)
{
    if (length == 0)
        return 1;
    if (depth == 1 && IsByValueException(part))
        return NaturalizeData(item, length, -125, toHost);
    if (depth == 3 && part != 110 && part != 212 && part != 239 && IsLevel3Exception(part))
        return 1;
    if (part < 1 || part > kLastPart)
        return 0;
    for (const PartStructure& row : kFormatStructures)
        if (part >= row.first && part <= row.last)
            return NaturalizeData(item, length, row.id, toHost);
    return 1;
}

uint8_t NaturalDataTypes(uint8_t* item, int32_t length, int16_t, int16_t, int16_t, uint8_t toHost)
{
    return NaturalizeData(item, length, -101, toHost);
}

uint8_t NaturalCalcTypes(uint8_t* item, int32_t length, int16_t, int16_t, int16_t, uint8_t toHost)
{
    return NaturalizeData(item, length, kNaturalFormula, toHost);
}

namespace {

uint8_t Section(int16_t sectionType, Handle section, int16_t elementTypeOrCount, uint8_t toHost)
{
    if (!section || !*section)
        return 0;
    const SignedByte state = HGetState(section);
    HLock(section);
    auto* p = reinterpret_cast<uint8_t*>(*section);
    const int32_t length = GetHandleSize(section);
    uint8_t ok = 1;
    switch (sectionType) {
    case 2:
        ok = elementTypeOrCount == 0 ? CellBlock(p, length, toHost)
                                     : ListWalk(section, 0, 0, 0, PackedTextList, toHost);
        break;
    case 5:
        ok = ListWalk(section, 0, elementTypeOrCount != 0 ? 1 : 0, 0,
                      elementTypeOrCount != 0 ? NaturalFormatTypes : NaturalDataTypes, toHost);
        break;
    case 10:
        if (elementTypeOrCount == 0)
            ok = 0;
        else if (elementTypeOrCount == 15)
            ok = length >= 130 && NaturalizeStructure(p, 130, -135, toHost);
        else if (elementTypeOrCount == 34)
            ok = PackedText(p, length, toHost);
        break;
    case 13:
        ok = ListWalk(section, 0, 0, 0, NaturalCalcTypes, toHost);
        break;
    case 18:
        ok = NaturalizeStructure(p, length, -102, toHost);
        break;
    default:
        break;
    }
    HSetState(section, state);
    return ok;
}

bool Converted(int16_t sectionType)
{
    return sectionType == 2 || sectionType == 5 || sectionType == 10 || sectionType == 13 || sectionType == 18;
}

}  // namespace

Handle NaturalizeFileHandle(int16_t sectionType, Handle section, int16_t elementTypeOrCount, uint8_t toHost)
{
    if (!Converted(sectionType))
        return section;
    Handle copy = section;
    if (!section || HandToHand(&copy) != noErr || !copy)
        return nullptr;
    if (!NaturalizeFileSection(sectionType, copy, elementTypeOrCount, toHost)) {
        DisposeHandle(copy);
        return nullptr;
    }
    return copy;
}

uint8_t NaturalizeFileSection(int16_t sectionType, Handle section, int16_t elementTypeOrCount, uint8_t toHost)
{
    return Locked([&] { return Section(sectionType, section, elementTypeOrCount, toHost); });
}

uint8_t NaturalizeLibraryType(uint32_t itemType, Handle item, uint8_t toHost)
{
    constexpr uint32_t kPlain[] = {
        FOUR_CHAR_CODE("BACK"), FOUR_CHAR_CODE("CHRN"), FOUR_CHAR_CODE("CHRT"), FOUR_CHAR_CODE("LFNT"),
        FOUR_CHAR_CODE("LNDX"), FOUR_CHAR_CODE("OBJT"), FOUR_CHAR_CODE("OUTH"), FOUR_CHAR_CODE("PICT"),
        FOUR_CHAR_CODE("TEMP"), FOUR_CHAR_CODE("TRAN"), FOUR_CHAR_CODE("DESC")};
    return Locked([&]() -> uint8_t {
        if (std::find(std::begin(kPlain), std::end(kPlain), itemType) != std::end(kPlain))
            return 1;
        if (itemType != FOUR_CHAR_CODE("CHDA") || !item || !*item)
            return 0;
        // A sparse list of cell blocks; ids above 10,000 end it.
        const int32_t length = GetHandleSize(item);
        if (length < int32_t(sizeof(ListHeaderRec)))
            return 0;
        ListHeaderRec header;
        std::memcpy(&header, *item, sizeof header);
        if ((header.kind != kListKindBS && header.kind != kListKindBX) || (header.blocking & 1))
            return 0;
        const SignedByte state = HGetState(item);
        HLock(item);
        const uint8_t ok = ListWalk(item, 0, 0, 0,
                                    [](uint8_t* cell, int32_t bytes, int16_t id, int16_t, int16_t, uint8_t host) -> uint8_t {
                                        return id > 10000 ? kStopWalk : CellBlock(cell, bytes, host);
                                    },
                                    toHost);
        HSetState(item, state);
        return ok;
    });
}

uint8_t NaturalizeTemplatePart(int16_t partType, void* part, int32_t length, uint8_t toHost)
{
    return Locked([&]() -> uint8_t {
        if (partType == 4)
            return NaturalizeData(part, length, -136, toHost);
        return partType >= 0 && partType <= 5 ? 1 : 0;
    });
}

void NaturalizeAxisFormat(void* axisRecord, int16_t toHost)
{
    constexpr int kAxisRealOffsets[] = {48, 38, 58, 70, 96, 106, 120, 146, 156};
    auto* bytes = static_cast<uint8_t*>(axisRecord);
    for (int offset : kAxisRealOffsets)
        NaturalizeDouble(bytes + offset, uint8_t(toHost != 0));
}

void NaturalizePreferences(void* record, int16_t toHost)
{
    int16_t version;
    std::memcpy(&version, record, sizeof version);
    if (version <= 21)
        return;
    // The drawing grid lies at 1784; its two reals at 10 and 20 within it.
    constexpr int kGridRealOffsets[] = {1784 + 10, 1784 + 20};
    uint8_t* bytes = static_cast<uint8_t*>(record);
    for (int offset : kGridRealOffsets) {
        uint8_t* slot = bytes + offset;
        QVIO::PdFloat extended{};
        if (toHost) {
            // Stored big-endian: the little-endian extended form is the same 10 bytes reversed.
            for (int i = 0; i < 10; ++i)
                extended.bytes[i] = slot[9 - i];
            const double value = QVIO_x80tod(&extended);
            std::memset(slot, 0, 10);
            std::memcpy(slot, &value, sizeof value);
        } else {
            double value;
            std::memcpy(&value, slot, sizeof value);
            extended = QVIO_dtox80(&value);
            for (int i = 0; i < 10; ++i)
                slot[i] = extended.bytes[9 - i];
        }
    }
}
