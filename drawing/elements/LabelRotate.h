// LabelRotate.h - the rotate record of a turned label, shared by the label element class, which fills it
// from a label element, and the chart engine, which computes the label's polygon and drawing transform
// into it (chart/engine/RotatedLabels.h).
//
// | function / record | status                          | built by                 |
// |-------------------|---------------------------------|--------------------------|
// | LabelRotateRec    | built                           |                          |
// | SetupRotate       | built                           |                          |
//
// A turned label keeps three corners of its text box in large coordinates, vertical first: A (p1, the
// corner where the text starts) in the first two fields of its defining rectangle, B (p2, the far end of
// the top edge) in the last two, C (p3, the start of the bottom edge) in its origin.
#pragma once

#include "drawing/core/ElementTable.h"
#include "drawing/core/LargeCoords.h"
#include "core/DocList.h"

// A work record, cleared before use; never stored.
struct LabelRotateRec {
    LargeRectRec bounds;        // the element's bounds
    LargePointRec p1;           // A
    LargePointRec p2;           // B
    LargePointRec p3;           // C
    int16_t zero1;
    int16_t zero2;
    int16_t heightPixels;       // text height / 256 + 1
    int16_t widthPixels;        // text width / 256 + 1
    int32_t width;              // from the label text record, 1/256 point
    int32_t height;
    int32_t descent;
    int16_t rightAngle;         // kElemFlagRightAngleTurn of the element's flags
    LargePointRec poly[4];      // out: C, A, B, B + C - A
    int32_t transform[6];       // out: a, b, c, d (256 = 1.0 per point of text), baseline origin h, v
    int16_t zero3;
    ElementRec* element;
    int16_t mode;               // 0 for labels
};

struct LabelTextRec;
// Fills rotate from the element: cleared, then its bounds, its three frame points and its right-angle
// flag; with a text record also the text's width, height and descent and its pixel sizes (through LCStoQD
// when a window is given; the points themselves are never scaled: every caller passes no window).
void SetupRotate(DocWindow window, const ElementRec* element, LabelRotateRec* rotate, const LabelTextRec* text);
