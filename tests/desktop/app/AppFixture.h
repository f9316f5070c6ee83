// AppFixture.h - the application on the desktop for a test: its start-up (once a process), resources,
// handlers and menu bars on the GTK backend under the tests' Xvfb, a private configuration home with new
// preferences, and the hands a person's use needs: clicks on cells and controls, keys and chords, typed
// text, answers to the desktop's questions.
#pragma once

#include "tests/desktop/DesktopFixture.h"
#include "tests/desktop/XTestInput.h"

#include "core/DocList.h"
#include "document/notebook/Notebook.h"
#include "framework/dialogs/DialogData.h"
#include "shell/preferences/Preferences.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFiles.h"

#include "toolbox/menus/Menus.h"

#include <gtk/gtk.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace desktop_test {

// Runs step at each 50 ms tick of whatever loop runs (a modal loop included) until it answers true.
void EveryTick(std::function<bool(int)> step);
// The shown GTK message dialog (the desktop's questions), null when none is mapped.
GtkWidget* ShownQuestion();
// A real click on the centre of a question's button for response.
void ClickResponse(GtkWidget* dialog, gint response);
// The global point of a point local to window.
Point Global(WindowRef window, Point local);
// A real click at a point local to window.
void ClickAt(WindowRef window, Point local);
// A real drag from another program's window: a press at (x, y) on the screen, a hand's moves across to
// target (global) in twelve steps, and the release there.
void DragAcrossTo(int x, int y, Point target);
// A modifier held while key is tapped.
void Chord(uint32_t modifier, uint32_t key);
// The hand's thread waits ms milliseconds.
void Pause(int ms);
// One step of the hand: act runs on a thread of its own while the program runs, until act is over, done
// answers true and no window waits for an update (at most limit seconds): whether it did.
bool HandStep(const std::function<void()>& act, const std::function<bool()>& done, EventTime limit = 15);
// From the hand's thread: a press at from (global), a few moves and the release at to.
void DragFromTo(Point from, Point to);
// DragFromTo for a target that answers late (another program's window, a window the drag enters): more
// and smaller moves, and a longer rest over to before the release.
void SlowDragFromTo(Point from, Point to);
// Clicks Print in GTK's Print dialog once it shows with its Print button enabled (at each tick of whatever
// loop runs, for at most 15 s).
void ClickPrintOnceShown();
// Chart > New Chart by its key, the dialog answered with Return once it shows (the first picture, the
// column chart, remembered).
void NewChartByItsKey();
// The document's window shows a new drawing page of its own at 100 %: whether it does.
bool ShowNewFullSizePage(DocWindow window);
// The centre of a cell of the window's sheet, local to the window.
Point CellCentre(DocWindow window, int16_t row, int16_t column);
// Types rows of cells into the window's sheet as a person does, from (top, left): a click on each row's
// first cell, then each cell's text and Tab. Answers once the last cell holds what was typed.
bool TypeCells(DocWindow window, int16_t top, int16_t left, const std::vector<std::vector<std::string>>& rows);
// A real click inside the top-left corner of the chart on the window's page (its first element): true once
// the chart is selected.
bool ClickChart(DocWindow window);
// A rectangle on the window's page from from to to (local), filled with colour 2 as the rectangle tool leaves
// one, and the page redrawn: its element index, or -1.
int16_t PutFilledRectangle(DocWindow window, Point from, Point to);
// A real click on the centre of a button of the window's strip (kDataViewButton, kPageViewButton ...).
void ClickStripButton(DocWindow window, int16_t id);
// The toolkit dialog id running modal and visible (its screen matching its dump when drawn is set), or null.
DialogDataHandle ShownDialog(int16_t id, bool drawn = false);
// The labels-and-numbers fixture the chart tests type: a label row, a label column, three series.
const std::vector<std::vector<std::string>>& QuarterCells();

// The menu and item the pointer targets in an open menu, as the menus report it, and the menu opened
// last, while the watch lives. Made on the loop's thread; asked from any.
class MenuTargetWatch {
public:
    MenuTargetWatch();
    ~MenuTargetWatch();
    MenuTargetWatch(const MenuTargetWatch&) = delete;
    MenuTargetWatch& operator=(const MenuTargetWatch&) = delete;
    bool Targets(MenuID menu, MenuItemIndex item) const { return menu_ == menu && item_ == item; }
    // From the hand's thread: waits (at most 5 s) until the pointer targets item of menu.
    bool WaitFor(MenuID menu, MenuItemIndex item) const;
    void Forget() { menu_ = 0, item_ = 0; }

