// SwatchFilesTest.cpp - colour books and text palettes: conversions, names, extension dispatch, cut
// and malformed files, and the share folder's own books.
#include "drawing/core/color/SwatchFiles.h"

#include "tests/support/ScratchFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A colour book's bytes, written the way the reader expects them.
struct BookWriter {
    std::vector<uint8_t> b;
    // Numbers are stored high byte first, so 3000 (0x0BB8) is written as 0B B8.
    void U16(uint16_t v) { b.push_back(uint8_t(v >> 8)), b.push_back(uint8_t(v)); }
    void U32(uint32_t v) { U16(uint16_t(v >> 16)), U16(uint16_t(v)); }
    // The count is in UTF-16 units and not in bytes, with no terminator: "Title" takes 4 + 2 * 5 =
    // 14 bytes. A character beyond the BMP counts as two units.
    void Str(const std::u16string& s)
    {
        U32(uint32_t(s.size()));
        for (char16_t c : s)
            U16(c);
    }
    // The count is written as given and is not tied to the Colour calls that follow, so a test can
    // announce more colours than it supplies.
    void Header(uint16_t count, uint16_t type, const std::u16string& prefix = u"",
                const std::u16string& postfix = u"")
    {
        for (char c : std::string("8BCB"))
            b.push_back(uint8_t(c));
        U16(1), U16(3000);
        Str(u"Title"), Str(prefix), Str(postfix), Str(u"Description");
        U16(count), U16(8), U16(0), U16(type);
    }
    // The caller must pass as many components as the header's type calls for, 4 for type 2 and 3
    // for types 0 and 7; the reader would otherwise look for the next colour in the wrong place.
    void Colour(const std::u16string& name, std::vector<uint8_t> comps)
    {
        Str(name);
        for (char c : std::string("CODE01"))
            b.push_back(uint8_t(c));
        b.insert(b.end(), comps.begin(), comps.end());
    }
};

// The list is returned even when an error is expected, so that a caller can also check that it was
// left empty.
SwatchList ReadBook(const BookWriter& w, OSErr expect = noErr)
{
    SwatchList list;
    EXPECT_EQ(SpotPickerReadColoursFromACBData(w.b.data(), w.b.size(), &list), expect);
    return list;
}

SwatchList ReadPalette(const std::string& text, OSErr expect = noErr)
{
    SwatchList list;
    EXPECT_EQ(SpotPickerReadColoursFromAIText(text, &list), expect);
    return list;
}

// The component count is an ASSERT, so that the loop never compares values of a colour in the
// wrong space. It leaves this helper alone, not the calling test.
void ExpectColour(const SwatchEntry& e, SwatchSpace space, std::vector<float> comps)
{
    EXPECT_EQ(e.colour.space, space) << e.name;
    ASSERT_EQ(e.colour.ComponentCount(), int(comps.size())) << e.name;
    for (size_t i = 0; i < comps.size(); ++i)
        EXPECT_NEAR(e.colour.components[i], comps[i], 0.001) << e.name << " component " << i;
    EXPECT_EQ(e.colour.alpha, 1.0f);
}

// Both readers put this entry first, so a file's own colours start at index 1 and list sizes are
// one more than the colours read.
void ExpectRegistration(const SwatchList& list)
{
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list[0].name, "Registration");
    ExpectColour(list[0], SwatchSpace::Gray, {0});
}

TEST(SwatchBook, ConvertsEachColourType)
{
    BookWriter rgb;
    rgb.Header(1, 0);
    // Type 0 is RGB, each byte divided by 255: 128 / 255 = 0.502.
    rgb.Colour(u"Orange", {255, 128, 0});
    SwatchList list = ReadBook(rgb);
    ExpectRegistration(list);
    ASSERT_EQ(list.size(), 2u);
    ExpectColour(list[1], SwatchSpace::RGB, {1.0f, 0.502f, 0.0f});

    BookWriter cmyk;
    cmyk.Header(1, 2);
    // In type 2 the ink bytes are inverted: 255 is no ink and 0 is full ink, so 255 255 255 0 is
    // pure black.
    cmyk.Colour(u"Black", {255, 255, 255, 0});
    list = ReadBook(cmyk);
    ASSERT_EQ(list.size(), 2u);
    ExpectColour(list[1], SwatchSpace::CMYK, {0, 0, 0, 1});

    BookWriter lab;
    lab.Header(1, 7);
    // In type 7 the first byte is scaled, 255 becoming 100, and the other two are shifted by 128:
    // 128 gives 0 and 0 gives -128.
    lab.Colour(u"Mid", {255, 128, 0});
    list = ReadBook(lab);
    ASSERT_EQ(list.size(), 2u);
    ExpectColour(list[1], SwatchSpace::Lab, {100, 0, -128});
}

