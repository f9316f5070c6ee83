// FileCommands.cpp - the File menu's commands and the curve-fit definition files (see the header).
#include "shell/FileCommands.h"

#include "UI_Sources/UIFile/NavDialogs.h"
#include "UI_Sources/UIFile/NavServices.h"
#include "chart/objects/ChartAppend.h"
#include "core/DocList.h"
#include "core/ResourceStrings.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/Undo.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/layout/LayoutFiles.h"
#include "document/windows/library/LibraryOldFiles.h"
#include "document/windows/library/LibraryWindows.h"
#include "framework/AboutWindow.h"
#include "framework/Alerts.h"
#include "framework/AppendWindow.h"
#include "framework/ClassMessages.h"
#include "framework/FileClass.h"
#include "framework/InputUtilities.h"
#include "framework/WindowState.h"
#include "shell/EditCommands.h"
#include "shell/preferences/Preferences.h"
#include "shell/printing/Printing.h"
#include "shell/RecentItems.h"
#include "shell/SaveCommands.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/resources/Resources.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/ShowSheets.h"
#include "document/windows/BackgroundEditing.h"
#include "document/slides/SlideShow.h"
#include "document/slides/Slides.h"

#include <algorithm>
#include <cstring>
#include <string>

// Non-zero makes NewItemDo skip OpenDefault and start with a blank document, as holding Shift
// does.
int16_t NoLoadDefault = 0;
// One bit for each check box of the curve-fit open dialog. NSLoadProc maps its items 2 to 5 to
// bits 0 to 3, LoadHook maps items 12 and up to bits 0 and up.
int32_t QVLoadFlags = 0;
// The highest item number LoadHook treats as a check box; LoadCurve sets it from the item list
// before the dialog opens.
int16_t LoadItemCount = 0;
// The number in the next suggested curve file name. SaveCurve advances it only after a file was
// opened for writing, so a cancelled dialog does not use one up.
int32_t fileNum = 1;

namespace {

constexpr int16_t kFilingPromptList = 7777;
constexpr int16_t kRevertUnreadableMessage = 23;
constexpr int16_t kOpenPrompt = 1;
constexpr int16_t kOpenLibraryPrompt = 6;
constexpr int16_t kNewLibraryPrompt = 7;
constexpr int16_t kUntitledCurveFormat = 10;   // "Untitled Curve Fit #%i.qcf"
constexpr int16_t kLibraryOpenAlready = 76;
constexpr int16_t kLibraryNotCreated = 78;
constexpr int16_t kLibraryNotOpened = 82;
constexpr int16_t kCurveLoadItems = 6053;
constexpr int16_t kCurveClassicItems = 12101;
constexpr int16_t kCurveAreaHeight = 40;
constexpr int16_t kCurveAreaWidth = 400;
constexpr OSType kCustomItemSignature = FOUR_CHAR_CODE("cust");
constexpr OSType kCurveFileType = FOUR_CHAR_CODE("QCRV");
constexpr uint32_t kNewLibraryCommand = FOUR_CHAR_CODE("NWLB");

// A length-prefixed UTF-8 text cut on a character boundary to at most capacity bytes.
void CopyCut(unsigned char* out, size_t capacity, const std::string& text)
{
    // Steps back while the first byte left out is a UTF-8 continuation byte. For "abé" (4 bytes)
    // and capacity 3, byte 3 is a continuation, so n drops to 2 and "ab" is kept whole. Capacity
    // must not exceed 255, since the length goes into one byte, and out needs capacity + 1 bytes.
    size_t n = std::min(text.size(), capacity);
    while (n > 0 && n < text.size() && (uint8_t(text[n]) & 0xC0) == 0x80)
        --n;
    out[0] = uint8_t(n);
    std::memcpy(out + 1, text.data(), n);
}

std::string Text(const unsigned char* p) { return std::string(reinterpret_cast<const char*>(p + 1), p[0]); }

void SetPrompt(FileParamRec* record, int16_t item)
{
    Str255 prompt{};
    QVGetIndString(prompt, kFilingPromptList, item);
    CopyCut(record->prompt, sizeof record->prompt - 1, Text(prompt));   // the record holds 63
}

Handle gCurveItems;   // 'DITL' 6053 while the curve-fit open dialog runs

// A new document's window: 576,360 points high and 20,880 wide (in 1/256 point), the two view points,
// document kind.
WindowCreationRec NewDocumentCreationRec()
{
    WindowCreationRec record{};
    // The sizes are kept in 1/256 point: 576,360 * 256 is 147,548,160, which still fits a signed
    // 32-bit value.
    record.docHeight = 576360 * 256;
    record.docWidth = 20880 * 256;
    record.topInset = 36;
    record.leftInset = 0;
    record.labelHeight = 15;
    record.labelWidth = 30;
    record.kind = 1;
    return record;
}

}  // namespace

