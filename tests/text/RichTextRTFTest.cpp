// RichTextRTFTest.cpp - the RTF of styled text records, our RTF writer and reader over attributed text, and
// the reader's handling of RTF that other programs write and of damaged input.
#include "text/richtext/AttributedText.h"

#include "drawing/core/color/ColorEntries.h"
#include "tests/support/TextRecordFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kHeader = "{\\rtf1\\ansi\\ansicpg1252\\uc0";
const std::string kViewKind = "\\viewkind0\\pard\\plain\n";

// Handed to the writer through RTFDocumentInfo to turn a family number into a name. Family 7 gives
// a name made of the characters that RTF itself uses, including the semicolon that ends a font
// entry, and family 0 gives an empty name.
std::string NameOfFamily(int16_t family)
{
    return family == 7 ? "A\\{};B" : family == 0 ? std::string() : "Helvetica";
}

FmtRecord RunAt(int32_t start, uint8_t face = 0, int16_t color = 0, int16_t size = 12, uint8_t script = 0,
              int16_t font = 3)
{
    FmtRecord r{};
    r.start = start;
    r.font = font;
    r.size = size;
    r.face = face;
    r.scriptStyle = script;
    r.color = color;
    return r;
}

// Components run from 0 to 10000, and the first three of each entry are its red, green and blue:
// orange's 10000, 5000, 0 is written as 255, 127, 0. Entry 0 of an RTF colour table is the empty
// one before the first semicolon, so index 2 here is \cf3, and index 9, past the three entries, is
// \cf0.
const ColorEntryRec kColors[3] = {
    {0, 0, 0, 0, 0, 0, 10000, 0},                 // black
    {10000, 10000, 10000, 0, 0, 0, 0, 0},         // white: written as black
    {10000, 5000, 0, 0, 0, 0, 0, 0},              // orange
};

// The number i is the run's index and not its family, so runs that share Helvetica still have an
// entry each. An empty run gets no entry but keeps its number: with run 1 empty, the entries are
// 0, 2 and 3.
std::string FontEntry(int i, const std::string& name = "Helvetica")
{
    return "\\f" + std::to_string(i) + "\\fnil\\fprq0\\fcharset0 " + name + ";";
}

TEST(RichTextRTF, RunsOfATextRecordGiveTheseBytes)
{
    const RTFDocumentInfo info{kColors, 3, NameOfFamily};
    // Each text ends in one extra byte, here a space, that is not written, and the last run starts
    // at the text's end only to close the run before it. Colour and font are written for each run
    // that has text; face, script and size only when they change, so the second run of the first
    // case has \b0 but no \fs.
    struct Case {
        const char* name;
        std::string text;
        std::vector<FmtRecord> runs;
        std::string expected;
    } cases[] = {
        {"bold A then plain b; white written as black", "Ab ", {RunAt(0, 1, 0), RunAt(1, 0, 1), RunAt(3)},
         kHeader + "{\\fonttbl" + FontEntry(0) + FontEntry(1) + "}\n" +
             "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue0;}\n" + kViewKind +
             "\\cf1\\b\\f0\\fs24\\u65\\cf2\\b0\\f1\\u98}"},
        {"return, line feed and tab", "a\r\n\tb ", {RunAt(0), RunAt(6)},
         kHeader + "{\\fonttbl" + FontEntry(0) + "}\n{\\colortbl;\\red0\\green0\\blue0;}\n" + kViewKind +
             "\\cf1\\f0\\fs24\\u97\\par\n\\tab \\u98}"},
        // The empty run and the run with a colour outside the list shift no colour number.
        {"colours by document index", "xyz ",
         {RunAt(0, 0, 9), RunAt(1, 0, 0), RunAt(1, 4, 2, 18, 1), RunAt(2, 4, 2, 18, 2), RunAt(4)},
         kHeader + "{\\fonttbl" + FontEntry(0) + FontEntry(2) + FontEntry(3) + "}\n" +
             "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue0;\\red255\\green127\\blue0;}\n" +
             kViewKind + "\\cf0\\f0\\fs24\\u120\\cf3\\ul\\super\\f2\\fs36\\u121" +
             "\\cf3\\nosupersub\\sub\\f3\\u122}"},
        {"font names escaped, a family without a name", "ab ", {RunAt(0, 0, 0, 12, 0, 7), RunAt(1, 0, 0, 12, 0, 0),
                                                                 RunAt(3)},
         kHeader + "{\\fonttbl" + FontEntry(0, "A\\\\\\{\\}\\'3bB") + FontEntry(1, "") + "}\n" +
             "{\\colortbl;\\red0\\green0\\blue0;}\n" + kViewKind + "\\cf1\\f0\\fs24\\u97\\cf1\\f1\\u98}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RTFFromRuns(c.text.data(), int32_t(c.text.size()), c.runs.data(), int(c.runs.size()), info),
                  c.expected);
    }
    // The scaling drops the fraction: 5000 * 255 / 10000 is 127.5 and gives 127.
    EXPECT_EQ(Make8BitColor(0), 0);
    EXPECT_EQ(Make8BitColor(5000), 127);
    EXPECT_EQ(Make8BitColor(10000), 255);
}

