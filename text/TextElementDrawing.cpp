// TextElementDrawing.cpp - drawing a text element: its drop shadow, its box, and its text turned by its
// rotation, through the page's 2D context for both drawing switches. Rich text is drawn from a laid-out copy
// kept per text and width, so a page drawn again does not lay its texts out again.
#include "text/TextElementClass.h"

#include "text/TextEnginePrivate.h"

#include "drawing/core/LargeCoords.h"
#include "drawing/elements/PolyClass.h"
#include "drawing/elements/ShapeClasses.h"
#include "drawing/elements/ShapeDrawing.h"
#include "drawing/elements/Shadows.h"
#include "drawing/elements/placed/PlacedPDF.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "text/richtext/AttributedText.h"
#include "text/richtext/RichText.h"
#include "toolbox/memory/Handles.h"
#include "toolbox/quartz/CGPDFDocument.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <memory>

namespace {

// LayoutFor drops the least recently used entry once the list grows past this, so a 1025th text
// pushes out the one drawn longest ago.
constexpr size_t kCachedLayouts = 1024;

bool IsFreelyRotated(uint32_t flags)
{
    return (flags & kElemFlagTurned) && !(flags & kElemFlagRightAngleTurn);
}

// Mixes the bytes in one at a time by xor and multiply, so their order counts; no bytes at all
// give the starting value. The product wraps in 64 bits, which unsigned arithmetic allows. The
// uint8_t cast keeps a byte of 0x80 or more from being sign-extended over the upper bits.
uint64_t Fingerprint(const char* bytes, size_t n)
{
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < n; ++i)
        h = (h ^ uint8_t(bytes[i])) * 1099511628211ull;
    return h;
}

// Laid-out rich texts, most recently used first.
struct CachedLayout {
    // Not part of the match in LayoutFor: two elements with the same RTF and width share one
    // entry, and this names the one that drew it last. TXDropRenderCache finds entries by it.
    uint32_t owner;        // the packed text's handle id it was drawn for
    uint64_t fingerprint;  // of the RTF bytes
    size_t length;
    double width;
    std::unique_ptr<RichTextLayout> layout;
};
std::list<CachedLayout> gLayouts;
uint32_t gRenders = 0;

// The layout belongs to the cache and the pointer holds until its entry is evicted or dropped, so
// the caller draws with it at once and does not keep it. Null when the text handle is invalid or
// the RTF cannot be read.
const RichTextLayout* LayoutFor(const ElementRec* e, TXHandle text, double width)
{
    Handle h = (**text).hText;
    if (!IsValidHdl(h))
        return nullptr;
    const size_t length = size_t(GetHandleSize(h));
    const uint64_t fingerprint = Fingerprint(*h, length);
    // A hit needs the same hash, byte count and width. The width is compared exactly, and it is in
    // unzoomed points, so zooming the window does not cause a new layout while resizing the box
    // does.
    for (auto it = gLayouts.begin(); it != gLayouts.end(); ++it)
        if (it->fingerprint == fingerprint && it->length == length && it->width == width) {
            it->owner = e->data.Id();
            // Moves the list node itself to the front, so the layout is neither copied nor
            // rebuilt. The loop is left right after, since the order has changed.
            gLayouts.splice(gLayouts.begin(), gLayouts, it);
            return gLayouts.front().layout.get();
        }
    AttributedText rich;
    // Nothing is cached on failure, so the next draw tries the conversion again.
    if (!CreateRTFString(text, &rich))
        return nullptr;
    ++gRenders;
    gLayouts.push_front(CachedLayout{e->data.Id(), fingerprint, length, width,
                                     std::make_unique<RichTextLayout>(rich, width)});
    // Checked after the insertion: the new entry is at the front, so the one removed at the back
    // is a different one.
    if (gLayouts.size() > kCachedLayouts)
        gLayouts.pop_back();
    return gLayouts.front().layout.get();
}

// The scale rich text is drawn at: the one the page's coordinates are drawn at, so that the text shrinks with
// its box in a thumbnail or a handout's slide and follows the window's zoom and a printed scale.
double Zoom(DocWindow window)
{
    return TXPixelsPerPoint(window);
}

// Callback for ShadowCall, which leads back into TXDrawElement with a copy of the element.
// TXDrawElement starts a shadow just for kShadowDrop, so a copy marked kShadowInCopy draws itself
// in the shadow colour without starting another.
int16_t DrawShadowCopy(DocWindow window, ElementRec* copy)
{
    return TXDrawElement(window, copy);
}

