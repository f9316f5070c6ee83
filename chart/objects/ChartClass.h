// ChartClass.h - the chart element class: a chart on a drawing page is one element whose parts table (an
// element table of its own, the element's sub-table) the chart build fills; and the parts table of a new
// chart.
//
// | function / record                        | status                                   | built by          |
// |------------------------------------------|------------------------------------------|-------------------|
// | ChartMessageRec                          | built                                    |                   |
// | MakeNewChartElementTable                 | built                                    |                   |
// | ChartClass                               | least slice: answers kMsgOld (rebuilds   | chart objects and |
// |                                          | the chart into the message's table);     | chart creation    |
// |                                          | every other message goes to ElementClass |                   |
#pragma once

#include "core/DocList.h"
#include "drawing/core/ElementTable.h"
#include "drawing/core/LargeCoords.h"

#include <cstdint>

// The message data of the chart messages (a work record, never stored).
struct ChartMessageRec {
    void* target;                // the window's state for new, old and create; a tracker for moves
    ElementTableHandle table;    // new, old: in and out, the chart's parts table; moves: the holding table
    int16_t elementIndex;        // the element's index in that table (moves)
    void* element;               // click, hilite ...: the ElementRec; new, old: the chart's ChartListRec
    int16_t walkIndex;           // the element's index in a walk; out of create, the new element's index
    LargePointRec clickPoint;    // (v, h) of a click
    int16_t chartId;             // new, old (absolute value), create
    int32_t hitArea[4];          // hit results of a click
    uint8_t erase;               // hilite: erase the handles instead of drawing them
};

// Makes a chart's empty parts table with room for |count| elements: its lists owned by it, a new poly list
// (StartPolyList: the list under construction from now on) and a new BX text-record list. 0, or -1 when
// the table or a list cannot be made (nothing is left behind then, and no poly list is open).
int16_t MakeNewChartElementTable(ElementTableHandle* table, int16_t count);

// The class procedure of two-dimensional chart elements. kMsgOld (data: a ChartMessageRec): rebuilds chart
// |chartId| (absolute value) from its chart-list record into *table (MakeChart, rebuild): 0, 4001 without
// a chart list, the list error for a chart without an item, or the build's error.
int16_t ChartClass(int16_t message, DocWindow window, void* data);
