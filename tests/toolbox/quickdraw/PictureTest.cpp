// PictureTest.cpp - a drawing recorded as a picture, written out as PICT bytes, read back and played
// gives the same pixels as the drawing itself; malformed pictures are refused with badPictErr.
#include "toolbox/quickdraw/QuickDraw.h"

#include "toolbox/resources/Resources.h"

#include "tests/support/ScratchFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr Rect kFrame = {0, 0, 60, 80};

GWorldPtr MakeWorld(int16_t depth)
{
    GWorldPtr w = nullptr;
    EXPECT_EQ(NewGWorld(&w, depth, &kFrame, nullptr, nullptr, 0), noErr);
    return w;
}

std::vector<uint32_t> Pixels(GWorldPtr w)
{
    CGrafPtr saved;
    GDHandle dev;
    GetGWorld(&saved, &dev);
    SetGWorld(w, nullptr);
    std::vector<uint32_t> out;
    for (int16_t v = kFrame.top; v < kFrame.bottom; ++v)
        for (int16_t h = kFrame.left; h < kFrame.right; ++h) {
            RGBColor c;
            GetCPixel(h, v, &c);
            out.push_back((uint32_t(c.red >> 8) << 16) | (uint32_t(c.green >> 8) << 8) | (c.blue >> 8));
        }
    SetGWorld(saved, dev);
    return out;
}

// Every kind of drawing call the recorder knows.
void Scene(GWorldPtr bits1, GWorldPtr bits32)
{
    Rect r = {5, 5, 25, 35};
    RGBColor blue = {0, 0, 0xFFFF};
    RGBForeColor(&blue);
    PenSize(2, 3);
    FrameRect(&r);
    ForeColor(redColor);
    Rect o = {30, 5, 55, 30};
    PaintOval(&o);
    Pattern gray;
    FillRoundRect(&r, 10, 8, GetQDGlobalsGray(&gray));
    PenNormal();
    ForeColor(greenColor);
    Rect a = {30, 40, 58, 70};
    PaintArc(&a, 45, 200);
    ForeColor(blackColor);
    PolyHandle poly = OpenPoly();
    MoveTo(40, 5);
    LineTo(75, 10);
    LineTo(60, 28);
    LineTo(40, 5);
    ClosePoly();
    PenMode(patXor);
    PaintPoly(poly);
    PenMode(patCopy);
    FramePoly(poly);
    KillPoly(poly);
    RgnHandle rgn = NewRgn();
    OpenRgn();
    Rect r1 = {45, 45, 58, 58}, r2 = {48, 48, 54, 54};
    FrameRect(&r1);
    FrameRect(&r2);
    CloseRgn(rgn);
    InvertRgn(rgn);
    RgnHandle clip = NewRgn();
    SetRectRgn(clip, 0, 0, 70, 50);
    SetClip(clip);
    MoveTo(0, 59);
    LineTo(79, 0);
    TextSize(12);
    MoveTo(2, 58);
    DrawString(reinterpret_cast<const unsigned char*>("\004Pict"));
    Rect all = {-32000, -32000, 32000, 32000};
    ClipRect(&all);
    Rect src = {0, 0, 8, 8}, dst1 = {2, 60, 10, 68}, dst32 = {10, 70, 18, 78};
    GWorldPtr current;
    GetGWorld(&current, nullptr);
    CopyBits(GetPortBitMapForCopyBits(bits1), GetPortBitMapForCopyBits(current), &src, &dst1, srcOr, nullptr);
    CopyBits(GetPortBitMapForCopyBits(bits32), GetPortBitMapForCopyBits(current), &src, &dst32, srcCopy, nullptr);
    PicComment(TextBegin, 0, nullptr);
    DisposeRgn(rgn);
    DisposeRgn(clip);
}

