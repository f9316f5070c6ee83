// DscReader.cpp - bounding box and document fonts of an EPS file from its structuring comments.
//
// Lines: line i is the text after terminator i - 1 up to and including terminator i, so the first line
// (the "%!" line) is never examined and a last line without a terminator is not either. A terminator in
// the text's last byte ends a line like any other.
#include "drawing/elements/placed/DscReader.h"

#include <algorithm>
#include <cassert>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace {

constexpr int32_t kLineBufferSize = 256;   // a line copied for number reading: 255 characters and a zero
// Coordinates beyond a million points (some 350 metres) are not a page: refusing them keeps every LCS
// value and every difference of two of them inside 32 bits.
constexpr double kMaxBoxCoordinate = 1000000.0;

// The DOS EPS binary header: C5 D0 D3 C6, then the PostScript section's offset and length as
// little-endian unsigned 32-bit values at bytes 4 and 8.
constexpr uint8_t kDOSEPSMagic[4] = {0xC5, 0xD0, 0xD3, 0xC6};
constexpr Size kDOSEPSHeaderMin = 12;

uint32_t ReadLittle32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Cuts a DOS EPS file down to its PostScript section; false when the section lies outside the handle.
bool StripDOSHeader(Handle eps)
{
    const Size size = GetHandleSize(eps);
    if (size < kDOSEPSHeaderMin || std::memcmp(*eps, kDOSEPSMagic, sizeof kDOSEPSMagic) != 0)
        return true;
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(*eps);
    const uint32_t offset = ReadLittle32(bytes + 4);
    const uint32_t length = ReadLittle32(bytes + 8);
    if (offset > uint32_t(size) || length > uint32_t(size) - offset)
        return false;
    BlockMove(*eps + offset, *eps, Size(length));
    SetHandleSize(eps, Size(length));
    return true;
}

locale_t NumericCLocale()
{
    static locale_t c = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    return c;
}

// Reads up to count numbers separated by white space; returns how many were read.
int ReadNumbers(const char* from, double* values, int count)
{
    int read = 0;
    while (read < count) {
        char* end = nullptr;
        const double v = strtod_l(from, &end, NumericCLocale());
        if (end == from)
            break;
        values[read++] = v;
        from = end;
    }
    return read;
}

bool IsLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

// White space between font names; a zero byte (never part of a name, and the end of the name it would
// start in the copy) separates names too.
bool IsNameSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n' || c == 0;
}

// Index of the first CR or LF at or after from, or -1.
int32_t FindLineEnd(const char* text, int32_t length, int32_t from)
{
    for (int32_t i = from; i < length; i++)
        if (IsLineEnd(text[i]))
            return i;
    return -1;
}

// Names separated by white space in [from, to), each cut to 63 characters, appended to names[count...]
// while there is room; returns the new count.
int16_t ReadNames(const char* text, int32_t from, int32_t to, char names[][kEPSFontNameSize], int16_t count)
{
    int32_t i = from;
    while (count < kEPSMaxDocumentFonts) {
        while (i < to && IsNameSpace(text[i]))
            i++;
        if (i >= to)
            break;
        int32_t n = 0;
        for (; i < to && !IsNameSpace(text[i]); i++)
            if (n < kEPSFontNameSize - 1)
                names[count][n++] = text[i];
        names[count][n] = 0;
        count++;
    }
    return count;
}

}  // namespace

int32_t GetLineEnds(EPSAnalysisRec* r)
{
    int32_t count = 0;
    // The text's last byte counts too: a file whose last line ends the file still has that line read.
    for (int32_t i = 0; count < kEPSMaxLineEnds && i <= r->lastIndex; i++) {
        if (r->text[i] == '\r') {
            if (i < r->lastIndex && r->text[i + 1] == '\n')
                i++;
            r->lineEnds[count++] = i;
        } else if (r->text[i] == '\n') {
            r->lineEnds[count++] = i;
        }
    }
    r->lineCount = count;
    return count;
}

