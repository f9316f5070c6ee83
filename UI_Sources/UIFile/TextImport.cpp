// TextImport.cpp - the delimited-text reader of the import road.
#include "UI_Sources/UIFile/TextImport.h"

#include "UI_Sources/UIFile/BufferedFork.h"
#include "UI_Sources/UIFile/CellText.h"
#include "UI_Sources/UIFile/ImportDriver.h"
#include "core/CellBlock.h"
#include "core/DateScan.h"
#include "core/MemReserve.h"
#include "core/ResourceStrings.h"
#include "framework/Utilities.h"
#include "toolbox/intl/Calendar.h"
#include "toolbox/intl/TextEncoding.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int16_t kLastSourceRow = kImportLastRow;   // the sheet's: a row past it is counted, not kept
constexpr int16_t kLastField = kImportLastColumn;
constexpr int32_t kUTF8LineBytes = 10240;

struct Limit {
    int16_t top, left, bottom, right;
};

bool Outside(const Limit& limit, int32_t row, int32_t column)
{
    return row < limit.top || row > limit.bottom || column < limit.left || column > limit.right;
}

// Cuts UTF-8 text to at most max bytes on a character boundary.
void CutUTF8(std::string* s, size_t max)
{
    if (s->size() <= max)
        return;
    size_t keep = max;
    while (keep > 0 && (uint8_t((*s)[keep]) & 0xC0) == 0x80)
        --keep;
    s->resize(keep);
}

bool ValidUTF8(const std::string& s)
{
    // ASCII, most of any text, is UTF-8 without decoding it.
    if (std::all_of(s.begin(), s.end(), [](char c) { return uint8_t(c) < 0x80; }))
        return true;
    std::u16string units;
    return toolbox_intl::DecodeText(kTextEncodingUTF8, reinterpret_cast<const uint8_t*>(s.data()), s.size(), units);
}

// Most fields of a workbook's text are plain decimal numbers ("-12.5", "0.607835008345193",
// "-3.166396405103e-05"), and the locale's formatters take microseconds for each. A plain number (optional
// minus, digits, optionally a point and digits, optionally an exponent; at most 17 significant digits, as a
// double round-trips, zeros before the first other digit not counted) is read with std::from_chars, which
// rounds correctly, once the locale has read the first field of that shape (sign, digits before and after
// the point, exponent or not) as a number; a locale that reads the shape as something else (the point a
// thousands separator, a date) keeps reading every such field itself.
class PlainNumberReader {
public:
    // cFormOnly: the text is known to write numbers in this form (the workbook helper's, which runs in the
    // US locale), so the user's locale is not asked how it reads the shape.
    bool Read(const char* text, double* value, bool cFormOnly = false)
    {
        PlainNumberShape n;
        if (!ScanPlainNumber(text, &n))
            return false;
        const bool negative = n.negative, exponent = n.exponent;
        const int before = n.before, after = n.after;
        const char* p = n.end;
        // Zeros before the first other digit ("0.000568910648124169") are no significant digits.
        int zeros = 0;
        for (const char* z = text + (negative ? 1 : 0); *z == '0' || *z == '.'; ++z)
            zeros += *z == '0';
        if (before > kMostDigits || after > kMostPlaces || before + after - zeros > kMostDigits)
            return false;
        int8_t& shape = shapes_[negative][exponent][before][after];
        if (cFormOnly)
            shape = 1;
        else if (shape == 0)
            shape = Agrees(text) ? 1 : 2;
        if (shape != 1)
            return false;
        return std::from_chars(text, p, *value).ec == std::errc() && std::isfinite(*value) && !(negative && *value == 0);
    }

private:
    static constexpr int kMostDigits = 17;
    static constexpr int kMostPlaces = 40;   // digits after the point, leading zeros included

