// Blends.cpp - blend fills: geometry per kind, colour stepping and the band loop.
#include "drawing/core/graphics/Blends.h"

#include "drawing/core/LargeCoords.h"
#include "drawing/core/QuartzSwitch.h"
#include "drawing/core/color/CMYKMode.h"
#include "drawing/core/color/ColorEntries.h"
#include "drawing/core/graphics/Shadings.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cmath>
#include <cstring>

namespace {

// Band positions are Fixed; a blend over a huge area (coordinates from a document) would step past the Fixed
// range: a position is held at the range's end instead of wrapping round.
Fixed SaturatedFixed(int64_t value)
{
    return static_cast<Fixed>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

namespace {

// The square root of 2, less 1. InitBlend grows an oval's bounds by this share of each half side,
// so that the outermost ellipse passes about through the corners of the filled rectangle instead
// of leaving them bare.
constexpr double SquareRtOf2m1 = 0.41421356237309503;

// QuickDraw rectangles hold 16-bit coordinates. A grown or stepped edge beyond that range is held
// at its end, as a plain cast would wrap it to the opposite side.
int16_t ClampShort(int32_t v)
{
    return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX));
}

// num / den as Fixed without the 16-bit argument range of FixRatio.
Fixed Ratio(int32_t num, int32_t den)
{
    // A zero denominator answers 0, so a step derived from it simply does not move.
    if (den == 0) return 0;
    // The shift is done in 64 bits, so large numerators keep their high bits: Ratio(100, 64) is
    // 102400, which is 1.5625 in 16.16 Fixed.
    return static_cast<Fixed>((static_cast<int64_t>(num) << 16) / den);
}

bool IsLinear(uint8_t kind)
{
    return kind == kBlendLinear || kind == kBlendLinearMirror || kind == kBlendAxial || kind == kBlendAxialMirror;
}

void SetQuartzBandColor(const BlendRec* b)
{
    // The colour space goes in before the components, since Quartz reads the component array by
    // the current space: four inks plus alpha in CMYK mode, otherwise three primaries plus alpha.
    // Blend values run from 0 to 10000, so 2500 becomes 0.25.
    CGContextRef c = b->context;
    CGColorSpaceRef space = GetInternalColorSpace();
    CGContextSetFillColorSpace(c, space);
    CGContextSetStrokeColorSpace(c, space);
    CGFloat comps[5];
    if (DrawingInCMYK()) {
        for (int i = 0; i < 4; ++i) comps[i] = b->current.value[kBlendCyan + i] / 10000.0;
        comps[4] = 1.0;
    } else {
        for (int i = 0; i < 3; ++i) comps[i] = b->current.value[kBlendRed + i] / 10000.0;
        comps[3] = 1.0;
    }
    CGContextSetFillColor(c, comps);
    CGContextSetStrokeColor(c, comps);
}

// Makes colour step r current for the band about to be drawn. r is the colour index, which in a
// mirrored blend runs back down while the band number keeps rising.
void SetBandColor(BlendRec* b, int16_t r)
{
    CalcAColor(b, &b->current, r);
    b->secondCurrent = b->current;
    Pattern black;
    // A black pen pattern lays down the foreground colour solid, whatever pattern the port had
    // before.
    PenPat(GetQDGlobalsBlack(&black));
    if (b->context) {
        SetQuartzBandColor(b);
    } else {
        RGBColor rgb;
        AColorToRGBColor(&b->current, &rgb);
        RGBForeColor(&rgb);
    }
}

// Fills and strokes the Quartz band polygon with its points as they stand.
void PaintQuartzPoly(BlendRec* b, const CGPoint* pts, int32_t count)
{
    QuartzPolyRec* p = *b->cgPoly;
    // The record is refreshed only if its capacity covers the points. The drawing below uses pts
    // itself, so it does not depend on this copy.
    if (p && p->count >= count) {
        p->bounds[0] = static_cast<float>(b->cgStepRect.origin.x);
        p->bounds[1] = static_cast<float>(b->cgStepRect.origin.y);
        p->bounds[2] = static_cast<float>(b->cgStepRect.size.width);
        p->bounds[3] = static_cast<float>(b->cgStepRect.size.height);
        // The pairs run past the record's declared two-float tail, over the block's real size of
        // offsetof(points) + 8 * p->count bytes, so they are reached from the block, not through the array.
        float* xy = reinterpret_cast<float*>(reinterpret_cast<char*>(p) + offsetof(QuartzPolyRec, points));
        for (int32_t i = 0; i < count; ++i) {
            xy[2 * i] = static_cast<float>(pts[i].x);
            xy[2 * i + 1] = static_cast<float>(pts[i].y);
        }
    }
    CGContextBeginPath(b->context);
    CGContextAddLines(b->context, pts, static_cast<size_t>(count));
    CGContextClosePath(b->context);
    // The stroke in the band's own colour reaches half a line width past the edge, which covers
    // the seam between neighbouring bands.
    CGContextDrawPath(b->context, kCGPathFillStroke);
}

// Draws the ellipse as a circle on the shorter side, stretched along the longer one. For a 200 by
// 100 rectangle the radius is 50 and x is scaled by 2, giving 200 by 100 again.
void QuartzOval(BlendRec* b)
{
    CGContextRef c = b->context;
    const CGRect& r = b->cgStepRect;
    double w = r.size.width, h = r.size.height;
    // A band shrunk to nothing has no ellipse, and its zero side would be a divisor in the scale
    // below.
    if (w <= 0 || h <= 0) return;
    CGContextSaveGState(c);
    CGContextTranslateCTM(c, r.origin.x + w / 2, r.origin.y + h / 2);
    double shorter = std::min(w, h);
    if (w > h) CGContextScaleCTM(c, w / h, 1.0);
    else if (h > w) CGContextScaleCTM(c, 1.0, h / w);
    CGContextBeginPath(c);
    CGContextAddArc(c, 0, 0, shorter / 2, 0, 2 * M_PI, 0);
    CGContextFillPath(c);
    // Drops the translation and scale, so the next band starts from the caller's coordinates.
    CGContextRestoreGState(c);
}

// All wedges of a Quartz arc blend in one pass, turning round the centre point.
void QuartzArcs(BlendRec* b)
{
    CGContextRef c = b->context;
    const CGRect& s = b->cgShapeRect;
    // The diagonal is the longest distance between two points of the shape, so wedges of this
    // radius reach its corners from a centre anywhere inside it.
    double radius = std::sqrt(s.size.width * s.size.width + s.size.height * s.size.height);
    double cx = s.origin.x + s.size.width * b->hPercent / 100.0;
    // vPercent counts down from the top while Quartz y grows upwards, hence the subtraction: 0
    // puts the centre on the top edge.
    double cy = s.origin.y + s.size.height - s.size.height * b->vPercent / 100.0;
    CGContextSaveGState(c);
    CGContextTranslateCTM(c, cx, cy);
    CGContextRotateCTM(c, b->arcStart * M_PI / 180.0);
    double per = b->arcSweep * M_PI / 180.0 / b->steps;
    for (int16_t i = 0; i < b->steps; ++i) {
        CalcAColor(b, &b->current, i);
        SetQuartzBandColor(b);
        CGContextBeginPath(c);
        CGContextMoveToPoint(c, 0, 0);
        CGContextAddArc(c, 0, 0, radius, 0, std::fabs(per), per > 0 ? 1 : 0);
        CGContextClosePath(c);
        CGContextDrawPath(c, kCGPathFillStroke);
        // Rotations add up, so wedge i is drawn with its zero angle at arcStart + i * per.
        CGContextRotateCTM(c, per);
    }
    CGContextRestoreGState(c);
}

}   // namespace

