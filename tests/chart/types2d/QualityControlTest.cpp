// QualityControlTest.cpp - the quality-control chart types 57-60: their default and format records, the
// general-flag bracket of the line builder, and the limit-line labels beside the plot frame. The charts here
// plot sheets that already hold the statistic and its limit lines as series (the statistics request turned
// off), with the line values stored in the options as the statistics step would leave them.
#include "chart/types2d/QualityControl.h"

#include "chart/derived/ProcessData.h"
#include "chart/derived/QCStatistics.h"
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypeChange.h"
#include "chart/engine/ChartTypes.h"
#include "tests/chart/types2d/LineCharts.h"
#include "tests/support/ElementDump.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using test_support::BuiltChart;
using test_support::SheetCell;

// Calls the type's own entry in DefaultParts with a request built on the spot, so no stored format
// record is needed. The request is filled by position: part id first, then series. A failing
// procedure is reported but does not stop the test; the caller then gets the record as the
// procedure left it, starting from all zeros.
template <typename Record>
Record DefaultOf(int16_t type, int16_t partId, int16_t series)
{
    Record record{};
    FormatRequestRec request{partId, series, 0, &record, int32_t(sizeof record), 0, 1, 0};
    EXPECT_EQ(DefaultParts[type](&request), noErr) << "type " << type << " part " << partId;
    return record;
}

QCOptionsRec Options(uint32_t qcFlags, std::initializer_list<std::pair<uint32_t, double>> lines)
{
    QCOptionsRec options{};
    options.qcFlags = qcFlags;
    // The same value that the defaults test expects in a default record.
    options.reserved = 0x400;
    int16_t i = 0;
    for (const auto& [flags, value] : lines) {
        options.lines[i].lineFlags = flags;
        options.lines[i].lineMultiplier = 3;
        options.lines[i].lineValue = value;
        ++i;
    }
    return options;
}

constexpr uint32_t kLabelled = kQCLineShown | kQCLinePositive;

// Five subgroup means around 10 with the limit lines at 11.458 and 8.542 (R-bar 2, subgroups of four): the
// series "Mean", "Upper", "Lower". Not built yet.
void PrepareXBar(BuiltChart& chart, const QCOptionsRec& options, const std::vector<std::string>& names = {})
{
    // One inner vector per subgroup (category), one column per series. The means add up to 50, so
    // the centre is 50 / 5 = 10, and the limits lie 1.458 to either side of it. The two limit
    // columns are constant, which makes them level lines.
    std::vector<std::vector<SheetCell>> values;
    for (double mean : {10.0, 10.5, 9.5, 10.2, 9.8})
        values.push_back({mean, 11.458, 8.542});
    chart.Prepare(kChartTypeQCXBar, values);
    // The sheet is written again with text: row 0 holds an empty corner cell and the series names,
    // and each later row starts with its category name, G1 to G5. That is why there is one row
    // more than there are subgroups.
    std::vector<std::vector<SheetCell>> rows(values.size() + 1);
    // The names may outnumber the three value columns; the hidden-labels test passes four.
    const std::vector<std::string> header = names.empty() ? std::vector<std::string>{"Mean", "Upper", "Lower"} : names;
    rows[0].push_back(SheetCell());
    for (const std::string& n : header)
        rows[0].push_back(SheetCell(n.c_str()));
    for (size_t c = 0; c < values.size(); ++c) {
        rows[c + 1].push_back(SheetCell(("G" + std::to_string(c + 1)).c_str()));
        for (const SheetCell& cell : values[c])
            rows[c + 1].push_back(cell);
    }
    chart.charts.SetDataSheet(rows);
    // The all-zero process record replaces the type's default, which asks for quality-control
    // statistics. Both records have to be stored before the build, so that the sheet's columns are
    // plotted as they stand.
    ProcessDataFormatRec none{};
    test_support::StoreBefore(chart, kPartProcessDataFormat, 0, none);
    test_support::StoreBefore(chart, kPartQCOptions, 0, options);
}

// A copy of a label's element together with its text, so that a test can check place and wording
// of the same label.
struct Label {
    ElementRec element;
    std::string text;
};

