// NumberFormat.h - formatting a number or a date by its CellFormat (NewFormatANumber), the plain general
// number writer (GetGeneralString and its steps over a decimal record), and the locale records the
// engine reads at start-up from the international resources 'itl0', 'itl1' and 'itl4' (id 0).
#pragma once

#include "core/CellFormat.h"
#include "toolbox/ByteOrder.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/intl/ScriptManager.h"
#include "toolbox/memory/Handles.h"

#include <cstdint>

// Status codes.
enum : OSErr {
    kErrFormatTextTooLong = 2320,
    kErrNumberTooWide = 2321,
    kErrNumberParts = 2997,
};

// Writes value in format (and extra, the LCID of a currency) into out (256 bytes) as zero-terminated
// UTF-8; 0. A text needing more than 255 bytes leaves out empty. When outString is given it receives a
// new CFString of the text (the caller releases it). Never fails: a date that cannot be shown falls back
// to format 1551, a number text to 1551 and then to "NAN".
OSErr NewFormatANumber(const double* value, char* out, CellFormat format, FormatExtra extra, CFStringRef* outString);

// A decimal record as the numerics library's double-to-decimal conversion makes it:
// value = (sgn ? -1 : 1) * digits (read as an integer) * 10^exp.
struct DecimalRecord {
    uint8_t sgn = 0;       // 1 for negative
    int16_t exp = 0;
    uint8_t length = 0;    // digit count
    char text[37] = {};    // ASCII digits ('N' for NaN, 'I' for an infinity)
};
// The record of x with up to digits significant digits (floating style), trailing digits kept.
void Num2Dec(double x, int digits, DecimalRecord* d);

OSErr GetGeneralString(char* out, const double* value);   // zero-terminated
void RoundGeneral(DecimalRecord* d);
int16_t UnPadGeneral(DecimalRecord* d);                    // 1 when the number is zero
OSErr GetEGeneral(char* out, const DecimalRecord* d);
OSErr GetIGeneral(char* out, const DecimalRecord* d);

// Decimal digits of |n| into out, right-aligned with zeros to width (at most 4) when pad; 2321 with out
// empty when they do not fit.
OSErr GetNumberString(char* out, int16_t n, int16_t width, bool pad);

// Number-parts character index (1 to 30) as a zero-terminated string of one or two bytes; 2997, out
// empty, for another index. NPartsEString: the exponent marker for sign < 0, > 0 or 0 (unsigned).
OSErr NPartsString(char* out, int16_t index);
OSErr NPartsEString(char* out, int16_t sign);

// ConditionPString: length-prefixed -> zero-terminated in place, then ConditionCString. ConditionCString:
// removes trailing characters with codes <= 32, then leading blanks; 0.
OSErr ConditionPString(unsigned char* s);
OSErr ConditionCString(char* s);

// 'itl0' record (Intl0Rec, toolbox/intl/ScriptManager.h), stored form: its version word is big-endian.
inline int16_t Intl0Version(const Intl0Rec& r) {
    return ReadBE16(reinterpret_cast<const uint8_t*>(&r.intl0Vers));
}

// 'itl1' record: 7 day names then 12 month names of 16 bytes each (length-prefixed in the resource;
// zero-terminated and trimmed in Intl1Stuff), then the long-date fields.
constexpr Size kIntl1DaysOffset = 0;
constexpr Size kIntl1MonthsOffset = 7 * 16;
constexpr Size kIntl1MinSize = 19 * 16;

// 'itl4' number parts (172 bytes): version word; 31 two-byte characters indexed from 1 (8 plus,
// 9 minus, 10 thousands separator, 14 decimal point); then the positive, negative and unsigned exponent
// markers, each a count word and up to 10 two-byte characters; then the alternate digits and 20 reserved.
constexpr Size kNPartsSize = 172;
enum : int16_t { kNPartsPlus = 8, kNPartsMinus = 9, kNPartsThousands = 10, kNPartsDecimalPoint = 14 };

extern Handle Intl0Stuff;          // copy of 'itl0' 0, list separator ";" when it would equal thousands ","
extern Handle Intl1Stuff;          // copy of 'itl1' 0, names made C strings
extern bool gIsMetric;
extern uint8_t NParts[kNPartsSize];

OSErr InitFormats();    // gIsMetric from 'itl0'; 1 when the resource is missing
OSErr MyFormatInit();   // format keyword table, Intl0Stuff, Intl1Stuff; 2000 when one is missing
OSErr NPartsInit();     // NParts from 'itl4'; 2997 when missing