namespace {

// While a background is being edited, the user first says which background the pages use from then on
// (CheckBackgroundLink); false when the user declined, and the command then stops.
bool BackgroundCheck()
{
    if (!EditingBackground)
        return true;
    // The token in fromSheet holds both the id and the type of the sheet where editing started;
    // both are needed to ask about its background link.
    const SheetRef start = TokenToSheetRef(fromSheet);
    return CheckBackgroundLink(start.id, int16_t(TokenToType(fromSheet)), 1) == 0;
}

}  // namespace

int16_t LoadedDocCheck(MenuRef, uint32_t) { return GetCurrentDocumentWindow() != 0 ? 1 : 0; }

// The background question comes first because it is the one step that can decline; a pending
// append window is cancelled only after it. OpenDefault is tried before the blank document, and an
// answer of 0 from it falls through to the blank one.
int16_t NewItemDo(uint32_t)
{
    if (!BackgroundCheck())
        return 0;
    CancelAppendWind();
    int16_t made = 0;
    if (!NoLoadDefault && !ShiftKey())
        made = OpenDefault();
    if (!made) {
        WindowCreationRec record = NewDocumentCreationRec();
        made = DataWindClass(kMsgNew, 0, &record);
    }
    // The preferences may have a new document take the layouts of a layout file the user chooses.
    if (made && currentPrefs && ((**currentPrefs).documentFlags & kPrefsDocDefaultLayout))
        return DoTemplates(1);
    return made != 0 ? 1 : 0;
}

int16_t OpenItemDo(uint32_t)
{
    FileParamRec record{};
    SetPrompt(&record, kOpenPrompt);
    DataWindClass(kMsgGetFilingInfo, GetCurrentDocumentWindow(), &record);
    if (!FileClass(kMsgGetFile, GetCurrentDocumentWindow(), &record))
        return 0;
    return OpenItemDoEnd(&record);
}

// Takes a record that already names the file, so it does the opening without showing a dialog. A
// null record or a declined background question answers 0 before anything is changed.
int16_t OpenItemDoEnd(FileParamRec* record)
{
    if (!record || !BackgroundCheck())
        return 0;
    CancelAppendWind();
    const int16_t opened = LoadNotebook(record);
    // Only a file that really loaded enters the recent items.
    if (opened)
        AddRecentItem(&record->spec);
    return opened;
}

// The steps that can refuse (background, append, saving) all run before the undo record is
// committed and the close message is sent, so a refusal leaves the document open. data is passed
// on by address with the close message: CloseItemDo gives 0, RevertItemDo gives all bits set.
int16_t CloseNotebookDo(uint32_t data)
{
    if (!BackgroundCheck())
        return 0;
    CancelAppendWind();   // a pending append-data window ends first
    if (AppendingData)
        return 0;
    if (!RequestSaving(false))
        return 0;
    const DocWindow window = GetCurrentDocumentWindow();
    WStateHandle state = GetWindowState(window);
    if (!state)
        return 0;
    // From here on nothing returns early, so the pending action can be made final.
    CommitUndo(window);
    // A running show draws the document's pages: it ends before they go.
    EndSlideShow();
    // The sorter's views take the close message as their sheet's close (with the sheet's record): the
    // document window closes through the data window's class, their parent.
    ProcPtr classProc = (**state).classProc;
    if (classProc == ProcedureID(SorterClass) || classProc == ProcedureID(SlideClass))
        classProc = ProcedureID(DataWindClass);
    QVSendMessage(classProc, kMsgClose, window, &data);
    Stop_Watch(0);
    return 1;
}

