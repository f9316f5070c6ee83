// ShapesTest.cpp - polygons in the 10-byte-header layout, framed curves, one-bit images to regions,
// deep masks, world updates, scrolling, scaled text and pictures recorded across SetOrigin.
#include "toolbox/quickdraw/QuickDraw.h"

#include "tests/toolbox/quickdraw/QuickDrawTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace {

// Reads the current port from local (0, 0), so the origin must be there for the count to cover the
// world. Each black pixel adds one, as the bool converts to 1.
int CountBlack(int16_t width, int16_t height)
{
    int n = 0;
    for (int16_t v = 0; v < height; ++v)
        for (int16_t h = 0; h < width; ++h)
            n += IsBlack(h, v);
    return n;
}

}  // namespace

TEST(Shapes, OpenPolyBuildsTheStoredLayout)
{
    World w(32, Rect{0, 0, 20, 20});
    // While the polygon is open, MoveTo and LineTo add points instead of ink. The last LineTo
    // returns to the start, so the triangle has four stored points.
    PolyHandle poly = OpenPoly();
    MoveTo(2, 3);
    LineTo(15, 3);
    LineTo(15, 12);
    LineTo(2, 3);
    ClosePoly();
    ASSERT_TRUE(poly);
    // The header is two bytes of size and eight of bounding box, and each point takes four bytes:
    // 10 + 4 * 4 = 26, which is also the handle's size.
    EXPECT_EQ((*poly)->polySize, 10 + 4 * 4);
    EXPECT_EQ(GetHandleSize(poly), 26);
    const uint8_t* raw = reinterpret_cast<const uint8_t*>(*poly);
    int16_t firstV, firstH;
    // The points are read as raw bytes to pin the layout itself: v comes first, at offset 10, and
    // h follows at 12. The start point (2, 3) gives v = 3 and h = 2.
    std::memcpy(&firstV, raw + 10, 2);
    std::memcpy(&firstH, raw + 12, 2);
    EXPECT_EQ(firstV, 3);
    EXPECT_EQ(firstH, 2);
    // The box spans the points themselves and adds nothing for the pen, so right is 15 and bottom
    // 12.
    Rect box = (*poly)->polyBBox;
    EXPECT_EQ(box.left, 2);
    EXPECT_EQ(box.right, 15);
    EXPECT_EQ(box.bottom, 12);
    EXPECT_EQ(CountBlack(20, 20), 0) << "nothing drawn while the polygon is open";
    PaintPoly(poly);
    // The slanted side passes column 12 at about row 9.9, so (12, 5) lies inside the triangle,
    // while (3, 10) is below that side.
    EXPECT_TRUE(IsBlack(12, 5));
    EXPECT_FALSE(IsBlack(3, 10));
    OffsetPoly(poly, 1, 1);
    EXPECT_EQ((*poly)->polyPoints[0].h, 3);
    KillPoly(poly);
}

