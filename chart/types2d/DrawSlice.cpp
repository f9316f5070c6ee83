// DrawSlice.cpp - the arc outline of an ellipse in cubic Bezier pieces, walked on the unit circle.
//
// The walk works on one piece at a time in the piece's own frame: the piece starts at (0, 1) (twelve
// o'clock, y upward) and ends at (sin p, cos p), p its angle. Each emitted unit point is turned clockwise by
// the running angle (the start of the piece) and scaled by the radii into large coordinates, truncated
// toward zero. The radii carry half a unit more than half the rectangle so that truncation lands the
// extreme points on the rectangle's edges.
//
// The two control points of a piece lie on its end tangents, a fraction of the way from each end point
// towards the tangents' crossing. The fraction is a linear fit of the exact cubic constant over the piece
// angle (0.5553 at 90 degrees), so a circle drawn in quarter pieces bulges by well under a point per
// hundred. Pieces of a half turn have parallel end tangents and cannot be placed.
#include "chart/types2d/DrawSlice.h"

#include "chart/engine/ChartNumerics.h"
#include "chart/engine/ChartStatus.h"
#include "chart/types2d/PieSlices.h"
#include "core/FillHandle.h"
#include "drawing/core/PolyList.h"

#include <cmath>
#include <cstring>

namespace {

constexpr int32_t kPointBlocking = 48;           // bytes the private point buffer grows by
constexpr int64_t kMostPieces = int64_t(1) << 20;   // far beyond any real arc: refused rather than allocated
constexpr double kAngleDone = 1e-8;              // radians left over that count as none

// The private point buffer of CalcDrawSlice (the slice build record's "not poly list" mode).
FillHandleRec notControl{};
Handle notPolyHandle = nullptr;

int32_t OpenNotPolyListItem()
{
    notPolyHandle = InitFillHandle(&notControl, kPointBlocking);
    return notPolyHandle ? 0 : -1;
}

OSErr AddNotPolyListItem(const LargePointRec& p)
{
    return FillHandle(&notControl, &p, sizeof p);
}

// The buffer trimmed to its points and handed to the caller; the number of points.
int32_t CloseNotPolyListItem(Handle* out)
{
    const int32_t count = notControl.used / int32_t(sizeof(LargePointRec));
    *out = EndFillHandle(&notControl);
    notPolyHandle = nullptr;
    return *out ? count : 0;
}

void DisposeNotPolyList()
{
    if (notPolyHandle)
        DestroyFillHandle(&notControl);
    notPolyHandle = nullptr;
}

void RadiiPoint(SliceBuildRec* b)
{
    b->startX = 0;
    b->startY = 1;
    b->endX = std::sin(b->pieceAngle);
    b->endY = std::cos(b->pieceAngle);
}

// The tangent of the unit circle at (x, y): y' = slope x + intercept, or the vertical line through x.
struct Tangent {
    bool vertical;
    double slope;
    double intercept;
    double x;
};

Tangent TangentAt(double x, double y)
{
    if (IsClose(y, 0))
        return {true, 0, 0, x};
    const double slope = -x / y;
    return {false, slope, y - slope * x, x};
}

// Where the piece's two end tangents cross, and the control factor of its angle: 0, or 4017 when the
// tangents are parallel (a piece of no angle or of half a turn).
OSErr CrossTangents(SliceBuildRec* b)
{
    const Tangent s = TangentAt(b->startX, b->startY), e = TangentAt(b->endX, b->endY);
    // The end tangents are parallel exactly when sin p is 0; the test on sin p also catches the half turn,
    // whose end point's rounding (sin pi is 1.2e-16, not 0) gives two slopes no relative test calls equal.
    if ((s.vertical && e.vertical) || (!s.vertical && !e.vertical && IsClose(s.slope, e.slope))
        || std::fabs(std::sin(b->pieceAngle)) < 1e-12)
        return kChartErrNoShape;
    if (s.vertical) {
        b->crossX = s.x;
        b->crossY = e.slope * s.x + e.intercept;
    } else if (e.vertical) {
        b->crossX = e.x;
        b->crossY = s.slope * e.x + s.intercept;
    } else {
        const double d = s.slope, g = s.intercept, f = e.slope, h = e.intercept;
        b->crossX = (h - g) / (d - f);
        b->crossY = (g * f - h * d) / (f - d);
    }
    b->controlFactor = 0.7229696464355106 - 0.0018625440321630548 * (b->pieceAngle * kDegreesPerRadian);
    return noErr;
}

// Prepares the next piece: its angle, end points, tangent crossing and turn. The point list is opened on
// the first piece only.
OSErr InitThisSlice(SliceBuildRec* b, bool first)
{
    if (first)
        b->remainingAngle = b->seriesTotal == 0 ? 0 : 2 * M_PI * b->value.n.number / b->seriesTotal;
    b->pieceAngle = b->maxPieceAngle > b->remainingAngle ? b->remainingAngle : b->maxPieceAngle;
    b->remainingAngle -= b->pieceAngle;
    RadiiPoint(b);
    if (OSErr status = CrossTangents(b); status != noErr)
        return status;
    if (first) {
        b->polyItem = b->toPolyList ? OpenPolyListItem() : OpenNotPolyListItem();
        if (b->polyItem < 0)
            return kChartErrNoMemory;
    }
    b->sine = std::sin(-b->runningAngle);
    b->cosine = std::cos(-b->runningAngle);
    return noErr;
}

void ChordPoint(SliceBuildRec* b, bool fromStart)
{
    const double x = fromStart ? b->startX : b->endX, y = fromStart ? b->startY : b->endY;
    b->pointX = x + b->controlFactor * (b->crossX - x);
    b->pointY = y + b->controlFactor * (b->crossY - y);
}

LargePointRec UserToLargeSlice(const SliceBuildRec* b)
{
    const double ring = b->currentSeries;
    const double h = b->centreH + (b->pointX * b->cosine - b->pointY * b->sine) * b->radiusH * ring;
    const double v = b->centreV - (b->pointX * b->sine + b->pointY * b->cosine) * b->radiusV * ring;
    return {TruncToInt32(v), TruncToInt32(h)};
}

OSErr EmitPoint(SliceBuildRec* b)
{
    const LargePointRec p = UserToLargeSlice(b);
    const bool added = b->toPolyList ? AddPolyListItem(p.v, p.h) >= 0 : AddNotPolyListItem(p) == noErr;
    return added ? OSErr(noErr) : OSErr(kChartErrNoMemory);
}

// Emits the centre, the first piece's start point and three points for every piece: its two control
// points and its end point (the next piece's start).
OSErr CalcSlicePoints(SliceBuildRec* b)
{
    if (OSErr status = InitThisSlice(b, true); status != noErr)
        return status;
    b->pointIndex = 0;
    for (;;) {
        switch (b->pointIndex) {
        case 0: b->pointX = 0; b->pointY = 0; break;
        case 1: b->pointX = b->startX; b->pointY = b->startY; break;
        case 2: ChordPoint(b, true); break;
        case 3: ChordPoint(b, false); break;
        default: b->pointX = b->endX; b->pointY = b->endY; break;
        }
        if (OSErr status = EmitPoint(b); status != noErr)
            return status;
        if (b->pointIndex < 4) {
            ++b->pointIndex;
            continue;
        }
        if (!(b->remainingAngle > kAngleDone))
            break;
        b->runningAngle += b->pieceAngle;
        if (OSErr status = InitThisSlice(b, false); status != noErr)
            return status;
        b->pointIndex = 2;
    }
    b->runningAngle += b->pieceAngle;
    return noErr;
}

void InitSlices2(SliceBuildRec* b, const LargeRectRec* r, int32_t start, int32_t end, int32_t maxPiece)
{
    *b = SliceBuildRec{};
    b->rect = *r;
    b->radiusH = double((int64_t(r->right) - r->left) / 2) + 0.5;
    b->radiusV = double((int64_t(r->bottom) - r->top) / 2) + 0.5;
    b->centre = {int32_t((int64_t(r->bottom) + r->top) / 2), int32_t((int64_t(r->right) + r->left) / 2)};
    b->centreH = b->centre.h;
    b->centreV = b->centre.v;
    b->currentSeries = 1;
    b->seriesTotal = 360;
    b->toPolyList = 0;
    b->value.n.number = (double(end) - double(start)) / 256;
    b->runningAngle = start / kAngleUnitsPerRadian;
    b->maxPieceAngle = maxPiece / kAngleUnitsPerRadian;
}

}  // namespace

Handle CalcDrawSlice(const LargeRectRec* r, int32_t start, int32_t end, int32_t maxSection)
{
    // A negative span would make one piece of any size; a piece of no angle would never end the walk.
    if (!r || end < start || maxSection <= 0)
        return nullptr;
    if ((int64_t(end) - start) / maxSection >= kMostPieces)
        return nullptr;
    SliceBuildRec build;
    InitSlices2(&build, r, start, end, maxSection);
    notPolyHandle = nullptr;
    OSErr status = CalcSlicePoints(&build);
    Handle points = nullptr;
    if (status == noErr && notPolyHandle && CloseNotPolyListItem(&points) > 0)
        return points;
    if (points)
        DisposeHandle(points);
    DisposeNotPolyList();
    return nullptr;
}