TEST(RichTextRTF, ATextRecordBecomesRTFAndReadsBackAsItsRuns)
{
    LargeRectRec rect{0, 0, 100 * 256, 300 * 256};
    FmtRecord bold = RunAt(0, 1);
    TXHandle record = test_support::MakeTextRecord("Ab", rect, 0, &bold);
    ASSERT_TRUE(record);
    // The conversion happens in place: afterwards the record's own text handle holds the RTF and
    // the flag marks it as such. At this stage the last byte is the closing brace, with no zero
    // byte after it.
    ASSERT_EQ(MakeRTFFromTXHandle(record), 1);
    EXPECT_TRUE((**record).flags & kTXFlagRichText);
    Handle h = (**record).hText;
    std::string rtf(*h, size_t(GetHandleSize(h)));
    EXPECT_EQ(rtf.rfind(kHeader, 0), 0u);
    EXPECT_EQ(rtf.back(), '}');

    AttributedText text;
    std::string error;
    ASSERT_TRUE(ReadRTF(reinterpret_cast<const uint8_t*>(rtf.data()), rtf.size(), &text, &error)) << error;
    EXPECT_EQ(text.text, u"Ab");
    ASSERT_EQ(text.runs.size(), 1u);
    EXPECT_EQ(text.runs[0].attributes.traits, kRichBold);
    EXPECT_EQ(text.runs[0].attributes.size, 12);

    // New characters keep the first character's attributes; the handle ends in one zero byte.
    ASSERT_EQ(SetRTFChars(record, "h\xc3\xa9llo"), 1);
    // The handle is taken from the record again, so the checks hold whether or not SetRTFChars
    // kept the earlier one.
    h = (**record).hText;
    ASSERT_GT(GetHandleSize(h), 1);
    EXPECT_EQ((*h)[GetHandleSize(h) - 1], 0);
    EXPECT_NE((*h)[GetHandleSize(h) - 2], 0);
    // The same AttributedText still holds "Ab" from the read above, so the result must replace its
    // contents and not add to them. The new characters went in as UTF-8: the bytes C3 A9 come back
    // as the one unit U+00E9.
    ASSERT_TRUE(CreateRTFString(record, &text));
    EXPECT_EQ(text.text, u"h\u00e9llo");
    ASSERT_EQ(text.runs.size(), 1u);
    EXPECT_EQ(text.runs[0].attributes.traits, kRichBold);
    TXDispose(record);

    // A record whose text is not RTF is left as it was.
    TXHandle plain = test_support::MakeTextRecord("plain", rect);
    ASSERT_TRUE(plain);
    // Refusal is reported as 0 here and as false by CreateRTFString, and neither call may touch
    // the bytes.
    EXPECT_EQ(SetRTFChars(plain, "x"), 0);
    EXPECT_FALSE(CreateRTFString(plain, &text));
    EXPECT_EQ(test_support::TextOf(plain), "plain");
    TXDispose(plain);
}

