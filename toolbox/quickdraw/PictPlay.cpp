// PictPlay.cpp - reading pictures: DrawPicture, QDValidatePicture, GetPicture.
//
// The player walks the opcodes of a copy of the picture's bytes (drawing may move handles) with a
// bounds-checked reader. Coordinates map from the picture's frame onto the destination rect; the
// picture's clip is intersected with the port's clip. The port's drawing state is saved before and
// restored after. Anything malformed (an unknown or unsupported opcode, a length past the end, a bad
// region, pixel data that do not unpack to their rows) stops the walk with badPictErr; what was drawn
// before stays. Reserved opcodes whose length the format defines are skipped.
#include "toolbox/quickdraw/QuickDraw.h"

#include "toolbox/quickdraw/PictFormat.h"
#include "toolbox/quickdraw/QuickDrawPrivate.h"
#include "toolbox/resources/Resources.h"

#include <algorithm>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using pict::Reader;

namespace pict {

// Each round reads one signed count byte and keeps two rules: i never passes srcSize and o never
// passes dstSize. The remaining room is compared by subtraction, so a long run cannot wrap the
// sum. Count byte 2 copies 3 literal bytes; count byte 254, read as -2, writes the next byte 3
// times.
bool UnpackBits(const uint8_t* src, size_t srcSize, uint8_t* dst, size_t dstSize)
{
    // Runs are copied or filled in whole chunks of 16 bytes where both sides have room for the last chunk
    // (drawn images are mostly runs of a few bytes): the bytes past a run are written again by the runs
    // after it.
    constexpr size_t kChunk = 16;
    size_t i = 0, o = 0;
    while (i < srcSize) {
        int8_t n = static_cast<int8_t>(src[i++]);
        if (n >= 0) {
            size_t len = static_cast<size_t>(n) + 1;
            if (len > srcSize - i || len > dstSize - o)
                return false;
            // The last chunk may reach up to 15 bytes past the run, hence the len + 15 test on
            // both buffers. A 3-byte literal copies 16 bytes but i and o advance by 3, so the next
            // run overwrites the surplus. Near the end of either buffer the exact copy is used
            // instead.
            if (srcSize - i >= len + kChunk - 1 && dstSize - o >= len + kChunk - 1) {
                for (size_t k = 0; k < len; k += kChunk)
                    std::memcpy(dst + o + k, src + i + k, kChunk);
            } else {
                std::memcpy(dst + o, src + i, len);
            }
            i += len;
            o += len;
        } else if (n != -128) {
            // Only counts -1 to -127 get here, giving runs of 2 to 128 bytes. The value -128 is
            // neither literal nor run: it is passed over and takes no data byte.
            size_t len = static_cast<size_t>(1 - n);
            if (i >= srcSize || len > dstSize - o)
                return false;
            if (dstSize - o >= len + kChunk - 1) {
                uint8_t chunk[kChunk];
                std::memset(chunk, src[i], kChunk);
                for (size_t k = 0; k < len; k += kChunk)
                    std::memcpy(dst + o + k, chunk, kChunk);
            } else {
                std::memset(dst + o, src[i], len);
            }
            ++i;
            o += len;
        }
    }
    // A row that ends early is as bad as one that overflows: a caller may only use dst when it was
    // filled to the last byte.
    return o == dstSize;
}

// Counts are in 16-bit units while i, o and the sizes stay in bytes: count byte 2 copies 6 bytes,
// count byte 254 writes one word 3 times, also 6 bytes. The two bytes of a word keep their stored
// order, so the output is still big-endian and ConvertRow reads it as such.
bool UnpackWords(const uint8_t* src, size_t srcSize, uint8_t* dst, size_t dstSize)
{
    size_t i = 0, o = 0;
    while (i < srcSize) {
        int8_t n = static_cast<int8_t>(src[i++]);
        if (n >= 0) {
            size_t len = (static_cast<size_t>(n) + 1) * 2;
            if (len > srcSize - i || len > dstSize - o)
                return false;
            std::memcpy(dst + o, src + i, len);
            i += len;
            o += len;
        } else if (n != -128) {
            size_t count = static_cast<size_t>(1 - n);
            // A run needs both bytes of its word in the source, so a single byte left over at the
            // end is refused here rather than read past.
            if (2 > srcSize - i || count * 2 > dstSize - o)
                return false;
            for (size_t k = 0; k < count; ++k) {
                dst[o++] = src[i];
                dst[o++] = src[i + 1];
            }
            i += 2;
        }
    }
    return o == dstSize;
}

}  // namespace pict

namespace {

constexpr int32_t kMaxPixels = 16 * 1024 * 1024;   // refuse pixel maps larger than this (bytes)

// The state of one walk, passed to every opcode handler. With draw false the opcodes are parsed
// and checked in full but the port is left alone, and dst is never set. The last... fields and
// penLoc hold recorded coordinates, not mapped ones, and are kept up to date in both modes,
// because later opcodes reuse them without storing them again.
struct Player {
    Reader in{nullptr, 0};
    bool v2 = false;
    bool draw = true;
    Rect frame;
    Rect dst;
    GrafPort* port = nullptr;
    RgnHandle baseClip;        // the port's clip before playback
    Point penLoc = {0, 0};
    Point ovSize = {0, 0};
    Rect lastRect = {0, 0, 0, 0};
    std::vector<uint8_t> lastPoly;
    std::vector<uint8_t> lastRgn;
    int16_t lastStart = 0, lastAngle = 0;

    Point origin = {0, 0};     // what SetOrigin moved the recording port's coordinates by, in total

