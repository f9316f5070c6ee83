// ByteOrder.cpp - conversion scopes, scalar reversal, the structure templates and the stored headers.
#include "UI_Sources/UIFile/ByteOrder.h"

#include "UI_Sources/UIFile/SwapSections.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int16_t kEnd = -162;
constexpr int16_t kPointCode = 1000;
constexpr int16_t kRectCode = 1001;

// The listed templates: id, then the template (size, pairs, end mark). Ids not listed have no members yet.
// clang-format off
constexpr int16_t kStructs[] = {
    -1, 8, 4, 1, 4, 1, kEnd,                                       // large point
    -2, 16, 4, 1, 4, 1, 4, 1, 4, 1, kEnd,                          // large rectangle (part 148)
    -3, 30, 10, 1, 10, 1, 10, 1, kEnd,                             // three extended values
    // graphic attributes (GraphicElement): the pen width at 6, the two shape sizes at 10 as a point
    -4, 30, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, kPointCode, 1, 1, 1, 1, 1, -5, 1,
        1, 1, 1, 1, 1, 1, 1, 1, kEnd,
    -5, 8, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, kEnd,               // shadow bytes of -4
    // text attributes (TextElement): font, number format, label text id, label table
    -6, 30, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 2, 1, 4, 1, 1, 1, 1, 1, -7, 1,
        1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, kEnd,
    -7, 8, 1, 1, 1, 1, 4, 1, 1, 1, 1, 1, kEnd,                     // shadow bytes and format locale of -6
    -12, 58, 2, 1, 4, 1, -13, 1, -1, 1, kEnd,                      // general record (parts 1, 117)
    -13, 44, 10, 1, 10, 1, 4, 1, 4, 1, -2, 1, kEnd,
    -20, 182, -6, 1, 2, 1, 2, 1, 2, 1, 2, 1, 0, 128, -1, 1, -1, 1, kEnd,   // axis titles
    -42, 66, 2, 1, 10, 3, 2, 1, 10, 3, 2, 1, kEnd,                 // error-bar info (part 97)
    // error bars, second form (parts 110, 115): the members add up to 212; the last two are reached only
    // when more than 206 bytes are given
    -48, 206, -42, 1, -42, 1, -42, 1, 2, 1, 4, 1, 2, 1, 4, 1, 2, 1, kEnd,
};
// clang-format on

// The open scopes and the index they share: for template -k, the position of its size in kStructs (-1: not
// listed).
int gScopes = 0;
Handle gStructIndex = nullptr;
int16_t gPointParts = 2;
int16_t gRectParts = 4;
int16_t gSwapRectPoint = 0;

bool BuildIndex()
{
    Handle index = NewHandle(Size(kSwapTemplateCount * sizeof(int16_t)));
    if (!index)
        return false;
    auto* slots = reinterpret_cast<int16_t*>(*index);
    std::fill_n(slots, kSwapTemplateCount, int16_t(-1));
    constexpr int n = int(sizeof kStructs / sizeof kStructs[0]);
    for (int at = 0; at < n;) {
        const int16_t id = kStructs[at];
        slots[-id - 1] = int16_t(at + 1);
        at += 2;   // the id and the size
        while (kStructs[at] != kEnd)
            at += 2;
        ++at;
    }
    HLock(index);
    gStructIndex = index;
    return true;
}

// The template of id, or null (no scope, or not listed).
const int16_t* Template(int16_t id)
{
    if (!gStructIndex || id > -1 || id < -kSwapTemplateCount)
        return nullptr;
    const int16_t at = reinterpret_cast<const int16_t*>(*gStructIndex)[-id - 1];
    return at < 0 ? nullptr : &kStructs[at];
}

void SwapParts(uint8_t* p, int32_t bytes, int16_t parts)
{
    gSwapRectPoint = 1;
    if (parts > 0 && bytes % parts == 0)
        SwapBytes(p, int16_t(bytes / parts), parts);
    gSwapRectPoint = 0;
}

// The walk's element size of a resolved member code; 0 when the code names nothing.
int32_t MemberSize(int16_t code)
{
    if (code == 0)
        return 1;
    if (code == kPointCode)
        return 4;
    if (code == kRectCode)
        return 8;
    if (code < 0) {
        const int16_t* t = Template(code);
        return t ? t[0] : 0;
    }
    return code;
}

int16_t Walk(uint8_t* p, int32_t length, int16_t id, int16_t version, int depth);

int16_t ConvertOne(uint8_t* p, int32_t length, int16_t id, int16_t version, int depth)
{
    SpecialSwapID(&id, uint32_t(length));
    if (id >= 0) {
        if (id > length)
            return 0;   // an unresolved variable id is not a scalar size
        SwapBytes(p, id, 1);
        return 1;
    }
    return Walk(p, length, id, version, depth);
}

int16_t Walk(uint8_t* p, int32_t length, int16_t id, int16_t version, int depth)
{
    const int16_t* t = Template(id);
    if (!t || depth > kSwapTemplateCount)
        return 0;
    int32_t offset = 0;
    for (const int16_t* pair = t + 1; *pair != kEnd; pair += 2) {
        int16_t code = pair[0];
        const int32_t count = pair[1] < 0 ? -int32_t(pair[1]) : pair[1];
        SpecialSwapID(&code, uint32_t(length));
        const int32_t size = MemberSize(code);
        if (size <= 0)
            return 0;
        if (offset + count * size > length)
            return 1;   // the member lies past the data: it and the rest stay as stored
        uint8_t* member = p + offset;
        if (code < 0) {
            for (int32_t i = 0; i < count; ++i)
                if (!Walk(member + i * size, size, code, version, depth + 1))
                    return 0;
        } else if (code == kPointCode) {
            SwapParts(member, 4, gPointParts);
        } else if (code == kRectCode) {
            SwapParts(member, 8, gRectParts);
        } else if (code == 0) {
            SwapString(member, count, pair[1] < 0);
        } else {
            SwapBytes(member, code, count);
        }
        offset += count * size;
    }
    return 1;
}

}  // namespace

