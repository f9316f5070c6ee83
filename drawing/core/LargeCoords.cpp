// LargeCoords.cpp - LCS records, arithmetic and the window mappings to QuickDraw and Quartz coordinates.
//
// Rounding: LCS to QuickDraw adds 32 (an eighth of a point) and shifts right by 8 (towards minus infinity),
// so values round at an eighth of a point, not at a half. The zoom factor num/den is applied in single
// precision towards the device and in 32-bit integers (QDtoLCS) or single precision (QDFloatToLCS) back.
//
// LCS records are packed to 2 bytes, so their 32-bit fields may lie at addresses that are not multiples
// of 4: fields are read by value (std::min over an initializer list copies them), never bound to a
// reference as std::min(a, b) and std::swap would.
#include "drawing/core/LargeCoords.h"

#include "document/slides/Slides.h"
#include "document/windows/DocumentWindows.h"
#include "framework/WindowState.h"

#include <algorithm>
#include <cmath>

const LargeRectRec LargeEmptyRect = {0, 0, 0, 0};
const LargePointRec LargeZero = {0, 0};
const Rect wideOpen = {-32767, -32767, 32767, 32767};

int16_t IAmPrinting = 0;
LargePointRec PrintingOrigin = {0, 0};
LargePointRec PrintOffset = {0, 0};
LargePointRec XPrintOffset = {0, 0};
int32_t printOptions = 0;
int16_t MakingPicture = 0;
LargePointRec BackgroundOrigin = {0, 0};
LargeRectRec pageRect = {0, 0, 0, 0};
int16_t Slide_Pict = 0;

namespace {

constexpr int32_t kUnitScale = 0x00010001;

int32_t WindowScale(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    return state ? (*state)->scale : kUnitScale;
}

int16_t ScaleNum(int32_t s) { return static_cast<int16_t>(static_cast<uint32_t>(s) >> 16); }
int16_t ScaleDen(int32_t s) { return static_cast<int16_t>(s & 0xFFFF); }

int32_t ClampQD(int64_t x) { return static_cast<int32_t>(std::clamp<int64_t>(x, -32768, 32767)); }

// The nearest-edge (floor) shift of an LCS value with the eighth-point bias.
int32_t PlainToQD(int32_t x) { return static_cast<int32_t>((static_cast<int64_t>(x) + 32) >> 8); }

// LCStoQD at the scale s (num << 16 | den), for callers that have read the window's state already.
int32_t ScaledLCStoQD(int32_t s, int32_t length)
{
    int64_t x = static_cast<int64_t>(length) + 32;
    if (s != kUnitScale) {
        float factor = static_cast<float>(ScaleNum(s)) / static_cast<float>(ScaleDen(s));
        float product = static_cast<float>(x) * factor;
        x = std::isfinite(product) ? static_cast<int64_t>(std::clamp(product, -4.0e15f, 4.0e15f)) : 0;
    }
    return ClampQD(x >> 8);
}

// LCStoFloat at the scale s (num << 16 | den), for callers that have read the window's state already.
double ScaledLCStoFloat(int32_t s, int32_t length)
{
    float x = static_cast<float>(static_cast<int64_t>(length) + 32);
    if (s != kUnitScale)
        x = x * (static_cast<float>(ScaleNum(s)) / static_cast<float>(ScaleDen(s)));
    return std::clamp(static_cast<double>(x) / 256.0, -32768.0, 32767.0);
}

// The id of a window class procedure, asked for once: a procedure's id never changes once issued, and the
// conversions below run for every point drawn. Each is first asked for where it was when it was asked for on
// every call, so ids are issued in the same order.
template <typename Fn, Fn* kClass>
ProcID ClassID()
{
    static const ProcID id = ProcedureID(kClass);
    return id;
}

// s is a window's state (its class is read from it rather than looked up again from the window).
template <typename S>
bool PrintsAsPage(const S& s)
{
    if (s.classProc == ClassID<decltype(DrawWindClass), DrawWindClass>())
        return true;
    for (ProcID p : {ClassID<decltype(BackgroundWindClass), BackgroundWindClass>(),
                     ClassID<decltype(TemplateWindClass), TemplateWindClass>(),
                     ClassID<decltype(SorterClass), SorterClass>(), ClassID<decltype(SlideClass), SlideClass>(),
                     ClassID<decltype(TXWindowClass), TXWindowClass>(),
                     ClassID<decltype(OutlinerClass), OutlinerClass>()})
        if (s.classProc == p)
            return true;
    return false;
}

template <typename S>
bool AddsSecondOffset(const S& s)
{
    return s.classProc == ClassID<decltype(SorterClass), SorterClass>()
           || s.classProc == ClassID<decltype(SlideClass), SlideClass>();
}

template <typename S>
int32_t SumV(const S& s) { return s.topInset + s.labelHeight; }
template <typename S>
int32_t SumH(const S& s) { return s.leftInset + s.labelWidth; }

// The printing case shared by LargeToLocal and LargeToDoubleLocal: answers false when the window is of
// no kind that prints, leaving the outputs untouched.
template <typename S, typename Conv, typename T>
bool PrintedLocal(DocWindow window, const S& s, int32_t v, int32_t h, T* outV, T* outH, Conv conv)
{
    if (PrintsAsPage(s)) {
        bool outliner = s.classProc == ClassID<decltype(OutlinerClass), OutlinerClass>();
        const LargePointRec& off = outliner ? PrintOffset : XPrintOffset;
        *outV = static_cast<T>(conv(v - PrintingOrigin.v + off.v));
        *outH = static_cast<T>(conv(h - PrintingOrigin.h + off.h));
        if (AddsSecondOffset(s)) {
            *outV = static_cast<T>(*outV + s.labelHeight);
            *outH = static_cast<T>(*outH + s.labelWidth);
        }
        return true;
    }
    if (IsDataWindow(window)) {
        *outV = static_cast<T>(conv(v - PrintingOrigin.v));
        *outH = static_cast<T>(conv(h - PrintingOrigin.h));
        if (printOptions & 0x4) {
            *outV = static_cast<T>(*outV + s.labelHeight);
            *outH = static_cast<T>(*outH + s.labelWidth);
        }
        return true;
    }
    return false;
}

}  // namespace

