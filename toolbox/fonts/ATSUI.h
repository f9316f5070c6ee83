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
using ItemCount = uint32_t;
using UniCharArrayOffset = uint32_t;
using UniCharCount = uint32_t;
using ATSUFontID = FMFont;
using ATSUTextMeasurement = Fixed;

// Layout and line controls. Unset controls read as 0 (null for the context) with kATSUNotSetErr.
enum : ATSUAttributeTag {
    kATSULineWidthTag = 1,            // ATSUTextMeasurement: width lines are broken at (0: none)
    kATSULineRotationTag = 2,         // Fixed degrees, counter-clockwise about the line's origin
    kATSULineDirectionTag = 3,        // Boolean: non-zero right-to-left
    kATSULineJustificationFactorTag = 4,   // Fract: 0 none, 1 full (within the line width)
    kATSULineFlushFactorTag = 5,      // Fract: 0 flush left, 0.5 centred, 1 flush right, within the line width
    kATSULineBaselineValuesTag = 6,   // 32 Fixed values (128 bytes), kept for readers
    kATSULineLayoutOptionsTag = 7,    // 32-bit option bits
    kATSULineAscentTag = 8,           // ATSUTextMeasurement, kept for readers
    kATSULineDescentTag = 9,          // ATSUTextMeasurement, kept for readers
    kATSULineTruncationTag = 12,      // 32-bit: 0 none, 2 at the end (with a line width)
    kATSUCGContextTag = 32767,        // CGContextRef: draw into it (y up) instead of the port
};

// Line layout options.
enum : uint32_t {
    kATSLineLastNoJustification = 32,   // with a justification factor, the paragraph's last line stays ragged
};
enum : uint32_t { kATSUTruncateNone = 0, kATSUTruncateEnd = 2 };

