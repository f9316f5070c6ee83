// SlideManagementTest.cpp - the sorter's slides over a document's pages: entries added, moved and deleted,
// the slides following the outline and the outline following the slides, moving and duplicating the
// selected slides, and undoing both with every picture owned once.
#include "document/slides/SlideManagement.h"
#include "document/slides/SlideOrder.h"
#include "document/slides/SlideUndo.h"
#include "document/slides/Slides.h"

#include "document/notebook/Notebook.h"
#include "document/notebook/SheetMenus.h"
#include "document/notebook/Undo.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/outline/OutlineEditing.h"
#include "document/windows/outline/OutlineItems.h"
#include "document/windows/outline/OutlinePages.h"
#include "framework/ClassMessages.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/PackedFields.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/memory/Procedures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using test_support::DataDocumentFixture;

// The tests state an order as making indexes, so the same small vector can be compared with the
// sorter and with the outline whatever ids the document gives. The helpers work on the globals
// gSorterList and gOut. MakeSlides has to run before the helpers that read slides, because it
// makes the sorter record current and fills labelOfPage.
class SlideManagement : public ::testing::Test {
protected:
    DataDocumentFixture doc;
    std::vector<int16_t> pages;          // the pages made, in making order
    std::map<int16_t, int> labelOfPage;  // page id -> its making index

    // A document of count pages named "Slide 0" ..., the sorter record current and following the outline.
    void MakeSlides(int count)
    {
        for (int i = 0; i < count; ++i) {
            ASSERT_EQ(ChooseNewSheet(kSheetMenuDrawing), 1);
            // The new page's id is read straight after the command, since the next ChooseNewSheet
            // replaces lastDrawingId.
            const int16_t page = NotebookHeader(doc.Notebook())->lastDrawingId;
            const std::string name = "Slide " + std::to_string(i);
            // A Pascal string: the length byte comes first and the characters start at title + 1,
            // so "Slide 0" is stored as 7 followed by its seven characters.
            unsigned char title[64] = {uint8_t(name.size())};
            std::memcpy(title + 1, name.data(), name.size());
            ASSERT_TRUE(SetOutlinerPTitle(doc.window, page, title));
            labelOfPage[page] = i;
            pages.push_back(page);
        }
        // UpdateSorterList takes no argument, so the record it is to fill must already be in
        // gSorterList. The titles are set in the outline before this, which lets the entries pick
        // up their names in this one pass.
        gSorterList = GetSorterHandle();
        ASSERT_TRUE(gSorterList);
        ASSERT_EQ(UpdateSorterList(), 1);
        ASSERT_EQ(SorterSlideCount(gSorterList), count);
    }
    void TearDown() override
    {
        // The pending undo is settled while the slides still exist. Index 0 is then deleted until
        // nothing is left, with DeleteSlide rather than DeleteCurrentSlide, which refuses to
        // remove the last slide.
        CommitUndo(doc.window);
        while (SorterSlideCount(gSorterList) > 0)
            DeleteSlide(0);   // frees the pictures the test gave the slides
    }

    SorterRec& Sorter() const { return *reinterpret_cast<SorterRec*>(*gSorterList); }
    // The reference points into the handle's block, where the entries follow the record, so it
    // must not be kept across a call that adds or deletes slides. Index again afterwards, or copy
    // the entry by value.
    SorterSlideRec& Slide(int16_t i) const { return *SorterSlideAt(gSorterList, i); }

