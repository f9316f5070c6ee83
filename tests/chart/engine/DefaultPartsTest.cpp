// DefaultPartsTest.cpp - generic part defaults read through the format list: series colours and patterns
// from the chart's own lists, the special colour set, grids and ticks chart-wide and per axis, the parts
// without a default, the default lists and their resources, and the preferences made from the defaults.
#include "chart/engine/DefaultParts.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartScripts.h"
#include "chart/engine/Dirt.h"
#include "core/SparseList.h"
#include "shell/preferences/Preferences.h"
#include "shell/Shell.h"
#include "tests/support/PrefsFixture.h"
#include "toolbox/ByteOrder.h"
#include "toolbox/resources/ResourceFlippers.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include <gtest/gtest.h>
#include <utility>

#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

// A chart of type 2 current on a format list of the test's own, with its dirty record.
class DefaultPartsTest : public ::testing::Test {
protected:
    // The engine works on globals, so each test saves them and puts its own list and a zeroed
    // general record in their place. The dirty record goes into theFormatList and can be added
    // only once the new list is there.
    void SetUp() override
    {
        savedList = theFormatList;
        savedGeneral = theGeneral;
        savedType = theChartType;
        savedSeries = theNumSeries;
        theFormatList = NewListHandle(kListKindBS);
        ASSERT_TRUE(theFormatList);
        theGeneral = GeneralRec{};
        // The type is kept in the general record and in a global of its own; both are set so that
        // they agree.
        theGeneral.chartType = theChartType = 2;
        ASSERT_EQ(AddDirtyItem(), noErr);
    }
    void TearDown() override
    {
        // The test's list is disposed of while theFormatList still names it. Restoring the saved
        // handle first would dispose of the saved list and leak this one.
        DisposeHandle(theFormatList);
        theFormatList = savedList;
        theGeneral = savedGeneral;
        theChartType = savedType;
        theNumSeries = savedSeries;
    }
    // Stores a default list (count + entries) as part 293 or 294.
    void StoreList(int16_t part, std::initializer_list<int16_t> entries)
    {
        // The braces make a vector of one element, the count; parentheses would make that many
        // zeros. With no entries the item is a lone count of 0, which is an empty list and not a
        // missing one.
        std::vector<int16_t> list{int16_t(entries.size())};
        list.insert(list.end(), entries);
        ASSERT_EQ(SetListItem(theFormatList, 0, part, list.data(), int32_t(list.size() * 2)), noErr);
    }
    template <typename T>
    T Read(int16_t part, int16_t series, OSErr expected = kChartDefaulted)
    {
        // Reads a part into a zeroed record and checks the status. kChartDefaulted is the usual
        // expectation: it means that the list held no such part and the record was filled with its
        // default.
        T record{};
        EXPECT_EQ(GetFormat(part, series, 0, &record, sizeof record), expected) << part << "/" << series;
        return record;
    }
    test_support::PrefsFixture prefs{kPrefsDefaultOptionFlags};
    Handle savedList;
    GeneralRec savedGeneral;
    int16_t savedType, savedSeries;
};

