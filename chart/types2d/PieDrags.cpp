// PieDrags.cpp - dragging pie slices and labels (see the header).
//
// A slice moves only outward along its mid angle. The mid angle picks the leading coordinate and the side
// it is bounded on:
//   45-135 degrees (ends included)   right: h leads, h >= the start h the slice would have at the centre
//   135-225                          down:  v leads, v >= ...
//   225-315                          left:  h leads, h <= ...
//   otherwise                        up:    v leads, v <= ...
// (the ranges are tested in this order, so 135 counts as right and 225 as down). The other coordinate
// follows the line through the mouse start in the direction of the mid angle on the slice's own ellipse.
#include "chart/types2d/PieDrags.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatExceptions.h"
#include "chart/engine/FormatList.h"
#include "chart/types2d/PieDepth.h"
#include "chart/types2d/PieSlices.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int32_t k45 = 11520, k135 = 34560, k225 = 57600, k315 = 80640;   // 1/256 degree
constexpr double kDirectionRadius = 8192000;   // the larger radius of the direction ellipse

int32_t Sat(int64_t v)
{
    return SatLarge(v);
}

// The direction of the mid angle on the slice's ellipse, scaled so that its larger radius is 8192000. A
// slice with no radius at all points along a circle.
LargePointRec MidDirection(const ElementRec& slice, int32_t mid)
{
    ElementRec unit = slice;
    unit.origin = LargePointRec{0, 0};
    const double h = std::fabs(double(slice.typeData[kArcHRadius]));
    const double v = std::fabs(double(slice.typeData[kArcVRadius]));
    const double larger = std::max(h, v);
    const double scale = larger > 0 ? kDirectionRadius / larger : 0;
    unit.typeData[kArcHRadius] = larger > 0 ? TruncLarge(h * scale) : int32_t(kDirectionRadius);
    unit.typeData[kArcVRadius] = larger > 0 ? TruncLarge(v * scale) : int32_t(kDirectionRadius);
    return ArcEndlcs(&unit, mid);
}

}  // namespace

void CorrectForSplit(ElementTableHandle table, ElementRec* slice)
{
    const int16_t part = int16_t(std::abs(int32_t(slice->partId)));
    ForEachLinked(table, [&](int16_t i) {
        const ElementRec& e = *ElementAt(table, i);
        if (std::abs(int32_t(e.partId)) != part || e.type != kDrawingTypeArc || e.series != slice->series ||
            e.category != slice->category)
            return;
        const int32_t start = e.typeData[kArcStartAngle], end = e.typeData[kArcEndAngle];
        if (start == slice->typeData[kArcStartAngle])
            return;
        const int64_t span = int64_t(end) - start;
        if (slice->typeData[kArcStartAngle] == end)
            slice->typeData[kArcStartAngle] = Sat(slice->typeData[kArcStartAngle] - span);
        if (slice->typeData[kArcEndAngle] == start)
            slice->typeData[kArcEndAngle] = Sat(slice->typeData[kArcEndAngle] + span);
    });
}

