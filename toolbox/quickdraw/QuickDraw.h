// QuickDraw.h - ports, off-screen worlds, regions, pens, shapes, transfer modes, colours, text and
// pictures: the QuickDraw calls the program makes, drawing into real raster memory.
//
// Every port draws into pixels: an off-screen world (GWorld) owns a pixel buffer of depth 1, 8 or 32,
// and a window port will own its window's backing surface. Coordinates are local: a port's bounds
// (`GetPortBounds`) and the pixel map's bounds relate local points to pixels, and `SetOrigin` moves
// both, leaving the clip region where it is in local coordinates.
//
// Handles: regions (`RgnHandle`), polygons (`PolyHandle`) and pictures (`PicHandle`) are toolbox handles
// (toolbox/memory/Handles.h). A polygon block is the 10-byte header and its points; a picture block is
// PICT version 2 data, big-endian, as stored in files and on the clipboard. Ports are native pointers:
// they are working objects that no stored record holds.
//
// Errors of the calls that can fail are reported through `QDError` (0 = success).
#pragma once

#include "toolbox/Types.h"
#include "toolbox/memory/Handles.h"

#include <cstddef>
#include <string>

// ---- Records -------------------------------------------------------------------------------------------

#pragma pack(push, 2)

// 16-bit colour components, 0 to 65535.
struct RGBColor {
    uint16_t red;
    uint16_t green;
    uint16_t blue;
};
static_assert(sizeof(RGBColor) == 6);

// An 8 x 8 one-bit pattern, row 0 first, most significant bit leftmost; 1 bits draw in the fore colour.
struct Pattern {
    uint8_t pat[8];
};
static_assert(sizeof(Pattern) == 8);

// One entry of a colour table: the pixel value and its colour.
struct ColorSpec {
    int16_t value;
    RGBColor rgb;
};
static_assert(sizeof(ColorSpec) == 8);

// OFFSET SIZE FIELD
//    0     4  ctSeed: changes whenever the table's colours change
//    4     2  ctFlags
//    6     2  ctSize: number of entries minus one
//    8   8*n  ctTable
struct ColorTable {
    int32_t ctSeed;
    int16_t ctFlags;
    int16_t ctSize;
    ColorSpec ctTable[1];
};
using CTabHandle = THandle<ColorTable>;

#pragma pack(pop)

// BitMap and PixMap hold native pointers and are never stored, so they keep natural alignment; a PixMap
// starts with a BitMap's fields (baseAddr, rowBytes, bounds) at the same offsets, so either can be passed
// where a BitMap is asked for.

// A one-bit image: rows of rowBytes bytes (even), most significant bit leftmost, 1 = black.
// bounds gives the local coordinates of the image's top-left pixel and its extent.
struct BitMap {
    Ptr baseAddr;
    int16_t rowBytes;   // bit 15 set: this is the start of a PixMap
    Rect bounds;
};

// A pixel image of depth 1, 2, 4, 8 (indexed through pmTable) or 16, 32 (direct).
// rowBytes carries 0x8000 to tell it from a BitMap; its low 14 bits are the row length in bytes.
struct PixMap {
    Ptr baseAddr;
    int16_t rowBytes;
    Rect bounds;
    int16_t pmVersion;
    int16_t packType;
    int32_t packSize;
    Fixed hRes;             // 72 dpi = 0x00480000
    Fixed vRes;
    int16_t pixelType;      // 0 indexed, 16 direct (RGBDirect)
    int16_t pixelSize;      // bits per pixel
    int16_t cmpCount;       // 1 indexed, 3 direct
    int16_t cmpSize;        // bits per component
    OSType pixelFormat;     // 32-bit: k32ARGBPixelFormat (xRGB bytes) or k32BGRAPixelFormat (native words here)
    CTabHandle pmTable;
    uint32_t pmExt;
};
using PixMapHandle = THandle<PixMap>;
static_assert(offsetof(PixMap, bounds) == offsetof(BitMap, bounds));

#pragma pack(push, 2)

// The pen: location, size (width h, height v, pixels), transfer mode and pattern.
struct PenState {
    Point pnLoc;
    Point pnSize;
    int16_t pnMode;
    Pattern pnPat;
};
static_assert(sizeof(PenState) == 18);

