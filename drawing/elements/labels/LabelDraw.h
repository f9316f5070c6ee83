// LabelDraw.h - laying out and drawing a chart label: its text stripped of the in-text codes, laid out in a
// normal, a superscript and a subscript style, broken into lines at the label's width and drawn line by
// line into the label's own coordinates, upright at its bottom-left corner or turned along its frame;
// behind it the label's box, around it its outline.
//
// | function / record                                          | status |
// |------------------------------------------------------------|--------|
// | LabelWorkRec, LabelLayoutRec, SetupLabel, InitLayoutStuff, | built  |
// | DoneWithLayoutStuff, MakeATSUIStyle, MakeLabelLayout,      |        |
// | atsuFlushFactorFromQVAlignment, CGContextRenderLabel,      |        |
// | atsuDrawLabelInBox, CGDrawLabel, DrawLabelBox, GetBoundPoly|        |
// | GetBoundLPoly, CGContextRenderCFString, Get/SetAllBits,    |        |
// | NextRun, CalcBaseLine, CalcAlignOffset, ScaleLPoint        |        |
//
// Label attributes (TextElement bytes): 0-1 font, 2 size (points), 3 face, 4 alignment (bits 0x87: 1 left,
// 2 centre, 4 right), 5 text colour, 8-9 text key, 10-13 table, 14 box colour, 15 box fill (1 none, 2 the
// second colour, above 3 a pattern, else the box colour), 17-18 shadow offsets (points), 19 shadow kind,
// 24 bit 0x02 hidden, 25 second colour, 29 transparency (percent; above 100 is stored back as 0).
//
// Lines: the first baseline lies (lines - 1) x (ascent + descent) + descent above the label's bottom edge,
// each next one ascent + descent lower. Superscripts are drawn at the script percent of the size raised by
// half the normal ascent, subscripts lowered as much.
#pragma once

#include "core/DocList.h"
#include "drawing/core/ElementTable.h"
#include "drawing/elements/LabelRotate.h"
#include "drawing/elements/LabelText.h"
#include "toolbox/cf/CFBase.h"
#include "toolbox/quartz/CGContext.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>

// The toolbox's ATSUI objects (toolbox/fonts/ATSUI.h, which a file that reads window records cannot include).
struct ATSUStyleRec;
struct ATSUTextLayoutRec;

constexpr int kLabelTextBytes = 256;   // the plain text a label draws: at most 255 UTF-8 bytes and a zero
constexpr int kLabelCodeCount = 256;   // code bytes: one per UTF-16 unit; units past them stay plain

// A label's drawing state, cleared before use; never stored.
struct LabelWorkRec {
    char text[kLabelTextBytes];       // plain text, UTF-8, zero-ended
    uint8_t codes[kLabelCodeCount];   // one per UTF-16 unit of the plain text
    int16_t runPosition[2];           // NextRun's position (UTF-16 units)
    int16_t lineCount;
    int16_t runStart;                 // the current run (UTF-16 units)
    int16_t runKind;                  // its script kind (0, 1, 2)
    int16_t runLength;
    int32_t ascent;                   // from the text record, 1/256 point
    int32_t descent;
    int32_t baseline[4];              // [2] baseline offset, [3] line height (CalcBaseLine)
    int32_t width;                    // from the text record, 1/256 point
    int16_t alignment;                // TextElement byte 4 & 0x87
    int16_t percent;                  // script size percent
    int16_t size;                     // points
    int16_t font;                     // font family
    const LabelTextRec* record;
    uint8_t runBreak;                 // line-break bit of the current run's last code byte
    GrafPtr port;                     // the port current at set-up
    int16_t unitCount;                // UTF-16 units of the plain text
};

struct LabelStyleSet;

// A label's ATSUI layout and its styles: its own, or a set shared with other layouts of the same font, face,
// size, script percent and colour.
struct LabelLayoutRec {
    int16_t font;
    Fixed size;
    uint8_t face;
    UniChar* text;                    // the plain text in UTF-16 (owned)
    uint32_t length;                  // UTF-16 units
    ATSUStyleRec* normal;             // owned, or the shared set's
    ATSUStyleRec* superscript;
    ATSUStyleRec* subscript;
    LabelStyleSet* shared;            // the set of shared styles the three are, held until done; null: owned
    Fixed lineAscent;                 // room for a raised superscript above the baseline
    Fixed lineDescent;                // and a lowered subscript below it
    uint8_t newBaseline;              // newBaselineCalc at set-up
    ATSUTextLayoutRec* layout;        // owned
};

