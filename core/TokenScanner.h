// TokenScanner.h - the token scanner: a tokenizer cuts a text into raw tokens (the system tokenizer over
// 'itl4', or our own), and GetAToken assembles from them the tokens callers see: numbers with decimal
// separator and exponent, identifiers and function names, tab runs, "#" names.
//
// The whole state is the one global Lex: one text at a time; a scan inside a scan saves and restores it.
// Before StartGetAToken the caller sets Lex.block.source/sourceLength, tokenList/tokenLength and
// tokenCount = 0; the text and the list stay in place during the scan (kLexTabsToSpaces changes the text).
#pragma once

#include "toolbox/intl/IntlTokenize.h"

#include <cstdint>

enum LexOptions : int16_t {
    kLexKeepWhite = 0x0001,
    kLexTabTokens = 0x0002,
    kLexTabsToSpaces = 0x0004,
    kLexHashNames = 0x0008,
    kLexSkipUnknown = 0x0010,
    kLexIdentifiers = 0x0020,
    kLexEscape = 0x0040,
    kLexSingleQuoted = 0x0100,
    kLexDoubleQuoted = 0x0200,
    kLexContinue = 0x0400,
    kLexSystemTokenizer = 0x0800,
    kLexAdjacentParen = 0x1000,
    kLexAlphanumeric = 0x2000,
    kLexSlashComments = 0x4000,
};

// Codes of the scanner's own (beside the tokenizer's token types).
constexpr int16_t kTokenEnd = -6;
constexpr int16_t kTokenNone = -1;
constexpr int16_t kTokenNumber = 12;
constexpr int16_t kTokenStart = 127;
constexpr int16_t kTokenExponentNumber = 200;
constexpr int16_t kTokenFunctionName = 202;
constexpr int16_t kTokenHashName = 203;
constexpr int16_t kTokenTabRun = 206;
constexpr int16_t kTokenPound = 209;

constexpr OSErr kErrScannerRewind = 2401;
constexpr OSErr kErrTokenizerBase = 2410;   // + the tokenizer's result

struct LexRec {
    int16_t options = 0;
    int16_t next = 0;
    TokenRec current{};   // theToken: the code the last GetAToken returned; stringPosition: tab count
    TokenBlock block{};
};

extern LexRec Lex;
extern int16_t decimalToken;   // token code of the locale's decimal point (46 ".", 45 ",")

OSErr InitGetAToken();                  // 0, 1 without the keyword table, or the tokenizer's error
OSErr StartGetAToken(int16_t options);  // 0 or 2410 + r; reads the first token
int16_t GetAToken();
OSErr ResetGetAToken(int16_t index);    // 0, or 2401 under kLexContinue
int16_t SkipToToken(int16_t code, char* text);
int16_t SkipToken(int16_t code, char* text);
int16_t AppendToString(char* text, const TokenRec& token);   // 1 when cut at 255 characters
int16_t TokenToString(char* text, const TokenRec& token);    // "" for 256 bytes or more; 1

OSErr TokenizeInit(bool fresh);
void NextToken(TokenRec* token, bool advance);
int16_t TabCheck(TokenRec* token);
int16_t GetAnIdent();
int16_t GetANumber();
void AppendToken();
int16_t OurIntlTokenize(TokenBlock* block);
bool IsDBCSLeadByte(const char* text, int32_t index, int32_t length);
bool isrelational(char ch);
