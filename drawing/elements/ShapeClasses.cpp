// ShapeClasses.cpp - rectangles, rounded rectangles and ovals: their Quartz and QuickDraw drawing, the
// rounded corner's editing and the oval's outline.
#include "drawing/elements/ShapeClasses.h"

#include "chart/objects/ChartObjects.h"
#include "document/notebook/Notebook.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/color/ColorEntries.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/core/QuartzSwitch.h"
#include "drawing/core/graphics/Blends.h"
#include "drawing/core/graphics/DashedDrawing.h"
#include "drawing/core/graphics/Dashes.h"
#include "drawing/core/graphics/Pens.h"
#include "drawing/core/graphics/Shadings.h"
#include "drawing/editor/Pictographs.h"
#include "drawing/editor/Rotation.h"
#include "drawing/editor/Selection.h"
#include "drawing/editor/Tracking.h"
#include "drawing/elements/ElementClass.h"
#include "drawing/elements/Shadows.h"
#include "drawing/elements/ShapeDrawing.h"
#include "drawing/elements/ShapePlaceholder.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "toolbox/quartz/CGContext.h"
#include "toolbox/quartz/QDContext.h"

#include <algorithm>
#include <cmath>

namespace {

enum class Shape { Rect, RoundRect, Oval };

constexpr int16_t kCornerSizeDefault = 8192;   // 32 points
constexpr int16_t kChartPartFilledInHit = -11;
constexpr int16_t kPartGraphicElement41 = 41;
constexpr double kPi = 3.14159265358979323846;
constexpr int32_t kBackgroundEdgeSlack = 4096;   // 16 points: a page background reaches the page's edges

enum Placeholder { kNoPlaceholder, kPlaceholderCross, kPlaceholderTextOnly };

// Fill bits of a rectangle, with a page background's: an empty one is filled in a hit test so that a click
// anywhere inside selects it, and otherwise shows the placeholder with its cross; an invisible fill shows
// the placeholder text only. A chart frame of part -11 is filled in a hit test as well.
uint8_t RectFillBits(DocWindow window, const ElementRec* e, bool hit, Placeholder* placeholder)
{
    const GraphicElement& g = e->attr.graphic;
    uint8_t bits = GetFillBits(&g, hit);
    *placeholder = kNoPlaceholder;
    if (isBackgroundObject(window, e)) {
        if (hit) {
            if (bits & kFillNone)
                bits = kFillSimple | kFillPattern;
        } else if (bits & kFillNone) {
            *placeholder = kPlaceholderCross;
        } else if ((bits & kFillPattern) && getInvisColor(&g)) {
            *placeholder = kPlaceholderTextOnly;
        }
    }
    if (hit && (bits & kFillNone) && e->partId == kChartPartFilledInHit)
        bits = kFillSimple | kFillPattern;
    return bits;
}

Rect CurrentPortBounds(CGrafPtr* portOut)
{
    GrafPtr port = nullptr;
    GetPort(&port);
    Rect r{};
    if (port)
        GetPortBounds(port, &r);
    if (portOut)
        *portOut = port;
    return r;
}

CGRect ToCG(const LCGRect& r)
{
    return CGRectMake(r.origin.x, r.origin.y, r.width, r.height);
}

CGRect DefiningCGRect(DocWindow window, const ElementRec* e, const Rect* port)
{
    LargeRectRec d = e->defRect;
    NormalLRect(&d);
    return ToCG(LargeRectToCGRect(window, &d, port));
}

// The unrotated outline of the shape in port coordinates; null for an oval without extent.
CGMutablePathRef ShapePath(DocWindow window, const ElementRec* e, const Rect* port, Shape shape)
{
    if (shape == Shape::Oval)
        return MakeOvalPath(window, e, port);
    CGMutablePathRef path = CGPathCreateMutable();
    const CGRect r = DefiningCGRect(window, e, port);
    if (shape == Shape::Rect)
        CGPathAddRect(path, nullptr, r);
    else
        AddRoundRectPath(path, r, LCStoFloat(window, e->attr.graphic.secondShapeSize));
    return path;
}

bool DrawQuartzShape(DocWindow window, ElementRec* e, Shape shape, bool hit);

// A soft shadow is set on the context below; the drop shadow is a copy drawn first, under the shape.
template <Shape shape>
int16_t QuartzDraw(DocWindow window, ElementRec* e)
{
    return DrawQuartzShape(window, e, shape, e->flags & kElemFlagHitDrawing) ? 1 : 0;
}

// The shape itself on the Quartz path; false when nothing could be drawn (no context, no outline).
bool DrawQuartzShape(DocWindow window, ElementRec* e, Shape shape, bool hit)
{
    const GraphicElement& g = e->attr.graphic;
    WindowQuartzContext block(window);
    if (!block.context)
        return false;
    CGContextRef c = block.context;
    const Rect port = CurrentPortBounds(nullptr);
    CGMutablePathRef path = ShapePath(window, e, &port, shape);
    if (!path)
        return false;
    CGContextSaveGState(c);
    // Port coordinates count from the port's top-left corner; a port whose origin was moved (the hit
    // world) keeps its pixels where they were.
    CGContextTranslateCTM(c, -port.left, port.top);
    CGContextConcatCTM(c, GetElementRotationTransform(window, &port, WRotationToRealRotation(e->rotation),
                                                      CalcCenterOfRotation(e)));
    const bool softShadow = BeginQuartzEffects(window, e, c, hit);

    Placeholder placeholder = kNoPlaceholder;
    uint8_t bits = shape == Shape::Rect ? RectFillBits(window, e, hit, &placeholder) : GetFillBits(&g, hit);

    if (shape == Shape::RoundRect)
        SetPen(window, e, hit, c);
    if (bits & (kFillSimple | kFillPattern)) {
        if (bits & kFillSimple)
            SetHiliteFill(c);
        else
            SetFillPat(&g, c);
        if (shape == Shape::Rect) {
            const bool noUnderlay = g.shadeLevels != 0;
            CGContextAddPath(c, path);
            if (hit || (g.fillPattern <= 3 && !noUnderlay)) {
                CGContextFillPath(c);
            } else {
                if (!noUnderlay)
                    CGContextFillPath(c);
                else
                    CGContextBeginPath(c);
                SetCGPattern(c, g.fillBackColor, g.fillPattern, kCGPatternTargetFill);
                CGContextAddPath(c, path);
                CGContextFillPath(c);
            }
        } else {
            CGContextAddPath(c, path);
            CGContextFillPath(c);
            if (!hit && g.fillPattern >= 4) {
                SetCGPattern(c, g.fillBackColor, g.fillPattern, kCGPatternTargetFill);
                CGContextAddPath(c, path);
                CGContextFillPath(c);
            }
        }
    }
    if (bits & kFillBlend) {
        CGContextSaveGState(c);
        CGContextAddPath(c, path);
        CGContextClip(c);
        CGGradClip(c, &g);
        CGContextRestoreGState(c);
    }
    if ((bits & kFillBlendHigh) && !hit) {   // a hit test's black fill already covers the shape
        CGContextSaveGState(c);
        CGContextAddPath(c, path);
        CGContextClip(c);
        DrawPictoInContext(window, e, c);
        CGContextRestoreGState(c);
    }
    if (SetLinePat(e, 0, c)) {
        CGContextSaveGState(c);
        SetPen(window, e, hit, c);
        if (!hit)
            SetCGDash(window, c, g.dashCode);
        StrokeLinePath(c, e, path, hit);
        CGContextRestoreGState(c);
    }
    if (placeholder != kNoPlaceholder)
        CGDrawAnXAndSomeText(c, window, DefiningCGRect(window, e, &port), &port, placeholder == kPlaceholderTextOnly);
    if (softShadow)
        CGContextEndTransparencyLayer(c);
    CGContextRestoreGState(c);
    CGPathRelease(path);
    return true;
}

template <Shape shape>
int16_t QuickDrawDraw(DocWindow window, ElementRec* e)
{
    const bool hit = e->flags & kElemFlagHitDrawing;
    const GraphicElement& g = e->attr.graphic;
    LargeRectRec d = e->defRect;
    NormalLRect(&d);
    Rect r;
    LargeRectToRect(window, &d, &r);
    PenNormal();
    SetPen(window, e, hit, nullptr);
    if (shape != Shape::Rect || g.linePattern > 1)
        RectAndPen(window, &r, g.penWidth, hit);   // the frame lies inside the shape
    const int16_t corner = int16_t(std::clamp<int32_t>(LCStoQD(window, g.secondShapeSize), 0, 32767));
    Placeholder placeholder = kNoPlaceholder;
    uint8_t bits = shape == Shape::Rect ? RectFillBits(window, e, hit, &placeholder) : GetFillBits(&g, hit);
    if (bits & (kFillSimple | kFillPattern)) {
        if (bits & kFillSimple)
            ForeColor(blackColor);
        else
            SetFillPat(&g, nullptr);
        switch (shape) {
        case Shape::Rect: PaintRect(&r); break;
        case Shape::RoundRect: PaintRoundRect(&r, corner, corner); break;
        case Shape::Oval: PaintOval(&r); break;
        }
    }
    if (placeholder != kNoPlaceholder) {
        DrawAnXAndSomeText(window, &r, placeholder == kPlaceholderTextOnly);
        SetPen(window, e, hit, nullptr);
    }
    if (bits & kFillBlend) {
        RgnHandle region = NewRgn();
        OpenRgn();
        switch (shape) {
        case Shape::Rect: FrameRect(&r); break;
        case Shape::RoundRect: FrameRoundRect(&r, corner, corner); break;
        case Shape::Oval: FrameOval(&r); break;
        }
        CloseRgn(region);
        GradClip(region, r, &g, 0, 0);
        DisposeRgn(region);
    }
    if (bits & kFillBlendHigh) {
        RgnHandle region = NewRgn();
        OpenRgn();
        switch (shape) {
        case Shape::Rect: FrameRect(&r); break;
        case Shape::RoundRect: FrameRoundRect(&r, corner, corner); break;
        case Shape::Oval: FrameOval(&r); break;
        }
        CloseRgn(region);
        BreakLoop = 0;
        DrawPicto(window, e, region);   // takes the region
        if (BreakLoop)
            return 0;                   // interrupted: no frame over a half-drawn fill
        SetPen(window, e, hit, nullptr);
    }
    if (SetLinePat(e, 0, nullptr)) {
        SetPen(window, e, hit, nullptr);
        if (g.dashCode && !hit) {
            switch (shape) {
            case Shape::Rect: DashRectElement(window, e); break;
            case Shape::RoundRect: DashRRectElement(window, e); break;
            case Shape::Oval: DashOvalElement(window, e); break;
            }
        } else {
            switch (shape) {
            case Shape::Rect: FrameRect(&r); break;
            case Shape::RoundRect: FrameRoundRect(&r, corner, corner); break;
            case Shape::Oval: FrameOval(&r); break;
            }
        }
    }
    if (hit && shape == Shape::Rect && (e->partId == kPartGraphicElement41 || (e->flags & kElemFlagHitFilled))) {
        ForeColor(blackColor);
        PenNormal();
        PaintRect(&r);
    }
    PenNormal();
    return 1;
}

// The QuickDraw path draws a soft shadow as a drop shadow.
// A rectangle that belongs to a chart's plot area (kElemFlagPlotFrameBounds) is drawn only within the plot
// frame of the chart being drawn: its defining rectangle is cut to the frame for the draw and put back.
// Nothing is drawn when the two do not overlap.
template <Shape shape>
int16_t Draw(DocWindow window, ElementRec* e)
{
    const LargeRectRec saved = e->defRect;
    LargeRectRec frame;
    if (shape == Shape::Rect && (e->flags & kElemFlagPlotFrameBounds) && ChartIDBeingDrawn != -1
        && GetAPlotFrame(ChartIDBeingDrawn, &frame)) {
        LargeRectRec defining = saved, clipped;
        NormalLRect(&defining);
        if (!SectLRect(&defining, &frame, &clipped))
            return 1;
        e->defRect = clipped;
    }
    const int16_t answer = IsQuartzAvailable() ? DrawWithShadows<QuartzDraw<shape>, kShadowsOfShape>(window, e)
                                               : DrawWithShadows<QuickDrawDraw<shape>, kSoftShadowAsDrop>(window, e);
    e->defRect = saved;
    return answer;
}

int16_t Setup(TrackerRec* t, int16_t type, ClassProc cls)
{
    t->image.defRect = t->startRect;
    t->image.type = type;
    t->image.classProc = ProcedureID(cls);
    return 1;
}

}  // namespace

