// CGContext.cpp - the graphics state, the context's path and the painting calls, handed to the
// context's backend with the path in base space.
#include "toolbox/quartz/CGContext.h"
#include "toolbox/quartz/QuartzPrivate.h"
#include "toolbox/quartz/ShapedText.h"

#include "toolbox/cf/CFDictionary.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/memory/NeverDestroyed.h"

#include <fontconfig/fontconfig.h>
#include <hb.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-font.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Painting, clipping, save and restore go through this test, so after CGPDFContextClose they do
// nothing. Plain state setters and path building test only for null and still work on a closed
// context.
bool Live(CGContextRef c)
{
    return c && !c->closed;
}

// The path holds points in base space, already taken through the CTM that was current when they
// were added. The inverse used here is that of the present CTM: a point added as (10, 10) under a
// scale of 2 is stored as (20, 20), and reads back as (5, 5) once the scale is 4.
CGPoint ToUser(CGContextRef c, CGPoint p)
{
    return CGPointApplyAffineTransform(p, CGAffineTransformInvert(c->gs().ctm));
}

// Space, components and pattern change together, so the components always have the length the new
// space needs and a pattern from the old space cannot linger. A null space leaves the paint as it
// was.
void SetPaintSpace(Paint& paint, CGColorSpaceRef space)
{
    if (!space)
        return;
    paint.space = QuartzRef<CGColorSpace>(space);
    paint.components = InitialComponents(space);
    paint.pattern = QuartzRef<CGPattern>();
}

// Reads as many values as the current space needs, alpha included: 4 for device RGB. The caller
// must therefore set the space first and size its array to match; null keeps the present values.
void SetPaintComponents(Paint& paint, const CGFloat* components)
{
    if (components)
        std::copy_n(components, paint.components.size(), paint.components.begin());
}

void SetPaintColor(Paint& paint, CGColorRef color)
{
    if (!color)
        return;
    paint.space = QuartzRef<CGColorSpace>(color->space);
    paint.components = color->components;
    paint.pattern = QuartzRef<CGPattern>(color->pattern);
}

// Keeps the space object when the paint already has one of this kind, and otherwise calls make.
// The true tells QuartzRef to take over the reference make returned, so no release follows.
// Assigning the list also resets the length, for example from 5 values after CMYK to 2 for gray,
// each with alpha last.
void SetDeviceColor(Paint& paint, SpaceKind kind, CGColorSpaceRef (*make)(), std::initializer_list<CGFloat> comps)
{
    if (!paint.space || paint.space->kind != kind)
        paint.space = QuartzRef<CGColorSpace>(make(), true);
    paint.components.assign(comps);
    paint.pattern = QuartzRef<CGPattern>();
}

// Default state: device RGB black for fill and stroke.
GState InitialState()
{
    GState gs;
    CGColorSpaceRef rgb = CGColorSpaceCreateDeviceRGB();
    // One space object serves both paints. The created reference is handed over here, which is why
    // nothing releases rgb afterwards.
    gs.fill.space = gs.stroke.space = QuartzRef<CGColorSpace>(rgb, true);
    gs.fill.components = gs.stroke.components = {0, 0, 0, 1};
    return gs;
}

// The path is used up whether or not anything was painted, so the next drawing starts empty even
// on a closed context. An empty path never reaches the backend. The final clear has no null test:
// callers must pass a context.
void PaintPath(CGContextRef c, CGPathDrawingMode mode)
{
    if (Live(c) && !c->path.types.empty())
        c->backend->DrawPath(c->path, mode, c->gs());
    c->path.Clear();
}

}  // namespace

CGContextRef NewContext(std::unique_ptr<ContextBackend> backend)
{
    auto* c = new CGContext;
    c->backend = std::move(backend);
    // The bottom state of the stack. Restore and page start stop at it, so gs() has a state to
    // refer to for the whole life of the context.
    c->states.push_back(InitialState());
    return c;
}

CGContextRef CGContextRetain(CGContextRef c) { return RetainRef(c); }

// The last release closes the backend unless CGPDFContextClose already did, then tears down in
// order: backend, surface, memory. The surface goes before the data because cairo needs memory
// lent to an image surface to stay valid until that surface is destroyed.
void CGContextRelease(CGContextRef c)
{
    if (!DropRef(c))
        return;
    if (!c->closed)
        c->backend->Close();
    c->backend.reset();
    if (c->surface)
        cairo_surface_destroy(c->surface);
    if (c->ownsData)
        free(c->data);
    delete c;
}

// ---- State ----------------------------------------------------------------------------------------------
void CGContextSaveGState(CGContextRef c)
{
    if (!Live(c))
        return;
    // The argument may refer to an element of this same vector; push_back is required to cope with
    // that even when it reallocates. The backend is told as well, because it keeps the clip and
    // must step back together with the state.
    c->states.push_back(c->gs());
    c->backend->Save();
}

