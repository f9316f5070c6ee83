// GridCellContours.cpp - filled contour polygons of one grid cell, two triangles at a time.
#include "chart/threed/GridCellContours.h"

#include "chart/engine/AxisScaling.h"
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartNumerics.h"
#include "chart/engine/DataPass.h"
#include "chart/engine/FormatList.h"
#include "chart/threed/ChartElements3d.h"
#include "chart/threed/Globals3d.h"
#include "drawing/core/PolyList.h"
#include "toolbox/memory/Handles.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Builds the filled contour bands of one grid cell. FindContourPolys checks the corners and
// handles, reads the data limits and picks a diagonal. FindPolys then takes the two triangles in
// turn, finds the ranges a triangle spans, writes one outline per range into the cell's handles
// and turns the outlines into chart polygons. The handles are scratch space that the second
// triangle reuses, so the first one's polygons have to be emitted before it starts.
// InitContourHandles must have run for the current rangeCount, and ClearContour releases what it
// allocated.
constexpr OSErr kNoMemory = 4016;

// A corner or cut point of a triangle in grid coordinates.
struct CellPoint {
    double category, series, z;
};

// Ranges count from 1, so the count of range 3 sits at byte 4 of the handle.
int16_t Count(const ContourCellRec* cell, int16_t range)
{
    int16_t n;
    std::memcpy(&n, *cell->counts + 2 * (range - 1), 2);
    return n;
}

void SetCount(ContourCellRec* cell, int16_t range, int16_t n)
{
    std::memcpy(*cell->counts + 2 * (range - 1), &n, 2);
}

// Ranges have fixed slots of kContourCellPoints points, so range 3 starts at point 40. The pointer
// aims into the handle's block and holds only while that block stays locked and allocated.
LargePointRec* RangePoints(const ContourCellRec* cell, int16_t range)
{
    return reinterpret_cast<LargePointRec*>(*cell->points) + size_t(range - 1) * kContourCellPoints;
}

CellPoint CornerPoint(const ContourCellRec* cell, int16_t k)
{
    // Bit 1 of k steps the category and bit 0 the series: corner 2 of cell (4, 7) is (5, 7),
    // corner 1 is (4, 8).
    return {double(cell->category + (k >= 2 ? 1 : 0)), double(cell->series + (k & 1)), cell->corner[k].n.number};
}

// Which corners hold numbers.
int16_t FindBadValues(ContourCellRec* cell)
{
    int16_t good = 0;
    for (int k = 0; k < 4; ++k) {
        cell->good[k] = isOKNumber(&cell->corner[k]) ? 1 : 0;
        good += cell->good[k];
    }
    // Returns the number of usable corners, not of bad ones; FindContourPolys needs at least 3.
    return good;
}

// The corners of triangle 0 or 1 of the cell's diagonal.
void InitTriangleCorners(ContourCellRec* cell)
{
    // The four corner lists wind the same way round the cell. The facing test in IsGoodTriangle
    // relies on this, since reversing one list would swap its front and back.
    static constexpr int16_t kCorners[2][2][3] = {{{0, 1, 3}, {0, 3, 2}}, {{0, 1, 2}, {1, 3, 2}}};
    std::memcpy(cell->corners, kCorners[cell->diagonal == 1 ? 0 : 1][cell->triangle], sizeof cell->corners);
}

Point3dRec UserPoint(double category, double series, double z)
{
    Point3dRec p{};
    p.x = category - 1;
    p.y = series - 1;
    p.z = z;
    return p;
}

void Set3DTrianglePoints(const ContourCellRec* cell, Point3dRec out[3])
{
    for (int i = 0; i < 3; ++i) {
        const CellPoint c = CornerPoint(cell, cell->corners[i]);
        out[i] = UserPoint(c.category, c.series, c.z);
    }
}

bool IsFlat()
{
    return !(theGeneral.flags & kGeneralFlag3D);
}

