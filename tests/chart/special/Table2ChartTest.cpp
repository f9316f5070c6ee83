// Table2ChartTest.cpp - table charts built whole: the row and column map, cell texts and their formats,
// sizes, the grid and its rules, the options' bookkeeping, the limits and the format cache.
#include "chart/special/Table2Chart.h"

#include "chart/derived/Slick.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/ChartClass.h"
#include "core/CellBlock.h"
#include "drawing/elements/LabelText.h"
#include "tests/chart/fuzz/TableInput.h"
#include "tests/chart/special/SpecialCharts.h"
#include "toolbox/memory/Handles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using test_support::BuiltChart;
using test_support::SheetCell;
using test_support::Stored;

std::string TextOf(const ElementRec& e)
{
    char text[256] = "";
    if (Handle record = GetLabelRecord(&e)) {
        RecoverText(record, text, sizeof text);
        DisposeHandle(record);
    }
    return text;
}

std::vector<ElementRec> Labels(const BuiltChart& chart)
{
    std::vector<ElementRec> out;
    for (const ElementRec& e : chart.Elements())
        if (e.type == kDrawingTypeLabel)
            out.push_back(e);
    return out;
}

// Three categories (C1-C3) of two series (S1, S2), one value missing.
const std::vector<std::vector<SheetCell>> kValues = {{3.0, 5.0}, {4.0, SheetCell()}, {10.25, 8.0}};

void Store(int16_t part, int16_t series, int16_t category, const void* record, int32_t size)
{
    ASSERT_EQ(SetFormatGlobals(BuiltChart::kId), noErr);
    ASSERT_LE(SetFormat(part, series, category, record, size), 0);
}

TEST(Table2Chart, ANewTableShowsEveryCellAndSizesItsLinesToTheirTexts)
{
    BuiltChart chart;
    ASSERT_EQ(chart.Build(kChartTypeTable2, kValues), noErr);

    // Column by column, top to bottom: the corner, the category labels, then each series under its name.
    const std::vector<ElementRec> labels = Labels(chart);
    std::vector<std::string> texts;
    for (const ElementRec& e : labels)
        texts.push_back(TextOf(e));
    EXPECT_EQ(texts, (std::vector<std::string>{"3", "4", "10.25", "5", "", "8", "C1", "C2", "C3", "S1", "S2", ""}))
        << "value texts, category labels, series names, the corner: the drawing order";
    const ElementRec& missing = labels[4];
    EXPECT_EQ(missing.partId, -233);
    EXPECT_EQ(missing.series, -2) << "series 2";
    EXPECT_EQ(missing.category, 2);

    // Every column is as wide as its widest text plus the default gutters of 6 points either side.
    auto widest = [&](int16_t series) {   // of the column's texts: series 0 the label column
        int32_t w = 0;
        for (const ElementRec& e : labels) {
            const bool in = series == 0 ? (e.partId == -163 || e.partId == 169)
                                        : (e.partId == -233 && e.series == -series) || (e.partId == -166 && e.series == series);
            if (in)
                w = std::max(w, e.bounds.right - e.bounds.left);
        }
        return w;
    };
    EXPECT_EQ(Stored<Table2SizeRec>(kPartTable2Col307).size, widest(0) + 3072) << "the label column";
    EXPECT_EQ(Stored<Table2SizeRec>(-kPartTable2Col305, 1).size, widest(1) + 3072);
    EXPECT_EQ(Stored<Table2SizeRec>(-kPartTable2Col305, 2).size, widest(2) + 3072);

    // The cell backs tile the table from the plot frame's corner; rules between rows and columns.
    const std::vector<ElementRec> backs = chart.ElementsOf(-234);
    ASSERT_EQ(backs.size(), 6u);
    EXPECT_EQ(backs[0].bounds.right, backs[3].bounds.left) << "series 2's column starts where series 1's ends";
    EXPECT_EQ(backs[0].bounds.bottom, backs[1].bounds.top);
    EXPECT_EQ(chart.ElementsOf(-79).size(), 2u) << "three columns, two vertical rules";
    EXPECT_EQ(chart.ElementsOf(-78).size(), 3u) << "four rows, three horizontal rules";

    // The options say what was built; the one-shot bits are gone.
    const auto options = Stored<Table2OptionsRec>(kPartTable2Options);
    EXPECT_EQ(options.rows, 4);
    EXPECT_EQ(options.columns, 3);
    EXPECT_EQ(options.flags & (kTable2AutoSize | kTable2NewTable), 0);
    EXPECT_EQ(options.secondFlags & (kTable2NoLabelRow | kTable2NoLabelCol | kTable2JustTransposed), 0);
    EXPECT_EQ(options.mostRows, 4);
    EXPECT_EQ(options.mostColumns, 3);

    // The table back lies behind everything, the front frame (general flag 0x8) in front; the chart's plot
    // frame is the table.
    const std::vector<ElementRec> all = chart.Elements();
    EXPECT_EQ(all.front().partId, -81);
    EXPECT_EQ(all.back().partId, -11);
    EXPECT_EQ(theChart.plotFrame.right, all.front().bounds.right);
    EXPECT_EQ(theChart.plotFrame.bottom, all.front().bounds.bottom);

    // Built again: the stored sizes are kept, and nothing but the rebuild changes.
    ASSERT_EQ(chart.Rebuild(), noErr);
    EXPECT_EQ(Stored<Table2SizeRec>(-kPartTable2Col305, 1).size, widest(1) + 3072);
    EXPECT_EQ(Labels(chart).size(), 12u);
}

