// Ribbon3D.cpp - the build of the 3-D ribbon chart (see the header).
#include "chart/threed/Ribbon3D.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/threed/ColumnFaces3D.h"
#include "chart/threed/Frame3D.h"
#include "chart/threed/Globals3d.h"
#include "chart/threed/Line3D.h"
#include "chart/threed/SeriesBands3D.h"
#include "chart/threed/ThreeDGeometry.h"
#include "core/ListErrors.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <iterator>

namespace {

double ZMin()
{
    return AxisZ.alpha.value;
}

double ZMax()
{
    return AxisZ.omega.value;
}

// Both limits count as inside, so a corner exactly on the end of the axis is kept.
bool Within(double z)
{
    return ZMin() <= z && z <= ZMax();
}

// The heights of a segment's four upper and lower edges, from its corners.
struct Heights {
    double bottomR, bottomL, topR, topL, xL;
    explicit Heights(const RibbonCornerRec c[8])
        : bottomR(c[0].point.z), bottomL(c[1].point.z), topR(c[4].point.z), topL(c[5].point.z), xL(c[1].point.x)
    {
    }
    // Equal heights count as rising. Code that reads the ends of a RibbonZCut result has to keep
    // to this choice.
    bool Rising() const { return topL <= topR; }
};

OSErr ReadFace(const ChartInfoRec* tag, AreaPartRec* face)
{
    *face = AreaPartRec{};
    // The record is zeroed beforehand, and just a positive status is passed on as a failure.
    const OSErr err = GetFormat(tag->partId, tag->series, tag->category, face, sizeof *face);
    return err > 0 ? err : OSErr(noErr);
}

// A face through user points, projected.
OSErr UserFace(const AreaPartRec& face, const ChartInfoRec* tag, std::initializer_list<Point3dRec> points)
{
    LargePointRec large[kMaxFacePoints];
    int16_t n = 0;
    for (const Point3dRec& p : points)
        User3dToLarge(&p, &large[n++]);
    return Build3dColumnFace(&face.graphic, tag, large, n);
}

// A face through projected corners.
OSErr LargeFace(const AreaPartRec& face, const ChartInfoRec* tag, std::initializer_list<const RibbonCornerRec*> points)
{
    LargePointRec large[kMaxFacePoints];
    int16_t n = 0;
    for (const RibbonCornerRec* c : points)
        large[n++] = c->large;
    return Build3dColumnFace(&face.graphic, tag, large, n);
}

// The segments of series position |series|, far to near.
OSErr BuildRibbonSeries(int16_t series)
{
    // Segments left of the eye go upwards and the rest downwards, so the ones nearest the eye are
    // built last and cover those behind. With 6 categories and the eye at x 3.5 the order is 1, 2,
    // 3, 5, 4. The two loop conditions are complements, so no segment is built twice.
    const double e = userEye.x;
    int16_t k = 1;
    for (; k < e && k <= theNumCategories - 1; ++k)
        if (OSErr err = BuildOneSegment(series, k))
            return err;
    for (int16_t j = int16_t(theNumCategories - 1); j >= e && j >= 1; --j)
        if (OSErr err = BuildOneSegment(series, j))
            return err;
    return noErr;
}

}  // namespace

OSErr Build3DRibbonChart()
{
    static const int16_t kRibbonParts[] = {kPartOptions3dRibbon, 24, 25, 23, 26, 61, 27, 181, 182};
    // The same parts negated, without the options part. This list is ended by a 0, while the one
    // above is passed with its count.
    static const int16_t kReused[] = {-24, -25, -23, -26, -61, -27, -181, -182, 0};
    return Build3dChartOver(Build3dRibbons, kRibbonParts, std::size(kRibbonParts), kReused);
}