// ---- Colours ------------------------------------------------------------------------------------------

void BlendColorOf(int16_t colorIndex, BlendColorRec* out)
{
    // The memcpy below copies a colour entry over a blend colour, so the two records must stay the
    // same size.
    static_assert(sizeof(BlendColorRec) == sizeof(ColorEntryRec), "a blend colour is a colour entry");
    if (const ColorEntryRec* entry = DocumentColorEntry(colorIndex)) {
        std::memcpy(out, entry, sizeof *out);
        return;
    }
    *out = BlendColorRec{};
    // An index without a document colour falls back to full black ink, 10000 being 100 percent.
    out->value[kBlendBlack] = 10000;
}

// ---- Set-up ---------------------------------------------------------------------------------------------

void MapOldSpecialFills(uint8_t* kind, uint8_t* centre, uint8_t* steps)
{
    // Rewrites the older fill codes as a current kind, centre and step count. The centre packs
    // vertical in the high nibble and horizontal in the low one, with 7 for the middle: 0x7E gives
    // 100 percent across and 50 down. Other codes pass through unchanged.
    switch (*kind) {
    case 1: case 4: *kind = kBlendKindCurrent | kBlendLinear; *centre = 0x7E; *steps = 64; break;
    case 2: case 5: *kind = kBlendKindCurrent | kBlendLinear; *centre = 0xE7; *steps = 64; break;
    case 3: case 6: *kind = kBlendKindCurrent | kBlendOval; *centre = 0x77; *steps = 64; break;
    default: break;
    }
}

