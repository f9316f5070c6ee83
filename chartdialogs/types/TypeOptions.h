// TypeOptions.h - the option dialogs of the flat chart types (bars and columns with their bar placement,
// lines, steps, areas, hi-lo, pies, scatter, polar, bubbles, multi-pies, spiders) and the contour colour
// ramp, and the procedures several of them share. Their entry procedures are declared in
// chartdialogs/TypeOptionDialogs.h, where the Chart menu reaches them.
//
// | function                                                          | status |
// |-------------------------------------------------------------------|--------|
// | SaveClipDataCheckbox, DepthPlacementButtonClick,                   | built  |
// | InitPercentageCheckBox, SavePercentageCheckBox,                    |        |
// | stc_originallyPercentage, OptionShowClick, SelectedChartType,      |        |
// | OptionDialogState, OptionEntryType, RunTypeOptionDialog,           |        |
// | RestoreOnOtherItem, StoreOptionsGeneral                            |        |
// | Init/Save/DisposeBarColumnOptionsDialog, PercentNegativeCheck       | built  |
// | BarPlacementDialog, Init/Save/DisposeBarPlacementDialog,           | built  |
// | the four placement diagrams, BarPlacementDiagramClick,             |        |
// | GetSeriesGapFromSides, GetCategoryGapFromSides, IncrementWidth     |        |
// | Init/Save/Dispose of the line, step and area, area and hi-lo       | built  |
// | dialogs                                                            |        |
// | Init/Save/DisposePieOptionsDialog                                  | built  |
// | Init/Save/DisposeScatterOptionsDialog, FindScatterTitleIndex       | built  |
// | Init/Save/DisposePolarOptionsDialog, DeterminePartialCircle        | built  |
// | ContourRampDialog, RampClick                                       | built  |
// | Init/Save/DisposeBubbleOptionsDialog, AdjustAxisPosition,          | built  |
// | Init/Save/DisposeMultiPieOptionsDialog,                            |        |
// | Init/Save/DisposeSpiderOptionsDialog                               |        |
// | Init/Save/DisposeOverlayDialog, DisableChartTypes                  | built  |
// | Init/Save/Dispose of the histogram, pareto and ogive dialogs       | built  |
// | VchBinningDialog, Init/Save/DisposeVchBinningDialog,               | built  |
// | BinningButtonClick                                                 |        |
// | Init/Save/DisposeQCOptionsDialog                                   | built  |
//
// Every save here checks every read and write of the format list: a failure alerts, puts the chart back
// as the dialog found it (StoreFailed) and keeps the dialog open. A check box, counter or pop-up the user
// did not touch writes back what was stored, so OK on an untouched dialog leaves the format list as it was.
#pragma once

#include "core/DocList.h"
#include "chartdialogs/DialogDriver.h"
#include "chart/engine/ChartRecords.h"
#include "chart/objects/PlotRecords.h"
#include "framework/dialogs/DialogData.h"

#include <cstdint>

// ---- Shared procedures ----
// 1 when percentage stacking was on when the dialog opened or at its last Show: the value axis is set
// again only when the box really changed from that.
extern int16_t stc_originallyPercentage;

// kGeneralFlagClipBroken of theGeneral from the box: 0 when it did not change, else 1; with regather the
// chart's data are marked to be gathered again.
int16_t SaveClipDataCheckbox(DialogDataHandle dialog, int16_t item, bool regather);
// The bar placement dialog opened over the dialog holding the button (for window and overlay, set by
// SetDepthPlacementTarget): 0 for a hidden or disabled button, else 1.
void SetDepthPlacementTarget(DocWindow window, int16_t overlay);
int16_t DepthPlacementButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click);
// The box from kGeneralFlagPercent; with dependent, on a stacked type with the box on, dependent disabled.
void InitPercentageCheckBox(DialogDataHandle dialog, int16_t item, int16_t dependent);
// The flag from the box; when it changed from stc_originallyPercentage the value axis (the overlay's added
// one in overlay mode) gets the fixed 0 to 1 scale, or its automatic ends back. 0 when the axis could not be
// read or written (nothing changed), else 1.
int16_t SavePercentageCheckBox(DialogDataHandle dialog, int16_t item, int16_t overlay);

