// FormulaCompiler.cpp - recursive descent over the token scanner, writing tokens as it recognises them.
//
// Blanks, line breaks and tab runs are taken from the source text between two consumed tokens rather than
// from the scanner's white tokens: the scanner swallows the white after a name while it looks for a call's
// "(", and the text must still print back with every blank.
#include "formula/FormulaCompiler.h"

#include "core/DateScan.h"
#include "core/NumberFormat.h"
#include "core/DocList.h"
#include "core/KeywordTables.h"
#include "core/ResourceStrings.h"
#include "core/TokenScanner.h"
#include "document/notebook/Notebook.h"
#include "formula/FormulaTokens.h"
#include "formula/NumericRoutines.h"
#include "framework/Alerts.h"
#include "toolbox/intl/ScriptManager.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

// Turns formula text into a stream of tokens in which operators follow their operands while
// display tokens keep the text's own order, so one stream holds both the calculation and the
// written form. TokenizeFormulaText sets up the scanner and a context on its stack, reached by the
// helpers through ptfStuff. One function per precedence level then descends from Expression to
// Item, each leaving the current token on the first one it did not use. The first error stops the
// descent and is kept in hFormulaMessage. A nonzero mode compiles a list of assignments, whose
// names go into the caller's identifier table.
Handle hFormulaMessage;
// The two targets are copied into the message record when a compilation fails, so they must be set
// before the call if the message is to name the right column. Parsing does not consult them here.
int16_t targetSheetID;
int16_t targetColumn;

