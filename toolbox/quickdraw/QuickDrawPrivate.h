// QuickDrawPrivate.h - the port record and the raster core shared by the QuickDraw sources.
//
// Shapes are turned into spans (one row, a half-open range of columns, local coordinates), which are
// clipped to the port's clip and visible regions and painted with a pattern, two colours and a transfer
// mode. Spans of one drawing operation never overlap, so xor modes invert each pixel once.
#pragma once

#include "toolbox/quickdraw/QuickDraw.h"

#include <cairo.h>
#include <pixman.h>

#include <cstdint>
#include <utility>
#include <vector>

struct OpaqueCMMatchRef;

struct PictureRecorder;
typedef struct _PangoLayout PangoLayout;
struct RegionRecorder;
struct PolyRecorder;

struct GrafPort {
    // Pixels. pixMap's baseAddr, rowBytes and bounds describe them; bounds is in local coordinates and
    // moves with SetOrigin. A 32-bit port keeps its pixels in `surface` (RGB24); 1- and 8-bit ports own
    // a QuickDraw-layout buffer (`ownPixels`). A port made by CreateNewPort has neither until SetPortPix.
    PixMapHandle pixMap;
    cairo_surface_t* surface = nullptr;
    uint8_t* ownPixels = nullptr;
    bool isGWorld = false;
    GWorldFlags pixState = 0;
    int32_t stride = 0;        // bytes per row (also above 0x3FFF, which rowBytes cannot carry)
    Rect portRect = {0, 0, 0, 0};
    RgnHandle visRgn;
    RgnHandle clipRgn;
    // Where the pixel at pixMap (0, 0) lies on the screen. Zero for off-screen worlds; a window's port
    // keeps only the window's own pixels, so its content's global top-left is kept here for
    // LocalToGlobal and GlobalToLocal.
    Point screenOrigin = {0, 0};
    // Pen and colours.
    Point pnLoc = {0, 0};
    Point pnSize = {1, 1};
    int16_t pnMode = patCopy;
    Pattern pnPat = {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
    int16_t pnVis = 0;
    Pattern bkPat = {{0, 0, 0, 0, 0, 0, 0, 0}};
    Pattern fillPat = {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
    RGBColor fore = {0, 0, 0};
    RGBColor back = {0xFFFF, 0xFFFF, 0xFFFF};
    RGBColor hiliteRGB = {0, 0, 0};
    bool hasHilite = false;    // false: the low-memory hilite colour
    // A colour-matching session (ColorMatching.cpp): fore and back are then the matched colours that are
    // painted, foreAsked and backAsked the colours the port was given. Null: no session, and the asked
    // colours are fore and back themselves.
    OpaqueCMMatchRef* match = nullptr;
    RGBColor foreAsked = {0, 0, 0};
    RGBColor backAsked = {0xFFFF, 0xFFFF, 0xFFFF};
    // Text.
    int16_t txFont = 0;
    Style txFace = 0;
    int16_t txMode = srcOr;
    int16_t txSize = 0;
    CQDProcs* procs = nullptr;
    // Recording.
    PictureRecorder* picSave = nullptr;
    RegionRecorder* rgnSave = nullptr;
    PolyRecorder* polySave = nullptr;
    // A vector port's context on its vector target (VectorPort.cpp): what the port draws goes there, in
    // device pixels at the identity matrix; null for every other port.
    cairo_t* vector = nullptr;
    // Cairo bridge for ports that are not 32-bit.
    int cairoNesting = 0;
    cairo_surface_t* cairoShadow = nullptr;
    // The buffer's dirty area in device pixels (x1 >= x2: clean); see QDIsPortBufferDirty.
    pixman_box32_t dirty = {0, 0, 0, 0};
    // Effective clip (clip ∩ vis, local) cache.
    bool clipDirty = true;
    pixman_region32_t effClip;
    bool effClipIsRect = true;
};

// A span of pixels in local coordinates: row y, columns [x1, x2).
struct Span {
    int32_t y;
    int32_t x1;
    int32_t x2;
};
using SpanList = std::vector<Span>;

// A span list borrowed from a per-thread pool and handed back empty with its capacity kept. A dashed
// outline draws thousands of small shapes; lists grown from nothing for each of them cost more in the
// allocator than the painting does. Borrowing nests: a shape's band borrows while the shape holds its own.
class ScratchSpans {
public:
    ScratchSpans();
    ~ScratchSpans();
    ScratchSpans(const ScratchSpans&) = delete;
    ScratchSpans& operator=(const ScratchSpans&) = delete;
    SpanList& operator*() { return *list_; }
    SpanList* operator->() { return list_; }
    SpanList* get() { return list_; }

private:
    SpanList* list_;
};

// How spans are painted.
struct PaintSpec {
    Pattern pat;
    int16_t mode;      // pattern modes 8-15 or source modes 0-7 (a span is then all source "1" bits)
    RGBColor fore;
    RGBColor back;
    bool useHilite = false;   // exchange back and hilite colours (hilite mode)
    RGBColor hilite = {0, 0, 0};
};

// Describes a pixel image, from a port or a BitMap/PixMap.
struct RasterRef {
    uint8_t* base = nullptr;
    int32_t stride = 0;
    int16_t depth = 0;
    OSType format = 0;         // 32-bit byte order
    Rect bounds = {0, 0, 0, 0};   // local coordinates of the image
    CTabHandle table;          // indexed depths; null = the standard table of that depth
};

// The colour painted for c on port: c matched by the port's session, c itself without one.
RGBColor MatchedPortColor(const GrafPort* port, const RGBColor& c);
// Ends every matching session of a port that is being disposed of (its refs stay, marked ended).
void EndPortMatching(GrafPort* port);

GrafPort* CurrentPort();       // never null: a private port stands in when none was set
bool IsLivePort(const GrafPort* port);

// Rasters.
bool RasterOfPort(const GrafPort* port, RasterRef* out);
bool RasterOfBits(const BitMap* bits, RasterRef* out);
uint32_t ColorToPixel(const RasterRef& r, const RGBColor& c);
RGBColor PixelToColor(const RasterRef& r, uint32_t pixel);
uint32_t ReadPixel(const RasterRef& r, int32_t x, int32_t y);   // device pixel
void WritePixel(const RasterRef& r, int32_t x, int32_t y, uint32_t pixel);
uint32_t InvertPixel(const RasterRef& r, uint32_t pixel);
// After drawing into the port's pixels: marks the Cairo surface dirty (for direct writes) and adds what was
// touched to the buffer's dirty area: touched (local coordinates) inside the clip, or the whole clip when
// the caller does not know.
void PortPixelsChanged(GrafPort* port, const pixman_box32_t* touched = nullptr);

// Clip of the port (clip ∩ vis) in local coordinates; `isRect` tells whether it is one rectangle.
const pixman_region32_t* EffectiveClip(GrafPort* port, bool* isRect);
void InvalidateClip(GrafPort* port);

// Paints spans (sorted by row, not overlapping) into the port through its clip.
void PaintSpans(GrafPort* port, const SpanList& spans, const PaintSpec& spec);
// Paints boxes (local coordinates, not empty) as PaintSpans paints their rows, when it can do so a box at a
// time: a raster port clipped to one rectangle, and a pattern and mode that paint one pixel value or none.
// False, having touched nothing, when it cannot; the caller then paints the boxes' spans.
bool PaintSolidBoxes(GrafPort* port, const pixman_box32_t* boxes, int count, const PaintSpec& spec);
PaintSpec PenSpec(const GrafPort* port);

// Vector ports (VectorPort.cpp): painting spans, showing a laid-out text with its baseline's left end at
// local (h, v), and copying bits of src (srcRect onto dstRect, through clip in local coordinates) into the
// port's vector target.
void VectorPaintSpans(GrafPort* port, const SpanList& spans, const PaintSpec& spec);
void VectorShowLayout(GrafPort* port, PangoLayout* layout, int32_t h, int32_t v, int32_t baseline, double stretch);
void VectorCopyBits(GrafPort* port, const RasterRef& src, const Rect& srcRect, const Rect& dstRect, int16_t mode,
                    const pixman_region32_t* clip);
// Makes the fill a vector port keeps waiting (port's, or any port's for null), so that what is drawn next
// into the target lies above it: called before anything else draws into a vector port's target, and
// before the port goes.
void VectorFlushFills(GrafPort* port);

// Shape rasterisers (local coordinates); rows outside [top, bottom) are skipped. A rasteriser that walks
// pixel by pixel (arcs) also keeps to columns [left, right); the others may answer spans beyond them.
struct RowLimit {
    int32_t top;
    int32_t bottom;
    int32_t left = INT32_MIN / 2;
    int32_t right = INT32_MAX / 2;
};
constexpr RowLimit kAllRows = {INT32_MIN / 2, INT32_MAX / 2};   // every row
void RectSpans(const Rect& r, RowLimit lim, SpanList* out);
void OvalSpans(const Rect& r, RowLimit lim, SpanList* out);
void RoundRectSpans(const Rect& r, int16_t ovalWidth, int16_t ovalHeight, RowLimit lim, SpanList* out);
void ArcSpans(const Rect& r, int16_t startAngle, int16_t arcAngle, RowLimit lim, SpanList* out);
void PolygonSpans(const Point* pts, int32_t count, RowLimit lim, SpanList* out);   // even-odd
// Even-odd fill of an outline given as separate edges (their order does not matter).
void EdgeSpans(const std::vector<std::pair<Point, Point>>& edges, RowLimit lim, SpanList* out);
void RegionSpans(const pixman_region32_t* rgn, RowLimit lim, SpanList* out);
void LineSpans(Point from, Point to, Point penSize, RowLimit lim, SpanList* out);
void ArcFrameSpans(const Rect& r, Point pen, int16_t startAngle, int16_t arcAngle, RowLimit lim, SpanList* out);
void SubtractSpans(const SpanList& a, const SpanList& b, SpanList* out);   // both sorted, disjoint
void SpansToRegion(const SpanList& spans, pixman_region32_t* out);

// Regions.
pixman_region32_t* RegionOf(RgnHandle rgn);   // null for an invalid handle
void SyncRegion(RgnHandle rgn);               // refreshes rgnBBox and rgnSize
void RectToBox(const Rect& r, pixman_box32_t* box);
// QuickDraw's stored region form (big-endian bytes: size, bbox, then inversion rows).
std::vector<uint8_t> EncodeRegionData(const pixman_region32_t* rgn);
bool DecodeRegionData(const uint8_t* data, size_t size, pixman_region32_t* out);

// Shape calls by verb, through the port's bottleneck procedures (a fill uses the port's fill pattern).
void RectVerb(GrafVerb verb, const Rect* r);
void OvalVerb(GrafVerb verb, const Rect* r);
void RRectVerb(GrafVerb verb, const Rect* r, int16_t ow, int16_t oh);
void ArcVerb(GrafVerb verb, const Rect* r, int16_t start, int16_t angle);
void PolyVerb(GrafVerb verb, PolyHandle poly);
void RgnVerb(GrafVerb verb, RgnHandle rgn);

// Recorders, called by the Std procedures before they draw.
void RegionRecordFrame(GrafPort* port, const SpanList& filledShape);
void RegionRecordLine(GrafPort* port, Point from, Point to);
void PolyRecordLine(GrafPort* port, Point from, Point to);

// The fore and back colours of the old eight-colour model.
RGBColor OldColorToRGB(int32_t color);

// A graphics device (Devices.cpp). Devices are made by QDSetScreenDevices and never freed (references
// stay valid); `listed` is false once a later configuration dropped the device.
struct GDevice {
    int16_t gdType = directType;
    uint16_t gdFlags = 0;            // attribute bits, TestDeviceAttribute's bit numbers
    int16_t depth = 32;
    Rect gdRect = {0, 0, 0, 0};      // global coordinates
    GDHandle gdNextGD = nullptr;
    DisplayIDType displayID = 0;
    bool listed = false;
    int16_t menuBarHeight = 0;       // pixels; the main device's is GetMBarHeight
    int32_t seed = 0;
    std::vector<ColorSpec> colors;   // an indexed device's colour table, 2^depth entries
};

// The depth NewGWorld uses for depth 0: the main device's, when a world can have it, else 32.
int16_t MainDeviceWorldDepth();

// Default standard colour tables (1 and 8 bits).
CTabHandle StandardColorTable(int16_t depth);
int32_t NextColorSeed();

// Pictures (recording side).
void PictRecordOpcode(GrafPort* port, uint16_t op, const void* data, size_t size);
void PictRecordRect(GrafPort* port, GrafVerb verb, const Rect* r);
void PictRecordRRect(GrafPort* port, GrafVerb verb, const Rect* r, int16_t ow, int16_t oh);
void PictRecordOval(GrafPort* port, GrafVerb verb, const Rect* r);
void PictRecordArc(GrafPort* port, GrafVerb verb, const Rect* r, int16_t start, int16_t angle);
void PictRecordPoly(GrafPort* port, GrafVerb verb, PolyHandle poly);
void PictRecordRgn(GrafPort* port, GrafVerb verb, RgnHandle rgn);
void PictRecordLine(GrafPort* port, Point from, Point to);
void PictRecordText(GrafPort* port, const uint8_t* text, int16_t count);
void PictRecordBits(GrafPort* port, const BitMap* src, const Rect* srcRect, const Rect* dstRect, int16_t mode,
                    RgnHandle maskRgn);
void PictRecordComment(GrafPort* port, int16_t kind, int16_t size, Handle data);
void PictSyncState(GrafPort* port);   // writes state opcodes that changed since the last recorded call

void SetQDError(OSErr err);

// Text measurement shared by the text calls.
int32_t MeasureTextWidth(GrafPort* port, const uint8_t* text, int32_t count);

// Drawing reaches the open picture unless it is building a region or polygon outline instead.
inline bool RecordingPicture(const GrafPort* port)
{
    return port->picSave && !port->rgnSave && !port->polySave;
}
