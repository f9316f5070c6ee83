// PolarAxis.cpp - the polar axis dialog (see the header).
#include "chartdialogs/PolarAxis.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chartdialogs/AxisControls.h"
#include "chartdialogs/AxisTitles.h"
#include "chartdialogs/ChartOptionDialogs.h"
#include "chartdialogs/DialogDriver.h"
#include "chartdialogs/TickCounters.h"
#include "framework/Alerts.h"
#include "framework/dialogs/Counters.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/TextItems.h"

#include <algorithm>
#include <cmath>

namespace {

// Loads the angle axis record and the polar options record into counters and check boxes, and
// writes both back when the dialog is accepted or shown. Init, Save and UpdateAngleAxisAuto each
// read the stored records afresh, so no copy of them lives between calls; the statics keep only
// the chart window, the Show status and whether the circle was partial at opening. Save collects
// and checks the counters before its first write, so a refused entry changes nothing. Leaving by
// another item restores the snapshot.
constexpr int16_t kShow = 3, kMajor = 6, kAutoMajor = 7, kMinor = 8, kAutoMinor = 9, kStart = 12, kAutoStart = 13,
                  kLabelStart = 14, kEnd = 15, kAutoEnd = 16, kLabelEnd = 17, kReference = 19, kClockwise = 21,
                  kCounterclockwise = 22;
constexpr int16_t kAngleAxis = 1;
constexpr uint32_t kFullPlaces = 0x1 | 0x2 | 0x4 | 0x8, kPartialPlaces = 0x10 | 0x20;
constexpr uint32_t kFullRight = 0x8;
constexpr uint32_t kLabelStartAngle = 0x40, kLabelEndAngle = 0x80, kGrowsClockwise = 0x100;
// Leaves start and end practically open at the top, so an arc can run past a whole turn: start 300
// and end 420 is a 120 degree arc.
constexpr double kNoUpperLimit = 1e300;

DocWindow stc_currentChartWindow = 0;
int16_t stc_shownStatus = 0;
// Taken once, at opening; UpdateAngleAxisAuto passes opening as false, so a reload after Show
// leaves it alone.
bool stc_initiallyPartial = false;

bool ReadAxis(AxisRec* axis)
{
    *axis = AxisRec{};
    // A positive result means failure; zero and below count as read.
    return GetFormat(int16_t(-kPartAxis), kAngleAxis, 0, axis, sizeof *axis) <= 0;
}

bool ReadOptions(PolarOptionsRec* options)
{
    *options = PolarOptionsRec{};
    return GetFormat(kPartPolarOptions74, 0, 0, options, sizeof *options) <= 0;
}

// The maximum comes before the minimum here, the reverse of the order in Shown.
void SetCounter(DialogDataHandle dialog, int16_t item, double value, double maximum, double minimum, double step)
{
    SetCatPlacementCounter(dialog, &value, &maximum, &minimum, &step, item);
}

// An automatic box: its group (control 100 + box) is active while the box is off.
void SetAuto(DialogDataHandle dialog, int16_t box, bool on)
{
    SetItemValue(dialog, box, on ? 1 : 0);
    EnableDisableCheckBox(dialog, box, on ? 0 : 1);
}

// A value a document holds that the counters cannot show (no number, or a step outside a whole turn) is
// shown as the automatic value's stand-in with its automatic box on.
double Shown(double value, double fallback, double minimum, double maximum, uint32_t autoFlag, uint32_t* flags)
{
    // A stored major step of 400 lies outside -360 to 360, so 30 is answered and the automatic bit
    // joins the caller's flags. The finite test also turns away an infinite start or end.
    if (std::isfinite(value) && value >= minimum && value <= maximum)
        return value;
    *flags |= autoFlag;
    return fallback;
}

// Counters 6, 8, 12 and 15 and the automatic boxes from the axis record.
void LoadAngleAxis(DialogDataHandle dialog, const AxisRec& axis, bool opening)
{
    // Shown adds bits to this copy only; the stored flags stay as they are until a save reads the
    // boxes back.
    uint32_t flags = axis.flags;
    const double major = Shown(axis.majorStep.value, 30, -360, 360, kAxisFlagAutoMajor, &flags);
    const double minor = Shown(axis.minorCount, 1, 1, 200, kAxisFlagAutoMinor, &flags);
    const double start = Shown(axis.alpha.value, 0, -360, kNoUpperLimit, kAxisFlagAutoAlpha, &flags);
    const double end = Shown(axis.omega.value, 360, -360, kNoUpperLimit, kAxisFlagAutoOmega, &flags);
    SetCounter(dialog, kMajor, major, 360, -360, 5);
    // Judged from the stored angles, not from the values Shown may have put in their place.
    if (opening)
        stc_initiallyPartial = IsPartialCircle(&axis);
    SetCounter(dialog, kMinor, minor, 200, 1, 5);
    SetCounter(dialog, kStart, start, kNoUpperLimit, -360, 5);
    SetCounter(dialog, kEnd, end, kNoUpperLimit, -360, 5);
    // The boxes come after all four Shown calls, because any of them may still have turned an
    // automatic bit on.
    SetAuto(dialog, kAutoStart, flags & kAxisFlagAutoAlpha);
    SetAuto(dialog, kAutoEnd, flags & kAxisFlagAutoOmega);
    SetAuto(dialog, kAutoMajor, flags & kAxisFlagAutoMajor);
    SetAuto(dialog, kAutoMinor, flags & kAxisFlagAutoMinor);
}

// A click into a counter (the toolkit accepts it for an enabled one) turns its automatic box off; the
// box's group keeps its activation until the box itself is clicked.
int16_t CounterAutoOff(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    // Relies on the numbering: each automatic box is the item after its counter (6 and 7, 8 and 9,
    // 12 and 13, 15 and 16).
    if (CounterClick(dialog, item, click))
        SetItemValue(dialog, int16_t(item + 1), 0);
    return 1;
}

int16_t AutoBoxClick(DialogDataHandle dialog, int16_t item, ClickRec*)
{
    // The group gets the opposite of the box: on passes 0, off passes 1. The box's own value is
    // only read here.
    EnableDisableCheckBox(dialog, item, ItemValueOf(dialog, item) ? 0 : 1);
    return 1;
}

// 21 and 22 are each other's partner: one of the two is always on.
int16_t DirectionClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!GenericButtonClick(dialog, item, click))
        return 1;
    // The partner takes the opposite of the clicked box, so turning 21 off turns 22 on. Save can
    // therefore read 21 alone.
    const int16_t partner = item == kClockwise ? kCounterclockwise : kClockwise;
    if (ItemValueOf(dialog, item))
        SetItemValue(dialog, partner, 0);
    else
        SetItemValue(dialog, partner, 1);
    return 1;
}

