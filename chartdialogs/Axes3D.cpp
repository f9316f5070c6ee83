// Axes3D.cpp - the three-dimensional axis dialogs (see the header).
#include "chartdialogs/Axes3D.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/SelectedChart.h"
#include "chartdialogs/AxisControls.h"
#include "chartdialogs/AxisTitles.h"
#include "chartdialogs/ChartOptionDialogs.h"
#include "chartdialogs/DialogDriver.h"
#include "chartdialogs/TickCounters.h"
#include "framework/Alerts.h"
#include "framework/dialogs/Counters.h"
#include "framework/dialogs/DialogItems.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Runs two axis dialogs that share one pattern. The entry function puts the axis in
// gl_currentOrientation, clears its shown flag and starts the dialog; the Init routine fills the
// items from the stored format records, and the Save routine writes them back. The Show button
// hands over that same Save routine and the shown flag, which is later passed along with the
// snapshot when the dialog is left by another button or a store fails. The helpers in the unnamed
// namespace find the placement coordinate and read or store the current axis.
constexpr int16_t kShow = 3;
constexpr int16_t kPlacement = 5, kPlacementUnits = 7, kPlacementLength = 8;
constexpr int16_t kLabelSkip = 6, kDataOnAxis = 9, kReverse = 10, kLengthUnits = 12, kLength = 13;
constexpr size_t kPlacementPointAt = 30;   // the first 3-D point of the options: X, Y, Z as 10-byte reals

DocWindow stc_placementWindow = 0;
int16_t stc_placementShown = 0;
DocWindow stc_categoryWindow = 0;
int16_t stc_categoryShown = 0;

// The coordinate of the placement point the orientation edits: 0 X, 1 Y, 2 Z.
int Coordinate()
{
    // The result picks a 10-byte slot behind kPlacementPointAt: axis 3 of a scatter chart gives 1,
    // so its coordinate starts at byte 40 of the options.
    const int16_t type = theChartType, o = gl_currentOrientation;
    const bool scatter = type == kChartType3DScatter || type == kChartType3DScatterLine ||
                         type == kChartTypeXYZSurfaceLine || type == kChartTypeXYZSurfaceFill;
    if (o == 1)
        return scatter ? 0 : 1;
    if (o == 3)
        return scatter ? 1 : 0;
    return 2;
}

double PlacementOf(const Options3dRec& options)
{
    double value = 0;
    // A slot is 10 bytes wide but the value is a plain double at its start, so only sizeof value
    // bytes are copied. Copying bytes also avoids reading a double at an address that may not be
    // aligned for it.
    std::memcpy(&value, reinterpret_cast<const uint8_t*>(&options) + kPlacementPointAt + 10 * Coordinate(), sizeof value);
    return value;
}

void SetPlacement(Options3dRec* options, double value)
{
    // Leaves the rest of the 10-byte slot as it was read, so the options must have been loaded
    // before this is called.
    std::memcpy(reinterpret_cast<uint8_t*>(options) + kPlacementPointAt + 10 * Coordinate(), &value, sizeof value);
}

bool ReadAxisNumber(int16_t number, AxisRec* axis)
{
    *axis = AxisRec{};
    // Only a positive status counts as failure. With zero or a negative one the record is used,
    // and fields GetFormat did not fill keep their cleared values.
    return GetFormat(int16_t(-kPartAxis), number, 0, axis, sizeof *axis) <= 0;
}

bool ReadAxis(AxisRec* axis) { return ReadAxisNumber(gl_currentOrientation, axis); }

// The axis a three-dimensional axis meets: 3 meets 5, 1 meets 3, any other 1.
int16_t PartnerAxis() { return gl_currentOrientation == 3 ? 5 : gl_currentOrientation == 1 ? 3 : 1; }

bool SetAxisRecordIfChanged(const AxisRec* axis)
{
    return SetFormatIfChanged(int16_t(-kPartAxis), gl_currentOrientation, 0, axis, sizeof *axis) <= 0;
}

int16_t Placement3DShowButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    // The Show step runs only when GenericButtonClick reports the click as completed; the return
    // value is 1 either way.
    if (GenericButtonClick(dialog, item, click))
        ShowFromOptionDialog(dialog, item, stc_placementWindow, &stc_placementShown, Save3DValuePlacementDialog);
    return 1;
}

int16_t Category3DShowButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (GenericButtonClick(dialog, item, click))
        ShowFromOptionDialog(dialog, item, stc_categoryWindow, &stc_categoryShown, Save3DCategoryAxisDialog);
    return 1;
}

}  // namespace