// Small sources for the pixel copies: a one-bit checker and a 32-bit colour patch.
void MakeSources(GWorldPtr* bits1, GWorldPtr* bits32)
{
    Rect src = {0, 0, 8, 8};
    ASSERT_EQ(NewGWorld(bits1, 1, &src, nullptr, nullptr, 0), noErr);
    ASSERT_EQ(NewGWorld(bits32, 32, &src, nullptr, nullptr, 0), noErr);
    CGrafPtr saved;
    GDHandle dev;
    GetGWorld(&saved, &dev);
    SetGWorld(*bits1, nullptr);
    Pattern gray;
    FillRect(&src, GetQDGlobalsGray(&gray));
    SetGWorld(*bits32, nullptr);
    RGBColor c = {0x8000, 0x4000, 0xC000};
    RGBForeColor(&c);
    Rect half = {0, 0, 8, 4};
    PaintRect(&half);
    SetGWorld(saved, dev);
}

}  // namespace

TEST(Picture, RecordedDrawingReplaysToTheSamePixels)
{
    GWorldPtr bits1 = nullptr, bits32 = nullptr;
    MakeSources(&bits1, &bits32);
    CGrafPtr saved;
    GDHandle dev;
    GetGWorld(&saved, &dev);

    GWorldPtr direct = MakeWorld(32);
    SetGWorld(direct, nullptr);
    Scene(bits1, bits32);

    GWorldPtr recording = MakeWorld(32);
    SetGWorld(recording, nullptr);
    PicHandle pic = OpenPicture(&kFrame);
    ASSERT_TRUE(pic);
    Scene(bits1, bits32);
    ClosePicture();
    GWorldPtr blank = MakeWorld(32);
    EXPECT_EQ(Pixels(recording), Pixels(blank)) << "nothing is drawn while recording";

    // Written out and read back as bytes, as a file or the clipboard would hold it.
    Size size = GetHandleSize(pic);
    std::vector<uint8_t> file(reinterpret_cast<uint8_t*>(*pic), reinterpret_cast<uint8_t*>(*pic) + size);
    EXPECT_EQ((file[0] << 8 | file[1]), size & 0xFFFF);
    EXPECT_EQ(file[10], 0x00);
    EXPECT_EQ(file[11], 0x11);
    Rect frame = QDGetPictureFrame(pic);
    EXPECT_TRUE(EqualRect(&frame, &kFrame));
    KillPicture(pic);
    Handle back = nullptr;
    ASSERT_EQ(PtrToHand(file.data(), &back, static_cast<Size>(file.size())), noErr);
    PicHandle reread(back);
    EXPECT_EQ(QDValidatePicture(reread), noErr);

    GWorldPtr played = MakeWorld(32);
    SetGWorld(played, nullptr);
    DrawPicture(reread, &kFrame);
    EXPECT_EQ(QDError(), noErr);
    std::vector<uint32_t> want = Pixels(direct), got = Pixels(played);
    int differing = 0;
    for (size_t i = 0; i < want.size(); ++i)
        if (want[i] != got[i] && differing++ < 12)
            ADD_FAILURE() << "pixel " << i % 80 << "," << i / 80 << " want " << std::hex << want[i] << " got " << got[i];
    EXPECT_EQ(differing, 0);

    // Scaled playback draws into the destination rect.
    GWorldPtr half = MakeWorld(32);
    SetGWorld(half, nullptr);
    Rect smaller = {0, 0, 30, 40};
    DrawPicture(reread, &smaller);
    RGBColor c;
    GetCPixel(70, 50, &c);
    EXPECT_EQ(c.red, 0xFFFF) << "nothing outside the destination";

    SetGWorld(saved, dev);
    KillPicture(reread);
    for (GWorldPtr w : {direct, recording, blank, played, half, bits1, bits32})
        DisposeGWorld(w);
}

