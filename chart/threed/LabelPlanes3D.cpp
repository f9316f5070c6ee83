// LabelPlanes3D.cpp - label planes of projected 3-D labels (see the header).
#include "chart/threed/LabelPlanes3D.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/special/ProjectedLabels.h"
#include "chart/threed/Globals3d.h"
#include "chart/threed/ThreeDGeometry.h"
#include "drawing/core/ElementTable.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Chooses how a label lies in the 3-D cube and projects it onto the screen. A plane is a pair of
// directions, right and up, coded 5 to 10. Auto3dTwist turns the plane about its right direction,
// Auto3dRotation picks a quarter turn within it, and both decide by projecting short probe steps
// from the anchor. RotateTheProjectedLabel applies a turn to the element, and PerspectiviseALabel
// replaces the element's flat corners with projected ones. Depth is read from the shared TP after
// a projection, so another projection in between would change the answer.
constexpr double kPi = 3.14159265358979323846;
constexpr double kProbe = 18432;   // 72 points

// NaN has to be caught first because clamp would pass it on, and converting NaN or an out-of-range
// double to int32_t is undefined.
int32_t Trunc32(double value)
{
    if (!(value == value))
        return 0;
    return int32_t(std::clamp(value, -2147483648.0, 2147483647.0));
}

// q moved by length large units along direction (5 to 10), converted to user units along its axis.
void MoveAlong(Point3dRec* q, int16_t direction, double length)
{
    ScaleFromLCS(&length, int16_t(-direction));
    Offset3dPoint(q, nullptr, int16_t(-direction), length);
}

LargePointRec Project(Point3dRec p)
{
    LargePointRec out{};
    User3dToLarge(&p, &out);
    return out;
}

int16_t AxisUp(int16_t axis)
{
    switch (axis) {
    case 1: return kDir3dPlusY;
    case 3: return kDir3dPlusX;
    case 5: return kDir3dPlusZ;
    default: return 0;
    }
}

// Quarter turns exact: sin(pi) is not 0 in doubles.
double CleanSine(double x)
{
    return std::fabs(x) < 1e-12 ? 0.0 : x;
}

}  // namespace

void Base3dOrientation(LabelPlaneRec* plane, int16_t axis, const Point3dRec*, int16_t direction)
{
    // An axis other than 1, 3 or 5 leaves the plane as the caller set it.
    const int16_t up = AxisUp(axis);
    if (up == 0)
        return;
    plane->right = direction;
    plane->up = up;
}

int16_t GetNormalDirection(int16_t a, int16_t b)
{
    enum : int16_t { pX = 5, pY, pZ, mX, mY, mZ };
    // Rows are a and columns b, in the order +X, +Y, +Z, -X, -Y, -Z. +X with +Y gives -Z and
    // swapping the two gives +Z, so argument order matters; parallel or opposite directions give
    // 0.
    static constexpr int16_t kNormals[6][6] = {
        {0, mZ, pY, 0, pZ, mY}, {pZ, 0, mX, mZ, 0, pX}, {mY, pX, 0, pY, mX, 0},
        {0, pZ, mY, 0, mZ, pY}, {mZ, 0, pX, pZ, 0, mX}, {pY, mX, 0, mY, pX, 0},
    };
    if (a < 5 || a > 10 || b < 5 || b > 10)
        return 0;
    return kNormals[a - 5][b - 5];
}

int16_t GetNormalAxis(int16_t a, int16_t b)
{
    // The sign of the normal is dropped, so the order of a and b does not matter here.
    switch (GetNormalDirection(a, b)) {
    case kDir3dPlusX: case kDir3dMinusX: return 3;
    case kDir3dPlusY: case kDir3dMinusY: return 1;
    case kDir3dPlusZ: case kDir3dMinusZ: return 5;
    default: return 0;
    }
}

double OrientationZ(const LabelPlaneRec* plane, const Point3dRec* point)
{
    LargePointRec ignored;
    User3dToLarge(point, &ignored);
    // Has to be saved before the second projection overwrites TP. The result is the depth change
    // of a probe step along the plane's normal.
    const double before = TP.z;
    Point3dRec q = *point;
    MoveAlong(&q, GetNormalDirection(plane->right, plane->up), kProbe);
    User3dToLarge(&q, &ignored);
    return TP.z - before;
}

int16_t Auto3dTwist(LabelPlaneRec* plane, int16_t axis, const Point3dRec* anchor, int16_t direction, uint32_t flags)
{
    LabelPlaneRec candidates[4];
    candidates[0] = *plane;
    Base3dOrientation(&candidates[0], axis, anchor, direction);
    // Each candidate's up is the normal of the one before, a quarter turn about the fixed right.
    // From right +X and up +Y the ups run +Y, -Z, -Y, +Z, so candidates 0 and 2 face opposite
    // ways, as do 1 and 3.
    for (int k = 1; k < 4; ++k)
        candidates[k] = LabelPlaneRec{candidates[0].right,
                                      GetNormalDirection(candidates[0].right, candidates[k - 1].up)};
    double z[4];
    for (int k = 0; k < 4; ++k)
        z[k] = OrientationZ(&candidates[k], anchor);
    // Keeps the candidate with the smaller depth change from each opposite pair. Flag 0x10 forces
    // the first pair and 0x20 the second; without them the smaller of the two winners is taken.
    const int a = z[2] > z[0] ? 0 : 2;
    const int b = z[3] > z[1] ? 1 : 3;
    int chosen;
    if (flags & 0x10)
        chosen = a;
    else if (flags & 0x20)
        chosen = b;
    else
        chosen = z[b] > z[a] ? a : b;
    *plane = candidates[chosen];
    return int16_t(chosen * 90);
}