int16_t IsItLog(int16_t* isLog)
{
    AxisRec axis;
    if (!ReadAxis(&axis))
        return 0;
    *isLog = (axis.flags & kAxisFlagLog) ? 1 : 0;
    return 1;
}

int16_t Set3DPlacementCounter(double* value, int16_t item, DialogDataHandle dialog)
{
    AxisRec axis;
    if (!ReadAxis(&axis))
        return 0;
    double end = axis.omega.value, start = axis.alpha.value, step = axis.majorStep.value;
    // Value, ends and step are all stored as exponents on a logarithmic axis, so they are raised
    // together. A stored 3 on an axis from 0 to 5 with step 1 becomes 1000 in a range of 1 to
    // 100000 with step 10. The caller's value is changed in place.
    if (axis.flags & kAxisFlagLog) {
        *value = std::pow(10.0, *value);
        end = std::pow(10.0, end);
        start = std::pow(10.0, start);
        step = std::pow(10.0, step);
    }
    // Alpha may be the larger end, so the limits are sorted before they go to the counter.
    const double maximum = std::max(end, start), minimum = std::min(end, start);
    SetCatPlacementCounter(dialog, value, &maximum, &minimum, &step, item);
    return 1;
}

int16_t Init3DValuePlacementDialog(DialogDataHandle dialog)
{
    DialogItem(dialog, kShow)->clickProc = ProcedureID(Placement3DShowButtonClick);
    DialogItem(dialog, kPlacementUnits)->clickProc = ProcedureID(AxisLengthUnitsClick);
    Options3dRec options{};
    if (GetFormat(kPartOptions3d, 0, 0, &options, sizeof options) > 0)
        return 0;
    double value = PlacementOf(options);
    if (!Set3DPlacementCounter(&value, kPlacement, dialog))
        return 0;
    // InitAxisLengthUnits fills units, which Init3DAxisLength then needs, so the order is fixed.
    // If the second call fails, the units are released here before 0 is returned.
    int16_t units = 0;
    if (!InitAxisLengthUnits(dialog, kPlacementUnits, gl_currentOrientation, &units))
        return 0;
    if (!Init3DAxisLength(dialog, kPlacementLength, gl_currentOrientation, &units)) {
        DeleteAxisLengthUnits();
        return 0;
    }
    // Opened over another dialog, this one offers no Show button.
    if (gl_currentLevel == kDialogLevelNested)
        SetItemFlagEX(dialog, kShow, kItemFlagHidden, 1);
    return 1;
}

int16_t Save3DValuePlacementDialog(DialogDataHandle dialog, int16_t item, Handle snapshot)
{
    // Item 1 and Show both store the settings; leaving by another item goes back to the snapshot
    // instead.
    if (item != 1 && item != kShow) {
        RestoreOldChartFormat(snapshot, stc_placementShown);
        return 1;
    }
    // Checked before anything is read or stored, so a refused counter leaves the chart's formats
    // untouched.
    if (!CheckAllCounters(dialog))
        return 0;
    Options3dRec options{};
    int16_t isLog = 0;
    if (GetFormat(kPartOptions3d, 0, 0, &options, sizeof options) > 0 || !IsItLog(&isLog))
        return StoreFailed(snapshot, stc_placementShown);
    // An untouched counter keeps the stored coordinate exactly (no power and logarithm taken).
    if (CounterEdited(dialog, kPlacement)) {
        // The counter holds the plain number, so on a logarithmic axis it is turned back into an
        // exponent: 1000 is stored as 3. Zero and negative entries have no real logarithm and are
        // stored as minus infinity.
        double value = 0;
        GetCounterValue(dialog, kPlacement, &value);
        if (isLog)
            value = value > 0 ? std::log10(value) : -HUGE_VAL;
        SetPlacement(&options, value);
    }
    int16_t units = 0;
    // The units come first because the length is read in them. The first step that fails ends the
    // chain and StoreFailed receives the snapshot.
    if (!SaveAxisLengthUnits(dialog, kPlacementUnits, gl_currentOrientation, &units) ||
        SetFormatIfChanged(kPartOptions3d, 0, 0, &options, sizeof options) > 0 ||
        !Save3DAxisLength(dialog, kPlacementLength, gl_currentOrientation, &units))
        return StoreFailed(snapshot, stc_placementShown);
    // With the flag cleared, Value3DPlacementDialog returns 0 instead of 2 for a dialog result
    // other than 1.
    if (stc_placementShown && (**dialog).changed == 0)
        stc_placementShown = 0;
    return 1;
}

