// PrintCommands.cpp - the Page Setup, Print and Export commands, and the paper of Windows documents.
//
// Print is offered only for windows whose class prints its pages (the data sheet, the drawing page, the
// outline, the sorter views); the other printable windows get theirs with their print procedures, and until
// then their Print item stays disabled rather than printing nothing.
#include "shell/printing/Printing.h"

#include "UI_Sources/UIFile/File7Class.h"
#include "UI_Sources/UIFile/ImportTypes.h"
#include "chart/objects/ChartAppend.h"
#include "chart/objects/ChartObjects.h"
#include "core/MemReserve.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/Notebook.h"
#include "document/slides/Export.h"
#include "document/slides/Slides.h"
#include "document/notebook/sheetwindow/DataWindow.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "document/windows/DocumentWindows.h"
#include "drawing/core/ElementTable.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/core/QuartzSwitch.h"
#include "framework/Alerts.h"
#include "framework/ClassMessages.h"
#include "framework/ScrollBarButtons.h"
#include "framework/StringUtilities.h"
#include "framework/WindowState.h"
#include "framework/WindowTable.h"
#include "shell/preferences/Preferences.h"
#include "shell/Shell.h"
#include "shell/SlideCommands.h"
#include "shell/WindowKinds.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// PrintItemDo compares its command with these two values. Both keep changed print options from
// being written to the preferences; kQuietPrint also skips the job dialog.
constexpr uint32_t kFinderPrint = FOUR_CHAR_CODE("FNRP");
constexpr uint32_t kQuietPrint = FOUR_CHAR_CODE("PTNO");
constexpr int16_t kOrientationQuestion = 1008;
constexpr uint16_t kAskedOrientation = 0x1;   // the notebook's print flag: the question was answered

// Gives 0 when there is no window or the window has no state, so callers can compare the result
// with class IDs without a check of their own.
ProcPtr ClassOf(DocWindow window)
{
    WStateHandle state = window ? GetWindowState(window) : WStateHandle();
    return state ? (**state).classProc : ProcPtr(0);
}

// The class of the window's current pane (the window's own when it is not split).
ProcPtr PaneClass(DocWindow window)
{
    // Starts at 0 because the split class is called directly, whatever the window's own class is.
    // A nonzero answer counts only if it also filled in a pane; otherwise the window's own class
    // is used.
    ProcPtr pane = 0;
    if (SplitWindClass(kMsgCheckForSplit, window, &pane) && pane)
        return pane;
    return ClassOf(window);
}

// Decides whether Page Setup is offered. This is wider than WindowClassPrints: a TXWindowClass
// window passes here but not there, so it gets Page Setup while its Print item stays disabled.
bool PrintableKind(DocWindow window)
{
    if (!window)
        return false;
    if (DrawOrBackwindow(window) || IsDataWindow(window))
        return true;
    const ProcPtr c = ClassOf(window);
    return c == ProcedureID(TXWindowClass) || c == ProcedureID(OutlinerClass) || c == ProcedureID(SorterClass) ||
           c == ProcedureID(SlideClass);
}

bool ClassPrints(ProcPtr windowClass) { return WindowClassPrints(windowClass); }

// The window's print record: its retained page format and settings; objects OpenPrinter had to make are
// given to the window and its notebook (drawings' or data sheets' by the window's kind).
bool OpenWindowPrinter(DocWindow window, QVPrintInfo* info)
{
    WStateHandle state = GetWindowState(window);
    if (!state)
        return false;
    info->printSettings = (**state).printSettings;
    info->pageFormat = (**state).pageFormat;
    // Must be noted before OpenPrinter, which fills in what is missing; afterwards the two cases
    // could not be told apart. If either object was absent, both are stored again below.
    const bool had = info->printSettings && info->pageFormat;
    if (OpenPrinter(info) != noErr)
        return false;
    if (!had) {
        NoteBookRec* nb = NotebookHeader(WindowNotebook(window));
        // Every window that is not a data window counts as a drawing here, so outline and sorter
        // windows share the notebook's drawing pair.
        const bool drawings = !IsDataWindow(window);
        if (nb) {
            PMPrintSettings& s = drawings ? nb->drawPrintSettings : nb->dataPrintSettings;
            PMPageFormat& f = drawings ? nb->drawPageFormat : nb->dataPageFormat;
            // The notebook's old references are given up before its fields are overwritten; empty
            // fields are skipped. The references in info are then stored without another retain.
            for (PMObject o : {PMObject(s), PMObject(f)})
                if (o.Id())
                    PMRelease(o);
            s = info->printSettings;
            f = info->pageFormat;   // the notebook takes OpenPrinter's references
        }
        (**state).printSettings = info->printSettings;
        (**state).pageFormat = info->pageFormat;
    }
    return true;
}

