// CurveGoldensTest.cpp - fitted curves drawn to 800 x 600-pixel pictures and compared with the reference
// pictures in tests/chart/golden/: a scatter chart with a linear and a polynomial curve and their formula texts
// placed on the page, a line chart with an exponential curve on a logarithmic value axis, a parametric spline
// that loops, curves across a broken value axis, user formulas fitted to the NIST Misra1a and Hahn1 data with
// their texts, and a weighted user formula whose weights are drawn as error bars. CORVANTINE_UPDATE_GOLDENS=1
// writes the pictures as the new goldens.
#include "chart/derived/CurveDefine.h"
#include "chart/derived/CurveFitDialog.h"
#include "chart/derived/ErrorBars.h"
#include "chart/engine/ChartScripts.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/derived/Curves.h"
#include "chart/engine/ChartAxes.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/ChartObjects.h"
#include "drawing/elements/ChartLabels.h"
#include "tests/chart/types2d/BoxCharts.h"
#include "tests/chart/types2d/ChartGoldens.h"
#include "tests/chart/types2d/LineCharts.h"
#include "tests/chart/types2d/PageCharts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using test_support::ResourcedPageChart;
using test_support::SheetCell;

// Gives series its curve (kind, degree) with the script's curve operation on.
void SetCurve(int16_t series, int16_t kind, int16_t degree = 3, int16_t digits = 4)
{
    CurveInfoRec info{};
    ASSERT_LE(GetFormat(int16_t(-kPartCurveInfo), series, 0, &info, sizeof info), 0);
    info.kind = kind;
    info.degree = degree;
    info.digits = digits;
    ASSERT_LE(SetFormat(int16_t(-kPartCurveInfo), series, 0, &info, sizeof info), 0);
    ASSERT_EQ(SetCurveScriptItem(kind, series, 0), noErr);
}

std::string Formula(int16_t series)
{
    Handle text = GetFormatHandle(int16_t(-kPartCurveFormula), series, 0, 0, 0);
    if (!text)
        return {};
    std::string out(*text);
    DisposeHandle(text);
    return out;
}

std::vector<ElementRec> PartElements(const ResourcedPageChart& chart, int16_t partId)
{
    std::vector<ElementRec> out;
    ForEachLinked(chart.table, [&](int16_t i) {
        if (ElementAt(chart.table, i)->partId == partId)
            out.push_back(*ElementAt(chart.table, i));
    });
    return out;
}

// A new scatter chart of (x, y) pairs: columns[row] = x1, y1, x2, y2 ... The status of its build (-1 when the
// pairs could not be prepared).
OSErr BuildPairs(ResourcedPageChart& chart, const std::vector<std::vector<SheetCell>>& columns)
{
    test_support::PreparePairs(chart, kChartTypeScatter, kChartTypeScatter, columns);
    if (::testing::Test::HasFatalFailure())
        return -1;
    return MakeNewChart(ResourcedPageChart::kId, chart.window.window, &chart.record, &chart.table);
}

OSErr Rebuild(ResourcedPageChart& chart)
{
    justMadeChartID = ResourcedPageChart::kId;
    return chart.Rebuild();
}

// The (x, y) pairs of a NIST nonlinear dataset (tests/data/strd/nonlinear, data from line 61: y, then x).
std::vector<std::vector<SheetCell>> Dataset(const char* name)
{
    std::ifstream in(std::string(CORVANTINE_SOURCE_DIR) + "/tests/data/strd/nonlinear/" + name + ".dat");
    std::vector<std::vector<SheetCell>> rows;
    int line = 0;
    for (std::string text; std::getline(in, text);) {
        if (++line < 61)
            continue;
        std::istringstream words(text);
        double y = 0, x = 0;
        if (words >> y >> x)
            rows.push_back({x, y});
    }
    return rows;
}

// Series 1 given the user formula, fitted to convergence, its figures with digits digits.
void SetUserCurve(const char* model, const char* start, int16_t digits = 4)
{
    CurveDefinitionTexts texts;
    texts.dataName = "x";
    texts.model = model;
    texts.start = start;
    ASSERT_EQ(SaveCurveDefinition(1, texts, true, false), noErr);
    CurveDefineOptionsRec options{};
    ASSERT_LE(GetFormat(int16_t(-kPartCurveDefineOptions), 1, 0, &options, sizeof options), 0);
    options.flags = 0;
    options.maxIterations = 500;
    options.stopBelow = 1e-300;
    ASSERT_LE(SetFormat(int16_t(-kPartCurveDefineOptions), 1, 0, &options, sizeof options), 0);
    SetCurve(1, kCurveFitUser, 3, digits);
}

