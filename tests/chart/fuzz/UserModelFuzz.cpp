// UserModelFuzz.cpp - arbitrary bytes as a user curve's model text, with the data name x and the parameters a,
// b and c: a model that compiles is made a tree, checked for undifferentiable calls, differentiated by every
// parameter and by x, simplified, compiled back and printed, and each compiled formula run over a few points
// both as a column program and through the formula evaluator. Every step ends in a result or a status within
// its bounds; where the column program gives numbers, the evaluator gives the same numbers.
#include "chart/derived/FitFormulas.h"
#include "chart/derived/FitTrees.h"
#include "chart/derived/UserFit.h"
#include "chart/derived/UserIterate.h"
#include "core/KeywordTables.h"
#include "core/NumberFormat.h"
#include "core/TokenScanner.h"
#include "formula/FormulaCompiler.h"
#include "formula/FormulaText.h"
#include "formula/FormulaTrees.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/resources/ShareFolder.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int32_t kPoints = 4;
const double kX[kPoints] = {0.5, 1, 2, 3};

// The formula run both ways; the numbers the column program gives must be the evaluator's.
void RunBothWays(Handle formula, FillHandleRec* table, int16_t resultIndex, Handle xCells)
{
    ColumnProgram program;
    double fast[kPoints] = {}, slow[kPoints] = {};
    OSErr fastStatus = 1;
    if (program.Compile(formula))
        fastStatus = program.Run(table, 1, kPoints, 0, kX, resultIndex, fast, kCurveDefErrModelValue);
    IdentEntryRec data = IdentTableEntry(table, 0);
    data.value = xCells;
    data.flags = kIdentHasValue | kIdentColumnValue;
    SetIdentTableEntry(table, 0, data);
    UserFitRec fit{};
    fit.resultIndex = resultIndex;
    fit.sheetId = 1;
    const OSErr slowStatus =
        EvaluateUserFormula(&fit, formula, table, resultIndex >= 0, kPoints, slow, kCurveDefErrModelValue);
    data.value = nullptr;
    data.flags = 0;
    SetIdentTableEntry(table, 0, data);
    if (fastStatus == 0 && (slowStatus != 0 || std::memcmp(fast, slow, sizeof fast) != 0))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = OpenApplicationResFile() >= 0 && MyFormatInit() == 0 && SKeyInit() == 0 &&
                              InitGetAToken() == 0;
    if (!ready)
        std::abort();
    HeadlessResetInput();
    for (int i = 0; i < 4; ++i)
        HeadlessScriptModal(HeadlessModal().Return());
    FillHandleRec table{};
    if (!InitFillHandle(&table, 920))
        std::abort();
    IdentDeclare(&table, "x", kIdentData);
    if (Handle start = TokenizeFormulaText("a = 1.5; b = -2; c = 0.25", 25, &table, kIdentParameter, false))
        DisposeHandle(start);
    else
        std::abort();
    Handle model = TokenizeFormulaText(reinterpret_cast<const char*>(data), int32_t(size), &table, kIdentResult, false);
    IdentDeclare(&table, "0", kIdentEnd);
    // The parameters' values, as the start values give them.
    for (int16_t i = 1; i <= 3; ++i) {
        IdentEntryRec entry = IdentTableEntry(&table, i);
        SetIdentValue(&entry, i == 1 ? 1.5 : i == 2 ? -2 : 0.25);
        SetIdentTableEntry(&table, i, entry);
    }
    Handle xCells = nullptr;
    if (MakeCellHandle(kX, &xCells, kPoints) != 0)
        std::abort();
    int16_t resultIndex = -1;
    for (int16_t i = 0; i < IdentTableCount(&table); ++i)
        if (IdentTableEntry(&table, i).kind == kIdentResult)
            resultIndex = i;
    Handle tree = model ? ExpressionToTree(model) : nullptr;
    if (model && resultIndex >= 0)
        RunBothWays(model, &table, resultIndex, xCells);
    if (tree) {
        UserFitRec fit{};
        IsUndiffFuncDependent(&fit, tree);
        for (int16_t index = 0; index < 4; ++index) {
            Handle derivative = DerivativeOfTree(&fit, tree, index, nullptr);
            if (!derivative)
                continue;
            Handle simplified = SimplifyTree(&fit, derivative, index, nullptr);
            DisposeHandle(derivative);
            if (!simplified)
                continue;
            Handle formula = TreeToExpression(simplified);
            DisposeHandle(simplified);
            if (!formula)
                continue;
            OSErr error = 0;
            if (Handle text = ReconstructFormulaTextQuietly(formula, &table, 1, 0x0303, &error))
                DisposeHandle(text);
            RunBothWays(formula, &table, -1, xCells);
            DisposeHandle(formula);
        }
        if (fit.treeBuffer.handle)
            DestroyFillHandle(&fit.treeBuffer);
        DisposeHandle(tree);
    }
    if (model)
        DisposeHandle(model);
    DisposeHandle(xCells);
    DestroyFillHandle(&table);
    return 0;
}
