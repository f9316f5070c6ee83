// PictureFiles.cpp - reading the picture of a picture file.
#include "toolbox/quickdraw/PictureFiles.h"

// Copies the bytes after the header into a new handle and hands it over only once
// QDValidatePicture accepts it, so *picture stays null on each failure.
OSErr QDPictureFromFileBytes(const void* bytes, size_t length, PicHandle* picture)
{
    if (!picture)
        return paramErr;
    *picture = PicHandle();
    if (!bytes || length <= size_t(kPictFileHeaderBytes) || length - kPictFileHeaderBytes > size_t(INT32_MAX))
        return paramErr;
    Handle h = nullptr;
    if (PtrToHand(static_cast<const uint8_t*>(bytes) + kPictFileHeaderBytes, &h,
                  Size(length - kPictFileHeaderBytes)) != noErr || !h)
        return memFullErr;
    PicHandle pic(h);
    if (const OSErr err = QDValidatePicture(pic); err != noErr) {
        // The copy is still owned here, so it must be disposed when rejected.
        DisposeHandle(h);
        return err;
    }
    *picture = pic;
    return noErr;
}
