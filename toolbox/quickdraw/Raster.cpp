// Raster.cpp - pixel access for every depth, the standard colour tables, and span painting with
// patterns and transfer modes.
//
// Pixel values handed around here: indexed depths give the index; 16 bits gives 0RRRRRGGGGGBBBBB;
// 32 bits gives 0x00RRGGBB whatever the byte order in memory (pixelFormat 'BGRA' = native words,
// k32ARGBPixelFormat = bytes x R G B). 16-bit pixels are big-endian in memory.
//
// Transfer modes on shapes: a pattern bit 1 is "source", 0 is not. copy: 1 -> fore, 0 -> back;
// or: 1 -> fore; xor: 1 -> inverted pixel; bic: 1 -> back. The not-forms invert the pattern first, and
// source modes behave as their pattern forms. Patterns are aligned to device pixels.
#include "toolbox/quickdraw/QuickDrawPrivate.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace {

// NextColorSeed steps this before answering, so its first seed is 1001. The tables built here
// carry seeds of 40 or less from StandardColorTable and GetCTable, and the two ranges stay apart.
int32_t gColorSeed = 1000;

uint16_t Expand8(uint32_t v)
{
    // Multiplying by 0x101 repeats the byte in both halves: 0x33 gives 0x3333 and 0xFF gives
    // 0xFFFF. Shifting right by 8 gets the same byte back, which ColorToPixel and NearestIndex
    // rely on.
    return static_cast<uint16_t>(v * 0x101);
}

CTabHandle MakeTable(int16_t count)
{
    // 8 bytes of header and 8 per entry, the same sum that ValidTable checks: two colours take 24
    // bytes.
    CTabHandle t(NewHandleClear(static_cast<Size>(8 + 8 * count)));
    if (!t)
        return t;
    (*t)->ctSeed = count;   // the standard tables keep their depth's seed
    (*t)->ctSize = static_cast<int16_t>(count - 1);
    (*t)->ctFlags = 0;
    // The value field is the pixel that stands for the entry. Here it equals the position, but
    // NearestIndex and PixelToColor go by the field, so a table may number its entries
    // differently.
    for (int16_t i = 0; i < count; ++i)
        (*t)->ctTable[i].value = i;
    return t;
}

// rgb is packed as 0x00RRGGBB; t must not be null.
void SetEntry(CTabHandle t, int i, uint32_t rgb)
{
    (*t)->ctTable[i].rgb = {Expand8((rgb >> 16) & 0xFF), Expand8((rgb >> 8) & 0xFF), Expand8(rgb & 0xFF)};
}

// The standard 256-colour table: the 6x6x6 cube without black (index 0 white), red, green, blue and
// grey ramps of ten steps, then black.
CTabHandle MakeTable8()
{
    CTabHandle t = MakeTable(256);
    // i runs on through the cube and the ramps. Counting down from 5 puts white (5, 5, 5) at index
    // 0, and leaving out black makes 215 entries, so the red ramp starts at 215.
    int i = 0;
    for (int r = 5; r >= 0; --r)
        for (int g = 5; g >= 0; --g)
            for (int b = 5; b >= 0; --b)
                if (r || g || b)
                    SetEntry(t, i++, (uint32_t(r * 0x33) << 16) | (uint32_t(g * 0x33) << 8) | uint32_t(b * 0x33));
    // The ramps hold the multiples of 0x11 that the cube lacks; 0xCC, 0x99, 0x66 and 0x33 are cube
    // levels already.
    const uint32_t ramp[10] = {0xEE, 0xDD, 0xBB, 0xAA, 0x88, 0x77, 0x55, 0x44, 0x22, 0x11};
    for (uint32_t v : ramp)
        SetEntry(t, i++, v << 16);
    for (uint32_t v : ramp)
        SetEntry(t, i++, v << 8);
    for (uint32_t v : ramp)
        SetEntry(t, i++, v);
    for (uint32_t v : ramp)
        SetEntry(t, i++, (v << 16) | (v << 8) | v);
    // i is 255 here: 215 cube entries and four ramps of ten. Black in the last slot is what lets
    // InvertPixel swap white and black by flipping the index bits.
    SetEntry(t, i, 0);
    return t;
}

