// LegendCells.h - the cells of a chart legend: which key a chart type shows (a box, an oval, a line, a
// symbol, a line with a symbol) and from which parts it takes its attributes, and the key and name elements
// of every cell. BuildLegendCells runs twice per legend: a measuring pass that only finds the widest key,
// then the building pass that makes the elements at the cell origin and records each cell's size; the
// layout (Legends.h) then moves them into their cells.
//
// | function                                               | status | built by |
// |--------------------------------------------------------|--------|----------|
// | InitLegendFlags, BuildLegendCells, BuildALegendCell,   | built  |          |
// | BuildLegendBox, BuildLegendLine, BuildLegendSymbol,    |        |          |
// | BuildLegendText, LegendCellSize, the cell sizes        |        |          |
//
// Cell geometry while building: a cell starts as (top 0, left 10 points, bottom 0, right = legend width -
// 10 points); keys are centred vertically on 0 and the cell's left edge moves right as keys and the name
// are added. Units: large coordinates (1/256 point).
#pragma once

#include "chart/engine/ChartRecords.h"
#include "toolbox/Types.h"
#include "toolbox/memory/Handles.h"

#include <cstdint>

// Key bits of the LegendInfoRec flags (the low 16 bits and bits 24-26), set per build from the chart type.
enum LegendKeyFlag : uint32_t {
    kLegendKeyBox = 0x1,
    kLegendKeyLine = 0x2,
    kLegendKeySymbol = 0x4,             // alone, or on the middle of the line key
    kLegendKeyPlain = 0x8,              // types 12, 13, 75, 76; no cell builder reads it
    kLegendKeyArea = 0x20,              // the box takes the area part (24)
    kLegendKeyPie = 0x40,               // the box takes the pie top-face part (33)
    kLegendCategories = 0x80,           // cells are categories
    kLegendKeyHiLo = 0x200,             // the line takes part 66
    kLegendReverse = 0x400,             // reverse order
    kLegendKeyBubble = 0x800,           // the box is an oval from the bubble part (152)
    kLegendKeyTimeLine = 0x1000,        // the line takes part 129; names are every second cell
    kLegendKey3DScatterLine = 0x2000,   // the line takes part 60
    kLegendKeySpider = 0x4000,          // spider charts with line keys; no cell builder reads it
    kLegendKeyWhisker = 0x8000,         // the line takes part 273
    kLegendKeyVector = 0x1000000,       // the line takes part 272
    kLegendKeyLineStyle = 0x2000000,    // the box takes the pen of the series line (part 22)
    kLegendKeySpiderArea = 0x4000000,   // the line takes the area part (24)
    kLegendKeyBits = 0x0700FFFF,        // what InitLegendFlags recomputes; bits 16-23 survive
};

// Element flag of the cells' own elements on intensity-scatter charts (their colour-bar names share part
// -46 with the cell names).
constexpr uint32_t kLegendCellElementFlag = 0x20000000;

// One entry of the cell sizes: height and width while the cells are built; row and column numbers once
// laid out.
struct LegendCellSizeRec {
    int32_t height;   // row after GetLegendLocations
    int32_t width;    // column after GetLegendLocations
};

// The cell sizes of the legend being built (one entry per cell) and their count; live for one legend build.
extern Handle hCellSizes;
extern int16_t CellSizeCount;

// The chart type the cells are built for: the general record's type of the base chart. Set by BuildLegend.
extern int16_t gLegendBaseType;

OSErr InitLegendFlags(LegendInfoRec* legend);
OSErr BuildLegendCells(LegendInfoRec* legend, OSErr readStatus);
// A cell rectangle is in/out: its left edge moves right as keys and the name are added.
OSErr BuildALegendCell(LegendInfoRec* legend, int16_t n, const LargeRectRec* cell, OSErr readStatus);
OSErr BuildLegendBox(LegendInfoRec* legend, const BoxRec* box, const LegendLabelRec* name, LargeRectRec* cell,
                     int16_t n, OSErr readStatus);
OSErr BuildLegendLine(LegendInfoRec* legend, const LineRec* line, const SymbolRec* symbol,
                      const LegendLabelRec* name, LargeRectRec* cell, int16_t n, OSErr readStatus);
// With at non-null the symbol is anchored there (the middle of a line key) and the cell does not move.
OSErr BuildLegendSymbol(LegendInfoRec* legend, const SymbolRec* symbol, const LegendLabelRec* name,
                        LargeRectRec* cell, int16_t n, OSErr readStatus, const LargePointRec* at = nullptr);
OSErr BuildLegendText(LegendInfoRec* legend, const LegendLabelRec* name, LargeRectRec* cell, int16_t n,
                      OSErr readStatus);
// Raises cell |cell|'s (from 1) recorded height and width to at least the values given: 0, or 1 when the
// number lies outside 1 .. CellSizeCount.
int16_t LegendCellSize(int16_t cell, int32_t height, int32_t width);
// Keeps the legend's first and last index within the series (or categories) the chart has: first at least
// 1, last at most the count (a category legend lists every category).
void ClampLegendRange(LegendInfoRec* legend);
// The cell number (from 1) of series or category n in the legend.
int16_t LegendCellOf(const LegendInfoRec* legend, int16_t n);
// The name a legend of the chart whose format globals are set shows for series n: the text of the series'
// name cell in its gathered data (a number formatted as its cell shows it), the cell the legend takes for
// the chart's type (on an x-y scatter the y column's). False, text empty, when that cell holds neither.
bool LegendSeriesName(int16_t n, unsigned char* text);
