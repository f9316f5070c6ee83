// QDPictTest.cpp - pictures drawn into a 2D context (scaled into the rectangle, the transform applied,
// empty parts left transparent, damaged bytes refused) and the picture information read from headers.
#include "toolbox/quartz/QDPict.h"

#include "tests/toolbox/quartz/QuartzTestSupport.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Records a small picture with OpenPicture, takes its stored bytes and feeds them, whole or
// damaged, to two readers: a QDPictRef drawn into a bitmap context, and GetPictInfo on a handle.
// RedLeftHalf supplies the bytes for each test, and most variants are edits of them at fixed
// offsets or cuts at the end.
constexpr Rect kFrame = {0, 0, 20, 40};

// A recorded picture of kFrame with its left half painted red, as stored bytes.
std::vector<uint8_t> RedLeftHalf()
{
    GWorldPtr world = nullptr;
    // While a picture is open, drawing is recorded as opcodes and not painted, so an 8 by 8 world
    // serves for a 40 by 20 frame.
    const Rect bounds = {0, 0, 8, 8};
    EXPECT_EQ(NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0), noErr);
    CGrafPtr savedPort;
    GDHandle savedDevice;
    GetGWorld(&savedPort, &savedDevice);
    SetGWorld(world, nullptr);
    PicHandle pic = OpenPicture(&kFrame);
    const RGBColor red = {0xFFFF, 0, 0};
    RGBForeColor(&red);
    const Rect left = {0, 0, 20, 20};
    PaintRect(&left);
    ClosePicture();
    SetGWorld(savedPort, savedDevice);
    DisposeGWorld(world);
    // The bytes are copied out before KillPicture frees the handle.
    std::vector<uint8_t> bytes(reinterpret_cast<uint8_t*>(*pic), reinterpret_cast<uint8_t*>(*pic) + GetHandleSize(pic));
    KillPicture(pic);
    return bytes;
}

QDPictRef MakePict(const std::vector<uint8_t>& bytes)
{
    // The provider is given the vector's memory with no release callback: the vector stays the
    // owner and has to outlive the picture.
    CGDataProviderRef provider = CGDataProviderCreateWithData(nullptr, bytes.data(), bytes.size(), nullptr);
    QDPictRef picture = QDPictCreateWithProvider(provider);
    CGDataProviderRelease(provider);
    return picture;
}

using QDPictDraw = BitmapFixture;

TEST_F(QDPictDraw, ScaledIntoTheRectangleUnderTheTransform)
{
    const std::vector<uint8_t> bytes = RedLeftHalf();
    QDPictRef picture = MakePict(bytes);
    ASSERT_NE(picture, nullptr);
    const CGRect b = QDPictGetBounds(picture);
    EXPECT_EQ(b.size.width, 40);
    EXPECT_EQ(b.size.height, 20);

    // Twice the size under a scale of 2: x 20-99, y 20-59 of the bitmap; the left half red, the right half
    // left as it was (transparent).
    CGContextSaveGState(c_);
    CGContextScaleCTM(c_, 2, 2);
    EXPECT_EQ(QDPictDrawToCGContext(c_, CGRectMake(10, 10, 40, 20), picture), noErr);
    CGContextRestoreGState(c_);
    EXPECT_TRUE(Near(At(25, 25), {255, 0, 0, 255})) << At(25, 25);
    EXPECT_TRUE(Near(At(55, 55), {255, 0, 0, 255})) << At(55, 55);
    // The red ends at x = 59, half of the 80 pixels from 20; 65 is past it but still inside the
    // rectangle.
    EXPECT_EQ(At(65, 40).a, 0) << "the picture's empty half stays transparent";
    EXPECT_EQ(At(15, 40).a, 0) << "nothing outside the rectangle";
    EXPECT_EQ(At(40, 65).a, 0);

    EXPECT_EQ(QDPictDrawToCGContext(c_, CGRectMake(0, 0, 0, 10), picture), paramErr);
    EXPECT_EQ(QDPictDrawToCGContext(nullptr, CGRectMake(0, 0, 10, 10), picture), paramErr);
    QDPictRelease(picture);
}

TEST(QDPict, DamagedBytesMakeNoPicture)
{
    const std::vector<uint8_t> good = RedLeftHalf();
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // cut loses the end of the opcode stream, while its header stays whole.
    std::vector<uint8_t> cut(good.begin(), good.end() - 6), garbage = good, badVersion = good;
    // In a version 2 picture the size word, frame, version and header opcode take the first 40
    // bytes, so the damage begins where the drawing opcodes do.
    std::fill(garbage.begin() + 40, garbage.end(), 0xEE);
    // Byte 11 is the low half of the version opcode, which follows the 10 bytes of size and frame.
    badVersion[11] = 0x07;
    const Case cases[] = {
        {"cut short", cut}, {"garbage opcodes", garbage}, {"bad version", badVersion}, {"shorter than a frame", {0, 10, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MakePict(c.bytes), nullptr);
    }
    EXPECT_EQ(QDPictCreateWithProvider(nullptr), nullptr);
}

TEST(QDPict, PictureInfoFromTheHeader)
{
    std::vector<uint8_t> v2 = RedLeftHalf(), v2Res = v2, v1 = {0, 14, 0, 0, 0, 0, 0, 20, 0, 40, 0x11, 0x01, 0xFF, 0};
    const uint8_t res144[8] = {0, 0x90, 0, 0, 0, 0x48, 0, 0};   // 144 across, 72 down
    // Bytes 20 to 27 of a version 2 picture hold the two resolutions as 16.16 numbers: 0x00900000
    // is 144.
    std::memcpy(v2Res.data() + 20, res144, 8);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        OSErr err;
        int16_t version;
        Fixed hRes, vRes;
    };
    const Case cases[] = {
        {"version 2 at 72 dpi", v2, noErr, 2, 72 << 16, 72 << 16},
        {"version 2 at 144 by 72", v2Res, noErr, 2, 144 << 16, 72 << 16},
        {"version 1", v1, noErr, 1, 72 << 16, 72 << 16},
        {"damaged", std::vector<uint8_t>(v2.begin(), v2.end() - 6), badPictErr, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Handle h = NewHandle(Size(c.bytes.size()));
        std::memcpy(*h, c.bytes.data(), c.bytes.size());
        // info starts uninitialised, so the zeros expected in the damaged case require GetPictInfo
        // to clear it even when it fails.
        PictInfo info;
        EXPECT_EQ(GetPictInfo(PicHandle(h), &info, 0, 0, 0, 0), c.err);
        EXPECT_EQ(info.version, c.version);
        EXPECT_EQ(info.hRes, c.hRes);
        EXPECT_EQ(info.vRes, c.vRes);
        if (c.err == noErr) {
            EXPECT_EQ(info.sourceRect.bottom, 20);
            EXPECT_EQ(info.sourceRect.right, 40);
        }
        DisposeHandle(h);
    }
    PictInfo info;
    EXPECT_EQ(GetPictInfo(PicHandle(), &info, 0, 0, 0, 0), nilHandleErr);
}

}  // namespace