    // Recorded coordinates, back in the frame's coordinates, then onto the destination.
    Point Map(Point p) const
    {
        // The origin comes off first, because frame is expressed in the coordinates from before
        // any origin change. With origin.h 10 and a frame 0 to 100 wide drawn onto 0 to 200, a
        // recorded h of 30 becomes 20 and then 40.
        p.h = static_cast<int16_t>(p.h - origin.h);
        p.v = static_cast<int16_t>(p.v - origin.v);
        if (draw)
            MapPt(&p, &frame, &dst);
        return p;
    }
    Rect Map(Rect r) const
    {
        OffsetRect(&r, static_cast<int16_t>(-origin.h), static_cast<int16_t>(-origin.v));
        if (draw)
            MapRect(&r, &frame, &dst);
        return r;
    }
};

// Region data at the reader: its bytes (size word included), or false.
bool ReadRegionBytes(Player& pl, std::vector<uint8_t>* out)
{
    // The size word counts itself, so it is read to learn the length and the reader is then set
    // back to take the whole block. Ten bytes, the size word and a bounding rect, is the least a
    // region can have.
    size_t start = pl.in.pos;
    uint16_t size = pl.in.U16();
    if (pl.in.bad || size < 10)
        return false;
    pl.in.pos = start;
    const uint8_t* p = pl.in.Take(size);
    if (!p)
        return false;
    out->assign(p, p + size);
    // The data are decoded once into a scratch region purely as a check, so a malformed region
    // stops the walk even when nothing is drawn, and MakeRegion can later decode the same bytes
    // without testing the result.
    pixman_region32_t check;
    bool ok = DecodeRegionData(out->data(), out->size(), &check);
    pixman_region32_fini(&check);
    return ok;
}

// A region from stored bytes, mapped to the destination.
RgnHandle MakeRegion(Player& pl, const std::vector<uint8_t>& bytes)
{
    // The caller owns the region and must dispose of it. The bytes must have passed
    // ReadRegionBytes. When the new region has no pixman region behind it, the handle is returned
    // as it is.
    RgnHandle rgn = NewRgn();
    pixman_region32_t* r = RegionOf(rgn);
    if (!r)
        return rgn;
    // The empty region made by NewRgn is released before DecodeRegionData builds a new one in the
    // same place; skipping this would lose whatever the old one held.
    pixman_region32_fini(r);
    DecodeRegionData(bytes.data(), bytes.size(), r);
    SyncRegion(rgn);
    // Same order as Player::Map: take off the recorded origin, then scale from frame to
    // destination.
    OffsetRgn(rgn, static_cast<int16_t>(-pl.origin.h), static_cast<int16_t>(-pl.origin.v));
    if (pl.draw)
        MapRgn(rgn, &pl.frame, &pl.dst);
    return rgn;
}

// Past the end of the data the pattern comes back all zero and the reader is marked bad, which the
// caller in Step turns into a failed walk.
Pattern ReadPattern(Player& pl)
{
    Pattern p;
    const uint8_t* b = pl.in.Take(8);
    if (b)
        std::memcpy(p.pat, b, 8);
    else
        std::memset(p.pat, 0, 8);
    return p;
}

// The three reads are separate statements because each one moves the reader: the order red, green,
// blue is the stored order.
RGBColor ReadRGB(Player& pl)
{
    RGBColor c;
    c.red = pl.in.U16();
    c.green = pl.in.U16();
    c.blue = pl.in.U16();
    return c;
}

bool DoClip(Player& pl)
{
    std::vector<uint8_t> bytes;
    if (!ReadRegionBytes(pl, &bytes))
        return false;
    if (!pl.draw)
        return true;
    RgnHandle rgn = MakeRegion(pl, bytes);
    // The new clip is cut against the port's clip from before playback, not against the clip of
    // the previous clip opcode. A later clip can therefore be wider than an earlier one, but never
    // reaches outside what the caller allowed.
    SectRgn(rgn, pl.baseClip, rgn);
    SetClip(rgn);
    DisposeRgn(rgn);
    return true;
}

// Scales the pen by the ratio of destination to frame, each axis on its own, with integer
// division. A 3-pixel pen in a frame 100 wide drawn 50 wide becomes 3 * 50 / 100 = 1. A frame with
// no width or height leaves that axis unscaled, which also avoids dividing by zero.
void PenScaled(Player& pl, Point size)
{
    if (!pl.draw)
        return;
    int32_t fw = pl.frame.right - pl.frame.left, fh = pl.frame.bottom - pl.frame.top;
    int32_t dw = pl.dst.right - pl.dst.left, dh = pl.dst.bottom - pl.dst.top;
    int32_t w = fw > 0 ? size.h * dw / fw : size.h, h = fh > 0 ? size.v * dh / fh : size.v;
    // A pen that was visible stays at least one pixel; without this, a 1-pixel line drawn at half
    // size would vanish. A recorded size of 0 stays 0.
    if (size.h > 0 && w == 0)
        w = 1;
    if (size.v > 0 && h == 0)
        h = 1;
    PenSize(static_cast<int16_t>(w), static_cast<int16_t>(h));
}

// The opcode itself says what to draw: the high digit picks the shape and the low three bits the
// verb. For example 0x0059 is an oval with verb 1, and its 0x08 bit, already handled by Step,
// means the last rect was reused.
void ShapeRect(Player& pl, uint16_t op, const Rect& r)
{
    if (!pl.draw)
        return;
    GrafVerb verb = static_cast<GrafVerb>(op & 7);
    Rect m = pl.Map(r);
    switch (op & 0xF0) {
    case 0x30: RectVerb(verb, &m); break;
    case 0x40: {
        // The corner oval scales with the picture, without its offset.
        Rect f0 = pl.frame, d0 = pl.dst;
        // Both rects are moved to (0, 0) so that MapRect only scales. With a frame 100 wide drawn
        // 200 wide, an oval width of 16 gives 32 wherever the picture is placed.
        OffsetRect(&f0, static_cast<int16_t>(-f0.left), static_cast<int16_t>(-f0.top));
        OffsetRect(&d0, static_cast<int16_t>(-d0.left), static_cast<int16_t>(-d0.top));
        Rect o = {0, 0, pl.ovSize.v, pl.ovSize.h};
        MapRect(&o, &f0, &d0);
        RRectVerb(verb, &m, o.right, o.bottom);
        break;
    }
    case 0x50: OvalVerb(verb, &m); break;
    default: ArcVerb(verb, &m, pl.lastStart, pl.lastAngle); break;
    }
}

// Polygon data are a size word, a bounding rect and 4-byte points, so the size must be 10 plus a
// multiple of 4: 22 means 3 points. The raw bytes are kept in lastPoly, and a "same" opcode maps
// them again with the origin in force at that time.
bool DoPoly(Player& pl, uint16_t op, bool same)
{
    if (!same) {
        size_t start = pl.in.pos;
        uint16_t size = pl.in.U16();
        if (pl.in.bad || size < 10 || ((size - 10) & 3))
            return false;
        pl.in.pos = start;
        const uint8_t* p = pl.in.Take(size);
        if (!p)
            return false;
        pl.lastPoly.assign(p, p + size);
    }
    // A "same" opcode with no polygon before it is malformed.
    if (pl.lastPoly.size() < 10)
        return false;
    if (!pl.draw)
        return true;
    int32_t count = static_cast<int32_t>((pl.lastPoly.size() - 10) / 4);
    PolyHandle poly(NewHandleClear(static_cast<Size>(10 + 4 * count)));
    // Running out of memory skips this one polygon; the data were good, so the walk goes on.
    if (!poly)
        return true;
    (*poly)->polySize = static_cast<int16_t>(10 + 4 * count);
    // A second reader runs over the kept bytes, leaving the picture's own reader where the next
    // opcode starts. The stored size word is skipped because polySize has been filled in from the
    // point count.
    Reader pr{pl.lastPoly.data(), pl.lastPoly.size()};
    pr.Skip(2);
    (*poly)->polyBBox = pl.Map(pr.R());
    for (int32_t i = 0; i < count; ++i)
        (*poly)->polyPoints[i] = pl.Map(pr.P());
    PolyVerb(static_cast<GrafVerb>(op & 7), poly);
    KillPoly(poly);
    return true;
}

bool DoRgn(Player& pl, uint16_t op, bool same)
{
    if (!same && !ReadRegionBytes(pl, &pl.lastRgn))
        return false;
    // Empty here means a "same" opcode arrived before any region was stored, since a region that
    // was read has at least 10 bytes.
    if (pl.lastRgn.empty())
        return false;
    if (!pl.draw)
        return true;
    RgnHandle rgn = MakeRegion(pl, pl.lastRgn);
    RgnVerb(static_cast<GrafVerb>(op & 7), rgn);
    DisposeRgn(rgn);
    return true;
}

// The position comes in recorded coordinates. The bytes are taken before the draw test, so a
// check-only walk passes over the text too.
bool DoText(Player& pl, Point at, uint8_t count)
{
    const uint8_t* text = pl.in.Take(count);
    if (!text)
        return false;
    if (!pl.draw)
        return true;
    Point p = pl.Map(at);
    GrafPort* port = CurrentPort();
    port->pnLoc = p;
    int32_t fh = pl.frame.bottom - pl.frame.top, dh = pl.dst.bottom - pl.dst.top;
    // Points are written v first, so this hands the text procedure a vertical ratio of destination
    // height to frame height and a horizontal one of 1 to 1. The floor of 1 keeps a zero height
    // out of the ratio.
    Point numer = {static_cast<int16_t>(std::max(1, dh)), 1}, denom = {static_cast<int16_t>(std::max(1, fh)), 1};
    if (port->procs && port->procs->textProc)
        port->procs->textProc(count, text, numer, denom);
    else
        StdText(count, text, numer, denom);
    return true;
}

bool DoLine(Player& pl, Point from, Point to)
{
    // The pen is remembered unmapped and also when nothing is drawn: the opcodes that start from
    // the current pen add their offsets in recorded coordinates, and Map is applied once, at
    // drawing time.
    pl.penLoc = to;
    if (!pl.draw)
        return true;
    Point a = pl.Map(from), b = pl.Map(to);
    MoveTo(a.h, a.v);
    LineTo(b.h, b.v);
    return true;
}

// Comments draw nothing. They are passed on only when the port is itself recording a picture, so
// that playing one picture into another keeps them. The data are read in either case to stay in
// step with the opcodes.
bool DoComment(Player& pl, bool isLong)
{
    int16_t kind = pl.in.S16();
    if (!isLong) {
        if (pl.in.bad)
            return false;
        if (pl.draw && CurrentPort()->picSave)
            PicComment(kind, 0, nullptr);   // a comment without data: begin and end markers
        return true;
    }
    uint16_t size = pl.in.U16();
    const uint8_t* data = pl.in.Take(size);
    if (!data)
        return false;
    if (pl.draw && CurrentPort()->picSave) {
        Handle h = NewHandle(size);
        // Without memory for the handle the comment is dropped and playback continues.
        if (h) {
            std::memcpy(*h, data, size);
            PicComment(kind, static_cast<int16_t>(size), h);
            DisposeHandle(h);
        }
    }
    return true;
}

// Reads the rows of a pixel image (rowBytes x height, or 3 planes for packType 4), handing each unpacked row
// to take(y, row, repeated): unpackedRow bytes, valid for that call only; repeated when the row holds the
// same bytes as the one before it.
template <typename TakeRow>
bool ReadRows(Player& pl, int32_t rowBytes, int32_t height, int16_t packType, int32_t unpackedRow, TakeRow take)
{
    // The product is taken in 64 bits: 32767 rows of 131068 bytes would not fit in 32. The height
    // test lets zero rows through, which then succeed without reading anything.
    if (rowBytes <= 0 || height < 0 || static_cast<int64_t>(unpackedRow) * height > kMaxPixels)
        return false;
    std::vector<uint8_t> unpacked;
    const uint8_t* previous = nullptr;   // the last packed row unpacked
    size_t previousCount = 0;
    for (int32_t y = 0; y < height; ++y) {
        // These rows are stored plainly, with no count in front. They are handed on straight from
        // the picture's bytes, so nothing is copied into the buffer and previous is left alone.
        if (rowBytes < 8 || packType == 1 || packType == 2) {
            const uint8_t* p = pl.in.Take(static_cast<size_t>(unpackedRow));
            if (!p)
                return false;
            take(y, p, false);
            continue;
        }
        // The width of the count depends on rowBytes, not on the count: rows of up to 250 bytes
        // have a one-byte count, longer ones a two-byte count. Reading the wrong width would shift
        // every row after it.
        size_t count = rowBytes > 250 ? pl.in.U16() : pl.in.U8();
        const uint8_t* p = pl.in.Take(count);
        if (!p)
            return false;
        // Drawn images repeat most of their rows (a chart's bars, a page's margins): a row packed as the one
        // before it unpacks as it did, and is not unpacked again.
        if (previous != nullptr && count == previousCount && std::memcmp(previous, p, count) == 0) {
            take(y, unpacked.data(), true);
            continue;
        }
        unpacked.resize(static_cast<size_t>(unpackedRow));
        bool ok = packType == 3 ? pict::UnpackWords(p, count, unpacked.data(), unpacked.size())
                                : pict::UnpackBits(p, count, unpacked.data(), unpacked.size());
        if (!ok)
            return false;
        previous = p;
        previousCount = count;
        take(y, unpacked.data(), false);
    }
    return true;
}

// What DoBits needs to know of an image to unpack and convert it; the defaults describe a one-bit
// image. The table is indexed by pixel value and holds 2 to the power pixelSize colours; it stays
// empty for direct images.
struct PixInfo {
    int32_t rowBytes = 0;
    Rect bounds = {0, 0, 0, 0};
    int16_t packType = 0;
    int16_t pixelSize = 1;
    int16_t cmpCount = 1;
    std::vector<RGBColor> table;
};

// Reads the fields in stored order, keeping only those used later. Direct images end with the
// fixed part; indexed ones go on with a colour table. The reader is left just before the source
// rect.
bool ReadPixMapHeader(Player& pl, PixInfo* info, bool direct)
{
    // The top two bits of the word are flags, not part of the row length; DoBits has already used
    // the highest to tell a pixel map from a bitmap.
    info->rowBytes = pl.in.U16() & 0x3FFF;
    info->bounds = pl.in.R();
    pl.in.U16();                       // pmVersion
    info->packType = pl.in.S16();
    pl.in.Skip(4 + 8);                 // packSize, hRes, vRes
    pl.in.U16();                       // pixelType
    info->pixelSize = pl.in.S16();
    info->cmpCount = pl.in.S16();
    pl.in.U16();                       // cmpSize
    pl.in.Skip(12);                    // planeBytes, pmTable, reserved
    if (pl.in.bad)
        return false;
    if (direct)
        return info->pixelSize == 16 || info->pixelSize == 32;
    if (info->pixelSize != 1 && info->pixelSize != 2 && info->pixelSize != 4 && info->pixelSize != 8)
        return false;
    pl.in.Skip(4);                     // ctSeed
    uint16_t flags = pl.in.U16();
    // The table stores its entry count less one: 255 means 256 entries and -1 an empty table.
    int32_t size = pl.in.S16() + 1;
    if (pl.in.bad || size < 0 || size > 256)
        return false;
    // Every possible pixel value gets a colour, black unless an entry sets it, so a short or
    // sparse table leaves no gaps.
    info->table.assign(static_cast<size_t>(1) << info->pixelSize, RGBColor{0, 0, 0});
    for (int32_t i = 0; i < size; ++i) {
        int16_t value = pl.in.S16();
        RGBColor c = ReadRGB(pl);
        // With the top flag bit set the entries stand in order and their value words are ignored;
        // otherwise the value word says which pixel value the colour belongs to. An entry outside
        // the table, such as value 7 in a 2-bit image, is read and dropped, so the reader stays in
        // step.
        int32_t index = (flags & 0x8000) ? i : value;
        if (index >= 0 && index < static_cast<int32_t>(info->table.size()))
            info->table[static_cast<size_t>(index)] = c;
    }
    return !pl.in.bad;
}

// Native 32-bit words 0xFFRRGGBB, the ports' own pixel format, so a plain copy moves whole rows.
inline uint32_t Native(uint32_t red, uint32_t green, uint32_t blue)
{
    return 0xFF000000u | (red << 16) | (green << 8) | blue;
}

// The native words of an indexed image's pixel values 0 ... 255 (black beyond its table).
std::vector<uint32_t> NativeTable(const PixInfo& info)
{
    // Always 256 words, even for a 1-bit image, so that any pixel value masked to a byte is a
    // valid index. The colours keep their high byte: 0x8000 becomes 0x80.
    std::vector<uint32_t> colors(256, Native(0, 0, 0));
    for (size_t v = 0; v < std::min<size_t>(info.table.size(), 256); ++v)
        colors[v] = Native(info.table[v].red >> 8, info.table[v].green >> 8, info.table[v].blue >> 8);
    return colors;
}

// One row of decoded pixels as native words; colors: NativeTable's, for indexed images.
void ConvertRow(const PixInfo& info, const uint8_t* row, int32_t width, int32_t unpackedRow,
                const std::vector<uint32_t>& colors, uint32_t* out)
{
    if (info.pixelSize == 32) {
        if (info.packType == 4) {
            // The row holds whole planes one after another. With four components the first plane
            // is passed over: for width 10, red starts at byte 10, green at 20 and blue at 30.
            // With three, red starts at 0.
            const uint8_t* red = row + (info.cmpCount == 4 ? width : 0);
            const uint8_t* green = red + width;
            const uint8_t* blue = green + width;
            int32_t x = 0;
#if defined(__SSE2__)
            // Sixteen pixels at a time: the planes' bytes interleaved into B, G, R, A, a native word each.
            const __m128i opaque = _mm_set1_epi8(static_cast<char>(0xFF));
            for (; x + 16 <= width; x += 16) {
                const __m128i r = _mm_loadu_si128(reinterpret_cast<const __m128i*>(red + x));
                const __m128i g = _mm_loadu_si128(reinterpret_cast<const __m128i*>(green + x));
                const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(blue + x));
                // Bytes are paired first as B,G and R,255, then the pairs are interleaved as
                // 16-bit units, giving B,G,R,255 in memory. Read as a little-endian word that is
                // the same 0xFFRRGGBB that Native builds, so both loops must agree if the format
                // changes.
                const __m128i bgLow = _mm_unpacklo_epi8(b, g), bgHigh = _mm_unpackhi_epi8(b, g);
                const __m128i raLow = _mm_unpacklo_epi8(r, opaque), raHigh = _mm_unpackhi_epi8(r, opaque);
                __m128i* to = reinterpret_cast<__m128i*>(out + x);
                _mm_storeu_si128(to, _mm_unpacklo_epi16(bgLow, raLow));
                _mm_storeu_si128(to + 1, _mm_unpackhi_epi16(bgLow, raLow));
                _mm_storeu_si128(to + 2, _mm_unpacklo_epi16(bgHigh, raHigh));
                _mm_storeu_si128(to + 3, _mm_unpackhi_epi16(bgHigh, raHigh));
            }
#endif
            // Finishes what the 16-pixel loop left, or does the whole row without SSE2. For width
            // 35 the first loop does 32 pixels and this one 3.
            for (; x < width; ++x)
                out[x] = Native(red[x], green[x], blue[x]);
        } else if (info.packType == 2) {
            // This packing drops the unused byte, leaving three bytes a pixel: red, green, blue.
            for (int32_t x = 0; x < width; ++x)
                out[x] = Native(row[x * 3], row[x * 3 + 1], row[x * 3 + 2]);
        } else {
            // Four bytes a pixel, the first of them unused.
            for (int32_t x = 0; x < width; ++x)
                out[x] = Native(row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]);
        }
        return;
    }
    if (info.pixelSize == 16) {
        for (int32_t x = 0; x < width; ++x) {
            // Five bits a component, with the top bit ignored. Multiplying by 255 before dividing
            // by 31 makes 31 come out as exactly 255; 16 gives 131.
            const uint32_t v = ReadBEU16(row + x * 2);
            out[x] = Native(((v >> 10) & 31) * 255 / 31, ((v >> 5) & 31) * 255 / 31, (v & 31) * 255 / 31);
        }
        return;
    }
    // The row is dressed up as a one-row raster so that ReadPixel can pick out pixels of 1, 2, 4
    // or 8 bits; y is therefore 0 whatever row of the image this is. The const is cast away only
    // to fit the field, and the row is just read.
    RasterRef indexed;
    indexed.depth = info.pixelSize;
    indexed.base = const_cast<uint8_t*>(row);
    indexed.stride = unpackedRow;
    for (int32_t x = 0; x < width; ++x)
        out[x] = colors[ReadPixel(indexed, x, 0) & 0xFF];
}

