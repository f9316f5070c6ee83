// CurvesBuildTest.cpp - fitted curves of whole chart builds: the curve elements and their points, the formula
// texts each family leaves, the statuses that stop a build, respacing, broken and logarithmic axes, the
// parametric spline of a scatter chart and curves of more points than one element holds.
#include "chart/derived/CurveFamilies.h"
#include "chart/derived/CurveFitDialog.h"
#include "chart/derived/CurvePoints.h"
#include "chart/derived/Curves.h"
#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartBuild.h"
#include "chart/objects/ChartObjects.h"
#include "tests/chart/engine/BuiltChart.h"
#include "tests/chart/types2d/BoxCharts.h"
#include "tests/chart/types2d/LineCharts.h"
#include "tests/chart/types2d/PageCharts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using test_support::BuiltChart;
using test_support::SheetCell;
using Values = std::vector<std::vector<SheetCell>>;

// Fixture shared by the curve tests. Fit and FitPairs build a chart and hand over to Refit, which
// stores a series' curve settings, turns the curve operation on and rebuilds. Formula, Info,
// Curves and Anchors then read back what the rebuild left. Formula and Info name no chart: they
// read the format list that SetFormatGlobals last selected, so a test that builds a chart of its
// own must select again before using them.
class CurveChart : public ::testing::Test {
protected:
    // A chart of type over values, then the curve settings of series (kind, then what tweak changes) stored and
    // the script's curve operation turned on: the status of the rebuild.
    OSErr Fit(int16_t type, const Values& values, int16_t series, int16_t kind,
              const std::function<void(CurveInfoRec&)>& tweak = {})
    {
        // A chart that cannot be built returns its own status here, before any curve setting is
        // stored, so a failing Fit can come from the values as well as from the curve.
        if (OSErr err = chart.Build(type, values))
            return err;
        return Refit(series, kind, tweak);
    }
    // Scatter-type charts: columns[category - 1] = x1, y1, x2, y2 ...
    OSErr FitPairs(int16_t type, const Values& columns, int16_t series, int16_t kind,
                   const std::function<void(CurveInfoRec&)>& tweak = {})
    {
        // The pairs have to be laid out before the build, so preparing and building are two steps
        // here, where Fit needs one.
        test_support::PreparePairs(chart, type, type, columns);
        if (OSErr err = test_support::BuildPrepared(chart))
            return err;
        return Refit(series, kind, tweak);
    }
    // Changes the stored record rather than replacing it: the settings are read, kind and whatever
    // tweak touches are altered, and the whole record is written back. A second Refit of a series
    // therefore inherits the digits, degree, direction and term mask of the first unless tweak
    // sets them again.
    OSErr Refit(int16_t series, int16_t kind, const std::function<void(CurveInfoRec&)>& tweak = {})
    {
        // Has to come first: the GetFormat and SetFormat calls below carry no chart id and work on
        // the selected list.
        EXPECT_EQ(SetFormatGlobals(BuiltChart::kId), noErr);
        CurveInfoRec info{};
        // Zero and negative statuses both pass; a positive one is a failure. The same convention
        // holds for the other GetFormat and SetFormat checks in these tests.
        EXPECT_LE(GetFormat(int16_t(-kPartCurveInfo), series, 0, &info, sizeof info), 0);
        info.kind = kind;
        if (tweak)
            tweak(info);
        EXPECT_LE(SetFormat(int16_t(-kPartCurveInfo), series, 0, &info, sizeof info), 0);
        EXPECT_EQ(SetCurveScriptItem(kind, series, 0), noErr);
        justMadeChartID = BuiltChart::kId;   // as a rebuild sets it: curve bounds are the plot frame
        return chart.Rebuild();
    }
    // The formula text as stored, its lines separated by '\r'. The placeholder keeps a missing
    // text distinct from an empty one.
    std::string Formula(int16_t series) const
    {
        Handle text = GetFormatHandle(int16_t(-kPartCurveFormula), series, 0, 0, 0);
        if (!text)
            return "(none stored)";
        // Copies up to the terminating zero, and has to do so before the handle is disposed of.
        std::string out(*text);
        DisposeHandle(text);
        return out;
    }
    // Reads the record from the format list afresh, so after a rebuild it also shows settings the
    // build itself changed, such as the direction and node count of a scatter spline.
    CurveInfoRec Info(int16_t series) const
    {
        CurveInfoRec info{};
        EXPECT_LE(GetFormat(int16_t(-kPartCurveInfo), series, 0, &info, sizeof info), 0);
        return info;
    }
    std::vector<ElementRec> Curves() const { return chart.ElementsOf(int16_t(-kPartGraphicElement105)); }
    // The anchors of a curve element (every third point from the second).
    std::vector<LargePointRec> Anchors(const ElementRec& e) const
    {
        // Each node takes three points: incoming control, the node, outgoing control. The nodes
        // are at 1, 4, 7 and so on, so 75 points give 25 anchors.
        std::vector<LargePointRec> out;
        const std::vector<LargePointRec> points = chart.Points(e);
        for (size_t i = 1; i < points.size(); i += 3)
            out.push_back(points[i]);
        return out;
    }

