// ColorEntriesTest.cpp - colour indexes to QuickDraw and Quartz colours, colour tables, grey levels,
// nearest colours and the default colours of the application's resource file (with the contrast of the
// scheme's text colours on its plot area and on the page).
#include "drawing/core/color/ColorEntries.h"

#include "drawing/core/color/CMYKMode.h"

#include "framework/Utilities.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/render/TextContrast.h"
#include "tests/support/WindowFixture.h"
#include "toolbox/quickdraw/FixMath.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

namespace {

// The document of the test running: grey colours (0 white, 1 black, 5 blue).
test_support::NotebookFixture* gDoc = nullptr;

// Fixture with two separate drawing targets of 16 x 16 pixels: a 32-bit GWorld made the current
// port, whose fore and back colours the tests read back, and a Quartz bitmap context, whose pixels
// Painted reads. DefaultColors builds on it.
class ColorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The notebook fixture is built from the window, so the window has to exist first;
        // TearDown resets the two in the opposite order.
        window.emplace();
        document.emplace(*window);
        document->UseGreyColors();
        // SetEntry and AddSpot reach the document through this pointer, which is good until
        // TearDown clears it.
        gDoc = &*document;
        // The drawing mode and the black replacement are globals that outlive a test, so both get
        // a known start. -1 means black is not replaced.
        SetDrawingInCMYK(false);
        ReplaceBlackColor = -1;
        Rect bounds = {0, 0, 16, 16};
        ASSERT_EQ(NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0), noErr);
        // The caller's port is saved before the switch so that TearDown can go back to it before
        // disposing of the world; otherwise the current port would be a freed one.
        GetGWorld(&savedPort, &savedDevice);
        SetGWorld(world, nullptr);
        CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
        // Alpha first in host byte order makes a pixel the 32-bit value 0xAARRGGBB, the form
        // Painted reads.
        context = CGBitmapContextCreate(nullptr, 16, 16, 8, 0, space,
                                        kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Host);
        // The context keeps its own reference to the colour space, so this one can be released at
        // once.
        CGColorSpaceRelease(space);
    }
    void TearDown() override
    {
        CGContextRelease(context);
        SetGWorld(savedPort, savedDevice);
        DisposeGWorld(world);
        gDoc = nullptr;
        document.reset();
        window.reset();
        // A test that stops at a failed assertion may leave a replacement set; TearDown still runs
        // and removes it.
        ReplaceBlackColor = -1;
    }
    static void SetEntry(int16_t i, ColorEntryRec e) { gDoc->ColorEntry(i) = e; }
    void BuildTable() { document->BuildColorTable(); }
    // The ARGB pixel at (8, 8) after filling the whole context with its fill colour, or stroking a wide
    // frame with its stroke colour.
    uint32_t Painted(bool stroke)
    {
        CGRect all = CGRectMake(0, 0, 16, 16);
        if (stroke) {
            CGContextSetLineWidth(context, 40);
            CGContextStrokeRect(context, all);
        } else {
            CGContextFillRect(context, all);
        }
        // Row 8, column 8 at 16 pixels to a row is element 136. The mask drops the alpha, leaving
        // 0xRRGGBB.
        return static_cast<uint32_t*>(CGBitmapContextGetData(context))[8 * 16 + 8] & 0xFFFFFF;
    }
    std::optional<test_support::WindowFixture> window;
    std::optional<test_support::NotebookFixture> document;
    GWorldPtr world = nullptr;
    CGrafPtr savedPort = nullptr;
    GDHandle savedDevice{};
    CGContextRef context = nullptr;
};

// Fills the spot record of an index and marks its entry as a spot colour. The entry's plain
// components stay as they were, so a test that sees the record's values knows they came from the
// record.
void AddSpot(int16_t index, const char* name, CMRGBColor rgb, CMCMYKColor cmyk)
{
    ExtendedPantoneColor& s = gDoc->SpotRecord(index);
    // The name is a Pascal string: a length byte, then the characters with no closing zero.
    s.color.name[0] = uint8_t(std::strlen(name));
    std::memcpy(s.color.name + 1, name, s.color.name[0]);
    s.color.rgb = rgb;
    s.color.cmyk = cmyk;
    s.bookNumber = s.colorNumber = 1;
    gDoc->ColorEntry(index).marker = kSpotColorMarker;
}

