// FormulaEvaluatorTest.cpp - formulas run over the columns of a document's data sheet: operators cell by
// cell, scalars against columns, the assignment into the target column, errors and their records.
#include "formula/FormulaEvaluator.h"

#include "core/CellBlock.h"
#include "core/KeywordTables.h"
#include "core/MemReserve.h"
#include "core/NumberFormat.h"
#include "core/TokenScanner.h"
#include "formula/FormulaCompiler.h"
#include "formula/FormulaText.h"
#include "formula/FormulaTokens.h"
#include "formula/UserFunctions.h"
#include "framework/WindowTable.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFiles.h"
#include "tests/support/WindowFixture.h"
#include "toolbox/appleevents/ScriptingBus.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include <gio/gio.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// NaN compares unequal even to itself, so a Column that holds one can't be matched with EXPECT_EQ;
// the tests look at such rows with std::isnan.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
using Column = std::vector<std::optional<double>>;   // rows 1 down; nullopt: empty

// Gives a test a fresh window and notebook, and helpers that read and write sheet 1 of the current
// notebook. The resource file and hFormulaMessage outlive a single test: the first is kept open
// for later tests, the second is cleared in TearDown.
class FormulaEvaluatorTest : public ::testing::Test {
protected:
    // Runs again for the suite of the derived fixture, which shares resFile_; the check for a
    // negative value keeps the file from being opened twice.
    static void SetUpTestSuite() {
        if (resFile_ < 0) resFile_ = OpenApplicationResFile();
    }
    // A failed ASSERT returns from here before the notebook is built. The test body is then
    // skipped but TearDown still runs, which is why it has to cope with null members.
    void SetUp() override {
        ASSERT_GE(resFile_, 0);
        UseResFile(resFile_);
        ASSERT_EQ(InitWindowStorage(), 1);
        ASSERT_EQ(MyFormatInit(), 0);
        SKeyInit();
        ASSERT_EQ(InitGetAToken(), 0);
        HeadlessResetInput();
        window_ = std::make_unique<test_support::WindowFixture>();
        book_ = std::make_unique<test_support::NotebookFixture>(*window_);
    }
    void TearDown() override {
        // The notebook was built on the window, so it goes first.
        book_.reset();
        window_.reset();
        // A failing run leaves its record in this global. Disposing of it here lets the next test
        // take a null handle as proof that no error was recorded.
        if (hFormulaMessage) DisposeHandle(hFormulaMessage);
        hFormulaMessage = nullptr;
        // Answers queued for alerts that never came must not be used up by the next test.
        HeadlessResetInput();
    }
    // Looked up anew at each use instead of being kept in the fixture, so it follows the current
    // notebook.
    static Handle Sheet() { return SheetToData(GetCurrentNoteBook(), 1); }
    // Writes numbers from row 1 down. A nullopt skips its row and leaves the cell as it was: it
    // doesn't erase an older value. Rows are 16 bit, so a column may hold at most 32767 entries.
    static void Put(int16_t column, const Column& values) {
        for (size_t i = 0; i < values.size(); ++i) {
            if (!values[i]) continue;
            CellValueRec cell{};
            cell.flags = kCellNumber;
            cell.n.number = *values[i];
            ASSERT_EQ(CellBufferSet(Sheet(), &cell, static_cast<int16_t>(i + 1), column), noErr);
        }
    }
    // The text, with its terminator, has to fit in cell.text.
    static void PutText(int16_t row, int16_t column, const char* text) {
        CellValueRec cell{};
        cell.flags = kCellText;
        std::strcpy(cell.text, text);
        ASSERT_EQ(CellBufferSet(Sheet(), &cell, row, column), noErr);
    }
    // Reads a column back as far as its last number or text. Empty rows below that are dropped,
    // and a text cell counts as nullopt, so the expected columns of the tests must not end in an
    // empty row unless a text stands there.
    static Column Get(Handle block, int16_t column) {
        Column out;
        const int16_t last = CellLastInColumn(block, column, kCellNumber | kCellText, 1, 32767);
        for (int16_t row = 1; row <= last; ++row) {
            CellValueRec cell;
            // The unary plus makes a plain double of the field, so push_back doesn't bind a
            // reference to a member of the record.
            if (CellGet(block, &cell, row, column) == noErr && (cell.flags & kCellNumber)) out.push_back(+cell.n.number);
            else out.push_back(std::nullopt);
        }
        return out;
    }
    // Compiles text and runs it into column of sheet 1; the status.
    static OSErr Run(const std::string& text, int16_t column) {
        // -99 stands for a text that gave no token stream, so such a failure can't pass for a
        // status of 0.
        Handle stream = TokenizeFormulaText(text.data(), static_cast<int32_t>(text.size()), nullptr, 0, false);
        if (!stream) return -99;
        const OSErr r = ExecuteFormula(stream, nullptr, nullptr, 1, column);
        DisposeHandle(stream);
        return r;
    }
    // Runs text with a return token in place of the assignment; the value's column.
    static Column Value(const std::string& text, OSErr* status = nullptr) {
        // A failed run that leaves no result and a run with an empty result both come back as an
        // empty Column. A test that has to tell them apart passes status.
        Handle stream = TokenizeFormulaText(text.data(), static_cast<int32_t>(text.size()), nullptr, 0, false);
        if (!stream) return {};
        // The assignment token (class 6) becomes a return token (class 18).
        auto* bytes = reinterpret_cast<uint8_t*>(*stream);
        const Size size = GetHandleSize(stream);
        // The class byte is changed in place, from 0x80 | 6 = 0x86 to 0x80 | 18 = 0x92. The length
        // of the stream stays the same, so the offsets the walker goes on with remain right.
        FormulaTokenWalker walker(bytes, static_cast<int32_t>(size));
        FormulaToken t;
        while (walker.Next(&t) == 0 && t.tokenClass != kFormulaEnd)
            if (t.tokenClass == kFormulaAssign) bytes[t.offset + 1] = 0x80 | kFormulaReturn;
        Handle result = nullptr;
        const OSErr r = ExecuteFormula(stream, &result, nullptr, 1, 9);
        if (status) *status = r;
        DisposeHandle(stream);
        // The returned block holds the value in its column 0, unlike the sheet, where the tests
        // count data columns from 1.
        Column out = result ? Get(result, 0) : Column{};
        if (result) DisposeHandle(result);
        return out;
    }
    // Negative until the file is open; SetUp refuses to go on with a negative number.
    static inline int16_t resFile_ = -1;
    // Declared before book_, so that the notebook is also destroyed first when the fixture object
    // itself goes.
    std::unique_ptr<test_support::WindowFixture> window_;
    std::unique_ptr<test_support::NotebookFixture> book_;
};

