// NotebookFile.cpp - a document file into a new notebook and the current notebook into a file (see the header).
#include "UI_Sources/UIFile/NotebookFile.h"

#include "UI_Sources/UIFile/LinkFile.h"
#include "chart/objects/ChartObjects.h"
#include "core/DocList.h"
#include "core/SparseList.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/sheetwindow/DataWindow.h"
#include "drawing/core/FontRefs.h"
#include "fileio/documents/NotebookImage.h"
#include "fileio/formulas/FormulaConverter.h"
#include "fileio/memory/QVIOMemManager.h"
#include "fileio/streams/FileIdentifier.h"
#include "fileio/text/TextConverter.h"
#include "formula/CalcList.h"
#include "framework/Alerts.h"
#include "framework/FileErrors.h"
#include "framework/StringUtilities.h"
#include "framework/Utilities.h"
#include "framework/WindowState.h"
#include "shell/printing/Printing.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/files/TemporaryItems.h"
#include "toolbox/intl/ScriptManager.h"
#include "toolbox/windows/Nibs.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// Moves documents between files and notebook handles. FileToNotebook calls WrapperRead, which
// identifies the file and reads it with the matching text conversion, then repairs the result by
// file version and leaves it in LoadedNoteBook, with the file's summary in head. NotebookToFile
// puts the current notebook into its stored form, has WrapperWrite write it, then puts the working
// state back. Column formulas cross through two shared bridges whose calculation list is set just
// for the length of one read or write, so reads must not nest, nor writes. Allocation can move a
// notebook, so its header pointer is fetched again after calls that allocate.
Handle LoadedNoteBook = nullptr;
FileHeadRec head{};
// 1 while the old-format message may still appear; fileLibMsgHandler clears it when the user ticks
// the check box, and FileToNotebook tests it before showing the message.
uint8_t showFileLibMsg = 1;

namespace {

// 3074 bytes, the smallest notebook handle FileToNotebook accepts; anything shorter is reported as
// a failed read.
constexpr Size kNotebookAndOneSheet = 1908 + 1166;
constexpr int16_t kDrawRecSize = sizeof(DrawRec);
constexpr int16_t kPageNamesList = 1299;
constexpr int16_t kPlainPageName = 15;
constexpr OSType kDocumentType = FOUR_CHAR_CODE("QVU7");
constexpr OSType kDocumentType6 = FOUR_CHAR_CODE("QVU6");
constexpr OSType kDocumentCreator = FOUR_CHAR_CODE("VAZ7");

// The notebook's window blocks and blind data share the words after its link list (memory form).
Handle& BlindDataOf(NoteBookRec* nb) { return *reinterpret_cast<Handle*>(&nb->reserved9[1]); }

// Gives an empty string when the path cannot be made, which includes a path too long for the
// buffer; WrapperRead turns that into fnfErr.
std::string PathOfRef(const FSRef& ref)
{
    UInt8 path[1024];
    if (FSRefMakePath(&ref, path, sizeof path) != noErr)
        return {};
    return reinterpret_cast<const char*>(path);
}

// The plain page name: item 15 of 'STR#' 1299 with number in place of its one integer argument, at most
// 63 bytes, length-prefixed into name.
void NamePlainPage(unsigned char* name, int number)
{
    const char* format = GetCString(kPageNamesList, kPlainPageName);
    char text[256];
    // A missing or empty resource string falls back to "Page %d", so number 3 then gives the bytes
    // "Page 3" behind a length byte of 6.
    std::snprintf(text, sizeof text, (format && *format) ? format : "Page %d", number);
    const size_t length = std::min<size_t>(std::strlen(text), 63);
    name[0] = uint8_t(length);
    std::memcpy(name + 1, text, length);
}

// -31114 is WrapperRead's answer for a file no probe recognised and gets its own wording; other
// statuses share the general read message.
void ShowReadError(int32_t status)
{
    ErrorNumAlert(status == -31114 ? kNotADocumentMessage : kReadFailedMessage, status);
}

// The formula bridge of the calculation list a read fills or a write reads.
struct FormulaBridge {
    Handle calcList;
    void Set(int column, int sheet, Handle formula)
    {
        // Without a list the formula is dropped. That is the case while a file in an older format
        // is read, since WrapperRead makes a list just for common files.
        if (calcList)
            SetColumnFormulaInCalcList(int16_t(sheet), int16_t(column), formula, calcList);
    }
    Handle Get(int column, int sheet)
    {
        return calcList ? GetColumnFormulaInCalcList(int16_t(sheet), int16_t(column), calcList) : Handle();
    }
};
// These live for the whole run because the library keeps a pointer to them inside the installed
// setter and getter.
FormulaBridge gReadFormulas, gWriteFormulas;

}  // namespace

