// CopyBits.cpp - copying pixels between BitMaps and PixMaps of any supported depth, scaled, masked and
// clipped, with the source transfer modes; ScrollRect.
//
// A copy whose destination is the current port's pixel map goes through the port's bits procedure
// (StdBits): it is recorded into an open picture and clipped to the port's clip and visible regions.
// Any other destination is written directly, clipped only to its bounds and the mask region.
//
// Modes, with "black" meaning a source pixel that a one-bit image would store as 1:
//   srcCopy, ditherCopy: the source colour (a one-bit source paints 1 in the fore, 0 in the back colour;
//                        a colour source is mapped from black..white onto fore..back)
//   srcOr:  darkens: each component the smaller of source and destination (one-bit: 1 -> fore)
//   srcXor: inverts the destination where the source is dark (each component xor the source's inverse)
//   srcBic: clears to the back colour where the source is black
//   notSrc*: the same with the source inverted; transparent: the source where it is not the back colour;
//   hilite: exchanges back and hilite colours where the source is black.
#include "toolbox/quickdraw/QuickDraw.h"

#include "toolbox/quickdraw/QuickDrawPrivate.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

struct CopyJob {
    RasterRef src;
    RasterRef dst;
    Rect srcRect;
    Rect dstRect;
    int16_t mode;
    const pixman_region32_t* clip = nullptr;   // destination coordinates; null = no clip
    const RasterRef* mask = nullptr;
    Rect maskRect;
    bool deepMask = false;
    RGBColor fore = {0, 0, 0};
    RGBColor back = {0xFFFF, 0xFFFF, 0xFFFF};
    RGBColor hiliteRGB = {0, 0, 0};
};

// Source colours of an indexed raster, by pixel value.
struct Palette {
    RGBColor colors[256];
    explicit Palette(const RasterRef& r)
    {
        if (r.depth > 8)
            return;
        for (uint32_t v = 0; v < (1u << r.depth); ++v)
            colors[v] = PixelToColor(r, v);
    }
};

RGBColor ColorAt(const RasterRef& r, const Palette& pal, int32_t x, int32_t y)
{
    uint32_t v = ReadPixel(r, x, y);
    return r.depth <= 8 ? pal.colors[v] : PixelToColor(r, v);
}

bool IsBlack(const RasterRef& r, const RGBColor& c, uint32_t pixel)
{
    if (r.depth == 1)
        return pixel != 0;
    return (uint32_t(c.red >> 8) * 3 + uint32_t(c.green >> 8) * 4 + uint32_t(c.blue >> 8) * 2) < 9 * 128;
}

uint16_t Mix(uint16_t from, uint16_t to, uint32_t t)   // t in 0..65535
{
    return static_cast<uint16_t>(from + (static_cast<int64_t>(to) - from) * t / 65535);
}

RGBColor Invert(RGBColor c)
{
    return {static_cast<uint16_t>(~c.red), static_cast<uint16_t>(~c.green), static_cast<uint16_t>(~c.blue)};
}

bool Same(const RGBColor& a, const RGBColor& b)
{
    return (a.red >> 8) == (b.red >> 8) && (a.green >> 8) == (b.green >> 8) && (a.blue >> 8) == (b.blue >> 8);
}

// The new colour of one destination pixel; false leaves it unchanged.
bool Transfer(const CopyJob& job, RGBColor s, bool black, const RGBColor& d, RGBColor* out)
{
    int16_t mode = job.mode;
    if (mode == ditherCopy || (mode >= 32 && mode <= 39 && mode != transparent))
        mode = srcCopy;
    if (mode == transparent) {
        if (Same(s, job.back))
            return false;
        *out = s;
        return true;
    }
    if (mode == hilite) {
        if (!black)
            return false;
        if (Same(d, job.back))
            *out = job.hiliteRGB;
        else if (Same(d, job.hiliteRGB))
            *out = job.back;
        else
            return false;
        return true;
    }
    if (mode < 0 || mode > 15)
        mode = srcCopy;
    if (mode & 4) {
        s = Invert(s);
        black = !black;
    }
    bool oneBit = job.src.depth == 1;
    switch (mode & 3) {
    case 0:
        if (oneBit) {
            *out = black ? job.fore : job.back;
        } else {
            *out = {Mix(job.fore.red, job.back.red, s.red), Mix(job.fore.green, job.back.green, s.green),
                    Mix(job.fore.blue, job.back.blue, s.blue)};
        }
        return true;
    case 1:
        if (oneBit) {
            if (!black)
                return false;
            *out = job.fore;
        } else {
            *out = {std::min(s.red, d.red), std::min(s.green, d.green), std::min(s.blue, d.blue)};
        }
        return true;
    case 2:
        if (oneBit && !black)
            return false;
        *out = {static_cast<uint16_t>(d.red ^ static_cast<uint16_t>(~s.red)),
                static_cast<uint16_t>(d.green ^ static_cast<uint16_t>(~s.green)),
                static_cast<uint16_t>(d.blue ^ static_cast<uint16_t>(~s.blue))};
        if (oneBit)
            *out = Invert(d);
        return true;
    default:
        if (!black)
            return false;
        *out = job.back;
        return true;
    }
}