// Collects the limit labels in the order ElementsOf gives them; the tests compare that order with
// the line order.
std::vector<Label> QCLabels(const BuiltChart& chart)
{
    std::vector<Label> out;
    for (const ElementRec& e : chart.ElementsOf(int16_t(-kPartQCLabels))) {
        std::string dump = test_support::element_dump::LabelText(chart.table, e);
        // The text is what stands between the first and the last quote of the dump, so quotes
        // inside the label survive. A dump without two quotes gives an empty string, the same as
        // an empty label.
        const size_t open = dump.find('"');
        const size_t close = dump.rfind('"');
        out.push_back({e, open != std::string::npos && close > open ? dump.substr(open + 1, close - open - 1) : ""});
    }
    return out;
}

// The place of an element in the display list.
int IndexOf(const BuiltChart& chart, const ElementRec& element)
{
    int n = 0;
    for (const ElementRec& e : chart.Elements()) {
        // The element passed in is a copy, so it is matched by its fields and not by address.
        // Limit labels of one chart share part and series (the value axis); the category, which
        // holds the line number, tells them apart. The first match wins, and -1 means none.
        if (e.partId == element.partId && e.series == element.series && e.category == element.category
            && e.type == element.type)
            return n;
        ++n;
    }
    return -1;
}

TEST(QualityControl, DefaultRecordsOfTheFourTypes)
{
    BuiltChart chart;
    chart.Prepare(kChartTypeQCXBar, {{1.0, 2.0}, {2.0, 3.0}});
    // No build runs in this test, so the globals that describe the current chart are set by hand
    // before the default procedures are called; the type follows inside the loop.
    theFormatList = chart.record.formatList;
    theNumCategories = 2;
    for (int16_t type : {57, 58, 59, 60}) {
        theChartType = type;
        const GeneralRec general = DefaultOf<GeneralRec>(type, kPartGeneral, 0);
        EXPECT_EQ(general.chartType, type);
        // The unary plus turns the field into a plain value, since the comparison macros take
        // their arguments by reference.
        EXPECT_EQ(+general.flags, 0x1008u | kGeneralFlagNoLegend) << "the line chart's flags without a legend";
        const ProcessDataFormatRec process = DefaultOf<ProcessDataFormatRec>(type, kPartProcessDataFormat, 0);
        EXPECT_EQ(process.kind, kProcessQualityControl);
        EXPECT_EQ(process.series, -1);

        const QCOptionsRec options = DefaultOf<QCOptionsRec>(type, kPartQCOptions, 0);
        EXPECT_EQ(+options.qcFlags, 0xE00u);
        EXPECT_EQ(options.reserved, 0x400);
        const double multipliers[] = {3, 2, 2, 2, 3};
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(+options.lines[i].lineFlags, 0xFu);
            EXPECT_EQ(double(options.lines[i].lineMultiplier), multipliers[i]) << "line " << i + 1;
        }
        struct AxisCase { int16_t axis; uint32_t flags; };
        // Axes 1 and 2 share one set of flags, and axes 3 and 4 have none set.
        for (const AxisCase& a : {AxisCase{1, 0x3C04 | kAxisFlagFreeOfZero}, AxisCase{2, 0x3C04 | kAxisFlagFreeOfZero},
                                  AxisCase{3, 0}, AxisCase{4, 0}}) {
            EXPECT_EQ(+DefaultOf<AxisRec>(type, -kPartAxis, a.axis).flags, +a.flags) << "type " << type << " axis " << a.axis;
        }
        // Every style bit is set except 0x8.
        for (int16_t grid : {kPartGridTick3, kPartGridTick4})
            EXPECT_EQ(+DefaultOf<GridTickRec>(type, int16_t(-grid), 1).style, 0xFFFFFFF7u);
        // Only the data series has a symbol.
        EXPECT_NE(+DefaultOf<SymbolRec>(type, -kPartSymbol21, 1).text.labelTextId, -1);
        EXPECT_EQ(+DefaultOf<SymbolRec>(type, -kPartSymbol21, 2).text.labelTextId, -1);
        EXPECT_EQ(+DefaultOf<SymbolRec>(type, -kPartSymbol21, 5).text.labelTextId, -1);
    }
}

TEST(QualityControl, FormatProcedureMakesTheOptionsWith144Bytes)
{
    for (int16_t type : {57, 58, 59, 60}) {
        BuiltChart chart;
        chart.Prepare(type, {{1.0}, {2.0}});
        // Prepare alone must have stored the record: nothing is built here, and the size is read
        // straight from the chart's format list.
        EXPECT_EQ(GetItemSize(chart.record.formatList, 0, kPartQCOptions), 144) << "type " << type;
        QCOptionsRec options{};
        ASSERT_EQ(GetListItem(chart.record.formatList, 0, kPartQCOptions, &options, sizeof options), noErr);
        EXPECT_EQ(+options.qcFlags, 0xE00u) << "made from the defaults";
        EXPECT_NE(GetItemSize(chart.record.formatList, 0, int16_t(-kPartAxis)), 0);
    }
}

