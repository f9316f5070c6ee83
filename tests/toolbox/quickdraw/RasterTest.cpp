// RasterTest.cpp - drawing into off-screen worlds and reading the pixels back: shapes with pen sizes and
// transfer modes, clipping by regions, CopyBits modes, the 15 x 15 hit world and the one-bit ink world.
#include "toolbox/quickdraw/QuickDraw.h"

#include "tests/toolbox/quickdraw/QuickDrawTestSupport.h"

#include "toolbox/quickdraw/PortSurface.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Rows of '#' (black) and '.' for a small area, top to bottom.
std::string Ascii(int16_t width, int16_t height)
{
    // IsBlack reads the current port through GetCPixel, so the wanted world must be current and
    // its origin must put (0, 0) at the top-left pixel. Arguments go width first, the reverse of a
    // Rect's row-first order.
    std::string out;
    for (int16_t v = 0; v < height; ++v) {
        for (int16_t h = 0; h < width; ++h)
            out += IsBlack(h, v) ? '#' : '.';
        // The newline after the last row counts too, so an expected string of eight rows ends in
        // "\n".
        out += '\n';
    }
    return out;
}

const Rect kBox = {1, 1, 7, 9};   // top 1, left 1, bottom 7, right 9

// One drawing with the pen it uses and the picture it must leave. The closure takes no arguments
// and draws into whichever world is current when the loop calls it.
struct ShapeCase {
    const char* name;
    std::function<void()> draw;
    int16_t penW, penH;
    const char* expected;   // 10 x 8
};

}  // namespace

// The box covers rows 1-6 and columns 1-8 of a world of 8 rows by 10 columns, so a one-pixel white
// margin shows paint that strays over an edge.
TEST(Raster, ShapesWithPenSizes)
{
    Rect box = kBox;
    // A frame lies inside its rectangle: a pen of 3 by 3 takes three rows from the top and three
    // from the bottom of the six, leaving no hole. A line's pen hangs right of and below its
    // points instead, so the 2 by 2 line from (1, 1) to (5, 1) covers columns 1-6 and rows 1-2.
    // Arc angles run clockwise from twelve o'clock, so 0 to 90 is the upper right quarter.
    const ShapeCase cases[] = {
        {"FrameRect 1x1", [&] { FrameRect(&box); }, 1, 1,
         "..........\n.########.\n.#......#.\n.#......#.\n.#......#.\n.#......#.\n.########.\n..........\n"},
        {"FrameRect 2x1", [&] { FrameRect(&box); }, 2, 1,
         "..........\n.########.\n.##....##.\n.##....##.\n.##....##.\n.##....##.\n.########.\n..........\n"},
        {"FrameRect 3x3 fills", [&] { FrameRect(&box); }, 3, 3,
         "..........\n.########.\n.########.\n.########.\n.########.\n.########.\n.########.\n..........\n"},
        {"PaintRect", [&] { PaintRect(&box); }, 1, 1,
         "..........\n.########.\n.########.\n.########.\n.########.\n.########.\n.########.\n..........\n"},
        {"PaintOval", [&] { PaintOval(&box); }, 1, 1,
         "..........\n...####...\n..######..\n.########.\n.########.\n..######..\n...####...\n..........\n"},
        {"LineTo 1x1", [] { MoveTo(1, 1); LineTo(8, 4); }, 1, 1,
         "..........\n.##.......\n...##.....\n.....##...\n.......##.\n..........\n..........\n..........\n"},
        {"LineTo 2x2", [] { MoveTo(1, 1); LineTo(5, 1); }, 2, 2,
         "..........\n.######...\n.######...\n..........\n..........\n..........\n..........\n..........\n"},
        {"LineTo 3x2 diagonal", [] { MoveTo(1, 1); LineTo(4, 4); }, 3, 2,
         "..........\n.###......\n.####.....\n..####....\n...####...\n....###...\n..........\n..........\n"},
        {"PenSize 0 draws nothing", [] { MoveTo(1, 1); LineTo(8, 4); }, 0, 1,
         "..........\n..........\n..........\n..........\n..........\n..........\n..........\n..........\n"},
        {"PaintArc 90 from 0", [&] { PaintArc(&box, 0, 90); }, 1, 1,
         "..........\n.....##...\n.....###..\n.....####.\n..........\n..........\n..........\n..........\n"},
    };
    for (const ShapeCase& c : cases) {
        // A new world for each case starts white, so ink from one case cannot satisfy or spoil the
        // next. The Rect is {top, left, bottom, right}: 8 rows, 10 columns.
        World w(32, Rect{0, 0, 8, 10});
        // The pen size belongs to the port, so it is set after the world becomes current and
        // before the shape is drawn.
        PenSize(c.penW, c.penH);
        c.draw();
        EXPECT_EQ(Ascii(10, 8), c.expected) << c.name;
    }
}

