// DscReaderTest.cpp - bounding boxes and document fonts read from EPS comments.
#include "drawing/elements/placed/DscReader.h"

#include "core/MemReserve.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs short EPS texts through the comment reader and checks the box, line table, keywords and
// font names that come back. For boxes, AnalyzeEPS takes a handle in an EPSAnalysisRec and leaves
// its results in the same record. The keyword test works one level lower: it fills in the text and
// last index itself and must call GetLineEnds before KeyWord, which finds its lines by number.
// ReadDocumentFonts needs no record, only a pointer and a length. Tests that make handles call
// MemBoot first and dispose of the handles themselves.
constexpr int32_t kPt = kLargeUnitsPerPoint;

// Copies the text without a terminating zero, so the handle's size is the reader's only sign of
// where it ends. The caller disposes of the handle.
Handle TextHandle(const std::string& text)
{
    Handle h = nullptr;
    EXPECT_EQ(PtrToHand(text.data(), &h, Size(text.size())), noErr);
    return h;
}

struct BoxCase {
    const char* text;
    int16_t want;
    // PostScript lists a box as left, bottom, right, top, while these fields run top, left,
    // bottom, right. The text 5 6 105 56 is therefore stored as 56, 5, 6, 105, with top above
    // bottom because y grows upwards.
    int32_t top, left, bottom, right;   // bounding box in points when want is 1
    const char* why;
};

const BoxCase kBoxCases[] = {
    {"%!PS-Adobe-3.0 EPSF-3.0\r%%BoundingBox: 0 0 612 792\r%%EndComments\r", 1, 792, 0, 0, 612, "letter page, CR"},
    {"%!PS\n%%BoundingBox: 10.9 20.9 30.9 40.9\n%%EndComments\n", 1, 40, 10, 20, 30, "fractions truncated, LF"},
    {"%!PS\r\n%%BoundingBox: 5 6 105 56\r\n%%EndComments\r\n", 1, 56, 5, 6, 105, "CR LF pairs end one line"},
    {"%!PS\n%%boundingbox: 0 0 10 20\n", 1, 20, 0, 0, 10, "keyword case ignored"},
    {"%!PS\n%%BoundingBoxes: 0 0 10 20\n", 1, 20, 0, 0, 10, "a longer keyword matches"},
    {"%!PS\n%%BoundingBox: 0 0 1 1\n%%BoundingBox: 0 0 30 40\n", 1, 40, 0, 0, 30, "a later box replaces"},
    {"%!PS\n%%EndComments\n%%BoundingBox: 0 0 10 10\n", 0, 0, 0, 0, 0, "after EndComments: not read"},
    {"%!PS\n%%BoundingBox: (atend)\n%%EndComments\n%%Trailer\n%%BoundingBox: 0 0 9 9\n", 0, 0, 0, 0, 0, "deferred box"},
    {"%!PS\n%%BoundingBox: 0 0 0 10\n", 0, 0, 0, 0, 0, "no width"},
    {"%!PS\n%%BoundingBox: 0 10 10 5\n", 0, 0, 0, 0, 0, "negative height"},
    {"%!PS\n%%BoundingBox: 0 0 10\n", 0, 0, 0, 0, 0, "three numbers"},
    {"%!PS\n%%BoundingBox: 0 0 nan 10\n", 0, 0, 0, 0, 0, "not a finite number"},
    {"%!PS\n%%BoundingBox: 0 0 1e300 10\n", 0, 0, 0, 0, 0, "past 32-bit coordinates"},
    {"%!PS\n%%BoundingBox: 0 0 10 10", 0, 0, 0, 0, 0, "last line without terminator is not read"},
    {"%%BoundingBox: 0 0 10 10\n%%BoundingBox: 0 0 10 10\n", 0, 0, 0, 0, 0, "no %! first"},
    {"%!BoundingBox: 0 0 10 10\n", 0, 0, 0, 0, 0, "the first line is never examined"},
    {"%!PS\r%%BoundingBox: 0 0 10 20\r", 1, 20, 0, 0, 10, "a box on the text's last line"},
    {"%", 0, 0, 0, 0, 0, "one byte"},
    {"", 0, 0, 0, 0, 0, "empty"},
};

