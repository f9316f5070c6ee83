// FormulaCompilerTest.cpp - formula text to token streams: the tokens of each construct, precedence, the
// blanks kept for printing back, errors with their positions and messages, and the bounded stream walker.
#include "formula/FormulaCompiler.h"

#include "core/KeywordTables.h"
#include "core/NumberFormat.h"
#include "core/TokenScanner.h"
#include "formula/FormulaTokens.h"
#include "formula/NumericRoutines.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/intl/ScriptManager.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Compile runs a text through TokenizeFormulaText and gathers the stream bytes together with
// whatever the global hFormulaMessage then holds. Tokens prints every token of such a stream and
// Program only those that take part in the calculation, both by stepping a FormulaTokenWalker, so
// a test can compare a whole formula with one string.
class FormulaCompilerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The file is opened once and its number kept in a static member. A failed open leaves it
        // negative, which the first check of SetUp turns into a failure of each test.
        if (resFile_ < 0) resFile_ = OpenApplicationResFile();
    }
    void SetUp() override {
        ASSERT_GE(resFile_, 0);
        UseResFile(resFile_);
        ASSERT_EQ(MyFormatInit(), 0);
        SKeyInit();
        ASSERT_EQ(InitGetAToken(), 0);
        HeadlessResetInput();
    }
    // hFormulaMessage is global and outlives the test. It is disposed and set to null, since
    // Compile takes any handle found there for the result of its own text.
    void TearDown() override {
        if (hFormulaMessage) DisposeHandle(hFormulaMessage);
        hFormulaMessage = nullptr;
        HeadlessResetInput();
    }

    struct Compiled {
        std::vector<uint8_t> bytes;
        // Error 0 with position -1 means that no message was left. Empty bytes alone do not mean
        // an error: a blank text gives none either.
        OSErr error = 0;
        int32_t position = -1;
        std::string message;
    };
    static Compiled Compile(const std::string& text, FillHandleRec* table = nullptr, int16_t mode = 0) {
        Compiled c;
        Handle h = TokenizeFormulaText(text.data(), static_cast<int32_t>(text.size()), table, mode, false);
        if (h) {
            c.bytes.assign(*h, *h + GetHandleSize(h));
            DisposeHandle(h);
        }
        // The error comes from the global message and not from the returned handle, so a message
        // left by an earlier text would be reported for this one. The tests rely on each call
        // forgetting the last, as where a good sum is compiled after failures. The text is copied
        // out because the next call may dispose the handle.
        if (hFormulaMessage) {
            const auto* m = reinterpret_cast<const FormulaMessageRec*>(*hFormulaMessage);
            c.error = m->code;
            c.position = m->position;
            c.message = m->text;
        }
        return c;
    }
    // The tokens as "class.sub" words, the text-only ones too.
    static std::string Tokens(const std::vector<uint8_t>& bytes) {
        std::string out;
        FormulaTokenWalker walker(bytes.data(), static_cast<int32_t>(bytes.size()));
        for (;;) {
            FormulaToken t;
            // What was read so far is kept in front of the mark, so a mismatch shows where the
            // walk broke off.
            if (walker.Next(&t) != 0) return out + "<bad>";
            if (!out.empty()) out += ' ';
            out += std::to_string(t.tokenClass) + "." + std::to_string(t.subCode);
            if (t.tokenClass == kFormulaOperand && t.subCode == kOperandColumn)
                out += "=" + std::to_string(FormulaReadI16(t.data));
            if (t.tokenClass == kFormulaOperand && (t.subCode == kOperandNumber || t.subCode == kOperandDate)) {
                char number[32];
                std::snprintf(number, sizeof number, "=%g", FormulaReadDouble(t.data));
                out += number;
            }
            if (t.tokenClass == kFormulaEnd) return out;
        }
    }
    // The postfix program only (what evaluation acts on), operators by name.
    static std::string Program(const std::string& text) {
        const Compiled c = Compile(text);
        // A failure becomes a word such as "error 2827", which lets good and bad texts share one
        // table of expected strings.
        if (c.bytes.empty()) return "error " + std::to_string(c.error);
        std::string out;
        FormulaTokenWalker walker(c.bytes.data(), static_cast<int32_t>(c.bytes.size()));
        FormulaToken t;
        while (walker.Next(&t) == 0 && t.tokenClass != kFormulaEnd) {
            std::string word;
            switch (t.tokenClass) {
            case kFormulaOperand:
                if (t.subCode == kOperandColumn) word = "c" + std::to_string(FormulaReadI16(t.data));
                else { char n[32]; std::snprintf(n, sizeof n, "%g", FormulaReadDouble(t.data)); word = n; }
                break;
            case kFormulaUnaryOp: word = t.subCode == kOpNegate ? "neg" : t.subCode == kOpNot ? "not" : "%"; break;
            case kFormulaBinaryOp: {
                // Indexed by the operator's sub-code, so the empty strings keep places: "+" is 2,
                // "^" is 9 and ">" is 20. Adding or dropping an entry would rename all operators
                // after it.
                static const char* names[] = {"", "", "+", "-", "*", "/", "", "", "", "^", "[]", "", "", "&", "|",
                                              "!=", "==", "<=", ">=", "<", ">"};
                word = names[t.subCode];
                break;
            }
            case kFormulaFunction: word = "f" + std::to_string(t.subCode); break;
            // The sub-code of a list end is the number of parameters, so mod(A, 2) prints n2
            // before its function.
            case kFormulaParamListEnd: word = "n" + std::to_string(t.subCode); break;
            case kFormulaHashConstant: word = "#" + std::to_string(t.subCode); break;
            // Blanks, parentheses and the written operator signs are skipped. The continue goes on
            // with the while loop, past the code that appends the word.
            default: continue;
            }
            if (!out.empty()) out += ' ';
            out += word;
        }
        return out;
    }
    static inline int16_t resFile_ = -1;
};

