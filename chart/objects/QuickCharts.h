// QuickCharts.h - the quick-chart list (the ten charts made last, most recent first, QuickPlot in
// NewChart.h), making a chart again from it, and a request for several text charts made one after another.
//
// | function               | status |
// |------------------------|--------|
// | AddToQuickChart        | built  |
// | HandleQuickPlot        | built  |
// | PlotMultipleTextCharts | built  |
// | NewPlotFromCustom      | built  |
//
// Organisation charts made from an outline branch (GenerateOrgChart) wait for the organisation-chart
// builder.
#pragma once

#include "chart/objects/PlotRecords.h"
#include "document/notebook/Notebook.h"

#include <cstdint>

// Puts desc at the head of the list; an entry of the same name (compared byte for byte) moves to the head
// instead of being repeated, and with ten different names the oldest goes.
void AddToQuickChart(const TemplateDesc* desc);
// Makes a chart of quick-chart entry item - 4 (menu items 4 to 13): from a data sheet at once, on a new
// page; with a drawing in front the append flow opens so that the user picks the data. 0 for an item with
// no entry or when nothing was made.
int16_t HandleQuickPlot(int16_t item);
// Makes NewChartsToPlot charts of NewChartToPlot one after another (each placed by its number), stopping
// at the first that is not made; then shows front again. 1.
int16_t PlotMultipleTextCharts(SheetRef front);
// Drops the custom chart desc (an item of the standard library) into window and gathers it again from the
// current data, unless it keeps its own (its flag 0x10 with options 0x8): 0 done (the chart selected
// alone), -1 when the drop failed.
int16_t NewPlotFromCustom(DocWindow window, const TemplateDesc* desc, int16_t options);