void AddRoundRectPath(CGMutablePathRef path, CGRect r, double cornerSize)
{
    const double w = r.size.width, h = r.size.height;
    const double radius = std::min(cornerSize / 2, std::min(std::fabs(w), std::fabs(h)) / 2);
    if (radius <= 0) {
        CGPathAddRect(path, nullptr, r);
        return;
    }
    const double x0 = r.origin.x, y0 = r.origin.y, x1 = x0 + w, y1 = y0 + h;
    // From the middle of the right edge through the four corners: y grows upwards in the port, so the
    // bottom corners are at y0.
    CGPathMoveToPoint(path, nullptr, x1, y0 + h / 2);
    CGPathAddArcToPoint(path, nullptr, x1, y0, x0, y0, radius);
    CGPathAddArcToPoint(path, nullptr, x0, y0, x0, y1, radius);
    CGPathAddArcToPoint(path, nullptr, x0, y1, x1, y1, radius);
    CGPathAddArcToPoint(path, nullptr, x1, y1, x1, y0, radius);
    CGPathCloseSubpath(path);
}

CGMutablePathRef MakeOvalPath(DocWindow window, const ElementRec* e, const Rect* port)
{
    const CGRect r = DefiningCGRect(window, e, port);
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    if (w == 0 && h == 0)
        return nullptr;
    CGAffineTransform m;
    double radius;
    if (w == 0) {
        m = CGAffineTransformScale(CGAffineTransformMakeTranslation(x, y + h / 2), 0, 1);
        radius = h / 2;
    } else if (h == 0) {
        m = CGAffineTransformScale(CGAffineTransformMakeTranslation(x + w / 2, y), 1, 0);
        radius = w / 2;
    } else if (w > h) {
        m = CGAffineTransformScale(CGAffineTransformMakeTranslation(x + w / 2, y + h / 2), w / h, 1);
        radius = h / 2;
    } else {
        m = CGAffineTransformScale(CGAffineTransformMakeTranslation(x + w / 2, y + h / 2), 1, h / w);
        radius = w / 2;
    }
    CGMutablePathRef path = CGPathCreateMutable();
    CGPathAddArc(path, &m, 0, 0, radius, 0, 2 * kPi, false);
    CGPathCloseSubpath(path);
    return path;
}