// Both results are cleared first, so the caller can test them whatever the status. A non-zero
// status does not rule out a notebook or a list: the caller owns whatever handles come back and
// decides what a partial read is worth.
int32_t WrapperRead(Handle* notebook, Handle* calcList, MFileHeaderStruct* header, FSRef file)
{
    *notebook = nullptr;
    *calcList = nullptr;
    const std::string path = PathOfRef(file);
    if (path.empty())
        return fnfErr;
    QVIO::FileIdentifier identifier(QVIO::FileRef{path});
    // A file no probe recognises is not a document, whatever the last probe stumbled on (a short text
    // file ends before any header could be read: -39).
    if (identifier.IdentifyFile() != 0)
        return -31114;
    gReadFormulas.calcList = nullptr;
    // The text conversion and the formula list must be in place before ReadFile runs, because both
    // are used while the file is being read.
    if (identifier.GetVPRInfo().IsCommonFile()) {
        QVIO::InstallTextConversionForCommonFiles();
        *calcList = NewListHandle(1);
        gReadFormulas.calcList = *calcList;
    } else {
        QVIO::InstallTextConversionForOldFiles();
    }
    QVIOLibSetColumnFormulaSetterForRead(QVIO::ColumnFormulaSetter(&gReadFormulas, &FormulaBridge::Set));
    const int32_t status = ReadFile(notebook, header, file);
    // The setter stays installed, but with its list gone a late call does nothing instead of
    // writing into a handle that now belongs to the caller.
    gReadFormulas.calcList = nullptr;
    if (status == 0)
        QVIO::QVIOMemManager::Instance().Initialize();   // the notebook's handles are the caller's now
    return status;
}

// The current notebook and the current window take precedence, each on its own, over the ones
// passed in; the arguments serve when there is no current one. The two unnamed counts are ignored:
// the sheet and drawing counts are taken from the header of the notebook actually written.
int32_t WrapperWrite(Handle notebook, Handle calcList, DocWindow window, FSRef file, int16_t, int16_t, bool compound,
                     bool saveAsVersion6, bool inPlace)
{
    UInt8 path[4096];
    if (FSRefMakePath(&file, path, sizeof path) != noErr)
        return fnfErr;
    QVIO::InstallTextConversionForCommonFiles();
    gWriteFormulas.calcList = calcList;
    QVIOLibSetColumnFormulaGetterForWrite(QVIO::ColumnFormulaGetter(&gWriteFormulas, &FormulaBridge::Get));
    const Handle current = GetCurrentNoteBook() ? GetCurrentNoteBook() : notebook;
    const DocWindow documentWindow = GetCurrentDocumentWindow() ? GetCurrentDocumentWindow() : window;
    const NoteBookRec* nb = NotebookHeader(current);
    const QVIO::FileRef target{reinterpret_cast<const char*>(path), inPlace};
    const int32_t status = nb ? WriteFileAt(current, int32_t(documentWindow), target, nb->sheetCount,
                                            nb->drawingCount, compound, saveAsVersion6)
                              : int32_t(paramErr);
    // The list belongs to the notebook, which may be closed before the next write, so both the
    // bridge and the getter are emptied here, after success and failure alike.
    gWriteFormulas.calcList = nullptr;
    QVIOLibSetColumnFormulaGetterForWrite(QVIO::ColumnFormulaGetter());
    return status;
}

