// TickLines3D.cpp - the tick lines of a 3-D chart (see the header).
#include "chart/threed/TickLines3D.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/threed/ChartElements3d.h"
#include "chart/threed/FlatLabelLines3D.h"
#include "chart/threed/Frame3D.h"
#include "chart/threed/Globals3d.h"
#include "chart/threed/LabelSquelch3D.h"
#include "chart/threed/ProjectedLabels3D.h"
#include "chart/threed/ThreeDGeometry.h"
#include "chart/threed/TickListLooper.h"
#include "core/ListErrors.h"
#include "drawing/core/PolyList.h"

#include <cmath>

// Builds the tick marks along the twelve edges of the axis cube and starts the label lines that
// belong to them. BuildTickLabelLines clears the shared flag words, runs one builder per tick
// line, squelches labels and stores the visible lines in the format list. Each builder copies its
// row of kLines into a corner record and sends it through BuildTickCorner twice, majors before
// minors. That function picks anchor points and directions from the faces the walls show, and
// BuildTickLine turns each choice into one poly line element. Axes, options, eye and projection
// are read as globals and must be set up before.
int32_t VisibleTickLineFlags = 0;

namespace {

enum : int16_t { pX = kDir3dPlusX, pY = kDir3dPlusY, pZ = kDir3dPlusZ, mX = kDir3dMinusX, mY = kDir3dMinusY,
                 mZ = kDir3dMinusZ };
enum : int16_t { fpx = kFacePlusX, fmx = kFaceMinusX, fpy = kFacePlusY, fmy = kFaceMinusY, fpz = kFacePlusZ,
                 fmz = kFaceMinusZ };
enum : int16_t { Bot = kWallSlotBottom, Top = kWallSlotTop, Nor = kWallSlotNorth, Sou = kWallSlotSouth,
                 Eas = kWallSlotEast, Wes = kWallSlotWest };

// Indexed by wall slot, so the order must match the slot numbers: the X maximum (4) comes before
// the X minimum (5), as in WallCenterPoint.
constexpr uint32_t kSlotBits[6] = {kOpt3dWallZMin, kOpt3dWallZMax, kOpt3dWallYMin, kOpt3dWallYMax, kOpt3dWallXMax,
                                   kOpt3dWallXMin};

struct WallBlock {
    // One wall at the tick line. a and b are box corners: marks start at a, or at b on the wall's
    // outer edge. inner and end are face masks tested against the wall's faces; the remaining
    // fields are directions for the marks and the projected labels.
    int16_t slot, a, b, inner, end, innerMark, endA, endB, projA, projB, projBAlt;
};
struct LineConst {
    // Part numbers are stored positive and negated when used. axis is 1 for Y, 3 for X and 5 for
    // Z, the codes Offset3dPoint takes. cornerWall and corner name the box point used when both
    // walls are drawn; far and near name the reference corners for flat labels.
    int16_t major, minor, label, axis, cornerWall, corner, far, near;
    WallBlock walls[2];
};

// By tick line. Two entries break the pattern of the others as first written down: the east wall of line 8
// named -z as its inner face (a face no box shows, so that wall never offered its inner placement) and +Z
// as its alternative, and the north wall of line 10 named -y (its outer face) as its inner face. Both follow
// the pattern here: the inner face is the wall's face toward the data, the alternative the opposite of B.
constexpr LineConst kLines[12] = {
    {267, 268, 271, 5, Eas, 1, 3, 2, {{Nor, 2, 0, fpy, fpx, mX, mY, pY, pX, mY, pY},
                                      {Eas, 1, 0, fmx, fmy, pY, pX, mX, mY, pX, mX}}},
    {267, 268, 271, 5, Eas, 3, 1, 3, {{Eas, 3, 2, fmx, fpy, mY, pX, mX, pY, pX, mX},
                                      {Sou, 0, 2, fmy, fpx, mX, pY, mY, pX, pY, mY}}},
    {267, 268, 271, 5, Wes, 0, 2, 3, {{Nor, 3, 1, fpy, fmx, pX, mY, pY, mX, mY, pY},
                                      {Wes, 0, 1, fpx, fmy, pY, mX, pX, mY, mX, pX}}},
    {267, 268, 271, 5, Wes, 2, 0, 2, {{Wes, 2, 3, fpx, fpy, mY, mX, pX, pY, mX, pX},
                                      {Sou, 1, 3, fmy, fmx, pX, pY, mY, mX, pY, mY}}},
    {265, 266, 270, 1, Wes, 4, 2, 3, {{Top, 1, 5, fmz, fmx, pX, pZ, mZ, mX, pZ, mZ},
                                      {Wes, 4, 5, fpx, fpz, mZ, mX, pX, pZ, mX, pX}}},
    {265, 266, 270, 1, Wes, 0, 2, 3, {{Bot, 5, 1, fpz, fmx, pX, mZ, pZ, mX, mZ, pZ},
                                      {Wes, 0, 1, fpx, fmz, pZ, mX, pX, mZ, mX, pX}}},
    {265, 266, 270, 1, Eas, 5, 7, 7, {{Top, 0, 4, fmz, fpx, mX, pZ, mZ, pX, pZ, mZ},
                                      {Eas, 5, 4, fmx, fpz, mZ, pX, mX, pZ, pX, mX}}},
    {265, 266, 270, 1, Eas, 1, 3, 3, {{Bot, 4, 0, fpz, fpx, mX, mZ, pZ, pX, mZ, pZ},
                                      {Eas, 1, 0, fmx, fmz, pZ, pX, mX, mZ, pX, mX}}},
    {263, 264, 269, 3, Nor, 7, 3, 7, {{Nor, 7, 5, fpy, fpz, mZ, mY, pY, pZ, mY, pY},
                                      {Top, 1, 5, fmz, fmy, pY, pZ, mZ, mY, pZ, mZ}}},
    {263, 264, 269, 3, Nor, 3, 7, 3, {{Nor, 3, 1, fpy, fmz, pZ, mY, pY, mZ, mY, pY},
                                      {Bot, 5, 1, fpz, fmy, pY, mZ, pZ, mY, mZ, pZ}}},
    {263, 264, 269, 3, Sou, 5, 1, 5, {{Sou, 5, 7, fmy, fpz, mZ, pY, mY, pZ, pY, mY},
                                      {Top, 3, 7, fmz, fpy, mY, pZ, mZ, pY, pZ, mZ}}},
    {263, 264, 269, 3, Sou, 1, 5, 1, {{Sou, 1, 3, fmy, fmz, pZ, pY, mY, mZ, pY, mY},
                                      {Bot, 7, 3, fpz, fpy, mY, mZ, pZ, pY, mZ, pZ}}},
};

// Only the low byte decides: 2000 (0x7D0) is a failure, while a status such as 256 passes.
bool Failed(OSErr err)
{
    return (err & 0xFF) != 0;
}

const AxisRec* Axis(int16_t axis)
{
    return GetAxisRecordPtr(axis);
}

LargePointRec Project(Point3dRec p)
{
    LargePointRec out{};
    User3dToLarge(&p, &out);
    return out;
}

// The ends of the projected edge through anchor along axis.
void EdgeEnds(const Point3dRec* anchor, int16_t axis, LargePointRec* l1, LargePointRec* l2)
{
    // Only the coordinate along axis is replaced, so whatever value the anchor holds there has no
    // effect.
    Point3dRec p = *anchor;
    SetPoint3dCoordinate(&p, axis, Axis(axis)->alpha.value);
    *l1 = Project(p);
    SetPoint3dCoordinate(&p, axis, Axis(axis)->omega.value);
    *l2 = Project(p);
}

// Finds on which side of the projected edge the flat marks go: away from the reference point. A
// trial point is set straight up from (or to the right of) the edge's start; if it falls on the
// reference's side, the opposite direction is answered. With a level edge and the reference above
// it, the trial point is above too, so the answer is down.
int16_t FlatDecision(const Point3dRec* anchor, const Point3dRec* reference, int16_t axis, int16_t wall,
                     bool vertical)
{
    if (!anchor || !reference)
        return 0;
    LargePointRec l1, l2;
    EdgeEnds(anchor, axis, &l1, &l2);
    LargePointRec r = Project(*reference);
    LargePointRec t = l1;
    // Only the side matters, not the distance. The step is taken in 64 bits and clamped, because a
    // coordinate near the 32-bit limit would overflow.
    if (vertical)
        t.v = int32_t(std::max<int64_t>(INT32_MIN, int64_t(t.v) - 10000));
    else
        t.h = int32_t(std::min<int64_t>(INT32_MAX, int64_t(t.h) + 10000));
    int16_t s = Sidedness(l1, l2, r);
    // A reference lying on the edge's line tells no side, so the centre of the wall stands in for
    // it.
    if (s == 0) {
        Point3dRec centre;
        WallCenterPoint(wall, &centre);
        r = Project(centre);
        s = Sidedness(l1, l2, r);
    }
    const int16_t side = Sidedness(l1, l2, t);
    // The edge itself runs in the tested direction, or has no length on the screen; marks that way
    // would lie along it, so no direction is answered.
    if (side == 0)
        return 0;
    if (side == s)
        return vertical ? kDir3dDown : kDir3dLeft;
    return vertical ? kDir3dUp : kDir3dRight;
}

OSErr RunTickLine(const WallSetRec* block, int16_t line)
{
    TickCornerRec corner;
    GetTickCornerRec(line, &corner);
    corner.tickPart = corner.majorTickPart;
    corner.majorPass = 1;
    if (OSErr err = BuildTickCorner(block, &corner))
        return err;
    // The same record serves the second pass, so a flat direction found for the majors is kept and
    // the minor marks point the same way.
    corner.tickPart = kLines[line - 1].minor;
    corner.majorPass = 0;
    return BuildTickCorner(block, &corner);
}

}  // namespace