TEST_F(FormulaCompilerTest, ConstructsWriteTheirTokensInOrder) {
    struct Case { const char* text; const char* tokens; };
    // Tokens of class 3 and 4 keep the text as typed, while classes 1, 2 and 7 act in postfix
    // order. In "A+B" the sign is 3.24 where it was written, and the addition 2.2 follows both
    // operands. A call shows its name as 10.n and its parentheses as 3.16 and 3.17, then 9.n with
    // the parameter count and 7.n for the function, so tavg() has 9.0.
    const Case cases[] = {
        {"A+B", "127.255 5.2=1 3.24 5.2=2 2.2 6.0 0.0"},
        {"A + B", "127.255 5.2=1 4.1 3.24 4.1 5.2=2 2.2 6.0 0.0"},
        {"  A", "127.255 5.2=1 6.0 0.0"},                       // leading blanks are not kept
        {"A      *B", "127.255 5.2=1 4.5 3.26 5.2=2 2.4 6.0 0.0"},   // a run of 6 is kept as 5
        {"A\t\t+B\r\n", "127.255 5.2=1 3.206 3.24 5.2=2 3.6 2.2 6.0 0.0"},
        {"1.50", "127.255 5.1=1.5 6.0 0.0"},
        {"Labels", "127.255 5.2=0 6.0 0.0"},
        {"col B", "127.255 10.40 4.1 5.2=2 6.0 0.0"},
        {"A[2]", "127.255 5.2=1 3.18 5.1=2 3.19 2.10 6.0 0.0"},
        {"-A%", "127.255 3.25 5.2=1 3.54 1.11 1.7 6.0 0.0"},
        {"#pi", "127.255 11.66 6.0 0.0"},
        {"ln(A)", "127.255 10.10 3.16 8.0 5.2=1 3.17 9.1 7.10 6.0 0.0"},
        {"tavg()", "127.255 10.5 3.16 8.0 3.17 9.0 7.5 6.0 0.0"},
        {"sec(A)", "127.255 10.53 3.16 8.0 5.2=1 3.17 9.1 7.53 6.0 0.0"},
    };
    for (const Case& c : cases) {
        const Compiled r = Compile(c.text);
        EXPECT_EQ(r.error, 0) << c.text << ": " << r.message;
        EXPECT_EQ(Tokens(r.bytes), c.tokens) << c.text;
        // The checker must accept what the compiler writes, so each stream goes through it as
        // well.
        EXPECT_EQ(CheckFormulaStream(r.bytes.data(), static_cast<int32_t>(r.bytes.size())), 0) << c.text;
    }
}

