// XYZContours.cpp - contour bands and lines over a triangulation network (see the header).
#include "chart/threed/XYZContours.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/ColourRamps.h"
#include "chart/engine/FormatExceptions.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/ShowValues.h"
#include "chart/special/ProjectedLabels.h"
#include "chart/threed/ChartElements3d.h"
#include "chart/threed/Globals3d.h"
#include "chart/threed/Surfaces3D.h"
#include "chart/threed/XYZNetwork.h"
#include "core/ListErrors.h"
#include "core/MemReserve.h"
#include "core/NumberFormat.h"
#include "core/SparseList.h"
#include "drawing/core/ElementBounds.h"
#include "drawing/core/PolyList.h"
#include "drawing/dialogs/RulersDialog.h"
#include "drawing/elements/ChartLabels.h"
#include "framework/InputUtilities.h"

int16_t EdgeShortCircut = 0;

namespace {

constexpr int16_t kLevelAxis = 5;
constexpr int16_t kPartBands = 68;
constexpr int16_t kPartMajorLine = 122;
constexpr int16_t kPartMinorLine = 123;
constexpr int16_t kPartDTicks = 128;
constexpr int16_t kPartLabels = 136;
constexpr int16_t kPartNetwork = 229;

bool FillKind(const XYZObjectRec* o)
{
    return o->kind == kXYZContourFill || o->kind == kXYZFloorFill;
}

bool LineKind(const XYZObjectRec* o)
{
    return o->kind == kXYZContourLine || o->kind == kXYZFloorLine;
}

bool SurfaceKind(const XYZObjectRec* o)
{
    return o->kind == kXYZSurfaceLine || o->kind == kXYZSurfaceFill;
}

XYZEdgeRec& Edge(XYZObjectRec* o, int32_t i)
{
    return o->edges[size_t(i)];
}

XYZPointRec& Pt(XYZObjectRec* o, int32_t i)
{
    return o->points[size_t(i)];
}

int16_t EndAt(const XYZEdgeRec& e, int32_t point)
{
    return e.end[0].point == point ? 0 : 1;
}

int32_t Level(XYZObjectRec* o, int32_t point)
{
    return Pt(o, point).level;
}

bool SameCell(LargePointRec a, LargePointRec b)
{
    return (a.v >> 3) == (b.v >> 3) && (a.h >> 3) == (b.h >> 3);
}

// The tick kinds of axis 5: not 0 for a major level. Empty when the list has no item.
std::vector<int16_t> LevelKinds()
{
    std::vector<int16_t> kinds;
    const int32_t offset = theTickList ? GetItemOffset(theTickList, 0, kLevelAxis) : 0;
    const int32_t size = offset ? GetItemSize(theTickList, 0, kLevelAxis) : 0;
    if (size < 2)
        return kinds;
    uint16_t count = 0;
    std::memcpy(&count, *theTickList + offset, 2);
    const int32_t n = std::min<int32_t>(count, (size - 2) / 12);
    for (int32_t i = 0; i < n; ++i) {
        TickEntryRec entry;
        std::memcpy(&entry, *theTickList + offset + 2 + 12 * i, sizeof entry);
        kinds.push_back(entry.kind);
    }
    return kinds;
}

bool MajorLevel(int16_t level)
{
    const std::vector<int16_t> kinds = LevelKinds();
    return level >= 0 && size_t(level) < kinds.size() && kinds[size_t(level)] != 0;
}

void MarkOutsideFrame(int16_t index)
{
    ElementRec* e = ElementAt(theEHH, index);
    if (!LinL(&e->bounds, &theChart.plotFrame))
        e->flags |= kElemFlagPlotFrameBounds;
}

// The most steps one outline can take: each crossing and hull edge is passed at most twice.
int64_t PathBound(const XYZObjectRec* o)
{
    return int64_t(o->edgeCount()) * 4 + 16;
}

} // namespace

// ---- Kind dispatch ---------------------------------------------------------------------------------------

OSErr XYZContourFill__StartAreaPath(XYZObjectRec* object);
OSErr XYZContourFill__AreaPathPoint(XYZObjectRec* object);
OSErr XYZContourFill__EndAreaPath(XYZObjectRec* object);
OSErr XYZContourLine__StartContourPath(XYZObjectRec* object);
OSErr XYZContourLine__ContourPathPoint(XYZObjectRec* object);
OSErr XYZContourLine__EndContourPath(XYZObjectRec* object);

OSErr StartContourPath(XYZObjectRec* object)
{
    if (FillKind(object))
        return noErr;
    if (LineKind(object))
        return XYZContourLine__StartContourPath(object);
    if (SurfaceKind(object))
        return XYZSurfaceLine__StartContourPath(object);
    return kChartErrUnknownKind;
}

OSErr ContourPathPoint(XYZObjectRec* object)
{
    if (FillKind(object))
        return noErr;
    if (LineKind(object))
        return XYZContourLine__ContourPathPoint(object);
    if (SurfaceKind(object))
        return XYZSurfaceLine__ContourPathPoint(object);
    return kChartErrUnknownKind;
}

OSErr EndContourPath(XYZObjectRec* object)
{
    if (FillKind(object))
        return noErr;
    if (LineKind(object))
        return XYZContourLine__EndContourPath(object);
    if (SurfaceKind(object))
        return XYZSurfaceLine__EndContourPath(object);
    return kChartErrUnknownKind;
}

OSErr StartAreaPath(XYZObjectRec* object)
{
    if (FillKind(object))
        return XYZContourFill__StartAreaPath(object);
    return object->kind >= kXYZContourLine && object->kind <= kXYZSurfaceFill ? OSErr(noErr) : kChartErrUnknownKind;
}

OSErr AreaPathPoint(XYZObjectRec* object)
{
    if (FillKind(object))
        return XYZContourFill__AreaPathPoint(object);
    return object->kind >= kXYZContourLine && object->kind <= kXYZSurfaceFill ? OSErr(noErr) : kChartErrUnknownKind;
}

