// PolyList.cpp - building poly lists and QuickDraw polygons by appending into fill handles.
// Items are read and written through memcpy: a point inside an item sits at an offset of 2 mod 8.
#include "drawing/core/PolyList.h"

#include "chart/objects/ChartObjects.h"
#include "core/MemReserve.h"

#include <algorithm>
#include <cstring>

// Appends chart points to one growing list, item after item, and separately collects points into a
// QuickDraw polygon. List work runs from StartPolyList to EndPolyList; in between, an item is
// built point by point, assembled from whole polygons, or copied from another list. These steps
// share controlBlock, currentList and startItemOffset, while the polygon builder keeps its own
// state in PolyBlock, polyBound and polyCount. CSetPolyBounds takes point bounds from the list
// still under construction, so it must run before EndPolyList.
FillHandleRec controlBlock{};
Handle currentList;
int32_t startItemOffset = 0;
FillHandleRec PolyBlock{};
Rect polyBound{};
int32_t polyCount = 0;

namespace {

template <typename T>
T ReadAt(const char* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename T>
void WriteAt(char* p, T v)
{
    std::memcpy(p, &v, sizeof v);
}

// EndPolyList clears both handles, so list calls made outside a start and end pair are refused
// here.
bool ListReady() { return currentList && controlBlock.handle == currentList && IsValidHdl(currentList); }
// Per point: the list is this module's own handle, checked whole when its item was opened; a live id with a
// block is enough here (IsValidHdl asks the kernel whether the block is readable, too dear for every point).
bool ListLive() { return currentList && controlBlock.handle == currentList && IsValidHandleId(currentList) && *currentList; }

}  // namespace

// End an open list first, since its globals are overwritten here.
Handle StartPolyList()
{
    currentList = InitFillHandle(&controlBlock, kPolyListBlocking);
    startItemOffset = 0;
    return currentList;
}

// Returns the offset for the element to keep. The item starts with a zero count, which
// AddPolyListItem raises in place.
int32_t OpenPolyListItem()
{
    if (!ListReady())
        return -1;
    startItemOffset = controlBlock.used;
    uint16_t zero = 0;
    if (FillHandle(&controlBlock, &zero, sizeof zero) != noErr)
        return -1;
    return startItemOffset;
}

// Returns 0 on success, not an offset. An item must be open, because the two bytes at
// startItemOffset are incremented as its count.
int32_t AddPolyListItem(int32_t v, int32_t h)
{
    if (MemOK() != 0 || !ListLive())
        return -1;
    LargePointRec p = {v, h};
    if (FillHandle(&controlBlock, &p, sizeof p) != noErr)
        return -1;
    // Taken only after the append, which may move the block.
    char* item = *currentList + startItemOffset;
    WriteAt<uint16_t>(item, static_cast<uint16_t>(ReadAt<uint16_t>(item) + 1));
    return 0;
}

int32_t ClosePolyListItem()
{
    if (!ListReady())
        return 0;
    int32_t count = 0;
    if (startItemOffset + 2 <= controlBlock.used)
        count = ReadAt<uint16_t>(*currentList + startItemOffset);
    // With the start moved to the end of the data, a second close finds no count there and returns
    // 0.
    startItemOffset = controlBlock.used;
    return count;
}

int32_t StartMultiPoly()
{
    if (!ListReady())
        return -1;
    int32_t offset = controlBlock.used;
    // The size field counts its own 8 byte header, and no polygons are present yet.
    int32_t header[2] = {8, 0};
    if (FillHandle(&controlBlock, header, sizeof header) != noErr)
        return -1;
    startItemOffset = controlBlock.used;
    return offset;
}

// Reorders the caller's polygon in place before copying it. A first polygon of 4 points adds 2 +
// 32 = 34 bytes, taking the header from size 8, count 0 to size 42, count 1.
int32_t AddOnePoly(void* polygon, int32_t itemOffset)
{
    if (!ListReady() || itemOffset < 0 || int64_t(itemOffset) + 8 > controlBlock.used)
        return -1;
    MakePolyClockwise(polygon);
    int32_t n = ReadAt<uint16_t>(static_cast<char*>(polygon));
    int32_t bytes = 2 + 8 * n;
    if (FillHandle(&controlBlock, polygon, bytes) != noErr)
        return -1;
    char* item = *currentList + itemOffset;
    WriteAt<int32_t>(item + 4, ReadAt<int32_t>(item + 4) + 1);
    WriteAt<int32_t>(item, ReadAt<int32_t>(item) + bytes);
    startItemOffset = controlBlock.used;
    return 0;
}

int32_t PolyListItemSize(int16_t elementType, Handle list, int32_t offset)
{
    if (!IsValidHdl(list) || offset < 0)
        return -1;
    // Offsets come from stored elements and may lie anywhere in 32 bits: every sum is taken in 64.
    const int64_t listSize = GetHandleSize(list);
    int32_t size;
    if (elementType == kDrawingTypeCPolyLine || elementType == kDrawingTypeCPoly
        || elementType == kDrawingTypeCBezier) {
        if (int64_t(offset) + 2 > listSize)
            return -1;
        // Three points give 2 + 24 = 26 bytes.
        size = 2 + 8 * ReadAt<uint16_t>(*list + offset);
    } else if (elementType == kDrawingTypeCMultiPoly) {
        if (int64_t(offset) + 8 > listSize)
            return -1;
        size = ReadAt<int32_t>(*list + offset);
        if (size < 8)
            return -1;
    } else {
        return -1;
    }
    return int64_t(offset) + size <= listSize ? size : -1;
}

int32_t CopyPolyListItem(int16_t elementType, Handle sourceList, int32_t sourceOffset)
{
    if (MemOK() != 0 || !ListReady())
        return -1;
    int32_t size = PolyListItemSize(elementType, sourceList, sourceOffset);
    if (size < 0)
        return -1;
    SignedByte state = HGetState(sourceList);
    // The append can move memory, so the source is locked while a raw pointer into it is in use;
    // its earlier state returns even on failure.
    HLock(sourceList);
    int32_t offset = controlBlock.used;
    OSErr err = FillHandle(&controlBlock, *sourceList + sourceOffset, size);
    HSetState(sourceList, state);
    if (err != noErr)
        return -1;
    startItemOffset = controlBlock.used;
    return offset;
}

Handle EndPolyList()
{
    if (!currentList)
        return nullptr;
    Handle list = EndFillHandle(&controlBlock);
    controlBlock.handle = nullptr;   // the list now belongs to its parts table
    currentList = nullptr;
    return list;
}

// Returns 1 only if the points were reversed. The first clear turn decides: p to Q is the first
// edge longer than a point in either direction, and later points are tried until one gives a
// nonzero cross product. Vertical differences are negated because v runs downwards. For (v, h)
// points (0, 0), (0, 1000), (1000, 1000), c is 1000 * -1000 - 0 * 0, which is negative, so the
// order is already clockwise and stays.
int16_t MakePolyClockwise(void* polygon)
{
    char* base = static_cast<char*>(polygon);
    int32_t n = ReadAt<uint16_t>(base);
    if (n < 3)
        return 0;
    auto point = [&](int32_t i) { return ReadAt<LargePointRec>(base + 2 + 8 * i); };
    LargePointRec p = point(0);
    int32_t q = 1;
    auto far = [](int64_t d) { return d > 256 || d < -256; };
    while (q < n && !far(int64_t(point(q).h) - p.h) && !far(int64_t(point(q).v) - p.v))
        ++q;
    if (q >= n)
        return 0;
    LargePointRec Q = point(q);
    int64_t a1 = int64_t(Q.h) - p.h;
    int64_t b1 = int64_t(p.v) - Q.v;
    for (int32_t r = q + 1; r < n; ++r) {
        LargePointRec R = point(r);
        int64_t a2 = int64_t(R.h) - Q.h;
        int64_t b2 = int64_t(Q.v) - R.v;
        if (!(a2 >= 256 || a2 <= -256 || b2 >= 256 || b2 <= -256))
            continue;
        int64_t c = a1 * b2 - a2 * b1;
        if (c == 0)
            continue;
        if (c < 0)
            return 0;
        for (int32_t i = 0, j = n - 1; i < j; ++i, --j) {
            LargePointRec pi = point(i);
            LargePointRec pj = point(j);
            WriteAt(base + 2 + 8 * i, pj);
            WriteAt(base + 2 + 8 * j, pi);
        }
        return 1;
    }
    return 0;
}

void ClampAPoint(LargePointRec* point)
{
    point->v = std::clamp(point->v, -kPolyClampLimit, kPolyClampLimit);
    point->h = std::clamp(point->h, -kPolyClampLimit, kPolyClampLimit);
}

void CSetPolyBounds(ElementTableHandle table, int16_t index)
{
    ElementRec* e = ElementAt(table, index);
    LargeRectRec frame;
    if ((e->flags & kElemFlagPlotFrameBounds) && GetAPlotFrame(justMadeChartID, &frame)) {
        // Looked up again because the table may have moved during the call.
        e = ElementAt(table, index);
        e->bounds = frame;
        e->defRect = frame;
        return;
    }
    if (!currentList || !IsValidHdl(currentList))
        return;
    const int32_t offset = e->polyOffset;
    // The block can be larger than the data written, so the used length also limits the read.
    const int64_t listSize = std::min<int64_t>(GetHandleSize(currentList), controlBlock.used);
    if (offset < 0 || int64_t(offset) + 2 > listSize)
        return;
    const char* item = *currentList + offset;
    int32_t n = ReadAt<uint16_t>(item);
    if (n == 0 || int64_t(offset) + 2 + 8 * int64_t(n) > listSize)
        return;
    LargeRectRec r{};
    for (int32_t i = n - 1; i >= 0; --i) {
        LargePointRec p = ReadAt<LargePointRec>(item + 2 + 8 * i);
        // Clamps a copy, leaving the stored point alone. The limit of 8192000 also keeps
        // coordinates above kLargeNoCoord, which would mark the rectangle as empty in the union.
        ClampAPoint(&p);
        if (i == n - 1)
            r = {p.v, p.h, p.v, p.h};
        else
            UnionPtLRect(p.v, p.h, &r);
    }
    // Item points are relative to the element's origin: v from 0 to 256 with origin v 512 gives
    // 512 to 768.
    OffsetLRect(&r, e->origin.h, e->origin.v);
    NormalLRect(&r);
    e->defRect = r;
    e->bounds = r;
}

// ---- Polygon builder -------------------------------------------------------------------------------------

void InitPolyBuilder() { InitFillHandle(&PolyBlock, kPolyBlockBlocking); }

int16_t OpenAPoly()
{
    // A polygon handed out by CloseAPoly may have been disposed of by its caller: start a new buffer then.
    if (!IsValidHdl(PolyBlock.handle))
        InitPolyBuilder();
    else
        EmptyFillHandle(&PolyBlock);
    // Inverted, so the first point sets all four sides.
    polyBound = {32767, 32767, -32767, -32767};
    int16_t header[5] = {10, 0, 0, 0, 0};
    FillHandle(&PolyBlock, header, sizeof header);
    // Starting at 3 leaves room for 8189 points, and 10 + 4 * 8189 = 32766 still fits the int16
    // size field; one more point would not.
    polyCount = 3;
    return 1;
}

int16_t PolyPoint(Point point)
{
    polyBound.top = std::min(polyBound.top, point.v);
    polyBound.left = std::min(polyBound.left, point.h);
    polyBound.bottom = std::max(polyBound.bottom, point.v);
    polyBound.right = std::max(polyBound.right, point.h);
    polyCount += 1;
    if (polyCount > kMaxPolyCount)
        return 0;
    return FillHandle(&PolyBlock, &point, sizeof point) == noErr ? 1 : 0;
}

// Fills in the size and box that OpenAPoly left zero. PolyBlock.handle is not cleared here, so the
// next OpenAPoly or TossPoly can empty the returned polygon; finish with it or copy it before
// then.
Handle CloseAPoly()
{
    Handle poly = EndFillHandle(&PolyBlock);
    if (!poly || GetHandleSize(poly) < 10)
        return nullptr;
    WriteAt<int16_t>(*poly, static_cast<int16_t>(GetHandleSize(poly)));
    WriteAt<Rect>(*poly + 2, polyBound);
    return poly;
}

void TossPoly()
{
    if (IsValidHdl(PolyBlock.handle))
        EmptyFillHandle(&PolyBlock);
}
