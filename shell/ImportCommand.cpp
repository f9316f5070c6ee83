// ImportCommand.cpp - the Import command: its check and the import mask of the window in front, the import
// dialog, the dispatch of a chosen file by its service with the link dialog and the pasting of the cells,
// and the headless import command.
#include "shell/ImportCommand.h"

#include "UI_Sources/UIFile/ImportTypes.h"
#include "UI_Sources/UIFile/File7Class.h"
#include "UI_Sources/UIFile/NavDialogs.h"
#include "chart/engine/Dirt.h"
#include "core/DocList.h"
#include "document/notebook/CellEntry.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/ImportPlacement.h"
#include "document/notebook/Notebook.h"
#include "drawing/editor/ElementChanges.h"
#include "drawing/dialogs/ValueDialogs.h"
#include "drawing/editor/Selection.h"
#include "drawing/elements/placed/MovieClass.h"
#include "drawing/elements/placed/PlacedImports.h"
#include "UI_Sources/UIFile/PictureImport.h"
#include "toolbox/movies/GraphicsImport.h"
#include "framework/ScrollWindows.h"
#include "shell/preferences/Preferences.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/windows/Nibs.h"
#include "toolbox/windows/Windows.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "document/windows/DocumentWindows.h"
#include "document/notebook/ShowSheets.h"
#include "document/windows/DrawingPages.h"
#include "drawing/core/ElementTable.h"
#include "drawing/editor/ElementTables.h"
#include "shell/DocumentCommand.h"
#include "UI_Sources/UIFile/TypeLists.h"
#include "document/windows/outline/OutlineItems.h"
#include "framework/WindowState.h"
#include "shell/Shell.h"
#include "UI_Sources/UIFile/CellText.h"
#include "UI_Sources/UIFile/CellpumpImport.h"
#include "UI_Sources/UIFile/ImportDriver.h"
#include "core/ResourceStrings.h"
#include "chart/objects/ChartObjects.h"
#include "core/CellBlock.h"
#include "document/slides/ChartCommand.h"
#include "framework/Alerts.h"
#include "framework/FileErrors.h"
#include "framework/OutputFiles.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

constexpr uint32_t kDataImports = 0x4F3;          // text of every delimiter, the spreadsheets (services 1, 2, 5-8, 11)
constexpr uint32_t kDrawingImports = 0x1FFED800;  // pictures and drawings (12, 13, 15, 16, 18-29)
constexpr uint32_t kMovieImports = 0x2000;        // movies (14)
constexpr uint32_t kPDFImports = 0x20000000;      // PDF (30)
constexpr uint32_t kOutlineImports = 0x1;         // tab-delimited text (1)
constexpr int32_t kPDFSystem = 0x1010;            // the system version that reads PDF
constexpr int16_t kInterfaceStrings = 4000;
constexpr int16_t kImportPrompt = 7;

bool HasClassProc(DocWindow window, ProcPtr cls)
{
    WStateHandle state = GetWindowState(window);
    return state && (**state).classProc == cls;
}

}  // namespace

int16_t SetupImportBits()
{
    const DocWindow window = GetCurrentDocumentWindow();
    if (!window)
        return 0;
    uint32_t mask = 0;
    if (IsDataWindow(window)) {
        mask = kDataImports;
    } else if (IsDrawWindow(window) || HasClassProc(window, ProcedureID(BackgroundWindClass))) {
        mask = kDrawingImports;
        if (QuickTimeAvail && !HasClassProc(window, ProcedureID(BackgroundWindClass)))
            mask |= kMovieImports;
        if (Features && Features->systemVersion >= kPDFSystem)
            mask |= kPDFImports;
    } else if (HasClassProc(window, ProcedureID(OutlinerClass))) {
        mask = kOutlineImports;
    } else {
        return 0;
    }
    SetImportTypes(mask);
    return 1;
}

int16_t ImportItemCheck(MenuRef, uint32_t) { return SetupImportBits(); }

