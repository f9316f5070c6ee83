// DocumentTypes.h - the document-type list 'SRVC' 255: the kinds of file the application opens, with their
// name extensions.
//
// OFFSET SIZE FIELD   (the resource: a 32-bit count, then count entries of 66 bytes, stored big-endian)
//    0    4  service number
//    4    4  file type
//    8    8  name extension, ASCII, zero-padded (no full stop)
//   16   50  display name, length-prefixed
#pragma once

#include "toolbox/Types.h"

#include <cstdint>

#pragma pack(push, 2)
struct QVTypeElem {
    uint32_t service;
    OSType fileType;
    char extension[8];
    unsigned char name[50];
};
static_assert(sizeof(QVTypeElem) == 66);
#pragma pack(pop)

// The resource flipper of 'SRVC': the count and each entry's service number and file type change byte
// order; the texts stay. kFlipperDeclinedErr (data as stored) when the size is not 4 + count x 66 or the
// count is negative.
OSStatus FlipSRVC(OSType domain, OSType type, int16_t id, void* data, uint32_t size, Boolean currentlyNative,
                  void* refCon);
