// Icons.cpp - reads 'ICN#', 'ics#' and 'SICN' resources and paints their bits into the current port.
//
// A resource shorter than its layout needs is refused (noSuchIconErr), never read past its end.
#include "toolbox/appearance/Icons.h"

#include "toolbox/files/Files.h"
#include "toolbox/memory/Handles.h"
#include "toolbox/quickdraw/QuickDrawPrivate.h"
#include "toolbox/resources/Resources.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <vector>

namespace {

// Paints a side x side one-bit image (rows of side / 8 bytes) with its mask (null: every bit counts) at
// the place align gives inside r. Each pixel is set as SetCPixel sets it (through the port's clip, past its
// pen and transfer mode), with the surface flushed once and the changed area marked once for the whole icon.
void Paint(const uint8_t* image, const uint8_t* mask, int side, const Rect& r, IconAlignmentType align,
           IconTransformType transform)
{
    // A row is 4 bytes for a 32-pixel icon and 2 for a 16-pixel one.
    const int rowBytes = side / 8;
    int left = r.left, top = r.top;
    // Every other alignment keeps the top-left corner. A 32-pixel icon in a rectangle from 10 to
    // 50 starts at 10 + (40 - 32) / 2 = 14; a rectangle smaller than the icon gives a negative
    // offset, so the icon overhangs it on both sides.
    if (align == kAlignAbsoluteCenter) {
        left += (r.right - r.left - side) / 2;
        top += (r.bottom - r.top - side) / 2;
    }
    GrafPort* port = CurrentPort();
    bool isRect = false;
    // The region is only read here; the cast just suits the pixman call below.
    pixman_region32_t* clip = const_cast<pixman_region32_t*>(EffectiveClip(port, &isRect));
    RasterRef raster;
    if (!RasterOfPort(port, &raster))
        return;
    static const RGBColor kBlack = {0, 0, 0};
    static const RGBColor kWhite = {0xFFFF, 0xFFFF, 0xFFFF};
    static const RGBColor kGrey = {0x9000, 0x9000, 0x9000};
    static const RGBColor kLight = {0xE0E0, 0xE0E0, 0xE0E0};
    // The transforms are separate bits and combine: 0x4001 paints an inverted icon in the two
    // greys.
    const bool dimmed = transform & kTransformDisabled;
    const bool inverted = transform & kTransformSelected;
    const uint32_t blackPixel = ColorToPixel(raster, dimmed ? kGrey : kBlack);
    const uint32_t whitePixel = ColorToPixel(raster, dimmed ? kLight : kWhite);
    bool flushed = false;
    pixman_box32_t touched = {0, 0, 0, 0};
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // For side 32, pixel x = 10, y = 1 is in byte 4 + 1 = 5, under bit 0x80 >> 2 = 0x20.
            const int byte = y * rowBytes + x / 8;
            const int bit = 0x80 >> (x % 8);
            const bool on = image[byte] & bit;
            // With a mask, a clear image bit inside it is painted white and one outside it is
            // skipped. A set image bit is painted whatever its mask bit says.
            if (mask && !(mask[byte] & bit) && !on)
                continue;
            // Without a mask there is no way to tell white from background, so clear bits leave
            // the port as it was.
            if (!mask && !on)
                continue;
            const int32_t h = int16_t(left + x), v = int16_t(top + y);
            if (!pixman_region32_contains_point(clip, h, v, nullptr))
                continue;
            // This waits for the first pixel that passes the clip. Cairo needs its pending drawing
            // flushed before the pixels are written directly, and the box must start at a real
            // pixel, since growing the zero box would always take in the point 0, 0.
            if (!flushed) {
                if (port->surface)
                    cairo_surface_flush(port->surface);
                touched = {h, v, h + 1, v + 1};
                flushed = true;
            }
            // Port coordinates become raster ones by taking off the bounds' origin. The comparison
            // acts as an exclusive or: when inverted, set bits turn white and clear ones black.
            WritePixel(raster, h - raster.bounds.left, v - raster.bounds.top, on != inverted ? blackPixel : whitePixel);
            // The right and bottom edges are exclusive, hence the + 1.
            touched = {std::min(touched.x1, h), std::min(touched.y1, v), std::max(touched.x2, h + 1),
                       std::max(touched.y2, v + 1)};
        }
    if (flushed)
        PortPixelsChanged(port, &touched);
}