TEST_F(ColorTest, PlainEntriesGiveTheirComponentsInEitherMode)
{
    // Three RGB components, four CMYK components and the marker. Components run from 0 to 10000,
    // so 7500 gives 0.75; 0x1234 is expected to be treated as no marker at all.
    SetEntry(40, {7500, 5000, 2500, 1000, 2000, 3000, 4000, 0x1234});
    CGFloat c[5];
    bool spot = false;
    GetColorData(40, false, c, &spot, nullptr);
    EXPECT_DOUBLE_EQ(c[0], 0.75);
    EXPECT_DOUBLE_EQ(c[1], 0.5);
    EXPECT_DOUBLE_EQ(c[2], 0.25);
    // RGB needs three components and an alpha, CMYK four and an alpha, hence five slots. In RGB
    // mode both c[3] and c[4] come back as 1.
    EXPECT_DOUBLE_EQ(c[3], 1.0);
    EXPECT_DOUBLE_EQ(c[4], 1.0);
    GetColorData(40, true, c, &spot, nullptr);
    EXPECT_DOUBLE_EQ(c[0], 0.1);
    // In CMYK mode this slot holds black, 4000 / 10000, and the alpha moves to c[4].
    EXPECT_DOUBLE_EQ(c[3], 0.4);
    EXPECT_DOUBLE_EQ(c[4], 1.0);
    EXPECT_FALSE(spot);
    // An index outside the list draws black instead of reading past it.
    GetColorData(500, false, c, &spot, nullptr);
    EXPECT_DOUBLE_EQ(c[0] + c[1] + c[2], 0.0);
}

TEST_F(ColorTest, SpotColourResolvesToItsRecordAndDrawsAtFullTint)
{
    // Record components are 16-bit, 0 to 65535, unlike the 0 to 10000 of plain entries; 0x8000 is
    // therefore slightly more than a half.
    AddSpot(95, "Sunset 021", {0xFFFF, 0x8000, 0}, {0, 0x8000, 0xFFFF, 0});
    CGFloat c[5];
    bool spot = false;
    char name[64] = {};
    GetColorData(95, false, c, &spot, name);
    EXPECT_TRUE(spot);
    EXPECT_STREQ(name, "Sunset 021");
    EXPECT_DOUBLE_EQ(c[0], 1.0);
    EXPECT_NEAR(c[1], 0x8000 / 65535.0, 1e-9);
    EXPECT_DOUBLE_EQ(c[2], 0.0);
    // Cleared so that the next check proves the CMYK call sets the flag itself.
    spot = false;
    GetColorData(95, true, c, &spot, name);
    EXPECT_TRUE(spot);
    EXPECT_DOUBLE_EQ(c[2], 1.0);
    EXPECT_DOUBLE_EQ(c[4], 1.0);

    SetForeColor(95, 1.0, 1.0, context);
    uint32_t px = Painted(true);
    EXPECT_EQ(px >> 16, 0xFFu);
    // 0x8000 scales to 127.5 of 255, which may round to either neighbour.
    EXPECT_NEAR(int((px >> 8) & 0xFF), 0x80, 1);
    EXPECT_EQ(px & 0xFF, 0u);
}

TEST_F(ColorTest, TintTransformRunsFromNoInkToTheFullColour)
{
    const CGFloat full[5] = {0.2, 0.4, 0.6, 1, 1};
    CGColorSpaceRef space = MakeASpotSpace("Tint", false, full);
    ASSERT_TRUE(space);
    EXPECT_EQ(CGColorSpaceGetNumberOfComponents(space), 1u);
    CGColorSpaceRelease(space);
    // The callback gets this block through an untyped pointer, so the order and types of the
    // fields must match what it reads: the colour at tint 0, the colour at tint 1, then the mode,
    // 0 for RGB.
    struct { CGFloat zero[5]; CGFloat full[5]; uint8_t cmyk; } rgb = {{1, 1, 1, 1, 1}, {0.2, 0.4, 0.6, 1, 1}, 0};
    CGFloat in = 0.5, out[4] = {};
    spotColorLinFunction(&rgb, &in, out);
    // Half way from white: 1 + 0.5 * (0.2 - 1) = 0.6, and for blue 1 + 0.5 * (0.6 - 1) = 0.8.
    EXPECT_DOUBLE_EQ(out[0], 0.6);
    EXPECT_DOUBLE_EQ(out[2], 0.8);
}

