// DataMenusTest.cpp - the data menu's Insert, Delete and Transpose commands on a data sheet: what the
// selection enables and how the items read, and that each command changes the cells, can be undone and
// leaves the sheet ready for typing.
#include "shell/DataMenus.h"

#include "document/notebook/CellEntry.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/SheetLimits.h"
#include "shell/EditItems.h"
#include "tests/support/DataDocumentFixture.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/events/Events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <functional>

namespace {

using test_support::DataDocumentFixture;

// These IDs join the menu items to the Check and Do calls: a Check is given the ID, and Text finds
// the item by it again.
constexpr uint32_t kInsert = FOUR_CHAR_CODE("INSI");
constexpr uint32_t kDelete = FOUR_CHAR_CODE("DELI");

// A menu holding the two items, for their texts.
struct SheetMenu {
    // Both items start with the placeholder "item", so any other text read later was put there by
    // a Check function.
    SheetMenu()
    {
        CreateNewMenu(30012, 0, &menu);
        AppendMenuItemTextWithCFString(menu, CFSTR("item"), 0, kInsert, nullptr);
        AppendMenuItemTextWithCFString(menu, CFSTR("item"), 0, kDelete, nullptr);
    }
    ~SheetMenu() { DisposeMenu(menu); }
    // Looks the item up by command ID, not by position. The menu text is a Pascal string, so
    // text[0] holds the length and the characters start at text + 1; "Insert" is stored as a 6
    // followed by six letters.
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
    // This must run before the document fixture exists. Even when it answers 0 the check rewrites
    // the text, from "item" to "Insert", so a label from an earlier selection cannot linger.
    EXPECT_EQ(InsertItemCheck(menu.menu, kInsert), 0) << "no data window";
    EXPECT_EQ(menu.Text(kInsert), "Insert");

    DataDocumentFixture doc;
    // Selections are top, left, bottom, right. Columns 0 to the last make whole rows, and rows 0
    // to the whole-column bottom make whole columns. The last case meets both conditions and shows
    // that rows win.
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
    // One menu serves all the cases, so each check also has to replace the wording left by the
    // case before it.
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
    // Column 1 is selected in full, so an empty column goes in there and the old columns 1 and 2
    // move right: 2.0 goes from (0,1) to (0,2) and 6.0 from (1,2) to (1,3).
    doc.Select(0, 1, kSheetWholeColumnBottom, 1);
    // The flag is cleared after the cells are filled, so a dirty document below can only come from
    // the insertion.
    SetDirty(0);
    EXPECT_EQ(InsertItemDo(kInsert), 1);
    EXPECT_EQ(doc.Show(0, 1), "");
    EXPECT_EQ(doc.Show(0, 2), "2.000000");
    EXPECT_EQ(doc.Show(1, 3), "6.000000");
    EXPECT_NE(CheckIfDirty(), 0);
    EXPECT_TRUE(UndoItemDo(doc.window));
    EXPECT_EQ(doc.Show(0, 1), "2.000000");