// Whether a pixel image is one bit deep with the white-and-black table: it keeps its one-bit meaning for the
// transfer modes and is drawn from its bits.
bool IsPlainBitmap(const PixInfo& info)
{
    return info.pixelSize == 1 && info.table.size() == 2 && info.table[1].red == 0 && info.table[0].red == 0xFFFF;
}

// Draws a decoded image through CopyBits: a plain bitmap from its bits (rows of unpackedRow bytes), any
// other from its pixels converted to native words (width a row).
void DrawPixels(Player& pl, const PixInfo& info, const uint8_t* bits, int32_t unpackedRow, const uint32_t* rgb,
                const Rect& srcRect, const Rect& dstRect, int16_t mode, RgnHandle mask)
{
    int32_t width = info.bounds.right - info.bounds.left;
    PixMap pm = {};
    pm.baseAddr = reinterpret_cast<Ptr>(const_cast<uint32_t*>(rgb));
    pm.rowBytes = static_cast<int16_t>(0x8000 | std::min(width * 4, 0x3FFF));
    pm.bounds = info.bounds;
    pm.pixelType = 16;
    pm.pixelSize = 32;
    pm.cmpCount = 3;
    pm.cmpSize = 8;
    pm.pixelFormat = k32BGRAPixelFormat;
    BitMap bm = {};
    // A pixel map is passed through the BitMap pointer that QuickDraw's bit procedures take; the
    // high bit set in its rowBytes marks it as a pixel map.
    const BitMap* src = reinterpret_cast<const BitMap*>(&pm);
    if (bits) {
        bm.baseAddr = reinterpret_cast<Ptr>(const_cast<uint8_t*>(bits));
        bm.rowBytes = static_cast<int16_t>(unpackedRow);
        bm.bounds = info.bounds;
        src = &bm;
    }
    // Only the destination is mapped here. The source rect stays in the image's own bounds
    // coordinates, and the mask was already mapped by MakeRegion.
    Rect d = pl.Map(dstRect);
    RgnHandle mapped = mask;
    GrafPort* port = CurrentPort();
    // The port's own procedure, when it has one, takes the place of the standard one, as for text.
    if (port->procs && port->procs->bitsProc)
        port->procs->bitsProc(src, &srcRect, &d, mode, mapped);
    else
        StdBits(src, &srcRect, &d, mode, mapped);
}

