// InterfaceUtilities.cpp - menus, rectangles, clipping, window placement, pen and device state.
#include "framework/InterfaceUtilities.h"

#include "core/ResourceStrings.h"
#include "drawing/core/DrawingSetup.h"
#include "framework/Alerts.h"
#include "shell/Shell.h"
#include "shell/WindowPositioning.h"
#include "toolbox/intl/ScriptManager.h"

#include <algorithm>
#include <cstring>

// Marks and enables menu items, adjusts rectangles and clips, places windows on the screens, and
// switches ports and pen state, mostly by direct toolbox calls on what the caller passes in.
// Little state outlives a call: SetDevice fills savePort and saveGD for RestoreDevice, and the
// width methods raise Recalcing just while they measure. SaveClip and RestoreClip pair up through
// a region the caller holds, and TxLabelPicCommentOn uses that pair around its second, hidden
// draw.
int16_t Recalcing = 0;
int16_t NeedFullText = 0;

namespace {

CGrafPtr savePort = nullptr;
GDHandle saveGD = nullptr;

// Without a Features record the answer is false and the plain port calls are used. SetDevice and
// RestoreDevice both ask this, so the answer must be the same for the two halves of a pair.
bool ColourQuickDraw() { return Features && Features->quickDrawVersion >= 0x0200; }

// The first active screen whose rectangle holds pt, edges included; null when none does.
GDHandle ScreenHolding(Point pt)
{
    for (GDHandle gd = GetDeviceList(); gd; gd = GetNextDevice(gd)) {
        Rect r;
        GetDeviceRect(gd, &r);
        // With the edges included, a point on the line between two screens belongs to the one that
        // comes first in the device list.
        if (TestDeviceAttribute(gd, screenActive) && pt.v >= r.top && pt.v <= r.bottom && pt.h >= r.left &&
            pt.h <= r.right)
            return gd;
    }
    return nullptr;
}

}  // namespace

void SetEnable(MenuRef menu, uint32_t mask)
{
    if (!menu)
        return;
    UInt16 count = CountMenuItems(menu);
    for (UInt16 i = 1; i <= count; ++i) {
        // The bit number wraps after 32 items: mask 0x5 enables items 1 and 3, and in a longer
        // menu items 33 and 35 as well.
        if (mask & (1u << ((i - 1) % 32)))
            EnableMenuItem(menu, i);
        else
            DisableMenuItem(menu, i);
    }
}

void SetCheck(MenuRef menu, uint32_t mask, int16_t mark)
{
    UInt16 count = CountMenuItems(menu);
    for (UInt16 i = 1; i <= count; ++i)
        SetItemMark(menu, i, (mask & (1u << ((i - 1) % 32))) ? mark : int16_t(noMark));
}

void SetItemCheck(MenuRef menu, int16_t item, int16_t mark)
{
    UInt16 count = CountMenuItems(menu);
    for (UInt16 i = 1; i <= count; ++i)
        SetItemMark(menu, i, i == item ? mark : int16_t(noMark));
}

Boolean Intersect(const Rect* a, const Rect* b)
{
    return std::max(a->top, b->top) < std::min(a->bottom, b->bottom) &&
           std::max(a->left, b->left) < std::min(a->right, b->right);
}

int16_t NormalRect(Rect* r)
{
    if (r->bottom < r->top)
        std::swap(r->top, r->bottom);
    if (r->right < r->left)
        std::swap(r->left, r->right);
    return 1;
}

int16_t PinToRect(Point* p, const Rect* r)
{
    // The upper limit is raised to at least the lower one because std::clamp is undefined for
    // reversed limits. With bottom above top, the point lands on top.
    p->v = std::clamp(p->v, r->top, std::max(r->top, r->bottom));
    p->h = std::clamp(p->h, r->left, std::max(r->left, r->right));
    return 1;
}

void SetRectEmpty(Rect* r) { *r = Rect{0, 0, 0, 0}; }

void SetEmptyPt(Point* p) { *p = Point{0, 0}; }

void SaveClip(RgnHandle* saved)
{
    *saved = NewRgn();
    GetClip(*saved);
}

void RestoreClip(RgnHandle saved)
{
    SetClip(saved);
    DisposeRgn(saved);
}

Boolean SectClip(Rect* r)
{
    RgnHandle clip = NewRgn();
    GetClip(clip);
    Rect bounds;
    GetRegionBounds(clip, &bounds);
    DisposeRgn(clip);
    return SectRect(r, &bounds, r);
}