OSErr EndAreaPath(XYZObjectRec* object)
{
    if (FillKind(object))
        return XYZContourFill__EndAreaPath(object);
    return object->kind >= kXYZContourLine && object->kind <= kXYZSurfaceFill ? OSErr(noErr) : kChartErrUnknownKind;
}

OSErr BuildBottom(XYZObjectRec* object)
{
    if (FillKind(object))
        return XYZContourFill__BuildBottom(object);
    if (object->kind >= kXYZContourLine && object->kind <= kXYZSurfaceFill)
        return XYZContourLine__BuildBottom(object);
    return kChartErrUnknownKind;
}

OSErr DrawOutline(XYZObjectRec* object)
{
    if (object->kind == kXYZContourLine)
        return XYZContourLine__DrawOutline(object);
    return object->kind >= kXYZPoints && object->kind <= kXYZSurfaceFill ? OSErr(noErr) : kChartErrUnknownKind;
}

void XYZToLCS(const XYZObjectRec* object, const XYZPointRec& point, LargePointRec* out)
{
    switch (object->kind) {
    case kXYZPoints: case kXYZEdges: case kXYZContourFill: case kXYZContourLine:
        XYZPoints__XYZToLCS(object, point, out);
        break;
    case kXYZFloorFill: XYZSurfaceFloorFill__XYZToLCS(object, point, out); break;
    case kXYZFloorLine: XYZSurfaceFloorLine__XYZToLCS(object, point, out); break;
    case kXYZSurfaceLine: case kXYZSurfaceFill: XYZSurfaceLine__XYZToLCS(object, point, out); break;
    default: break;
    }
}

OSErr BuildTriangles(XYZObjectRec* object)
{
    if (object->kind == kXYZSurfaceLine)
        return XYZSurfaceLine__BuildTriangles(object);
    if (object->kind == kXYZSurfaceFill)
        return XYZSurfaceFill__BuildTriangles(object);
    return kChartErrUnknownKind;
}

// ---- Contour fills ---------------------------------------------------------------------------------------

void XYZContourFill__FindFirstOutsidePivot(XYZObjectRec* o)
{
    o->pathEdge = -1;
    for (int32_t i = 0; i < o->edgeCount(); ++i) {
        for (int16_t s = 0; s < 2; ++s) {
            if (Edge(o, i).end[s].linkA == -2) {
                o->pathEdge = i;
                o->pathSide = s;
                o->pathPivot = Edge(o, i).end[s].point;
                return;
            }
        }
    }
}

namespace {

// Turns around the pivot along linkB until the hull edge leaving it: at most every edge once.
void TurnToHull(XYZObjectRec* o)
{
    for (int32_t guard = 0; guard <= o->edgeCount(); ++guard) {
        const int32_t next = Edge(o, o->pathEdge).end[o->pathSide].linkB;
        if (next < 0)
            return;
        o->pathEdge = next;
        o->pathSide = EndAt(Edge(o, next), o->pathPivot);
    }
}

} // namespace

void XYZContourFill__FindNextOutsidePivot(XYZObjectRec* o)
{
    TurnToHull(o);
    o->pathSide = int16_t(1 - o->pathSide);
    o->pathPivot = Edge(o, o->pathEdge).end[o->pathSide].point;
}

void XYZContourFill__InterpolateAPoint(XYZObjectRec* o, int16_t level, int32_t high, int32_t low)
{
    const XYZPointRec& H = Pt(o, high);
    const XYZPointRec& L = Pt(o, low);
    const double v = o->levels[size_t(level)];
    if (AxisZ.flags & kAxisFlagLog) {
        const double a = v - L.z, b = H.z - v;
        XYZPointRec p;
        p.x = (a * H.x + b * L.x) / (a + b);
        p.y = (a * H.y + b * L.y) / (a + b);
        p.z = v;
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            o->pathPoint = H.lcs;
            return;
        }
        XYZToLCS(o, p, &o->pathPoint);
        return;
    }
    double t = (v - H.z) / (L.z - H.z);
    if (!(t >= 0))
        t = 0;
    if (t > 1)
        t = 1;
    // The step from the high point toward the low one may be longer than 32 bits hold (points drawn at the
    // two ends of the range); the point it reaches lies between them.
    o->pathPoint.h = int32_t(int64_t(H.lcs.h) + int64_t(t * (double(L.lcs.h) - H.lcs.h)));
    o->pathPoint.v = int32_t(int64_t(H.lcs.v) + int64_t(t * (double(L.lcs.v) - H.lcs.v)));
}

void XYZContourFill__InterpolatePathLocation(XYZObjectRec* o)
{
    const XYZEdgeRec& e = Edge(o, o->pathEdge);
    const int h = Level(o, e.end[0].point) > Level(o, e.end[1].point) ? 0 : 1;
    const int32_t H = e.end[h].point, L = e.end[1 - h].point;
    if (o->pathLevel >= 0 && o->pathLevel < int32_t(o->levels.size()))
        XYZContourFill__InterpolateAPoint(o, o->pathLevel, H, L);
    else
        o->pathPoint = Pt(o, H).lcs;
}

void XYZContourFill__UpdateEdgeTicks(XYZObjectRec* o, int32_t edge)
{
    XYZEdgeRec& e = Edge(o, edge);
    const int16_t k = o->pathLevel;
    e.highLevel = std::min(e.highLevel, k);
    e.lowLevel = std::max(e.lowLevel, k);
    const int h = Level(o, e.end[0].point) > Level(o, e.end[1].point) ? 0 : 1;
    XYZPointRec& H = Pt(o, e.end[h].point);
    XYZPointRec& L = Pt(o, e.end[1 - h].point);
    if (H.level <= e.lowLevel)
        H.flags |= kPtUsed;
    if (L.level >= e.highLevel - 1)
        L.flags |= kPtUsed;
}

