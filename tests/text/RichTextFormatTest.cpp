// RichTextFormatTest.cpp - rich text read and changed through TextElement records and change masks, colours
// matched to document colour indexes, and rich text drawn to PDF bytes.
#include "text/richtext/RichText.h"

#include "tests/support/FixedAdvanceFont.h"
#include "tests/support/NotebookFixture.h"
#include "toolbox/cf/CFBase.h"

#include <gtest/gtest.h>
#include <poppler.h>

#include <cstring>
#include <string>

namespace {

// The current document with four colours: black, a grey, a slightly lighter grey and orange.
struct ColourDocument {
    // Members are built in this order and destroyed in reverse: document is constructed from
    // window, so window has to stay declared above it.
    test_support::WindowFixture window;
    test_support::NotebookFixture document{window};
    ColourDocument()
    {
        // The parts run from 0 to 10000, so orange reads back as red 1, green 0.5, blue 0. Orange
        // stands at position 3 counted from 0, the index by which the tests below ask for it;
        // reordering the list would change their expected colour numbers.
        document.UseColors({{0, 0, 0, 0, 0, 0, 10000, 0},
                            {5000, 5000, 5000, 0, 0, 0, 0, 0},
                            {5500, 5500, 5500, 0, 0, 0, 0, 0},
                            {10000, 5000, 0, 0, 0, 0, 0, 0}});
    }
};

std::string FixedFamily() { return fixed_advance_font::kFamilyName; }

RichAttributes In(const std::string& family, uint8_t traits = 0)
{
    RichAttributes a;
    a.family = family;
    a.traits = traits;
    return a;
}

// "ab" with a in the fixed-advance family (one plain face) and b in Helvetica.
AttributedText TwoFamilies(uint8_t traits = 0)
{
    // The two families differ, so the runs stay apart even with the same traits, and a change can
    // then be checked run by run.
    AttributedText t;
    t.Append(u"a", In(FixedFamily(), traits));
    t.Append(u"b", In("Helvetica", traits));
    return t;
}

TextElement Element(int16_t font, uint8_t style, int8_t size = 14, uint8_t alignment = 0, uint8_t color = 1)
{
    // Value initialisation zeroes the fields that have no parameter here, so no test passes on
    // stale bytes by accident.
    TextElement e{};
    e.font = font;
    e.style = style;
    e.size = size;
    e.alignment = alignment;
    e.color = color;
    return e;
}

Handle HandleOf(const std::string& s)
{
    // The handle holds exactly the bytes of s, with no zero added after them; a test that wants
    // the closing zero byte appends it to the string. The caller disposes of the handle.
    Handle h = NewHandle(Size(s.size()));
    std::memcpy(*h, s.data(), s.size());
    return h;
}

AttributedText ReadBack(Handle h)
{
    AttributedText t;
    std::string error;
    Size n = GetHandleSize(h);
    EXPECT_GT(n, 0);
    EXPECT_EQ((*h)[n - 1], 0) << "the RTF ends with one zero byte";
    // The parser is given the length without the closing zero, so the zero cannot be taken for
    // text.
    EXPECT_TRUE(ReadRTF(reinterpret_cast<const uint8_t*>(*h), size_t(n - 1), &t, &error)) << error;
    return t;
}

TEST(RichTextFormat, AWholeRecordMakesAllTextPlainThenAppliesTheRecord)
{
    // The fixed-advance family has to be in place before its name or number is used, so a result
    // of 0 stops the test here.
    ASSERT_NE(UseFixedAdvanceTestFont(), 0);
    ColourDocument doc;
    AttributedText t;
    // The two runs together carry each trait and effect that is expected at zero below, so those
    // checks show a real reset and not a default that was never touched.
    RichAttributes fancy = In("Helvetica", kRichBold | kRichItalic);
    fancy.underline = true;
    fancy.scriptLevel = 2;
    fancy.expansion = 1.5;
    t.Append(u"ab", fancy);
    RichAttributes oblique = In(FixedFamily());
    oblique.obliqueness = 0.5;
    t.Append(u"cd", oblique);

    // Alignment 4 stands for right and colour 3 for the document's orange; the style of 0 asks for
    // no trait and no underline.
    ChangeLotsOfFormatting(&t, Element(kFontFamilyHelvetica, 0, 14, 4, 3), nullptr);
    ASSERT_EQ(t.runs.size(), 1u) << "every run the same";
    const RichAttributes& a = t.runs[0].attributes;
    EXPECT_EQ(a.family, "Helvetica");
    EXPECT_EQ(a.traits, 0);
    EXPECT_FALSE(a.underline);
    EXPECT_EQ(a.scriptLevel, 0);
    EXPECT_EQ(a.obliqueness, 0);
    EXPECT_EQ(a.expansion, 0);
    EXPECT_EQ(a.size, 14);
    EXPECT_EQ(a.alignment, kRichRight);
    EXPECT_TRUE(a.hasColor && a.hasUnderlineColor);
    EXPECT_EQ(a.color, (RichColor{1, 0.5, 0, 1}));
    EXPECT_EQ(a.underlineColor, a.color);

    // Bold and italic asked of a family with one plain face: bold drawn heavier, italic as obliqueness.
    struct Case {
        // In the style byte 0x01 is bold, 0x02 italic, 0x04 underline and 0x20 condensed. 0x03 on
        // the one-face family keeps the bold trait but turns italic into an obliqueness of 0.5,
        // while Helvetica takes both as traits. 0x24 gives condensed as a trait and underline as a
        // separate attribute.
        int16_t font;
        uint8_t style;
        uint8_t traits;
        double obliqueness;
        bool syntheticBold;
        bool underline;
    } cases[] = {
        {UseFixedAdvanceTestFont(), 0x03, kRichBold, 0.5, true, false},
        {kFontFamilyHelvetica, 0x03, kRichBold | kRichItalic, 0, false, false},
        {kFontFamilyHelvetica, 0x04 | 0x20, kRichCondensed, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.style));
        // Both runs start expanded and no case expects that trait, so a trait left over from
        // before the change would show.
        AttributedText u = TwoFamilies(kRichExpanded);
        ChangeLotsOfFormatting(&u, Element(c.font, c.style), nullptr);
        ASSERT_EQ(u.runs.size(), 1u);
        EXPECT_EQ(u.runs[0].attributes.traits, c.traits);
        EXPECT_EQ(u.runs[0].attributes.obliqueness, c.obliqueness);
        EXPECT_EQ(RichRunSyntheticBold(u.runs[0].attributes), c.syntheticBold);
        EXPECT_EQ(u.runs[0].attributes.underline, c.underline);
    }
}