// The common Show button: once the toolkit accepted the click, save (as item) and redraw the chart in
// window; in overlay mode the overlay's general record is read into theGeneral again. 0 when that failed.
int16_t OptionShowClick(DialogDataHandle dialog, int16_t item, ClickRec* click, DocWindow window,
                        int16_t* shownStatus, DialogSaveProc* save, int16_t overlay);
// At level 0 the window's selected chart made current; the chart type then, 0 when there is none.
int16_t SelectedChartType(DocWindow window, int16_t level);
// The overlay state of the current chart set up from its data as they are now: the overlay's chart type,
// 0 when it has none. The format list is left as it was.
int16_t CurrentChartOverlay();
// The grid-in-front-of-the-data box from the chart's script (*initial its first state); saved only when the
// box was changed, so an untouched box leaves the script alone. SaveGridBox: 0 on a failed write.
int16_t InitGridBox(DialogDataHandle dialog, int16_t item, int16_t overlay, int16_t* initial);
int16_t SaveGridBox(DialogDataHandle dialog, int16_t item, int16_t overlay, int16_t initial);
// What one options dialog keeps while it runs: its chart window, its Show mark, whether it edits the
// overlay and the first state of its grid box.
struct OptionDialogState {
    DocWindow window = 0;
    int16_t shownStatus = 0;
    int16_t isOverlay = 0;
    int16_t gridWas = 0;
};
// The chart type an options entry edits, the window's selected chart made current at level 0 and its
// overlay state set up: the overlay's type with overlay, else the chart's; 0 when there is no chart.
int16_t OptionEntryType(DocWindow window, int16_t level, int16_t overlay);
// An options entry's run: the state set, the dialog run, and in overlay mode the chart's own general
// record read back afterwards. RunOptionDialog's answer.
int16_t RunTypeOptionDialog(OptionDialogState* state, DialogInitProc* init, DialogSaveProc* save,
                            DialogDisposeProc* dispose, int16_t dialogId, int16_t level, DocWindow window,
                            int16_t overlay, int16_t title);
// A save's answer for an ending item other than OK and Show: the snapshot put back (and the chart's own
// general record in overlay mode); 1.
int16_t RestoreOnOtherItem(OptionDialogState* state, Handle snapshot);
// The end of an options save: the legend box (0: the dialog has none) reversed into kGeneralFlagNoLegend,
// theGeneral written under its part (117 in overlay mode), and *shownStatus cleared when nothing was
// edited since the last Show. False when the write failed.
bool StoreOptionsGeneral(DialogDataHandle dialog, int16_t legendItem, int16_t overlay, int16_t* shownStatus);
// theGeneral from the overlay's general record (part 117) when overlay is set: false when it cannot be read.
bool ReadEditedGeneral(int16_t overlay);
// theGeneral back from the chart's own general record (an overlay dialog's end).
void RestoreChartGeneral();
// Check box and item helpers: the box's value as a flag of *flags (1 when it changed the word).
int16_t FlagFromBox(DialogDataHandle dialog, int16_t item, uint32_t* flags, uint32_t mask, bool reversed = false);

// ---- Bar and column options ('DLGI' 4011) ----
constexpr int16_t kBarColumnOptionsDialog = 4011;
int16_t InitBarColumnOptionsDialog(DialogDataHandle dialog);
int16_t SaveBarColumnOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot);
void DisposeBarColumnOptionsDialog(DialogDataHandle dialog);
// Percentage and separate negative stacking exclude each other on stacked charts.
int16_t PercentNegativeCheck(DialogDataHandle dialog, int16_t item, ClickRec* click);
// The title index of the bar and column dialog for a chart type.
int16_t BarColumnTitleIndex(int16_t chartType, int16_t overlay);

