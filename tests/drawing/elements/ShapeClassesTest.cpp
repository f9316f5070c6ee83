// ShapeClassesTest.cpp - rectangles, rounded rectangles and ovals: hit tests on both drawing paths at
// several pen widths, the oval's outline and bounds, the rounded corner's limits and editing, set-up,
// offset, flips and the class table.
#include "drawing/elements/ShapeClasses.h"

#include "document/windows/DocumentWindows.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/core/HitTest.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/core/QuartzSwitch.h"
#include "drawing/core/graphics/Patterns.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Rotation.h"
#include "drawing/editor/Tracking.h"
#include "drawing/elements/ElementClass.h"
#include "framework/ClassMessages.h"
#include "tests/support/ElementMessages.h"
#include "tests/support/NotebookFixture.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr int32_t kPt = kLargeUnitsPerPoint;

// One row for each shape class under test; loops over the table run the same checks on all three,
// and some checks pick a row by its index.
struct ClassCase {
    const char* name;
    int16_t type;
    // What the last argument points at depends on the message: the element itself for kMsgDraw, a
    // TrackerRec for kMsgSetup, an ElementTrackRec for kMsgOffset, an ElementMsgRec for kMsgRotate
    // and null for kMsgCanFlip. It is passed untyped, so a wrong pairing still compiles.
    ClassProc cls;
};
// The order matters: tests take 0 as the rectangle, 1 as the rounded rectangle and 2 as the oval.
const ClassCase kClasses[] = {
    {"rect", kDrawingTypeRect, RectClass},
    {"round rect", kDrawingTypeRRect, RRectClass},
    {"oval", kDrawingTypeOval, OvalClass},
};

// Holds one element in raw storage together with the window it is drawn and hit in. Tests build
// the element with Shape, adjust single fields, then call the class procedures or the hit test on
// it.
class ShapeClassesTest : public ::testing::Test {
protected:
    test_support::WindowFixture window;
    test_support::NotebookFixture book{window};
    alignas(8) char storage[sizeof(ElementRec)]{};
    ElementRec& element = *reinterpret_cast<ElementRec*>(storage);
    // Keeps the value 1 until SetUp has read the switch, so TearDown turns the Quartz path on if
    // SetUp stops at an earlier assertion.
    uint8_t quartzWas = 1;

    void SetUp() override
    {
        // The hit port is global and TearDown leaves it in place, so only the first test to need
        // it creates it.
        if (!HitWorld) {
            ASSERT_NE(CreateHitPort(), nullptr);
        }
        book.UseGreyColors();   // colour 1 is black
        ASSERT_TRUE(test_support::LoadPatterns());
        quartzWas = GetQuartzAvailable();
        // EraseRect and GetCPixel work on the current port, so the pixel checks depend on this
        // call.
        SetPort(GetWindowPort(window.window));
    }
    void TearDown() override { SetQuartzAvailable(quartzWas); }

    // A shape over (top, left, bottom, right) in points; line pattern 3 is a solid frame, 1 none.
    void Shape(const ClassCase& c, int t, int l, int b, int r, int penPoints, bool filled, bool framed = true)
    {
        // Each call starts from zeroed bytes, so nothing set for an earlier case survives. For the
        // same reason a test must change fields after calling Shape, not before.
        std::memset(storage, 0, sizeof storage);
        element.type = c.type;
        element.classProc = ProcedureID(c.cls);
        SetLRect(&element.defRect, t * kPt, l * kPt, b * kPt, r * kPt);
        element.bounds = element.defRect;
        GraphicElement& g = element.attr.graphic;
        g.fillPattern = filled ? 3 : 1;
        g.linePattern = framed ? 3 : 1;
        g.fillColor = g.lineColor = 1;
        // The width is stored in large units in 16 bits: at 256 units to the point, 12 points give
        // 3072, and values from 128 points up would not fit.
        g.penWidth = int16_t(penPoints * kPt);
        g.secondShapeSize = 16 * kPt;
        element.rotation = kRotationNone;
    }
    // Whether the pixel whose top-left corner is (h, v) at 1:1 is painted by the hit drawing.
    bool HitsPixel(int h, int v)
    {
        ElementMsgRec m = test_support::ElementMessage(window.window, &element);
        m.clickPoint = test_support::PixelClick(h, v);
        return HitElement(window.window, &m) == 1;
    }
    // UpdateLBounds rewrites element.bounds. The result is returned by value, so a box taken
    // earlier stays valid when the next call changes the element.
    LargeRectRec PathBounds()
    {
        UpdateLBounds(window.window, &element);
        return element.bounds;
    }
};