TEST(RichTextFormat, OneChangeDecidesSyntheticBoldAndItalicRunByRun)
{
    ASSERT_NE(UseFixedAdvanceTestFont(), 0);
    // Bold: both runs bold; only the run whose family has no bold face is made heavier, not the runs after.
    AttributedText t = TwoFamilies();
    // The record is empty and its style is 0, yet the text turns bold: for this mask the bit
    // itself is the order, and the record's style is not consulted.
    ChangeIndividualFormat(&t, TextElement{}, nullptr, kAttrTextBold | kAttrIsText);
    ASSERT_EQ(t.runs.size(), 2u);
    EXPECT_EQ(t.runs[0].attributes.traits, kRichBold);
    EXPECT_EQ(t.runs[1].attributes.traits, kRichBold);
    // Both runs carry the same bold trait; what tells them apart is whether the run's own family
    // has a bold face.
    EXPECT_TRUE(RichRunSyntheticBold(t.runs[0].attributes));
    EXPECT_FALSE(RichRunSyntheticBold(t.runs[1].attributes));
    // Bold again keeps bold (no toggle).
    AttributedText again = t;
    ChangeIndividualFormat(&again, TextElement{}, nullptr, kAttrTextBold);
    EXPECT_EQ(again.runs, t.runs);

    // Italic: the run without an italic face leans by 0.5; the other takes its italic face.
    AttributedText i = TwoFamilies();
    // Italic differs from bold here: bold keeps its trait where the face is missing, italic leaves
    // the trait off and is held by the obliqueness alone.
    ChangeIndividualFormat(&i, TextElement{}, nullptr, kAttrTextItalic);
    EXPECT_EQ(i.runs[0].attributes.traits, 0);
    EXPECT_EQ(i.runs[0].attributes.obliqueness, 0.5);
    EXPECT_EQ(i.runs[1].attributes.traits, kRichItalic);
    EXPECT_EQ(i.runs[1].attributes.obliqueness, 0);
}