// The box: a turned box's polygon, any other's rectangle.
void DrawBox(DocWindow window, ElementRec* e, bool turned)
{
    if (turned) {
        ElementRec poly = *e;
        poly.classProc = 0;
        poly.attr.graphic.blendKind = 0;
        // On success poly.data is a new handle with the points, and that is what gets disposed
        // below. On failure nothing is drawn and nothing disposed, because poly.data may still be
        // the element's own text handle.
        if (MakeRotRectPoly(e, &poly)) {
            // The points are already turned, so the flag goes before PolyClass sees the element.
            poly.flags &= ~uint32_t(kElemFlagTurned);
            PolyClass(kMsgDraw, window, &poly);
            DisposeHandle(poly.data);
        }
        return;
    }
    ElementRec box = *e;
    // The bounds are drawn as they stand on the page; without the rotation bits RectClass gets a
    // plain upright rectangle. The element's own flags are untouched, as box is a copy.
    box.flags &= ~uint32_t(kElemFlagRotationMask | kElemFlagTurned | kElemFlagRightAngleTurn);
    RectClass(kMsgDraw, window, &box);
}

}  // namespace

void TXDropRenderCache(const ElementRec* element)
{
    if (!element)
        return;
    const uint32_t owner = element->data.Id();
    gLayouts.remove_if([&](const CachedLayout& c) { return c.owner == owner; });
}

uint32_t TXRenderCount()
{
    return gRenders;
}

int16_t TXDrawAsPDF(DocWindow window, const ElementRec* element, Handle pdf, const LargeRectRec* rect, double scale)
{
    if (!IsValidHdl(pdf) || !rect)
        return 1;
    WindowQuartzContext block(window);
    if (!block.context)
        return 1;
    CGContextRef c = block.context;
    const Rect port = ShapePortBounds();
    // Quartz measures y upwards, so the page is placed by its bottom left corner. The rectangle's
    // other two sides are not used: the size comes from the media box and scale, so a 200 by 100
    // page at 1.5 covers 300 by 150.
    const CGPoint bottomLeft = QuartzPortPoint(window, rect->bottom, rect->left, &port);
    const Size length = GetHandleSize(pdf);
    void* copy = NewPtr(length);
    if (!copy)
        return 1;
    std::memcpy(copy, *pdf, size_t(length));
    CGPDFDocumentRef document = CreatePDFDocument(copy, size_t(length));
    CGPDFPageRef page = document ? CGPDFDocumentGetPage(document, 1) : nullptr;
    if (page) {
        CGContextSaveGState(c);
        const bool soft = element && BeginQuartzEffects(window, element, c, false);
        const CGRect box = CGPDFPageGetBoxRect(page, kCGPDFMediaBox);
        CGContextDrawPDFPageInRect(c, CGRectMake(bottomLeft.x - 0.5, bottomLeft.y - 0.5, box.size.width * scale,
                                                  box.size.height * scale), page);
        // The layer opened by BeginQuartzEffects has to be closed inside the saved graphics state,
        // before the restore.
        if (soft)
            CGContextEndTransparencyLayer(c);
        CGContextRestoreGState(c);
    }
    CGPDFDocumentRelease(document);
    return 1;
}

