// ChartOptionDialogs.h - the option dialogs of chart parts (axes, ticks and grids, labels, legends, symbols,
// shown values, error bars, three-dimensional axes) that a double click on a chart part opens, the arrow
// editor of a chart, and the chart part a legend entry stands for.
//
// Every dialog answers 1 when it changed the chart (the caller rebuilds it) and 0 when it did not.
//
// | function                                           | status                                | built by       |
// |----------------------------------------------------|---------------------------------------|----------------|
// | LegendOptionsDialog, LegendToChartID                | built (LegendOptions.cpp)             |                |
// | ShowValuesDialog                                    | built (ShowValues.cpp)                |                |
// | LabelOptionsDialog                                  | built (LabelOptions.cpp)              |                |
// | SpiderLabelOptions                                  | built (SpiderLabels.cpp)              |                |
// | ValueTicksGridsDialog                               | built (TicksGrids.cpp)                |                |
// | ValueAxisDialog                                     | built (ValueAxis.cpp; its placement   |                |
// |                                                     | dialog in ValuePlacement.cpp)         |                |
// | CategoryAxisDialog                                  | built (CategoryAxis.cpp)              |                |
// | PolarAxisDialog                                     | built (PolarAxis.cpp)                 |                |
// | AxisBreakDialog                                     | built (AxisBreak.cpp)                 |                |
// | CategorySeriesAxis3DDialog                          | built (Axes3D.cpp)                    |                |
// | TicksGridsDialog3D                                  | built (TicksGrids3D.cpp)              |                |
// | Labels3DDialog                                      | built (Labels3D.cpp)                  |                |
// | ErrorBarsDialog                                     | built (ErrorBarsOptions.cpp)          |                |
// | EventTickDialog                                     | built (EventTicks.cpp)                |                |
// | SymbolDialog                                        | built (SeriesSymbols.cpp; its library |                |
// |                                                     | pictures through the picture pop-up)  |                |
// | EditChartArrow                                      | built (the arrow dialog of            |                |
// |                                                     | drawing/dialogs/ArrowDialog)          |                |
#pragma once

#include "core/DocList.h"
#include "drawing/core/ElementTable.h"

#include <cstdint>

int16_t ValueAxisDialog(int16_t axis, int16_t second, DocWindow window, int16_t flag);
int16_t CategoryAxisDialog(int16_t axis, int16_t second, DocWindow window);
// The angle axis (axis 1) of a polar chart: its arc, steps, reference angle and direction.
int16_t PolarAxisDialog(int16_t level, DocWindow window);
int16_t CategorySeriesAxis3DDialog(int16_t axis, int16_t kind, DocWindow window);
int16_t ValueTicksGridsDialog(int16_t axis, int16_t flag, DocWindow window);
int16_t SymbolDialog(DocWindow window, int16_t series, int16_t partId, int16_t flag);
int16_t LegendOptionsDialog(int16_t flag, DocWindow window, int16_t option);
int16_t Labels3DDialog(DocWindow window, int16_t chartId, int16_t axis);
int16_t LabelOptionsDialog(int16_t flag, int16_t axis, DocWindow window);
int16_t ShowValuesDialog(int16_t flag, DocWindow window, int16_t overlay);
int16_t TicksGridsDialog3D(int16_t axis, int16_t flag, DocWindow window);
int16_t ErrorBarsDialog(int16_t flag, DocWindow window);
int16_t EventTickDialog(int16_t flag, DocWindow window);
int16_t SpiderLabelOptions(int16_t flag, DocWindow window);
// 1 when the break dialog changed the chart, 2 while a Show is standing, else 0.
int16_t AxisBreakDialog(int16_t orientation, int16_t axis, int16_t level, DocWindow window);
// Edits the chart's arrow part at index of the parts table in the arrow dialog (its heads' sizes; a
// chart's arrow keeps its ends), then sends the new heads to the window as a graphic change of the
// selected part, which records its own undo: 1, or 0 when cancelled or index is negative.
int16_t EditChartArrow(DocWindow window, ElementTableHandle parts, int16_t index);
// The chart part a legend entry (part legendPart, either sign) of a chart type stands for; negative names
// the part's per-series records. 0 when the pair has none.
int16_t LegendToChartID(int16_t chartType, int16_t legendPart);