// Runs inside the modal loop of ShowFileLibMessage; userData carries the window reference itself,
// not a pointer to one.
OSStatus fileLibMsgHandler(EventHandlerCallRef, EventRef event, void* userData)
{
    auto window = WindowRef(reinterpret_cast<uintptr_t>(userData));
    ControlRef control = 0;
    ControlID id{};
    if (GetEventParameter(event, kEventParamDirectObject, typeControlRef, nullptr, sizeof control, nullptr, &control)
            != noErr ||
        GetControlID(control, &id) != noErr)
        return eventNotHandledErr;
    if (id.id == kFileLibMsgOK)
        QuitAppModalLoopForWindow(window);   // disposed once its loop has returned
    else if (id.id == kFileLibMsgDontShow)
        showFileLibMsg = GetControl32BitValue(control) == 0 ? 1 : 0;   // the check box has toggled already
    // Reported as not handled even after acting, so the standard handlers still see the hit.
    return eventNotHandledErr;
}

void ShowFileLibMessage()
{
    if (ShowNoWindows)
        return;   // nobody to read it: a windowless open says nothing of the format
    IBNibRef nib = nullptr;
    if (CreateNibReference(CFSTR("filelibmsg"), &nib) != noErr)
        return;
    WindowRef window = 0;
    const OSStatus made = CreateWindowFromNib(nib, CFSTR("filelibmsg"), &window);
    // The nib is needed just to build the window and is released whether or not that worked.
    DisposeNibReference(nib);
    if (made != noErr || !window)
        return;
    // Made on the first showing and reused afterwards, so repeated openings do not create more of
    // them.
    static const EventHandlerUPP handler = NewEventHandlerUPP(fileLibMsgHandler);
    const EventTypeSpec hits = {kEventClassControl, kEventControlHit};
    // Without the handler nothing here would end the modal loop, so if installing it fails the
    // window is disposed unseen.
    if (InstallWindowEventHandler(window, handler, 1, &hits, reinterpret_cast<void*>(uintptr_t(window)), nullptr)
        == noErr) {
        ShowWindow(window);
        RunAppModalLoopForWindow(window);
    }
    DisposeWindow(window);
}

