// ATSUI.h - styles and text layouts over UTF-16 text, drawn and measured through Pango: the style
// attributes font, size, QuickDraw bold/italic/underline/condensed/extended and colour; layouts over runs
// of styled text; measuring a line's before and after edges, ascent and descent; line breaking with soft
// breaks; drawing a line with its baseline at a point, into the current QuickDraw port.
//
// Units: lengths are Fixed (16.16) points, which are pixels of the port at 72 dpi. Text offsets and counts
// are UTF-16 units. Tag and error numbers are the platform's.
#pragma once

#include "toolbox/Types.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/quickdraw/FixMath.h"

#include <cairo.h>

struct ATSUStyleRec;
struct ATSUTextLayoutRec;
using ATSUStyle = ATSUStyleRec*;
using ATSUTextLayout = ATSUTextLayoutRec*;
using ATSUAttributeTag = uint32_t;
using ATSUAttributeValuePtr = void*;
using ConstATSUAttributeValuePtr = const void*;
using ByteCount = uint32_t;
using ItemCount = uint32_t;
using UniCharArrayOffset = uint32_t;
using UniCharCount = uint32_t;
using ATSUFontID = FMFont;
using ATSUTextMeasurement = Fixed;

enum : ATSUAttributeTag {
    kATSULineWidthTag = 1,            // ATSUTextMeasurement: width lines are broken at (0: none)
    kATSULineFlushFactorTag = 5,      // Fract: 0 flush left, 0.5 centred, 1 flush right, within the line width
    kATSUQDBoldfaceTag = 256,         // Boolean
    kATSUQDItalicTag = 257,           // Boolean
    kATSUQDUnderlineTag = 258,        // Boolean
    kATSUQDCondensedTag = 259,        // Boolean
    kATSUQDExtendedTag = 260,         // Boolean
    kATSUFontTag = 261,               // ATSUFontID
    kATSUSizeTag = 262,               // Fixed points
    kATSUColorTag = 263,              // RGBColor: three 16-bit components
    kATSUVerticalCharacterTag = 265,  // 16-bit: 0 horizontal (the only form drawn)
};

enum : OSStatus {
    kATSUInvalidTextLayoutErr = -8790,
    kATSUInvalidStyleErr = -8791,
    kATSUInvalidTextRangeErr = -8792,
    kATSUInvalidFontErr = -8796,
    kATSUInvalidAttributeValueErr = -8797,
    kATSUInvalidAttributeSizeErr = -8798,
    kATSUInvalidAttributeTagErr = -8799,
    kATSUNotSetErr = -8801,
    kATSULineBreakInWord = -8808,
};

constexpr UniCharArrayOffset kATSUFromTextBeginning = 0xFFFFFFFF;
constexpr UniCharCount kATSUToTextEnd = 0xFFFFFFFF;
constexpr ATSUTextMeasurement kATSUUseGrafPortPenLoc = static_cast<ATSUTextMeasurement>(0x80000000);

// Text measurements in 16.16 fixed point, converted (and saturated) by the fixed-point routines.
inline Fixed IntToFixed(int v) { return Long2Fix(v); }
inline double FixedToDouble(Fixed v) { return Fix2X(v); }
inline Fixed DoubleToFixed(double v) { return X2Fix(v); }

// ---- Styles --------------------------------------------------------------------------------------------

// A new style: the system font, 12 points, plain, black.
OSStatus ATSUCreateStyle(ATSUStyle* style);
OSStatus ATSUDisposeStyle(ATSUStyle style);
// Sets count attributes; each value is read at values[i] with the size sizes[i] the tag's type has.
// Stops at the first bad tag, size or value with its error; the ones before it stay set.
OSStatus ATSUSetAttributes(ATSUStyle style, ItemCount count, const ATSUAttributeTag tags[],
                           const ByteCount sizes[], const ATSUAttributeValuePtr values[]);
// Reads one attribute; kATSUNotSetErr (with the default value written) when it was never set.
OSStatus ATSUGetAttribute(ATSUStyle style, ATSUAttributeTag tag, ByteCount size, ATSUAttributeValuePtr value,
                          ByteCount* actualSize);

// ---- Layouts -------------------------------------------------------------------------------------------