namespace {

constexpr int16_t kTokenBlankSeparator = -100;   // a blank run acting as the parameter separator
constexpr int32_t kScannerCapacity = 400;
constexpr int16_t kMaxBlankRun = 5;

struct Current {
    int16_t code = kTokenEnd;
    int32_t position = 0;   // byte offset in the text
    int32_t length = 0;
};

// State of one compilation. The parsing functions take no arguments and return nothing; they
// communicate through cur, out and error, so each must test error after calling another before it
// writes more tokens.
struct CompileContext {
    const char* text = nullptr;
    int32_t length = 0;
    FormulaTokenWriter out;
    OSErr error = 0;
    int32_t errorPosition = 0;
    // 0 compiles a single expression; any other value compiles assignments, selects the curve
    // parameter limit, and is stored as the kind of each identifier declared.
    int16_t mode = 0;
    FillHandleRec* identTable = nullptr;
    Current cur;
    Current held;                // the scanner's token behind a blank separator
    Current lookahead[3];        // tokens read ahead after a number, in text order
    int16_t lookaheadCount = 0;
    int16_t lookaheadNext = 0;
    int16_t depth = 0;
    bool useBlanks = false;      // blanks separate parameters (the thousands separator is a blank)
    char thousands = ',';
    char listSeparator = ';';
    int16_t thousandsCode = tokenComma;
    int16_t listCode = tokenSemicolon;
};

CompileContext* ptfStuff;

// Gives the scanner code of a locale separator, or 0 when it has none, as for a blank. Call tests
// for 0 before comparing, and the blank case is carried by useBlanks instead.
int16_t CodeOfSeparator(char c) {
    switch (c) {
    case ',': return tokenComma;
    case '.': return tokenPeriod;
    case ';': return tokenSemicolon;
    case ':': return tokenColon;
    case '\'': return 52;
    default: return 0;
    }
}

// Keeps the first error and its position, so failures reported while the descent unwinds do not
// replace the cause. The position is that of cur at the time of the call, which is why checks are
// made before moving on.
void Fail(OSErr code) {
    CompileContext& c = *ptfStuff;
    if (c.error) return;
    c.error = code;
    c.errorPosition = c.cur.position;
}

std::string CurrentText() {
    const CompileContext& c = *ptfStuff;
    return std::string(c.text + c.cur.position, static_cast<size_t>(c.cur.length));
}

// The scanner's next token that is not white, as (code, position, length); a scanner failure becomes 2822.
// With fresh false the scanner's current token is looked at first (the one StartGetAToken read).
Current ScanRaw(bool fresh = true) {
    CompileContext& c = *ptfStuff;
    for (;; fresh = true) {
        const int16_t code = fresh ? GetAToken() : Lex.current.theToken;
        const TokenRec& t = Lex.current;
        if (code == tokenWhite || code == tokenNewLine || code == kTokenTabRun) continue;
        Current next;
        next.code = code;
        if (code == kTokenEnd || code < 0) {
            next.code = kTokenEnd;
            next.position = c.length;
            // cur has not been replaced yet, so the recorded position is that of the token before
            // the unreadable one, or 0 at the start of the text.
            if (code != kTokenEnd) Fail(kFormulaErrNoOperand);
            return next;
        }
        next.position = static_cast<int32_t>(t.position - c.text);
        next.length = t.length;
        // Position and length are clamped to the text, since CurrentText and StoreGap index it
        // with them unchecked.
        if (next.position < 0 || next.position > c.length) next.position = c.length;
        if (next.length < 0 || next.position + next.length > c.length) next.length = c.length - next.position;
        // The tokenizer leaves "&" and "|" unclassified; the formula language knows them as and / or.
        if (code == tokenUnknown && next.length == 1 && c.text[next.position] == '&') next.code = tokenAmpersand;
        if (code == tokenUnknown && next.length == 1 && c.text[next.position] == '|') next.code = tokenBar;
        return next;
    }
}

// True for an e followed by digits alone: "e3" qualifies, "e3x" stays a name, and a bare "e" is
// left to IsExponentMarker because its digits may follow a sign.
bool IsExponentName(const Current& t, const char* text) {
    if (t.code != tokenAlpha || t.length < 2 || (text[t.position] != 'e' && text[t.position] != 'E')) return false;
    for (int32_t i = 1; i < t.length; ++i)
        if (text[t.position + i] < '0' || text[t.position + i] > '9') return false;
    return true;
}

bool IsExponentMarker(const Current& t, const char* text) {
    return t.code == tokenAlpha && t.length == 1 && (text[t.position] == 'e' || text[t.position] == 'E');
}

bool Adjoins(const Current& before, const Current& after) {
    return after.position == before.position + before.length;
}

// The next token: one read ahead when there is one, else the scanner's.
Current NextRaw(bool fresh) {
    CompileContext& c = *ptfStuff;
    if (c.lookaheadNext < c.lookaheadCount) return c.lookahead[c.lookaheadNext++];
    c.lookaheadCount = c.lookaheadNext = 0;
    return ScanRaw(fresh);
}

// Reads the next token into cur, joining a number with its exponent. After a number at least one
// token is always read ahead, so the scanner may stand up to three tokens past cur; NextRaw hands
// those out before scanning again.
void ScanNext(bool fresh = true) {
    CompileContext& c = *ptfStuff;
    c.cur = NextRaw(fresh);
    if (c.cur.code != tokenNumeric && c.cur.code != kTokenNumber) return;
    // The scanner takes only a capital E with a sign as the exponent of whole digits: "1e3" arrives as the
    // digits and the name "e3", "1e-4" as the digits, the name "e", the sign and the digits. Joined here
    // when written without a blank; anything else is handed on token by token as read.
    Current& ahead = c.lookahead[0];
    // Overwriting the queue here loses nothing. Reading ahead stops at the first token that is not
    // part of an exponent, so a number taken from the queue is its last entry: in "1e- 4" the
    // queue is "e", "-", "4", and it is used up when 4 becomes cur.
    ahead = ScanRaw();
    c.lookaheadCount = 1;
    c.lookaheadNext = 0;
    if (!Adjoins(c.cur, ahead)) return;
    if (IsExponentName(ahead, c.text)) {
        c.cur.code = kTokenExponentNumber;
        c.cur.length += ahead.length;
        c.lookaheadCount = 0;
        return;
    }
    if (!IsExponentMarker(ahead, c.text)) return;
    Current& sign = c.lookahead[1];
    sign = ScanRaw();
    c.lookaheadCount = 2;
    if ((sign.code != tokenPlus && sign.code != tokenMinus) || !Adjoins(ahead, sign)) return;
    Current& digits = c.lookahead[2];
    digits = ScanRaw();
    c.lookaheadCount = 3;
    if (digits.code != tokenNumeric || !Adjoins(sign, digits)) return;
    c.cur.code = kTokenExponentNumber;
    // For "1e-4" at offset 0 the last digit token lies at 3 with length 1, so the joined length is
    // 3 + 1 - 0 = 4 and CurrentText returns the whole number.
    c.cur.length = digits.position + digits.length - c.cur.position;
    c.lookaheadCount = 0;
}

// Writes what lies in the text between from and the current token: blank runs (class 4, at most 5, or a
// blank separator when blanks are significant), line breaks and tab runs (display tokens 6 and 206).
void StoreGap(int32_t from) {
    CompileContext& c = *ptfStuff;
    const int32_t to = c.cur.position;
    bool blankSeen = false;
    for (int32_t i = from; i < to;) {
        const char ch = c.text[i];
        int32_t j = i + 1;
        if (ch == '\t') {
            while (j < to && c.text[j] == '\t') ++j;
            c.out.Short(kFormulaDisplayToken, kTokenTabRun);
        } else if (ch == '\r' || ch == '\n') {
            // A return and line feed pair counts as one line break.
            if (ch == '\r' && j < to && c.text[j] == '\n') ++j;
            c.out.Short(kFormulaDisplayToken, tokenNewLine);
        } else if (ch == ' ' || ch == '\v' || ch == '\f') {
            while (j < to && (c.text[j] == ' ' || c.text[j] == '\v' || c.text[j] == '\f')) ++j;
            // With significant blanks no blank token is written; several runs, even around a tab
            // or line break, yield a single separator. Otherwise a run of 3 blanks is stored as 3
            // and a run of 8 as 5.
            if (c.useBlanks)
                blankSeen = true;
            else
                c.out.Short(kFormulaBlanks, static_cast<int16_t>(std::min<int32_t>(j - i, kMaxBlankRun)));
        }
        i = j;
    }
    // Blanks before a closing parenthesis, the end or an explicit separator separate nothing;
    // without this test "f(a )" would ask for a second parameter.
    if (blankSeen && c.cur.code != tokenRightParen && c.cur.code != kTokenEnd && c.cur.code != c.thousandsCode) {
        // The separator stands before the scanner's current token, which stays for the next read.
        c.held = c.cur;
        c.cur.code = kTokenBlankSeparator;
        c.cur.position = from;
        c.cur.length = 0;
    }
}

// Moves past the current token, storing the white that follows it.
void Advance() {
    CompileContext& c = *ptfStuff;
    // The white around the separator was dealt with when StoreGap made it. Scanning here would
    // skip the token kept in held.
    if (c.cur.code == kTokenBlankSeparator) {   // the scanner already stands on the next token
        c.cur = c.held;
        return;
    }
    const int32_t end = c.cur.position + c.cur.length;
    ScanNext();
    StoreGap(end);
}

// Moves past the current token without storing the white after it (inside a sheet reference, a date
// constant, after "#").
void AdvanceQuietly() { ScanNext(); }

void Display(int16_t code) { ptfStuff->out.Short(kFormulaDisplayToken, code); }

void Expression();
void Sign();

// Counts recursion depth for Expression, Negation and Sign; the destructor takes the level back on
// every return, also after a failure. A parenthesis passes through all three, so each nested pair
// uses three levels, not one. The constructor cannot stop its caller, which has to test ok itself.
struct NestingGuard {
    bool ok;
    NestingGuard() {
        ok = ++ptfStuff->depth <= kFormulaMaxNesting;
        if (!ok) Fail(kFormulaErrTooDeep);
    }
    ~NestingGuard() { --ptfStuff->depth; }
};

int16_t Keyword() {
    const CompileContext& c = *ptfStuff;
    return TokenKeyword(&formulaKeyControl, c.text + c.cur.position, c.cur.length);
}

// Column number of a column name: keyword 2, or one or two letters; -1 when it is none or lies past 255.
int16_t ColumnOfName(const char* name, int32_t length, int16_t keyword) {
    if (keyword == 2) return 0;
    auto letter = [](char ch) -> int {
        if (ch >= 'A' && ch <= 'Z') return ch - 'A' + 1;
        if (ch >= 'a' && ch <= 'z') return ch - 'a' + 1;
        return 0;
    };
    int column;
    if (length == 1 && letter(name[0]))
        column = letter(name[0]);
    else if (length == 2 && letter(name[0]) && letter(name[1]))
        column = 26 * letter(name[0]) + letter(name[1]);
    else
        return -1;
    return column <= 255 ? static_cast<int16_t>(column) : -1;
}

// Also called after the column keyword, when the next token may be anything, hence the test for a
// name.
void ColumnReference() {
    CompileContext& c = *ptfStuff;
    if (c.cur.code != tokenAlpha) return Fail(kFormulaErrBadName);
    const int16_t column = ColumnOfName(c.text + c.cur.position, c.cur.length, Keyword());
    if (column < 0) return Fail(kFormulaErrBadName);
    c.out.Column(column);
    Advance();
}

// Accepts the keyword followed by a quoted sheet name, or by a bare name or number, then a colon
// and a column. The sheet is looked up during compilation and the token receives its ID, so the
// sheet must exist already. White inside the reference is dropped.
void SheetReference() {
    CompileContext& c = *ptfStuff;
    std::string name;
    const std::string keyword = CurrentText();
    AdvanceQuietly();
    if (c.cur.code == tokenLeftLit) {
        AdvanceQuietly();
        if (c.cur.code == tokenLiteral) {
            name = CurrentText();
            AdvanceQuietly();
        }
        if (c.cur.code != tokenRightLit) return Fail(kFormulaErrBadSheet);
    } else if (c.cur.code == tokenAlpha || c.cur.code == tokenNumeric || c.cur.code == kTokenNumber) {
        // A bare reference is looked up as the keyword as typed, exactly one blank and the next
        // token, whatever white the text has between them. The lookup compares bytes, so the case
        // typed matters.
        name = keyword + " " + CurrentText();
    } else {
        return Fail(kFormulaErrBadSheet);
    }
    if (name.size() > 255) return Fail(kFormulaErrBadSheet);
    Str255 pname;
    pname[0] = static_cast<uint8_t>(name.size());
    std::memcpy(pname + 1, name.data(), name.size());
    const int16_t sheetID = GetSheetIDFromNameOldFashionedName(pname);
    if (sheetID < 0) return Fail(kFormulaErrBadSheet);
    AdvanceQuietly();
    if (c.cur.code != tokenColon) return Fail(kFormulaErrBadSheet);
    AdvanceQuietly();
    if (c.cur.code != tokenAlpha) return Fail(kFormulaErrBadSheet);
    const int16_t column = ColumnOfName(c.text + c.cur.position, c.cur.length, Keyword());
    if (column < 0) return Fail(kFormulaErrBadSheet);
    c.out.SheetColumn(sheetID, column);
    Advance();
}

void NumberOperand() {
    CompileContext& c = *ptfStuff;
    std::string digits = CurrentText();
    double value = 0;
    if (str2ext(digits.data(), &value) != 0) return Fail(kFormulaErrBadNumber);
    c.out.Number(kOperandNumber, value);
    Advance();
}

void DateConstant() {
    CompileContext& c = *ptfStuff;
    AdvanceQuietly();
    if (c.cur.code != tokenLeftLit) return Fail(kFormulaErrNoDateText);
    AdvanceQuietly();
    std::string date;
    if (c.cur.code == tokenLiteral) {
        date = CurrentText();
        AdvanceQuietly();
    }
    if (c.cur.code != tokenRightLit) return Fail(kFormulaErrNoDateText);
    // StrData takes the text and leaves its result in the same buffer. The extra byte ends the
    // text with a zero, and the minimum of 16 leaves room for the 8-byte double even when the text
    // is as short as "1/2".
    std::vector<char> buffer(std::max<size_t>(date.size() + 1, 16), 0);
    std::memcpy(buffer.data(), date.data(), date.size());
    const int16_t kind = date.empty() ? 0 : StrData(buffer.data());
    if (kind != kParsedDate && kind != kParsedTime && kind != kParsedDateTime) return Fail(kFormulaErrBadDate);
    double value;
    std::memcpy(&value, buffer.data(), sizeof value);
    c.out.Number(kOperandDate, value);
    Advance();
}

void HashConstant() {
    CompileContext& c = *ptfStuff;
    AdvanceQuietly();
    const int16_t keyword = c.cur.code == tokenAlpha ? Keyword() : 0;
    double value;
    // The value is computed only to learn whether the constant exists; the token carries the
    // keyword, not the number.
    if (!HashConstantValue(keyword, &value))
        return Fail(kFormulaErrBadConstant);
    c.out.Short(kFormulaHashConstant, keyword);
    Advance();
}

// The three tests rely on the numeric order of the kFn constants. A keyword outside these ranges
// that is written as a call is compiled as a user function under its spelling.
bool IsFunctionKeyword(int16_t k) {
    return (k >= kFnFill && k <= kFnFreqL) || (k >= kFnTan && k <= kFnSquash) || (k >= kFnAbs && k <= kFnTMin);
}

// "sec" is both the first spelling of the seconds constant (keyword 24) and the secant.
constexpr int16_t kSecondsKeyword = 24;

// Writes the function's name token, the parameter list and last the kFormulaFunction token, which
// comes after all parameters and carries callOffset, pointing back to the name token. The
// parameter count is known only at the closing parenthesis, so it goes into the list's end token;
// "f()" gives 0.
void Call() {
    CompileContext& c = *ptfStuff;
    const int16_t keyword = Keyword();
    int16_t code;
    const int32_t callOffset = c.out.Size();
    if (IsFunctionKeyword(keyword) || keyword == kSecondsKeyword) {
        code = keyword == kSecondsKeyword ? int16_t(kFnSec) : keyword;
        c.out.Short(kFormulaKeyword, code);
    } else {
        code = kFormulaUserFunctionCode;
        // Names of up to 254 bytes are stored as a length byte and the characters. A longer one
        // leaves just the user function code, without its name.
        if (c.cur.length < 255) {
            uint8_t data[256];
            data[0] = static_cast<uint8_t>(c.cur.length);
            std::memcpy(data + 1, c.text + c.cur.position, static_cast<size_t>(c.cur.length));
            c.out.Long(kFormulaUserFunction, kFormulaUserFunctionCode, data, c.cur.length + 1);
        } else {
            c.out.Short(kFormulaKeyword, kFormulaUserFunctionCode);
        }
    }
    Advance();
    if (c.cur.code != tokenLeftParen) return Fail(kFormulaErrNoCallParenthesis);
    Display(tokenLeftParen);
    c.out.Short(kFormulaParamList, 0);
    const bool savedBlanks = c.useBlanks;
    // Set before moving past "(" because Advance already interprets the blanks that follow. The
    // old value returns before moving past ")", so blanks after an inner call are judged by the
    // rules of the enclosing list.
    c.useBlanks = c.thousands == ' ';
    Advance();
    if (c.cur.code == kTokenBlankSeparator) Advance();   // blanks right after "(" separate nothing
    int16_t count = 0;
    if (c.cur.code != tokenRightParen) {
        for (;;) {
            ++count;
            const int16_t limit = c.mode != 0 ? kFormulaMaxCurveParameters : kFormulaMaxParameters;
            if (count > limit) {
                Fail(kFormulaErrTooMany);
                break;
            }
            Expression();
            if (c.error) {
                // A failure inside a parameter is reported as a bad parameter, except for lack of
                // memory. The position is untouched and still points to where the inner error
                // arose.
                if (c.error != kFormulaErrMemory) c.error = kFormulaErrBadParameter;
                break;
            }
            if (c.cur.code == tokenRightParen) break;
            if (c.cur.code == kTokenBlankSeparator || (c.thousandsCode && c.cur.code == c.thousandsCode)) {
                c.out.Short(kFormulaParamSeparator, 1);
                Advance();
                continue;
            }
            Fail(kFormulaErrBadParameter);
            break;
        }
    }
    c.useBlanks = savedBlanks;
    if (c.error) return;
    Display(tokenRightParen);
    c.out.Short(kFormulaParamListEnd, count);
    c.out.Offset32(kFormulaFunction, code, callOffset);
    Advance();
}

// Compiles one operand. The order of the tests for names decides what hides what: the sheet and
// column keywords come first, then declared identifiers, then columns. With an identifier A in the
// table, plain "A" means the identifier, while the column keyword before it still reaches column
// A.
void Item() {
    CompileContext& c = *ptfStuff;
    if (c.error) return;
    switch (c.cur.code) {
    case tokenAlpha: {
        const int16_t keyword = Keyword();
        if (keyword == 1) return SheetReference();
        if (keyword == kFormulaColumnKeyword) {
            c.out.Short(kFormulaKeyword, kFormulaColumnKeyword);
            Advance();
            return ColumnReference();
        }
        if (c.identTable) {
            const int16_t index = GetIdentIndex(c.identTable, CurrentText().c_str());
            if (index > 255) return Fail(kFormulaErrTooMany);
            if (index >= 0) {
                c.out.Short(kFormulaIdentifier, index);
                return Advance();
            }
        }
        return ColumnReference();
    }
    case tokenNumeric:
    case kTokenNumber:
    case kTokenExponentNumber: return NumberOperand();
    case tokenLeftParen: {
        Display(tokenLeftParen);
        const bool savedBlanks = c.useBlanks;
        // Inside plain parentheses blanks are only layout, even within a parameter list separated
        // by blanks: "f((a + b) c)" has two parameters. The saved value is back before the move
        // past ")", so the blank after it can separate again.
        c.useBlanks = false;
        Advance();
        Expression();
        c.useBlanks = savedBlanks;
        if (c.error) return;
        if (c.cur.code != tokenRightParen) return Fail(kFormulaErrNoParenthesis);
        Display(tokenRightParen);
        return Advance();
    }
    case tokenAtSign: return DateConstant();
    case tokenHash: return HashConstant();
    case kTokenFunctionName: return Call();
    default: return Fail(kFormulaErrNoOperand);
    }
}

void Subscript() {
    CompileContext& c = *ptfStuff;
    Item();
    if (c.error || c.cur.code != tokenLeftBracket) return;
    Display(tokenLeftBracket);
    Advance();
    Expression();
    if (c.error) return;
    if (c.cur.code != tokenRightBracket) return Fail(kFormulaErrNoBracket);
    Display(tokenRightBracket);
    Advance();
    // Written after both the item and the index expression, like every binary operator. One
    // subscript is accepted; a second "[" is left to the caller as an unexpected token.
    c.out.Short(kFormulaBinaryOp, kOpSubscript);
}

void Postfix() {
    CompileContext& c = *ptfStuff;
    Subscript();
    while (!c.error && c.cur.code == tokenPercent) {
        Display(tokenPercent);
        Advance();
        c.out.Short(kFormulaUnaryOp, kOpPercent);
    }
}

// The exponent is read by Sign, which itself comes back here, so powers group from the right:
// "2^3^2" is 2^(3^2) = 512. It also allows "2^-1" without parentheses.
void Power() {
    CompileContext& c = *ptfStuff;
    Postfix();
    while (!c.error && c.cur.code == tokenCaret) {
        Display(tokenCaret);
        Advance();
        Sign();
        if (c.error) return;
        c.out.Short(kFormulaBinaryOp, kOpPower);
    }
}

// Negation binds more loosely than the power: "-2^2" compiles 2^2 first and then negates it,
// giving -4. Each further minus recurses and counts toward the nesting limit.
void Sign() {
    CompileContext& c = *ptfStuff;
    NestingGuard guard;
    if (!guard.ok || c.error) return;
    if (c.cur.code != tokenMinus) return Power();
    Display(tokenMinus);
    Advance();
    Sign();
    if (!c.error) c.out.Short(kFormulaUnaryOp, kOpNegate);
}

// A left-associative binary level: operands through next, operators from the table of (scanner token, op).
template <size_t N>
void BinaryLevel(void (*next)(), const int16_t (&table)[N][2]) {
    CompileContext& c = *ptfStuff;
    next();
    for (;;) {
        if (c.error) return;
        int16_t op = 0;
        for (const auto& row : table)
            if (row[0] == c.cur.code) op = row[1];
        if (!op) return;
        Display(c.cur.code);
        Advance();
        next();
        if (c.error) return;
        c.out.Short(kFormulaBinaryOp, op);
    }
}

constexpr int16_t kMultiplicative[][2] = {{tokenAsterisk, kOpMultiply}, {tokenSlash, kOpDivide}};
constexpr int16_t kAdditive[][2] = {{tokenPlus, kOpAdd}, {tokenMinus, kOpSubtract}};
// Two scanner codes can lead to one operator; the display token still records which of them was
// written. Chains group from the left, so "a < b < c" compares the result of "a < b" with c.
constexpr int16_t kComparison[][2] = {{tokenLess, kOpLess},       {tokenGreat, kOpGreater},
                                      {34, kOpLessEqual},          {35, kOpLessEqual},
                                      {36, kOpGreaterEqual},       {37, kOpGreaterEqual},
                                      {38, kOpEqual},              {tokenExclamEqual, kOpNotEqual}};
// And and or share one level and group from the left: "a | b & c" means (a | b) & c.
constexpr int16_t kLogical[][2] = {{tokenAmpersand, kOpAnd}, {tokenBar, kOpOr}};

void Multiplicative() { BinaryLevel(Sign, kMultiplicative); }
void Additive() { BinaryLevel(Multiplicative, kAdditive); }
void Comparison() { BinaryLevel(Additive, kComparison); }

// Not takes a whole comparison as its operand: "!a < b" is !(a < b). It is recognised only at the
// start of a logical operand, so "a < !b" fails in Item for want of an operand.
void Negation() {
    CompileContext& c = *ptfStuff;
    NestingGuard guard;
    if (!guard.ok || c.error) return;
    if (c.cur.code != tokenExclam) return Comparison();
    Display(tokenExclam);
    Advance();
    Negation();
    if (!c.error) c.out.Short(kFormulaUnaryOp, kOpNot);
}

void Logical() { BinaryLevel(Negation, kLogical); }

void Expression() {
    NestingGuard guard;
    if (!guard.ok || ptfStuff->error) return;
    Logical();
}

// Compiles "name = expression" statements up to the end of the text; a separator after the last
// one is accepted. Names declared before a failure stay in the table, so compiling again with the
// same table reports them as already declared.
void AssignmentList() {
    CompileContext& c = *ptfStuff;
    while (!c.error && c.cur.code != kTokenEnd) {
        if (c.cur.code != tokenAlpha && c.cur.code != kTokenFunctionName) return Fail(kFormulaErrNoStatementName);
        const int16_t index = IdentDeclare(c.identTable, CurrentText().c_str(), c.mode);
        // IdentDeclare returns -1 for a missing table and otherwise a negated error code, which is
        // turned positive again here.
        if (index < 0) return Fail(index == -1 ? static_cast<OSErr>(kFormulaErrNoStatementName) : static_cast<OSErr>(-index));
        if (index > 255) return Fail(kFormulaErrTooMany);
        const int32_t statement = c.out.Size();
        // The offset is written as 0 and patched once the expression's length is known, so that
        // the start token points to the statement's end token.
        c.out.Offset32(kFormulaStatementStart, index, 0);
        c.out.Short(kFormulaIdentifierTarget, index);
        Advance();
        if (c.cur.code != tokenEqual) return Fail(kFormulaErrNoEquals);
        Display(tokenEqual);
        Advance();
        Expression();
        if (c.error) return;
        if (c.cur.code != kTokenEnd && c.cur.code != c.listCode) return Fail(kFormulaErrNoListSeparator);
        c.out.Short(kFormulaStoreIdentifier, index);
        // The statement's end stands for its separator, so the blanks after the separator follow it.
        c.out.PatchOffset32(statement, c.out.Size());
        c.out.Short(kFormulaStatementEnd, 0);
        if (c.cur.code != kTokenEnd) Advance();
    }
}

// Builds the text, and shows the alert if asked, before allocating the record, so the user is
// still told when the allocation fails. It overwrites hFormulaMessage without disposing of it,
// relying on TokenizeFormulaText having cleared the old one.
void RecordMessage(OSErr code, int32_t position, bool show) {
    char text[256];
    FErrorMessage(code, text, nullptr, show);
    hFormulaMessage = NewHandleClear(sizeof(FormulaMessageRec));
    if (!hFormulaMessage) return;
    auto* m = reinterpret_cast<FormulaMessageRec*>(*hFormulaMessage);
    m->sheetID = targetSheetID;
    m->column = targetColumn;
    m->code = code;
    m->positionKind = kFormulaPositionText;
    m->position = position;
    std::memcpy(m->text, text, sizeof text);
}

const Intl0Rec* LocaleNumbers() {
    if (Intl0Stuff && *Intl0Stuff) return reinterpret_cast<const Intl0Rec*>(*Intl0Stuff);
    return nullptr;
}

}  // namespace