// The triangle's three corners hold numbers and, on a 3-D chart, it faces the viewer (or back faces are
// asked for too).
bool IsGoodTriangle(const ContourCellRec* cell)
{
    // Tested before any projection, because the value of a bad corner must not reach
    // Set3DTrianglePoints.
    for (int16_t k : cell->corners)
        if (!cell->good[k])
            return false;
    if (IsFlat() || (cell->options & kContourCellBackFaces))
        return true;
    Point3dRec p[3];
    Set3DTrianglePoints(cell, p);
    return WhichSideOfPlane(&p[0], &p[1], &p[2], 0) < 1;
}

LargePointRec ConvertToLCS(const ContourCellRec* cell, const CellPoint& p)
{
    LargePointRec out{};
    // A flat chart drops z and puts the grid numbers straight through the axes; a 3-D one goes
    // through UserPoint, which makes category 1 and series 1 the zero of x and y.
    if (IsFlat()) {
        UserToLarge(p.category, &out.v, &cell->vAxis);
        UserToLarge(p.series, &out.h, &cell->hAxis);
    } else {
        const Point3dRec user = UserPoint(p.category, p.series, p.z);
        User3dToLarge(&user, &out);
    }
    return out;
}

// The point where the side a-b reaches the value z.
CellPoint CalcMiddleCatSers(const CellPoint& a, const CellPoint& b, double z)
{
    // From z 5 to z 25, the value 10 gives t = 0.25. Equal ends give t = 0 instead of a division
    // by zero, and the result carries the requested z itself, free of rounding.
    const double t = b.z == a.z ? 0 : std::clamp((z - a.z) / (b.z - a.z), 0.0, 1.0);
    return {a.category + t * (b.category - a.category), a.series + t * (b.series - a.series), z};
}

double FindRangeMin(const CellPoint p[3])
{
    return std::min({p[0].z, p[1].z, p[2].z});
}

double FindRangeMax(const CellPoint p[3])
{
    return std::max({p[0].z, p[1].z, p[2].z});
}

void AddPoint(ContourCellRec* cell, int16_t range, const LargePointRec& point)
{
    const int16_t n = Count(cell, range);
    // A full slot drops further points, so the next range's slot is never overwritten. A cut
    // triangle needs at most 10: 3 corners, 2 cuts on each of 3 sides and the closing point.
    if (n >= kContourCellPoints)
        return;
    RangePoints(cell, range)[n] = point;
    SetCount(cell, range, int16_t(n + 1));
}

// The ranges of the triangle's corners: lowMet and highMet.
void InitContourTriangle(ContourCellRec* cell, const CellPoint p[3])
{
    // Zeroed counts are what discards the previous triangle's outlines; the old points stay in the
    // handle.
    std::memset(*cell->counts, 0, size_t(cell->highIndex) * 2);
    const double top = FindRangeMax(p);
    cell->lowMet = cell->highIndex;
    cell->highMet = 1;
    for (int i = 0; i < 3; ++i) {
        // A corner on a boundary belongs to the range above unless it is the triangle's top. With
        // boundaries at 10, 20 and 30, corners 20, 25, 28 all fall in 20 to 30 and corners 12, 15,
        // 20 in 10 to 20, so neither triangle gets an empty extra band.
        const int16_t range = FindRangeIndex(cell, p[i].z, top > p[i].z && !IsClose(p[i].z, top));
        cell->lowMet = std::min(cell->lowMet, range);
        cell->highMet = std::max(cell->highMet, range);
    }
}

// A triangle within one range: its corners, closed.
void DefineSimpleTriangle(ContourCellRec* cell, const CellPoint p[3])
{
    for (int i = 0; i <= 3; ++i)
        AddPoint(cell, cell->lowMet, ConvertToLCS(cell, p[i % 3]));
}

