// ViewCommandsTest.cpp - the zoom commands, their checks and marks, the zoom pop-up, Go To's count and the
// new-chart commands, on a document window of the headless display with a data sheet or a drawing page in
// front.
#include "tests/support/NewChartAnswer.h"
#include "framework/AppendWindow.h"
#include "chart/objects/ChartAppend.h"
#include "shell/ViewCommands.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/SelectedChart.h"
#include "chart/special/Table2Chart.h"
#include "chart/objects/ChartAppend.h"
#include "chart/objects/ChartClass.h"
#include "chart/objects/ChartObjects.h"
#include "chart/objects/NewChart.h"
#include "document/notebook/ShowSheets.h"
#include "document/windows/DocumentWindows.h"
#include "document/slides/ChartCommand.h"
#include "document/slides/SlideView.h"
#include "document/slides/Slides.h"
#include "document/windows/DrawingPages.h"
#include "document/windows/outline/OutlineItems.h"
#include "text/TextEngine.h"
#include "tests/support/OutlineFixture.h"
#include "framework/WindowScaling.h"
#include "shell/ChartCommands.h"
#include "shell/ChartMenus.h"
#include "shell/EditCommands.h"
#include "core/SparseList.h"
#include "drawing/core/ElementCopy.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/FixedAdvanceFont.h"
#include "tests/support/PrefsFixture.h"
#include "tests/support/ScratchFiles.h"
#include "tests/support/render/ElementRender.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include "toolbox/display/headless/HeadlessModalScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using test_support::DataDocumentFixture;

// The eight fixed sizes with the fit command last. SetUp builds the menu from this list and
// MarkedCommands reports in its order, so expected lists with more than one command would have to
// follow it.
constexpr uint32_t kZoomCommands[] = {FOUR_CHAR_CODE("SCL1"), FOUR_CHAR_CODE("SC15"), FOUR_CHAR_CODE("SCL2"),
                                      FOUR_CHAR_CODE("SCL4"), FOUR_CHAR_CODE("SCL7"), FOUR_CHAR_CODE("SCL6"),
                                      FOUR_CHAR_CODE("SCL5"), FOUR_CHAR_CODE("SC25"), FOUR_CHAR_CODE("SCLF")};

TEST(ZoomTables, ScalesAndReductionsNameTheirCommandsAndBack)
{
    // Scales and reductions are fractions packed as numerator << 16 | denominator: 3 << 16 | 2 is
    // 3/2, or 150 %. In each row the scale times the reduction is 8, for example 3/2 x 16/3 or 1/4
    // x 32.
    struct Case { uint32_t command; int32_t scale, reduction; };
    const Case cases[] = {
        {FOUR_CHAR_CODE("SCL1"), 1 << 16 | 1, 8 << 16 | 1},  {FOUR_CHAR_CODE("SC15"), 3 << 16 | 2, 16 << 16 | 3},
        {FOUR_CHAR_CODE("SCL2"), 2 << 16 | 1, 4 << 16 | 1},  {FOUR_CHAR_CODE("SCL4"), 4 << 16 | 1, 2 << 16 | 1},
        {FOUR_CHAR_CODE("SCL7"), 3 << 16 | 4, 32 << 16 | 3}, {FOUR_CHAR_CODE("SCL6"), 2 << 16 | 3, 12 << 16 | 1},
        {FOUR_CHAR_CODE("SCL5"), 1 << 16 | 2, 16 << 16 | 1}, {FOUR_CHAR_CODE("SC25"), 1 << 16 | 4, 32 << 16 | 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScaleCommandToScale(c.command), c.scale);
        EXPECT_EQ(ScaleCommandToReduction(c.command), c.reduction);
        // The two reverse lookups must give back the same command, so a row checks all four
        // functions against one another.
        EXPECT_EQ(ScaleToCommandNumber(c.scale), c.command);
        EXPECT_EQ(ReductionToCommandNumber(c.reduction), c.command);
    }
    // The fit command has no fixed fraction, so the lookup returns a marker value of its own.
    EXPECT_EQ(ScaleCommandToScale(FOUR_CHAR_CODE("SCLF")), kScaleFit);
    EXPECT_EQ(ScaleCommandToScale(FOUR_CHAR_CODE("XXXX")), 1 << 16 | 4) << "any other command: a quarter";
    // The two fallbacks are not a pair: an unknown command gives the scale 1/4 but the reduction
    // 4/1, which the table lists for 200 %.
    EXPECT_EQ(ScaleCommandToReduction(FOUR_CHAR_CODE("XXXX")), 4 << 16 | 1);
    // In the reverse direction a fraction that matches no row falls to the fit command. The menu
    // marks rely on this when a window stands at an odd zoom.
    EXPECT_EQ(ScaleToCommandNumber(6 << 16 | 5), uint32_t(FOUR_CHAR_CODE("SCLF"))) << "120 %: no command of its own";
    EXPECT_EQ(ReductionToCommandNumber(5 << 16 | 1), uint32_t(FOUR_CHAR_CODE("SCLF")));
}

