// XYBoxes.h - the XY column chart: each series a row of boxes side by side along the category axis. Every
// point gives a position (the series' values) and a length (its X values); a box spans from one point's
// position to the next point's, as long as the earlier point's length. With line-options bit 0x10 (0x20
// for the overlay chart) a last box runs from the last point back to the start of the category axis. The
// working record, set-up, part list, clipping and elements are the bar builder's (Boxes.h); no guide lines
// are drawn between XY columns.
//
// | function                                              | status | built by |
// |-------------------------------------------------------|--------|----------|
// | BuildXYBoxes, BuildBrokenXYBoxes, InitXYBoxesSeries,  | built  |          |
// | BuildBrokenXYBoxPieces, CalcXYBoxRect                 |        |          |
#pragma once

#include "toolbox/Types.h"

#include <cstdint>

struct BoxBuildRec;

// All XY columns of the current chart. horizontal: 1 for horizontal boxes. 0 or the status that ended it.
OSErr BuildXYBoxes(int16_t horizontal);
// One pair of axis segments: 0 (also when the line options cannot be read) or the status that ended it.
OSErr BuildBrokenXYBoxes(BoxBuildRec* record, int16_t horizontal);
// Opens the position and length cursors of the current series and clears both values. 0.
OSErr InitXYBoxesSeries(BoxBuildRec* record);
// The parts of one box: 0 or the status of the part loop.
OSErr BuildBrokenXYBoxPieces(BoxBuildRec* record);
// The user rectangle of one box, from the previous point's position and length to this point's position.
void CalcXYBoxRect(BoxBuildRec* record);
