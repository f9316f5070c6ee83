// Ports.cpp - colour ports and off-screen worlds: their pixels, origin, clip and visible regions, pen and
// colour state, the current port and device, and the Cairo view of a port's pixels.
//
// Pixel layouts (device pixel (x, y) at base + y * stride):
//   32 bits: native 32-bit words 0xFFRRGGBB (pixelFormat 'BGRA' in memory), a Cairo RGB24 image surface.
//   8 bits:  one index per byte into the pixel map's colour table (the standard 256-colour table).
//   1 bit:   most significant bit leftmost, 1 = black; rows padded to 4 bytes.
// The pixel map (`GetGWorldPixMap`) is a toolbox handle owned by the port; its bounds are in local
// coordinates and follow SetOrigin, as do portRect and the visible region. The clip region stays put.
#include "toolbox/quickdraw/PortSurface.h"

#include "toolbox/quickdraw/QuickDrawPrivate.h"

#include "toolbox/memory/NeverDestroyed.h"

#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unordered_set>
#include <utility>

namespace {

// Stored exactly as given, so it can be null or name a port already disposed of; code that works
// on the port goes through CurrentPort, which checks it first.
GrafPort* gCurrentPort = nullptr;
// Made by CurrentPort the first time no live port is current, then kept, so state set with no port
// current lands here and is still there on the next such call.
GrafPort* gFallbackPort = nullptr;
OSErr gQDError = noErr;
uint8_t gHiliteMode = 0x80;
// The highlight colour for ports that have not been given one of their own through HiliteColor.
RGBColor gHiliteRGB = {0xB000, 0xD000, 0xFFFF};

// Gives a port its two regions and its cached intersection. The pixman region must be initialised
// before EffectiveClip first clears it, and DisposePort has to finish it again.
void InitPortState(GrafPort* port)
{
    port->visRgn = NewRgn();
    port->clipRgn = NewRgn();
    // Nearly the whole 16-bit coordinate range, so until ClipRect or SetClip narrows it, drawing
    // is limited only by the visible region and the pixel map's bounds.
    SetRectRgn(port->clipRgn, -32767, -32767, 32767, 32767);
    pixman_region32_init(&port->effClip);
}

// Every port made and not yet disposed of. Liveness is decided here, never by reading the port, so
// asking about a disposed port (a saved port restored after its window went) reads no freed memory.
// Main thread only, like all of QuickDraw.
// It stays to the very end: the ports of windows and worlds still open at exit are not lost.
std::unordered_set<const GrafPort*>& LivePorts()
{
    static toolbox_memory::NeverDestroyed<std::unordered_set<const GrafPort*>> live;
    return *live;
}

// The common start of every kind of port: registered as live, regions set up, and a pixel map that
// describes 32-bit pixels but has no base address yet. The handle can come back null, which is why
// callers that allocate pixels test port->pixMap first.
GrafPort* NewBarePort()
{
    GrafPort* port = new GrafPort;
    LivePorts().insert(port);
    InitPortState(port);
    port->pixMap = PixMapHandle(NewHandleClear(sizeof(PixMap)));
    if (port->pixMap) {
        PixMap& pm = **port->pixMap;
        pm.hRes = pm.vRes = 0x00480000;
        pm.pixelSize = 32;
        pm.pixelType = 16;
        pm.cmpCount = 3;
        pm.cmpSize = 8;
        pm.pixelFormat = k32BGRAPixelFormat;
        // The top bit marks the record as a pixel map rather than a plain bitmap; the low 14 bits,
        // the row length, stay 0 until there are pixels.
        pm.rowBytes = static_cast<int16_t>(0x8000);
    }
    return port;
}

// White 32-bit pixels (every byte 0xFF) that take no memory until they are touched: the range is mapped
// privately, block by block, over one block of white in a memory file, so a page is read from that block
// and gets a copy of its own only when written. A world a window keeps but nothing draws into (a hidden
// window's port, say) then costs nothing; every reader still sees white. Null when the mapping cannot be
// made (the caller fills memory of its own); *mapped is the length to unmap.
// The most white the file holds, a multiple of pages: a mapping more per block costs little.
constexpr size_t kWhiteBlock = 64 * 1024;
// At 4 bytes a pixel the limit is reached by 256 x 128 pixels: 1024 bytes a row times 128 rows is
// 131072.
constexpr size_t kMappedWhiteFrom = 128 * 1024;   // smaller worlds are filled: a mapping per block costs too

// The memory file of white, written once for the process (a command makes half a dozen worlds as it
// starts, and writing the block was most of what making each cost); its descriptor stays open, closed on
// exec. -1 when it cannot be made.
int WhiteFile()
{
    // The lambda runs on the first call only, so a failure is remembered too: after one -1 every
    // later world is filled in ordinary memory.
    static const int white = [] {
        const int fd = static_cast<int>(syscall(SYS_memfd_create, "white-pixels", 1u /* MFD_CLOEXEC */));
        if (fd < 0)
            return -1;
        uint8_t chunk[16 * 1024];
        std::memset(chunk, 0xFF, sizeof chunk);
        // Normally four rounds of 16 KB. A short write just continues from where it stopped, and a
        // round that writes nothing gives up, since a partly written file would not be white
        // throughout.
        for (size_t written = 0; written < kWhiteBlock;) {
            const ssize_t n = write(fd, chunk, std::min(sizeof chunk, kWhiteBlock - written));
            if (n <= 0) {
                close(fd);
                return -1;
            }
            written += static_cast<size_t>(n);
        }
        return fd;
    }();
    return white;
}

uint8_t* MapWhitePixels(size_t bytes, size_t* mapped)
{
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    // Blocks are placed at multiples of kWhiteBlock, and a fixed mapping must start on a page
    // boundary, so the page size has to divide the block: 4 KB, 16 KB and 64 KB pages pass.
    if (page == 0 || kWhiteBlock % page != 0)
        return nullptr;
    const int white = WhiteFile();
    if (white < 0)
        return nullptr;
    // Rounded up to whole pages: 200000 bytes with 4096-byte pages become 49 pages, 200704 bytes.
    // This rounded length is what has to be unmapped later.
    const size_t length = (bytes + page - 1) / page * page;
    // Reserves one contiguous range first. The fixed mappings below replace whatever lies at their
    // address, so they may only be aimed at a range this function already holds.
    void* base = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    auto* at = base == MAP_FAILED ? nullptr : static_cast<uint8_t*>(base);
    // Each turn lays the same file block over the next 64 KB of the range. For 200704 bytes that
    // is three full blocks and a last one of 4096 bytes.
    for (size_t offset = 0; at && offset < length; offset += kWhiteBlock)
        if (mmap(at + offset, std::min(kWhiteBlock, length - offset), PROT_READ | PROT_WRITE,
                 MAP_PRIVATE | MAP_FIXED, white, 0) == MAP_FAILED) {
            // Unmapping the full length removes the blocks already replaced as well as the rest of
            // the reservation. The null pointer then ends the loop and leaves *mapped unset.
            munmap(at, length);
            at = nullptr;
        }
    if (at)
        *mapped = length;
    return at;
}

// What UnmapPixels needs to give the range back; length is the page-rounded one from
// MapWhitePixels, not stride times height.
struct MappedPixels {
    void* base;
    size_t length;
};
// Cairo tells user data apart by the key's address, so the contents do not matter. Having data
// under this key is also how KeepVectorPixels recognises mapped pixels.
const cairo_user_data_key_t kMappedPixelsKey = {};

// Called by Cairo when the last reference to the surface goes, so the pixels outlive the port if
// someone else still holds the surface.
void UnmapPixels(void* data)
{
    auto* mapped = static_cast<MappedPixels*>(data);
    munmap(mapped->base, mapped->length);
    delete mapped;
}

// A white RGB24 surface of width x height: mapped white when large enough, else filled. The pixels live
// as long as the surface (whoever holds a reference to it).
cairo_surface_t* NewWhiteSurface(int32_t width, int32_t height)
{
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width);
    // Cairo answers a width it cannot handle with a stride of -1. That gives 0 bytes here, skips
    // the mapping, and leaves the plain creation below to return its error surface.
    const size_t bytes = stride > 0 ? static_cast<size_t>(stride) * static_cast<size_t>(height) : 0;
    size_t length = 0;
    if (bytes >= kMappedWhiteFrom)
        if (uint8_t* data = MapWhitePixels(bytes, &length)) {
            cairo_surface_t* surface = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_RGB24, width, height,
                                                                           stride);
            auto owner = std::make_unique<MappedPixels>(MappedPixels{data, length});
            // Both steps must succeed before the surface owns the mapping. If either fails,
            // UnmapPixels was never attached, so the surface is destroyed and the range unmapped
            // by hand, while owner frees the record.
            if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS
                && cairo_surface_set_user_data(surface, &kMappedPixelsKey, owner.get(), UnmapPixels)
                       == CAIRO_STATUS_SUCCESS) {
                owner.release();   // the surface unmaps the pixels when it goes
                return surface;
            }
            cairo_surface_destroy(surface);
            munmap(data, length);
        }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        return surface;
    uint8_t* data = cairo_image_surface_get_data(surface);
    const int filled = cairo_image_surface_get_stride(surface);
    // Fills by stride rather than by width, so any padding at the end of a row is white too.
    std::fill_n(reinterpret_cast<uint32_t*>(data), static_cast<size_t>(filled / 4) * height, 0xFFFFFFFFu);
    // The pixels were written without Cairo's knowledge, so it has to be told before it next uses
    // the surface.
    cairo_surface_mark_dirty(surface);
    return surface;
}