TEST_F(DefaultPartsTest, SeriesTakeTheChartsColoursAndPatternsInTurn)
{
    StoreList(kPartDefaultColors, {20, 30, 40, 50});
    StoreList(kPartDefaultPatterns, {3, 6});
    struct Case {
        int16_t series;
        uint8_t fill, pen, pattern;
    };
    // Series n takes entry (n - 1) modulo the length of the list. Series 5 of four colours takes
    // the first again, 20. A negative number counts by its size: -6 gives (6 - 1) mod 4 = 1,
    // colour 30, and (6 - 1) mod 2 = 1, pattern 6. Series 0 is the chart itself and takes fill 0
    // and pen 1, outside the colour list.
    for (const Case& c : {Case{0, 0, 1, 3}, Case{1, 20, 20, 3}, Case{2, 30, 30, 6}, Case{4, 50, 50, 6},
                          Case{5, 20, 20, 3}, Case{-6, 30, 30, 6}}) {
        GraphicElement g{};
        g.transparency = 7;   // not a default's field: left alone
        GetDefaultGraphic(&g, c.series);
        EXPECT_EQ(g.fillColor, c.fill) << c.series;
        EXPECT_EQ(g.lineColor, c.pen) << c.series;
        EXPECT_EQ(g.fillPattern, c.pattern) << c.series;
        EXPECT_EQ(g.linePattern, 3);
        EXPECT_EQ(g.penWidth, 256);
        EXPECT_EQ(g.transparency, 7);
    }
    // A box of series 5 through the format list: its colours, a black pen, shown.
    BoxRec box = Read<BoxRec>(-kPartBox11, 5);
    // The box takes its fill from the series but not its line colour, which would be 20 as well.
    EXPECT_EQ(box.graphic.fillColor, 20);
    EXPECT_EQ(box.graphic.lineColor, 1);
    EXPECT_EQ(box.shown, 1);

    StoreList(kPartDefaultPatterns, {});
    GraphicElement g{};
    GetDefaultGraphic(&g, 3);
    EXPECT_EQ(g.fillPattern, 0) << "an empty pattern list";
    EXPECT_EQ(g.fillColor, 40);

    // The configuration's default-graphics modes: 1 solid fills, 2 black patterns.
    const ConfigRec savedConfig = config;
    config.graphicsMode = 1;
    GetDefaultGraphic(&g, 3);
    // The pattern list is still empty and gave 0 above, so this 3 comes from the mode and not from
    // the list.
    EXPECT_EQ(g.fillPattern, 3);
    config.graphicsMode = 2;
    GetDefaultGraphic(&g, 3);
    EXPECT_EQ(g.fillColor, 1);
    EXPECT_EQ(g.lineColor, 1);
    config = savedConfig;
}

TEST_F(DefaultPartsTest, ADamagedColourListIsReadNoFurtherThanItHolds)
{
    const int16_t list[] = {3000, 70};   // claims 3000 colours, holds one
    // The item is 4 bytes long. If the claimed count were believed, series 2000 would read entry
    // 1999, far outside it. Only the one colour that is there counts, and every series takes it.
    ASSERT_EQ(SetListItem(theFormatList, 0, kPartDefaultColors, list, sizeof list), noErr);
    GraphicElement g{};
    GetDefaultGraphic(&g, 2000);
    EXPECT_EQ(g.fillColor, 70);
}

TEST_F(DefaultPartsTest, SpecialColoursGoToGridsBreaksBackPlanesAndLabels)
{
    theGeneral.flags |= kGeneralFlagSpecialColors;
    for (int16_t part : {3, 4, 5, 6, 7, 8})
        EXPECT_EQ(Read<GridTickRec>(part, 0).graphic.lineColor, kSpecialPenColor) << part;
    // Negative part numbers address a part of one axis or series, positive ones the part for the
    // whole chart. The special pen has to reach both.
    EXPECT_EQ(Read<GridTickRec>(-kPartGridTick181, 1).graphic.lineColor, kSpecialPenColor);
    EXPECT_EQ(Read<AxisBreakRec>(-kPartAxisBreak, 1).graphic.lineColor, kSpecialPenColor);
    const GraphicElement back = Read<GraphicElement>(kPartBackPlane2, 0);
    EXPECT_EQ(back.lineColor, kSpecialPenColor);
    EXPECT_EQ(back.fillColor, kSpecialBackFillColor);
    EXPECT_EQ(Read<TickLabelRec>(-kPartTickLabel43, 3).text.color, kSpecialLabelColor);
    EXPECT_EQ(Read<TickLabelRec>(-kPartTickLabel43, 3).shown, 1);
    EXPECT_EQ(Read<AxisTitlesRec>(-kPartAxisTitles42, 1).text.color, kSpecialTitleColor);

    // The same parts read again with the flag cleared give the ordinary defaults, so the reads
    // above left no special colours stored in the format list.
    theGeneral.flags &= ~kGeneralFlagSpecialColors;
    EXPECT_EQ(Read<GraphicElement>(kPartBackPlane2, 0).fillPattern, 2);
    EXPECT_EQ(Read<GridTickRec>(3, 0).graphic.lineColor, 1);
}