TEST(Shapes, FramedCurvesStayInsideTheirRect)
{
    // Rows 2-29 and columns 3-39, with white space around them in the 34 by 44 world.
    const Rect r = {2, 3, 30, 40};
    for (int16_t pen : {1, 2, 4}) {
        World w(32, Rect{0, 0, 34, 44});
        PenSize(pen, pen);
        FrameOval(&r);
        int oval = CountBlack(44, 34);
        EXPECT_FALSE(IsBlack((r.left + r.right) / 2, (r.top + r.bottom) / 2)) << "hollow";
        // At the middle column, 21, the frame must be exactly as thick as the pen: with pen 4,
        // rows 2-5 are black and row 6 is white.
        EXPECT_TRUE(IsBlack((r.left + r.right) / 2, r.top)) << "top of the oval";
        EXPECT_TRUE(IsBlack((r.left + r.right) / 2, static_cast<int16_t>(r.top + pen - 1)));
        EXPECT_FALSE(IsBlack((r.left + r.right) / 2, static_cast<int16_t>(r.top + pen)));
        Rect all = {0, 0, 34, 44};
        // The shapes share one world, so each is erased before the next is judged. The oval's
        // pixel count has already been taken for the comparison below.
        EraseRect(&all);
        FrameRoundRect(&r, 12, 12);
        EXPECT_TRUE(IsBlack(20, r.top));
        EXPECT_FALSE(IsBlack(r.left, r.top)) << "rounded corner";
        EXPECT_GT(CountBlack(44, 34), oval) << "a rounded rect's frame is longer than the oval's";
        EraseRect(&all);
        // Angles run clockwise from twelve o'clock, so this goes from three o'clock to six
        // o'clock.
        FrameArc(&r, 90, 90);   // the lower right quarter of the oval's frame
        for (int16_t v = 0; v < 34; ++v) {
            for (int16_t h = 0; h < 44; ++h) {
                if (IsBlack(h, v)) {
                    // The rectangle's middle is at column 21.5 and row 16, so the bound allows one
                    // row above the exact quarter. ASSERT ends the test at the first stray pixel.
                    ASSERT_TRUE(h >= 21 && v >= 15) << "pixel " << h << "," << v << " pen " << pen;
                }
            }
        }
        // Without this check an arc that drew nothing would pass the loop above.
        EXPECT_TRUE(IsBlack(static_cast<int16_t>(r.right - 1), 16));
    }
}

// Every verb's shapes, placed so that they reach the clip by one column (on either side), are drawn there; a
// column further off (wholly beside the clip) they draw nothing, and nothing is ever drawn outside the clip.
TEST(Shapes, AShapeReachingTheClipByOneColumnIsDrawnThereAndOneBesideItIsNot)
{
    const Rect clip = {0, 10, 20, 20};   // columns 10-19 of a 30-column world
    // Each shape's pixels take columns left to left + 7.
    auto rectAt = [](int16_t left) { return Rect{2, left, 14, static_cast<int16_t>(left + 8)}; };
    // The closure receives the shape's left column, so the same drawing can be slid to each place
    // in turn.
    struct Case {
        const char* name;
        std::function<void(int16_t left)> draw;
    };
    const Case cases[] = {
        {"paint rect", [&](int16_t left) { Rect r = rectAt(left); PaintRect(&r); }},
        {"frame rect, pen 2", [&](int16_t left) { Rect r = rectAt(left); PenSize(2, 2); FrameRect(&r); }},
        {"paint oval", [&](int16_t left) { Rect r = rectAt(left); PaintOval(&r); }},
        {"frame round rect", [&](int16_t left) { Rect r = rectAt(left); FrameRoundRect(&r, 4, 4); }},
        {"paint arc", [&](int16_t left) { Rect r = rectAt(left); PaintArc(&r, 90, 180); }},   // the lower half
        {"paint polygon",
         [](int16_t left) {
             // The polygon's points lie on edges, not pixels, so right at left + 8 makes column
             // left + 7 the last one painted. Its left side is the taller, rows 2 to 13.
             const int16_t right = static_cast<int16_t>(left + 8);
             PolyHandle poly = OpenPoly();
             MoveTo(left, 2);
             LineTo(right, 5);
             LineTo(right, 11);
             LineTo(left, 14);
             LineTo(left, 2);
             ClosePoly();
             PaintPoly(poly);
             KillPoly(poly);
         }},
        {"paint region",
         [&](int16_t left) {
             RgnHandle rgn = NewRgn();
             Rect r = rectAt(left);
             RectRgn(rgn, &r);
             PaintRgn(rgn);
             DisposeRgn(rgn);
         }},
        {"line, pen 3", [](int16_t left) {   // the pen reaches 3 columns right of the line's last point
             // The line ends at left + 5 and the pen covers that column and two more, so the last
             // column is left + 7, like the other shapes.
             PenSize(3, 3);
             MoveTo(left, 3);
             LineTo(static_cast<int16_t>(left + 5), 9);
         }},
    };
    struct Place {
        int16_t left;
        bool reaches;
    };
    // From left 3 the shape takes columns 3-10 and touches the clip's first column; from 2 it ends
    // at 9. From 19 it starts on the clip's last column; from 20 it starts just past it.
    const Place places[] = {{3, true}, {2, false}, {19, true}, {20, false}};   // last column 10, 9; first 19, 20
    for (const Case& c : cases) {
        for (const Place& p : places) {
            // A new world per case also resets the pen size that some of the closures change.
            World w(32, Rect{0, 0, 20, 30});
            ClipRect(&clip);
            c.draw(p.left);
            // The loop picks the counter by column and adds the pixel to it. Columns are enough,
            // because the clip covers all 20 rows.
            int inside = 0, outside = 0;
            for (int16_t v = 0; v < 20; ++v)
                for (int16_t h = 0; h < 30; ++h)
                    (h >= clip.left && h < clip.right ? inside : outside) += IsBlack(h, v);
            EXPECT_EQ(outside, 0) << c.name << " from column " << p.left;
            // Only the presence of ink is compared, since the shapes put different amounts into a
            // single column.
            EXPECT_EQ(inside > 0, p.reaches) << c.name << " from column " << p.left;
        }
    }
}