TEST(Table2Chart, WithoutTheFrameFlagThereIsNoFrontFrame)
{
    BuiltChart chart;
    chart.Prepare(kChartTypeTable2, kValues);
    GeneralRec general = test_support::RecordBefore<GeneralRec>(chart, kPartGeneral);
    general.flags &= ~uint32_t(kGeneralFlagShowBack);
    ASSERT_LE(SetFormat(kPartGeneral, 0, 0, &general, sizeof general), 0);
    ASSERT_EQ(MakeNewChart(BuiltChart::kId, DocWindow{}, &chart.record, &chart.table), noErr);
    EXPECT_TRUE(chart.ElementsOf(-11).empty());
    EXPECT_EQ(chart.ElementsOf(-81).size(), 1u);
}

// A number cell whose text record was never stored takes the sheet cell's number format, and keeps it; a
// date cell without a date format is shown as a date and time.
TEST(Table2Chart, NumberCellsTakeTheSheetsFormatOnceAndDatesShowAsDates)
{
    BuiltChart chart;
    chart.Prepare(kChartTypeTable2, kValues);
    Handle sheet = chart.book.Sheet(0).content;
    CellValueRec cell{};
    ASSERT_EQ(CellGet(sheet, &cell, 1, 1), noErr);
    cell.flags |= kCellFormatted;
    cell.n.format = 0x0602;   // fixed, two digits
    ASSERT_EQ(CellSet(sheet, &cell, 1, 1), noErr);
    ASSERT_EQ(CellGet(sheet, &cell, 1, 2), noErr);
    cell.flags |= kCellDate;
    cell.n.format = 0;
    ASSERT_EQ(CellSet(sheet, &cell, 1, 2), noErr);
    ASSERT_EQ(MakeNewChart(BuiltChart::kId, DocWindow{}, &chart.record, &chart.table), noErr);

    const std::vector<ElementRec> labels = Labels(chart);
    EXPECT_EQ(TextOf(labels[0]), "3.00");
    EXPECT_EQ(Stored<TextElement>(-233, -1, 1).numberFormat, 0x0602) << "the format is the record's now";
    EXPECT_EQ(Stored<TextElement>(-233, -2, 1).numberFormat, 0) << "a date's record keeps its own";
    EXPECT_NE(TextOf(labels[3]).find(':'), std::string::npos) << TextOf(labels[3]);
    EXPECT_EQ(TextOf(labels[1]), "4") << "a cell of the general format";
}

