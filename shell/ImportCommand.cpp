// ImportCommand.cpp - the Import command's check and the import mask of the window in front; the command
// itself not built yet (see the header's status table); the headless import command.
#include "shell/ImportCommand.h"

#include "UI_Sources/UIFile/ImportTypes.h"
#include "core/DocList.h"
#include "document/windows/DocumentWindows.h"
#include "framework/WindowState.h"
#include "shell/Shell.h"
#include "UI_Sources/UIFile/CellText.h"
#include "UI_Sources/UIFile/CellpumpImport.h"
#include "UI_Sources/UIFile/ImportDriver.h"
#include "chart/objects/ChartObjects.h"
#include "core/CellBlock.h"
#include "document/slides/ChartCommand.h"
#include "framework/Alerts.h"
#include "toolbox/intl/TextEncoding.h"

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
int16_t NSImportItemDo(uint32_t) { return 0; }

namespace {

// The block's cells as the chart command's grid: texts as they are, numbers as plain decimals.
CellGrid GridOfCells(Handle cells)
{
    CellGrid grid;
    const int32_t extent = CellGetSize(cells);
    const int16_t lastRow = int16_t(extent & 0xFFFF), lastColumn = int16_t(extent >> 16);
    for (int16_t r = 0; r <= lastRow; ++r) {
        std::vector<std::string> row;
        for (int16_t c = 0; c <= lastColumn; ++c) {
            CellValueRec v{};
            std::string field;
            if (CellGetIfThereIsOne(cells, &v, r, c) == noErr) {
                if (v.flags & kCellText) {
                    field = v.text;
                } else if (v.flags & kCellNumber) {
                    char number[40];
                    std::snprintf(number, sizeof number, "%.17g", v.n.number);
                    field = number;
                }
            }
            row.push_back(field);
        }
        while (!row.empty() && row.back().empty())
            row.pop_back();
        grid.columns = std::max(grid.columns, row.size());
        grid.rows.push_back(std::move(row));
    }
    return grid;
}

int Fail(const std::string& line)
{
    std::fprintf(stderr, "corvantine: %s\n", line.c_str());
    return 1;
}

}  // namespace

int RunImportCommand(const ImportCommandRec& command)
{
    ExportKind kind{};
    int16_t chartType = 0;
    if (!command.chart.empty() || !command.out.empty() || !command.save.empty()) {
        if (command.chart.empty() || (command.out.empty() && command.save.empty()))
            return std::fprintf(stderr, "corvantine: --chart and --save or --out go together with --import\n"), 2;
        chartType = ChartTypeNamed(command.chart);
        if (chartType == 0 || !ChartTypeMade(chartType))
            return std::fprintf(stderr, "corvantine: '%s' names no chart type that is made\n", command.chart.c_str()), 2;
        if (!command.out.empty() && !ExportKindOfPath(command.out, &kind))
            return std::fprintf(stderr, "corvantine: %s does not end in .pdf, .eps, .pict or .png\n", command.out.c_str()), 2;
    }
    std::error_code ec;
    const std::string path = std::filesystem::absolute(command.book, ec).string();
    if (ec || !std::filesystem::is_regular_file(path, ec))
        return Fail("cannot import " + command.book + ": no such file");
    if (path.size() > 255)
        return Fail("cannot import " + command.book + ": the path is too long");
    Str255 name{};
    name[0] = uint8_t(path.size());
    std::memcpy(name + 1, path.data(), name[0]);
    ImportRec request{};
    if (FSMakeFSSpec(0, 0, name, &request.source) != noErr)
        return Fail("cannot import " + command.book + ": the file cannot be reached");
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
    // The sheet keeps room for labels; what is printed or charted here is the cells as the file holds them,
    // the same text the workbook helper writes.
    if (request.labelRoom & 2)
        CellColDelete(request.cells, 0, 0);
    if (request.labelRoom & 1)
        CellRowDelete(request.cells, 0, 0);
    Rect all{0, 0, 32767, 32767};
    if (CellLastInRect(request.cells, kCellText | kCellNumber, &all) != 0) {
        DisposeHandle(request.cells);
        return Fail("nothing imported from " + command.book + (alerted ? ": " + alert : std::string()));
    }

    int result = 0;
    if (chartType) {
        const std::string error = ChartCellsToFiles(chartType, GridOfCells(request.cells), command.save, command.out, kind);
        if (!error.empty())
            result = Fail("no chart written to " + (command.out.empty() ? command.save : command.out) + ": " + error);
    } else if (Handle text = CellToText(request.cells)) {
        std::u16string units(size_t(GetHandleSize(text) / 2), u'\0');
        std::memcpy(units.data(), *text, units.size() * 2);
        DisposeHandle(text);
        std::string utf8 = toolbox_intl::UTF8FromUTF16(units);
        std::replace(utf8.begin(), utf8.end(), '\r', '\n');
        utf8 += '\n';
        std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    }
    DisposeHandle(request.cells);
    return result;
}
