// SelectedChart.h - what the drawing side asks of the chart objects about a drawing window's selected chart:
// selecting and deselecting it, rebuilding and redrawing it, re-hiliting its parts, moving its legends with
// its plot frame, and the chart that data is being appended to.
//
// | function / global                 | status                                                | built by      |
// |-----------------------------------|-------------------------------------------------------|---------------|
// | SelectChart, ClearSelectedChart   | least slice: the window's selected chart (number,     | chart objects |
// |                                   | element, table) is set or cleared; no part clicks     |               |
// |                                   | are pending yet                                       |               |
// | UpdateOne                         | least slice: rebuilds nothing, answers 0              | chart objects |
// | UShowTheChart                     | least slice: invalidates the chart's elements'        | chart objects |
// |                                   | bounds (it is redrawn by the update), answers 0       |               |
// | ReselectPieces                    | least slice: no chart parts are selected yet          | chart objects |
// | FixupLegends, AfterFrameUndo      | least slice: legends stay; nothing is redrawn         | chart objects |
// | AppendingChartID                  | least slice: 0 (no data is ever being appended)       | chart objects |
#pragma once

#include "drawing/core/ElementTable.h"

// The chart that data is being appended to; 0 none.
extern int16_t AppendingChartID;

// Makes the chart element (its chart number in the word after its part id) the window's selected chart.
void SelectChart(DocWindow window, ElementTableHandle table, int16_t index);
// The window has no selected chart afterwards.
void ClearSelectedChart(DocWindow window);
// Rebuilds one chart; non-zero when it was rebuilt.
int16_t UpdateOne(DocWindow window, int16_t chartId, int16_t flag);
// Redraws the chart; non-zero when it was redrawn.
int16_t UShowTheChart(DocWindow window, int16_t chartId, int16_t flag);
// Re-hilites the window's selected chart parts.
void ReselectPieces(DocWindow window);
// Moves the chart's legends along with its plot frame, and redraws after a frame undo.
void FixupLegends(int16_t chartId, const LargeRectRec* oldFrame, const LargeRectRec* newFrame);
void AfterFrameUndo(DocWindow window);