int16_t RevertItemCheck(MenuRef, uint32_t)
{
    // A notebook that was never saved has no file to go back to, and an unchanged one has nothing
    // to throw away.
    return GetCurrentDocumentWindow() && !AppendingData && !IsNotebookNew(GetCurrentDocumentWindow()) && CheckIfDirty()
               ? 1
               : 0;
}

// Reverting is a close without saving followed by a fresh load of the same file. The file is
// opened once as a test before the close, so an unreadable file costs the user nothing: the open
// document stays, with its front sheet and its changed mark restored.
int16_t RevertItemDo(uint32_t)
{
    const DocWindow window = GetCurrentDocumentWindow();
    Handle notebook = GetCurrentNoteBook();
    const NoteBookRec* nb = NotebookHeader(notebook);
    if (!window || !nb)
        return 0;
    Str255 title;
    // The title is copied out, so the dialog does not work on a pointer into the notebook's own
    // data.
    std::memcpy(title, nb->title, sizeof title);
    if (!NSDoRevert(title) || !BackgroundCheck())
        return 0;
    CancelAppendWind();
    SetDirty(0);   // closing below does not ask to save what is thrown away
    SheetRef front = kNoSheet;
    // The front sheet is remembered for giveUp before the current data sheet is brought forward.
    GetFrontSheet(window, &front);
    if (const SheetRec* sheet = CurrentSheet(notebook))
        SetFrontSheet(window, notebook, SheetRef{sheet->id, kSheetData});
    FileParamRec record{};
    // The file's details are taken while the notebook still exists; LoadNotebook needs them after
    // the close.
    GetFileStuffFromNotebook(&record);
    auto giveUp = [&]() {
        SetFrontSheet(window, GetCurrentNoteBook(), front);
        SetDirty(1);
        return int16_t(0);
    };
    record.quiet = 1;
    if (!FileClass(kMsgOpenFile, window, &record)) {
        OKAlert(kRevertUnreadableMessage);
        return giveUp();
    }
    // The test opening is closed again and its reference number cleared below, so that
    // LoadNotebook starts from a record with no open file.
    FileClass(kMsgCloseFile, window, &record);
    record.quiet = 0;
    record.refNum = 0;
    // The close can still be refused, for instance while data is being appended; giveUp then marks
    // the document changed again.
    if (!CloseNotebookDo(static_cast<uint32_t>(-1)))
        return giveUp();
    return LoadNotebook(&record);
}

int16_t UserSignatureItemDo(uint32_t) { return UserSignatureDialog(GetCurrentDocumentWindow()) ? 1 : 0; }