// A restore with no matching save is ignored. With one state, opening a layer makes two and sets
// the mark to 2, so a restore is refused at once; after a save inside the layer there are three,
// and one restore is allowed.
void CGContextRestoreGState(CGContextRef c)
{
    // Never below the state the context (or the innermost open layer) started with.
    int floor = c && !c->layerMarks.empty() ? c->layerMarks.back() : 1;
    if (!Live(c) || static_cast<int>(c->states.size()) <= floor)
        return;
    c->states.pop_back();
    c->backend->Restore();
}

// The new transform is applied to user coordinates before the old CTM. After translating by (10,
// 0) and then scaling by 2, the point (5, 0) is first scaled to 10 and then moved to 20. Points
// already in the path do not move, and the backend isn't told: it gets the CTM with the state
// passed to each painting call.
void CGContextConcatCTM(CGContextRef c, CGAffineTransform t)
{
    if (c)
        c->gs().ctm = CGAffineTransformConcat(t, c->gs().ctm);
}

void CGContextTranslateCTM(CGContextRef c, CGFloat tx, CGFloat ty)
{
    CGContextConcatCTM(c, CGAffineTransformMakeTranslation(tx, ty));
}

void CGContextScaleCTM(CGContextRef c, CGFloat sx, CGFloat sy)
{
    CGContextConcatCTM(c, CGAffineTransformMakeScale(sx, sy));
}

// The angle is in radians.
void CGContextRotateCTM(CGContextRef c, CGFloat angle)
{
    CGContextConcatCTM(c, CGAffineTransformMakeRotation(angle));
}

CGAffineTransform CGContextGetCTM(CGContextRef c)
{
    return c ? c->gs().ctm : CGAffineTransformIdentity;
}

// A negative or NaN width fails the comparison and leaves the old width in place; zero is
// accepted.
void CGContextSetLineWidth(CGContextRef c, CGFloat width) { if (c && width >= 0) c->gs().lineWidth = width; }
void CGContextSetLineCap(CGContextRef c, CGLineCap cap) { if (c) c->gs().cap = cap; }
void CGContextSetLineJoin(CGContextRef c, CGLineJoin join) { if (c) c->gs().join = join; }
void CGContextSetMiterLimit(CGContextRef c, CGFloat limit) { if (c) c->gs().miterLimit = limit; }
void CGContextSetFlatness(CGContextRef c, CGFloat flatness) { if (c) c->gs().flatness = flatness; }
void CGContextSetAlpha(CGContextRef c, CGFloat alpha) { if (c) c->gs().alpha = std::clamp(alpha, 0.0, 1.0); }
void CGContextSetShouldAntialias(CGContextRef c, bool on) { if (c) c->gs().antialias = on; }

// Handed straight to the backend instead of being stored in the graphics state, and not blocked by
// a closed context.
void CGContextSetDrawsAsPDFPage(CGContextRef c, bool asPage)
{
    if (c && c->backend)
        c->backend->SetDrawsAsPDFPage(asPage);
}

bool CGContextPaintsWholePixels(CGContextRef c)
{
    return Live(c) && c->backend && c->backend->PaintsWholePixels();
}

// An empty gs.dash means a solid line. Null lengths, a count of 0 and a pattern of zeros all end
// that way, while {3, 0} is kept because one length is positive. {4, -1} is dropped at its second
// value, even though 4 had already been stored. The all-zero case matters because cairo, for one,
// treats such a pattern as an error.
void CGContextSetLineDash(CGContextRef c, CGFloat phase, const CGFloat lengths[], size_t count)
{
    if (!c)
        return;
    GState& gs = c->gs();
    gs.dash.clear();
    gs.dashPhase = phase;
    bool anyPainted = false;
    for (size_t i = 0; lengths && i < count; ++i) {
        if (lengths[i] < 0 || !std::isfinite(lengths[i])) {   // a bad pattern draws solid lines
            gs.dash.clear();
            return;
        }
        anyPainted = anyPainted || lengths[i] > 0;
        gs.dash.push_back(lengths[i]);
    }
    if (!anyPainted)
        gs.dash.clear();
}

// The offset is stored as given and not taken through the CTM. A negative blur becomes 0, as does
// NaN, since std::max returns its first argument when the comparison fails. A null colour leaves
// the state without a shadow, which is how a transparency layer starts.
void CGContextSetShadowWithColor(CGContextRef c, CGSize offset, CGFloat blur, CGColorRef color)
{
    if (!c)
        return;
    c->gs().shadowOffset = offset;
    c->gs().shadowBlur = std::max(0.0, blur);
    c->gs().shadowColor = QuartzRef<CGColor>(color);
}

void CGContextSetShadow(CGContextRef c, CGSize offset, CGFloat blur)
{
    CGColorSpaceRef rgb = CGColorSpaceCreateDeviceRGB();
    // The default shadow: black at one third opacity.
    const CGFloat black[] = {0, 0, 0, 1.0 / 3};
    CGColorRef color = CGColorCreate(rgb, black);
    CGContextSetShadowWithColor(c, offset, blur, color);
    // The state holds its own reference to the colour, so both objects created here are given
    // back.
    CGColorRelease(color);
    CGColorSpaceRelease(rgb);
}

// ---- Path -----------------------------------------------------------------------------------------------
void CGContextBeginPath(CGContextRef c) { if (c) c->path.Clear(); }