TEST(QualityControl, TheFlagBracketSavesAndRestoresTheGeneralFlags)
{
    BuiltChart chart;
    ASSERT_EQ(chart.Build(kChartTypeLine, {{1.0}, {2.0}}), noErr);
    // Starts at a value that neither call is expected to leave, so both writes to the counter
    // show.
    int16_t counter = 7;
    EXPECT_EQ(SetupQCAttributes(&counter), 0) << "a defaulted read does not count as stored";
    EXPECT_EQ(counter, -30000);

    const QCOptionsRec options = Options(0xE00, {});
    ASSERT_LE(SetFormat(kPartQCOptions, 0, 0, &options, sizeof options), 0);
    // Taken before the bracket opens, because SetupQCAttributes may itself change the general
    // flags.
    const uint32_t flags = theGeneral.flags;
    EXPECT_EQ(SetupQCAttributes(&counter), 1);
    EXPECT_EQ(counter, 0);
    // Flipping the two bits changes them whatever they were, so the comparison below can only
    // succeed if the restore really puts the old flags back.
    theGeneral.flags ^= kGeneralFlagSteps | kGeneralFlagNoSymbols;
    EXPECT_EQ(RestoreQCAttributes(), noErr);
    EXPECT_EQ(+theGeneral.flags, flags);
    // The stored record is read as well as the global, so a changed flag word left in the format
    // list would also be caught.
    GeneralRec stored{};
    ASSERT_EQ(GetFormat(kPartGeneral, 0, 0, &stored, sizeof stored), noErr);
    EXPECT_EQ(+stored.flags, flags);
}

TEST(QualityControl, LimitLabelsSitBesideTheFrameAtTheirValues)
{
    struct Case {
        bool switched;
        uint32_t qcFlags;
        uint32_t line1, line3, line5;   // upper 1 at 11.458, centre at 10, lower 2 at 8.542
        std::vector<std::string> texts; // in line order
    };
    const Case cases[] = {
        // Lines 1 and 3 labelled, the lower one not: the names of series 2 and 3.
        {false, 0xE00, kLabelled, kLabelled, kQCLineShown, {"Upper", "Lower"}},
        // Line 1's value is shown once the statistics are set; line 5 always shows it (a computed centre).
        {false, 0xE00 | kQCStatisticsSet, kLabelled | kQCLineValueInLabel, 0, kLabelled | kQCCentreComputed,
         {"Upper=11.46", "Lower=8.54"}},
        {false, 0xE00, kLabelled | kQCLineValueInLabel, 0, kLabelled, {"Upper", "Lower"}},
        {true, 0xE00, kLabelled, 0, kLabelled, {"Upper", "Lower"}},
    };
    for (const Case& c : cases) {
        BuiltChart chart;
        PrepareXBar(chart, Options(c.qcFlags, {{c.line1, 11.458}, {0, 0}, {c.line3, 10.0}, {0, 0}, {c.line5, 8.542}}));
        if (c.switched) {
            // As the switch command leaves a chart: the axis records exchanged, the value axis running across.
            theFormatList = chart.record.formatList;
            ASSERT_EQ(SwitchAxes(), noErr);
            test_support::ChangeGeneral(chart, kGeneralFlagAxesSwitched);
        }
        ASSERT_EQ(test_support::BuildPrepared(chart), noErr);
        const std::vector<Label> labels = QCLabels(chart);
        ASSERT_EQ(labels.size(), c.texts.size());
        // With the axes switched the values run along axis 3 instead of axis 1, and the labels
        // carry that axis as their series.
        const int16_t valueAxis = c.switched ? 3 : 1;
        const AxisRec axis = test_support::BuiltAxis(valueAxis);
        const LargeRectRec frame = theChart.plotFrame;
        for (size_t n = 0; n < labels.size(); ++n) {
            const ElementRec& e = labels[n].element;
            EXPECT_EQ(labels[n].text, c.texts[n]);
            EXPECT_EQ(e.series, valueAxis);
            const int16_t line = e.category;
            const double value = line == 1 ? 11.458 : line == 3 ? 10.0 : 8.542;
            // The expected place is computed from the built axis, so the check holds for whatever
            // range the build chose.
            const int32_t at = LargeOf(value, &axis);
            const LargeRectRec& r = e.defRect;
            if (c.switched) {
                // The sum is taken in 64 bits so that two large coordinates cannot overflow, and
                // divided by 2.0 to keep a half unit. The tolerance of 1 covers rounding.
                EXPECT_NEAR((int64_t(r.left) + r.right) / 2.0, at, 1.0) << "centred on the value";
                // Coordinates have 256 units to the point, so 4 points are 4 * 256 = 1024.
                EXPECT_EQ(+r.bottom, frame.top - 1024) << "4 points above the frame";
            } else {
                EXPECT_NEAR((int64_t(r.top) + r.bottom) / 2.0, at, 1.0) << "centred on the value";
                EXPECT_EQ(+r.left, frame.right + 1024) << "4 points right of the frame";
            }
        }
    }
}

