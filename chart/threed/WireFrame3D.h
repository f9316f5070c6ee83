// WireFrame3D.h - the three-dimensional wire-frame chart (type 8): its format procedure and the defaults
// of its own parts.
//
// | function                                     | status    | built by                 |
// |----------------------------------------------|-----------|--------------------------|
// | Format3DWireFrameChart, Default3DWireFrameParts | built  |                          |
// | Build3DWireFrameChart and the cell order     | not built | three-dimensional charts |
//
// A wire-frame chart made from the start has its frame records from its defaults; the chart build answers
// that its type cannot be drawn.
#pragma once

#include "chart/engine/FormatList.h"

constexpr int16_t kWireFrameFilledDefault = 0x2000;   // part 92's flags of a new chart

// Creates the records every 3-D build reads (Default3dInitParts): 0 or its status.
OSErr Format3DWireFrameChart();
// The default of one part: the general record, the axes (the category axis reversed, data on the ticks),
// the older per-axis grid and tick records, the wire and fill graphics, the colour ramp, the wire-frame
// options; every other part is the 3-D frame's (Default3DParts).
OSErr Default3DWireFrameParts(FormatRequestRec* request);