    // Declared before chart so that it is constructed first and destroyed last; the texts are
    // there for the chart's whole life.
    test_support::ApplicationResources resources;   // the texts of 'STR#' 3100
    BuiltChart chart;
};

TEST_F(CurveChart, SeriesWithoutAFitKindGetNoCurveAndNoText)
{
    ASSERT_EQ(chart.Build(kChartTypeLine, {{1, 2}, {2, 4}, {3, 5}}), noErr);
    ASSERT_EQ(SetFormatGlobals(BuiltChart::kId), noErr);
    ASSERT_EQ(SetCurveScriptItem(kCurveFitLinear, 1, 0), noErr);   // the operation on, no series with a kind
    ASSERT_EQ(chart.Rebuild(), noErr);
    EXPECT_TRUE(Curves().empty());
    // An offset of 0 means the list has no item for the formula part at all, which is stricter
    // than finding no text for series 1.
    EXPECT_EQ(GetItemOffset(theFormatList, 0, int16_t(-kPartCurveFormula)), 0) << "nothing was read or written";
}

TEST_F(CurveChart, LineChartCurveRunsAcrossTheCategoryAxisAtCategoryPositions)
{
    // Whatever the category labels, the abscissas are the category numbers: y = x exactly.
    ASSERT_EQ(Fit(kChartTypeLine, {{1}, {2}, {3}, {4}}, 1, kCurveFitLinear), noErr);
    // No tweak is given, so this also pins the default of six digits after the point.
    EXPECT_EQ(Formula(1), "y = 1.000000E+0 x + 0.000000E+0\rR^2 = 1.000000E+0");
    const std::vector<ElementRec> curves = Curves();
    ASSERT_EQ(curves.size(), 1u);
    const ElementRec& e = curves[0];
    EXPECT_EQ(e.type, kDrawingTypeCBezier);
    EXPECT_EQ(e.series, 1);
    EXPECT_EQ(e.flags & (kElemFlagPolyList | kElemFlagPlotFrameBounds), kElemFlagPolyList | kElemFlagPlotFrameBounds);
    LargeRectRec frame{};
    ASSERT_TRUE(GetAPlotFrame(BuiltChart::kId, &frame));
    EXPECT_EQ(e.bounds.left, frame.left);
    EXPECT_EQ(e.bounds.bottom, frame.bottom);
    const std::vector<LargePointRec> points = chart.Points(e);
    // The node count is not set either: 25 is the default.
    ASSERT_EQ(points.size(), 75u) << "25 nodes, three points each";
    EXPECT_EQ(points[0].v, points[1].v) << "the first node's incoming control is the node itself";
    const AxisRec category = test_support::BuiltAxis(3);
    // The axis may run either way, so alpha can be the larger end; the curve's nodes are expected
    // from the low end to the high one.
    const double low = std::fmin(category.alpha.value, category.omega.value);
    const double high = std::fmax(category.alpha.value, category.omega.value);
    // Turns an axis position into a category number. On ticks, category 1 sits at position 0, so
    // the offset is 1; between ticks it sits at 0.5, so the offset is 0.5. As y = x here, the
    // curve's height at position 0 would be 1 or 0.5.
    const double offset = (category.flags & kAxisFlagOnTicks) ? 1.0 : 0.5;
    const std::vector<LargePointRec> anchors = Anchors(e);
    EXPECT_NEAR(anchors.front().h, test_support::LargeH(low), 1);
    EXPECT_NEAR(anchors.front().v, test_support::LargeV(low + offset), 1) << "evaluated at the axis start + offset";
    EXPECT_NEAR(anchors.back().h, test_support::LargeH(high), 1);
    EXPECT_NEAR(anchors.back().v, test_support::LargeV(high + offset), 1);
}

