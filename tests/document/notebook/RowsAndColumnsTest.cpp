// RowsAndColumnsTest.cpp - inserting and deleting rows and columns and transposing a data sheet as a user
// meets them: the cells (and column formulas) move, charts are asked about and told, the sheet's edges
// refuse what would fall off, and each change undoes to the same store byte for byte and redoes.
#include "document/notebook/sheetwindow/ColumnWidths.h"

#include "chart/engine/Dirt.h"
#include "chart/objects/Gather.h"
#include "document/notebook/CellUndo.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/SheetLimits.h"
#include "formula/CalcList.h"
#include "shell/EditItems.h"
#include "tests/support/DataDocumentFixture.h"
#include "toolbox/display/headless/HeadlessModalScript.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

using test_support::DataDocumentFixture;

// Drives InsertSpace, DeleteSpace and Transpose on a live data sheet: each test fills cells, sets
// a selection, runs a command and compares cell text, column formulas and the raw cell store with
// a snapshot taken earlier. The first UndoItemDo after a command reverts it and a second one
// applies it again. DeleteSpace and Transpose return 0 when they changed the sheet and 1 when they
// did not, but InsertSpace returns 1 even when it refuses, so a refusal shows in the store bytes.
// Answers to questions must be scripted before the command that asks.
struct RowsAndColumns : ::testing::Test {
    DataDocumentFixture doc;

    // Modal scripts belong to no fixture, so they are reset on both sides of a test; a leftover
    // answer could otherwise meet the next test's question.
    void SetUp() override { HeadlessResetModalScripts(); }
    void TearDown() override { HeadlessResetModalScripts(); }

    // Copies the bytes out of the handle, since a later command may move or resize the block. The
    // whole handle size is taken, so a store that merely grew or shrank also compares unequal.
    std::vector<uint8_t> StoreBytes() const
    {
        Handle cells = doc.Cells();
        const uint8_t* p = reinterpret_cast<const uint8_t*>(*cells);
        return std::vector<uint8_t>(p, p + GetHandleSize(cells));
    }
    // CellGetSize packs the last used row in the low 16 bits and the last used column in the high
    // 16. Cells in rows 0-1 and columns 0-2 give 0x00020001, so this returns 1 and LastColumn
    // returns 2.
    int16_t LastRow() const { return int16_t(CellGetSize(doc.Cells()) & 0xFFFF); }
    int16_t LastColumn() const { return int16_t(CellGetSize(doc.Cells()) >> 16); }
    // Running from row 0 to kSheetWholeColumnBottom is what makes the commands work on columns; a
    // shorter selection makes them work on rows.
    void SelectColumns(int16_t left, int16_t right) { doc.Select(0, left, kSheetWholeColumnBottom, right); }

    // A column formula the test can recognise: a token stream head and a marker byte.
    void StoreFormula(int16_t column, uint8_t marker)
    {
        Handle stream = NewHandle(4);
        uint8_t bytes[4] = {0xFF, 0xFF, marker, 0};
        std::memcpy(*stream, bytes, 4);
        // A failed ASSERT leaves this helper only, and the calling test goes on.
        ASSERT_EQ(SetColumnFormula(doc.Sheet().id, column, stream), 0);
        DisposeHandle(stream);
    }
    // The marker of each column's formula 0-9, 0 where none.
    std::array<int, 10> Formulas() const
    {
        // Zero stands for "no formula", so a marker passed to StoreFormula must be nonzero to be
        // told apart.
        std::array<int, 10> out{};
        for (int16_t c = 0; c < 10; ++c) {
            if (Handle f = GetColumnFormula(doc.Sheet().id, c)) {
                out[size_t(c)] = reinterpret_cast<const uint8_t*>(*f)[2];
                // The handle handed out by GetColumnFormula is disposed here once its marker, byte
                // 2 of the stream, has been read.
                DisposeHandle(f);
            }
        }
        return out;
    }
    static int Alerts() { return int(HeadlessModalLog().size()); }
};

TEST_F(RowsAndColumns, InsertedRowsPushTheCellsDownAndUndoRestoresTheStore)
{
    doc.SetCells(1, 0, {{1.0, 2.0}, {3.0, 4.0}, {5.0, 6.0}});
    const std::vector<uint8_t> before = StoreBytes();
    // Rows 2-3 are two rows, so old row 2 (3.0, 4.0) lands in row 4 and old row 3 (5.0, 6.0) in
    // row 5, while row 1 stays.
    doc.Select(2, 1, 3, 1);   // two rows' worth of cells, not whole rows: whole rows go in
    // Cleared after the cells are filled, so the dirty flag checked below comes from the
    // insertion.
    SetDirty(0);
    EXPECT_EQ(InsertSpace(doc.window), 1);
    EXPECT_EQ(doc.Show(1, 0), "1.000000");
    EXPECT_EQ(doc.Show(2, 0), "");
    EXPECT_EQ(doc.Show(3, 1), "");
    EXPECT_EQ(doc.Show(4, 0), "3.000000");
    EXPECT_EQ(doc.Show(5, 1), "6.000000");
    EXPECT_NE(CheckIfDirty(), 0);
    EXPECT_TRUE(UndoPendingOf(doc.window, kUndoInsertSpace));
    const std::vector<uint8_t> after = StoreBytes();

    EXPECT_TRUE(UndoItemDo(doc.window));
    EXPECT_EQ(StoreBytes(), before);
    EXPECT_TRUE(UndoItemDo(doc.window));
    EXPECT_EQ(StoreBytes(), after);
}

