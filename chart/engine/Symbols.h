// Symbols.h - the symbols that mark the data points of point-plotting charts, and the pass over the points
// that the symbols and the value labels (ShowValues.h) share.
//
// One symbol set (a fast-symbol element, drawing/elements/FastSymbols.h) per series and sub-series holds
// the centre of every point. Sub-series: a high-low chart draws its highs and lows (parts -64, -65), a range
// chart also its third values (-21), every other chart one set (-21).
//
// Point positions: a category chart puts category c at c - 0.5 on the category axis (c - 1 when its
// categories sit on the ticks) and the value on the value axis; a chart with value pairs (kGeneralFlagScatter,
// polar, survival) puts x on axis 3 and y on axis 1.
//
// | function                                                | status | built by |
// |---------------------------------------------------------|--------|----------|
// | BuildSymbols, InitSymbols, BuildBrokenSymbols,          | built  |          |
// | InitSubSeries, InitSymbolSeries, InitSymbolCat,         |        |          |
// | NeedSubType, SetUserCenter, ClipSymbol, CalcSymbolRect, |        |          |
// | CalcSymbolIntensity, formatIDTable, nRampUnits          |        |          |
#pragma once

#include "chart/engine/ChartRecords.h"
#include "chart/engine/ColourRamps.h"
#include "chart/engine/DataPass.h"
#include "chart/types2d/PolarCharts.h"
#include "chart/types2d/SpiderCharts.h"
#include "core/CellBlock.h"
#include "toolbox/Types.h"

#include <cstdint>

// The symbol part ids of the sub-series (negated), set by InitSubSeries.
extern int16_t formatIDTable[3];
// Colour-ramp steps of the intensity axis (axis 5): its tick entries less one.
extern int32_t nRampUnits;

// The work record of one symbols pass or value-label pass, cleared at its start and owned by the caller.
struct SymbolPassRec {
    int16_t series;
    int16_t category;
    int16_t seriesOK;
    int16_t pointOK;
    SymbolRec symbol;                // the point's symbol record; text.labelTextId is the symbol code (-1: none)
    DataCursorRec cursors[3];        // first, second and third value sets
    CellValueRec cells[3];           // the point's values
    AxisRec axis1;                   // the pass's axis 1, axis 3 and axis 5
    AxisRec axis3;
    AxisRec axis5;
    AxisRec scales[3];               // the value, second-value and third-value scales the cursors use
    int16_t element;                 // the current element (symbol set or value label)
    int16_t switched;                // 1 when the value axis runs east-west
    LargePointRec point;             // the point in large coordinates
    double x;                        // the point in user units
    double y;
    PolarBuildRec polar;             // polar charts (22)
    ShowValuesRec chartLabels;       // the chart-wide value-label record (part 76 / 243)
    ShowValuesRec pointLabels;       // the point's value-label record (part -45)
    char text[256];                  // the value label's text
    int16_t edge;                    // the value label's edge (SetShowValueEdge)
    int16_t subSeries;
    int16_t subSeriesCount;
    int16_t symbolSet;               // the series' symbol-set element, -1 none
    SpiderBuildRec spider;           // spider charts (41)
    uint8_t firstPoint;
    RampStateRec ramp;               // the colour ramp of intensity charts
    int16_t overlayCase;             // 1 for a line overlay on a floating column or bar chart
    int16_t resetSeries;             // the last series whose stored label offsets were reset, -1 none
    // A series without per-point exceptions reads one symbol record at every point: it is read at the
    // series' first point and kept for the others (not for the intensity charts, which write it per point).
    uint8_t symbolKept;              // 1: keptSymbol and keptRead hold the record of keptSeries, keptSubSeries
    int16_t keptSeries;
    int16_t keptSubSeries;
    OSErr keptRead;                  // GetFormat's result for it
    SymbolRec keptSymbol;
};

// The symbol sets of every series. switched: 1 when the value axis runs east-west. A status, 0 on success.
OSErr BuildSymbols(int16_t switched);
// Prepares the pass record: the chart-wide value-label record, the sub-series, the axis copies and scales,
// the label edge. 0, or a positive status of a record read or of the polar or spider set-up.
OSErr InitSymbols(SymbolPassRec* pass);
// The symbols of one pair of axis segments.
OSErr BuildBrokenSymbols(SymbolPassRec* pass);
void InitSubSeries(SymbolPassRec* pass);
// Starts the value cursors of pass->series: seriesOK is 1 when every cursor needed started. 0.
OSErr InitSymbolSeries(SymbolPassRec* pass);
// Reads the point pass->category of pass->series: its values, symbol record and value-label record;
// pointOK says whether it can be drawn. The symbol record of a series without per-point exceptions is read
// once and kept in the pass (nothing the pass does between its points writes it). 0.
OSErr InitSymbolCat(SymbolPassRec* pass);
// 1 when the current sub-series needs value set |kind| (kDataKindValues, kDataKindX, kDataKindZ).
int16_t NeedSubType(int16_t kind, const SymbolPassRec* pass);
// The point in user units (pass->x, pass->y).
void SetUserCenter(SymbolPassRec* pass);
// 1 when the point lies outside the current segments of axes 1 and 3.
int16_t ClipSymbol(const SymbolPassRec* pass);
// Writes the point's position into the anchor point of element pass->element: 0, or 1 when the point is
// clipped by a broken axis.
int16_t CalcSymbolRect(SymbolPassRec* pass);
// The segment loops the symbols and value-label passes share: for every segment of the axis-1 copy (its
// scales narrowed with it) and every segment of the axis-3 copy, build(pass). The first positive status of
// a segment read, or the first non-zero status of build, ends the loops and is returned.
OSErr ForEachSegmentPair(SymbolPassRec* pass, OSErr (*build)(SymbolPassRec*));
// Colours the point's symbol from the intensity axis's colour ramp (types 75, 76): 0 or a status.
OSErr CalcSymbolIntensity(SymbolPassRec* pass);