// The record is cleared first, so a line outside 1 to 12 answers 0 with an empty record, and the
// flat directions start at 0, meaning not yet decided. The caller still has to set tickPart and
// majorPass.
int16_t GetTickCornerRec(int16_t line, TickCornerRec* out)
{
    *out = TickCornerRec{};
    if (line < 1 || line > 12)
        return 0;
    const LineConst& c = kLines[line - 1];
    out->majorTickPart = c.major;
    out->labelPart = c.label;
    out->axis = c.axis;
    out->line = line;
    out->cornerWall = c.cornerWall;
    out->corner = c.corner;
    out->farCorner = c.far;
    out->nearCorner = c.near;
    for (int k = 0; k < 2; ++k) {
        const WallBlock& w = c.walls[k];
        TickCornerWallRec& o = out->walls[k];
        o.wallBit = kSlotBits[w.slot];
        o.slot = w.slot;
        o.cornerA = w.a;
        o.cornerB = w.b;
        o.innerFace = w.inner;
        o.innerMark = w.innerMark;
        o.endFace = w.end;
        o.endMarkA = w.endA;
        o.endMarkB = w.endB;
        o.projectedA = w.projA;
        o.projectedB = w.projB;
        o.projectedBAlt = w.projBAlt;
    }
    return 1;
}

