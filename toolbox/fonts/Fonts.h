// Fonts.h - the font registry: 16-bit family numbers for the installed families (fontconfig), QuickDraw
// family names, fonts of a family and style, PostScript names, family and instance iteration.
//
// Family numbers are stable from run to run for the same installed fonts:
//   0 the system font, 1 the application font, and the classic numbers 2 "New York", 3 "Geneva",
//     4 "Monaco", 20 "Times", 21 "Helvetica", 22 "Courier", 23 "Symbol" (plus "Lucida Grande", the
//     system font's own name, as 0), and 16384 "Osaka" (Japanese): each is registered when one of its
//     stand-in families (metric-compatible Liberation families first, then DejaVu and the URW base fonts,
//     for Osaka a Japanese Gothic family) is installed, and draws with it;
//   1024-32767 but 16384: every installed family under its own name: a hash of the name picks the number, and
//     families whose numbers collide take the next free number in the order of their sorted names.
// A family's instances are its faces with distinct QuickDraw styles (bold 0x01, italic 0x02, condense 0x20,
// extend 0x40); a font (FMFont, also its ATSFontRef) names one instance. Font ids are only meaningful
// within a run. The registry is built on first use and kept.
#pragma once

#include "toolbox/Types.h"
#include "toolbox/cf/CFString.h"

#include <string>

using FMFontFamily = int16_t;
using FMFont = uint32_t;
using FMFontStyle = int16_t;
using FMFontSize = int16_t;
using ATSFontRef = uint32_t;
using ATSFontFamilyRef = uint32_t;
enum : FMFontFamily {
    kFontFamilySystem = 0,
    kFontFamilyApplication = 1,
    kFontFamilyNewYork = 2,
    kFontFamilyGeneva = 3,
    kFontFamilyMonaco = 4,
    kFontFamilyTimes = 20,
    kFontFamilyHelvetica = 21,
    kFontFamilyCourier = 22,
    kFontFamilySymbol = 23,
    kFontFamilyOsaka = 16384,   // the Japanese script's first family number
    kInvalidFontFamily = -1,
};
constexpr FMFont kInvalidFont = 0;

enum : OSStatus {
    kFMIterationCompleted = -980,
    kFMInvalidFontFamilyErr = -981,
    kFMInvalidFontErr = -982,
};

// ---- Families and fonts --------------------------------------------------------------------------------

// The font of the family's instance whose style is closest to style (its bold and italic bits first, then
// condense and extend); intrinsicStyle receives that font's own style, so that the caller synthesizes the
// remaining bits. kFMInvalidFontFamilyErr for an unknown family.
OSStatus FMGetFontFromFontFamilyInstance(FMFontFamily family, FMFontStyle style, FMFont* font,
                                         FMFontStyle* intrinsicStyle);
OSStatus FMGetFontFamilyInstanceFromFont(FMFont font, FMFontFamily* family, FMFontStyle* style);
ATSFontRef FMGetATSFontRefFromFont(FMFont font);   // the same id; 0 for an unknown font
FMFont FMGetFontFromATSFontRef(ATSFontRef font);

// The family of a QuickDraw name (length-prefixed, Mac Roman; case-insensitive); 0 when none.
ATSFontFamilyRef ATSFontFamilyFindFromQuickDrawName(ConstStr255Param name);
FMFontFamily FMGetFontFamilyFromATSFontFamilyRef(ATSFontFamilyRef family);
// The QuickDraw name of a family; kFMInvalidFontFamilyErr (and an empty name) for an unknown one.
OSStatus FMGetFontFamilyName(FMFontFamily family, Str255 name);
void GetFontName(int16_t familyID, Str255 name);   // empty for an unknown family
void GetFNum(ConstStr255Param name, int16_t* familyID);   // 0 when not installed

