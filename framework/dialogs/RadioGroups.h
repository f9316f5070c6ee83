// RadioGroups.h - radio buttons kept exclusive by a state array the dialog's owner supplies, and enable
// lists that turn other items on and off with the chosen button or a check box.
//
// | function                                                      | status |
// |---------------------------------------------------------------|--------|
// | InitRadioButtons, RadioButtonClick, ReadRadioButton,          | built  |
// | SetRadioButton                                                |        |
// | InitRadioButtonInteractions, EnableRadioButtionItems,         | built  |
// | EnableRadioButtionItems2                                      |        |
//
// The state array: one 16-bit entry per item (entry i - 1 for item i), ended by any negative value; 0 is
// not a radio button (and separates groups), 1 a button that is off, 2 the one that is on. A group is a
// run of non-zero entries. The toolkit keeps the last array, dialog data and enable lists given: they
// belong to the owner and must outlive their dialog's use of them.
// An enable list: a 16-bit key, then non-zero item numbers ended by 0; a negative number names the item
// of that absolute number and keeps it disabled.
#pragma once

#include "framework/dialogs/DialogData.h"

constexpr int16_t kInteractionSlots = 10;

int16_t InitRadioButtons(DialogDataHandle data, int16_t* states);
int16_t RadioButtonClick(DialogDataHandle data, int16_t item, ClickRec* click);
int16_t ReadRadioButton(int16_t* position, int16_t firstItem);
void SetRadioButton(int16_t position, int16_t firstItem);
// lists: a null-terminated array of enable lists, kept in slot 0 to 9 (others are not stored).
void InitRadioButtonInteractions(const int16_t* const* lists, int16_t slot);
void EnableRadioButtionItems(DialogDataHandle data, int16_t position, int16_t slot);
void EnableRadioButtionItems2(DialogDataHandle data, int16_t item, int16_t slot);