OSErr BuildNorthEastTLL(const WallSetRec* block) { return RunTickLine(block, 1); }
OSErr BuildSouthEastTLL(const WallSetRec* block) { return RunTickLine(block, 2); }
OSErr BuildNorthWestTLL(const WallSetRec* block) { return RunTickLine(block, 3); }
OSErr BuildSouthWestTLL(const WallSetRec* block) { return RunTickLine(block, 4); }
OSErr BuildTopWestTLL(const WallSetRec* block) { return RunTickLine(block, 5); }
OSErr BuildBottomWestTLL(const WallSetRec* block) { return RunTickLine(block, 6); }
OSErr BuildTopEastTLL(const WallSetRec* block) { return RunTickLine(block, 7); }
OSErr BuildBottomEastTLL(const WallSetRec* block) { return RunTickLine(block, 8); }
OSErr BuildNorthTopTLL(const WallSetRec* block) { return RunTickLine(block, 9); }
OSErr BuildNorthBottomTLL(const WallSetRec* block) { return RunTickLine(block, 10); }
OSErr BuildSouthTopTLL(const WallSetRec* block) { return RunTickLine(block, 11); }
OSErr BuildSouthBottomTLL(const WallSetRec* block) { return RunTickLine(block, 12); }

OSErr BuildTickLabelLines(const WallSetRec* block)
{
    // Both words are only added to while the lines are built, so bits of an earlier build would
    // survive without this reset.
    LabelMoveToBackFlags = 0;
    VisibleTickLineFlags = 0;
    using Builder = OSErr (*)(const WallSetRec*);
    // Northern lines come before southern ones in the first four, so the order is 1, 3, 2, 4 and
    // then 5 to 12.
    static constexpr Builder kOrder[12] = {
        BuildNorthEastTLL, BuildNorthWestTLL, BuildSouthEastTLL, BuildSouthWestTLL, BuildTopWestTLL,
        BuildBottomWestTLL, BuildTopEastTLL, BuildBottomEastTLL, BuildNorthTopTLL, BuildNorthBottomTLL,
        BuildSouthTopTLL, BuildSouthBottomTLL,
    };
    for (Builder b : kOrder)
        if (OSErr err = b(block))
            return err;
    // Squelching follows the loop because it needs the label lines of all twelve tick lines in
    // place.
    if (OSErr err = LabelSquelching())
        return err;
    // Bit n stands for tick line n, so bit 0 stays clear.
    const int32_t flags = VisibleTickLineFlags;
    if (OSErr err = SetFormat(kPartDrawnTicks3DInfo, 0, 0, &flags, sizeof flags); err > 0)
        return err;
    return noErr;
}

