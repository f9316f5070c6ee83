// Column3D.cpp - the three-dimensional column chart: its build, box columns, value grid lines across the
// faces, format procedure and part defaults (see the header).
#include "chart/threed/Column3D.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DataPass.h"
#include "chart/engine/DefaultParts.h"
#include "chart/engine/Dirt.h"
#include "chart/threed/ColumnFaces3D.h"
#include "chart/threed/Frame3D.h"
#include "chart/threed/Globals3d.h"
#include "chart/threed/Parts3D.h"
#include "chart/threed/ThreeDGeometry.h"
#include "chart/threed/TickListLooper.h"
#include "core/ListErrors.h"
#include "core/MemReserve.h"
#include "drawing/core/ElementCopy.h"
#include "drawing/core/PolyList.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {

// The value cursor of the series being built.
DataCursorRec gCursor{};
// True from a successful InitGetValue in Build3dSeries to the end of that series. While it is
// false ReadValue refuses, so a series whose cursor cannot be set up draws no columns and raises
// no error.
bool gCursorReady = false;

// Reads the value of one column of the series being built: false when it cannot be read.
bool ReadValue(int16_t categoryIndex, double* value)
{
    if (!gCursorReady)
        return false;
    CellValueRec cell{};
    if (GetValue(&gCursor, categoryIndex, &cell) != noErr)
        return false;
    *value = cell.n.number;
    return true;
}

// Must follow a change of point: the eye tests work on point but the polygons are made from large,
// so a corner moved without this call would be drawn at its old place.
void Project(ColumnCornerRec* c)
{
    User3dToLarge(&c->point, &c->large);
}

OSErr Face(const ColumnCornerRec corners[8], int16_t part, int16_t series, int16_t category, int16_t i0,
           int16_t i1, int16_t i2, int16_t i3)
{
    GraphicElement graphic{};
    uint8_t record[32] = {};
    // A positive status ends the build; zero and negative ones go on with what the record holds,
    // which starts as zeros.
    if (OSErr err = GetFormat(part, series, category, record, sizeof record); err > 0)
        return err;
    std::memcpy(&graphic, record, sizeof graphic);
    const ChartInfoRec tag{part, series, category};
    const LargePointRec points[4] = {corners[i0].large, corners[i1].large, corners[i2].large, corners[i3].large};
    return Build3dColumnFace(&graphic, &tag, points, 4);
}

// The edges a value grid line runs along, in their cyclic order around the column: the face bit and the
// corners it joins.
struct GridEdge {
    int16_t face, from, to;
};
// Each edge ends at the corner where the next begins (1-0-2-3-1), which lets neighbouring set
// faces share one polyline in GridPolylines.
constexpr GridEdge kGridEdges[4] = {{0x40, 1, 0}, {0x10, 0, 2}, {0x80, 2, 3}, {0x20, 3, 1}};

}  // namespace

OSErr GridPolylines(const ColumnCornerRec square[4], int16_t faceFlags, const GraphicElement* graphic,
                    const ChartInfoRec* tag)
{
    int set[4];
    int count = 0;
    for (int k = 0; k < 4; ++k)
        set[k] = (faceFlags & kGridEdges[k].face) ? 1 : 0, count += set[k];
    if (count == 0)
        return noErr;
    // Start at a face whose predecessor is not set; all four set: one closed round from the first.
    int start = 0;
    // With one to three faces set, a set face after an unset one exists, so the search ends. For
    // faces 0x40 and 0x20 set is {1,0,0,1} and start becomes 3: one line through corners 3, 1, 0,
    // where a start at 0 would break it in two.
    if (count < 4)
        while (!(set[start] && !set[(start + 3) % 4]))
            ++start;
    for (int k = 0; k < 4;) {
        const int first = (start + k) % 4;
        if (!set[first]) {
            ++k;
            continue;
        }
        const int32_t item = OpenPolyListItem();
        if (item < 0)
            return kListNoMemory;
        const LargePointRec& p0 = square[kGridEdges[first].from].large;
        if (AddPolyListItem(p0.v, p0.h) != 0)
            return kListNoMemory;
        // Moves k past the run for the outer loop. With all four faces set the line gets five
        // points and closes on itself.
        while (k < 4 && set[(start + k) % 4]) {
            const LargePointRec& p = square[kGridEdges[(start + k) % 4].to].large;
            if (AddPolyListItem(p.v, p.h) != 0)
                return kListNoMemory;
            ++k;
        }
        if (BuildPolyLineElement(graphic, tag, item) < 0)
            return kListNoMemory;
    }
    return noErr;
}

