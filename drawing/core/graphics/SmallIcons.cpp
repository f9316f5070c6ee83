// SmallIcons.cpp - one-bit icons through CopyBits, and the hand-tracked buttons.
#include "drawing/core/graphics/SmallIcons.h"

#include "drawing/core/color/ColorEntries.h"
#include "drawing/core/color/MenuColors.h"
#include "toolbox/events/Events.h"
#include "toolbox/memory/Handles.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/resources/Resources.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr ResType kSICNType = FOUR_CHAR_CODE("SICN");
constexpr ResType kIconType = FOUR_CHAR_CODE("ICN#");
constexpr ResType kMicnType = FOUR_CHAR_CODE("micn");
// 16 rows of 2 bytes.
constexpr size_t kSICNBytes = 32;
// A quarter of a second, at about 60 ticks a second.
constexpr uint32_t kRepeatTicks = 15;

// Bytes [offset, offset + count) of a resource, or empty when it is missing or shorter.
std::vector<uint8_t> ResourceBytes(ResType type, int16_t id, size_t offset, size_t count)
{
    Handle h = GetResource(type, id);
    if (!h || size_t(GetHandleSize(h)) < offset + count)
        return {};
    // The bytes are copied out because the block behind a handle can move; the raw pointer is not
    // kept past this function.
    const auto* p = reinterpret_cast<const uint8_t*>(*h) + offset;
    return std::vector<uint8_t>(p, p + count);
}

// Copies a one-bit image of width x height (rowBytes bytes a row) to where with mode.
void CopyImage(std::vector<uint8_t>& bits, int16_t rowBytes, int16_t width, int16_t height, Point where, int16_t mode)
{
    GrafPtr port = nullptr;
    GetPort(&port);
    if (!port || bits.empty())
        return;
    // The bounds span the whole row including padding, so a 24-pixel image with 4-byte rows has
    // bounds 32 wide; from picks out the part to copy.
    BitMap source{reinterpret_cast<Ptr>(bits.data()), rowBytes, {0, 0, height, int16_t(rowBytes * 8)}};
    const Rect from = {0, 0, height, width};
    const Rect to = {where.v, where.h, int16_t(where.v + height), int16_t(where.h + width)};
    CopyBits(&source, GetPortBitMapForCopyBits(port), &from, &to, mode, nullptr);
}

void PlotSICNWithMode(int16_t id, int16_t index, Point where, int16_t height, int16_t width, int16_t mode)
{
    // Indexes start at 1, and index 3 begins at byte 64. Anything lower would turn into a huge
    // unsigned offset.
    if (index < 1)
        return;
    std::vector<uint8_t> bits = ResourceBytes(kSICNType, id, size_t(index - 1) * kSICNBytes, kSICNBytes);
    CopyImage(bits, 2, width, height, where, mode);
}

int16_t PenModeNow()
{
    // Pen modes and CopyBits modes share the port's field here: callers choose the transfer mode
    // by setting the pen mode first.
    GrafPtr port = nullptr;
    GetPort(&port);
    return port ? int16_t(GetPortPenMode(port)) : int16_t(srcOr);
}

// Arrows of the scrolling menus: rows 5 to 10 of a 16 x 16 image.
constexpr uint16_t kArrowRows[6] = {0x0200, 0x0700, 0x0F80, 0x1FC0, 0x3FE0, 0x7FF0};

// The repeat rule of a held button: the first call at once, then after the threshold, then every step.
struct Repeater {
    SmallButtonCallback callback;
    int16_t parameter;
    uint32_t threshold;
    uint32_t step;
    uint32_t first = 0;
    uint32_t last = 0;
    bool called = false;

    // Called only while the mouse is inside the button. With a threshold of 24 and a step of 15,
    // steady polling calls back at ticks 0, 25, 41 and 57, since both comparisons are strict.
    // first is never reset, so after a long excursion outside the repeat resumes at once. The
    // unsigned differences stay right when the tick count wraps.
    void Poll()
    {
        if (!callback)
            return;
        const uint32_t now = TickCount();
        if (!called) {
            callback(parameter);
            called = true;
            first = last = now;
        } else if (now - first > threshold && now - last > step) {
            callback(parameter);
            last = now;
        }
    }
};

}  // namespace

void PlotSICN(int16_t id, int16_t index, Point where) { PlotSICNWithMode(id, index, where, 16, 16, PenModeNow()); }

void PlotTinySICN(int16_t id, int16_t index, Point where, int16_t height, int16_t width)
{
    // The image is 16 x 16; smaller sizes copy its top left part unscaled.
    if (width > 16)
        width = 16;
    if (height > 16)
        height = 16;
    if (width <= 0 || height <= 0)
        return;
    PlotSICNWithMode(id, index, where, height, width, PenModeNow());
}

void DrawIndSICN(int16_t id, Point where, int16_t index)
{
    // PlotSICN reads this mode back from the port, and the pen is left in srcOr.
    PenMode(srcOr);
    PlotSICN(id, index, where);
}

void DrawIndSICNForMDEFs(int16_t id, Point where, int16_t index) { DrawIndSICN(id, where, index); }

void DrawSICN(int16_t id, Point where, int16_t up)
{
    // Image 2 is the mask and image 1 the icon. In black and white, up clears the mask area and
    // the exclusive-or then draws the icon black; otherwise the mask is blackened and the icon
    // appears white. The mask must go first.
    PlotSICNWithMode(id, 2, where, 16, 16, up ? srcBic : srcOr);
    PlotSICNWithMode(id, 1, where, 16, 16, srcXor);
    PenMode(patCopy);
}

