// UserFitTest.cpp - user-formula curves: the partial derivatives and their simplification (as texts printed
// back from the compiled derivatives), and whole fits on built charts: exact data, the iteration limit, the
// output text, the curve's points, the singular cases, reuse of an unchanged fit and damaged stored parts.
#include "chart/derived/CurveDefine.h"
#include "chart/derived/Curves.h"
#include "chart/derived/CurveFitDialog.h"
#include "chart/derived/FitTrees.h"
#include "chart/derived/UserFit.h"
#include "chart/derived/UserIterate.h"
#include "chart/engine/FormatList.h"
#include "formula/FormulaCompiler.h"
#include "formula/FormulaText.h"
#include "formula/FormulaTokens.h"
#include "formula/FormulaTrees.h"
#include "tests/chart/engine/BuiltChart.h"
#include "tests/chart/types2d/LineCharts.h"
#include "tests/chart/types2d/PageCharts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using test_support::BuiltChart;
using test_support::SheetCell;
using Values = std::vector<std::vector<SheetCell>>;

// An identifier table of x (kind 2), a and b (kind 3), y (kind 1), the model compiled into it.
struct Model {
    FillHandleRec table{};
    Handle stream = nullptr;
    explicit Model(const std::string& model)
    {
        InitFillHandle(&table, 256);
        IdentDeclare(&table, "x", kIdentData);
        stream = TokenizeFormulaText("a = 1; b = 1", 12, &table, kIdentParameter, false);
        if (stream)
            DisposeHandle(stream);
        stream = TokenizeFormulaText(model.data(), int32_t(model.size()), &table, kIdentResult, false);
        IdentDeclare(&table, "0", kIdentEnd);
    }
    ~Model()
    {
        if (stream)
            DisposeHandle(stream);
        DestroyFillHandle(&table);
    }
    // The text of a tree made into a formula; "(none)" when there is no tree.
    std::string Text(Handle tree)
    {
        if (!tree)
            return "(none)";
        Handle formula = TreeToExpression(tree);
        DisposeHandle(tree);
        if (!formula)
            return "(no formula)";
        OSErr err = 0;
        Handle text = ReconstructFormulaTextQuietly(formula, &table, 0, 0, &err);
        DisposeHandle(formula);
        if (!text)
            return "(no text)";
        std::string out(*text, size_t(GetHandleSize(text)));
        DisposeHandle(text);
        return out;
    }
    // The simplified derivative by the identifier.
    std::string Derivative(const char* name)
    {
        UserFitRec fit{};
        Handle tree = ExpressionToTree(stream);
        const int16_t index = GetIdentIndex(&table, name);
        Handle derivative = DerivativeOfTree(&fit, tree, index, nullptr);
        Handle simplified = derivative ? SimplifyTree(&fit, derivative, index, nullptr) : nullptr;
        if (derivative)
            DisposeHandle(derivative);
        DisposeHandle(tree);
        if (fit.treeBuffer.handle)
            DestroyFillHandle(&fit.treeBuffer);
        return Text(simplified);
    }
    // The model's own expression simplified.
    std::string Simplified()
    {
        UserFitRec fit{};
        Handle tree = ExpressionToTree(stream);
        Handle simplified = SimplifyTree(&fit, tree, 0, nullptr);
        DisposeHandle(tree);
        if (fit.treeBuffer.handle)
            DestroyFillHandle(&fit.treeBuffer);
        return Text(simplified);
    }
};

TEST(FitTrees, PartialDerivativesOfModels)
{
    struct Case {
        const char* model;
        const char* by;
        const char* derivative;
    };
    const Case cases[] = {
        {"y = a*x + b", "a", "x"},
        {"y = a*x + b", "b", "1"},
        {"y = a*x + b", "x", "a"},
        {"y = x^2", "x", "x*2"},
        {"y = a*exp(b*x)", "b", "a*exp(b*x)*x"},
        {"y = ln(a*x)", "a", "x/(a*x)"},
        {"y = sin(a*x)", "a", "cos(a*x)*x"},
        {"y = cos(x)", "x", "-sin(x)"},
        {"y = sqrt(x)", "x", "1/(2*sqrt(x))"},
        {"y = a/x", "x", "-a/x^2"},
        {"y = a + abs(3)", "a", "1"},
        {"y = a*x + b", "y", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " by " + c.by);
        Model m(c.model);
        ASSERT_TRUE(m.stream);
        EXPECT_EQ(m.Derivative(c.by), c.derivative);
    }
}

