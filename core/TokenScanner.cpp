// TokenScanner.cpp - raw tokenizing (system or our own) and the assembly of scanner tokens.
#include "core/TokenScanner.h"

#include "core/KeywordTables.h"
#include "core/NumberFormat.h"
#include "toolbox/intl/ScriptManager.h"
#include "toolbox/resources/Resources.h"

#include <algorithm>
#include <cstring>

// Scans text in two layers that share this one state. TokenizeInit fills Lex.block.tokenList with
// raw tokens that point into the source text, and NextToken hands them out by the index Lex.next,
// refilling the list under kLexContinue. GetAToken looks at the next raw token, picks a rule by
// its code and builds the result in Lex.current, joining neighbours by extending the length.
// StartGetAToken must come first, and InitGetAToken before it if the locale's decimal separator is
// to be recognised. Negative token codes mean the end or an error.
LexRec Lex;
// Stays the period until InitGetAToken has tokenized the locale's separator; TokenizeInit copies
// it into each fresh block.
int16_t decimalToken = tokenPeriod;

namespace {

// Our tokenizer keeps an open literal across calls (the list filled up inside one) in reserved[0].
constexpr int kOpenQuote = 0;

// The token has length 0, so appending it to a string or to another token adds no text.
TokenRec EndToken(int16_t code) {
    TokenRec t{};
    t.theToken = code;
    t.position = Lex.block.source ? Lex.block.source : nullptr;
    return t;
}

// Falls back to the period while the international resource is not loaded.
char DecimalPointChar() {
    if (Intl0Stuff && *Intl0Stuff) return reinterpret_cast<const Intl0Rec*>(*Intl0Stuff)->decimalPt;
    return '.';
}

bool IsWhiteByte(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsLetterByte(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigitByte(unsigned char c) { return c >= '0' && c <= '9'; }

// A byte without a code of its own gives 0. The codes of comma and period matter beyond this
// table: InitGetAToken takes decimalToken from them.
int16_t ByteCode(unsigned char c) {
    switch (c) {
    case '(': return 16; case ')': return 17; case '[': return 18; case ']': return 19;
    case '+': return 24; case '-': return 25; case '*': return 26; case '/': return 29;
    case ',': return 45; case '.': return 46; case '"': return 51; case '\'': return 52;
    case ';': return 53; case '%': return 54; case '^': return 55; case '_': return 56;
    case '@': return 58; case ':': return 68; case '#': return 69; case '$': return 70;
    default: return 0;
    }
}

}  // namespace

bool isrelational(char ch) { return ch == '<' || ch == '=' || ch == '>' || ch == '!'; }

// The byte's value alone is not enough, since a second byte may lie in the lead range too;
// CharacterByteType settles it from the preceding text. Its offset is 16 bits wide, so past 32767
// the value test alone decides.
bool IsDBCSLeadByte(const char* text, int32_t index, int32_t length) {
    if (index < 0 || index + 1 >= length) return false;   // a lead byte needs its second byte
    const ScriptCode script = GetApplicationScript();
    if (!IsDoubleByteLeadByte(static_cast<uint8_t>(text[index]), script)) return false;
    return index <= 0x7FFF ? CharacterByteType(text, static_cast<int16_t>(index), script) == smFirstByte : true;
}

// Outside an unfinished literal, each byte passed belongs to exactly one token, so after
// tokenOverflow the end of the last token is the place to resume. Tokens hold pointers into the
// source, not copies, and the text must outlive them. Empty text succeeds with no tokens.
int16_t OurIntlTokenize(TokenBlock* b) {
    b->tokenCount = 0;
    if (!b->tokenList || b->tokenLength <= 0 || b->sourceLength < 0) return tokenFailed;
    const char* src = b->source;
    const int32_t len = b->sourceLength;
    const auto opts = static_cast<uint16_t>(Lex.options);
    const char point = DecimalPointChar();
    int32_t i = 0;
    auto add = [b](int16_t code, const char* pos, int32_t n) {
        TokenRec& t = b->tokenList[b->tokenCount++];
        t.theToken = code;
        t.position = const_cast<char*>(pos);
        t.length = n;
        t.stringPosition = 0;
    };
    auto u = [src](int32_t k) { return static_cast<unsigned char>(src[k]); };
    while (i < len) {
        if (b->tokenCount >= b->tokenLength) return tokenOverflow;
        const int32_t start = i;
        if (b->reserved[kOpenQuote]) {   // inside a literal: its text, then the closing quote
            // The text and the closing quote are added together, so both need a free entry. On
            // overflow the open quote stays in reserved, and the next call continues inside the
            // literal.
            if (b->tokenLength - b->tokenCount < 2) return tokenOverflow;
            const char quote = static_cast<char>(b->reserved[kOpenQuote]);
            while (i < len && src[i] != quote) i += IsDBCSLeadByte(src, i, len) ? 2 : 1;
            if (i >= len) return badDelim;   // the unfinished literal is not a token
            add(tokenLiteral, src + start, i - start);
            add(tokenRightLit, src + i, 1);
            ++i;
            b->reserved[kOpenQuote] = 0;
            continue;
        }
        const unsigned char c = u(i);
        if (((opts & kLexSingleQuoted) && c == '\'') || ((opts & kLexDoubleQuoted) && c == '"')) {
            add(tokenLeftLit, src + i, 1);
            b->reserved[kOpenQuote] = c;
            ++i;
            if (i >= len) return badDelim;
        } else if (IsWhiteByte(c)) {
            while (i < len && IsWhiteByte(u(i))) ++i;
            add(tokenWhite, src + start, i - start);
        } else if (IsLetterByte(c) || IsDBCSLeadByte(src, i, len)) {
            while (i < len) {
                if (IsDBCSLeadByte(src, i, len)) i += 2;
                else if (IsLetterByte(u(i))) ++i;
                else break;
            }
            add(tokenAlpha, src + start, i - start);
        } else if (IsDigitByte(c)) {
            int16_t code = tokenNumeric;
            while (i < len && IsDigitByte(u(i))) ++i;
            if (i < len && src[i] == point) {
                code = tokenRealNum;
                ++i;
                while (i < len && IsDigitByte(u(i))) ++i;
                if (i < len && (src[i] == 'E' || src[i] == 'e')) {
                    // Looks ahead with k and moves i only once a digit is found: "1.5E+3" becomes
                    // one token with code 200, while "1.5E" stays "1.5" and leaves the E for the
                    // next round. "1E5" has no decimal point, so it comes out as three tokens that
                    // GetANumber joins.
                    int32_t k = i + 1;
                    if (k < len && (src[k] == '+' || src[k] == '-')) ++k;
                    if (k < len && IsDigitByte(u(k))) {
                        while (k < len && IsDigitByte(u(k))) ++k;
                        i = k;
                        code = 200;
                    }
                }
            }
            add(code, src + start, i - start);
        } else if (isrelational(static_cast<char>(c))) {
            // Both arrays are indexed in the order ! < = >. Only a following '=' makes a pair:
            // "<=" gives 34, but "<>" gives 31 and then 32.
            static const int16_t single[] = {43, 31, 33, 32}, pair[] = {42, 34, 38, 36};
            const int k = c == '!' ? 0 : c == '<' ? 1 : c == '=' ? 2 : 3;
            if (i + 1 < len && src[i + 1] == '=') {
                add(pair[k], src + i, 2);
                i += 2;
            } else {
                add(single[k], src + i, 1);
                ++i;
            }
        } else {
            add(ByteCode(c), src + i, 1);
            ++i;
        }
    }
    return tokenOK;
}

// With fresh set, delimiters, comment marks and the open-quote state are rebuilt from Lex.options;
// a continuation keeps them, so a literal split between two fillings stays open. The token list is
// refilled from its start in both cases. The 'itl4' resource is required even for our own
// tokenizer.
OSErr TokenizeInit(bool fresh) {
    TokenBlock& b = Lex.block;
    const bool system = (Lex.options & kLexSystemTokenizer) != 0;
    Handle itl4 = system ? GetResource(FOUR_CHAR_CODE("itl4"), 0) : GetIntlResource(4);
    if (!itl4) return ResError() ? ResError() : static_cast<OSErr>(-192);
    if (fresh) {
        b.stringList = nullptr;
        b.stringLength = b.stringCount = 0;
        b.doString = false;
        b.doAppend = true;
        b.doAlphanumeric = (Lex.options & kLexAlphanumeric) != 0;
        b.doNest = false;
        std::fill(std::begin(b.leftDelims), std::end(b.leftDelims), delimPad);
        std::fill(std::begin(b.rightDelims), std::end(b.rightDelims), delimPad);
        std::fill(std::begin(b.leftComment), std::end(b.leftComment), delimPad);
        std::fill(std::begin(b.rightComment), std::end(b.rightComment), delimPad);
        b.escapeCode = delimPad;
        if (Lex.options & kLexSingleQuoted) b.leftDelims[0] = b.rightDelims[0] = token1Quote;
        if (Lex.options & kLexDoubleQuoted) b.leftDelims[1] = b.rightDelims[1] = token2Quote;
        if (Lex.options & kLexSlashComments) {
            b.leftComment[0] = b.leftComment[1] = tokenSlash;
            b.rightComment[0] = tokenNewLine;
        }
        if (Lex.options & kLexEscape) b.escapeCode = tokenBackSlash;
        b.decimalCode = decimalToken;
        std::fill(std::begin(b.reserved), std::end(b.reserved), 0);
    }
    b.itlResource = itl4;
    b.tokenCount = 0;
    b.doAppend = true;
    int16_t r = system ? IntlTokenize(&b) : OurIntlTokenize(&b);
    // With this option an unclosed delimiter at the end of the text counts as success, and the
    // code below then marks the whole source as consumed.
    if (r == badDelim && (Lex.options & kLexSlashComments)) r = tokenOK;
    if (r == badDelim && (Lex.options & kLexContinue) && b.tokenCount > 1) {
        --b.tokenCount;
        r = tokenOverflow;
    }
    if (r == tokenOK) {
        b.sourceLength = 0;
        return 0;
    }
    if (r == tokenOverflow) {
        if (b.tokenCount <= 0) return static_cast<OSErr>(kErrTokenizerBase + tokenFailed);   // no progress possible
        // Moves the source past the last complete token. If the tokens cover 40 of 100 bytes, the
        // next filling starts at byte 40 with 60 left. Without kLexContinue that rest is not read.
        const TokenRec& last = b.tokenList[b.tokenCount - 1];
        char* end = last.position + last.length;
        const int32_t passed = static_cast<int32_t>(end - b.source);
        b.source = end;
        b.sourceLength -= passed;
        return 0;
    }
    return static_cast<OSErr>(kErrTokenizerBase + r);
}

// With advance false this is a peek, yet it may still refill the list and reset Lex.next. The
// caller gets a copy of the record, so a refill does not disturb tokens already taken.
void NextToken(TokenRec* token, bool advance) {
    TokenBlock& b = Lex.block;
    for (;;) {
        if (Lex.next < b.tokenCount) {
            *token = b.tokenList[Lex.next];
            if ((Lex.options & kLexSkipUnknown) && token->theToken == tokenUnknown) {
                ++Lex.next;
                continue;
            }
            if (advance) ++Lex.next;
            return;
        }
        if (b.sourceLength > 0 && (Lex.options & kLexContinue)) {
            const OSErr err = TokenizeInit(false);
            Lex.next = 0;
            if (err != 0) {
                // Clearing both counts makes the failure final: this call reports the negated
                // error, and later calls return kTokenEnd instead of tokenizing again.
                b.tokenCount = 0;
                b.sourceLength = 0;
                *token = EndToken(static_cast<int16_t>(-err));
                return;
            }
            if (b.tokenCount > 0) continue;
        }
        *token = EndToken(kTokenEnd);
        return;
    }
}

// Tab counting takes precedence when both tab options are set. The count goes into stringPosition,
// which GetAToken uses as a countdown. The replacement writes into the caller's text, which must
// therefore be writable.
int16_t TabCheck(TokenRec* token) {
    if (Lex.options & kLexTabTokens) {
        int32_t tabs = 0;
        for (int32_t k = 0; k < token->length; ++k) tabs += token->position[k] == '\t';
        if (tabs) {
            token->stringPosition = tabs;
            token->theToken = kTokenTabRun;
        }
    } else if (Lex.options & kLexTabsToSpaces) {
        for (int32_t k = 0; k < token->length; ++k)
            if (token->position[k] == '\t') token->position[k] = ' ';
    }
    return token->theToken;
}

// When current is kTokenNone the raw token is taken whole; otherwise only its length is added,
// while position and code stay. The result is right only for tokens that adjoin in the text. End
// and error tokens add nothing.
void AppendToken() {
    if (Lex.current.theToken == kTokenNone) {
        NextToken(&Lex.current, true);
        return;
    }
    TokenRec t;
    NextToken(&t, true);
    if (t.theToken >= 0) Lex.current.length += t.length;
}

// Extends the first letter run with digits, underscores and single quotes, then decides by what
// follows: "A1(" gives the name "A1" as kTokenFunctionName. The parenthesis is only peeked at and
// remains for the next GetAToken.
int16_t GetAnIdent() {
    NextToken(&Lex.current, true);
    Lex.current.theToken = tokenAlpha;
    for (;;) {
        TokenRec t;
        NextToken(&t, false);
        if (t.theToken == tokenWhite && !(Lex.options & kLexAdjacentParen)) {
            // The white run is consumed whether or not a parenthesis follows, so GetAToken does
            // not return it separately.
            NextToken(&t, true);
            NextToken(&t, false);
            return Lex.current.theToken = t.theToken == tokenLeftParen ? kTokenFunctionName : static_cast<int16_t>(tokenAlpha);
        }
        if (t.theToken == tokenNumeric || t.theToken == tokenUnderline || t.theToken == token1Quote) {
            AppendToken();
            continue;
        }
        return Lex.current.theToken = t.theToken == tokenLeftParen ? kTokenFunctionName : static_cast<int16_t>(tokenAlpha);
    }
}

// A state machine: 0 start, 1 after a leading decimal separator, 2 after the digits, 3 after the
// exponent mark, 4 after its sign. "1E+5" passes through 0, 2, 3 and 4 and returns
// kTokenExponentNumber with length 4; ".5" passes through 0, 1 and 2 and returns tokenRealNum. A
// separator without digits keeps its own code.
int16_t GetANumber() {
    const int16_t dec = Lex.block.decimalCode ? Lex.block.decimalCode : decimalToken;
    int state = 0;
    int16_t code = kTokenNone;
    for (;;) {
        TokenRec t;
        NextToken(&t, false);
        switch (state) {
        case 0:
            if (t.theToken == dec) { AppendToken(); state = 1; code = dec; break; }
            if (t.theToken == tokenNumeric || t.theToken == tokenRealNum) { AppendToken(); code = t.theToken; state = 2; break; }
            AppendToken();
            return Lex.current.theToken = 0;
        case 1:
            if (t.theToken == tokenNumeric) { AppendToken(); code = tokenRealNum; state = 2; break; }
            return Lex.current.theToken = dec;
        case 2:
            // Keyword 1 of the table is what counts as the exponent mark, and the letter run must
            // match it as a whole.
            if (t.theToken == tokenAlpha && TokenKeyword(&LexKeyControl, t.position, t.length) == 1) {
                AppendToken();
                state = 3;
                break;
            }
            return Lex.current.theToken = code;
        case 3:
            if (t.theToken == tokenPlus || t.theToken == tokenMinus) { AppendToken(); state = 4; break; }
            // The token after the mark is consumed even if it is no digit run; the number then
            // gets code 0.
            AppendToken();
            return Lex.current.theToken = t.theToken == tokenNumeric ? kTokenExponentNumber : 0;
        default:
            AppendToken();
            return Lex.current.theToken = t.theToken == tokenNumeric ? kTokenExponentNumber : 0;
        }
        // Must not be kTokenNone here, or the next AppendToken would start a new token instead of
        // extending this one.
        Lex.current.theToken = code;
    }
}

int16_t GetAToken() {
    // A run with three tabs is returned three times: TabCheck stored 3, the next two calls leave 2
    // and 1, and the call after that reads on.
    if (Lex.current.theToken == kTokenTabRun && --Lex.current.stringPosition > 0) return kTokenTabRun;
    for (;;) {
        Lex.current.theToken = kTokenNone;
        TokenRec t;
        NextToken(&t, false);
        const int16_t code = t.theToken;
        if (code < 0) {
            // The end token was only peeked at, so further calls keep returning a negative code.
            Lex.current = t;
            return code;
        }
        switch (code) {
        case tokenUnknown:
            NextToken(&Lex.current, true);
            if (Lex.current.length == 1 && static_cast<unsigned char>(Lex.current.position[0]) == 0xA3)
                Lex.current.theToken = kTokenPound;
            return Lex.current.theToken;
        case tokenWhite:
            NextToken(&Lex.current, true);
            TabCheck(&Lex.current);
            if ((Lex.options & kLexKeepWhite) || Lex.current.theToken == kTokenTabRun) return Lex.current.theToken;
            continue;   // skipped
        case tokenAlpha:
            if (Lex.options & kLexIdentifiers) return GetAnIdent();
            NextToken(&Lex.current, true);
            return code;
        case tokenNumeric: case 11: case tokenRealNum: case 13:
            return GetANumber();
        case tokenComma: case tokenPeriod:
            // Only the locale's separator can start a number. With a decimal comma, ",5" is a
            // number while a period is returned as itself.
            if (code == Lex.block.decimalCode) return GetANumber();
            NextToken(&Lex.current, true);
            return code;
        case tokenHash:
            NextToken(&Lex.current, true);
            if (Lex.options & kLexHashNames) {
                // The name must follow the hash directly; "#abc" becomes one token of length 4.
                // Otherwise the hash stands alone and the peeked token remains unread.
                NextToken(&t, false);
                if (t.theToken == tokenAlpha) {
                    AppendToken();
                    return Lex.current.theToken = kTokenHashName;
                }
            }
            return code;
        default:
            NextToken(&Lex.current, true);
            return code;
        }
    }
}

OSErr StartGetAToken(int16_t options) {
    Lex.options = options;
    Lex.next = 0;
    Lex.current = TokenRec{};
    Lex.current.theToken = kTokenStart;
    const OSErr r = TokenizeInit(true);
    // After an unclosed literal the tokens before it are still in the list, so the scan starts
    // although the error is returned. Other errors leave current at kTokenEnd.
    if (r == 0 || r == kErrTokenizerBase + badDelim) GetAToken();
    else Lex.current = EndToken(kTokenEnd);
    return r;
}

OSErr ResetGetAToken(int16_t index) {
    // The index counts raw tokens in the current list. Under kLexContinue earlier tokens may have
    // been overwritten by a refill, so going back is refused.
    if (Lex.options & kLexContinue) return kErrScannerRewind;
    Lex.next = static_cast<int16_t>(std::clamp<int32_t>(index, 0, Lex.block.tokenCount));
    // Also drops a tab run that is still being counted down.
    Lex.current.theToken = kTokenNone;
    return 0;
}

// The buffer must hold 256 bytes and already be terminated. With 250 characters present and a
// token of 10, five are copied and 1 is returned.
int16_t AppendToString(char* text, const TokenRec& token) {
    const size_t have = std::strlen(text);
    const size_t room = have < 255 ? 255 - have : 0;
    const size_t len = token.length > 0 && token.position ? static_cast<size_t>(token.length) : 0;
    const size_t n = std::min(len, room);
    std::memcpy(text + have, token.position, n);
    text[have + n] = 0;
    return n < len ? 1 : 0;
}

// Unlike AppendToString, a token that does not fit is left out whole rather than cut.
int16_t TokenToString(char* text, const TokenRec& token) {
    text[0] = 0;
    if (token.length > 0 && token.length < 256 && token.position) {
        std::memcpy(text, token.position, static_cast<size_t>(token.length));
        text[token.length] = 0;
    }
    return 1;
}

// Tests the current token first, so nothing is read if it already matches. The tokens passed over
// are collected in text, the one found is not; white space that GetAToken skips is missing there.
// Returns 0 at the end or on an error.
int16_t SkipToToken(int16_t code, char* text) {
    while (Lex.current.theToken != code) {
        if (text) AppendToString(text, Lex.current);
        if (GetAToken() < 0) return 0;
    }
    return 1;
}

// Afterwards the current token is the first one with a different code; the result tells whether at
// least one was skipped.
int16_t SkipToken(int16_t code, char* text) {
    int16_t skipped = 0;
    while (Lex.current.theToken == code) {
        if (text) AppendToString(text, Lex.current);
        GetAToken();
        skipped = 1;
    }
    return skipped;
}

// Learns the separator's token code by tokenizing that one character, so it agrees with what a
// scan will produce: a comma gives 45. On failure decimalToken keeps its former value.
OSErr InitGetAToken() {
    if (!LexKeyControl.index && InitKeywords(&LexKeyControl, 2004) != 0) return 1;
    char point[2] = {DecimalPointChar(), 0};
    TokenRec list[1];
    // The trial run uses the global state, so a scan in progress is put aside and restored before
    // every return that follows. The cleared options select our own tokenizer.
    const LexRec saved = Lex;
    Lex = LexRec{};
    Lex.block.source = point;
    Lex.block.sourceLength = 1;
    Lex.block.tokenList = list;
    Lex.block.tokenLength = 1;
    OSErr r = TokenizeInit(true);
    if (r == 0 && Lex.block.tokenCount == 1) decimalToken = list[0].theToken;
    Lex = saved;
    return r;
}