// A region block. The shape itself is kept by QuickDraw, found through `rgnIndex`; rgnBBox is kept
// current by every region call.
// OFFSET SIZE FIELD
//    0     2  rgnSize: 10 for a rectangular region, more for any other shape
//    2     8  rgnBBox
//   10     4  rgnIndex: QuickDraw's own reference to the shape
struct Region {
    int16_t rgnSize;
    Rect rgnBBox;
    uint32_t rgnIndex;
};
static_assert(sizeof(Region) == 14);
using RgnHandle = THandle<Region>;

// A polygon block: the 10-byte header, then (polySize - 10) / 4 points.
// OFFSET SIZE FIELD
//    0     2  polySize: bytes of the whole block
//    2     8  polyBBox
//   10   4*n  polyPoints (v, h)
struct Polygon {
    int16_t polySize;
    Rect polyBBox;
    Point polyPoints[1];
};
static_assert(sizeof(Polygon) == 14);
using PolyHandle = THandle<Polygon>;

// A picture block holds PICT data as stored (big-endian): picSize and picFrame must be byte-swapped
// before use on this machine; the opcodes follow.
struct Picture {
    int16_t picSize;
    Rect picFrame;
};
static_assert(sizeof(Picture) == 10);
using PicHandle = THandle<Picture>;

struct FontInfo {
    int16_t ascent;
    int16_t descent;
    int16_t widMax;
    int16_t leading;
};
static_assert(sizeof(FontInfo) == 8);

#pragma pack(pop)

// Ports. GrafPort's fields are QuickDraw's own; callers use the accessors below.
struct GrafPort;
using GrafPtr = GrafPort*;
using CGrafPtr = GrafPort*;
using CGrafPort = GrafPort;
using GWorldPtr = GrafPort*;
// Devices: the screens of the display (see Graphics devices below); off-screen worlds carry no device.
struct GDevice;
using GDHandle = GDevice*;

using Style = uint8_t;
enum : Style { normal = 0, bold = 1, italic = 2, underline = 4, outline = 8, shadow = 16, condense = 32, extend = 64 };

// Transfer modes.
enum : int16_t {
    srcCopy = 0, srcOr = 1, srcXor = 2, srcBic = 3,
    notSrcCopy = 4, notSrcOr = 5, notSrcXor = 6, notSrcBic = 7,
    patCopy = 8, patOr = 9, patXor = 10, patBic = 11,
    notPatCopy = 12, notPatOr = 13, notPatXor = 14, notPatBic = 15,
    grayishTextOr = 49, hilite = 50, transparent = 36,
    ditherCopy = 64,
};

// The eight colours of the old colour model (ForeColor, BackColor).
enum : int32_t {
    whiteColor = 30, blackColor = 33, yellowColor = 69, magentaColor = 137,
    redColor = 205, cyanColor = 273, greenColor = 341, blueColor = 409,
};

// Drawing verbs handed to the bottleneck procedures.
enum GrafVerb : int16_t { kQDGrafVerbFrame = 0, kQDGrafVerbPaint = 1, kQDGrafVerbErase = 2,
                          kQDGrafVerbInvert = 3, kQDGrafVerbFill = 4 };
constexpr GrafVerb frame = kQDGrafVerbFrame, paint = kQDGrafVerbPaint, erase = kQDGrafVerbErase,
                   invert = kQDGrafVerbInvert, fill = kQDGrafVerbFill;

enum : OSType {
    k32ARGBPixelFormat = 0x00000020,   // bytes x, R, G, B
    k32BGRAPixelFormat = 0x42475241,   // 'BGRA': bytes B, G, R, x (native little-endian xRGB words)
};

// Off-screen world flags and results.
using GWorldFlags = uint32_t;
enum : GWorldFlags { pixPurge = 1u << 0, noNewDevice = 1u << 1, useTempMem = 1u << 2, keepLocal = 1u << 3,
                     pixelsPurgeable = 1u << 6, pixelsLocked = 1u << 7, mapPix = 1u << 16, newDepth = 1u << 17,
                     alignPix = 1u << 18, newRowBytes = 1u << 19, reallocPix = 1u << 20, clipPix = 1u << 28,
                     stretchPix = 1u << 29, ditherPix = 1u << 30, gwFlagErr = 1u << 31 };

