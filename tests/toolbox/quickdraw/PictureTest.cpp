// PictureTest.cpp - a drawing recorded as a picture, written out as PICT bytes, read back and played
// gives the same pixels as the drawing itself; malformed pictures are refused with badPictErr.
#include "toolbox/quickdraw/QuickDraw.h"

#include "toolbox/quickdraw/PictFormat.h"
#include "toolbox/resources/Resources.h"

#include "tests/support/ScratchFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// Checks pictures from two sides. One side records drawing calls through OpenPicture and
// ClosePicture and compares the playback with the same drawing made directly; the other writes
// PICT bytes by hand with pict::Writer, or damages recorded ones, and checks the decoded pixels or
// the error. Drawing goes to the current port, so a test that draws saves the port and device,
// switches to its own offscreen world and puts the saved ones back at the end. The last test
// leaves ports out and exercises the row packing by itself.
constexpr Rect kFrame = {0, 0, 60, 80};

// The check is an EXPECT because ASSERT cannot be used in a function that returns a value. The
// tests rely on a new world being white.
GWorldPtr MakeWorld(int16_t depth)
{
    GWorldPtr w = nullptr;
    EXPECT_EQ(NewGWorld(&w, depth, &kFrame, nullptr, nullptr, 0), noErr);
    return w;
}

// Lists the frame row by row as 0xRRGGBB, so index i is column i % 80 of row i / 80. GetCPixel
// reads the current port, hence the switch to w and back.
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
            // Only the upper byte of a 16-bit component is kept: 0x8000 becomes 0x80.
            out.push_back((uint32_t(c.red >> 8) << 16) | (uint32_t(c.green >> 8) << 8) | (c.blue >> 8));
        }
    SetGWorld(saved, dev);
    return out;
}

