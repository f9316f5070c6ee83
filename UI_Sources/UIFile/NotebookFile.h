// NotebookFile.h - reading and writing whole documents: a file into a new notebook through the document
// file library and the repairs older kinds need, the current notebook into a common document file, and the
// bookkeeping around both (the header summary of the last read, the open documents' files).
//
// | function / global                                   | status | built by |
// |-----------------------------------------------------|--------|----------|
// | FileToNotebook, NotebookToFile, WrapperRead,        | built  |          |
// | WrapperWrite, LoadedNoteBook, head, showFileLibMsg, |        |          |
// | UpgradeFilenameToQV6Filename, CopyFileNameExtension,|        |          |
// | FileIsOwned, MatchFSSpecs, CopyWindowLocs           |        |          |
//
// The old-format notice is a window of its own ("filelibmsg"), skipped whenever it cannot be made.
// InitIndexTable is the file library's (fileio/documents/NotebookImage.h).
#pragma once

#include "UI_Sources/UIFile/File7Class.h"
#include "fileio/documents/DocumentFile.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/memory/Handles.h"

#include <cstdint>
#include <string>

// The notebook of the last successful read, until the next one; the window creation and the re-linking
// after a read take it over.
extern Handle LoadedNoteBook;

// The header summary of the last read, laid out as the old data fork's header: creator, file version,
// program version, sheet count, drawing count, optional parts, slide-show count; then zero bytes.
#pragma pack(push, 2)
struct FileHeadRec {
    uint32_t creator;
    int16_t fileVersion;
    int16_t programVersion;
    int16_t sheetCount;
    int16_t drawingCount;
    uint32_t optionalParts;
    int16_t slideShowCount;
    uint8_t reserved[82];
};
#pragma pack(pop)
static_assert(sizeof(FileHeadRec) == 100);
extern FileHeadRec head;
// Optional-parts bit of head: the document needs no conversion of old print records.
constexpr uint32_t kHeadNoOldPrintRecords = 0x10;

// 1 at start-up, never saved: whether the old-format notice is shown.
extern uint8_t showFileLibMsg;

// The old-format notice: OK (control id 1) closes it; the check box (id 2) turns it off until the
// application quits. Shown as an application-modal window; skipped silently when the window cannot be
// made, and in windowless runs.
constexpr int32_t kFileLibMsgOK = 1;
constexpr int32_t kFileLibMsgDontShow = 2;
void ShowFileLibMessage();
// The notice window's control-hit handler (userData: the window). Always answers "not handled", so the
// standard handling goes on.
OSStatus fileLibMsgHandler(EventHandlerCallRef call, EventRef event, void* userData);

// Notebook flag of a document read from an older format (opened read-only, saved through Save As).
constexpr uint32_t kNotebookFromOldFormat = 0x80;
// Notebook flag that also sends Save to Save As.
constexpr uint32_t kNotebookForceSaveAs = 0x200;

// Alert messages of reading and writing.
constexpr int16_t kReadFailedMessage = 3;
constexpr int16_t kWriteFailedMessage = 4;
constexpr int16_t kNotADocumentMessage = 12;
constexpr int16_t kOldFormatFailedMessage = 118;
constexpr int16_t kReadIncompleteMessage = 119;

// Reads the file of record->spec into a new notebook left in LoadedNoteBook (the data window's kMsgRead).
// A file of an older format sets record->readOnly and turns utf8Name's extension into "qv6". 1 when read;
// 0 after the alert that says why (none when the file cannot be reached at all).
int16_t FileToNotebook(FileParamRec* record);
// Writes the current notebook into a new file record->unicodeName inside record->parentRef (the data
// window's kMsgWrite): version 7, or version 6 with kFileSavedVersion6. An existing file of that name is
// refused (-48) and left alone, unless kFileSaveTemporary says it is the save's own new file, which is then
// written into. 1 when written; 0 after the alert that names the file and says why (a file already created
// stays for the caller to delete).
int16_t NotebookToFile(FileParamRec* record);

// ReadFile with the text converters and the column-formula setter of the file's kind installed; *calcList
// gets a new calculation list for common files (the setter's), else null. The library's status.
int32_t WrapperRead(Handle* notebook, Handle* calcList, MFileHeaderStruct* header, FSRef file);
// WriteFile of the current notebook and document window, the formula getter on calcList; inPlace writes
// into the file as it stands (a save's own new file, QVIO::FileRef::inPlace). The library's status.
int32_t WrapperWrite(Handle notebook, Handle calcList, DocWindow window, FSRef file, int16_t sheets, int16_t drawings,
                     bool compound, bool saveAsVersion6, bool inPlace = false);

// Replaces the extension of the length-prefixed UTF-8 name in buffer (256 bytes) by "qv6", or adds it.
void UpgradeFilenameToQV6Filename(unsigned char* buffer);
// The extension of the last path component of name (after its last point); "" for none.
std::string CopyFileNameExtension(const std::string& name);
// The data window of the open document whose file is spec; 0 for none, a null spec or an empty name.
DocWindow FileIsOwned(const FSSpec* spec);
// Both given, same volume and folder, and names equal (case and accents ignored).
Boolean MatchFSSpecs(const FSSpec* a, const FSSpec* b);
// Records the current document window's structure bounds as the notebook's window rectangle and each
// page's window bounds as its rectangle; 1.
int16_t CopyWindowLocs();