void CenterOnMainScreen(Rect* r, int16_t flag)
{
    Rect a;
    QVGetAvailableWindowPositioningBounds(nullptr, 0, &a);
    const int width = r->right - r->left;
    const int height = r->bottom - r->top;
    // Centres with the width measured beforehand, and right is rebuilt from it, so rounding can't
    // change the size. In an area from 0 to 1024 a width of 300 gives left 362 and right 662.
    r->left = int16_t(a.left + (a.right - a.left - width) / 2);
    r->right = int16_t(r->left + width);
    if (!flag)
        return;
    const int m = GetMBarHeight();
    r->top = int16_t(m + ((a.bottom - a.top - m) - height) / 2);
    // The limit takes over when centring would put the top lower than 80; bottom is then worked
    // out from the final top, so the height is kept.
    if (r->top > 80)
        r->top = 80;
    r->bottom = int16_t(r->top + height);
}

void PositionWindow(WindowRef window, Point wanted, Point fallback)
{
    Rect structure;
    if (GetWindowBounds(window, kWindowStructureRgn, &structure) != noErr)
        return;
    OffsetRect(&structure, int16_t(wanted.h - structure.left), int16_t(wanted.v - structure.top));
    Rect available;
    QVGetAvailableWindowPositioningBoundsForRect(&structure, &available);
    Rect common;
    // The part in common equals the structure only when nothing of it sticks out of the available
    // area.
    bool inside = SectRect(&structure, &available, &common) && EqualRect(&common, &structure);
    Point to = inside ? wanted : fallback;
    MoveWindow(window, to.h, to.v, false);
    // The fallback position is not tested above, so this step is what brings a window placed there
    // onto the screen.
    ConstrainWindowToScreen(window, kWindowStructureRgn, kWindowConstrainStandardOptions, nullptr, nullptr);
}

int16_t GetMenuBoundsRect(Point pt, Rect* r)
{
    GDHandle gd = ScreenHolding(pt);
    GDHandle main = GetMainDevice();
    bool onMain = !gd || gd == main;
    GetDeviceRect(onMain ? main : gd, r);
    if (onMain)
        r->top = int16_t(r->top + GetMBarHeight());
    return onMain ? 1 : 0;
}

int16_t getNumDeviceColors(Point pt)
{
    GDHandle gd = ScreenHolding(pt);
    return gd ? GetDevicePixelDepth(gd) : 0;
}

void DrawIfDisabled(Rect* r)
{
    Pattern gray;
    PenPat(GetQDGlobalsGray(&gray));
    PenMode(patBic);
    // The inset leaves the outermost pixels of the rectangle ungreyed, so a frame drawn there
    // stays crisp.
    InsetRect(r, 1, 1);
    PaintRect(r);
    PenNormal();
}

void FlushQDState()
{
    PenState saved;
    GetPenState(&saved);
    PenSize(0, 0);
    SetPenState(&saved);
}

void CleanupAfterPictoOrBlend()
{
    RGBColor colour;
    GetForeColor(&colour);
    // A red of 60000 becomes 70000 - 65536 = 4464, while 55535 would reach 65535 and becomes 10000
    // instead.
    uint32_t red = (uint32_t(colour.red) + 10000) % 65536;
    colour.red = uint16_t(red == 65535 ? 10000 : red);
    RGBForeColor(&colour);
    FlushQDState();
}

void SetDevice(CGrafPtr port, GDHandle device)
{
    if (ColourQuickDraw()) {
        GetGWorld(&savePort, &saveGD);
        SetGWorld(port, device);
    } else {
        // There is no device to switch on this path: device is ignored and saveGD keeps its old
        // value, which RestoreDevice doesn't read here either.
        GrafPtr current = nullptr;
        GetPort(&current);
        savePort = current;
        SetPort(port);
    }
}

void RestoreDevice()
{
    if (ColourQuickDraw())
        SetGWorld(savePort, saveGD);
    else
        SetPort(savePort);
}

void CstrToPrinter(char* text, Handle h)
{
    // The length must fit in one byte, so longer text is cut at 255. The bytes move up by one
    // within the same buffer, which needs memmove because the ranges overlap; the last one takes
    // the place of the closing zero.
    size_t n = std::min<size_t>(std::strlen(text), 255);
    std::memmove(text + 1, text, n);
    text[0] = char(n);
    SetHandleSize(h, Size(n));
    // On failure the buffer already has its length byte, but no comment is recorded.
    if (MemError() != noErr)
        return;
    std::memcpy(*h, text + 1, n);
    PicComment(192, int16_t(n), h);
}

