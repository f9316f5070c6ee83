// AxisControls.cpp - the axis dialogs' shared controls and their axis records (see the header).
#include "chartdialogs/AxisControls.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "core/SparseList.h"
#include "chartdialogs/DialogDriver.h"
#include "chartdialogs/TickCounters.h"
#include "core/ResourceStrings.h"
#include "framework/Alerts.h"
#include "framework/dialogs/Counters.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/Units.h"
#include "shell/preferences/Preferences.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/menus/Menus.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Height of an equilateral triangle over its side. FrameWithLength turns a ternary plot's width
// into its height with it: a width of 1000 gives 866 once the fraction is cut.
constexpr double kSqrt3Half = 0.8660254037844386;

// A ternary chart's plot frame width when its length counter was set up.
int32_t stc_oldLength = 0;

// Returns 0 for a failed read (a positive status), -1 for a defaulted record and 1 otherwise.
// Since -1 counts as true, callers must test for 0 or use !, not compare with 1. The record is
// zeroed first, so a failed read does not leave the caller's old values in it.
int16_t ReadAxis(int16_t number, AxisRec* axis)
{
    *axis = AxisRec{};
    const OSErr status = GetFormat(int16_t(-kPartAxis), number, 0, axis, sizeof *axis);
    return status > 0 ? 0 : status == kChartDefaulted ? -1 : 1;
}

bool RunsAcross(int16_t axis) { return axis == 3 || axis == 4; }

// The pop-up takes menu 72 (which must be in the menu list) as its menu.
bool AttachUnitsMenu(DialogDataHandle dialog, int16_t popup)
{
    // GetMenuHandle looks in the menu list, so this fails until the menu has been installed, which
    // InitAxisLengthUnits does just before its call.
    const MenuRef menu = GetMenuHandle(kAxisUnitsMenu);
    DialogItemRec* item = DialogItem(dialog, popup);
    if (!menu || !item)
        return false;
    item->resID = kAxisUnitsMenu;
    // A control's value is held within its maximum, so the maximum has to cover the whole menu
    // before a caller sets the pop-up's value.
    if (item->control)
        SetControl32BitMaximum(item->control, CountMenuItems(menu));
    return true;
}

double CounterNow(DialogDataHandle dialog, int16_t counter)
{
    double value = 0;
    GetCounterValue(dialog, counter, &value);
    return value;
}

}  // namespace

namespace {

// The units each units pop-up showed when its dialog had set it up, so that a save can tell a choice the
// user made from one the dialog made (the ruler's units shown in place of the stored ones).
struct UnitsShownRec {
    // Half of the key, with popup. A null handle marks a free slot; the table has static storage,
    // so its slots start out null without an initializer.
    DialogDataHandle dialog;
    int16_t popup = 0;
    int16_t value = 0;
};
UnitsShownRec stc_unitsShown[8];

}  // namespace

// Call this after the pop-up has its final value, since it records what the item holds now. The
// slot taken is the one already kept for this pair, else one that is empty or whose dialog handle
// is no longer valid, else slot 0, whose old entry is lost.
void RememberUnitsShown(DialogDataHandle dialog, int16_t popup)
{
    UnitsShownRec* slot = nullptr;
    for (UnitsShownRec& shown : stc_unitsShown)
        if (!slot && shown.dialog == dialog && shown.popup == popup)
            slot = &shown;
    for (UnitsShownRec& shown : stc_unitsShown)
        if (!slot && (!shown.dialog || !IsValidHdl(Handle(shown.dialog))))
            slot = &shown;
    if (!slot)
        slot = &stc_unitsShown[0];
    *slot = UnitsShownRec{dialog, popup, ItemValueOf(dialog, popup)};
}

// A pair that was not remembered, or lost its slot, answers false, so a save then treats the
// pop-up's value as the user's choice.
bool UnitsUntouched(DialogDataHandle dialog, int16_t popup)
{
    for (const UnitsShownRec& shown : stc_unitsShown)
        if (shown.dialog == dialog && shown.popup == popup)
            return shown.value == ItemValueOf(dialog, popup);
    return false;
}

int16_t ItemValueOf(DialogDataHandle dialog, int16_t n)
{
    const DialogItemRec* item = DialogItem(dialog, n);
    return item ? int16_t(item->value) : int16_t(0);
}

