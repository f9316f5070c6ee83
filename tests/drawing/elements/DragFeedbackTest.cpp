// DragFeedbackTest.cpp - dragging an outline and a pixel image by scripted gestures: the move reported in
// large units, the area it touched, the axis constraints, a click that does not move, and the outline's
// light grey drawing where the mouse has taken it.
#include "drawing/elements/DragFeedback.h"

#include "drawing/core/LargeCoords.h"
#include "drawing/editor/Tracking.h"
#include "framework/ClassMessages.h"
#include "tests/support/GestureScript.h"
#include "tests/support/LargeRects.h"
#include "tests/support/WindowFixture.h"
#include "toolbox/quartz/CGContext.h"
#include "toolbox/quartz/QDContext.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

constexpr int32_t kPt = kLargeUnitsPerPoint;

using test_support::Pts;
using test_support::R;

class DragFeedbackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        w.State().activeRect = Rect{0, 0, 300, 400};
        SetPort(w.Port());
        // 50 x 20 pt at x 100, y 200 in the port's Quartz coordinates (y up, 300 high): (80, 100, 100, 150).
        path = CGPathCreateMutable();
        CGPathAddRect(path, nullptr, CGRect{{100, 200}, {50, 20}});
    }
    void TearDown() override
    {
        EXPECT_EQ(CurrentTracker, nullptr);
        HeadlessResetInput();
        CGPathRelease(path);
    }

    test_support::WindowFixture w;
    CGMutablePathRef path = nullptr;
};

TEST_F(DragFeedbackTest, AnOutlineDraggedReportsItsMoveVerticalFirstAndTheAreaItTouched)
{
    struct Case {
        const char* name;
        uint8_t constraint;
        LargePointRec offset;
        LargeRectRec touched;
    };
    // Pressed at (90, 120) and dragged 30 pt right and 10 pt down.
    const Case cases[] = {
        {"free", 0, {10 * kPt, 30 * kPt}, Pts(80, 100, 110, 180)},
        {"horizontal only", 3, {0, 30 * kPt}, Pts(80, 100, 100, 180)},
        {"vertical only", 2, {10 * kPt, 0}, Pts(80, 100, 110, 150)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::PlayGesture(w.window, {{{90, 120}}, {{95, 130}}, {{100, 150}}});
        LargePointRec offset{-1, -1};
        LargeRectRec touched{};
        ASSERT_NE(DragARgn(w.window, path, 90 * kPt, 120 * kPt, 1, &offset, &touched, c.constraint), 0);
        EXPECT_EQ(+offset.v, +c.offset.v);
        EXPECT_EQ(+offset.h, +c.offset.h);
        EXPECT_EQ(R(touched), R(c.touched));
    }
    // The offset (2560, 7680) of the free drag, in large units.
    EXPECT_EQ(+cases[0].offset.v, 2560);
    EXPECT_EQ(+cases[0].offset.h, 7680);

    // A click without movement answers 0 and leaves both out-parameters as they were.
    test_support::PlayGesture(w.window, {{{90, 120}}});
    LargePointRec offset{-1, -1};
    LargeRectRec touched = Pts(1, 2, 3, 4);
    EXPECT_EQ(DragARgn(w.window, path, 90 * kPt, 120 * kPt, 1, &offset, &touched, 0), 0);
    EXPECT_EQ(+offset.v, -1);
    EXPECT_EQ(R(touched), R(Pts(1, 2, 3, 4)));
}

TEST_F(DragFeedbackTest, APixelImageDraggedReportsItsMoveAndBothPlaces)
{
    test_support::PlayGesture(w.window, {{{50, 50}}, {{40, 70}}});
    LargeRectRec place = Pts(40, 40, 60, 60);
    LargePointRec offset{};
    ASSERT_NE(DragBits(w.window, 50 * kPt, 50 * kPt, 1, &offset, &place, nullptr), 0);
    EXPECT_EQ(+offset.v, -10 * kPt);
    EXPECT_EQ(+offset.h, 20 * kPt);
    EXPECT_EQ(R(place), R(Pts(30, 40, 60, 80)));
}

TEST_F(DragFeedbackTest, TheOutlineIsDrawnOpaqueLightGreyAtTheImagesPlaceOnlyInAQuartzDrawing)
{
    ElementRec image{};
    image.type = 5;
    image.classProc = ProcedureID(DragRgnClass);
    image.bounds = image.defRect = Pts(40, 60, 60, 110);
    CGPathRef held = path;
    std::memcpy(image.typeData, &held, sizeof held);   // where the drag keeps its path
    auto pixel = [&](int16_t h, int16_t v) {
        RGBColor c{};
        EXPECT_TRUE(HeadlessReadPixel(w.window, h, v, &c));
        return std::array<int, 3>{c.red >> 8, c.green >> 8, c.blue >> 8};
    };
    const std::array<int, 3> white{255, 255, 255}, grey{204, 204, 204};

    EXPECT_EQ(DragRgnClass(kMsgDraw, w.window, &image), 1) << "no Quartz drawing: nothing drawn";
    EXPECT_EQ(pixel(85, 50), white);

    CGContextRef context = nullptr;
    ASSERT_EQ(QDBeginCGContext(w.Port(), &context), noErr);
    w.State().quartzContext = context;
    w.State().quartzPort = w.Port();
    EXPECT_EQ(DragRgnClass(kMsgDraw, w.window, &image), 1);
    CGContextFlush(context);
    w.State().quartzContext = nullptr;
    w.State().quartzPort = nullptr;
    QDEndCGContext(w.Port(), &context);
    EXPECT_EQ(pixel(85, 50), grey) << "filled";
    EXPECT_EQ(pixel(60, 50), grey) << "stroked on its edge";
    EXPECT_EQ(pixel(130, 50), white);
    EXPECT_EQ(pixel(85, 70), white);
    EXPECT_EQ(DragRgnClass(kMsgUsesInvalidation, w.window, &image), 0);
}

}  // namespace
