// Hit testing by drawing: every basic shape at several pen widths, hit on its paint and missed just
// outside it, plus the pixel rule, colours, the CMYK switch and classes that test hits themselves.
#include "drawing/core/HitTest.h"

#include "chart/objects/ChartObjects.h"
#include "drawing/core/color/CMYKMode.h"
#include "tests/support/TestElementClasses.h"
#include "tests/drawing/core/DrawingTestSupport.h"
#include "tests/support/ChartFixture.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/PrefsFixture.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Hits one element, kept in raw storage rather than in a table, through HitElement and HitHilite.
// A test sets its geometry with Shape and Points, then asks HitsPixel about single pixels.
// Coordinates are given in whole points and stored as 256 units per point.
class HitTestTest : public ::testing::Test {
protected:
    test_support::WindowFixture window;
    void SetUp() override
    {
        // HitWorld outlives a single test: it is created here when absent, and TearDown leaves it
        // in place for the next test.
        if (!HitWorld) {
            ASSERT_NE(CreateHitPort(), nullptr);
        }
        element.classProc = test_support::BasicShapeClassID();
        // Remembered so that a test can check that HitElement puts the current port and device
        // back.
        GetGWorld(&startPort, &startDevice);
    }
    void TearDown() override
    {
        // The fixture owns the point handle that Points stored in the element.
        if (element.data)
            DisposeHandle(element.data);
        // A hit test can leave CMYK drawing switched on, as CMYKIsOffWhileDrawingAndOnAfterwards
        // shows, so it is cleared before the next test.
        SetDrawingInCMYK(false);
    }

    // An element of type over (left, top, right, bottom) in points.
    void Shape(int16_t type, int l, int t, int r, int b, int penPoints, bool filled, bool framed = true)
    {
        element.type = type;
        // The parameters come as left, top, right, bottom but are passed on as top, left, bottom,
        // right. Shape(type, 10, 20, 60, 20, ...) thus stores top 5120 and left 2560.
        SetLRect(&element.bounds, t * 256, l * 256, b * 256, r * 256);
        SetLRect(&element.defRect, t * 256, l * 256, b * 256, r * 256);
        // The width is a 16-bit value in 1/256 point, so 127 points is the largest pen that fits;
        // 128 * 256 would be 32768.
        element.attr.graphic.penWidth = int16_t(penPoints * 256);
        element.attr.graphic.fillPattern = filled ? 1 : 0;
        element.attr.graphic.linePattern = framed ? 1 : 0;
    }
    // The point handle: one LargePointRec per point, relative to the element's origin; (v, h) in points.
    void Points(std::vector<Point> pts)
    {
        // Releases the points of an earlier call, so a test may call this more than once.
        if (element.data)
            DisposeHandle(element.data);
        // Eight bytes per point, two 32-bit coordinates each; the four points of a closed triangle
        // take 32 bytes.
        Handle h = NewHandleClear(Size(8 * pts.size()));
        for (size_t i = 0; i < pts.size(); ++i) {
            LargePointRec p{pts[i].v * 256, pts[i].h * 256};
            std::memcpy(*h + 8 * i, &p, sizeof p);
        }
        element.data = h;
    }
    // A click at (h, v) pixels; the window's zoom is 1:1 unless unitsPerPixel says otherwise.
    ElementMsgRec Message(int h, int v, int unitsPerPixel = 256)
    {
        // The message points at the fixture's own element, so changes made through it show in the
        // element. The click is stored v first: pixel (21, 41) at 128 units per pixel becomes v
        // 5248, h 2688.
        ElementMsgRec m{};
        m.window = window.window;
        m.classProc = element.classProc;
        m.element = &element;
        m.clickPoint = LargePointRec{v * unitsPerPixel, h * unitsPerPixel};
        return m;
    }
    // The click that tests pixel (h, v): the pixel up and left of the click point is the one read.
    bool HitsPixel(int h, int v, int unitsPerPixel = 256)
    {
        // One is added on both axes to make up for the pixel read being up and left of the click.
        // HitsPixel(10, 20) clicks at (11, 21), stored as v 5376, h 2816.
        ElementMsgRec m = Message(h + 1, v + 1, unitsPerPixel);
        return HitElement(window.window, &m) == 1;
    }

    // A zero-filled slot outside any table (the record has no default constructor).
    alignas(8) char storage[sizeof(ElementRec)]{};
    // The storage is zeroed for each test's new fixture object, so origin, flags and data start
    // out as zero and a test sets just what it needs.
    ElementRec& element = *reinterpret_cast<ElementRec*>(storage);
    CGrafPtr startPort = nullptr;
    GDHandle startDevice = nullptr;
};