Handle TokenizeFormula(Handle text, FillHandleRec* identTable, int16_t mode) {
    if (!text) return nullptr;
    const int32_t size = GetHandleSize(text);
    // Compiling allocates memory, which may move the block of an unlocked handle, so the text is
    // copied out first.
    std::string copy(size > 0 ? *text : "", static_cast<size_t>(std::max<int32_t>(size, 0)));
    const size_t nul = copy.find('\0');   // a zero-terminated text ends at its terminator
    if (nul != std::string::npos) copy.resize(nul);
    return TokenizeFormulaText(copy.data(), static_cast<int32_t>(copy.size()), identTable, mode);
}

// Returns a new token handle for the caller, or null. Null with hFormulaMessage set means an
// error; null without it means there was nothing to compile, as with an empty text or one of
// blanks alone. The previous message is disposed of first, so a caller that needs it must take it
// before compiling again.
Handle TokenizeFormulaText(const char* text, int32_t length, FillHandleRec* identTable, int16_t mode,
                           bool showAlert) {
    if (hFormulaMessage) {
        DisposeHandle(hFormulaMessage);
        hFormulaMessage = nullptr;
    }
    if (!text || length <= 0) return nullptr;
    // The scanner works on its own copy: the text stays as the caller gave it.
    std::vector<char> source(text, text + length);
    std::vector<TokenRec> list(kScannerCapacity);
    CompileContext context;
    context.text = source.data();
    context.length = length;
    context.mode = mode;
    context.identTable = identTable;
    if (const Intl0Rec* intl = LocaleNumbers()) {
        context.thousands = intl->thousSep;
        context.listSeparator = intl->listSep;
    }
    context.thousandsCode = CodeOfSeparator(context.thousands);
    context.listCode = CodeOfSeparator(context.listSeparator);
    // The scanner state and the context pointer are global. Both are saved here and put back on
    // the single way out below, so a compilation already under way can go on afterwards; a return
    // added in between would leave ptfStuff pointing to a dead stack object.
    CompileContext* const savedContext = ptfStuff;
    ptfStuff = &context;
    const LexRec savedLex = Lex;
    Lex = LexRec{};
    Lex.block.source = source.data();
    Lex.block.sourceLength = length;
    Lex.block.tokenList = list.data();
    Lex.block.tokenLength = kScannerCapacity;
    auto options = static_cast<int16_t>(kLexKeepWhite | kLexTabTokens | kLexIdentifiers | kLexSingleQuoted |
                                        kLexDoubleQuoted | kLexContinue);
    // With an apostrophe as the parameter separator, single quotes can no longer enclose literals,
    // or the first separator would open one.
    if (context.thousands == '\'') options = static_cast<int16_t>(options & ~kLexSingleQuoted);
    if (context.thousands == ' ') options = static_cast<int16_t>(options | kLexAdjacentParen);
    Handle result = nullptr;
    const OSErr started = StartGetAToken(options);
    if (started != 0) {
        const bool tokenizer = started >= kErrTokenizerBase && started <= kErrTokenizerBase + 9;
        context.error = tokenizer ? static_cast<OSErr>(kFormulaErrNoOperand) : started;
    } else {
        ScanNext(false);   // from the scanner's first token; leading white is not kept
    }
    bool empty = !context.error && context.cur.code == kTokenEnd;
    if (!context.error && !empty) {
        // The keyword table is loaded on first use and then kept. Reading the first token above
        // needs no keywords, but everything from Expression on does.
        if (!formulaKeyControl.strings && InitKeywords(&formulaKeyControl, 2091) != 0) context.error = kFormulaErrKeywords;
    }
    if (!context.error && !empty) {
        context.out.Short(kFormulaStart, 255);
        if (mode == 0) {
            Expression();
            // Expression stops at the first token it cannot use without calling that an error, so
            // leftovers such as the second number in "1 2" have to be caught here.
            if (!context.error && context.cur.code != kTokenEnd) Fail(kFormulaErrTrailing);
            if (!context.error) context.out.Short(kFormulaAssign, 0);
        } else {
            // Without a table the failure recorded here makes the loop in AssignmentList end
            // before its first pass.
            if (!identTable) Fail(kFormulaErrNoStatementName);
            AssignmentList();
        }
        if (!context.error) {
            context.out.EndWord(kFormulaEndWord);
            result = context.out.ToHandle();
            if (!result) context.error = kFormulaErrMemory;
        }
    }
    Lex = savedLex;
    ptfStuff = savedContext;
    if (context.error) RecordMessage(context.error, context.errorPosition, showAlert);
    return result;
}