TEST(QualityControl, LabelsNeedNoLegendAndTheLabelsOption)
{
    // The first row is the case that gives labels; each later row changes one condition of it and
    // loses both.
    struct Case { uint32_t qcFlags; uint32_t setGeneral, clearGeneral; size_t labels; };
    const Case cases[] = {
        {0xE00, 0, 0, 2},
        {0xA00, 0, 0, 0},                                  // option 0x400 clear: none, success
        {0xE00, 0, kGeneralFlagNoLegend, 0},               // a chart with a legend
        {0xE00, kGeneralFlagDataOnly, 0, 0},
    };
    for (const Case& c : cases) {
        BuiltChart chart;
        PrepareXBar(chart, Options(c.qcFlags, {{kLabelled, 11.458}, {0, 0}, {0, 0}, {0, 0}, {kLabelled, 8.542}}));
        test_support::ChangeGeneral(chart, c.setGeneral, c.clearGeneral);
        ASSERT_EQ(test_support::BuildPrepared(chart), noErr);
        EXPECT_EQ(QCLabels(chart).size(), c.labels) << std::hex << c.qcFlags << " " << c.setGeneral << " " << c.clearGeneral;
        // Only the labels depend on these conditions; the limit lines are still drawn in each
        // case.
        EXPECT_FALSE(chart.ElementsOf(int16_t(-kPartLine22)).empty());
    }
}

TEST(QualityControl, HiddenLabelsOfTheValueAxisHideTheLimitLabels)
{
    BuiltChart chart;
    PrepareXBar(chart, Options(0xE00, {{kLabelled, 11.458}, {kLabelled, 11.0}, {0, 0}, {0, 0}, {kLabelled, 8.542}}),
                {"Mean", "First", "Second", "Third"});
    ASSERT_EQ(test_support::BuildPrepared(chart), noErr);
    const std::vector<Label> shown = QCLabels(chart);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, "First");
    EXPECT_EQ(shown[1].text, "Second");
    EXPECT_EQ(shown[2].text, "") << "the names run out: series 4 is not gathered";
    // Label rotation 6 (hidden) on the value axis: no limit label is made, the lines stay.
    LabelInfoRec info{};
    // The record is read first and only the rotation changed, so its other fields keep their
    // values. The new setting takes effect with the rebuild below.
    ASSERT_LE(GetFormat(int16_t(-kPartLabelInfo), 1, 0, &info, sizeof info), 0);
    info.labelRotation = 6;
    ASSERT_LE(SetFormat(int16_t(-kPartLabelInfo), 1, 0, &info, sizeof info), 0);
    ASSERT_EQ(chart.Rebuild(), noErr);
    EXPECT_TRUE(QCLabels(chart).empty());
    // One line for each of the three series: the mean and its two limits.
    EXPECT_EQ(chart.ElementsOf(int16_t(-kPartLine22)).size(), 3u);
}

