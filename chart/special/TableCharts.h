// TableCharts.h - what the chart objects ask of the table-like chart types (table charts and the type that
// shares their cell selection).
//
// | function                  | status                                          | built by              |
// |---------------------------|-------------------------------------------------|-----------------------|
// | IsTableLikeChart          | built                                           |                       |
// | ClickOrg, ClickTableChart | least slice: 0, the click selects nothing       | organisation and      |
// | ReselectOrg               | least slice: nothing to mark again              | table charts          |
#pragma once

#include "core/DocList.h"
#include "drawing/core/ElementTable.h"
#include "framework/WindowEvents.h"

#include <cstdint>

// 1 for the chart types drawn as a table with a border of their own and a cell selection (40 and 47), else 0.
int16_t IsTableLikeChart(int16_t chartType);

// A click on the selected organisation chart (type 31) or table-like chart at index of table: the answer
// ClickChart returns.
int16_t ClickOrg(DocWindow window, ElementTableHandle table, int16_t index, int32_t v, int32_t h, ClickRec* click);
int16_t ClickTableChart(DocWindow window, ElementTableHandle table, int16_t index, int32_t v, int32_t h, ClickRec* click);
// Marks the selected boxes of the window's organisation chart again after a rebuild.
void ReselectOrg(DocWindow window);