// The white pixels of the vector port last disposed of, kept for the next vector port of their size: a
// printed document makes a port of one size for every page, and mapping each page's white afresh (a
// mapping per block, then their unmapping) was a tenth of printing a long sheet. Only mapped pixels are
// kept, and nothing else may hold them.
cairo_surface_t* gSpareVectorPixels = nullptr;

// Takes over the caller's reference whichever way it goes: the surface is either destroyed here or
// becomes the spare. The caller must not use it afterwards.
void KeepVectorPixels(cairo_surface_t* surface)
{
    // A count of 1 means the caller's reference is the only one. With more, another holder would
    // see the pixels turn white when TakeVectorPixels reuses them.
    if (!cairo_surface_get_user_data(surface, &kMappedPixelsKey) || cairo_surface_get_reference_count(surface) != 1) {
        cairo_surface_destroy(surface);
        return;
    }
    // There is room for one spare, so the older one gives way to the surface just released.
    if (gSpareVectorPixels)
        cairo_surface_destroy(gSpareVectorPixels);
    gSpareVectorPixels = surface;
}

// The kept pixels when they are width x height, white again whatever was written into them (the private
// copies of written pages are dropped, so the pages read the white file once more); else null.
cairo_surface_t* TakeVectorPixels(int32_t width, int32_t height)
{
    cairo_surface_t* surface = gSpareVectorPixels;
    // A spare of another size stays where it is and may still serve a later port.
    if (!surface || cairo_image_surface_get_width(surface) != width || cairo_image_surface_get_height(surface) != height)
        return nullptr;
    // From here the spare's reference belongs to this call: it passes to the caller, or is
    // destroyed if the pages cannot be reset.
    gSpareVectorPixels = nullptr;
    auto* mapped = static_cast<MappedPixels*>(cairo_surface_get_user_data(surface, &kMappedPixelsKey));
    // The pixels are about to change behind Cairo's back, so pending drawing is finished before
    // the reset and the surface is marked dirty after it. Drawing flushed later would land on the
    // fresh white.
    cairo_surface_flush(surface);
    if (madvise(mapped->base, mapped->length, MADV_DONTNEED) != 0) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

// Allocates pixels of `depth` for `bounds` into the port (erased to white); a 32-bit port takes `white`
// (white pixels of that size) when given. False on failure.
bool AllocatePixels(GrafPort* port, int16_t depth, const Rect& bounds, CTabHandle table,
                    cairo_surface_t* white = nullptr)
{
    int32_t width = bounds.right - bounds.left;
    int32_t height = bounds.bottom - bounds.top;
    PixMap& pm = **port->pixMap;
    if (depth == 32) {
        port->surface = white ? white : NewWhiteSurface(width, height);
        // Cairo reports failure through the status of a surface object, not a null pointer, and
        // the failed object still has to be released.
        if (cairo_surface_status(port->surface) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(port->surface);
            port->surface = nullptr;
            return false;
        }
        port->stride = cairo_image_surface_get_stride(port->surface);
        uint8_t* data = cairo_image_surface_get_data(port->surface);
        pm.baseAddr = reinterpret_cast<Ptr>(data);
        pm.pixelType = 16;
        pm.cmpCount = 3;
        pm.cmpSize = 8;
        pm.pixelFormat = k32BGRAPixelFormat;
        pm.pmTable = nullptr;
    } else {
        // Rows are rounded up to whole 32-bit words. A 1-bit row of 33 pixels gives (33 + 31) / 32
        // = 2 words, 8 bytes; an 8-bit row of 5 pixels is 40 bits, also 8 bytes.
        port->stride = ((width * depth + 31) / 32) * 4;
        size_t bytes = static_cast<size_t>(port->stride) * std::max(height, 1);
        // White is index 0 in the standard tables of both depths: zeroed memory, which a large allocation
        // gets untouched from the system.
        port->ownPixels = static_cast<uint8_t*>(std::calloc(bytes, 1));
        if (!port->ownPixels)
            return false;
        pm.baseAddr = reinterpret_cast<Ptr>(port->ownPixels);
        pm.pixelType = 0;
        pm.cmpCount = 1;
        pm.cmpSize = depth;
        pm.pixelFormat = static_cast<OSType>(depth);
        // The caller's table handle is used as it is, not copied, and FreePixels leaves it alone,
        // so it must last as long as the port uses it.
        pm.pmTable = table ? table : StandardColorTable(depth);
    }
    pm.pixelSize = depth;
    // Only the low 14 bits of the stride fit: a stride of 20000 is stored as 3616. port->stride
    // keeps the full value, so row addresses should come from there. A 1-bit port leaves the top
    // bit clear, as a plain bitmap does.
    pm.rowBytes = static_cast<int16_t>((port->stride & 0x3FFF) | (depth > 1 ? 0x8000 : 0));
    pm.bounds = bounds;
    return true;
}

// Clears the pointers so that a second call frees nothing twice. The pixel map's baseAddr is not
// reset, so the caller must replace or dispose of the pixel map straight afterwards.
void FreePixels(GrafPort* port)
{
    if (port->surface)
        cairo_surface_destroy(port->surface);
    if (port->cairoShadow)
        cairo_surface_destroy(port->cairoShadow);
    std::free(port->ownPixels);
    port->surface = nullptr;
    port->cairoShadow = nullptr;
    port->ownPixels = nullptr;
}

}  // namespace