int16_t PolarShowButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!GenericButtonClick(dialog, item, click))
        return 1;
    // SavePolarAxisDialog is handed over as the procedure that stores the controls; the reload
    // after it then picks up what the stored axis holds.
    ShowFromOptionDialog(dialog, kShow, stc_currentChartWindow, &stc_shownStatus, SavePolarAxisDialog);
    UpdateAngleAxisAuto(dialog);
    return 1;
}

}  // namespace

bool IsPartialCircle(const AxisRec* axis)
{
    // Only the span counts: 90 to 360 is 270 and partial, while 0 to 360 and 0 to 720 are both
    // full.
    return axis->omega.value - axis->alpha.value < 360;
}

void UpdateFullPartialLabelPositions(PolarOptionsRec* options, const AxisRec* axis, bool wasPartial)
{
    // The label and direction bits survive either change: from partial to full 0x70 becomes 0x48,
    // and from full to partial 0x48 becomes 0x70.
    const bool partial = IsPartialCircle(axis);
    if (wasPartial && !partial)
        options->flags = (options->flags & ~(kPartialPlaces | kFullPlaces)) | kFullRight;
    else if (!wasPartial && partial)
        options->flags = (options->flags & ~kFullPlaces) | kPartialPlaces;
}

void UpdateAngleAxisAuto(DialogDataHandle dialog)
{
    AxisRec axis;
    // When the axis cannot be read, the controls keep what they show.
    if (ReadAxis(&axis))
        LoadAngleAxis(dialog, axis, false);
}

int16_t InitPolarAxisDialog(DialogDataHandle dialog)
{
    // The item pointer is used at once, so the dialog's template must hold every item named below.
    auto set = [&](int16_t n, ItemClickProc* proc) { DialogItem(dialog, n)->clickProc = ProcedureID(proc); };
    set(kClockwise, DirectionClick);
    set(kCounterclockwise, DirectionClick);
    set(kShow, PolarShowButtonClick);
    for (int16_t n : {kMajor, kMinor, kStart, kEnd})
        set(n, CounterAutoOff);
    for (int16_t n : {kAutoMajor, kAutoMinor, kAutoStart, kAutoEnd})
        set(n, AutoBoxClick);
    AxisRec axis;
    PolarOptionsRec options;
    // Both records are read before any control is filled, so a failure answers 0 with the controls
    // untouched.
    if (!ReadAxis(&axis) || !ReadOptions(&options))
        return 0;
    LoadAngleAxis(dialog, axis, true);
    GenericCheckboxInit(dialog, kLabelStart, int32_t(options.flags), int32_t(kLabelStartAngle));
    GenericCheckboxInit(dialog, kLabelEnd, int32_t(options.flags), int32_t(kLabelEndAngle));
    const double reference = options.startAngle.value;
    // The finite test comes first because clamp would let a value that is no number through.
    SetCounter(dialog, kReference, std::isfinite(reference) ? std::clamp(reference, -360.0, 360.0) : 0, 360, -360, 5);
    GenericCheckboxInit(dialog, kClockwise, int32_t(options.flags), int32_t(kGrowsClockwise));
    ReverseGenericCheckboxInit(dialog, kCounterclockwise, int32_t(options.flags), int32_t(kGrowsClockwise));
    if (gl_currentLevel == kDialogLevelNested)
        SetItemFlagEX(dialog, kShow, kItemFlagHidden, 1);
    return 1;
}