TEST(RichTextRTF, OurRTFReadsBackToTheSameRuns)
{
    AttributedText t;
    RichAttributes a;
    // Braces and the semicolon would end a font table entry early if the writer did not escape
    // them.
    a.family = "Times {New};";
    // Half a point is the finest step \fs can hold: 12.5 is 25 half points, so it survives
    // exactly.
    a.size = 12.5;
    a.alignment = kRichCenter;
    t.Append(u"Plain ", a);
    RichAttributes b = a;
    b.traits = kRichBold | kRichItalic | kRichCondensed;
    b.underline = true;
    b.hasUnderlineColor = true;
    b.underlineColor = {1, 0, 0, 1};
    b.hasColor = true;
    // The components are whole 255ths, since RTF stores 8-bit colours and the runs are compared
    // for equality below.
    b.color = {0, 128 / 255.0f, 1, 1};
    // The digit after the tab matters: a tab word without a delimiter would take the 9 as its
    // number, and the character would be lost.
    t.Append(u"bold\\{x}\t9", b);
    // Starts from the defaults and not from b, so the RTF must also switch off the bold, underline
    // and colours of the run before.
    RichAttributes c;
    c.family = "Zapf \u00e9";
    c.scriptLevel = -1;
    c.obliqueness = 0.5;
    c.expansion = 1.5;
    // Alignment belongs to the paragraph. This run ends the paragraph that the first two runs
    // began, so it must be centred like them, and the change to the right comes only after the
    // line end.
    c.alignment = kRichCenter;
    t.Append(u"\u00e9\u4e2d\U0001F600\n", c);
    c.scriptLevel = 1;
    c.alignment = kRichRight;
    t.Append(u"2nd", c);

    std::string rtf = WriteRTF(t);
    AttributedText back;
    std::string error;
    ASSERT_TRUE(ReadRTF(reinterpret_cast<const uint8_t*>(rtf.data()), rtf.size(), &back, &error)) << error;
    EXPECT_EQ(back.text, t.text);
    // The counts must agree before the loop indexes both lists.
    ASSERT_EQ(back.runs.size(), t.runs.size()) << rtf;
    for (size_t i = 0; i < t.runs.size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(back.runs[i], t.runs[i]);
    }
}

struct ReadCase {
    const char* name;
    std::string rtf;
    std::u16string text;   // the text read, or (with fails) nothing
    bool fails = false;
};

// Checks only whether the read succeeded, as the case expects; the caller compares the text. The
// error must not be null, because the failure message reads it.
AttributedText Read(const ReadCase& c, std::string* error)
{
    AttributedText t;
    bool ok = ReadRTF(reinterpret_cast<const uint8_t*>(c.rtf.data()), c.rtf.size(), &t, error);
    EXPECT_EQ(ok, !c.fails) << *error;
    return t;
}

