// CellText.cpp - delimited text <-> cells; see the header for the rules.
#include "UI_Sources/UIFile/CellText.h"

#include "core/DateScan.h"
#include "core/MemReserve.h"
#include "document/notebook/SheetLimits.h"
#include "framework/NumberText.h"
#include "toolbox/intl/TextEncoding.h"
#include "toolbox/intl/UTF8.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace {

constexpr int32_t kFieldBytes = 255;
constexpr uint8_t kValueMask = kCellText | kCellNumber;   // what the text export writes

// Windows-1252's characters for the bytes 0x80 to 0x9F; the five bytes it leaves unassigned read as U+FFFD.
constexpr char16_t kWindows1252Row[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD,
    0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A,
    0x0153, 0xFFFD, 0x017E, 0x0178,
};

// Well-formed UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsUTF8(const uint8_t* p, size_t n)
{
    size_t i = 0;
    while (i < n) {
        // ASCII, most of any text, eight bytes at a time.
        if (n - i >= 8) {
            uint64_t word;
            std::memcpy(&word, p + i, sizeof word);
            if ((word & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        const uint8_t c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t extra;
        uint8_t low = 0x80, high = 0xBF;   // bounds of the second byte
        if (c >= 0xC2 && c <= 0xDF)
            extra = 1;
        else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            if (c == 0xE0) low = 0xA0;
            if (c == 0xED) high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) high = 0x8F;
        } else
            return false;
        if (n - i <= extra || p[i + 1] < low || p[i + 1] > high)
            return false;
        for (size_t k = 2; k <= extra; ++k)
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
        i += extra + 1;
    }
    return true;
}

std::string FromWindows1252(const uint8_t* p, size_t n)
{
    std::string out;
    out.reserve(n + n / 4);
    for (size_t i = 0; i < n; ++i) {
        const uint8_t c = p[i];
        if (c < 0x80)
            out.push_back(char(c));
        else
            toolbox_intl::AppendUTF8(c < 0xA0 ? char32_t(kWindows1252Row[c - 0x80]) : char32_t(c), out);
    }
    return out;
}

// The position of the quote closing a quoted field whose opening quote lies just before from: the next
// quote not doubled; -1 when the text ends first. A failed search leaves no lone quote after from, so a
// later field's search succeeds at once: the searches together stay linear in the text.
int32_t ClosingQuote(const char* text, int32_t from, int32_t length)
{
    for (int32_t j = from; j < length; ++j) {
        if (text[j] != '"')
            continue;
        if (j + 1 < length && text[j + 1] == '"') {
            ++j;
            continue;
        }
        return j;
    }
    return -1;
}

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Walks the fields of a text as TextToCell numbers them: visit(row, column, value, fieldCut) for every
// non-empty field, in text order. The walk stops when visit answers false.
template <typename Visit>
void WalkFields(const char* text, int32_t length, char delimiter, Visit visit)
{
    CellValueRec value;
    int32_t position = 0;
    int32_t row = 0, column = 0;
    for (;;) {
        bool fieldCut = false, quoted = false;
        const char ended = NextStringOf(text, &value, &position, length, delimiter, &fieldCut, &quoted);
        if (ended == 0)
            return;
        // A field the scanner did not take as quoted ("\"\"\"", "\"a\"\"") still loses enclosing quotes.
        if (!quoted && value.text[0] == '"')
            StripOutLiteral(value.text);
        if (value.text[0] != 0 && !visit(row, column, value, fieldCut))   // visit may change value
            return;
        if (ended == delimiter) {
            if (column < INT32_MAX)
                ++column;
        } else {
            column = 0;
            ++row;
        }
    }
}

// The rows and columns the walk of a text can reach, counted from its line ends and delimiters alone: a row
// for each line end (a CR LF or LF CR pair once) and one for what follows the last, a column for each
// delimiter of the line holding most, plus one; at most the sheet's rows and columns. The rows are never
// too few (a line end inside a quoted field is counted, though it ends no row); the columns are too few
// only where a quoted field holding a line end joins two lines into one row. fields: the non-empty fields
// the sheet can hold; recordBytes: room for their records, each taken at the larger of a number's record
// (20 bytes) and a text record of its bytes (at most 255 kept, plus 6).
struct TextExtent {
    int32_t rows = 0, columns = 0;
    int64_t fields = 0, recordBytes = 0;
};

TextExtent CountTextExtent(const char* text, int32_t length, char delimiter)
{
    int32_t lineEnds = 0, delimiters = 0, most = 0;
    int32_t fieldStart = 0;
    int64_t fields = 0, recordBytes = 0;
    // Fields past the sheet's last row or column are left out of the room.
    auto endField = [&](int32_t end) {
        if (lineEnds > kSheetLastRow || delimiters > kSheetLastColumn)
            return;
        if (const int32_t bytes = end - fieldStart; bytes > 0) {
            ++fields;
            recordBytes += std::max(20, std::min(bytes, kFieldBytes) + 6);
        }
    };
    for (int32_t i = 0; i < length; ++i) {
        const char c = text[i];
        if (c == delimiter) {
            endField(i);
            fieldStart = i + 1;
            ++delimiters;
        } else if (IsLineEnd(c)) {
            endField(i);
            if (i + 1 < length && IsLineEnd(text[i + 1]) && text[i + 1] != c)
                ++i;
            fieldStart = i + 1;
            ++lineEnds;
            most = std::max(most, delimiters);
            delimiters = 0;
        }
    }
    endField(length);
    most = std::max(most, delimiters);
    const bool lastLineOpen = length > 0 && !IsLineEnd(text[length - 1]);
    TextExtent extent;
    extent.rows = std::min<int32_t>(lineEnds + (lastLineOpen ? 1 : 0), kSheetLastRow + 1);
    extent.columns = std::min<int32_t>(most + 1, kSheetLastColumn + 1);
    extent.fields = fields;
    extent.recordBytes = recordBytes;
    return extent;
}

}  // namespace

