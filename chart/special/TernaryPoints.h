// TernaryPoints.h - the marks of a ternary chart: for every series and category one value per side of the
// triangle, turned into three fractions that sum to 1 and placed where the lines of equal share of two of
// them cross; its symbol, its shown value and, when the chart asks for them, its drop lines to the sides.
//
// The values: in the normal form (type 30) the three values of the point, shares of their sum; a point with
// three zeros, a negative value or a value that cannot be read is not drawn. In the percent form (type 42)
// two fractions are given and the component of selector 1536 is the remainder to 1; a point whose given
// fractions lie outside 0-1 or sum above 1 is not drawn. A fraction within 1e-8 of 1 is exactly 1 (the point
// sits on a vertex). A triangle without a width or height (a frame of no width) places no point.
//
// Elements: the symbol (a shape symbol, part -21), the shown value (part -45; a value label when the
// chart's labels float, else a text label) and the drop lines (one chart polyline, part -67, three segments
// from the feet on the sides to the point).
//
// | function                                              | status | built by |
// |-------------------------------------------------------|--------|----------|
// | TernaryDataLoop, GetTernaryPercentage,                | built  |          |
// | FindLinesAndIntersect, SlopeInterceptCalc,            |        |          |
// | BuildTernaryDropLines, DoTernaryShowValues,           |        |          |
// | InitShowValueElement, CalcTernaryShowValueSymbolRect  |        |          |
#pragma once

#include "chart/engine/ChartRecords.h"
#include "chart/special/TernaryFrame.h"
#include "drawing/core/LargeCoords.h"
#include "toolbox/Types.h"

#include <cstdint>

// The point of one data loop, reused for every point.
struct TernaryPointRec {
    int16_t series;
    int16_t category;
    SymbolRec symbol;               // part -21 of the point; text.labelTextId is the symbol code, -1 none
    int16_t showValueElement;
    int16_t symbolElement;
    int32_t symbolSize;             // the measured symbol height, large coordinates
    LargePointRec position;
    int32_t width;                  // outputs of the text measurement
    int32_t height;
    ShowValuesRec chartLabels;      // part 76 of the chart
    ShowValuesRec pointLabels;      // part -45 of the point
    char text[256];                 // the shown value's text
    int16_t edge;                   // the label edge (SetShowValueEdge); kEdgePoint makes a value label
    int16_t resetSeries;            // the last series whose stored label offsets were cleared, -1 none
};

// Every point of every series of the pass: 0, 4022 when no element is free for a symbol, or the first
// error (the chart's one-shot clear-offsets request is withdrawn whatever the result but 4022).
OSErr TernaryDataLoop(TernaryBuildRec* build);
// The fractions of the current point's side values: 0, or 1 when the point cannot be placed.
int16_t GetTernaryPercentage(TernaryBuildRec* build, double* p, double* q, double* r);
// The point of fractions p, q, r in the triangle; builds the point's drop lines when the options ask. 0, 1
// when the lines of equal share do not cross (a triangle of no width or height), or a drop-line error.
OSErr FindLinesAndIntersect(TernaryBuildRec* build, double p, double q, double r, LargePointRec* position);
// The line v = slope x h + intercept through (va, ha) and (vb, hb). False when it is vertical.
bool SlopeInterceptCalc(LargePointRec a, LargePointRec b, double* slope, double* intercept);
// The three drop lines of the point at position: 0, 4022, or a format-list or poly-list error.
OSErr BuildTernaryDropLines(TernaryBuildRec* build, LargePointRec position);
// The shown value of the point: 0 (nothing when a value is not a usable number), 4022 or an error.
OSErr DoTernaryShowValues(TernaryPointRec* point, TernaryBuildRec* build);
OSErr InitShowValueElement(TernaryPointRec* point);
OSErr CalcTernaryShowValueSymbolRect(TernaryPointRec* point, TernaryBuildRec* build);