bool ItemIsLive(DialogDataHandle dialog, int16_t n)
{
    const DialogItemRec* item = DialogItem(dialog, n);
    return item && !(item->flags & (kItemFlagHidden | kItemFlagDisabled));
}

void SetItemLive(DialogDataHandle dialog, int16_t n, bool live)
{
    // With the flag kItemFlagDisabled, 2 turns it on (the item is disabled) and 3 turns it off.
    SetItemFlagEX(dialog, n, kItemFlagDisabled, live ? 3 : 2);
}

// Changes the mask's bits alone and returns the state of the box, not success or failure.
int16_t GenericCheckboxSave(DialogDataHandle dialog, int16_t item, uint32_t* flags, uint32_t mask)
{
    const bool on = ItemValueOf(dialog, item) != 0;
    *flags = on ? (*flags | mask) : (*flags & ~mask);
    return on ? 1 : 0;
}

// The box shows the opposite of the flag, but the result is the flag's own state: with value 4 and
// mask 4 the box is cleared and 1 is returned.
int16_t ReverseGenericCheckboxInit(DialogDataHandle dialog, int16_t item, int32_t value, int32_t mask)
{
    const int16_t set = (value & mask) != 0 ? 1 : 0;
    SetItemValue(dialog, item, set ? 0 : 1);
    return set;
}

// Inverse of the set-up above, except that the result is the state of the box. With flags 5, mask
// 4 and the box on, flags becomes 1 and the result is 1.
int16_t ReverseGenericCheckboxSave(DialogDataHandle dialog, int16_t item, uint32_t* flags, uint32_t mask)
{
    const bool on = ItemValueOf(dialog, item) != 0;
    *flags = on ? (*flags & ~mask) : (*flags | mask);
    return on ? 1 : 0;
}

int16_t SetAxisRecord(const AxisRec* axis)
{
    // SetFormat gets a copy, so the caller's const record cannot be altered through the buffer.
    AxisRec copy = *axis;
    return SetFormat(int16_t(-kPartAxis), gl_currentOrientation, 0, &copy, sizeof copy) > 0 ? 0 : 1;
}

int16_t GetOriginalValueAxisFormats(AxisRec* own, AxisRec* partner, AxisRec* third)
{
    const int16_t axis = gl_currentOrientation;
    const int16_t partnerNumber = axis == 3 ? (gl_is3D ? 5 : 1) : axis == 1 ? 3 : 1;
    const int16_t thirdNumber = axis == 3 ? 1 : axis == 1 ? 5 : 3;
    const int16_t result = ReadAxis(axis, own);
    // Any failed read fails the whole call. A defaulted partner or third record is not reported;
    // the -1 comes from own alone. On a two-dimensional chart third is left untouched.
    if (result == 0 || ReadAxis(partnerNumber, partner) == 0)
        return 0;
    if (gl_is3D && third && ReadAxis(thirdNumber, third) == 0)
        return 0;
    return result;
}

int16_t GetExtraValueAxisFormats(AxisRec* own, AxisRec* partner)
{
    const int16_t result = ReadAxis(gl_currentOrientation, own);
    if (result == 0 || ReadAxis(gl_currentOrientation == 4 ? 1 : 3, partner) == 0)
        return 0;
    return result;
}

int16_t AddedAxisExists(int16_t axis)
{
    OverlayInfoRec info{};
    if (GetFormat(kPartOverlayInfo, 0, 0, &info, sizeof info) > 0 || info.overlayType == 0)
        return 0;
    // Bit 0x1 stands for axis 2 and bit 0x2 for axis 4; other axis numbers give 0 whatever the
    // flags hold.
    return (axis == 2 && (info.flags & 0x1)) || (axis == 4 && (info.flags & 0x2)) ? 1 : 0;
}

int16_t OverlayChartType()
{
    OverlayInfoRec info{};
    return GetFormat(kPartOverlayInfo, 0, 0, &info, sizeof info) > 0 ? int16_t(0) : info.overlayType;
}

void InitDataOnAxisCheck(DialogDataHandle dialog, uint32_t flags, int16_t item)
{
    if (flags & kAxisFlagOnTicksFixed)
        SetItemFlagEX(dialog, item, kItemFlagDisabled, 2);
    else
        GenericCheckboxInit(dialog, item, int32_t(flags), int32_t(kAxisFlagOnTicks));
}

