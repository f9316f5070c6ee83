// CellText.h - the texts of number and date cells in the sheet text, and date-format recognition.
//
// Numbers are written as C's "%.15lg" writes them in the C locale (15 significant digits, trailing
// zeros dropped, exponent form below 1e-4 and from 1e15). Dates are "month/day/year hour:minute:second"
// without leading zeros, milliseconds dropped. Serial dates count days: in the 1900 system day 1 is
// 1 January 1900 and day 60 is the 29 February 1900 that workbooks have always carried; in the 1904
// system day 0 is 1 January 1904. The fraction of a day is the time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace cellpump {

// Longest text AppendNumber or AppendDate writes.
constexpr size_t kMaxCellNumberText = 40;

// Writes the "%.15lg" text of value at out; returns the end.
char* FormatNumber(double value, char* out);

// True when text is already what FormatNumber writes for the number it stands for: plain decimal
// with at most 15 significant digits, no leading or trailing zeros, no exponent, and a decimal
// exponent from -4 to 14. (Any decimal of at most 15 digits survives the trip through a double and
// back to 15 digits unchanged, so such a text can be copied without parsing and formatting it.)
bool IsNumberTextAsFormatted(std::string_view text);

struct DateParts {
    int64_t year = 0;
    int month = 0;   // 1..12
    int day = 0;     // 1..31; 0 only for serial 0 of the 1900 system ("1/0/1900")
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// Splits a serial date into its parts; false for a value no calendar date stands for (NaN, infinite,
// or beyond year 9999 either way).
bool DateUnpack(double serial, bool uses1904, DateParts& parts);

// Writes the date text of serial at out and returns the end; a value DateUnpack refuses is written
// as a number instead.
char* FormatDate(double serial, bool uses1904, char* out);

// Built-in number format ids that are dates or times: 14-22, 45-47, and the East Asian date ids
// 27-36 and 50-58.
bool IsBuiltInDateFormat(uint32_t formatId);

// A format code is a date or time format when it holds d, m, y, h or s (any case) outside quoted
// text, bracketed parts ([Red], [$-409], [h] counts as elapsed hours and is a time), and escapes
// (\x, _x padding, *x fill).
bool IsDateFormatCode(std::string_view code);

}  // namespace cellpump