OSErr XYZContourFill__NextPathPoint(XYZObjectRec* o)
{
    XYZContourFill__UpdateEdgeTicks(o, o->pathEdge);
    const int16_t k = o->pathLevel;
    OSErr err = noErr;
    if (o->inContourPath == 0) {
        TurnToHull(o);
        const XYZEdgeRec& e = Edge(o, o->pathEdge);
        const int16_t other = int16_t(1 - o->pathSide);
        if (Level(o, e.end[other].point) < k) {
            o->inContourPath = 1;
            if ((err = StartContourPath(o)) != noErr)
                return err;
            XYZContourFill__InterpolatePathLocation(o);
            if ((err = AreaPathPoint(o)) != noErr)
                return err;
            return ContourPathPoint(o);
        }
        o->pathSide = other;
        o->pathPivot = e.end[other].point;
        o->pathPoint = Pt(o, o->pathPivot).lcs;
        return AreaPathPoint(o);
    }
    const int32_t next = Edge(o, o->pathEdge).end[o->pathSide].linkA;
    if (next < 0) {
        if ((err = EndContourPath(o)) != noErr)
            return err;
        o->inContourPath = 0;
        o->pathPoint = Pt(o, o->pathPivot).lcs;
        return AreaPathPoint(o);
    }
    o->pathEdge = next;
    o->pathSide = EndAt(Edge(o, next), o->pathPivot);
    const XYZEdgeRec& e = Edge(o, next);
    const int32_t R = e.end[1 - o->pathSide].point;
    if (Level(o, R) >= k) {
        o->pathSide = int16_t(1 - o->pathSide);
        o->pathPivot = R;
        const int32_t third = e.end[o->pathSide].linkA;
        if (third < 0)
            return kChartErrBadNetwork;
        o->pathEdge = third;
        o->pathSide = EndAt(Edge(o, third), R);
    }
    XYZContourFill__InterpolatePathLocation(o);
    if ((err = AreaPathPoint(o)) != noErr)
        return err;
    return ContourPathPoint(o);
}

OSErr XYZContourFill__BuildAPath(XYZObjectRec* o)
{
    o->startEdge = o->pathEdge;
    o->startSide = o->pathSide;
    OSErr err = StartAreaPath(o);
    if (err == noErr && o->inContourPath == 1)
        err = StartContourPath(o);
    if (err != noErr)
        return err;
    int64_t steps = 0;
    const int64_t bound = PathBound(o);
    do {
        if ((err = XYZContourFill__NextPathPoint(o)) != noErr)
            return err;
        if (++steps > bound)
            return kChartErrBadNetwork;
    } while (o->pathEdge != o->startEdge || o->pathSide != o->startSide);
    if ((err = XYZContourFill__NextPathPoint(o)) != noErr)
        return err;
    if (o->inContourPath == 1 && (err = EndContourPath(o)) != noErr)
        return err;
    return EndAreaPath(o);
}

OSErr XYZContourFill__BuildBottom(XYZObjectRec* o)
{
    const int32_t item = OpenPolyListItem();
    if (item < 0)
        return 2000;
    XYZContourFill__FindFirstOutsidePivot(o);
    o->hullMinLevel = 32767;
    int32_t points = 0;
    if (o->pathEdge >= 0) {
        const int32_t firstEdge = o->pathEdge;
        const int16_t firstSide = o->pathSide;
        for (int64_t guard = 0; guard <= o->edgeCount() + 1; ++guard) {
            XYZPointRec& p = Pt(o, o->pathPivot);
            p.flags |= kPtUsed;
            o->hullMinLevel = int16_t(std::min<int32_t>(o->hullMinLevel, p.level));
            if (AddPolyListItem(p.lcs.v, p.lcs.h) != 0)
                return 2000;
            ++points;
            if (guard > 0 && o->pathEdge == firstEdge && o->pathSide == firstSide)
                break;
            XYZContourFill__FindNextOutsidePivot(o);
        }
    }
    if (o->hullMinLevel == 32767)
        o->hullMinLevel = -1;
    if (ClosePolyListItem() == 0 || points == 0)
        return noErr;
    GraphicElement graphic{};
    if (const OSErr err = GetFormat(int16_t(-kPartBands), 1, 0, &graphic, sizeof graphic); err > 0)
        return err;
    const int16_t band = int16_t(o->hullMinLevel + 2);
    SetupRampFormat(kPartBands, &graphic, &o->ramp, band, &o->rampRecord, 1);
    const ChartInfoRec info{int16_t(-kPartBands), band, 0};
    const int16_t index = BuildPolyElement(&graphic, &info, item, 1);
    if (index < 0)
        return 2000;
    MarkOutsideFrame(index);
    return noErr;
}

OSErr XYZContourFill__BuildOutPaths(XYZObjectRec* o)
{
    const int16_t k = o->pathLevel;
    XYZContourFill__FindFirstOutsidePivot(o);
    if (o->pathEdge < 0)
        return noErr;
    const int32_t E0 = o->pathEdge;
    const int16_t s0 = o->pathSide;
    bool previous = Level(o, o->pathPivot) >= k;
    for (int64_t guard = 0; guard <= int64_t(o->edgeCount()) * 2 + 2; ++guard) {
        XYZContourFill__FindNextOutsidePivot(o);
        if (Level(o, o->pathPivot) >= k && Edge(o, o->pathEdge).lowLevel < k && !previous) {
            o->inContourPath = 0;
            if (const OSErr err = XYZContourFill__BuildAPath(o); err != noErr)
                return err;
        }
        previous = Level(o, Edge(o, o->pathEdge).end[o->pathSide].point) >= k;
        if (o->pathEdge == E0 && o->pathSide == s0)
            return noErr;
    }
    return kChartErrBadNetwork;
}