void SaveDataOnAxisCheck(DialogDataHandle dialog, AxisRec* axis, int16_t item)
{
    // InitDataOnAxisCheck disabled this box without giving it a value from the flags, so its value
    // must not be stored.
    if (axis->flags & kAxisFlagOnTicksFixed)
        return;
    uint32_t flags = axis->flags;
    GenericCheckboxSave(dialog, item, &flags, kAxisFlagOnTicks);
    axis->flags = flags;
}

int16_t SaveReverseOrderCheck(DialogDataHandle dialog, AxisRec* axis, const AxisRec* partner, int16_t item)
{
    const bool on = ItemValueOf(dialog, item) != 0;
    // Unchanged order leaves the crossing value alone, so saving twice does not reset it.
    if (on == ((axis->flags & kAxisFlagReversed) != 0))
        return 1;
    axis->flags = on ? (axis->flags | kAxisFlagReversed) : (axis->flags & ~kAxisFlagReversed);
    if (partner->flags & kAxisFlagCrossAtValue)
        return 1;
    const ChartReal end = (partner->flags & kAxisFlagCrossAtEnd) ? axis->alpha : axis->omega;
    // In this record breakStart and breakEnd hold crossing values: axes 2 and 4 use breakEnd, the
    // others breakStart.
    if (gl_currentOrientation == 2 || gl_currentOrientation == 4)
        axis->breakEnd = end;
    else
        axis->breakStart = end;
    return 1;
}

// The strings are Pascal strings with a length byte in front, hence the 256 bytes the caller must
// supply. The text buffer keeps the full string while the item gets the cut one: 200 bytes in the
// resource leave 127 in the item.
DialogItemRec* TakeDialogText(DialogDataHandle dialog, int16_t stringIndex, int16_t n, unsigned char* text)
{
    QVGetIndString(text, kChartDialogTexts, stringIndex);
    DialogItemRec* item = DialogItem(dialog, n);
    if (!item || text[0] == 0)
        return nullptr;
    const size_t length = std::min<size_t>(text[0], kDialogItemTextSize - 1);
    item->text[0] = uint8_t(length);
    std::memcpy(item->text + 1, text + 1, length);
    return item;
}

void ChangeRadioText(DialogDataHandle dialog, int16_t stringIndex, int16_t n)
{
    unsigned char text[256] = {};
    DialogItemRec* item = TakeDialogText(dialog, stringIndex, n, text);
    if (!item || !item->control)
        return;
    // The length comes from the item, not from text[0], so that the title is cut at the same place
    // as the item's text.
    const size_t length = item->text[0];
    // Bytes that are not valid UTF-8 give a null string; the control then keeps its old title
    // although the item's text has changed.
    if (CFStringRef title = CFStringCreateWithBytes(nullptr, text + 1, CFIndex(length), kCFStringEncodingUTF8, false)) {
        SetControlTitleWithCFString(item->control, title);
        CFRelease(title);
    }
}

// ---- lengths and offsets with units ----

void AxisLengthToCounterValue(int16_t units, double length, double* value, double* maximum, double* minimum,
                              double* step)
{
    // The maxima for inches, points and picas are one length: 100 inches, 7200 points, 600 picas.
    // Their steps agree too, half an inch being 36 points or 3 picas. Code 0 and any unknown code
    // take the inch values.
    switch (units) {
    case 1:
        *maximum = 253.98925175692435, *minimum = 0.03937174479166667, *step = 0.5;
        break;
    case 2:
        *maximum = 7200, *minimum = 0.001388888888888889, *step = 36;
        break;
    case 3:
        *maximum = 600, *minimum = 0.01666666666666667, *step = 3;
        break;
    case 4:
        *maximum = 563.0670536123415, *minimum = 0.017759874131944447, *step = 2.815315315;
        break;
    default:
        *maximum = 100, *minimum = 0.1, *step = 0.5;
        break;
    }
    // Example: a length of 18432 is 72 points, so the counter value is 1 in inches, 72 in points
    // and 6 in picas.
    LengthToCounterValue(units, length, value);
}

// Run this before InitAxisLength, which needs the units code returned here. The menu is installed
// first because attaching looks it up in the menu list; DeleteAxisLengthUnits removes it again.
int16_t InitAxisLengthUnits(DialogDataHandle dialog, int16_t popup, int16_t axis, int16_t* units)
{
    if (!InstallAMenu(kAxisUnitsMenu) || !AttachUnitsMenu(dialog, popup))
        return 0;
    int16_t code = 0;
    if (GetFormat(int16_t(-kPartAxisLength), axis, 0, &code, sizeof code) > 0)
        return 0;
    *units = code;
    // Menu items count from 1 and units codes from 0. The code is also noted as the old units,
    // from which the next change of units converts.
    SetItemValue(dialog, popup, int16_t(code + 1));
    SetOldUnits(popup, code);
    return 1;
}

