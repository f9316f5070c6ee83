// MenuCommands.cpp - the chart-format dialog of the axis, grid and labels submenus (see the header).
#include "chart/objects/MenuCommands.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/SelectedChart.h"
#include "chartdialogs/DialogDriver.h"
#include "core/DocList.h"
#include "document/notebook/Undo.h"
#include "drawing/elements/DrawUndo.h"
#include "framework/Alerts.h"
#include "framework/WindowState.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/DialogLifeCycle.h"
#include "shell/ChartMenus.h"
#include "shell/MenuBar.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/resources/StringResources.h"
#include "toolbox/windows/Windows.h"

// Runs the chart-format dialog, whose three pop-ups mirror the axis, grid and labels submenus.
// MultiMenuDo makes an undo record before any edit and borrows its format list as BackupFormat,
// the state to compare with and to go back to. While the dialog runs, PopupClick sends a choice
// through the submenu's handler to ChartMenuDispatch and raises DirtyFlag, and ShowClick redraws
// the chart and lowers it. Ending with item 1 keeps the edits; any other ending swaps the backup
// into the chart again.
Handle BackupFormat = nullptr;
int16_t DirtyFlag = 0;

namespace {

constexpr int16_t kShowItem = 3, kAxisPopup = 4, kGridPopup = 5, kLabelsPopup = 6;
constexpr int16_t kTitleStrings = 1136, kTitleIndex = 10;
constexpr int16_t kNoUndoDataMessage = 7;
constexpr int16_t kPolarChart = 22;

DocWindow gWindow = 0;   // the window whose chart the open dialog edits

// Gives an empty handle when the window has no state, so callers test the result before using it.
UndoHandle PendingUndo(DocWindow window)
{
    const WStateHandle state = GetWindowState(window);
    return state ? UndoHandle((**state).undo) : UndoHandle();
}

MenuRef SubmenuOf(int16_t item)
{
    return item == kAxisPopup ? gAxisSubMenu : item == kGridPopup ? gGridSubMenu : gLabelsSubMenu;
}

// The pop-up's menu: its title item, then every item of the submenu (text and enabled state).
void FillPopup(DialogDataHandle data, int16_t item)
{
    const DialogItemRec* record = DialogItem(data, item);
    const MenuRef menu = record ? InstallAMenu(record->resID) : MenuRef();
    const MenuRef from = SubmenuOf(item);
    if (!menu || !from)
        return;
    const UInt16 have = CountMenuItems(menu);
    // Item 1, the title, stays. With 5 items present, 4 are deleted from item 2 on, so filling
    // again doesn't pile up old entries.
    if (have > 1)
        DeleteMenuItems(menu, 2, have - 1);
    for (UInt16 n = 1; n <= CountMenuItems(from); ++n) {
        Str255 text{};
        GetMenuItemText(from, n, text);
        // The item is made with a one-space Pascal string (length byte 1) and then given its real
        // text. Submenu item n thus becomes pop-up item n + 1, the shift PopupClick takes back.
        AppendMenuItemText(menu, reinterpret_cast<ConstStr255Param>("\x01 "));
        SetMenuItemText(menu, CountMenuItems(menu), text);
        if (!IsMenuItemEnabled(from, n))
            DisableMenuItem(menu, CountMenuItems(menu));
    }
    // The control's maximum must follow the new item count, or the later items could not be
    // chosen.
    if ((record = DialogItem(data, item)) && record->control)
        SetControl32BitMaximum(record->control, CountMenuItems(menu));
}

int16_t PopupClick(DialogDataHandle data, int16_t item, ClickRec* click)
{
    if (GenericPopupClick(data, item, click)) {
        const int16_t chosen = int16_t(DialogItem(data, item)->value);
        // Raised only around the submenu handlers, and lowered before the command itself is
        // dispatched.
        DontRecalCharts = 1;
        // Pop-up item 4 is submenu item 3. The title, item 1, gives 0 and so selector 0, which
        // dispatches nothing.
        const int16_t n = int16_t(chosen - 1);   // the submenu's own item
        const int16_t selector = n < 1 ? 0
                                 : item == kAxisPopup ? HandleAxisSubMenu(n)
                                 : item == kGridPopup ? HandleGridSubMenu(n)
                                                      : HandleLabelSubMenu(n);
        DontRecalCharts = 0;
        // Back to -1, the value the dialog opens with, since a choice is a command and not a
        // lasting setting.
        SetItemValue(data, item, -1);
        if (selector > 1 && ChartMenuDispatch(selector))
            DirtyFlag = 1;
        // Loads the chart's settings again after the command, so the next choice starts from the
        // current state.
        if (ChartStuff && ChartID)
            GetChartStuff(ChartStuff, ChartID);
    }
    return 1;
}

int16_t ShowClick(DialogDataHandle data, int16_t item, ClickRec* click)
{
    // Once the chart has been redrawn there is nothing left to show, so ending with item 1 right
    // after this draws nothing more.
    if (GenericButtonClick(data, item, click) && UShowTheChart(gWindow, ChartID, 1))
        DirtyFlag = 0;
    return 1;
}

}  // namespace

