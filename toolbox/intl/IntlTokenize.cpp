// IntlTokenize.cpp - the system tokenizer over Mac Roman or Shift-JIS bytes.
//
// Token classes: runs of white space (space, tab, vertical tab, form feed); a line end (CR, LF or CR LF) per
// token; runs of letters (ASCII letters, Mac Roman letters above 0x7F, Shift-JIS double-byte characters);
// runs of digits, joined with the decimal character and the digits after it into a real number; one- and
// two-character symbols by the table below; anything else one unknown byte. Literals and comments are
// recognized by the block's delimiter token types before the classes above.
#include "toolbox/intl/IntlTokenize.h"

#include "toolbox/intl/ScriptManager.h"
#include "toolbox/intl/TextEncoding.h"

#include <unicode/uchar.h>

#include <cstring>

namespace {

struct Pair {
    char a, b;
    TokenType type;
};
const Pair kPairs[] = {
    {'<', '=', tokenLessEqual2}, {'>', '=', tokenGreatEqual2}, {'=', '=', token2Equal},
    {':', '=', tokenColonEqual}, {'<', '>', tokenLessGreat}, {'!', '=', tokenExclamEqual},
};

// The token type of a one-byte symbol, or tokenUnknown.
TokenType SymbolType(uint8_t c)
{
    switch (c) {
    case '(': return tokenLeftParen;
    case ')': return tokenRightParen;
    case '[': return tokenLeftBracket;
    case ']': return tokenRightBracket;
    case '{': return tokenLeftCurly;
    case '}': return tokenRightCurly;
    case '+': return tokenPlus;
    case '-': return tokenMinus;
    case '*': return tokenAsterisk;
    case '/': return tokenSlash;
    case '\\': return tokenBackSlash;
    case '<': return tokenLess;
    case '>': return tokenGreat;
    case '=': return tokenEqual;
    case '!': return tokenExclam;
    case '~': return tokenTilde;
    case ',': return tokenComma;
    case '.': return tokenPeriod;
    case '"': return token2Quote;
    case '\'': return token1Quote;
    case ';': return tokenSemicolon;
    case '%': return tokenPercent;
    case '^': return tokenCaret;
    case '_': return tokenUnderline;
    case '&': return tokenAmpersand;
    case '@': return tokenAtSign;
    case '|': return tokenBar;
    case '?': return tokenQuestion;
    case ':': return tokenColon;
    case '#': return tokenHash;
    case '$': return tokenDollar;
    }
    return tokenUnknown;
}

// Mac Roman symbols above 0x7F with a token type of their own.
TokenType RomanHighSymbolType(uint8_t c)
{
    switch (c) {
    case 0xD6: return tokenDivide;       // division sign
    case 0xB1: return tokenPlusMinus;
    case 0xB2: return 35;                // less-than or equal (tokenLessEqual1)
    case 0xB3: return 37;                // greater-than or equal (tokenGreatEqual1)
    case 0xAD: return 40;                // not equal (tokenNotEqual)
    case 0xB9: return tokenPi;
    case 0xC3: return tokenRoot;
    case 0xB7: return tokenSigma;
    case 0xBA: return tokenIntegral;
    case 0xB5: return tokenMicro;
    case 0xCA: return tokenNoBreakSpace;
    }
    return tokenUnknown;
}

char DecimalChar(TokenType code)
{
    return code == tokenPeriod ? '.' : code == tokenComma ? ',' : '\0';
}

class Tokenizer {
public:
    explicit Tokenizer(TokenBlock& b)
        : b_(b), p_(reinterpret_cast<const uint8_t*>(b.source)), n_(b.sourceLength),
          script_(GetSystemScript()) {}

