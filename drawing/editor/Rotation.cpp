// Rotation.cpp - rotation codes and the transform of a turned element.
#include "drawing/editor/Rotation.h"

#include "drawing/core/ElementLoop.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/dialogs/ValueDialogs.h"
#include "drawing/elements/DrawUndo.h"
#include "framework/ClassMessages.h"
#include "text/TextElementClass.h"

#include <algorithm>
#include <climits>
#include <cmath>

int16_t WRotationToRealRotation(int16_t code)
{
    if (code <= kRotationNone)
        return 0;
    return int16_t((code - kRotationNone) % 360);
}

LargePointRec CalcCenterOfRotation(const ElementRec* element)
{
    const LargeRectRec& d = element->defRect;
    LargePointRec c;
    c.v = int32_t((int64_t(d.top) + d.bottom) / 2);
    c.h = int32_t((int64_t(d.left) + d.right) / 2);
    return c;
}

CGAffineTransform GetElementRotationTransform(DocWindow window, const Rect* portBounds, double degrees,
                                              LargePointRec centre)
{
    // Unturned, the turn about any centre comes out as exactly the identity (a turn by -0 radians, then the
    // centre's offset and its negation summing to +0): every shape drawn asks for it.
    if (degrees == 0)
        return CGAffineTransformMakeTranslation(0, 0);
    const LCGPoint c = LargeToCGLocal(window, centre.v, centre.h, portBounds);
    // Quartz's y axis points up, so a clockwise turn on the page is a negative angle here.
    CGAffineTransform t = CGAffineTransformMakeTranslation(c.x, c.y);
    t = CGAffineTransformRotate(t, -degrees * M_PI / 180.0);
    return CGAffineTransformTranslate(t, -c.x, -c.y);
}

void RotateContextAboutCenterPoint(DocWindow window, CGContextRef context, const Rect* portBounds, double degrees,
                                   LargePointRec centre)
{
    if (context)
        CGContextConcatCTM(context, GetElementRotationTransform(window, portBounds, degrees, centre));
}

LargePointRec RotateLPoint(LargePointRec p, DocWindow, double degrees, LargePointRec centre, const Rect*)
{
    if (degrees == 0)
        return p;
    // Turned in page units rather than through the port's pixels: a window's zoom scales both axes alike,
    // so the turn is the same, and a point turned back and forth does not drift by the pixel rounding.
    const double a = degrees * M_PI / 180.0, c = std::cos(a), s = std::sin(a);
    const double dh = double(p.h) - centre.h, dv = double(p.v) - centre.v;   // v grows downwards
    const double h = centre.h + dh * c - dv * s, v = centre.v + dh * s + dv * c;
    auto clamp32 = [](double x) {
        return int32_t(std::llround(std::clamp(x, double(INT32_MIN), double(INT32_MAX))));
    };
    return {clamp32(v), clamp32(h)};
}

void MakeRotateRect(const LargeRectRec* r, LargeRectRec* out, int16_t command)
{
    *out = *r;
    if (command != 0 && command != 1)
        return;
    // The halves of the sides are taken apart so that an odd side keeps the centre where it was.
    const int64_t w = int64_t(r->right) - r->left, h = int64_t(r->bottom) - r->top;
    const int64_t ch = r->left + w / 2, cv = r->top + h / 2;
    SetLRect(out, int32_t(cv - w / 2), int32_t(ch - h / 2), int32_t(cv - w / 2 + w), int32_t(ch - h / 2 + h));
}

void MapRotate(LargePointRec* p, const LargeRectRec* source, const LargeRectRec* turned, int16_t command)
{
    const int32_t x = p->h - source->left, y = p->v - source->top;
    switch (command) {
    case 0:
        p->v = turned->top + x;
        p->h = turned->right - y;
        break;
    case 1:
        p->v = turned->bottom - x;
        p->h = turned->left + y;
        break;
    case 2:
        p->v = turned->bottom - y;
        break;
    case 3:
        p->h = turned->right - x;
        break;
    default:
        break;
    }
}

namespace {

constexpr int16_t kAngleDialog = 1023;

// The angle an element is turned by now, in degrees clockwise: from its quarter-turn bits, from a turned
// text's rotation record, or from its rotation code.
int16_t PresentAngle(DocWindow window, const ElementRec* e)
{
    const uint32_t quarter = e->flags & kElemFlagRotationMask;
    const bool turned = (e->flags & kElemFlagTurned) != 0;
    if (quarter || (turned && (e->flags & kElemFlagRightAngleTurn))) {
        switch (quarter) {
        case 0x40000: return 90;
        case 0x80000: return 270;
        case 0xC0000: return 180;
        default: return 0;
        }
    }
    if (turned) {
        int16_t angle = 0;
        if (TXHandle text = ExtractTX(window, e, 0)) {
            if (Handle rotation = (**text).hRotation; rotation && GetHandleSize(rotation) >= Size(sizeof(TxRotationInfo)))
                angle = reinterpret_cast<const TxRotationInfo*>(*rotation)->angle;
            TXDispose(text);
        }
        return angle >= 0 && angle <= 359 ? angle : 0;
    }
    return WRotationToRealRotation(e->rotation);
}

}  // namespace

int16_t RotateSelected(DocWindow window, ElementTableHandle table, int16_t kind, const LargeRectRec* rect)
{
    constexpr int16_t kAskForAngle = 4;   // the editor asks first and sends 100 + the angle
    // The command's own call keeps one undo step; a group turning its members (a rectangle given) is
    // inside that step already.
    if (kind != kAskForAngle && rect == nullptr) {
        CommitUndo(window);
        SaveDrawUndo(window, kUndoRotate);
    }
    LargeRectRec about;
    const bool selectedOnly = rect == nullptr;
    if (rect)
        about = *rect;
    else
        TableLRect(window, table, &about, 1, nullptr);
    ElementLoopRec loop{};
    if (!StartLoop(window, table, &loop, 0, kElemFlagLocked))
        return 1;
    do {
        ElementRec* e = loop.element;
        if (selectedOnly && !(e->flags & kElemFlagSelected))
            continue;
        if (kind == kAskForAngle) {
            // The first element's present angle is offered; the one chosen turns every element.
            int16_t angle = PresentAngle(window, e);
            if (!OtherDialog(kAngleDialog, 0, 359, &angle))
                break;
            CommitUndo(window);
            SaveDrawUndo(window, kUndoRotate);
            kind = int16_t(kRotationNone + angle);
        }
        loop.message.classProc = e->classProc;
        loop.message.rotateRect = about;
        loop.message.rotateCommand = kind;
        QVSendMessage(e->classProc, kMsgRotate, window, &loop.message);
    } while (NextInLoop(&loop));
    EndLoop(&loop);
    return 1;
}
