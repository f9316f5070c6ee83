/*
 * Checks dashing from table lookup to pixels: the lengths a dash code selects, the scale and pen
 * width taken from the window, the point lists MakeDashedPoly builds, and what DrawDash paints. In
 * a code the low four bits choose a table entry counted from 1, 0x10 doubles the lengths, 0x20
 * halves them and 0x40 asks for round ends. Scales are in eighths, so 8 means 1:1. The table in
 * dashData and the state kept between DashElemStart and DashElemEnd are global; the fixture sets
 * both up before a test and clears them afterwards.
 */
#include "drawing/core/graphics/Dashes.h"

#include "drawing/core/Bezier.h"
#include "drawing/core/PolyList.h"
#include "tests/drawing/core/DrawingTestSupport.h"
#include "tests/support/WindowFixture.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace drawing_test;

namespace {

// A dash table in machine order: entry 1 {1,1}, 2 {2,2}, 3 {6,3}, 4 {0,0} (no length), 5 {0,3}.
Handle MakeTable()
{
    const DashEntryRec entries[] = {
        {2, {1, 1}}, {2, {2, 2}}, {2, {6, 3}}, {2, {0, 0}}, {2, {0, 3}},
    };
    // The table begins with this two-byte count, and the entries follow without a gap.
    int16_t count = 5;
    Handle h = NewHandle(2 + sizeof entries);
    std::memcpy(*h, &count, 2);
    std::memcpy(*h + 2, entries, sizeof entries);
    return h;
}

// Builds a QuickDraw polygon: a size word, an eight-byte bounding box left at zero, then four
// bytes per point. Two points give 10 + 8 = 18 bytes.
Handle MakePolygon(std::vector<Point> points)
{
    int16_t size = static_cast<int16_t>(10 + 4 * points.size());
    Handle h = NewHandleClear(size);
    std::memcpy(*h, &size, 2);
    std::memcpy(*h + 10, points.data(), 4 * points.size());
    return h;
}

// One record of a dashed point list. Index tells what led to the point: 0 for a dash, 1 for a gap,
// and 0 for a polygon's first point.
struct Item {
    int16_t index, v, h;
    bool operator==(const Item&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Item& i) { return os << "{" << i.index << "," << i.v << "," << i.h << "}"; }

// Runs MakeDashedPoly with a two-length pattern and returns its list as Items, releasing both
// handles. An empty result means no list was made.
std::vector<Item> Build(std::vector<Point> points, std::vector<uint8_t> lengths, int16_t scale)
{
    Handle poly = MakePolygon(points);
    Handle list;
    // The pattern is padded to six lengths, the size of a table entry's array, although only two
    // are in use.
    lengths.resize(6);
    EXPECT_EQ(MakeDashedPoly(&list, poly, lengths.data(), 2, scale), 1);
    DisposeHandle(poly);
    std::vector<Item> out;
    if (!list)
        return out;
    for (Size off = 0; off + 6 <= GetHandleSize(list); off += 6) {
        DashPointRec r;
        std::memcpy(&r, *list + off, 6);
        out.push_back({r.index, r.point.v, r.point.h});
    }
    DisposeHandle(list);
    return out;
}

class DashesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dashData = MakeTable();
        // Turns element dashing off, so a pattern left unfinished elsewhere cannot shift the first
        // dash here.
        DashElemEnd();
        ASSERT_EQ(NewGWorld(&world, 32, &bounds_, nullptr, nullptr, 0), noErr);
        GetGWorld(&savedPort, &savedDevice);
        SetGWorld(world, nullptr);
        EraseRect(&bounds_);
        ForeColor(blackColor);
    }
    void TearDown() override
    {
        SetGWorld(savedPort, savedDevice);
        DisposeGWorld(world);
        DisposeHandle(dashData);
        // Cleared after disposal, because later lookups would otherwise follow a dead handle.
        dashData = nullptr;
        DashElemEnd();
    }
    bool Black(int h, int v)
    {
        RGBColor c;
        GetCPixel(static_cast<int16_t>(h), static_cast<int16_t>(v), &c);
        return c.red == 0 && c.green == 0 && c.blue == 0;
    }
    // Row v from h0 to h1 as '#' (black) and '.'.
    std::string Row(int v, int h0, int h1)
    {
        std::string s;
        for (int h = h0; h <= h1; ++h)
            s += Black(h, v) ? '#' : '.';
        return s;
    }
    // Draws 100 pixels along row 10, from column 10 to 110; Point values are vertical first.
    void DrawLine(uint8_t code, int16_t pen, int16_t scale = 8)
    {
        Handle poly = MakePolygon({{10, 10}, {10, 110}});
        DrawDash(scale, poly, code, pen);
        DisposeHandle(poly);
    }
    Rect bounds_ = {0, 0, 40, 140};
    GWorldPtr world = nullptr;
    CGrafPtr savedPort = nullptr;
    GDHandle savedDevice = nullptr;
};

