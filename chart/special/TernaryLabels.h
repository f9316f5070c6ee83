// TernaryLabels.h - the tick labels of a ternary chart's three sides and its three axis titles, turned with
// the labels-along-a-line service (ProjectedLabels.h). Labels go beside the major ticks only (minor entries
// still count in the numbering of the per-label records, part -44 by axis and entry number from 1); while
// they are placed, each side records how far its labels reach from the side line, and the titles stand that
// far out plus 4 points (16 points from a side without labels). A side whose title is empty records nothing.
//
// Placement: with projected labels a label runs outward along its tick; otherwise it stays upright with its
// pivot pushed out along the neighbouring side's direction (or, flat, straight out of the triangle). Titles
// stand beside the middles of their sides, upright or turned along them, or at the triangle's corners
// outside everything built so far.
//
// | function                                           | status | built by |
// |----------------------------------------------------|--------|----------|
// | BuildTriLabels, MoveTriTextRect, GetTickPivotPoint, | built  |          |
// | ProjectedLabels, kqFlatLabels, FindTheDistance,     |        |          |
// | BuildTriTitles, RotateTitleOnLine, GetSinAndCos     |        |          |
#pragma once

#include "chart/special/TernaryFrame.h"
#include "drawing/core/LargeCoords.h"
#include "toolbox/Types.h"

#include <cstdint>

// Tick labels of the three sides: 0, 4022 or the first error. The tick list's lock state is restored.
OSErr BuildTriLabels(TernaryBuildRec* build);
// Places tick label |index| of value t on |side| and raises the side's label distance: 0 or an error.
OSErr MoveTriTextRect(TernaryBuildRec* build, double t, const TickLabelRec* record, int16_t index, int16_t axis,
                      int16_t side);
// point + length x unit(end - start), truncated toward zero; the point itself for a line of no length.
void GetTickPivotPoint(int32_t length, LargePointRec point, LargePointRec end, LargePointRec start,
                       LargePointRec* out);
// The distance of q from the line through start and end, whole large units; 0 for a line straight up and
// down (a side of a triangle of no width).
void FindTheDistance(LargePointRec start, LargePointRec end, LargePointRec q, int32_t* distance);
// The axis titles of the three sides: 0, 4022 or the first error.
OSErr BuildTriTitles(TernaryBuildRec* build);
// The turn (sine a, cosine b) of a title set along from-to, by the title options of the build.
void GetSinAndCos(LargePointRec from, LargePointRec to, double* a, double* b, const TernaryBuildRec* build);
