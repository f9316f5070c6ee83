// The chart advisor: the truth function, scoring on a fixture table, the suggestions, the shipped table's
// outcomes, measuring the data, and its dialog from the change-chart-type dialog.
#include "chart/objects/chooser/ChangeChartType.h"
#include "chart/objects/chooser/ChartAdvisor.h"
#include "chart/objects/chooser/TemplateCollection.h"
#include "chart/objects/SelectedChart.h"
#include "shell/ChartCommands.h"
#include "shell/preferences/Preferences.h"
#include "tests/chart/objects/ChartDocument.h"
#include "tests/support/ScopedEnv.h"
#include "toolbox/display/headless/HeadlessModalScript.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <set>
#include <vector>

using namespace test_support;

namespace {

// A table in which every type scores alike: four soft rules that always hold, value limit 100, business
// data, flat, medium amount, any category order, wanting labels.
std::vector<BaseChartAttrRec> NeutralRows()
{
    std::vector<BaseChartAttrRec> rows(76);
    for (int i = 0; i < 76; ++i) {
        BaseChartAttrRec& r = rows[size_t(i)];
        r.chartType = int16_t(i + 1);
        for (BaseRule& rule : r.rules)
            rule = BaseRule{1, 0, 0};
        r.valueLimit = 100;
        r.dataKind = 2;
        r.dimension = 1;
        r.answer3 = 2;
        r.sourceValue = 1;
        r.answer5 = 3;
        r.labelWish = 1;
        r.dateValue = 2;
    }
    return rows;
}

std::vector<char> TableFile(const std::vector<BaseChartAttrRec>& rows)
{
    std::vector<char> bytes(2 + rows.size() * sizeof(BaseChartAttrRec));
    const int16_t n = int16_t(rows.size());
    std::memcpy(bytes.data(), &n, 2);
    std::memcpy(bytes.data() + 2, rows.data(), rows.size() * sizeof(BaseChartAttrRec));
    return bytes;
}

std::set<int16_t> gKept;
int16_t KeepListed(const TemplateDesc* t, int16_t) { return gKept.count(t->chartType) ? 1 : 0; }

// The document's data, a collection of the listed types (all when empty) and a table: from rows, or the
// shipped resource table.
struct Advisor : ChartDocument {
    explicit Advisor(std::initializer_list<int16_t> types = {}, const std::vector<BaseChartAttrRec>* rows = nullptr)
    {
        DeleteChartAdvisor();
        ChartProtoSheetID = -1;
        gKept = types;
        EXPECT_EQ(ConstructChartMenu(gKept.empty() ? nullptr : KeepListed, 0), 1);
        if (rows) {
            const std::vector<char> file = TableFile(*rows);
            EXPECT_EQ(ReadBaseChartTable(file.data(), int32_t(file.size())), 0);
        } else {
            EXPECT_EQ(UseDefaultCAS(), 1);
        }
        EXPECT_EQ(InitChartAdvisor(), 1);
    }
    ~Advisor()
    {
        DeleteChartAdvisor();
        TossChartMenu();
        ChartProtoSheetID = -1;
    }
    // The data measures of the worked example.
    static ChartDataInfo Worked()
    {
        ChartDataInfo d{};
        d.categoryCount = 10;
        d.seriesCount = 2;
        d.valueCount = 20;
        d.categoryLabels = 1;
        d.shape = 3;
        d.timeKind = 1;
        d.patternFlags = 0x58;
        return d;
    }
    int16_t TypeOfSuggestion(int16_t i) const
    {
        return reinterpret_cast<const TemplateDesc*>(*ChartFiller.handle)[sugChartIndex[i]].chartType;
    }
    ChartTypeListEntry& EntryOfType(int16_t type) const
    {
        for (int16_t i = 0; i < numOfChartTypes; ++i)
            if (reinterpret_cast<const TemplateDesc*>(*ChartFiller.handle)[(*ctlHdl)[i].templateIndex].chartType == type)
                return (*ctlHdl)[i];
        return (*ctlHdl)[0];
    }
};

ChartAdvisorSettings Answers(int16_t a1, int16_t a2, int16_t a3, int16_t a4, int16_t a5, int32_t mask = 0)
{
    return ChartAdvisorSettings{{a1, a2, a3, a4, a5}, mask};
}

}  // namespace