    // Whether the locale reads text as a number close to the one std::from_chars reads (the formatters need
    // not round the last digit of a long fraction correctly; from_chars does).
    static bool Agrees(const char* text)
    {
        double plain = 0;
        const size_t length = std::strlen(text);
        if (std::from_chars(text, text + length, plain).ec != std::errc())
            return false;
        char buffer[256];
        std::memcpy(buffer, text, length + 1);
        const int16_t kind = StrData(buffer);
        double read;
        std::memcpy(&read, buffer, sizeof read);
        return kind >= 256 && kind <= 259 && std::fabs(read - plain) <= 1e-12 * std::fabs(plain);
    }

    int8_t shapes_[2][2][kMostDigits + 1][kMostPlaces + 1] = {};   // 0 not seen, 1 the locale agrees, 2 not
};

// What reads a field's value: the plain-number reader, and whether the text is the workbook helper's,
// whose numbers ("0.5") and dates ("5/9/2005 6:38:0", month first) have its own form whatever the user's
// locale.
struct FieldReaders {
    PlainNumberReader plain;
    bool helperDates = false;   // the helper's text: its numbers and dates read in its form
};

// The seconds since 1904-01-01 of a date written "M/D/YYYY H:M:S" (one or two digits for all but the year,
// four for it), as the locale's reading of that text gives them; false for any other text, and for a date
// that reading refuses or reads otherwise (one outside the years 1600-9999, a day the month lacks, the
// very first second of 1904), which is then left to it.
bool ReadHelperDate(const char* text, double* seconds)
{
    int parts[6] = {};
    const char separators[6] = {'/', '/', ' ', ':', ':', '\0'};
    const char* p = text;
    for (int k = 0; k < 6; ++k) {
        const char* start = p;
        int value = 0;
        while (*p >= '0' && *p <= '9' && p - start < 4)
            value = value * 10 + (*p++ - '0');
        const ptrdiff_t digits = p - start;
        if (digits == 0 || (k == 2 ? digits != 4 : digits > 2) || *p != separators[k])
            return false;
        parts[k] = value;
        if (k < 5)
            ++p;
    }
    const int month = parts[0], day = parts[1], year = parts[2], hour = parts[3], minute = parts[4], second = parts[5];
    if (year < 1600 || month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59 || second > 59)
        return false;
    static constexpr int kDaysIn[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (day > kDaysIn[month - 1] + (month == 2 && leap ? 1 : 0))
        return false;
    const int64_t days = DaysFromCivil(year, unsigned(month), unsigned(day)) - DaysFromCivil(1904, 1, 1);
    *seconds = double(days) * 86400.0 + hour * 3600 + minute * 60 + second;
    return *seconds != 0;
}

// A time written with one-digit minutes or seconds ("1/2/2003 0:0:0", as the workbook helper writes a
// midnight) is read with those parts padded to two digits, as the locale's formatters read times. The
// padded text, or empty when the text ends in no such time. (Padding first spares the formatters a failed
// reading, which costs them far more than a successful one.)
std::string PaddedTime(const std::string& text)
{
    const size_t space = text.rfind(' ');
    const size_t start = space == std::string::npos ? 0 : space + 1;
    std::string padded = text.substr(0, start);
    size_t at = start;
    int parts = 0;
    while (at <= text.size()) {
        size_t end = text.find(':', at);
        if (end == std::string::npos)
            end = text.size();
        const std::string part = text.substr(at, end - at);
        if (part.empty() || part.size() > 2 || part.find_first_not_of("0123456789") != std::string::npos)
            return {};
        padded += (parts > 0 && part.size() == 1 ? "0" : "") + part;
        ++parts;
        if (end == text.size())
            break;
        padded += ':';
        at = end + 1;
    }
    if (parts < 2 || padded == text || padded.size() > 255)
        return {};
    return padded;
}

// The kind StrData gives the field, v then holding its value and format; a padded time read first.
int16_t ReadField(CellValueRec* v)
{
    const std::string padded = PaddedTime(v->text);
    if (!padded.empty()) {
        CellValueRec probe = *v;
        std::memcpy(probe.text, padded.c_str(), padded.size() + 1);
        const int16_t kind = StrData(probe.text);
        if (kind >= kParsedDate && kind <= kParsedDateTime) {
            *v = probe;
            return kind;
        }
    }
    return StrData(v->text);
}

// A field (control characters already dropped) made a cell and stored: nothing for an empty field.
OSErr StoreField(Handle cells, std::string field, const Limit& limit, int32_t row, int32_t column,
                 FieldReaders& readers)
{
    // A field cut at its byte limit may end inside a character: that character goes. Whatever else is not
    // UTF-8 (a delimiter that matched inside a character) is repaired, so a cell's text always is.
    size_t start = field.size();
    while (start > 0 && (uint8_t(field[start - 1]) & 0xC0) == 0x80)
        --start;
    if (start > 0 && uint8_t(field[start - 1]) >= 0xC0) {
        const uint8_t lead = uint8_t(field[start - 1]);
        const size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        if (field.size() - (start - 1) < need)
            field.resize(start - 1);
    }
    if (!ValidUTF8(field))
        field = toolbox_intl::UTF8FromUTF16(toolbox_intl::UTF16FromUTF8(field));
    CutUTF8(&field, 255);
    if (field.empty())
        return noErr;
    CellValueRec v{};
    std::memcpy(v.text, field.data(), field.size());
    v.text[field.size()] = 0;
    StripOutLiteral(v.text);
    if (!v.text[0])
        return noErr;
    double number;
    int16_t kind;
    if (readers.plain.Read(v.text, &number, readers.helperDates)) {
        v.n.number = number;
        kind = 256;
    } else if (readers.helperDates && ReadHelperDate(v.text, &number)) {
        v.n.number = number;
        kind = kParsedDateTime;
    } else {
        kind = ReadField(&v);
    }
    if (kind >= 256 && kind <= 259) {
        v.flags = kCellNumber;   // the number alone; the cell keeps its own format
    } else if (kind >= kParsedDate && kind <= kParsedDateTime) {
        // A date alone (a date at midnight, as workbooks keep dates) shows as the date, without the
        // 12:00:00 AM a time of day would put first; a time alone as the time.
        const bool dateAlone = kind == kParsedDate ||
                               (kind == kParsedDateTime && v.n.number == std::floor(v.n.number / 86400.0) * 86400.0);
        v.flags = kCellNumber | kCellDate | kCellFormatted;
        v.n.format = int16_t(dateAlone ? 0x8100 : kind == kParsedTime ? 0xA000 : 0x8000);
        v.n.formatExtra = 0;
    } else {
        v.flags = kCellText;
    }
    const int16_t r = int16_t(row - limit.top), c = int16_t(column - limit.left);
    const int32_t extent = CellGetSize(cells);
    const int16_t lastRow = int16_t(extent & 0xFFFF), lastColumn = int16_t(extent >> 16);
    if (r > lastRow || c > lastColumn)
        if (OSErr err = CellExpandSize(cells, std::max(lastRow, r), std::max(lastColumn, c)))
            return err;
    return CellFFSet(cells, &v, r, c);
}

// Whether text holds anything but spaces, control characters and tabs: a field's worth of data.
bool HoldsData(const char* begin, const char* end)
{
    return std::any_of(begin, end, [](char c) { return uint8_t(c) > 32; });
}

// The index of the last field past the sheet's last column that holds data (-1 for none), for a line whose
// fields from field on start at.
int32_t LastFieldPast(const std::string& line, size_t at, int32_t field)
{
    int32_t last = -1;
    for (; at <= line.size(); ++field) {
        const size_t end = std::min(line.find('\t', at), line.size());
        if (HoldsData(line.data() + at, line.data() + end))
            last = field;
        at = end + 1;
    }
    return last;
}

OSErr TabRowImport(Handle cells, const Limit& limit, const std::string& line, int32_t row, FieldReaders& readers,
                   int32_t* lastPast)
{
    size_t at = 0;
    for (int32_t field = 0; at <= line.size(); ++field) {
        const size_t end = std::min(line.find('\t', at), line.size());
        if (field > limit.left + kLastField || field > kLastField) {
            *lastPast = LastFieldPast(line, at, field);
            break;
        }
        if (MemOK())
            return kCellNoMemory;
        if (!Outside(limit, row, field)) {
            const size_t stop = std::min(end, at + 255);
            std::string text;
            if (std::all_of(line.begin() + ptrdiff_t(at), line.begin() + ptrdiff_t(stop), [](char c) { return uint8_t(c) >= 32; })) {
                text.assign(line, at, stop - at);   // no control byte to drop: the field as it stands
            } else {
                for (size_t k = at; k < stop; ++k)
                    if (uint8_t(line[k]) >= 32)
                        text += line[k];
            }
            if (OSErr err = StoreField(cells, std::move(text), limit, row, field, readers))
                return err;
        }
        at = end + 1;
    }
    return noErr;
}

OSErr UserRowImport(Handle cells, const Limit& limit, const std::string& line, int32_t row, const char* delimiter,
                    FieldReaders& readers, int32_t* lastPast)
{
    if (!delimiter[0])
        return noErr;   // no delimiter: no field can be told from the next
    const char* cursor = line.c_str();
    for (int32_t field = 0;; ++field) {
        char text[256];
        if (RecToStr(&cursor, text, delimiter))
            break;
        if (field > kLastField) {
            if (text[0] && HoldsData(text, text + std::strlen(text)))
                *lastPast = field;
            continue;   // only counted: past the sheet's last column
        }
        if (!text[0] || Outside(limit, row, field))
            continue;
        if (MemOK())
            return kCellNoMemory;
        if (OSErr err = StoreField(cells, text, limit, row, field, readers))
            return err;
    }
    return noErr;
}

// The file's path for the buffered stream.
OSErr PathOf(const FSSpec& spec, QVIO::FileRef* ref)
{
    FSRef fsRef;
    if (OSErr err = FSpMakeFSRef(&spec, &fsRef))
        return err;
    UInt8 path[4096];
    if (OSErr err = FSRefMakePath(&fsRef, path, sizeof path))
        return err;
    ref->path = reinterpret_cast<const char*>(path);
    return noErr;
}

}  // namespace