TEST_F(ShapeClassesTest, FramedShapesHitOnTheirOutlineAndMissPastTheToleranceOnBothPaths)
{
    // The hit pen is 4 points wider on the Quartz path and 8 on the QuickDraw path, centred on the
    // outline: 6 points past half the pen misses on both. A pen of width 0 draws no line on the Quartz
    // path and a one-pixel line on the QuickDraw path.
    for (uint8_t quartz : {1, 0}) {
        SetQuartzAvailable(quartz);
        for (const ClassCase& c : kClasses) {
            for (int pen : {0, 1, 4, 12}) {
                SCOPED_TRACE(::testing::Message() << c.name << " pen " << pen << " quartz " << int(quartz));
                Shape(c, 40, 40, 160, 200, pen, false);
                // For a pen of 12 this gives 12: half the pen is 6 and the wider QuickDraw hit pen
                // adds 4 on each side, so paint ends 10 points from the outline. The left and top
                // checks subtract one more because a pixel is named by its top-left corner: pixel
                // 27 ends at 28, which is 12 points short of the edge at 40.
                const int miss = pen / 2 + 6;
                // The middle of each side lies on the outline of all three shapes.
                const bool line = !(quartz && pen == 0);
                EXPECT_EQ(HitsPixel(40, 100), line) << "left";
                EXPECT_EQ(HitsPixel(199, 100), line) << "right";
                EXPECT_EQ(HitsPixel(120, 40), line) << "top";
                EXPECT_EQ(HitsPixel(120, 159), line) << "bottom";
                EXPECT_FALSE(HitsPixel(40 - miss - 1, 100));
                EXPECT_FALSE(HitsPixel(200 + miss, 100));
                EXPECT_FALSE(HitsPixel(120, 40 - miss - 1));
                EXPECT_FALSE(HitsPixel(120, 160 + miss));
                EXPECT_FALSE(HitsPixel(120, 100)) << "a hollow shape misses in its middle";
                // Only the fill changes, so the hit at the centre (120, 100) must come from the
                // interior, also where a pen of 0 draws no line.
                element.attr.graphic.fillPattern = 3;
                EXPECT_TRUE(HitsPixel(120, 100)) << "a filled one hits there";
            }
        }
    }
}

TEST_F(ShapeClassesTest, CornersHitOnlyWhereTheShapeReachesThem)
{
    // A filled shape without a frame: the rectangle and a rounded rectangle of corner size 0 fill their
    // corner pixel; a large corner and an oval leave it empty, a pill still fills the middle of its ends.
    struct Case {
        const ClassCase& c;
        int16_t cornerPoints;
        bool corner;
    };
    for (uint8_t quartz : {1, 0}) {
        SetQuartzAvailable(quartz);
        // The rectangle gets a corner size of 16 points and must still fill its corner, which
        // shows that it ignores the field. The sizes 60 and 120 both exceed the shape's height of
        // 40 points.
        for (const Case& k : {Case{kClasses[0], 16, true}, Case{kClasses[1], 0, true}, Case{kClasses[1], 60, false},
                              Case{kClasses[1], 120, false}, Case{kClasses[2], 0, false}}) {
            SCOPED_TRACE(::testing::Message() << k.c.name << " corner " << k.cornerPoints << " quartz "
                                              << int(quartz));
            // The frame is left out because the widened hit pen would cover the corner pixel of
            // any of these shapes.
            Shape(k.c, 40, 40, 80, 200, 1, true, false);
            // Replaces the 16 points set by Shape. The largest case, 120 points, is 30720 units
            // and still fits in 16 bits.
            element.attr.graphic.secondShapeSize = int16_t(k.cornerPoints * kPt);
            EXPECT_EQ(HitsPixel(41, 41), k.corner);
            EXPECT_TRUE(HitsPixel(41, 60));
            EXPECT_TRUE(HitsPixel(120, 41));
        }
    }
}