// As in the path calls below, the point goes through the CTM at the moment it is added. Changing
// the CTM between two calls therefore affects only the later point, and one path can mix several
// coordinate systems.
void CGContextMoveToPoint(CGContextRef c, CGFloat x, CGFloat y)
{
    if (c) CGPathMoveToPoint(&c->path, &c->gs().ctm, x, y);
}

void CGContextAddLineToPoint(CGContextRef c, CGFloat x, CGFloat y)
{
    if (c) CGPathAddLineToPoint(&c->path, &c->gs().ctm, x, y);
}

void CGContextAddCurveToPoint(CGContextRef c, CGFloat cp1x, CGFloat cp1y, CGFloat cp2x, CGFloat cp2y,
                              CGFloat x, CGFloat y)
{
    if (c) CGPathAddCurveToPoint(&c->path, &c->gs().ctm, cp1x, cp1y, cp2x, cp2y, x, y);
}

void CGContextAddQuadCurveToPoint(CGContextRef c, CGFloat cpx, CGFloat cpy, CGFloat x, CGFloat y)
{
    if (c) CGPathAddQuadCurveToPoint(&c->path, &c->gs().ctm, cpx, cpy, x, y);
}

void CGContextClosePath(CGContextRef c) { if (c) CGPathCloseSubpath(&c->path); }
void CGContextAddRect(CGContextRef c, CGRect r) { if (c) CGPathAddRect(&c->path, &c->gs().ctm, r); }

void CGContextAddRects(CGContextRef c, const CGRect rects[], size_t count)
{
    if (c) CGPathAddRects(&c->path, &c->gs().ctm, rects, count);
}

void CGContextAddLines(CGContextRef c, const CGPoint points[], size_t count)
{
    if (c) CGPathAddLines(&c->path, &c->gs().ctm, points, count);
}

void CGContextAddEllipseInRect(CGContextRef c, CGRect r)
{
    if (c) CGPathAddEllipseInRect(&c->path, &c->gs().ctm, r);
}

void CGContextAddArc(CGContextRef c, CGFloat x, CGFloat y, CGFloat radius, CGFloat startAngle, CGFloat endAngle,
                     int clockwise)
{
    if (c) CGPathAddArc(&c->path, &c->gs().ctm, x, y, radius, startAngle, endAngle, clockwise != 0);
}

void CGContextAddArcToPoint(CGContextRef c, CGFloat x1, CGFloat y1, CGFloat x2, CGFloat y2, CGFloat radius)
{
    if (c) CGPathAddArcToPoint(&c->path, &c->gs().ctm, x1, y1, x2, y2, radius);
}

void CGContextAddPath(CGContextRef c, CGPathRef path)
{
    if (c) CGPathAddPath(&c->path, &c->gs().ctm, path);
}

bool CGContextIsPathEmpty(CGContextRef c)
{
    return !c || c->path.types.empty();
}

CGPoint CGContextGetPathCurrentPoint(CGContextRef c)
{
    return c && c->path.HasCurrentPoint() ? ToUser(c, c->path.current) : CGPointZero;
}

// The base-space box is mapped back as a rectangle, so under a rotation the result can be larger
// than the path. A 10 by 10 square added under a 45 degree turn has a base box about 14.1 wide,
// and the box around that box turned back is 20 wide. A null or empty path gives CGRectNull.
CGRect CGContextGetPathBoundingBox(CGContextRef c)
{
    if (!c || c->path.types.empty())
        return CGRectNull;
    return CGRectApplyAffineTransform(CGPathGetBoundingBox(&c->path), CGAffineTransformInvert(c->gs().ctm));
}

// ---- Painting -------------------------------------------------------------------------------------------
void CGContextDrawPath(CGContextRef c, CGPathDrawingMode mode) { if (c) PaintPath(c, mode); }
void CGContextFillPath(CGContextRef c) { CGContextDrawPath(c, kCGPathFill); }
void CGContextEOFillPath(CGContextRef c) { CGContextDrawPath(c, kCGPathEOFill); }
void CGContextStrokePath(CGContextRef c) { CGContextDrawPath(c, kCGPathStroke); }

void CGContextFillRect(CGContextRef c, CGRect rect) { CGContextFillRects(c, &rect, 1); }

// Drops any path under construction, and leaves the path empty afterwards. The rectangles go into
// one path filled once, so where they overlap a translucent colour is not laid down twice.
void CGContextFillRects(CGContextRef c, const CGRect rects[], size_t count)
{
    CGContextBeginPath(c);
    CGContextAddRects(c, rects, count);
    CGContextFillPath(c);
}

void CGContextStrokeRect(CGContextRef c, CGRect rect)
{
    CGContextBeginPath(c);
    CGContextAddRect(c, rect);
    CGContextStrokePath(c);
}

// A negative width is refused by the setter, so the rectangle is then stroked at the current
// width. The old width is put back directly, without a save and restore of the whole state.
void CGContextStrokeRectWithWidth(CGContextRef c, CGRect rect, CGFloat width)
{
    if (!c)
        return;
    CGFloat saved = c->gs().lineWidth;
    CGContextSetLineWidth(c, width);
    CGContextStrokeRect(c, rect);
    c->gs().lineWidth = saved;
}

