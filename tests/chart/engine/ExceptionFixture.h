// ExceptionFixture.h - a current chart for the exception tests: a document (window, notebook) whose chart
// list holds one chart with a real format list (its general record and dirty record), made current with
// SetFormatGlobals; helpers store the axis-5 tick list, the level list and element records.
#pragma once

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "core/SparseList.h"
#include "tests/support/ChartFixture.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

namespace test_support {

class ExceptionChart {
public:
    static constexpr int16_t kChartId = 7;

    explicit ExceptionChart(int16_t chartType)
    {
        Handle list = NewListHandle(kListKindBS);
        GeneralRec general{};
        general.chartType = chartType;
        DirtyRec dirty{};
        EXPECT_EQ(SetListItem(list, 0, kPartGeneral, &general, sizeof general), noErr);
        EXPECT_EQ(SetListItem(list, 0, kPartDirty, &dirty, sizeof dirty), noErr);
        charts.AddChart(kChartId, DefaultPlotFrame, list);
        const int16_t header[9] = {1, 0, 3, book.Sheet(0).id, 1, 0, 0, 0, 0};   // a gather entry: its header
        charts.AddGather(kChartId, {{1, std::string_view(reinterpret_cast<const char*>(header), sizeof header)}});
        theChartID = -1;
        EXPECT_EQ(SetFormatGlobals(kChartId), noErr);
    }
    ~ExceptionChart() { theChartID = -1; }

    // The axis-5 tick list (part -231, series 5): an int16 count, then 12-byte entries.
    void SetTicks(std::initializer_list<double> values)
    {
        std::vector<uint8_t> bytes(2 + sizeof(TickEntryRec) * values.size());
        int16_t count = static_cast<int16_t>(values.size());
        std::memcpy(bytes.data(), &count, 2);
        size_t at = 2;
        for (double v : values) {
            TickEntryRec tick{};
            tick.value.value = v;
            tick.kind = 1;
            std::memcpy(bytes.data() + at, &tick, sizeof tick);
            at += sizeof tick;
        }
        StoreAt(-kPartTickListItem, 5, bytes.data(), int32_t(bytes.size()));
    }

    // The level list (part 215): one int16 level per node.
    void SetLevels(std::initializer_list<int16_t> levels)
    {
        std::vector<int16_t> v(levels);
        ASSERT_EQ(SetListItem(theFormatList, 0, kPartLevelInfoType, v.data(), int32_t(2 * v.size())), noErr);
    }

    // Stores bytes under (negative part, series) straight into the list, making the part's sub-list.
    void StoreAt(int16_t part, int16_t series, const void* bytes, int32_t size)
    {
        if (GetItemOffset(theFormatList, 0, part) == 0) {
            ASSERT_NE(NewListItem(theFormatList, 0, kListKindBS, part), 0);
        }
        int32_t sub = GetItemOffset(theFormatList, 0, part);
        ASSERT_EQ(SetListItem(theFormatList, sub, series, bytes, size), noErr);
    }

    // The size of the item at a key path of the current format list; 0 when absent.
    static int32_t ItemSize(std::initializer_list<int16_t> keys)
    {
        int32_t position = 0;
        const int16_t* k = keys.begin();
        for (; k + 1 != keys.end(); ++k) {
            int32_t off = GetItemOffset(theFormatList, position, *k);
            if (off == 0)
                return 0;
            position += off;
        }
        return GetItemSize(theFormatList, position, *k);
    }

    // An element of a chart part, with its attributes.
    static ElementRec Element(int16_t part, int16_t series, int16_t category)
    {
        ElementRec e{};
        e.partId = part;
        e.series = series;
        e.category = category;
        return e;
    }

    WindowFixture window;
    NotebookFixture book{window};
    ChartFixture charts{book};
};

}  // namespace test_support
