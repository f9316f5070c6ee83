// ResourceFlippers.h - the byte-order flipper registry (CoreEndian) that the Resource Manager consults.
//
// Resource data is big-endian in a file and little-endian in memory for the types that have a flipper.
// A flipper is registered per (domain, type); for the Resource Manager's domain ('rsrc') it runs
//   - once each time a resource of its type is loaded into memory, with currentlyNative false: the handle
//     holds the stored big-endian bytes and the flipper turns them to machine order in place;
//   - when the Resource Manager writes a resource of its type, with currentlyNative true, on a copy of the
//     handle's bytes that then goes to the file; the handle itself stays in machine order.
// A flipper answers noErr (converted), kFlipperDeclinedErr (left as stored: the resource is delivered as
// stored, and its readers convert it themselves), or any other status (the data does not agree with its
// counts: the load fails with that status, or the write fails and the resource stays changed).
//
// The toolbox registers no flipper of its own. The standard types the toolbox reads ('STR#', 'STR ',
// 'vers', 'PAT#') stay big-endian in memory: their readers (GetIndString, the pattern list reader, the
// 'vers' region word) take their few multi-byte fields as big-endian. The application installs the
// flippers of its own types ('CNFG', 'DASH', 'DLGI', ...) at start-up, before it reads them.
#pragma once

#include "toolbox/Types.h"

using CoreEndianFlipProc = OSStatus (*)(OSType dataDomain, OSType dataType, int16_t id, void* dataPtr,
                                        uint32_t dataSize, Boolean currentlyNative, void* refCon);

constexpr OSType kCoreEndianResourceManagerDomain = FOUR_CHAR_CODE("rsrc");

enum : OSErr {
    kFlipperDeclinedErr = -1856,   // a flipper leaves the data as stored (another type, or not its layout)
};

// Installs (or, with a null proc, removes) the flipper of dataType in dataDomain, replacing any earlier
// one. paramErr for a zero domain or type.
OSStatus CoreEndianInstallFlipper(OSType dataDomain, OSType dataType, CoreEndianFlipProc proc, void* refCon);
// The installed flipper, or paramErr (*proc null) when there is none.
OSStatus CoreEndianGetFlipper(OSType dataDomain, OSType dataType, CoreEndianFlipProc* proc, void** refCon);
// Shorthand for the Resource Manager's domain.
OSStatus RegisterResourceFlipper(ResType type, CoreEndianFlipProc proc, void* refCon = nullptr);

namespace toolbox_resources {

// Runs the 'rsrc' flipper of type, if any, over data. noErr when there is none or it converts.
OSStatus RunResourceFlipper(ResType type, int16_t id, void* data, uint32_t size, bool currentlyNative);

}  // namespace toolbox_resources
