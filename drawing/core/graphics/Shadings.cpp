// Shadings.cpp - Quartz blend set-up and the axial and radial shadings.
#include "drawing/core/graphics/Shadings.h"

#include "drawing/core/LargeCoords.h"
#include "drawing/core/color/CMYKMode.h"
#include "drawing/core/color/ColorEntries.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Half a side times this is what must be added at each end to stretch the side by the square root
// of 2, the factor at which an ellipse in the box's proportions passes through its corners.
constexpr double SquareRtOf2m1 = 0.41421356237309503;

}   // namespace

CGRect CGMapCGRect(CGRect* r, CGRect from, CGRect to)
{
    // Both sizes are divisors below, so an empty from returns before *r is touched.
    if (from.size.width == 0 || from.size.height == 0) return from;
    double sx = to.size.width / from.size.width, sy = to.size.height / from.size.height;
    // The offset from the old origin is scaled, then added to the new one: x 5 in a from of 0 to
    // 10 lands at 110 in a to of 100 to 120.
    r->origin.x = to.origin.x + (r->origin.x - from.origin.x) * sx;
    r->origin.y = to.origin.y + (r->origin.y - from.origin.y) * sy;
    r->size.width *= sx;
    r->size.height *= sy;
    return *r;
}

void CalcShading(void* info, const CGFloat* in, CGFloat* out)
{
    const auto* s = static_cast<const ShadingInfoRec*>(info);
    double t = in[0];
    // Folds the range so that the second colour is reached halfway: 0.25 and 0.75 both give 0.5,
    // and 0.5 gives 1.
    if (s->mirror) {
        t *= 2;
        if (t > 1) t = 2 - t;
    }
    // start and end hold 8 entries, which bounds the loop whatever outputs says.
    int n = std::min<int>(s->outputs, 8);
    for (int i = 0; i < n; ++i) out[i] = s->start[i] + t * (s->end[i] - s->start[i]);
}

void ReleaseMe(void* info)
{
    // Matches the NewPtrClear in GetShadingFunction, which also calls this directly when no
    // function could be made.
    if (info) DisposePtr(static_cast<Ptr>(info));
}

// The caller releases the result, which is null when the record or the function cannot be made.
// Component values are in 1/10000, so 5000 becomes 0.5. The internal colour space has to agree
// with the CMYK or RGB choice made here, because the shading pairs it with outputs - 1 colour
// components.
CGFunctionRef GetShadingFunction(uint8_t kind, const BlendColorRec* first, const BlendColorRec* second, float alpha)
{
    static const CGFloat domain[2] = {0, 1};
    // Five pairs cover the largest case, four CMYK components and alpha; RGB uses the first four.
    static const CGFloat range[10] = {0, 1, 0, 1, 0, 1, 0, 1, 0, 1};
    auto* info = reinterpret_cast<ShadingInfoRec*>(NewPtrClear(sizeof(ShadingInfoRec)));
    if (!info) return nullptr;
    bool cmyk = DrawingInCMYK();
    int base = cmyk ? kBlendCyan : kBlendRed, comps = cmyk ? 4 : 3;
    info->mirror = (kind & 0x7F) == kBlendAxialMirror ? 1 : 0;
    info->outputs = static_cast<int16_t>(comps + 1);
    for (int i = 0; i < comps; ++i) {
        info->start[i] = first->value[base + i] / 10000.0f;
        info->end[i] = second->value[base + i] / 10000.0f;
    }
    // Equal alpha at both ends keeps the interpolated alpha constant across the blend.
    info->start[comps] = alpha;
    info->end[comps] = alpha;
    info->callbacks = {0, CalcShading, ReleaseMe};
    CGFunctionRef f = CGFunctionCreate(info, 1, domain, static_cast<size_t>(info->outputs), range, &info->callbacks);
    if (!f) ReleaseMe(info);
    return f;
}

CGShadingRef GetAxialShading(CGColorSpaceRef space, CGFunctionRef function, float x0, float y0, float x1, float y1)
{
    // The two false flags stop the colour at the end points: nothing is painted before the first
    // or past the second.
    return CGShadingCreateAxial(space, CGPoint{x0, y0}, CGPoint{x1, y1}, function, false, false);
}