// Handles all six image opcodes: header, source and destination rects, mode, an optional mask
// region, then the rows. The rows are unpacked into a buffer before anything is drawn, so an image
// with one bad row leaves no trace in the port.
bool DoBits(Player& pl, uint16_t op)
{
    bool direct = op == pict::kDirectBitsRect || op == pict::kDirectBitsRgn;
    bool withRgn = op == pict::kBitsRgn || op == pict::kPackBitsRgn || op == pict::kDirectBitsRgn;
    bool packed = op != pict::kBitsRect && op != pict::kBitsRgn;
    PixInfo info;
    if (direct)
        pl.in.Skip(4);   // baseAddr
    // The row word is looked at and then put back, because both kinds of header begin with it: its
    // high bit chooses a pixel map header over a plain bitmap's.
    size_t start = pl.in.pos;
    uint16_t rowWord = pl.in.U16();
    pl.in.pos = start;
    if (pl.in.bad)
        return false;
    if (direct || (rowWord & 0x8000)) {
        if (!ReadPixMapHeader(pl, &info, direct))
            return false;
    } else {
        info.rowBytes = pl.in.U16() & 0x3FFF;
        info.bounds = pl.in.R();
        info.pixelSize = 1;
        // Value 0 is white and 1 black, the table IsPlainBitmap looks for, so an old-style bitmap
        // takes the one-bit path below.
        info.table = {RGBColor{0xFFFF, 0xFFFF, 0xFFFF}, RGBColor{0, 0, 0}};
    }
    Rect srcRect = pl.in.R(), dstRect = pl.in.R();
    int16_t mode = pl.in.S16();
    std::vector<uint8_t> maskBytes;
    if (withRgn && !ReadRegionBytes(pl, &maskBytes))
        return false;
    // The bounds are 16-bit, so their difference can reach 65535; anything over 32767 is refused
    // along with empty and inverted bounds. This keeps the products below within 32 bits.
    int32_t width = info.bounds.right - info.bounds.left, height = info.bounds.bottom - info.bounds.top;
    if (pl.in.bad || width <= 0 || height <= 0 || width > 32767 || height > 32767)
        return false;
    // Bits rounded up to whole bytes: a 1-bit image 10 pixels wide needs (10 + 7) / 8 = 2.
    int32_t needed = (width * info.pixelSize + 7) / 8;
    // The unpacked opcodes store their rows plainly whatever the header says, and type 1 makes
    // ReadRows take them so.
    int16_t packType = packed ? info.packType : 1;
    if (info.pixelSize == 32 && packType == 0)
        packType = 4;
    // The rows are read, and then converted, as the packing they are stored in: 32-bit rows of the default
    // packing hold component planes.
    info.packType = packType;
    // The length of a row once unpacked, which is not rowBytes for every packing: 32-bit rows 10
    // pixels wide take 40 bytes plainly, 30 as three planes or as packed triples.
    int32_t unpackedRow = info.rowBytes;
    if (info.pixelSize == 32 && packType == 4)
        unpackedRow = width * info.cmpCount;
    else if (info.pixelSize == 32 && packType == 2)
        unpackedRow = width * 3;
    // ConvertRow trusts the width, so a row too short to hold that many pixels must be turned away
    // here.
    if (info.rowBytes < needed || (info.pixelSize == 32 && info.cmpCount != 3 && info.cmpCount != 4))
        return false;
    if (!pl.draw)
        return ReadRows(pl, info.rowBytes, height, packType, unpackedRow, [](int32_t, const uint8_t*, bool) {});
    // Each row converted as it is unpacked; nothing is drawn unless every row reads.
    std::vector<uint8_t> bits;
    std::unique_ptr<uint32_t[]> rgb;
    const size_t rowSize = static_cast<size_t>(unpackedRow);
    bool read = false;
    // ReadRows makes the same test, but the buffers below are allocated before it is called.
    if (static_cast<int64_t>(unpackedRow) * height > kMaxPixels)
        return false;
    if (IsPlainBitmap(info)) {
        bits.resize(rowSize * static_cast<size_t>(height));
        read = ReadRows(pl, info.rowBytes, height, packType, unpackedRow, [&](int32_t y, const uint8_t* row, bool) {
            std::memcpy(bits.data() + static_cast<size_t>(y) * rowSize, row, rowSize);
        });
    } else {
        // The words are left unset on purpose: each row is written by ReadRows' callback, and a
        // read that stops early returns before they are drawn.
        rgb.reset(new uint32_t[static_cast<size_t>(width) * static_cast<size_t>(height)]);
        const std::vector<uint32_t> colors = info.pixelSize <= 8 ? NativeTable(info) : std::vector<uint32_t>();
        const size_t pixels = static_cast<size_t>(width);
        read = ReadRows(pl, info.rowBytes, height, packType, unpackedRow,
                        [&](int32_t y, const uint8_t* row, bool repeated) {
                            uint32_t* out = rgb.get() + static_cast<size_t>(y) * pixels;
                            // The row above has the same packed bytes and is already converted, so
                            // its native words are copied. Row 0 is never reported as repeated, so
                            // there is always a row above.
                            if (repeated)
                                std::memcpy(out, out - pixels, pixels * 4);
                            else
                                ConvertRow(info, row, width, unpackedRow, colors, out);
                        });
    }
    if (!read)
        return false;
    RgnHandle mask = withRgn ? MakeRegion(pl, maskBytes) : RgnHandle();
    DrawPixels(pl, info, bits.empty() ? nullptr : bits.data(), unpackedRow, rgb.get(), srcRect, dstRect, mode, mask);
    if (mask)
        DisposeRgn(mask);
    return true;
}

