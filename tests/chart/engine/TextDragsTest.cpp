// Tests of dragged chart texts: offsets in part records, per-point exceptions, time-line labels.
#include "chart/engine/TextDrags.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/FormatExceptions.h"
#include "chart/engine/FormatList.h"
#include "tests/chart/engine/ExceptionFixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using test_support::ExceptionChart;

constexpr int16_t kColumn = 2;

// Copies the bytes out because several offsets, such as 34 and 174, are not multiples of four, so
// reading through an int32_t pointer could be misaligned.
int32_t Int32At(const uint8_t* record, int at)
{
    int32_t v;
    std::memcpy(&v, record + at, sizeof v);
    return v;
}

// One row: the element dragged, the record size passed to GetFormat, and the byte positions of the
// vertical and horizontal offsets in that record.
struct DragCase {
    int16_t part, series, category;
    int32_t size;
    int vAt, hAt;
    const char* why;
};

TEST(TextDrags, ADragAddsToTheOffsetsOfItsPartsRecord)
{
    const DragCase cases[] = {
        {-43, 1, 0, 40, 32, 36, "tick label"},
        {-42, 2, 1, 182, 174, 178, "axis title, category 1: the second point"},
        {-42, 2, 0, 182, 166, 170, "axis title, other category: the user offset"},
        {-45, 1, 3, 58, 48, 44, "shown values"},
        {-70, 1, 3, 58, 48, 44, "pie slice values take the shown-values row"},
        {-58, 1, 0, 48, 40, 44, "3-D label format"},
        {-270, 1, 0, 48, 34, 38, "3-D label"},
        {-302, 1, 0, 176, 34, 38, "3-D title"},
        {-317, 1, 0, 104, 32, 36, "quality-control label"},
    };
    for (const DragCase& c : cases) {
        // A fresh chart for each row keeps one row's offsets from adding to the next, as the two
        // -42 rows share a record.
        ExceptionChart chart(kColumn);
        const ElementRec e = ExceptionChart::Element(c.part, c.series, c.category);
        // The horizontal distance comes before the vertical. The second drag must add to the
        // first: 10 * 256 + 256 gives 11 * 256 across, and -5 * 256 + 256 gives -4 * 256 down;
        // overwriting would leave 256 in both.
        DragTextItem(&e, 10 * 256, -5 * 256, 0);
        DragTextItem(&e, 256, 256, 0);
        uint8_t record[200] = {};
        // Read at category 0 even where the element names category 3, since a drag with a last
        // argument of 0 belongs to the whole record.
        ASSERT_EQ(GetFormat(c.part, c.series, 0, record, c.size), 0) << c.why << ": stored";
        EXPECT_EQ(Int32At(record, c.vAt), -4 * 256) << c.why;
        EXPECT_EQ(Int32At(record, c.hAt), 11 * 256) << c.why;
        // Exceptions are keyed by the negated series, so size 0 here shows that no point got a
        // record of its own.
        EXPECT_EQ(ExceptionChart::ItemSize({c.part, int16_t(-c.series), c.category}), 0) << c.why;
    }
}

TEST(TextDrags, APartWithoutOffsetsStoresNothing)
{
    ExceptionChart chart(kColumn);
    const ElementRec e = ExceptionChart::Element(-8, 1, 0);
    DragTextItem(&e, 2560, 2560, 0);
    // Both signs of the part number are checked, so a record stored under either key would fail
    // the test.
    EXPECT_EQ(ExceptionChart::ItemSize({8}), 0);
    EXPECT_EQ(ExceptionChart::ItemSize({-8}), 0);
}

TEST(TextDrags, APointDragMakesAnExceptionWithOnlyTheOffset)
{
    ExceptionChart chart(kColumn);
    // A stored series record with zero offsets gives the last check something to compare against.
    const ShowValuesRec series{};
    ASSERT_LE(SetFormat(-45, 2, 0, &series, sizeof series), 0);
    const ElementRec e = ExceptionChart::Element(-45, 2, 3);
    DragTextItem(&e, 10 * 256, -5 * 256, 1);
    EXPECT_EQ(ExceptionChart::ItemSize({-45, -2, 3}), 46);
    uint32_t mask = 0;
    ASSERT_EQ(GetXFlags(&mask, -45, 2, 3), 1);
    // Equality, not a bit test: any other property marked as overridden would fail.
    EXPECT_EQ(mask, kXMaskOffset);

    ShowValuesRec values{};
    ASSERT_EQ(GetFormat(-45, 2, 3, &values, sizeof values), 0);
    EXPECT_EQ(values.hOffset, 2560);
    EXPECT_EQ(values.vOffset, -1280);
    ASSERT_EQ(GetFormat(-45, 2, 0, &values, sizeof values), 0);
    EXPECT_EQ(values.vOffset, 0) << "the series record is not written";
}

TEST(TextDrags, ADraggedTimeLineLabelLeavesItsAutomaticPlace)
{
    for (bool switched : {false, true}) {
        ExceptionChart chart(kColumn);
        theGeneral.flags = switched ? uint32_t(kGeneralFlagAxesSwitched) : 0u;
        uint8_t options[38] = {};
        const uint32_t all = 0xFF;
        std::memcpy(options + 34, &all, 4);
        ASSERT_LE(SetFormat(149, 0, 0, options, sizeof options), 0);

        const ElementRec e = ExceptionChart::Element(-130, 3, 0);
        DragTextItem(&e, 0, 512, 0);
        ASSERT_EQ(GetFormat(149, 0, 0, options, sizeof options), 0);
        // Bit 0x1 is cleared either way, plus 0x4 when the axes are switched (0xFF to 0xFA) or 0x8
        // when not (0xFF to 0xF6). Starting from all eight bits set also shows that the others
        // survive.
        EXPECT_EQ(uint32_t(Int32At(options, 34)), switched ? 0xFAu : 0xF6u) << switched;
        uint8_t label[40];
        ASSERT_EQ(GetFormat(-130, 3, 0, label, sizeof label), 0);
        EXPECT_EQ(Int32At(label, 32), 512);
    }
}

}  // namespace