void CGContextFillEllipseInRect(CGContextRef c, CGRect rect)
{
    CGContextBeginPath(c);
    CGContextAddEllipseInRect(c, rect);
    CGContextFillPath(c);
}

void CGContextStrokeEllipseInRect(CGContextRef c, CGRect rect)
{
    CGContextBeginPath(c);
    CGContextAddEllipseInRect(c, rect);
    CGContextStrokePath(c);
}

void CGContextStrokeLineSegments(CGContextRef c, const CGPoint points[], size_t count)
{
    CGContextBeginPath(c);
    // Each pair of points becomes its own subpath, so separate segments are not joined. With 5
    // points the segments are 0-1 and 2-3 and the last point is ignored. Writing the test as i + 1
    // < count keeps it correct for a count of 0, where count - 1 would wrap around.
    for (size_t i = 0; points && i + 1 < count; i += 2) {
        CGContextMoveToPoint(c, points[i].x, points[i].y);
        CGContextAddLineToPoint(c, points[i + 1].x, points[i + 1].y);
    }
    CGContextStrokePath(c);
}

// The rectangle is passed in user space with the state that holds its CTM, and the current path is
// left alone.
void CGContextClearRect(CGContextRef c, CGRect rect)
{
    if (Live(c))
        c->backend->ClearRect(rect, c->gs());
}

// The clip lives in the backend, not in GState. No state is passed since the path is already in
// base space; false selects the nonzero winding rule and true, below, the even-odd rule. Unlike
// painting, an empty path is passed on too. The path is used up afterwards.
void CGContextClip(CGContextRef c)
{
    if (!Live(c))
        return;
    c->backend->Clip(c->path, false);
    c->path.Clear();
}

void CGContextEOClip(CGContextRef c)
{
    if (!Live(c))
        return;
    c->backend->Clip(c->path, true);
    c->path.Clear();
}

void CGContextClipToRect(CGContextRef c, CGRect rect) { CGContextClipToRects(c, &rect, 1); }

void CGContextClipToRects(CGContextRef c, const CGRect rects[], size_t count)
{
    if (!Live(c))
        return;
    CGPath saved = c->path;   // clipping to rects leaves the current path alone
    c->path.Clear();
    // The rectangles form one path, so the clip is narrowed to their union. Clipping to each in
    // turn would leave only the area they share.
    CGPathAddRects(&c->path, &c->gs().ctm, rects, count);
    c->backend->Clip(c->path, false);
    c->path = saved;
}

CGRect CGContextGetClipBoundingBox(CGContextRef c)
{
    if (!Live(c))
        return CGRectNull;
    // The backend reports its bounds in base space. As with the path's box, mapping them back
    // under a rotation can give a rectangle larger than the clip.
    return CGRectApplyAffineTransform(c->backend->ClipBounds(), CGAffineTransformInvert(c->gs().ctm));
}

// ---- Colour ---------------------------------------------------------------------------------------------
void CGContextSetFillColorSpace(CGContextRef c, CGColorSpaceRef s) { if (c) SetPaintSpace(c->gs().fill, s); }
void CGContextSetStrokeColorSpace(CGContextRef c, CGColorSpaceRef s) { if (c) SetPaintSpace(c->gs().stroke, s); }
void CGContextSetFillColor(CGContextRef c, const CGFloat comps[]) { if (c) SetPaintComponents(c->gs().fill, comps); }
void CGContextSetStrokeColor(CGContextRef c, const CGFloat comps[])
{
    if (c) SetPaintComponents(c->gs().stroke, comps);
}
void CGContextSetFillColorWithColor(CGContextRef c, CGColorRef color) { if (c) SetPaintColor(c->gs().fill, color); }
void CGContextSetStrokeColorWithColor(CGContextRef c, CGColorRef color)
{
    if (c) SetPaintColor(c->gs().stroke, color);
}

void CGContextSetGrayFillColor(CGContextRef c, CGFloat g, CGFloat a)
{
    if (c) SetDeviceColor(c->gs().fill, SpaceKind::Gray, CGColorSpaceCreateDeviceGray, {g, a});
}
void CGContextSetGrayStrokeColor(CGContextRef c, CGFloat g, CGFloat a)
{
    if (c) SetDeviceColor(c->gs().stroke, SpaceKind::Gray, CGColorSpaceCreateDeviceGray, {g, a});
}
void CGContextSetRGBFillColor(CGContextRef c, CGFloat r, CGFloat g, CGFloat b, CGFloat a)
{
    if (c) SetDeviceColor(c->gs().fill, SpaceKind::RGB, CGColorSpaceCreateDeviceRGB, {r, g, b, a});
}
void CGContextSetRGBStrokeColor(CGContextRef c, CGFloat r, CGFloat g, CGFloat b, CGFloat a)
{
    if (c) SetDeviceColor(c->gs().stroke, SpaceKind::RGB, CGColorSpaceCreateDeviceRGB, {r, g, b, a});
}
void CGContextSetCMYKFillColor(CGContextRef c, CGFloat cy, CGFloat m, CGFloat y, CGFloat k, CGFloat a)
{
    if (c) SetDeviceColor(c->gs().fill, SpaceKind::CMYK, CGColorSpaceCreateDeviceCMYK, {cy, m, y, k, a});
}
void CGContextSetCMYKStrokeColor(CGContextRef c, CGFloat cy, CGFloat m, CGFloat y, CGFloat k, CGFloat a)
{
    if (c) SetDeviceColor(c->gs().stroke, SpaceKind::CMYK, CGColorSpaceCreateDeviceCMYK, {cy, m, y, k, a});
}