// A document window (data sheet in front) with a menu of the zoom commands and the zoom pop-up (73).
struct ViewCommands : ::testing::Test {
    // Members are initialized in the order they are declared, so the application's resource file
    // is open before the preferences, the document and the menus are made. Keep it first.
    int16_t resources = OpenApplicationResFile();
    test_support::PrefsFixture prefs;
    DataDocumentFixture doc;
    // Pascal strings: the leading byte 4 is the length of the four characters after it, and there
    // is no terminating zero.
    static constexpr unsigned char kTitle[] = {4, 'Z', 'o', 'o', 'm'};
    static constexpr unsigned char kItem[] = {4, 'i', 't', 'e', 'm'};
    MenuRef menu = NewMenu(7301, kTitle);
    MenuRef popup = NewMenu(73, kTitle);

    void SetUp() override
    {
        // Ends the setup at once if the resource file could not be opened, before the menus are
        // filled.
        ASSERT_GT(resources, 0);
        for (uint32_t command : kZoomCommands) {
            // The items share one text, because the tests find them by command id and never by
            // title. The string is released after the append, as it was created here.
            CFStringRef text = CFStringCreateWithCString(nullptr, "zoom", kCFStringEncodingUTF8);
            AppendMenuItemTextWithCFString(menu, text, 0, command, nullptr);
            CFRelease(text);
        }
        // Eight plain items, numbered from 1. The tests meet them by number only: 2 for 400 %, 6
        // for 50 % and 8 for a zoom without an item of its own.
        for (int i = 0; i < 8; ++i)
            AppendMenuItemText(popup, kItem);
        // Puts the pop-up into the menu list without a title in the menu bar. ScaleItemCheck is
        // called with a null menu and still sets marks here, so it has to find the menu by its
        // number.
        InsertMenu(popup, hierMenu);
    }
    void TearDown() override
    {
        // The pop-up leaves the menu list before it is disposed of; in the other order the list
        // would hold a menu that no longer exists.
        DeleteMenu(73);
        DisposeMenu(popup);
        DisposeMenu(menu);
        CloseResFile(resources);
    }
    // Makes a drawing page, brings it to the front of the document window and returns its id. The
    // new page's id is taken from the header's lastDrawingMade, so it has to be read before
    // anything else makes a page.
    int16_t ShowNewPage()
    {
        // EXPECT is used and not ASSERT, because ASSERT returns without a value and so works only
        // in functions that return void.
        EXPECT_EQ(MakeNewDrawingWindow(doc.Notebook(), 0, kPageKindDrawing), 1);
        const int16_t page = NotebookHeader(doc.Notebook())->lastDrawingMade.id;
        EXPECT_EQ(DisplaySheet(doc.window, page, -1), 1);
        return page;
    }
    // Looks the item up by command id and reports whether it carries any mark. It only reads, so
    // ScaleViewCommandCheck must have run for that command first.
    bool Marked(uint32_t command) const
    {
        MenuItemIndex item = 0;
        GetIndMenuItemWithCommandID(menu, command, 1, nullptr, &item);
        CharParameter mark = 0;
        GetItemMark(menu, item, &mark);
        return mark != noMark;
    }
    // Runs the check of each zoom command and collects those whose item is marked afterwards. The
    // check itself updates the mark, so the result always reflects the zoom at the time of the
    // call. A vector shows both a missing mark and a second one.
    std::vector<uint32_t> MarkedCommands()
    {
        std::vector<uint32_t> marked;
        for (uint32_t command : kZoomCommands) {
            ScaleViewCommandCheck(menu, command);
            if (Marked(command))
                marked.push_back(command);
        }
        return marked;
    }
};

TEST_F(ViewCommands, ADataSheetOffersNoZoomAndADrawingPageMarksItsOwn)
{
    // With a data sheet in front even the fit command is refused.
    for (uint32_t command : kZoomCommands)
        EXPECT_EQ(ScaleViewCommandCheck(menu, command), 0);

    ShowNewPage();
    EXPECT_EQ(MarkedCommands(), std::vector<uint32_t>{FOUR_CHAR_CODE("SC15")}) << "a new page is at 150 %";
    // A command is offered whether or not it is the current size: 400 % returns 1 while 150 % has
    // the mark.
    EXPECT_EQ(ScaleViewCommandCheck(menu, FOUR_CHAR_CODE("SCL4")), 1);

    // The command must change the window's stored scale, and the menu mark and the pop-up's item
    // must then follow from that scale.
    ASSERT_EQ(DoScaleView(FOUR_CHAR_CODE("SCL5")), 1);
    EXPECT_EQ((**GetWindowState(doc.window)).scale, 1 << 16 | 2);
    EXPECT_EQ(MarkedCommands(), std::vector<uint32_t>{FOUR_CHAR_CODE("SCL5")});
    EXPECT_EQ(ScaleItemCheck(nullptr, 0), 6) << "the pop-up's 50 % item";

    // Sets 6/5 directly, as no menu command leads to 120 %.
    ScaleWindow(doc.window, 6 << 16 | 5);
    EXPECT_EQ(MarkedCommands(), std::vector<uint32_t>{FOUR_CHAR_CODE("SCLF")})
        << "120 %: the fit command carries the mark";
    // The pop-up has a fallback like the menu's: its last item stands for a scale that has none of
    // its own.
    EXPECT_EQ(ScaleItemCheck(nullptr, 0), 8);
    CharParameter mark = 0;
    GetItemMark(popup, 8, &mark);
    EXPECT_NE(mark, noMark);

    // The pop-up works in both directions: the check turns a scale into an item number, and this
    // call turns an item number into a scale.
    ScaleItemDo(2);
    EXPECT_EQ((**GetWindowState(doc.window)).scale, 4 << 16 | 1) << "item 2: 400 %";
}

