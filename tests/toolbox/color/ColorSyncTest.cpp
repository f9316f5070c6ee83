// ColorSyncTest.cpp - profiles from the bundle, paths and memory; colour worlds between RGB and CMYK.
#include "toolbox/color/ColorSync.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// Opens colour profiles by default space, display, path and memory, and converts colours between
// them through colour worlds. Default hands the caller a reference, which the caller gives back
// with CMCloseProfile. A colour world is built from a source and a destination profile, works in
// one direction only and is disposed of separately. Failing calls are checked for their error code
// and, where they have an output, mostly for leaving it null.
CMProfileRef Default(OSType space)
{
    CMProfileRef p = nullptr;
    EXPECT_EQ(CMGetDefaultProfileBySpace(space, &p), noErr);
    return p;
}

// The record starts zeroed and the copy stops one byte short of the field, so the path always ends
// in a zero; a longer path would be cut.
CMProfileLocation PathLocation(const char* path)
{
    CMProfileLocation loc = {};
    loc.locType = cmPathBasedProfile;
    strncpy(loc.u.pathLoc.path, path, sizeof loc.u.pathLoc.path - 1);
    return loc;
}

TEST(ColorSync, DefaultProfilesHaveTheirSpaces)
{
    struct Case { OSType ask; OSType space; };
    // sRGB can be asked for but is not a space of its own: its profile answers plain RGB.
    for (Case c : {Case{cmSRGBData, cmRGBData}, Case{cmRGBData, cmRGBData}, Case{cmCMYKData, cmCMYKData}}) {
        CMProfileRef p = Default(c.ask);
        ASSERT_NE(p, nullptr);
        OSType space = 0;
        EXPECT_EQ(CMGetProfileSpace(p, &space), noErr);
        EXPECT_EQ(space, c.space);
        EXPECT_EQ(CMCloseProfile(p), noErr);
    }
    CMProfileRef display = nullptr;
    ASSERT_EQ(CMGetProfileByAVID(1, &display), noErr);
    EXPECT_EQ(CMGetProfileChannels(display), 3u);
    CMCloseProfile(display);
    // A pointer that is not null and never used, so the null expected below can only come from the
    // failing call.
    CMProfileRef p = reinterpret_cast<CMProfileRef>(1);
    EXPECT_EQ(CMGetDefaultProfileBySpace(cmLabData, &p), paramErr);
    EXPECT_EQ(p, nullptr);
}

TEST(ColorSync, SystemProfilePathsOpenTheBundleFiles)
{
    CMProfileLocation loc = PathLocation("/System/Library/ColorSync/Profiles/Generic CMYK Profile.icc");
    CMProfileRef p = nullptr;
    ASSERT_EQ(CMOpenProfile(&p, &loc), noErr);
    EXPECT_EQ(CMGetProfileChannels(p), 4u);
    CMCloseProfile(p);

    loc = PathLocation("/System/Library/ColorSync/Profiles/No Such Profile.icc");
    // p still holds the profile closed above; a failed open must replace it with null.
    EXPECT_EQ(CMOpenProfile(&p, &loc), fnfErr);
    EXPECT_EQ(p, nullptr);
}

TEST(ColorSync, MemoryProfilesAreCheckedAndCounted)
{
    CMProfileRef srgb = Default(cmSRGBData);
    // The first call has no buffer and only returns the size; the second, below, fills a buffer of
    // that size.
    std::vector<char> bytes(CMCopyProfileData(srgb, nullptr, 0));
    // An ICC header takes 128 bytes, so a real profile must be longer.
    ASSERT_GT(bytes.size(), 128u);
    CMCopyProfileData(srgb, bytes.data(), bytes.size());
    CMCloseProfile(srgb);

    CMProfileLocation loc = {};
    loc.locType = cmBufferBasedProfile;
    loc.u.bufferLoc = {bytes.data(), static_cast<uint32_t>(bytes.size())};
    CMProfileRef p = nullptr;
    ASSERT_EQ(CMOpenProfile(&p, &loc), noErr);
    // The clone adds a reference to the same profile instead of making a new one, so p still
    // answers after the first close and goes away with the second.
    EXPECT_EQ(CMCloneProfileRef(p), noErr);   // two references: two closes
    EXPECT_EQ(CMCloseProfile(p), noErr);
    EXPECT_EQ(CMGetProfileChannels(p), 3u);
    EXPECT_EQ(CMCloseProfile(p), noErr);

    // Longer than a header, so it is refused for its contents, not for its length. The next case
    // is the reverse: good bytes, cut to 20.
    std::vector<char> garbage(400, 'x');
    loc.u.bufferLoc = {garbage.data(), static_cast<uint32_t>(garbage.size())};
    EXPECT_EQ(CMOpenProfile(&p, &loc), cmInvalidProfile);
    loc.u.bufferLoc = {bytes.data(), 20};   // shorter than a header
    EXPECT_EQ(CMOpenProfile(&p, &loc), cmInvalidProfile);
    // The kind of location is refused with an error of its own, which tells it apart from bad
    // profile data.
    loc.locType = cmFileBasedProfile;
    EXPECT_EQ(CMOpenProfile(&p, &loc), cmInvalidProfileLocation);
}

