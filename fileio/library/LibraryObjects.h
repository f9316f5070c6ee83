// LibraryObjects.h - the drawing objects of a library item ('OBJT'): the stored library-object form turned
// into the application's serialised element table.
//
// | function                                          | status                                              |
// |---------------------------------------------------|-----------------------------------------------------|
// | MakeANativeObjectHandle, MakeALibraryObjectHandle | built (fileio/library/LibraryItems.cpp): the whole  |
// |                                                   | packed element table with every linked block, by    |
// |                                                   | the element table translator                        |
//
// Stored form of code 36, the form of the built-in pictures and pictographs (packing 2, every value in the
// table's own byte order): a sequence of blocks, each
// an int32 length N and N bytes, with no padding between them.
//   block 1, the table:  OFFSET SIZE FIELD
//                           0     4  label list: 0 none (a present list is not supported here)
//                           4     1  byte order: 1 little-endian, 0 big-endian (of every block)
//                           5     1  owns-handles flag
//                           6     2  first display index (-1 empty)
//                           8     2  last display index
//                          10     2  free-list head (-1 none)
//                          12     4  spare data: 0 none (a present one is not supported here)
//                          16     2  capacity (slots)
//                          18     2  count (elements in use)
//                          20  98 x capacity  element records:
//                           0     2  type                 50    26  attributes: text (flag 0x20) or graphic
//                           2     4  class procedure      76     6  part id, series, category (int16 each)
//                           6     4  flags                82     4  data handle: non-zero when a block follows
//                          10    16  bounds (top, left, bottom, right; int32 each)
//                          26    16  defining rectangle   86     4  spare offset
//                          42     8  anchor point (v, h)  90     4  sub-table mark (flag 0x2000000), the plain
//                                                                     value (0x80000000), else not read
//                                                         94     2  next display index   96  2  previous
//   then, for each element in display order: its data block when its data mark is set (a group, flag
//   0x10, and the chart types 10, 16, 18, 50 hold a nested table there, written as these blocks
//   recursively), then its sub-table, recursively, when flag 0x2000000 is set.
// Graphic attributes (26 bytes): bytes 0-5, pen width int16, bytes 8-9, int16 10 and 12, bytes 14-15,
// shadow bytes 16-21, bytes 22-25 (memory 24-27). Text attributes (26): font int16, bytes 2-5, int16 6 and
// 8, int32 10, bytes 14-15, text shadow 4 bytes, bytes 20-25 (memory 24-29).
//
// The native form is the same sequence in the application's memory layout (little-endian, 20-byte header,
// 128-byte slots; document/windows/library/LibraryItems.h), which MakeTableFromHandle rebuilds.
#pragma once

#include "toolbox/memory/Handles.h"

// A new handle with the stored object item in native form (version codes: 36 and below the old Macintosh
// form above, 38 the older resource-file libraries, 70 version-7 libraries and layout files; memoryImage:
// a code-38 item is a memory image with double reals). bigEndian names the byte order of the surrounding
// item; the table's own byte-order byte decides how its blocks are read. Every count and length is checked
// against the bytes present. The given handle is disposed of when the conversion succeeds and left to the
// caller when it fails (null).
Handle MakeANativeObjectHandle(Handle stored, int versionCode, bool bigEndian, bool memoryImage);
// The serialised element table in native form turned into the stored library-object form of versionCode
// (38: version 6, packing 2; any other: version 7, packing 8; little-endian, extended reals). Ownership as
// above.
Handle MakeALibraryObjectHandle(Handle native, int versionCode);