TEST_F(ColorTest, MarkedEntriesWithoutTheirDataUseThePlainValues)
{
    // Both entries carry a marker, but no custom colour or spot record has been stored for them
    // yet.
    SetEntry(100, {2500, 2500, 2500, 0, 0, 0, 0, kSyncRGBMarker});
    SetEntry(101, {5000, 5000, 5000, 0, 0, 0, 0, kSpotColorMarker});
    CGFloat c[5];
    bool spot = false;
    GetColorData(100, false, c, &spot, nullptr);
    EXPECT_DOUBLE_EQ(c[0], 0.25);
    GetColorData(101, false, c, &spot, nullptr);
    EXPECT_DOUBLE_EQ(c[0], 0.5);
    // The marker alone does not make a spot colour; without a record the entry is reported as a
    // plain one.
    EXPECT_FALSE(spot);
    // With extended data: values in the drawing mode's own space are used as they stand, others matched.
    gDoc->CustomColor(100).rgb = {0xFFFF, 0, 0};
    gDoc->CustomColor(101).cmyk = {0xFFFF, 0, 0, 0};
    // The whole entry is written again to change its marker from spot to CMYK.
    SetEntry(101, {5000, 5000, 5000, 0, 0, 0, 0, kSyncCMYKMarker});
    GetColorData(100, false, c, &spot, nullptr);
    EXPECT_DOUBLE_EQ(c[0], 1.0);
    EXPECT_DOUBLE_EQ(c[1], 0.0);
    GetColorData(101, true, c, &spot, nullptr);
    EXPECT_DOUBLE_EQ(c[0], 1.0);
    GetColorData(101, false, c, &spot, nullptr);   // pure cyan matched to RGB
    // The bounds are loose because the exact result depends on the profiles; cyan only has to come
    // out low in red and high in blue.
    EXPECT_LT(c[0], 0.4);
    EXPECT_GT(c[2], 0.6);
}

TEST_F(ColorTest, ReplaceBlackAppliesToTheForegroundOnly)
{
    BuildTable();
    RGBColor got;
    ReplaceBlackColor = 5;
    // A null context still sets the port's colour. Index 1 is black, so it is drawn as index 5,
    // blue.
    SetForeColor(1, 1.0, 1.0, nullptr);
    GetForeColor(&got);
    EXPECT_EQ(got.blue, 65535);
    EXPECT_EQ(got.red, 0);
    SetBackColor(1, 1.0, 1.0, nullptr);
    GetBackColor(&got);
    EXPECT_EQ(got.blue, 0);
    SetForeColor(1, 1.0, 1.0, context);
    EXPECT_EQ(Painted(true), 0x0000FFu);
    ReplaceBlackColor = -1;
    SetForeColor(1, 1.0, 1.0, context);
    EXPECT_EQ(Painted(true), 0u);
    // The background colour sets the context's fill, the foreground its stroke, which is why
    // Painted is asked for a fill here.
    SetBackColor(5, 1.0, 1.0, context);
    EXPECT_EQ(Painted(false), 0x0000FFu);
}

TEST_F(ColorTest, WithoutADocumentTheEightOldColoursAreUsed)
{
    global_NoteBook = 0;
    RGBColor got;
    SetForeColor(12, 1.0, 1.0, context);   // red, QuickDraw only
    GetForeColor(&got);
    EXPECT_GT(got.red, 0xC000);
    EXPECT_LT(got.green, 0x4000);
    // The cases sit on the edges of the index ranges: 10 and 25 are both red while 26 is yellow,
    // 74 and 89 are magenta while 90 is white again. Negative indexes give black.
    const std::pair<int16_t, int32_t> cases[] = {{0, whiteColor}, {-3, blackColor}, {9, blackColor},
        {10, redColor}, {25, redColor}, {26, yellowColor}, {34, greenColor}, {50, cyanColor},
        {66, blueColor}, {74, magentaColor}, {89, magentaColor}, {90, whiteColor}, {121, whiteColor}};
    for (auto [index, constant] : cases)
        EXPECT_EQ(RGBToOldQD(index), constant) << index;
    // With no colour list to search the answer is 1 even for white, which a document with the grey
    // colours has at index 0.
    EXPECT_EQ(MatchRGB(&RGBwhite), 1);
}

