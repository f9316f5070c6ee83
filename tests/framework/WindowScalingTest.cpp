// WindowScalingTest.cpp - zoom steps up and down to the ends of the table, fitting a page to its view, the
// zoom shared by the document's drawings unless Shift is held, stepping around a clicked point, and text
// measured through the scaling text procedures at the zoom of the window being drawn (its page mapping
// included; explicit scalings and unscaled recalculation untouched; the printer's procedures chained).
#include "framework/WindowScaling.h"

#include "document/windows/DocumentWindows.h"
#include "framework/InterfaceUtilities.h"
#include "framework/ScrollWindows.h"
#include "framework/WindowClasses.h"
#include "framework/WindowState.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"
#include "toolbox/display/headless/HeadlessDisplay.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using test_support::NotebookFixture;
using test_support::WindowFixture;

// Document lengths count 256 units to the point, so the 612 by 792 point page of the fixture is
// stored as 156672 by 202752.
constexpr int32_t kPt = 256;

// Gives each test a view 500 wide and 400 high over one page, in the window made current; tests
// then change the state directly.
struct Scaling : ::testing::Test {
    WindowFixture win;
    void SetUp() override
    {
        HeadlessResetInput();   // no key an earlier test of the process held (shift changes what a zoom reaches)
        win.State().viewRect = {0, 0, 400, 500};
        win.State().activeRect = win.State().viewRect;
        win.State().docHeight = 792 * kPt;
        win.State().docWidth = 612 * kPt;
        global_NoteBook = win.window;
    }
    void TearDown() override
    {
        // Both globals may name win's window, which goes away with the fixture right after this.
        global_NoteBook = 0;
        CurrentWindowDrawn = 0;
        HeadlessResetInput();
    }
    uint32_t Scale() const { return uint32_t(win.State().scale); }
};

// A scale packs its numerator in the high half and its denominator in the low half: 0x00030002 is
// 3/2, and 3 * 100 / 2 = 150. Whole-number division cuts 2/3 to 66. The low half must not be zero.
int32_t Percent(uint32_t s) { return int32_t(s >> 16) * 100 / int32_t(s & 0xFFFF); }

TEST_F(Scaling, StepsGoUpAndDownTheTableToItsEnds)
{
    struct Case { uint32_t from; int16_t direction; std::vector<int32_t> percents; };
    const Case cases[] = {
        {kScaleOneToOne, 1, {150, 200, 400}},
        {kScaleOneToOne, -1, {75, 66, 50, 25}},
        {0x00040001, -1, {200}},   // the downward search starts at 200 %
    };
    for (const Case& c : cases) {
        win.State().scale = int32_t(c.from);
        for (int32_t want : c.percents) {
            ASSERT_EQ(ShiftScale(c.direction, nullptr), 1) << want;
            EXPECT_EQ(Percent(Scale()), want);
            EXPECT_TRUE(IsScaleStep(Scale()));
        }
        // The row with one entry stops at 200 % with steps still below it; the longer rows have
        // reached an end of the table.
        if (c.percents.size() > 1) {
            const uint32_t last = Scale();
            EXPECT_EQ(ShiftScale(c.direction, nullptr), -1) << "beyond the last step";
            EXPECT_EQ(Scale(), last);
        }
    }
    // Direction 0 is no step and gets the same -1 as running off the table.
    EXPECT_EQ(ShiftScale(0, nullptr), -1);
    win.State().scale = int32_t(kScaleOneToOne);
    win.State().previousScale = 0;
    ShiftScale(1, nullptr);
    EXPECT_EQ(win.State().previousScale, kScaleOneToOne) << "leaving 1:1 remembers it";
}

TEST_F(Scaling, FittingBindsTheTighterSideAndIgnoresEmptyDocuments)
{
    // The scale is the view's side over the page's side, and the smaller ratio wins so that the
    // whole page shows: 400/792 is about 0.51, 500/612 about 0.82.
    EXPECT_EQ(ScaleWindowToFit(win.window), (400u << 16) | 792u) << "500/612 is larger than 400/792";
    win.State().viewRect = {0, 0, 900, 300};
    EXPECT_EQ(ScaleWindowToFit(win.window), (300u << 16) | 612u);
    win.State().docWidth = 0;
    EXPECT_EQ(ScaleWindowToFit(win.window), kScaleOneToOne) << "no division by an empty document";

    win.State().docWidth = 612 * kPt;
    win.State().viewRect = {0, 0, 400, 500};
    EXPECT_EQ(ScaleWindow(win.window, kScaleFit), 1);
    EXPECT_EQ(Scale(), (400u << 16) | 792u);
    EXPECT_FALSE(IsScaleStep(Scale()));
    // 1 reports a changed scale, 0 that nothing was done, which also covers a zero scale and a
    // null window.
    EXPECT_EQ(ScaleWindow(win.window, kScaleFit), 0) << "fitted already";
    EXPECT_EQ(ScaleWindow(win.window, 0), 0);
    EXPECT_EQ(ScaleWindow(0, int32_t(kScaleOneToOne)), 0);
    // Scales are compared as fractions: 2/1 is above 3/2 although 0x00020001 is the smaller
    // integer, and 2/3 is below 3/4.
    EXPECT_EQ(ScalingUp(0x00020001, 0x00030002), 1);
    EXPECT_EQ(ScalingUp(0x00020003, 0x00030004), 0);
}