// The frame lies wholly inside the bounds, whatever the pen width. With a pen of 8 the left side
// paints pixels 10 to 17 and the right side 42 to 49, which is why 18 must miss and 42 must hit.
TEST_F(HitTestTest, FramedRectHitOnItsPenOnlyAtEachWidth)
{
    for (int w : {1, 3, 8}) {
        SCOPED_TRACE(w);
        Shape(kDrawingTypeRect, 10, 10, 50, 40, w, false);
        EXPECT_TRUE(HitsPixel(10, 20));
        EXPECT_TRUE(HitsPixel(10 + w - 1, 20));
        EXPECT_FALSE(HitsPixel(9, 20));        // just outside
        EXPECT_FALSE(HitsPixel(10 + w, 20));   // just inside the frame: not filled
        // The right and bottom edges are exclusive: with right at 50 the last painted column is
        // 49, and with bottom at 40 the last row is 39.
        EXPECT_TRUE(HitsPixel(49, 20));
        EXPECT_TRUE(HitsPixel(50 - w, 20));
        EXPECT_FALSE(HitsPixel(50, 20));
        EXPECT_TRUE(HitsPixel(30, 39));
        EXPECT_FALSE(HitsPixel(30, 40));
        EXPECT_FALSE(HitsPixel(30, 9));
    }
}

TEST_F(HitTestTest, FilledShapesHitInsideAndMissJustOutside)
{
    // Each case pairs a painted pixel with an unpainted one. The second oval case takes the
    // leftmost pixel at mid-height, v 25, where the oval touches its bounds; the last case checks
    // the bottom row, 39 against 40.
    struct Case { int16_t type; int insideH, insideV, outsideH, outsideV; };
    // Bounds (10, 10)-(50, 40): the oval and round rect leave their corner pixel unpainted.
    for (Case c : {Case{kDrawingTypeRect, 30, 25, 50, 25}, Case{kDrawingTypeRect, 10, 10, 9, 10},
                   Case{kDrawingTypeOval, 30, 25, 10, 10}, Case{kDrawingTypeOval, 10, 25, 9, 25},
                   Case{kDrawingTypeRRect, 30, 25, 10, 10}, Case{kDrawingTypeRRect, 30, 39, 30, 40}}) {
        for (int w : {1, 4}) {
            SCOPED_TRACE(testing::Message() << c.type << " pen " << w);
            // Filled and framed together, so the pen width must not change the outcome: the frame
            // stays inside the area the fill already covers.
            Shape(c.type, 10, 10, 50, 40, w, true);
            EXPECT_TRUE(HitsPixel(c.insideH, c.insideV));
            EXPECT_FALSE(HitsPixel(c.outsideH, c.outsideV));
        }
    }
}

TEST_F(HitTestTest, FramedOvalAndRoundRectMissTheirHollowCentre)
{
    for (int16_t type : {kDrawingTypeOval, kDrawingTypeRRect}) {
        for (int w : {1, 3, 6}) {
            SCOPED_TRACE(testing::Message() << type << " pen " << w);
            Shape(type, 10, 10, 50, 40, w, false);
            EXPECT_TRUE(HitsPixel(10, 25));
            EXPECT_TRUE(HitsPixel(10 + w - 1, 25));
            EXPECT_FALSE(HitsPixel(9, 25));
            // One pixel of leeway is left at the inner edge of the frame. With a pen of 6, pixel
            // 15 must hit and 17 must miss, while 16 is not tested.
            EXPECT_FALSE(HitsPixel(10 + w + 1, 25));
            EXPECT_FALSE(HitsPixel(30, 25));
            EXPECT_FALSE(HitsPixel(10, 10));   // the rounded corner
        }
    }
}

