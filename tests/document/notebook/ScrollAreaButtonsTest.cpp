// ScrollAreaButtonsTest.cpp - which scroll-area buttons a data sheet enables (the data commands' checks),
// the zoom pop-up of a drawing page (a chosen scale, then quick clicks toggling to the previous one), the
// sorter pop-up (a click, a view chosen from its menu), and
// where a view pop-up is put within the title pop-up's span of the strip.
#include "document/notebook/sheetwindow/ScrollAreaButtons.h"

#include "chart/objects/ChartAppend.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/ShowSheets.h"
#include "document/notebook/SheetLimits.h"
#include "document/slides/Slides.h"
#include "document/notebook/SheetMenus.h"
#include "document/notebook/sheetwindow/ViewPopups.h"
#include "framework/ScrollBarButtons.h"
#include "framework/WindowScaling.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/GestureScript.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "shell/EditCommands.h"
#include "shell/ImportCommand.h"
#include "shell/ViewCommands.h"
#include "text/FontPanel.h"
#include "UI_Sources/UIFile/ImportTypes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using test_support::DataDocumentFixture;

struct ScrollAreaButtons : ::testing::Test {
    DataDocumentFixture doc;

    bool Enabled(int16_t id) const
    {
        ButtonRec b{};
        b.id = id;
        return DataWindClass(kMsgCheckButton, doc.window, &b) != 0;
    }
    bool Press(int16_t id) const
    {
        ButtonRec b{};
        b.id = id;
        return DataWindClass(kMsgDoButton, doc.window, &b) != 0;
    }
    // A press that stays down past the click time (the pop-up's script then answers), or none (a click).
    static void Hold() { test_support::HoldPress(Point{300, 20}); }
};

