// PlotFrames.h - plot frames and legend frames of charts: how they follow a chart element that is moved,
// resized, snapped or fitted to a template frame; saving and restoring them around a change that may fail;
// re-placing and re-flowing legends; shifting the elements of one legend; finding the parts that the frame
// handles and the tick-label room depend on.
//
// A chart's plot frame is held in its chart-list record (GetAPlotFrame, SetAPlotFrame); its legend frames
// (1 standard, part 96 with box part 41; 2 overlay, part 116 with box part 118; 3 the type's special legend)
// in its format list, read and written for the current chart (GetOneLegendFrame, SetOneLegendFrame).
// Rectangles are in large coordinates (256 per point).
//
// | function                                   | status                                       | built by      |
// |--------------------------------------------|----------------------------------------------|---------------|
// | FindChartElements, ResetPlotFrame          | built                                        |               |
// | SaveFrames, RestoreFrames, MapChartFrame   | built                                        |               |
// | MapPlotFrame                               | built                                        |               |
// | FixupLegends, AdjustOne, ResetLegends,     | built                                        |               |
// | ResetStandardLegend, ResetALegendRect      |                                              |               |
// | ResizeChartForTemplate, AdjustLegendFrames | built                                        |               |
// | SetAxisInfo, IsLinkBarDirection,           | built                                        |               |
// | SpecialLegendOn, MoveALegend,              |                                              |               |
// | FindTargetFrame, FindBigBubble             |                                              |               |
// | AfterFrameUndo                             | built (declared in SelectedChart.h)          |               |
#pragma once

#include "core/DocList.h"
#include "drawing/core/ElementTable.h"
#include "drawing/core/LargeCoords.h"
#include "toolbox/Types.h"

#include <cstdint>

// The alert shown when a template frame leaves the chart no room for its plot frame.
constexpr int16_t kTemplateFrameTooSmallAlert = 8012;

// The element flag of a tick label turned a quarter turn (its room is its height along the axis).
constexpr uint32_t kElemFlagLabelTurned = 0x40;
// On the parts of intensity-scatter charts: the element belongs to the second (overlay) legend.
constexpr uint32_t kElemFlagSecondLegend = 0x20000000;

// The saved frames of SaveFrames: the plot frame, legend frames 1 to 3, and which legends were saved
// (bits 1, 2 and 4 for legends 1, 2 and 3). One set exists: a second save overwrites the first.
extern LargeRectRec SavePlot, SaveLegend, SaveLegend2, SaveLegend3;
extern int16_t LegendFlags;

// Walks every element of the table's display list and collects those whose part id is partId or its
// negative: their number (the answer), the union of their bounds, the index of the first, and the tallest
// and the widest of their bounds (a later one replaces an earlier only when strictly taller or wider).
// With none, the outputs are left as they were. A damaged display list is walked as far as it can be read.
int16_t FindChartElements(DocWindow window, ElementTableHandle table, LargeRectRec* united, int16_t partId,
                          LargeRectRec* tallest, LargeRectRec* widest, int16_t* firstIndex);

// Saves chart chartId's plot frame and those of its three legend frames that exist (the chart is made
// current); 1.
int16_t SaveFrames(int16_t chartId);
// Puts the saved plot frame back (making the chart current), then each saved legend frame, and forgets
// which legends were saved; 1.
int16_t RestoreFrames(int16_t chartId);

// Maps the plot frame proportionally from one rectangle to another (MapPlotFrame), then moves the legends
// lying beside it (FixupLegends); 1.
int16_t MapChartFrame(int16_t chartId, const LargeRectRec* from, const LargeRectRec* to, int16_t flag);
// Makes the chart current, maps its plot frame from |from| to |to| and stores it, and marks its whole format
// dirty so that every part is built anew; a multi-pie chart's frames (flag 0) and a table chart's row heights
// and column widths are scaled with it. The new and the old plot frame come back through the outputs.
// Nothing happens (and the outputs stay) when the chart cannot be made current.
void MapPlotFrame(int16_t chartId, const LargeRectRec* from, const LargeRectRec* to, int16_t flag,
                  LargeRectRec* plotFrame, LargeRectRec* oldPlotFrame);