// The number of band positions, which can exceed the number of colours. A mirrored blend runs up
// to the last colour and back without repeating it: with 4 steps the colours are 0 1 2 3 2 1 0,
// that is 2 * 4 - 1 = 7 bands. DrawBlend's loop must produce the same count, or the bands would
// not fill the shape.
int16_t BlendBandCount(const BlendRec* blend)
{
    // The axial mirror kind is drawn as the mirrored linear kind where Quartz cannot shade it, so its line
    // geometry is set up for the same band count.
    bool mirrored = blend->kind == kBlendLinearMirror || blend->kind == kBlendAxialMirror;
    return mirrored ? static_cast<int16_t>(2 * blend->steps - 1) : blend->steps;
}

// Has to happen before ComputeBlendIncrements, whose increments run from first to second. The flag
// records that a swap took place; it does not toggle.
void SwapColors(BlendRec* blend)
{
    std::swap(blend->first, blend->second);
    blend->colorsSwapped = 1;
}

void ComputeBlendIncrements(BlendRec* blend)
{
    // There are steps - 1 intervals between steps colours, so band 0 gets the first colour and the
    // last band the second. The lower limit of 1 keeps a single-step blend from dividing by zero.
    int m = std::max(blend->steps - 1, 1);
    for (int i = 0; i < 7; ++i)
        blend->increment[i] = static_cast<float>(blend->second.value[i] - blend->first.value[i]) / m;
}

// Sets the first band line and the step per band, for QuickDraw from the packed size (width in the
// high word, height in the low) and for Quartz from width and height. kind, steps, both percents,
// context and the two colours must already be set.
void SetupLine(BlendRec* b, int32_t size, float width, float height)
{
    int32_t n = BlendBandCount(b);
    int32_t W = static_cast<int16_t>(size >> 16), H = static_cast<int16_t>(size & 0xFFFF);
    const Rect& r = b->blendRect;
    const CGRect& q = b->cgBlendRect;
    float x = static_cast<float>(q.origin.x), y = static_cast<float>(q.origin.y);
    bool diagonal = !(b->vPercent == 50 || b->hPercent == 50);
    // A diagonal line cuts two adjacent sides, and only reaches the opposite corner when its ends
    // have travelled twice the width and twice the height. For a 100 by 100 square and 64 bands
    // each step is therefore 3.125 rather than 1.5625.
    int mult = diagonal ? 2 : 1;
    b->penStepWidth = Ratio(mult * W, n);
    b->penStepHeight = Ratio(mult * H, n);
    b->cgDx = mult * width / n;
    b->cgDy = mult * height / n;
    auto setQD = [b](int16_t h0, int16_t v0, int16_t h1, int16_t v1) {
        b->lineStartH = Long2Fix(h0); b->lineStartV = Long2Fix(v0);
        b->lineEndH = Long2Fix(h1); b->lineEndV = Long2Fix(v1);
    };
    auto setCG = [b](float x0, float y0, float x1, float y1) {
        b->cgStartX = x0; b->cgStartY = y0; b->cgEndX = x1; b->cgEndY = y1;
    };
    // The bands start at a fixed side or corner whatever the centre says. Swapping the colours
    // when the centre lies at that start keeps the second colour of a plain linear blend on the
    // centre's side.
    bool swap = false;
    if (b->vPercent == 50) {
        setQD(r.left, r.top, r.left, r.bottom);
        setCG(x, y + height, x, y);
        swap = b->hPercent == 0;
    } else if (b->hPercent == 50) {
        setQD(r.left, r.top, r.right, r.top);
        setCG(x, y + height, x + width, y + height);
        swap = b->vPercent == 0 || (b->kind == kBlendLinearMirror && b->context && b->vPercent == 100);
    } else if (b->hPercent == b->vPercent) {
        setQD(r.left, r.top, r.left, r.top);
        setCG(x, y + height, x, y + height);
        swap = b->hPercent == 0;
    } else {
        if (b->context) {
            setQD(r.left, r.bottom, r.left, r.bottom);
            setCG(x, y, x, y);
        } else {
            b->lineStartH = Long2Fix(r.left);
            // QuickDraw's pen hangs below and to the right of its position, and DrawLine strokes
            // before it steps. Starting one step in from the bottom left corner lets the first
            // stroke cover that corner; the Quartz branch spans from the old line to the new one
            // and can start at the corner itself.
            b->lineStartV = SaturatedFixed(int64_t{Long2Fix(r.bottom)} - b->penStepHeight);
            b->lineEndH = SaturatedFixed(int64_t{Long2Fix(r.left)} + b->penStepWidth);
            b->lineEndV = Long2Fix(r.bottom);
            setCG(x, y + b->cgDy, x + b->cgDx, y);
        }
        swap = b->vPercent == 100;
    }
    if (swap) SwapColors(b);
}

