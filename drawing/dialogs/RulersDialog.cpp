// RulersDialog.cpp - the rulers and grids dialog.
#include "drawing/dialogs/RulersDialog.h"

#include "drawing/dialogs/PopupChoice.h"

#include "chartdialogs/DialogDriver.h"
#include "chartdialogs/TickCounters.h"
#include "core/ResourceStrings.h"
#include "framework/dialogs/Counters.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/DialogLifeCycle.h"
#include "shell/MenuBar.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cmath>

namespace {

enum : int16_t {
    // These are the item numbers of the dialog resource. The two spacing items also tell
    // SaveGridSize which direction to write.
    kOK = 1,
    kUnitsItem = 4,
    kRulersItem = 5,
    kHSpacingItem = 12,
    kVLinesItem = 13,   // flag 0x02: vertical lines, one every horizontal step
    kHSnapItem = 14,
    kVSpacingItem = 15,
    kHLinesItem = 16,
    kVSnapItem = 17,
};

constexpr int16_t kUnitCount = 5;

// 1/256 point per unit, by the record's unit code.
constexpr double kUnitLength[kUnitCount] = {18432.0, 7257.0, 256.0, 3072.0, 3273.5};

// The order is minimum first, while SetCatPlacementCounter takes the maximum before the minimum;
// ShowCounter passes them by name to bridge the two.
struct UnitCounter {
    double minimum, maximum, step, reset;
};
constexpr UnitCounter kUnitCounters[kUnitCount] = {
    {0.1, 2, 0.05, 0.25},   // inch
    {0.1, 5, 0.2, 0.5},     // centimetre
    {4, 144, 4, 8},         // point
    {0.5, 12, 0.5, 1},      // pica
    {0.5, 12, 0.5, 1},      // cicero
};

// The unit code of a pop-up choice (1-5), inch for anything else.
int16_t CodeOf(int16_t unit) { return unit >= 1 && unit <= kUnitCount ? int16_t(unit - 1) : int16_t(0); }

// The record the running dialog edits (the dialog is modal: one at a time).
RulerRec* gEdited = nullptr;

// Looks up the range by CodeOf, so a unit outside 1 to 5 gets the inch range instead of reading
// past the table.
void ShowCounter(DialogDataHandle dialog, int16_t item, int16_t unit, double value)
{
    const UnitCounter& c = kUnitCounters[CodeOf(unit)];
    SetCatPlacementCounter(dialog, &value, &c.maximum, &c.minimum, &c.step, item);
}

}  // namespace

double UnitsToMicroPoints(int16_t unit, const double* length)
{
    // Unlike the display functions, which fall back to inch, an unknown unit gives 0 here. In unit
    // 1 a length of 0.25 gives 4608, and in unit 3 a length of 8 gives 2048.
    if (!length || unit < 1 || unit > kUnitCount)
        return 0;
    return *length * kUnitLength[unit - 1];
}

void InitUnitsMenu(DialogDataHandle dialog, int16_t unit)
{
    const DialogItemRec* item = DialogItem(dialog, kUnitsItem);
    if (MenuRef menu = item ? InstallAMenu(item->resID) : MenuRef()) {
        // All marks are cleared first, so only the chosen unit stays checked. If the menu cannot
        // be installed, the pop-up's value is still set.
        for (MenuItemIndex i = 1; i <= CountMenuItems(menu); ++i)
            CheckMenuItem(menu, i, false);
        CheckMenuItem(menu, MenuItemIndex(unit), true);
    }
    SetItemValue(dialog, kUnitsItem, unit);
}

void SetGridSize(DialogDataHandle dialog, int16_t item, int16_t unit, double spacing)
{
    EnableAnItem(dialog, item, 1);
    // The reverse of UnitsToMicroPoints: a spacing of 4608 in unit 1 is shown as 0.25. Both the
    // division and the range use CodeOf, so they agree on the unit.
    ShowCounter(dialog, item, unit, spacing / kUnitLength[CodeOf(unit)]);
}

void UnitChangeUpdate(DialogDataHandle dialog, int16_t item, int16_t unit)
{
    // Only the counter changes; the record keeps its spacing until SaveRulersGridsDialog accepts
    // an OK.
    ShowCounter(dialog, item, unit, kUnitCounters[CodeOf(unit)].reset);
}

int16_t RulerUnitsPopupClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!GenericPopupClick(dialog, item, click))
        return 0;
    // The unit is read back after the click has stored it. The menu's check mark and both counters
    // then follow it, since the counters' numbers are meaningful only in the pop-up's unit.
    const int16_t unit = int16_t(DialogItem(dialog, kUnitsItem)->value);
    InitUnitsMenu(dialog, unit);
    UnitChangeUpdate(dialog, kHSpacingItem, unit);
    UnitChangeUpdate(dialog, kVSpacingItem, unit);
    return 1;
}