    int16_t Run();

private:
    bool Lead(size_t i) const { return IsDoubleByteLeadByte(p_[i], script_); }
    bool Letter(size_t i) const
    {
        uint8_t c = p_[i];
        if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z')
            return true;
        if (c < 0x80)
            return false;
        if (script_ == smJapanese)
            return Lead(i) || (c >= 0xA6 && c <= 0xDF);   // double-byte, or half-width katakana
        return RomanHighSymbolType(c) == tokenUnknown && u_isalpha(toolbox_intl::MacRomanToUnicode(c));
    }
    static bool Digit(uint8_t c) { return c >= '0' && c <= '9'; }
    // The token type of the one-byte symbol at i (tokenUnknown when none).
    TokenType TypeAt(size_t i) const
    {
        if (i >= n_)
            return delimPad;
        TokenType t = SymbolType(p_[i]);
        if (t == tokenUnknown && p_[i] >= 0x80 && script_ == smRoman)
            t = RomanHighSymbolType(p_[i]);
        return t;
    }
    // Length of an opener or closer of two slots matched at i, or 0.
    size_t MatchPair(size_t i, TokenType first, TokenType second) const
    {
        if (first == delimPad || TypeAt(i) != first)
            return 0;
        if (second == delimPad)
            return 1;
        return TypeAt(i + 1) == second ? 2 : 0;
    }
    bool Room(int32_t tokens) const { return b_.tokenCount + tokens <= b_.tokenLength; }
    int16_t Emit(TokenType type, size_t start, size_t length);
    int16_t Literal(size_t& i, int which);
    int16_t Comment(size_t& i, int which, size_t openLength);
    size_t Plain(size_t i, TokenType* type) const;