void CalcArcAngles(BlendRec* b)
{
    struct Angles { int16_t qdStart, qdSweep, cgStart, cgSweep; };
    // Both percents in one number, so the four corners can be matched directly: 10100 is 100
    // across and 100 down. A centre in a corner needs a quarter turn, one on an edge a half turn,
    // and one inside a full turn.
    int key = b->hPercent + 100 * b->vPercent;
    Angles a;
    if (key == 0) a = {90, 90, 0, -90};
    else if (key == 100) a = {180, 90, 270, -90};
    else if (key == 10100) a = {270, 90, 180, -90};
    else if (key == 10000) a = {0, 90, 90, -90};
    else if (b->hPercent == 0) a = {0, 180, 90, -180};
    else if (b->hPercent == 100) a = {180, 180, 270, -180};
    else if (b->vPercent == 0) a = {90, 180, 0, -180};
    else if (b->vPercent == 100) a = {270, 180, 180, -180};
    else a = {0, 360, 90, -360};
    // QuickDraw measures clockwise from twelve o'clock, Quartz anticlockwise from three o'clock.
    // The two sets name the same directions: QuickDraw 90 turning by 90 is Quartz 0 turning by
    // -90.
    b->arcStart = b->context ? a.cgStart : a.qdStart;
    b->arcSweep = b->context ? a.cgSweep : a.qdSweep;
    b->curAngle = b->arcStart;
    b->startAngleFixed = Long2Fix(b->arcStart);
    b->anglePerStep = Ratio(b->arcSweep, std::max<int16_t>(b->steps, 1));
}

// Derives the geometry from R. Every kind but the linear ones and the rectangle gets bounds larger
// than R, so that its outermost band covers R's corners; the overhang is left to the clip. kind,
// steps, percents, colours and context must be filled in first.
void InitBlend(BlendRec* b, Rect R)
{
    b->blendRect = R;
    int32_t W = R.right - R.left, H = R.bottom - R.top;
    int32_t ch = R.left + W * b->hPercent / 100, cv = R.top + H * b->vPercent / 100;
    Rect& br = b->blendRect;
    switch (b->kind) {
    case kBlendLinear: case kBlendLinearMirror: case kBlendAxial: case kBlendAxialMirror:
        // The Quartz size is passed as 0, so this call gives usable steps for QuickDraw only.
        SetupLine(b, static_cast<int32_t>((static_cast<uint32_t>(W & 0xFFFF) << 16) | (H & 0xFFFF)), 0, 0);
        break;
    case kBlendArc:
        // Bounds of three widths and heights each way round the centre put the rim of the wedges
        // beyond R even when the centre is in a corner.
        br = {ClampShort(cv - 3 * H), ClampShort(ch - 3 * W), ClampShort(cv + 3 * H), ClampShort(ch + 3 * W)};
        CalcArcAngles(b);
        b->shapeRect = R;
        break;
    case kBlendOval: case kBlendRadial: {
        // For R 200 wide and 100 high the bounds grow by 41 at left and right and by 20 at top and
        // bottom.
        int32_t a = static_cast<int32_t>((H / 2) * SquareRtOf2m1), c = static_cast<int32_t>((W / 2) * SquareRtOf2m1);
        br = {ClampShort(br.top - a), ClampShort(br.left - c), ClampShort(br.bottom + a), ClampShort(br.right + c)};
        break;
    }
    case kBlendDiamond: {
        int32_t mv = (R.top + R.bottom) / 2, mh = (R.left + R.right) / 2;
        // Doubles the rectangle about its middle, 0 to 100 becoming -50 to 150, so the sides of
        // the outer diamond run through R's corners.
        br = {ClampShort(2 * R.top - mv), ClampShort(2 * R.left - mh), ClampShort(2 * R.bottom - mv),
              ClampShort(2 * R.right - mh)};
        break;
    }
    case kBlendStar:
        // Three times R's size, with R kept in shapeRect: its corners become the star's inner
        // points in DrawStar.
        br = {ClampShort(R.top - H), ClampShort(R.left - W), ClampShort(R.bottom + H), ClampShort(R.right + W)};
        b->shapeRect = R;
        break;
    default: break;
    }
    // Measured from the grown bounds to the centre, so these must follow the switch. CalcRect
    // moves each edge by its own distance, which makes the bands close in on an off-centre point.
    b->distTop = cv - br.top;
    b->distBottom = br.bottom - cv;
    b->distLeft = ch - br.left;
    b->distRight = br.right - ch;
    // After SetupLine, which may have swapped the colours.
    ComputeBlendIncrements(b);
    b->poly = nullptr;
    if (b->kind == kBlendDiamond || b->kind == kBlendStar) {
        // Polygon size: 2 bytes for polySize, 8 for the box and 4 per point, so 5 points take 30
        // and 9 points 46.
        int16_t bytes = b->kind == kBlendDiamond ? 30 : 46;
        b->poly = PolyHandle(NewHandleClear(bytes));
        if (*b->poly) (*b->poly)->polySize = bytes;
    }
    b->cgPoly = nullptr;
}

