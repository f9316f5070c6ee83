// MultiPolyClassTest.cpp - multi-polygons and chart-drawn polys: the walk over a multi-polygon item and its
// bounds checks, holes cut by the even-odd clip on both drawing paths, reshaping of every polygon together,
// the chart classes' lent points, their box hit test and the plot clip of chart curves.
#include "drawing/elements/MultiPolyClass.h"

#include "chart/objects/ChartObjects.h"
#include "drawing/core/Bezier.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/core/HitTest.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/core/QuartzSwitch.h"
#include "drawing/core/graphics/Patterns.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Rotation.h"
#include "drawing/editor/Tracking.h"
#include "drawing/elements/ChartPolys.h"
#include "drawing/elements/ElementClass.h"
#include "framework/ClassMessages.h"
#include "tests/drawing/core/DrawingTestSupport.h"
#include "tests/support/ElementMessages.h"
#include "tests/support/LargeRects.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/quartz/CGContext.h"
#include "toolbox/quartz/QDContext.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

using namespace drawing_test;

// Kept outside the unnamed namespace because std::vector finds its element comparison by
// argument-dependent lookup; inside it, comparing two Polygon vectors in EXPECT_EQ would not
// compile.
static bool operator==(const LargePointRec& a, const LargePointRec& b)
{
    return a.v == b.v && a.h == b.h;
}