OSErr Build3DColumnChart()
{
    static const int16_t kColumnParts[] = {89, 14, 15, 10, 11, 12, 13, 183, 177, 173, 174, 176, 175, 178, 179, 180,
                                           181, 182};
    // The parts above without 89, negated as they stand in the element tags and ended by 0. Keep
    // the two lists in step.
    static const int16_t kReused[] = {-14,  -15,  -10,  -11,  -12,  -13,  -183, -177, -173, -174,
                                      -176, -175, -178, -179, -180, -181, -182, 0};
    return Build3dChartOver(Build3dBoxes, kColumnParts, std::size(kColumnParts), kReused);
}

OSErr Format3DColumnChart()
{
    return Default3dInitParts();
}

// Series i fills the slot from i - 1 to i along Y, and the two loops split at e without overlap.
// With e = 2.5 and five series the order is 1, 2, 5, 4, 3, so the slot that holds the eye comes
// last. EndColumnFaces runs after a failure too, so no run of faces stays open.
OSErr Build3dBoxes()
{
    StartColumnFaces();
    const double e = userEye.y;
    OSErr status = noErr;
    int16_t i = 1;
    for (; status == noErr && i <= e && i <= theNumSeries; ++i)
        status = Build3dSeries(i);
    for (int16_t j = theNumSeries; status == noErr && j > e && j >= 1; --j)
        status = Build3dSeries(j);
    EndColumnFaces();
    return status;
}

// Sets up the cursor that BuildOneColumn reads through, then draws the categories. The tests i < e
// and j >= e are complements, so none is drawn twice: with e = 3 and four categories the order is
// 1, 2, 4, 3.
OSErr Build3dSeries(int16_t series)
{
    gCursor = DataCursorRec{};
    gCursorReady = InitGetValue(&gCursor, kDataKindValues, GetSeriesIndex(series), &AxisZ) == noErr;
    const double e = userEye.x;
    OSErr status = noErr;
    int16_t i = 1;
    for (; status == noErr && i < e && i <= theNumCategories; ++i)
        status = BuildOneColumn(series, i);
    for (int16_t j = theNumCategories; status == noErr && j >= e && j >= 1; --j)
        status = BuildOneColumn(series, j);
    gCursorReady = false;
    return status;
}

OSErr BuildOneColumn(int16_t series, int16_t category)
{
    // The slot numbers place the column on the floor; the mapped indexes pick its value and,
    // through the tags, its format.
    const int16_t seriesIndex = GetSeriesIndex(series), categoryIndex = GetCategoryIndex(category);
    double value;
    if (!ReadValue(categoryIndex, &value))
        return noErr;
    Column3DOptionsRec options{};
    if (OSErr err = GetFormat(kPartOptions3dColumn, 0, 0, &options, sizeof options); err > 0)
        return err;
    const double w = options.widthFraction.value, d = options.depthFraction.value;
    // The unused share of a slot is split evenly between both sides. With w = 0.5 category 1 runs
    // from x1 = 0.25 to x0 = 0.75; the side tests and ShrinkPoints rely on x0 being the larger.
    const double x0 = category - (1 - w) / 2, x1 = category - 1 + (1 - w) / 2;
    const double y0 = series - 1 + (1 - d) / 2, y1 = series - (1 - d) / 2;
    const double base = Options3d.origin.z;
    ColumnCornerRec corners[8];
    // The bits of k choose the coordinates: bit 0 the low X, bit 1 the high Y, bit 2 the value.
    // Corner 6 is thus (x0, y1, value).
    for (int k = 0; k < 8; ++k) {
        corners[k] = ColumnCornerRec{};
        corners[k].point.x = (k & 1) ? x1 : x0;
        corners[k].point.y = (k & 2) ? y1 : y0;
        corners[k].point.z = (k & 4) ? value : base;
        Project(&corners[k]);
    }
    OSErr status;
    switch (options.columnShape) {
    case kColumnBox: status = Build3dBox(corners, seriesIndex, categoryIndex); break;
    case kColumnPyramid: status = Build3dPyramid(corners, seriesIndex, categoryIndex, 0); break;
    case kColumnMonument: status = Build3dMonument(corners, seriesIndex, categoryIndex, options.capHeight); break;
    case kColumnCylinder: status = Build3dCylinder(corners, seriesIndex, categoryIndex); break;
    default: status = noErr; break;
    }
    if (status == noErr)
        status = FlushColumnFaces();
    return status;
}