TEST_F(ShapeClassesTest, OvalOutlineFollowsTheEllipse)
{
    const ClassCase& oval = kClasses[2];
    // Twice as wide as high: the box of the ellipse is its rectangle; a quarter turn makes it twice as
    // high as wide about the same centre.
    Shape(oval, 100, 100, 150, 200, 1, true);
    LargeRectRec b = PathBounds();
    // The tolerance of 32 units is an eighth of a point; the turned boxes below are allowed 64, a
    // quarter of a point.
    EXPECT_NEAR(b.left, 100 * kPt, 32);
    EXPECT_NEAR(b.right, 200 * kPt, 32);
    EXPECT_NEAR(b.top, 100 * kPt, 32);
    EXPECT_NEAR(b.bottom, 150 * kPt, 32);
    element.rotation = kRotationNone + 90;
    b = PathBounds();
    EXPECT_NEAR(b.bottom - b.top, 100 * kPt, 64);
    EXPECT_NEAR(b.right - b.left, 50 * kPt, 64);
    // The centre lies at 150 across, and half of the turned width of 50 points puts the left edge
    // at 125.
    EXPECT_NEAR(b.left, 125 * kPt, 64);

    // Turned 45 degrees, the ellipse's box is smaller than the turned rectangle's.
    element.rotation = kRotationNone + 45;
    // At 45 degrees the 100 x 50 ellipse has a box of about 79 points each way and the rectangle
    // one of about 106, so the margin of 10 points tells them apart clearly.
    const LargeRectRec ovalBox = PathBounds();
    // Swapping only the class procedure keeps the rectangle and the rotation, so the two boxes
    // differ by the shape alone.
    element.classProc = ProcedureID(RectClass);
    const LargeRectRec rectBox = PathBounds();
    EXPECT_LT(+ovalBox.right - ovalBox.left, rectBox.right - rectBox.left - 10 * kPt);
    EXPECT_LT(+ovalBox.bottom - ovalBox.top, rectBox.bottom - rectBox.top - 10 * kPt);
    element.classProc = ProcedureID(OvalClass);

    // Zero width: a vertical segment of the rectangle's height; nothing at all keeps the rectangle.
    Shape(oval, 100, 100, 160, 100, 1, false);
    b = PathBounds();
    EXPECT_NEAR(b.right - b.left, 0, 32);
    EXPECT_NEAR(b.bottom - b.top, 60 * kPt, 32);
    Shape(oval, 100, 100, 100, 100, 1, false);
    Rect port{};
    GetPortBounds(GetWindowPort(window.window), &port);
    EXPECT_EQ(+MakeOvalPath(window.window, &element, &port), nullptr);
    // Shape has already made the bounds equal to the rectangle, so they are spoiled first;
    // otherwise the checks below would pass even if UpdateLBounds wrote nothing.
    SetLRect(&element.bounds, 0, 0, 1, 1);
    b = PathBounds();
    // The unary plus makes a temporary value, so the macro's reference parameters bind to that and
    // not to the record's field.
    EXPECT_EQ(+b.top, 100 * kPt);
    EXPECT_EQ(+b.right, 100 * kPt);
    // Drawn on the Quartz path, the segment of zero width hits along its height and a point-sized oval
    // draws nothing.
    SetQuartzAvailable(1);
    Shape(oval, 40, 100, 160, 100, 1, false);
    // Pixel 99 touches the segment at 100 from the left. The segment runs from 40 to 160 down, so
    // the next check at 180 lies 20 points past its end.
    EXPECT_TRUE(HitsPixel(99, 100));
    EXPECT_FALSE(HitsPixel(99, 180));
    Shape(oval, 100, 100, 100, 100, 1, true);
    EXPECT_FALSE(HitsPixel(99, 99));
}

