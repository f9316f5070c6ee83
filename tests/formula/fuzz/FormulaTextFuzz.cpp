// FormulaTextFuzz.cpp - arbitrary bytes as formula text: every compilation ends in a stream or a status; a
// stream it makes passes the stream check (tokens inside the bytes, offsets on tokens), prints back, and
// evaluates to a value or a status.
#include "formula/FormulaCompiler.h"

#include "core/KeywordTables.h"
#include "core/NumberFormat.h"
#include "core/TokenScanner.h"
#include "formula/FormulaEvaluator.h"
#include "formula/FormulaText.h"
#include "formula/FormulaTokens.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/resources/ShareFolder.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = OpenApplicationResFile() >= 0 && MyFormatInit() == 0 && SKeyInit() == 0 &&
                              InitGetAToken() == 0;
    if (!ready) std::abort();
    // Each input starts from no pending input, as a test does, and answers the alert of a failing run:
    // unanswered, the headless display counts every alert's wait and stops the process after enough of them.
    HeadlessResetInput();
    for (int i = 0; i < 2; ++i) HeadlessScriptModal(HeadlessModal().Return());
    if (size == 0) return 0;
    // The first byte chooses a column formula or an assignment list.
    const int16_t mode = data[0] & 1 ? 4 : 0;
    FillHandleRec table{};
    if (mode && !InitFillHandle(&table, 920)) std::abort();
    Handle stream = TokenizeFormulaText(reinterpret_cast<const char*>(data + 1), static_cast<int32_t>(size - 1),
                                        mode ? &table : nullptr, mode, false);
    if (stream) {
        if (CheckFormulaStream(reinterpret_cast<const uint8_t*>(*stream), GetHandleSize(stream)) != 0) std::abort();
        OSErr error = 0;
        Handle text = ReconstructFormulaTextQuietly(stream, mode ? &table : nullptr, 0, 0, &error);
        if (!text) std::abort();   // a stream the compiler made always prints
        DisposeHandle(text);
        ExecuteFormula(stream, nullptr, mode ? &table : nullptr, 1, 3);
        DisposeHandle(stream);
    }
    if (mode) DestroyFillHandle(&table);
    return 0;
}
