// LineClass.h - straight lines (type 3) and lines with arrow heads (type 29): drawing on the Quartz and the
// QuickDraw path, the arrow-head geometry, the end a resize drags, quarter turns and flips of the end
// points, and the end-point handles.
//
// | function / record                                | status | built by |
// |--------------------------------------------------|--------|----------|
// | LineClass, LineArrowClass                        | built (no drop, soft or echo shadows, no transparency) | |
// | ArrowHeadRec, SetArrowSize, MakeArrowPoints      | built  |          |
// | drawArrowHead, CGPaintArrowHead, CGFrameArrowHead| built  |          |
// | SetWhichEndOfLine, Make90ArcRgn                  | built  |          |
//
// A line's defining rectangle is not normalised: (top, left) is the start point, (bottom, right) the end.
// Arrow heads: element flag 0x40000 puts one on the start point, 0x80000 on the end point; the graphic
// attributes' firstShapeSize is the head's half-width and secondShapeSize its length, both in points.
#pragma once

#include "drawing/elements/ElementClass.h"
#include "toolbox/quartz/CGContext.h"
#include "toolbox/quickdraw/QuickDraw.h"

enum : uint32_t { kElemFlagArrowAtStart = 0x40000, kElemFlagArrowAtEnd = 0x80000 };

constexpr int16_t kDefaultArrowHalfWidth = 4;   // points
constexpr int16_t kDefaultArrowLength = 8;      // points

// One arrow head in large coordinates (1/256 point). The polygon is firstWing, secondWing, tip, firstWing.
struct ArrowHeadRec {
    LargePointRec tail;        // the other end of the line
    LargePointRec tip;         // the end that carries the head
    LargePointRec base;        // where the line is cut under the head
    LargePointRec firstWing;
    LargePointRec secondWing;
    LargePointRec tipAgain;
    LargePointRec firstWingAgain;
    int32_t length;
    int32_t halfWidth;
};

int16_t LineClass(int16_t message, DocWindow window, void* data);
int16_t LineArrowClass(int16_t message, DocWindow window, void* data);

void SetArrowSize(ArrowHeadRec* head, const ElementRec* element);
// Fills base, wings and the closing points from tail, tip, length and half-width. A head whose tip is its
// tail has no direction: every point becomes the tip.
void MakeArrowPoints(ArrowHeadRec* head);
// Draws one head of the element and leaves its base point in the record. Without a context the head is
// painted and framed through QuickDraw in the current port.
void drawArrowHead(DocWindow window, CGContextRef context, ArrowHeadRec* head, const ElementRec* element,
                   const Rect* portBounds);
void CGPaintArrowHead(CGContextRef context, const CGPoint points[4]);
void CGFrameArrowHead(CGContextRef context, const CGPoint points[4]);
// Sets the tracker's corner byte to 4 (drag the start) when the click is no farther from the start than
// from the end on both axes, else 5 (drag the end).
void SetWhichEndOfLine(ElementTrackRec* rec);
// A new region: the oval inscribed in r intersected with the closed triangle through p1, 2 p2 - p1 and
// 2 p3 - p1 (local coordinates of the current port; the caller disposes of it). Null when no region can be
// made.
RgnHandle Make90ArcRgn(const Rect* r, Point p1, Point p2, Point p3);
