// ProjectedLabels.cpp - labels along a line (see the header).
#include "chart/special/ProjectedLabels.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartGlobals.h"
#include "core/ListErrors.h"
#include "drawing/elements/LabelText.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>
#include <utility>

namespace {

// A line that runs to the right or straight up reads left to right as it stands.
bool ReadsForward(LargePointRec from, LargePointRec to)
{
    return to.h > from.h || (to.v < from.v && to.h == from.h);
}

// The descent of the label's text record (1/256 point): 0, or the error of reading the record.
OSErr LabelDescent(int16_t index, int32_t* descent)
{
    Handle record = GetLabelRecord(ElementAt(theEHH, index));
    if (!record)
        return ListError != noErr ? ListError : OSErr(kListNoItem);
    LabelTextRec header{};
    std::memcpy(&header, *record, std::min<size_t>(sizeof header, size_t(GetHandleSize(record))));
    DisposeHandle(record);
    *descent = header.descent;
    return noErr;
}

void Grow(LargeRectRec* r, LargePointRec p)
{
    r->top = std::min(r->top, p.v);
    r->left = std::min(r->left, p.h);
    r->bottom = std::max(r->bottom, p.v);
    r->right = std::max(r->right, p.h);
}

}  // namespace

void RotatePoint(int32_t v, int32_t h, int32_t pivotV, int32_t pivotH, double a, double b, LargePointRec* out)
{
    const double dh = double(h) - pivotH, dv = double(v) - pivotV;
    out->h = TruncLarge(dh * b - dv * a + pivotH);
    out->v = TruncLarge(dh * a + dv * b + pivotV);
}

OSErr BuildProjectedLabels(int16_t index, LargePointRec from, LargePointRec to, int32_t distance,
                           int16_t extraAngle)
{
    return RotateLabelsOnLine(index, from, to, distance, extraAngle, ReadsForward(from, to) ? 0 : 180);
}

OSErr RotateLabelsOnLine(int16_t index, LargePointRec from, LargePointRec to, int32_t distance, int16_t extraAngle,
                         int16_t baseAngle)
{
    const double rise = double(to.v) - from.v, run = double(to.h) - from.h;
    const double len = std::sqrt(run * run + rise * rise);
    // (a, b): sine and cosine of the turn. A line of no length has no direction: no turn.
    double a = 0, b = 1;
    if (len > 0) {
        const double sign = ReadsForward(from, to) ? 1 : -1;
        a = sign * rise / len;
        b = sign * run / len;
    }
    return TurnLabelOnLine(index, from, to, distance, extraAngle, baseAngle, a, b);
}

OSErr TurnLabelOnLine(int16_t index, LargePointRec from, LargePointRec to, int32_t distance, int16_t extraAngle,
                      int16_t baseAngle, double a, double b)
{
    int32_t descent = 0;
    if (OSErr err = LabelDescent(index, &descent); err != noErr)
        return err;

    const double rise = double(to.v) - from.v, run = double(to.h) - from.h;
    const double len = std::sqrt(run * run + rise * rise);

    int32_t total = int32_t(baseAngle) + extraAngle;
    if (total >= 360)
        total -= 360;

    ElementRec* e = ElementAt(theEHH, index);
    const LargeRectRec r = e->defRect;
    // The pivot: two thirds down the text above its descent at the start (0) or end (180) of the text, or
    // the middle of the bottom (90) or top (270) edge. Other angles are never asked for: taken as 0.
    LargePointRec pivot{((r.bottom - descent) / 3) * 2, r.left};
    switch (total) {
    case 90: pivot = {r.bottom, r.right / 2}; break;
    case 180: pivot = {((r.bottom - descent) / 3) * 2, r.right}; break;
    case 270: pivot = {r.top, r.right / 2}; break;
    default: break;
    }

    switch (extraAngle) {
    case 90: std::tie(a, b) = std::pair(b, -a); break;
    case 180: std::tie(a, b) = std::pair(-a, -b); break;
    case 270: std::tie(a, b) = std::pair(-b, a); break;
    default: break;
    }

    LargePointRec corners[4];   // top-left, top-right, bottom-left, bottom-right
    RotatePoint(r.top, r.left, pivot.v, pivot.h, a, b, &corners[0]);
    RotatePoint(r.top, r.right, pivot.v, pivot.h, a, b, &corners[1]);
    RotatePoint(r.bottom, r.left, pivot.v, pivot.h, a, b, &corners[2]);
    RotatePoint(r.bottom, r.right, pivot.v, pivot.h, a, b, &corners[3]);

    LargePointRec target = from;
    if (len > 0) {
        const double t = distance / len;
        target.h = TruncLarge(from.h + t * run);
        target.v = TruncLarge(from.v + t * rise);
    }
    const int32_t dh = SatLarge(int64_t(target.h) - pivot.h), dv = SatLarge(int64_t(target.v) - pivot.v);
    for (LargePointRec& p : corners) {
        p.h = SatLarge(int64_t(p.h) + dh);
        p.v = SatLarge(int64_t(p.v) + dv);
    }

    LargeRectRec bounds{corners[0].v, corners[0].h, corners[0].v, corners[0].h};
    for (const LargePointRec& p : corners)
        Grow(&bounds, p);
    e = ElementAt(theEHH, index);
    e->defRect = {corners[0].v, corners[0].h, corners[1].v, corners[1].h};
    e->origin = corners[2];
    e->bounds = bounds;
    return noErr;
}
