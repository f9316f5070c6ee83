/*
 * Checks the arithmetic between document coordinates, 256 units to the point, and device pixels,
 * along with the rectangle and point operations built on those coordinates. The window's scale,
 * origin and insets steer the conversions, and while printing the global offsets and the window's
 * class do so instead. Tests therefore write straight into the window state and the printing
 * globals before they convert. The expected values pin down rounding, saturation, wrap-around and
 * the vertical flip to Quartz coordinates.
 */
#include "drawing/core/LargeCoords.h"

#include "document/notebook/Notebook.h"
#include "document/slides/Slides.h"
#include "document/windows/DocumentWindows.h"
#include "tests/drawing/core/DrawingTestSupport.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

using namespace drawing_test;

namespace {

// The printing switches and offsets are globals, so TearDown puts them back to zero; otherwise a
// printing test would change the conversions of the next one.
class LargeCoordsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        IAmPrinting = 0;
        MakingPicture = 0;
        PrintingOrigin = PrintOffset = XPrintOffset = LargeZero;
    }
    // Goes through the state handle afresh on each use instead of keeping a pointer into it.
    WStateRec& State() { return **GetWindowState(w); }
    test_support::WindowFixture window;
    // Initialised from window, so it has to be declared after it.
    DocWindow w = window.window;
};

TEST_F(LargeCoordsTest, LengthRounding)
{
    // 32 units, an eighth of a point, are added before rounding down: 223 + 32 = 255 gives 0, 224
    // + 32 = 256 gives 1, and -33 + 32 = -1 gives -1.
    EXPECT_EQ(LCStoQD(w, 223), 0);
    EXPECT_EQ(LCStoQD(w, 224), 1);
    EXPECT_EQ(LCStoQD(w, -33), -1);
    // 10000000 units are about 39062 points, more than a 16-bit coordinate holds, so the result is
    // pinned to the end of the range and does not wrap.
    EXPECT_EQ(LCStoQD(w, 10000000), 32767);
    EXPECT_EQ(LCStoQD(w, -10000000), -32768);
    State().scale = 0x00020001;
    EXPECT_EQ(LCStoQD(w, 256), 2);
    EXPECT_EQ(QDtoLCS(w, 2), 256);
    State().scale = 0x00010004;   // 1:4
    // At 1:4 a pixel stands for four points, so 3 * 4 * 256 = 3072. The float conversion keeps the
    // eighth-point bias, giving 3104 / 1024 = 3.03125.
    EXPECT_EQ(QDtoLCS(w, 3), 3072);
    EXPECT_NEAR(LCStoFloat(w, 3072), (3072 + 32) / 4.0 / 256.0, 1e-6);
}

TEST_F(LargeCoordsTest, RectAndPointOperations)
{
    LargeRectRec r = {0, 0, 100, 100};
    // Points on each of the four edges count as inside, although two rectangles that merely share
    // an edge do not intersect.
    for (LargePointRec p : {LargePointRec{0, 50}, {100, 50}, {50, 0}, {50, 100}})
        EXPECT_TRUE(LPtInRect(&r, &p));
    LargeRectRec touching = {0, 100, 100, 200};
    EXPECT_FALSE(Lintersect(&r, &touching));
    LargeRectRec out = {1, 2, 3, 4};
    EXPECT_FALSE(SectLRect(&r, &touching, &out));
    // Without an intersection the output rectangle is left as it was.
    EXPECT_EQ(out.top, 1);
    LargeRectRec dst = {0, 0, 10, 10};
    // One unit beyond -16777216, which is -65536 points, a left edge is ignored by the union;
    // exactly at that limit it is taken.
    LargeRectRec far = {0, -16777217, 5, 5};
    UnionLRect(&far, &dst);
    EXPECT_EQ(dst.left, 0);
    far.left = -16777216;
    UnionLRect(&far, &dst);
    EXPECT_EQ(dst.left, -16777216);
    LargePointRec p = {7, 9};
    // The source has no width, so h cannot be scaled. It goes to the target's right edge, 2000,
    // and no division by zero takes place.
    LargeRectRec flat = {0, 500, 100, 500};
    LargeRectRec target = {0, 0, 1000, 2000};
    MapLPoint(&p, &flat, &target);
    EXPECT_EQ(p.h, 2000);
    double a = 2.9, b = -2.9;
    // The fraction is dropped towards zero before scaling: 2.9 becomes 2 * 256, and -2.9 becomes
    // -512 rather than -768.
    EXPECT_EQ(DoubleToLCS(&a), 512);
    EXPECT_EQ(DoubleToLCS(&b), -512);
    // Two equal points are 1 apart, not 0.
    EXPECT_EQ(LCSDistance({0, 0}, {0, 0}), 1);
    EXPECT_EQ(LCSDistance({0, 0}, {3, 4}), 5);
}

