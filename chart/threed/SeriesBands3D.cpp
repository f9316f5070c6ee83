// SeriesBands3D.cpp - series bands of 3-D line charts and their grids (see the header).
#include "chart/threed/SeriesBands3D.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/threed/ColumnFaces3D.h"
#include "chart/threed/Globals3d.h"
#include "chart/threed/ThreeDGeometry.h"
#include "chart/threed/TickListLooper.h"
#include "core/CellBlock.h"
#include "core/ListErrors.h"
#include "drawing/core/PolyList.h"

#include <algorithm>
#include <cmath>

namespace {

// Projects p onto the open poly-list item: 0 or the failure's status.
OSErr Add(const Point3dRec& p)
{
    // A nonzero result means the point was not taken. ListError gives the reason when it is set;
    // otherwise kListNoMemory stands in, so a failure cannot reach the callers as 0.
    if (Add3dPolyListItem(&p) != 0)
        return ListError != noErr ? ListError : OSErr(kListNoMemory);
    return noErr;
}

// The state of a category position while a band is walked. kAbove and kBelow arise only when the
// chart clips, kGap is a position without a number, and kEnd is the position after the last one,
// where an open polygon is closed.
enum BandState { kStart, kInside, kAbove, kBelow, kGap, kEnd };

}  // namespace

double Category3dX(int16_t k)
{
    return (AxisX.flags & kAxisFlagOnTicks) ? k - 1.0 : k - 0.5;
}

int16_t Segment3dKey(int16_t k)
{
    const int16_t index = GetCategoryIndex(k);
    // On a reversed axis the indexes fall as positions rise, so the far end of the segment has the
    // smaller index. With 5 categories reversed, position 2 has index 4 and position 3 index 3,
    // and the key is 3.
    return (AxisX.flags & kAxisFlagReversed) ? int16_t(index - 1) : index;
}

bool Clip3dSeries()
{
    return (theGeneral.flags & kGeneralFlagClipBroken) != 0;
}

OSErr Start3dValues(DataCursorRec* cursor, int16_t series)
{
    *cursor = DataCursorRec{};
    // The series position is mapped to its data index here, so callers pass positions, not
    // indexes. The cursor is reset first and can be reused for another series.
    return InitGetValue(cursor, kDataKindValues, GetSeriesIndex(series), &AxisZ);
}

bool Read3dValue(DataCursorRec* cursor, int16_t k, double* value)
{
    CellValueRec cell{};
    // On false *value is left as it was, so a caller must preset it or skip the category.
    if (GetValue(cursor, GetCategoryIndex(k), &cell) != noErr || !(cell.flags & kCellNumber))
        return false;
    *value = cell.n.number;
    return true;
}