namespace {

constexpr int32_t kPt = kLargeUnitsPerPoint;

using test_support::Pts;
using test_support::R;

using Polygon = std::vector<LargePointRec>;

// A square of points (v, h) from (top, left) of side a, clockwise.
Polygon Square(int32_t top, int32_t left, int32_t a)
{
    // Square(40, 40, 120) gives (40, 40), (40, 160), (160, 160), (160, 40). The first corner is
    // not repeated at the end, so a square is four points and 32 bytes.
    return {{top * kPt, left * kPt}, {top * kPt, (left + a) * kPt}, {(top + a) * kPt, (left + a) * kPt},
            {(top + a) * kPt, left * kPt}};
}

// The bytes of a multi-polygon item: byte size, polygon count, then each polygon's count and points.
std::vector<char> MultiItem(const std::vector<Polygon>& polygons)
{
    // The eight header bytes are left zero here and filled in after the loop, when the total size
    // is known.
    std::vector<char> bytes(8);
    for (const Polygon& p : polygons) {
        // Each polygon takes 2 + 8n bytes with no padding, so two squares make 8 + 34 + 34 = 76
        // bytes. The tests that damage an item rely on this layout.
        const uint16_t n = uint16_t(p.size());
        bytes.insert(bytes.end(), reinterpret_cast<const char*>(&n), reinterpret_cast<const char*>(&n) + 2);
        bytes.insert(bytes.end(), reinterpret_cast<const char*>(p.data()),
                     reinterpret_cast<const char*>(p.data()) + 8 * p.size());
    }
    // The byte size counts the header itself as well as the polygons.
    const int32_t size = int32_t(bytes.size()), count = int32_t(polygons.size());
    std::memcpy(bytes.data(), &size, 4);
    std::memcpy(bytes.data() + 4, &count, 4);
    return bytes;
}

Handle ToHandle(const std::vector<char>& bytes)
{
    // The caller owns the new handle and disposes of it, unless it goes into an element as its
    // data.
    Handle h = NewHandle(Size(bytes.size()));
    std::memcpy(*h, bytes.data(), bytes.size());
    return h;
}

std::vector<Polygon> Polygons(Handle item, int32_t start = 0)
{
    std::vector<Polygon> out;
    uint16_t n = 0;
    // An offset starts a walk and -1 carries it on. The position is kept between the calls and not
    // in the arguments, so this loop runs to its end before another walk starts.
    for (const char* p = GetNextPoly(item, start, &n); p; p = GetNextPoly(item, -1, &n)) {
        Polygon poly(n);
        // The points are copied out rather than read through a cast pointer: they begin at offsets
        // such as 10, which is no multiple of four.
        std::memcpy(poly.data(), p, 8 * size_t(n));
        out.push_back(poly);
    }
    return out;
}

TEST(PolyWalk, PolygonsOfFourFiveAndSixPointsLieAtOffsetsTenFortyFourAndEightySix)
{
    // Each polygon repeats one point, different from the other polygons' points, so a single point
    // read back tells which polygon it came from.
    const Polygon a(4, LargePointRec{1, 2}), b(5, LargePointRec{3, 4}), c(6, LargePointRec{5, 6});
    Handle item = ToHandle(MultiItem({a, b, c}));
    std::vector<std::pair<long, int>> got;
    // A value no polygon here has, so the zero checked after the loop must have been stored by the
    // walk's last call.
    uint16_t n = 99;
    for (const char* p = GetNextPoly(item, 0, &n); p; p = GetNextPoly(item, -1, &n))
        got.emplace_back(p - *item, n);
    // The offsets are those of the points, past each count: 8 + 2 = 10, then 10 + 4 * 8 + 2 = 44,
    // then 44 + 5 * 8 + 2 = 86.
    EXPECT_EQ(got, (std::vector<std::pair<long, int>>{{10, 4}, {44, 5}, {86, 6}}));
    EXPECT_EQ(n, 0);

    // The copies walk the same polygons; after the last the shared handle is gone and a new walk starts.
    std::vector<Size> sizes;
    for (Handle h = CopyNextPoly(item, 0); h; h = CopyNextPoly(item, -1))
        sizes.push_back(GetHandleSize(h));
    // A copy holds the points without their count: 4, 5 and 6 points of 8 bytes.
    EXPECT_EQ(sizes, (std::vector<Size>{32, 40, 48}));
    Handle again = CopyNextPoly(item, 0);
    ASSERT_NE(again, nullptr);
    LargePointRec first;
    std::memcpy(&first, *again, 8);
    // An h of 2 belongs to the first polygon, so the walk began anew instead of going on after the
    // third. The unary plus hands EXPECT_EQ a value, not a reference to the record's field.
    EXPECT_EQ(+first.h, 2);
    // Runs the second walk to its end as well, so that no copy is left over when the item goes.
    while (CopyNextPoly(item, -1)) {
    }
    DisposeHandle(item);
}

TEST(PolyWalk, CountsThatDoNotFitTheHandleEndTheWalk)
{
    struct Case {
        const char* name;
        std::vector<char> bytes;
        int32_t start;
        size_t polygons;
    };
    // In these 76 bytes the first count is at 8 and its points at 10 to 41; the second count is at
    // 42 and its points at 44 to 75. The damaged variants below overwrite or cut at these places.
    std::vector<char> two = MultiItem({Square(0, 0, 10), Square(5, 5, 10)});
    // The header still claims 76 bytes while the handle has 72, so a walk that trusted the stored
    // size would read past the block.
    std::vector<char> truncated(two.begin(), two.end() - 4);   // the second polygon runs past the end
    std::vector<char> tooMany = two;
    const int32_t many = 1000000;
    // Offset 4 is the polygon count. The walk has to stop after the two polygons that are there,
    // whatever the count promises.
    std::memcpy(tooMany.data() + 4, &many, 4);
    std::vector<char> negative = two;
    const int32_t minus = -3;
    std::memcpy(negative.data() + 4, &minus, 4);
    std::vector<char> bigCount = two;
    const uint16_t big = 0xFFFF;
    // Offset 8 is the first polygon's point count; 65,535 points would need 524,280 bytes. The
    // second polygon is not reached either, since its place follows from the first one's count.
    std::memcpy(bigCount.data() + 8, &big, 2);
    const Case cases[] = {
        {"whole", two, 0, 2},
        {"second polygon cut short", truncated, 0, 1},
        {"more polygons than the handle holds", tooMany, 0, 2},
        {"negative polygon count", negative, 0, 0},
        {"point count past the end", bigCount, 0, 0},
        {"no polygons", MultiItem({}), 0, 0},
        {"header cut short", std::vector<char>(two.begin(), two.begin() + 6), 0, 0},
        {"start past the end", two, int32_t(two.size()), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Handle item = ToHandle(c.bytes);
        EXPECT_EQ(Polygons(item, c.start).size(), c.polygons);
        size_t copies = 0;
        // The copying walk has to stop at the same polygon as the pointer walk for every damaged
        // item.
        for (Handle h = CopyNextPoly(item, c.start); h; h = CopyNextPoly(item, -1))
            ++copies;
        EXPECT_EQ(copies, c.polygons);
        DisposeHandle(item);
    }
    // A null handle ends the walk at once and must still clear the count, so that a caller does
    // not go on with a stale one.
    uint16_t n = 7;
    EXPECT_EQ(GetNextPoly(nullptr, 0, &n), nullptr);
    EXPECT_EQ(n, 0);
}

class MultiPolyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Built once, by the first test that gets here, and kept for the rest of the process.
        static ReserveSetUp reserve;
        // HitWorld outlives a test, so the port is made just for the first one that finds it
        // missing.
        if (!HitWorld) {
            ASSERT_NE(CreateHitPort(), nullptr);
        }
        book.UseGreyColors();   // colour 1 is black
        ASSERT_TRUE(test_support::LoadPatterns());
        ASSERT_EQ(MakeNewElemTable(&table, 0), 1);
        // The window refers to the table from here on; TearDown clears the reference before it
        // disposes of the table.
        w.State().classData = table;
        // The drawing path is a global switch that the tests flip, so its old value is put back in
        // TearDown for the tests that follow.
        quartzWas = GetQuartzAvailable();
        // Erase paints into the current port, which therefore has to be this window's.
        SetPort(w.Port());
    }
    void TearDown() override
    {
        SetQuartzAvailable(quartzWas);
        w.State().classData = nullptr;
        DisposeHandle(table);
    }