    // The slides by the making index of their pages, in sorter order.
    std::vector<int> SorterOrder() const
    {
        // A page that MakeSlides did not make has no label, and at() throws for it. After a
        // duplication use OutlineOrder, which gives -1 for such a page.
        std::vector<int> order;
        for (int16_t i = 0; i < SorterSlideCount(gSorterList); ++i)
            order.push_back(labelOfPage.at(Slide(i).sheetId));
        return order;
    }
    // The pages by their making index, in outline order.
    std::vector<int> OutlineOrder() const
    {
        std::vector<int> order;
        for (int16_t i = 0; i < OutlineItemCount(gOut); ++i)
            if (const OutlineItemRec* item = OutlineItemPtr(gOut, i); item->flags & kOutlineItemPage)
                order.push_back(labelOfPage.count(item->pageId) ? labelOfPage.at(item->pageId) : -1);
        return order;
    }
    // Selects the slides in this order (select orders 1, 2, ...).
    void SelectInOrder(const std::vector<int16_t>& slides)
    {
        // Bit 0x4 marks a selected slide. An earlier selection is wiped first, or its flags and
        // order numbers would mix with the new ones.
        for (int16_t i = 0; i < SorterSlideCount(gSorterList); ++i) {
            Slide(i).flags &= uint16_t(~0x4);
            Slide(i).selectOrder = 0;
        }
        int16_t order = 1;
        for (int16_t s : slides) {
            Slide(s).flags |= 0x4;
            Slide(s).selectOrder = order++;
        }
        // The global counter is left at the next free number: for {4, 1, 3} slide 4 gets 1, slide
        // 1 gets 2, slide 3 gets 3, and selectOrder becomes 4.
        selectOrder = order;
    }
    // Gives every slide a thumbnail (a handle the slide owns) and answers them by slide id.
    std::map<int16_t, uint32_t> GiveThumbnails()
    {
        // Keyed by slide id because an index changes as soon as slides move. The handles now
        // belong to the slides, so a caller must not dispose of them; deleting a slide frees its
        // thumbnail.
        std::map<int16_t, uint32_t> thumbs;
        for (int16_t i = 0; i < SorterSlideCount(gSorterList); ++i) {
            Handle h = NewHandle(16);
            Slide(i).thumbnail = h.Id();
            thumbs[Slide(i).slideId] = h.Id();
        }
        return thumbs;
    }
};

TEST(SlideEntries, AddSlideTakesTheIdItIsGivenAndMovesTheNextIdPastIt)
{
    struct Case {
        int16_t next, given, id, nextAfter;
    };
    // An id of 0 asks for the next free one. The next id afterwards is one more than the larger of
    // the old next id and the given id: 3 and 7 give 8, while 3 and 2 give 4, so a low given id
    // never pulls the counter back.
    const Case cases[] = {{3, 7, 7, 8}, {3, 2, 2, 4}, {3, 0, 3, 4}};
    for (const Case& c : cases) {
        Handle sorter = NewHandleClear(Size(sizeof(SorterRec)));
        gSorterList = sorter;
        reinterpret_cast<SorterRec*>(*sorter)->nextSlideId = c.next;
        reinterpret_cast<SorterRec*>(*sorter)->listStyle.rowHeight = 14 * 256;
        EXPECT_EQ(AddSlide(0, c.given), 0);
        EXPECT_EQ(SorterSlideAt(sorter, 0)->slideId, c.id) << c.given;
        EXPECT_EQ(reinterpret_cast<SorterRec*>(*sorter)->nextSlideId, c.nextAfter) << c.given;
        EXPECT_EQ(SorterSlideAt(sorter, 0)->frame[2], 14 * 256) << "one list row high";
        DisposeHandle(sorter);
    }
    // The last record is disposed of, so the global is cleared. Without a current record AddSlide
    // reports kNoSlideAdded instead of an index.
    gSorterList = nullptr;
    EXPECT_EQ(AddSlide(0, 0), kNoSlideAdded);
}

