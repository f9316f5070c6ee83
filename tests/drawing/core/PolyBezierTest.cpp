/*
 * Exercises the builders that gather polygon points and the code that turns stored points and
 * Bezier curves into bounds and outlines. Points go either into one open QuickDraw polygon or into
 * a polygon list whose items are named by byte offset, and both builders keep their open state
 * outside the caller. Each must be opened before points are added and closed before the result is
 * read. The later tests put points or list offsets into a table element and check the rectangles
 * worked out from them. Curves are flattened with precomputed weights for 20, 40 or 80 steps.
 */
#include "chart/objects/ChartObjects.h"
#include "drawing/core/Bezier.h"
#include "drawing/core/ElementBounds.h"
#include "drawing/core/PolyList.h"
#include "toolbox/quartz/CGColor.h"
#include "toolbox/quartz/CGImage.h"

#include "tests/drawing/core/DrawingTestSupport.h"
#include "tests/support/ChartFixture.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

using namespace drawing_test;

namespace {

// Lets tests compare whole rectangles. They do so inside doubled parentheses, because the commas
// of a braced rectangle would otherwise split the macro's argument.
bool operator==(const LargeRectRec& a, const LargeRectRec& b) { return EqualLargeRect(&a, &b); }

// A single-form polygon in memory.
std::vector<char> SinglePoly(const std::vector<LargePointRec>& pts)
{
    // Layout: a 16-bit point count, then 8 bytes per point, v before h. Three points take 26
    // bytes.
    std::vector<char> b(2 + 8 * pts.size());
    uint16_t n = uint16_t(pts.size());
    std::memcpy(b.data(), &n, 2);
    std::memcpy(b.data() + 2, pts.data(), 8 * pts.size());
    return b;
}

// The item starts at its count, so point i lies 2 + 8 * i bytes in. That is not a multiple of
// four, hence the copy instead of a cast.
LargePointRec PointIn(const char* item, int i)
{
    LargePointRec p;
    std::memcpy(&p, item + 2 + 8 * i, 8);
    return p;
}

class PolyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A static local, so it is set up by the first test that runs and kept for the rest of the
        // program.
        static ReserveSetUp reserve;
        SetupBeziers();
    }
};

// The limit comes from the polygon's 16-bit size word. A header of 10 bytes and 8189 points of 4
// bytes make 32766; one more point would need 32770, past 32767. The extra point is refused with 0
// and the polygon stays as it was.
TEST_F(PolyTest, BuilderKeeps8189Points)
{
    OpenAPoly();
    for (int i = 1; i <= 8189; ++i)
        ASSERT_EQ(PolyPoint(Point{int16_t(i % 100), int16_t(i % 300)}), 1);
    EXPECT_EQ(PolyPoint(Point{5, 5}), 0);
    Handle poly = CloseAPoly();
    ASSERT_TRUE(poly);
    EXPECT_EQ(GetHandleSize(poly), 10 + 4 * 8189);
    int16_t size;
    std::memcpy(&size, *poly, 2);
    EXPECT_EQ(size, 10 + 4 * 8189);
    TossPoly();
}

TEST_F(PolyTest, EmptyPolygonAndDisposedBuffer)
{
    OpenAPoly();
    Handle poly = CloseAPoly();
    ASSERT_EQ(GetHandleSize(poly), 10);
    // An empty polygon is just its size word and an inside-out bounding box, with top and left
    // above bottom and right.
    const int16_t expected[5] = {10, 32767, 32767, -32767, -32767};
    EXPECT_EQ(std::memcmp(*poly, expected, 10), 0);
    // The caller may dispose of the polygon; the next one gets a buffer of its own.
    DisposeHandle(poly);
    OpenAPoly();
    EXPECT_EQ(PolyPoint(Point{1, 2}), 1);
    poly = CloseAPoly();
    // 10 bytes of header and one point: nothing of the polygon that was disposed of is carried
    // over.
    EXPECT_EQ(GetHandleSize(poly), 14);
    TossPoly();
}