TEST(RichTextRTF, WhatOtherProgramsWriteReadsWithoutLossOfText)
{
    const ReadCase cases[] = {
        {"tables, groups and styles",
         "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Helvetica;}{\\f1\\froman Times;}}\n"
         "{\\colortbl;\\red255\\green0\\blue0;}\n{\\*\\generator Writer 1.0;}\\pard\\f0\\fs24 Hello "
         "{\\b\\cf1 bold} world\\par\n}",
         u"Hello bold world\n"},
        {"unicode with substitutes", "{\\rtf1\\uc1 caf\\u233?s {\\uc2 \\u8212\\'97\\'97 x}\\u-10179?\\u-8704?}",
         u"caf\u00e9s \u2014 x\U0001F600"},
        {"hexadecimal bytes in the code page", "{\\rtf1\\ansi na\\'efve \\'80}", u"na\u00efve \u20ac"},
        {"mac code page", "{\\rtf1\\mac caf\\'8e}", u"caf\u00e9"},
        {"binary data skipped", "{\\rtf1 a{\\*\\blipuid \\bin3 }}{b}c}", u"ac"},
        {"destinations skipped", "{\\rtf1{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}}{\\*\\unknown q}"
                                 "{\\pict\\pngblip 89504e47}{\\field{\\*\\fldinst HYPERLINK}{\\fldrslt link}}}",
         u"link"},
        {"symbols", "{\\rtf1 a\\~b\\-c\\_d\\{\\}\\\\\\tab e\\line f\\emdash\\lquote}",
         u"a\u00a0b\u00adc\u2011d{}\\\te\u2028f\u2014\u2018"},
        {"unknown words skipped", "{\\rtf1\\expandedcolortbl\\qwerty12 a\\zz-3 b}", u"ab"},
        // The document's code page: the Windows and DOS ones, each byte its character there.
        {"central European", "{\\rtf1\\ansi\\ansicpg1250 \\'8a\\'e8\x9a}", u"\u0160\u010d\u0161"},
        {"Cyrillic", "{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8}", u"\u041f\u0440\u0438"},
        {"Greek", "{\\rtf1\\ansi\\ansicpg1253 \\'c1\\'e2}", u"\u0391\u03b2"},
        {"Turkish, Hebrew, Arabic, Baltic, Vietnamese",
         "{\\rtf1{\\ansicpg1254 \\'fd}{\\ansicpg1255 \\'e0}{\\ansicpg1256 \\'c7}{\\ansicpg1257 \\'e0}"
         "{\\ansicpg1258 \\'c3}}",
         u"\u0131\u05d0\u0627\u0105\u0102"},
        {"DOS code pages", "{\\rtf1\\pc \\'81\\'9b{\\pca \\'9b}{\\ansicpg850 \\'9b}}", u"\u00fc\u00a2\u00f8\u00f8"},
        // A font's character set names its own code page; a font without one reads in the document's.
        {"font character sets",
         "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset204 Arial Cyr;}"
         "{\\f2\\fcharset238 Arial CE;}{\\f3 Plain;}}\\'e9{\\f1 \\'e9}{\\f2 \\'e8}{\\f3 \\'e9}\\f1\\'e9\\plain\\'e9}",
         u"\u00e9\u0439\u010d\u00e9\u0439\u00e9"},
        {"unicode whatever the code page", "{\\rtf1\\ansi\\ansicpg1251\\uc1 \\u20320?\\u-10179?\\u-8704?}",
         u"\u4f60\U0001F600"},
        // Cells end in tabs and rows in line ends: a table's text keeps its columns.
        {"tables", "{\\rtf1\\trowd\\cellx1000\\cellx2000\\intbl Name\\cell Age\\cell\\row"
                   "\\trowd\\cellx1000\\cellx2000\\intbl Ann\\cell 42\\cell\\row}",
         u"Name\tAge\t\nAnn\t42\t\n"},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_EQ(Read(c, &error).text, c.text);
    }

    // The attributes of the first case.
    std::string error;
    // "Hello " is six units, so the bold run starts at 6. Closing its group restores the earlier
    // attributes, which is why the third run has neither bold nor colour.
    AttributedText t = Read(cases[0], &error);
    ASSERT_EQ(t.runs.size(), 3u);
    EXPECT_EQ(t.runs[1].start, 6u);
    EXPECT_EQ(t.runs[1].attributes.family, "Helvetica");
    EXPECT_EQ(t.runs[1].attributes.traits, kRichBold);
    EXPECT_TRUE(t.runs[1].attributes.hasColor);
    EXPECT_EQ(t.runs[1].attributes.color, (RichColor{1, 0, 0, 1}));
    EXPECT_EQ(t.runs[2].attributes.traits, 0);
    EXPECT_FALSE(t.runs[2].attributes.hasColor);
}