// Serves whole box columns and the shaft of a monument. Clipping rewrites corners 4 to 7 in the
// caller's array, and BuildBoxGrids takes the clipped top from there.
OSErr Build3dBox(ColumnCornerRec corners[8], int16_t seriesTag, int16_t categoryTag)
{
    double value = corners[4].point.z;
    const double base = corners[0].point.z;
    const bool negative = Options3d.origin.z > value;
    if (theGeneral.flags & kGeneralFlagClipBroken) {
        const double clamped = std::clamp(value, +AxisZ.alpha.value, +AxisZ.omega.value);
        if (clamped != value) {
            value = clamped;
            for (int k = 4; k < 8; ++k) {
                corners[k].point.z = value;
                Project(&corners[k]);
            }
        }
    }
    const Point3dRec& eye = userEye;
    const double x0 = corners[0].point.x, x1 = corners[1].point.x;
    const double y0 = corners[0].point.y, y1 = corners[2].point.y;
    int16_t flags = 0;
    // A cap shows when the eye lies beyond its plane. Below the origin the column hangs down, so
    // its base is the upper end and its value the lower one.
    if (!negative && eye.z < base) flags |= 0x1;
    if (negative && eye.z > base) flags |= 0x2;
    if (!negative && eye.z > value) flags |= 0x4;
    if (negative && eye.z < value) flags |= 0x8;
    if (eye.x > x0) flags |= 0x10;
    if (eye.x < x1) flags |= 0x20;
    if (eye.y < y0) flags |= 0x40;
    if (eye.y > y1) flags |= 0x80;

    struct BoxFace {
        int16_t flag, part, c[4];
    };
    // Corners are listed round the outline: 0, 1, 3, 2 is a rectangle, while 0, 1, 2, 3 would
    // cross itself.
    static constexpr BoxFace kFaces[8] = {
        {0x2, -15, {0, 1, 3, 2}}, {0x1, -14, {0, 1, 3, 2}}, {0x40, -10, {0, 1, 5, 4}}, {0x80, -11, {2, 3, 7, 6}},
        {0x10, -12, {0, 2, 6, 4}}, {0x20, -13, {1, 3, 7, 5}}, {0x8, -15, {4, 5, 7, 6}}, {0x4, -14, {4, 5, 7, 6}},
    };
    for (const BoxFace& f : kFaces)
        if (flags & f.flag)
            if (OSErr err = Face(corners, f.part, seriesTag, categoryTag, f.c[0], f.c[1], f.c[2], f.c[3]))
                return err;
    // Grid lines are elements of their own, so pending faces must be made first or they would
    // cover the lines.
    if (OSErr err = FlushColumnFaces())
        return err;
    return BuildBoxGrids(corners, flags, 0, value);
}

int16_t BuildBarPoly(const ColumnCornerRec corners[8], const GraphicElement* graphic, const ChartInfoRec* tag,
                     int16_t i0, int16_t i1, int16_t i2, int16_t i3)
{
    const int32_t item = OpenPolyListItem();
    if (item < 0)
        return -1;
    for (int16_t i : {i0, i1, i2, i3})
        if (AddPolyListItem(corners[i].large.v, corners[i].large.h) != 0)
            return -1;
    if (ClosePolyListItem() == 0)
        return -1;
    return BuildPolyElement(graphic, tag, item, 1);
}

// Ticks equal to lower or upper get a line too. The records read with category 0 switch majors and
// minors on or off; a tick's own record, under its index + 1, supplies just the graphic.
OSErr WalkColumnGrids(double lower, double upper, const ColumnGridProc& line)
{
    GridTickRec major{}, minor{};
    if (OSErr err = GetFormat(-kPartGridTick181, 5, 0, &major, sizeof major); err > 0)
        return err;
    if (OSErr err = GetFormat(-kPartGridTick182, 5, 0, &minor, sizeof minor); err > 0)
        return err;
    // With both kinds off it returns before the looper is set up, so a missing tick list is no
    // error then.
    if (!(major.style & 0x8) && !(minor.style & 0x8))
        return noErr;
    TickListLooperRec looper;
    if (OSErr err = InitTickListLooper(&looper, kTickLoopMajors | kTickLoopMinors, 5, 0, 0, 0))
        return err;
    TickEntryRec entry;
    for (int16_t i; (i = GetNextTickListEntry(&looper, &entry)) >= 0;) {
        const double tick = entry.value.value;
        if (tick < lower)
            continue;
        // Stopping here relies on entries that come in rising order.
        if (tick > upper)
            break;
        if (!((entry.kind != 0 ? major : minor).style & 0x8))
            continue;
        const int16_t part = entry.kind != 0 ? int16_t(-kPartGridTick181) : int16_t(-kPartGridTick182);
        GridTickRec record{};
        if (OSErr err = GetFormat(part, 5, int16_t(i + 1), &record, sizeof record); err > 0)
            return err;
        record.graphic.fillPattern = 1;
        const ChartInfoRec tag{part, 5, int16_t(i + 1)};
        if (OSErr err = line(tick, record.graphic, tag))
            return err;
    }
    return noErr;
}

