// ChartBuild.h - the chart build and the axis arithmetic every builder shares: the mapping of an axis's
// user values to large coordinates, the partner of an axis and the value at which an axis crosses it.
//
// Axes 1 and 2 run vertically (2 may be the overlay's added value axis), 3 and 4 horizontally (4 may be
// added); a chart with exchanged axes has its axis records exchanged instead. Axis records are part -2,
// keyed by axis number, read and written through the format list of the current chart.
//
// Mapping: large coordinate = value x displayScale + displayOffset, truncated toward zero to int32;
// back: value = (coordinate - displayOffset) / displayScale. Vertical scales are negative: large
// coordinates grow downward, values upward.
//
// Crossings: the value at which axis 1 (or 3) crosses its partner is kept in the partner's breakStart
// (its "low end" while unbroken), the value at which axis 2 or 4 (or an added axis) crosses it in the
// partner's breakEnd ("high end"). kAxisFlagFarSide (0x200) is derived on every build: set when the
// crossing equals the partner's omega.
//
// | function                                              | status | built by |
// |-------------------------------------------------------|--------|----------|
// | MakeChart, BuildParts, MakeOldChart, MakeNewChart     | built  |          |
// | SetDisplayScaling, SetDisplayScalingOnAnAxis          | built  |          |
// | UserToLarge, LargeToUser, UserToUser                  | built  |          |
// | GetPrimaryOtherAxisID, GetNextAxisAndID, GetNextAxis  | built  |          |
// | GetIntersectEverything, GetIntersectValue             | built  |          |
// | FixIntersect, ClearGatherDirty, Stop                  | built  |          |
#pragma once

#include "chart/engine/ChartData.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartStatus.h"
#include "core/DocList.h"
#include "drawing/core/ElementTable.h"

#include <cstdint>

// Builds chart |chartId| (its list record |chart|: the format list and plot frame) into *elements: revision,
// titles, the slick, the counting and the first data pass, scaling, crossings, tick lists and mapping, the
// dirty parts, the derived data, the parts (the script, else the type's builder; once more for an overlay),
// layering and the legend. rebuild is 0 for a new chart (time axes re-derive their time flag) and 1 for a
// rebuild; it is handed to DoAxisScaling and SetTheDirty. The slick, the derived data, the X sort, the
// stacked maxima and theTickList are freed on every way out after the slick was made; elements already
// added stay. 0, 4003 (no gather list), 4001 (no chart list), 4000 (part 1 names no chart type) or the
// first error of a step.
OSErr MakeChart(int16_t chartId, DocWindow window, const ChartListRec* chart, ElementTableHandle* elements,
                int16_t rebuild);
// Builds the elements of the running pass into *elements (made theEHH, its lists owned): the chart script of
// theChartType, else (no script, or the script did not finish) the type's builder; a type without one adds
// nothing. 0 or the builder's error.
OSErr BuildParts(ElementTableHandle* elements);

// Rebuilds chart |chartId| (absolute value) from its chart-list record: 4001 without a chart list, the list
// error, or MakeChart's result.
OSErr MakeOldChart(int16_t chartId, DocWindow window, ElementTableHandle* elements);
// Stores *record over chart chartId's entry (made by AddChartItem) and builds the new chart. When the entry
// cannot be read or written or the build fails, the entry is deleted with the lists it owns (the record's
// format list among them); DeleteChartItem's error, if any, replaces the result.
OSErr MakeNewChart(int16_t chartId, DocWindow window, const ChartListRec* record, ElementTableHandle* elements);

// Gives every stored axis record (1-6) its display scale and offset for theChart's plot frame. Types 15,
// 31, 37, 40 and three-dimensional charts need none. 0, 4006 (plot frame of zero width or height), 4013
// (an axis whose omega equals alpha) or the list error.
OSErr SetDisplayScaling();
// Sets the record's axis number; for axes 1 and 2 scale = height / (omega - alpha) and offset = bottom -
// scale x alpha, for 3 and 4 the same with width and left; other axes keep theirs. height is top - bottom
// (negative). 0, or 4013 when omega - alpha is zero or not finite (the record's scale is then unchanged).
OSErr SetDisplayScalingOnAnAxis(AxisRec* axis, int16_t axisNumber, int32_t width, int32_t height, int32_t left,
                                int32_t bottom);

// value -> large coordinate on the axis. A result beyond int32 is clamped to it; NaN gives 0.
void UserToLarge(double value, int32_t* coordinate, const AxisRec* axis);
// large coordinate -> value on the axis. An axis with scale 0 (never mapped) answers its alpha.
void LargeToUser(double* value, int32_t coordinate, const AxisRec* axis);
// value on axis |from| -> large coordinate -> value on axis |to| (both records read from the format list).
double UserToUser(double value, int16_t from, int16_t to);

// The axis the given axis is drawn against: 3 for axes 1 and 2, 1 for every other axis.
int16_t GetPrimaryOtherAxisID(int16_t axis);
// Finds the partner of |axis|: the added axis (primary + 1) when (fromOverlay, the chart has an overlay,
// the overlay pass is current and that axis is added) or (not fromOverlay, the axis's own record has
// kAxisFlagCrossAtValue and kAxisFlagCrossOnAdded and that axis is added); else the primary. Reads its
// record into |partner| with its axis number set. 0 or the read error.
OSErr GetNextAxisAndID(int16_t axis, int16_t fromOverlay, AxisRec* partner, int16_t* partnerNumber);
// The same without the partner's number; always 0.
OSErr GetNextAxis(int16_t axis, int16_t fromOverlay, AxisRec* partner);
// The value (in the partner's user units) at which |axis| crosses its partner; fills the crossing axis
// (whose record holds the stored crossing value) and the partner, both with their axis numbers set.
double GetIntersectEverything(int16_t axis, int16_t fromOverlay, int16_t* crossNumber, AxisRec* cross,
                              int16_t* partnerNumber, AxisRec* partner);
double GetIntersectValue(int16_t axis, int16_t fromOverlay);

// Works out the crossings of axes 1-4 and stores them in the partners' low and high ends, clamped into
// the partner's range, with kAxisFlagFarSide on the crossing axis when the crossing is the partner's
// omega. Pie-like types (11, 15, 19, 21, 31, 37, 38, 40, 41) have none. 0 or the first list error.
OSErr FixIntersect();

// Clears the dirty bit of the current chart's gather header (item 1 of its gather entry): 0, or 4019 when
// the entry or its header is missing.
OSErr ClearGatherDirty();

// Asked by the engine's long loops whether to stop: always 0, nothing cancels a build.
int16_t Stop();