TEST_F(HitTestTest, LineHitAlongItsPenWidth)
{
    for (int w : {1, 2, 5}) {
        SCOPED_TRACE(w);
        Shape(kDrawingTypeLine, 10, 20, 60, 20, w, false);   // horizontal, from (10, 20) to (60, 20)
        EXPECT_TRUE(HitsPixel(30, 20));
        EXPECT_TRUE(HitsPixel(30, 20 + w - 1));   // the pen hangs below and right of the path
        EXPECT_FALSE(HitsPixel(30, 19));
        EXPECT_FALSE(HitsPixel(30, 20 + w));
        EXPECT_FALSE(HitsPixel(9, 20));
        // The pen is also drawn at the end point and hangs to its right, so the line reaches past
        // h 60. A pen of 5 paints up to pixel 64, and 65 misses.
        EXPECT_TRUE(HitsPixel(60 + w - 1, 20));
        EXPECT_FALSE(HitsPixel(60 + w, 20));
    }
    Shape(kDrawingTypeLine, 10, 10, 40, 40, 1, false);   // a diagonal
    EXPECT_TRUE(HitsPixel(25, 25));
    // Two pixels off the diagonal in either direction is a miss, so a thin slanted line is hit on
    // its paint and not across its bounding box.
    EXPECT_FALSE(HitsPixel(25, 27));
    EXPECT_FALSE(HitsPixel(27, 25));
}

TEST_F(HitTestTest, PolygonAndPolyline)
{
    // The element's origin is zero here, so these are absolute positions. The last point repeats
    // the first to close the outline, and the hypotenuse runs where h + v is 60: (15, 15) lies
    // inside, (40, 40) outside.
    Points({{10, 10}, {10, 50}, {50, 10}, {10, 10}});   // (v, h): a right triangle
    for (int w : {1, 3}) {
        SCOPED_TRACE(w);
        Shape(kDrawingTypePoly, 10, 10, 50, 50, w, true);
        EXPECT_TRUE(HitsPixel(15, 15));
        EXPECT_FALSE(HitsPixel(40, 40));   // across the hypotenuse
        EXPECT_FALSE(HitsPixel(9, 20));
        Shape(kDrawingTypePoly, 10, 10, 50, 50, w, false);
        EXPECT_TRUE(HitsPixel(10, 20));
        EXPECT_TRUE(HitsPixel(10 + w - 1, 20));
        EXPECT_FALSE(HitsPixel(10 + w + 1, 20));
        // Asks for a fill on purpose: the points are those of the filled polygon above, yet (15,
        // 15) must now miss.
        Shape(kDrawingTypePolyLine, 10, 10, 50, 50, w, true);   // a polyline is never filled
        EXPECT_TRUE(HitsPixel(20, 10));
        EXPECT_FALSE(HitsPixel(15, 15));
        EXPECT_FALSE(HitsPixel(20, 9));
    }
}

TEST_F(HitTestTest, PolygonPointsAreOffsetByTheOrigin)
{
    // The triangle of PolygonAndPolyline stored relative to an origin of (30, 20) points (v, h).
    Points({{0, 0}, {0, 40}, {40, 0}, {0, 0}});
    // Stored v first: 7680 down and 5120 across. The stored point (0, 40) therefore lands at v 30,
    // h 60, and the hypotenuse runs where h + v is 90.
    element.origin = LargePointRec{30 * 256, 20 * 256};
    Shape(kDrawingTypePoly, 20, 30, 60, 70, 1, true);
    EXPECT_TRUE(HitsPixel(25, 35));
    EXPECT_TRUE(HitsPixel(20, 30)) << "the first point, at the origin";
    EXPECT_FALSE(HitsPixel(19, 35)) << "just left of the origin";
    EXPECT_FALSE(HitsPixel(25, 29)) << "just above it";
    // Without the origin the triangle would cover the pixels whose h + v is below 40, and 5 + 15
    // is only 20, so a lost origin would turn this miss into a hit.
    EXPECT_FALSE(HitsPixel(5, 15)) << "where the points would lie without the origin";
    EXPECT_FALSE(HitsPixel(50, 60)) << "across the hypotenuse";
    // Shape changes neither the points nor the origin, so the polyline runs over the same path as
    // the polygon before it.
    Shape(kDrawingTypePolyLine, 20, 30, 60, 70, 1, true);
    EXPECT_TRUE(HitsPixel(20, 50));
    EXPECT_FALSE(HitsPixel(25, 35)) << "a polyline is never filled";
}

TEST_F(HitTestTest, ZoomedWindowScalesThePen)
{
    (*window.state)->scale = 0x00020001;   // 2:1
    Shape(kDrawingTypeRect, 10, 10, 50, 40, 2, false);          // 20..100 px, pen 4 px
    // At 2:1 a pixel is 128 units, so that is what the clicks are scaled by. The left side at 10
    // points starts at pixel 20, and the pen of 2 points covers pixels 20 to 23. Row 40 is 20
    // points down, well between top and bottom.
    EXPECT_TRUE(HitsPixel(20, 40, 128));
    EXPECT_TRUE(HitsPixel(23, 40, 128));
    EXPECT_FALSE(HitsPixel(24, 40, 128));
    EXPECT_FALSE(HitsPixel(19, 40, 128));
    EXPECT_TRUE(HitsPixel(99, 40, 128));
    EXPECT_FALSE(HitsPixel(100, 40, 128));
}

