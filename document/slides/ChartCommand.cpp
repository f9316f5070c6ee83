// ChartCommand.cpp - the headless chart command's cells, chart type names and the page export.
#include "document/slides/ChartCommand.h"

#include "chart/objects/ChartObjects.h"
#include "chart/objects/NewChart.h"
#include "core/CellBlock.h"
#include "document/notebook/NewDocument.h"
#include "document/notebook/Notebook.h"
#include "document/slides/Export.h"
#include "document/windows/DocumentWindows.h"
#include "drawing/core/color/ColorEntries.h"
#include "framework/Alerts.h"
#include "framework/StringUtilities.h"
#include "framework/WindowState.h"
#include "framework/WindowTable.h"
#include "shell/Preferences.h"
#include "toolbox/windows/Windows.h"
#include "toolbox/files/Files.h"
#include "toolbox/resources/StringResources.h"

#include <cctype>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <new>

namespace {

constexpr int16_t kChartNamesList = 1600;
constexpr int16_t kMostChartType = 99;

// Lower case, without spaces, hyphens, commas and points.
std::string Folded(const std::string& name)
{
    std::string out;
    for (unsigned char c : name)
        if (c != ' ' && c != '-' && c != ',' && c != '.' && c != '_')
            out.push_back(char(std::tolower(c)));
    return out;
}

// The FSSpec of a path (which need not exist); false when its folder does not exist or the path is too long.
bool SpecOfPath(const std::string& path, FSSpec* where)
{
    if (path.empty() || path.size() > 255)
        return false;
    Str255 name;
    name[0] = uint8_t(path.size());
    std::memcpy(name + 1, path.data(), path.size());
    const OSErr err = FSMakeFSSpec(0, 0, name, where);
    return err == noErr || err == fnfErr;
}

// The leaf of a path, length-prefixed, for the display name of a file record.
void LeafName(const std::string& path, Str255 out)
{
    const size_t slash = path.rfind('/');
    const std::string leaf = slash == std::string::npos ? path : path.substr(slash + 1);
    out[0] = uint8_t(std::min<size_t>(leaf.size(), 255));
    std::memcpy(out + 1, leaf.data(), out[0]);
}

// A new untitled document in a window that is never made visible, made the current document; false with
// the reason when it cannot be made.
bool MakeHiddenDocument(DocWindow* window, Handle* notebook, std::string* error)
{
    const Rect content = {40, 40, 640, 840};
    if (CreateNewWindow(kDocumentWindowClass, kWindowNoAttributes, &content, window) != noErr) {
        *error = "no document window can be made";
        return false;
    }
    WStateHandle state(NewHandleClear(sizeof(WStateRec)));
    if (!state) {
        *error = "out of memory";
        return false;
    }
    new (*state) WStateRec();
    (**state).classProc = ProcedureID(DataWindClass);
    (**state).docIndex = -1;
    SetWRefCon(*window, state.Id());
    if (NewDocumentNotebook(*window) != 1) {
        *error = "out of memory for a new document";
        return false;
    }
    *notebook = (**state).classData;
    return true;
}

// The cells as the data sheet's cell block: numbers, texts (cut to 255 bytes at a character boundary) and
// empty cells left out. Null when memory runs out.
Handle CellBlockOf(const CellGrid& grid)
{
    Handle block = CellNewHandle();
    if (!block)
        return nullptr;
    if (CellSetSize(block, int16_t(grid.rows.size() - 1), int16_t(grid.columns - 1)) != noErr) {
        DeleteHandle(block);
        return nullptr;
    }
    for (size_t r = 0; r < grid.rows.size(); ++r) {
        for (size_t c = 0; c < grid.rows[r].size(); ++c) {
            const std::string& field = grid.rows[r][c];
            if (field.empty())
                continue;
            CellValueRec value{};
            double number = 0;   // the record is packed: its number is stored by value
            if (CellNumber(field, &number)) {
                value.n.number = number;
                value.flags = kCellNumber;
            } else {
                size_t n = std::min<size_t>(field.size(), sizeof value.text - 1);
                while (n > 0 && n < field.size() && (static_cast<unsigned char>(field[n]) & 0xC0) == 0x80)
                    --n;   // not inside a UTF-8 sequence
                std::memcpy(value.text, field.data(), n);
                value.flags = kCellText;
            }
            if (CellSet(block, &value, int16_t(r), int16_t(c)) != noErr) {
                DeleteHandle(block);
                return nullptr;
            }
        }
    }
    return block;
}

}  // namespace