int16_t KeyWord(EPSAnalysisRec* r, int16_t line, char* buffer)
{
    assert(line >= 1 && line < r->lineCount && "line numbers come from the line-end table");
    const int32_t start = r->lineEnds[line - 1] + 1;
    const int32_t end = r->lineEnds[line];
    int16_t copied = 0;
    bool begun = false;
    int32_t i = start;
    for (; i <= end; i++) {
        const char c = r->text[i];
        if (c == '\n' || c == '%' || c == ' ')
            continue;
        if (c == ':')
            break;
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            if (copied < kEPSKeyWordSize - 1)
                buffer[copied++] = c;
            begun = true;
        } else if (begun) {
            break;
        }
    }
    buffer[copied] = 0;
    return int16_t(i - start);
}

int16_t CompareWord(const char* name, const char* keyword)
{
    for (; *name; name++, keyword++) {
        const auto upper = [](char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; };
        if (upper(*name) != upper(*keyword))   // the keyword's zero byte differs from any letter
            return 0;
    }
    return 1;
}

int16_t GetBoundRect(EPSAnalysisRec* r, int16_t line, int16_t position)
{
    assert(line >= 1 && line < r->lineCount && "line numbers come from the line-end table");
    const int32_t start = r->lineEnds[line - 1] + 1;
    const int32_t length = std::min<int32_t>(r->lineEnds[line] - start + 1, kLineBufferSize - 1);
    char buffer[kLineBufferSize];
    std::memcpy(buffer, r->text + start, size_t(length));
    buffer[length] = 0;
    if (position < 0 || position + 1 > length)
        return 0;
    double v[4];
    if (ReadNumbers(buffer + position + 1, v, 4) != 4)
        return 0;
    for (double x : v)
        if (!std::isfinite(x) || std::fabs(x) > kMaxBoxCoordinate)
            return 0;
    const int32_t lowerX = DoubleToLCS(&v[0]), lowerY = DoubleToLCS(&v[1]);
    const int32_t upperX = DoubleToLCS(&v[2]), upperY = DoubleToLCS(&v[3]);
    r->placedRect = {0, 0, upperY - lowerY, upperX - lowerX};
    r->boundingBox = {upperY, lowerX, lowerY, upperX};
    return (upperX - lowerX > 0 && upperY - lowerY > 0) ? 1 : 0;
}

int16_t AnalyzeEPS(EPSAnalysisRec* r)
{
    if (!r->eps || !StripDOSHeader(r->eps))
        return 0;
    const Size size = GetHandleSize(r->eps);
    if (size < 2)
        return 0;
    const SignedByte state = HGetState(r->eps);
    HLock(r->eps);
    r->text = *r->eps;
    int16_t result = 0;
    if (r->text[0] == '%' && r->text[1] == '!') {
        r->lastIndex = int32_t(size - 1);
        GetLineEnds(r);
        char word[kEPSKeyWordSize];
        for (int16_t i = 1; i < r->lineCount; i++) {
            const int16_t position = KeyWord(r, i, word);
            if (CompareWord("BoundingBox", word))
                result = GetBoundRect(r, i, position);
            else if (CompareWord("EndComments", word))
                break;
        }
    }
    HSetState(r->eps, state);
    r->text = nullptr;
    return result;
}

int16_t ReadDocumentFonts(const char* text, int32_t length, char names[][kEPSFontNameSize])
{
    static constexpr char kComment[] = "%%DocumentFonts:";
    constexpr int32_t kCommentLength = sizeof kComment - 1;
    const char* found = std::search(text, text + length, kComment, kComment + kCommentLength);
    if (found == text + length)
        return 0;
    const int32_t colon = int32_t(found - text) + kCommentLength - 1;
    int32_t end = FindLineEnd(text, length, colon);
    if (end < 0)
        return 0;
    int16_t count = ReadNames(text, colon + 1, end, names, 0);
    if (count == 0)
        return 0;
    static constexpr char kContinuation[] = "%%+";
    while (count < kEPSMaxDocumentFonts) {
        int32_t next = end + 1;
        if (text[end] == '\r' && next < length && text[next] == '\n')
            next++;
        if (length - next < 3 || std::memcmp(text + next, kContinuation, 3) != 0)
            break;
        end = FindLineEnd(text, length, next);
        if (end < 0)
            break;
        const int16_t before = count;
        count = ReadNames(text, next + 3, end, names, count);
        if (count == before)
            break;
    }
    return count;
}