TEST(QualityControl, TheAxisLabelFormatFollowsTheAxisRange)
{
    // The expected format follows the upper end of the range: 12 gives 6 * 256 + 2 = 1538, 20000
    // gives 1536 and 200000 gives 3 * 256 + 5 = 773.
    struct Case { double alpha, omega; int16_t format; };
    const Case cases[] = {
        {0, 0.00005, 6 * 256 + 8},
        {0, 20000, 6 * 256 + 0},
        {0, 200000, 3 * 256 + 5},
        {-5, -1, 6 * 256 + 16},   // nothing above 1e-16
        {0, 12, 6 * 256 + 2},
    };
    for (const Case& c : cases) {
        BuiltChart chart;
        PrepareXBar(chart, Options(0xE00, {{kLabelled, 11.458}}));
        ASSERT_EQ(test_support::BuildPrepared(chart), noErr);
        // The chart is built once to set up its globals and table; then the axis range is replaced
        // in the format list, and the label builder is run alone against it.
        AxisRec axis = test_support::BuiltAxis(1);
        axis.alpha.value = c.alpha;
        axis.omega.value = c.omega;
        ASSERT_EQ(SetFormat(int16_t(-kPartAxis), 1, 0, &axis, sizeof axis), noErr);
        // The build has already chosen a format and stored it. Without clearing that record the
        // builder could find the old choice instead of choosing again for the new range.
        ASSERT_EQ(ClearFormatItem(int16_t(-kPartQCLabels), 1), noErr);
        // The builder is called outside a build here, so the current element table has to be
        // pointed at the chart's own.
        theEHH = chart.table;
        EXPECT_LE(BuildQCLabels(0), 0);
        QCLabelsRec stored{};
        ASSERT_EQ(GetFormat(int16_t(-kPartQCLabels), 1, 0, &stored, sizeof stored), noErr) << "stored once chosen";
        EXPECT_EQ(stored.text.numberFormat, c.format) << c.omega;
    }
}

TEST(QualityControl, LabelTextsAreCutAt127BytesOnACharacterBoundary)
{
    // 63 two-byte characters and then more: the cut falls inside the 64th character.
    std::string longName = "A";
    // The single-byte "A" puts the character boundaries at odd lengths: 1 + 63 * 2 = 127 bytes end
    // just after the 63rd two-byte character. The loop stops at 201 bytes.
    while (longName.size() < 200)
        longName += "\xC3\xA9";   // é
    BuiltChart chart;
    PrepareXBar(chart, Options(0xE00 | kQCStatisticsSet, {{kLabelled | kQCLineValueInLabel, 11.458}}),
                {"Mean", longName, "Lower"});
    ASSERT_EQ(test_support::BuildPrepared(chart), noErr);
    const std::vector<Label> labels = QCLabels(chart);
    ASSERT_EQ(labels.size(), 1u);
    const std::string& text = labels[0].text;
    EXPECT_EQ(text.size(), 127u);
    // The name alone fills the limit, so nothing of the "=value" ending is left in the text.
    EXPECT_EQ(text, longName.substr(0, 127));
    // In UTF-8 a lead byte of a longer character has its top two bits set (0xC3 & 0xC0 is 0xC0),
    // while a following byte has 10 there (0xA9 & 0xC0 is 0x80).
    EXPECT_NE(static_cast<unsigned char>(text.back()) & 0xC0, 0xC0) << "no lead byte left without its follower";
}

TEST(QualityControl, TheDataSeriesIsDrawnOverItsLimitLines)
{
    BuiltChart chart;
    PrepareXBar(chart, Options(0xE00, {{kLabelled, 11.458}, {0, 0}, {0, 0}, {0, 0}, {kLabelled, 8.542}}));
    ASSERT_EQ(test_support::BuildPrepared(chart), noErr);
    // Series 1's line and symbols come after every limit line, symbols last.
    int n = 0, lastLimit = -1, dataLine = -1, dataSymbols = -1;
    // The place in the element list is the drawing order, later elements covering earlier ones.
    // Each variable keeps the last match and starts at -1, so the chain of comparisons below also
    // proves that all three were found.
    for (const ElementRec& e : chart.Elements()) {
        if (e.partId == -kPartLine22 && e.series > 1)
            lastLimit = n;
        if (e.partId == -kPartLine22 && e.series == 1)
            dataLine = n;
        // The symbol part is accepted with either sign of its id, unlike the lines, which are
        // looked for under the negated id only.
        if (std::abs(e.partId) == kPartSymbol21 && e.series == 1)
            dataSymbols = n;
        ++n;
    }
    EXPECT_GE(lastLimit, 0);
    EXPECT_GT(dataLine, lastLimit);
    EXPECT_GT(dataSymbols, dataLine);
    for (const Label& label : QCLabels(chart))
        EXPECT_LT(IndexOf(chart, label.element), dataSymbols) << "the labels stay behind the data";
}

}  // namespace
