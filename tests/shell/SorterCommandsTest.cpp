// SorterCommandsTest.cpp - the page commands with the sorter's views and the outline in front: which page
// each view names, leaving the selected slides out of the show and taking them back (their marks redrawn),
// renaming and deleting the selected slides, closing the document from the sorter and under its show, and
// Append Data found in the bar of a page with a chart.
#include "tests/shell/AppCommandsFixture.h"

#include "chart/objects/SelectedChart.h"
#include "document/notebook/SheetMenus.h"
#include "document/notebook/ShowSheets.h"
#include "document/slides/SlideShow.h"
#include "document/slides/SlideView.h"
#include "document/slides/SorterViews.h"
#include "document/windows/outline/OutlineView.h"
#include "shell/ChartMenus.h"
#include "shell/DataMenus.h"
#include "shell/DrawMenus.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/windows/Windows.h"

#include <string>
#include <vector>

namespace {

using namespace app_commands;

// Decodes a length-prefixed string: byte 0 is the count and the characters start at byte 1, with
// no terminator to rely on. For "Summary" byte 0 is 7 and bytes 1 to 7 are copied; a count of 0
// gives an empty string.
std::string Text(const unsigned char* pascal) { return std::string(reinterpret_cast<const char*>(pascal + 1), pascal[0]); }

// Each test starts from a document with three drawing pages. The usual order is Show, which puts a
// sorter view in front, then Select, then a command's check or the command itself. The helpers
// work on the global slide list and the current notebook and not on window_, so they follow
// whichever document is current.
class SorterCommands : public AppCommands {
protected:
    DocWindow window_ = 0;
    // Page ids in the order the pages came to be: the page in front of the new document first,
    // then the two added by SetUp. The last one is in front when a test begins.
    std::vector<int16_t> pages_;

    void SetUp() override
    {
        AppCommands::SetUp();
        window_ = ChartedQuarters();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use window_
        // and all three entries of pages_ without checking them again.
        ASSERT_TRUE(window_);
        SheetRef front = kNoSheet;
        GetFrontSheet(window_, &front);
        pages_.push_back(front.id);
        for (int n = 0; n < 2; ++n) {
            ASSERT_EQ(ChooseNewSheet(kSheetMenuDrawing), 1);
            // Read right after each new sheet, because the next one replaces the last drawing id.
            pages_.push_back(NotebookHeader(GetCurrentNoteBook())->lastDrawingId);
        }
    }

