// SpiderLabels.h - the text around a spider chart, in rings that grow outward: the axis-end values (part
// 216), the category names (217), the category-group names (221) with an arc over each group (218), a
// radial tick at each group boundary (219) and two arrow heads there (220), and optionally a value label at
// every data point (222). Each ring sits just outside the largest radius the ring before it reached.
//
// Category groups: a category label holding the category separator ('STR#' 3105 item 1) is split: the
// part after the last separator is the category name, the part before the first separator the group name;
// a group runs from such a category up to the next one. An empty separator means no groups.
//
// | function                                                 | status | built by |
// |----------------------------------------------------------|--------|----------|
// | BuildSpiderLabelsEtc and its steps                       | built  |          |
// | StringsStartSame, CatLabelInBuff, GroupLabelInBuff       | built  |          |
// | RadIncrLPoint, RadOffsetLPoint, ShiftAFlatLabel,         | built  |          |
// | ValueEdgeToDirection, Rotation2Dto3D, SetPieValueEdge    |        |          |
// | SpiderCats, SpiderCat (declared in SpiderCharts.h)       | built  |          |
#pragma once

#include "core/CellBlock.h"
#include "drawing/core/LargeCoords.h"
#include "toolbox/Types.h"

#include <cstdint>
#include <vector>

struct SpiderBuildRec;

// One category group (work data of one build): angles in 1/256 degree clockwise from twelve o'clock.
struct SpiderGroupRec {
    int16_t prefixLength;
    int16_t firstCategory;
    int16_t labelElement;       // -1 until the group label is made
    int32_t startAngle;
    int32_t endAngle;
    LargePointRec arcStart;
    double sinStart;
    double cosStart;
};

// Builds the label rings, the group graphics and the value labels, then moves every label by the offsets
// stored for it. 0, 4022, a positive format status, or the status of a label, Stop or placement step.
OSErr BuildSpiderLabelsEtc(SpiderBuildRec* state);

// 0 when both strings are empty; else compares character by character: 1 as soon as either ends, 0 at the
// first difference.
int16_t StringsStartSame(const char* a, const char* b);
// The category name of cell's text into out (256 bytes): the text after the last separator, or the whole
// text without one. When a separator was found, noGroup is 0 and groups is given, a group starting at
// |category| is appended. An empty separator finds nothing.
void CatLabelInBuff(const char* separator, char* out, int16_t noGroup, const CellValueRec* cell,
                    std::vector<SpiderGroupRec>* groups, int16_t category);
// The group name of a category text into out (256 bytes): the text before the first separator, or all of it.
void GroupLabelInBuff(const char* separator, char* out, const char* text);

// Point helpers, about the centre c of |rect|, in large coordinates: RadIncrLPoint moves the point outward
// by |length|; RadOffsetLPoint puts it at |distance| from c on the same ray. A point on c goes to c.
void RadIncrLPoint(LargePointRec* point, const LargeRectRec* rect, int32_t length);
void RadOffsetLPoint(LargePointRec* point, const LargeRectRec* rect, int32_t distance);
// Moves the flat label |index| of theEHH by its extents x percent / 100 + the fixed shift + point.
void ShiftAFlatLabel(int16_t index, LargePointRec fixed, LargePointRec percent, LargePointRec point);
// Edge codes 0 above, 1 left, 2 below, 3 right -> sides 1 up, 3 left, 2 down, 4 right; others 0.
int16_t ValueEdgeToDirection(int16_t edge);
// Orientations 1 to 5 pass; others give 0.
int16_t Rotation2Dto3D(int16_t orientation);
// The side of the centre on which an anchor lies, the frame's ellipse compared as a circle (edge codes as
// above; ties go to the left or right side).
int16_t SetPieValueEdge(LargePointRec anchor, LargePointRec centre, int32_t halfHeight, int32_t halfWidth);
// The integer square root of a 64-bit square.
int64_t WideSqrt(int64_t n);