TEST(SlideEntries, MoveSlideShiftsTheEntriesBetweenAndAnswersTheInsertionPosition)
{
    struct Case {
        int16_t from, to, answer;
        std::vector<int16_t> order;
    };
    // A move towards the front answers to + 1 (5 to 2 gives 3), and a move towards the end answers
    // to (2 to 5 gives 5). A move onto itself, or from index 7 or -1 in a list of seven, changes
    // nothing and answers 1.
    const Case cases[] = {
        {5, 2, 3, {0, 1, 5, 2, 3, 4, 6}},
        {2, 5, 5, {0, 1, 3, 4, 5, 2, 6}},
        {3, 3, 1, {0, 1, 2, 3, 4, 5, 6}},
        {7, 1, 1, {0, 1, 2, 3, 4, 5, 6}},
        {-1, 1, 1, {0, 1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        gSorterList = NewHandleClear(Size(sizeof(SorterRec)));
        // The entries are appended with ids 1 to 7, so an id less 1 is the index the slide started
        // at.
        for (int16_t i = 0; i < 7; ++i)
            AddSlide(0, int16_t(i + 1));
        reinterpret_cast<SorterRec*>(*gSorterList)->currentSlide = 0;
        EXPECT_EQ(MoveSlide(c.from, c.to), c.answer) << c.from << " to " << c.to;
        std::vector<int16_t> order;
        for (int16_t i = 0; i < 7; ++i)
            order.push_back(int16_t(SorterSlideAt(gSorterList, i)->slideId - 1));
        EXPECT_EQ(order, c.order) << c.from << " to " << c.to;
        // An answer of 1 stands for the rows where nothing moves. A row added with a real move
        // that answers 1 would skip this check.
        if (c.answer != 1) {
            EXPECT_EQ(reinterpret_cast<SorterRec*>(*gSorterList)->currentSlide, c.to);
        }
        DisposeHandle(gSorterList);
    }
    gSorterList = nullptr;
}

TEST(SlideEntries, DeletingFreesTheSlidesPicturesAndKeepsTheLastSlideFromTheDeleteKey)
{
    gSorterList = NewHandleClear(Size(sizeof(SorterRec)));
    AddSlide(0, 1);
    AddSlide(0, 2);
    Handle thumb = NewHandle(8), show = NewHandle(8);
    SorterSlideAt(gSorterList, 0)->thumbnail = thumb.Id();
    SorterSlideAt(gSorterList, 0)->showPicture = show.Id();
    reinterpret_cast<SorterRec*>(*gSorterList)->currentSlide = 0;
    reinterpret_cast<SorterRec*>(*gSorterList)->laidOutCount = 2;

    // Deleting answers -1 and refusing answers 1. With the current slide gone, none is current
    // (-1), and the count of laid-out slides drops along with the entry.
    EXPECT_EQ(DeleteCurrentSlide(), -1);
    EXPECT_FALSE(IsValidHdl(thumb));
    EXPECT_FALSE(IsValidHdl(show));
    ASSERT_EQ(SorterSlideCount(gSorterList), 1);
    EXPECT_EQ(SorterSlideAt(gSorterList, 0)->slideId, 2);
    EXPECT_EQ(reinterpret_cast<SorterRec*>(*gSorterList)->currentSlide, -1);
    EXPECT_EQ(reinterpret_cast<SorterRec*>(*gSorterList)->laidOutCount, 1);

    EXPECT_EQ(DeleteCurrentSlide(), 1) << "the last slide stays";
    EXPECT_EQ(SorterSlideCount(gSorterList), 1);
    EXPECT_EQ(DeleteSlide(1), 1) << "out of range";
    // DeleteSlide has no guard for the last slide and can empty the list. The handle then shrinks
    // to the bare record, since the entries live in the same block behind it.
    EXPECT_EQ(DeleteSlide(0), -1);
    EXPECT_EQ(SorterSlideCount(gSorterList), 0);
    EXPECT_EQ(GetHandleSize(gSorterList), Size(sizeof(SorterRec)));
    DisposeHandle(gSorterList);
    gSorterList = nullptr;
}

TEST_F(SlideManagement, TheSlidesTakeThePagesOfTheOutlineWithTitlesCutTo32Bytes)
{
    MakeSlides(2);
    const std::string longName(40, 'x');
    unsigned char title[64] = {uint8_t(longName.size())};
    std::memcpy(title + 1, longName.data(), longName.size());
    ASSERT_TRUE(SetOutlinerPTitle(doc.window, pages[1], title));
    // This second pass finds the entries by their pages and renews them in place. The outline
    // holds the 40-byte title, while the sorter's copy has both its length byte and its characters
    // cut to 32.
    ASSERT_EQ(UpdateSorterList(), 1);
    ASSERT_EQ(SorterSlideCount(gSorterList), 2) << "entries refreshed, none added";
    EXPECT_EQ(SorterOrder(), (std::vector<int>{0, 1}));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(Slide(0).name + 1), Slide(0).name[0]), "Slide 0");
    EXPECT_EQ(Slide(1).name[0], 32);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(Slide(1).name + 1), 32), std::string(32, 'x'));
    DrawRec rec{};
    ASSERT_TRUE(IDtoDrawHandle(doc.Notebook(), pages[0], &rec));
    EXPECT_EQ(Slide(0).pageWindow, rec.windowState.Id());
    const WStateRec& page = **WStateHandle(rec.windowState);
    // The window state keeps page sizes in 1/256 units and the slide keeps whole ones; element 2
    // is the height and element 3 the width.
    EXPECT_EQ(Slide(0).pageRect[2], page.pageHeight / 256);
    EXPECT_EQ(Slide(0).pageRect[3], page.pageWidth / 256);
    EXPECT_EQ(GetSlideIndexFromWindowID(pages[1]), 1);
    EXPECT_EQ(GetSlideIndex(Slide(1).slideId), 1);
    EXPECT_EQ(GetSlideIndex(-5), -1);
}

