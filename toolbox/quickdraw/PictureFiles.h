// PictureFiles.h - picture files: a 512-byte header the reader skips (its bytes mean nothing), then the
// picture itself (PICT version 1 or 2).
#pragma once

#include "toolbox/quickdraw/QuickDraw.h"

#include <cstddef>
#include <cstdint>

constexpr int32_t kPictFileHeaderBytes = 512;

// The picture of a picture file's bytes, in a new handle the caller kills: the bytes after the header,
// checked as QDValidatePicture checks them. paramErr (and no picture) for bytes no longer than the header,
// badPictErr for a picture that is not well formed, memFullErr when no handle can be had.
OSErr QDPictureFromFileBytes(const void* bytes, size_t length, PicHandle* picture);