TEST_F(PolyTest, PolyListItemsAndCopies)
{
    // With no list open there is nothing to hand back.
    EXPECT_EQ(EndPolyList(), nullptr);
    Handle first = StartPolyList();
    ASSERT_TRUE(first);
    int32_t a = OpenPolyListItem();
    EXPECT_EQ(a, 0);
    AddPolyListItem(10, 20);
    AddPolyListItem(30, 40);
    EXPECT_EQ(ClosePolyListItem(), 2);
    int32_t m = StartMultiPoly();
    // Offsets count bytes from the start of the list: the first item took 2 for its count and 16
    // for its two points.
    EXPECT_EQ(m, 18);
    // Counter-clockwise (screen coordinates, v down): right, then up.
    auto ccw = SinglePoly({{0, 0}, {0, 1000}, {-1000, 1000}});
    ASSERT_EQ(AddOnePoly(ccw.data(), m), 0);
    auto tiny = SinglePoly({{0, 0}, {100, 100}, {-200, 50}});
    ASSERT_EQ(AddOnePoly(tiny.data(), m), 0);
    Handle list = EndPolyList();
    // The multi-polygon adds a header of 8 bytes, a size and a count, and two polygons of 26
    // bytes. Its size field covers the header too: 8 + 26 + 26 = 60.
    ASSERT_EQ(GetHandleSize(list), 18 + 8 + 26 + 26);
    const char* item = *list + m;
    int32_t size, count;
    std::memcpy(&size, item, 4);
    std::memcpy(&count, item + 4, 4);
    EXPECT_EQ(size, 60);
    EXPECT_EQ(count, 2);
    // The first point is now the one that was given last.
    EXPECT_EQ(PointIn(item + 8, 0).v, -1000);     // reversed
    // Its points lie within 256 units of the first on both axes, too close to tell a direction, so
    // the order is kept. The second polygon starts 26 bytes after the first.
    EXPECT_EQ(PointIn(item + 8 + 26, 1).v, 100);  // within one point of the first: as given

    StartPolyList();
    // The empty item takes 2 bytes, so the copies start at a non-zero offset. A successful copy
    // returns the offset of the new item, first 2 and then 2 + 60 = 62.
    OpenPolyListItem();
    ClosePolyListItem();
    EXPECT_EQ(CopyPolyListItem(kDrawingTypeCMultiPoly, list, m), 2);
    EXPECT_EQ(CopyPolyListItem(kDrawingTypeCPoly, list, 0), 62);
    // A type that has no polygon item gives -1, and the size check below shows that the failed
    // copies added nothing.
    EXPECT_EQ(CopyPolyListItem(kDrawingTypeLabel, list, 0), -1);
    EXPECT_EQ(CopyPolyListItem(kDrawingTypeCMultiPoly, list, 70), -1);   // runs past the source
    Handle copy = EndPolyList();
    ASSERT_EQ(GetHandleSize(copy), 2 + 60 + 18);
    EXPECT_EQ(std::memcmp(*copy + 2, *list + m, 60), 0);
    // A finished list belongs to the caller. The first one had to live until here because it was
    // the source of the copies.
    DisposeHandle(list);
    DisposeHandle(copy);
}

// Offsets are stored values: one near the top of 32 bits names no item, however the sums around it are
// taken, and nothing is read for it.
TEST_F(PolyTest, AnOffsetNearTheTopOf32BitsNamesNoItem)
{
    Handle list = NewHandle(12);
    std::memset(*list, 0, 12);
    // Offset 11 fails as well: the 2-byte count would end one byte past the 12-byte handle. Offset
    // 10 is the last one at which a count fits.
    for (int32_t offset : {INT32_MAX, INT32_MAX - 1, INT32_MAX - 7, 11, -1}) {
        SCOPED_TRACE(offset);
        EXPECT_EQ(PolyListItemSize(kDrawingTypeCPoly, list, offset), -1);
        EXPECT_EQ(PolyListItemSize(kDrawingTypeCMultiPoly, list, offset), -1);
    }
    EXPECT_EQ(PolyListItemSize(kDrawingTypeCPoly, list, 10), 2) << "an empty item in the last two bytes";

    ElementTableHandle t;
    MakeNewElemTable(&t, 0);
    const int16_t i = NewElement(0, t);
    // CSetPolyBounds is given no list and reads the open one, so a list with a valid item must be
    // open for the bad offset to be what stops it.
    StartPolyList();
    OpenPolyListItem();
    AddPolyListItem(100, 200);
    ClosePolyListItem();
    ElementAt(t, i)->polyOffset = INT32_MAX - 1;
    ElementAt(t, i)->bounds = {1, 2, 3, 4};
    CSetPolyBounds(t, i);
    EXPECT_EQ(ElementAt(t, i)->bounds.right, 4) << "left as it was";
    EXPECT_EQ(CopyPolyListItem(kDrawingTypeCPoly, list, INT32_MAX - 1), -1);
    DisposeHandle(EndPolyList());
    DisposeHandle(t);
    DisposeHandle(list);
}