CTabHandle MakeTable4()
{
    static const uint32_t colors[16] = {0xFFFFFF, 0xFCF305, 0xFF6402, 0xDD0806, 0xF20884, 0x4600A5, 0x0000D4,
                                        0x02ABEA, 0x1FB714, 0x006411, 0x562C05, 0x90713A, 0xC0C0C0, 0x808080,
                                        0x404040, 0x000000};
    CTabHandle t = MakeTable(16);
    for (int i = 0; i < 16; ++i)
        SetEntry(t, i, colors[i]);
    return t;
}

// An even ramp from white at index 0 to black at the last index. count must be at least 2, because
// the step divides by count - 1.
CTabHandle MakeTableGrey(int16_t count)
{
    CTabHandle t = MakeTable(count);
    for (int i = 0; i < count; ++i) {
        // With four entries the levels are 0xFF, 0xAA, 0x55 and 0x00: entry 1 is 255 - 255 / 3 =
        // 170.
        uint32_t v = 0xFF - static_cast<uint32_t>(i * 0xFF / (count - 1));
        SetEntry(t, i, (v << 16) | (v << 8) | v);
    }
    return t;
}

// 15-bit inverse tables of indexed colour tables, keyed by handle id and seed.
struct InverseTable {
    // The ctSeed the map was built from; a different seed in the table makes the map stale.
    int32_t seed = 0;
    // Indexed by a 0RRRRRGGGGGBBBBB colour, giving the pixel value; empty until InverseOf first
    // fills it.
    std::vector<uint8_t> map;
};
std::unordered_map<uint32_t, InverseTable> gInverse;

// Linear search for the entry with the smallest weighted squared distance, green counting most and
// blue least. Components are 8-bit, and on a tie the earlier entry wins.
uint8_t NearestIndex(CTabHandle t, uint32_t r8, uint32_t g8, uint32_t b8)
{
    int count = (*t)->ctSize + 1;
    int64_t best = INT64_MAX;
    int bestIndex = 0;
    for (int i = 0; i < count; ++i) {
        const ColorSpec& cs = (*t)->ctTable[i];
        // The table's component is widened to a signed type first, so a difference can go below
        // zero instead of wrapping as unsigned.
        int64_t dr = int64_t(cs.rgb.red >> 8) - r8, dg = int64_t(cs.rgb.green >> 8) - g8,
                db = int64_t(cs.rgb.blue >> 8) - b8;
        int64_t d = dr * dr * 3 + dg * dg * 4 + db * db * 2;
        if (d < best) {
            best = d;
            bestIndex = i;
        }
    }
    // The answer is the entry's value field, not its position in the table.
    return static_cast<uint8_t>((*t)->ctTable[bestIndex].value & 0xFF);
}

// Gives the colour-to-pixel map of a table, building it on first use and again when ctSeed
// differs. Code that edits a table's colours must also change its seed, or the old map goes on
// being used. The reference holds until DisposeCTable erases the entry.
const std::vector<uint8_t>& InverseOf(CTabHandle t)
{
    InverseTable& inv = gInverse[t.Id()];
    if (inv.map.empty() || inv.seed != (*t)->ctSeed) {
        inv.seed = (*t)->ctSeed;
        inv.map.resize(32768);
        // A rebuild runs 32768 searches, over 8 million comparisons for a 256-colour table, which
        // is why the result is kept.
        for (uint32_t c = 0; c < 32768; ++c) {
            uint32_t r = (c >> 10) & 31, g = (c >> 5) & 31, b = c & 31;
            // The top bits are repeated below to stretch 5 bits over the 8-bit range: 31 becomes
            // 255, and 16 becomes 132.
            inv.map[c] = NearestIndex(t, (r << 3) | (r >> 2), (g << 3) | (g >> 2), (b << 3) | (b >> 2));
        }
    }
    return inv.map;
}

bool ValidTable(CTabHandle t)
{
    // The order matters: the handle is checked before it is followed, and 16 bytes (the header and
    // one entry) must be there before ctSize is read.
    if (!t || !IsValidHandleId(t) || !*t || GetHandleSize(t) < 16)
        return false;
    int32_t entries = (*t)->ctSize + 1;
    // ctSize is the last index, so a table of 256 colours says 255 and needs 2056 bytes.
    return entries >= 1 && entries <= 256 && GetHandleSize(t) >= 8 + 8 * entries;
}

CTabHandle TableOf(const RasterRef& r)
{
    // A missing or malformed table falls back to the standard one for the depth, so indexed pixels
    // still get a meaning.
    return ValidTable(r.table) ? r.table : StandardColorTable(r.depth);
}

}  // namespace

