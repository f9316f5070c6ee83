// ColorMatchingTest.cpp - drawing matched from sRGB to a linear-light RGB profile: colours painted matched,
// asked colours answered, pictures' colours matched, sessions nested and ended, a port disposed mid-session.
#include "tests/toolbox/quickdraw/QuickDrawTestSupport.h"
#include "toolbox/color/ColorSync.h"

#include <lcms2.h>

#include <cstdlib>
#include <vector>

namespace {

const Rect kBounds = {0, 0, 8, 8};

// sRGB's primaries and white with a straight tone curve: mid grey of sRGB is dark in it.
CMProfileRef LinearRGB()
{
    cmsToneCurve* linear = cmsBuildGamma(nullptr, 1.0);
    cmsToneCurve* curves[3] = {linear, linear, linear};
    cmsCIExyY white{};
    cmsWhitePointFromTemp(&white, 6504);
    const cmsCIExyYTRIPLE primaries = {{0.64, 0.33, 1.0}, {0.30, 0.60, 1.0}, {0.15, 0.06, 1.0}};
    cmsHPROFILE built = cmsCreateRGBProfile(&white, &primaries, curves);
    cmsFreeToneCurve(linear);
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(built, nullptr, &size);
    std::vector<uint8_t> bytes(size);
    cmsSaveProfileToMem(built, bytes.data(), &size);
    cmsCloseProfile(built);
    CMProfileLocation loc{};
    loc.locType = cmBufferBasedProfile;
    loc.u.bufferLoc = {bytes.data(), size};
    CMProfileRef prof = nullptr;
    EXPECT_EQ(CMOpenProfile(&prof, &loc), noErr);
    return prof;
}

CMProfileRef SRGB()
{
    CMProfileRef p = nullptr;
    EXPECT_EQ(CMGetDefaultProfileBySpace(cmSRGBData, &p), noErr);
    return p;
}

uint16_t RedAt(int16_t h, int16_t v)
{
    RGBColor c{};
    GetCPixel(h, v, &c);
    return c.red;
}

void Fill(int16_t left, int16_t right)
{
    const Rect r = {0, left, 8, right};
    PaintRect(&r);
}

constexpr RGBColor kGrey = {0x8080, 0x8080, 0x8080};

class ColorMatching : public ::testing::Test {
protected:
    CMProfileRef srgb = SRGB();
    CMProfileRef linear = LinearRGB();
    void TearDown() override
    {
        CMCloseProfile(srgb);
        CMCloseProfile(linear);
    }
};

TEST_F(ColorMatching, ColoursArePaintedMatchedAndAnsweredAsAskedUntilTheSessionEnds)
{
    World w(32, kBounds);
    RGBForeColor(&kGrey);
    CMMatchRef session = nullptr;
    ASSERT_EQ(NCMBeginMatching(srgb, linear, &session), noErr);
    ASSERT_NE(session, nullptr);
    Fill(0, 2);   // the colour the port had before the session is matched too
    RGBColor asked{};
    GetForeColor(&asked);
    EXPECT_EQ(asked.red, kGrey.red) << "the port answers the colour it was given";
    const RGBColor red = {0xFFFF, 0, 0};
    RGBForeColor(&red);
    Fill(2, 4);
    RGBForeColor(&kGrey);
    Fill(4, 6);
    CMEndMatching(session);
    Fill(6, 8);

    const uint16_t matchedGrey = RedAt(0, 0);
    // sRGB 0x80 is about 22 % of full light: 0x37 or so in a linear space.
    EXPECT_NEAR(matchedGrey >> 8, 0x37, 3);
    EXPECT_EQ(RedAt(4, 0), matchedGrey);
    EXPECT_GT(RedAt(2, 0) >> 8, 0xF0) << "full red stays full red in a space of the same primaries";
    EXPECT_EQ(RedAt(6, 0) >> 8, 0x80) << "after the end the asked colour is painted again";
    GetForeColor(&asked);
    EXPECT_EQ(asked.red, kGrey.red);
}

TEST_F(ColorMatching, APicturesColoursAreMatchedAndThePortKeepsItsOwnAfterward)
{
    World w(32, kBounds);
    PicHandle pic = OpenPicture(&kBounds);
    RGBForeColor(&kGrey);
    PaintRect(&kBounds);
    ClosePicture();
    ASSERT_TRUE(pic);

    const RGBColor blue = {0, 0, 0xFFFF};
    RGBForeColor(&blue);
    CMMatchRef session = nullptr;
    ASSERT_EQ(NCMBeginMatching(srgb, linear, &session), noErr);
    DrawPicture(pic, &kBounds);
    RGBColor asked{};
    GetForeColor(&asked);
    EXPECT_EQ(asked.blue, 0xFFFF);
    EXPECT_EQ(asked.red, 0);
    CMEndMatching(session);
    KillPicture(pic);
    EXPECT_NEAR(RedAt(3, 3) >> 8, 0x37, 3);
}

TEST_F(ColorMatching, TheSameProfileTwiceChangesNoPixelAndSessionsNest)
{
    World w(32, kBounds);
    RGBForeColor(&kGrey);
    CMMatchRef same = nullptr;
    ASSERT_EQ(NCMBeginMatching(srgb, srgb, &same), noErr);
    Fill(0, 2);
    EXPECT_EQ(RedAt(0, 0) >> 8, 0x80);

    // A session inside the first matches; ending it gives the outer one back.
    CMMatchRef inner = nullptr;
    ASSERT_EQ(NCMBeginMatching(srgb, linear, &inner), noErr);
    Fill(2, 4);
    CMEndMatching(inner);
    Fill(4, 6);
    CMEndMatching(same);
    EXPECT_NEAR(RedAt(2, 0) >> 8, 0x37, 3);
    EXPECT_EQ(RedAt(4, 0) >> 8, 0x80);
}

TEST_F(ColorMatching, ProfilesThatAreNotRGBOpenNoSessionAndADisposedPortEndsItsOwn)
{
    CMProfileRef cmyk = nullptr;
    ASSERT_EQ(CMGetDefaultProfileBySpace(cmCMYKData, &cmyk), noErr);
    CMMatchRef session = reinterpret_cast<CMMatchRef>(1);
    EXPECT_EQ(NCMBeginMatching(cmyk, srgb, &session), cmInvalidColorSpace);
    EXPECT_EQ(session, nullptr);
    CMCloseProfile(cmyk);
    EXPECT_EQ(NCMBeginMatching(nullptr, srgb, &session), paramErr);
    CMEndMatching(nullptr);

    CMMatchRef orphan = nullptr;
    {
        World w(32, kBounds);
        ASSERT_EQ(NCMBeginMatching(srgb, linear, &orphan), noErr);
    }   // the world goes with its session open
    CMEndMatching(orphan);   // reads no freed port
    // A new port is not matched by the ended session.
    World w(32, kBounds);
    RGBForeColor(&kGrey);
    Fill(0, 8);
    EXPECT_EQ(RedAt(0, 0) >> 8, 0x80);
}

}   // namespace
