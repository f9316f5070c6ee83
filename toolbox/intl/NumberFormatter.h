// NumberFormatter.h - locale number formatting and strict parsing over ICU, with the behaviour of the
// platform's number formatter of the 10.4 generation: decimal, currency, percent and scientific styles,
// integer and fraction digit limits, grouping, currency code, signs, exponent symbol and patterns.
//
// A formatter belongs to one locale (an ICU/POSIX identifier such as "en_US"; "" is the process's current
// locale). Changing the style rebuilds the locale's pattern for that style and then applies again every
// property that was set explicitly, so the order of the setters does not matter. Parsing is never lenient:
// the text must match the pattern's affixes, separators and grouping, and a parse that must read the whole
// text fails when anything is left over.
//
// Texts are UTF-16 (std::u16string), the unit of the platform's strings.
#pragma once

#include "toolbox/cf/CFLocale.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <unicode/uversion.h>

// Style values are the platform's (NSNumberFormatter... / kCFNumberFormatter...Style).
enum NumberFormatterStyle : int16_t {
    kNumberFormatterDecimalStyle = 1,
    kNumberFormatterCurrencyStyle = 2,
    kNumberFormatterPercentStyle = 3,
    kNumberFormatterScientificStyle = 4,
};

// A range of UTF-16 units: the part of a text to read, and on return the part that was read.
struct TextRange {
    int32_t location = 0;
    int32_t length = 0;
};

U_NAMESPACE_BEGIN
class DecimalFormat;
U_NAMESPACE_END

class NumberFormatter {
public:
    explicit NumberFormatter(std::string_view localeID = {},
                             NumberFormatterStyle style = kNumberFormatterDecimalStyle);
    // The formatter of a Core Foundation locale (null: the current locale).
    explicit NumberFormatter(CFLocaleRef locale, NumberFormatterStyle style = kNumberFormatterDecimalStyle)
        : NumberFormatter(locale ? CFStringToUTF8(CFLocaleGetIdentifier(locale)) : std::string(), style) {}
    ~NumberFormatter();
    NumberFormatter(const NumberFormatter&) = delete;
    NumberFormatter& operator=(const NumberFormatter&) = delete;

    const std::string& LocaleIdentifier() const { return locale_; }
    NumberFormatterStyle Style() const { return style_; }
    void SetStyle(NumberFormatterStyle style);

    void SetMinimumIntegerDigits(int n);
    void SetMaximumIntegerDigits(int n);
    void SetMinimumFractionDigits(int n);
    void SetMaximumFractionDigits(int n);
    int MinimumIntegerDigits() const;
    int MaximumIntegerDigits() const;
    int MinimumFractionDigits() const;
    int MaximumFractionDigits() const;
    void SetAlwaysShowsDecimalSeparator(bool on);
    void SetGroupingSize(int n);
    void SetUsesGroupingSeparator(bool on);
    bool UsesGroupingSeparator() const;

    // ISO 4217 code; the locale's separators and symbol placement stay, only the currency changes.
    void SetCurrencyCode(std::u16string_view code);
    std::u16string CurrencyCode() const;
    void SetMinusSign(std::u16string_view sign);
    void SetPlusSign(std::u16string_view sign);
    void SetExponentSymbol(std::u16string_view symbol);
    std::u16string MinusSign() const;
    std::u16string PlusSign() const;
    std::u16string ExponentSymbol() const;
    std::u16string DecimalSeparator() const;
    std::u16string GroupingSeparator() const;

    // The pattern in ICU's (non-localized) syntax, "#,##0.###" and the like. Setting one replaces the
    // style's pattern until the style is set again; false when the pattern is malformed (nothing changes).
    std::u16string Pattern() const;
    bool SetPattern(std::u16string_view pattern);

    // Lenient parsing accepts near misses (missing affixes, misplaced grouping); off unless set.
    void SetLenient(bool on);
    bool IsLenient() const { return lenient_; }

    std::u16string StringFromNumber(double value) const;

    // Reads a number from text within *range. On success *range becomes the part read and *value the
    // number (a percent text gives its fraction: "12.5%" is 0.125); false when nothing could be read.
    bool GetValue(std::u16string_view text, TextRange* range, double* value) const;
    // Reads the whole text: false when any unit is left over.
    bool NumberFromString(std::u16string_view text, double* value) const;

private:
    void Rebuild();
    void ApplyProperties();
    void ApplySymbols();

    std::string locale_;
    NumberFormatterStyle style_;
    std::unique_ptr<icu::DecimalFormat> format_;
    bool lenient_ = false;
    // Properties set explicitly, applied again whenever the style's pattern is rebuilt.
    std::optional<int> minInt_, maxInt_, minFrac_, maxFrac_, groupingSize_;
    std::optional<bool> alwaysDecimal_, grouping_;
    std::optional<std::u16string> currency_, minus_, plus_, exponent_, pattern_;
};