TEST_F(PolyTest, FirstLegNeedsMoreThanOnePointTheSecondAtLeastOne)
{
    // P, then A exactly 256 from it (not far enough to start the first leg), then B and C. Taken from
    // B the first corner turns one way (clockwise: reversed); taken from A it would turn the other.
    auto poly = SinglePoly({{0, 0}, {0, 256}, {1000, -1000}, {1000, 1000}});
    // Returns 1 when it reversed the points, so the former last point, with h 1000, now comes
    // first.
    EXPECT_EQ(MakePolyClockwise(poly.data()), 1);
    EXPECT_EQ(PointIn(poly.data(), 0).h, 1000) << "reversed";
    // The second leg: R exactly 256 from Q counts.
    auto second = SinglePoly({{0, 0}, {0, 1000}, {256, 1000}, {-5000, 0}});
    // From Q the path goes right, then down to R, which is clockwise on screen, so nothing
    // changes. If R were skipped, the next point would lie up and to the left, and the polygon
    // would be reversed.
    EXPECT_EQ(MakePolyClockwise(second.data()), 0) << "the turn at Q is decided by the point 256 below it";
}

TEST_F(PolyTest, CSetPolyBoundsClampsAndOffsets)
{
    ElementTableHandle t;
    MakeNewElemTable(&t, 0);
    int16_t i = NewElement(0, t);
    StartPolyList();
    int32_t off = OpenPolyListItem();
    AddPolyListItem(100, 9000000);
    AddPolyListItem(-50, 20);
    ClosePolyListItem();
    ElementAt(t, i)->polyOffset = off;
    // The origin is added to the stored points: v runs from -50 + 1000 to 100 + 1000.
    ElementAt(t, i)->origin = {1000, 0};
    CSetPolyBounds(t, i);
    LargeRectRec b = ElementAt(t, i)->bounds;
    EXPECT_EQ(b.top, 950);
    EXPECT_EQ(b.bottom, 1100);
    EXPECT_EQ(b.left, 20);
    // 9000000 is cut to 8192000 units, which is 32000 points.
    EXPECT_EQ(b.right, 8192000);
    // With the plot-frame flag and a frame for the chart being built, both rectangles are the frame.
    ElementAt(t, i)->flags |= kElemFlagPlotFrameBounds;
    {
        test_support::WindowFixture window;
        test_support::NotebookFixture book(window);
        test_support::ChartFixture charts(book);
        charts.AddChart(6, {1, 2, 3, 4});
        justMadeChartID = 5;   // no chart-list item: the polygon's own bounds stay
        CSetPolyBounds(t, i);
        EXPECT_EQ(ElementAt(t, i)->defRect.right, 8192000);
        justMadeChartID = 6;
        CSetPolyBounds(t, i);
        EXPECT_EQ(ElementAt(t, i)->bounds.top, 1);
        EXPECT_EQ(ElementAt(t, i)->defRect.right, 4);
        // The chart ID is a global, so it is cleared for the tests that follow.
        justMadeChartID = 0;
    }
    DisposeHandle(EndPolyList());
    DisposeHandle(t);
}

TEST_F(PolyTest, WeightsAndFlattening)
{
    // Weights are 16.16 fixed point, so 65536 is 1.0. The first control point has full weight at
    // step 0 and none at step 40.
    EXPECT_EQ(FortyWeight.A[0], 65536);
    EXPECT_EQ(FortyWeight.A[40], 0);
    Point out[41];
    Point same = {7, -9};
    // Four equal control points must give that same point at each step, so rounding in the weights
    // may not shift it, even for a negative coordinate.
    ComputeSegments(same, same, same, same, out, &FortyWeight);
    for (Point p : out) {
        EXPECT_EQ(p.v, 7);
        EXPECT_EQ(p.h, -9);
    }
    ComputeSegments({0, 0}, {0, 0}, {0, 100}, {0, 100}, out, &FortyWeight);
    // Step 20 of 40 is t = 1/2, where a curve with doubled end points is at the middle of the
    // line, 50.
    EXPECT_EQ(out[20].v, 0);
    EXPECT_EQ(out[20].h, 50);
}

