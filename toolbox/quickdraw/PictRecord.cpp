// PictRecord.cpp - recording pictures: OpenPicture, ClosePicture, KillPicture, PicComment, and the
// opcodes the Std procedures write while a picture is open on the port.
//
// The recorder keeps the drawing state it last wrote (pen, patterns, colours, text, clip) and writes a
// state opcode only when the port's state differs, just before a drawing opcode. While a picture is
// open the pen is hidden: drawing is recorded, not shown. Pixel copies are stored with their pixels:
// one-bit images as BitMaps, indexed ones with their colour table, deeper ones as 32-bit direct pixels,
// each row PackBits-compressed.
#include "toolbox/quickdraw/QuickDraw.h"

#include "toolbox/quickdraw/PictFormat.h"
#include "toolbox/quickdraw/QuickDrawPrivate.h"

#include <algorithm>
#include <cstring>

using pict::Writer;

// Turns drawing calls on a port into a PICT version 2 byte stream. OpenPicture hangs one recorder
// on port->picSave, and the PictRecord functions append opcodes to its Writer. Those for shapes,
// lines, text and bits call PictSyncState first, so that a reader replays them under the same pen,
// colours and clip. ClosePicture ends the stream, fills in its size and copies it into the handle
// OpenPicture returned, which holds no picture data until then. The PictRecord functions and
// PictSyncState use picSave without a null test, so the caller must know a picture is open, as
// StdComment checks.
struct PictureRecorder {
    Writer w;
    // Handed to the caller by OpenPicture and not owned here, so ClosePicture checks that it is
    // still valid before filling it.
    PicHandle pic;
    Rect frame;
    // State last written; the picture starts from a fresh port's state.
    int16_t txFont = 0;
    Style txFace = 0;
    int16_t txMode = srcOr;
    int16_t txSize = 0;
    Point pnSize = {1, 1};
    int16_t pnMode = patCopy;
    Pattern pnPat = {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
    Pattern bkPat = {{0, 0, 0, 0, 0, 0, 0, 0}};
    Pattern fillPat = {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
    RGBColor fore = {0, 0, 0};
    RGBColor back = {0xFFFF, 0xFFFF, 0xFFFF};
    Point ovSize = {0, 0};
    // Unclamped copy of the port's clip as last recorded; owned by the recorder and disposed in
    // ClosePicture.
    RgnHandle clip;
    // Forces the first PictSyncState to write a clip, whatever the fresh region in clip compares
    // equal to.
    bool clipWritten = false;
};

namespace pict {

// Encodes runs of 3 to 128 equal bytes as a count byte (257 - run) and the value, and everything
// else as literals of 1 to 128 bytes behind a byte holding length - 1. For example AA AA AA 01 02
// becomes FE AA 01 01 02. The count byte 128 is never produced, and output is appended to whatever
// *out already holds.
void PackBits(const uint8_t* src, size_t n, std::vector<uint8_t>* out)
{
    size_t i = 0;
    while (i < n) {
        size_t run = 1;
        while (i + run < n && run < 128 && src[i + run] == src[i])
            ++run;
        // A pair stays in the literal: as a run it would take two bytes anyway and could split the
        // literal, costing another count byte.
        if (run >= 3) {
            out->push_back(static_cast<uint8_t>(257 - run));
            out->push_back(src[i]);
            i += run;
            continue;
        }
        size_t start = i, len = 0;
        while (i < n && len < 128) {
            // Stops the literal where a run of three begins. This cannot be true on the first
            // pass, since run was below 3 there, so len is at least 1 and len - 1 does not wrap.
            if (i + 2 < n && src[i] == src[i + 1] && src[i] == src[i + 2])
                break;
            ++i;
            ++len;
        }
        out->push_back(static_cast<uint8_t>(len - 1));
        out->insert(out->end(), src + start, src + start + len);
    }
}

}  // namespace pict

namespace {

bool SamePattern(const Pattern& a, const Pattern& b)
{
    return std::memcmp(a.pat, b.pat, 8) == 0;
}

bool SameColor(const RGBColor& a, const RGBColor& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

void Op(PictureRecorder* rec, uint16_t op)
{
    // Version 2 opcodes start on even offsets, while data such as the one-byte text face or text
    // of odd length can leave the stream at an odd one.
    rec->w.Align();
    rec->w.U16(op);
}

void WriteRegion(Writer& w, const pixman_region32_t* rgn)
{
    std::vector<uint8_t> data = EncodeRegionData(rgn);
    w.Bytes(data.data(), data.size());
}

void WriteColorTable(Writer& w, const RasterRef& r)
{
    int32_t count = 1 << r.depth;
    w.U32(0);
    w.U16(0x8000);   // device table: entries in index order, values ignored
    // The table stores the last index, not the number of entries: a 4-bit raster has 16 colours
    // and writes 15.
    w.U16(static_cast<uint16_t>(count - 1));
    for (int32_t i = 0; i < count; ++i) {
        RGBColor c = PixelToColor(r, static_cast<uint32_t>(i));
        w.U16(static_cast<uint16_t>(i));
        w.U16(c.red);
        w.U16(c.green);
        w.U16(c.blue);
    }
}

void WritePixMapFields(Writer& w, int16_t rowBytes, const Rect& bounds, int16_t packType, int16_t pixelType,
                       int16_t pixelSize, int16_t cmpCount, int16_t cmpSize)
{
    // The top bit of rowBytes tells a reader that a pixel map follows; the one-bit path in
    // PictRecordBits writes rowBytes without it, for a plain BitMap.
    w.U16(static_cast<uint16_t>(rowBytes) | 0x8000);
    w.R(bounds);
    w.U16(0);          // pmVersion
    w.U16(static_cast<uint16_t>(packType));
    w.U32(0);          // packSize
    w.U32(0x00480000);
    w.U32(0x00480000);
    w.U16(static_cast<uint16_t>(pixelType));
    w.U16(static_cast<uint16_t>(pixelSize));
    w.U16(static_cast<uint16_t>(cmpCount));
    w.U16(static_cast<uint16_t>(cmpSize));
    w.U32(0);          // planeBytes
    w.U32(0);          // pmTable
    w.U32(0);          // reserved
}

// Writes a row of pixels, packed unless rowBytes is below 8; packed is the caller's working storage, kept
// across the rows of a picture so that each row does not grow a vector of its own from nothing.
void WriteRow(Writer& w, const std::vector<uint8_t>& row, int32_t rowBytes, std::vector<uint8_t>& packed)
{
    if (rowBytes < 8) {
        w.Bytes(row.data(), row.size());
        return;
    }
    packed.clear();
    pict::PackBits(row.data(), row.size(), &packed);
    // The width of the count depends on the unpacked rowBytes, because a reader knows that before
    // it reads the row. At 250 bytes the worst packing adds two count bytes, giving 252, which
    // still fits in one byte.
    if (rowBytes > 250)
        w.U16(static_cast<uint16_t>(packed.size()));
    else
        w.U8(static_cast<uint8_t>(packed.size()));
    w.Bytes(packed.data(), packed.size());
}

// The pixels of `area` (source coordinates) of an indexed raster, `depth` bits each.
void WriteIndexedRows(Writer& w, const RasterRef& r, const Rect& area, int32_t rowBytes)
{
    std::vector<uint8_t> row(static_cast<size_t>(rowBytes)), packed;
    for (int32_t y = area.top; y < area.bottom; ++y) {
        // The row buffer is reused, so clearing it keeps the padding bits after the last pixel at
        // zero instead of leaving data from the row before.
        std::fill(row.begin(), row.end(), uint8_t(0));
        // A copy of the raster description aimed at the one-row buffer, so WritePixel packs pixels
        // at the source's depth. Its y is therefore always 0, and x counts from the left edge of
        // area.
        RasterRef out = r;
        out.base = row.data();
        out.stride = rowBytes;
        for (int32_t x = area.left; x < area.right; ++x)
            WritePixel(out, x - area.left, 0, ReadPixel(r, x - r.bounds.left, y - r.bounds.top));
        WriteRow(w, row, rowBytes, packed);
    }
}

// 32-bit direct rows, packType 4: per row the red, then green, then blue bytes, packed together.
void WriteDirectRows(Writer& w, const RasterRef& r, const Rect& area)
{
    int32_t width = area.right - area.left;
    std::vector<uint8_t> planes(static_cast<size_t>(width) * 3), packed;
    for (int32_t y = area.top; y < area.bottom; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            // ReadPixel takes positions counted from the raster's top-left, so the bounds origin
            // is subtracted from the source coordinates.
            RGBColor c = PixelToColor(r, ReadPixel(r, area.left + x - r.bounds.left, y - r.bounds.top));
            // Keeps the high byte of each 16-bit component. With a width of 3, red fills bytes
            // 0-2, green 3-5 and blue 6-8.
            planes[x] = static_cast<uint8_t>(c.red >> 8);
            planes[width + x] = static_cast<uint8_t>(c.green >> 8);
            planes[2 * width + x] = static_cast<uint8_t>(c.blue >> 8);
        }
        // Passes the four-byte-per-pixel rowBytes, not the size of the planes, since that is what
        // selects the count width: 63 pixels give 252 and so a two-byte count, though only 189
        // bytes are packed.
        WriteRow(w, planes, width * 4, packed);
    }
}

}  // namespace

PicHandle OpenPicture(const Rect* picFrame)
{
    GrafPort* port = CurrentPort();
    if (port->picSave) {
        SetQDError(paramErr);   // one picture at a time per port
        return nullptr;
    }
    PicHandle pic(NewHandleClear(sizeof(Picture)));
    if (!pic) {
        SetQDError(memFullErr);
        return nullptr;
    }
    auto* rec = new PictureRecorder;
    rec->pic = pic;
    rec->frame = *picFrame;
    rec->clip = NewRgn();
    Writer& w = rec->w;
    // Holds the place of the picture size, which ClosePicture writes into bytes 0 and 1.
    w.U16(0);
    w.R(*picFrame);
    w.U16(pict::kVersion);
    w.U16(0x02FF);
    w.U16(pict::kHeaderOp);
    w.U16(0xFFFE);   // extended version 2 header
    w.U16(0);
    w.U32(0x00480000);
    w.U32(0x00480000);
    w.R(*picFrame);
    w.U32(0);
    Op(rec, pict::kDefHilite);
    // From here the port owns the recorder until ClosePicture runs with this same port current.
    // HidePen below is balanced by the ShowPen there.
    port->picSave = rec;
    HidePen();
    SetQDError(noErr);
    return pic;
}

void ClosePicture()
{
    GrafPort* port = CurrentPort();
    PictureRecorder* rec = port->picSave;
    if (!rec)
        return;
    // Detached first, so nothing that follows can record into a stream that is being finished.
    port->picSave = nullptr;
    ShowPen();
    Op(rec, pict::kEndPic);
    std::vector<uint8_t>& bytes = rec->w.bytes;
    // Only the low 16 bits of the size fit, high byte first: 70000 bytes are stored as 4464. The
    // handle's own size gives the full length.
    bytes[0] = static_cast<uint8_t>((bytes.size() >> 8) & 0xFF);
    bytes[1] = static_cast<uint8_t>(bytes.size() & 0xFF);
    // The caller may have killed the picture while it was open; the recorder is then freed without
    // storing anything.
    if (IsValidHandleId(rec->pic)) {
        SetHandleSize(rec->pic, static_cast<Size>(bytes.size()));
        if (MemError() == noErr) {
            std::memcpy(*rec->pic, bytes.data(), bytes.size());
            SetQDError(noErr);
        } else {
            // When the handle cannot grow it is emptied, so the caller is left with a valid handle
            // of size 0 instead of a partial picture.
            SetHandleSize(rec->pic, 0);
            SetQDError(memFullErr);
        }
    }
    DisposeRgn(rec->clip);
    delete rec;
}

void KillPicture(PicHandle pic)
{
    if (pic && IsValidHandleId(pic))
        DisposeHandle(pic);
}

// Appends an opcode and its data without syncing the port state. The data is read as 16-bit words
// and written through U16, so size is in bytes and an odd last byte is dropped.
void PictRecordOpcode(GrafPort* port, uint16_t op, const void* data, size_t size)
{
    PictureRecorder* rec = port->picSave;
    Op(rec, op);
    const int16_t* words = static_cast<const int16_t*>(data);
    for (size_t i = 0; i < size / 2; ++i)
        rec->w.U16(static_cast<uint16_t>(words[i]));
}

// Compares each port field with the recorder's copy, writes an opcode for each one that differs
// and then updates the copy. It must run before the drawing opcode is written, since a reader
// applies state in stream order; skipping the copy update would repeat the opcode before every
// shape.
void PictSyncState(GrafPort* port)
{
    PictureRecorder* rec = port->picSave;
    Writer& w = rec->w;
    if (port->txFont != rec->txFont) { Op(rec, pict::kTxFont); w.U16(static_cast<uint16_t>(port->txFont)); rec->txFont = port->txFont; }
    if (port->txFace != rec->txFace) { Op(rec, pict::kTxFace); w.U8(port->txFace); rec->txFace = port->txFace; }
    if (port->txMode != rec->txMode) { Op(rec, pict::kTxMode); w.U16(static_cast<uint16_t>(port->txMode)); rec->txMode = port->txMode; }
    if (port->txSize != rec->txSize) { Op(rec, pict::kTxSize); w.U16(static_cast<uint16_t>(port->txSize)); rec->txSize = port->txSize; }
    if (!EqualPt(port->pnSize, rec->pnSize)) { Op(rec, pict::kPnSize); w.P(port->pnSize); rec->pnSize = port->pnSize; }
    if (port->pnMode != rec->pnMode) { Op(rec, pict::kPnMode); w.U16(static_cast<uint16_t>(port->pnMode)); rec->pnMode = port->pnMode; }
    if (!SamePattern(port->pnPat, rec->pnPat)) { Op(rec, pict::kPnPat); w.Bytes(port->pnPat.pat, 8); rec->pnPat = port->pnPat; }
    if (!SamePattern(port->bkPat, rec->bkPat)) { Op(rec, pict::kBkPat); w.Bytes(port->bkPat.pat, 8); rec->bkPat = port->bkPat; }
    if (!SamePattern(port->fillPat, rec->fillPat)) { Op(rec, pict::kFillPat); w.Bytes(port->fillPat.pat, 8); rec->fillPat = port->fillPat; }
    if (!SameColor(port->fore, rec->fore)) {
        Op(rec, pict::kRGBFgCol);
        w.U16(port->fore.red); w.U16(port->fore.green); w.U16(port->fore.blue);
        rec->fore = port->fore;
    }
    if (!SameColor(port->back, rec->back)) {
        Op(rec, pict::kRGBBkCol);
        w.U16(port->back.red); w.U16(port->back.green); w.U16(port->back.blue);
        rec->back = port->back;
    }
    if (!rec->clipWritten || !EqualRgn(port->clipRgn, rec->clip)) {
        // The clip is written clamped to 16 bits, as stored regions are.
        RgnHandle clip = NewRgn();
        CopyRgn(port->clipRgn, clip);
        Rect box;
        GetRegionBounds(clip, &box);
        RgnHandle limit = NewRgn();
        SetRectRgn(limit, -32767, -32767, 32767, 32767);
        SectRgn(clip, limit, clip);
        Op(rec, pict::kClip);
        if (pixman_region32_t* r = RegionOf(clip))
            WriteRegion(w, r);
        // Keeps the port's region, not the clamped one. Otherwise a clip reaching past the clamp
        // limits would differ on every call and be written again each time.
        CopyRgn(port->clipRgn, rec->clip);
        rec->clipWritten = true;
        DisposeRgn(clip);
        DisposeRgn(limit);
    }
}

void PictRecordRect(GrafPort* port, GrafVerb verb, const Rect* r)
{
    PictSyncState(port);
    // Each shape has a block of consecutive opcodes, one per verb, so the numeric order of
    // GrafVerb is part of the file format here and in the other shape recorders.
    Op(port->picSave, static_cast<uint16_t>(pict::kRect + static_cast<int>(verb)));
    port->picSave->w.R(*r);
}

void PictRecordOval(GrafPort* port, GrafVerb verb, const Rect* r)
{
    PictSyncState(port);
    Op(port->picSave, static_cast<uint16_t>(pict::kOval + static_cast<int>(verb)));
    port->picSave->w.R(*r);
}

void PictRecordRRect(GrafPort* port, GrafVerb verb, const Rect* r, int16_t ow, int16_t oh)
{
    PictSyncState(port);
    PictureRecorder* rec = port->picSave;
    // A Point holds its vertical part first, hence height before width: an oval 16 wide and 10
    // high is {10, 16}. The size is its own opcode, written only when it changes.
    Point ov = {oh, ow};
    if (!EqualPt(ov, rec->ovSize)) {
        Op(rec, pict::kOvSize);
        rec->w.P(ov);
        rec->ovSize = ov;
    }
    Op(rec, static_cast<uint16_t>(pict::kRRect + static_cast<int>(verb)));
    rec->w.R(*r);
}

void PictRecordArc(GrafPort* port, GrafVerb verb, const Rect* r, int16_t start, int16_t angle)
{
    PictSyncState(port);
    Op(port->picSave, static_cast<uint16_t>(pict::kArc + static_cast<int>(verb)));
    port->picSave->w.R(*r);
    port->picSave->w.U16(static_cast<uint16_t>(start));
    port->picSave->w.U16(static_cast<uint16_t>(angle));
}

void PictRecordPoly(GrafPort* port, GrafVerb verb, PolyHandle poly)
{
    PictSyncState(port);
    // A polygon is a 10-byte header (size and bounding box) plus 4 bytes per point, so a size of
    // 22 means 3 points. Taking the smaller of polySize and the real handle size prevents reading
    // past the handle, and a size below 10 gives 0 points.
    int32_t count = std::max<int32_t>(0, (std::min<int32_t>(static_cast<uint16_t>((*poly)->polySize),
                                                            GetHandleSize(poly)) - 10) / 4);
    Writer& w = port->picSave->w;
    Op(port->picSave, static_cast<uint16_t>(pict::kPoly + static_cast<int>(verb)));
    // Recomputed from count, so the stored size agrees with the points that follow.
    w.U16(static_cast<uint16_t>(10 + 4 * count));
    w.R((*poly)->polyBBox);
    for (int32_t i = 0; i < count; ++i)
        w.P((*poly)->polyPoints[i]);
}

void PictRecordRgn(GrafPort* port, GrafVerb verb, RgnHandle rgn)
{
    PictSyncState(port);
    Op(port->picSave, static_cast<uint16_t>(pict::kRgn + static_cast<int>(verb)));
    WriteRegion(port->picSave->w, RegionOf(rgn));
}

void PictRecordLine(GrafPort* port, Point from, Point to)
{
    PictSyncState(port);
    Op(port->picSave, pict::kLine);
    port->picSave->w.P(from);
    port->picSave->w.P(to);
}

void PictRecordText(GrafPort* port, const uint8_t* text, int16_t count)
{
    PictSyncState(port);
    // Long text carries at most 255 bytes; longer runs are split at the measured pen positions.
    Point at = port->pnLoc;
    // A count of 600 is written as pieces of 255, 255 and 90, each with its own start point. A
    // count of zero or less writes no text opcode, though the state has already been synced.
    for (int32_t done = 0; done < count;) {
        int32_t n = std::min<int32_t>(255, count - done);
        Op(port->picSave, pict::kLongText);
        port->picSave->w.P(at);
        port->picSave->w.U8(static_cast<uint32_t>(n));
        port->picSave->w.Bytes(text + done, static_cast<size_t>(n));
        at.h = static_cast<int16_t>(at.h + MeasureTextWidth(port, text + done, n));
        done += n;
    }
}

void PictRecordComment(GrafPort* port, int16_t kind, int16_t size, Handle data)
{
    PictureRecorder* rec = port->picSave;
    Size available = (data && IsValidHandleId(data)) ? GetHandleSize(data) : 0;
    // Limits the size to what the handle holds and turns a negative size into 0. Without any data
    // the short form is written, which has no length field.
    int32_t n = std::clamp<int32_t>(size, 0, available);
    if (n == 0) {
        Op(rec, pict::kShortComment);
        rec->w.U16(static_cast<uint16_t>(kind));
        return;
    }
    Op(rec, pict::kLongComment);
    rec->w.U16(static_cast<uint16_t>(kind));
    rec->w.U16(static_cast<uint16_t>(n));
    rec->w.Bytes(*data, static_cast<size_t>(n));
}

void PictRecordBits(GrafPort* port, const BitMap* src, const Rect* srcRect, const Rect* dstRect, int16_t mode,
                    RgnHandle maskRgn)
{
    RasterRef r;
    Rect area;
    // Nothing to copy means leaving before PictSyncState, so not even state opcodes are written.
    if (!RasterOfBits(src, &r) || !SectRect(srcRect, &r.bounds, &area))
        return;
    // Only the copied part of the source is stored; the destination shrinks with it when unscaled.
    Rect dst = *dstRect;
    bool unscaled = (srcRect->right - srcRect->left) == (dstRect->right - dstRect->left)
        && (srcRect->bottom - srcRect->top) == (dstRect->bottom - dstRect->top);
    if (unscaled) {
        dst = area;
        // Moves the clipped area by the offset between the two rectangles. Copying 0-100 to
        // 200-300 from a raster 60 wide stores 60 columns and a destination of 200-260.
        OffsetRect(&dst, static_cast<int16_t>(dstRect->left - srcRect->left),
                   static_cast<int16_t>(dstRect->top - srcRect->top));
    } else if (!EqualRect(&area, srcRect)) {
        return;
    }
    PictSyncState(port);
    PictureRecorder* rec = port->picSave;
    Writer& w = rec->w;
    int32_t width = area.right - area.left;
    pixman_region32_t* mask = maskRgn ? RegionOf(maskRgn) : nullptr;
    if (r.depth == 1) {
        // Rounds the row up to whole 16-bit words: 17 one-bit pixels take 4 bytes.
        int32_t rowBytes = ((width + 15) / 16) * 2;
        Op(rec, mask ? pict::kPackBitsRgn : pict::kPackBitsRect);
        w.U16(static_cast<uint16_t>(rowBytes));
        w.R(area);
        // Written twice because the bounds and the source rectangle are the same once only the
        // copied part is stored.
        w.R(area);
        w.R(dst);
        w.U16(static_cast<uint16_t>(mode));
        // The opcode chosen above already announced a mask, so the region must sit exactly here,
        // between the mode and the pixels.
        if (mask)
            WriteRegion(w, mask);
        WriteIndexedRows(w, r, area, rowBytes);
    } else if (r.depth <= 8) {
        int32_t rowBytes = ((width * r.depth + 15) / 16) * 2;
        Op(rec, mask ? pict::kPackBitsRgn : pict::kPackBitsRect);
        WritePixMapFields(w, static_cast<int16_t>(rowBytes), area, 0, 0, r.depth, 1, r.depth);
        WriteColorTable(w, r);
        w.R(area);
        w.R(dst);
        w.U16(static_cast<uint16_t>(mode));
        if (mask)
            WriteRegion(w, mask);
        WriteIndexedRows(w, r, area, rowBytes);
    } else {
        int32_t rowBytes = width * 4;
        Op(rec, mask ? pict::kDirectBitsRgn : pict::kDirectBitsRect);
        w.U32(0x000000FF);   // baseAddr placeholder of direct pixel maps
        WritePixMapFields(w, static_cast<int16_t>(std::min(rowBytes, 0x3FFF)), area, rowBytes < 8 ? 1 : 4, 16, 32,
                          3, 8);
        w.R(area);
        w.R(dst);
        w.U16(static_cast<uint16_t>(mode));
        if (mask)
            WriteRegion(w, mask);
        // Only a width of 1 gets here. Its pixel is written unpacked as a zero byte, red, green
        // and blue, matching the packType of 1 given above.
        if (rowBytes < 8) {
            for (int32_t y = area.top; y < area.bottom; ++y)
                for (int32_t x = area.left; x < area.right; ++x) {
                    RGBColor c = PixelToColor(r, ReadPixel(r, x - r.bounds.left, y - r.bounds.top));
                    w.U8(0);
                    w.U8(c.red >> 8);
                    w.U8(c.green >> 8);
                    w.U8(c.blue >> 8);
                }
        } else {
            WriteDirectRows(w, r, area);
        }
    }
}

void StdComment(int16_t kind, int16_t dataSize, Handle dataHandle)
{
    GrafPort* port = CurrentPort();
    if (port->picSave)
        PictRecordComment(port, kind, dataSize, dataHandle);
}

void PicComment(int16_t kind, int16_t dataSize, Handle dataHandle)
{
    GrafPort* port = CurrentPort();
    // A port's own commentProc replaces the standard one entirely; the comment is then recorded
    // only if that procedure does so, for instance by calling StdComment.
    if (port->procs && port->procs->commentProc)
        port->procs->commentProc(kind, dataSize, dataHandle);
    else
        StdComment(kind, dataSize, dataHandle);
}
