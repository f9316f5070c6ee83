// AppendWindowTest.cpp - the append-data window: its layout across openings, its texts, the titles button of
// chart types without cell-linked titles, and closing and cancelling it.
#include "framework/AppendWindow.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/objects/ChartAppend.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "tests/framework/WindowTableFixture.h"
#include "toolbox/controls/Controls.h"

#include <gtest/gtest.h>

namespace {

// Opens the append-data window through its class procedure and checks it against the request held
// in globals: type, new flag and chart number. SetUp fills in a request, and each test changes
// only the parts it needs. TearDown closes the window first, then clears the request and puts back
// the saved chart settings before the base fixture ends.
class AppendWindowTest : public WindowTableTest {
protected:
    void SetUp() override
    {
        WindowTableTest::SetUp();
        AppendingType = 1;
        AppendingNew = 0;
        AppendingChartID = 7;
        AppendingWP = 0;
        generalWas_ = theGeneral;
    }
    void TearDown() override
    {
        CancelAppendWind();
        // Cancelling changes nothing when no window is open, so the request SetUp made is cleared
        // here as well.
        AppendingChartID = -1;
        AppendingType = 0;
        theGeneral = generalWas_;
        WindowTableTest::TearDown();
    }
    // Looks among the root control's direct children, numbered from 1, for the one carrying this
    // reference; 0 means no root control or no match.
    static ControlRef Button(int16_t reference)
    {
        ControlRef root = 0;
        uint16_t count = 0;
        if (GetRootControl(AppDataWindow, &root) != noErr || CountSubControls(root, &count) != noErr)
            return 0;
        for (uint16_t i = 1; i <= count; ++i) {
            ControlRef c = 0;
            if (GetIndexedSubControl(root, i, &c) == noErr && reinterpret_cast<intptr_t>(GetControlReference(c)) == reference)
                return c;
        }
        return 0;
    }
    static int16_t Height()
    {
        Rect r{};
        GetWindowPortBounds(AppDataWindow, &r);
        return int16_t(r.bottom - r.top);
    }

    GeneralRec generalWas_{};
};

TEST_F(AppendWindowTest, TheWindowKeepsItsHeightAcrossOpeningsAndDisablesTitlesForAPie)
{
    theGeneral.chartType = 2;
    ASSERT_EQ(AppDataWindClass(kMsgNew, 0, nullptr), 1);
    ASSERT_TRUE(AppDataWindow);
    const int16_t t = (**GetWindowState(AppDataWindow)).topInset;
    EXPECT_EQ(Height(), t + 127);
    // Stepping through the range relies on the button references being consecutive numbers.
    for (int16_t reference = kAppendPerform; reference <= kAppendClearTitles; ++reference)
        EXPECT_TRUE(Button(reference)) << reference;
    EXPECT_EQ(GetControlHilite(Button(kAppendTitles)), 0) << "a column chart takes cell-linked titles";
    EXPECT_EQ(AppRsrcID, 1497);
    // Tossing the window leaves the chart number at 7, whereas CancelAppendWind sets it to -1.
    EXPECT_EQ(TossAppendWind(), 1);
    EXPECT_FALSE(AppDataWindow);
    EXPECT_EQ(AppendingChartID, 7) << "closing keeps the request";
    EXPECT_EQ(AppendingData, 0);

    theGeneral.chartType = 11;
    ASSERT_EQ(AppDataWindClass(kMsgNew, 0, nullptr), 1);
    // t is still the inset of the first opening, so any height added by closing and reopening
    // would show here.
    EXPECT_EQ(Height(), t + 127) << "the height does not grow";
    EXPECT_EQ(GetControlHilite(Button(kAppendTitles)), 255) << "a pie has no cell-linked titles";
}

TEST_F(AppendWindowTest, CancellingResetsTheRequestOnlyWhenAWindowWasOpen)
{
    EXPECT_EQ(CancelAppendWind(), 0);
    EXPECT_EQ(AppendingChartID, 7) << "no window: nothing changes";
    EXPECT_EQ(AppendingType, 1);
    ASSERT_EQ(AppDataWindClass(kMsgNew, 0, nullptr), 1);
    EXPECT_EQ(CancelAppendWind(), 1);
    EXPECT_EQ(AppendingChartID, -1);
    EXPECT_EQ(AppendingType, 0);
    EXPECT_EQ(ChartProtoItemID, -1);
    EXPECT_EQ(CancelAppendWind(), 0);
}

TEST_F(AppendWindowTest, TheTextsFollowTheRequest)
{
    struct Case {
        int16_t type, isNew, list;
    };
    // The new flag matters for type 1: list 1497 without it and 1498 with it, the same list that
    // type 2 gets.
    for (const Case& c : {Case{1, 0, 1497}, Case{2, 1, 1498}, Case{3, 0, 1499}, Case{4, 0, 1496}, Case{1, 1, 1498}}) {
        AppendingType = c.type;
        AppendingNew = c.isNew;
        SetRsrcID();
        EXPECT_EQ(AppRsrcID, c.list) << c.type << " " << c.isNew;
    }
    struct Titles {
        int16_t type, takes;
    };
    // Types 76 and 77 sit on either side of a change in the answer, and the negative type takes no
    // titles.
    for (const Titles& c : {Titles{1, 1}, Titles{11, 0}, Titles{21, 0}, Titles{40, 0}, Titles{57, 1}, Titles{76, 1},
                            Titles{77, 0}, Titles{-1, 0}}) {
        theGeneral.chartType = c.type;
        EXPECT_EQ(CheckForChartTitles(), c.takes) << c.type;
    }
}

}  // namespace
