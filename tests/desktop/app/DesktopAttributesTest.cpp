// DesktopAttributesTest.cpp - a rectangle's fill changed in the attribute dialog as a person changes it: a
// click selects the rectangle, a control-click (Super, the desktop's control key) pops its contextual menu,
// whose first item opens the dialog; the fill colour is picked from the colour pop-up, Show applies it at
// once, OK closes the dialog, and Edit > Undo puts the old fill back.
#include "tests/desktop/app/AppFixture.h"

#include "drawing/core/ElementTable.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/dialogs/AttribDialog.h"
#include "drawing/editor/ElementChanges.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/elements/ShapeClasses.h"
#include "framework/WindowState.h"
#include "shell/GraphicsMenus.h"
#include "shell/MenuBar.h"
#include "toolbox/windows/Windows.h"

#include <X11/keysym.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace {

using namespace desktop_test;

constexpr int16_t kObjectMenu = 161;
constexpr int16_t kShowItem = 3, kFillColourItem = 5;
constexpr int16_t kPickedItem = 8;   // of the colour menu: colour index 7

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The centre of a dialog item, on the screen.
Point ItemCentre(DialogDataHandle data, int16_t item)
{
    const DialogItemRec* r = DialogItem(data, item);
    return Global((**data).window, Point{int16_t((r->rect.top + r->rect.bottom) / 2),
                                         int16_t((r->rect.left + r->rect.right) / 2)});
}

// How the hand picks the fill colour from its pop-up.
enum class Picking {
    kDrag,     // pressed on the pop-up, dragged to the colour, let go there
    kClicks,   // a click opens the grid and a click outside closes it unchanged; a click again, and Escape
               // closes it unchanged; a click again, and a click on the colour chooses it
};

class DesktopAttributes : public DesktopApp {
protected:
    void ChangeTheFillInTheDialog(Picking picking);
};

TEST_F(DesktopAttributes, AControlClickOpensTheAttributeDialogWhoseFillUndoTakesBack)
{
    ChangeTheFillInTheDialog(Picking::kDrag);
}

TEST_F(DesktopAttributes, ClicksInTheFillColourGridChooseAndClicksOutsideOrEscapeLeaveIt)
{
    ChangeTheFillInTheDialog(Picking::kClicks);
}