bool ScanPlainNumber(const char* text, PlainNumberShape* shape)
{
    PlainNumberShape n;
    const char* p = text;
    if (*p == '-') {
        n.negative = true;
        ++p;
    }
    while (*p >= '0' && *p <= '9') {
        n.digits = n.digits * 10 + uint64_t(*p - '0');
        ++n.before;
        ++p;
    }
    if (*p == '.') {
        ++p;
        while (*p >= '0' && *p <= '9') {
            n.digits = n.digits * 10 + uint64_t(*p - '0');
            ++n.after;
            ++p;
        }
        if (n.after == 0)
            return false;
    }
    if ((*p == 'E' || *p == 'e') && n.before > 0) {
        const char* q = p + 1;
        if (*q == '+' || *q == '-')
            ++q;
        int expDigits = 0;
        while (*q >= '0' && *q <= '9' && expDigits < 4) {
            ++expDigits;
            ++q;
        }
        if (expDigits == 0 || expDigits > 3)
            return false;
        n.exponent = true;
        p = q;
    }
    if (*p != 0 || n.before == 0)
        return false;
    n.end = p;
    *shape = n;
    return true;
}

namespace {

// Plain decimal numbers ("-12.5", "42") are most of what spreadsheets copy, and reading each through the
// locale's formatters costs microseconds. A plain number (a minus sign, digits, a point and digits, an
// exponent; at most 15 digits before it) is read with std::from_chars instead, once the locale has been seen to read that shape of number
// (sign, digits before and after the point) as the same value: the first field of each shape goes through
// StrData and is compared. A locale that reads such digits as something else (a date or time whose separator
// is the point, the point as a thousands separator) fails the probes and reads every field itself.
class PlainNumbers {
public:
    // True with *value when text is a plain number the locale reads as exactly that number.
    bool Read(const char* text, double* value)
    {
        PlainNumberShape n;
        if (!ScanPlainNumber(text, &n) || n.before + n.after > 15)
            return false;
        const bool negative = n.negative;
        const int intDigits = n.before, fracDigits = n.after, exponent = n.exponent ? 1 : 0;
        const uint64_t digits = n.digits;
        const char* p = n.end;
        if (usable_ < 0)
            usable_ = Agrees("1.5") && Agrees("12.30") && Agrees("31.12") && Agrees("2003") && Agrees("-7") ? 1 : 0;
        if (usable_ == 0)
            return false;
        int8_t& shape = shapes_[negative][intDigits][fracDigits][exponent];
        if (shape == 0)
            shape = Agrees(text) ? 1 : 2;
        if (shape != 1)
            return false;
        // A negative zero is left to the locale (whose reading of "-0" the shape's sample need not show).
        if (negative && digits == 0)
            return false;
        if (!exponent) {
            // At most 15 digits are below 2^53 and powers of ten up to 10^15 are exact, so one division
            // rounds once: the very number std::from_chars reads.
            static constexpr double kTens[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
            const double magnitude = double(digits) / kTens[fracDigits];
            *value = negative ? -magnitude : magnitude;
            return true;
        }
        return std::from_chars(text, p, *value).ec == std::errc() && !(negative && *value == 0);
    }

private:
    // Whether the locale reads text as the number std::from_chars reads.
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
        return (kind == 256 || kind == kParsedNumber) && std::memcmp(&read, &plain, sizeof read) == 0;
    }

