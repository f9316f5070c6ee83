// DateFormatter.h - locale date and time formatting and strict parsing over ICU, with the behaviour of
// the platform's date formatter of the 10.4 generation: date and time styles none/short/medium/long/full,
// the pattern read and set, and reading a date from part of a text.
//
// Dates are absolute times: seconds since 2001-01-01 00:00:00 UTC (the platform's CFAbsoluteTime). They
// are shown in the formatter's time zone, the process's own unless one is set.
//
// Setting a style rebuilds the pattern from the locale's patterns for the date and time styles. Patterns
// made from styles have their no-break spaces (U+00A0, U+202F, which recent locale data puts before the
// AM/PM marker) turned into plain spaces, so that dates typed with ordinary spaces read back and texts
// show as users type them. With both styles none and no pattern, every date formats as the empty text.
#pragma once

#include "toolbox/intl/NumberFormatter.h"   // TextRange

#include <memory>
#include <string>
#include <string_view>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class SimpleDateFormat;
U_NAMESPACE_END

using CFAbsoluteTime = double;   // seconds since 2001-01-01 00:00:00 UTC

// Style values are the platform's (kCFDateFormatter...Style).
enum DateFormatterStyle : int16_t {
    kDateFormatterNoStyle = 0,
    kDateFormatterShortStyle = 1,
    kDateFormatterMediumStyle = 2,
    kDateFormatterLongStyle = 3,
    kDateFormatterFullStyle = 4,
};

class DateFormatter {
public:
    explicit DateFormatter(std::string_view localeID = {},
                           DateFormatterStyle dateStyle = kDateFormatterNoStyle,
                           DateFormatterStyle timeStyle = kDateFormatterNoStyle);
    // The formatter of a Core Foundation locale (null: the current locale).
    explicit DateFormatter(CFLocaleRef locale, DateFormatterStyle dateStyle = kDateFormatterNoStyle,
                           DateFormatterStyle timeStyle = kDateFormatterNoStyle)
        : DateFormatter(locale ? CFStringToUTF8(CFLocaleGetIdentifier(locale)) : std::string(), dateStyle, timeStyle) {}
    ~DateFormatter();
    DateFormatter(const DateFormatter&) = delete;
    DateFormatter& operator=(const DateFormatter&) = delete;

    const std::string& LocaleIdentifier() const { return locale_; }
    DateFormatterStyle DateStyle() const { return dateStyle_; }
    DateFormatterStyle TimeStyle() const { return timeStyle_; }
    void SetDateStyle(DateFormatterStyle style);
    void SetTimeStyle(DateFormatterStyle style);

    // The pattern in the Unicode date-field syntax ("h:mm:ss a M/d/yy"); "" when none.
    const std::u16string& Pattern() const { return pattern_; }
    void SetPattern(std::u16string_view pattern);

    // An Olson time zone id ("UTC", "Europe/Berlin"); false, and nothing changes, for an unknown id.
    bool SetTimeZone(std::string_view zoneID);

    // Lenient parsing accepts out-of-range fields (30 February) and loose separators; off unless set.
    void SetLenient(bool on);
    bool IsLenient() const;

    // The date whose fields a text read leaves unsaid take (the platform's default date): a month name
    // alone read with a default in 2024 is that month of 2024. Without one they are the fields of
    // 1970-01-01 00:00:00 in the formatter's time zone.
    void SetDefaultDate(CFAbsoluteTime date);
    void ClearDefaultDate();

    std::u16string StringFromDate(CFAbsoluteTime date) const;

    // Reads a date from text starting at range->location, within *range. On success *range becomes the
    // part read (which may end before the range does) and *date the date read.
    bool GetDate(std::u16string_view text, TextRange* range, CFAbsoluteTime* date) const;
    // Reads the whole text: false when any unit is left over.
    bool DateFromString(std::u16string_view text, CFAbsoluteTime* date) const;

private:
    void RebuildPattern();
    struct DigitsForm;
    // The text of date written from the calendar's fields with ASCII digits, where the pattern holds only
    // numeric fields, the AM/PM marker and literals and the formatter was seen to write its probe dates
    // the same way; false otherwise (then the formatter writes it).
    bool DigitsText(double millis, std::u16string* text) const;
    void ForgetDigitsForm();

    std::string locale_;
    DateFormatterStyle dateStyle_;
    DateFormatterStyle timeStyle_;
    std::u16string pattern_;
    std::unique_ptr<icu::SimpleDateFormat> format_;
    mutable std::unique_ptr<DigitsForm> digits_;   // built on the first date written, dropped on a change
    bool hasDefaultDate_ = false;
    CFAbsoluteTime defaultDate_ = 0;
};
