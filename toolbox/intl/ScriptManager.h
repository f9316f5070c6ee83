// ScriptManager.h - the Script Manager and Text Utilities calls: the script of a font and of the
// application, international resources, double-byte character tests, text comparison by the system
// script's sort order, and length-prefixed string equality.
//
// Two scripts exist here: Roman (Mac Roman bytes) and Japanese (Shift-JIS bytes). The system script is
// Japanese when the current locale's language is Japanese, else Roman; a font's script is Japanese when its
// plain face covers Japanese.
#pragma once

#include "toolbox/Types.h"
#include "toolbox/intl/TextEncoding.h"
#include "toolbox/memory/Handles.h"

enum : ScriptCode {
    smRoman = 0,
    smJapanese = 1,
    smUnicodeScript = 0x7E,
    smSystemScript = -1,
    smCurrentScript = -2,
};

// CharacterByteType results.
enum : int16_t {
    smSingleByte = 0,
    smFirstByte = -1,
    smLastByte = 1,
    smMiddleByte = 2,
};

ScriptCode FontToScript(int16_t fontNumber);
ScriptCode GetApplicationScript();
ScriptCode GetSystemScript();   // what smSystemScript stands for

// The byte type of textBuf[textOffset] in script's encoding: single-byte, or the first or last byte of a
// double-byte character (Shift-JIS lead bytes 0x81-0x9F and 0xE0-0xFC, read from the start of the text).
int16_t CharacterByteType(const char* textBuf, int16_t textOffset, ScriptCode script);
// True when byte is a Shift-JIS lead byte in the Japanese script (never in Roman).
bool IsDoubleByteLeadByte(uint8_t byte, ScriptCode script);

// Bytes of the system script compared by its sort order (ICU collation of the current locale, case and
// diacritics significant): CompareText gives -1, 0 or 1; IdenticalText 0 when identical, else 1. The sort
// order handle (an 'itl2') is accepted for the calls' shape and not read: ICU holds the order.
int16_t CompareText(const void* aPtr, const void* bPtr, int16_t aLen, int16_t bLen, Handle itl2Handle);
int16_t IdenticalText(const void* aPtr, const void* bPtr, int16_t aLen, int16_t bLen, Handle itl2Handle);

// Length-prefixed Mac Roman strings: equal (case and diacritics significant or not, as asked); RelString
// orders them (-1, 0, 1) in the platform's simple order of their folded forms.
Boolean EqualString(ConstStr255Param str1, ConstStr255Param str2, Boolean caseSensitive, Boolean diacSensitive);
int16_t RelString(ConstStr255Param str1, ConstStr255Param str2, Boolean caseSensitive, Boolean diacSensitive);

// The date cache of the date and time reading calls: 256 16-bit entries, cleared by InitDateCache.
struct DateCacheRecord {
    int16_t hidden[256];
};
OSErr InitDateCache(DateCacheRecord* theCache);
