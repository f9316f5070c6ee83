// CellFormat.h - the 16-bit number and date format code that cells, axes and chart parts store next to
// their values, and the 32-bit format extra (the Windows locale id of a currency format, 0 = current).
//
// Number formats (bit 15 clear):
//   bits 0-6   fraction digits (scientific styles: digits after the integer digits); ignored by style 0
//   bit 7      general: the whole code is taken as 0; texts longer than 6 characters are redone as 0x0D03
//   bits 8-11  NumberStyle
//   bit 12     group the integer digits (groups of 3)
//   bit 14     negatives in parentheses
// Date formats (bit 15 set): bits 8-11 DateStyle, bits 12-14 TimeStyle, digits byte ignored. Both styles
// 0 means short date with the locale's medium time. The value is seconds since 1904-01-01 00:00:00 local.
#pragma once

#include <cstdint>

using CellFormat = uint16_t;
using FormatExtra = uint32_t;

enum NumberStyle : uint16_t {
    kNumStyleGeneral = 0,
    kNumStyleCurrency = 1,
    kNumStylePercent = 2,
    kNumStyleScientific = 3,
    kNumStyleScientific3 = 4,
    kNumStyleFixed = 6,
    kNumStyleScientificX10 = 13,
    kNumStyleScientific3X10 = 14,
};

enum DateStyle : uint16_t {
    kDateStyleNone = 0,
    kDateStyleShort = 1,
    kDateStyleLong = 2,
    kDateStyleFull = 3,
    kDateStyleMedium = 4,
    kDateStyleAbbreviated = 5,
    kDateStyleDayMonthYear = 6,
    kDateStyleDayMonth = 7,
    kDateStyleMonthYear = 8,
    kDateStyleYear = 9,
    kDateStyleMonthName = 10,
    kDateStyleMonthAbbrev = 11,
    kDateStyleWeekday = 12,
    kDateStyleWeekdayAbbrev = 13,
    kDateStyleShortAlt = 14,
    kDateStyleNoneAlt = 15,
};

enum TimeStyle : uint16_t {
    kTimeStyleNone = 0,
    kTimeStyleShort12 = 1,
    kTimeStyleMedium12 = 2,
    kTimeStyleShort24 = 3,
    kTimeStyleMedium24 = 4,
    kTimeStyleMinSec = 5,
    kTimeStyleMedium = 6,
    kTimeStyleNoneAlt = 7,
};

constexpr CellFormat kFormatDateBit = 0x8000;
constexpr CellFormat kFormatGeneralBit = 0x0080;
constexpr CellFormat kFormatGroupingFlag = 0x1000;
constexpr CellFormat kFormatParensFlag = 0x4000;
constexpr CellFormat kFormatFallback = 1551;        // 0x060F: fixed, 15 digits
constexpr CellFormat kFormatGeneralLong = 0x0D03;   // scientific x10, 3 digits

constexpr bool IsDateFormat(CellFormat f) { return (f & kFormatDateBit) != 0; }
constexpr int FormatDigits(CellFormat f) { return f & 0x7F; }
constexpr int FormatNumberStyle(CellFormat f) { return (f >> 8) & 0x0F; }
constexpr int FormatDateStyle(CellFormat f) { return (f >> 8) & 0x0F; }
constexpr int FormatTimeStyle(CellFormat f) { return (f >> 12) & 0x07; }
