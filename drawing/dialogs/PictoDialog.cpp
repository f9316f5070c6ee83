// PictoDialog.cpp - the pictograph dialog (see the header).
#include "drawing/dialogs/PictoDialog.h"

#include "core/DocList.h"
#include "document/notebook/Clipboard.h"
#include "document/windows/library/LibraryCollect.h"
#include "document/windows/library/LibraryPlacing.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/editor/DrawClipboard.h"
#include "drawing/editor/Pictographs.h"
#include "framework/WindowScaling.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/DialogLifeCycle.h"
#include "toolbox/appearance/Appearance.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/Windows.h"

#include <cstring>
#include <initializer_list>

namespace {

constexpr int16_t kPlacementItem = 4, kKindItem = 6, kPlotFrameItem = 7, kNoneItem = 8, kShadowsItem = 9,
                  kExampleItem = 10, kCopyItem = 11, kPatternsItem = 12;
// Both bits share shadeLevels with the placement code in its low four bits: code 3 with both
// options on is stored as 0x33.
constexpr uint8_t kOptionPlotFrame = 0x10, kOptionWithShadows = 0x20;
constexpr uint8_t kFillChartPicto = 0x20;
constexpr uint8_t kCurrentKind = 0x80;
constexpr int16_t kPlacementCount = 10;   // positions 1-10: placement codes 0-9

// Item procedures receive only the dialog's data handle, so the picture and the window reach them
// through these two variables. PictoDialog sets both before the dialog is shown and clears them
// when it ends; the picture is borrowed and is not disposed here.
ElementTableHandle ExamplePic;   // the picture while the dialog is open (the caller's)
WindowRef TheDialogWindow = 0;

bool On(DialogDataHandle data, int16_t n)
{
    const DialogItemRec* item = DialogItem(data, n);
    return item && item->value != 0;
}

int32_t ValueOf(DialogDataHandle data, int16_t n)
{
    const DialogItemRec* item = DialogItem(data, n);
    return item ? item->value : 0;
}

// The list order is not numeric: kind 56 is entry 4 and gives position 5, while 54 gives position
// 6. A kind that is not listed falls back to position 1.
int16_t PositionOfKind(uint8_t kind)
{
    for (int16_t n = 0; n < 7; ++n)
        if (kPictoKindOrder[n] == kind)
            return int16_t(n + 1);
    return 1;
}

// The inverse of PositionOfKind. A position outside 1 to 7, such as the 0 ValueOf gives for a
// missing item, becomes kind 50.
uint8_t KindOfPosition(int32_t position)
{
    return position >= 1 && position <= 7 ? kPictoKindOrder[position - 1] : kPictoKindOrder[0];
}

// The kind pop-up's menu made again from string list id; the number of kinds it offers.
int16_t RebuildKindMenu(DialogDataHandle data, int16_t id)
{
    const DialogItemRec* item = DialogItem(data, kKindItem);
    // With 0 kinds, each position is beyond the list, so PictoDialog falls back to position 1.
    if (!item || !item->control)
        return 0;
    const ControlRef control = item->control;
    FillPopupFromStrings(control, id);
    return int16_t(CountMenuItems(GetControlPopupMenuHandle(control)));
}

// The scratch element the example draws: the picture as its own fill, in the kind and placement shown.
void FillScratch(DialogDataHandle data, ElementRec* scratch)
{
    // The element lies in raw stack storage, so the fields not set below have to be cleared first.
    std::memset(static_cast<void*>(scratch), 0, sizeof *scratch);
    scratch->flags = kElemFlagSubTable;
    scratch->subTable = ExamplePic;
    scratch->attr.graphic.blendKind = uint8_t(KindOfPosition(ValueOf(data, kKindItem)) | kCurrentKind);
    // Positions start at 1 and codes at 0: position 4 is code 3, stored as 0x23 with shadows on.
    // The plot-frame option is not passed on, so the example looks the same with or without it.
    uint8_t placement = uint8_t(ValueOf(data, kPlacementItem) - 1);
    if (On(data, kShadowsItem))
        placement |= kOptionWithShadows;
    scratch->attr.graphic.shadeLevels = placement;
}

// Item 10: the picture drawn as the dialog shows it in a well; the grid kinds twice, one above the other.
int16_t ExampleDraw(DialogDataHandle data, int16_t item, const Rect*)
{
    const DialogItemRec* pane = DialogItem(data, item);
    if (!pane || !TheDialogWindow || !ExamplePic)
        return 1;
    const Rect area = pane->rect;
    const bool active = !pane->control || IsControlActive(pane->control);
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPortWindowPort(TheDialogWindow);
    Rect well = area;
    // The well reaches 10 pixels beyond the item on each side. RedrawExample invalidates the same
    // enlarged rectangle, so the two amounts must stay equal or the well's edge is not redrawn.
    InsetRect(&well, -10, -10);
    DrawThemeGenericWell(&well, active ? kThemeStateActive : kThemeStateInactive, true);

    alignas(8) char storage[sizeof(ElementRec)];
    ElementRec& scratch = *reinterpret_cast<ElementRec*>(storage);
    FillScratch(data, &scratch);
    const uint8_t kind = scratch.attr.graphic.blendKind & 0x7F;
    Rect copies[2] = {area, area};
    int copyCount = 1;
    if (kind == 54 || kind == 55) {
        // An area from 100 to 200 is split into 100 to 150 and 151 to 200, which leaves one empty
        // row between the copies.
        const int16_t middle = int16_t((area.top + area.bottom) / 2);
        copies[0].bottom = middle;
        copies[1].top = int16_t(middle + 1);
        copyCount = 2;
    }
    RgnHandle savedClip = NewRgn();
    GetClip(savedClip);
    // The loop narrows both the clip and this shared update rectangle to one copy at a time, so
    // both are kept here and put back afterwards.
    const LargeRectRec savedUpdate = LUpdateRect;
    for (int k = 0; k < copyCount; ++k) {
        RectToLargeRect(TheDialogWindow, &copies[k], &scratch.bounds);
        scratch.defRect = scratch.bounds;
        ClipRect(&copies[k]);
        whatWindow = TheDialogWindow;
        LUpdateRect = scratch.bounds;
        DrawPicto(TheDialogWindow, &scratch, nullptr);
        whatWindow = 0;
    }
    LUpdateRect = savedUpdate;
    SetClip(savedClip);
    DisposeRgn(savedClip);
    SetPort(saved);
    return 1;
}

void RedrawExample(DialogDataHandle data)
{
    if (const DialogItemRec* item = DialogItem(data, kExampleItem); item && (**data).window) {
        Rect r = item->rect;
        InsetRect(&r, -10, -10);
        InvalWindowRect((**data).window, &r);
    }
}

// The settings that mean nothing while "No pictograph" is on.
void ActivateSettings(DialogDataHandle data, bool active)
{
    // An item without a control is passed over. The copy button is not in the list, so the picture
    // can still be copied while "No pictograph" is on.
    for (int16_t n : {kPlacementItem, kKindItem, kPlotFrameItem, kShadowsItem, kExampleItem, kPatternsItem}) {
        const DialogItemRec* item = DialogItem(data, n);
        if (!item || !item->control)
            continue;
        if (active)
            ActivateControl(item->control);
        else
            DeactivateControl(item->control);
    }
    RedrawExample(data);
}

// Items 4 and 6.
int16_t PopupClick(DialogDataHandle data, int16_t item, ClickRec* click)
{
    TextFont(0);
    TextSize(0);
    GenericPopupClick(data, item, click);
    RedrawExample(data);
    return 1;
}

// The picture as a drawing on the application's clipboard.
void CopyPicture()
{
    const Handle serialised = SaveTable2(GetCurrentDocumentWindow(), ExamplePic, 0, 0);
    if (!serialised)
        return;
    const Handle record = NewHandleClear(kDeepCopyRecordSize);
    // Until SetOurClip is given the record, both handles belong to this function, so the
    // serialised table has to be disposed when no record can be made.
    if (!record) {
        DisposeHandle(serialised);
        return;
    }
    // The record refers to the table by the handle's 32-bit id, not by a pointer, in the four-byte
    // slot numbered kDeepCopyObjects.
    const uint32_t id = serialised.Id();
    std::memcpy(*record + 4 * kDeepCopyObjects, &id, sizeof id);
    SetOurClip(kClipDrawing, record, TrashDeepCopyClip);
}

// Items 7, 8, 9 and 11. A check box has turned itself over by the time its click comes.
int16_t CheckClick(DialogDataHandle data, int16_t item, ClickRec*)
{
    switch (item) {
    case kCopyItem:
        CopyPicture();
        break;
    case kNoneItem:
        // On already gives the new state, so turning the box on greys the settings and turning it
        // off brings them back.
        ActivateSettings(data, !On(data, kNoneItem));
        break;
    default:
        RedrawExample(data);
        break;
    }
    return 1;
}

}  // namespace

