// NavServices.cpp - the questions and file dialogs of opening and saving documents (see the header).
#include "UI_Sources/UIFile/NavServices.h"

#include "UI_Sources/UIFile/DataLinks.h"
#include "UI_Sources/UIFile/LinkFile.h"
#include "UI_Sources/UIFile/NotebookFile.h"
#include "core/DocList.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/NewDocument.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/SheetMenus.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "document/notebook/sheetwindow/SheetSelection.h"
#include "drawing/elements/placed/MovieClass.h"
#include "core/ResourceStrings.h"
#include "framework/AppendWindow.h"
#include "framework/Alerts.h"
#include "chart/objects/ChartObjects.h"
#include "chart/objects/ChartUpdate.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/files/Navigation.h"
#include "framework/ClassMessages.h"
#include "framework/FileClass.h"
#include "framework/StringUtilities.h"
#include "framework/WindowState.h"
#include "shell/FileCommands.h"
#include "shell/scripting/ScriptingDefaults.h"
#include "shell/ShellUtilities.h"
#include "toolbox/intl/TextEncoding.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {
constexpr int16_t kSaveChangesMessage = 1;
constexpr int16_t kRevertMessage = 14;
constexpr int16_t kInterfaceTexts = 4000;
constexpr int16_t kDefaultDocumentName = 5;
constexpr int16_t kUntitledNames = 997;

// The window of a document read from a file: 32,000 rows of 18 points by 256 columns of 80 points, the view
// points of the data sheet, document kind.
WindowCreationRec OpenedDocumentCreationRec(const FileParamRec* record)
{
    WindowCreationRec creation{};
    // The extents are points times 256: 32,000 rows x 18 points = 576,000, x 256 = 147,456,000
    // here, and 256 columns x 80 points = 20,480, x 256 = 5,242,880 for the width.
    creation.docHeight = 147456000;
    creation.docWidth = 5242880;
    creation.topInset = 36;
    creation.leftInset = 0;
    creation.labelHeight = 15;
    creation.labelWidth = 30;
    creation.kind = 1;
    CopyFileName(record, creation.title);
    return creation;
}
}  // namespace

// Answers 1 to save, -1 to go on without saving and 0 to cancel; quitting only picks which form of
// the system question is shown.
int16_t NSAskSave(const char* name, int16_t quitting)
{
    if (NoOneToAnswer()) {
        // Logged, never shown: a windowless request's own document is closed unsaved; with no one at the
        // display the question is cancelled, so nothing is saved or closed.
        return ThreeAlert(kSaveChangesMessage, name ? name : "") == -1 ? 0 : -1;
    }
    NavDialogCreationOptions options;
    NavGetDefaultDialogCreationOptions(&options);
    // A null or empty name leaves the field null, which is why the release further down tests it:
    // CFRelease must not be given null.
    options.saveFileName = name && *name ? CFStringCreateWithCString(nullptr, name, kCFStringEncodingUTF8) : nullptr;
    // The question in the application's own words, as its alert would ask it.
    const std::string question = AlertMessageText(kSaveChangesMessage, name ? name : "");
    options.message = CFStringCreateWithCString(nullptr, question.c_str(), kCFStringEncodingUTF8);
    NavDialogRef dialog = nullptr;
    // Starts as cancel, so a dialog that can't be created, or whose run fails, counts as a cancel
    // and never as leave to discard changes.
    int16_t answer = 0;
    if (NavCreateAskSaveChangesDialog(&options,
                                      quitting ? kNavSaveChangesQuittingApplication : kNavSaveChangesClosingDocument,
                                      nullptr, nullptr, &dialog) == noErr) {
        if (NavDialogRun(dialog) == noErr)
            switch (NavDialogGetUserAction(dialog)) {
            case kNavUserActionSaveChanges: answer = 1; break;
            case kNavUserActionDontSaveChanges: answer = -1; break;
            default: answer = 0; break;
            }
        NavDialogDispose(dialog);
    }
    // Both strings came from Create calls, so this function owns them and releases them on the
    // success and failure paths alike, once the dialog is gone.
    if (options.saveFileName)
        CFRelease(options.saveFileName);
    if (options.message)
        CFRelease(options.message);
    return answer;
}