// Every kind of drawing call the recorder knows.
void Scene(GWorldPtr bits1, GWorldPtr bits32)
{
    // The calls build on the port's starting state and on one another, so two runs match only if
    // both begin in a new world.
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
    // While the polygon is open the lines are gathered instead of drawn. The last LineTo returns
    // to 40,5 and closes the triangle.
    PolyHandle poly = OpenPoly();
    MoveTo(40, 5);
    LineTo(75, 10);
    LineTo(60, 28);
    LineTo(40, 5);
    ClosePoly();
    // Xor makes the result depend on the pixels already there, so playback in a different order
    // would show up.
    PenMode(patXor);
    PaintPoly(poly);
    PenMode(patCopy);
    FramePoly(poly);
    KillPoly(poly);
    RgnHandle rgn = NewRgn();
    // The two outlines are collected into one region. The inner one lies within the outer, so it
    // cuts a hole and InvertRgn changes just the ring between them.
    OpenRgn();
    Rect r1 = {45, 45, 58, 58}, r2 = {48, 48, 54, 54};
    FrameRect(&r1);
    FrameRect(&r2);
    CloseRgn(rgn);
    InvertRgn(rgn);
    RgnHandle clip = NewRgn();
    // The clip ends before column 70 and row 50, so the line from 0,59 to 79,0 loses both of its
    // ends.
    SetRectRgn(clip, 0, 0, 70, 50);
    SetClip(clip);
    MoveTo(0, 59);
    LineTo(79, 0);
    TextSize(12);
    MoveTo(2, 58);
    // The leading \004 is the length byte of a Pascal string, counting the four letters.
    DrawString(reinterpret_cast<const unsigned char*>("\004Pict"));
    // The clip is widened again before the copies, because the second one goes to columns 70 to
    // 77, outside the clip set above.
    Rect all = {-32000, -32000, 32000, 32000};
    ClipRect(&all);
    Rect src = {0, 0, 8, 8}, dst1 = {2, 60, 10, 68}, dst32 = {10, 70, 18, 78};
    GWorldPtr current;
    // The destination is whichever port is current, so the same scene serves the direct run and
    // the recorded one.
    GetGWorld(&current, nullptr);
    CopyBits(GetPortBitMapForCopyBits(bits1), GetPortBitMapForCopyBits(current), &src, &dst1, srcOr, nullptr);
    CopyBits(GetPortBitMapForCopyBits(bits32), GetPortBitMapForCopyBits(current), &src, &dst32, srcCopy, nullptr);
    // A comment without data draws nothing, but the recorder has to store it and playback has to
    // step over it.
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
    // The three components differ, so swapped channels would change the colour.
    RGBColor c = {0x8000, 0x4000, 0xC000};
    RGBForeColor(&c);
    // Only the left four columns are painted; the rest stays white, so a shifted or mirrored copy
    // would be noticed.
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

    // This world receives the scene without any picture and is the reference for the playback.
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
    // The bytes are copied out before KillPicture frees the block, so the picture read back shares
    // nothing with the recorded one.
    std::vector<uint8_t> file(reinterpret_cast<uint8_t*>(*pic), reinterpret_cast<uint8_t*>(*pic) + size);
    // The first word holds the low 16 bits of the size: a picture of 0x12345 bytes would store
    // 0x2345. The frame takes the next 8 bytes, which puts the version opcode at offset 10.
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
    // The handle's state holds its lock and purge flags. Playback must restore them whether the
    // block came in unlocked, as here, or locked, as in the second run.
    const SignedByte state = HGetState(reread);
    DrawPicture(reread, &kFrame);
    EXPECT_EQ(QDError(), noErr);
    EXPECT_EQ(HGetState(reread), state) << "the picture's block is left as it was";
    GWorldPtr again = MakeWorld(32);
    SetGWorld(again, nullptr);
    HLock(reread);
    DrawPicture(reread, &kFrame);
    EXPECT_EQ(HGetState(reread) & kHandleLockedMask, kHandleLockedMask) << "and a locked one stays locked";
    HUnlock(reread);
    EXPECT_EQ(Pixels(again), Pixels(played));
    DisposeGWorld(again);
    SetGWorld(played, nullptr);
    std::vector<uint32_t> want = Pixels(direct), got = Pixels(played);
    int differing = 0;
    // The counter goes up for each differing pixel, but only the first 12 are reported, so the
    // total stays right without flooding the log.
    for (size_t i = 0; i < want.size(); ++i)
        if (want[i] != got[i] && differing++ < 12)
            ADD_FAILURE() << "pixel " << i % 80 << "," << i / 80 << " want " << std::hex << want[i] << " got " << got[i];
    EXPECT_EQ(differing, 0);

    // Scaled playback draws into the destination rect.
    GWorldPtr half = MakeWorld(32);
    SetGWorld(half, nullptr);
    // Half the frame in both directions, so pixel 70,50 lies outside the destination and must
    // still be white.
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
    // The region is both sources and the destination here, which must leave it unchanged.
    UnionRgn(rgn, rgn, rgn);
    Rect r3 = {25, 35, 35, 50};
    RgnHandle rgn2 = NewRgn();
    RectRgn(rgn2, &r3);
    // The rectangles overlap in rows 25 to 29 and columns 35 to 39. Their union is not a
    // rectangle, so the picture holds a region with more than a bounding box.
    UnionRgn(rgn, rgn2, rgn);
    PaintRgn(rgn);
    ClosePicture();
    Size size = GetHandleSize(pic);
    std::vector<uint8_t> good(reinterpret_cast<uint8_t*>(*pic), reinterpret_cast<uint8_t*>(*pic) + size);
    KillPicture(pic);

    // Runs damaged bytes through both ways in: validation returns the error directly, while
    // DrawPicture returns nothing and leaves it in QDError, which must therefore be read right
    // after the call.
    auto check = [&](std::vector<uint8_t> bytes, const char* why) {
        Handle h = nullptr;
        ASSERT_EQ(PtrToHand(bytes.data(), &h, static_cast<Size>(bytes.size())), noErr);
        EXPECT_EQ(QDValidatePicture(PicHandle(h)), badPictErr) << why;
        DrawPicture(PicHandle(h), &kFrame);
        EXPECT_EQ(QDError(), badPictErr) << why;
        DisposeHandle(h);
    };
    // The cuts fall inside the frame (5), right after the version opcode (12), in the middle of
    // the data, and just before the last word.
    for (size_t cut : {size_t(5), size_t(12), good.size() / 2, good.size() - 2})
        check(std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(cut)), "truncated");
    std::vector<uint8_t> badVersion = good;
    // The version word 0x02FF is at offset 12, so changing its low byte gives 0x0205.
    badVersion[13] = 0x05;
    check(badVersion, "unknown version");
    // An undefined opcode where the first drawing opcode stood.
    std::vector<uint8_t> badOp = good;
    // The size, frame, version and header take 2 + 8 + 4 + 26 = 40 bytes, so the drawing opcodes
    // begin at 40. They start at even offsets, hence the step of 2. 0x0031 is the rectangle
    // painted above.
    for (size_t i = 40; i + 1 < badOp.size(); i += 2)
        if (badOp[i] == 0x00 && badOp[i + 1] == 0x31) {
            badOp[i] = 0x00;
            badOp[i + 1] = 0x14;   // colour pixel pattern: not accepted
            break;
        }
    check(badOp, "bad opcode");
    // A region whose size runs past the end of the data.
    std::vector<uint8_t> badRgn = good;
    // 0x0081 is the painted region, and the word after it is the region's size. It becomes 0x7FF0,
    // or 32752 bytes, far more than the data that follow.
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
    // The picture now belongs to the resource file, so it is not killed here; closing the file
    // writes it out and releases it.
    AddResource(pic, FOUR_CHAR_CODE("PICT"), 128, reinterpret_cast<const unsigned char*>("\004test"));
    ASSERT_EQ(ResError(), noErr);
    CloseResFile(file);
    ASSERT_EQ(ResError(), noErr);

    // Opening the file again, read-only, makes GetPicture load the picture from disk and not from
    // the block recorded above.
    file = OpenResFile(path, fsRdPerm);
    ASSERT_GT(file, 0);
    EXPECT_FALSE(GetPicture(129));
    PicHandle stored = GetPicture(128);
    ASSERT_TRUE(stored);
    // After the size word come top, left, bottom and right at offsets 2, 4, 6 and 8, so these two
    // bytes are the right edge, 80 or 0x0050.
    const uint8_t* raw = reinterpret_cast<const uint8_t*>(*stored);
    EXPECT_EQ((raw[8] << 8) | raw[9], kFrame.right) << "frame stored big-endian";
    DrawPicture(stored, &kFrame);
    EXPECT_EQ(QDError(), noErr);
    RGBColor c;
    // 20,15 is the centre of the painted oval; 5,5 lies outside it and stays white.
    GetCPixel(20, 15, &c);
    EXPECT_EQ(c.red, 0);
    GetCPixel(5, 5, &c);
    EXPECT_EQ(c.red, 0xFFFF);
    // A resource handle is given back with ReleaseResource, before its file is closed.
    ReleaseResource(stored);
    CloseResFile(file);
    SetGWorld(saved, dev);
    DisposeGWorld(world);
}