bool ExportKindOfPath(const std::string& path, ExportKind* kind)
{
    const size_t dot = path.rfind('.');
    const size_t slash = path.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return false;
    const std::string ext = Folded(path.substr(dot + 1));
    if (ext == "pdf")
        *kind = ExportKind::kPDF;
    else if (ext == "eps")
        *kind = ExportKind::kEPS;
    else if (ext == "pict")
        *kind = ExportKind::kPICT;
    else if (ext == "png")
        *kind = ExportKind::kPNG;
    else
        return false;
    return true;
}

bool CellNumber(const std::string& field, double* value)
{
    // C-locale decimal only: no hexadecimal, no infinities or NaN spelled out, no surrounding space.
    if (field.empty() || field.size() > 64)
        return false;
    for (unsigned char c : field)
        if (!(std::isdigit(c) || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E'))
            return false;
    // Made once for the run: a cells file can hold hundreds of thousands of numbers.
    static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", locale_t(0));
    char* end = nullptr;
    errno = 0;
    const double v = c ? strtod_l(field.c_str(), &end, c) : std::strtod(field.c_str(), &end);
    if (!end || *end != '\0' || errno == ERANGE)
        return false;
    *value = v;
    return true;
}

bool ParseCells(const std::string& text, CellGrid* grid, std::string* error)
{
    grid->rows.clear();
    grid->columns = 0;
    if (text.find('\0') != std::string::npos) {
        *error = "it holds a NUL byte: not a text file";
        return false;
    }
    bool anyNumber = false;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find_first_of("\r\n", at);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end;
        if (at < text.size() && text[at] == '\r')
            ++at;
        if (at < text.size() && text[at] == '\n')
            ++at;
        if (grid->rows.size() >= kMostCellRows) {
            *error = "more than " + std::to_string(kMostCellRows) + " rows";
            return false;
        }
        std::vector<std::string>& row = grid->rows.emplace_back();
        size_t from = 0;
        while (true) {
            const size_t tab = line.find('\t', from);
            row.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
            if (row.size() > kMostCellColumns) {
                *error = "more than " + std::to_string(kMostCellColumns) + " columns in row " +
                         std::to_string(grid->rows.size());
                return false;
            }
            double ignored = 0;
            anyNumber = anyNumber || CellNumber(row.back(), &ignored);
            if (tab == std::string::npos)
                break;
            from = tab + 1;
        }
        grid->columns = std::max(grid->columns, row.size());
    }
    if (grid->rows.empty()) {
        *error = "it is empty";
        return false;
    }
    if (!anyNumber) {
        *error = "it holds no number to chart";
        return false;
    }
    return true;
}

bool ReadCellsFile(const std::string& path, CellGrid* grid, std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = std::strerror(errno);
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) {
        *error = "it cannot be read (not a plain file?)";
        return false;
    }
    if (size_t(size) > kMostCellsFileBytes) {
        *error = "it is larger than " + std::to_string(kMostCellsFileBytes >> 20) + " MB";
        return false;
    }
    in.seekg(0);
    std::string text(static_cast<size_t>(size), '\0');
    if (!in.read(text.data(), size)) {
        *error = "it cannot be read";
        return false;
    }
    return ParseCells(text, grid, error);
}

int16_t ChartTypeNamed(const std::string& name)
{
    if (!name.empty() && name.size() <= 2 && std::isdigit(static_cast<unsigned char>(name[0])) &&
        std::isdigit(static_cast<unsigned char>(name.back()))) {
        const int type = std::atoi(name.c_str());
        return type >= 1 && type <= kMostChartType ? int16_t(type) : 0;
    }
    const std::string wanted = Folded(name);
    if (wanted.empty())
        return 0;
    for (int16_t type = 1; type <= kMostChartType; ++type) {
        Str255 text;
        GetIndString(text, kChartNamesList, type);
        if (text[0] && Folded(std::string(reinterpret_cast<const char*>(text + 1), text[0])) == wanted)
            return type;
    }
    return 0;
}