    int8_t usable_ = -1;                 // -1 not probed yet, 0 no, 1 yes
    // [negative][digits before][after][exponent]: 0 not seen, 1 agrees, 2 does not
    int8_t shapes_[2][16][16][2] = {};
};

// What the locale's reading (StrData) made of field texts seen before in one conversion: a spreadsheet's
// names, dates and formatted numbers repeat down their columns, and each reading costs tens of
// microseconds. The reading depends on the text alone, so a repeat takes the first one's result.
class LocaleReadings {
public:
    int16_t Read(char* text)
    {
        const size_t length = std::strlen(text);
        const uint64_t hash = HashOf(text, length);
        size_t slot = 0;
        if (!slots_.empty()) {
            for (slot = hash & (slots_.size() - 1); slots_[slot].used; slot = (slot + 1) & (slots_.size() - 1)) {
                const Slot& s = slots_[slot];
                if (s.hash == hash && s.length == length && std::memcmp(keys_.data() + s.key, text, length) == 0) {
                    if (s.kind != 0)
                        std::memcpy(text, s.bytes, sizeof s.bytes);
                    return s.kind;
                }
            }
        }
        Slot reading;
        reading.used = true;
        reading.hash = hash;
        reading.length = uint16_t(length);
        reading.key = uint32_t(keys_.size());
        keys_.append(text, length);
        reading.kind = StrData(text);
        if (reading.kind != 0)
            std::memcpy(reading.bytes, text, sizeof reading.bytes);
        if (count_ >= kMostKept) {
            keys_.resize(reading.key);
            return reading.kind;
        }
        // Kept at most half full, so that a probe ends after a slot or two.
        if (2 * (count_ + 1) > slots_.size()) {
            Grow();
            for (slot = hash & (slots_.size() - 1); slots_[slot].used; slot = (slot + 1) & (slots_.size() - 1)) {
            }
        }
        slots_[slot] = reading;
        ++count_;
        return reading.kind;
    }

private:
    static constexpr size_t kMostKept = 65536;   // distinct texts kept; later ones are read each time
    struct Slot {
        uint64_t hash = 0;
        uint32_t key = 0;      // the text's offset in keys_
        uint16_t length = 0;
        int16_t kind = 0;
        bool used = false;
        char bytes[16] = {};   // what StrData leaves in the buffer's first 16 bytes when it reads a value
    };
    // FNV-1a: field texts are short, and the table's size is a power of two, so the low bits must mix.
    static uint64_t HashOf(const char* text, size_t length)
    {
        uint64_t h = 14695981039346656037ull;
        for (size_t i = 0; i < length; ++i)
            h = (h ^ uint8_t(text[i])) * 1099511628211ull;
        return h ^ (h >> 29);
    }
    void Grow()
    {
        std::vector<Slot> old(slots_.size() ? slots_.size() * 2 : 1024);
        old.swap(slots_);
        for (const Slot& s : old) {
            if (!s.used)
                continue;
            size_t at = s.hash & (slots_.size() - 1);
            while (slots_[at].used)
                at = (at + 1) & (slots_.size() - 1);
            slots_[at] = s;
        }
    }
    std::vector<Slot> slots_;
    std::string keys_;   // every kept text, end to end
    size_t count_ = 0;
};

// Turns a field's text into the cell it stands for: a number, a date or time with its display format, or
// a text. False for a field that holds nothing. In a label column a word that reads as a date ("Jan",
// "Monday": no digit in it) stays the text it is, as typing it there keeps it.
bool ClassifyField(CellValueRec* value, PlainNumbers& plain, LocaleReadings& readings, bool label)
{
    if (value->text[0] == 0)
        return false;
    value->justification = 0;
    // A number gets format 0 (general), as a number stored into an empty cell does.
    double number;
    if (plain.Read(value->text, &number)) {
        value->flags = kCellNumber | kCellFormatted;
        value->n.number = number;
        value->n.unused = 0;
        value->n.format = 0;
        value->n.formatExtra = 0;
        return true;
    }
    const bool digits = label && std::any_of(value->text, value->text + std::strlen(value->text),
                                             [](char c) { return c >= '0' && c <= '9'; });
    char typed[sizeof value->text];
    if (label)
        std::memcpy(typed, value->text, sizeof typed);
    const int16_t kind = readings.Read(value->text);
    if (label && !digits && kind >= kParsedDate && kind <= kParsedDateTime) {
        std::memcpy(value->text, typed, sizeof typed);   // the reading wrote its value over the text
        value->flags = kCellText;
        return true;
    }
    if (kind >= 256 && kind <= kParsedPercent) {
        value->flags = kCellNumber | kCellFormatted;   // the number alone: the format read is not applied
        value->n.format = 0;
    } else if (kind >= kParsedDate && kind <= kParsedDateTime) {
        static constexpr uint16_t kFormats[3] = {0x8100, 0xA000, 0xA100};   // date, time, both
        value->flags = kCellNumber | kCellDate | kCellFormatted;
        value->n.format = int16_t(kFormats[kind - kParsedDate]);
    } else {
        value->flags = kCellText;
        return true;
    }
    value->n.unused = 0;
    value->n.formatExtra = 0;
    return true;
}

}  // namespace

