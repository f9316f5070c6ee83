// AttributedText.h - rich text as the editor window, the renderer and the attribute changer hold it: UTF-16
// text with runs of character attributes and a paragraph alignment, our RTF writer and reader over it, and
// the RTF that a styled text record becomes before it is first edited as rich text.
//
// | function / record                                   | status                                         |
// |-----------------------------------------------------|------------------------------------------------|
// | RichAttributes, RichRun, AttributedText             | built                                          |
// | WriteRTF, ReadRTF                                   | built                                          |
// | MakeRTFFromTXHandle, RTFFromRuns, CreateStreamHeader| built (text/richtext/RTFFromText.cpp)          |
// | Make8BitColor                                       | built                                          |
// | SetRTFChars, CreateRTFString                        | built (CreateRTFString gives AttributedText)   |
// | GetRTFTextAttributes, SetRTFTextAttributes,         | built (text/richtext/RichText.h)               |
// | GetPDFDataForRTF, GetPDFDataForRTFShadow            |                                                |
// | EditRTF                                             | built (text/richtext/RTFEditor.h)              |
//
// Offsets in an AttributedText are UTF-16 code units. Runs ascend, the first starts at 0, none is empty and
// none starts at or past the text's end (a text without characters has no runs).
//
// The reader treats its input as outside data (documents, the clipboard): groups nest at most
// kRTFMaxGroupDepth deep (deeper is an error that says so), \binN and \ucN skip at most what the input
// holds, font and colour numbers outside their tables are ignored, unknown control words and destinations
// marked \* are skipped, and input that ends inside groups gives the text read so far.
#pragma once

#include "text/TextEngine.h"

#include <cstdint>
#include <string>
#include <vector>

struct ColorEntryRec;

// An RGBA colour, each component 0 to 1.
struct RichColor {
    float red = 0, green = 0, blue = 0, alpha = 1;
    bool operator==(const RichColor&) const = default;
};

enum RichTrait : uint8_t {
    kRichBold = 0x01,
    kRichItalic = 0x02,
    kRichCondensed = 0x20,
    kRichExpanded = 0x40,
};

enum RichAlignment : uint8_t { kRichNatural, kRichLeft, kRichCenter, kRichRight, kRichJustified };

struct RichAttributes {
    std::string family = "Helvetica";
    std::string face;                // empty: the family's regular face
    double size = 12;                // points
    uint8_t traits = 0;              // RichTrait bits
    bool underline = false;
    bool hasUnderlineColor = false;
    RichColor underlineColor;
    int8_t scriptLevel = 0;          // > 0 superscript levels, < 0 subscript levels
    double obliqueness = 0;          // skew of a synthesized italic (0.5 for a family without an italic)
    double expansion = 0;            // extra space between characters, points
    bool hasColor = false;           // false: the automatic (black) text colour
    RichColor color;
    uint8_t alignment = kRichNatural;   // of the paragraph the run lies in
    bool operator==(const RichAttributes&) const = default;
};

struct RichRun {
    uint32_t start = 0;
    RichAttributes attributes;
    bool operator==(const RichRun&) const = default;
};

struct AttributedText {
    std::u16string text;
    std::vector<RichRun> runs;

    // Appends characters with the given attributes, merging with the last run when they are equal.
    void Append(std::u16string_view chars, const RichAttributes& attributes);
    // The attributes at offset (the last run's past the end; defaults without runs).
    const RichAttributes& AttributesAt(uint32_t offset) const;
    bool operator==(const AttributedText&) const = default;
};

// Deeper nesting than this is refused by ReadRTF.
constexpr int kRTFMaxGroupDepth = 256;

// The RTF document of a text: a font table of the families used, a colour table of the colours used, and
// the runs' attributes as control words. Reading it back gives the same text and runs (families and faces
// as named, sizes in half points, colours in 1/255).
std::string WriteRTF(const AttributedText& text);

// Reads an RTF document into text. False with *error (words, for the user) when the bytes are not RTF or
// nest too deep; true otherwise, also when the input ends early (the text read so far).
bool ReadRTF(const uint8_t* bytes, size_t length, AttributedText* text, std::string* error);

// The colour component of a document colour (1/10000) as 0 to 255, truncated.
int16_t Make8BitColor(int16_t component);

// What the RTF of a styled text record needs of its document: its colour list and the font name of a
// family number.
struct RTFDocumentInfo {
    const ColorEntryRec* colors = nullptr;
    int16_t colorCount = 0;
    std::string (*fontName)(int16_t family) = nullptr;   // empty when the family has no name
};

// The document's opening with font and colour tables for runs[0 .. count - 1) (count includes the closing
// run), as CreateStreamHeader.
std::string CreateStreamHeader(const FmtRecord* runs, int count, const RTFDocumentInfo& info, int charset);
// The RTF document of text bytes (Mac Roman or Shift-JIS) and their runs.
std::string RTFFromRuns(const char* text, int32_t length, const FmtRecord* runs, int count,
                        const RTFDocumentInfo& info);
// Rewrites the record's text handle as the RTF of its text and runs (UTF-8, no terminator) and sets
// kTXFlagRichText; the document's colours and font names are the current document's. 1 when written, 0
// when nothing was (no runs, or memory).
int32_t MakeRTFFromTXHandle(TXHandle text);

// Replaces the characters of the record's RTF by utf8, in the attributes of its first character; the text
// handle becomes the new RTF and one zero byte. 0, the record unchanged, when its text does not read as RTF
// or utf8 is not UTF-8.
int32_t SetRTFChars(TXHandle text, const char* utf8);
// The record's RTF read; false, *out untouched, when it does not read as RTF.
bool CreateRTFString(TXHandle text, AttributedText* out);
