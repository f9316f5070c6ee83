// DirtTest.cpp - the data-dirt list (merging, matching against the charts' gathered ranges) and the dirty
// record of a format list (what a write marks, a whole chart made dirty, old elements reused).
#include "chart/engine/Dirt.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/FormatList.h"
#include "core/SparseList.h"
#include "drawing/core/ElementCopy.h"
#include "drawing/editor/ElementTables.h"
#include "tests/support/ChartFixture.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"
#include "toolbox/ByteOrder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Entry = std::tuple<int16_t, int16_t, int16_t>;   // sheet, first column, last column

// Copies the records out of DirtControl's block, starting at its head offset, so the result stays
// valid when a later NewDirt grows or moves that block. Records keep their stored order, so
// comparing with a literal list checks the order as well as the contents.
std::vector<Entry> Entries()
{
    std::vector<DirtRec> dirt(size_t(GetFillHandleCount(&DirtControl)));
    // With no records data() may be null, and memcpy must not be given a null pointer even for
    // zero bytes.
    if (!dirt.empty())
        std::memcpy(dirt.data(), *DirtControl.handle + DirtControl.head, dirt.size() * sizeof(DirtRec));
    std::vector<Entry> out;
    for (const DirtRec& d : dirt)
        out.emplace_back(d.sheetId, d.firstColumn, d.lastColumn);
    return out;
}

TEST(Dirt, InitDirtSetsUpAnEmptyListOrReportsNoMemory)
{
    // Drops the block an earlier test may have left, so InitDirt starts without one and has to
    // allocate.
    DestroyFillHandle(&DirtControl);
    Handle held = NewHandle(16);   // a limit of 0 bytes would mean no limit
    // The limit equals what is in use now, which leaves no room for InitDirt's block. It has to be
    // lifted again before the second InitDirt, which is expected to succeed.
    SetHeapLimit(HeapBytesInUse());
    EXPECT_EQ(InitDirt(), 2000);
    SetHeapLimit(0);
    DisposeHandle(held);

    ASSERT_EQ(InitDirt(), noErr);
    EXPECT_EQ(DirtControl.blocking, 60);
    const DirtRec dirt = {1, 2, 3};
    for (int i = 0; i < 20; ++i)   // 120 bytes: past the first block
        ASSERT_EQ(FillHandle(&DirtControl, &dirt, sizeof dirt), noErr);
    // The list has outgrown its first block here: 20 records of 6 bytes against a blocking of 60.
    // A second InitDirt must bring allocated back to 60 as well as zero the counts.
    ASSERT_EQ(InitDirt(), noErr);
    EXPECT_EQ(DirtControl.count, 0);
    EXPECT_EQ(DirtControl.used, 0);
    EXPECT_EQ(DirtControl.allocated, 60);
}

TEST(Dirt, OverlappingAndTouchingRangesOfASheetMerge)
{
    // DirtControl is global and outlives a test, so the list is emptied before use and again at
    // the end for whichever test runs next.
    ASSERT_EQ(InitDirt(), noErr);
    // Column ranges include both ends: 3-4 and 5-9 have no column between them and become 3-9.
    ASSERT_EQ(NewDirt(5, 3, 4), noErr);
    ASSERT_EQ(NewDirt(5, 5, 9), noErr);   // touches 4
    EXPECT_EQ(Entries(), (std::vector<Entry>{{5, 3, 9}}));
    ASSERT_EQ(NewDirt(5, 11, 12), noErr);   // a gap at 10: a second entry
    ASSERT_EQ(NewDirt(6, 3, 4), noErr);     // another sheet
    ASSERT_EQ(NewDirt(5, 0, 2), noErr);     // touches 3 from below
    // The range 0-2 was added last but was joined into the existing 3-9, so the merged entry keeps
    // its first place in the list.
    EXPECT_EQ(Entries(), (std::vector<Entry>{{5, 0, 9}, {5, 11, 12}, {6, 3, 4}}));

    EXPECT_EQ(ClearDirtItem(7), 0) << "no entry of sheet 7";
    EXPECT_EQ(Entries().size(), 3u);
    // One call removes one entry: 0-9 goes, while 11-12 of the same sheet stays for another call.
    EXPECT_EQ(ClearDirtItem(5), 1);
    EXPECT_EQ(Entries(), (std::vector<Entry>{{5, 11, 12}, {6, 3, 4}}));
    ASSERT_EQ(InitDirt(), noErr);
}