// Test classes: one paints a single pixel, one paints in a given colour, one answers the hit message.
Rect gPaintRect;
// A class procedure is a plain function with no context of its own, so tests steer PaintingClass
// and read back what it saw through these globals. They keep their values between tests, so a test
// sets or clears those it depends on.
RGBColor gPaintColor;
std::vector<int16_t> gMessages;
int16_t gCMYKSeenWhileDrawing = -1;
uint32_t gFlagsWhileDrawing = 0;
bool gAnswerHit = false;

// Logs the messages it gets. It returns 0 to the hit message unless gAnswerHit is set, which makes
// HitElement go on to the draw message; there it records the CMYK mode and the element's flags
// before it paints.
int16_t PaintingClass(int16_t message, DocWindow, void* data)
{
    gMessages.push_back(message);
    if (message == kMsgHit) {
        if (gAnswerHit)
            PaintRect(&gPaintRect);
        // A 1 tells the caller that the class has done its own drawing for the hit test. Whether
        // the click hit is still decided by the pixel.
        return gAnswerHit ? 1 : 0;
    }
    if (message == kMsgDraw) {
        gCMYKSeenWhileDrawing = DrawingInCMYK();
        // With the draw message the data is the element record itself, not an ElementMsgRec.
        gFlagsWhileDrawing = static_cast<ElementRec*>(data)->flags;
        RGBForeColor(&gPaintColor);
        PaintRect(&gPaintRect);
        return 1;
    }
    return 0;
}

TEST_F(HitTestTest, PixelReadIsUpAndLeftOfTheClick)
{
    element.classProc = ProcedureID(&PaintingClass);
    gPaintColor = RGBColor{0, 0, 0};
    // The rectangle is exclusive at right and bottom, so it covers one pixel. A click at (20, 20)
    // reads (19, 19) and misses; a click at (21, 21) reads (20, 20) and hits.
    SetRect(&gPaintRect, 20, 20, 21, 21);   // just the pixel at (20, 20)
    ElementMsgRec at = Message(20, 20);
    EXPECT_EQ(HitElement(window.window, &at), 0);
    ElementMsgRec below = Message(21, 21);
    EXPECT_EQ(HitElement(window.window, &below), 1);
}

// Paint counts as a hit when its red component is zero. White and pure red both have red at 65535
// and give 0, while blue and green have red at 0 and give 1. Black therefore works as the hit
// colour in the other tests.
TEST_F(HitTestTest, OnlyARedComponentOfZeroCounts)
{
    element.classProc = ProcedureID(&PaintingClass);
    SetRect(&gPaintRect, 0, 0, 100, 100);
    struct Case { RGBColor color; int16_t hit; };
    for (Case c : {Case{{65535, 65535, 65535}, 0}, Case{{65535, 0, 0}, 0}, Case{{0, 0, 65535}, 1},
                   Case{{0, 65535, 0}, 1}}) {
        gPaintColor = c.color;
        ElementMsgRec m = Message(50, 50);
        EXPECT_EQ(HitElement(window.window, &m), c.hit) << c.color.red << "," << c.color.green << "," << c.color.blue;
    }
}

TEST_F(HitTestTest, CMYKIsOffWhileDrawingAndOnAfterwards)
{
    element.classProc = ProcedureID(&PaintingClass);
    gPaintColor = RGBColor{0, 0, 0};
    SetRect(&gPaintRect, 0, 0, 100, 100);
    // With this preference set, the mode must be 0 when the class draws and on again once
    // HitElement has returned.
    test_support::PrefsFixture prefs(kPrefsDrawInCMYK);
    ElementMsgRec m = Message(50, 50);
    EXPECT_EQ(HitElement(window.window, &m), 1);
    EXPECT_EQ(gCMYKSeenWhileDrawing, 0);
    EXPECT_TRUE(DrawingInCMYK());
}