int16_t InitRulersGridsDialog(DialogDataHandle dialog)
{
    // gEdited must be set before this is called. Item 17 is the highest number used here, and its
    // presence stands for that of the other items.
    if (!gEdited || !DialogItem(dialog, kVSnapItem))
        return 0;
    const RulerRec& r = *gEdited;
    DialogItem(dialog, kUnitsItem)->clickProc = ProcedureID(RulerUnitsPopupClick);
    DialogItem(dialog, kUnitsItem)->drawProc = ProcedureID(DrawMenuChoice);
    // The record's code goes from 0 and the pop-up from 1. Code 2 becomes unit 3; a code outside
    // the table, such as 9, becomes unit 1.
    const int16_t unit = int16_t(CodeOf(int16_t(r.units + 1)) + 1);
    InitUnitsMenu(dialog, unit);
    GenericCheckboxInit(dialog, kRulersItem, r.flags, kRulersShown);
    GenericCheckboxInit(dialog, kVLinesItem, r.flags, kVerticalGridLines);
    GenericCheckboxInit(dialog, kHLinesItem, r.flags, kHorizontalGridLines);
    GenericCheckboxInit(dialog, kHSnapItem, r.flags, kSnapHorizontal);
    GenericCheckboxInit(dialog, kVSnapItem, r.flags, kSnapVertical);
    SetGridSize(dialog, kVSpacingItem, unit, r.vSpacing);
    SetGridSize(dialog, kHSpacingItem, unit, r.hSpacing);
    return 1;
}

void SaveGridSize(DialogDataHandle dialog, int16_t item, RulerRec* record)
{
    // The unit is stored first because the conversion below reads it from the record. Both
    // spacings are saved with the same pop-up value, so the second call writes the same unit
    // again.
    record->units = uint8_t(CodeOf(int16_t(DialogItem(dialog, kUnitsItem)->value)));
    double value = 0;
    GetCounterValue(dialog, item, &value);
    const double exact = UnitsToMicroPoints(int16_t(record->units + 1), &value);
    // The whole spacing drops the fraction: 0.5 in unit 5 is exactly 1636.75 and is kept as 1636
    // beside the exact value.
    const int32_t whole = int32_t(std::trunc(exact));
    if (item == kHSpacingItem) {
        record->hSpacing = exact;
        record->spacing.h = whole;
    } else {
        record->vSpacing = exact;
        record->spacing.v = whole;
    }
}

int16_t SaveRulersGridsDialog(DialogDataHandle dialog, int16_t item)
{
    if (item != kOK || !gEdited)
        return 1;   // the record stays as it was
    // Answering 0 keeps DoRulersGridsDialog's loop going, so the user can correct the counter; 1
    // lets the dialog close.
    if (!CheckAllCounters(dialog))
        return 0;
    auto on = [&](int16_t n) { return DialogItem(dialog, n)->value != 0; };
    // The changes are made on a copy and stored in one assignment at the end, and the fields not
    // written here keep their values.
    RulerRec r = *gEdited;
    // The flags are built from the five check boxes alone, so a bit outside these five is not
    // carried over.
    r.flags = uint8_t((on(kRulersItem) ? kRulersShown : 0) | (on(kVLinesItem) ? kVerticalGridLines : 0) |
                      (on(kHLinesItem) ? kHorizontalGridLines : 0) | (on(kHSnapItem) ? kSnapHorizontal : 0) |
                      (on(kVSnapItem) ? kSnapVertical : 0));
    SaveGridSize(dialog, kHSpacingItem, &r);
    SaveGridSize(dialog, kVSpacingItem, &r);
    *gEdited = r;
    return 1;
}

void DisposeRulersGridsDialog(DialogDataHandle) {}

int16_t DoRulersGridsDialog(int16_t dialogId, int16_t titleIndex, RulerRec* record)
{
    if (!record)
        return 0;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    WindowRef window = 0;
    if (!GetADialog(dialogId, &window, 0) || !window) {
        SetPort(saved);
        return 0;
    }
    DialogDataHandle data = GetDialogData(window);
    // An earlier record is kept and put back on each way out after this point, so a nested run
    // does not leave gEdited on its own record.
    RulerRec* outer = gEdited;
    gEdited = record;
    if (!data || !InitRulersGridsDialog(data)) {
        gEdited = outer;
        CloseADialog(window);
        SetPort(saved);
        return 0;
    }
    unsigned char title[256] = {};
    QVGetIndString(title, kOptionTitleList, titleIndex);
    // An empty title string leaves the window with the title it was opened with.
    if (title[0])
        QVIntlSetWTitle(window, title);
    ShowADialog(window);
    int16_t item = 0;
    for (;;) {
        RunDialog(window);
        // The handle is compared before it is read, because data must not be used once the window
        // no longer has it.
        if (GetDialogData(window) != data) {
            item = 0;   // the loop ended with the dialog gone: nothing is kept
            window = 0;
            break;
        }
        item = (**data).endItem;
        // Cancel is accepted at once; OK is accepted only with valid counters, and otherwise the
        // same dialog runs again with the entries still in place.
        if (SaveRulersGridsDialog(data, item))
            break;
    }
    if (window) {
        DisposeRulersGridsDialog(data);
        CloseADialog(window);
    }
    gEdited = outer;
    SetPort(saved);
    return item;
}

int16_t RulersGridsDialog(int16_t level, RulerRec* record)
{
    // The level is set before the dialog opens and is not put back afterwards.
    gl_currentLevel = level;
    return DoRulersGridsDialog(kRulersGridsDialogID, kRulersGridsTitle, record) == kOK ? 1 : 0;
}