TEST_F(DashesTest, CodeLengthsAndCycles)
{
    DashEntryRec e;
    GetDashData(0x43, &e);
    EXPECT_EQ(e.count, 2);
    EXPECT_EQ(e.lengths[0], 6);
    EXPECT_EQ(e.lengths[1], 3);
    EXPECT_EQ(GetDashLength(0), 0);
    // 6 + 3 = 9 points, times 256.
    EXPECT_EQ(GetDashLength(3), 2304);
    // Codes that name no entry read nothing outside the table.
    for (uint8_t code : {0x00, 0x40, 0x06, 0x0F}) {
        GetDashData(code, &e);
        EXPECT_EQ(e.count, 0) << int(code);
        EXPECT_EQ(GetDashLength(code), 0) << int(code);
    }
}

TEST_F(DashesTest, QuartzLengthsFollowZoomAndScaleBits)
{
    test_support::WindowFixture wWindow;
    DocWindow w = wWindow.window;
    (**GetWindowState(w)).scale = (2 << 16) | 1;
    CGFloat lengths[6];
    // Starts at -1 so that a call which leaves the count alone is noticed.
    int32_t count = -1;
    GetCGDashData(w, 0x23, lengths, &count);
    EXPECT_EQ(count, 2);
    // The window shows 2:1 and the code's 0x20 bit halves that, so 6 stays 6. With 0x10 below the
    // two factors multiply: 6 * 2 * 2 = 24.
    EXPECT_DOUBLE_EQ(lengths[0], 6.0);
    EXPECT_DOUBLE_EQ(lengths[1], 3.0);
    EXPECT_DOUBLE_EQ(lengths[2], 0.0);
    GetCGDashData(w, 0x13, lengths, &count);
    EXPECT_DOUBLE_EQ(lengths[0], 24.0);
    GetCGDashData(w, 0x09, lengths, &count);
    EXPECT_EQ(count, 0) << "no entry: solid";
}

TEST_F(DashesTest, ScaleAndPenFollowTheWindowZoom)
{
    EXPECT_EQ(GetScale(0), 8);
    test_support::WindowFixture wWindow;
    DocWindow w = wWindow.window;
    // A zoom holds its numerator in the high word and its denominator in the low one: 3:2 gives 8
    // * 3 / 2 = 12.
    const std::pair<int32_t, int16_t> zooms[] = {{0x00010001, 8}, {0x00020001, 16}, {0x00010002, 4}, {0x00030002, 12}};
    for (auto [zoom, scale] : zooms) {
        (**GetWindowState(w)).scale = zoom;
        EXPECT_EQ(GetScale(w), scale) << std::hex << zoom;
    }
    ElementRec element{};
    (**GetWindowState(w)).scale = 0x00010001;
    element.attr.graphic.penWidth = 3 * 256;
    EXPECT_EQ(ScalePen(w, &element), 3);
    element.attr.graphic.penWidth = 0;
    // A zero width still gives one pixel, so the outline remains visible.
    EXPECT_EQ(ScalePen(w, &element), 1);
}

TEST_F(DashesTest, PointListsAtEachScale)
{
    // 100-pixel line, {6, 3}: 48/24 eighths at 1:1, doubled at 16, halved at 4.
    auto one = Build({{10, 10}, {10, 110}}, {6, 3}, 8);
    // The dash ends at 10 + 6 = 16, the gap at 19 and the next dash at 25. At scale 16 the steps
    // are 12 and 6 pixels; at scale 4 they are 3 and 1.5, so the gap ends at 14.5, rounded to 15.
    ASSERT_GE(one.size(), 4u);
    EXPECT_EQ(one[0], (Item{0, 10, 10}));
    EXPECT_EQ(one[1], (Item{0, 10, 16}));
    EXPECT_EQ(one[2], (Item{1, 10, 19}));
    EXPECT_EQ(one[3], (Item{0, 10, 25}));
    auto twice = Build({{10, 10}, {10, 110}}, {6, 3}, 16);
    EXPECT_EQ(twice[1], (Item{0, 10, 22}));
    EXPECT_EQ(twice[2], (Item{1, 10, 28}));
    auto half = Build({{10, 10}, {10, 110}}, {6, 3}, 4);
    EXPECT_EQ(half[1], (Item{0, 10, 13}));
    EXPECT_EQ(half[2], (Item{1, 10, 15}));
    // Every list ends at the last point.
    EXPECT_EQ(one.back().h, 110);
    EXPECT_EQ(half.back().h, 110);
}