int16_t NSImportItemDo(uint32_t)
{
    // The mask of the window in front now: a pop-up button or a drop may come without a menu update.
    if (!SetupImportBits())
        return 0;
    FileParamRec record{};
    record.quiet = 0;
    record.fileFlags = kFileNoByteOrder;
    if (!GetFileTypes(&record))
        return 0;
    Str255 prompt{};
    QVGetIndString(prompt, kInterfaceStrings, kImportPrompt);
    size_t length = std::min<size_t>(prompt[0], sizeof record.prompt - 1);
    while (length > 0 && length < prompt[0] && (prompt[length + 1] & 0xC0) == 0x80)
        --length;   // whole characters only
    record.prompt[0] = uint8_t(length);
    std::memcpy(record.prompt + 1, prompt + 1, length);
    int16_t service = 0;
    if (NSImportFile(&record, &service) && service != 0)
        DoImports(GetCurrentDocumentWindow(), service, &record);
    return 0;
}

namespace {

int32_t gTotalRead = 0;

constexpr int16_t kMessageNoMemory = 7;
constexpr int16_t kDelimiterDialog = 1025;
constexpr int16_t kDelimiterBytes = 32;
constexpr int16_t kMessageChartsUseColumns = 24;   // "Charts use data in the selected columns. Change ...?"
constexpr int32_t kDialogCancelled = -128;

// The link dialog of one import.
struct LinkDialog {
    WindowRef window = 0;
    ImportRec* request = nullptr;
};

ControlRef LinkControl(WindowRef window, OSType signature)
{
    ControlRef found = 0;
    const ControlID id = {signature, 0};
    return GetControlByID(window, &id, &found) == noErr ? found : ControlRef(0);
}

OSStatus linkDialogEventHandler(EventHandlerCallRef, EventRef event, void* data)
{
    auto* dialog = static_cast<LinkDialog*>(data);
    ControlRef hit = 0;
    if (GetEventParameter(event, kEventParamDirectObject, typeControlRef, nullptr, sizeof hit, nullptr, &hit) != noErr)
        return eventNotHandledErr;
    ControlID id{};
    if (GetControlID(hit, &id) != noErr)
        return eventNotHandledErr;
    if (id.signature == FOUR_CHAR_CODE("cncl")) {
        QuitAppModalLoopForWindow(dialog->window);
        if (dialog->request)
            dialog->request->dialogResult = kDialogCancelled;
        return OSStatus(kDialogCancelled);
    }
    if (id.signature == FOUR_CHAR_CODE("okok")) {
        QuitAppModalLoopForWindow(dialog->window);
        if (ImportRec* request = dialog->request) {
            ControlRef link = LinkControl(dialog->window, FOUR_CHAR_CODE("link"));
            ControlRef where = LinkControl(dialog->window, FOUR_CHAR_CODE("wkst"));
            ControlRef place = LinkControl(dialog->window, FOUR_CHAR_CODE("loca"));
            request->link = int16_t(link && GetControl32BitValue(link) ? 1 : 0);
            request->newSheet = uint8_t(where && GetControl32BitValue(where) == 2 ? 1 : 0);
            if (place && currentPrefs)
                (**currentPrefs).importPlacement = int16_t(GetControl32BitValue(place));
            request->dialogResult = 0;
        }
        return noErr;
    }
    return eventNotHandledErr;
}

}  // namespace

int32_t setTotalRead(int32_t count) { return gTotalRead += count; }

void SpecialConvert(const char* source, char* destination)
{
    while (*source) {
        const auto digit = [](char c) { return c >= '0' && c <= '9'; };
        if (source[0] == '\\' && digit(source[1]) && digit(source[2]) && digit(source[3])) {
            const int value = (source[1] - '0') * 100 + (source[2] - '0') * 10 + (source[3] - '0');
            if (value != 13) {
                // 256 to 999 do not fit a byte: kept to its low byte, as the conversion always did.
                *destination++ = char(value & 0xFF);
                source += 4;
                continue;
            }
        }
        *destination++ = *source++;
    }
    *destination = 0;
}

void SetupImportData(ImportRec* request) { request->cells = CellNewHandle(); }