// Copies the length byte and that many bytes, so "abc" moves 4 bytes. No terminating zero is
// added, and the destination needs room for up to 256 bytes. A null on either side does nothing.
void CopyFileName(const FileParamRec* record, unsigned char* name)
{
    if (record && name)
        std::memcpy(name, record->utf8Name, size_t(record->utf8Name[0]) + 1);
}

// Writes into the current notebook, whichever window is passed; the window serves only to find a
// view state when the notebook has no valid one. The document must therefore be current before
// this is called.
void CopyFileRefToWindow(const FileParamRec* record, DocWindow window)
{
    Handle notebook = GetCurrentNoteBook();
    NoteBookRec* nb = NotebookHeader(notebook);
    if (!record || !nb)
        return;
    if (record->readOnly)
        nb->options |= kNotebookFromOldFormat;
    WStateHandle state(nb->sheetViewState);
    if (!state || !IsValidHdl(state))
        state = GetWindowState(window);
    if (state)
        (**state).fileSpec = record->spec;
    // The header pointer is taken again because it points at data reached through a handle, and
    // the calls since the first lookup may have moved that block.
    nb = NotebookHeader(notebook);
    std::memcpy(nb->title, record->utf8Name, size_t(record->utf8Name[0]) + 1);
}

// Runs in three stages: read the file, make a window for the notebook read, then tie the two
// together. Answers 1 also when the file was already open and merely came to the front, 0 on a
// null record or when the read or the window fails.
int16_t LoadNotebook(FileParamRec* record)
{
    if (!record)
        return 0;
    if (const DocWindow open = FileIsOwned(&record->spec)) {
        // Appending is called off only when another document is about to come forward; reopening
        // the current one leaves it alone.
        if (open != GetCurrentDocumentWindow())
            CancelAppendWind();
        ShowWindow(WindowRef(open));
        SelectWindow(WindowRef(open));
        // Showing the window is not enough: the document list has its own current entry, so the
        // entry holding this window is looked up and switched to. A negative index ends the walk.
        for (int16_t index = NextDocIndex(-1); index >= 0; index = NextDocIndex(index))
            if ((*GlobalDocList)->entries[index].window == open)
                SwitchToDoc(index);
        return 1;
    }
    if (record->utf8Name[0] == 0) {
        // A caller that named only the file: the document is named after it.
        FSRef ref{};
        HFSUniStr255 name{};
        if (FSpMakeFSRef(&record->spec, &ref) == noErr
            && FSGetCatalogInfo(&ref, kFSCatInfoNone, nullptr, &name, nullptr, nullptr) == noErr) {
            // UTF-8 can take more bytes than the name has UTF-16 units, and the length byte holds
            // at most 255: 100 units of three-byte characters make 300 bytes, of which 255 are
            // kept.
            const std::string utf8 = toolbox_intl::UTF8FromUTF16(
                std::u16string(reinterpret_cast<const char16_t*>(name.unicode), std::min<size_t>(name.length, 255)));
            record->utf8Name[0] = uint8_t(std::min<size_t>(utf8.size(), 255));
            std::memcpy(record->utf8Name + 1, utf8.data(), record->utf8Name[0]);
        }
    }
    if (!DataWindClass(kMsgRead, GetCurrentDocumentWindow(), record))
        return 0;
    WindowCreationRec creation = OpenedDocumentCreationRec(record);
    // A record no filing information filled opens as a document of the current version.
    const int16_t version = record->versionCode ? record->versionCode : int16_t(70);
    // For this message the window argument carries the version code, such as 70, and not a window.
    // The new window comes back in creation.window, so success needs both a nonzero result and
    // that field filled.
    if (!DataWindClass(kMsgOld, DocWindow(uint16_t(version)), &creation) || !creation.window) {
        // The window could not be made: the notebook read goes again.
        if (Handle notebook = LoadedNoteBook) {
            // The global is cleared first so that nothing running during the disposal can reach
            // the dying notebook through it. The parts go before the handle, since they are found
            // through it.
            LoadedNoteBook = nullptr;
            DisposeNotebookParts(notebook);
            DisposeHandle(notebook);
        }
        return 0;
    }
    // The title and file go into the notebook before SetNotebookTitle is called, the same order
    // OpenDefault keeps when it renames the document.
    CopyFileRefToWindow(record, creation.window);
    SetNotebookTitle(GetCurrentNoteBook());
    ConvertOldChartTypes();
    GetAllQuickTimeObjects(record);
    // Linked files that changed since the save are read again (after the trust question), now that the
    // window knows its file: a link is found relative to its document. The charts follow their new cells.
    if (CheckAllLinks())
        UpdateAll(1, 1);
    return 1;
}

