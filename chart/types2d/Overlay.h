// Overlay.h - the overlay of a two-dimensional chart: its last series drawn as a second chart (its own
// general record, part 117) on the same plot. Keeps the overlay state of the chart being built, switches
// between the base pass and the overlay pass, and answers which series, part ids and axes belong to the
// running pass; turns the added value axes 2 and 4 on and off.
//
// | function / record                                       | status | built by |
// |---------------------------------------------------------|--------|----------|
// | OverlayStateRec sOv, InitOverlayTemp, the switches,     | built  |          |
// | the series ranges, the part ids, the added axes,        |        |          |
// | GetBoxSeries, FixOverlayBits, TurnOn/TurnOff...         |        |          |
//
// The stacked-maxima handles kept in sOv are reached through chart/engine/Summations.h.
#pragma once

#include "chart/engine/ChartRecords.h"
#include "toolbox/memory/Handles.h"

// Flag bits of the overlay information (part 108) and, with the pass bits, of sOv.flags.
enum OverlayFlag : uint32_t {
    kOverlayAddAxis2 = 0x1,           // the overlay gets value axis 2 (beside axis 1)
    kOverlayAddAxis4 = 0x2,           // the overlay gets value axis 4 (beside axis 3)
    kOverlayAutoFirst = 0x4,          // the first overlay series follows the series count at every build
    kOverlaySeparateLegend = 0x8,     // the overlay has a legend of its own
    kOverlayPass = 0x10000,           // sOv only: the overlay is switched in
    kOverlayStacked = 0x20000,        // sOv only: the base or the overlay general record is stacked
    kOverlaySinglePass = 0x40000,     // the build runs no separate part-build pass for the overlay
};

// The overlay state of the chart being built (a work record). Series numbers are 1-based; counts and
// ranges describe the base pass and the overlay pass.
struct OverlayStateRec {
    uint32_t flags;              // part 108's flags plus kOverlayPass, kOverlayStacked
    int16_t baseCount;
    int16_t overlayCount;
    int16_t baseFirst;
    int16_t overlayFirst;
    int16_t baseType;
    int16_t overlayType;         // 0: no overlay
    int16_t baseLast;
    int16_t overlayLast;
    GeneralRec baseGeneral;      // theGeneral of the base pass, kept while the overlay is switched in
    Handle overlayStackedMax;    // stacked maxima of the overlay pass (Summations.h)
    Handle baseStackedMax;       // stacked maxima of the base pass
};

extern OverlayStateRec sOv;

// Sets sOv up for the current chart (theNumSeries must be known): series ranges and types of both passes,
// part 108 (stored back, with the automatic first series), part 117 for an overlay, the axis match of bar
// overlays and kOverlayStacked. An overlay type outside 1-76 counts as none. 0 or a format-list error.
OSErr InitOverlayTemp();
// Non-zero when the chart has an overlay: the overlay type (1 for a floating type 70-73 whose overlay
// would start just past the last series), 0 when there is none or it holds no series.
int16_t IsThereAnOverlay();
// 1 while the overlay is switched in.
int16_t AmIAnOverlay();
// Makes the overlay the running pass: theChartType, theGeneral (part 117; the base's kept in sOv) and
// kOverlayPass. A line overlay on horizontal bars is drawn with switched axes.
OSErr SwitchInOverlay();
// Back to the base pass.
void SwitchOutOverlay();
void SetOverlayFlag();
void ClearOverlayFlag();

// First series, last series and series count of the running pass.
int16_t GetFirstSeries();
int16_t GetLastSeries();
int16_t GetNumSeries();
// The series range of the first data pass for a value kind: with a shared value axis and no stacked
// chart every pass covers all series, so both charts are scaled from all of them.
int16_t GetPass1FirstSeries(int16_t kind);
int16_t GetPass1LastSeries(int16_t kind);
// The added value axis (2 or 4) that the overlay draws a value kind against, 0 when it shares the axis.
int16_t IsAddValueAxis(int16_t kind);
// 1 for axis 2 with kOverlayAddAxis2 and for axis 4 with kOverlayAddAxis4.
int16_t IsAddAxis(int16_t axis);
// The axis the running pass draws against: in the overlay pass 1 becomes 2 and 3 becomes 4 when added.
int16_t AxisID(int16_t axis);

// Part ids of the running pass: the overlay's in the overlay pass of a chart with an overlay.
int16_t GetBarLabelsID();      // 75 / 244
int16_t GetSymbolLabelsID();   // 76 / 243
int16_t GetDropLinesInfoID();  // 187 / 299
int16_t GetLineOptionsID();    // 297 / 312
int16_t GetGeneralID(int16_t overlay);   // 1 / 117

// Bar positions per category that the bar builder divides a category slot into.
int16_t GetBoxSeries();
// Non-zero when the overlay has a legend of its own.
uint32_t IsSeparateOverlayLegend();

// Turns the added axes 2 and 4 on or off to match the overlay flags (before the axes are scaled).
OSErr PrepareAddAxes();
// After the chart's axes were switched: exchanges kOverlayAddAxis2 and kOverlayAddAxis4 in sOv and part 108.
OSErr FixOverlayBits();
// The word with bits 0x1 and 0x2 cleared, then 0x2 set when first is non-zero and 0x1 when second is.
uint32_t SwapAxisBits(uint32_t first, uint32_t second, uint32_t word);
// 1 when exactly one of the two types has its X axis up (IsXUp).
int16_t OrientationsAreOpposite(int16_t typeA, int16_t typeB);
// 0 for the types whose X axis does not run up (1, 9, 26, 27, 28, 62), else 1.
int16_t IsXUp(int16_t chartType);

// Axis part -2 goes to TurnOnAxis/TurnOffAxis, the other (negative) grid and tick parts to
// TurnOnGridTick/TurnOffGridTick. Turning off changes only stored records.
OSErr TurnOnGrat(int16_t part, int16_t axis);
OSErr TurnOffGrat(int16_t part, int16_t axis);
OSErr TurnOnGratMultiple(int16_t axis);    // parts -2, -5, -6
OSErr TurnOffGratMultiple(int16_t axis);   // parts -2, -5, -6 (-3, -4 with an overlay type) and the title
OSErr TurnOnAxis(int16_t axis);
OSErr TurnOffAxis(int16_t axis);
OSErr TurnOnGridTick(int16_t part, int16_t axis);
OSErr TurnOffGridTick(int16_t part, int16_t axis);
OSErr TurnOffTitle(int16_t axis);

// Steps of InitOverlayTemp.
OSErr InitGeneralOverlay(int16_t baseType, int16_t overlayType);
OSErr ForceOverlayMatch();
void CheckAtLeastOneStacked();