void SetWatch()
{
    Show_Watch();
}

int16_t TxLabelPicCommentOn(DocWindow window, const ElementRec* element, TXHandle text)
{
    enum : int16_t { kStringBegin = 152, kTextBegin = 150, kTextCenter = 154 };
    const uint32_t turn = element->flags & kElemFlagRotationMask;
    if (turn == 0)
        return 1;
    const int16_t angle = turn == 0x40000 ? 90 : turn == 0x80000 ? 270 : 180;
    // Writing byte by byte keeps the comment data big-endian whatever the processor's own order.
    auto put16 = [](uint8_t* p, uint16_t v) { p[0] = uint8_t(v >> 8); p[1] = uint8_t(v); };
    auto put32 = [](uint8_t* p, uint32_t v) {
        p[0] = uint8_t(v >> 24); p[1] = uint8_t(v >> 16); p[2] = uint8_t(v >> 8); p[3] = uint8_t(v);
    };

    PicComment(kStringBegin, 0, Handle());
    // Text begin, 6 bytes: justification, flip, angle (big-endian), line, reserved.
    if (Handle begin = NewHandleClear(6)) {
        uint8_t* b = reinterpret_cast<uint8_t*>(*begin);
        put16(b + 2, uint16_t(angle));
        b[4] = 1;
        PicComment(kTextBegin, 6, begin);
        DisposeHandle(begin);
    }

    LargeRectRec u = element->bounds;
    UnrotateLR(element, &u);
    // Both draws below rely on the wide rectangle, so the old one comes back only after the
    // second.
    const LargeRectRec savedUpdate = LUpdateRect;
    LUpdateRect = {-8192000, -8192000, 8192000, 8192000};   // +-32,000 points: nothing is culled

    TXRec& t = **text;
    // The shift is added to what the record holds, so a second call with the same record would
    // move it again.
    for (LargeRectRec* r : {&t.destRect, &t.frameRect}) {
        r->top += u.top;
        r->bottom += u.top;
        r->left += u.left;
        r->right += u.left;
    }
    (**text).flags |= 0x0610;
    // This draw runs with 0x0400, 0x0200 and 0x0010 set and the hidden one without 0x0400; the
    // mask 0x01EF afterwards drops the other two and every bit above 0x0100.
    TXDraw(text, nullptr);
    (**text).flags &= uint16_t(~0x0400);

    // The centre relative to the pen, 16.16 points: half sizes are LCS (1/256 point), so x 256; the pen's
    // offset from the rectangle's corner is in pixels, so x 65536.
    Point q{}, pen{};
    LargeToLocal(window, u.top, u.left, &q);
    GetPen(&pen);
    // A rectangle 5120 units high has a half of 2560, times 256 = 655360, or 10 points. With the
    // pen 12 pixels below the corner the result is -131072, a centre 2 points above the pen.
    const int64_t v = (int64_t(u.bottom) - u.top) / 2 * 256 - int64_t(pen.v - q.v) * 65536;
    const int64_t h = (int64_t(u.right) - u.left) / 2 * 256 - int64_t(pen.h - q.h) * 65536;
    if (Handle centre = NewHandleClear(8)) {
        uint8_t* b = reinterpret_cast<uint8_t*>(*centre);
        put32(b, uint32_t(v));
        put32(b + 4, uint32_t(h));
        PicComment(kTextCenter, 8, centre);
        DisposeHandle(centre);
    }

    RgnHandle savedClip = nullptr;
    SaveClip(&savedClip);
    const Rect empty = {0, 0, 0, 0};
    ClipRect(&empty);
    TXDraw(text, nullptr);
    (**text).flags &= 0x01EF;
    LUpdateRect = savedUpdate;
    RestoreClip(savedClip);
    return 0;
}

int16_t TxLCSWidth(const void* text, int16_t length)
{
    const int16_t saved = Recalcing;
    // The previous value is put back rather than 0, so a caller that is itself measuring keeps its
    // setting.
    Recalcing = 1;
    int16_t width = TextWidth(text, 0, length);
    Recalcing = saved;
    return width;
}

int32_t ChLCSWidth(int16_t ch)
{
    const int16_t saved = Recalcing;
    Recalcing = 1;
    int32_t width = int32_t(CharWidth(ch)) * 256;
    Recalcing = saved;
    return width;
}

int16_t IntlSmallFont() { return DefaultFontScript() == smJapanese ? 0 : 3; }

int16_t IntlSmallFontSize() { return DefaultFontScript() == smJapanese ? 9 : 10; }
