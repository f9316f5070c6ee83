// ChartAxes.h - the axis lines of two-dimensional charts and axis breaks: an axis may be cut once into a
// lower and an upper segment, each with its own value range and steps, drawn apart by a gap and marked by
// break marks. Series builders of a broken chart draw once per pair of segments, narrowing both axis records
// to the pair (GetBrokenAxisRecord) and clipping to it (SaveAndSetClipFlag, SetUpBrokenClipRect).
//
// | function                                              | status                         | built by        |
// |-------------------------------------------------------|--------------------------------|-----------------|
// | BuildAxes, BuildOneAxis, BuildOneAxisBreak            | built                          |                 |
// | GetAxisOffset, AddAxisOffset, IsInAlphaHalf           | built                          |                 |
// | ItIsANSAxis, ItIsAnEWAxis, LRectDepth                 | built                          |                 |
// | GetBrokenAxisRecord, CalcAxisBreakRange, GetAxisBreak | built                          |                 |
// | ExcludeValueFromBreak, SaveAndSetClipFlag,            | built                          |                 |
// | SetUpBrokenClipRect, ClearInvalidAxisBreak            |                                |                 |
// | DragAxis                                              | built                          |                 |
//
// Geometry: axes 1 and 2 are drawn as vertical lines, 3 and 4 as horizontal ones, whatever
// kGeneralFlagAxesSwitched says (a chart with switched axes has its records exchanged instead); axes 5 and 6
// get no line. Coordinates are large coordinates (1/256 point), v growing downwards.
//
// Axis records come from documents: a break count other than 0 or 1 counts as 1 when positive and 0 when
// not (AxisBreakCount); segment sizes and mark points are computed wide and saturated, so a damaged record
// gives odd shapes, never an overflow.
#pragma once

#include "chart/engine/ChartRecords.h"
#include "toolbox/Types.h"

// The chart's depth offsets (part 71) when it is drawn with depth (kGeneralFlagDepth), else zero: 0 or the
// read error.
OSErr ReadChartDepth(DepthRec* depth);

// The break count as the axis code reads it: 0 or 1.
int16_t AxisBreakCount(const AxisRec* axis);

// Element making shared by the axis, back and grid builders. A new element of |type| with the type's class
// procedure, last in theEHH's display list: its index, or -1 when the table cannot grow.
int16_t NewChartElement(int16_t type);
// Completes a chart polyline or polygon whose points went into the poly item at |item| of the open poly
// list: the item, its bounds (also the defining rectangle), the attributes, the table's poly list,
// kElemFlagPolyList and the chart info (partId, series, category 0).
void FinishPolyElement(int16_t index, int32_t item, const GraphicElement& graphic, int16_t partId,
                       int16_t series);
// A large coordinate from a double: truncated toward zero, saturated to int32, 0 for NaN.
int32_t TruncLarge(double value);
// A large coordinate from a wide sum, saturated to int32: offsets read from documents never overflow.
int32_t SatLarge(int64_t value);
// UserToLarge as a value: the large coordinate of an axis value through the record's current scaling.
int32_t LargeOf(double value, const AxisRec* axis);

// Axis lines of axes 1 to 4 for the chart types with their own builders: 0, a format-list error, or 4022
// when no element can be made.
OSErr BuildAxes();
// The line of one axis, one element per segment (in the partner segment that holds the crossing), then its
// break marks. Axes outside 1-4 give 0; an absent record or one not in use gives 0. The argument is not read.
OSErr BuildOneAxis(int16_t axis, int16_t argument);
// The break marks of one axis as one chart polyline, moved by the axis offset (h, v) of its line. 0 with
// nothing built for axes outside 1-4, an absent or unreadable break record, or mark style 0.
OSErr BuildOneAxisBreak(int16_t axis, int16_t argument, int32_t offsetH, int32_t offsetV);