OSErr Build3dRibbons()
{
    // An end, a side and the upper or lower face of most segments, and a lid where they are cut.
    const int64_t segments = int64_t(theNumSeries) * std::max(0, theNumCategories - 1);
    // Sizes the face runs: 3 series of 5 categories have 12 segments, giving 36 faces, or 48 when
    // the series are clipped. Without categories the count stays 0 instead of turning negative.
    StartFaceRuns(segments * (Clip3dSeries() ? 4 : 3));
    const double e = userEye.y;
    OSErr status = noErr;
    int16_t s = 1;
    // Series are ordered by depth as the segments are along x: 4 series with the eye at y 2.5 are
    // built 1, 2, 4, 3. A failure ends both loops.
    for (; status == noErr && s <= e && s <= theNumSeries; ++s)
        status = BuildRibbonSeries(s);
    for (int16_t t = theNumSeries; status == noErr && t > e && t >= 1; --t)
        status = BuildRibbonSeries(t);
    // Flushing and ending happen after a failure too, so the runs begun above are closed on every
    // path. The build's own failure takes precedence over that of the flush.
    const OSErr flushed = FlushColumnFaces();
    EndColumnFaces();
    return status != noErr ? status : flushed;
}

// Turns missing values into null pointers for Build3dDepthRibbon. A series whose values cannot be
// started, or a segment with neither value, is skipped as a success.
OSErr BuildOneSegment(int16_t series, int16_t k)
{
    DataCursorRec cursor;
    if (Start3dValues(&cursor, series) != noErr)
        return noErr;
    double vL = 0, vR = 0;
    const bool hasL = Read3dValue(&cursor, k, &vL);
    const bool hasR = Read3dValue(&cursor, int16_t(k + 1), &vR);
    if (!hasL && !hasR)
        return noErr;
    return Build3dDepthRibbon(hasL ? &vL : nullptr, hasR ? &vR : nullptr, series, k);
}

