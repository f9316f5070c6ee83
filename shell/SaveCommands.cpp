// SaveCommands.cpp - Save, Save As and the safe save (see the header).
#include "shell/SaveCommands.h"

#include "UI_Sources/UIFile/NotebookFile.h"
#include "core/CellBlock.h"
#include "core/DocList.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/NewDocument.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/Undo.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "framework/ClassMessages.h"
#include "framework/FileClass.h"
#include "framework/FileErrors.h"
#include "framework/Utilities.h"
#include "framework/WindowState.h"
#include "framework/WindowTable.h"
#include "shell/RecentItems.h"
#include "toolbox/events/Events.h"
#include "toolbox/files/TemporaryItems.h"
#include "toolbox/intl/TextEncoding.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The temporary files this run's saves made and still hold (TemporaryItems.h): their slots. Each is removed,
// if still there under its own name, when its save ends (EndTempFiles).
std::vector<int> gTempSlots;

// The front document's own window state (its data window's): it keeps the document's file.
WStateHandle DocumentState()
{
    const NoteBookRec* nb = NotebookHeader(GetCurrentNoteBook());
    WStateHandle state(nb ? nb->sheetViewState : Handle());
    return state && IsValidHdl(state) ? state : WStateHandle();
}

// The folder holding spec's file (which need not exist), as parentRef.
bool ParentOf(const FSSpec& spec, FSRef* parent)
{
    FSSpec folder{};
    const unsigned char none[1] = {0};
    if (FSMakeFSSpec(spec.vRefNum, spec.parID, none, &folder) != noErr)
        return false;
    return FSpMakeFSRef(&folder, parent) == noErr;
}

void SendBeforeSave()
{
    if (!Windows)
        return;
    for (int16_t i = 0; i < WindowsAllocated; ++i) {
        const WindowRef window = (*Windows)[i].window;
        if (!window || window == kFreeWindowSlot)
            continue;
        if (WStateHandle state = GetWindowState(DocWindow(window)); state && (**state).classProc)
            QVSendMessage((**state).classProc, kMsgBeforeSave, DocWindow(window), nullptr);
    }
}

void ShowSheet(DocWindow window, SheetRef sheet)
{
    if (window && sheet.id >= 0)
        SetFrontSheet(window, GetCurrentNoteBook(), sheet);
}

// Makes the data sheet the view of the front window while the document is written, and back.
SheetRef ShowFirstDataSheet(DocWindow window)
{
    SheetRef front = kNoSheet;
    GetFrontSheet(window, &front);
    const int16_t first = FirstSheet(GetCurrentNoteBook());
    if (first >= 0)
        SetFrontSheet(window, GetCurrentNoteBook(), SheetRef{first, kSheetData});
    return front;
}

bool ForcesSaveAs(DocWindow window)
{
    const NoteBookRec* nb = NotebookHeader(GetCurrentNoteBook());
    return IsNotebookNew(window) || !nb || (nb->options & (kNotebookFromOldFormat | kNotebookForceSaveAs));
}

// The cells holding a value (mask) within *used, which starts at row and column 0 and ends at the block's
// last row and column: as CellLastInRect answers. A sheet whose last row and last column each hold such a
// cell (a full sheet) reaches to both already, which a look along those two edges shows without walking
// every cell of a block that may hold millions.
int16_t UsedCells(Handle cells, uint8_t mask, Rect* used)
{
    const int16_t bottom = used->bottom, right = used->right;
    if (used->top == 0 && used->left == 0 && bottom >= 0 && right >= 0 &&
        CellLastInColumn(cells, right, mask, 0, bottom) >= 0) {
        Rect lastRow = {bottom, 0, bottom, right};
        if (CellLastInRect(cells, mask, &lastRow) == 0)
            return 0;
    }
    return CellLastInRect(cells, mask, used);
}

}  // namespace