// Answers 1 with the notebook in LoadedNoteBook, or 0 with LoadedNoteBook left as it was. The
// repairs run in a fixed order: handles and counts first, because the loops over sheets and pages
// below rely on them, then the version's own fields, outlines and pages.
int16_t FileToNotebook(FileParamRec* record)
{
    if (!record)
        return 0;
    FSRef ref{};
    if (FSpMakeFSRef(&record->spec, &ref) != noErr)
        return 0;
    Handle notebook = nullptr, calcList = nullptr;
    MFileHeaderStruct summary{};
    const int32_t status = WrapperRead(&notebook, &calcList, &summary, ref);
    NoteBookRec* nb = NotebookHeader(notebook);
    // The notebook adopts the list when it has none of its own. Clearing the local variable is
    // what keeps the disposal below from releasing a list the notebook now holds.
    if (calcList && nb && !nb->calcList) {
        nb->calcList = calcList;
        calcList = nullptr;
    }
    if (calcList)
        DisposeHandle(calcList);
    // The size decides here, not the status: a large enough notebook goes on even after a read
    // error. A short one with status 0 is reported as -31106, so the alert still has an error
    // number.
    if (!notebook || GetHandleSize(notebook) < kNotebookAndOneSheet) {
        ShowReadError(status != 0 ? status : -31106);
        return 0;
    }
    nb = NotebookHeader(notebook);
    // The handle's size wins over the stored count: a header claiming 5 drawings over a block of 3
    // records is set to 3. The division drops an incomplete last record.
    if (nb->drawings && GetHandleSize(nb->drawings) != Size(nb->drawingCount) * kDrawRecSize)
        nb->drawingCount = int16_t(GetHandleSize(nb->drawings) / kDrawRecSize);
    if (!IsValidHdl(nb->links)) {
        // The new list is made before the header is fetched again; storing through the earlier nb
        // could write to where the notebook used to be.
        Handle list = NewListHandle(1);
        nb = NotebookHeader(notebook);
        nb->links = list;
    }
    if (!IsValidHdl(nb->importLinks)) {
        Handle list = NewListHandle(1);
        nb = NotebookHeader(notebook);
        nb->importLinks = list;
    }
    const int32_t version = int32_t(summary.fileVersion);
    // Version 5 comes in two kinds; just the tagged one takes the windows5 path here and in the
    // page loop.
    const bool windows5 = summary.taggedFile && version == 5;
    // Above version 5 an incomplete read is announced and the document opens with what was read.
    // For version 5 and below an error ends the opening.
    if (version > 5) {
        if (status != 0)
            ErrorNumAlert(kReadIncompleteMessage, status);
    } else {
        if (status != 0) {
            ErrorNumAlert(kOldFormatFailedMessage, status);
            return 0;
        }
        // The record now describes a document that cannot be saved over its old file: it is
        // flagged read-only and its name gets the new extension, so "run.old" is shown as
        // "run.qv6".
        record->readOnly = 1;
        UpgradeFilenameToQV6Filename(record->utf8Name);
        if (showFileLibMsg)
            ShowFileLibMessage();
    }

    // Cleared before filling, so nothing of the document opened before remains in fields the
    // summary does not supply.
    head = FileHeadRec{};
    head.creator = summary.creator;
    head.fileVersion = int16_t(summary.fileVersion);
    head.programVersion = summary.programVersion;
    head.sheetCount = summary.numberOfSheets;
    head.drawingCount = summary.numberOfDrawings;
    head.optionalParts = summary.optionalParts;
    head.slideShowCount = summary.numberOfSlideShows;
    // An open document's tables are reset with -1; the 0 used in NotebookToFile belongs to the
    // stored form.
    InitIndexTable(notebook, -1);

    nb = NotebookHeader(notebook);
    // Exactly one branch runs. Versions 3, 4, untagged 5 and those above 6 reach the last one,
    // which does something only when blind data is present.
    if (windows5) {
        head.optionalParts |= kHeadNoOldPrintRecords;
        Handle list = NewListHandle(1);
        nb = NotebookHeader(notebook);
        if (nb->calcList)
            DisposeHandle(nb->calcList);
        nb->calcList = list;
        nb->customColors = nb->spotColors = nb->pdfData = nullptr;
        BlindDataOf(nb) = nullptr;
        // The counters start from the file's totals; for tagged files the page loop below replaces
        // pageCounter once it meets a plain page.
        nb->dataSheetCounter = summary.numberOfSheets;
        nb->pageCounter = summary.numberOfDrawings;
        const int16_t outliner = AddSheet(0, notebook, kContentOutliner);
        nb = NotebookHeader(notebook);
        // A negative answer means no sheet was added, and outlinerId then keeps the value it was
        // read with.
        if (outliner >= 0)
            nb->outlinerId = outliner;
        Handle links = NewListHandle(1);
        nb = NotebookHeader(notebook);
        DeleteHandle(nb->importLinks);
        nb->importLinks = links;
    } else if (version <= 2) {
        head.optionalParts |= kHeadNoOldPrintRecords;
        nb->customColors = nb->spotColors = nb->pdfData = nullptr;
        BlindDataOf(nb) = nullptr;
        nb->dataSheetCounter = summary.numberOfSheets;
        nb->pageCounter = summary.numberOfDrawings;
    } else if (version == 6) {
        head.optionalParts |= kHeadNoOldPrintRecords;
        BlindDataOf(nb) = nullptr;
    } else if (Handle blind = BlindDataOf(nb)) {
        DeleteHandle(blind);
        BlindDataOf(NotebookHeader(notebook)) = nullptr;
    }
    nb = NotebookHeader(notebook);
    // A value that is no valid handle is just cleared, not disposed, since there is nothing behind
    // it to release.
    for (Handle* h : {&nb->customColors, &nb->spotColors, &nb->pdfData})
        if (*h && !IsValidHdl(*h))
            *h = nullptr;

    for (int16_t i = 0; i < NotebookHeader(notebook)->sheetCount; ++i) {
        SheetRec* sheet = NotebookSheetAt(notebook, i);
        if (!sheet || !(sheet->flags & kSheetFlagOutliner))
            continue;
        // The conversion allocates, which may move the notebook: the sheet is found again afterwards.
        Handle outline = sheet->extra;
        // The outline goes by address because the conversion may put another handle in its place;
        // the result is stored back in the sheet.
        FixupOutline(notebook, i, &outline, sheet->content);
        if ((sheet = NotebookSheetAt(notebook, i)))
            sheet->extra = outline;
    }

    // plain counts the pages with flags 0, named or not, so numbers follow position: if the first
    // and third of three plain pages are unnamed, they become pages 1 and 3.
    int16_t plain = 0, plainWindows = 0;
    for (int16_t i = 0; i < NotebookHeader(notebook)->drawingCount; ++i) {
        DrawRec* page = NotebookDrawingAt(notebook, i);
        if (!page)
            break;
        if (page->flags == 0)
            ++plain;
        if (page->name[0] == 0)
            NamePlainPage(page->name, plain);
        // The first page without valid elements ends the document's pages: a bad one at index 2 of
        // 5 leaves drawingCount 2, and the pages behind it are dropped too.
        if (!page->elements || !IsValidHdl(page->elements)) {
            NotebookHeader(notebook)->drawingCount = i;
            break;
        }
        const ElementTableHandle table(page->elements);
        HookupRefValues(table);
        FixupTable(table, windows5);
        // The fixups may have moved the notebook, so the page pointer is taken again before its
        // flags are read.
        page = NotebookDrawingAt(notebook, i);
        if (windows5 && page->flags == 0) {
            ++plainWindows;
            if (page->name[0] == 0)
                NamePlainPage(page->name, plainWindows);
            NotebookHeader(notebook)->pageCounter = plainWindows;
        }
    }
    nb = NotebookHeader(notebook);
    // A stored index outside 0 to sheetCount - 1 would select a sheet that does not exist.
    if (nb->currentSheetIndex >= nb->sheetCount || nb->currentSheetIndex < 0)
        nb->currentSheetIndex = 0;
    // Set after the repairs, so a failed opening leaves the earlier value alone.
    LoadedNoteBook = notebook;
    if (windows5) {
        const PageSetupRec& page = nb->pageSetup;
        // pageScale is a fraction, numerator in the high 16 bits and denominator in the low. With
        // 0x00010002 a pageHeight of 204800 becomes 102400, then 102400 / 256 + 18 = 418. A zero
        // denominator leaves the size unscaled, and the product is formed in 64 bits so that it
        // cannot overflow.
        const int32_t num = int16_t(page.pageScale >> 16), den = int16_t(page.pageScale & 0xFFFF);
        const int32_t height = den ? int32_t(int64_t(page.pageHeight) * num / den) : page.pageHeight;
        const int32_t width = den ? int32_t(int64_t(page.pageWidth) * num / den) : page.pageWidth;
        nb->reservedRect = Rect{0, 0, int16_t(height / 256 + 18), int16_t(width / 256 + 18)};
    }
    return 1;
}

