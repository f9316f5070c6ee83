// DesktopToolPaletteTest.cpp - shapes drawn from the tool palette as a person draws them: the rectangle tool
// clicked and a rectangle dragged out on the page, the oval tool and an oval, a fill colour picked from the
// palette's fills control, the eyedropper double-clicked on the rectangle and the bucket on the oval (the
// oval takes the rectangle's fill), the transparency slider dragged. The element table afterwards holds the
// shapes where the drags put them, and the screen shows what the window's dump draws.
#include "tests/desktop/app/AppFixture.h"

#include "drawing/core/ElementTable.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Selection.h"
#include "drawing/editor/ToolPalette.h"
#include "drawing/editor/ToolPaletteClass.h"
#include "framework/WindowState.h"
#include "shell/GraphicsMenus.h"
#include "shell/MenuBar.h"
#include "toolbox/dialogs/HelpTags.h"
#include "toolbox/resources/StringResources.h"
#include "toolbox/windows/Nibs.h"
#include "tests/support/PackedFields.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <chrono>
#include <thread>

namespace {

using namespace desktop_test;
using DesktopToolPalette = DesktopApp;

Point ControlCentre(uint32_t signature, int32_t id)
{
    const ControlID cid{signature, id};
    ControlRef control = 0;
    GetControlByID(ToolPaletteWindow(), &cid, &control);
    Rect r{};
    GetControlBounds(control, &r);
    return Global(ToolPaletteWindow(), Point{int16_t((r.top + r.bottom) / 2), int16_t((r.left + r.right) / 2)});
}

void DoubleClick(Point at)
{
    XTestClick(at.h, at.v);
    Pause(60);
    XTestClick(at.h, at.v);
    XTestSync();
    Pause(500);
}

int16_t Find(ElementTableHandle table, int16_t type)
{
    int16_t found = -1;
    ForEachLinked(table, [&](int16_t i) {
        if (ElementAt(table, i)->type == type)
            found = i;
    });
    return found;
}

// The rectangle the drag from a to b makes: both points in large units, snapped to the page's grid.
LargeRectRec DraggedRect(DocWindow window, Point a, Point b)
{
    LargePointRec p{}, q{};
    LocalToLarge(window, a, &p);
    LocalToLarge(window, b, &q);
    LargeToGrid(window, &p);
    LargeToGrid(window, &q);
    return LargeRectRec{std::min(p.v, q.v), std::min(p.h, q.h), std::max(p.v, q.v), std::max(p.h, q.h)};
}

TEST_F(DesktopToolPalette, ShapesDrawnWithThePalettesToolsTakeTheFillTheEyedropperPicksUp)
{
    std::string cells;
    for (const auto& row : QuarterCells())
        cells += row[0] + '\t' + row[1] + '\t' + row[2] + '\t' + row[3] + '\n';
    const DocWindow window = OpenChartDocument("pie", cells);
    ASSERT_TRUE(window);
    OpenToolPalette();
    MoveWindow(ToolPaletteWindow(), 780, 80, false);
    ASSERT_TRUE(RunLoopUntil([] { return IsToolPaletteVisible() && !WindowsNeedUpdate(); }, 10));

    // Below the chart: a rectangle on the left, an oval on the right.
    Rect active = (**GetWindowState(window)).activeRect;
    const int16_t top = int16_t(active.bottom - 120), bottom = int16_t(active.bottom - 50);
    const Point rectFrom{top, int16_t(active.left + 60)}, rectTo{bottom, int16_t(active.left + 200)};
    const Point ovalFrom{top, int16_t(active.left + 300)}, ovalTo{bottom, int16_t(active.left + 440)};
    // One step of the hand at a time, the program running meanwhile until the step shows.
    auto step = [&](std::function<void()> act, std::function<bool()> done, const char* what) {
        const bool shown = HandStep(act, done);
        EXPECT_TRUE(shown) << what << " (palette shown " << IsToolPaletteVisible() << ", serving the page "
                           << (CToolPalette::stGlobalToolPalette->CurrentWindow() == window) << ", front "
                           << (FrontNonFloatingWindow() == WindowRef(window)) << ")";
        return shown;
    };
    auto tool = [&] { return (**GetWindowState(window)).currentTool; };
    auto clickButton = [](int16_t n) {
        const Point p = ControlCentre(kToolButtonSignature, n);
        XTestClick(p.h, p.v);
        XTestSync();
        Pause(300);
    };
    // A click on the page's empty part: the palette serves the page from then on.
    ASSERT_TRUE(step([&] { ClickAt(window, Point{int16_t(bottom + 20), int16_t(active.left + 250)}); },
                     [&] { return CToolPalette::stGlobalToolPalette->CurrentWindow() == window; }, "the page served"));
    ASSERT_TRUE(step([&] { clickButton(kRectButton); }, [&] { return tool() == kToolRectangle; }, "the rectangle tool"));
    ASSERT_TRUE(step([&] { DragFromTo(Global(window, rectFrom), Global(window, rectTo)); },
                     [&] { return Find(WindowDrawingTable(window), kDrawingTypeRect) >= 0; }, "a rectangle"));
    ASSERT_TRUE(step([&] { clickButton(10); }, [&] { return tool() == kToolCircle; }, "the oval tool"));
    ASSERT_TRUE(step([&] { DragFromTo(Global(window, ovalFrom), Global(window, ovalTo)); },
                     [&] { return Find(WindowDrawingTable(window), kDrawingTypeOval) >= 0; }, "an oval"));
    const bool drawn = true;
    ElementTableHandle page = WindowDrawingTable(window);
    const bool made = RunLoopUntil([&] {
        page = WindowDrawingTable(window);
        return drawn && Find(page, kDrawingTypeRect) >= 0 && Find(page, kDrawingTypeOval) >= 0 && !WindowsNeedUpdate();
    }, 20);
    std::string types;
    ForEachLinked(WindowDrawingTable(window), [&](int16_t i) { types += std::to_string(ElementAt(WindowDrawingTable(window), i)->type) + " "; });
    ASSERT_TRUE(made) << "a rectangle and an oval drawn; the page holds " << types << "; the tool is "
                      << (**GetWindowState(window)).currentTool;
    page = WindowDrawingTable(window);
    const int16_t rect = Find(page, kDrawingTypeRect), oval = Find(page, kDrawingTypeOval);
    const LargeRectRec wantRect = DraggedRect(window, rectFrom, rectTo), wantOval = DraggedRect(window, ovalFrom, ovalTo);
    for (auto [index, want] : {std::pair{rect, wantRect}, std::pair{oval, wantOval}}) {
        const LargeRectRec& got = ElementAt(page, index)->defRect;
        EXPECT_EQ(test_support::Unpacked(got.top), test_support::Unpacked(want.top)) << index;
        EXPECT_EQ(test_support::Unpacked(got.left), test_support::Unpacked(want.left)) << index;
        EXPECT_EQ(test_support::Unpacked(got.bottom), test_support::Unpacked(want.bottom)) << index;
        EXPECT_EQ(test_support::Unpacked(got.right), test_support::Unpacked(want.right)) << index;
    }
    EXPECT_EQ((**GetWindowState(window)).currentTool, kToolArrow) << "the palette went back to the arrow";

    // The rectangle selected with the arrow, then a colour from the fills control's foreground square.
    constexpr int16_t kColourItem = 8;   // colour index 7
    const Point rectCentre{int16_t((rectFrom.v + rectTo.v) / 2), int16_t((rectFrom.h + rectTo.h) / 2)};
    const Point ovalCentre{int16_t((ovalFrom.v + ovalTo.v) / 2), int16_t((ovalFrom.h + ovalTo.h) / 2)};
    std::atomic<bool> picked{false};
    std::thread colourHand([&] {
        ClickAt(window, rectCentre);
        Pause(500);
        const ControlID fillsID{kColorControlSignature, 1};
        ControlRef fills = 0;
        GetControlByID(ToolPaletteWindow(), &fillsID, &fills);
        Rect bounds{}, outer{}, inner{};
        GetControlBounds(fills, &bounds);
        CalcFillForeColorRects(&bounds, &outer, &inner, 1);
        const Point square = Global(ToolPaletteWindow(), Point{int16_t(outer.top + 3), int16_t(outer.left + 3)});
        XTestClick(square.h, square.v);
        if (PopupsBecome(1)) {
            const XTestRect menu = XTestPopupWindows()[0];
            const Rect menuRect{0, 0, int16_t(menu.height), int16_t(menu.width)};
            Rect cell{};
            ColorRect(gColorMenu, &menuRect, &cell, kColourItem);
            const int x = menu.x + (cell.left + cell.right) / 2, y = menu.y + (cell.top + cell.bottom) / 2;
            XTestMove(x, y);
            Pause(200);
            XTestClick(x, y);
        }
        Pause(500);
        picked = true;
    });
    RunLoopUntil([&] { return picked && ElementAt(WindowDrawingTable(window), rect)->attr.graphic.fillColor == 7; }, 15);
    colourHand.join();
    page = WindowDrawingTable(window);
    ASSERT_EQ(ElementAt(page, rect)->attr.graphic.fillColor, 7) << "the colour picked in the palette";
    ASSERT_NE(ElementAt(page, oval)->attr.graphic.fillColor, 7);

    // The eyedropper double-clicked on the rectangle, the bucket on the oval.
    std::atomic<bool> poured{false};
    std::thread dropperHand([&] {
        const Point dropper = ControlCentre(kToolButtonSignature, kDropperButton);
        XTestClick(dropper.h, dropper.v);
        Pause(400);
        DoubleClick(Global(window, rectCentre));
        DoubleClick(Global(window, ovalCentre));
        poured = true;
    });
    RunLoopUntil([&] { return poured && ElementAt(WindowDrawingTable(window), oval)->attr.graphic.fillColor == 7; }, 15);
    dropperHand.join();
    page = WindowDrawingTable(window);
    EXPECT_EQ(ElementAt(page, oval)->attr.graphic.fillColor, 7) << "the oval took the rectangle's fill";
    EXPECT_EQ(ElementAt(page, oval)->attr.graphic.fillPattern, ElementAt(page, rect)->attr.graphic.fillPattern);
    EXPECT_EQ((**GetWindowState(window)).currentTool, kToolArrow) << "after the pour, the arrow";

    // The transparency slider of the oval (still selected) dragged from full opacity to about 40.
    // The pop-up opens with its frame's corner at the control's top-right corner: where its slider lies.
    IBNibRef nib = nullptr;
    ASSERT_EQ(CreateNibReference(CFSTR("transparency"), &nib), noErr);
    WindowRef probe = 0;
    ASSERT_EQ(CreateWindowFromNib(nib, CFSTR("transparency"), &probe), noErr);
    DisposeNibReference(nib);
    Rect structure{}, content{}, sliderBounds{};
    GetWindowBounds(probe, kWindowStructureRgn, &structure);
    GetWindowBounds(probe, kWindowContentRgn, &content);
    const ControlID sliderID{kTranControlSignature, 1};
    ControlRef slider = 0;
    GetControlByID(probe, &sliderID, &slider);
    GetControlBounds(slider, &sliderBounds);
    DisposeWindow(probe);
    const ControlID tranID{kTranControlSignature, 1};
    ControlRef swatch = 0;
    GetControlByID(ToolPaletteWindow(), &tranID, &swatch);
    Rect swatchBounds{};
    GetControlBounds(swatch, &swatchBounds);
    const Point corner = Global(ToolPaletteWindow(), Point{swatchBounds.top, swatchBounds.right});
    const int16_t sliderTop = int16_t(corner.v + content.top - structure.top + sliderBounds.top);
    const int16_t sliderLeft = int16_t(corner.h + content.left - structure.left + sliderBounds.left);
    const int16_t sliderWidth = int16_t(sliderBounds.right - sliderBounds.left);
    const int16_t middle = int16_t(sliderTop + (sliderBounds.bottom - sliderBounds.top) / 2);
    const Point swatchCentre = ControlCentre(kTranControlSignature, 1);
    std::atomic<bool> slid{false};
    std::thread sliderHand([&] {
        XTestClick(swatchCentre.h, swatchCentre.v);
        Pause(700);
        // The thumb starts at the right end (full opacity); it is dragged to 40 % of the way.
        DragFromTo(Point{middle, int16_t(sliderLeft + sliderWidth - 6)}, Point{middle, int16_t(sliderLeft + sliderWidth * 2 / 5)});
        slid = true;
    });
    RunLoopUntil([&] { return slid && ElementAt(WindowDrawingTable(window), oval)->attr.graphic.transparency != 0; }, 15);
    sliderHand.join();
    page = WindowDrawingTable(window);
    EXPECT_NEAR(ElementAt(page, oval)->attr.graphic.transparency, 60, 8) << "opacity about 40";
    RunLoopUntil([&] { return !WindowsNeedUpdate(); }, 10);
    EXPECT_EQ(WaitForScreenToMatch(window), 0);
    CloseToolPalette();
}

// Whether a screen pixel (0xRRGGBB) is dark: a stroke of a picture.
bool Dark(uint32_t rgb) { return (rgb >> 16) < 0x60 && ((rgb >> 8) & 0xFF) < 0x60 && (rgb & 0xFF) < 0x60; }

// The screen's pixels inside a tool button's frame, and how many are dark.
struct ButtonPixels {
    std::vector<uint32_t> rgb;
    int dark = 0;
};
ButtonPixels ScreenButton(int16_t n)
{
    const ControlID cid{kToolButtonSignature, n};
    ControlRef control = 0;
    GetControlByID(ToolPaletteWindow(), &cid, &control);
    Rect r{};
    GetControlBounds(control, &r);
    InsetRect(&r, 3, 3);
    const Point at = Global(ToolPaletteWindow(), Point{r.top, r.left});
    ButtonPixels pixels;
    pixels.rgb = XTestScreenPixels(XTestRect{at.h, at.v, r.right - r.left, r.bottom - r.top});
    pixels.dark = int(std::count_if(pixels.rgb.begin(), pixels.rgb.end(), Dark));
    return pixels;
}

// The palette as a person first meets it: every tool button shows a picture of its own, the mouse resting on
// a button shows the tool's help tag, and a click on a tool shows that button pressed and the arrow's not.
TEST_F(DesktopToolPalette, EachToolButtonShowsItsPictureAndItsHelpTagAndTheChosenToolPressed)
{
    const DocWindow window = NewDocumentOnAPage(60, 80, 600, 460);
    ASSERT_TRUE(window);
    OpenToolPalette();
    MoveWindow(ToolPaletteWindow(), 700, 80, false);
    ASSERT_TRUE(RunLoopUntil([] { return IsToolPaletteVisible() && !WindowsNeedUpdate(); }, 10));
    ASSERT_EQ(WaitForScreenToMatch(ToolPaletteWindow()), 0);
    ASSERT_TRUE(HandStep([&] { ClickAt(window, Point{300, 300}); },
                         [&] { return CToolPalette::stGlobalToolPalette->CurrentWindow() == window; }));
    ASSERT_EQ(WaitForScreenToMatch(ToolPaletteWindow()), 0);

    std::vector<ButtonPixels> before;
    for (int16_t n = 1; n <= kToolButtonCount; n++) {
        before.push_back(ScreenButton(n));
        EXPECT_GT(before.back().dark, 20) << "button " << n << " shows a picture";
    }
    for (size_t a = 0; a < before.size(); a++)
        for (size_t b = a + 1; b < before.size(); b++)
            EXPECT_TRUE(before[a].rgb != before[b].rgb) << "buttons " << a + 1 << " and " << b + 1 << " look alike";

    // Resting on the line tool shows its tag, the third of the palette's help strings.
    constexpr int16_t kLineButton = 3;
    Str255 want{};
    GetIndString(want, 8011, kLineButton);
    ASSERT_GT(want[0], 0);
    HMShownTagRec tag;
    const Point line = ControlCentre(kToolButtonSignature, kLineButton);
    EXPECT_TRUE(HandStep([&] { XTestMove(line.h - 2, line.v); Pause(100); XTestMove(line.h, line.v); },
                         [&] { return HMGetShownTag(&tag); }))
        << "a help tag shows over the line tool";
    EXPECT_EQ(tag.text, std::string(reinterpret_cast<const char*>(want + 1), want[0]));

    // A click on it: the line tool is the page's, its button pressed and the arrow's no longer.
    ASSERT_TRUE(HandStep([&] { XTestClick(line.h, line.v); Pause(300); },
                         [&] { return (**GetWindowState(window)).currentTool == kToolLine; }));
    const Point away = Global(window, Point{300, 300});
    ASSERT_TRUE(HandStep([&] { XTestMove(away.h, away.v); Pause(100); XTestMove(away.h + 4, away.v); },
                         [] { return !HMGetShownTag(nullptr); }))
        << "the tag goes once the mouse leaves the button";
    ASSERT_EQ(WaitForScreenToMatch(ToolPaletteWindow()), 0);
    EXPECT_TRUE(ScreenButton(kLineButton).rgb != before[kLineButton - 1].rgb) << "the line button shows pressed";
    EXPECT_TRUE(ScreenButton(1).rgb != before[0].rgb) << "the arrow button no longer shows pressed";
    EXPECT_TRUE(ScreenButton(2).rgb == before[1].rgb) << "the text button as it was";
    CloseToolPalette();
}

using DesktopToolPaletteTags = DesktopAppBothWays;

// A help tag shown over a tool goes when the mouse leaves the program's windows at a stroke, onto the bare
// desktop, where no move of it reaches the program.
TEST_P(DesktopToolPaletteTags, AHelpTagGoesWhenTheMouseLeavesTheProgramsWindows)
{
    const DocWindow window = NewDocumentOnAPage(60, 80, 500, 400);
    ASSERT_TRUE(window);
    OpenToolPalette();
    MoveWindow(ToolPaletteWindow(), 700, 80, false);
    ASSERT_TRUE(RunLoopUntil([] { return IsToolPaletteVisible() && !WindowsNeedUpdate(); }, 10));
    // On the screen where the toolbox has it: a window manager frames and shows a window some time after the
    // program shows it, and moves over it before then reach no window of the program.
    ASSERT_EQ(WaitForScreenToMatch(ToolPaletteWindow()), 0);
    const Point line = ControlCentre(kToolButtonSignature, 3);
    EXPECT_TRUE(HandStep([&] { XTestMove(line.h - 2, line.v); Pause(100); XTestMove(line.h, line.v); },
                         [] { return HMGetShownTag(nullptr); }))
        << "a help tag shows over the line tool";
    ASSERT_TRUE(XTestWaitForPopups(1)) << "the tag on the screen";
    EXPECT_TRUE(HandStep([] { XTestMove(1200, 720); Pause(300); },
                         [] { return !HMGetShownTag(nullptr) && XTestPopupWindows().empty(); }))
        << "the tag goes with the mouse";
    CloseToolPalette();
}

INSTANTIATE_TEST_SUITE_P(Desktop, DesktopToolPaletteTags, BothWindowManagements(), WindowManagementName);

// The dark pixels of the screen inside a global rectangle.
int DarkPixels(const Rect& r)
{
    const std::vector<uint32_t> pixels =
        XTestScreenPixels(XTestRect{r.left, r.top, r.right - r.left, r.bottom - r.top});
    return int(std::count_if(pixels.begin(), pixels.end(), Dark));
}

// The curve tool's first drag sets the curve's first anchor and the direction it leaves in: the page shows
// that stroke, not only the selection's corner handles; the next drag adds the first segment.
TEST_F(DesktopToolPalette, TheCurveToolsDragLeavesAStrokeOnThePage)
{
    const DocWindow window = NewDocumentOnAPage(60, 80, 600, 460);
    ASSERT_TRUE(window);
    OpenToolPalette();
    MoveWindow(ToolPaletteWindow(), 700, 80, false);
    ASSERT_TRUE(RunLoopUntil([] { return IsToolPaletteVisible() && !WindowsNeedUpdate(); }, 10));
    ASSERT_TRUE(HandStep([&] { ClickAt(window, Point{300, 300}); },
                         [&] { return CToolPalette::stGlobalToolPalette->CurrentWindow() == window; }));
    const Point curves = ControlCentre(kToolButtonSignature, 4);
    ASSERT_TRUE(HandStep([&] { XTestClick(curves.h, curves.v); Pause(300); },
                         [&] { return (**GetWindowState(window)).currentTool == kToolCurves; }));
    const Point from = Global(window, Point{200, 100}), to = Global(window, Point{260, 260});
    // Inside the drag's box, clear of the selection handles at its corners.
    const Rect inside{int16_t(from.v + 12), int16_t(from.h + 12), int16_t(to.v - 12), int16_t(to.h - 12)};
    ASSERT_EQ(DarkPixels(inside), 0);
    ASSERT_TRUE(HandStep([&] { DragFromTo(from, to); },
                         [&] { return Find(WindowDrawingTable(window), kDrawingTypeBezier) >= 0; }));
    ASSERT_EQ(WaitForScreenToMatch(WindowRef(window)), 0);
    EXPECT_GT(DarkPixels(inside), 30) << "the first anchor's direction shows on the page";

    // A second drag adds an anchor: the curve runs from the first to it.
    const Point next = Global(window, Point{380, 420});
    ASSERT_TRUE(HandStep([&] { DragFromTo(next, Point{int16_t(next.v + 40), int16_t(next.h + 40)}); }, [] { return true; }));
    const int16_t curve = Find(WindowDrawingTable(window), kDrawingTypeBezier);
    ASSERT_GE(curve, 0);
    EXPECT_EQ(GetHandleSize(ElementAt(WindowDrawingTable(window), curve)->data), Size(6 * sizeof(LargePointRec)));
    EXPECT_EQ(WaitForScreenToMatch(WindowRef(window)), 0);
    CloseToolPalette();
}

}  // namespace