TEST(SwatchBook, NamesTakePrefixPostfixAndLocalisationKeys)
{
    BookWriter w;
    w.Header(4, 0, u"CV ", u" C");
    // For a localisation key just the text after "=" is used, and then the prefix and postfix go
    // round it: "CV " + "Red" + " C".
    w.Colour(u"$$$/Colors/Red=Red", {255, 0, 0});
    // The prefix and postfix do not make up for a missing name. Three of the four colours remain,
    // and the skipped one's bytes must still be passed over for the next to read properly.
    w.Colour(u"", {1, 2, 3});                       // no name: skipped
    w.Colour(u"$$$/NoEquals", {0, 0, 0});           // a key without "=" stays whole
    w.Colour(u"Gr\u00fcn \U0001F600", {0, 255, 0}); // beyond ASCII and the BMP
    SwatchList list = ReadBook(w);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[1].name, "CV Red C");
    EXPECT_EQ(list[2].name, "CV $$$/NoEquals C");
    // The last character is stored as a surrogate pair and must be joined into one four-byte UTF-8
    // sequence, not converted half by half.
    EXPECT_EQ(list[3].name, "CV Gr\xC3\xBCn \xF0\x9F\x98\x80 C");
}

// An unknown type is not an error: ReadBook expects noErr here, and the colours are left out as
// the size of their components is not known.
TEST(SwatchBook, UnknownColourTypeGivesRegistrationOnly)
{
    BookWriter w;
    w.Header(1, 3);
    w.Colour(u"Anything", {1, 2, 3, 4});
    SwatchList list = ReadBook(w);
    ASSERT_EQ(list.size(), 1u);
    ExpectRegistration(list);
}

TEST(SwatchBook, LongNamesKeepTheirFirst1024Units)
{
    BookWriter w;
    w.Header(2, 0);
    w.Colour(std::u16string(1500, u'a'), {1, 2, 3});
    w.Colour(u"Next", {4, 5, 6});   // read from the right place after the long name
    // The name is cut to 1024 units, but all 1500 must be passed over, or the reader would take
    // the rest of the name for the colour's code and components.
    SwatchList list = ReadBook(w);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].name, std::string(1024, 'a'));
    EXPECT_EQ(list[2].name, "Next");
    ExpectColour(list[2], SwatchSpace::RGB, {4 / 255.0f, 5 / 255.0f, 6 / 255.0f});
}

TEST(SwatchBook, CutColoursKeepWhatWasRead)
{
    BookWriter w;
    w.Header(3, 2);
    w.Colour(u"One", {0, 0, 0, 0});
    w.Colour(u"Two", {0, 0, 0, 0});
    // "Two" keeps 2 of its 4 component bytes. The reader drops that colour, returns the ones
    // before it and still reports noErr, although the header announced three.
    w.b.resize(w.b.size() - 2);   // the second colour's components cut short
    SwatchList list = ReadBook(w);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].name, "One");
}

TEST(SwatchBook, MalformedHeadersAreRefused)
{
    BookWriter good;
    good.Header(1, 0);
    good.Colour(u"A", {1, 2, 3});
    // Takes off the one colour record: 4 bytes of name count, 2 for "A", 6 of code and 3
    // components.
    size_t headerEnd = good.b.size() - (4 + 2 + 6 + 3);

    BookWriter badSig = good;
    badSig.b[0] = 'X';
    EXPECT_TRUE(ReadBook(badSig, swatchBadFormatErr).empty());

    BookWriter hugeTitle = good;   // title count far past the end of the file
    // Offset 8 follows the 4-byte signature and two 16-bit numbers, and holds the high byte of the
    // title's count, which turns from 5 into 0xFF000005.
    hugeTitle.b[8] = 0xFF;
    EXPECT_TRUE(ReadBook(hugeTitle, swatchBadFormatErr).empty());

    // The cuts leave an empty file, one ending inside the first number, one ending inside the
    // title's count, and one lacking just the last byte of the header. Unlike cut colours, a cut
    // header is an error.
    for (size_t cut : {size_t(0), size_t(5), size_t(9), headerEnd - 1}) {
        BookWriter w = good;
        w.b.resize(cut);
        EXPECT_TRUE(ReadBook(w, swatchBadFormatErr).empty()) << "cut at " << cut;
    }
}