// A slide window offers the slide view's sizes only, marks the sorter's size, and its zoom commands set the
// sorter's size (the window's own zoom stays).
TEST_F(ViewCommands, ASlideWindowsZoomCommandsAreTheSorterSizes)
{
    // The test sets up the slide view's state by hand, without opening the view: the sorter id in
    // the header, the global sorter list, the window's class and the global sorter window. The
    // zoom commands tell a slide window from a page by this state.
    const int16_t sorter = GetSorterID(doc.Notebook());
    NotebookHeader(doc.Notebook())->sorterId = sorter;
    gSorterList = SheetToPtr(doc.Notebook(), sorter)->extra;
    doc.State().classProc = ProcedureID(SlideClass);
    SlideSorterWindow = doc.window;
    const std::vector<uint32_t> offered = {FOUR_CHAR_CODE("SCL1"), FOUR_CHAR_CODE("SC15"), FOUR_CHAR_CODE("SCL2"),
                                           FOUR_CHAR_CODE("SCL5")};
    for (uint32_t command : kZoomCommands) {
        const bool wanted = std::find(offered.begin(), offered.end(), command) != offered.end();
        // The check's result is reduced to a bool, so any nonzero value counts as offered. The
        // message shows the command's bytes in memory order.
        EXPECT_EQ(ScaleViewCommandCheck(menu, command) != 0, wanted) << std::string(reinterpret_cast<char*>(&command), 4);
    }
    EXPECT_EQ(MarkedCommands(), std::vector<uint32_t>{FOUR_CHAR_CODE("SCL1")}) << "a new sorter at 1/8: 100 %";
    // Kept so that the check below can show the window's own scale untouched by the command.
    const int32_t zoom = doc.State().scale;
    ASSERT_EQ(DoScaleView(FOUR_CHAR_CODE("SC15")), 1);
    const SorterRec& rec = *reinterpret_cast<const SorterRec*>(*gSorterList);
    // The sorter stores a slide size as a fraction in which 1/8 is 100 %. 150 % is therefore 3/2 x
    // 1/8 = 3/16, the inverse of the reduction 16/3 listed for this command in the table test.
    EXPECT_EQ(rec.scaleNumerator, 3);
    EXPECT_EQ(rec.scaleDenominator, 16);
    EXPECT_EQ(doc.State().scale, zoom);
    EXPECT_EQ(MarkedCommands(), std::vector<uint32_t>{FOUR_CHAR_CODE("SC15")});
    // The global would otherwise keep pointing to this document's window after the fixture has
    // closed it, and later tests would see it.
    SlideSorterWindow = 0;
}

