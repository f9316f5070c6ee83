// NumberFormatter.cpp - the number formatter over icu::DecimalFormat.
//
// ICU's DecimalFormat parses leniently unless told otherwise (its default parse mode is lenient), so every
// rebuilt format is set strict at once. Symbols (signs, exponent) live in a DecimalFormatSymbols copy owned
// by the format; they are set on a copy and adopted back.
#include "toolbox/intl/NumberFormatter.h"

#include "toolbox/intl/Locales.h"

#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/numfmt.h>

#include <cmath>

namespace {

// Decimal leaves the switch for the shared return, so a style value outside the four named ones
// also formats as a decimal.
UNumberFormatStyle ICUStyle(NumberFormatterStyle style)
{
    switch (style) {
    case kNumberFormatterCurrencyStyle: return UNUM_CURRENCY;
    case kNumberFormatterPercentStyle: return UNUM_PERCENT;
    case kNumberFormatterScientificStyle: return UNUM_SCIENTIFIC;
    case kNumberFormatterDecimalStyle: break;
    }
    return UNUM_DECIMAL;
}

// Yields a format that Rebuild can use without a null check. createInstance promises just a
// NumberFormat, so the cast has to prove that a DecimalFormat came back before the pattern and
// symbol calls can be used on it.
std::unique_ptr<icu::DecimalFormat> MakeFormat(const icu::Locale& locale, NumberFormatterStyle style)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> nf(icu::NumberFormat::createInstance(locale, ICUStyle(style), status));
    auto* df = dynamic_cast<icu::DecimalFormat*>(nf.get());
    if (U_FAILURE(status) || df == nullptr) {
        // Every locale ICU knows falls back to root data, so this only happens without ICU data at all.
        status = U_ZERO_ERROR;
        auto fallback = std::make_unique<icu::DecimalFormat>(icu::UnicodeString(u"#,##0.###"), status);
        return fallback;
    }
    // df and nf point to the same object, so nf gives up ownership before df takes it; otherwise
    // the object would be deleted twice. On the fallback path nf keeps ownership and frees
    // whatever ICU returned.
    nf.release();
    return std::unique_ptr<icu::DecimalFormat>(df);
}

}  // namespace

// An empty identifier is resolved here and stored by name, so a later change of the current locale
// does not move a formatter that already exists.
NumberFormatter::NumberFormatter(std::string_view localeID, NumberFormatterStyle style)
    : locale_(localeID.empty() ? CurrentLocaleIdentifier() : std::string(localeID)), style_(style)
{
    Rebuild();
}

// Defined here because the header only forward-declares DecimalFormat, and unique_ptr needs the
// complete type to delete it.
NumberFormatter::~NumberFormatter() = default;

void NumberFormatter::SetStyle(NumberFormatterStyle style)
{
    style_ = style;
    pattern_.reset();   // a new style brings the locale's pattern for it
    Rebuild();
}

// Replaces the ICU format and applies the stored settings again. The order matters: a pattern
// overwrites digit limits and grouping, and a currency brings its own fraction digits, so the
// explicit properties go last and win over both. Anything set on format_ without also being stored
// in a member is lost here.
void NumberFormatter::Rebuild()
{
    format_ = MakeFormat(LocaleFromIdentifier(locale_), style_);
    format_->setLenient(lenient_);
    if (pattern_) {
        UErrorCode status = U_ZERO_ERROR;
        format_->applyPattern(ToICU(*pattern_), status);
    }
    if (currency_) {
        UErrorCode status = U_ZERO_ERROR;
        // setCurrency wants a zero-terminated code.
        icu::UnicodeString code = ToICU(*currency_);
        format_->setCurrency(code.getTerminatedBuffer(), status);
    }
    ApplySymbols();
    ApplyProperties();
}

// Applies the stored signs and exponent symbol together. The copy starts from the format's present
// symbols, so the ones not overridden keep the locale's values, and with nothing overridden the
// format is left alone.
void NumberFormatter::ApplySymbols()
{
    if (!minus_ && !plus_ && !exponent_)
        return;
    icu::DecimalFormatSymbols symbols(*format_->getDecimalFormatSymbols());
    if (minus_)
        symbols.setSymbol(icu::DecimalFormatSymbols::kMinusSignSymbol, ToICU(*minus_));
    if (plus_)
        symbols.setSymbol(icu::DecimalFormatSymbols::kPlusSignSymbol, ToICU(*plus_));
    if (exponent_)
        symbols.setSymbol(icu::DecimalFormatSymbols::kExponentialSymbol, ToICU(*exponent_));
    format_->setDecimalFormatSymbols(symbols);
}