OSErr XYZContourFill__BuildEdgePaths(XYZObjectRec* o, int32_t edge, int16_t end)
{
    XYZEdgeRec& e = Edge(o, edge);
    const int h = Level(o, e.end[0].point) > Level(o, e.end[1].point) ? 0 : 1;
    const int32_t H = e.end[h].point, L = e.end[1 - h].point;
    auto trace = [&](int16_t level, int16_t down) {
        o->pathEdge = edge;
        o->pathSide = int16_t(h);
        o->pathPivot = H;
        o->inContourPath = 1;
        o->pathLevel = level;
        o->pathDown = down;
        return XYZContourFill__BuildAPath(o);
    };
    OSErr err = noErr;
    const int64_t bound = int64_t(o->levels.size()) + 4;
    int64_t rounds = 0;
    if (end == h) {
        while (err == noErr && Edge(o, edge).lowLevel < Level(o, H) && ++rounds <= bound)
            err = trace(int16_t(Edge(o, edge).lowLevel + 1), 0);
    } else {
        if (Edge(o, edge).lowLevel < Edge(o, edge).highLevel)
            err = trace(Edge(o, edge).highLevel, 1);
        while (err == noErr && Level(o, L) < Edge(o, edge).highLevel - 1 && ++rounds <= bound) {
            const XYZEdgeRec& now = Edge(o, edge);
            err = trace(int16_t(now.highLevel <= now.lowLevel ? now.highLevel - 1 : now.highLevel), 1);
        }
    }
    return err != noErr ? err : (rounds > bound ? kChartErrBadNetwork : OSErr(noErr));
}

OSErr XYZContourFill__BuildInPaths(XYZObjectRec* o)
{
    const int64_t passBound = int64_t(o->pointCount()) * 8 + 8;
    for (int64_t pass = 0;; ++pass) {
        if (pass > passBound)
            return kChartErrBadNetwork;
        bool work = false;
        for (int32_t i = 0; i < o->edgeCount(); ++i) {
            const XYZEdgeRec& e = Edge(o, i);
            const int h = Level(o, e.end[0].point) > Level(o, e.end[1].point) ? 0 : 1;
            XYZPointRec& H = Pt(o, e.end[h].point);
            XYZPointRec& L = Pt(o, e.end[1 - h].point);
            const int16_t low = e.lowLevel, high = e.highLevel;
            OSErr err = noErr;
            if (low < high) {
                if (H.flags & kPtUsed) {
                    err = XYZContourFill__BuildEdgePaths(o, i, int16_t(1 - h));
                    work = true;
                }
                if (err == noErr && (L.flags & kPtUsed) && Edge(o, i).lowLevel < H.level) {
                    err = XYZContourFill__BuildEdgePaths(o, i, int16_t(h));
                    work = true;
                }
            } else if (low < H.level) {
                err = XYZContourFill__BuildEdgePaths(o, i, int16_t(h));
                work = true;
            } else if (L.level < high - 1) {
                err = XYZContourFill__BuildEdgePaths(o, i, int16_t(1 - h));
                work = true;
            } else if (H.level == L.level && ((H.flags ^ L.flags) & kPtUsed)) {
                H.flags |= kPtUsed;
                L.flags |= kPtUsed;
                work = true;
            }
            if (err != noErr)
                return err;
        }
        if (!work)
            return noErr;
    }
}

OSErr XYZContourFill__Build(XYZObjectRec* o)
{
    XYZPoints__ClearPointUsedFlags(o);
    if (!(o->netFlags & kXYZLevelsSet)) {
        XYZPoints__SetPointTickIndexes(o);
        if (const OSErr err = XYZEdges__SetEdgeTickIndexes(o); err != noErr)
            return err;
        o->netFlags |= kXYZLevelsSet;
    }
    if (EdgeShortCircut)
        return noErr;
    const int32_t n = int32_t(o->levels.size());
    if (const OSErr err = BuildBottom(o); err != noErr)
        return err;
    o->pathDown = 0;
    for (int32_t k = o->hullMinLevel; k <= n - 2; ++k) {
        o->pathLevel = int16_t(k);
        if (const OSErr err = XYZContourFill__BuildOutPaths(o); err != noErr)
            return err;
    }
    return XYZContourFill__BuildInPaths(o);
}

OSErr XYZContourFill__StartAreaPath(XYZObjectRec* o)
{
    o->pathItem = OpenPolyListItem();
    if (o->pathItem < 0)
        return 2000;
    o->lastPoint.h = INT32_MIN;
    o->pathItemPoints = 0;
    return noErr;
}

OSErr XYZContourFill__AreaPathPoint(XYZObjectRec* o)
{
    if (o->pathItemPoints > 0 && SameCell(o->pathPoint, o->lastPoint))
        return noErr;
    if (AddPolyListItem(o->pathPoint.v, o->pathPoint.h) != 0)
        return 2000;
    ++o->pathItemPoints;
    o->lastPoint = o->pathPoint;
    return MemOK() == 0 ? OSErr(noErr) : OSErr(2000);
}

OSErr XYZContourFill__EndAreaPath(XYZObjectRec* o)
{
    GraphicElement graphic{};
    if (const OSErr err = GetFormat(int16_t(-kPartBands), 1, 0, &graphic, sizeof graphic); err > 0) {
        ClosePolyListItem();
        return err;
    }
    const int16_t band = int16_t(o->pathDown == 1 ? o->pathLevel + 1 : o->pathLevel + 2);
    SetupRampFormat(kPartBands, &graphic, &o->ramp, band, &o->rampRecord, 1);
    const int32_t n = ClosePolyListItem();
    if (n <= 1)
        return noErr;
    const ChartInfoRec info{int16_t(-kPartBands), band, 0};
    const int16_t index = BuildPolyElement(&graphic, &info, o->pathItem, 1);
    if (index < 0)
        return 2000;
    MarkOutsideFrame(index);
    return noErr;
}

