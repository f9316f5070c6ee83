// OffWorld.cpp - off-screen worlds, element images, pixel maps and picture imaging.
#include "drawing/core/graphics/OffWorld.h"

#include "drawing/core/DrawingSetup.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/core/color/ColorEntries.h"
#include "drawing/editor/ElementTables.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstring>

// Wraps QuickDraw GWorlds for drawing out of sight, then copies the result to the current port or
// records it as a picture. ConstructObjectImage shows the full path: create a world, lock it so
// that it is current, draw the elements, unlock, record with OffWorldToPICT, free. While it draws
// it borrows shared state, namely OffWorldGlobal, MakingImage, LUpdateRect and the window's scale,
// origin and insets, and puts these back before it returns. AllocatePixMap and SetPixLock stand
// apart from that path and handle raw pixel storage.
OffWorldRec* OffWorldGlobal = nullptr;
PixMapHandle thePixMapHDL;
int16_t MakingImage = 0;

namespace {

// Holds a single value: a second install before the matching null call overwrites it, and the
// outermost world is then forgotten.
OffWorldRec* gSavedOffWorld = nullptr;

constexpr int32_t kOneToOne = 0x00010001;

}  // namespace

// Only the size of rect counts: top 10, left 20, bottom 50, right 100 gives bounds 0, 0, 40, 80.
// On failure the record is left zeroed, so FreeOffWorld on it does nothing.
int16_t CreateOffWorld(OffWorldRec* world, const Rect* rect, int16_t depth, CTabHandle colors, int16_t)
{
    Rect r = *rect;
    OffsetRect(&r, int16_t(-r.left), int16_t(-r.top));
    std::memset(static_cast<void*>(world), 0, sizeof *world);
    GWorldPtr gw = nullptr;
    if (NewGWorld(&gw, depth, &r, colors, nullptr, 0) != noErr || !gw)
        return 0;
    world->world = gw;
    // Read back from the pixel map because a requested depth of 0 lets NewGWorld choose the depth
    // itself.
    world->pixelDepth = GetPixDepth(GetGWorldPixMap(gw));
    world->scale = kOneToOne;
    // EraseRect works on the current port, so the world has to be current for it; the unlock
    // brings the caller's port back.
    LockOffWorld(world, 0);
    EraseRect(&r);
    UnlockOffWorld(world, 0);
    world->bounds = r;
    return 1;
}

// With keepPort 0 the caller's port and device are saved in the record, which has room for one
// pair. A second such lock before the unlock would save the world itself as the port to return to.
// The port is switched even when LockPixels answers false, so the unlock is still due then.
Boolean LockOffWorld(OffWorldRec* world, int16_t keepPort)
{
    if (!keepPort) {
        GetGWorld(&world->savedPort, &world->savedDevice);
        SetGWorld(world->world, nullptr);
    }
    return LockPixels(GetGWorldPixMap(world->world));
}

void UnlockOffWorld(OffWorldRec* world, int16_t keepPort)
{
    UnlockPixels(GetGWorldPixMap(world->world));
    if (!keepPort)
        SetGWorld(world->savedPort, world->savedDevice);
}

// Comes after UnlockOffWorld, which still reads world->world. Clearing the field makes a second
// call harmless.
void FreeOffWorld(OffWorldRec* world, int16_t)
{
    if (world->world)
        DisposeGWorld(world->world);
    world->world = nullptr;
}

// The result points into the relocatable pixel map block and is good only until that block moves;
// thePixMapHDL keeps the handle.
PixMap* GetBitMap(OffWorldRec* world, PixMap** out)
{
    thePixMapHDL = GetGWorldPixMap(world->world);
    PixMap* pm = *thePixMapHDL;
    if (out)
        *out = pm;
    return pm;
}

// Copies to whichever port is current at the call. The offset moves the destination only: bounds
// 0, 0, 40, 80 with v 5 and h 7 land at 5, 7, 45, 87.
void CopyFromOffWorld(OffWorldRec* world, Point offset, int16_t mode)
{
    thePixMapHDL = GetGWorldPixMap(world->world);
    LockPixels(thePixMapHDL);
    CGrafPtr port;
    GDHandle device;
    GetGWorld(&port, &device);
    Rect dst = world->bounds;
    OffsetRect(&dst, offset.h, offset.v);
    CopyBits(GetPortBitMapForCopyBits(world->world), GetPortBitMapForCopyBits(port), &world->bounds, &dst, mode,
             RgnHandle());
    UnlockPixels(thePixMapHDL);
}

