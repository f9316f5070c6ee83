// SeriesBands3D.h - the band of one series of a 3-D line chart: its values across the categories closed
// down to a base level, as polygons standing in the series' plane (constant y), split at missing values and,
// when the chart clips its series, cut at the Z axis range with the crossings computed exactly; and the
// grid lines drawn on such bands.
//
// | function                                               | status | built by |
// |--------------------------------------------------------|--------|----------|
// | Build3dSeriesDataPoly, BuildSeriesPolyGrids,           | built  |          |
// | BuildSeriesPolyXGrids, BuildSeriesPolyZGrids,          |        |          |
// | BuildSeriesPolyZGrid                                   |        |          |
#pragma once

#include "chart/engine/ChartRecords.h"
#include "chart/engine/DataPass.h"
#include "chart/threed/ChartElements3d.h"
#include "toolbox/Types.h"

#include <cstdint>

// The category position k (1 to theNumCategories) along X: k - 1 with the data on the X axis's ticks,
// else k - 0.5.
double Category3dX(int16_t k);
// The data category the segment from category position k to k + 1 is keyed by: the smaller of its two ends'
// category indexes.
int16_t Segment3dKey(int16_t k);
// Whether the chart clips its series to the Z range (kGeneralFlagClipBroken).
bool Clip3dSeries();
// Reads the value of category position k of series position s (through the mirrored indexes): true when
// it holds a number.
bool Read3dValue(DataCursorRec* cursor, int16_t k, double* value);
OSErr Start3dValues(DataCursorRec* cursor, int16_t series);

// The band of series position |series| on base (its y the plane, its z the level it closes to, its x that
// of category 1), each polygon with attributes and tag info; then its grids when grids is not 0 (their
// status is not passed on). 0, the reader's status, a failed point's status, or 2000.
OSErr Build3dSeriesDataPoly(int16_t series, const Point3dRec* base, const GraphicElement* attributes,
                            const ChartInfoRec* info, int16_t grids);
OSErr BuildSeriesPolyGrids(int16_t series, const Point3dRec* base);
// Lines from the base up to each value at the X axis's thinned categories (part -181, series 3).
OSErr BuildSeriesPolyXGrids(int16_t series, const Point3dRec* base);
// The level lines of the Z axis's ticks inside the band (parts -181, -182, series 5).
OSErr BuildSeriesPolyZGrids(int16_t series, const Point3dRec* base);
OSErr BuildSeriesPolyZGrid(int16_t series, const GridTickRec* grid, const ChartInfoRec* info, const Point3dRec* level);
