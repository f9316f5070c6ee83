// MultiChart.h - the multi-chart element class: a chart element whose parts table holds one chart element per
// sub-chart. Every new and rebuilt chart is built through it: the new and old messages dispatch an ordinary
// chart to its own class.
//
// | function          | status                                                         | built by        |
// |-------------------|----------------------------------------------------------------|-----------------|
// | MultiChartClass   | least slice: new and old dispatch (MakeProc); a multi-chart's  | chart objects   |
// |                   | own build answers 1 (not made); drawing, deleting, moving,     | (multi-charts)  |
// |                   | sizing and turning go to GroupClass, duplicating answers 0,    |                 |
// |                   | every other message goes to ChartClass                         |                 |
// | SetMultiChartBound| built                                                          |                 |
#pragma once

#include "core/DocList.h"
#include "drawing/core/ElementTable.h"

// The class procedure of multi-chart elements (type 50) and the entry of every chart build: kMsgNew (data:
// a ChartMessageRec whose element is the chart's ChartListRec) and kMsgOld (its chart id) are answered by
// the chart's own class, chosen by its general flags; a general record that cannot be read answers its
// list error (new) or 1 (old).
int16_t MultiChartClass(int16_t message, DocWindow window, void* data);

// Grows the element's defining rectangle by 10 points on every side and makes the bounds equal to it.
void SetMultiChartBound(ElementRec* element);
