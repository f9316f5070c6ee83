// Pens.cpp - element pens, frame-centring corrections, fill flags and Quartz polygons.
#include "drawing/Pens.h"

#include "drawing/ColorEntries.h"
#include "drawing/LargeCoords.h"
#include "drawing/Patterns.h"

#include <algorithm>

// Turns element widths, kept in 1/256 point, into QuickDraw or Quartz pens, and sets the fills and
// patterns drawn with them. QDPen gives whole pixels, using PictoScalePen while a pictograph is
// drawn; SetPen and the centring functions build on it. PolyPath supplies the path for both Quartz
// polygon calls. Scaling takes the smaller ratio: width 512 with a target of 100 by 50 and a
// source of 200 by 200 gives min(256, 128) = 128.
int32_t PictoScalePen(DocWindow window, int32_t width)
{
    WStateHandle s = GetWindowState(window);
    if (!s)
        return width;
    const LargeRectRec t = (**s).pictoTarget;
    const LargeRectRec src = (**s).pictoSource;
    int64_t tw = int64_t(t.right) - t.left, th = int64_t(t.bottom) - t.top;
    int64_t sw = int64_t(src.right) - src.left, sh = int64_t(src.bottom) - src.top;
    if (tw == 0 || th == 0 || sw == 0 || sh == 0)   // an empty source cannot scale either
        return width;
    return int32_t(std::min(width * tw / sw, width * th / sh));
}

// The QuickDraw pen size in pixels of a width, pictograph scaling applied; at least 1 when minOne or the
// width is positive.
static int32_t QDPen(DocWindow window, int32_t width, bool minOne)
{
    int32_t q;
    if (window) {
        WStateHandle s = GetWindowState(window);
        if (s && (**s).pictoFlag)
            width = PictoScalePen(window, width);
        q = LCStoQD(window, width);
    } else {
        q = width >> 8;
    }
    if ((minOne || width > 0) && q < 1)
        q = 1;
    return q;
}

void SetPen(DocWindow window, const ElementRec* element, bool widen, CGContextRef context)
{
    int32_t w = element->attr.graphic.penWidth;
    int32_t q = QDPen(window, w, false);
    if (context) {
        WStateHandle s = GetWindowState(window);
        // The zoom packs a numerator in the high word and a denominator in the low one: 512 (2
        // points) at 0x00030002 gives 2 * 3 / 2 = 3.0.
        int32_t scale = s ? (**s).scale : 0x00010001;
        CGFloat num = scale >> 16, den = scale & 0xFFFF;
        CGFloat lineWidth = w / 256.0 * num / (den ? den : 1);
        CGContextSetLineWidth(context, lineWidth + (widen ? 4.0 : 0.0));
        return;
    }
    // The cap leaves room for the 8 extra pixels within PenSize's 16-bit arguments.
    q = std::clamp<int32_t>(q, 0, 32767 - 8);
    PenSize(int16_t(q + (widen ? 8 : 0)), int16_t(q + (widen ? 8 : 0)));
}

uint8_t GetFillBits(const GraphicElement* graphic, bool simple)
{
    int t = graphic->blendKind & 0x7F;
    if (simple)
        return graphic->fillPattern == 1 && t == 0 ? kFillNone : kFillSimple;
    uint8_t bits = graphic->fillPattern == 1 ? kFillNone : kFillPattern;
    // A blend of 50 or more adds its flag, so pattern 3 with blend 60 gives 0x14. A lower one
    // replaces the pattern flag, and changes nothing when pattern 1 (no fill) is set.
    if (t != 0) {
        if (t >= 50)
            bits |= kFillBlendHigh;
        else if (bits == kFillPattern)
            bits = kFillBlend;
    }
    return bits;
}

void RectAndPen(DocWindow window, Rect* rect, int32_t width, bool widen)
{
    // Framing draws inside the rectangle, so its edges move out by half the pen, an odd pixel
    // going right and below: a 3-pixel pen moves left and top by 1, right and bottom by 2.
    int32_t q = QDPen(window, width + (widen ? 2048 : 0), true);
    int32_t h = q / 2;
    if (h == 0) {
        rect->right += 1;
        rect->bottom += 1;
        return;
    }
    rect->left -= h;
    rect->top -= h;
    rect->right += h + (q & 1);
    rect->bottom += h + (q & 1);
}

void LineAndPen(DocWindow window, Rect* line, int32_t width, bool widen)
{
    // The QuickDraw pen hangs below and right of its position, so both ends move up and left by
    // half of it.
    int32_t h = QDPen(window, width + (widen ? 2048 : 0), true) / 2;
    line->top -= h;
    line->left -= h;
    line->bottom -= h;
    line->right -= h;
}

void PointAndPen(DocWindow window, Point* point, int32_t width, bool widen)
{
    int32_t h = QDPen(window, width + (widen ? 2048 : 0), true) / 2;
    point->v -= h;
    point->h -= h;
}

void SetHiliteFill(CGContextRef context)
{
    if (context) {
        CGContextSetRGBFillColor(context, 0, 0, 0, 1);
        CGContextSetRGBStrokeColor(context, 0, 0, 0, 1);
        return;
    }
    PenMode(patOr);
    Pattern black = {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
    PenPat(&black);
    ColorNormal(nullptr);
}

// The polygon's closed path; false when it has no points.
static bool PolyPath(CGContextRef context, PolyHandle polygon)
{
    if (!polygon || !*polygon || GetHandleSize(polygon) < 10)
        return false;
    int n = ((**polygon).polySize - 10) / 4;
    // Capping the header's count by the handle's size keeps the reads inside it. The 10 bytes are
    // the size word and the bounding box, so polySize 26 means 4 points.
    n = std::min<int>(n, int((GetHandleSize(polygon) - 10) / 4));
    if (n < 1)
        return false;
    const Point* p = (**polygon).polyPoints;
    CGContextBeginPath(context);
    CGContextMoveToPoint(context, p[0].h, p[0].v);
    for (int i = 1; i < n; ++i)
        CGContextAddLineToPoint(context, p[i].h, p[i].v);
    CGContextClosePath(context);
    return true;
}

void CGPaintPoly(CGContextRef context, PolyHandle polygon)
{
    if (PolyPath(context, polygon))
        CGContextFillPath(context);
}

void CGFramePoly(CGContextRef context, PolyHandle polygon)
{
    if (PolyPath(context, polygon))
        CGContextStrokePath(context);
}

void ColorToPattern(const RGBColor* fore, const RGBColor* back, const Pattern* mask)
{
    Pattern f, b, out;
    GetMyPat(RGBtoNTSCGray(fore), &f);
    GetMyPat(RGBtoNTSCGray(back), &b);
    // A bitwise choice: fore 0xAA, back 0x00 and mask 0xF0 give 0xA0.
    for (int i = 0; i < 8; ++i)
        out.pat[i] = uint8_t((f.pat[i] & mask->pat[i]) | (b.pat[i] & ~mask->pat[i]));
    PenPat(&out);
}