// Moves each legend frame of the chart that lies wholly beside the old plot frame by the move of that side
// of the plot frame (a legend right of it by the move of the right side, and so on); a legend overlapping
// the old plot frame, or touching it, stays.
void FixupLegends(int16_t chartId, const LargeRectRec* oldFrame, const LargeRectRec* newFrame);
// One legend rectangle moved as FixupLegends moves it.
void AdjustOne(LargeRectRec* legend, const LargeRectRec* oldFrame, const LargeRectRec* newFrame);

// Re-places a legend rectangle L for a new plot frame N, after the side of the old plot frame O on which it
// lies (touching counts as beside): right or left keeps its gap to that side and its relative height;
// below or above keeps its gap and its relative centre across; overlapping keeps its centre proportionally.
void ResetALegendRect(LargeRectRec* legend, const LargeRectRec* oldFrame, const LargeRectRec* newFrame);
// Re-places the standard (part 96) or overlay (part 116) legend of the chart from its stored offsets for
// a new plot frame and stores it: 0, or the status of reading or storing the legend.
OSErr ResetStandardLegend(int16_t chartId, const LargeRectRec* oldFrame, const LargeRectRec* newFrame,
                          int16_t part);
// Re-places legend frame 3 (when present), then the standard and the overlay legend: 0, or the last error
// of storing one (a legend the chart does not have is no error).
OSErr ResetLegends(int16_t chartId, const LargeRectRec* oldFrame, const LargeRectRec* newFrame);
// Makes chart chartId current, gives it the new plot frame (a multi-pie's frames and a table's rows and
// columns scaled with it) and re-places its legends: 0, or the status of making it current, of storing the
// frame or of the legends.
OSErr ResetPlotFrame(int16_t chartId, const LargeRectRec* frame);

// Fits the chart element at index of the drawing table to the rectangle newRect, keeping the plot frame's
// margins, room for the category tick labels and (for types that want it) a square plot frame, re-flowing
// side legends below a plot frame taller than wide (a three-dimensional chart has its options rescaled
// instead); then the chart is rebuilt. 1 when nothing needed doing,
// 0 when refused (a frame too small shows alert 8012 and changes nothing), else the re-show's answer.
int16_t ResizeChartForTemplate(DocWindow window, ElementTableHandle table, int16_t index, const LargeRectRec* newRect);
// Re-flows the automatically placed side legends below a plot frame NP that is taller than wide: each
// legend becomes as wide as NP plus the widest legend's room, its entries in as many columns as fit, one
// below the other 18 points under oldBounds; NP grows right by that room and shrinks at the bottom by the
// height the legends take (starting from startHeight). Nothing changes when a legend is placed by hand.
void AdjustLegendFrames(int16_t chartId, const LargeRectRec* oldBounds, const LargeRectRec* newBounds,
                        const LargeRectRec* oldPlotFrame, LargeRectRec* newPlotFrame, int32_t startHeight);

// The tick-label fitting of a chart type: the axis whose tick labels need room (3, or 0 for none), their
// part id (from the current chart's axis 3 record), and whether the fitted plot frame is square.
void SetAxisInfo(int16_t chartType, int16_t* labelPart, int16_t* axis, int16_t* square);
// 1 when the current chart's bars run horizontally (types 1, 17, 73, or axes switched).
int16_t IsLinkBarDirection();
// 1 when the current chart shows its special legend (bubble size, vector or whisker legend).
int16_t SpecialLegendOn();

// Shifts, with ShiftObject, every unlocked element of the parts table that belongs to the legend whose box
// part is boxPart (series firstSeries to lastSeries) by (h, v); 1.
int16_t MoveALegend(DocWindow window, ElementTableHandle parts, int32_t h, int32_t v, int16_t firstSeries,
                    int16_t lastSeries, int16_t boxPart);
// The index of the multi-pie target frame part (part -146, keys 1 and 1), or -1.
int16_t FindTargetFrame(DocWindow window, ElementTableHandle parts);
// The index of the current chart's big sample bubble (the size legend's axis, or the bubble of the big
// bubble series), or -1.
int16_t FindBigBubble(DocWindow window, ElementTableHandle parts);
