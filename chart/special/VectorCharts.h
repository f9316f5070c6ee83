// VectorCharts.h - vector charts (types 43 grid vectors, 44 XY vectors, 50 radius-angle vectors): one arrow
// per data point. Their default records also serve the segmentation chart types (63-66) for the size axis
// (axis 5), the vector options (part 280) and the bubble-like parts.
//
// The values of a point, by type, and the columns of a series they come from (kinds of the value reader):
//   43  the direction in degrees (first column); the grid cell is (category, series)
//   50  the magnitude (first), the direction (second); the grid cell as for 43
//   44  x (first), y (second), then the end in the options' form: 1 the x and y offsets, 2 the end's x and y,
//       3 a magnitude and a direction (third, fourth)
// Directions are degrees from twelve o'clock, clockwise with kVectorFlagClockwise (the default), else
// counter-clockwise, plus the options' angle offset. A grid arrow is one cell long with the scale 1 and its
// anchor at the cell's centre (2), else half a cell, ending (1) or starting (3) at the centre; a type-50
// arrow's length is also its magnitude's share of axis 5's range. A point whose values cannot all be read,
// or whose direction or end is not an ordinary number, has no arrow.
//
// Elements: one line with arrow head per point (part -272 of the series and category). The size legend of
// types 44 and 50 (chart/types2d/BubbleLegend.h) shows the magnitude scale; its axis length is fitted here.
//
// | function                                          | status    | built by                         |
// |---------------------------------------------------|-----------|----------------------------------|
// | DefaultVectorParts, DefaultXYVectorParts,         | built     |                                  |
// | DefaultRTVectorParts                              |           |                                  |
// | BuildVectorChart, BuildXYVectorChart,             | built     |                                  |
// | BuildRTVectorChart, the format procedures,        |           |                                  |
// | BuildVectors, InitVectorStructure,                |           |                                  |
// | MakeVectorObject, VectorPoints, CheckPoint,       |           |                                  |
// | SetLegendAxis, AxisLengthToFrame                  |           |                                  |
#pragma once

#include "chart/engine/ChartRecords.h"
#include "chart/engine/DataPass.h"
#include "chart/engine/FormatList.h"
#include "core/CellBlock.h"
#include "toolbox/Types.h"

// Vector option flags (part 280).
enum : uint32_t {
    kVectorFlagLegend = 0x1,            // show the size legend (types 44 and 50)
    kVectorFlagClockwise = 0x2,         // angles run clockwise from twelve o'clock
    kVectorFlagSquareGrids = 0x4,       // equal data units on both axes
    kVectorFlagScaledMagnitude = 0x8,   // type 44, magnitude-and-angle form: magnitude on the legend's scale
};

// How a type-44 arrow's end is given.
enum : int16_t {
    kVectorFormOffset = 1,
    kVectorFormEndPoint = 2,
    kVectorFormMagnitudeAngle = 3,
};

// Where the arrow stands on its point.
enum : int16_t {
    kVectorAnchorEnd = 1,
    kVectorAnchorCentre = 2,
    kVectorAnchorStart = 3,
};

// The build record of one arrow pass.
struct VectorBuildRec {
    int16_t series;
    int16_t category;
    DataCursorRec readers[4];
    CellValueRec cells[4];          // the point's values as read (the double at byte 2)
    double raw[4];                  // the same values as stored (before a logarithmic axis took their log)
    AxisRec axis3;
    AxisRec axis1;
    AxisRec copyA;                  // axes as drawn: axis 3; switched: axis 1
    AxisRec copyB;                  // axes as drawn: axis 1; switched: axis 3
    AxisRec axis5;
    int32_t startV, startH, endV, endH;
    VectorOptionsRec options;
    int16_t clockwise;              // 1 with kVectorFlagClockwise
    double scale5;                  // bring axis 5's range to 0..1
    double offset5;
};

// 1 while a type-44 chart builds, 1 while a type-50 chart builds; 1 once the size legend's length has been
// fitted in the current build.
extern int16_t xyVector;
extern int16_t rtVector;
extern int16_t legendAxisLengthSet;

// Builders of types 43, 44 and 50: the two-dimensional frame (unless data only), then the arrows. 0 or the
// first error.
OSErr BuildVectorChart();
OSErr BuildXYVectorChart();
OSErr BuildRTVectorChart();
// The basic parts of a new vector chart (all three types): 0 or the first error.
OSErr FormatVectorChart();
OSErr FormatXYVectorChart();
OSErr FormatRTVectorChart();

// The default records of the vector charts (the part id's sign is ignored): the general record by chart
// type, the grid axes (categories down axis 1, series along axis 3), the arrow graphic, the options;
// every other part the engine's generic default. Types 44 and 50 keep their own axis and arrow defaults.
OSErr DefaultVectorParts(FormatRequestRec* request);
OSErr DefaultXYVectorParts(FormatRequestRec* request);
OSErr DefaultRTVectorParts(FormatRequestRec* request);

// Every arrow of the pass: 0, 4022, or a format-list error.
OSErr BuildVectors(VectorBuildRec* build);
// The options and axes of a build: 0 or a positive format-list error.
OSErr InitVectorStructure(VectorBuildRec* build);
// The arrow of the build's current point: 0 (also when it has none), 4022 or a format-list error.
OSErr MakeVectorObject(VectorBuildRec* build);
// The arrow's ends in build->start/end: 0, or 1 when the point has no arrow (a direction or end that is not
// an ordinary number).
int16_t VectorPoints(VectorBuildRec* build);
// 1 when an end of the arrow lies outside the plot frame.
int16_t CheckPoint(const VectorBuildRec* build);
// The size legend's axis length from the plot frame's width and height (1 on the magnitude scale, times the
// options' scale), stored in the bubble options (part 150, with its axis line fitted) and the vector
// options: 0 or a format-list error.
OSErr SetLegendAxis(VectorBuildRec* build, int32_t width, int32_t height);
// The legend axis line holding |length|: a vertical line (left = right) grows up from its bottom, another
// right from its left.
void AxisLengthToFrame(LargeRectRec* line, int32_t length);