TEST_F(ShapeClassesTest, CornerEditingDragsTheCornerSizeAndStopsAtZero)
{
    struct Case {
        int16_t start;
        int32_t dv;
        int16_t want;
    };
    // Dragging up by 40 points asks for 8192 - 10240 = -2048, which is held at 0. The last case
    // goes one unit below a corner that is already 0.
    for (Case c : {Case{8192, kPt, 8192 + kPt}, Case{8192, -kPt, 8192 - kPt}, Case{8192, 0, 8192},
                   Case{8192, -40 * kPt, 0}, Case{0, -1, 0}}) {
        TrackerRec t{};
        NewTrackerObject(&t);
        t.image.attr.graphic.secondShapeSize = c.start;
        t.anchor = LargePointRec{50 * kPt, 50 * kPt};
        // The pointer also moves 20 points across in every case, yet the expected size follows dv
        // alone: only the vertical distance counts.
        t.current = LargePointRec{50 * kPt + c.dv, 70 * kPt};
        EXPECT_EQ(EditRRectClass(kMsgSize, window.window, &t), 1);
        EXPECT_EQ(+t.image.attr.graphic.secondShapeSize, c.want) << c.start << " " << c.dv;
    }
}

// A window showing a background drawing with a 200 x 150 pt page.
struct BackgroundPage {
    test_support::WindowFixture& window;
    // Initialised through the window reference, so it must stay declared after it; members are
    // initialised in order of declaration.
    ProcPtr classWas = window.State().classProc;
    explicit BackgroundPage(test_support::WindowFixture& w) : window(w)
    {
        window.State().classProc = ProcedureID(BackgroundWindClass);
        window.State().pageHeight = 150 * kPt;
        window.State().pageWidth = 200 * kPt;
    }
    // Puts back the class only; the page size stays as set for the rest of the test's window.
    ~BackgroundPage() { window.State().classProc = classWas; }
};

TEST_F(ShapeClassesTest, APageBackgroundReachesThePageEdgesOfABackgroundDrawingWhileNothingIsTracked)
{
    struct Case {
        const char* name;
        int t, l, b, r;
        bool background;
    };
    // The 15 and 16 point cases enclose the limit. In the 16 point case three edges match the page
    // exactly, so a single edge too far in is enough to refuse the shape.
    const Case cases[] = {
        {"the page", 0, 0, 150, 200, true},
        {"each edge 15 pt in", 15, 15, 135, 185, true},
        {"one edge 16 pt in", 0, 0, 150, 184, false},
        {"outside the page by 10 pt", -10, -10, 160, 210, true},
        {"a small shape", 40, 40, 90, 140, false},
    };
    BackgroundPage page(window);
    for (const Case& c : cases) {
        Shape(kClasses[0], c.t, c.l, c.b, c.r, 1, false);
        EXPECT_EQ(isBackgroundObject(window.window, &element), c.background ? 1 : 0) << c.name;
    }
    // The loop ends on the small shape, which is refused anyway. The full page is restored so that
    // the two refusals below can only come from the tracker and the window class.
    Shape(kClasses[0], 0, 0, 150, 200, 1, false);
    TrackerRec tracker{};
    CurrentTracker = &tracker;
    EXPECT_EQ(isBackgroundObject(window.window, &element), 0) << "while tracking";
    // The global points at a local record, so it is cleared before that record goes away, and
    // before the next check, which must fail on the window class alone.
    CurrentTracker = nullptr;
    window.State().classProc = ProcPtr{};
    EXPECT_EQ(isBackgroundObject(window.window, &element), 0) << "not a background drawing";

    GraphicElement g{};
    g.fillPattern = 3;
    g.fillColor = 0;   // white
    EXPECT_EQ(getInvisColor(&g), 1);
    g.fillColor = 1;
    EXPECT_EQ(getInvisColor(&g), 0);
    g.fillPattern = 4;
    // The fore colour is still 1 here, so the answer has to come from the back colour.
    g.fillBackColor = 0;
    EXPECT_EQ(getInvisColor(&g), 1) << "a pattern over back colour 0";
}

