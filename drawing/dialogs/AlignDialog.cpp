// AlignDialog.cpp - the align dialog (see the header).
#include "drawing/dialogs/AlignDialog.h"

#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/DialogLifeCycle.h"
#include "toolbox/quickdraw/QuickDraw.h"

namespace {

constexpr int16_t kSnapButton = 5;

// Check box item, its bit, and the other bits of its axis that it clears.
struct AlignBox {
    int16_t item;
    int16_t bit;
    int16_t others;
};
constexpr AlignBox kBoxes[] = {
    {6, kAlignLeft, kAlignCentreAcross | kAlignRight},
    {8, kAlignRight, kAlignLeft | kAlignCentreAcross},
    {11, kAlignCentreAcross, kAlignLeft | kAlignRight},
    {7, kAlignTop, kAlignCentreDown | kAlignBottom},
    {9, kAlignBottom, kAlignTop | kAlignCentreDown},
    {10, kAlignCentreDown, kAlignTop | kAlignBottom},
};

int16_t AlignState = 0;   // the word being built while the dialog runs; cleared at every opening

void SetChecks(DialogDataHandle data)
{
    for (const AlignBox& box : kBoxes)
        SetItemValue(data, box.item, (AlignState & box.bit) != 0);
}

// Items 6-11: the box's own bit turns over and the other bits of its axis go.
int16_t CheckBoxProc(DialogDataHandle data, int16_t item, ClickRec*)
{
    for (const AlignBox& box : kBoxes)
        if (box.item == item)
            AlignState = int16_t((AlignState ^ box.bit) & ~box.others);
    SetChecks(data);
    return 1;
}

// Item 5 ends the dialog as a button does.
int16_t SnapClick(DialogDataHandle data, int16_t item, ClickRec*)
{
    (**data).endItem = item;
    (**data).running = 0;
    return 1;
}

}  // namespace

int16_t AlignDialog()
{
    GrafPtr saved = nullptr;
    GetPort(&saved);
    AlignState = 0;
    WindowRef dialog = 0;
    if (!GetADialog(kAlignDialog, &dialog, 0) || !dialog) {
        SetPort(saved);
        return 0;
    }
    const DialogDataHandle data = GetDialogData(dialog);
    for (const AlignBox& box : kBoxes)
        DialogItem(data, box.item)->clickProc = ProcedureID(CheckBoxProc);
    DialogItem(data, kSnapButton)->clickProc = ProcedureID(SnapClick);
    SetChecks(data);
    ShowADialog(dialog);
    RunDialog(dialog);
    const int16_t ending = (**data).endItem;
    CloseADialog(dialog);
    SetPort(saved);
    if (ending == kSnapButton)
        return int16_t(AlignState | kAlignToGrid);
    if (ending == 1)
        return AlignState;
    AlignState = 0;
    return 0;
}
