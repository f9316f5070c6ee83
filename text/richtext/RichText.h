// RichText.h - what the program does with the rich text of a text element without showing it: reading
// and changing its attributes in the terms of a TextElement record and a change mask, matching colours to
// document colour indexes, laying it out with Pango and drawing it to PDF bytes.
//
// | function / record                                   | status                                         |
// |-----------------------------------------------------|------------------------------------------------|
// | RichFaceOf, FamilyFaceTraits, RichFontFamilyName    | built                                          |
// | ChangeOverallFormat, ChangeLotsOfFormatting,        | built (over the handle, and over attributed    |
// | ChangeIndividualFormat, GetTextFormat               | text for the editor)                           |
// | EqualColors, ColorWithinTolerance, ColorToIndex     | built                                          |
// | RichTextLayout, GetPDFDataForRTF,                   | built                                          |
// | GetPDFDataForRTFShadow                              |                                                |
// | GetRTFTextAttributes, SetRTFTextAttributes,         | built                                          |
// | GetStandardFontName                                 |                                                |
//
// A run's family is the name its RTF font table gives: a family name ("Helvetica", "Liberation Sans") or
// the PostScript name of one face ("LiberationSans-Bold"). Its face is chosen from the run's traits: bold
// asked of a family without a bold face is drawn one weight heavier by the font system, decided run by
// run; italic asked of a family without an italic face is set as an obliqueness of 0.5 instead of the
// trait. Rich-text colours are RGB (the RTF colour table holds nothing else), also in CMYK drawing mode.
#pragma once

#include "drawing/core/ElementTable.h"
#include "drawing/editor/AttributeChanges.h"
#include "text/richtext/AttributedText.h"
#include "toolbox/fonts/FontDescriptors.h"
#include "toolbox/quartz/CGContext.h"

#include <pango/pango.h>

#include <cairo.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

// ---- Faces ---------------------------------------------------------------------------------------------

struct RichFace {
    FMFontFamily family = kInvalidFontFamily;   // the installed family the name draws with; none: substituted
    uint8_t named = 0;                          // traits the name itself gives (a bold face's PostScript name)
};
// What a run's font name names among the installed fonts (looked up once per name and kept).
RichFace RichFaceOf(const std::string& name);
// The traits among wanted (RichTrait bits) that the installed family has a face for.
uint8_t FamilyFaceTraits(FMFontFamily family, uint8_t wanted);
// The family's name as a run's family (UTF-8); empty for an unknown family.
std::string RichFontFamilyName(FMFontFamily family);
// A run's traits as drawn: its own and those of the face its name names.
uint8_t RichRunTraits(const RichAttributes& attributes);
// True when the run's bold is drawn by making its face heavier (its family has no bold face).
bool RichRunSyntheticBold(const RichAttributes& attributes);

// ---- Attributes in the program's terms -----------------------------------------------------------------

// The whole-text change of a record (kAttrTextBasic): bold, italic, underline, expansion and scripts are
// removed everywhere, then the record's font, size, style, alignment and colour are set on all text.
void ChangeLotsOfFormatting(AttributedText* text, const TextElement& element, CTFontDescriptorRef descriptor);
// One change: the first of bold, italic, condense and extend in the mask is added to every run (traits are
// added, never removed), then the first of synthetic italic, plain, both scripts, superscript, subscript,
// underline, alignment, colour, style and font that the mask holds is applied to all text.
void ChangeIndividualFormat(AttributedText* text, const TextElement& element, CTFontDescriptorRef descriptor,
                            AttribChangeMask mask);
// The attributes at the first character as a TextElement record (every other field cleared) and the
// descriptor of its face (a new one the caller releases; untouched when the face is not installed).
void GetTextFormat(const AttributedText& text, TextElement* element, CTFontDescriptorRef* descriptor);

// Over an RTF handle (its bytes, one trailing zero byte allowed): a null or empty handle, or bytes that do not
// read as RTF, are left as they are; otherwise the handle becomes the changed RTF and one zero byte.
// Always 1. kAttrTextBasic in the mask makes it the whole-record change.
Boolean ChangeOverallFormat(Handle* rtf, const TextElement& element, CTFontDescriptorRef descriptor,
                            AttribChangeMask mask);