TEST_F(ViewCommands, GoToAndTheSheetStepsNeedTwoSheetsOfTheKindInFront)
{
    EXPECT_EQ(ViewMenuGoToCheck(nullptr, FOUR_CHAR_CODE("GOPG")), 0) << "one data sheet";
    EXPECT_EQ(ViewMenuChangeSheetCheck(nullptr, FOUR_CHAR_CODE("NSHT")), 0);
    // The new sheet makes the second of its kind, which is what enables Go To.
    ASSERT_EQ(NewDataSheetDo(FOUR_CHAR_CODE("DVNS")), 1);
    EXPECT_EQ(ViewMenuGoToCheck(nullptr, FOUR_CHAR_CODE("GOPG")), 1);
    int16_t position = 0;
    // The second argument selects the kind that is counted, 1 for data sheets here and 3 for
    // drawings below. The position is that of the sheet in front, counted from 1.
    EXPECT_EQ(CountGotoItems(doc.window, 1, &position), 2);
    EXPECT_EQ(position, 2) << "the new sheet is shown";
    // Steps back one sheet, from the second to the first, so the position must fall from 2 to 1.
    ASSERT_EQ(ViewMenuChangeSheet(FOUR_CHAR_CODE("PSHT")), 1);
    CountGotoItems(doc.window, 1, &position);
    EXPECT_EQ(position, 1);

    // Drawings: layouts and backgrounds are not numbered.
    ShowNewPage();
    // The two data sheets no longer count: with a page in front, only the pages are numbered.
    EXPECT_EQ(ViewMenuGoToCheck(nullptr, FOUR_CHAR_CODE("GOPG")), 0) << "one page";
    ASSERT_EQ(MakeNewDrawingWindow(doc.Notebook(), 0, kPageKindLayout), 1);
    ASSERT_EQ(MakeNewDrawingWindow(doc.Notebook(), 0, kPageKindBackground), 1);
    // Three drawings exist by now, but the layout and the background are left out, so the count
    // stays at 1. A null position is accepted when only the count is wanted.
    EXPECT_EQ(CountGotoItems(doc.window, -3, nullptr), 1);
    ASSERT_EQ(NewChartSheetDo(FOUR_CHAR_CODE("CVNS")), 1);
    EXPECT_EQ(CountGotoItems(doc.window, 3, &position), 2);
    EXPECT_EQ(position, 2);
    HeadlessScriptModal(HeadlessModal().Escape());
    EXPECT_EQ(ViewMenuGoTo(FOUR_CHAR_CODE("GOPG")), 1) << "cancelled: nothing changes";
    EXPECT_EQ(CountGotoItems(doc.window, 3, &position), 2);
    EXPECT_EQ(position, 2);
    // Two scripts are queued, since the refused number opens an alert on top of the dialog. Return
    // submits 5, the next script answers the alert, and Escape then closes the dialog, which is
    // still open.
    HeadlessScriptModal(HeadlessModal().Type("5").Return().Escape());
    HeadlessScriptModal(HeadlessModal().Answer(1));   // the counter's range alert
    // The command returns 1 whether the dialog is cancelled or confirmed, so the position is what
    // tells the outcomes apart.
    EXPECT_EQ(ViewMenuGoTo(FOUR_CHAR_CODE("GOPG")), 1);
    CountGotoItems(doc.window, 3, &position);
    EXPECT_EQ(position, 2) << "page 5 of 2 is refused";
    HeadlessScriptModal(HeadlessModal().Type("1").Return());
    EXPECT_EQ(ViewMenuGoTo(FOUR_CHAR_CODE("GOPG")), 1);
    CountGotoItems(doc.window, 3, &position);
    EXPECT_EQ(position, 1) << "page 1 is shown";
    // No script may be left over: one still pending would mean that a dialog or the range alert
    // never opened.
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);

    // The previous view of a page is the data view, and back.
    ASSERT_EQ(GotoDataView(doc.window), 1);
    EXPECT_TRUE(IsDataWindow(doc.window));
    ASSERT_EQ(GotoDrawView(doc.window), 1);
    EXPECT_TRUE(IsDrawWindow(doc.window));
}

// Go To numbers the pages in the outline's order, whatever order the page records were made in.
TEST_F(ViewCommands, GoToNumbersThePagesInTheOutlinesOrder)
{
    // Makes three pages, so that the order in the outline can be made to differ from the order in
    // which the pages were made.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(NewChartSheetDo(FOUR_CHAR_CODE("CVNS")), 1);
    ASSERT_TRUE(gOut);
    // The test reads the outline's block as raw bytes: a header of 26 bytes with the item count in
    // the 2 bytes at offset 24, then items of 22 bytes each. If the record layout changes, these
    // numbers must change with it.
    constexpr Size kHeader = 26, kItem = 22;
    int16_t count = 0;
    std::memcpy(&count, *gOut + 24, 2);
    ASSERT_GE(count, 3);
    // The outline's last page item moves to the top.
    std::vector<char> items(size_t(kItem) * count);
    // Works from a copy, because source and destination overlap within the block. With four items
    // A B C D, the last is written first and the other three move down by one, giving D A B C.
    std::memcpy(items.data(), *gOut + kHeader, items.size());
    std::memcpy(*gOut + kHeader, items.data() + kItem * (count - 1), kItem);
    std::memcpy(*gOut + kHeader + kItem, items.data(), size_t(kItem) * (count - 1));
    int16_t first = 0;
    // Reads the id in the 2 bytes at offset 16 of the item now on top. It is the page that Go To
    // must show as number 1.
    std::memcpy(&first, *gOut + kHeader + 16, 2);
    // The moved item must be one that stands for a page; without a positive id the comparison
    // below would prove nothing.
    ASSERT_GT(first, 0);

    HeadlessScriptModal(HeadlessModal().Type("1").Return());
    EXPECT_EQ(ViewMenuGoTo(FOUR_CHAR_CODE("GOPG")), 1);
    // The page is checked by its id and then by its position, so the dialog's numbering and
    // CountGotoItems must agree on the new order.
    EXPECT_EQ((**GetWindowState(doc.window)).drawingID, first) << "page 1 is the outline's first";
    int16_t position = 0;
    CountGotoItems(doc.window, 3, &position);
    EXPECT_EQ(position, 1);
}

