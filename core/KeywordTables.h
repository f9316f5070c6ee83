// KeywordTables.h - keyword tables over string-list resources, and the token strings of the tokenizer.
//
// A keyword table maps the text of a token to its keyword number (its 1-based position in a 'STR#') by
// binary search over a sorted index, and a keyword number back to its text. The index is a 'STRx' of the
// same id when one exists, else built in memory: count entries of 4 bytes {int16 offset of the string
// from the start of the 'STR#' data, int16 keyword number}, sorted by the strings' text in the system
// script's sort order. Resource data stays big-endian in memory; in-memory indexes are machine order and
// told apart by the builtIndex flag.
#pragma once

#include "toolbox/Types.h"
#include "toolbox/memory/Handles.h"

constexpr OSErr kErrKeywords = 2998;

struct KeywordTableRec {
    Handle index;        // 'STRx' resource or an index built in memory
    Handle strings;      // the 'STR#' resource
    int16_t resID = 0;
    bool builtIndex = false;   // index built here (machine order), not a resource
};

// The system's keyword tables.
extern KeywordTableRec LexKeyControl;       // 'STR#' 2004 scanner keywords
extern KeywordTableRec CanonKeyControl;     // 'STR#' 2005 number-format keywords
extern KeywordTableRec formulaKeyControl;   // 'STR#' 2091 formula keywords and function names

OSErr InitKeywords(KeywordTableRec* table, int16_t resID);
OSErr DestroyKeywords(KeywordTableRec* table);
OSErr KeyLoadCheck(KeywordTableRec* table);
// Keyword number of a text of len bytes (a token's text); 0 for an empty text, one longer than 255
// bytes, or no keyword.
int16_t TokenKeyword(KeywordTableRec* table, const char* text, int32_t len);
int16_t ResKeyword(KeywordTableRec* table, ConstStr255Param text);
// The keyword's text as a C string (buf of 256 bytes); 2998 and "" when unknown.
OSErr GetKeyString(KeywordTableRec* table, char* buf, int16_t keyword);
// A new machine-order index for a 'STR#' handle, sorted; null when memory runs out.
Handle IndexSTRs(Handle strList);

// Token strings: the untoken table of 'itl4' 0 (int16 table length, int16 last token code, one int16
// offset per code from the table's start, then length-prefixed Mac Roman strings).
extern Handle hTokenStrings;
OSErr SKeyInit();                // always 0
Handle InitTokenStrings();       // a copy of the table, or null
OSErr GetIUTokenString(char* buf, int16_t code);        // C string (Mac Roman); "" when unknown; 0
int16_t CatIUTokenString(char* str, int16_t code);      // appends; 1
int16_t CatUTF8TokenString(char* str, int16_t code);    // appends the UTF-8 form; 1
void ConvertToUTF8String(unsigned char* pstr);          // Mac Roman -> UTF-8 in place, at most 255 bytes
