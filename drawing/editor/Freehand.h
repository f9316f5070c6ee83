// Freehand.h - the pen tool: the mouse path sampled while the button is down, drawn as a thin line, and at
// the release thinned to the points where its direction turns and fitted with a smooth Bezier curve element.
//
// | function                                    | status | built by |
// |---------------------------------------------|--------|----------|
// | DoFreehand, PutAPoint, DrawAPoint, LSquare  | built  |          |
// | FilterPts, CalcCurvature                    | built  |          |
// | Pt2Bez, InitPt2Bez, DoDoubleSpline,         | built  |          |
// | DoFillRet, DoBC, CreateFreeBezier           |        |          |
//
// Angles are in 1/28 radian, truncated toward zero: a half turn is 88 units, a whole one about 176.
#pragma once

#include "core/FillHandle.h"
#include "drawing/core/ElementTable.h"
#include "framework/WindowEvents.h"

#include <cstdint>

struct SplineCoefficientRec;

// Samples closer than this (squared, in large units: 6 points) to the last one kept are not recorded.
constexpr int64_t kFreehandMinStep = 0x240000;

// Draws one freehand stroke from the click (window pixels) while the button is down: samples at least 6
// points apart, plus the release point, drawn as a line with the window's pen. At the release the samples
// are thinned (FilterPts) and fitted (Pt2Bez) into a new selected Bezier element. The element's index; -1
// when nothing was made (a click, a stroke shorter than 6 points, no memory, a full table).
int16_t DoFreehand(DocWindow window, const ClickRec* click);
// Appends a sample to the stroke's points: 1, or 0 when the points cannot grow.
uint8_t PutAPoint(LargePointRec point);
// Moves the window's pen to the large point (move non-zero) or draws a line to it, inside the page area.
void DrawAPoint(DocWindow window, int32_t v, int32_t h, int16_t move);
int64_t LSquare(int64_t a);

// The turn from reference angle b to angle a, folded into -88 to 88.
int16_t CalcCurvature(int16_t a, int16_t b);
// The samples of points (LargePointRec, count of them) thinned to where the stroke turns: the first and the
// last, and where the turn changes by more than 4 units from one sample to the next with more than six
// samples since the last point kept, that sample's predecessor and the sample halfway back. Six samples or
// fewer are answered as they are (the same handle); otherwise points is disposed of and a new handle
// answered (null when memory ran out).
Handle FilterPts(Handle points, int16_t count);

// The fitting work of Pt2Bez: the points' coordinates over their numbers 0 ... n - 1, a natural cubic spline
// through each coordinate, and the Bezier points being made.
struct Pt2BezRec {
    int16_t count;
    Handle h;        // n doubles: horizontal coordinates
    Handle v;        // n doubles: vertical coordinates
    Handle t;        // n doubles: 0, 1, ... n - 1
    SplineCoefficientRec* hSpline;
    SplineCoefficientRec* vSpline;
    FillHandleRec out;
};
// The curve through points (LargePointRec): three points per point, the incoming control, the point and the
// outgoing control, the two ends being their own outer controls. 0 with *bezier the new point list; else
// the memory error or the spline's error (and *bezier null).
int16_t Pt2Bez(Handle points, Handle* bezier);
int16_t InitPt2Bez(Pt2BezRec* work, Handle points);
int16_t DoDoubleSpline(Pt2BezRec* work);
int16_t DoFillRet(Pt2BezRec* work);
// One coordinate of the two controls of the segment from start to end with derivatives startD and endD
// (per point number): the start's outgoing control start + startD / 3 and the end's incoming control
// end - endD / 3.
void DoBC(double startD, double endD, double end, double* endControl, double* startControl, double start);
// A new selected Bezier element of the window with the point list (its own from now on), bounds set and
// drawn; its index, or -1 when the table takes no more (the list stays the caller's).
int16_t CreateFreeBezier(DocWindow window, Handle bezier);
