// Icons.cpp - reads 'ICN#', 'ics#' and 'SICN' resources and paints their bits into the current port.
//
// A resource shorter than its layout needs is refused (noSuchIconErr), never read past its end.
#include "toolbox/appearance/Icons.h"

#include "toolbox/memory/Handles.h"
#include "toolbox/resources/Resources.h"

namespace {

// Paints a side x side one-bit image (rows of side / 8 bytes) with its mask (null: every bit counts) at
// the place align gives inside r.
void Paint(const uint8_t* image, const uint8_t* mask, int side, const Rect& r, IconAlignmentType align,
           IconTransformType transform)
{
    const int rowBytes = side / 8;
    int left = r.left, top = r.top;
    if (align == kAlignAbsoluteCenter) {
        left += (r.right - r.left - side) / 2;
        top += (r.bottom - r.top - side) / 2;
    }
    static const RGBColor kBlack = {0, 0, 0};
    static const RGBColor kWhite = {0xFFFF, 0xFFFF, 0xFFFF};
    static const RGBColor kGrey = {0x9000, 0x9000, 0x9000};
    static const RGBColor kLight = {0xE0E0, 0xE0E0, 0xE0E0};
    const bool dimmed = transform & kTransformDisabled;
    const bool inverted = transform & kTransformSelected;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const int byte = y * rowBytes + x / 8;
            const int bit = 0x80 >> (x % 8);
            const bool on = image[byte] & bit;
            if (mask && !(mask[byte] & bit) && !on)
                continue;
            if (!mask && !on)
                continue;
            const bool black = on != inverted;
            const RGBColor& colour = black ? (dimmed ? kGrey : kBlack) : (dimmed ? kLight : kWhite);
            SetCPixel(static_cast<int16_t>(left + x), static_cast<int16_t>(top + y), &colour);
        }
}

// The bytes of resource type/id when it holds at least need bytes, else null; *size its length.
const uint8_t* Bytes(ResType type, int16_t id, Size need, Size* size)
{
    Handle h = GetResource(type, id);
    if (!h || !*h)
        return nullptr;
    *size = GetHandleSize(h);
    return *size >= need ? reinterpret_cast<const uint8_t*>(*h) : nullptr;
}

}  // namespace

OSStatus PlotIconID(const Rect* theRect, IconAlignmentType align, IconTransformType transform, int16_t theResID)
{
    if (!theRect)
        return paramErr;
    Size size = 0;
    const bool large = theRect->bottom - theRect->top >= 32 && theRect->right - theRect->left >= 32;
    if (large) {
        if (const uint8_t* p = Bytes(FOUR_CHAR_CODE("ICN#"), theResID, 256, &size)) {
            Paint(p, p + 128, 32, *theRect, align, transform);
            return noErr;
        }
    }
    if (const uint8_t* p = Bytes(FOUR_CHAR_CODE("ics#"), theResID, 64, &size)) {
        Paint(p, p + 32, 16, *theRect, align, transform);
        return noErr;
    }
    return PlotSICNHandle(theRect, align, transform, theResID, 0);
}

OSStatus PlotSICNHandle(const Rect* theRect, IconAlignmentType align, IconTransformType transform, int16_t theResID,
                        int16_t index)
{
    if (!theRect || index < 0)
        return paramErr;
    Size size = 0;
    const uint8_t* p = Bytes(FOUR_CHAR_CODE("SICN"), theResID, 32 * (Size(index) + 1), &size);
    if (!p)
        return noSuchIconErr;
    Paint(p + 32 * index, nullptr, 16, *theRect, align, transform);
    return noErr;
}
