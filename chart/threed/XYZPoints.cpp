// XYZPoints.cpp - the point set of contour and surface charts.
#include "chart/threed/XYZPoints.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartNumerics.h"
#include "chart/engine/DataPass.h"
#include "chart/engine/FormatList.h"
#include "chart/threed/Globals3d.h"
#include "chart/threed/ThreeDGeometry.h"
#include "chart/threed/XYZContours.h"
#include "core/ListErrors.h"
#include "core/MemReserve.h"
#include "core/SparseList.h"

namespace {

// The item of theTickList whose tick values become the contour levels.
constexpr int16_t kLevelAxis = 5;

double AxisRange(const AxisRec& axis)
{
    // The absolute difference keeps the merge tolerance from going negative, whichever end of the
    // axis is the larger.
    return std::fabs(axis.omega.value - axis.alpha.value);
}

// The ends are read into locals: the packed record's doubles cannot be bound to references.
double AxisLow(const AxisRec& axis)
{
    const double alpha = axis.alpha.value, omega = axis.omega.value;
    return std::min(alpha, omega);
}

double AxisHigh(const AxisRec& axis)
{
    const double alpha = axis.alpha.value, omega = axis.omega.value;
    return std::max(alpha, omega);
}

// Strictly within tolerance; equal values count too, so points that are one point on an axis without
// extent (tolerance 0) still merge.
bool InTolerance(double a, double b, double tolerance)
{
    return a == b || std::fabs(a - b) < tolerance;
}

// Reads axis 5's tick values out of theTickList. ListError when the item is missing.
OSErr ReadLevels(XYZObjectRec* object)
{
    // The offset doubles as the existence test: 0 stands for no list or no item, and nothing in
    // the object is touched before the error goes back.
    const int32_t offset = theTickList ? GetItemOffset(theTickList, 0, kLevelAxis) : 0;
    if (offset == 0)
        return theTickList ? ListError : OSErr(kListNoItem);
    const int32_t size = GetItemSize(theTickList, 0, kLevelAxis);
    uint16_t count = 0;
    // The item is a 16-bit count followed by packed tick entries, so anything shorter than 2 bytes
    // cannot even give the count.
    if (size < 2 || GetListItem(theTickList, 0, kLevelAxis, &count, sizeof count) != noErr)
        return ListError ? ListError : OSErr(kListNoItem);
    // A count larger than the item holds is read only as far as the item goes.
    const int32_t held = (size - 2) / int32_t(sizeof(TickEntryRec));
    // The cap of 32767 keeps n within the int16_t levelCount. A count of 10 in an item with room
    // for 3 entries gives n = 3.
    const int32_t n = std::min<int32_t>(std::min<int32_t>(count, held), 32767);
    std::vector<char> bytes(static_cast<size_t>(size));
    if (GetListItem(theTickList, 0, kLevelAxis, bytes.data(), size) != noErr)
        return ListError ? ListError : OSErr(kListNoItem);
    object->levels.clear();
    for (int32_t i = 0; i < n; ++i) {
        TickEntryRec entry;
        // Entries start 2 bytes into the buffer and need not be aligned for a double, so each is
        // copied out instead of being read through a cast pointer.
        std::memcpy(&entry, bytes.data() + 2 + size_t(i) * sizeof entry, sizeof entry);
        object->levels.push_back(entry.value.value);
    }
    object->levelItemOffset = offset;
    object->levelCount = int16_t(n);
    return noErr;
}

template <typename Less>
void SortPoints(std::vector<XYZPointRec>& points, Less less)
{
    std::stable_sort(points.begin(), points.end(), less);
}

} // namespace

OSErr XYZPoints__XYZInit(XYZObjectRec* object)
{
    // Levels come first: if they cannot be read, the function leaves with netFlags, points, kind
    // and the options as they were.
    if (const OSErr err = ReadLevels(object); err != noErr)
        return err;
    object->netFlags = 0;
    object->points.clear();
    object->kind = kXYZPoints;
    // Only a positive status counts as failure here and for the ramp below. A negative one is
    // passed over and the function can still answer noErr.
    OSErr err = GetFormat(kPartFreeContourOptions, 0, 0, &object->contourOptions, sizeof object->contourOptions);
    if (err > 0)
        return err;
    err = GetFormat(kPartContourRamp, 0, 0, &object->ramp, sizeof object->ramp);
    return err > 0 ? err : OSErr(noErr);
}