// The picture is recorded in the world's own port (recording shows nothing, so its pixels stay), which
// gives the same picture whatever port is current, even none with pixels to record in.
PicHandle OffWorldToPICT(OffWorldRec* world, int16_t)
{
    CGrafPtr savedPort;
    GDHandle savedDevice;
    GetGWorld(&savedPort, &savedDevice);
    // OpenPicture records the calls made in the current port, so the switch has to come first.
    SetGWorld(world->world, nullptr);
    RgnHandle savedClip = NewRgn();
    GetClip(savedClip);
    PicHandle pic = OpenPicture(&world->bounds);
    // Set after OpenPicture so that the clip becomes part of the picture. The old clip goes back
    // after ClosePicture, which keeps that change out of the recording.
    ClipRect(&world->bounds);
    // This QuickDraw is version 2.0 or later: the dither copy.
    CopyFromOffWorld(world, Point{0, 0}, ditherCopy);
    ClosePicture();
    SetClip(savedClip);
    DisposeRgn(savedClip);
    SetGWorld(savedPort, savedDevice);
    return pic;
}

void SetOffWorldGlobal(OffWorldRec* world)
{
    if (world) {
        gSavedOffWorld = OffWorldGlobal;
        OffWorldGlobal = world;
    } else {
        OffWorldGlobal = gSavedOffWorld;
        gSavedOffWorld = nullptr;
    }
}

OffWorldRec* GetOffWorldGlobal() { return OffWorldGlobal; }

// ---- Element images ------------------------------------------------------------------------------------

namespace {

bool SkippedInImages(int16_t type)
{
    return type == kDrawingTypeSubscriber || type == kDrawingTypePublisher || type == kDrawingTypeMoov;
}

// Draws the elements of a multi-chart's sub-table: the selected ones, or all when none or all are.
void ConstructMultiChartImage(DocWindow window, ElementLoopRec* loop)
{
    ElementTableHandle sub(loop->element->subTable);
    if (!IsElementTable(sub))
        return;
    int16_t selected = CountTable(sub, 1);
    // A chart with nothing selected inside it is drawn whole. Of 5 elements, 0 or 5 selected draws
    // all 5, while 2 selected draws just those 2.
    bool all = selected == 0 || selected == (*sub)->count;
    ElementLoopRec inner{};
    if (!StartLoop(window, sub, &inner, 1, 0))
        return;
    do {
        // In a do-while loop, continue goes to the condition, so NextInLoop still moves on to the
        // next element.
        if (SkippedInImages(inner.element->type))
            continue;
        if (all || (inner.element->flags & kElemFlagSelected))
            QVSendMessage(inner.element->classProc, kMsgDraw, window, inner.element);
        StandardGraphics(nullptr);   // pen and colours back to normal for the next element
    } while (NextInLoop(&inner));
    EndLoop(&inner);
}

void DrawImageElements(DocWindow window, ElementTableHandle table, int16_t selectedOnly)
{
    ElementLoopRec loop{};
    if (!StartLoop(window, table, &loop, 1, 0))
        return;
    do {
        ElementRec* e = loop.element;
        if (SkippedInImages(e->type) || (selectedOnly && !(e->flags & kElemFlagSelected)))
            continue;
        // Only a selection image looks inside a multi-chart; otherwise the chart's own class draws
        // it like any other element.
        if (selectedOnly && e->type == kDrawingTypeMultiChart)
            ConstructMultiChartImage(window, &loop);
        else
            QVSendMessage(e->classProc, kMsgDraw, window, e);
        StandardGraphics(nullptr);
    } while (NextInLoop(&loop));
    EndLoop(&loop);
}

}  // namespace