// The bytes of resource type/id when it holds at least need bytes, else null; *size its length.
const uint8_t* Bytes(ResType type, int16_t id, Size need, Size* size)
{
    // The result points into the resource's own block and is no copy, so callers paint from it at
    // once and do not keep it.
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
    // Both sides must reach 32; a 40 x 20 rectangle goes straight to the small icon.
    const bool large = theRect->bottom - theRect->top >= 32 && theRect->right - theRect->left >= 32;
    if (large) {
        // A missing or too short 'ICN#' is no error here: control falls through to the smaller
        // kinds. The mask follows the 128 image bytes.
        if (const uint8_t* p = Bytes(FOUR_CHAR_CODE("ICN#"), theResID, 256, &size)) {
            Paint(p, p + 128, 32, *theRect, align, transform);
            return noErr;
        }
    }
    if (const uint8_t* p = Bytes(FOUR_CHAR_CODE("ics#"), theResID, 64, &size)) {
        Paint(p, p + 32, 16, *theRect, align, transform);
        return noErr;
    }
    // The last resort also supplies the error: noSuchIconErr when there is no usable 'SICN'
    // either.
    return PlotSICNHandle(theRect, align, transform, theResID, 0);
}

OSStatus PlotSICNHandle(const Rect* theRect, IconAlignmentType align, IconTransformType transform, int16_t theResID,
                        int16_t index)
{
    if (!theRect || index < 0)
        return paramErr;
    Size size = 0;
    // The list must reach the end of the wanted image: index 2 needs 96 bytes, and its image is
    // bytes 64 to 95.
    const uint8_t* p = Bytes(FOUR_CHAR_CODE("SICN"), theResID, 32 * (Size(index) + 1), &size);
    if (!p)
        return noSuchIconErr;
    Paint(p + 32 * index, nullptr, 16, *theRect, align, transform);
    return noErr;
}

// ---- Icon families and references ---------------------------------------------------------------------------

namespace {

uint32_t BigEndian32(const uint8_t* p)
{
    // Each byte is widened before the shift, since a byte of 0x80 or more shifted by 24 would not
    // fit a signed int.
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// True when the bytes are one whole icon family: its header's length is the bytes' length and every
// element lies inside it.
bool WellFormedFamily(const uint8_t* bytes, size_t size)
{
    constexpr uint32_t kFamilyType = FOUR_CHAR_CODE("icns");
    // The null and length tests come first because BigEndian32 reads the 8 header bytes unchecked.
    if (!bytes || size < 8 || size > size_t(kMaxIconFamilyBytes) || BigEndian32(bytes) != kFamilyType ||
        BigEndian32(bytes + 4) != size)
        return false;
    for (size_t at = 8; at < size;) {
        if (size - at < 8)
            return false;
        const uint32_t length = BigEndian32(bytes + at + 4);
        // A length below 8 could not cover its own header, and 0 would keep the loop in place for
        // ever. Comparing with size - at avoids a sum that might overflow. In a 24-byte family, an
        // element at 8 may be at most 16 long.
        if (length < 8 || length > size - at)
            return false;
        at += length;
    }
    return true;
}

// The creator counts as the first holder, so a new entry needs one release to go away.
struct IconRefEntry {
    std::vector<uint8_t> family;
    int holders = 1;
};
// Never destroyed: controls that hold references may let them go while the program exits.
std::map<IconRef, IconRefEntry>& IconRefs()
{
    static auto* refs = new std::map<IconRef, IconRefEntry>;
    return *refs;
}
// Numbering starts at 1 because 0 stands for no reference.
IconRef gNextIconRef = 1;

}  // namespace

OSErr ReadIconFromFSRef(const FSRef* ref, IconFamilyHandle* family)
{
    if (!family)
        return paramErr;
    *family = IconFamilyHandle();
    UInt8 path[1024] = {};
    if (!ref || FSRefMakePath(ref, path, sizeof path) != noErr)
        return fnfErr;
    std::ifstream in(reinterpret_cast<const char*>(path), std::ios::binary);
    if (!in)
        return fnfErr;
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    // A failed tellg gives -1, which this lower bound also refuses.
    if (length < 8 || length > kMaxIconFamilyBytes)
        return badIconFamilyErr;
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), length))
        return badIconFamilyErr;
    // The family's stated length must equal the file's, so a file with extra bytes at the end is
    // refused too.
    if (!WellFormedFamily(bytes.data(), bytes.size()))
        return badIconFamilyErr;
    // The handle is allocated only after all checks have passed, so no failure path has one to
    // dispose of.
    Handle h = NewHandle(Size(bytes.size()));
    if (!h)
        return memFullErr;
    std::memcpy(*h, bytes.data(), bytes.size());
    *family = h;
    return noErr;
}