// Copies the windows' present positions into the notebook so that they are saved with it. A window
// that is absent, invalid or cannot be measured leaves the stored rectangle as it was. The answer
// is 1 even without a notebook.
int16_t CopyWindowLocs()
{
    Handle notebook = GetCurrentNoteBook();
    NoteBookRec* nb = NotebookHeader(notebook);
    if (!nb)
        return 1;
    Rect bounds{};
    if (const DocWindow window = GetCurrentDocumentWindow();
        window && IsValidWindowRef(WindowRef(window))
        && GetWindowBounds(WindowRef(window), kWindowStructureRgn, &bounds) == noErr)
        nb->reservedRect = bounds;
    for (int16_t i = 0; DrawRec* page = NotebookDrawingAt(notebook, i); ++i) {
        if (i >= nb->drawingCount)
            break;
        // A page without a window may hold 0 or kNoWindowMarker; both are excluded before the
        // value is used as a window reference.
        const DocWindow window = page->window;
        if (window && uint32_t(window) != kNoWindowMarker && IsValidWindowRef(WindowRef(window))
            && GetWindowBounds(WindowRef(window), kWindowStructureRgn, &bounds) == noErr)
            page->bounds = bounds;
    }
    return 1;
}

// Saves the current notebook to the file the record names: 1 when written, 0 otherwise. Before the
// write the open document is changed to its stored form, and what the user would notice is saved
// first and restored afterwards, whether or not the write succeeded.
int16_t NotebookToFile(FileParamRec* record)
{
    if (!record)
        return 0;
    Handle notebook = GetCurrentNoteBook();
    if (!NotebookHeader(notebook))
        return 0;
    InitIndexTable(notebook, 0);   // the id tables are stored as zeros
    CopyWindowLocs();
    if (!NotebookHeader(notebook)->links) {
        Handle list = NewListHandle(1);
        NotebookHeader(notebook)->links = list;
    }
    // The papers of the two page formats, as the document's paper records (read back by any version).
    UpdatePageFormat(notebook, NotebookHeader(notebook)->dataPageFormat, false);
    UpdatePageFormat(notebook, NotebookHeader(notebook)->drawPageFormat, true);
    Handle fonts = SaveFonts();
    NoteBookRec* nb = NotebookHeader(notebook);
    // SaveFonts may hand back the list the notebook already has; the comparison keeps that list
    // from being deleted just before it is stored again.
    if (nb->fontList && nb->fontList != fonts)
        DeleteHandle(nb->fontList);
    nb->fontList = fonts;

    int32_t status = noErr;
    FSRef created{};
    UniCharCount length = 0;   // the name's units before its first zero unit
    while (length < 255 && record->unicodeName[length] != 0)
        ++length;
    const bool inPlace = (record->fileFlags & kFileSaveTemporary) != 0;
    // Saving in place needs a file that exists already and merely finds it; otherwise the file is
    // created, which fails if the name is taken.
    status = inPlace ? FSMakeFSRefUnicode(&record->parentRef, length, record->unicodeName, 0, &created)
                     : FSCreateFileUnicode(&record->parentRef, length, record->unicodeName, 0, nullptr, &created, nullptr);
    if (status == noErr) {
        // What an opened document never takes from its file is stored in one form, so that a document saved,
        // opened and saved again gives the same file: the title (an opened document is named after its
        // file) and the view memory (reset whenever a document opens).
        // Opening fixes the last column edge of every sheet and empties the selections of sheets and pages: a
        // saved document holds them so already.
        FixAColumnWidthBug();
        struct Selection {
            CellPos current;
            CellRect selection;
        };
        // Filled in index order, so entry i belongs to sheet i when the selections are put back
        // below; pageSelections works the same way for pages.
        std::vector<Selection> selections;
        for (int16_t i = 0; SheetRec* sheet = NotebookSheetAt(notebook, i); ++i) {
            if (i >= NotebookHeader(notebook)->sheetCount)
                break;
            selections.push_back(Selection{sheet->currentCell, sheet->selection});
            sheet->currentCell = CellPos{0, 0};
            sheet->selection = CellRect{0, 0, 0, 0};
        }
        std::vector<PageSelection> pageSelections;
        for (int16_t i = 0; i < NotebookHeader(notebook)->drawingCount; ++i) {
            pageSelections.emplace_back();
            ClearPageSelection(NotebookDrawingAt(notebook, i), &pageSelections.back());
        }
        nb = NotebookHeader(notebook);
        Str255 title;
        std::memcpy(title, nb->title, sizeof title);
        const int16_t page = nb->lastPageId, sheet = nb->lastDataSheetId, layout = nb->lastTemplateId,
                      chart = nb->lastChartId;
        // The whole field is zeroed, not just its length byte, so leftover characters of an
        // earlier, longer title do not reach the file.
        std::memset(nb->title, 0, sizeof nb->title);
        nb->lastPageId = nb->lastDataSheetId = nb->lastTemplateId = -1;
        nb->lastChartId = 0;
        status = WrapperWrite(notebook, nb->calcList, GetCurrentDocumentWindow(), created, nb->sheetCount,
                              nb->drawingCount, true, (record->fileFlags & kFileSavedVersion6) != 0, inPlace);
        // Status is not tested before this restoring, so a failed write also leaves the user with
        // title, last-used ids and selections intact. The header is fetched again in case the
        // write moved the notebook.
        nb = NotebookHeader(notebook);
        std::memcpy(nb->title, title, sizeof title);
        nb->lastPageId = page;
        nb->lastDataSheetId = sheet;
        nb->lastTemplateId = layout;
        nb->lastChartId = chart;
        for (size_t i = 0; i < pageSelections.size(); ++i)
            RestorePageSelection(NotebookDrawingAt(notebook, int16_t(i)), pageSelections[i]);
        for (size_t i = 0; i < selections.size(); ++i)
            if (SheetRec* sheet = NotebookSheetAt(notebook, int16_t(i))) {
                sheet->currentCell = selections[i].current;
                sheet->selection = selections[i].selection;
            }
    }
    // The Finder information goes on the file the write left (the writer replaces the file it was given).
    if (status == noErr) {
        FSSpec spec{};
        // The type and creator are set through an FSSpec, so the reference is converted first; a
        // failure here counts as a failed save.
        if ((status = FSGetCatalogInfo(&created, kFSCatInfoNone, nullptr, nullptr, &spec, nullptr)) == noErr) {
            FInfo info{};
            info.fdType = (record->fileFlags & kFileSavedVersion6) ? kDocumentType6 : kDocumentType;
            info.fdCreator = kDocumentCreator;
            status = FSpSetFInfo(&spec, &info);
            // A volume that keeps no Finder information still holds the document (its extension names it).
            if (status == ioErr)
                status = noErr;
        }
    }
    // The lookups' cache of the open document comes back.
    InitIndexTable(notebook, -1);
    SetIndexTable(notebook);
    if (status != noErr) {
        FileErrorAlert(kSaveFailedMessage,
                       DocumentNameOfTemporary(std::string(reinterpret_cast<const char*>(record->utf8Name + 1),
                                                           record->utf8Name[0])),
                       OSErr(status));
        return 0;
    }
    return 1;
}

