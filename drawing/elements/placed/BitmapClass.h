// BitmapClass.h - bitmap elements (type 15): a raster image kept in the element's data handle as a
// 128-byte header followed by the image data, scaled into the element's rectangle. QuickDraw draws the
// image (kinds 1 to 4) and the element's frame over it; Quartz draws the image alone.
//
// | function / record                                | status |
// |--------------------------------------------------|--------|
// | TIFFClass, MakeTIFFObject, TIFFBitsWorld         | built  |
// | BitmapHeaderRec, CheckBitmapHeader               | built  |
//
// Headers come from documents: every offset, count and row length is checked against the handle's size
// before a pixel is read (CheckBitmapHeader); a header that fails draws no image.
#pragma once

#include "core/DocList.h"
#include "drawing/core/ElementTable.h"
#include "drawing/core/graphics/OffWorld.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>

#pragma pack(push, 2)
// OFFSET SIZE FIELD (native byte order in memory)
//    0     8  bounds: image bounds in pixels (width = right - left, height = bottom - top)
//    8     2  kind: 1 one bit per pixel; 2 and 3 eight bits, indexed through the bitmap's own colour table;
//             4 thirty-two bits (a byte that is ignored, then red, green, blue)
//   10     2  rowBytes: bytes of a row of pixel data as stored
//   12    36  fields of the bitmap's maker, not read here
//   36     4  pixelOffset: of the pixel data, counted from the end of the header (byte 128)
//   40     4  colorTableOffset: of the colour table (kinds 2 and 3), counted from the end of the header
//   44    84  not read here
// Colour table: seed (4), flags (2), entry count minus one (2), then 8-byte entries (value, red, green, blue).
struct BitmapHeaderRec {
    Rect bounds;
    int16_t kind;
    int16_t rowBytes;
    int16_t field12;
    int16_t field14;
    uint8_t extended16[10];
    uint8_t extended26[10];
    int32_t pixelOffset;
    int32_t colorTableOffset;
    int32_t field44;
    int32_t reserved[20];
};
static_assert(sizeof(BitmapHeaderRec) == 128);
#pragma pack(pop)

constexpr int32_t kBitmapHeaderSize = 128;

enum : int16_t {
    kBitmapOneBit = 1,
    kBitmapIndexed = 2,
    kBitmapIndexed3 = 3,
    kBitmapDirect = 4,
};

// Where the parts of a checked bitmap lie: byte offsets from the start of the handle.
struct BitmapLayout {
    int16_t kind = 0;
    Rect bounds = {0, 0, 0, 0};
    int32_t width = 0;
    int32_t height = 0;
    int32_t rowBytes = 0;
    int32_t pixels = 0;         // first byte of the pixel data
    int32_t colorTable = -1;    // kinds 2 and 3: first byte of the colour table
    int32_t colorTableSize = 0; // its bytes: 8 + 8 x entries
};

// True when the handle holds a header of a kind drawn here (1 to 4) whose image the handle holds whole:
// positive width and height, row bytes (at most 0x3FFF) that hold a row's pixels, pixel data and (kinds 2
// and 3) a colour table of 1 to 256 entries at non-negative offsets inside the handle. Fills out when true.
bool CheckBitmapHeader(Handle bitmap, BitmapLayout* out);

int16_t TIFFClass(int16_t message, DocWindow window, void* data);

// A new bitmap element in the window's drawing holding bitmap, at the window's scroll origin with the
// size of rect (points); while ProtoChartToUse names a placeholder the bitmap takes over that slot. 1 when
// made (the element owns the handle), 0 when no slot could be had (the caller keeps it).
int16_t MakeTIFFObject(DocWindow window, Handle bitmap, const Rect* rect);

// Dresses world around bitmap data: a new port whose pixel map has bounds moved to (0, 0), rowBytes
// (marked as a pixel map), depth (direct above 8 bits, else indexed through colors), and value kept in
// the record. The pixel map's base address is left for the caller. Always 1.
int16_t TIFFBitsWorld(OffWorldRec* world, const Rect* bounds, CTabHandle colors, int32_t value, int16_t depth,
                      int16_t rowBytes);