namespace {

// Closes the hidden document: its registry entry, the windows that showed its sheet and pages, and the
// notebook's lists and colours. The chart records' own lists stay with the memory of the run.
void CloseHiddenDocument(DocWindow window, Handle notebook)
{
    if (WStateHandle state = GetWindowState(window); state && (**state).docIndex >= 0)
        TossDocument((**state).docIndex);
    gOut = nullptr;
    if (gSharedDrawingWindow && IsValidWindowRef(gSharedDrawingWindow))
        DisposeWindow(gSharedDrawingWindow);
    gSharedDrawingWindow = 0;
    if (window && IsValidWindowRef(window))
        DisposeWindow(window);
    if (NoteBookRec* nb = NotebookHeader(notebook)) {
        for (Handle h : {nb->colorList, nb->colorTable, nb->customColors, nb->spotColors, nb->infoList})
            DeleteHandle(h);
        DisposeNotebookParts(notebook);
        DisposeHandle(notebook);
    }
}

// Makes the chart in the open hidden document and exports its page; "" or the reason.
std::string ChartInDocument(int16_t chartType, const CellGrid& grid, DocWindow window, Handle notebook,
                            const std::string& path, ExportKind kind)
{
    Handle block = CellBlockOf(grid);
    SheetRec* sheet = CurrentSheet(notebook);   // after the allocations: the notebook may move
    if (!sheet || !block) {
        DeleteHandle(block);
        return "out of memory for the cells";
    }
    DeleteHandle(sheet->content);
    sheet->content = block;
    sheet->selection = CellRect{0, 0, int16_t(grid.rows.size() - 1), int16_t(grid.columns - 1)};

    NewChartToPlot = TemplateDesc{};
    NewChartToPlot.sourceKind = kSourceBuiltIn;
    NewChartToPlot.chartType = chartType;
    NewChartToPlot.itemId = int16_t(1000 + chartType);
    NewChartToPlotOptions = kPlotAtDefaultFrame;
    ProtoChartToUse = -1;
    // 1 is a chart made; 0 none made (the reason in an alert, else LastChartError); any other answer is the
    // error that stopped it before the chart was started.
    const int16_t made = NewChart(0);
    if (made != 1) {
        const std::string alert = LastUnshownAlertText();
        if (!alert.empty())
            return alert;
        return "the chart could not be made (error " + std::to_string(made ? made : LastChartError) + ")";
    }
    return ExportWindowToFile(window, path, kind);
}

}  // namespace

std::string ChartCellsToFile(int16_t chartType, const CellGrid& grid, const std::string& path, ExportKind kind)
{
    if (grid.rows.empty() || grid.columns == 0 || grid.rows.size() > kMostCellRows || grid.columns > kMostCellColumns)
        return "the cells do not fit a sheet";
    ShowNoWindows = 1;
    gWriteUnshownAlerts = false;
    if (!currentPrefs)
        InitPrefs(true);
    if (!currentPrefs)
        return "out of memory";
    DocWindow window = 0;
    Handle notebook = nullptr;
    std::string error;
    if (MakeHiddenDocument(&window, &notebook, &error))
        error = ChartInDocument(chartType, grid, window, notebook, path, kind);
    CloseHiddenDocument(window, notebook);
    return error;
}

std::string ExportWindowToFile(DocWindow window, const std::string& path, ExportKind kind)
{
    // The page is drawn for the screen the window is on, as the window's updates set it up: a window that
    // was never shown has had no update, and its shaded fills would otherwise take the few-colours patterns.
    {
        GrafPtr port = nullptr;
        GetPort(&port);
        SetPortWindowPort(window);
        ColorEnvirons(window);
        SetPort(port);
    }
    FileParamRec file;
    ExportRequest request;
    request.file = &file;
    if (kind == ExportKind::kPDF || kind == ExportKind::kEPS) {
        if (!SpecOfPath(path, &file.spec))
            return "the folder of " + path + " does not exist";
        LeafName(path, file.utf8Name);
        const int16_t done = kind == ExportKind::kPDF ? ExportToPDF(window, &request, 0, 0)
                                                      : ExportPS(window, &request, 0);
        if (!done)
            return "the page could not be written to " + path;
    } else {
        if (!SpecOfPath(path, &request.imageFile))
            return "the folder of " + path + " does not exist";
        // The PDF the picture is converted from: a private temporary file, deleted by the conversion.
        if (!NewTempFileSpec(reinterpret_cast<const unsigned char*>("\015corvantinepdf"), &file.spec))
            return "no temporary file can be made";
        file.fileType = kind == ExportKind::kPNG ? FOUR_CHAR_CODE("PNG ") : FOUR_CHAR_CODE("PICT");
        const int16_t done = ExportToPDF(window, &request, 1, 1);
        FSpDelete(&file.spec);
        if (!done)
            return "the page could not be converted to " + path;
    }
    FSSpec written{};
    FSRef ref{};
    if (!SpecOfPath(path, &written) || FSpMakeFSRef(&written, &ref) != noErr)
        return "the chart's page holds nothing to export";
    return {};
}