TEST_F(ShapeClassesTest, AnEmptyPageBackgroundIsSelectedInsideAndShowsItsPlaceholder)
{
    const int16_t resources = OpenApplicationResFile();   // the placeholder text
    ASSERT_GE(resources, 0);
    BackgroundPage page(window);
    // Searches the 3 x 3 pixels around the point, so a line that lands a pixel off is still found.
    // All three channels must be dark, which keeps the red placeholder text from counting.
    auto darkNear = [](int h, int v) {
        for (int dv = -1; dv <= 1; ++dv)
            for (int dh = -1; dh <= 1; ++dh) {
                RGBColor c;
                GetCPixel(int16_t(h + dh), int16_t(v + dv), &c);
                if (c.red < 0x8000 && c.green < 0x8000 && c.blue < 0x8000)
                    return true;
            }
        return false;
    };
    auto redPixels = [] {
        int n = 0;
        for (int v = 0; v < 150; ++v)
            for (int h = 0; h < 200; ++h) {
                RGBColor c;
                GetCPixel(int16_t(h), int16_t(v), &c);
                n += c.red > 0xC000 && c.green < 0x4000 && c.blue < 0x4000;
            }
        return n;
    };
    for (uint8_t quartz : {1, 0}) {
        SCOPED_TRACE(int(quartz));
        SetQuartzAvailable(quartz);
        Shape(kClasses[0], 0, 0, 150, 200, 1, false);
        // The same hollow, framed shape misses in its middle when it is not a page background.
        EXPECT_TRUE(HitsPixel(100, 75)) << "an empty background is selected by a click inside";
    }
    SetQuartzAvailable(1);
    const Rect all{0, 0, 300, 400};
    struct Case {
        const char* name;
        bool filled;
        bool cross;
    };
    for (const Case& c : {Case{"hollow: cross and text", false, true}, Case{"white: text only", true, false}}) {
        SCOPED_TRACE(c.name);
        // EraseRect paints with the port's back colour, so both colours are reset before each case
        // in case the last drawing changed them.
        ForeColor(blackColor);
        BackColor(whiteColor);
        EraseRect(&all);
        Shape(kClasses[0], 0, 0, 150, 200, 1, c.filled, false);
        element.attr.graphic.fillColor = 0;
        ASSERT_EQ(RectClass(kMsgDraw, window.window, &element), 1);
        // The diagonal of the 200 x 150 page passes through (40, 30), since 40 * 150 / 200 = 30.
        EXPECT_EQ(darkNear(40, 30), c.cross) << "on the diagonal";
        EXPECT_GT(redPixels(), 20) << "the placeholder text";
    }
    // A shape that is not a page background shows nothing of it.
    EraseRect(&all);
    Shape(kClasses[0], 40, 40, 90, 140, 1, false, false);
    ASSERT_EQ(RectClass(kMsgDraw, window.window, &element), 1);
    EXPECT_EQ(redPixels(), 0);
    CloseResFile(resources);
}