// ---- Contour lines ---------------------------------------------------------------------------------------

OSErr XYZContourLine__XYZInit(XYZObjectRec* object)
{
    const uint16_t keys = GetModKeys();
    EdgeShortCircut = (keys & 0x100) && (keys & 0x200) && (keys & 0x800) ? 1 : 0;
    const OSErr err = XYZContourFill__XYZInit(object);
    object->kind = kXYZContourLine;
    return err;
}

// A contour line's path is collected as a fill's area path is: one poly-list item, repeated points dropped.
OSErr XYZContourLine__StartContourPath(XYZObjectRec* o)
{
    return XYZContourFill__StartAreaPath(o);
}

OSErr XYZContourLine__ContourPathPoint(XYZObjectRec* o)
{
    return XYZContourFill__AreaPathPoint(o);
}

OSErr XYZContourLine__EndContourPath(XYZObjectRec* o)
{
    const int16_t part = MajorLevel(o->pathLevel) ? kPartMajorLine : kPartMinorLine;
    ElementAttributes attributes{};
    if (const OSErr err = GetFormat(int16_t(-part), 1, 0, &attributes.graphic, 30); err > 0) {
        ClosePolyListItem();
        return err;
    }
    SetValueException(&attributes, int16_t(o->pathLevel + 2), part);
    GraphicElement graphic = attributes.graphic;
    std::memset(&graphic, 1, 1);   // the fill pattern byte
    const int32_t n = ClosePolyListItem();
    if (n == 0)
        return noErr;
    if (n == 1)
        return XYZContourLine__BuildContourLineDot(o, &graphic, part);
    const ChartInfoRec info{int16_t(-part), int16_t(o->pathLevel + 2), 0};
    const int16_t index = BuildPolyElement(&graphic, &info, o->pathItem, 0);
    if (index < 0)
        return 2000;
    MarkOutsideFrame(index);
    if ((o->contourOptions.contourFlags & kContourDTicks) && o->secondPass == 0 && o->pathEdge >= 0) {
        const XYZPointRec& p = Pt(o, Edge(o, o->pathEdge).end[1 - o->pathSide].point);
        if ((p.flags & kPtInBasin) && p.lip >= o->pathLevel)
            return XYZContourLine__BuildDTicks(o, index);
    }
    return noErr;
}

OSErr XYZContourLine__BuildContourLineDot(XYZObjectRec* o, const GraphicElement* graphic, int16_t part)
{
    if (!LPtInRect(&theChart.plotFrame, &o->lastPoint))
        return noErr;
    GraphicElement dot = *graphic;
    uint8_t bytes[30];
    std::memcpy(bytes, &dot, 30);
    bytes[0] = bytes[1];
    bytes[2] = bytes[3];
    bytes[4] = bytes[5];
    std::memcpy(&dot, bytes, 30);
    const int32_t r = dot.penWidth / 2;
    const int16_t index = NewChartElement(kDrawingTypeOval);
    if (index < 0)
        return 2000;
    ElementRec* e = ElementAt(theEHH, index);
    LargeRectRec rect{o->lastPoint.v, o->lastPoint.h, o->lastPoint.v, o->lastPoint.h};
    InsetLRect(&rect, -r, -r);
    e->defRect = rect;
    e->bounds = rect;
    e->attr.graphic = dot;
    SetChartInfo(index, int16_t(-part), int16_t(o->pathLevel + 2), 0);
    e->flags |= 0x10000000u;
    return noErr;
}

namespace {

// Walks the hull once from the first pivot, calling visit(point) for each hull point, the first one twice.
template <typename Visit>
OSErr WalkHull(XYZObjectRec* o, Visit visit)
{
    XYZContourFill__FindFirstOutsidePivot(o);
    if (o->pathEdge < 0)
        return noErr;
    const int32_t firstEdge = o->pathEdge;
    const int16_t firstSide = o->pathSide;
    for (int64_t guard = 0; guard <= int64_t(o->edgeCount()) + 1; ++guard) {
        if (const OSErr err = visit(Edge(o, o->pathEdge).end[o->pathSide].point); err != noErr)
            return err;
        if (guard > 0 && o->pathEdge == firstEdge && o->pathSide == firstSide)
            return noErr;
        XYZContourFill__FindNextOutsidePivot(o);
    }
    return noErr;
}

} // namespace

OSErr XYZContourLine__BuildBottom(XYZObjectRec* o)
{
    if (theGeneral.flags & 0x100)
        if (const OSErr err = DrawOutline(o); err != noErr)
            return err;
    if (o->contourOptions.contourFlags & kContourShowNetwork)
        if (const OSErr err = XYZContourLine__DrawEdges(o, 0); err != noErr)
            return err;
    int32_t lowest = 32767;
    bool met = false;
    WalkHull(o, [&](int32_t point) {
        Pt(o, point).flags |= kPtUsed;
        lowest = std::min(lowest, Level(o, point));
        met = true;
        return OSErr(noErr);
    });
    o->hullMinLevel = int16_t(met ? lowest : -1);
    return noErr;
}

OSErr XYZContourLine__DrawOutline(XYZObjectRec* o)
{
    const int32_t item = OpenPolyListItem();
    if (item < 0)
        return 2000;
    const OSErr walked = WalkHull(o, [&](int32_t point) {
        const LargePointRec& p = Pt(o, point).lcs;
        return AddPolyListItem(p.v, p.h) != 0 ? OSErr(2000) : OSErr(noErr);
    });
    const int32_t n = ClosePolyListItem();
    if (walked != noErr)
        return walked;
    if (n == 0)
        return noErr;
    GraphicElement graphic{};
    if (const OSErr err = GetFormat(int16_t(-kPartNetwork), 2, 0, &graphic, sizeof graphic); err > 0)
        return err;
    std::memset(&graphic, 1, 1);
    const ChartInfoRec info{int16_t(-kPartNetwork), 2, 0};
    return BuildPolyElement(&graphic, &info, item, 0) < 0 ? OSErr(2000) : OSErr(noErr);
}

