// ChartFixture.h - charts of a test's document (a NotebookFixture): chart-list items, chart data records in
// the info list and gather entries, made through the notebook's own lists. The destructor disposes of the
// format and data-type lists every chart-list item holds (those the test made and any copies made since),
// the slick, the stacked maxima, the X sort and the tick list, and forgets the current chart.
//
// A data chart (AddDataChart) is what chart creation leaves for a sheet laid out as the chart engine reads
// it: the document's first data sheet holds a cell block with the series names in row 0 from column 1, the
// categories in column 0 from row 1 and series s's numbers in column s below its name; the chart's gather
// entry (keyed minus the chart id) holds the 18-byte header (item 1), one column range per series
// (0x1001 ...), the category labels (0x2000) and the series names (0x4000); its chart-list item has the
// default plot frame (12800, 12800, 76800, 76800) and a format list holding part 1 (chart type and flags)
// and an empty dirty record (part 131).
// RunPass1 then makes the chart current and runs the chart build's counting steps and the first data pass.
#pragma once

#include "chart/derived/Slick.h"
#include "chart/engine/ChartData.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/DataPass.h"
#include "chart/engine/Summations.h"
#include "chart/objects/ChartObjects.h"
#include "chart/types2d/Overlay.h"
#include "core/CellBlock.h"
#include "core/SparseList.h"
#include "tests/support/NotebookFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace test_support {

// One cell of a test data sheet: a number (NaN and infinities included), a text, or nothing.
struct SheetCell {
    enum Kind { kEmpty, kNumber, kText } kind = kEmpty;
    double number = 0;
    std::string text;

    SheetCell() = default;
    SheetCell(double value) : kind(kNumber), number(value) {}
    SheetCell(int value) : kind(kNumber), number(value) {}
    SheetCell(const char* value) : kind(kText), text(value) {}

    static SheetCell NaN() { return SheetCell(std::numeric_limits<double>::quiet_NaN()); }
    static SheetCell Infinity() { return SheetCell(std::numeric_limits<double>::infinity()); }
};

class ChartFixture {
public:
    explicit ChartFixture(NotebookFixture& book) : book(book) {}
    ~ChartFixture()
    {
        CleanXSort();
        if (theXSort.table)
            DisposeHandle(theXSort.table);
        theXSort = XSortRec{};
        CleanStackedMax();
        DeleteSlick();
        // The tick list a test's steps made, freed as every chart build frees it when it ends.
        if (theTickList)
            DisposeHandle(theTickList);
        theTickList = nullptr;
        theChartID = -1;
        theDataTypeList = nullptr;
        theFormatList = nullptr;
        theChart = ChartListRec{};
        Handle list = book.Book().chartList;
        int16_t id = -32768;
        while (GetNextOffset(list, 0, &id) != 0) {
            ChartListRec chart{};
            if (GetListItem(list, 0, id, &chart, sizeof chart) != noErr)
                continue;
            DeleteHandle(chart.formatList);
            DeleteHandle(chart.dataTypeList);
        }
    }
    ChartFixture(const ChartFixture&) = delete;
    ChartFixture& operator=(const ChartFixture&) = delete;

    // Stores chart id's chart-list item: the plot frame and a format list (owned by the list from now on).
    void AddChart(int16_t id, const LargeRectRec& plotFrame = {}, Handle formatList = nullptr)
    {
        ChartListRec chart{};
        chart.formatList = formatList;
        chart.plotFrame = plotFrame;
        EXPECT_EQ(SetListItem(book.Book().chartList, 0, id, &chart, sizeof chart), noErr);
    }

    // Stores a chart data record: drawn in drawing 1, fed by the document's first data sheet unless the
    // record says otherwise; its chart-list copy is the chart's item when there is one.
    void AddData(ChartDataRec record)
    {
        if (record.drawingId == 0)
            record.drawingId = 1;
        if (record.sheetId == 0)
            record.sheetId = book.Sheet(0).id;
        GetListItem(book.Book().chartList, 0, record.chartId, &record.chartList, sizeof record.chartList);
        EXPECT_EQ(AddChartData(&record), noErr);
    }

    // Makes chart id's gather entry (the sub-list keyed by minus the id) with items of the given bytes.
    void AddGather(int16_t id, std::initializer_list<std::pair<int16_t, std::string_view>> items)
    {
        Handle gather = book.Book().gatherList;
        ASSERT_NE(NewListItem(gather, 0, kListKindBS, int16_t(-id)), 0);
        for (auto [key, bytes] : items) {
            int32_t entry = GetItemOffset(gather, 0, int16_t(-id));
            ASSERT_EQ(SetListItem(gather, entry, key, bytes.data(), int32_t(bytes.size())), noErr);
        }
    }

