// PieSlices.cpp - one arc element per usable value of the pie-family charts, exploded slices, and the walks
// over the display list the pie steps share.
//
// Rings: the plot frame is divided into ringCount concentric rings; ring k (1 innermost) has radii k units,
// a unit being the frame's half width (half height) over ringCount. Series are built from firstSeries
// towards lastSeries, so with the usual step -1 the outermost ring comes first and lies behind the inner
// ones: every ring shows as a band.
//
// Slice records (part -33) are keyed (slice, ring series) on stacked pies and multi-pies, where every ring
// has slices of its own, and (slice, 0) on every other type; the slice element carries the same keys.
#include "chart/types2d/PieSlices.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DataPass.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/ShowValues.h"
#include "chart/types2d/PackedPolygons.h"
#include "chart/types2d/PieLabels.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/elements/ArcClass.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace {

constexpr int32_t kTurn = 92160;   // 1/256 degree
constexpr int32_t kPackedChord = 512;   // the longest chord of a packed slice's arc, 1/256 degree
// Elements kept free for what follows the slices: the legend's frame and thinned entries, the donut hole,
// the total and the series labels.
constexpr int32_t kSliceReserve = 512;

struct SlicePack {
    PolygonGroups groups;
    LargeRectRec square{};
};
SlicePack* gPack = nullptr;   // the packed build in progress

int16_t RingKey(int16_t series)
{
    return (theChartType == kChartTypeStackedPie || theChartType == kChartTypeMultiPie) ? series : 0;
}

OSErr InitBuildSlice(SliceBuildRec* b)
{
    OSErr status = GetFormat(kPartPieOptions, 0, 0, &b->options, sizeof b->options);
    return status > 0 ? status : OSErr(noErr);
}

bool NeedMoreSeries(const SliceBuildRec* b)
{
    return (b->step < 0 && b->currentSeries >= b->lastSeries) || (b->step > 0 && b->currentSeries <= b->lastSeries);
}

void NextSeries(SliceBuildRec* b)
{
    b->currentSeries = int16_t(b->currentSeries + b->step);
}

OSErr InitSlices(SliceBuildRec* b)
{
    b->runningAngle = 0;
    b->secondAngle = 0;
    b->pieceAngle = 0;
    const LargeRectRec& frame = theChart.plotFrame;
    const double rings = b->ringCount > 0 ? b->ringCount : 1;   // a ring count of 0 would give endless radii
    b->radiusH = (double(frame.right) - frame.left) / (2 * rings);
    b->radiusV = (double(frame.bottom) - frame.top) / (2 * rings);
    const int32_t ring = b->step <= 0 ? b->currentSeries - b->lastSeries + 1 : b->currentSeries - b->firstSeries + 1;
    b->ringRadiusH = TruncLarge(b->radiusH * ring);
    b->ringRadiusV = TruncLarge(b->radiusV * ring);
    b->centre = {int32_t((int64_t(frame.bottom) + frame.top) / 2), int32_t((int64_t(frame.right) + frame.left) / 2)};
    b->centreH = b->centre.h;
    b->centreV = b->centre.v;
    b->seriesTotal = 0;
    // A series shorter than the categories answers -1 with the sum of the values it has: still a pie.
    OSErr status = SumSeries(kDataKindValues, b->currentSeries, &b->seriesTotal);
    if (status != noErr && status != -1)
        return status;
    b->toPolyList = 1;
    b->maxPieceAngle = M_PI / 2;
    return noErr;
}

void CalcArcValues(SliceBuildRec* b)
{
    const double slice = b->seriesTotal == 0 ? 0 : 2 * M_PI * b->value.n.number / b->seriesTotal;
    const double reference = b->options.referenceAngle.value / kDegreesPerRadian;
    b->startAngle = TruncLarge((b->runningAngle + reference) * kDegreesPerRadian * 256 + 0.5);
    b->endAngle = TruncLarge((b->runningAngle + slice + reference) * kDegreesPerRadian * 256 + 0.5);
    b->runningAngle += slice;
}

// The point of the inner square d from its centre in the direction of the mid angle (radians).
LargePointRec InnerPointAt(double mid, const LargeRectRec& square, int32_t distance)
{
    const double h = double((int64_t(square.left) + square.right) / 2) + distance * std::sin(mid);
    const double v = double((int64_t(square.top) + square.bottom) / 2) - distance * std::cos(mid);
    return {TruncLarge(v), TruncLarge(h)};
}