TEST_F(SlideManagement, APageDeletedOrMovedInTheOutlinerIsDeletedOrMovedInTheSorter)
{
    MakeSlides(4);
    // Slide 3's family moves before slide 0's in the outline.
    ASSERT_EQ(MoveOutlinerItems(Slide(3).slideId, Slide(0).slideId), 1);
    ASSERT_EQ(OutlineOrder(), (std::vector<int>{3, 0, 1, 2}));
    // Moving items in the outline leaves the sorter as it was until SortSlides brings its entries
    // into the outline's order.
    ASSERT_EQ(SortSlides(), 1);
    EXPECT_EQ(SorterOrder(), (std::vector<int>{3, 0, 1, 2}));

    // The outliner deletes slide 1's page, the user agreeing.
    HeadlessResetModalScripts();
    HeadlessScriptModal(HeadlessModal().Answer(1));
    // The sorter now reads 3, 0, 1, 2, so index 2 is the slide of page 1. The request names it by
    // slide id, not by index or page id.
    OutlineDeleteRec request{Slide(2).slideId, 0};
    ASSERT_EQ(QVSendMessage(ProcedureID(OutlinerClass), kMsgDelete, doc.window, &request), 1);
    ASSERT_EQ(OutlineOrder(), (std::vector<int>{3, 0, 2}));
    UpdateSorterList();
    // Deleting the page in the outline does not take its entry out of the sorter; this call drops
    // entries whose page is gone, and the sort then runs over the remaining ones.
    DeleteInvalidSlides();
    SortSlides();
    EXPECT_EQ(SorterOrder(), (std::vector<int>{3, 0, 2}));
}