// Gather records as the chart objects store them.
std::string Header(int16_t sheet, uint16_t flags, uint16_t state = 0)
{
    // A zero-filled 18-byte header. The word at 2 is the state that State() reads back, and the
    // word at 6 is the sheet. Bit 0 of the flag word is set whatever the caller passes. The stores
    // are unaligned because string bytes carry no alignment promise.
    std::string bytes(18, '\0');
    StoreUnaligned<int16_t>(bytes.data(), 1);
    StoreUnaligned<uint16_t>(bytes.data() + 2, state);
    StoreUnaligned<uint16_t>(bytes.data() + 4, uint16_t(flags | 0x1));
    StoreUnaligned<int16_t>(bytes.data() + 6, sheet);
    StoreUnaligned<int16_t>(bytes.data() + 8, 1);
    return bytes;
}

// A range list of (sheet, first column, last column) ranges; count overrides the stored count.
std::string Ranges(std::initializer_list<DirtRec> ranges, int16_t count = -1)
{
    // A count word, then 12 bytes for each range, so one range takes 14 bytes. The sheet is at 0,
    // the first column at 6 and the last column at 10 within a range.
    std::string bytes(2 + 12 * ranges.size(), '\0');
    // The default of -1 stores the true number of ranges. Passing 400 with one range gives an item
    // of 14 bytes that claims 400.
    StoreUnaligned<int16_t>(bytes.data(), count >= 0 ? count : int16_t(ranges.size()));
    size_t at = 2;
    for (const DirtRec& r : ranges) {
        StoreUnaligned<int16_t>(bytes.data() + at, r.sheetId);
        StoreUnaligned<int16_t>(bytes.data() + at + 4, 1);
        StoreUnaligned<int16_t>(bytes.data() + at + 6, r.firstColumn);
        StoreUnaligned<int16_t>(bytes.data() + at + 8, 20);
        StoreUnaligned<int16_t>(bytes.data() + at + 10, r.lastColumn);
        at += 12;
    }
    return bytes;
}

class ChartDirtTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(InitDirt(), noErr);
        // Chart 1: columns 2-3 of sheet 1 as its first series, 6 as its second. Chart 2: the whole of
        // sheet 9. Chart 3: a range list whose count claims more ranges than it holds.
        charts.AddGather(1, {{1, Header(1, 0x2)}, {0x1001, Ranges({{1, 2, 3}})}, {0x1002, Ranges({{1, 6, 6}})}});
        charts.AddGather(2, {{1, Header(9, 0x10)}});
        charts.AddGather(3, {{1, Header(4, 0x2)}, {0x1001, Ranges({{4, 40, 40}}, 400)}});
        // Each format list starts empty, without a dirty record. The update test relies on this to
        // tell a marked chart from an untouched one.
        for (int16_t id : {1, 2, 3}) {
            Handle list = NewListHandle(kListKindBS);
            charts.AddChart(id, {}, list);
        }
    }
    uint16_t State(int16_t chart)
    {
        // A chart's gather entry is filed under its negated id, so chart 1 is found at key -1.
        // Item 1 inside it is the header, whose state word lies 2 bytes in. The chart must have an
        // entry, as the offset is used unchecked.
        const int32_t entry = GetItemOffset(book.Book().gatherList, 0, int16_t(-chart));
        return LoadUnaligned<uint16_t>(GetListItemPtr(book.Book().gatherList, entry, 1, 4) + 2);
    }
    uint32_t RebuildAll(int16_t chart)
    {
        ChartListRec rec{};
        GetListItem(book.Book().chartList, 0, chart, &rec, sizeof rec);
        DirtyRec dirty{};
        // A missing record answers 0xDEAD, which keeps it apart from a record that exists with
        // state 0.
        if (GetListItem(rec.formatList, 0, kPartDirty, &dirty, sizeof dirty) != noErr)
            return 0xDEAD;
        return dirty.state;
    }
    // The order of these members matters: each is built from the one above it, and C++ destroys
    // them in reverse.
    test_support::WindowFixture window;
    test_support::NotebookFixture book{window};
    test_support::ChartFixture charts{book};
};