namespace {

// A 4 x 2 image in the picture's frame at its top left, as other programs store pixel images.
constexpr Rect kImage = {0, 0, 2, 4};
// Packed as 0xRRGGBB; pixel x,y of the image is entry y * 4 + x, so entry 6, yellow, is x 2 in row
// 1.
constexpr uint32_t kColours[8] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x808080, 0xFFFF00, 0x00FFFF};

// A version-2 picture of kImage's frame holding op's bytes.
PicHandle PictureOf(const std::vector<uint8_t>& op)
{
    pict::Writer w;
    // The size word stays 0 and the picture must still validate, so a reader cannot depend on it.
    w.U16(0);
    w.R(kImage);
    w.U16(pict::kVersion);
    w.U16(0x02FF);
    w.U16(pict::kHeaderOp);
    w.U16(0xFFFE);
    w.U16(0);
    // 72 dots per inch as a 16.16 fixed-point number, once across and once down.
    w.U32(72 << 16);
    w.U32(72 << 16);
    w.R(kImage);
    w.U32(0);
    w.Bytes(op.data(), op.size());
    // Opcodes start at even offsets, so image data of odd length need a padding byte before the
    // end opcode.
    w.Align();
    w.U16(pict::kEndPic);
    Handle h = nullptr;
    EXPECT_EQ(PtrToHand(w.bytes.data(), &h, static_cast<Size>(w.bytes.size())), noErr);
    return PicHandle(h);
}