void DisposeBlendPolygons(BlendRec* b)
{
    if (b->poly) DisposeHandle(Handle(b->poly));
    if (b->cgPoly) DisposeHandle(Handle(b->cgPoly));
    // Cleared so that a second call finds nothing to dispose.
    b->poly = nullptr;
    b->cgPoly = nullptr;
}

// ---- Steps and colours ----------------------------------------------------------------------------------

void CalcRect(const BlendRec* b, int16_t s, Rect* out)
{
    // Band 0 is the whole rectangle and the edges would meet at the centre only at s = n, so the
    // last band, n - 1, still has some size. With distTop 100 and 4 bands the top moves in by 0,
    // 25, 50 and 75.
    int32_t n = BlendBandCount(b);
    const Rect& r = b->blendRect;
    out->top = ClampShort(r.top + b->distTop * s / n);
    out->left = ClampShort(r.left + b->distLeft * s / n);
    out->bottom = ClampShort(r.bottom - b->distBottom * s / n);
    out->right = ClampShort(r.right - b->distRight * s / n);
}

void CalcCGRect(const BlendRec* b, int16_t s, CGRect* out)
{
    float n = BlendBandCount(b);
    const CGRect& r = b->cgBlendRect;
    out->origin.x = r.origin.x + b->cgLeft * s / n;
    // The Quartz origin is the lower left corner, so the bottom distance moves it, while the
    // height loses the top and bottom shares together.
    out->origin.y = r.origin.y + b->cgBottom * s / n;
    out->size.width = r.size.width - (b->cgRight + b->cgLeft) * s / n;
    out->size.height = r.size.height - (b->cgTop + b->cgBottom) * s / n;
}

void CalcAColor(const BlendRec* b, BlendColorRec* out, int16_t k)
{
    // Computed from the first colour each time rather than added up band by band, so rounding does
    // not accumulate. From 0 to 10000 in 5 steps the increment is 2500, and k = 2 gives 5000.
    for (int i = 0; i < 7; ++i)
        out->value[i] = static_cast<int16_t>(std::trunc(b->first.value[i] + b->increment[i] * k));
    out->marker = 0;
}

void CalcAPatternFill(BlendRec* b, int16_t k)
{
    // The two colours stay fixed here and the pattern number carries the blend: 2 for the first
    // step, 3 for the last, and 33 to 64 between them. With 64 steps, k = 32 gives 33 + 16 = 49.
    b->current = b->second;
    b->secondCurrent = b->first;
    if (k == 0) b->pattern = 2;
    else if (k == b->steps - 1) b->pattern = 3;
    else b->pattern = static_cast<int16_t>(33 + std::trunc(static_cast<double>(k) / (b->steps - 1) * 32));
}