TEST_F(ChartDirtTest, AColumnCheckAnswersTheFirstItemThatReadsTheRange)
{
    struct Case {
        int16_t sheet, first, last;
        // The key of the gather item that matched: 1 for the header, 0x1001 or 0x1002 for a
        // series' range list, 0 for no match.
        int16_t used;
    };
    const Case cases[] = {
        {1, 4, 5, 0},        // between the two series
        {1, 3, 4, 0x1001},   // overlaps the first series
        {1, 6, 9, 0x1002},
        {2, 2, 3, 0},        // another sheet
        {9, 200, 200, 1},    // anything on a whole-sheet gather
        {4, 41, 41, 0},      // beyond the one range chart 3 really holds
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChartColumnCheck(c.sheet, c.first, c.last), c.used) << c.sheet << ":" << c.first;
        EXPECT_TRUE(Entries().empty());
    }
    EXPECT_EQ(State(1), 0) << "a check marks nothing";

    // A damaged gather list is not walked.
    Handle gather = book.Book().gatherList;
    // The list begins with its own size. Adding 4096 makes it claim more than its handle holds, so
    // columns 3-4, which matched 0x1001 above, must now answer 0.
    const int32_t size = LoadUnaligned<int32_t>(*gather);
    StoreUnaligned<int32_t>(*gather, size + 4096);
    EXPECT_EQ(ChartColumnCheck(1, 3, 4), 0);
    // The true size goes back so that later users of the list, the fixtures' cleanup included,
    // find it intact.
    StoreUnaligned<int32_t>(*gather, size);
}

TEST_F(ChartDirtTest, AnUpdateMarksTheChartsThatReadChangedColumns)
{
    // Column 3 falls in chart 1's first series (2-3), and column 0 of sheet 9 meets chart 2's
    // whole-sheet gather. Nothing is dirtied on sheet 4, so chart 3 must stay unmarked.
    ASSERT_EQ(NewDirt(1, 3, 3), noErr);
    ASSERT_EQ(NewDirt(9, 0, 0), noErr);
    EXPECT_EQ(DirtUpdate(0), 1);
    // The update uses up the entries it has matched, so a second update would not see them again.
    EXPECT_TRUE(Entries().empty());
    EXPECT_EQ(State(1) & 0x1, 1);
    EXPECT_EQ(State(2) & 0x1, 1);
    EXPECT_EQ(State(3) & 0x1, 0);
    EXPECT_EQ(RebuildAll(1) & kDirtyRebuildAll, kDirtyRebuildAll) << "its format list is dirty as a whole";
    EXPECT_EQ(RebuildAll(2) & kDirtyRebuildAll, kDirtyRebuildAll);
    EXPECT_EQ(RebuildAll(3), 0xDEADu) << "an untouched chart gains no dirty record";
}