namespace {

// Takes effect only while a pattern space is current, so the pattern space must be set first;
// setting a space later drops the pattern again. The number of components read was fixed when that
// space was set.
void SetPattern(Paint& paint, CGPatternRef pattern, const CGFloat components[])
{
    if (!pattern || !paint.space || paint.space->kind != SpaceKind::Pattern)
        return;
    paint.pattern = QuartzRef<CGPattern>(pattern);
    if (components)
        std::copy_n(components, paint.components.size(), paint.components.begin());
}

}  // namespace

void CGContextSetFillPattern(CGContextRef c, CGPatternRef p, const CGFloat comps[])
{
    if (c) SetPattern(c->gs().fill, p, comps);
}
void CGContextSetStrokePattern(CGContextRef c, CGPatternRef p, const CGFloat comps[])
{
    if (c) SetPattern(c->gs().stroke, p, comps);
}

// ---- Shadings, images, layers -------------------------------------------------------------------------
void CGContextDrawShading(CGContextRef c, CGShadingRef shading)
{
    if (Live(c) && shading)
        c->backend->DrawShading(*shading, c->gs());
}

void CGContextDrawImage(CGContextRef c, CGRect rect, CGImageRef image)
{
    if (Live(c) && image && !CGRectIsEmpty(rect))
        c->backend->DrawImage(CGRectStandardize(rect), *image, c->gs());
}

// auxiliaryInfo must be null; otherwise no layer is opened.
void CGContextBeginTransparencyLayer(CGContextRef c, const void* auxiliaryInfo)
{
    if (!Live(c) || auxiliaryInfo)
        return;
    // The backend must see the outer state here, before the alpha and shadow are reset below.
    c->backend->BeginLayer(c->gs());
    // Inside the layer: a fresh alpha and no shadow; they apply to the layer as a whole.
    c->states.push_back(c->gs());
    c->gs().alpha = 1;
    c->gs().shadowColor = QuartzRef<CGColor>();
    // The mark counts the layer's own state: going from one state to two stores 2. That state has
    // no backend Save behind it, as BeginLayer stands in its place.
    c->layerMarks.push_back(static_cast<int>(c->states.size()));
}

void CGContextEndTransparencyLayer(CGContextRef c)
{
    if (!Live(c) || c->layerMarks.empty())
        return;
    // With a mark of 3 and two saves left open there are five states; this loop takes them back to
    // three, undoing each save in the backend as well.
    while (static_cast<int>(c->states.size()) > c->layerMarks.back()) {   // unmatched saves inside
        c->states.pop_back();
        c->backend->Restore();
    }
    c->layerMarks.pop_back();
    // The layer's own state goes without a backend Restore, since no Save matched it. EndLayer
    // then gets the outer state, whose alpha and shadow apply to the finished layer.
    c->states.pop_back();
    c->backend->EndLayer(c->gs());
}

// ---- Text -----------------------------------------------------------------------------------------------
namespace {

// The family, face and size of the state as a Pango description, for the caller to free.
PangoFontDescription* StateDescription(const GState& gs)
{
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, gs.fontFamily.c_str());
    // Pango counts in 1/1024 units, so size 12 is passed as 12288. An absolute size is not scaled
    // by a resolution.
    pango_font_description_set_absolute_size(desc, gs.fontSize * PANGO_SCALE);
    pango_font_description_set_weight(desc, static_cast<PangoWeight>(gs.fontWeight));
    pango_font_description_set_style(desc, static_cast<PangoStyle>(gs.fontSlant));
    pango_font_description_set_stretch(desc, static_cast<PangoStretch>(gs.fontWidth));
    return desc;
}

// Returns a new layout that the caller owns. The layout copies the description and takes its own
// reference to the attribute list, so both are let go here.
PangoLayout* MakeTextLayout(const TextRun& run, const GState& gs)
{
    static PangoContext* context = NewApplicationContext(false);   // font sizes in points are Quartz units
    PangoLayout* layout = pango_layout_new(context);
    PangoFontDescription* desc = StateDescription(gs);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    pango_layout_set_text(layout, run.utf8.data(), static_cast<int>(run.utf8.size()));
    if (gs.characterSpacing != 0) {
        PangoAttrList* attrs = pango_attr_list_new();
        // The list takes ownership of the attribute, which by default covers the whole text. A
        // spacing of 0.5 becomes 512 Pango units.
        pango_attr_list_insert(attrs, pango_attr_letter_spacing_new(static_cast<int>(
                                          std::lround(gs.characterSpacing * PANGO_SCALE))));
        pango_layout_set_attributes(layout, attrs);
        pango_attr_list_unref(attrs);
    }
    return layout;
}

}  // namespace