OSErr BuildTickCorner(const WallSetRec* block, TickCornerRec* corner)
{
    const int16_t line = corner->line, axis = corner->axis;
    const int16_t tickPart = int16_t(-corner->tickPart), labelPart = int16_t(-corner->labelPart);
    if (OSErr err = GetFormat(tickPart, line, 0, &corner->format, sizeof corner->format); err > 0)
        return err;
    // The choice between flat and projected directions is read from the major format in both
    // passes, which keeps minor marks in line with the majors. The format of the pass itself
    // governs the inner and end marks, the length and whether marks are shown.
    Tick3dFormatRec major{};
    if (OSErr err = GetFormat(int16_t(-corner->majorTickPart), line, 0, &major, sizeof major); err > 0)
        return err;
    const Tick3dFormatRec& format = corner->format;
    const int16_t pass = corner->majorPass;
    auto marks = [&](const Point3dRec& at, int16_t direction) {
        return BuildTickLine(axis, tickPart, line, pass, &format, &at, direction);
    };
    const uint32_t bit = uint32_t(1) << (line & 31);
    const bool firstOn = Options3d.flags & corner->walls[0].wallBit;
    const bool secondOn = Options3d.flags & corner->walls[1].wallBit;
    if (firstOn && secondOn) {
        // An inside corner between two drawn walls: marks along both walls, never labels.
        if (corner->cornerWall < 0 || corner->cornerWall > 5 || corner->corner < 0 || corner->corner > 7)
            return noErr;
        const Point3dRec p = block->walls[corner->cornerWall].box[corner->corner];
        if (format.flags & k3dTicksInner)
            for (const TickCornerWallRec& w : corner->walls)
                if (OSErr err = marks(p, w.innerMark); Failed(err))
                    return err;
        // Leaving here keeps the line's bit out of VisibleTickLineFlags.
        return noErr;
    }
    // At most one wall gets past the test below, since the case of two drawn walls has returned.
    // The reference matters: flat directions are written back into the record for the next pass.
    for (TickCornerWallRec& w : corner->walls) {
        if (!(Options3d.flags & w.wallBit))
            continue;
        VisibleTickLineFlags |= int32_t(bit);
        const WallRec& wall = block->walls[w.slot];
        const int16_t e = int16_t(wall.facingFaces & w.endFace);
        // The sum acts as a union of the two faces, which holds while they are different single
        // bits.
        const int16_t v = int16_t(wall.visibleFaces & (w.endFace + w.innerFace));
        Point3dRec p = wall.box[w.cornerA], q = wall.box[w.cornerB];
        // The coordinate along the axis is cleared so that a tick's own value can be added to it
        // later.
        SetPoint3dCoordinate(&p, axis, 0);
        SetPoint3dCoordinate(&q, axis, 0);
        // Inner marks start at corner A alone, while end marks are drawn from both corners, each
        // in its own direction.
        if ((format.flags & k3dTicksInner) && (wall.visibleFaces & w.innerFace))
            if (OSErr err = marks(p, w.innerMark); Failed(err))
                return err;
        if ((format.flags & k3dTicksEnd) && (wall.visibleFaces & w.endFace)) {
            if (OSErr err = marks(p, w.endMarkA); Failed(err))
                return err;
            if (OSErr err = marks(q, w.endMarkB); Failed(err))
                return err;
        }
        // Marks and labels move to corner B only when the option asks for it and the end face is
        // turned to the viewer; otherwise they stay at corner A, provided the end or inner face is
        // visible.
        const bool outer = (Options3d.flags & kOpt3dTicksOnOuterEdge) && e != 0;
        if (Options3d.flags & kOpt3dFlatLabels) {
            LabelMoveToBackFlags |= int32_t(bit);
            const Point3dRec* anchor = nullptr;
            const Point3dRec* reference = nullptr;
            if (outer) {
                anchor = &q;
                reference = &wall.box[corner->farCorner & 7];
            } else if (v != 0) {
                anchor = &p;
                reference = &wall.box[corner->nearCorner & 7];
            }
            // The format flags are only wishes: a direction also needs a positive answer from the
            // determination, which is 0 when there is no anchor.
            bool horizontal = major.flags & k3dTicksFlatH;
            bool vertical = major.flags & k3dTicksFlatV;
            if (horizontal && w.flatHorizontal <= 0)
                w.flatHorizontal = FlatHorizontalDetermination(anchor, reference, axis, w.slot);
            horizontal = horizontal && w.flatHorizontal > 0;
            if (vertical && w.flatVertical <= 0)
                w.flatVertical = FlatVerticalDetermination(anchor, reference, axis, w.slot);
            vertical = vertical && w.flatVertical > 0;
            // Both directions are possible, so the slope of the edge on the screen leaves just
            // one.
            if (horizontal && vertical) {
                horizontal = FlatAutoDetermination(anchor, axis) != 0;
                vertical = !horizontal;
            }
            // Neither edge of the wall can carry labels; inner and end marks drawn above remain.
            if (!anchor)
                continue;
            if (horizontal)
                if (OSErr err = marks(*anchor, w.flatHorizontal); Failed(err))
                    return err;
            if (vertical)
                if (OSErr err = marks(*anchor, w.flatVertical); Failed(err))
                    return err;
            // Labels are built in the major pass only, or the minor pass would repeat them.
            if (pass) {
                if (horizontal)
                    if (OSErr err = BuildFlatLabelLine(axis, labelPart, line, &format, anchor, w.flatHorizontal, 0);
                        Failed(err))
                        return err;
                if (vertical)
                    if (OSErr err = BuildFlatLabelLine(axis, labelPart, line, &format, anchor, w.flatVertical, 0);
                        Failed(err))
                        return err;
            }
            continue;
        }
        bool a = major.flags & k3dTicksProjectedA;
        bool b = major.flags & k3dTicksProjectedB;
        // With both directions allowed, one is kept, so at most one entry of directions is set
        // below.
        if (a && b) {
            a = ProjectedAutoDetermination(&p, axis, w.projectedA, w.projectedB) != 0;
            b = !a;
        }
        if (LabelsInBack(a ? w.projectedA : w.projectedB) == 1)
            LabelMoveToBackFlags |= int32_t(bit);
        const Point3dRec* at = nullptr;
        int16_t directions[2] = {0, 0};
        if (outer) {
            at = &q;
            directions[0] = a ? w.projectedA : 0;
            directions[1] = b ? w.projectedB : 0;
        } else if (v != 0) {
            at = &p;
            directions[0] = a ? w.projectedA : 0;
            // When the end face is turned away, B is replaced by its alternative, the opposite
            // direction.
            directions[1] = b ? (e != 0 ? w.projectedB : w.projectedBAlt) : 0;
        }
        if (!at)
            continue;
        for (int16_t d : directions)
            if (d)
                if (OSErr err = marks(*at, d); Failed(err))
                    return err;
        if (pass)
            for (int16_t d : directions)
                if (d)
                    if (OSErr err = BuildProjectedLabelLine(axis, labelPart, line, &format, at, d, 0); Failed(err))
                        return err;
    }
    return noErr;
}