// The PostScript name of a font as UTF-8 ("LiberationSans-Bold"); false for an unknown font.
bool FontPostScriptName(FMFont font, std::string* name);
// True when the font's face covers Japanese (the script manager's font script); false for an unknown font.
bool FontCoversJapanese(FMFont font);
using ATSOptionFlags = uint32_t;
enum : ATSOptionFlags { kATSOptionFlagsDefault = 0 };
// The same as a new CFString the caller releases; paramErr (and null) for an unknown font or no name.
OSStatus ATSFontGetPostScriptName(ATSFontRef font, ATSOptionFlags options, CFStringRef* name);
// The installed family that draws a family number, and the description Pango selects the face by
// ("Liberation Sans Bold Italic 12"): the face's own family, weight, slant and width. The size is left
// out when points is 0. Empty for an unknown family.
std::string FontFamilyDrawingName(FMFontFamily family);
std::string FontDescriptionString(FMFont font, double points);

// ---- Font maps ------------------------------------------------------------------------------------------

// The application's own fonts (its symbol font, in the share folder's Fonts folder) join the installed
// fonts for this process: done once, by the first call. Every Pango font map that draws or measures text
// calls it before the map is made, so that no map keeps a font list without them and text measures and
// draws the same whatever was measured first. False when fontconfig cannot start.
bool UseApplicationFonts();
// The one Pango font map every context of the toolbox measures and draws through, with the application's
// fonts (UseApplicationFonts): Pango's default map of the calling thread. One map keeps one cache of the
// fonts it matched and loaded, so a face at a size is looked up once whichever context asks for it; each
// context brings its own font options and resolution.
struct _PangoFontMap;
_PangoFontMap* ApplicationFontMap();
// A new context on ApplicationFontMap(), at 72 pixels an inch (a point is a pixel) in the default language.
// hintedMetrics: advances and line metrics rounded to whole pixels, outlines as fontconfig hints them
// (QuickDraw's text); else unhinted outlines and exact metrics (Quartz and ATSUI text). Contexts made
// alike ask fontconfig alike, so the map matches each face and size for all of them once.
struct _PangoContext;
_PangoContext* NewApplicationContext(bool hintedMetrics);
// The ascent, descent and line height (Pango units) that pango_context_get_metrics gives for the
// description in the context's language: the largest of its first face's and of the faces its language's
// sample text is drawn with. Read from the faces' own extents, where Pango's metrics also lay the sample
// text out once more for every face (for the average widths, which no caller here reads). False when the
// description loads no face.
struct _PangoFontDescription;
struct LineMetrics {
    int ascent = 0, descent = 0, height = 0;
};
bool ContextLineMetrics(_PangoContext* context, const _PangoFontDescription* desc, LineMetrics* metrics);

// ---- Iteration -----------------------------------------------------------------------------------------

// Iterators live in caller storage; families come in ascending number order, a family's instances in
// ascending style order.
struct FMFontFamilyIterator {
    uint32_t reserved[16];
};
struct FMFontFamilyInstanceIterator {
    uint32_t reserved[16];
};
using FMFilter = void;   // only the unfiltered walk is offered: callers pass null
enum : uint32_t { kFMDefaultOptions = 0, kFMUseGlobalScopeOption = 1 };

OSStatus FMCreateFontFamilyIterator(const FMFilter* filter, void* refCon, uint32_t options,
                                    FMFontFamilyIterator* iterator);
OSStatus FMGetNextFontFamily(FMFontFamilyIterator* iterator, FMFontFamily* family);   // kFMIterationCompleted
OSStatus FMDisposeFontFamilyIterator(FMFontFamilyIterator* iterator);
OSStatus FMCreateFontFamilyInstanceIterator(FMFontFamily family, FMFontFamilyInstanceIterator* iterator);
OSStatus FMGetNextFontFamilyInstance(FMFontFamilyInstanceIterator* iterator, FMFont* font, FMFontStyle* style,
                                     FMFontSize* size);   // size 0: scalable
OSStatus FMDisposeFontFamilyInstanceIterator(FMFontFamilyInstanceIterator* iterator);