int16_t InitSliceDrag(ElementTableHandle table, ElementRec* slice, SliceDragRec* drag, LargePointRec mouse)
{
    if (theChartType == kChartTypeMultiPie) {
        LargeRectRec frame{};
        if (GetFormat(int16_t(-kPartLargeRect), slice->category, 0, &frame, sizeof frame) <= 0)
            theChart.plotFrame = frame;
    }
    const LargeRectRec& frame = theChart.plotFrame;
    *drag = SliceDragRec{};
    drag->centre = LargePointRec{Sat((int64_t(frame.top) + frame.bottom) / 2),
                                 Sat((int64_t(frame.left) + frame.right) / 2)};
    drag->mouseStart = mouse;
    drag->constrained = mouse;
    drag->sliceCentre = slice->origin;

    CorrectForSplit(table, slice);
    const int32_t mid = int32_t((int64_t(slice->typeData[kArcStartAngle]) + slice->typeData[kArcEndAngle]) / 2);
    // The mouse position at which the slice would sit at the pie's centre.
    const int32_t limitH = Sat(int64_t(drag->centre.h) - drag->sliceCentre.h + mouse.h);
    const int32_t limitV = Sat(int64_t(drag->centre.v) - drag->sliceCentre.v + mouse.v);
    if (IsCWBetween(k45, mid, k135)) {
        drag->flags = kSliceDragHLeads | kSliceDragMinH;
        drag->minH = limitH;
    } else if (IsCWBetween(k135, mid, k225)) {
        drag->flags = kSliceDragMinV;
        drag->minV = limitV;
    } else if (IsCWBetween(k225, mid, k315)) {
        drag->flags = kSliceDragHLeads | kSliceDragMaxH;
        drag->maxH = limitH;
    } else {
        drag->flags = kSliceDragMaxV;
        drag->maxV = limitV;
    }

    const LargePointRec d = MidDirection(*slice, mid);
    if (drag->flags & kSliceDragHLeads) {
        drag->slope = d.h != 0 ? double(d.v) / d.h : 0;
        drag->intercept = mouse.v - drag->slope * mouse.h;
    } else {
        drag->slope = d.v != 0 ? double(d.h) / d.v : 0;
        drag->intercept = mouse.h - drag->slope * mouse.v;
    }
    return 1;
}

int32_t RestrictSliceDrag(ElementRec* image, SliceDragRec* drag, LargePointRec mouse)
{
    LargePointRec p = mouse;
    if (drag->flags & kSliceDragHLeads) {
        if (drag->flags & kSliceDragMinH)
            p.h = std::max(p.h, drag->minH);
        if (drag->flags & kSliceDragMaxH)
            p.h = std::min(p.h, drag->maxH);
        p.v = TruncLarge(drag->slope * p.h + drag->intercept + 0.5);
    } else {
        if (drag->flags & kSliceDragMinV)
            p.v = std::max(p.v, drag->minV);
        if (drag->flags & kSliceDragMaxV)
            p.v = std::min(p.v, drag->maxV);
        p.h = TruncLarge(drag->slope * p.v + drag->intercept + 0.5);
    }
    drag->constrained = p;
    image->origin = LargePointRec{Sat(int64_t(p.v) + drag->sliceCentre.v - drag->mouseStart.v),
                                  Sat(int64_t(p.h) + drag->sliceCentre.h - drag->mouseStart.h)};
    return p.v;
}

int16_t UpdateSliceFormat(const ElementRec* image, const SliceDragRec* drag, int16_t perPoint)
{
    LargePointRec p = image->origin;
    LargeRectRec square{};
    GetInnerSquare(&square);
    MapLPoint(&p, &theChart.plotFrame, &square);
    const double dv = double(p.v) - drag->centre.v, dh = double(p.h) - drag->centre.h;
    const int32_t distance = TruncLarge(std::sqrt(dv * dv + dh * dh));

    PieTopFaceRec face{};
    OSErr err = GetFormat(int16_t(-kPartPieTopFace33), image->series, 0, &face, sizeof face);
    if (err > 0)
        return err;
    face.explode = distance;
    if (theChartType == kChartTypePie)
        perPoint = 0;
    if (perPoint)
        return SetXOffset(image, LargePointRec{face.field32, face.explode}, 1);
    if ((err = SetFormat(int16_t(-kPartPieTopFace33), image->series, 0, &face, sizeof face)) > 0)
        return err;
    return ZeroSeriesXOffsets(theFormatList, kPartPieTopFace33, image->series);
}

int16_t UpdatePieLabelFormat(const ElementRec* label, int32_t dv, int32_t dh, int16_t perPoint)
{
    const ElementRec copy = *label;
    if (perPoint)
        return SetXOffset(&copy, LargePointRec{dv, dh}, 1);
    ShowValuesRec record{};
    OSErr err = GetFormat(copy.partId, copy.series, copy.category, &record, sizeof record);
    if (err > 0)
        return err;
    record.hOffset = Sat(int64_t(record.hOffset) + dh);
    record.vOffset = Sat(int64_t(record.vOffset) + dv);
    err = SetFormat(copy.partId, copy.series, copy.category, &record, sizeof record);
    return err > 0 ? err : OSErr(noErr);
}