TEST_F(Scaling, TheDocumentsDrawingsShareTheZoomUnlessShiftIsHeld)
{
    NotebookFixture doc(win);
    std::vector<WStateHandle> saved;
    for (int i = 0; i < 2; i++) {
        WStateHandle state(NewHandleClear(sizeof(WStateRec)));
        new (*state) WStateRec();
        saved.push_back(state);
        doc.AddDrawing(0, nullptr, state);
    }
    ASSERT_EQ(ScaleWindow(win.window, 0x00020001), 1);
    for (WStateHandle s : saved)
        EXPECT_EQ(uint32_t((**s).scale), 0x00020001u);

    const uint32_t shiftKeyCode = 0x38;
    // The key stays held until HeadlessResetInput, which TearDown calls.
    HeadlessHoldKeys(&shiftKeyCode, 1);
    ASSERT_TRUE(GetCurrentKeyModifiers() & shiftKey);
    ASSERT_EQ(ScaleWindow(win.window, 0x00010002), 1);
    EXPECT_EQ(Scale(), 0x00010002u);
    for (WStateHandle s : saved)
        EXPECT_EQ(uint32_t((**s).scale), 0x00020001u) << "only this window changed";
    for (WStateHandle s : saved)
        DisposeHandle(s);
}

TEST_F(Scaling, SteppingAroundAPointCentresTheViewOnIt)
{
    win.State().docHeight = 5000 * kPt;
    win.State().docWidth = 5000 * kPt;
    const Point at = {300, 400};   // at 1:1 and origin 0: the document point (300, 400)
    EXPECT_GE(ShiftScale(1, &at), 0);
    EXPECT_EQ(Percent(Scale()), 150);
    // At 150 % the view is 400 x 500 pixels = 266 x 333 points; its centre lands on the clicked point.
    EXPECT_NEAR(win.State().originV, (300 - 400 * 2 / 3 / 2) * kPt, 2 * kPt);
    // Worked out in whole points, the origins are 300 - 133 = 167 and 400 - 166 = 234; two points
    // of tolerance cover the rounding.
    EXPECT_NEAR(win.State().originH, (400 - 500 * 2 / 3 / 2) * kPt, 2 * kPt);
    const Point corner = {0, 0};
    // Centring on the corner would need an origin half a view above and left of the document, so
    // it must be held at 0.
    win.State().originV = win.State().originH = 0;
    ShiftScale(1, &corner);
    EXPECT_EQ(win.State().originV, 0) << "no origin above the document's top";
    EXPECT_EQ(win.State().originH, 0);
}

// Records what the printer's procedures were asked.
std::vector<Point> gPrinterNumer;
void PrinterText(int16_t, const void*, Point numer, Point) { gPrinterNumer.push_back(numer); }
// The fixed width shows that an answer of 77 came from here and not from the standard measuring.
int16_t PrinterMeasure(int16_t, const void*, Point* numer, Point*, FontInfo*)
{
    gPrinterNumer.push_back(*numer);
    return 77;
}

TEST_F(Scaling, TextIsMeasuredAtTheZoomOfTheWindowBeingDrawn)
{
    ReplaceQDProcs(win.window);
    SetPortWindowPort(win.window);
    // A Pascal string: the first byte, 12, is the length of the text after it.
    const unsigned char text[] = "\x0cScaled texts";
    const int16_t plain = StringWidth(text);
    ASSERT_GT(plain, 20);

    win.State().scale = 0x00020001;
    EXPECT_EQ(StringWidth(text), plain) << "no window is being drawn";
    CurrentWindowDrawn = win.window;
    EXPECT_NEAR(StringWidth(text), 2 * plain, 2);
    Recalcing = 1;
    EXPECT_EQ(StringWidth(text), plain) << "recalculating measures unscaled";
    Recalcing = 0;
    NeedFullText = 1;
    EXPECT_EQ(StringWidth(text), plain);
    NeedFullText = 0;

    Point numer = {3, 3}, denom = {1, 1};
    // The caller's 3:1 is used alone; multiplied by the 2:1 zoom it would give six times the
    // width.
    EXPECT_NEAR(MyStdTextMeas(text[0], text + 1, &numer, &denom, nullptr), 3 * plain, 3) << "an explicit scaling stays";

    // A page drawn mapped at half its size: 2:1 zoom times 1:2 mapping.
    win.State().mapping = 1;
    // The page maps from 792 by 612 points to 396 by 306, a half, and 2 * 1/2 brings the text back
    // to its plain width.
    win.State().mapSource = {0, 0, 792 * kPt, 612 * kPt};
    win.State().mapDest = {0, 0, 396 * kPt, 306 * kPt};
    EXPECT_NEAR(StringWidth(text), plain, 2);
    win.State().mapping = 0;

    // While printing the printer's procedures get the scaled request.
    CQDProcs printer{};
    SetStdCProcs(&printer);
    printer.textProc = PrinterText;
    printer.txMeasProc = PrinterMeasure;
    WindowFixture paper;
    SetPortGrafProcs(paper.Port(), &printer);
    // 1 puts the scaling procedures into the printer's record in front of its own, and 0 further
    // down restores them.
    InterceptPrintProcs(paper.Port(), 1);
    EXPECT_EQ(printer.textProc, MyStdTextUPP);
    SetPortWindowPort(paper.window);
    gPrinterNumer.clear();
    EXPECT_EQ(StringWidth(text), 77);
    DrawString(text);
    // One entry from measuring, then one from drawing. Both carry the numerator 2, as
    // CurrentWindowDrawn still names the window zoomed to 2:1.
    ASSERT_EQ(gPrinterNumer.size(), 2u);
    EXPECT_EQ(gPrinterNumer[0].h, 2);
    EXPECT_EQ(gPrinterNumer[1].h, 2);
    InterceptPrintProcs(paper.Port(), 0);
    EXPECT_EQ(printer.textProc, PrinterText) << "the printer's own procedures back";
    // The port must let go of printer, a local record, before the test returns.
    SetPortGrafProcs(paper.Port(), nullptr);
}

}   // namespace