    // With row 0 deleted, row 1 moves up: 4.0 arrives at (0,0) and row 1 is left empty.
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
    // The answer is 1 although nothing was inserted, so it does not tell whether the cells
    // changed; the cell contents and the dirty flag do.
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
    // Row and column trade places: the 5.0 of (2,0) is now at (0,2), and the 2.0 of (0,1) is at
    // (1,0).
    EXPECT_EQ(doc.Show(0, 2), "5.000000");
    EXPECT_EQ(doc.Show(1, 0), "2.000000");
    EXPECT_EQ(doc.Sheet().flags & kSheetFlagPendingEdit, 0u);
    EXPECT_TRUE(UndoItemDo(doc.window));
    EXPECT_EQ(doc.Show(2, 0), "5.000000");
}

// Sort: the rows of the selection below row 0 ordered by the keys chosen in the dialog (numbers, then texts,
// empty cells last in both directions), undone in one step; Cancel, no first key, or a one-row selection
// leave the rows as they were.
TEST(DataMenus, SortOrdersTheSelectedRowsByTheChosenKeysAndUndoPutsThemBack)
{
    using V = DataDocumentFixture::Value;
    constexpr uint32_t kSort = FOUR_CHAR_CODE("SORT");
    // Row 0 is the heading. The rows below mix numbers, texts and an empty key, and the key 1.0
    // occurs twice, with 4.0 and 0.5 beside it, so that the second key has a tie to settle.
    const std::initializer_list<std::initializer_list<V>> start = {
        {std::string("key"), std::string("then")}, {3.0, 1.0}, {std::string("b"), 2.0}, {V(), 3.0},
        {1.0, 4.0}, {std::string("a"), 5.0}, {1.0, 0.5}};
    // One run of the dialog. The steps only make the popup choices; the loop adds the closing key,
    // Return when ok is set and Escape otherwise. ok therefore stands for a confirmed dialog, not
    // for rows that moved.
    struct Case {
        const char* what;
        std::function<void(HeadlessModal&)> steps;
        bool ok;
        CellRect selection;
        std::vector<std::string> column0, column1;   // rows 1 to 6 afterwards
    };
    // The starting order of rows 1 to 6, used both for the cases that must not move a row and for
    // the state after an undo.
    const std::vector<std::string> kept0 = {"3.000000", "b", "", "1.000000", "a", "1.000000"};
    const std::vector<std::string> kept1 = {"1.000000", "2.000000", "3.000000", "4.000000", "5.000000", "0.500000"};
    const Case cases[] = {
        {"ascending on the first column, then the second", [](HeadlessModal& m) {
             // Choice 2 in popup 3 makes the first column the first key, and choice 3 in popup 4
             // makes the second column the second key. The two rows with key 1.0 therefore come
             // out as 0.5, then 4.0.
             m.ChoosePopupItem(3, 2).ChoosePopupItem(4, 3);
         }, true, {0, 0, kSheetWholeColumnBottom, 1},
         {"1.000000", "1.000000", "3.000000", "a", "b", ""}, {"0.500000", "4.000000", "1.000000", "5.000000", "2.000000", "3.000000"}},
        {"descending on both", [](HeadlessModal& m) {
             // Popups 6 and 7 turn the two keys to descending. Texts now come before numbers and
             // the tied rows read 4.0, then 0.5, but the row with the empty key stays last.
             m.ChoosePopupItem(3, 2).ChoosePopupItem(6, 2).ChoosePopupItem(4, 3).ChoosePopupItem(7, 2);
         }, true, {0, 0, kSheetWholeColumnBottom, 1},
         {"b", "a", "3.000000", "1.000000", "1.000000", ""}, {"2.000000", "5.000000", "1.000000", "4.000000", "0.500000", "3.000000"}},
        {"no first key", [](HeadlessModal& m) { m.ChoosePopupItem(4, 2); }, true, {0, 0, kSheetWholeColumnBottom, 1}, kept0, kept1},
        {"cancelled", [](HeadlessModal& m) { m.ChoosePopupItem(3, 2); }, false, {0, 0, kSheetWholeColumnBottom, 1}, kept0, kept1},
        {"one row", [](HeadlessModal& m) { m.ChoosePopupItem(3, 2); }, true, {1, 0, 1, 1}, kept0, kept1},
    };
    // A fresh document for each case, since a sort or an undo would otherwise change the starting
    // order of the next one.
    for (const Case& c : cases) {
        DataDocumentFixture doc;
        doc.SetCells(0, 0, start);
        doc.Select(c.selection.top, c.selection.left, c.selection.bottom, c.selection.right);
        MoveCellToEdit(doc.window);   // the edit field shows the current cell, as a click leaves it
        ASSERT_EQ(AlwaysNotebook(nullptr, kSort), 1);
        SetDirty(0);
        HeadlessModal script;
        c.steps(script);
        if (c.ok)
            script.Return();
        else
            script.Escape();
        // The script has to be queued before the command, because the dialog opens and closes
        // inside SortItemDo.
        HeadlessScriptModal(script);
        EXPECT_EQ(SortItemDo(kSort), 1) << c.what;
        // No script left over proves that the dialog really opened, which matters for the cases
        // where the rows stay put.
        EXPECT_EQ(HeadlessPendingModalScripts(), 0u) << c.what;
        EXPECT_EQ(doc.Show(0, 0), "key") << c.what << ": row 0 is never sorted";
        for (int16_t r = 1; r <= 6; ++r) {
            EXPECT_EQ(doc.Show(r, 0), c.column0[size_t(r - 1)]) << c.what << ", row " << r;
            EXPECT_EQ(doc.Show(r, 1), c.column1[size_t(r - 1)]) << c.what << ", row " << r;
        }
        // Confirming the dialog marks the document changed even where no row moved, as with no
        // first key or a single row; cancelling does not.
        EXPECT_EQ(CheckIfDirty(), c.ok ? 1 : 0) << c.what;
        if (c.ok) {
            // An undo is available after every confirmed dialog, including the cases that left the
            // order alone.
            EXPECT_TRUE(UndoItemDo(doc.window)) << c.what;
            for (int16_t r = 1; r <= 6; ++r)
                EXPECT_EQ(doc.Show(r, 0), kept0[size_t(r - 1)]) << c.what << ": undone, row " << r;
        }
    }
}

// The sheet commands: a sheet without a file link reads "No Link" and cannot remove one; a sheet is renamed
// through the name dialog and the document marked changed; deleting a sheet asks first, and a sheet the
// chart takes its data from is kept.
TEST(DataMenus, SheetsAreRenamedAndDeletedOnlyWhenNothingDependsOnThem)
{
    DataDocumentFixture doc;
    SheetMenu menu;
    AppendMenuItemTextWithCFString(menu.menu, CFSTR("item"), 0, FOUR_CHAR_CODE("LINK"), nullptr);
    EXPECT_EQ(LinkItemCheck(menu.menu, FOUR_CHAR_CODE("LINK")), 0);
    EXPECT_EQ(LinkID, 3);
    EXPECT_EQ(menu.Text(FOUR_CHAR_CODE("LINK")), "No Link");
    EXPECT_EQ(RecalcCheck(nullptr, 0), 0) << "no column formula: nothing to recalculate";

    SetDirty(0);
    ASSERT_EQ(TitleSheetCheck(nullptr, 0), 1);
    // Queued ahead of TitleSheetDo, which runs the name dialog before it returns.
    HeadlessScriptModal(HeadlessModal().Key(0x00, cmdKey).Type("Sales").Return());   // select all, then type
    EXPECT_EQ(TitleSheetDo(FOUR_CHAR_CODE("VNPG")), 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(doc.Sheet().name + 1), doc.Sheet().name[0]), "Sales");
    EXPECT_EQ(CheckIfDirty(), 1);
    HeadlessScriptModal(HeadlessModal().Escape());
    SetDirty(0);
    TitleSheetDo(FOUR_CHAR_CODE("VNPG"));
    EXPECT_EQ(CheckIfDirty(), 0) << "cancelled: nothing changes";

