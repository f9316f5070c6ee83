/*
 * Checks the record that holds the user's preferences: the values a fresh one starts with, how the
 * grid spacing is chosen, and which records are refused. InitPrefs puts a new handle into
 * currentPrefs, so the fixture notes the handle present at the start and puts it back afterwards.
 * The chart and grid tests run without that fixture and tidy up the globals they set by
 * themselves. The script flag, the option bits and the engine's current chart steer the results,
 * so the tests set them before the calls that depend on them.
 */
#include "shell/preferences/Preferences.h"

#include "shell/Shell.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/FormatList.h"
#include "core/SparseList.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Makes the record with InitPrefs for the test and gives back the one that was current before.
class NewPrefs : public ::testing::Test {
protected:
    // Frees the record only if the test replaced it; otherwise currentPrefs is still the handle
    // that was there before the test, which must live on.
    void TearDown() override
    {
        if (currentPrefs != saved_)
            DisposeHandle(currentPrefs);
        currentPrefs = saved_;
        Features->scriptFlag = savedScript_;
    }
    // The reference points into the handle's block, so it is good only while that handle lives. A
    // second call puts another handle into currentPrefs, and TearDown frees only the last one, so
    // a test that calls this twice must dispose of the first record itself.
    const PrefsRec& Make()
    {
        InitPrefs(true);
        EXPECT_TRUE(currentPrefs);
        EXPECT_EQ(GetHandleSize(currentPrefs), 1966);
        return **currentPrefs;
    }
    PrefsHandle saved_ = currentPrefs;
    int16_t savedScript_ = Features->scriptFlag;
};

TEST_F(NewPrefs, HoldTheDefaultsOfANewRecord)
{
    const PrefsRec& p = Make();
    EXPECT_EQ(p.version, 25);
    EXPECT_EQ(+p.optionFlags, 0x010019A1u | 0x1000u);
    EXPECT_NE(p.optionFlags & kPrefsSpecialColors, 0u);
    EXPECT_EQ(+p.printOptions, 0x0Cu);
    EXPECT_EQ(+p.documentFlags, 0u);
    const int16_t answers[5] = {1, 1, 1, 1, 2};
    EXPECT_EQ(std::memcmp(p.advisorAnswers, answers, sizeof answers), 0);
    EXPECT_EQ(p.pagesDown, 1);
    EXPECT_EQ(p.pagesAcross, 1);
    for (const TextElement* text : {&p.chartText, &p.drawingText}) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(text);
        EXPECT_EQ(text->font, DefaultFontNumber);
        EXPECT_EQ(text->size, 12);
        EXPECT_EQ(bytes[5], 1) << "colour";
        EXPECT_EQ(bytes[16], 1) << "first extra style byte";
    }
    EXPECT_EQ(p.applicatorHeight, 181);
    EXPECT_EQ(p.applicatorWidth, 175);
    EXPECT_EQ(p.templateFonts, 1);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(&p)[1901], 1);
    EXPECT_EQ(p.importPlacement, 1);
    EXPECT_EQ(p.symbolCount, 21);
    EXPECT_EQ(p.symbolSizeCount, 21);
    for (int i = 0; i < 21; ++i) {
        EXPECT_EQ(p.symbolSizes[i], 12) << i;
        EXPECT_EQ(p.symbolFonts[i], p.symbolFonts[0]) << "one symbol font for all 21";
        EXPECT_EQ(p.symbolStyles[i], 0) << i;
    }
    EXPECT_EQ(p.symbolStyleCount, 0);
}

TEST_F(NewPrefs, PlacePalettesOnTheMainScreen)
{
    Rect screen;
    GetDeviceRect(GetMainDevice(), &screen);
    const PrefsRec& p = Make();
    // Three positions follow the screen, while the tool palette's h is the constant 1. For a
    // screen with top 0, left 0 and right 1024 the applicator stands at v 102, h 920 and the
    // template palette at v -20, h 800.
    EXPECT_EQ(p.toolPalettePosition.v, screen.top);
    EXPECT_EQ(p.toolPalettePosition.h, 1);
    EXPECT_EQ(p.applicatorPosition.v, screen.top + 102);
    EXPECT_EQ(p.applicatorPosition.h, screen.right - 104);
    EXPECT_EQ(p.templatePalettePosition.v, screen.top - 20);
    EXPECT_EQ(p.templatePalettePosition.h, screen.left + 800);
}

TEST_F(NewPrefs, GetAQuarterInchGridOrHalfACentimetreUnderTheJapaneseScript)
{
    Features->scriptFlag = 0;
    // A copy of the grid, not a reference, because the record it comes from is disposed of before
    // the second Make.
    DrawingGridRec inch = Make().drawingGrid;
    EXPECT_EQ(inch.unit, 0);
    EXPECT_EQ(inch.gridFlags, 0) << "option bit 0x20 is set in new preferences";
    EXPECT_EQ(+inch.hSpacing, 4608);
    EXPECT_EQ(+inch.vSpacing, 4608);
    EXPECT_EQ(+inch.hSpacingReal, 4608.0);
    DisposeHandle(currentPrefs);

    Features->scriptFlag = 1;
    const PrefsRec& p = Make();
    EXPECT_EQ(+p.printOptions, 0x4Cu);
    EXPECT_EQ(p.drawingGrid.unit, 1);
    // The whole-number spacing is the real one rounded: 3628.5 becomes 3629. In the inch case both
    // are 4608, which is 18 points of 256 units each.
    EXPECT_EQ(+p.drawingGrid.hSpacing, 3629);
    EXPECT_EQ(+p.drawingGrid.vSpacingReal, 3628.5);
}