// Skips reserved opcodes whose data length the format defines. False for opcodes with no defined length.
bool SkipReserved(Player& pl, uint16_t op)
{
    // Opcodes with no data at all: there is nothing to skip.
    if ((op >= 0x0017 && op <= 0x0019) || (op >= 0x003D && op <= 0x003F) || (op >= 0x004D && op <= 0x004F)
        || (op >= 0x005D && op <= 0x005F) || (op >= 0x006D && op <= 0x006F) || (op >= 0x007D && op <= 0x007F)
        || (op >= 0x008D && op <= 0x008F) || (op >= 0x00B0 && op <= 0x00CF) || (op >= 0x8000 && op <= 0x80FF))
        return true;
    // The unused verbs of the rect shapes still carry a rect of 8 bytes.
    if ((op >= 0x0035 && op <= 0x0037) || (op >= 0x0045 && op <= 0x0047) || (op >= 0x0055 && op <= 0x0057)) {
        pl.in.Skip(8);
        return !pl.in.bad;
    }
    // The unused arc verbs carry a rect and two angles, 12 bytes.
    if (op >= 0x0065 && op <= 0x0067) {
        pl.in.Skip(12);
        return !pl.in.bad;
    }
    // A two-byte length comes first and does not count itself.
    if ((op >= 0x0024 && op <= 0x0027) || op == 0x002F || (op >= 0x0092 && op <= 0x0097)
        || (op >= 0x009C && op <= 0x009F) || (op >= 0x00A2 && op <= 0x00AF)
        || (op >= 0x0075 && op <= 0x0077) || (op >= 0x0085 && op <= 0x0087)) {
        pl.in.Skip(pl.in.U16());
        return !pl.in.bad;
    }
    // As above with a four-byte length.
    if ((op >= 0x00D0 && op <= 0x00FE) || (op >= 0x8100)) {
        pl.in.Skip(pl.in.U32());
        return !pl.in.bad;
    }
    // The high byte of the opcode gives the number of data words: 0x0200 is followed by 2 * 2 = 4
    // bytes. The picture header opcode is left out because it has a fixed length of its own, which
    // Walk skips.
    if (op >= 0x0100 && op <= 0x7FFF && op != 0x0C00) {
        pl.in.Skip(static_cast<size_t>(op >> 8) * 2);
        return !pl.in.bad;
    }
    return false;
}