// ---- Bar placement ('DLGI' 4025) ----
constexpr int16_t kBarPlacementDialog = 4025;
// defaultFlag 4 starts from the stored record, 2 from the stacked defaults, any other from the plain
// ones; titleFlag picks the title. 1 when the placement was changed, else 0.
int16_t BarPlacementDialog(int16_t level, DocWindow window, int16_t defaultFlag, int16_t overlay, int16_t titleFlag);
int16_t InitBarPlacementDialog(DialogDataHandle dialog);
int16_t SaveBarPlacementDialog(DialogDataHandle dialog, int16_t item, Handle snapshot);
void DisposeBarPlacementDialog(DialogDataHandle dialog);
int16_t DrawColumnsDiagram(DialogDataHandle dialog, int16_t item, const Rect* area);
int16_t DrawLineStepDiagram(DialogDataHandle dialog, int16_t item, const Rect* area);
int16_t DrawCandleDiagram(DialogDataHandle dialog, int16_t item, const Rect* area);
int16_t DrawWhiskersDiagram(DialogDataHandle dialog, int16_t item, const Rect* area);
int16_t BarPlacementDiagramClick(DialogDataHandle dialog, int16_t item, ClickRec* click);
int16_t IncrementWidth(DialogDataHandle dialog, int16_t item, int16_t direction);
// The gaps that give a bar width (series) or a category gap in pixels (category) within a slot of span
// pixels holding n bars: the inverses of GetBoxSides, truncated. The gap given back unchanged when the
// divisor is 0 (one bar, or no width).
int16_t GetSeriesGapFromSides(int32_t span, int16_t n, int16_t categoryGap, int32_t barWidth, int16_t unchanged);
int16_t GetCategoryGapFromSides(int32_t span, int16_t n, int16_t seriesGap, int32_t categoryWidth, int16_t unchanged);
// The four dragger rectangles of the last drawing: left and right category, left and right series.
void BarPlacementDraggers(Rect out[4]);

// ---- Lines, steps and areas ('DLGI' 4014), areas (4028), hi-lo (4019) ----
constexpr int16_t kLineStepAreaOptionsDialog = 4014, kAreaOptionsDialog = 4028, kHiloOptionsDialog = 4019;
int16_t InitLineStepAreaOptionsDialog(DialogDataHandle dialog);
int16_t SaveLineStepAreaOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot);
void DisposeLineStepAreaOptionsDialog(DialogDataHandle dialog);
int16_t InitAreaOptionsDialog(DialogDataHandle dialog);
int16_t SaveAreaOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot);
void DisposeAreaOptionsDialog(DialogDataHandle dialog);
int16_t InitHiloOptionsDialog(DialogDataHandle dialog);
int16_t SaveHiloOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot);
void DisposeHiloOptionsDialog(DialogDataHandle dialog);

// ---- Pies ('DLGI' 4031) ----
constexpr int16_t kPieOptionsDialog = 4031;
constexpr int16_t kPieLabelDirectionMenu = 99;
int16_t InitPieOptionsDialog(DialogDataHandle dialog);
int16_t SavePieOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot);
void DisposePieOptionsDialog(DialogDataHandle dialog);

// ---- Scatter ('DLGI' 4015) ----
constexpr int16_t kScatterOptionsDialog = 4015;
int16_t InitScatterOptionsDialog(DialogDataHandle dialog);
int16_t SaveScatterOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot);
void DisposeScatterOptionsDialog(DialogDataHandle dialog);
// The title of the scatter dialog for the window's selected chart (its overlay's type with overlay).
int16_t FindScatterTitleIndex(DocWindow window, int16_t level, int16_t overlay);

// ---- Polar ('DLGI' 4036) ----
constexpr int16_t kPolarOptionsDialog = 4036;
int16_t InitPolarOptionsDialog(DialogDataHandle dialog);
int16_t SavePolarOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot);
void DisposePolarOptionsDialog(DialogDataHandle dialog);
// 1 when the angle axis spans less than a full turn.
int16_t DeterminePartialCircle(const AxisRec* axis);

// ---- The contour colour ramp ('DLGI' 5009, its own loop) ----
constexpr int16_t kContourRampDialog = 5009;
// Edits the ramp (part 232) of the current chart in place: 1 when it ran or could not be made, 0 when the
// ramp could not be read or stored.
int16_t ContourRampDialog();
// The ramp buttons of the option dialogs: opens the ramp dialog once the toolkit accepted the click. 1.
int16_t RampClick(DialogDataHandle dialog, int16_t item, ClickRec* click);
// The split value typed into item: a number is kept within -1e300 to 1e300 (beyond, message 10 and the
// limit); false for text that is no number.
bool ReadSplitValue(DialogDataHandle dialog, int16_t item, double* value);