enum : ATSUAttributeTag {
    kATSUQDBoldfaceTag = 256,         // Boolean
    kATSUQDItalicTag = 257,           // Boolean
    kATSUQDUnderlineTag = 258,        // Boolean
    kATSUQDCondensedTag = 259,        // Boolean
    kATSUQDExtendedTag = 260,         // Boolean
    kATSUFontTag = 261,               // ATSUFontID
    kATSUSizeTag = 262,               // Fixed points
    kATSUColorTag = 263,              // RGBColor: three 16-bit components
    kATSUVerticalCharacterTag = 265,  // 16-bit: 0 horizontal, 1 vertical forms (kept; glyphs are upright)
    kATSUCrossStreamShiftTag = 269,   // Fixed: raises (lowers) the run drawn into a CG context; not measured
    kATSUHangingInhibitFactorTag = 271,   // Fract, kept for readers
    kATSUBaselineClassTag = 274,      // 32-bit baseline class, kept for readers
    kATSUPriorityJustOverrideTag = 275,   // 80-byte record, kept for readers
    kATSUNoCaretAngleTag = 277,       // Boolean, kept for readers
    kATSUAscentTag = 284,             // Fixed: unset reads the font's ascent at the style's size
    kATSUDescentTag = 285,            // Fixed: unset reads the font's descent
    kATSULeadingTag = 286,            // Fixed: unset reads the font's line gap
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

// A caret: its bottom (x, y) and its top (deltaX, deltaY) relative to the line's origin, y down.
struct ATSUCaret {
    Fixed fX, fY, fDeltaX, fDeltaY;
};
struct FixedPoint {
    Fixed x, y;
};
// A line's bounds as four corners (y down), turned with the line's rotation.
struct ATSTrapezoid {
    FixedPoint upperLeft, upperRight, lowerRight, lowerLeft;
};
enum : uint16_t { kATSUseCaretOrigins = 0, kATSUseDeviceOrigins = 1, kATSUseFractionalOrigins = 2 };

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

OSStatus ATSUClearStyle(ATSUStyle style);   // every attribute back to its default, unset

// ---- Layouts -------------------------------------------------------------------------------------------

// A layout over text[offset, offset + length) (text has totalLength units and must outlive the layout);
// runLengths give the styles' runs in order, the last run may be kATSUToTextEnd.
OSStatus ATSUCreateTextLayoutWithTextPtr(const UniChar* text, UniCharArrayOffset offset, UniCharCount length,
                                         UniCharCount totalLength, ItemCount numberOfRuns,
                                         const UniCharCount runLengths[], const ATSUStyle styles[],
                                         ATSUTextLayout* layout);
OSStatus ATSUDisposeTextLayout(ATSUTextLayout layout);
// A copy of a layout: the same text, its runs, controls, line controls and soft breaks.
OSStatus ATSUCreateAndCopyTextLayout(ATSUTextLayout source, ATSUTextLayout* copy);
// The text a layout is on. Text given by pointer only: textIsHandle is always false.
OSStatus ATSUGetTextLocation(ATSUTextLayout layout, void** text, Boolean* textIsHandle, UniCharArrayOffset* offset,
                             UniCharCount* length, UniCharCount* totalLength);
// Sets count layout controls; stops at the first bad tag or size with its error (the ones before stay set).
OSStatus ATSUSetLayoutControls(ATSUTextLayout layout, ItemCount count, const ATSUAttributeTag tags[],
                               const ByteCount sizes[], const ATSUAttributeValuePtr values[]);
// Reads one control; kATSUNotSetErr (with the default written) when it was never set.
OSStatus ATSUGetLayoutControl(ATSUTextLayout layout, ATSUAttributeTag tag, ByteCount size,
                              ATSUAttributeValuePtr value, ByteCount* actualSize);
OSStatus ATSUCopyLayoutControls(ATSUTextLayout source, ATSUTextLayout dest);
// Controls of the line that starts at lineStart (rotation and context are layout-only). A line without
// its own value of a tag reads kATSUNotSetErr with the default.
OSStatus ATSUSetLineControls(ATSUTextLayout layout, UniCharArrayOffset lineStart, ItemCount count,
                             const ATSUAttributeTag tags[], const ByteCount sizes[],
                             const ATSUAttributeValuePtr values[]);
OSStatus ATSUGetLineControl(ATSUTextLayout layout, UniCharArrayOffset lineStart, ATSUAttributeTag tag,
                            ByteCount size, ATSUAttributeValuePtr value, ByteCount* actualSize);
OSStatus ATSUCopyLineControls(ATSUTextLayout source, UniCharArrayOffset sourceLine, ATSUTextLayout dest,
                              UniCharArrayOffset destLine);
// The run that holds offset: its style (the layout's own: the caller neither changes nor disposes of it),
// start and length.
OSStatus ATSUGetRunStyle(ATSUTextLayout layout, UniCharArrayOffset offset, ATSUStyle* style,
                         UniCharArrayOffset* runStart, UniCharCount* runLength);
// Gives text[start, start + length) a copy of style, splitting the runs it cuts.
OSStatus ATSUSetRunStyle(ATSUTextLayout layout, ATSUStyle style, UniCharArrayOffset start, UniCharCount length);
// Off: every run draws with its own font only (missing characters show the font's missing glyph). New
// layouts start with matching on.
OSStatus ATSUSetTransientFontMatching(ATSUTextLayout layout, Boolean on);
OSStatus ATSUGetTransientFontMatching(ATSUTextLayout layout, Boolean* on);

// Draws the line text[lineOffset, lineOffset + lineLength) with its origin (left edge, baseline) at (x, y) in
// the current port (kATSUUseGrafPortPenLoc for both: the port's pen), turned by the layout's rotation. With
// a CG context control the line draws into that context instead, (x, y) in its user space (y up).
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
// Clears the soft breaks of the range and breaks it into lines of lineWidth, each break set as a soft break.
OSStatus ATSUBatchBreakLines(ATSUTextLayout layout, UniCharArrayOffset rangeStart, UniCharCount rangeLength,
                             ATSUTextMeasurement lineWidth, ItemCount* numberOfSoftBreaks);
OSStatus ATSUSetSoftLineBreak(ATSUTextLayout layout, UniCharArrayOffset lineBreak);
// Soft breaks in ascending order: at most maximumBreaks are written to breaks, actualNumberOfBreaks gets all.
OSStatus ATSUGetSoftLineBreaks(ATSUTextLayout layout, UniCharArrayOffset rangeStart, UniCharCount rangeLength,
                               ItemCount maximumBreaks, UniCharArrayOffset breaks[], ItemCount* actualNumberOfBreaks);
OSStatus ATSUClearSoftLineBreaks(ATSUTextLayout layout, UniCharArrayOffset rangeStart, UniCharCount rangeLength);

// The ink bounds of the line drawn with its origin at (x, y) (turned by the layout's rotation), in whole
// pixels of the port (y down); an empty line gives an empty rect at the origin.
OSStatus ATSUMeasureTextImage(ATSUTextLayout layout, UniCharArrayOffset lineStart, UniCharCount lineLength,
                              ATSUTextMeasurement x, ATSUTextMeasurement y, Rect* imageRect);
// One trapezoid per line (soft breaks divide the range) of the lines' typographic bounds, the first line's
// origin at (x, y) and each next line one line height below, turned by the layout's rotation about (x, y).
OSStatus ATSUGetGlyphBounds(ATSUTextLayout layout, ATSUTextMeasurement x, ATSUTextMeasurement y,
                            UniCharArrayOffset start, UniCharCount length, uint16_t typeOfBounds,
                            ItemCount maxBounds, ATSTrapezoid bounds[], ItemCount* actualBounds);
// The caret at offset within its line (soft breaks divide lines), relative to the layout's origin; the
// secondary caret equals the main one (split carets are not kept) and isSplit is false.
OSStatus ATSUOffsetToPosition(ATSUTextLayout layout, UniCharArrayOffset offset, Boolean isLeading,
                              ATSUCaret* mainCaret, ATSUCaret* secondCaret, Boolean* isSplit);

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