constexpr const char* kPaletteHead = "%!PS-Adobe-3.0\n%AI5_BeginPalette\n0 0 Pb\n";

TEST(SwatchPalette, ReadsEachColourOperator)
{
    std::string text = std::string(kPaletteHead) +
                       "0 0 0 1 k\n(Black) Pc\n"
                       "0.25 g (Grey) Pc\n"
                       "0.1 0.2 0.3 Xa (Rgb) Pc\n"
                       "0.1 0.2 0.3 0.4 0.9 0 Xk (Xk) Pc\n"
                       "0.4 0.5 0.6 (XxRgb) 0.9 1 Xx Pc\n"
                       "0.1 0.2 0.3 0.4 0.9 0 Xx (XxCmyk) Pc\n"
                       "0.5 0.6 0.7 0.8 (Spot) 0.3 x Pc\n"
                       "PB\n%AI5_EndPalette\n";
    SwatchList list = ReadPalette(text);
    ExpectRegistration(list);
    // Seven swatches and "Registration". The name may come before or after the operator, and line
    // ends do not matter to the reader.
    ASSERT_EQ(list.size(), 8u);
    EXPECT_EQ(list[1].name, "Black");
    ExpectColour(list[1], SwatchSpace::CMYK, {0, 0, 0, 1});
    ExpectColour(list[2], SwatchSpace::Gray, {0.25f});
    ExpectColour(list[3], SwatchSpace::RGB, {0.1f, 0.2f, 0.3f});
    // Xk is given six numbers here; the first four are the inks, and the last two do not become
    // components.
    ExpectColour(list[4], SwatchSpace::CMYK, {0.1f, 0.2f, 0.3f, 0.4f});
    // Xx serves both spaces: five numbers ending in 1 give RGB here, and six ending in 0 give CMYK
    // below. The name may stand between the numbers.
    ExpectColour(list[5], SwatchSpace::RGB, {0.4f, 0.5f, 0.6f});
    ExpectColour(list[6], SwatchSpace::CMYK, {0.1f, 0.2f, 0.3f, 0.4f});
    EXPECT_EQ(list[7].name, "Spot");
    ExpectColour(list[7], SwatchSpace::CMYK, {0.5f, 0.6f, 0.7f, 0.8f});
}

TEST(SwatchPalette, SwatchEndings)
{
    std::string text = std::string(kPaletteHead) +
                       "0.5 g (First) Pc\n"
                       "0.7 g Pc\n"                 // no name: takes the previous one
                       "1 0 0 0 k Xs (Pattern) Pc\n"  // "Xs" clears the colour and ends the swatch
                       "0.1 0.2 Xa Pc\n"            // too few numbers: no colour
                       "0.3 g (Last) bogus 0.9 g\n" // an unknown token ends the palette
                       "0.4 g (Never) Pc\n%AI5_EndPalette";
    SwatchList list = ReadPalette(text);
    // "Registration", "First" twice and "Last". "Last" has no Pc of its own, yet the unknown token
    // that ends the palette still completes it; the swatches after that token are not read.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[1].name, "First");
    EXPECT_EQ(list[2].name, "First");
    ExpectColour(list[2], SwatchSpace::Gray, {0.7f});
    EXPECT_EQ(list[3].name, "Last");
    ExpectColour(list[3], SwatchSpace::Gray, {0.3f});
}

TEST(SwatchPalette, ComponentsArePinnedAndSlotsBounded)
{
    std::string many;
    for (int i = 0; i < 30; ++i)
        many += "0.5 ";
    std::string text = std::string(kPaletteHead) + "2 -1 1e30 -1e30 k (Pinned) Pc\n" + many +
                       "g (TooMany) Pc\n%AI5_EndPalette";
    SwatchList list = ReadPalette(text);
    // The first 20 numbers fill one swatch's slots and end it without a colour; the other ten and
    // "g" make the next swatch.
    ASSERT_EQ(list.size(), 3u);
    // Values are pinned to 0..1: 2 and 1e30 become 1, and -1 and -1e30 become 0.
    ExpectColour(list[1], SwatchSpace::CMYK, {1, 0, 1, 0});
    EXPECT_EQ(list[2].name, "TooMany");
    ExpectColour(list[2], SwatchSpace::Gray, {0.5f});
}