TEST_F(FormulaEvaluatorTest, ColumnFormulaFillsItsColumn) {
    Column a, b, expected;
    for (int i = 1; i <= 1000; ++i) {
        a.push_back(i * 0.1);
        b.push_back(std::sqrt(i));
        expected.push_back(i * 0.1 * 2 + std::sqrt(i));   // the same double arithmetic, bit for bit
    }
    Put(1, a);
    Put(2, b);
    ASSERT_EQ(Run("A*2+B", 3), 0);
    EXPECT_EQ(Get(Sheet(), 3), expected);
    EXPECT_EQ(hFormulaMessage, nullptr);
}

// A row gets a result when its operands there are numbers. In A+B, row 1 gives 1 + 10 = 11 and row
// 3 gives 33; row 2 lacks A, and from row 4 on B is empty, so the result ends at row 3.
TEST_F(FormulaEvaluatorTest, EmptyAndTextRowsGiveEmptyResults) {
    Put(1, {1, std::nullopt, 3, 4, std::nullopt, 6});
    // Row 5 was skipped by Put; a text there must count the same as the empty row 2.
    PutText(5, 1, "x");
    Put(2, {10, 20, 30});
    EXPECT_EQ(Value("A+1"), (Column{2, std::nullopt, 4, 5, std::nullopt, 7}));
    EXPECT_EQ(Value("A+B"), (Column{11, std::nullopt, 33}));   // rows where both hold numbers
    EXPECT_EQ(Value("-A%"), (Column{-0.01, std::nullopt, -0.03, -0.04, std::nullopt, -0.06}));
}

// Row 3 holds NaN on both sides: == < and >= give 0 there and != gives 1, while for & | and ! a
// NaN counts as true. The constant cases pin precedence: 2^3^2 is 2^9 = 512 and not 8^2 = 64, -2^2
// negates after the power, and !1 < 2 is !(1 < 2) = 0, where (!1) < 2 would give 1.
TEST_F(FormulaEvaluatorTest, OperatorsFollowIeeeRules) {
    Put(1, {0, 1, kNaN, -2});
    Put(2, {0, 2, kNaN, 0});
    struct Case { const char* text; Column expected; };
    const Case cases[] = {
        {"A==B", {1, 0, 0, 0}},
        {"A!=B", {0, 1, 1, 1}},
        {"A<B", {0, 1, 0, 1}},
        {"A>=B", {1, 0, 0, 0}},
        {"!A", {1, 0, 0, 0}},
        {"A&B", {0, 1, 1, 0}},
        {"A|B", {0, 1, 1, 1}},
        {"2^3^2", {512}},
        {"-2^2", {-4}},
        {"!1 < 2", {0}},
        {"#pi*2", {2 * 3.141592653589793}},
        {"#days + #year", {11}},
    };
    for (const Case& c : cases) {
        const Column got = Value(c.text);
        // The sizes must agree before the loop indexes both columns.
        ASSERT_EQ(got.size(), c.expected.size()) << c.text;
        for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], c.expected[i]) << c.text << " row " << i + 1;
    }
    const Column division = Value("B/A");
    ASSERT_EQ(division.size(), 4u);
    EXPECT_TRUE(std::isnan(*division[0]));       // 0 / 0
    // 0 / -2 is negative zero. Since -0.0 == 0.0, this line would accept either zero, and the
    // signbit check below decides.
    EXPECT_EQ(*division[3], -0.0);
    EXPECT_TRUE(std::signbit(*division[3]));
    // Row 1 is 0 * 0 = +0. Negating it must give -0; computing 0 - x instead would give +0.
    const Column negated = Value("-(A*0)");
    EXPECT_TRUE(std::signbit(*negated[0]));      // the sign bit flips: -0
}