void SetQDError(OSErr err)
{
    gQDError = err;
}

// Reading does not reset the code; it stays until the next SetQDError.
OSErr QDError()
{
    return gQDError;
}

// The port last found live, asked about again and again as the current port: answered without the lookup
// until it is disposed of.
namespace {
const GrafPort* gLastLivePort = nullptr;
}  // namespace

// Compares the pointer's value and never follows it, so any pointer may be asked about.
bool IsLivePort(const GrafPort* port)
{
    if (port == nullptr)
        return false;
    if (port == gLastLivePort)
        return true;
    if (LivePorts().count(port) == 0)
        return false;
    // Only a positive answer is remembered. DisposePort has to clear it along with the set entry,
    // otherwise the shortcut above would go on answering true.
    gLastLivePort = port;
    return true;
}

// Never returns null, so the state setters below use the result without a check.
GrafPort* CurrentPort()
{
    if (IsLivePort(gCurrentPort))
        return gCurrentPort;
    // The fallback has no pixels, so its effective clip is empty, but pen, colour and clip
    // settings still have somewhere to go.
    if (!gFallbackPort)
        gFallbackPort = NewBarePort();
    return gFallbackPort;
}

void GetPort(GrafPtr* port)
{
    *port = gCurrentPort;
}

// Accepts null and disposed ports; CurrentPort sorts them out when the port is next used. Unlike
// SetGWorld, it leaves the current device alone.
void SetPort(GrafPtr port)
{
    gCurrentPort = port;
}

// The port has no pixels yet, so EffectiveClip yields an empty region for it until something such
// as SetPortPix supplies a base address.
CGrafPtr CreateNewPort()
{
    return NewBarePort();
}

// Wraps an existing Cairo image surface without copying it: drawing through the port changes the
// caller's surface directly. Null for surfaces that are not images or not in one of the two 32-bit
// formats.
CGrafPtr QDNewPortOnSurface(cairo_surface_t* surface)
{
    if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
        return nullptr;
    cairo_format_t format = cairo_image_surface_get_format(surface);
    if (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32)
        return nullptr;
    GrafPort* port = NewBarePort();
    // The port takes a reference of its own, which FreePixels drops, so the caller keeps and
    // releases its own reference independently.
    port->surface = cairo_surface_reference(surface);
    port->stride = cairo_image_surface_get_stride(surface);
    int16_t w = static_cast<int16_t>(cairo_image_surface_get_width(surface));
    int16_t h = static_cast<int16_t>(cairo_image_surface_get_height(surface));
    PixMap& pm = **port->pixMap;
    pm.baseAddr = reinterpret_cast<Ptr>(cairo_image_surface_get_data(surface));
    // Depth and component fields need no change, since NewBarePort already describes 32-bit
    // pixels.
    pm.rowBytes = static_cast<int16_t>((port->stride & 0x3FFF) | 0x8000);
    pm.bounds = {0, 0, h, w};
    port->portRect = pm.bounds;
    SetRectRgn(port->visRgn, 0, 0, w, h);
    InvalidateClip(port);
    return port;
}

// Makes a port that draws to a Cairo target through port->vector and also has 32-bit pixels of the
// same size. The pixels come from the spare when it fits, otherwise AllocatePixels makes new ones.
CGrafPtr QDNewVectorPort(cairo_surface_t* target, int16_t width, int16_t height)
{
    if (!target || cairo_surface_status(target) != CAIRO_STATUS_SUCCESS || width <= 0 || height <= 0)
        return nullptr;
    GrafPort* port = NewBarePort();
    const Rect bounds = {0, 0, height, width};
    // The pixel map is tested first, so the spare is not taken out of its slot for a port that
    // cannot hold it.
    if (!port->pixMap || !AllocatePixels(port, 32, bounds, nullptr, TakeVectorPixels(width, height))) {
        // DisposePort copes with a half-built port: missing pixels, context or pixel map are
        // skipped.
        DisposePort(port);
        return nullptr;
    }
    // The context holds its own reference to the target until DisposePort destroys it.
    port->vector = cairo_create(target);
    port->portRect = bounds;
    SetRectRgn(port->visRgn, 0, 0, width, height);
    InvalidateClip(port);
    return port;
}

// Does nothing for a null port or one already gone, so a second call is harmless. The order
// matters: first the steps that need a whole port, then what it owns, then its entry among the
// live ports, and the object last.
void DisposePort(CGrafPtr port)
{
    if (!IsLivePort(port))
        return;
    if (gCurrentPort == port)
        gCurrentPort = nullptr;
    EndPortMatching(port);
    // Must come before the vector context is destroyed, because pending fills would have nowhere
    // to go afterwards.
    VectorFlushFills(port);
    if (port->vector) {
        cairo_destroy(port->vector);
        // The exchange leaves port->surface null, so FreePixels below does not release the
        // reference that KeepVectorPixels has just taken over.
        if (port->surface)
            KeepVectorPixels(std::exchange(port->surface, nullptr));
    }
    port->vector = nullptr;
    FreePixels(port);
    DisposeRgn(port->visRgn);
    DisposeRgn(port->clipRgn);
    if (port->pixMap)
        DisposeHandle(port->pixMap);
    pixman_region32_fini(&port->effClip);
    // The set entry and the remembered pointer go together; if either stayed, IsLivePort would
    // vouch for freed memory.
    LivePorts().erase(port);
    if (gLastLivePort == port)
        gLastLivePort = nullptr;
    delete port;
}

