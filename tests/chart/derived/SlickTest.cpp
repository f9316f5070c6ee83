// SlickTest.cpp - building a chart's slick from its gather entry and the sheet, and what it answers about
// the gathered ranges.
#include "chart/derived/Slick.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartStatus.h"
#include "core/CellBlock.h"
#include "core/SparseList.h"
#include "tests/chart/engine/CurrentChart.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Range { int16_t top, left, bottom, right; };

// A current chart whose data sheet holds row r, column c = 100 r + c (numbers) in rows 0-9 and columns
// 0-9, and whose gather entry the test fills item by item.
class SlickChart : public ::testing::Test {
protected:
    void SetUp() override
    {
        Handle block = CellNewHandle();
        ASSERT_TRUE(block);
        for (int16_t r = 0; r < 10; ++r)
            for (int16_t c = 0; c < 10; ++c)
                PutNumber(block, r, c, 100 * r + c);
        SheetRec& sheet = chart.book.Sheet(0);
        DeleteHandle(sheet.content);
        sheet.content = block;
        sheetId = sheet.id;
        ClearListItem(Gather(), 0, -kId);   // CurrentChart's header-only entry
        ASSERT_NE(NewListItem(Gather(), 0, kListKindBS, -kId), 0);
    }
    void TearDown() override
    {
        DeleteSlick();
        EndCellsInPlace();
        theChartID = -1;
    }

    static void PutNumber(Handle block, int16_t row, int16_t column, double number)
    {
        CellValueRec value{};
        value.flags = kCellNumber;
        value.n.number = number;
        ASSERT_EQ(CellBufferSet(block, &value, row, column), noErr);
    }
    Handle Gather() const { return chart.book.Book().gatherList; }
    int32_t Entry() const { return GetItemOffset(Gather(), 0, -kId); }

    void Header(int16_t seriesCount)
    {
        const int16_t header[9] = {seriesCount, 0, 0x3, sheetId, 1, 0, 0, 0, 0};
        ASSERT_EQ(SetListItem(Gather(), Entry(), 1, header, sizeof header), noErr);
    }
    // An item of ranges; count overrides the stored count.
    static constexpr int16_t kRangeCount = INT16_MIN;
    void Item(int16_t id, std::vector<Range> ranges, int16_t count = kRangeCount)
    {
        std::vector<int16_t> words = {count == kRangeCount ? int16_t(ranges.size()) : count};
        for (const Range& r : ranges)
            words.insert(words.end(), {sheetId, 0, r.top, r.left, r.bottom, r.right});
        ASSERT_EQ(SetListItem(Gather(), Entry(), id, words.data(), int32_t(words.size() * 2)), noErr);
    }
    // Makes the chart current with these general flags.
    void MakeCurrent(uint32_t flags, int16_t chartType = 2)
    {
        GeneralRec general{};
        general.chartType = chartType;
        general.flags = flags;
        ASSERT_EQ(SetListItem(chart.formatList, 0, 1, &general, sizeof general), noErr);
        theChartID = -1;
        ASSERT_EQ(SetFormatGlobals(kId), noErr);
    }

    SlickFormEntryRec Form(int16_t id)
    {
        SlickFormEntryRec entry{};
        EXPECT_EQ(GetFormEntry(GetSlickForm(), id, &entry), noErr) << std::hex << id;
        return entry;
    }
    // The slick cell's number; -1 for an empty cell, -2 when outside the block.
    double Cell(int16_t row, int16_t column)
    {
        CellValueRec value{};
        OSErr err = CellGet(GetSlickCells(), &value, row, column);
        if (err == kCellOutside)
            return -2;
        EXPECT_EQ(err, noErr);
        return (value.flags & kCellNumber) ? value.n.number : -1;
    }

    static constexpr int16_t kId = test_support::CurrentChart::kId;
    test_support::CurrentChart chart;
    int16_t sheetId = 0;
};

