// RotatedLabels.h - the geometry of turned chart labels: the offset that sets a turned label box against a
// reference edge from the outside, the polygon and the drawing transform of a turned label, and the
// rounding of near-zero values that keeps that geometry exact for quarter turns.
//
// Large coordinates (1/256 point), vertical first.
#pragma once

#include "drawing/core/LargeCoords.h"
#include "drawing/elements/LabelRotate.h"
#include "toolbox/Types.h"

#include <cstdint>

// The label and the edge ShiftRotatedLabel places it against.
struct ShiftBlockRec {
    LargePointRec lineStart;    // A, first end of the reference line
    LargePointRec lineEnd;      // B, second end
    double sine;                // of the label's angle
    double cosine;
    LargePointRec edgePoint;    // M, midpoint of the reference edge
    LargePointRec farPoint;     // O, straight across from M on the label's side
    int32_t height;             // the label's height
    int32_t width;              // and width
};

// 0.0 when -1e-6 < x < 1e-6, else x.
double CleanValue(double x);

// The offset from the far point O to the centre of the turned label that touches the reference edge from
// the outside, packed as one 64-bit value: the vertical offset in the low 32 bits, the horizontal in the
// high 32.
int64_t ShiftRotatedLabel(const ShiftBlockRec* block);
inline int32_t ShiftVertical(int64_t packed) { return int32_t(uint32_t(uint64_t(packed))); }
inline int32_t ShiftHorizontal(int64_t packed) { return int32_t(uint32_t(uint64_t(packed) >> 32)); }

// The polygon of the turned label: C, A, B and the fourth corner B + C - A. 0.
OSErr GetRotatedPoly(LabelRotateRec* rotate);
// The drawing transform: the turn matrix a, b, c, d (256 = 1.0 per point of text width or height; b and c
// negated on the Quartz path) and the start of the first baseline. A label narrower or lower than one
// point divides by one point. 0.
OSErr GetRotatedTransform(LabelRotateRec* rotate);
