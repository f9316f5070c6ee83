// CalcListTest.cpp - the column formulas of a document: storing and reading them, moving them with inserted
// and deleted columns, recalculating a sheet in column order, and applying a typed formula.
#include "formula/CalcList.h"

#include "chart/engine/Dirt.h"
#include "chart/objects/ChartLists.h"
#include "core/CellBlock.h"
#include "core/KeywordTables.h"
#include "core/NumberFormat.h"
#include "core/SparseList.h"
#include "core/TokenScanner.h"
#include "formula/FormulaCompiler.h"
#include "formula/FormulaText.h"
#include "framework/WindowTable.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

class CalcListTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (resFile_ < 0) resFile_ = OpenApplicationResFile();
    }
    void SetUp() override {
        ASSERT_GE(resFile_, 0);
        UseResFile(resFile_);
        ASSERT_EQ(InitWindowStorage(), 1);
        ASSERT_EQ(MyFormatInit(), 0);
        SKeyInit();
        ASSERT_EQ(InitGetAToken(), 0);
        ASSERT_EQ(InitDirt(), 0);
        HeadlessResetInput();
        window_ = std::make_unique<test_support::WindowFixture>();
        book_ = std::make_unique<test_support::NotebookFixture>(*window_);
        ASSERT_NE(GetCalcList(), nullptr);
    }
    void TearDown() override {
        book_.reset();
        window_.reset();
        if (hFormulaMessage) DisposeHandle(hFormulaMessage);
        hFormulaMessage = nullptr;
        HeadlessResetInput();
    }
    static Handle Stream(const std::string& text) {
        return TokenizeFormulaText(text.data(), static_cast<int32_t>(text.size()), nullptr, 0, false);
    }
    static void Store(int16_t column, const std::string& text) {
        Handle stream = Stream(text);
        ASSERT_NE(stream, nullptr) << text;
        ASSERT_EQ(SetColumnFormula(1, column, stream), 0);
        DisposeHandle(stream);
    }
    // The formula text of each column 0-9 ("" where none).
    static std::vector<std::string> Formulas() {
        std::vector<std::string> out;
        for (int16_t c = 0; c < 10; ++c) {
            Handle stream = GetColumnFormula(1, c);
            std::string text;
            if (stream) {
                OSErr error = 0;
                Handle h = ReconstructFormulaTextQuietly(stream, nullptr, 0, 0, &error);
                if (h) text.assign(*h, static_cast<size_t>(GetHandleSize(h)));
                if (h) DisposeHandle(h);
                DisposeHandle(stream);
            }
            out.push_back(text);
        }
        return out;
    }
    static Handle Sheet() { return SheetToData(GetCurrentNoteBook(), 1); }
    static void Put(int16_t row, int16_t column, double value) {
        CellValueRec cell{};
        cell.flags = kCellNumber;
        cell.n.number = value;
        ASSERT_EQ(CellBufferSet(Sheet(), &cell, row, column), noErr);
    }
    static double At(int16_t row, int16_t column) {
        CellValueRec cell;
        if (CellGet(Sheet(), &cell, row, column) != noErr || !(cell.flags & kCellNumber)) return -999;
        return cell.n.number;
    }
    static inline int16_t resFile_ = -1;
    std::unique_ptr<test_support::WindowFixture> window_;
    std::unique_ptr<test_support::NotebookFixture> book_;
};

TEST_F(CalcListTest, FormulasAreStoredByColumnAndRemoved) {
    Handle calc = GetCalcList();
    EXPECT_EQ(SetColumnFormula(1, 4, nullptr), 0);   // nothing to remove: no sub-list is made
    EXPECT_EQ(GetItemOffset(calc, 0, -2), 0);
    Store(3, "A+B");
    Store(0, "B*2");
    EXPECT_EQ(Formulas(), (std::vector<std::string>{"B*2", "", "", "A+B", "", "", "", "", "", ""}));
    EXPECT_EQ(SetColumnFormula(1, 3, nullptr), 0);
    EXPECT_EQ(Formulas()[3], "");
    EXPECT_EQ(SetColumnFormulaInCalcList(1, 3, nullptr, nullptr), kFormulaErrNoCalcList);
    Handle stream = Stream("A");
    EXPECT_NE(SetColumnFormula(1, 256, stream), 0);
    DisposeHandle(stream);
    // An item that is no token stream (an old settings record) reads as its formula and stays as it was.
    const int32_t sub = GetItemOffset(calc, 0, -2);
    ASSERT_GT(sub, 0);
    uint8_t old[16] = {0x00, 0x00, 0x02, 0x00};   // kind 2: the natural logarithm of sheet 1's column B
    old[12] = 1;
    old[14] = 2;
    ASSERT_EQ(SetListItem(calc, sub, 6, old, sizeof old), 0);
    EXPECT_EQ(Formulas()[5], "ln(B)");
    EXPECT_EQ(GetItemSize(calc, sub, 6), static_cast<int32_t>(sizeof old));
}