// Lays the floor square at the tick's height and passes it to GridPolylines, which ignores the cap
// bits in faceFlags. The lines stop at corner 4, the clipped top of a cut column, while value
// keeps the slope of a pyramid aimed at its real apex.
OSErr BuildBoxGrids(const ColumnCornerRec corners[8], int16_t faceFlags, int16_t shrink, double value)
{
    const double base = corners[0].point.z;
    const double top = corners[4].point.z;
    const double lower = std::min(base, top), upper = std::max(base, top);
    return WalkColumnGrids(lower, upper, [&](double tick, const GraphicElement& graphic, const ChartInfoRec& tag) {
        ColumnCornerRec square[4] = {corners[0], corners[1], corners[2], corners[3]};
        for (ColumnCornerRec& c : square)
            c.point.z = tick;
        if (shrink) {
            const double f = (tick - base) / (value - base);
            // When value equals base the division has no finite result; the tick is left out and
            // the walk goes on.
            if (!std::isfinite(f))
                return OSErr(noErr);
            // For base 0, value 10 and tick 5, f is 0.5 and the square is half as wide as the
            // floor. ShrinkPoints projects the corners itself.
            ShrinkPoints(f, &square[1], &square[0], &square[3], &square[2]);
        } else {
            for (ColumnCornerRec& c : square)
                Project(&c);
        }
        return GridPolylines(square, faceFlags, &graphic, &tag);
    });
}

OSErr ShrinkPoints(double fraction, ColumnCornerRec* c1, ColumnCornerRec* c0, ColumnCornerRec* c3,
                   ColumnCornerRec* c2)
{
    // Kept below 1 so that the square does not collapse into a point at the apex.
    if (fraction >= 1)
        fraction = 0.99999;
    // Both steps are computed before a corner moves. With x0 = 0.75, x1 = 0.25 and fraction 0.5,
    // dx is 0.125 and the corners go to 0.625 and 0.375.
    const double dx = (c0->point.x - c1->point.x) / 2 * fraction;
    const double dy = (c2->point.y - c0->point.y) / 2 * fraction;
    c0->point.x -= dx, c0->point.y += dy;
    c1->point.x += dx, c1->point.y += dy;
    c2->point.x -= dx, c2->point.y -= dy;
    c3->point.x += dx, c3->point.y -= dy;
    for (ColumnCornerRec* c : {c0, c1, c2, c3})
        Project(c);
    return noErr;
}

OSErr Default3DColumnParts(FormatRequestRec* request)
{
    // Faces are read under negated ids and the options under a positive one, so the sign is
    // dropped before the switch.
    const int16_t part = int16_t(std::abs(int32_t(request->partId)));
    switch (part) {
    case kPartGeneral:
        return DefaultGeneral(request, kChartType3DColumn, 0x102004);
    case kPartAxis:
        return Default3DAxis(request, 0x840000, 0x840008);
    case 10: case 11: case 12: case 13: case 14: {
        GraphicElement face{};
        GetDefaultGraphic(&face, request->series);
        face.lineColor = 1;
        return AnswerDefault(request, &face, sizeof face);
    }
    case 15: {
        GraphicElement face{};
        GetDefaultGraphic(&face, 0);
        face.fillPattern = 64;
        face.fillColor = 1;
        face.lineColor = 1;
        return AnswerDefault(request, &face, sizeof face);
    }
    case kPartOptions3dColumn: {
        Column3DOptionsRec options{};
        options.widthFraction.value = 0.5;
        options.depthFraction.value = 0.5;
        options.capHeight = 4608;   // 18 points
        return AnswerDefault(request, &options, sizeof options);
    }
    case 173: case 174: case 175: case 176: {
        // The second set of side faces starts as a copy of the first: 173-176 of 10, 11, 13, 12.
        static const int16_t source[4] = {10, 11, 13, 12};
        uint8_t face[32] = {};
        // Read for the same series and category as the request. The record is answered even when
        // this read fails; the positive status is returned afterwards.
        const OSErr err = GetFormat(int16_t(-source[part - 173]), request->series, request->category, face, 32);
        AnswerDefault(request, face, sizeof face);
        return err > 0 ? err : OSErr(noErr);
    }
    default:
        return Default3DParts(request);
    }
}