PangoLayout* NewTextLayout(const TextRun& run, const GState& gs)
{
    // A run is laid out to be drawn and again to advance the text position: the layouts of the most recent
    // runs are kept by family, size and text (the context and its fonts never change).
    struct Kept {
        std::string key;
        PangoLayout* layout;
    };
    constexpr size_t kKept = 32;   // most recent first
    // Stays to the very end: the layouts kept at exit are not lost.
    static toolbox_memory::NeverDestroyed<std::vector<Kept>> keptLayouts;
    std::vector<Kept>& kept = *keptLayouts;
    // The key must hold everything MakeTextLayout reads from the state: a property used there but
    // absent here would bring back a layout made with another value. The zero byte ends the family
    // name, the fixed-size values follow, and the text, whose length varies, comes last, so two
    // different runs do not build the same key.
    std::string key = gs.fontFamily;
    key.push_back('\0');
    const auto append = [&key](const auto& value) { key.append(reinterpret_cast<const char*>(&value), sizeof value); };
    append(gs.fontSize);
    append(gs.fontWeight);
    append(gs.fontSlant);
    append(gs.fontWidth);
    append(gs.characterSpacing);
    key += run.utf8;
    for (size_t i = 0; i < kept.size(); ++i)
        if (kept[i].key == key) {
            // Moves entry i to the front and shifts the ones before it by one: with i = 2, A B C
            // becomes C A B.
            std::rotate(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(i),
                        kept.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            // The caller gets its own reference and must drop it. The layout is shared with later
            // runs that have the same key, so it must not be changed.
            return static_cast<PangoLayout*>(g_object_ref(kept.front().layout));
        }
    PangoLayout* made = MakeTextLayout(run, gs);
    // The entry used longest ago makes room. A caller still holding that layout keeps it alive by
    // its own reference.
    if (kept.size() == kKept) {
        g_object_unref(kept.back().layout);
        kept.pop_back();
    }
    // The reference from MakeTextLayout stays with the list; the one added below is the caller's.
    kept.insert(kept.begin(), Kept{std::move(key), made});
    return static_cast<PangoLayout*>(g_object_ref(made));
}

void CGContextSelectFont(CGContextRef c, const char* name, CGFloat size, CGTextEncoding encoding)
{
    (void)encoding;   // text reaches us as UTF-8
    if (!c || !name)
        return;
    // Selecting a font resets the face to normal, so CGContextSetFontFace has to come after it.
    // The character spacing is kept.
    c->gs().fontFamily = name;
    c->gs().fontSize = size;
    c->gs().fontWeight = PANGO_WEIGHT_NORMAL;
    c->gs().fontSlant = PANGO_STYLE_NORMAL;
    c->gs().fontWidth = PANGO_STRETCH_NORMAL;
}

void CGContextSetFontFace(CGContextRef c, int weight, int slant, int width)
{
    if (!c)
        return;
    // Out-of-range values go to the nearest limit, for example weight 0 to 100, so the casts in
    // StateDescription get values within Pango's ranges.
    c->gs().fontWeight = std::clamp(weight, 100, 1000);
    c->gs().fontSlant = std::clamp(slant, int(PANGO_STYLE_NORMAL), int(PANGO_STYLE_ITALIC));
    c->gs().fontWidth = std::clamp(width, int(PANGO_STRETCH_ULTRA_CONDENSED), int(PANGO_STRETCH_ULTRA_EXPANDED));
}

void CGContextSetCharacterSpacing(CGContextRef c, CGFloat spacing)
{
    if (c && std::isfinite(spacing))
        c->gs().characterSpacing = spacing;
}

// Zero, negative and NaN sizes leave the old size in place.
void CGContextSetFontSize(CGContextRef c, CGFloat size) { if (c && size > 0) c->gs().fontSize = size; }
void CGContextSetTextDrawingMode(CGContextRef c, CGTextDrawingMode mode) { if (c) c->gs().textMode = mode; }
// The text position belongs to the context and not to the graphics state, so save, restore and
// page start leave it alone. It is kept in user space, not taken through the CTM as path points
// are.
void CGContextSetTextPosition(CGContextRef c, CGFloat x, CGFloat y) { if (c) c->textPosition = {x, y}; }
CGPoint CGContextGetTextPosition(CGContextRef c) { return c ? c->textPosition : CGPointZero; }

namespace {

// Shows a run at the text position and advances it by the run's logical width. Glyphs shaped in the state's
// font are shown as they are, their widths the advance (a line's logical width is the sum of its glyphs').
void ShowTextRun(CGContextRef c, const char* string, size_t length, const ShapedText* shaped)
{
    // Text that is not valid UTF-8 is dropped whole and the position does not advance. With an
    // explicit length, a zero byte inside the text also counts as invalid.
    if (!Live(c) || !string || length == 0 || !g_utf8_validate(string, static_cast<gssize>(length), nullptr))
        return;
    // Comparing pointers is enough because FontIdentity gives equal fonts the same string. If the
    // font differs or has no identity, the glyphs are discarded and the text is laid out afresh.
    if (shaped && (!shaped->font || shaped->font != FontIdentity(StateFont(c->gs()))))
        shaped = nullptr;
    TextRun run{std::string(string, length), c->textPosition, shaped};
    // Invisible text is not shown but still advances the position below.
    if (c->gs().textMode != kCGTextInvisible)
        c->backend->ShowText(run, c->gs());
    int width = 0;
    if (shaped) {
        for (const PangoGlyphInfo& g : shaped->glyphs)
            width += g.geometry.width;
    } else {
        PangoLayout* layout = NewTextLayout(run, c->gs());
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        g_object_unref(layout);
        width = logical.width;
    }
    // Pango units back to user units: a width of 10240 moves x by 10. y never changes.
    c->textPosition.x += static_cast<CGFloat>(width) / PANGO_SCALE;
}

}  // namespace

void CGContextShowText(CGContextRef c, const char* string, size_t length)
{
    ShowTextRun(c, string, length, nullptr);
}

void CGContextShowShapedTextAtPoint(CGContextRef c, CGFloat x, CGFloat y, const char* text, size_t length,
                                    const ShapedText& shaped)
{
    CGContextSetTextPosition(c, x, y);
    ShowTextRun(c, text, length, &shaped);
}

// Gives fonts with the same file, index, size, emboldening, matrix and variations one shared
// string, so callers can compare addresses. A font that is null or not from fontconfig has no
// identity.
const std::string* FontIdentity(PangoFont* font)
{
    if (!font || !PANGO_IS_FC_FONT(font))
        return nullptr;
    // Each font known is referenced, so that its address stays its own; beyond 256 fonts (a document in many
    // sizes) they are let go and found again as they come. Identities stay: a few dozen bytes each.
    static std::unordered_map<PangoFont*, const std::string*> known;
    static std::set<std::string> identities;
    if (auto it = known.find(font); it != known.end())
        return it->second;
    if (known.size() >= 256) {
        for (const auto& entry : known)
            g_object_unref(entry.first);
        known.clear();
    }
    FcPattern* pattern = pango_fc_font_get_pattern(PANGO_FC_FONT(font));
    FcObjectSet* fields = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_PIXEL_SIZE, FC_EMBOLDEN, FC_MATRIX,
                                           FC_FONT_VARIATIONS, nullptr);
    // Only the listed fields are kept, so fonts whose patterns differ in other properties still
    // get the same identity.
    FcPattern* filtered = pattern ? FcPatternFilter(pattern, fields) : nullptr;
    FcObjectSetDestroy(fields);
    const std::string* identity = nullptr;
    if (filtered) {
        FcChar8* name = FcNameUnparse(filtered);
        if (name)
            identity = &*identities.emplace(reinterpret_cast<const char*>(name)).first;
        FcStrFree(name);
        FcPatternDestroy(filtered);
    }
    // A null identity is remembered too, which saves examining that font again.
    known.emplace(static_cast<PangoFont*>(g_object_ref(font)), identity);
    return identity;
}