TEST(DscReader, AnalyzeEPSReadsTheBoundingBox)
{
    MemBoot();
    for (const BoxCase& c : kBoxCases) {
        EPSAnalysisRec r;
        r.eps = TextHandle(c.text);
        EXPECT_EQ(AnalyzeEPS(&r), c.want) << c.why;
        // The rectangles are compared only after success; a refused text makes no promise about
        // them.
        if (c.want) {
            const LargeRectRec box = r.boundingBox, placed = r.placedRect;
            EXPECT_EQ(box.top, c.top * kPt) << c.why;
            EXPECT_EQ(box.left, c.left * kPt) << c.why;
            EXPECT_EQ(box.bottom, c.bottom * kPt) << c.why;
            EXPECT_EQ(box.right, c.right * kPt) << c.why;
            EXPECT_EQ(placed.top, 0) << c.why;
            EXPECT_EQ(placed.left, 0) << c.why;
            // The placed rectangle is the box moved to a zero origin with y growing downwards, so
            // its bottom is the height: 56 - 6 = 50, and its right edge is 105 - 5 = 100.
            EXPECT_EQ(placed.bottom, (c.top - c.bottom) * kPt) << c.why;
            EXPECT_EQ(placed.right, (c.right - c.left) * kPt) << c.why;
        }
        DisposeHandle(r.eps);
    }
}

// Builds a DOS EPS file: signature, then offset and length with the lowest byte first, so 30 is
// stored as 1E 00 00 00. The header takes 30 bytes, which makes 30 the true offset of the
// PostScript. The bytes after it stand for a preview that must be cut away.
std::string DOSEPS(uint32_t offset, uint32_t length, const std::string& postscript)
{
    std::string bytes = "\xC5\xD0\xD3\xC6";
    for (uint32_t v : {offset, length})
        for (int i = 0; i < 4; i++)
            bytes += char(v >> (8 * i) & 0xFF);
    bytes.resize(30, '\0');   // header fields the reader passes over
    return bytes + postscript + "TIFF preview bytes";
}

TEST(DscReader, DOSEPSIsCutToItsPostScriptSection)
{
    MemBoot();
    const std::string ps = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 50 60\n";
    EPSAnalysisRec r;
    r.eps = TextHandle(DOSEPS(30, uint32_t(ps.size()), ps));
    EXPECT_EQ(AnalyzeEPS(&r), 1);
    // The caller's handle is itself cut down, losing the header and the preview. The size is
    // asserted first because the next line reads that many bytes.
    ASSERT_EQ(GetHandleSize(r.eps), Size(ps.size()));
    EXPECT_EQ(std::string(*r.eps, ps.size()), ps);
    DisposeHandle(r.eps);

    // The second sum wraps in 32 bits: 0xFFFFFFF0 + 100 gives 84, which lies inside this 97-byte
    // file. The range check must therefore not rely on the wrapped sum.
    struct { uint32_t offset, length; const char* why; } bad[] = {
        {30, 4000, "section runs past the file"},
        {0xFFFFFFF0u, 100, "offset past the file (and past 32 bits with the length)"},
    };
    for (const auto& b : bad) {
        EPSAnalysisRec d;
        d.eps = TextHandle(DOSEPS(b.offset, b.length, ps));
        EXPECT_EQ(AnalyzeEPS(&d), 0) << b.why;
        DisposeHandle(d.eps);
    }
}

TEST(DscReader, KeyWordStopsAtTheColonAndCapsItsCopy)
{
    MemBoot();
    const std::string longWord(100, 'W');
    const std::string text = "%!\n%%BoundingBox: 1 2 3 4\n%%" + longWord + ": x\n% Title\tname\n%%EOF\n";
    EPSAnalysisRec r;
    r.text = text.data();
    // The index of the last byte, not the length.
    r.lastIndex = int32_t(text.size() - 1);
    ASSERT_EQ(GetLineEnds(&r), 5);
    char word[kEPSKeyWordSize];
    // Lines count from 0, and the result is the position in the line where the word stopped: 2 for
    // the percent signs plus 11 letters.
    EXPECT_EQ(KeyWord(&r, 1, word), 13);   // "%%BoundingBox" then ':'
    EXPECT_STREQ(word, "BoundingBox");
    // The result covers the whole word, 2 + 100, although the copy stops at 63 characters and a
    // terminating zero. A caller can thus go on from the right place after a long word.
    EXPECT_EQ(KeyWord(&r, 2, word), 102);
    EXPECT_EQ(std::string(word), longWord.substr(0, 63));
    // A percent sign followed by a space is passed over like a double percent sign.
    EXPECT_EQ(KeyWord(&r, 3, word), 7);    // the tab ends "Title"
    EXPECT_STREQ(word, "Title");
}