TEST_F(DashesTest, DashRunsOnPastACornerWhichIsEmittedTwice)
{
    auto items = Build({{10, 10}, {10, 14}, {20, 14}}, {6, 3}, 8);
    // The first side uses 4 of the dash's 6 pixels. The corner closes that piece and opens the
    // next, hence the two equal points; the remaining 2 pixels reach row 12 and the gap row 15.
    // The next dash would reach 21 but is cut at the last point, 20.
    const std::vector<Item> want = {{0, 10, 10}, {0, 10, 14}, {0, 10, 14}, {0, 12, 14},
                                    {1, 15, 14}, {0, 20, 14}, {0, 20, 14}};
    EXPECT_EQ(items, want);
}

TEST_F(DashesTest, ElementDashingCarriesThePatternAcrossPrimitives)
{
    DashElemStart();
    auto first = Build({{10, 10}, {10, 14}}, {6, 3}, 8);
    // In eighths the dash is 6 * 8 = 48 long and the side used 4 * 8 = 32, leaving 16 for the next
    // primitive.
    EXPECT_EQ(RemainingLength, 16);
    auto second = Build({{20, 10}, {20, 14}}, {6, 3}, 8);
    // Switched off before the checks, since the ASSERT may leave the test early.
    DashElemEnd();
    ASSERT_GE(second.size(), 3u);
    EXPECT_EQ(second[0], (Item{0, 20, 10})) << "each primitive starts with its own first point";
    EXPECT_EQ(second[1], (Item{0, 20, 12})) << "the unfinished 2 pixels of the first dash";
    EXPECT_EQ(second[2].index, 1) << "then the gap";

    // Off: the second segment starts over with the whole first dash.
    auto fresh = Build({{20, 10}, {20, 14}}, {6, 3}, 8);
    EXPECT_EQ(fresh, (std::vector<Item>{{0, 20, 10}, {0, 20, 14}, {0, 20, 14}}));
}

TEST_F(DashesTest, ScaledLengthsAreCappedAt8192Pixels)
{
    auto items = Build({{0, 0}, {0, 10000}}, {255, 1}, 400);
    ASSERT_GE(items.size(), 2u);
    // 255 pixels at 400/8 would be 12750, so the cap takes effect before the line's end at 10000.
    EXPECT_EQ(items[1], (Item{0, 0, 8192}));
}

TEST_F(DashesTest, ZeroLengthsAndDamagedPolygonsStayBounded)
{
    // Zero-length dashes: the builder still finishes, every point on the segment.
    auto items = Build({{10, 10}, {10, 110}}, {0, 3}, 8);
    ASSERT_FALSE(items.empty());
    for (const Item& i : items) {
        EXPECT_EQ(i.v, 10);
        EXPECT_TRUE(i.h >= 10 && i.h <= 110) << i;
    }
    // All zero: drawn as one solid dash.
    EXPECT_EQ(Build({{10, 10}, {10, 110}}, {0, 0}, 8), (std::vector<Item>{{0, 10, 10}, {0, 10, 110}, {0, 10, 110}}));
    // A size word past the block, and a single point: no pieces.
    Handle poly = MakePolygon({{1, 1}});
    // The size word now claims 400 bytes, room for 97 points, while the block holds one.
    int16_t lie = 400;
    std::memcpy(*poly, &lie, 2);
    Handle list = nullptr;
    const uint8_t lengths[6] = {6, 3};
    MakeDashedPoly(&list, poly, lengths, 2, 8);
    // Below 12 bytes there are fewer than two six-byte records, and a piece needs two.
    EXPECT_TRUE(!list || GetHandleSize(list) < 12);
    if (list)
        DisposeHandle(list);
    DrawDash(8, poly, 3, 3);
    DisposeHandle(poly);
    EXPECT_EQ(Row(1, 0, 4), ".....");
}

