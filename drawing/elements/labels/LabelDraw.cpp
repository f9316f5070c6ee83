// LabelDraw.cpp - one label drawn on the Quartz path, its box and its outline.
#include "drawing/elements/labels/LabelDraw.h"

#include "chart/engine/RotatedLabels.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/core/PolyList.h"
#include "drawing/core/QuartzSwitch.h"
#include "drawing/core/color/ColorEntries.h"
#include "drawing/core/graphics/Pens.h"
#include "drawing/editor/TextPort.h"
#include "drawing/elements/CGPoly.h"
#include "drawing/elements/ChartLabels.h"
#include "drawing/elements/Shadows.h"
#include "drawing/elements/ShapeDrawing.h"
#include "framework/WindowState.h"
#include "toolbox/quickdraw/FixMath.h"

#include <algorithm>
#include <cstring>

// Draws one chart label through Quartz and builds its outline as a polygon. CGDrawLabel paints the
// box first, so the text lands on top of it, then turns the label's record into a work record,
// sets a coordinate frame at the bottom-left corner and hands both to CGContextRenderLabel. Turned
// labels take their corners and matrix from a rotate record that SetupRotate must fill first;
// upright ones use the element's rectangles. The two outline builders give the same corner order
// in window pixels or in large coordinates.
int16_t AllBits = 0;

namespace {

constexpr uint8_t kBoxNone = 1;
constexpr uint8_t kBoxSecondColor = 2;
constexpr double kSoftShadowBlur = 20.0;

// The window's zoom as a float; a page drawn mapped takes the ratio of its mapping's heights.
double WindowScale(WStateHandle state)
{
    if (!state)
        return 1.0;
    const WStateRec& s = **state;
    // A zero denominator counts as zoom 1.
    double scale = s.scaleDen ? double(s.scaleNum) / s.scaleDen : 1.0;
    if (s.mapping) {
        // A destination 300 high over a source 600 high gives 0.5 and replaces the zoom ratio; if
        // either height is zero the zoom ratio stays.
        const int32_t dest = s.mapDest.bottom - s.mapDest.top, source = s.mapSource.bottom - s.mapSource.top;
        if (dest != 0 && source != 0)
            scale = double(dest) / source;
    }
    return scale;
}

bool WindowMapping(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    return state && (**state).mapping;
}

// The transparency of the label (byte 29); a value above 100 is stored back as 0 (opaque).
int TakeTransparency(ElementRec* e)
{
    if (e->attr.text.option7 > 100)
        e->attr.text.option7 = 0;
    return e->attr.text.option7;
}

void ApplyTransparency(bool mapping, ElementRec* e, CGContextRef c)
{
    const int transparency = TakeTransparency(e);
    // A transparency of 30 gives alpha 0.7. A mapped window keeps the context's alpha, though the
    // stored value has already been brought into range above.
    if (!mapping)
        CGContextSetAlpha(c, (100.0 - transparency) / 100.0);
}

void ApplyTransparency(DocWindow window, ElementRec* e, CGContextRef c)
{
    ApplyTransparency(WindowMapping(window), e, c);
}

uint8_t TextShadowKind(const ElementRec* e) { return e->attr.text.dropShadow[kTextShadowKind]; }

}  // namespace

void ScaleLPoint(LargePointRec* point, int16_t numerator, int16_t denominator)
{
    if (denominator == 0)
        return;
    // The product is taken in 64 bits so a large coordinate cannot overflow before the division,
    // which truncates toward zero: -5 times 1/2 gives -2.
    point->v = int32_t(int64_t(point->v) * numerator / denominator);
    point->h = int32_t(int64_t(point->h) * numerator / denominator);
}

int16_t GetAllBits() { return AllBits; }
void SetAllBits(int16_t value) { AllBits = value; }

// ---- Outline and box --------------------------------------------------------------------------------------

Handle GetBoundPoly(DocWindow window, const ElementRec* element)
{
    OpenAPoly();
    auto add = [window](int32_t v, int32_t h) {
        Point p;
        LargeToLocal(window, v, h, &p);
        PolyPoint(p);
    };
    if (element->flags & kElemFlagTurned) {
        LabelRotateRec rotate;
        SetupRotate(0, element, &rotate, nullptr);
        GetRotatedPoly(&rotate);
        for (const LargePointRec& corner : rotate.poly)
            add(corner.v, corner.h);
        // Repeating the first corner closes the outline.
        add(rotate.poly[0].v, rotate.poly[0].h);
    } else {
        const LargeRectRec& b = element->bounds;
        add(b.top, b.right);
        add(b.bottom, b.right);
        add(b.bottom, b.left);
        add(b.top, b.left);
        add(b.top, b.right);
    }
    return CloseAPoly();
}

