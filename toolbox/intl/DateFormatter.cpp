// DateFormatter.cpp - the date formatter over icu::SimpleDateFormat.
#include "toolbox/intl/DateFormatter.h"

#include "toolbox/intl/Locales.h"

#include <unicode/datefmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

namespace {

constexpr double kUnixToAbsolute = 978307200.0;   // seconds from 1970-01-01 to 2001-01-01, both UTC

icu::DateFormat::EStyle ICUStyle(DateFormatterStyle style)
{
    switch (style) {
    case kDateFormatterShortStyle: return icu::DateFormat::kShort;
    case kDateFormatterMediumStyle: return icu::DateFormat::kMedium;
    case kDateFormatterLongStyle: return icu::DateFormat::kLong;
    case kDateFormatterFullStyle: return icu::DateFormat::kFull;
    case kDateFormatterNoStyle: break;
    }
    return icu::DateFormat::kNone;
}

// The locale's pattern for a date and time style pair, no-break spaces made plain.
std::u16string StylePattern(const icu::Locale& locale, DateFormatterStyle dateStyle, DateFormatterStyle timeStyle)
{
    if (dateStyle == kDateFormatterNoStyle && timeStyle == kDateFormatterNoStyle)
        return {};
    std::unique_ptr<icu::DateFormat> df(
        icu::DateFormat::createDateTimeInstance(ICUStyle(dateStyle), ICUStyle(timeStyle), locale));
    auto* sdf = dynamic_cast<icu::SimpleDateFormat*>(df.get());
    if (sdf == nullptr)
        return {};
    icu::UnicodeString pattern;
    sdf->toPattern(pattern);
    std::u16string out = FromICU(pattern);
    for (char16_t& c : out)
        if (c == u'\u00A0' || c == u'\u202F')
            c = u' ';
    return out;
}

}  // namespace

DateFormatter::DateFormatter(std::string_view localeID, DateFormatterStyle dateStyle, DateFormatterStyle timeStyle)
    : locale_(localeID.empty() ? CurrentLocaleIdentifier() : std::string(localeID)),
      dateStyle_(dateStyle), timeStyle_(timeStyle)
{
    UErrorCode status = U_ZERO_ERROR;
    format_ = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString(), LocaleFromIdentifier(locale_), status);
    format_->setLenient(false);
    RebuildPattern();
}

DateFormatter::~DateFormatter() = default;

void DateFormatter::SetDateStyle(DateFormatterStyle style)
{
    dateStyle_ = style;
    RebuildPattern();
}

void DateFormatter::SetTimeStyle(DateFormatterStyle style)
{
    timeStyle_ = style;
    RebuildPattern();
}

void DateFormatter::RebuildPattern()
{
    pattern_ = StylePattern(LocaleFromIdentifier(locale_), dateStyle_, timeStyle_);
    format_->applyPattern(ToICU(pattern_));
}

void DateFormatter::SetPattern(std::u16string_view pattern)
{
    pattern_ = std::u16string(pattern);
    format_->applyPattern(ToICU(pattern_));
}

void DateFormatter::SetLenient(bool on)
{
    format_->setLenient(on);
}

bool DateFormatter::IsLenient() const
{
    return format_->isLenient();
}

bool DateFormatter::SetTimeZone(std::string_view zoneID)
{
    std::unique_ptr<icu::TimeZone> zone(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(icu::StringPiece(zoneID.data(),
                                                                                   static_cast<int32_t>(zoneID.size())))));
    icu::UnicodeString id;
    zone->getID(id);
    if (id == icu::UnicodeString(UCAL_UNKNOWN_ZONE_ID))
        return false;
    format_->adoptTimeZone(zone.release());
    return true;
}

std::u16string DateFormatter::StringFromDate(CFAbsoluteTime date) const
{
    if (pattern_.empty())
        return {};
    icu::UnicodeString out;
    format_->format((date + kUnixToAbsolute) * 1000.0, out);
    return FromICU(out);
}

bool DateFormatter::GetDate(std::u16string_view text, TextRange* range, CFAbsoluteTime* date) const
{
    if (range == nullptr || date == nullptr || pattern_.empty() || range->location < 0 || range->length < 0
        || static_cast<size_t>(range->location) + static_cast<size_t>(range->length) > text.size())
        return false;
    icu::UnicodeString source = ToICU(text.substr(0, static_cast<size_t>(range->location + range->length)));
    icu::ParsePosition pos(range->location);
    UDate when = format_->parse(source, pos);
    if (pos.getErrorIndex() >= 0 || pos.getIndex() == range->location)
        return false;
    range->length = pos.getIndex() - range->location;
    *date = when / 1000.0 - kUnixToAbsolute;
    return true;
}

bool DateFormatter::DateFromString(std::u16string_view text, CFAbsoluteTime* date) const
{
    TextRange range{0, static_cast<int32_t>(text.size())};
    CFAbsoluteTime when = 0;
    if (!GetDate(text, &range, &when) || range.length != static_cast<int32_t>(text.size()))
        return false;
    *date = when;
    return true;
}