// An arc far wider than the port shows inside a small clip what it shows there in an open port.
TEST(Shapes, AWideArcShowsInAClipWhatItShowsThereInAnOpenPort)
{
    // Its lower edge crosses the port's rows 15-20 near six o'clock; 4,040 columns, most far outside.
    const Rect r = {-300, -2000, 20, 2040};
    const Rect clip = {5, 12, 25, 31};
    // Each frame sweeps 60 degrees and includes 180: 140-200, 160-220 and 175-235. The starts
    // differ so that the visible stretch lies at different parts of the arc.
    for (int16_t angle : {int16_t(140), int16_t(160), int16_t(175)}) {
        World w(32, Rect{0, 0, 40, 40});
        PenSize(3, 3);
        FrameArc(&r, angle, 60);
        PaintArc(&r, int16_t(angle + 20), 15);
        // Snapshot of the unclipped drawing, row by row, so pixel (h, v) is entry v * 40 + h.
        std::vector<bool> open;
        for (int16_t v = 0; v < 40; ++v)
            for (int16_t h = 0; h < 40; ++h)
                open.push_back(IsBlack(h, v));
        Rect all = {0, 0, 40, 40};
        // The erase must come before the clip is set. Afterwards it could not reach the ink
        // outside the clip, which would then be counted as a difference.
        EraseRect(&all);
        ClipRect(&clip);
        FrameArc(&r, angle, 60);
        PaintArc(&r, int16_t(angle + 20), 15);
        int differ = 0, shown = 0;
        for (int16_t v = 0; v < 40; ++v)
            for (int16_t h = 0; h < 40; ++h) {
                const bool inside = v >= clip.top && v < clip.bottom && h >= clip.left && h < clip.right;
                // Inside the clip the earlier drawing must reappear exactly; outside it the port
                // must be white.
                const bool want = inside && open[size_t(v * 40 + h)];
                differ += IsBlack(h, v) != want;
                shown += want;
            }
        EXPECT_EQ(differ, 0) << angle;
        // If the clip happened to hold no ink, the comparison above would mostly prove nothing, so
        // some must be shown.
        EXPECT_GT(shown, 0) << angle << ": the case shows part of the arc";
    }
}

