// CurveFitDialogTest.cpp - series names: the label cell's text, a number in its cell format, and the default
// name when the cell is empty; types that interleave several columns per series.
#include "chart/derived/CurveFitDialog.h"

#include "chart/engine/ChartGlobals.h"
#include "tests/support/ChartFixture.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"
#include "toolbox/resources/Resources.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using test_support::SheetCell;

std::string Name(int16_t series)
{
    unsigned char text[256] = {};
    EXPECT_EQ(GetDataLabel(series, text), 1);
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

struct NamedSeries {
    // The application's resources (open since the start-up) give the default name's word.
    explicit NamedSeries(int16_t type)
    {
        charts.SetDataSheet({{SheetCell(), "Sales", SheetCell(2024), SheetCell(), "é"},
                             {"C1", 1, 2, 3, 4},
                             {"C2", 5, 6, 7, 8}});
        charts.AddDataChart(kId, type, 0, 4, 2);
        EXPECT_EQ(charts.RunPass1(kId), noErr);
    }
    static constexpr int16_t kId = 3;
    test_support::WindowFixture window;
    test_support::NotebookFixture book{window};
    test_support::ChartFixture charts{book};
};

TEST(GetDataLabel, TextNumberAndDefaultNames)
{
    NamedSeries chart(2);
    EXPECT_EQ(Name(1), "Sales");
    EXPECT_EQ(Name(2), "2024");
    EXPECT_EQ(Name(3), "Series 3") << "an empty label cell";
    EXPECT_EQ(Name(4), "é");
    EXPECT_EQ(Name(9), "Series 9") << "past the names";
}

TEST(GetDataLabel, InterleavedTypesReadEveryOtherName)
{
    NamedSeries chart(10);   // high-low: highs and lows of a series in two columns
    EXPECT_EQ(Name(1), "Sales");
    EXPECT_EQ(Name(2), "Series 2") << "series 2's name is the third cell";
}

TEST(GetDataLabel, NamingSeriesLeavesTheResourceFilesAsTheyWere)
{
    const int16_t before = CurResFile();
    const int16_t symbolFont = SymbolFontNumber();
    {
        NamedSeries chart(2);
        EXPECT_EQ(Name(1), "Sales");
    }
    EXPECT_EQ(CurResFile(), before);
    EXPECT_EQ(SymbolFontNumber(), symbolFont);
}

}  // namespace
