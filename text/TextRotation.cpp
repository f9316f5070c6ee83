// TextRotation.cpp - the rotation record of a turned text element: filling it for a rectangle and an angle,
// keeping it in step with the element's rectangle, and the rectangle before the turn.
#include "text/TextElementClass.h"

#include "drawing/core/LargeCoords.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr double piOver180 = 3.14159265358979323846 / 180.0;
constexpr int32_t kCornerReach = 1024;   // 4 points
// Passed as the angle of SetRotationInfo to keep the record's present one. It cannot double as a
// real angle: reduced modulo 360 it would mean 352.
constexpr int16_t kKeepAngle = -32768;

bool IsFreelyRotated(uint32_t flags)
{
    return (flags & kElemFlagTurned) && !(flags & kElemFlagRightAngleTurn);
}

int32_t Clamp32(int64_t v)
{
    return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

// Sine and cosine must be finite and within -1 to 1, the angle 0 to 359 and the rectangle not
// empty. Bounds, centre and corners are not looked at, so users of those make their own checks.
bool IsSoundRotation(const TxRotationInfo& r)
{
    auto unit = [](double v) { return std::isfinite(v) && v >= -1.0 && v <= 1.0; };
    return unit(r.sine) && unit(r.cosine) && r.angle >= 0 && r.angle < 360 && r.rect.bottom > r.rect.top
        && r.rect.right > r.rect.left;
}

bool ElementRotation(const ElementRec* element, TxRotationInfo* out)
{
    // Read into a local first, so *out keeps its old contents when the answer is false.
    TxRotationInfo r;
    if (!element || !TXGetPackedRotation(element->data, &r) || !IsSoundRotation(r))
        return false;
    *out = r;
    return true;
}

// A nonzero angle replaces the sine and cosine passed in; with 0 they are used as given. dy is
// negated because v grows downwards, and a positive angle turns clockwise on screen: around (0,
// 0), the point v 0, h 100 turned by 90 lands at v 100, h 0.
void RotateFirstPointAroundSecond(LargePointRec* p, LargePointRec centre, double sine, double cosine, int16_t angle)
{
    if (angle != 0) {
        sine = std::sin(angle * piOver180);
        cosine = std::cos(angle * piOver180);
    }
    const double dx = double(p->h) - centre.h, dy = double(centre.v) - p->v;
    // The offset from the centre is truncated, not the final coordinate, so points on opposite
    // sides shrink alike: 10.7 becomes 10 and -10.7 becomes -10.
    const double x = std::trunc(dx * cosine + dy * sine), y = std::trunc(-dx * sine + dy * cosine);
    p->v = TruncToInt32(double(centre.v) - y);
    p->h = TruncToInt32(double(centre.h) + x);
}

void RotateLargeRect(const LargeRectRec* rect, int16_t angle, TxRotationInfo* record)
{
    // The stored sine and cosine are reused only for the same angle. A zeroed record also has
    // angle 0, so both being 0 marks them as not yet computed; otherwise angle 0 would collapse
    // every corner onto the centre.
    if (!(angle == record->angle && (record->sine != 0 || record->cosine != 0)
          && std::isfinite(record->sine) && std::isfinite(record->cosine))) {
        record->sine = std::sin(angle * piOver180);
        record->cosine = std::cos(angle * piOver180);
    }
    const LargeRectRec r = *rect;
    // A centre of (0, 0) counts as not set and becomes the middle of the rectangle.
    if (record->centre.v == 0 && record->centre.h == 0)
        record->centre = {Clamp32(int64_t(r.top) + (int64_t(r.bottom) - r.top) / 2),
                          Clamp32(int64_t(r.left) + (int64_t(r.right) - r.left) / 2)};
    const LargePointRec corners[4] = {{r.top, r.left}, {r.top, r.right}, {r.bottom, r.right}, {r.bottom, r.left}};
    // Starts inside out, so the first corner sets all four sides.
    LargeRectRec box = {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (int k = 0; k < 4; ++k) {
        LargePointRec p = corners[k];
        // Angle 0 makes the call use the record's sine and cosine instead of computing them for
        // each corner.
        RotateFirstPointAroundSecond(&p, record->centre, record->sine, record->cosine, 0);
        record->corners[k] = p;
        box.top = std::min(box.top, p.v);
        box.left = std::min(box.left, p.h);
        box.bottom = std::max(box.bottom, p.v);
        box.right = std::max(box.right, p.h);
    }
    record->rect = r;
    record->angle = angle;
    record->bounds = box;
    record->width = Clamp32(int64_t(r.right) - r.left);
    record->height = Clamp32(int64_t(r.bottom) - r.top);
}

// Without a record, the one packed in the element's data is read, rebuilt and stored back; with
// one, only that record changes. A null rect keeps the record's rectangle, fitted to the element's
// bounds, and then needs a sound record to start from.
bool SetRotationInfo(DocWindow window, ElementRec* element, const LargeRectRec* rect, int16_t angle,
                     TxRotationInfo* record)
{
    if (!element)
        return false;
    TxRotationInfo own{};
    bool have = false;
    if (!record) {
        TXHandle text = TXUnpack(window, element->data);
        if (!text)
            return false;
        // An older packing gets the current form first: only that one holds a rotation record.
        if (!TXIsCurrentPacking(element->data))
            if (Handle packed = TXPack(text)) {
                DisposeHandle(element->data);
                element->data = packed;
            }
        TXDispose(text);
        have = ElementRotation(element, &own);
        record = &own;
    } else {
        have = IsSoundRotation(*record);
    }
    if (angle == kKeepAngle) {
        if (!have)
            return false;
        angle = record->angle;
    }
    LargeRectRec r{};
    if (rect) {
        r = *rect;
    } else {
        if (!have)
            return false;
        // The rotation follows a move or resize of the element.
        r = record->rect;
        LargeRectRec from = record->bounds, to = element->bounds;
        NormalLRect(&from);
        NormalLRect(&to);
        // Empty old bounds give no scale to map by, so the rectangle then stays as it was.
        if (from.bottom > from.top && from.right > from.left)
            MapLRect(&r, &from, &to);
    }
    // The remainder keeps the sign of the angle, hence the second step: -90 becomes 270 and 450
    // becomes 90, within the range IsSoundRotation accepts.
    angle = int16_t(((angle % 360) + 360) % 360);
    const int16_t corner = record->corner;
    const uint32_t flags = record->flags;
    // Clearing centre, sine and cosine makes RotateLargeRect derive them anew. Whatever must
    // outlive this is copied out beforehand; corner and flags return only when no new rectangle
    // was given.
    std::memset(static_cast<void*>(record), 0, sizeof *record);
    if (rect == nullptr) {
        record->corner = corner;
        record->flags = flags;
    }
    RotateLargeRect(&r, angle, record);
    if (record == &own)
        return TXSetPackedRotation(element->data, &own) == noErr;
    return true;
}

// A free turn takes the rectangle from the record and leaves *r alone if there is no sound one.
// For the two turn values tested below, width and height change places about the centre: 0, 0,
// 100, 200 (top, left, bottom, right) becomes -50, 50, 150, 150.
void UnrotateLR(const ElementRec* element, LargeRectRec* r)
{
    if (IsFreelyRotated(element->flags)) {
        TxRotationInfo record;
        if (ElementRotation(element, &record))
            *r = record.rect;
        return;
    }
    const uint32_t turn = element->flags & kElemFlagRotationMask;
    if (turn != 0x40000 && turn != 0x80000)
        return;
    // The centre stays; computed in 64 bits so rectangles near the coordinate limits do not overflow.
    const int64_t cv = (int64_t(r->top) + r->bottom) / 2, ch = (int64_t(r->left) + r->right) / 2;
    const int64_t height = int64_t(r->bottom) - r->top, width = int64_t(r->right) - r->left;
    r->top = int32_t(cv - width / 2);
    // Added to the new top rather than halved again, so an odd width of 5 stays 5.
    r->bottom = int32_t(r->top + width);
    r->left = int32_t(ch - height / 2);
    r->right = int32_t(r->left + height);
}

void MapTxRotationInfo(TxRotationInfo* record, const LargeRectRec* from, const LargeRectRec* to)
{
    LargeRectRec r = record->rect;
    MapLRect(&r, from, to);
    MapLPoint(&record->centre, from, to);
    // Corners and bounds are worked out again from the mapped rectangle, since mapping turned
    // corners with unequal scales would skew them. The angle is unchanged, so the stored sine and
    // cosine serve again.
    RotateLargeRect(&r, record->angle, record);
}

bool MakeRotRectPoly(const ElementRec* element, ElementRec* poly)
{
    TxRotationInfo record;
    if (!ElementRotation(element, &record))
        return false;
    Handle points = NewHandle(5 * Size(sizeof(LargePointRec)));
    if (!points)
        return false;
    // The first corner is repeated to close the outline.
    LargePointRec p[5] = {record.corners[0], record.corners[1], record.corners[2], record.corners[3],
                          record.corners[0]};
    // With a negative corner the outline is stretched from the record's bounds to the polygon's
    // defRect; otherwise it keeps the record's coordinates.
    if (record.corner < 0) {
        LargeRectRec from = record.bounds, to = poly->defRect;
        NormalLRect(&to);
        for (LargePointRec& q : p)
            MapLPoint(&q, &from, &to);
    }
    std::memcpy(*points, p, sizeof p);
    poly->data = points;
    poly->origin = {0, 0};
    return true;
}

// Answers the index of the nearest corner within reach, or -1 if there is none or count is 0.
// Reach is tested on each axis, so a corner 1024 away both ways still counts. On a tie the lower
// index wins.
int16_t ClosestCorner(LargePointRec p, const LargePointRec* corners, int16_t count)
{
    int16_t best = -1;
    int64_t bestDistance = 0;
    for (int16_t k = 0; k < count; ++k) {
        const int64_t dv = std::llabs(int64_t(corners[k].v) - p.v), dh = std::llabs(int64_t(corners[k].h) - p.h);
        if (dv > kCornerReach || dh > kCornerReach)
            continue;
        const int64_t d = dv * dv + dh * dh;
        if (best < 0 || d < bestDistance) {
            best = k;
            bestDistance = d;
        }
    }
    return best;
}