TEST_F(FormulaCompilerTest, CallsPointAtTheirFirstTokenAndUserFunctionsCarryTheirName) {
    const Compiled r = Compile("mod(A, 2) + myfit(B)");
    ASSERT_EQ(r.error, 0) << r.message;
    FormulaTokenWalker walker(r.bytes.data(), static_cast<int32_t>(r.bytes.size()));
    std::vector<FormulaToken> tokens;
    FormulaToken t;
    while (walker.Next(&t) == 0 && t.tokenClass != kFormulaEnd) tokens.push_back(t);
    std::vector<std::pair<int16_t, int16_t>> callees;   // (code, class of the token the offset names)
    for (const FormulaToken& f : tokens) {
        if (f.tokenClass != kFormulaFunction) continue;
        // The data of a function token is one 32-bit offset into the stream.
        ASSERT_EQ(f.length, 4);
        const int32_t at = FormulaReadI32(f.data);
        // The offset must equal the start of some token. One that falls between tokens adds
        // nothing to callees, and the comparison below then fails on the missing pair.
        for (const FormulaToken& target : tokens)
            if (target.offset == at) callees.emplace_back(f.subCode, target.tokenClass);
    }
    // The built-in function, code 16, points back at its keyword token. The user function has the
    // shared code 255, so only the token it points at tells which function is meant.
    EXPECT_EQ(callees, (std::vector<std::pair<int16_t, int16_t>>{{16, kFormulaKeyword}, {255, kFormulaUserFunction}}));
    for (const FormulaToken& f : tokens)
        if (f.tokenClass == kFormulaUserFunction) {
            // The name is stored with its length in the first byte and the characters after it,
            // without a closing zero.
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(f.data + 1), f.data[0]), "myfit");
        }
    EXPECT_EQ(Program("mod(A, 2) + myfit(B)"), "c1 2 n2 f16 c2 n1 f255 +");
}

TEST_F(FormulaCompilerTest, PrecedenceAndAssociativity) {
    struct Case { const char* text; const char* program; };
    // Powers group from the right: 2^3^2 is 2^(3^2). A minus binds looser than ^ but tighter than
    // *, so -2^2 negates 4, and ! binds looser than a comparison, so !1 < 2 negates the result of
    // 1 < 2. Column names count in base 26 from A = 1: IU is 9 * 26 + 21 = 255.
    const Case cases[] = {
        {"2^3^2", "2 3 2 ^ ^"},
        {"-2^2", "2 2 ^ neg"},
        {"-A*B", "c1 neg c2 *"},
        {"A^-B", "c1 c2 neg ^"},
        {"!1 < 2", "1 2 < not"},
        {"A-B-C", "c1 c2 - c3 -"},
        {"A/(B*C)", "c1 c2 c3 * /"},
        {"A+B*C", "c1 c2 c3 * +"},
        {"A<B & C>=D | E!=F", "c1 c2 < c3 c4 >= & c5 c6 != |"},
        {"A==B", "c1 c2 =="},
        {"A%%", "c1 % %"},
        {"AA + Z + IU", "c27 c26 + c255 +"},
        {"1e3 + 2.5e-1 - 1E+3", "1000 0.25 + 1000 -"},
        {"fill(0, 1, 10, #days)", "0 1 10 #31 n4 f3"},
    };
    for (const Case& c : cases) EXPECT_EQ(Program(c.text), c.program) << c.text;
}