OSErr XYZContourLine__DrawEdges(XYZObjectRec* o, int16_t all)
{
    GraphicElement graphic{};
    if (const OSErr err = GetFormat(int16_t(-kPartNetwork), 1, 0, &graphic, sizeof graphic); err > 0)
        return err;
    std::memset(&graphic, 1, 1);
    const int32_t item = OpenPolyListItem();
    if (item < 0)
        return 2000;
    for (const XYZEdgeRec& e : o->edges) {
        if (!all && (e.edgeFlags & kEdgeHull))
            continue;
        const LargePointRec& a = Pt(o, e.end[0].point).lcs;
        const LargePointRec& b = Pt(o, e.end[1].point).lcs;
        if (AddTwoPolyListItems(a.v, a.h, b.v, b.h) != 0) {
            ClosePolyListItem();
            return 2000;
        }
    }
    const ChartInfoRec info{int16_t(-kPartNetwork), 1, 0};
    return BuildPolyLineElement(&graphic, &info, item) < 0 ? OSErr(2000) : OSErr(noErr);
}

OSErr XYZContourLine__Build(XYZObjectRec* o)
{
    o->secondPass = 0;
    if (const OSErr err = XYZContourFill__Build(o); err != noErr)
        return err;
    o->secondPass = 1;
    if (EdgeShortCircut) {
        XYZContourLine__DrawEdges(o, 1);
        return XYZContourLine__BuildContourLabels(o);
    }
    if (const OSErr err = XYZContourLine__BuildBasinBottoms(o); err != noErr)
        return err;
    if (const OSErr err = XYZContourLine__BuildSaddleBottoms(o); err != noErr)
        return err;
    return XYZContourLine__BuildContourLabels(o);
}

// ---- Bottoms ---------------------------------------------------------------------------------------------

namespace {

bool PatchNeighbour(XYZObjectRec* o, int32_t q)
{
    return Level(o, q) == Level(o, o->pathPivot) && (Pt(o, q).flags & kPtOnLevel);
}

// One turn around the pivot: the next edge of the triangle on the linkA side, or round the hull by linkB.
int32_t TurnBasin(XYZObjectRec* o)
{
    const int32_t linkA = Edge(o, o->pathEdge).end[o->pathSide].linkA;
    if (linkA == -2) {
        for (int32_t guard = 0; guard <= o->edgeCount(); ++guard) {
            const int32_t next = Edge(o, o->pathEdge).end[o->pathSide].linkB;
            if (next < 0)
                break;
            o->pathEdge = next;
            o->pathSide = EndAt(Edge(o, next), o->pathPivot);
        }
    } else {
        o->pathEdge = linkA;
    }
    o->pathSide = EndAt(Edge(o, o->pathEdge), o->pathPivot);
    return Edge(o, o->pathEdge).end[1 - o->pathSide].point;
}

void NextBasinEdge(XYZObjectRec* o)
{
    int32_t q = TurnBasin(o);
    for (int32_t guard = 0; PatchNeighbour(o, q) == false && guard <= o->edgeCount(); ++guard)
        q = TurnBasin(o);
    o->pathSide = EndAt(Edge(o, o->pathEdge), q);
    o->pathPivot = q;
}

void FirstBasinEdge(XYZObjectRec* o)
{
    int32_t q = TurnBasin(o);
    for (int32_t guard = 0; PatchNeighbour(o, q) && guard <= o->edgeCount(); ++guard)
        q = TurnBasin(o);
    NextBasinEdge(o);
}

} // namespace

OSErr XYZContourLine__BuildABasinBottom(XYZObjectRec* o, int32_t e, int16_t s)
{
    const int32_t P = Edge(o, e).end[s].point;
    Pt(o, P).flags |= kPtBasinDrawn;
    o->pathLevel = int16_t(Level(o, P));
    OSErr err = noErr;
    if (!(Pt(o, P).flags & kPtFlatOnLevel)) {
        o->pathEdge = e;
        o->pathSide = s;
        o->pathPoint = Pt(o, P).lcs;
        if ((err = StartContourPath(o)) == noErr && (err = ContourPathPoint(o)) == noErr &&
            (err = ContourPathPoint(o)) == noErr)
            err = EndContourPath(o);
        return err;
    }
    o->pathEdge = e;
    o->pathSide = s;
    o->pathPivot = P;
    FirstBasinEdge(o);
    const int32_t first = o->pathEdge;
    if ((err = StartContourPath(o)) != noErr)
        return err;
    for (int16_t side : {int16_t(1 - o->pathSide), o->pathSide}) {
        XYZPointRec& p = Pt(o, Edge(o, o->pathEdge).end[side].point);
        p.flags |= kPtBasinDrawn;
        o->pathPoint = p.lcs;
        if ((err = ContourPathPoint(o)) != noErr)
            return err;
    }
    for (int64_t guard = 0; guard <= int64_t(o->edgeCount()) * 2; ++guard) {
        NextBasinEdge(o);
        XYZPointRec& p = Pt(o, Edge(o, o->pathEdge).end[o->pathSide].point);
        p.flags |= kPtBasinDrawn;
        o->pathPoint = p.lcs;
        if ((err = ContourPathPoint(o)) != noErr)
            return err;
        if (o->pathEdge == first)
            break;
    }
    return EndContourPath(o);
}

OSErr XYZContourLine__BuildBasinBottoms(XYZObjectRec* o)
{
    for (int32_t i = 0; i < o->edgeCount(); ++i) {
        for (int16_t s = 0; s < 2; ++s) {
            const XYZPointRec& p = Pt(o, Edge(o, i).end[s].point);
            if ((p.flags & kPtOnLevel) && !(p.flags & (kPtHighEnd | kPtBasinDrawn)) &&
                (p.flags & (kPtFlat | kPtLowEnd)))
                if (const OSErr err = XYZContourLine__BuildABasinBottom(o, i, s); err != noErr)
                    return err;
        }
    }
    return noErr;
}