// Builds one segment as a box sheared along its slope: sets up eight corners, decides which faces
// to show, builds those and then the grid lines on them. A null value means the point is missing;
// at least one is needed for anything to be drawn.
OSErr Build3dDepthRibbon(const double* valueL, const double* valueR, int16_t series, int16_t k)
{
    if (!valueL && !valueR)
        return noErr;
    Ribbon3DOptionsRec options{};
    if (OSErr err = GetFormat(kPartOptions3dRibbon, 0, 0, &options, sizeof options); err > 0)
        return err;
    const double xL = Category3dX(k), xR = Category3dX(int16_t(k + 1));
    const double d = options.depthFraction.value;
    // The ribbon is centred in the unit of depth of its series. For series 2 and a fraction of 0.6
    // it reaches from 1 + 0.2 = 1.2 to 2 - 0.2 = 1.8.
    const double yFront = series - 1 + (1 - d) / 2, yBack = series - (1 - d) / 2;
    // A thickness of a damaged record below 0 is taken by its size: the top stays above the bottom.
    double half = std::abs(double(options.ribbonThickness)) / 2;
    // The thickness is a drawing length; scaled along axis 5, the upright one, it can be added to
    // the data values.
    ScaleFromLCS(&half, 5);
    // The end face beside a missing value stands at the value the segment has.
    const double vL = valueL ? *valueL : *valueR, vR = valueR ? *valueR : *valueL;
    // The corner's index is made of bits: 1 for left, 2 for back, 4 for top. Corner 5 is thus
    // left, front, top. The face builders and RibbonZCut all rely on this order.
    RibbonCornerRec c[8] = {};
    const double xs[2] = {xR, xL}, ys[2] = {yFront, yBack}, zs[2][2] = {{vR - half, vL - half}, {vR + half, vL + half}};
    for (int i = 0; i < 8; ++i)
        c[i].point = Point3d(xs[i & 1], ys[(i >> 1) & 1], zs[i >> 2][i & 1]);

    int16_t flags = 0;
    // A ribbon without thickness is a mere sheet: one face serves whichever side the eye is on,
    // and without both values there is nothing to show.
    if (options.ribbonThickness == 0) {
        if (!valueL || !valueR)
            return noErr;
        flags = kRibbonUpper;
    } else if (!valueL) {
        // With one value missing the segment shrinks to the end face at the point that exists,
        // here the one at xR. No test against the eye is made for it.
        flags = kRibbonRightEnd;
    } else if (!valueR) {
        flags = kRibbonLeftEnd;
    } else {
        // An eye between the front and back planes sees neither side; the two tests cannot both
        // hold. The ends work alike along x.
        if (userEye.y < yFront)
            flags |= kRibbonFront;
        if (userEye.y > yBack)
            flags |= kRibbonBack;
        if (userEye.x > xR)
            flags |= kRibbonRightEnd;
        if (userEye.x < xL)
            flags |= kRibbonLeftEnd;
        if (PerspectiveOn) {
            // The eye against the planes of the upper and lower faces, along their slope.
            const double m = vR - vL;
            // Heights are compared after sliding them along the slope to x = 0, which needs
            // neighbouring categories one unit apart. With vL 2, vR 4, half 0.5 and xL 1, m is 2,
            // top 0.5 and bottom -0.5; an eye at x 3, z 8 gives 8 - 6 = 2, above the upper face.
            // Between the two, neither face shows.
            const double top = c[5].point.z - m * xL, bottom = c[1].point.z - m * xL;
            const double eye = userEye.z - m * userEye.x;
            if (eye > top)
                flags |= kRibbonUpper;
            if (eye < bottom)
                flags |= kRibbonLower;
        } else {
            // Without perspective the sign for the upper plane decides for both faces, which are
            // parallel. At 0 they are seen edge-on and neither is built.
            const int16_t side = WhichSideOfPlane(&c[7].point, &c[6].point, &c[4].point, 0);
            if (side > 0)
                flags |= kRibbonUpper;
            else if (side < 0)
                flags |= kRibbonLower;
        }
    }

    // Positions are used for geometry, but the tags carry the series index and the segment key,
    // under which the formats are looked up.
    const int16_t seriesIndex = GetSeriesIndex(series);
    const int16_t key = Segment3dKey(k);
    auto tag = [&](int16_t part) { return ChartInfoRec{part, seriesIndex, key}; };
    OSErr err = noErr;
    if (flags & kRibbonRightEnd) {
        const ChartInfoRec t = tag(-25);
        err = Build3dRibbonEndPoly(&t, c[0].point, c[2].point, c[4].point, c[6].point);
    }
    if (err == noErr && (flags & kRibbonLeftEnd)) {
        const ChartInfoRec t = tag(-26);
        err = Build3dRibbonEndPoly(&t, c[1].point, c[3].point, c[5].point, c[7].point);
    }
    if (err == noErr && (flags & kRibbonFront)) {
        const ChartInfoRec t = tag(-23);
        err = Build3dRibbonSidePoly(&t, c[0].point, c[1].point, c[4].point, c[5].point);
    }
    if (err == noErr && (flags & kRibbonBack)) {
        const ChartInfoRec t = tag(-24);
        err = Build3dRibbonSidePoly(&t, c[2].point, c[3].point, c[6].point, c[7].point);
    }
    if (err == noErr && (flags & kRibbonUpper)) {
        const ChartInfoRec t = tag(-27);
        err = Build3dRibbonPoly(&t, c);
    }
    if (err == noErr && (flags & kRibbonLower)) {
        const ChartInfoRec t = tag(-61);
        err = Build3dRibbonPoly(&t, c);
    }
    // The lid needs a sloping body between two values. Its part is left 0 here because
    // Build3dRibbonClipPoly picks it itself.
    if (err == noErr && valueL && valueR) {
        const ChartInfoRec t = tag(0);
        err = Build3dRibbonClipPoly(&t, c);
    }
    // Whatever status a face builder gave, the caller is told kListNoMemory.
    if (err != noErr)
        return kListNoMemory;
    // The grid lines lie on the faces, so they come last; flags tells which faces there are to
    // draw on.
    return Build3dRibbonGrids(c, flags);
}

OSErr Build3dRibbonEndPoly(const ChartInfoRec* tag, Point3dRec bottom1, Point3dRec bottom2, Point3dRec top1,
                           Point3dRec top2)
{
    AreaPartRec face;
    if (OSErr err = ReadFace(tag, &face))
        return err;
    // The end is an upright rectangle, so clipping just moves its edges: in a range from 0 to 10,
    // an end from -1 to 3 is drawn from 0 to 3. The first point of each pair speaks for both, as
    // the pair shares its height.
    if (Clip3dSeries()) {
        if (top1.z < ZMin() || bottom1.z > ZMax())
            return noErr;
        if (bottom1.z < ZMin())
            bottom1.z = bottom2.z = ZMin();
        if (top1.z > ZMax())
            top1.z = top2.z = ZMax();
    }
    return UserFace(face, tag, {top1, bottom1, bottom2, top2});
}

