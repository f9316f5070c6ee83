// ChartFontsTest.cpp - the font walk over the charts' format lists, the expansion of old 16-byte attribute
// blocks, and format lists copied with two axes exchanged.
#include "chart/engine/ChartFonts.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/FormatList.h"
#include "core/SparseList.h"
#include "drawing/core/FontNumbers.h"
#include "drawing/core/FontRefs.h"
#include "tests/support/ChartFixture.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/PrefsFixture.h"
#include "tests/support/WindowFixture.h"
#include "toolbox/ByteOrder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Stores a record under the key path (part, then series, then category) of a list, making sub-lists.
void Put(Handle list, std::vector<int16_t> path, const void* data, int32_t size)
{
    // Offsets are relative to the list they are looked up in, so adding them up leads from the top
    // list down to the innermost one. The path needs at least one key; with exactly one, the loop
    // is skipped and the record goes into the top list.
    int32_t position = 0;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        if (GetItemOffset(list, position, path[i]) == 0) {
            // A failed ASSERT leaves only this helper, not the test that called it, so the test
            // runs on with the record missing.
            ASSERT_NE(NewListItem(list, position, kListKindBS, path[i]), 0);
        }
        // The offset is looked up again because the sub-list may have been made just now. For the
        // path -45, -2, 5 this makes or finds -45, then -2 inside it, and key 5 receives the data.
        position += GetItemOffset(list, position, path[i]);
    }
    ASSERT_EQ(SetListItem(list, position, path.back(), data, size), noErr);
}

// Follows the same path as Put but creates nothing. A missing key adds 0 and leaves the position
// at the parent list, so the path must exist for the result to mean anything. The last key is not
// followed, as it names the record itself.
int32_t Position(Handle list, std::vector<int16_t> path)
{
    int32_t position = 0;
    for (size_t i = 0; i + 1 < path.size(); ++i)
        position += GetItemOffset(list, position, path[i]);
    return position;
}

template <typename T>
T Get(Handle list, std::vector<int16_t> path, int32_t skip = 0)
{
    const int32_t position = Position(list, path);
    // The size is held at 0 or above, so a negative answer for a missing record cannot turn into a
    // huge vector length.
    std::vector<uint8_t> bytes(size_t(std::max<int32_t>(GetItemSize(list, position, path.back()), 0)));
    T out{};
    // A record too short for skip plus the type comes back as a zeroed value, so a missing record
    // shows up as a failed comparison in the test. Skip 4 passes over the mask of a per-point
    // exception: 4 and 30 bytes make its 34.
    if (bytes.size() >= skip + sizeof out) {
        GetListItem(list, position, path.back(), bytes.data(), int32_t(bytes.size()));
        std::memcpy(&out, bytes.data() + skip, sizeof out);
    }
    return out;
}

// Gives a list with just the general part. It belongs to the caller until it is handed to a chart.
Handle NewFormats(int16_t chartType = 2)
{
    Handle list = NewListHandle(kListKindBS);
    GeneralRec general{};
    general.chartType = chartType;
    Put(list, {kPartGeneral}, &general, sizeof general);
    return list;
}

TextElement Text(int16_t font, int8_t size = 10)
{
    TextElement t{};
    t.font = font;
    t.size = size;
    t.alignment = 1;
    return t;
}

class ChartFontsTest : public ::testing::Test {
protected:
    // The notebook needs the window and the charts need the notebook, so these have to stay in
    // this order.
    test_support::WindowFixture window;
    test_support::NotebookFixture book{window};
    test_support::ChartFixture charts{book};
};