OSErr GetIconRefFromIconFamilyPtr(const void* family, Size size, IconRef* icon)
{
    if (!icon)
        return paramErr;
    *icon = 0;
    const auto* bytes = static_cast<const uint8_t*>(family);
    // The sign is tested before the cast, which would turn a negative size into a huge one.
    if (size < 0 || !WellFormedFamily(bytes, size_t(size)))
        return badIconFamilyErr;
    // The bytes are copied, so the caller keeps its own block. Equal families passed twice get two
    // separate references.
    IconRefEntry entry;
    entry.family.assign(bytes, bytes + size);
    const IconRef id = gNextIconRef++;
    IconRefs().emplace(id, std::move(entry));
    *icon = id;
    return noErr;
}

OSErr AcquireIconRef(IconRef icon)
{
    auto it = IconRefs().find(icon);
    if (it == IconRefs().end())
        return invalidIconRefErr;
    // Each successful acquire needs its own ReleaseIconRef.
    ++it->second.holders;
    return noErr;
}

OSErr ReleaseIconRef(IconRef icon)
{
    auto it = IconRefs().find(icon);
    if (it == IconRefs().end())
        return invalidIconRefErr;
    // After one create and one acquire, the first release leaves 1 holder and the second erases
    // the entry; from then on the id is invalid.
    if (--it->second.holders == 0)
        IconRefs().erase(it);
    return noErr;
}

size_t CountIconRefs() { return IconRefs().size(); }

// The pointer leads into the reference's own bytes and is good only until the last release. The
// first element of the type wins, and *length is left alone when none matches.
const uint8_t* IconRefElement(IconRef icon, OSType type, size_t* length)
{
    auto it = IconRefs().find(icon);
    if (it == IconRefs().end())
        return nullptr;
    const std::vector<uint8_t>& family = it->second.family;
    // WellFormedFamily has ensured that every length is at least 8 and stays inside the family, so
    // the walk advances and ends exactly at the end.
    for (size_t at = 8; at + 8 <= family.size();) {   // checked whole when the reference was made
        const uint32_t size = BigEndian32(&family[at + 4]);
        if (BigEndian32(&family[at]) == type) {
            if (length)
                *length = size - 8;
            return &family[at + 8];
        }
        at += size;
    }
    return nullptr;
}

OSStatus PlotIconRef(const Rect* theRect, IconAlignmentType align, IconTransformType transform, IconRef icon)
{
    if (!theRect)
        return paramErr;
    // Tested apart because IconRefElement returns null both for a dead reference and for a missing
    // element.
    if (!IconRefs().count(icon))
        return invalidIconRefErr;
    size_t length = 0;
    const bool large = theRect->bottom - theRect->top >= 32 && theRect->right - theRect->left >= 32;
    // The family check covers element bounds but not what a type needs, so the 256 bytes of image
    // and mask are checked here.
    if (large)
        if (const uint8_t* p = IconRefElement(icon, FOUR_CHAR_CODE("ICN#"), &length); p && length >= 256) {
            Paint(p, p + 128, 32, *theRect, align, transform);
            return noErr;
        }
    if (const uint8_t* p = IconRefElement(icon, FOUR_CHAR_CODE("ics#"), &length); p && length >= 64) {
        Paint(p, p + 32, 16, *theRect, align, transform);
        return noErr;
    }
    // Unlike PlotIconID, this has no 'SICN' to fall back on.
    return noSuchIconErr;
}
