// ImportPlacementTest.cpp - imported cells placed into a data sheet: each placement mode, titles missing
// from the block, a refresh landing where the first import did, growth, and the remembered worksheet name.
#include "document/notebook/ImportPlacement.h"

#include "chart/engine/Dirt.h"
#include "core/SparseList.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/PrefsFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using test_support::DataDocumentFixture;
using test_support::PrefsFixture;

// A cell block of numbers: value(r, c) = 100 r + c + 1 where the rows and columns hold data; row 0 and
// column 0 left empty when asked.
Handle Block(int16_t lastRow, int16_t lastColumn, bool emptyRow0, bool emptyColumn0)
{
    // CellSetSize takes the last row and column, not counts: Block(3, 2, ...) has 4 rows and 3
    // columns, and its last cell holds 100 * 3 + 2 + 1 = 303.
    Handle block = CellNewHandle();
    EXPECT_EQ(CellSetSize(block, lastRow, lastColumn), noErr);
    for (int16_t r = 0; r <= lastRow; ++r)
        for (int16_t c = 0; c <= lastColumn; ++c) {
            // A skipped cell stays without a value, which is how a block shows that its titles are
            // missing.
            if ((r == 0 && emptyRow0) || (c == 0 && emptyColumn0))
                continue;
            CellValueRec v{};
            v.flags = kCellNumber;
            v.n.number = 100.0 * r + c + 1;
            EXPECT_EQ(CellSet(block, &v, r, c), noErr);
        }
    return block;
}

// The fixture owns the blocks made through Make and disposes of them after the test, so
// ReplaceCellData has to copy what it needs and neither keep nor free the block.
struct ImportPlacement : ::testing::Test {
    DataDocumentFixture doc;
    PrefsFixture prefs;

    // Starts with an empty change list, so that the growth test can expect exactly one record.
    void SetUp() override { InitDirt(); }
    void TearDown() override
    {
        for (Handle h : blocks)
            DisposeHandle(h);
    }
    Handle Make(int16_t lastRow, int16_t lastColumn, bool emptyRow0, bool emptyColumn0)
    {
        blocks.push_back(Block(lastRow, lastColumn, emptyRow0, emptyColumn0));
        return blocks.back();
    }
    int16_t SheetId() { return doc.Sheet().id; }
    // Block's values start at 1, so -1 can only mean a cell that holds no number.
    double Number(int16_t r, int16_t c) { return doc.Cell(r, c).flags & kCellNumber ? doc.Cell(r, c).n.number : -1; }
    std::vector<Handle> blocks;
};

TEST_F(ImportPlacement, EachModePutsTheBlocksFirstHeldCellAtItsOrigin)
{
    struct Case {
        int16_t mode;
        bool emptyRow0, emptyColumn0;
        int16_t row, column;   // where the block's first held cell lands
        double first;          // that cell's value
    };
    // The expected values follow from the first held cell: (0, 0) gives 1, (0, 1) gives 2, (1, 0)
    // gives 101 and (1, 1) gives 102.
    const Case cases[] = {
        {kImportPlaceCopyAll, false, false, 0, 0, 1},
        {kImportPlaceCopyAll, true, true, 1, 1, 102},      // mode 1 copies row 0 and column 0 even when empty
        {kImportPlaceAtOrigin, false, false, 0, 0, 1},
        {kImportPlaceAtOrigin, true, true, 0, 0, 102},     // titles missing: the first data cell at the origin
        {kImportPlaceAtOrigin, true, false, 0, 0, 101},
        {kImportPlaceAfterLabels, false, false, 1, 1, 1},
        {kImportPlaceAfterLabels, true, true, 1, 1, 102},
        {7, false, true, 1, 1, 2},                          // any other value: after the labels
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << k.mode << " empty row " << k.emptyRow0 << " column " << k.emptyColumn0);
        // A new sheet for each case keeps cells placed by the case before from satisfying the
        // checks.
        DataDocumentFixture fresh;
        (**prefs.prefs).importPlacement = k.mode;
        Handle block = Make(3, 2, k.emptyRow0, k.emptyColumn0);
        ASSERT_EQ(ReplaceCellData(fresh.Sheet().id, block, true), 0);
        const CellValueRec v = fresh.Cell(k.row, k.column);
        ASSERT_TRUE(v.flags & kCellNumber);
        EXPECT_EQ(+v.n.number, k.first);
        // The block's bottom-right cell lands at the matching place and the selection covers what came.
        const int16_t top = (k.mode != kImportPlaceCopyAll && k.emptyRow0) ? 1 : 0;
        // top and left count the empty title row and column that are dropped. Copy-all drops
        // neither, so there they stay 0.
        const int16_t left = (k.mode != kImportPlaceCopyAll && k.emptyColumn0) ? 1 : 0;
        const int16_t origin = (k.mode == kImportPlaceCopyAll || k.mode == kImportPlaceAtOrigin) ? 0 : 1;
        // The last cell (3, 2) moves by the origin less what was dropped. After the labels with
        // both titles empty that is row 1 + 3 - 1 = 3 and column 1 + 2 - 1 = 2.
        const int16_t bottom = int16_t(origin + 3 - top), right = int16_t(origin + 2 - left);
        EXPECT_EQ(+fresh.Cell(bottom, right).n.number, 303.0);
        const CellRect sel = fresh.Sheet().selection;
        EXPECT_EQ(sel.top, origin);
        EXPECT_EQ(sel.left, origin);
        EXPECT_EQ(sel.bottom, bottom);
        EXPECT_EQ(sel.right, right);
    }
}

