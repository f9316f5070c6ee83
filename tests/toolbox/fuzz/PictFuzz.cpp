// PictFuzz.cpp - pictures from outside (files, clipboard, resources) are validated and played into an
// off-screen world; malformed data must end in badPictErr, never a crash or a read past the data.
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    static GWorldPtr world = [] {
        GWorldPtr w = nullptr;
        Rect bounds = {0, 0, 64, 64};
        NewGWorld(&w, 32, &bounds, nullptr, nullptr, 0);
        return w;
    }();
    Handle h = nullptr;
    if (PtrToHand(data, &h, static_cast<Size>(size)) != noErr)
        return 0;
    PicHandle pic(h);
    QDValidatePicture(pic);
    SetGWorld(world, nullptr);
    Rect dst = {0, 0, 64, 64};
    DrawPicture(pic, &dst);
    Rect frame = QDGetPictureFrame(pic);
    (void)frame;
    DisposeHandle(h);
    return 0;
}
