// DialogDriver.h - what the chart option dialogs share of their driver: setting check boxes from flag
// words.
//
// | function            | status |
// |---------------------|--------|
// | GenericCheckboxInit | built  |
#pragma once

#include "framework/dialogs/DialogData.h"

#include <cstdint>

// Sets check box item to 1 when value AND mask is non-zero, else to 0 (its control follows); answers it.
int16_t GenericCheckboxInit(DialogDataHandle dialog, int16_t item, int32_t value, int32_t mask);