TEST_F(SlickChart, CopiesEachKindToItsPlaceAndIndexesIt)
{
    Header(2);
    Item(0x1001, {{1, 1, 3, 1}});
    Item(0x1002, {{1, 2, 3, 2}});
    Item(0x2000, {{1, 0, 3, 0}});
    Item(0x4000, {{0, 1, 0, 2}});
    Item(0x6000, {{0, 0, 0, 0}});
    MakeCurrent(0);
    ASSERT_EQ(InitSlick(kId, 1), noErr);

    SlickHeaderRec header{};
    ASSERT_EQ(GetListItem(GetSlickForm(), 0, 1, &header, sizeof header), noErr);
    EXPECT_EQ(header.seriesCount, 2);
    // A sorted list of its six items: no slot for every id from 1 to 0x6000.
    EXPECT_EQ(GetListType(GetSlickForm(), 0, 0), kListKindBS);
    EXPECT_LT(GetHandleSize(GetSlickForm()), 256);
    struct Want { int16_t id, along, row, column, count; };
    const Want wants[] = {{0x1001, 0, 1, 1, 3}, {0x1002, 0, 1, 2, 3}, {0x2000, 0, 1, 0, 3},
                          {0x4000, 1, 0, 1, 2}, {0x6000, 0, 0, 0, 1}};
    for (const Want& w : wants) {
        SlickFormEntryRec e = Form(w.id);
        EXPECT_EQ(e.runsAlongRow, w.along) << std::hex << w.id;
        EXPECT_EQ(e.firstRow, w.row) << std::hex << w.id;
        EXPECT_EQ(e.firstColumn, w.column) << std::hex << w.id;
        EXPECT_EQ(e.valueCount, w.count) << std::hex << w.id;
    }
    EXPECT_EQ(Cell(3, 2), 302);
    EXPECT_EQ(Cell(2, 0), 200) << "category label";
    EXPECT_EQ(Cell(0, 2), 2) << "series name";
    EXPECT_EQ(Cell(0, 0), 0) << "corner";
}

TEST_F(SlickChart, StripsReadDownColumnsOrAlongTheTopRowAndConcatenate)
{
    Header(1);
    Item(0x1001, {{2, 3, 4, 3}, {5, 1, 9, 3}});   // a column strip of 3, then a row strip of 3 (bottom unused)
    MakeCurrent(0);
    ASSERT_EQ(InitSlick(kId, 1), noErr);
    EXPECT_EQ(Form(0x1001).valueCount, 6);
    const double want[] = {203, 303, 403, 501, 502, 503};
    for (int16_t k = 0; k < 6; ++k)
        EXPECT_EQ(Cell(int16_t(1 + k), 1), want[k]) << k;
}

TEST_F(SlickChart, ASeriesGroupOfThreeColumnsTakesItsPositions)
{
    Header(2);
    Item(0x1002, {{1, 1, 2, 1}});
    Item(0x1302, {{1, 2, 2, 2}});
    Item(0x1602, {{1, 3, 2, 3}});
    MakeCurrent(kGeneralFlagHasX | kGeneralFlagHasZ);
    ASSERT_EQ(InitSlick(kId, 1), noErr);
    EXPECT_EQ(Form(0x1002).firstColumn, 4);
    EXPECT_EQ(Form(0x1302).firstColumn, 5);
    EXPECT_EQ(Form(0x1602).firstColumn, 6);
    EXPECT_EQ(Cell(2, 6), 203);
}