// Whether drawing in a rectangle would change nothing: only beside the clip (the pen's reach counted), and
// never while anything records the drawing, a bottleneck is replaced or the pen arms the hilite state.
TEST(Shapes, DrawsNothingInOnlyBesideTheClipAndOnlyWhenNothingWatches)
{
    World w(32, Rect{0, 0, 40, 40});
    const Rect clip = {10, 10, 30, 30};
    ClipRect(&clip);
    struct Box {
        int32_t top, left, bottom, right;
        bool nothing;
    };
    // In the first case the box's last column is 8 and the pen's reach makes it 9, one short of
    // the clip's first column, 10. On the far side no reach is added: left 30 is already past the
    // clip, and left 29 is its last column.
    const Box boxes[] = {   // the standard pen reaches one column and row past right and bottom
        {12, 0, 20, 9, true},      // left of the clip
        {12, 0, 20, 10, false},    // the pen's last column is the clip's first
        {12, 30, 20, 40, true},    // right of it
        {12, 29, 20, 40, false},
        {0, 12, 9, 20, true},      // above
        {0, 12, 10, 20, false},
        {30, 12, 40, 20, true},    // below
        {-9000, -9000, 9000, 9000, false},
    };
    for (const Box& b : boxes)
        EXPECT_EQ(QDDrawsNothingIn(b.top, b.left, b.bottom, b.right), b.nothing) << b.left << "," << b.top;
    // The reach follows the pen size: right 9 now comes to column 10 and touches the clip, while
    // right 8 comes to column 9 and does not.
    PenSize(2, 2);   // the pen reaches two columns and rows further
    EXPECT_FALSE(QDDrawsNothingIn(12, 0, 20, 9));
    EXPECT_TRUE(QDDrawsNothingIn(12, 0, 20, 8));
    EXPECT_FALSE(QDDrawsNothingIn(0, 12, 9, 20));
    // The standard pen is put back so that the checks below start from a known state.
    PenNormal();

    // This box ends far from the clip, so when the answer turns false the cause is the state just
    // changed and not the geometry.
    auto beside = [] { return QDDrawsNothingIn(12, 0, 20, 5); };
    ASSERT_TRUE(beside());
    PenMode(hilite);
    EXPECT_FALSE(beside()) << "hilite drawing arms the hilite state";
    PenNormal();
    const Rect frame = {0, 0, 40, 40};
    // Each recorder is closed before the next one opens, so that each false answer has a single
    // cause.
    PicHandle picture = OpenPicture(&frame);
    EXPECT_FALSE(beside()) << "a picture records what is drawn beside the clip";
    ClosePicture();
    KillPicture(picture);
    RgnHandle rgn = NewRgn();
    OpenRgn();
    EXPECT_FALSE(beside()) << "a region records it";
    CloseRgn(rgn);
    DisposeRgn(rgn);
    PolyHandle poly = OpenPoly();
    EXPECT_FALSE(beside()) << "a polygon records it";
    ClosePoly();
    KillPoly(poly);
    CQDProcs procs;
    SetStdCProcs(&procs);
    SetPortGrafProcs(w.world, &procs);
    EXPECT_TRUE(beside()) << "the standard bottlenecks draw nothing there either";
    // The record is already installed, and changing it in place is enough: the port refers to this
    // very struct. Replacing the polygon entry alone changes the answer, although the question is
    // about a rectangle.
    procs.polyProc = [](GrafVerb, PolyHandle) {};
    EXPECT_FALSE(beside()) << "a replaced bottleneck sees every call";
    // The port must let go of procs before it leaves scope, since w outlives it.
    SetPortGrafProcs(w.world, nullptr);
    EXPECT_TRUE(beside());
}