TEST(Raster, TransferModesOnEveryDepth)
{
    // Pen modes over a half-black background: left half black, right half white.
    struct ModeCase { int16_t mode; const char* pattern; const char* expected; };
    // Trace of patOr with gray: row 0 of the pattern is 0xAA, 10101010, so columns 4-7 get "#.#."
    // beside the black half. Row 1 is 0x55 and gives ".#.#". With patXor a black pattern swaps the
    // halves; with patBic it clears to white wherever the pattern is black; the notPat modes
    // invert the pattern first, so notPatOr with white blackens everything.
    const ModeCase cases[] = {
        {patCopy, "black", "####....\n####....\n"},   // background painted below
        {patCopy, "white", "........\n........\n"},
        {patOr, "white", "####....\n####....\n"},
        {patOr, "gray", "#####.#.\n####.#.#\n"},   // 0xAA over 0x55, device-aligned
        {patXor, "black", "....####\n....####\n"},
        {patBic, "black", "........\n........\n"},
        {notPatCopy, "black", "........\n........\n"},
        {notPatOr, "white", "########\n########\n"},
    };
    // The same expectations hold at 1, 8 and 32 bits because the cases use nothing but black and
    // white, which each of these depths can hold.
    for (int16_t depth : {1, 8, 32}) {
        for (const ModeCase& c : cases) {
            World w(depth, Rect{0, 0, 2, 8});
            Rect left = {0, 0, 2, 4}, all = {0, 0, 2, 8};
            // The black half must be laid down before PenPat and PenMode, while the pen still has
            // its initial state. Set earlier, the case's own pattern and mode would shape the
            // background as well.
            PaintRect(&left);
            Pattern pat;
            std::string p = c.pattern;
            if (p == "black") GetQDGlobalsBlack(&pat);
            else if (p == "white") GetQDGlobalsWhite(&pat);
            else GetQDGlobalsGray(&pat);
            PenPat(&pat);
            PenMode(c.mode);
            PaintRect(&all);
            std::string expected = c.expected;
            // Copying a black pattern replaces both halves, so this case expects eight black
            // columns in place of the table's string, which shows the background alone.
            if (c.mode == patCopy && p == "black")
                expected = "########\n########\n";
            EXPECT_EQ(Ascii(8, 2), expected) << "mode " << c.mode << " " << p << " depth " << depth;
        }
    }
}

