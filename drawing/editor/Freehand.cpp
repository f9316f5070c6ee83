// Freehand.cpp - freehand strokes of the pen tool, thinned and fitted into Bezier curves.
#include "drawing/editor/Freehand.h"

#include "chart/derived/Matrices.h"
#include "chart/derived/Regression.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/ElementBounds.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/elements/BezierClass.h"
#include "framework/WindowState.h"
#include "toolbox/events/Events.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Samples and outputs grow in blocks: 256 for the raw and thinned strokes, 400 for the Bezier
// points.
constexpr int32_t kSampleBlock = 256;
constexpr int32_t kBezierBlock = 400;
// Half and whole turns in the units of Direction: pi x 28 is 87.96, so directions run from -87 to
// 87 and 176 stands for a full circle.
constexpr int16_t kHalfTurn = 88;
constexpr int16_t kWholeTurn = 176;
constexpr int16_t kTurnChange = 4;       // a change of turn above this keeps a point
constexpr int16_t kSamplesBetween = 6;   // at least this many samples lie between two kept points
constexpr int32_t kMinStep = 1536;       // 6 points in large units

// The samples of the stroke being drawn.
FillHandleRec Fill{};

// A null handle counts as zero points, and a trailing partial record is dropped by the integer
// division.
int32_t PointCount(Handle points)
{
    return points ? int32_t(GetHandleSize(points) / int32_t(sizeof(LargePointRec))) : 0;
}

// Copies the record out, so the result stays good when the handle's block moves later. The index
// is not checked; callers keep it below PointCount.
LargePointRec PointAt(Handle points, int32_t i)
{
    LargePointRec p{};
    std::memcpy(&p, *points + i * int32_t(sizeof p), sizeof p);
    return p;
}

// The direction from `from` to `to` in 1/28 radian, truncated toward zero.
int16_t Direction(const LargePointRec& from, const LargePointRec& to)
{
    // The horizontal difference comes first, so 0 means straight down (v growing) and 44 is about
    // a quarter turn. Two equal points give 0.
    return int16_t(std::trunc(std::atan2(double(to.h) - from.h, double(to.v) - from.v) * 28.0));
}

bool FarEnough(const LargePointRec& a, const LargePointRec& b)
{
    const int64_t dv = int64_t(b.v) - a.v, dh = int64_t(b.h) - a.h;
    // The differences are widened to 64 bits before subtracting, so points at opposite ends of the
    // coordinate range cannot overflow.
    if (std::llabs(dv) >= kMinStep || std::llabs(dh) >= kMinStep)
        return true;   // the squares below would only grow from here
    return LSquare(dv) + LSquare(dh) >= kFreehandMinStep;
}

Handle NewDoubles(int32_t n)
{
    return NewHandle(Size(n) * Size(sizeof(double)));
}

double* Doubles(Handle h)
{
    return reinterpret_cast<double*>(*h);
}

// Converts a fitted coordinate to a large unit. NaN becomes 0 and values outside 32 bits stick at
// the limits, because casting such a double directly is undefined.
int32_t Truncated(double x)
{
    if (!(x == x))
        return 0;
    return int32_t(std::trunc(std::fmax(std::fmin(x, 2147483647.0), -2147483648.0)));
}

OSErr AppendPoint(FillHandleRec* fill, double v, double h)
{
    const LargePointRec p{Truncated(v), Truncated(h)};
    return FillHandle(fill, &p, int32_t(sizeof p));
}

// Releases the working arrays and splines, whichever of them exist, so it also serves after a
// setup that stopped halfway. The output in work->out is not touched; Pt2Bez hands it over or
// destroys it.
void FreeWork(Pt2BezRec* work)
{
    for (Handle* h : {&work->h, &work->v, &work->t})
        if (*h) {
            DisposeHandle(*h);
            *h = nullptr;
        }
    if (work->hSpline)
        qv_cfree(work->hSpline);
    if (work->vSpline)
        qv_cfree(work->vSpline);
    work->hSpline = work->vSpline = nullptr;
}

}  // namespace

int64_t LSquare(int64_t a)
{
    return a * a;
}

// Returns 1 or 0 so that DoFreehand can add the result straight to its count of stored samples.
uint8_t PutAPoint(LargePointRec point)
{
    return FillHandle(&Fill, &point, int32_t(sizeof point)) == noErr ? 1 : 0;
}

// A nonzero move only places the pen; otherwise a line runs from the pen's last place. The
// window's origin is shifted for the drawing, then origin, clip and port are put back.
void DrawAPoint(DocWindow window, int32_t v, int32_t h, int16_t move)
{
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPort(GetWindowPort(window));
    Rect active{};
    GetActiveRect(window, &active, 0);
    AdjustOrigin(window, &active);
    Point p{};
    LargeToLocal(window, v, h, &p);
    if (move)
        MoveTo(p.h, p.v);
    else
        LineTo(p.h, p.v);
    ZeroOrigin(window);
    ClipRect(&wideOpen);
    SetPort(saved);
}

