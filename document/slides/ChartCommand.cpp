// ChartCommand.cpp - the headless chart command's cells, chart type names and the page export.
#include "document/slides/ChartCommand.h"

#include "document/slides/Export.h"
#include "framework/StringUtilities.h"
#include "toolbox/files/Files.h"
#include "toolbox/resources/StringResources.h"

#include <cctype>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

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
    locale_t c = newlocale(LC_NUMERIC_MASK, "C", locale_t(0));
    char* end = nullptr;
    errno = 0;
    const double v = c ? strtod_l(field.c_str(), &end, c) : std::strtod(field.c_str(), &end);
    if (c)
        freelocale(c);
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

std::string ExportWindowToFile(DocWindow window, const std::string& path, ExportKind kind)
{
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