TEST_F(LargeCoordsTest, SlopAtZoom)
{
    State().scale = 0x00020001;
    LargeRectRec r = {0, 0, 1000, 1000};
    // 1664 units are 6.5 points, or 13 pixels at 2:1. That is the last distance outside the edge
    // that still counts.
    LargePointRec in = {500, 1000 + 1664};
    LargePointRec out = {500, 1000 + 1665};
    EXPECT_TRUE(XPtInRect(w, &r, &in));
    EXPECT_FALSE(XPtInRect(w, &r, &out));
}

TEST_F(LargeCoordsTest, PrintingLeavesOtherWindowsUntouched)
{
    IAmPrinting = 1;
    // The point keeps its value when the conversion does not apply to the window, so a caller sees
    // whatever it held before.
    Point p = {123, 456};
    LargeToLocal(w, 5000, 5000, &p);
    EXPECT_EQ(p.v, 123);
    EXPECT_EQ(p.h, 456);
}

TEST_F(LargeCoordsTest, PrintingPlacesPageWindowsByTheirClass)
{
    IAmPrinting = 1;
    PrintingOrigin = {2560, 2560};   // 10 points
    XPrintOffset = {512, 0};
    PrintOffset = {0, 1024};
    State().labelHeight = 3;
    // The offsets and label sizes are chosen so that the terms show in the results. 5120 less the
    // origin of 2560 is 10 points; 12 adds the 2 of XPrintOffset, and 15 adds the label height of
    // 3 as well.
    State().labelWidth = 4;
    struct Case { ProcPtr cls; int16_t v, h; const char* what; };
    const Case cases[] = {
        {ProcedureID(DrawWindClass), 12, 10, "a drawing page: the offset of drawings"},
        {ProcedureID(TemplateWindClass), 12, 10, "a layout page likewise"},
        {ProcedureID(OutlinerClass), 10, 14, "the outliner: its own offset"},
        {ProcedureID(SorterClass), 15, 14, "the sorter: the second view offset added"},
        {ProcedureID(SlideClass), 15, 14, "a slide likewise"},
        {ProcedureID(DataWindClass), 10, 10, "a data sheet: the origin only"},
    };
    for (const Case& c : cases) {
        State().classProc = c.cls;
        // Starts at a value no case expects, so a window that is skipped fails the check.
        Point p = {-1, -1};
        LargeToLocal(w, 5120, 5120, &p);
        EXPECT_EQ(p.v, c.v) << c.what;
        EXPECT_EQ(p.h, c.h) << c.what;
    }
}

// Round trips at several scales and origins: LCS on whole points maps to QuickDraw and back exactly
// (rounding happens at an eighth of a point), and the Quartz mapping flips within the port's height.
TEST_F(LargeCoordsTest, RoundTripsAtScalesAndOrigins)
{
    const int32_t scales[] = {0x00010001, 0x00020001, 0x00040001, 0x00010002, 0x00030002};
    const int32_t origins[][2] = {{0, 0}, {25600, -12800}, {-256000, 512000}};
    Rect port = {0, 0, 600, 800};
    for (int32_t s : scales) {
        for (auto& o : origins) {
            State().scale = s;
            State().originV = o[0];
            State().originH = o[1];
            State().topInset = 10;
            State().leftInset = 20;
            int16_t num = int16_t(s >> 16), den = int16_t(s & 0xFFFF);
            for (int32_t q = -200; q <= 200; q += 37) {
                // The two coordinates differ by 3, so a mix-up of v and h would show.
                Point local = {int16_t(q), int16_t(q + 3)};
                LargePointRec l;
                LocalToLarge(w, local, &l);
                Point back;
                LargeToLocal(w, l.v, l.h, &back);
                // QDtoLCS truncates a 1/num share; the device position is recovered exactly whenever the
                // LCS value is exact, and within a pixel otherwise.
                int tol = (256 * den) % num == 0 ? 0 : 1;
                // Among these scales 3:2 alone leaves a remainder, 512 % 3 = 2, and gets the
                // one-pixel tolerance; the others must come back exactly.
                EXPECT_NEAR(back.v, local.v, tol) << std::hex << s;
                EXPECT_NEAR(back.h, local.h, tol) << std::hex << s;
                LCGPoint cg = LargeToCGLocal(w, l.v, l.h, &port);
                double x, y;
                LargeToDoubleLocal(w, l.v, l.h, &x, &y);
                // Quartz counts upwards from the bottom of the port, so y is the port's height of
                // 600 less the QuickDraw value.
                EXPECT_DOUBLE_EQ(cg.y, 600 - y);
                LargePointRec again = CGLocalToLarge(w, &port, cg);
                // The eighth-point bias (32 units) survives the float round trip, scaled back.
                EXPECT_NEAR(again.v, l.v + 32, 2) << std::hex << s;
                EXPECT_NEAR(again.h, l.h + 32, 2) << std::hex << s;
            }
            LargeRectRec lr = {-5120, 2560, 25600, 51200};
            LCGRect cr = LargeRectToCGRect(w, &lr, &port);
            LargeRectRec lr2 = CGRectToLargeRect(w, &port, cr);
            EXPECT_NEAR(lr2.top, lr.top + 32, 2);
            EXPECT_NEAR(lr2.right, lr.right + 32, 2);
        }
    }
}

