// CurvePoints.h - a fitted curve turned into the point list of its Bezier element: the fitted function
// evaluated at its nodes across the independent axis (or the data's range), the slope at each node in large
// coordinates, one respacing of the nodes along the curve when the slope changes too abruptly, two control
// points per segment, and the anchors with their controls written into the chart's poly list.
//
// | function                                                   | status | built by |
// |------------------------------------------------------------|--------|----------|
// | DoNodes, CheckNodes, RedistributeNodes, DoControls,        | built  |          |
// | ComputeControls, OneVerticalTangent, DoBC,                 |        |          |
// | MergeNodesControls, DvDh, DhDv, DnDt, UTLPrime             |        |          |
//
// The independent axis carries the fit's abscissa: the horizontal axis record when the context is upright,
// the vertical one otherwise; the dependent axis is the other. The parametric spline (a spline on a chart of
// value pairs) runs through the data points in category order, each node a data point with the derivatives of
// its two large coordinates by the parameter; every other curve is an explicit function of x with a slope.
#pragma once

#include "chart/derived/Curves.h"

#include <cstdint>

// A slope ratio between neighbouring nodes outside [kCurveSlopeRatioLow, kCurveSlopeRatioHigh] respaces them.
constexpr double kCurveSlopeRatioLow = 0.2;
constexpr double kCurveSlopeRatioHigh = 5;
// Control points whose polygon is steeper than this (dependent over independent) share one vertical coordinate.
constexpr double kCurveSteepest = 200;

// nodes: info.nodeCount evaluation points. 0, 4024 (a coordinate that is not a finite number) or an append
// status. A count below 1 makes none.
OSErr DoNodes(CurveContextRec* context);
// At the first pair of neighbouring nodes whose slopes differ by more than the ratio the nodes are respaced
// and made again, once. 0 or the status of the respacing or of DoNodes.
OSErr CheckNodes(CurveContextRec* context);
// redistNodes: the nodes spaced evenly along the curve's length (axis units), the first and last kept; sets
// redistributed and empties nodes. 0, 8 when its work array cannot be had, or an append status.
OSErr RedistributeNodes(CurveContextRec* context);
// controls: one CurveControlRec per segment between nodes. 0 or an append status.
OSErr DoControls(CurveContextRec* context);
// The two control points of the segment from start to end.
void ComputeControls(CurveContextRec* context, const CurveNodeRec* end, const CurveNodeRec* start,
                     LargePointRec* first, LargePointRec* second);
// The special rules of ComputeControls: a vertical tangent at one end (startVertical: at the start), and the
// parametric spline's controls from the derivatives by the parameter.
void OneVerticalTangent(CurveContextRec* context, const CurveNodeRec* end, const CurveNodeRec* start,
                        bool startVertical, LargePointRec* first, LargePointRec* second);
void DoBC(CurveContextRec* context, const CurveNodeRec* end, const CurveNodeRec* start, LargePointRec* first,
          LargePointRec* second);
// The poly-list item of nodes first..last (0-based, inclusive), three points a node (incoming control, anchor,
// outgoing control; the ends their own points); polyRef names it. 0, 4024 for an empty item, 4022 when the
// list cannot take the points.
OSErr MergeNodesControls(CurveContextRec* context, int32_t first, int32_t last);

// The slope of a node: d vertical / d horizontal in large units (DvDh, upright curves) or d horizontal /
// d vertical (DhDv), with the dependent value y at abscissa x.
void DvDh(CurveContextRec* context, CurveDerivativeProc derivative, double x, double y, double* slope);
void DhDv(CurveContextRec* context, CurveDerivativeProc derivative, double x, double y, double* slope);
// d (large coordinate of value on axis) / d parameter at t.
void DnDt(CurveContextRec* context, CurveDerivativeProc derivative, double t, double value, const AxisRec* axis,
          double* out);
// The axis's large units per unit of value at value: its scale, over the value times ln 10 on a logarithmic
// axis. Answers 1 when the factor is undefined (a logarithmic axis at 0, where the scale times log10 e is given).
int16_t UTLPrime(const AxisRec* axis, double value, double* factor);