// One opcode; false on malformed data.
bool Step(Player& pl, uint16_t op, bool* done)
{
    Reader& in = pl.in;
    GrafPort* port = CurrentPort();
    switch (op) {
    case pict::kNOP: return true;
    case pict::kEndPic: *done = true; return true;
    case pict::kClip: return DoClip(pl);
    case pict::kBkPat: { Pattern p = ReadPattern(pl); if (pl.draw) port->bkPat = p; return !in.bad; }
    case pict::kPnPat: { Pattern p = ReadPattern(pl); if (pl.draw) port->pnPat = p; return !in.bad; }
    case pict::kFillPat: { Pattern p = ReadPattern(pl); if (pl.draw) port->fillPat = p; return !in.bad; }
    case pict::kTxFont: { int16_t v = in.S16(); if (pl.draw) TextFont(v); return !in.bad; }
    case pict::kTxFace: { uint8_t v = in.U8(); if (pl.draw) TextFace(v); return !in.bad; }
    case pict::kTxMode: { int16_t v = in.S16(); if (pl.draw) TextMode(v); return !in.bad; }
    case pict::kTxSize: {
        int16_t v = in.S16();
        if (pl.draw) {
            int32_t fh = pl.frame.bottom - pl.frame.top, dh = pl.dst.bottom - pl.dst.top;
            // Text scales with the picture's height: size 12 in a frame 100 high drawn 50 high
            // becomes 6. The lower bound of 1 keeps strong reductions from rounding to 0.
            TextSize(static_cast<int16_t>(fh > 0 ? std::clamp<int32_t>(v * dh / fh, 1, 32767) : v));
        }
        return !in.bad;
    }
    case pict::kSpExtra: in.Skip(4); return !in.bad;
    case pict::kTxRatio: in.Skip(8); return !in.bad;
    case pict::kPnSize: { Point p = in.P(); PenScaled(pl, p); return !in.bad; }
    case pict::kPnMode: { int16_t v = in.S16(); if (pl.draw) PenMode(v); return !in.bad; }
    case pict::kOvSize: pl.ovSize = in.P(); return !in.bad;
    case pict::kOrigin:
        // The operands are offsets, not a new position, so they add up over the picture; Map takes
        // the total off again.
        pl.origin.h = static_cast<int16_t>(pl.origin.h + in.S16());
        pl.origin.v = static_cast<int16_t>(pl.origin.v + in.S16());
        return !in.bad;
    case pict::kFgColor: { int32_t c = static_cast<int32_t>(in.U32()); if (pl.draw) ForeColor(c); return !in.bad; }
    case pict::kBkColor: { int32_t c = static_cast<int32_t>(in.U32()); if (pl.draw) BackColor(c); return !in.bad; }
    case pict::kRGBFgCol: { RGBColor c = ReadRGB(pl); if (pl.draw) RGBForeColor(&c); return !in.bad; }
    case pict::kRGBBkCol: { RGBColor c = ReadRGB(pl); if (pl.draw) RGBBackColor(&c); return !in.bad; }
    case pict::kHiliteColor: { RGBColor c = ReadRGB(pl); if (pl.draw) HiliteColor(&c); return !in.bad; }
    case pict::kOpColor: ReadRGB(pl); return !in.bad;
    case pict::kHiliteMode: case pict::kDefHilite: return true;
    case pict::kPnLocHFrac: case pict::kChExtra: in.Skip(2); return !in.bad;
    case pict::kLine: { Point a = in.P(); Point b = in.P(); return !in.bad && DoLine(pl, a, b); }
    case pict::kLineFrom: { Point b = in.P(); return !in.bad && DoLine(pl, pl.penLoc, b); }
    case pict::kShortLine: {
        Point a = in.P();
        // Offsets are signed bytes, horizontal first, from -128 to 127: 0xFE is -2. A Point is
        // built v first, so they swap places in the next line.
        int8_t dh = static_cast<int8_t>(in.U8()), dv = static_cast<int8_t>(in.U8());
        Point b = {static_cast<int16_t>(a.v + dv), static_cast<int16_t>(a.h + dh)};
        return !in.bad && DoLine(pl, a, b);
    }
    case pict::kShortLineFrom: {
        int8_t dh = static_cast<int8_t>(in.U8()), dv = static_cast<int8_t>(in.U8());
        Point b = {static_cast<int16_t>(pl.penLoc.v + dv), static_cast<int16_t>(pl.penLoc.h + dh)};
        return !in.bad && DoLine(pl, pl.penLoc, b);
    }
    // The pen is left at the start of the text, not at its end; the relative text opcodes measure
    // from there.
    case pict::kLongText: { Point at = in.P(); uint8_t n = in.U8(); pl.penLoc = at; return !in.bad && DoText(pl, at, n); }
    case pict::kDHText: case pict::kDVText: {
        // Text offsets are unsigned, 0 to 255, so these opcodes only move right or down, unlike
        // the short lines.
        uint8_t d = in.U8(); uint8_t n = in.U8();
        Point at = pl.penLoc;
        (op == pict::kDHText ? at.h : at.v) = static_cast<int16_t>((op == pict::kDHText ? at.h : at.v) + d);
        pl.penLoc = at;
        return !in.bad && DoText(pl, at, n);
    }
    case pict::kDHDVText: {
        uint8_t dh = in.U8(), dv = in.U8(), n = in.U8();
        Point at = {static_cast<int16_t>(pl.penLoc.v + dv), static_cast<int16_t>(pl.penLoc.h + dh)};
        pl.penLoc = at;
        return !in.bad && DoText(pl, at, n);
    }
    case pict::kFontName: case pict::kLineJustify: case pict::kGlyphState: in.Skip(in.U16()); return !in.bad;
    case pict::kShortComment: return DoComment(pl, false);
    case pict::kLongComment: return DoComment(pl, true);
    case pict::kBitsRect: case pict::kBitsRgn: case pict::kPackBitsRect: case pict::kPackBitsRgn:
    case pict::kDirectBitsRect: case pict::kDirectBitsRgn:
        return DoBits(pl, op);
    case pict::kBkPixPat: case pict::kPnPixPat: case pict::kFillPixPat:
        return false;   // colour pixel patterns are not written by this program and not read
    default: break;
    }
    // Selects rects, round rects, ovals and arcs with verbs 0 to 4, in both the form with its own
    // rect (0x30 to 0x34) and the "same" form (0x38 to 0x3C). Verbs 5 to 7 fall through to
    // SkipReserved.
    if (op >= 0x0030 && op <= 0x006C && (op & 0x0F) <= 0x0C && ((op & 7) <= 4)) {
        bool same = (op & 0x08) != 0;
        if (!same)
            pl.lastRect = in.R();
        if ((op & 0xF0) == 0x60) {   // arcs carry their angles even when they reuse the last rect
            pl.lastStart = in.S16();
            pl.lastAngle = in.S16();
        }
        if (in.bad)
            return false;
        ShapeRect(pl, op, pl.lastRect);
        return true;
    }
    if (op >= 0x0070 && op <= 0x007C && (op & 7) <= 4)
        return DoPoly(pl, op, (op & 0x08) != 0);
    if (op >= 0x0080 && op <= 0x008C && (op & 7) <= 4)
        return DoRgn(pl, op, (op & 0x08) != 0);
    return SkipReserved(pl, op);
}