enum : OSErr {
    rgnOverflowErr = -147,     // a region or polygon grew past what its record can hold
    insufficientStackErr = -149,
    pixMapTooDeepErr = -148,
    cDepthErr = -157,          // a depth QuickDraw cannot make
    noMemForPictPlaybackErr = -145,
    badPictErr = -11000,       // picture data malformed: bad opcode, lengths past the end, bad version
};

// Picture comment kinds the program writes.
enum : int16_t { TextBegin = 150, TextEnd = 151, StringBegin = 152, StringEnd = 153, TextCenter = 154,
                 PostScriptBegin = 190, PostScriptEnd = 191, PostScriptHandle = 192,
                 PostScriptBeginNoSave = 196 };

// ---- Bottleneck procedures -----------------------------------------------------------------------------

using QDTextUPP = void (*)(int16_t byteCount, const void* textBuf, Point numer, Point denom);
using QDLineUPP = void (*)(Point newPt);
using QDRectUPP = void (*)(GrafVerb verb, const Rect* r);
using QDRRectUPP = void (*)(GrafVerb verb, const Rect* r, int16_t ovalWidth, int16_t ovalHeight);
using QDOvalUPP = void (*)(GrafVerb verb, const Rect* r);
using QDArcUPP = void (*)(GrafVerb verb, const Rect* r, int16_t startAngle, int16_t arcAngle);
using QDPolyUPP = void (*)(GrafVerb verb, PolyHandle poly);
using QDRgnUPP = void (*)(GrafVerb verb, RgnHandle rgn);
using QDBitsUPP = void (*)(const BitMap* srcBits, const Rect* srcRect, const Rect* dstRect, int16_t mode,
                           RgnHandle maskRgn);
using QDCommentUPP = void (*)(int16_t kind, int16_t dataSize, Handle dataHandle);
using QDTxMeasUPP = int16_t (*)(int16_t byteCount, const void* textAddr, Point* numer, Point* denom,
                                FontInfo* info);

// A port's drawing procedures. A port with no record (the default) uses the Std procedures; a record
// filled by SetStdCProcs and then partly replaced reroutes those calls. The Std procedures record into
// an open picture, so a replacement that ends by calling the Std one is recorded too.
struct CQDProcs {
    QDTextUPP textProc;
    QDLineUPP lineProc;
    QDRectUPP rectProc;
    QDRRectUPP rRectProc;
    QDOvalUPP ovalProc;
    QDArcUPP arcProc;
    QDPolyUPP polyProc;
    QDRgnUPP rgnProc;
    QDBitsUPP bitsProc;
    QDCommentUPP commentProc;
    QDTxMeasUPP txMeasProc;
};

inline QDTextUPP NewQDTextUPP(QDTextUPP p) { return p; }
inline QDTxMeasUPP NewQDTxMeasUPP(QDTxMeasUPP p) { return p; }
inline QDLineUPP NewQDLineUPP(QDLineUPP p) { return p; }
inline QDRectUPP NewQDRectUPP(QDRectUPP p) { return p; }
inline QDBitsUPP NewQDBitsUPP(QDBitsUPP p) { return p; }
inline QDCommentUPP NewQDCommentUPP(QDCommentUPP p) { return p; }

void SetStdCProcs(CQDProcs* procs);
void SetPortGrafProcs(CGrafPtr port, CQDProcs* procs);   // the record stays the caller's; null = standard
CQDProcs* GetPortGrafProcs(CGrafPtr port);

void StdText(int16_t byteCount, const void* textAddr, Point numer, Point denom);
void StdLine(Point newPt);
void StdRect(GrafVerb verb, const Rect* r);
void StdRRect(GrafVerb verb, const Rect* r, int16_t ovalWidth, int16_t ovalHeight);
void StdOval(GrafVerb verb, const Rect* r);
void StdArc(GrafVerb verb, const Rect* r, int16_t startAngle, int16_t arcAngle);
void StdPoly(GrafVerb verb, PolyHandle poly);
void StdRgn(GrafVerb verb, RgnHandle rgn);
void StdBits(const BitMap* srcBits, const Rect* srcRect, const Rect* dstRect, int16_t mode, RgnHandle maskRgn);
void StdComment(int16_t kind, int16_t dataSize, Handle dataHandle);
int16_t StdTxMeas(int16_t byteCount, const void* textAddr, Point* numer, Point* denom, FontInfo* info);