void PixMapFields(pict::Writer& w, uint16_t rowBytes, int16_t packType, int16_t pixelType, int16_t pixelSize,
                  int16_t cmpCount, int16_t cmpSize)
{
    // The high bit of the row bytes marks a pixel map as opposed to a one-bit bitmap. The fields
    // have fixed places, 46 bytes in total, so neither their order nor their widths may change.
    w.U16(0x8000 | rowBytes);
    w.R(kImage);
    w.U16(0);
    w.U16(static_cast<uint16_t>(packType));
    w.U32(0);
    w.U32(72 << 16);
    w.U32(72 << 16);
    w.U16(static_cast<uint16_t>(pixelType));
    w.U16(static_cast<uint16_t>(pixelSize));
    w.U16(static_cast<uint16_t>(cmpCount));
    w.U16(static_cast<uint16_t>(cmpSize));
    w.U32(0);
    w.U32(0);
    w.U32(0);
}

void CopyRects(pict::Writer& w)
{
    // Source and destination are the same rectangle, so any scaling comes from the rectangle given
    // to DrawPicture.
    w.R(kImage);
    w.R(kImage);
    w.U16(srcCopy);
}

uint8_t Red(uint32_t c) { return uint8_t(c >> 16); }
uint8_t Green(uint32_t c) { return uint8_t(c >> 8); }
uint8_t Blue(uint32_t c) { return uint8_t(c); }

// Direct pixels of 32 bits: packType 1 (rows of A R G B), 2 (rows of R G B) or 4 and the default 0 (rows of
// component planes, packed; cmpCount 4 with an alpha plane first).
std::vector<uint8_t> Direct32(int16_t packType, int16_t cmpCount)
{
    pict::Writer w;
    w.U16(pict::kDirectBitsRect);
    w.U32(0xFF);
    // The row bytes stay 16, four pixels of four bytes, even where less is stored: a packType 2
    // row has 12 bytes.
    PixMapFields(w, 16, packType, 16, 32, cmpCount, 8);
    CopyRects(w);
    for (int y = 0; y < 2; ++y) {
        std::vector<uint8_t> row;
        for (int x = 0; x < 4; ++x) {
            const uint32_t c = kColours[y * 4 + x];
            if (packType == 1)
                row.insert(row.end(), {0, Red(c), Green(c), Blue(c)});
            else if (packType == 2)
                row.insert(row.end(), {Red(c), Green(c), Blue(c)});
        }
        if (packType == 4 || packType == 0) {
            row.assign(size_t(4 * cmpCount), 0);
            // With four components the row is 16 bytes: the alpha plane at 0 keeps its zeros, and
            // red, green and blue start at 4, 8 and 12. With three they start at 0, 4 and 8 of 12
            // bytes.
            const size_t first = cmpCount == 4 ? 4 : 0;
            for (int x = 0; x < 4; ++x) {
                const uint32_t c = kColours[y * 4 + x];
                row[first + x] = Red(c);
                row[first + 4 + x] = Green(c);
                row[first + 8 + x] = Blue(c);
            }
            std::vector<uint8_t> packed;
            pict::PackBits(row.data(), row.size(), &packed);
            // One byte is enough for the packed length because the row bytes are small; rows of
            // more than 250 bytes use a two-byte count.
            w.U8(static_cast<uint32_t>(packed.size()));
            w.Bytes(packed.data(), packed.size());
        } else {
            w.Bytes(row.data(), row.size());
        }
    }
    return w.bytes;
}

// Direct pixels of 16 bits (x R5 G5 B5), rows as they are.
std::vector<uint8_t> Direct16()
{
    pict::Writer w;
    w.U16(pict::kDirectBitsRect);
    w.U32(0xFF);
    PixMapFields(w, 8, 1, 16, 16, 3, 5);
    CopyRects(w);
    // Each component keeps its upper five bits: 0x808080 becomes 16, 16, 16 and is stored as
    // 0x4210.
    for (uint32_t c : kColours)
        w.U16(((Red(c) >> 3) << 10) | ((Green(c) >> 3) << 5) | (Blue(c) >> 3));
    return w.bytes;
}