int32_t NextColorSeed()
{
    return ++gColorSeed;
}

int32_t GetCTSeed()
{
    return NextColorSeed();
}

// Built on demand and shared between callers, who must not dispose of the handle or change it;
// GetCTable gives out copies instead.
CTabHandle StandardColorTable(int16_t depth)
{
    // Indexed directly by depth, so slots 1, 2, 4 and 8 are used and the others stay null.
    static CTabHandle tables[9];
    if (depth != 1 && depth != 2 && depth != 4 && depth != 8)
        depth = 8;
    CTabHandle& t = tables[depth];
    // A handle that has become invalid is replaced by a freshly built table rather than returned.
    if (!t || !IsValidHandleId(t)) {
        switch (depth) {
        case 1: t = MakeTableGrey(2); break;
        case 2: t = MakeTableGrey(4); break;
        case 4: t = MakeTable4(); break;
        default: t = MakeTable8(); break;
        }
        // Replaces the entry count that MakeTable stored as seed: the 256-colour table ends up
        // with seed 8.
        if (t)
            (*t)->ctSeed = depth;
    }
    return t;
}

// Ids 1, 2, 4 and 8 give a copy of the standard table of that depth; 33, 34, 36 and 40 give a grey
// ramp, so 40 is 256 greys. Other ids give null. The caller owns the result.
CTabHandle GetCTable(int16_t ctID)
{
    bool grey = ctID > 32;
    int16_t depth = grey ? static_cast<int16_t>(ctID - 32) : ctID;
    if (depth != 1 && depth != 2 && depth != 4 && depth != 8)
        return nullptr;
    CTabHandle copy;
    if (grey) {
        copy = MakeTableGrey(static_cast<int16_t>(1 << depth));
    } else {
        Handle h = StandardColorTable(depth);
        // HandToHand puts a new handle in h, so the shared standard table is left alone and the
        // caller's copy can be edited.
        if (HandToHand(&h) != noErr)
            return nullptr;
        copy = CTabHandle(h);
    }
    // The id becomes the seed, which tells the colour table 8 from the grey table 40 though both
    // have 256 entries.
    if (copy)
        (*copy)->ctSeed = ctID;
    return copy;
}

void DisposeCTable(CTabHandle ct)
{
    if (!ct || !IsValidHandleId(ct))
        return;
    // Asking for the standard tables may build ones that did not exist yet; that does no more than
    // fill the cache.
    for (int16_t d : {1, 2, 4, 8})
        if (StandardColorTable(d) == ct)
            return;   // the shared standard tables stay
    // The inverse map goes with the table. Left behind, it would answer for a later table that
    // came to have the same id and seed.
    gInverse.erase(ct.Id());
    DisposeHandle(ct);
}

// ---- Rasters ---------------------------------------------------------------------------------------------

bool RasterOfBits(const BitMap* bits, RasterRef* out)
{
    // Each failing path returns before out is written, so the caller's RasterRef changes on
    // success alone.
    if (!bits || !bits->baseAddr)
        return false;
    RasterRef r;
    r.base = reinterpret_cast<uint8_t*>(bits->baseAddr);
    r.bounds = bits->bounds;
    int32_t width = r.bounds.right - r.bounds.left;
    if (width < 0 || r.bounds.bottom < r.bounds.top)
        return false;
    // The high bit of rowBytes marks a PixMap, whose further fields may then be read; a plain
    // BitMap does not have them and is taken as one bit deep.
    if (bits->rowBytes & 0x8000) {
        const PixMap* pm = reinterpret_cast<const PixMap*>(bits);
        r.depth = pm->pixelSize;
        r.format = pm->pixelFormat;
        r.table = pm->pmTable;
        r.stride = bits->rowBytes & 0x3FFF;
    } else {
        r.depth = 1;
        r.stride = bits->rowBytes & 0x7FFF;
    }
    if (r.depth != 1 && r.depth != 2 && r.depth != 4 && r.depth != 8 && r.depth != 16 && r.depth != 32)
        return false;
    // Bits are rounded up to whole bytes: 10 pixels at depth 1 need (10 + 7) / 8 = 2 bytes.
    int32_t needed = (width * r.depth + 7) / 8;
    if (r.depth == 32 && r.stride < needed)
        r.stride = width * 4;   // wider than rowBytes can say: rows are exactly width pixels
    if (r.stride < needed)
        return false;
    *out = r;
    return true;
}

