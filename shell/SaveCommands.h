// SaveCommands.h - saving documents: the Save and Save As commands and the safe save under them.
//
// | function                                          | status | built by |
// |---------------------------------------------------|--------|----------|
// | SaveItemCheck, SaveItemDo, SaveAsItemDo,          | built  |          |
// | SaveAsItemDoTo, GetFilings, MakeTempFileStuff,    |        |          |
// | SaveToFile, SwapFiles, RecopyFileStuff,           |        |          |
// | GetFileStuffFromNotebook, IsNotebookNew,          |        |          |
// | FileAlreadyExists, CancelSaveAsDialog             |        |          |
//
// A save never writes over the document file: the notebook goes into a new temporary file of its own
// ("<document>.corvantine-save-XXXXXXXX") beside the document, or in the folder chosen for Save As, and only
// a completely written (and synced) file takes the document's name, by exchanging the two files in one step
// (or, on a volume that cannot, by replacing the document with it in one step), with the document's
// permissions. A failed write deletes the temporary file and leaves the document as it was; a save deletes
// nothing it did not make. A signal that ends the program mid-save removes the temporary file first
// (TemporaryItems.h); a save killed outright leaves the old document or the new one, and at most its
// temporary file, which the next save passes over.
#pragma once

#include "UI_Sources/UIFile/File7Class.h"
#include "toolbox/menus/Menus.h"

#include <cstdint>

constexpr uint32_t kSaveCommand = FOUR_CHAR_CODE("save");
constexpr uint32_t kSaveAsCommand = FOUR_CHAR_CODE("svas");

// Enabled with a document window whose document has unsaved changes and was not read from an older format.
int16_t SaveItemCheck(MenuRef menu, uint32_t command);
// Saves the front document over its file (a document never saved, or read from an older format, goes to
// Save As; so does one whose write failed). 1 when saved.
int16_t SaveItemDo(uint32_t command);
// Asks where to save the front document and saves it there: 1 when saved, 0 cancelled or failed.
int16_t SaveAsItemDo(uint32_t command);
// Save As to the place given (spec, parentRef, unicodeName and utf8Name filled; replacing set when a file of
// that name is there; fileFlags kFileSavedVersion6 for the version-6 format) instead of asking: the
// headless save. given null asks, as SaveAsItemDo does.
int16_t SaveAsItemDoTo(uint32_t command, const FileParamRec* given);

// The two records of a save: temp (the temporary file) and target (the document, or the place Save As
// chose). 1, or 0 when the save dialog was cancelled.
int16_t GetFilings(DocWindow window, uint32_t command, FileParamRec* temp, FileParamRec* target,
                   const FileParamRec* given);
// Makes the temporary file, empty, in the document's folder (inDocumentFolder) or in the folder the record
// already names, named after the document ("<name>.corvantine-save-XXXXXXXX": a random part, exclusive
// creation, so two saves never share one and a file of that name already there is never touched), held for
// removal should a signal end the program; temp names it and has kFileSaveTemporary. When no file can be made
// there, temp names none (its name empty, the document's in utf8Name) and LastFileError says why.
void MakeTempFileStuff(FileParamRec* temp, bool inDocumentFolder);
// Removes the temporary files the saves made, each only under its own name and only when still there, and
// lets their holds go: the end of every save, whatever became of it.
void EndTempFiles();
// Writes the current notebook into the temporary file (each data sheet's cells cut to their used extent
// first); deletes it when the write fails. The write's answer.
int16_t SaveToFile(FileParamRec* temp);
// The written temporary file takes the document's name: exchanged with it (the old contents then deleted)
// or, where that cannot be, replacing it in one step. Afterwards temp names the document. 1 done.
int16_t SwapFiles(FileParamRec* temp, FileParamRec* document);
// The document now lives in temp's file: the window's file, the notebook's title, unchanged, saved before.
void RecopyFileStuff(FileParamRec* temp);
// The front document's file: its spec, name, folder and Finder information, with the filing information.
void GetFileStuffFromNotebook(FileParamRec* record);
// Non-zero when the front document was never saved.
int16_t IsNotebookNew(DocWindow window);
int16_t FileAlreadyExists(const FileParamRec* record);
int16_t CancelSaveAsDialog();
