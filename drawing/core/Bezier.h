// Bezier.h - cubic Bezier segments flattened into a fixed number of straight pieces with 16.16
// fixed-point Bernstein weights computed once at start-up (20, 40 and 80 pieces; 10 as a fallback).
//
// A record's A[i] = (1 - t)^3 and B[i] = 3 t (1 - t)^2 with t = i / n; by symmetry t^3 = A[n - i] and
// 3 t^2 (1 - t) = B[n - i], so step i of a segment p0..p3 is A[i] p0 + B[i] p1 + B[n-i] p2 + A[n-i] p3.
#pragma once

#include "drawing/core/ElementTable.h"
#include "toolbox/quartz/CGContext.h"

struct BezierWeightRec {
    int16_t n;
    Fixed* A;   // n + 1 entries
    Fixed* B;
};

extern BezierWeightRec TenWeight;
extern BezierWeightRec TwentyWeight;
extern BezierWeightRec FortyWeight;
extern BezierWeightRec EightyWeight;
extern BezierWeightRec* CurrentWeights;

void SetupBeziers();
void SetupBezier(BezierWeightRec* record);
void SetCurrentBezierWeight(int16_t n);
BezierWeightRec* GetCurrentWeights();

// out holds record->n + 1 points.
void ComputeSegments(Point p0, Point p1, Point p2, Point p3, Point* out, const BezierWeightRec* record);
void CGComputeCGSegments(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3,
                         CGPoint* out, const BezierWeightRec* record);
void BuildBezier(Point p0, Point p1, Point p2, Point p3);
void BuildCGBezier(CGContextRef context, const Rect* portRect, double x0, double y0, double x1, double y1,
                   double x2, double y2, double x3, double y3);

// Flattens the segment and draws its pieces: dashed, each piece goes to DashPolyLine in large coordinates
// (the dash phase runs on across pieces); else as QuickDraw lines.
void BuildBezierLine(DocWindow window, ElementRec* element, int16_t dashed, Point p0, Point p1, Point p2, Point p3);
