// ColorProfilesTest.cpp - the cached internal and CMYK profiles, the drawing space, single-colour
// matching and the spot colour record.
#include "drawing/core/color/ColorProfiles.h"

#include "drawing/core/color/CMYKMode.h"
#include "tests/support/PrefsFixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Repeated calls hand out the same profile reference, so the test compares pointers and closes
// nothing. The space signatures tell the RGB profile from the CMYK one.
TEST(ColorProfiles, ProfilesAreCachedForTheRun)
{
    CMProfileRef rgb = nullptr, again = nullptr, cmyk = nullptr;
    EXPECT_EQ(GetQVInternalSpaceProfile(&rgb), noErr);
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(GetQVInternalSpaceProfile(&again), noErr);
    EXPECT_EQ(again, rgb);
    OSType space = 0;
    EXPECT_EQ(CMGetProfileSpace(rgb, &space), noErr);
    EXPECT_EQ(space, cmRGBData);

    ASSERT_EQ(GetDefaultCMYKProfile(&cmyk), noErr);
    ASSERT_NE(cmyk, nullptr);
    EXPECT_EQ(CMGetProfileSpace(cmyk, &space), noErr);
    EXPECT_EQ(space, cmCMYKData);
}

TEST(ColorProfiles, DrawingSpaceFollowsTheMode)
{
    test_support::PrefsFixture prefs;
    CGColorSpaceRef rgb = GetQVInternalColorSpace();
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(CGColorSpaceGetModel(rgb), kCGColorSpaceModelRGB);
    // Within one mode the same space comes back; after the mode changes, the next call has to
    // follow it with no other reset.
    EXPECT_EQ(GetQVInternalColorSpace(), rgb);
    SetDrawingInCMYK(true);
    CGColorSpaceRef cmyk = GetQVInternalColorSpace();
    ASSERT_NE(cmyk, nullptr);
    EXPECT_EQ(CGColorSpaceGetModel(cmyk), kCGColorSpaceModelCMYK);
}

TEST(ColorProfiles, MatchingBetweenRGBAndCMYK)
{
    CMColor c = {};
    c.rgb = {65535, 65535, 65535};
    CMColor cmyk;
    ASSERT_EQ(MatchedCMYKColorFromCMRGBColor(&c, &cmyk), noErr);
    // White needs almost no ink. The sum of four 16-bit inks may reach 262140, so 3000 allows for
    // slight tints from the profiles.
    EXPECT_LT(cmyk.cmyk.cyan + cmyk.cmyk.magenta + cmyk.cmyk.yellow + cmyk.cmyk.black, 3000);

    // In place, and twice through the kept world: the same answer.
    CMColor ink = {};
    ink.cmyk = {0, 0, 0, 65535};
    CMColor first = ink, second = ink;
    // Source and result are the same union, so the ink values must be read before the RGB result
    // overwrites them.
    ASSERT_EQ(MatchedRGBColorFromCMCMYKColor(&first, &first), noErr);
    ASSERT_EQ(MatchedRGBColorFromCMCMYKColor(&second, &second), noErr);
    // Six bytes are the three 16-bit RGB components; the rest of the union is not part of the
    // result.
    EXPECT_EQ(std::memcmp(&first, &second, 6), 0);
    // Black ink alone matches to a dark colour, not necessarily to zero.
    EXPECT_LT(first.rgb.red, 20000);
    EXPECT_LT(first.rgb.green, 20000);
    EXPECT_LT(first.rgb.blue, 20000);
}

TEST(SpotColorRecord, InitCopyAndStoredEquivalents)
{
    ExtendedPantoneColor src, dst;
    // Filled with a pattern first, so that a byte the initialiser misses shows up.
    std::memset(&src, 0xAB, sizeof src);
    InitAnExtendedPantoneColor(&src);
    const uint8_t zero[sizeof src] = {};
    EXPECT_EQ(std::memcmp(&src, zero, sizeof src), 0);

    src.color.name[0] = 11;
    std::memcpy(src.color.name + 1, "Harbour Sea", 11);
    src.color.rgb = {100, 200, 300};
    src.color.cmyk = {1, 2, 3, 4};
    src.bookNumber = 2;
    src.colorNumber = 17;
    std::memset(&dst, 0x5A, sizeof dst);
    CopyAnExtendedPantoneColor(&src, &dst);
    // Twelve bytes are the length byte and the 11 characters of the name.
    EXPECT_EQ(std::memcmp(dst.color.name, src.color.name, 12), 0);
    for (size_t i = 12; i < sizeof dst.color.name; ++i)
        EXPECT_EQ(dst.color.name[i], 0x5A) << i;   // the rest of the name field stays as it was
    EXPECT_EQ(dst.bookNumber, 2);
    EXPECT_EQ(dst.colorNumber, 17);

    CMRGBColor rgb;
    CMCMYKColor cmyk;
    // The stored equivalents come back unchanged: a blue of 300 and a black of 4 would hardly
    // survive a match through profiles.
    EXPECT_EQ(MatchedRGBColorFromExtendedPantoneColor(&dst, &rgb), noErr);
    EXPECT_EQ(MatchedCMYKColorFromExtendedPantoneColor(&dst, &cmyk), noErr);
    EXPECT_EQ(rgb.blue, 300);
    EXPECT_EQ(cmyk.black, 4);

    // A length byte past the field is pinned to the 63 characters that fit.
    src.color.name[0] = 200;
    CopyAPantoneColor(&src.color, &dst.color);
    EXPECT_EQ(dst.color.name[0], 63);
}

} // namespace
