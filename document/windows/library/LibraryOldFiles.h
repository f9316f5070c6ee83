// LibraryOldFiles.h - chart libraries of the older format: resource files whose items are resources sharing
// one id, listed in display order by an index resource. Opening and reading them, making new ones, and
// storing, renaming, deleting and moving their items, all through the Resource Manager.
//
// | function                                                        | status |
// |-----------------------------------------------------------------|--------|
// | OpenOldLibraryFile, BuildLibraryStuff, GetOldLibHandle,         | built  |
// | CloseOldLibrary                                                 |        |
// | MakeNewLibrary, AddLibHandle, UpdateLibrary,                    | built  |
// | InsertItemIntoLibrary, OldStuffIntoLibrary, RenameItemInOldLib, |        |
// | DeleteItemInOldLib, RearrangeItemsInOldLib                      |        |
//
// Resources of an old library (big-endian on disk unless said otherwise):
//   'LNDX' 128   the index: one int16 item id per item in display order, 2 x count bytes (its flipper turns
//                it to machine order in memory)
//   'DESC' id    the item's descriptor: the first 298 bytes of LibItemDescRec, in the byte order of the
//                platform its byte 40 names (this program writes 1, little-endian); a renamed item's holds all
//                302 bytes; older programs' are shorter (290 at least, or the library is damaged); no name
//   'CHRT' id    the charts, in the library form of format code 38, named with the item's name
//   'PICT' id    the thumbnail picture as it is; no name
//   'OBJT' id    the drawing, in the library form of format code 38, named with the item's name
//   'CHDA' id    the chart data, code 38 (reals as 80-bit extended); no name
//   'CHRN' id    the data ranges, code 38; no name
//   'LFNT' id    the font references as they are; no name
//   'OUTH', 'TEMP', 'BACK', 'TRAN' id   parts of older programs' items: removed with the item, never written
// Item ids are unique among the file's 'DESC' resources and lie in 128 ... 999 or from 1078 up.
//
// The map lives in the file's data fork (this platform keeps no resource forks). A library whose fork was
// kept beside it by copying tools ("._name") opens read-only, as does one that cannot be written or that
// holds an item older than format code 38 (alert 2007 tells the user). Every change writes the whole file
// anew beside it and renames it into place (Resources.h), so a failed write never costs the file that was
// there; the change then stays in memory and the next successful write saves it, except a new item, which
// is taken back out so that the window shows what the file holds.
#pragma once

#include "UI_Sources/UIFile/File7Class.h"
#include "core/DocList.h"
#include "document/windows/library/LibraryRecords.h"
#include "toolbox/Types.h"
#include "toolbox/files/Files.h"

#include <cstdint>

constexpr int16_t kOldLibraryIndexId = 128;
constexpr int32_t kOldDescMinSize = 290;      // shorter 'DESC' resources are damaged
constexpr int32_t kOldDescStoredSize = 298;   // what a store writes: the descriptor less its file position
constexpr OSErr kLibPartRefused = -108;       // AddLibHandle: the part's conversion was refused

// Opens the old library file spec names through the Resource Manager, the current resource file staying as
// it was. 0 with *refNum (the library's file reference) and *readOnly (1 when the file cannot be written
// or its map is kept beside it), or the Resource Manager's error: fnfErr, eofErr, mapReadErr, ioErr.
OSErr OpenOldLibraryFile(const FSSpec& spec, int16_t* refNum, uint8_t* readOnly);
// Fills the window's library handle from the file's index and descriptors, converted to this machine's
// order and their old names to UTF-8 (the header's file reference set). *oldItems: an item older than
// format code 38 was found, and the library is made read-only. False for a missing index, a missing or
// short descriptor, a refused conversion, or memory.
bool BuildLibraryStuff(DocWindow window, bool* oldItems);
// A copy of the stored bytes of part type of item id of the old library open under fileRef; null for no such
// library, item or part, an empty part, or another type than the six part types.
Handle GetOldLibHandle(int16_t fileRef, OSType type, int16_t id);
// Closes the library's resource file (its pending changes written, or kept open with them when that fails).
void CloseOldLibrary(int16_t fileRef);

// Creates an empty old-format library (type 'LBR6', creator 'VAZ7') where record's spec, parentRef and
// names say; the file is made beside it under a temporary name that takes the chosen one only when
// complete, so a file there is replaced only then. True on success, false with that file untouched.
bool MakeNewLibrary(FileParamRec* record);
// Converts part towards its stored layout and adds it to the current resource file under type, id and name
// (length-prefixed; null or empty for none). 0 when added: the handle is then the resource's. On failure
// the handle stays the caller's: kLibPartRefused (error 51 shown) when the conversion was refused, else the
// Resource Manager's error.
OSErr AddLibHandle(Handle part, OSType type, int16_t id, const unsigned char* name);
// Writes the index from the descriptors' order and writes the file: true on success.
bool UpdateLibrary(DocWindow window);
// Inserts desc at position (-1: first; past the end: last) with its chart class and the header's file
// reference, and lays the window out again. False, nothing changed, when memory is short.
bool InsertItemIntoLibrary(DocWindow window, int16_t position, const LibItemDescRec& desc);
// Stores a new item into the old library shown in window (StuffIntoLibrary's arguments): its descriptor and
// each given part as resources of a new item id, the index and the file written. True when stored; false
// with the library, its index and its file as they were (every resource added in this store removed again).
// The handles stay the caller's either way.
bool OldStuffIntoLibrary(DocWindow window, int16_t position, Handle charts, PicHandle picture, Handle objects,
                         Handle data, Handle gather, Handle fonts, const unsigned char* name, int16_t elaborate);
// Stores desc (with its new name) for the item with desc's id, in the library handle and as the item's
// whole 302-byte 'DESC' resource in the byte order its platform byte names, and writes the file. True when
// written, or when the item has no 'DESC' resource (nothing to write); false when the file could not be
// written (the new descriptor is kept in memory).
bool RenameItemInOldLib(DocWindow window, const LibItemDescRec& desc);
// Removes the item at index from the library with every resource of its id and writes the index; the number
// of items left.
int16_t DeleteItemInOldLib(DocWindow window, int16_t index);
// Moves the item at from to just before the item at to and writes the index; true when written.
bool RearrangeItemsInOldLib(DocWindow window, int16_t from, int16_t to);
