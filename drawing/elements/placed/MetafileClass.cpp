// MetafileClass.cpp - the placeholder-picture classes of metafile and embedded-object elements.
#include "drawing/elements/placed/MetafileClass.h"

#include "drawing/core/QuartzSwitch.h"
#include "drawing/editor/Tracking.h"
#include "drawing/editor/WindowUpdate.h"
#include "drawing/elements/ElementClass.h"
#include "drawing/elements/ShapeClasses.h"
#include "drawing/elements/ShapeDrawing.h"
#include "drawing/elements/placed/PlacedPicture.h"
#include "framework/ClassMessages.h"
#include "framework/InputUtilities.h"
#include "toolbox/quickdraw/QuickDraw.h"

namespace {

// Draws a placed metafile or embedded object as a rectangle with a fixed placeholder picture over
// it, and sets up its resizing. Both public classes pass their messages to PlaceholderClass with
// their own picture id. It sends drawing to the Quartz or the QuickDraw routine, and both of these
// run RectClass first so that fill and frame lie under the picture. Messages without a case of
// their own go on to ElementClass.
int16_t QuartzDraw(DocWindow window, ElementRec* e, int16_t pictId)
{
    PicHandle picture = GetPicture(pictId);
    RectClass(kMsgDraw, window, e);
    Rect r;
    ConvertRect(e, &r);
    if (!picture || !*picture)
        return 1;
    WindowQuartzContext block(window);
    if (!block.context)
        return 1;
    CGContextRef c = block.context;
    const Rect port = ShapePortBounds();
    CGContextSaveGState(c);
    CGContextTranslateCTM(c, -port.left, port.top);
    const int32_t portHeight = port.bottom - port.top;
    // Quartz counts y upward, so the rectangle is flipped. With port top 20 and bottom 420, an
    // r.bottom of 150 gives 400 - 150 = 250, and the translation by port.top makes it 270.
    DrawPictureInContext(c, *picture, size_t(GetHandleSize(picture)),
                         CGRectMake(r.left, portHeight - r.bottom, r.right - r.left, r.bottom - r.top));
    CGContextRestoreGState(c);
    return 1;
}

int16_t QuickDrawDraw(DocWindow window, ElementRec* e, int16_t pictId)
{
    PicHandle picture = GetPicture(pictId);
    RectClass(kMsgDraw, window, e);
    Rect r;
    ConvertRect(e, &r);
    // A hit test needs solid pixels, so the rectangle is painted black in place of the picture.
    if (e->flags & kElemFlagHitDrawing) {
        ForeColor(blackColor);
        PenNormal();
        PaintRect(&r);
    } else if (picture && QDValidatePicture(picture) == noErr) {
        DrawPicture(picture, &r);
    }
    return 1;
}

int16_t SizeSetup(DocWindow window, ElementTrackRec* rec)
{
    if (ElementClass(kMsgSizeSetup, window, rec) == 0)
        return 0;
    TrackerRec* t = rec->tracker;
    t->image.defRect = t->image.bounds;
    // While the user drags, the tracking image is drawn by RectClass, a plain rectangle without
    // the placeholder picture.
    t->image.classProc = ProcedureID(RectClass);
    if (!t->moving && ShiftKey())
        t->proportional = 1;
    return 1;
}

int16_t PlaceholderClass(int16_t message, DocWindow window, void* data, int16_t pictId)
{
    switch (message) {
    case kMsgDraw: {
        auto* e = static_cast<ElementRec*>(data);
        return IsQuartzAvailable() ? QuartzDraw(window, e, pictId) : QuickDrawDraw(window, e, pictId);
    }
    case kMsgSetGraphics:
        return 1;
    case kMsgSizeSetup:
        return SizeSetup(window, static_cast<ElementTrackRec*>(data));
    default:
        return ElementClass(message, window, data);
    }
}

}  // namespace

int16_t MetaFileClass(int16_t message, DocWindow window, void* data)
{
    return PlaceholderClass(message, window, data, kMetaFilePlaceholderPict);
}

int16_t OLEClass(int16_t message, DocWindow window, void* data)
{
    return PlaceholderClass(message, window, data, kOLEPlaceholderPict);
}