    // A second data sheet: deleting asks; No keeps it, Yes deletes it.
    const int16_t before = NotebookHeader(doc.Notebook())->sheetCount;
    ASSERT_EQ(AddSheetDo(0), 1);
    ASSERT_EQ(NotebookHeader(doc.Notebook())->sheetCount, before + 1);
    // The added sheet is now the current one. Its id is kept so that the last lookup can show that
    // this very sheet is gone, not merely that the count fell.
    const int16_t added = doc.Sheet().id;
    EXPECT_FALSE(doc.Sheet().flags & kSheetFlagsNotData) << "a data sheet, with a cell block";
    ASSERT_EQ(DeleteSheetItemCheck(nullptr, 0), 1);
    // In this question Escape answers No and Return answers Yes.
    HeadlessScriptModal(HeadlessModal().Escape());
    DeleteSheetItemDo(FOUR_CHAR_CODE("VDPG"));
    EXPECT_EQ(NotebookHeader(doc.Notebook())->sheetCount, before + 1) << "No keeps the sheet";
    HeadlessScriptModal(HeadlessModal().Return());
    DeleteSheetItemDo(FOUR_CHAR_CODE("VDPG"));
    EXPECT_EQ(NotebookHeader(doc.Notebook())->sheetCount, before);
    EXPECT_FALSE(SheetToPtr(doc.Notebook(), added));
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);

    // The last sheets are never deleted.
    while (NotebookHeader(doc.Notebook())->sheetCount > 2 && DeleteSheetItemCheck(nullptr, 0)) {
        // Each deletion asks its own question and so needs its own script. It is queued only after
        // the check has allowed the deletion, otherwise it would be left pending.
        HeadlessScriptModal(HeadlessModal().Return());
        DeleteSheetItemDo(FOUR_CHAR_CODE("VDPG"));
    }
    EXPECT_EQ(DeleteSheetItemCheck(nullptr, 0), 0);
    HeadlessResetInput();
}