TEST(Shapes, BitMapToRegionAndDeepMask)
{
    World one(1, Rect{0, 0, 8, 16});
    // The second rectangle ends at column 15, the last bit of a row, so a conversion that stopped
    // short at the right edge would show.
    Rect a = {1, 1, 4, 5}, b = {5, 10, 7, 16};
    PaintRect(&a);
    PaintRect(&b);
    RgnHandle rgn = NewRgn();
    ASSERT_EQ(BitMapToRegion(rgn, GetPortBitMapForCopyBits(one.world)), noErr);
    // The expected region is built from the rectangles alone, without looking at the pixels.
    RgnHandle want = NewRgn(), rb = NewRgn();
    RectRgn(want, &a);
    RectRgn(rb, &b);
    UnionRgn(want, rb, want);
    EXPECT_TRUE(EqualRgn(rgn, want));

    // A grey mask blends half of the source over the destination.
    Rect px = {0, 0, 1, 2};
    GWorldPtr src = nullptr, mask = nullptr;
    ASSERT_EQ(NewGWorld(&src, 32, &px, nullptr, nullptr, 0), noErr);
    ASSERT_EQ(NewGWorld(&mask, 8, &px, nullptr, nullptr, 0), noErr);
    // dst makes itself current, and at the end of the scope it restores the port of one before one
    // restores its own. src and mask have no such wrapper and are disposed by hand.
    World dst(32, px);
    SetGWorld(src, nullptr);
    PaintRect(&px);   // black source
    SetGWorld(mask, nullptr);
    // Black in the mask means all source, white means none. Grey at 0x77 of 0xFF keeps that share
    // of the white destination and adds black for the rest, so the result is about 0x77; the
    // tolerance of 2 covers rounding.
    RGBColor grey = {0x7777, 0x7777, 0x7777};   // standard table grey
    RGBForeColor(&grey);
    Rect left = {0, 0, 1, 1};
    PaintRect(&left);   // left pixel grey, right pixel white (no copy)
    // dst has to be current again before GetCPixel, which reads the current port.
    SetGWorld(dst.world, nullptr);
    CopyDeepMask(GetPortBitMapForCopyBits(src), GetPortBitMapForCopyBits(mask), GetPortBitMapForCopyBits(dst.world),
                 &px, &px, &px, srcCopy, nullptr);
    RGBColor c;
    GetCPixel(0, 0, &c);
    EXPECT_NEAR(c.red >> 8, 0x77, 2);
    GetCPixel(1, 0, &c);
    EXPECT_EQ(c.red, 0xFFFF);
    DisposeGWorld(src);
    DisposeGWorld(mask);
    DisposeRgn(rgn);
    DisposeRgn(want);
    DisposeRgn(rb);
}

TEST(Shapes, UpdateGWorldKeepsPixelsAndScrollRectMovesThem)
{
    World w(32, Rect{0, 0, 10, 10});
    Rect dot = {1, 1, 3, 3};
    PaintRect(&dot);
    GWorldPtr world = w.world;
    Rect bigger = {0, 0, 20, 20};
    // The call may put a different world into the variable, hence the local copy and its address.
    // clipPix asks for pixels to be kept at their places and cut off, not stretched to the new
    // size.
    GWorldFlags result = UpdateGWorld(&world, 32, &bigger, nullptr, nullptr, clipPix);
    EXPECT_FALSE(result & gwFlagErr);
    EXPECT_TRUE(result & reallocPix);
    EXPECT_TRUE(result & clipPix);
    // The destructor disposes w.world, so it must hold the pointer that came back. The world is
    // then made current again in case it is a new one.
    w.world = world;
    SetGWorld(world, nullptr);
    Rect bounds;
    GetPortBounds(world, &bounds);
    EXPECT_EQ(bounds.right, 20);
    // Pixel (2, 2) is the dot's last one; finding it at the same place shows that the image was
    // not scaled.
    EXPECT_TRUE(IsBlack(2, 2)) << "pixels kept";
    EXPECT_FALSE(IsBlack(15, 15)) << "the new part is white";

    RgnHandle update = NewRgn();
    Rect area = {0, 0, 10, 10};
    // Scrolling four columns right takes the dot from columns 1-2 to 5-6. Columns 0-3 of the area
    // are uncovered, erased and reported in the region, which has to exist before the call.
    ScrollRect(&area, 4, 0, update);
    EXPECT_TRUE(IsBlack(6, 2));
    EXPECT_FALSE(IsBlack(2, 2)) << "exposed part erased";
    Rect exposed;
    GetRegionBounds(update, &exposed);
    EXPECT_EQ(exposed.left, 0);
    EXPECT_EQ(exposed.right, 4);
    DisposeRgn(update);
}

