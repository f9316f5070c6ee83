// TextEncoding.h - 32-bit text encoding values and the byte <-> UTF-16 codecs behind CFString and the
// Text Encoding Converter: Mac Roman, Mac Japanese, Shift-JIS, US-ASCII, ISO Latin 1, the one-byte Windows
// code pages 1250 to 1258 and DOS code pages 437 and 850, UTF-8 and UTF-16.
//
// Encoding value layout (the platform's): bits 0-15 base encoding, bits 16-25 variant, bits 26-31 format.
// UTF-8 is the Unicode base 0x0100 with format 2: 0x08000100. CFStringEncoding uses the same numbers.
//
// Mac Roman is the standard public 256-entry mapping (0xDB is the euro sign, 0xF0 the private-use U+F8FF),
// so every byte round-trips. Mac Japanese is Shift-JIS with the Mac single bytes: 0x5C YEN SIGN, 0x80
// REVERSE SOLIDUS, 0xA0 NO-BREAK SPACE, 0xFD COPYRIGHT, 0xFE TRADE MARK, 0xFF HORIZONTAL ELLIPSIS (decoded
// only; U+2026 encodes as the double-byte 0x8163). Its double-byte table is ICU's Windows-31J table: JIS
// X 0208 plus the NEC and IBM rows; the Mac-only symbol rows 0x85-0x86 and 0xEB-0xED are not mapped.
// Shift-JIS (0x0A01) uses the same double-byte table with ASCII single bytes; 0x80, 0xA0 and 0xFD-0xFF
// are invalid in it. The Windows code pages other than 1252 and the DOS ones are ICU's tables of them: a byte
// a Windows code page leaves unassigned stands for the C1 control of its value, as in 1252 (U+FFFD where ICU
// gives no character).
#pragma once

#include "toolbox/Types.h"

#include <cstddef>
#include <string>
#include <string_view>

using TextEncoding = UInt32;
using TextEncodingBase = UInt32;
using TextEncodingVariant = UInt32;
using TextEncodingFormat = UInt32;
using ScriptCode = SInt16;
using LangCode = SInt16;
using RegionCode = SInt16;

enum : TextEncoding {
    kTextEncodingMacRoman = 0,
    kTextEncodingMacJapanese = 1,
    kTextEncodingUnicodeDefault = 0x0100,   // UTF-16, platform byte order unless a byte-order mark says
    kTextEncodingISOLatin1 = 0x0201,
    kTextEncodingDOSLatinUS = 0x0400,          // code page 437
    kTextEncodingDOSLatin1 = 0x0410,           // code page 850
    kTextEncodingWindowsLatin1 = 0x0500,       // code page 1252
    kTextEncodingWindowsLatin2 = 0x0501,       // 1250, central European
    kTextEncodingWindowsCyrillic = 0x0502,     // 1251
    kTextEncodingWindowsGreek = 0x0503,        // 1253
    kTextEncodingWindowsLatin5 = 0x0504,       // 1254, Turkish
    kTextEncodingWindowsHebrew = 0x0505,       // 1255
    kTextEncodingWindowsArabic = 0x0506,       // 1256
    kTextEncodingWindowsBalticRim = 0x0507,    // 1257
    kTextEncodingWindowsVietnamese = 0x0508,   // 1258
    kTextEncodingUS_ASCII = 0x0600,
    kTextEncodingShiftJIS = 0x0A01,
    kTextEncodingUnknown = 0xFFFF,
    kTextEncodingDefaultVariant = 0,
    kTextEncodingDefaultFormat = 0,
    kUnicode16BitFormat = 0,
    kUnicodeUTF8Format = 2,
    kTextEncodingUTF8 = 0x08000100,         // CreateTextEncoding(0x0100, 0, kUnicodeUTF8Format)
};

// Script, language and region codes are the Script Manager's (0 Roman, 1 Japanese, 0x7E Unicode; language
// 0 English, 11 Japanese); the aliases may be declared again there. The "don't care" values are ours.
enum : SInt16 {
    kTextScriptDontCare = -128,
    kTextLanguageDontCare = -128,
    kTextRegionDontCare = -128,
};

enum : OSStatus {
    kTextUnsupportedEncodingErr = -8738,
    kTextMalformedInputErr = -8739,
    kTextUndefinedElementErr = -8740,
    kTECMissingTableErr = -8745,
    kTECBufferBelowMinimumSizeErr = -8769,
    kTECOutputBufferFullStatus = -8785,
    kTECPartialCharErr = -8783,
};

TextEncoding CreateTextEncoding(TextEncodingBase base, TextEncodingVariant variant, TextEncodingFormat format);
TextEncodingBase GetTextEncodingBase(TextEncoding encoding);
TextEncodingVariant GetTextEncodingVariant(TextEncoding encoding);
TextEncodingFormat GetTextEncodingFormat(TextEncoding encoding);

// Script and font name -> encoding. Scripts 0 (Roman) and 1 (Japanese) are known; the font name, when
// given, is ignored. Others fail with paramErr and leave the result unchanged.
OSStatus UpgradeScriptInfoToTextEncoding(ScriptCode script, LangCode language, RegionCode region,
                                         ConstStr255Param fontName, TextEncoding* encoding);
// Encoding -> script: Mac Roman, ASCII and Latin 1 give Roman; Mac Japanese and Shift-JIS Japanese;
// Unicode gives smUnicodeScript. Output pointers may be null; fontName, when given, becomes "".
OSStatus RevertTextEncodingToScriptInfo(TextEncoding encoding, ScriptCode* script, LangCode* language,
                                        Str255 fontName);

namespace toolbox_intl {

// True when the codecs below handle the encoding.
bool IsEncodingSupported(TextEncoding encoding);

// Strict decoding: false (out unchanged) when a byte sequence is invalid or unmapped. UTF-16 without a
// byte-order mark is read in the machine's byte order; an odd byte count fails. A leading UTF-8 or
// UTF-16 byte-order mark is kept as U+FEFF unless stripBOM.
bool DecodeText(TextEncoding encoding, const uint8_t* bytes, size_t length, std::u16string& out,
                bool stripBOM = false);

// Encodes text; a character the encoding cannot hold is replaced by lossByte, or fails the call (false,
// out unchanged) when lossByte is 0. The text is put into composed form first for the 8-bit and
// Japanese encodings, so "e" + combining acute encodes as one Mac Roman byte. UTF-16 is written in
// machine byte order without a byte-order mark unless withBOM.
bool EncodeText(TextEncoding encoding, std::u16string_view text, std::string& out, uint8_t lossByte = 0,
                bool withBOM = false);

// Encodes one character (a full code point); false when the encoding has no form for it.
bool EncodeChar(TextEncoding encoding, char32_t c, std::string& out);

// UTF-8 <-> UTF-16 helpers for code that holds std::string text.
std::u16string UTF16FromUTF8(std::string_view text);   // invalid sequences become U+FFFD
std::string UTF8FromUTF16(std::u16string_view text);   // unpaired surrogates become U+FFFD

// Mac Roman byte <-> Unicode (for tests and tables).
char16_t MacRomanToUnicode(uint8_t byte);

// True for a byte that starts a Shift-JIS double-byte code (0x81-0x9F, 0xE0-0xFC).
bool IsSJISLead(uint8_t byte);

// Bytes of the UTF-8 sequence a lead byte starts (1-4); 1 for a byte that cannot start one.
size_t UTF8SequenceLength(uint8_t lead);

}  // namespace toolbox_intl
