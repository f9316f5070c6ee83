// CellBlocksTest.cpp - the block routines of the data sheet (copying a rectangle out, pasting a block at
// the selection, clearing) and their undo and redo: restore and repeat for paste and clear, a whole-store
// swap for the whole-sheet actions.
#include "document/notebook/CellCommands.h"

#include "document/notebook/CellUndo.h"
#include "document/notebook/SheetLimits.h"
#include "shell/EditItems.h"
#include "tests/support/DataDocumentFixture.h"
#include "toolbox/display/headless/HeadlessModalScript.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

using test_support::DataDocumentFixture;

struct CellBlocks : ::testing::Test {
    DataDocumentFixture doc;

    // A 2 x 3 block: 1 2 3 / 4 "x" (empty).
    Handle TwoByThree()
    {
        doc.SetCells(1, 1, {{1.0, 2.0, 3.0}, {4.0, std::string("x")}});
        const CellRect r = {1, 1, 2, 3};
        return CellsToBlock(&r);
    }
};

TEST_F(CellBlocks, ABlockHoldsTheRectanglesValuesFromItsTopLeft)
{
    Handle block = TwoByThree();
    ASSERT_TRUE(block);
    EXPECT_EQ(CellGetSize(block), (2 << 16) | 1);   // rows 0-1, columns 0-2
    CellValueRec v{};
    EXPECT_EQ(CellGet(block, &v, 1, 1), noErr);
    EXPECT_STREQ(v.text, "x");
    EXPECT_EQ(CellGet(block, &v, 1, 2), noErr);
    EXPECT_EQ(v.flags, 0);
    // A rectangle without values gives no block.
    const CellRect empty = {10, 10, 12, 12};
    EXPECT_EQ(CellsToBlock(&empty), nullptr);
    DisposeHandle(block);
}

TEST_F(CellBlocks, APasteIsCutAtTheLastReachableColumnAndLeavesCellsUnderEmptyOnes)
{
    Handle block = TwoByThree();
    doc.SetCells(5, 254, {{std::string("keep"), 9.0}});
    doc.SetCells(6, 254, {{9.0}});
    doc.Select(5, 253, 5, 253);
    ASSERT_TRUE(PasteData(block, true, true));
    EXPECT_EQ(doc.Show(5, 253), "1.000000");
    EXPECT_EQ(doc.Show(5, 254), "2.000000");
    EXPECT_EQ(doc.Show(5, 255), "9.000000");    // column 255 is past the paste
    EXPECT_EQ(doc.Show(6, 254), "x");
    doc.SetCells(20, 1, {{7.0}});
    doc.Select(20, 1, 20, 1);
    const CellRect r = {1, 1, 2, 3};
    Handle again = CellsToBlock(&r);   // the block's empty cell (2, 3) leaves 21, 3 as it was
    doc.SetCells(21, 3, {{5.0}});
    ASSERT_TRUE(PasteData(again, false, false));
    EXPECT_EQ(doc.Show(21, 3), "5.000000");
    DisposeHandle(block);
    DisposeHandle(again);
}

// A paste over filled cells leaves what storing each pasted cell with CellFFSet would: numbers without a format
// keep the format of the cell they land on (format 0 where it had none), texts replace numbers and numbers
// texts, empty pasted cells leave the cells below them; all of a column at once, whatever its records' sizes.
TEST_F(CellBlocks, APasteOverFilledCellsIsWhatStoringEachCellWouldLeave)
{
    constexpr int16_t kRows = 300;
    Handle cells = doc.Cells();
    ASSERT_EQ(CellExpandSize(cells, kRows + 2, 4), noErr);
    auto value = [](int kind, int n) {
        CellValueRec v{};
        switch (kind % 4) {
        case 0: v.flags = kCellNumber; v.n.number = n; break;
        case 1: v.flags = kCellNumber | kCellFormatted; v.n.number = n * 0.5; v.n.format = int16_t(0x0602); break;
        case 2: v.flags = kCellText; std::snprintf(v.text, sizeof v.text, "text %d %s", n, n % 3 ? "" : "and more"); break;
        default: v.flags = kCellJustSet | 3; break;   // a justification and nothing else
        }
        return v;
    };
    for (int16_t row = 1; row <= kRows; ++row)
        for (int16_t column = 1; column <= 3; ++column) {
            CellValueRec v = value(row * 7 + column, row);
            ASSERT_EQ(CellSet(cells, &v, row, column), noErr);
        }
    Handle source = CellNewHandle();
    ASSERT_EQ(CellSetSize(source, kRows - 1, 2), noErr);
    for (int16_t row = 0; row < kRows; ++row)
        for (int16_t column = 0; column <= 2; ++column)
            if ((row + column) % 5 != 0) {   // every fifth pasted cell empty
                CellValueRec v = value(row * 3 + column * 5 + 1, 1000 + row);
                ASSERT_EQ(CellSet(source, &v, row, column), noErr);
            }
    Handle expected = cells;
    ASSERT_EQ(HandToHand(&expected), noErr);
    for (int16_t row = 0; row < kRows; ++row)
        for (int16_t column = 0; column <= 2; ++column) {
            CellValueRec v{};
            if (CellGet(source, &v, row, column) == noErr && (v.flags || v.justification)) {
                ASSERT_EQ(CellFFSet(expected, &v, int16_t(row + 1), int16_t(column + 1)), noErr);
            }
        }
    doc.Select(1, 1, 1, 1);
    ASSERT_TRUE(PasteData(source, false, false));
    cells = doc.Cells();
    EXPECT_EQ(CellSanity(cells), noErr);
    for (int16_t row = 0; row <= kRows + 2; ++row)
        for (int16_t column = 0; column <= 4; ++column) {
            CellValueRec got{}, want{};
            CellGet(cells, &got, row, column);
            CellGet(expected, &want, row, column);
            ASSERT_EQ(got.flags, want.flags) << row << ", " << column;
            ASSERT_EQ(got.justification, want.justification) << row << ", " << column;
            if (got.flags & kCellText) {
                ASSERT_STREQ(got.text, want.text);
            } else if (got.flags & kCellNumber) {
                ASSERT_EQ(std::memcmp(&got.n, &want.n, sizeof got.n), 0) << row << ", " << column;
            }
        }
    DisposeHandle(source);
    DisposeHandle(expected);
}