    // A multi-polygon element of the polygons; line pattern 3 is a solid frame, 1 none; fill 3 solid.
    int16_t AddMulti(const std::vector<Polygon>& polygons, bool filled, bool framed)
    {
        const int16_t i = MakeNewElement(w.window, table, kDrawingTypeMultiPoly, ProcedureID(MultiPolyClass));
        // The block is allocated before the element pointer is taken, so no allocation comes
        // between ElementAt and the writes through the pointer.
        Handle data = ToHandle(MultiItem(polygons));
        ElementRec* e = ElementAt(table, i);
        e->data = data;
        // Rotation code 100 means no turn; codes count degrees from there, so 190 would be a
        // quarter turn.
        e->rotation = 100;
        e->flags |= kElemFlagClosed;
        GraphicElement& g = e->attr.graphic;
        g.fillPattern = filled ? 3 : 1;
        g.linePattern = framed ? 3 : 1;
        g.fillColor = g.lineColor = 1;
        g.penWidth = int16_t(2 * kPt);
        // The bounds are worked out from the points and the origin, so this comes after the data
        // is attached. A test that changes the origin later has to call it again.
        SetMultiPolyBounds(table, i);
        return i;
    }
    void Erase()
    {
        Rect all{};
        GetPortBounds(w.Port(), &all);
        EraseRect(&all);
    }
    // Takes h before v, the other way round from Square and LargePointRec: Black(140, 100) reads
    // the pixel 140 across and 100 down.
    bool Black(int16_t h, int16_t v)
    {
        RGBColor c{};
        // A failed read would leave the colour zero, which looks black, so it is reported here
        // instead of passing for paint.
        EXPECT_TRUE(HeadlessReadPixel(w.window, h, v, &c));
        // Below 0x4000 each channel is under a quarter of its full 16-bit range, which leaves room
        // for slight colour differences.
        return c.red < 0x4000 && c.green < 0x4000 && c.blue < 0x4000;
    }
    int16_t Draw(int16_t i) { return QVSendMessage(ElementAt(table, i)->classProc, kMsgDraw, w.window, ElementAt(table, i)); }

    test_support::WindowFixture w;
    test_support::NotebookFixture book{w};
    ElementTableHandle table;
    uint8_t quartzWas = 1;
};

TEST_F(MultiPolyTest, NestedPolygonsCutAHoleIdenticalOnesDrawNothingAndWithoutAFillEveryOutlineIsWhole)
{
    for (uint8_t quartz : {1, 0}) {
        SCOPED_TRACE(quartz ? "Quartz" : "QuickDraw");
        SetQuartzAvailable(quartz);

        Erase();
        // The outer square spans 40 to 160 and the inner one 80 to 120 both ways. A point inside
        // both is crossed into twice, which is even and so outside: (100, 100) stays white while
        // (60, 60) is filled.
        const int16_t nested = AddMulti({Square(40, 40, 120), Square(80, 80, 40)}, true, false);
        EXPECT_EQ(Draw(nested), 1);
        EXPECT_TRUE(Black(60, 60)) << "the ring is filled";
        EXPECT_TRUE(Black(140, 100));
        EXPECT_FALSE(Black(100, 100)) << "the inner polygon is a hole";
        EXPECT_FALSE(Black(200, 100));

        Erase();
        // Every point inside lies in both squares, so the even-odd count is two everywhere and
        // nothing is left to paint, frame included.
        const int16_t twins = AddMulti({Square(40, 40, 120), Square(40, 40, 120)}, true, true);
        EXPECT_EQ(Draw(twins), 1);
        EXPECT_FALSE(Black(100, 100)) << "the even-odd region is empty";
        EXPECT_FALSE(Black(40, 100)) << "outlines are clipped away too";

        Erase();
        // Without a fill there is no even-odd clip, so the frame of the inner square shows as well
        // as that of the outer one.
        const int16_t open = AddMulti({Square(40, 40, 120), Square(80, 80, 40)}, false, true);
        EXPECT_EQ(Draw(open), 1);
        EXPECT_TRUE(Black(40, 100)) << "the outer outline";
        EXPECT_TRUE(Black(80, 100)) << "the inner outline, not clipped";
        EXPECT_FALSE(Black(60, 100));

        // Drawing must leave the element's type and class as they were, whichever way the work was
        // passed on.
        for (int16_t i : {nested, twins, open}) {
            EXPECT_EQ(ElementAt(table, i)->type, kDrawingTypeMultiPoly);
            EXPECT_EQ(ElementAt(table, i)->classProc, ProcedureID(MultiPolyClass));
        }
    }
}