TEST_F(ShapeClassesTest, SetupGivesTheImageItsTypeClassAndRectangle)
{
    for (const ClassCase& c : kClasses) {
        TrackerRec t{};
        NewTrackerObject(&t);
        // The 7 is a marker: the rounded rectangle must replace it with its starting corner of
        // 8192 units, or 32 points, and the other two must leave it alone.
        t.image.attr.graphic.secondShapeSize = 7;
        SetLRect(&t.startRect, 1, 2, 3, 4);
        EXPECT_EQ(c.cls(kMsgSetup, window.window, &t), 1);
        EXPECT_EQ(+t.image.type, c.type) << c.name;
        EXPECT_EQ(+t.image.classProc, ProcedureID(c.cls)) << c.name;
        EXPECT_EQ(+t.image.defRect.bottom, 3);
        EXPECT_EQ(+t.image.attr.graphic.secondShapeSize, c.type == kDrawingTypeRRect ? 8192 : 7) << c.name;
    }
}

TEST_F(ShapeClassesTest, RectOffsetMovesTheShapeAndLeavesTheAnchor)
{
    ElementTableHandle table = nullptr;
    ASSERT_EQ(MakeNewElemTable(&table, 0), 1);
    const int16_t i = MakeNewElement(window.window, table, kDrawingTypeRect, ProcedureID(RectClass));
    SetLRect(&ElementAt(table, i)->defRect, 0, 0, 10 * kPt, 20 * kPt);
    ElementAt(table, i)->bounds = ElementAt(table, i)->defRect;
    TrackerRec t{};
    NewTrackerObject(&t);
    t.anchor = LargePointRec{kPt, kPt};
    // Points are written down first, then across: the move from (1, 1) to (4, 6) is 3 points down
    // and 5 across, which takes the right edge from 20 to 25.
    t.current = LargePointRec{4 * kPt, 6 * kPt};
    ElementTrackRec rec{&t, table, i, {}};
    EXPECT_EQ(RectClass(kMsgOffset, window.window, &rec), 1);
    // Looked up again after the call, because a pointer into a handle's block holds only while the
    // block stays where it is.
    const ElementRec* e = ElementAt(table, i);
    EXPECT_EQ(+e->defRect.top, 3 * kPt);
    EXPECT_EQ(+e->defRect.right, 25 * kPt);
    EXPECT_EQ(+e->bounds.left, 5 * kPt);
    EXPECT_EQ(+t.anchor.v, kPt);
    EXPECT_EQ(+t.anchor.h, kPt);
    DisposeHandle(table);
}

TEST_F(ShapeClassesTest, FlipsLeaveTheShapesUnchangedAndQuarterTurnsAdd)
{
    for (const ClassCase& c : kClasses) {
        Shape(c, 10, 20, 50, 100, 1, true);
        element.rotation = kRotationNone + 30;
        ElementMsgRec m = test_support::ElementMessage(window.window, &element);
        // The centre of this rectangle is (100, 100), away from the shape's own centre. Mirroring
        // about it would move the top from 10 to 150 and the right edge from 100 to 180, so the
        // checks below would notice a shape that moved.
        SetLRect(&m.rotateRect, 0, 0, 200, 200);
        EXPECT_EQ(c.cls(kMsgCanFlip, window.window, nullptr), 1);
        for (int16_t flip : {kFlipVertical, kFlipHorizontal}) {
            m.rotateCommand = flip;
            EXPECT_EQ(c.cls(kMsgRotate, window.window, &m), 1);
            EXPECT_EQ(+element.rotation, kRotationNone + 30) << c.name;
            EXPECT_EQ(+element.defRect.top, 10 * kPt) << c.name;
            EXPECT_EQ(+element.defRect.right, 100 * kPt) << c.name;
        }
        // The flips left the angle at 30, so one quarter turn must give 120.
        m.rotateCommand = kRotateRight;
        c.cls(kMsgRotate, window.window, &m);
        EXPECT_EQ(+element.rotation, kRotationNone + 120) << c.name;
    }
}

TEST_F(ShapeClassesTest, TheClassTableGivesEachTypeItsClass)
{
    for (const ClassCase& c : kClasses) {
        // Cleared for each type, so a lookup that writes nothing cannot pass on the previous
        // result.
        ProcPtr got = 0;
        ToolToClass(c.type, &got);
        EXPECT_EQ(got, ProcedureID(c.cls)) << c.name;
    }
}

}  // namespace