// ---- Off-screen worlds -----------------------------------------------------------------------------------

OSErr NewGWorld(GWorldPtr* offscreen, int16_t pixelDepth, const Rect* boundsRect, CTabHandle cTable, GDHandle,
                GWorldFlags)
{
    *offscreen = nullptr;
    // Depth 0 asks for the main device's depth. It is replaced before the check, so the check sees
    // the real depth.
    if (pixelDepth == 0)
        pixelDepth = MainDeviceWorldDepth();
    if (pixelDepth != 1 && pixelDepth != 8 && pixelDepth != 32)
        return cDepthErr;
    if (boundsRect->right <= boundsRect->left || boundsRect->bottom <= boundsRect->top)
        return paramErr;
    GrafPort* port = NewBarePort();
    if (!port->pixMap || !AllocatePixels(port, pixelDepth, *boundsRect, cTable)) {
        DisposePort(port);
        return memFullErr;
    }
    // SetGWorld looks at this flag to decide which device goes with the port.
    port->isGWorld = true;
    // Local coordinates start at the rectangle's own corner: with bounds whose left is 10, h = 10
    // is the first pixel column.
    port->portRect = *boundsRect;
    RectRgn(port->visRgn, boundsRect);
    InvalidateClip(port);
    *offscreen = port;
    return noErr;
}

// Either adjusts the world in place or builds a new one and swaps it in. After a swap the old
// pointer is dead, so callers must use *offscreen again and not a saved copy.
GWorldFlags UpdateGWorld(GWorldPtr* offscreen, int16_t pixelDepth, const Rect* boundsRect, CTabHandle cTable,
                         GDHandle gd, GWorldFlags flags)
{
    GrafPort* old = *offscreen;
    if (!IsLivePort(old))
        return gwFlagErr;
    if (pixelDepth == 0)
        pixelDepth = MainDeviceWorldDepth();
    Rect oldBounds = old->portRect;
    int16_t oldDepth = (*old->pixMap)->pixelSize;
    bool sameSize = (oldBounds.right - oldBounds.left) == (boundsRect->right - boundsRect->left)
        && (oldBounds.bottom - oldBounds.top) == (boundsRect->bottom - boundsRect->top);
    // Size and depth both match, so the pixels and their contents stay and no new world is made.
    if (sameSize && oldDepth == pixelDepth) {
        // Only the coordinates change: move the origin.
        Rect b = *boundsRect;
        (*old->pixMap)->bounds = b;
        old->portRect = b;
        RectRgn(old->visRgn, &b);
        InvalidateClip(old);
        return mapPix;
    }
    GWorldPtr fresh = nullptr;
    OSErr err = NewGWorld(&fresh, pixelDepth, boundsRect, cTable, gd, flags);
    // The old world and *offscreen are still untouched here, so the caller can carry on with what
    // it had.
    if (err != noErr)
        return gwFlagErr;
    // With neither flag the old picture is not carried over and the new world stays white.
    if (flags & (clipPix | stretchPix)) {
        Rect src = oldBounds, dst = *boundsRect;
        // Trims both rectangles to the smaller size in each direction so that CopyBits does not
        // scale. From 100 x 50 to 80 x 60, both become 80 x 50. With stretchPix alone the full
        // rectangles are used and the picture is scaled.
        if (flags & clipPix) {
            dst.right = static_cast<int16_t>(dst.left + std::min(src.right - src.left, dst.right - dst.left));
            dst.bottom = static_cast<int16_t>(dst.top + std::min(src.bottom - src.top, dst.bottom - dst.top));
            src.right = static_cast<int16_t>(src.left + (dst.right - dst.left));
            src.bottom = static_cast<int16_t>(src.top + (dst.bottom - dst.top));
        }
        CopyBits(GetPortBitMapForCopyBits(old), GetPortBitMapForCopyBits(fresh), &src, &dst, srcCopy, nullptr);
    }
    // Has to happen before the old world is disposed of, which would otherwise leave no current
    // port.
    if (gCurrentPort == old)
        gCurrentPort = fresh;
    DisposeGWorld(old);
    *offscreen = fresh;
    return reallocPix | (oldDepth != pixelDepth ? GWorldFlags(newDepth) : GWorldFlags(0)) | (flags & (clipPix | stretchPix));
}

void DisposeGWorld(GWorldPtr offscreen)
{
    DisposePort(offscreen);
}

void GetGWorld(CGrafPtr* port, GDHandle* gdh)
{
    if (port)
        *port = gCurrentPort;
    if (gdh)
        *gdh = GetGDevice();
}

// For an off-screen world the device passed in is ignored and the device is set to null. For other
// ports the device changes only if one is given.
void SetGWorld(CGrafPtr port, GDHandle gdh)
{
    gCurrentPort = port;
    if (port && port->isGWorld)
        SetGDevice(nullptr);
    else if (gdh)
        SetGDevice(gdh);
}

// Hands out the port's own handle, not a copy. DisposePort disposes of it, so the caller must not.
PixMapHandle GetGWorldPixMap(GWorldPtr offscreen)
{
    return IsLivePort(offscreen) ? offscreen->pixMap : PixMapHandle();
}

PixMapHandle GetPortPixMap(CGrafPtr port)
{
    return GetGWorldPixMap(port);
}

// A pixel map begins with the same base address, row bytes and bounds as a bitmap, and the top bit
// of rowBytes tells readers which one it is. The pointer belongs to the port and must not be kept
// past it.
const BitMap* GetPortBitMapForCopyBits(CGrafPtr port)
{
    if (!IsLivePort(port) || !port->pixMap)
        return nullptr;
    return reinterpret_cast<const BitMap*>(*port->pixMap);
}

// Pixels never move here; the lock state is kept for callers that ask.
Boolean LockPixels(PixMapHandle pm)
{
    if (!pm || !IsValidHandleId(pm))
        return false;
    (*pm)->pmExt |= pixelsLocked;
    return true;
}

// The lock is a single bit, not a count, so one unlock undoes any number of locks.
void UnlockPixels(PixMapHandle pm)
{
    if (pm && IsValidHandleId(pm))
        (*pm)->pmExt &= ~uint32_t(pixelsLocked);
}

// Returns only the lock bit, so the value can be handed back to SetPixelsState later to restore
// it.
GWorldFlags GetPixelsState(PixMapHandle pm)
{
    return (pm && IsValidHandleId(pm)) ? ((*pm)->pmExt & pixelsLocked) : 0;
}

void SetPixelsState(PixMapHandle pm, GWorldFlags state)
{
    if (state & pixelsLocked)
        LockPixels(pm);
    else
        UnlockPixels(pm);
}

Ptr GetPixBaseAddr(PixMapHandle pm)
{
    return (pm && IsValidHandleId(pm)) ? (*pm)->baseAddr : nullptr;
}