    // Puts a cell block with these rows (row 0 first) into the document's first data sheet.
    void SetDataSheet(const std::vector<std::vector<SheetCell>>& rows)
    {
        Handle block = CellNewHandle();
        ASSERT_TRUE(block);
        size_t columns = 1;
        for (const auto& row : rows)
            columns = std::max(columns, row.size());
        ASSERT_EQ(CellSetSize(block, int16_t(std::max<size_t>(rows.size(), 1) - 1), int16_t(columns - 1)), noErr);
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c)
                ASSERT_EQ(PutCell(block, rows[r][c], int16_t(r), int16_t(c)), noErr) << r << ", " << c;
        SheetRec& sheet = book.Sheet(0);
        DeleteHandle(sheet.content);
        sheet.content = block;
    }

    // A sheet of the usual layout: series names "S1" ... in row 0, categories "C1" ... in column 0, and
    // values[category - 1][series - 1] below.
    void SetSeriesSheet(const std::vector<std::vector<SheetCell>>& values)
    {
        std::vector<std::vector<SheetCell>> rows(values.size() + 1);
        const size_t series = values.empty() ? 0 : values[0].size();
        rows[0].push_back(SheetCell());
        for (size_t s = 1; s <= series; ++s)
            rows[0].push_back(SheetCell(("S" + std::to_string(s)).c_str()));
        for (size_t c = 1; c <= values.size(); ++c) {
            rows[c].push_back(SheetCell(("C" + std::to_string(c)).c_str()));
            for (const SheetCell& cell : values[c - 1])
                rows[c].push_back(cell);
        }
        SetDataSheet(rows);
    }

    // Chart id's chart-list item, format list (part 1: chart type and flags) and gather entry for a sheet of
    // |series| series of |categories| categories in the usual layout.
    void AddDataChart(int16_t id, int16_t chartType, uint32_t flags, int16_t series, int16_t categories)
    {
        Handle formats = NewListHandle(kListKindBS);
        ASSERT_TRUE(formats);
        GeneralRec general{};
        general.chartType = chartType;
        general.flags = flags;
        ASSERT_EQ(SetListItem(formats, 0, 1, &general, sizeof general), noErr);
        DirtyRec dirty{};
        ASSERT_EQ(SetListItem(formats, 0, 131, &dirty, sizeof dirty), noErr);
        AddChart(id, LargeRectRec{12800, 12800, 76800, 76800}, formats);

        const int16_t sheet = book.Sheet(0).id;
        int16_t header[9] = {series, 0, 0x1 | 0x2, sheet, 1, 0, 0, categories, series};
        std::vector<std::pair<int16_t, std::string>> items;
        items.push_back({1, std::string(reinterpret_cast<const char*>(header), sizeof header)});
        for (int16_t s = 1; s <= series; ++s)
            items.push_back({int16_t(0x1000 + s), Range(sheet, 1, s, categories, s)});
        items.push_back({0x2000, Range(sheet, 1, 0, categories, 0)});
        items.push_back({0x4000, Range(sheet, 0, 1, 0, series)});
        Handle gather = book.Book().gatherList;
        ASSERT_NE(NewListItem(gather, 0, kListKindBS, int16_t(-id)), 0);
        for (const auto& [key, bytes] : items) {
            int32_t entry = GetItemOffset(gather, 0, int16_t(-id));
            ASSERT_EQ(SetListItem(gather, entry, key, bytes.data(), int32_t(bytes.size())), noErr);
        }
    }

    // Stores a record of the chart's format list (a positive part id: level 1; a negative one: under the
    // part's sub-list, keyed by series), straight into the list.
    void StorePart(int16_t id, int16_t partId, int16_t series, const void* record, int32_t size)
    {
        ChartListRec chart{};
        ASSERT_EQ(GetListItem(book.Book().chartList, 0, id, &chart, sizeof chart), noErr);
        if (partId > 0) {
            ASSERT_EQ(SetListItem(chart.formatList, 0, partId, record, size), noErr);
            return;
        }
        if (GetItemOffset(chart.formatList, 0, partId) == 0) {
            ASSERT_NE(NewListItem(chart.formatList, 0, kListKindBS, partId), 0);
        }
        int32_t sub = GetItemOffset(chart.formatList, 0, partId);
        ASSERT_EQ(SetListItem(chart.formatList, sub, series, record, size), noErr);
    }

    // The chart build's steps up to and including the first data pass, in its order: the chart's list
    // record, format list, general record and type, the slick with cells, the gather offset, the chart
    // record, the data-type list, the counts, the overlay state and DoPass1. The first failing step's status.
    OSErr RunPass1(int16_t id)
    {
        theChartID = id;
        theChartList = GetChartList();
        theGatherList = GetGatherList();
        OSErr status = GetListItem(theChartList, 0, id, &theChart, sizeof theChart);
        if (status != 0)
            return status;
        theFormatList = theChart.formatList;
        theDataTypeList = theChart.dataTypeList;
        status = SetGeneral();
        theChartType = theGeneral.chartType;
        if (status == 0)
            status = InitSlick(id, 1);
        if (status == 0)
            status = SetGatherOffset();
        if (status == 0)
            status = SetChart();
        if (status == 0)
            status = SetDataTypeList(theChartType);
        if (status == 0)
            status = SetNumSeries();
        if (status == 0)
            status = InitOverlayTemp();
        if (status == 0)
            status = SetNumCategories();
        if (status == 0)
            status = DoPass1();
        return status;
    }

    // The data-type entry of a kind after the pass.
    DataTypeEntryRec DataType(int16_t kind) const
    {
        DataTypeEntryRec entry{};
        EXPECT_EQ(GetListItem(theDataTypeList, 0, kind, &entry, sizeof entry), noErr);
        return entry;
    }

    NotebookFixture& book;

private:
    static std::string Range(int16_t sheet, int16_t top, int16_t left, int16_t bottom, int16_t right)
    {
        int16_t range[7] = {1, sheet, 0, top, left, bottom, right};
        return std::string(reinterpret_cast<const char*>(range), sizeof range);
    }

    static OSErr PutCell(Handle block, const SheetCell& cell, int16_t row, int16_t column)
    {
        if (cell.kind == SheetCell::kEmpty)
            return noErr;
        CellValueRec value{};
        if (cell.kind == SheetCell::kNumber) {
            value.flags = kCellNumber;
            value.n.number = cell.number;
        } else {
            value.flags = kCellText;
            std::strncpy(value.text, cell.text.c_str(), sizeof value.text - 1);
        }
        return CellSet(block, &value, row, column);
    }
};

}  // namespace test_support
