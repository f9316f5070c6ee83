// LabelText.cpp - label text records, in-text codes and the measurement of label text.
#include "drawing/elements/LabelText.h"

#include "core/SparseList.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/elements/ChartLabels.h"
#include "shell/preferences/Preferences.h"
#include "shell/Shell.h"
#include "toolbox/intl/ScriptManager.h"
#include "toolbox/intl/UTF8.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

constexpr UniChar kCarriageReturn = 13;

bool IsCodeCharacter(UniChar c) { return c == '|' || c == '\\'; }

}  // namespace

int16_t DefaultScriptPercent()
{
    int16_t percent = 0;
    if (currentPrefs && ((**currentPrefs).optionFlags & 0x8))
        percent = 100;
    else
        percent = config.scriptSizePercent;
    return percent <= 0 || percent > 100 ? int16_t(100) : percent;
}

namespace {

// The code stripper over UTF-16 units or bytes. isCode: whether a unit starts a code; pairLead: whether a
// unit is the first byte of a double-byte character (passed whole with the next one).
template <typename Unit, typename IsCode, typename PairLead>
void Strip(const Unit* text, int32_t length, Unit* plain, uint8_t* codes, int16_t* percent, bool breaksAsChars,
           int32_t codeCount, IsCode isCode, PairLead pairLead)
{
    int32_t out = 0;
    uint8_t kind = 0;
    bool afterCode = false;
    bool breakPending = false;
    Unit codeCharacter = 0;
    int16_t digitPercent = 0;
    auto emit = [&](Unit c) {
        plain[out] = c;
        if (out < codeCount) {
            codes[out] = uint8_t((codes[out] & ~kCodeScriptMask) | kind);
            if (breakPending)
                codes[out] |= kCodeLineBreak;
        }
        breakPending = false;
        ++out;
    };
    for (int32_t i = 0; i < length; ++i) {
        const Unit c = text[i];
        if (!afterCode) {
            if (pairLead(i) && i + 1 < length) {
                emit(c);
                emit(text[++i]);
            } else if (isCode(c)) {
                codeCharacter = c;
                afterCode = true;
            } else {
                emit(c);
            }
            continue;
        }
        afterCode = false;
        if (c == '+') {
            kind = kCodeSuperscript;
        } else if (c == '-') {
            kind = kCodeSubscript;
        } else if (c == '=') {
            kind = 0;
        } else if (c == 'r') {
            if (breaksAsChars)
                emit(Unit(kCarriageReturn));
            else
                breakPending = true;
        } else if (c >= '0' && c <= '9') {
            if (digitPercent == 0)
                digitPercent = int16_t((c - '0') * 10);
        } else if (c == '|' || c == '\\') {
            emit(c);
        } else {
            emit(codeCharacter);
            emit(c);
        }
    }
    plain[out] = 0;
    if (percent)
        *percent = digitPercent > 0 && digitPercent <= 100 ? digitPercent : DefaultScriptPercent();
}

}  // namespace

int16_t StripUniCharCodes(const UniChar* text, int32_t length, UniChar* plain, uint8_t* codes, int16_t* percent,
                          bool breaksAsChars, int32_t codeCount)
{
    Strip(text, length, plain, codes, percent, breaksAsChars, codeCount,
          [](UniChar c) { return IsCodeCharacter(c); },
          [](int32_t) { return false; });
    return 1;
}

int16_t StripCodes(const char* text, int32_t length, char* plain, uint8_t* codes, int16_t* percent,
                   bool breaksAsChars)
{
    GrafPtr port = nullptr;
    GetPort(&port);
    const ScriptCode script = port ? FontToScript(GetPortTextFont(port)) : ScriptCode(smRoman);
    const bool japanese = script == smJapanese;
    Strip(
        text, length, plain, codes, percent, breaksAsChars, INT32_MAX,
        [japanese](char c) { return c == '|' || (c == '\\' && !japanese); },
        [&](int32_t i) {
            return japanese && (static_cast<uint8_t>(text[i]) & 0x80)
                && CharacterByteType(text, int16_t(std::min<int32_t>(i, 0x7FFF)), script) == smFirstByte;
        });
    return 1;
}

