// FormulaStreamFuzz.cpp - arbitrary bytes as a token stream, as a damaged document gives them: the walker
// and the stream check stay inside the bytes and end in a token or a status.
#include "formula/FormulaTokens.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy of exactly size bytes, so a read past it is caught by the sanitizer.
    std::vector<uint8_t> bytes(data, data + size);
    const auto n = static_cast<int32_t>(bytes.size());
    CheckFormulaStream(bytes.data(), n);
    FormulaTokenWalker walker(bytes.data(), n);
    for (int32_t steps = 0; steps <= n; ++steps) {
        FormulaToken t;
        if (walker.Next(&t) != 0 || t.tokenClass == kFormulaEnd) break;
        if (t.offset < 0 || t.offset + 2 > n) std::abort();
        if (!t.isShort && (t.length > kFormulaMaxTokenData || t.data + t.length > bytes.data() + n)) std::abort();
    }
    return 0;
}