TEST_F(DefaultPartsTest, GridsAndTicksChartWideAndFromThePreferences)
{
    // The preferences' four records: parts 3 and 7, 4, 5 and 8, 6.
    for (int k = 0; k < 4; ++k) {
        GridTickRec rec{};
        rec.style = 8;
        rec.graphic.penWidth = int16_t(100 + k);
        rec.shown = 1;
        std::memcpy((**prefs.prefs).gridTick[k], &rec, sizeof rec);
    }
    (**prefs.prefs).tickLengths[0] = 111;

    struct Case {
        int16_t part, axis;
        uint32_t style;
        int16_t width;
    };
    // Axis 0 stands for the whole chart and takes the engine's own widths, 128 or 64. Other axes
    // take the preferences: width 101 for part 4, for instance. On axes 2, 4 and 6 the grid parts
    // 3, 4 and 7 keep that width but get style 0, while tick part 5 on axis 4 keeps style 8.
    const Case cases[] = {
        {8, 0, 1, 128}, {5, 0, 1, 128}, {6, 0, 1, 64}, {4, 0, 0, 64}, {3, 0, 8, 128}, {7, 0, 8, 128},
        {3, 1, 8, 100}, {7, 3, 8, 100}, {4, 1, 8, 101}, {5, 2, 8, 102}, {8, 1, 8, 102}, {6, 1, 8, 103},
        {4, 2, 0, 101}, {3, 4, 0, 100}, {7, 6, 0, 100}, {5, 4, 8, 102},   // grids on axes 2, 4, 6: off
    };
    for (const Case& c : cases) {
        // The part is negated for axis 0 too, so the negative form with index 0 must give the
        // chart-wide default.
        const GridTickRec rec = Read<GridTickRec>(int16_t(-c.part), c.axis);
        EXPECT_EQ(+rec.style, +c.style) << c.part << " on " << c.axis;
        EXPECT_EQ(rec.graphic.penWidth, c.width) << c.part << " on " << c.axis;
        EXPECT_EQ(rec.shown, 1);
    }
    EXPECT_EQ(Read<GridTickRec>(-4, 2).graphic.linePattern, 3);
    EXPECT_EQ(+Read<TickLengthRec>(kPartTickLength, 0).major, 1536);
    EXPECT_EQ(+Read<TickLengthRec>(kPartTickLength, 0).labelGap, 1024);
    // The preference length reaches the axis only; the chart-wide read above still answers 1536
    // although tickLengths[0] is 111.
    EXPECT_EQ(+Read<TickLengthRec>(-kPartTickLength, 2).major, 111);
}

TEST_F(DefaultPartsTest, PartsWithoutADefaultLeaveTheBufferAlone)
{
    LegendInfoRec legend;
    std::memset(&legend, 0x5A, sizeof legend);
    // A part without a default has to fail before it writes anything. The caller's buffer keeps
    // its first byte, and the legend has an error code of its own.
    EXPECT_EQ(GetFormat(kPartLegendInfo96, 0, 0, &legend, sizeof legend), kChartErrLegendDefault);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(&legend)[0], 0x5A);
    // Part 9 has no default at all, and the record serves merely as a buffer of some size.
    GridTickRec nine;
    std::memset(&nine, 0x5A, sizeof nine);
    EXPECT_EQ(GetFormat(9, 0, 0, &nine, sizeof nine), kChartErrNoDefault);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(&nine)[0], 0x5A);
    EXPECT_EQ(GetItemOffset(theFormatList, 0, kPartLegendInfo96), 0) << "nothing stored";
}

