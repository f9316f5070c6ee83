// PlacedPicture.cpp - the picture element class and the making of picture elements.
#include "drawing/elements/placed/PlacedPicture.h"

#include "UI_Sources/UIFile/ByteOrder.h"
#include "document/windows/DocumentWindows.h"
#include "drawing/core/QuartzSwitch.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Rotation.h"
#include "drawing/editor/Tracking.h"
#include "drawing/editor/WindowUpdate.h"
#include "drawing/elements/ElementClass.h"
#include "drawing/elements/ShapeClasses.h"
#include "drawing/elements/ShapeDrawing.h"
#include "framework/ClassMessages.h"
#include "framework/InputUtilities.h"
#include "framework/Utilities.h"
#include "framework/WindowState.h"
#include "toolbox/quartz/QDPict.h"
#include "toolbox/quickdraw/FixMath.h"

#include <algorithm>
#include <cstring>

namespace {

// Draws, tracks and creates elements whose data handle holds PICT bytes. PictClass receives the
// messages: it picks the Quartz or QuickDraw drawing routine, adjusts size tracking, refuses
// flipping and hands the rest to ElementClass. Both drawing routines let RectClass paint the
// element first and put the picture over it. The two makers read the frame from the picture,
// obtain a slot and clone the handle, and fill in the element only once the clone exists, so a
// failure leaves no half-filled element.
constexpr int32_t kUnits = 256;             // large units per point
constexpr int32_t kMaxPictureHeight = 1440; // points: 20 inches
constexpr uint32_t kElemFlagFilledPlaceholder = 0x20000;
constexpr uint8_t kPatternNone = 1, kPatternSolid = 3;

bool Hit(const ElementRec* e) { return (e->flags & kElemFlagHitDrawing) != 0; }

// The picture's frame in host order from bytes 2-9 of the picture; false when the handle is too short.
bool PictureFrame(Handle picture, Rect* frame)
{
    if (!picture || !*picture || GetHandleSize(picture) < Size(sizeof(Picture)))
        return false;
    std::memcpy(frame, *picture + 2, sizeof *frame);
    FlipRect(frame, 0);
    return true;
}

// The fill, frame and picture of a new element made here: no fill, no frame, no pen.
void PictureAttributes(ElementRec* e)
{
    e->attr.graphic.fillPattern = kPatternNone;
    e->attr.graphic.linePattern = kPatternNone;
    e->attr.graphic.penWidth = 0;
}

int16_t QuartzDraw(DocWindow window, ElementRec* e)
{
    if (Hit(e)) {
        const uint8_t fill = e->attr.graphic.fillPattern;
        // A hit draw has to cover the whole rectangle, even for an element without fill. The
        // pattern is solid for this one call and put back afterwards, because e is the stored
        // element.
        e->attr.graphic.fillPattern = kPatternSolid;
        RectClass(kMsgDraw, window, e);
        e->attr.graphic.fillPattern = fill;
        return 1;
    }
    RectClass(kMsgDraw, window, e);
    Rect r;
    ConvertRect(e, &r);
    if (!e->data || !*e->data)
        return 1;
    WindowQuartzContext block(window);
    if (!block.context)
        return 1;
    CGContextRef c = block.context;
    const Rect port = ShapePortBounds();
    CGContextSaveGState(c);
    CGContextTranslateCTM(c, -port.left, port.top);
    RotateContextAboutCenterPoint(window, c, &port, WRotationToRealRotation(e->rotation), CalcCenterOfRotation(e));
    WStateHandle state = GetWindowState(window);
    // Opacity is applied unless the window state has mapping set: transparency 25 gives alpha
    // 0.75, and a value over 100 counts as 100, giving 0.
    if (!(state && (**state).mapping))
        CGContextSetAlpha(c, (100.0 - std::min<int>(e->attr.graphic.transparency, 100)) / 100.0);
    const int32_t portHeight = port.bottom - port.top;
    // Quartz measures upward from the bottom: in a port 600 high, a picture from top 50 to bottom
    // 200 gets y 400 and height 150.
    const CGRect rect = CGRectMake(r.left, portHeight - r.bottom, r.right - r.left, r.bottom - r.top);
    DrawPictureInContext(c, *e->data, size_t(GetHandleSize(e->data)), rect);
    CGContextRestoreGState(c);
    return 1;
}

int16_t QuickDrawDraw(DocWindow window, ElementRec* e)
{
    RectClass(kMsgDraw, window, e);
    Rect r;
    ConvertRect(e, &r);
    if (Hit(e)) {
        ForeColor(blackColor);
        PenNormal();
        PaintRect(&r);
        return 1;
    }
    // A damaged picture draws nothing rather than the opcodes before the damage.
    if (e->data && QDValidatePicture(PicHandle(e->data)) == noErr)
        DrawPicture(PicHandle(e->data), &r);
    return 1;
}

int16_t SizeSetup(DocWindow window, ElementTrackRec* rec)
{
    ElementClass(kMsgSizeSetup, window, rec);
    TrackerRec* t = rec->tracker;
    t->image.defRect = t->image.bounds;
    // With RectClass as its class, the tracked image is handled as a plain rectangle and not as a
    // picture.
    t->image.classProc = ProcedureID(RectClass);
    if (!t->moving && ShiftKey())
        t->proportional = 1;
    return 1;
}

// Fills a slot that ProtoChartToUse names: the placeholder's rectangles stay, its former type is kept in
// the low byte of the anchor's horizontal coordinate.
void TakeOverPlaceholder(ElementRec* e, int16_t formerType)
{
    // Former type 25 is kept as 5, so 0x12345 becomes 0x12305; a type below 20 wraps, 13 becoming
    // 0xF9. The anchor shifts by less than 256 units, under one point.
    e->origin.h = int32_t((uint32_t(e->origin.h) & ~0xFFu) | (uint32_t(formerType - 20) & 0xFFu));
    e->flags |= kElemFlagFilledPlaceholder;
}

}  // namespace

