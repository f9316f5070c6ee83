// Regions.cpp - regions as toolbox handles over pixman rectangle lists.
//
// A region handle's block is the 14-byte `Region` header; the shape is a pixman region kept in a side
// table, slot `rgnIndex - 1`. Each slot remembers the handle that owns it, so a copied block (HandToHand)
// or a stale index never reaches another region's shape: such a handle reads as empty and changes nothing.
//  (1) rgnBBox always equals the shape's extents (clamped to 16 bits), (0,0,0,0) when empty.
//  (2) Every operation allows its destination to be one of its sources.
// Failures (an invalid handle, no memory) are reported through QDError.
#include "toolbox/quickdraw/QuickDraw.h"

#include "toolbox/quickdraw/PortSurface.h"
#include "toolbox/quickdraw/QuickDrawPrivate.h"

#include "toolbox/ByteOrder.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Keeps region shapes in a table of slots and runs the set operations, mapping, hit tests and
// stored-form conversion on them. Calls that take a handle reach its shape through RegionOf, which
// matches the header's slot index against the slot's owner. Calls that change a shape finish with
// SyncRegion, so that the header agrees with it again. NewRgn and DisposeRgn hand slots out and
// take them back through a free list. EncodeRegionData and DecodeRegionData work on bare pixman
// regions and touch neither handles nor slots.
struct RegionSlot {
    uint32_t owner = 0;   // handle id, 0 when free
    pixman_region32_t rgn;
    RegionSlot() = default;
    // A member-wise copy would share pixman's rectangle storage, and both destructors would then
    // release it.
    RegionSlot(const RegionSlot&) = delete;
    RegionSlot& operator=(const RegionSlot&) = delete;
    // A region still owned when the table goes at exit (a window definition's cached shape) gives its
    // rectangles back with it.
    ~RegionSlot()
    {
        if (owner)
            pixman_region32_fini(&rgn);
    }
};

// Slots are held by pointer so that a growing table does not move them; region pointers from
// RegionOf stay valid across a later NewRgn.
std::vector<std::unique_ptr<RegionSlot>> gSlots;
// Holds the one-based indices stored in rgnIndex, not positions in gSlots.
std::vector<uint32_t> gFreeSlots;

int16_t Clamp16(int32_t v)
{
    return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX));
}

// Dilates by the rectangle [-dx, dx] x [-dy, dy] (dx, dy >= 0): the union of the grown boxes.
void Dilate(pixman_region32_t* r, int32_t dx, int32_t dy)
{
    int n = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(r, &n);
    // The grown boxes may overlap, which pixman_region32_init_rects resolves. They are a copy
    // because the originals belong to r, which is released only after the new region is built.
    std::vector<pixman_box32_t> grown(boxes, boxes + n);
    for (pixman_box32_t& b : grown) {
        b.x1 -= dx;
        b.x2 += dx;
        b.y1 -= dy;
        b.y2 += dy;
    }
    pixman_region32_t out;
    pixman_region32_init_rects(&out, grown.data(), n);
    pixman_region32_fini(r);
    *r = out;
}

// Erodes: the points whose whole [-dx, dx] x [-dy, dy] neighbourhood lies in the region.
void Erode(pixman_region32_t* r, int32_t dx, int32_t dy)
{
    const pixman_box32_t* e = pixman_region32_extents(r);
    pixman_region32_t outside;
    // Takes a rectangle reaching past the extents on every side, removes the region, grows what is
    // left and subtracts that. For columns 0..10 and dx 2 the rectangle spans -3..13; its outer
    // strips -3..0 and 10..13 grow to -5..2 and 8..15, leaving 2..8. Without the margin a plain
    // rectangle would have no outside to grow and would not shrink.
    pixman_region32_init_rect(&outside, e->x1 - dx - 1, e->y1 - dy - 1, (e->x2 - e->x1) + 2 * dx + 2,
                              (e->y2 - e->y1) + 2 * dy + 2);
    pixman_region32_subtract(&outside, &outside, r);
    Dilate(&outside, dx, dy);
    pixman_region32_subtract(r, r, &outside);
    pixman_region32_fini(&outside);
}