int32_t GetPixRowBytes(PixMapHandle pm)
{
    if (!pm || !IsValidHandleId(pm))
        return 0;
    RasterRef r;
    // The stride of the raster is preferred because rowBytes holds just 14 bits of it; the masked
    // field is the answer only when no raster can be made.
    return RasterOfBits(reinterpret_cast<const BitMap*>(*pm), &r) ? r.stride : ((*pm)->rowBytes & 0x3FFF);
}

int16_t GetPixDepth(PixMapHandle pm)
{
    return (pm && IsValidHandleId(pm)) ? (*pm)->pixelSize : 0;
}

// An 8-bit pixel map with the standard table, empty bounds and no pixels. The caller fills in the
// rest and releases it with DisposePixMap.
PixMapHandle NewPixMap()
{
    PixMapHandle pm(NewHandleClear(sizeof(PixMap)));
    if (!pm)
        return pm;
    PixMap& p = **pm;
    p.rowBytes = static_cast<int16_t>(0x8000);
    p.hRes = p.vRes = 0x00480000;
    p.pixelSize = 8;
    p.cmpCount = 1;
    p.cmpSize = 8;
    p.pmTable = StandardColorTable(8);
    return pm;
}

// Disposes of the handle only; the memory that baseAddr points to stays with whoever allocated it.
void DisposePixMap(PixMapHandle pm)
{
    if (pm && IsValidHandleId(pm))
        DisposeHandle(pm);
}

// Points the current port at pixels described by another pixel map. The record is copied into the
// port's own handle, so pm stays the caller's.
void SetPortPix(PixMapHandle pm)
{
    GrafPort* port = CurrentPort();
    if (!pm || !IsValidHandleId(pm) || !port->pixMap)
        return;
    // From here the port owns no pixels. The ones it borrows are not freed by DisposePort and must
    // last as long as the port draws into them.
    FreePixels(port);
    **port->pixMap = **pm;
    RasterRef r;
    if (RasterOfBits(reinterpret_cast<const BitMap*>(*pm), &r))
        port->stride = r.stride;
    port->portRect = (*pm)->bounds;
    RectRgn(port->visRgn, &port->portRect);
    InvalidateClip(port);
}

// ---- Port state accessors ------------------------------------------------------------------------------

Boolean IsValidPort(CGrafPtr port) { return IsLivePort(port); }
// These getters answer for a null or disposed port with a fixed default instead of reading it:
// font, face and size 0, text mode srcOr and pen mode patCopy.
int16_t GetPortTextFont(CGrafPtr port) { return IsLivePort(port) ? port->txFont : 0; }
Style GetPortTextFace(CGrafPtr port) { return IsLivePort(port) ? port->txFace : 0; }
int16_t GetPortTextSize(CGrafPtr port) { return IsLivePort(port) ? port->txSize : 0; }
int16_t GetPortTextMode(CGrafPtr port) { return IsLivePort(port) ? port->txMode : int16_t(srcOr); }
int32_t GetPortPenMode(CGrafPtr port) { return IsLivePort(port) ? port->pnMode : int32_t(patCopy); }

Point* GetPortPenLocation(CGrafPtr port, Point* penLocation)
{
    *penLocation = IsLivePort(port) ? port->pnLoc : Point{0, 0};
    return penLocation;
}

Point* GetPortPenSize(CGrafPtr port, Point* penSize)
{
    *penSize = IsLivePort(port) ? port->pnSize : Point{1, 1};
    return penSize;
}

// While colour matching is on, fore holds the converted colour, so the colour originally asked for
// is returned. Otherwise saving a colour and setting it again would convert it twice.
RGBColor* GetPortForeColor(CGrafPtr port, RGBColor* color)
{
    *color = !IsLivePort(port) ? RGBColor{0, 0, 0} : port->match ? port->foreAsked : port->fore;
    return color;
}

RGBColor* GetPortBackColor(CGrafPtr port, RGBColor* color)
{
    *color = !IsLivePort(port) ? RGBColor{0xFFFF, 0xFFFF, 0xFFFF} : port->match ? port->backAsked : port->back;
    return color;
}

// ---- Geometry --------------------------------------------------------------------------------------------

Rect* GetPortBounds(CGrafPtr port, Rect* r)
{
    *r = IsLivePort(port) ? port->portRect : Rect{0, 0, 0, 0};
    return r;
}

// Changes portRect alone. The pixel map's bounds and the regions stay, so local coordinates do not
// move as they do with SetOrigin, and the cached clip still holds because it does not depend on
// portRect.
void SetPortBounds(CGrafPtr port, const Rect* r)
{
    if (IsLivePort(port))
        port->portRect = *r;
}

// Copies into the caller's region and returns that same handle; for a port that is not live the
// region is left as it was.
RgnHandle GetPortVisibleRegion(CGrafPtr port, RgnHandle visRgn)
{
    if (IsLivePort(port))
        CopyRgn(port->visRgn, visRgn);
    return visRgn;
}

void SetPortVisibleRegion(CGrafPtr port, RgnHandle visRgn)
{
    if (!IsLivePort(port))
        return;
    CopyRgn(visRgn, port->visRgn);
    InvalidateClip(port);
}

RgnHandle GetPortClipRegion(CGrafPtr port, RgnHandle clipRgn)
{
    if (IsLivePort(port))
        CopyRgn(port->clipRgn, clipRgn);
    return clipRgn;
}

// The region is copied, so the caller still owns clipRgn and may change or dispose of it without
// affecting the port.
void SetPortClipRegion(CGrafPtr port, RgnHandle clipRgn)
{
    if (!IsLivePort(port))
        return;
    CopyRgn(clipRgn, port->clipRgn);
    InvalidateClip(port);
}

// Renumbers the local coordinates without moving pixels. From origin (0, 0), SetOrigin(10, 20)
// makes local point h = 10, v = 20 the top left pixel. Since the clip region keeps its numbers, it
// then covers different pixels.
void SetOrigin(int16_t h, int16_t v)
{
    GrafPort* port = CurrentPort();
    int16_t dh = static_cast<int16_t>(h - port->portRect.left);
    int16_t dv = static_cast<int16_t>(v - port->portRect.top);
    if (dh == 0 && dv == 0)
        return;
    // While a picture is being recorded the shift goes into it as well, after PictSyncState and
    // before the geometry moves.
    if (port->picSave) {
        int16_t d[2] = {dh, dv};
        PictSyncState(port);
        PictRecordOpcode(port, 0x000C, d, sizeof d);
    }
    OffsetRect(&port->portRect, dh, dv);
    if (port->pixMap)
        OffsetRect(&(*port->pixMap)->bounds, dh, dv);
    OffsetRgn(port->visRgn, dh, dv);
    // The visible region and bounds have moved against a clip region that has not, so their
    // intersection must be worked out again.
    InvalidateClip(port);
}

