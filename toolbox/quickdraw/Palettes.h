// Palettes.h - the Palette Manager: palettes of colours with a usage and tolerance each, the palette of a
// window, and activating a window's palette on the indexed screens.
//
// A palette is a toolbox handle: a 16-byte header and 16-byte entries. Windows are named by their 32-bit
// toolbox window reference; the Palette Manager keeps which palette each window has (it does not own the
// palette: disposing of a palette takes it from every window that had it). Activating a window's palette
// loads its colours into the colour table of every indexed screen device (Devices); direct screens show
// every colour as it is and need nothing.
//
// PaletteRec:
// OFFSET SIZE FIELD
//    0     2  pmEntries: number of entries
//    2    14  reserved, 0
//   16  16*n  pmInfo: ColorInfo entries
// ColorInfo:
//    0     6  ciRGB
//    6     2  ciUsage: pmCourteous 0, pmTolerant 2, pmAnimated 4, pmExplicit 8 (bits may combine)
//    8     2  ciTolerance: distance (per component, 0 to 65535) within which a screen colour will do
//   10     6  reserved, 0
#pragma once

#include "toolbox/quickdraw/QuickDraw.h"

using WindowRef = uint32_t;   // a toolbox window reference (32-bit id); 0 = none

enum : int16_t { pmCourteous = 0, pmTolerant = 2, pmAnimated = 4, pmExplicit = 8 };

#pragma pack(push, 2)
struct ColorInfo {
    RGBColor ciRGB;
    int16_t ciUsage;
    int16_t ciTolerance;
    int16_t ciReserved[3];
};
static_assert(sizeof(ColorInfo) == 16);

struct PaletteRec {
    int16_t pmEntries;
    int16_t pmReserved[7];
    ColorInfo pmInfo[1];   // pmEntries entries
};
#pragma pack(pop)

using PaletteHandle = THandle<PaletteRec>;
constexpr int32_t kPaletteHeaderSize = 16;

// A new palette of entries colours: entry i takes colour i of srcColors (black past its end, or for a
// null table), with srcUsage and srcTolerance. Null when entries is negative or memory runs out.
PaletteHandle NewPalette(int16_t entries, CTabHandle srcColors, int16_t srcUsage, int16_t srcTolerance);
void DisposePalette(PaletteHandle palette);   // also takes it from every window that had it
// The palette takes the colours of the table, as many entries as the table has, each with the usage and
// tolerance given. The palette handle is resized (it may move).
void CTab2Palette(CTabHandle srcCTab, PaletteHandle dstPalette, int16_t srcUsage, int16_t srcTolerance);
// The table takes the palette's colours (values 0 to n - 1) and a new seed; the table handle is resized.
void Palette2CTab(PaletteHandle srcPalette, CTabHandle dstCTab);
// The colour of an entry; black for an entry the palette does not have.
void GetEntryColor(PaletteHandle srcPalette, int16_t srcEntry, RGBColor* dstRGB);

PaletteHandle GetPalette(WindowRef window);   // null when the window has none
// Gives the window a palette (null takes it away). cUpdates (update events on colour changes) is kept
// for callers but there are no colour-change updates to send.
void SetPalette(WindowRef window, PaletteHandle palette, Boolean cUpdates);
// Loads the window's palette into every indexed screen: entry i that is not courteous sets colour i of
// the device's table (up to the table's size). Nothing for a window without a palette.
void ActivatePalette(WindowRef window);