void InsetAxis(pixman_region32_t* r, int32_t dx, int32_t dy)
{
    // Positive amounts shrink and negative ones grow. The max calls keep an amount of the other
    // sign out of each step.
    if (dx > 0 || dy > 0)
        Erode(r, std::max(dx, 0), std::max(dy, 0));
    if (dx < 0 || dy < 0)
        Dilate(r, std::max(-dx, 0), std::max(-dy, 0));
}

int32_t MapCoord(int32_t v, int32_t s0, int32_t s1, int32_t d0, int32_t d1)
{
    if (s1 == s0)
        return d0;
    return d0 + static_cast<int32_t>((static_cast<int64_t>(v - s0) * (d1 - d0)) / (s1 - s0));
}

}  // namespace

pixman_region32_t* RegionOf(RgnHandle rgn)
{
    if (!rgn || !IsValidHandleId(rgn) || !*rgn || GetHandleSize(rgn) < static_cast<Size>(sizeof(Region)))
        return nullptr;
    uint32_t index = (*rgn)->rgnIndex;
    // Indices are one-based, so the zero of a freshly cleared block means that no slot was ever
    // assigned.
    if (index == 0 || index > gSlots.size())
        return nullptr;
    RegionSlot& slot = *gSlots[index - 1];
    return slot.owner == rgn.Id() ? &slot.rgn : nullptr;
}

pixman_region32_t* QDRegionPixman(RgnHandle rgn)
{
    return RegionOf(rgn);
}

// Editing the shape obtained from QDRegionPixman leaves the header as it was; this call brings the
// box and size up to date.
void QDRegionChanged(RgnHandle rgn)
{
    SyncRegion(rgn);
}

void SyncRegion(RgnHandle rgn)
{
    pixman_region32_t* r = RegionOf(rgn);
    if (!r)
        return;
    Region& hdr = **rgn;
    int n = pixman_region32_n_rects(r);
    if (n == 0) {
        hdr.rgnBBox = {0, 0, 0, 0};
        hdr.rgnSize = 10;
        return;
    }
    const pixman_box32_t* e = pixman_region32_extents(r);
    hdr.rgnBBox = {Clamp16(e->y1), Clamp16(e->x1), Clamp16(e->y2), Clamp16(e->x2)};
    // In a live header this is a nominal size from the rectangle count, capped to fit 16 bits, not
    // the length of the stored form. An L made of two boxes gets 10 + 8 * 2 = 26 here, while
    // EncodeRegionData writes 36 bytes for it.
    hdr.rgnSize = n == 1 ? 10 : static_cast<int16_t>(std::min<int32_t>(32766, 10 + 8 * n));
}

void RectToBox(const Rect& r, pixman_box32_t* box)
{
    box->x1 = r.left;
    box->y1 = r.top;
    box->x2 = r.right;
    box->y2 = r.bottom;
}

RgnHandle NewRgn()
{
    RgnHandle h(NewHandleClear(sizeof(Region)));
    if (!h) {
        SetQDError(memFullErr);
        return nullptr;
    }
    uint32_t index;
    // A released slot is reused before the table grows. For a new slot the size after the push is
    // already its one-based index.
    if (!gFreeSlots.empty()) {
        index = gFreeSlots.back();
        gFreeSlots.pop_back();
    } else {
        gSlots.push_back(std::make_unique<RegionSlot>());
        index = static_cast<uint32_t>(gSlots.size());
    }
    RegionSlot& slot = *gSlots[index - 1];
    slot.owner = h.Id();
    pixman_region32_init(&slot.rgn);
    (*h)->rgnIndex = index;
    (*h)->rgnSize = 10;
    SetQDError(noErr);
    return h;
}

void DisposeRgn(RgnHandle rgn)
{
    pixman_region32_t* r = RegionOf(rgn);
    if (r) {
        // The index must be read while the block still exists, since the handle is disposed of at
        // the end.
        uint32_t index = (*rgn)->rgnIndex;
        pixman_region32_fini(r);
        // A zero owner makes lookups through old handles fail and keeps the slot's destructor from
        // releasing the shape a second time.
        gSlots[index - 1]->owner = 0;
        gFreeSlots.push_back(index);
    }
    // Runs even when no slot was found, so a copied region block is still freed without touching
    // the original's shape.
    if (rgn && IsValidHandleId(rgn))
        DisposeHandle(rgn);
}

