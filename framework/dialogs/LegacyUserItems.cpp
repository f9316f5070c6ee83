// LegacyUserItems.cpp - user items of classic dialogs (the Dialog Manager's item lists) that some owners
// still draw: an empty pop-up box, a pop-up box with its title and arrow, and pictures scaled to an item
// or at their own size. The item number's sign is ignored.
#include "framework/dialogs/ItemDrawing.h"

#include "toolbox/dialogs/Dialogs.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/windows/Windows.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

Rect ItemRect(WindowRef window, int16_t item)
{
    Rect r{};
    GetDialogItem(GetDialogFromWindow(window), int16_t(std::abs(item)), nullptr, nullptr, &r);
    return r;
}

// The pop-up box of a rectangle: its top at bottom - 16, grown by 1, erased, framed, with its shadow.
Rect DrawPopupBox(Rect r)
{
    r.top = int16_t(r.bottom - 16);
    InsetRect(&r, -1, -1);
    EraseRect(&r);
    FrameRect(&r);
    MoveTo(int16_t(r.left + 1), r.bottom);
    LineTo(r.right, r.bottom);
    LineTo(r.right, int16_t(r.top + 1));
    return r;
}

void ClipToPort(WindowRef window)
{
    Rect port{};
    GetWindowPortBounds(window, &port);
    ClipRect(&port);
}

}  // namespace

void DrawEmptyPopUpUserItem(WindowRef window, int16_t item)
{
    SetPortWindowPort(window);
    DrawPopupBox(ItemRect(window, item));
}

void DrawPopUpUserItem(WindowRef window, const Rect* rect, const char* text, int16_t number)
{
    if (!rect)
        return;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPortWindowPort(window);
    ClipToPort(window);
    const Rect box = DrawPopupBox(*rect);
    FontInfo info{};
    GetFontInfo(&info);
    char title[256] = {};
    if (number != 0)
        std::snprintf(title, sizeof title, "%d:  %s", number, text ? text : "");
    else
        std::snprintf(title, sizeof title, "%s", text ? text : "");
    ClipRect(&box);
    MoveTo(int16_t(box.left + info.ascent / 2), int16_t(box.bottom - info.descent - info.leading - 1));
    DrawText(title, 0, int16_t(std::strlen(title)));
    Rect arrow = {box.top, int16_t(box.right - 18), int16_t(box.top + 16), box.right};
    InsetRect(&arrow, 1, 1);
    EraseRect(&arrow);
    PolyHandle triangle = OpenPoly();
    const int16_t left = int16_t(arrow.left + 3), top = int16_t(arrow.top + 5);
    MoveTo(left, top);
    LineTo(int16_t(left + 10), top);
    LineTo(int16_t(left + 5), int16_t(top + 5));
    LineTo(left, top);
    ClosePoly();
    FramePoly(triangle);
    PaintPoly(triangle);
    KillPoly(triangle);
    ClipToPort(window);
    SetPort(saved);
}

void DrawDialogPICT(WindowRef window, int16_t item, PicHandle picture, int16_t pictureID, int16_t frame)
{
    PicHandle pic = picture ? picture : GetPicture(pictureID);
    if (!pic)
        return;
    SetPortWindowPort(window);
    const Rect r = ItemRect(window, item);
    ClipRect(&r);
    EraseRect(&r);
    DrawPicture(pic, &r);
    if (frame) {
        PenNormal();
        FrameRect(&r);
    }
    ClipToPort(window);
}

void DrawClippedDialogPICT(WindowRef window, int16_t item, PicHandle picture, int16_t pictureID, int16_t frame)
{
    PicHandle pic = picture ? picture : GetPicture(pictureID);
    if (!pic || GetHandleSize(Handle(pic)) < 10)
        return;
    SetPortWindowPort(window);
    const Rect r = ItemRect(window, item);
    // The picture's frame as stored (big-endian, after the 2-byte size), moved to the item's corner.
    const auto* bytes = reinterpret_cast<const uint8_t*>(*Handle(pic));
    auto be = [&](int at) { return int16_t(uint16_t(bytes[at] << 8 | bytes[at + 1])); };
    Rect own = {be(2), be(4), be(6), be(8)};
    OffsetRect(&own, int16_t(r.left - own.left), int16_t(r.top - own.top));
    ClipRect(&r);
    EraseRect(&r);
    DrawPicture(pic, &own);
    if (frame) {
        PenNormal();
        FrameRect(&r);
    }
    ClipToPort(window);
}
