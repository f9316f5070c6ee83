// LibraryRecords.h - an open chart library in memory: the library handle (a header, then one item
// descriptor per item in display order), the item bags of a version-7 library that hold each item's parts,
// the look-ups other subsystems make of a library's items, and storing, renaming, deleting and moving
// items of a version-7 library (those of an old resource-file library: LibraryOldFiles.h).
//
// | function                                            | status                                        |
// |-----------------------------------------------------|-----------------------------------------------|
// | GetLibraryItem, GetLibWindowForLibraryFile,         | built                                         |
// | GetLibHandle, CheckForDupLibName, ExtractChartType, |                                               |
// | StuffIntoLibrary, MakeLibItemDesc,                  |                                               |
// | InsertLibDescriptor, RemoveLibDescriptor            |                                               |
// | BuildNewLibraryStuff, UpdateNewLibrary,             | built                                         |
// | NewStuffIntoLibrary, UniqueDescID,                  |                                               |
// | InsertIntoNewLibrary, RenameItemInNewLib,           |                                               |
// | DeleteItemInNewLib, FindItemBagIndex,               |                                               |
// | RearrangeItemsInNewLib, GetV7LibHandle, EmptyBag,   |                                               |
// | DisposeV7Library, PeekLibHandle                     |                                               |
//
// The library handle (byte offsets; the window's class data, freed when the window closes):
//   LibHeaderRec, 344 bytes        0  4 owner window          4  2 columns of the window's grid
//                                  6  2 item count            8  2 file reference: the open library file,
//                                                                   the key items are looked up by
//                                 10  2 selected item (-1)   12  1 old format (resource-file library)
//                                 13  1 read-only            14 70 FSSpec of the library file
//                                 84 256 library name        340 4 handle of the item-bag array (version 7)
//   then LibItemDescRec, 302 bytes per item (the layout of a chart template description), item i at
//   344 + 302 i:                   0  1 flags (kLibItem...)    1  1 chooser class of the chart type
//                                  2  1 item kind              3  1 chart type of the first chart
//                                  4 32 short name (older items only)
//                                 36  2 item id               38  2 file reference (not stored)
//                                 40  1 platform that wrote the parts (its byte order)
//                                 41  1 format code: 38 resource-file libraries, 70 version 7, less older
//                                 42 256 name, length-prefixed UTF-8
//                                298  4 tag-list position in a version-7 file; -1 after old names were
//                                       converted
// Bags: fileio/library/LibraryFiles.h's 314-byte records, one per item in descriptor order, tied to their
// descriptor by item id. A bag owns its part handles (tags 1-10); parts are in the stored form of format
// code 70. Tags 7-10 have no type: they are kept, written back and freed with the bag.
//
// Every change to a version-7 library rewrites its whole file under a temporary name that replaces the
// file only once it is complete; a failed write leaves the change in memory and the file as it was.
#pragma once

#include "core/DocList.h"
#include "toolbox/files/Files.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>

#pragma pack(push, 2)
struct LibHeaderRec {
    DocWindow ownerWindow;
    int16_t columns;
    int16_t count;
    int16_t fileRef;
    int16_t selected;
    uint8_t oldFormat;
    uint8_t readOnly;
    FSSpec spec;
    Str255 name;
    Handle bags;
};
static_assert(sizeof(LibHeaderRec) == 344);

struct LibItemDescRec {
    uint8_t flags;
    uint8_t chartClass;
    uint8_t kind;
    uint8_t chartType;
    uint8_t shortName[32];
    int16_t itemId;
    int16_t fileRef;
    uint8_t platform;
    uint8_t formatCode;
    Str255 name;
    int32_t filePosition;
};
static_assert(sizeof(LibItemDescRec) == 302);
#pragma pack(pop)

enum : uint8_t {
    kLibItemHasPicture = 0x01,
    kLibItemHasCharts = 0x02,
    kLibItemHasObjects = 0x04,
    kLibItemManyCharts = 0x08,
    kLibItemHasData = 0x10,
    kLibItemHasFonts = 0x20,
    kLibItemElaborate = 0x40,
};

enum : uint8_t {
    kLibItemChart = 3,
    kLibItemChartAndDrawing = 4,
    kLibItemDrawing = 5,
};

constexpr uint8_t kLibFormatOld = 38;   // parts of resource-file libraries
constexpr uint8_t kLibFormatV7 = 70;    // parts of version-7 libraries

// The header of a library handle; null for anything that is not one.
LibHeaderRec* LibHeader(Handle library);
// The descriptor at index of a library handle; null outside 0 ... count - 1.
LibItemDescRec* LibItem(Handle library, int16_t index);
// The library handle of a library window; null for any other window.
Handle WindowLibrary(DocWindow window);