TEST_F(SlickChart, ErrorBarsFollowTheSeriesColumnsAndSkipEmptyRanges)
{
    // Column 9 rows 1-9 hold numbers; column 12 lies beyond the sheet's block: empty.
    Header(3);
    Item(0x1001, {{1, 1, 3, 1}});
    Item(0x3001, {{1, 9, 3, 9}, {1, 12, 3, 12}});
    MakeCurrent(kGeneralFlagHasX);   // two columns per series
    theNumSeries = 3;
    ASSERT_EQ(InitSlick(kId, 1), noErr);
    EXPECT_EQ(Form(0x3001).firstColumn, 7) << "3 series of 2 columns: the first free column";
    EXPECT_EQ(Form(0x3001).firstRow, 1);
    EXPECT_EQ(Form(0x3001).valueCount, 3) << "the empty range adds nothing when cells are copied";
    EXPECT_EQ(Cell(3, 7), 309);

    ASSERT_EQ(InitSlick(kId, 0), noErr);
    EXPECT_EQ(Form(0x3001).valueCount, 6) << "the form alone counts every range";
    EXPECT_EQ(Form(0x3001).firstColumn, 1);

    theNumSeries = 128;   // 128 x 2 + 1 = 257
    EXPECT_EQ(InitSlick(kId, 1), kChartErrSlickRange);
    SlickRec none{};
    GetSlick(&none);
    EXPECT_EQ(none.form, nullptr) << "a failed build leaves no slick";
    EXPECT_EQ(none.cells, nullptr);
}

TEST_F(SlickChart, ErrorBarsLandPastEveryCellCopiedBeforeThem)
{
    // Series 3's column lies past the group columns the series count gives: the error bars follow it.
    Header(3);
    Item(0x1001, {{1, 1, 3, 1}});
    Item(0x1003, {{1, 2, 3, 2}});
    Item(0x3001, {{1, 9, 3, 9}});
    MakeCurrent(kGeneralFlagHasX);
    theNumSeries = 1;
    ASSERT_EQ(InitSlick(kId, 1), noErr);
    EXPECT_EQ(Form(0x1003).firstColumn, 5);
    EXPECT_EQ(Form(0x3001).firstColumn, 6);
    EXPECT_EQ(Cell(3, 6), 309);
    EXPECT_EQ(Cell(3, 5), 302);
}

TEST_F(SlickChart, CellsBeyondTheSheetAreCopiedEmpty)
{
    Header(1);
    Item(0x1001, {{1, 8, 1, 12}});   // row 1, columns 8 to 12: the block ends at column 9
    MakeCurrent(0);
    ASSERT_EQ(InitSlick(kId, 1), noErr);
    EXPECT_EQ(Form(0x1001).valueCount, 5);
    EXPECT_EQ(Cell(2, 1), 109);
    EXPECT_LT(Cell(3, 1), 0) << "column 10 of the sheet is past its block";
}

TEST_F(SlickChart, DamagedRangeListsReadOnlyWhatTheirItemsHold)
{
    Header(1);
    Item(0x1001, {{1, 1, 2, 1}}, 500);   // claims 500 ranges, holds 1
    Item(0x1002, {{1, 2, 2, 2}}, -3);
    Item(0x2000, {{5, 0, 1, 0}});        // bottom above top: no cells
    MakeCurrent(0);
    ASSERT_EQ(InitSlick(kId, 1), noErr);
    EXPECT_EQ(Form(0x1001).valueCount, 2);
    EXPECT_EQ(Form(0x1002).valueCount, 0);
    EXPECT_EQ(Form(0x2000).valueCount, 0);
}

TEST_F(SlickChart, OrganisationAndBulletChartsHaveNoSlick)
{
    Header(1);
    Item(0x1001, {{1, 1, 2, 1}});
    for (int16_t type : {kChartTypeOrg, kChartTypeBullet}) {
        MakeCurrent(0, type);
        EXPECT_EQ(InitSlick(kId, 1), noErr);
        EXPECT_EQ(GetSlickForm(), nullptr);
        EXPECT_EQ(GetSlickCells(), nullptr);
    }
}