// Plain copies between 32-bit images with the default colours and no mask: each destination pixel takes the
// source pixel CopySpan would read (nearest, the same arithmetic when scaled), as CopySpan would write it;
// between images of one format, its bytes as they are.
bool IsPlainDeepCopy(const CopyJob& job)
{
    const bool plain = job.mode == srcCopy || job.mode == ditherCopy;
    const bool deep = job.src.depth == 32 && job.dst.depth == 32;
    const bool defaultColors = job.fore.red == 0 && job.fore.green == 0 && job.fore.blue == 0
        && job.back.red == 0xFFFF && job.back.green == 0xFFFF && job.back.blue == 0xFFFF;
    return plain && deep && defaultColors && !job.mask;
}

// A plain copy, unscaled, between images of one format: rows of bytes as they are.
bool IsByteCopy(const CopyJob& job)
{
    return IsPlainDeepCopy(job) && job.src.format == job.dst.format
        && job.srcRect.right - job.srcRect.left == job.dstRect.right - job.dstRect.left
        && job.srcRect.bottom - job.srcRect.top == job.dstRect.bottom - job.dstRect.top;
}

bool FastCopy(const CopyJob& job, int32_t y, int32_t x1, int32_t x2)
{
    int32_t sw = job.srcRect.right - job.srcRect.left, dw = job.dstRect.right - job.dstRect.left;
    int32_t sh = job.srcRect.bottom - job.srcRect.top, dh = job.dstRect.bottom - job.dstRect.top;
    bool sameFormat = job.src.format == job.dst.format;
    if (!IsPlainDeepCopy(job))
        return false;
    const bool unscaled = sw == dw && sh == dh;
    const int32_t sy = job.srcRect.top
        + (unscaled ? y - job.dstRect.top : static_cast<int32_t>(static_cast<int64_t>(y - job.dstRect.top) * sh / dh))
        - job.src.bounds.top;
    const int32_t dy = y - job.dst.bounds.top;
    if (unscaled && sameFormat) {
        int32_t sx = job.srcRect.left + (x1 - job.dstRect.left) - job.src.bounds.left;
        const uint8_t* from = job.src.base + static_cast<size_t>(sy) * job.src.stride + sx * 4;
        uint8_t* to = job.dst.base + static_cast<size_t>(dy) * job.dst.stride + (x1 - job.dst.bounds.left) * 4;
        std::memmove(to, from, static_cast<size_t>(x2 - x1) * 4);
        return true;
    }
    const uint8_t* row = job.src.base + static_cast<size_t>(sy) * job.src.stride;
    for (int32_t x = x1; x < x2; ++x) {
        const int32_t sx = job.srcRect.left
            + (unscaled ? x - job.dstRect.left : static_cast<int32_t>(static_cast<int64_t>(x - job.dstRect.left) * sw / dw))
            - job.src.bounds.left;
        const int32_t dx = x - job.dst.bounds.left;
        uint8_t* to = job.dst.base + static_cast<size_t>(dy) * job.dst.stride + static_cast<size_t>(dx) * 4;
        const uint8_t* from = row + static_cast<size_t>(sx) * 4;
        if (sameFormat) {
            std::memcpy(to, from, 4);
        } else if (job.src.format == k32ARGBPixelFormat) {
            // A, R, G, B bytes into a native word of B, G, R and an opaque A, as WritePixel writes it.
            const uint32_t v = 0xFF000000u | (uint32_t(from[1]) << 16) | (uint32_t(from[2]) << 8) | from[3];
            std::memcpy(to, &v, 4);
        } else {
            WritePixel(job.dst, dx, dy, ReadPixel(job.src, sx, sy));
        }
    }
    return true;
}