int16_t isBackgroundObject(DocWindow window, const ElementRec* e)
{
    if (CurrentTracker || !window || !e)
        return 0;
    WStateHandle state = GetWindowState(window);
    if (!state)
        return 0;
    const int64_t height = (**state).pageHeight, width = (**state).pageWidth;
    LargeRectRec b = e->bounds;
    NormalLRect(&b);
    auto near = [](int64_t edge, int64_t page) { return std::llabs(edge - page) < kBackgroundEdgeSlack; };
    if (!(near(b.top, 0) && near(b.left, 0) && near(b.bottom, height) && near(b.right, width)))
        return 0;
    // Only an element that covers the page asks which sheet is in front: every shape drawn asks this.
    SheetRef front;
    GetFrontSheet(window, &front);
    return front.kind == kSheetBackground ? 1 : 0;
}

int16_t getInvisColor(const GraphicElement* g)
{
    if (g->fillPattern != 3)
        return g->fillBackColor == 0 ? 1 : 0;
    // Pure white in the document's colour list (components in 1/10000).
    const ColorEntryRec* entry = DocumentColorEntry(g->fillColor);
    return entry && entry->red == 10000 && entry->green == 10000 && entry->blue == 10000 ? 1 : 0;
}

void DrawAnXAndSomeText(DocWindow window, const Rect* rect, bool textOnly)
{
    PenState saved;
    GetPenState(&saved);
    PenNormal();
    SetPatAndColor(3, 1, 0, nullptr);
    if (!textOnly) {
        Rect in = *rect;
        RectAndPen(window, &in, 256, false);
        MoveTo(in.left, in.top);
        LineTo(int16_t(in.right - 1), int16_t(in.bottom - 1));
        MoveTo(int16_t(in.right - 1), in.top);
        LineTo(in.left, int16_t(in.bottom - 1));
    }
    DrawPlaceholderText(rect);
    SetPenState(&saved);
}