void CGContextShowTextAtPoint(CGContextRef c, CGFloat x, CGFloat y, const char* string, size_t length)
{
    CGContextSetTextPosition(c, x, y);
    CGContextShowText(c, string, length);
}

// The returned font is borrowed: the reference stays here and is dropped when a call comes with
// another family, face or size. Use it at once or take a reference.
PangoFont* StateFont(const GState& gs)
{
    // One font per family, face and size: symbol runs ask for the same one again and again.
    static std::string family;
    static CGFloat size = 0;
    static int weight = 0, slant = 0, width = 0;
    static PangoFont* font = nullptr;
    // A failed load leaves font null and is not treated as a match, so the next call tries again.
    if (font && family == gs.fontFamily && size == gs.fontSize && weight == gs.fontWeight && slant == gs.fontSlant
        && width == gs.fontWidth)
        return font;
    if (font)
        g_object_unref(font);
    family = gs.fontFamily;
    size = gs.fontSize;
    weight = gs.fontWeight;
    slant = gs.fontSlant;
    width = gs.fontWidth;
    // An empty run, laid out only to reach the Pango context that text layouts use.
    PangoLayout* probe = NewTextLayout(TextRun{"", {0, 0}}, gs);
    PangoFontDescription* desc = StateDescription(gs);
    font = pango_font_map_load_font(ApplicationFontMap(), pango_layout_get_context(probe), desc);
    pango_font_description_free(desc);
    g_object_unref(probe);
    return font;
}

// Returns true only if every character has a glyph. Glyphs are zeroed first, so when the second of
// three characters has none, the first glyph is filled in, the other two are 0 and the result is
// false. Each 16-bit unit is looked up by itself; surrogate pairs are not joined.
bool CGContextGetGlyphsForCharacters(CGContextRef c, const uint16_t characters[], CGGlyph glyphs[], size_t count)
{
    if (!glyphs)
        return false;
    std::fill(glyphs, glyphs + count, CGGlyph(0));
    PangoFont* font = Live(c) && characters ? StateFont(c->gs()) : nullptr;
    hb_font_t* hb = font ? pango_font_get_hb_font(font) : nullptr;
    if (!hb)
        return false;
    for (size_t i = 0; i < count; ++i) {
        hb_codepoint_t glyph = 0;
        // A glyph number above 0xFFFF does not fit in CGGlyph and would be cut to a different
        // glyph.
        if (!hb_font_get_nominal_glyph(hb, characters[i], &glyph) || glyph > 0xFFFF)
            return false;
        glyphs[i] = CGGlyph(glyph);
    }
    return true;
}