void CGReleaseDataProc(void*, const void* data, size_t)
{
    if (data)
        DisposePtr(Ptr(const_cast<void*>(data)));
}

void DrawPictureInContext(CGContextRef context, const void* bytes, size_t length, CGRect rect)
{
    if (!context || !bytes || length == 0 || length > 0x7FFFFFFF)
        return;
    Ptr copy = NewPtr(Size(length));
    if (!copy)
        return;
    std::memcpy(copy, bytes, length);
    // Once made, the provider owns the copy and frees it through CGReleaseDataProc; without a
    // provider the copy must be disposed of here.
    CGDataProviderRef provider = CGDataProviderCreateWithData(nullptr, copy, length, CGReleaseDataProc);
    if (!provider) {
        DisposePtr(copy);
        return;
    }
    if (QDPictRef picture = QDPictCreateWithProvider(provider)) {
        QDPictDrawToCGContext(context, rect, picture);
        QDPictRelease(picture);
    }
    CGDataProviderRelease(provider);
}

int16_t PictClass(int16_t message, DocWindow window, void* data)
{
    switch (message) {
    case kMsgDraw: {
        auto* e = static_cast<ElementRec*>(data);
        return IsQuartzAvailable() ? QuartzDraw(window, e) : QuickDrawDraw(window, e);
    }
    case kMsgSizeSetup:
        return SizeSetup(window, static_cast<ElementTrackRec*>(data));
    case kMsgCanFlip:
        return 0;
    default:
        return ElementClass(message, window, data);
    }
}