void GetOrigin(Point* pt)
{
    GrafPort* port = CurrentPort();
    pt->h = port->portRect.left;
    pt->v = port->portRect.top;
}

Point QDPortOrigin(CGrafPtr port)
{
    if (!IsLivePort(port) || !port->pixMap)
        return {0, 0};
    const Rect& b = (*port->pixMap)->bounds;
    // A Point is stored vertical first, hence top before left.
    return {b.top, b.left};
}

// Width of the pixel map itself, not of portRect, which SetPortBounds can set to something else; 0
// when there are no pixels.
int32_t QDPortPixelWidth(CGrafPtr port)
{
    if (!IsLivePort(port) || !port->pixMap || !(*port->pixMap)->baseAddr)
        return 0;
    const Rect& b = (*port->pixMap)->bounds;
    return b.right - b.left;
}

int32_t QDPortPixelHeight(CGrafPtr port)
{
    if (!IsLivePort(port) || !port->pixMap || !(*port->pixMap)->baseAddr)
        return 0;
    const Rect& b = (*port->pixMap)->bounds;
    return b.bottom - b.top;
}

void ClipRect(const Rect* r)
{
    GrafPort* port = CurrentPort();
    RectRgn(port->clipRgn, r);
    InvalidateClip(port);
}

void SetClip(RgnHandle rgn)
{
    GrafPort* port = CurrentPort();
    CopyRgn(rgn, port->clipRgn);
    InvalidateClip(port);
}

void GetClip(RgnHandle rgn)
{
    CopyRgn(CurrentPort()->clipRgn, rgn);
}

// Cheap to call, as it only sets a flag. It must follow every change to the clip region, visible
// region, pixel bounds or base address, or drawing goes on with the old intersection.
void InvalidateClip(GrafPort* port)
{
    port->clipDirty = true;
}

// The area drawing may touch, in local coordinates: clip region, visible region and pixel bounds
// intersected. A wide-open clip, a visible region of 100 x 100 and pixels of 80 x 60 at the same
// corner give 80 x 60. The result belongs to the port and changes when it is next recomputed.
const pixman_region32_t* EffectiveClip(GrafPort* port, bool* isRect)
{
    if (port->clipDirty) {
        pixman_region32_t* clip = RegionOf(port->clipRgn);
        pixman_region32_t* vis = RegionOf(port->visRgn);
        // Emptied first, so that if either region cannot be had the result is that nothing may be
        // drawn.
        pixman_region32_clear(&port->effClip);
        if (clip && vis)
            pixman_region32_intersect(&port->effClip, clip, vis);
        if (port->pixMap && (*port->pixMap)->baseAddr) {
            const Rect& b = (*port->pixMap)->bounds;
            pixman_region32_intersect_rect(&port->effClip, &port->effClip, b.left, b.top,
                                           static_cast<unsigned>(b.right - b.left),
                                           static_cast<unsigned>(b.bottom - b.top));
        } else {
            pixman_region32_clear(&port->effClip);
        }
        // An empty clip counts as a rectangle too.
        port->effClipIsRect = pixman_region32_n_rects(&port->effClip) <= 1;
        port->clipDirty = false;
    }
    *isRect = port->effClipIsRect;
    return &port->effClip;
}

// Adds the port's effective clip to a Cairo context whose units are device pixels. It narrows any
// clip already there, so a caller that wants the old one back must save and restore the context.
void QDPortClipCairo(CGrafPtr port, cairo_t* cr)
{
    if (!IsLivePort(port))
        return;
    bool isRect = false;
    const pixman_region32_t* clip = EffectiveClip(port, &isRect);
    Point origin = QDPortOrigin(port);
    int n = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(const_cast<pixman_region32_t*>(clip), &n);
    // Drops any path left in the context, which would otherwise become part of the clip.
    cairo_new_path(cr);
    // Turns local boxes into pixel positions: with an origin h of 10, a box from 10 to 60 becomes
    // x = 0, width 50.
    for (int i = 0; i < n; ++i)
        cairo_rectangle(cr, boxes[i].x1 - origin.h, boxes[i].y1 - origin.v, boxes[i].x2 - boxes[i].x1,
                        boxes[i].y2 - boxes[i].y1);
    // With no boxes the path is empty and Cairo then clips everything away, which is right for an
    // empty clip.
    cairo_clip(cr);
}

// Goes through the pixel position: with bounds starting at 10 and a screen origin of 200, local h
// = 15 is pixel 5 and global 205.
void LocalToGlobal(Point* pt)
{
    GrafPort* port = CurrentPort();
    if (!port->pixMap)
        return;
    const Rect& b = (*port->pixMap)->bounds;
    pt->h = static_cast<int16_t>(pt->h - b.left + port->screenOrigin.h);
    pt->v = static_cast<int16_t>(pt->v - b.top + port->screenOrigin.v);
}

// The exact reverse of LocalToGlobal: global 205 gives 205 + 10 - 200 = 15.
void GlobalToLocal(Point* pt)
{
    GrafPort* port = CurrentPort();
    if (!port->pixMap)
        return;
    const Rect& b = (*port->pixMap)->bounds;
    pt->h = static_cast<int16_t>(pt->h + b.left - port->screenOrigin.h);
    pt->v = static_cast<int16_t>(pt->v + b.top - port->screenOrigin.v);
}

void SetPortScreenOrigin(CGrafPtr port, Point origin)
{
    if (port)
        port->screenOrigin = origin;
}

// ---- Pen -------------------------------------------------------------------------------------------------

void PenNormal()
{
    // Resets size, mode and pattern only; the pen's location, its hide count and the colours stay
    // as they are.
    GrafPort* port = CurrentPort();
    port->pnSize = {1, 1};
    port->pnMode = patCopy;
    GetQDGlobalsBlack(&port->pnPat);
}

void PenSize(int16_t width, int16_t height)
{
    // A Point is vertical first, so height precedes width here.
    CurrentPort()->pnSize = {height, width};
}

void PenPat(const Pattern* pat)
{
    CurrentPort()->pnPat = *pat;
}

void PenMode(int16_t mode)
{
    CurrentPort()->pnMode = mode;
}

void BackPat(const Pattern* pat)
{
    CurrentPort()->bkPat = *pat;
}

// Together with SetPenState this saves and restores location, size, mode and pattern. The hide
// count, background pattern and colours are not included.
void GetPenState(PenState* s)
{
    GrafPort* port = CurrentPort();
    s->pnLoc = port->pnLoc;
    s->pnSize = port->pnSize;
    s->pnMode = port->pnMode;
    s->pnPat = port->pnPat;
}

