// VectorCharts.h - vector charts (types 43 grid vectors, 44 XY vectors, 50 radius-angle vectors): one arrow
// per data point. Their default records also serve the segmentation chart types (63-66) for the size axis
// (axis 5), the vector options (part 280) and the bubble-like parts.
//
// | function                                          | status    | built by                         |
// |---------------------------------------------------|-----------|----------------------------------|
// | DefaultVectorParts                                | built     |                                  |
// | the vector builders, format procedures, the other | not built | special charts (vector charts)   |
// | default procedures and the size-legend fitting    |           |                                  |
#pragma once

#include "chart/engine/FormatList.h"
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

// The default records of the vector charts (the part id's sign is ignored): the general record by chart
// type, the grid axes (categories down axis 1, series along axis 3), the arrow graphic, the options;
// every other part the engine's generic default.
OSErr DefaultVectorParts(FormatRequestRec* request);