TEST_F(MultiPolyTest, ResizesMapEveryPolygonAndAResizeOutAndBackIsExact)
{
    const std::vector<Polygon> start = {Square(10, 10, 40), Square(20, 20, 10)};
    const int16_t i = AddMulti(start, true, true);
    // With this origin the outer square, at 10 to 50 in its own points, lies at 15 to 55 down and
    // 17 to 57 across, as the expected bounds below show.
    ElementAt(table, i)->origin = LargePointRec{5 * kPt, 7 * kPt};
    SetMultiPolyBounds(table, i);
    const LargeRectRec was = ElementAt(table, i)->bounds;
    EXPECT_EQ(R(was), R(LargeRectRec{15 * kPt - 1, 17 * kPt - 1, 55 * kPt, 57 * kPt}))
        << "the box of all points, one unit up and left of the first, with the origin added";

    // Tracked out and back, the image is exactly the starting shape: every step starts from the element's
    // own points, which stay untouched.
    TrackerRec t{};
    NewTrackerObject(&t);
    ElementTrackRec rec{&t, table, i, {}};
    ASSERT_EQ(MultiPolyClass(kMsgSizeSetup, w.window, &rec), 1);
    EXPECT_EQ(R(t.image.bounds), R(t.image.defRect));
    // The image has its own block. If it shared the element's, the first tracking step would
    // already reshape the element.
    EXPECT_NE(t.image.data, ElementAt(table, i)->data);
    t.currentRect = Pts(0, 0, 100, 100);
    ASSERT_EQ(MultiPolyClass(kMsgSize, w.window, &t), 1);
    EXPECT_NE(Polygons(t.image.data), start);
    // Mapping the original points into their original rectangle has to change nothing. Had the
    // second step started from the points of the first, rounding could have left them a unit off.
    t.currentRect = was;
    ASSERT_EQ(MultiPolyClass(kMsgSize, w.window, &t), 1);
    EXPECT_EQ(Polygons(t.image.data), start);
    EXPECT_EQ(Polygons(ElementAt(table, i)->data), start);
    // The tracking copy belongs to whoever set up the tracking, here the test.
    DisposeHandle(t.image.data);

    // A resize maps every polygon from the old bounds into the new rectangle, normalised.
    t.currentRect = Pts(100, 40, 0, 0);
    ASSERT_EQ(MultiPolyClass(kMsgResize, w.window, &rec), 1);
    const LargeRectRec now = ElementAt(table, i)->bounds;
    EXPECT_EQ(R(now), R(ElementAt(table, i)->defRect));
    // The box starts one unit above and left of the first point, and mapping rounds, so the edges
    // may be off by a unit or two.
    EXPECT_NEAR(now.top, 0, 2);
    EXPECT_NEAR(now.left, 0, 2);
    EXPECT_NEAR(now.bottom, 100 * kPt, 2);
    EXPECT_NEAR(now.right, 40 * kPt, 2);
    const std::vector<Polygon> mapped = Polygons(ElementAt(table, i)->data);
    ASSERT_EQ(mapped.size(), 2u);
    // This corner is at v 30, or 35 with the origin. That is 20 of the 40 points between 15 and
    // 55, so it lands at 50 of 100. The stored points stay relative to the origin, hence the 5
    // added back.
    EXPECT_NEAR(mapped[1][2].v + 5 * kPt, 50 * kPt, 3) << "the inner square's far corner, halfway down";
}