TEST(Raster, ColoursAndVerbs)
{
    // The steps share this one world, and each reads pixels left by the one before: red, then
    // blue, then yellow in the square, and the corner pixel for the hilite part. Moving a step
    // changes what the later ones start from.
    World w(32, Rect{0, 0, 10, 10});
    Rect r = {2, 2, 8, 8};
    // The classic red constant is not pure red: its high bytes are 0xDD for red and 0x08 for
    // green. Only high bytes are compared because a 32-bit pixel keeps eight bits per channel.
    ForeColor(redColor);
    PaintRect(&r);
    RGBColor c;
    GetCPixel(4, 4, &c);
    EXPECT_EQ(c.red >> 8, 0xDD);
    EXPECT_EQ(c.green >> 8, 0x08);
    RGBColor blue = {0, 0, 0xFFFF};
    RGBBackColor(&blue);
    // EraseRect fills with the background colour, so the square turns blue although the foreground
    // is still red.
    EraseRect(&r);
    GetCPixel(4, 4, &c);
    EXPECT_EQ(c.blue, 0xFFFF);
    EXPECT_EQ(c.red, 0);
    // This puts black and white back as the port's colours. With blue still the background, the
    // hilite step below, which exchanges background-coloured pixels, would not turn the white
    // corner pixel green.
    ColorNormal();
    InvertRect(&r);   // blue -> yellow
    GetCPixel(4, 4, &c);
    EXPECT_EQ(c.red, 0xFFFF);
    EXPECT_EQ(c.blue, 0);
    GetCPixel(0, 0, &c);
    EXPECT_EQ(c.red, 0xFFFF) << "outside untouched";
    // Hilite: armed by clearing bit 7, exchanges background and hilite colours once.
    Rect small = {0, 0, 1, 1};
    RGBColor green = {0, 0xFFFF, 0};
    HiliteColor(&green);
    // Masking with ~0x80 clears bit 7 and keeps the other seven: 0xFF becomes 0x7F. The cast is
    // there because the arithmetic is done in int.
    LMSetHiliteMode(static_cast<uint8_t>(LMGetHiliteMode() & ~0x80));
    InvertRect(&small);
    // The pixel was white, the background colour, so the armed inversion gives green. A plain
    // inversion would have given black, which the green check rules out.
    GetCPixel(0, 0, &c);
    EXPECT_EQ(c.green, 0xFFFF);
    EXPECT_EQ(c.red, 0);
    // The inversion itself set the bit again, so a second InvertRect would be an ordinary one.
    EXPECT_TRUE(LMGetHiliteMode() & 0x80);
    // An armed inversion that paints nothing (the pen hidden, the clip empty) spends the request all the same:
    // left armed, the next unrelated inversion would be taken for a highlight.
    const Rect none = {0, 0, 0, 0};
    const Rect wide = {-32767, -32767, 32767, 32767};
    for (bool hidden : {true, false}) {
        // Arming has to be repeated in each round because the previous inversion used up the
        // request.
        LMSetHiliteMode(static_cast<uint8_t>(LMGetHiliteMode() & ~0x80));
        if (hidden)
            HidePen();
        else
            ClipRect(&none);
        InvertRect(&small);
        // The blocking state is undone before the next round, so the empty clip is tried with a
        // visible pen. HidePen and ShowPen must stay paired, since QuickDraw counts them as a
        // nesting level.
        if (hidden)
            ShowPen();
        else
            ClipRect(&wide);
        EXPECT_TRUE(LMGetHiliteMode() & 0x80) << (hidden ? "hidden pen" : "empty clip");
    }
    // A hilite inversion that did paint would have exchanged this green pixel back to white.
    GetCPixel(0, 0, &c);
    EXPECT_EQ(c.green, 0xFFFF) << "nothing was painted";
    // Three different channel values reveal swapped channels. The low bytes are lost in a 32-bit
    // pixel: 0x1234 is compared as 0x12 only.
    RGBColor set = {0x1234, 0x5678, 0x9ABC};
    SetCPixel(9, 9, &set);
    GetCPixel(9, 9, &c);
    EXPECT_EQ(c.red >> 8, 0x12);
    EXPECT_EQ(c.blue >> 8, 0x9A);
}