void SetEmptyRgn(RgnHandle rgn)
{
    if (pixman_region32_t* r = RegionOf(rgn)) {
        pixman_region32_clear(r);
        SyncRegion(rgn);
    }
}

void SetRectRgn(RgnHandle rgn, int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    pixman_region32_t* r = RegionOf(rgn);
    if (!r) {
        SetQDError(nilHandleErr);
        return;
    }
    // The shape is rebuilt in the same storage, so the slot stays with its handle. The subtraction
    // below is done in int, so a width of up to 65535 does not overflow.
    pixman_region32_fini(r);
    if (right <= left || bottom <= top)
        pixman_region32_init(r);
    else
        pixman_region32_init_rect(r, left, top, static_cast<unsigned>(right - left),
                                  static_cast<unsigned>(bottom - top));
    SyncRegion(rgn);
}

void RectRgn(RgnHandle rgn, const Rect* r)
{
    SetRectRgn(rgn, r->left, r->top, r->right, r->bottom);
}

void CopyRgn(RgnHandle src, RgnHandle dst)
{
    pixman_region32_t* s = RegionOf(src);
    pixman_region32_t* d = RegionOf(dst);
    if (!s || !d) {
        SetQDError(nilHandleErr);
        return;
    }
    // Copying a region onto itself is skipped. The header is synchronised even after a failed
    // copy, so it describes what the destination then holds.
    if (s != d && !pixman_region32_copy(d, s))
        SetQDError(memFullErr);
    SyncRegion(dst);
}

namespace {

using RegionOp = pixman_bool_t (*)(pixman_region32_t*, const pixman_region32_t*, const pixman_region32_t*);

pixman_bool_t XorOp(pixman_region32_t* d, const pixman_region32_t* a, const pixman_region32_t* b)
{
    pixman_region32_t ab, ba;
    pixman_region32_init(&ab);
    pixman_region32_init(&ba);
    // Joins the two one-sided differences: columns 0..10 and 5..15 give 0..5 and 10..15. The chain
    // stops at the first failure, yet both temporaries are released either way.
    pixman_bool_t ok = pixman_region32_subtract(&ab, a, b) && pixman_region32_subtract(&ba, b, a)
        && pixman_region32_union(d, &ab, &ba);
    pixman_region32_fini(&ab);
    pixman_region32_fini(&ba);
    return ok;
}

pixman_bool_t DiffOp(pixman_region32_t* d, const pixman_region32_t* a, const pixman_region32_t* b)
{
    return pixman_region32_subtract(d, a, b);
}

pixman_bool_t SectOp(pixman_region32_t* d, const pixman_region32_t* a, const pixman_region32_t* b)
{
    return pixman_region32_intersect(d, a, b);
}

pixman_bool_t UnionOp(pixman_region32_t* d, const pixman_region32_t* a, const pixman_region32_t* b)
{
    return pixman_region32_union(d, a, b);
}

// Shared body of the four set operations. All three handles must resolve before anything is
// changed; otherwise the destination keeps its shape and nilHandleErr is set.
void Combine(RegionOp op, RgnHandle a, RgnHandle b, RgnHandle dst)
{
    pixman_region32_t* ra = RegionOf(a);
    pixman_region32_t* rb = RegionOf(b);
    pixman_region32_t* rd = RegionOf(dst);
    if (!ra || !rb || !rd) {
        SetQDError(nilHandleErr);
        return;
    }
    // pixman allows the destination to be a source for these operations; the xor helper builds into
    // temporaries first, so it does too.
    if (!op(rd, ra, rb)) {
        // A failed operation leaves the destination empty, even when it was also one of the
        // sources.
        pixman_region32_clear(rd);
        SetQDError(memFullErr);
    } else {
        SetQDError(noErr);
    }
    SyncRegion(dst);
}

}  // namespace

