// ChartCommand.cpp - the headless chart command's cells, chart type names and the page export.
#include "document/slides/ChartCommand.h"

#include "chart/engine/ChartScripts.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "chart/objects/ChartObjects.h"
#include "chart/objects/NewChart.h"
#include "chart/special/Table2Chart.h"
#include "chart/types2d/ScriptedTypes.h"
#include "core/CellBlock.h"
#include "core/DateScan.h"
#include "document/notebook/CellEntry.h"
#include "document/notebook/NewDocument.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/ShowSheets.h"
#include "document/notebook/sheetwindow/DataWindow.h"
#include "document/slides/Export.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingPages.h"
#include "document/windows/outline/OutlineItems.h"
#include "drawing/core/ElementTable.h"
#include "drawing/core/color/ColorEntries.h"
#include "framework/Alerts.h"
#include "framework/FileErrors.h"
#include "framework/StringUtilities.h"
#include "framework/WindowState.h"
#include "framework/WindowTable.h"
#include "shell/DocumentCommand.h"
#include "shell/preferences/Preferences.h"
#include "shell/WindowPositioning.h"
#include "toolbox/windows/Windows.h"
#include "toolbox/files/Files.h"
#include "toolbox/intl/Calendar.h"
#include "toolbox/intl/TextEncoding.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/StringResources.h"

#include <malloc.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int16_t kChartNamesList = 1600;

// Windows-1252's characters for the bytes 0x80 to 0x9F (0xA0 to 0xFF are U+00A0 to U+00FF, as in Latin-1);
// the five bytes the code page leaves unassigned become the replacement character.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD,
    0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A,
    0x0153, 0xFFFD, 0x017E, 0x0178};