// Indexed pixels of depth 2 or 8 with a table giving value v the colour kColours[7 - v] (depth 2: values 0-3
// only, the image's pixels x mod 4).
std::vector<uint8_t> Indexed(int16_t depth)
{
    pict::Writer w;
    w.U16(pict::kPackBitsRect);
    const int values = depth == 8 ? 8 : 4;
    // Four 2-bit pixels fit in one byte, but row bytes must be even, so that row takes 2. Rows
    // shorter than 8 bytes are stored unpacked and without a length, which is why none is written
    // below.
    PixMapFields(w, depth == 8 ? 4 : 2, 0, 0, depth, 1, depth);
    w.U32(0);
    w.U16(0);
    // The table stores its entry count less one: 7 for depth 8 and 3 for depth 2.
    w.U16(static_cast<uint16_t>(values - 1));
    for (int v = 0; v < values; ++v) {
        const uint32_t c = kColours[7 - v];
        w.U16(static_cast<uint16_t>(v));
        // Multiplying by 0x101 repeats the byte in both halves, so 0x80 becomes 0x8080 and 0xFF
        // reaches the full 0xFFFF.
        w.U16(Red(c) * 0x101u);
        w.U16(Green(c) * 0x101u);
        w.U16(Blue(c) * 0x101u);
    }
    CopyRects(w);
    for (int y = 0; y < 2; ++y) {
        if (depth == 8) {
            for (int x = 0; x < 4; ++x)
                w.U8(static_cast<uint32_t>(y * 4 + x));
        } else {
            // In binary 00 01 10 11, one pair of bits per pixel from the left; the zero byte after
            // it pads the row.
            w.U8(0x1B);   // 0 1 2 3
            w.U8(0);
        }
    }
    return w.bytes;
}

}  // namespace

// Stored pixel images of every depth and arrangement draw their colours, at their size and scaled twice over.
TEST(Picture, PixelImagesOfEveryFormatDrawTheirColours)
{
    // Gives the colour expected after the trip through five bits: 0x80 is cut to 16 and widened to
    // 16 * 255 / 31 = 131, or 0x83, while 0 and 0xFF come back unchanged.
    auto sixteen = [](uint32_t c) {
        auto five = [](uint32_t v) { return ((v >> 3) * 255 / 31) & 0xFF; };
        return (five(Red(c)) << 16) | (five(Green(c)) << 8) | five(Blue(c));
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> op;
        std::function<uint32_t(int x, int y)> want;
    };
    const Case cases[] = {
        {"32-bit A R G B", Direct32(1, 3), [](int x, int y) { return kColours[y * 4 + x]; }},
        {"32-bit R G B", Direct32(2, 3), [](int x, int y) { return kColours[y * 4 + x]; }},
        {"32-bit planes", Direct32(4, 3), [](int x, int y) { return kColours[y * 4 + x]; }},
        {"32-bit planes with alpha", Direct32(4, 4), [](int x, int y) { return kColours[y * 4 + x]; }},
        {"32-bit default packing", Direct32(0, 3), [](int x, int y) { return kColours[y * 4 + x]; }},
        {"16-bit", Direct16(), [&](int x, int y) { return sixteen(kColours[y * 4 + x]); }},
        {"8-bit indexed", Indexed(8), [](int x, int y) { return kColours[7 - (y * 4 + x)]; }},
        {"2-bit indexed", Indexed(2), [](int x, int) { return kColours[7 - x]; }},
    };
    CGrafPtr saved;
    GDHandle dev;
    GetGWorld(&saved, &dev);
    GWorldPtr world = MakeWorld(32);
    SetGWorld(world, nullptr);
    for (const Case& c : cases) {
        PicHandle pic = PictureOf(c.op);
        ASSERT_EQ(QDValidatePicture(pic), noErr) << c.name;
        for (int scale : {1, 2}) {
            // The previous case ended at double size, so without erasing, its pixels would remain
            // where this image must leave white.
            EraseRect(&kFrame);
            const Rect to = {0, 0, int16_t(2 * scale), int16_t(4 * scale)};
            DrawPicture(pic, &to);
            EXPECT_EQ(QDError(), noErr) << c.name;
            // Both loops go one pixel beyond the destination, to catch an image drawn a row or
            // column too large.
            for (int16_t v = 0; v < to.bottom + 1; ++v)
                for (int16_t h = 0; h < to.right + 1; ++h) {
                    RGBColor got;
                    GetCPixel(h, v, &got);
                    const uint32_t have = (uint32_t(got.red >> 8) << 16) | (uint32_t(got.green >> 8) << 8) | (got.blue >> 8);
                    // Dividing by the scale finds the source pixel: at scale 2, pixel 5,3 comes
                    // from image pixel 2,1. Beyond the edges white is expected.
                    const uint32_t want = h < to.right && v < to.bottom ? c.want(h / scale, v / scale) : 0xFFFFFF;
                    EXPECT_EQ(have, want) << c.name << " at scale " << scale << ", pixel " << h << "," << v;
                }
        }
        KillPicture(pic);
    }
    SetGWorld(saved, dev);
    DisposeGWorld(world);
}