Handle GetBoundLPoly(DocWindow /*window*/, const ElementRec* element, int32_t transform[6], int16_t mode)
{
    Handle points = NewHandleClear(5 * sizeof(LargePointRec));
    if (!points)
        return nullptr;
    LargePointRec corners[5];
    if (element->flags & kElemFlagTurned) {
        LabelRotateRec rotate;
        SetupRotate(0, element, &rotate, nullptr);
        // The caller's matrix is read here, not filled in. The copy has to follow SetupRotate,
        // which prepares the record, and precede GetRotatedPoly, which works from it.
        if (transform)
            std::memcpy(rotate.transform, transform, sizeof rotate.transform);
        rotate.mode = mode;
        GetRotatedPoly(&rotate);
        for (int i = 0; i < 4; ++i)
            corners[i] = rotate.poly[i];
        corners[4] = rotate.poly[0];
    } else {
        LargeRectRec b = element->bounds;
        // Large coordinates run 256 to the point, so 512 is 2 points: a left edge of 2560 becomes
        // 2048. b is a copy, and the element's own bounds stay as they are.
        b.left -= 512;
        b.right += 512;
        corners[0] = {b.top, b.right};
        corners[1] = {b.bottom, b.right};
        corners[2] = {b.bottom, b.left};
        corners[3] = {b.top, b.left};
        corners[4] = corners[0];
    }
    std::memcpy(*points, corners, sizeof corners);
    return points;
}

void DrawLabelBox(DocWindow window, ElementRec* element)
{
    const TextElement& t = element->attr.text;
    const bool hit = element->flags & kElemFlagHitDrawing;
    // Without Quartz the box is painted with QuickDraw, and a hit test paints nothing. Black and
    // white are put back afterwards so later drawing does not inherit the box's colours.
    if (!IsQuartzAvailable()) {
        if (hit || t.option2 == kBoxNone)
            return;
        Handle polygon = GetBoundPoly(window, element);
        if (polygon && SetPatAndColor(t.option2, t.option1, t.option3, nullptr))
            PaintPoly(PolyHandle(polygon));
        TossPoly();
        ForeColor(blackColor);
        BackColor(whiteColor);
        return;
    }
    // A hit test goes on even for a label with no box fill, so its whole outline is painted.
    if (!hit && t.option2 == kBoxNone)
        return;
    WindowQuartzContext block(window);
    if (!block.context)
        return;
    CGContextRef c = block.context;
    Handle polygon = GetBoundCGPoly(window, element);
    if (!polygon)
        return;
    const Rect port = ShapePortBounds();
    QV_CGContextSaveGStateFunc(c);
    CGContextTranslateCTM(c, -port.left, port.top);
    if (hit) {
        // Full alpha and plain black keep the label's transparency and colours out of the hit
        // test.
        CGContextSetAlpha(c, 1.0);
        CGContextSetRGBFillColor(c, 0, 0, 0, 1);
        CGPaintCGPoly(c, polygon);
    } else {
        ApplyTransparency(window, element, c);
        const uint8_t fill = t.option2;
        // A pattern needs two passes over the same polygon: the solid ground first, then the
        // pattern on top.
        if (fill > 3) {
            SetBackColor(t.option1, 1.0f, 1.0f, c);   // the box colour under the pattern
            CGPaintCGPoly(c, polygon);
            SetForeColor(t.option3, 1.0f, 1.0f, c);   // the pattern's set bits in the second colour
            SetCGPattern(c, t.option1, fill, kCGPatternTargetFill);
            CGPaintCGPoly(c, polygon);
        } else if (fill == kBoxSecondColor) {
            SetBackColor(t.option3, 1.0f, 1.0f, c);
            CGPaintCGPoly(c, polygon);
        } else {
            // Colour index 1 gives way to ReplaceBlackColor when that is not negative: with 7 set,
            // index 1 paints as 7; with -1 it stays 1.
            const int16_t color = t.option1 == 1 && ReplaceBlackColor >= 0 ? ReplaceBlackColor : t.option1;
            SetBackColor(color, 1.0f, 1.0f, c);
            CGPaintCGPoly(c, polygon);
        }
    }
    QV_CGContextRestoreGStateFunc(c);
    TossCGPoly();
}