TEST(RichTextFormat, OneChangeAppliesTheFirstCaseItsMaskHolds)
{
    ColourDocument doc;
    RichAttributes start = In("Helvetica", kRichBold);
    start.underline = true;
    start.scriptLevel = 1;
    start.obliqueness = 0.5;
    start.expansion = 2;
    // Each call works on a fresh run with the start attributes. The default record names another
    // family, size 20, centring and orange, so a field applied outside the mask would show in the
    // result.
    auto changed = [&](AttribChangeMask mask, TextElement e = Element(kFontFamilyTimes, 0x01 | 0x04, 20, 2, 3)) {
        AttributedText t;
        t.Append(u"xy", start);
        ChangeIndividualFormat(&t, e, nullptr, mask);
        EXPECT_EQ(t.runs.size(), 1u);
        return t.runs[0].attributes;
    };
    RichAttributes plain = changed(kAttrTextPlain);
    EXPECT_EQ(plain.traits, 0);
    EXPECT_FALSE(plain.underline) << "plain removes underline";
    EXPECT_EQ(plain.scriptLevel, 0);
    EXPECT_EQ(plain.obliqueness, 0);
    EXPECT_EQ(plain.expansion, 0);

    // The run starts at level 1. Superscript alone gives 2 and subscript alone 0; both bits
    // together give 0, where applying one after the other would have returned to 1.
    EXPECT_EQ(changed(kAttrTextSuperscript | kAttrTextSubscript).scriptLevel, 0);
    EXPECT_EQ(changed(kAttrTextSuperscript).scriptLevel, 2);
    EXPECT_EQ(changed(kAttrTextSubscript).scriptLevel, 0);
    EXPECT_EQ(changed(kAttrTextAlign).alignment, kRichCenter);
    EXPECT_EQ(changed(kAttrTextColor).color, (RichColor{1, 0.5, 0, 1}));
    RichAttributes sized = start;
    sized.size = 20;
    // The whole attribute set is compared, so any other field changed along with the size fails
    // here.
    EXPECT_EQ(changed(kAttrTextSize), sized) << "the size alone: face, style and the rest kept";
    // 7 is not one of the alignment values, and it falls back to natural alignment.
    EXPECT_EQ(changed(kAttrTextAlign, Element(0, 0, 12, 7)).alignment, kRichNatural);

    RichAttributes font = changed(kAttrTextFont);
    EXPECT_EQ(font.family, "Times");
    EXPECT_EQ(font.size, start.size) << "the family alone: the run's size kept";
    EXPECT_EQ(font.traits, kRichBold) << "and its bold";
    // The start run is bold and underlined; style 0x02 turns both off and italic on, since the
    // style replaces the traits instead of adding to them.
    RichAttributes style = changed(kAttrTextStyle, Element(kFontFamilyTimes, 0x02, 20));
    EXPECT_EQ(style.family, "Helvetica") << "the style alone: the run's font kept";
    EXPECT_EQ(style.size, start.size);
    EXPECT_EQ(style.traits, kRichItalic) << "each trait on or off as the style has it";
    EXPECT_FALSE(style.underline) << "the style asks for no underline";
    RichAttributes chosen = changed(kAttrTextStyle | kAttrTextFont | kAttrTextSize, Element(kFontFamilyTimes, 0x02, 20));
    EXPECT_EQ(chosen.family, "Times") << "a font chosen with its face and size, as the font panel gives it";
    EXPECT_EQ(chosen.size, 20);
}