// A layout over text[offset, offset + length) (text has totalLength units and must outlive the layout);
// runLengths give the styles' runs in order, the last run may be kATSUToTextEnd.
OSStatus ATSUCreateTextLayoutWithTextPtr(const UniChar* text, UniCharArrayOffset offset, UniCharCount length,
                                         UniCharCount totalLength, ItemCount numberOfRuns,
                                         const UniCharCount runLengths[], const ATSUStyle styles[],
                                         ATSUTextLayout* layout);
OSStatus ATSUDisposeTextLayout(ATSUTextLayout layout);
OSStatus ATSUSetLayoutControls(ATSUTextLayout layout, ItemCount count, const ATSUAttributeTag tags[],
                               const ByteCount sizes[], const ATSUAttributeValuePtr values[]);

// Draws the line text[lineOffset, lineOffset + lineLength) with its origin (left edge, baseline) at (x, y) in
// the current port (kATSUUseGrafPortPenLoc for both: the port's pen).
OSStatus ATSUDrawText(ATSUTextLayout layout, UniCharArrayOffset lineOffset, UniCharCount lineLength,
                      ATSUTextMeasurement x, ATSUTextMeasurement y);
// The line's before and after edges (from its origin) and its ascent and descent, unjustified.
OSStatus ATSUGetUnjustifiedBounds(ATSUTextLayout layout, UniCharArrayOffset lineStart, UniCharCount lineLength,
                                  ATSUTextMeasurement* before, ATSUTextMeasurement* after,
                                  ATSUTextMeasurement* ascent, ATSUTextMeasurement* descent);
OSStatus ATSUMeasureText(ATSUTextLayout layout, UniCharArrayOffset lineStart, UniCharCount lineLength,
                         ATSUTextMeasurement* before, ATSUTextMeasurement* after, ATSUTextMeasurement* ascent,
                         ATSUTextMeasurement* descent);
// The end of the line that starts at lineStart and fits lineWidth (0: the layout's line width): after
// the last whole word that fits, after a hard line end, or inside a word that does not fit on a line of its
// own (then kATSULineBreakInWord; the line holds at least one character). With useAsSoftLineBreak the break
// is also recorded as a soft break of the layout.
OSStatus ATSUBreakLine(ATSUTextLayout layout, UniCharArrayOffset lineStart, ATSUTextMeasurement lineWidth,
                       Boolean useAsSoftLineBreak, UniCharArrayOffset* lineBreak);
OSStatus ATSUSetSoftLineBreak(ATSUTextLayout layout, UniCharArrayOffset lineBreak);
// Soft breaks in ascending order: at most maximumBreaks are written to breaks, actualNumberOfBreaks gets all.
OSStatus ATSUGetSoftLineBreaks(ATSUTextLayout layout, UniCharArrayOffset rangeStart, UniCharCount rangeLength,
                               ItemCount maximumBreaks, UniCharArrayOffset breaks[], ItemCount* actualNumberOfBreaks);
OSStatus ATSUClearSoftLineBreaks(ATSUTextLayout layout, UniCharArrayOffset rangeStart, UniCharCount rangeLength);

// ---- The port ------------------------------------------------------------------------------------------

// What text drawing needs of the current port: a cairo context in port (local) coordinates, clipped to
// the port (null: nothing is drawn), the pen, and the text state a text box without a style uses.
struct PortTextState {
    cairo_t* cr = nullptr;
    double penH = 0, penV = 0;
    int16_t font = 0;              // QuickDraw family number
    int16_t size = 0;              // points; 0 = 12
    int16_t face = 0;              // QuickDraw style bits
    uint16_t red = 0, green = 0, blue = 0;   // foreground colour
    void* owner = nullptr;         // the port: what done needs
    void (*done)(PortTextState* state) = nullptr;   // called by ReleasePortTextState when set
};
// The current QuickDraw port's: ATSUI layouts and text boxes draw into it with its pen, font, size, face
// and fore colour. forDrawing false: only the text state is wanted (cr may stay null). False when there is
// no valid current port (drawing does nothing; text boxes without a style use the system font at 12
// points). Every state got is released, true or false.
bool GetPortTextState(PortTextState* state, bool forDrawing);
void ReleasePortTextState(PortTextState* state);
