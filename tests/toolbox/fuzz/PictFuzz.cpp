// PictFuzz.cpp - pictures from outside (files, clipboard, resources) are validated and played into an
// off-screen world; malformed data must end in badPictErr, never a crash or a read past the data. The same
// bytes are also read as a picture file imported onto a page (a 512-byte header, then the picture).
#include "toolbox/quickdraw/PictureFiles.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>
#include <cstring>

namespace {

void Play(PicHandle pic, GWorldPtr world)
{
    SetGWorld(world, nullptr);
    Rect dst = {0, 0, 64, 64};
    DrawPicture(pic, &dst);
    Rect frame = QDGetPictureFrame(pic);
    (void)frame;
}

}  // namespace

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
    Play(pic, world);
    DisposeHandle(h);

    // A picture file: refused when no longer than its header, or when its picture is not well formed; what
    // is accepted plays.
    PicHandle file;
    const OSErr err = QDPictureFromFileBytes(data, size, &file);
    if ((err == noErr) != bool(file) || (size <= size_t(kPictFileHeaderBytes) && err != paramErr))
        __builtin_trap();
    if (file) {
        Play(file, world);
        KillPicture(file);
    }
    return 0;
}