// Reads the fixed start, the size word, the frame and the version, then steps through opcodes
// until the end opcode. A picture that simply runs out of bytes is an error, because the next
// opcode read marks the reader bad.
OSErr Walk(Player& pl)
{
    Reader& in = pl.in;
    in.Skip(2);
    pl.frame = in.R();
    if (in.bad)
        return badPictErr;
    uint16_t first = in.U16();
    // Version 1 is the bytes 0x11 0x01, seen here as one word. From then on opcodes are one byte
    // each, and two bytes in version 2.
    if (first == 0x1101) {
        pl.v2 = false;
    } else if (first == pict::kVersion && in.U16() == 0x02FF) {
        pl.v2 = true;
    } else {
        return badPictErr;
    }
    bool done = false;
    int64_t steps = 0;
    while (!done) {
        if (pl.v2)
            in.Align();
        uint16_t op = pl.v2 ? in.U16() : in.U8();
        if (in.bad)
            return badPictErr;
        // The header's 24 data bytes do not affect playback. The opcode is recognised only in
        // version 2, since a one-byte opcode cannot have this value.
        if (op == pict::kHeaderOp && pl.v2) {
            in.Skip(24);
            if (in.bad)
                return badPictErr;
            continue;
        }
        if (!Step(pl, op, &done) || in.bad)
            return badPictErr;
        // Puts an upper bound on the work one picture can ask for.
        if (++steps > 50'000'000)
            return badPictErr;
    }
    return noErr;
}