TEST_F(ViewCommands, NewChartCommandsFollowTheFrontSheetAndARunningAppend)
{
    for (uint32_t command : {FOUR_CHAR_CODE("CHTN"), FOUR_CHAR_CODE("CHTG"), FOUR_CHAR_CODE("CHTA")})
        EXPECT_EQ(PlotItemCheck(nullptr, command), 1) << "a data sheet in front";
    ShowNewPage();
    // A page in front still allows the first two commands; only the third depends on a data sheet.
    EXPECT_EQ(PlotItemCheck(nullptr, FOUR_CHAR_CODE("CHTN")), 1);
    EXPECT_EQ(PlotItemCheck(nullptr, FOUR_CHAR_CODE("CHTG")), 1);
    EXPECT_EQ(PlotItemCheck(nullptr, FOUR_CHAR_CODE("CHTA")), 0) << "the advisor needs data in front";
    // A global flag, set here to imitate a running append. It is cleared again straight after the
    // check, as later checks and tests would otherwise find the command refused.
    AppendingData = 1;
    EXPECT_EQ(PlotItemCheck(nullptr, FOUR_CHAR_CODE("CHTN")), 0) << "while a data append runs";
    AppendingData = 0;
    // The button passes 0 in place of a command id and must get the same answer as the command.
    EXPECT_EQ(PlotItemCheck(nullptr, 0), 1) << "the new-chart button's check";
}

TEST_F(ViewCommands, NewChartMakesAChartOfTheSelectionOnANewPageAndKeepsTheAdvisorPreference)
{
    // Labels run along row 0 and column 0, with an empty text in the corner. The selection that
    // follows, from 0,0 to 2,2, takes in the labels as well as the four numbers.
    doc.SetCells(0, 0, {{std::string(""), std::string("North"), std::string("South")},
                        {std::string("Q1"), 3.0, 5.0},
                        {std::string("Q2"), 4.0, 2.0}});
    doc.Select(0, 0, 2, 2);
    (**prefs.prefs).optionFlags |= 0x10000;
    test_support::AnswerNewChartWithReturn();
    ASSERT_EQ(PlotItemFromMenu(FOUR_CHAR_CODE("CHTG")), 1);
    // The bit was set before the command ran. The command may change it while it works, but must
    // leave it as the user had it.
    EXPECT_TRUE((**prefs.prefs).optionFlags & 0x10000) << "the advisor preference stands again";
    ASSERT_TRUE(IsDrawWindow(doc.window)) << "the new page in front";
    // With a page in front, the window's class data is the page's element table. The type check
    // guards against reading another view's data as elements.
    ElementTableHandle table((**GetWindowState(doc.window)).classData);
    ASSERT_TRUE(IsElementTable(table));
    // A negative index would mean an empty page, so this has to hold before the first element is
    // read.
    ASSERT_GE((**table).first, 0);
    EXPECT_EQ(ElementAt(table, (**table).first)->type, kDrawingTypeChart);
    EXPECT_EQ(ElementAt(table, (**table).first)->category, 2) << "a column chart: nothing remembered";
    EXPECT_EQ(ChartProtoSheetID, -1);

    // With the page in front the dialog offers that page, and OK asks for the data of the chart to put on
    // it: the append-data window opens.
    const int16_t page = (**GetWindowState(doc.window)).drawingID;
    // Taken before the second command: the chart is to go on the existing page, so the page count
    // must not rise at either step below.
    const int16_t pages = NotebookHeader(doc.Notebook())->drawingCount;
    SheetRef front;
    GetFrontSheet(doc.window, &front);
    ASSERT_EQ(front.id, page);
    test_support::AnswerNewChartWithReturn();
    ASSERT_EQ(PlotItemFromMenu(FOUR_CHAR_CODE("CHTN")), 1);
    EXPECT_EQ(NotebookHeader(doc.Notebook())->drawingCount, pages);
    EXPECT_EQ(NotebookHeader(doc.Notebook())->lastDrawingMade.id, page) << "the chart's page";
    // The command has only started the append. AppendingType stays at 3 until the data is
    // confirmed, and returns to 0 when ChartAppend has finished.
    EXPECT_EQ(AppendingType, 3);
    // The selection confirmed, the chart lands on the page.
    doc.Select(0, 0, 2, 2);
    // Confirms the append with the selection just made. The selection must come first, since it is
    // the data for the second chart.
    ChartAppend(1);
    EXPECT_EQ(AppendingType, 0);
    EXPECT_EQ(NotebookHeader(doc.Notebook())->drawingCount, pages);
    EXPECT_EQ((**GetWindowState(doc.window)).drawingID, page);
    // The element table is fetched again, because the window has shown the append's data since the
    // first one was read.
    ElementTableHandle onPage((**GetWindowState(doc.window)).classData);
    int charts = 0;
    // Walks the linked elements, not the raw records, so only elements that are part of the page
    // are counted: the first chart and the appended one.
    ForEachLinked(onPage, [&](int16_t i) { charts += ElementAt(onPage, i)->type == kDrawingTypeChart; });
    EXPECT_EQ(charts, 2);
}