// A subscript makes a scalar of one row. A fraction is cut off, not rounded: A[2.9] is row 2, and
// 6 * 10 = 60, where row 3 would give 70.
TEST_F(FormulaEvaluatorTest, SubscriptsPickOneRow) {
    Put(1, {5, 6, 7});
    EXPECT_EQ(Value("A[3]"), (Column{7}));
    EXPECT_EQ(Value("A[2.9] + B"), (Column{}));   // a scalar meets an empty column: nothing
    EXPECT_EQ(Value("A[2.9]*10"), (Column{60}));
    OSErr status = 0;
    // Two failing runs follow and each shows an alert, so two answers are queued before the first.
    HeadlessScriptModal(HeadlessModal().Return());
    HeadlessScriptModal(HeadlessModal().Return());
    Value("A[-1]", &status);
    EXPECT_EQ(status, kFormulaErrSubscript);
    // Row 4 is the first row past the three that A holds.
    Value("A[4]", &status);
    EXPECT_EQ(status, kFormulaErrSubscript);
}

// The target starts with five numbers and the result has three. Rows 4 and 5 must therefore come
// back empty, and row 2 must take the new value 20 but keep the format it had.
TEST_F(FormulaEvaluatorTest, AssignmentKeepsFormatsAndClearsOldRows) {
    Put(3, {9, 9, 9, 9, 9});
    CellValueRec formatted{};
    formatted.flags = kCellNumber | kCellFormatted;
    formatted.n.number = 1;
    formatted.n.format = 0x0202;
    ASSERT_EQ(CellBufferSet(Sheet(), &formatted, 2, 3), noErr);
    Put(1, {1, 2, 3});
    ASSERT_EQ(Run("A*10", 3), 0);
    EXPECT_EQ(Get(Sheet(), 3), (Column{10, 20, 30}));
    CellValueRec cell;
    ASSERT_EQ(CellGet(Sheet(), &cell, 2, 3), noErr);
    EXPECT_TRUE(cell.flags & kCellFormatted);
    EXPECT_EQ(cell.n.format, 0x0202);
    // A scalar fills row 1 only.
    ASSERT_EQ(Run("2*3", 4), 0);
    EXPECT_EQ(Get(Sheet(), 4), (Column{6}));
}

// A store refused for memory (the target's growth, or the room for the new records) answers 2000 and
// leaves every cell of the sheet and its size as they were; with the room there the same run stores.
TEST_F(FormulaEvaluatorTest, ARefusedStoreLeavesTheSheetAsItWas) {
    Column a;
    // Every seventh row is empty. The last row, 150, is not one of them (150 % 7 = 3), so Get
    // reads back the full length and the result can be compared with a directly.
    for (int i = 1; i <= 150; ++i) a.push_back(i % 7 == 0 ? std::optional<double>{} : i * 1e-3 - 40);
    Put(1, a);
    Put(2, {5, 6, 7});   // unformatted numbers: the formatted results need records of another size
    PutText(4, 2, "text in the target");
    ASSERT_EQ(CellTrim(Sheet()), noErr);
    struct Case {
        const char* text;
        int16_t column;   // 2: cells of the target change size; 5: the sheet grows by three columns
    };
    for (const Case& c : {Case{"A", 2}, Case{"A", 5}}) {
        SCOPED_TRACE(c.column);
        Handle stream = TokenizeFormulaText(c.text, 1, nullptr, 0, false);
        ASSERT_TRUE(stream);
        const int32_t size = CellGetSize(Sheet());
        // Taken anew for each case, because the first case ends with a successful store that
        // changes column 2. The size packs the last column in its high 16 bits and the last row in
        // the low ones; both loops start at 0 and include the last.
        std::vector<CellValueRec> before;
        for (int16_t column = 0; column <= static_cast<int16_t>(size >> 16); ++column)
            for (int16_t row = 0; row <= static_cast<int16_t>(size & 0xFFFF); ++row) {
                // Zeroed first, so that a cell CellGet doesn't fill shows flags 0 in both the copy
                // and the later check.
                CellValueRec cell{};
                CellGet(Sheet(), &cell, row, column);
                before.push_back(cell);
            }
        int refused = 0;
        // Starts as the memory error so that the loop is entered; the first other status ends it.
        OSErr status = kFormulaErrMemory;
        // From room for the three new table columns (so the insertion does not break into the reserve, after
        // which the reserve check of the next token, not the store, would refuse) up to room for every record.
        for (int64_t room = 2048; status == kFormulaErrMemory && room < 16384; room += 64) {
            // The answer queued in the round before may be unused, so the queue is emptied and
            // holds one answer per round.
            HeadlessResetInput();
            HeadlessScriptModal(HeadlessModal().Return());   // the alert of a refused run
            // The limit is set from what is in use at this moment, so room means the same free
            // amount in each round.
            SetHeapLimit(HeapBytesInUse() + room);
            status = ExecuteFormula(stream, nullptr, nullptr, 1, c.column);
            // Lifted before the checks, so that the run alone works under the limit.
            SetHeapLimit(0);
            // After a successful store the sheet has rightly changed, so the comparison below
            // applies to refused runs.
            if (status != kFormulaErrMemory) break;
            ++refused;
            ASSERT_EQ(MemStatus(), 0) << room;
            ASSERT_EQ(CellGetSize(Sheet()), size) << room;
            ASSERT_EQ(CellSanity(Sheet()), noErr);
            size_t k = 0;
            for (int16_t column = 0; column <= static_cast<int16_t>(size >> 16); ++column)
                for (int16_t row = 0; row <= static_cast<int16_t>(size & 0xFFFF); ++row, ++k) {
                    CellValueRec cell{};
                    CellGet(Sheet(), &cell, row, column);
                    const CellValueRec& was = before[k];
                    ASSERT_EQ(cell.flags, was.flags) << room << ": " << row << "," << column;
                    if (cell.flags & kCellText) {
                        // Texts are compared up to their terminator, since the bytes after it
                        // carry no meaning. Numbers are compared byte for byte with their format,
                        // which would also notice a changed sign of zero.
                        ASSERT_STREQ(cell.text, was.text);
                    } else if (cell.flags) {
                        ASSERT_EQ(std::memcmp(&cell.n, &was.n, sizeof cell.n), 0);
                    }
                }
        }
        DisposeHandle(stream);
        // Without at least one refusal the limits were too generous and the loop has tested
        // nothing.
        EXPECT_GT(refused, 0);
        // Shows that the loop ended with a store and not by running out of room values at 16384.
        ASSERT_EQ(status, 0);
        EXPECT_EQ(Get(Sheet(), c.column), a);
    }
}