TEST_F(RowsAndColumns, InsertedAndDeletedColumnsMoveTheirFormulasAndUndoPutsThemBack)
{
    doc.SetCells(0, 0, {{std::string("a"), std::string("b"), std::string("c")}, {1.0, 2.0, 3.0}});
    StoreFormula(1, 11);
    StoreFormula(2, 22);
    const std::array<int, 10> start = Formulas();

    // Two columns go in at column 1: "b" with marker 11 moves from column 1 to 3, and "c" with
    // marker 22 from 2 to 4. The new columns start without a formula.
    SelectColumns(1, 2);
    EXPECT_EQ(InsertSpace(doc.window), 1);
    EXPECT_EQ(doc.Show(0, 0), "a");
    EXPECT_EQ(doc.Show(0, 1), "");
    EXPECT_EQ(doc.Show(0, 3), "b");
    EXPECT_EQ(doc.Show(1, 4), "3.000000");
    EXPECT_EQ(Formulas()[3], 11);
    EXPECT_EQ(Formulas()[4], 22);
    EXPECT_EQ(Formulas()[1], 0);
    EXPECT_TRUE(UndoItemDo(doc.window));
    EXPECT_EQ(doc.Show(0, 1), "b");
    EXPECT_EQ(Formulas(), start);

    // Deleting column B takes its formula with it; C's moves into its place.
    SelectColumns(1, 1);
    EXPECT_EQ(DeleteSpace(doc.window), 0);
    EXPECT_EQ(doc.Show(0, 1), "c");
    EXPECT_EQ(LastColumn(), 1);
    EXPECT_EQ(Formulas()[1], 22);
    EXPECT_EQ(Formulas()[2], 0);
    EXPECT_TRUE(UndoItemDo(doc.window));
    EXPECT_EQ(doc.Show(0, 1), "b");
    EXPECT_EQ(Formulas(), start);
}

TEST_F(RowsAndColumns, WhatWouldFallOffTheSheetIsRefusedAndChangesNothing)
{
    // Rows: a block reaching row 31990 takes no 10 more rows.
    doc.SetCells(31990, 0, {{7.0}});
    const std::vector<uint8_t> tall = StoreBytes();
    // Rows 5-14 are 10 rows, which would push row 31990 to 32000. One row fewer ends at 31999,
    // which is accepted below.
    doc.Select(5, 0, 14, 0);
    EXPECT_EQ(InsertSpace(doc.window), 1);
    EXPECT_EQ(StoreBytes(), tall);
    // A refused insertion must not leave an undo entry for a change that never happened.
    EXPECT_FALSE(UndoPendingOf(doc.window, kUndoInsertSpace));
    doc.Select(5, 0, 13, 0);   // 9 rows fit
    EXPECT_EQ(InsertSpace(doc.window), 1);
    EXPECT_EQ(doc.Show(31999, 0), "7.000000");

    // Columns: a formula in column 254 counts as used, so two more columns are refused.
    StoreFormula(254, 9);
    // The cells reach only column 0, so the formula alone causes this refusal: two more columns
    // would carry it from 254 to 256.
    SelectColumns(3, 4);
    const std::vector<uint8_t> wide = StoreBytes();
    EXPECT_EQ(InsertSpace(doc.window), 1);
    EXPECT_EQ(StoreBytes(), wide);
    EXPECT_NE(GetColumnFormula(doc.Sheet().id, 254), nullptr);
}

TEST_F(RowsAndColumns, DeletingRowsMovesTheRestUpAndPastTheUsedRowsDoesNothing)
{
    doc.SetCells(0, 0, {{1.0}, {2.0}, {3.0}, {4.0}});
    // Removing rows 1-2 brings 4.0 from row 3 up to row 1, which becomes the last used row.
    doc.Select(1, 0, 2, 0);
    EXPECT_EQ(DeleteSpace(doc.window), 0);
    EXPECT_EQ(doc.Show(1, 0), "4.000000");
    EXPECT_EQ(LastRow(), 1);

    const std::vector<uint8_t> before = StoreBytes();
    // The store now ends at row 1, so rows 20-25 hold nothing to delete and the command reports 1.
    doc.Select(20, 0, 25, 3);
    EXPECT_EQ(DeleteSpace(doc.window), 1);
    EXPECT_EQ(StoreBytes(), before);

    // Every row the store holds: emptied instead, and the store trimmed.
    doc.Select(0, 0, 1, 0);
    EXPECT_EQ(DeleteSpace(doc.window), 0);
    EXPECT_EQ(doc.Show(0, 0), "");
    EXPECT_EQ(doc.Show(1, 0), "");
    EXPECT_TRUE(UndoItemDo(doc.window));
    EXPECT_EQ(doc.Show(1, 0), "4.000000");
}