void SectRgn(RgnHandle a, RgnHandle b, RgnHandle dst) { Combine(SectOp, a, b, dst); }
void UnionRgn(RgnHandle a, RgnHandle b, RgnHandle dst) { Combine(UnionOp, a, b, dst); }
void DiffRgn(RgnHandle a, RgnHandle b, RgnHandle dst) { Combine(DiffOp, a, b, dst); }
void XorRgn(RgnHandle a, RgnHandle b, RgnHandle dst) { Combine(XorOp, a, b, dst); }

void OffsetRgn(RgnHandle rgn, int16_t dh, int16_t dv)
{
    if (pixman_region32_t* r = RegionOf(rgn)) {
        pixman_region32_translate(r, dh, dv);
        SyncRegion(rgn);
    }
}

void InsetRgn(RgnHandle rgn, int16_t dh, int16_t dv)
{
    pixman_region32_t* r = RegionOf(rgn);
    if (!r || pixman_region32_n_rects(r) == 0)
        return;
    // The axes are handled one after the other, so they may differ in sign: dh 3 with dv -2 takes
    // 3 columns off each side and adds 2 rows above and below. The count is tested again because
    // the first step can use up the whole shape.
    InsetAxis(r, dh, 0);
    if (pixman_region32_n_rects(r) != 0)
        InsetAxis(r, 0, dv);
    SyncRegion(rgn);
}

void MapRgn(RgnHandle rgn, const Rect* s, const Rect* d)
{
    pixman_region32_t* r = RegionOf(rgn);
    if (!r)
        return;
    int n = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(r, &n);
    std::vector<pixman_box32_t> mapped;
    mapped.reserve(n);
    for (int i = 0; i < n; ++i) {
        pixman_box32_t b;
        b.x1 = MapCoord(boxes[i].x1, s->left, s->right, d->left, d->right);
        b.x2 = MapCoord(boxes[i].x2, s->left, s->right, d->left, d->right);
        b.y1 = MapCoord(boxes[i].y1, s->top, s->bottom, d->top, d->bottom);
        b.y2 = MapCoord(boxes[i].y2, s->top, s->bottom, d->top, d->bottom);
        // A destination whose edges run backwards mirrors the box, so its edges are put back in
        // ascending order.
        if (b.x1 > b.x2)
            std::swap(b.x1, b.x2);
        if (b.y1 > b.y2)
            std::swap(b.y1, b.y2);
        // Rounding can close a narrow box. Mapping 0..100 to 0..10 sends columns 11..14 to 1..1,
        // and such a box is dropped.
        if (b.x1 < b.x2 && b.y1 < b.y2)
            mapped.push_back(b);
    }
    // The box array read by the loop belongs to r, so r can be released only now.
    pixman_region32_fini(r);
    pixman_region32_init_rects(r, mapped.data(), static_cast<int>(mapped.size()));
    SyncRegion(rgn);
}

Boolean EmptyRgn(RgnHandle rgn)
{
    pixman_region32_t* r = RegionOf(rgn);
    // An invalid handle counts as empty here, whereas EqualRgn answers false for one, even when
    // compared with itself.
    return !r || pixman_region32_n_rects(r) == 0;
}

Boolean EqualRgn(RgnHandle a, RgnHandle b)
{
    pixman_region32_t* ra = RegionOf(a);
    pixman_region32_t* rb = RegionOf(b);
    if (!ra || !rb)
        return false;
    return pixman_region32_equal(ra, rb) != 0;
}

Boolean PtInRgn(Point pt, RgnHandle rgn)
{
    pixman_region32_t* r = RegionOf(rgn);
    return r && pixman_region32_contains_point(r, pt.h, pt.v, nullptr);
}

Boolean RectInRgn(const Rect* rect, RgnHandle rgn)
{
    pixman_region32_t* r = RegionOf(rgn);
    if (!r || rect->right <= rect->left || rect->bottom <= rect->top)
        return false;
    pixman_box32_t box;
    RectToBox(*rect, &box);
    // A partial overlap is enough; the rectangle need not lie wholly inside.
    return pixman_region32_contains_rectangle(r, &box) != PIXMAN_REGION_OUT;
}