TEST_F(ChartFontsTest, TwoChartsWithOneFontAddItOnce)
{
    Handle one = NewFormats();
    const TextElement times = Text(kFontFamilyTimes), courier = Text(kFontFamilyCourier);
    Put(one, {-kPartAxisTitles42, 1}, &times, sizeof times);
    Put(one, {-kPartTickLabel43, 3}, &courier, sizeof courier);
    // A per-point exception: its mask, then the text.
    uint8_t exception[34] = {};
    const TextElement geneva = Text(kFontFamilyGeneva);
    std::memcpy(exception + 4, &geneva, sizeof geneva);
    Put(one, {-kPartShowValues45, -2, 5}, exception, sizeof exception);
    const GridTickRec grid{};
    Put(one, {-kPartGridTick3, 1}, &grid, sizeof grid);   // no text part
    Handle two = NewFormats();
    Put(two, {kPartTextElement241}, &times, sizeof times);
    Handle damaged = NewFormats();
    Put(damaged, {kPartTextElement241}, &courier, sizeof courier);
    // The first four bytes of a list hold its size. Claiming 1048576 bytes for a small block makes
    // the list fail its check, so the walk has to pass over it and still return 0.
    StoreUnaligned<int32_t>(*damaged, 1 << 20);   // size beyond the block: fails the sanity check
    charts.AddChart(1, {}, one);
    charts.AddChart(2, {}, two);
    charts.AddChart(3, {}, damaged);
    charts.AddChart(4, {}, nullptr);

    // References are collected only between the start and end calls. The end call hands over the
    // finished list, which the test then disposes of.
    ASSERT_TRUE(StartFontRefs());
    EXPECT_EQ(SaveChartFonts(), 0);
    Handle list = EndFontRefs();
    ASSERT_TRUE(list);
    std::vector<int16_t> fonts;
    // One reference takes 68 bytes, so the block size gives the count: three fonts make 204 bytes.
    for (int32_t i = 0; i < GetHandleSize(list) / 68; ++i)
        fonts.push_back(reinterpret_cast<FontRefRec*>(*list)[i].storedNumber);
    // In key order: parts -45, -43, -42, then chart 2's 241 (Times again).
    EXPECT_EQ(fonts, (std::vector<int16_t>{kFontFamilyGeneva, kFontFamilyCourier, kFontFamilyTimes}));
    DisposeHandle(list);
    // The true size is put back before the fixtures take the document down, so that the list is
    // consistent again by then.
    StoreUnaligned<int32_t>(*damaged, int32_t(GetHandleSize(damaged)));
}

TEST_F(ChartFontsTest, ReadFontNumbersBecomeTheInstalledOnes)
{
    Handle one = NewFormats();
    const TextElement stored = Text(3);
    Put(one, {-kPartAxisTitles42, 1}, &stored, sizeof stored);
    uint8_t exception[34] = {};
    std::memcpy(exception + 4, &stored, sizeof stored);
    Put(one, {-kPartTickLabel43, -1, 2}, exception, sizeof exception);
    charts.AddChart(1, {}, one);
    // The map is a block with a single 68-byte entry, which turns stored number 3 into installed
    // number 77.
    Handle map = NewHandleClear(68);
    FontRefRec ref{};
    ref.storedNumber = 3;
    ref.installedNumber = 77;
    std::memcpy(*map, &ref, sizeof ref);

    EXPECT_EQ(SetChartFonts(map), 0);
    EXPECT_EQ(Get<TextElement>(one, {-kPartAxisTitles42, 1}).font, 77);
    // The font of an exception lies behind its four-byte mask. The replacement must allow for
    // that, or it would change the mask and leave the font at 3.
    EXPECT_EQ(Get<TextElement>(one, {-kPartTickLabel43, -1, 2}, 4).font, 77);
    EXPECT_EQ(Get<uint32_t>(one, {-kPartTickLabel43, -1, 2}), 0u) << "the mask stays";
    DisposeHandle(map);
}