// Appends a name and returns its index, which is the number of entries before the append: 0 for
// the first. Names of 64 bytes or more and names already present are refused with a negated error
// code.
int16_t IdentDeclare(FillHandleRec* table, const char* name, int16_t kind) {
    if (!table || !table->handle) return -1;
    if (std::strlen(name) >= 64) return -kFormulaErrLongName;
    if (GetIdentIndex(table, name) >= 0) return -kFormulaErrDeclared;
    const int32_t count = (table->used - table->head) / static_cast<int32_t>(sizeof(IdentEntryRec));
    if (count > 0x7FFF - 1) return -kFormulaErrMemory;
    IdentEntryRec entry{};
    entry.kind = kind;
    std::strncpy(entry.name, name, sizeof entry.name - 1);
    if (FillHandle(table, &entry, sizeof entry) != 0) return -kFormulaErrMemory;
    return static_cast<int16_t>(count);
}

// Returns the index of the first entry matching the name, or -1. The index is the entry's place
// counted from head, so entries must not be removed or reordered once tokens refer to them.
int16_t GetIdentIndex(FillHandleRec* table, const char* name) {
    if (!table || !table->handle || !name) return -1;
    const int32_t count = (table->used - table->head) / static_cast<int32_t>(sizeof(IdentEntryRec));
    const size_t length = std::strlen(name);
    for (int32_t i = 0; i < count && i <= 0x7FFF; ++i) {
        IdentEntryRec entry;
        std::memcpy(&entry, *table->handle + table->head + i * static_cast<int32_t>(sizeof entry), sizeof entry);
        // Forces a terminator into the copy, so the comparison and strlen below cannot run past
        // the name field.
        entry.name[63] = 0;
        if (CIntcmp(entry.name, name) == 0 && std::strlen(entry.name) == length) return static_cast<int16_t>(i);
    }
    return -1;
}