// Opens or creates a library, depending on the command. After the dialog there are two paths:
// older libraries go to OpenALibrary by name and folder, version-7 ones are opened here and handed
// to the library class with their open file.
int16_t OpenLibraryDo(uint32_t command)
{
    const DocWindow front = GetCurrentDocumentWindow();
    FileParamRec record{};
    LibOpenRec library{};
    LibClass(kMsgGetFilingInfo, 0, &record);
    const bool create = command == kNewLibraryCommand;
    SetPrompt(&record, create ? kNewLibraryPrompt : kOpenLibraryPrompt);
    if (!FileClass(create ? kMsgPutFile : kMsgGetFile, front, &record))
        return 0;
    // Checked before anything is created, so that choosing the name of an open library in the save
    // dialog does not replace its file.
    if (IsLibraryOpen(record.utf8Name)) {
        OKAlert(kLibraryOpenAlready);
        return 0;
    }
    // The save dialog's older-format choice makes a resource-file library, else a version-7 one.
    const bool oldFormat = create && (record.fileFlags & kFileLibrarySavedVersion6);
    if (create && !(oldFormat ? MakeNewLibrary(&record) : MakeNewV7Library(&record))) {
        OKAlert(kLibraryNotCreated);
        return 0;
    }
    // A library just created has the format chosen in the dialog; for an existing one the file
    // itself is examined.
    const bool version7 = create ? !oldFormat : IsVersion7Library(&record);
    if (!version7)   // an old library: its resource map is read from the file or the sidecar beside it
        return OpenALibrary(record.spec.name, record.spec.vRefNum, record.spec.parID) ? 1 : 0;
    record.quiet = 1;
    record.fileFlags |= kFileNoByteOrder;   // the library reader converts its own bytes
    library.oldFormat = version7 ? 0 : 1;
    if (!FileClass(version7 ? kMsgOpenFile : kMsgOpenResFile, front, &record)) {
        OKAlert(kLibraryNotOpened);
        return 0;
    }
    // The open file's reference number goes to the new library window. The file is closed here
    // only when LibClass answers 0.
    library.refNum = record.refNum;
    library.readOnly = record.readOnly;
    library.spec = record.spec;
    std::memcpy(library.title, record.utf8Name, size_t(record.utf8Name[0]) + 1);
    if (LibClass(kMsgNew, 0, &library))
        return 1;
    // No window took the library: its file is closed again.
    if (version7)
        FileClass(kMsgCloseFile, front, &record);
    else
        CloseResFile(record.refNum);
    OKAlert(kLibraryNotOpened);
    return 0;
}

// Writes to a temporary file first and puts it in the target's place only when write answered
// true, so a failed write leaves the existing file as it was. write must open, fill and close the
// file itself, because the swap or rename follows at once. A null target or an empty write answers
// false.
bool WriteFileBeside(FileParamRec* target, const std::function<bool(FileParamRec* temp)>& write)
{
    if (!target || !write)
        return false;
    FileParamRec temp = *target;
    MakeTempFileStuff(&temp, false);
    // This flag tells whether a temporary file could be set up; without it there is nothing to
    // write to.
    if (!(temp.fileFlags & kFileSaveTemporary)) {
        EndTempFiles();
        return false;
    }
    temp.fileFlags &= ~kFileSaveTemporary;   // the writer opens and fills the file itself
    temp.fileType = target->fileType;
    temp.fileCreator = target->fileCreator;
    temp.quiet = 1;
    temp.finderInfo = FInfo{};
    temp.finderInfo.fdType = target->fileType;
    temp.finderInfo.fdCreator = target->fileCreator;
    FileClass(kMsgSetFileInfo, 0, &temp);   // a volume without Finder information goes by the name
    bool placed = write(&temp);
    if (placed) {
        FileParamRec there = *target;
        there.quiet = 1;
        if (FileClass(kMsgExists, 0, &there)) {
            // An existing file trades places with the new one, so the old contents end up under
            // the temporary name and go with EndTempFiles. The target then takes over the
            // resulting location.
            placed = SwapFiles(&temp, &there) != 0;
            if (placed)
                target->spec = there.spec;
        } else {
            // A new name: the temporary file takes it (never replacing a file that appeared meanwhile).
            FSpTakeModeOf(&temp.spec, &target->spec);
            FileParamRec rename = temp;
            rename.newName = target->utf8Name;
            rename.quiet = 1;
            placed = FileClass(kMsgRename, 0, &rename) != 0;
        }
    }
    EndTempFiles();   // what is still under the temporary name goes
    return placed;
}

void SuggestedCurveFileName(unsigned char* out, int32_t number)
{
    Str255 format{};
    QVGetIndString(format, kFilingPromptList, kUntitledCurveFormat);
    // A string without "%i" would leave no place for the number, so the built-in pattern replaces
    // it. With number 3 the built-in pattern gives "Untitled Curve Fit #3.qcf"; the + 2 skips the
    // two characters of "%i".
    std::string pattern = Text(format);
    if (pattern.find("%i") == std::string::npos)
        pattern = "Untitled Curve Fit #%i.qcf";
    const size_t at = pattern.find("%i");
    CopyCut(out, 255, pattern.substr(0, at) + std::to_string(number) + pattern.substr(at + 2));
}