// Looks for the default document by its resource name in the folder that holds the application,
// loads it through LoadNotebook, then takes away its name and file. Answers 0, leaving the
// untitled count alone, when any step up to the load fails.
int16_t OpenDefault()
{
    FileParamRec record{};
    // Comes before the name, flags and quiet setting are written, so that filling the record can't
    // overwrite them.
    DataWindClass(kMsgGetFilingInfo, 0, &record);
    FSRef folder{};
    if (GetAppPackageParentDir(&folder) != noErr)
        return 0;
    QVGetIndString(record.utf8Name, kInterfaceTexts, kDefaultDocumentName);
    record.fileFlags = kFileDefaultDocument;
    if (record.utf8Name[0] == 0)
        return 0;
    const std::u16string units = toolbox_intl::UTF16FromUTF8(
        std::string(reinterpret_cast<const char*>(record.utf8Name + 1), record.utf8Name[0]));
    // Counted in UTF-16 units, not bytes: a 12-unit name copies 24 bytes, and the file lookup
    // below is given 12.
    const size_t length = std::min<size_t>(units.size(), 255);
    std::memcpy(record.unicodeName, units.data(), length * 2);
    FSRef file{};
    if (FSMakeFSRefUnicode(&folder, length, record.unicodeName, 0xFFFF, &file) != noErr
        || FSGetCatalogInfo(&file, kFSCatInfoNone, nullptr, nullptr, &record.spec, nullptr) != noErr)
        return 0;
    record.quiet = 1;
    if (!FileClass(kMsgExists, 0, &record) || !LoadNotebook(&record))
        return 0;
    // The default document opens as the next untitled document, no longer tied to its file.
    Handle notebook = GetCurrentNoteBook();
    // Raised before the title is built, so a count of 0 gives number 1 and the next document gets
    // 2. Without a document list the number is 1.
    if (GlobalDocList)
        ++(*GlobalDocList)->untitledCount;
    // The resource text is used as a printf format with a single int argument, so an edited or
    // translated text must keep to one integer conversion; a missing or empty text falls back to
    // the English one.
    const char* format = GetCString(kUntitledNames, 1);
    char title[256];
    std::snprintf(title, sizeof title, (format && *format) ? format : "Untitled %d",
                  GlobalDocList ? (*GlobalDocList)->untitledCount : 1);
    if (NoteBookRec* nb = NotebookHeader(notebook)) {
        const size_t n = std::min<size_t>(std::strlen(title), 255);
        nb->title[0] = uint8_t(n);
        std::memcpy(nb->title + 1, title, n);
        WStateHandle state(nb->sheetViewState);
        // Undoes what CopyFileRefToWindow stored during the load: a zero length byte empties the
        // file name, while the rest of the spec stays as it was.
        if (state && IsValidHdl(state))
            (**state).fileSpec.name[0] = 0;
    }
    SetNotebookTitle(notebook);
    if (GlobalDocList && (*GlobalDocList)->current >= 0)
        (*GlobalDocList)->entries[(*GlobalDocList)->current].flags |= kDocFlagNew;
    SetDirty(0);
    return 1;
}

int16_t NSDoRevert(const unsigned char* title)
{
    // The title is length-prefixed without a terminating zero, so it passes through a string
    // before the alert gets it as a C string; a null title asks with an empty name.
    const std::string text = title ? std::string(reinterpret_cast<const char*>(title + 1), title[0]) : std::string();
    return YesNoAlert(kRevertMessage, text.c_str()) ? 1 : 0;
}