TEST_F(SlideManagement, SlidesDeletedOrMovedInTheSorterAreDeletedOrMovedInTheOutline)
{
    MakeSlides(3);
    SelectInOrder({2});
    ASSERT_EQ(MoveSlides(2, 0), 1);
    EXPECT_EQ(SorterOrder(), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(OutlineOrder(), (std::vector<int>{2, 0, 1}));

    SelectInOrder({0, 1, 2});
    HeadlessResetModalScripts();
    // Three slides are selected but one must stay, so two questions are answered. A refusal at the
    // second also spares the page agreed to at the first, so no page may be deleted before all the
    // answers are in.
    HeadlessScriptModal(HeadlessModal().Answer(1));
    HeadlessScriptModal(HeadlessModal().Answer(2));   // the user keeps the second page: nothing goes
    EXPECT_FALSE(DeleteSelectedItemsInOutliner(doc.window));
    EXPECT_EQ(OutlineOrder().size(), 3u);
    HeadlessScriptModal(HeadlessModal().Answer(1));
    HeadlessScriptModal(HeadlessModal().Answer(1));
    ASSERT_TRUE(DeleteSelectedItemsInOutliner(doc.window));
    HeadlessResetModalScripts();
    EXPECT_EQ(OutlineOrder().size(), 1u) << "every slide selected: all but one deleted";
    DeleteInvalidSlides();
    EXPECT_EQ(SorterSlideCount(gSorterList), 1);
}

TEST_F(SlideManagement, SelectedSlidesDropInSelectionOrderBeforeTheTarget)
{
    struct Case {
        std::vector<int16_t> selected;
        int16_t target;
        std::vector<int> order;
    };
    // The moved slides keep the order they were selected in, not their order in the sorter: 4, 1,
    // 3 dropped on 0 gives 4, 1, 3, 0, 2. With slide 3 both selected and the target, the moved
    // slides land at the end, not before slide 4.
    const Case cases[] = {
        {{4, 1, 3}, 0, {4, 1, 3, 0, 2}},
        {{2, 3}, 1, {0, 2, 3, 1, 4}},
        {{0, 1}, 3, {2, 0, 1, 3, 4}},
        {{0, 1}, 4, {2, 3, 4, 0, 1}},   // the last slide not moved: the slides go to the end
        {{1, 3}, 3, {0, 2, 4, 1, 3}},   // a selected target
    };
    MakeSlides(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        SortSlides();
        // Back to 0 ... 4 in both.
        for (int16_t want = 0; want < 5; ++want)
            for (int16_t i = want; i < 5; ++i)
                if (labelOfPage.at(Slide(i).sheetId) == want)
                    MoveSlide(i, want);
        OutlineFollowsSorter();
        ASSERT_EQ(OutlineOrder(), (std::vector<int>{0, 1, 2, 3, 4}));
        SelectInOrder(c.selected);
        // The id is taken before the move because the target's index shifts: in the first row
        // slide 0 goes from index 0 to 3. The target, not a moved slide, ends up as the current
        // one.
        const int16_t targetId = Slide(c.target).slideId;
        // The first selected slide is passed as the one dragged; the others are found through
        // their selection flags.
        ASSERT_EQ(MoveSlides(c.selected[0], c.target), 1);
        EXPECT_EQ(SorterOrder(), c.order);
        EXPECT_EQ(OutlineOrder(), c.order);
        EXPECT_EQ(Sorter().currentSlide, GetSlideIndex(targetId));
    }
}

TEST_F(SlideManagement, UndoPutsBackTheOrderInSorterAndOutlineAndRedoMovesAgain)
{
    MakeSlides(5);
    std::map<int16_t, uint32_t> thumbs = GiveThumbnails();
    SelectInOrder({4, 1, 3});
    ASSERT_EQ(MoveSlides(4, 0), 1);
    UndoHandle undo(GetWindowState(doc.window) ? (**GetWindowState(doc.window)).undo : Handle());
    ASSERT_TRUE(undo);
    EXPECT_EQ((**undo).action, kSorterUndoAction);
    for (int16_t i = 0; const SorterSlideRec* s = SorterSlideAt((**undo).data, i); ++i)
        EXPECT_EQ(test_support::Unpacked(s->thumbnail), 0u) << "the saved copy owns no pictures";

    // Run after the undo and again after the redo. Each time the live slides must hold the
    // thumbnails first given to their ids and the saved entries none, or one handle would have two
    // owners and be freed twice.
    const auto picturesOwnedOnce = [&] {
        for (int16_t i = 0; i < SorterSlideCount(gSorterList); ++i)
            EXPECT_EQ(test_support::Unpacked(Slide(i).thumbnail), thumbs[Slide(i).slideId])
                << "each slide keeps its own thumbnail";
        for (int16_t i = 0; const SorterSlideRec* s = SorterSlideAt((**undo).data, i); ++i)
            EXPECT_EQ(test_support::Unpacked(s->thumbnail), 0u);
    };
    ASSERT_EQ(DoUndo(doc.window), 1);
    EXPECT_EQ(SorterOrder(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(OutlineOrder(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(GetSorterHandle(), gSorterList) << "the sheet holds the restored record";
    picturesOwnedOnce();

    // Undoing a second time is the redo, so the undo data must hold the moved order after the
    // first call.
    ASSERT_EQ(DoUndo(doc.window), 1);
    EXPECT_EQ(SorterOrder(), (std::vector<int>{4, 1, 3, 0, 2}));
    EXPECT_EQ(OutlineOrder(), (std::vector<int>{4, 1, 3, 0, 2}));
    picturesOwnedOnce();
    CommitUndo(doc.window);
    for (const auto& [id, thumb] : thumbs)
        EXPECT_TRUE(IsValidHdl(Handle::FromId(thumb))) << "committing frees no live picture";
}

TEST_F(SlideManagement, DuplicatedSlidesShowNewPagesAndUndoFreesOnlyTheirPictures)
{
    MakeSlides(3);
    std::map<int16_t, uint32_t> thumbs = GiveThumbnails();
    SelectInOrder({1});
    ASSERT_EQ(DuplicateSlide(doc.window), 1);
    ASSERT_EQ(SorterSlideCount(gSorterList), 4);
    // Taken by value as a snapshot of the new entry, which is appended at index 3 although its
    // source is slide 1. It starts without a thumbnail, because sharing the source's handle would
    // give that picture two owners.
    const SorterSlideRec copy = Slide(3);
    EXPECT_NE(copy.sheetId, pages[1]) << "the copy shows its own new page";
    EXPECT_EQ(copy.name[0], Slide(1).name[0]);
    EXPECT_EQ(test_support::Unpacked(copy.thumbnail), 0u);
    EXPECT_FALSE(copy.flags & 0x4);
    EXPECT_EQ(OutlineOrder().size(), 4u);
    Handle copyThumb = NewHandle(8);
    // Written to the live entry, not to the snapshot, so the undo has a picture of the copy's own
    // to free while the three originals keep theirs.
    Slide(3).thumbnail = copyThumb.Id();

    ASSERT_EQ(DoUndo(doc.window), 1);
    ASSERT_EQ(SorterSlideCount(gSorterList), 3);
    EXPECT_FALSE(IsValidHdl(copyThumb)) << "the slide the undo removes loses its thumbnail";
    for (int16_t i = 0; i < 3; ++i)
        EXPECT_EQ(test_support::Unpacked(Slide(i).thumbnail), thumbs[Slide(i).slideId]);
}

TEST_F(SlideManagement, ANotebookWithoutASorterSheetGetsOneWhenItsRecordIsAskedFor)
{
    Handle notebook = doc.Notebook();
    const int16_t sorter = GetSorterID(notebook);
    ASSERT_GT(sorter, 0);
    // Both the sheet's flag and the header's id are cleared, so neither leads back to the old
    // sorter and GetSorterHandle has to make a new sheet.
    SheetToPtr(notebook, sorter)->flags &= ~kSheetFlagSorter;   // the notebook forgets its sorter
    NotebookHeader(notebook)->sorterId = 0;
    Handle made = GetSorterHandle();
    ASSERT_TRUE(made);
    EXPECT_GT(NotebookHeader(notebook)->sorterId, 0);
    EXPECT_NE(NotebookHeader(notebook)->sorterId, sorter);
    EXPECT_EQ(reinterpret_cast<SorterRec*>(*made)->scaleDenominator, 8) << "initialised";
    // The old sheet gets its flag back, and its pointer is looked up again rather than kept from
    // before the new sheet was made.
    SheetToPtr(notebook, sorter)->flags |= kSheetFlagSorter;
}

}  // namespace