    // The sorter's list ('GOLS') or slide view ('GOTH') in front.
    void Show(uint32_t view)
    {
        // These assertions leave only this helper when they fail; the calling test is marked as
        // failed but goes on with its next line.
        ASSERT_EQ(HandleCommandFromMenu(FromMenu(view)), noErr);
        DataDocumentFixture::Pump();
        // 'GOTH' is checked against the slide class and any other code against the list class, so
        // a new view code would need a case of its own here.
        const ProcPtr wanted = ProcedureID(view == FOUR_CHAR_CODE("GOTH") ? SlideClass : SorterClass);
        ASSERT_EQ((**GetWindowState(window_)).classProc, wanted);
        // The count ties Show to the three pages of SetUp: it fails once a slide was deleted or in
        // a document with another number of pages.
        ASSERT_EQ(SorterSlideCount(gSorterList), 3);
    }
    // Gives the live record, so writing its flags changes the sorter itself. The index is a
    // position from 0 to the slide count less one, not a page id, and positions shift when slides
    // are deleted.
    SorterSlideRec& Slide(int16_t i) const { return *SorterSlideAt(gSorterList, i); }
    // Replaces the selection instead of adding to it, and an empty list selects nothing. Only
    // flags are set, so the order of the argument has no effect on them: {2, 1} and {1, 2} leave
    // the same flags.
    void Select(std::vector<int16_t> slides)
    {
        for (int16_t i = 0; i < SorterSlideCount(gSorterList); ++i)
            Slide(i).flags &= uint16_t(~kSlideSelected);
        for (int16_t s : slides)
            Slide(s).flags |= kSlideSelected;
        // Called once the flags are final, since the flags are changed here behind the sorter's
        // back.
        SetSelectOrder();
    }
    bool LeftOut(int16_t slide) const { return SlideIsExcluded(GetCurrentNoteBook(), &Slide(slide)); }
    // False also when no installed menu has the command, so a true answer proves both that the
    // item is there and that it carries a mark. The mark is as the last check of the command left
    // it, so run the check first.
    bool Marked(uint32_t command)
    {
        MenuRef menu = 0;
        MenuItemIndex item = 0;
        CharParameter mark = 0;
        // A null menu starts the search at the root of the menu bar, and index 1 asks for the
        // first item with this command.
        if (GetIndMenuItemWithCommandID(nullptr, command, 1, &menu, &item) != noErr || !menu)
            return false;
        GetItemMark(menu, item, &mark);
        return mark != noMark;
    }
};

// Puts the same question, which page is meant, to four kinds of content in turn: a drawing page,
// both sorter views, the outline and a data sheet. The answer -1 stands for no page.
TEST_F(SorterCommands, EachViewNamesThePageItShows)
{
    EXPECT_EQ(GetWindowID(window_), pages_[2]) << "the drawing window: its page";
    for (uint32_t view : {FOUR_CHAR_CODE("GOLS"), FOUR_CHAR_CODE("GOTH")}) {
        Show(view);
        Select({});
        EXPECT_EQ(GetWindowID(window_), -1) << "no slide selected";
        // Given in reverse on purpose: slide 1 has to win over slide 2, so first means first in
        // the sorter and not first in this list.
        Select({2, 1});
        EXPECT_EQ(GetWindowID(window_), Slide(1).sheetId) << "the first selected slide's page";
        EXPECT_EQ(IncludeInShowCheck(nullptr, FOUR_CHAR_CODE("EXCP")), 1);
        EXPECT_EQ(TitleSheetCheck(nullptr, FOUR_CHAR_CODE("VNPG")), 1) << "the selected slide is renamed";
        EXPECT_EQ(DeleteSheetItemCheck(nullptr, FOUR_CHAR_CODE("VDPG")), 1) << "the selected slides are deleted";
    }

    // The outline: a hilited page item names its page; with none hilited the item open for editing does,
    // and when that is no page item nothing is named.
    ASSERT_EQ(DisplaySheet(window_, NotebookHeader(GetCurrentNoteBook())->outlinerId, 1), 1);
    DataDocumentFixture::Pump();
    ASSERT_TRUE(IsOutlinerWindow(window_));
    // The outline keeps the index of the item open for editing; the record behind it is the live
    // one.
    OutlineItemRec* open = OutlineItemPtr(gOut, OutlineGet<int16_t>(gOut, kOutlineCurrentItemAt));
    ASSERT_TRUE(open && (open->flags & kOutlineItemSelected));
    // What is expected depends on the open item: at level 0 it is a page item and its page id
    // counts, at a deeper level the answer is -1.
    EXPECT_EQ(GetWindowID(window_), open->level == 0 ? open->pageId : int16_t(-1)) << "nothing hilited";
    // Kept so that the level can be put back below; the search for the page item further down
    // accepts only items of level 0.
    const int8_t level = open->level;
    open->level = 1;
    EXPECT_EQ(GetWindowID(window_), -1) << "a bullet item names no page";
    open->level = level;
    // Stays -1 when no page item matches, which the assertion after the loop catches. The loop has
    // no count: it ends when the lookup past the last item gives null.
    int16_t pageItem = -1;
    for (int16_t i = 0; const OutlineItemRec* item = OutlineItemPtr(gOut, i); ++i)
        if (item->level == 0 && item->pageId == pages_[1])
            pageItem = i;
    ASSERT_GE(pageItem, 0);
    OutlineItemPtr(gOut, pageItem)->flags |= kOutlineItemHilited;
    EXPECT_EQ(GetWindowID(window_), pages_[1]);
    // Cleared first, so that the dirty flag read after the command can only come from the command.
    SetDirty(0);
    ASSERT_EQ(IncludeInShowCheck(nullptr, FOUR_CHAR_CODE("EXCP")), 1);
    EXPECT_EQ(IncludeInShowDo(FOUR_CHAR_CODE("EXCP")), 1);
    DrawRec* drawing = nullptr;
    // No slide is involved here, so the page's drawing record is fetched by id and its own flag is
    // read, where LeftOut would ask through a slide.
    ASSERT_TRUE(IDtoPDrawHandle(GetCurrentNoteBook(), pages_[1], &drawing) && drawing);
    EXPECT_TRUE(drawing->flags & kDrawRecLeftOutOfShow);
    EXPECT_EQ(CheckIfDirty(), 1);
    EXPECT_EQ(IncludeInShowCheck(nullptr, FOUR_CHAR_CODE("EXCP")), 0) << "left out already";
    EXPECT_TRUE(Marked(FOUR_CHAR_CODE("EXCP")));

    // A data sheet names no page.
    DoPickSheetMenus(kSheetMenuData, Point{0, 0});
    DataDocumentFixture::Pump();
    ASSERT_TRUE(IsDataWindow(window_));
    EXPECT_EQ(GetWindowID(window_), -1);
    EXPECT_EQ(IncludeInShowCheck(nullptr, FOUR_CHAR_CODE("INCP")), 0);
}

// Runs the whole sequence once in each view on the same document, so each pass has to end with all
// three slides back in the show for the next to start from the same state.
TEST_F(SorterCommands, TheShowCommandsActOnEverySelectedSlideAndRedrawTheirMarks)
{
    for (uint32_t view : {FOUR_CHAR_CODE("GOLS"), FOUR_CHAR_CODE("GOTH")}) {
        SCOPED_TRACE(view == FOUR_CHAR_CODE("GOLS") ? "list" : "slides");
        Show(view);
        Select({0, 2});
        // Empties the update region before the command, so that what is found in it afterwards was
        // added by the command.
        SendWindowUpdates();
        SetDirty(0);
        ASSERT_EQ(IncludeInShowCheck(nullptr, FOUR_CHAR_CODE("EXCP")), 1);
        EXPECT_EQ(IncludeInShowCheck(nullptr, FOUR_CHAR_CODE("INCP")), 0) << "all in the show already";
        EXPECT_TRUE(Marked(FOUR_CHAR_CODE("INCP")));
        ASSERT_EQ(HandleCommandFromMenu(FromMenu(FOUR_CHAR_CODE("EXCP"))), noErr);
        EXPECT_TRUE(LeftOut(0));
        EXPECT_FALSE(LeftOut(1)) << "not selected";
        EXPECT_TRUE(LeftOut(2));
        EXPECT_EQ(CheckIfDirty(), 1);
        // The region belongs to this test: it is made here, filled by the window call and disposed
        // of once both marks were looked up.
        RgnHandle update = NewRgn();
        GetWindowRegion(window_, kWindowUpdateRgn, update);
        for (int16_t i : {0, 2}) {
            Rect mark{};
            GetSorterExcludeRect(i, &mark);
            // True as soon as the mark's rectangle and the region overlap, so this shows that the
            // mark is touched, not that it is covered in full.
            EXPECT_TRUE(RectInRgn(&mark, update)) << "slide " << i << "'s mark is redrawn";
        }
        DisposeRgn(update);
        EXPECT_EQ(IncludeInShowCheck(nullptr, FOUR_CHAR_CODE("EXCP")), 0);
        EXPECT_TRUE(Marked(FOUR_CHAR_CODE("EXCP")));

        // Mixed: the first selected slide is left out, the other is not; both commands change something.
        Select({1, 2});
        // Slide 1 was never left out and slide 2 was left out above, so 'EXCP' still has slide 1
        // to change and 'INCP' has slide 2.
        EXPECT_EQ(IncludeInShowCheck(nullptr, FOUR_CHAR_CODE("EXCP")), 1);
        EXPECT_EQ(IncludeInShowCheck(nullptr, FOUR_CHAR_CODE("INCP")), 1);
        // Selects slide 1 too, although it is in the show already, and restores the state the next
        // view's pass expects.
        Select({0, 1, 2});
        ASSERT_EQ(HandleCommandFromMenu(FromMenu(FOUR_CHAR_CODE("INCP"))), noErr);
        EXPECT_FALSE(LeftOut(0) || LeftOut(1) || LeftOut(2));
    }
}

TEST_F(SorterCommands, TheSelectedSlidesAreRenamedAndDeletedButTheLastSlideStays)
{
    Show(FOUR_CHAR_CODE("GOLS"));
    Select({});
    EXPECT_EQ(TitleSheetCheck(nullptr, FOUR_CHAR_CODE("VNPG")), 0) << "nothing to rename";
    EXPECT_EQ(DeleteSheetItemCheck(nullptr, FOUR_CHAR_CODE("VDPG")), 0) << "nothing to delete";

    Select({1});
    ASSERT_EQ(TitleSheetCheck(nullptr, FOUR_CHAR_CODE("VNPG")), 1);
    // The dialog's input is queued before the command, because the command runs the dialog to its
    // end before it returns.
    HeadlessScriptModal(HeadlessModal().Key(0x00, cmdKey).Type("Summary").Return());
    ASSERT_EQ(HandleCommandFromMenu(FromMenu(FOUR_CHAR_CODE("VNPG"))), noErr);
    EXPECT_EQ(Text(Slide(1).name), "Summary");
    // The page id is kept because the slide's position will not find it again: after the deletion
    // below, position 1 no longer exists.
    const int16_t renamed = Slide(1).sheetId;
    DrawRec* drawing = nullptr;
    ASSERT_TRUE(IDtoPDrawHandle(GetCurrentNoteBook(), renamed, &drawing) && drawing);
    // The name has to arrive in two places, the sorter's slide record and the page's drawing
    // record.
    EXPECT_EQ(Text(drawing->name), "Summary");

    // Two selected slides go; the page of the slide left is still there, and the last slide stays.
    Select({0, 1});
    ASSERT_EQ(DeleteSheetItemCheck(nullptr, FOUR_CHAR_CODE("VDPG")), 1);
    // Drops anything still queued, so that the two answers that follow meet the two questions.
    HeadlessResetModalScripts();
    for (int i = 0; i < 2; ++i)
        HeadlessScriptModal(HeadlessModal().Return());   // yes to each page's question
    ASSERT_EQ(HandleCommandFromMenu(FromMenu(FOUR_CHAR_CODE("VDPG"))), noErr);
    DataDocumentFixture::Pump();
    ASSERT_EQ(SorterSlideCount(gSorterList), 1);
    // The remaining slide has moved from position 2 to position 0; its page id shows that it is
    // the right one.
    EXPECT_EQ(Slide(0).sheetId, pages_[2]);
    // A failed lookup and a null record both count as gone. The pointer still holds the earlier
    // record, so the lookup's result is tested first.
    EXPECT_FALSE(IDtoPDrawHandle(GetCurrentNoteBook(), renamed, &drawing) && drawing) << "its page went too";
    Select({0});
    EXPECT_EQ(DeleteSheetItemCheck(nullptr, FOUR_CHAR_CODE("VDPG")), 0) << "one slide always stays";
    HeadlessResetModalScripts();
}

// No sorter view is opened here: the command runs with a drawing page in front, and that page is
// the one to go.
TEST_F(SorterCommands, ADeletedPageLeavesTheOutlineAndTheSorterWithIt)
{
    SheetRef front = kNoSheet;
    GetFrontSheet(window_, &front);
    ASSERT_EQ(front.id, pages_[2]);
    // Taken before the deletion; the comparison at the end needs exactly one item fewer.
    const int16_t items = OutlineItemCount(gOut);
    HeadlessResetModalScripts();
    HeadlessScriptModal(HeadlessModal().Return());   // yes to the page's question, when asked
    HeadlessSetFailureProc([](const std::string&) {});
    ASSERT_EQ(DeleteSheetItemCheck(nullptr, FOUR_CHAR_CODE("VDPG")), 1);
    ASSERT_EQ(HandleCommandFromMenu(FromMenu(FOUR_CHAR_CODE("VDPG"))), noErr);
    DataDocumentFixture::Pump();
    HeadlessResetModalScripts();
    DrawRec* drawing = nullptr;
    EXPECT_FALSE(IDtoPDrawHandle(GetCurrentNoteBook(), pages_[2], &drawing) && drawing);
    EXPECT_EQ(OutlineItemCount(gOut), items - 1) << "its outline item went with it";
    for (int16_t i = 0; const OutlineItemRec* item = OutlineItemPtr(gOut, i); ++i)
        EXPECT_NE(item->pageId, pages_[2]);
}

TEST_F(SorterCommands, ClosingFromTheSorterOrUnderARunningShowClosesTheDocument)
{
    // Each pass closes its document, so the second one begins without a window and has to build
    // its own.
    for (uint32_t view : {FOUR_CHAR_CODE("GOLS"), FOUR_CHAR_CODE("GOTH")}) {
        if (!GetCurrentDocumentWindow()) {
            // Assigns and tests in one step. Two more pages follow because Show insists on three
            // slides; pages_ is not refilled and keeps the ids of the first document.
            ASSERT_TRUE(window_ = ChartedQuarters());
            for (int n = 0; n < 2; ++n)
                ASSERT_EQ(ChooseNewSheet(kSheetMenuDrawing), 1);
        }
        Show(view);
        // Marked as unchanged before closing, as no answer to a question about saving is queued.
        SetDirty(0);
        ASSERT_EQ(HandleCommandFromMenu(FromMenu(FOUR_CHAR_CODE("SLSH"))), noErr);
        ASSERT_TRUE(SlideShowWindow()) << "the show runs";
        ASSERT_EQ(HandleCommandFromMenu(FromMenu(FOUR_CHAR_CODE("clos"))), noErr);
        DataDocumentFixture::Pump();
        EXPECT_EQ(SlideShowWindow(), 0u) << "the show ended with its document";
        EXPECT_EQ(GetCurrentDocumentWindow(), 0u) << "the document closed";
        EXPECT_FALSE(IsValidWindowRef(window_));
    }
}

TEST_F(SorterCommands, AppendDataIsAnItemOfTheBarOfAPageWithAChart)
{
    ASSERT_TRUE(ChartedQuarters());
    // The document made just above is a second one beside that of SetUp, so the window is taken
    // from the current document and not from window_.
    const DocWindow window = GetCurrentDocumentWindow();
    ASSERT_GT(GetSelectedChart(window), 0);
    // Installs the bar for this window first, because the search below goes through the installed
    // bar.
    QVSetMenuBar(window);
    MenuRef menu = 0;
    MenuItemIndex item = 0;
    ASSERT_EQ(GetIndMenuItemWithCommandID(nullptr, FOUR_CHAR_CODE("RVSD"), 1, &menu, &item), noErr)
        << "the bar of the page carries it";
    EXPECT_EQ(menu, gChartMenu);
    EXPECT_EQ(AppendDataItemCheck(menu, FOUR_CHAR_CODE("RVSD")), 1);
}

}  // namespace