PicHandle ConstructObjectImage(DocWindow window, int16_t selectedOnly, int16_t size)
{
    WStateHandle state = GetWindowState(window);
    if (!state || size <= 0)
        return PicHandle();
    ElementTableHandle table((*state)->classData);
    LargeRectRec b;
    int16_t backMost = 0;
    // These early returns come before any port, view or global is changed, so they have nothing to
    // restore.
    if (TableLRect(window, table, &b, selectedOnly, &backMost) < 0)
        return PicHandle();

    CGrafPtr savedPort;
    GDHandle savedDevice;
    GetGWorld(&savedPort, &savedDevice);
    if (CGrafPtr port = GetWindowPort(window))
        SetGWorld(port, GetMainDevice());
    const int32_t savedScale = (*state)->scale, savedV = (*state)->originV, savedH = (*state)->originH;

    // Zoom f : 32 maps the larger side M onto size pixels; E is the extent that spans exactly size pixels.
    // A zero extent, or one so small that f passes 15 bits, takes the largest zoom: the scale's numerator
    // is read as a signed 16-bit value, so a larger f would turn the image inside out.
    const int64_t target = int64_t(size) * 256 * 32;
    // Widened to 64 bits because the difference of two 32-bit coordinates can overflow 32 bits.
    const int64_t height = int64_t(b.bottom) - b.top, width = int64_t(b.right) - b.left;
    const int64_t m = std::max(height, width);
    // For size 128, target is 1,048,576. An extent of 65,536 gives f 16, a zoom of one half. An
    // extent of 100,000 gives f 10, rounded down so that the image still fits, and e 104,857; the
    // 4,857 left over is split between the two sides by the origin.
    const int64_t f = std::clamp<int64_t>(m > 0 ? target / m : 0x7FFF, 1, 0x7FFF);
    const int64_t e = target / f;
    (*state)->scale = int32_t(uint32_t(f) << 16 | 32u);
    (*state)->originV = int32_t(b.top - (e - height) / 2);
    (*state)->originH = int32_t(b.left - (e - width) / 2);

    // The image culls with its own update rectangle; the window's next draw finds the one it had.
    const LargeRectRec savedUpdate = LUpdateRect;
    // Keeps selection handles out of the image: DrawHandle and EraseHandle return at once while
    // this is set.
    MakingImage = 1;
    whatWindow = window;
    Rect square{0, 0, size, size};
    OffWorldRec world;
    PicHandle pic;
    if (CreateOffWorld(&world, &square, 0, CTabHandle(), 1)) {
        LockOffWorld(&world, 0);
        SetOffWorldGlobal(&world);
        LUpdateRect = b;
        const int16_t insets[4] = {(*state)->topInset, (*state)->leftInset, (*state)->labelHeight,
                                   (*state)->labelWidth};
        (*state)->topInset = (*state)->leftInset = (*state)->labelHeight = (*state)->labelWidth = 0;
        DrawImageElements(window, table, selectedOnly);
        (*state)->topInset = insets[0];
        (*state)->leftInset = insets[1];
        (*state)->labelHeight = insets[2];
        (*state)->labelWidth = insets[3];
        // Unlocked before recording, because OffWorldToPICT selects the port and CopyFromOffWorld
        // locks the pixels for themselves.
        UnlockOffWorld(&world, 0);
        pic = OffWorldToPICT(&world, 1);
        SetOffWorldGlobal(nullptr);
        FreeOffWorld(&world, 1);
    }
    // From here on the steps run whether or not a world could be made; without one, pic is still
    // null.
    MakingImage = 0;
    LUpdateRect = savedUpdate;
    (*state)->scale = savedScale;
    (*state)->originV = savedV;
    (*state)->originH = savedH;
    SetGWorld(savedPort, savedDevice);
    return pic;
}

// ---- Pixel maps and picture imaging --------------------------------------------------------------------

int16_t AllocatePixMap(PixMapHandle* out, const Rect* bounds, int16_t depth, CTabHandle colors,
                       int16_t* rowBytes, Ptr base)
{
    *out = PixMapHandle();
    PixMapHandle pm = NewPixMap();
    if (!pm)
        return 0;
    // This reference points into an unlocked handle, so it is used only up to the table copy
    // below, which may move memory. Later writes go through pm again.
    PixMap& p = **pm;
    p.bounds = *bounds;
    if (depth <= 8) {
        p.pixelType = 0;
        p.pixelSize = p.cmpSize = depth;
        p.cmpCount = 1;
    } else {
        // Direct colour with three components: 5 bits each at depth 16, 8 bits each above that.
        p.pixelType = 16;
        p.pixelSize = depth;
        p.cmpSize = depth <= 16 ? 5 : 8;
        p.cmpCount = 3;
        if (depth == 32)
            p.pixelFormat = k32BGRAPixelFormat;
    }
    Handle table = colors;
    if (table && HandToHand(&table) != noErr)
        table = Handle();
    if (table)
        (*pm)->pmTable = CTabHandle(table);
    const int32_t width = int32_t(bounds->right) - bounds->left;
    const int32_t height = int32_t(bounds->bottom) - bounds->top;
    // Rows are padded to a multiple of 4 bytes: 33 pixels at depth 1 take 8 bytes, 5 pixels at
    // depth 24 take 16. The high bit added to the map's rowBytes marks a PixMap, and the caller's
    // *rowBytes is given without it.
    const int32_t bytes = std::max<int32_t>(0, (width * depth + 31) / 32 * 4);
    *rowBytes = int16_t(bytes);
    (*pm)->rowBytes = int16_t(bytes | (depth > 1 ? 0x8000 : 0));
    Ptr pixels = base ? base : NewPtr(std::max<int32_t>(0, bytes * height));
    if (!pixels) {
        if (table)
            DisposeHandle(table);
        DisposePixMap(pm);
        return 0;
    }
    (*pm)->baseAddr = pixels;
    *out = pm;
    return 1;
}

// Asking for the state already held changes nothing. Each new lock reads the master pointer again,
// since the block may have moved while unlocked; after an unlock baseAddr keeps its old value and
// must not be used.
int16_t SetPixLock(PixBufferRec* record, int16_t state)
{
    if (state != record->lockState) {
        if (state == 1) {
            HLock(record->pixels);
            record->baseAddr = *record->pixels;
        } else {
            HUnlock(record->pixels);
        }
    }
    record->lockState = state;
    return state;
}