TEST(Shapes, TextBottleneckScalesAndReportsWidths)
{
    World w(32, Rect{0, 0, 60, 200});
    TextSize(12);
    const char* text = "Scale";
    int16_t plain = TextWidth(text, 0, 5);
    // Numerator over denominator, each with v first, asks for twice the size in both directions.
    // StdTxMeas writes back the scale it did not apply itself; equal values mean the width it
    // returned is already full size.
    Point numer = {2, 2}, denom = {1, 1};
    int16_t doubled = StdTxMeas(5, text, &numer, &denom, nullptr);
    // Twice the rounded width need not equal the width measured at double size, so a few pixels of
    // difference are accepted.
    EXPECT_NEAR(doubled, 2 * plain, 3);
    EXPECT_EQ(numer.h, denom.h) << "nothing left to scale";
    Point wide = {1, 2}, one = {1, 1};   // twice as wide, same height
    EXPECT_NEAR(StdTxMeas(5, text, &wide, &one, nullptr), 2 * plain, 2);
    MoveTo(0, 30);
    // Fresh points are needed because the measuring call changed numer and denom.
    Point n = {2, 2}, d = {1, 1};
    StdText(5, text, n, d);
    Point pen;
    GetPen(&pen);
    // The pen started at column 0, so its position is the drawn width and can be compared with the
    // measured one directly.
    EXPECT_NEAR(pen.h, doubled, 1);
}

TEST(Shapes, PictureRecordedAcrossSetOrigin)
{
    World w(32, Rect{0, 0, 20, 20});
    Rect frame = {0, 0, 20, 20};
    PicHandle pic = OpenPicture(&frame);
    // The origin changes while the picture is open, so the rectangle's coordinates make sense on
    // playback only if the change is recorded with them.
    SetOrigin(10, 10);
    Rect r = {10, 10, 14, 14};   // the top-left pixels after the origin moved
    PaintRect(&r);
    // The origin is moved back before the picture closes, so that playback into the same frame
    // works from zero-based coordinates.
    SetOrigin(0, 0);
    ClosePicture();
    DrawPicture(pic, &frame);
    // The error is read straight after the playback, before another QuickDraw call can replace it.
    EXPECT_EQ(QDError(), noErr);
    // The recorded square 10-13 less the origin of 10 lands on 0-3. Ink at (10, 10) would mean
    // that the origin change was lost.
    EXPECT_TRUE(IsBlack(0, 0));
    EXPECT_TRUE(IsBlack(3, 3));
    EXPECT_FALSE(IsBlack(4, 4));
    EXPECT_FALSE(IsBlack(10, 10));
    KillPicture(pic);
}