int16_t Auto3dRotation(const LabelPlaneRec* plane, int16_t, const Point3dRec* anchor, int16_t alongAllowed,
                       int16_t mode)
{
    const int16_t r = plane->right, u = plane->up;
    // The label's frame turned by 0, 90, 180 and 270 degrees within the plane. In frames 1 and 3
    // the text runs along the plane's up direction or against it.
    const LabelPlaneRec frames[4] = {
        {r, u}, {SwitchDirection(u), r}, {SwitchDirection(r), SwitchDirection(u)}, {u, SwitchDirection(r)},
    };
    const LargePointRec origin = Project(*anchor);
    int16_t found[2] = {-1, -1};
    int16_t count = 0;
    double rightRise[4] = {};
    for (int16_t k = 0; k < 4; ++k) {
        Point3dRec q = *anchor;
        MoveAlong(&q, frames[k].right, kProbe);
        rightRise[k] = double(Project(q).v) - origin.v;
        q = *anchor;
        MoveAlong(&q, frames[k].up, kProbe);
        const double upRise = double(Project(q).v) - origin.v;
        // Screen v grows downward, so a negative rise means the frame's up points up on the
        // screen. The count test keeps a third match from writing past found.
        if (upRise < 0 && count < 2)
            found[count++] = k;
    }
    if (count == 0)
        return 0;
    if (count == 1)
        return int16_t(found[0] * 90);
    const int16_t first = found[0], second = found[1];
    const bool firstAlong = first == 1 || first == 3, secondAlong = second == 1 || second == 3;
    // A nonzero mode prefers a frame running along the up direction and overrides alongAllowed.
    if (mode != 0)
        return int16_t((firstAlong ? first : second) * 90);
    // The frame whose text line rises or falls less on the screen wins, and a tie takes the
    // second. Rises of 3000 and 9000 pick the first, unless it runs along the up direction and
    // alongAllowed is 0.
    const double f = std::fabs(rightRise[first]), g = std::fabs(rightRise[second]);
    int16_t choice;
    if (f < g)
        choice = (!alongAllowed && firstAlong) ? second : first;
    else
        choice = (!alongAllowed && secondAlong) ? first : second;
    return int16_t(choice * 90);
}

OSErr RotateTheProjectedLabel(int16_t index, int16_t rotation, LargePointRec position)
{
    ElementRec* e = ElementAt(theEHH, index);
    e->flags |= kElemFlagTurned;
    const int32_t w = Trunc32(double(e->defRect.right) - e->defRect.left);
    const double a = rotation * kPi / 180.0;
    const double s = std::sin(a), c = std::cos(a);
    // A second point 10240 units from position gives the line its direction. As v grows downward,
    // a rotation of 90 puts it straight below.
    const LargePointRec end{Trunc32(position.v + 10240.0 * s), Trunc32(position.h + 10240.0 * c)};
    // The turn is the one asked for, whichever way it reads on the local frame: the plane decides how the
    // label faces the viewer. (Turning along a line on the screen would keep text from reading backward.)
    return TurnLabelOnLine(index, position, end, -w / 2, 0, 0, CleanSine(s), CleanSine(c));
}

int16_t PerspectiviseAPoint(const LabelPlaneRec* plane, const Point3dRec* anchor, LargePointRec* point)
{
    // On entry point holds an offset in the label's own frame, h along right and v downward: v =
    // -100, h = 300 moves 300 right and 100 up. The last projection overwrites it with the screen
    // position.
    Point3dRec q = *anchor;
    MoveAlong(&q, plane->right, point->h);
    MoveAlong(&q, plane->up, -double(point->v));
    User3dToLarge(&q, point);
    // TP.z is that of the projection just made. A depth of 0 or less counts as behind the eye only
    // in perspective.
    return PerspectiveOn && TP.z <= 0 ? 1 : 0;
}

OSErr PerspectiviseALabel(int16_t index, const LabelPlaneRec* plane, const Point3dRec* anchor)
{
    ElementRec* e = ElementAt(theEHH, index);
    // defRect is not used as a box here: its two pairs are the top left and top right corners, and
    // origin is the bottom left.
    LargePointRec tl{e->defRect.top, e->defRect.left}, tr{e->defRect.bottom, e->defRect.right}, bl = e->origin;
    // The fourth corner completes the parallelogram: (0, 0), (0, 400) and (100, 0) as v, h give
    // (100, 400). It must be worked out before projecting, because perspective does not keep the
    // sides parallel.
    LargePointRec br{Trunc32(double(tr.v) + bl.v - tl.v), Trunc32(double(tr.h) + bl.h - tl.h)};
    int16_t behind = 0;
    for (LargePointRec* p : {&tl, &tr, &bl, &br})
        behind |= PerspectiviseAPoint(plane, anchor, p);
    // One corner behind the eye collapses the whole label to a single point instead of drawing a
    // distorted shape.
    if (behind)
        bl = tr = br = tl;
    e = ElementAt(theEHH, index);
    // The same fields now hold screen positions, so a second call would take them for offsets and
    // project them again.
    e->defRect = LargeRectRec{tl.v, tl.h, tr.v, tr.h};
    e->origin = bl;
    // The projected corners may come in any order, so the bounds start at one corner and grow to
    // take in the other three.
    LargeRectRec bounds{tl.v, tl.h, tl.v, tl.h};
    for (const LargePointRec& p : {tr, bl, br})
        AddToLCSBound(&bounds, &p);
    e->bounds = bounds;
    return noErr;
}