TEST_F(FormulaEvaluatorTest, ErrorsAreRecordedWithTheirStreamPosition) {
    Put(1, {1, 2});
    // A damaged stream: a column operand without an end.
    const std::vector<uint8_t> cut = {0xFF, 0xFF, 0x02, 0x05, 0x02, 0x00, 0x01, 0x00};
    Handle stream = NewHandle(static_cast<Size>(cut.size()));
    std::memcpy(*stream, cut.data(), cut.size());
    HeadlessScriptModal(HeadlessModal().Return());
    EXPECT_EQ(ExecuteFormula(stream, nullptr, nullptr, 1, 3), kFormulaErrNoEnd);
    ASSERT_NE(hFormulaMessage, nullptr);
    // Right after a run the position counts bytes of the stream; it turns into a text position
    // when the formula is printed, as the next test shows.
    EXPECT_EQ(+reinterpret_cast<FormulaMessageRec*>(*hFormulaMessage)->positionKind, kFormulaPositionStream);
    DisposeHandle(stream);
    // Operands past the sheet's columns, unknown operators and constants.
    struct Case { std::vector<uint8_t> bytes; OSErr code; };
    // The return without a result address has to stay last: the check after the loop finds
    // hFormulaMessage as the last run left it, and that run is the one that leaves no record.
    const Case cases[] = {
        {{0xFF, 0xFF, 0x02, 0x05, 0x02, 0x00, 0x00, 0x01, 0x00, 0x86, 0x00, 0x00}, kFormulaErrBadToken},   // column 256
        {{0xFF, 0xFF, 0x02, 0x05, 0x02, 0x00, 0x01, 0x00, 0x08, 0x81, 0x00, 0x86, 0x00, 0x00}, kFormulaErrBadToken},
        {{0xFF, 0xFF, 0x26, 0x8B, 0x00, 0x86, 0x00, 0x00}, kFormulaErrBadConstant},
        {{0xFF, 0xFF, 0x02, 0x82, 0x00, 0x86, 0x00, 0x00}, kFormulaErrMissingOperand},
        {{0xFF, 0xFF, 0x00, 0x86, 0x00, 0x00}, kFormulaErrMissingOperand},
        {{0xFF, 0xFF, 0x02, 0x05, 0x02, 0x00, 0x01, 0x00, 0x00, 0x89, 0x0A, 0x87, 0x00, 0x86, 0x00, 0x00}, kFormulaErrBadParamList},
        {{0xFF, 0xFF, 0x00, 0x92, 0x00, 0x00}, kFormulaErrNoResultAddress},
    };
    for (const Case& c : cases) {
        Handle h = NewHandle(static_cast<Size>(c.bytes.size()));
        std::memcpy(*h, c.bytes.data(), c.bytes.size());
        HeadlessResetInput();
        // Two answers cover a run whatever number of alerts up to two it shows; the reset in the
        // next round drops the rest.
        for (int i = 0; i < 2; ++i) HeadlessScriptModal(HeadlessModal().Return());
        EXPECT_EQ(ExecuteFormula(h, nullptr, nullptr, 1, 3), c.code) << c.code;
        DisposeHandle(h);
    }
    EXPECT_EQ(hFormulaMessage, nullptr);   // a return without a result address writes no record
    // An empty column 3 covers the damaged stream above the loop as well, since that run had the
    // same target.
    EXPECT_EQ(Get(Sheet(), 3), Column{});   // nothing was stored by any failing run
}

