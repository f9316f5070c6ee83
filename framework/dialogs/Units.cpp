// Units.cpp - converting lengths between internal units and the unit a dialog shows.
#include "framework/dialogs/Units.h"

#include "formula/NumericRoutines.h"
#include "framework/dialogs/Counters.h"
#include "framework/dialogs/DialogItems.h"
#include "toolbox/cf/CFString.h"

namespace {

// Converts lengths by way of internal units, so a change of unit goes from the old unit to a
// length and from there to the new unit. InitUnits fills the pop-up, keeps the caller's conversion
// procedure in the item and records the unit shown. UnitsClick needs that record, because by the
// time it converts the pop-up already holds the new choice. The slots go by item number alone, so
// InitUnits has to set a slot before its pop-up is clicked.
int16_t s_OldUnits[kUnitsSlots];

}  // namespace

double UnitsPerInternal(int16_t unit)
{
    switch (unit) {
    case 1: return 7257;
    case 2: return 256;
    case 3: return 3072;
    case 4: return 3273.5;
    default: return 18432;
    }
}

double UnitsRound(double x)
{
    if (x == 0)
        return 0;
    // Adding just under a half before rounding pushes a remainder outwards: 9216 units in
    // centimetres are 1.2699463, scaled 12699.463, plus 0.499999 gives 12699.962, so 12700 and
    // 1.27.
    return x > 0 ? ROUND(10000 * x + 0.499999) / 10000 : ROUND(10000 * x - 0.499999) / 10000;
}

void LengthToCounterValue(int16_t unit, double length, double* out)
{
    if (out)
        *out = UnitsRound(length / UnitsPerInternal(unit));
}

void CounterValueToLength(int16_t unit, double value, double* out)
{
    if (out)
        *out = value * UnitsPerInternal(unit);
}

void SetOldUnits(int16_t item, int16_t unit)
{
    if (item >= 0 && item < kUnitsSlots)
        s_OldUnits[item] = unit;
}

int16_t GetOldUnits(int16_t item) { return item >= 0 && item < kUnitsSlots ? s_OldUnits[item] : 0; }

void InitUnits(DialogDataHandle data, int16_t n, MenuRef menu, int16_t menuValue, UnitsConvertProc* proc)
{
    DialogItemRec* item = DialogItem(data, n);
    if (!item)
        return;
    item->clickProc = ProcedureID(UnitsClick);
    if (item->control && menu) {
        // The control's own menu takes the units menu's items (a pop-up button keeps its menu).
        const ControlRef control = item->control;
        if (MenuRef own = GetControlPopupMenuHandle(control)) {
            // Emptied first, so a second call doesn't append the same units again.
            DeleteMenuItems(own, 1, CountMenuItems(own));
            for (MenuItemIndex i = 1; i <= CountMenuItems(menu); ++i) {
                CFStringRef text = nullptr;
                CopyMenuItemTextAsCFString(menu, i, &text);
                AppendMenuItemTextWithCFString(own, text, 0, 0, nullptr);
                if (text)
                    CFRelease(text);
            }
        }
        SetControl32BitMaximum(control, CountMenuItems(menu));
    }
    SetItemValue(data, n, menuValue);
    // The item is looked up again instead of using the pointer from before the menu and value
    // calls. UnitsClick turns this number back into the procedure.
    DialogItem(data, n)->auxValue = int32_t(ProcedureID(proc));
    // Menu items count from 1 and unit indexes from 0: menu value 3 is stored as unit 2.
    SetOldUnits(n, int16_t(menuValue - 1));
}

int16_t UnitsClick(DialogDataHandle data, int16_t n, ClickRec* click)
{
    const int16_t old = GetOldUnits(n);
    if (!GenericPopupClick(data, n, click))
        return 1;
    const DialogItemRec* item = DialogItem(data, n);
    if (!item)
        return 1;
    const int16_t unit = int16_t(item->value - 1);
    if (unit == old)
        return 1;
    UnitsConvertProc* proc = ProcedureOf<UnitsConvertProc>(ProcID(item->auxValue));
    const int16_t counter = int16_t(n + 1);
    CheckCounter(data, counter);
    double v = 0, length = 0;
    GetCounterValue(data, counter, &v);
    CounterValueToLength(old, v, &length);
    double value = 0, maximum = 0, minimum = 0, increment = 0;
    if (proc)
        proc(unit, length, &value, &maximum, &minimum, &increment);
    // The limits go in before the value, so the converted value is set against the new unit's
    // range.
    SetCounterRange(data, counter, &maximum, &minimum);
    SetCounterInc(data, counter, &increment, nullptr);
    SetCounterValue(data, counter, &value);
    SetOldUnits(n, unit);
    return 1;
}

int16_t InitUnitsCounter(DialogDataHandle data, const double* value, const double* maximum, const double* minimum,
                         const double* increment, int16_t counterItem)
{
    CounterRec setup{};
    setup.format = 0;
    setup.value = UnitsRound(value ? *value : 0);
    setup.maximum = maximum ? *maximum : 0;
    setup.minimum = minimum ? *minimum : 0;
    setup.increment = increment ? *increment : 0;
    InitCounter(data, counterItem, &setup);
    return 1;
}

int32_t UnitCounterValueToLength(DialogDataHandle data, int16_t counterItem, int16_t unit)
{
    CheckCounter(data, counterItem);
    double v = 0, length = 0;
    GetCounterValue(data, counterItem, &v);
    CounterValueToLength(unit, v, &length);
    // The cast drops the fraction, so 1.27 cm, 9216.39 units, gives 9216; rounding first keeps a
    // product a hair below a whole number from losing a unit.
    return int32_t(UnitsRound(length));
}
