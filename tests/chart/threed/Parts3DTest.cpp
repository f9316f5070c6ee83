// Parts3DTest.cpp - whether a chart's gathered data changed, read from its gather header.
#include "chart/threed/Parts3D.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/Dirt.h"
#include "chart/objects/ChartObjects.h"
#include "tests/support/ChartFixture.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Header(uint16_t state)
{
    GatherHeaderRec header{};
    header.seriesCount = 1;
    header.state = state;
    header.flags = 0x3;
    return std::string(reinterpret_cast<const char*>(&header), sizeof header);
}

TEST(IsChartDataDirty, ReadsTheHeaderStateAndAnswers1WithoutAnEntryOrHeader)
{
    test_support::WindowFixture window;
    test_support::NotebookFixture book(window);
    test_support::ChartFixture charts(book);
    const std::string clean = Header(0), dirty = Header(kGatherStateDirty | 0x10);
    charts.AddGather(3, {{1, clean}});
    charts.AddGather(4, {{1, dirty}});
    charts.AddGather(5, {{0x1001, std::string(14, '\0')}});
    charts.AddGather(6, {{1, std::string(2, '\0')}});
    theGatherList = GetGatherList();
    EXPECT_EQ(IsChartDataDirty(3), 0);
    EXPECT_EQ(IsChartDataDirty(4), 1);
    EXPECT_EQ(IsChartDataDirty(5), 1) << "an entry without a header";
    EXPECT_EQ(IsChartDataDirty(6), 1) << "a header too short for its state";
    EXPECT_EQ(IsChartDataDirty(9), 1) << "no gather entry";
    theGatherList = nullptr;
    EXPECT_EQ(IsChartDataDirty(3), 1) << "no gather list";
}

TEST(IsChartDataDirty, PassesRecordedDataChangesOnFirst)
{
    test_support::WindowFixture window;
    test_support::NotebookFixture book(window);
    test_support::ChartFixture charts(book);
    const int16_t sheet = book.Sheet(0).id;
    GatherHeaderRec header{};
    header.seriesCount = 1;
    header.flags = 0x3;
    header.sheetId = sheet;
    header.rectCount = 1;
    const int16_t range[7] = {1, sheet, 0, 1, 4, 9, 4};   // column 4, rows 1-9
    charts.AddGather(3, {{1, std::string(reinterpret_cast<const char*>(&header), sizeof header)},
                         {0x1001, std::string(reinterpret_cast<const char*>(range), sizeof range)}});
    theGatherList = GetGatherList();
    ASSERT_EQ(InitDirt(), noErr);
    EXPECT_EQ(IsChartDataDirty(3), 0);
    ASSERT_EQ(NewDirt(sheet, 4, 4), noErr);
    EXPECT_EQ(IsChartDataDirty(3), 1) << "a change to column 4 of its sheet";
    theGatherList = nullptr;
}

}  // namespace