// A rectangle's five verbs paint what the same verbs paint on its region, whatever the pen, pattern, mode,
// clip and depth: rectangles are painted a box at a time where they can be, regions always row by row.
TEST(Shapes, RectanglesPaintWhatTheirRegionsPaint)
{
    const Rect world = {0, 0, 24, 32};
    // 16 rows by 23 columns. The pen of 9 rows by 12 columns is wider than half in both directions
    // (18 over 16, 24 over 23), so that frame has no hole.
    const Rect shape = {3, 4, 19, 27};
    Pattern gray;
    GetQDGlobalsGray(&gray);
    // A verb in two forms, one for a rectangle and one for a region, with the pen state that both
    // are drawn under. The Point holds v first, so {2, 3} is two rows high and three columns wide.
    struct Verb {
        const char* name;
        Point pen;
        int16_t mode;
        bool grayPen;
        std::function<void(const Rect*)> rect;
        std::function<void(RgnHandle)> region;
    };
    auto frame = [](const char* name, Point pen, int16_t mode, bool grayPen) {
        return Verb{name, pen, mode, grayPen, [](const Rect* r) { FrameRect(r); }, [](RgnHandle g) { FrameRgn(g); }};
    };
    const Verb verbs[] = {
        frame("frame", {1, 1}, patCopy, false),
        frame("frame, pen 3 by 2", {2, 3}, patCopy, false),
        frame("frame, pen wider than half", {9, 12}, patCopy, false),
        frame("frame, pen of no width", {2, 0}, patCopy, false),
        frame("frame in patOr", {2, 2}, patOr, false),
        frame("frame in patBic", {2, 2}, patBic, false),
        frame("frame in patXor", {2, 2}, patXor, false),
        frame("frame in notPatCopy", {1, 1}, notPatCopy, false),
        frame("frame in notPatOr", {1, 1}, notPatOr, false),
        frame("frame with a gray pen", {3, 3}, patCopy, true),
        {"paint", {1, 1}, patCopy, false, [](const Rect* r) { PaintRect(r); }, [](RgnHandle g) { PaintRgn(g); }},
        {"erase", {1, 1}, patCopy, false, [](const Rect* r) { EraseRect(r); }, [](RgnHandle g) { EraseRgn(g); }},
        {"invert", {1, 1}, patCopy, false, [](const Rect* r) { InvertRect(r); }, [](RgnHandle g) { InvertRgn(g); }},
        {"fill gray", {1, 1}, patCopy, false, [&](const Rect* r) { FillRect(r, &gray); },
         [&](RgnHandle g) { FillRgn(g, &gray); }},
    };
    struct Clip {
        const char* name;
        std::vector<Rect> rects;   // their union; none: the whole world
    };
    const Clip clips[] = {
        {"no clip", {}},
        {"a rectangle across the shape's corner", {{10, 0, 30, 12}}},
        {"two rectangles", {{0, 0, 8, 32}, {12, 6, 22, 20}}},
        {"a rectangle beside the shape", {{0, 28, 24, 32}}},
    };
    for (int16_t depth : {int16_t(32), int16_t(8)}) {
        for (const Verb& verb : verbs) {
            for (const Clip& clip : clips) {
                // Pass 0 holds the rectangle's pixels and pass 1 the region's.
                std::vector<RGBColor> pixels[2];
                for (int pass = 0; pass < 2; ++pass) {
                    // Each pass gets its own world, so both start from the same white port and the
                    // same black oval.
                    World w(depth, world);
                    const Rect ground = {0, 0, 12, 16};   // something for the modes that keep pixels
                    PaintOval(&ground);
                    RgnHandle area = NewRgn();
                    for (const Rect& r : clip.rects) {
                        RgnHandle one = NewRgn();
                        RectRgn(one, &r);
                        UnionRgn(area, one, area);
                        DisposeRgn(one);
                    }
                    // With no rectangles listed the area is empty, and setting it as the clip
                    // would hide everything; the world's own clip is left in place instead.
                    if (!clip.rects.empty())
                        SetClip(area);
                    // The pen is set after the oval is painted, so the ground is solid black
                    // whatever the case's mode or pattern. PenSize takes the width first, hence h
                    // before v.
                    PenSize(verb.pen.h, verb.pen.v);
                    PenMode(verb.mode);
                    if (verb.grayPen)
                        PenPat(&gray);
                    if (pass == 0) {
                        verb.rect(&shape);
                    } else {
                        RgnHandle region = NewRgn();
                        RectRgn(region, &shape);
                        verb.region(region);
                        DisposeRgn(region);
                    }
                    DisposeRgn(area);
                    for (int16_t v = 0; v < world.bottom; ++v)
                        for (int16_t h = 0; h < world.right; ++h) {
                            RGBColor c;
                            GetCPixel(h, v, &c);
                            pixels[pass].push_back(c);
                        }
                }
                // Both lists run row by row over 32 columns, so entry 100 is column 4 of row 3,
                // the shape's first pixel. ASSERT stops at the first difference instead of
                // reporting hundreds.
                for (size_t i = 0; i < pixels[0].size(); ++i) {
                    const RGBColor &a = pixels[0][i], &b = pixels[1][i];
                    ASSERT_TRUE(a.red == b.red && a.green == b.green && a.blue == b.blue)
                        << verb.name << ", " << clip.name << ", depth " << depth << ": pixel " << i % world.right
                        << "," << i / world.right;
                }
            }
        }
    }
}