void CopySpan(const CopyJob& job, const Palette& srcPal, const Palette* maskPal, int32_t y, int32_t x1, int32_t x2)
{
    if (FastCopy(job, y, x1, x2))
        return;
    int32_t sw = job.srcRect.right - job.srcRect.left, dw = job.dstRect.right - job.dstRect.left;
    int32_t sh = job.srcRect.bottom - job.srcRect.top, dh = job.dstRect.bottom - job.dstRect.top;
    int32_t sy = job.srcRect.top + static_cast<int32_t>(static_cast<int64_t>(y - job.dstRect.top) * sh / dh);
    int32_t my = 0;
    if (job.mask) {
        int32_t mh = job.maskRect.bottom - job.maskRect.top;
        my = job.maskRect.top + static_cast<int32_t>(static_cast<int64_t>(y - job.dstRect.top) * mh / dh);
    }
    for (int32_t x = x1; x < x2; ++x) {
        int32_t sx = job.srcRect.left + static_cast<int32_t>(static_cast<int64_t>(x - job.dstRect.left) * sw / dw);
        int32_t px = sx - job.src.bounds.left, py = sy - job.src.bounds.top;
        uint32_t raw = ReadPixel(job.src, px, py);
        RGBColor s = job.src.depth <= 8 ? srcPal.colors[raw] : PixelToColor(job.src, raw);
        bool black = IsBlack(job.src, s, raw);
        int32_t dx = x - job.dst.bounds.left, dy = y - job.dst.bounds.top;
        uint32_t weight = 65535;
        if (job.mask) {
            int32_t mw = job.maskRect.right - job.maskRect.left;
            int32_t mx = job.maskRect.left + static_cast<int32_t>(static_cast<int64_t>(x - job.dstRect.left) * mw / dw);
            RGBColor m = ColorAt(*job.mask, *maskPal, mx - job.mask->bounds.left, my - job.mask->bounds.top);
            uint32_t lum = (uint32_t(m.red) * 3 + uint32_t(m.green) * 4 + uint32_t(m.blue) * 2) / 9;
            weight = job.deepMask && job.mask->depth > 1 ? 65535 - lum : (lum < 32768 ? 65535 : 0);
            if (weight == 0)
                continue;
        }
        RGBColor d = PixelToColor(job.dst, ReadPixel(job.dst, dx, dy));
        RGBColor out;
        if (!Transfer(job, s, black, d, &out))
            continue;
        if (weight != 65535)
            out = {Mix(d.red, out.red, weight), Mix(d.green, out.green, weight), Mix(d.blue, out.blue, weight)};
        WritePixel(job.dst, dx, dy, ColorToPixel(job.dst, out));
    }
}

