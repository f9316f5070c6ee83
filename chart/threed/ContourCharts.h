// ContourCharts.h - the four contour chart types (grid contour lines 33 and fills 36, scattered XYZ contour
// lines 24 and fills 32): their builds, format procedure and default parts, the X, Y and Z axes of a flat
// chart, and the network kept in the chart's format list between builds of scattered charts.
//
// | function                                                   | status | built by |
// |------------------------------------------------------------|--------|----------|
// | BuildContourCharts, BuildContourLines, BuildContourFills,  | built  |          |
// |   BuildContoursFree, BuildContoursFreeFilled               |        |          |
// | Build/Format/Default entries of types 24, 32, 33, 36       | built  |          |
// | FormatContourCharts, InitXYZAxes                           | built  |          |
// | InitContourParts, InitContourFillParts,                    | built  |          |
// |   InitContourLineParts, InitXYZContourParts,               |        |          |
// |   InitXYZContourFillParts, InitXYZContourLineParts         |        |          |
// | XYZContourFill__SaveNetToFormat, RestoreNetFromFormat,     | built  |          |
// |   XYZFormatSquash                                          |        |          |
//
// The cached network is checked as the network check checks a new one before it is used, so a damaged
// cache is rebuilt, never walked.
#pragma once

#include <cstdint>
#include <vector>

#include "chart/threed/XYZPoints.h"
#include "toolbox/Types.h"

struct FormatRequestRec;

constexpr OSErr kChartErrTooFewData = 4002;

// 4002 when the chart's data are too few for a contour chart of the type: a grid needs two categories and
// two series, scattered points three rows; noErr for every other type. The engine asks before it scales
// the axes, whose numbered axis of a one-wide grid has no extent to scale.
OSErr CheckContourData(int16_t type);

// Contour codes: 1 grid lines, 4 grid fills, 7 scattered lines, 10 scattered fills.
OSErr BuildContourCharts(int16_t code);
OSErr BuildContourLines();
OSErr BuildContourFills();
OSErr BuildContoursFree();
OSErr BuildContoursFreeFilled();

OSErr BuildContourLineChart();        // 33
OSErr BuildContourFillChart();        // 36
OSErr BuildXYZContourLineChart();     // 24
OSErr BuildXYZContourFillChart();     // 32
OSErr FormatContourCharts();
OSErr InitXYZAxes();

OSErr InitContourParts(FormatRequestRec* request);
OSErr InitContourFillParts(FormatRequestRec* request);
OSErr InitContourLineParts(FormatRequestRec* request);
OSErr InitXYZContourParts(FormatRequestRec* request);
OSErr InitXYZContourFillParts(FormatRequestRec* request);
OSErr InitXYZContourLineParts(FormatRequestRec* request);

// The network cache: parts 124 (the object, 402 bytes), 125 (46 bytes a point) and 126 (42 bytes an edge).
OSErr XYZContourFill__SaveNetToFormat(XYZObjectRec* object);
// 0 when the network was restored; non-zero when it must be built (the cache was then cleared when stale).
OSErr XYZContourFill__RestoreNetFromFormat(XYZObjectRec* object);
int16_t XYZFormatSquash(Handle formatList);

// The stored forms of the cache.
std::vector<uint8_t> XYZObjectImage(const XYZObjectRec& object);
std::vector<uint8_t> XYZPointsImage(const std::vector<XYZPointRec>& points);
std::vector<uint8_t> XYZEdgesImage(const std::vector<XYZEdgeRec>& edges);

// Scattered networks triangulated since the program started (a network taken from the cache counts none).
extern int32_t XYZNetworksBuilt;
