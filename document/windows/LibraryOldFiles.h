// LibraryOldFiles.h - chart libraries of the older format, read only: a resource map held in the file's
// data fork (a library copied to this system whole) or in its AppleDouble sidecar "._name" (the
// resource fork kept beside the file by copying tools).
//
// | function                           | status                                                     |
// |------------------------------------|------------------------------------------------------------|
// | OpenOldLibraryFile, BuildLibraryStuff, | built                                                  |
// | GetOldLibHandle, CloseOldLibrary   |                                                            |
// | MakeNewLibrary, AddLibHandle,      | not made: old libraries are never written; a new library  |
// | UpdateLibrary, InsertItemIntoLibrary, | is a version-7 one, and an open old library refuses    |
// | OldStuffIntoLibrary and the old    | every change (rename, delete, move, drop-in)               |
// | branches of rename, delete, move   |                                                            |
//
// Resources of an old library (big-endian on disk):
//   'LNDX' 128   the index: one int16 item id per item in display order
//   'DESC' id    the item's descriptor: the first 298 bytes of LibItemDescRec (descriptors of older programs
//                are shorter), in the byte order of the platform its byte 40 names; 'CHRT', 'PICT', 'OBJT',
//                'CHDA', 'CHRN', 'LFNT' under the same id: the parts, in the stored form of the item's format
//                code.
// AppleDouble sidecar (big-endian): magic 0x00051607 at 0, version 0x00020000 at 4, 16 filler bytes, entry
// count at 24 (uint16), then 12-byte entries (id, offset, length; uint32 each); entry 2 is the resource fork.
//
// The map is read whole when the library opens (at most 64 MiB) and checked by the resource-file reader;
// every descriptor is checked for its size (at least 290 bytes) before use. A library that does not pass
// opens no window.
#pragma once

#include "core/DocList.h"
#include "toolbox/Types.h"
#include "toolbox/files/Files.h"

#include <cstdint>
#include <vector>

constexpr int16_t kOldLibraryIndexId = 128;
constexpr int32_t kOldDescMinSize = 290;   // shorter 'DESC' resources are damaged
constexpr int32_t kOldDescStoredSize = 298;
constexpr uint32_t kOldLibraryMaxBytes = 64u << 20;

// Reads the resource map of the library spec names (its data fork, else its "._name" sidecar) and opens its
// data fork read-only as the library's file reference. 0 and *refNum, or an error: fnfErr when neither
// holds a resource map, mapReadErr for a damaged map, ioErr.
OSErr OpenOldLibraryFile(const FSSpec& spec, int16_t* refNum);
// The resource fork bytes of an AppleDouble file's image; false for anything else.
bool AppleDoubleResourceFork(const std::vector<uint8_t>& file, std::vector<uint8_t>* fork);
// Fills the window's library handle from the map's index and descriptors (the header's file reference
// set). *oldItems: an item of an older program was found. False for a missing index, a missing or short
// descriptor, or memory.
bool BuildLibraryStuff(DocWindow window, bool* oldItems);
// A copy of the stored bytes of part type of item id of the old library open under fileRef; null for no such
// library, item or part, or another type.
Handle GetOldLibHandle(int16_t fileRef, OSType type, int16_t id);
// Forgets the map of the library open under fileRef and closes its data fork.
void CloseOldLibrary(int16_t fileRef);
