// ErrorBars.h - error bars: at every data point of a series an interval along a value axis (a percentage of
// the value, a multiple of the standard deviation around the mean, the standard error, a constant, or an
// amount read from a sheet column), the statistics they need and the building of their elements.
//
// | function                                            | status  | built by                          |
// |-----------------------------------------------------|---------|-----------------------------------|
// | GetValueAxisIndex, SetStandardThings, BuildErrorBars | built  |                                   |
// | ErrorBarPasses, InitErrorBars, the statistics       | built   |                                   |
// | IsThereASeriesException, Clear...Type2Exception(s)  | built   |                                   |
// | EnableErrorBarsMenuItem                             | built   |                                   |
//
// Where the settings live in the chart's format list:
//   -115, keyed by axis:                 the all-series ErrorBarSettingsRec of a value axis;
//   -110, keyed by -axis, then series:   a series whose settings differ (an exception);
//   -103 / -111 / -113 (first value axis), -104 / -112 / -114 (second), keyed by series and category: the
//   line attributes of one bar, symmetric / separate halves in mode 1 / mode 2.
// Error bars are built only while the general flag kGeneralFlagErrorBars is set.
//
// Two phases: SetStandardThings (before a chart's first data pass) computes the means, deviations and errors
// and stores them in the settings, and registers sheet columns of column amounts; BuildErrorBars (a chart
// script step, or called by a chart builder) adds one chart polyline (type 24) per bar, its points in the
// table's poly list as segments: end 1 to end 2, then one cross bar (cap) per capped end.
#pragma once

#include "toolbox/menus/Menus.h"

#include "chart/engine/DataPass.h"
#include "chart/engine/FormatList.h"

#include <cstdint>

// The working record of one building or computing run (native layout, on the caller's stack). The cursors
// point at the axis record copies of the record they live in: a copied state starts its cursors again.
struct ErrorBarStateRec {
    int16_t category;               // current data point, 1-based
    int16_t series;
    int16_t pass;                   // 0 first value axis, 1 second
    int16_t firstAxis;              // axis numbers of the value axes (AxisID applied); 0 none
    int16_t secondAxis;
    int16_t hasSecondAxis;
    AxisRec firstAxisRec;           // copies, axisNumber set to their axis
    AxisRec secondAxisRec;
    AxisRec horizAxisRec;           // AxisID(3): horizontal coordinates convert through it
    AxisRec vertAxisRec;            // AxisID(1): vertical coordinates
    ChartStuffRec stuff;
    ErrorBarValueRec firstHalf;     // the half in use for the current series, per pass
    ErrorBarValueRec secondHalf;
    LineRec lineAttr;               // line attributes of the current bar (30 bytes read as 32)
    int32_t polyRef;                // poly-list item of the current bar
    DataCursorRec firstCursor;      // value readers (keys 0x1000 and 0x1300)
    DataCursorRec secondCursor;
    DataCursorRec firstColumnCursor;    // readers of the error-amount column
    DataCursorRec secondColumnCursor;
    double ends[4];                 // h, v of end 1, then h, v of end 2 (axis values)
    CellValueRec firstValue;
    CellValueRec secondValue;
    int16_t element;
    ErrorBarSettingsRec firstSettings;      // settings in use for the current series, per pass
    ErrorBarSettingsRec secondSettings;
    ErrorBarSettingsRec firstAllSettings;   // the value axes' -115 records
    ErrorBarSettingsRec secondAllSettings;
    int16_t firstValueKey;
    int16_t secondValueKey;
    int16_t direction;              // 0 symmetric, 1 upper half, 2 lower half
    int16_t allFirst;               // the series follows the all-series settings, per pass
    int16_t allSecond;
    int16_t isAll;                  // ... for the current pass
    int16_t firstColumnKey;         // gather keys of the error-amount columns
    int16_t secondColumnKey;
    int16_t linePartId;
    BarPlacementRec barPlacement;   // part 72
    int16_t skip;                   // the current series draws nothing in this direction
    int16_t skipFirst;
    int16_t skipSecond;
    int16_t sdDrawn;                // a shared standard-deviation bar was drawn in this direction
    int32_t capLength;
};

