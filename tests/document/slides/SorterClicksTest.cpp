// SorterClicksTest.cpp - the user's mouse in the sorter's list view: a row dragged before another moves
// the slide in the sorter and the outline with one undo step, a drop on its own row changes nothing, and
// the exclude box of a row's label toggles the slide's place in the show without selecting it.
#include "document/slides/SlideManagement.h"
#include "document/slides/Slides.h"
#include "document/slides/SorterTracking.h"
#include "document/slides/SorterViews.h"

#include "document/notebook/Notebook.h"
#include "document/notebook/SheetMenus.h"
#include "document/notebook/Undo.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/outline/OutlineEditing.h"
#include "document/windows/outline/OutlineItems.h"
#include "framework/WindowState.h"
#include "shell/ViewCommands.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/GestureScript.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

namespace {

using test_support::DataDocumentFixture;

// Fixture for the sorter's list view: three drawing pages, labelled 0 to 2 in the order they are
// made, so a test compares slide orders as labels instead of page ids. SorterOrder and
// OutlineOrder translate through the same map, which makes the two lists directly comparable.
class SorterClicks : public ::testing::Test {
protected:
    DataDocumentFixture doc;
    std::map<int16_t, int> labelOfPage;

    void SetUp() override
    {
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(ChooseNewSheet(kSheetMenuDrawing), 1);
            // The id has to be read before the next pass makes another page and replaces it.
            labelOfPage[NotebookHeader(doc.Notebook())->lastDrawingId] = i;
        }
        ViewMenuSorter(FOUR_CHAR_CODE("GOLS"));
        ASSERT_EQ(doc.State().classProc, ProcedureID(SorterClass));
        SetSorterGlobals(doc.window);
        ASSERT_EQ(SorterSlideCount(gSorterList), 3);
        DataDocumentFixture::Pump();
    }
    void TearDown() override { CommitUndo(doc.window); }

    // The reference points into the list's handle block, so take it afresh after a Drag or an
    // undo.
    SorterSlideRec& Slide(int16_t i) const { return *SorterSlideAt(gSorterList, i); }
    std::vector<int> SorterOrder() const
    {
        std::vector<int> order;
        for (int16_t i = 0; i < SorterSlideCount(gSorterList); ++i)
            order.push_back(labelOfPage.at(Slide(i).sheetId));
        return order;
    }
    std::vector<int> OutlineOrder() const
    {
        std::vector<int> order;
        for (int16_t i = 0; i < OutlineItemCount(gOut); ++i)
            if (const OutlineItemRec* item = OutlineItemPtr(gOut, i); item->flags & kOutlineItemPage)
                order.push_back(labelOfPage.at(item->pageId));
        return order;
    }
    // The window-local middle of row i, at the name column.
    Point RowPoint(int16_t i, int dv = 0) const
    {
        LargeRectRec frame{};
        std::memcpy(&frame, Slide(i).frame, sizeof frame);
        Point p{};
        // The row's middle is in 1/256 units, as the factor on the 40 shows; only the vertical
        // result is kept, since h is set directly below.
        LargeToLocal(doc.window, (frame.top + frame.bottom) / 2, gActiveRect.left * 256 + 40 * 256, &p);
        p.h = int16_t(gActiveRect.left + 40);
        // The offset is added after the conversion, so dv counts window pixels.
        p.v = int16_t(p.v + dv);
        return p;
    }
    // A path of one point is a plain click. The globals are set again after the events so that the
    // helpers read this window's lists.
    void Drag(std::vector<Point> path)
    {
        test_support::PostLocalGesture(doc.window, path, 4);
        DataDocumentFixture::Pump();
        SetSorterGlobals(doc.window);
    }
    Handle PendingUndo() const { return (**GetWindowState(doc.window)).undo; }
};

TEST_F(SorterClicks, ARowDraggedBeforeTheFirstMovesItsSlideInSorterAndOutlineAndUndoPutsItBack)
{
    Drag({RowPoint(2), RowPoint(1), RowPoint(0)});
    EXPECT_EQ(SorterOrder(), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(OutlineOrder(), (std::vector<int>{2, 0, 1}));
    ASSERT_TRUE(PendingUndo());
    // A single undo must restore both orders, which shows that the move in the sorter and the
    // outline is one step.
    ASSERT_EQ(DoUndo(doc.window), 1);
    SetSorterGlobals(doc.window);
    EXPECT_EQ(SorterOrder(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(OutlineOrder(), (std::vector<int>{0, 1, 2}));
}

TEST_F(SorterClicks, ADropOnItsOwnRowMakesNoUndoStep)
{
    // Clears any step left by the setup, so a pending undo found below can only come from the
    // drag.
    CommitUndo(doc.window);
    Drag({RowPoint(1), RowPoint(1, 4), RowPoint(1, 3)});
    EXPECT_EQ(SorterOrder(), (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(PendingUndo());
    EXPECT_TRUE(Slide(1).flags & 0x4) << "the row was selected by the press";
}

TEST_F(SorterClicks, TheExcludeBoxTogglesTheSlidesPlaceInTheShowWithoutSelectingIt)
{
    Drag({RowPoint(0)});   // slide 0 selected
    Rect box{};
    GetSorterExcludeRect(1, &box);
    ASSERT_FALSE(EmptyRect(&box));
    // A Point takes v first, then h: a box of top 10, left 20, bottom 22, right 32 gives {16, 26}.
    const Point centre = {int16_t((box.top + box.bottom) / 2), int16_t((box.left + box.right) / 2)};
    DrawRec* rec = nullptr;
    ASSERT_TRUE(IDtoPDrawHandle(doc.Notebook(), Slide(1).sheetId, &rec));
    const uint16_t before = rec->flags;
    Drag({centre});
    // The record is looked up again, because handling the click may have moved it.
    ASSERT_TRUE(IDtoPDrawHandle(doc.Notebook(), Slide(1).sheetId, &rec));
    // The exclusive or leaves just the bits that changed, so equality also proves that no other
    // flag did.
    EXPECT_EQ(rec->flags ^ before, kDrawRecLeftOutOfShow);
    EXPECT_FALSE(Slide(1).flags & 0x4);
    EXPECT_TRUE(Slide(0).flags & 0x4) << "the selection stays";
}

}  // namespace