// Clips a slanted four-sided outline against both limits. Points ending in 1 are the right end,
// those ending in 2 the left.
OSErr Build3dRibbonSidePoly(const ChartInfoRec* tag, Point3dRec bottom1, Point3dRec bottom2, Point3dRec top1,
                            Point3dRec top2)
{
    AreaPartRec face;
    if (OSErr err = ReadFace(tag, &face))
        return err;
    if (!Clip3dSeries())
        return UserFace(face, tag, {bottom1, bottom2, top2, top1});
    const double zMin = ZMin(), zMax = ZMax();
    // Must agree with the choice RibbonZCut makes from the tops, since the answer bits and cut
    // ends below are read by it. It does because the thickness is the same at both ends.
    const bool rising = bottom2.z <= bottom1.z;
    // Compares the outline's lowest corner with the upper limit and its highest with the lower
    // limit.
    if (rising ? (bottom2.z > zMax || top1.z < zMin) : (bottom1.z > zMax || top2.z < zMin))
        return noErr;
    // RibbonZCut wants a whole box, so the side is given as both its front and its back. In the
    // results, entry 0 is then the cut's right end and entry 1 its left.
    RibbonCornerRec box[8] = {};
    box[0].point = box[2].point = bottom1;
    box[1].point = box[3].point = bottom2;
    box[4].point = box[6].point = top1;
    box[5].point = box[7].point = top2;
    RibbonCornerRec h[8], l[8];
    const int16_t H = RibbonZCut(box, h, zMax), L = RibbonZCut(box, l, zMin);
    // The side is not outside and neither limit crosses it, so it lies wholly within the range.
    if (H == 0 && L == 0)
        return UserFace(face, tag, {bottom1, bottom2, top2, top1});
    // Round the outline: down the right edge, along the bottom to the left, up the left edge, back along
    // the top; the corners inside the range and the cuts' ends where they cross it.
    LargePointRec points[12];
    // Up to four corners and two ends for each of the two cuts make eight points at most, within
    // the array's twelve.
    int16_t n = 0;
    auto corner = [&](const Point3dRec& p) {
        if (Within(p.z))
            User3dToLarge(&p, &points[n++]);
    };
    auto cut = [&](int16_t answer, int16_t bit, const RibbonCornerRec* at, int i) {
        if (answer & bit)
            points[n++] = at[i].large;
    };
    // The walk goes down this edge, so the cut at the upper limit has to come before the one at
    // the lower.
    corner(top1);
    cut(H, 0x4, h, 0), cut(L, 0x4, l, 0);
    corner(bottom1);
    // The bottom edge is followed from right to left. On a rising ribbon that leads downwards, so
    // the upper cut comes first; on a falling one it leads upwards and the lower cut does. A wrong
    // order would make the outline cross itself.
    if (rising)
        cut(H, 0x2, h, 0), cut(L, 0x2, l, 0);
    else
        cut(L, 0x2, l, 1), cut(H, 0x2, h, 1);
    corner(bottom2);
    cut(L, 0x8, l, 1), cut(H, 0x8, h, 1);
    corner(top2);
    // Back from left to right along the top: a rising edge meets the lower limit first, a falling
    // one the upper.
    if (rising)
        cut(L, 0x1, l, 1), cut(H, 0x1, h, 1);
    else
        cut(H, 0x1, h, 0), cut(L, 0x1, l, 0);
    if (n == 0)
        return noErr;
    return Build3dColumnFace(&face.graphic, tag, points, std::min<int16_t>(n, kMaxFacePoints));
}