CGShadingRef GetRadialShading(CGColorSpaceRef space, CGFunctionRef function, float x0, float y0, float r0, float x1,
                              float y1, float r1)
{
    return CGShadingCreateRadial(space, CGPoint{x0, y0}, r0, CGPoint{x1, y1}, r1, function, false, false);
}

void DrawQuartzBlend(BlendRec* b)
{
    // Kinds other than the three continuous shadings return before the graphics state is saved.
    if (b->kind != kBlendAxial && b->kind != kBlendAxialMirror && b->kind != kBlendRadial) return;
    CGContextRef c = b->context;
    CGContextSaveGState(c);
    CGFunctionRef f = GetShadingFunction(b->kind, &b->first, &b->second, b->alpha);
    CGColorSpaceRef space = GetInternalColorSpace();
    const CGRect& q = b->cgBlendRect;
    float x = static_cast<float>(q.origin.x), y = static_cast<float>(q.origin.y);
    float w = static_cast<float>(q.size.width), h = static_cast<float>(q.size.height);
    CGShadingRef sh = nullptr;
    if (f && b->kind != kBlendRadial) {
        bool empty = w <= 0 || h <= 0;
        // The order of the tests matters: a centre of 50/50 runs left to right, and only then does
        // hPercent 50 give top to bottom. Other centres run along a diagonal, from the top left
        // when the percentages are equal, else from the bottom left. A box without area uses the
        // start and end points of the record.
        if (b->vPercent == 50) sh = GetAxialShading(space, f, x, y + h / 2, x + w, y + h / 2);
        else if (b->hPercent == 50) sh = GetAxialShading(space, f, x + w / 2, y + h, x + w / 2, y);
        else if (empty) sh = GetAxialShading(space, f, b->cgStartX, b->cgStartY, b->cgEndX, b->cgEndY);
        else if (b->hPercent == b->vPercent) sh = GetAxialShading(space, f, x, y + h, x + w, y);
        else sh = GetAxialShading(space, f, x, y, x + w, y + h);
    } else if (f && w > 0 && h > 0) {
        // With the origin at the middle of the box, a circle on the shorter side is stretched into
        // an ellipse filling the box. At 200 x 100 the radius is 50 and x is scaled by 2. The
        // first colour lies on the rim, the second at the focus.
        CGContextTranslateCTM(c, x + w / 2, y + h / 2);
        float ox = (b->cgLeft - b->cgRight) / 2, oy = (b->cgBottom - b->cgTop) / 2;
        if (w > h) {
            CGContextScaleCTM(c, w / h, 1);
            // The focus offset is divided by the scale about to act on it, so it keeps its
            // distance in unscaled units.
            ox /= w / h;
            sh = GetRadialShading(space, f, 0, 0, h / 2, ox, oy, 0);
        } else {
            CGContextScaleCTM(c, 1, h / w);
            oy /= h / w;
            sh = GetRadialShading(space, f, 0, 0, w / 2, ox, oy, 0);
        }
    }
    // Without a function or a box with area for the radial kind, sh is still null and nothing is
    // drawn.
    if (sh) CGContextDrawShading(c, sh);
    CGShadingRelease(sh);
    CGFunctionRelease(f);
    CGContextRestoreGState(c);
}