OSErr XYZEdges__XYZInit(XYZObjectRec* object)
{
    object->edges.clear();
    const OSErr err = XYZPoints__XYZInit(object);
    // Must follow the parent call, which sets kind to kXYZPoints. It is set even when the parent
    // reports an error.
    object->kind = kXYZEdges;
    return err;
}

OSErr XYZContourFill__XYZInit(XYZObjectRec* object)
{
    const OSErr err = XYZEdges__XYZInit(object);
    object->kind = kXYZContourFill;
    object->rampState = 1;
    return err;
}

OSErr XYZPoints__GetPoints(XYZObjectRec* object)
{
    object->points.clear();
    const int64_t room = int64_t(theNumCategories) * int64_t(theNumSeries) * 46;
    if (MemCheck(Size(room)) != 0)
        return 2000;
    // For the two surface types the values column supplies y and the X column supplies x;
    // otherwise it is the other way round. Each cursor is opened on the axis its numbers end up
    // on, so this choice and the assignments to point.x and point.y must change together.
    const bool swapped = theChartType == kChartTypeXYZSurfaceLine || theChartType == kChartTypeXYZSurfaceFill;
    const bool clip = (theGeneral.flags & kGeneralFlagClipBroken) != 0;
    try {
        // One place beyond the limit is enough, because gathering stops as soon as the set is one
        // point too large.
        object->points.reserve(size_t(std::max<int64_t>(0, std::min<int64_t>(room / 46, kXYZMaxPoints + 1))));
        for (int16_t s = 1; s <= theNumSeries; ++s) {
            DataCursorRec first{}, second{}, third{};
            if (InitGetValue(&first, kDataKindValues, s, swapped ? &AxisY : &AxisX) != noErr ||
                InitGetValue(&second, kDataKindX, s, swapped ? &AxisX : &AxisY) != noErr ||
                InitGetValue(&third, kDataKindZ, s, &AxisZ) != noErr) {
                // A series that lacks one of its three columns discards the points of the earlier
                // series too. The status is still noErr; XYZPoints__IXYZPoints then turns the
                // empty set into kChartErrTooFewPoints.
                object->points.clear();
                return noErr;
            }
            for (int32_t category = 1; category <= theNumCategories; ++category) {
                const int16_t c = int16_t(category);   // 32,767 categories: a 16-bit counter would wrap
                CellValueRec cell;
                // A point needs all three cells, so a category with any one of them unreadable is
                // skipped, not filled in.
                if (GetValue(&first, c, &cell) != noErr || GetValue(&second, c, &cell) != noErr ||
                    GetValue(&third, c, &cell) != noErr)
                    continue;
                XYZPointRec point;
                point.x = swapped ? second.plotted : first.plotted;
                point.y = swapped ? first.plotted : second.plotted;
                point.z = third.plotted;
                // A NaN would also break the sorts that follow, since comparisons with it give no
                // consistent order.
                if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z))
                    continue;
                if (clip) {
                    Point3dRec p{};
                    p.x = point.x;
                    p.y = point.y;
                    p.z = point.z;
                    if (Point3dVolumeFlags(&p) & 0xF)
                        continue;
                }
                point.flags = 0;
                point.yOrder = -1;
                // Until XYZPoints__GetXYOrders finishes, level is the merge weight: one gathered
                // point counts once.
                point.level = 1;
                object->points.push_back(point);
                if (object->points.size() > size_t(kXYZMaxPoints)) {
                    // Past the limit nothing more is needed to answer 2202.
                    return noErr;
                }
            }
        }
    } catch (const std::bad_alloc&) {
        return 2000;
    }
    return MemOK() == 0 ? OSErr(noErr) : OSErr(2000);
}