TEST_F(SlickChart, MissingEntriesSheetsAndRangesHaveTheirStatuses)
{
    Header(1);
    MakeCurrent(0);
    EXPECT_EQ(InitSlick(kId + 1, 1), kListNoItem) << "no gather entry for the chart";
    EXPECT_EQ(InitSlick(kId, 1), kChartErrNoGatherList) << "no first range";
    EXPECT_EQ(InitSlick(kId, 0), noErr) << "the form alone needs no sheet";

    const int16_t words[7] = {1, int16_t(sheetId + 40), 0, 1, 1, 2, 1};   // a sheet the notebook lacks
    ASSERT_EQ(SetListItem(Gather(), Entry(), 0x1001, words, sizeof words), noErr);
    EXPECT_EQ(InitSlick(kId, 1), kChartErrNoGatherList);
}

TEST_F(SlickChart, FirstRangeSkipsTheHeaderAndEmptyItems)
{
    Header(1);
    Item(0x1001, {}, 0);
    Item(0x1002, {{4, 2, 6, 2}, {1, 1, 1, 1}});
    GatherRangeRec range{};
    ASSERT_EQ(GetFirstRange(Gather(), &range, Entry()), noErr);
    EXPECT_EQ(range.top, 4);
    EXPECT_EQ(range.left, 2);
    EXPECT_EQ(range.sheetId, sheetId);
}

TEST_F(SlickChart, RangeRectanglesOfASeriesOrOneOfItsCategories)
{
    Header(2);
    Item(0x1001, {{1, 1, 5, 1}, {1, 3, 5, 3}});
    Item(0x1002, {{1, 2, 5, 2}});
    Item(0x3001, {{1, 9, 5, 9}});
    MakeCurrent(0);
    auto Rects = [&](int16_t type, int16_t series, int16_t category) {
        Handle rects = NewHandle(0);
        GetRangeRectForSeriesAndCategory(kId, type, series, category, rects);
        std::vector<Range> out(GetHandleSize(rects) / 8);
        if (!out.empty())   // an empty handle and vector may have no storage at all
            std::memcpy(out.data(), *rects, out.size() * 8);
        DisposeHandle(rects);
        return out;
    };
    std::vector<Range> all = Rects(2, 1, 0);
    ASSERT_EQ(all.size(), 3u) << "both value ranges and the error-bar range";
    EXPECT_EQ(all[2].left, 9);
    std::vector<Range> seventh = Rects(2, 1, 7);
    ASSERT_EQ(seventh.size(), 1u);
    EXPECT_EQ(seventh[0].top, 2);
    EXPECT_EQ(seventh[0].left, 3);
    EXPECT_EQ(seventh[0].bottom, 2);
    EXPECT_EQ(seventh[0].right, 3);
    std::vector<Range> pie = Rects(kChartTypePie, 2, 0);
    ASSERT_EQ(pie.size(), 2u) << "series 1, category 2: its value cell and its error-bar cell";
    EXPECT_EQ(pie[0].top, 2);
    EXPECT_EQ(pie[0].left, 1);
    EXPECT_EQ(pie[1].top, 2);
    EXPECT_EQ(pie[1].left, 9);
    EXPECT_TRUE(Rects(2, 1, 0).size() && Rects(2, 4, 0).empty());
}

TEST_F(SlickChart, AnErrorBarItemJoinsTheSlickDuringTheBuild)
{
    Header(1);
    Item(0x1001, {{1, 1, 3, 1}});
    MakeCurrent(0);
    theNumSeries = 1;
    ASSERT_EQ(InitSlick(kId, 1), noErr);
    Item(0x3001, {{1, 5, 3, 5}});
    ASSERT_EQ(SetSlickFakeError(0x3001, nullptr), noErr);
    EXPECT_EQ(Form(0x3001).firstColumn, 2);
    EXPECT_EQ(Cell(1, 2), 105);
    EXPECT_EQ(SetSlickFakeError(0x3002, nullptr), kChartErrSlickRange) << "no such item";
}

