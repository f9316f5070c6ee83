// Files.h - the File Manager: FSSpecs and FSRefs over POSIX paths, and data forks
// open under 16-bit reference numbers, reached through the fork calls and the parameter-block calls alike.
//
// Names. An FSSpec names a file by volume, parent directory id and leaf name; a file
// reference (FSRef) names an existing file or folder. Both stand for absolute POSIX paths:
//  - a volume is a mounted file system (one st_dev), numbered -1, -2, ... in the order the run meets them;
//  - a directory id names one folder, numbered from kFirstDirectoryID in the order the run meets them;
//  - a leaf name is the POSIX name's bytes (UTF-8), 1 to 63 of them, without '/'.
// Ids live for the run; nothing is stored across runs. FSMakeFSSpec with volume 0 and directory 0 takes a
// POSIX path (absolute, or relative to the current directory) and is the way in from a path.
//
// Forks. Every open data fork has one reference number from 1 to 32767, whichever call opened it
// (FSOpenFork or PBHOpenDFSync), and every fork call takes any of them: the number indexes this layer's
// table, never a descriptor, so the number of descriptors the process holds does not matter. A fork has
// one mark (bytes from the start, 64-bit) shared by both call families. Only regular files open: a folder,
// device or FIFO answers ioErr instead of blocking or reading something that is no file.
//
// Calls answer 0 or a File Manager code (toolbox/Types.h and the few below). Main thread only.
#pragma once

#include "toolbox/Types.h"

#include <cstdint>

using FSVolumeRefNum = int16_t;
using FSIORefNum = int16_t;
using ByteCount = uint64_t;
using ItemCount = uint32_t;
using UniCharCount = uint32_t;

// The File Manager's own codes; the codes several managers share are in toolbox/Types.h.
enum : OSErr {
    nsvErr = -35,              // no such volume
    bdNamErr = -37,            // a name that is empty, too long or holds '/'
    dirNFErr = -120,           // no such directory
    errFSForkNotFound = -1409, // a fork other than the data fork
    pathTooLongErr = -2110,    // the path does not fit the caller's buffer
};

// Permissions a fork is opened with.
enum : SInt8 {
    fsCurPerm = 0,      // read and write when allowed, else read
    fsRdPerm = 1,
    fsWrPerm = 2,
    fsRdWrPerm = 3,
    fsRdWrShPerm = 4,   // read and write, shared
};

// Positioning modes: the low two bits of a position mode.
enum : uint16_t {
    fsAtMark = 0,
    fsFromStart = 1,
    fsFromLEOF = 2,     // from the end of the file
    fsFromMark = 3,
    newLineMask = 0x0080,      // PBReadSync only: stop after the character in the high byte
    newLineCharMask = 0xFF00,
};

constexpr int32_t fsRtParID = 1;            // the parent of a volume's root folder
constexpr int32_t kFirstDirectoryID = 16;   // ids below are the platform's fixed ones

#pragma pack(push, 2)

// OFFSET SIZE FIELD   (stored as it stands in window states: keep the layout)
//    0    2  vRefNum: volume reference number
//    2    4  parID: directory id of the folder holding the item
//    6   64  name: length byte, then up to 63 bytes
struct FSSpec {
    FSVolumeRefNum vRefNum;
    int32_t parID;
    Str63 name;
};
static_assert(sizeof(FSSpec) == 70);

// An existing file or folder: 80 opaque bytes (here an id of the item, the rest zero). Equal items give
// equal references.
struct FSRef {
    UInt8 hidden[80];
};
static_assert(sizeof(FSRef) == 80);

struct HFSUniStr255 {
    uint16_t length;   // UTF-16 units
    UniChar unicode[255];
};

#pragma pack(pop)

// ---- FSSpecs and FSRefs ----------------------------------------------------------------------------------

// The FSSpec of name (length-prefixed) inside folder dirID of volume vRefNum, or, with both 0, of
// the POSIX path name holds. fnfErr when the folder exists but the item does not: spec is then filled
// and can make the file. dirNFErr, nsvErr or bdNamErr leave spec unchanged.
OSErr FSMakeFSSpec(FSVolumeRefNum vRefNum, int32_t dirID, ConstStr255Param name, FSSpec* spec);
// The reference of the item spec names; fnfErr when it does not exist.
OSErr FSpMakeFSRef(const FSSpec* spec, FSRef* ref);
// The reference of the existing item at path (NUL-terminated, UTF-8); isDirectory may be null.
OSErr FSPathMakeRef(const UInt8* path, FSRef* ref, Boolean* isDirectory);
// The absolute path of ref, NUL-terminated, into path (maxPathSize bytes with the NUL).
OSErr FSRefMakePath(const FSRef* ref, UInt8* path, uint32_t maxPathSize);

// ---- Forks ------------------------------------------------------------------------------------------------

// The data fork's name (empty); FSOpenFork takes it or no name.
OSErr FSGetDataForkName(HFSUniStr255* dataForkName);
// Opens ref's data fork; *forkRefNum receives its reference number. A name other than the data fork's
// answers errFSForkNotFound; tmfoErr once 32767 forks are open.
OSErr FSOpenFork(const FSRef* ref, UniCharCount forkNameLength, const UniChar* forkName, SInt8 permissions,
                 FSIORefNum* forkRefNum);