bool RasterOfPort(const GrafPort* port, RasterRef* out)
{
    // The cast works because RasterOfBits looks at the high bit of rowBytes to see that this is a
    // PixMap.
    if (!port->pixMap || !*port->pixMap || !RasterOfBits(reinterpret_cast<const BitMap*>(*port->pixMap), out))
        return false;
    // The port's own stride replaces the one worked out from rowBytes, since it can hold values
    // that field cannot.
    if (port->stride)
        out->stride = port->stride;
    return true;
}

// x and y count from the image's top-left pixel, not in local coordinates, and are not
// range-checked: callers clip and subtract the bounds' origin first.
uint32_t ReadPixel(const RasterRef& r, int32_t x, int32_t y)
{
    const uint8_t* row = r.base + static_cast<size_t>(y) * r.stride;
    switch (r.depth) {
    case 32: {
        if (r.format == k32ARGBPixelFormat) {
            const uint8_t* p = row + x * 4;
            return (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
        }
        uint32_t v;
        std::memcpy(&v, row + x * 4, 4);
        // The top byte is dropped, so values compare equal to those of ColorToPixel whatever
        // memory holds there.
        return v & 0xFFFFFF;
    }
    case 16:
        return (uint32_t(row[x * 2]) << 8) | row[x * 2 + 1];
    case 8:
        return row[x];
    default: {
        int32_t bit = x * r.depth;
        // The leftmost pixel sits in the high bits. At depth 2, x = 3 starts at bit 6 and gets
        // shift 8 - 2 - 6 = 0, while x = 0 gets shift 6.
        int shift = 8 - r.depth - (bit & 7);
        return (row[bit >> 3] >> shift) & ((1u << r.depth) - 1);
    }
    }
}

void WritePixel(const RasterRef& r, int32_t x, int32_t y, uint32_t pixel)
{
    uint8_t* row = r.base + static_cast<size_t>(y) * r.stride;
    switch (r.depth) {
    case 32: {
        if (r.format == k32ARGBPixelFormat) {
            uint8_t* p = row + x * 4;
            // The unused byte is written as 0xFF, matching the native-order branch below.
            p[0] = 0xFF;
            p[1] = static_cast<uint8_t>(pixel >> 16);
            p[2] = static_cast<uint8_t>(pixel >> 8);
            p[3] = static_cast<uint8_t>(pixel);
            return;
        }
        uint32_t v = pixel | 0xFF000000u;
        std::memcpy(row + x * 4, &v, 4);
        return;
    }
    case 16:
        row[x * 2] = static_cast<uint8_t>(pixel >> 8);
        row[x * 2 + 1] = static_cast<uint8_t>(pixel);
        return;
    case 8:
        row[x] = static_cast<uint8_t>(pixel);
        return;
    default: {
        int32_t bit = x * r.depth;
        int shift = 8 - r.depth - (bit & 7);
        // The mask confines the write to this pixel's bits, leaving its neighbours in the byte as
        // they were: at depth 4, x = 1 has mask 0x0F.
        uint8_t mask = static_cast<uint8_t>(((1u << r.depth) - 1) << shift);
        row[bit >> 3] = static_cast<uint8_t>((row[bit >> 3] & ~mask) | ((pixel << shift) & mask));
        return;
    }
    }
}

uint32_t ColorToPixel(const RasterRef& r, const RGBColor& c)
{
    uint32_t r8 = c.red >> 8, g8 = c.green >> 8, b8 = c.blue >> 8;
    switch (r.depth) {
    case 32:
        return (r8 << 16) | (g8 << 8) | b8;
    case 16:
        return ((c.red >> 11) << 10) | ((c.green >> 11) << 5) | (c.blue >> 11);
    default: {
        CTabHandle t = TableOf(r);
        if (!t)
            return 0;
        // The key serves depths 2 to 8. Depth 1 goes by weighted brightness against half of full
        // scale, 9 * 128 = 1152: yellow scores 255 * 7 = 1785 and gives 0 (white), pure green
        // scores 1020 and gives 1 (black).
        uint32_t key = ((c.red >> 11) << 10) | ((c.green >> 11) << 5) | (c.blue >> 11);
        // Exact white and black always find their entries (the quantised search could miss them).
        if (r.depth == 1)
            return (r8 * 3 + g8 * 4 + b8 * 2) >= 9 * 128 ? 0 : 1;
        // A table may have more entries than the depth can address; the mask keeps the index
        // within the pixel's bits.
        return InverseOf(t)[key] & ((1u << r.depth) - 1);
    }
    }
}

RGBColor PixelToColor(const RasterRef& r, uint32_t pixel)
{
    switch (r.depth) {
    case 32:
        return {Expand8((pixel >> 16) & 0xFF), Expand8((pixel >> 8) & 0xFF), Expand8(pixel & 0xFF)};
    case 16: {
        // Repeats the 5 bits down the 16-bit component, so the ends of the range are exact: 31
        // gives 0xFFFF, 0 gives 0, and 16 gives 0x8421.
        auto five = [](uint32_t v) { return static_cast<uint16_t>(((v << 11) | (v << 6) | (v << 1) | (v >> 4)) & 0xFFFF); };
        return {five((pixel >> 10) & 31), five((pixel >> 5) & 31), five(pixel & 31)};
    }
    default: {
        CTabHandle t = TableOf(r);
        if (!t)
            return {0, 0, 0};
        int count = (*t)->ctSize + 1;
        // The value fields are searched first, as the reverse of NearestIndex; a pixel that none
        // of them names is then taken as a position, and one beyond the table reads as black.
        for (int i = 0; i < count; ++i)
            if (static_cast<uint32_t>((*t)->ctTable[i].value & 0xFF) == pixel)
                return (*t)->ctTable[i].rgb;
        return pixel < static_cast<uint32_t>(count) ? (*t)->ctTable[pixel].rgb : RGBColor{0, 0, 0};
    }
    }
}

// Flips the bits of the pixel value, not the colour it shows: in an 8-bit image index 0 becomes
// 255. Doing it twice restores the pixel, which xor drawing depends on.
uint32_t InvertPixel(const RasterRef& r, uint32_t pixel)
{
    switch (r.depth) {
    case 32: return (~pixel) & 0xFFFFFF;
    case 16: return (~pixel) & 0x7FFF;
    default: return (~pixel) & ((1u << r.depth) - 1);
    }
}

void PortPixelsChanged(GrafPort* port, const pixman_box32_t* touched)
{
    // Comes before the early returns, so Cairo is told of direct writes even when the dirty area
    // does not grow.
    if (port->surface)
        cairo_surface_mark_dirty(port->surface);
    RasterRef r;
    if (!RasterOfPort(port, &r))
        return;
    bool isRect = false;
    // The extents are the clip's bounding box, so with a complex clip the dirty area may take in
    // pixels that were not painted.
    pixman_box32_t box = *pixman_region32_extents(const_cast<pixman_region32_t*>(EffectiveClip(port, &isRect)));
    if (touched) {
        box.x1 = std::max(box.x1, touched->x1);
        box.y1 = std::max(box.y1, touched->y1);
        box.x2 = std::min(box.x2, touched->x2);
        box.y2 = std::min(box.y2, touched->y2);
    }
    if (box.x1 >= box.x2 || box.y1 >= box.y2)
        return;
    // From local to device coordinates: with bounds.left at -20, local column 5 is device column
    // 25.
    box = {box.x1 - r.bounds.left, box.y1 - r.bounds.top, box.x2 - r.bounds.left, box.y2 - r.bounds.top};
    pixman_box32_t& d = port->dirty;
    // A clean area is replaced, not joined: a union with its empty box at (0, 0) would stretch the
    // area to the origin.
    if (d.x1 >= d.x2 || d.y1 >= d.y2) {
        d = box;
        return;
    }
    d = {std::min(d.x1, box.x1), std::min(d.y1, box.y1), std::max(d.x2, box.x2), std::max(d.y2, box.y2)};
}

// ---- Span painting ---------------------------------------------------------------------------------------

namespace {

// Resolves a PaintSpec against one raster, so that colours are looked up once per operation and
// not per pixel. It works in device pixels and does no clipping. It keeps a reference to the
// raster, which must outlive it.
struct Painter {
    const RasterRef& r;
    int16_t op;          // 0 copy, 1 or, 2 xor, 3 bic
    bool notPat;
    bool hiliteOn;
    Pattern pat;
    uint32_t forePix;
    uint32_t backPix;
    uint32_t hilitePix;

    Painter(const RasterRef& ras, const PaintSpec& spec) : r(ras)
    {
        int16_t mode = spec.mode;
        hiliteOn = spec.useHilite || mode == hilite;
        if (mode == grayishTextOr || mode == transparent)
            mode = patOr;
        // Modes outside 0 to 15 that were not mapped above paint as copy. For hilite the number
        // chosen has no effect on op's use, since the painting methods test hiliteOn first.
        if (mode < 0 || mode > 15)
            mode = hiliteOn ? patXor : patCopy;
        // The low two bits are the operation and bit 2 the inversion. patXor is 10, so op is 2 and
        // notPat false; notPatBic is 15, so op is 3 and notPat true.
        op = mode & 3;
        notPat = (mode & 4) != 0;
        pat = spec.pat;
        forePix = ColorToPixel(r, spec.fore);
        backPix = ColorToPixel(r, spec.back);
        hilitePix = ColorToPixel(r, spec.hilite);
    }

    void Apply(int32_t x, int32_t y, uint32_t bit) const
    {
        if (hiliteOn) {
            if (!bit)
                return;
            uint32_t p = ReadPixel(r, x, y);
            // Background and hilite pixels trade places and other pixels stay, so a second pass
            // undoes the first. The else matters: without it a pixel just written would be swapped
            // straight back.
            if (p == backPix)
                WritePixel(r, x, y, hilitePix);
            else if (p == hilitePix)
                WritePixel(r, x, y, backPix);
            return;
        }
        switch (op) {
        case 0: WritePixel(r, x, y, bit ? forePix : backPix); break;
        case 1: if (bit) WritePixel(r, x, y, forePix); break;
        case 2: if (bit) WritePixel(r, x, y, InvertPixel(r, ReadPixel(r, x, y))); break;
        default: if (bit) WritePixel(r, x, y, backPix); break;
        }
    }

    // Fills [x1, x2) of row y with one pixel value as fast as the depth allows.
    void Fill(int32_t y, int32_t x1, int32_t x2, uint32_t pixel) const
    {
        uint8_t* row = r.base + static_cast<size_t>(y) * r.stride;
        if (r.depth == 32 && r.format != k32ARGBPixelFormat) {
            std::fill(reinterpret_cast<uint32_t*>(row) + x1, reinterpret_cast<uint32_t*>(row) + x2,
                      pixel | 0xFF000000u);
        } else if (r.depth == 8) {
            std::memset(row + x1, static_cast<int>(pixel), static_cast<size_t>(x2 - x1));
        } else {
            for (int32_t x = x1; x < x2; ++x)
                WritePixel(r, x, y, pixel);
        }
    }

    // Whether every span paints one pixel value (*pixel, or nothing when *paints is false): a pattern of whole
    // rows all alike, in a mode that does not read the pixels it paints.
    bool Solid(bool* paints, uint32_t* pixel) const
    {
        uint8_t row = pat.pat[0];
        for (uint8_t other : pat.pat)
            if (other != row)
                return false;
        if (notPat)
            row = static_cast<uint8_t>(~row);
        if (hiliteOn || (row != 0xFF && row != 0x00))
            return false;
        const bool one = row == 0xFF;
        if (one && op == 2)
            return false;
        *paints = op == 0 || one;
        *pixel = op == 0 ? (one ? forePix : backPix) : op == 1 ? forePix : backPix;
        return true;
    }

    // Rows [y1, y2) and columns [x1, x2) in one pixel value, as Fill would paint them row by row.
    void FillBox(int32_t y1, int32_t y2, int32_t x1, int32_t x2, uint32_t pixel) const
    {
        if (r.depth == 32 && r.format != k32ARGBPixelFormat && x2 - x1 <= 2) {
            // A frame's sides: a pixel or two a row, written in place.
            uint8_t* row = r.base + static_cast<size_t>(y1) * r.stride + static_cast<size_t>(x1) * 4;
            const uint32_t word = pixel | 0xFF000000u;
            for (int32_t y = y1; y < y2; ++y, row += r.stride)
                for (int32_t x = 0; x < x2 - x1; ++x)
                    std::memcpy(row + 4 * x, &word, 4);
            return;
        }
        for (int32_t y = y1; y < y2; ++y)
            Fill(y, x1, x2, pixel);
    }

    void Span(int32_t y, int32_t x1, int32_t x2) const
    {
        uint8_t row = pat.pat[y & 7];
        if (notPat)
            row = static_cast<uint8_t>(~row);
        if (!hiliteOn && (row == 0xFF || row == 0x00)) {
            bool one = row == 0xFF;
            if (op == 0)
                Fill(y, x1, x2, one ? forePix : backPix);
            else if (one && op == 1)
                Fill(y, x1, x2, forePix);
            else if (one && op == 3)
                Fill(y, x1, x2, backPix);
            else if (one && op == 2)
                for (int32_t x = x1; x < x2; ++x)
                    WritePixel(r, x, y, InvertPixel(r, ReadPixel(r, x, y)));
            return;
        }
        for (int32_t x = x1; x < x2; ++x)
            Apply(x, y, (row >> (7 - (x & 7))) & 1);
    }
};

}  // namespace

void PaintSpans(GrafPort* port, const SpanList& spans, const PaintSpec& spec)
{
    if (port->vector) {
        VectorPaintSpans(port, spans, spec);
        return;
    }
    RasterRef r;
    if (spans.empty() || !RasterOfPort(port, &r))
        return;
    bool isRect = false;
    const pixman_region32_t* clip = EffectiveClip(port, &isRect);
    int nBoxes = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(const_cast<pixman_region32_t*>(clip), &nBoxes);
    if (nBoxes == 0)
        return;
    if (port->surface)
        cairo_surface_flush(port->surface);
    Painter painter(r, spec);
    const int32_t ox = r.bounds.left, oy = r.bounds.top;
    pixman_box32_t touched = {spans.front().x1, spans.front().y, spans.front().x2, spans.back().y + 1};
    for (const Span& s : spans) {
        touched.x1 = std::min(touched.x1, s.x1);
        touched.x2 = std::max(touched.x2, s.x2);
    }
    if (isRect) {
        const pixman_box32_t& e = boxes[0];
        for (const Span& s : spans) {
            if (s.y < e.y1 || s.y >= e.y2)
                continue;
            int32_t x1 = std::max(s.x1, e.x1), x2 = std::min(s.x2, e.x2);
            if (x1 < x2)
                painter.Span(s.y - oy, x1 - ox, x2 - ox);
        }
    } else {
        for (const Span& s : spans) {
            // First box whose band reaches below row s.y.
            const pixman_box32_t* b = std::lower_bound(boxes, boxes + nBoxes, s.y,
                                                       [](const pixman_box32_t& box, int32_t y) { return box.y2 <= y; });
            for (; b < boxes + nBoxes && b->y1 <= s.y; ++b) {
                if (b->x2 <= s.x1)
                    continue;
                if (b->x1 >= s.x2)
                    break;
                int32_t x1 = std::max(s.x1, b->x1), x2 = std::min(s.x2, b->x2);
                painter.Span(s.y - oy, x1 - ox, x2 - ox);
            }
        }
    }
    PortPixelsChanged(port, &touched);
}

bool PaintSolidBoxes(GrafPort* port, const pixman_box32_t* boxes, int count, const PaintSpec& spec)
{
    if (port->vector || count <= 0)
        return false;
    RasterRef r;
    if (!RasterOfPort(port, &r))
        return true;   // no pixels: the spans would paint nothing either
    bool isRect = false;
    const pixman_region32_t* clip = EffectiveClip(port, &isRect);
    int nBoxes = 0;
    const pixman_box32_t* clipBoxes = pixman_region32_rectangles(const_cast<pixman_region32_t*>(clip), &nBoxes);
    if (nBoxes == 0)
        return true;
    Painter painter(r, spec);
    bool paints = false;
    uint32_t pixel = 0;
    if (!isRect || !painter.Solid(&paints, &pixel))
        return false;
    if (port->surface)
        cairo_surface_flush(port->surface);
    const pixman_box32_t& e = clipBoxes[0];
    const int32_t ox = r.bounds.left, oy = r.bounds.top;
    pixman_box32_t touched = boxes[0];
    for (int i = 0; i < count; ++i) {
        const pixman_box32_t& b = boxes[i];
        touched = {std::min(touched.x1, b.x1), std::min(touched.y1, b.y1), std::max(touched.x2, b.x2),
                   std::max(touched.y2, b.y2)};
        const int32_t x1 = std::max(b.x1, e.x1), x2 = std::min(b.x2, e.x2);
        const int32_t y1 = std::max(b.y1, e.y1), y2 = std::min(b.y2, e.y2);
        if (paints && x1 < x2 && y1 < y2)
            painter.FillBox(y1 - oy, y2 - oy, x1 - ox, x2 - ox, pixel);
    }
    PortPixelsChanged(port, &touched);
    return true;
}
