// DashDialog.cpp - the dash dialog and the dash menu (see the header).
#include "drawing/dialogs/DashDialog.h"

#include "drawing/core/PolyList.h"
#include "drawing/core/graphics/Dashes.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/DialogLifeCycle.h"
#include "shell/CustomMenus.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace {

// Draws dash patterns for a menu and a dialog, and lets the user put together a dash code from a
// pattern, round ends and a length choice. SetDashes spreads a code over the dialog's items and
// GetDashes builds it again from them, so the items hold the state while the dialog runs. Click
// procedures change items and invalidate the preview, whose draw procedure reads them again. The
// pop-up, the preview and the menu all draw through DrawDashItem.
constexpr int16_t kPatternPopup = 3, kRoundEnds = 4, kNormal = 5, kDoubled = 6, kHalved = 7, kExample = 10;
// Pen widths are in 1/256 point: 256 is one point, 640 two and a half.
constexpr int16_t kOnePoint = 256;

bool On(DialogDataHandle data, int16_t n)
{
    const DialogItemRec* item = DialogItem(data, n);
    // A missing item counts as off.
    return item && item->value != 0;
}

// The items from a dash code.
void SetDashes(DialogDataHandle data, int16_t code)
{
    // Menu items count from 1 and item 1 is solid, so pattern 3 becomes item 4; GetDashes
    // subtracts the 1 again.
    SetItemValue(data, kPatternPopup, int16_t((code & kDashPatternMask) + 1));
    SetItemValue(data, kRoundEnds, (code & kDashRoundEnds) != 0);
    const int16_t lengths = code & (kDashDouble | kDashHalve);
    SetItemValue(data, kNormal, lengths == 0);
    SetItemValue(data, kDoubled, lengths == kDashDouble);
    SetItemValue(data, kHalved, lengths == kDashHalve);
}

// The dash code the items show; solid drops every other bit.
int16_t GetDashes(DialogDataHandle data)
{
    const DialogItemRec* popup = DialogItem(data, kPatternPopup);
    if (!popup || popup->value <= 1)
        return 0;
    // The normal length button needs no test, since it stands for neither length bit being set.
    int16_t code = int16_t(popup->value - 1);
    if (On(data, kRoundEnds))
        code |= kDashRoundEnds;
    if (On(data, kDoubled))
        code |= kDashDouble;
    if (On(data, kHalved))
        code |= kDashHalve;
    return code;
}

// Only marks the preview. It is drawn at the next update from the items' values, so those must be
// set by then.
void InvalExample(DialogDataHandle data)
{
    if (const DialogItemRec* example = DialogItem(data, kExample))
        if ((**data).window)
            InvalWindowRect((**data).window, &example->rect);
}

// Items 5-7: the clicked length choice alone stays on.
int16_t RadioProc(DialogDataHandle data, int16_t item, ClickRec* click)
{
    if (!GenericButtonClick(data, item, click))
        return 0;
    for (int16_t n : {kNormal, kDoubled, kHalved})
        SetItemValue(data, n, n == item);
    InvalExample(data);
    return 1;
}

// Item 4: the check box has taken its new value; the preview follows.
int16_t ChekProc(DialogDataHandle data, int16_t item, ClickRec* click)
{
    if (!GenericButtonClick(data, item, click))
        return 0;
    InvalExample(data);
    return 1;
}

int16_t PopProc(DialogDataHandle data, int16_t item, ClickRec* click)
{
    if (!GenericPopupClick(data, item, click))
        return 0;
    InvalExample(data);
    return 1;
}

// Item 3 inside the pop-up box the toolkit drew: the chosen dash one point wide, 2 pixels in from the box's
// top and bottom, clear of the arrow part at the right.
int16_t DrawThePopup(DialogDataHandle data, int16_t item, const Rect*)
{
    const DialogItemRec* popup = DialogItem(data, item);
    if (!popup)
        return 0;
    Rect box{};
    GetPopupRect(popup, &box);
    box.top = int16_t(box.top + 2);
    box.bottom = int16_t(box.bottom - 2);
    box.right = int16_t(box.right - 22);
    // A pop-up value of 0 would give -1, so it is raised to 0, the solid line. Only the pattern is
    // shown here, without round ends or changed lengths.
    DrawDashItem(&box, int16_t(std::max<int32_t>(popup->value - 1, 0)), kOnePoint);
    return 1;
}

// Item 10: the code the items show, at the preview pen width the item's value holds.
int16_t DrawTheExample(DialogDataHandle data, int16_t item, const Rect*)
{
    const DialogItemRec* example = DialogItem(data, item);
    if (!example)
        return 0;
    const Rect r = example->rect;
    const int16_t width = int16_t(example->value);
    EraseRect(&r);
    DrawDashItem(&r, GetDashes(data), width);
    return 1;
}