TEST_F(HitTestTest, FlagsPortAndClassMessages)
{
    element.classProc = ProcedureID(&PaintingClass);
    gPaintColor = RGBColor{0, 0, 0};
    SetRect(&gPaintRect, 0, 0, 100, 100);
    // One flag that must survive into the drawing and one that must be masked out for it.
    element.flags = kElemFlagSelected | kElemFlagPlotFrameBounds;
    gMessages.clear();
    ElementMsgRec m = Message(50, 50);
    EXPECT_EQ(HitElement(window.window, &m), 1);
    EXPECT_EQ(gMessages, (std::vector<int16_t>{kMsgHit, kMsgDraw}));
    // While drawing, the plot-frame flag is gone and the hit-drawing flag is added; the next check
    // shows that the element gets its own flags back afterwards.
    EXPECT_EQ(gFlagsWhileDrawing, kElemFlagSelected | kElemFlagHitDrawing);
    EXPECT_EQ(element.flags, kElemFlagSelected | kElemFlagPlotFrameBounds);
    CGrafPtr port;
    GDHandle device;
    GetGWorld(&port, &device);
    EXPECT_EQ(port, startPort);
    EXPECT_EQ(device, startDevice);

    // A class that answers the hit message itself is not sent the draw message.
    gAnswerHit = true;
    // Cleared so that the log holds the second call alone.
    gMessages.clear();
    EXPECT_EQ(HitElement(window.window, &m), 1);
    EXPECT_EQ(gMessages, (std::vector<int16_t>{kMsgHit}));
    // The class still answers 1, but its paint now ends at pixel 9 and the click reads (49, 49),
    // so the result is 0.
    SetRect(&gPaintRect, 0, 0, 10, 10);
    EXPECT_EQ(HitElement(window.window, &m), 0);
    // The switch is global; left on, it would make PaintingClass skip the draw message in later
    // tests.
    gAnswerHit = false;
}

TEST_F(HitTestTest, HiliteHitsTheHandles)
{
    Shape(kDrawingTypeRect, 10, 10, 50, 40, 1, true);
    ElementMsgRec corner = Message(10, 10);   // reads pixel (9, 9), inside the 5 x 5 handle
    EXPECT_EQ(HitHilite(window.window, &corner), 1);
    // HitHilite writes into the message it is given, and a hit on this corner sets the rotate
    // command to 1. CheckingHiliting must be back at 0 afterwards.
    EXPECT_EQ(corner.rotateCommand, 1);
    EXPECT_EQ(CheckingHiliting, 0);
    ElementMsgRec middle = Message(30, 25);   // the element itself is not drawn
    EXPECT_EQ(HitHilite(window.window, &middle), 0);
    // Reads pixel (14, 14), which is inside the filled rectangle but off the handle.
    ElementMsgRec outside = Message(15, 15);
    EXPECT_EQ(HitHilite(window.window, &outside), 0);
}


// ---- Multi-charts: the hilite of the chart selected in them ------------------------------------------

ElementMsgRec gHilited;

// Keeps a copy of the hilite message and paints a large black square, so a click at (30, 30) hits
// whenever this class is the one asked.
int16_t ChartHiliteClass(int16_t message, DocWindow, void* data)
{
    if (message != kMsgHilite)
        return 0;
    gHilited = *static_cast<ElementMsgRec*>(data);
    Rect all = {0, 0, 100, 100};
    ForeColor(blackColor);
    PaintRect(&all);
    return 1;
}

// Accepts the hilite message but paints nothing, so a hit test that ends up here gives 0. The
// result alone then tells which class was asked.
int16_t SilentClass(int16_t message, DocWindow, void*) { return message == kMsgHilite ? 1 : 0; }

