// FormulaTextTest.cpp - streams printed back as text, expression trees and their streams, column labels.
#include "formula/FormulaText.h"

#include "core/KeywordTables.h"
#include "core/NumberFormat.h"
#include "core/TokenScanner.h"
#include "document/notebook/SheetLabels.h"
#include "formula/FormulaCompiler.h"
#include "formula/FormulaTokens.h"
#include "formula/FormulaTrees.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/intl/ScriptManager.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class FormulaTextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The reference is static and starts at -1, so the file is opened once and then shared by
        // the tests of this fixture.
        if (resFile_ < 0) resFile_ = OpenApplicationResFile();
    }
    void SetUp() override {
        // The fatal assertion ends SetUp here, so the later steps never run with a negative file
        // reference. The file is made current before the tables are initialised.
        ASSERT_GE(resFile_, 0);
        UseResFile(resFile_);
        ASSERT_EQ(MyFormatInit(), 0);
        SKeyInit();
        ASSERT_EQ(InitGetAToken(), 0);
        HeadlessResetInput();
    }
    void TearDown() override {
        // The message handle is a global, so it is disposed of and cleared here. Without the null,
        // the next TearDown would dispose of the same handle a second time.
        if (hFormulaMessage) DisposeHandle(hFormulaMessage);
        hFormulaMessage = nullptr;
        HeadlessResetInput();
    }
    // Defaults suit streams without an identifier table. A null result means the text was refused,
    // which RoundTrip and ThroughTree test for.
    static Handle Stream(const std::string& text, FillHandleRec* table = nullptr, int16_t mode = 0) {
        return TokenizeFormulaText(text.data(), static_cast<int32_t>(text.size()), table, mode, false);
    }
    static Handle StreamOf(const std::vector<uint8_t>& bytes) {
        Handle h = NewHandle(static_cast<Size>(bytes.size()));
        // The data pointer of an empty vector may be null, and memcpy must not be given a null
        // pointer even for zero bytes.
        if (!bytes.empty()) std::memcpy(*h, bytes.data(), bytes.size());
        return h;
    }
    static std::string Text(Handle stream, FillHandleRec* table = nullptr, int16_t showValues = 0, OSErr* error = nullptr) {
        OSErr e = 0;
        // The quiet form hands back its status in e rather than in a dialog, so damaged streams
        // can be tried without scripting an answer.
        Handle text = ReconstructFormulaTextQuietly(stream, table, showValues, 0, &e);
        if (error) *error = e;
        if (!text) return "<none>";
        std::string s(*text, static_cast<size_t>(GetHandleSize(text)));
        DisposeHandle(text);
        return s;
    }
    static std::string RoundTrip(const std::string& source) {
        Handle stream = Stream(source);
        if (!stream) return "<error>";
        std::string s = Text(stream);
        DisposeHandle(stream);
        return s;
    }
    // Text -> stream -> tree -> stream -> text.
    static std::string ThroughTree(const std::string& source) {
        // Each input is disposed of as soon as its conversion returns, before the result is
        // checked, so the early returns leak nothing. The three markers tell which conversion
        // failed.
        Handle stream = Stream(source);
        if (!stream) return "<error>";
        Handle tree = ExpressionToTree(stream);
        DisposeHandle(stream);
        if (!tree) return "<no tree>";
        Handle back = TreeToExpression(tree);
        DisposeHandle(tree);
        if (!back) return "<no stream>";
        std::string s = Text(back);
        DisposeHandle(back);
        return s;
    }
    static inline int16_t resFile_ = -1;
};

TEST_F(FormulaTextTest, TextComesBackAsTyped) {
    struct Case { const char* source; const char* text; };
    // Blanks and tabs inside a formula survive the stream, but a number is printed from its value,
    // so 1.50 comes back as 1.5. The final CR LF pair comes back as a single newline.
    const Case cases[] = {
        {"A +  B", "A +  B"},
        {"  A*2+B", "A*2+B"},                          // leading blanks are not kept
        {"A      -B", "A     -B"},                      // runs of more than 5 blanks print as 5
        {"1.50", "1.5"},
        {"ln(A) + mod(B, 3)", "ln(A) + mod(B, 3)"},
        {"fill(0, 0.1, 10, #days)", "fill(0, 0.1, 10, #days)"},
        {"A[2]", "A[2]"},
        {"!(A <= B) | C != D", "!(A <= B) | C != D"},
        {"Labels + col B", "Labels + col B"},
        {"A\t+B\r\n", "A\t+B\n"},
        {"A &B", "A &B"},
        {"myfit(A, 2)", "myfit(A, 2)"},
        {"2^3^2", "2^3^2"},
    };
    for (const Case& c : cases) EXPECT_EQ(RoundTrip(c.source), c.text) << c.source;
}