void DeleteAxisLengthUnits() { RemoveAMenu(kAxisUnitsMenu); }

void InitAxisLength(DialogDataHandle dialog, int16_t counter, int16_t, const int16_t* units)
{
    const LargeRectRec frame = theChart.plotFrame;
    double length = 0;
    if (theChartType == kChartTypeTernary) {
        length = double(frame.right) - frame.left;
        // Kept as a whole number so that FrameWithLength can tell whether the length really
        // changed.
        stc_oldLength = int32_t(length);
    } else {
        length = RunsAcross(gl_currentOrientation) ? double(frame.right) - frame.left : double(frame.bottom) - frame.top;
    }
    double value = 0, maximum = 0, minimum = 0, step = 0;
    AxisLengthToCounterValue(*units, length, &value, &maximum, &minimum, &step);
    SetCatPlacementCounter(dialog, &value, &maximum, &minimum, &step, counter);
    // The counter is first filled in the stored units and then converted to the ruler's, so the
    // pop-up must be the item just before the counter. The caller's units code stays the stored
    // one.
    const int16_t ruler = theRuler[0];
    if (ruler != *units) {
        SetItemValue(dialog, int16_t(counter - 1), int16_t(ruler + 1));
        ChangeUnits(dialog, int16_t(counter - 1), *units, ruler);
    }
    // Must follow the switch to the ruler's units; otherwise that switch would look like the
    // user's choice and be saved.
    RememberUnitsShown(dialog, int16_t(counter - 1));
}

namespace {

// The plot frame with a length typed into counter (in units) for the axis edited.
LargeRectRec FrameWithLength(DialogDataHandle dialog, int16_t counter, int16_t units, bool* changed)
{
    double length = 0;
    // The units must be those the counter shows now, which is what SaveAxisLengthUnits hands back;
    // the stored code may differ.
    CounterValueToLength(units, CounterNow(dialog, counter), &length);
    LargeRectRec frame = theChart.plotFrame;
    *changed = true;
    if (theChartType == kChartTypeTernary) {
        if (int32_t(length) == stc_oldLength) {
            *changed = false;
            return frame;
        }
        // Left and top stay fixed. A ternary length of 1000 moves right to left + 1000 and bottom
        // to top + 866, keeping the triangle's proportions.
        frame.right = int32_t(frame.left + length);
        frame.bottom = int32_t(frame.top + kSqrt3Half * length);
    } else if (RunsAcross(gl_currentOrientation)) {
        frame.right = int32_t(frame.left + length);
    } else {
        frame.bottom = int32_t(frame.top + length);
    }
    return frame;
}

}  // namespace

// Must run before SaveAxisLength, which reads the counter through the units set here. They are
// handed back even when nothing is written. An equal code is skipped only if the read returned 0;
// after a defaulted read a code the user chose is written.
int16_t SaveAxisLengthUnits(DialogDataHandle dialog, int16_t popup, int16_t axis, int16_t* units)
{
    int16_t stored = 0;
    const OSErr read = GetFormat(int16_t(-kPartAxisLength), axis, 0, &stored, sizeof stored);
    if (read > 0)
        return 0;
    const int16_t code = int16_t(ItemValueOf(dialog, popup) - 1);
    *units = code;   // what the counter shows its length in
    // The units only say how the length is shown: a pop-up the user left as the dialog set it up (the
    // ruler's units, say) keeps the stored units.
    if (UnitsUntouched(dialog, popup) || (read == 0 && code == stored))
        return 1;
    int16_t write = code;
    return SetFormat(int16_t(-kPartAxisLength), axis, 0, &write, sizeof write) > 0 ? 0 : 1;
}

void SaveAxisLength(DialogDataHandle dialog, int16_t counter, int16_t, const int16_t* units)
{
    // A length the user did not touch is the frame's as it was: nothing is rounded through the units.
    if (!CounterEdited(dialog, counter))
        return;
    bool changed = false;
    LargeRectRec frame = FrameWithLength(dialog, counter, *units, &changed);
    if (changed)
        SetPlotFrame(&frame);
}