TEST_F(MultiPolyTest, AQuarterTurnTurnsEveryPolygonAndASetAngleOnlyFoldsTheOriginIn)
{
    const int16_t i = AddMulti({Square(0, 0, 10), {{0, 0}, {0, 20 * kPt}, {10 * kPt, 0}}}, true, true);
    ElementAt(table, i)->origin = LargePointRec{10 * kPt, 10 * kPt};
    SetMultiPolyBounds(table, i);
    ElementMsgRec m{};
    m.window = w.window;
    m.element = ElementAt(table, i);
    m.rotateRect = Pts(10, 10, 20, 30);   // 20 across, 10 down
    // A set angle leaves the shape unturned and adds the origin to the points: the triangle's (0,
    // 0), (0, 20), (10, 0) become (10, 10), (10, 30), (20, 10), and the origin becomes zero.
    m.rotateCommand = kRotateToAngle + 45;
    ASSERT_EQ(MultiPolyClass(kMsgRotate, w.window, &m), 1);
    EXPECT_EQ(ElementAt(table, i)->origin.v, 0);
    EXPECT_EQ(Polygons(ElementAt(table, i)->data)[1], (Polygon{{10 * kPt, 10 * kPt}, {10 * kPt, 30 * kPt},
                                                               {20 * kPt, 10 * kPt}}));
    EXPECT_EQ(ElementAt(table, i)->rotation, 100) << "the rotation code is never changed";

    // Taken after the origin was folded in, so these are page positions and can go straight into
    // MapRotate below.
    const std::vector<Polygon> before = Polygons(ElementAt(table, i)->data);
    m.rotateCommand = kRotateRight;
    ASSERT_EQ(MultiPolyClass(kMsgRotate, w.window, &m), 1);
    LargeRectRec turned{};
    // The turned rectangle keeps the centre (15, 20) and swaps the sides, giving (5, 15) to (25,
    // 25). The corner at (10, 10) goes to (5, 25).
    MakeRotateRect(&m.rotateRect, &turned, kRotateRight);
    const std::vector<Polygon> after = Polygons(ElementAt(table, i)->data);
    ASSERT_EQ(after.size(), 2u);
    for (size_t k = 0; k < after.size(); ++k) {
        for (size_t j = 0; j < after[k].size(); ++j) {
            // MapRotate changes the point in place, so it works on a copy.
            LargePointRec p = before[k][j];
            MapRotate(&p, &m.rotateRect, &turned, kRotateRight);
            EXPECT_EQ(+after[k][j].v, +p.v);
            EXPECT_EQ(+after[k][j].h, +p.h);
        }
    }
    EXPECT_EQ(R(ElementAt(table, i)->bounds), R(ElementAt(table, i)->defRect));
}

TEST_F(MultiPolyTest, AScratchHandleThatCannotGrowLeavesThePointsAsTheyWere)
{
    Polygon big;
    // Neighbouring points differ in both coordinates, so mapping even a part of the block would
    // show in the comparison.
    for (int k = 0; k < 2000; ++k)
        big.push_back(LargePointRec{k * 10, (k % 7) * 100});
    const int16_t i = AddMulti({big}, true, true);
    const std::vector<Polygon> before = Polygons(ElementAt(table, i)->data);
    TrackerRec t{};
    NewTrackerObject(&t);
    ElementTrackRec rec{&t, table, i, {}};
    t.currentRect = Pts(0, 0, 300, 300);
    // The limit is set from the bytes in use now, after the element and the tracker exist, so it
    // is the resize itself that runs out.
    SetHeapLimit(HeapBytesInUse() + 1000);   // room for the region work, not for 16,000 bytes of points
    MultiPolyClass(kMsgResize, w.window, &rec);
    // Lifts the limit again before anything else allocates; it is global and would starve the
    // later tests.
    SetHeapLimit(0);
    EXPECT_EQ(Polygons(ElementAt(table, i)->data), before);
}

// ---- Chart-drawn polys ----

class ChartPolyTest : public MultiPolyTest {
protected:
    // A chart part of type, class cls and the poly list list, its item at offset.
    ElementRec* AddPart(int16_t type, ClassProc cls, Handle list, int32_t offset)
    {
        const int16_t i = MakeNewElement(w.window, table, type, ProcedureID(cls));
        ElementRec* e = ElementAt(table, i);
        // The points stay in the list, shared between parts. The element's own data is null
        // between messages and lent for the length of one, which is what the tests check.
        e->subTable = list;
        e->polyOffset = offset;
        e->flags |= kElemFlagPolyList;
        e->rotation = 100;
        GraphicElement& g = e->attr.graphic;
        g.fillPattern = 3;
        g.linePattern = 3;
        g.fillColor = g.lineColor = 1;
        g.penWidth = int16_t(4 * kPt);
        return e;
    }
    // A simple item: the point count and the points.
    static std::vector<char> SimpleItem(const Polygon& p)
    {
        // Unlike a multi-polygon item this has no size or polygon count in front: a square is 2 +
        // 32 = 34 bytes.
        std::vector<char> bytes(2);
        const uint16_t n = uint16_t(p.size());
        std::memcpy(bytes.data(), &n, 2);
        bytes.insert(bytes.end(), reinterpret_cast<const char*>(p.data()),
                     reinterpret_cast<const char*>(p.data()) + 8 * p.size());
        return bytes;
    }
    ElementMsgRec Message(ElementRec* e, LargePointRec click = {})
    {
        // Everything not set here is zero, so each message starts without leftovers from the one
        // before.
        ElementMsgRec m{};
        m.window = w.window;
        m.table = table;
        m.element = e;
        m.classProc = e->classProc;
        m.clickPoint = click;
        return m;
    }
};

