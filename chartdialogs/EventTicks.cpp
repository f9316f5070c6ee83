// EventTicks.cpp - the event tick dialog (see the header).
#include "chartdialogs/EventTicks.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/SelectedChart.h"
#include "chartdialogs/AxisControls.h"
#include "chartdialogs/ChartOptionDialogs.h"
#include "chartdialogs/DialogDriver.h"
#include "chartdialogs/OptionControls.h"
#include "chartdialogs/TickCounters.h"
#include "drawing/core/graphics/SmallIcons.h"
#include "framework/Alerts.h"
#include "framework/dialogs/Counters.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/TextItems.h"
#include "shell/CustomMenus.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string>

namespace {

constexpr int16_t kShow = 3, kSide = 5, kFar = 7, kMid = 8, kNear = 9, kDiagram = 10;
constexpr int16_t kSideMenu = 91;
constexpr int16_t kSidesAcross = 5030, kSidesUpright = 5040;   // 'SICN': inside, outside
constexpr double kMaxLength = 50;   // points

DocWindow stc_currentChartWindow = 0;
int16_t stc_shownStatus = 0;

void RedrawDiagram(DialogDataHandle dialog)
{
    const DialogItemRec* item = DialogItem(dialog, kDiagram);
    if (item && (**dialog).window)
        InvalWindowRect((**dialog).window, &item->rect);
}

double CounterNow(DialogDataHandle dialog, int16_t n)
{
    CounterHandle counter = CounterOf(dialog, n);
    return counter ? (**counter).value : 0;
}

int16_t EventTickCounterClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (CounterClick(dialog, item, click))
        RedrawDiagram(dialog);
    return 1;
}

int16_t EventTickLengthTextAdjust(DialogDataHandle dialog, int16_t item)
{
    SaveTextItem(dialog, item);
    const std::string text = ItemTextString(DialogItem(dialog, item));
    char* end = nullptr;
    const double typed = std::strtod(text.c_str(), &end);
    if (text.empty() || end == text.c_str() || *end != 0)
        return 0;
    if (CounterHandle counter = CounterOf(dialog, item))
        (**counter).value = std::clamp(typed, 0.0, kMaxLength);
    RedrawDiagram(dialog);
    return 0;
}

int16_t EventTickShowButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!GenericButtonClick(dialog, item, click))
        return 1;
    ShowFromOptionDialog(dialog, kShow, stc_currentChartWindow, &stc_shownStatus, SaveEventTickDialog);
    return 1;
}

}  // namespace

void DrawWhichSidePopup(MenuRef, const Rect* r, int16_t item, void*)
{
    const int16_t id = (theGeneral.flags & kGeneralFlagAxesSwitched) ? kSidesUpright : kSidesAcross;
    const Point where = {int16_t((r->top + r->bottom - 16) / 2), int16_t((r->left + r->right - 16) / 2)};
    DrawIndSICNForMDEFs(id, where, item);
}

void GetWhichSidePopupSize(MenuRef, int16_t* count, int16_t* width, int16_t* itemHeight)
{
    *count = 2;
    *width = 40;
    *itemHeight = 22;
}

void InstallWhichSidePopup(MenuRef menu)
{
    MakeScrollableMenu(menu, DrawWhichSidePopup, GetWhichSidePopupSize, GeneralEnableItem);
}

namespace {

int16_t WhichSideMenuInit(DialogDataHandle dialog, int16_t item, int16_t value)
{
    RemoveUserItemMenu(kSideMenu);
    const unsigned char empty[1] = {0};
    MenuRef menu = NewMenu(kSideMenu, empty);
    if (!menu)
        return 0;
    InstallWhichSidePopup(menu);
    InsertMenu(menu, hierMenu);
    DialogItemRec* popup = DialogItem(dialog, item);
    popup->resID = kSideMenu;
    if (popup->control)
        SetControl32BitMaximum(popup->control, CountMenuItems(menu));
    SetItemValue(dialog, item, value);
    return 1;
}

void InitEventTickCounter(DialogDataHandle dialog, int32_t length, int16_t item)
{
    CounterRec description{};
    description.value = double(length / 256);
    description.maximum = kMaxLength;
    description.minimum = 0;
    description.increment = 1;
    InitCounter(dialog, item, &description);
    SetCounterInc(dialog, item, &description.increment, IncrementEventTickLengthCounter);
}

bool ReadOptions(TimeLineOptionsRec* options)
{
    *options = TimeLineOptionsRec{};
    return GetFormat(kPartTimeLineOptions, 0, 0, options, sizeof *options) <= 0;
}

}  // namespace

