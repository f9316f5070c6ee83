// ViewPopups.cpp - the zoom pop-up of the scroll area, and the sorter's pop-up.
#include "document/notebook/sheetwindow/ViewPopups.h"

#include "document/notebook/Notebook.h"
#include "document/notebook/ShowSheets.h"
#include "document/slides/Slides.h"
#include "framework/WindowScaling.h"
#include "framework/WindowState.h"
#include "framework/dialogs/DialogItems.h"
#include "shell/ViewCommands.h"
#include "shell/WindowKinds.h"
#include "toolbox/events/Events.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/windows/Windows.h"

#include <iterator>

namespace {

constexpr int16_t kZoomMenu = 73;
constexpr int16_t kSorterViewsMenu = 130;
constexpr int16_t kViewSizeMenu = 131;
// Menu 130's items in order: the slide view, then the list (sorter) view, as the View menu names them.
constexpr uint32_t kSorterViewCommands[] = {FOUR_CHAR_CODE("GOTH"), FOUR_CHAR_CODE("GOLS")};
constexpr uint32_t kClickTicks = 15;               // a press held longer pops the menu up
constexpr SInt32 kLeftWithoutChoice = 0x80008000;  // PopUpMenuSelect's answer for a pop-up left on no item

// Exchanges the window's scale with its previous one and scales it there when they differ.
int16_t ToggleZoom(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    if (!state)
        return 0;
    const uint32_t previous = (**state).previousScale;
    const uint32_t current = uint32_t((**state).scale);
    (**state).previousScale = current;
    if (previous == current)
        return 0;
    return ScaleWindow(window, int32_t(previous));
}

// Waits while the button stays down, at most the click time: true when it is still down then (a press held
// for the pop-up), false for a click.
bool HeldPastClick()
{
    const uint32_t start = TickCount();
    while (TickCount() - start <= kClickTicks) {
        if (!StillDown())
            return false;
    }
    return true;
}

}  // namespace

int16_t DoScalePopUp(DocWindow window, Point point, const Rect* button)
{
    if (!window || !GetWindowState(window))
        return 0;
    // A slide window offers the slide view's sizes (menu 131) in place of the zoom menu.
    const bool slides = SlideWindow(window);
    MenuRef menu = 0;
    if (HeldPastClick()) {
        if (slides) {
            menu = InstallAMenu(kViewSizeMenu);
            ViewSizeChk();   // marks the sorter's size now that the menu is loaded
        } else {
            ScaleItemCheck(nullptr, 0);
            menu = InstallAMenu(kZoomMenu);
            ScaleItemCheck(nullptr, 0);   // marks the item now that the menu is loaded
        }
    }
    if (!menu) {
        // A click; a menu that cannot be loaded acts as one once the button is released.
        while (WaitMouseUp()) {
        }
        return ToggleZoom(window);
    }
    Point global = point;
    WindowLocalToGlobal(window, &global);
    const SInt32 chosen = PopUpMenuSelect(menu, global.v, global.h, 1);
    const int16_t item = int16_t(chosen & 0xFFFF);
    if (chosen == 0 || chosen == kLeftWithoutChoice || item == 0) {
        Point mouse{};
        GetGlobalMouse(&mouse);
        WindowGlobalToLocal(window, &mouse);
        return button && PtInRect(mouse, button) ? ToggleZoom(window) : 0;
    }
    if (slides) {
        ChangeViewSize(item);
        return 1;
    }
    ScaleItemDo(item);
    if (WStateHandle state = GetWindowState(window))
        (**state).previousScale = kScaleOneToOne;
    return 1;
}

int16_t DoSorterPopUp(int16_t, Point point)
{
    const DocWindow window = GetCurrentDocumentWindow();
    if (!window || !GetWindowState(window))
        return 0;
    MenuRef menu = HeldPastClick() ? InstallAMenu(kSorterViewsMenu) : MenuRef(0);
    if (!menu) {
        // A click (or a menu that cannot be loaded, once the button is up): the sorter sheet is shown, made
        // first when the document has none.
        while (WaitMouseUp()) {
        }
        Handle notebook = GetNoteBookForQVWindow(window);
        NoteBookRec* nb = NotebookHeader(notebook);
        if (nb && nb->sorterId < 1) {
            const int16_t id = GetASorter(1);
            if ((nb = NotebookHeader(notebook)))
                nb->sorterId = id;
        }
        if ((nb = NotebookHeader(notebook)) && nb->sorterId >= 1)
            DisplaySheet(window, nb->sorterId, 0);
        return 1;
    }
    Point global = point;
    WindowLocalToGlobal(window, &global);
    const SInt32 chosen = PopUpMenuSelect(menu, global.v, global.h, 1);
    const int16_t item = chosen == kLeftWithoutChoice ? int16_t(0) : int16_t(chosen & 0xFFFF);
    if (item < 1 || item > int16_t(std::size(kSorterViewCommands)))
        return 0;
    return ViewMenuSorter(kSorterViewCommands[item - 1]);
}