// Calls CalcCurveFormula directly, with no curve operation and no rebuild, so the texts are
// checked apart from the drawing.
TEST_F(CurveChart, FormulaTextsOfTheFamilies)
{
    // One fit: y holds the values of categories 1, 2 and 3, which are also the abscissas, and
    // digits counts the decimals of the E notation.
    struct Case {
        int16_t kind;
        int16_t digits;
        std::vector<double> y;
        const char* text;
        const char* why;
    };
    // The values are made from known equations. 3, 5, 7 is 2x + 1; the first exponential is 2
    // e^(0.5x); the second is e^(x - 301), so a is -301 and prints as -3.01E+2. The power case is
    // 2 x^1.5, where a is ln 2 = 0.693 and the text leaves e^a unevaluated.
    const Case cases[] = {
        {kCurveFitLinear, 0, {3, 5, 7}, "y = 2 x + 1\rR^2 = 1", "digits 0: the general format"},
        {kCurveFitExponential, 3, {2 * std::exp(0.5), 2 * std::exp(1.0), 2 * std::exp(1.5)},
         "y = 2.000E+0 e^(5.000E-1 x)\rR^2 = 1.000E+0", "the factor e^a"},
        {kCurveFitExponential, 2, {std::exp(-300.0), std::exp(-299.0), std::exp(-298.0)},
         "y = e^(-3.01E+2 + 1.00E+0 x)\rR^2 = 1.00E+0", "|a| of 228 or more goes in the exponent"},
        {kCurveFitExponential, 6, {1, 0, 4}, "No exponential curve: a y value is zero or negative",
         "a zero ordinate: only the impossibility text"},
        {kCurveFitLogarithmic, 2, {1, 1 + 3 * std::log(2.0), 1 + 3 * std::log(3.0)},
         "y = 3.00E+0 ln(x) + 1.00E+0\rR^2 = 1.00E+0", "logarithmic"},
        {kCurveFitPower, 2, {2, 2 * std::pow(2.0, 1.5), 2 * std::pow(3.0, 1.5)},
         "y = e^a x^b, where b = 1.50E+0,\rand a = 6.93E-1\rR^2 = 1.00E+0", "power: three lines"},
        {kCurveFitSpline, 6, {1, 3, 2}, "None", "a spline has no equation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        BuiltChart fresh;
        Values values;
        for (double y : c.y)
            values.push_back({y});
        ASSERT_EQ(fresh.Build(kChartTypeLine, values), noErr);
        ASSERT_EQ(SetFormatGlobals(BuiltChart::kId), noErr);
        // Starts from the record the new chart already holds, so the fields not set below keep
        // their defaults.
        CurveInfoRec info = Info(1);
        info.kind = c.kind;
        info.digits = c.digits;
        ASSERT_LE(SetFormat(int16_t(-kPartCurveInfo), 1, 0, &info, sizeof info), 0);
        // noErr is expected in every case, including the impossible exponential and the spline:
        // having no equation is a text, not an error.
        ASSERT_EQ(CalcCurveFormula(1), noErr);
        EXPECT_EQ(Formula(1), c.text);
    }
}

TEST_F(CurveChart, PolynomialOfDegreeFiveOnThreePointsIsTheirParabola)
{
    // The values are x^2 at 1, 2 and 3. Three points settle three coefficients, yet the text still
    // lists all the powers of the stored degree. E notation would show rounding noise such as
    // 1.00E-17, so the zeros have to be exact.
    ASSERT_EQ(Fit(kChartTypeLine, {{1}, {4}, {9}}, 1, kCurveFitPolynomial,
                  [](CurveInfoRec& i) {
                      i.degree = 5;
                      i.digits = 2;
                  }),
              noErr);
    const std::string text = Formula(1);
    EXPECT_EQ(text.substr(0, text.find('\r')),
              "y = 0.00E+0 x^5 + 0.00E+0 x^4 + 0.00E+0 x^3 + 1.00E+0 x^2 + 0.00E+0 x + 0.00E+0")
        << "three coefficients fitted, the powers whole numbers";
    // One goodness per power follows the equation, starting from the highest; index 0 is the
    // overall value.
    EXPECT_NE(text.find("\r R^2[5] = "), std::string::npos);
    EXPECT_NE(text.find(", R^2[0] = 1.00E+0"), std::string::npos) << "the overall goodness last";
}

TEST_F(CurveChart, LineThroughTheOriginHasZeroInterceptAndRSquaredAboutZero)
{
    ASSERT_EQ(Fit(kChartTypeLine, {{3}, {5}, {7}}, 1, kCurveFitLinear,
                  [](CurveInfoRec& i) {
                      // Bit 0 of the mask is the constant term; the other bits stay set, so the
                      // slope is still fitted.
                      i.termMask = ~int32_t(1);   // the force-through-zero box
                      // Sixteen decimals give 17 significant digits, enough to read a double back
                      // from the text without loss.
                      i.digits = 16;
                  }),
              noErr);
    // b = (3 + 10 + 21) / (1 + 4 + 9); R^2 = 1 - sum (b x - y)^2 / sum y^2.
    const double b = 34.0 / 14;
    const double sse = (b - 3) * (b - 3) + (2 * b - 5) * (2 * b - 5) + (3 * b - 7) * (3 * b - 7);
    double slope = 0, intercept = -1, r2 = 0;
    ASSERT_EQ(std::sscanf(Formula(1).c_str(), "y = %lf x + %lf\rR^2 = %lf", &slope, &intercept, &r2), 3) << Formula(1);
    EXPECT_NEAR(slope, b, 1e-14);
    // Compared exactly: the intercept is left out of the fit, not fitted to something near zero.
    EXPECT_EQ(intercept, 0);
    // 83 is 9 + 25 + 49, the sum of y^2 about zero rather than about the mean. The squared errors
    // add up to about 0.4286, so R^2 is about 0.99484.
    EXPECT_NEAR(r2, 1 - sse / 83, 1e-14);
}

TEST_F(CurveChart, MaskedPolynomialTermsAreHeldAtZero)
{
    // y = x^2 + 2x over categories 1..4: without its constant term the fit is exact.
    ASSERT_EQ(Fit(kChartTypeLine, {{3}, {8}, {15}, {24}}, 1, kCurveFitPolynomial,
                  [](CurveInfoRec& i) {
                      i.degree = 2;
                      i.termMask = ~int32_t(1);
                      i.digits = 3;
                  }),
              noErr);
    const std::string text = Formula(1);
    EXPECT_EQ(text.substr(0, text.find('\r')), "y = 1.000E+0 x^2 + 2.000E+0 x + 0.000E+0");
    // The degree is still 2 from the fit above; with both the powers and the constant masked out
    // the build stops with a status.
    EXPECT_EQ(Refit(1, kCurveFitPolynomial, [](CurveInfoRec& i) { i.termMask = 0; }), kCurveErrCannot)
        << "no term to fit";
}

// Without its constant term a polynomial's fitted values need not average to the data's: the overall goodness
// takes both about the data's mean, (sum (f - ybar)(y - ybar))^2 / (sum (y - ybar)^2 sum (f - ybar)^2).
TEST_F(CurveChart, TheOverallGoodnessOfAPolynomialWithoutConstantIsAboutTheDatasMean)
{
    // The least-squares fit without a constant is about 1.2258 x^2 + 1.3806 x. Its values average
    // about 12.645 against 12.75 for the data, so the two centres can be told apart.
    const double x[] = {1, 2, 3, 4}, y[] = {3, 9, 13, 26};
    ASSERT_EQ(Fit(kChartTypeLine, {{y[0]}, {y[1]}, {y[2]}, {y[3]}}, 1, kCurveFitPolynomial,
                  [](CurveInfoRec& i) {
                      i.degree = 2;
                      i.termMask = ~int32_t(1);   // the constant's box cleared in the fit dialog
                      i.digits = 16;
                  }),
              noErr);
    const std::string text = Formula(1);
    double c2 = 0, c1 = 0, c0 = -1;
    ASSERT_EQ(std::sscanf(text.c_str(), "y = %lf x^2 + %lf x + %lf", &c2, &c1, &c0), 3) << text;
    ASSERT_EQ(c0, 0);
    const size_t overall = text.find("R^2[0] = ");
    ASSERT_NE(overall, std::string::npos) << text;
    // 9 is the length of "R^2[0] = "; strtod stops by itself after the number.
    const double r0 = std::strtod(text.c_str() + overall + 9, nullptr);
    double ybar = 0, fbar = 0, f[4];
    for (int i = 0; i < 4; ++i) {
        f[i] = c2 * x[i] * x[i] + c1 * x[i];
        ybar += y[i] / 4;
        fbar += f[i] / 4;
    }
    // The centre matters in sff alone: in sfy it is multiplied by the sum of y - ybar, which is
    // zero. Centring on fbar gives the smaller sff and so the larger goodness.
    auto goodness = [&](double centre) {
        double sfy = 0, syy = 0, sff = 0;
        for (int i = 0; i < 4; ++i) {
            sfy += (f[i] - centre) * (y[i] - ybar);
            syy += (y[i] - ybar) * (y[i] - ybar);
            sff += (f[i] - centre) * (f[i] - centre);
        }
        return sfy * sfy / (syy * sff);
    };
    ASSERT_GT(std::fabs(goodness(ybar) - goodness(fbar)), 1e-4) << "the two centres must differ for this case";
    EXPECT_NEAR(r0, goodness(ybar), 1e-12) << text;
}

TEST_F(CurveChart, ImpossibleFitsWriteTheirTextAndDrawNoCurve)
{
    // The zero in category 2 of series 1 has no logarithm. The build still returns noErr, so one
    // impossible series does not cost the others their curves.
    ASSERT_EQ(Fit(kChartTypeLine, {{2, 1}, {0, 2}, {3, 3}}, 1, kCurveFitExponential), noErr);
    ASSERT_EQ(Refit(2, kCurveFitLinear), noErr);
    EXPECT_EQ(Formula(1), "No exponential curve: a y value is zero or negative");
    const std::vector<ElementRec> curves = Curves();
    ASSERT_EQ(curves.size(), 1u) << "only the other series' curve";
    EXPECT_EQ(curves[0].series, 2);
}

TEST_F(CurveChart, StatusesThatStopTheBuild)
{
    EXPECT_EQ(Fit(kChartTypeLine, {{1}, {2}, {3}}, 1, kCurveFitLinear, [](CurveInfoRec& i) { i.nodeCount = 1; }),
              kCurveErrCannot)
        << "one node: the step is 0 / 0";
    BuiltChart empty;
    // Series 2 is the second column: two empty cells and a text, so no number is left to fit.
    ASSERT_EQ(empty.Build(kChartTypeLine, {{1, SheetCell()}, {2, SheetCell()}, {3, "n/a"}}), noErr);
    ASSERT_EQ(SetFormatGlobals(BuiltChart::kId), noErr);
    CurveInfoRec info = Info(2);
    info.kind = kCurveFitLinear;
    ASSERT_LE(SetFormat(int16_t(-kPartCurveInfo), 2, 0, &info, sizeof info), 0);
    ASSERT_EQ(SetCurveScriptItem(kCurveFitLinear, 2, 0), noErr);
    EXPECT_EQ(empty.Rebuild(), kCurveErrNoData) << "a series without a usable value";
    for (int16_t degree : {0, 11, 300}) {
        // A new chart for each degree keeps the settings and state of one refused build out of the
        // next.
        BuiltChart bad;
        ASSERT_EQ(bad.Build(kChartTypeLine, {{1}, {2}, {4}}), noErr);
        ASSERT_EQ(SetFormatGlobals(BuiltChart::kId), noErr);
        info = Info(1);
        info.kind = kCurveFitPolynomial;
        info.degree = degree;
        ASSERT_LE(SetFormat(int16_t(-kPartCurveInfo), 1, 0, &info, sizeof info), 0);
        ASSERT_EQ(SetCurveScriptItem(kCurveFitPolynomial, 1, 0), noErr);
        EXPECT_EQ(bad.Rebuild(), kCurveErrCannot) << "stored degree " << degree;
    }
}

TEST_F(CurveChart, AbruptSlopesRespaceTheNodesOnceKeepingTheEnds)
{
    // A cube: its slope at the ends is 12 times that in the middle third, and zero between.
    Values values;
    // Values -27, -8, -1, 0, 1, 8, 27: steep at both ends and flat at category 4.
    for (int i = 1; i <= 7; ++i)
        values.push_back({std::pow(i - 4.0, 3)});
    ASSERT_EQ(Fit(kChartTypeLine, values, 1, kCurveFitPolynomial, [](CurveInfoRec& i) { i.nodeCount = 15; }), noErr);
    const std::vector<ElementRec> curves = Curves();
    ASSERT_EQ(curves.size(), 1u);
    const std::vector<LargePointRec> a = Anchors(curves[0]);
    ASSERT_EQ(a.size(), 15u);
    const AxisRec category = test_support::BuiltAxis(3);
    EXPECT_NEAR(a.front().h, test_support::LargeH(std::fmin(category.alpha.value, category.omega.value)), 1)
        << "the first node keeps its place";
    EXPECT_NEAR(a.back().h, test_support::LargeH(std::fmax(category.alpha.value, category.omega.value)), 1);
    // Evenly spaced along the curve: horizontal steps are short where the curve is steep.
    const int32_t firstStep = a[1].h - a[0].h, middleStep = a[8].h - a[7].h;
    EXPECT_LT(firstStep * 2, middleStep);
}

TEST_F(CurveChart, OneBreakOnEachAxisGivesFourCurveElementsPerSeries)
{
    ASSERT_EQ(chart.Build(kChartTypeLine, {{1, 2}, {4, 3}, {9, 5}, {16, 7}, {25, 11}}), noErr);
    ASSERT_EQ(SetFormatGlobals(BuiltChart::kId), noErr);
    // The breaks go into the selected format list before the Refit calls, whose rebuilds read
    // them. One gap on the value axis (1) and one on the category axis (3) cut the plot into 2 x 2
    // frames, and a curve gets an element in each.
    test_support::SetBreak(1, 8, 12);
    test_support::SetBreak(3, 2, 2.5);
    ASSERT_EQ(Refit(1, kCurveFitPolynomial), noErr);
    ASSERT_EQ(Refit(2, kCurveFitLinear), noErr);
    // Indexed by series number, which starts at 1; entry 0 stays unused.
    int perSeries[3] = {};
    for (const ElementRec& e : Curves())
        ++perSeries[e.series];
    EXPECT_EQ(perSeries[1], 4);
    EXPECT_EQ(perSeries[2], 4);
}

TEST_F(CurveChart, LogarithmicAxesLeaveOutPointsNotAboveZero)
{
    ASSERT_EQ(chart.Build(kChartTypeLine, {{-1}, {10}, {100}, {1000}}), noErr);
    ASSERT_EQ(SetFormatGlobals(BuiltChart::kId), noErr);
    AxisRec value = test_support::BuiltAxis(1);
    value.flags |= kAxisFlagLog;
    ASSERT_LE(SetFormat(int16_t(-kPartAxis), 1, 0, &value, sizeof value), 0);
    // The points left are (2, 10), (3, 100) and (4, 1000), which is 10^(x - 1), or 0.1 e^(x ln
    // 10).
    ASSERT_EQ(Refit(1, kCurveFitExponential), noErr);
    // ln y = ln 10 (x - 1) over categories 2 to 4; the -1 of category 1 would have made the fit impossible.
    EXPECT_EQ(Formula(1), "y = 1.000000E-1 e^(2.302585E+0 x)\rR^2 = 1.000000E+0");
    EXPECT_EQ(Curves().size(), 1u);
    // A line fitted to the same points goes below zero, where a logarithmic axis has no place for it.
    EXPECT_EQ(Refit(1, kCurveFitLinear), kCurveErrCannot);
}

TEST_F(CurveChart, ScatterCurvesFollowTheirDirection)
{
    // x = 2 y exactly; fitted the other way round it is y = x / 2.
    const Values columns = {{2, 1}, {4, 2}, {6, 3}, {10, 5}};
    ASSERT_EQ(FitPairs(kChartTypeScatter, columns, 1, kCurveFitLinear,
                       [](CurveInfoRec& i) {
                           // Direction 0 fits x as a function of y, direction 1 fits y as a
                           // function of x.
                           i.direction = 0;
                           i.digits = 0;
                       }),
              noErr);
    EXPECT_EQ(Formula(1), "x = 2 y + 0\rR^2 = 1");
    // The zero digits stored by the first fit still apply, hence "0.5" in the general format.
    ASSERT_EQ(Refit(1, kCurveFitLinear, [](CurveInfoRec& i) { i.direction = 1; }), noErr);
    EXPECT_EQ(Formula(1), "y = 0.5 x + 0\rR^2 = 1");
}

TEST_F(CurveChart, ScatterSplineRunsThroughThePointsInCategoryOrderAndMayLoop)
{
    // A loop: out to the right, up, back left past the start.
    const Values columns = {{0, 0}, {4, 1}, {5, 4}, {2, 5}, {-1, 2}, {1, -1}};
    // Asks for direction 0 on purpose: the build has to overrule it and write 1 back to the
    // record.
    ASSERT_EQ(FitPairs(kChartTypeScatter, columns, 1, kCurveFitSpline, [](CurveInfoRec& i) { i.direction = 0; }),
              noErr);
    const CurveInfoRec info = Info(1);
    EXPECT_EQ(info.direction, 1) << "a spline on a chart of pairs gives y of x";
    EXPECT_EQ(info.nodeCount, 6) << "one node per point";
    EXPECT_EQ(Formula(1), "None");
    const std::vector<ElementRec> curves = Curves();
    ASSERT_EQ(curves.size(), 1u);
    const std::vector<LargePointRec> a = Anchors(curves[0]);
    ASSERT_EQ(a.size(), 6u);
    // Node i belongs to row i. The x values 0, 4, 5, 2, -1, 1 go forward and back, so nodes sorted
    // by x would fail here.
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_NEAR(a[i].h, test_support::LargeH(columns[i][0].number), 1) << i;
        EXPECT_NEAR(a[i].v, test_support::LargeV(columns[i][1].number), 1) << i;
    }
    // The control points leave each inner point along the curve: the incoming control, the point and the
    // outgoing control lie on one line.
    const std::vector<LargePointRec> p = chart.Points(curves[0]);
    // The end nodes are left out: the first has no segment before it and the last none after it,
    // so one of their controls guides nothing.
    for (size_t i = 1; i + 1 < a.size(); ++i) {
        const LargePointRec in = p[3 * i], at = p[3 * i + 1], out = p[3 * i + 2];
        // The cross product of the two control arms, zero when they are parallel. Divided by size,
        // the product of their lengths, it is the sine of the angle between them. The fixed 1e3
        // allows for controls rounded to whole units on short arms, and the cast to double keeps
        // the products from overflowing.
        const double cross = double(at.h - in.h) * (out.v - at.v) - double(at.v - in.v) * (out.h - at.h);
        const double size = std::hypot(at.h - in.h, at.v - in.v) * std::hypot(out.h - at.h, out.v - at.v);
        EXPECT_LT(std::fabs(cross), 1e-3 * size + 1e3) << "node " << i;
    }
}