char NextStringOf(const char* text, CellValueRec* value, int32_t* position, int32_t length, char delimiter,
                  bool* cut, bool* quoted)
{
    int32_t i = *position;
    value->text[0] = 0;
    if (cut)
        *cut = false;
    if (quoted)
        *quoted = false;
    if (i < 0 || i >= length)
        return 0;
    // The lowest byte an unquoted field keeps: a space delimiter ends the field at a space.
    const uint8_t lowest = delimiter == ' ' ? 33 : 32;
    // Most fields are a plain run of printable bytes ended by the delimiter or a line end: such a run is
    // taken in one step. Anything else (a quote, leading spaces, a control byte, a possible byte-order
    // mark, a run too long to keep) is left to the byte-by-byte reading below, from the field's start.
    {
        int32_t j = i;
        const int32_t stop = std::min<int32_t>(length, i + kFieldBytes + 1);
        while (j < stop) {
            const uint8_t c = uint8_t(text[j]);
            if (c < 33 || c == '"' || c == 0xEF || c == uint8_t(delimiter))
                break;
            ++j;
        }
        const int32_t run = j - i;
        if (run > 0 && run <= kFieldBytes && (j == length || text[j] == delimiter || IsLineEnd(text[j]))) {
            std::memcpy(value->text, text + i, size_t(run));
            value->text[run] = 0;
            char ended = delimiter;
            if (j < length) {
                const char c = text[j++];
                if (IsLineEnd(c)) {
                    ended = c;
                    if (j < length && IsLineEnd(text[j]) && text[j] != c)
                        ended = text[j++];
                }
            }
            *position = j;
            return ended;
        }
    }
    int32_t kept = 0;
    bool overflow = false;
    bool content = false;    // a byte other than a space was seen
    int32_t closer = -1;     // the closing quote's position while inside quotes
    int32_t closedAt = -1;   // bytes kept when a quoted part closed
    char ended = delimiter;  // the text's end ends a field as a delimiter does
    auto keep = [&](uint8_t c) {
        if (overflow)
            return;
        if (kept == kFieldBytes) {
            overflow = true;
            // A character cut in two is left out whole.
            if ((c & 0xC0) == 0x80) {
                while (kept > 0 && (uint8_t(value->text[kept - 1]) & 0xC0) == 0x80)
                    --kept;
                if (kept > 0 && uint8_t(value->text[kept - 1]) >= 0xC0)
                    --kept;
            }
            return;
        }
        value->text[kept++] = char(c);
    };
    while (i < length) {
        uint8_t c = uint8_t(text[i]);
        // A byte-order mark inside the text (pieces of text joined) is no character of a cell.
        if (c == 0xEF && i + 2 < length && uint8_t(text[i + 1]) == 0xBB && uint8_t(text[i + 2]) == 0xBF) {
            i += 3;
            continue;
        }
        if (closer >= 0) {   // inside quotes: the quotes are not kept, a doubled quote is one
            if (i == closer) {
                closer = -1;
                closedAt = kept;
            } else if (c == '"') {
                keep(c);
                ++i;   // its pair
            } else if (c == '\t' || IsLineEnd(char(c))) {
                if (IsLineEnd(char(c)) && i + 1 < closer && IsLineEnd(text[i + 1]) && text[i + 1] != char(c))
                    ++i;   // a CR LF or LF CR pair is one space
                keep(' ');
            } else if (c >= 32)
                keep(c);
            ++i;
            continue;
        }
        if (c == uint8_t(delimiter)) {
            ++i;
            break;
        }
        if (IsLineEnd(char(c))) {
            ended = char(c);
            ++i;
            if (i < length && IsLineEnd(text[i]) && text[i] != char(c))
                ended = text[i++];
            break;
        }
        if (c == '"' && !content) {
            content = true;
            closer = ClosingQuote(text, i + 1, length);
            if (closer >= 0) {
                kept = 0;   // spaces before the opening quote are not the field's
                overflow = false;
                if (quoted)
                    *quoted = true;
            } else
                keep(c);   // no closing quote: an ordinary character
            ++i;
            continue;
        }
        if (c >= lowest) {
            if (c != ' ')
                content = true;
            keep(c);
        }
        ++i;
    }
    // Spaces after the closing quote are not the field's either.
    if (closedAt >= 0 && std::all_of(value->text + closedAt, value->text + kept, [](char ch) { return ch == ' '; }))
        kept = closedAt;
    value->text[kept] = 0;
    *position = i;
    if (cut && overflow)
        *cut = true;
    return ended;
}

