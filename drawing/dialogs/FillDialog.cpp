// FillDialog.cpp - the gradient-fill dialog (see the header).
//
// The record is edited in place while the dialog runs, so the preview always shows the values the items
// hold; the caller's copy is the record, and the caller applies it only after OK.
#include "drawing/dialogs/FillDialog.h"

#include "drawing/core/QuartzSwitch.h"
#include "drawing/core/color/ColorEntries.h"
#include "drawing/core/color/PaletteOptimize.h"
#include "drawing/core/graphics/Blends.h"
#include "drawing/core/graphics/Pens.h"
#include "drawing/core/graphics/Shadings.h"
#include "drawing/dialogs/DialogsPrivate.h"
#include "drawing/editor/EditorState.h"
#include "drawing/editor/ToolData.h"
#include "framework/WindowEvents.h"
#include "framework/dialogs/Counters.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/DialogLifeCycle.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/quartz/QDContext.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/Windows.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

namespace {

using namespace attribute_dialogs;

constexpr int16_t kKindPopup = 3, kFirstColor = 4, kSecondColor = 5, kSteps = 6, kNone = 7, kPreview = 8;
constexpr int32_t kBlendGroup = 100, kStepsGroup = 106;
constexpr uint8_t kDefaultKind = kBlendKindCurrent | kBlendLinear, kDefaultOrigin = 0xEE, kDefaultSteps = 40;
constexpr int16_t kQuartzRows = 4;   // the last rows of menu 79: no kind, and the three Quartz shadings

// Menu 79's rows (from 1) and the kinds they choose.
constexpr uint8_t kRowKinds[] = {1, 12, 2, 3, 4, 5, 6, 0, 13, 14, 15};

DocWindow TheDrawWindow = 0;
GraphicElement* gEdited = nullptr;   // the caller's record, edited in place
AttribChangeMask* Bits = nullptr;

bool IsAQuartzBlend(int16_t kind) { return kind >= 13 && kind <= 15; }

// The drawing window's palette with the dialog's blend colours added.
void RebuildPalette()
{
    if (!TheDrawWindow || !gEdited)
        return;
    DialogGraphic = *gEdited;
    AddDialogBlend = 1;
    OptimizeColors(TheDrawWindow, 0, nullptr);
    AddDialogBlend = 0;
}

// The kind of the pop-up's row; -1 when no row is chosen or the row is past the table.
int16_t ChosenKind(DialogDataHandle data)
{
    const int32_t row = ItemValue(data, kKindPopup);
    if (row < 1 || row > int32_t(sizeof kRowKinds))
        return -1;
    return kRowKinds[row - 1];
}

// The items into the record; also the first step of every preview drawing.
void UpdateValues(DialogDataHandle data)
{
    if (!gEdited)
        return;
    if (const int16_t kind = ChosenKind(data); kind >= 0)
        gEdited->blendKind = uint8_t(kind);
    gEdited->blendKind |= kBlendKindCurrent;
    double steps = 0;
    GetCounterValue(data, kSteps, &steps);   // a value outside 0-255 comes back as the nearest limit
    gEdited->shadeLevels = steps < 0 ? 2 : uint8_t(std::trunc(steps));
    gEdited->fillColor = uint8_t(ItemValue(data, kFirstColor) - 1);
    gEdited->fillBackColor = uint8_t(ItemValue(data, kSecondColor) - 1);
    RebuildPalette();
}

// The swatch of colour pop-up 4 (the first colour) or 5 (the second) from the record.
void UpdatePopupsColors(DialogDataHandle data, int16_t item)
{
    const uint32_t word = item == kFirstColor    ? ColorSwatch(gEdited->fillColor)
                          : item == kSecondColor ? ColorSwatch(gEdited->fillBackColor)
                                                 : 0x30001u;
    SetSwatch(data, item, word);
}

// The blend changed: it is to be applied, and the none box goes off.
void ChangeNoneBox(DialogDataHandle data)
{
    *Bits |= kAttrBlend;
    SetItemValue(data, kNone, 0);
    if (ControlRef group = FindItemControl(data, kBlendGroup))
        ActivateControl(group);
}

// The steps are off for a Quartz shading; otherwise on, with the keyboard focus.
void SetupStepsItem(DialogDataHandle data, int16_t kind)
{
    const WindowRef window = (**data).window;
    ControlRef group = FindItemControl(data, kStepsGroup), steps = FindItemControl(data, kSteps);
    ClearKeyboardFocus(window);
    if (!group)
        return;
    if (IsAQuartzBlend(kind)) {
        DeactivateControl(group);
        return;
    }
    ActivateControl(group);
    ControlRef focus = 0;
    GetKeyboardFocus(window, &focus);
    if (steps && focus != steps)
        SetKeyboardFocus(window, steps, kControlEditTextPart);
}

// Selects the last row of the record's kind (none when no row has it).
void SetPopup(DialogDataHandle data)
{
    const int16_t kind = gEdited->blendKind & 0x7F;
    const DialogItemRec* popup = DialogItem(data, kKindPopup);
    const int32_t rows = popup && popup->control ? GetControl32BitMaximum(popup->control) : 0;
    int16_t row = 0;
    for (int16_t r = 1; r <= rows && r <= int16_t(sizeof kRowKinds); ++r)
        if (kRowKinds[r - 1] == kind)
            row = r;
    SetItemValue(data, kKindPopup, row);
    SetupStepsItem(data, kind);
}

int16_t NoneClick(DialogDataHandle data, int16_t item, ClickRec*)
{
    ControlRef group = FindItemControl(data, kBlendGroup);
    if (!group)
        return 0;
    // The check box has turned over already.
    if (ItemOn(data, item))
        DeactivateControl(group);
    else
        ActivateControl(group);
    return 1;
}

int16_t PopupClick(DialogDataHandle data, int16_t item, ClickRec* click)
{
    if (!GenericPopupClick(data, item, click))
        return 0;
    SetItemValue(data, kNone, 0);
    if (ControlRef group = FindItemControl(data, kBlendGroup))
        ActivateControl(group);
    InvalItem(data, kPreview);
    if (item == kKindPopup) {
        ChangeNoneBox(data);
        SetupStepsItem(data, ChosenKind(data));
    } else {
        UpdateValues(data);
        UpdatePopupsColors(data, item);
        *Bits |= item == kFirstColor ? kAttrFillForeColor : kAttrFillBackColor;
    }
    return 1;
}

int16_t CtrClick(DialogDataHandle data, int16_t item, ClickRec* click)
{
    const int16_t taken = CounterClick(data, item, click);
    if (taken) {
        ChangeNoneBox(data);
        InvalItem(data, kPreview);
    }
    return 1;
}

int16_t AfterKey(DialogDataHandle data, int16_t)
{
    ChangeNoneBox(data);
    InvalItem(data, kPreview);
    return 1;
}

// One axis of the origin, 0 to 15 across the preview (an edge line gives 0).
int16_t OriginOf(int16_t at, int16_t low, int16_t high)
{
    if (at - low <= 0 || high - low - 1 <= 0)
        return 0;
    return int16_t(std::trunc(double(at - low) / double(high - low - 1) * 15));
}

int16_t NearerSide(int16_t position) { return position < 7 ? 0 : 14; }

// Item 8: the click sets the origin, snapped as the kind allows.
int16_t SpecialClick(DialogDataHandle data, int16_t item, ClickRec* click)
{
    const DialogItemRec* pane = DialogItem(data, item);
    if (!pane || !click)
        return 0;
    ChangeNoneBox(data);
    const Rect r = pane->rect;
    int16_t x = OriginOf(click->where.h, r.left, r.right), y = OriginOf(click->where.v, r.top, r.bottom);
    const int16_t kind = gEdited->blendKind & 0x7F;
    if (kind == kBlendLinear || kind == kBlendLinearMirror) {
        for (int16_t* p : {&x, &y})
            *p = *p < 5 ? 0 : *p < 10 ? 7 : 14;
    } else if (kind == kBlendArc) {
        const int16_t dx = std::min<int16_t>(x, int16_t(std::abs(14 - x)));
        const int16_t dy = std::min<int16_t>(y, int16_t(std::abs(14 - y)));
        if (dx < dy)
            x = NearerSide(x);
        else if (dy < dx)
            y = NearerSide(y);
    }
    gEdited->blendCentre = uint8_t(y * 16 + x);
    InvalItem(data, item);
    return 1;
}

// Item 8: the blend as the items set it, framed in black.
int16_t SpecialDraw(DialogDataHandle data, int16_t item, const Rect* update)
{
    UpdateValues(data);
    const DialogItemRec* pane = DialogItem(data, item);
    if (!pane || !gEdited)
        return 1;
    const Rect r = pane->rect;
    if (!update) {
        InvalItem(data, item);
        return 1;
    }
    Rect meet{};
    if (!SectRect(&r, update, &meet))
        return 1;
    StandardGraphics(nullptr);
    EraseRect(&r);
    if (IsQuartzAvailable()) {
        const CGrafPtr port = GetWindowPort((**data).window);
        CGContextRef context = nullptr;
        if (QDBeginCGContext(port, &context) == noErr && context) {
            Rect bounds{};
            GetPortBounds(port, &bounds);
            CGContextAddRect(context, CGRectMake(r.left - bounds.left, bounds.bottom - r.bottom, r.right - r.left,
                                                 r.bottom - r.top));
            CGGradClip(context, gEdited);
            CGContextFlush(context);
            QDEndCGContext(port, &context);
        }
    } else {
        RgnHandle region = NewRgn();
        RectRgn(region, &r);
        GradClip(region, r, gEdited, 0, 0x00010001);
    }
    StandardGraphics(nullptr);
    FrameRect(&r);
    return 1;
}

void SetStepCounter(DialogDataHandle data, uint8_t steps)
{
    CounterRec setup{};
    setup.format = 0;
    setup.value = steps;
    setup.minimum = 0;
    setup.maximum = 255;
    setup.increment = 8;
    InitCounter(data, kSteps, &setup);
}

// The record as the dialog edits it: an old special-fill code converted, and a record without a blend given
// the default one.
void PrepareRecord(GraphicElement* graphic)
{
    if (graphic->blendKind != 0 && !(graphic->blendKind & kBlendKindCurrent))
        MapOldSpecialFills(&graphic->blendKind, &graphic->blendCentre, &graphic->shadeLevels);
    if ((graphic->blendKind & 0x7F) == 0 || graphic->shadeLevels == 0) {
        graphic->blendKind = kDefaultKind;
        graphic->blendCentre = kDefaultOrigin;
        graphic->shadeLevels = kDefaultSteps;
    }
}

// Menu 79 of the kind pop-up: without Quartz drawing, no kind and the shadings are not offered.
void SetupKindMenu(DialogDataHandle data)
{
    const DialogItemRec* popup = DialogItem(data, kKindPopup);
    if (!popup || !popup->control)
        return;
    MenuRef menu = GetControlPopupMenuHandle(popup->control);
    if (!menu)
        return;
    if (!IsQuartzAvailable())
        for (int16_t k = 0; k < kQuartzRows && CountMenuItems(menu) > 0; ++k)
            DeleteMenuItem(menu, MenuItemIndex(CountMenuItems(menu)));
    SetControl32BitMaximum(popup->control, CountMenuItems(menu));
}

}  // namespace