// A profile whose header names a colour space no profile has opens and answers that space; a colour world
// to or from it is refused or matches like any other, and neither reads the space as a known one.
TEST(ColorSync, AProfileOfAnUnknownSpaceOpensAndIsMatchedSafely)
{
    CMProfileRef srgb = Default(cmSRGBData);
    std::vector<char> bytes(CMCopyProfileData(srgb, nullptr, 0));
    ASSERT_GT(bytes.size(), 128u);
    CMCopyProfileData(srgb, bytes.data(), bytes.size());
    const uint8_t unknown[4] = {0xFE, 0xFF, 0xFF, 0xFF};   // the data colour space, at byte 16
    std::memcpy(bytes.data() + 16, unknown, sizeof unknown);

    CMProfileLocation loc = {};
    loc.locType = cmBufferBasedProfile;
    loc.u.bufferLoc = {bytes.data(), static_cast<uint32_t>(bytes.size())};
    CMProfileRef p = nullptr;
    ASSERT_EQ(CMOpenProfile(&p, &loc), noErr);
    OSType space = 0;
    EXPECT_EQ(CMGetProfileSpace(p, &space), noErr);
    // ICC numbers are stored with the high byte first, so FE FF FF FF reads as 0xFEFFFFFF.
    EXPECT_EQ(space, 0xFEFFFFFFu);
    for (auto [from, to] : {std::pair{p, srgb}, std::pair{srgb, p}}) {
        CMWorldRef world = nullptr;
        // Either outcome is accepted, in both directions. If a world is made it must convert two
        // colours without error; if not, it must be left null, as there is nothing to dispose of.
        if (NCWNewColorWorld(&world, from, to) == noErr) {
            CMColor colors[2] = {};
            EXPECT_EQ(CWMatchColors(world, colors, 2), noErr);
            CWDisposeColorWorld(world);
        } else {
            EXPECT_EQ(world, nullptr);
        }
    }
    CMCloseProfile(p);
    CMCloseProfile(srgb);
}

TEST(ColorSync, MatchesRGBToCMYKAndBack)
{
    CMProfileRef rgb = Default(cmSRGBData), cmyk = Default(cmCMYKData);
    CMWorldRef toCMYK = nullptr, toRGB = nullptr;
    ASSERT_EQ(NCWNewColorWorld(&toCMYK, rgb, cmyk), noErr);
    ASSERT_EQ(NCWNewColorWorld(&toRGB, cmyk, rgb), noErr);

    CMColor colors[2] = {};
    colors[0].rgb = {65535, 0, 0};            // red: magenta and yellow, little cyan
    colors[1].rgb = {65535, 65535, 65535};    // white: no ink
    // The conversion works in place: each entry goes in as RGB and comes out as CMYK in the same
    // storage, so from here on only the cmyk fields mean anything.
    ASSERT_EQ(CWMatchColors(toCMYK, colors, 2), noErr);
    EXPECT_GT(colors[0].cmyk.magenta, 50000);
    EXPECT_GT(colors[0].cmyk.yellow, 50000);
    EXPECT_LT(colors[0].cmyk.cyan, 10000);
    // The four inks together must stay under 2000, about 3 percent of one full channel, which
    // leaves room for rounding in the profiles.
    EXPECT_LT(colors[1].cmyk.cyan + colors[1].cmyk.magenta + colors[1].cmyk.yellow + colors[1].cmyk.black, 2000);

    CMColor cyan = {};
    cyan.cmyk = {65535, 0, 0, 0};
    ASSERT_EQ(CWMatchColors(toRGB, &cyan, 1), noErr);
    // The bounds are loose because pure cyan ink has no exact RGB match: little red and plenty of
    // blue is all that is required.
    EXPECT_LT(cyan.rgb.red, 20000);
    EXPECT_GT(cyan.rgb.blue, 40000);

    EXPECT_EQ(CWMatchColors(nullptr, colors, 1), paramErr);
    CWDisposeColorWorld(toCMYK);
    CWDisposeColorWorld(toRGB);
    CMCloseProfile(rgb);
    CMCloseProfile(cmyk);
}

}  // namespace