// Answers 1 when c lies left of the directed line a to b on the screen (v downward), -1 when
// right, 0 on the line or when a equals b. For a at (0,0), b 10 to the right and c 3 above the
// line, the product difference is 30, so the answer is 1.
int16_t Sidedness(LargePointRec a, LargePointRec b, LargePointRec c)
{
    const int64_t bv = int64_t(b.v) - a.v, bh = int64_t(b.h) - a.h;
    const int64_t cv = int64_t(c.v) - a.v, ch = int64_t(c.h) - a.h;
    // Each difference fits 33 bits, each product 66: the difference of the products is taken in 128 bits.
    const __int128 cross = __int128(bv) * ch - __int128(cv) * bh;
    return cross < 0 ? -1 : cross > 0 ? 1 : 0;
}

void WallCenterPoint(int16_t wall, Point3dRec* point)
{
    // Starting from the cube's centre, one coordinate is moved onto the wall's plane; a number
    // outside 0 to 5 leaves the centre of the cube.
    GetChartVolumnCenter(point);
    switch (wall) {
    case 0: point->z = AxisZ.alpha.value; break;
    case 1: point->z = AxisZ.omega.value; break;
    case 2: point->y = AxisY.alpha.value; break;
    case 3: point->y = AxisY.omega.value; break;
    case 4: point->x = AxisX.omega.value; break;
    case 5: point->x = AxisX.alpha.value; break;
    default: break;
    }
}

