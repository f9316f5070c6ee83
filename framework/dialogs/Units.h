// Units.h - lengths typed in a unit chosen from a pop-up: a units pop-up item followed by the counter
// item (its number + 1) that holds the length in the unit shown. Lengths are internal units, 1/256 point.
//
// | function                                                    | status |
// |-------------------------------------------------------------|--------|
// | LengthToCounterValue, CounterValueToLength, UnitsRound      | built  |
// | SetOldUnits, GetOldUnits, InitUnits, UnitsClick             | built  |
// | InitUnitsCounter, UnitCounterValueToLength                  | built  |
//
// Unit index: 0 inch (18432 internal units), 1 centimetre (7257), 2 point (256), 3 pica (3072), 4 cicero
// (3273.5); any other index converts as inches. The index is the pop-up's menu item less 1.
#pragma once

#include "framework/dialogs/DialogData.h"
#include "toolbox/menus/Menus.h"

// Gives the counter's value, limits and step in unit for a length in internal units.
using UnitsConvertProc = int16_t(int16_t unit, double length, double* value, double* maximum, double* minimum,
                                 double* increment);

constexpr int16_t kUnitsSlots = 100;   // pop-ups of items 0 to 99

double UnitsPerInternal(int16_t unit);
void LengthToCounterValue(int16_t unit, double length, double* out);
void CounterValueToLength(int16_t unit, double value, double* out);
// Rounded to four decimals: to the next step away from zero unless within 0.000001 of a step.
double UnitsRound(double x);
void SetOldUnits(int16_t item, int16_t unit);
int16_t GetOldUnits(int16_t item);
void InitUnits(DialogDataHandle data, int16_t item, MenuRef menu, int16_t menuValue, UnitsConvertProc* proc);
int16_t UnitsClick(DialogDataHandle data, int16_t item, ClickRec* click);
int16_t InitUnitsCounter(DialogDataHandle data, const double* value, const double* maximum, const double* minimum,
                         const double* increment, int16_t counterItem);
int32_t UnitCounterValueToLength(DialogDataHandle data, int16_t counterItem, int16_t unit);
