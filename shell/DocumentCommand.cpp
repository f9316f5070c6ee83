// DocumentCommand.cpp - the headless document commands (see the header).
#include "shell/DocumentCommand.h"

#include "UI_Sources/UIFile/NavServices.h"
#include "core/DocList.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/ShowSheets.h"
#include "document/notebook/sheetwindow/DataWindow.h"
#include "document/slides/ChartCommand.h"
#include "framework/Alerts.h"
#include "framework/ClassMessages.h"
#include "framework/FileErrors.h"
#include "framework/OutputFiles.h"
#include "framework/WindowTable.h"
#include "shell/preferences/Preferences.h"
#include "shell/printing/Printing.h"
#include "shell/SaveCommands.h"
#include "chart/objects/ChartObjects.h"
#include "toolbox/files/Files.h"
#include "toolbox/intl/TextEncoding.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

// Alerts become the reason this command prints.
struct QuietAlerts {
    // The member initialisers read both settings and the last alert text before the constructor
    // body changes anything, so the destructor can put back exactly what was in force.
    int16_t showWas = ShowNoWindows;
    bool writeWas = gWriteUnshownAlerts;
    std::string before = LastUnshownAlertText();
    QuietAlerts()
    {
        ShowNoWindows = 1;
        gWriteUnshownAlerts = false;
    }
    ~QuietAlerts()
    {
        ShowNoWindows = showWas;
        gWriteUnshownAlerts = writeWas;
    }
    std::string Reason(const std::string& otherwise) const
    {
        // An alert counts only when the last text differs from the one seen at construction, so a
        // message left by an earlier command is not reported as this one's reason.
        const std::string text = LastUnshownAlertText();
        return text != before && !text.empty() ? text : otherwise;
    }
};

// Returns 1, the status of a command that was understood but failed. Mistakes in the arguments
// print their own line and return 2 instead.
int Fail(const std::string& line)
{
    std::fprintf(stderr, "corvantine: %s\n", line.c_str());
    return 1;
}

