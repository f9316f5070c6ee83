// NewChartTest.cpp - where a new chart goes: default frames by chart type, on narrow screens and over a
// chart prototype, three-dimensional boxes, and the multi-chart margin.
#include "chart/objects/NewChart.h"

#include "chart/objects/MultiChart.h"
#include "document/windows/DocumentWindows.h"
#include "drawing/editor/ElementTables.h"
#include "framework/WindowState.h"
#include "tests/support/WindowFixture.h"
#include "toolbox/display/headless/HeadlessDisplay.h"

#include <gtest/gtest.h>

namespace {

using test_support::WindowFixture;

// Large coordinates count 1/256 of a point, so 72 points are 18432 units.
constexpr int32_t kPt = 256;

// One expected default frame. The sides run left, top, right, bottom, the argument order of
// Points, not the top-first order of LargeRectRec.
struct FrameCase {
    int16_t type;
    int16_t left, top, right, bottom;   // points from the window's active-area origin
};
// Types 30 and 42 are absent because their top depends on the frame's width; they have their own
// test below.
constexpr FrameCase kFrames[] = {
    {1, 72, 72, 360, 288},   {2, 72, 72, 360, 288},   {73, 72, 72, 360, 288},  {57, 72, 72, 360, 288},
    {9, 108, 72, 324, 288},  {11, 108, 72, 324, 288}, {76, 108, 72, 324, 288}, {21, 72, 72, 360, 360},
    {37, 72, 72, 360, 360},  {31, 36, 36, 288, 288},  {38, 36, 36, 288, 288},  {56, 72, 72, 360, 576},
    {5, 72, 72, 322, 322},   {53, 72, 72, 322, 322},  {74, 72, 72, 322, 322},  {0, 72, 72, 322, 322},
    {77, 72, 72, 322, 322},
};

// Takes whole points, left first, and swaps them into the record's top, left, bottom, right order
// while scaling.
LargeRectRec Points(int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    return {top * kPt, left * kPt, bottom * kPt, right * kPt};
}

// Compares side by side, so a failure names the wrong side; the type serves for the message alone.
void ExpectFrame(const LargeRectRec& got, const LargeRectRec& want, int16_t type)
{
    EXPECT_EQ(got.top, want.top) << "type " << type;
    EXPECT_EQ(got.left, want.left) << "type " << type;
    EXPECT_EQ(got.bottom, want.bottom) << "type " << type;
    EXPECT_EQ(got.right, want.right) << "type " << type;
}

TEST(DefaultPlotFrame, FollowsTheTableOfChartTypes)
{
    HeadlessResetScreens();   // 1920 pixels wide
    WindowFixture window;
    for (const FrameCase& c : kFrames) {
        LargeRectRec frame{};
        EXPECT_EQ(MakeDefPlotFrame(window.window, c.type, &frame), 1);
        ExpectFrame(frame, Points(c.left, c.top, c.right, c.bottom), c.type);
    }
    // From the active area's origin, scrolled: the frame is in page coordinates.
    window.State().activeRect = Rect{20, 10, 300, 400};
    // Type 2 again, so its table row (72, 72, 360, 288) can be added to the moved origin.
    // LocalToLarge gives that origin in page units, which keeps the expectation independent of the
    // window's scroll and scale.
    LargeRectRec frame{};
    MakeDefPlotFrame(window.window, 2, &frame);
    LargePointRec origin{};
    LocalToLarge(window.window, Point{20, 10}, &origin);
    ExpectFrame(frame, {origin.v + 72 * kPt, origin.h + 72 * kPt, origin.v + 288 * kPt, origin.h + 360 * kPt}, 2);
}

TEST(DefaultPlotFrame, TernaryChartsAreAsHighAsTheirTriangle)
{
    HeadlessResetScreens();
    WindowFixture window;
    for (int16_t type : {30, 42}) {
        LargeRectRec frame{};
        MakeDefPlotFrame(window.window, type, &frame);
        // The bottom is the fixed side and the top is worked out from it: 73728 - 47887 = 25841,
        // about 101 points down.
        EXPECT_EQ(frame.bottom, 288 * kPt) << "the default bottom stays";
        EXPECT_EQ(frame.left, 108 * kPt);
        EXPECT_EQ(frame.right, 324 * kPt);
        // 216 points wide: 55296 x 0.8660254037844386 = 47887.74, truncated.
        EXPECT_EQ(frame.top, 288 * kPt - 47887) << "type " << type;
    }
}

TEST(DefaultPlotFrame, ANarrowScreenShrinksAndMovesIt)
{
    // 600 is the widest screen still treated as narrow; 601 gets the ordinary frame.
    struct Case { int16_t screenWidth; bool narrow; };
    for (const Case c : {Case{600, true}, Case{601, false}}) {
        const ScreenDeviceRec screen[] = {{{0, 0, 400, c.screenWidth}, 32, false, 22}};
        ASSERT_EQ(HeadlessSetScreens(screen, 1), noErr);
        // The port has the same size in both cases, so the screen's width alone decides the
        // outcome.
        WindowFixture window(0, Rect{40, 40, 340, 440});   // a 400-pixel port
        LargeRectRec frame{};
        MakeDefPlotFrame(window.window, 2, &frame);
        if (c.narrow)   // a column chart: 252 x 180 pt, 54 pt right and 36 pt down of the origin
            ExpectFrame(frame, Points(54, 36, 306, 216), 2);
        else
            ExpectFrame(frame, Points(72, 72, 360, 288), 2);
    }
    // The screen list outlives the test, so the default one is put back for the tests that follow.
    HeadlessResetScreens();
}

// A drawing window with a layout attached whose table holds a rectangle, then a chart prototype.
struct PrototypePage {
    PrototypePage()
    {
        // The page is built by hand: the class procedure marks it as a drawing window, and the
        // element table hangs on classData.
        window.State().classProc = ProcedureID(DrawWindClass);
        // This has to come before masterState is set, since that field is reached through the
        // window's other info.
        InitOtherInfo(window.window, 1);
        (**WindowOtherInfo(window.window)).masterState = NewHandle(4);
        EXPECT_EQ(MakeNewElemTable(&table, 0), 1);
        window.State().classData = table;
        // The rectangle goes in first and so becomes element 0, which a test below relies on. Its
        // bounds differ from the prototype's, so taking the wrong element shows.
        const int16_t rect = MakeNewElement(0, table, kDrawingTypeRect, 0);
        ElementAt(table, rect)->bounds = Points(1, 1, 2, 2);
        proto = MakeNewElement(0, table, 123, 0);
        ElementAt(table, proto)->bounds = Points(10, 20, 110, 220);
        // -1 means that no prototype is chosen yet, which makes the next lookup search the table.
        ProtoChartToUse = -1;
    }
    // The layout handle is reached through otherInfo, so it is disposed of first. A test that
    // clears masterState must put it back before this runs.
    ~PrototypePage()
    {
        ProtoChartToUse = -1;
        DisposeHandle(table);
        DisposeHandle((**WindowOtherInfo(window.window)).masterState);
        DisposeHandle(window.State().otherInfo);
    }
    WindowFixture window;
    ElementTableHandle table;
    int16_t proto = -1;
};

TEST(DefaultPlotFrame, AChartPrototypeGivesItsBoundsWhateverTheType)
{
    HeadlessResetScreens();
    PrototypePage page;
    // Without a prototype these three types would get three different frames. The first pass has
    // to search; the later ones start with ProtoChartToUse already set.
    for (int16_t type : {2, 30, 56}) {
        LargeRectRec frame{};
        EXPECT_EQ(MakeDefPlotFrame(page.window.window, type, &frame), 1);
        ExpectFrame(frame, Points(10, 20, 110, 220), type);
        EXPECT_EQ(ProtoChartToUse, page.proto) << "the prototype found is the one to use";
    }
    // ProtoChartToUse names the element whose bounds are taken.
    ProtoChartToUse = 0;
    LargeRectRec frame{};
    // Element 0 is the plain rectangle, so an index set beforehand is used even when it does not
    // name a chart.
    EXPECT_EQ(ScanForChartProto(page.window.window, &frame), 1);
    ExpectFrame(frame, Points(1, 1, 2, 2), 0);

    // Without a layout attached the type's table holds.
    ProtoChartToUse = -1;
    // Kept so that the handle can be put back for the destructor to dispose of.
    Handle master = (**WindowOtherInfo(page.window.window)).masterState;
    (**WindowOtherInfo(page.window.window)).masterState = nullptr;
    MakeDefPlotFrame(page.window.window, 2, &frame);
    ExpectFrame(frame, Points(72, 72, 360, 288), 2);
    // The prototype is still in the table, but with no layout attached it is not picked up.
    EXPECT_EQ(ProtoChartToUse, -1);
    (**WindowOtherInfo(page.window.window)).masterState = master;

    // A page without a prototype: nothing found.
    ElementAt(page.table, page.proto)->type = kDrawingTypeRect;
    // ProtoChartToUse is still -1, so this call must search, and both elements are now rectangles.
    EXPECT_EQ(ScanForChartProto(page.window.window, &frame), 0);
}

TEST(ThreeDimensionalBox, FitsTheFrame)
{
    Options3dRec options{};
    // The odd height makes the rounding visible: 3001 / 2 gives 1500.
    const LargeRectRec frame = {1000, 300, 4001, 6300};   // 3001 high, 6000 wide
    Make3DFromRect(&frame, &options);
    EXPECT_EQ(options.centreV, 1000 + 1500);
    EXPECT_EQ(options.centreH, 300 + 3000);
    // Extent 1 follows the frame's height; extents 0 and 2 both follow its width, 6000 x 2 / 3 =
    // 4000.
    EXPECT_EQ(options.boxExtent[1], 1500) << "half the height, truncated";
    EXPECT_EQ(options.boxExtent[0], 4000) << "two thirds of the width";
    EXPECT_EQ(options.boxExtent[2], 4000);
}

TEST(MultiChartBound, TheMarginIsAddedToTheDefiningRectangle)
{
    ElementRec e{};
    e.defRect = {2560, 5120, 25600, 51200};
    // Deliberately unrelated to defRect, so the last checks show that bounds is overwritten from
    // the widened rectangle.
    e.bounds = {0, 0, 1, 1};
    SetMultiChartBound(&e);
    // The margin is 2560 units, 10 points, on each side: top and left move out by subtraction
    // (2560 - 2560 = 0), bottom and right by addition (25600 + 2560 = 28160).
    EXPECT_EQ(e.defRect.top, 0);
    EXPECT_EQ(e.defRect.left, 2560);
    EXPECT_EQ(e.defRect.bottom, 28160);
    EXPECT_EQ(e.defRect.right, 53760);
    EXPECT_EQ(e.bounds.top, e.defRect.top);
    EXPECT_EQ(e.bounds.right, e.defRect.right);
}

}  // namespace