int16_t CGDrawLabel(DocWindow window, ElementRec* element)
{
    // The window's zoom and mapping, read once: nothing drawing the label does changes them.
    WStateHandle state = GetWindowState(window);
    const double scale = WindowScale(state);
    const bool mapping = state && (**state).mapping;
    // This shared flag must be set before the text is rendered: InitLayoutStuff copies it into the
    // layout record and CalcBaseLine reads it.
    newBaselineCalc = element->flags & kElemFlagNewBaseline;
    DrawLabelBox(window, element);

    WindowQuartzContext block(window);
    if (!block.context)
        return 0;
    CGContextRef c = block.context;
    Handle record = GetLabelRecord(element);
    if (!record)
        return 0;
    const TextElement& t = element->attr.text;
    // The work record keeps a raw pointer into this handle, so the block is locked and disposed of
    // only once drawing is over.
    HLock(record);
    LabelWorkRec work{};
    // SetupLabel selects work.font in the port and does not fill in font or size itself, so both
    // go in first.
    work.font = t.font;
    work.size = t.size;
    SetupLabel(&work, reinterpret_cast<const LabelTextRec*>(*record), GetHandleSize(record));
    work.alignment = t.alignment & 0x87;
    // The text is also empty when the record is too short or not valid UTF-8; the box has been
    // painted by then.
    if (work.text[0] == 0) {
        DisposeHandle(record);
        return 0;
    }
    LabelTextRec header;
    std::memcpy(&header, *record, sizeof header);

    // The label's own coordinates: x along the baseline, y up, in points; the origin its bottom-left corner.
    LabelRotateRec rotate;
    SetupRotate(0, element, &rotate, &header);
    // Matrix entries are in 1/256, so 256 is 1.0 and these values leave an upright label unturned.
    int32_t a = 256, b = 0, cc = 0, d = 256;
    LargePointRec origin{element->defRect.bottom, element->defRect.left};
    if (element->flags & kElemFlagTurned) {
        GetRotatedTransform(&rotate);
        GetRotatedPoly(&rotate);
        a = rotate.transform[0];
        b = rotate.transform[1];
        cc = rotate.transform[2];
        d = rotate.transform[3];
        origin = rotate.p3;
    }
    // A zero determinant would flatten the text to a line or a point. The unturned matrix gives
    // 256 x 256 = 65536.
    if (int64_t(a) * d - int64_t(b) * cc == 0) {
        DisposeHandle(record);
        return 0;
    }
    const Rect port = ShapePortBounds();
    const LCGPoint at = LargeToCGLocal(window, origin.v, origin.h, &port);
    const CGAffineTransform frame = {a / 256.0, b / 256.0, cc / 256.0, d / 256.0, at.x, at.y};

    QV_CGContextSaveGStateFunc(c);
    QV_CGContextSaveGStateFunc(c);
    CGContextTranslateCTM(c, -port.left, port.top);   // a port whose origin moved keeps its pixels
    CGContextConcatCTM(c, frame);
    // Text coordinates are scaled first, then turned, then moved to the origin. The origin is
    // already in window coordinates, so the zoom must not apply to it again.
    CGContextScaleCTM(c, scale, scale);

    Rect box;
    LargeRectToRect(window, &element->bounds, &box);
    // Left and bottom become 0 and the top goes negative: top 40 and bottom 60 become -20 and 0.
    // atsuDrawLabelInBox takes the absolute top, 20, as the height.
    OffsetRect(&box, int16_t(-box.left), int16_t(-box.bottom));

    // Must precede rendering, since the text styles take their colour from the port's fore colour.
    SetPortForText(&t, c);
    ApplyTransparency(mapping, element, c);
    bool layer = false;
    if (TextShadowKind(element) == kShadowSoft) {
        // The offset bytes are signed: 0xFE means -2.
        SetSoftShadow(window, c, int8_t(t.dropShadow[kTextShadowH]), int8_t(t.dropShadow[kTextShadowV]),
                      kSoftShadowBlur);
        // The layer gathers all the glyphs so that the shadow falls once from the finished text,
        // not from each piece drawn.
        CGContextBeginTransparencyLayer(c, nullptr);
        layer = true;
    }
    CGContextRenderLabel(c, &work, Long2Fix(t.size), t.style, &box);
    if (layer)
        CGContextEndTransparencyLayer(c);
    // Two restores match the two saves above; the shadow, alpha and transforms go with them.
    QV_CGContextRestoreGStateFunc(c);
    QV_CGContextRestoreGStateFunc(c);
    DisposeHandle(record);
    return 0;
}
