// ChangeChartType.cpp - the change-chart-type dialog (see the header).
#include "chart/objects/chooser/ChangeChartType.h"

#include "chart/objects/NewChart.h"
#include "chart/objects/chooser/ChartAdvisor.h"
#include "chart/objects/chooser/TemplateCollection.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/DialogLifeCycle.h"
#include "framework/dialogs/ItemDrawing.h"
#include "shell/TemplateMenus.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/Windows.h"

namespace {

// The change group of each chart type 1..76.
constexpr int16_t kGroups[77] = {
    0,
    17,  17,   17,   17,   33,   33,   33,   33,  18,   128,    // 1-10
    17,  0,    0,    17,   0,    35,   17,   17,  17,   19,     // 11-20
    128, 128,  35,   512,  35,   20,   18,   20,  35,   128,    // 21-30
    64,  512,  256,  33,   33,   256,  64,   17,  128,  15,     // 31-40
    128, 128,  128,  128,  1024, 1024, 128,  128, 1040, 128,    // 41-50
    128, 128,  128,  1040, 128,  128,  0,    0,   128,  128,    // 51-60
    18,  128,  2048, 2048, 2048, 2048, 0,    17,  17,   4096,   // 61-70
    4096, 128, 128,  8192, 128,  35,                            // 71-76
};
// Types in this group are not interchangeable with each other. Types 10 and 21 both have it, and
// each still admits only itself.
constexpr int16_t kSameTypeOnly = 128;
// Tested as a bit, not as a whole value: groups 33 (0x21) and 35 (0x23) both contain it.
constexpr int16_t kThreeDGroup = 0x20;

// DoRotateCheck reads this, so it has to be set before the dialog's first check.
int16_t OldChartType = 0;        // the type of the chart being changed
// Null while no dialog is open, which DoRotateCheck uses as its test.
DialogDataHandle DialogData;     // the open dialog

bool CurrentTemplate(TemplateDesc* out)
{
    // A class is stored as the distance of its menu id from kTemplateMenuBase, and CurrentItem
    // counts from 0.
    return ReturnInfo(int16_t(CurrentClass + kTemplateMenuBase), CurrentItem, out) != 0;
}

// The current template into *chosen and, when the keep-rotation box is enabled and checked, *keep = 1.
bool Accept(TemplateDesc* chosen, int16_t* keep)
{
    // On failure neither the box nor *keep is looked at, and the caller treats the dialog as not
    // accepted.
    if (!CurrentTemplate(chosen))
        return false;
    // *keep is only ever raised to 1 here and never cleared, so the caller has to set its starting
    // value. A checked box that DoRotateCheck has disabled does not count.
    const DialogItemRec* box = DialogItem(DialogData, kChangeKeepRotation);
    if (box && !(box->flags & kItemFlagDisabled) && box->value)
        *keep = 1;
    return true;
}

void InvalItem(DialogDataHandle data, int16_t n)
{
    // Only marks the rectangle for redrawing. The item's drawProc does the drawing when the window
    // is next updated.
    if (const DialogItemRec* item = DialogItem(data, n))
        if ((**data).window)
            InvalWindowRect((**data).window, &item->rect);
}

}  // namespace

int16_t Switchit(int16_t chartType)
{
    // The range test comes first because chartType indexes the table directly.
    return IsChartType(chartType) ? kGroups[chartType] : 0;
}

int16_t FilterChanges(const TemplateDesc* candidate, int16_t chartType)
{
    // A chart of type 5 (group 33) keeps candidates of types 6, 7 and 8, also 33, and loses type 1
    // (17).
    const int16_t a = Switchit(chartType);
    const int16_t b = Switchit(candidate->chartType);
    // Without this test the comparison of groups below would let any two types of group 128
    // replace each other.
    if (a == kSameTypeOnly || b == kSameTypeOnly)
        return candidate->chartType == chartType;
    return a == b;
}

void DoRotateCheck()
{
    if (!DialogData)
        return;
    // The order of the conditions matters: current is filled by CurrentTemplate, so its fields may
    // be read only after that call has succeeded. A chart outside the three-dimensional groups
    // never gets that far.
    TemplateDesc current{};
    const bool enable = (Switchit(OldChartType) & kThreeDGroup) && CurrentTemplate(&current) &&
                        ((current.sourceKind == kSourceBuiltIn && current.chartType == OldChartType) ||
                         current.sourceKind == kSourceLibraryChart || current.sourceKind == kSourceCustom);
    EnableAnItem(DialogData, kChangeKeepRotation, enable);
}

int16_t HPopupClick(DialogDataHandle data, int16_t n, ClickRec*)
{
    DialogItemRec* item = DialogItem(data, n);
    if (!item || (item->flags & (kItemFlagHidden | kItemFlagDisabled)))
        return 0;
    // The item's resID is the id of its menu.
    const MenuRef menu = GetMenuHandle(item->resID);
    if (!menu)
        return 0;
    Rect box{};
    GetPopupRect(item, &box);
    // The title stays inverted while the menu is open. The second call after the menu closes turns
    // it back, and stands before the early return so that a cancelled choice restores it too.
    InvertPopupTitle(item);
    Point corner = {box.top, box.left};
    WindowLocalToGlobal((**data).window, &corner);
    // The menu opens one pixel inside the box, with the item of the current class under the
    // pointer. The result holds the menu id in its high word and the item number in its low word.
    const int32_t chosen = PopUpMenuSelect(menu, int16_t(corner.v + 1), int16_t(corner.h + 1),
                                           MenuItemIndex(DialogItem(data, n)->value));
    // The record is looked up again after the menu has run, so the earlier pointer is not relied
    // on.
    item = DialogItem(data, n);
    InvertPopupTitle(item);
    const int16_t menuID = int16_t(chosen >> 16);
    const int16_t cell = int16_t(chosen & 0xFFFF);
    // A low word of 0 means nothing was chosen. Valid ids run from kTemplateMenuBase + 1 to
    // kTemplateMenuBase + kClassCount - 1, so a class is never 0 here.
    if (cell == 0 || menuID <= kTemplateMenuBase || menuID >= kTemplateMenuBase + kClassCount)
        return 0;
    CurrentClass = int16_t(menuID - kTemplateMenuBase);
    // Menu items count from 1: the third cell of a class menu gives CurrentItem 2.
    CurrentItem = int16_t(cell - 1);
    item->value = CurrentClass;
    InvalItem(data, n);
    InvalItem(data, kChangeExampleItem);
    return 1;
}