// The call to myfit begins at offset 4 of the text: A, a blank, the plus sign and another blank
// take offsets 0 to 3.
TEST_F(FormulaEvaluatorTest, AFailingCallNamesItsFunctionAtItsName) {
    Put(1, {1, 2});
    HeadlessScriptModal(HeadlessModal().Return());
    const std::string text = "A + myfit(A)";
    Handle stream = TokenizeFormulaText(text.data(), static_cast<int32_t>(text.size()), nullptr, 0, false);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(ExecuteFormula(stream, nullptr, nullptr, 1, 3), kFormulaErrUserFunctionMissing);
    ASSERT_NE(hFormulaMessage, nullptr);
    // The stream offset becomes the text offset of the call when the text is printed for the same target.
    targetSheetID = 1;
    // Must match the sheet and column the run was given, or the printed formula is not taken for
    // the one the record belongs to.
    targetColumn = 3;
    OSErr error = 0;
    Handle printed = ReconstructFormulaTextQuietly(stream, nullptr, 0, 0, &error);
    ASSERT_NE(printed, nullptr);
    // Read after the printing, because that step is what rewrites the position.
    const auto* m = reinterpret_cast<const FormulaMessageRec*>(*hFormulaMessage);
    EXPECT_EQ(+m->positionKind, kFormulaPositionText);
    EXPECT_EQ(+m->position, 4);
    DisposeHandle(printed);
    DisposeHandle(stream);
    // Both globals go back to 0 so that later tests don't inherit this target.
    targetSheetID = 0;
    targetColumn = 0;
}