// Copies into the rows and columns of dstRect that lie inside the destination, the clip and the source.
void RunCopy(CopyJob job)
{
    if (EmptyRect(&job.srcRect) || EmptyRect(&job.dstRect))
        return;
    // Keep source reads inside the source image: trim both rects by the source's bounds when unscaled,
    // else clamp source coordinates below.
    Rect srcInside;
    if (!SectRect(&job.srcRect, &job.src.bounds, &srcInside))
        return;
    bool unscaled = (job.srcRect.right - job.srcRect.left) == (job.dstRect.right - job.dstRect.left)
        && (job.srcRect.bottom - job.srcRect.top) == (job.dstRect.bottom - job.dstRect.top);
    if (unscaled) {
        Rect d = srcInside;
        OffsetRect(&d, static_cast<int16_t>(job.dstRect.left - job.srcRect.left),
                   static_cast<int16_t>(job.dstRect.top - job.srcRect.top));
        job.srcRect = srcInside;
        job.dstRect = d;
    } else if (!EqualRect(&srcInside, &job.srcRect)) {
        return;   // a scaled copy must lie wholly inside its source
    }
    if (job.mask) {
        Rect maskInside;
        if (!SectRect(&job.maskRect, &job.mask->bounds, &maskInside) || !EqualRect(&maskInside, &job.maskRect))
            return;
    }
    pixman_region32_t area;
    pixman_region32_init_rect(&area, job.dstRect.left, job.dstRect.top, job.dstRect.right - job.dstRect.left,
                              job.dstRect.bottom - job.dstRect.top);
    pixman_region32_intersect_rect(&area, &area, job.dst.bounds.left, job.dst.bounds.top,
                                   static_cast<unsigned>(job.dst.bounds.right - job.dst.bounds.left),
                                   static_cast<unsigned>(job.dst.bounds.bottom - job.dst.bounds.top));
    if (job.clip)
        pixman_region32_intersect(&area, &area, job.clip);
    // The same image on both sides: read from a snapshot so overlapping copies see the original pixels.
    std::vector<uint8_t> snapshot;
    if (job.src.base == job.dst.base) {
        int32_t rows = job.src.bounds.bottom - job.src.bounds.top;
        snapshot.assign(job.src.base, job.src.base + static_cast<size_t>(job.src.stride) * rows);
        job.src.base = snapshot.data();
    }
    int n = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(&area, &n);
    if (IsByteCopy(job)) {
        // Each row of each box moved as it is (what FastCopy does a row at a time).
        const int32_t dx = job.srcRect.left - job.dstRect.left - job.src.bounds.left;
        const int32_t dy = job.srcRect.top - job.dstRect.top - job.src.bounds.top;
        for (int i = 0; i < n; ++i) {
            const size_t bytes = static_cast<size_t>(boxes[i].x2 - boxes[i].x1) * 4;
            for (int32_t y = boxes[i].y1; y < boxes[i].y2; ++y)
                std::memmove(job.dst.base + static_cast<size_t>(y - job.dst.bounds.top) * job.dst.stride
                                 + static_cast<size_t>(boxes[i].x1 - job.dst.bounds.left) * 4,
                             job.src.base + static_cast<size_t>(y + dy) * job.src.stride
                                 + static_cast<size_t>(boxes[i].x1 + dx) * 4,
                             bytes);
        }
        pixman_region32_fini(&area);
        return;
    }
    Palette srcPal(job.src);
    std::unique_ptr<Palette> maskPal = job.mask ? std::make_unique<Palette>(*job.mask) : nullptr;
    for (int i = 0; i < n; ++i)
        for (int32_t y = boxes[i].y1; y < boxes[i].y2; ++y)
            CopySpan(job, srcPal, maskPal.get(), y, boxes[i].x1, boxes[i].x2);
    pixman_region32_fini(&area);
}

bool IsCurrentPortBits(const BitMap* bits, GrafPort** port)
{
    GrafPort* p = CurrentPort();
    if (!p->pixMap || !*p->pixMap || !bits)
        return false;
    *port = p;
    return bits->baseAddr == (*p->pixMap)->baseAddr && bits->baseAddr != nullptr;
}

void FillColors(GrafPort* port, CopyJob* job)
{
    job->fore = port->fore;
    job->back = port->back;
    GetHiliteColor(&job->hiliteRGB);
}

}  // namespace

void StdBits(const BitMap* srcBits, const Rect* srcRect, const Rect* dstRect, int16_t mode, RgnHandle maskRgn)
{
    GrafPort* port = CurrentPort();
    if (RecordingPicture(port))
        PictRecordBits(port, srcBits, srcRect, dstRect, mode, maskRgn);
    if (port->pnVis < 0)
        return;
    CopyJob job;
    if (!RasterOfBits(srcBits, &job.src) || !RasterOfPort(port, &job.dst))
        return;
    job.srcRect = *srcRect;
    job.dstRect = *dstRect;
    job.mode = mode;
    FillColors(port, &job);
    bool isRect = false;
    pixman_region32_t clip;
    pixman_region32_init(&clip);
    pixman_region32_copy(&clip, const_cast<pixman_region32_t*>(EffectiveClip(port, &isRect)));
    if (maskRgn) {
        if (pixman_region32_t* m = RegionOf(maskRgn))
            pixman_region32_intersect(&clip, &clip, m);
    }
    job.clip = &clip;
    if (port->vector) {
        VectorCopyBits(port, job.src, job.srcRect, job.dstRect, mode, &clip);
        pixman_region32_fini(&clip);
        return;
    }
    if (port->surface)
        cairo_surface_flush(port->surface);
    RunCopy(job);
    const pixman_box32_t touched = {dstRect->left, dstRect->top, dstRect->right, dstRect->bottom};
    PortPixelsChanged(port, &touched);
    pixman_region32_fini(&clip);
}