TEST_F(CellBlocks, OneCellPastedOntoARangeWritesItsTopLeftAndUndoCoversTheRange)
{
    doc.SetCells(1, 1, {{42.0}});
    doc.SetCells(3, 3, {{1.0, 1.0, 1.0, 1.0}, {1.0, 1.0, 1.0, 1.0}, {1.0, 1.0, 1.0, 1.0}, {1.0, 1.0, 1.0, 1.0}});
    const CellRect one = {1, 1, 1, 1};
    Handle block = CellsToBlock(&one);
    doc.Select(3, 3, 6, 6);
    ASSERT_TRUE(PasteData(block, true, true));
    EXPECT_EQ(doc.Show(3, 3), "42.000000");
    EXPECT_EQ(doc.Show(6, 6), "1.000000");
    doc.SetCells(6, 6, {{8.0}});   // a change inside the range after the paste
    EXPECT_TRUE(UndoItemDo(doc.window));
    EXPECT_EQ(doc.Show(3, 3), "1.000000");
    EXPECT_EQ(doc.Show(6, 6), "1.000000");   // the whole 4 x 4 range was saved
    DisposeHandle(block);
}

TEST_F(CellBlocks, RedoOfAPasteRepeatsThatPasteWhateverTheBlockBecameSince)
{
    Handle block = TwoByThree();
    doc.Select(10, 1, 10, 1);
    ASSERT_TRUE(PasteData(block, true, true));
    // The block the paste read changes (another copy replaced the clipboard's cells).
    CellValueRec v{};
    v.flags = kCellNumber;
    v.n.number = -1;
    ASSERT_EQ(CellSet(block, &v, 0, 0), noErr);
    EXPECT_TRUE(UndoItemDo(doc.window));
    EXPECT_EQ(doc.Show(10, 1), "");
    EXPECT_TRUE(UndoItemDo(doc.window));   // redo
    EXPECT_EQ(doc.Show(10, 1), "1.000000");
    EXPECT_EQ(doc.Show(11, 2), "x");
    DisposeHandle(block);
}

TEST_F(CellBlocks, APasteThatFailsPartWayTakesBackWhatItWrote)
{
    // Long texts, so that writing them needs memory the store does not have yet.
    const std::string text(250, 'w');
    for (int16_t r = 1; r <= 8; ++r)
        doc.SetCells(r, 1, {{text, text, text, text}});
    const CellRect source = {1, 1, 8, 4};
    Handle block = CellsToBlock(&source);
    ASSERT_TRUE(block);
    ASSERT_EQ(CellExpandSize(doc.Cells(), 40, 10), noErr);
    doc.SetCells(30, 2, {{6.0}});
    doc.Select(30, 1, 30, 1);
    HeadlessScriptModal(HeadlessModal().Return());   // "not enough memory"
    const int64_t limit = GetHeapLimit();
    SetHeapLimit(HeapBytesInUse() + 4000);
    const Boolean pasted = PasteData(block, true, true);
    SetHeapLimit(limit);
    EXPECT_FALSE(pasted);
    EXPECT_EQ(doc.Show(30, 1), "");
    EXPECT_EQ(doc.Show(30, 2), "6.000000");
    EXPECT_FALSE(UndoPendingOf(doc.window, kUndoPaste));
    DisposeHandle(block);
}

TEST_F(CellBlocks, ClearIsUndoneAndRedoneOnItsRectangle)
{
    doc.SetCells(1, 1, {{1.0, 2.0}, {3.0, 4.0}});
    doc.Select(1, 1, 2, 2);
    ClearData(true);
    EXPECT_EQ(doc.Show(2, 2), "");
    doc.Select(7, 7, 7, 7);   // the selection moves on
    EXPECT_TRUE(UndoItemDo(doc.window));
    EXPECT_EQ(doc.Show(1, 1), "1.000000");
    EXPECT_EQ(doc.Show(2, 2), "4.000000");
    doc.SetCells(7, 7, {{5.0}});
    doc.Select(7, 7, 7, 7);
    EXPECT_TRUE(UndoItemDo(doc.window));   // redo clears the saved rectangle, not the selection
    EXPECT_EQ(doc.Show(1, 2), "");
    EXPECT_EQ(doc.Show(7, 7), "5.000000");
}

TEST_F(CellBlocks, WholeStoreActionsSwapTheCellStore)
{
    doc.SetCells(1, 1, {{1.0}, {2.0}});
    ASSERT_TRUE(SaveRectUndo(doc.window, nullptr, kUndoSort));
    doc.SetCells(1, 1, {{2.0}, {1.0}});
    doc.SetCells(300, 5, {{3.0}});   // outside any rectangle
    EXPECT_TRUE(UndoItemDo(doc.window));
    EXPECT_EQ(doc.Show(1, 1), "1.000000");
    EXPECT_EQ(doc.Show(300, 5), "");
    EXPECT_TRUE(UndoItemDo(doc.window));
    EXPECT_EQ(doc.Show(1, 1), "2.000000");
    EXPECT_EQ(doc.Show(300, 5), "3.000000");
}

}   // namespace