// Each range of the triangle from lowMet to highMet: the triangle cut to the range's values, walked round
// its sides (a corner inside the range, then the cut points where the side leaves or enters it), closed.
void DefinePolyPoints(ContourCellRec* cell, const CellPoint p[3])
{
    const double bottom = FindRangeMin(p), top = FindRangeMax(p);
    for (int16_t range = cell->lowMet; range <= cell->highMet; ++range) {
        double low, high;
        IndexToRange(cell, range, &low, &high);
        // The outer ranges reach past every corner, whatever the data range says.
        if (range == 1)
            low = std::min(low, bottom);
        if (range == cell->highIndex)
            high = std::max(high, top);
        CellPoint polygon[kContourCellPoints];
        int n = 0;
        // Corners 5, 15, 25 against the range 10 to 20 give the cut at 10, corner 15, the cut at
        // 20 on the second side, then the cuts at 20 and 10 on the way back: five points, six once
        // closed.
        for (int i = 0; i < 3; ++i) {
            const CellPoint& a = p[i];
            const CellPoint& b = p[(i + 1) % 3];
            if (a.z >= low && a.z <= high)
                polygon[n++] = a;
            // The cut points along a -> b, in the order the side meets them.
            const double first = a.z < b.z ? low : high, second = a.z < b.z ? high : low;
            // The strict comparisons keep a corner lying exactly on a boundary from being added
            // twice, as a corner and as a cut.
            for (double z : {first, second})
                if ((a.z < z && z < b.z) || (b.z < z && z < a.z))
                    polygon[n++] = CalcMiddleCatSers(a, b, z);
        }
        if (n == 0)
            continue;
        for (int i = 0; i < n; ++i)
            AddPoint(cell, range, ConvertToLCS(cell, polygon[i]));
        AddPoint(cell, range, ConvertToLCS(cell, polygon[0]));
    }
}

OSErr AddContourPolys(ContourCellRec* cell)
{
    for (int16_t range = cell->lowMet; range <= cell->highMet; ++range) {
        const LargePointRec* points = RangePoints(cell, range);
        const int16_t count = Count(cell, range);
        if (!CheckPolygonValidity(points, count))
            continue;
        const int32_t item = OpenPolyListItem();
        if (item < 0)
            return kNoMemory;
        // Repeated neighbours are left out here with the same test that CheckPolygonValidity
        // counts by, so the item gets more than 3 points.
        for (int16_t i = 0; i < count; ++i)
            if (i == 0 || points[i].v != points[i - 1].v || points[i].h != points[i - 1].h)
                if (AddPolyListItem(points[i].v, points[i].h) != 0)
                    return kNoMemory;
        if (ClosePolyListItem() == 0)
            continue;
        GraphicElement graphic{};
        // Only a positive status ends the build; with a negative one the polygon is still made
        // from graphic, which starts out zeroed.
        if (const OSErr err = GetFormat(int16_t(-kPartCellContour), range, 0, &graphic, sizeof graphic); err > 0)
            return err;
        const ChartInfoRec info{int16_t(-kPartCellContour), range, 0};
        if (BuildPolyElement(&graphic, &info, item, 1) < 0)
            return kNoMemory;
    }
    return noErr;
}

OSErr FindPolys(ContourCellRec* cell)
{
    for (cell->triangle = 0; cell->triangle < 2; ++cell->triangle) {
        InitTriangleCorners(cell);
        if (!IsGoodTriangle(cell))
            continue;
        CellPoint p[3];
        for (int i = 0; i < 3; ++i)
            p[i] = CornerPoint(cell, cell->corners[i]);
        InitContourTriangle(cell, p);
        if (cell->lowMet == cell->highMet)
            DefineSimpleTriangle(cell, p);
        else
            DefinePolyPoints(cell, p);
        if (const OSErr err = AddContourPolys(cell); err != noErr)
            return err;
    }
    return noErr;
}

}  // namespace

OSErr InitContourHandles(ContourCellRec* cell)
{
    // Releases the handles of an earlier call, so the function can be repeated after rangeCount
    // changes. Both fields must be null or valid handles on entry.
    ClearContour(cell);
    // The upper limit keeps highIndex within int16_t: 32765 + 2 = 32767.
    if (cell->rangeCount < 1 || cell->rangeCount > 32765)
        return kNoMemory;
    cell->highIndex = int16_t(cell->rangeCount + 2);
    cell->step = cell->steps > 0 ? cell->span.value / cell->steps : 0;
    cell->counts = NewHandleClear(Size(cell->highIndex) * 2);
    cell->points = NewHandleClear(Size(cell->highIndex) * kContourCellPoints * Size(sizeof(LargePointRec)));
    if (!cell->counts || !cell->points) {
        ClearContour(cell);
        return kNoMemory;
    }
    // The code keeps raw pointers into these blocks while it calls other routines, as
    // AddContourPolys does with points, so the blocks must not move.
    HLock(cell->counts);
    HLock(cell->points);
    return noErr;
}