// An empty optional means the property was not set by the caller, and the value from the pattern,
// locale or currency stays in force.
void NumberFormatter::ApplyProperties()
{
    // Integer limits: maximum before minimum so that a raised minimum is not clamped by an old maximum.
    if (maxInt_)
        format_->setMaximumIntegerDigits(*maxInt_);
    if (minInt_)
        format_->setMinimumIntegerDigits(*minInt_);
    if (maxFrac_)
        format_->setMaximumFractionDigits(*maxFrac_);
    if (minFrac_)
        format_->setMinimumFractionDigits(*minFrac_);
    if (maxFrac_ && minFrac_ && *maxFrac_ < *minFrac_)
        format_->setMaximumFractionDigits(*maxFrac_);   // the last limit set wins, as on the platform
    if (alwaysDecimal_)
        format_->setDecimalSeparatorAlwaysShown(*alwaysDecimal_);
    if (groupingSize_)
        format_->setGroupingSize(*groupingSize_);
    if (grouping_)
        format_->setGroupingUsed(*grouping_);
}

// These setters act twice: the member keeps the value for the next Rebuild, and the call on
// format_ makes it effective now without rebuilding.
void NumberFormatter::SetMinimumIntegerDigits(int n) { minInt_ = n; format_->setMinimumIntegerDigits(n); }
void NumberFormatter::SetMaximumIntegerDigits(int n) { maxInt_ = n; format_->setMaximumIntegerDigits(n); }
void NumberFormatter::SetMinimumFractionDigits(int n) { minFrac_ = n; format_->setMinimumFractionDigits(n); }
void NumberFormatter::SetMaximumFractionDigits(int n) { maxFrac_ = n; format_->setMaximumFractionDigits(n); }
// The getters ask the live format rather than the optionals, so they also answer for limits that
// came from the pattern or the currency.
int NumberFormatter::MinimumIntegerDigits() const { return format_->getMinimumIntegerDigits(); }
int NumberFormatter::MaximumIntegerDigits() const { return format_->getMaximumIntegerDigits(); }
int NumberFormatter::MinimumFractionDigits() const { return format_->getMinimumFractionDigits(); }
int NumberFormatter::MaximumFractionDigits() const { return format_->getMaximumFractionDigits(); }

void NumberFormatter::SetAlwaysShowsDecimalSeparator(bool on)
{
    alwaysDecimal_ = on;
    format_->setDecimalSeparatorAlwaysShown(on);
}

void NumberFormatter::SetGroupingSize(int n)
{
    groupingSize_ = n;
    format_->setGroupingSize(n);
}

void NumberFormatter::SetUsesGroupingSeparator(bool on)
{
    grouping_ = on;
    format_->setGroupingUsed(on);
}

// Unlike the optional properties, leniency has no unset state: Rebuild passes lenient_ to each new
// format, so the choice survives changes of style, pattern and currency.
void NumberFormatter::SetLenient(bool on)
{
    lenient_ = on;
    format_->setLenient(on);
}

bool NumberFormatter::UsesGroupingSeparator() const { return format_->isGroupingUsed(); }

// Going from US dollars to yen, for example, takes the default from two fraction digits to none,
// unless the caller has set fraction limits.
void NumberFormatter::SetCurrencyCode(std::u16string_view code)
{
    currency_ = std::u16string(code);
    Rebuild();   // the currency also decides the default fraction digits; explicit ones are applied again
}

std::u16string NumberFormatter::CurrencyCode() const
{
    const char16_t* code = format_->getCurrency();
    return code ? std::u16string(code) : std::u16string();
}

// The same format object writes and reads numbers, so a changed sign affects parsing as well as
// output.
void NumberFormatter::SetMinusSign(std::u16string_view sign)
{
    minus_ = std::u16string(sign);
    ApplySymbols();
}

void NumberFormatter::SetPlusSign(std::u16string_view sign)
{
    plus_ = std::u16string(sign);
    ApplySymbols();
}

void NumberFormatter::SetExponentSymbol(std::u16string_view symbol)
{
    exponent_ = std::u16string(symbol);
    ApplySymbols();
}

namespace {
// Copies the symbol out, so the result stays valid when a later setter or Rebuild replaces the
// format's symbols.
std::u16string Symbol(const icu::DecimalFormat& format, icu::DecimalFormatSymbols::ENumberFormatSymbol which)
{
    return FromICU(format.getDecimalFormatSymbols()->getConstSymbol(which));
}
}  // namespace