// The axis (1, 3 or 5) that carries a value set of the chart in stuff, 0 when none. which: 0 the primary
// set, 1 a further one, 2 the third (only range charts, type 20, have one: it counts as the primary).
// Polar charts (22): 1 for a further set, else 3. Charts of value pairs (kGeneralFlagScatter): 3 for the
// primary set and 1 for a further one, exchanged when the axes are switched. Others: the primary set (and
// on floating column and bar charts, 70 and 71, a further one too) lies on the first of axes 1, 3 and 5
// flagged kAxisFlagValue; 0 when none is.
int16_t GetValueAxisIndex(const ChartStuffRec* stuff, int16_t which);

// The error-bar statistics of the current chart (types 1-3, 9, 14, 26-28, 57-60, 62-64, 68, 70, 71, 75 and
// 76), computed by the chart build before its first data pass: 0 or an error. 0 for other types.
OSErr SetStandardThings();

// The error bars of every series of the running chart pass (base or overlay), added to theEHH once per pair
// of axis segments. 0 when kGeneralFlagErrorBars is clear; an error of the format or gather list, 4022 when
// no element can be made.
OSErr BuildErrorBars();

// The walk over value axes, directions (symmetric, upper, lower) and the running pass's series. computing 1:
// the statistics are computed and stored; 0: the bars are built. With a state, works on a copy of it;
// without one, makes its own (InitErrorBars). The first error stops the walk.
OSErr ErrorBarPasses(const ErrorBarStateRec* state, int16_t computing);
// The chart-wide fields of a state: the stuff block, the value axes, the axis record copies, the -115 record
// of each value axis present and part 72. A failing read returns its status.
OSErr InitErrorBars(ErrorBarStateRec* state);

// 1 when the chart's part -110 holds a per-series record for any of the axes AxisID(1), AxisID(3), 2 and 4.
int16_t IsThereASeriesException();
// Whether a position of an error-bar series menu (the curve-fit dialog's series menu, CurveFitDialog.h) can
// take error bars: 0 outside the menu and for the divider; a base series when the chart type takes them, an
// overlay series when the overlay's type (part 117) does or the chart is a floating column or bar chart.
int16_t EnableErrorBarsMenuItem(MenuRef menu, int16_t position);
// Removes from the sub-list -part, in its sub-list -axis, the record of series, or every record when series
// is 0. Missing sub-lists: 0, nothing done. Else 0 or the list error.
OSErr ClearType2Exceptions(int16_t part, int16_t axis, int16_t series);
OSErr ClearAllType2Exceptions(int16_t part, int16_t axis);
OSErr ClearAType2Exception(int16_t part, int16_t axis, int16_t series);

// Statistics of the usable values read with valueKey through the axis record (as stored, GetRawValue), over
// categories 1..theNumCategories of the state's series, or of every series 1..theNumSeries when half has
// kErrorBarFlagAllSeries. CalcMean sets half->mean (0 without values); CalcStandardThings, with the mean
// already set, sets half->stdDeviation = sqrt(s / (n - 1)) (deviation 1) or half->stdError =
// sqrt(s / (n - 1) / n) (deviation 0), s the sum of squared deviations; with fewer than 2 values both are 0.
OSErr CalcMean(int16_t valueKey, const AxisRec* axis, ErrorBarValueRec* half, const ErrorBarStateRec* state);
OSErr CalcStandardThings(int16_t valueKey, const AxisRec* axis, int16_t deviation, ErrorBarValueRec* half,
                         const ErrorBarStateRec* state);
OSErr CalcStandardDeviation(int16_t valueKey, const AxisRec* axis, ErrorBarValueRec* half,
                            const ErrorBarStateRec* state);
OSErr CalcStandardError(int16_t valueKey, const AxisRec* axis, ErrorBarValueRec* half,
                        const ErrorBarStateRec* state);