TEST_F(ChartFontsTest, NewChartsTakeThePreferencesFontButSymbolsKeepTheirs)
{
    test_support::PrefsFixture prefs;
    (**prefs.prefs).chartText = Text(kFontFamilyHelvetica, 18);
    (**prefs.prefs).chartText.style = 1;
    (**prefs.prefs).chartText.alignment = 3;
    Handle list = NewFormats();
    const TextElement title = Text(kFontFamilyTimes), symbol = Text(500, 12);
    Put(list, {-kPartAxisTitles42, 1}, &title, sizeof title);
    Put(list, {-kPartSymbol21, 1}, &symbol, sizeof symbol);

    chartFromNewChart = 1;
    (**prefs.prefs).templateFonts = 1;   // keep the template's fonts
    ASSERT_TRUE(StartFontRefs());
    FixAChartFormat(list, nullptr);
    DisposeHandle(EndFontRefs());
    // The first pass has to leave the list unchanged, because the second pass uses the same list
    // and needs the title still in Times.
    EXPECT_EQ(Get<TextElement>(list, {-kPartAxisTitles42, 1}).font, kFontFamilyTimes);

    (**prefs.prefs).templateFonts = 0;
    ASSERT_TRUE(StartFontRefs());
    FixAChartFormat(list, nullptr);
    DisposeHandle(EndFontRefs());
    // This global outlives the test, so it is reset as soon as the second pass is done; otherwise
    // charts in later tests would count as new.
    chartFromNewChart = 0;
    const TextElement t = Get<TextElement>(list, {-kPartAxisTitles42, 1});
    EXPECT_EQ(t.font, kFontFamilyHelvetica);
    EXPECT_EQ(t.size, 18);
    EXPECT_EQ(t.style, 1);
    EXPECT_EQ(t.alignment, 3);
    // The symbol part has the same record layout as the title, so it is the part key and not the
    // contents that exempts it from the preferences font.
    EXPECT_EQ(Get<TextElement>(list, {-kPartSymbol21, 1}).font, 500);
    EXPECT_EQ(Get<TextElement>(list, {-kPartSymbol21, 1}).size, 12);
    DisposeHandle(list);
}

TEST(ExpandFormatItems, OldBlocksGrowByFourteenBytesBehindTheirMask)
{
    Handle list = NewFormats();
    // A graphic part of 20 bytes: the 16-byte block and a 4-byte tail.
    uint8_t box[20];
    // Each byte has its own value, so a shifted copy can be seen: the tail holds 17 to 20 and must
    // end up at offsets 30 to 33.
    for (int i = 0; i < 20; ++i)
        box[i] = uint8_t(i + 1);
    Put(list, {-kPartBox11, 2}, box, sizeof box);
    // A per-point exception: the mask, the block, a 2-byte tail.
    uint8_t exception[22] = {0xAA, 0xBB, 0xCC, 0xDD};
    exception[20] = 0x77;
    Put(list, {-kPartBox11, -2, 4}, exception, sizeof exception);
    const GridTickRec untouched{};
    Put(list, {kPartRevision}, &untouched, 2);   // not a text or graphic part

    // The newer revisions are tried first, while the blocks still have their old size. After the
    // growing pass a wrong second expansion could not be told from the right one.
    ASSERT_EQ(ExpandFormatItems(list, 4), noErr);
    EXPECT_EQ(GetItemSize(list, Position(list, {-kPartBox11, 2}), 2), 20) << "revision 4: nothing";
    ASSERT_EQ(ExpandFormatItems(list, 3), noErr);
    EXPECT_EQ(GetItemSize(list, Position(list, {-kPartBox11, 2}), 2), 20) << "revision 3: nothing";

    ASSERT_EQ(ExpandFormatItems(list, 2), noErr);
    // The position is worked out after the expansion, because records that grow can push later
    // ones along and make an earlier position wrong.
    const int32_t series = Position(list, {-kPartBox11, 2});
    ASSERT_EQ(GetItemSize(list, series, 2), 34);
    uint8_t grown[34];
    GetListItem(list, series, 2, grown, 34);
    EXPECT_EQ(grown[30], 17) << "the tail follows the 30-byte block";
    EXPECT_EQ(grown[33], 20);
    const int32_t points = Position(list, {-kPartBox11, -2, 4});
    // The old record had 4 bytes of mask, 16 of block and 2 of tail, 22 in all. The block grows to
    // 30, which gives 36 and moves the tail byte from offset 20 to 34.
    ASSERT_EQ(GetItemSize(list, points, 4), 36);
    uint8_t point[36];
    GetListItem(list, points, 4, point, 36);
    EXPECT_EQ(LoadUnaligned<uint32_t>(point), LoadUnaligned<uint32_t>(exception)) << "the mask stays in front";
    EXPECT_EQ(point[34], 0x77);
    EXPECT_EQ(ListSanity(list, 0, 1), noErr);
    DisposeHandle(list);
}