// With no window there is no scale or origin to apply, but lengths still round at an eighth: 223
// gives 0 and 224 gives 1.
TEST(LargeCoordsNoWindow, NullWindowRoundsAtAnEighth)
{
    Point p;
    LargeToLocal(0, 223, 224, &p);
    EXPECT_EQ(p.v, 0);
    EXPECT_EQ(p.h, 1);
    LargeRectRec r = {-1, 255, 256, 511};
    Rect q;
    // This conversion rounds down without the eighth-point bias: 255 gives 0 and 511 gives 1,
    // where the bias would have made them 1 and 2.
    LRtoQR(&r, &q);
    EXPECT_EQ(q.top, -1);
    EXPECT_EQ(q.left, 0);
    EXPECT_EQ(q.right, 1);
    EXPECT_DOUBLE_EQ(LCStoDouble(-1), -1.0 / 256);
}

}  // namespace

namespace {

TEST(LargeRectOps, OffsetsAndInsetsOfStoredExtremesWrapAround)
{
    // Bounds from a damaged document at the ends of the 32-bit range, moved by a shadow offset.
    LargeRectRec r = {INT32_MAX - 10, INT32_MIN, 0, 0};
    // The horizontal distance comes first. The top, INT32_MAX - 10 + 1280, wraps to INT32_MIN +
    // 1269, and the left edge wraps the other way.
    OffsetLRect(&r, -256, 1280);
    EXPECT_EQ(r.top, INT32_MIN + 1269);
    EXPECT_EQ(r.left, INT32_MAX - 255);
    InsetLRect(&r, 300, 0);
    EXPECT_EQ(r.left, INT32_MIN + 44);
    EXPECT_EQ(r.right, -556);
}

TEST(LargeRectOps, PinInsetContainAndMapPolygons)
{
    LargeRectRec r = {0, 0, 100, 200};
    LargePointRec p = {-5, 500};
    PinLRect(&p, &r);
    EXPECT_EQ(p.v, 0);
    EXPECT_EQ(p.h, 200);
    LargeRectRec inner = {0, 0, 100, 200};
    EXPECT_TRUE(LinL(&inner, &r));
    // A negative inset widens the rectangle by one unit on the left and right. Equal rectangles
    // count as contained, but this one sticks out.
    InsetLRect(&inner, -1, 0);
    EXPECT_FALSE(LinL(&inner, &r));
    // The gap that still counts as touching ends just below 9472 units, which is 37 points.
    LargeRectRec far = {100 + 9471, 0, 20000, 200};
    EXPECT_TRUE(XIntersect(&r, &far));
    far.top = 100 + 9472;
    EXPECT_FALSE(XIntersect(&r, &far));
    LargeRectRec src = {0, 0, 100, 100};
    LargeRectRec dst = {1000, 2000, 1200, 2400};
    Handle pts = NewHandle(16);
    LargePointRec two[2] = {{0, 0}, {50, 100}};
    std::memcpy(*pts, two, 16);
    // Maps the points in place: v 50 of 100 becomes 1000 + 50 * 2 = 1100, and h 100 becomes 2000 +
    // 100 * 4 = 2400.
    MapLPoly(pts, &src, &dst);
    std::memcpy(two, *pts, 16);
    EXPECT_EQ(two[0].v, 1000);
    EXPECT_EQ(two[1].v, 1100);
    EXPECT_EQ(two[1].h, 2400);
    DisposeHandle(pts);
    LargeRectRec m = {0, 0, 100, 100};
    MapLRect(&m, &src, &dst);
    EXPECT_TRUE(EqualLargeRect(&m, &dst));
    LargePointRec a = {1, 2}, b = {1, 2};
    EXPECT_TRUE(EqualLargePoint(&a, &b));
    LargePointRec lo = {30, 40};
    LargeRectRec n;
    // The corners may come in any order; here the first is the lower right one, and the result
    // still has top 1 and right 40.
    LPtoLRect(&n, &lo, &a);   // normalised
    EXPECT_EQ(n.top, 1);
    EXPECT_EQ(n.right, 40);
}

}  // namespace