OSErr Build3dRibbonPoly(const ChartInfoRec* tag, const RibbonCornerRec corners[8])
{
    AreaPartRec face;
    if (OSErr err = ReadFace(tag, &face))
        return err;
    const bool upper = tag->partId == -27;
    // Held as right front, right back, left front, left back, the order of a cut's first four
    // corners, so that cut ends can replace them pairwise.
    RibbonCornerRec q[4] = {corners[upper ? 4 : 0], corners[upper ? 6 : 2], corners[upper ? 5 : 1],
                            corners[upper ? 7 : 3]};
    for (RibbonCornerRec& c : q)
        User3dToLarge(&c.point, &c.large);
    // The last two are swapped to go round the outline; taken in storage order the shape would
    // cross itself.
    if (!Clip3dSeries())
        return LargeFace(face, tag, {&q[0], &q[1], &q[3], &q[2]});
    const double zMin = ZMin(), zMax = ZMax();
    RibbonCornerRec h[8], l[8];
    const int16_t H = RibbonZCut(corners, h, zMax), L = RibbonZCut(corners, l, zMin);
    // A level face counts as falling here.
    const Heights z(corners);
    // RibbonZCut counts a level ribbon as rising, but the difference has no effect: with equal
    // heights at both ends a cut sets neither 0x1 nor 0x2, the bits that are tested with this
    // flag.
    const bool rising = z.topL < z.topR;
    const double right = upper ? z.topR : z.bottomR, left = upper ? z.topL : z.bottomL;
    const bool outside = rising ? (left > zMax || right < zMin) : (right > zMax || left < zMin);
    if (outside) {
        // An upper face wholly above the range shows as the section at its top, a lower face wholly below
        // it as the section at its bottom, where the segment reaches them.
        const int16_t answer = upper ? H : L;
        const RibbonCornerRec* s = upper ? h : l;
        if (answer == 0)
            return noErr;
        return LargeFace(face, tag, {&s[0], &s[2], &s[3], &s[1]});
    }
    if (upper) {
        // The upper limit takes off the face's higher end. In a range up to 10, a top going from 8
        // at x 1 to 12 at x 2 keeps its left end, and its right corners move to x 1.5 at height
        // 10.
        if (H & 0x1) {
            if (rising)
                q[0] = h[1], q[1] = h[3];
            else
                q[2] = h[0], q[3] = h[2];
        }
        // The lower limit takes off the other, lower end; both cuts may apply to the same face.
        if (L & 0x1) {
            if (rising)
                q[2] = l[1], q[3] = l[3];
            else
                q[0] = l[0], q[1] = l[2];
        }
    } else {
        // The lower face is met at the opposite end of the cut from the upper one: on a rising
        // ribbon its right end, hence h[0] and h[2] here.
        if (H & 0x2) {
            if (rising)
                q[0] = h[0], q[1] = h[2];
            else
                q[2] = h[1], q[3] = h[3];
        }
        if (L & 0x2) {
            if (rising)
                q[2] = l[0], q[3] = l[2];
            else
                q[0] = l[1], q[1] = l[3];
        }
    }
    return LargeFace(face, tag, {&q[0], &q[1], &q[3], &q[2]});
}

OSErr Build3dRibbonClipPoly(const ChartInfoRec* tag, const RibbonCornerRec corners[8])
{
    if (!Clip3dSeries())
        return noErr;
    const double zMin = ZMin(), zMax = ZMax();
    // An eye level with the range cannot look onto a horizontal section from above or below, so no
    // lid is needed.
    if (Within(userEye.z))
        return noErr;
    const bool below = userEye.z < zMin;
    RibbonCornerRec cut[8];
    // An answer of 0 means the ribbon does not reach the limit on the eye's side and has no
    // opening there.
    if (RibbonZCut(corners, cut, below ? zMin : zMax) == 0)
        return noErr;
    // The lid borrows the format of the face it stands in for: the lower one seen from below, the
    // upper one from above.
    const ChartInfoRec lid{int16_t(below ? -61 : -27), tag->series, tag->category};
    AreaPartRec face;
    if (OSErr err = ReadFace(&lid, &face))
        return err;
    return LargeFace(face, &lid, {&cut[0], &cut[2], &cut[3], &cut[1]});
}