TEST_F(FormulaCompilerTest, ErrorsCarryTheirCodeAndPosition) {
    struct Case { const char* text; OSErr code; int32_t position; };
    // Positions count characters from 0 and name the place where reading could not go on. In "(A"
    // that is 2, the end of the text, where the closing parenthesis is absent; in "mod(A;B)" it is
    // 5, the semicolon. In the quoted date it is 12, the closing quote.
    const Case cases[] = {
        {"(A", 2824, 2},
        {"ln(A", 2830, 4},
        {"ln(A+)", 2830, 5},          // an error inside a parameter is reported as the parameter's
        {"mod(A;B)", 2830, 5},
        {"ABC", 2826, 0},
        {"IV", 2826, 0},              // column 256 lies past the sheet's last column
        {"A B", 2827, 2},
        {"A]", 2827, 1},
        {"A[1", 2821, 3},
        {"*A", 2822, 0},
        {"#foo", 2828, 1},
        {"@A", 2833, 1},
        {"@\"not a date\"", 2834, 12},
        {"Data 77:B", 2832, 5},
        {"col 3", 2826, 4},
        {"A+", 2822, 2},
        {"ln A", 2826, 0},            // a function name needs its "(": here it is a bad column name
        {"ZZ", 2826, 0},
    };
    for (const Case& c : cases) {
        const Compiled r = Compile(c.text);
        // A refused text gives no partial stream, only the code, the position and a message.
        EXPECT_TRUE(r.bytes.empty()) << c.text;
        EXPECT_EQ(r.error, c.code) << c.text;
        EXPECT_EQ(r.position, c.position) << c.text;
        EXPECT_FALSE(r.message.empty()) << c.text;
    }
}

// An exponent is read with or without its sign, after whole digits as after a fraction, in either case; a
// blank ends the number, and a marker without its digits stays the error it was.
TEST_F(FormulaCompilerTest, ExponentsWithASignAreReadAsNumbers) {
    struct Case { const char* text; const char* program; };
    // An e counts as an exponent only straight after digits, which is why "e-4" is column 5 minus
    // 4. A leading minus stays an operator of its own, so "-1e-4*A" reads 0.0001, negates it and
    // then multiplies. The exponent is taken before any operator, so "1e-4^2" squares 0.0001.
    const Case cases[] = {
        {"1e-4", "0.0001"},
        {"1E+5", "100000"},
        {"2.5e-3", "0.0025"},
        {"1e4", "10000"},
        {"-1e-4*A", "0.0001 neg c1 *"},
        {"A*3e-2+1", "c1 0.03 * 1 +"},
        {"1e-4^2", "0.0001 2 ^"},
        {"7E-0", "7"},
        {"1e - 4", "error 2827"},
        {"1e-", "error 2827"},
        {"1e-A", "error 2827"},
        {"1e+-4", "error 2827"},
        {"e", "c5"},               // a name alone is the column it names
        {"e-4", "c5 4 -"},
    };
    for (const Case& c : cases) EXPECT_EQ(Program(c.text), c.program) << c.text;
}

TEST_F(FormulaCompilerTest, EmptyTextGivesNothingAndForgetsTheLastMessage) {
    // Leaves a message behind on purpose, so that the first blank text below has one to clear. A
    // blank text is no error: it gives neither a stream nor a message.
    EXPECT_EQ(Compile("(").error, 2822);
    ASSERT_NE(hFormulaMessage, nullptr);
    for (const char* text : {"", "   ", " \t\r\n "}) {
        const Compiled r = Compile(text);
        EXPECT_TRUE(r.bytes.empty()) << '"' << text << '"';
        EXPECT_EQ(hFormulaMessage, nullptr) << '"' << text << '"';
    }
}