// The chart's build reads the sheet's block in place when a copy would hold its cells in their places and
// nothing else; the block stays the sheet's whoever lets the slick go, and a copy is made whenever the sheet
// holds more or the slick is to be added to.
TEST_F(SlickChart, ABuildReadsTheSheetInPlaceOnlyWhenACopyWouldHoldItWhole)
{
    // As large as its cells, as a sheet read from a cells file is: the size the slick takes.
    Handle sheet = CellNewHandle();
    ASSERT_TRUE(sheet);
    ASSERT_EQ(CellSetSize(sheet, 9, 9), noErr);
    for (int16_t r = 0; r < 10; ++r)
        for (int16_t c = 0; c < 10; ++c)
            PutNumber(sheet, r, c, 100 * r + c);
    DeleteHandle(chart.book.Sheet(0).content);
    chart.book.Sheet(0).content = sheet;
    Header(9);
    for (int16_t n = 1; n <= 9; ++n)
        Item(int16_t(0x1000 + n), {{1, n, 9, n}});
    Item(0x2000, {{1, 0, 9, 0}});
    Item(0x4000, {{0, 1, 0, 9}});
    Item(0x6000, {{0, 0, 0, 0}});
    MakeCurrent(0);
    ASSERT_EQ(InitSlick(kId, kSlickCellsInPlace), noErr);
    EXPECT_EQ(GetSlickCells(), sheet);
    EXPECT_EQ(Cell(3, 2), 302);
    EXPECT_EQ(Cell(0, 9), 9) << "the last series name";
    ASSERT_EQ(InitSlick(kId, 1), noErr);
    EXPECT_NE(GetSlickCells(), sheet) << "a copy when one is asked for";
    EXPECT_EQ(Cell(3, 2), 302);

    // Made current again with a derived slick in its place, as the derived data does: the chart's slick is
    // let go after the derived one is freed, and the sheet keeps its block.
    ASSERT_EQ(InitSlick(kId, kSlickCellsInPlace), noErr);
    SlickRec own{};
    GetSlick(&own);
    ASSERT_EQ(own.cells, sheet);
    SlickRec derived{NewListHandle(kListKindBS), CellNewHandle()};
    SetSlick(&derived);
    DeleteSlick();
    ReleaseSlickCells(own.cells);
    ReleaseSlickCells(own.cells);   // let go twice on the way, as a build may: still the sheet's
    DisposeHandle(own.form);
    CellValueRec value{};
    ASSERT_EQ(CellGet(sheet, &value, 9, 9), noErr);
    EXPECT_EQ(+value.n.number, 909.0);
    ASSERT_EQ(InitSlick(kId, kSlickCellsInPlace), noErr);
    EXPECT_EQ(GetSlickCells(), sheet) << "a new build reads the block in place again";

    // An error-bar item added to the slick: the slick takes a copy of its own first.
    theNumSeries = 9;
    Item(0x3001, {{1, 5, 3, 5}});
    const int32_t sheetCells = CellGetSize(sheet);
    const Size sheetBytes = GetHandleSize(sheet);
    ASSERT_EQ(SetSlickFakeError(0x3001, nullptr), noErr);
    EXPECT_NE(GetSlickCells(), sheet);
    EXPECT_EQ(Cell(1, Form(0x3001).firstColumn), 105);
    EXPECT_EQ(CellGetSize(sheet), sheetCells);
    EXPECT_EQ(GetHandleSize(sheet), sheetBytes) << "the sheet's block is left as it was";
    ASSERT_EQ(InitSlick(kId, kSlickCellsInPlace), noErr);
    EXPECT_NE(GetSlickCells(), sheet) << "error bars land past the series: never in place";
    ClearListItem(Gather(), Entry(), 0x3001);

    // A column of the sheet in no gathered range, and the copy is made.
    ClearListItem(Gather(), Entry(), 0x1009);
    Item(0x4000, {{0, 1, 0, 8}});
    Header(8);
    ASSERT_EQ(InitSlick(kId, kSlickCellsInPlace), noErr);
    EXPECT_NE(GetSlickCells(), sheet);
    EXPECT_EQ(Cell(5, 9), -2) << "outside the slick";
}

}  // namespace
