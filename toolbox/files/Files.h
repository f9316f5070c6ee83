// Files.h - the File Manager: FSSpecs and FSRefs over POSIX paths, and data forks
// open under 16-bit reference numbers, reached through the fork calls and the parameter-block calls alike.
//
// Names. An FSSpec names a file by volume, parent directory id and leaf name; a file
// reference (FSRef) names an existing file or folder. Both stand for absolute POSIX paths:
//  - a volume is a mounted file system (one st_dev), numbered -1, -2, ... in the order the run meets them;
//  - a directory id names one folder, numbered from kFirstDirectoryID in the order the run meets them;
//  - a directory id names one folder, numbered from kFirstDirectoryID in the order the run meets them; the
//    outermost folder of a volume (its mount point) is fsRtDirID, whose parent is fsRtParID;
//  - a leaf name is the POSIX name's bytes (UTF-8), 1 to 63 of them, without '/', never "." or "..", so an
//    FSSpec never names anything outside its folder. A longer POSIX name is given the short form
//    <start>#<8 hex digits>[<extension>] (the digits hash the whole name, the extension of up to 9 bytes
//    is kept); every call taking an FSSpec finds the long name again by looking in the folder.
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
#include "toolbox/cf/CFURL.h"

#include <cstddef>
#include <cstdint>
#include <string>

using FSVolumeRefNum = int16_t;
using FSIORefNum = int16_t;
using ItemCount = uint32_t;
using UniCharCount = uint32_t;
using ScriptCode = int16_t;
using TextEncoding = uint32_t;