// Works from back to front: shadow, box, then text. The text is laid out in its unrotated
// rectangle and the context is turned instead, so one layout serves any angle. A live record is
// borrowed from the element, while one unpacked here must be disposed on each later way out.
int16_t TXDrawElement(DocWindow window, ElementRec* e)
{
    if (!e)
        return 0;
    const bool tracking = e->flags & kElemFlagTracking;
    const uint8_t shadow = e->attr.graphic.shadowKind;
    // Done first so that the shadow lies beneath the box. While tracking, the shadow and the box
    // are left out and the text shows as an outline.
    if (!tracking && shadow == kShadowDrop)
        ShadowCall(window, e, DrawShadowCopy, 1);
    if (MakingPicture == -1 && e->type >= kDrawingTypeMaster)
        return 1;
    const TXHandle live = TXLiveRecord(e);
    if ((e->flags & kTXElemInEditor) || (live && ((**live).flags & kTXFlagInEditor)))
        return 1;

    TxRotationInfo rotation{};
    // With an unsound record turned stays false, and the element is then drawn by its quarter-turn
    // bits, or upright if it has none.
    const bool turned = IsFreelyRotated(e->flags) && ElementRotation(e, &rotation);
    if (!tracking)
        DrawBox(window, e, turned);
    // The live record comes first because it holds the state of a running edit, which the packed
    // text may lack.
    TXHandle text = live ? live : ExtractTX(window, e, 1);
    if (!text)
        return 1;   // a damaged text draws as its empty box

    // The rectangle the text is laid out in, and the turn about its centre.
    LargeRectRec s = e->bounds;
    double degrees = 0;
    LargePointRec centre{};
    if (turned) {
        s = rotation.rect;
        degrees = rotation.angle;
        centre = rotation.centre;
    } else if (const uint32_t quarter = e->flags & kElemFlagRotationMask) {
        UnrotateLR(e, &s);
        // Degrees are clockwise, so 0x80000 (270) is given as -90, the same turn.
        degrees = quarter == 0x40000 ? 90 : quarter == 0x80000 ? -90 : 180;
    }
    // A centre of (0, 0) counts as not set and becomes the rectangle's middle. The difference is
    // taken in 64 bits so that far-apart sides do not overflow: a top of 256 and a bottom of 768
    // give 512.
    if (centre.v == 0 && centre.h == 0)
        centre = {int32_t(int64_t(s.top) + (int64_t(s.bottom) - s.top) / 2),
                  int32_t(int64_t(s.left) + (int64_t(s.right) - s.left) / 2)};

    WindowQuartzContext block(window);
    CGContextRef c = block.context;
    if (!c) {
        if (!live)
            TXDispose(text);
        return 1;
    }
    const Rect port = ShapePortBounds();
    const double zoom = Zoom(window);
    CGContextSaveGState(c);
    if (degrees != 0) {
        const CGPoint at = QuartzPortPoint(window, centre.v, centre.h, &port);
        // Moves the centre to the origin, turns, and moves it back, so the centre stays where it
        // is on the page. CGContextRotateCTM turns anticlockwise with y upwards, hence the minus
        // sign: 90 degrees is passed as minus half pi.
        CGContextTranslateCTM(c, at.x, at.y);
        CGContextRotateCTM(c, -degrees * 3.14159265358979323846 / 180.0);
        CGContextTranslateCTM(c, -at.x, -at.y);
    }
    const CGPoint topLeft = QuartzPortPoint(window, s.top, s.left, &port);
    // Coordinates are in 1/256 point, so a box 51200 wide is 200 points. Both values stay unzoomed
    // because the layout cache is keyed on the width.
    const double width = double(int64_t(s.right) - s.left) / 256.0, height = double(int64_t(s.bottom) - s.top) / 256.0;
    if (tracking || (e->flags & kTXElemSolid)) {
        // CGRect starts at its lower left corner, so the height is taken off the top.
        const CGRect r = CGRectMake(topLeft.x, topLeft.y - height * zoom, width * zoom, height * zoom);
        if (tracking) {
            CGContextSetRGBStrokeColor(c, 0, 0, 0.6, 1);
            CGContextStrokeRect(c, r);
        } else {
            CGContextSetRGBFillColor(c, 0, 0, 0, 1);
            CGContextFillRect(c, r);
        }
    } else if ((**text).flags & kTXFlagRichText) {
        if (const RichTextLayout* layout = LayoutFor(e, text, width)) {
            const bool soft = shadow != kShadowInCopy && BeginQuartzEffects(window, e, c, false);
            // The text offset is in 1/256 point and is zoomed by hand, since the context is scaled
            // afterwards. An origin.v of 512 at zoom 1.5 lowers the text by 3 units; it is
            // subtracted because y runs upwards.
            CGContextTranslateCTM(c, topLeft.x + double(e->origin.h) / 256.0 * zoom,
                                  topLeft.y - double(e->origin.v) / 256.0 * zoom);
            CGContextScaleCTM(c, zoom, zoom);
            // After the scaling the unit is a point and the origin is the text's top left corner,
            // so the box reaches from -height up to 0. The clip moves with the text offset.
            CGContextClipToRect(c, CGRectMake(0, -height, width, height));
            RichColor colour;
            if (shadow == kShadowInCopy)
                colour = DocumentRichColor(e->attr.graphic.shadowColor);
            layout->DrawInContext(c, shadow == kShadowInCopy ? &colour : nullptr);
            if (soft)
                CGContextEndTransparencyLayer(c);
        }
    } else {
        // Engine text draws through the window's context (turned with it), every line when turned.
        WStateHandle state = GetWindowState(window);
        // The window's previous context is put back after the drawing, so that it does not go on
        // using c once this block ends.
        const CGContextRef held = state ? (**state).quartzContext : nullptr;
        if (state)
            (**state).quartzContext = c;
        // Kept because a live record outlives this call and must not retain kTXFlagNoClip.
        const uint16_t flags = (**text).flags;
        if (degrees != 0 || (state && (**state).mapping))
            (**text).flags |= kTXFlagNoClip;
        // Recolours the runs in the record itself, so it is limited to a record unpacked here and
        // disposed below; in a live record the shadow colour would stay in the text being edited.
        if (shadow == kShadowInCopy && !live)
            for (int16_t i = 0; i < (**text).formatCount; ++i) {
                FmtRecord run = TXFormatAt(text, i);
                run.color = e->attr.graphic.shadowColor;
                TXSetFormatAt(text, i, run);
            }
        const bool soft = shadow != kShadowInCopy && BeginQuartzEffects(window, e, c, false);
        TXDraw(text, &s);
        if (soft)
            CGContextEndTransparencyLayer(c);
        (**text).flags = flags;
        // The state is looked up again after TXDraw instead of trusting the handle fetched before
        // it.
        if ((state = GetWindowState(window)))
            (**state).quartzContext = held;
    }
    // Undoes the turn, the offset, the scale and the clip together.
    CGContextRestoreGState(c);
    if (!live)
        TXDispose(text);
    return 1;
}