bool DelimComp(const char* text, const char* delimiter)
{
    const size_t n = std::strlen(delimiter);
    return n > 0 && std::strncmp(text, delimiter, n) == 0;
}

int16_t RecToStr(const char** cursor, char* field, const char* delimiter)
{
    const char* p = *cursor;
    field[0] = 0;
    if (*p == 0)
        return 1;
    const size_t delimiterLength = std::strlen(delimiter);
    size_t kept = 0, looked = 0;
    auto skipSpaces = [&] {
        while (*p == ' ')
            ++p;
    };
    for (;;) {
        if (*p == 0)
            break;
        if (DelimComp(p, delimiter)) {
            p += delimiterLength;
            skipSpaces();
            break;
        }
        if (*p == '\r') {
            ++p;
            break;
        }
        if (looked >= 255) {
            // Cut: the rest of the field up to the next delimiter or carriage return is passed over.
            while (*p && *p != '\r' && !DelimComp(p, delimiter))
                ++p;
            if (*p == '\r')
                ++p;
            else if (*p)
                p += delimiterLength;
            skipSpaces();
            break;
        }
        if (*p == '"') {
            // A quoted run keeps its quotes and whatever delimiters it holds.
            field[kept++] = *p++;
            ++looked;
            while (*p && *p != '"' && looked < 255) {
                const char c = *p++ == '\t' ? ' ' : p[-1];
                if (uint8_t(c) >= 32 && kept < 255)
                    field[kept++] = c;
                ++looked;
            }
            if (*p == '"' && kept < 255) {
                field[kept++] = *p++;
                ++looked;
            }
            continue;
        }
        const char c = *p == '\t' ? ' ' : *p;
        ++p;
        ++looked;
        if (uint8_t(c) >= 32 && kept < 255)
            field[kept++] = c;
    }
    field[kept] = 0;
    *cursor = p;
    return 0;
}