// The dash table begins with a 16-bit count. A missing or too small table, or a negative count,
// answers 0, which leaves the menu with just the solid line.
int16_t DashTableEntries()
{
    if (!dashData || GetHandleSize(dashData) < Size(sizeof(int16_t)))
        return 0;
    int16_t count = 0;
    std::memcpy(&count, *dashData, sizeof count);
    return std::max<int16_t>(count, 0);
}

}  // namespace

void DrawDashItem(const Rect* r, int16_t code, int16_t width)
{
    // Whole points only: 384 gives a pen of 1, and anything below 256 gives 0, so callers here
    // pass at least kOnePoint.
    const int16_t pen = int16_t(width / 256);
    // The pen hangs below its point, so the line starts above the middle. In a rectangle from 0 to
    // 18, a pen of 4 starts at 9 - 2 = 7 and covers 7 to 10.
    const int16_t v = int16_t((r->top + r->bottom) / 2 - (pen < 2 ? pen : pen / 2));
    const Point from = {v, int16_t(r->left + 10)}, to = {v, int16_t(r->right - 11)};
    PenSize(pen, pen);
    if (code == 0) {
        MoveTo(from.h, from.v);
        LineTo(to.h, to.v);
    } else {
        OpenAPoly();
        PolyPoint(from);
        PolyPoint(to);
        if (Handle poly = CloseAPoly())
            DrawDash(8, poly, uint8_t(code), pen);
        // Runs whether or not a polygon came back, to end what OpenAPoly began.
        TossPoly();
    }
    PenNormal();
}

void DashMenuDraw(MenuRef, const Rect* itemRect, int16_t item, void*)
{
    if (itemRect && item >= 1)
        DrawDashItem(itemRect, int16_t(item - 1), kOnePoint);
}

// One item more than the table has entries, for the solid line in front, up to the menu's limit.
void DashMenuCalc(MenuRef, int16_t* count, int16_t* width, int16_t* itemHeight)
{
    *count = int16_t(std::min<int32_t>(DashTableEntries() + 1, kDashMenuMaxItems));
    *width = 107;
    *itemHeight = 18;
}

int16_t DashMenuEnable(MenuRef, int16_t) { return 1; }

MenuRef InstallDashMenu()
{
    // Clears away a menu of this ID left from before, so that two never share it.
    RemoveUserItemMenu(kDashMenuID);
    const unsigned char empty[1] = {0};
    MenuRef menu = NewMenu(kDashMenuID, empty);
    if (!menu)
        return nullptr;
    InsertMenu(menu, hierMenu);
    MakeScrollableMenu(menu, DashMenuDraw, DashMenuCalc, DashMenuEnable);
    return menu;
}

int16_t DashDialog(int16_t* dash, int16_t penWidth)
{
    if (!dash)
        return 0;
    // Made before the dialog, because the pop-up's range is taken from it. Each later way out
    // removes it again.
    MenuRef menu = InstallDashMenu();
    if (!menu)
        return 0;
    // A thinner pen is previewed at one point, as 128 would come out as a pen of 0. The caller's
    // width is not changed.
    const int16_t previewWidth = std::max<int16_t>(penWidth, kOnePoint);
    GrafPtr saved = nullptr;
    GetPort(&saved);
    WindowRef dialog = 0;
    if (!GetADialog(kDashDialog, &dialog, 0) || !dialog) {
        RemoveUserItemMenu(kDashMenuID);
        SetPort(saved);
        return 0;
    }
    const DialogDataHandle data = GetDialogData(dialog);
    // Must precede SetDashes: a control clips its value to its maximum, so a later pattern could
    // not be selected before the range covers the menu.
    if (DialogItemRec* popup = DialogItem(data, kPatternPopup); popup && popup->control)
        SetControl32BitMaximum(popup->control, CountMenuItems(menu));
    SetDashes(data, *dash);
    for (int16_t n : {kNormal, kDoubled, kHalved})
        DialogItem(data, n)->clickProc = ProcedureID(RadioProc);
    DialogItem(data, kRoundEnds)->clickProc = ProcedureID(ChekProc);
    DialogItem(data, kPatternPopup)->clickProc = ProcedureID(PopProc);
    DialogItem(data, kPatternPopup)->drawProc = ProcedureID(DrawThePopup);
    DialogItem(data, kExample)->drawProc = ProcedureID(DrawTheExample);
    DialogItem(data, kExample)->value = previewWidth;

    ShowADialog(dialog);
    RunDialog(dialog);
    // The end item and the dash code are read while the dialog exists; its data must not be used
    // after CloseADialog. On any other end item *dash keeps its value.
    const bool accepted = (**data).endItem == 1;
    if (accepted)
        *dash = GetDashes(data);
    // Clears the references of these two controls before the dialog is closed.
    for (int16_t n : {kExample, kPatternPopup})
        if (const DialogItemRec* item = DialogItem(data, n); item && item->control)
            SetControlReference(item->control, nullptr);
    CloseADialog(dialog);
    // Only after the dialog has gone, since its pop-up uses this menu.
    RemoveUserItemMenu(kDashMenuID);
    SetPort(saved);
    return accepted ? 1 : 0;
}