TEST(Raster, ClippingByRegionsAndOrigin)
{
    World w(32, Rect{0, 0, 8, 8});
    RgnHandle clip = NewRgn();
    // Between OpenRgn and CloseRgn the frames are recorded as outlines and not drawn. A point
    // enclosed by both outlines counts as outside, so rows and columns 2-5 become the hole.
    OpenRgn();
    Rect outer = {0, 0, 8, 8}, inner = {2, 2, 6, 6};
    FrameRect(&outer);
    FrameRect(&inner);
    CloseRgn(clip);   // a ring
    SetClip(clip);
    Rect all = {0, 0, 8, 8};
    // The rectangle covers the whole world, so the white square left in the middle can come only
    // from the clip.
    PaintRect(&all);
    EXPECT_EQ(Ascii(8, 8), "########\n########\n##....##\n##....##\n##....##\n##....##\n########\n########\n");
    // The full clip replaces the ring, and the erase then gives the origin part a white start.
    // Both use the coordinates in force before the origin moves.
    ClipRect(&all);
    EraseRect(&all);
    // After SetOrigin(10, 10) local (10, 10) is the top-left pixel; the clip stays in local coordinates.
    SetOrigin(10, 10);
    Rect wide = {-100, -100, 100, 100};
    // With the origin at (10, 10) the port shows local coordinates 10 to 17, and the clip of 0 to
    // 8 set above would miss them entirely. It has to be widened before the paint.
    ClipRect(&wide);
    Rect r = {10, 10, 12, 12};
    PaintRect(&r);
    Rect bounds;
    // The port's bounds move with the origin, so the left edge reads 10 although no pixel has
    // moved.
    GetPortBounds(w.world, &bounds);
    EXPECT_EQ(bounds.left, 10);
    EXPECT_EQ(QDPortOrigin(w.world).h, 10);
    // Back at origin zero, the square painted at local (10, 10) to (11, 11) is read at (0, 0) to
    // (1, 1), and (2, 2) is the first pixel beyond it.
    SetOrigin(0, 0);
    EXPECT_TRUE(IsBlack(0, 0));
    EXPECT_TRUE(IsBlack(1, 1));
    EXPECT_FALSE(IsBlack(2, 2));
    DisposeRgn(clip);
}

TEST(Raster, HitWorldReadsTheClickPixel)
{
    // The hit test's world: 32-bit, 15 x 15; the origin puts the click one pixel right of and below the
    // top-left pixel, which is read back.
    World w(32, Rect{0, 0, 15, 15});
    // With the origin at (h - 1, v - 1), the top-left pixel stands for that point of the element's
    // coordinates. A click at (120, 110) reads (119, 109), the element's last pixel, and hits; a
    // click at (121, 110) reads column 120 and misses.
    auto hit = [&](const Rect& element, int16_t h, int16_t v) {
        Rect bounds = {0, 0, 15, 15}, huge = {-32000, -32000, 32000, 32000};
        // The calls share one world, so ink from the previous click has to go first, or a miss
        // would read the old hit.
        EraseRect(&bounds);
        EraseRect(&huge);
        SetOrigin(static_cast<int16_t>(h - 1), static_cast<int16_t>(v - 1));
        PaintRect(&element);
        // Returning to origin zero lets GetCPixel(0, 0) name the top-left pixel, and lets the next
        // call's erase start from the same coordinates.
        SetOrigin(0, 0);
        RGBColor c;
        GetCPixel(0, 0, &c);
        return c.red == 0;
    };
    Rect element = {100, 100, 110, 120};   // rows 100-109, columns 100-119
    EXPECT_TRUE(hit(element, 101, 101)) << "pixel (100, 100) is painted";
    EXPECT_FALSE(hit(element, 100, 100)) << "the pixel read is up-left of the click";
    EXPECT_TRUE(hit(element, 120, 110));
    EXPECT_FALSE(hit(element, 121, 110));
    // The foreground colour stays with the port, so the closure now paints white, and the element
    // is covered but reads as a miss.
    ForeColor(whiteColor);
    EXPECT_FALSE(hit(element, 101, 101)) << "white on white is no hit";
    ForeColor(blackColor);
}

TEST(Raster, OneBitInkWorldHoldsGlyphInk)
{
    World w(1, Rect{0, 0, 24, 24});
    PixMapHandle pm = GetGWorldPixMap(w.world);
    // The pixels are locked before their address is taken and stay locked until the raw reads
    // below are done.
    ASSERT_TRUE(LockPixels(pm));
    EXPECT_EQ(GetPixDepth(pm), 1);
    int32_t rowBytes = GetPixRowBytes(pm);
    // Rows are padded to whole four-byte units. 24 one-bit pixels need three bytes, so the step
    // from row to row must be rowBytes and not the width divided by eight.
    EXPECT_EQ(rowBytes % 4, 0);
    TextSize(18);
    MoveTo(2, 18);
    DrawChar('I');
    // Ink lies in the most-significant-first bits of the rows, within the character's box.
    const uint8_t* base = reinterpret_cast<const uint8_t*>(GetPixBaseAddr(pm));
    // The extremes start reversed so that the first inked pixel sets all four. If nothing is
    // drawn, bottom - top is -1 - 24 = -25 and the height check fails.
    int top = 24, bottom = -1, left = 24, right = -1;
    // Pixel x sits in byte x / 8 under the mask 0x80 >> (x % 8): for x = 10 that is byte 1, mask
    // 0x20.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            if (base[y * rowBytes + x / 8] & (0x80 >> (x % 8))) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
                // A set bit must also read as black through GetCPixel, which ties the raw layout
                // to the port's own view of the pixel.
                EXPECT_TRUE(IsBlack(static_cast<int16_t>(x), static_cast<int16_t>(y)));
            }
    EXPECT_GE(top, 2);
    EXPECT_LE(bottom, 18);
    EXPECT_GE(left, 2);
    EXPECT_LT(right, 2 + CharWidth('I'));
    EXPECT_GT(bottom - top, 8) << "an 18-pixel capital I is tall";
    UnlockPixels(pm);
}