int32_t GetAdditionalImportInfo(ImportRec* request)
{
    IBNibRef nib = nullptr;
    if (CreateNibReference(CFSTR("choosetolink"), &nib) != noErr)
        return kDialogCancelled;
    LinkDialog dialog;
    dialog.request = request;
    const OSStatus made = CreateWindowFromNib(nib, CFSTR("choosetolink"), &dialog.window);
    DisposeNibReference(nib);
    if (made != noErr || !dialog.window)
        return kDialogCancelled;
    if (ControlRef place = LinkControl(dialog.window, FOUR_CHAR_CODE("loca")))
        SetControl32BitValue(place, currentPrefs ? (**currentPrefs).importPlacement : 4);
    int32_t result = 0;
    if (request) {
        // Cancelled unless OK says otherwise (closing the loop any other way takes nothing).
        request->dialogResult = kDialogCancelled;
        static const EventHandlerUPP handler = NewEventHandlerUPP(linkDialogEventHandler);
        const EventTypeSpec hits = {kEventClassControl, kEventControlHit};
        if (InstallWindowEventHandler(dialog.window, handler, 1, &hits, &dialog, nullptr) == noErr) {
            ShowWindow(dialog.window);
            RunAppModalLoopForWindow(dialog.window);
        }
        result = request->dialogResult;
    }
    DisposeWindow(dialog.window);
    return result;
}

void PasteImportData(OSErr status, ImportRec* request)
{
    Handle imported = request->cells;
    request->cells = nullptr;
    if (status == noErr && IsValidHdl(imported)) {
        int16_t flag = 0;
        char worksheet[32] = {};
        GetXL5Info(&flag, worksheet);
        const bool refresh = worksheet[0] != 0 && flag == 0;
        Handle notebook = GetCurrentNoteBook();
        const DocWindow window = GetCurrentDocumentWindow();
        SheetRec* current = notebook ? CurrentSheet(notebook) : nullptr;
        int16_t sheetId = current ? current->id : request->sheetId;
        if (!refresh && request->newSheet && notebook && current) {
            const CellPos cell = current->currentCell;
            const int16_t added = AddSheet(window, notebook, kContentData);
            if (added >= 0) {
                SetFrontSheet(window, notebook, SheetRef{added, kSheetData});
                if (SheetRec* sheet = SheetToPtr(notebook, added)) {
                    // The new sheet starts at the cell the user left, selected alone.
                    sheet->currentCell = cell;
                    sheet->selection = CellRect{cell.row, cell.column, cell.row, cell.column};
                }
                sheetId = added;
            }
        }
        const int16_t err = ReplaceCellData(sheetId, imported, !refresh);
        if (err == kReplaceCopyFailed || (err != noErr && err != kReplaceNoCells))
            OKAlert(kMessageNoMemory);
    }
    if (imported)
        DisposeHandle(imported);
}

int16_t GetFileTypes(FileParamRec* record)
{
    bLinkImportFile = 0;
    const DocWindow window = GetCurrentDocumentWindow();
    if (!window)
        return 1;
    if (IsDataWindow(window)) {
        if (!HasClassProc(window, ProcedureID(TXWindowClass))) {
            SheetRec* sheet = GetCurrentNoteBook() ? CurrentSheet(GetCurrentNoteBook()) : nullptr;
            if (sheet && ChartColumnCheck(sheet->id, 0, 255) && YesNoAlert(kMessageChartsUseColumns, nullptr) == 0)
                return 0;
        }
        record->fileType = FOUR_CHAR_CODE("TEXT");
    } else if (IsDrawWindow(window) || HasClassProc(window, ProcedureID(BackgroundWindClass))) {
        record->fileType = FOUR_CHAR_CODE("Grph");
    } else if (HasClassProc(window, ProcedureID(OutlinerClass))) {
        record->fileType = FOUR_CHAR_CODE("Tabs");
    }
    return 1;
}