TEST(ChartAdvisor, TheTruthFunction)
{
    struct Case { int16_t op, a, b, want; };
    const Case cases[] = {{5, 4, 6, 0},   {5, 4, 4, 100}, {5, 4, 9, -100}, {9, 4, 2, 0},   {6, 2, 8, -100},
                          {6, 1, 3, 0},   {6, 4, 1, -200}, {3, 3, 9, 100}, {3, 0, 5, 0},   {12, 1, 1, 0},
                          {0, 9, 9, 100}, {1, 5, 4, 100}, {1, 5, 5, 0},    {2, 3, 3, 100}, {4, 3, 3, 0},
                          {7, 4, 2, 0},   {7, 0, 0, -100}, {8, 4, 4, 100}, {8, 4, 6, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(GetTruth(c.op, c.a, c.b), c.want) << c.op << " " << c.a << " " << c.b;
    EXPECT_EQ(MulDiv(200, 3, 0), 0);
    EXPECT_EQ(MulDiv(-200, 3, 7), -85) << "truncated toward zero";
}

// The worked column score, and answer 1 = 2 against the data kinds 1, 2, 4 and 8.
TEST(ChartAdvisor, ScoresAColumnTemplateAsTheWorkedExample)
{
    std::vector<BaseChartAttrRec> rows = NeutralRows();
    Advisor advisor({kChartTypeColumn}, &rows);
    const ChartDataInfo data = Advisor::Worked();
    const ChartAdvisorSettings answers = Answers(2, 1, 2, 1, 1);
    ChartTypeListEntry entry = (*ctlHdl)[0];
    CalcChartValue(&answers, &data, &entry, 0);
    EXPECT_EQ(entry.score, 1500);
    const int16_t kinds[4][2] = {{1, 0}, {2, 500}, {4, -500}, {8, -500}};
    for (const auto& k : kinds) {
        (*bctaHdl)[1].dataKind = k[0];
        CalcChartValue(&answers, &data, &entry, 0);
        EXPECT_EQ(entry.score, 1000 + k[1]) << "data kind " << k[0];
    }
    // A hard rule that fails removes the template; the same rule soft only costs its value.
    (*bctaHdl)[1].dataKind = 2;
    (*bctaHdl)[1].rules[2] = BaseRule{0, 6, 9};   // category count 10 is one away: 0 points
    CalcChartValue(&answers, &data, &entry, 0);
    EXPECT_EQ(entry.score, 0);
    (*bctaHdl)[1].rules[2].soft = 1;
    CalcChartValue(&answers, &data, &entry, 0);
    EXPECT_EQ(entry.score, 1400);
}

// Three templates tied at the top come out in the order of their tie bonuses 10, 5, 0.
TEST(ChartAdvisor, TiesAreBrokenByTheTieBonus)
{
    std::vector<BaseChartAttrRec> rows = NeutralRows();
    rows[0].tieBonus = 5;    // Bar
    rows[1].tieBonus = 0;    // Column
    rows[2].tieBonus = 10;   // Line
    Advisor advisor({1, 2, 3}, &rows);
    cadi = Advisor::Worked();
    ChartAdvisorSettings answers = Answers(2, 1, 2, 1, 1);
    EXPECT_EQ(CalcChartAdvisor(&answers, 0), 1);
    ASSERT_EQ(numOfSuggestions, 3);
    EXPECT_EQ(advisor.TypeOfSuggestion(0), 3);
    EXPECT_EQ(advisor.TypeOfSuggestion(1), 1);
    EXPECT_EQ(advisor.TypeOfSuggestion(2), 2);
    EXPECT_EQ(sugChartScores[0], 1510);
    EXPECT_EQ(sugChartPICTs[0], 1003);
    EXPECT_EQ(CalcChartAdvisor(&answers, 0), 0) << "nothing changed";
}

// The best scoring 1000, a template of 250 is suggested and one of 249 is not; twelve alike give ten.
TEST(ChartAdvisor, SuggestsAtMostTenWithinAQuarterOfTheBest)
{
    std::vector<BaseChartAttrRec> rows = NeutralRows();
    rows[0].labelWish = 0;                  // Bar: 1300 - 100 - 100 - 100 = 1000
    rows[0].answer3 = 1;
    rows[0].rules[0] = BaseRule{1, 6, 3};
    rows[1].dataKind = 4;                   // Column: 1300 - 1000 - 50 = 250
    rows[1].rules[2] = BaseRule{1, 9, 133};
    rows[2].dataKind = 4;                   // Line: 1300 - 1000 - 51 = 249
    rows[2].rules[2] = BaseRule{1, 9, 134};
    {
        Advisor advisor({1, 2, 3}, &rows);
        cadi = Advisor::Worked();
        cadi.categoryCount = 100;
        ChartAdvisorSettings answers = Answers(2, 1, 2, 1, 3);
        CalcChartAdvisor(&answers, 0);
        EXPECT_EQ(advisor.EntryOfType(1).score, 1000);
        EXPECT_EQ(advisor.EntryOfType(2).score, 250);
        EXPECT_EQ(advisor.EntryOfType(3).score, 249);
        ASSERT_EQ(numOfSuggestions, 2);
        EXPECT_EQ(advisor.TypeOfSuggestion(0), 1);
        EXPECT_EQ(advisor.TypeOfSuggestion(1), 2);
    }
    std::vector<BaseChartAttrRec> neutral = NeutralRows();
    Advisor twelve({1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 14, 16}, &neutral);
    cadi = Advisor::Worked();
    ChartAdvisorSettings answers = Answers(2, 1, 2, 1, 1);
    CalcChartAdvisor(&answers, 0);
    EXPECT_EQ(numOfSuggestions, 10);
}

// The plot dialog's mode: every template that passes scores 300, ordered by chart category, then type.
TEST(ChartAdvisor, OrdersTheGalleryByCategoryAndType)
{
    std::vector<BaseChartAttrRec> rows = NeutralRows();
    rows[0].category = 2;
    rows[1].category = 1;
    rows[2].category = 1;
    rows[3].dimension = 2;   // Area: dropped by the dimension asked for
    Advisor advisor({1, 2, 3, 4}, &rows);
    ChartAdvisorSettings gallery = Answers(-2, 1, 2, 1, 3, -1);
    EXPECT_EQ(SortPlotGallery(&gallery), 3);
    const int16_t want[3] = {2, 3, 1};
    for (int16_t i = 0; i < 3; ++i) {
        EXPECT_EQ((*ctlHdl)[i].score, 300);
        EXPECT_EQ(reinterpret_cast<const TemplateDesc*>(*ChartFiller.handle)[(*ctlHdl)[i].templateIndex].chartType, want[i]);
    }
    EXPECT_EQ((*ctlHdl)[3].score, 0);
}

// Tables that cannot be used are refused whole: a wrong size, too many rows, no row 14, an operator or a
// chart type out of range; the resource table stays.
TEST(ChartAdvisor, RefusesBadTables)
{
    std::vector<BaseChartAttrRec> rows = NeutralRows();
    Advisor advisor({kChartTypeColumn}, &rows);
    const int16_t held = numOfBaseChartTypes;
    auto refused = [&](std::vector<BaseChartAttrRec> bad, int extraBytes = 0) {
        std::vector<char> file = TableFile(bad);
        file.resize(file.size() + size_t(extraBytes));
        return ReadBaseChartTable(file.data(), int32_t(file.size())) != 0 && numOfBaseChartTypes == held;
    };
    EXPECT_TRUE(refused(rows, 1));
    EXPECT_TRUE(refused(rows, -1));
    EXPECT_TRUE(refused(std::vector<BaseChartAttrRec>(rows.begin(), rows.begin() + 14)));
    std::vector<BaseChartAttrRec> many = rows;
    many.insert(many.end(), rows.begin(), rows.begin() + 2);
    EXPECT_TRUE(refused(many));
    std::vector<BaseChartAttrRec> op = rows;
    op[40].rules[3].op = 10;
    EXPECT_TRUE(refused(op));
    std::vector<BaseChartAttrRec> type = rows;
    type[3].chartType = 77;
    EXPECT_TRUE(refused(type));
    int16_t lying = 70;   // a count that does not agree with the bytes
    std::vector<char> file = TableFile(rows);
    std::memcpy(file.data(), &lying, 2);
    EXPECT_NE(ReadBaseChartTable(file.data(), int32_t(file.size())), 0);
    EXPECT_EQ(ReadBaseChartTable(nullptr, 0), 1);
    std::vector<BaseChartAttrRec> fifteen(rows.begin(), rows.begin() + 15);
    file = TableFile(fifteen);
    EXPECT_EQ(ReadBaseChartTable(file.data(), int32_t(file.size())), 0) << "rows up to 14 are enough";
    EXPECT_EQ(numOfBaseChartTypes, 15);
}

namespace {

// A document whose first sheet holds rows (row 0 first) and whose selection is sel; series down columns
// unless across.
struct Measured : ChartDocument {
    Measured(const std::vector<std::vector<SheetCell>>& rows, CellRect sel, bool across = false)
    {
        ChartProtoSheetID = -1;
        charts.SetDataSheet(rows);
        SheetRec& sheet = book.Sheet(0);
        sheet.flags = across ? (sheet.flags & ~kSheetFlagSeriesInColumns) : (sheet.flags | kSheetFlagSeriesInColumns);
        SelectCells(sel);
        found = true;
        CharacterizeChartData(&found);
    }
    ~Measured() { ChartProtoSheetID = -1; }
    // Cell (row, column) made a number with format.
    void Format(int16_t row, int16_t column, double value, uint16_t format, uint8_t flags = kCellNumber)
    {
        CellValueRec cell{};
        cell.flags = uint8_t(flags | kCellFormatted);
        cell.n.number = value;
        cell.n.format = int16_t(format);
        ASSERT_EQ(CellBufferSet(book.Sheet(0).content, &cell, row, column), noErr);
    }
    bool found = false;
};

std::vector<std::vector<SheetCell>> Block(const std::vector<std::string>& labels, const std::vector<std::vector<double>>& values)
{
    std::vector<std::vector<SheetCell>> rows(labels.size() + 1);
    rows[0].push_back(SheetCell());
    for (size_t s = 0; s < values[0].size(); ++s)
        rows[0].push_back(SheetCell(("S" + std::to_string(s + 1)).c_str()));
    for (size_t c = 0; c < labels.size(); ++c) {
        rows[c + 1].push_back(SheetCell(labels[c].c_str()));
        for (double v : values[c])
            rows[c + 1].push_back(SheetCell(v));
    }
    return rows;
}

std::vector<std::string> Labels(const char* stem, int n)
{
    std::vector<std::string> out;
    for (int i = 1; i <= n; ++i)
        out.push_back(stem + std::to_string(i));
    return out;
}

}  // namespace

// The eleven by three block: ten categories of two series with text labels; the same block with the
// series along the rows.
TEST(ChartAdvisor, MeasuresABlockWithLabels)
{
    const ScopedEnv time("LC_TIME", "C.UTF-8");
    std::vector<std::vector<double>> values(10, std::vector<double>{1, 2});
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = {double(i), double(2 * i + 1)};
    {
        Measured m(Block(Labels("Region ", 10), values), CellRect{0, 0, 10, 2});
        EXPECT_TRUE(m.found);
        EXPECT_EQ(cadi.categoryCount, 10);
        EXPECT_EQ(cadi.seriesCount, 2);
        EXPECT_EQ(+cadi.valueCount, 20);
        EXPECT_EQ(cadi.categoryLabels, 1);
        EXPECT_EQ(cadi.textCategories, 1);
        EXPECT_EQ(cadi.seriesNames, 1);
        EXPECT_EQ(cadi.sizeClass, 1);
        EXPECT_EQ(cadi.shape, 3);
        EXPECT_EQ(cadi.style, 8);
        EXPECT_FALSE(cadi.patternFlags & kPatternNegative);
    }
    Measured across(Block(Labels("Region ", 10), values), CellRect{0, 0, 10, 2}, true);
    EXPECT_EQ(cadi.categoryCount, 2);
    EXPECT_EQ(cadi.seriesCount, 10);
}

// Month abbreviations are dates; times of day with a colon are not; an empty whole column gives the
// defaults and marks the chart for the plot dialog.
TEST(ChartAdvisor, MeasuresDatesTimesAndEmptySelections)
{
    const ScopedEnv time("LC_TIME", "C.UTF-8");
    const std::vector<std::vector<double>> values(4, std::vector<double>{3, 4});
    {
        Measured m(Block({"Jan", "Feb", "Mar", "Apr"}, values), CellRect{0, 0, 4, 2});
        EXPECT_EQ(cadi.timeKind, 3);
        EXPECT_EQ(cadi.style, 2);
        EXPECT_EQ(cadi.textCategories, 0);
    }
    {
        Measured m(Block({"9:00", "10:00", "11:00", "12:00"}, values), CellRect{0, 0, 4, 2});
        EXPECT_TRUE(cadi.patternFlags & kPatternTimes);
        EXPECT_EQ(cadi.timeKind, 1);
    }
    Measured empty({{SheetCell()}}, CellRect{0, 3, 32000, 3});
    EXPECT_TRUE(empty.found);
    EXPECT_EQ(cadi.categoryCount, 1);
    EXPECT_EQ(cadi.seriesCount, 1);
    EXPECT_EQ(cadi.sizeClass, 3);
    EXPECT_EQ(cadi.patternFlags, 0x58);
    EXPECT_EQ(ChartProtoSheetID, -2);
}

// The hi-lo patterns: pairs, triples, open-high-low-close quadruples; a negative value marks the data.
TEST(ChartAdvisor, FindsHighLowPatterns)
{
    const ScopedEnv time("LC_TIME", "C.UTF-8");
    struct Case {
        std::vector<std::vector<double>> values;
        int16_t want;
    };
    const Case cases[] = {
        {{{5, 1}, {6, 2}, {7, 7}}, 0x08},                           // each first at least its second
        {{{5, 1, 3}, {9, 2, 2}, {4, 4, 4}}, 0x10},                  // first >= third >= second
        {{{5, 9, 1, 6}, {6, 8, 2, 5}, {3, 7, 3, 4}}, 0x40},         // open, high, low, close
        {{{5, 9, 10, 6}, {6, 8, 2, 5}, {3, 7, 3, 4}}, 0x00},        // a low above its high
        {{{1, 5}, {6, 2}, {7, 7}}, 0x00},
        {{{5, -1}, {6, 2}, {7, 7}}, 0x08 | kPatternNegative},
    };
    for (const Case& c : cases) {
        const int16_t series = int16_t(c.values[0].size());
        Measured m(Block(Labels("Day ", 3), c.values), CellRect{0, 0, 3, series});
        EXPECT_EQ(cadi.patternFlags & ~kPatternTimes, c.want) << series << " series, first " << c.values[0][0];
    }
}

// Currency values over dates: the derived answers are 2, 1, 2, 1, 1; a chosen fourth answer 1 is kept.
TEST(ChartAdvisor, DerivesTheAnswersFromTheData)
{
    std::vector<std::vector<double>> values(10, std::vector<double>{10, 20, 30});
    std::vector<std::string> labels(10, "");
    Measured m(Block(labels, values), CellRect{0, 0, 10, 3});
    for (int16_t r = 1; r <= 10; ++r) {
        m.Format(r, 0, 3.0e9 + r * 86400.0, 0x8100, kCellDate);
        for (int16_t c = 1; c <= 3; ++c)
            m.Format(r, c, 10.0 * c, 0x0102);   // currency, two digits
    }
    bool found = true;
    CharacterizeChartData(&found);
    EXPECT_EQ(+cadi.valueCount, 30);
    ChartAdvisorSettings s = Answers(1, 1, 1, 3, 3);
    UpdateCAS(&s, &cadi);
    const int16_t want[5] = {2, 1, 2, 1, 1};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(s.answers[k], want[k]) << "answer " << k + 1;

    const ChartAdvisorSettings four = Answers(4, 2, 3, 1, 2);
    InitChartAdvisorSettings(&four);
    ChartAdvisorSettings read = Answers(0, 0, 0, 0, 0);
    EXPECT_EQ(ReadChartAdvisorSettings(&read), 1);
    EXPECT_EQ(std::memcmp(read.answers, four.answers, sizeof read.answers), 0) << "answer 1 may be 4";
    // Accepted answers go to the preferences, where the next start finds them: 4 stays 4.
    UpdateChartAdvisorPrefs(&read);
    EXPECT_EQ((**currentPrefs).advisorAnswers[0], 4);
    ChartAdvisorSettings stored{};
    std::memcpy(stored.answers, (**currentPrefs).advisorAnswers, sizeof stored.answers);
    InitChartAdvisorSettings(&stored);
    ChartAdvisorSettings again = Answers(0, 0, 0, 0, 0);
    ReadChartAdvisorSettings(&again);
    EXPECT_EQ(again.answers[0], 4);
    const ChartAdvisorSettings start = Answers(1, 1, 1, 1, 2);
    InitChartAdvisorSettings(&start);
}

// The shipped table: hi-lo pairs put the high-low chart first, four open-high-low-close series the whisker
// chart; a negative value keeps pies and areas out.
TEST(ChartAdvisor, TheShippedTableSuitsTheData)
{
    const ScopedEnv time("LC_TIME", "C.UTF-8");
    struct Case {
        std::vector<std::vector<double>> values;
        int16_t first;
    };
    const Case cases[] = {
        {{{9, 1}, {8, 2}, {7, 3}, {9, 4}, {8, 1}}, 10},
        {{{5, 9, 1, 6}, {6, 8, 2, 5}, {3, 7, 3, 4}, {4, 8, 2, 6}, {5, 9, 4, 8}}, 45},
    };
    for (const Case& c : cases) {
        const int16_t series = int16_t(c.values[0].size());
        Measured m(Block(Labels("Day ", 5), c.values), CellRect{0, 0, 5, series});
        DeleteChartAdvisor();
        ASSERT_EQ(ConstructChartMenu(FilterText, 0), 1);
        ASSERT_EQ(UseDefaultCAS(), 1);
        ASSERT_EQ(InitChartAdvisor(), 1);
        ChartAdvisorSettings s = Answers(2, 3, 1, 1, 3);
        CalcChartAdvisor(&s, 1);
        ASSERT_GT(numOfSuggestions, 0);
        EXPECT_EQ(reinterpret_cast<const TemplateDesc*>(*ChartFiller.handle)[sugChartIndex[0]].chartType, c.first);
        DeleteChartAdvisor();
        TossChartMenu();
    }
    Measured negative(Block(Labels("Item ", 4), {{3}, {-2}, {5}, {4}}), CellRect{0, 0, 4, 1});
    ASSERT_EQ(ConstructChartMenu(FilterText, 0), 1);
    ASSERT_EQ(UseDefaultCAS(), 1);
    ASSERT_EQ(InitChartAdvisor(), 1);
    ChartAdvisorSettings s = Answers(2, 3, 1, 1, 3);
    CalcChartAdvisor(&s, 1);
    ASSERT_GT(numOfSuggestions, 0);
    for (int16_t i = 0; i < numOfSuggestions; ++i) {
        const int16_t t = reinterpret_cast<const TemplateDesc*>(*ChartFiller.handle)[sugChartIndex[i]].chartType;
        EXPECT_NE(t, 11);
        EXPECT_NE(t, 4);
    }
    DeleteChartAdvisor();
    TossChartMenu();
}

// From the change dialog's advisor button: the answers come from the data, a click on the third answer's
// third button re-ranks, and Use Now returns the advisor's first suggestion without remembering it; the
// answers reach the preferences.
TEST(ChartAdvisor, TheAdvisorDialogChoosesForTheChangeDialog)
{
    const ScopedEnv time("LC_TIME", "C.UTF-8");
    UpdatedChart doc;
    ASSERT_GE(doc.index, 0);
    SelectChart(doc.window.window, doc.Page(), doc.index);
    ChangeDataName[0] = 0;
    HeadlessResetInput();
    HeadlessResetModalScripts();
    HeadlessScriptModal(HeadlessModal().ClickItem(kChangeAdvisorButton).Return());
    HeadlessScriptModal(HeadlessModal().ClickItem(18).ClickItem(3));
    TemplateDesc chosen{};
    int16_t keep = 0;
    ASSERT_EQ(ChangeChartTypeDialog(kChartTypeColumn, &chosen, &keep), 1);
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    std::vector<std::string> titles;
    for (const HeadlessModalOpening& o : HeadlessModalLog())
        titles.push_back(o.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"Change Chart Type", "Chart Advisor"}));
    EXPECT_TRUE(FilterChanges(&chosen, kChartTypeColumn)) << "a type the column chart may become";
    EXPECT_EQ(std::string(reinterpret_cast<char*>(ChangeDataName + 1), ChangeDataName[0]), "Column")
        << "the advisor's choice is not remembered";
    EXPECT_EQ((**currentPrefs).advisorAnswers[2], 3);
    EXPECT_EQ((**currentPrefs).advisorAnswers[4], 2) << "unordered text categories";
    EXPECT_FALSE(bctaHdl) << "the advisor is torn down with the change dialog";
    const ChartAdvisorSettings start = Answers(1, 1, 1, 1, 2);
    InitChartAdvisorSettings(&start);
    HeadlessResetInput();
}