OSErr XYZPoints__IXYZPoints(XYZObjectRec* object)
{
    if (const OSErr err = XYZPoints__GetPoints(object); err != noErr)
        return err;
    // The limits are checked before any sort, so an oversized set costs no sorting.
    if (object->pointCount() > kXYZMaxPoints)
        return kChartErrTooManyPoints;
    if (object->pointCount() < 3)
        return kChartErrTooFewPoints;
    if (const OSErr err = XYZPoints__GetXYOrders(object); err != noErr)
        return err;
    // Tested again because merging can shrink the set: three points of which two coincide pass the
    // first test and leave only two.
    if (object->pointCount() < 3)
        return kChartErrTooFewPoints;
    return noErr;
}

OSErr XYZPoints__FilterXYZPoints(XYZObjectRec* object)
{
    std::vector<XYZPointRec>& points = object->points;
    // Tolerances scale with the axes: an X axis from 0 to 200 merges x values less than 0.000002
    // apart.
    const double tolX = AxisRange(AxisX) * 1e-8;
    const double tolY = AxisRange(AxisY) * 1e-8;
    const size_t n = points.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        // The earlier point of a coinciding pair is marked, so the last of a run survives. Only
        // neighbours are compared, so a run may stretch further than the tolerance from end to
        // end. The last point of the set is never marked here, so every run is closed by a kept
        // point.
        if (InTolerance(points[i + 1].x, points[i].x, tolX) && InTolerance(points[i + 1].y, points[i].y, tolY))
            points[i].flags |= kPtDuplicate;
    }
    std::vector<XYZPointRec> kept;
    try {
        kept.reserve(n);
    } catch (const std::bad_alloc&) {
        return 2000;
    }
    double sum = 0;
    int32_t count = 0;
    for (size_t i = 0; i < n; ++i) {
        XYZPointRec p = points[i];
        if (p.flags & kPtDuplicate) {
            count += p.level;
            sum += p.z * p.level;
            continue;
        }
        if (count != 0) {
            // The survivor keeps its own x, y and yOrder but takes the mean z. With z values 3, 6
            // and 9 of weight 1, sum is 9 and count 2 on arrival, giving (9 + 9) / 3 = 6 and
            // weight 3. The weight lets a later merge average correctly over all the original
            // points.
            p.z = (sum + p.z * p.level) / double(p.level + count);
            p.level += count;
            sum = 0;
            count = 0;
        }
        kept.push_back(p);
    }
    points.swap(kept);
    return noErr;
}