// Gives an empty vector for a null, stale or empty handle, so callers need only test the size. The
// copy stays put even if drawing moves the handle.
std::vector<uint8_t> PictureBytes(PicHandle pic)
{
    if (!pic || !IsValidHandleId(pic) || !*pic)
        return {};
    Size size = GetHandleSize(pic);
    const uint8_t* p = reinterpret_cast<const uint8_t*>(*pic);
    return std::vector<uint8_t>(p, p + size);
}

// The port settings DrawPicture puts back after playback. An opcode that changes another port
// field needs that field added here, and to both the saving and the restoring code. The clip
// region is owned by DrawPicture, which disposes of it.
struct SavedState {
    PenState pen;
    RGBColor fore, back, foreAsked, backAsked;
    Pattern bkPat, fillPat;
    int16_t txFont, txMode, txSize;
    Style txFace;
    RgnHandle clip;
};

}  // namespace

// Answers an empty rect for a handle that is not usable or a picture too short to hold its frame;
// the rest of the picture is not checked.
Rect QDGetPictureFrame(PicHandle pic)
{
    if (!pic || !IsValidHandleId(pic) || !*pic)
        return Rect{0, 0, 0, 0};
    // Nothing here moves memory: the frame is read in place.
    Reader in{reinterpret_cast<const uint8_t*>(*pic), static_cast<size_t>(GetHandleSize(pic))};
    in.Skip(2);
    Rect r = in.R();
    return in.bad ? Rect{0, 0, 0, 0} : r;
}

// Runs the same walk as drawing with draw off, so it accepts just what the player can read. A null
// handle gives an empty reader and so badPictErr, not nilHandleErr.
OSErr QDValidatePicture(PicHandle pic)
{
    std::vector<uint8_t> bytes = PictureBytes(pic);
    Player pl;
    pl.in = Reader{bytes.data(), bytes.size()};
    pl.draw = false;
    return Walk(pl);
}

// The whole picture is checked before any field is filled, so on an error info holds only its
// cleared values. The last four arguments have no effect.
OSErr GetPictInfo(PicHandle pic, PictInfo* info, int16_t verb, int16_t colorsRequested, int16_t colorPickMethod,
                  int16_t version)
{
    (void)verb;
    (void)colorsRequested;
    (void)colorPickMethod;
    (void)version;
    if (!info)
        return paramErr;
    *info = PictInfo{};
    std::vector<uint8_t> bytes = PictureBytes(pic);
    if (bytes.empty())
        return nilHandleErr;
    if (QDValidatePicture(pic) != noErr)
        return badPictErr;
    Reader in{bytes.data(), bytes.size()};
    in.Skip(2);
    info->sourceRect = in.R();
    // 72 dots per inch in 16.16 fixed point, the answer when the picture gives no usable
    // resolution of its own.
    info->hRes = info->vRes = 72 << 16;
    info->version = 1;
    if (in.U16() == pict::kVersion && in.U16() == 0x02FF) {
        info->version = 2;
        // The header opcode: version -2 (extended) carries the resolutions; -1 does not.
        if (in.U16() == pict::kHeaderOp && in.S16() == -2) {
            // Past the reserved word stand the two resolutions. They are taken only as a pair: if
            // either is zero or negative, both stay at 72.
            in.Skip(2);
            const Fixed h = Fixed(in.U32()), v = Fixed(in.U32());
            if (!in.bad && h > 0 && v > 0) {
                info->hRes = h;
                info->vRes = v;
            }
        }
    }
    return noErr;
}

// Sets up a Player on the current port, walks the picture and puts the port back, whether or not
// the walk succeeded. The result is reported through SetQDError. dstRect must not be null.
void DrawPicture(PicHandle pic, const Rect* dstRect)
{
    GrafPort* port = CurrentPort();
    // The walk reads the picture where it stands, its block locked meanwhile, unless code of the caller's
    // runs during it (the port's own procedures) or the port records a picture (which may be this one):
    // either may change the block, so the walk reads a copy.
    const bool inPlace = port->procs == nullptr && !RecordingPicture(port);
    std::vector<uint8_t> copy;
    const uint8_t* data = nullptr;
    size_t size = 0;
    SignedByte state = 0;
    if (inPlace && pic && IsValidHandleId(pic) && *pic) {
        // The handle's state is saved before locking, so a picture the caller had already locked
        // is still locked afterwards.
        state = HGetState(pic);
        HLock(pic);
        data = reinterpret_cast<const uint8_t*>(*pic);
        size = static_cast<size_t>(GetHandleSize(pic));
    } else if (!inPlace) {
        copy = PictureBytes(pic);
        data = copy.data();
        size = copy.size();
    }
    if (size == 0) {
        if (inPlace && data)
            HSetState(pic, state);
        SetQDError(nilHandleErr);
        return;
    }
    SavedState saved;
    GetPenState(&saved.pen);
    saved.fore = port->fore;
    saved.back = port->back;
    saved.foreAsked = port->foreAsked;
    saved.backAsked = port->backAsked;
    saved.bkPat = port->bkPat;
    saved.fillPat = port->fillPat;
    saved.txFont = port->txFont;
    saved.txFace = port->txFace;
    saved.txMode = port->txMode;
    saved.txSize = port->txSize;
    saved.clip = NewRgn();
    GetClip(saved.clip);

    Player pl;
    pl.in = Reader{data, size};
    pl.dst = *dstRect;
    pl.port = port;
    // The player borrows the saved clip region, so it must not be disposed of before the walk is
    // over.
    pl.baseClip = saved.clip;
    // Playback starts from a fresh port's drawing state.
    PenNormal();
    ColorNormal();
    GetQDGlobalsWhite(&port->bkPat);
    TextFont(0);
    TextFace(0);
    TextMode(srcOr);
    TextSize(0);
    OSErr err = Walk(pl);

    SetPenState(&saved.pen);
    port->fore = saved.fore;
    port->back = saved.back;
    port->foreAsked = saved.foreAsked;
    port->backAsked = saved.backAsked;
    port->bkPat = saved.bkPat;
    port->fillPat = saved.fillPat;
    port->txFont = saved.txFont;
    port->txFace = saved.txFace;
    port->txMode = saved.txMode;
    port->txSize = saved.txSize;
    SetClip(saved.clip);
    DisposeRgn(saved.clip);
    // The handle is tested again before its state is put back, in case it no longer exists after
    // the walk.
    if (inPlace && IsValidHandleId(pic))
        HSetState(pic, state);
    // Set last, so the outcome of the walk is what the caller finds.
    SetQDError(err);
}

PicHandle GetPicture(int16_t picID)
{
    // The resource's bytes are the stored picture, big-endian as on disk: no flipper touches 'PICT'.
    return PicHandle(GetResource(FOUR_CHAR_CODE("PICT"), picID));
}