TEST_F(NewPrefs, WithoutDefaultsAreZeroAndLeaveTheOldRecordToItsOwner)
{
    PrefsHandle old = PrefsHandle(NewHandleClear(sizeof(PrefsRec)));
    (**old).version = 7;
    currentPrefs = old;
    InitPrefs(false);
    ASSERT_TRUE(currentPrefs);
    EXPECT_NE(currentPrefs, old);
    const auto* bytes = reinterpret_cast<const uint8_t*>(*currentPrefs);
    for (size_t i = 0; i < sizeof(PrefsRec); ++i)
        ASSERT_EQ(bytes[i], 0) << "byte " << i;
    EXPECT_EQ((**old).version, 7) << "the old record is not freed";
    DisposeHandle(old);
}

TEST(ChartPrefs, GridFlagsFollowOptionBit0x20AndAShortRecordIsRefused)
{
    PrefsHandle prefs = PrefsHandle(NewHandleClear(sizeof(PrefsRec)));
    ASSERT_TRUE(InitQV40ChartPrefs(prefs));
    EXPECT_EQ((**prefs).drawingGrid.gridFlags, 24) << "bit 0x20 clear";
    (**prefs).optionFlags = kPrefsPlainGridFlags;
    ASSERT_TRUE(InitQV40ChartPrefs(prefs));
    EXPECT_EQ((**prefs).drawingGrid.gridFlags, 0);
    DisposeHandle(prefs);

    PrefsHandle shortRecord = PrefsHandle(NewHandleClear(1838));   // a version-23 record
    EXPECT_FALSE(InitQV40ChartPrefs(shortRecord));
    EXPECT_FALSE(InitQV40ChartPrefs(PrefsHandle()));
    DisposeHandle(shortRecord);
}

TEST(ChartPrefs, GridTicksAreTheEnginesAxis0DefaultsAndTheCurrentChartIsKept)
{
    const Handle ownList = NewListHandle(kListKindBS);
    // The list, the chart type and the flags get values unlike those of the temporary chart, so
    // the three checks after the call can show that the current chart was put back.
    theFormatList = ownList;
    theChartType = kChartTypeBar;
    theGeneral.flags = 0x10;
    PrefsHandle prefs = PrefsHandle(NewHandleClear(sizeof(PrefsRec)));
    (**prefs).optionFlags = kPrefsSpecialColors;
    ASSERT_TRUE(InitQV40ChartPrefs(prefs));
    EXPECT_EQ(theFormatList, ownList);
    EXPECT_EQ(theChartType, kChartTypeBar);
    EXPECT_EQ(+theGeneral.flags, 0x10u) << "the special-colour bit was the temporary chart's";

    // The same records as the engine's defaults read now, part by part.
    theChartType = kChartTypeColumn;
    // Column type and the special-colour flag repeat the temporary chart's state. The test stores
    // no formats in the list, so GetFormat has just its defaults to give for comparison.
    theGeneral.flags = kGeneralFlagSpecialColors;
    const int16_t parts[4] = {3, 4, 5, 6};
    for (int i = 0; i < 4; ++i) {
        uint8_t record[36];
        EXPECT_LE(GetFormat(parts[i], 0, 0, record, sizeof record), 0);
        EXPECT_EQ(std::memcmp(record, (**prefs).gridTick[i], 36), 0) << "part " << parts[i];
    }
    int32_t lengths[3];
    EXPECT_LE(GetFormat(62, 0, 0, lengths, sizeof lengths), 0);
    EXPECT_EQ(std::memcmp(lengths, (**prefs).tickLengths, sizeof lengths), 0);
    // The global lets go of the list before the handle is disposed of, so it never points at freed
    // memory.
    theFormatList = nullptr;
    theGeneral = GeneralRec{};
    DisposeHandle(ownList);
    DisposeHandle(prefs);
}

TEST(DefaultGridSize, AnswersTheSpacingWithOrWithoutARecord)
{
    const int16_t savedScript = Features->scriptFlag;
    Features->scriptFlag = 0;
    EXPECT_EQ(GetDefaultGridSize(nullptr, true), 4608.0);
    DrawingGridRec grid;
    // Filled with 0xFF first, so a zero in a spare field can only come from the call.
    std::memset(&grid, 0xFF, sizeof grid);
    EXPECT_EQ(GetDefaultGridSize(&grid, false), 4608.0);
    EXPECT_EQ(grid.gridFlags, 0);
    EXPECT_EQ(grid.hSpare[0], 0) << "the whole record is cleared first";
    EXPECT_EQ(grid.vSpare[1], 0);
    Features->scriptFlag = 1;
    EXPECT_EQ(GetDefaultGridSize(nullptr, false), 3628.5);
    Features->scriptFlag = savedScript;
}

}  // namespace