TEST(RichTextFormat, TheFirstCharacterReadsAsATextElementRecord)
{
    ASSERT_NE(UseFixedAdvanceTestFont(), 0);
    ColourDocument doc;
    int16_t helvetica = 0;
    // A Pascal string: the first byte is the length, 9, followed by the letters.
    Str255 name = {9, 'H', 'e', 'l', 'v', 'e', 't', 'i', 'c', 'a'};
    GetFNum(name, &helvetica);
    // RTF sizes are in half points, so \fs25 is 12.5 and reads as 12. An unknown family reads as
    // Helvetica and yields no descriptor. Red 230, green 150, blue 20 is 0.90, 0.59, 0.08, each
    // part within 0.15 of orange. Grey 140 is 0.549, within reach of both greys, so the nearer one
    // at 0.55 has to win. Blue matches nothing and gives 1, as text without a colour does.
    struct Case {
        const char* rtf;
        int16_t font;
        int8_t size;
        uint8_t style, alignment, color;
        bool descriptor;
    } cases[] = {
        {"{\\rtf1{\\fonttbl\\f0 Helvetica;}\\f0\\fs25 a}", helvetica, 12, 0, 0, 1, true},
        {"{\\rtf1{\\fonttbl\\f0 Helvetica;}\\f0\\b\\ul\\qr a}", helvetica, 12, 0x05, 4, 1, true},
        {"{\\rtf1{\\fonttbl\\f0 Helvetica;}\\f0\\obli50\\qj a}", helvetica, 12, 0x02, 128, 1, true},
        {"{\\rtf1{\\fonttbl\\f0 NoSuchFamilyAnywhere;}\\f0\\qc a}", helvetica, 12, 0, 2, 1, false},
        // Colours: within 0.15 of orange, far from all, and the lighter grey read back from its RTF.
        {"{\\rtf1{\\colortbl;\\red230\\green150\\blue20;}\\cf1 a}", helvetica, 12, 0, 0, 3, true},
        {"{\\rtf1{\\colortbl;\\red0\\green0\\blue255;}\\cf1 a}", helvetica, 12, 0, 0, 1, true},
        {"{\\rtf1{\\colortbl;\\red140\\green140\\blue140;}\\cf1 a}", helvetica, 12, 0, 0, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rtf);
        Handle h = HandleOf(c.rtf);
        TextElement e;
        std::memset(static_cast<void*>(&e), 0x5A, sizeof e);   // every byte stale, so that a field left unset shows
        CTFontDescriptorRef d = nullptr;
        GetRTFTextAttributes(&e, &d, h);
        EXPECT_EQ(e.font, c.font);
        EXPECT_EQ(e.size, c.size);
        EXPECT_EQ(e.style, c.style);
        EXPECT_EQ(e.alignment, c.alignment);
        EXPECT_EQ(e.color, c.color);
        EXPECT_EQ(e.labelTable, nullptr);
        EXPECT_EQ(d != nullptr, c.descriptor);
        // The descriptor belongs to the caller, and it stays null for the family that is not
        // found.
        if (d)
            CFRelease(d);
        DisposeHandle(h);
    }
    // Null, empty and not RTF: outputs untouched.
    Handle empty = NewHandle(0), junk = HandleOf("plain words");
    // The null is written as a Handle because all items of the braced list must have one type. The
    // sevens mark fields that a failed read must not overwrite.
    for (Handle h : {Handle(nullptr), empty, junk}) {
        TextElement e = Element(7, 7, 7, 7, 7);
        CTFontDescriptorRef d = nullptr;
        GetRTFTextAttributes(&e, &d, h);
        EXPECT_EQ(e.font, 7);
        EXPECT_EQ(d, nullptr);
    }
    DisposeHandle(empty);
    DisposeHandle(junk);
}