TEST(Raster, CopyBitsModesBetweenDepths)
{
    GWorldPtr src = nullptr;
    // Two rows by four columns. The one-bit source is built once, kept unchanged, and used by the
    // mode cases and the scaling case, so it is disposed only at the end.
    Rect r = {0, 0, 2, 4};
    ASSERT_EQ(NewGWorld(&src, 1, &r, nullptr, nullptr, 0), noErr);
    CGrafPtr savedPort;
    GDHandle savedDevice;
    // The port in force is saved before the source becomes current and restored after it is
    // painted. The World objects below then save and return to that port, not to the source.
    GetGWorld(&savedPort, &savedDevice);
    SetGWorld(src, nullptr);
    Rect ink = {0, 0, 2, 2};   // left half black
    PaintRect(&ink);
    SetGWorld(savedPort, savedDevice);

    struct CopyCase { int16_t mode; const char* expected; };
    // Each row of the source is "##.." and each row of the destination ".#.#". Or gives "##.#",
    // xor "#..#"; srcBic clears the destination where the source is black, leaving "...#";
    // notSrcCopy writes the inverted source "..##" and ignores the destination.
    const CopyCase cases[] = {
        {srcCopy, "##..\n##..\n"}, {srcOr, "##.#\n##.#\n"}, {srcXor, "#..#\n#..#\n"}, {srcBic, "...#\n...#\n"},
        {notSrcCopy, "..##\n..##\n"}, {ditherCopy, "##..\n##..\n"},
    };
    for (int16_t depth : {1, 8, 32}) {
        for (const CopyCase& c : cases) {
            World w(depth, Rect{0, 0, 2, 4});
            Rect dstInk = {0, 1, 2, 2}, dstInk2 = {0, 3, 2, 4};   // destination: columns 1 and 3 black
            PaintRect(&dstInk);
            PaintRect(&dstInk2);
            // The source stays one bit deep while the destination varies, so each mode is also a
            // depth conversion. Equal rectangles mean no scaling, and the null region adds no
            // further clipping.
            CopyBits(GetPortBitMapForCopyBits(src), GetPortBitMapForCopyBits(w.world), &r, &r, c.mode, nullptr);
            std::string expected = c.expected;
            if (c.mode == srcOr) expected = "##.#\n##.#\n";
            EXPECT_EQ(Ascii(4, 2), expected) << "mode " << c.mode << " depth " << depth;
        }
    }
    // Scaling and a mask region.
    {
        World w(32, Rect{0, 0, 4, 8});
        Rect big = {0, 0, 4, 8};
        RgnHandle mask = NewRgn();
        // SetRectRgn takes left, top, right, bottom, so the mask is rows 0-1 across eight columns.
        // Scaling doubles both directions: source columns 0-1 become 0-3 and the two rows become
        // four, of which the mask lets the upper two through.
        SetRectRgn(mask, 0, 0, 8, 2);
        CopyBits(GetPortBitMapForCopyBits(src), GetPortBitMapForCopyBits(w.world), &r, &big, srcCopy, mask);
        EXPECT_EQ(Ascii(8, 4), "####....\n####....\n........\n........\n");
        DisposeRgn(mask);
    }
    // A colour copy 32 -> 8 -> 32 keeps the standard colours.
    {
        World w32(32, Rect{0, 0, 1, 1});
        ForeColor(redColor);
        RGBColor pure = {0xFFFF, 0, 0};
        // This overrides the classic red, whose channels are not at full strength, so that the
        // value read back can be compared exactly.
        RGBForeColor(&pure);
        Rect one = {0, 0, 1, 1};
        PaintRect(&one);
        GWorldPtr eight = nullptr;
        ASSERT_EQ(NewGWorld(&eight, 8, &one, nullptr, nullptr, 0), noErr);
        CopyBits(GetPortBitMapForCopyBits(w32.world), GetPortBitMapForCopyBits(eight), &one, &one, srcCopy, nullptr);
        // The world is wiped so the red read below must come from the second copy. White also has
        // red at 0xFFFF, so the green check is the one that tells the copy from the wiped pixel.
        EraseRect(&one);
        CopyBits(GetPortBitMapForCopyBits(eight), GetPortBitMapForCopyBits(w32.world), &one, &one, srcCopy, nullptr);
        RGBColor c;
        GetCPixel(0, 0, &c);
        EXPECT_EQ(c.red, 0xFFFF);
        EXPECT_EQ(c.green, 0);
        DisposeGWorld(eight);
        ForeColor(blackColor);
    }
    DisposeGWorld(src);
}