TEST_F(DefaultPartsTest, SmallDefaults)
{
    // The first overlay series is worked out from theNumSeries, so the count is set before the
    // read: 5 series give 4.
    theNumSeries = 5;
    EXPECT_EQ(Read<OverlayInfoRec>(kPartOverlayInfo, 0).firstOverlaySeries, 4);
    EXPECT_EQ(+Read<OverlayInfoRec>(kPartOverlayInfo, 0).flags, 0x4u);
    EXPECT_EQ(Read<int16_t>(kPartRevision, 0), 33);
    EXPECT_EQ(Read<DepthRec>(kPartDepth, 0).h, 2560);
    const LabelInfoRec label = Read<LabelInfoRec>(-kPartLabelInfo, 1);
    EXPECT_EQ(+label.flags, 12u);
    EXPECT_EQ(label.labelRotation, 5);
    EXPECT_EQ(Read<BarPlacementRec>(kPartBarPlacement72, 0).categoryGap, 100);
    EXPECT_EQ(Read<BarPlacementRec>(kPartBarPlacement72, 0).barGap, 0);
    // Stacked bars of one category must lie on top of each other, so the gap turns from 0 into
    // -100.
    theGeneral.flags |= kGeneralFlagStacked;
    EXPECT_EQ(Read<BarPlacementRec>(kPartBarPlacement72, 0).barGap, -100);
    const ShowValuesRec values = Read<ShowValuesRec>(kPartBarLabels, 0);
    EXPECT_EQ(values.position, 1);
    EXPECT_EQ(values.content, 1);
    EXPECT_EQ(+values.flags, 1u);
    EXPECT_EQ(values.rotation, 1);
    EXPECT_EQ(+Read<ShowValuesRec>(kPartShowValues70, 0).offset, 2000);

    // Error bars: part 115 takes the series' part -97 into each of its three blocks, marked.
    ErrorBarValueRec bar{};
    bar.kind = 4;
    // The record is stored for series 2 only. Writing a part that isn't in the list yet answers
    // kChartDefaulted here, not noErr.
    ASSERT_EQ(SetFormat(-kPartErrorBarInfo, 2, 0, &bar, sizeof bar), kChartDefaulted);
    const ErrorBarSettingsRec set = Read<ErrorBarSettingsRec>(-kPartErrorBarInfo2_115, 2);
    // All three blocks must carry the stored kind 4, each with bit 0x2 set in its flags.
    for (const ErrorBarValueRec* b : {&set.upper, &set.lower, &set.both}) {
        EXPECT_EQ(+b->kind, 4);
        EXPECT_EQ(b->flags & 0x2, 0x2);
    }
    EXPECT_EQ(+set.capLength, 1842);
    // Series 3 has no stored record, so it shows the plain default and not what was written for
    // series 2.
    EXPECT_EQ(+Read<ErrorBarValueRec>(-kPartErrorBarInfo, 3).constant.value, 1.0);

    // A read shorter than the record gets its size's worth and nothing past it.
    uint8_t shortRead[6];
    std::memset(shortRead, 0x5A, sizeof shortRead);
    // The buffer has 6 bytes and the call asks for 4. Byte 4 is the first one past the request and
    // must keep its mark; writing the whole record would run over the array.
    EXPECT_EQ(GetFormat(kPartOverlayInfo, 0, 0, shortRead, 4), kChartDefaulted);
    EXPECT_EQ(shortRead[4], 0x5A);
}

