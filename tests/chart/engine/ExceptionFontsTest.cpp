// ExceptionFontsTest.cpp - the fonts of by-value entries and tree exception entries are mapped through a
// document's font list when it is read: used entries only, the by-value head and free entries left.
#include "chart/engine/FormatExceptions.h"
#include "chart/engine/TreeExceptions.h"
#include "drawing/core/FontRefs.h"
#include "tests/chart/engine/ExceptionFixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using test_support::ExceptionChart;

constexpr int16_t kStored = 5, kInstalled = 9;
constexpr uint32_t kTextColor = kAttrIsText | 0x400;

// A resolved font list: stored number 5 is installed as 9.
Handle FontMap()
{
    FontRefRec ref{};
    ref.name[0] = 4;
    std::memcpy(ref.name + 1, "Test", 4);
    ref.storedNumber = kStored;
    ref.installedNumber = kInstalled;
    Handle map = NewHandle(sizeof ref);
    std::memcpy(*map, &ref, sizeof ref);
    return map;
}

ElementRec Label(int16_t part, int16_t series, int16_t category)
{
    ElementRec e = ExceptionChart::Element(part, series, category);
    e.flags = kElemFlagText;
    e.attr.text.font = kStored;
    e.attr.text.color = 3;
    return e;
}

TEST(ExceptionFonts, UsedByValueEntriesTakeTheInstalledFont)
{
    ExceptionChart chart(2);
    chart.SetTicks({0, 10, 20});
    ElementRec used = Label(136, 2, 0), freed = Label(136, 3, 0);
    ASSERT_EQ(ModRampFormat(ExceptionChart::kChartId, &used, kTextColor | 0x100, 1, 1), -1);
    ASSERT_EQ(ModRampFormat(ExceptionChart::kChartId, &freed, kTextColor | 0x100, 1, 1), -1);
    ASSERT_EQ(ModRampFormat(ExceptionChart::kChartId, &freed, kTextColor | 0x100, 0, 1), -1);   // entry 2 freed, head set
    Handle map = FontMap();
    ASSERT_EQ(ByValueFontFixup(theFormatList, 136, map), noErr);
    int32_t at = GetItemOffset(theFormatList, 0, 136);
    auto fontOf = [&](int i) {
        ByValueFormatRec e{};
        std::memcpy(&e, *theFormatList + at + 56 * i, sizeof e);
        return e.attr.text.font;
    };
    EXPECT_EQ(fontOf(0), kStored) << "the head is not an entry";
    EXPECT_EQ(fontOf(1), kInstalled);
    EXPECT_EQ(fontOf(2), kStored) << "a free entry";
    DisposeHandle(map);
}

TEST(ExceptionFonts, UsedTreeEntriesTakeTheInstalledFont)
{
    ExceptionChart chart(31);
    chart.SetLevels({1, 1});
    ElementRec text = Label(-145, 1, 2);   // tree text of an organisation chart
    ASSERT_EQ(SetTreeXFormat(&text, kTextColor | 0x100, nullptr, 1), noErr);
    Handle map = FontMap();
    ASSERT_EQ(TreeIDFontFixup(theFormatList, -145, map), noErr);
    int16_t path[kTreePathMax];
    GetTreeXPath(0, 2, path);
    XFormatRec x{};
    std::memcpy(&x, *theFormatList + GetTreeXOffset(-145, path), sizeof x);
    EXPECT_EQ(x.attr.text.font, kInstalled);
    DisposeHandle(map);
}

}  // namespace