TEST(DataMenus, StripSheetNameKeepsThePartAfterTheFirstColon)
{
    unsigned char plain[] = "\x05Sales";
    EXPECT_EQ(StripSheetName(plain), plain);
    // The leading byte is the length: 0x0b is 11, for "Q1:Sales:EU". Only the part up to the first
    // colon goes, so the later colon stays in the 8 characters that remain. The name without a
    // colon above comes back as the same pointer.
    unsigned char both[] = "\x0bQ1:Sales:EU";
    const unsigned char* rest = StripSheetName(both);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(rest + 1), rest[0]), "Sales:EU");
}

}  // namespace

#include "document/notebook/CellUndo.h"
#include "document/notebook/Undo.h"
#include "framework/ClassMessages.h"
#include "framework/WindowClasses.h"
#include "framework/WindowState.h"
#include "framework/WindowTable.h"
#include "shell/CommandTable.h"
#include "toolbox/windows/Windows.h"

#include <cstring>

namespace {

// A command as a menu sends it: through the command table's Check, then its Do.
bool Perform(uint32_t command)
{
    // Only the command ID is filled in; the rest of the record stays zero. A disabled command
    // makes Perform answer false, as select all does without a document.
    HICommand hi{};
    hi.commandID = command;
    return HandleCommandFromMenu(hi) == noErr;
}

int16_t Enabled(uint32_t command)
{
    // -1 marks a command that has no row in the table, so a missing row cannot pass for a disabled
    // command, which answers 0.
    const CommandTableRec* row = FindCommandRow(command, true);
    return row ? row->check(0, command) : -1;
}

TEST(EditItems, SelectAllThroughTheTableSelectsTheUsedCellsAndTheSheetsFormDoesTheSame)
{
    EXPECT_EQ(Enabled(FOUR_CHAR_CODE("sall")), 0) << "no document";
    EXPECT_FALSE(Perform(FOUR_CHAR_CODE("sall")));

    DataDocumentFixture doc;
    doc.SetCells(0, 0, {{1.0, 2.0}, {3.0, 4.0}, {5.0, 6.0}});
    for (const bool sheetForm : {false, true}) {
        // Selecting one cell again on each pass keeps the second form from passing on the
        // selection the first one left. The six filled cells end at row 2, column 1.
        doc.Select(1, 1, 1, 1);
        EXPECT_EQ(Enabled(FOUR_CHAR_CODE("sall")), 1);
        if (sheetForm)
            EXPECT_EQ(SelectAllItemDo(), 1);
        else
            EXPECT_TRUE(Perform(FOUR_CHAR_CODE("sall")));
        const CellRect selected = CurrentSheet(GetCurrentNoteBook())->selection;
        EXPECT_EQ(selected.top, 0) << sheetForm;
        EXPECT_EQ(selected.left, 0) << sheetForm;
        EXPECT_EQ(selected.bottom, 2) << sheetForm;
        EXPECT_EQ(selected.right, 1) << sheetForm;
    }
}

TEST(EditItems, UndoIsEnabledByAPendingActionOrAForeignDocumentWindowAndUndoesThroughTheTable)
{
    // Windows other tests of the binary left open count as foreign ones.
    if (!GetFrontWindowOfClass(kDocumentWindowClass, true)) {
        EXPECT_EQ(Enabled(FOUR_CHAR_CODE("undo")), 0) << "no window at all";
    }
    {
        // A window of the document class that is no document of ours, in front.
        WindowCreationRec rec{};
        rec.kind = kWindowKindPlain;
        // The window is created without a document behind it, and the class procedure hands it
        // back in rec.window.
        ASSERT_EQ(WindClass(kMsgNew, 0, &rec), 1);
        ShowWindow(rec.window);
        SelectWindow(rec.window);
        EXPECT_EQ(Enabled(FOUR_CHAR_CODE("undo")), 1);
        // Closed before the document is made, because a foreign window in front would enable Undo
        // by itself and spoil the "nothing pending" check.
        WindClass(kMsgClose, rec.window, nullptr);
    }

    DataDocumentFixture doc;
    doc.SetCells(0, 0, {{1.0}});
    // Drops any action still pending, so that the clear below is the one that enables Undo.
    CommitUndo(doc.window);
    EXPECT_EQ(Enabled(FOUR_CHAR_CODE("undo")), 0) << "nothing pending";
    doc.Select(0, 0, 0, 0);
    ASSERT_TRUE(Perform(FOUR_CHAR_CODE("clea")));
    EXPECT_EQ(doc.Show(0, 0), "");
    EXPECT_EQ(Enabled(FOUR_CHAR_CODE("undo")), 1);
    EXPECT_TRUE(Perform(FOUR_CHAR_CODE("undo")));
    // The unary plus passes a copy of the number, since EXPECT_EQ takes its arguments by
    // reference.
    EXPECT_EQ(+doc.Cell(0, 0).n.number, 1.0);
    // The same command sent twice swaps back and forth: the first brings 1.0 back, the second
    // clears the cell again.
    EXPECT_TRUE(Perform(FOUR_CHAR_CODE("undo"))) << "and redo";
    EXPECT_EQ(doc.Show(0, 0), "");
}

TEST(EditItems, FormulaKeepsTheSheetAndItsFormulasWhenTheDialogIsCancelled)
{
    DataDocumentFixture doc;
    doc.SetCells(0, 0, {{1.0, 2.0}, {3.0, 4.0}});
    NoteBookRec* nb = NotebookHeader(GetCurrentNoteBook());
    // Arbitrary text will do, because the test only compares the bytes before and after. It is
    // stored without a terminator, so reading it back needs the handle's size.
    const std::string list = "formula list bytes";
    Handle formulas = NewHandle(Size(list.size()));
    std::memcpy(*formulas, list.data(), list.size());
    // The notebook's own list is set aside here and put back at the end, before the fixture takes
    // the document down.
    Handle previous = nb->calcList;
    nb->calcList = formulas;

    doc.Select(1, 1, 1, 1);
    EXPECT_EQ(Enabled(FOUR_CHAR_CODE("FRMB")), 0) << "a cell is no column";
    doc.Select(0, 1, kSheetWholeColumnBottom, 1);
    EXPECT_EQ(Enabled(FOUR_CHAR_CODE("FRMB")), 1);
    const CellRect cell = {0, 0, 0, 0};
    ASSERT_TRUE(SaveRectUndo(doc.window, &cell, kUndoClear));   // an earlier action, committed first
    SetDirty(0);
    HeadlessScriptModal(HeadlessModal().Escape());   // the formula dialog cancelled
    EXPECT_TRUE(Perform(FOUR_CHAR_CODE("FRMB")));
    // The record saved for the earlier clear is gone too, so Undo cannot reach back past the
    // cancelled formula.
    EXPECT_FALSE((**GetWindowState(doc.window)).undo) << "the cancelled formula leaves nothing to undo";
    EXPECT_FALSE(CheckIfDirty()) << "nothing changed";
    EXPECT_EQ(+doc.Cell(1, 1).n.number, 4.0);
    // The header is looked up again, so the check reads the notebook as it is after the command,
    // not through a pointer taken before it.
    nb = NotebookHeader(GetCurrentNoteBook());
    ASSERT_TRUE(nb->calcList);
    EXPECT_EQ(std::string(*nb->calcList, size_t(GetHandleSize(nb->calcList))), list) << "the formulas as they were";
    HeadlessScriptModal(HeadlessModal().Escape());
    EXPECT_EQ(FormulaItemDo(nullptr), 1) << "the sheet's form";

    // What decides whether the cells changed: the undo record's copy against the sheet's cells.
    EXPECT_TRUE(DataChanged(doc.window)) << "no record";
    // With no rectangle given, the record still covers cell (1,1): changing its 4.0 to 5.0 below
    // is noticed.
    ASSERT_TRUE(SaveRectUndo(doc.window, nullptr, kUndoFormula));
    EXPECT_FALSE(DataChanged(doc.window)) << "an identical copy";
    doc.SetCells(1, 1, {{5.0}});
    EXPECT_TRUE(DataChanged(doc.window));
    CommitUndo(doc.window);
    // The list is released through the notebook's field, so whichever handle the field holds by
    // now is the one freed.
    DisposeHandle(nb->calcList);
    nb->calcList = previous;
}

}  // namespace