TEST_F(DefaultPartsTest, TextAndSymbolsFollowThePreferences)
{
    TextElement& chartText = (**prefs.prefs).chartText;
    chartText.font = 21;
    chartText.size = 14;
    chartText.color = 9;
    chartText.alignment = 1;
    (**prefs.prefs).symbolCount = 21;
    // Each font and shape number is its index plus a base, so a value read back names the entry it
    // came from: font 301 and shape 49 are both entry 1.
    for (int i = 0; i < 21; ++i) {
        (**prefs.prefs).symbolFonts[i] = int16_t(300 + i);
        (**prefs.prefs).symbolShapes[i] = int16_t(48 + i);
        (**prefs.prefs).symbolSizes[i] = 12;
    }
    (**prefs.prefs).symbolStyles[1] = 0x8;
    StoreList(kPartDefaultColors, {20, 30});

    const AxisTitlesRec title = Read<AxisTitlesRec>(-kPartAxisTitles42, 1);
    EXPECT_EQ(title.text.font, 21);
    EXPECT_EQ(title.text.size, 14);
    // The title takes font and size from the preferences but not the alignment, which is 1 there
    // and 2 here.
    EXPECT_EQ(title.text.alignment, 2);
    EXPECT_EQ(title.text.option2, 1);
    EXPECT_NE(GetItemOffset(theFormatList, 0, kPartTextElement241), 0) << "the chart keeps its default text";

    // The switch is global. It is saved, turned on for one read and put back before the reads that
    // follow.
    const int16_t savedPicto = UsePictoSymbols;
    UsePictoSymbols = 1;
    const SymbolRec s2 = Read<SymbolRec>(-kPartSymbol21, 2);
    // Series 2 uses entry 1 of the symbol arrays and the second chart colour, 30.
    EXPECT_EQ(s2.text.font, 301);
    EXPECT_EQ(s2.text.labelTextId, 49);
    EXPECT_EQ(s2.text.size, 12);
    EXPECT_EQ(s2.text.color, 30) << "the series' pen";
    // The 0x8 is the style stored for entry 1 in the preferences; the 0x4 is added by the default.
    EXPECT_EQ(s2.text.textFlags, 0x8 | 0x4);
    EXPECT_EQ(s2.options & 0x10, 0x10);
    UsePictoSymbols = savedPicto;
    EXPECT_EQ(Read<SymbolRec>(-kPartSymbol21, 22).text.font, 300) << "series 22 of 21 symbols: the first again";
    EXPECT_EQ(Read<SymbolRec>(kPartSymbol21, 0).text.font, 300) << "the chart's own: the first, not the count";
}

TEST_F(DefaultPartsTest, NewChartsGetTheirListsOnceAndOldOnesGainThem)
{
    // The application's own lists are set aside and short ones put in their place, so the sizes
    // stored in the chart are known in advance.
    Handle savedColors = g_hColors, savedPatterns = g_hPatterns;
    const int16_t colors[] = {2, 70, 18}, patterns[] = {1, 3};
    g_hColors = NewHandle(sizeof colors);
    std::memcpy(*g_hColors, colors, sizeof colors);
    g_hPatterns = NewHandle(sizeof patterns);
    std::memcpy(*g_hPatterns, patterns, sizeof patterns);

    EXPECT_EQ(InitOldDefPatColors(), noErr);
    // The lists are copied with their counts: a count and two colours make 6 bytes, a count and
    // one pattern 4.
    EXPECT_EQ(GetItemSize(theFormatList, 0, kPartDefaultColors), 6);
    EXPECT_EQ(GetItemSize(theFormatList, 0, kPartDefaultPatterns), 4);
    // A list that is present is kept, so the colours have to be cleared before another set can be
    // stored.
    ClearFormatItem(kPartDefaultColors, 0);
    theGeneral.flags |= kGeneralFlagSpecialColors;
    EXPECT_EQ(InitNewDefPatColors(), noErr);
    // Room for a count and six colours. With the special flag set the chart gets 114 to 119 and
    // not the application's 70 and 18.
    int16_t stored[7] = {};
    ASSERT_EQ(GetListItem(theFormatList, 0, kPartDefaultColors, stored, sizeof stored), noErr);
    EXPECT_EQ(stored[0], 6);
    EXPECT_EQ(stored[1], 114);
    EXPECT_EQ(stored[6], 119);
    EXPECT_EQ(InitOldDefPatColors(), noErr) << "a chart that has its lists keeps them";
    ASSERT_EQ(GetListItem(theFormatList, 0, kPartDefaultColors, stored, sizeof stored), noErr);
    EXPECT_EQ(stored[1], 114);

    // These are the test's own two handles; the application's are still in the saved variables and
    // come back at the end.
    DisposeHandle(g_hColors);
    DisposeHandle(g_hPatterns);
    g_hColors = g_hPatterns = nullptr;   // the application's lists missing: nothing stored, no failure
    ClearFormatItem(kPartDefaultColors, 0);
    EXPECT_EQ(InitOldDefPatColors(), noErr);
    EXPECT_EQ(GetItemOffset(theFormatList, 0, kPartDefaultColors), 0);
    g_hColors = savedColors;
    g_hPatterns = savedPatterns;
}