TEST(CopySwitchedFormat, AxisKeysAreExchangedAndEverythingElseCopied)
{
    Handle list = NewFormats();
    AxisRec axis1{}, axis3{};
    // Each record carries its axis number inside as well, so the test can follow the contents
    // separately from the key they are filed under.
    axis1.axisNumber = 1;
    axis3.axisNumber = 3;
    Put(list, {-kPartAxis, 1}, &axis1, sizeof axis1);
    Put(list, {-kPartAxis, 3}, &axis3, sizeof axis3);
    const TickLengthRec wide{1, 2, 3};
    Put(list, {kPartTickLength}, &wide, sizeof wide);   // a flip part kept chart-wide
    const TextElement label = Text(9);
    uint8_t exception[34] = {};
    Put(list, {-kPartTickLabel43, -1, 7}, exception, sizeof exception);   // per-point, axis -1
    Put(list, {-kPartBox11, 1}, &label, sizeof label);                   // not a flip part
    std::vector<uint8_t> big(1500, 0x42);
    Put(list, {kPartLevelInfo}, big.data(), int32_t(big.size()));   // copied through a handle

    Handle copy = CopySwitchedFormat(list, 1, 3);
    ASSERT_TRUE(copy);
    EXPECT_EQ(Get<AxisRec>(copy, {-kPartAxis, 3}).axisNumber, 1);
    EXPECT_EQ(Get<AxisRec>(copy, {-kPartAxis, 1}).axisNumber, 3);
    // Per-point entries are kept under the negated axis, so the exchange has to cover -1 and -3
    // along with 1 and 3. The point key 7 below it is not an axis and stays.
    EXPECT_EQ(GetItemSize(copy, Position(copy, {-kPartTickLabel43, -3, 7}), 7), 34) << "-1 becomes -3";
    EXPECT_EQ(Get<TextElement>(copy, {-kPartBox11, 1}).font, 9);
    EXPECT_EQ(Get<TickLengthRec>(copy, {kPartTickLength}).labelGap, 3);
    EXPECT_EQ(GetItemSize(copy, 0, kPartLevelInfo), 1500);
    EXPECT_EQ(ListSanity(copy, 0, 1), noErr);

    // Exchanging the same two axes twice has to give the first arrangement again. Both calls make
    // a list of their own, so all three lists are disposed of at the end.
    Handle back = CopySwitchedFormat(copy, 1, 3);
    ASSERT_TRUE(back);
    EXPECT_EQ(Get<AxisRec>(back, {-kPartAxis, 1}).axisNumber, 1);
    EXPECT_EQ(Get<AxisRec>(back, {-kPartAxis, 3}).axisNumber, 3);
    // Negative keys stand for sub-lists and the general part is a plain record, so the copy is
    // refused with 1 instead of filing the record under -5.
    EXPECT_EQ(CopyFormats(list, 0, kPartGeneral, back, 0, -5), 1) << "a record under a sub-list key";
    DisposeHandle(back);
    DisposeHandle(copy);
    DisposeHandle(list);
}

}  // namespace