void StripBlanks(const char* text, int16_t* length)
{
    while (*length > 0 && (text[*length - 1] == ' ' || text[*length - 1] == kCarriageReturn))
        --*length;
}

namespace {

// Word classes of the word finder: letters and digits, blanks, and everything else (one character each).
int WordClass(char c)
{
    const auto b = static_cast<uint8_t>(c);
    if (b >= 0x80 || std::isalnum(b))
        return 0;
    if (b == ' ' || b == '\t' || b == kCarriageReturn)
        return 1;
    return 2;
}

}  // namespace

void FindWords(const char* text, int32_t length, uint8_t* codes)
{
    int32_t offset = 0;
    while (offset < length) {
        // The word holding offset: back and forward over its class.
        const int kind = WordClass(text[offset]);
        int32_t start = offset, end = offset + 1;
        if (kind != 2) {
            while (start > 0 && WordClass(text[start - 1]) == kind)
                --start;
            while (end < length && WordClass(text[end]) == kind)
                ++end;
        }
        codes[start] |= kCodeWordStart;
        offset = end + 1;
    }
}

Handle GetLabelRecord(const ElementRec* element)
{
    if (element == nullptr)
        return nullptr;
    const TextElement& text = element->attr.text;
    if (element->type == kDrawingTypeSymbol) {
        // One character, byte 8 of the attributes, measured in the symbol's attributes.
        uint8_t byte = 0;
        std::memcpy(&byte, reinterpret_cast<const uint8_t*>(&text) + 8, 1);
        Handle record = NewHandleClear(kLabelTextHeaderSize + 2);
        if (!record)
            return nullptr;
        LabelTextRec header{};
        // The byte is a code in the font's own encoding, measured as the character of the same value (as
        // symbols are), so every byte measures as one character.
        std::string utf8;
        toolbox_intl::AppendUTF8FromLatin1(&byte, 1, utf8);
        int32_t width = 0, height = 0;
        CalcTextSize(utf8, &text, &width, &height);
        header.width = width;
        header.height = height;
        header.descent = element->polyOffset;   // from a damaged drawing any 32-bit value
        header.ascent = SubLCS(height, header.descent);
        header.textLength = 1;
        header.lineCount = 1;
        std::memcpy(*record, &header, sizeof header);
        (*record)[kLabelTextHeaderSize] = static_cast<char>(byte);
        return record;
    }
    // The owning table is a handle stored in the element: from a damaged drawing it may name any block.
    const ElementTableHandle table(text.labelTable);
    if (!IsElementTable(table) || !(*table)->textList)
        return nullptr;
    // One look-up: the copy, let go when it is shorter than a header.
    Handle record = GetListItemHandle((*table)->textList, 0, text.labelTextId);
    if (record && GetHandleSize(record) < kLabelTextHeaderSize) {
        DisposeHandle(record);
        return nullptr;
    }
    return record;
}

int16_t CalcTextSize(std::string_view text, const TextElement* attributes, int32_t* width, int32_t* height)
{
    TextFont(attributes->font);
    TextSize(attributes->size > 0 ? attributes->size : 0);
    TextFace(attributes->style);
    FontInfo info{};
    GetFontInfo(&info);

    LabelTextRec header{};
    int16_t breaks[kMaxLabelBreaks];
    if (!WrapUnicodeText(&header, breaks, 0, text, attributes))
        return info.descent;
    *width = header.width;
    *height = header.ascent + header.descent;
    return info.descent;
}

void OffsetLabel(ElementRec* element, int32_t h, int32_t v)
{
    OffsetLRect(&element->bounds, h, v);
    OffsetLRect(&element->defRect, h, v);
    element->origin.v += v;
    element->origin.h += h;
}
