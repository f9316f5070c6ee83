// Ribbon3D.h - the build of the three-dimensional ribbon chart (type 7): every series a ribbon of constant
// thickness and depth centred on its values, built segment by segment (one from each category to the
// next) as a slanted box of which only the faces turned toward the eye are drawn, far to near; cut at the
// bottom and the top of the Z axis, the cuts closed with lids, when the chart clips its series. Its format
// procedure and part defaults are in Line3D.
//
// | function                                                  | status | built by |
// |-----------------------------------------------------------|--------|----------|
// | Build3DRibbonChart, Build3dRibbons, BuildOneSegment,      | built  |          |
// | Build3dDepthRibbon, Build3dRibbonEndPoly,                 |        |          |
// | Build3dRibbonSidePoly, Build3dRibbonPoly,                 |        |          |
// | Build3dRibbonClipPoly, Build3dRibbonGrids, RibbonZCut     |        |          |
#pragma once

#include "chart/threed/Column3D.h"

#include <cstdint>

// One corner of a segment: the user point and its projection (the builder fills the user points; cuts
// also fill the projections of the corners they change). The eight corners of a segment from xL to xR:
// 0 (xR, front, bottom), 1 (xL, front, bottom), 2 (xR, back, bottom), 3 (xL, back, bottom), and 4 to 7 the
// same at the top.
using RibbonCornerRec = ColumnCornerRec;

// The faces of a segment.
enum RibbonFace : int16_t {
    kRibbonUpper = 0x1,
    kRibbonLower = 0x2,
    kRibbonRightEnd = 0x4,
    kRibbonLeftEnd = 0x8,
    kRibbonFront = 0x10,
    kRibbonBack = 0x20,
};

// The build of type 7: the common back, the ribbons (or the last build's ribbon elements when none of the
// ribbon parts changed), the common front. 0, 2000 when memory is short, or the first failing status.
OSErr Build3DRibbonChart();
// Every series far to near, and in each the segments far to near: 0 or the first failing status.
OSErr Build3dRibbons();
// The segment of series position |series| from category position k to k + 1; nothing when neither value
// is a number or the series' values cannot be read.
OSErr BuildOneSegment(int16_t series, int16_t k);
// One segment from the values at k and k + 1 (nullptr where a value is missing).
OSErr Build3dDepthRibbon(const double* valueL, const double* valueR, int16_t series, int16_t k);

// The faces of a segment, each tagged and read under tag's part, series and category: 0, the read's
// positive status, or 2000 when the element cannot be made. An end face through its two bottoms and tops;
// a side face through its right and left bottoms and tops (cut along the Z range when clipping); the upper
// (tag part -27) or lower face of the box; the lid of a cut at the Z range the eye looks onto.
OSErr Build3dRibbonEndPoly(const ChartInfoRec* tag, Point3dRec bottom1, Point3dRec bottom2, Point3dRec top1,
                           Point3dRec top2);
OSErr Build3dRibbonSidePoly(const ChartInfoRec* tag, Point3dRec bottom1, Point3dRec bottom2, Point3dRec top1,
                            Point3dRec top2);
OSErr Build3dRibbonPoly(const ChartInfoRec* tag, const RibbonCornerRec corners[8]);
OSErr Build3dRibbonClipPoly(const ChartInfoRec* tag, const RibbonCornerRec corners[8]);
// The Z ticks' level lines around the segment, on the edges of its visible faces (faceFlags): 0, a
// positive status of the format list, ListError without axis 5's tick list, or 2000.
OSErr Build3dRibbonGrids(const RibbonCornerRec corners[8], int16_t faceFlags);

// The section of the segment's box with the plane z = level: out is a copy of corners whose corners 0 to 3
// take the level, their x where the section's ends lie, and their projections. Answers 0 when the plane
// misses the box, else the faces the section's two ends lie on: 0x4 the right end face, 0x8 the left end
// face, 0x1 the upper face, 0x2 the lower face. In a segment rising or level (top left <= top right) an
// end on the upper face is the left end and one on the lower face the right end; in a falling segment the
// other way round.
int16_t RibbonZCut(const RibbonCornerRec corners[8], RibbonCornerRec out[8], double level);