int16_t Value3DPlacementDialog(int16_t orientation, int16_t axis, int16_t level, DocWindow window)
{
    // These globals must be set before DoDialog, since the Init and Save routines take no axis
    // argument and read them instead.
    gl_currentAxis = axis;
    gl_currentOrientation = orientation;
    gl_currentLevel = level;
    stc_placementWindow = window;
    stc_placementShown = 0;
    const int16_t result = DoDialog(Init3DValuePlacementDialog, Save3DValuePlacementDialog,
                                    [](DialogDataHandle) { DeleteAxisLengthUnits(); }, kValue3DPlacementDialog,
                                    level != kDialogLevelNested ? 1 : 0, window, 5);
    if (result == 1)
        return 1;
    return stc_placementShown ? 2 : 0;
}

int16_t Init3DCategoryAxisDialog(DialogDataHandle dialog)
{
    DialogItem(dialog, kShow)->clickProc = ProcedureID(Category3DShowButtonClick);
    DialogItem(dialog, kLengthUnits)->clickProc = ProcedureID(AxisLengthUnitsClick);
    AxisRec axis;
    // Refuses value axes: label skip and data on axis are settings of the other axis kinds.
    if (!ReadAxis(&axis) || FindAxisType(axis.flags) == kAxisKindValue)
        return 0;
    InitLabelCounter(dialog, &axis, kLabelSkip);
    int16_t units = 0;
    if (!InitAxisLengthUnits(dialog, kLengthUnits, gl_currentOrientation, &units))
        return 0;
    if (!Init3DAxisLength(dialog, kLength, gl_currentOrientation, &units)) {
        DeleteAxisLengthUnits();
        return 0;
    }
    InitDataOnAxisCheck(dialog, axis.flags, kDataOnAxis);
    GenericCheckboxInit(dialog, kReverse, int32_t(axis.flags), int32_t(kAxisFlagReversed));
    return 1;
}

int16_t Save3DCategoryAxisDialog(DialogDataHandle dialog, int16_t item, Handle snapshot)
{
    gl_transferItem = 1;
    if (item != 1 && item != kShow) {
        RestoreOldChartFormat(snapshot, stc_categoryShown);
        return 1;
    }
    if (!CheckAllCounters(dialog))
        return 0;
    // The partner's record says where this axis meets it: reversing the axis moves the crossing kept in
    // this record to the end the partner now meets.
    AxisRec axis, partner;
    // Only the record of the current axis is stored below. The partner is a local copy that the
    // reverse order step consults.
    if (!ReadAxis(&axis) || !ReadAxisNumber(PartnerAxis(), &partner))
        return StoreFailed(snapshot, stc_categoryShown);
    double skip = 0;
    GetCounterValue(dialog, kLabelSkip, &skip);
    // Truncated and limited before the cast, because converting an out-of-range double to int16_t
    // is undefined: 2.7 becomes 2 and 40000 becomes 32767.
    axis.labelInterval = int16_t(std::clamp(std::trunc(skip), -32768.0, 32767.0));
    SaveDataOnAxisCheck(dialog, &axis, kDataOnAxis);
    SaveReverseOrderCheck(dialog, &axis, &partner, kReverse);
    int16_t units = 0;
    // The axis record is written last, and only if units and length were stored.
    if (!SaveAxisLengthUnits(dialog, kLengthUnits, gl_currentOrientation, &units) ||
        !Save3DAxisLength(dialog, kLength, gl_currentOrientation, &units) || !SetAxisRecordIfChanged(&axis))
        return StoreFailed(snapshot, stc_categoryShown);
    if (stc_categoryShown && (**dialog).changed == 0)
        stc_categoryShown = 0;
    return 1;
}

int16_t CategorySeriesAxis3DDialog(int16_t axis, int16_t kind, DocWindow window)
{
    // The parameter axis is the orientation here, while gl_currentAxis is fixed at 1. The kind
    // only selects the number passed to RunOptionDialog, 12 for kind 2 and 11 otherwise.
    gl_currentOrientation = axis;
    gl_currentAxis = 1;
    stc_categoryWindow = window;
    stc_categoryShown = 0;
    return RunOptionDialog(Init3DCategoryAxisDialog, Save3DCategoryAxisDialog,
                           [](DialogDataHandle) { DeleteAxisLengthUnits(); }, kCategoryAxis3DDialog,
                           kDialogLevelChart, window, kind == 2 ? 12 : 11, &stc_categoryShown);
}