int16_t IsNotebookNew(DocWindow)
{
    if (!GlobalDocList || (*GlobalDocList)->current < 0 || (*GlobalDocList)->current >= (*GlobalDocList)->count)
        return 1;
    return ((*GlobalDocList)->entries[(*GlobalDocList)->current].flags & kDocFlagNew) ? 1 : 0;
}

int16_t FileAlreadyExists(const FileParamRec* record) { return record ? record->replacing : 0; }

int16_t CancelSaveAsDialog() { return 1; }

int16_t SaveItemCheck(MenuRef, uint32_t)
{
    const NoteBookRec* nb = NotebookHeader(GetCurrentNoteBook());
    return GetCurrentDocumentWindow() && CheckIfDirty() && nb && !(nb->options & kNotebookFromOldFormat) ? 1 : 0;
}

void GetFileStuffFromNotebook(FileParamRec* record)
{
    if (!record)
        return;
    DataWindClass(kMsgGetFilingInfo, GetCurrentDocumentWindow(), record);
    if (WStateHandle state = DocumentState())
        record->spec = (**state).fileSpec;
    if (const NoteBookRec* nb = NotebookHeader(GetCurrentNoteBook()))
        std::memcpy(record->utf8Name, nb->title, size_t(nb->title[0]) + 1);
    // The file's own name is the one that counts (a title can be longer than a file name).
    FSRef ref{};
    HFSUniStr255 name{};
    if (FSpMakeFSRef(&record->spec, &ref) == noErr
        && FSGetCatalogInfo(&ref, kFSCatInfoNone, nullptr, &name, nullptr, &record->parentRef) == noErr) {
        std::memset(record->unicodeName, 0, sizeof record->unicodeName);
        std::memcpy(record->unicodeName, name.unicode, std::min<size_t>(name.length, 255) * 2);
        const std::string utf8 = toolbox_intl::UTF8FromUTF16(std::u16string(
            reinterpret_cast<const char16_t*>(name.unicode), std::min<size_t>(name.length, 255)));
        record->utf8Name[0] = uint8_t(std::min<size_t>(utf8.size(), 255));
        std::memcpy(record->utf8Name + 1, utf8.data(), record->utf8Name[0]);
        FSpGetFInfo(&record->spec, &record->finderInfo);
    } else {
        ParentOf(record->spec, &record->parentRef);
    }
}

void MakeTempFileStuff(FileParamRec* temp, bool inDocumentFolder)
{
    const DocWindow window = GetCurrentDocumentWindow();
    FSRef parent = temp->parentRef;
    // Named after the document it will become: the name Save As chose, or the document's own file's name.
    std::string documentName(reinterpret_cast<const char*>(temp->utf8Name + 1), temp->utf8Name[0]);
    DataWindClass(kMsgGetFilingInfo, window, temp);
    if (inDocumentFolder) {
        if (WStateHandle state = DocumentState())
            temp->spec = (**state).fileSpec;
        FSRef ref{};
        HFSUniStr255 name{};
        if (FSpMakeFSRef(&temp->spec, &ref) == noErr &&
            FSGetCatalogInfo(&ref, kFSCatInfoNone, nullptr, &name, nullptr, &parent) == noErr) {
            documentName = toolbox_intl::UTF8FromUTF16(
                std::u16string(reinterpret_cast<const char16_t*>(name.unicode), std::min<size_t>(name.length, 255)));
        } else {
            ParentOf(temp->spec, &parent);
            documentName.assign(reinterpret_cast<const char*>(temp->spec.name + 1), temp->spec.name[0]);
        }
    }
    if (documentName.empty())
        documentName = "Untitled";
    temp->parentRef = parent;
    std::memset(temp->unicodeName, 0, sizeof temp->unicodeName);
    temp->utf8Name[0] = 0;
    temp->spec.name[0] = 0;
    FSSpec made{};
    HFSUniStr255 name{};
    int slot = -1;
    if (const OSErr err = FSCreateSaveTemporary(&parent, documentName.c_str(), &made, &name, &slot)) {
        LastFileError = err;   // no file to write into: SaveToFile reports why, naming the document
        temp->utf8Name[0] = uint8_t(std::min<size_t>(documentName.size(), 255));
        std::memcpy(temp->utf8Name + 1, documentName.data(), temp->utf8Name[0]);
        return;
    }
    gTempSlots.push_back(slot);
    temp->spec = made;
    std::memcpy(temp->unicodeName, name.unicode, size_t(name.length) * 2);
    const std::string utf8 = toolbox_intl::UTF8FromUTF16(
        std::u16string(reinterpret_cast<const char16_t*>(name.unicode), name.length));
    temp->utf8Name[0] = uint8_t(std::min<size_t>(utf8.size(), 255));
    std::memcpy(temp->utf8Name + 1, utf8.data(), temp->utf8Name[0]);
    temp->fileFlags |= kFileSaveTemporary;
}

