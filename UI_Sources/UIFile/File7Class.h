// File7Class.h - the file-system class: choosing, opening, closing, creating, deleting, renaming and
// inspecting files, one FileParamRec per call; the record itself and LastFileError.
//
// | function / record                          | status |
// |--------------------------------------------|--------|
// | FileParamRec, LastFileError                | built  |
// | File7Class (29-33, 48, 60, 86-88, 92, 93)  | built  |
// | GetFileFlags, IsVersion7Library, BumpDate  | built  |
//
// The open dialog (29) picks its file filter and custom area by fileType (documents and older documents by
// type or document extension, libraries, layouts with their part boxes, curve fits, text with the link box,
// colour palettes); the save dialog (30) of documents and libraries offers the version-6 box, starting from
// the preferences' last choice, and the box's final state sets the record's type ('QVU6'/'QVU7',
// 'LBR6'/'LBR7') and version-6 flag. Opening and closing a data fork sets up and releases the byte-order
// conversion of the older formats unless kFileNoByteOrder is set. The platform keeps no resource forks: the
// resource map messages (92, 93) keep a file's map in its data fork, and make one only in a missing or
// empty file, never over other data.
//
// Every file-system call leaves its status in LastFileError; a message answers 1 when it succeeded and 0
// when it failed (LastFileError says why) or is not one of the class's. Only an open shows an error
// itself, and only when the record is not quiet.
#pragma once

#include "core/DocList.h"
#include "toolbox/files/Files.h"
#include "toolbox/memory/Handles.h"

#include <cstdint>

// The status of the last file-system call of the file classes; 0 for success.
extern int16_t LastFileError;

// The buffer of a transfer: a plain pointer, or a relocatable handle when dataIsHandle is set.
struct FileDataRef {
    void* ptr = nullptr;
    Handle handle;
};

// The parameter block of every file message. The caller owns it (usually on its stack), clears it to zero
// (value-initializes it) before filling it, and keeps it for one operation or dialog; the file classes
// never allocate or free it, and no handle it refers to changes owner through it.
struct FileParamRec {
    int16_t typeCount = 0;              // valid entries of typeList, 0 to 16
    OSType typeList[16]{};              // the types the open dialogs offer
    int16_t refNum = 0;                 // the open fork (set by kMsgOpenFile)
    OSType fileCreator = 0;             // given to a file when it is created
    OSType fileType = 0;                // given to a created file; for the dialogs, the kind of file
    OSType filingSignature = 0;         // filled by a window class's filing information; not read here
    int32_t logicalEOF = 0;             // the fork's length in bytes: set by open; in or out for the EOF messages
    int32_t byteCount = 0;              // bytes to transfer in; bytes transferred out
    int16_t dataIsHandle = 0;           // non-zero: dataRef.handle is the buffer, else dataRef.ptr
    FileDataRef dataRef;
    unsigned char prompt[64]{};         // the dialogs' message line: length-prefixed UTF-8, up to 63 bytes
    int16_t quiet = 0;                  // non-zero: no alert for a failed open, read, write or EOF message
    int16_t versionCode = 0;            // a window class's file version; not read here
    FSSpec spec{};                      // the file
    Str255 utf8Name{};                  // its display name: length-prefixed UTF-8
    uint8_t good = 0;                   // 1 when a dialog produced a file
    uint8_t replacing = 0;              // 1 when the save dialog replaces an existing file
    int16_t scriptCode = 0;             // script of the name in spec
    OSType chosenType = 0;              // type of the file a dialog produced
    int16_t chosenFlags = 0;            // its Finder flags
    FInfo finderInfo{};                 // read by kMsgGetFileInfo, written by kMsgSetFileInfo
    const unsigned char* newName = nullptr;   // kMsgRename: length-prefixed UTF-8
    uint32_t fileFlags = 0;             // kFileNoByteOrder ...
    uint8_t readOnly = 0;               // 1 when the file was opened read-only
    UniChar unicodeName[256]{};         // the name in UTF-16, up to 255 units, then zero units
    FSRef parentRef{};                  // the folder holding the file
};

enum : uint32_t {
    kFileNoByteOrder = 0x1,             // no byte-order set-up on open and close
    kFileDefaultDocument = 0x10,        // the default document opened at start-up
    kFileSavedVersion6 = 0x20,          // the document was saved in the version-6 format
    kFileLibrarySavedVersion6 = 0x40,   // the library was saved in the version-6 format
    kFileSaveTemporary = 0x80,          // spec names a save's own new empty file (MakeTempFileStuff made it):
                                        // the document is written into it as it stands
};

// (message, target (not read), FileParamRec*) -> 1 succeeded, 0 failed or not a file message.
int16_t File7Class(int16_t message, DocWindow window, void* data);

// Fills spec, unicodeName (every unit, then zeros), utf8Name (at most 255 bytes, whole characters) and
// parentRef from the existing item ref; the catalog's status.
OSErr FillFileNames(const FSRef& ref, FileParamRec* pb);
// The status of looking spec up and, on success, its attribute byte into *flags (bit 0: locked).
OSErr GetFileFlags(const FileParamRec* pb, uint8_t* flags);
// True when the file's information can be read and its type is 'LBR7' or its name ends in ".lb7" (any case).
bool IsVersion7Library(FileParamRec* pb);
// Sets the modification date of the item name (length-prefixed) in folder dirID of vRefNum to now, one
// second later when it already says now; the status.
OSErr BumpDate(FSVolumeRefNum vRefNum, int32_t dirID, ConstStr255Param name);