OSErr NextLine(const uint8_t* bytes, int32_t length, int32_t* position, char* line)
{
    int32_t p = *position, kept = 0;
    if (p >= length) {
        line[0] = 0;
        return eofErr;
    }
    while (p < length && bytes[p] != '\r' && bytes[p] != '\n') {
        if (kept < kTextLineBytes)
            line[kept++] = char(bytes[p]);
        ++p;
    }
    if (p < length) {
        if (bytes[p] == '\r' && p + 1 < length && bytes[p + 1] == '\n')
            ++p;
        ++p;
    }
    line[kept] = 0;
    *position = p;
    return noErr;
}

void UTF8RecordFromRecord(const char* line, std::string* out)
{
    const std::string raw(line);
    if (ValidUTF8(raw)) {
        *out = raw;
        return;
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(raw.data());
    std::u16string units;
    TextEncoding guess = GetBestEncodingForText(bytes, uint32_t(raw.size()));
    if (!toolbox_intl::DecodeText(guess, bytes, raw.size(), units)) {
        // Windows-1252, byte by byte: the five bytes it leaves unassigned read as '?'.
        units.clear();
        for (size_t k = 0; k < raw.size(); ++k) {
            std::u16string one;
            units += toolbox_intl::DecodeText(kTextEncodingWindowsLatin1, bytes + k, 1, one) ? one : u"?";
        }
    }
    *out = toolbox_intl::UTF8FromUTF16(units);
    CutUTF8(out, kUTF8LineBytes);
}

OSErr TextImport(ImportRec* request)
{
    if (!request || !IsValidHdl(request->cells))
        return paramErr;
    QVIO::FileRef ref;
    if (OSErr err = PathOf(request->source, &ref))
        return err;
    BFSFileRec* stream = nullptr;
    if (int16_t err = BFSOpenFile(&stream, ref, 1))
        return err;
    const OSErr status = TextImportFrom(request, [stream](int32_t& count, uint8_t* into) -> int16_t {
        return BFSRead(stream, count, into);
    });
    BFSCloseFile(stream);
    return status;
}

OSErr TextImportFrom(ImportRec* request, const TextImportSource& read)
{
    if (!request || !IsValidHdl(request->cells))
        return paramErr;
    Limit limit{0, 0, kLastSourceRow, kLastField};
    if (request->limitFlag)
        limit = {request->limit.top, request->limit.left, request->limit.bottom, request->limit.right};
    Handle cells = request->cells;
    OSErr status = CellSetSize(cells, 0, 0);
    request->leftOut = ImportLeftOut{};

    // The stream is read in windows; lines are cut from them (a line may span two).
    std::vector<uint8_t> pending;
    std::vector<char> raw(size_t(kTextLineBytes) + 1);
    std::string line;
    bool atEnd = false;
    int32_t row = -1, capacity = 0, lastRowRead = -1;
    size_t consumed = 0;
    int64_t bytesRead = 0;   // from the stream so far: the progress window shows where the lines reach
    char delimiter[12] = {};
    switch (request->textKind) {
    case kImportTextComma: std::strcpy(delimiter, ","); break;
    case kImportTextSpace: std::strcpy(delimiter, " "); break;
    case kImportTextCustom: std::memcpy(delimiter, request->customDelimiter, sizeof request->customDelimiter); break;
    default: break;
    }
    FieldReaders readers;
    readers.helperDates = request->helperText != 0;
    std::string delimiterText;   // compared with UTF-8 lines, so UTF-8 itself
    UTF8RecordFromRecord(delimiter, &delimiterText);
    while (status == noErr) {
        if (MemOK()) {
            status = kCellNoMemory;
            break;
        }
        // Enough bytes for one whole line (or the end of the file) in pending.
        for (;;) {
            const auto begin = pending.begin() + std::ptrdiff_t(consumed);
            const auto end = std::find_if(begin, pending.end(), [](uint8_t b) { return b == '\r' || b == '\n'; });
            // A carriage return last in the window waits for the byte after it (a line feed or not).
            const bool hasEnd = end != pending.end() && (*end != '\r' || end + 1 != pending.end());
            if (hasEnd || atEnd)
                break;
            pending.erase(pending.begin(), begin);
            consumed = 0;
            const size_t old = pending.size();
            pending.resize(old + kForkBufferBytes);
            int32_t count = int32_t(kForkBufferBytes);
            const int16_t err = read(count, pending.data() + old);
            pending.resize(old + size_t(std::max(count, 0)));
            bytesRead += std::max(count, 0);
            if (err == eofErr || count == 0)
                atEnd = true;
            else if (err != noErr) {
                status = err;
                break;
            }
        }
        if (status != noErr)
            break;
        int32_t position = int32_t(consumed);
        const OSErr lineStatus = NextLine(pending.data(), int32_t(pending.size()), &position, raw.data());
        if (lineStatus == eofErr)
            break;
        consumed = size_t(position);
        const int64_t reached = bytesRead - int64_t(pending.size() - consumed);
        if (const int16_t cancel = UpdateThermValue(gImportThermometer, int32_t(std::max<int64_t>(reached, 1)))) {
            status = cancel;
            break;
        }
        if (row + 1 >= capacity) {
            // Steps of 100 rows for a short file, doubling for a long one: each growth moves the whole
            // table, so growing by a fixed step made a long file's import quadratic.
            capacity = std::min<int32_t>(std::max(capacity + 100, capacity * 2), limit.bottom - limit.top + 1);
            const int32_t extent = CellGetSize(cells);
            const int16_t wanted = int16_t(std::max<int32_t>(0, std::min<int32_t>(capacity - 1, limit.bottom - limit.top)));
            if (wanted > int16_t(extent & 0xFFFF))
                if ((status = CellExpandSize(cells, wanted, int16_t(extent >> 16))) != noErr)
                    break;
        }
        ++row;
        if (row > limit.bottom) {
            if (request->limitFlag)
                break;   // the rows asked for are read
            // Past the sheet's last row: counted, so that the user hears what was left out.
            if (HoldsData(raw.data(), raw.data() + std::strlen(raw.data())))
                NoteDataAt(&request->leftOut, row - limit.top, 0);
            continue;
        }
        lastRowRead = row;
        if (raw[0] == 0 || row < limit.top)
            continue;
        for (char* p = raw.data(); *p; ++p) {
            if ((request->textKind == kImportTextComma || request->textKind == kImportTextSpace) && *p == '\t')
                *p = ' ';
            else if (request->textKind == kImportTextMultiSpace && *p == ' ')
                *p = '\t';
        }
        UTF8RecordFromRecord(raw.data(), &line);
        int32_t lastPast = -1;
        if (request->textKind == kImportTextTab || request->textKind == kImportTextMultiSpace)
            status = TabRowImport(cells, limit, line, row, readers, &lastPast);
        else
            status = UserRowImport(cells, limit, line, row, delimiterText.c_str(), readers, &lastPast);
        if (lastPast >= 0 && !request->limitFlag)
            NoteDataAt(&request->leftOut, 0, lastPast - limit.left);
    }
    if (status == eofErr)
        status = noErr;
    // The block keeps no rows past the last one read.
    const int32_t extent = CellGetSize(cells);
    const int32_t lastKept = std::max<int32_t>(0, lastRowRead - limit.top);
    if (int16_t(extent & 0xFFFF) > lastKept)
        CellNewSize(cells, int16_t(lastKept), int16_t(extent >> 16));
    return status;
}

bool RowOneCheck(Handle block)
{
    const int32_t extent = CellGetSize(block);
    Rect row0{0, 0, 0, int16_t(extent >> 16)};
    Rect probe = row0;
    if (CellLastInRect(block, kCellText, &probe) == 0)   // 0: found
        return false;
    probe = row0;
    if (CellLastInRect(block, kCellNumber, &probe) != 0)
        return false;
    return CellRowInsert(block, 0, 0) == noErr;
}

bool ColOneCheck(Handle block)
{
    const int32_t extent = CellGetSize(block);
    const int16_t lastRow = int16_t(extent & 0xFFFF);
    if (lastRow < 1)
        return false;
    Rect column0{1, 0, lastRow, 0};
    Rect probe = column0;
    if (CellLastInRect(block, kCellText, &probe) == 0)
        return false;
    probe = column0;
    if (CellLastInRect(block, kCellNumber, &probe) != 0)
        return false;
    return CellColInsert(block, 0, 0) == noErr;
}