// Flattening agrees with a direct evaluation of the Bernstein form. Each 16.16 weight is off by at most
// a few 1/65536 (FixMul rounds twice, B is then tripled), so a point may be off by that much of each
// control coordinate, plus half a unit for the final rounding of the QuickDraw points.
TEST_F(PolyTest, FlatteningMatchesIndependentEvaluation)
{
    // A fixed seed keeps the 200 trials the same from run to run.
    std::mt19937 rng(99);
    std::uniform_int_distribution<int> coord(-30000, 30000);
    for (int trial = 0; trial < 200; ++trial) {
        Point p[4];
        for (Point& q : p)
            q = {int16_t(coord(rng)), int16_t(coord(rng))};
        for (BezierWeightRec* r : {&TwentyWeight, &FortyWeight, &EightyWeight}) {
            // Sized for the finest table: 80 steps give 81 points.
            Point out[81];
            CGPoint cg[81];
            ComputeSegments(p[0], p[1], p[2], p[3], out, r);
            // The Quartz variant takes h before v, while a Point holds v first.
            CGComputeCGSegments(p[0].h, p[0].v, p[1].h, p[1].v, p[2].h, p[2].v, p[3].h, p[3].v, cg, r);
            auto weightSlop = [&](auto coord) {
                double sum = 0;
                for (Point q : p)
                    sum += std::abs(double(coord(q)));
                // With four coordinates of 30000 this allows 120000 * 4 / 65536, about 7.3 units.
                return sum * 4.0 / 65536;
            };
            double slopH = weightSlop([](Point q) { return q.h; });
            double slopV = weightSlop([](Point q) { return q.v; });
            for (int i = 0; i <= r->n; ++i) {
                double t = double(i) / r->n, u = 1 - t;
                double h = u * u * u * p[0].h + 3 * t * u * u * p[1].h + 3 * t * t * u * p[2].h + t * t * t * p[3].h;
                double v = u * u * u * p[0].v + 3 * t * u * u * p[1].v + 3 * t * t * u * p[2].v + t * t * t * p[3].v;
                ASSERT_NEAR(out[i].h, h, slopH + 0.5) << "n " << r->n << " i " << i;
                ASSERT_NEAR(out[i].v, v, slopV + 0.5);
                // The Quartz points are not rounded to whole units, so they get no extra half
                // unit.
                ASSERT_NEAR(cg[i].x, h, slopH);
                ASSERT_NEAR(cg[i].y, v, slopV);
            }
        }
    }
}

TEST_F(PolyTest, BuildBezierFeedsThePolygon)
{
    SetCurrentBezierWeight(20);
    OpenAPoly();
    BuildBezier({0, 0}, {0, 100}, {100, 100}, {100, 0});
    Handle poly = CloseAPoly();
    // 20 steps give 21 points, both ends included, so the polygon is 10 + 84 bytes.
    EXPECT_EQ(GetHandleSize(poly), 10 + 4 * 21);
    TossPoly();
    // The current weight is global, so the test selects 40 again before it ends.
    SetCurrentBezierWeight(40);
}

TEST_F(PolyTest, BuildCGBezierAlwaysAddsEightyLines)
{
    SetCurrentBezierWeight(20);
    CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
    CGContextRef c = CGBitmapContextCreate(nullptr, 64, 64, 8, 0, space,
                                           kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Host);
    CGColorSpaceRelease(space);
    ASSERT_TRUE(c);
    Rect port = {0, 0, 64, 64};
    CGContextBeginPath(c);
    BuildCGBezier(c, &port, 0, 0, 0, 30, 30, 30, 30, 0);
    CGRect box = CGContextGetPathBoundingBox(c);
    // With control points 30 down, the curve reaches 3/4 of that, 22.5, and in the 64-high port
    // this becomes y 41.5.
    EXPECT_NEAR(box.origin.y, 64 - 22.5, 0.01);   // the curve's top at t = 1/2 is 22.5, flipped
    CGPoint end = CGContextGetPathCurrentPoint(c);
    EXPECT_DOUBLE_EQ(end.x, 30);
    EXPECT_DOUBLE_EQ(end.y, 64);
    CGContextRelease(c);
    SetCurrentBezierWeight(40);
}

// Adds one element in a table of its own, so each test can fill in its points and read back the
// bounds.
class BoundsTest : public PolyTest {
protected:
    void SetUp() override
    {
        PolyTest::SetUp();
        MakeNewElemTable(&table, 0);
        index = NewElement(0, table);
    }
    void TearDown() override
    {
        DeleteHandle(ElementAt(table, index)->data);
        DisposeHandle(table);
    }
    void SetPoints(const std::vector<LargePointRec>& pts)
    {
        Handle h = NewHandle(Size(8 * pts.size()));
        std::memcpy(*h, pts.data(), 8 * pts.size());
        // Replaces the handle without releasing the old one, so a test that sets points twice
        // deletes the first handle itself; TearDown deletes the last.
        ElementAt(table, index)->data = h;
    }
    LargeRectRec Bounds() { return ElementAt(table, index)->bounds; }
    ElementTableHandle table;
    int16_t index = -1;
};