TEST(RichTextFormat, ChangesRewriteTheHandleAndLeaveWhatDoesNotReadAlone)
{
    ColourDocument doc;
    // The zero byte is added through std::string, since a zero inside the literal would end the
    // string there.
    Handle h = HandleOf(std::string("{\\rtf1{\\fonttbl\\f0 Helvetica;}\\f0\\b\\ul bold}") + '\0');
    EXPECT_EQ(SetRTFTextAttributes(Element(kFontFamilyHelvetica, 0), nullptr, kAttrTextBasic | kAttrIsText, &h,
                                   nullptr), 1);
    AttributedText t = ReadBack(h);
    EXPECT_EQ(t.text, u"bold");
    ASSERT_EQ(t.runs.size(), 1u);
    EXPECT_EQ(t.runs[0].attributes.traits, 0);
    EXPECT_FALSE(t.runs[0].attributes.underline);
    DisposeHandle(h);

    Handle empty = NewHandle(0), junk = HandleOf("not rtf");
    Handle null = nullptr;
    // The address of each handle is passed because the call may rewrite it; here both the handle
    // and its size must stay as they were. The size of -1 for the null handle is never compared.
    for (Handle* p : {&null, &empty, &junk}) {
        Handle before = *p;
        Size size = before ? GetHandleSize(before) : -1;
        // The result is 1 here as well as after a real change, so a caller cannot tell from it
        // whether anything was rewritten.
        EXPECT_EQ(SetRTFTextAttributes(Element(kFontFamilyHelvetica, 1), nullptr, kAttrTextBold, p, nullptr), 1);
        EXPECT_EQ(*p, before);
        if (before) {
            EXPECT_EQ(GetHandleSize(before), size);
        }
    }
    EXPECT_EQ(std::string(*junk, 7), "not rtf");
    EXPECT_EQ(SetRTFTextAttributes(Element(0, 0), nullptr, kAttrTextBold, nullptr, nullptr), 1);
    DisposeHandle(empty);
    DisposeHandle(junk);
}

struct PdfPage {
    double width = 0, height = 0;
    std::string text;
};

PdfPage ReadPdf(Handle pdf)
{
    PdfPage page;
    // g_bytes_new copies the data, so the document does not depend on the handle, and the document
    // keeps its own reference to the bytes after the unref below.
    GBytes* bytes = g_bytes_new(*pdf, size_t(GetHandleSize(pdf)));
    PopplerDocument* doc = poppler_document_new_from_bytes(bytes, nullptr, nullptr);
    g_bytes_unref(bytes);
    // Bytes that do not open as a PDF give a page of size 0 with no text, which fails the caller's
    // checks without a crash.
    if (!doc)
        return page;
    if (PopplerPage* p = poppler_document_get_page(doc, 0)) {
        poppler_page_get_size(p, &page.width, &page.height);
        char* text = poppler_page_get_text(p);
        page.text = text ? text : "";
        g_free(text);
        g_object_unref(p);
    }
    g_object_unref(doc);
    return page;
}