Rect* GetRegionBounds(RgnHandle rgn, Rect* bounds)
{
    // Reads the box cached in the header, so it is only as current as the last SyncRegion.
    if (RegionOf(rgn))
        *bounds = (*rgn)->rgnBBox;
    else
        *bounds = {0, 0, 0, 0};
    return bounds;
}

Boolean IsRegionRectangular(RgnHandle rgn)
{
    pixman_region32_t* r = RegionOf(rgn);
    // An empty region has no rectangles and so counts as rectangular; an invalid handle does not.
    return r && pixman_region32_n_rects(r) <= 1;
}

OSErr BitMapToRegion(RgnHandle rgn, const BitMap* bits)
{
    pixman_region32_t* r = RegionOf(rgn);
    RasterRef ras;
    // Only one-bit rasters are accepted. A refusal leaves the region's shape as it was and is
    // reported by the return value alone.
    if (!r || !RasterOfBits(bits, &ras) || ras.depth != 1)
        return paramErr;
    SpanList spans;
    int32_t width = ras.bounds.right - ras.bounds.left;
    for (int32_t y = 0; y < ras.bounds.bottom - ras.bounds.top; ++y) {
        int32_t x = 0;
        while (x < width) {
            // Each pass skips clear pixels and then measures a run of set ones. With bounds
            // starting at column 10, set pixels 3 to 5 become the span 13..16. Clear pixels at the
            // end of a row give an empty run, which is not stored.
            while (x < width && !ReadPixel(ras, x, y))
                ++x;
            int32_t start = x;
            while (x < width && ReadPixel(ras, x, y))
                ++x;
            if (x > start)
                spans.push_back({y + ras.bounds.top, start + ras.bounds.left, x + ras.bounds.left});
        }
    }
    // The old shape is released only after the bitmap has been scanned, and SpansToRegion then
    // fills the storage anew.
    pixman_region32_fini(r);
    SpansToRegion(spans, r);
    SyncRegion(rgn);
    return noErr;
}

// ---- Stored region form ----------------------------------------------------------------------------------
//
// OFFSET SIZE FIELD   (big-endian)
//    0     2  rgnSize: bytes of the whole record
//    2     8  rgnBBox
//   10     .  only when the region is not a rectangle: rows, each `y` then the x coordinates where the
//             inside/outside state flips relative to the row above (ascending), ended by 0x7FFF; the list
//             of rows ends with 0x7FFF.

namespace {

// The sorted x edges of the band of boxes starting at `i`.
std::vector<int32_t> BandEdges(const pixman_box32_t* boxes, int n, int i, int* next)
{
    // pixman orders boxes by row and then by column, and the boxes of a band neither overlap nor
    // touch. The edges therefore come out ascending and distinct, as SymmetricDifference needs.
    std::vector<int32_t> edges;
    int32_t y1 = boxes[i].y1;
    while (i < n && boxes[i].y1 == y1) {
        edges.push_back(boxes[i].x1);
        edges.push_back(boxes[i].x2);
        ++i;
    }
    *next = i;
    return edges;
}

// Keeps the values found in exactly one list; both must be sorted. The encoder uses it to turn two
// edge lists into flips, and the decoder applies the flips to get the edges back.
std::vector<int32_t> SymmetricDifference(const std::vector<int32_t>& a, const std::vector<int32_t>& b)
{
    std::vector<int32_t> out;
    std::set_symmetric_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
    return out;
}

void EmitRow(std::vector<uint8_t>& out, int32_t y, const std::vector<int32_t>& flips)
{
    if (flips.empty())
        return;
    AppendBE16(out, static_cast<uint16_t>(y));
    for (int32_t x : flips)
        AppendBE16(out, static_cast<uint16_t>(x));
    AppendBE16(out, 0x7FFF);
}

}  // namespace