// ---- Bubbles ('DLGI' 3001), multiple pies (3000), spiders (3004) ----
constexpr int16_t kBubbleOptionsDialog = 3001, kMultiPieOptionsDialog = 3000, kSpiderOptionsDialog = 3004;
int16_t InitBubbleOptionsDialog(DialogDataHandle dialog);
int16_t SaveBubbleOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot);
void DisposeBubbleOptionsDialog(DialogDataHandle dialog);
// The size legend's axis line turned a quarter about its centre when it does not lie as the legend's
// orientation (legend flag 0x1) says.
void AdjustAxisPosition(BubbleOptionsRec* bubbles);
int16_t InitMultiPieOptionsDialog(DialogDataHandle dialog);
int16_t SaveMultiPieOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot);
void DisposeMultiPieOptionsDialog(DialogDataHandle dialog);
int16_t InitSpiderOptionsDialog(DialogDataHandle dialog);
int16_t SaveSpiderOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot);
void DisposeSpiderOptionsDialog(DialogDataHandle dialog);

// ---- The overlay ('DLGI' 4020) ----
constexpr int16_t kOverlayDialog = 4020;
int16_t InitOverlayDialog(DialogDataHandle dialog);
int16_t SaveOverlayDialog(DialogDataHandle dialog, int16_t item, Handle snapshot);
void DisposeOverlayDialog(DialogDataHandle dialog);
// The template filter of the overlay's type pop-up: non-zero keeps candidate as an overlay of a chart of
// baseType (theGeneral the chart's own general record). Only built-in types of the classes an overlay
// can be are offered.
int16_t DisableChartTypes(const TemplateDesc* candidate, int16_t baseType);

// ---- Histogram ('DLGI' 4035), pareto (4039) and ogive (4029) options ----
constexpr int16_t kHistogramOptionsDialog = 4035, kParetoOptionsDialog = 4039, kOgiveOptionsDialog = 4029;
int16_t InitHistogramOptionsDialog(DialogDataHandle dialog);
int16_t SaveHistogramOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot);
void DisposeHistogramOptionsDialog(DialogDataHandle dialog);
int16_t InitParetoOptionsDialog(DialogDataHandle dialog);
int16_t SaveParetoOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot);
void DisposeParetoOptionsDialog(DialogDataHandle dialog);
int16_t InitOgiveOptionsDialog(DialogDataHandle dialog);
int16_t SaveOgiveOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot);
void DisposeOgiveOptionsDialog(DialogDataHandle dialog);

// ---- Quality-control charts ('DLGI' 8009) ----
constexpr int16_t kQCOptionsDialog = 8009;
int16_t InitQCOptionsDialog(DialogDataHandle dialog);
int16_t SaveQCOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot);
void DisposeQCOptionsDialog(DialogDataHandle dialog);

// ---- Binning ('DLGI' 4040), opened over the histogram, pareto and ogive options ----
constexpr int16_t kBinningDialog = 4040;
// The binning (part 309) of the current chart: 1 when it was changed, else 0.
int16_t VchBinningDialog(int16_t level, DocWindow window);
int16_t InitVchBinningDialog(DialogDataHandle dialog);
int16_t SaveVchBinningDialog(DialogDataHandle dialog, int16_t item, Handle snapshot);
void DisposeVchBinningDialog(DialogDataHandle dialog);
// The Binning buttons: the binning dialog over the dialog, for gl_currentChartWindow. 0 for a hidden or
// disabled button, else 1.
int16_t BinningButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click);

// A counter item showing stored, clamped to minimum..maximum (0 when it is no number), stepping by step.
void InitCounterItem(DialogDataHandle dialog, int16_t item, double stored, double minimum, double maximum, double step);
// The counter's value, or what was stored when the user left it alone.
double CounterOr(DialogDataHandle dialog, int16_t item, double stored);
// The number typed into item so far (its text taken into the item first): false while the text is no
// finite number.
bool TypedNumber(DialogDataHandle dialog, int16_t item, double* value);