void EndTempFiles()
{
    for (int slot : gTempSlots) {
        const std::string path = HeldTemporaryItem(slot);
        const TemporaryItemScope blocked;
        if (!path.empty())
            unlink(path.c_str());   // only ever the temporary file's own name: never the document's
        ReleaseTemporaryItem(slot);
    }
    gTempSlots.clear();
}

int16_t GetFilings(DocWindow window, uint32_t command, FileParamRec* temp, FileParamRec* target,
                   const FileParamRec* given)
{
    *temp = FileParamRec{};
    DataWindClass(kMsgGetFilingInfo, window, temp);
    *target = *temp;
    if (command == kSaveCommand) {
        GetFileStuffFromNotebook(target);
    } else {
        if (given) {
            const FileParamRec keep = *target;
            *target = *given;
            target->fileCreator = keep.fileCreator;
            target->fileType = keep.fileType;
            target->versionCode = keep.versionCode;
            target->good = 1;
        } else {
            if (const NoteBookRec* nb = NotebookHeader(GetCurrentNoteBook())) {
                const uint8_t n = std::min<uint8_t>(nb->title[0], 63);
                target->spec.name[0] = n;
                std::memcpy(target->spec.name + 1, nb->title + 1, n);
                std::memcpy(target->utf8Name, nb->title, size_t(nb->title[0]) + 1);
            }
            if (!FileClass(kMsgPutFile, window, target))
                return 0;
        }
        temp->spec = target->spec;
        temp->parentRef = target->parentRef;
        std::memcpy(temp->unicodeName, target->unicodeName, sizeof temp->unicodeName);
        std::memcpy(temp->utf8Name, target->utf8Name, sizeof temp->utf8Name);
        temp->versionCode = target->versionCode;
        temp->fileFlags = target->fileFlags;
    }
    MakeTempFileStuff(temp, command == kSaveCommand);
    temp->parentRef = target->parentRef;
    temp->versionCode = target->versionCode;
    temp->fileType = target->fileType;
    temp->scriptCode = target->scriptCode;
    temp->fileFlags = target->fileFlags | (temp->fileFlags & kFileSaveTemporary);
    return 1;
}

int16_t SaveToFile(FileParamRec* temp)
{
    Handle notebook = GetCurrentNoteBook();
    if (NotebookHeader(notebook)) {
        const SignedByte lock = HGetState(notebook);
        HLock(notebook);
        for (int16_t i = 0; i < NotebookHeader(notebook)->sheetCount; ++i) {
            SheetRec* sheet = NotebookSheetAt(notebook, i);
            if (!sheet || (sheet->flags & kSheetFlagsNotData) || !IsValidHdl(sheet->content))
                continue;
            const int32_t extent = CellGetSize(sheet->content);
            Rect used = {0, 0, int16_t(extent & 0xFFFF), int16_t(extent >> 16)};
            if (UsedCells(sheet->content, 0xE0, &used) != 0) {
                CellNewSize(sheet->content, 0, 0);
            } else if (CellNewSize(sheet->content, used.bottom, used.right) == noErr) {
                // The sparse copy replaces the block, which it has disposed of; short of memory it answers
                // the block itself, kept as it is.
                sheet->content = SparsifyCells(sheet->content, &used);
            }
        }
        HSetState(notebook, lock);
    }
    const DocWindow window = GetCurrentDocumentWindow();
    if (!(temp->fileFlags & kFileSaveTemporary) || temp->spec.name[0] == 0) {
        // MakeTempFileStuff could make no file beside the document (LastFileError says why).
        FileErrorAlert(kSaveFailedMessage, std::string(reinterpret_cast<const char*>(temp->utf8Name + 1),
                                                       temp->utf8Name[0]),
                       LastFileError);
        return 0;
    }
    LastFileError = 0;
    if (NoteBookRec* nb = NotebookHeader(notebook))
        nb->options &= ~(kNotebookFromOldFormat | kNotebookForceSaveAs);
    const int16_t written = DataWindClass(kMsgWrite, window, temp);
    if (!written) {
        FileParamRec gone = *temp;
        gone.quiet = 1;
        FileClass(kMsgDelete, window, &gone);
    }
    return written;
}