TEST_F(RowsAndColumns, ChartsUsingTheColumnsAreAskedAboutAndTold)
{
    doc.SetCells(0, 1, {{std::string("a")}, {1.0}, {2.0}, {3.0}});
    doc.Select(0, 1, 3, 1);
    ASSERT_EQ(SelectToGather(1, 1, 0), 0);
    const std::vector<uint8_t> before = StoreBytes();

    // The selection covers column 0 only, yet the question comes, because whole rows are deleted
    // and row 1 also holds a value in the chart's column 1.
    doc.Select(1, 0, 1, 0);
    HeadlessScriptModal(HeadlessModal().Answer(2));   // No
    EXPECT_EQ(DeleteSpace(doc.window), 1);
    EXPECT_EQ(Alerts(), 1);
    EXPECT_EQ(StoreBytes(), before);
    // The first answer was used up by DeleteSpace, so Transpose needs one of its own.
    HeadlessScriptModal(HeadlessModal().Answer(2));
    EXPECT_EQ(Transpose(doc.window), 1);
    EXPECT_EQ(StoreBytes(), before);

    HeadlessScriptModal(HeadlessModal().Answer(1));   // Yes
    EXPECT_EQ(DeleteSpace(doc.window), 0);
    EXPECT_EQ(doc.Show(1, 1), "2.000000");
    // DirtRedundant is used as a query: a nonzero result means this column's change is already on
    // record.
    const DirtRec chartColumn{doc.Sheet().id, 1, 1};
    EXPECT_NE(DirtRedundant(&chartColumn), 0) << "the chart's column is recorded as changed";
}

TEST_F(RowsAndColumns, TransposeTurnsRowsIntoColumnsAndUndoesByteForByte)
{
    doc.SetCells(0, 0, {{std::string("x"), 1.0, 2.0}, {std::string("y"), 3.0, 4.0}});
    const std::vector<uint8_t> before = StoreBytes();
    // The edges are copied by value, so the comparison after Transpose is against the old widths
    // and not the live array.
    int32_t widths[kSheetEdges];
    std::memcpy(widths, doc.Sheet().colEdge, sizeof widths);
    // Two rows by three columns give 1 and 2 here, and transposing must swap them. A cell at (row,
    // column) moves to (column, row), so 4.0 goes from (1, 2) to (2, 1).
    const int16_t lastRow = LastRow(), lastColumn = LastColumn();
    EXPECT_EQ(Transpose(doc.window), 0);
    EXPECT_EQ(LastRow(), lastColumn);
    EXPECT_EQ(LastColumn(), lastRow);
    EXPECT_EQ(doc.Show(0, 1), "y");
    EXPECT_EQ(doc.Show(1, 0), "1.000000");
    EXPECT_EQ(doc.Show(2, 1), "4.000000");
    EXPECT_EQ(std::memcmp(widths, doc.Sheet().colEdge, sizeof widths), 0) << "widths stay with positions";
    EXPECT_TRUE(UndoItemDo(doc.window));
    EXPECT_EQ(StoreBytes(), before);
    EXPECT_TRUE(UndoItemDo(doc.window));
    EXPECT_EQ(doc.Show(0, 1), "y");
}

TEST_F(RowsAndColumns, TransposingMoreThan255RowsAsksAndKeepsTheFirst255)
{
    doc.SetCells(300, 0, {{9.0}});
    // Row 254 is the last of the 255 rows kept, so this cell tests the boundary: (254, 1) must
    // arrive at (1, 254), while row 300 is dropped.
    doc.SetCells(254, 1, {{8.0}});
    const std::vector<uint8_t> before = StoreBytes();
    HeadlessScriptModal(HeadlessModal().Answer(2));   // No
    EXPECT_EQ(Transpose(doc.window), 1);
    EXPECT_EQ(StoreBytes(), before);

    HeadlessScriptModal(HeadlessModal().Answer(1));   // Yes
    EXPECT_EQ(Transpose(doc.window), 0);
    EXPECT_EQ(LastColumn(), 254);
    EXPECT_EQ(doc.Show(1, 254), "8.000000");
    EXPECT_TRUE(UndoItemDo(doc.window));
    EXPECT_EQ(doc.Show(300, 0), "9.000000") << "the lost rows come back with Undo";
}

}   // namespace