void CGDrawAnXAndSomeText(CGContextRef c, DocWindow, CGRect rect, const Rect*, bool textOnly)
{
    CGContextSaveGState(c);
    SetPatAndColor(3, 1, 0, c);
    if (!textOnly) {
        CGContextBeginPath(c);
        CGContextMoveToPoint(c, CGRectGetMinX(rect), CGRectGetMaxY(rect));
        CGContextAddLineToPoint(c, CGRectGetMaxX(rect), CGRectGetMinY(rect));
        CGContextMoveToPoint(c, CGRectGetMaxX(rect), CGRectGetMaxY(rect));
        CGContextAddLineToPoint(c, CGRectGetMinX(rect), CGRectGetMinY(rect));
        CGContextStrokePath(c);
    }
    CGContextRestoreGState(c);
    CGDrawPlaceholderText(c, rect);
}

int16_t RectClass(int16_t message, DocWindow window, void* data)
{
    if (data) {
        switch (message) {
        case kMsgDraw:
            return Draw<Shape::Rect>(window, static_cast<ElementRec*>(data));
        case kMsgOffset: {
            // The anchor stays where it is: the caller moves it once for all the elements it drags.
            auto* rec = static_cast<ElementTrackRec*>(data);
            const TrackerRec* t = rec->tracker;
            const int32_t dh = t->current.h - t->anchor.h, dv = t->current.v - t->anchor.v;
            ElementRec* e = ElementAt(rec->table, rec->index);
            OffsetLRect(&e->bounds, dh, dv);
            OffsetLRect(&e->defRect, dh, dv);
            return 1;
        }
        case kMsgSetup:
            return Setup(static_cast<TrackerRec*>(data), kDrawingTypeRect, RectClass);
        default:
            break;
        }
    }
    return ElementClass(message, window, data);
}