int16_t DoImports(uint32_t window, int16_t service, FileParamRec* record)
{
    ImportRec request{};
    UnHiliteAll(window, ElementTableHandle());
    request.link = bLinkImportFile;
    if (Handle notebook = GetCurrentNoteBook())
        if (SheetRec* sheet = CurrentSheet(notebook))
            request.sheetId = sheet->id;
    request.source = record->spec;
    request.service = service;

    // Pictures, EPS, movies and PDF (services 12 on) go onto drawing pages only.
    const bool drawing = IsDrawWindow(window) || HasClassProc(window, ProcedureID(BackgroundWindClass));
    if (service >= 12 && !drawing)
        return 0;
    // The graphics importers first: pictures and movies they read are placed, and nothing else runs.
    const int16_t placed = drawing ? QTImportEntry(service, window, record) : kImportNotHandled;
    if (placed == 0) {
        SetDirty(1);
        GetSelectedInfo(window);
        return 1;
    }
    if (placed == codecBadDataErr || (service == kImportMovie && placed != kImportNotHandled))
        return 0;   // a damaged picture or a movie not placed, reported: no other reader is to try its bytes

    // The built-in imports of cells, by service: the text kind, and whether the link dialog asks first.
    int16_t textKind = -1;
    bool askLink = true;
    switch (service) {
    case 1: textKind = kImportTextTab; break;
    case 2: textKind = kImportTextComma; break;
    case 3: textKind = kImportTextBinary; break;
    case 4: textKind = kImportTextSylk; break;
    case 5: case 11: textKind = kImportTextExcel; askLink = false; break;
    case 6: textKind = kImportTextSpace; break;
    case 7: {
        // The delimiter the user types, "\009"-style escapes standing for bytes.
        unsigned char typed[kDelimiterBytes] = {};
        if (!NameDialog(kDelimiterDialog, typed, kDelimiterBytes))
            return 0;
        char text[kDelimiterBytes + 1] = {}, converted[kDelimiterBytes + 1] = {};
        std::memcpy(text, typed + 1, typed[0]);
        SpecialConvert(text, converted);
        std::memcpy(request.customDelimiter, converted, sizeof request.customDelimiter);
        request.customDelimiter[sizeof request.customDelimiter - 1] = 0;
        textKind = kImportTextCustom;
        break;
    }
    case 8: textKind = kImportTextMultiSpace; break;
    case 9: textKind = kImportTextDetect; break;
    case 12: case 13: case 30:
    {
        // The import command's own readers of pictures, EPS and PDF files; a refusal has been reported.
        const int16_t made = service == 12   ? ImportPicture(window, record)
                             : service == 13 ? ImportEPS(window, record)
                                             : ImportAsPDF(window, record);
        if (!made)
            return 0;
        SetDirty(1);
        GetSelectedInfo(window);
        return 1;
    }
    case 14:
        // A movie the user chooses, placed in the drawing.
        ImportMoovDo(window, nullptr, 0);
        SetDirty(1);
        GetSelectedInfo(window);
        return 1;
    default:
        return 0;   // no built-in import of this kind here
    }
    if (service == 1 && HasClassProc(window, ProcedureID(OutlinerClass))) {
        // Text into the outline is the outline's own import: items, no cells.
        ImportIntoOutline(window, record);
        SetDirty(1);
        GetSelectedInfo(window);
        return 1;
    }

    OSErr status = noErr;
    SetupImportData(&request);
    if (!request.cells) {
        OKAlert(kMessageNoMemory);
        return 0;
    }
    if (askLink && GetAdditionalImportInfo(&request) != 0) {
        DisposeHandle(request.cells);
        request.cells = nullptr;
        status = userCanceledErr;
    } else {
        request.textKind = textKind;
        status = Import(&request, false);
        PasteImportData(status, &request);
    }
    SetDirty(1);
    if (window) {
        SetPortWindowPort(window);
        MoveCellToEdit(window);
        SetAScrollBar(window, 1, 0);
    }
    return status == noErr ? 1 : 0;
}