char NextString(Handle text, CellValueRec* value, int32_t* position, int32_t length, char delimiter, bool* cut,
                bool* quoted)
{
    const int32_t size = text ? int32_t(GetHandleSize(text)) : 0;
    if (length > size)
        length = size;
    return NextStringOf(size > 0 ? *text : nullptr, value, position, length, delimiter, cut, quoted);
}

bool StripOutLiteral(char* text)
{
    const size_t length = std::strlen(text);
    size_t first = 0, last = length;
    while (first < length && text[first] == ' ')
        ++first;
    while (last > first && text[last - 1] == ' ')
        --last;
    if (last - first < 2 || text[first] != '"' || text[last - 1] != '"')
        return false;
    size_t out = 0;
    for (size_t i = first + 1; i < last - 1; ++i) {
        text[out++] = text[i];
        if (text[i] == '"' && i + 1 < last - 1 && text[i + 1] == '"')
            ++i;
    }
    text[out] = 0;
    return true;
}

Handle TextToCell(Handle text, char delimiter, TextCutRec* cut, bool labelColumn)
{
    if (delimiter != '\t' && delimiter != ',' && delimiter != ' ')
        return nullptr;
    TextCutRec local;
    TextCutRec& report = cut ? *cut : local;
    report = TextCutRec{};

    // The text as UTF-8, without a byte-order mark.
    const int32_t size = text ? int32_t(GetHandleSize(text)) : 0;
    const SignedByte state = size > 0 ? HGetState(text) : 0;
    if (size > 0)
        HLock(text);
    const uint8_t* bytes = size > 0 ? reinterpret_cast<const uint8_t*>(*text) : nullptr;
    std::string converted;
    std::string_view body(reinterpret_cast<const char*>(bytes), size_t(size));
    if (!IsUTF8(bytes, size_t(size))) {
        converted = FromWindows1252(bytes, size_t(size));
        body = converted;
        report.fromWindows1252 = true;
    }
    if (body.starts_with("\xEF\xBB\xBF"))
        body.remove_prefix(3);
    const char* p = body.data();
    const int32_t length = int32_t(body.size());

    // One pass over the text, straight into the block: the block is sized ahead to the extent the text's line
    // ends and delimiters allow, each field is read, counted and packed as its cell record, and the records
    // of each band of rows go into the block column by column, so that a paste reading the block a column at
    // a time meets them in long runs. The extent is cut to the cells found at the end.
    int32_t lastRow = -1, lastColumn = -1, droppedRow = -1;
    OSErr err = noErr;
    Handle block = CellNewHandle();
    if (!block)
        err = kCellNoMemory;
    TextExtent extent = CountTextExtent(p, length, delimiter);
    // A text whose widest line and whose rows would make a table far larger than its fields (one long line
    // of delimiters above many short lines) starts one column wide; the bands widen it as they need.
    if (int64_t(extent.rows) * extent.columns > 16 * extent.fields + 65536)
        extent.columns = 1;
    if (!err && extent.rows > 0)
        err = CellSetSize(block, int16_t(extent.rows - 1), int16_t(extent.columns - 1));
    // The records' room in one growth, so that the bands do not grow the block step by step (each step
    // may copy it); without memory for it, the bands grow it as they need.
    if (!err && extent.recordBytes > 0)
        CellReserve(block, int32_t(std::min<int64_t>(extent.recordBytes, INT32_MAX / 2)));
    int32_t blockRows = extent.rows > 0 ? extent.rows : 1, blockColumns = extent.columns > 0 ? extent.columns : 1;
    CellBatch band;
    int32_t bandRow = 0, bandLastRow = -1, bandLastColumn = -1;
    // A band is the rows whose records fill about this many bytes: it stays in the cache while it is laid
    // down, and each column's run of records in the block is a few kilobytes even on a full-width sheet.
    constexpr int64_t kBandBytes = 256 * 1024;
    auto storeBand = [&]() -> OSErr {
        if (band.Count() == 0)
            return noErr;
        // A quoted field holding a line end can take a row past the columns counted ahead.
        if (bandLastRow >= blockRows || bandLastColumn >= blockColumns) {
            blockRows = std::max(blockRows, bandLastRow + 1);
            blockColumns = std::max(blockColumns, bandLastColumn + 1);
            if (OSErr e = CellExpandSize(block, int16_t(blockRows - 1), int16_t(blockColumns - 1)))
                return e;
        }
        const OSErr e = CellStoreBatch(block, band);
        band.Clear();
        bandLastRow = bandLastColumn = -1;
        return e;
    };
    PlainNumbers plain;
    LocaleReadings readings;
    int32_t sinceCheck = 4095;   // the memory reserve is looked at on the first field, then every 4,096
    // A band's room: a band and one more row, or all the text's records when they take less.
    if (!err && !band.Reserve(size_t(std::min<int64_t>(kBandBytes + 256 * kCellMaxRecord, extent.recordBytes + 1))))
        err = kCellNoMemory;
    if (!err)
        WalkFields(p, length, delimiter, [&](int32_t row, int32_t column, CellValueRec& field, bool fieldCut) {
            if (row > kSheetLastRow) {
                if (row != droppedRow)
                    ++report.rowsDropped;
                droppedRow = row;
                return true;
            }
            if (column > kSheetLastColumn) {
                ++report.fieldsDropped;
                return true;
            }
            if (fieldCut)
                ++report.fieldsShortened;
            if (++sinceCheck == 4096) {
                sinceCheck = 0;
                if (MemOK() > 0) {
                    err = kCellNoMemory;
                    return false;
                }
            }
            if (!ClassifyField(&field, plain, readings, labelColumn && column == 0))
                return true;
            if (row != bandRow) {
                bandRow = row;
                if (band.Bytes() >= kBandBytes && (err = storeBand()) != noErr)
                    return false;
            }
            if ((err = band.Add(int16_t(row), int16_t(column), field)) != noErr)
                return false;
            bandLastRow = std::max(bandLastRow, row);
            bandLastColumn = std::max(bandLastColumn, column);
            if (row > lastRow) lastRow = row;
            if (column > lastColumn) lastColumn = column;
            return true;
        });
    if (!err)
        err = storeBand();
    // The extent counted ahead is cut to the cells found (a text without cells gives a block as a new one).
    if (!err && lastRow < 0 && (blockRows > 1 || blockColumns > 1))
        err = CellSetSize(block, 0, 0);
    else if (!err && lastRow >= 0 && (lastRow + 1 < blockRows || lastColumn + 1 < blockColumns))
        err = CellNewSize(block, int16_t(lastRow), int16_t(lastColumn));
    if (!err && lastRow >= 0)
        CellCompact(block);   // the room the records did not take
    if (size > 0)
        HSetState(text, state);
    if (err) {
        if (block)
            DisposeHandle(block);
        return nullptr;
    }
    report.lastRowKept = int16_t(lastRow < 0 ? 0 : lastRow);
    report.lastColumnKept = int16_t(lastColumn < 0 ? 0 : lastColumn);
    return block;
}