std::vector<uint8_t> EncodeRegionData(const pixman_region32_t* rgn)
{
    std::vector<uint8_t> out;
    int n = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(const_cast<pixman_region32_t*>(rgn), &n);
    const pixman_box32_t* e = pixman_region32_extents(const_cast<pixman_region32_t*>(rgn));
    // Ten is the final size for an empty or rectangular region; a longer record has these two
    // bytes overwritten at the end.
    AppendBE16(out, 10);
    if (n == 0) {
        for (int k = 0; k < 4; ++k)
            AppendBE16(out, 0);
        return out;
    }
    AppendBE16(out, static_cast<uint16_t>(e->y1));
    AppendBE16(out, static_cast<uint16_t>(e->x1));
    AppendBE16(out, static_cast<uint16_t>(e->y2));
    AppendBE16(out, static_cast<uint16_t>(e->x2));
    if (n == 1)
        return out;
    std::vector<int32_t> previous;
    int32_t previousBottom = INT32_MIN;
    for (int i = 0; i < n;) {
        int32_t y1 = boxes[i].y1, y2 = boxes[i].y2;
        int next = 0;
        std::vector<int32_t> edges = BandEdges(boxes, n, i, &next);
        // A gap between bands: the row above goes back to empty first.
        if (previousBottom != y1 && !previous.empty()) {
            EmitRow(out, previousBottom, previous);
            previous.clear();
        }
        // For an L of columns 0..10 in rows 0..10 and 0..5 in rows 10..20, row 0 emits 0 and 10,
        // and row 10 emits 5 and 10, the edges that changed.
        EmitRow(out, y1, SymmetricDifference(previous, edges));
        previous = edges;
        previousBottom = y2;
        i = next;
    }
    // The last band is closed by flipping its own edges at its bottom; the L ends with row 20
    // holding 0 and 5.
    EmitRow(out, previousBottom, previous);
    AppendBE16(out, 0x7FFF);
    int32_t size = static_cast<int32_t>(out.size());
    out[0] = static_cast<uint8_t>((size >> 8) & 0xFF);
    out[1] = static_cast<uint8_t>(size & 0xFF);
    return out;
}

bool DecodeRegionData(const uint8_t* data, size_t size, pixman_region32_t* out)
{
    // The output is initialised before any check, so after a false return it is a valid empty
    // region.
    pixman_region32_init(out);
    if (size < 10)
        return false;
    size_t declared = ReadBEU16(data);
    // Later reads are bounded by the declared length, which must fit the buffer; bytes beyond it
    // are ignored.
    if (declared < 10 || declared > size)
        return false;
    Rect bbox = {ReadBE16(data + 2), ReadBE16(data + 4), ReadBE16(data + 6), ReadBE16(data + 8)};
    if (declared == 10) {
        // A ten-byte record with an empty box decodes successfully to an empty region.
        if (bbox.right > bbox.left && bbox.bottom > bbox.top)
            pixman_region32_init_rect(out, bbox.left, bbox.top, bbox.right - bbox.left, bbox.bottom - bbox.top);
        return true;
    }
    std::vector<int32_t> state;   // current flip set
    std::vector<pixman_box32_t> boxes;
    size_t pos = 10;
    int32_t rowY = INT32_MIN;
    while (true) {
        if (pos + 2 > declared)
            return false;
        int16_t y = ReadBE16(data + pos);
        pos += 2;
        if (y == 0x7FFF)
            break;
        if (y <= rowY)
            return false;   // rows must ascend
        // The edges in state apply from rowY down to the new row, so their boxes can be made only
        // once y is known. The first row has nothing above it.
        if (rowY != INT32_MIN) {
            for (size_t k = 0; k + 1 < state.size(); k += 2)
                boxes.push_back({state[k], rowY, state[k + 1], y});
        }
        std::vector<int32_t> flips;
        while (true) {
            if (pos + 2 > declared)
                return false;
            int16_t x = ReadBE16(data + pos);
            pos += 2;
            if (x == 0x7FFF)
                break;
            // Strictly ascending flips are required by the set difference below, and this also
            // rejects duplicates.
            if (!flips.empty() && x <= flips.back())
                return false;
            flips.push_back(x);
            if (flips.size() > 65536)
                return false;
        }
        state = SymmetricDifference(state, flips);
        rowY = y;
    }
    // Edges still open here would describe spans with no bottom.
    if (!state.empty() && rowY != INT32_MIN)
        return false;   // the last row must close every span
    pixman_region32_fini(out);
    pixman_region32_init_rects(out, boxes.data(), static_cast<int>(boxes.size()));
    return true;
}