void SetPenState(const PenState* s)
{
    GrafPort* port = CurrentPort();
    port->pnLoc = s->pnLoc;
    port->pnSize = s->pnSize;
    port->pnMode = s->pnMode;
    port->pnPat = s->pnPat;
}

void GetPen(Point* pt)
{
    *pt = CurrentPort()->pnLoc;
}

void HidePen()
{
    // A count rather than a switch, so nested hides need as many calls to ShowPen.
    --CurrentPort()->pnVis;
}

void ShowPen()
{
    ++CurrentPort()->pnVis;
}

namespace {
Pattern* FillPattern(Pattern* pat, uint8_t even, uint8_t odd)
{
    for (int i = 0; i < 8; ++i)
        pat->pat[i] = (i & 1) ? odd : even;
    return pat;
}
}  // namespace

Pattern* GetQDGlobalsBlack(Pattern* pat) { return FillPattern(pat, 0xFF, 0xFF); }
Pattern* GetQDGlobalsWhite(Pattern* pat) { return FillPattern(pat, 0x00, 0x00); }
// Rows alternate 10101010 and 01010101, a checkerboard with half the bits set. The light gray
// below sets two bits of eight in each row, and the dark gray six.
Pattern* GetQDGlobalsGray(Pattern* pat) { return FillPattern(pat, 0xAA, 0x55); }
Pattern* GetQDGlobalsLightGray(Pattern* pat) { return FillPattern(pat, 0x88, 0x22); }
Pattern* GetQDGlobalsDarkGray(Pattern* pat) { return FillPattern(pat, 0x77, 0xDD); }

// A snapshot of the pen for painting. It takes fore and back, the matched colours, and not the
// ones the caller asked for.
PaintSpec PenSpec(const GrafPort* port)
{
    PaintSpec spec;
    spec.pat = port->pnPat;
    spec.mode = port->pnMode;
    spec.fore = port->fore;
    spec.back = port->back;
    return spec;
}

// ---- Colour ----------------------------------------------------------------------------------------------

RGBColor OldColorToRGB(int32_t color)
{
    switch (color) {
    case whiteColor: return {0xFFFF, 0xFFFF, 0xFFFF};
    case blackColor: return {0, 0, 0};
    case yellowColor: return {0xFC00, 0xF37D, 0x052F};
    case magentaColor: return {0xF2D7, 0x0856, 0x84EC};
    case redColor: return {0xDD6B, 0x08C2, 0x06A2};
    case cyanColor: return {0x0241, 0xAB54, 0xEAFF};
    case greenColor: return {0x0000, 0x8000, 0x11B0};
    case blueColor: return {0x0000, 0x0000, 0xD400};
    // Any value that is not one of the eight constants comes out black.
    default: return {0, 0, 0};
    }
}

void ForeColor(int32_t color)
{
    RGBColor c = OldColorToRGB(color);
    RGBForeColor(&c);
}

void BackColor(int32_t color)
{
    RGBColor c = OldColorToRGB(color);
    RGBBackColor(&c);
}

// Keeps two versions: the colour asked for, which the getters report while matching is on, and the
// one to paint with, converted if the port matches colours.
void RGBForeColor(const RGBColor* color)
{
    GrafPort* port = CurrentPort();
    port->foreAsked = *color;
    port->fore = port->match ? MatchedPortColor(port, *color) : *color;
}

void RGBBackColor(const RGBColor* color)
{
    GrafPort* port = CurrentPort();
    port->backAsked = *color;
    port->back = port->match ? MatchedPortColor(port, *color) : *color;
}

void GetForeColor(RGBColor* color)
{
    const GrafPort* port = CurrentPort();
    *color = port->match ? port->foreAsked : port->fore;
}

void GetBackColor(RGBColor* color)
{
    const GrafPort* port = CurrentPort();
    *color = port->match ? port->backAsked : port->back;
}

void ColorNormal()
{
    ForeColor(blackColor);
    BackColor(whiteColor);
}

void HiliteColor(const RGBColor* color)
{
    GrafPort* port = CurrentPort();
    port->hiliteRGB = *color;
    port->hasHilite = true;
}

void GetHiliteColor(RGBColor* color)
{
    // The shared colour is read at the time of asking, so LMSetHiliteRGB takes effect at once for
    // ports without a colour of their own.
    GrafPort* port = CurrentPort();
    *color = port->hasHilite ? port->hiliteRGB : gHiliteRGB;
}

uint8_t LMGetHiliteMode() { return gHiliteMode; }
void LMSetHiliteMode(uint8_t mode) { gHiliteMode = mode; }
void LMGetHiliteRGB(RGBColor* color) { *color = gHiliteRGB; }
void LMSetHiliteRGB(const RGBColor* color) { gHiliteRGB = *color; }

// Black is the answer when there is no raster or the point lies outside it. The clip is not
// consulted, so clipped pixels can still be read.
void GetCPixel(int16_t h, int16_t v, RGBColor* cPix)
{
    GrafPort* port = CurrentPort();
    RasterRef r;
    *cPix = {0, 0, 0};
    if (!RasterOfPort(port, &r))
        return;
    int32_t x = h - r.bounds.left, y = v - r.bounds.top;
    if (x < 0 || y < 0 || x >= r.bounds.right - r.bounds.left || y >= r.bounds.bottom - r.bounds.top)
        return;
    // Cairo may hold drawing back; flushing puts it into memory before the pixel is read.
    if (port->surface)
        cairo_surface_flush(port->surface);
    *cPix = PixelToColor(r, ReadPixel(r, x, y));
}

void SetCPixel(int16_t h, int16_t v, const RGBColor* cPix)
{
    GrafPort* port = CurrentPort();
    bool isRect = false;
    const pixman_region32_t* clip = EffectiveClip(port, &isRect);
    RasterRef r;
    // The effective clip is already cut to the pixel map's bounds, so a point inside it needs no
    // separate range check before the write.
    if (!RasterOfPort(port, &r) || !pixman_region32_contains_point(const_cast<pixman_region32_t*>(clip), h, v, nullptr))
        return;
    if (port->surface)
        cairo_surface_flush(port->surface);
    WritePixel(r, h - r.bounds.left, v - r.bounds.top, ColorToPixel(r, *cPix));
    // The right and bottom edges are exclusive, so this box covers exactly one pixel.
    const pixman_box32_t touched = {h, v, h + 1, v + 1};
    PortPixelsChanged(port, &touched);
}

// ---- Cairo view ------------------------------------------------------------------------------------------

