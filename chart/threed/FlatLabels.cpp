// FlatLabels.cpp - turning and shifting flat labels (see the header for the stored form of a turned label).
#include "chart/threed/FlatLabels.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/special/ProjectedLabels.h"
#include "drawing/core/ElementBounds.h"
#include "drawing/core/ElementTable.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Turns a laid-out label about a point and stores its new corners and bounds in the element.
// RotateTheFlatLabel centres a label on a position at a given angle; RotateAFlatLabel sets a
// quarter-turned one beside a point, using percentages and distances of the kind GetLabelShifts
// works out from a line's slope. Both read the text's size from defRect and write quarter turns
// through StoreTurnedBox, which replaces that box with two corners, so a label must come to them
// unturned.
constexpr double kPi = 3.14159265358979323846;

int32_t Sat32(int64_t value)
{
    return int32_t(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// NaN gives 0, and the limits are applied while the value is still a double, because casting one
// out of range is undefined.
int32_t Trunc32(double value)
{
    if (!(value == value))
        return 0;
    return int32_t(std::clamp(value, -2147483648.0, 2147483647.0));
}

// Writes the turned box of |e| whose bounds start at c: TL, TR, BL and the exact bounding rectangle (the
// caller widens the bounds where it must). h and w are the text's height and width.
void StoreTurnedBox(ElementRec* e, int16_t degrees, LargePointRec c, int32_t h, int32_t w)
{
    // Sums are taken wide and saturated: a damaged label or point gives an odd box, never an overflow.
    auto at = [&](int64_t dv, int64_t dh) { return LargePointRec{Sat32(c.v + dv), Sat32(c.h + dh)}; };
    // c is the top left of the bounds. With h 10, w 40 and c at v 100, h 200, a 90 degree turn
    // puts TL at (100, 210), TR at (140, 210) and BL at (100, 200), so the text reads downwards;
    // at 270 it reads upwards.
    LargePointRec tl{}, tr{}, bl{};
    int32_t sizeV = w, sizeH = h;
    switch (degrees) {
    case 90:
        tl = at(0, h);
        tr = at(w, h);
        bl = c;
        break;
    case 180:
        tl = at(h, w);
        tr = at(h, 0);
        bl = at(0, w);
        sizeV = h;
        sizeH = w;
        break;
    default:   // 270
        tl = at(w, 0);
        tr = c;
        bl = at(w, h);
        break;
    }
    // From here top and bottom are the v of TL and TR, not an ordered pair, so top may exceed
    // bottom.
    e->defRect = LargeRectRec{tl.v, tl.h, tr.v, tr.h};
    e->origin = bl;
    const LargePointRec far = at(sizeV, sizeH);
    e->bounds = LargeRectRec{c.v, c.h, far.v, far.h};
    e->flags |= kElemFlagTurned | kElemFlagRightAngleTurn;
}

}  // namespace

// The position becomes the middle of the width and of the height above the descent. With h 12,
// descent 2, w 40 and position v 100, h 200, angle 0 moves a box at the origin to top 95, left
// 180; at 90 the bounds start at v 80, h 193.
OSErr RotateTheFlatLabel(int16_t index, int16_t angle, LargePointRec position)
{
    ElementRec* e = ElementAt(theEHH, index);
    const int32_t h = Sat32(int64_t(e->defRect.bottom) - e->defRect.top);
    const int32_t w = Sat32(int64_t(e->defRect.right) - e->defRect.left);
    const int32_t d = e->polyOffset;
    const int32_t halfW = w / 2, halfAbove = Sat32((int64_t(h) - d) / 2);
    switch (angle) {
    case 0:
        OffsetLRect(&e->defRect, Sat32(int64_t(position.h) - halfW), Sat32(int64_t(position.v) - halfAbove));
        SetRectBounds(theEHH, index);
        return 0;
    case 90: {
        // TL (position.v - W/2, position.h + (H - D)/2) is the bounds' top-right corner.
        StoreTurnedBox(e, 90, LargePointRec{Sat32(int64_t(position.v) - halfW),
                                            Sat32(int64_t(position.h) + halfAbove - h)}, h, w);
        return 0;
    }
    case 180: {
        StoreTurnedBox(e, 180, LargePointRec{Sat32(int64_t(position.v) + halfAbove - h),
                                             Sat32(int64_t(position.h) + halfW - w)}, h, w);
        return 0;
    }
    case 270: {
        StoreTurnedBox(e, 270, LargePointRec{Sat32(int64_t(position.v) + halfW - w),
                                             Sat32(int64_t(position.h) - halfAbove)}, h, w);
        return 0;
    }
    default: break;
    }
    e->flags |= kElemFlagTurned;
    const double a = angle * kPi / 180.0;
    // v grows downwards, so a positive angle runs down the screen: 30 degrees ends about 5120
    // lower and 8868 to the right.
    const LargePointRec end{Trunc32(position.v + 10240.0 * std::sin(a)), Trunc32(position.h + 10240.0 * std::cos(a))};
    // Text running rightwards or straight up passes 0, other directions 180; 120 degrees ends to
    // the left and passes 180.
    const bool right = end.h > position.h || (end.h == position.h && end.v < position.v);
    return RotateLabelsOnLine(index, position, end, -w / 2, 0, right ? 0 : 180);
}

// percent is a share of the label's size, fixed a plain distance; an unlisted side leaves both at
// zero.
OSErr GetLabelShifts(LargePointRec from, LargePointRec to, int16_t side, LargePointRec* percent,
                     LargePointRec* fixed)
{
    const double dV = double(from.v) - double(to.v);
    const double dH = double(from.h) - double(to.h);
    // atan of a quotient with a zero divisor: +-infinity gives +-pi/2, 0/0 (a line of no length) gives 0.
    auto limited = [](double num, double den) {
        double q = num / den;
        if (q != q)
            q = 0;
        return std::clamp(std::atan(q), -kPi / 4, kPi / 4);
    };
    const double a1 = limited(dH, dV);
    const double a2 = limited(dV, dH);
    // The clamp to 45 degrees keeps f and g between 35 and 64. A level line gives g = 50, which
    // centres a label above or below it; an upright one gives f = 50.
    const int32_t f = int32_t(a1 < 0 ? 100 - 50 * std::cos(a1) : 50 * std::cos(a1));
    const int32_t g = int32_t(a2 < 0 ? 100 - 50 * std::cos(a2) : 50 * std::cos(a2));
    *percent = LargePointRec{};
    *fixed = LargePointRec{};
    switch (side) {
    case kDirectionUp:
    case kDirectionPlusZ:
        *percent = {-100, -g};
        *fixed = {-512, 0};
        break;
    case kDirectionDown:
    case kDirectionMinusZ:
        *percent = {0, g - 100};
        *fixed = {512, 0};
        break;
    case kDirectionLeft:
    case kDirectionPlusY:
    case kDirectionMinusX:
        *percent = {-f, -100};
        *fixed = {f < 40 ? 256 : f > 60 ? -256 : 0, -512};
        break;
    case kDirectionRight:
    case kDirectionPlusX:
    case kDirectionMinusY:
        *percent = {f - 100, 0};
        *fixed = {f < 40 ? -256 : f > 60 ? 256 : 0, 512};
        break;
    default: break;
    }
    return 0;
}

// Turn 2 is 90 degrees, 3 is 180 and anything else 270.
OSErr RotateAFlatLabel(int16_t index, int16_t turn, LargePointRec fixed, LargePointRec percent,
                       LargePointRec point)
{
    ElementRec* e = ElementAt(theEHH, index);
    const int32_t h = Sat32(int64_t(e->defRect.bottom) - e->defRect.top);
    const int32_t w = Sat32(int64_t(e->defRect.right) - e->defRect.left);
    const int16_t degrees = turn == 2 ? 90 : turn == 3 ? 180 : 270;
    const int32_t extentV = degrees == 180 ? h : w;
    const int32_t extentH = degrees == 180 ? w : h;
    // Percentages apply to the extents after turning. For w 400, h 100 at 90 degrees, percent
    // (-100, -50), fixed (-512, 0) and point (5000, 3000) give c = (4088, 2950).
    const LargePointRec c{Sat32(int64_t(point.v) + fixed.v + int64_t(extentV) * percent.v / 100),
                          Sat32(int64_t(point.h) + fixed.h + int64_t(extentH) * percent.h / 100)};
    StoreTurnedBox(e, degrees, c, h, w);
    e->bounds.bottom = Sat32(int64_t(e->bounds.bottom) + 256);
    e->bounds.right = Sat32(int64_t(e->bounds.right) + 256);
    return 0;
}
