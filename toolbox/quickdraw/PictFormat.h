// PictFormat.h - PICT byte helpers shared by the recorder and the player: big-endian writing and
// bounds-checked reading, PackBits, and the opcode numbers used.
//
// Picture layout (big-endian):
//   OFFSET SIZE FIELD
//      0     2  picSize: low 16 bits of the picture's byte count
//      2     8  picFrame
//     10     4  version 2: 0x0011 0x02FF (version 1: bytes 0x11 0x01, then one-byte opcodes)
//     14    26  version 2 header: 0x0C00, version -2, reserved, hRes, vRes (Fixed), source rect, reserved
//     40     .  opcodes: 2 bytes each (version 2), data padded to an even length; 0x00FF ends the picture
#pragma once

#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>
#include <vector>

namespace pict {

enum : uint16_t {
    kNOP = 0x0000, kClip = 0x0001, kBkPat = 0x0002, kTxFont = 0x0003, kTxFace = 0x0004, kTxMode = 0x0005,
    kSpExtra = 0x0006, kPnSize = 0x0007, kPnMode = 0x0008, kPnPat = 0x0009, kFillPat = 0x000A, kOvSize = 0x000B,
    kOrigin = 0x000C, kTxSize = 0x000D, kFgColor = 0x000E, kBkColor = 0x000F, kTxRatio = 0x0010,
    kVersion = 0x0011, kBkPixPat = 0x0012, kPnPixPat = 0x0013, kFillPixPat = 0x0014, kPnLocHFrac = 0x0015,
    kChExtra = 0x0016, kRGBFgCol = 0x001A, kRGBBkCol = 0x001B, kHiliteMode = 0x001C, kHiliteColor = 0x001D,
    kDefHilite = 0x001E, kOpColor = 0x001F, kLine = 0x0020, kLineFrom = 0x0021, kShortLine = 0x0022,
    kShortLineFrom = 0x0023, kLongText = 0x0028, kDHText = 0x0029, kDVText = 0x002A, kDHDVText = 0x002B,
    kFontName = 0x002C, kLineJustify = 0x002D, kGlyphState = 0x002E, kRect = 0x0030, kSameRect = 0x0038,
    kRRect = 0x0040, kSameRRect = 0x0048, kOval = 0x0050, kSameOval = 0x0058, kArc = 0x0060, kSameArc = 0x0068,
    kPoly = 0x0070, kSamePoly = 0x0078, kRgn = 0x0080, kSameRgn = 0x0088, kBitsRect = 0x0090,
    kBitsRgn = 0x0091, kPackBitsRect = 0x0098, kPackBitsRgn = 0x0099, kDirectBitsRect = 0x009A,
    kDirectBitsRgn = 0x009B, kShortComment = 0x00A0, kLongComment = 0x00A1, kEndPic = 0x00FF,
    kHeaderOp = 0x0C00,
};

struct Writer {
    std::vector<uint8_t> bytes;
    void U8(uint32_t v) { bytes.push_back(static_cast<uint8_t>(v)); }
    void U16(uint32_t v) { U8(v >> 8); U8(v); }
    void U32(uint32_t v) { U16(v >> 16); U16(v & 0xFFFF); }
    void R(const Rect& r) { U16(static_cast<uint16_t>(r.top)); U16(static_cast<uint16_t>(r.left));
                            U16(static_cast<uint16_t>(r.bottom)); U16(static_cast<uint16_t>(r.right)); }
    void P(Point p) { U16(static_cast<uint16_t>(p.v)); U16(static_cast<uint16_t>(p.h)); }
    void Bytes(const void* data, size_t n)
    {
        const uint8_t* p = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + n);
    }
    void Align() { if (bytes.size() & 1) U8(0); }
};

// Reads within [data, data + size); any read past the end sets `bad` and answers 0.
struct Reader {
    const uint8_t* data;
    size_t size;
    size_t pos = 0;
    bool bad = false;
    bool Need(size_t n)
    {
        if (bad || n > size - pos) {
            bad = true;
            return false;
        }
        return true;
    }
    uint8_t U8() { return Need(1) ? data[pos++] : 0; }
    uint16_t U16() { if (!Need(2)) return 0; uint16_t v = static_cast<uint16_t>((data[pos] << 8) | data[pos + 1]); pos += 2; return v; }
    uint32_t U32() { uint32_t hi = U16(); return (hi << 16) | U16(); }
    int16_t S16() { return static_cast<int16_t>(U16()); }
    Rect R() { Rect r; r.top = S16(); r.left = S16(); r.bottom = S16(); r.right = S16(); return r; }
    Point P() { Point p; p.v = S16(); p.h = S16(); return p; }
    const uint8_t* Take(size_t n)
    {
        if (!Need(n))
            return nullptr;
        const uint8_t* p = data + pos;
        pos += n;
        return p;
    }
    void Skip(size_t n) { Take(n); }
    void Align() { if (pos & 1) Skip(1); }
};

// PackBits: runs of a byte repeated (count byte 257 - n, then the byte) or literals (count n - 1).
void PackBits(const uint8_t* src, size_t n, std::vector<uint8_t>* out);
// Unpacks `src` (exactly srcSize bytes) into exactly dstSize bytes; false when the data do not fit.
bool UnpackBits(const uint8_t* src, size_t srcSize, uint8_t* dst, size_t dstSize);
// The same with 16-bit units (packType 3).
bool UnpackWords(const uint8_t* src, size_t srcSize, uint8_t* dst, size_t dstSize);

}  // namespace pict
