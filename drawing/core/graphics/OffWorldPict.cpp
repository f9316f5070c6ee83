// OffWorldPict.cpp - pictures imaged through an 8-bit off-screen world.
#include "drawing/core/graphics/OffWorld.h"

#include "core/MemReserve.h"
#include "toolbox/resources/Resources.h"

namespace {

// Draws pic into a new 8-bit world of frame (moved to 0, 0); the world is current meanwhile.
bool DrawThrough8Bit(OffWorldRec* world, PicHandle pic, const Rect* frame)
{
    Rect src = *frame;
    // Bounds and picture share this rectangle, so DrawPicture scales the picture to fill the world
    // exactly.
    OffsetRect(&src, int16_t(-src.left), int16_t(-src.top));
    if (!CreateOffWorld(world, &src, 8, CTabHandle(), 1))
        return false;
    LockOffWorld(world, 0);
    DrawPicture(pic, &src);
    UnlockOffWorld(world, 0);
    return true;
}

}  // namespace

// A nonzero id takes precedence: pic and rect are then ignored, and the picture lands at its own
// frame.
int16_t ImagePICT(int16_t id, PicHandle pic, const Rect* rect)
{
    Rect frame;
    if (id) {
        pic = GetPicture(id);
        if (!pic)
            return 0;
        frame = QDGetPictureFrame(pic);
    } else {
        if (!pic || !rect)
            return 0;
        frame = *rect;
    }
    OffWorldRec world;
    bool drawn = DrawThrough8Bit(&world, pic, &frame);
    // Released before the result is tested, so that failure frees the resource too. A picture
    // passed in by the caller is left alone.
    if (id)
        ReleaseResource(pic);
    if (!drawn)
        return 0;
    // DrawThrough8Bit has already restored the caller's port, so this is the destination.
    CGrafPtr port;
    GDHandle device;
    GetGWorld(&port, &device);
    CopyBits(GetPortBitMapForCopyBits(world.world), GetPortBitMapForCopyBits(port), &world.bounds, &frame,
             srcCopy, RgnHandle());
    FreeOffWorld(&world, 1);
    return 1;
}

int16_t ImagePICTAsPICT(PicHandle pic, PicHandle* out, const Rect* rect)
{
    *out = PicHandle();
    if (!pic || MemOK() != 0)
        return 0;
    Rect frame = rect ? *rect : QDGetPictureFrame(pic);
    OffWorldRec world;
    if (DrawThrough8Bit(&world, pic, &frame)) {
        *out = OffWorldToPICT(&world, 1);
        FreeOffWorld(&world, 1);
    }
    // Tests the handle itself, because it is null both when no world was made and when the
    // recording gave no picture.
    return *out ? 1 : 0;
}