int16_t SavePolarAxisDialog(DialogDataHandle dialog, int16_t item, Handle snapshot)
{
    gl_transferItem = 1;
    // Items other than 1 and Show abandon the edit: the chart goes back to the snapshot and the
    // answer is still 1.
    if (item != 1 && item != kShow) {
        RestoreOldChartFormat(snapshot, stc_shownStatus);
        return 1;
    }
    AxisRec axis;
    PolarOptionsRec options;
    if (!ReadOptions(&options) || !ReadAxis(&axis))
        return StoreFailed(snapshot, stc_shownStatus);
    // Counters are checked before any is read, and a refusal answers 0 with both records as they
    // were.
    if (!CheckAllCounters(dialog))
        return 0;
    double value = 0;
    GetCounterValue(dialog, kMajor, &value);
    axis.majorStep.value = value;
    GetCounterValue(dialog, kMinor, &value);
    // The fraction is dropped, so 2.9 gives 2, and the clamp keeps the conversion to 16 bits in
    // range.
    axis.minorCount = int16_t(std::clamp(std::trunc(value), -32768.0, 32767.0));
    GetCounterValue(dialog, kStart, &value);
    axis.alpha.value = value;
    GetCounterValue(dialog, kEnd, &value);
    axis.omega.value = value;
    uint32_t flags = axis.flags;
    GenericCheckboxSave(dialog, kAutoMajor, &flags, kAxisFlagAutoMajor);
    GenericCheckboxSave(dialog, kAutoMinor, &flags, kAxisFlagAutoMinor);
    GenericCheckboxSave(dialog, kAutoStart, &flags, kAxisFlagAutoAlpha);
    GenericCheckboxSave(dialog, kAutoEnd, &flags, kAxisFlagAutoOmega);
    axis.flags = flags;
    // Equal angles pass. The test uses the counters' values even when an automatic box is on.
    if (axis.alpha.value > axis.omega.value) {
        SelectTextItem(dialog, kStart, 1);
        ShowError(kMsgStartAfterEnd, 0);
        return 0;   // nothing written
    }
    flags = options.flags;
    GenericCheckboxSave(dialog, kLabelStart, &flags, kLabelStartAngle);
    GenericCheckboxSave(dialog, kLabelEnd, &flags, kLabelEndAngle);
    GenericCheckboxSave(dialog, kClockwise, &flags, kGrowsClockwise);
    options.flags = flags;
    GetCounterValue(dialog, kReference, &value);
    options.startAngle.value = value;
    // Must follow the new angles, which it compares with the opening state, and precede the
    // options write that stores its result.
    UpdateFullPartialLabelPositions(&options, &axis, stc_initiallyPartial);
    // The options go first. If the axis write then fails, StoreFailed gets the snapshot, so the
    // half-done save is answered for as a whole.
    if (SetFormatIfChanged(kPartPolarOptions74, 0, 0, &options, sizeof options) > 0 ||
        SetFormatIfChanged(int16_t(-kPartAxis), kAngleAxis, 0, &axis, sizeof axis) > 0)
        return StoreFailed(snapshot, stc_shownStatus);
    if (stc_shownStatus && (**dialog).changed == 0)
        stc_shownStatus = 0;
    return 1;
}

// Empty because Init allocates nothing; RunOptionDialog still takes a dispose procedure.
void DisposePolarAxisDialog(DialogDataHandle) {}

int16_t PolarAxisDialog(int16_t level, DocWindow window)
{
    gl_currentLevel = level;   // the title lookup reads it
    stc_shownStatus = 0;
    stc_currentChartWindow = window;
    const int16_t title = FindTitleIndex(kAngleAxis, window, kAxisDialogAxis);
    return RunOptionDialog(InitPolarAxisDialog, SavePolarAxisDialog, DisposePolarAxisDialog, kPolarAxisDialog, level,
                           window, title, &stc_shownStatus);
}