// Rebuilds all three submenus as a side effect; the answer is 0 when the axis submenu comes out
// empty.
int16_t SpecialHCheck(MenuRef, uint32_t)
{
    if (!ChartMenuCheck() || !ChartID || !gAxisSubMenu)
        return 0;
    return BuildAxisOptionsMenus(gAxisSubMenu, gGridSubMenu, gLabelsSubMenu) && CountMenuItems(gAxisSubMenu) > 0;
}

// Also 0 when there is no backup or the chart's format list can't be had, so a failed lookup
// counts as unchanged.
int16_t FormatChanged()
{
    Handle current = nullptr;
    if (!BackupFormat || GetChartFormat(ChartID, &current) != noErr || !current)
        return 0;
    return CompareForChange(current, BackupFormat) ? 1 : 0;
}

int16_t MultiMenuDo(uint32_t)
{
    GrafPtr saved = nullptr;
    GetPort(&saved);
    DirtyFlag = 0;
    gWindow = GetCurrentDocumentWindow();
    if (!gWindow || !ChartMenuCheck() || !ChartID)
        return 0;
    // Kept locally because ChartID is a global that may change while the dialog runs; it is put
    // back afterwards.
    const int16_t chartId = ChartID;
    // The submenus as the chart menu builds them for this chart (a command sent without the menu's check).
    if (gAxisSubMenu)
        BuildAxisOptionsMenus(gAxisSubMenu, gGridSubMenu, gLabelsSubMenu);
    SaveDrawUndo(gWindow, kUndoChartFormat);
    UndoHandle undo = PendingUndo(gWindow);
    // Borrowed, not copied: the list still belongs to the undo record, so it must not be deleted
    // through BackupFormat.
    BackupFormat = undo ? (**undo).data : nullptr;
    if (!BackupFormat) {
        OKAlert(kNoUndoDataMessage);
        return 0;
    }
    WindowRef dialog = 0;
    // Any value but 1 counts as cancelled, so 2 is the starting assumption.
    int16_t end = 2;
    if (GetADialog(kChartFormatDialog, &dialog, 0) && dialog) {
        Str255 title{};
        GetIndString(title, kTitleStrings, kTitleIndex);
        if (CFStringRef text = CFStringCreateWithPascalString(nullptr, title, kCFStringEncodingUTF8)) {
            SetWindowTitleWithCFString(dialog, text);
            CFRelease(text);
        }
        const DialogDataHandle data = GetDialogData(dialog);
        // A missing submenu closes the dialog and zeroes the variable, which leads to the same
        // clean-up as a dialog that could not be opened.
        if (!gAxisSubMenu || !gGridSubMenu || !gLabelsSubMenu) {
            CloseADialog(dialog);
            dialog = 0;
        } else {
            for (int16_t n : {kAxisPopup, kGridPopup, kLabelsPopup}) {
                FillPopup(data, n);
                DialogItem(data, n)->clickProc = ProcedureID(PopupClick);
                SetItemValue(data, n, -1);
            }
            DialogItem(data, kShowItem)->clickProc = ProcedureID(ShowClick);
            if (ChartStuff && ChartStuff->general.chartType == kPolarChart)
                EnableAnItem(data, kLabelsPopup, 0);
            ShowADialog(dialog);
            RunDialog(dialog);
            // Read while the dialog is still open, because closing it comes with the end of its
            // data. The menus installed by FillPopup are removed before the close too, as their
            // ids come from the dialog's items.
            end = (**data).endItem;
            for (int16_t n : {kAxisPopup, kGridPopup, kLabelsPopup})
                RemoveUserItemMenu(DialogItem(data, n)->resID);
            CloseADialog(dialog);
        }
    }
    if (!dialog) {
        // Not run: the undo record made for it goes, the chart untouched.
        CommitUndo(gWindow);
        BackupFormat = nullptr;
        SetPort(saved);
        return 0;
    }
    ChartID = chartId;
    if (end == 1) {
        // Redraws only when a choice was made since the last Show and the list differs from the
        // backup. The undo record stays pending on this path.
        if (DirtyFlag && FormatChanged())
            UShowTheChart(gWindow, chartId, 1);
    } else {
        // Worked out before the swap, after which the list would match the backup. Either sign is
        // enough: after Show, DirtyFlag is 0, yet the window still displays the edited chart.
        const bool changed = DirtyFlag || FormatChanged();
        Handle edited = nullptr;
        // The chart takes the backup list and hands over the edited one, which is deleted here.
        // The undo record has to let go of the backup before CommitUndo, or two owners would hold
        // the same list. If the swap fails, the record keeps it.
        if (SwapChartsFormats(chartId, &edited, BackupFormat, 1)) {
            if ((undo = PendingUndo(gWindow)))
                (**undo).data = nullptr;   // the backup is the chart's list again
            DeleteHandle(edited);
        }
        CommitUndo(gWindow);
        // Resets the current chart id and list, so that neither goes on referring to the format
        // list just deleted.
        theChartID = -1;
        theFormatList = nullptr;
        if (changed)
            UShowTheChart(gWindow, chartId, 1);
    }
    BackupFormat = nullptr;
    SetPort(saved);
    return end == 1 ? 1 : 0;
}
