// ViewCommands.cpp - the view menu's commands: the zoom pop-up's items and the library check; the rest
// not built yet (see the header's status table).
#include "shell/ViewCommands.h"

#include "core/DocList.h"
#include "framework/WindowScaling.h"
#include "framework/WindowState.h"
#include "shell/WindowKinds.h"

namespace {

constexpr int16_t kZoomMenu = 73;
constexpr CharParameter kCheckMark = 18;
constexpr MenuItemIndex kOtherScaleItem = 8;   // any scale not among MenuScales

// True when the current document window can zoom: it shows a drawing, a background or a layout, or it is
// a slide window.
bool ZoomWindow(DocWindow window) { return window && (DrawOrBackwindow(window) || SlideWindow(window)); }

}  // namespace

// The scales of the zoom pop-up's items 1 to 7, in item order, ended by the fit value.
const int32_t MenuScales[8] = {0x00010001, 0x00040001, 0x00020001, 0x00030004, 0x00020003, 0x00010002, 0x00010004, -1};

int16_t ScaleItemDo(int16_t item)
{
    const DocWindow window = GetCurrentDocumentWindow();
    if (ZoomWindow(window) && item >= 1 && item <= kOtherScaleItem)
        ScaleWindow(window, MenuScales[item - 1]);
    return 1;
}

int16_t ScaleItemCheck(MenuRef, uint32_t)
{
    const DocWindow window = GetCurrentDocumentWindow();
    MenuRef zoom = GetMenuHandle(kZoomMenu);
    WStateHandle state = GetWindowState(window);
    if (!ZoomWindow(window) || !zoom || !state)
        return 0;
    const int32_t scale = (**state).scale;
    MenuItemIndex item = kOtherScaleItem;
    for (MenuItemIndex i = 1; i < kOtherScaleItem; i++)
        if (MenuScales[i - 1] == scale)
            item = i;
    for (MenuItemIndex i = 1; i <= CountMenuItems(zoom); i++)
        SetItemMark(zoom, i, i == item ? kCheckMark : CharParameter(noMark));
    return int16_t(item);
}

int16_t OpenLibraryCheck(MenuRef, uint32_t)
{
    const DocWindow window = GetCurrentDocumentWindow();
    return window && (DrawOrBackwindow(window) || SlideWindow(window)) ? 1 : 0;
}
int16_t OpenLibraryDo(uint32_t) { return 0; }
int16_t NewDataSheetDo(uint32_t) { return 0; }
int16_t NewChartSheetDo(uint32_t) { return 0; }
int16_t ViewMenuSorter(uint32_t) { return 0; }
int16_t ScaleViewCommandCheck(MenuRef, uint32_t) { return 0; }
int16_t DoScaleView(uint32_t) { return 0; }
int16_t ViewMenuGoToCheck(MenuRef, uint32_t) { return 0; }
int16_t ViewMenuGoTo(uint32_t) { return 0; }
int16_t ViewMenuChangeGroupCheck(MenuRef, uint32_t) { return 0; }
int16_t ViewMenuChangeGroup(uint32_t) { return 0; }
int16_t ViewMenuChangeSheetCheck(MenuRef, uint32_t) { return 0; }
int16_t ViewMenuChangeSheet(uint32_t) { return 0; }