// A new chart made while an outline item of a text sheet is being typed takes the typing: the item's text is
// stored before the chart is made.
TEST(NewChartFromText, TheItemBeingTypedIsStoredFirst)
{
    test_support::PrefsFixture prefs;
    test_support::OutlineFixture outline;
    outline.Fill({{0, kOutlineItemPage, "Page"}, {1, kOutlineItemBullet, "Bos"}});
    // Selecting the item opens it for typing. The index is 1, the bullet after the page item.
    SelectOutlineItem(gOut, 1, 0);
    // The outline stores the edit text as a handle id, so it is turned back into a handle and
    // checked before use.
    TXHandle edit(Handle::FromId(OutlineGet<uint32_t>(gOut, kOutlineEditTextAt)));
    ASSERT_TRUE(IsValidHdl(edit));
    // Puts an empty selection after the third character, so that the s is added at the end of Bos.
    TXSetSelect(edit, 3, 3);
    ASSERT_NE(TXInsert(edit, "s", 1), 0);
    // The item's id is kept, not its index, so that the text can still be looked up after the
    // command has run.
    const int16_t item = OutlineItemPtr(gOut, 1)->itemId;
    // Asks the outline for the stored text at each call. The characters come with a length and are
    // not assumed to end in a zero; a null pointer gives an empty string.
    auto stored = [item] {
        const char* chars = nullptr;
        int32_t length = 0;
        JustGetText(gOut, item, &chars, &length);
        return chars ? std::string(chars, size_t(length)) : std::string();
    };
    ASSERT_EQ(stored(), "Bos") << "typing is not stored as it is typed";
    const int16_t text = outline.book.AddSheet(kSheetFlagText);
    // The text sheet has to be in front, because the new-chart command acts on the sheet it finds
    // there.
    ASSERT_EQ(SetCurrentSheet(outline.window.window, outline.book.notebook, text), 1);

    HeadlessScriptModal(HeadlessModal().Return());   // whatever the chart command asks, answered
    EXPECT_EQ(PlotItemDo(FOUR_CHAR_CODE("CHTN")), 1);
    // Drops the scripted answer if no dialog used it, so that it cannot answer a dialog in a later
    // test.
    HeadlessResetModalScripts();
    EXPECT_EQ(stored(), "Boss");
}

