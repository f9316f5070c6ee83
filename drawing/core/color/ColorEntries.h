// ColorEntries.h - colour indexes into the current document's colour list turned into drawing state
// (QuickDraw fore/back colours, Quartz stroke/fill colours in RGB, CMYK or as a spot colour), the
// document colour table, the default colour list, grey approximation and nearest-colour search.
//
// ColorEntryRec (16 bytes; stored big-endian, its eight 16-bit fields swapped one by one):
// OFFSET SIZE FIELD
//    0     2  red      1/10000 (0 to 10000)
//    2     2  green
//    4     2  blue
//    6     2  cyan
//    8     2  magenta
//   10     2  yellow
//   12     2  black
//   14     2  marker: 0xF000 spot, 0xABCD ColorSync RGB, 0xCCCC ColorSync CMYK; anything else = plain
//
// A document colour list is one handle: int16 count, then count entries; entry i is colour index i.
// Index 0 is white, 1 black; 90 to 121 are user-definable and only they may carry a marker. Their marker
// data sits at position (index - 90) of the document's extended colour data (32 CMColor values, 8 bytes)
// and spot colour data (32 ExtendedPantoneColor records, 82 bytes).
//
// The colour list, colour table, extended and spot colour data are fields of the current document's
// notebook (NoteBookRec: colorList, colorTable, customColors, spotColors), read afresh on every call;
// without a current document, or with a null field, there is none.
#pragma once

#include "core/DocList.h"
#include "drawing/core/ElementTable.h"
#include "drawing/core/color/ColorProfiles.h"
#include "toolbox/color/ColorSync.h"
#include "toolbox/quartz/CGContext.h"
#include "toolbox/quickdraw/Palettes.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <vector>

#pragma pack(push, 2)
struct ColorEntryRec {
    int16_t red, green, blue;
    int16_t cyan, magenta, yellow, black;
    uint16_t marker;
};
static_assert(sizeof(ColorEntryRec) == 16);

struct ColorListRec {
    int16_t count;
    ColorEntryRec entries[1];   // count entries
};

#pragma pack(pop)

constexpr uint16_t kSpotColorMarker = 0xF000;
constexpr uint16_t kSyncRGBMarker = 0xABCD;
constexpr uint16_t kSyncCMYKMarker = 0xCCCC;
constexpr int16_t kFirstUserColor = 90;
constexpr int16_t kLastUserColor = 121;
constexpr int16_t kDocumentColorCount = 122;
constexpr int16_t kPaletteTolerance = 500;   // of ThePalette and the windows' palettes (pmTolerant)
constexpr int16_t kShadedSymbolMode = -10;   // ReplaceBlackColor value: fills drawn with ShadedSymbolRec

CGColorSpaceRef GetInternalColorSpace();   // the drawing space (borrowed)
// Entry index of the current document's colour list; null without one or outside the list.
const ColorEntryRec* DocumentColorEntry(int16_t index);
// The RGB of a colour index in the current document's colour table; false without a table or outside
// the entries its handle holds.
bool DocumentTableRGB(int16_t index, RGBColor* rgb);

extern int16_t ReplaceBlackColor;
extern GraphicElement ShadedSymbolRec;   // the fractional fill of shaded-symbol mode
extern int16_t PixelDepth;
extern PaletteHandle ThePalette;   // the application palette: the default colour table, kPaletteTolerance
extern CTabHandle initColorTable;
extern uint8_t* OldToNewColorMap;  // 256 bytes, 255 = none
extern uint8_t Color16Map[16];
extern const RGBColor RGBwhite;
extern const RGBColor RGBblack;

// Quartz components of a colour index in the given mode (always pass DrawingInCMYK()): RGB r, g, b, 1, 1
// or CMYK c, m, y, k, 1. isSpot is set only for a spot colour (callers clear it), and
// spotName (at least 64 bytes) is filled only then.
void GetColorData(int16_t index, bool cmyk, CGFloat components[5], bool* isSpot, char* spotName);
CGColorSpaceRef MakeASpotSpace(const char* name, bool cmyk, const CGFloat full[5]);
void spotColorLinFunction(void* info, const CGFloat* in, CGFloat* out);

void SetForeColor(int16_t index, float a, float b, CGContextRef context);
void SetBackColor(int16_t index, float a, float b, CGContextRef context);
// SetForeColor(fore) then SetBackColor(back), with the document's colours looked up once.
void SetForeAndBackColor(int16_t fore, int16_t back, CGContextRef context);
int32_t RGBToOldQD(int16_t index);
void SetWhiteBackground(CGContextRef context);
void SetBlackForeground(CGContextRef context);
void ColorNormal(CGContextRef context);
void StandardGraphics(CGContextRef context);
int16_t RGBtoNTSCGray(const RGBColor* rgb);

// The standard colour table 'clut' 1005 in machine order; empty when the resource is missing or short, cut
// to the entries the resource really holds.
std::vector<ColorSpec> StandardColorTable();
// The default colour list 'COLL' 1003 as stored (int16 count, big-endian 16-byte entries) in a new
// machine-order list handle (at least one entry's room); null when the resource is missing or empty. The
// caller disposes.
THandle<ColorListRec> DefaultColorList();
// The colour list's entries as RGB, then the standard colour table. The caller disposes; null on failure.
CTabHandle ColorListToColorTable(THandle<ColorListRec> list);
void InitTheColors();
int16_t MatchRGB(const RGBColor* rgb);
OSErr MatchColorWithList(const ColorSpec* specs, int16_t count, const RGBColor* rgb, int16_t* index);

void ColorInvertRect(const Rect* rect);
CGRect MacRectToCGRect(const Rect* rect, CGrafPtr port);

// ---- Screen devices under a window and the palette of 8-bit indexed screens (ColorDevices.cpp) ----
// Windows are drawing windows named by their toolbox window reference, whose port is the window's own.

// The first screen device (walking GetDeviceList / GetNextDevice) whose rectangle holds the global point;
// null when none does.
GDHandle GetCurrentDevice(Point globalPt);
// The screen device under the centre of the window's port bounds (taken to global coordinates in the
// current port); null when the window has no port or no screen is there.
GDHandle GetMyDevice(DocWindow window);
// The pixel depth of the screen under the top-left corner of the window's port bounds (else of the main
// device); 1 when there is no device. The caller has set the port to the window.
int16_t GetPixelDepth(DocWindow window);
// Keeps the window's palette in step with an indexed main screen: when the main device is indexed, the
// window's depth is 8 and differs from PixelDepth, Set256Colors. PixelDepth then holds the depth.
void ColorEnvirons(DocWindow window);
// For a window that has a palette: the current document's colour table is rebuilt from its colour list,
// ThePalette takes its colours (tolerant, 500), initColorTable gets a copy, and the window's palette is
// activated unless the colour editor is in front.
void Set256Colors(DocWindow window);