TEST(RichTextFormat, RichTextBecomesAPdfPageOfItsText)
{
    ColourDocument doc;
    Handle h = HandleOf(std::string("{\\rtf1{\\fonttbl\\f0 Helvetica;}\\f0\\fs24 Hello \\b world\\par\\qr again}") +
                        '\0');
    // Point holds the vertical part first: 60 high and 200 wide. The page comes out one point
    // smaller each way, 199 by 59.
    Handle pdf = GetPDFDataForRTF(h, Point{60, 200});
    ASSERT_TRUE(pdf);
    EXPECT_EQ(std::string(*pdf, 5), "%PDF-");
    PdfPage page = ReadPdf(pdf);
    EXPECT_DOUBLE_EQ(page.width, 199);
    EXPECT_DOUBLE_EQ(page.height, 59);
    // The phrase runs from plain into bold text, so it is found only if the two runs sit side by
    // side on one line.
    EXPECT_NE(page.text.find("Hello world"), std::string::npos) << page.text;
    EXPECT_NE(page.text.find("again"), std::string::npos) << page.text;
    DisposeHandle(pdf);

    Handle shadow = GetPDFDataForRTFShadow(h, Point{60, 200}, 3);
    ASSERT_TRUE(shadow);
    EXPECT_NE(ReadPdf(shadow).text.find("Hello world"), std::string::npos);
    DisposeHandle(shadow);
    DisposeHandle(h);

    Handle empty = NewHandle(0);
    EXPECT_EQ(GetPDFDataForRTF(nullptr, Point{10, 10}), nullptr);
    EXPECT_EQ(GetPDFDataForRTF(empty, Point{10, 10}), nullptr);
    DisposeHandle(empty);
}

TEST(RichTextFormat, LayoutHitsCaretsAndWordsAcrossParagraphs)
{
    ASSERT_NE(UseFixedAdvanceTestFont(), 0);
    AttributedText t;
    RichAttributes a = In(FixedFamily());
    t.Append(u"one two\nthree", a);
    RichTextLayout layout(t, 500);
    EXPECT_DOUBLE_EQ(layout.Height(), 24);   // two 12-point lines
    // Every glyph is 6 points wide at 12 points.
    double x, top, height;
    // Offset 4 is the t of "two": four glyphs of 6 points put the caret at 24.
    layout.CaretAt(4, &x, &top, &height);
    EXPECT_DOUBLE_EQ(x, 24);
    EXPECT_DOUBLE_EQ(top, 0);
    // The second paragraph starts at offset 8, after the line feed at 7, so offset 10 is two
    // glyphs in: x 12, on the line whose top is 12.
    layout.CaretAt(10, &x, &top, &height);
    EXPECT_DOUBLE_EQ(x, 12);
    EXPECT_DOUBLE_EQ(top, 12);
    // x 25 is just past the fourth glyph's edge at 24, giving offset 4; on the second line x 13 is
    // just past 12, giving 8 + 2 = 10.
    EXPECT_EQ(layout.OffsetAt(25, 5), 4u);
    EXPECT_EQ(layout.OffsetAt(13, 18), 10u);
    EXPECT_EQ(layout.OffsetAt(400, 5), 7u) << "past the line's end: before its line feed";
    // Below the last line and past its end, the answer is the end of the text: 8 + 5 letters = 13.
    EXPECT_EQ(layout.OffsetAt(400, 400), 13u);
    uint32_t from = 0, to = 0;
    // The word's end is exclusive and leaves out the line feed: "two" is 4 to 7 and "three" is 8
    // to 13.
    layout.WordAt(5, &from, &to);
    EXPECT_EQ(from, 4u);
    EXPECT_EQ(to, 7u);
    layout.WordAt(9, &from, &to);
    EXPECT_EQ(from, 8u);
    EXPECT_EQ(to, 13u);
    auto rects = layout.SelectionRects(5, 10);
    ASSERT_EQ(rects.size(), 3u);   // "wo", the line feed to the right edge, "th"
    // Each rectangle starts with its left edge, top and width: "wo" begins at 5 * 6 = 30 and is 12
    // wide, "th" has its top at 12 and is also 12 wide.
    EXPECT_DOUBLE_EQ(rects[0][0], 30);
    EXPECT_DOUBLE_EQ(rects[0][2], 12);
    EXPECT_DOUBLE_EQ(rects[2][1], 12);
    EXPECT_DOUBLE_EQ(rects[2][2], 12);
}

}  // namespace