cairo_surface_t* QDPortBeginCairo(CGrafPtr port)
{
    // Each successful call must be matched by QDPortEndCairo. The port keeps ownership of the
    // surface returned, which is the vector target, the port's own 32-bit surface, or a temporary
    // 32-bit copy.
    RasterRef r;
    if (!IsLivePort(port) || !RasterOfPort(port, &r))
        return nullptr;
    if (port->vector) {
        // Waiting fills go out first, so what the caller now draws lands on top of them.
        VectorFlushFills(nullptr);
        ++port->cairoNesting;
        return cairo_get_target(port->vector);
    }
    if (port->surface && r.depth == 32) {
        ++port->cairoNesting;
        return port->surface;
    }
    // Nested calls share the copy made by the outermost one, so their drawing adds up.
    if (port->cairoNesting++ > 0)
        return port->cairoShadow;
    int32_t w = r.bounds.right - r.bounds.left, h = r.bounds.bottom - r.bounds.top;
    port->cairoShadow = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    uint8_t* data = cairo_image_surface_get_data(port->cairoShadow);
    int32_t stride = cairo_image_surface_get_stride(port->cairoShadow);
    for (int32_t y = 0; y < h; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int32_t x = 0; x < w; ++x) {
            RGBColor c = PixelToColor(r, ReadPixel(r, x, y));
            // Keeps the high byte of each 16-bit component, so 0xF37D becomes 0xF3.
            row[x] = 0xFF000000u | (uint32_t(c.red >> 8) << 16) | (uint32_t(c.green >> 8) << 8) | (c.blue >> 8);
        }
    }
    cairo_surface_mark_dirty(port->cairoShadow);
    return port->cairoShadow;
}

void QDPortEndCairo(CGrafPtr port)
{
    if (!IsLivePort(port) || port->cairoNesting <= 0)
        return;
    // Only the outermost call has anything to finish. For a vector port the drawing has already
    // gone to its target, so there are no pixels to copy back.
    if (--port->cairoNesting > 0 || port->vector)
        return;
    if (port->surface) {
        cairo_surface_flush(port->surface);
        PortPixelsChanged(port);   // whatever Cairo drew, inside the clip
        return;
    }
    RasterRef r;
    if (!port->cairoShadow || !RasterOfPort(port, &r))
        return;
    cairo_surface_flush(port->cairoShadow);
    uint8_t* data = cairo_image_surface_get_data(port->cairoShadow);
    int32_t stride = cairo_image_surface_get_stride(port->cairoShadow);
    int32_t w = r.bounds.right - r.bounds.left, h = r.bounds.bottom - r.bounds.top;
    // Writes the whole copy back, including pixels Cairo did not touch, each converted to the
    // port's own depth.
    for (int32_t y = 0; y < h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int32_t x = 0; x < w; ++x) {
            uint32_t p = row[x];
            // Multiplying by 0x101 repeats the byte to fill 16 bits: 0x80 becomes 0x8080 and 0xFF
            // becomes 0xFFFF, so full white stays full white.
            RGBColor c = {static_cast<uint16_t>(((p >> 16) & 0xFF) * 0x101),
                          static_cast<uint16_t>(((p >> 8) & 0xFF) * 0x101), static_cast<uint16_t>((p & 0xFF) * 0x101)};
            WritePixel(r, x, y, ColorToPixel(r, c));
        }
    }
    cairo_surface_destroy(port->cairoShadow);
    // Cleared so that the next outermost QDPortBeginCairo starts from a new copy and FreePixels
    // does not release this one again.
    port->cairoShadow = nullptr;
    PortPixelsChanged(port);
}

// ---- The buffer's dirty area ------------------------------------------------------------------------------

Boolean QDIsPortBufferDirty(CGrafPtr port)
{
    // The dirty box has exclusive right and bottom edges, so equal edges, as in {0, 0, 0, 0}, mean
    // nothing is dirty.
    return IsLivePort(port) && port->dirty.x1 < port->dirty.x2 && port->dirty.y1 < port->dirty.y2;
}

OSStatus QDGetDirtyRegion(CGrafPtr port, RgnHandle rgn)
{
    if (!IsLivePort(port) || !rgn)
        return paramErr;
    RasterRef r;
    if (!QDIsPortBufferDirty(port) || !RasterOfPort(port, &r)) {
        SetEmptyRgn(rgn);
        return noErr;
    }
    const pixman_box32_t& d = port->dirty;
    // The box is kept in pixel positions and shifted to local coordinates only when asked for, so
    // SetOrigin need not touch it. With bounds starting at 10, x1 = 5 is reported as 15.
    SetRectRgn(rgn, int16_t(d.x1 + r.bounds.left), int16_t(d.y1 + r.bounds.top), int16_t(d.x2 + r.bounds.left),
               int16_t(d.y2 + r.bounds.top));
    return noErr;
}

// Replaces the dirty area by the bounding rectangle of the region; an L-shaped region therefore
// marks its whole enclosing box.
OSStatus QDSetDirtyRegion(CGrafPtr port, RgnHandle rgn)
{
    if (!IsLivePort(port) || !rgn)
        return paramErr;
    // Reset first, because QDAddRectToDirtyRegion would otherwise merge the new rectangle with the
    // old area. For an empty region this is all that happens.
    port->dirty = {0, 0, 0, 0};
    Rect bounds{};
    GetRegionBounds(rgn, &bounds);
    return EmptyRect(&bounds) ? OSStatus(noErr) : QDAddRectToDirtyRegion(port, &bounds);
}

OSStatus QDAddRectToDirtyRegion(CGrafPtr port, const Rect* bounds)
{
    if (!IsLivePort(port) || !bounds)
        return paramErr;
    RasterRef r;
    // An empty rectangle or a port without pixels is not an error; there is just nothing to mark.
    if (EmptyRect(bounds) || !RasterOfPort(port, &r))
        return noErr;
    const int32_t w = r.bounds.right - r.bounds.left, h = r.bounds.bottom - r.bounds.top;
    // Converts to pixel positions and cuts to the raster. On a port 100 wide starting at 0, -20 to
    // 30 becomes 0 to 30, while 150 to 200 becomes 100 to 100 and is dropped as empty below.
    const pixman_box32_t box = {std::clamp<int32_t>(bounds->left - r.bounds.left, 0, w),
                                std::clamp<int32_t>(bounds->top - r.bounds.top, 0, h),
                                std::clamp<int32_t>(bounds->right - r.bounds.left, 0, w),
                                std::clamp<int32_t>(bounds->bottom - r.bounds.top, 0, h)};
    if (box.x1 >= box.x2 || box.y1 >= box.y2)
        return noErr;
    pixman_box32_t& d = port->dirty;
    // The area is one box, so adding 50 to 60 to 0 to 10 marks 0 to 60, gap included. When nothing
    // is dirty yet the new box is taken alone, since merging with {0, 0, 0, 0} would stretch it to
    // the top left corner.
    d = QDIsPortBufferDirty(port)
            ? pixman_box32_t{std::min(d.x1, box.x1), std::min(d.y1, box.y1), std::max(d.x2, box.x2), std::max(d.y2, box.y2)}
            : box;
    return noErr;
}