// An RTF handle read (one trailing zero byte allowed); false for a null or empty handle or bytes that do not
// read as RTF.
bool ReadRTFHandle(Handle rtf, AttributedText* text);
// Outputs untouched for a null or empty handle or one that does not read as RTF.
void GetTextFormat(TextElement* element, CTFontDescriptorRef* descriptor, Handle rtf);

// The C interface of the text element: the same, answering 0 only when nothing could be made.
void GetRTFTextAttributes(TextElement* element, CTFontDescriptorRef* descriptor, Handle rtf);
Boolean SetRTFTextAttributes(const TextElement& element, CTFontDescriptorRef descriptor, AttribChangeMask mask,
                             Handle* rtf, Point* unused);
// The PostScript name of the family's regular face, null for a family no installed font has; the string
// stays valid for the process.
const char* GetStandardFontName(const char* family);

// ---- Colours -------------------------------------------------------------------------------------------

bool EqualColors(const float* a, const float* b, int count);
bool ColorWithinTolerance(const float* a, const float* b, int count);   // each within 0.15, ends included
// The document colour index (0 to 121) of a colour: an equal colour first (equal at the 1/255 steps RTF
// stores colours in), then the first within 0.15; 1 when none matches.
int16_t ColorToIndex(const RichColor& color);
// The RGB of a document colour index in the current document.
RichColor DocumentRichColor(int16_t index);

// ---- Layout and drawing --------------------------------------------------------------------------------

// An attributed text laid out in a width, one Pango layout per paragraph (each paragraph keeps its own
// alignment), in the shared 72-dpi context: points are layout units.
class RichTextLayout {
public:
    RichTextLayout(const AttributedText& text, double width);
    ~RichTextLayout();
    RichTextLayout(const RichTextLayout&) = delete;
    RichTextLayout& operator=(const RichTextLayout&) = delete;

    double Height() const;
    // Draws the text with its top left at the context's origin.
    void Draw(cairo_t* cr) const;
    // Draws the text into a drawing context whose user space runs y up, one unit a point: the text's top left
    // at the origin, lines going down (negative y). Glyphs are shown as laid out, in each run's colour, or all
    // in colour when one is given (a shadow copy).
    void DrawInContext(CGContextRef c, const RichColor* colour = nullptr) const;
    // The UTF-16 offset nearest a point (top left of the text at 0, 0).
    uint32_t OffsetAt(double x, double y) const;
    // The caret's rectangle at a UTF-16 offset: x, top and height, in points.
    void CaretAt(uint32_t offset, double* x, double* top, double* height) const;
    // Rectangles (x, y, width, height) covering [from, to).
    std::vector<std::array<double, 4>> SelectionRects(uint32_t from, uint32_t to) const;
    // The word around offset: [*from, *to).
    void WordAt(uint32_t offset, uint32_t* from, uint32_t* to) const;

    struct Paragraph;

private:
    std::vector<std::unique_ptr<Paragraph>> paragraphs;
    double width;
    const Paragraph* ParagraphOf(uint32_t offset) const;
};

// The Pango attributes of the runs over text[start, end) in UTF-8, where byteOffsets[i] is the byte offset
// of unit start + i (as ToUtf8 gives them), for a layout of the caller's.
PangoAttrList* NewRichAttributes(const AttributedText& text, uint32_t start, uint32_t end,
                                 const std::vector<int>& byteOffsets);

// PDF bytes of an RTF handle drawn in size (h wide, v high, points): a page of (h - 1) x (v - 1) points
// showing the text from (1, 1) on. Null for a null or empty handle or bytes that do not read as RTF. The
// caller owns the handle.
Handle GetPDFDataForRTF(Handle rtf, Point size);
// The same with all text, underlines too, in the document colour colorIndex.
Handle GetPDFDataForRTFShadow(Handle rtf, Point size, int16_t colorIndex);
// The PDF bytes of an attributed text, as GetPDFDataForRTF.
std::string RichTextPDF(const AttributedText& text, double width, double height);