// ---- Lengths ---------------------------------------------------------------------------------------------

int32_t LCStoQD(DocWindow window, int32_t length) { return ScaledLCStoQD(WindowScale(window), length); }


int32_t QDtoLCS(DocWindow window, int32_t length)
{
    int32_t s = WindowScale(window);
    int32_t x = static_cast<int32_t>(static_cast<int64_t>(length) * 256);
    if (s != kUnitScale && ScaleNum(s) != 0)
        x = static_cast<int32_t>(static_cast<int64_t>(x) * ScaleDen(s) / ScaleNum(s));
    return x;
}

int32_t QDFloatToLCS(DocWindow window, float length)
{
    int32_t s = WindowScale(window);
    float x = static_cast<float>(static_cast<double>(length) * 256.0);
    if (s != kUnitScale && ScaleNum(s) != 0)
        x = x * static_cast<float>(ScaleDen(s)) / static_cast<float>(ScaleNum(s));
    return TruncToInt32(x);
}

double LCStoFloat(DocWindow window, int32_t length) { return ScaledLCStoFloat(WindowScale(window), length); }

// ---- Points ----------------------------------------------------------------------------------------------

// The spans are taken in double: a destination from a document may span more than the 32-bit range.
void MapLPoint(LargePointRec* p, const LargeRectRec* src, const LargeRectRec* dst)
{
    if (src->right == src->left)
        p->h = dst->right;
    else
        p->h = TruncToInt32(dst->left + (double(dst->right) - dst->left) * (double(p->h) - src->left)
                                            / (double(src->right) - src->left));
    if (src->bottom == src->top)
        p->v = dst->bottom;
    else
        p->v = TruncToInt32(dst->top + (double(dst->bottom) - dst->top) * (double(p->v) - src->top)
                                           / (double(src->bottom) - src->top));
}

void MapLRect(LargeRectRec* r, const LargeRectRec* src, const LargeRectRec* dst)
{
    LargePointRec a = {r->top, r->left};
    LargePointRec b = {r->bottom, r->right};
    MapLPoint(&a, src, dst);
    MapLPoint(&b, src, dst);
    *r = {a.v, a.h, b.v, b.h};
}

void MapLPoly(Handle points, const LargeRectRec* src, const LargeRectRec* dst)
{
    if (!points)
        return;
    int32_t n = GetHandleSize(points) / static_cast<int32_t>(sizeof(LargePointRec));
    auto* p = reinterpret_cast<LargePointRec*>(*points);
    for (int32_t i = 0; i < n; ++i)
        MapLPoint(&p[i], src, dst);
}

void MapPictos(DocWindow window, LargePointRec* p)
{
    WStateHandle state = GetWindowState(window);
    if (state && (*state)->mapping) {
        LargeRectRec src = (*state)->mapSource;
        LargeRectRec dst = (*state)->mapDest;
        MapLPoint(p, &src, &dst);
    }
}