TEST_F(ChartPolyTest, ChartPolygonsDrawTheirLentPointsAndHoldNoPointsAfterAnyMessage)
{
    // A simple item first, so the multi-polygon item lies inside the list at offset 34.
    std::vector<char> bytes = SimpleItem(Square(40, 40, 60));
    const int32_t multiAt = int32_t(bytes.size());
    // A triangle and a square: the click at (50, 195) is in the triangle's box but not in the triangle.
    const std::vector<char> multi =
        MultiItem({{{40 * kPt, 150 * kPt}, {40 * kPt, 200 * kPt}, {90 * kPt, 150 * kPt}}, Square(120, 150, 30)});
    bytes.insert(bytes.end(), multi.begin(), multi.end());
    Handle list = ToHandle(bytes);
    ElementRec* poly = AddPart(kDrawingTypeCPoly, CPolyClass, list, 0);
    ElementRec* chartMulti = AddPart(kDrawingTypeCMultiPoly, CMultiPolyClass, list, multiAt);

    for (uint8_t quartz : {1, 0}) {
        SCOPED_TRACE(quartz ? "Quartz" : "QuickDraw");
        SetQuartzAvailable(quartz);
        Erase();
        EXPECT_EQ(CPolyClass(kMsgDraw, w.window, poly), 1);
        EXPECT_TRUE(Black(70, 70));
        // The lent points must be withdrawn after drawing. A handle left here would point at a
        // scratch block that the next part reuses.
        EXPECT_EQ(poly->data, nullptr);
        EXPECT_EQ(CMultiPolyClass(kMsgDraw, w.window, chartMulti), 1);
        // At v 50 the triangle reaches from h 150 to 190, so h 160 is well inside.
        EXPECT_TRUE(Black(160, 50)) << "the triangle";
        EXPECT_TRUE(Black(165, 135)) << "the square";
        EXPECT_EQ(chartMulti->data, nullptr);
        EXPECT_EQ(chartMulti->classProc, ProcedureID(CMultiPolyClass));
    }

    struct Hit {
        const char* name;
        LargePointRec click;
        int16_t answer;
    };
    // At v 85 the triangle reaches no further than h 155, so a click at h 195 is outside the shape
    // but inside its box, 150 to 200, and counts as a hit. The last click lies right of both
    // boxes.
    for (const Hit& h : {Hit{"inside the triangle", {45 * kPt, 160 * kPt}, 1},
                         Hit{"in the triangle's box only", {85 * kPt, 195 * kPt}, 1},
                         Hit{"in the square", {140 * kPt, 170 * kPt}, 1},
                         Hit{"outside every box", {100 * kPt, 250 * kPt}, 0}}) {
        ElementMsgRec m = Message(chartMulti, h.click);
        EXPECT_EQ(CMultiPolyClass(kMsgClick, w.window, &m), h.answer) << h.name;
    }
    for (int16_t message : {kMsgHilite, kMsgUnhilite}) {
        ElementMsgRec m = Message(chartMulti);
        CMultiPolyClass(message, w.window, &m);
        EXPECT_EQ(chartMulti->data, nullptr) << message;
        ElementMsgRec p = Message(poly);
        CPolyClass(message, w.window, &p);
        EXPECT_EQ(poly->data, nullptr) << message;
    }
    ElementMsgRec hit = Message(poly, {70 * kPt, 70 * kPt});
    EXPECT_NE(CPolyClass(kMsgClick, w.window, &hit), 0) << "the base hit test draws through the lending class";
    EXPECT_EQ(poly->data, nullptr);

    // A multi-polygon item of no polygons draws nothing and is never hit.
    Handle empty = ToHandle(MultiItem({}));
    ElementRec* none = AddPart(kDrawingTypeCMultiPoly, CMultiPolyClass, empty, 0);
    // The square's pixel checked below is still black from the loop above, so it has to be erased
    // first.
    Erase();
    EXPECT_EQ(CMultiPolyClass(kMsgDraw, w.window, none), 1);
    EXPECT_FALSE(Black(165, 135));
    // A click at the zero point would hit a box left at all zeros, so this shows that an empty
    // item has no box to hit.
    ElementMsgRec m = Message(none, {0, 0});
    EXPECT_EQ(CMultiPolyClass(kMsgClick, w.window, &m), 0);
    // The list is lent to its parts, not owned by them, so the test disposes of it once for both.
    DisposeHandle(list);
    DisposeHandle(empty);
}