void ClearContour(ContourCellRec* cell)
{
    for (Handle* h : {&cell->counts, &cell->points}) {
        if (*h) {
            HUnlock(*h);
            DisposeHandle(*h);
        }
        *h = nullptr;
    }
}

int16_t FindRangeIndex(const ContourCellRec* cell, double value, bool towardHigher)
{
    const double start = cell->rangeStart.value, end = cell->rangeEnd.value;
    if (value < start && !IsClose(value, start))
        return 1;
    if (value > end && !IsClose(value, end))
        return cell->highIndex;
    const double step = cell->step;
    int16_t count = 0;
    if (step > kCloseZero && std::isfinite(step)) {
        // With start 0 and step 10, the value 25 rounds up to 30, which is 3 steps, so the range
        // is 4, covering 20 to 30.
        const double boundary = CloseCeiling(value - start, step, &count);
        if (std::isnan(boundary))
            count = cell->rangeCount;
    }
    int32_t range = 1 + count;
    // The value 20 has count 2 and range 3; with towardHigher it moves to range 4.
    if (towardHigher && IsClose(value, start + count * step))
        ++range;
    return int16_t(std::clamp<int32_t>(range, 1, cell->highIndex));
}

void IndexToRange(const ContourCellRec* cell, int16_t range, double* low, double* high)
{
    // Neighbouring ranges compute their shared boundary by the same formula, start + 2 * step for
    // the top of range 3 and the bottom of range 4, so their cut points coincide and no gap opens
    // between bands. dataMin and dataMax must be set beforehand.
    const double start = cell->rangeStart.value, end = cell->rangeEnd.value;
    *low = range <= 1 ? std::min(cell->dataMin, start) : start + (range - 2) * cell->step;
    *high = range >= cell->highIndex ? std::max(cell->dataMax, end) : start + (range - 1) * cell->step;
}

int16_t FindDiagonalDirection(const ContourCellRec* cell)
{
    const auto z = [cell](int k) { return cell->corner[k].n.number; };
    // The diagonal with the smaller sum wins and a tie goes to 1: corners 0 to 3 holding 1, 5, 5,
    // 1 compare 2 with 10 and give diagonal 1.
    if (cell->good[0] && cell->good[3] && cell->good[1] && cell->good[2])
        return z(0) + z(3) <= z(2) + z(1) ? 1 : 2;
    // With one bad corner the diagonal has to join two good ones, which leaves the bad corner in
    // one triangle and the other triangle usable. If corner 1 is bad, diagonal 1 still gives 0, 3,
    // 2.
    if (cell->good[0] && cell->good[3])
        return 1;
    return 2;
}

int16_t CheckPolygonValidity(const LargePointRec* points, int16_t count)
{
    // The first point counts as differing, so a closed triangle A, B, C, A scores 4 and passes,
    // while the collapsed A, A, B, A scores 3 and is skipped.
    int16_t differing = 0;
    for (int16_t i = 0; i < count; ++i)
        if (i == 0 || points[i].v != points[i - 1].v || points[i].h != points[i - 1].h)
            ++differing;
    return differing > 3 ? 1 : 0;
}

OSErr FindContourPolys(ContourCellRec* cell)
{
    // Fewer than three good corners cannot form a triangle. That is an empty result, not an error,
    // and it is returned even when the handles were never made.
    if (FindBadValues(cell) < 3)
        return noErr;
    // A rangeCount changed since InitContourHandles would index past the blocks, so a mismatch
    // stops the build.
    if (!cell->counts || !cell->points || cell->highIndex != cell->rangeCount + 2)
        return kNoMemory;
    DataTypeEntryRec range;
    if (const OSErr err = GetDataItem(kDataKindValues, &range, 0, 0); err != noErr)
        return err;
    cell->dataMin = range.baseMin.value;
    cell->dataMax = range.baseMax.value;
    cell->diagonal = FindDiagonalDirection(cell);
    return FindPolys(cell);
}