// The focus cx, cy is taken from R before the switch enlarges cgBlendRect through q. vPercent
// counts down from the top while y grows upwards, hence the 1 - v/100: 0 puts the focus on the top
// edge.
void CGInitBlend(BlendRec* b, CGRect R)
{
    b->kind &= 0x7F;
    b->cgBlendRect = R;
    double x = R.origin.x, y = R.origin.y, w = R.size.width, h = R.size.height;
    double cx = x + w * b->hPercent / 100.0, cy = y + h * (1 - b->vPercent / 100.0);
    CGRect& q = b->cgBlendRect;
    switch (b->kind) {
    case kBlendLinear: case kBlendLinearMirror: case kBlendAxial: case kBlendAxialMirror:
        SetupLine(b, 0, static_cast<float>(w), static_cast<float>(h));
        break;
    case kBlendArc:
        // Three widths and heights on each side of the focus; the original rectangle is kept in
        // cgShapeRect.
        q = CGRect{{cx - 3 * w, cy - 3 * h}, {6 * w, 6 * h}};
        CalcArcAngles(b);
        b->cgShapeRect = R;
        break;
    case kBlendOval: case kBlendRadial: {
        // The casts drop the fraction: a height of 100 gives 20.7, so 20 is added at top and
        // bottom and the box becomes 140 high.
        int16_t a = static_cast<int16_t>((h / 2) * SquareRtOf2m1), bb = static_cast<int16_t>((w / 2) * SquareRtOf2m1);
        q.origin.y -= a; q.origin.x -= bb; q.size.height += 2 * a; q.size.width += 2 * bb;
        break;
    }
    case kBlendDiamond:
        // A diamond inscribed in the doubled box passes through the corners of the original one.
        q.origin.y -= h / 2; q.origin.x -= w / 2; q.size.height *= 2; q.size.width *= 2;
        break;
    case kBlendStar:
        q.origin.y -= h; q.origin.x -= w; q.size.height += 2 * h; q.size.width += 2 * w;
        b->cgShapeRect = R;
        break;
    default: break;
    }
    // Distances from the focus to the edges of the enlarged box, so they have to follow the
    // switch.
    b->cgTop = static_cast<float>(q.origin.y + q.size.height - cy);
    b->cgLeft = static_cast<float>(cx - q.origin.x);
    b->cgBottom = static_cast<float>(cy - q.origin.y);
    b->cgRight = static_cast<float>(q.origin.x + q.size.width - cx);
    ComputeBlendIncrements(b);
    int32_t points = 0;
    if (b->kind == kBlendLinear || b->kind == kBlendLinearMirror || b->kind == kBlendDiamond) points = 5;
    else if (b->kind == kBlendStar) points = 9;
    b->cgPoly = nullptr;
    if (points) {
        b->cgPoly = QuartzPolyHandle(NewHandleClear(8 * points + 20));
        if (*b->cgPoly) (*b->cgPoly)->count = points;
    }
    b->poly = nullptr;
}

// Builds a zeroed record on the stack, then initialises, draws and disposes of its polygons in
// that order. The result is 1 in every case.
int16_t CGGradDraw(CGContextRef context, const GraphicElement* g, CGRect rect)
{
    BlendRec b{};
    b.context = context;
    b.colorsSwapped = 0;
    uint8_t kind = g->blendKind, centre = g->blendCentre, steps = g->shadeLevels;
    // Older settings are converted before kind, centre and steps are read.
    if (!(kind & kBlendKindCurrent)) MapOldSpecialFills(&kind, &centre, &steps);
    b.kind = kind & 0x7F;
    BlendColorOf(g->fillColor, &b.first);
    BlendColorOf(g->fillBackColor, &b.second);
    b.alpha = (100 - std::min<int>(g->transparency, 100)) / 100.0f;
    int32_t n = steps;
    if (!IAmPrinting) {
        double larger = std::max(rect.size.width + 1, rect.size.height + 1);
        // Off the printer, more steps than the larger side plus 1 are not used: a 20 x 10 box
        // takes at most 21. The minimum of 4 below still applies.
        n = std::min<int32_t>(n, static_cast<int32_t>(std::clamp(larger, 0.0, 32767.0)));
    }
    b.steps = static_cast<int16_t>(std::max<int32_t>(n, 4));
    // Each half of the centre byte is a position where 0 is 0, 7 is exactly 50 and 14 is 100. The
    // exact 50 matters to the equality tests in DrawQuartzBlend.
    b.hPercent = static_cast<int16_t>((centre & 0x0F) * 50 / 7);
    b.vPercent = static_cast<int16_t>((centre >> 4) * 50 / 7);
    CGInitBlend(&b, rect);
    DrawBlend(&b, 0x00010001);
    DisposeBlendPolygons(&b);
    return 1;
}

void CGGradClip(CGContextRef context, const GraphicElement* graphic)
{
    // The box must be read before CGContextClip consumes the path. An empty path returns before
    // the state is saved, so save and restore stay paired.
    CGRect box = CGContextGetPathBoundingBox(context);
    if (CGRectIsNull(box)) return;
    CGContextSaveGState(context);
    CGContextClip(context);
    CGGradDraw(context, graphic, box);
    CGContextRestoreGState(context);
}
