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

// ---- The keyboard script ----
// The script the keyboard types in: the system script until KeyScript changes it. Both scripts here are
// installed, so the keyboard switches between Roman and Japanese.
//
// KeyScript takes a script code (the force bit, smKeyForceKeyScriptMask, may be set: every switch here
// is forced) or one of the verbs below. An uninstalled script, and the verbs that act on keyboard
// layouts, input methods or text direction within a script (which this toolbox does not keep), change
// nothing.
enum : int16_t {
    smKeyNextScript = -1,      // the next installed script, round
    smKeySysScript = -2,       // the system script
    smKeySwapScript = -3,      // the script the keyboard had before the last switch
    smKeyRoman = -17,          // the Roman script
    smKeyForceKeyScriptMask = 1 << 7,
};
void KeyScript(int16_t code);
// Script Manager variables by selector: smKeyScript answers the keyboard script; others answer 0.
enum : int16_t { smKeyScript = 22 };
int32_t GetScriptManagerVariable(int16_t selector);
// A script's variables: smScriptAppFond answers the application font family (1 for every script: the
// text layout's font fallback draws what that family lacks); smScriptAppFondSize answers that family in the
// high 16 bits and its preferred size (12 points) in the low 16; others answer 0.
enum : int16_t { smScriptAppFond = 12, smScriptAppFondSize = 80 };
int32_t GetScriptVariable(ScriptCode script, int16_t selector);
// The system's line direction: 0 left to right (the start-up value), -1 right to left.
int16_t GetSysDirection();
void SetSysDirection(int16_t direction);

// International resources, by number: 'itl0' (number formats and separators), 'itl1' (day and month
// names, long dates), 'itl2' (sort order), 'itl4' (tokenizer tables), 'itl5' (encoding data).
// GetIntlResource answers the system script's resource of that type: id 0 for Roman, 16384 for Japanese
// (the script's base id), falling back to id 0 when the script has none of its own; null when there is
// none (or for another number), with ResError's code. The handle is a resource (the caller does not
// dispose of it) and holds the data as stored: multi-byte fields big-endian, no flipper runs for these types.
Handle GetIntlResource(int16_t theID);

#pragma pack(push, 2)
// 'itl0': separators, currency and date/time formats (stored form; intl0Vers big-endian).
struct Intl0Rec {
    char decimalPt, thousSep, listSep;
    char currSym1, currSym2, currSym3;
    uint8_t currFmt, dateOrder, shrtDateFmt;
    char dateSep;
    uint8_t timeCycle, timeFmt;
    char mornStr[4], eveStr[4];
    char timeSep;
    char time1Suff, time2Suff, time3Suff, time4Suff, time5Suff, time6Suff, time7Suff, time8Suff;
    uint8_t metricSys;
    int16_t intl0Vers;          // high byte the region code, low byte the version
};
static_assert(sizeof(Intl0Rec) == 32);

// 'itl1': day and month names as length-prefixed strings of up to 15 bytes, long date settings.
struct Intl1Rec {
    unsigned char days[7][16];   // Sunday first
    unsigned char months[12][16];
    uint8_t suppressDay, lngDateFmt, dayLeading0, abbrLen;
    char st0[4], st1[4], st2[4], st3[4], st4[4];
    int16_t intl1Vers;
    int16_t localRtn[1];
};
static_assert(sizeof(Intl1Rec) == 332);
#pragma pack(pop)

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
