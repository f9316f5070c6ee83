// ColorData.h - the colour editor's colours in their three forms (colour entry, extended colour, spot
// record), converted between each other, the colour pickers and the screen; and colour palette files.
//
// | function / global                                          | status |
// |------------------------------------------------------------|--------|
// | RGBColorToData, PantoneColorToData, ColorsToCMColor,       | built  |
// | CMColorToData, SetPaletteColor, SetPaletteColorFromCMYK,   |        |
// | RGB_to_HSL, GetMyColorConversionWorld,                     |        |
// | GetMyCMYKToMonitorColorConversionWorld,                    |        |
// | CleanupColorConversions, LoadColors, WritePaletteFile,     |        |
// | SavePaletteWithDialog, the working arrays                  |        |
//
// A colour entry holds components in 1/10000 (10000 is 100 %); extended colours and the spot records' RGB
// and CMYK are on the 0 to 65535 scale. Every value written into an entry is rounded to a multiple of 10:
// v / 6.5535 truncated to t, then (t + 5) / 10 x 10 (65535 gives 10000, 32768 5000, 100 20).
//
// Palette file (type 'QVCP', creator 'VAZ7', extension ".qpl"), big-endian, 1696 bytes when complete:
//   OFFSET SIZE FIELD
//      0   256  16 colour entries: R, G, B, C, M, Y, K (unsigned 16-bit, 1/10000), marker (16-bit)
//    256   128  16 extended colours: four unsigned 16-bit values each
//    384  1312  16 spot records of 82 bytes:
//                  0  64  name: length byte, up to 63 characters (bytes after the name not significant)
//                 64   6  R, G, B (0 to 65535)        70   8  C, M, Y, K (0 to 65535)
//                 78   2  swatch book number          80   2  colour number in the book (from 1)
// A file shorter than 384 bytes sets only the entries, one shorter than 1696 no spot records; bytes past
// 1696 are never read. A file shorter than 256 bytes, or of another type, is refused and changes nothing.
#pragma once

#include "UI_Sources/UIFile/File7Class.h"
#include "drawing/core/color/ColorEntries.h"
#include "drawing/core/color/ColorProfiles.h"
#include "toolbox/color/ColorSync.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>

constexpr OSType kPaletteFileType = FOUR_CHAR_CODE("QVCP");
constexpr OSType kPaletteFileCreator = FOUR_CHAR_CODE("VAZ7");
constexpr int16_t kPaletteColorCount = 16;
constexpr int32_t kPaletteEntriesSize = 256;    // end of the colour entries
constexpr int32_t kPaletteExtendedEnd = 384;    // end of the extended colours
constexpr int32_t kPaletteFileSize = 1696;      // end of the spot records: the whole file
constexpr double ShortToPercent = 6.5535;       // 0..65535 to 1/10000

// LoadColors' own refusals (a file error is answered as the file system gave it).
constexpr OSErr kPaletteWrongKind = -1877;   // the file's type says it is something else
constexpr OSErr kPaletteTooShort = -1878;    // fewer than 256 bytes: not a palette

// The colours the colour editor works on: the 16 of the panel shown, and the index of the current one.
extern ColorEntryRec WorkColors[kPaletteColorCount];
extern CMColor WorkExtended[kPaletteColorCount];
extern ExtendedPantoneColor WorkSpots[kPaletteColorCount];
extern uint8_t CurColor;     // 0 to 15
extern int16_t EditCMYK;     // the system colour picker works in CMYK

// A 16-bit component (0..65535) as a colour entry value; and an entry value back (16.16 multiplication by
// 429487 / 65536, rounded).
uint16_t RoundToEntry(uint16_t value);
uint16_t EntryToShort(int16_t value);

// *out from an RGB colour: R, G, B rounded; C, M, Y, K from the colour matched to the default CMYK
// profile (0 when that fails); black always C = M = Y = 0, K = 10000. Marker 0.
void RGBColorToData(const RGBColor* rgb, ColorEntryRec* out);
// *out from a spot colour, which also becomes the current colour's spot record, with its RGB (and 0) as the
// current extended colour. C, M and Y all 0 give K = 10000. Marker 0xF000.
void PantoneColorToData(const ExtendedPantoneColor* spot, ColorEntryRec* out);
// The colour of working index (0 to 15) to hand to the system colour picker, and whether it is CMYK: CMYK
// when EditCMYK is set, else RGB.
void ColorsToCMColor(int16_t index, CMColor* color, Boolean* isCMYK);
// A colour the picker gave becomes working index's extended colour and, through a conversion for the
// other half, its entry (marker 0xCCCC for CMYK, 0xABCD for RGB).
void CMColorToData(int16_t index, const CMColor* color, Boolean isCMYK);
// The foreground colour for swatch n (working index n - 2): its RGB, or its CMYK, matched to the display.
void SetPaletteColor(int16_t n);
void SetPaletteColorFromCMYK(int16_t n);
void RGB_to_HSL(double r, double g, double b, double* hue, double* saturation, double* lightness);

// Internal RGB to the main display, default CMYK to the main display: cached for the display they were
// made for (the colour editor keeps them between its runs); null when they cannot be made.
// CleanupColorConversions disposes both and the display profile.
CMWorldRef GetMyColorConversionWorld();
CMWorldRef GetMyCMYKToMonitorColorConversionWorld();
void CleanupColorConversions();

// Reads the palette file pb names (spec) into the three arrays of 16, as far as the file reaches (see the
// layout above); at most 1696 bytes are read. 0 when read; otherwise the arrays are unchanged and the answer
// is the file error, kPaletteWrongKind or kPaletteTooShort. Nothing is shown: the caller reports.
OSErr LoadColors(FileParamRec* pb, ColorEntryRec* entries, CMColor* extended, ExtendedPantoneColor* spots);
// The 1696 bytes of a palette file for the three arrays of 16.
void PaletteFileBytes(const ColorEntryRec* entries, const CMColor* extended, const ExtendedPantoneColor* spots,
                      uint8_t out[kPaletteFileSize]);
// Writes the palette file where target names it: a new file beside it takes its name only when every
// byte was written, so a failed save leaves a file of that name as it was. 0, or the file error.
OSErr WritePaletteFile(FileParamRec* target, const ColorEntryRec* entries, const CMColor* extended,
                       const ExtendedPantoneColor* spots);

// The number in the proposed name of the next palette saved ("Untitled Color Palette #N"), from 1.
extern int32_t gPaletteCounter;
// Asks where to save the working arrays (the proposed name carries gPaletteCounter) and writes them there; a
// failed write is shown with its reason. The counter advances only when the file replaced was of another
// type. 0 when saved, 1 when the user cancelled, else the error.
OSErr SavePaletteWithDialog();
// Shows why LoadColors refused or failed on the file pb names.
void ReportPaletteLoadError(const FileParamRec* pb, OSErr err);
