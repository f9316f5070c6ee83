// ChartScriptTables.cpp - the built-in chart scripts: one constant table per scripted chart type (several
// types share one), each ended by an entry of code -1, and the lookup from chart type to table.
//
// Part entries (code 0) come first: part id, series (axis number for axis, grid and tick parts), category,
// record size. The build steps follow in drawing order; a negative code is a step that is off until the
// chart's options turn it on.
#include "chart/engine/ChartScripts.h"

#include "chart/engine/ChartTypes.h"

namespace {

// The size is the record's length in bytes and has to agree with the struct kept under that part.
// PART(-2, 3, 0, 166) asks for the 166-byte record of part -2 for axis 3.
#define PART(id, series, category, size) {kScriptOpInitPart, {id, series, category, size}}
// STEP(-23) lists step 23 switched off, keeping its place in the drawing order for when it is
// enabled. STEP(-1) must not be used: code -1 is the end of the table, so step 1 cannot be listed
// as off.
#define STEP(code) {code, {0, 0, 0, 0}}
// For steps with one argument. Step 28 takes the part it is to draw, so it can occur several times
// in one script, told apart by that argument.
#define STEP1(code, a) {code, {a, 0, 0, 0}}
// Carries a first and a last axis index; FRAME uses it for the label rotation step.
#define STEP2(code, a, b) {code, {a, b, 0, 0}}
#define END {kScriptOpEnd, {0, 0, 0, 0}}

// The frame steps every axis chart starts with: tick labels, label rotation (axis indexes 0 to 2, or 0 to 4
// with the size axis), back, grids, depth back planes, frame.
#define FRAME(lastAxis) STEP(5), STEP2(8, 0, lastAxis), STEP(1), STEP(2), STEP(27), STEP(3)
// Ticks, axes and titles.
#define AXES STEP(6), STEP(7), STEP(4)

// extraAxis stands without a comma before it because AXIS5 brings its own; with NO_EXTRA nothing
// is left and the list stays well formed. Bars have the -6 record on axis 3, columns on axis 1,
// and only this list adds the three records of part -73.
#define BAR_PARTS(extraAxis)                                                                             \
    PART(1, 0, 0, 58), PART(-2, 3, 0, 166), PART(-2, 1, 0, 166) extraAxis, PART(-3, 3, 0, 36),            \
        PART(-3, 1, 0, 36), PART(-5, 3, 0, 36), PART(-5, 1, 0, 36), PART(-6, 3, 0, 36), PART(72, 0, 0, 4), \
        PART(-73, 1, 0, 32), PART(-73, 3, 0, 32), PART(-73, 5, 0, 32)
#define COLUMN_PARTS(extraAxis)                                                                          \
    PART(1, 0, 0, 58), PART(-2, 3, 0, 166), PART(-2, 1, 0, 166) extraAxis, PART(-3, 3, 0, 36),            \
        PART(-3, 1, 0, 36), PART(-5, 3, 0, 36), PART(-5, 1, 0, 36), PART(-6, 1, 0, 36), PART(72, 0, 0, 4)
// The column list without part 72 and without a place for an extra axis. Scripts needing another
// axis or other records write out their own parts.
#define LINE_PARTS                                                                                        \
    PART(1, 0, 0, 58), PART(-2, 3, 0, 166), PART(-2, 1, 0, 166), PART(-3, 3, 0, 36), PART(-3, 1, 0, 36),  \
        PART(-5, 3, 0, 36), PART(-5, 1, 0, 36), PART(-6, 1, 0, 36)
// Unlike the line list it has part -4 for both axes, and part -6 for both instead of one.
#define SCATTER_PARTS(extraAxis)                                                                         \
    PART(1, 0, 0, 58), PART(-2, 3, 0, 166), PART(-2, 1, 0, 166) extraAxis, PART(-3, 3, 0, 36),            \
        PART(-3, 1, 0, 36), PART(-4, 3, 0, 36), PART(-4, 1, 0, 36), PART(-5, 3, 0, 36), PART(-5, 1, 0, 36), \
        PART(-6, 3, 0, 36), PART(-6, 1, 0, 36)
#define NO_EXTRA
// The leading comma belongs to the macro. Passed by name, AXIS5 counts as one argument even though
// its expansion contains commas.
#define AXIS5 , PART(-2, 5, 0, 166)

// Step 10 stands before AXES, so ticks, axes and titles are drawn over it. The column scripts use
// this list too, so a change here reaches them as well.
#define BAR_STEPS FRAME(2), STEP(10), STEP(-23), AXES, STEP1(28, 45)
// The layering entries of line-like charts: filled areas, grids, ticks and back planes, off by default.
#define LINE_LAYERING STEP1(-28, 24), STEP1(-28, 3), STEP1(-28, 4), STEP1(-28, 5), STEP1(-28, 6), STEP1(-28, 73)
#define SCATTER_STEPS \
    FRAME(2), AXES, STEP(-15), STEP(-23), STEP(-12), STEP(-13), STEP(22), STEP(-24), STEP1(28, 45)
// Differs from SCATTER_STEPS in one sign: step 12 starts on here and off there.
#define SCATTER_LINE_STEPS \
    FRAME(2), AXES, STEP(-15), STEP(-23), STEP(12), STEP(-13), STEP(22), STEP(-24), STEP1(28, 45)
// Step 10 is drawn under the axes and step 12 over them, which is why they stand on either side of
// AXES.
#define HISTOGRAM_STEPS FRAME(2), STEP(10), STEP(-23), AXES, STEP(12)

// The end entry is written out because its arguments are -1 here and 0 in END; the code alone
// marks the end.
constexpr ChartScriptEntryRec BarScript[] = {
    BAR_PARTS(NO_EXTRA), BAR_STEPS, {kScriptOpEnd, {-1, -1, -1, -1}}};
constexpr ChartScriptEntryRec ColumnScript[] = {COLUMN_PARTS(NO_EXTRA), BAR_STEPS, END};
// Steps 11 to 26 follow AXES and so draw over the axes, the reverse of the bar scripts.
constexpr ChartScriptEntryRec LineScript[] = {
    LINE_PARTS, FRAME(2), AXES, STEP(-11), STEP(12), STEP(-23), STEP(-13), STEP(22), STEP(-24), STEP(25),
    STEP(26), LINE_LAYERING, END};
// Step 16 and its optional layering entry come before AXES, so the axes stay visible on top of the
// areas.
constexpr ChartScriptEntryRec AreaScript[] = {LINE_PARTS, FRAME(2), STEP(16), STEP1(-28, 24), AXES, END};
constexpr ChartScriptEntryRec ScatterScript[] = {SCATTER_PARTS(NO_EXTRA), SCATTER_STEPS, END};
constexpr ChartScriptEntryRec HiLoScript[] = {
    LINE_PARTS, FRAME(2), AXES, STEP(14), STEP(22), STEP(-24), STEP1(28, 45), END};
// Writes out its parts because it has no records of part -3, and it leaves out the layering
// entries that LineScript has.
constexpr ChartScriptEntryRec StepScript[] = {
    PART(1, 0, 0, 58), PART(-2, 3, 0, 166), PART(-2, 1, 0, 166), PART(-5, 3, 0, 36), PART(-5, 1, 0, 36),
    PART(-6, 1, 0, 36), FRAME(2), AXES, STEP(-11), STEP(12), STEP(-23), STEP(-13), STEP(22), STEP(-24),
    STEP(25), STEP(26), END};
constexpr ChartScriptEntryRec StackedBarScript[] = {BAR_PARTS(NO_EXTRA), BAR_STEPS, END};
constexpr ChartScriptEntryRec StackedColumnScript[] = {COLUMN_PARTS(NO_EXTRA), BAR_STEPS, END};
// The one script here with step 12 before AXES and step 14 after them, so the axes are drawn
// between the two.
constexpr ChartScriptEntryRec RangeScript[] = {
    LINE_PARTS, FRAME(2), STEP(12), AXES, STEP(14), STEP(22), STEP(-24), STEP1(28, 45), END};
// Same content as ScatterScript but a table of its own; a change made directly in one does not
// reach the other, while a change to the shared macros reaches both.
constexpr ChartScriptEntryRec Scatter1XNYScript[] = {SCATTER_PARTS(NO_EXTRA), SCATTER_STEPS, END};
constexpr ChartScriptEntryRec ScatterLineScript[] = {SCATTER_PARTS(NO_EXTRA), SCATTER_LINE_STEPS, END};
constexpr ChartScriptEntryRec ScatterLine1XNYScript[] = {SCATTER_PARTS(NO_EXTRA), SCATTER_LINE_STEPS, END};
// The record for axis 5 goes together with FRAME(4), which extends label rotation to the size
// axis.
constexpr ChartScriptEntryRec BubbleScript[] = {
    PART(1, 0, 0, 58), PART(-2, 3, 0, 166), PART(-2, 1, 0, 166), PART(-2, 5, 0, 166), PART(-3, 3, 0, 36),
    PART(-3, 1, 0, 36), PART(-5, 3, 0, 36), PART(-5, 1, 0, 36), PART(-6, 3, 0, 36), PART(-6, 1, 0, 36),
    FRAME(4), AXES, STEP(-23), STEP(-12), STEP(-13), STEP(17), STEP(22), STEP(-24), STEP1(28, 45), END};
// The whisker, candle and box scripts are alike except for their last step: 19, 18 and 20.
constexpr ChartScriptEntryRec WhiskerScript[] = {LINE_PARTS, FRAME(4), AXES, STEP(19), END};
constexpr ChartScriptEntryRec CandleScript[] = {LINE_PARTS, FRAME(4), AXES, STEP(18), END};
constexpr ChartScriptEntryRec HistogramScript[] = {LINE_PARTS, HISTOGRAM_STEPS, END};
constexpr ChartScriptEntryRec BoxScript[] = {LINE_PARTS, FRAME(4), AXES, STEP(20), END};
constexpr ChartScriptEntryRec ParetoScript[] = {LINE_PARTS, HISTOGRAM_STEPS, END};
// LineScript with step 22 off at the start.
constexpr ChartScriptEntryRec OgiveScript[] = {
    LINE_PARTS, FRAME(2), AXES, STEP(-11), STEP(12), STEP(-23), STEP(-13), STEP(-22), STEP(-24), STEP(25),
    STEP(26), LINE_LAYERING, END};
// Starts with steps 22 and 25 both off, has no records of part -3 and has part -6 for both axes.
constexpr ChartScriptEntryRec SurvivalScript[] = {
    PART(1, 0, 0, 58), PART(-2, 3, 0, 166), PART(-2, 1, 0, 166), PART(-5, 1, 0, 36), PART(-5, 3, 0, 36),
    PART(-6, 1, 0, 36), PART(-6, 3, 0, 36), FRAME(2), AXES, STEP(-11), STEP(12), STEP(-23), STEP(-13),
    STEP(-22), STEP(-24), STEP(-25), STEP(26), LINE_LAYERING, END};
constexpr ChartScriptEntryRec XYColumnScript[] = {
    PART(1, 0, 0, 58), PART(-2, 3, 0, 166), PART(-2, 1, 0, 166), PART(-3, 1, 0, 36), PART(-5, 3, 0, 36),
    PART(-5, 1, 0, 36), PART(-6, 1, 0, 36), PART(-6, 3, 0, 36), FRAME(2), STEP(21), AXES, STEP(-23),
    STEP(-22), STEP(-24), END};
// The four segmentation scripts take the parts of their plain counterparts plus a record for axis
// 5; their steps are the same.
constexpr ChartScriptEntryRec BarSegmentationScript[] = {BAR_PARTS(AXIS5), BAR_STEPS, END};
constexpr ChartScriptEntryRec ColumnSegmentationScript[] = {COLUMN_PARTS(AXIS5), BAR_STEPS, END};
constexpr ChartScriptEntryRec StackedBarSegmentationScript[] = {BAR_PARTS(AXIS5), BAR_STEPS, END};
constexpr ChartScriptEntryRec StackedColumnSegmentationScript[] = {COLUMN_PARTS(AXIS5), BAR_STEPS, END};
// The overlay pass's layering: grids in front of the overlay's data (off until the grid is put on top) and
// the boxes of part 321.
constexpr ChartScriptEntryRec OverlayLayeringScript[] = {STEP1(-28, 4), STEP1(-28, 3), STEP1(28, 321), END};
// Adds a record for axis 2 and runs two chart steps in one pass: 10 first, then 19 drawn over it.
constexpr ChartScriptEntryRec VolumeWhiskerScript[] = {
    PART(1, 0, 0, 58), PART(-2, 3, 0, 166), PART(-2, 1, 0, 166), PART(-2, 2, 0, 166), PART(72, 0, 0, 4),
    PART(-3, 3, 0, 36), PART(-3, 1, 0, 36), PART(-5, 3, 0, 36), PART(-5, 1, 0, 36), PART(-6, 1, 0, 36),
    FRAME(4), AXES, STEP(10), STEP(19), END};
constexpr ChartScriptEntryRec IntensityScatter1XNYScript[] = {SCATTER_PARTS(AXIS5), SCATTER_STEPS, END};
constexpr ChartScriptEntryRec IntensityScatterScript[] = {SCATTER_PARTS(AXIS5), SCATTER_STEPS, END};

}  // namespace