// Whether a drawing-type window has an element selected: its drawing information says so, else the
// elements' flags.
bool HasSelection(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    if (!state)
        return false;
    const Handle info = (**state).otherInfo;
    // The block must be valid and at least as large as OtherInfoRec before its fields are read.
    // The pointer made from it is used at once and not kept, since a handle's block can move.
    if (IsValidHdl(info) && GetHandleSize(info) >= Size(sizeof(OtherInfoRec))) {
        const auto* other = reinterpret_cast<const OtherInfoRec*>(*info);
        if (other->oneSelected || other->severalSelected)
            return true;
    }
    if (!IsElementTable((**state).classData))
        return false;
    // The bounds are thrown away; only the sign of the result matters, and a negative one means
    // that nothing is selected.
    LargeRectRec bounds{};
    return TableLRect(window, ElementTableHandle((**state).classData), &bounds, 1, nullptr) >= 0;
}

// The front window's export mask: bit n for export service n + 1.
uint32_t ExportMask(DocWindow window)
{
    if (!window)
        return 0;
    // Tested before the window's kind, so this answer wins whatever window is in front. 0x20 is
    // bit 5, service 6, and 0x2000 is bit 13, service 14.
    if (AlwaysSlideSorter())
        return 0x20 | 0x2000;   // the selected slides as EPS, PDF or another image format
    if (DrawOrBackwindow(window)) {
        // Template windows pass DrawOrBackwindow too, so they have to be turned away before the
        // selection is looked at.
        if (ClassOf(window) == ProcedureID(TemplateWindClass))
            return 0;
        if (!HasSelection(window))
            return 0;
        // 0xE3F sets bits 0 to 5 and 9 to 11, that is services 1 to 6 and 10 to 12. Bit 0x2000
        // stays off when Features is null or the system is older than 0x1010; EPDF is then
        // disabled, while EOTR still passes on bit 0x1.
        return 0xE3F | (Features && Features->systemVersion >= 0x1010 ? 0x2000u : 0u);
    }
    // A data sheet offers bit 7, service 8, without a test for selected cells.
    if (IsDataWindow(window))
        return 0x80;
    return 0;
}

// Builds a Pascal string: a length byte, then the text without a terminator, cut to the field.
// "Export Selection as eps:" gives a length byte of 24 and 24 characters after it.
void SetPrompt(FileParamRec* file, const char* text)
{
    const size_t n = std::min<size_t>(std::strlen(text), sizeof file->prompt - 1);
    file->prompt[0] = uint8_t(n);
    std::memcpy(file->prompt + 1, text, n);
}

}   // namespace

// The one list of classes that print; the Print item's check, PrintItemDo and PrintWindowToFile
// all ask it. A class added here is sent kMsgPrint with a QVPrintInfo, so it must handle that
// message first.
Boolean WindowClassPrints(ProcPtr windowClass)
{
    return windowClass == ProcedureID(DataWindClass) || windowClass == ProcedureID(DrawWindClass) ||
           windowClass == ProcedureID(OutlinerClass) || windowClass == ProcedureID(SorterClass) ||
           windowClass == ProcedureID(SlideClass);
}