TEST(DscReader, LineEndTableHoldsAtMost256Lines)
{
    MemBoot();
    // The text has 1 + 400 + 1 = 402 lines, so the box sits on the last of them, beyond the table.
    std::string text = "%!\n";
    for (int i = 0; i < 400; i++)
        text += "%%Line\n";
    text += "%%BoundingBox: 0 0 10 10\n";
    EPSAnalysisRec r;
    r.eps = TextHandle(text);
    EXPECT_EQ(AnalyzeEPS(&r), 0);   // the box lies past the 256th line
    EXPECT_EQ(r.lineCount, kEPSMaxLineEnds);
    DisposeHandle(r.eps);
}

// Only the first n rows are turned into strings, since the rest of the array is never set. Each of
// those rows must end in a zero.
std::vector<std::string> Fonts(const std::string& text)
{
    char names[kEPSMaxDocumentFonts][kEPSFontNameSize];
    const int16_t n = ReadDocumentFonts(text.data(), int32_t(text.size()), names);
    return std::vector<std::string>(names, names + n);
}

TEST(DscReader, DocumentFontsWithContinuationLines)
{
    const std::string ten = "%%DocumentFonts: F1 F2 F3 F4 F5 F6 F7 F8 F9 F10";
    // Ten names from the first line leave room for two more, so G3 to G5 are dropped.
    const std::vector<std::string> twelve = {"F1", "F2", "F3", "F4", "F5", "F6",
                                             "F7", "F8", "F9", "F10", "G1", "G2"};
    // A list goes on only while each line yields a name: a bare continuation ends it, and a
    // comment with no name of its own never starts one. The text with zero bytes gives its length,
    // 38, because a string built from the pointer alone would stop at the first zero.
    struct {
        std::string text;
        std::vector<std::string> want;
        const char* why;
    } cases[] = {
        {"%!PS\r" + ten + "\r%%+ G1 G2 G3 G4 G5\r%%EndComments\r", twelve, "10 and 5 names give 12, CR"},
        {"%!PS\n" + ten + "\n%%+ G1 G2 G3 G4 G5\n", twelve, "line feeds end lines too"},
        {"%!PS\r\n" + ten + "\r\n%%+ G1 G2 G3 G4 G5\r\n", twelve, "CR LF pairs"},
        {"%!PS\r%%DocumentFonts: Times-Roman\r%%+ Helvetica\r%%+ Courier\r%%Title: x\r",
         {"Times-Roman", "Helvetica", "Courier"}, "several continuation lines"},
        {"%!PS\r%%DocumentFonts: A\r%%+\r%%+ B\r", {"A"}, "an empty continuation ends the list"},
        {"%!PS\r%%DocumentFonts:\r%%+ B\r", {}, "no name on the comment's own line"},
        {"%!PS\r%%DocumentFonts: A B", {}, "no line end"},
        {"%!PS\r%%DocumentFont: A\r", {}, "another comment"},
        {"%!PS\r%%DocumentFonts:\tA\t B \r", {"A", "B"}, "tabs separate"},
        {"%!PS\r%%DocumentFonts: " + std::string(80, 'N') + " Z\r", {std::string(63, 'N'), "Z"},
         "a long name is cut to 63 characters"},
        {std::string("%!PS\r%%DocumentFonts: A\0\0B\r%%+ C \0\0\0{\r", 38), {"A", "B", "C", "{"},
         "zero bytes separate names: none is empty"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Fonts(c.text), c.want) << c.why;
}

}  // namespace