int16_t PictoDialog(GraphicElement* graphic, int16_t context, ElementTableHandle picture, int16_t* options)
{
    if (!graphic || !options)
        return 0;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    ExamplePic = picture;
    // A kind of 0, no pictograph so far, opens the dialog at natural size (50).
    const uint8_t current = uint8_t(graphic->blendKind & 0x7F) ? uint8_t(graphic->blendKind & 0x7F) : uint8_t(50);
    // The symbol test gets a copy, so the caller's attributes cannot change before OK.
    GraphicElement probe = *graphic;
    int16_t mode = 0;
    const bool justSymbols = context > 0 && IsJustSymbols(&probe, &mode);

    WindowRef dialog = 0;
    if (!GetADialog(kPictoDialog, &dialog, 0) || !dialog) {
        ExamplePic = nullptr;
        SetPort(saved);
        return 0;
    }
    TheDialogWindow = dialog;
    ReplaceQDProcs(dialog);
    const DialogDataHandle data = GetDialogData(dialog);
    DialogItem(data, 1)->clickProc = ProcedureID(OKProc);

    // The item's own list serves outside charts and for context 2, but a selection of only symbols
    // takes the symbol list even when the context is 2.
    int16_t kindList = DialogItem(data, kKindItem)->resID;
    if (justSymbols)
        kindList = kPictoSymbolKinds;
    else if (context > 0 && context != 2)
        kindList = kPictoChartKinds;

    if (context <= 0)
        SetItemFlagEX(data, kPlotFrameItem, kItemFlagDisabled, 2);
    if (*options & kPictoNoPatternChoice)
        SetItemFlagEX(data, kPatternsItem, kItemFlagDisabled, 2);
    // The menu has to be rebuilt before the kind is set, because the number of kinds it offers
    // limits the position.
    const int16_t kinds = RebuildKindMenu(data, kindList);

    // Symbols start at the third kind whatever the current one is. Otherwise a kind beyond the
    // offered list goes back to the first: kind 54 is position 6, which becomes 1 in a list of
    // five.
    int16_t position = justSymbols ? 3 : PositionOfKind(current);
    if (position > kinds)
        position = 1;
    SetItemValue(data, kKindItem, position);
    // The low four bits can also hold 10 to 15, which the pop-up does not offer; these show as
    // position 1. A shadeLevels of 0x23 shows position 4 with shadows on.
    const uint8_t code = graphic->shadeLevels & 0x0F;
    SetItemValue(data, kPlacementItem, code < kPlacementCount ? int16_t(code + 1) : int16_t(1));
    SetItemValue(data, kPlotFrameItem, (graphic->shadeLevels & kOptionPlotFrame) != 0);
    SetItemValue(data, kShadowsItem, (graphic->shadeLevels & kOptionWithShadows) != 0);
    SetItemValue(data, kPatternsItem, context > 2);

    // The example and the click procedures that redraw it are attached only when there is a
    // picture to draw.
    if (picture) {
        DialogItem(data, kExampleItem)->drawProc = ProcedureID(ExampleDraw);
        for (int16_t n : {kPlacementItem, kKindItem})
            DialogItem(data, n)->clickProc = ProcedureID(PopupClick);
        for (int16_t n : {kPlotFrameItem, kNoneItem, kShadowsItem, kCopyItem})
            DialogItem(data, n)->clickProc = ProcedureID(CheckClick);
    } else {
        SetItemFlagEX(data, kCopyItem, kItemFlagDisabled, 2);
    }

    ShowADialog(dialog);
    RunDialog(dialog);
    // The ending item and the settings are read from the dialog's data, so this must come before
    // CloseADialog.
    const bool accepted = (**data).endItem == 1;
    if (accepted) {
        if (On(data, kNoneItem)) {
            graphic->blendKind = 0;
            graphic->shadeLevels = 0;
            graphic->fillFlags &= uint8_t(~kFillChartPicto);
        } else {
            graphic->blendKind = uint8_t(KindOfPosition(ValueOf(data, kKindItem)) | kCurrentKind);
            uint8_t placement = uint8_t(ValueOf(data, kPlacementItem) - 1);
            if (On(data, kShadowsItem))
                placement |= kOptionWithShadows;
            // The box was set from shadeLevels even where it is greyed out, so outside charts an
            // incoming 0x10 survives OK.
            if (On(data, kPlotFrameItem))
                placement |= kOptionPlotFrame;
            graphic->shadeLevels = placement;
            if (On(data, kPatternsItem))
                *options = int16_t(*options | kPictoClearPatterns);
        }
    }
    if (DialogItemRec* item = DialogItem(data, kExampleItem); item && item->control)
        SetControlReference(item->control, 0);
    CloseADialog(dialog);
    TheDialogWindow = 0;
    ExamplePic = nullptr;
    SetPort(saved);
    return accepted ? 1 : 0;
}
