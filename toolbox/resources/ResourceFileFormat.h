// ResourceFileFormat.h - the classic resource-map file layout: a strict reader and a writer.
//
// A resource file here is a plain (data-fork) file in the classic layout. All integers are big-endian.
//
// Header, at offset 0:
//   OFFSET SIZE FIELD
//      0     4  data offset: where the resource data area starts (bytes from the file start)
//      4     4  map offset: where the resource map starts
//      8     4  data length: bytes of the data area
//     12     4  map length: bytes of the map
// Our writer leaves bytes 16-255 zero (the reserved system and application areas) and starts data at 256.
//
// Data area: one block per resource, each a 4-byte length then that many bytes.
//
// Map, at the map offset:
//   OFFSET SIZE FIELD
//      0    16  copy of the header (written; not trusted when read)
//     16     4  next-map handle (0 in the file)
//     20     2  file reference number (0 in the file)
//     22     2  file attributes (mapReadOnly 0x80, mapCompact 0x40, mapChanged 0x20)
//     24     2  type list offset, bytes from the map start
//     26     2  name list offset, bytes from the map start
// Type list: 2-byte (type count - 1), 0xFFFF when empty; then per type 8 bytes:
//      0     4  resource type
//      4     2  (resource count of this type - 1)
//      6     2  reference list offset, bytes from the type list start
// Reference list entry, 12 bytes:
//      0     2  resource id (signed)
//      2     2  name offset, bytes from the name list start; 0xFFFF (-1) when unnamed
//      4     1  resource attributes
//      5     3  data offset, bytes from the data area start, of the block's length word
//      8     4  handle (0 in the file)
// Name list: length-prefixed byte strings.
//
// The reader accepts a file only when every offset and length lies inside the file, the type list and the
// reference lists lie inside the map without overlapping one another (so no list is read twice: no loop),
// no type is listed twice,
// every name lies inside the map and every data block inside the data area, and no two data blocks
// overlap. Every allocation it makes is bounded by the file's own size.
#pragma once

#include "toolbox/Types.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Resource Manager status codes; it also answers with the file codes of toolbox/Types.h (eofErr: the file
// ends before its header says it should; dupFNErr from CreateResFile; wrPermErr: opened read-only).
enum : OSErr {
    resNotFound = -192,    // no such resource, or the handle is not a resource
    resFNotFound = -193,   // no open resource file with that reference number
    addResFailed = -194,   // AddResource refused (not a plain handle, duplicate, read-only file, map full)
    rmvResFailed = -196,   // RemoveResource refused (not in the current file, or the file is read-only)
    resAttrErr = -198,     // the attributes forbid the operation (release or detach of a changed resource)
    mapReadErr = -199,     // the file's resource map is malformed
};

// Resource attributes (the attributes byte of a reference list entry).
enum : uint8_t {
    resSysHeap = 0x40,
    resPurgeable = 0x20,
    resLocked = 0x10,
    resProtected = 0x08,
    resPreload = 0x04,
    resChanged = 0x02,     // in memory only: never written to a file
};

// File attributes (map offset 22).
enum : uint16_t {
    mapReadOnly = 0x80,
    mapCompact = 0x40,
    mapChanged = 0x20,     // in memory only: never written to a file
};

namespace toolbox_resources {

// One resource as stored: its data bytes exactly as in the file (big-endian for multi-byte fields).
struct StoredResource {
    ResType type = 0;
    int16_t id = 0;
    uint8_t attributes = 0;
    bool hasName = false;
    std::string name;            // bytes of the name, at most 255, when hasName
    std::vector<uint8_t> data;

    friend bool operator==(const StoredResource&, const StoredResource&) = default;
};

// A whole resource file, resources in map order (types in type-list order, then reference-list order).
struct ResourceFileImage {
    uint16_t fileAttributes = 0;
    std::vector<StoredResource> resources;

    friend bool operator==(const ResourceFileImage&, const ResourceFileImage&) = default;
};

// The size of a data area offset field: data past 16 MiB cannot be addressed.
constexpr uint32_t kMaxDataAreaBytes = 1u << 24;
// Where our writer starts the data area: after the header and the 240 reserved bytes.
constexpr uint32_t kWriterDataOffset = 256;

// Bytes the 16-byte header at `header` says the file covers: the furthest end of its data area and its
// map, and never less than the header itself. A reader reads that much and no more.
uint64_t ResourceFileExtent(const uint8_t* header);

// Reads a resource file from bytes. noErr and *image filled, or eofErr (shorter than its header says)
// or mapReadErr (malformed), with *image left empty.
OSErr ReadResourceFileImage(const uint8_t* bytes, size_t size, ResourceFileImage* image);

// Writes the image in the layout above: types in order of first appearance, each type's resources in
// image order, data blocks in image order. resChanged and mapChanged are cleared. addResFailed when the
// image does not fit the layout's 16-bit map offsets or 24-bit data offsets, or a name is over 255 bytes.
OSErr WriteResourceFileImage(const ResourceFileImage& image, std::vector<uint8_t>* bytes);

// AppleDouble: the form in which copying tools keep a file's resource fork beside it ("._name") on volumes
// without forks. Big-endian:
//   OFFSET SIZE FIELD
//      0     4  magic 0x00051607
//      4     4  version 0x00020000
//      8    16  filler
//     24     2  entry count
//     26  12 n  entries: id (4), offset from the file start (4), length (4); id 2 is the resource fork
// The resource fork's bytes of an AppleDouble file's image: false for anything else, or for an entry that
// does not lie inside the file.
bool AppleDoubleResourceFork(const std::vector<uint8_t>& file, std::vector<uint8_t>* fork);

}  // namespace toolbox_resources