TEST_F(CalcListTest, FormulasMoveWithInsertedAndDeletedColumns) {
    Store(1, "1");
    Store(2, "2");
    Store(3, "3");
    Store(4, "4");
    Store(5, "5");
    ASSERT_EQ(ColumnsAdded(1, 3, 4), 0);   // two columns at C
    EXPECT_EQ(Formulas(), (std::vector<std::string>{"", "1", "2", "", "", "3", "4", "5", "", ""}));
    ASSERT_EQ(ColumnsDeleted(1, 3, 4), 0);
    EXPECT_EQ(Formulas(), (std::vector<std::string>{"", "1", "2", "3", "4", "5", "", "", "", ""}));
    ASSERT_EQ(ColumnsDeleted(1, 3, 4), 0);   // C and D go, E moves to C
    EXPECT_EQ(Formulas(), (std::vector<std::string>{"", "1", "2", "5", "", "", "", "", "", ""}));
    // Formulas pushed past column 255 are dropped, not wrapped.
    Store(2, "7");
    ASSERT_EQ(ColumnsAdded(1, 1, 254), 0);
    EXPECT_EQ(Formulas()[1], "");
    Handle last = GetColumnFormula(1, 255);
    ASSERT_NE(last, nullptr);
    DisposeHandle(last);
}

// A move refused for memory at any step leaves every formula where it was; with the room there it moves.
TEST_F(CalcListTest, ARefusedMoveLeavesTheFormulasWhereTheyWere) {
    for (int16_t column = 1; column <= 6; ++column) Store(column, std::to_string(column) + "*A+" + std::to_string(column));
    const std::vector<std::string> before = Formulas();
    int refused = 0;
    OSErr status = -1;
    for (int64_t room = 0; status != 0 && room < 65536; room += 16) {
        SetHeapLimit(HeapBytesInUse() + room);
        status = ColumnsAdded(1, 2, 3);
        SetHeapLimit(0);
        if (status == 0) break;
        ++refused;
        ASSERT_EQ(Formulas(), before) << room;
    }
    EXPECT_GT(refused, 0);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(Formulas(), (std::vector<std::string>{"", "1*A+1", "", "", "2*A+2", "3*A+3", "4*A+4", "5*A+5", "6*A+6", ""}));
}

TEST_F(CalcListTest, RecalculationRunsInColumnOrderAndMarksTheColumns) {
    for (int16_t row = 1; row <= 3; ++row) {
        Put(row, 1, row);
        Put(row, 4, 100);
    }
    Store(2, "D+1");   // B reads D before D is recalculated
    Store(4, "A*10");
    EmptyFillHandle(&DirtControl);
    ASSERT_EQ(DoASheetOfFormulas(1), 0);
    EXPECT_EQ(At(1, 2), 101);
    EXPECT_EQ(At(3, 4), 30);
    ASSERT_EQ(DoASheetOfFormulas(1), 0);
    EXPECT_EQ(At(1, 2), 11);
    // Both columns are recorded as changed (merged into one entry when they touch; here B and D do not).
    std::vector<DirtRec> dirt(static_cast<size_t>((DirtControl.used - DirtControl.head) / sizeof(DirtRec)));
    std::memcpy(dirt.data(), *DirtControl.handle + DirtControl.head, dirt.size() * sizeof(DirtRec));
    ASSERT_EQ(dirt.size(), 2u);
    EXPECT_EQ(dirt[0].firstColumn, 2);
    EXPECT_EQ(dirt[1].firstColumn, 4);
}

TEST_F(CalcListTest, ColumnTwoFiftyFiveIsRecalculated) {
    Put(1, 1, 4);
    Store(255, "A*2");
    ASSERT_EQ(DoASheetOfFormulas(1), 0);
    EXPECT_EQ(At(1, 255), 8);
}

TEST_F(CalcListTest, ApplyingATypedFormulaFillsStoresAndMarksTheColumn) {
    for (int16_t row = 1; row <= 5; ++row) {
        Put(row, 1, row);
        Put(row, 2, 0.5);
    }
    EmptyFillHandle(&DirtControl);
    const std::string text = "A*2 + B";
    ASSERT_EQ(ApplyColumnFormulaText(1, 3, text.data(), static_cast<int32_t>(text.size())), 0);
    EXPECT_EQ(At(5, 3), 10.5);
    EXPECT_EQ(Formulas()[3], "A*2 + B");
    EXPECT_EQ(DirtControl.used - DirtControl.head, static_cast<int32_t>(sizeof(DirtRec)));
    // A text that does not compile stores nothing; its message was shown.
    HeadlessScriptModal(HeadlessModal().Return());
    const std::string bad = "A*";
    EXPECT_EQ(ApplyColumnFormulaText(1, 4, bad.data(), static_cast<int32_t>(bad.size())), 2822);
    EXPECT_EQ(Formulas()[4], "");
    EXPECT_EQ(HeadlessModalLog().size(), 1u);
}

}  // namespace