void SaveCurve(Handle data)
{
    if (!data)
        return;
    FileParamRec record{};
    record.fileCreator = kAppCreator;
    record.fileType = kCurveFileType;
    SuggestedCurveFileName(record.utf8Name, fileNum);
    if (!FileClass(kMsgPutFile, GetCurrentDocumentWindow(), &record))
        return;
    // The put-file message worked on this same record, so type and creator are set again before
    // the file is made from it.
    record.fileCreator = kAppCreator;
    record.fileType = kCurveFileType;
    WriteFileBeside(&record, [data](FileParamRec* temp) {
        temp->fileFlags |= kFileNoByteOrder;   // the bytes go as they are
        temp->quiet = 0;
        if (!FileClass(kMsgOpenFile, 0, temp))
            return false;
        ++fileNum;   // the number is taken once a file was opened for writing
        const Size size = GetHandleSize(data);
        temp->dataIsHandle = 1;
        temp->dataRef.handle = data;
        temp->byteCount = int32_t(size);
        // The write must report the full size back in byteCount; a short count is a failure even
        // when the message succeeded. The end of file is then set to the same size, and a failed
        // close also counts, so only a complete file takes the target's place.
        bool written = FileClass(kMsgWrite, 0, temp) != 0 && temp->byteCount == int32_t(size);
        if (written) {
            temp->logicalEOF = int32_t(size);
            written = FileClass(kMsgSetEOF, 0, temp) != 0;
        }
        const bool closed = FileClass(kMsgCloseFile, 0, temp) != 0;
        // The handle stays the caller's; the record only drops its reference.
        temp->dataRef.handle = Handle();
        return written && closed;
    });
}

// Runs the open dialog and returns the file's bytes in a new handle that the caller owns, or a
// null handle on cancel, failed open or short read. The check box flags travel through QVLoadFlags
// because the dialog callback gets no user data, and they are written back even when the user
// cancels.
Handle LoadCurve(int32_t* flags)
{
    FileParamRec record{};
    QVLoadFlags = flags ? *flags : 0;
    LoadItemCount = 0;
    if (Handle items = GetResource(FOUR_CHAR_CODE("DITL"), kCurveClassicItems); items && GetHandleSize(items) >= 2) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(*items);
        // Bytes 00 0D give 13 + 1 = 14, so LoadHook would treat items 12 to 14 as check boxes, for
        // bits 0 to 2.
        LoadItemCount = int16_t(((bytes[0] << 8) | bytes[1]) + 1);   // big-endian: the item count less one
    }
    record.typeCount = 1;
    record.typeList[0] = kCurveFileType;
    // Files here carry no type of their own, so the dialog also offers ".qcf" names.
    NSGetFile(&record, CurveFitFilesFilter, NSLoadProc, nullptr, nullptr);
    Handle result;
    if (record.good) {
        record.fileFlags |= kFileNoByteOrder;
        if (FileClass(kMsgOpenFile, 0, &record)) {
            Handle bytes = NewHandle(0);
            record.dataIsHandle = 1;
            record.dataRef.handle = bytes;
            // Asks for the whole file; a different count after reading means it was not read
            // completely, and the handle is disposed.
            record.byteCount = record.logicalEOF;
            if (bytes && FileClass(kMsgRead, 0, &record) && record.byteCount == record.logicalEOF)
                result = bytes;
            else if (bytes)
                DisposeHandle(bytes);
            FileClass(kMsgCloseFile, 0, &record);
        }
    }
    if (flags)
        *flags = QVLoadFlags;
    return result;
}

