// PictFormat.h - PICT byte helpers shared by the recorder and the player: the big-endian writer and
// bounds-checked reader with rectangles and points, PackBits, and the opcode numbers used.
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

#include "toolbox/ByteOrder.h"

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

// The picture's writer and reader: the big-endian cursors with QuickDraw's rectangles and points
// (top, left, bottom, right; v, h).
struct Writer : BigEndianWriter {
    void R(const Rect& r)
    {
        U16(static_cast<uint16_t>(r.top));
        U16(static_cast<uint16_t>(r.left));
        U16(static_cast<uint16_t>(r.bottom));
        U16(static_cast<uint16_t>(r.right));
    }
    void P(Point p)
    {
        U16(static_cast<uint16_t>(p.v));
        U16(static_cast<uint16_t>(p.h));
    }
};

// Reads within [data, data + size); any read past the end sets `bad` and answers 0.
struct Reader : BigEndianReader {
    Rect R()
    {
        Rect r;
        r.top = S16();
        r.left = S16();
        r.bottom = S16();
        r.right = S16();
        return r;
    }
    Point P()
    {
        Point p;
        p.v = S16();
        p.h = S16();
        return p;
    }
};

// PackBits: runs of a byte repeated (count byte 257 - n, then the byte) or literals (count n - 1).
void PackBits(const uint8_t* src, size_t n, std::vector<uint8_t>* out);
// Unpacks `src` (exactly srcSize bytes) into exactly dstSize bytes; false when the data do not fit.
bool UnpackBits(const uint8_t* src, size_t srcSize, uint8_t* dst, size_t dstSize);
// The same with 16-bit units (packType 3).
bool UnpackWords(const uint8_t* src, size_t srcSize, uint8_t* dst, size_t dstSize);

}  // namespace pict
