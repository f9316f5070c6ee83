// FontNumbers.h - font family numbers from QuickDraw names, PostScript names of faces and back, the
// special-case ASCII fonts, and the font scan (the fonts, styles and largest sizes a walk collects).
//
// Names are length-prefixed strings (Mac Roman). Styles are QuickDraw style bytes: bold 0x01, italic 0x02,
// underline 0x04, outline 0x08, shadow 0x10, condense 0x20, extend 0x40.
#pragma once

#include "core/FillHandle.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/intl/TextEncoding.h"

#pragma pack(push, 2)
// One face of the installed-face list (64 bytes): 0 family number, 2 QuickDraw style, 3 PostScript name
// (length byte and at most 60 characters).
struct PSFontEntryRec {
    int16_t family;
    uint8_t style;
    unsigned char name[61];
};
static_assert(sizeof(PSFontEntryRec) == 64);

// One item of a font scan (8 bytes): 0 family, 2 style, 4 largest size (points), 6 always -1.
struct FontScanItemRec {
    int16_t family;
    int16_t style;
    int16_t size;
    int16_t marker;
};
static_assert(sizeof(FontScanItemRec) == 8);
#pragma pack(pop)

constexpr int16_t kSpecialCaseFontsID = 20000;   // 'STR#': names of fonts drawn as plain ASCII codes
constexpr int32_t kMaxPSNameLength = 60;

// When name equals one of the special-case font names (case and diacritics significant), *encoding
// becomes US-ASCII; otherwise it is left alone.
void CheckForSpecialCaseFonts(ConstStr255Param name, TextEncoding* encoding);

// The installed family of a family name; the name ends at its first NUL byte. True when found; not
// found sets *family to 0 and is true only for the system font's own name.
Boolean GetFontNumber(ConstStr255Param name, int16_t* family);

// The PostScript name of the installed face of (family, style) into a 256-byte buffer; false (and an
// empty name) when the family or the face has none.
Boolean GetPSFntName(int16_t family, int16_t style, StringPtr name);
extern int16_t SavedFontClass;   // font class of the last style table read; always 0 here

// The index bits of a font family's style table for a QuickDraw style: bold 0x01, italic 0x02,
// outline 0x04, shadow 0x08, condense 0x10, extend 0x20 (underline has none).
uint8_t MyBitsToTheirBits(uint8_t style);
// The n-th (from 0) of a run of packed length-prefixed strings.
const unsigned char* NthStyleName(int16_t n, const unsigned char* list);

// The installed-face list: a 16-bit count followed by PSFontEntryRecs, built on first use and kept for
// the run (faces installed later are not in it). Null when the memory reserve is incomplete or the list
// cannot be made; callers then skip PostScript name matching. The caller does not dispose of it.
Handle GetAllPSNames();
// Appends a face to a list being built (begun with a 16-bit count placeholder) unless a face of exactly
// that PostScript name is already listed; 0, or kFillNoMemory when it cannot be appended.
OSErr AppendPSFontEntry(FillHandleRec* list, int16_t family, uint8_t style, ConstStr255Param name);
// The family and style of the first face whose name equals name (case significant, diacritics
// ignored); false when none or list is null.
Boolean MatchPSFont(ConstStr255Param name, Handle list, int16_t* family, int16_t* style);

// The font scan: one at a time. StartFontScan begins it (null when memory runs out); AddFontStyle records
// a (family, style) with its largest size: 1 when the pair was already there, else 0 when appended or
// kFillNoMemory when not; EndFontScan hands over the trimmed handle of FontScanItemRecs (count = size / 8).
Handle StartFontScan();
int16_t AddFontStyle(int16_t family, int16_t style, int16_t size);
Handle EndFontScan();
