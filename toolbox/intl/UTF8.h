// UTF8.h - writing UTF-8: one code point, UTF-16 text (in memory or as big- or little-endian bytes) and
// Latin-1 bytes, appended to a std::string.
//
// Also: how much of a UTF-8 text fits a byte limit without splitting a character.
//
// Header-only and free of every library, so that programs which do not link the toolbox (cellpump) use
// the same encoder. UTF-16 is paired here: a lead surrogate directly followed by a trail surrogate is one
// code point; any other surrogate (unpaired, or a code point in the surrogate range) is written as U+FFFD,
// as is anything past U+10FFFF. The output is therefore always well-formed UTF-8.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace toolbox_intl {

constexpr char32_t kReplacementCharacter = 0xFFFD;

constexpr bool IsLeadSurrogate(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
constexpr bool IsTrailSurrogate(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }
constexpr bool IsSurrogate(char32_t u) { return u >= 0xD800 && u <= 0xDFFF; }
// The code point of a lead and a trail surrogate (both checked by the caller).
constexpr char32_t CombineSurrogates(char32_t lead, char32_t trail)
{
    return 0x10000 + ((lead - 0xD800) << 10) + (trail - 0xDC00);
}

// Appends one code point; surrogates and values past U+10FFFF become U+FFFD.
inline void AppendUTF8(char32_t c, std::string& out)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
        return;
    }
    if (IsSurrogate(c) || c > 0x10FFFF)
        c = kReplacementCharacter;
    if (c < 0x800) {
        const char bytes[2] = {static_cast<char>(0xC0 | c >> 6), static_cast<char>(0x80 | (c & 0x3F))};
        out.append(bytes, 2);
    } else if (c < 0x10000) {
        const char bytes[3] = {static_cast<char>(0xE0 | c >> 12), static_cast<char>(0x80 | (c >> 6 & 0x3F)),
                               static_cast<char>(0x80 | (c & 0x3F))};
        out.append(bytes, 3);
    } else {
        const char bytes[4] = {static_cast<char>(0xF0 | c >> 18), static_cast<char>(0x80 | (c >> 12 & 0x3F)),
                               static_cast<char>(0x80 | (c >> 6 & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
        out.append(bytes, 4);
    }
}

// Appends `count` UTF-16 units read by `unit(i)` (i < count), pairing surrogates.
template <typename UnitAt>
inline void AppendUTF8FromUnits(size_t count, UnitAt unit, std::string& out)
{
    // Room for one byte a unit at least, grown as the string would grow: a long text is not copied at
    // each doubling on its way, nor a string appended to many times grown by exactly each piece.
    if (out.capacity() - out.size() < count)
        out.reserve(std::max(out.size() + count, 2 * out.capacity()));
    for (size_t i = 0; i < count; ++i) {
        char32_t c = unit(i);
        if (IsLeadSurrogate(c) && i + 1 < count) {
            const char32_t trail = unit(i + 1);
            if (IsTrailSurrogate(trail)) {
                c = CombineSurrogates(c, trail);
                ++i;
            }
        }
        AppendUTF8(c, out);
    }
}

// UTF-16 text in host order.
inline void AppendUTF8FromUTF16(std::u16string_view text, std::string& out)
{
    AppendUTF8FromUnits(text.size(), [text](size_t i) { return char32_t(text[i]); }, out);
}

// `count` UTF-16 units stored as 2 * count bytes, most significant byte first.
inline void AppendUTF8FromUTF16BE(const uint8_t* bytes, size_t count, std::string& out)
{
    AppendUTF8FromUnits(count, [bytes](size_t i) { return char32_t(bytes[2 * i] << 8 | bytes[2 * i + 1]); }, out);
}

// `count` UTF-16 units stored as 2 * count bytes, least significant byte first.
inline void AppendUTF8FromUTF16LE(const uint8_t* bytes, size_t count, std::string& out)
{
    AppendUTF8FromUnits(count, [bytes](size_t i) { return char32_t(bytes[2 * i] | bytes[2 * i + 1] << 8); }, out);
}

// `count` Latin-1 (ISO 8859-1) bytes: each byte is the code point of the same value.
inline void AppendUTF8FromLatin1(const uint8_t* bytes, size_t count, std::string& out)
{
    for (size_t i = 0; i < count; ++i) {
        const uint8_t c = bytes[i];
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else {
            const char pair[2] = {static_cast<char>(0xC0 | c >> 6), static_cast<char>(0x80 | (c & 0x3F))};
            out.append(pair, 2);
        }
    }
}

// The length of the longest prefix of the first `length` bytes of `text` that holds at most `limit` bytes
// and does not end inside a character: a cut never leaves a lead byte without its continuation bytes.
inline size_t UTF8CutLength(const char* text, size_t length, size_t limit)
{
    if (length <= limit)
        return length;
    size_t n = limit;
    while (n > 0 && (static_cast<uint8_t>(text[n]) & 0xC0) == 0x80)
        --n;
    return n;
}

}  // namespace toolbox_intl
