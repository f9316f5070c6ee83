// DataMenusTest.cpp - the data menu's Insert, Delete and Transpose commands on a data sheet: what the
// selection enables and how the items read, and that each command changes the cells, can be undone and
// leaves the sheet ready for typing.
#include "shell/DataMenus.h"

#include "document/notebook/DocumentState.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/SheetLimits.h"
#include "shell/EditItems.h"
#include "tests/support/DataDocumentFixture.h"
#include "toolbox/cf/CFString.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using test_support::DataDocumentFixture;

constexpr uint32_t kInsert = FOUR_CHAR_CODE("INSI");
constexpr uint32_t kDelete = FOUR_CHAR_CODE("DELI");

// A menu holding the two items, for their texts.
struct SheetMenu {
    SheetMenu()
    {
        CreateNewMenu(30012, 0, &menu);
        AppendMenuItemTextWithCFString(menu, CFSTR("item"), 0, kInsert, nullptr);
        AppendMenuItemTextWithCFString(menu, CFSTR("item"), 0, kDelete, nullptr);
    }
    ~SheetMenu() { DisposeMenu(menu); }
    std::string Text(uint32_t command) const
    {
        MenuRef found = 0;
        MenuItemIndex item = 0;
        GetIndMenuItemWithCommandID(menu, command, 1, &found, &item);
        Str255 text{};
        GetMenuItemText(menu, item, text);
        return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
    }
    MenuRef menu = 0;
};

TEST(DataMenus, TheSelectionDecidesWhatInsertAndDeleteDoAndHowTheyRead)
{
    SheetMenu menu;
    EXPECT_EQ(InsertItemCheck(menu.menu, kInsert), 0) << "no data window";
    EXPECT_EQ(menu.Text(kInsert), "Insert");

    DataDocumentFixture doc;
    const struct {
        const char* name;
        CellRect selection;
        int16_t enabled;
        const char* insert;
        const char* remove;
    } cases[] = {
        {"cells", {2, 1, 5, 3}, 0, "Insert", "Delete"},
        {"whole rows", {2, 0, 5, kSheetLastColumn}, 1, "Insert Rows", "Delete Rows"},
        {"whole columns", {0, 1, kSheetWholeColumnBottom, 3}, 1, "Insert Columns", "Delete Columns"},
        {"the whole sheet: rows", {0, 0, kSheetWholeColumnBottom, kSheetLastColumn}, 1, "Insert Rows", "Delete Rows"},
    };
    for (const auto& c : cases) {
        doc.Select(c.selection.top, c.selection.left, c.selection.bottom, c.selection.right);
        EXPECT_EQ(InsertItemCheck(menu.menu, kInsert), c.enabled) << c.name;
        EXPECT_EQ(DeleteItemCheck(menu.menu, kDelete), c.enabled) << c.name;
        EXPECT_EQ(menu.Text(kInsert), c.insert) << c.name;
        EXPECT_EQ(menu.Text(kDelete), c.remove) << c.name;
    }
}

TEST(DataMenus, InsertAndDeleteMoveTheCellsAndUndoTakesThemBack)
{
    DataDocumentFixture doc;
    doc.SetCells(0, 0, {{1.0, 2.0, 3.0}, {4.0, 5.0, 6.0}});
    doc.Select(0, 1, kSheetWholeColumnBottom, 1);
    SetDirty(0);
    EXPECT_EQ(InsertItemDo(kInsert), 1);
    EXPECT_EQ(doc.Show(0, 1), "");
    EXPECT_EQ(doc.Show(0, 2), "2.000000");
    EXPECT_EQ(doc.Show(1, 3), "6.000000");
    EXPECT_NE(CheckIfDirty(), 0);
    EXPECT_TRUE(UndoItemDo(doc.window));
    EXPECT_EQ(doc.Show(0, 1), "2.000000");

    doc.Select(0, 0, 0, kSheetLastColumn);
    EXPECT_EQ(DeleteItemDo(kDelete), 1);
    EXPECT_EQ(doc.Show(0, 0), "4.000000");
    EXPECT_EQ(doc.Show(1, 0), "");
    EXPECT_TRUE(UndoItemDo(doc.window));
    EXPECT_EQ(doc.Show(0, 0), "1.000000");

    // A refused insertion (it would push the last column off the sheet) leaves the document unchanged.
    doc.SetCells(0, kSheetLastColumn, {{9.0}});
    doc.Select(0, 1, kSheetWholeColumnBottom, 1);
    SetDirty(0);
    EXPECT_EQ(InsertItemDo(kInsert), 1);
    EXPECT_EQ(doc.Show(0, 1), "2.000000");
    EXPECT_EQ(CheckIfDirty(), 0);
}

TEST(DataMenus, TransposeTurnsTheSheetAndLeavesNoTypingPending)
{
    DataDocumentFixture doc;
    doc.SetCells(0, 0, {{1.0, 2.0}, {3.0, 4.0}, {5.0, 6.0}});
    doc.Select(0, 0, 0, 0);
    doc.Sheet().flags |= kSheetFlagPendingEdit;   // the edit field's text (the cell's own) not yet entered
    EXPECT_EQ(TransposeItemCheck(nullptr, 0), 1);
    EXPECT_EQ(TransposeItemDo(FOUR_CHAR_CODE("TRNS")), 1);
    EXPECT_EQ(doc.Show(0, 2), "5.000000");
    EXPECT_EQ(doc.Show(1, 0), "2.000000");
    EXPECT_EQ(doc.Sheet().flags & kSheetFlagPendingEdit, 0u);
    EXPECT_TRUE(UndoItemDo(doc.window));
    EXPECT_EQ(doc.Show(2, 0), "5.000000");
}

}  // namespace