TEST(SwatchPalette, MissingMarkersAreRefused)
{
    EXPECT_TRUE(ReadPalette("", swatchBadFormatErr).empty());
    EXPECT_TRUE(ReadPalette("0 0 0 1 k (Black) Pc", swatchBadFormatErr).empty());
    // The start marker alone is not enough: without a "Pb" after it the text is refused.
    EXPECT_TRUE(ReadPalette("%AI5_BeginPalette 0 0 0 1 k", swatchBadFormatErr).empty());
    // Cut after the start: the registration entry alone, or what was read.
    EXPECT_EQ(ReadPalette("%AI5_BeginPalette\nPb").size(), 1u);
    // The name is never closed, yet the colour was complete before the cut, so the swatch is kept
    // beside "Registration".
    EXPECT_EQ(ReadPalette("%AI5_BeginPalette Pb 0.5 g (Cut").size(), 2u);
}

TEST(SwatchPalette, Latin1TextIsConverted)
{
    // Byte 0xFC is the Latin-1 u with diaeresis, which becomes the two bytes C3 BC in UTF-8.
    SwatchList list = ReadPalette(std::string(kPaletteHead) + "0 g (Gr\xFCn) Pc\n%AI5_EndPalette");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].name, "Gr\xC3\xBCn");
}

class SwatchFileTest : public ::testing::Test {
protected:
    // Must be declared before dir, which is initialised from it.
    test_support::ScratchFolder scratch{"swatch-test"};
    std::filesystem::path dir = scratch.Path();
    // Returns the full path, so that a call can be passed straight to the reader; the temporary
    // stream is closed by then.
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return (dir / name).string();
    }
};

TEST_F(SwatchFileTest, ExtensionChoosesTheReaderExactly)
{
    BookWriter w;
    w.Header(1, 0);
    w.Colour(u"Red", {255, 0, 0});
    SwatchList list;
    for (const char* name : {"book.acb", "book.qvc"}) {
        EXPECT_EQ(SpotPickerReadColoursFromFile(Write(name, w.b), &list), noErr) << name;
        EXPECT_EQ(list.size(), 2u) << name;
    }
    // Capitals are not the book extensions: read as a text palette, which this is not.
    EXPECT_EQ(SpotPickerReadColoursFromFile(Write("book.ACB", w.b), &list), swatchBadFormatErr);
    // The list still held two entries from the loop above, so this shows that a failed read
    // empties it.
    EXPECT_TRUE(list.empty());

    std::string text = std::string(kPaletteHead) + "0 0 0 1 k (Black) Pc %AI5_EndPalette";
    // The same capital extension succeeds with palette text, which confirms that the file goes to
    // the text reader and is not refused for its name.
    EXPECT_EQ(SpotPickerReadColoursFromFile(Write("palette.ACB", {text.begin(), text.end()}), &list),
              noErr);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].name, "Black");

    EXPECT_EQ(SpotPickerReadColoursFromFile((dir / "absent.acb").string(), &list), fnfErr);
    // A path that exists but cannot be read as a file gives ioErr, distinct from the fnfErr of a
    // missing one.
    EXPECT_EQ(SpotPickerReadColoursFromFile(dir.string(), &list), ioErr);   // a folder
}

TEST(SwatchFolder, BundleBooksRead)
{
    namespace fs = std::filesystem;
    fs::path folder = SwatchFolderPath();
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    int books = 0;
    // Not recursive, and every entry has to read as a book: a subfolder here would give ioErr and
    // fail the test.
    for (const auto& entry : fs::directory_iterator(folder)) {
        SwatchList list;
        EXPECT_EQ(SpotPickerReadColoursFromFile(entry.path().string(), &list), noErr) << entry.path();
        EXPECT_GT(list.size(), 3u) << entry.path();
        ++books;
    }
    // Guards against a folder with too few books: with none at all the loop would check nothing
    // and the test would pass.
    EXPECT_GE(books, 3);
}

} // namespace