// A state machine over the pair (previous, now): a run of numbers opens one polygon at the base,
// follows the values and drops back to the base at a gap or at the end. Values 2, none, 3, 4 give
// two polygons, the first a single upright at its category.
OSErr Build3dSeriesDataPoly(int16_t series, const Point3dRec* base, const GraphicElement* attributes,
                            const ChartInfoRec* info, int16_t grids)
{
    DataCursorRec cursor;
    if (OSErr err = Start3dValues(&cursor, series))
        return err;
    const bool clip = Clip3dSeries();
    const double zMin = AxisZ.alpha.value, zMax = AxisZ.omega.value;
    Point3dRec p{};
    p.y = base->y;
    BandState previous = kStart;
    double previousValue = 0;
    int32_t item = -1;
    // The walk goes one position past the last category, so that kEnd closes the polygon still
    // open there.
    for (int32_t position = 1; previous != kEnd; ++position) {
        // 32,767 categories: the position one past the last must not wrap to a negative category.
        const int16_t k = int16_t(std::min<int32_t>(position, 32767));
        BandState now;
        double value = 0;
        if (position > theNumCategories)
            now = kEnd;
        else if (!Read3dValue(&cursor, k, &value))
            now = kGap;
        else if (clip)
            now = value < zMin ? kBelow : value > zMax ? kAbove : kInside;
        else
            now = kInside;
        const double x = Category3dX(k), xPrevious = Category3dX(int16_t(k - 1));
        const double limit = now == kAbove ? zMax : zMin;
        // The x at which the line from the previous value to this one meets level. With 4 at x
        // 0.5, 8 at x 1.5 and a limit of 6, that is x 1.0.
        auto crossing = [&](double level) { return CalcIntercept(value, previousValue, xPrevious, level); };
        auto at = [&](double px, double pz) {
            // p outlives the call and so remembers the last vertex; the closing step reuses its x
            // and the run along a limit reuses its z.
            p.x = px;
            p.z = pz;
            return Add(p);
        };
        OSErr err = noErr;
        const bool counting = now == kInside || now == kAbove || now == kBelow;
        switch (previous) {
        case kStart:
        case kGap:
            if (counting) {
                item = OpenPolyListItem();
                if (item < 0)
                    return kListNoMemory;
                if ((err = at(x, base->z)) == noErr)
                    err = at(x, now == kInside ? value : limit);
            }
            break;
        case kInside:
        case kAbove:
        case kBelow:
            if (now == kGap || now == kEnd) {
                if ((err = at(p.x, base->z)) != noErr)
                    return err;
                if (ClosePolyListItem() == 0)
                    return noErr;
                if (BuildPolyElement(attributes, info, item, 1) < 0)
                    return kListNoMemory;
                break;
            }
            if (previous == kInside) {
                if (now == kInside)
                    err = at(x, value);
                else if ((err = at(crossing(limit), limit)) == noErr)   // leaving up or down
                    err = at(x, limit);
            } else if (now == previous) {
                err = at(x, p.z);   // staying along the limit
            } else if (now == kInside) {
                const double from = previous == kAbove ? zMax : zMin;   // entering from above or below
                if ((err = at(crossing(from), from)) == noErr)
                    err = at(x, value);
            } else {
                // Crossing the whole range: from the first limit straight to the other.
                const double first = previous == kAbove ? zMax : zMin, second = previous == kAbove ? zMin : zMax;
                // With a range of 0 to 10, 15 at x 0.5 and -5 at x 1.5, the vertices are (0.75,
                // 10), (1.25, 0) and (1.5, 0).
                if ((err = at(crossing(first), first)) == noErr && (err = at(crossing(second), second)) == noErr)
                    err = at(x, second);
            }
            break;
        default:
            break;
        }
        if (err != noErr)
            return err;
        previous = now;
        // The unclipped value is kept, since a crossing worked out from a clamped one would lie on
        // a line of the wrong slope. The 0 stored for a gap is not used, because the position
        // after a gap starts a new polygon.
        previousValue = value;
    }
    if (grids)
        BuildSeriesPolyGrids(series, base);
    return noErr;
}

OSErr BuildSeriesPolyGrids(int16_t series, const Point3dRec* base)
{
    if (OSErr err = BuildSeriesPolyXGrids(series, base))
        return err;
    return BuildSeriesPolyZGrids(series, base);
}

OSErr BuildSeriesPolyXGrids(int16_t series, const Point3dRec* base)
{
    const int16_t seriesIndex = GetSeriesIndex(series);
    GridTickRec grid{};
    if (OSErr err = GetFormat(-kPartGridTick181, 3, seriesIndex, &grid, sizeof grid); err > 0)
        return err;
    if (!(grid.style & 0x8))
        return noErr;
    DataCursorRec cursor;
    if (OSErr err = Start3dValues(&cursor, series))
        return err;
    const int32_t item = OpenPolyListItem();
    if (item < 0)
        return kListNoMemory;
    const bool clip = Clip3dSeries();
    int32_t count = -1, countdown = -1;
    for (int32_t category = 1; category <= theNumCategories; ++category) {
        const int16_t k = int16_t(category);
        // With firstTickOffset 2 the first line stands at category 3. The countdown starts
        // negative, so that category is taken at once; gridThinning 2 then sets it to 3 and the
        // next lines stand at 6 and 9.
        if (++count < AxisX.firstTickOffset)
            continue;
        if (--countdown > 0)
            continue;
        countdown = int32_t(AxisX.gridThinning) + 1;
        double value;
        // The countdown was already reset, so a missing value loses its own line without shifting
        // the later ones.
        if (!Read3dValue(&cursor, k, &value))
            continue;
        // Clamping ends the line where the clipped band ends instead of at the true value.
        if (clip)
            value = std::clamp(value, double(AxisZ.alpha.value), double(AxisZ.omega.value));
        Point3dRec p{};
        p.x = base->x + k - 1;
        p.y = base->y;
        p.z = base->z;
        if (OSErr err = Add(p)) {
            ClosePolyListItem();
            return err;
        }
        p.z = value;
        if (OSErr err = Add(p)) {
            ClosePolyListItem();
            return err;
        }
    }
    const ChartInfoRec info{int16_t(-kPartGridTick181), 3, seriesIndex};
    return BuildPolyLineElement(&grid.graphic, &info, item) < 0 ? OSErr(kListNoMemory) : OSErr(noErr);
}