TEST(Raster, TextMeasuresAndBottleneckCanBeReplaced)
{
    World w(32, Rect{0, 0, 40, 200});
    TextFont(0);
    TextSize(12);
    // The leading \005 is the length byte of a Pascal string, which StringWidth and DrawString
    // read. TextWidth and MeasureText take the bare characters and a count instead.
    const unsigned char hello[] = "\005Hello";
    int16_t width = StringWidth(hello);
    EXPECT_GT(width, 20);
    EXPECT_LT(width, 50);
    EXPECT_EQ(TextWidth("Hello", 0, 5), width);
    // Five characters have six positions: entry 0 is the start and entry 5 the full width, so the
    // array needs one more element than the text.
    int16_t locs[6];
    MeasureText(5, "Hello", locs);
    EXPECT_EQ(locs[0], 0);
    EXPECT_EQ(locs[5], width);
    for (int i = 1; i <= 5; ++i)
        EXPECT_GT(locs[i], locs[i - 1]);
    // One pixel of slack allows for rounding a position inside a run differently from a single
    // character's width.
    EXPECT_NEAR(locs[1], CharWidth('H'), 1);
    FontInfo info;
    GetFontInfo(&info);
    EXPECT_GT(info.ascent, 7);
    EXPECT_GT(info.descent, 0);
    // Starting at column 5 makes the expected end 5 + width, so a pen set to the bare width would
    // not pass.
    MoveTo(5, 20);
    DrawString(hello);
    Point pen;
    GetPen(&pen);
    EXPECT_EQ(pen.h, 5 + width) << "the pen advances by the width";

    // The replacement is stored as a plain function pointer, so its lambda cannot capture. A
    // static counter can be reached without a capture.
    static int calls;
    calls = 0;   // the test may run more than once in a process
    CQDProcs procs;
    // The record is filled with the standard procedures first, so that replacing the text entry
    // leaves the others usable.
    SetStdCProcs(&procs);
    // The replacement passes its arguments on to StdText. Calling DrawString here would come back
    // through the port's procedures and recurse.
    procs.textProc = [](int16_t count, const void* text, Point numer, Point denom) {
        ++calls;
        StdText(count, text, numer, denom);
    };
    SetPortGrafProcs(w.world, &procs);
    DrawString(hello);
    // The five characters arrive in one call, not one call per character.
    EXPECT_EQ(calls, 1);
    // The port is detached while procs still exists: procs is declared after w, so it is destroyed
    // first.
    SetPortGrafProcs(w.world, nullptr);
}

TEST(Raster, PortSurfaceForCairo)
{
    World w(8, Rect{0, 0, 4, 4});
    // Drawing through cairo is bracketed by begin and end. The cairo context is destroyed before
    // the end call, and the pixels are read through QuickDraw after it.
    cairo_surface_t* s = QDPortBeginCairo(w.world);
    ASSERT_NE(s, nullptr);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0, 0, 0);
    // Cairo takes x, y, width, height, so this fills columns 0-1 over four rows. Column 1 is the
    // last black one and column 2 the first white one.
    cairo_rectangle(cr, 0, 0, 2, 4);
    cairo_fill(cr);
    cairo_destroy(cr);
    QDPortEndCairo(w.world);
    EXPECT_TRUE(IsBlack(1, 1));
    EXPECT_FALSE(IsBlack(2, 1));
}