// The formula text of series placed on the page at (top, left) points, in the legend's text style, one line a
// line of the text: as a user pastes the curve-fit dialog's copied formula beside the chart.
void PlaceFormula(ResourcedPageChart& chart, int16_t series, int32_t top, int32_t left)
{
    const std::vector<ElementRec> legend = PartElements(chart, int16_t(-kPartLegendLabel));
    ASSERT_FALSE(legend.empty());
    std::string text = Formula(series);
    ASSERT_FALSE(text.empty());
    theEHH = chart.table;
    const int16_t index = NewChartElement(kDrawingTypeLabel);
    ASSERT_GE(index, 0);
    ElementRec* e = ElementAt(chart.table, index);
    e->attr.text = legend[0].attr.text;
    e->flags |= kElemFlagText;
    ASSERT_EQ(AddChartLabel(chart.table, text.c_str(), index, 0), noErr);
    e = ElementAt(chart.table, index);
    const int32_t dv = top * 256 - e->defRect.top, dh = left * 256 - e->defRect.left;
    OffsetLRect(&e->defRect, dh, dv);
    OffsetLRect(&e->bounds, dh, dv);
}

TEST(CurveGoldens, ScatterWithLinearAndPolynomialCurvesAndTheirTexts)
{
    ResourcedPageChart chart;
    // Two series of (x, y) pairs: a rising line with noise and a hump.
    ASSERT_EQ(BuildPairs(chart, {{1, 2.1, 1, 1.0}, {2, 2.9, 2, 4.2}, {3, 4.2, 3, 6.1}, {4, 4.8, 4, 6.8},
                                 {5, 6.1, 5, 6.2}, {6, 7.2, 6, 4.1}, {7, 7.8, 7, 1.2}}),
              noErr);
    SetCurve(1, kCurveFitLinear);
    SetCurve(2, kCurveFitPolynomial, 2);
    ASSERT_EQ(Rebuild(chart), noErr);
    EXPECT_EQ(PartElements(chart, int16_t(-kPartGraphicElement105)).size(), 2u);
    PlaceFormula(chart, 1, 68, 75);
    PlaceFormula(chart, 2, 104, 75);
    test_support::ExpectMatchesChartGolden(chart, "curves-scatter-linear-polynomial");
}

TEST(CurveGoldens, LineChartWithAnExponentialCurveOnALogarithmicAxis)
{
    ResourcedPageChart chart;
    ASSERT_EQ(chart.Build(kChartTypeLine, {{3}, {7}, {22}, {60}, {130}, {420}, {900}, {2600}}), noErr);
    AxisRec value{};
    ASSERT_LE(GetFormat(int16_t(-kPartAxis), 1, 0, &value, sizeof value), 0);
    value.flags |= kAxisFlagLog;
    ASSERT_LE(SetFormat(int16_t(-kPartAxis), 1, 0, &value, sizeof value), 0);
    SetCurve(1, kCurveFitExponential);
    ASSERT_EQ(Rebuild(chart), noErr);
    ASSERT_EQ(PartElements(chart, int16_t(-kPartGraphicElement105)).size(), 1u);
    test_support::ExpectMatchesChartGolden(chart, "curves-line-exponential-log-axis");
}

TEST(CurveGoldens, ParametricSplineThatLoops)
{
    ResourcedPageChart chart;
    // A figure of eight through nine points in category order.
    ASSERT_EQ(BuildPairs(chart, {{5, 5}, {8, 8}, {10, 5}, {8, 2}, {5, 5}, {2, 8}, {0, 5}, {2, 2}, {5, 5}}), noErr);
    SetCurve(1, kCurveFitSpline);
    ASSERT_EQ(Rebuild(chart), noErr);
    ASSERT_EQ(PartElements(chart, int16_t(-kPartGraphicElement105)).size(), 1u);
    test_support::ExpectMatchesChartGolden(chart, "curves-parametric-spline-loop");
}

TEST(CurveGoldens, CurvesAcrossABrokenValueAxis)
{
    ResourcedPageChart chart;
    // Two series of (x, y) pairs; the first climbs past the break, the second stays below it.
    ASSERT_EQ(BuildPairs(chart, {{1, 2, 1, 1.0}, {2, 3, 2, 2.0}, {3, 5, 3, 2.5}, {4, 9, 4, 3.0},
                                 {5, 17, 5, 3.2}, {6, 33, 6, 3.3}, {7, 65, 7, 3.4}}),
              noErr);
    test_support::SetBreak(1, 20, 30);
    SetCurve(1, kCurveFitExponential);
    SetCurve(2, kCurveFitLogarithmic);
    ASSERT_EQ(Rebuild(chart), noErr);
    ASSERT_EQ(PartElements(chart, int16_t(-kPartGraphicElement105)).size(), 4u) << "one per segment and series";
    test_support::ExpectMatchesChartGolden(chart, "curves-broken-axis");
}

