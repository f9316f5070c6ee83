// TokenScannerFuzz.cpp - the token scanner over arbitrary bytes: the first two bytes choose the option
// word and the token list capacity; every token must lie inside the text.
#include "core/TokenScanner.h"

#include "core/NumberFormat.h"
#include "toolbox/resources/ShareFolder.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The tokenizer needs the 'itl4' of the application's resources; the scanner its keyword table.
    static const bool ready = OpenApplicationResFile() >= 0 && MyFormatInit() == 0 && InitGetAToken() == 0;
    if (!ready) std::abort();
    if (size < 2) return 0;
    // Both tokenizers; the text is never changed in place (kLexTabsToSpaces off) so bounds stay checkable.
    const int16_t options = static_cast<int16_t>((data[0] << 8 | data[1]) & ~kLexTabsToSpaces);
    const int32_t capacity = 1 + data[1] % 8;
    std::vector<char> text(data + 2, data + size);
    std::vector<TokenRec> list(static_cast<size_t>(capacity));
    Lex = LexRec{};
    Lex.block.source = text.data();
    Lex.block.sourceLength = static_cast<int32_t>(text.size());
    Lex.block.tokenList = list.data();
    Lex.block.tokenLength = capacity;
    StartGetAToken(options);
    const char* begin = text.data();
    const char* end = begin + text.size();
    for (size_t n = 0; n <= 4 * text.size() + 8 && Lex.current.theToken >= 0; ++n) {
        const TokenRec& t = Lex.current;
        if (t.length < 0 || (t.length > 0 && (t.position < begin || t.position + t.length > end))) std::abort();
        char buf[256];
        TokenToString(buf, t);
        GetAToken();
    }
    return 0;
}