int16_t APopupClick(DialogDataHandle data, int16_t item, ClickRec* click)
{
    // The rotation box depends on the chosen template, so it is checked again only when the choice
    // moved.
    if (HPopupClick(data, item, click))
        DoRotateCheck();
    return 1;
}

int16_t DrawTypePopup(DialogDataHandle data, int16_t n, const Rect*)
{
    const DialogItemRec* item = DialogItem(data, n);
    const MenuRef menu = item ? GetMenuHandle(item->resID) : MenuRef();
    if (!menu)
        return 0;
    Str255 text{};
    // The item's value is a class, not a menu position, so MenuItemIndex translates it first.
    GetMenuItemText(menu, MenuItemIndex(item->value), text);
    Rect r{};
    GetPopupRect(item, &r);
    // Insets the text within the box: a box from 10 to 110 leaves 17 to 92 for the name.
    r.left = int16_t(r.left + 7);
    r.right = int16_t(r.right - 18);
    TextFont(0);
    TextSize(0);
    TextFace(normal);
    DrawLeftText(text, &r);
    return 1;
}

int16_t DrawExample(DialogDataHandle data, int16_t n, const Rect* update)
{
    const DialogItemRec* item = DialogItem(data, n);
    // Answers 1 although nothing was drawn.
    if (CurrentClass == 0 || !item || (item->flags & kItemFlagHidden))
        return 1;
    Rect meet{};
    // A null update rectangle skips this test and draws the whole example.
    if (update && !SectRect(&item->rect, update, &meet))
        return 1;
    const Rect r = item->rect;
    EraseRect(&r);
    DrawOneTemplate(int16_t(CurrentClass + kTemplateMenuBase), &r, CurrentItem, 1);
    return 1;
}

int16_t ChangeChartTypeDialog(int16_t currentType, TemplateDesc* chosen, int16_t* keep)
{
    // Set before anything else, because the rotation check depends on it.
    OldChartType = currentType;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    // The menus hold only the templates that FilterChanges keeps for currentType. TossChartMenu
    // below is the counterpart of this call.
    if (!ConstructChartMenu(FilterChanges, currentType))
        return 0;
    const bool text = currentType == kChartTypeBullet || currentType == kChartTypeOrg;
    // Bullet and organisation charts use class 7. Other charts must not start there, so a class 7
    // left from earlier falls back to class 1.
    if (text) {
        CurrentClass = 7;
        CurrentItem = 0;
    } else if (CurrentClass == 7) {
        CurrentClass = 1;
        CurrentItem = 0;
    }
    // The same 3 or 2 is passed to SaveInitialChart on OK, so text charts and other charts each
    // have their own remembered choice.
    SetInitialChart(text ? 3 : 2, currentType);

    bool accepted = false;
    WindowRef dialog = 0;
    if (GetADialog(kChangeChartDialog, &dialog, 0) && dialog) {
        DialogData = GetDialogData(dialog);
        DialogItem(DialogData, kChangeClassPopup)->clickProc = ProcedureID(APopupClick);
        DialogItem(DialogData, kChangeClassPopup)->drawProc = ProcedureID(DrawTypePopup);
        DialogItem(DialogData, kChangeExampleItem)->drawProc = ProcedureID(DrawExample);
        // The pop-up's value and the rotation box are set before the dialog is shown, so it
        // appears with the right state.
        SetItemValue(DialogData, kChangeClassPopup, CurrentClass);
        DoRotateCheck();
        ShowADialog(dialog);
        // Each pass runs the dialog until an item ends it. Only the advisor button can lead to
        // another pass; OK and any other item leave the loop.
        for (;;) {
            RunDialog(dialog);
            const int16_t end = (**DialogData).endItem;
            if (end == 1) {
                // When no current template can be found the dialog still closes, and the answer is
                // 0.
                accepted = Accept(chosen, keep);
                if (accepted)
                    SaveInitialChart(chosen, text ? 3 : 2);
                break;
            }
            if (end == kChangeAdvisorButton) {
                const int16_t advisor = RunChartAdvisorDialog(text ? 1 : 0);
                if (advisor == 3) {   // the advisor's choice at once, not remembered
                    accepted = Accept(chosen, keep);
                    break;
                }
                // The advisor may have moved CurrentClass and CurrentItem, so the pop-up, the
                // rotation box and the example are brought up to date before the dialog runs
                // again.
                SetItemValue(DialogData, kChangeClassPopup, CurrentClass);
                DoRotateCheck();
                InvalItem(DialogData, kChangeClassPopup);
                InvalItem(DialogData, kChangeExampleItem);
                (**DialogData).running = 1;
                continue;
            }
            break;
        }
        CloseADialog(dialog);
        DialogData = DialogDataHandle();
    }
    // Reached also when the dialog could not be opened, since the menus were built before it.
    TossChartMenu();
    DeleteChartAdvisor();
    SetPort(saved);
    return accepted ? 1 : 0;
}