// Prints the pages first to last into a PDF file without showing a dialog. Returns paramErr
// without a window, kPMNotImplemented for a class that does not print, and otherwise the first
// error met.
OSStatus PrintWindowToFile(DocWindow window, const std::string& path, uint32_t first, uint32_t last)
{
    if (!window)
        return paramErr;
    const ProcPtr pane = PaneClass(window);
    if (!ClassPrints(pane))
        return kPMNotImplemented;
    // The global is loaded from the preferences for every job, so options left over from an
    // earlier job do not carry into this one.
    if (currentPrefs)
        printOptions = int32_t((**currentPrefs).printOptions);
    QVPrintInfo info;
    if (!OpenWindowPrinter(window, &info))
        return kPMGeneralError;
    ValidatePrintRecord(&info);
    CFStringRef title = nullptr;
    // The Copy call hands over a reference, which is released as soon as the job name is set. With
    // no title the job name is left as it was.
    CopyWindowTitleAsCFString(WindowRef(window), &title);
    if (title) {
        PMPrintSettingsSetJobName(info.printSettings, title);
        CFRelease(title);
    }
    PMSetFirstPage(info.printSettings, first, false);
    PMSetLastPage(info.printSettings, last, false);
    // This error stands if the URL cannot be made; the print message is then not sent, but
    // ClosePrinter below still runs.
    OSStatus err = kPMGeneralError;
    // The path is passed with its length, so it needs no terminator. The final false says that it
    // names a file and not a directory.
    if (CFURLRef url = CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>(path.data()),
                                                               CFIndex(path.size()), false)) {
        err = PMSessionSetDestination(info.session, info.printSettings, kPMDestinationFile, CFSTR("application/pdf"),
                                      url);
        CFRelease(url);
    }
    if (err == noErr) {
        info.printFlag = 1;
        // The pane's class gets the message, not necessarily the window's own: in a split window
        // the current pane is what prints.
        const int16_t printed = QVSendMessage(pane, kMsgPrint, window, &info);
        err = PMSessionError(info.session);
        // A zero answer counts as failure even when the session reports no error. The document's
        // own error is preferred, and kPMGeneralError stands in when there is none.
        if (err == noErr && !printed)
            err = LastPrintDocumentError() ? LastPrintDocumentError() : OSStatus(kPMGeneralError);
    }
    ClosePrinter(&info);
    return err;
}

// Returns a reference the caller must release, or null when the list cannot be had or no printer
// in it is the default.
PMPrinter GetDefaultPrinter()
{
    CFArrayRef list = nullptr;
    if (PMServerCreatePrinterList(nullptr, &list) != noErr || !list)
        return nullptr;
    PMPrinter found;
    for (CFIndex i = 0; i < CFArrayGetCount(list) && !found; ++i) {
        const PMPrinter printer = PMPrinterFromArrayValue(CFArrayGetValueAtIndex(list, i));
        if (PMPrinterIsDefault(printer)) {
            // The printers belong to the list, which is released below; without this retain the
            // result would not outlive it.
            PMRetain(printer);
            found = printer;
        }
    }
    CFRelease(list);
    return found;
}