// A wider image in component planes: runs of sixteen pixels and the rest, each pixel of a row its own colour;
// rows repeat the one before them and change back (a repeated row is drawn from the row it repeats).
TEST(Picture, WidePlanarImageDrawsEveryPixel)
{
    // 37 columns are two runs of sixteen and five left over.
    constexpr int16_t kWidth = 37, kHeight = 7;
    const Rect image = {0, 0, kHeight, kWidth};
    // Rows of the same kind are identical: rows 1, 3 and 4 repeat the row before them. Row 5 goes
    // back to kind 0 after kind 1, so reusing the last drawn row there would give the wrong green.
    constexpr int kRowKind[kHeight] = {0, 0, 1, 1, 1, 0, 2};
    auto colour = [&](int x, int y) {
        // The components stay within a byte: red rises to 216, green reaches 180 and blue falls
        // from 255 to 75.
        return uint32_t(x * 6) << 16 | uint32_t(kRowKind[y] * 90) << 8 | uint32_t(255 - x * 5);
    };
    pict::Writer w;
    w.U16(0);
    w.R(image);
    w.U16(pict::kVersion);
    w.U16(0x02FF);
    w.U16(pict::kHeaderOp);
    w.U16(0xFFFE);
    w.U16(0);
    w.U32(72 << 16);
    w.U32(72 << 16);
    w.R(image);
    w.U32(0);
    w.U16(pict::kDirectBitsRect);
    w.U32(0xFF);
    // Row bytes count four bytes per pixel, 148 here, although only three planes, 111 bytes, are
    // packed for a row. 148 also keeps the packed length in one byte.
    w.U16(0x8000 | (kWidth * 4));
    w.R(image);
    for (uint32_t v : {0u, 4u})
        w.U16(v);   // version, packType 4
    w.U32(0);
    w.U32(72 << 16);
    w.U32(72 << 16);
    for (uint32_t v : {16u, 32u, 3u, 8u})
        w.U16(v);   // pixelType, pixelSize, cmpCount, cmpSize
    w.U32(0);
    w.U32(0);
    w.U32(0);
    w.R(image);
    w.R(image);
    w.U16(srcCopy);
    for (int y = 0; y < kHeight; ++y) {
        std::vector<uint8_t> planes(size_t(3 * kWidth));
        for (int x = 0; x < kWidth; ++x) {
            // Red, green and blue start at 0, 37 and 74, and the casts keep just the low byte of
            // the shifted colour.
            planes[size_t(x)] = uint8_t(colour(x, y) >> 16);
            planes[size_t(kWidth + x)] = uint8_t(colour(x, y) >> 8);
            planes[size_t(2 * kWidth + x)] = uint8_t(colour(x, y));
        }
        std::vector<uint8_t> packed;
        pict::PackBits(planes.data(), planes.size(), &packed);
        w.U8(static_cast<uint32_t>(packed.size()));
        w.Bytes(packed.data(), packed.size());
    }
    w.Align();
    w.U16(pict::kEndPic);
    Handle h = nullptr;
    ASSERT_EQ(PtrToHand(w.bytes.data(), &h, static_cast<Size>(w.bytes.size())), noErr);
    CGrafPtr saved;
    GDHandle dev;
    GetGWorld(&saved, &dev);
    GWorldPtr world = MakeWorld(32);
    SetGWorld(world, nullptr);
    // The destination equals the picture's frame, so no scaling takes place and pixels can be
    // compared one to one.
    DrawPicture(PicHandle(h), &image);
    EXPECT_EQ(QDError(), noErr);
    for (int16_t v = 0; v < kHeight; ++v)
        for (int16_t x = 0; x < kWidth; ++x) {
            RGBColor got;
            GetCPixel(x, v, &got);
            const uint32_t have = (uint32_t(got.red >> 8) << 16) | (uint32_t(got.green >> 8) << 8) | (got.blue >> 8);
            EXPECT_EQ(have, colour(x, v)) << "pixel " << x << "," << v;
        }
    SetGWorld(saved, dev);
    DisposeGWorld(world);
    DisposeHandle(h);
}