TEST_F(ScrollAreaButtons, TheDataSheetsButtonsFollowTheChecksOfTheirCommands)
{
    struct Case {
        int16_t id;
        bool enabled;
        const char* what;
    } const cases[] = {
        {0x2802, true, "new chart"},
        {0x280a, true, "update"},
        {0x280e, true, "cell format"},
        {0x280f, false, "formula: no whole column selected"},
        {0x2810, true, "a data window"},
        {0x2811, true, "transpose"},
        {0x2812, true, "series"},
        {0x2827, false, "libraries: not from a data sheet"},
        {0x280b, false, "zoom: a data sheet does not zoom"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Enabled(c.id), c.enabled) << c.what;

    doc.Select(0, 2, kSheetWholeColumnBottom, 3);
    EXPECT_TRUE(Enabled(0x280f)) << "whole columns";
    AppendingData = 1;
    EXPECT_FALSE(Enabled(0x280a)) << "no update while data is appended";
    EXPECT_FALSE(Enabled(0x2802)) << "no new chart while data is appended";
    AppendingData = 0;
}

TEST_F(ScrollAreaButtons, TheFontButtonShowsAndHidesTheFontPanelAndTheSizeItemsMarkTheSheetsSize)
{
    // A menu holding the font panel's command, in the menu bar.
    MenuRef menu = 0;
    ASSERT_EQ(CreateNewMenu(4321, 0, &menu), noErr);
    AppendMenuItemTextWithCFString(menu, CFSTR("Fonts"), 0, FOUR_CHAR_CODE("shfp"), nullptr);
    InsertMenu(menu, 0);
    auto itemText = [&] {
        CFStringRef text = nullptr;
        char buffer[64] = {};
        if (CopyMenuItemTextAsCFString(menu, 1, &text) == noErr && text) {
            CFStringGetCString(text, buffer, sizeof buffer, kCFStringEncodingUTF8);
            CFRelease(text);
        }
        return std::string(buffer);
    };
    if (QVIsFontPanelVisible())
        QVShowHideFontPanel();

    EXPECT_TRUE(Enabled(0x280d));
    EXPECT_TRUE(Enabled(0x280c)) << "the size button: the sheet has a size";
    EXPECT_EQ(itemText(), "Show Fonts");
    doc.Sheet().font = 5;
    doc.Sheet().size = 18;
    EXPECT_EQ(FontItemDo(FOUR_CHAR_CODE("shfp")), 1);
    EXPECT_TRUE(QVIsFontPanelVisible());
    FontSelectionQDStyle style{};
    ASSERT_TRUE(QVFontPanelSelection(&style));
    EXPECT_EQ(style.fontFamily, 5);
    EXPECT_EQ(style.size, 18);
    EXPECT_EQ(QVFontPanelReceiver(), GetWindowEventTarget(doc.window));
    EXPECT_TRUE(Enabled(0x280d));
    EXPECT_EQ(itemText(), "Hide Fonts");
    FontItemDo(FOUR_CHAR_CODE("shfp"));
    EXPECT_FALSE(QVIsFontPanelVisible());

    // The size items: the sheet's size marked, or the other-size item for a size not listed.
    AppendMenuItemTextWithCFString(menu, CFSTR("18"), 0, FOUR_CHAR_CODE("TS18"), nullptr);
    AppendMenuItemTextWithCFString(menu, CFSTR("Other"), 0, FOUR_CHAR_CODE("TSZ?"), nullptr);
    auto marked = [&](MenuItemIndex item) {
        CharParameter mark = 0;
        GetItemMark(menu, item, &mark);
        return mark != 0;
    };
    for (uint32_t id : {FOUR_CHAR_CODE("TS18"), FOUR_CHAR_CODE("TSZ?")})
        EXPECT_EQ(SizeItemCheck(menu, id), 1);
    EXPECT_TRUE(marked(2));
    EXPECT_FALSE(marked(3));
    doc.Sheet().size = 13;
    for (uint32_t id : {FOUR_CHAR_CODE("TS18"), FOUR_CHAR_CODE("TSZ?")})
        SizeItemCheck(menu, id);
    EXPECT_FALSE(marked(2));
    EXPECT_TRUE(marked(3));

    DeleteMenu(4321);
    DisposeMenu(menu);
}

TEST_F(ScrollAreaButtons, TheZoomPopUpSetsAScaleAndAClickTogglesBackToThePreviousOne)
{
    ASSERT_TRUE(Press(0x2900));   // a new drawing page, shown in the window
    ASSERT_TRUE(Enabled(0x280b));
    EXPECT_TRUE(Enabled(0x2825)) << "a page takes imports";
    EXPECT_EQ(ImBits & ~0x20000000u, 0x1FFED800u) << "pictures and drawings (PDF by the system), no movies without the movie toolbox";
    WStateRec& state = doc.State();
    state.scale = 0x00010001;
    state.previousScale = 0x00010001;
    const Rect button = {300, 10, 315, 40};

    Hold();
    HeadlessScriptPopupChoice(3);   // 200 %
    EXPECT_EQ(DoScalePopUp(doc.window, Point{316, 11}, &button), 1);
    EXPECT_EQ(uint32_t(doc.State().scale), 0x00020001u);
    EXPECT_EQ(doc.State().previousScale, kScaleOneToOne);
    MenuRef zoom = GetMenuHandle(73);
    ASSERT_NE(zoom, nullptr);
    CharParameter mark = 0;
    GetItemMark(zoom, 1, &mark);
    EXPECT_EQ(mark, checkMark) << "the menu marked the scale the window had";

    // Quick clicks (the button is up already): back to 1:1, then to 2:1 again.
    HeadlessResetInput();
    EXPECT_NE(DoScalePopUp(doc.window, Point{316, 11}, &button), 0);
    EXPECT_EQ(uint32_t(doc.State().scale), kScaleOneToOne);
    EXPECT_NE(DoScalePopUp(doc.window, Point{316, 11}, &button), 0);
    EXPECT_EQ(uint32_t(doc.State().scale), 0x00020001u);

    // Held, then let go over no item outside the button: nothing changes.
    Hold();
    HeadlessScriptPopupChoice(0);
    EXPECT_EQ(DoScalePopUp(doc.window, Point{316, 11}, &button), 0);
    EXPECT_EQ(uint32_t(doc.State().scale), 0x00020001u);
}

// The sorter pop-up: a click shows the document's sorter sheet, a held press shows the view chosen from
// menu 130, and a pop-up left without a choice changes nothing. Each press has a document of its own.
TEST(SorterPopUp, AClickShowsTheSorterAndAHeldPressTheViewChosenFromItsMenu)
{
    struct Case {
        const char* what;
        bool held;
        int16_t item;
        int16_t answer;
        bool sorterShown;
    } const cases[] = {
        {"a click", false, 0, 1, true},
        {"left without a choice", true, 0, 0, false},
        {"item 2, the sorter's list", true, 2, 1, true},
        {"item 1, the slides", true, 1, 1, true},
    };
    for (const Case& c : cases) {
        DataDocumentFixture doc;
        const int16_t sorter = GetSorterID(doc.Notebook());
        ASSERT_GT(sorter, 0) << "a new document has its sorter sheet";
        NotebookHeader(doc.Notebook())->sorterId = 0;
        if (c.held) {
            ScrollAreaButtons::Hold();
            HeadlessScriptPopupChoice(c.item);
        } else {
            HeadlessResetInput();
        }
        EXPECT_EQ(DoSorterPopUp(0, Point{316, 11}), c.answer) << c.what;
        const ProcPtr shown = c.item == 1 ? ProcedureID(SlideClass) : ProcedureID(SorterClass);
        EXPECT_EQ(doc.State().classProc, c.sorterShown ? shown : ProcedureID(DataWindClass)) << c.what;
        // Asking for the sorter record finds the sheet again whatever the choice.
        EXPECT_EQ(NotebookHeader(doc.Notebook())->sorterId, sorter) << c.what << ": the sheet found is kept";
    }
    ASSERT_NE(GetMenuHandle(130), nullptr);
    EXPECT_EQ(CountMenuItems(GetMenuHandle(130)), 2);
}

// A document without a sorter sheet (one read from a file that has none) gets one from the sorter button's
// click and from the sorter view command, and is shown it.
TEST(SorterPopUp, ADocumentWithoutASorterGetsOneAndIsShownIt)
{
    for (const bool command : {false, true}) {
        SCOPED_TRACE(command ? "the sorter view command" : "the sorter button's click");
        DataDocumentFixture doc;
        ASSERT_EQ(DeleteTextOrData(GetSorterID(doc.Notebook())), 1);
        NotebookHeader(doc.Notebook())->sorterId = 0;
        ASSERT_EQ(GetSorterID(doc.Notebook()), 0);
        HeadlessResetInput();
        if (command)
            EXPECT_EQ(GotoSorterView(doc.window), 1);
        else
            EXPECT_EQ(DoSorterPopUp(0, Point{316, 11}), 1);
        const int16_t made = GetSorterID(doc.Notebook());
        ASSERT_GT(made, 0);
        EXPECT_EQ(NotebookHeader(doc.Notebook())->sorterId, made);
        EXPECT_EQ(doc.State().classProc, ProcedureID(SorterClass));
        EXPECT_EQ(CurrentSheet(doc.Notebook())->id, made);
    }
}

TEST_F(ScrollAreaButtons, AViewPopUpStaysWithinTheTitleButtonsSpan)
{
    MenuRef menu = GetSheetPopupMenuHandle();
    ASSERT_NE(menu, nullptr);
    BuildASheetMenu(kSheetMenuData, menu, true);
    CalcMenuSize(menu);
    const int16_t width = GetMenuWidth(menu);
    ASSERT_GT(width, 0);
    const Rect saved = TitleBounds;
    TitleBounds = {400, 100, 415, int16_t(100 + width + 120)};
    auto at = [&](int16_t pointer) {
        // The live pointer at that window-local place, as a press there leaves it.
        HeadlessResetInput();
        DisplayInputRec move;
        move.kind = DisplayInputKind::MouseMoved;
        move.where = Point{405, pointer};
        SetPortWindowPort(doc.window);
        LocalToGlobal(&move.where);
        HeadlessPostInput(move);
        DataDocumentFixture::Pump();
        return AdjustPickPopUp(menu, Point{405, pointer});
    };
    EXPECT_EQ(at(40), 100) << "left of the button: its left edge";
    EXPECT_EQ(at(int16_t(100 + width - 40)), 100 + width - 40) << "room to the right: where pressed";
    EXPECT_EQ(at(int16_t(100 + width + 100)), 100 + 120) << "near the right end: drawn back to fit";
    TitleBounds = {400, 100, 415, int16_t(100 + width / 2)};
    EXPECT_EQ(at(150), 100) << "a menu wider than the button: the left edge wins";
    TitleBounds = saved;
}

}  // namespace
