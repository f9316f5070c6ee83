// ColumnFaces3D.h - where the faces of 3-D columns go: one closed polygon element per face, or, in a chart
// whose faces would not all fit the element table (32,000 elements), one multi-polygon element for each run
// of a column's faces that share their attributes and tag. The faces keep their painter's order either way.
#pragma once

#include "chart/threed/ChartElements3d.h"
#include "toolbox/Types.h"

#include <cstdint>
#include <functional>

// Begins the columns of a build: chooses the form from the number of columns and their shape.
void StartColumnFaces();
// Begins the faces of a build that makes at most |faces| of them (the form as for columns).
void StartFaceRuns(int64_t faces);
// Ends the last run and the columns' form.
void EndColumnFaces();
// Makes the open run's multi-polygon element, if any: 0 or 2000. Called before any other element of a
// column (grid lines, outlines) and at the end of each column.
OSErr FlushColumnFaces();

// One value grid line across a column at tick, with its graphic (fill pattern 1) and tag (part -181 or -182,
// series 5, the tick's index + 1): 0 or the status that ends the walk.
using ColumnGridProc = std::function<OSErr(double tick, const GraphicElement& graphic, const ChartInfoRec& tag)>;
// The Z tick entries from lower to upper whose grid record (-181 for majors, -182 for minors) has flag 0x8
// on, one line each. 0, a positive status of the format list, ListError without axis 5's tick list, or the
// line's status.
OSErr WalkColumnGrids(double lower, double upper, const ColumnGridProc& line);