void DesktopAttributes::ChangeTheFillInTheDialog(Picking picking)
{
    std::string cells;
    for (const auto& row : QuarterCells())
        cells += row[0] + '\t' + row[1] + '\t' + row[2] + '\t' + row[3] + '\n';
    const DocWindow window = OpenChartDocument("pie", cells);
    ASSERT_TRUE(window);

    // A rectangle below the chart, filled with colour 2, as the rectangle tool leaves one.
    const Rect active = (**GetWindowState(window)).activeRect;
    const Point from{int16_t(active.bottom - 120), int16_t(active.left + 60)};
    const Point to{int16_t(active.bottom - 50), int16_t(active.left + 220)};
    const int16_t rect = PutFilledRectangle(window, from, to);
    ASSERT_GE(rect, 0);
    const Point centre{int16_t((from.v + to.v) / 2), int16_t((from.h + to.h) / 2)};
    const Point at = Global(window, centre);

    // What the program shows, published at each tick of whatever loop runs (the dialog's own included) for
    // the hand to wait on.
    std::atomic<bool> selected{false}, dialogShown{false}, handDone{false};
    std::atomic<int> fill{-1}, picked{0}, popupX{0}, popupY{0}, showX{0}, showY{0}, okX{0}, okY{0};
    // The watch reads this test's locals: it stops for good when the test ends, however it ends (a loop may
    // run it once more after the hand is done, and by then the locals are gone).
    auto watching = std::make_shared<bool>(true);
    struct StopWatching {
        std::shared_ptr<bool> flag;
        ~StopWatching() { *flag = false; }
    } stopWatching{watching};
    EveryTick([&, watching](int) {
        if (!*watching)
            return true;
        ElementTableHandle table = WindowDrawingTable(window);
        if (table && rect < (**table).capacity) {
            selected = (ElementAt(table, rect)->flags & kElemFlagSelected) != 0;
            fill = ElementAt(table, rect)->attr.graphic.fillColor;
        }
        dialogShown = ShownDialog(kAttribDialog, true) != nullptr;
        if (const DialogDataHandle data = ShownDialog(kAttribDialog)) {
            picked = DialogItem(data, kFillColourItem)->value;
            const Point p = ItemCentre(data, kFillColourItem), s = ItemCentre(data, kShowItem), o = ItemCentre(data, 1);
            popupX = p.h, popupY = p.v, showX = s.h, showY = s.v, okX = o.h, okY = o.v;
        }
        return handDone.load();
    });
    auto waitFor = [](const std::function<bool()>& done) {
        for (int tries = 0; tries < 200; ++tries) {
            if (done())
                return true;
            Pause(50);
        }
        return false;
    };
    MenuTargetWatch targets;
    MenuRef undoMenu = nullptr;
    MenuItemIndex undoItem = 0;
    ASSERT_EQ(GetIndMenuItemWithCommandID(nullptr, FOUR_CHAR_CODE("undo"), 1, &undoMenu, &undoItem), noErr);
    const Point undoTitle = MenuTitlePoint(WindowRef(window), undoMenu);
    const MenuID undoMenuID = GetMenuID(undoMenu);
    std::atomic<int> failedStep{0};
    std::thread hand([&] {
        auto run = [&]() -> int {
            // A click selects the rectangle.
            XTestClick(at.h, at.v);
            XTestSync();
            if (!waitFor([&] { return selected.load(); }))
                return 1;
            // A control-click pops its contextual menu, whose first item opens the dialog.
            Pause(400);
            XTestKey(XK_Super_L, true);
            XTestSync();
            Pause(100);
            XTestClick(at.h, at.v);
            XTestKey(XK_Super_L, false);
            XTestSync();
            if (!PopupsBecome(1))
                return 2;
            const XTestRect menu = XTestPopupWindows()[0];
            for (int y = menu.y + 4; y < menu.y + 40 && !targets.Targets(kObjectMenu, 1); y += 2) {
                XTestMove(menu.x + 40, y);
                XTestSync();
                Pause(60);
            }
            if (!targets.WaitFor(kObjectMenu, 1))
                return 3;
            XTestButton(1, true);
            XTestButton(1, false);
            XTestSync();
            if (!waitFor([&] { return dialogShown.load(); }))
                return 4;
            // The fill colour picked from its pop-up (the menu opens over the pop-up, under the pointer).
            Pause(300);
            // The centre of the picked colour's cell in the open grid, on the screen.
            const auto cellCentre = [](const XTestRect& colours) {
                const Rect menuRect{0, 0, int16_t(colours.height), int16_t(colours.width)};
                Rect cell{};
                ColorRect(gColorMenu, &menuRect, &cell, kPickedItem);
                return Point{int16_t(colours.y + (cell.top + cell.bottom) / 2),
                             int16_t(colours.x + (cell.left + cell.right) / 2)};
            };
            if (picking == Picking::kDrag) {
                XTestMove(popupX, popupY);
                XTestButton(1, true);
                XTestSync();
                if (!PopupsBecome(1)) {
                    XTestButton(1, false);
                    return 5;
                }
                const Point c = cellCentre(XTestPopupWindows()[0]);
                for (int k = 1; k <= 5; ++k) {
                    XTestMove(popupX + (c.h - popupX) * k / 5, popupY + (c.v - popupY) * k / 5);
                    XTestSync();
                    Pause(60);
                }
                Pause(200);
                XTestButton(1, false);
                XTestSync();
            } else {
                const int before = picked;
                // A click on the pop-up opens the grid, which stays open.
                const auto openGrid = [&] {
                    Pause(300);
                    XTestClick(popupX, popupY);
                    XTestSync();
                    const bool open = PopupsBecome(1);
                    Pause(400);
                    return open;
                };
                // A click beside the grid closes it unchanged.
                if (!openGrid())
                    return 5;
                const XTestRect colours = XTestPopupWindows()[0];
                XTestClick(colours.x + colours.width + 30, colours.y + colours.height / 2);
                XTestSync();
                if (!PopupsBecome(0) || picked != before)
                    return 13;
                // Escape closes it unchanged too.
                if (!openGrid())
                    return 5;
                XTestTap(XK_Escape);
                XTestSync();
                if (!PopupsBecome(0) || picked != before || !waitFor([&] { return dialogShown.load(); }))
                    return 14;
                // A click on the colour chooses it and closes the grid.
                if (!openGrid())
                    return 5;
                const Point c = cellCentre(XTestPopupWindows()[0]);
                XTestMove(c.h, c.v);
                XTestSync();
                Pause(200);
                XTestClick(c.h, c.v);
                XTestSync();
                if (!PopupsBecome(0))
                    return 15;
            }
            if (!waitFor([&] { return picked == kPickedItem; }))
                return 6;
            if (fill != 2)
                return 7;   // nothing applied before Show
            Pause(300);
            XTestClick(showX, showY);
            if (!waitFor([&] { return fill == kPickedItem - 1; }))
                return 8;   // Show applies the colour with the dialog open
            Pause(300);
            XTestClick(okX, okY);
            if (!waitFor([&] { return !dialogShown.load(); }))
                return 9;
            if (fill != kPickedItem - 1)
                return 10;
            // Edit > Undo chosen from the menu bar.
            Pause(300);
            if (!ClickMenuItem(undoTitle, undoMenuID, undoItem, targets))
                return 11;
            if (!waitFor([&] { return fill == 2; }))
                return 12;   // Undo restores the old fill
            return 0;
        };
        failedStep = run();
        // A step that failed leaves the dialog or a menu open: Escape ends them, so the loop comes back.
        for (int k = 0; failedStep != 0 && k < 3; ++k) {
            XTestTap(XK_Escape);
            XTestSync();
            Pause(300);
        }
        handDone = true;
    });
    RunLoopUntil([&] { return handDone.load(); }, 90);
    hand.join();
    EXPECT_EQ(failedStep.load(), 0) << "1 select, 2-4 contextual menu and dialog, 5-6 colour, 7-8 Show, 9-10 OK, "
                                       "11-12 Undo, 13 a click outside the grid, 14 Escape, 15 a click on a colour; the fill is "
                                    << fill.load() << ", the pop-up shows " << picked.load();
}

}  // namespace