// Replaces the extension of a length-prefixed name, or appends one where there is none. A point
// before the last slash or at the very start is not taken for an extension: "a.b/plot" becomes
// "a.b/plot.qv6" and ".plot" becomes ".plot.qv6".
void UpgradeFilenameToQV6Filename(unsigned char* buffer)
{
    if (!buffer)
        return;
    std::string name(reinterpret_cast<const char*>(buffer + 1), buffer[0]);
    const size_t slash = name.rfind('/');
    const size_t point = name.rfind('.');
    if (point != std::string::npos && (slash == std::string::npos || point > slash) && point > 0)
        name.resize(point);
    name += ".qv6";
    // The length byte holds at most 255; a longer result would wrap around and overrun the buffer.
    if (name.size() > 255)
        return;   // the name cannot hold the extension: it stays as it was
    buffer[0] = uint8_t(name.size());
    std::memcpy(buffer + 1, name.data(), name.size());
}

// The extension comes without its point, and just from the part after the last slash:
// "a.b/plot.qv6" gives "qv6", while "a.b/plot" and "plot." give an empty string.
std::string CopyFileNameExtension(const std::string& name)
{
    const size_t slash = name.rfind('/');
    const std::string leaf = slash == std::string::npos ? name : name.substr(slash + 1);
    const size_t point = leaf.rfind('.');
    return point == std::string::npos ? std::string() : leaf.substr(point + 1);
}

// A null on either side never matches. Names are compared without regard to case or accents, so
// "Plot" and "plot" in the same folder count as one file.
Boolean MatchFSSpecs(const FSSpec* a, const FSSpec* b)
{
    return a && b && a->vRefNum == b->vRefNum && a->parID == b->parID && EqualString(a->name, b->name, false, false);
}

// Gives the window of the first open document whose file is spec, or 0. An empty name is turned
// away first, since it could match a document whose state has no file name yet.
DocWindow FileIsOwned(const FSSpec* spec)
{
    if (!spec || spec->name[0] == 0)
        return 0;
    // Passing -1 starts the walk through the document list, and a negative index ends it.
    for (int16_t index = NextDocIndex(-1); index >= 0; index = NextDocIndex(index)) {
        const DocEntryRec entry = (*GlobalDocList)->entries[index];
        const NoteBookRec* nb = NotebookHeader(entry.notebook);
        WStateHandle state(nb ? nb->sheetViewState : Handle());   // the data window's state keeps the file
        if (state && IsValidHdl(state) && MatchFSSpecs(&(**state).fileSpec, spec))
            return entry.window;
    }
    return 0;
}
