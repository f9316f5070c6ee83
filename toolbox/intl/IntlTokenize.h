// IntlTokenize.h - the system tokenizer: cuts text of the system script into tokens of the Script
// Manager's token types under a token block's settings (literal and comment delimiters, escape code,
// decimal code, digits inside identifiers, token and string lists).
//
// Token records and blocks are working records that live in the caller's memory during one call; their
// pointer fields are native pointers (no stored layout constrains them).
#pragma once

#include "toolbox/Types.h"
#include "toolbox/memory/Handles.h"

using TokenType = int16_t;

// Token types (the Script Manager's numbering).
enum : TokenType {
    tokenUnknown = 0,
    tokenWhite = 1,
    tokenLeftLit = 2,
    tokenRightLit = 3,
    tokenAlpha = 4,
    tokenNumeric = 5,
    tokenNewLine = 6,
    tokenLeftComment = 7,
    tokenRightComment = 8,
    tokenLiteral = 9,
    tokenEscape = 10,
    tokenRealNum = 12,
    tokenLeftParen = 16,
    tokenRightParen = 17,
    tokenLeftBracket = 18,
    tokenRightBracket = 19,
    tokenLeftCurly = 20,
    tokenRightCurly = 21,
    tokenPlus = 24,
    tokenMinus = 25,
    tokenAsterisk = 26,
    tokenDivide = 27,
    tokenPlusMinus = 28,
    tokenSlash = 29,
    tokenBackSlash = 30,
    tokenLess = 31,
    tokenGreat = 32,
    tokenEqual = 33,
    tokenLessEqual2 = 34,     // <=
    tokenGreatEqual2 = 36,    // >=
    token2Equal = 38,         // ==
    tokenColonEqual = 39,     // :=
    tokenLessGreat = 41,      // <>
    tokenExclamEqual = 42,    // !=
    tokenExclam = 43,
    tokenTilde = 44,
    tokenComma = 45,
    tokenPeriod = 46,
    token2Quote = 51,
    token1Quote = 52,
    tokenSemicolon = 53,
    tokenPercent = 54,
    tokenCaret = 55,
    tokenUnderline = 56,
    tokenAmpersand = 57,
    tokenAtSign = 58,
    tokenBar = 59,
    tokenQuestion = 60,
    tokenPi = 61,
    tokenRoot = 62,
    tokenSigma = 63,
    tokenIntegral = 64,
    tokenMicro = 65,
    tokenColon = 68,
    tokenHash = 69,
    tokenDollar = 70,
    tokenNoBreakSpace = 71,
    delimPad = -2,            // an unused delimiter, comment or escape slot
};

// IntlTokenize results.
enum : int16_t {
    tokenOK = 0,          // the source is used up
    tokenOverflow = 1,    // the token list is full
    stringOverflow = 2,   // the string list is full
    badDelim = 3,         // the source ends inside a literal or comment
    badEnding = 4,        // the source ends inside a character (a lone lead byte)
    tokenFailed = 5,      // the block is unusable (no token list, negative lengths)
};

struct TokenRec {
    TokenType theToken;
    char* position;           // first byte of the token in the source
    int32_t length;           // bytes
    int32_t stringPosition;   // with doString: byte offset of the token's length-prefixed copy in the string list
};

struct TokenBlock {
    char* source;
    int32_t sourceLength;
    TokenRec* tokenList;
    int32_t tokenLength;      // capacity in tokens
    int32_t tokenCount;
    char* stringList;
    int32_t stringLength;     // capacity in bytes
    int32_t stringCount;      // bytes used
    Boolean doString;         // also copy each token's text into the string list
    Boolean doAppend;         // add to the tokens already in the list; otherwise start it empty
    Boolean doAlphanumeric;   // digits after a letter stay in the identifier
    Boolean doNest;           // comments nest
    TokenType leftDelims[2];
    TokenType rightDelims[2];
    TokenType leftComment[4];   // two openers of two tokens each (the second of a pair delimPad: one token)
    TokenType rightComment[4];
    TokenType escapeCode;
    TokenType decimalCode;
    Handle itlResource;       // the 'itl4' the caller found; the tables are built in
    int32_t reserved[8];
};

// Tokenizes the block's source into its token list from the list's current end (doAppend) or start.
// Bytes are the system script's (Mac Roman, or Shift-JIS when the system script is Japanese). On
// tokenOverflow the tokens that fit are in the list and the caller continues after the last of them.
int16_t IntlTokenize(TokenBlock* block);