// On an indexed screen only the dialog's window redraws while the dialog's palette is in force; off again,
// every window redraws. Nothing happens on a direct screen.
void SilenceWindows(bool on, DocWindow window)
{
    if (GetDevicePixelDepth(GetMainDevice()) != 8)
        return;
    if (on) {
        UpdateOnly = window;
        return;
    }
    for (WindowRef w = GetWindowList(); w; w = GetNextWindow(w)) {
        Rect all{};
        GetWindowPortBounds(w, &all);
        InvalWindowRect(w, &all);
    }
    UpdateOnly = 0;
}

int16_t FillDialog(DocWindow window, GraphicElement* graphic, AttribChangeMask* mask, int16_t redrawAll)
{
    if (!graphic || !mask)
        return 0;
    TheDrawWindow = window;
    gEdited = graphic;
    Bits = mask;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    PrepareRecord(graphic);
    WindowRef dialog = 0;
    if (!GetADialog(kFillDialog, &dialog, 0) || !dialog) {
        SetPort(saved);
        gEdited = nullptr;
        return 0;
    }
    SilenceWindows(true, dialog);
    const DialogDataHandle data = GetDialogData(dialog);

    const bool none = !(GetFillBits(graphic, false) & kFillBlend);
    SetItemValue(data, kNone, none);
    graphic->blendKind &= uint8_t(~kBlendKindCurrent);
    SetStepCounter(data, graphic->shadeLevels);
    DialogItem(data, kNone)->clickProc = ProcedureID(NoneClick);
    for (int16_t n : {kKindPopup, kFirstColor, kSecondColor})
        DialogItem(data, n)->clickProc = ProcedureID(PopupClick);
    DialogItem(data, kSteps)->clickProc = ProcedureID(CtrClick);
    DialogItem(data, kSteps)->keyProc = ProcedureID(AfterKey);
    DialogItem(data, kPreview)->clickProc = ProcedureID(SpecialClick);
    DialogItem(data, kPreview)->drawProc = ProcedureID(SpecialDraw);
    SetItemValue(data, kFirstColor, int16_t(graphic->fillColor + 1));
    SetItemValue(data, kSecondColor, int16_t(graphic->fillBackColor + 1));
    for (int16_t n : {kFirstColor, kSecondColor})
        UpdatePopupsColors(data, n);
    SetupKindMenu(data);
    SetPopup(data);
    if (none)
        if (ControlRef group = FindItemControl(data, kBlendGroup))
            DeactivateControl(group);
    RebuildPalette();

    ShowADialog(dialog);
    RunDialog(dialog);
    const bool accepted = (**data).endItem == 1;
    if (accepted) {
        UpdateValues(data);
        // The blend tool pours the last blend chosen.
        if (toolSettings)
            *toolSettings = *graphic;
        if (ItemOn(data, kNone)) {
            graphic->blendKind = 0;
            *mask = kAttrBlend;
        } else {
            *mask |= kAttrBlend;
        }
    } else {
        graphic->blendKind |= kBlendKindCurrent;
    }
    for (int16_t n : {kFirstColor, kSecondColor, kPreview})
        if (const DialogItemRec* item = DialogItem(data, n); item && item->control)
            SetControlReference(item->control, nullptr);
    CloseADialog(dialog);
    if (redrawAll)
        SilenceWindows(false, dialog);
    else
        UpdateOnly = 0;
    SetPort(saved);
    gEdited = nullptr;
    return accepted ? 1 : 0;
}