// A slice of a packed build: its polygon joins the group of its ring and look, moved out as
// MoveAllTopFaces moves an arc. A hidden slice (value 0) draws nothing and is left out.
OSErr PackSlice(const SliceBuildRec* b, int16_t slice, int16_t ring, const PieTopFaceRec& face)
{
    if (b->value.n.number == 0)
        return noErr;
    const int64_t start = b->startAngle, end = b->endAngle;
    const double mid = (double(start) + end) / (kDegreesPerRadian * 2 * 256);
    LargePointRec centre = InnerPointAt(mid, gPack->square, +face.explode);
    const LargeRectRec frame = theChart.plotFrame;
    MapLPoint(&centre, &gPack->square, &frame);
    const int64_t chords = std::clamp<int64_t>((std::abs(end - start) + kPackedChord - 1) / kPackedChord, 1, kTurn / kPackedChord);
    std::vector<LargePointRec> points;
    try {
        points.reserve(size_t(chords + 2));
    } catch (const std::bad_alloc&) {
        return kChartErrNoMemory;
    }
    points.push_back(centre);
    for (int64_t k = 0; k <= chords; ++k) {
        const double a = (double(start) + double(end - start) * double(k) / double(chords)) / (kDegreesPerRadian * 256);
        points.push_back(LargePointRec{TruncLarge(centre.v - b->ringRadiusV * std::cos(a)),
                                       TruncLarge(centre.h + b->ringRadiusH * std::sin(a))});
    }
    return gPack->groups.Add(int16_t(-kPartPieTopFace33), ring, slice, ring, face.graphic, points.data(),
                             uint16_t(points.size()));
}

// True when the build's slices and their labels, one element each, would not fit the table.
bool SlicesOverflow(const SliceBuildRec* b)
{
    const int64_t rings = std::abs(int32_t(b->lastSeries) - b->firstSeries) + 1;
    const int64_t slices = rings * std::max<int16_t>(theNumCategories, 0);
    int64_t labels = 0;
    ShowValuesRec general{};
    if (!(theGeneral.flags & kGeneralFlagDataOnly) && GetFormat(kPartShowValues77, 0, 0, &general, sizeof general) <= 0) {
        AdjustShowValues(&general);
        if (general.position != kPieLabelsNone)
            labels = slices;
    }
    const int64_t room = int64_t(kMaxElements) - (theEHH ? (*theEHH)->count : 0) - kSliceReserve;
    return slices + labels > room;
}

OSErr AddSlice(SliceBuildRec* b, int16_t slice)
{
    PieTopFaceRec face{};
    const int16_t ring = RingKey(b->currentSeries);
    OSErr status = GetFormat(int16_t(-kPartPieTopFace33), slice, ring, &face, sizeof face);
    if (status > 0)
        return status;
    if (gPack)
        return PackSlice(b, slice, ring, face);
    const int16_t index = NewChartElement(kDrawingTypeArc);
    if (index < 0)
        return kChartErrNoMemory;
    ElementRec* e = ElementAt(theEHH, index);
    e->attr.graphic = face.graphic;
    e->origin = b->centre;
    e->typeData[kArcHRadius] = b->ringRadiusH;
    e->typeData[kArcVRadius] = b->ringRadiusV;
    e->typeData[kArcStartAngle] = b->startAngle;
    e->typeData[kArcEndAngle] = b->endAngle;
    uint32_t flags = kElemFlagDataPart;
    if (b->value.n.number == 0)
        flags |= kElemFlagHidden;
    if ((b->options.options & kPieOptHideSliceBorders) || int64_t(b->endAngle) - b->startAngle == kTurn)
        flags |= kElemFlagArcNoStartSide | kElemFlagArcNoEndSide;
    e->flags |= flags;
    SetArcBounds(theEHH, index);
    SetChartInfo(index, int16_t(-kPartPieTopFace33), slice, ring);
    return noErr;
}

OSErr BuildSeriesSlices(SliceBuildRec* b)
{
    CategoryCursorRec cursor{};
    if (OSErr status = InitGetCategory(&cursor, kDataKindValues, b->currentSeries); status != noErr)
        return status;
    if (OSErr status = InitSlices(b); status != noErr)
        return status;
    for (int16_t i = 1; i >= 1 && i <= theNumCategories; ++i) {
        if (int16_t stop = Stop(); stop != 0)
            return stop;
        OSErr status = GetCategory(&cursor, i, &b->value);
        if (status == -1)
            break;   // past the end of a short series: its slices so far are the pie
        if (status != noErr)
            return status;
        if (!isOKNumber(&b->value))
            continue;
        b->value.n.number = std::fabs(b->value.n.number);
        CalcArcValues(b);
        if ((status = AddSlice(b, i)) != noErr)
            return status;
    }
    return noErr;
}

