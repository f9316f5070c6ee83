// Scatter3D.h - the three-dimensional scatter and scatter-line charts (types 16 and 23): their format
// procedures and the defaults of their own parts.
//
// | function                                             | status    | built by                 |
// |------------------------------------------------------|-----------|--------------------------|
// | Format3DScatterChart, Default3DScatterParts,         | built     |                          |
// | Format3DScatterLineChart, Default3DScatterLineParts  |           |                          |
// | Build3DScatterChart, Build3DScatterLineChart         | not built | three-dimensional charts |
//
// A chart of these types made from the start has its frame records from its defaults; the chart build
// answers that its type cannot be drawn.
#pragma once

#include "chart/engine/FormatList.h"

// Create the records every 3-D build reads (Default3dInitParts): 0 or its status.
OSErr Format3DScatterChart();
OSErr Format3DScatterLineChart();
// The default of one part: the general record (three value columns a series), three value axes, the
// points' symbols upright across X with a drop line to the floor, the drop lines and (scatter lines) the
// lines; every other part is the 3-D frame's (Default3DParts).
OSErr Default3DScatterParts(FormatRequestRec* request);
OSErr Default3DScatterLineParts(FormatRequestRec* request);