TEST_F(BoundsTest, PolygonStartsOneUnitAboveAndLeftOfTheFirstPoint)
{
    SetPoints({{1000, 2000}});
    SetPolyBounds(table, index);
    // The box starts as the first point with one unit added above and to the left, so even a
    // single point gives a rectangle that is not empty.
    EXPECT_TRUE((Bounds() == LargeRectRec{999, 1999, 1000, 2000}));
    DeleteHandle(ElementAt(table, index)->data);
    SetPoints({{500, 500}, {0, 0}, {900, 800}});
    ElementAt(table, index)->origin = {10, 20};
    SetPolyBounds(table, index);
    // The later points reach 0, below the starting value of 499, so the extra unit no longer
    // shows. The origin then moves the box by 10 and 20.
    EXPECT_TRUE((Bounds() == LargeRectRec{10, 20, 910, 820}));
}

TEST_F(BoundsTest, LineWithArrowsGrowsByPenAndHead)
{
    ElementRec* e = ElementAt(table, index);
    e->type = kDrawingTypeLineArrow;
    e->defRect = {5000, 6000, 1000, 2000};   // keeps the line's direction
    e->attr.graphic.penWidth = 256;
    e->attr.graphic.firstShapeSize = 6;
    e->attr.graphic.secondShapeSize = 9;
    SetLineBounds(table, index);
    // The larger of the two arrowheads counts: 9 * 256 = 2304, plus the pen width of 256, added on
    // each side.
    int32_t g = 256 + 2304;
    EXPECT_TRUE((Bounds() == LargeRectRec{1000 - g, 2000 - g, 5000 + g, 6000 + g}));
    e->type = kDrawingTypeLine;
    SetLineBounds(table, index);
    // A plain line ignores pen and heads; its end points are merely put in order.
    EXPECT_TRUE((Bounds() == LargeRectRec{1000, 2000, 5000, 6000}));
}

TEST_F(BoundsTest, MultiPolygonWalksEveryPolygon)
{
    std::vector<char> h(8);
    int32_t header[2] = {8, 2};
    auto a = SinglePoly({{100, 100}, {200, 300}});
    auto b = SinglePoly({{-50, 400}});
    h.insert(h.end(), a.begin(), a.end());
    h.insert(h.end(), b.begin(), b.end());
    // The size covers the header as well: 8 + 18 + 10 = 36 bytes.
    header[0] = int32_t(h.size());
    std::memcpy(h.data(), header, 8);
    Handle d = NewHandle(Size(h.size()));
    std::memcpy(*d, h.data(), h.size());
    ElementAt(table, index)->data = d;
    BoundMultiPoly(ElementAt(table, index));
    // The extra unit belongs to the very first point alone: left is 100 - 1 = 99, while the second
    // polygon's -50 is taken as it stands.
    EXPECT_TRUE((Bounds() == LargeRectRec{-50, 99, 200, 400}));
}

TEST_F(BoundsTest, BezierDefiningRectFollowsTheCurve)
{
    // One segment: anchors at (0,0) and (0, 25600), control points 25600 below; five points flatten
    // nothing, six flatten one segment.
    SetPoints({{0, 0}, {0, 0}, {25600, 0}, {25600, 25600}, {0, 25600}, {0, 25600}});
    SetBezierBounds(0, table, index);
    // The bounds include the control points, while the defining rectangle checked next follows the
    // curve itself.
    EXPECT_TRUE((Bounds() == LargeRectRec{-1, -1, 25600, 25600}));
    LargeRectRec d = ElementAt(table, index)->defRect;
    EXPECT_EQ(d.top, 0);
    EXPECT_NEAR(d.bottom, 19200, 256);   // the curve reaches 3/4 of the control points' depth
    DeleteHandle(ElementAt(table, index)->data);
    SetPoints({{0, 0}, {0, 0}, {25600, 0}, {25600, 25600}, {0, 25600}});
    SetBezierBounds(0, table, index);
    // With too few points for a segment there is no curve to follow, so the defining rectangle
    // equals the bounds.
    EXPECT_TRUE((ElementAt(table, index)->defRect == Bounds()));
}

}  // namespace
