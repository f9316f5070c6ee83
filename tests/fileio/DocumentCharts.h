// DocumentCharts.h - the charts of the saved-document fixture: a new chart's lists of each common
// two-dimensional type and a chart of each special record family (3-D, organisation, table, contour), put
// in the notebook's chart list under ids 1, 2, ... Each list is held as the memory form carries it (the list
// walked once in memory: the room a sub-list keeps for growth dropped, every record with its memory pads),
// which is what a read gives back.
#pragma once

#include "ChartRecordsSupport.h"
#include "SpecialFormatLists.h"

#include "chart/engine/ChartData.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "fileio/chartrecords/ChartDataRecords.h"
#include "fileio/chartrecords/ChartFormatAdapter.h"
#include "fileio/lists/ListClass.h"
#include "tests/support/NotebookFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace fileio_test {

// list replaced by its contents walked through Adapter's list translation once in memory.
template <typename Adapter>
inline void SettleList(Handle list)
{
    if (!list)
        return;
    const chart_records_test::Bytes memory = HandleBytes(list);
    const chart_records_test::Result r = chart_records_test::RunThrough(
        [](QVIO::QVStream& in, QVIO::QVStream& out, QVIO::TranslationData& td) {
            QVIO::ListClass<Adapter>().Translate(in, out, td);
        },
        memory, chart_records_test::Memory(), chart_records_test::Memory());
    EXPECT_EQ(r.consumed, static_cast<int32_t>(memory.size()));
    SetHandleSize(list, static_cast<Size>(r.written.size()));
    std::memcpy(*list, r.written.data(), r.written.size());
}

// A data-type list of n part 156 records.
inline Handle FixtureDataTypeList(int16_t n, uint8_t seed)
{
    Handle list = NewListHandle(kListKindBS);
    for (int16_t i = 1; i <= n; ++i) {
        const chart_records_test::Bytes record =
            special_lists::Settled<QVIO::DataClass>(special_lists::SeededBytes(60, static_cast<uint8_t>(seed + i)));
        EXPECT_EQ(SetListItem(list, 0, i, record.data(), 60), noErr);
    }
    return list;
}

// The fixture's chart records, in chart-id order; the caller owns their lists.
inline std::vector<ChartListRec> FixtureChartRecords()
{
    std::vector<ChartListRec> charts;
    int32_t k = 0;
    for (const int16_t type : {kChartTypeColumn, kChartTypeLine, kChartTypeArea, kChartTypeScatter, kChartTypePie,
                               kChartTypePolar, kChartTypeBubble, kChartTypeQCXBar}) {
        ChartListRec c{};
        EXPECT_EQ(InitChFormat(type, &c), noErr) << "chart type " << type;
        SettleList<QVIO::ChartFormatAdapter>(c.formatList);
        if (!c.dataTypeList && k % 2 == 0)   // every other chart with the data types of its series
            c.dataTypeList = FixtureDataTypeList(static_cast<int16_t>(1 + k / 2), static_cast<uint8_t>(k));
        SettleList<QVIO::ChartDataTypeAdapter>(c.dataTypeList);
        c.plotFrame = LargeRectRec{(20 + k) * 256, 30 * 256, (300 + k) * 256, 420 * 256};
        charts.push_back(c);
        ++k;
    }
    for (Handle format : {special_lists::ThreeDimensionalChart(), special_lists::OrganisationChart(),
                          special_lists::TableChart(), special_lists::ContourChart()}) {
        SettleList<QVIO::ChartFormatAdapter>(format);
        ChartListRec c{};
        c.formatList = format;
        c.plotFrame = LargeRectRec{(20 + k) * 256, 0, 4096 + k, 8192};
        charts.push_back(c);
        ++k;
    }
    return charts;
}

// Puts the fixture's charts in the notebook's chart list (made when it has none).
inline void AddFixtureCharts(test_support::NotebookFixture& f)
{
    const std::vector<ChartListRec> charts = FixtureChartRecords();
    if (!f.Book().chartList) {
        Handle list = NewListHandle(kListKindBS);
        f.Book().chartList = list;
    }
    Handle list = f.Book().chartList;
    int16_t id = 1;
    for (const ChartListRec& c : charts)
        EXPECT_EQ(SetListItem(list, 0, id++, &c, sizeof c), noErr);
    f.Book().chartIdCounter = static_cast<int16_t>(id - 1);
}

// Disposes of the lists of every chart in a chart list (the list itself stays).
inline void DisposeChartLists(Handle chartList)
{
    if (!chartList)
        return;
    int16_t id = -32768;
    for (int32_t at = 0; (at = GetNextOffset(chartList, 0, &id)) != 0 && id != 32767;) {
        if (GetItemSize(chartList, 0, id) != static_cast<int32_t>(sizeof(ChartListRec)))
            continue;
        ChartListRec c{};
        GetListItem(chartList, 0, id, &c, sizeof c);
        DisposeHandle(c.formatList);
        DisposeHandle(c.dataTypeList);
    }
}

}  // namespace fileio_test