TEST_F(ImportPlacement, ASelectionPlacementIsStoredAndARefreshUsesItAfterTheSelectionMoved)
{
    (**prefs.prefs).importPlacement = kImportPlaceAtSelection;
    doc.Select(5, 3, 6, 4);
    // The last argument tells a first import (true), which follows the preference and stores where
    // it landed, from a refresh (false), which goes by the stored record.
    ASSERT_EQ(ReplaceCellData(SheetId(), Make(1, 1, false, false), true), 0);
    EXPECT_EQ(Number(5, 3), 1.0);
    EXPECT_EQ(Number(6, 4), 102.0);

    ImportPlacementRec rec{};
    ASSERT_TRUE(GetImportPlacement(doc.Notebook(), SheetId(), &rec));
    EXPECT_EQ(rec.mode, kImportPlaceAtSelection);
    EXPECT_EQ(rec.originRow, 5);
    EXPECT_EQ(rec.originColumn, 3);
    EXPECT_EQ(rec.worksheet[0], 0);

    // The refresh: new data, the selection elsewhere and the preference changed; the stored origin holds,
    // and the selection stays as the user left it.
    doc.Select(0, 0, 0, 0);
    (**prefs.prefs).importPlacement = kImportPlaceAtOrigin;
    // Only cell (0, 0) is changed, from 1 to 42, so that the refreshed data can be told from the
    // first import.
    Handle refreshed = Make(1, 1, false, false);
    CellValueRec v{};
    v.flags = kCellNumber;
    v.n.number = 42;
    ASSERT_EQ(CellSet(refreshed, &v, 0, 0), noErr);
    ASSERT_EQ(ReplaceCellData(SheetId(), refreshed, false), 0);
    EXPECT_EQ(Number(5, 3), 42.0);
    // Both the new preference and the new selection point here, so a number in this cell would
    // mean that the stored origin was ignored.
    EXPECT_EQ(Number(0, 0), -1.0);
    EXPECT_EQ(doc.Sheet().selection.top, 0);
    EXPECT_EQ(doc.Sheet().selection.bottom, 0);
}

TEST_F(ImportPlacement, DataLargerThanTheSheetGrowItAndTheChangedColumnsAreRecorded)
{
    (**prefs.prefs).importPlacement = kImportPlaceAfterLabels;
    // The size packs the last row into the low 16 bits and the last column into the high 16.
    const int32_t before = CellGetSize(doc.Cells());
    // If the sheet already reached row 400, the import would prove nothing about growth.
    ASSERT_LT(int16_t(before & 0xFFFF), 400);
    ASSERT_EQ(ReplaceCellData(SheetId(), Make(399, 30, false, false), true), 0);
    const int32_t after = CellGetSize(doc.Cells());
    EXPECT_GE(int16_t(after & 0xFFFF), 400);
    EXPECT_GE(int16_t(after >> 16), 31);
    // The block's last cell (399, 30) is shifted by one each way, and its value is 100 * 399 + 30
    // + 1 = 39931.
    EXPECT_EQ(Number(400, 31), 39931.0);
    EXPECT_EQ(CellSanity(doc.Cells()), noErr);

    ASSERT_EQ(DirtControl.count, 1);
    const DirtRec* dirt = reinterpret_cast<const DirtRec*>(*DirtControl.handle);
    EXPECT_EQ(dirt->sheetId, SheetId());
    // The record covers only the columns written: 31 of them from column 1. The label column 0 is
    // not part of it.
    EXPECT_EQ(dirt->firstColumn, 1);
    EXPECT_EQ(dirt->lastColumn, 31);
}

TEST_F(ImportPlacement, ABlockReachingPastTheSheetsEdgeIsCutAtTheLastColumn)
{
    (**prefs.prefs).importPlacement = kImportPlaceAtSelection;
    doc.Select(2, 250, 2, 250);
    // Ten columns from 250 would run to 259. Only 250 to 255 exist, so the values 1 to 6 land and
    // the last four are dropped.
    ASSERT_EQ(ReplaceCellData(SheetId(), Make(0, 9, false, false), true), 0);
    EXPECT_EQ(Number(2, 250), 1.0);
    EXPECT_EQ(Number(2, 255), 6.0);
    EXPECT_EQ(int16_t(CellGetSize(doc.Cells()) >> 16), 255);
}

TEST_F(ImportPlacement, AnUnknownSheetAnswers1003AndTouchesNothing)
{
    Handle block = Make(1, 1, false, false);
    EXPECT_EQ(ReplaceCellData(int16_t(SheetId() + 50), block, true), kReplaceNoCells);
    // With a null record pointer the call only answers whether a placement is stored.
    EXPECT_FALSE(GetImportPlacement(doc.Notebook(), int16_t(SheetId() + 50), nullptr));
    EXPECT_EQ(ReplaceCellData(SheetId(), nullptr, true), kReplaceNoCells);
    // The sheet exists but the block was null: a refused import must not leave a placement behind
    // for a later refresh to use.
    EXPECT_FALSE(GetImportPlacement(doc.Notebook(), SheetId(), nullptr));
}

TEST(XL5Info, TheWorksheetNameKeepsAtMost31CharactersAndAnEmptyNameStaysEmpty)
{
    unsigned char name[64];
    const std::string forty(40, 'w');
    // The name goes in as a length byte followed by the characters, with no closing zero.
    name[0] = uint8_t(forty.size());
    std::memcpy(name + 1, forty.data(), forty.size());
    SetXL5Info(1, name);
    int16_t flag = 0;
    char out[32];
    // Filling the buffer with x makes a missing terminator show: 31 characters and the zero use up
    // all 32 bytes.
    std::memset(out, 'x', sizeof out);
    GetXL5Info(&flag, out);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(std::string(out), std::string(31, 'w'));

    // A null name has to clear the 31 characters kept by the call above, not leave them in place.
    SetXL5Info(0, nullptr);
    GetXL5Info(&flag, out);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(out[0], 0);
}

}  // namespace