TEST(FitTrees, SimplifierRules)
{
    struct Case {
        const char* expression;
        const char* simplified;
    };
    const Case cases[] = {
        {"(a*0)+(x*1)", "x"},       {"(a*1)+(x*0)", "a"},   {"x^(2-1)", "x"},     {"0-x", "-x"},
        {"x-0", "x"},               {"x^-2", "1/x^2"},      {"x^0", "1"},         {"2*3", "6"},
        {"(x*2)*3", "x*2*3"},       {"-(3)", "-3"},         {"0/x", "0"},         {"x/1", "x"},
        {"0^x", "0"},               {"x^1", "x"},           {"2^3", "8"},         {"-(-x)", "--x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        Model m(std::string("y = ") + c.expression);
        ASSERT_TRUE(m.stream);
        EXPECT_EQ(m.Simplified(), c.simplified);
    }
    // A division by a constant zero has no derivative to show.
    Model zero("y = x/0");
    EXPECT_EQ(zero.Simplified(), "(none)");
}

TEST(FitTrees, NodeAccessors)
{
    uint8_t constant[kFitConstantBytes] = {};
    InitConstantStuff(constant);
    EXPECT_EQ(IsConstant(constant), 1);
    EXPECT_EQ(FuncLen(constant), kFitConstantBytes);
    uint8_t unary[8] = {kOpNegate};
    InitUnaryStuff(unary);
    EXPECT_EQ(FuncLen(unary), 8) << "unary nodes are as long as the formula engine's";
    EXPECT_EQ(IsConstant(unary), 0);
    // Copied near the end of a tree: only what remains, the rest of the buffer zero.
    Handle tree = NewHandle(10);
    std::memset(*tree, 0xAB, 10);
    uint8_t buffer[kFitNodeBufferBytes];
    SetFTreeUnionFromHandle(buffer, tree, 6);
    EXPECT_EQ(buffer[3], 0xAB);
    EXPECT_EQ(buffer[4], 0);
    EXPECT_EQ(buffer[kFitNodeBufferBytes - 1], 0);
    DisposeHandle(tree);
}

class UserCurve : public ::testing::Test {
protected:
    // A scatter chart of the pairs (x, y).
    OSErr Chart(const std::vector<std::pair<double, double>>& points)
    {
        Values columns;
        for (const auto& [x, y] : points)
            columns.push_back({x, y});
        test_support::PreparePairs(chart, kChartTypeScatter, kChartTypeScatter, columns);
        return test_support::BuildPrepared(chart);
    }
    // Stores the definition with the options and makes series 1 a user curve, then builds the chart again.
    OSErr Fit(const CurveDefinitionTexts& texts, const std::function<void(CurveDefineOptionsRec&)>& options = {},
              int16_t digits = 6)
    {
        EXPECT_EQ(SetFormatGlobals(BuiltChart::kId), noErr);
        if (OSErr err = SaveCurveDefinition(1, texts, true, false))
            return err;
        CurveDefineOptionsRec o{};
        EXPECT_LE(GetFormat(int16_t(-kPartCurveDefineOptions), 1, 0, &o, sizeof o), 0);
        o.maxIterations = 100;
        o.stopBelow = 1e-300;
        o.flags = 0;
        if (options)
            options(o);
        EXPECT_LE(SetFormat(int16_t(-kPartCurveDefineOptions), 1, 0, &o, sizeof o), 0);
        CurveInfoRec info{};
        EXPECT_LE(GetFormat(int16_t(-kPartCurveInfo), 1, 0, &info, sizeof info), 0);
        info.kind = kCurveFitUser;
        info.digits = digits;
        info.flags &= ~uint32_t(kCurveFlagUserFitCurrent | kCurveFlagUserFitValid);
        EXPECT_LE(SetFormat(int16_t(-kPartCurveInfo), 1, 0, &info, sizeof info), 0);
        EXPECT_EQ(SetCurveScriptItem(kCurveFitUser, 1, 0), noErr);
        return Rebuild();
    }
    OSErr Rebuild()
    {
        gLastCurveError = 0;
        justMadeChartID = BuiltChart::kId;
        const OSErr err = chart.Rebuild();
        EXPECT_EQ(SetFormatGlobals(BuiltChart::kId), noErr);
        return err;
    }
    std::string Part(int16_t part) const
    {
        Handle text = GetFormatHandle(int16_t(-part), 1, 0, 0, 0);
        if (!text)
            return "(none stored)";
        std::string out(*text, size_t(GetHandleSize(text)));
        DisposeHandle(text);
        out.resize(std::strlen(out.c_str()));
        return out;
    }
    double Value(const char* name)
    {
        FillHandleRec table = IdentTableFromHandle(GetIdentTable(1, -1));
        const int16_t index = GetIdentIndex(&table, name);
        const double v = index >= 0 ? IdentValue(IdentTableEntry(&table, index)) : NAN;
        DisposeIdentTable(&table);
        return v;
    }
    CurveDefinitionTexts Line() const
    {
        CurveDefinitionTexts t;
        t.dataName = "x";
        t.start = "a = 1; b = 1";
        t.model = "y = a*x + b";
        return t;
    }

    test_support::ApplicationResources resources;
    BuiltChart chart;
};

TEST_F(UserCurve, ExactDataStopAtChiSquareZeroWithTheTextsThePointsAndThePartials)
{
    ASSERT_EQ(Chart({{1, 3}, {2, 5}, {3, 7}, {4, 9}}), noErr);
    ASSERT_EQ(Fit(Line(), [](CurveDefineOptionsRec& o) { o.flags = kCurveDefineShowPartials; }), noErr);
    EXPECT_DOUBLE_EQ(Value("a"), 2);
    EXPECT_DOUBLE_EQ(Value("b"), 1);
    EXPECT_EQ(Part(kPartCurveFormula), "y = 2.000000E+0*x + 1.000000E+0\rR^2 = 1.000000E+0");
    EXPECT_EQ(Part(kPartCurveDefineFormula), Part(kPartCurveFormula));
    const std::string output = Part(kPartCurveDefineOutput);
    EXPECT_NE(output.find("Chi^2 = 0.000000E+0\r"), std::string::npos) << output;
    // The three partial derivatives close the output in table order: by x, by a, by b.
    const std::string partials = "\xE2\x88\x82y/\xE2\x88\x82x = a\r\xE2\x88\x82y/\xE2\x88\x82" "a = x\r"
                                 "\xE2\x88\x82y/\xE2\x88\x82" "b = 1\r";
    ASSERT_GE(output.size(), partials.size());
    EXPECT_EQ(output.substr(output.size() - partials.size()), partials);
    EXPECT_EQ(output.find(":\r"), output.rfind(":\r")) << "only the last iteration is reported";
    // The curve's points: the model at x = 3 is 7, its slope 2.
    CurveContextRec context{};
    context.series = 1;
    context.sheet = GetDataSheetID();
    double y = 0, slope = 0;
    UserNode(&context, 3, &y, 0);
    EXPECT_DOUBLE_EQ(y, 7);
    EXPECT_EQ(UserDerivative(&context, 3, &slope), 1);
    EXPECT_DOUBLE_EQ(slope, 2);
    EXPECT_FALSE(chart.ElementsOf(int16_t(-kPartGraphicElement105)).empty()) << "the curve is drawn";
    CurveInfoRec info{};
    ASSERT_LE(GetFormat(int16_t(-kPartCurveInfo), 1, 0, &info, sizeof info), 0);
    EXPECT_EQ(info.flags & (kCurveFlagUserFitCurrent | kCurveFlagUserFitValid),
              kCurveFlagUserFitCurrent | kCurveFlagUserFitValid);
}

TEST_F(UserCurve, ReportsWithTheirNumbersTheLimitAndShowAll)
{
    ASSERT_EQ(Chart({{1, 2.9}, {2, 5.2}, {3, 6.8}, {4, 9.1}}), noErr);
    // Iterations 0: the start values evaluated once, one report numbered 0, nothing fitted.
    ASSERT_EQ(Fit(Line(), [](CurveDefineOptionsRec& o) { o.maxIterations = 0; }, 3), noErr);
    EXPECT_EQ(Part(kPartCurveDefineOutput).substr(0, 26), "0:\ra = 1.000E+0\rb = 1.000E") << "digits 3";
    EXPECT_EQ(Value("a"), 1);
    // Every iteration with its trial and better values: the limit of 3 is reached without a message.
    ASSERT_EQ(Fit(Line(), [](CurveDefineOptionsRec& o) {
                  o.maxIterations = 3;
                  o.flags = kCurveDefineReportAll | kCurveDefineShowAll;
              }), noErr);
    EXPECT_EQ(gLastCurveError, 0);
    const std::string output = Part(kPartCurveDefineOutput);
    for (const char* heading : {"1:\rTrial values:\r", "2:\rTrial values:\r", "3:\rTrial values:\r"})
        EXPECT_NE(output.find(heading), std::string::npos) << heading << " in " << output;
    EXPECT_NE(output.find("Better values:\ra = "), std::string::npos);
    EXPECT_EQ(output.find("4:"), std::string::npos);
}

TEST_F(UserCurve, ModelsThatCannotBeFitted)
{
    ASSERT_EQ(Chart({{0, 1}, {1, 2}, {2, 4}, {3, 9}}), noErr);
    CurveDefinitionTexts t = Line();
    struct Case {
        const char* model;
        const char* start;
        OSErr status;
    };
    const Case cases[] = {
        {"y = a*abs(x)", "a = 1", kCurveDefErrUndifferentiable},
        {"y = a*(x > 2)", "a = 1", kCurveDefErrNoTree},
        {"y = a*x%", "a = 1", kCurveDefErrNoTree},
        // ln(0) in the derivative: the first evaluation is not a number, the next step singular.
        {"y = x^a", "a = 2", kCurveDefErrSingularLog},
        {"y = 2*x", "a = 1", kCurveDefErrNoParameter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        t.model = c.model;
        t.start = c.start;
        EXPECT_EQ(Fit(t), c.status);
        EXPECT_EQ(gLastCurveError, c.status) << "its message is shown";
    }
    // No result assigned: the definition is incomplete, and the curve's text is the none text.
    t.model = "";
    EXPECT_EQ(Fit(t), noErr);
    EXPECT_EQ(Part(kPartCurveFormula), "None");
    // A definition that does not compile is refused before anything else is stored.
    t.model = "y = a*";
    EXPECT_EQ(SaveCurveDefinition(1, t, true, false), kCurveDefErrCompile);
    t.model = "y = x";
    t.start = "x = 1";
    EXPECT_EQ(SaveCurveDefinition(1, t, true, false), kCurveDefErrCompile) << "a parameter named like the data";
    ASSERT_TRUE(hFormulaMessage);
    EXPECT_EQ(reinterpret_cast<const FormulaMessageRec*>(*hFormulaMessage)->code, kFormulaErrDeclared);
}

TEST_F(UserCurve, AFailedFitKeepsItsBestValuesAndIsFittedAgainAtTheNextBuild)
{
    ASSERT_EQ(Chart({{0, 1}, {1, 2}, {2, 4}, {3, 9}}), noErr);
    CurveDefinitionTexts t = Line();
    t.model = "y = x^a";
    t.start = "a = 2";
    ASSERT_EQ(Fit(t), kCurveDefErrSingularLog);
    EXPECT_EQ(Part(kPartCurveFormula).rfind("y = x^2.000000E+0\r", 0), 0u) << Part(kPartCurveFormula);
    CurveInfoRec info{};
    ASSERT_LE(GetFormat(int16_t(-kPartCurveInfo), 1, 0, &info, sizeof info), 0);
    EXPECT_EQ(info.flags & kCurveFlagUserFitValid, 0u) << "not marked current";
    EXPECT_EQ(Rebuild(), kCurveDefErrSingularLog) << "the next build fits again and fails again";
}

TEST_F(UserCurve, AnUnchangedFitIsShownAgainWithoutIterating)
{
    ASSERT_EQ(Chart({{1, 3}, {2, 5}, {3, 7.5}}), noErr);
    ASSERT_EQ(Fit(Line()), noErr);
    const std::string formula = Part(kPartCurveFormula);
    // The saved text comes back although the start values now could not even be evaluated.
    ASSERT_EQ(ClearFormatItem(int16_t(-kPartFormulaTokens209), 1), noErr);
    ASSERT_EQ(ClearFormatItem(int16_t(-kPartCurveFormula), 1), noErr);
    ASSERT_EQ(Rebuild(), noErr);
    EXPECT_EQ(Part(kPartCurveFormula), formula);
    EXPECT_FALSE(chart.ElementsOf(int16_t(-kPartGraphicElement105)).empty());
    // A change of the definition (the flag cleared, as the dialog does) fits again: now without start values.
    CurveInfoRec info{};
    ASSERT_LE(GetFormat(int16_t(-kPartCurveInfo), 1, 0, &info, sizeof info), 0);
    info.flags &= ~uint32_t(kCurveFlagUserFitCurrent);
    ASSERT_LE(SetFormat(int16_t(-kPartCurveInfo), 1, 0, &info, sizeof info), 0);
    EXPECT_EQ(Rebuild(), kCurveDefErrNoParameter);
}

TEST_F(UserCurve, DamagedStoredPartsAreRefusedWithAStatus)
{
    ASSERT_EQ(Chart({{1, 3}, {2, 5}, {3, 7.5}}), noErr);
    ASSERT_EQ(Fit(Line()), noErr);
    auto store = [](int16_t part, int16_t series, int16_t category, const std::vector<uint8_t>& bytes) {
        Handle h = NewHandle(Size(bytes.size()));
        std::memcpy(*h, bytes.data(), bytes.size());
        const OSErr err = SetFormatHandle(h, int16_t(-part), series, category, 0);
        DisposeHandle(h);
        return err;
    };
    auto refit = [this] {
        CurveInfoRec info{};
        EXPECT_LE(GetFormat(int16_t(-kPartCurveInfo), 1, 0, &info, sizeof info), 0);
        info.flags &= ~uint32_t(kCurveFlagUserFitCurrent | kCurveFlagUserFitValid);
        EXPECT_LE(SetFormat(int16_t(-kPartCurveInfo), 1, 0, &info, sizeof info), 0);
        return Rebuild();
    };
    // A table whose entries hold column handles and over-long names: no handle is used, names are cut.
    Handle stored = GetFormatHandle(int16_t(-kPartFIdentTable), 1, 0, 0, 0);
    ASSERT_TRUE(stored);
    FillHandleRec table = IdentTableFromHandle(stored);
    for (int16_t i = 0; i < IdentTableCount(&table); ++i) {
        IdentEntryRec e = IdentTableEntry(&table, i);
        e.flags |= kIdentHasValue | kIdentColumnValue;
        e.value = Handle::FromId(0x12345678);
        if (e.kind == kIdentConstant)
            std::memset(e.name, 'n', sizeof e.name);
        SetIdentTableEntry(&table, i, e);
    }
    ASSERT_EQ(SetFormatHandle(table.handle, int16_t(-kPartFIdentTable), 1, 0, 0), noErr);
    DestroyFillHandle(&table);
    EXPECT_EQ(refit(), noErr);
    // Token streams that end early, claim lengths past their bytes, or are no streams at all.
    const std::vector<std::vector<uint8_t>> garbage = {
        {0xFF, 0xFF, 0x05, 0x01}, {0xFF, 0xFF, 0x05, 0x01, 0xFF, 0x7F}, {0x01, 0x02, 0x03}, {0x0C, 0x8C, 0x00, 0x00}};
    for (const std::vector<uint8_t>& bytes : garbage) {
        for (int16_t part : {kPartFormulaTokens206, kPartFormulaTokens209, kPartFormulaTokens210}) {
            ASSERT_EQ(store(part, 1, 0, bytes), noErr);
            const OSErr err = refit();
            // Damaged constants leave no table: an incomplete definition, the none text.
            if (part == kPartFormulaTokens210)
                EXPECT_EQ(Part(kPartCurveFormula), "None");
            else
                EXPECT_NE(err, noErr) << "part " << part;
            ASSERT_EQ(SaveCurveDefinition(1, Line(), true, false), noErr) << "part " << part << " bytes " << bytes.size();
        }
    }
}

}  // namespace