TEST(RichTextRTF, ParagraphsTakeTheAlignmentInForceAtTheirEnd)
{
    std::string error;
    // The \qc comes after the a, yet the whole paragraph is centred, so "ab" and its line end form
    // one run of three units. \plain resets character attributes only: d begins a new run because
    // it is bold.
    AttributedText t = Read({"", "{\\rtf1\\pard a\\qc b\\par\\pard\\qr c\\plain\\b d}", u"ab\ncd"}, &error);
    ASSERT_EQ(t.runs.size(), 3u);
    EXPECT_EQ(t.runs[0].attributes.alignment, kRichCenter);
    EXPECT_EQ(t.runs[1].start, 3u);
    EXPECT_EQ(t.runs[1].attributes.alignment, kRichRight);
    EXPECT_EQ(t.runs[2].attributes.traits, kRichBold);
}

TEST(RichTextRTF, DamagedInputIsBounded)
{
    std::string deep = "{\\rtf1 x";
    // One group is open already, so counting from 1 leaves exactly kRTFMaxGroupDepth groups open.
    for (int i = 1; i < kRTFMaxGroupDepth; i++)
        deep += "{";
    const ReadCase cases[] = {
        {"not RTF", "hello {\\rtf1 x}", u"", true},
        {"empty", "", u"", true},
        {"groups nested to the cap", deep + "y", u"xy"},
        {"groups nested past the cap", deep + "{y", u"", true},
        {"ends inside a group", "{\\rtf1 abc{\\b de", u"abcde"},
        {"ends inside a control word", "{\\rtf1 ab\\par", u"ab\n"},
        {"ends after a backslash", "{\\rtf1 ab\\", u"ab"},
        {"ends inside a hexadecimal byte", "{\\rtf1 ab\\'4", u"ab"},
        {"binary length past the input", "{\\rtf1 ab\\bin99999999 cd}", u"ab"},
        {"negative binary length", "{\\rtf1 ab\\bin-5 cd}", u"abcd"},
        {"unicode skip past the group", "{\\rtf1 {\\uc999 \\u65 bcd}ef}", u"Aef"},
        {"unicode skip past the input", "{\\rtf1\\uc2147483647 \\u66 xyz", u"B"},
        {"huge numbers", "{\\rtf1\\fs99999999999999999999 a\\cf-2147483649 b\\u99999999999 ?c}", u"ab\ufffdc"},
        {"table numbers outside the tables", "{\\rtf1{\\fonttbl\\f0 F;}{\\colortbl;}\\f5\\cf7\\ulc3 a}", u"a"},
        {"text after the document", "{\\rtf1 a}b{c}", u"a"},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        AttributedText t = Read(c, &error);
        EXPECT_EQ(t.text, c.text);
        // A failed read hands back nothing, even when text came before the failure, such as the x
        // ahead of the nested groups.
        if (c.fails) {
            EXPECT_FALSE(error.empty());
            EXPECT_TRUE(t.runs.empty());
        }
    }
    std::string error;
    Read({"", deep + "{y", u"", true}, &error);
    // The number is a literal here, so unlike the loop above it does not follow kRTFMaxGroupDepth.
    EXPECT_NE(error.find("256"), std::string::npos) << error;

    // Font 5 is not in the table, so the family is Helvetica and not the table's F; colour 7 is
    // missing too and leaves the run without one. The size asked for, 49999.5 points, is held to
    // 1638.
    AttributedText t = Read({"", "{\\rtf1{\\fonttbl\\f0 F;}{\\colortbl;}\\f5\\cf7\\ulc3\\fs99999 a}", u"a"}, &error);
    ASSERT_EQ(t.runs.size(), 1u);
    EXPECT_EQ(t.runs[0].attributes.family, "Helvetica");
    EXPECT_FALSE(t.runs[0].attributes.hasColor);
    EXPECT_EQ(t.runs[0].attributes.size, 1638);
}

}  // namespace