// Answers up, down or 0; the horizontal counterpart answers left, right or 0.
int16_t FlatVerticalDetermination(const Point3dRec* anchor, const Point3dRec* reference, int16_t axis, int16_t wall)
{
    return FlatDecision(anchor, reference, axis, wall, true);
}

int16_t FlatHorizontalDetermination(const Point3dRec* anchor, const Point3dRec* reference, int16_t axis,
                                    int16_t wall)
{
    return FlatDecision(anchor, reference, axis, wall, false);
}

int16_t FlatAutoDetermination(const Point3dRec* anchor, int16_t axis)
{
    if (!anchor)
        return 0;
    LargePointRec l1, l2;
    EdgeEnds(anchor, axis, &l1, &l2);
    const int64_t h = std::llabs(int64_t(l2.h) - l1.h), v = std::llabs(int64_t(l2.v) - l1.v);
    // 1 asks for horizontal marks, on an edge taller than wide. An edge 300 wide and 100 high
    // answers 0, as does a tie, and gets vertical marks.
    return h < v ? 1 : 0;
}

// Picks the direction that changes depth less, so the marks lie flatter to the screen and look
// less shortened. With depths 10 at the edge, 10.5 along A and 13 along B, the changes are 0.5 and
// 3, so A wins with 1; a tie also gives A.
int16_t ProjectedAutoDetermination(const Point3dRec* anchor, int16_t axis, int16_t directionA, int16_t directionB)
{
    Point3dRec p = *anchor;
    SetPoint3dCoordinate(&p, axis, Axis(axis)->alpha.value);
    auto depth = [](Point3dRec q) {
        LargePointRec ignored;
        User3dToLarge(&q, &ignored);
        // In perspective the projection is called for the depth it leaves in the global TP, which
        // must be read before the next projection overwrites it.
        if (PerspectiveOn)
            return TP.z;
        double d = 0;
        DistanceToEye(&q, &d);
        return d;
    };
    auto moved = [&](int16_t direction) {
        double length = 2000;
        // The trial length is converted for each direction separately, because the axes can have
        // different scales and equal user lengths would not compare. Only cube directions may come
        // here: a screen direction would make Offset3dPoint write through the null pointer.
        ScaleFromLCS(&length, int16_t(-direction));
        Point3dRec q = p;
        Offset3dPoint(&q, nullptr, int16_t(-direction), length);
        return q;
    };
    const double dp = depth(p), da = depth(moved(directionA)), db = depth(moved(directionB));
    return std::fabs(db - dp) >= std::fabs(da - dp) ? 1 : 0;
}