void AppendUTF8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(char(c));
    } else if (c < 0x800) {
        out.push_back(char(0xC0 | (c >> 6)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else {
        out.push_back(char(0xE0 | (c >> 12)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    }
}

// Whether the bytes are well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates,
// nothing past U+10FFFF.
bool IsUTF8(const std::string& text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        // Cells files are mostly ASCII: eight bytes at a time while none has its high bit set.
        uint64_t eight = 0;
        while (end - p >= 8 && (std::memcpy(&eight, p, 8), (eight & 0x8080808080808080u) == 0))
            p += 8;
        if (p == end)
            break;
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        size_t n = 0;
        unsigned char low = 0x80, high = 0xBF;   // the allowed range of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            n = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 2;
            low = c == 0xE0 ? 0xA0 : 0x80;
            high = c == 0xED ? 0x9F : 0xBF;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 3;
            low = c == 0xF0 ? 0x90 : 0x80;
            high = c == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (size_t(end - p) <= n || p[1] < low || p[1] > high)
            return false;
        for (size_t i = 2; i <= n; ++i)
            if ((p[i] & 0xC0) != 0x80)
                return false;
        p += n + 1;
    }
    return true;
}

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


// The cells as the data sheet's cell block: numbers, texts (cut to 255 bytes at a character boundary) and
// empty cells left out. Null when memory runs out.
// The smallest and largest number among the cells below the labels (low > high when there is none).
struct ValueRange {
    double low = HUGE_VAL, high = -HUGE_VAL;
};

// Rows of a grid being released between returns of their freed pages to the system.
constexpr size_t kReleaseRowsPerTrim = 2048;

// The grid's cells as a sheet's cell block, and in *range the span of its numbers; null when out of memory.
// With release (the grid itself), each row's fields are freed once stored, and their pages go back every
// few thousand rows: a large sheet's text fields and its block are then never held whole at once.
Handle CellBlockOf(const CellGrid& grid, CellGrid* release, ValueRange* range)
{
    Handle block = CellNewHandle();
    if (!block)
        return nullptr;
    if (CellSetSize(block, int16_t(grid.rows.size() - 1), int16_t(grid.columns - 1)) != noErr) {
        DeleteHandle(block);
        return nullptr;
    }
    // The block grows a record at a time: room for every record first (a number's 14 bytes, a text's own and
    // its head) spares it the moves, each a copy of all the records so far into memory not touched before.
    size_t records = 0;
    for (const std::vector<std::string_view>& row : grid.rows)
        for (const std::string_view field : row)
            if (!field.empty())
                records += std::max<size_t>(14, std::min<size_t>(field.size(), kCellTextMax) + 6);
    ReserveHandleSize(block, Size(std::min<size_t>(size_t(GetHandleSize(block)) + records, size_t(1) << 30)));
    for (size_t r = 0; r < grid.rows.size(); ++r) {
        for (size_t c = 0; c < grid.rows[r].size(); ++c) {
            const std::string_view field = grid.rows[r][c];
            if (field.empty())
                continue;
            // Only the fields of the cell's kind are set: a number's value leaves the text buffer unread.
            CellValueRec value;
            value.justification = 0;
            double number = 0;   // the record is packed: its number is stored by value
            if (CellNumber(field, &number)) {
                if (r > 0 && c > 0) {
                    range->low = std::min(range->low, number);
                    range->high = std::max(range->high, number);
                }
                value.flags = kCellNumber;
                value.n.number = number;
                value.n.unused = 0;
                value.n.format = 0;
                value.n.formatExtra = 0;
            } else if (r > 0 && c > 0 && CellDate(field, &value)) {
                // A date in a value column is a date cell, as typing it into the sheet makes one.
            } else {
                size_t n = std::min<size_t>(field.size(), sizeof value.text - 1);
                while (n > 0 && n < field.size() && (static_cast<unsigned char>(field[n]) & 0xC0) == 0x80)
                    --n;   // not inside a UTF-8 sequence
                std::memcpy(value.text, field.data(), n);
                value.text[n] = 0;
                value.flags = kCellText;
                value.justification = 0;
            }
            if (CellSet(block, &value, int16_t(r), int16_t(c)) != noErr) {
                DeleteHandle(block);
                return nullptr;
            }
        }
        if (release) {
            std::vector<std::string_view>().swap(release->rows[r]);
            if ((r + 1) % kReleaseRowsPerTrim == 0)
                malloc_trim(0);
        }
    }
    return block;
}

}  // namespace

bool MakeHiddenDocument(DocWindow* window, Handle* notebook, std::string* error)
{
    const Rect content = {40, 40, 640, 840};
    if (CreateNewWindow(kDocumentWindowClass, kWindowNoAttributes, &content, window) != noErr) {
        *error = "no document window can be made";
        return false;
    }
    // The window lies wholly on the screen's available area, where a saved document's window reopens.
    Rect frame{}, available{};
    QVGetAvailableWindowPositioningBounds(nullptr, WindowRef(*window), &available);
    if (GetWindowBounds(WindowRef(*window), kWindowStructureRgn, &frame) == noErr && frame.top < available.top) {
        OffsetRect(&frame, 0, int16_t(available.top - frame.top));
        SetWindowBounds(WindowRef(*window), kWindowStructureRgn, &frame);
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
    // Stamped and its sheet's looks measured when made, as every new document.
    MakeNewSerialNumber(NotebookHeader(*notebook)->docStamp);
    CalcSheetLooks(*window);
    return true;
}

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

namespace {

// The number of a plain decimal ("56.36", "-0.027", "1200": an optional minus, digits, a point followed by
// digits or none) whose digits make an integer of at most 2^53 and which has at most 22 digits after its
// point: that integer and the power of ten are both exact doubles, so one division (or none) rounds to the
// nearest double, the number every correctly rounding reader gives. False for anything else.
bool ExactDecimal(std::string_view field, double* value)
{
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const char* p = field.data();
    const char* const end = p + field.size();
    const bool negative = p != end && *p == '-';
    p += negative;
    // The digits as one integer (wrapping past 2^64 does no harm: more than 19 digits are refused).
    uint64_t digits = 0;
    const char* const first = p;
    for (; p != end && unsigned(*p) - '0' <= 9; ++p)
        digits = digits * 10 + (unsigned(*p) - '0');
    const ptrdiff_t whole = p - first;
    ptrdiff_t after = 0;   // digits after the point
    if (p != end) {
        if (*p != '.' || whole == 0)
            return false;
        const char* const point = ++p;
        for (; p != end && unsigned(*p) - '0' <= 9; ++p)
            digits = digits * 10 + (unsigned(*p) - '0');
        after = p - point;
        if (p != end || after == 0)
            return false;
    }
    if (whole == 0 || whole + after > 19 || digits > (uint64_t(1) << 53) || after > 22)
        return false;
    const double magnitude = after > 0 ? double(digits) / kPowers[after] : double(digits);
    *value = negative ? -magnitude : magnitude;
    return true;
}

}  // namespace

bool CellNumber(std::string_view field, double* value)
{
    // C-locale decimal only: no hexadecimal, no infinities or NaN spelled out, no surrounding space.
    if (field.empty() || field.size() > 64)
        return false;
    if (ExactDecimal(field, value))
        return true;   // most cells, read exactly without the general readers below
    bool exponent = false, nonZeroDigit = false;   // a digit 1 to 9 before any exponent
    for (unsigned char c : field) {
        if (!(std::isdigit(c) || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E'))
            return false;
        exponent = exponent || c == 'e' || c == 'E';
        nonZeroDigit = nonZeroDigit || (!exponent && c >= '1' && c <= '9');
    }
    // A cells file can hold millions of numbers. from_chars reads them several times faster than strtod, and
    // where it reads the whole field to a normal number (or a zero written with no other digit) that is
    // strtod's number too: both round correctly. The rest (a leading '+', which from_chars does not take,
    // and any result strtod calls out of range, underflows to a subnormal or zero included) is strtod's.
    if (field[0] != '+') {
        double v = 0;
        const char* last = field.data() + field.size();
        const auto [end, ec] = std::from_chars(field.data(), last, v);
        if (ec == std::errc{} && end == last && (std::isnormal(v) || (v == 0 && !nonZeroDigit))) {
            *value = v;
            return true;
        }
    }
    // Made once for the run: a cells file can hold hundreds of thousands of numbers.
    static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", locale_t(0));
    char terminated[65];   // the field is a view of the file's text: the readers want it ended
    std::memcpy(terminated, field.data(), field.size());
    terminated[field.size()] = '\0';
    char* end = nullptr;
    errno = 0;
    const double v = c ? strtod_l(terminated, &end, c) : std::strtod(terminated, &end);
    if (!end || *end != '\0' || errno == ERANGE)
        return false;
    *value = v;
    return true;
}

namespace {

// An ISO 8601 date, "1996-06-17", with a time after it or not ("1996-06-17T14:30", "1996-06-17 14:30:05"): the
// seconds since 1904 of that local wall-clock time and the kind typing it would give. False for anything else,
// a month or day out of its range included.
bool ISODate(const std::string& field, double* seconds, int16_t* kind)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, used = 0;
    if (std::sscanf(field.c_str(), "%4d-%2d-%2d%n", &year, &month, &day, &used) != 3 || used != 10)
        return false;
    bool timed = false;
    if (field.size() > 10) {
        int more = 0;
        const char* rest = field.c_str() + 10;
        if ((rest[0] != 'T' && rest[0] != ' ') ||
            (std::sscanf(rest + 1, "%2d:%2d%n:%2d%n", &hour, &minute, &more, &second, &more) < 2) ||
            size_t(11 + more) != field.size() || hour > 23 || minute > 59 || second > 59)
            return false;
        timed = true;
    }
    if (year < 1600 || month < 1 || month > 12 || day < 1)
        return false;
    unsigned checkedMonth = 0, checkedDay = 0;
    int64_t checkedYear = 0;
    CivilFromDays(DaysFromCivil(year, unsigned(month), unsigned(day)), &checkedYear, &checkedMonth, &checkedDay);
    if (checkedMonth != unsigned(month) || checkedDay != unsigned(day))
        return false;   // 31 June and the like
    LongDateRec date{};
    date.year = int16_t(year);
    date.month = int16_t(month);
    date.day = int16_t(day);
    date.hour = int16_t(hour);
    date.minute = int16_t(minute);
    date.second = int16_t(second);
    *seconds = double(LongDateToSeconds(&date));
    *kind = timed ? kScanDateTime : kScanDate;
    return true;
}

}  // namespace

bool CellDate(std::string_view field, CellValueRec* cell)
{
    // A date holds digits: a word alone ("Monday", "June") stays the text it is.
    if (field.empty() || field.size() > kCellTextMax ||
        std::none_of(field.begin(), field.end(), [](unsigned char c) { return std::isdigit(c); }))
        return false;
    double seconds = 0;
    int16_t kind = 0;
    if (!ISODate(std::string(field), &seconds, &kind)) {
        // The locale's formatters are kept for the run: the reader caches its formats by the locale object.
        static const CFLocaleRef locale = CFLocaleCopyCurrent();
        CFStringRef text = CFStringCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>(field.data()),
                                                   CFIndex(field.size()), kCFStringEncodingUTF8, false);
        CellFormat format = 0;
        const bool found = text && FindDateInString(text, locale, &seconds, &kind, &format);
        if (text)
            CFRelease(text);
        if (!found || kind < kScanDate || kind > kScanDateTime)
            return false;
    }
    *cell = CellValueRec{};
    cell->n.number = seconds;
    SetInitialFormat(cell, kind);
    return true;
}

bool ParseCells(std::string kept, CellGrid* grid, std::string* error, bool needNumbers)
{
    grid->rows.clear();
    grid->columns = 0;
    grid->fromWindows1252 = false;
    grid->text = std::make_shared<const std::string>(std::move(kept));
    const std::string& text = *grid->text;
    if (text.find('\0') != std::string::npos) {
        *error = "it holds a NUL byte: not a text file";
        return false;
    }
    bool anyNumber = false;
    // A line ends at a CR, an LF or both. Most files hold no CR at all: their lines are found with memchr, a
    // search for either byte looks at every byte in turn.
    const bool anyCR = std::memchr(text.data(), '\r', text.size()) != nullptr;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = at;
        if (anyCR) {
            while (end < text.size() && text[end] != '\n' && text[end] != '\r')
                ++end;
        } else {
            const void* lf = std::memchr(text.data() + at, '\n', text.size() - at);
            end = lf ? size_t(static_cast<const char*>(lf) - text.data()) : text.size();
        }
        const std::string_view line(text.data() + at, end - at);
        at = end;
        if (at < text.size() && text[at] == '\r')
            ++at;
        if (at < text.size() && text[at] == '\n')
            ++at;
        if (grid->rows.size() >= kMostCellRows) {
            *error = "more than " + std::to_string(kMostCellRows) + " rows";
            return false;
        }
        // Each row holds room for its fields alone: a vector grown by doubling holds up to twice the cells a
        // wide sheet has, and a large sheet's cells are most of the command's memory. Rows mostly hold as
        // many fields as the row before, so that is the room given, without counting; the first row counts
        // its own, and a row that comes out shorter or longer is cut to its fields.
        const size_t before = grid->rows.empty() ? 0 : grid->rows.back().size();
        std::vector<std::string_view>& row = grid->rows.emplace_back();
        row.reserve(before ? before
                           : std::min<size_t>(size_t(std::count(line.begin(), line.end(), '\t')) + 1,
                                              kMostCellColumns + 1));
        size_t from = 0;
        while (true) {
            const size_t tab = line.find('\t', from);
            row.emplace_back(line.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from));
            if (row.size() > kMostCellColumns) {
                *error = "more than " + std::to_string(kMostCellColumns) + " columns in row " +
                         std::to_string(grid->rows.size());
                return false;
            }
            double ignored = 0;
            CellValueRec date{};
            anyNumber = anyNumber || CellNumber(row.back(), &ignored) ||
                        (grid->rows.size() > 1 && row.size() > 1 && CellDate(row.back(), &date));
            if (tab == std::string_view::npos)
                break;
            from = tab + 1;
        }
        if (row.capacity() != row.size())
            row.shrink_to_fit();
        grid->columns = std::max(grid->columns, row.size());
    }
    if (grid->rows.empty()) {
        *error = "it is empty";
        return false;
    }
    if (!anyNumber && needNumbers) {
        *error = "it holds no number to chart";
        return false;
    }
    return true;
}

bool DecodeCellsText(std::string* text)
{
    if (text->starts_with("\xEF\xBB\xBF"))
        text->erase(0, 3);
    if (IsUTF8(*text))
        return false;
    std::string out;
    out.reserve(text->size() + text->size() / 4);
    for (unsigned char c : *text) {
        if (c < 0x80)
            out.push_back(char(c));
        else
            AppendUTF8(out, c < 0xA0 ? kWindows1252High[c - 0x80] : char32_t(c));
    }
    *text = std::move(out);
    return true;
}

bool ReadCellsFile(const std::string& path, CellGrid* grid, std::string* error, bool needNumbers)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *error = std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        *error = S_ISDIR(info.st_mode) ? "it is a folder" : std::strerror(errno);
        close(fd);
        return false;
    }
    // Read to the end, whatever the kind of file (a pipe has no size to ask for), one byte past the limit
    // at most.
    std::string text;
    if (S_ISREG(info.st_mode) && info.st_size >= 0 && size_t(info.st_size) <= kMostCellsFileBytes)
        text.reserve(size_t(info.st_size));
    char buffer[1 << 16];
    while (text.size() <= kMostCellsFileBytes) {
        const ssize_t got = read(fd, buffer, std::min(sizeof buffer, kMostCellsFileBytes + 1 - text.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            *error = std::string("it cannot be read: ") + std::strerror(errno);
            close(fd);
            return false;
        }
        if (got == 0)
            break;
        text.append(buffer, size_t(got));
    }
    close(fd);
    if (text.size() > kMostCellsFileBytes) {
        *error = "it is larger than " + std::to_string(kMostCellsFileBytes >> 20) + " MB";
        return false;
    }
    const bool converted = DecodeCellsText(&text);
    if (!ParseCells(std::move(text), grid, error, needNumbers))
        return false;
    grid->fromWindows1252 = converted;
    return true;
}