// A table chart linked to the selected column chart: made from the column chart's cells, linked to it, and
// placed 6 points below the column chart's elements with its right edge on the column chart's plot right.
TEST_F(ViewCommands, ALinkedTableChartStandsBelowItsColumnChart)
{
    // Chart texts in the fixed-advance test font, 12 points, colour 1: the picture's texts measure exactly.
    (**prefs.prefs).chartText.font = UseFixedAdvanceTestFont();
    (**prefs.prefs).chartText.size = 12;
    (**prefs.prefs).chartText.color = 1;
    doc.SetCells(0, 0, {{std::string(""), std::string("North"), std::string("South")},
                        {std::string("Q1"), 3.0, 5.0},
                        {std::string("Q2"), 4.0, 2.0}});
    doc.Select(0, 0, 2, 2);
    test_support::AnswerNewChartWithReturn();
    ASSERT_EQ(PlotItemFromMenu(FOUR_CHAR_CODE("CHTN")), 1);
    ASSERT_EQ(ChartItemCheck(nullptr, FOUR_CHAR_CODE("CHTP")), 1);
    // A single chart must be selected first; the link command then accepts it because it is a
    // column chart without a table.
    ASSERT_EQ(LinkTableCheck(nullptr, FOUR_CHAR_CODE("CRTT")), 1) << "a column chart, not linked yet";
    // Kept now, because ChartID follows the selection and the link command makes another chart.
    const int16_t chartId = ChartID;

    HeadlessResetInput();
    EXPECT_EQ(LinkTableDo(FOUR_CHAR_CODE("CRTT")), 1);
    // The streamed message is evaluated only when the check fails, so the log's first entry is not
    // read while the log is empty.
    EXPECT_TRUE(HeadlessModalLog().empty()) << HeadlessModalLog()[0].text;

    ElementTableHandle table((**GetWindowState(doc.window)).classData);
    const ElementRec* column = nullptr;
    const ElementRec* tableChart = nullptr;
    // The two charts are told apart by category: 40 is the table chart, and the other one is taken
    // as the column chart.
    ForEachLinked(table, [&](int16_t i) {
        const ElementRec* e = ElementAt(table, i);
        if (e->type == kDrawingTypeChart)
            (e->category == 40 ? tableChart : column) = e;
    });
    // The pointers stay null if either chart is missing, so this must hold before they are used.
    ASSERT_TRUE(column && tableChart);
    EXPECT_TRUE(tableChart->flags & kElemFlagLinked);
    EXPECT_EQ(tableChart->partId, chartId) << "its partner is the column chart";
    // Below the column chart's own elements (their extent is within the chart element's bounds).
    EXPECT_GE(tableChart->bounds.top, column->bounds.top + 1536);
    EXPECT_GT(tableChart->bounds.top, column->bounds.bottom - 1536);
    ChartListRec partner{}, made{};
    ASSERT_EQ(GetListItem(GetChartList(), 0, chartId, &partner, sizeof partner), noErr);
    // The element's series field holds the id of its chart in the chart list, so it leads from the
    // element on the page to the chart's own record.
    ASSERT_EQ(GetListItem(GetChartList(), 0, tableChart->series, &made, sizeof made), noErr);
    EXPECT_EQ(made.plotFrame.right, partner.plotFrame.right) << "right-aligned with the column chart's plot";
    // These globals carry the link only while the table chart is being made. Left set, they would
    // tie the next chart to the same partner.
    EXPECT_EQ(LinkForTableChart, 0);
    EXPECT_FALSE(TheOldChart) << "the link globals are cleared";
    HeadlessResetInput();

    // Formatted: the series names bold on a shaded band, the values with two digits, right-aligned; the
    // page as exported is the reference picture.
    const int16_t tableId = tableChart->series;
    // Selects the chart whose format the GetFormat and SetFormat calls below work on, as those
    // calls take no chart id.
    ASSERT_EQ(SetFormatGlobals(tableId), noErr);
    for (int16_t series = 1; series <= 2; ++series) {
        TextElement name{};
        // Each format is read, changed and written back, so the fields that are not named here
        // keep their values. For both calls, any result of 0 or less counts as success.
        ASSERT_LE(GetFormat(-kPartTable2GenericText166, series, 0, &name, sizeof name), 0);
        name.style |= 1;
        ASSERT_LE(SetFormat(-kPartTable2GenericText166, series, 0, &name, sizeof name), 0);
        BoxRec band{};
        ASSERT_LE(GetFormat(-kPartTable2GenericCell167, series, 0, &band, sizeof band), 0);
        band.graphic.fillPattern = 3;   // solid grey
        band.graphic.fillColor = 4;
        ASSERT_LE(SetFormat(-kPartTable2GenericCell167, series, 0, &band, sizeof band), 0);
        for (int16_t category = 1; category <= 2; ++category) {
            TextElement value{};
            // The value cells are addressed by the negated series and the category: the second
            // category of series 1 is -1, 2. The names and bands above use the positive series
            // with category 0.
            ASSERT_LE(GetFormat(-kPartTable2GenericText233, int16_t(-series), category, &value, sizeof value), 0);
            value.numberFormat = 0x0602;
            // The mask 0x78 keeps bits 3 to 6 and clears the rest, and 4 then sets the alignment.
            // A value of 0x0A becomes 0x08 | 4 = 0x0C.
            value.alignment = uint8_t((value.alignment & 0x78) | 4);
            ASSERT_LE(SetFormat(-kPartTable2GenericText233, int16_t(-series), category, &value, sizeof value), 0);
        }
    }
    // Redrawing needs the partner's id again, as the link command cleared it. It is reset before
    // the result is asserted, so that a failure cannot leave it set for other tests.
    LinkForTableChart = chartId;
    const int16_t shown = UShowTheChart(doc.window, tableId, 0);
    LinkForTableChart = 0;
    ASSERT_EQ(shown, 1);
    test_support::ScratchFolder folder("linked-table");
    const std::string png = folder.Path("page.png");
    // An empty string is the success result; on failure the comparison prints the returned text.
    ASSERT_EQ(ExportWindowToFile(doc.window, png, ExportKind::kPNG), "");
    render_support::Picture picture;
    ASSERT_TRUE(render_support::ReadPNG(png, &picture));
    render_support::Tolerance tolerance;
    // Allows one differing pixel in a thousand, scaled to the picture's size: 480 pixels for a
    // picture of 800 x 600.
    tolerance.maxPixels = long(picture.width) * picture.height / 1000;
    const render_support::GoldenResult result =
        render_support::CompareWithGolden(picture, "tests/chart/golden/table-linked-below-columns.png", tolerance);
    EXPECT_TRUE(result.matches) << result.message;
}

// Changing the selected chart's type: another built-in type converts the format list; the chart's own
// type replaces it by the type's defaults; the chooser's cancel changes nothing.
TEST_F(ViewCommands, ApplyingATypeOrTemplateToTheSelectedChart)
{
    doc.SetCells(0, 0, {{std::string(""), std::string("North"), std::string("South")},
                        {std::string("Q1"), 3.0, 5.0},
                        {std::string("Q2"), 4.0, 2.0}});
    doc.Select(0, 0, 2, 2);
    test_support::AnswerNewChartWithReturn();
    ASSERT_EQ(PlotItemFromMenu(FOUR_CHAR_CODE("CHTN")), 1);
    // ChartMenuCheck refreshes the chart globals from the current selection, so it runs before
    // each reading. Without a selected chart the result is -1, which matches none of the expected
    // types.
    auto selectedType = [] {
        ChartMenuCheck();
        return ChartStuff ? int(ChartStuff->general.chartType) : -1;
    };
    ASSERT_EQ(selectedType(), 2);
    HeadlessScriptModal(HeadlessModal().Escape());
    // Cancelling still returns 1, so only the unchanged type below shows that nothing happened.
    EXPECT_EQ(ChangeChartDo(FOUR_CHAR_CODE("CHTP")), 1) << "the chooser cancelled";
    EXPECT_EQ(selectedType(), 2);

    // The description is zeroed and only the kind and the type are filled in. The same record is
    // used twice: first on a column chart, then on the bar chart that the first call made.
    TemplateDesc bar{};
    bar.sourceKind = 1;
    bar.chartType = 1;
    EXPECT_EQ(ApplyChartTemplate(doc.window, &bar, 0), 1);
    EXPECT_EQ(selectedType(), 1) << "converted to a bar chart";
    ChartMenuCheck();
    const int16_t chartId = ChartID;
    // The handle is only compared and never read again, since the second call replaces the list it
    // belongs to.
    const Handle before = GetTheFormat(chartId);
    EXPECT_EQ(ApplyChartTemplate(doc.window, &bar, 0), 1);
    EXPECT_EQ(selectedType(), 1);
    EXPECT_NE(GetTheFormat(chartId), before) << "the same type: the format list is replaced by the type's own";
    ElementTableHandle table((**GetWindowState(doc.window)).classData);
    // Counting the page's charts shows that neither call left the former element behind or added a
    // second one.
    int charts = 0;
    ForEachLinked(table, [&](int16_t i) { charts += ElementAt(table, i)->type == kDrawingTypeChart; });
    EXPECT_EQ(charts, 1) << "the chart is rebuilt in place";
}