// The dirty record written by format-list writes, on a format list of the test's own.
class DirtyPartsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Chart 1 of the document, its data unchanged since its last build.
        charts.AddGather(1, {{1, Header(1, 0x2)}});
        // Format-list calls work on these globals, so the test swaps in its own list, chart id and
        // gather list and TearDown puts the old ones back.
        savedList = theFormatList;
        savedId = theChartID;
        savedGather = theGatherList;
        theChartID = 1;
        theGatherList = book.Book().gatherList;
        theFormatList = NewListHandle(kListKindBS);
        ASSERT_TRUE(theFormatList);
        ASSERT_EQ(AddDirtyItem(), noErr);   // as for every new format list: writes need it
        GeneralRec general{};
        general.chartType = 2;
        // Creating a record answers kChartDefaulted, while overwriting an existing one answers
        // noErr.
        ASSERT_EQ(SetFormat(kPartGeneral, 0, 0, &general, sizeof general), kChartDefaulted);
        // Clears the marks left by creating the records, so each test starts from state 0.
        ASSERT_EQ(CleanDirtyItem(), noErr);
    }
    void TearDown() override
    {
        // Disposal must come before the restore; the other way round would free the saved list and
        // leak the test's own.
        DisposeHandle(theFormatList);
        theFormatList = savedList;
        theChartID = savedId;
        theGatherList = savedGather;
    }
    DirtyRec Stored()
    {
        DirtyRec d{};
        EXPECT_EQ(GetListItem(theFormatList, 0, kPartDirty, &d, sizeof d), noErr);
        return d;
    }
    // Parts are numbered from the high end of each 32-bit word: part 2 is mask 0x20000000 of word
    // 0, part 33 is mask 0x40000000 of word 1.
    static bool Bit(const DirtyRec& d, int n) { return (d.partBits[n >> 5] & (0x80000000u >> (n & 31))) != 0; }
    test_support::WindowFixture window;
    test_support::NotebookFixture book{window};
    test_support::ChartFixture charts{book};
    Handle savedList, savedGather;
    int16_t savedId;
};

TEST_F(DirtyPartsTest, ANewGeneralRecordOrChartTypeDirtiesTheWholeChart)
{
    DirtyRec d = Stored();
    EXPECT_EQ(d.state, 0u);

    GeneralRec general{};
    ASSERT_EQ(GetFormat(kPartGeneral, 0, 0, &general, sizeof general), noErr);
    general.flags ^= 0x10;   // a flag, same type: the flag's change bit, no rebuild of everything
    ASSERT_EQ(SetFormat(kPartGeneral, 0, 0, &general, sizeof general), noErr);
    d = Stored();
    // The dirt holds the bits that differ between the stored and the new flags, here the one bit
    // toggled above.
    EXPECT_EQ(d.generalDirt, 0x10u);
    EXPECT_EQ(d.state, 0u);
    EXPECT_FALSE(Bit(d, 1));

    general.chartType = 3;
    ASSERT_EQ(SetFormat(kPartGeneral, 0, 0, &general, sizeof general), noErr);
    EXPECT_EQ(Stored().state & kDirtyRebuildAll, kDirtyRebuildAll);
}

TEST_F(DirtyPartsTest, AnAxisWriteMarksThePartOnlyWhenItsGeometryChanges)
{
    AxisRec axis{};
    axis.alpha.value = 0;
    axis.omega.value = 10;
    ASSERT_EQ(SetFormat(-kPartAxis, 1, 0, &axis, sizeof axis), kChartDefaulted);
    DirtyRec d = Stored();
    EXPECT_EQ(d.axisDirt, 0xFFFFFFFFu) << "a new axis record";
    EXPECT_TRUE(Bit(d, 2));
    // Without this, bit 2 from creating the record would still be set and the check after the
    // graphics-only write would fail.
    ASSERT_EQ(CleanDirtyItem(), noErr);

    axis.graphic.lineColor = 5;   // graphics only
    axis.flags = 0x4;
    ASSERT_EQ(SetFormat(-kPartAxis, 1, 0, &axis, sizeof axis), noErr);
    d = Stored();
    EXPECT_FALSE(Bit(d, 2));
    EXPECT_EQ(d.axisDirt, 0x4u) << "the flag change is noted on its own";

    axis.alpha.value = 1;
    ASSERT_EQ(SetFormat(-kPartAxis, 1, 0, &axis, sizeof axis), noErr);
    // Bit 2 was clear just before this write, so the change of alpha from 0 to 1 must have set it.
    EXPECT_TRUE(Bit(Stored(), 2));
}

