// ProjectedLabels.h - labels laid along a slanted line: a text label of the chart being built (theEHH),
// laid out unrotated by the label services (defining rectangle (0, 0, height, width)), is turned so that its
// text runs along the line, never upside down, turned further by a multiple of 90 degrees, and moved so that
// its pivot sits on the line at a distance from the line's start.
//
// A turned label keeps three corners: its defining rectangle's top-left pair holds the turned top-left
// corner, its bottom-right pair the turned top-right corner, its origin the turned bottom-left corner; its
// bounds enclose all four turned corners. Large coordinates (1/256 point), vertical first, v downward.
//
// | function                                          | status | built by |
// |---------------------------------------------------|--------|----------|
// | BuildProjectedLabels, RotateLabelsOnLine,         | built  |          |
// | TurnLabelOnLine, RotatePoint                      |        |          |
#pragma once

#include "drawing/core/LargeCoords.h"
#include "toolbox/Types.h"

#include <cstdint>

// Base angle 0 when the line runs to the right or straight up, else 180 (also for a line of no length),
// then RotateLabelsOnLine. extraAngle: 0, 90, 180 or 270.
OSErr BuildProjectedLabels(int16_t index, LargePointRec from, LargePointRec to, int32_t distance,
                           int16_t extraAngle);
// Turns label |index| along from-to by baseAngle + extraAngle and puts its pivot |distance| along the line.
// 0, or the error of reading the label's text record (the label is then left as it was). A line of no length
// leaves the label unturned with its pivot on |from|.
OSErr RotateLabelsOnLine(int16_t index, LargePointRec from, LargePointRec to, int32_t distance, int16_t extraAngle,
                         int16_t baseAngle);
// RotateLabelsOnLine with the turn given: a and b are the sine and cosine of the base turn (before the extra
// angle), for callers whose labels turn otherwise than along the line (axis titles set beside a side).
OSErr TurnLabelOnLine(int16_t index, LargePointRec from, LargePointRec to, int32_t distance, int16_t extraAngle,
                      int16_t baseAngle, double a, double b);
// Turns (v, h) about (pivotV, pivotH) by the turn whose sine is a and cosine b, truncating toward zero.
void RotatePoint(int32_t v, int32_t h, int32_t pivotV, int32_t pivotH, double a, double b, LargePointRec* out);