OSErr XYZPoints__GetXYOrders(XYZObjectRec* object)
{
    std::vector<XYZPointRec>& points = object->points;
    // The sort is stable, so points equal in both x and y keep their earlier order, and the same
    // data leaves the same survivor. The ranks are given before merging, so they still rise with y
    // afterwards but may have gaps.
    SortPoints(points, [](const XYZPointRec& a, const XYZPointRec& b) {
        return a.y < b.y || (a.y == b.y && a.x < b.x);
    });
    for (size_t i = 0; i < points.size(); ++i)
        points[i].yOrder = int32_t(i);
    if (const OSErr err = XYZPoints__FilterXYZPoints(object); err != noErr)
        return err;
    // The second order is the one the triangulation expects. It also brings together close points
    // that the y order kept apart, for instance when a third point's y lies between their nearly
    // equal ones, hence the second merge.
    SortPoints(points, [](const XYZPointRec& a, const XYZPointRec& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    if (const OSErr err = XYZPoints__FilterXYZPoints(object); err != noErr)
        return err;
    // Ends the use of level as a weight; from here -2 means that no contour level has been
    // assigned.
    for (XYZPointRec& p : points)
        p.level = -2;
    return noErr;
}

OSErr XYZPoints__GetTablePoints(XYZObjectRec* object)
{
    object->points.clear();
    const int32_t categories = theNumCategories, series = theNumSeries;
    object->gridCategories = categories;
    object->gridSeries = series;
    // The product is taken in 64 bits and checked against the limit before any memory is
    // requested.
    const int64_t cells = int64_t(categories) * int64_t(series);
    if (cells > kXYZMaxPoints)
        return kChartErrTooManyPoints;
    if (MemCheck(Size(cells * 46)) != 0)
        return 2000;
    const bool logZ = (AxisZ.flags & kAxisFlagLog) != 0;
    double lowValue = AxisLow(AxisZ) / 10;
    if (!(lowValue > 0))
        lowValue = AxisLow(AxisZ);
    const bool threeD = (theGeneral.flags & kGeneralFlag3D) != 0;
    try {
        object->points.reserve(size_t(std::max<int64_t>(cells, 0)));
        for (int32_t i = 1; i <= series; ++i) {
            int32_t s = i;
            // Reversal changes only which cell is read. x, y and the place in the vector follow
            // the loop counters, so with 4 series on a reversed axis the first row holds the
            // values of series 4.
            if (threeD && (AxisY.flags & kAxisFlagReversed))
                s = series - i + 1;
            DataCursorRec cursor{};
            if (const OSErr err = InitGetValue(&cursor, kDataKindValues, int16_t(s), &AxisZ); err != noErr)
                return err;
            for (int32_t j = 1; j <= categories; ++j) {
                int32_t c = j;
                if (threeD && (AxisX.flags & kAxisFlagReversed))
                    c = categories - j + 1;
                XYZPointRec point;
                if (threeD) {
                    point.x = j - 1;
                    point.y = i - 1;
                } else {
                    point.x = i;
                    point.y = j;
                }
                CellValueRec cell;
                if (GetValue(&cursor, int16_t(c), &cell) == noErr && std::isfinite(cursor.plotted)) {
                    point.z = cursor.plotted;
                    point.flags = 0;
                } else {
                    point.z = 0;
                    // Both flags mark a hole. Filling it clears only kPtMissing, so kPtNoValue
                    // still tells an estimated point from a real one until
                    // XYZPoints__SetPointTickIndexes clears all flags.
                    point.flags = kPtMissing | kPtNoValue;
                }
                if (logZ && !(point.z > 0))
                    point.z = lowValue;
                point.yOrder = -1;
                point.level = -2;
                object->points.push_back(point);
            }
        }
    } catch (const std::bad_alloc&) {
        return 2000;
    }
    return noErr;
}

OSErr XYZPoints__ITablePoints(XYZObjectRec* object)
{
    return XYZPoints__GetTablePoints(object);
}

void XYZPoints__InterpolateTablePoints(XYZObjectRec* object)
{
    const int32_t C = object->gridCategories, S = object->gridSeries;
    std::vector<XYZPointRec>& p = object->points;
    // The index arithmetic below relies on a full grid, so a set of any other size, such as
    // scattered points, is left alone.
    if (C <= 0 || S <= 0 || int64_t(C) * S != int64_t(p.size()))
        return;
    auto at = [&](int32_t s, int32_t c) -> XYZPointRec& { return p[size_t(s) * size_t(C) + size_t(c)]; };
    auto has = [&](int32_t s, int32_t c) { return (at(s, c).flags & kPtMissing) == 0; };
    // Each pass fills at least one cell or ends, so at most one pass a cell (and one more) is run.
    bool filled = true;
    for (int64_t pass = 0; filled && pass <= int64_t(p.size()); ++pass) {
        filled = false;
        for (int32_t s = 0; s < S; ++s) {
            for (int32_t c = 0; c < C; ++c) {
                XYZPointRec& point = at(s, c);
                if (!(point.flags & kPtMissing))
                    continue;
                // Each search runs outward past other holes to the nearest cell with a value; an
                // index off the grid means there is none that way. Cells filled earlier in the
                // same pass already count, so the result depends on the scan order.
                int32_t cL = c - 1, cR = c + 1, sL = s - 1, sH = s + 1;
                while (cL >= 0 && !has(s, cL))
                    --cL;
                while (cR < C && !has(s, cR))
                    ++cR;
                while (sL >= 0 && !has(sL, c))
                    --sL;
                while (sH < S && !has(sH, c))
                    ++sH;
                // Interpolation needs a value on both sides. With 10 in column 1 and 40 in column
                // 4, a hole in column 2 gets 1 * 30 / 3 + 10 = 20 from its row; if its column
                // gives 30, the point becomes 25. With neither pair, only a directly adjacent cell
                // is used.
                const bool row = cL >= 0 && cR < C, column = sL >= 0 && sH < S;
                point.flags &= ~kPtMissing;
                filled = true;
                double rowValue = 0, columnValue = 0;
                if (row)
                    rowValue = (c - cL) * (at(s, cR).z - at(s, cL).z) / double(cR - cL) + at(s, cL).z;
                if (column)
                    columnValue = (s - sL) * (at(sH, c).z - at(sL, c).z) / double(sH - sL) + at(sL, c).z;
                if (row && column)
                    point.z = (rowValue + columnValue) / 2;
                else if (row)
                    point.z = rowValue;
                else if (column)
                    point.z = columnValue;
                else if (c > 0 && has(s, c - 1))
                    point.z += at(s, c - 1).z;
                else if (c + 1 < C && has(s, c + 1))
                    point.z += at(s, c + 1).z;
                else if (s > 0 && has(s - 1, c))
                    point.z += at(s - 1, c).z;
                else if (s + 1 < S && has(s + 1, c))
                    point.z += at(s + 1, c).z;
                else {
                    point.flags |= kPtMissing;
                    filled = false;
                }
            }
        }
    }
}

void XYZPoints__XYZToLCS(const XYZObjectRec*, const XYZPointRec& point, LargePointRec* out)
{
    UserToLarge(point.x, &out->h, &AxisX);
    UserToLarge(point.y, &out->v, &AxisY);
}

void XYZPoints__SetPointTickIndexes(XYZObjectRec* object)
{
    const int32_t count = int32_t(object->levels.size());
    const double low = object->levels.empty() ? 0 : AxisLow(AxisZ);
    const double high = object->levels.empty() ? 0 : AxisHigh(AxisZ);
    for (XYZPointRec& p : object->points) {
        // The coordinates are computed before the flags and level are reset.
        XYZToLCS(object, p, &p.lcs);   // the kind's projection: flat, on a floor or on the surface
        p.flags = 0;
        p.level = -2;
        // Without levels every point is put below the first one, and the lookups into the empty
        // vector are avoided.
        if (count == 0) {
            p.level = -1;
            continue;
        }
        const auto& v = object->levels;
        // A first guess as if the levels were evenly spread over the axis; the two loops then
        // correct it by stepping. With levels 0, 10, 20, 30, 40 on an axis from 0 to 40, z = 25
        // gives 4 * 25 / 40 = 2.5, so index 2. An axis without extent starts at 0 instead of
        // dividing by zero.
        double guess = high > low ? (count - 1) * (p.z - low) / (high - low) : 0;
        int32_t index = 0;
        // Converting a NaN or an infinity to an integer is undefined, so those are kept out:
        // positive infinity starts at the top level, the others at the first.
        if (std::isfinite(guess))
            index = int32_t(std::clamp(guess, 0.0, double(count - 1)));
        else if (guess > 0)
            index = count - 1;
        // A value just under a level but close to it counts as on that level and does not step
        // down. Falling below the first level gives -1.
        while (p.z < v[size_t(index)] && !IsClose(p.z, v[size_t(index)])) {
            if (index == 0) {
                p.level = -1;
                break;
            }
            --index;
        }
        if (p.level != -1) {
            // Closeness counts upward too: a z a hair under 30 takes the level of 30, not that of
            // 20, and is then flagged as lying on it.
            while (index < count - 1 && (p.z > v[size_t(index) + 1] || IsClose(p.z, v[size_t(index) + 1])))
                ++index;
            p.level = index;
        }
        if (IsClose(p.z, v[size_t(index)]))
            p.flags |= kPtOnLevel;
    }
}

void XYZPoints__ClearPointUsedFlags(XYZObjectRec* object)
{
    // Clears this one flag only, so a new walk over the points can begin with their levels and
    // other marks intact.
    for (XYZPointRec& p : object->points)
        p.flags &= ~kPtUsed;
}

void XYZPoints__Destroy(XYZObjectRec* object)
{
    // Swapping with an empty vector gives the storage back, whereas clear() would keep the
    // capacity.
    std::vector<XYZPointRec>().swap(object->points);
    object->netFlags = 0;
}
