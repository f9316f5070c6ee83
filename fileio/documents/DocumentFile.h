// DocumentFile.h - the document file library's entry points: a whole document file into a new notebook
// handle, a notebook into a common document file, and the setters and factories around them.
//
// Every failure is a non-zero code (an LException inside the library, caught only here): the library's own
// codes are negative; a damaged element table or cell block fails with its check's code (2190, 215x). A failed read
// releases every handle it made and leaves the caller's handle unset; a read hands out a notebook only
// after its sanity checks: the sheet counts of the header, the notebook record and the sheets part agree,
// the page count is that of the drawing records read (a Windows version-5 file's count includes the default
// pages dropped on reading; the notebook counts the pages kept),
// every handle field of the notebook names a block this read made, every data sheet's cell block and
// every list read passes its check. A read is bounded by the read budget (512 MiB + 16 bytes per input
// byte): a file that asks for more fails with -108.
//
// Writing never touches the target until the new document is complete: the parts are translated straight
// into the "Contents" stream of a new compound file beside the target (mkstemp in the target's folder, mode
// 0600, removed on every failure), which is synced, renamed over the target, and the folder synced. A save
// killed at any point leaves the old document or the new one; stray ".NAME.XXXXXX" files are never taken
// for the document.
//
// A read of a common file keeps the file open for its data sheets' cells; a later write copies the cells of
// each sheet still unchanged straight from there, and translates the others (fileio/sheetrecords/StoredCells.h).
// The file read stays readable to the copy however the save replaces it, the same name included.
#pragma once

#include "fileio/streams/FileHeaders.h"
#include "fileio/streams/FileRef.h"
#include "fileio/streams/TranslationParams.h"
#include "toolbox/files/Files.h"

#include <loki/SmartPtr.h>

#pragma pack(push, 2)
// The summary of a file's header that ReadFile fills; fields it does not set keep the caller's values.
struct MFileHeaderStruct {
    uint32_t creator;             // old data forks only
    uint32_t fileVersion;         // 6 for every common file, 5 Windows version 5, else the old header's
    uint32_t taggedFile;          // 1 for files with a tag list
    int16_t programVersion;
    int16_t numberOfSheets;
    int16_t numberOfDrawings;
    uint32_t optionalParts;
    int16_t numberOfSlideShows;   // old data forks only
};
#pragma pack(pop)
static_assert(sizeof(MFileHeaderStruct) == 24);

int32_t ReadFile(Handle* document, MFileHeaderStruct* header, FSRef file);
// notebook is only read; sheets and drawings: the notebook's counts; compound must be true (-31123 else).
int32_t WriteFile(Handle notebook, int32_t documentWindow, FSRef target, int16_t sheets, int16_t drawings,
                  bool compound, bool saveAsVersion6);
// The same by path (the FSRef forms resolve to these). The target of a write need not exist.
int32_t ReadFileAt(Handle* document, MFileHeaderStruct* header, const QVIO::FileRef& file);
int32_t WriteFileAt(Handle notebook, int32_t documentWindow, const QVIO::FileRef& target, int16_t sheets,
                    int16_t drawings, bool compound, bool saveAsVersion6);

// Pappend, GetTempName and NewTempFileSpec are the framework's (framework/StringUtilities.h).

Loki::SmartPtr<QVIO::TranslationParams> TransParamsForMacMem();
Loki::SmartPtr<QVIO::VPRInfo> VPRInfoForMacMem();
Loki::SmartPtr<QVIO::VPRInfo> VPRInfoForWinMem();
Loki::SmartPtr<QVIO::TranslationData> TransDataCommFToMacMem(QVIO::EVersion);
Loki::SmartPtr<QVIO::TranslationData> TransDataPFileToMacMem(QVIO::EVersion);
Loki::SmartPtr<QVIO::TranslationData> TransDataMFileToMacMem(QVIO::EVersion);

// 0, or -31127 (nothing copied) when the header is not valid. taggedFile is left to the caller.
int32_t CopyMFileHeaderToStruct(const QVIO::MFileHeader& from, MFileHeaderStruct& to);
// Reserved: writes nothing, answers 0.
int32_t WriteXMLReport(Handle, int32_t, const FSSpec*, const char*, int16_t, int16_t, uint8_t);
