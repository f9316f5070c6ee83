// RadioGroups.cpp - exclusive radio groups over the owner's state array; enable lists.
#include "framework/dialogs/RadioGroups.h"

#include "framework/dialogs/DialogItems.h"
#include "toolbox/windows/Windows.h"

#include <cstdlib>

namespace {

// Keeps radio groups exclusive through the owner's state array, and enables or disables items from
// per-slot lists. InitRadioButtons comes first, since the click, read and set functions work on
// the last array it was given; clicks and SetRadioButton change both the item values and the
// array, while ReadRadioButton looks only at the array.
int16_t* radioData;
DialogDataHandle rDialogData;
const int16_t* const* interactions[kInteractionSlots];

bool Disabled(DialogDataHandle data, int16_t n)
{
    const DialogItemRec* item = DialogItem(data, n);
    return item && (item->flags & kItemFlagDisabled);
}

// Enables or disables item |c| and invalidates it when its state changed.
void Apply(DialogDataHandle data, int16_t c, bool enable)
{
    const int16_t n = int16_t(std::abs(c));
    if (!DialogItem(data, n))
        return;
    const bool before = Disabled(data, n);
    // Mode 3 clears the disabled flag and mode 2 sets it; comparing with the state before avoids a
    // needless redraw.
    SetItemFlagEX(data, n, kItemFlagDisabled, enable ? 3 : 2);
    if (Disabled(data, n) != before)
        InvalWindowRect((**data).window, &DialogItem(data, n)->rect);
}

// Unkeyed, it applies each list in the slot and enables only items of lists whose key matches:
// with {1,5,0} and {2,6,-7,0}, key 2 disables 5, enables 6 and disables 7. Keyed, it touches only
// matching lists and follows |on|.
void ApplyLists(DialogDataHandle data, int16_t slot, int16_t key, bool keyed, bool on)
{
    if (slot < 0 || slot >= kInteractionSlots || !interactions[slot])
        return;
    for (const int16_t* const* list = interactions[slot]; *list; ++list) {
        const int16_t* entry = *list;
        const bool matches = entry[0] == key;
        if (keyed && !matches)
            continue;
        for (const int16_t* c = entry + 1; *c != 0; ++c)
            Apply(data, *c, (keyed ? on : matches) && *c > 0);
    }
}

}  // namespace

int16_t InitRadioButtons(DialogDataHandle data, int16_t* states)
{
    radioData = states;
    rDialogData = data;
    int16_t last = 0;
    for (int16_t i = 0; states && states[i] >= 0; ++i) {
        const int16_t n = int16_t(i + 1);
        DialogItemRec* item = DialogItem(data, n);
        if (!item)
            break;
        // States {0,1,2,-1} give items 2 and 3 the click handler, turn item 3 on and return 3.
        if (states[i] != 0)
            item->clickProc = ProcedureID(RadioButtonClick);
        if (states[i] > 1) {
            SetItemValue(data, n, 1);
            last = n;
        }
    }
    return last;
}

int16_t RadioButtonClick(DialogDataHandle data, int16_t n, ClickRec* click)
{
    if (!click || !radioData || n < 1)
        return 0;
    // Walks back to the start of the clicked button's run. With {0,1,2,1,0} a click on item 4 goes
    // back to entry 1, clears items 2 to 4, then turns item 4 on.
    int16_t start = int16_t(n - 1);
    while (start > 0 && radioData[start - 1] != 0)
        --start;
    for (int16_t i = start; radioData[i] > 0; ++i) {
        SetItemValue(data, int16_t(i + 1), 0);
        radioData[i] = 1;
    }
    SetItemValue(data, n, 1);
    radioData[n - 1] = 2;
    (**data).endItem = n;
    return 1;
}

int16_t ReadRadioButton(int16_t* position, int16_t firstItem)
{
    if (!radioData || firstItem < 1)
        return position ? *position : 0;
    // The position counts from 1 at firstItem, not from the dialog's first item. With no button
    // on, *position stays as it was and is returned.
    for (int16_t i = int16_t(firstItem - 1), p = 1; radioData[i] > 0; ++i, ++p)
        if (radioData[i] == 2) {
            if (position)
                *position = p;
            return p;
        }
    return position ? *position : 0;
}

void SetRadioButton(int16_t position, int16_t firstItem)
{
    if (!radioData || firstItem < 1)
        return;
    for (int16_t i = int16_t(firstItem - 1); radioData[i] >= 1; ++i) {
        if (rDialogData)
            SetItemValue(rDialogData, int16_t(i + 1), 0);
        radioData[i] = 1;
    }
    // Position 2 in a group starting at item 5 is item 6, entry 5. The position must lie inside
    // the group, as it becomes an array index.
    const int16_t on = int16_t(firstItem + position - 1);
    if (rDialogData)
        SetItemValue(rDialogData, on, 1);
    radioData[on - 1] = 2;
}

void InitRadioButtonInteractions(const int16_t* const* lists, int16_t slot)
{
    if (slot >= 0 && slot < kInteractionSlots)
        interactions[slot] = lists;
}

void EnableRadioButtionItems(DialogDataHandle data, int16_t position, int16_t slot)
{
    ApplyLists(data, slot, position, false, false);
}

void EnableRadioButtionItems2(DialogDataHandle data, int16_t n, int16_t slot)
{
    const DialogItemRec* item = DialogItem(data, n);
    if (!item)
        return;
    // Reads the item's present value, so a check box must be toggled before this call.
    ApplyLists(data, slot, n, true, item->value != 0);
}