namespace {

// LargeToLocal with the window's state s read already (its mapping and scale included, as MapPictos and
// LCStoQD read them).
void StateToLocal(DocWindow window, const WStateRec& s, int32_t v, int32_t h, Point* out)
{
    LargePointRec p = {v, h};
    if (s.mapping) {
        LargeRectRec src = s.mapSource;
        LargeRectRec dst = s.mapDest;
        MapLPoint(&p, &src, &dst);
    }
    const int32_t scale = s.scale;
    if (IAmPrinting) {
        PrintedLocal(window, s, p.v, p.h, &out->v, &out->h, [scale](int32_t x) { return ScaledLCStoQD(scale, x); });
        return;
    }
    if (MakingPicture) {
        out->v = static_cast<int16_t>(PlainToQD(p.v));
        out->h = static_cast<int16_t>(PlainToQD(p.h));
        return;
    }
    out->v = static_cast<int16_t>(ScaledLCStoQD(scale, p.v + BackgroundOrigin.v - s.originV) + SumV(s));
    out->h = static_cast<int16_t>(ScaledLCStoQD(scale, p.h + BackgroundOrigin.h - s.originH) + SumH(s));
}

}  // namespace

void LargeToLocal(DocWindow window, int32_t v, int32_t h, Point* out)
{
    WStateHandle state = GetWindowState(window);
    if (!window || !state) {
        out->v = static_cast<int16_t>(PlainToQD(v));
        out->h = static_cast<int16_t>(PlainToQD(h));
        return;
    }
    const WStateRec s = **state;
    StateToLocal(window, s, v, h, out);
}

// Drawing converts every point of a shape or symbol run through here, so the window's state is read once
// (its mapping and scale included) rather than once for the mapping and once more for each length.
void LargeToDoubleLocal(DocWindow window, int32_t v, int32_t h, double* x, double* y)
{
    LocalPoints(window).Convert(v, h, x, y);
}

LocalPoints::LocalPoints(DocWindow window) : window_(window)
{
    WStateHandle state = window ? GetWindowState(window) : WStateHandle();
    if (!state)
        return;
    const WStateRec& s = **state;
    hasState_ = true;
    state_ = {uint32_t(s.classProc), s.topInset, s.leftInset, s.labelHeight, s.labelWidth, s.originV, s.originH,
              s.scale, s.mapping, s.mapDest, s.mapSource};
}

void LocalPoints::Convert(int32_t v, int32_t h, double* x, double* y) const
{
    if (!hasState_) {
        *x = (static_cast<double>(h) + 32) / 256.0;
        *y = (static_cast<double>(v) + 32) / 256.0;
        return;
    }
    const State& s = state_;
    LargePointRec p = {v, h};
    if (s.mapping) {   // as MapPictos
        LargeRectRec src = s.mapSource;
        LargeRectRec dst = s.mapDest;
        MapLPoint(&p, &src, &dst);
    }
    const int32_t scale = s.scale;
    if (IAmPrinting) {
        PrintedLocal(window_, s, p.v, p.h, y, x, [scale](int32_t c) { return ScaledLCStoFloat(scale, c); });
        return;
    }
    if (MakingPicture) {
        *x = (static_cast<double>(p.h) + 32) / 256.0;
        *y = (static_cast<double>(p.v) + 32) / 256.0;
        return;
    }
    *y = ScaledLCStoFloat(scale, p.v + BackgroundOrigin.v - s.originV) + SumV(s);
    *x = ScaledLCStoFloat(scale, p.h + BackgroundOrigin.h - s.originH) + SumH(s);
}

void LocalToLarge(DocWindow window, Point point, LargePointRec* out)
{
    WStateHandle state = GetWindowState(window);
    if (IAmPrinting || !state) {
        out->v = point.v * 256;
        out->h = point.h * 256;
        return;
    }
    WStateRec s = **state;
    out->v = QDtoLCS(window, point.v - SumV(s)) + s.originV;
    out->h = QDtoLCS(window, point.h - SumH(s)) + s.originH;
}

void LocalDoubleToLarge(DocWindow window, double x, double y, LargePointRec* out)
{
    WStateHandle state = GetWindowState(window);
    if (IAmPrinting || !state) {
        out->v = TruncToInt32(256 * y);
        out->h = TruncToInt32(256 * x);
        return;
    }
    WStateRec s = **state;
    out->v = QDFloatToLCS(window, static_cast<float>(y - SumV(s))) + s.originV;
    out->h = QDFloatToLCS(window, static_cast<float>(x - SumH(s))) + s.originH;
}