OSErr XYZContourLine__BuildSaddleBottoms(XYZObjectRec* o)
{
    for (int32_t i = 0; i < o->edgeCount(); ++i) {
        const XYZEdgeRec& e = Edge(o, i);
        if (e.edgeFlags & kEdgeHull)
            continue;
        const XYZPointRec& A = Pt(o, e.end[0].point);
        const XYZPointRec& B = Pt(o, e.end[1].point);
        auto saddleEnd = [](const XYZPointRec& p) {
            return (p.flags & kPtOnLevel) && (p.flags & kPtHighEnd) && (p.flags & (kPtLowEnd | kPtFlat));
        };
        if (!saddleEnd(A) || !saddleEnd(B) || A.level != B.level)
            continue;
        bool wings = true;
        for (int s = 0; s < 2 && wings; ++s) {
            const XYZPointRec& self = s == 0 ? A : B;
            const int32_t selfIndex = e.end[s].point;
            for (const int32_t link : {e.end[s].linkA, e.end[s].linkB}) {
                if (link < 0) {
                    wings = false;
                    break;
                }
                const XYZEdgeRec& w = Edge(o, link);
                const XYZPointRec& far = Pt(o, w.end[0].point == selfIndex ? w.end[1].point : w.end[0].point);
                if (far.level < self.level || (far.level == self.level && (far.flags & kPtOnLevel))) {
                    wings = false;
                    break;
                }
            }
        }
        if (!wings)
            continue;
        o->pathLevel = int16_t(A.level);
        OSErr err = StartContourPath(o);
        o->pathEdge = i;
        o->pathSide = 0;
        o->pathPoint = A.lcs;
        if (err == noErr)
            err = ContourPathPoint(o);
        o->pathSide = 1;
        o->pathPoint = B.lcs;
        if (err == noErr)
            err = ContourPathPoint(o);
        if (err == noErr)
            err = EndContourPath(o);
        if (err != noErr)
            return err;
    }
    return noErr;
}

// ---- Labels and depression ticks -------------------------------------------------------------------------

int64_t lSquare(int64_t n)
{
    return n * n;
}

namespace {

std::vector<LargePointRec> ElementPoints(int16_t element)
{
    std::vector<LargePointRec> points;
    const ElementRec* e = ElementAt(theEHH, element);
    const Handle list = e->subTable;
    if (!list || !*list)
        return points;
    const int32_t size = PolyListItemSize(e->type, list, e->polyOffset);
    if (size < 2)
        return points;
    uint16_t n = 0;
    std::memcpy(&n, *list + e->polyOffset, 2);
    const int32_t count = std::min<int32_t>(n, (size - 2) / 8);
    points.resize(size_t(count));
    if (count > 0)
        std::memcpy(points.data(), *list + e->polyOffset + 2, size_t(count) * 8);
    return points;
}

int32_t SegmentLength(LargePointRec a, LargePointRec b)
{
    // Points at the two ends of 32 bits are 2^32 apart: their squares are taken in doubles, past 64 bits.
    const double dh = double(b.h) - a.h, dv = double(b.v) - a.v;
    const double squared = dh * dh + dv * dv;
    return int32_t(std::min(std::floor(std::sqrt(squared)), 2147483647.0));
}

} // namespace

int32_t XYZContourLine__GetPolyLength(const XYZObjectRec*, int16_t element)
{
    const std::vector<LargePointRec> p = ElementPoints(element);
    int64_t length = 0;
    for (size_t i = 0; i + 1 < p.size(); ++i)
        length += SegmentLength(p[i], p[i + 1]);
    length = std::min<int64_t>(length, INT32_MAX);
    if (!p.empty() && p.front().v == p.back().v && p.front().h == p.back().h)
        return -int32_t(length);
    return int32_t(length);
}

OSErr XYZContourLine__BuildAContourLabel(XYZObjectRec* o, LargePointRec p, const LargePointRec* q,
                                         int32_t distance, int16_t level)
{
    ShowValuesRec record{};
    if (GetFormat(int16_t(-kPartLabels), 1, 0, &record, sizeof record) > 0)
        return noErr;
    AdjustShowValues(&record);
    SetValueException(reinterpret_cast<ElementAttributes*>(&record.text), int16_t(level + 2), kPartLabels);
    if (level < 0 || size_t(level) >= o->levels.size())
        return noErr;
    double value = o->levels[size_t(level)];
    if (AxisZ.flags & kAxisFlagLog)
        value = std::pow(10.0, value);
    char text[256] = {};
    NewFormatANumber(&value, text, CellFormat(record.text.numberFormat), FormatExtra(record.text.formatLocale),
                     nullptr);
    text[255] = 0;
    const int16_t index = NewChartElement(kDrawingTypeLabel);
    if (index < 0)
        return 2000;
    ElementRec* e = ElementAt(theEHH, index);
    e->attr.text = record.text;
    StripTextTable(&e->attr.text);
    if (const OSErr err = AddChartLabel(theEHH, text, index, theFirstTime); err != noErr)
        return err;
    theFirstTime = 0;
    e = ElementAt(theEHH, index);
    e->attr.text.alignment = 2;
    e->flags |= 0x420;
    SetChartInfo(index, int16_t(-kPartLabels), int16_t(level + 2), 0);
    const int32_t W = e->defRect.right - e->defRect.left, H = e->defRect.bottom - e->defRect.top;
    const int16_t placement = o->contourOptions.labelPlacement;
    if (placement == 5 && q) {
        e->flags |= kElemFlagTurned;
        return BuildProjectedLabels(index, p, *q, SatLarge(int64_t(distance) - (W >> 1)), 0);
    }
    LargePointRec at = p;
    if (q) {
        const int32_t length = SegmentLength(p, *q);
        const double t = length > 0 ? double(distance) / length : 0;
        // A point between the two ends of 32 bits is a step of up to 2^32 from either: taken in 64 bits.
        at.h = SatLarge(int64_t(p.h) + int64_t(t * (double(q->h) - p.h)));
        at.v = SatLarge(int64_t(p.v) + int64_t(t * (double(q->v) - p.v)));
    }
    if (placement == 0 || placement == 1) {
        // Centred on the point, held at the end of the range for a point at its edge.
        LargeRectRec r{0, 0, H, W};
        OffsetLRect(&r, SatLarge(int64_t(at.h) - W / 2), SatLarge(int64_t(at.v) - H / 2));
        e->defRect = r;
        SetRectBounds(theEHH, index);
        return noErr;
    }
    LargeRectRec reference{at.v, at.h, at.v, at.h};
    InsetLRect(&reference, -W, -H);
    return SetShowValue(index, &reference, 0, &record);
}

