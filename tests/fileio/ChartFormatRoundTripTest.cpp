// ChartFormatRoundTripTest.cpp - the format lists of built charts through a common file and back: every chart
// type that builds and whose parts this library translates comes back byte for byte as the memory form holds
// it, and the chart rebuilt from the list read back draws the same elements (the line and bar charts their
// goldens).
#include "ChartRecordsSupport.h"

#include "chart/engine/ChartTypes.h"
#include "core/SparseList.h"
#include "fileio/chartrecords/ChartFormatAdapter.h"
#include "fileio/chartrecords/ChartPartDispatch.h"
#include "fileio/text/TextConverter.h"
#include "tests/chart/engine/BuiltChart.h"
#include "tests/chart/types2d/LineCharts.h"
#include "tests/support/ElementDump.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

using namespace chart_records_test;

namespace {

Bytes TranslateList(const Bytes& list, const Kind& from, const Kind& to)
{
    const Result r = RunThrough([](QVStream& in, QVStream& out, TranslationData& td) {
        QVIO::ListClass<QVIO::ChartFormatAdapter>().Translate(in, out, td);
    }, list, from, to);
    EXPECT_EQ(r.consumed, static_cast<int32_t>(list.size()));
    return r.written;
}

Bytes HandleContents(Handle h)
{
    return Bytes(reinterpret_cast<uint8_t*>(*h), reinterpret_cast<uint8_t*>(*h) + GetHandleSize(h));
}

// The first part id of the list (at any level) whose record this library cannot translate yet, or 0.
int16_t FirstUntranslatedPart(Handle list, int32_t position, int16_t top)
{
    int16_t id = -32768;
    while (GetNextOffset(list, position, &id) != 0) {
        if (id == 0)
            continue;
        const int16_t part = top != 0 ? top : static_cast<int16_t>(id < 0 ? -id : id);
        if (id < 0) {
            if (const int16_t inner = FirstUntranslatedPart(list, position + GetItemOffset(list, position, id), part))
                return inner;
        } else if (top == 0 && !QVIO::ChartPartRecordBuilt(part) && part < 323) {
            return part;
        } else if (top != 0 && part != 249 && !QVIO::ChartPartRecordBuilt(part)) {
            return part;
        }
        if (id == 32767)
            break;
    }
    return 0;
}

const std::vector<std::vector<test_support::SheetCell>> kValues = {{3.2, -1.5}, {5.5, 2.25}, {9.7, 4}, {test_support::SheetCell(), 6.5}};
// For the types that take their series in pairs or triples (scatter, polar, bubble, high-low ...).
const std::vector<std::vector<test_support::SheetCell>> kWideValues = {
    {1.0, 4.0, 1.5, 1.0, 2.0, 0.5}, {2.0, 2.0, 2.5, 3.0, 1.0, 0.25}, {3.0, 6.0, 3.5, 2.0, 4.0, 1.5}, {4.0, 3.0, 4.5, 5.0, 3.0, 2.0}};

}  // namespace

TEST(ChartFormatRoundTrip, EveryTranslatedChartTypeComesBackAndRebuildsTheSame)
{
    QVIO::InstallTextConversionForCommonFiles();
    int translated = 0;
    std::string skipped;
    for (int16_t type = kChartTypeFirst; type <= kChartTypeLast; ++type) {
        SCOPED_TRACE(type);
        {
            // Types without a new chart's format list are not charts one can make.
            ChartListRec probe{};
            const OSErr made = InitChFormat(type, &probe);
            if (probe.formatList)
                DeleteHandle(probe.formatList);
            if (probe.dataTypeList)
                DeleteHandle(probe.dataTypeList);
            if (made != noErr) {
                skipped += " " + std::to_string(type) + "(no format list)";
                continue;
            }
        }
        // Scatter, high-low and range types read two or three value sets per series; polar, bubble and
        // several later types build only from such pairs or triples too, so those are tried after one set.
        auto build = [&](int16_t sets) {
            auto made = std::make_unique<test_support::BuiltChart>();
            OSErr status = noErr;
            if (sets > 1) {
                test_support::PreparePairs(*made, type, type, kWideValues, 0, sets);
                status = ::testing::Test::HasFatalFailure() ? -1 : test_support::BuildPrepared(*made);
            } else {
                status = made->Build(type, kValues);
            }
            return std::make_pair(std::move(made), status);
        };
        const int16_t sets = test_support::ValueSets(type);
        auto [built_, status] = build(sets);
        for (int16_t more = 2; status != noErr && sets == 1 && more <= 3; ++more) {
            built_.reset();
            std::tie(built_, status) = build(more);
        }
        test_support::BuiltChart& chart = *built_;
        if (status != noErr) {
            skipped += " " + std::to_string(type) + "(build)";
            continue;
        }
        ChartListRec item{};
        ASSERT_EQ(GetListItem(chart.book.Book().chartList, 0, test_support::BuiltChart::kId, &item, sizeof item), noErr);
        ASSERT_TRUE(item.formatList);
        if (const int16_t part = FirstUntranslatedPart(item.formatList, 0, 0)) {
            skipped += " " + std::to_string(type) + "(part " + std::to_string(part) + ")";
            continue;
        }
        // Bubble charts and the segmentation types place their scale's elements with an anchor only from
        // the second build on, so their list is compared with a rebuild, not with the first build.
        const bool anchoredOnRebuild = type == kChartTypeBubble ||
                                       (type >= kChartTypeColumnSegmentation && type <= kChartTypeStackedBarSegmentation);
        if (anchoredOnRebuild) {
            ASSERT_EQ(chart.Rebuild(), noErr);
        }
        const std::string built = test_support::DumpElements(chart.table);

        const Bytes memory = HandleContents(item.formatList);
        const Bytes common = TranslateList(memory, Memory(), Common());
        const Bytes back = TranslateList(common, Common(), Memory());
        // What the memory form carries of the list: the list through the walk and every record in memory
        // (the walk drops the room sub-lists keep for growth; records get their memory fillers and pads).
        const Bytes settled = TranslateList(memory, Memory(), Memory());
        EXPECT_EQ(back, settled) << "memory -> common file -> memory";
        EXPECT_EQ(TranslateList(back, Memory(), Common()), common);

        // The chart built again from the list read back.
        SetHandleSize(item.formatList, static_cast<Size>(back.size()));
        std::memcpy(*item.formatList, back.data(), back.size());
        ASSERT_EQ(QVIO::CheckChartFormatList(item.formatList), noErr);
        ASSERT_EQ(chart.Rebuild(), noErr);
        EXPECT_EQ(test_support::DumpElements(chart.table), built);
        if (type == kChartTypeColumn || type == kChartTypeLine || type == kChartTypeBar) {
            // The goldens were made from other values for the column chart; the line and bar ones from these.
            if (type != kChartTypeColumn)
                test_support::ExpectMatchesGolden(test_support::DumpElements(chart.table),
                                                  type == kChartTypeLine ? "line" : "bar");
        }
        ++translated;
    }
    RecordProperty("skipped", skipped);
    std::cout << "chart types translated: " << translated << "; skipped:" << skipped << "\n";
    EXPECT_GE(translated, 41);
}
