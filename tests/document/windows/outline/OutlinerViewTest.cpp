// OutlinerViewTest.cpp - the outliner view of a new document on the headless display, driven by keys as a
// user types: entering it makes the first page, typing replaces the page's default text, Return, Tab and
// Shift-Tab make, deepen and raise items, the arrows move the editing, and leaving the view puts the
// notebook's pages in the outline's order.
#include "document/windows/outline/OutlineView.h"

#include "document/notebook/ShowSheets.h"
#include "document/slides/SlideOrder.h"
#include "framework/ClassMessages.h"
#include "framework/WindowClasses.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/OutlineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test_support::DataDocumentFixture;
using test_support::OutlineRow;

constexpr uint32_t P = kOutlineItemPage, B = kOutlineItemBullet;


// Reads the outline straight from gOut, since these tests run on a whole document. The flags are
// masked to the kind, so that leaf, hidden or highlight bits do not spoil the comparison with the
// expected rows.
std::vector<OutlineRow> Rows()
{
    std::vector<OutlineRow> out;
    for (int16_t i = 0; i < OutlineItemCount(gOut); ++i)
        out.push_back({OutlineItemPtr(gOut, i)->level, OutlineItemPtr(gOut, i)->flags & kOutlineItemKindMask, test_support::OutlineItemText(i)});
    return out;
}

struct OutlinerView : ::testing::Test {
    DataDocumentFixture doc;
    // Events are pumped after the sheet changes so that the view has settled before keys arrive. A
    // failed ASSERT leaves only this helper, and the calling test goes on.
    void ShowOutliner()
    {
        ASSERT_EQ(DisplaySheet(doc.window, NotebookHeader(doc.Notebook())->outlinerId, 1), 1);
        DataDocumentFixture::Pump();
        ASSERT_TRUE(IsOutlinerWindow(doc.window));
    }
    // The keys are queued one by one and handled together in a single pump, so the text is in the
    // view when this returns.
    void Type(const std::string& text)
    {
        for (char c : text)
            HeadlessPostKey(doc.window, 0, c);
        DataDocumentFixture::Pump();
    }
};

TEST_F(OutlinerView, TypingReturnAndTabMakeAPageAndABulletThatShiftTabRaises)
{
    const int16_t drawingsWere = NotebookHeader(doc.Notebook())->drawingCount;   // the background
    ShowOutliner();
    ASSERT_EQ(OutlineItemCount(gOut), 1) << "an empty outline gets its first page";
    EXPECT_EQ(NotebookHeader(doc.Notebook())->drawingCount, drawingsWere + 1);
    EXPECT_EQ(doc.State().labelWidth, kOutlineStripWidth);

    // Return makes a second item and Tab takes it from level 0 to 1, which turns it from a page
    // into a bullet. Shift-Tab below reverses both the level and the kind.
    Type("Intro");
    doc.Press(DataDocumentFixture::kReturn, 0, '\r');
    doc.Press(DataDocumentFixture::kTab, 0, '\t');
    Type("Point");
    EXPECT_EQ(Rows(), (std::vector<OutlineRow>{{0, P, "Intro"}, {1, B, "Point"}}));

    doc.Press(DataDocumentFixture::kTab, shiftKey, '\t');
    EXPECT_EQ(Rows(), (std::vector<OutlineRow>{{0, P, "Intro"}, {0, P, "Point"}})) << "raised to a page";
    doc.Press(DataDocumentFixture::kUp, 0, 30);
    EXPECT_EQ(OutlineGet<int16_t>(gOut, kOutlineCurrentItemAt), 0);
    doc.Press(DataDocumentFixture::kUp, 0, 30);
    EXPECT_EQ(OutlineGet<int16_t>(gOut, kOutlineCurrentItemAt), 0) << "nothing above the first item";

    // Leaving: the new page item gets its page.
    ASSERT_EQ(DisplaySheet(doc.window, FirstSheet(doc.Notebook()), 1), 1);
    // One drawing was added on entering, for "Intro"; the second is added only now, for "Point",
    // which became a page while the view was open.
    EXPECT_EQ(NotebookHeader(doc.Notebook())->drawingCount, drawingsWere + 2);
    EXPECT_NE(OutlineItemPtr(gOut, 1)->pageId, 0);
}

TEST_F(OutlinerView, LeavingPutsThePagesInTheOutlinesOrder)
{
    ShowOutliner();
    // The first title goes into the item made on entry; B and C each need a Return first to get an
    // item of their own.
    Type("A");
    for (const char* title : {"B", "C"}) {
        doc.Press(DataDocumentFixture::kReturn, 0, '\r');
        Type(title);
    }
    ASSERT_EQ(DisplaySheet(doc.window, FirstSheet(doc.Notebook()), 1), 1);
    // The page ids are noted while the outline still reads A, B, C. Ids stay with their pages, so
    // they can show the new order after the move.
    std::vector<int16_t> pages;
    for (int16_t i = 0; i < 3; ++i)
        pages.push_back(OutlineItemPtr(gOut, i)->pageId);

    ShowOutliner();
    // Index 2 is C and index 0 is A, so the outline becomes C, A, B. The notebook's own order is
    // compared after the view has been left again.
    ASSERT_EQ(MoveFamily(doc.window, 2, 0, 0), 1) << "C to the top";
    ASSERT_EQ(DisplaySheet(doc.window, FirstSheet(doc.Notebook()), 1), 1);
    std::vector<int16_t> order;
    // The loop ends at the first index without a drawing, so a surplus or missing page would also
    // make the comparison fail.
    for (int16_t i = 0; const DrawRec* d = NotebookDrawingAt(doc.Notebook(), i); ++i)
        order.push_back(d->id);
    EXPECT_EQ(order, (std::vector<int16_t>{NotebookHeader(doc.Notebook())->backgroundId, pages[2], pages[0], pages[1]}))
        << "the background first, then the pages C, A, B";
}

}  // namespace

namespace {

// This test owns its document fixture and does not use the shared one, because closing the window
// ends the document partway through the test.
TEST(OutlinerViewClose, ClosingTheWindowInTheOutlinerClosesTheDocument)
{
    DataDocumentFixture doc;
    ASSERT_EQ(DisplaySheet(doc.window, NotebookHeader(doc.Notebook())->outlinerId, 1), 1);
    HeadlessPostKey(doc.window, 0, 'x');
    DataDocumentFixture::Pump();
    // The message sent before a save moves the text being typed into the item's stored text, so it
    // must come before JustGetText reads that store.
    ASSERT_EQ(QVSendMessage(doc.State().classProc, kMsgBeforeSave, doc.window, nullptr), 1);
    const char* chars = nullptr;
    int32_t length = 0;
    JustGetText(gOut, OutlineItemPtr(gOut, 0)->itemId, &chars, &length);
    EXPECT_EQ(chars ? std::string(chars, size_t(length)) : "?", "x") << "the typing is in the item's stored text";
    // The command is passed by address and the message parameter is not const, hence the cast; the
    // variable has to live until the call returns.
    const uint32_t command = 0;
    QVSendMessage(doc.State().classProc, kMsgClose, doc.window, const_cast<uint32_t*>(&command));
    EXPECT_FALSE(GetWindowState(doc.window)) << "the document's window is gone";
    // The window no longer exists, so the fixture's copy of it is cleared and nothing later can
    // use it as if it were open.
    doc.window = 0;
}

}  // namespace