int16_t SwapFiles(FileParamRec* temp, FileParamRec* document)
{
    Boolean replaced = false;
    FSpTakeModeOf(&temp->spec, &document->spec);   // the document keeps its permissions
    if (const OSErr err = FSpExchangeFiles(&temp->spec, &document->spec, &replaced)) {
        LastFileError = err;
        return 0;
    }
    FileParamRec info = *document;
    info.quiet = 1;
    if (FileClass(kMsgGetFileInfo, 0, &info)) {
        const OSType type = info.finderInfo.fdType, creator = info.finderInfo.fdCreator;
        OSType newType = type, newCreator = creator;
        if (type == FOUR_CHAR_CODE("QVPD") || type == FOUR_CHAR_CODE("QVRD") || type == FOUR_CHAR_CODE("QVP3")
            || type == FOUR_CHAR_CODE("QVP4"))
            newType = FOUR_CHAR_CODE("QVU6");
        else if (type == FOUR_CHAR_CODE("TEXT") && creator == FOUR_CHAR_CODE("QVRD"))
            newType = FOUR_CHAR_CODE("QVU6"), newCreator = FOUR_CHAR_CODE("VAZ7");
        if (newType != type || newCreator != creator) {
            info.finderInfo.fdType = newType;
            info.finderInfo.fdCreator = newCreator;
            FileClass(kMsgSetFileInfo, 0, &info);
        }
    }
    if (!replaced) {
        // The temporary name now holds the previous contents.
        FileParamRec old = *temp;
        old.quiet = 1;
        FileClass(kMsgDelete, 0, &old);
    }
    temp->spec = document->spec;
    std::memcpy(temp->utf8Name, document->utf8Name, sizeof temp->utf8Name);
    return 1;
}

void RecopyFileStuff(FileParamRec* temp)
{
    if (WStateHandle state = DocumentState())
        (**state).fileSpec = temp->spec;
    Handle notebook = GetCurrentNoteBook();
    if (NoteBookRec* nb = NotebookHeader(notebook))
        std::memcpy(nb->title, temp->utf8Name, size_t(temp->utf8Name[0]) + 1);
    SetNotebookTitle(notebook);
    SetDirty(0);
    if (GlobalDocList && (*GlobalDocList)->current >= 0 && (*GlobalDocList)->current < (*GlobalDocList)->count)
        (*GlobalDocList)->entries[(*GlobalDocList)->current].flags &= int16_t(~kDocFlagNew);
}