OSErr XYZContourLine__FindContourLabelPlace(XYZObjectRec* o, int16_t element)
{
    const std::vector<LargePointRec> p = ElementPoints(element);
    const int16_t level = int16_t(ElementAt(theEHH, element)->series - 2);
    int64_t remaining = o->labelStart;
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        const int32_t l = SegmentLength(p[i], p[i + 1]);
        remaining -= l;
        while (remaining <= 0) {
            if (const OSErr err =
                    XYZContourLine__BuildAContourLabel(o, p[i], &p[i + 1], int32_t(l + remaining), level);
                err != noErr)
                return err;
            remaining += std::max<int32_t>(o->labelSpacing, 1);
        }
    }
    return noErr;
}

OSErr XYZContourLine__BuildContourLabels(XYZObjectRec* o)
{
    if (!(o->contourOptions.contourFlags & kContourLabels))
        return noErr;
    const double distance = o->contourOptions.labelDistance.value;
    const double micro = UnitsToMicroPoints(int16_t(o->contourOptions.lengthUnits + 1), &distance);
    if (!(micro > 256) || !std::isfinite(micro))
        return noErr;
    const int32_t spacing = int32_t(std::min(micro, 2147483647.0));
    // The elements made here are labels, which the part test passes over.
    for (int16_t i = (*theEHH)->first, guard = 0; i >= 0 && guard < 32767; ++guard) {
        const ElementRec* e = ElementAt(theEHH, i);
        const int16_t next = e->next;
        if (std::abs(int32_t(e->partId)) == kPartMajorLine) {
            OSErr err = noErr;
            if (e->type == kDrawingTypeOval) {
                const LargePointRec centre{(e->bounds.top + e->bounds.bottom) / 2,
                                           (e->bounds.left + e->bounds.right) / 2};
                err = XYZContourLine__BuildAContourLabel(o, centre, nullptr, 0, int16_t(e->series - 2));
            } else if (e->type == kDrawingTypeCPoly) {
                int32_t L = XYZContourLine__GetPolyLength(o, i);
                const bool closed = L < 0;
                L = closed ? -L : L;
                if (L >= 7680) {
                    o->labelSpacing = spacing;
                    if (L <= spacing)
                        o->labelStart = L / 2 + 1;
                    else if (closed) {
                        o->labelSpacing = L / (L / spacing);
                        o->labelStart = spacing;
                    } else
                        o->labelStart = (L % spacing) / 2 + 1;
                    err = XYZContourLine__FindContourLabelPlace(o, i);
                }
            }
            if (err != noErr)
                return err;
        }
        i = next;
    }
    return noErr;
}

OSErr XYZContourLine__BuildDTicks(XYZObjectRec* o, int16_t element)
{
    ElementAttributes attributes{};
    if (const OSErr err =
            GetFormat(int16_t(-kPartDTicks), int16_t(o->pathLevel + 2), 0, &attributes.graphic, 30);
        err > 0)
        return err;
    SetValueException(&attributes, int16_t(o->pathLevel + 2), kPartDTicks);
    const double distance = o->contourOptions.dTickDistance.value;
    const double micro = UnitsToMicroPoints(int16_t(o->contourOptions.lengthUnits + 1), &distance);
    if (!(micro >= 1) || !std::isfinite(micro))
        return noErr;
    const int32_t step = int32_t(std::min(micro, 2147483647.0));
    const std::vector<LargePointRec> p = ElementPoints(element);
    const int32_t item = OpenPolyListItem();
    if (item < 0)
        return 2000;
    const int64_t tick = o->contourOptions.dTickLength;
    int64_t remaining = step;
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        const int32_t l = SegmentLength(p[i], p[i + 1]);
        remaining -= l;
        while (remaining < 1) {
            const double t = double(l + remaining) / l;
            const LargePointRec foot{p[i].v + int32_t(t * (double(p[i + 1].v) - p[i].v)),
                                     p[i].h + int32_t(t * (double(p[i + 1].h) - p[i].h))};
            const int64_t dv = -(int64_t(p[i + 1].h) - p[i].h) * tick / l;
            const int64_t dh = (int64_t(p[i + 1].v) - p[i].v) * tick / l;
            const LargePointRec tip{int32_t(std::clamp<int64_t>(foot.v + dv, INT32_MIN, INT32_MAX)),
                                    int32_t(std::clamp<int64_t>(foot.h + dh, INT32_MIN, INT32_MAX))};
            if (AddTwoPolyListItems(foot.v, foot.h, tip.v, tip.h) != 0) {
                ClosePolyListItem();
                return 2000;
            }
            remaining += step;
        }
    }
    const ChartInfoRec info{int16_t(-kPartDTicks), int16_t(o->pathLevel + 2), 0};
    return BuildPolyLineElement(&attributes.graphic, &info, item) < 0 ? OSErr(2000) : OSErr(noErr);
}