// A large 32-bit world reads white everywhere yet holds memory of its own only for the rows drawn into, and
// another made after it is white too; its pixels stay readable through a reference to its surface after the
// world is gone.
TEST(Raster, ALargeWorldIsWhiteAndTakesMemoryOnlyWhereDrawn)
{
    const Rect bounds{0, 0, 600, 800};
    // The pointer lives outside the block so that it outlasts the World, whose destructor disposes
    // the pixels' owner.
    cairo_surface_t* kept = nullptr;
    {
        World w(32, bounds);
        PixMapHandle pm = GetGWorldPixMap(w.world);
        const auto* pixels = reinterpret_cast<const uint32_t*>(GetPixBaseAddr(pm));
        const int32_t rowBytes = GetPixRowBytes(pm);
        // The product is formed in size_t: 600 rows of 3,200 bytes are 1,920,000 bytes.
        const size_t bytes = size_t(rowBytes) * 600;
        bool white = true;
        // The mask drops the top byte, which holds no colour. The scan reads the whole block
        // before anything is drawn, so the memory check after it shows that reading alone costs
        // nothing.
        for (size_t i = 0; i < bytes / 4 && white; ++i)
            white = (pixels[i] & 0xFFFFFF) == 0xFFFFFF;
        EXPECT_TRUE(white);
        EXPECT_EQ(PrivateBytes(pixels, bytes), 0) << "reading takes no memory of the world's own";

        const Rect corner{0, 0, 10, 10};
        // The ten inked rows span 9 * 3,200 + 40 = 28,840 bytes. With pages of 4,096 bytes that
        // touches eight or nine pages, at most 36,864 bytes, so the limit of 64 KB leaves room.
        PaintRect(&corner);
        EXPECT_TRUE(IsBlack(5, 5));
        EXPECT_FALSE(IsBlack(20, 20));
        EXPECT_FALSE(IsBlack(799, 599));
        const long written = PrivateBytes(pixels, bytes);
        EXPECT_GT(written, 0);
        EXPECT_LE(written, 64 * 1024) << "ten rows of 3,200 bytes";
        {
            World other(32, bounds);   // its white is read from the same block: the first world's ink stays its own
            PixMapHandle otherMap = GetGWorldPixMap(other.world);
            const auto* otherPixels = reinterpret_cast<const uint32_t*>(GetPixBaseAddr(otherMap));
            bool otherWhite = true;
            for (size_t i = 0; i < size_t(GetPixRowBytes(otherMap)) * 600 / 4 && otherWhite; ++i)
                otherWhite = (otherPixels[i] & 0xFFFFFF) == 0xFFFFFF;
            EXPECT_TRUE(otherWhite);
        }
        // The destructor of the second world has made this one current again, so the check reads
        // the first world's pixels.
        EXPECT_TRUE(IsBlack(5, 5));

        // The extra reference keeps the surface's pixels after the world has gone. It is given
        // back by cairo_surface_destroy at the end.
        kept = cairo_surface_reference(QDPortBeginCairo(w.world));
        QDPortEndCairo(w.world);
    }
    ASSERT_EQ(cairo_surface_status(kept), CAIRO_STATUS_SUCCESS);
    const auto* data = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(kept));
    // Cairo gives the stride in bytes; dividing by four makes it a step in 32-bit pixels, so row
    // 5, column 5 is data[5 * stride + 5].
    const int stride = cairo_image_surface_get_stride(kept) / 4;
    EXPECT_EQ(data[5 * stride + 5] & 0xFFFFFF, 0u);
    // The last pixel of the last row was never drawn into and must still be readable as white
    // through the reference.
    EXPECT_EQ(data[599 * stride + 799] & 0xFFFFFF, 0xFFFFFFu);
    cairo_surface_destroy(kept);
}