// Pieces beside the port are left out: what a clipped port shows of a dashed outline is what an open one shows
// in the same place, for thin pens (lines), wide ones and round ends, whichever side the clip lies.
TEST_F(DashesTest, AClippedOutlineShowsWhatAnOpenPortShowsThere)
{
    Handle poly = MakePolygon({{4, 4}, {4, 135}, {36, 135}, {36, 4}, {4, 4}});   // the world's whole border
    // The left part, the right part, a band across the middle, and a 3 x 3 square just below the
    // top line, which a one-pixel line on row 4 misses and a wide pen may touch.
    const Rect clips[] = {{0, 0, 40, 60}, {0, 70, 40, 140}, {15, 0, 25, 140}, {6, 20, 9, 23}};
    for (uint8_t code : {uint8_t(0x03), uint8_t(0x43)}) {
        for (int16_t pen : {int16_t(1), int16_t(3), int16_t(6)}) {
            EraseRect(&bounds_);
            ClipRect(&bounds_);
            DrawDash(8, poly, code, pen);
            std::vector<bool> open;
            for (int v = 0; v < 40; ++v)
                for (int h = 0; h < 140; ++h)
                    open.push_back(Black(h, v));
            for (const Rect& clip : clips) {
                // The clip is opened before erasing, otherwise EraseRect would be confined to the
                // previous one and old pixels would survive.
                ClipRect(&bounds_);
                EraseRect(&bounds_);
                ClipRect(&clip);
                // The pen is moved away so that its position after drawing can be credited to
                // DrawDash.
                MoveTo(0, 0);
                DrawDash(8, poly, code, pen);
                ClipRect(&bounds_);
                int differ = 0;
                for (int v = 0; v < 40; ++v)
                    for (int h = 0; h < 140; ++h) {
                        const bool inside = v >= clip.top && v < clip.bottom && h >= clip.left && h < clip.right;
                        // Open was filled row by row, so pixel (h, v) is at v * 140 + h. Outside
                        // the clip the expected colour is white.
                        differ += Black(h, v) != (inside && open[size_t(v * 140 + h)]);
                    }
                EXPECT_EQ(differ, 0) << "code " << int(code) << " pen " << pen << " clip " << clip.left << ","
                                     << clip.top;
            }
            if (pen == 1) {   // a thin outline leaves the pen where its last piece ended, drawn or not
                Point at;
                GetPen(&at);
                EXPECT_EQ(at.h, 4);
                EXPECT_EQ(at.v, 4);
            }
        }
    }
    DisposeHandle(poly);
}

TEST_F(DashesTest, ThinDashesOfSixAndThreePixels)
{
    DrawLine(0x03, 1);
    // A thin line includes its end pixel: the dash from 10 to 16 is seven pixels and the gap
    // leaves just 17 and 18 white. Doubled, 10 to 22 is 13 pixels and 23 to 27 stay white.
    EXPECT_EQ(Row(10, 8, 36), "..#######..#######..#######..");
    EraseRect(&bounds_);
    DrawLine(0x13, 1);
    EXPECT_EQ(Row(10, 8, 30), "..#############.....###");
}

TEST_F(DashesTest, WidePiecesAndRoundEnds)
{
    // A 2-pixel pen: pieces one pixel right and down, rows 10 and 11, from 11 to 16 and from 20.
    DrawLine(0x03, 2);
    EXPECT_EQ(Row(10, 9, 22), "..######...###");
    EXPECT_EQ(Row(11, 9, 22), "..######...###");
    EXPECT_EQ(Row(12, 9, 22), "..............");
    EraseRect(&bounds_);
    DrawLine(0x43, 2);   // round ends only for pens wider than 2 pixels
    EXPECT_EQ(Row(10, 9, 22), "..######...###");
    EraseRect(&bounds_);
    DrawLine(0x03, 3);
    std::string plain = Row(10, 8, 22);
    EraseRect(&bounds_);
    DrawLine(0x43, 3);
    std::string round = Row(10, 8, 22);
    EXPECT_EQ(plain.substr(0, 3), "...");
    EXPECT_EQ(round.substr(0, 3), "...") << "no disc at the start of the polygon";
    // The string starts at column 8, so column 17 is at index 17 - 8. It lies just past the dash's
    // end at 16, where a plain piece leaves white.
    EXPECT_EQ(plain[17 - 8], '.');
    EXPECT_EQ(round[17 - 8], '#') << "disc at the end of the first dash";
    EXPECT_EQ(round[19 - 8], '#') << "disc at the start of the dash after the gap";
}

TEST_F(DashesTest, CodesWithoutAnEntryDrawSolid)
{
    DrawLine(0x09, 1);   // past the table
    // From 10 to 110 with both ends included makes 101 pixels.
    EXPECT_EQ(Row(10, 9, 111), "." + std::string(101, '#') + ".");
    EraseRect(&bounds_);
    DrawLine(0x04, 1);   // an entry with only zero lengths
    EXPECT_EQ(Row(10, 10, 110), std::string(101, '#'));
}

TEST_F(DashesTest, DashPolyLineDrawsLargePointsThroughTheWindow)
{
    test_support::WindowFixture wWindow;
    DocWindow w = wWindow.window;
    ElementRec element{};
    element.attr.graphic.dashCode = 0x03;
    element.attr.graphic.penWidth = 256;
    // Code and pen width come from the element, the points are in 1/256 pixel at 1:1, and the row
    // must match what DrawDash paints directly: 10 to 16, then 19 to 25.
    DashPolyLine(w, &element, {10 * 256, 10 * 256}, {10 * 256, 110 * 256});
    EXPECT_EQ(Row(10, 8, 27), "..#######..#######..");
}

}  // namespace