TEST_F(FormulaTextTest, IdentifiersPrintByNameOrValue) {
    FillHandleRec table{};
    ASSERT_NE(InitFillHandle(&table, 10 * sizeof(IdentEntryRec)), nullptr);
    // The result is the position of the new entry, so "a" gets 0 and "x" gets 1. The code below
    // relies on "a" being the first entry when it copies from the start of the table.
    ASSERT_EQ(IdentDeclare(&table, "a", 3), 0);
    ASSERT_EQ(IdentDeclare(&table, "x", 2), 1);
    IdentEntryRec a;
    // The entry is copied out, changed and copied back whole. The value goes into the number field
    // as raw bytes, so that field needs no particular alignment.
    std::memcpy(&a, *table.handle, sizeof a);
    a.flags = kIdentHasValue;
    const double value = 2.5;
    std::memcpy(a.number, &value, sizeof value);
    std::memcpy(*table.handle, &a, sizeof a);
    Handle stream = Stream("y = a*x; z = y", &table, 4);
    ASSERT_NE(stream, nullptr);
    // Both texts come from the same stream, so the last argument alone makes the difference. With
    // 1, "a" prints as 2.5 because its entry has the value flag, while x, y and z keep their
    // names.
    EXPECT_EQ(Text(stream, &table, 0), "y = a*x; z = y");
    EXPECT_EQ(Text(stream, &table, 1), "y = 2.5*x; z = y");
    DisposeHandle(stream);
    DestroyFillHandle(&table);
}

TEST_F(FormulaTextTest, DamagedStreamsGiveAStatusAndNoText) {
    OSErr error = 0;
    // The damaged streams share the two opening bytes and differ in what follows. The expected
    // status separates a stream whose end is never found from one holding a token that cannot be
    // read.
    Handle cut = StreamOf({0xFF, 0xFF, 0x01, 0x05, 0x0A, 0x00, 0, 0});
    EXPECT_EQ(Text(cut, nullptr, 0, &error), "<none>");
    EXPECT_EQ(error, kFormulaErrNoEnd);
    DisposeHandle(cut);
    Handle badKind = StreamOf({0xFF, 0xFF, 0x09, 0x05, 0x02, 0x00, 1, 0, 0x00, 0x00});
    EXPECT_EQ(Text(badKind, nullptr, 0, &error), "<none>");
    EXPECT_EQ(error, kFormulaErrBadToken);
    DisposeHandle(badKind);
    Handle shortColumn = StreamOf({0xFF, 0xFF, 0x02, 0x05, 0x01, 0x00, 1, 0x00, 0x00});
    EXPECT_EQ(Text(shortColumn, nullptr, 0, &error), "<none>");
    EXPECT_EQ(error, kFormulaErrBadToken);
    DisposeHandle(shortColumn);
    // The shown form reports the error once.
    HeadlessScriptModal(HeadlessModal().Return());
    Handle again = StreamOf({0xFF, 0xFF});
    // This form shows the error itself, so the Return answer has to be scripted before the call.
    // The result is null as in the quiet form.
    EXPECT_EQ(ReconstructFormulaText(again, nullptr, 0, 0), nullptr);
    EXPECT_EQ(HeadlessModalLog().size(), 1u);
    DisposeHandle(again);
}

TEST_F(FormulaTextTest, TreesPrintWithTheParenthesesPrecedenceNeeds) {
    struct Case { const char* source; const char* text; };
    // Typed blanks and parentheses are lost in the tree, so the printed ones come from operator
    // grouping. Minus groups to the left, so A-(B-C) keeps its pair and A-B-C needs none. The
    // power sign groups to the right, so A^(B^C) loses its pair and (A^B)^C keeps it. An index
    // that is an expression is printed in parentheses of its own.
    const Case cases[] = {
        {"A-(B-C)", "A-(B-C)"},
        {"A-B-C", "A-B-C"},
        {"A/(B*C)", "A/(B*C)"},
        {"(A^B)^C", "(A^B)^C"},
        {"A^(B^C)", "A^B^C"},
        {"(A+B)*C", "(A+B)*C"},
        {"A + (B*C)", "A+B*C"},
        {"-(A+B)", "-(A+B)"},
        {"(A+B)%", "(A+B)%"},
        {"mod(A, B + 1)", "mod(A,B+1)"},
        {"fill(1, 2, 3, #day)", "fill(1,2,3,#day)"},
        {"A[B+1]", "A[(B+1)]"},
        {"!(A < B)", "!(A<B)"},
    };
    for (const Case& c : cases) EXPECT_EQ(ThroughTree(c.source), c.text) << c.source;
}