void CGContextShowGlyphsAtPositions(CGContextRef c, const CGGlyph glyphs[], const CGPoint positions[], size_t count)
{
    if (!Live(c) || !glyphs || !positions || count == 0 || c->gs().textMode == kCGTextInvisible)
        return;
    // The arrays are copied into the run. The text and clusters stay empty, and the text position
    // does not move.
    GlyphRun run{std::vector<CGGlyph>(glyphs, glyphs + count), std::vector<CGPoint>(positions, positions + count),
                 {}, {}};
    c->backend->ShowGlyphs(run, c->gs());
}

void CGContextShowGlyphsWithText(CGContextRef c, const CGGlyph glyphs[], const CGPoint positions[], size_t count,
                                 const char* text, size_t length, const int clusters[])
{
    if (!Live(c) || !glyphs || !positions || count == 0 || c->gs().textMode == kCGTextInvisible)
        return;
    GlyphRun run{std::vector<CGGlyph>(glyphs, glyphs + count), std::vector<CGPoint>(positions, positions + count),
                 {}, {}};
    bool ascending = text && clusters && length > 0 && length <= size_t(INT32_MAX);
    // Clusters are byte offsets into the text and must lie inside it and never decrease. For 4
    // bytes, {0, 1, 1, 3} passes, while {0, 2, 1} and {0, 4} fail. On failure the glyphs are still
    // shown, just without their text.
    for (size_t i = 0; ascending && i < count; ++i)
        ascending = clusters[i] >= 0 && size_t(clusters[i]) < length && (i == 0 || clusters[i] >= clusters[i - 1]);
    if (ascending) {
        run.utf8.assign(text, length);
        run.clusters.assign(clusters, clusters + count);
    }
    c->backend->ShowGlyphs(run, c->gs());
}

// ---- Marked content ---------------------------------------------------------------------------------------
const CFStringRef kCGPDFTagPropertyActualText = CFSTR("ActualText");

// Only span tags are handled. A span without a replacement text is begun with null, which differs
// from an empty string: that one is passed as a pointer to an empty text.
void CGPDFContextBeginTag(CGContextRef c, CGPDFTagType tagType, CFDictionaryRef tagProperties)
{
    if (!Live(c) || tagType != CGPDFTagTypeSpan)
        return;
    const void* value = tagProperties ? CFDictionaryGetValue(tagProperties, kCGPDFTagPropertyActualText) : nullptr;
    // Dictionary values carry no static type, so the type is checked before the cast.
    if (!value || CFGetTypeID(value) != CFStringGetTypeID()) {
        c->backend->BeginSpan(nullptr);
        return;
    }
    const auto text = static_cast<CFStringRef>(value);
    std::u16string actual(size_t(CFStringGetLength(text)), u'\0');
    if (!actual.empty())
        CFStringGetCharacters(text, CFRangeMake(0, CFIndex(actual.size())), reinterpret_cast<UniChar*>(actual.data()));
    // The text is a local variable: the pointer is good only during this call.
    c->backend->BeginSpan(&actual);
}

void CGPDFContextEndTag(CGContextRef c)
{
    if (Live(c))
        c->backend->EndSpan();
}

// ---- Pages and output -----------------------------------------------------------------------------------
// Each page starts from the default state: layers left open are ended and saved states unwound.
void CGContextBeginPage(CGContextRef c, const CGRect* mediaBox)
{
    if (!Live(c))
        return;
    // Layers must end before the states are unwound: each layer's own state has no backend Save,
    // and only CGContextEndTransparencyLayer pops it without a Restore. The states left above the
    // first then each match one Save.
    while (!c->layerMarks.empty())
        CGContextEndTransparencyLayer(c);
    while (c->states.size() > 1) {
        c->states.pop_back();
        c->backend->Restore();
    }
    // The bottom state can have been changed directly, with no save around it, so it is replaced
    // as well.
    c->states[0] = InitialState();
    c->path.Clear();
    c->backend->BeginPage(mediaBox);
}
void CGContextEndPage(CGContextRef c) { if (Live(c)) c->backend->EndPage(); }
void CGContextFlush(CGContextRef c) { if (Live(c)) c->backend->Flush(); }
void CGContextSynchronize(CGContextRef c) { CGContextFlush(c); }

void CGPDFContextClose(CGContextRef c)
{
    if (!Live(c))
        return;
    c->backend->Close();
    // Keeps CGContextRelease from closing the backend a second time. The backend object itself
    // stays until then, so its write error can still be read.
    c->closed = true;
}

// Does not require an open context, so a failure that shows up while closing can still be read
// afterwards. A null context gives paramErr.
OSStatus CGContextGetWriteError(CGContextRef c)
{
    return c && c->backend ? c->backend->WriteError() : paramErr;
}