TEST(DefaultLists, TheFlipperRefusesAListWhoseCountDoesNotMatchItsSize)
{
    struct Case {
        std::vector<uint8_t> bytes;
        OSStatus status;
    };
    // A valid list is 2 + 2 * count bytes long, counted from bytes stored high byte first. Count 2
    // needs 6 bytes and passes; with 6 bytes a count of 3 would need 8 and a count of 1 only 4. An
    // odd length, a count of FF FF and a block too short for the count are declined too.
    const Case cases[] = {
        {{0, 2, 0, 70, 0, 18}, noErr},
        {{0, 0}, noErr},
        {{0, 3, 0, 70, 0, 18}, kFlipperDeclinedErr},
        {{0, 1, 0, 70, 0, 18}, kFlipperDeclinedErr},
        {{0, 2, 0, 70, 0}, kFlipperDeclinedErr},
        {{0xFF, 0xFF, 0, 1}, kFlipperDeclinedErr},
        {{0}, kFlipperDeclinedErr},
    };
    for (const Case& c : cases) {
        // The flipper works in place, so it gets a copy, and the original bytes stay available to
        // show that a declined list was not half flipped.
        std::vector<uint8_t> data = c.bytes;
        EXPECT_EQ(FlipCLST(kCoreEndianResourceManagerDomain, kChartListResType, 1000, data.data(),
                           uint32_t(data.size()), false, nullptr),
                  c.status);
        if (c.status != noErr) {
            EXPECT_EQ(data, c.bytes) << "declined: untouched";
        }
    }
    std::vector<uint8_t> data = {0, 2, 0, 70, 0, 18};
    ASSERT_EQ(FlipCLST(kCoreEndianResourceManagerDomain, kChartListResType, 1000, data.data(), 6, false, nullptr), noErr);
    EXPECT_EQ(LoadUnaligned<int16_t>(data.data() + 2), 70);
    // The last flag tells that the data are in native order now. The count must then be read
    // before it is swapped, or the check of the size would see a wrong number.
    EXPECT_EQ(FlipCLST(kCoreEndianResourceManagerDomain, kChartListResType, 1000, data.data(), 6, true, nullptr), noErr);
    EXPECT_EQ(data[3], 70) << "and back to stored order";
}

TEST(DefaultLists, ChartListsAndChartScriptsAreFlippedOnLoad)
{
    // The flippers have to be registered before they can be looked up for the resource domain.
    ASSERT_EQ(InstallChartFlippers(), noErr);
    for (const auto& [type, expected] : {std::pair{kChartListResType, &FlipCLST}, std::pair{kChartScriptResType, &FlipCSCR}}) {
        CoreEndianFlipProc proc = nullptr;
        void* refCon = nullptr;
        ASSERT_EQ(CoreEndianGetFlipper(kCoreEndianResourceManagerDomain, type, &proc, &refCon), noErr);
        // Comparing the procedures shows that each resource type got its own flipper and that the
        // two weren't exchanged.
        EXPECT_EQ(proc, expected);
    }
}

