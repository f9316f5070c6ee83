// DialogDriver.cpp - check boxes set from flag words.
#include "chartdialogs/DialogDriver.h"

#include "framework/dialogs/DialogItems.h"

int16_t GenericCheckboxInit(DialogDataHandle dialog, int16_t item, int32_t value, int32_t mask)
{
    const int16_t on = (value & mask) != 0 ? 1 : 0;
    SetItemValue(dialog, item, on);
    return on;
}
