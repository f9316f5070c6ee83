// ChartRequestHeader.cpp - the chart request's keyword line and the request text's cells.
#include "UI_Sources/UIFile/ChartRequestHeader.h"

#include "core/KeywordTables.h"
#include "core/NumberFormat.h"
#include "core/TokenScanner.h"
#include "formula/NumericRoutines.h"
#include "toolbox/intl/UTF8.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int16_t kRequestKeywords = 2060;
constexpr int16_t kRequestScanOptions = kLexSystemTokenizer | kLexTabsToSpaces | kLexKeepWhite;

enum : int16_t {
    kKeyChart = 1,
    kKeyTemplate,
    kKeyHeight,
    kKeyWidth,
    kKeyColor,
    kKeyReserved,
    kKeyHidden,
    kKeyNote,
    kKeyFont,
    kKeyFontSize,
    kKeyLibrary,
};

void SkipWhite() { SkipToken(tokenWhite, nullptr); }

int16_t CurrentKeyword(KeywordTableRec* table)
{
    if (Lex.current.theToken < 0 || !Lex.current.position)
        return 0;
    return TokenKeyword(table, Lex.current.position, Lex.current.length);
}

void StoreText(char* field, const char* value)
{
    const size_t n = toolbox_intl::UTF8CutLength(value, std::strlen(value), 63);
    std::memcpy(field, value, n);
    field[n] = 0;
}

void StoreNumber(int16_t* field, char* value)
{
    double number = 0;
    if (str2ext(value, &number) != 0 || !(number >= -32767.0 && number <= 32767.0))
        return;
    *field = int16_t(number);   // toward zero
}

// The scan of the line after "chart;": each "keyword[=value]" up to its semicolon.
void ReadRequestKeywords(KeywordTableRec* table, ExternChartRequestRec* request)
{
    for (;;) {
        GetAToken();
        SkipWhite();
        if (Lex.current.theToken < 0)
            return;
        const int16_t keyword = CurrentKeyword(table);
        if (Lex.current.theToken != tokenSemicolon) {
            GetAToken();
            SkipWhite();
        }
        char value[256] = "";
        const bool hasValue = Lex.current.theToken == tokenEqual;
        if (hasValue) {
            GetAToken();
            SkipToToken(tokenSemicolon, value);
            ConditionCString(value);
        }
        switch (keyword) {
        case kKeyTemplate: if (hasValue) StoreText(request->templateName, value); break;
        case kKeyHeight: if (hasValue) StoreNumber(&request->height, value); break;
        case kKeyWidth: if (hasValue) StoreNumber(&request->width, value); break;
        case kKeyColor: request->flags |= kChartRequestColor; break;
        case kKeyReserved: request->flags |= kChartRequestReserved; break;
        case kKeyHidden: request->flags |= kChartRequestHidden; break;
        case kKeyNote:
            request->flags |= kChartRequestNote;
            if (hasValue) StoreText(request->note, value);
            break;
        case kKeyFont: if (hasValue) StoreText(request->fontName, value); break;
        case kKeyFontSize: if (hasValue) StoreNumber(&request->fontSize, value); break;
        case kKeyLibrary: if (hasValue) StoreText(request->library, value); break;
        default: break;
        }
        if (!SkipToToken(tokenSemicolon, nullptr))
            return;
    }
}

}  // namespace

OSErr ImportParams(ExternChartRequestRec* request, const char* line)
{
    std::memset(request, 0, sizeof *request);
    KeywordTableRec table;
    if (OSErr err = InitKeywords(&table, kRequestKeywords))
        return err;
    // The scanner tokenizes the whole line into one list (one token per byte at most).
    std::string source(line);
    std::vector<TokenRec> list(source.size() + 2);
    const LexRec saved = Lex;
    Lex = LexRec{};
    Lex.block.source = source.data();
    Lex.block.sourceLength = int32_t(source.size());
    Lex.block.tokenList = list.data();
    Lex.block.tokenLength = int32_t(list.size());
    OSErr err = StartGetAToken(kRequestScanOptions);
    if (err == noErr) {
        SkipWhite();
        const int16_t first = CurrentKeyword(&table);
        GetAToken();
        SkipWhite();
        if (first != kKeyChart || Lex.current.theToken != tokenSemicolon)
            err = kErrNotAChartRequest;
        else
            ReadRequestKeywords(&table, request);
    }
    Lex = saved;
    DestroyKeywords(&table);
    return err;
}

Handle ExtenalToCell(Handle text, ExternChartRequestRec* request, TextCutRec* cut)
{
    const int32_t size = text ? int32_t(GetHandleSize(text)) : 0;
    if (size <= 0)
        return nullptr;
    const char* bytes = *text;
    int32_t end = 0;
    while (end < size && bytes[end] != '\r' && bytes[end] != '\n')
        ++end;
    if (end > kChartRequestLineBytes)
        return nullptr;
    const std::string line(bytes, size_t(end));
    if (ImportParams(request, line.c_str()) != noErr)
        return nullptr;
    // The header and its line end leave the text.
    int32_t rest = end;
    if (rest < size) {
        const char first = (*text)[rest++];
        if (rest < size && ((first == '\r' && (*text)[rest] == '\n') || (first == '\n' && (*text)[rest] == '\r')))
            ++rest;
    }
    std::memmove(*text, *text + rest, size_t(size - rest));
    SetHandleSize(text, size - rest);
    return TextToCell(text, '\t', cut);
}
