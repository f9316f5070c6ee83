// LibraryFiles.h - version-7 chart-library files: a whole library moved between its memory form (one
// handle: the library header and one descriptor per item, plus an array of item bags holding each item's
// parts) and the file.
//
// | function                                                   | status |
// |------------------------------------------------------------|--------|
// | ReadV7LibraryFile, WriteV7LibraryFile                       | built  |
//
// The records of the file: LibraryRecords.h.
//
// Memory form (packing 2):
//   LibHeaderRec, 344 bytes         OFFSET SIZE FIELD
//                                     0     4  application value (copied into every bag)
//                                     4     2  0 after reading
//                                     6     2  item count
//                                     8     2  reference of the library's open data fork
//                                    10     2  0xFFFF after reading
//                                    12     2  two bytes, 0 after reading
//                                    14    70  FSSpec of the library file
//                                    84   256  library name (length-prefixed)
//                                   340     4  handle of the bag array (314 bytes per item)
//   LibItemDescRec, 302 bytes per item, from 344:
//                                     0     4  flags, template byte 1, item kind, chart type (bytes)
//                                     4    32  not kept in a file; zero after reading
//                                    36     2  item id            38  2  file reference (set by the reader)
//                                    40     1  platform           41  1  version code of the stored item
//                                    42   256  item name (length-prefixed)
//                                   298     4  position of the item's tag list in the file
//   LibItemBag, 314 bytes per item: 0 the header's value, 4 item id, then part handles at 6 (tag 8), 10
//   (tag 10), 14 (tag 1, 'CHRT'), 18 (2, 'PICT'), 22 (3, 'OBJT'), 26 (4, 'CHDA'), 30 (5, 'CHRN'), 34 (6,
//   'LFNT'), 38 (tag 9), 42 (tag 7).
//
// File (little-endian, packing 8): a common file header (version number 700, version 7, the item count as
// both sheet and drawing count), a uint32 length of the library record, the record (uint16 0, int16 item
// count, name as a C string) and one descriptor per item (version code, platform, flags, template byte 1,
// kind, chart type; int32 item id; uint32 tag-list position; name as a C string); then per item a tag list
// (int32 count 10, int32 0, ten tags of int32 type 1-10, uint32 offset, uint32 length) followed by the
// bytes of each present part in tag order.
//
// Every count, length and position read is checked against the file's bytes before anything is allocated
// for it (-31110 "Error reading file").
#pragma once

#include "toolbox/memory/Handles.h"

#include <cstdint>

constexpr int32_t kLibHeaderSize = 344;
constexpr int32_t kLibItemDescSize = 302;
constexpr int32_t kLibItemBagSize = 314;
constexpr int32_t kLibHeaderBagsOffset = 340;
constexpr int kLibTagCount = 10;

// The bag field (byte offset) of each tag type 1 to 10.
constexpr int32_t LibBagFieldOfTag(int tag)
{
    constexpr int32_t kFields[kLibTagCount] = {14, 18, 22, 26, 30, 34, 42, 6, 38, 10};
    return tag >= 1 && tag <= kLibTagCount ? kFields[tag - 1] : -1;
}

// Reads the library whose header (fields at 0, 8 and 14 set; the file named at 14) is in library: 0, or the
// error (-31114 for a file older than version 7, -31110 for a part overrunning its tag or a damaged record).
// On success the handle holds the header and descriptors, and a new bag array with the parts at 340.
int32_t ReadV7LibraryFile(Handle library);
// Writes the library in library to the file named at 14 (its fork reference at 8 is the caller's and stays
// open); the descriptors receive their tag-list positions and each bag its header value and item id.
int32_t WriteV7LibraryFile(int16_t forkRef, Handle library);
