// Scatter3D.h - the three-dimensional scatter and scatter-line charts (types 16 and 23): points placed freely
// in the cube from three value columns a series (x, y, z). The scatter chart draws a font character at every
// point, laid in a plane of the cube with its ink centred on the point, with a drop line to a wall; all
// points of all series are drawn far to near along one axis. The scatter-line chart joins each series'
// points in category order, cut where the lines leave the axis volume when the chart clips.
//
// | function                                              | status | built by |
// |-------------------------------------------------------|--------|----------|
// | Format3DScatterChart, Default3DScatterParts,          | built  |          |
// |   Format3DScatterLineChart, Default3DScatterLineParts |        |          |
// | Build3DScatterChart, BuildScatterSymbols,             | built  |          |
// |   GetScatterSortAxis, GetScatterOrder,                |        |          |
// |   Build3dDropLine, Build3dSymbol                      |        |          |
// | Build3DScatterLineChart, BuildScatterLines,           | built  |          |
// |   ClipToVolume                                        |        |          |
//
// A scatter whose symbols and drop lines would not fit the elements a chart holds draws each run of points of
// one series (in drawing order) as two elements: its drop lines as one multi-polygon, its symbols as one
// fast-symbol element of upright characters centred on the points.
//
// For these types the X axis (AxisX) is axis 1 and the Y axis axis 3. The symbol record (part -21, a
// SymbolRec) keeps symbolAcross, symbolUp and dropLineFlags in its field32[0..2].
#pragma once

#include "chart/engine/ChartRecords.h"
#include "chart/engine/FormatList.h"
#include "chart/threed/ChartElements3d.h"

#include <vector>

#pragma pack(push, 2)
// One point of the drawing order (a work record).
struct ScatterOrderRec {
    int16_t sideFlag;       //  0 2 when the sort coordinate lies before the eye's, else 0
    double sortKey;         //  2 the point's coordinate on the sort axis
    int16_t category;       // 10
    int16_t series;         // 12
    Point3dRec point;       // 14
};
static_assert(sizeof(ScatterOrderRec) == 44);
#pragma pack(pop)

// The frame, then the symbols and drop lines (or the lines), the last build's copied when parts 21 and 67
// (or 60) are unchanged. 0, 2000 or the first failing status.
OSErr Build3DScatterChart();
OSErr Build3DScatterLineChart();
OSErr BuildScatterSymbols();
OSErr BuildScatterLines();
// The axis the points are ordered along (3 X, 1 Y, 5 Z): one that neither the symbol's plane nor its drop
// line takes, read from the symbol of series 1.
int16_t GetScatterSortAxis();
// Every counting point (inside the volume when the chart clips), in drawing order: first those whose
// coordinate is not less than the eye's, in falling order, then the others in rising order. 0 or 2000.
OSErr GetScatterOrder(std::vector<ScatterOrderRec>* order, int16_t axis);
// The drop line of a point to the wall its flags name (0x4 the Z minimum, else 0x1 Y, else 0x2 X).
OSErr Build3dDropLine(const SymbolRec* symbol, const ChartInfoRec* tag, const Point3dRec* point);
// The symbol character as a turned box in the plane of its two directions, its ink centred on the point.
OSErr Build3dSymbol(const SymbolRec* symbol, const Point3dRec* point, const ChartInfoRec* tag);
// Moves the outside end P of the segment P-Q onto the faces it lies beyond (flags: Point3dVolumeFlags of
// P). 1.
int16_t ClipToVolume(int16_t flags, const Point3dRec* outside, const Point3dRec* other, Point3dRec* out);

// Create the records every 3-D build reads (Default3dInitParts): 0 or its status.
OSErr Format3DScatterChart();
OSErr Format3DScatterLineChart();
// The default of one part: the general record (three value columns a series), three value axes, the
// points' symbols upright across X with a drop line to the floor, the drop lines and (scatter lines) the
// lines; every other part is the 3-D frame's (Default3DParts).
OSErr Default3DScatterParts(FormatRequestRec* request);
OSErr Default3DScatterLineParts(FormatRequestRec* request);
