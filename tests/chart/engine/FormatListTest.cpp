// FormatListTest.cpp - the chart format list: defaults that store nothing, writes that make the sub-lists,
// size rules, handle access, part-id classes and the checks on keys that do not fit the list.
#include "chart/engine/FormatList.h"

#include "chart/engine/ChartGlobals.h"
#include "core/SparseList.h"
#include "drawing/editor/ElementTables.h"
#include "tests/chart/engine/CurrentChart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

using test_support::CurrentChart;

// Returns n bytes counting up from first and wrapping past 255, so records with different starts
// differ in content. Bytes(36, uint8_t(-2)) runs 254, 255, 0, 1 and on to 33.
std::vector<uint8_t> Bytes(int32_t n, uint8_t first)
{
    std::vector<uint8_t> v(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        v[size_t(i)] = uint8_t(first + i);
    return v;
}

TEST(FormatList, NeverStoredPartReadsTheDefaultAndStoresNothing)
{
    CurrentChart chart(13);   // a type that never has a default procedure of its own
    ASSERT_EQ(SetFormatGlobals(CurrentChart::kId), noErr);
    // The size is taken before the reads, so an entry or sub-list made by a mere read would show
    // up as growth of the handle.
    Size before = GetHandleSize(theFormatList);
    GridTickRec grid;
    // The 0xAB filler tells bytes that were written from bytes that were left alone. Without it, a
    // zero read back could be leftover memory.
    std::memset(&grid, 0xAB, sizeof grid);
    EXPECT_EQ(GetFormat(int16_t(-kPartGridTick3), 3, 0, &grid, sizeof grid), kChartDefaulted);
    // A second read would return noErr if the first had stored the default. Getting
    // kChartDefaulted again shows that reading has no side effect on the list.
    EXPECT_EQ(GetFormat(int16_t(-kPartGridTick3), 3, 0, &grid, sizeof grid), kChartDefaulted) << "still not stored";
    EXPECT_EQ(GetHandleSize(theFormatList), before);
    // Offset 0 is how the list reports an absent item. Here even the part's own sub-list must not
    // have been made.
    EXPECT_EQ(GetItemOffset(theFormatList, 0, int16_t(-kPartGridTick3)), 0);
    EXPECT_EQ(grid.graphic.transparency, 0) << "the default is made in a cleared buffer";
    AxisRec axis;
    std::memset(&axis, 0xAB, sizeof axis);
    EXPECT_EQ(GetFormat(int16_t(-kPartAxis), 3, 0, &axis, sizeof axis), kChartErrNoDefault)
        << "axes: the chart type's defaults, none of their own";
    EXPECT_EQ(axis.axisOn, int16_t(0xABAB)) << "an error leaves the buffer";
}

TEST(FormatList, WriteOfAnAbsentRecordMakesItsSubListsAndReadsBack)
{
    // The sign of a key selects the depth. A positive part is itself the record, a negative part
    // holds a sub-list keyed by series, and a negative series holds a further sub-list keyed by
    // category. Thus (-45, -2, 4) passes through two sub-lists before it reaches its record.
    struct Case { int16_t part, series, category; const char* why; };
    const Case cases[] = {
        {5, 0, 0, "level 1"},
        {-2, 3, 0, "level 2: the sub-list of -2 is made"},
        {-45, -2, 4, "level 3: the sub-list of -45 and, in it, the one of series -2"},
    };
    CurrentChart chart;
    ASSERT_EQ(SetFormatGlobals(CurrentChart::kId), noErr);
    // The cases share one list, so each later write goes into a list that already holds the
    // earlier records.
    for (const Case& c : cases) {
        std::vector<uint8_t> record = Bytes(36, uint8_t(c.part));
        // SetFormat succeeds here although the status is not noErr: kChartDefaulted reports that
        // no record existed under the key before. A caller that treats every nonzero status as
        // failure would misread a first write.
        EXPECT_EQ(SetFormat(c.part, c.series, c.category, record.data(), 36), kChartDefaulted) << c.why;
        std::vector<uint8_t> back(36);
        EXPECT_EQ(GetFormat(c.part, c.series, c.category, back.data(), 36), noErr) << c.why;
        EXPECT_EQ(back, record) << c.why;
        EXPECT_EQ(SetFormat(c.part, c.series, c.category, record.data(), 36), noErr) << c.why << ": overwritten";
    }
    std::vector<uint8_t> other(36);
    EXPECT_EQ(GetFormat(-45, -2, 5, other.data(), 36), kChartDefaulted) << "another category of the series";
    int32_t part = GetItemOffset(theFormatList, 0, -45);
    ASSERT_NE(part, 0);
    // Offsets name lists as well as items: 0 is the outermost list, and the offset of item -45
    // serves as the list in which -2 is looked up.
    EXPECT_EQ(GetListType(theFormatList, part, -2), kListKindBS);
}

TEST(FormatList, ShortWriteOverALongerRecordKeepsItsSize)
{
    CurrentChart chart;
    ASSERT_EQ(SetFormatGlobals(CurrentChart::kId), noErr);
    // The record holds 1 to 58 and the later short write is all 0xEE (238), a value not found
    // among them, so the border at byte 30 is unambiguous.
    std::vector<uint8_t> whole = Bytes(58, 1);
    // The noErr status means the record was already there, so this replaces the general record of
    // the current chart instead of adding one.
    ASSERT_EQ(SetFormat(kPartGeneral, 0, 0, whole.data(), 58), noErr);
    std::vector<uint8_t> head(30, 0xEE);
    EXPECT_EQ(SetFormat(kPartGeneral, 0, 0, head.data(), 30), noErr);
    EXPECT_EQ(GetItemSize(theFormatList, 0, kPartGeneral), 58);
    std::vector<uint8_t> back(58);
    ASSERT_EQ(GetFormat(kPartGeneral, 0, 0, back.data(), 58), noErr);
    EXPECT_TRUE(std::equal(back.begin(), back.begin() + 30, head.begin()));
    EXPECT_TRUE(std::equal(back.begin() + 30, back.end(), whole.begin() + 30)) << "the rest is kept";

    std::vector<uint8_t> longer = Bytes(64, 9);   // a longer write grows the record
    EXPECT_EQ(SetFormat(kPartGeneral, 0, 0, longer.data(), 64), noErr);
    EXPECT_EQ(GetItemSize(theFormatList, 0, kPartGeneral), 64);
}

TEST(FormatList, ReadsAboveAThousandBytesAreRefused)
{
    CurrentChart chart;
    ASSERT_EQ(SetFormatGlobals(CurrentChart::kId), noErr);
    // One byte over the limit. The same read with 1000 bytes is accepted below, so the limit
    // itself is still allowed.
    std::vector<uint8_t> buffer(1001, 0x5A);
    EXPECT_EQ(GetFormat(kPartData, 0, 0, buffer.data(), 1001), kChartErrRecordTooBig);
    EXPECT_EQ(buffer, std::vector<uint8_t>(1001, 0x5A)) << "the buffer is left untouched";
    EXPECT_EQ(GetFormat(kPartData, 0, 0, buffer.data(), 1000), kChartDefaulted);
    // The 0x5A filler has become 0, so the accepted read did write the buffer even though nothing
    // is stored for the part.
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(InitPartFormat(kPartData, 0, 0, 1001), kChartErrRecordTooBig);
}

TEST(FormatList, InitPartFormatStoresTheDefaultOnce)
{
    CurrentChart chart;
    ASSERT_EQ(SetFormatGlobals(CurrentChart::kId), noErr);
    // Unlike SetFormat, InitPartFormat answers noErr for a record that was absent, so its status
    // does not tell a new record from an existing one.
    EXPECT_EQ(InitPartFormat(int16_t(-kPartTickLength), 1, 0, sizeof(TickLengthRec)), noErr);
    TickLengthRec lengths;
    EXPECT_EQ(GetFormat(int16_t(-kPartTickLength), 1, 0, &lengths, sizeof lengths), noErr) << "now stored";
    EXPECT_EQ(InitPartFormat(int16_t(-kPartTickLength), 1, 0, sizeof(TickLengthRec)), noErr);
}

TEST(FormatList, KeysThatDoNotFitTheListAreRefused)
{
    CurrentChart chart;
    ASSERT_EQ(SetFormatGlobals(CurrentChart::kId), noErr);
    GeneralRec general;
    // Part 1 is a record, not a sub-list: a series key under it is never read as one.
    EXPECT_EQ(GetFormat(kPartGeneral, 2, 0, &general, sizeof general), kListBadID);
    EXPECT_EQ(SetFormat(kPartGeneral, 2, 0, &general, sizeof general), kListBadID);
    // A negative size is turned down with the list's own size error, not the chart error used for
    // sizes that are too large.
    EXPECT_EQ(GetFormat(kPartGeneral, 0, 0, &general, -1), kListBadSize);

    // Category 0 of a three-level part would be its sub-list's heritage record.
    BoxRec box{};
    ASSERT_EQ(SetFormat(-45, -2, 4, &box, sizeof box), kChartDefaulted);
    // The write is refused but the read of the same key is answered with a default. Code that
    // reads category 0 and then writes it back must expect the second step to fail.
    EXPECT_EQ(SetFormat(-45, -2, 0, &box, sizeof box), kListBadID);
    EXPECT_EQ(GetFormat(-45, -2, 0, &box, sizeof box), kChartDefaulted);
    int32_t part = GetItemOffset(theFormatList, 0, -45);
    // GetItemOffset counts from the start of the list it searches, so the part's offset has to be
    // added to get a position in the whole handle.
    int32_t series = part + GetItemOffset(theFormatList, part, -2);
    EXPECT_EQ(ListSanity(theFormatList, 0, 1), noErr);
    EXPECT_EQ(GetListCount(theFormatList, series), 2) << "the heritage record and category 4";

    // The handle must not be empty: an empty one asks for removal, which would exercise a
    // different path.
    Handle bytes = NewHandle(8);
    // The zero third key ends the path at series -2, which is a sub-list holding category 4, not a
    // record that bytes could replace.
    EXPECT_EQ(SetFormatHandle(bytes, -45, -2, 0, 0), kListBadID) << "would overwrite a sub-list";
    EXPECT_EQ(ListSanity(theFormatList, 0, 1), noErr);
    DisposeHandle(bytes);
}

TEST(FormatList, ClearFormatItemRemovesPartsAndSeriesRecords)
{
    CurrentChart chart;
    ASSERT_EQ(SetFormatGlobals(CurrentChart::kId), noErr);
    BoxRec box{};
    ASSERT_EQ(SetFormat(int16_t(-kPartBox12), 2, 0, &box, sizeof box), kChartDefaulted);
    ASSERT_EQ(SetFormat(kPartBox11, 0, 0, &box, sizeof box), kChartDefaulted);
    // With a series given, the record inside the part's sub-list is removed. With series 0, as for
    // kPartBox11 below, the part itself is.
    EXPECT_EQ(ClearFormatItem(int16_t(-kPartBox12), 2), noErr);
    EXPECT_EQ(GetFormat(int16_t(-kPartBox12), 2, 0, &box, sizeof box), kChartDefaulted);
    EXPECT_EQ(ClearFormatItem(kPartBox11, 0), noErr);
    EXPECT_EQ(GetItemOffset(theFormatList, 0, kPartBox11), 0);
    EXPECT_EQ(ClearFormatItem(int16_t(-kPartBox14), 1), noErr) << "no sub-list: nothing to do";
}

TEST(FormatList, FormatHandlesFollowTheirKeyPath)
{
    CurrentChart chart;
    ASSERT_EQ(SetFormatGlobals(CurrentChart::kId), noErr);
    Handle script = NewHandle(5);   // odd: stored padded with a zero byte
    std::memcpy(*script, "abcde", 5);
    EXPECT_EQ(SetFormatHandle(script, int16_t(-kPartChartScript), 2, 0, 0), noErr);
    // The padding is done on the caller's handle, which grows from 5 to 6 bytes. Code that needs
    // the original length must save it before the call.
    EXPECT_EQ(GetHandleSize(script), 6);
    // The returned handle belongs to the caller, who has to dispose of it.
    Handle copy = GetFormatHandle(int16_t(-kPartChartScript), 2, 0, 0, 0);
    ASSERT_TRUE(copy);
    EXPECT_EQ(GetHandleSize(copy), 6);
    EXPECT_EQ(std::memcmp(*copy, "abcde\0", 6), 0);
    DisposeHandle(copy);

    EXPECT_FALSE(GetFormatHandle(int16_t(-kPartChartScript), 3, 0, 0, 0)) << "a missing key";
    EXPECT_FALSE(GetFormatHandle(0, 0, 0, 0, 0));
    // Each negative key asks for one more level, so four of them followed by 5 describe a path
    // deeper than the three levels used by records.
    EXPECT_FALSE(GetFormatHandle(-1, -2, -3, -4, 5)) << "five keys";
    // A path with no keys gives the memory error here, not kListBadID, so the status alone does
    // not prove that memory ran out.
    EXPECT_EQ(SetFormatHandle(script, 0, 0, 0, 0), kChartErrNoMemory);

    Handle empty = NewHandle(0);
    EXPECT_EQ(SetFormatHandle(empty, int16_t(-kPartChartScript), 2, 0, 0), noErr);
    EXPECT_FALSE(GetFormatHandle(int16_t(-kPartChartScript), 2, 0, 0, 0)) << "an empty handle removes";
    EXPECT_EQ(SetFormatHandle(empty, int16_t(-kPartChartScript), 2, 0, 0), noErr) << "absent: no error";
    EXPECT_EQ(SetFormatHandle(empty, -147, 4, 0, 0), noErr) << "absent sub-list: no error, nothing made";
    EXPECT_EQ(GetItemOffset(theFormatList, 0, -147), 0);
    DisposeHandle(empty);
    // The caller still owns a handle passed to SetFormatHandle, after a store as well as after a
    // removal.
    DisposeHandle(script);
}

TEST(FormatList, StoredTextAttributesNameNoTable)
{
    CurrentChart chart;
    ASSERT_EQ(SetFormatGlobals(CurrentChart::kId), noErr);
    TickLabelRec label{};
    label.text.font = 3;
    // A table handle has meaning only while its table lives, so the stored copy must come back
    // with a null one, while ordinary fields such as font survive.
    label.text.labelTable = Handle::FromId(0x12345);   // the table of the element it came from
    ASSERT_EQ(SetFormat(int16_t(-kPartTickLabel43), 3, 0, &label, sizeof label), kChartDefaulted);
    TickLabelRec back;
    ASSERT_EQ(GetFormat(int16_t(-kPartTickLabel43), 3, 0, &back, sizeof back), noErr);
    EXPECT_EQ(back.text.font, 3);
    EXPECT_FALSE(back.text.labelTable);
    EXPECT_EQ(label.text.labelTable.Id(), 0x12345u) << "the caller's record is not changed";

    GridTickRec grid{};   // a graphic part keeps its bytes 10-13
    // These fields occupy bytes that hold the table handle in a text part. Clearing them without
    // checking the part's class would lose the shape sizes.
    grid.graphic.firstShapeSize = 0x1234;
    grid.graphic.secondShapeSize = 0x5678;
    ASSERT_EQ(SetFormat(int16_t(-kPartGridTick3), 1, 0, &grid, sizeof grid), kChartDefaulted);
    GridTickRec gridBack;
    ASSERT_EQ(GetFormat(int16_t(-kPartGridTick3), 1, 0, &gridBack, sizeof gridBack), noErr);
    EXPECT_EQ(gridBack.graphic.secondShapeSize, 0x5678);
}

TEST(FormatList, GetChartStuffReadsTheGeneralAndAxisRecords)
{
    CurrentChart chart(kChartTypeColumn);
    ASSERT_EQ(SetFormatGlobals(CurrentChart::kId), noErr);
    AxisRec axis{};
    axis.axisOn = 1;
    axis.alpha.value = 2.5;
    ASSERT_EQ(SetFormat(int16_t(-kPartAxis), 3, 0, &axis, sizeof axis), kChartDefaulted);
    theChartID = -1;   // made current again by GetChartStuff
    ChartStuffRec block;
    // With 0x77 everywhere, three outcomes can be told apart: 1 is read from the list, 0 was
    // written for an absent axis, and 0x7777 was never touched.
    std::memset(&block, 0x77, sizeof block);
    // The result is 1 for success and 0 for an unknown chart, the reverse of the noErr convention
    // used by the other calls.
    ASSERT_EQ(GetChartStuff(&block, CurrentChart::kId), 1);
    EXPECT_EQ(block.general.chartType, kChartTypeColumn);
    EXPECT_EQ(block.axes[3].axisOn, 1);
    // The unary plus passes the value itself, so the macro does not bind a reference to a field
    // inside the record.
    EXPECT_EQ(+block.axes[3].alpha.value, 2.5);
    EXPECT_EQ(block.axes[1].axisOn, 0) << "an axis never stored is not in use";
    EXPECT_EQ(block.axes[0].axisOn, 0x7777) << "axis 0 is left as it was";
    EXPECT_EQ(GetChartStuff(&block, 99), 0);
}

TEST(FormatList, PartIdClassesAndSizes)
{
    EXPECT_EQ(IsTextID(-43), IsTextID(43));
    EXPECT_EQ(IsTextID(43), 1);
    EXPECT_EQ(IsLevel3Exception(234), 0);
    EXPECT_EQ(IsLevel3Exception(232), 1);
    EXPECT_EQ(IsLevel3Exception(-233), 0);
    EXPECT_EQ(IsSymbolID(-64), 1);
    EXPECT_EQ(IsGraphicID(42), 0);
    EXPECT_EQ(IsFlipID(-318), 1);
    // The smallest int16_t has no positive counterpart: 32768 does not fit, so a check that drops
    // the sign must cope with this id.
    EXPECT_EQ(IsTextID(-32768), 0);

    struct Size { int16_t id; int32_t bytes; };
    // The lookup does not drop the sign as the class checks do: id 2 gives 166 but -2 gives 0. Ids
    // outside the range, such as 0 and 322, also give 0.
    const Size sizes[] = {{1, 58}, {2, 166}, {109, 2}, {110, 206}, {16, 0}, {262, 0}, {321, 32},
                          {0, 0}, {322, 0}, {-2, 0}, {30, 0}, {301, 176}, {89, 4}, {94, 4}};
    for (const Size& s : sizes)
        EXPECT_EQ(FormatItemSize(s.id), s.bytes) << s.id;
    std::fill(theFormatSizeTable + 1, std::end(theFormatSizeTable), -1);   // what the fill must overwrite
    InitFormatSizeTable();
    int32_t largest = 0;
    for (int16_t id = 1; id <= kPartIdLastSized; ++id) {
        EXPECT_EQ(theFormatSizeTable[id], FormatItemSize(id)) << "the table and the lookup agree for " << id;
        largest = std::max(largest, theFormatSizeTable[id]);
    }
    // The maximum belongs to id 110 and lies well below the 1000 bytes that a single read accepts,
    // so every sized record can be read whole.
    EXPECT_EQ(largest, 206);
}

TEST(FormatList, RecordSizesMatchTheStoredRecords)
{
    // Records are stored as raw bytes, so the struct layout is the stored format. A field added to
    // GeneralRec, or padding put in by the compiler, would move its size away from 58 and fail
    // here.
    EXPECT_EQ(FormatItemSize(kPartGeneral), int32_t(sizeof(GeneralRec)));
    EXPECT_EQ(FormatItemSize(kPartAxis), int32_t(sizeof(AxisRec)));
    EXPECT_EQ(FormatItemSize(kPartGridTick3), int32_t(sizeof(GridTickRec)));
    EXPECT_EQ(FormatItemSize(kPartSymbol21), int32_t(sizeof(SymbolRec)));
    EXPECT_EQ(FormatItemSize(kPartAxisTitles42), int32_t(sizeof(AxisTitlesRec)));
    EXPECT_EQ(FormatItemSize(kPartTickLabel43), int32_t(sizeof(TickLabelRec)));
    EXPECT_EQ(FormatItemSize(kPartShowValues45), int32_t(sizeof(ShowValuesRec)));
    EXPECT_EQ(FormatItemSize(kPartTickLength), int32_t(sizeof(TickLengthRec)));
    EXPECT_EQ(FormatItemSize(kPartPieOptions), int32_t(sizeof(PieOptionsRec)));
    EXPECT_EQ(FormatItemSize(kPartErrorBarInfo2_110), int32_t(sizeof(ErrorBarSettingsRec)));
    EXPECT_EQ(FormatItemSize(kPartAxisBreak), int32_t(sizeof(AxisBreakRec)));
    EXPECT_EQ(FormatItemSize(kPartOptions3d), int32_t(sizeof(Options3dRec)));
}

TEST(FormatList, SetChartInfoKeepsAValueLabelsLink)
{
    CurrentChart chart;
    ElementTableHandle table;
    ASSERT_EQ(MakeNewElemTable(&table, 1), 1);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(NewElement(chart.window.window, table), i);
    // SetChartInfo takes only an element index and finds the table through this global, so it must
    // be set before the calls.
    theEHH = table;
    ElementAt(table, 0)->type = kDrawingTypeRect;
    ElementAt(table, 1)->type = kDrawingTypeValueLabel;
    ElementAt(table, 1)->partId = 3;   // linked to element 3
    ElementAt(table, 2)->type = kDrawingTypeValueLabel;
    ElementAt(table, 2)->partId = -1;
    SetChartInfo(0, -73, 5, 0);
    // Elements 1 and 2 get identical arguments, so the different results come from their old
    // partId alone: 3 is a link and is kept, -1 means none and is replaced. Series and category
    // are not part of the link.
    SetChartInfo(1, -45, 2, 9);
    SetChartInfo(2, -45, 2, 9);
    // The capacity is the first index outside the table, since elements count from 0.
    SetChartInfo((*table)->capacity, -45, 2, 9);    // past the table: nothing
    SetChartInfo(-1, -45, 2, 9);
    EXPECT_EQ(ElementAt(table, 0)->partId, -73);
    EXPECT_EQ(ElementAt(table, 0)->series, 5);
    EXPECT_EQ(ElementAt(table, 1)->partId, 3) << "the link stays";
    EXPECT_EQ(ElementAt(table, 1)->category, 9);
    EXPECT_EQ(ElementAt(table, 2)->partId, -45) << "no link yet: tagged";
    // The global is reset before the table is deleted, so it does not go on naming a table that no
    // longer exists.
    theEHH = nullptr;
    DeleteATable(0, table, 0);
}

}  // namespace