namespace {

int Fail(const std::string& line)
{
    std::fprintf(stderr, "corvantine: %s\n", line.c_str());
    return 1;
}

int16_t ElementCount(ElementTableHandle table)
{
    int16_t n = 0;
    if (IsElementTable(table))
        ForEachLinked(table, [&](int16_t) { ++n; });
    return n;
}

// The file placed on the drawing page of a new document as the Import command places it (DoImports with
// the service its bytes tell), the document saved to save and the page written to out. The exit status.
int PlaceImportedFile(const ImportCommandRec& command, const std::string& path, const FSSpec& spec, int32_t service)
{
    const bool picture = service != kImportMovie;
    const char* what = picture ? "a picture" : "a movie";
    if (!command.chart.empty() || !command.sheet.empty())
        return std::fprintf(stderr, "corvantine: %s is %s: --chart and --sheet go with workbooks and text\n",
                            command.book.c_str(), what), 2;
    if (command.out.empty() && command.save.empty())
        return std::fprintf(stderr, "corvantine: %s is %s, which goes on a page: give --out PAGE or --save DOC.qv7\n",
                            command.book.c_str(), what), 2;
    ExportKind kind{};
    if (!command.out.empty() && !ExportKindOfPath(command.out, &kind))
        return std::fprintf(stderr, "corvantine: %s does not end in .pdf, .eps, .pict or .png\n", command.out.c_str()), 2;
    if (const int status = CheckCommandOutputs({{command.save, "--save", "the saved document"},
                                                {command.out, "--out", "the page"}},
                                               {path, "the imported file"}))
        return status;
    if (service == kImportMovie && !QuickTimeAvail)
        return Fail("cannot import " + command.book + ": no movie engine runs here to read it");

    ShowNoWindows = 1;
    gWriteUnshownAlerts = false;
    if (!currentPrefs)
        InitPrefs(true);
    DocWindow window = 0;
    Handle notebook = nullptr;
    std::string error;
    if (!currentPrefs)
        error = "out of memory";
    else if (MakeHiddenDocument(&window, &notebook, &error)) {
        if (!MakeNewDrawingWindow(notebook, 0, kPageKindDrawing)) {
            error = "no drawing page can be made";
        } else {
            DisplaySheet(window, NotebookHeader(notebook)->lastDrawingMade.id, -1);
            FileParamRec record{};
            record.spec = spec;
            FInfo info{};
            if (FSpGetFInfo(&spec, &info) == noErr)
                record.fileType = info.fdType;
            record.fileFlags = kFileNoByteOrder;
            record.quiet = 1;
            const std::string alertBefore = LastUnshownAlertText();
            const int16_t before = ElementCount(WindowDrawingTable(window));
            DoImports(window, int16_t(service), &record);
            const std::string alert = LastUnshownAlertText();
            // Placed when the page gained its element; what stopped it said so in an alert.
            if (ElementCount(WindowDrawingTable(window)) == before)
                error = "cannot import " + command.book + ": " +
                        (alert != alertBefore && !alert.empty() ? alert : "it could not be placed on a page");
            else if (!command.save.empty())
                error = SaveFrontDocumentTo(command.save);
            if (error.empty() && !command.out.empty())
                if (std::string failed = ExportWindowToFile(window, command.out, kind); !failed.empty())
                    error = "no page written to " + command.out + ": " + failed;
        }
    }
    CloseHiddenDocument(window, notebook);
    return error.empty() ? 0 : Fail(error);
}

}  // namespace