// Only text is lowered before the comparison, so tail has to be given in lower case: "Plan.QV6"
// matches ".qv6", but nothing would match ".QV6".
bool EndsWith(const std::string& text, const char* tail)
{
    const size_t n = std::strlen(tail);
    if (text.size() < n)
        return false;
    // The size test before this keeps text.end() - n from reaching in front of the string.
    return std::equal(text.end() - long(n), text.end(), tail,
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

}  // namespace

std::string SaveFrontDocumentTo(const std::string& given)
{
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(given, ec);
    if (ec)
        return "the path " + given + " cannot be used";
    const std::string path = absolute.lexically_normal().string();
    const std::string leaf = absolute.filename().string();
    const std::string folder = absolute.parent_path().string();
    // The length goes into the single leading byte of utf8Name further down, so 255 bytes is the
    // most a name may have.
    if (leaf.empty() || leaf.size() > 255)
        return "the name of " + given + " is too long";
    if (const OutputRefusal refused = CheckOutputFile(given, "--save", "the document", {}))
        return refused.line;
    FileParamRec target{};
    const OSErr found = FSPathMakeFSSpec(path.c_str(), &target.spec);
    // fnfErr is the ordinary answer for a new file: the folder was found and the spec is filled
    // in. Any other error means the place itself cannot be used.
    if (found != noErr && found != fnfErr)
        return "the folder of " + given + " does not exist";
    // Save As also needs a reference to the folder, as the file itself may not exist yet.
    if (FSPathMakeRef(reinterpret_cast<const UInt8*>(folder.c_str()), &target.parentRef, nullptr) != noErr)
        return "the folder of " + given + " does not exist";
    target.utf8Name[0] = uint8_t(leaf.size());
    std::memcpy(target.utf8Name + 1, leaf.data(), leaf.size());
    const std::u16string units = toolbox_intl::UTF16FromUTF8(leaf);
    // The count is in UTF-16 units and each takes two bytes, hence the doubling. The limit of 255
    // units keeps the copy within the name's bound.
    std::memcpy(target.unicodeName, units.data(), std::min<size_t>(units.size(), 255) * 2);
    // found is still the result of the spec lookup: noErr means a file is already there and will
    // be replaced, fnfErr that a new one is made.
    target.replacing = found == noErr ? 1 : 0;
    if (EndsWith(leaf, ".qv6"))
        target.fileFlags |= kFileSavedVersion6;
    // Has to stand before the save, so that an alert raised during it differs from the remembered
    // text and becomes the returned reason.
    const QuietAlerts alerts;
    if (!SaveAsItemDoTo(kSaveAsCommand, &target))
        return alerts.Reason("the document was not saved to " + given);
    return {};
}

namespace {

// Saves the document just opened (command.save) and exports its first drawing page (command.out): the exit
// status.
int SaveAndExportOpened(const OpenCommandRec& command, ExportKind kind)
{
    if (!command.save.empty()) {
        // The save comes first and a failure ends the command here, so no page is exported from a
        // document that could not be saved.
        if (const std::string error = SaveFrontDocumentTo(command.save); !error.empty())
            return Fail(error);
    }
    if (!command.out.empty()) {
        const DocWindow window = GetCurrentDocumentWindow();
        Handle notebook = GetCurrentNoteBook();
        // Makes lastPageId name a drawing page before it is read below; false means the document
        // has none.
        if (!SetLastSelectedPageID(notebook))
            return Fail("no page written to " + command.out + ": the document has no drawing page");
        // The export takes a window and not a page, so the page has to be in front before it
        // starts.
        SetFrontSheet(window, notebook, SheetRef{NotebookHeader(notebook)->lastPageId, kSheetDrawing});
        const QuietAlerts alerts;
        if (const std::string error = ExportWindowToFile(window, command.out, kind); !error.empty())
            return Fail("no page written to " + command.out + ": " + error);
    }
    return 0;
}

// Shows the view the command names in the document window: false when the document has none.
bool ShowPrintView(DocWindow window, Handle notebook, const PrintViewRec& view)
{
    NoteBookRec* nb = NotebookHeader(notebook);
    if (!nb)
        return false;
    // An id of -1 stands for a view the document does not have; the cases replace it and the test
    // after the switch refuses whatever stayed negative.
    SheetRef sheet{-1, view.sheetKind};
    switch (view.sheetKind) {
    case kSheetData:
        // The last data sheet shown is preferred, but its id may name a sheet that is gone, so it
        // is looked up first and FirstSheet is the fallback.
        sheet.id = nb->lastDataSheetId >= 0 && SheetToPtr(notebook, nb->lastDataSheetId) ? nb->lastDataSheetId
                                                                                         : FirstSheet(notebook);
        break;
    case kSheetDrawing:
        if (!SetLastSelectedPageID(notebook))
            return false;
        sheet.id = NotebookHeader(notebook)->lastPageId;
        break;
    case kSheetOutliner: sheet.id = nb->outlinerId; break;
    // A sorter id of 0 also means there is none, so it is turned into -1 for the common test
    // below.
    case kSheetSorter: sheet.id = nb->sorterId > 0 ? nb->sorterId : int16_t(-1); break;
    default: return false;
    }
    if (sheet.id < 0)
        return false;
    SetFrontSheet(window, notebook, sheet);
    // Asking for a sheet does not prove it came to the front, so the front sheet is read back and
    // its kind compared.
    SheetRef front{};
    GetFrontSheet(window, &front);
    return front.kind == view.sheetKind;
}

// Prints the document just opened (command.print): the exit status.
int PrintOpened(const OpenCommandRec& command)
{
    // Without --pages these values stand and everything prints.
    uint32_t first = 1, last = kPMPrintAllPages;
    // The comma operator prints the line and then returns 2, the status for a wrong argument;
    // nothing has been shown or printed yet.
    if (!command.pages.empty() && !ParsePageRange(command.pages, &first, &last))
        return std::fprintf(stderr, "corvantine: --pages takes A-B, pages from 1, not '%s'\n",
                            command.pages.c_str()), 2;
    const PrintViewRec* view = command.view.empty() ? nullptr : PrintViewNamed(command.view);
    if (!command.view.empty() && !view)
        return std::fprintf(stderr, "corvantine: --view takes sheet, page, outline or sorter, not '%s'\n",
                            command.view.c_str()), 2;
    const DocWindow window = GetCurrentDocumentWindow();
    Handle notebook = GetCurrentNoteBook();
    // Without --view the sheet in front after loading is the one that prints.
    if (view && !ShowPrintView(window, notebook, *view))
        return Fail("nothing printed to " + command.print + ": the document has no " + view->name + " view");
    std::error_code ec;
    const std::string path = std::filesystem::absolute(command.print, ec).lexically_normal().string();
    const QuietAlerts alerts;
    const OSStatus err = PrintWindowToFile(window, path, first, last);
    // The view's window class has no printing. That ends with status 2, and the name is taken from
    // the sheet really in front, since --view may have been left out.
    if (err == kPMNotImplemented) {
        SheetRef front{};
        GetFrontSheet(window, &front);
        const char* name = front.kind == kSheetData ? "sheet" : front.kind == kSheetOutliner ? "outline"
                           : front.kind == kSheetSorter                                     ? "sorter"
                                                                                            : "page";
        return std::fprintf(stderr, "corvantine: the %s view cannot print yet; nothing was written to %s\n", name,
                            command.print.c_str()), 2;
    }
    if (err == kPMNoPages)
        return Fail("nothing printed to " + command.print + ": the pages asked for are not there");
    // A file that could not be written says why in the file system's words, as a save does.
    if (err != noErr && FSLastSystemError(OSErr(err)) != 0)
        return Fail("nothing printed to " + command.print + ": " + FileErrorReason(OSErr(err), path));
    // What is left is explained by an alert raised while printing, or by the bare error number
    // when there was none.
    if (err != noErr)
        return Fail("nothing printed to " + command.print + ": " +
                    alerts.Reason("the file could not be written (error " + std::to_string(err) + ")"));
    return 0;
}

// The program ends with the command: the document closes as quitting closes it, with its windows, and the
// drawing window the application keeps for every page until it quits goes too.
void CloseOpenedDocument()
{
    // The close message goes out only for a window that still has its state.
    if (const DocWindow window = GetCurrentDocumentWindow(); window && GetWindowState(window))
        DataWindClass(kMsgClose, window, nullptr);
    // Closing the document may already have disposed of this window, so the reference is checked
    // before it is disposed of here, and then cleared so that no stale one stays behind.
    if (gSharedDrawingWindow && IsValidWindowRef(gSharedDrawingWindow))
        DisposeWindow(gSharedDrawingWindow);
    gSharedDrawingWindow = 0;
}

}  // namespace

// The match is exact, case included. The table is static, so the returned pointer stays valid
// after the call.
const PrintViewRec* PrintViewNamed(const std::string& name)
{
    static constexpr PrintViewRec kViews[] = {
        {"sheet", kSheetData},
        {"page", kSheetDrawing},
        {"outline", kSheetOutliner},
        {"sorter", kSheetSorter},
    };
    for (const PrintViewRec& view : kViews)
        if (name == view.name)
            return &view;
    return nullptr;
}

bool ParsePageRange(const std::string& text, uint32_t* first, uint32_t* last)
{
    auto number = [](const std::string& digits, uint32_t* out) {
        // Nine digits at most keep the value, 999999999 at the highest, within 32 bits and stoul
        // from throwing; signs and blanks fail the digit test.
        if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
            return false;
        *out = uint32_t(std::stoul(digits));
        return *out > 0;
    };
    const std::string::size_type dash = text.find('-');
    // A single number is a range of one page: "7" gives 7 to 7.
    if (dash == std::string::npos) {
        if (!number(text, first))
            return false;
        *last = *first;
        return true;
    }
    // "-5" has nothing before the dash and is refused here. The outputs may already be written
    // when the result is false, so callers must not use them then.
    if (!number(text.substr(0, dash), first))
        return false;
    if (dash + 1 == text.size()) {
        *last = kPMPrintAllPages;
        return true;
    }
    // The second part runs from the first dash to the end, so "1-2-3" leaves "2-3", which is no
    // number. "5-3" parses but fails the order test.
    return number(text.substr(dash + 1), last) && *first <= *last;
}

int RunOpenCommand(const OpenCommandRec& command)
{
    ExportKind kind{};
    // The export format comes from the file name alone, so a wrong ending is refused before the
    // document is opened.
    if (!command.out.empty() && !ExportKindOfPath(command.out, &kind))
        return std::fprintf(stderr, "corvantine: %s does not end in .pdf, .eps, .pict or .png\n", command.out.c_str()), 2;
    std::error_code ec;
    const std::string path = std::filesystem::absolute(command.document, ec).lexically_normal().string();
    if (ec || !std::filesystem::exists(path, ec))
        return Fail("cannot open " + command.document + ": no such file");
    if (const std::string kind = FileKindProblem(path); !kind.empty())
        return Fail("cannot open " + command.document + ": it " + kind);
    // The document saved over its own file is saved as Save saves it (the same document, through a new file);
    // a page or a print written there would replace it. --save meets the rest of the check as it saves.
    if (const int status = CheckOutputsApart({{command.save, "--save", "the saved document"},
                                              {command.out, "--out", "the page"},
                                              {command.print, "--print", "the printed pages"}}))
        return status;
    // Neither output may be the document itself. The --save path is missing from this list because
    // saving over the document is allowed.
    if (const int status = CheckCommandOutputs({{command.out, "--out", "the page"},
                                                {command.print, "--print", "the printed pages"}},
                                               {command.document, "the document"}))
        return status;
    // Preferences that are already loaded are kept.
    if (!currentPrefs)
        InitPrefs(true);
    FileParamRec record{};
    if (const OSErr err = FSPathMakeFSSpec(path.c_str(), &record.spec))
        return Fail("cannot open " + command.document + ": " + FileErrorReason(err));
    // Sent with no window, as the document has none yet, to fill in the record before the name is
    // added and the file is loaded.
    DataWindClass(kMsgGetFilingInfo, 0, &record);
    const std::string leaf = std::filesystem::path(path).filename().string();
    // The stored length is cut to 255, and the copy below uses that stored length, so the two
    // agree for longer names too.
    record.utf8Name[0] = uint8_t(std::min<size_t>(leaf.size(), 255));
    std::memcpy(record.utf8Name + 1, leaf.data(), record.utf8Name[0]);
    {
        // The inner block ends this quiet period after loading; the later steps set up their own
        // and compare against the text as it is then.
        const QuietAlerts alerts;
        if (!LoadNotebook(&record))
            return Fail("cannot open " + command.document + ": " + alerts.Reason("the file could not be read"));
    }
    int status = SaveAndExportOpened(command, kind);
    // Printing is skipped once saving or exporting has failed, so the first failure decides the
    // exit status.
    if (status == 0 && !command.print.empty())
        status = PrintOpened(command);
    // Runs for failed commands as well, as the document is open by now.
    CloseOpenedDocument();
    return status;
}