int16_t InitTypeSwapping()
{
    if (!gStructIndex && !BuildIndex())
        return 0;
    ++gScopes;
    return 1;
}

int16_t CleanUpTypeSwap()
{
    if (gScopes > 0 && --gScopes == 0 && gStructIndex) {
        DisposeHandle(gStructIndex);
        gStructIndex = nullptr;
    }
    return 1;
}

int16_t InitRectPointSwapping(int16_t, int16_t)
{
    gPointParts = 2;
    gRectParts = 4;
    gSwapRectPoint = 0;
    return 1;
}

bool TypeSwappingOpen() { return gStructIndex != nullptr; }

int16_t SwapIt(int16_t code, Handle handle, void* auxiliary, int16_t count, int16_t version)
{
    switch (code) {
    case kSwapFileHeader:
    case kSwapFileBlock: {
        if (!handle || !*handle)
            return 0;
        const int32_t size = GetHandleSize(handle);
        return code == kSwapFileHeader ? SwapFileHeader(*handle, size, version) : SwapFileBlock(*handle, size, version);
    }
    case kSwapOpenScope:
        return InitTypeSwapping();
    case kSwapQuery:
        return 1;
    case kSwapCloseScope:
        return CleanUpTypeSwap();
    case kSwapRectPoints:
        return InitRectPointSwapping(0, version);
    default:
        // Below 34: one document section; 40 and above: nothing.
        return code >= 0 && code < kSwapFileHeader ? SwapFileSection(code, handle, auxiliary, count, version) : 0;
    }
}

void SwapBytes(void* data, int16_t size, int32_t count)
{
    if (!data || size <= 1 || count <= 0)
        return;
    auto* p = static_cast<uint8_t*>(data);
    for (int32_t i = 0; i < count; ++i, p += size)
        std::reverse(p, p + size);
}

int32_t SwapWordBytes(void* data, int32_t count)
{
    SwapBytes(data, 2, count);
    return count;
}

int32_t SwapLongBytes(void* data, int32_t count)
{
    SwapBytes(data, 4, count);
    return count;
}

void SwapString(void*, int32_t, int16_t) {}

void FlipRect(Rect* rect, int16_t)
{
    if (rect)
        SwapBytes(rect, 2, 4);
}

void SpecialSwapID(int16_t* id, uint32_t length)
{
    auto pick = [length](uint32_t multiple, int16_t yes, int16_t no) {
        return int16_t(length % multiple == 0 ? yes : no);
    };
    switch (*id) {
    case 1002: case 1005: *id = pick(58, -133, -18); break;
    case 1003: *id = pick(144, -134, -24); break;
    case 1004:
        if (length == 54) *id = -149;
        else if (length == 58) *id = -41;
        else if (length == 62) *id = -135;
        break;
    case 1006: *id = pick(58, -137, -4); break;
    case 1007: *id = pick(40, -136, -91); break;
    case 1008:
        if (length == 52) *id = -144;
        else if (length == 56) *id = -56;
        else if (length == 60) *id = -159;
        else if (length == 64) *id = -138;
        break;
    case 1009: *id = pick(50, -145, -59); break;
    case 1010: *id = pick(64, -146, -68); break;
    case 1011: *id = pick(16, -147, -33); break;
    case 1012: *id = pick(24, -148, -40); break;
    case 1013: *id = pick(20, -150, -139); break;
    case 1014: *id = pick(46, -52, 1); break;
    case 1015: *id = pick(42, -53, 1); break;
    case 1016: *id = pick(32, -156, -100); break;
    case 1017: *id = pick(128, -118, -157); break;
    default: break;
    }
}

int32_t StructTypeSize(int16_t id, uint32_t length)
{
    SpecialSwapID(&id, length);
    if (id >= 0)
        return id;
    const int16_t* t = Template(id);
    return t ? t[0] : 0;
}

int16_t SwapStructType(void* data, int32_t length, int16_t id, int16_t version)
{
    if (!data || length < 0)
        return 0;
    return ConvertOne(static_cast<uint8_t*>(data), length, id, version, 0);
}

int16_t SwapStructure(void* data, int32_t length, int16_t id, int16_t version)
{
    if (!data || length < 0)
        return 0;
    return Walk(static_cast<uint8_t*>(data), length, id, version, 0);
}

int16_t SwapFileHeader(void* header, int32_t length, int16_t)
{
    if (!header || length < kStoredFileHeaderSize)
        return 0;
    auto* p = static_cast<uint8_t*>(header);
    uint8_t mark[4];
    std::memcpy(mark, p, 4);
    SwapBytes(mark, 4, 1);
    uint32_t value;
    std::memcpy(&value, mark, 4);
    if (value != kStoredFileMark)
        return 0;
    std::memcpy(p, mark, 4);
    SwapBytes(p + 4, 2, 4);
    SwapBytes(p + 12, 4, 1);
    SwapBytes(p + 16, 2, 1);
    return 1;
}

int16_t SwapFileBlock(void* block, int32_t length, int16_t)
{
    if (!block || length < kStoredBlockHeaderSize)
        return 0;
    auto* p = static_cast<uint8_t*>(block);
    SwapBytes(p, 4, 1);
    SwapBytes(p + 4, 2, 1);
    SwapBytes(p + 6, 4, 2);
    return 1;
}