// Reads up to requestCount bytes at the position; the mark ends after them. eofErr when the file ended
// first, with *actualCount (may be null) the bytes read.
OSErr FSReadFork(FSIORefNum forkRefNum, uint16_t positionMode, SInt64 positionOffset, ByteCount requestCount,
                 void* buffer, ByteCount* actualCount);
// Writes requestCount bytes at the position (a position past the end extends the file with zeros).
// wrPermErr for a fork opened for reading; dskFulErr when the volume is full.
OSErr FSWriteFork(FSIORefNum forkRefNum, uint16_t positionMode, SInt64 positionOffset, ByteCount requestCount,
                  const void* buffer, ByteCount* actualCount);
// Moves the mark: posErr before the start; past the end, the mark stops at the end and eofErr answers.
OSErr FSSetForkPosition(FSIORefNum forkRefNum, uint16_t positionMode, SInt64 positionOffset);
OSErr FSGetForkPosition(FSIORefNum forkRefNum, SInt64* position);
OSErr FSGetForkSize(FSIORefNum forkRefNum, SInt64* forkSize);
// Cuts or extends the file to the position; a mark past the new end moves to it.
OSErr FSSetForkSize(FSIORefNum forkRefNum, uint16_t positionMode, SInt64 positionOffset);
// Makes what was written reach the volume.
OSErr FSFlushFork(FSIORefNum forkRefNum);
OSErr FSCloseFork(FSIORefNum forkRefNum);

struct FSForkInfo {
    SInt8 permissions;          // as opened (fsCurPerm resolved to fsRdPerm or fsRdWrPerm)
    FSVolumeRefNum volume;
    SInt64 currentPosition;     // the mark
    SInt64 logicalEOF;          // the file's length
};
// What an open fork is. Only the query by reference number is offered: desiredRefNum must name an open
// fork (rfNumErr), iterator, actualRefNum, ref and outForkName may be null; volume is not read.
OSErr FSGetForkCBInfo(FSIORefNum desiredRefNum, FSVolumeRefNum volume, int16_t* iterator,
                      FSIORefNum* actualRefNum, FSForkInfo* forkInfo, FSRef* ref, HFSUniStr255* outForkName);

using FSVolumeInfoBitmap = uint32_t;
enum : FSVolumeInfoBitmap { kFSVolInfoFlags = 0x0400 };
enum : uint16_t { kFSVolFlagLockedMask = 0x0001 };   // nothing can be written: mounted read-only
struct FSVolumeInfo {
    uint16_t flags;
};
// The flags of a volume by its reference number (volumeIndex 0; indexed walks are not offered).
// volumeName and rootDirectory must be null.
OSErr FSGetVolumeInfo(FSVolumeRefNum volume, ItemCount volumeIndex, FSVolumeRefNum* actualVolume,
                      FSVolumeInfoBitmap whichInfo, FSVolumeInfo* info, HFSUniStr255* volumeName,
                      FSRef* rootDirectory);

// ---- Parameter blocks ---------------------------------------------------------------------------------------
// The synchronous parameter-block calls over the same forks. Each reads only the fields named at its
// declaration, writes its result to ioResult and answers it. The records hold native pointers: they live
// in memory only and have no stored layout.

struct IOParam {
    OSErr ioResult;
    StringPtr ioNamePtr;
    FSVolumeRefNum ioVRefNum;
    FSIORefNum ioRefNum;
    SInt8 ioVersNum;
    SInt8 ioPermssn;
    Ptr ioMisc;
    Ptr ioBuffer;
    int32_t ioReqCount;
    int32_t ioActCount;
    uint16_t ioPosMode;
    int32_t ioPosOffset;
};
union ParamBlockRec {
    IOParam ioParam;
};

// The open call's fields: the I/O fields, and the directory id at the file record's place.
struct HFileParam {
    OSErr ioResult;
    StringPtr ioNamePtr;
    FSVolumeRefNum ioVRefNum;
    FSIORefNum ioFRefNum;
    SInt8 ioFVersNum;
    SInt8 filler1;   // ioPermssn of the I/O fields
    int16_t ioFDirIndex;
    int32_t ioDirID;
};
union HParamBlockRec {
    IOParam ioParam;
    HFileParam fileParam;
};

// In: ioParam.ioNamePtr, ioVRefNum, ioPermssn, fileParam.ioDirID. Out: ioParam.ioRefNum.
OSErr PBHOpenDFSync(HParamBlockRec* pb);
// In: ioRefNum, ioBuffer, ioReqCount, ioPosMode (newline mode included), ioPosOffset.
// Out: ioActCount, ioPosOffset (the new mark). eofErr when the file ended first.
OSErr PBReadSync(ParamBlockRec* pb);
// In: ioRefNum, ioBuffer, ioReqCount, ioPosMode, ioPosOffset. Out: ioActCount, ioPosOffset.
OSErr PBWriteSync(ParamBlockRec* pb);
// In: ioRefNum, ioPosMode, ioPosOffset. Out: ioPosOffset (the new mark). A mark past 2 GiB does not fit
// these 32-bit fields: a move there is refused with paramErr (the mark stays), and a mark already there
// answers paramErr wherever a call reports it.
OSErr PBSetFPosSync(ParamBlockRec* pb);
// In: ioRefNum. Out: ioPosOffset (the mark).
OSErr PBGetFPosSync(ParamBlockRec* pb);
// In: ioRefNum.
OSErr PBCloseSync(ParamBlockRec* pb);