// Fills the work record from a text record (font and size are the caller's, set before): the plain text
// (cut to 255 UTF-8 bytes on a character boundary), its code bytes and script percent, the line count,
// ascent, descent and width; run positions 0. A damaged record or one that is not valid UTF-8 leaves the text
// empty.
void SetupLabel(LabelWorkRec* work, const LabelTextRec* record, int32_t recordSize);

// kATSUInvalidFontErr-free set-up of a layout record; paramErr for a null record.
OSStatus InitLayoutStuff(LabelLayoutRec* rec, Fixed size, uint8_t face, int16_t font);
void DoneWithLayoutStuff(LabelLayoutRec* rec);

// A style of the family, face and size; kind 1 (superscript) or -1 (subscript) sizes it to percent of size
// and shifts it by half of ascent up or down. A Font Manager failure (kFMInvalidFontErr for an unknown
// family) is returned with no style.
OSStatus MakeATSUIStyle(int16_t font, uint8_t face, Fixed size, Fixed ascent, int16_t percent, int16_t kind,
                        ATSUStyleRec** style);

// The layout of the work record's plain text with its three styles: -50 when the text is not valid UTF-8,
// 0 with no layout for an empty text, -108 when memory runs out; an unknown font falls back once to the
// system font.
OSStatus MakeLabelLayout(const LabelWorkRec* work, LabelLayoutRec* rec);

// 1 left 0, 2 centred 0.5, 4 right 1.0; any other value the system direction's (right-to-left 1.0, else 0).
Fract atsuFlushFactorFromQVAlignment(int16_t alignment);

// Lays the work record's text out and draws it in rect (y up, the box from its bottom-left) in context.
OSStatus CGContextRenderLabel(CGContextRef context, LabelWorkRec* work, Fixed size, uint8_t face,
                              const Rect* rect);
// Draws the layout's lines in rect: into the layout's CG context (rect's bottom-left the origin, y up) when
// it has one, else into the current port from the rect's top-left. A rotation other than 0 or -90 draws
// nothing.
OSStatus atsuDrawLabelInBox(LabelLayoutRec* rec, const Rect* rect);

// Draws one label on the Quartz path: its box, then its text. 0.
int16_t CGDrawLabel(DocWindow window, ElementRec* element);
// Paints the label's box: opaque black over its outline in a hit test; otherwise by its box fill.
void DrawLabelBox(DocWindow window, ElementRec* element);

// The label's outline in window pixels, closed on its first point: a turned label's four corners, an upright
// label's bounds from the top-right corner clockwise. The caller frees it (TossPoly). Null when no polygon
// could be made.
Handle GetBoundPoly(DocWindow window, const ElementRec* element);
// The same outline in large coordinates as five LargePointRec (an upright label's bounds widened by 2 points
// left and right); transform (may be null) receives a turned label's matrix and origin. New handle, null
// when memory runs out.
Handle GetBoundLPoly(DocWindow window, const ElementRec* element, int32_t transform[6], int16_t mode);

// Draws text in one style with its origin at rect's origin: -50 for a null string or style, 0 for an empty
// one, -108 when memory runs out.
OSStatus CGContextRenderCFString(CGContextRef context, CFStringRef string, ATSUStyleRec* style, CGRect rect);

// The flag that makes text objects draw only their frame rectangle; printing clears it after a job.
int16_t GetAllBits();
void SetAllBits(int16_t value);

// Collects the next run of one script kind from the run position; false when no text remains after it.
bool NextRun(LabelWorkRec* work);
// Baseline offset (ascent, raised for superscripts ahead) and line height (ascent + descent, raised for
// scripts ahead) into baseline[2] and [3]; with the new-baseline flag always raised. leading in 1/256 point.
void CalcBaseLine(LabelWorkRec* work, int32_t leading);
// The offset of the text (without trailing blanks) within the label's width for its alignment, in 1/256
// pixel of the current port: width minus text for right (4), half of that centred (2), else 0; never
// negative.
int32_t CalcAlignOffset(const LabelWorkRec* work);
// Both coordinates times numerator / denominator (a zero denominator leaves the point).
void ScaleLPoint(LargePointRec* point, int16_t numerator, int16_t denominator);

extern int16_t AllBits;
