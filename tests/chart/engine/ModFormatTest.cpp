// ModFormatTest.cpp - an edited chart element's attributes written back into its part record, its
// per-point exception, and the dirty bookkeeping it may skip.
#include "chart/engine/FormatList.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/FormatExceptions.h"
#include "core/SparseList.h"
#include "drawing/editor/AttributeChanges.h"
#include "tests/chart/engine/CurrentChart.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using test_support::CurrentChart;

// The attribute values differ from those the tests store beforehand (fill colour 9 against 1, line
// colour 4 against 2), so a result shows which side each attribute came from. Category 0 addresses
// the whole series, another value one point of it.
ElementRec BoxElement(int16_t part, int16_t series, int16_t category)
{
    ElementRec element{};
    element.type = kDrawingTypeRect;
    element.partId = part;
    element.series = series;
    element.category = category;
    element.attr.graphic.fillPattern = 3;
    element.attr.graphic.fillColor = 9;
    element.attr.graphic.lineColor = 4;
    element.attr.graphic.penWidth = 512;
    return element;
}

DirtyRec Dirt()
{
    DirtyRec dirty{};
    EXPECT_EQ(GetListItem(theFormatList, 0, kPartDirty, &dirty, sizeof dirty), noErr);
    return dirty;
}

// Bits count from the high end of each 32-bit word: part 11 is mask 0x00100000 in word 0, and part
// 43 is the same mask in word 1. The part must be passed as its positive number, although the
// records are stored under the negated one; a negative part would index before the array.
bool PartIsDirty(const DirtyRec& dirty, int16_t part)
{
    return (dirty.partBits[part >> 5] & (0x80000000u >> (part & 31))) != 0;
}

TEST(ModFormat, APartWithoutAFixedSizeIsRefused)
{
    CurrentChart chart;
    ASSERT_EQ(SetFormatGlobals(CurrentChart::kId), noErr);
    Size before = GetHandleSize(theFormatList);
    ElementRec element = BoxElement(kPartPicturesNorth, 0, 0);
    EXPECT_EQ(ModFormat(CurrentChart::kId, &element, kAttrFillForeColor, 0, 0), kChartErrNoFixedSize);
    // The call asked for no dirty bookkeeping, so this checks that the early refusal does not
    // leave suppression switched on for later edits.
    EXPECT_EQ(gSuppressDirty, 0);
    EXPECT_EQ(GetHandleSize(theFormatList), before) << "nothing written";
    // The one 16-bit value whose negation does not fit in 16 bits, so turning it into a positive
    // part number cannot work and it has to be refused.
    element.partId = -32768;
    EXPECT_EQ(ModFormat(CurrentChart::kId, &element, kAttrFillForeColor, 0, 1), kChartErrNoFixedSize);
}

TEST(ModFormat, ADefaultedRecordTakesTheWholeAttributeBlock)
{
    CurrentChart chart;
    ASSERT_EQ(SetFormatGlobals(CurrentChart::kId), noErr);
    ElementRec element = BoxElement(int16_t(-kPartBox11), 2, 0);
    ASSERT_EQ(ModFormat(CurrentChart::kId, &element, kAttrFillForeColor, 0, 1), noErr);
    BoxRec box;
    ASSERT_EQ(GetFormat(int16_t(-kPartBox11), 2, 0, &box, sizeof box), noErr);
    // The mask named only the fill colour, but with no record stored before, the pattern, line
    // colour and pen width must arrive too.
    EXPECT_EQ(std::memcmp(&box.graphic, &element.attr.graphic, sizeof box.graphic), 0);
    EXPECT_EQ(GetItemSize(theFormatList, GetItemOffset(theFormatList, 0, int16_t(-kPartBox11)), 2), 32)
        << "the whole record is stored";
    EXPECT_TRUE(PartIsDirty(Dirt(), kPartBox11));
}