// With a default document named, it must already be open, otherwise the answer is 0 and the
// notebook stays null. With none named, a new document is made and becomes the target.
DocWindow SelectDefaultDocument(Handle* notebook)
{
    if (notebook)
        *notebook = Handle();
    FSSpec document{};
    DefaultDocument(nullptr, &document);
    DocWindow window = 0;
    if (document.name[0] != 0) {
        // A default document that is not open is not opened: the script names one it opened itself.
        window = FileIsOwned(&document);
        if (!window)
            return 0;
        if (window != GetCurrentDocumentWindow())
            CancelAppendWind();
        ShowWindow(WindowRef(window));
        SelectWindow(WindowRef(window));
        // The list is switched as well as the window, because later calls such as
        // GetCurrentNoteBook work on the current document; a window not in the list skips this.
        const int16_t index = GetDocumentIndexForQVDocWindow(window);
        if (index >= 0)
            SwitchToDoc(index);
    } else {
        NewItemDo(FOUR_CHAR_CODE("new "));
        window = GetCurrentDocumentWindow();
    }
    if (notebook && window)
        *notebook = GetNoteBookForQVWindow(window);
    return window;
}

namespace {

// The default sheet (kind 1) or page (kind 3) of the default document brought to the front: its id, or -1
// with window and notebook null.
int16_t SelectDefaultView(int16_t kind, DocWindow* window, Handle* notebook)
{
    Str255 name{};
    if (window)
        *window = 0;
    if (notebook)
        *notebook = Handle();
    if (!SelectDefaultDocument(nullptr))
        return -1;
    if (kind == kSheetMenuData)
        DefaultSheet(nullptr, name, 255);
    else
        DefaultPage(nullptr, name, 255);
    // An empty name means no default was set, so whatever view is current is kept; a named view
    // that can't be picked ends with -1 while both outputs are still null.
    if (name[0] != 0 && DoPickSheetByName(kind, name) <= 0)
        return -1;
    // Read only after the document and view have been chosen, since either step can change which
    // window is current.
    const DocWindow current = GetCurrentDocumentWindow();
    Handle book = GetCurrentNoteBook();
    NoteBookRec* header = NotebookHeader(book);
    if (!current || !header)
        return -1;
    if (window)
        *window = current;
    if (notebook)
        *notebook = book;
    // A sheet's id is kept in the notebook header, a page's in the state of its window, hence the
    // two sources.
    if (kind == kSheetMenuData)
        return header->currentSheetId;
    WStateHandle state = GetWindowState(current);
    return state ? (**state).drawingID : int16_t(-1);
}

}  // namespace

int16_t SelectDefaultDataSheet(DocWindow* window, Handle* notebook)
{
    return SelectDefaultView(kSheetMenuData, window, notebook);
}

int16_t SelectDefaultChartPage(DocWindow* window, Handle* notebook)
{
    return SelectDefaultView(kSheetMenuDrawing, window, notebook);
}

int16_t SelectDefaultChart(DocWindow* window, Handle* notebook, int16_t* page)
{
    const int16_t id = SelectDefaultChartPage(window, notebook);
    // Receives -1 when no page could be selected.
    if (page)
        *page = id;
    return 0;
}

int16_t SelectDefaultCells(int32_t top, int32_t left, int32_t bottom, int32_t right)
{
    constexpr int16_t kNoSheet = 1105;
    DocWindow window = 0;
    Handle notebook;
    const int16_t id = SelectDefaultDataSheet(&window, &notebook);
    SheetRec* sheet = id >= 0 && notebook ? SheetToPtr(notebook, id) : nullptr;
    // When the default sheet can't be had, the current notebook's sheet is used instead; the error
    // code is returned only if that is missing too.
    if (!sheet)
        sheet = CurrentSheet(GetCurrentNoteBook());
    if (!sheet)
        return kNoSheet;
    // Script coordinates are 32-bit and the selection takes 16-bit ones. Clamping turns 40,000
    // into 32,767, where a plain cast would wrap it to -25,536.
    auto pin = [](int32_t v) { return int16_t(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX)); };
    return SetCellSelection(sheet, pin(top), pin(left), pin(bottom), pin(right));
}