TEST_F(FormulaCompilerTest, DeepNestingAndLongTextsEndInAStatus) {
    // Parentheses, minus signs and "!" each nest without end, so each needs the depth limit.
    // Without it 100000 levels could use up the stack of a recursive compiler instead of returning
    // a status.
    const std::string parens = std::string(100000, '(') + "A" + std::string(100000, ')');
    EXPECT_EQ(Compile(parens).error, kFormulaErrTooDeep);
    EXPECT_EQ(Compile(std::string(100000, '-') + "A").error, kFormulaErrTooDeep);
    EXPECT_EQ(Compile(std::string(100000, '!') + "A").error, kFormulaErrTooDeep);
    std::string calls;
    for (int i = 0; i < 50000; ++i) calls += "ln(";
    // Only some error is asked for here, not a particular code: an error inside a parameter can be
    // reported as the parameter's.
    EXPECT_NE(Compile(calls + "A").error, 0);
    // Nesting within the limit compiles.
    EXPECT_EQ(Program(std::string(50, '(') + "A" + std::string(50, ')')), "c1");
    // A long flat formula compiles whole (more tokens than the scanner's buffer holds at once).
    std::string sum = "A";
    for (int i = 0; i < 3000; ++i) sum += "+B";
    const Compiled r = Compile(sum);
    EXPECT_EQ(r.error, 0);
    EXPECT_EQ(CheckFormulaStream(r.bytes.data(), static_cast<int32_t>(r.bytes.size())), 0);
    // More than 255 parameters cannot be counted in a sub-code.
    std::string wide = "avg(A";
    // The first A and 255 more make 256 parameters, one above what the byte-sized sub-code holds.
    // The 254 more in the next text make exactly 255, which still fits.
    for (int i = 0; i < 255; ++i) wide += ",A";
    EXPECT_EQ(Compile(wide + ")").error, kFormulaErrTooMany);
    std::string fits = "avg(A";
    for (int i = 0; i < 254; ++i) fits += ",A";
    EXPECT_EQ(Compile(fits + ")").error, 0);
}

TEST_F(FormulaCompilerTest, AssignmentListsDeclareTheirNames) {
    FillHandleRec table{};
    ASSERT_NE(InitFillHandle(&table, 10 * sizeof(IdentEntryRec)), nullptr);
    // x takes index 0 of the table, so the names declared by the formula below get 1 and 2.
    ASSERT_EQ(IdentDeclare(&table, "x", 2), 0);
    const Compiled r = Compile("y = 2*x; k = y + 1", &table, 4);
    ASSERT_EQ(r.error, 0) << r.message;
    EXPECT_EQ(GetIdentIndex(&table, "y"), 1);
    EXPECT_EQ(GetIdentIndex(&table, "k"), 2);
    // Names differ by case: Y is not the y just declared.
    EXPECT_EQ(GetIdentIndex(&table, "Y"), -1);
    // The sub-codes of classes 12, 13, 15 and 16 follow the table index: x is read as 12.0, y is
    // declared under 1 and read back in the second statement as 12.1, and k is 2. 17.0 closes each
    // statement, the last one too, though no semicolon follows it.
    EXPECT_EQ(Tokens(r.bytes),
              "127.255 16.1 13.1 4.1 3.33 4.1 5.1=2 3.26 12.0 2.4 15.1 17.0 4.1 "
              "16.2 13.2 4.1 3.33 4.1 12.1 4.1 3.24 4.1 5.1=1 2.2 15.2 17.0 0.0");
    EXPECT_EQ(CheckFormulaStream(r.bytes.data(), static_cast<int32_t>(r.bytes.size())), 0);

    // The table keeps its names from one compile to the next, so x is already taken. This failure
    // and the next one add no name, which is why z gets index 3.
    EXPECT_EQ(Compile("x = 1", &table, 4).error, kFormulaErrDeclared);
    EXPECT_EQ(Compile("2 = 1", &table, 4).error, kFormulaErrNoStatementName);
    EXPECT_EQ(Compile("z 1", &table, 4).error, kFormulaErrNoEquals);
    EXPECT_EQ(GetIdentIndex(&table, "z"), 3);   // names declared before the error stay
    EXPECT_EQ(Compile("v = 1 2", &table, 4).error, kFormulaErrNoListSeparator);
    EXPECT_EQ(Compile(std::string(64, 'n') + " = 1", &table, 4).error, kFormulaErrLongName);
    std::string call = "w = avg(1";
    // 21 parameters are refused here, with the same status that a plain formula gives only above
    // 255, so the limit in an assignment list is lower.
    for (int i = 0; i < 20; ++i) call += ",1";
    EXPECT_EQ(Compile(call + ")", &table, 4).error, kFormulaErrTooMany);
    // The test owns the table and frees it only after the last Compile that uses it.
    DestroyFillHandle(&table);
}