TEST_F(ColorTest, ColorNormalIsBlackOnWhiteInBothModes)
{
    // Starts from red so that a fill colour left untouched would show.
    CGContextSetRGBFillColor(context, 1, 0, 0, 1);
    ColorNormal(context);
    EXPECT_EQ(Painted(false), 0xFFFFFFu);
    EXPECT_EQ(Painted(true), 0u);
    RGBColor fore, back;
    GetForeColor(&fore);
    GetBackColor(&back);
    EXPECT_EQ(fore.red + fore.green + fore.blue, 0);
    EXPECT_EQ(back.red & back.green & back.blue, 0xFFFF);
}

TEST(ColorGrey, NTSCGreyLevels)
{
    // Exact black and exact white have patterns of their own, 3 and 2. One unit away from either
    // falls into the ramp, which runs from 33 near white to 64 near black, with middle grey at 48.
    const std::pair<RGBColor, int16_t> cases[] = {{{0, 0, 0}, 3}, {{65535, 65535, 65535}, 2},
        {{65535, 65535, 65534}, 33}, {{1, 0, 0}, 64}, {{32768, 32768, 32768}, 48}};
    for (auto [rgb, pattern] : cases)
        EXPECT_EQ(RGBtoNTSCGray(&rgb), pattern) << rgb.red << " " << rgb.blue;
}

TEST(ColorMatch, NearestSpecLowestIndexOnTiesExactStops)
{
    ColorSpec specs[4] = {{0, {100, 100, 100}}, {1, {300, 300, 300}}, {2, {500, 500, 500}}, {3, {300, 300, 300}}};
    RGBColor mid = {200, 200, 200};
    // A start value that no result equals, so that a missing write is noticed.
    int16_t index = 7;
    EXPECT_EQ(MatchColorWithList(specs, 4, &mid, &index), 1);
    EXPECT_EQ(index, 0);   // specs 0 and 1 are equally near
    RGBColor exact = {300, 300, 300};
    // An exact match returns 0, a nearest one 1. Specs 1 and 3 are the same colour and the first
    // is taken.
    EXPECT_EQ(MatchColorWithList(specs, 4, &exact, &index), 0);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(MatchColorWithList(specs, 4, &exact, nullptr), paramErr);
    index = 7;
    EXPECT_EQ(MatchColorWithList(nullptr, 4, &exact, &index), paramErr);
    // The index is set to 0 even though the call fails for want of a list.
    EXPECT_EQ(index, 0);
}

// The application's resource file: the default colour list, the standard table and the maps.
class DefaultColors : public ColorTest {
protected:
    void SetUp() override
    {
        ColorTest::SetUp();
        // Opened after the base set-up, so that GetResource in the tests can find the
        // application's resources; closed before the base tear-down.
        ref = OpenApplicationResFile();
        ASSERT_GE(ref, 0);
    }
    void TearDown() override
    {
        CloseResFile(ref);
        ColorTest::TearDown();
    }
    int16_t ref = -1;
};

TEST_F(DefaultColors, TableHoldsTheListThenTheWholeStandardTable)
{
    Handle clut = GetResource(FOUR_CHAR_CODE("clut"), 1005);
    ASSERT_TRUE(clut);
    const uint8_t* p = reinterpret_cast<const uint8_t*>(*clut);
    // The resource is read bytewise as big-endian: bytes 6 and 7 hold the number of entries less
    // one, and entries of 8 bytes (value, red, green, blue) start at byte 8.
    int clutCount = (p[6] << 8 | p[7]) + 1;
    RGBColor lastClut = {uint16_t(p[8 + 8 * (clutCount - 1) + 2] << 8 | p[8 + 8 * (clutCount - 1) + 3]), 0, 0};
    // The count and the last red are copied out by now; p must not be used after this.
    ReleaseResource(clut);

    BuildTable();
    ASSERT_TRUE(gDoc->ColorTable());
    const ColorTable& t = **gDoc->ColorTable();
    EXPECT_EQ(t.ctSize, kDocumentColorCount + clutCount - 1);
    EXPECT_EQ(GetHandleSize(gDoc->ColorTable()), 8 + 8 * (kDocumentColorCount + clutCount));
    EXPECT_EQ(t.ctTable[0].rgb.red, 65535);   // 10000 becomes 65535
    EXPECT_EQ(t.ctTable[1].rgb.red, 0);
    EXPECT_EQ(t.ctTable[5].rgb.blue, 65535);
    // Entry 40 has green 3200, and 3200 * 429487 / 65536 gives 20971.
    EXPECT_EQ(t.ctTable[40].rgb.green, uint16_t(FixMul(3200, 429487)));
    EXPECT_EQ(t.ctTable[40].value, 0);
    EXPECT_EQ(t.ctTable[kDocumentColorCount + clutCount - 1].rgb.red, lastClut.red);

    // A marked user colour takes its extended RGB.
    gDoc->CustomColor(93).rgb = {1, 2, 3};
    SetEntry(93, {0, 0, 0, 0, 0, 0, 0, kSyncRGBMarker});
    // The table is a snapshot, so a changed entry shows after a rebuild. The handle is then read
    // afresh, as t may refer to the old block.
    BuildTable();
    EXPECT_EQ((**gDoc->ColorTable()).ctTable[93].rgb.blue, 3);

    // The nearest colour is always an index of the list, not of the appended table.
    RGBColor blue = {0, 0, 65535};
    EXPECT_EQ(MatchRGB(&blue), 5);
    RGBColor nearWhite = {65000, 65000, 65000};
    EXPECT_EQ(MatchRGB(&nearWhite), 0);
}