// The table holds chart 11, chart 12 and multi-chart 30, whose sub-table holds chart 20. The
// inherited element plays the outer multi-chart, and the window's other info names chart 12 in
// that table as the selected one.
class MultiChartHitTest : public HitTestTest {
protected:
    void SetUp() override
    {
        HitTestTest::SetUp();
        ASSERT_EQ(MakeNewElemTable(&table, 0), 1);
        other = NewElement(0, table);
        chart = NewElement(0, table);
        nested = NewElement(0, table);
        ASSERT_EQ(MakeNewElemTable(&sub, 0), 1);
        inner = NewElement(0, sub);
        SetChart(ElementAt(table, other), kDrawingTypeChart, 11, ProcedureID(&SilentClass));
        SetChart(ElementAt(table, chart), kDrawingTypeChart, 12, ProcedureID(&ChartHiliteClass));
        SetChart(ElementAt(table, nested), kDrawingTypeMultiChart, 30, ProcedureID(&SilentClass));
        // This link is the way from the outer table to chart 20, which has no entry there.
        ElementAt(table, nested)->subTable = sub;
        SetChart(ElementAt(sub, inner), kDrawingTypeChart, 20, ProcedureID(&ChartHiliteClass));
        // Gives chart 12 a record with its table and index, the link that a search can fall back
        // on and that one test makes stale.
        ChartDataRec record{};
        record.chartId = 12;
        record.elementTable = table;
        record.elementIndex = chart;
        charts.AddData(record);
        info = OtherInfoHandle(NewHandleClear(sizeof(OtherInfoRec)));
        (**info).selChartId = 12;
        (**info).selChartTable = table;
        (**window.state).otherInfo = info;
        element.type = kDrawingTypeMultiChart;
        element.classProc = ProcedureID(&SilentClass);
        gHilited = {};
    }
    void TearDown() override
    {
        // Both tables are released through the fixture's own handles and not by following
        // subTable, which a test may have pointed elsewhere.
        DisposeHandle(info);
        DisposeHandle(sub);
        DisposeHandle(table);
        HitTestTest::TearDown();
    }
    static void SetChart(ElementRec* e, int16_t type, int16_t chartId, ProcPtr classProc)
    {
        e->type = type;
        // For a chart element the series field carries the chart ID, which is what the searches
        // compare.
        e->series = chartId;
        e->classProc = classProc;
    }
    // Order matters: charts is built on book, and book on the base class's window. Members are
    // destroyed in reverse, so each goes before the one it was built on.
    test_support::NotebookFixture book{window};
    test_support::ChartFixture charts{book};
    ElementTableHandle table, sub;
    OtherInfoHandle info;
    int16_t other = -1, chart = -1, nested = -1, inner = -1;
};

TEST_F(MultiChartHitTest, HiliteTestGoesToTheSelectedChart)
{
    ElementMsgRec m = Message(30, 30);
    // The outer element has the silent class, so a 1 can only come from chart 12's class.
    // HitHilite rewrites the message in place, and the checks below read the new element, table,
    // index and class from it.
    EXPECT_EQ(HitHilite(window.window, &m), 1);
    EXPECT_EQ(m.element, ElementAt(table, chart));
    EXPECT_EQ(m.table, table);
    EXPECT_EQ(m.index, chart);
    EXPECT_EQ(m.classProc, ProcedureID(&ChartHiliteClass));
    EXPECT_EQ(gHilited.element, ElementAt(table, chart)) << "the chart's class gets the retargeted message";
    EXPECT_EQ(gHilited.rotateCommand, 1);

    // No chart selected, or the selected chart found nowhere: the multi-chart's own (empty) hilite.
    for (int16_t selected : {int16_t(-1), int16_t(13)}) {
        (**info).selChartId = selected;
        // The message is built anew because the earlier call redirected it to chart 12.
        m = Message(30, 30);
        EXPECT_EQ(HitHilite(window.window, &m), 0) << selected;
        EXPECT_EQ(m.element, &element) << selected;
    }
}

TEST_F(MultiChartHitTest, StaleLinksAreFoundByWalkingTheTable)
{
    // The record of chart 12 now leads to chart 11, so the ID of the element found there does not
    // match and the table has to be searched.
    GetChartDataPtr(12)->elementIndex = other;   // another chart sits at the stored index
    ElementMsgRec m = Message(30, 30);
    SetupMultiChartHit(window.window, &m);
    EXPECT_EQ(m.element, ElementAt(table, chart));
    EXPECT_EQ(m.index, other) << "the index stays the record's";

    EXPECT_EQ(FindChartElement(table, chart, 12), ElementAt(table, chart));
    // The index is merely a hint: when the element there has another ID, the search finds the
    // right one.
    EXPECT_EQ(FindChartElement(table, other, 12), ElementAt(table, chart));
    EXPECT_EQ(FindChartElement(ElementTableHandle(), -1, 12), ElementAt(table, chart)) << "the record's link";
    EXPECT_EQ(FindChartElement(table, -1, 20), ElementAt(sub, inner)) << "inside a multi-chart";
    // An index far past the end and an ID that no element has give null.
    EXPECT_EQ(FindChartElement(table, 500, 99), nullptr);
    // The search must end even though the table now contains itself. Chart 20 can no longer be
    // reached, since the link to its real table was replaced, so the answer is null.
    ElementAt(table, nested)->subTable = table;   // a damaged table that holds itself
    EXPECT_EQ(FindChartElement(table, -1, 20), nullptr);
}

}  // namespace