TEST_F(CurveChart, TwoPointSplineIsTheStraightLine)
{
    ASSERT_EQ(Fit(kChartTypeLine, {{2}, {6}}, 1, kCurveFitSpline), noErr);
    const std::vector<ElementRec> curves = Curves();
    ASSERT_EQ(curves.size(), 1u);
    const std::vector<LargePointRec> p = chart.Points(curves[0]);
    // Two nodes, at 1 and 4; between them lie the outgoing control of the first (2) and the
    // incoming control of the second (3).
    ASSERT_EQ(p.size(), 6u);
    // The controls lie on the chord at its thirds.
    for (int k : {2, 3}) {
        // t is how far along the chord the control lies horizontally; the height is then checked
        // at that same t, with 2 units for rounding.
        const double t = (p[k].h - p[1].h) / double(p[4].h - p[1].h);
        EXPECT_NEAR(t, k == 2 ? 1.0 / 3 : 2.0 / 3, 1e-3);
        EXPECT_NEAR(p[k].v, p[1].v + t * (p[4].v - p[1].v), 2);
    }
}

TEST_F(CurveChart, CurvesOfMoreNodesThanAnElementHoldsAreSplitWhereTheyMeet)
{
    ASSERT_EQ(Fit(kChartTypeLine, {{1}, {3}, {2}}, 1, kCurveFitPolynomial,
                  [](CurveInfoRec& i) {
                      i.degree = 2;
                      i.nodeCount = 30000;
                  }),
              noErr);
    const std::vector<ElementRec> curves = Curves();
    ASSERT_EQ(curves.size(), 2u);
    const std::vector<LargePointRec> first = chart.Points(curves[0]), second = chart.Points(curves[1]);
    EXPECT_EQ(first.size(), size_t(3 * kCurveMostNodesPerElement));
    EXPECT_EQ(first.size() + second.size(), size_t(3 * 30001)) << "the joining node in both";
    // The node of the last triple is the last point but one. It must equal the second element's
    // first node in both coordinates, or the curve would show a gap.
    EXPECT_EQ(first[first.size() - 2].h, second[1].h);
    EXPECT_EQ(first[first.size() - 2].v, second[1].v);
}