// Returns a pointer to constant static data, which the caller must neither change nor dispose of.
// No length comes with it, so a reader walks the entries until code -1.
const ChartScriptEntryRec* GetScriptEntryPtr(int16_t chartType)
{
    switch (chartType) {
    case kChartTypeBar:
    case kChartTypeFloatingBar: return BarScript;
    case kChartTypeColumn:
    case kChartTypeCake:
    case kChartTypeFloatingColumn: return ColumnScript;
    case kChartTypeLine: return LineScript;
    case kChartTypeArea: return AreaScript;
    case kChartTypeScatter: return ScatterScript;
    case kChartTypeHiLo: return HiLoScript;
    case kChartTypeStep: return StepScript;
    case kChartTypeStackedBar:
    case kChartTypeFloatingStackedBar: return StackedBarScript;
    case kChartTypeStackedColumn:
    case kChartTypeStackedCake:
    case kChartTypeFloatingStackedColumn: return StackedColumnScript;
    case kChartTypeRange: return RangeScript;
    case kChartTypeScatter1XnY: return Scatter1XNYScript;
    case kChartTypeScatterLine: return ScatterLineScript;
    case kChartTypeScatterLine1XnY: return ScatterLine1XNYScript;
    case kChartTypeBubble: return BubbleScript;
    case kChartTypeWhisker: return WhiskerScript;
    case kChartTypeCandle: return CandleScript;
    case kChartTypeHistogram: return HistogramScript;
    case kChartTypeBox: return BoxScript;
    case kChartTypePareto: return ParetoScript;
    case kChartTypeOgive: return OgiveScript;
    case kChartTypeSurvival: return SurvivalScript;
    case kChartTypeXYColumn: return XYColumnScript;
    case kChartTypeColumnSegmentation: return ColumnSegmentationScript;
    case kChartTypeBarSegmentation: return BarSegmentationScript;
    case kChartTypeStackedColumnSegmentation: return StackedColumnSegmentationScript;
    case kChartTypeStackedBarSegmentation: return StackedBarSegmentationScript;
    case kChartTypeVolumeWhisker: return VolumeWhiskerScript;
    // The table names do not follow the type names here, so look up the table through this switch
    // before editing. Both tables hold the same entries at present.
    case kChartTypeIntensityScatter: return IntensityScatter1XNYScript;
    case kChartTypePairedIntensityScatter: return IntensityScatterScript;
    // Not a chart type but a key for a table without part entries, which holds just the extra
    // layering steps of the overlay pass.
    case kScriptOverlayLayering: return OverlayLayeringScript;
    // Types without a built-in script get null, so callers must test the result before reading an
    // entry.
    default: return nullptr;
    }
}