// A fractional fill's polygons drawn into pixels paint what they paint one by one, whichever of them lie
// close together: side by side a pixel apart or less (whose gap a single path's rasterising would close),
// overlapping, folded across themselves, turning either way, or square to the axes; inside a clip with parts
// of pixels at its edges (where each overlapping polygon's fill paints a part pixel again) as well.
TEST_F(ChartPolyTest, AStepFilledMultiPolygonPaintsThePixelsOfItsPolygonsDrawnOneByOne)
{
    constexpr int32_t u = kPt / 8;   // an eighth of a point
    std::vector<Polygon> polygons;
    // Slanted quads in rows, each next to the one before with a gap of 0 to 1.75 points.
    for (int32_t row = 0; row < 6; ++row) {
        int32_t left = 20 * kPt + row * 3 * u;
        for (int32_t k = 0; k < 15; ++k) {
            // A quad ends at most 10.875 points below the start of its row (14 eighths of offset,
            // 9 points and one eighth), so rows 12 points apart do not touch.
            const int32_t top = (20 + 12 * row) * kPt + k * u, w = 5 * kPt + (k % 3) * u;
            const Polygon quad = {{top, left}, {top + u, left + w}, {top + 9 * kPt, left + w + 2 * u},
                                  {top + 9 * kPt + u, left + u}};
            // Every second quad runs the other way round, so that neighbours of opposite direction
            // are filled together.
            polygons.push_back(k % 2 ? Polygon(quad.rbegin(), quad.rend()) : quad);
            // The width and the two eighths of slant lead to the quad's rightmost point; k eighths
            // of gap follow, 0 for the first pair and up to 14 eighths, 1.75 points.
            left += w + 2 * u + (k % 15) * u;
        }
    }
    // Small triangles overlapping their neighbours, a folded quad and a square.
    for (int32_t k = 0; k < 40; ++k) {
        // Each triangle starts about 3 points right of the one before but is over 6 wide, so
        // neighbours share part of their width.
        const int32_t top = 110 * kPt + (k % 5) * 3 * kPt + k * u, left = 20 * kPt + k * 3 * kPt + (k * 5 % 8) * u;
        polygons.push_back({{top, left}, {top + 2 * kPt, left + 6 * kPt + u}, {top + 7 * kPt - u, left + 2 * kPt}});
    }
    // The first and third edges cross in the middle, which makes a bow tie of two triangles that
    // turn opposite ways.
    polygons.push_back({{150 * kPt, 30 * kPt}, {160 * kPt, 60 * kPt}, {150 * kPt, 60 * kPt}, {160 * kPt, 30 * kPt}});
    polygons.push_back(Square(150, 70, 10));

    auto step = [](ElementRec* e) {
        GraphicElement& g = e->attr.graphic;
        // Without a frame the fill alone decides the pixels, so a line drawn over a seam cannot
        // hide a difference.
        g.linePattern = 1;
        g.fillFlags |= 0x1;   // a step between the fill colour and the back colour
        g.shadeLevels = 4;
        g.shadeLevel = 2;
        g.fillBackColor = 0;
        e->flags |= kElemFlagClosed;
    };
    Handle together = ToHandle(MultiItem(polygons));
    ElementRec* first = AddPart(kDrawingTypeCMultiPoly, CMultiPolyClass, together, 0);
    step(first);
    const int16_t all = int16_t(first - ElementAt(table, 0));   // the table moves as it grows
    std::vector<Handle> lists;
    std::vector<int16_t> alone;
    for (const Polygon& p : polygons) {
        lists.push_back(ToHandle(MultiItem({p})));
        ElementRec* e = AddPart(kDrawingTypeCMultiPoly, CMultiPolyClass, lists.back(), 0);
        step(e);
        // The index is taken at once, before the next part is added and the table may move.
        alone.push_back(int16_t(e - ElementAt(table, 0)));
    }
    SetQuartzAvailable(1);
    auto paint = [&](const std::function<void()>& draw, bool partPixels) {
        Erase();
        CGContextRef c = nullptr;
        EXPECT_EQ(QDBeginCGContext(w.Port(), &c), noErr);
        // Checks the starting condition: a fresh context has no part pixels, so the clip below is
        // what brings them in.
        EXPECT_TRUE(CGContextPaintsWholePixels(c));
        if (partPixels) {   // upright edges at h 50.5 and 100.25, across the quads and the triangles
            // The clip is far taller than the window, so it cuts just at its two upright edges,
            // 50.5 and 50.5 + 49.75 = 100.25.
            CGContextClipToRect(c, CGRectMake(50.5, -1000, 49.75, 3000));
            EXPECT_FALSE(CGContextPaintsWholePixels(c));
        }
        // The elements draw into this context while the window state holds it, so the clip set
        // above applies to all of them and the single polygons share one drawing.
        w.State().quartzContext = c;
        w.State().quartzPort = w.Port();
        draw();
        // Flushed and closed before the pixels are read back, so that all the paint has reached
        // the window.
        CGContextFlush(c);
        w.State().quartzContext = nullptr;
        w.State().quartzPort = nullptr;
        QDEndCGContext(w.Port(), &c);
        std::vector<uint32_t> pixels;
        for (int16_t v = 0; v < 180; ++v)
            for (int16_t h = 0; h < 260; ++h) {
                RGBColor rgb{};
                EXPECT_TRUE(HeadlessReadPixel(w.window, h, v, &rgb));
                // Packs the top byte of each channel as 0xRRGGBB, which makes white the 0xFFFFFF
                // counted below.
                pixels.push_back(uint32_t(rgb.red >> 8) << 16 | uint32_t(rgb.green >> 8) << 8 | (rgb.blue >> 8));
            }
        return pixels;
    };
    for (bool partPixels : {false, true}) {
        SCOPED_TRACE(partPixels ? "clipped to parts of pixels" : "whole pixels");
        const std::vector<uint32_t> one =
            paint([&] { CMultiPolyClass(kMsgDraw, w.window, ElementAt(table, all)); }, partPixels);
        const std::vector<uint32_t> each = paint(
            [&] {
                for (int16_t i : alone)
                    CMultiPolyClass(kMsgDraw, w.window, ElementAt(table, i));
            },
            partPixels);
        const size_t white = size_t(std::count(each.begin(), each.end(), 0xFFFFFFu));
        // Two blank images would also be equal, so the comparison counts for something only if
        // enough of the 46,800 pixels are painted.
        EXPECT_GT(each.size() - white, size_t(partPixels ? 1000 : 4000)) << "the polygons paint";
        size_t differ = 0;
        for (size_t k = 0; k < one.size(); ++k)
            differ += one[k] != each[k];
        EXPECT_EQ(differ, 0u);
    }
    DisposeHandle(together);
    for (Handle h : lists)
        DisposeHandle(h);
}