void CopyBits(const BitMap* srcBits, const BitMap* dstBits, const Rect* srcRect, const Rect* dstRect, int16_t mode,
              RgnHandle maskRgn)
{
    GrafPort* port = nullptr;
    if (IsCurrentPortBits(dstBits, &port)) {
        if (port->procs && port->procs->bitsProc)
            port->procs->bitsProc(srcBits, srcRect, dstRect, mode, maskRgn);
        else
            StdBits(srcBits, srcRect, dstRect, mode, maskRgn);
        return;
    }
    CopyJob job;
    if (!RasterOfBits(srcBits, &job.src) || !RasterOfBits(dstBits, &job.dst))
        return;
    job.srcRect = *srcRect;
    job.dstRect = *dstRect;
    job.mode = mode;
    FillColors(CurrentPort(), &job);
    job.clip = maskRgn ? RegionOf(maskRgn) : nullptr;
    RunCopy(job);
}

void CopyDeepMask(const BitMap* srcBits, const BitMap* maskBits, const BitMap* dstBits, const Rect* srcRect,
                  const Rect* maskRect, const Rect* dstRect, int16_t mode, RgnHandle maskRgn)
{
    CopyJob job;
    RasterRef mask;
    if (!RasterOfBits(srcBits, &job.src) || !RasterOfBits(dstBits, &job.dst) || !RasterOfBits(maskBits, &mask))
        return;
    job.srcRect = *srcRect;
    job.dstRect = *dstRect;
    job.maskRect = *maskRect;
    job.mask = &mask;
    job.deepMask = true;
    job.mode = mode;
    GrafPort* port = CurrentPort();
    FillColors(port, &job);
    pixman_region32_t clip;
    pixman_region32_init_rect(&clip, INT16_MIN, INT16_MIN, 65535, 65535);
    GrafPort* current = nullptr;
    if (IsCurrentPortBits(dstBits, &current)) {
        bool isRect = false;
        pixman_region32_copy(&clip, const_cast<pixman_region32_t*>(EffectiveClip(current, &isRect)));
        if (current->surface)
            cairo_surface_flush(current->surface);
    }
    if (maskRgn)
        if (pixman_region32_t* m = RegionOf(maskRgn))
            pixman_region32_intersect(&clip, &clip, m);
    job.clip = &clip;
    RunCopy(job);
    if (current) {
        const pixman_box32_t touched = {dstRect->left, dstRect->top, dstRect->right, dstRect->bottom};
        PortPixelsChanged(current, &touched);
    }
    pixman_region32_fini(&clip);
}

void CopyMask(const BitMap* srcBits, const BitMap* maskBits, const BitMap* dstBits, const Rect* srcRect,
              const Rect* maskRect, const Rect* dstRect)
{
    RasterRef mask;
    if (!RasterOfBits(maskBits, &mask))
        return;
    // A one-bit mask selects pixels; a deeper one blends by darkness (as CopyDeepMask in srcCopy).
    CopyDeepMask(srcBits, maskBits, dstBits, srcRect, maskRect, dstRect, srcCopy, nullptr);
}

void ScrollRect(const Rect* r, int16_t dh, int16_t dv, RgnHandle updateRgn)
{
    GrafPort* port = CurrentPort();
    const BitMap* bits = GetPortBitMapForCopyBits(port);
    if (updateRgn)
        SetEmptyRgn(updateRgn);
    if (!bits)
        return;
    Rect dst = *r;
    OffsetRect(&dst, dh, dv);
    RgnHandle saved = NewRgn();
    GetClip(saved);
    RgnHandle clip = NewRgn();
    RectRgn(clip, r);
    SectRgn(clip, saved, clip);
    SetClip(clip);
    CopyBits(bits, bits, r, &dst, srcCopy, nullptr);
    // What the move exposed is erased and reported for redrawing.
    RgnHandle exposed = NewRgn();
    RectRgn(exposed, r);
    RgnHandle moved = NewRgn();
    RectRgn(moved, &dst);
    DiffRgn(exposed, moved, exposed);
    SectRgn(exposed, clip, exposed);
    EraseRgn(exposed);
    if (updateRgn)
        CopyRgn(exposed, updateRgn);
    SetClip(saved);
    DisposeRgn(saved);
    DisposeRgn(clip);
    DisposeRgn(exposed);
    DisposeRgn(moved);
}