// Finds a sheet of the current notebook by exact bytes, passing over text sheets; the first match
// wins. At most 63 bytes of a sheet's name are used, so a longer name never matches. -1 when there
// is no notebook or no match.
int16_t GetSheetIDFromNameOldFashionedName(ConstStr255Param name) {
    Handle notebook = GetCurrentNoteBook();
    if (!notebook || !name) return -1;
    const NoteBookRec* header = NotebookHeader(notebook);
    if (!header) return -1;
    const int16_t count = header->sheetCount;
    for (int16_t i = 0; i < count; ++i) {
        const SheetRec* sheet = NotebookSheetAt(notebook, i);
        if (!sheet || (sheet->flags & kSheetFlagText)) continue;
        const uint8_t n = std::min<uint8_t>(sheet->name[0], 63);
        if (n == name[0] && std::memcmp(sheet->name + 1, name + 1, n) == 0) return sheet->id;
    }
    return -1;
}

namespace {

// 'STR#' 2093 item of a code; 0 for none. hole: 'd' the code fills it, 's' the name.
int16_t MessageItem(OSErr code, char* hole) {
    *hole = 0;
    switch (code) {
    case 2801: case 2805: case 2807: case 2825: case 2865: *hole = 'd'; return 1;
    case 2850: case 2851: case 2852: case 2858: case 2859: *hole = 'd'; return 2;
    case 2853: *hole = 's'; return 23;
    case 2854: *hole = 's'; return 24;
    case 2856: *hole = 's'; return 26;
    case 2803: return 6;
    case 2804: return 4;
    case 2820: return 7;
    case 2821: return 8;
    case 2822: return 36;
    case 2823: case 2828: return 9;
    case 2824: return 10;
    case 2826: return 11;
    case 2827: return 12;
    case 2829: return 13;
    case 2830: case 2831: return 14;
    case 2832: return 15;
    case 2833: case 2834: return 16;
    case 2835: return 17;
    case 2836: return 18;
    case 2837: return 19;
    case 2838: return 20;
    case 2839: return 21;
    case 2840: return 33;
    case 2841: return 22;
    case 2855: return 25;
    case 2857: return 27;
    case 2860: return 28;
    case 2861: return 29;
    case 2862: return 30;
    case 2863: return 31;
    case 2864: return 32;
    case 2866: case 2867: case 2868: case 2869: return 13;
    case 2870: return 34;   // until user functions keep their own error text
    case 2871: return 34;
    case 2872: return 35;
    default: return 0;
    }
}

}  // namespace