// Covers functions that work row by row, totals over whole columns, and functions that look at
// neighbouring rows, then their parameter errors.
TEST_F(FormulaEvaluatorTest, ColumnFunctionsOverRowsAndTotals) {
    Put(1, {1, 4, 9, std::nullopt, 16});
    Put(2, {3, std::nullopt, 1, std::nullopt, 0});
    Put(3, {0, 1, kNaN});
    Put(4, {1, std::nullopt, 2, kNaN, 5});
    // Row 2 becomes text and row 4 is NaN, so squash(D) has both kinds of row to drop and must
    // give 1, 2, 5.
    PutText(2, 4, "x");
    Put(5, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    struct Case { const char* text; Column expected; };
    // tavg(A, B) adds seven numbers to 34. filter(C, A) takes A where C is not 0, NaN included;
    // with a third parameter the other rows, also those where C is empty, take B. runavg(E, 4)
    // spans one row above to two below: row 2 is (1 + 2 + 3 + 4) / 4 = 2.5. In med(A, B, 7) the
    // scalar takes no part: row 1 is the median of 1 and 3. diff has nothing in row 3 because row
    // 4 is empty.
    const Case cases[] = {
        {"avg(A, B)", {2, 4, 5, std::nullopt, 8}},
        {"tavg(A, B)", {34.0 / 7}},
        {"tmax(A, B) + tmin(A, B)", {16}},
        {"tmax(Z)", {0}},                                   // no numbers: 0
        {"tavg(Z)", {}},                                    // no numbers: nothing
        {"sqrt(A)", {1, 2, 3, std::nullopt, 4}},
        {"runsum(A)", {1, 5, 14, std::nullopt, 30}},
        {"abs(-2)", {2}},
        {"mod(A, 5)", {1, 4, 4, std::nullopt, 1}},
        {"mod(7, 4)", {3}},
        {"diff(A)", {3, 5}},                               // the last data row gets nothing
        {"filter(C, A)", {std::nullopt, 4, 9}},
        {"filter(C, A, B)", {3, 4, 9, std::nullopt, 0}},
        {"squash(D)", {1, 2, 5}},
        {"runavg(E, 3)", {std::nullopt, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"runavg(E, 4)", {std::nullopt, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5}},
        {"med(A, B, 7)", {2, 4, 5, std::nullopt, 8}},
        {"tmed(A)", {6.5}},
        {"tmed(A) + 1", {7.5}},                             // row 1, not a scalar
        {"tmed(A) + E", {7.5}},
    };
    for (const Case& c : cases) EXPECT_EQ(Value(c.text), c.expected) << c.text;
    // Deviations divide by n - 1. Row 1 holds 1 and 3, so the sum of squares 2 over 1 gives
    // sqrt(2); a row with one number divides 0 by 0 and is NaN.
    const Column std1 = Value("std(A, B)");
    ASSERT_EQ(std1.size(), 5u);
    EXPECT_DOUBLE_EQ(*std1[0], std::sqrt(2.0));
    EXPECT_TRUE(std::isnan(*std1[1]));                    // one number in the row
    // The numbers 1 to 10 have mean 5.5 and squared deviations of 82.5 in all; 82.5 / 9 = 55 / 6.
    // zscore below uses the same deviation.
    EXPECT_DOUBLE_EQ(*Value("tstd(E)")[0], std::sqrt(55.0 / 6));
    const Column z = Value("zscore(E)");
    ASSERT_EQ(z.size(), 10u);
    EXPECT_DOUBLE_EQ(*z[0], (1 - 5.5) / std::sqrt(55.0 / 6));
    struct Failure { const char* text; OSErr code; };
    // 2854 answers a wrong number of parameters, 2853 a scalar where a column is needed, 2855 a
    // width of 1 or of 10 for ten rows, and 2856 a median of no numbers. Compare tavg(Z) above,
    // which gives nothing without failing.
    const Failure failures[] = {
        {"runavg(E, 1)", 2855}, {"runavg(E, 10)", 2855}, {"runavg(E)", 2854}, {"ln(A, B)", 2854},
        {"diff(3)", 2853},      {"avg(A)", 2854},         {"tavg()", 2854},    {"zscore(2)", 2853},
        {"tmed(Z)", 2856},
    };
    for (const Failure& f : failures) {
        HeadlessScriptModal(HeadlessModal().Return());
        OSErr status = 0;
        Value(f.text, &status);
        EXPECT_EQ(status, f.code) << f.text;
    }
}

TEST_F(FormulaEvaluatorTest, ElementwiseFunctionsAgreeWithTheMathLibrary) {
    // 0.5 lies in the domain of each function in the table, so one value serves them all. acoth
    // needs |x| > 1 and is checked on its own.
    Put(1, {0.5});
    struct Case { const char* name; double expected; };
    const Case cases[] = {
        {"ln", std::log(0.5)},     {"log", std::log10(0.5)},   {"exp", std::exp(0.5)},
        {"sin", std::sin(0.5)},    {"cos", std::cos(0.5)},     {"tan", std::tan(0.5)},
        {"asin", std::asin(0.5)},  {"acos", std::acos(0.5)},   {"atan", std::atan(0.5)},
        {"sinh", std::sinh(0.5)},  {"cosh", std::cosh(0.5)},   {"tanh", std::tanh(0.5)},
        {"asinh", std::asinh(0.5)}, {"atanh", std::atanh(0.5)}, {"cot", 1 / std::tan(0.5)},
        {"csc", 1 / std::sin(0.5)}, {"sec", 1 / std::cos(0.5)}, {"acot", M_PI / 2 - std::atan(0.5)},
        {"coth", 1 / std::tanh(0.5)}, {"csch", 1 / std::sinh(0.5)}, {"sech", 1 / std::cosh(0.5)},
        {"asech", std::log((1 + std::sqrt(0.75)) / 0.5)},
    };
    for (const Case& c : cases) {
        const Column v = Value(std::string(c.name) + "(A)");
        ASSERT_EQ(v.size(), 1u) << c.name;
        // Allows a few units in the last place, since the reciprocal and logarithm forms may round
        // differently from the evaluator.
        EXPECT_DOUBLE_EQ(*v[0], c.expected) << c.name;
    }
    EXPECT_TRUE(std::isnan(*Value("acoth(A)")[0]));   // |x| <= 1
    EXPECT_TRUE(std::isnan(*Value("ln(-A)")[0]));     // a NaN is a value, not a failure
}

// 32000 + 767 = 32767 numbers are accepted, and the median is 1 because the ones are in the
// majority. One more number makes 32768 and fails.
TEST_F(FormulaEvaluatorTest, TotalMedianTakesAtMost32767Numbers) {
    Put(1, Column(32000, 1.0));
    Put(2, Column(767, 2.0));
    EXPECT_EQ(Value("tmed(A, B)"), (Column{1}));
    // Overwrites the 767 rows and adds one, so column 2 needs no clearing in between.
    Put(2, Column(768, 2.0));
    HeadlessScriptModal(HeadlessModal().Return());
    OSErr status = 0;
    Value("tmed(A, B)", &status);
    EXPECT_EQ(status, 2864);
}

TEST_F(FormulaEvaluatorTest, FillsMakeLinearDateAndRandomSeries) {
    // Splits off the whole part first, so that only the fraction is rounded. For 0.1 * 3, which is
    // 0.30000000000000004 in doubles, the fraction becomes 30000000 steps of 1e-8 and the result
    // is 0.3.
    auto eighths = [](double v) {   // a value kept to 8 decimals, as the fill keeps steps below 1
        double whole;
        const double fraction = std::modf(v, &whole);
        return whole + std::round(fraction * 1e8) * 1e-8;
    };
    EXPECT_EQ(Value("fill(0, 0.1, 4)"), (Column{0, eighths(0.1), eighths(0.2), eighths(0.1 * 3)}));
    // Pins the literal value too, so the check doesn't rest on the helper alone.
    EXPECT_EQ(*Value("fill(0, 0.1, 4)")[3], 0.3);
    EXPECT_EQ(Value("fill(-1, 0.5, 3)"), (Column{-1, -0.5, 0}));
    EXPECT_EQ(Value("fill(10, 5, 3)"), (Column{10, 15, 20}));
    // A count of 0 is allowed and gives an empty column; -1 below is an error.
    EXPECT_EQ(Value("fill(1, 1, 0)"), Column{});
    // With a date unit the step counts days while the values are seconds: 1 day is 86400 and 2
    // days are 172800.
    const Column days = Value("fill(0, 1, 3, #days)");
    EXPECT_EQ(days, (Column{0, 86400, 172800}));
    // The values differ from run to run, so the test can check no more than their number and that
    // they lie from 5 to 10.
    const Column random = Value("fill(5, 10, 1000, 101)");
    ASSERT_EQ(random.size(), 1000u);
    for (const auto& v : random) {
        ASSERT_TRUE(v);
        EXPECT_GE(*v, 5);
        EXPECT_LE(*v, 10);
    }
    struct Failure { const char* text; OSErr code; };
    // A step of 0 is refused for a date series, 9 is no known kind of series, and Z has no number
    // to start from.
    const Failure failures[] = {{"fill(1, 1, 32001)", 2857}, {"fill(1, 1, -1)", 2857}, {"fill(1, 1)", 2854},
                                {"fill(1, 0, 3, #days)", 2862}, {"fill(1, 1, 3, 9)", 2863}, {"fill(Z, 1, 3)", 2856}};
    for (const Failure& f : failures) {
        HeadlessScriptModal(HeadlessModal().Return());
        OSErr status = 0;
        Value(f.text, &status);
        EXPECT_EQ(status, f.code) << f.text;
    }
}

// User functions: executables of the user's own folder, run as children while the call waits, asking for
// their parameters and storing their results over a private session bus.
class UserFunctionTest : public FormulaEvaluatorTest {
protected:
    // The bus must be up before ScriptingBusStart: g_test_dbus_up puts its address in the
    // environment, where this process and the child processes find it.
    void SetUp() override {
        FormulaEvaluatorTest::SetUp();
        bus_ = g_test_dbus_new(G_TEST_DBUS_NONE);
        g_test_dbus_up(bus_);
        std::string reason;
        ASSERT_EQ(ScriptingBusStart(&reason), ScriptingBusStatus::kServing) << reason;
        std::filesystem::create_directories(folder_ + "/User Functions/stats");
        // Serves the first failing formula. A test with more failures queues another answer after
        // each one.
        HeadlessScriptModal(HeadlessModal().Return());   // a failing formula's alert
    }
    void TearDown() override {
        // The service leaves the bus before the bus itself is taken down.
        ScriptingBusStop();
        g_test_dbus_down(bus_);
        g_clear_object(&bus_);
        // The test of the hanging function shortens this global limit, so it is put back for the
        // others.
        gUserFunctionSeconds = 10;
        if (hUserFunctionError) DisposeHandle(hUserFunctionError);
        hUserFunctionError = nullptr;
        FormulaEvaluatorTest::TearDown();
    }
    // The temporary stream is closed at the end of its statement, before the file can be run; a
    // file still open for writing can't be executed. A name may hold a subfolder, which must
    // already exist.
    void Script(const std::string& name, const std::string& body, bool executable = true) {
        const std::string path = folder_ + "/User Functions/" + name;
        std::ofstream(path) << "#!/bin/sh\n" << body;
        chmod(path.c_str(), executable ? 0755 : 0644);
    }
    // The length comes from the handle size, not from a terminator.
    static std::string ErrorText() {
        return hUserFunctionError ? std::string(*hUserFunctionError, size_t(GetHandleSize(hUserFunctionError))) : "";
    }
    // Members are initialised in order, and xdg_ and folder_ both use data_, so it has to stay
    // first. This happens when the fixture is constructed, before SetUp, so the environment
    // already points at the scratch folder when the application code starts.
    test_support::ScratchFolder data_{"corvantine-user-functions"};
    test_support::ScopedEnv xdg_{"XDG_DATA_HOME", data_.Path("data")};
    std::string folder_ = data_.Path("data") + "/corvantine";
    GTestDBus* bus_ = nullptr;
};

// Doubles each row of its parameter: asks for the rows, each value, and stores twice it.
constexpr const char* kDoubler =
    "send() { gdbus call --session --dest org.corvantine.Corvantine.Scripting --object-path "
    "/org/corvantine/Corvantine/Scripting --method org.corvantine.Corvantine.Scripting.Send QVUF \"$@\"; }\n"
    "tok=\"'tokn': ('utf8', <'$CORVANTINE_USER_FUNCTION_TOKEN'>)\"\n"
    "rows=$(send PROW \"{$tok}\" | sed -n 's/.*<\\([0-9]*\\)>.*/\\1/p')\n"
    "i=1\n"
    "while [ \"$i\" -le \"$rows\" ]; do\n"
    "  v=$(send GETP \"{'----': ('long', <1>), 'ROWN': ('long', <$i>), $tok}\" | sed -n 's/.*<\\([^>]*\\)>.*/\\1/p')\n"
    "  d=$(awk \"BEGIN { printf \\\"%.6f\\\", 2 * $v }\")\n"
    "  send SRET \"{'----': ('long', <$i>), 'SETO': ('exte', <$d>), $tok}\" > /dev/null || exit 5\n"
    "  i=$((i + 1))\n"
    "done\n";

// The script asks for the row count, then fetches, doubles and stores one row at a time, sending
// its token with each event. For the 2.5 in row 2 it stores 5.000000. Giving ErrorText() to the
// failure message shows what the script wrote if it stops early.
TEST_F(UserFunctionTest, AColumnFormulaCallsAUserFunctionThatDoublesItsParameterOverTheBus) {
    Script("double", kDoubler);
    Script("seven", "echo 7\n");
    Put(1, {1, 2.5, 4});
    EXPECT_EQ(Run("double(A)", 3), 0) << ErrorText();
    EXPECT_EQ(Get(Sheet(), 3), (Column{2, 5, 8}));
    // A single value written out is the function's scalar result.
    EXPECT_EQ(Run("A + seven(A)", 4), 0) << ErrorText();
    EXPECT_EQ(Get(Sheet(), 4), (Column{8, 9.5, 11}));
    // A ':' names a subfolder; nothing may lead out of the folder.
    Script("stats/mean", "echo 1\n");
    Handle script = nullptr;
    EXPECT_EQ(GetUserFunctionScript("stats:mean", &script), 0);
    if (script) DisposeHandle(script);
    // The file exists and is executable, so its refusal below comes from the name and not from a
    // missing file.
    Script(".hidden", "echo 1\n");
    // The names have a slash, a parent folder, a part starting with a dot, or an empty part before
    // or after the colon.
    for (const char* bad : {"stats/mean", "..:..:bin:sh", "stats:.mean", ":stats", "stats:", ".hidden"})
        EXPECT_EQ(GetUserFunctionScript(bad, &script), kUserFunctionNotFound) << bad;
}

TEST_F(UserFunctionTest, MissingHiddenFailingAndHangingFunctionsGiveTheirStatusInBoundedTime) {
    Put(1, {1, 2});
    Script("plain", "echo 1\n", false);
    // The link sits in the folder and its target is executable, yet it leads outside, so it has to
    // count as not found.
    std::filesystem::create_symlink("/bin/true", folder_ + "/User Functions/outside");
    for (const char* name : {"nothere", "plain", "outside"}) {
        EXPECT_EQ(Run(std::string("A + ") + name + "(A)", 3), kUserFunctionNotFound) << name;
        // The answer from SetUp serves the first run, and the one queued here serves the next; the
        // last of them is left for the script that fails below.
        HeadlessScriptModal(HeadlessModal().Return());
    }
    Script("fails", "echo 'cannot read the table' >&2\nexit 3\n");
    EXPECT_EQ(Run("fails(A)", 3), kUserFunctionScriptError);
    // What the script wrote to its error output follows the status after a carriage return,
    // without its final newline.
    EXPECT_EQ(ErrorText(), "The user function fails failed with status 3.\rcannot read the table");
    ASSERT_NE(hFormulaMessage, nullptr);
    EXPECT_EQ(reinterpret_cast<const FormulaMessageRec*>(*hFormulaMessage)->code, kUserFunctionScriptError);
    HeadlessScriptModal(HeadlessModal().Return());
    // With exec the sleep replaces the shell, so there is one process to end and not a shell with
    // a child.
    Script("hangs", "exec sleep 60\n");
    gUserFunctionSeconds = 0.5;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Run("hangs(A)", 3), kUserFunctionScriptError);
    // Far above the limit of half a second, to allow for a slow machine, but far below the 60
    // seconds the script would take.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_NE(ErrorText().find("did not finish within"), std::string::npos) << ErrorText();
    EXPECT_EQ(Get(Sheet(), 3), Column{}) << "no failing run stored anything";
}

// A user function's events from another sender than the running function are refused; outside a run
// every one is.
TEST_F(UserFunctionTest, EventsFromAnyOtherSenderAreRefused) {
    // The function hands its token to a second sender (this test's own call below stands for it) and waits.
    Script("sneaky", "send() { gdbus call --session --dest org.corvantine.Corvantine.Scripting --object-path "
                     "/org/corvantine/Corvantine/Scripting --method org.corvantine.Corvantine.Scripting.Send QVUF \"$@\"; }\n"
                     "send PCNT \"{'tokn': ('utf8', <'$CORVANTINE_USER_FUNCTION_TOKEN'>)}\" > /dev/null || exit 4\n"
                     "echo \"$CORVANTINE_USER_FUNCTION_TOKEN\" > token\nsleep 1\necho 1\n");
    // One row is enough, as the script writes a single value. It first sends an event with its own
    // token and exits with 4 if that is refused, so a successful run shows that the token is valid
    // and that the other refusal is due to the sender.
    Put(1, {1});
    std::string refusal;
    // Run blocks until the script ends, so the second sender needs a thread of its own. The
    // script's sleep of one second keeps the run going while this event arrives.
    std::thread other([&] {
        const std::string tokenFile = folder_ + "/User Functions/token";
        // Waits at most 100 * 20 ms = 2 s for the token, so a script that never starts can't hang
        // the test.
        for (int i = 0; i < 100 && !std::filesystem::exists(tokenFile); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::string token;
        std::ifstream(tokenFile) >> token;
        // The connection belongs to the test process, so its name on the bus differs from those of
        // the script's gdbus calls.
        GDBusConnection* c = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
        GError* e = nullptr;
        GVariant* r = g_dbus_connection_call_sync(
            c, kScriptingBusName, kScriptingObjectPath, kScriptingInterface, "Send",
            g_variant_new_parsed("('QVUF', 'PCNT', {'tokn': ('utf8', <%s>)})", token.c_str()), nullptr,
            G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &e);
        if (r) g_variant_unref(r);
        // An accepted event leaves the word answered here, which makes the final check fail.
        refusal = e ? e->message : "answered";
        g_clear_error(&e);
        // A reference left over would keep the shared connection alive, and g_test_dbus_down waits
        // for it to go away.
        g_object_unref(c);
    });
    EXPECT_EQ(Run("sneaky(A)", 3), 0) << ErrorText();
    // The thread writes refusal, so it must have ended before the string is read.
    other.join();
    EXPECT_NE(refusal.find("AccessDenied"), std::string::npos) << refusal;
}

}  // namespace
