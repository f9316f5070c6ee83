// ChartClass.h - the chart element class: a chart on a drawing page is one element whose parts table (an
// element table of its own, the element's sub-table) the chart build fills; the element draws, hit-tests,
// moves, resizes and deletes that table as one object. Also the parts table of a new chart, the chart
// element's type and class, and bringing charts up to date when a drawing becomes the current view.
//
// The chart element's fields: type 10 (two-dimensional), 18 (three-dimensional), 50 (multi-chart), or the
// placeholders 41, 42, 51; rotation word, class procedure and flags as every element; partId holds the
// partner chart's id while kElemFlagLinked is set, series the chart id, category the chart type, and the
// sub-table (kElemFlagSubTable, kElemFlagGroupTable) the parts table. The low byte of the origin's
// horizontal word holds the master kind of a chart made over a prototype placeholder.
//
// Message data: kMsgNew, kMsgOld, kMsgCreate and kMsgCreateUnChart carry a ChartMessageRec; the one-element
// messages of the drawing editor (click, hilite, unhilite, delete, collect) an ElementMsgRec; moves and
// resizes an ElementTrackRec; draw and align-to-grid the ElementRec; kMsgShowChart the chart id as its data
// value; kMsgIn the class of the view left; the attribute messages an AttribChangeRec.
//
// | function / record / global               | status                                   | built by          |
// |------------------------------------------|------------------------------------------|-------------------|
// | ChartMessageRec, MakeNewChartElementTable| built                                    |                   |
// | ChartClass                               | built                                    |                   |
// | SetChartType, MakeChartFormatDirty       | built                                    |                   |
// | IsChartDirty, IsChartEditing             | built                                    |                   |
// | UpdateChart, UpdateOneChartsData         | built                                    |                   |
#pragma once

#include "core/DocList.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/core/ElementTable.h"
#include "drawing/core/LargeCoords.h"

#include <cstdint>

// The element flags that the chart classes give a meaning of their own.
constexpr uint32_t kElemFlagChartLive = kElemFlagLiveChart;   // a live chart (10, 18, 50), not a placeholder
constexpr uint32_t kElemFlagLinked = 0x800000;                // linked to the partner chart in partId
constexpr uint32_t kElemFlagDirty = 0x4000000;                // chart: rebuild from changed data; part: out of date

// The message data of the chart messages (a work record, never stored).
struct ChartMessageRec {
    void* target;                // the window's state for new, old and create; a tracker for moves
    ElementTableHandle table;    // new, old: in and out, the chart's parts table; create: the parts table
    int16_t elementIndex;        // the element's index in that table (moves)
    void* element;               // click, hilite ...: the ElementRec; new, old: the chart's ChartListRec
    int16_t walkIndex;           // the element's index in a walk; out of create, the new element's index
    LargePointRec clickPoint;    // (v, h) of a click
    int16_t chartId;             // new, old (absolute value), create
    int32_t hitArea[4];          // hit results of a click
    uint8_t erase;               // hilite: erase the handles instead of drawing them
};

// The last chart element created (its index in the drawing's table); -1 none.
extern int16_t LastChartElemIndex;
// Set while a table chart linked to another chart is made: the chart it is made from.
extern int16_t LinkForTableChart;
// A linked table chart that the running rebuild must rebuild as well; 0 none.
extern int16_t TableChartLink;
// While non-zero, moving a chart element leaves its plot frame and legend frames where they are.
extern int16_t DontOffsetPlotframe;
// The 47-point strip above the part being edited in place (IsChartEditing).
extern LargeRectRec editRect;

// Makes a chart's empty parts table with room for |count| elements: its lists owned by it, a new poly list
// (StartPolyList: the list under construction from now on) and a new BX text-record list. 0, or -1 when
// the table or a list cannot be made (nothing is left behind then, no poly list is open, and the table-chart
// link globals are cleared).
int16_t MakeNewChartElementTable(ElementTableHandle* table, int16_t count);

// The class procedure of two-dimensional chart elements (see the file comment for the messages' data).
// kMsgNew builds a new chart into the message's table from the caller's chart-list record (a failure
// deletes the chart's item); kMsgOld rebuilds chart |chartId| (absolute value) from its stored record: 0,
// 4001 without a chart list, the list error or the build's error. kMsgCreate puts the built chart on the
// window's page: the new element's index + 1, or 0. kMsgDraw answers the drawing of the parts table.
int16_t ChartClass(int16_t message, DocWindow window, void* data);

// Sets the element's type and class after the chart's general flags: for kMsgCreateUnChart the placeholder
// types 51 (multi-chart), 42 (three-dimensional) or 41 with the placeholder class; else 50, 18 or 10 with
// the live class and kElemFlagChartLive set. Returns the element.
ElementRec* SetChartType(ElementRec* element, uint32_t generalFlags, int16_t message);
// Marks the whole format list of the chart dirty, so that its next build rebuilds every part; 1.
int16_t MakeChartFormatDirty(int16_t chartId);

// Element-walk callbacks on the walk's current element: 1 when its flags hold kElemFlagDirty, respectively
// kElemFlagEditing. IsChartEditing also sets editRect to the 47-point strip above the element.
int16_t IsChartDirty(DocWindow window, ElementLoopRec* loop);
int16_t IsChartEditing(DocWindow window, ElementLoopRec* loop);
// The walks of the view-in and view-out messages: rebuild a chart marked dirty; tell the data window that
// a chart's parts are out of date. Both answer 0.
int16_t UpdateChart(DocWindow window, ElementLoopRec* loop);
int16_t UpdateOneChartsData(DocWindow window, ElementLoopRec* loop);