// Lines past the formatted extent take the text and back records of the last formatted line and keep them
// as their own; right after a transposition every cell keeps its own records.
TEST(Table2Chart, NewLinesInheritTheLastFormattedLine)
{
    BuiltChart chart;
    ASSERT_EQ(chart.Build(kChartTypeTable2, kValues), noErr);
    // As a table that gained two categories: only the label row and category 1's row have stored sizes.
    auto forget = [] {
        ASSERT_EQ(SetFormatGlobals(BuiltChart::kId), noErr);
        for (int16_t row : {2, 3})
            ClearFormatItem(-kPartTable2Row304, row);
    };
    forget();
    auto text = Stored<TextElement>(-233, -1, 1);
    text.color = 77;
    Store(-233, -1, 1, &text, sizeof text);
    auto back = Stored<BoxRec>(-234, -1, 1);
    back.graphic.fillColor = 33;
    Store(-234, -1, 1, &back, sizeof back);
    ASSERT_EQ(chart.Rebuild(), noErr);
    for (int16_t category : {2, 3}) {
        EXPECT_EQ(Stored<TextElement>(-233, -1, category).color, 77) << category;
        EXPECT_EQ(Stored<BoxRec>(-234, -1, category).graphic.fillColor, 33) << category;
    }
    EXPECT_EQ(Labels(chart)[2].attr.text.color, 77) << "category 3's text is drawn in it";
    EXPECT_NE(Stored<TextElement>(-233, -2, 2).color, 77) << "the other series keeps its own";

    EXPECT_EQ(Stored<Table2SizeRec>(-kPartTable2Row304, 3).size, Stored<Table2SizeRec>(-kPartTable2Row304, 1).size)
        << "the new rows are sized to their texts and stored";
    forget();
    auto options = Stored<Table2OptionsRec>(kPartTable2Options);
    options.secondFlags |= kTable2JustTransposed;
    Store(kPartTable2Options, 0, 0, &options, sizeof options);
    text.color = 99;
    Store(-233, -1, 1, &text, sizeof text);
    ASSERT_EQ(chart.Rebuild(), noErr);
    EXPECT_EQ(Stored<TextElement>(-233, -1, 3).color, 77) << "its own record";
    EXPECT_EQ(Stored<Table2OptionsRec>(kPartTable2Options).secondFlags & kTable2JustTransposed, 0);
}

// Tables past their limits fail, in bounded time, with nothing of theirs left in the chart.
TEST(Table2Chart, ATableBeyondTenPagesOrTheElementTableIsRefused)
{
    struct Case {
        int categories;
        OSErr status;
    } cases[] = {{400, kTableErrTooLarge}, {8000, kChartErrTooManyElements}};
    for (const Case& c : cases) {
        BuiltChart chart;
        std::vector<std::vector<SheetCell>> values(size_t(c.categories), {1.0});
        EXPECT_EQ(chart.Build(kChartTypeTable2, values), c.status) << c.categories;
        EXPECT_TRUE(Labels(chart).empty());
        EXPECT_TRUE(chart.ElementsOf(-234).empty());
    }
}