void DrawIcon(int16_t id, Point where, int16_t cut)
{
    // The icon is the first 128 bytes, 32 rows of 4, and the mask the next 128. Both are fetched
    // before drawing, so a short resource leaves the screen untouched instead of showing a bare
    // mask.
    std::vector<uint8_t> mask = ResourceBytes(kIconType, id, 128, 128);
    std::vector<uint8_t> icon = ResourceBytes(kIconType, id, 0, 128);
    if (mask.empty() || icon.empty())
        return;
    CopyImage(mask, 4, 32, 32, where, cut ? srcBic : srcOr);
    CopyImage(icon, 4, 32, 32, where, srcXor);
}

void DrawMicn(int16_t id, Point where)
{
    // 20 rows of 4 bytes, of which the first 24 bits are drawn.
    std::vector<uint8_t> bits = ResourceBytes(kMicnType, id, 0, 80);
    CopyImage(bits, 4, 24, 20, where, srcOr);
}

void DrawMenuArrow(int16_t up, Point where)
{
    const Rect r = {where.v, where.h, int16_t(where.v + 16), int16_t(where.h + 16)};
    // srcOr only adds black, so the old arrow has to be erased first.
    MenuEraseRect(&r);
    std::vector<uint8_t> bits(32, 0);
    for (int i = 0; i < 6; ++i) {
        // The table widens from one pixel to eleven, which points up; reading it backwards points
        // down.
        const uint16_t row = kArrowRows[up ? i : 5 - i];
        // High byte first, the order of pixels in a bitmap whatever the processor: 0x0F80 is
        // stored as 0x0F, 0x80.
        bits[size_t(5 + i) * 2] = uint8_t(row >> 8);
        bits[size_t(5 + i) * 2 + 1] = uint8_t(row);
    }
    CopyImage(bits, 2, 16, 16, where, srcOr);
    PenNormal();
}

// The buffer needs 68 bytes: 64 digits, 3 spaces and the terminator. A missing icon gives 64 zeros
// without spaces.
void GetSICNAsHex(int16_t id, int16_t index, char* buffer)
{
    const std::vector<uint8_t> bits =
        index >= 1 ? ResourceBytes(kSICNType, id, size_t(index - 1) * kSICNBytes, kSICNBytes) : std::vector<uint8_t>();
    if (bits.empty()) {
        std::memset(buffer, '0', 64);
        buffer[64] = 0;
        return;
    }
    uint32_t words[8];
    for (int i = 0; i < 8; ++i)
        words[i] = uint32_t(bits[size_t(i) * 4]) << 24 | uint32_t(bits[size_t(i) * 4 + 1]) << 16 |
                   uint32_t(bits[size_t(i) * 4 + 2]) << 8 | bits[size_t(i) * 4 + 3];
    std::snprintf(buffer, 68, "%08X%08X %08X%08X %08X%08X %08X%08X", words[0], words[1], words[2], words[3],
                  words[4], words[5], words[6], words[7]);
}

// Returns 1 when the last position polled was inside, whether or not a callback ran. A button
// released before the first poll also gives 1, with no callback and no drawing.
int16_t FakeSICNButton(Point where, const Rect* rect, int16_t id, SmallButtonCallback callback, int16_t parameter)
{
    if (!rect || !PtInRect(where, rect))
        return 0;
    const Point corner = {rect->top, rect->left};
    Repeater repeat{callback, parameter, uint32_t(LMGetKeyThresh()), kRepeatTicks};
    bool pressed = false, inside = true;   // the press was inside
    Point mouse = where;
    while (StillDown()) {
        GetMouse(&mouse);
        inside = PtInRect(mouse, rect);
        // Redraws only when the mouse crosses the edge, which avoids flicker while it is held
        // still.
        if (inside != pressed) {
            DrawSICN(id, corner, inside ? 0 : 1);
            pressed = inside;
        }
        if (inside)
            repeat.Poll();
    }
    if (pressed)
        DrawSICN(id, corner, 1);
    ColorNormal();
    PenNormal();
    return inside ? 1 : 0;
}

int16_t FakePICTButton(Point where, const Rect* rect, int16_t upID, int16_t downID, SmallButtonCallback callback,
                       int16_t parameter, const Rect* pictureRect)
{
    if (!rect || !pictureRect || !PtInRect(where, rect))
        return 0;
    PicHandle up = GetPicture(upID), down = GetPicture(downID);
    // Both pictures are checked before the region is made and the clip changed, so this return has
    // nothing to undo.
    if (!up || !down)
        return 0;
    RgnHandle saved = NewRgn();
    GetClip(saved);
    // Keeps a picture frame larger than the button from painting outside it.
    ClipRect(rect);
    // Unlike FakeSICNButton, the step follows the system's key repeat setting.
    Repeater repeat{callback, parameter, uint32_t(LMGetKeyThresh()), uint32_t(LMGetKeyRepThresh())};
    bool pressed = false, inside = true;
    Point mouse = where;
    while (StillDown()) {
        GetMouse(&mouse);
        inside = PtInRect(mouse, rect);
        if (inside != pressed) {
            DrawPicture(inside ? down : up, pictureRect);
            pressed = inside;
        }
        if (inside)
            repeat.Poll();
    }
    // Drawn even if the button was never shown pressed, and before the clip is restored.
    DrawPicture(up, pictureRect);
    SetClip(saved);
    DisposeRgn(saved);
    PenNormal();
    return inside ? 1 : 0;
}