TEST_F(FormulaTextTest, TreesRefuseDamagedOrOversizedStreams) {
    // An operator without its operands, a call of 21 parameters, a stream without end.
    Handle lone = StreamOf({0xFF, 0xFF, 0x02, 0x82, 0x00, 0x00});
    EXPECT_EQ(ExpressionToTree(lone), nullptr);
    DisposeHandle(lone);
    std::string wide = "avg(1";
    for (int i = 0; i < 20; ++i) wide += ",1";
    Handle call = Stream(wide + ")");
    // The text converts to a stream without trouble, so the refusal below comes from building the
    // tree: 1 and twenty more make 21 parameters.
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(ExpressionToTree(call), nullptr);
    DisposeHandle(call);
    Handle endless = StreamOf({0xFF, 0xFF, 0x01, 0x05, 0x0A, 0x00});
    EXPECT_EQ(ExpressionToTree(endless), nullptr);
    DisposeHandle(endless);
    // A tree whose root points outside it, or at itself through a cycle, prints nothing.
    // Roots past the end, the largest offset (no offset arithmetic may wrap) and a negative one.
    for (const std::vector<uint8_t>& root : {std::vector<uint8_t>{0x40, 0, 0, 0}, std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0x7F},
                                             std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF}}) {
        // Four bytes of root offset and one node of eight bytes make a tree of 12 bytes. The roots
        // read as 64, 2147483647 and -1, and none of them lies inside it. Adding even 1 to the
        // second would overflow 32 bits, so a bounds check has to compare without adding to the
        // offset.
        std::vector<uint8_t> bytes = root;
        bytes.insert(bytes.end(), {0x07, 0x01, 0x04, 0x00, 4, 0, 0, 0});
        Handle outside = StreamOf(bytes);
        EXPECT_EQ(TreeToExpression(outside), nullptr);
        FillHandleRec copy{};
        ASSERT_NE(InitFillHandle(&copy, 64), nullptr);
        int32_t at;
        std::memcpy(&at, root.data(), 4);
        // Both copy routines take the offset directly instead of reading it from the tree, so they
        // have to refuse it on their own. They report this with -1, as a valid result is an
        // offset.
        EXPECT_EQ(CopyTreeBranch(outside, at, &copy), -1);
        EXPECT_EQ(CopyStuff(outside, at, &copy), -1);
        DestroyFillHandle(&copy);
        DisposeHandle(outside);
    }
    // The root is 4 and the node at 4 names 4 as its operand, so each offset is in range and a
    // bounds check alone would not stop the walk.
    Handle cycle = StreamOf({4, 0, 0, 0, 0x07, 0x01, 0x04, 0x00, 4, 0, 0, 0});
    EXPECT_EQ(TreeToExpression(cycle), nullptr);
    FillHandleRec out{};
    ASSERT_NE(InitFillHandle(&out, 64), nullptr);
    EXPECT_EQ(CopyTreeBranch(cycle, 4, &out), -1);
    DisposeHandle(cycle);
    DestroyFillHandle(&out);
}