OSErr QDError();

// ---- Rectangles and points -----------------------------------------------------------------------------

void SetRect(Rect* r, int16_t left, int16_t top, int16_t right, int16_t bottom);
void OffsetRect(Rect* r, int16_t dh, int16_t dv);
void InsetRect(Rect* r, int16_t dh, int16_t dv);          // an inset past empty gives the empty rect (0,0,0,0)
Boolean SectRect(const Rect* a, const Rect* b, Rect* dst); // false and dst empty when they do not meet
void UnionRect(const Rect* a, const Rect* b, Rect* dst);
Boolean PtInRect(Point pt, const Rect* r);
Boolean EqualRect(const Rect* a, const Rect* b);
Boolean EmptyRect(const Rect* r);
void Pt2Rect(Point a, Point b, Rect* dst);
void PtToAngle(const Rect* r, Point pt, int16_t* angle);
void MapPt(Point* pt, const Rect* srcRect, const Rect* dstRect);
void MapRect(Rect* r, const Rect* srcRect, const Rect* dstRect);
void AddPt(Point src, Point* dst);
void SubPt(Point src, Point* dst);
Boolean EqualPt(Point a, Point b);
void SetPt(Point* pt, int16_t h, int16_t v);

// ---- Regions -------------------------------------------------------------------------------------------

RgnHandle NewRgn();
void DisposeRgn(RgnHandle rgn);
void SetEmptyRgn(RgnHandle rgn);
void SetRectRgn(RgnHandle rgn, int16_t left, int16_t top, int16_t right, int16_t bottom);
void RectRgn(RgnHandle rgn, const Rect* r);
void CopyRgn(RgnHandle src, RgnHandle dst);
void SectRgn(RgnHandle a, RgnHandle b, RgnHandle dst);   // dst may be a or b
void UnionRgn(RgnHandle a, RgnHandle b, RgnHandle dst);
void DiffRgn(RgnHandle a, RgnHandle b, RgnHandle dst);
void XorRgn(RgnHandle a, RgnHandle b, RgnHandle dst);
void OffsetRgn(RgnHandle rgn, int16_t dh, int16_t dv);
void InsetRgn(RgnHandle rgn, int16_t dh, int16_t dv);    // negative values grow the region
void MapRgn(RgnHandle rgn, const Rect* srcRect, const Rect* dstRect);
Boolean EmptyRgn(RgnHandle rgn);
Boolean EqualRgn(RgnHandle a, RgnHandle b);
Boolean PtInRgn(Point pt, RgnHandle rgn);
Boolean RectInRgn(const Rect* r, RgnHandle rgn);         // true when the rect meets the region
Rect* GetRegionBounds(RgnHandle rgn, Rect* bounds);
Boolean IsRegionRectangular(RgnHandle rgn);
// Between OpenRgn and CloseRgn the current port's framed shapes and lines build the region's outline
// instead of drawing; the region is what those outlines enclose (an area enclosed twice is outside).
void OpenRgn();
void CloseRgn(RgnHandle dst);
OSErr BitMapToRegion(RgnHandle rgn, const BitMap* bits);  // the 1 pixels of a one-bit image (local bounds)

// ---- Ports ---------------------------------------------------------------------------------------------