void NSLoadProc(NavEventCallbackMessage selector, NavCBRec* parms, void*)
{
    if (!parms)
        return;
    switch (selector) {
    case kNavCBCustomize:
        // The dialog may ask about its custom area repeatedly, so the size is set only while
        // bottom is still 0. A top of 100 and left of 10 give bottom 140 and right 410.
        if (parms->customRect.top != 0 && parms->customRect.bottom == 0) {
            parms->customRect.bottom = int16_t(parms->customRect.top + kCurveAreaHeight);
            parms->customRect.right = int16_t(parms->customRect.left + kCurveAreaWidth);
        }
        break;
    case kNavCBStart: {
        Handle items = GetResource(FOUR_CHAR_CODE("DITL"), kCurveLoadItems);
        if (!items)
            break;   // the area stays empty
        // Kept in a global because the dialog is given its address and the list must last until
        // the terminate message, which releases it even if adding the controls failed.
        gCurveItems = items;
        if (NavCustomControl(parms->context, kNavCtlAddControlList, &gCurveItems) != noErr)
            break;
        DialogRef dialog = GetDialogFromWindow(parms->window);
        DialogItemIndex first = 0;
        NavCustomControl(parms->context, kNavCtlGetFirstControlID, &first);
        ControlRef control = 0;
        // The added items follow the dialog's own, so item n of this list is dialog item first +
        // n: with first at 9, item 2 is number 11. Each control's id carries the list's number.
        for (int16_t item = 1; dialog && first + item <= CountDITL(dialog); ++item)
            if (GetDialogItemAsControl(dialog, int16_t(first + item), &control) == noErr) {
                const ControlID id = {kCustomItemSignature, item};
                SetControlID(control, &id);
                // Items 2 to 5 show bits 0 to 3: flags of 5 (binary 0101) check items 2 and 4.
                if (item >= 2 && item <= 5)
                    SetControl32BitValue(control, (QVLoadFlags >> (item - 2)) & 1);
            }
        break;
    }
    case kNavCBEvent: {
        const auto* event = static_cast<const EventRecord*>(parms->eventData.eventDataParms);
        if (!event || event->what != mouseDown)
            break;
        ControlRef control = 0;
        const int16_t item = GetNSItemHandle(parms, &control);
        if (item < 2 || item > 5 || !control)
            break;
        // The bit is flipped first and the check box is then set from it, so the two cannot drift
        // apart.
        QVLoadFlags ^= int32_t(1) << (item - 2);
        SetControl32BitValue(control, (QVLoadFlags >> (item - 2)) & 1);
        break;
    }
    case kNavCBTerminate:
        if (gCurveItems) {
            ReleaseResource(gCurveItems);
            gCurveItems = Handle();
        }
        break;
    default:
        break;
    }
}

void LoadHook(int16_t item, DialogRef dialog)
{
    if (!dialog)
        return;
    const auto show = [dialog](int16_t which) {
        ControlRef control = 0;
        if (GetDialogItemAsControl(dialog, which, &control) == noErr && control)
            SetControl32BitValue(control, (QVLoadFlags >> (which - 12)) & 1);
    };
    // Item -1 sets every check box from the flags; an item from 12 up flips its own bit and is
    // then shown. Item 14, for example, flips bit 2, and the limit of 32 keeps the shift within
    // the flags' width.
    if (item == -1) {
        for (int16_t which = 12; which <= LoadItemCount; ++which)
            show(which);
    } else if (item >= 12 && item <= LoadItemCount && item - 12 < 32) {
        QVLoadFlags ^= int32_t(1) << (item - 12);
        show(item);
    }
}

int16_t SlideShowItemDo(uint32_t) { return StartSlideShow(GetCurrentDocumentWindow()); }
// Without a document window it stops here, before CloseNotebookDo could cancel a pending append
// window.
int16_t CloseItemDo(uint32_t) { return GetCurrentDocumentWindow() ? CloseNotebookDo(0) : 0; }
int16_t CloseItemCheck(MenuRef, uint32_t) { return 0; }

void GetFilingPrompt(unsigned char* out)
{
    if (!out)
        return;
    std::string text;
    // The prompt is strings 5, 8 and 4 joined in that order, then cut to 63 bytes, so out must
    // have room for 64.
    for (const int16_t item : {5, 8, 4}) {
        Str255 part{};
        QVGetIndString(part, kFilingPromptList, item);
        text += Text(part);
    }
    CopyCut(out, 63, text);
}

int16_t AboutItemDo(uint32_t)
{
    TheAboutBox();
    return 1;
}