    TokenBlock& b_;
    const uint8_t* p_;
    size_t n_;
    ScriptCode script_;
};

int16_t Tokenizer::Emit(TokenType type, size_t start, size_t length)
{
    TokenRec& t = b_.tokenList[b_.tokenCount];
    t.stringPosition = 0;
    if (b_.doString) {
        size_t copy = length > 255 ? 255 : length;
        if (b_.stringList == nullptr || b_.stringCount < 0
            || static_cast<size_t>(b_.stringCount) + 1 + copy > static_cast<size_t>(b_.stringLength))
            return stringOverflow;
        b_.stringList[b_.stringCount] = static_cast<char>(copy);
        std::memcpy(b_.stringList + b_.stringCount + 1, p_ + start, copy);
        t.stringPosition = b_.stringCount;
        b_.stringCount += static_cast<int32_t>(1 + copy);
    }
    t.theToken = type;
    t.position = b_.source + start;
    t.length = static_cast<int32_t>(length);
    ++b_.tokenCount;
    return tokenOK;
}

// A literal: the opening delimiter, its text (when not empty) and the closing delimiter, as three tokens.
int16_t Tokenizer::Literal(size_t& i, int which)
{
    size_t start = i + 1, j = start;
    TokenType close = b_.rightDelims[which];
    while (j < n_ && TypeAt(j) != close) {
        if (b_.escapeCode != delimPad && TypeAt(j) == b_.escapeCode && j + 1 < n_)
            j += 1;   // the escaped character is part of the text
        j += Lead(j) && j + 1 < n_ ? 2 : 1;
    }
    if (j >= n_) {   // no closing delimiter: the opening one is delivered, the unfinished text is not
        if (int16_t r = Emit(tokenLeftLit, i, 1); r != tokenOK)
            return r;
        i = n_;
        return badDelim;
    }
    if (!Room(j > start ? 3 : 2))
        return tokenOverflow;   // a literal is never split over two lists
    int16_t r = Emit(tokenLeftLit, i, 1);
    if (r == tokenOK && j > start)
        r = Emit(tokenLiteral, start, j - start);
    if (r == tokenOK)
        r = Emit(tokenRightLit, j, 1);
    i = j + 1;
    return r;
}

// A comment: its opener as one token and its closer as another; the text between gives no tokens.
int16_t Tokenizer::Comment(size_t& i, int which, size_t openLength)
{
    if (!Room(2))
        return tokenOverflow;
    if (int16_t r = Emit(tokenLeftComment, i, openLength); r != tokenOK)
        return r;
    int depth = 1;
    size_t j = i + openLength;
    while (j < n_) {
        size_t closeLength = MatchPair(j, b_.rightComment[2 * which], b_.rightComment[2 * which + 1]);
        if (closeLength != 0 && --depth == 0) {
            i = j + closeLength;
            return Emit(tokenRightComment, j, closeLength);
        }
        size_t nested = b_.doNest ? MatchPair(j, b_.leftComment[2 * which], b_.leftComment[2 * which + 1]) : 0;
        if (nested != 0) {
            ++depth;
            j += nested;
        } else {
            j += closeLength != 0 ? closeLength : 1;
        }
    }
    i = n_;
    return badDelim;
}

// The length and type of the ordinary token at i.
size_t Tokenizer::Plain(size_t i, TokenType* type) const
{
    uint8_t c = p_[i];
    size_t j = i;
    if (c == ' ' || c == '\t' || c == '\v' || c == '\f') {
        while (j < n_ && (p_[j] == ' ' || p_[j] == '\t' || p_[j] == '\v' || p_[j] == '\f'))
            ++j;
        *type = tokenWhite;
        return j - i;
    }
    if (c == '\r' || c == '\n') {
        *type = tokenNewLine;
        return c == '\r' && i + 1 < n_ && p_[i + 1] == '\n' ? 2 : 1;
    }
    if (Letter(i)) {
        while (j < n_ && (Letter(j) || (b_.doAlphanumeric && Digit(p_[j]))))
            j += Lead(j) && j + 1 < n_ ? 2 : 1;
        *type = tokenAlpha;
        return j - i;
    }
    if (Digit(c)) {
        while (j < n_ && Digit(p_[j]))
            ++j;
        *type = tokenNumeric;
        char point = DecimalChar(b_.decimalCode);
        if (point != '\0' && j < n_ && p_[j] == static_cast<uint8_t>(point)) {
            ++j;
            while (j < n_ && Digit(p_[j]))
                ++j;
            *type = tokenRealNum;
        }
        return j - i;
    }
    if (i + 1 < n_)
        for (const Pair& pair : kPairs)
            if (c == static_cast<uint8_t>(pair.a) && p_[i + 1] == static_cast<uint8_t>(pair.b)) {
                *type = pair.type;
                return 2;
            }
    *type = TypeAt(i);
    return 1;
}

int16_t Tokenizer::Run()
{
    size_t i = 0;
    while (i < n_) {
        if (!Room(1))
            return tokenOverflow;
        if (Lead(i) && i + 1 >= n_)
            return badEnding;   // a lone first byte of a double-byte character ends the text
        TokenType here = TypeAt(i);
        int literal = here == b_.leftDelims[0] ? 0 : here == b_.leftDelims[1] ? 1 : -1;
        if (here != delimPad && literal >= 0) {
            int16_t r = Literal(i, literal);
            if (r != tokenOK)
                return r;
            continue;
        }
        size_t open = 0;
        int which = 0;
        for (; which < 2 && open == 0; ++which)
            open = MatchPair(i, b_.leftComment[2 * which], b_.leftComment[2 * which + 1]);
        if (open != 0) {
            int16_t r = Comment(i, which - 1, open);
            if (r != tokenOK)
                return r;
            continue;
        }
        size_t length = 1;
        TokenType type = tokenUnknown;
        if (b_.escapeCode != delimPad && here == b_.escapeCode) {
            type = tokenEscape;
            length = i + 1 < n_ ? (Lead(i + 1) && i + 2 < n_ ? 3 : 2) : 1;
        } else {
            length = Plain(i, &type);
        }
        if (int16_t r = Emit(type, i, length); r != tokenOK)
            return r;
        i += length;
    }
    return tokenOK;
}

}  // namespace

int16_t IntlTokenize(TokenBlock* block)
{
    if (block == nullptr || block->tokenList == nullptr || block->tokenLength < 0 || block->sourceLength < 0
        || (block->source == nullptr && block->sourceLength > 0))
        return tokenFailed;
    if (!block->doAppend)
        block->tokenCount = 0;
    if (block->tokenCount < 0 || block->tokenCount > block->tokenLength)
        return tokenFailed;
    return Tokenizer(*block).Run();
}