void LargeRectToRect(DocWindow window, const LargeRectRec* r, Rect* out)
{
    // Both corners as LargeToLocal gives them, with the window's state read once.
    Point a;
    Point b;
    WStateHandle state = GetWindowState(window);
    if (!window || !state) {
        LargeToLocal(window, r->top, r->left, &a);
        LargeToLocal(window, r->bottom, r->right, &b);
    } else {
        const WStateRec s = **state;
        StateToLocal(window, s, r->top, r->left, &a);
        StateToLocal(window, s, r->bottom, r->right, &b);
    }
    *out = {a.v, a.h, b.v, b.h};
}

void RectToLargeRect(DocWindow window, const Rect* r, LargeRectRec* out)
{
    LargePointRec a;
    LargePointRec b;
    LocalToLarge(window, Point{r->top, r->left}, &a);
    LocalToLarge(window, Point{r->bottom, r->right}, &b);
    *out = {a.v, a.h, b.v, b.h};
}

// ---- Quartz ----------------------------------------------------------------------------------------------

LCGPoint LargeToCGLocal(DocWindow window, int32_t v, int32_t h, const Rect* portRect)
{
    double x;
    double y;
    LargeToDoubleLocal(window, v, h, &x, &y);
    double height = portRect->bottom - portRect->top;
    return {x, height - y};
}

LCGRect LargeRectToCGRect(DocWindow window, const LargeRectRec* r, const Rect* portRect)
{
    double x1, y1, x2, y2;
    const LocalPoints local(window);
    local.Convert(r->top, r->left, &x1, &y1);
    local.Convert(r->bottom, r->right, &x2, &y2);
    double height = portRect->bottom - portRect->top;
    return {{x1, height - y2}, x2 - x1, y2 - y1};
}

LargePointRec CGLocalToLarge(DocWindow window, const Rect* portRect, LCGPoint p)
{
    double c = (portRect->bottom - portRect->top) - p.y;
    WStateHandle state = GetWindowState(window);
    if (IAmPrinting || !state)
        return {TruncToInt32(256 * c), TruncToInt32(256 * p.x)};
    WStateRec s = **state;
    return {QDFloatToLCS(window, static_cast<float>(c - SumV(s))) + s.originV,
            QDFloatToLCS(window, static_cast<float>(p.x - SumH(s))) + s.originH};
}

LargeRectRec CGRectToLargeRect(DocWindow window, const Rect* portRect, LCGRect r)
{
    LargePointRec p1 = CGLocalToLarge(window, portRect, r.origin);
    LargePointRec p2 = CGLocalToLarge(window, portRect, {r.origin.x + r.width, r.origin.y + r.height});
    LargeRectRec out = {p2.v, p1.h, p1.v, p2.h};
    NormalLRect(&out);
    return out;
}

// ---- Without a window ------------------------------------------------------------------------------------

void LRtoQR(const LargeRectRec* r, Rect* out)
{
    *out = {static_cast<int16_t>(r->top >> 8), static_cast<int16_t>(r->left >> 8),
            static_cast<int16_t>(r->bottom >> 8), static_cast<int16_t>(r->right >> 8)};
}

void QRtoLR(const Rect* r, LargeRectRec* out)
{
    *out = {r->top * 256, r->left * 256, r->bottom * 256, r->right * 256};
}

double LCStoDouble(int32_t x) { return (x >> 8) + (x & 255) / 256.0; }

int32_t DoubleToLCS(const double* x)
{
    return static_cast<int32_t>(static_cast<int64_t>(TruncToInt32(*x)) * 256);
}

int32_t LCSDistance(LargePointRec a, LargePointRec b)
{
    double dh = double(a.h) - b.h;
    double dv = double(a.v) - b.v;
    int32_t d = TruncToInt32(std::sqrt(dh * dh + dv * dv));
    return d == 0 ? 1 : d;
}

// ---- Rectangles and points -------------------------------------------------------------------------------

Boolean EqualLargePoint(const LargePointRec* a, const LargePointRec* b) { return a->v == b->v && a->h == b->h; }

Boolean EqualLargeRect(const LargeRectRec* a, const LargeRectRec* b)
{
    return a->top == b->top && a->left == b->left && a->bottom == b->bottom && a->right == b->right;
}