std::string ChartTypeName(int16_t chartType)
{
    if (!IsChartType(chartType))
        return {};
    Str255 text;
    GetIndString(text, kChartNamesList, chartType);
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

int16_t ChartTypeNamed(const std::string& name)
{
    if (!name.empty() && name.size() <= 2 && std::isdigit(static_cast<unsigned char>(name[0])) &&
        std::isdigit(static_cast<unsigned char>(name.back()))) {
        const int type = std::atoi(name.c_str());
        return type <= kChartTypeLast && !ChartTypeName(int16_t(type)).empty() ? int16_t(type) : 0;
    }
    const std::string wanted = Folded(name);
    if (wanted.empty())
        return 0;
    for (int16_t type = kChartTypeFirst; type <= kChartTypeLast; ++type) {
        const std::string text = ChartTypeName(type);
        if (!text.empty() && Folded(text) == wanted)
            return type;
    }
    return 0;
}

namespace {

// Whether a chart script for the type stands in the application's resources or the built-in table: a
// builder that does nothing leaves the work to it.
bool HasChartScript(int16_t chartType)
{
    return GetScriptEntryPtr(chartType) || GetResource(FOUR_CHAR_CODE("CSCR"), chartType) != nullptr;
}

}  // namespace

bool ChartTypeMade(int16_t chartType)
{
    if (!IsChartType(chartType) || !BuildFunctions[chartType] || !FormatCharts[chartType] ||
        !DefaultParts[chartType])
        return false;
    // The matrix-single type shares the table's records but has no drawing: its build makes nothing.
    if (chartType == kChartTypeMatrixSingle)
        return false;
    if (BuildFunctions[chartType] != BuildScriptOnlyChart)
        return true;
    return HasChartScript(chartType);
}

std::string ChartTypeNotMadeReason(int16_t chartType)
{
    const std::string named = "the " + ChartTypeName(chartType) + " chart (type " + std::to_string(chartType) + ")";
    if (chartType == kChartTypeBullet)
        return named + " is a legacy type that documents turn into bullet text when they are read: no chart of "
                       "it is drawn";
    if (ChartTypeWithoutDrawing(chartType))
        return named + " has no drawing of its own and no chart script";
    return named + " has no builder in the chart-type tables";
}

bool ChartTypeWithoutDrawing(int16_t chartType)
{
    for (int16_t type : {kChartTypeMatrixSingle, kChartTypeMatrixMultiple, kChartTypeProbability,
                         kChartTypeXYProbability, kChartTypeWaterfall})
        if (chartType == type)
            return !HasChartScript(chartType);
    return false;
}

namespace {


// The reason the engine could not put the cells' values on an axis, or "" for another failure. An axis
// reaches from a round number below the smallest value to one above the largest, its ticks steps between
// them: values whose span, or whose ends rounded outwards, pass the largest double have no such axis
// (kChartErrCannotScale); a span so small that its steps barely move gives more ticks than a tick list holds
// (kChartErrTooManyTicks).
std::string AxisReason(int16_t error, const ValueRange& values)
{
    if (error != kChartErrCannotScale && error != kChartErrTooManyTicks)
        return {};
    const double low = values.low, high = values.high;
    char range[96] = "";
    if (low <= high)
        std::snprintf(range, sizeof range, " (%g to %g)", low, high);
    if (error == kChartErrTooManyTicks)
        return std::string("no axis can be ticked for the values") + range + ": it would need more ticks than a chart holds";
    // Ten times the largest magnitude: the next round number up, where an axis end goes.
    const bool tooLarge = low <= high && (!std::isfinite(high - low) ||
                                          !std::isfinite(10 * std::max(std::fabs(low), std::fabs(high))));
    return tooLarge ? std::string("the values' range") + range + " is too large to draw: no axis reaches across it"
                    : std::string("no axis can be scaled to the values") + range;
}

// Makes the chart in the open hidden document and exports its page; "" or the reason.
// A grid to release is emptied once its cells are in the sheet: a large sheet's text fields would otherwise
// be held twice while the chart is made and drawn.
// The chart of a cell block (the caller's no longer: it becomes the sheet's, or is disposed of here),
// whose numbers span values.
std::string ChartInDocument(int16_t chartType, Handle block, const ValueRange& values, DocWindow window,
                            Handle notebook, const std::string& save, const std::string& path, ExportKind kind,
                            const CurveFitRequest* fit, std::string* formulas)
{
    const int32_t extent = block ? CellGetSize(block) : 0;
    const CellRect all{0, 0, int16_t(extent & 0xFFFF), int16_t(extent >> 16)};
    SheetRec* sheet = CurrentSheet(notebook);   // after the allocations: the notebook may move
    if (!sheet || !block) {
        DeleteHandle(block);
        return "out of memory for the cells";
    }
    DeleteHandle(sheet->content);
    sheet->content = block;
    sheet->selection = all;

    NewChartToPlot = TemplateDesc{};
    NewChartToPlot.sourceKind = kSourceBuiltIn;
    NewChartToPlot.chartType = chartType;
    NewChartToPlot.itemId = int16_t(1000 + chartType);
    NewChartToPlotOptions = kPlotAtDefaultFrame;
    ProtoChartToUse = -1;
    // 1 is a chart made; 0 none made (the reason in an alert, else LastChartError); any other answer is the
    // error that stopped it before the chart was started.
    const int32_t refusals = ElementTableRefusals();
    const int16_t made = NewChart(0);
    if (made != 1) {
        // Every value draws at least one element (a bar, a slice, its label and legend entry): the limit of
        // the stored drawing, not of memory.
        if (ElementTableRefusals() != refusals)
            return "the chart needs more than the 32,000 drawing elements one chart can hold: chart fewer rows "
                   "or columns";
        if (const std::string reason = made == 0 ? AxisReason(LastChartError, values) : ""; !reason.empty())
            return reason;
        // The table's own limits, told in its terms rather than by the status's general alert.
        if (chartType == kChartTypeTable2 && made == 0 && LastChartError == kTableErrTooLarge)
            return "the table would reach past ten page widths or ten page heights: chart fewer rows or columns";
        if (chartType == kChartTypeTable2 && made == 0 && LastChartError == kChartErrTooManyElements)
            return "the table has more cells than the " + std::to_string(kTableMaxCells) +
                   " one table chart can hold: chart fewer rows or columns";
        const std::string alert = LastUnshownAlertText();
        if (!alert.empty())
            return alert;
        return "the chart could not be made (error " + std::to_string(made ? made : LastChartError) + ")";
    }
    if (fit && fit->kind != 0)
        if (std::string error = FitChartCurves(*fit, window, formulas); !error.empty())
            return error;
    if (!save.empty()) {
        // Saving shows the data sheet while it writes and the chart's page again afterwards.
        if (std::string error = SaveFrontDocumentTo(save); !error.empty())
            return error;
    }
    return path.empty() ? std::string() : ExportWindowToFile(window, path, kind);
}

std::string ChartInDocument(int16_t chartType, const CellGrid& grid, CellGrid* release, DocWindow window,
                            Handle notebook, const std::string& save, const std::string& path, ExportKind kind,
                            const CurveFitRequest* fit, std::string* formulas)
{
    ValueRange values;
    Handle block = CellBlockOf(grid, release, &values);
    if (release) {
        std::vector<std::vector<std::string_view>>().swap(release->rows);
        release->text.reset();
        malloc_trim(0);   // the fields were many small blocks: their pages go back to the system
    }
    return ChartInDocument(chartType, block, values, window, notebook, save, path, kind, fit, formulas);
}

// The span of the numbers of a block's series (the cells past the label row and column).
ValueRange RangeOfBlock(Handle block)
{
    ValueRange range;
    const int32_t extent = CellGetSize(block);
    const int16_t lastRow = int16_t(extent & 0xFFFF), lastColumn = int16_t(extent >> 16);
    for (int16_t c = 1; c <= lastColumn; ++c)
        for (int16_t r = 1; r <= lastRow; ++r) {
            CellValueRec v{};
            if (CellGetIfThereIsOne(block, &v, r, c) == noErr && (v.flags & kCellNumber)) {
                const double number = v.n.number;   // a copy: the cell record is packed
                range.low = std::min(range.low, number);
                range.high = std::max(range.high, number);
            }
        }
    return range;
}

}  // namespace

namespace {

std::string OrgRowsOfCells(const CellGrid& grid, std::vector<OrgBox>* rows)
{
    size_t topColumn = 0;
    for (size_t r = 0; r < grid.rows.size(); ++r) {
        const std::vector<std::string_view>& row = grid.rows[r];
        size_t c = 0;
        while (c < row.size() && row[c].empty())
            ++c;
        if (c == row.size())
            continue;
        if (rows->empty())
            topColumn = c;
        else if (c <= topColumn)
            return "row " + std::to_string(r + 1) + " starts in column " + std::to_string(c + 1) +
                   ", not right of the top box's column " + std::to_string(topColumn + 1) +
                   ": an organisation chart has one top box";
        if (c - topColumn + 1 > kMostOrgLevel)
            return "row " + std::to_string(r + 1) + " starts " + std::to_string(c - topColumn) +
                   " columns right of the top box: an outline item lies at most " + std::to_string(kMostOrgLevel - 1) +
                   " levels below it";
        rows->push_back(OrgBox{int16_t(c - topColumn + 1), row[c]});
    }
    if (rows->empty())
        return "it holds no text for a box";
    // Every box is drawn with its text: two elements at the least.
    if (rows->size() > size_t(kMaxElements) / 2)
        return std::to_string(rows->size()) + " boxes need more than the 32,000 drawing elements one chart can "
               "hold (a box and its text each take one): chart at most " + std::to_string(kMaxElements / 2) + " rows";
    return {};
}

// Makes the organisation chart of the cells in the open hidden document, on a page of its own.
std::string OrgChartInDocument(const CellGrid& grid, DocWindow window, Handle notebook, const std::string& save,
                               const std::string& path, ExportKind kind)
{
    std::vector<OrgBox> rows;
    if (std::string error = OrgRowsOfCells(grid, &rows); !error.empty())
        return error;
    SheetRef page{};
    if (std::string error = MakeOrgChartPage(window, notebook, rows, &page); !error.empty())
        return error;
    LargeRectRec frame{};
    MakeDefPlotFrame(window, kChartTypeOrg, &frame);
    ProtoChartToUse = -1;
    const int32_t refusals = ElementTableRefusals();
    if (GenerateOrgChart(window, 0, &frame, 1) != 1) {
        if (ElementTableRefusals() != refusals)
            return "the chart needs more than the 32,000 drawing elements one chart can hold: chart fewer boxes";
        const std::string alert = LastUnshownAlertText();
        if (!alert.empty())
            return alert;
        return "the chart could not be made (error " + std::to_string(LastChartError) + ")";
    }
    DisplaySheet(window, page.id, -1);
    if (!save.empty())
        if (std::string error = SaveFrontDocumentTo(save); !error.empty())
            return error;
    return path.empty() ? std::string() : ExportWindowToFile(window, path, kind);
}

std::string ChartCellsToFile(int16_t chartType, const CellGrid& grid, CellGrid* release, const std::string& save,
                             const std::string& path, ExportKind kind, const CurveFitRequest* fit = nullptr,
                             std::string* formulas = nullptr)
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
        error = chartType == kChartTypeOrg
                    ? OrgChartInDocument(grid, window, notebook, save, path, kind)
                    : ChartInDocument(chartType, grid, release, window, notebook, save, path, kind, fit, formulas);
    CloseHiddenDocument(window, notebook);
    return error;
}

}  // namespace