int16_t RRectClass(int16_t message, DocWindow window, void* data)
{
    if (data) {
        switch (message) {
        case kMsgDraw:
            return Draw<Shape::RoundRect>(window, static_cast<ElementRec*>(data));
        case kMsgSetup: {
            auto* t = static_cast<TrackerRec*>(data);
            Setup(t, kDrawingTypeRRect, RRectClass);
            t->image.attr.graphic.secondShapeSize = kCornerSizeDefault;
            return 1;
        }
        case kMsgHilite: {
            auto* m = static_cast<ElementMsgRec*>(data);
            if (!(m->element->flags & kElemFlagEditing))
                break;
            // In edit mode one handle at the bottom-right corner drags the corner size.
            Point p;
            LargeToLocal(window, m->element->defRect.bottom, m->element->defRect.right, &p);
            if (m->unhilite)
                EraseHandle(p, kHandleSquare);
            else
                DrawHandle(p, kHandleSquare);
            return 1;
        }
        default:
            break;
        }
    }
    return ElementClass(message, window, data);
}

int16_t EditRRectClass(int16_t message, DocWindow window, void* data)
{
    if (message == kMsgSize && data) {
        // Dragging down by one point enlarges the corner size by one point; it never goes below 0.
        auto* t = static_cast<TrackerRec*>(data);
        int16_t& size = t->image.attr.graphic.secondShapeSize;
        const int16_t step = int16_t(t->current.v - t->anchor.v);
        size = int16_t(std::max(0, int(size) + step));
        return 1;
    }
    return RRectClass(message, window, data);
}

int16_t OvalClass(int16_t message, DocWindow window, void* data)
{
    if (data) {
        switch (message) {
        case kMsgDraw:
            return Draw<Shape::Oval>(window, static_cast<ElementRec*>(data));
        case kMsgSetup:
            return Setup(static_cast<TrackerRec*>(data), kDrawingTypeOval, OvalClass);
        case kMsgGetPath: {
            auto* rec = static_cast<ElementPathRec*>(data);
            const ElementRec* e = rec->element;
            const Rect port = CurrentPortBounds(nullptr);
            CGMutablePathRef oval = MakeOvalPath(window, e, &port);
            if (!oval)
                return 0;   // no outline: the bounds stay the defining rectangle
            const CGAffineTransform turn = GetElementRotationTransform(
                window, &port, WRotationToRealRotation(e->rotation), CalcCenterOfRotation(e));
            rec->path = CGPathCreateMutable();
            CGPathAddPath(rec->path, &turn, oval);
            CGPathRelease(oval);
            return 1;
        }
        default:
            break;
        }
    }
    return ElementClass(message, window, data);
}