TEST_F(DirtyPartsTest, AxisGeometryComparesRealsAndWords)
{
    AxisRec a{}, b{};
    EXPECT_EQ(IsAxesPerverted(nullptr, &a, &b), 0);
    // Both records hold the same NaN, but NaN compares unequal even to itself.
    a.alpha.value = b.alpha.value = std::nan("");
    EXPECT_EQ(IsAxesPerverted(nullptr, &a, &b), 1) << "a real that is not a number counts as changed";
    a = b = AxisRec{};
    // The unary plus turns each lambda into a plain function pointer, which gives the braced list
    // the single element type it needs.
    for (auto change : {+[](AxisRec& r) { r.breakCount = 1; }, +[](AxisRec& r) { r.axisOffset = 256; },
                        +[](AxisRec& r) { r.displayScale.value = 2; }, +[](AxisRec& r) { r.axisOn = 1; }}) {
        // Starts again from equal records, so that one field differs on each pass.
        b = a;
        change(b);
        EXPECT_EQ(IsAxesPerverted(nullptr, &a, &b), 1);
    }
    b = a;
    b.axisNumber = 3;
    b.flags = 0xFF;
    b.graphic.penWidth = 512;
    EXPECT_EQ(IsAxesPerverted(nullptr, &a, &b), 0) << "number, flags and graphics are not geometry";
}

TEST_F(DirtyPartsTest, OtherPartsSetTheirBitAndABuildReadsThem)
{
    GridTickRec grid{};
    ASSERT_EQ(SetFormat(-kPartGridTick5, 3, 0, &grid, sizeof grid), kChartDefaulted);
    // Loads the stored record into theDirty, which GetDirt then reads. The sign of the part is
    // ignored there: 5 and -5 share one bit.
    ASSERT_EQ(SetTheDirty(1), noErr);
    EXPECT_EQ(GetDirt(5), 1);
    EXPECT_EQ(GetDirt(-5), 1);
    EXPECT_EQ(GetDirt(6), 0);
    EXPECT_EQ(theDirty.state & kDirtyRebuildAll, 0u);
    EXPECT_EQ(GetDirt(400), 0) << "past the bit set";

    ASSERT_EQ(SetTheDirty(0), noErr);
    EXPECT_EQ(theDirty.state & kDirtyRebuildAll, kDirtyRebuildAll) << "a first build rebuilds everything";
    // The argument 0 also writes the rebuild mark back into the list, not just into theDirty.
    EXPECT_EQ(Stored().state & kDirtyRebuildAll, kDirtyRebuildAll);
    ASSERT_EQ(CleanDirtyItem(), noErr);
    EXPECT_EQ(Stored().state, 0u);

    ClearFormatItem(kPartDirty, 0);
    EXPECT_EQ(CleanDirtyItem(), kListNoItem);
    EXPECT_EQ(DoDirtyWork(&grid, 5, nullptr), kListNoItem);
    // A newly added record starts with the whole chart dirty, which is why SetUp cleans after
    // adding one.
    EXPECT_EQ(AddDirtyItem(), noErr);
    EXPECT_EQ(Stored().state & kDirtyRebuildAll, kDirtyRebuildAll);
}

TEST(CopyList, CopiesTheListedPartsOfTheOldBuildInDisplayOrder)
{
    ElementTableHandle old, built;
    ASSERT_EQ(MakeNewElemTable(&old, 0), 1);
    ASSERT_EQ(MakeNewElemTable(&built, 0), 1);
    for (int16_t part : {-2, 5, 43, 5, 2, -43}) {
        int16_t i = MakeNewElement(0, old, kDrawingTypeRect, 0);
        ElementAt(old, i)->partId = part;
    }
    // CopyList takes its source and destination from these globals, not from arguments.
    TheOldChart = old;
    theEHH = built;
    // A zero ends the part list, so this one names no parts.
    const int16_t none[] = {0};
    EXPECT_EQ(CopyList(none), noErr);
    EXPECT_EQ((*built)->count, 0);
    const int16_t some[] = {5, -43, 0};
    EXPECT_EQ(CopyList(some), noErr);
    std::vector<int16_t> parts;
    ForEachLinked(built, [&](int16_t i) { parts.push_back(ElementAt(built, i)->partId); });
    EXPECT_EQ(parts, (std::vector<int16_t>{5, 5, -43})) << "the sign counts: 43 and 2 stay behind";
    // Cleared before the tables are deleted, so that no later test finds globals pointing at freed
    // tables.
    TheOldChart = nullptr;
    theEHH = nullptr;
    DeleteATable(0, old, 0);
    DeleteATable(0, built, 0);
}

}  // namespace