std::string ChartCellsToFile(int16_t chartType, const CellGrid& grid, const std::string& path, ExportKind kind)
{
    return ChartCellsToFile(chartType, grid, nullptr, std::string(), path, kind);
}

std::string ChartCellsToFile(int16_t chartType, CellGrid&& grid, const std::string& path, ExportKind kind)
{
    return ChartCellsToFile(chartType, grid, &grid, std::string(), path, kind);
}

std::string ChartCellsToFiles(int16_t chartType, CellGrid&& grid, const std::string& save, const std::string& path,
                              ExportKind kind)
{
    return ChartCellsToFile(chartType, grid, &grid, save, path, kind);
}

std::string ChartCellsToFiles(int16_t chartType, CellGrid&& grid, const std::string& save, const std::string& path,
                              ExportKind kind, const CurveFitRequest& fit, std::string* formulas)
{
    return ChartCellsToFile(chartType, grid, &grid, save, path, kind, &fit, formulas);
}

std::string ChartBlockToFiles(int16_t chartType, Handle cells, const std::string& save, const std::string& path,
                              ExportKind kind)
{
    if (chartType == kChartTypeOrg) {
        DeleteHandle(cells);
        return "an organisation chart takes its boxes from a cells file's rows (--cells), not from a workbook";
    }
    const int32_t extent = cells ? CellGetSize(cells) : 0;
    if (!cells || (extent & 0xFFFF) + 1 > int32_t(kMostCellRows) || (extent >> 16) + 1 > int32_t(kMostCellColumns)) {
        DeleteHandle(cells);
        return "the cells do not fit a sheet";
    }
    ShowNoWindows = 1;
    gWriteUnshownAlerts = false;
    if (!currentPrefs)
        InitPrefs(true);
    if (!currentPrefs) {
        DeleteHandle(cells);
        return "out of memory";
    }
    DocWindow window = 0;
    Handle notebook = nullptr;
    std::string error;
    if (MakeHiddenDocument(&window, &notebook, &error))
        error = ChartInDocument(chartType, cells, RangeOfBlock(cells), window, notebook, save, path, kind, nullptr,
                                nullptr);
    else
        DeleteHandle(cells);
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
            return request.error != noErr ? FileErrorReason(request.error, path)
                                          : "the page could not be written to " + path;
    } else {
        if (!SpecOfPath(path, &request.imageFile))
            return "the folder of " + path + " does not exist";
        // The record a conversion reads its type from; its spec names a private temporary file, which the
        // conversion deletes should one be there.
        if (!NewTempFileSpec(reinterpret_cast<const unsigned char*>("\015corvantinepdf"), &file.spec))
            return "no temporary file can be made";
        file.fileType = kind == ExportKind::kPNG ? FOUR_CHAR_CODE("PNG ") : FOUR_CHAR_CODE("PICT");
        const int16_t done = ExportToPDF(window, &request, 1, 1);
        FSpDelete(&file.spec);
        if (!done)
            return request.error != noErr ? FileErrorReason(request.error, path)
                                          : "the page could not be converted to " + path;
    }
    FSSpec written{};
    FSRef ref{};
    if (!SpecOfPath(path, &written) || FSpMakeFSRef(&written, &ref) != noErr)
        return "the chart's page holds nothing to export";
    return {};
}