// The map over the table's options: which lines are label lines, which zone a cell is in, its keys.
TEST(Table2Chart, TheRowAndColumnMap)
{
    BuiltChart chart;
    ASSERT_EQ(chart.Build(kChartTypeTable2, kValues), noErr);
    ASSERT_EQ(SetFormatGlobals(BuiltChart::kId), noErr);
    ASSERT_EQ(InitSlick(BuiltChart::kId, 0), noErr);
    struct Case {
        const char* what;
        uint16_t clearFlags, secondFlags;
        int16_t rows, columns, labelRow, labelColumn;
        int16_t r, c, zone, formatSeries, formatCategory;
    } cases[] = {
        {"both label lines", 0, 0, 4, 3, 1, 1, 1, 1, kTableZoneCorner, 0, 0},
        {"value of series 2, category 3", 0, 0, 4, 3, 1, 1, 4, 3, kTableZoneValues, -2, 3},
        {"no series names: row 1 holds values", kTable2LegendLabelsOn, 0, 3, 3, 0, 1, 1, 1, kTableZoneCatLabels, 1,
         0},
        {"transposed: category labels across", 0, kTable2Transpose, 3, 4, 1, 1, 1, 2, kTableZoneCatLabels, 1, 0},
        {"transposed value", 0, kTable2Transpose, 3, 4, 1, 1, 3, 2, kTableZoneValues, -2, 1},
        {"no labels at all", kTable2LegendLabelsOn | kTable2CatLabelsOn, 0, 3, 2, 0, 0, 1, 1, kTableZoneValues, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TableBuildRec b{};
        b.options.flags = uint16_t(kTable2NewOptions & ~c.clearFlags);
        b.options.secondFlags = uint16_t(kTable2NewSecondOptions | c.secondFlags);
        ASSERT_EQ(InitRowColMap(&b), noErr);
        EXPECT_EQ(b.rows, c.rows);
        EXPECT_EQ(b.columns, c.columns);
        int16_t labelRow = -1, labelColumn = -1;
        ASSERT_EQ(AreThereLabels(&b, &labelRow, &labelColumn), noErr);
        EXPECT_EQ(labelRow, c.labelRow);
        EXPECT_EQ(labelColumn, c.labelColumn);
        TableCellRec cell{};
        ASSERT_EQ(RowColMap(c.r, c.c, &b, &cell), noErr);
        EXPECT_EQ(cell.zone, c.zone);
        EXPECT_EQ(cell.formatSeries, c.formatSeries);
        EXPECT_EQ(cell.formatCategory, c.formatCategory);
        EXPECT_EQ(RowColMap(int16_t(b.rows + 1), 1, &b, &cell), 1) << "past the table: no zone";
    }
    // Reversed rows and columns move the data lines only: the label lines stay first.
    TableBuildRec b{};
    b.options.flags = kTable2NewOptions;
    b.options.secondFlags = kTable2NewSecondOptions | kTable2ReverseRows | kTable2ReverseCols;
    ASSERT_EQ(InitRowColMap(&b), noErr);
    EXPECT_EQ(GetCorrectRowCount(&b, 1), 1);
    EXPECT_EQ(GetCorrectRowCount(&b, 2), 4);
    EXPECT_EQ(GetCorrectRowCount(&b, 4), 2);
    EXPECT_EQ(GetCorrectColumnCount(&b, 1), 1);
    EXPECT_EQ(GetCorrectColumnCount(&b, 2), 3);
}

// A linked table takes its orientation and category order from the chart it is linked to.
TEST(Table2Chart, ALinkedTableFollowsItsChartsOrientation)
{
    struct Case {
        int16_t type;
        uint32_t flags;
        uint16_t second;
        int16_t transposed, reversed, bar;
    } cases[] = {
        {1, 0, 0, 0, 1, 1},                  // horizontal bars: categories down, last first
        {2, 0, 0, 1, 0, 0},                  // columns: categories across
        {2, 0, kTable2Transpose, 0, 0, 0},   // the option swaps either
        {2, kGeneralFlagAxesSwitched, 0, 0, 1, 1},
        {64, 0, 0, 0, 0, 1},                 // horizontal, but its categories keep their order
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        BuiltChart chart;
        ASSERT_EQ(chart.Build(kChartTypeTable2, kValues), noErr);
        chart.charts.AddDataChart(BuiltChart::kId + 1, c.type, c.flags, 2, 3);
        LinkForTableChart = BuiltChart::kId + 1;
        // The linked chart as a build leaves it: with its data-type list.
        ASSERT_EQ(SetFormatGlobals(BuiltChart::kId + 1), noErr);
        ASSERT_EQ(SetDataTypeList(c.type), noErr);
        ASSERT_EQ(SetFormatGlobals(BuiltChart::kId), noErr);
        TableBuildRec b{};
        b.options.flags = kTable2NewOptions | kTable2CatLabelsChosen;
        b.options.secondFlags = uint16_t(kTable2NewSecondOptions | c.second);
        const OSErr status = InitRowColMap(&b);
        LinkForTableChart = 0;
        ASSERT_EQ(status, noErr);
        EXPECT_EQ(theChartID, BuiltChart::kId) << "the table is current again";
        EXPECT_EQ(b.linkedCategories, 3);
        EXPECT_EQ(b.transposed, c.transposed);
        EXPECT_EQ(b.catReversed, c.reversed);
        EXPECT_EQ(IsBarDirection(&b), c.bar);
    }
}

// The cache of a build: a written record is read back as written, a record never read is not cached by a
// write, and with caching off everything goes to the format list.
TEST(Table2Chart, TheFormatCacheWritesThrough)
{
    BuiltChart chart;
    ASSERT_EQ(chart.Build(kChartTypeTable2, kValues), noErr);
    ASSERT_EQ(SetFormatGlobals(BuiltChart::kId), noErr);
    TableBuildRec b{};
    ASSERT_EQ(AllocateTablePatch(4, 3, &b), noErr);
    TextElement text{}, read{};
    // Category 3 of series 2: a value cell in the cache's last line.
    ASSERT_EQ(SetFormat(-233, -2, 3, &text, sizeof text), 0);
    ClearFormatItem(-233, -2);
    EXPECT_EQ(GetTableFormat(-233, -2, 3, &read, sizeof read), -1) << "defaulted";
    text = read;
    text.color = 42;
    ASSERT_LE(SetTableFormat(-233, -2, 3, &text, sizeof text), 0);
    EXPECT_EQ(GetTableFormat(-233, -2, 3, &read, sizeof read), 0) << "written, so found";
    EXPECT_EQ(read.color, 42);
    // A record read once is a copy: a write past the wrappers is not seen until the cache goes.
    text.color = 43;
    ASSERT_LE(SetFormat(-233, -2, 3, &text, sizeof text), 0);
    EXPECT_EQ(GetTableFormat(-233, -2, 3, &read, sizeof read), 0);
    EXPECT_EQ(read.color, 42);

    Table2SizeRec size{5000, 10, 20, 0}, readSize{};
    ASSERT_LE(SetTableFormat(-kPartTable2Col305, 2, 0, &size, sizeof size), 0);
    EXPECT_EQ(GetTableFormat(-kPartTable2Col305, 2, 0, &readSize, sizeof readSize), 0);
    EXPECT_EQ(readSize.size, 5000) << "never read before: read from the format list";
    DisposeTablePatch();

    doCaching = 0;
    ASSERT_EQ(AllocateTablePatch(4, 3, &b), noErr);
    EXPECT_EQ(GetTableFormat(-233, -2, 3, &read, sizeof read), 0);
    text.color = 44;
    ASSERT_LE(SetFormat(-233, -2, 3, &text, sizeof text), 0);
    EXPECT_EQ(GetTableFormat(-233, -2, 3, &read, sizeof read), 0);
    EXPECT_EQ(read.color, 44) << "no copy with caching off";
    DisposeTablePatch();
    doCaching = 1;
}

// Damaged options, size, cell, rule and whisker records and cell texts of any bytes: every build answers a
// status. Fixed seed: every run makes the same cases (the sanitizer builds run them too).
TEST(Table2Chart, RecordsAndTextsOfAnyBytesGiveAStatus)
{
    std::mt19937 rng(84);
    for (int round = 0; round < 200; ++round) {
        std::vector<uint8_t> input{uint8_t(rng() & 7)};
        const int chunks = 1 + int(rng() % 6);
        for (int c = 0; c < chunks; ++c) {
            const uint8_t tag = uint8_t(rng() % 15), key = uint8_t(rng());
            const size_t length = rng() % 3 == 0 ? rng() % 300 : size_t(16 * (1 + rng() % 2));
            input.insert(input.end(), {tag, key, uint8_t(length & 0xFF), uint8_t(length >> 8)});
            for (size_t i = 0; i < length; ++i)
                input.push_back(uint8_t(rng() % 4 == 0 ? 0xFF : rng()));
        }
        EXPECT_GE(fuzz_chart::BuildTableInput(input.data(), input.size()), 0) << "round " << round;
    }
}

// Each cell's text record is read as a copy while the texts are put on their base lines: a build that kept the
// copies lost some 40 handles a table, until a long session's handle table ran out.
TEST(Table2Chart, ABuildLeavesNoHandlesBehind)
{
    const uint8_t input[] = {0};
    ASSERT_GE(fuzz_chart::BuildTableInput(input, sizeof input), 0);
    const int32_t handles = LiveHandleCount();
    for (int round = 0; round < 3; ++round)
        ASSERT_GE(fuzz_chart::BuildTableInput(input, sizeof input), 0);
    EXPECT_EQ(LiveHandleCount(), handles);
}

}  // namespace