int16_t IncrementEventTickLengthCounter(DialogDataHandle dialog, int16_t item, int16_t direction)
{
    CounterHandle counter = CounterOf(dialog, item);
    if (!counter)
        return 0;
    const double before = (**counter).value;
    const double after = std::clamp(before + (direction > 0 ? 1 : -1), 0.0, kMaxLength);
    SetCounterValue(dialog, item, &after);
    if (after != before)
        RedrawDiagram(dialog);
    return 1;
}

int16_t DrawEventTickLengthDiagram(DialogDataHandle dialog, int16_t item, const Rect* area)
{
    const DialogItemRec* pane = DialogItem(dialog, item);
    if (!pane)
        return 0;
    const Rect r = pane->rect;
    Rect meet{};
    if (area && !SectRect(&r, area, &meet))
        return 1;
    Rect well = r;
    InsetRect(&well, -10, -10);
    EraseRect(&well);
    FrameRect(&well);
    const int16_t n = int16_t(CounterNow(dialog, kNear)), m = int16_t(CounterNow(dialog, kMid)),
                  f = int16_t(CounterNow(dialog, kFar));
    const int16_t x1 = int16_t(r.left + (r.right - r.left) / 3.0), x2 = int16_t(r.left + 2 * (r.right - r.left) / 3.0);
    MoveTo(r.left, r.bottom);
    LineTo(r.right, r.bottom);
    MoveTo(x1, r.bottom);
    LineTo(x1, int16_t(r.bottom - n));
    LineTo(x2, int16_t(r.bottom - n - m));
    LineTo(x2, int16_t(r.bottom - n - m - f));
    return 1;
}

int16_t InitEventTickDialog(DialogDataHandle dialog)
{
    TimeLineOptionsRec options;
    if (!ReadOptions(&options))
        return 0;
    if (!WhichSideMenuInit(dialog, kSide, (options.flags & kTimeLineTicksInside) ? 1 : 2))
        return 0;
    DialogItem(dialog, kShow)->clickProc = ProcedureID(EventTickShowButtonClick);
    DialogItem(dialog, kSide)->drawProc = ProcedureID(DrawGraphicsPopup);
    for (int16_t n : {kFar, kMid, kNear}) {
        DialogItem(dialog, n)->clickProc = ProcedureID(EventTickCounterClick);
        DialogItem(dialog, n)->keyProc = ProcedureID(EventTickLengthTextAdjust);
    }
    DialogItem(dialog, kDiagram)->drawProc = ProcedureID(DrawEventTickLengthDiagram);
    InitEventTickCounter(dialog, options.nearLength, kNear);
    InitEventTickCounter(dialog, options.midLength, kMid);
    InitEventTickCounter(dialog, options.farLength, kFar);
    if (!(options.flags & kTimeLineLabelsMove)) {
        SetItemFlagEX(dialog, kSide, kItemFlagDisabled, 2);
        EnableDisableCheckBox(dialog, kSide, 0);
    }
    if (gl_currentLevel == kDialogLevelNested)
        SetItemFlagEX(dialog, kShow, kItemFlagHidden, 1);
    return 1;
}

int16_t SaveEventTickDialog(DialogDataHandle dialog, int16_t item, Handle snapshot)
{
    if (item != 1 && item != kShow) {
        RestoreOldChartFormat(snapshot, stc_shownStatus);
        return 1;
    }
    gl_transferItem = 1;
    TimeLineOptionsRec options;
    if (!ReadOptions(&options))
        return 0;
    options.flags &= ~kTimeLineTicksInside;
    if (ItemValueOf(dialog, kSide) == 1)
        options.flags |= kTimeLineTicksInside;
    if (!CheckAllCounters(dialog))
        return 0;
    // Whole points for a length typed or stepped; one left alone keeps its stored fraction.
    int32_t length = options.nearLength;
    SaveTickLength(dialog, kNear, &length);
    options.nearLength = length;
    length = options.midLength;
    SaveTickLength(dialog, kMid, &length);
    options.midLength = length;
    length = options.farLength;
    SaveTickLength(dialog, kFar, &length);
    options.farLength = length;
    if (SetFormatIfChanged(kPartTimeLineOptions, 0, 0, &options, sizeof options) > 0)
        ShowError(kMsgStoreFailed, 0);
    if (stc_shownStatus && (**dialog).changed == 0)
        stc_shownStatus = 0;
    return 1;
}

void DisposeEventTickDialog(DialogDataHandle) { RemoveUserItemMenu(kSideMenu); }

int16_t EventTickDialog(int16_t level, DocWindow window)
{
    stc_currentChartWindow = window;
    stc_shownStatus = 0;
    return RunOptionDialog(InitEventTickDialog, SaveEventTickDialog, DisposeEventTickDialog, kEventTickDialog, level,
                           window, 86, &stc_shownStatus);
}