void GetPort(GrafPtr* port);
void SetPort(GrafPtr port);
CGrafPtr CreateNewPort();         // an off-screen colour port with no pixels of its own (see SetPortPix)
void DisposePort(CGrafPtr port);
Rect* GetPortBounds(CGrafPtr port, Rect* r);
void SetPortBounds(CGrafPtr port, const Rect* r);
RgnHandle GetPortVisibleRegion(CGrafPtr port, RgnHandle visRgn);   // copies into visRgn, returns it
void SetPortVisibleRegion(CGrafPtr port, RgnHandle visRgn);
RgnHandle GetPortClipRegion(CGrafPtr port, RgnHandle clipRgn);
void SetPortClipRegion(CGrafPtr port, RgnHandle clipRgn);
PixMapHandle GetPortPixMap(CGrafPtr port);
// A port's drawing state, for code that draws on QuickDraw's behalf (the font registry, the 2D context).
Boolean IsValidPort(CGrafPtr port);
int16_t GetPortTextFont(CGrafPtr port);
Style GetPortTextFace(CGrafPtr port);
int16_t GetPortTextSize(CGrafPtr port);
int16_t GetPortTextMode(CGrafPtr port);
Point* GetPortPenLocation(CGrafPtr port, Point* penLocation);
Point* GetPortPenSize(CGrafPtr port, Point* penSize);
int32_t GetPortPenMode(CGrafPtr port);
RGBColor* GetPortForeColor(CGrafPtr port, RGBColor* color);
RGBColor* GetPortBackColor(CGrafPtr port, RGBColor* color);
const BitMap* GetPortBitMapForCopyBits(CGrafPtr port);
void SetPortPix(PixMapHandle pm);   // the current port draws into pm's pixels from now on
void SetOrigin(int16_t h, int16_t v);
void GetOrigin(Point* pt);
void ClipRect(const Rect* r);
void SetClip(RgnHandle rgn);
void GetClip(RgnHandle rgn);
void LocalToGlobal(Point* pt);
void GlobalToLocal(Point* pt);
void ScrollRect(const Rect* r, int16_t dh, int16_t dv, RgnHandle updateRgn);

// ---- Graphics devices ----------------------------------------------------------------------------------

// The screens the display shows, one device each, in global coordinates (the main screen's top-left is
// 0,0; other screens sit around it). The list is read from the display backend on first use (its
// GetScreens slot; with none, one main screen 1920 x 1080 at 32 bits, direct, menu bar 22 px) and again
// when the backend reports that its screens changed; a test may also set it with QDSetScreenDevices.
// A device reference stays valid for the whole run: a device dropped from the list keeps its memory, is no
// longer reached by GetNextDevice and answers no attributes. Off-screen worlds use no device.
enum : int16_t { clutType = 0, fixedType = 1, directType = 2 };   // device types
// Device attributes (bit numbers of the device flags) for TestDeviceAttribute.
enum : int16_t { gdDevType = 0, ramInit = 10, mainScreen = 11, allInit = 12, screenDevice = 13,
                 noDriver = 14, screenActive = 15 };

GDHandle GetDeviceList();                  // the first device of the list
GDHandle GetNextDevice(GDHandle gd);       // null after the last
GDHandle GetMainDevice();
GDHandle GetGDevice();                     // the current device (the main device unless set)
void SetGDevice(GDHandle gd);              // null or a dropped device: the main device
Boolean TestDeviceAttribute(GDHandle gd, int16_t attribute);
// The device's rectangle in global coordinates; the empty rect for null.
Rect* GetDeviceRect(GDHandle gd, Rect* r);
int16_t GetDevicePixelDepth(GDHandle gd);  // bits per pixel of the device's pixel map; 0 for null
int16_t GetDeviceType(GDHandle gd);        // clutType (pixels index the device's colour table) or directType
// The colours of an indexed device's colour table: copies up to max specs, answers how many the table
// holds (2^depth; 0 for a direct device). A new indexed device holds the standard table of its depth.
int16_t GetDeviceColors(GDHandle gd, ColorSpec* specs, int16_t max);
// Replaces the first count colours of an indexed device's table (the Palette Manager's call); a direct
// device ignores it. The table's seed changes.
void SetDeviceColors(GDHandle gd, const ColorSpec* specs, int16_t count);
int32_t GetDeviceSeed(GDHandle gd);        // changes whenever the device's colours change