// Duplicate on a page with its chart selected: the copy is a chart of its own (its own id and format
// list), and it is the selected chart.
TEST_F(ViewCommands, DuplicatingTheSelectedChartMakesAChartOfItsOwnAndSelectsIt)
{
    doc.SetCells(0, 0, {{std::string(""), std::string("North"), std::string("South")},
                        {std::string("Q1"), 3.0, 5.0},
                        {std::string("Q2"), 4.0, 2.0}});
    doc.Select(0, 0, 2, 2);
    test_support::AnswerNewChartWithReturn();
    ASSERT_EQ(PlotItemFromMenu(FOUR_CHAR_CODE("CHTN")), 1);
    ChartMenuCheck();
    const int16_t first = ChartID;
    ASSERT_GT(first, 0);
    // Counted before the copy is made, so the document's list can be checked as well as the page:
    // the page must show two charts and the list must grow by exactly one.
    const uint16_t listed = GetListCount(theChartList, 0);
    // The check runs before the command, as the menu would do, and confirms that Duplicate is
    // available for the selected chart.
    ASSERT_EQ(GenericMenuCheck(FOUR_CHAR_CODE("DUPL")), 1);
    GenericMenuDo(FOUR_CHAR_CODE("DUPL"));
    ElementTableHandle table((**GetWindowState(doc.window)).classData);
    int charts = 0;
    ForEachLinked(table, [&](int16_t i) { charts += ElementAt(table, i)->type == kDrawingTypeChart; });
    EXPECT_EQ(charts, 2);
    EXPECT_EQ(GetListCount(theChartList, 0), listed + 1) << "one chart more in the document, nothing left over";
    // The globals still describe the original until this call reads the selection again.
    ChartMenuCheck();
    EXPECT_GT(ChartID, 0);
    EXPECT_NE(ChartID, first) << "the copy is the selected chart";
    // Checked first, because a null format list would also differ from the original's and let the
    // next line pass.
    EXPECT_NE(GetTheFormat(ChartID), nullptr);
    EXPECT_NE(GetTheFormat(ChartID), GetTheFormat(first)) << "a format list of its own";
}

TEST(ChartTemplates, ThreeDimensionalOptionsKeepTheBoxPlaceAndWithKeepTheView)
{
    // Each record is filled with a byte of its own, so that any byte of a result shows which
    // record it came from. The two centre values in old are then set to numbers that can be
    // recognized.
    Options3dRec old{}, fresh{};
    std::memset(&old, 0x11, sizeof old);
    std::memset(&fresh, 0x22, sizeof fresh);
    old.centreV = 100;
    old.centreH = 200;
    Options3dRec viewOnly = fresh;
    // With 1 as the last argument only the view comes from old; the flags must still be those of
    // fresh.
    Copy3dOptions(&old, &viewOnly, 1);
    EXPECT_EQ(viewOnly.centreV, 100);
    EXPECT_EQ(viewOnly.centreH, 200);
    EXPECT_EQ(viewOnly.flags, fresh.flags) << "view only: nothing else comes over";

    Options3dRec kept = fresh;
    // With 0 it is the other way round: nearly everything comes from old, and only a small range
    // stays with the new record.
    Copy3dOptions(&old, &kept, 0);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&kept);
    // Compares byte by byte, so fields not named here are covered too. Offsets 20 to 27 are
    // compared with old's actual bytes instead of the fill byte, 120 to 131 must keep 0x22, and
    // the rest must be 0x11. Offset 19 expects 0x11 and offset 121 expects 0x22.
    for (size_t i = 0; i < sizeof kept; ++i) {
        const bool newsOwn = i >= 120 && i < 132;
        const uint8_t want = i >= 20 && i < 28 ? reinterpret_cast<const uint8_t*>(&old)[i] : newsOwn ? 0x22 : 0x11;
        ASSERT_EQ(bytes[i], want) << "offset " << i;
    }
}

}  // namespace
