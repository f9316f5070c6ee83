// FormulaStreamFuzz.cpp - arbitrary bytes as a token stream, as a damaged document gives them: the walker,
// the stream check, the tree conversion, the text reconstruction and the evaluator stay inside the bytes and
// end in a value or a status.
#include "formula/FormulaEvaluator.h"
#include "formula/FormulaText.h"
#include "formula/FormulaTokens.h"
#include "formula/FormulaTrees.h"

#include "core/KeywordTables.h"
#include "core/NumberFormat.h"
#include "core/TokenScanner.h"
#include "formula/FormulaCompiler.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/resources/ShareFolder.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = OpenApplicationResFile() >= 0 && MyFormatInit() == 0 && SKeyInit() == 0 &&
                              InitGetAToken() == 0;
    if (!ready) std::abort();
    // Each input starts from no pending input, as a test does, and answers the alert of a failing run:
    // unanswered, the headless display counts every alert's wait and stops the process after enough of them.
    HeadlessResetInput();
    for (int i = 0; i < 2; ++i) HeadlessScriptModal(HeadlessModal().Return());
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
    Handle stream = NewHandle(n);
    if (!stream) return 0;
    if (n > 0) std::memcpy(*stream, bytes.data(), bytes.size());
    if (Handle tree = ExpressionToTree(stream)) {
        if (Handle back = TreeToExpression(tree)) DisposeHandle(back);
        DisposeHandle(tree);
    }
    // The same bytes read as a tree.
    if (Handle back = TreeToExpression(stream)) DisposeHandle(back);
    OSErr error = 0;
    if (Handle text = ReconstructFormulaTextQuietly(stream, nullptr, 0, 0, &error)) DisposeHandle(text);
    // Evaluation without a document: numbers, constants and operators run; columns answer a status.
    Handle result = nullptr;
    ExecuteFormula(stream, &result, nullptr, 1, 3);
    if (result) DisposeHandle(result);
    DisposeHandle(stream);
    return 0;
}