void PutPlotFrameBack(const LargeRectRec* frame)
{
    ChartListRec now{};
    // The frame is compared with the one in the chart list, not with theChart. Without a list or a
    // readable entry nothing is restored.
    if (!theChartList || GetListItem(theChartList, 0, theChartID, &now, sizeof now) != noErr)
        return;
    if (std::memcmp(&now.plotFrame, frame, sizeof *frame) != 0)
        SetPlotFrame(frame);
}

int16_t Init3DAxisLength(DialogDataHandle dialog, int16_t counter, int16_t, const int16_t* units)
{
    Options3dRec options{};
    if (GetFormat(kPartOptions3d, 0, 0, &options, sizeof options) > 0)
        return 0;
    // The slots are 0 for axis 3, 1 for axis 1 and 2 for any other axis. Save3DAxisLength uses the
    // same order but goes by its axis argument, so both must name the same axis.
    const int slot = gl_currentOrientation == 3 ? 0 : gl_currentOrientation == 1 ? 1 : 2;
    double value = 0, maximum = 0, minimum = 0, step = 0;
    AxisLengthToCounterValue(*units, options.boxExtent[slot], &value, &maximum, &minimum, &step);
    SetCatPlacementCounter(dialog, &value, &maximum, &minimum, &step, counter);
    RememberUnitsShown(dialog, int16_t(counter - 1));
    return 1;
}

int16_t Save3DAxisLength(DialogDataHandle dialog, int16_t counter, int16_t axis, const int16_t* units)
{
    Options3dRec options{};
    if (GetFormat(kPartOptions3d, 0, 0, &options, sizeof options) > 0)
        return 0;
    if (!CounterEdited(dialog, counter))
        return 1;   // the stored length stays whole
    double length = 0;
    CounterValueToLength(*units, CounterNow(dialog, counter), &length);
    const int slot = axis == 3 ? 0 : axis == 1 ? 1 : 2;
    // Converting a double outside the int32_t range is undefined, hence the clamp; a negative
    // length becomes 0.
    options.boxExtent[slot] = int32_t(std::clamp(length, 0.0, 2147483647.0));
    return SetFormat(kPartOptions3d, 0, 0, &options, sizeof options) > 0 ? 0 : 1;
}

// Unlike InitAxisLengthUnits this does not install the menu, so it must already be in the menu
// list or the call returns 0.
int16_t InitAxisOffsetUnits(DialogDataHandle dialog, int16_t popup, int16_t axis)
{
    if (!AttachUnitsMenu(dialog, popup))
        return 0;
    AxisRec record;
    if (!ReadAxis(axis, &record))
        return 0;
    SetOldUnits(popup, record.offsetUnits);
    int16_t shown = record.offsetUnits;
    // Zero reads as 0 in any unit, so the pop-up can show the preferences' unit without converting
    // the value. The record keeps its stored code.
    if (record.axisOffset == 0 && currentPrefs)
        shown = (**currentPrefs).drawingGrid.unit;
    SetItemValue(dialog, popup, int16_t(shown + 1));
    return 1;
}

int16_t InitAxisOffset(DialogDataHandle dialog, int16_t counter, int16_t axis)
{
    AxisRec record;
    if (!ReadAxis(axis, &record))
        return 0;
    double value = 0, maximum = 0, minimum = 0, step = 0;
    AxisLengthToCounterValue(record.offsetUnits, record.axisOffset, &value, &maximum, &minimum, &step);
    // An offset can lie on either side of the axis, so the range is made symmetric and the step
    // finer: in inches it runs from -100 to 100 by 0.05.
    minimum = -maximum;
    step /= 10;
    SetCatPlacementCounter(dialog, &value, &maximum, &minimum, &step, counter);
    const int16_t ruler = theRuler[0];
    if (ruler != record.offsetUnits) {
        SetItemValue(dialog, int16_t(counter - 1), int16_t(ruler + 1));
        ChangeUnits(dialog, int16_t(counter - 1), record.offsetUnits, ruler, true);
    }
    RememberUnitsShown(dialog, int16_t(counter - 1));
    return 1;
}