// The File Manager's own codes; the codes several managers share are in toolbox/Types.h.
enum : OSErr {
    nsvErr = -35,              // no such volume
    bdNamErr = -37,            // a name that is empty, too long, holds '/' or is a parent step
    wPrErr = -44,              // the volume is mounted read-only
    fBsyErr = -47,             // the file is open, or the folder is not empty
    dirNFErr = -120,           // no such directory
    errFSForkNotFound = -1409, // a fork other than the data fork
    pathTooLongErr = -2110,    // the path does not fit the caller's buffer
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
constexpr int32_t fsRtDirID = 2;            // a volume's root folder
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

// Finder information of a file. Here it is kept, big-endian as the 16 bytes stand, in the extended
// attribute "user.corvantine.finderinfo" of the file (on a volume that has no user attributes it is not
// kept); a file without it reads as the type its name extension maps to (FileTypeOfName), creator 0.
struct FInfo {
    OSType fdType;
    OSType fdCreator;
    uint16_t fdFlags;
    Point fdLocation;
    int16_t fdFldr;
};
static_assert(sizeof(FInfo) == 16);

// Seconds since midnight, 1 January 1904, UTC: 48 bits, and 1/65536 s.
struct UTCDateTime {
    uint16_t highSeconds;
    uint32_t lowSeconds;
    uint16_t fraction;
};
static_assert(sizeof(UTCDateTime) == 8);

#pragma pack(pop)

// ---- FSSpecs and FSRefs ----------------------------------------------------------------------------------

// The FSSpec of name (length-prefixed: one leaf, its short form for a long one, bdNamErr for '/' or a
// parent step) inside folder dirID of volume vRefNum, or, with both 0, of the POSIX path name holds (its
// leaf may be long: the FSSpec gets the short form). fnfErr when the folder exists but the item does not: spec is then filled
// and can make the file. dirNFErr, nsvErr or bdNamErr leave spec unchanged.
OSErr FSMakeFSSpec(FSVolumeRefNum vRefNum, int32_t dirID, ConstStr255Param name, FSSpec* spec);
// FSMakeFSSpec's path form for a path of any length (NUL-terminated, UTF-8; its leaf up to 255 bytes).
OSErr FSPathMakeFSSpec(const char* path, FSSpec* spec);
// The reference of the item spec names; fnfErr when it does not exist.
OSErr FSpMakeFSRef(const FSSpec* spec, FSRef* ref);
// The reference of the existing item at path (NUL-terminated, UTF-8); isDirectory may be null.
OSErr FSPathMakeRef(const UInt8* path, FSRef* ref, Boolean* isDirectory);
// The absolute path of ref, NUL-terminated, into path (maxPathSize bytes with the NUL).
OSErr FSRefMakePath(const FSRef* ref, UInt8* path, uint32_t maxPathSize);

// FSRefMakePath's answer as a file URL (CFRelease it); null for an unknown reference.
CFURLRef CFURLCreateFromFSRef(CFAllocatorRef allocator, const FSRef* ref);
// The reference of the existing item a file URL names; false when it names nothing or is no file URL.
Boolean CFURLGetFSRef(CFURLRef url, FSRef* ref);
// The reference of the existing item name (UTF-16, 1 to 255 units) inside folder parentRef. textEncoding
// is not read. bdNamErr for a name holding '/' or a parent step; fnfErr when nothing is there.
OSErr FSMakeFSRefUnicode(const FSRef* parentRef, UniCharCount nameLength, const UniChar* name,
                         TextEncoding textEncodingHint, FSRef* newRef);

// ---- Creating, deleting, renaming -------------------------------------------------------------------------

// Makes an empty file for spec, exclusively: dupFNErr when anything is there already (a link included).
// The type and creator are kept as its Finder information (FInfo). scriptTag is not read.
OSErr FSpCreate(const FSSpec* spec, OSType creator, OSType fileType, ScriptCode scriptTag);
// The same inside folder parentRef by a UTF-16 name; newRef and newSpec (either may be null) get the new
// file. whichInfo and catalogInfo must be 0 and null (nothing is set at creation).
struct FSCatalogInfo;
OSErr FSCreateFileUnicode(const FSRef* parentRef, UniCharCount nameLength, const UniChar* name,
                          uint32_t whichInfo, const FSCatalogInfo* catalogInfo, FSRef* newRef, FSSpec* newSpec);
// Deletes spec's file, or its folder when empty. fBsyErr for a file open in this layer or a folder that
// is not empty; fnfErr when nothing is there.
OSErr FSpDelete(const FSSpec* spec);
OSErr FSDeleteObject(const FSRef* ref);
// Renames spec's item inside its folder to newName (length-prefixed, up to 255 bytes; no '/', not a parent
// step): dupFNErr when newName is taken, and nothing is replaced.
OSErr FSpRename(const FSSpec* spec, ConstStr255Param newName);

// Exchanges the contents of two files of one folder or volume in one step: each name then holds the other's
// file (its data and Finder information). Where the volume cannot exchange in one step, source (the new
// file) replaces destination atomically and source's name is gone afterwards (*replaced, when given, is then
// true). The folder is synced after either. fnfErr when either is missing or is not a regular file (after
// links), paramErr for files on two volumes; the files stay as they were on any failure.
OSErr FSpExchangeFiles(const FSSpec* source, const FSSpec* destination, Boolean* replaced);

// Makes the file a save writes its new document into, beside the document: in folder parentRef, named after
// documentName (a UTF-8 leaf) as TemporaryItems.h says ("<name>.corvantine-save-XXXXXXXX"), empty, exclusively
// (never over anything there: a name taken is passed over), mode 0600, and held for removal should a signal
// end the program (*slot; ReleaseTemporaryItem once the file is gone). tempSpec gets the new file (the short
// form of its long name), tempName (may be null) its whole name.
OSErr FSCreateSaveTemporary(const FSRef* parentRef, const char* documentName, FSSpec* tempSpec, HFSUniStr255* tempName,
                            int* slot);
// Gives file the permission bits of model when model exists, else those of a new file (0666 less the
// process's file-creation mask): a document saved through a temporary file keeps its mode.
OSErr FSpTakeModeOf(const FSSpec* file, const FSSpec* model);
// The process's file-creation mask, read without changing it (reading it by setting it races every thread
// that makes a file); 077 where the kernel does not say.
uint32_t CurrentFileCreationMask();

// The system's error number behind the last failed call of this layer on this thread, when that call
// answered code (0 otherwise): callers tell the reason in words. FSNoteSystemError keeps one for code, for
// file work done beside this layer (the document file library's own writes).
int FSLastSystemError(OSErr code);
void FSNoteSystemError(int error, OSErr code);
// The code of a failed write of a file beside this layer (an export's, a print's), from its system error
// number, which is kept for FSLastSystemError: permErr (also for a read-only volume), dskFulErr, dirNFErr
// (the folder is missing), tmfoErr, else ioErr (also for 0, which keeps nothing).
OSErr FSNoteWriteErrno(int error);

// Finder information of spec's file (fnfErr for a folder or nothing).
OSErr FSpGetFInfo(const FSSpec* spec, FInfo* fndrInfo);
// Keeps fndrInfo as the file's Finder information; ioErr when the volume keeps no user attributes.
OSErr FSpSetFInfo(const FSSpec* spec, const FInfo* fndrInfo);

// The file type a name's extension maps to ("report.PDF" gives 'PDF '), ignoring case; 0 for none.
OSType FileTypeOfName(const char* name);
// The extension, without its point, that a file type maps to ("pdf" for 'PDF '); null for none.
const char* FileExtensionOfType(OSType fileType);

// ---- Catalog ------------------------------------------------------------------------------------------------

using FSCatalogInfoBitmap = uint32_t;
enum : FSCatalogInfoBitmap {
    kFSCatInfoNone = 0,
    kFSCatInfoNodeFlags = 0x00000002,
    kFSCatInfoVolume = 0x00000004,
    kFSCatInfoParentDirID = 0x00000008,
    kFSCatInfoNodeID = 0x00000010,
    kFSCatInfoCreateDate = 0x00000020,
    kFSCatInfoContentMod = 0x00000040,
    kFSCatInfoAttrMod = 0x00000080,
    kFSCatInfoAccessDate = 0x00000100,
    kFSCatInfoBackupDate = 0x00000200,
    kFSCatInfoPermissions = 0x00000400,
    kFSCatInfoFinderInfo = 0x00000800,
    kFSCatInfoValence = 0x00002000,
    kFSCatInfoDataSizes = 0x00004000,
    kFSCatInfoRsrcSizes = 0x00008000,
};
enum : uint16_t {
    kFSNodeLockedMask = 0x0001,        // no one may write it (no write permission bit is set)
    kFSNodeIsDirectoryMask = 0x0010,
};

// A catalog item's owner and POSIX mode, in FSCatalogInfo's permissions field.
struct FSPermissionInfo {
    uint32_t userID;
    uint32_t groupID;
    UInt8 reserved1;
    UInt8 userAccess;              // read: what this process may do (0x04 read, 0x02 write, 0x01 search)
    uint16_t mode;                 // the POSIX permission bits (07777) and, read only, the file kind bits
    uint32_t reserved2;
};
static_assert(sizeof(FSPermissionInfo) == 16);

struct FSCatalogInfo {
    uint16_t nodeFlags;
    FSVolumeRefNum volume;
    uint32_t parentDirID;          // fsRtParID for a volume's root
    uint32_t nodeID;               // a folder's directory id; for a file, an id for the run
    UTCDateTime createDate;        // the birth time where the volume keeps one, else the content date
    UTCDateTime contentModDate;
    UTCDateTime attributeModDate;
    UTCDateTime accessDate;
    UTCDateTime backupDate;        // never kept: zero
    uint32_t permissions[4];       // an FSPermissionInfo
    UInt8 finderInfo[16];          // a file's FInfo as FSpGetFInfo gives it; zero for a folder
    uint32_t valence;              // a folder's item count ("." and ".." not counted)
    uint64_t dataLogicalSize;      // bytes
    uint64_t dataPhysicalSize;     // bytes the volume gives it
    uint64_t rsrcLogicalSize;      // resource forks are not kept: zero
    uint64_t rsrcPhysicalSize;
};

// What whichInfo asks of ref's item into catalogInfo, its name into outName (UTF-16), its FSSpec (the short
// form for a long name) and its folder's reference; each out may be null. A volume's root has no parent:
// parentRef is then all zero.
OSErr FSGetCatalogInfo(const FSRef* ref, FSCatalogInfoBitmap whichInfo, FSCatalogInfo* catalogInfo,
                       HFSUniStr255* outName, FSSpec* fsSpec, FSRef* parentRef);
// Sets what whichInfo names of catalogInfo on ref's item:
//  - kFSCatInfoNodeFlags: the lock (kFSNodeLockedMask): locking takes every write permission away,
//    unlocking gives the owner write permission back; the folder bit is not read;
//  - kFSCatInfoContentMod and kFSCatInfoAccessDate: the content and access times;
//  - kFSCatInfoCreateDate, kFSCatInfoAttrMod and kFSCatInfoBackupDate: a POSIX volume cannot keep them; they
//    are not read, so a caller may write back what FSGetCatalogInfo gave;
//  - kFSCatInfoPermissions: the mode's permission bits (07777); userID and groupID must be the item's own
//    (permErr otherwise: a file is never given away);
//  - kFSCatInfoFinderInfo: a file's Finder information (folders keep none: not read).
// paramErr, with nothing changed, for a bit that names no settable field (volume, parent, ids, counts,
// sizes). The lock is applied last when it is set and first when it is cleared, so a locked file can be
// unlocked and given new Finder information in one call.
OSErr FSSetCatalogInfo(const FSRef* ref, FSCatalogInfoBitmap whichInfo, const FSCatalogInfo* catalogInfo);

// ---- Folders -------------------------------------------------------------------------------------------------

enum : OSType {
    kTemporaryFolderType = FOUR_CHAR_CODE("temp"),
    kChewableItemsFolderType = FOUR_CHAR_CODE("flnt"),
    kPreferencesFolderType = FOUR_CHAR_CODE("pref"),
    kTrashFolderType = FOUR_CHAR_CODE("trsh"),
    kSystemFolderType = FOUR_CHAR_CODE("macs"),
};
enum : Boolean { kDontCreateFolder = 0, kCreateFolder = 1 };
constexpr FSVolumeRefNum kOnSystemDisk = -32768;
constexpr FSVolumeRefNum kUserDomain = -32763;

// The folder of folderType, in the XDG base-directory places (an unset, empty or relative variable
// counts as unset, as the XDG rules say; $HOME, else the password entry, gives the home folder):
//  - temporary and chewable items share one private folder of this user, "corvantine-<uid>" in $TMPDIR
//    (else /tmp), mode 0700, made once and then reused by every run. A folder of that name that is not a
//    plain folder this user owns is never used: the run then makes a fresh private one under an
//    unpredictable name;
//  - preferences: "corvantine" in $XDG_CONFIG_HOME (else ~/.config);
//  - trash: the home trash's "files" folder, $XDG_DATA_HOME (else ~/.local/share) + "/Trash/files"; its
//    "info" folder is made alongside;
//  - the system folder: the first folder of $XDG_CONFIG_DIRS (else /etc/xdg) that exists; never made.
// Folders made here get mode 0700, and so do missing folders above them. vRefNum is not read (one home
// trash serves every volume). fnfErr for other types, or when createFolder is kDontCreateFolder and the
// folder is not there.
OSErr FindFolder(FSVolumeRefNum vRefNum, OSType folderType, Boolean createFolder, FSVolumeRefNum* foundVRefNum,
                 int32_t* foundDirID);
// Makes a new empty file, exclusively, under an unpredictable name "<prefix>-XXXXXX" (prefix: up to 15 bytes,
// '/' as '_') in the temporary folder, with the type and creator given, and answers its FSSpec.
OSErr FSpCreateTemporaryFile(const char* prefix, OSType creator, OSType fileType, FSSpec* spec);
// The path of the private temporary folder ('temp': this user's own, 0700), made when missing.
OSErr GetPrivateTemporaryFolder(std::string* path);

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

// ---- Classic fork calls ---------------------------------------------------------------------------------------
// The same forks by their reference numbers, with 32-bit counts and positions.

// Opens spec's data fork (permissions as FSOpenFork).
OSErr FSpOpenDF(const FSSpec* spec, SInt8 permission, FSIORefNum* refNum);
// Read or write *count bytes at the mark; *count becomes the bytes done. eofErr when the file ended first.
OSErr FSRead(FSIORefNum refNum, int32_t* count, void* buffer);
OSErr FSWrite(FSIORefNum refNum, int32_t* count, const void* buffer);
// Moves the mark (modes fsFromStart, fsFromLEOF, fsFromMark; fsAtMark leaves it): eofErr past the end,
// posErr before the start.
OSErr SetFPos(FSIORefNum refNum, int16_t posMode, int32_t posOff);
OSErr GetFPos(FSIORefNum refNum, int32_t* filePos);
// The length; paramErr for a file past 2 GiB.
OSErr GetEOF(FSIORefNum refNum, int32_t* logEOF);
// Cuts or extends (with zeros) the file to logEOF bytes; paramErr below 0.
OSErr SetEOF(FSIORefNum refNum, int32_t logEOF);
OSErr FSClose(FSIORefNum refNum);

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

// Catalog information by the classic record: the file and folder views share their first fields, and
// ioDirID and ioDrDirID share their place.
enum : SInt8 { kioFlAttribLockedMask = 0x01, kioFlAttribDirMask = 0x10 };
struct HFileInfo {
    OSErr ioResult;
    StringPtr ioNamePtr;     // in: the name (ioFDirIndex 0); out, when not null: the item's name (Str63)
    FSVolumeRefNum ioVRefNum;
    FSIORefNum ioFRefNum;
    SInt8 ioFVersNum;
    SInt8 filler1;
    int16_t ioFDirIndex;     // > 0: the nth item of the folder by name order; 0: by name; < 0: the folder itself
    SInt8 ioFlAttrib;        // kioFlAttribLockedMask, kioFlAttribDirMask
    SInt8 ioACUser;
    FInfo ioFlFndrInfo;
    int32_t ioDirID;         // in: the folder; out: a file's id for the run
    uint16_t ioFlStBlk;
    int32_t ioFlLgLen;       // bytes, saturated at 2 GiB - 1
    int32_t ioFlPyLen;
    uint16_t ioFlRStBlk;
    int32_t ioFlRLgLen;      // resource forks are not kept: 0
    int32_t ioFlRPyLen;
    uint32_t ioFlCrDat;      // seconds since 1904, local time
    uint32_t ioFlMdDat;
    uint32_t ioFlBkDat;
    UInt8 ioFlXFndrInfo[16];
    int32_t ioFlParID;
    int32_t ioFlClpSiz;
};
struct DirInfo {
    OSErr ioResult;
    StringPtr ioNamePtr;
    FSVolumeRefNum ioVRefNum;
    FSIORefNum ioFRefNum;
    SInt8 ioFVersNum;
    SInt8 filler1;
    int16_t ioFDirIndex;
    SInt8 ioFlAttrib;
    SInt8 ioACUser;
    UInt8 ioDrUsrWds[16];
    int32_t ioDrDirID;       // in (ioFDirIndex < 0): the folder; out: the folder's id
    uint16_t ioDrNmFls;      // items inside
    int16_t filler3[9];
    uint32_t ioDrCrDat;
    uint32_t ioDrMdDat;
    uint32_t ioDrBkDat;
    UInt8 ioDrFndrInfo[16];
    int32_t ioDrParID;       // fsRtParID for a volume's root
};
union CInfoPBRec {
    HFileInfo hFileInfo;
    DirInfo dirInfo;
};
static_assert(offsetof(HFileInfo, ioDirID) == offsetof(DirInfo, ioDrDirID));
// In: ioVRefNum, ioFDirIndex, ioDirID, ioNamePtr (by name). fnfErr when no item is there (or the index is
// past the last), dirNFErr for an unknown folder.
OSErr PBGetCatInfoSync(CInfoPBRec* pb);
// Writes back the catalog record of the item named ioNamePtr in folder ioDirID of volume ioVRefNum (a name
// is needed: ioFDirIndex is not read): a file's ioFlFndrInfo and ioFlMdDat, a folder's ioDrMdDat (local
// time, as PBGetCatInfoSync gives them). The creation and backup dates are not kept (not read); the lock
// is not changed here. fnfErr, dirNFErr, bdNamErr as PBGetCatInfoSync.
OSErr PBSetCatInfoSync(CInfoPBRec* pb);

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