// Packed rows unpack to what was packed, whatever the mix of literal and repeated runs and however close to
// either end a run lies; data that overrun either side, or fall short of the row, are refused.
TEST(Picture, PackedRowsUnpackExactlyAndOverrunsAreRefused)
{
    // The fixed seed produces the same rows on each run, so the length and trial in a failure
    // message identify the row again.
    std::mt19937 random(7);
    // The lengths lie around 16 and 32, and the last two exceed the 128 bytes that a single packed
    // run can cover.
    for (size_t length : {size_t(1), size_t(15), size_t(16), size_t(17), size_t(33), size_t(216), size_t(1000)}) {
        for (int trial = 0; trial < 40; ++trial) {
            std::vector<uint8_t> row(length);
            for (size_t i = 0; i < length;) {
                // Odd trials use runs of up to 40 bytes and even ones up to 6, cut off at the end
                // of the row. The short ones make literal and repeated runs alternate often.
                const size_t run = std::min<size_t>(length - i, 1 + random() % (trial % 2 ? 40 : 6));
                const uint8_t value = uint8_t(random());
                const bool repeated = random() % 2;
                for (size_t k = 0; k < run; ++k)
                    row[i + k] = repeated ? value : uint8_t(random());
                i += run;
            }
            std::vector<uint8_t> packed;
            pict::PackBits(row.data(), row.size(), &packed);
            // The 32 extra bytes of 0xAB act as a guard: if unpacking writes beyond the row, fewer
            // than 32 of them are left.
            std::vector<uint8_t> out(length + 32, 0xAB);
            ASSERT_TRUE(pict::UnpackBits(packed.data(), packed.size(), out.data(), length)) << length;
            EXPECT_TRUE(std::equal(row.begin(), row.end(), out.begin())) << length << " trial " << trial;
            EXPECT_EQ(std::count(out.begin() + long(length), out.end(), 0xAB), 32) << "nothing past the row";
            // A one-byte row is left out, since the shortened output would be empty.
            if (length > 1) {
                EXPECT_FALSE(pict::UnpackBits(packed.data(), packed.size(), out.data(), length - 1)) << "overrun";
            }
            // The packed data run out one byte before this output is full, which must count as a
            // failure and not as a shorter row.
            EXPECT_FALSE(pict::UnpackBits(packed.data(), packed.size(), out.data(), length + 1)) << "short";
        }
    }
    // A literal run longer than the data left, and a repeat with no byte to repeat.
    std::vector<uint8_t> literal(40, 0x11);
    // A count byte of 30 announces 31 literal bytes, but only 19 of the 20 bytes passed in follow
    // it. The output has room for 31, so the missing input is the only reason to refuse.
    literal[0] = 30;
    uint8_t out[64];
    EXPECT_FALSE(pict::UnpackBits(literal.data(), 20, out, 31));
    // 0x02 copies the three bytes after it. 0xFE asks for 257 - 254 = 3 copies of the next byte,
    // which is missing; with it the output of 6 would have been filled exactly.
    const uint8_t bare[] = {0x02, 1, 2, 3, 0xFE};
    EXPECT_FALSE(pict::UnpackBits(bare, sizeof bare, out, 6));
}