// New charts draw their texts in the scheme's text colours (and some in black) on the scheme's plot area or
// on the white page: each pair reads (contrast ratio at least 4.5).
TEST_F(DefaultColors, TheSchemeTextsReadOnThePlotAreaAndOnThePage)
{
    Handle list = GetResource(FOUR_CHAR_CODE("COLL"), 1003);
    ASSERT_TRUE(list);
    ASSERT_GE(GetHandleSize(list), 2 + 16 * kDocumentColorCount);
    // Colours start after 2 bytes and take 16 each, beginning with big-endian red, green and blue
    // from 0 to 10000. They are rounded to 8 bits: 5000 gives (1275000 + 5000) / 10000 = 128.
    auto rgb = [list](int index) {
        const uint8_t* p = reinterpret_cast<const uint8_t*>(*list) + 2 + 16 * index;
        uint32_t out = 0;
        for (int c = 0; c < 3; ++c)
            out = out << 8 | uint32_t((int(p[2 * c] << 8 | p[2 * c + 1]) * 255 + 5000) / 10000);
        return out;
    };
    struct Use {
        int index;
        const char* what;
    };
    const Use texts[] = {{1, "black"},          {107, "layout titles"},  {108, "axis titles"},
                         {109, "table values"}, {110, "tick labels"},    {121, "shown values"}};
    const Use grounds[] = {{0, "the page"}, {106, "the plot area"}};
    for (const Use& text : texts)
        for (const Use& ground : grounds)
            EXPECT_GE(render_support::ContrastRatio(rgb(text.index), rgb(ground.index)), 4.5)
                << text.what << " (" << text.index << ") on " << ground.what << " (" << ground.index << ")";
    ReleaseResource(list);
}

TEST_F(DefaultColors, InitTheColorsLoadsTheMapsAndDefaultTable)
{
    InitTheColors();
    ASSERT_TRUE(initColorTable);
    ASSERT_TRUE(ThePalette);
    EXPECT_GE((**initColorTable).ctSize, kDocumentColorCount - 1);
    // ctSize is the last index, pmEntries a count.
    EXPECT_EQ((**ThePalette).pmEntries, (**initColorTable).ctSize + 1);
    EXPECT_EQ((**ThePalette).pmInfo[0].ciUsage, pmTolerant);
    EXPECT_EQ((**ThePalette).pmInfo[0].ciTolerance, 500);
    const RGBColor& white = (**initColorTable).ctTable[0].rgb;
    const RGBColor& black = (**initColorTable).ctTable[1].rgb;
    EXPECT_EQ(white.red & white.green & white.blue, 65535);
    EXPECT_EQ(black.red | black.green | black.blue, 0);
    EXPECT_EQ(Color16Map[0], 1);
    EXPECT_EQ(OldToNewColorMap[255], 255);
    // The mapped values serve as indexes of the document's colour list, so they have to stay below
    // its length.
    for (uint8_t i : Color16Map)
        EXPECT_LT(i, kDocumentColorCount);
}

}  // namespace
