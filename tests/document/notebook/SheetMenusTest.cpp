// SheetMenusTest.cpp - the view buttons' actions through the data-sheet class: previous and next among
// data sheets, text sheets and drawing pages (no wrap at the ends), the quick click on the data and page
// buttons, and new drawing pages, backgrounds and layouts.
#include "document/notebook/SheetMenus.h"

#include "document/notebook/DocumentState.h"
#include "document/notebook/ShowSheets.h"
#include "document/notebook/sheetwindow/ScrollAreaButtons.h"
#include "framework/ScrollBarButtons.h"
#include "tests/support/DataDocumentFixture.h"

#include <gtest/gtest.h>

namespace {

using test_support::DataDocumentFixture;

struct SheetMenus : ::testing::Test {
    DataDocumentFixture doc;

    SheetRef Front() const
    {
        SheetRef r{};
        GetFrontSheet(doc.window, &r);
        return r;
    }
    bool Press(int16_t button) const
    {
        ButtonRec b{};
        b.id = button;
        return DataWindClass(kMsgDoButton, doc.window, &b) != 0;
    }
};

TEST_F(SheetMenus, PreviousAndNextWalkTheSheetsOfTheFrontKindWithoutWrapping)
{
    Handle notebook = doc.Notebook();
    const int16_t first = doc.Sheet().id;
    const int16_t text = AddSheet(doc.window, notebook, kContentText);
    const int16_t second = AddSheet(doc.window, notebook, kContentData);
    const int16_t third = AddSheet(doc.window, notebook, kContentData);
    ASSERT_GE(third, 0);
    ASSERT_EQ(Front().id, first);

    EXPECT_TRUE(Press(kNextSheetButton));   // over the text sheet
    EXPECT_EQ(Front().id, second);
    EXPECT_TRUE(Press(kNextSheetButton));
    EXPECT_EQ(Front().id, third);
    EXPECT_TRUE(Press(kNextSheetButton));   // the last: stays
    EXPECT_EQ(Front().id, third);
    EXPECT_TRUE(Press(kPreviousSheetButton));
    EXPECT_EQ(Front().id, second);
    EXPECT_TRUE(Press(kPreviousSheetButton));
    EXPECT_EQ(Front().id, first);
    EXPECT_TRUE(Press(kPreviousSheetButton));   // the first: stays
    EXPECT_EQ(Front().id, first);

    // From the text sheet, the data sheets are skipped: it is the only one of its kind.
    ASSERT_EQ(DisplaySheet(doc.window, text, 1), 1);
    ASSERT_EQ(Front().kind, kSheetText);
    EXPECT_EQ(PreviousOrNextSheet(1), 1);
    EXPECT_EQ(Front().id, text);
    EXPECT_EQ(PreviousOrNextSheet(-1), 1);
    EXPECT_EQ(Front().id, text);
}

TEST_F(SheetMenus, NewPagesAreShownAndWalkedAndTheQuickClicksGoBackToTheLastShown)
{
    Handle notebook = doc.Notebook();
    const int16_t dataSheet = doc.Sheet().id;
    NotebookHeader(notebook)->lastDataSheetId = dataSheet;
    SetDirty(false);
    ASSERT_TRUE(Press(kNewDrawingButton));
    EXPECT_TRUE(CheckIfDirty());
    const SheetRef page1 = Front();
    EXPECT_EQ(page1.kind, kSheetDrawing);
    ASSERT_TRUE(Press(kNewDrawingButton));
    const SheetRef page2 = Front();
    EXPECT_EQ(page2.kind, kSheetDrawing);
    EXPECT_NE(page2.id, page1.id);

    EXPECT_EQ(PreviousOrNextSheet(-1), 1);
    EXPECT_EQ(Front().id, page1.id);
    EXPECT_EQ(PreviousOrNextSheet(-1), 1);   // the first page: stays
    EXPECT_EQ(Front().id, page1.id);
    EXPECT_EQ(PreviousOrNextSheet(1), 1);
    EXPECT_EQ(Front().id, page2.id);

    // Backgrounds are walked among themselves: from a new one back to the document's own (made with it).
    const int16_t master = NotebookHeader(notebook)->backgroundId;
    ASSERT_EQ(ChooseNewSheet(kSheetMenuBackground), 1);
    const SheetRef background = Front();
    EXPECT_EQ(background.kind, kSheetBackground);
    EXPECT_EQ(PreviousOrNextSheet(-1), 1);
    EXPECT_EQ(Front().id, master);
    EXPECT_EQ(Front().kind, kSheetBackground);
    EXPECT_EQ(PreviousOrNextSheet(-1), 1);   // no page before it is of its kind
    EXPECT_EQ(Front().id, master);
    EXPECT_EQ(PreviousOrNextSheet(1), 1);
    EXPECT_EQ(Front().id, background.id);

    // The data button's quick click: the last data sheet shown; the page button's: the last page shown.
    EXPECT_EQ(DoPickSheetMenus(kSheetMenuData, Point{0, 0}), 1);
    EXPECT_EQ(Front().id, dataSheet);
    EXPECT_EQ(Front().kind, kSheetData);
    NotebookHeader(notebook)->lastPageId = -1;   // none yet: the first page
    EXPECT_EQ(DoPickSheetMenus(kSheetMenuDrawing, Point{0, 0}), 1);
    EXPECT_EQ(Front().id, page1.id);
    EXPECT_EQ(NotebookHeader(notebook)->lastPageId, page1.id);
}

TEST_F(SheetMenus, ALayoutIsMadeAndShownAndTextSheetsAreLeftToTheirCommand)
{
    ASSERT_EQ(ChooseNewSheet(kSheetMenuLayout), 1);
    EXPECT_EQ(Front().kind, kSheetTemplate);
    SetDirty(false);
    EXPECT_EQ(ChooseNewSheet(kSheetMenuText), 0);
    EXPECT_FALSE(CheckIfDirty());
}

}   // namespace