std::u16string NumberFormatter::MinusSign() const
{
    return Symbol(*format_, icu::DecimalFormatSymbols::kMinusSignSymbol);
}
std::u16string NumberFormatter::PlusSign() const
{
    return Symbol(*format_, icu::DecimalFormatSymbols::kPlusSignSymbol);
}
std::u16string NumberFormatter::ExponentSymbol() const
{
    return Symbol(*format_, icu::DecimalFormatSymbols::kExponentialSymbol);
}
// ICU keeps separate separators for money, which a locale may define differently from the plain
// ones, so the style decides which symbol is reported.
std::u16string NumberFormatter::DecimalSeparator() const
{
    icu::DecimalFormatSymbols::ENumberFormatSymbol which = style_ == kNumberFormatterCurrencyStyle
        ? icu::DecimalFormatSymbols::kMonetarySeparatorSymbol : icu::DecimalFormatSymbols::kDecimalSeparatorSymbol;
    return Symbol(*format_, which);
}
std::u16string NumberFormatter::GroupingSeparator() const
{
    icu::DecimalFormatSymbols::ENumberFormatSymbol which = style_ == kNumberFormatterCurrencyStyle
        ? icu::DecimalFormatSymbols::kMonetaryGroupingSeparatorSymbol
        : icu::DecimalFormatSymbols::kGroupingSeparatorSymbol;
    return Symbol(*format_, which);
}

// Written from the live format, so it reflects digit limits and grouping set since, and can differ
// from the text given to SetPattern.
std::u16string NumberFormatter::Pattern() const
{
    icu::UnicodeString pattern;
    format_->toPattern(pattern);
    return FromICU(pattern);
}

bool NumberFormatter::SetPattern(std::u16string_view pattern)
{
    UErrorCode status = U_ZERO_ERROR;
    // The pattern is tried on a copy, so a malformed one leaves both format_ and pattern_ as they
    // were.
    icu::DecimalFormat probe(*format_);
    probe.applyPattern(ToICU(pattern), status);
    if (U_FAILURE(status))
        return false;
    pattern_ = std::u16string(pattern);
    // Rebuilding puts explicit properties back on top of the new pattern: with a maximum of one
    // fraction digit set earlier, "0.000" still writes one digit.
    Rebuild();
    return true;
}

// ICU rounds half to even by default, so with at most two fraction digits 0.125 becomes "0.12".
std::u16string NumberFormatter::StringFromNumber(double value) const
{
    // A NaN has no sign to show: the NaN of 0/0 carries the sign bit, and ICU would write it "-NaN".
    if (std::isnan(value))
        value = std::fabs(value);
    icu::UnicodeString out;
    format_->format(value, out);
    return FromICU(out);
}

// Neither *range nor *value is written until the parse has succeeded, so a caller can try again
// with the same range after a failure.
bool NumberFormatter::GetValue(std::u16string_view text, TextRange* range, double* value) const
{
    // The negative tests must come before the casts, since a negative int32_t turned into size_t
    // becomes a huge number.
    if (range == nullptr || value == nullptr || range->location < 0 || range->length < 0
        || static_cast<size_t>(range->location) + static_cast<size_t>(range->length) > text.size())
        return false;
    // The text is cut at the end of the range but keeps what lies before it, so ICU's positions
    // are positions in text too. For "ab12.5kg" with location 2 and length 4, ICU sees "ab12.5",
    // starts at 2 and stops at 6.
    icu::UnicodeString source = ToICU(text.substr(0, static_cast<size_t>(range->location + range->length)));
    icu::ParsePosition pos(range->location);
    icu::Formattable result;
    format_->parse(source, result, pos);
    // ICU reports failure through the error index; an index that has not moved means that no
    // number was read, as with an empty range.
    if (pos.getErrorIndex() >= 0 || pos.getIndex() == range->location)
        return false;
    UErrorCode status = U_ZERO_ERROR;
    // ICU may return a whole number as an integer Formattable; getDouble converts it.
    double number = result.getDouble(status);
    if (U_FAILURE(status))
        return false;
    // The end index becomes a length again: 6 - 2 = 4 in the example above.
    range->length = pos.getIndex() - range->location;
    *value = number;
    return true;
}

// GetValue shrinks the range to what it read, so a shorter length means leftover text: "12abc" has
// five units, two are read, and the result is false. The local number keeps *value unchanged in
// that case.
bool NumberFormatter::NumberFromString(std::u16string_view text, double* value) const
{
    TextRange range{0, static_cast<int32_t>(text.size())};
    double number = 0;
    if (!GetValue(text, &range, &number) || range.length != static_cast<int32_t>(text.size()))
        return false;
    *value = number;
    return true;
}