// ---- Control points of one segment ---------------------------------------------------------------------------

CurveNodeRec Node(int32_t v, int32_t h, double slope)
{
    // Points are written vertical first, as in the table of cases below; slope is the change of v
    // per unit of h.
    CurveNodeRec n{};
    n.point = {v, h};
    n.slope = slope;
    return n;
}

// Checks ComputeControls on single segments, without a chart: a context with the direction and
// kind filled in is enough.
TEST(CurveControls, SegmentRules)
{
    CurveContextRec c{};
    c.upright = 1;
    c.info.kind = kCurveFitPolynomial;
    struct Case {
        CurveNodeRec start, end;
        LargePointRec first, second;
        const char* why;
    };
    // In the steep cases a third of the run is 100, and 300 x 100 = 30000. Rising from 0, the
    // first control is at 30000 and the second would be at 60000, but takes 30000 too. Falling
    // from 90000, the first would be at 60000 and takes the second's 30000. With a vertical start
    // the first control stays at h = 0 and goes a third of the way up.
    const Case cases[] = {
        {Node(0, 0, 1), Node(300, 300, 1), {100, 100}, {200, 200}, "tangents at a third of the run"},
        {Node(0, 0, 300), Node(90000, 300, 300), {30000, 100}, {30000, 200},
         "steeper than 200: both at the first's height when the end is higher"},
        {Node(90000, 0, -300), Node(0, 300, -300), {30000, 100}, {30000, 200},
         "and at the second's when it is lower"},
        {Node(0, 0, NAN), Node(300, 600, NAN), {100, 200}, {200, 400}, "no tangent at either end: the chord's thirds"},
        {Node(0, 0, INFINITY), Node(300, 300, 1), {100, 0}, {200, 200}, "a vertical start"},
    };
    for (const Case& k : cases) {
        LargePointRec first{}, second{};
        // The end node is passed before the start node, the reverse of the order in Case; swapping
        // them would mirror the segment.
        ComputeControls(&c, &k.end, &k.start, &first, &second);
        EXPECT_EQ(first.v, k.first.v) << k.why;
        EXPECT_EQ(first.h, k.first.h) << k.why;
        EXPECT_EQ(second.v, k.second.v) << k.why;
        EXPECT_EQ(second.h, k.second.h) << k.why;
    }
}

// The results match the index, from 0, of the first knot not below the value: 4 gives its own
// index 2, and 5 gives 3, the knot 8. Below the first knot the result is 0; beyond the last it
// stays at 3, so it can be used as an index without a further check.
TEST(CurveSplines, RangeIndexClampsToTheKnots)
{
    const double knots[] = {1, 2, 4, 8};
    EXPECT_EQ(GetRangeIndex(0.5, knots, 4), 0);
    EXPECT_EQ(GetRangeIndex(4, knots, 4), 2);
    EXPECT_EQ(GetRangeIndex(5, knots, 4), 3);
    EXPECT_EQ(GetRangeIndex(20, knots, 4), 3);
}

}  // namespace