int16_t MakePictureObject(DocWindow window, PicHandle picture, const Point* point, Fixed hRes, Fixed vRes)
{
    Rect frame;
    if (!PictureFrame(picture, &frame))
        return 0;
    // The record starts zeroed and the result of GetPictInfo is not tested: a resolution that
    // stays 0 fails the checks below, which leaves that axis unscaled.
    PictInfo info{};
    GetPictInfo(picture, &info, 0, 0, 0, 0);
    ElementTableHandle table = WindowDrawingTable(window);
    if (!table)
        return 0;
    LargeRectRec rect{};
    int16_t slot = ProtoChartToUse;
    int16_t formerType = 0;
    const bool placeholder = slot >= 0;
    if (!placeholder) {
        int32_t width = frame.right - frame.left, height = frame.bottom - frame.top;
        // A picture 100 points wide at 144 dpi, with hRes 72, becomes 200 wide; the arithmetic is
        // 16.16 fixed point.
        if (hRes != 0 && info.hRes > 0)
            width = FixRound(FixMul(Fixed(width) << 16, FixDiv(info.hRes, hRes)));
        if (vRes != 0 && info.vRes > 0)
            height = FixRound(FixMul(Fixed(height) << 16, FixDiv(info.vRes, vRes)));
        int32_t s = 1;
        // Only the height sets the divisor: 3000 by 2001 wide goes to 1500, then 750, with s at 4,
        // and the width is divided once afterwards, giving 500. A wide but low picture keeps its
        // width.
        while (height > kMaxPictureHeight) {
            height /= 2;
            s *= 2;
        }
        width /= s;
        rect = LargeRectRec{0, 0, height * kUnits, width * kUnits};
        if (point) {
            OffsetLRect(&rect, point->h * kUnits, point->v * kUnits);
        } else {
            Rect active;
            GetActiveRect(window, &active, 0);
            LargeRectRec area;
            RectToLargeRect(window, &active, &area);
            const int32_t w = rect.right - rect.left, h = rect.bottom - rect.top;
            OffsetLRect(&rect, (area.left + area.right) / 2 - w / 2, (area.top + area.bottom) / 2 - h / 2);
        }
        slot = NewElement(window, table);
    } else if (slot < (*table)->capacity) {
        // The former type is read now because e->type is overwritten below; a slot number beyond
        // the table's capacity is refused.
        formerType = ElementAt(table, slot)->type;
    } else {
        slot = -1;
    }
    if (slot < 0)
        return 0;
    Handle copy = CloneHandle(picture);
    if (!copy) {
        // A placeholder was in the table before this call, so only a slot reserved here is
        // removed.
        if (!placeholder)
            DeleteAnElement(table, slot);
        return 0;
    }
    // Fetched after NewElement and the clone, because allocating can move a handle's block and
    // leave an earlier element pointer stale.
    ElementRec* e = ElementAt(table, slot);
    e->classProc = ProcedureID(PictClass);
    e->type = kDrawingTypePict;
    e->data = copy;
    if (placeholder) {
        TakeOverPlaceholder(e, formerType);
    } else {
        e->bounds = e->defRect = rect;
        e->flags = kElemFlagSelected;
    }
    PictureAttributes(e);
    InvalElement(window, slot);
    return 1;
}

int16_t MakePicObjectTable(DocWindow window, PicHandle picture, ElementTableHandle* table)
{
    *table = nullptr;
    Rect frame;
    if (!PictureFrame(picture, &frame))
        return 0;
    ElementTableHandle made;
    if (MakeNewElemTable(&made, 0) != 1)
        return 0;
    // Unlike in MakePictureObject, no resolution scaling or height limit applies: a frame 2000
    // points tall stays 2000.
    const LargeRectRec rect{0, 0, (frame.bottom - frame.top) * kUnits, (frame.right - frame.left) * kUnits};
    const int16_t slot = NewElement(window, made);
    Handle copy = slot >= 0 ? CloneHandle(picture) : Handle();
    if (slot < 0 || !copy) {
        DisposeHandle(made);
        return 0;
    }
    ElementRec* e = ElementAt(made, slot);
    e->classProc = ProcedureID(PictClass);
    e->type = kDrawingTypePict;
    e->data = copy;
    e->bounds = e->defRect = rect;
    PictureAttributes(e);
    e->flags = 0;
    *table = made;
    return 1;
}