OSErr BuildSeriesPolyZGrids(int16_t series, const Point3dRec* base)
{
    // Every level the line's records ask for, each with its own record's attributes.
    return WalkColumnGrids(-HUGE_VAL, HUGE_VAL, [&](double value, const GraphicElement& graphic, const ChartInfoRec& tag) {
        // The walker hands over a bare graphic, while BuildSeriesPolyZGrid takes a whole record
        // and uses its graphic alone.
        GridTickRec level{};
        level.graphic = graphic;
        Point3dRec at = *base;
        at.z = value;
        const OSErr err = BuildSeriesPolyZGrid(series, &level, &tag, &at);
        return err < 0 ? OSErr(kListNoMemory) : err;
    });
}

// Collects the stretches of one level that lie within the band and adds each as a pair of points
// to a single item. With the data on the ticks, level 5 and values 3, 7, 8, 4 give one stretch
// from x 0.5 to x 2.75.
OSErr BuildSeriesPolyZGrid(int16_t series, const GridTickRec* grid, const ChartInfoRec* info, const Point3dRec* level)
{
    const int32_t item = OpenPolyListItem();
    if (item < 0)
        return kListNoMemory;
    DataCursorRec cursor;
    if (OSErr err = Start3dValues(&cursor, series)) {
        ClosePolyListItem();
        return err;
    }
    // Below the origin the test turns round: the level is in the band where the value reaches down
    // to it, not up to it.
    const bool below = level->z < Options3d.origin.z;
    int previous = 0;
    double previousValue = 0, start = 0, end = 0;
    auto emit = [&]() {
        Point3dRec a = *level, b = *level;
        a.x = start;
        b.x = end;
        return Add(a) == noErr && Add(b) == noErr;
    };
    for (int16_t k = 1;; ++k) {
        // 1 the level is inside the band, 2 outside it, 3 no number here, 4 past the last
        // category. Leaving state 1 emits the stretch.
        int now;
        double value = 0;
        if (k > theNumCategories)
            now = 4;
        else if (!Read3dValue(&cursor, k, &value))
            now = 3;
        else
            now = (below ? level->z >= value : level->z <= value) ? 1 : 2;
        const double x = Category3dX(k);
        const double crossing =
            now != 3 && now != 4 ? CalcIntercept(value, previousValue, Category3dX(int16_t(k - 1)), level->z) : 0;
        bool ok = true;
        if (now == 1) {
            if (previous == 1) {
                end = x;
            } else if (previous == 2) {
                start = crossing;
                end = x;
            } else {
                // After a gap or at the start there is no neighbour to cross from, so the stretch
                // begins at the category itself.
                start = end = x;
            }
        } else if (previous == 1) {
            // Only a neighbour with a number gives a crossing; at a gap or the end the stretch
            // stops at the last category inside.
            if (now == 2)
                end = crossing;
            ok = emit();
        }
        if (!ok) {
            ClosePolyListItem();
            return kListNoMemory;
        }
        if (now == 4)
            break;
        previous = now;
        previousValue = value;
    }
    return BuildPolyLineElement(&grid->graphic, info, item) < 0 ? OSErr(kListNoMemory) : OSErr(noErr);
}
