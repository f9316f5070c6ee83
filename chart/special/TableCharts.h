// TableCharts.h - what the chart objects ask of the table-like chart types (table charts and the type that
// shares their cell selection).
//
// | function         | status | built by |
// |------------------|--------|----------|
// | IsTableLikeChart | built  |          |
#pragma once

#include <cstdint>

// 1 for the chart types drawn as a table with a border of their own and a cell selection (40 and 47), else 0.
int16_t IsTableLikeChart(int16_t chartType);