void AColorToRGBColor(const BlendColorRec* e, RGBColor* out)
{
    auto conv = [](int16_t v) {
        // Values outside 0 to 10000 are pinned first, since the cast to 16 bits would otherwise
        // wrap them. 5000 becomes 32767.
        double x = std::clamp(v / 10000.0, 0.0, 1.0);
        return static_cast<uint16_t>(std::trunc(x * 65535));
    };
    out->red = conv(e->value[kBlendRed]);
    out->green = conv(e->value[kBlendGreen]);
    out->blue = conv(e->value[kBlendBlue]);
}

// ---- Bands ----------------------------------------------------------------------------------------------

namespace {

// The step is 64-bit so that a caller can negate any Fixed step without overflow.
void StepFixed(Fixed& position, int64_t step)
{
    position = SaturatedFixed(int64_t{position} + step);
}

}  // namespace

// Draws one band and moves the stored line on to the next. The position lives in the record, so
// the calls must come once per band and in order; the band number is not used.
void DrawLine(BlendRec* b, int16_t)
{
    if (b->context) {
        CGPoint oldStart{b->cgStartX, b->cgStartY}, oldEnd{b->cgEndX, b->cgEndY};
        if (b->vPercent == 50) {
            b->cgStartX += b->cgDx; b->cgEndX += b->cgDx;
        } else if (b->hPercent == 50) {
            b->cgStartY -= b->cgDy; b->cgEndY -= b->cgDy;
        } else if (b->hPercent == b->vPercent) {
            b->cgStartY -= b->cgDy; b->cgEndX += b->cgDx;
        } else {
            b->cgStartY += b->cgDy; b->cgEndX += b->cgDx;
        }
        // The band is the area between the old line and the stepped one, with the first point
        // repeated to close it.
        CGPoint pts[5] = {oldStart, oldEnd, {b->cgEndX, b->cgEndY}, {b->cgStartX, b->cgStartY}, oldStart};
        PaintQuartzPoly(b, pts, 5);
        return;
    }
    // Here the band's thickness comes from the pen size that DrawBlend sets before its loop.
    MoveTo(FixRound(b->lineStartH), FixRound(b->lineStartV));
    LineTo(FixRound(b->lineEndH), FixRound(b->lineEndV));
    if (b->vPercent == 50) {
        StepFixed(b->lineStartH, b->penStepWidth);
        StepFixed(b->lineEndH, b->penStepWidth);
    } else if (b->hPercent == 50) {
        StepFixed(b->lineStartV, b->penStepHeight);
        StepFixed(b->lineEndV, b->penStepHeight);
    } else if (b->hPercent == b->vPercent) {
        StepFixed(b->lineStartV, b->penStepHeight);
        StepFixed(b->lineEndH, b->penStepWidth);
    } else {
        StepFixed(b->lineStartV, -int64_t{b->penStepHeight});
        StepFixed(b->lineEndH, b->penStepWidth);
    }
}

void DrawArc(BlendRec* b, int16_t s)
{
    // The end angle is rounded from the total, not from the previous band, so the rounding never
    // drifts. Starting at 90 with 1.40625 degrees per step the ends are 91, 93, 94, and the
    // extents 1, 2, 1.
    int16_t end = FixRound(b->startAngleFixed + (s + 1) * b->anglePerStep);
    int16_t a = static_cast<int16_t>(end - b->curAngle);
    // With many steps in a small sweep a band may not reach the next whole degree. It is skipped
    // with curAngle unchanged, and the next band covers its share.
    if (a <= 0) return;
    const Rect& r = b->blendRect;
    int16_t start = b->curAngle, extent = a;
    // On large bounds a wedge starting within 2 degrees of 90 or 270 is begun a little earlier,
    // over the previous band, and still ends at the same angle: from 91 to 93 becomes start 87,
    // extent 6.
    if (r.right - r.left > 1000 || r.bottom - r.top > 1000) {
        if (std::abs(start - 90) <= 2) { start = 87; extent = static_cast<int16_t>(end - 87); }
        else if (std::abs(start - 270) <= 2) { start = 267; extent = static_cast<int16_t>(end - 267); }
    }
    PaintArc(&r, start, extent);
    // Advances by a, not by the widened extent, so the next wedge still starts where this one
    // ended.
    b->curAngle = static_cast<int16_t>(b->curAngle + a);
}