// A copy of the descriptor at index of the library shown in window (zeros for an invalid index).
LibItemDescRec GetLibraryItem(DocWindow window, int16_t index);
// The library window whose file reference is fileRef: the standard library's first, then the last other
// library window that has it; 0 for none.
DocWindow GetLibWindowForLibraryFile(int16_t fileRef);
// A new handle holding a copy of the part of type ('CHRT', 'PICT', 'OBJT', 'CHDA', 'CHRN', 'LFNT') of item
// itemId of the library open under fileRef, in its stored form; null when there is no such library, item or
// part. The caller owns it.
Handle GetLibHandle(OSType type, int16_t fileRef, int16_t itemId);
// True with *index the first item whose name equals name byte for byte (case and length count).
bool CheckForDupLibName(DocWindow window, const unsigned char* name, int16_t* index);
// The chart type (the first field of the general part) of a chart format list; 0 when it has none.
int16_t ExtractChartType(Handle formatList);
// The chooser class of a chart type 1 ... 76; 0 for any other.
uint8_t ChartClassOfType(int16_t chartType);
// The descriptor of a new item of these parts (any may be null): kind, flags, chart type and class, name
// (cut to 255 bytes). False when the first chart of charts cannot be read.
bool MakeLibItemDesc(Handle charts, Handle picture, Handle objects, Handle data, Handle gather, Handle fonts,
                     const unsigned char* name, int16_t elaborate, LibItemDescRec* desc);
// Inserts desc into the library handle at position (-1: first; past the end: last), its chart class set from
// its chart type and its file reference the header's: the index it went to, or -1 with nothing changed when
// memory is short.
int16_t InsertLibDescriptor(Handle library, int16_t position, const LibItemDescRec& desc);
// Takes the descriptor at index out of the library handle; the following ones move down.
void RemoveLibDescriptor(Handle library, int16_t index);
// Stores a new item at position (-1: first) of the library shown in window: charts (format lists keyed by
// chart id), picture, objects (a serialised element table), data, gather and fonts in memory form, any of
// them null; elaborate > 0 marks the item elaborate. True when stored and the file rewritten; false for a
// read-only library. The handles stay the caller's either way.
bool StuffIntoLibrary(DocWindow window, int16_t position, Handle charts, PicHandle picture, Handle objects,
                      Handle data, Handle gather, Handle fonts, const unsigned char* name, int16_t elaborate);

// Version-7 libraries.
bool BuildNewLibraryStuff(DocWindow window);
bool UpdateNewLibrary(DocWindow window);
bool NewStuffIntoLibrary(DocWindow window, int16_t position, Handle charts, PicHandle picture, Handle objects,
                         Handle data, Handle gather, Handle fonts, const unsigned char* name, int16_t elaborate);
// The smallest item id from 1 up that no descriptor uses; -1 for a null handle.
int16_t UniqueDescID(Handle library);
// Inserts the descriptor and the bag (314 bytes, copied; the bag's parts pass to the library) at position
// (-1: first; past the end: last). False with nothing changed when memory is short.
bool InsertIntoNewLibrary(DocWindow window, int16_t position, const LibItemDescRec& desc, const uint8_t* bag);
// Replaces the descriptor of desc's item id by desc and rewrites the file; false when the file could not be
// written (the new descriptor is kept in memory).
bool RenameItemInNewLib(DocWindow window, const LibItemDescRec& desc);
// Removes the item at index with its bag and parts and rewrites the file; the number of items left.
int16_t DeleteItemInNewLib(DocWindow window, int16_t index);
// The index of the bag of desc's item id; -1 when none.
int16_t FindItemBagIndex(Handle library, const LibItemDescRec& desc);
// Moves the item at from (descriptor and bag) to just before the item at to and rewrites the file.
bool RearrangeItemsInNewLib(DocWindow window, int16_t from, int16_t to);
// A copy of the typed part of item itemId's bag; null when absent or for any type but the six part types.
Handle GetV7LibHandle(DocWindow window, OSType type, int16_t itemId);
// The typed part of item itemId of the version-7 library open under fileRef as its bag holds it, for reading
// at once (the library's own: never freed or kept by the caller; gone when the item or the library changes);
// null when absent and for an old-format library, whose parts are read from its file (GetLibHandle).
Handle PeekLibHandle(OSType type, int16_t fileRef, int16_t itemId);
// Frees every part of the bag (the 314-byte record at bag).
void EmptyBag(uint8_t* bag);
// Empties every bag, frees the bag array and the library handle.
void DisposeV7Library(Handle library);

// An item's parts in memory form, each a handle its holder owns (null when absent).
struct LibItemParts {
    Handle charts = nullptr;
    PicHandle picture{};
    Handle objects = nullptr;
    Handle data = nullptr;
    Handle gather = nullptr;
    Handle fonts = nullptr;
};
// Reads the parts of the item desc describes from its library and converts them from its stored form
// (format code, and the byte order when its platform byte is not this machine's); fonts are resolved to
// installed fonts. False, with nothing held, when a present part cannot be converted.
bool ReadLibItemParts(const LibItemDescRec& desc, LibItemParts* parts);
// Frees every part held and clears them.
void FreeLibItemParts(LibItemParts* parts);
