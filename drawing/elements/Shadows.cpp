// Shadows.cpp - the shadow and echo copies of drawing elements, and the soft shadow of the Quartz path.
#include "drawing/elements/Shadows.h"

#include "drawing/core/LargeCoords.h"
#include "framework/WindowState.h"

namespace {

constexpr uint8_t kNoPattern = 1;
constexpr uint8_t kSolidPattern = 3;
constexpr uint8_t kSoftCopyColor = 4;

// Moves the copy by (h, v) points: bounds, anchor and, except for an arc (drawn from its anchor and radii,
// so its defining rectangle does not carry its geometry), the defining rectangle.
void OffsetCopy(ElementRec* copy, int h, int v)
{
    const int32_t dh = h * kLargeUnitsPerPoint, dv = v * kLargeUnitsPerPoint;
    OffsetLRect(&copy->bounds, dh, dv);
    if (copy->type != kDrawingTypeArc)
        OffsetLRect(&copy->defRect, dh, dv);
    copy->origin.h = AddLCS(copy->origin.h, dh);
    copy->origin.v = AddLCS(copy->origin.v, dv);
}

}  // namespace

void ShadowCall(DocWindow window, ElementRec* element, ShadowDrawProc draw, int16_t /*direct*/)
{
    ElementRec copy = *element;
    GraphicElement& g = copy.attr.graphic;
    if (g.shadowKind == kShadowSoft) {
        g.fillPattern = kSolidPattern;
        g.fillColor = g.fillBackColor = kSoftCopyColor;
        g.linePattern = kNoPattern;
    } else if (g.fillPattern != kNoPattern) {
        g.fillPattern = g.shadowPattern;
        g.fillColor = g.shadowColor;
        g.fillBackColor = g.shadowBackColor;
        g.linePattern = kNoPattern;
    } else {
        // A hollow shape stays unfilled: its shadow is its outline. The fill colours follow for shapes
        // whose frame is painted with them.
        if (g.linePattern != kNoPattern) {
            g.linePattern = g.shadowPattern;
            g.lineColor = g.shadowColor;
            g.lineBackColor = g.shadowBackColor;
            g.fillColor = g.shadowColor;
            g.fillBackColor = g.shadowBackColor;
        }
    }
    g.blendKind = 0;
    g.shadowKind = kShadowInCopy;
    OffsetCopy(&copy, g.shadowH, g.shadowV);
    draw(window, &copy);
}

void LShadowCall(DocWindow window, ElementRec* element, ShadowDrawProc draw, int16_t /*direct*/)
{
    if (element->attr.graphic.linePattern == kNoPattern)
        return;
    ElementRec copy = *element;
    GraphicElement& g = copy.attr.graphic;
    if (g.shadowKind == kShadowSoft) {
        g.fillPattern = g.linePattern = kSolidPattern;
        g.fillColor = g.lineColor = g.fillBackColor = g.lineBackColor = kSoftCopyColor;
    } else {
        // The fill colours paint arrow heads.
        g.fillPattern = g.linePattern = g.shadowPattern;
        g.fillColor = g.lineColor = g.shadowColor;
        g.fillBackColor = g.lineBackColor = g.shadowBackColor;
    }
    g.blendKind = 0;
    g.shadowKind = kShadowNone;
    OffsetCopy(&copy, g.shadowH, g.shadowV);
    draw(window, &copy);
}

void LFillCall(DocWindow window, ElementRec* element, ShadowDrawProc draw, int16_t /*direct*/)
{
    if (element->attr.graphic.linePattern == kNoPattern)
        return;
    ElementRec copy = *element;
    GraphicElement& g = copy.attr.graphic;
    g.fillPattern = kNoPattern;
    g.linePattern = g.shadowPattern;
    g.lineColor = g.shadowColor;
    g.lineBackColor = g.shadowBackColor;
    g.penWidth = int16_t(g.penWidth / 3);
    g.blendKind = 0;
    g.shadowKind = kShadowNone;
    draw(window, &copy);
}

void TextShadowCall(DocWindow window, ElementRec* element, ShadowDrawProc draw, int16_t /*direct*/)
{
    ElementRec copy = *element;
    TextElement& t = copy.attr.text;
    t.dropShadow[kTextShadowKind] = kShadowNone;
    t.color = t.dropShadow[kTextShadowColor];
    OffsetCopy(&copy, int8_t(t.dropShadow[kTextShadowH]), int8_t(t.dropShadow[kTextShadowV]));
    draw(window, &copy);
}

void SetSoftShadow(DocWindow window, CGContextRef context, int h, int v, CGFloat blur)
{
    double scale = 1.0;
    if (!IAmPrinting) {
        WStateHandle state = GetWindowState(window);
        if (state && (**state).scaleDen)
            scale = double((**state).scaleNum) / (**state).scaleDen;
    }
    auto atLeastOne = [](double d) { return d > 0 && d < 1 ? 1.0 : d < 0 && d > -1 ? -1.0 : d; };
    CGContextSetShadow(context, CGSizeMake(atLeastOne(h * scale), atLeastOne(v * -scale)), blur);
}