TEST_F(ChartPolyTest, AClippedChartCurveDrawsWithinItsClipOnBothPathsEvenWithoutAQuartzDrawing)
{
    // The curve tables are set up once per process, by the initialiser of this static.
    static const bool weights = (SetupBeziers(), true);
    (void)weights;
    // A straight curve across the window at v = 100: anchors at h 20 and 380, their controls on them.
    Polygon points;
    // Each anchor is a triple of control, anchor, control. With all three in one place the curve
    // is a straight line.
    for (int32_t h : {20, 20, 20, 380, 380, 380})
        points.push_back(LargePointRec{100 * kPt, h * kPt});
    Handle list = ToHandle(SimpleItem(points));
    ElementRec* curve = AddPart(kDrawingTypeCBezier, CBezierClass, list, 0);
    curve->attr.graphic.fillPattern = 1;
    curve->flags |= kElemFlagPlotFrameBounds;
    curve->partId = -105;   // clipped to its own bounds
    // The bounds are set by hand to h 100 to 200, narrower than the curve's 20 to 380. The pixels
    // at h 50 and 300 lie on the curve, so the clip alone can keep them white.
    curve->bounds = Pts(50, 100, 150, 200);
    for (uint8_t quartz : {1, 0}) {
        SCOPED_TRACE(quartz ? "Quartz" : "QuickDraw");
        SetQuartzAvailable(quartz);
        // No drawing is open beforehand, so the curve has to open one for itself to be clipped,
        // and close it again afterwards.
        ASSERT_EQ(+w.State().quartzContext, nullptr);
        Erase();
        EXPECT_EQ(CBezierClass(kMsgDraw, w.window, curve), 1);
        EXPECT_TRUE(Black(150, 100)) << "inside the clip";
        EXPECT_FALSE(Black(300, 100)) << "clipped away";
        EXPECT_FALSE(Black(50, 100));
        EXPECT_EQ(curve->data, nullptr);
        EXPECT_EQ(+w.State().quartzContext, nullptr) << "the drawing opened for the curve is closed again";
    }
    DisposeHandle(list);
}

TEST(ChartPolyClasses, TheClassTableGivesEveryPolyTypeItsClass)
{
    struct Case {
        int16_t type;
        ClassProc cls;
    };
    for (const Case& c : {Case{kDrawingTypeCPolyLine, CPolyLineClass}, Case{kDrawingTypeCPoly, CPolyClass},
                          Case{kDrawingTypeCBezier, CBezierClass}, Case{kDrawingTypeCMultiPoly, CMultiPolyClass},
                          Case{kDrawingTypeMultiPoly, MultiPolyClass}}) {
        // Starts at zero so that a type for which no class is stored fails the comparison.
        ProcPtr got = 0;
        ToolToClass(c.type, &got);
        EXPECT_EQ(got, ProcedureID(c.cls)) << c.type;
    }
}

}  // namespace