TEST(DefaultLists, TheApplicationsListsLoadOnce)
{
    ASSERT_EQ(InstallChartFlippers(), noErr);
    const int16_t file = OpenApplicationResFile();
    ASSERT_GT(file, 0);
    // Each list loads only while its handle is null, so a list left by an earlier test has to be
    // disposed of and its handle cleared; a handle that was merely disposed of would pass for a
    // loaded list.
    for (Handle* h : {&g_hColors, &g_hPatterns, &g_hSymbols}) {
        DisposeHandle(*h);
        *h = nullptr;
    }
    InitColorTable();
    InitPatternTable();
    InitSymbolTable();
    ASSERT_TRUE(g_hColors && g_hPatterns && g_hSymbols);
    EXPECT_EQ(LoadUnaligned<int16_t>(*g_hSymbols), 21);
    // A count and 21 symbols of 2 bytes each: 2 + 42 = 44.
    EXPECT_EQ(GetHandleSize(g_hSymbols), 44);
    const int16_t colors = LoadUnaligned<int16_t>(*g_hColors);
    EXPECT_EQ(GetHandleSize(g_hColors), 2 + 2 * colors);
    // A second call has to leave the same handle in place, since loading again would lose the
    // first block.
    Handle first = g_hColors;
    InitColorTable();
    EXPECT_EQ(g_hColors, first) << "loaded once";
    CloseResFile(file);
}

TEST(DefaultLists, NewPreferencesHoldTheEnginesChartWideGridsTicksAndSymbols)
{
    ASSERT_EQ(InstallChartFlippers(), noErr);
    const int16_t file = OpenApplicationResFile();
    ASSERT_GT(file, 0);
    // With the symbol list gone, making the preferences has to load it again, which is why the
    // resource file is open and the flippers are installed.
    DisposeHandle(g_hSymbols);
    g_hSymbols = nullptr;
    // InitPrefs puts a new record into currentPrefs, so the old handle is kept here and restored
    // at the end.
    const PrefsHandle saved = currentPrefs;
    InitPrefs(true);
    ASSERT_TRUE(currentPrefs);
    // This reference points into the block of the handle and is good only until the handle is
    // disposed of below.
    const PrefsRec& p = **currentPrefs;
    EXPECT_EQ(+p.optionFlags, kPrefsDefaultOptionFlags);
    GridTickRec grid;
    std::memcpy(&grid, p.gridTick[0], sizeof grid);   // part 3: grid lines of 1/2 point in the special pen
    EXPECT_EQ(+grid.style, 8u);
    EXPECT_EQ(grid.graphic.penWidth, 128);
    EXPECT_EQ(grid.graphic.lineColor, kSpecialPenColor);
    EXPECT_EQ(grid.shown, 1);
    std::memcpy(&grid, p.gridTick[3], sizeof grid);   // part 6: minor ticks of 1/4 point
    EXPECT_EQ(+grid.style, 1u);
    EXPECT_EQ(grid.graphic.penWidth, 64);
    EXPECT_EQ(+p.tickLengths[0], 1536);
    EXPECT_EQ(+p.tickLengths[1], 768);
    EXPECT_EQ(+p.tickLengths[2], 1024);
    EXPECT_EQ(p.symbolShapeCount, 21) << "the default symbol list";
    // The entries in the preferences start directly with the first symbol, so the comparison skips
    // the 2-byte count at the head of the list.
    EXPECT_EQ(std::memcmp(p.symbolShapes, *g_hSymbols + 2, sizeof p.symbolShapes), 0);
    // The new preferences are disposed of before the saved handle returns; in the other order the
    // saved ones would be lost.
    DisposeHandle(currentPrefs);
    currentPrefs = saved;
    CloseResFile(file);
}

}  // namespace
