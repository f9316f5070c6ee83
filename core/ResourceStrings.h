// ResourceStrings.h - interface strings of the application's resources as UTF-8, the keyboard default
// font remembered at start-up, and the choice of a legacy encoding for raw bytes of unknown origin.
//
// Resource strings are Mac Roman (Mac Japanese in the Japanese edition). A UTF-8 length-prefixed string
// is a length byte and at most 255 bytes; buffers receiving one are 256 bytes.
#pragma once

#include "toolbox/Types.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/intl/TextEncoding.h"
#include "toolbox/memory/Handles.h"

// String index (1-based) of 'STR#' listId as a UTF-8 length-prefixed string; "" when missing, empty or
// longer than 255 bytes in UTF-8.
void QVGetIndString(unsigned char* out, int16_t listId, int16_t index);
// 'STR ' resId as a new locked handle holding a UTF-8 length-prefixed string (size = length + 1); null
// when the resource is missing or memory runs out.
Handle QVGetString(int16_t resId);

extern int16_t gOriginalFont;
extern int16_t gOriginalFontScript;
ScriptCode InitKeyboardDefaultFont(int16_t fontFamily);
int16_t GetOrigFont();
ScriptCode DefaultFontScript();
void UseKeyboardDefaultFont();

TextEncoding GetBestEncodingForText(const uint8_t* bytes, uint32_t length);
TextEncoding SniffTextForBestNonMacRomanEncoding(const uint8_t* bytes, uint32_t length, bool* trusted,
                                                 uint32_t* features);
uint32_t CountTextChars(CFStringRef string);   // UTF-16 units of value 64 or more
TextEncoding MacRomanOrShiftJIS(const uint8_t* bytes, uint32_t length);

// The corner points of a rotated element's rectangle: three points (vertical, horizontal) and two
// extents. The element's rotation is bits 18-19 of its flags (0x40000 a quarter turn of 90 degrees,
// 0x80000 of -90 degrees, 0xC0000 a half turn); its bounds are top, left, bottom, right in large
// coordinates. The element code passes its flags and bounds (the element record lies above this module).
struct RotatedCorners {
    int32_t v1, h1, v2, h2, v3, h3;
    int32_t extent1, extent2;
};
int32_t SetRotate(uint32_t flags, int32_t top, int32_t left, int32_t bottom, int32_t right, RotatedCorners* out);
