// FormatDialogTest.cpp - the number and date format dialog as a user works it: how a format opens, what the
// pop-ups and the tab make of it, what OK and Cancel leave in the caller's format and locale.
#include "drawing/dialogs/FormatDialog.h"

#include "document/notebook/sheetwindow/SheetSelection.h"
#include "shell/DataMenus.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/DialogSnapshots.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"

#include <gtest/gtest.h>

namespace {

using test_support::DialogSnapshots;
using test_support::kSnapCommand;

enum : int16_t {
    kTab = 3, kStyle = 6, kThousands = 7, kDigits = 8, kMinus = 10, kParens = 11, kTime = 12, kDate = 13,
    kExample = 15, kCurrency = 16,
};

constexpr Point kSecondTab = {10, 315};   // the tab control is 420 wide: its second tab's middle

struct FormatDialogTest : ::testing::Test {
    void SetUp() override { HeadlessResetInput(); }
    void TearDown() override
    {
        EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
        HeadlessResetInput();
    }
    int16_t Run(const HeadlessModal& script)
    {
        HeadlessScriptModal(script);
        return FormatDialog(&format, &locale);
    }
    CellFormat format = 0;
    int32_t locale = 0;
    DialogSnapshots snaps;
};

TEST(FormatToMenu, PositionsOfCodes)
{
    EXPECT_EQ(FormatToMenu(kDateStyleCodes, 4), 3);
    EXPECT_EQ(FormatToMenu(kDateStyleCodes, 0), 1);
    EXPECT_EQ(FormatToMenu(kDateStyleCodes, 1), 2);
    EXPECT_EQ(FormatToMenu(kTimeStyleCodes, 96), 7);
    EXPECT_EQ(FormatToMenu(kNumberStyleCodes, 14), 9);
}

// How a format opens: the page, the style shown, the digits, the negatives and the example.
TEST_F(FormatDialogTest, AFormatOpensOnItsPage)
{
    const struct {
        CellFormat format;
        int16_t tab, style, digits, minus, thousands;
        bool digitsOff;
        const char* why;
    } cases[] = {
        {0x0000, 1, 1, 0, 1, 0, true, "general: digits 0, minus sign"},
        {0x0503, 1, 1, 3, 1, 0, true, "style 5 is no style of the list: general"},
        {0x5602, 1, 2, 2, 0, 1, false, "fixed, 2 digits, separators, parentheses"},
        {0x0D04, 1, 6, 4, 1, 0, false, "scientific times ten"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        format = c.format;
        EXPECT_EQ(Run(HeadlessModal().Command(kSnapCommand).Escape()), 0);
        EXPECT_EQ(format, c.format) << "Cancel leaves the format alone";
        const auto& s = snaps.States().back();
        EXPECT_EQ(s.Value(kTab), c.tab);
        EXPECT_EQ(s.Value(kStyle), c.style);
        EXPECT_EQ(s.Counter(kDigits), c.digits);
        EXPECT_EQ(s.Value(kMinus), c.minus);
        EXPECT_EQ(s.Value(kParens), !c.minus);
        EXPECT_EQ(s.Value(kThousands), c.thousands);
        EXPECT_EQ(s.Disabled(kDigits), c.digitsOff);
        EXPECT_TRUE(s.Hidden(kCurrency));
        EXPECT_FALSE(s.Hidden(kStyle));
        EXPECT_TRUE(s.Hidden(kDate));
    }
    EXPECT_EQ(snaps[0].Text(kExample), "-12345.6789");
}

TEST_F(FormatDialogTest, TheStyleDecidesTheDigitsAndTheCurrency)
{
    format = 0x0602;   // fixed, 2 digits
    locale = 1033;
    EXPECT_EQ(Run(HeadlessModal()
                      .ChoosePopupItem(kStyle, 1).Command(kSnapCommand)     // general
                      .ChoosePopupItem(kStyle, 3).Command(kSnapCommand)     // currency
                      .ChoosePopupItem(kStyle, 4).Command(kSnapCommand)     // percent
                      .Return()),
              1);
    ASSERT_EQ(snaps.size(), 3u);
    EXPECT_TRUE(snaps[0].Disabled(kDigits));
    EXPECT_TRUE(snaps[0].Hidden(kCurrency));
    EXPECT_FALSE(snaps[1].Disabled(kDigits));
    EXPECT_FALSE(snaps[1].Hidden(kCurrency));
    EXPECT_EQ(snaps[1].Value(kCurrency), 1) << "no currency names locale 1033: the system's currency";
    EXPECT_TRUE(snaps[2].Hidden(kCurrency));
    EXPECT_EQ(format, 0x0202);
    EXPECT_EQ(locale, 1033) << "a style other than currency leaves the locale alone";

    // The currency style with the pop-up on its first item gives locale 0.
    EXPECT_EQ(Run(HeadlessModal().ChoosePopupItem(kStyle, 3).ChoosePopupItem(kCurrency, 1).Return()), 1);
    EXPECT_EQ(format, 0x0102);
    EXPECT_EQ(locale, 0);
}

TEST_F(FormatDialogTest, NegativesAndSeparatorsGoIntoTheStyleByte)
{
    format = 0x0601;
    EXPECT_EQ(Run(HeadlessModal().ClickItem(kParens).ClickItem(kThousands).Command(kSnapCommand).Return()), 1);
    EXPECT_EQ(format, 0x5601);
    EXPECT_EQ(snaps[0].Value(kMinus), 0) << "the two radio buttons exclude each other";
    EXPECT_EQ(snaps[0].Text(kExample), "(12,345.7)");
}

// The dates page: an empty date and time shows a single space; date item 3 with time item 2 is 0xD4.
TEST_F(FormatDialogTest, DatesAndTimes)
{
    format = 0x8000;
    EXPECT_EQ(Run(HeadlessModal()
                      .Command(kSnapCommand)
                      .ChoosePopupItem(kDate, 3)
                      .ChoosePopupItem(kTime, 2)
                      .Command(kSnapCommand)
                      .Return()),
              1);
    ASSERT_EQ(snaps.size(), 2u);
    EXPECT_EQ(snaps[0].Value(kTab), 2);
    EXPECT_EQ(snaps[0].Value(kDate), 1);
    EXPECT_EQ(snaps[0].Value(kTime), 1);
    EXPECT_EQ(snaps[0].Text(kExample), " ");
    EXPECT_TRUE(snaps[0].Hidden(kStyle));
    EXPECT_NE(snaps[1].Text(kExample), " ");
    EXPECT_EQ(format, 0xD400);

    // From a number format through the tab to the dates page.
    format = 0x0602;
    EXPECT_EQ(Run(HeadlessModal().Drag(kTab, kSecondTab, kSecondTab).Command(kSnapCommand).Return()), 1);
    EXPECT_EQ(snaps.States().back().Value(kTab), 2);
    EXPECT_FALSE(snaps.States().back().Hidden(kDate));
    EXPECT_EQ(format, 0x8000);
}

TEST_F(FormatDialogTest, ItsPicture)
{
    format = 0x5602;
    EXPECT_EQ(Run(HeadlessModal().Command(kSnapCommand).Escape()), 0);
    const render_support::GoldenResult golden =
        render_support::CompareWithGolden(snaps[0].picture, "tests/drawing/dialogs/golden/format-dialog.png");
    EXPECT_TRUE(golden.matches) << golden.message;
}

// The Format command of a data sheet opens the dialog on the current cell and gives the cells the choice.
TEST(FormatCommand, ADataSheetsCellsTakeTheChosenFormat)
{
    test_support::DataDocumentFixture sheet;
    ASSERT_TRUE(sheet.window);
    EXPECT_EQ(FormatItemCheck(nullptr, FOUR_CHAR_CODE("FRMT")), 1);
    const CellFormat before = GetCurCellFormat();
    HeadlessScriptModal(HeadlessModal().ChoosePopupItem(kStyle, 4).Escape());
    EXPECT_EQ(CellFormatItemDo(FOUR_CHAR_CODE("FRMT")), 1);
    EXPECT_EQ(GetCurCellFormat(), before) << "Cancel changes nothing";
    HeadlessScriptModal(HeadlessModal().ChoosePopupItem(kStyle, 2).ClickItem(kDigits).Type("3").Return());
    EXPECT_EQ(CellFormatItemDo(FOUR_CHAR_CODE("FRMT")), 1);
    EXPECT_EQ(GetCurCellFormat(), 0x0603) << "fixed, 3 digits typed into the counter";
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
}

}  // namespace