// One screen of a display configuration.
struct ScreenDeviceRec {
    Rect bounds;       // global coordinates
    int16_t depth;     // 1, 2, 4, 8 (indexed) or 16, 32 (direct)
    Boolean indexed;   // pixels index a colour table; only with depths up to 8
    int16_t menuBarHeight = 0;   // pixels at the top the menu bar takes; only the main screen's counts
};
// Replaces the device list by these screens; the first is the main screen (its top-left should be 0,0).
// paramErr for no screens, an empty rectangle or a depth that does not fit its kind. The current device
// becomes the main device unless it is still in the list.
OSErr QDSetScreenDevices(const ScreenDeviceRec* screens, int16_t count);
void QDResetScreenDevices();   // the display backend's screens again
// The height of the menu bar atop the main screen, pixels (the main screen's menuBarHeight).
int16_t GetMBarHeight();

// Display Manager: every device of the list has a display id, unique for the run.
using DisplayIDType = uint32_t;
enum : OSErr { kDMDisplayNotFoundErr = -6229 };   // the device is not a display of the list
// failToMain: answer the main device's id for a device that is not in the list instead of the error.
OSErr DMGetDisplayIDByGDevice(GDHandle gd, DisplayIDType* displayID, Boolean failToMain);

// ---- Off-screen worlds ---------------------------------------------------------------------------------

// pixelDepth 1, 8 or 32; 0 means the main device's depth (32 unless the screens say otherwise; a depth
// the worlds cannot make gives 32). The world is erased to white.
OSErr NewGWorld(GWorldPtr* offscreen, int16_t pixelDepth, const Rect* boundsRect, CTabHandle cTable,
                GDHandle aGDevice, GWorldFlags flags);
GWorldFlags UpdateGWorld(GWorldPtr* offscreen, int16_t pixelDepth, const Rect* boundsRect, CTabHandle cTable,
                         GDHandle aGDevice, GWorldFlags flags);
void DisposeGWorld(GWorldPtr offscreen);
void GetGWorld(CGrafPtr* port, GDHandle* gdh);
void SetGWorld(CGrafPtr port, GDHandle gdh);
PixMapHandle GetGWorldPixMap(GWorldPtr offscreen);
Boolean LockPixels(PixMapHandle pm);
void UnlockPixels(PixMapHandle pm);
GWorldFlags GetPixelsState(PixMapHandle pm);
void SetPixelsState(PixMapHandle pm, GWorldFlags state);
Ptr GetPixBaseAddr(PixMapHandle pm);
int32_t GetPixRowBytes(PixMapHandle pm);    // the row length in bytes, without the flag bits
int16_t GetPixDepth(PixMapHandle pm);
PixMapHandle NewPixMap();
void DisposePixMap(PixMapHandle pm);        // the pixel memory stays its owner's
CTabHandle GetCTable(int16_t ctID);         // 1, 2, 4, 8 (+32 for greys): the standard tables
void DisposeCTable(CTabHandle ct);
int32_t GetCTSeed();

// ---- Pen -----------------------------------------------------------------------------------------------

void PenNormal();
void PenSize(int16_t width, int16_t height);
void PenPat(const Pattern* pat);
void PenMode(int16_t mode);
void GetPenState(PenState* pnState);
void SetPenState(const PenState* pnState);
void GetPen(Point* pt);
void HidePen();
void ShowPen();
void BackPat(const Pattern* pat);
Pattern* GetQDGlobalsBlack(Pattern* pat);
Pattern* GetQDGlobalsWhite(Pattern* pat);
Pattern* GetQDGlobalsGray(Pattern* pat);
Pattern* GetQDGlobalsLightGray(Pattern* pat);
Pattern* GetQDGlobalsDarkGray(Pattern* pat);

// ---- Lines and shapes ----------------------------------------------------------------------------------

void MoveTo(int16_t h, int16_t v);
void Move(int16_t dh, int16_t dv);
void LineTo(int16_t h, int16_t v);
void Line(int16_t dh, int16_t dv);