int RunImportCommand(const ImportCommandRec& command)
{
    // A picture or a movie, told by its bytes, goes on a page; anything else is read as cells.
    {
        std::error_code ec;
        const std::string path = std::filesystem::absolute(command.book, ec).lexically_normal().string();
        FSSpec spec{};
        if (!ec && std::filesystem::is_regular_file(path, ec) && FSPathMakeFSSpec(path.c_str(), &spec) == noErr)
            if (const int32_t service = PlacedServiceOfContent(spec))
                return PlaceImportedFile(command, path, spec, service);
    }
    ExportKind kind{};
    int16_t chartType = 0;
    if (!command.chart.empty() || !command.out.empty() || !command.save.empty()) {
        if (command.chart.empty() || (command.out.empty() && command.save.empty()))
            return std::fprintf(stderr, "corvantine: --chart and --save or --out go together with --import\n"), 2;
        chartType = ChartTypeNamed(command.chart);
        if (ChartTypeWithoutDrawing(chartType))
            return std::fprintf(stderr, "corvantine: the %s chart (type %d) has no drawing of its own and no chart script\n",
                                ChartTypeName(chartType).c_str(), chartType), 1;
        if (chartType == 0)
            return std::fprintf(stderr, "corvantine: '%s' names no chart type\n", command.chart.c_str()), 2;
        if (!ChartTypeMade(chartType))
            return std::fprintf(stderr, "corvantine: %s\n", ChartTypeNotMadeReason(chartType).c_str()), 2;
        if (!command.out.empty() && !ExportKindOfPath(command.out, &kind))
            return std::fprintf(stderr, "corvantine: %s does not end in .pdf, .eps, .pict or .png\n", command.out.c_str()), 2;
    }
    std::error_code ec;
    const std::string path = std::filesystem::absolute(command.book, ec).string();
    if (ec || !std::filesystem::exists(path, ec))
        return Fail("cannot import " + command.book + ": no such file");
    if (const std::string kind = FileKindProblem(path); !kind.empty())
        return Fail("cannot import " + command.book + ": it " + kind);
    if (const int status = CheckCommandOutputs({{command.save, "--save", "the saved document"},
                                                {command.out, "--out", "the chart"}},
                                               {command.book, "the imported file"}))
        return status;
    ImportRec request{};
    if (const OSErr err = FSPathMakeFSSpec(path.c_str(), &request.source))
        return Fail("cannot import " + command.book + ": " + FileErrorReason(err));
    // The cells' text, made by the workbook road while its helper finishes where it can.
    std::string written;
    if (!chartType)
        request.cellsText = &written;
    request.cells = CellNewHandle();
    if (!request.cells)
        return Fail("cannot import " + command.book + ": out of memory");

    // Alerts become the one line this command prints.
    const int16_t showWas = ShowNoWindows;
    const bool writeWas = gWriteUnshownAlerts;
    ShowNoWindows = 1;
    gWriteUnshownAlerts = false;
    const std::string alertBefore = LastUnshownAlertText();
    gImportSheetChoice = command.sheet;
    const OSErr status = Import(&request, true);
    gImportSheetChoice.clear();
    ShowNoWindows = showWas;
    gWriteUnshownAlerts = writeWas;
    const std::string alert = LastUnshownAlertText();
    const bool alerted = alert != alertBefore && !alert.empty();
    if (status != noErr) {
        DisposeHandle(request.cells);
        return Fail("cannot import " + command.book + ": " + (alerted ? alert : "error " + std::to_string(status)));
    }
    // Data past the sheet's edge is never dropped silently: the import stands, and a line says what it left.
    if ((request.leftOut.rows > 0 || request.leftOut.columns > 0) && alerted)
        std::fprintf(stderr, "corvantine: %s\n", alert.c_str());
    // The sheet keeps room for labels; what is printed or charted here is the cells as the file holds them,
    // the same text the workbook helper writes. Text made on the way is already that of the cells without
    // the label room, and of some cells.
    const bool madeText = !written.empty();
    if (!madeText) {
        if (request.labelRoom & 2)
            CellColDelete(request.cells, 0, 0);
        if (request.labelRoom & 1)
            CellRowDelete(request.cells, 0, 0);
        Rect all{0, 0, 32767, 32767};
        if (CellLastInRect(request.cells, kCellText | kCellNumber, &all) != 0) {
            DisposeHandle(request.cells);
            return Fail("nothing imported from " + command.book + (alerted ? ": " + alert : std::string()));
        }
    }

    int result = 0;
    if (chartType) {
        // The cells as imported, dates and formats kept, become the chart's sheet.
        Handle cells = request.cells;
        request.cells = nullptr;
        const std::string error = ChartBlockToFiles(chartType, cells, command.save, command.out, kind);
        if (!error.empty())
            result = Fail("no chart written to " + (command.out.empty() ? command.save : command.out) + ": " + error);
    } else if (std::string utf8; madeText ? (utf8.swap(written), true) : CellToUTF8(request.cells, &utf8)) {
        std::replace(utf8.begin(), utf8.end(), '\r', '\n');
        std::fwrite(utf8.data(), 1, utf8.size(), stdout);
        std::fputc('\n', stdout);
    }
    DisposeHandle(request.cells);
    return result;
}