TEST(CurveGoldens, UserFormulaFittedToMisra1a)
{
    ResourcedPageChart chart;
    ASSERT_EQ(BuildPairs(chart, Dataset("Misra1a")), noErr);
    SetUserCurve("y = b1*(1-exp(-b2*x))", "b1 = 500; b2 = 0.0001");
    ASSERT_EQ(Rebuild(chart), noErr);
    ASSERT_EQ(PartElements(chart, int16_t(-kPartGraphicElement105)).size(), 1u);
    EXPECT_EQ(Formula(1).rfind("y = 2.3894E+2*(1-exp(-5.5016E-4*x))\r", 0), 0u) << Formula(1);
    PlaceFormula(chart, 1, 68, 75);
    test_support::ExpectMatchesChartGolden(chart, "curves-user-misra1a");
}

TEST(CurveGoldens, UserFormulaFittedToHahn1)
{
    ResourcedPageChart chart;
    ASSERT_EQ(BuildPairs(chart, Dataset("Hahn1")), noErr);
    SetUserCurve("y = (b1+b2*x+b3*x^2+b4*x^3)/(1+b5*x+b6*x^2+b7*x^3)",
                 "b1 = 1; b2 = -0.1; b3 = 0.005; b4 = -0.000001; b5 = -0.005; b6 = 0.0001; b7 = -0.0000001", 2);
    ASSERT_EQ(Rebuild(chart), noErr);
    ASSERT_EQ(PartElements(chart, int16_t(-kPartGraphicElement105)).size(), 1u);
    PlaceFormula(chart, 1, 450, 150);
    test_support::ExpectMatchesChartGolden(chart, "curves-user-hahn1");
}

TEST(CurveGoldens, WeightedUserFormulaWithTheWeightsAsErrorBars)
{
    ResourcedPageChart chart;
    // x, y and the standard deviation of each y (sheet column 3, not charted).
    ASSERT_EQ(BuildPairs(chart, {{0.5, 0.71, 0.05}, {1, 1.12, 0.08}, {2, 1.95, 0.1}, {3, 2.21, 0.2}, {4, 2.71, 0.3},
                                 {5, 2.62, 0.4}, {6, 3.25, 0.5}, {8, 2.61, 0.6}}),
              noErr);
    SetFormatGlobals(ResourcedPageChart::kId);
    GeneralRec general = theGeneral;
    general.flags |= kGeneralFlagErrorBars;
    ASSERT_LE(SetFormat(kPartGeneral, 0, 0, &general, sizeof general), 0);
    theGeneral = general;
    ASSERT_EQ(SynchScriptItems(general.flags, kGeneralFlagErrorBars, kScriptOpErrorBars, kChartTypeScatter, 0), noErr);
    ErrorBarValueRec half{};
    half.kind = kErrorBarColumn;
    half.column = 3;
    half.flags = kErrorBarFlagAllSeries;
    ErrorBarSettingsRec bars{};
    bars.upper = bars.lower = bars.both = half;
    bars.capLength = 1842;
    ASSERT_LE(SetFormat(-kPartErrorBarInfo2_115, 1, 0, &bars, sizeof bars), 0);
    SetUserCurve("y = a*(1-exp(-b*x))", "a = 1; b = 1", 3);
    CurveDefineOptionsRec options{};
    ASSERT_LE(GetFormat(int16_t(-kPartCurveDefineOptions), 1, 0, &options, sizeof options), 0);
    options.flags |= kCurveDefineUseWeights;
    options.weightsColumn = 3;
    ASSERT_LE(SetFormat(int16_t(-kPartCurveDefineOptions), 1, 0, &options, sizeof options), 0);
    ASSERT_EQ(Rebuild(chart), noErr);
    ASSERT_EQ(PartElements(chart, int16_t(-kPartGraphicElement105)).size(), 1u);
    size_t drawn = 0;
    for (int16_t part : {kPartLine103, kPartLine111, kPartLine113, kPartLine104, kPartLine112, kPartLine114})
        drawn += PartElements(chart, int16_t(-part)).size();
    EXPECT_GT(drawn, 0u) << "the error bars";
    PlaceFormula(chart, 1, 400, 300);
    test_support::ExpectMatchesChartGolden(chart, "curves-user-weighted-error-bars");
}

}  // namespace