int16_t SaveItemDo(uint32_t)
{
    const DocWindow window = GetCurrentDocumentWindow();
    if (!window || !NotebookHeader(GetCurrentNoteBook()))
        return 0;
    CommitUndo(window);
    SendBeforeSave();
    if (ForcesSaveAs(window))
        return SaveAsItemDo(kSaveAsCommand);
    const SheetRef front = ShowFirstDataSheet(window);
    FileParamRec temp{}, document{};
    GetFilings(window, kSaveCommand, &temp, &document, nullptr);
    if (SaveToFile(&temp)) {
        if (SwapFiles(&temp, &document)) {
            EndTempFiles();
            RecopyFileStuff(&temp);
            ShowSheet(window, front);
            AddRecentItem(&temp.spec);
            SetNotebookTitle(GetCurrentNoteBook());
            return 1;
        }
        FileErrorAlert(kSaveFailedMessage,
                       std::string(reinterpret_cast<const char*>(document.utf8Name + 1), document.utf8Name[0]),
                       LastFileError);
    }
    EndTempFiles();   // the temporary file goes, whatever it holds; the document stays as it was
    ShowSheet(window, front);
    // The document could not be saved where it is: the user may choose another place.
    return CancelSaveAsDialog() ? SaveAsItemDo(kSaveAsCommand) : 0;
}

int16_t SaveAsItemDo(uint32_t command) { return SaveAsItemDoTo(command, nullptr); }

int16_t SaveAsItemDoTo(uint32_t, const FileParamRec* given)
{
    const DocWindow window = GetCurrentDocumentWindow();
    if (!window || !NotebookHeader(GetCurrentNoteBook()))
        return 0;
    int16_t result = 1;
    CommitUndo(window);
    SheetRef front = kNoSheet;
    GetFrontSheet(window, &front);
    if (WStateHandle state = GetWindowState(window); state && (**state).classProc)
        QVSendMessage((**state).classProc, kMsgBeforeSave, window, nullptr);
    FileParamRec temp{}, target{};
    if (!GetFilings(window, kSaveAsCommand, &temp, &target, given)) {
        result = 0;
    } else {
        ShowFirstDataSheet(window);
        SendBeforeSave();
        if (!temp.newName)
            temp.newName = target.spec.name;
        if (!SaveToFile(&temp)) {
            result = 0;
        } else {
            bool placed;
            if (FileAlreadyExists(&target)) {
                placed = SwapFiles(&temp, &target) != 0;
            } else {
                // A new name: the temporary file takes it; the rename never replaces what is there.
                FSpTakeModeOf(&temp.spec, &target.spec);
                FileParamRec rename = temp;
                rename.newName = target.utf8Name;
                rename.quiet = 1;
                {
                    const TemporaryItemScope blocked;   // renamed, it is no longer the temporary file
                    placed = FileClass(kMsgRename, window, &rename) != 0;
                }
                if (placed) {
                    temp.spec = target.spec;
                    std::memcpy(temp.utf8Name, target.utf8Name, sizeof temp.utf8Name);
                } else if (LastFileError == dupFNErr) {
                    // Another save gave the name a file meanwhile: that file is replaced whole, as a file
                    // there from the start would be (never anything but a regular file).
                    placed = SwapFiles(&temp, &target) != 0;
                }
            }
            if (!placed) {
                FileErrorAlert(kSaveFailedMessage,
                               std::string(reinterpret_cast<const char*>(target.utf8Name + 1), target.utf8Name[0]),
                               LastFileError);
                result = 0;
            } else {
                if (temp.versionCode == 70 || temp.versionCode == 0)
                    RecopyFileStuff(&temp);
                FileParamRec info = temp;
                info.quiet = 1;
                const OSType type = (target.fileFlags & kFileSavedVersion6) ? FOUR_CHAR_CODE("QVU6")
                                                                           : FOUR_CHAR_CODE("QVU7");
                if (FileClass(kMsgGetFileInfo, window, &info)
                    && (info.finderInfo.fdType != type || info.finderInfo.fdCreator != FOUR_CHAR_CODE("VAZ7"))) {
                    info.finderInfo.fdType = type;
                    info.finderInfo.fdCreator = FOUR_CHAR_CODE("VAZ7");
                    FileClass(kMsgSetFileInfo, window, &info);
                }
                AddRecentItem(&temp.spec);
            }
        }
    }
    EndTempFiles();
    ShowSheet(window, front);
    SetNotebookTitle(GetCurrentNoteBook());
    return result;
}