void FrameRect(const Rect* r);
void PaintRect(const Rect* r);
void EraseRect(const Rect* r);
void InvertRect(const Rect* r);
void FillRect(const Rect* r, const Pattern* pat);
void FrameOval(const Rect* r);
void PaintOval(const Rect* r);
void EraseOval(const Rect* r);
void InvertOval(const Rect* r);
void FillOval(const Rect* r, const Pattern* pat);
void FrameRoundRect(const Rect* r, int16_t ovalWidth, int16_t ovalHeight);
void PaintRoundRect(const Rect* r, int16_t ovalWidth, int16_t ovalHeight);
void EraseRoundRect(const Rect* r, int16_t ovalWidth, int16_t ovalHeight);
void InvertRoundRect(const Rect* r, int16_t ovalWidth, int16_t ovalHeight);
void FillRoundRect(const Rect* r, int16_t ovalWidth, int16_t ovalHeight, const Pattern* pat);
// Angles in degrees, 0 at twelve o'clock, clockwise, measured against the rect (45 passes its corner).
void FrameArc(const Rect* r, int16_t startAngle, int16_t arcAngle);
void PaintArc(const Rect* r, int16_t startAngle, int16_t arcAngle);
void EraseArc(const Rect* r, int16_t startAngle, int16_t arcAngle);
void InvertArc(const Rect* r, int16_t startAngle, int16_t arcAngle);
void FillArc(const Rect* r, int16_t startAngle, int16_t arcAngle, const Pattern* pat);
// True when drawing with the current port's pen inside [left, right) x [top, bottom) (local coordinates;
// the pen's reach past right and bottom is added here) would change nothing: the rectangle lies wholly
// outside the port's clip, the port records no picture, region or polygon, none of its shape bottlenecks is
// replaced, and its pen mode is not hilite (whose drawing arms the hilite state). A caller drawing
// thousands of small pieces (a dashed outline) skips those beside the port.
bool QDDrawsNothingIn(int32_t top, int32_t left, int32_t bottom, int32_t right);
void FramePoly(PolyHandle poly);
void PaintPoly(PolyHandle poly);
void ErasePoly(PolyHandle poly);
void InvertPoly(PolyHandle poly);
void FillPoly(PolyHandle poly, const Pattern* pat);
void FrameRgn(RgnHandle rgn);
void PaintRgn(RgnHandle rgn);
void EraseRgn(RgnHandle rgn);
void InvertRgn(RgnHandle rgn);
void FillRgn(RgnHandle rgn, const Pattern* pat);

// Polygons: OpenPoly starts recording the current port's lines as points; ClosePoly ends it.
PolyHandle OpenPoly();
void ClosePoly();
void KillPoly(PolyHandle poly);
void OffsetPoly(PolyHandle poly, int16_t dh, int16_t dv);

// ---- Colour --------------------------------------------------------------------------------------------

void ForeColor(int32_t color);
void BackColor(int32_t color);
void RGBForeColor(const RGBColor* color);
void RGBBackColor(const RGBColor* color);
void GetForeColor(RGBColor* color);
void GetBackColor(RGBColor* color);
void GetCPixel(int16_t h, int16_t v, RGBColor* cPix);
void SetCPixel(int16_t h, int16_t v, const RGBColor* cPix);
void HiliteColor(const RGBColor* color);      // the current port's hilite colour
void GetHiliteColor(RGBColor* color);
void ColorNormal();                            // black on white
// Hilite mode: clearing bit 7 (0x80) makes the next invert or hilite-mode drawing exchange the background
// and hilite colours instead of inverting; QuickDraw sets the bit again after that call.
enum : uint8_t { pHiliteBit = 7 };
uint8_t LMGetHiliteMode();
void LMSetHiliteMode(uint8_t mode);
void LMGetHiliteRGB(RGBColor* color);
void LMSetHiliteRGB(const RGBColor* color);

// ---- Bits ----------------------------------------------------------------------------------------------

// srcBits and dstBits are BitMaps or (rowBytes bit 15) PixMaps. Modes: srcCopy, srcOr, srcXor, srcBic,
// their notSrc forms, transparent, hilite and ditherCopy (copied as srcCopy); colour sources are copied
// through the port's fore and back colours when those are not black and white.
void CopyBits(const BitMap* srcBits, const BitMap* dstBits, const Rect* srcRect, const Rect* dstRect,
              int16_t mode, RgnHandle maskRgn);
// Copies the pixels of srcBits where maskBits is black (CopyMask) or in proportion to the mask's darkness
// (CopyDeepMask, with a transfer mode).
void CopyMask(const BitMap* srcBits, const BitMap* maskBits, const BitMap* dstBits, const Rect* srcRect,
              const Rect* maskRect, const Rect* dstRect);