// The shift (both cleared first) that moves an axis line off its crossing point by the record's axis offset:
// right or up when the axis crosses at its partner's omega (0x200) or beyond the middle of the partner,
// else left or down. The record's axis number says which axis it is.
void GetAxisOffset(const AxisRec* axis, const AxisRec* partner, double crossing, int32_t* h, int32_t* v);
// GetAxisOffset, then moves element |index| of theEHH's defining rectangle by the shift.
void AddAxisOffset(const AxisRec* axis, const AxisRec* partner, double crossing, int16_t index, int32_t* h,
                   int32_t* v);
// 1 when value lies in the half of the partner's range nearer its alpha.
int16_t IsInAlphaHalf(const AxisRec* axis, const AxisRec* partner, int16_t axisNumber, double value);

// Whether the axis runs north-south (1 and 2 upright, 3 and 4 with switched axes) or east-west.
int16_t ItIsANSAxis(int16_t axis);
int16_t ItIsAnEWAxis(int16_t axis);

// Adds the chart's depth offsets to *point when the axis line stands on the side towards which the depth
// extends: axes 1 and 2 when the axis is on its far side (0x200) and the horizontal depth is above 0, or
// not and it is 0 or below; axes 3 and 4 when far and the vertical depth is 0 or below, or not far and it
// is above 0. The partner is not read.
void LRectDepth(LargePointRec* point, const AxisRec* axis, int16_t axisNumber, const AxisRec* partner,
                const DepthRec* depth);

// Narrows the caller's record to one segment (0 lower, 1 upper) of a broken axis: the full record is read
// again (undoing the previous segment), its range cut at the break, scale and origin set for the segment's
// share of the plot frame, and breakStart/breakEnd set to the segment's smaller and larger end. 0 with no
// change when the record has no axis number or no break; a format-list or scaling error.
OSErr GetBrokenAxisRecord(AxisRec* axis, int16_t segment);
// The value range of one segment (alpha or omega cut at the break) and its frame: *width and *height (the
// plot frame's, height negative) become the segment's, *originX and *originY its left and bottom.
void CalcAxisBreakRange(int16_t segment, AxisRec* axis, const AxisBreakRec* axisBreak, int32_t* width,
                        int32_t* height, int32_t* originX, int32_t* originY);
// Where the lower segment ends (upper 0) or the upper one begins. A break value beyond the axis range
// gives the middle of the larger end less or plus a hundredth of the span.
double GetAxisBreak(int16_t upper, int16_t ascending, const AxisRec* axis, const AxisBreakRec* axisBreak);
// 1 when value lies outside the record's current segment (with kAxisFlagOpenAlpha the segment's alpha is
// outside too).
int16_t ExcludeValueFromBreak(double value, const AxisRec* axis);
// Sets kGeneralFlagClipBroken in theGeneral when either record has a break; returns the bit as it was (0 or
// 0x100000), so a caller that got 0 clears it again after its segment loops.
uint32_t SaveAndSetClipFlag(const AxisRec* first, const AxisRec* second);
// The clip rectangle of the current pair of segments, or the plot frame when neither axis is broken.
void SetUpBrokenClipRect(LargeRectRec* rect, const AxisRec* vertical, const AxisRec* horizontal);
// Clears the record's break count when its break no longer lies inside the axis range (on a logarithmic
// axis also when a break value is negative). Nothing when there is no break or no stored break record.
void ClearInvalidAxisBreak(AxisRec* axis);

// Lets the user drag the axis line |index| of the chart's parts table |parts| from the mouse press at (v, h),
// large coordinates: the line follows the mouse across itself only (axes 3 and 4 up and down, the others
// left and right). When it moved, the axis's offset grows by the distance moved away from the middle of the
// plot frame (shrinks by the distance moved toward it) and the axis record is stored. 1 when the axis moved,
// 0 when it did not (a click, an element that is no axis line, or a polar, spider, ternary or time-line chart,
// whose axes do not move), or the error of reading or storing the axis record. The current chart is the one
// the table shows; the second argument and the last two are not read.
int16_t DragAxis(DocWindow window, ElementTableHandle chartTable, ElementTableHandle parts, int16_t index, int32_t v,
                 int32_t h, int16_t partId, int16_t chartType);