TEST(ModFormat, AStoredRecordTakesOnlyTheMaskedAttributes)
{
    CurrentChart chart;
    ASSERT_EQ(SetFormatGlobals(CurrentChart::kId), noErr);
    BoxRec stored{};
    stored.graphic.fillColor = 1;
    stored.graphic.lineColor = 2;
    stored.shown = 1;
    // kChartDefaulted is the expected answer when no record was stored before, not a failure.
    ASSERT_EQ(SetFormat(int16_t(-kPartBox10), 2, 0, &stored, sizeof stored), kChartDefaulted);
    const DirtyRec clean{};
    // Wipes the dirty bits after the setup store, so that a bit found at the end can only come
    // from ModFormat.
    ASSERT_EQ(SetListItem(theFormatList, 0, kPartDirty, &clean, sizeof clean), noErr);

    ElementRec element = BoxElement(int16_t(-kPartBox10), 2, 0);
    ASSERT_EQ(ModFormat(CurrentChart::kId, &element, kAttrFillForeColor, 0, 0), noErr);
    EXPECT_EQ(gSuppressDirty, 0);
    BoxRec box;
    ASSERT_EQ(GetFormat(int16_t(-kPartBox10), 2, 0, &box, sizeof box), noErr);
    EXPECT_EQ(box.graphic.fillColor, 9);
    EXPECT_EQ(box.graphic.lineColor, 2) << "not in the mask";
    EXPECT_EQ(box.shown, 1) << "past the attribute block";
    EXPECT_FALSE(PartIsDirty(Dirt(), kPartBox10)) << "dirty flag 0: no bookkeeping";
}

TEST(ModFormat, AnExceptionIsKeptForThePointAlone)
{
    CurrentChart chart;
    ASSERT_EQ(SetFormatGlobals(CurrentChart::kId), noErr);
    BoxRec stored{};
    stored.graphic.fillColor = 1;
    ASSERT_EQ(SetFormat(int16_t(-kPartBox10), 2, 0, &stored, sizeof stored), kChartDefaulted);
    ElementRec element = BoxElement(int16_t(-kPartBox10), 2, 3);
    // The fourth argument sends the change to point 3 alone; the reads below use the same part and
    // series and differ only in the category, 0 for the series and 3 for the point.
    ASSERT_EQ(ModFormat(CurrentChart::kId, &element, kAttrFillForeColor, 1, 1), noErr);
    BoxRec series;
    ASSERT_EQ(GetFormat(int16_t(-kPartBox10), 2, 0, &series, sizeof series), noErr);
    EXPECT_EQ(series.graphic.fillColor, 1) << "the series keeps its colour";
    BoxRec point;
    ASSERT_EQ(GetFormat(int16_t(-kPartBox10), 2, 3, &point, sizeof point), noErr);
    EXPECT_EQ(point.graphic.fillColor, 9) << "point 3 reads its exception";
    uint32_t mask = 0;
    // Confirms that an exception is recorded for the point, so the colour read above does not come
    // from a changed series record.
    EXPECT_EQ(GetXFlags(&mask, int16_t(-kPartBox10), 2, 3), 1);
}

TEST(ModFormat, TextAttributesAreStoredWithoutTheirTable)
{
    CurrentChart chart;
    ASSERT_EQ(SetFormatGlobals(CurrentChart::kId), noErr);
    ElementRec element{};
    element.type = kDrawingTypeLabel;
    element.partId = int16_t(-kPartTickLabel43);
    element.series = 3;
    element.attr.text.font = 21;
    element.attr.text.size = 14;
    // A made-up handle id, there only to be non-null. The stored record must come back without it,
    // since a handle belongs to the live element and would mean nothing in a saved record.
    element.attr.text.labelTable = Handle::FromId(0x4321);
    // kAttrIsText goes into the mask next to the font bit, marking the change as one to the text
    // attributes and not to the graphic ones used in the tests above.
    ASSERT_EQ(ModFormat(CurrentChart::kId, &element, kAttrIsText | kAttrTextFont, 0, 1), noErr);
    TickLabelRec label;
    ASSERT_EQ(GetFormat(int16_t(-kPartTickLabel43), 3, 0, &label, sizeof label), noErr);
    EXPECT_EQ(label.text.font, 21);
    EXPECT_FALSE(label.text.labelTable);
}

}  // namespace
