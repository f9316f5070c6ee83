// PublisherClass.cpp - publisher and subscriber elements and their frames.
#include "drawing/elements/placed/PublisherClass.h"

#include "document/windows/DrawingBackground.h"
#include "drawing/core/ElementTable.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/core/graphics/Pens.h"
#include "drawing/elements/ShapeClasses.h"
#include "drawing/elements/placed/PlacedPicture.h"
#include "framework/ClassMessages.h"
#include "toolbox/quickdraw/QuickDraw.h"

namespace {

// Draws the on-screen frames of edition elements around what RectClass or PictClass provides. Both
// class procedures send their draw message to DrawEditionFrame, which works out the element's
// pixel rectangle and takes size, pattern and mode from PenFor; a hit test gets a thicker black
// pen. Other messages go to the underlying class, except a publisher's draw in a context, which is
// answered without drawing.
enum class Edition { kPublisher, kSubscriber };

constexpr int16_t kFrameGap = 4;   // pixels between the element and its frame

struct FramePen {
    int16_t size;      // pixels, both ways
    Pattern* (*pattern)(Pattern*);
    int16_t mode;
};

FramePen PenFor(Edition kind, bool hit)
{
    if (kind == Edition::kPublisher)
        return hit ? FramePen{5, GetQDGlobalsBlack, patCopy} : FramePen{3, GetQDGlobalsGray, patXor};
    return hit ? FramePen{4, GetQDGlobalsBlack, patXor} : FramePen{3, GetQDGlobalsDarkGray, patXor};
}

void DrawEditionFrame(DocWindow window, const ElementRec* e, Edition kind)
{
    if (IAmPrinting || MakingPicture || DrawingBackgroundFlag(window))
        return;
    const bool hit = e->flags & kElemFlagHitDrawing;
    LargeRectRec d = e->defRect;
    NormalLRect(&d);
    Rect r;
    LargeRectToRect(window, &d, &r);
    SetPen(window, e, hit, nullptr);
    RectAndPen(window, &r, e->attr.graphic.penWidth, hit);
    const FramePen pen = PenFor(kind, hit);
    Pattern pattern;
    PenSize(pen.size, pen.size);
    PenPat(pen.pattern(&pattern));
    PenMode(pen.mode);
    // Edges at 10 and 110 move to 6 and 114, and FrameRect draws inward from there: a 3-pixel pen
    // leaves one pixel free, while the publisher's 5-pixel hit pen overlaps the element by one.
    InsetRect(&r, -kFrameGap, -kFrameGap);
    FrameRect(&r);
    // Without this reset the exclusive-or mode and pattern would carry over into later drawing in
    // the port.
    PenNormal();
}

}  // namespace

int16_t PublisherClass(int16_t message, DocWindow window, void* data)
{
    switch (message) {
    case kMsgDraw:
        if (data)
            DrawEditionFrame(window, static_cast<const ElementRec*>(data), Edition::kPublisher);
        return 1;
    case kMsgDrawInContext:
        return 1;
    default:
        return RectClass(message, window, data);
    }
}

int16_t SubscriberClass(int16_t message, DocWindow window, void* data)
{
    if (message != kMsgDraw || !data)
        return PictClass(message, window, data);
    PictClass(kMsgDraw, window, data);
    DrawEditionFrame(window, static_cast<const ElementRec*>(data), Edition::kSubscriber);
    return 1;
}