// Tracks the mouse until release, then turns the samples into a Bezier element. Returns the new
// element's index, or -1 when nothing was drawn or a step failed.
int16_t DoFreehand(DocWindow window, const ClickRec* click)
{
    if (!window || !click)
        return -1;
    LargePointRec p{};
    LocalToLarge(window, click->where, &p);
    LargePointRec m = p;
    if (!InitFillHandle(&Fill, kSampleBlock))
        return -1;
    int32_t count = PutAPoint(p);
    DrawAPoint(window, p.v, p.h, 1);
    // Where the feedback line was drawn: redrawn at the release, whatever the stroke makes.
    LargeRectRec drawn{p.v, p.h, p.v, p.h};
    auto extend = [&drawn](const LargePointRec& q) {
        drawn.top = std::min(drawn.top, q.v);
        drawn.left = std::min(drawn.left, q.h);
        drawn.bottom = std::max(drawn.bottom, q.v);
        drawn.right = std::max(drawn.right, q.h);
    };
    while (StillDown()) {
        // This tests the position read on the previous pass. Small moves are skipped without
        // changing p, so slow drags add up until the distance from the last stored sample is
        // enough.
        if (!EqualLargePoint(&m, &p) && FarEnough(p, m)) {
            p = m;
            count += PutAPoint(p);
            DrawAPoint(window, p.v, p.h, 0);
            extend(p);
        }
        // GetMouse answers in the coordinates of the current port, and DrawAPoint has put the
        // earlier port back, so the window's port is set on each pass.
        SetPort(GetWindowPort(window));
        Point mouse{};
        GetMouse(&mouse);
        LocalToLarge(window, mouse, &m);
    }
    if (count <= 1) {   // no line was drawn
        DestroyFillHandle(&Fill);
        return -1;
    }
    // The release point is stored whatever its distance, so the stroke ends where the mouse did.
    count += PutAPoint(m);
    DrawAPoint(window, m.v, m.h, 0);
    extend(m);
    InvalXRect(window, &drawn);
    Handle samples = EndFillHandle(&Fill);
    if (!samples) {
        DestroyFillHandle(&Fill);
        return -1;
    }
    Fill = FillHandleRec{};   // the samples are ours now

    // FilterPts takes over samples: it returns the same handle or disposes of it, so samples must
    // not be used after this call.
    Handle kept = FilterPts(samples, int16_t(std::min<int32_t>(PointCount(samples), INT16_MAX)));
    if (!kept)
        return -1;
    Handle bezier = nullptr;
    const int16_t status = Pt2Bez(kept, &bezier);
    DisposeHandle(kept);
    if (status != 0 || !bezier) {
        if (bezier)
            DisposeHandle(bezier);
        return -1;
    }
    // On success the element holds the handle as its data; on failure it still belongs to this
    // function.
    const int16_t index = CreateFreeBezier(window, bezier);
    if (index < 0)
        DisposeHandle(bezier);
    return index;
}

// The turn from direction b to a, taken the short way round: 80 against -80 differs by 160, which
// becomes -16.
int16_t CalcCurvature(int16_t a, int16_t b)
{
    const int16_t d = int16_t(a - b);
    if (d > kHalfTurn)
        return int16_t(d - kWholeTurn);
    if (d < -kHalfTurn)
        return int16_t(d + kWholeTurn);
    return d;
}

// Thins a stroke to its ends plus, at each marked change of turn, the sample there and one midway
// back to the previous kept corner. Consumes points; returns null when memory runs out.
Handle FilterPts(Handle points, int16_t count)
{
    const int32_t n = std::min<int32_t>(count, PointCount(points));
    if (n <= kSamplesBetween)
        return points;
    FillHandleRec kept{};
    if (!InitFillHandle(&kept, kSampleBlock)) {
        DisposeHandle(points);
        return nullptr;
    }
    bool ok = true;
    auto keep = [&](int32_t i) {
        const LargePointRec q = PointAt(points, i);
        ok = ok && FillHandle(&kept, &q, int32_t(sizeof q)) == noErr;
    };
    keep(0);
    // Directions run from the later sample back to the earlier one, here and in the loop. Only
    // their differences matter, so both must keep the same order.
    int16_t r = Direction(PointAt(points, 1), PointAt(points, 0));
    int16_t c = CalcCurvature(Direction(PointAt(points, 2), PointAt(points, 1)), r);
    int32_t k = 0;
    for (int32_t i = 3; i <= n - 2; ++i) {
        const int16_t a = Direction(PointAt(points, i), PointAt(points, i - 1));
        const int16_t t = CalcCurvature(a, r);
        // t and c are turns from the same reference r. With k at 0 the first i that can pass is 7,
        // which keeps samples 3 and 6; k is then 6 and the next can be 13, keeping 9 and 12.
        if (std::abs(t - c) > kTurnChange && k < i - kSamplesBetween) {
            keep((i - 1 + k) / 2);
            keep(i - 1);
            r = a;
            k = i - 1;
        }
        // After a corner c is still measured from the old r, but the spacing test blocks the next
        // passes, and by then c has been taken from the new one.
        c = t;
    }
    // The loop keeps nothing beyond sample n - 3, so the last sample is never stored twice.
    // Strokes of 7 or 8 samples shrink to their two ends.
    keep(n - 1);
    DisposeHandle(points);
    Handle out = ok ? EndFillHandle(&kept) : nullptr;
    if (!out)
        DestroyFillHandle(&kept);
    return out;
}