namespace {

// Writes rows first .. last (columns from.h .. lastColumn) of the block's text and number cells as
// delimited UTF-8 pieces to put(bytes, count), which answers 0 or an error that stops the walk: a carriage
// return before every row but row from.v, a tab before every cell but a row's first. CellGet only reads
// the block, so several walks may run at once over distinct rows while nothing changes the block.
template <typename Put>
OSErr WriteCellRows(Handle block, Point from, int32_t first, int32_t last, int32_t lastColumn, Put put)
{
    CellValueRec value;
    std::string field;
    for (int32_t row = first; row <= last; ++row) {
        for (int32_t column = from.h; column <= lastColumn; ++column) {
            if (row > from.v && column == from.h) {
                if (OSErr err = put("\r", 1))
                    return err;
            } else if (column > from.h) {
                if (OSErr err = put("\t", 1))
                    return err;
            }
            if (OSErr err = CellGet(block, &value, int16_t(row), int16_t(column)); err != noErr)
                return err;
            if (value.flags & kCellText) {
                const char* t = value.text;
                const char* first = t + std::strspn(t, " ");
                if (*first == '"') {   // written quoted, so it reads back as itself
                    field.assign(1, '"');
                    for (; *t; ++t) {
                        field.push_back(*t);
                        if (*t == '"')
                            field.push_back('"');
                    }
                    field.push_back('"');
                } else
                    field.assign(t);
            } else if (value.flags & kCellNumber) {
                FormatNumber(&value);
                field.assign(value.text);
            } else
                continue;
            if (!field.empty())
                if (OSErr err = put(field.data(), int32_t(field.size())))
                    return err;
        }
    }
    return noErr;
}

// The rows and columns from `from` on holding text or number cells: false when there are none.
bool ValueBounds(Handle block, Point from, Rect* all)
{
    const int32_t extent = CellGetSize(block);
    *all = Rect{from.v, from.h, int16_t(extent & 0xFFFF), int16_t(extent >> 16)};
    return CellLastInRect(block, kValueMask, all) == 0;
}

// Writes the block's text and number cells as delimited UTF-8 pieces to put(bytes, count), which answers
// 0 or an error that stops the walk. kCellNoMemory when the reserve runs short between rows.
template <typename Put>
OSErr WriteCellText(Handle block, Put put, bool* any)
{
    Rect all;
    *any = ValueBounds(block, Point{0, 0}, &all);
    if (!*any)
        return noErr;
    for (int32_t row = 0; row <= all.bottom; ++row) {
        if (MemOK() > 0)
            return kCellNoMemory;
        if (OSErr err = WriteCellRows(block, Point{0, 0}, row, row, all.right, put))
            return err;
    }
    return noErr;
}

// Below this many cells one thread writes the text: starting threads and building their formatters
// costs more than it saves.
constexpr int64_t kCellsForThreads = 40000;
constexpr unsigned kMostThreads = 12;

// The text of the block's cells from `from` on as WriteCellText gives it for a block that begins there, its
// rows cut into runs that threads format at once (each with formatters of its own), taking the next run as
// they finish one, and joined in order. The first row is written before the threads start, so what
// formatting sets up once for the whole process is set up by one thread.
OSErr WriteCellTextOnThreads(Handle block, Point from, std::string* text, bool* any)
{
    Rect all;
    *any = ValueBounds(block, from, &all);
    if (!*any)
        return noErr;
    const int64_t rows = int64_t(all.bottom) - from.v + 1, cells = rows * (int64_t(all.right) - from.h + 1);
    auto append = [](std::string* into) {
        return [into](const char* bytes, int32_t count) -> OSErr {
            into->append(bytes, size_t(count));
            return noErr;
        };
    };
    if (MemOK() > 0)
        return kCellNoMemory;
    if (OSErr err = WriteCellRows(block, from, from.v, from.v, all.right, append(text)))
        return err;
    if (rows == 1)
        return noErr;
    const unsigned threads = cells < kCellsForThreads
                                 ? 1u
                                 : std::min<unsigned>(kMostThreads, std::max(1u, std::thread::hardware_concurrency()));
    // About four runs a thread, so a thread that starts late or runs slowly holds no one up for long.
    const int32_t runRows = int32_t(std::max<int64_t>(16, (rows - 1 + 4 * threads - 1) / (4 * threads)));
    const int32_t runs = int32_t((rows - 1 + runRows - 1) / runRows);
    std::vector<std::string> pieces(static_cast<size_t>(runs));
    std::vector<OSErr> results(static_cast<size_t>(runs), OSErr(noErr));
    std::atomic<int32_t> next{0};
    std::atomic<bool> failed{false};
    const size_t rowBytes = text->size();
    auto work = [&] {
        for (int32_t k; !failed.load(std::memory_order_relaxed) && (k = next.fetch_add(1)) < runs;) {
            const int32_t first = from.v + 1 + k * runRows, last = int32_t(std::min<int64_t>(all.bottom, int64_t(first) + runRows - 1));
            try {
                // About row 0's size a row, at most 16 MB ahead.
                pieces[size_t(k)].reserve(std::min<size_t>(rowBytes * size_t(last - first + 1) + 16, size_t(16) << 20));
                results[size_t(k)] = WriteCellRows(block, from, first, last, all.right, append(&pieces[size_t(k)]));
            } catch (const std::bad_alloc&) {
                results[size_t(k)] = kCellNoMemory;
            }
            if (results[size_t(k)])
                failed.store(true, std::memory_order_relaxed);
        }
    };
    std::vector<std::thread> started;
    for (unsigned k = 1; k < threads && k < unsigned(runs); ++k) {
        try {
            started.emplace_back(work);
        } catch (const std::system_error&) {
            break;   // no more threads: the ones started and this one write every run
        }
    }
    work();
    for (std::thread& t : started)
        t.join();
    size_t total = text->size();
    for (int32_t k = 0; k < runs; ++k) {
        if (results[size_t(k)])
            return results[size_t(k)];
        total += pieces[size_t(k)].size();
    }
    text->reserve(total);
    for (std::string& piece : pieces) {
        text->append(piece);
        std::string().swap(piece);
    }
    return MemOK() > 0 ? OSErr(kCellNoMemory) : OSErr(noErr);
}

}  // namespace