// Finds the horizontal section of the segment at level, in out[0] to out[3], and answers where its
// ends lie: 0x1 on the upper face, 0x2 on the lower, 0x4 on the right end, 0x8 on the left end. An
// answer is 0 when level misses the segment, else it has two bits. With bottoms 1 and 5, tops 3
// and 7 (left, right) and xL 1, level 4 runs from x 1.25 on the top to 1.75 on the bottom: 0x3.
int16_t RibbonZCut(const RibbonCornerRec corners[8], RibbonCornerRec out[8], double level)
{
    const Heights z(corners);
    const bool rising = z.Rising();
    // Here out is left untouched, so callers must look at the answer before reading it.
    if (rising ? (level < z.bottomL || level > z.topR) : (level < z.bottomR || level > z.topL))
        return 0;
    for (int i = 0; i < 8; ++i)
        out[i] = corners[i];
    for (int i = 0; i < 4; ++i)
        out[i].point.z = level;
    auto right = [&](double x) { out[0].point.x = out[2].point.x = x; };
    auto left = [&](double x) { out[1].point.x = out[3].point.x = x; };
    int16_t answer = 0;
    if (rising) {
        // On a rising ribbon the section's right end meets the lower face unless level is high
        // enough to reach the right end face; the left end likewise meets the end face or the
        // upper one.
        if (level < z.bottomR) {
            right(CalcIntercept(z.bottomR, z.bottomL, z.xL, level));
            answer |= 0x2;
        } else {
            answer |= 0x4;
        }
        if (level <= z.topL) {
            answer |= 0x8;
        } else {
            left(CalcIntercept(z.topR, z.topL, z.xL, level));
            answer |= 0x1;
        }
    } else {
        // Falling mirrors this: the right end may now meet the upper face and the left end the
        // lower.
        if (level <= z.topR) {
            answer |= 0x4;
        } else {
            right(CalcIntercept(z.topR, z.topL, z.xL, level));
            answer |= 0x1;
        }
        if (level <= z.bottomL) {
            left(CalcIntercept(z.bottomR, z.bottomL, z.xL, level));
            answer |= 0x2;
        } else {
            answer |= 0x8;
        }
    }
    // Just the section's own corners are projected; the top four remain copies of the input.
    for (int i = 0; i < 4; ++i)
        User3dToLarge(&out[i].point, &out[i].large);
    return answer;
}

// Draws the grid levels crossing the segment as lines round it, finding their ends as RibbonZCut
// does but noting the face instead of an answer bit.
OSErr Build3dRibbonGrids(const RibbonCornerRec corners[8], int16_t faceFlags)
{
    const Heights z(corners);
    const bool rising = z.Rising();
    const double lower = rising ? z.bottomL : z.bottomR, upper = rising ? z.topR : z.topL;
    bool flushed = false;
    return WalkColumnGrids(lower, upper, [&](double t, const GraphicElement& graphic, const ChartInfoRec& tag) {
        // Flushed at the first level that is really drawn, and once per segment; a segment without
        // grid lines leaves its faces waiting for a later flush.
        if (!flushed) {
            // The faces made so far go before the lines drawn on them.
            if (FlushColumnFaces() != noErr)
                return OSErr(kListNoMemory);
            flushed = true;
        }
        // Begins as the base of the box lifted to the level; the ends that meet a sloping face are
        // then moved along x.
        RibbonCornerRec square[4] = {corners[0], corners[1], corners[2], corners[3]};
        for (RibbonCornerRec& c : square)
            c.point.z = t;
        // The faces the level's right and left ends lie on.
        int16_t rightFace, leftFace;
        if (rising) {
            if (t < z.bottomR) {
                square[0].point.x = square[2].point.x = CalcIntercept(z.bottomR, z.bottomL, z.xL, t);
                rightFace = kRibbonLower;
            } else {
                rightFace = kRibbonRightEnd;
            }
            if (t <= z.topL) {
                leftFace = kRibbonLeftEnd;
            } else {
                square[1].point.x = square[3].point.x = CalcIntercept(z.topR, z.topL, z.xL, t);
                leftFace = kRibbonUpper;
            }
        } else {
            if (t <= z.topR) {
                rightFace = kRibbonRightEnd;
            } else {
                square[0].point.x = square[2].point.x = CalcIntercept(z.topR, z.topL, z.xL, t);
                rightFace = kRibbonUpper;
            }
            if (t <= z.bottomL) {
                square[1].point.x = square[3].point.x = CalcIntercept(z.bottomR, z.bottomL, z.xL, t);
                leftFace = kRibbonLower;
            } else {
                leftFace = kRibbonLeftEnd;
            }
        }
        for (RibbonCornerRec& c : square)
            User3dToLarge(&c.point, &c.large);
        // The edges in the cyclic order front, right end, back, left end.
        int16_t edges = 0;
        // A line is drawn just where its face is shown. If the level's right end lies on the lower
        // face and the eye is above the ribbon, kRibbonLower is not set and that edge is left out.
        if (faceFlags & kRibbonFront)
            edges |= 0x40;
        if (faceFlags & rightFace)
            edges |= 0x10;
        if (faceFlags & kRibbonBack)
            edges |= 0x80;
        if (faceFlags & leftFace)
            edges |= 0x20;
        return GridPolylines(square, edges, &graphic, &tag);
    });
}