// Tells whether the eye has not yet passed the cube's side in the given direction. With X ending
// at 10, +X answers 1 for an eye at x = 4 and 0 for one at 25. Screen directions answer 0.
int16_t LabelsInBack(int16_t direction)
{
    switch (direction) {
    case kDir3dPlusX: return AxisX.omega.value > userEye.x;
    case kDir3dPlusY: return AxisY.omega.value > userEye.y;
    case kDir3dPlusZ: return AxisZ.omega.value > userEye.z;
    case kDir3dMinusX: return userEye.x > AxisX.alpha.value;
    case kDir3dMinusY: return userEye.y > AxisY.alpha.value;
    case kDir3dMinusZ: return userEye.z > AxisZ.alpha.value;
    default: return 0;
    }
}

OSErr BuildTickLine(int16_t axis, int16_t partId, int16_t series, int16_t major, const Tick3dFormatRec* format,
                    const Point3dRec* anchor, int16_t direction)
{
    if (!(format->flags & k3dTicksShown))
        return noErr;
    Point3dRec base = *anchor;
    SetPoint3dCoordinate(&base, axis, 0);
    double length = format->length;
    // Directions 1 to 4 are screen directions and keep the length in large coordinates; the others
    // move in user units, so the length is converted first.
    if (direction > 4)
        ScaleFromLCS(&length, int16_t(-direction));
    const AxisRec* record = Axis(axis);
    bool majors = major != 0;
    // This axis flag swaps the two tick lists: the major pass then walks the minors and the minor
    // pass the majors.
    if (record->flags & 0x400000)
        majors = !majors;
    TickListLooperRec looper;
    // The looper is set up before the list item is opened, so a failure here leaves no item to
    // close.
    if (OSErr err = InitTickListLooper(&looper, majors ? kTickLoopMajors : kTickLoopMinors, axis,
                                       record->gridThinning, record->firstTickOffset, 1))
        return err;
    const int32_t item = OpenPolyListItem();
    if (item < 0)
        return kListNoMemory;
    TickEntryRec entry{};
    while (GetNextTickListEntry(&looper, &entry) >= 0) {
        Point3dRec at = base;
        // The positive axis number moves the point along its axis, and since base is 0 there, it
        // lands exactly on the tick's value.
        Offset3dPoint(&at, nullptr, axis, entry.value.value);
        LargePointRec from{}, tip{};
        User3dToLarge(&at, &from);
        // Screen marks are shifted after projection and keep one length. Cube marks are moved
        // before projection, so their tips follow the perspective; at is a fresh copy of base for
        // each tick, so the shift does not add up.
        if (direction <= 4) {
            tip = from;
            Offset3dPoint(nullptr, &tip, int16_t(-direction), length);
        } else {
            Offset3dPoint(&at, nullptr, int16_t(-direction), length);
            User3dToLarge(&at, &tip);
        }
        // Each tick adds two points, foot then tip, v before h. If either is refused, the item is
        // closed before the error is returned.
        if (AddPolyListItem(from.v, from.h) != 0 || AddPolyListItem(tip.v, tip.h) != 0) {
            ClosePolyListItem();
            return ListError != noErr ? ListError : OSErr(kListNoMemory);
        }
    }
    const ChartInfoRec info{partId, series, 0};
    // All ticks of the pass share this one element, filed under the part number and the tick line;
    // a negative index is reported as lack of memory.
    const int16_t index = BuildPolyLineElement(&format->graphic, &info, item);
    return index < 0 ? OSErr(kListNoMemory) : OSErr(0);
}
