// AxisScaling.h - automatic axis scaling: the ends, major step, minor count and tick count of every active
// axis of the current chart, fixed after the first data pass and before the tick lists are made; and the
// data ranges the value axes are scaled from.
//
// | function                                                      | status | built by |
// |---------------------------------------------------------------|--------|----------|
// | DoAxisScaling, ScaleOneAxis, ScaleValueAxis, ScaleSeriesAxis, | built  |          |
// | ScaleCategoryAxis, SetGridThinning, DoScale, SlaveAdditionalAxis |     |          |
// | InitScaleParam, CalcEffMinMax, AdjustForTimeFormat            | built  |          |
// | DoMajorAuto, DoAlphaAuto, DoAlphaManual, DoOmegaAuto,         | built  |          |
// | DoOmegaManual, DoMinor, IsLastScale, SaveScale, RestoreScale  |        |          |
// | GetAxisDataType                                               | built  |          |
// | GetMaxMin, WhichMax, GetDataItem, MergeMinMax,                | built  |          |
// | GetStackedMaxOverCategories, DoXYVectorScaling, DoSpiderScaling |      |          |
//
// A value axis is scaled by a refinement loop: the first trial step is the power of ten at or above the
// effective range, then each pass tries the next finer step of the 1-2-5 sequence (10, 5, 2, 1, 0.5 ...)
// and the loop keeps the finest step whose interval count stays within the axis's limit (10; 12 for an
// angular axis, whose steps come from a table of degrees; 5 for a radial axis; 2 for the size axis of
// bubble and vector charts). Automatic ends are multiples of the step; by default the range spans zero.
// On a logarithmic axis every range is in decades (base-10 logarithms) and the step ends at 1.
//
// Axis records come from documents: a NaN or infinite alpha, omega or major step counts as automatic; a
// trial whose interval count does not fit 16 bits is rejected like one with too many intervals (the first
// trial rejected: 4013); the angle tables are never indexed outside their 11 entries.
#pragma once

#include "chart/engine/ChartRecords.h"
#include "toolbox/Types.h"

#include <cstdint>

struct ScaleParamRec;
// The data-range callback of DoScale: fills the work record's data range (in the axis's plotting scale)
// and answers 0 or the error that ends the scaling.
using ScaleRangeProc = OSErr (*)(ScaleParamRec* work);

// The work record of one DoScale run (native layout, never stored).
struct ScaleParamRec {
    DataTypeEntryRec range;      // baseMin, baseMax, baseMinPositive: the data range; the rest unused
    AxisRec* axis;               // the live record, changed by every trial
    AxisRec saved;               // the last accepted trial (at first the record as it came)
    int16_t axisNumber;
    int16_t pendingError;        // returned by DoScale after the loop
    int16_t tooMany;             // the trial has too many major intervals
    int16_t pass;                // 0 until a trial has been accepted
    int16_t stepDigit;           // 1, 5 or 2: the leading digit of the current automatic major step
    int16_t angleIndex;          // into MajorAngles/MinorAngles; -1 before the first automatic choice
    int16_t angleCount;          // intervals of the angular axis's full turn
    OverlayInfoRec overlayInfo;  // part 108
    GeneralRec overlayGeneral;   // part 117
    double effMin;               // effective range
    double effMax;
};

// Automatic major steps of an angular axis, in degrees, and their minor counts.
extern const double MajorAngles[11];
extern const int16_t MinorAngles[11];

// Scales every active axis of the current chart; with keepTime 0 each value axis's time flag is first
// re-derived from its data. 0 or the first error (4013 an axis cannot be scaled, 4008, list errors).
OSErr DoAxisScaling(int16_t keepTime);
// Scales one axis by its kind, thins its grid, and writes it back (SetFormat's result).
OSErr ScaleOneAxis(AxisRec* axis, int16_t axisNumber, int16_t keepTime);
OSErr ScaleValueAxis(AxisRec* axis, int16_t axisNumber, int16_t keepTime);
OSErr ScaleSeriesAxis(AxisRec* axis);
OSErr ScaleCategoryAxis(AxisRec* axis);
// gridThinning = count x 24 points / axis length - 1, at least 0.
void SetGridThinning(AxisRec* axis, int16_t axisNumber, int16_t count);
OSErr DoScale(AxisRec* axis, int16_t axisNumber, int16_t keepTime, ScaleRangeProc rangeProc);
// 1 when axis 2 or 4 took its primary's scale (and so is not scaled further), else 0.
int16_t SlaveAdditionalAxis(AxisRec* axis, int16_t axisNumber);
OSErr InitScaleParam(AxisRec* axis, int16_t axisNumber, ScaleParamRec* work, ScaleRangeProc rangeProc);
void CalcEffMinMax(ScaleParamRec* work);
void AdjustForTimeFormat(AxisRec* axis, int16_t axisNumber);
OSErr DoMajorAuto(ScaleParamRec* work);
OSErr DoAlphaAuto(ScaleParamRec* work);
OSErr DoAlphaManual(ScaleParamRec* work);
OSErr DoOmegaAuto(ScaleParamRec* work);
OSErr DoOmegaManual(ScaleParamRec* work);
OSErr DoMinor(ScaleParamRec* work);
int16_t IsLastScale(ScaleParamRec* work);
void SaveScale(ScaleParamRec* work);
void RestoreScale(ScaleParamRec* work);
// The data kind (DataKind) whose range and first value the axis shows.
int16_t GetAxisDataType(int16_t axisNumber);

// Data-source bits of WhichMax.
enum : int16_t {
    kMaxBaseValues = 0x1,
    kMaxBaseStacked = 0x2,
    kMaxOverlayValues = 0x4,
    kMaxOverlayStacked = 0x8,
};

// The range callback of value axes: minimum, maximum and smallest positive value of the data the axis
// shows, in decades on a log axis. 0 or a read error.
OSErr GetMaxMin(ScaleParamRec* work);
int16_t WhichMax(int16_t axisNumber, const OverlayInfoRec* overlayInfo, const GeneralRec* overlayGeneral);
// The base-pass (or, for source 4, overlay-pass) extremes of a kind into the first half of item.
OSErr GetDataItem(int16_t kind, DataTypeEntryRec* item, int16_t axisNumber, int16_t source);
void MergeMinMax(ScaleParamRec* work, const DataTypeEntryRec* item);
OSErr GetStackedMaxOverCategories(ScaleParamRec* work, int16_t overlay, DataTypeEntryRec* item);
OSErr DoXYVectorScaling(ScaleParamRec* work, int16_t axisNumber);
OSErr DoSpiderScaling(ScaleParamRec* work);