// A tree as deep as the walks allow prints and copies (with no deeper processor stack than any other tree:
// an instrumented build's frames made a recursive walk overrun its stack), and one level more is refused.
TEST_F(FormulaTextTest, TreesAsDeepAsAllowedPrintAndCopy) {
    // The two depths stand on either side of the limit, so an error of one level in either
    // direction fails the test.
    for (const int32_t depth : {kFormulaTreeMaxDepth, kFormulaTreeMaxDepth + 1}) {
        SCOPED_TRACE(depth);
        // Root at 4; negations, each the operand of the one before it; an identifier at the bottom.
        std::vector<uint8_t> bytes = {4, 0, 0, 0};
        for (int32_t i = 0; i < depth; ++i) {
            // Node i starts at 4 + 8 * i and names the node after it: the first, at 4, points to
            // 12, and the second, at 12, points to 20.
            const auto next = static_cast<uint32_t>(4 + 8 * (i + 1));
            // The offset is stored low byte first, with its top byte fixed at zero, so this holds
            // for offsets below 16,777,216.
            bytes.insert(bytes.end(), {0x07, 0x01, 0x04, 0x00, uint8_t(next), uint8_t(next >> 8), uint8_t(next >> 16), 0});
        }
        // The identifier lands at 4 + 8 * depth, just where the last negation points. It does not
        // count toward the limit: kFormulaTreeMaxDepth negations above it are still accepted.
        bytes.insert(bytes.end(), {0x01, 0x8C});
        Handle tree = StreamOf(bytes);
        Handle printed = TreeToExpression(tree);
        EXPECT_EQ(printed != nullptr, depth == kFormulaTreeMaxDepth);
        if (printed) DisposeHandle(printed);
        FillHandleRec copy{};
        ASSERT_NE(InitFillHandle(&copy, 64), nullptr);
        const int32_t root = CopyTreeBranch(tree, 4, &copy);
        EXPECT_EQ(root >= 0, depth == kFormulaTreeMaxDepth);
        DestroyFillHandle(&copy);
        DisposeHandle(tree);
    }
}

TEST_F(FormulaTextTest, BranchesCopyWithoutSharingNodes) {
    Handle stream = Stream("mod(A*2, B)");
    Handle tree = ExpressionToTree(stream);
    ASSERT_NE(tree, nullptr);
    FillHandleRec out{};
    ASSERT_NE(InitFillHandle(&out, 64), nullptr);
    // Four zero bytes reserve the place of the root offset. The branch is copied behind them,
    // which is why its offset must be above zero, and the offset is written into that place once
    // it is known.
    ASSERT_EQ(MoveToFiller(&out, "\0\0\0\0", 4), 0);
    int32_t root;
    std::memcpy(&root, *tree, 4);
    const int32_t copy = CopyTreeBranch(tree, root, &out);
    ASSERT_GT(copy, 0);
    // The finished handle now stands for the buffer and is disposed of with the others below, so
    // out is not destroyed separately.
    Handle copied = EndFillHandle(&out);
    std::memcpy(*copied, &copy, 4);
    Handle back = TreeToExpression(copied);
    EXPECT_EQ(Text(back), "mod(A*2,B)");
    for (Handle h : {stream, tree, copied, back}) DisposeHandle(h);
    // The offset stack.
    FillHandleRec stack{};
    ASSERT_NE(InitFillHandle(&stack, 64), nullptr);
    EXPECT_EQ(ETPushLong(&stack, 12), 0);
    EXPECT_EQ(ETPushLong(&stack, 40), 0);
    EXPECT_EQ(ETPopLong(&stack), 40);
    EXPECT_EQ(ETPopLong(&stack), 12);
    // An empty stack gives -1, which cannot be mistaken for a pushed offset, so a caller can pop
    // until it sees a negative value.
    EXPECT_EQ(ETPopLong(&stack), -1);
    DestroyFillHandle(&stack);
}

TEST_F(FormulaTextTest, ColumnAndRowLabels) {
    struct Case { int16_t column; const char* label; };
    // Letters count from 1 with no zero digit: 27 is 1 * 26 + 1, giving AA, and 702 is 26 * 26 +
    // 26, giving ZZ. 703 would need a third letter and gives an empty label, as does a negative
    // column.
    const Case cases[] = {{1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"}, {254, "IT"}, {255, "IU"},
                          {702, "ZZ"}, {703, ""}, {-1, ""}};
    for (const Case& c : cases) {
        char text[256];
        EXPECT_EQ(GetColumnLabel(c.column, text), static_cast<int16_t>(std::strlen(c.label))) << c.column;
        EXPECT_STREQ(text, c.label) << c.column;
    }
    char text[256];
    // Unlike the column function, the result here is not the length of the text: five digits are
    // written and 1 is returned.
    EXPECT_EQ(GetRowLabel(31999, text), 1);
    EXPECT_STREQ(text, "31999");
    char column0[256], row0[256];
    GetColumnLabel(0, column0);
    GetRowLabel(0, row0);
    // Column 0 and row 0 share one non-empty label. The two are compared with each other, so the
    // test does not depend on its wording.
    EXPECT_STRNE(column0, "");
    EXPECT_STREQ(column0, row0);
}

}  // namespace