    std::atomic<MenuID> menu_{0};
    std::atomic<MenuItemIndex> item_{0};
    // How far below the top of its menu the middle of the targeted item lies, and the menu (submenu) opened
    // last.
    std::atomic<int> middle_{0};
    std::atomic<MenuID> opened_{0};

private:
    EventHandlerRef handler_ = nullptr;
};
// Whether a modal dialog of the program is on the screen, drawn, published at each tick of whatever loop runs
// (the dialog's own included) while the watch lives: a hand types into a dialog once it is there, however long
// a sanitized program on a loaded machine takes to show it. Made on the loop's thread; asked from any.
class ModalDialogWatch {
public:
    ModalDialogWatch();
    ~ModalDialogWatch();
    ModalDialogWatch(const ModalDialogWatch&) = delete;
    ModalDialogWatch& operator=(const ModalDialogWatch&) = delete;
    // From the hand's thread: waits (at most 20 s) until a modal dialog is on the screen, drawn.
    bool WaitShown() const;

private:
    // Shared with the tick, which a loop may run once more after the watch is gone.
    struct State {
        std::atomic<bool> shown{false}, on{true};
    };
    std::shared_ptr<State> state_;
};
// From the hand's thread: waits (at most 10 s) until wanted pop-up windows (menus) are on the screen.
bool PopupsBecome(size_t wanted);
// Where window's menu strip lies on the screen (global), whoever frames the window.
void StripRect(WindowRef window, Rect* strip);
// The screen point a click on the title of menu in window's menu bar goes to (asked on the loop's thread).
Point MenuTitlePoint(WindowRef window, MenuRef menu);
// From the hand's thread, as a person chooses with clicks: a click on the title at title (MenuTitlePoint)
// opens the menu, the pointer goes down it until item is targeted, and a click there chooses it. With a
// submenu, item is the one holding it: the pointer rests there until it opens, goes across into it and down
// to subItem, which the click chooses. Answers whether the item was reached (the menus are left closed
// either way).
bool ClickMenuItem(Point title, MenuID menu, MenuItemIndex item, const MenuTargetWatch& watch, MenuID submenu = 0,
                   MenuItemIndex subItem = 0);

// From the hand's thread, as a person drags through a pop-up whose items open submenus: a press at press,
// down the pop-up's menu until item of menu is targeted, a rest there until its submenu opens, across into
// it and down to subItem of submenu, and the release there. Whether subItem was reached.
bool DragToSubmenuItem(Point press, const MenuTargetWatch& targets, MenuID menu, MenuItemIndex item, MenuID submenu,
                       MenuItemIndex subItem);

class DesktopApp : public DesktopTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // File > New at a given place and size, shown, its screen matching its dump: the new window.
    DocWindow NewDocument(int16_t left = 60, int16_t top = 80, int16_t width = 480, int16_t height = 360);
    // NewDocument with a new drawing page, shown at 100 %, drawn and on the screen: the window, or 0 (the
    // failing step reported).
    DocWindow NewDocumentOnAPage(int16_t left, int16_t top, int16_t width, int16_t height);
    // A document with a chart of type (the chart command's name) over cells (tab-separated text), made and
    // saved by the chart command, opened as File > Open opens the file chosen, at the given place and size,
    // its page shown (the strip's page button clicked when it opens on its sheet) and on the screen: the
    // window, or 0. The document is folder_'s chart.qv7.
    DocWindow OpenChartDocument(const char* type, const std::string& cells, int16_t left = 40, int16_t top = 60,
                                int16_t width = 700, int16_t height = 560);

    int16_t resources_ = 0;
    bool installed_ = false;
    test_support::ScratchFolder folder_{"corvantine-desktop-app"};
    test_support::ScopedEnv home_{"XDG_CONFIG_HOME", folder_.Path("home")};
    PrefsHandle savedPrefs_ = nullptr;
};

// DesktopApp on a bare display and under a window manager: a suite of it is instantiated with
// BothWindowManagements() and WindowManagementName.
class DesktopAppBothWays : public DesktopApp, public ::testing::WithParamInterface<WindowManagement> {
protected:
    void SetUp() override;
};

}  // namespace desktop_test
