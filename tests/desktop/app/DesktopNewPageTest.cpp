// DesktopNewPageTest.cpp - a new drawing page of a new document, made as a person makes one (the strip's page
// button, View > New Drawing Sheet, the page then set to 100 % or zoomed a step): once its
// updates are drawn, the screen shows the whole page, the grey beyond its edge and its margins included, as the
// window shows it when drawn again whole.
#include "tests/desktop/app/AppFixture.h"

#include "document/notebook/Notebook.h"
#include "document/windows/DocumentWindows.h"
#include "framework/ClassMessages.h"
#include "framework/ScrollBarButtons.h"
#include "framework/WindowScaling.h"
#include "framework/WindowState.h"
#include "shell/WindowKinds.h"
#include "toolbox/menus/Menus.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <string>
#include <thread>

namespace {

using namespace desktop_test;

class DesktopNewPage : public DesktopApp, public ::testing::WithParamInterface<WindowManagement> {
protected:
    void SetUp() override
    {
        DesktopApp::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        UseWindowManagement(GetParam());
    }

    // The window's content on the screen once the window is drawn and the screen shows it, the pointer away
    // on the bare desktop and no help tag over it.
    static std::vector<uint32_t> Shown(DocWindow window)
    {
        XTestMove(1240, 30);
        XTestSync();
        EXPECT_TRUE(RunLoopUntil([&] {
            return XTestPopupWindows().empty() && !(**GetWindowState(window)).updateInterrupted && !WindowsNeedUpdate();
        }, 10));
        EXPECT_EQ(WaitForScreenToMatch(WindowRef(window)), 0) << "the window as its dump draws it";
        Rect content{};
        GetWindowPortBounds(WindowRef(window), &content);
        const Point topLeft = Global(WindowRef(window), Point{content.top, content.left});
        return XTestScreenPixels(
            XTestRect{topLeft.h, topLeft.v, content.right - content.left, content.bottom - content.top});
    }
};

// View > New Drawing Sheet, chosen with clicks.
void ChooseNewDrawingSheet(DocWindow window)
{
    constexpr MenuID kViewMenu = 132;
    MenuItemIndex item = 0;
    ASSERT_EQ(GetIndMenuItemWithCommandID(GetMenuHandle(kViewMenu), FOUR_CHAR_CODE("CVNS"), 1, nullptr, &item), noErr);
    const MenuTargetWatch targets;
    const Point title = MenuTitlePoint(WindowRef(window), GetMenuHandle(kViewMenu));
    std::atomic<bool> chosen{false}, handDone{false};
    std::thread hand([&] {
        chosen = ClickMenuItem(title, kViewMenu, item, targets);
        // Away from the page at once: the strip above the page shows where the pointer is over it.
        XTestMove(1240, 30);
        XTestSync();
        handDone = true;
    });
    RunLoopUntil([&] { return handDone && IsDrawWindow(window); }, 20);
    hand.join();
    ASSERT_TRUE(chosen) << "the clicks reached View > New Drawing Sheet";
}

TEST_P(DesktopNewPage, ANewPageIsDrawnWholeTheFirstTime)
{
    const struct {
        const char* how;
        void (*make)(DocWindow);
    } ways[] = {
        {"the strip's page button", [](DocWindow w) { ClickStripButton(w, kPageViewButton); }},
        {"View > New Drawing Sheet", ChooseNewDrawingSheet},
        {"a page shown at 100 %", [](DocWindow w) { ASSERT_TRUE(ShowNewFullSizePage(w)); }},
        // The page drawn at the 150 % a new page takes, then a step out: the zoom alone redraws what changes.
        {"a page drawn, then zoomed out a step",
         [](DocWindow w) {
             ClickStripButton(w, kPageViewButton);
             ASSERT_TRUE(RunLoopUntil([&] { return IsDrawWindow(w) && !WindowsNeedUpdate(); }, 10));
             ASSERT_EQ(WaitForScreenToMatch(WindowRef(w)), 0);
             ASSERT_EQ(ShiftScale(-1, nullptr), 1);
         }},
        {"a page drawn at 100 %, then zoomed in a step",
         [](DocWindow w) {
             ASSERT_TRUE(ShowNewFullSizePage(w));
             ASSERT_TRUE(RunLoopUntil([&] { return !WindowsNeedUpdate(); }, 10));
             ASSERT_EQ(WaitForScreenToMatch(WindowRef(w)), 0);
             ASSERT_EQ(ShiftScale(1, nullptr), 1);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        const DocWindow window = NewDocument(40, 60, 620, 460);
        ASSERT_TRUE(window);
        way.make(window);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(RunLoopUntil([&] { return IsDrawWindow(window); }, 10)) << "a page shows";
        const std::vector<uint32_t> first = Shown(window);
        Rect all{};
        GetWindowPortBounds(WindowRef(window), &all);
        InvalWindowRect(WindowRef(window), &all);
        const std::vector<uint32_t> whole = Shown(window);
        ASSERT_EQ(first.size(), whole.size());
        ASSERT_FALSE(first.empty());
        // How many pixels differ, and the box around them (local to the window).
        long differing = 0;
        Rect box = {INT16_MAX, INT16_MAX, INT16_MIN, INT16_MIN};
        const int width = all.right - all.left;
        for (size_t i = 0; i < first.size(); i++)
            if (first[i] != whole[i]) {
                differing++;
                const auto v = int16_t(all.top + int(i) / width), h = int16_t(all.left + int(i) % width);
                box = Rect{std::min(box.top, v), std::min(box.left, h), std::max(box.bottom, v), std::max(box.right, h)};
            }
        EXPECT_EQ(differing, 0) << "pixels the first drawing left out, from (" << box.left << ", " << box.top
                                << ") to (" << box.right << ", " << box.bottom << ")";
        DataWindClass(kMsgClose, window, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Desktop, DesktopNewPage, BothWindowManagements(), WindowManagementName);

}  // namespace