void DrawDiamond(BlendRec* b, int16_t)
{
    if (b->context) {
        const CGRect& q = b->cgStepRect;
        double x = q.origin.x, y = q.origin.y, w = q.size.width, h = q.size.height;
        double mx = x + w / 2, my = y + h / 2;
        CGPoint pts[5] = {{mx, y + h}, {x + w, my}, {mx, y}, {x, my}, {mx, y + h}};
        PaintQuartzPoly(b, pts, 5);
        return;
    }
    const Rect& r = b->stepRect;
    int16_t mv = static_cast<int16_t>((r.top + r.bottom) / 2), mh = static_cast<int16_t>((r.left + r.right) / 2);
    Polygon* p = *b->poly;
    if (!p) return;
    // A QuickDraw Point is vertical first, then horizontal, the reverse of the CGPoint order
    // above.
    Point pts[5] = {{r.top, mh}, {mv, r.right}, {r.bottom, mh}, {mv, r.left}, {r.top, mh}};
    p->polyBBox = r;
    // The points run past the declared array into the room InitBlend allocated for five of them.
    std::memcpy(p->polyPoints, pts, sizeof pts);
    PaintPoly(b->poly);
}

void DrawStar(BlendRec* b, int16_t)
{
    if (b->context) {
        const CGRect& q = b->cgStepRect;
        CGRect in = b->cgShapeRect;
        // Maps the original shape from the full bounds into this band's rectangle, so the inner
        // points shrink in proportion. As the bounds are three times the shape, a band from 0 to
        // 90 has its inner points at 30 and 60.
        CGMapCGRect(&in, b->cgBlendRect, q);
        double x = q.origin.x, y = q.origin.y, w = q.size.width, h = q.size.height;
        double mx = x + w / 2, my = y + h / 2;
        double il = in.origin.x, ib = in.origin.y, ir = il + in.size.width, it = ib + in.size.height;
        CGPoint pts[9] = {{mx, y + h}, {ir, it}, {x + w, my}, {ir, ib}, {mx, y}, {il, ib}, {x, my}, {il, it}, {mx, y + h}};
        PaintQuartzPoly(b, pts, 9);
        return;
    }
    const Rect& r = b->stepRect;
    Rect in = b->shapeRect;
    MapRect(&in, &b->blendRect, &r);
    int16_t mv = static_cast<int16_t>((r.top + r.bottom) / 2), mh = static_cast<int16_t>((r.left + r.right) / 2);
    Polygon* p = *b->poly;
    if (!p) return;
    Point pts[9] = {{r.top, mh},       {in.top, in.right},   {mv, r.right}, {in.bottom, in.right}, {r.bottom, mh},
                    {in.bottom, in.left}, {mv, r.left}, {in.top, in.left}, {r.top, mh}};
    p->polyBBox = r;
    std::memcpy(p->polyPoints, pts, sizeof pts);
    PaintPoly(b->poly);
}

// ---- The band loop --------------------------------------------------------------------------------------