// The point of the inner square d from its centre in the direction of the slice's mid angle.
LargePointRec CalcInnerPoint(const ElementRec& e, const LargeRectRec& square, int32_t distance)
{
    const double mid = (double(e.typeData[kArcStartAngle]) + e.typeData[kArcEndAngle]) / (kDegreesPerRadian * 2 * 256);
    return InnerPointAt(mid, square, distance);
}

// The slice's centre becomes |centre|; its bounds and box move with it.
void SetTopFaceCenter(ElementRec* e, int16_t index, LargePointRec centre)
{
    const int32_t dv = SatLarge(int64_t(centre.v) - e->origin.v), dh = SatLarge(int64_t(centre.h) - e->origin.h);
    auto move = [&](LargeRectRec& r) {
        r.top = SatLarge(int64_t(r.top) + dv);
        r.bottom = SatLarge(int64_t(r.bottom) + dv);
        r.left = SatLarge(int64_t(r.left) + dh);
        r.right = SatLarge(int64_t(r.right) + dh);
    };
    e->origin = centre;
    move(e->bounds);
    move(e->defRect);
    std::memcpy(ElementAt(theEHH, index), e, sizeof *e);
}

bool ValidIndex(ElementTableHandle table, int16_t index)
{
    return index >= 0 && index < (*table)->capacity;
}

// From |index| along the display list to the first element of part |partId| (either sign).
int16_t FindFrom(ElementTableHandle table, ElementRec* element, int16_t* index, int16_t start, int16_t partId)
{
    if (!IsElementTable(table))
        return 1;
    const int16_t wanted = int16_t(std::abs(partId));
    int16_t i = start;
    for (int32_t steps = 0; i != -1 && ValidIndex(table, i) && steps < (*table)->capacity; ++steps) {
        const ElementRec* e = ElementAt(table, i);
        if (std::abs(e->partId) == wanted) {
            std::memcpy(element, e, sizeof *element);
            *index = i;
            return 0;
        }
        i = e->next;
    }
    return 1;
}

}  // namespace

int16_t BuildPieSlices(SliceBuildRec* build)
{
    if (OSErr status = InitBuildSlice(build); status != noErr)
        return status;
    build->packed = SlicesOverflow(build) ? 1 : 0;
    SlicePack pack;
    if (build->packed) {
        GetInnerSquare(&pack.square);
        gPack = &pack;
    }
    OSErr status = noErr;
    for (build->currentSeries = build->firstSeries; build->step != 0 && NeedMoreSeries(build); NextSeries(build))
        if ((status = BuildSeriesSlices(build)) != noErr)
            break;
    if (gPack && status == noErr)
        status = pack.groups.MakeElements(-1);
    gPack = nullptr;
    return status;
}

void GetInnerSquare(LargeRectRec* square)
{
    const LargeRectRec& frame = theChart.plotFrame;
    const int64_t half = std::min((int64_t(frame.right) - frame.left) / 2, (int64_t(frame.bottom) - frame.top) / 2);
    const int64_t v = (int64_t(frame.top) + frame.bottom) / 2, h = (int64_t(frame.left) + frame.right) / 2;
    *square = {SatLarge(v - half), SatLarge(h - half), SatLarge(v + half), SatLarge(h + half)};
}

int16_t MoveAllTopFaces()
{
    LargeRectRec square{};
    GetInnerSquare(&square);
    const LargeRectRec frame = theChart.plotFrame;
    ElementRec e{};
    int16_t index = -1;
    for (int16_t end = GetFirstElement(theEHH, &e, &index, kPartPieTopFace33); end == 0;
         end = GetNextElement(theEHH, &e, &index, kPartPieTopFace33)) {
        if (e.type != kDrawingTypeArc)
            continue;   // packed slices were moved out as they were made
        PieTopFaceRec face{};
        OSErr status = GetFormat(int16_t(-kPartPieTopFace33), e.series, e.category, &face, sizeof face);
        if (status > 0)
            return status;
        LargePointRec centre = CalcInnerPoint(e, square, +face.explode);
        MapLPoint(&centre, &square, &frame);
        SetTopFaceCenter(&e, index, centre);
    }
    return noErr;
}

int16_t GetFirstElement(ElementTableHandle table, ElementRec* element, int16_t* index, int16_t partId)
{
    if (!IsElementTable(table))
        return 1;
    return FindFrom(table, element, index, (*table)->first, partId);
}

int16_t GetNextElement(ElementTableHandle table, ElementRec* element, int16_t* index, int16_t partId)
{
    if (!IsElementTable(table) || !ValidIndex(table, *index))
        return 1;
    return FindFrom(table, element, index, ElementAt(table, *index)->next, partId);
}