void NormalLRect(LargeRectRec* r)
{
    const int32_t top = r->top, left = r->left, bottom = r->bottom, right = r->right;
    if (bottom < top)
        r->top = bottom, r->bottom = top;
    if (right < left)
        r->left = right, r->right = left;
}

void LPtoLRect(LargeRectRec* r, const LargePointRec* p1, const LargePointRec* p2)
{
    *r = {p1->v, p1->h, p2->v, p2->h};
    NormalLRect(r);
}

void SetLRect(LargeRectRec* r, int32_t top, int32_t left, int32_t bottom, int32_t right)
{
    *r = {top, left, bottom, right};
}

Boolean Lintersect(const LargeRectRec* a, const LargeRectRec* b)
{
    return b->left < a->right && a->left < b->right && b->top < a->bottom && a->top < b->bottom;
}

Boolean SectLRect(const LargeRectRec* a, const LargeRectRec* b, LargeRectRec* out)
{
    if (!Lintersect(a, b))
        return 0;
    *out = {std::max({a->top, b->top}), std::max({a->left, b->left}), std::min({a->bottom, b->bottom}),
            std::min({a->right, b->right})};
    return 1;
}

Boolean LinL(const LargeRectRec* a, const LargeRectRec* b)
{
    return a->top >= b->top && a->left >= b->left && a->bottom <= b->bottom && a->right <= b->right;
}

Boolean LPtInRect(const LargeRectRec* r, const LargePointRec* p)
{
    return r->left <= p->h && p->h <= r->right && r->top <= p->v && p->v <= r->bottom;
}

Boolean XPtInRect(DocWindow window, const LargeRectRec* r, const LargePointRec* p)
{
    LargeRectRec grown = *r;
    int32_t slop = QDtoLCS(window, 13);
    InsetLRect(&grown, -slop, -slop);
    return LPtInRect(&grown, p);
}

Boolean XIntersect(const LargeRectRec* a, const LargeRectRec* b)
{
    LargeRectRec grown = *a;
    InsetLRect(&grown, -kLargeSlop37, -kLargeSlop37);
    return Lintersect(&grown, b);
}

void PinLRect(LargePointRec* p, const LargeRectRec* r)
{
    p->h = std::max(std::min({p->h, r->right}), int32_t(r->left));
    p->v = std::max(std::min({p->v, r->bottom}), int32_t(r->top));
}

namespace {

// Coordinates read from a document can lie anywhere in 32 bits: insets and offsets wrap around in two's
// complement, as 32-bit registers do, rather than overflow.
int32_t WrapAdd(int32_t a, int32_t b) { return int32_t(uint32_t(a) + uint32_t(b)); }
int32_t WrapSub(int32_t a, int32_t b) { return int32_t(uint32_t(a) - uint32_t(b)); }

}  // namespace

void InsetLRect(LargeRectRec* r, int32_t h, int32_t v)
{
    r->top = WrapAdd(r->top, v);
    r->bottom = WrapSub(r->bottom, v);
    r->left = WrapAdd(r->left, h);
    r->right = WrapSub(r->right, h);
}

void OffsetLRect(LargeRectRec* r, int32_t h, int32_t v)
{
    r->top = WrapAdd(r->top, v);
    r->bottom = WrapAdd(r->bottom, v);
    r->left = WrapAdd(r->left, h);
    r->right = WrapAdd(r->right, h);
}

void UnionLRect(const LargeRectRec* src, LargeRectRec* dst)
{
    if (src->top < kLargeNoCoord || src->left < kLargeNoCoord || src->bottom < kLargeNoCoord
        || src->right < kLargeNoCoord)
        return;
    dst->top = std::min({dst->top, src->top});
    dst->left = std::min({dst->left, src->left});
    dst->bottom = std::max({dst->bottom, src->bottom});
    dst->right = std::max({dst->right, src->right});
}

void UnionPtLRect(int32_t v, int32_t h, LargeRectRec* dst)
{
    if (v < kLargeNoCoord || h < kLargeNoCoord)
        return;
    dst->top = std::min({dst->top, v});
    dst->left = std::min({dst->left, h});
    dst->bottom = std::max({dst->bottom, v});
    dst->right = std::max({dst->right, h});
}

Boolean XGreek(const LargeRectRec* r, const LargeRectRec* limit)
{
    return (r->bottom - r->top) > limit->bottom || (r->right - r->left) > limit->right;
}

int32_t TruncToInt32(double d)
{
    if (std::isnan(d))
        return 0;
    return static_cast<int32_t>(std::clamp(std::trunc(d), -2147483648.0, 2147483647.0));
}
