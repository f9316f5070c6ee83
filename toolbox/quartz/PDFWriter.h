// PDFWriter.h - our PDF writer behind the PDF context: objects, cross-reference table and trailer,
// content streams with their resources, and the objects that drawing needs (colour spaces, functions,
// shadings, tiling patterns, images, transparency groups, embedded fonts).
//
// Why our own writer: the PDF must carry DeviceCMYK, Separation/DeviceN and ICCBased colours and real
// shading dictionaries as the drawing gave them; Cairo's PDF surface converts everything to RGB.
// Content streams are written uncompressed (the file stays easy to check and fast to write).
//
// Objects are numbered as they are made and written out at once; an object may be referred to before
// it is written (pages tree 2, catalog 1, fonts at the end). The first failed write sticks: later
// writes do nothing and Close reports it.
//
// Fonts are embedded subset to the glyphs the document used (glyph ids kept, so content streams, widths
// and ToUnicode maps name the same glyphs either way); a font the subsetter cannot handle goes in whole.
#pragma once

#include "toolbox/quartz/QuartzPrivate.h"

#include <hb.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace pdf {

// Appends a number as PDF wants it: no exponent, at most 4 decimals, no trailing zeros.
void Num(std::string& out, double v);
// The same characters written at to (at most kNumChars: a double's 309 integer digits, its sign, the point
// and 4 decimals); answers the end of what was written.
constexpr size_t kNumChars = 320;
char* NumTo(char* to, double v);
std::string Num(double v);
// The value a reader takes from the characters NumTo writes for v (v read back from them), without writing them.
double NumValue(double v);
std::string Name(const std::string& name);   // "/Name" with #xx escapes

// One content stream and the resources it names.
struct Canvas {
    std::string content;
    // A page's earlier content, in order before content: a large page's content is handed on in parts
    // rather than grown (and copied) as one string. The stream written is the parts, then content.
    std::vector<std::string> parts;
    std::map<std::string, int> extGStates, colorSpaces, patterns, shadings, xObjects, fonts;   // name -> obj
    std::string Resources() const;     // the resource dictionary "<< ... >>"
};

// How a document embeds its fonts: each subset to the glyphs it used, or each whole.
enum class FontEmbedding { Subset, Whole };

// A font file as it goes into the PDF: its bytes, and the six capital letters naming a subset ("" for a
// whole font). The tag depends only on the font's name and the glyph set, so output is reproducible.
struct FontFile {
    std::string bytes;
    std::string tag;
};
// face's font file subset to glyphs and glyph 0 with the glyph ids kept, in the font's own format
// (TrueType stays TrueType, OpenType with CFF outlines stays so); the whole font when the subsetter fails
// or gives a font that lacks the outlines or glyphs asked for.
FontFile SubsetFontFile(hb_face_t* face, const std::set<uint32_t>& glyphs);
// The whole font file of face.
FontFile WholeFontFile(hb_face_t* face);

struct FontEntry {
    int type0 = 0;                               // object numbers, written at Close
    std::string resourceName;
    hb_face_t* face = nullptr;                   // referenced
    unsigned upem = 1000;
    std::map<uint32_t, std::u16string> used;     // glyph -> text it stands for (may be empty)
};

class Document {
public:
    explicit Document(CGDataConsumerRef consumer, FontEmbedding embedding = FontEmbedding::Subset);
    ~Document();

    int NewObject() { offsets_.push_back(-1); return static_cast<int>(offsets_.size()); }
    void BeginObject(int number);                // "n 0 obj"
    void EndObject() { Write("\nendobj\n"); }
    void WriteStreamObject(int number, const std::string& dict, const std::string& data);
    // The same for a stream whose data is the parts one after the other, then data.
    void WriteStreamObject(int number, const std::string& dict, const std::vector<std::string>& parts,
                           const std::string& data);
    void Write(const std::string& s) { Write(s.data(), s.size()); }
    void Write(const void* data, size_t size);
    OSStatus Error() const { return error_; }

    void AddPage(const CGRect& mediaBox, const Canvas& canvas);
    OSStatus Close();

    // Shared objects, made once per document (caches keep the Quartz objects alive).
    int ColorSpace(const CGColorSpace* space);                 // 0 for device spaces (by name)
    std::string ColorSpaceRef(const CGColorSpace* space);      // "/DeviceRGB" or "n 0 R"
    int Function(const CGFunction& f, size_t firstOutput, size_t outputs, size_t inputs);
    int ExtGState(double fillAlpha, double strokeAlpha);
    int Image(const CGImage& image);
    int Pattern(const CGPattern& pattern);
    int Shading(const CGShading& shading, int* alphaMask, double* constantAlpha);
    FontEntry* Font(hb_face_t* face);

private:
    void Flush();
    void WriteFonts();
    void WriteFont(FontEntry& font);
    int DrawIntoForm(std::string dictHead, const std::function<void(CGContextRef)>& draw, CGRect box);

    CGDataConsumerRef consumer_;
    FontEmbedding embedding_;
    std::string buffer_;
    size_t written_ = 0;
    OSStatus error_ = noErr;
    bool closed_ = false;
    std::vector<long> offsets_;
    std::vector<int> pages_;
    std::map<const void*, int> spaces_, images_, patterns_;
    std::vector<CGColorSpaceRef> keptSpaces_;
    std::vector<CGImageRef> keptImages_;
    std::vector<CGPatternRef> keptPatterns_;
    std::map<std::pair<double, double>, int> extGStates_;
    std::map<hb_face_t*, FontEntry> fonts_;
};

}  // namespace pdf

// A PDF backend drawing into canvas (a page, a layer's form or a pattern cell) of doc.
std::unique_ptr<ContextBackend> NewPDFBackend(pdf::Document* doc, pdf::Canvas* cell, CGRect box);