int16_t InitPt2Bez(Pt2BezRec* work, Handle points)
{
    *work = Pt2BezRec{};
    const int32_t n = PointCount(points);
    if (n < 1 || n > INT16_MAX)
        return paramErr;
    work->count = int16_t(n);
    work->h = NewDoubles(n);
    work->v = NewDoubles(n);
    work->t = NewDoubles(n);
    if (!work->h || !work->v || !work->t || !InitFillHandle(&work->out, kBezierBlock))
        return memFullErr;
    for (int32_t i = 0; i < n; ++i) {
        const LargePointRec p = PointAt(points, i);
        Doubles(work->h)[i] = p.h;
        Doubles(work->v)[i] = p.v;
        // The curve parameter is the point's index, so knots are one unit apart; DoBC relies on
        // that when it takes a third of a slope.
        Doubles(work->t)[i] = i;
    }
    return noErr;
}

int16_t DoDoubleSpline(Pt2BezRec* work)
{
    // CreateCubicSpline gets raw pointers into these handles, so the blocks must not move while it
    // runs.
    HLock(work->h);
    HLock(work->v);
    HLock(work->t);
    int16_t status = 0;
    work->hSpline = CreateCubicSpline(work->count, Doubles(work->t), Doubles(work->h), &status);
    if (work->hSpline && status == 0)
        work->vSpline = CreateCubicSpline(work->count, Doubles(work->t), Doubles(work->v), &status);
    HUnlock(work->h);
    HUnlock(work->v);
    HUnlock(work->t);
    if (status == 0 && (!work->hSpline || !work->vSpline))
        status = memFullErr;
    return status;
}

// Turns one cubic span with its end slopes into Bezier controls, a third of the slope in from each
// end. From 0 to 30 with slopes 30 and 60, both controls are 10.
void DoBC(double startD, double endD, double end, double* endControl, double* startControl, double start)
{
    *startControl = start + startD / 3;
    *endControl = end - endD / 3;
}

int16_t DoFillRet(Pt2BezRec* work)
{
    const double* h = Doubles(work->h);
    const double* v = Doubles(work->v);
    for (int32_t i = 0; i < work->count; ++i) {
        // b is used as the slope at knot i, and is read for every knot including the last.
        const double u = work->vSpline[i].b, w = work->hSpline[i].b;
        if (i > 0) {
            const double up = work->vSpline[i - 1].b, wp = work->hSpline[i - 1].b;
            double cV = 0, cH = 0, dV = 0, dH = 0;
            DoBC(up, u, v[i], &dV, &cV, v[i - 1]);
            DoBC(wp, w, h[i], &dH, &cH, h[i - 1]);
            if (AppendPoint(&work->out, cV, cH) != noErr || AppendPoint(&work->out, dV, dH) != noErr)
                return kFillNoMemory;
        }
        // Each knot ends up as a triple: control before, knot, control after. The end knots lack
        // one control, so they are repeated in its place: two knots A and B give A, A, c, d, B, B,
        // and n knots give 3n points.
        const int copies = 1 + (i == 0) + (i == work->count - 1);
        for (int k = 0; k < copies; ++k)
            if (AppendPoint(&work->out, v[i], h[i]) != noErr)
                return kFillNoMemory;
    }
    return noErr;
}

// Fits a curve through the points, which stay the caller's. *bezier is null on every failure;
// otherwise the caller owns it.
int16_t Pt2Bez(Handle points, Handle* bezier)
{
    *bezier = nullptr;
    Pt2BezRec work{};
    int16_t status = InitPt2Bez(&work, points);
    if (status == noErr)
        status = DoDoubleSpline(&work);
    if (status == noErr)
        status = DoFillRet(&work);
    if (status == noErr) {
        *bezier = EndFillHandle(&work.out);
        if (!*bezier)
            status = kFillNoMemory;
    }
    if (!*bezier)
        DestroyFillHandle(&work.out);
    FreeWork(&work);
    return status;
}

// Adds a selected Bezier element that takes over the handle. On -1 nothing was taken and the
// caller must dispose of it.
int16_t CreateFreeBezier(DocWindow window, Handle bezier)
{
    ElementTableHandle table = WindowDrawingTable(window);
    if (!table || !bezier)
        return -1;
    const int16_t index = NewElement(window, table);
    if (index < 0)
        return -1;
    ElementRec* e = ElementAt(table, index);
    e->type = kDrawingTypeBezier;
    e->classProc = ProcedureID(BezierClass);
    e->flags |= kElemFlagSelected;
    e->origin = {0, 0};
    e->data = bezier;
    SetBezierBounds(window, table, index);
    // The element is looked up again after SetBezierBounds has filled in the bounds, and they are
    // copied to a local before their address is passed on.
    const LargeRectRec bounds = ElementAt(table, index)->bounds;
    InvalXRect(window, &bounds);
    return index;
}
