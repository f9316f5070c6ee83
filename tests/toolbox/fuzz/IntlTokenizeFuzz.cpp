// IntlTokenizeFuzz.cpp - the system tokenizer over arbitrary bytes (imported files, SYLK records and
// typed formulas reach it): every token must lie inside the source, counts stay within the lists, and the
// continuation after a full list must make progress.
#include "toolbox/intl/IntlTokenize.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > 4096)
        return 0;
    // Byte 0: settings; byte 1: token list capacity; the rest is the source.
    const uint8_t flags = data[0];
    setenv("LC_ALL", (flags & 0x80) ? "ja_JP.UTF-8" : "en_US.UTF-8", 1);
    std::vector<char> source(data + 2, data + size);
    std::vector<TokenRec> tokens(1 + data[1] % 16);
    std::vector<char> strings(64);
    TokenBlock b{};
    b.source = source.data();
    b.sourceLength = static_cast<int32_t>(source.size());
    b.tokenList = tokens.data();
    b.tokenLength = static_cast<int32_t>(tokens.size());
    b.stringList = strings.data();
    b.stringLength = static_cast<int32_t>(strings.size());
    b.doString = (flags & 0x01) != 0;
    b.doAlphanumeric = (flags & 0x02) != 0;
    b.doNest = (flags & 0x04) != 0;
    for (TokenType& t : b.leftDelims) t = delimPad;
    for (TokenType& t : b.rightDelims) t = delimPad;
    for (TokenType& t : b.leftComment) t = delimPad;
    for (TokenType& t : b.rightComment) t = delimPad;
    b.escapeCode = (flags & 0x08) ? tokenBackSlash : delimPad;
    if (flags & 0x10)
        b.leftDelims[0] = b.rightDelims[0] = token1Quote;
    if (flags & 0x20) {
        b.leftComment[0] = tokenSlash;
        b.leftComment[1] = tokenAsterisk;
        b.rightComment[0] = tokenAsterisk;
        b.rightComment[1] = tokenSlash;
    }
    b.decimalCode = (flags & 0x40) ? tokenComma : tokenPeriod;
    const char* begin = source.data();
    const char* end = begin + source.size();
    for (int rounds = 0; rounds < 10000; ++rounds) {
        b.stringCount = 0;
        int16_t r = IntlTokenize(&b);
        if (b.tokenCount < 0 || b.tokenCount > b.tokenLength || b.stringCount > b.stringLength)
            std::abort();
        for (int32_t i = 0; i < b.tokenCount; ++i)
            if (tokens[i].length <= 0 || tokens[i].position < begin || tokens[i].position + tokens[i].length > end)
                std::abort();
        if (r != tokenOverflow || b.tokenCount == 0)
            break;
        const TokenRec& last = tokens[b.tokenCount - 1];
        const char* next = last.position + last.length;
        if (next <= b.source)
            std::abort();   // no progress
        b.sourceLength -= static_cast<int32_t>(next - b.source);
        b.source = const_cast<char*>(next);
    }
    return 0;
}