// Replaces the page format in info with one made from the notebook's stored Windows paper: the
// drawing paper when first is true, the data paper otherwise. On any failure info keeps the format
// it came with.
void TrySettingPaperWithWindowsPageFormat(Handle notebook, QVPrintInfo* info, Boolean first)
{
    const NoteBookRec* nb = NotebookHeader(notebook);
    if (!nb || !info)
        return;
    PaperRecordRec stored{};
    std::memcpy(&stored, first ? nb->winDrawPageFormat : nb->winDataPageFormat, sizeof stored);
    // A record that cannot describe a paper is not used: the default paper stays, and the user is told.
    const bool sane = stored.paperHeight > 0 && stored.paperWidth > 0 && stored.leftMargin >= 0 &&
                      stored.topMargin >= 0 && stored.rightEdge > stored.leftMargin &&
                      stored.rightEdge <= stored.paperWidth && stored.bottomEdge > stored.topMargin &&
                      stored.bottomEdge <= stored.paperHeight;
    // Right and bottom edges are measured from the paper's left and top, not as margins. On a 612
    // point wide paper, a left margin of 18 and a right edge of 594 pass and mean a right margin
    // of 18; a right edge of 620 fails.
    if (!sane) {
        std::fprintf(stderr, "corvantine: the document's stored paper (%d x %d points, margins %d, %d, %d, %d) "
                             "cannot be used; it prints on the default paper\n",
                     stored.paperWidth, stored.paperHeight, stored.leftMargin, stored.topMargin,
                     stored.paperWidth - stored.rightEdge, stored.paperHeight - stored.bottomEdge);
        return;
    }
    PMPrinter printer = GetDefaultPrinter();
    // With no default printer a generic one stands in. Either way one reference is held from here
    // on and released at the end.
    if (!printer && PMCreateGenericPrinter(&printer) != noErr)
        return;
    CFArrayRef papers = nullptr;
    PMPaper chosen;
    // Listed papers belong to the printer, so neither the array nor a paper taken from it is
    // released here.
    if (PMPrinterGetPaperList(printer, &papers) == noErr)
        for (CFIndex i = 0; i < CFArrayGetCount(papers) && !chosen; ++i) {
            const PMPaper paper = PMPaperFromArrayValue(CFArrayGetValueAtIndex(papers, i));
            double height = 0, width = 0;
            PMPaperGetHeight(paper, &height);
            PMPaperGetWidth(paper, &width);
            // Fractions are cut off before comparing, so a listed width of 595.28 points matches a
            // stored 595. The first match ends the loop; margins play no part.
            if (int32_t(height) == stored.paperHeight && int32_t(width) == stored.paperWidth)
                chosen = paper;
        }
    // Remembers that chosen was created here. Such a paper must be released below, while a listed
    // one must not.
    bool made = false;
    if (!chosen) {
        // A paper the printer does not list is kept as the document describes it.
        const PMPaperMargins margins = {double(stored.topMargin), double(stored.leftMargin),
                                        double(stored.paperHeight - stored.bottomEdge),
                                        double(stored.paperWidth - stored.rightEdge)};
        made = PMPaperCreateCustom(printer, CFSTR("custom"), CFSTR("Custom"), stored.paperWidth, stored.paperHeight,
                                   &margins, &chosen) == noErr;
    }
    PMPageFormat format;
    // The old format is released only once the new one exists, and info takes over the new
    // reference. The orientation is set without a lock, and only bit 0 of the stored value counts.
    if (chosen && PMCreatePageFormatWithPMPaper(&format, chosen) == noErr) {
        if (info->pageFormat)
            PMRelease(info->pageFormat);
        info->pageFormat = format;
        PMSetOrientation(format, stored.landscape & 0x1 ? kPMLandscape : kPMPortrait, false);
    }
    if (made)
        PMRelease(chosen);
    PMRelease(printer);
}

int16_t PageSetupItemCheck(MenuRef, uint32_t)
{
    return PrintableKind(GetCurrentDocumentWindow()) ? 1 : 0;
}

int16_t PrintItemCheck(MenuRef, uint32_t)
{
    const DocWindow window = GetCurrentDocumentWindow();
    // The pane's class is asked, so in a split window the item can change as the current pane
    // changes. MemOK must also return 0.
    return PrintableKind(window) && ClassPrints(PaneClass(window)) && MemOK() == 0 ? 1 : 0;
}

int16_t PageSetupItemDo(uint32_t)
{
    const DocWindow window = GetCurrentDocumentWindow();
    if (!window)
        return 0;
    const ProcPtr pane = PaneClass(window);
    QVPrintInfo info;
    if (!OpenWindowPrinter(window, &info))
        return 0;
    ValidatePrintRecord(&info);
    int16_t result = 0;
    // A cancelled dialog leaves the page size and the dirty state alone and returns 0;
    // ClosePrinter runs in both cases.
    if (PrintStyleDialog(&info, pane)) {
        ForceDefaultRes(&info);
        Rect page{};
        PageFromPrintInfo(info.pageFormat, &page);
        // The page is held in 1/256 point and rounded down to a multiple of 1024, that is 4
        // points. A width of 577 points gives 147712, which becomes 147456, or 576 points.
        const int32_t width = ((page.right - page.left) * 256) / 1024 * 1024;
        const int32_t height = ((page.bottom - page.top) * 256) / 1024 * 1024;
        if (DrawOrBackwindow(window)) {
            if (NoteBookRec* nb = NotebookHeader(WindowNotebook(window))) {
                nb->pageSetup.pageHeight = height;
                nb->pageSetup.pageWidth = width;
            }
            // Runs after the notebook's page size is written, so that it works from the new
            // values. The whole window is then invalidated, because the page layout may have moved
            // everywhere.
            UpdatePageSizes();
            Rect all{};
            GetWindowPortBounds(WindowRef(window), &all);
            InvalWindowRect(WindowRef(window), &all);
        }
        SetDirty(1);
        result = 1;
    }
    ClosePrinter(&info);
    return result;
}