namespace {

// The record a save procedure changes: the one given, else the axis's own, read here and written back
// when the edit changed it. 0 when the read or the write failed.
template <typename Edit>
int16_t EditOffsetRecord(int16_t axis, AxisRec* record, Edit edit)
{
    // A record passed in is changed in memory only, and writing it is left to the caller.
    if (record) {
        edit(record);
        return 1;
    }
    AxisRec own;
    if (!ReadAxis(axis, &own))
        return 0;
    const AxisRec before = own;
    edit(&own);
    // An edit that changed nothing is not written back.
    if (std::memcmp(&before, &own, sizeof own) == 0)
        return 1;
    return SetFormat(int16_t(-kPartAxis), axis, 0, &own, sizeof own) > 0 ? 0 : 1;
}

}  // namespace

// For an untouched pop-up without a record, the empty edit still reads the axis, so an unreadable
// one returns 0, and it writes nothing.
int16_t SaveAxisOffsetUnits(DialogDataHandle dialog, int16_t popup, int16_t axis, AxisRec* record)
{
    // A pop-up left as the dialog set it up (the preferences' or the ruler's units) keeps the stored units.
    if (UnitsUntouched(dialog, popup))
        return record ? 1 : EditOffsetRecord(axis, record, [](AxisRec*) {});
    const int16_t units = int16_t(ItemValueOf(dialog, popup) - 1);
    return EditOffsetRecord(axis, record, [&](AxisRec* target) { target->offsetUnits = units; });
}

int16_t SaveAxisOffset(DialogDataHandle dialog, int16_t counter, int16_t axis, AxisRec* record)
{
    if (!CounterEdited(dialog, counter))
        return record ? 1 : EditOffsetRecord(axis, record, [](AxisRec*) {});
    // Taken from the pop-up rather than the record: the counter's number is in the units on show,
    // which need not be the stored ones.
    const int16_t units = int16_t(ItemValueOf(dialog, int16_t(counter - 1)) - 1);
    double length = 0;
    CounterValueToLength(units, CounterNow(dialog, counter), &length);
    // The clamp keeps the conversion to int32_t defined; negative offsets are kept.
    const int32_t offset = int32_t(std::clamp(length, -2147483648.0, 2147483647.0));
    return EditOffsetRecord(axis, record, [&](AxisRec* target) { target->axisOffset = offset; });
}

namespace {

int16_t UnitsPopupClick(DialogDataHandle dialog, int16_t item, ClickRec* click, bool offset)
{
    // Fetched first, because ChangeUnits replaces the old units with the new ones at its end.
    const int16_t old = GetOldUnits(item);
    if (!GenericPopupClick(dialog, item, click))
        return 1;
    // The counter is checked while it still has the old units' range; ChangeUnits then replaces
    // range and value.
    CheckCounter(dialog, int16_t(item + 1));
    ChangeUnits(dialog, item, old, int16_t(ItemValueOf(dialog, item) - 1), offset);
    return 1;
}

}  // namespace

int16_t AxisLengthUnitsClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    return UnitsPopupClick(dialog, item, click, false);
}

int16_t AxisOffsetUnitsClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    return UnitsPopupClick(dialog, item, click, true);
}

void ChangeUnits(DialogDataHandle dialog, int16_t popup, int16_t oldUnits, int16_t newUnits, bool offset)
{
    const int16_t counter = int16_t(popup + 1);
    // The length the counter stands for: exact while the user has not edited it (the conversion shows it
    // anew, and an untouched counter is saved as the stored length whatever its units).
    const bool edited = CounterEdited(dialog, counter);
    // The length passes between the units as a double and is not rounded to a whole 1/256 point.
    // One inch gives 18432, which becomes 72 points.
    double length = 0;
    CounterValueToLength(oldUnits, CounterNow(dialog, counter), &length);
    double value = 0, maximum = 0, minimum = 0, step = 0;
    AxisLengthToCounterValue(newUnits, length, &value, &maximum, &minimum, &step);
    // A length is never negative (a negative one would turn the plot frame inside out); an offset runs
    // either way from the axis and steps by a tenth of its unit's step.
    const double lowest = offset ? -maximum : minimum;
    if (offset)
        step /= 10;
    // Range and step go in before the value, which may lie outside the old range: 2 inches become
    // 144 points, above the inch maximum of 100.
    SetCounterRange(dialog, counter, &maximum, &lowest);
    SetCounterInc(dialog, counter, &step, nullptr);
    SetCounterValue(dialog, counter, &value);
    if (edited)
        MarkCounterEdited(dialog, counter);
    SetOldUnits(popup, newUnits);
}