void DrawBlend(BlendRec* b, int32_t zoom)
{
    if (b->kind == kBlendAxial || b->kind == kBlendAxialMirror || b->kind == kBlendRadial) {
        if (IsQuartzAvailable() && b->context) {
            DrawQuartzBlend(b);
            return;
        }
        // Without Quartz shading the kind is replaced by its banded counterpart. This comes before
        // the loop, whose switch has no cases for the axial and radial kinds; InitBlend gives both
        // forms the same geometry.
        b->kind = b->kind == kBlendAxial ? kBlendLinear : b->kind == kBlendAxialMirror ? kBlendLinearMirror : kBlendOval;
    }
    if (IsLinear(b->kind) && !b->context) {
        // zoom is a fraction, numerator in the high word and denominator in the low. Its whole
        // part plus 1 is added to the pen, so that strokes overlap and rounded positions leave no
        // gaps: 3/2 adds 2, and a zero denominator adds 1.
        int32_t num = static_cast<uint16_t>(zoom >> 16), den = static_cast<uint16_t>(zoom & 0xFFFF);
        int32_t z = (den ? ((num * 256 / den) >> 8) : 0) + 1;
        PenSize(ClampShort(FixRound(b->penStepWidth) + z), ClampShort(FixRound(b->penStepHeight) + z));
    }
    // r is the colour index, s the band position and d the direction in which r moves. Later bands
    // paint over earlier ones, so nested shapes are drawn from the outside in.
    int16_t r = 0, s = 0, d = 1;
    for (;;) {
        CalcRect(b, s, &b->stepRect);
        CalcCGRect(b, s, &b->cgStepRect);
        SetBandColor(b, r);
        bool loopEnds = false;
        switch (b->kind) {
        case kBlendLinear: case kBlendLinearMirror: DrawLine(b, s); break;
        case kBlendArc:
            // QuartzArcs paints every wedge in one call, so the loop ends after its first pass.
            if (IsQuartzAvailable() && b->context) { QuartzArcs(b); loopEnds = true; }
            else DrawArc(b, s);
            break;
        case kBlendRect:
            if (b->context) {
                CGContextBeginPath(b->context);
                CGContextAddRect(b->context, b->cgStepRect);
                CGContextFillPath(b->context);
            } else {
                PaintRect(&b->stepRect);
            }
            break;
        case kBlendOval:
            if (b->context) QuartzOval(b);
            else PaintOval(&b->stepRect);
            break;
        case kBlendDiamond: DrawDiamond(b, s); break;
        case kBlendStar: DrawStar(b, s); break;
        default: break;
        }
        if (loopEnds) break;
        r = static_cast<int16_t>(r + d);
        ++s;
        if (r >= b->steps) {
            if (b->kind != kBlendLinearMirror) break;
            // Turns back at the colour before the last, so the middle one is drawn once.
            r = static_cast<int16_t>(b->steps - 2);
            d = -1;
        }
        // Only a mirrored blend gets here with r below 0, after its second pass over colour 0.
        if (r < 0) break;
    }
    PenNormal();
}

// ---- QuickDraw entry ------------------------------------------------------------------------------------

int16_t GradDraw(RgnHandle region, Rect rect, const GraphicElement* g, int16_t noClip, int32_t zoom)
{
    PenState pen;
    GetPenState(&pen);
    RgnHandle savedClip = nullptr;
    if (noClip == 0 && region) {
        savedClip = NewRgn();
        if (!savedClip) { SetPenState(&pen); return 0; }
        GetClip(savedClip);
        // Writes the intersection into the caller's region, which is therefore changed on return.
        SectRgn(region, savedClip, region);
        // Nothing visible to draw: clip and pen are put back and the answer is 0, as when no
        // region could be allocated.
        if (EmptyRgn(region)) {
            SetClip(savedClip);
            DisposeRgn(savedClip);
            SetPenState(&pen);
            return 0;
        }
        SetClip(region);
    }
    uint8_t kind = g->blendKind, centre = g->blendCentre, steps = g->shadeLevels;
    if (!(kind & kBlendKindCurrent)) MapOldSpecialFills(&kind, &centre, &steps);
    BlendRec b{};
    b.kind = kind & 0x7F;
    BlendColorOf(g->fillColor, &b.first);
    BlendColorOf(g->fillBackColor, &b.second);
    b.context = nullptr;
    b.colorsSwapped = 0;
    b.alpha = (100 - g->transparency) / 100.0f;
    int32_t n = steps;
    // On screen, more bands than pixels along the longer side would add nothing: a 30 by 20
    // rectangle with 64 levels gets 31. Printing keeps the full count.
    if (!IAmPrinting) n = std::min<int32_t>(n, std::max(rect.right - rect.left, rect.bottom - rect.top) + 1);
    // At least 4 steps, which also keeps the steps - 1 and steps - 2 used elsewhere positive.
    b.steps = static_cast<int16_t>(std::max<int32_t>(n, 4));
    // Each nibble counts in sevenths of 50 percent: 0 is 0, 3 is 21, 7 is 50 and 14 is 100.
    b.hPercent = static_cast<int16_t>((centre & 0x0F) * 50 / 7);
    b.vPercent = static_cast<int16_t>((centre >> 4) * 50 / 7);
    b.shapeRect = rect;
    InitBlend(&b, rect);
    DrawBlend(&b, zoom);
    DisposeBlendPolygons(&b);
    if (savedClip) {
        SetClip(savedClip);
        DisposeRgn(savedClip);
    }
    SetPenState(&pen);
    return 1;
}

// Takes ownership of region: it is disposed here whether or not anything was drawn, so the caller
// must not use it afterwards.
void GradClip(RgnHandle region, Rect rect, const GraphicElement* graphic, int16_t noClip, int32_t zoom)
{
    GradDraw(region, rect, graphic, noClip, zoom);
    if (region) DisposeRgn(region);
}