// Returns 1 only when the user declines the orientation question; a cancelled job dialog and the
// early exits return 0.
int16_t PrintItemDo(uint32_t command)
{
    if (currentPrefs)
        printOptions = int32_t((**currentPrefs).printOptions);
    // Kept to see at the end whether the options changed during this command, so the preferences
    // file is written only when needed.
    const int32_t optionsBefore = printOptions;
    const DocWindow window = GetCurrentDocumentWindow();
    if (!window)
        return 0;
    const ProcPtr pane = PaneClass(window);
    if (!ClassPrints(pane))
        return 0;   // nothing would print: no dialog is shown
    QVPrintInfo info;
    if (!OpenWindowPrinter(window, &info))
        return 0;
    ValidatePrintRecord(&info);
    CopyWindowTitleAsCFString(WindowRef(window), &info.jobTitle);
    bool go = true;
    NoteBookRec* nb = NotebookHeader(WindowNotebook(window));
    if (DrawOrBackwindow(window) && !ShowNoWindows && nb && !(nb->pageSetup.pageOptions & kAskedOrientation)) {
        PMRect paper{};
        PMGetAdjustedPageRect(info.pageFormat, &paper);
        // Upright means strictly taller than wide, so a square counts as not upright. A 576 by 720
        // paper against a 720 by 576 document brings up the question.
        const bool paperUpright = paper.bottom - paper.top > paper.right - paper.left;
        const bool documentUpright = nb->pageSetup.pageHeight > nb->pageSetup.pageWidth;
        if (paperUpright != documentUpright) {
            // Any answer but 1 stops the job and leaves the flag clear, so the question returns
            // next time. After a 1 the notebook header is fetched again, because its block may
            // have moved while the alert was up.
            if (YesNoAlert(kOrientationQuestion, nullptr) != 1)
                go = false;
            else if ((nb = NotebookHeader(WindowNotebook(window))))
                nb->pageSetup.pageOptions = uint16_t(nb->pageSetup.pageOptions | kAskedOrientation);
        }
    }
    // The order matters: a declined question must not lead to the job dialog, and kQuietPrint must
    // be tested before the dialog would open.
    if (go && (command == kQuietPrint || PrintJobDialog(&info, pane))) {
        info.printFlag = 1;
        QVSendMessage(pane, kMsgPrint, window, &info);
    }
    ClosePrinter(&info);
    if (command != kFinderPrint && command != kQuietPrint && printOptions != optionsBefore && currentPrefs) {
        (**currentPrefs).printOptions = uint32_t(printOptions);
        SavePrefsFile();
    }
    if (info.jobTitle)
        CFRelease(info.jobTitle);
    return go ? 0 : 1;
}

int16_t ExportItemCheck(MenuRef, uint32_t command)
{
    // The front window's mask decides all five items. The slide sorter's 0x2020, for example,
    // enables EEPS and EOTR, and EPDF where Quartz is available.
    const uint32_t mask = ExportMask(GetCurrentDocumentWindow());
    // Checking the menu also sets the export types. An empty mask leaves the earlier types in
    // place.
    if (mask != 0)
        SetExportTypes(mask);
    switch (command) {
    case FOUR_CHAR_CODE("EEPS"): return (mask & 0x20) ? 1 : 0;
    case FOUR_CHAR_CODE("EOTR"): return (mask & (0x1 | 0x2000)) ? 1 : 0;
    case FOUR_CHAR_CODE("EPCT"): return (mask & 0x1) ? 1 : 0;
    case FOUR_CHAR_CODE("EPDF"): return (mask & 0x2000) && IsQuartzAvailable() ? 1 : 0;
    case FOUR_CHAR_CODE("ETXT"): return (mask & 0x80) ? 1 : 0;
    default: return 0;
    }
}