// A level or upright line paints the pen's rectangle swept from end to end, whichever end it starts at,
// however far past the world it runs (a sheet's grid is drawn to the far edge) and wherever a clip cuts it:
// the pixels of PaintRect of that rectangle.
TEST(Shapes, LevelAndUprightLinesPaintThePenSwept)
{
    const Rect world = {0, 0, 24, 32};
    struct LineCase {
        const char* name;
        Point from, to, pen;   // {v, h}
    };
    // Right to left from column 25 to 4 in row 9, with a pen two rows high and three wide, sweeps
    // {9, 4, 11, 28}: the pen hangs right of the larger end whichever way the line runs. In the
    // last case the pen covers rows -1 to 1, so rows 0 and 1 are black.
    const LineCase cases[] = {
        {"level, left to right", {5, 2}, {5, 20}, {1, 1}},
        {"level, right to left, pen 3 by 2", {9, 25}, {9, 4}, {2, 3}},
        {"upright, top down", {1, 7}, {18, 7}, {1, 1}},
        {"upright, bottom up, pen 2 by 4", {20, 12}, {3, 12}, {4, 2}},
        {"a point", {6, 6}, {6, 6}, {2, 2}},
        {"level, to the far edge", {11, 3}, {11, 32000}, {1, 1}},
        {"upright, from far above to far below", {-32000, 30}, {32000, 30}, {1, 1}},
        {"level, above the world", {-3, 0}, {-3, 31}, {2, 1}},
        {"level, its pen reaching into the world", {-1, 0}, {-1, 31}, {3, 1}},
    };
    // Rows 4-15 and columns 0-25. It cuts the sides of some lines, the ends of others, and hides
    // the upright one at column 30 altogether.
    const Rect clip = {4, 0, 16, 26};
    for (const LineCase& c : cases)
        for (bool clipped : {false, true}) {
            // The comparison below has only two lists of bools to print, so the case's name is
            // attached to the failure here.
            SCOPED_TRACE(testing::Message() << c.name << (clipped ? ", clipped" : ""));
            // Both corners come from the smaller and larger end plus the pen. The sums are formed
            // in int and cast back; the largest, 32000 + 1, still fits in 16 bits.
            const Rect swept = {std::min(c.from.v, c.to.v), std::min(c.from.h, c.to.h),
                                int16_t(std::max(c.from.v, c.to.v) + c.pen.v),
                                int16_t(std::max(c.from.h, c.to.h) + c.pen.h)};
            // Both ways of drawing use the same world, so each call first erases it and sets the
            // clip and pen anew. Neither call depends on which one ran before.
            auto draw = [&](bool asLine) {
                const Rect all = world;
                EraseRect(&all);
                // The clip is narrowed after the erase, which needs the whole world open.
                ClipRect(clipped ? &clip : &all);
                PenNormal();
                PenSize(c.pen.h, c.pen.v);
                if (asLine) {
                    MoveTo(c.from.h, c.from.v);
                    LineTo(c.to.h, c.to.v);
                } else {
                    PaintRect(&swept);
                }
                // The clip is opened again so that the next call's erase reaches the entire world.
                ClipRect(&all);
                std::vector<bool> black;
                for (int16_t v = 0; v < world.bottom; ++v)
                    for (int16_t h = 0; h < world.right; ++h)
                        black.push_back(IsBlack(h, v));
                return black;
            };
            World w(32, world);
            EXPECT_EQ(draw(true), draw(false));
        }
}