TEST_F(FormulaCompilerTest, BlankThousandsSeparatorSeparatesParameters) {
    auto* intl = reinterpret_cast<Intl0Rec*>(*Intl0Stuff);
    const char saved = intl->thousSep;
    // This changes the shared international record in place, so the old character must go back
    // before the test ends or later tests would read blanks as separators. The checks in between
    // are EXPECT, which go on after a failure, so the restoring line is still reached.
    intl->thousSep = ' ';
    EXPECT_EQ(Program("mod(A B)"), "c1 c2 n2 f16");
    EXPECT_EQ(Program("mod((A + B) 2)"), "c1 c2 + 2 n2 f16");   // blanks inside parentheses stay blanks
    const Compiled r = Compile("mod(A B)");
    // The blank between the parameters is written as the separator 19.1 and not as the kept blank
    // 4.1, yet the list end still counts two parameters.
    EXPECT_EQ(Tokens(r.bytes), "127.255 10.16 3.16 8.0 5.2=1 19.1 5.2=2 3.17 9.2 7.16 6.0 0.0");
    intl->thousSep = saved;
}

TEST_F(FormulaCompilerTest, TheErrorIsShownOnceAndRecorded) {
    // The answer to the alert is queued first, because TokenizeFormula opens it before it returns.
    HeadlessScriptModal(HeadlessModal().Return());
    // These globals tell the compiler which column the formula belongs to, and the message must
    // carry both. They are set back to 0 at the end, since they outlast the test.
    targetSheetID = 3;
    targetColumn = 7;
    const std::string text = "ln(A";
    Handle h = NewHandle(static_cast<Size>(text.size()));
    std::memcpy(*h, text.data(), text.size());
    EXPECT_EQ(TokenizeFormula(h, nullptr, 0), nullptr);
    EXPECT_EQ(std::string(*h, text.size()), text);   // the caller's text is not changed
    DisposeHandle(h);
    ASSERT_NE(hFormulaMessage, nullptr);
    const auto* m = reinterpret_cast<const FormulaMessageRec*>(*hFormulaMessage);
    // The unary plus passes a copy of the field, because EXPECT_EQ takes its arguments by
    // reference and a field of a packed record cannot be bound to one.
    EXPECT_EQ(+m->sheetID, 3);
    EXPECT_EQ(+m->column, 7);
    EXPECT_EQ(+m->positionKind, kFormulaPositionText);
    const std::vector<HeadlessModalOpening> log = HeadlessModalLog();
    ASSERT_EQ(log.size(), 1u);
    // The alert's text must contain the recorded message, so what was shown and what was kept
    // agree.
    EXPECT_NE(log[0].text.find(m->text), std::string::npos);
    targetSheetID = 0;
    targetColumn = 0;
}

TEST_F(FormulaCompilerTest, MessagesFillTheirOneHoleLiterally) {
    char text[256];
    FErrorMessage(2825, text, nullptr, false);
    EXPECT_NE(std::string(text).find("2825"), std::string::npos);
    // The inserted name is full of format directives. If it were used as a format itself, %s and
    // %n would read and write through arguments that were never passed.
    FErrorMessage(2853, text, "avg%s%d%n", false);
    EXPECT_NE(std::string(text).find("avg%s%d%n"), std::string::npos);
    FErrorMessage(2000, text, nullptr, true);   // memory: no text, no alert
    EXPECT_STREQ(text, "");
    FErrorMessage(2999, text, nullptr, true);
    EXPECT_STREQ(text, "");
    // Covers the two calls above that pass true: a code without text opens no alert even when one
    // is asked for.
    EXPECT_TRUE(HeadlessModalLog().empty());
    // Each of these codes needs a text of its own even when no name is passed to fill the hole.
    for (OSErr code : {2820, 2821, 2822, 2824, 2826, 2827, 2828, 2830, 2831, 2832, 2833, 2835, 2836, 2837, 2838,
                       2840, 2841}) {
        FErrorMessage(code, text, nullptr, false);
        EXPECT_STRNE(text, "") << code;
    }
}