// Writes the message for a code to out, which must hold 256 bytes, and always returns 0. A code
// without a message leaves out empty and shows no alert.
OSErr FErrorMessage(OSErr code, char* out, const char* name, bool show) {
    out[0] = 0;
    char hole = 0;
    const int16_t item = MessageItem(code, &hole);
    if (item == 0) return 0;
    unsigned char pattern[256];
    QVGetIndString(pattern, 2093, item);
    const std::string format(reinterpret_cast<const char*>(pattern + 1), pattern[0]);
    // The resource's text is the pattern; the code and the name only fill its one hole.
    std::string filling;
    if (hole == 'd') filling = std::to_string(code);
    if (hole == 's') filling = name ? name : "";
    std::string text = format;
    const std::string marker = hole == 'd' ? "%d" : "%s";
    if (hole) {
        const size_t at = format.find(marker);
        // Only the first marker is replaced, and both markers are two characters long. A pattern
        // without its marker is used as it stands.
        if (at != std::string::npos) text = format.substr(0, at) + filling + format.substr(at + 2);
    }
    // Filling the hole can lengthen the text: a 255-byte pattern with a four-digit code becomes
    // 255 - 2 + 4 = 257 bytes, too long for out with its terminator.
    if (text.size() > 255) text.resize(255);
    std::memcpy(out, text.c_str(), text.size() + 1);
    if (show && !text.empty()) ContinueAlert(out);
    return 0;
}