int16_t NSExportItemDo(uint32_t command)
{
    const DocWindow window = GetCurrentDocumentWindow();
    if (!window)
        return 0;
    // request points at this local record, so it is valid only until this function returns.
    FileParamRec file{};
    file.fileFlags = kFileNoByteOrder;
    ExportRequest request;
    request.file = &file;
    request.selectedOnly = 1;
    // The suggested name: the data sheet's; a drawing page's title in the outline when it has one.
    Str255 name{};
    SheetRef front{};
    GetFrontSheet(window, &front);
    if (front.kind == kSheetData) {
        if (const SheetRec* sheet = WindowSheet(window))
            std::memcpy(name, sheet->name, size_t(std::min<uint8_t>(sheet->name[0], 63)) + 1);
    } else if (front.kind == kSheetDrawing) {
        GetOutlinerPTitle(window, front.id, name);
    }
    // The copy above limits the bytes but not the length byte. A sheet name of 80 characters has
    // 64 bytes copied with 80 still in byte 0; this cuts it to 63. Without a name the length is 0.
    name[0] = std::min<uint8_t>(name[0], 63);
    std::memcpy(file.spec.name, name, size_t(name[0]) + 1);
    std::memcpy(file.utf8Name, name, size_t(name[0]) + 1);
    // The slide sorter handles every command itself. This comes after the name is set, so its
    // export starts with the same suggestion.
    if (AlwaysSlideSorter())
        return DoSlideExport(command, &file, &request);
    int16_t result = 0;
    switch (command) {
    case FOUR_CHAR_CODE("EEPS"):
        SetPrompt(&file, "Export Selection as eps:");
        SetExportTypes(0x20);
        if (NSExportFile(&file, nullptr) && file.good)
            result = ExportPS(window, &request, 0);
        break;
    case FOUR_CHAR_CODE("EPDF"):
        SetPrompt(&file, "Export Selection as pdf:");
        SetExportTypes(0x2000);
        if (NSExportFile(&file, nullptr) && file.good)
            result = ExportToPDF(window, &request, 0, 0);
        break;
    // No dialog is shown for this one: the selection goes to a temporary file, and the request is
    // pointed at a copy of the file record. The \006 in the name is the Pascal length of "Export".
    case FOUR_CHAR_CODE("EOTR"): {
        SetPrompt(&file, "Export Graphics Selection:");
        FileParamRec temporary = file;
        request.file = &temporary;
        if (NewTempFileSpec(reinterpret_cast<const unsigned char*>("\006Export"), &temporary.spec))
            result = ExportToPDF(window, &request, 1, 0);
        break;
    }
    case FOUR_CHAR_CODE("EPCT"): {
        // A picture of the selection, into the file the export dialog names.
        SetPrompt(&file, "Export Selection as PICT:");
        SetExportTypes(0x1);
        if (!NSExportFile(&file, nullptr) || !file.good)
            break;
        // Two files are involved: the export itself goes to a temporary one, and imageFile carries
        // the place the user chose. The copy must be made after the dialog, which fills in that
        // place.
        FileParamRec temporary = file;
        request.file = &temporary;
        request.imageFile = file.spec;
        temporary.fileType = FOUR_CHAR_CODE("PICT");
        if (NewTempFileSpec(reinterpret_cast<const unsigned char*>("\006Export"), &temporary.spec))
            result = ExportToPDF(window, &request, 1, 1);
        break;
    }
    // The text export takes the file record directly and does not use the request.
    case FOUR_CHAR_CODE("ETXT"):
        SetPrompt(&file, "Export Selection as tab-delimited text:");
        if (NSExportFile(&file, nullptr) && file.good)
            result = ExportToText(window, &file);
        break;
    default:
        break;
    }
    return result;
}