bool CellToUTF8(Handle block, std::string* text) { return CellRangeToUTF8(block, 0, 0, text); }

bool CellRangeToUTF8(Handle block, int16_t top, int16_t left, std::string* text)
{
    text->clear();
    if (!block || top < 0 || left < 0)
        return false;
    bool any = false;
    OSErr err = noErr;
    try {
        err = WriteCellTextOnThreads(block, Point{top, left}, text, &any);
    } catch (const std::bad_alloc&) {
        err = kCellNoMemory;
    }
    if (err || !any) {
        text->clear();
        return false;
    }
    return true;
}

Handle CellToText(Handle block)
{
    std::string utf8;
    if (!CellToUTF8(block, &utf8))
        return nullptr;
    // Valid UTF-8 becomes UTF-16; other bytes stay as they are.
    const bool valid = IsUTF8(reinterpret_cast<const uint8_t*>(utf8.data()), utf8.size());
    const std::u16string units = valid ? toolbox_intl::UTF16FromUTF8(utf8) : std::u16string();
    const size_t bytes = valid ? units.size() * 2 : utf8.size();
    Handle out = NewHandle(Size(bytes));
    if (!out)
        return nullptr;
    if (bytes > 0)
        std::memcpy(*out, valid ? static_cast<const void*>(units.data()) : utf8.data(), bytes);
    return out;
}

OSErr CellToFile(Handle block, FSIORefNum refNum)
{
    if (!block)
        return noErr;
    // Pieces are gathered and written in runs of up to 32 KB.
    std::string buffer;
    auto flush = [&]() -> OSErr {
        if (buffer.empty())
            return noErr;
        int32_t count = int32_t(buffer.size());
        const OSErr err = FSWrite(refNum, &count, buffer.data());
        buffer.clear();
        return err;
    };
    bool any = false;
    OSErr err = WriteCellText(block, [&](const char* bytes, int32_t count) -> OSErr {
        buffer.append(bytes, size_t(count));
        return buffer.size() >= 32768 ? flush() : OSErr(noErr);
    }, &any);
    if (!err)
        err = flush();
    return err;
}
