// DesktopValueLabelTest.cpp - a chart's value shown beside the pointer on the desktop as a person sees it:
// a saved column chart opened on its page, its values shown as floating labels, the pointer moved over a
// bar with real input. The floating label shows the value 16 pixels right of
// and below the pointer, on the screen as its dump draws it, while the document window keeps the focus;
// the pointer moved off the bar hides it.
#include "tests/desktop/app/AppFixture.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/ShowValues.h"
#include "chart/objects/ChartUpdate.h"
#include "chart/objects/FloatingLabel.h"
#include "drawing/core/ElementTable.h"
#include "drawing/editor/ElementTables.h"
#include "framework/WindowState.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace desktop_test;
using DesktopValueLabel = DesktopApp;

constexpr int16_t kBarPart = -11;

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

TEST_F(DesktopValueLabel, TheValueOfABarFollowsThePointerWithoutTakingTheFocus)
{
    const DocWindow window = OpenChartDocument("column", "\tNorth\tSouth\nQ1\t12\t9\nQ2\t15\t11\nQ3\t9\t14\n");
    ASSERT_TRUE(window);
    (**GetWindowState(window)).currentTool = 0;

    // The chart's values shown as floating labels, the chart built again with them.
    ElementTableHandle page = WindowDrawingTable(window);
    int16_t chart = -1;
    ForEachLinked(page, [&](int16_t i) {
        if (ElementAt(page, i)->type == kDrawingTypeChart)
            chart = i;
    });
    ASSERT_GE(chart, 0);
    const int16_t chartId = ElementAt(page, chart)->series;
    ASSERT_EQ(SetFormatGlobals(chartId), noErr);
    ShowValuesRec values{};
    ASSERT_LE(GetFormat(kPartBarLabels, 0, 0, &values, sizeof values), 0);
    values.position = kShowValueFloating;
    values.content = 1;
    ASSERT_LE(SetFormat(kPartBarLabels, 0, 0, &values, sizeof values), 0);
    ASSERT_EQ(UpdateOneOnly(window, chartId, 0), 1);
    ASSERT_TRUE(RunLoopUntil([] { return !WindowsNeedUpdate(); }, 10));

    // A value label the engine made and the bar it belongs to.
    page = WindowDrawingTable(window);
    ElementTableHandle parts;
    ForEachLinked(page, [&](int16_t i) {
        if (ElementAt(page, i)->type == kDrawingTypeChart)
            parts = ElementTableHandle(ElementAt(page, i)->subTable);
    });
    ASSERT_TRUE(parts);
    int16_t label = -1, bar = -1;
    ForEachLinked(parts, [&](int16_t i) {
        const ElementRec* e = ElementAt(parts, i);
        if (label < 0 && e->type == kDrawingTypeValueLabel && e->partId >= 0 && e->partId < (**parts).capacity
            && ElementAt(parts, e->partId)->partId == kBarPart) {
            label = i;
            bar = e->partId;
        }
    });
    ASSERT_GE(label, 0) << "the chart has floating value labels of its bars";
    const auto text = LabelToAttributedString(ElementAt(parts, label));
    ASSERT_TRUE(text);
    const std::u16string want = text->text;
    const LargeRectRec barBounds = ElementAt(parts, bar)->bounds;

    Point local{};
    LargeToLocal(window, (barBounds.top + barBounds.bottom) / 2, (barBounds.left + barBounds.right) / 2, &local);
    const Point over = Global(window, local);
    Rect active = (**GetWindowState(window)).activeRect;
    const Point off = Global(window, Point{int16_t(active.top + 8), int16_t(active.right - 8)});

    std::atomic<bool> moved{false};
    std::thread hand([&] {
        XTestMove(over.h - 6, over.v - 4);
        XTestSync();
        Pause(100);
        XTestMove(over.h, over.v);
        XTestSync();
        moved = true;
    });
    // Shown, and at the pointer's last place: the label follows each move the program has been given, and on
    // a loaded machine the last may come a while after the hand made it.
    Rect content{};
    const bool shown = RunLoopUntil([&] {
        if (!moved || !floaterWin || !IsWindowVisible(floaterWin) || WindowsNeedUpdate())
            return false;
        GetWindowBounds(floaterWin, kWindowContentRgn, &content);
        return content.left == over.h + 16 && content.top == over.v + 16;
    }, 10);
    hand.join();
    ASSERT_TRUE(floaterWin && IsWindowVisible(floaterWin)) << "the floating label shows over the bar";
    ASSERT_NE(floater->StringToDraw(), nullptr);
    EXPECT_EQ(floater->StringToDraw()->text, want);
    EXPECT_TRUE(shown) << "the label followed the pointer";
    EXPECT_EQ(content.left, over.h + 16);
    EXPECT_EQ(content.top, over.v + 16);
    EXPECT_EQ(WaitForScreenToMatch(floaterWin), 0) << "the screen shows the label as its dump draws it";
    bool onScreen = false;
    for (const XTestRect& r : XTestPopupWindows())
        onScreen = onScreen || (r.x == content.left && r.y == content.top);
    EXPECT_TRUE(onScreen) << "a pop-up of its own at the label's place";
    EXPECT_EQ(ActiveNonFloatingWindow(), WindowRef(window)) << "the document keeps the focus";

    std::atomic<bool> left{false};
    std::thread away([&] {
        XTestMove(off.h, off.v);
        XTestSync();
        left = true;
    });
    const bool hidden = RunLoopUntil([&] { return left && !IsWindowVisible(floaterWin); }, 10);
    away.join();
    EXPECT_TRUE(hidden) << "off the bar the label goes";
    EXPECT_TRUE(RunLoopUntil([] { return XTestPopupWindows().empty(); }, 5));
}

}  // namespace