TEST_F(FormulaCompilerTest, NumbersAreReadInDecimalSyntaxOnly) {
    struct Case { const char* text; int16_t result; double value; };
    // Result 0 means the whole text was read, 2 that other characters follow the number, 1 that an
    // e has no digits, and 3 a hexadecimal form, which gives 0. In the first two error cases the
    // number read so far is still returned. An overflow such as 1e999 counts as read and gives
    // infinity.
    const Case cases[] = {
        {"12.5", 0, 12.5}, {"12.5kg", 2, 12.5}, {"-3e2", 0, -300}, {"+.5", 0, 0.5}, {"7.", 0, 7},
        {"1e", 1, 1},      {"0x10", 3, 0},      {"1e999", 0, HUGE_VAL},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        double v = 0;
        EXPECT_EQ(str2ext(text.data(), &v), c.result) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    // These hold no decimal number at all and give -1. "inf" and "nan" are among them because the
    // standard library's strtod would accept them.
    for (const char* text : {"abc", "inf", "nan", "", "-", ".", "e5"}) {
        std::string t = text;
        double v = 0;
        EXPECT_EQ(str2ext(t.data(), &v), -1) << text;
    }
    auto* intl = reinterpret_cast<Intl0Rec*>(*Intl0Stuff);
    const char saved = intl->decimalPt;
    // The decimal sign comes from the international record at the time of the call. It is put back
    // below because the record is shared by all tests.
    intl->decimalPt = ',';
    std::string comma = "12,5";
    double v = 0;
    EXPECT_EQ(str2ext(comma.data(), &v), 0);
    EXPECT_EQ(v, 12.5);
    intl->decimalPt = saved;
    int16_t s = 0;
    std::string big = "40000", small = "-12.9";
    // 40000 is above 32767, the largest 16-bit value, and gives status 1. -12.9 fits and is cut
    // toward zero to -12.
    EXPECT_EQ(str2short(big.data(), &s), 1);
    EXPECT_EQ(str2short(small.data(), &s), 0);
    EXPECT_EQ(s, -12);
}

TEST_F(FormulaCompilerTest, TheWalkerStaysInsideDamagedStreams) {
    const Compiled r = Compile("ln(A) + 1");
    ASSERT_EQ(r.error, 0);
    const std::vector<uint8_t>& good = r.bytes;
    // Every cut short of the end word is refused with 2850.
    for (size_t n = 0; n + 2 <= good.size() - 1; ++n) {
        // Each cut is copied into a vector of its own size, so a read past the cut leaves the
        // allocation, where a memory checker can see it. Length 0 is included and gives the same
        // status.
        std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(n));
        EXPECT_EQ(CheckFormulaStream(cut.data(), static_cast<int32_t>(cut.size())), kFormulaErrNoEnd) << n;
    }
    // The end word 0x0000 has no length after it.
    const uint8_t endOnly[] = {0xFF, 0xFF, 0x00, 0x00};
    EXPECT_EQ(CheckFormulaStream(endOnly, 4), 0);
    // The bytes are the little-endian word 0x8000, which ends a stream just as 0x0000 does.
    const uint8_t treeEnd[] = {0x00, 0x80};
    EXPECT_EQ(CheckFormulaStream(treeEnd, 2), 0);
    // A length above 256, an operand too short for its kind, an offset pointing between tokens.
    const uint8_t tooLong[] = {0x01, 0x05, 0x01, 0x01, 0, 0};
    EXPECT_EQ(CheckFormulaStream(tooLong, sizeof tooLong), kFormulaErrBadToken);
    // The length 2 fits inside the buffer, but a number operand needs the 8 bytes of a double.
    const uint8_t shortNumber[] = {0x01, 0x05, 0x02, 0x00, 1, 2, 0x00, 0x00};
    EXPECT_EQ(CheckFormulaStream(shortNumber, sizeof shortNumber), kFormulaErrBadToken);
    // The only function token starts at 0 and the end word at 8, so offset 1 lies inside a token.
    const uint8_t badOffset[] = {0x0A, 0x07, 0x04, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(CheckFormulaStream(badOffset, sizeof badOffset), kFormulaErrBadToken);
    // The same bytes with offset 0, which names the start of a token, here the function token
    // itself, and is accepted.
    const uint8_t goodOffset[] = {0x0A, 0x07, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(CheckFormulaStream(goodOffset, sizeof goodOffset), 0);
}

}  // namespace