std::string OrgBoxOutlineText(std::string_view utf8)
{
    std::string bytes;
    if (!toolbox_intl::EncodeText(kTextEncodingMacRoman, toolbox_intl::UTF16FromUTF8(utf8), bytes, '?'))
        bytes.clear();
    return bytes;
}

size_t OrgCharactersUnheld(const CellGrid& grid)
{
    size_t unheld = 0;
    for (const std::vector<std::string_view>& row : grid.rows)
        for (const std::string_view field : row) {
            if (field.empty())
                continue;
            const std::string bytes = OrgBoxOutlineText(field);
            const auto marks = [](std::string_view text) { return size_t(std::count(text.begin(), text.end(), '?')); };
            unheld += marks(bytes) - std::min(marks(bytes), marks(field));
        }
    return unheld;
}

std::string MakeOrgChartPage(DocWindow window, Handle notebook, const std::vector<OrgBox>& boxes, SheetRef* page)
{
    if (!MakeNewDrawingWindow(notebook, 0, kPageKindDrawing))
        return "no drawing page can be made";
    *page = NotebookHeader(notebook)->lastDrawingMade;
    AppendNewOutlineItem(notebook, window, gOut, NotebookHeader(notebook)->outlinerId, page->id);
    int16_t after = int16_t(OutlineItemCount(gOut) - 1);
    OutlineItemRec head{};
    if (!GetOutlineItem(gOut, after, &head) || head.pageId != page->id)
        return "out of memory for the chart's outline";
    for (const OrgBox& box : boxes) {
        const std::string text = OrgBoxOutlineText(box.text);
        if (!MakeAnotherItem(window, gOut, after, text.data(), int32_t(text.size()), box.level))
            return "out of memory for the chart's outline (" + std::to_string(boxes.size()) + " boxes)";
        ++after;
        // The branch's items are the organisation chart's, whatever the page item's kind.
        const int32_t at = kOutlineHeaderSize + kOutlineItemSize * after + 4;
        const uint32_t flags = OutlineGet<uint32_t>(gOut, at);
        OutlineSet<uint32_t>(gOut, at, (flags & ~kOutlineItemKinds) | kOutlineItemOrgChart);
    }
    SaveCurrentSheet(window);
    SetFrontSheet(window, notebook, *page);
    return {};
}