void CopyDeepMask(const BitMap* srcBits, const BitMap* maskBits, const BitMap* dstBits, const Rect* srcRect,
                  const Rect* maskRect, const Rect* dstRect, int16_t mode, RgnHandle maskRgn);

// ---- Text ----------------------------------------------------------------------------------------------

// Text bytes are Mac Roman. Font number 0 (the system font) and 1 (the application font) draw with the
// default family; other numbers with the family the font registry gives them (the default when unknown).
enum : int16_t { systemFont = 0, applFont = 1 };
void TextFont(int16_t font);
void TextFace(Style face);
void TextMode(int16_t mode);
void TextSize(int16_t size);   // points = pixels at 72 dpi; 0 = 12
void DrawChar(int16_t ch);
void DrawString(ConstStr255Param s);
void DrawText(const void* textBuf, int16_t firstByte, int16_t byteCount);
int16_t CharWidth(int16_t ch);
int16_t StringWidth(ConstStr255Param s);
int16_t TextWidth(const void* textBuf, int16_t firstByte, int16_t byteCount);
// charLocs receives count + 1 int16 pixel offsets: where each byte's character starts, then the width.
void MeasureText(int16_t count, const void* textAddr, void* charLocs);
void GetFontInfo(FontInfo* info);
void SetFractEnable(Boolean on);

constexpr const char* kQDDefaultFontFamily = "DejaVu Sans";

// ---- Pictures ------------------------------------------------------------------------------------------

// OpenPicture starts recording the current port's drawing (which is not shown meanwhile) into a new
// picture of the given frame; ClosePicture ends it. The handle holds PICT version 2 data.
PicHandle OpenPicture(const Rect* picFrame);
void ClosePicture();
void KillPicture(PicHandle pic);
// Plays the picture scaled from its frame to dstRect. Malformed data stops the playback and sets QDError
// to badPictErr; nothing is read outside the handle.
void DrawPicture(PicHandle pic, const Rect* dstRect);
void PicComment(int16_t kind, int16_t dataSize, Handle dataHandle);
// The 'PICT' resource of that id (a resource handle: ReleaseResource, not KillPicture), or null.
PicHandle GetPicture(int16_t picID);
// The picture's frame in host byte order.
Rect QDGetPictureFrame(PicHandle pic);
// Checks that a handle holds well-formed PICT data (version 1 or 2) without drawing it: noErr or badPictErr.
OSErr QDValidatePicture(PicHandle pic);

// What GetPictInfo tells of a picture: its version (1 or 2), its resolutions (16.16 pixels per inch; 72
// unless an extended version 2 header gives others) and its frame in host byte order.
struct PictInfo {
    int16_t version;
    Fixed hRes;
    Fixed vRes;
    Rect sourceRect;
};
// verb, colorsRequested, colorPickMethod and version ask for colour statistics, which are not gathered.
// badPictErr for data that are not a well-formed picture (info is then cleared), nilHandleErr for none.
OSErr GetPictInfo(PicHandle pic, PictInfo* info, int16_t verb, int16_t colorsRequested, int16_t colorPickMethod,
                  int16_t version);

// ---- For the toolbox's window manager -----------------------------------------------------------------

// Sets where a window's port lies on the screen: the global point of its local (0, 0), which
// LocalToGlobal and GlobalToLocal use. Off-screen worlds keep (0, 0).
void SetPortScreenOrigin(CGrafPtr port, Point origin);

// The port's buffer: what drawing changed since the area was last cleared, as one rectangle bounding
// every pixel any QuickDraw or 2D-context drawing touched (inside the clip at the time), in the port's
// local coordinates as they stand when asked. The window manager shows a window's changed pixels from it
// when the application next waits or polls for input, as a buffered window server flushes a port.
Boolean QDIsPortBufferDirty(CGrafPtr port);
OSStatus QDGetDirtyRegion(CGrafPtr port, RgnHandle rgn);   // rgn becomes the area (empty when clean)
OSStatus QDSetDirtyRegion(CGrafPtr port, RgnHandle rgn);   // the area becomes rgn's bounds (empty: clean)
OSStatus QDAddRectToDirtyRegion(CGrafPtr port, const Rect* bounds);