TEST(Picture, MalformedDataIsRefused)
{
    GWorldPtr world = MakeWorld(32);
    CGrafPtr saved;
    GDHandle dev;
    GetGWorld(&saved, &dev);
    SetGWorld(world, nullptr);
    PicHandle pic = OpenPicture(&kFrame);
    Rect r = {1, 1, 10, 10};
    PaintRect(&r);
    RgnHandle rgn = NewRgn();
    Rect r2 = {20, 20, 30, 40};
    RectRgn(rgn, &r2);
    UnionRgn(rgn, rgn, rgn);
    Rect r3 = {25, 35, 35, 50};
    RgnHandle rgn2 = NewRgn();
    RectRgn(rgn2, &r3);
    UnionRgn(rgn, rgn2, rgn);
    PaintRgn(rgn);
    ClosePicture();
    Size size = GetHandleSize(pic);
    std::vector<uint8_t> good(reinterpret_cast<uint8_t*>(*pic), reinterpret_cast<uint8_t*>(*pic) + size);
    KillPicture(pic);

    auto check = [&](std::vector<uint8_t> bytes, const char* why) {
        Handle h = nullptr;
        ASSERT_EQ(PtrToHand(bytes.data(), &h, static_cast<Size>(bytes.size())), noErr);
        EXPECT_EQ(QDValidatePicture(PicHandle(h)), badPictErr) << why;
        DrawPicture(PicHandle(h), &kFrame);
        EXPECT_EQ(QDError(), badPictErr) << why;
        DisposeHandle(h);
    };
    for (size_t cut : {size_t(5), size_t(12), good.size() / 2, good.size() - 2})
        check(std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(cut)), "truncated");
    std::vector<uint8_t> badVersion = good;
    badVersion[13] = 0x05;
    check(badVersion, "unknown version");
    // An undefined opcode where the first drawing opcode stood.
    std::vector<uint8_t> badOp = good;
    for (size_t i = 40; i + 1 < badOp.size(); i += 2)
        if (badOp[i] == 0x00 && badOp[i + 1] == 0x31) {
            badOp[i] = 0x00;
            badOp[i + 1] = 0x14;   // colour pixel pattern: not accepted
            break;
        }
    check(badOp, "bad opcode");
    // A region whose size runs past the end of the data.
    std::vector<uint8_t> badRgn = good;
    for (size_t i = 40; i + 3 < badRgn.size(); i += 2)
        if (badRgn[i] == 0x00 && badRgn[i + 1] == 0x81) {
            badRgn[i + 2] = 0x7F;
            badRgn[i + 3] = 0xF0;
            break;
        }
    check(badRgn, "region past the end");
    SetGWorld(saved, dev);
    DisposeRgn(rgn);
    DisposeRgn(rgn2);
    DisposeGWorld(world);
}

TEST(Picture, GetPictureReadsStoredPictResources)
{
    test_support::ScratchFolder folder("qd-pict");
    const std::string path = folder.Path("pictures.rsrc");
    CreateResFile(path);
    ASSERT_EQ(ResError(), noErr);
    int16_t file = OpenResFile(path, fsRdWrPerm);
    ASSERT_GT(file, 0);
    GWorldPtr world = MakeWorld(32);
    CGrafPtr saved;
    GDHandle dev;
    GetGWorld(&saved, &dev);
    SetGWorld(world, nullptr);
    PicHandle pic = OpenPicture(&kFrame);
    Rect r = {10, 10, 20, 30};
    PaintOval(&r);
    ClosePicture();
    AddResource(pic, FOUR_CHAR_CODE("PICT"), 128, reinterpret_cast<const unsigned char*>("\004test"));
    ASSERT_EQ(ResError(), noErr);
    CloseResFile(file);
    ASSERT_EQ(ResError(), noErr);

    file = OpenResFile(path, fsRdPerm);
    ASSERT_GT(file, 0);
    EXPECT_FALSE(GetPicture(129));
    PicHandle stored = GetPicture(128);
    ASSERT_TRUE(stored);
    const uint8_t* raw = reinterpret_cast<const uint8_t*>(*stored);
    EXPECT_EQ((raw[8] << 8) | raw[9], kFrame.right) << "frame stored big-endian";
    DrawPicture(stored, &kFrame);
    EXPECT_EQ(QDError(), noErr);
    RGBColor c;
    GetCPixel(20, 15, &c);
    EXPECT_EQ(c.red, 0);
    GetCPixel(5, 5, &c);
    EXPECT_EQ(c.red, 0xFFFF);
    ReleaseResource(stored);
    CloseResFile(file);
    SetGWorld(saved, dev);
    DisposeGWorld(world);
}
