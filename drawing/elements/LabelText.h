// LabelText.h - the text records of chart labels, the in-text codes of label texts and the measurement of
// label text.
//
// | function / record                                 | status    | built by                 |
// |---------------------------------------------------|-----------|--------------------------|
// | LabelTextRec, GetLabelRecord, StripUniCharCodes,  | built     |                          |
// | StripCodes, StripBlanks, CalcTextSize,            |           |                          |
// | OffsetLabel, DefaultScriptPercent, FindWords      |           |                          |
//
// A label's text lives outside its element slot, as one item of its element table's text list, keyed by a
// 16-bit key (the TextElement's labelTextId; labelTable names the table). The item is a LabelTextRec header
// followed by the UTF-8 text exactly as given (in-text codes included) and a zero byte: 21 bytes more than
// the text.
//
// In-text codes: "|" or "\" followed by "+" (superscript), "-" (subscript), "=" (normal), "r" (line break),
// a digit d (script size 10 d percent; the first digit code counts, 0 sets nothing), "|" or "\" (that
// character itself); any other second character leaves both characters as they are. A code character at
// the very end is dropped.
#pragma once

#include "drawing/core/ElementTable.h"

#include <cstdint>
#include <string_view>

#pragma pack(push, 2)
// Header of a label text record; the text follows at offset 20. Units: 1/256 point.
struct LabelTextRec {
    int32_t width;        //  0 width of the laid-out text
    int32_t height;       //  4 (ascent + descent) x line count
    int32_t ascent;       //  8 line ascent
    int32_t descent;      // 12 line descent
    int16_t textLength;   // 16 UTF-8 bytes of the stored text; 0 when empty or not valid UTF-8
    int16_t lineCount;    // 18 at least 1
};
#pragma pack(pop)
static_assert(sizeof(LabelTextRec) == 20);

constexpr int32_t kLabelTextHeaderSize = 20;

// Code bytes written by the code strippers, one per unit of the plain text (the caller clears them).
enum : uint8_t {
    kCodeScriptMask = 0x03,    // 0 normal, 1 superscript, 2 subscript
    kCodeSuperscript = 1,
    kCodeSubscript = 2,
    kCodeLineBreak = 0x04,     // a break code before this character (breaks not turned into carriage returns)
    kCodeWordStart = 0x08,
};

// A new handle with a copy of the label's text record; the caller disposes of it. A character symbol
// (kDrawingTypeSymbol) gets a 22-byte record built from its one character. Null when the label has no
// record (no table, no text list or no item under its key) or memory runs out.
Handle GetLabelRecord(const ElementRec* element);

// Strips the in-text codes from length UTF-16 units of text: writes the plain text, ended by a zero unit,
// to plain (room for length + 1 units) and one code byte per plain unit to codes (room for length bytes,
// cleared by the caller); percent receives the script size in percent (1..100). With breaksAsChars a break
// code becomes a carriage return (13); otherwise it marks the next output unit with kCodeLineBreak.
// codeCount bounds the code array: plain units at or past it get no code byte (they stay plain), as a label's
// fixed 256-entry array needs. Returns 1.
int16_t StripUniCharCodes(const UniChar* text, int32_t length, UniChar* plain, uint8_t* codes, int16_t* percent,
                          bool breaksAsChars, int32_t codeCount = INT32_MAX);

// The same for a byte string in the current port font's script, one code byte per plain byte (room for
// length + 1 bytes of plain text, length code bytes): in the Japanese script only "|" starts a code, and a
// double-byte character passes whole, neither of its bytes read as a code. Returns 1.
int16_t StripCodes(const char* text, int32_t length, char* plain, uint8_t* codes, int16_t* percent,
                   bool breaksAsChars);

// Shortens *length while the text's last byte is a space or a carriage return.
void StripBlanks(const char* text, int16_t* length);

// The script size percent of a text without a digit code: 100 under preference option bit 0x8, else the
// configured percent; 0 or above 100 gives 100.
int16_t DefaultScriptPercent();

// Sets the current port's text font, size and face from the attributes and measures the UTF-8 text as one
// line through the label word wrapper: its width and its height (ascent plus descent, each with the
// wrapper's one unit) in 1/256 point. Returns the QuickDraw descent of the font in points. A text that is
// not valid UTF-8 leaves both outputs unset.
int16_t CalcTextSize(std::string_view text, const TextElement* attributes, int32_t* width, int32_t* height);

// Marks the first byte of every word of text[0, length) with kCodeWordStart in codes (length bytes). Words
// are runs of letters and digits (any byte at or above 0x80 counts as a letter), runs of blanks, or one other
// character; the walk takes the word at an offset, marks its start and goes on one byte after its end.
void FindWords(const char* text, int32_t length, uint8_t* codes);

// Moves a label: its bounds, defining rectangle and anchor point, by (h, v) large-coordinate units.
void OffsetLabel(ElementRec* element, int32_t h, int32_t v);
