// DateFormatter.cpp - the date formatter over icu::SimpleDateFormat.
#include "toolbox/intl/DateFormatter.h"

#include "toolbox/intl/Locales.h"

#include <cstring>
#include <vector>

#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/dtfmtsym.h>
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
    // The empty pattern stands for "no format": StringFromDate and GetDate test for it before they
    // use the formatter.
    if (dateStyle == kDateFormatterNoStyle && timeStyle == kDateFormatterNoStyle)
        return {};
    std::unique_ptr<icu::DateFormat> df(
        icu::DateFormat::createDateTimeInstance(ICUStyle(dateStyle), ICUStyle(timeStyle), locale));
    // The pattern can be read from a SimpleDateFormat but not from its base class. A null df casts
    // to null as well, so one test covers both cases; df keeps the ownership.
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

// The pattern as pieces written from the calendar's fields: the formatter itself takes microseconds a date,
// most of them formatting each field's digits through a number formatter.
struct DateFormatter::DigitsForm {
    // The four hour kinds differ in range: kHour12 is 1-12, kHour23 0-23, kHour11 0-11 and kHour24
    // 1-24.
    enum Kind : uint8_t { kLiteral, kYear, kMonth, kDay, kHour12, kHour23, kHour11, kHour24, kMinute, kSecond, kAmPm };
    struct Piece {
        Kind kind;
        uint8_t count;          // pattern letters: the least digits; 2 for a year, its last two digits
        std::u16string text;    // a literal's text
    };
    // Set once the probe dates have matched. A form that stays unusable is kept all the same, so
    // the attempt is not repeated for each date.
    bool usable = false;
    std::vector<Piece> pieces;
    std::u16string am, pm;
    // Write moves this calendar's time although it is const, so one formatter must not write dates
    // on two threads at once.
    std::unique_ptr<icu::Calendar> calendar;   // the formatter's, with its zone

    // The pieces of a pattern; false when it holds a field other than the numeric ones and the marker.
    bool Read(const std::u16string& pattern)
    {
        for (size_t i = 0; i < pattern.size();) {
            const char16_t c = pattern[i];
            if (c == u'\'') {
                // A quoted literal, a doubled quote inside it or standing alone being one quote.
                std::u16string literal;
                if (i + 1 < pattern.size() && pattern[i + 1] == u'\'') {
                    literal = u"'";
                    i += 2;
                } else {
                    size_t j = i + 1;
                    // Collects up to the closing quote: 'o''clock' gives o'clock, the doubled
                    // quote being stepped over by the extra ++j.
                    for (; j < pattern.size(); ++j) {
                        if (pattern[j] != u'\'')
                            literal.push_back(pattern[j]);
                        else if (j + 1 < pattern.size() && pattern[j + 1] == u'\'') {
                            literal.push_back(u'\'');
                            ++j;
                        } else
                            break;
                    }
                    if (j >= pattern.size())
                        return false;   // an open quote: left to the formatter
                    i = j + 1;
                }
                AddLiteral(literal);
                continue;
            }
            // ASCII letters outside quotes are fields; any other character, non-ASCII ones
            // included, stands for itself.
            if ((c < u'a' || c > u'z') && (c < u'A' || c > u'Z')) {
                AddLiteral(std::u16string(1, c));
                ++i;
                continue;
            }
            size_t j = i;
            while (j < pattern.size() && pattern[j] == c)
                ++j;
            const size_t count = j - i;
            Kind kind;
            switch (c) {
            case u'y': kind = kYear; break;
            case u'M': kind = kMonth; break;
            case u'd': kind = kDay; break;
            case u'h': kind = kHour12; break;
            case u'H': kind = kHour23; break;
            case u'K': kind = kHour11; break;
            case u'k': kind = kHour24; break;
            case u'm': kind = kMinute; break;
            case u's': kind = kSecond; break;
            case u'a': kind = kAmPm; break;
            default: return false;
            }
            // Longer runs mean something other than plain digits: MMM is a month name, for
            // example. So "M/d/yy" is taken, while "MMM d" is refused and left to the formatter.
            if (count > 4 || (kind == kMonth && count > 2) || (kind == kYear && count == 3) ||
                (kind == kAmPm && count > 3) || (kind != kYear && kind != kMonth && kind != kAmPm && count > 2))
                return false;
            pieces.push_back({kind, static_cast<uint8_t>(count), {}});
            i = j;
        }
        return true;
    }
    void AddLiteral(const std::u16string& literal)
    {
        // Joins neighbouring literals, so the comma and the space of ", " become one piece and are
        // written with one append.
        if (!pieces.empty() && pieces.back().kind == kLiteral)
            pieces.back().text += literal;
        else
            pieces.push_back({kLiteral, 0, literal});
    }

    // The text of an instant (milliseconds since 1970 UTC); false when the calendar cannot place it.
    bool Write(double millis, std::u16string* text) const
    {
        // ICU calls do nothing once status holds a failure, so the single test after the last get
        // covers them all.
        UErrorCode status = U_ZERO_ERROR;
        calendar->setTime(millis, status);
        const int32_t year = calendar->get(UCAL_YEAR, status);
        // ICU counts months from 0.
        const int32_t month = calendar->get(UCAL_MONTH, status) + 1;
        const int32_t day = calendar->get(UCAL_DATE, status);
        const int32_t hour = calendar->get(UCAL_HOUR_OF_DAY, status);
        const int32_t minute = calendar->get(UCAL_MINUTE, status);
        const int32_t second = calendar->get(UCAL_SECOND, status);
        // Refused before text is touched; the caller then has the formatter write this date.
        if (U_FAILURE(status) || year < 1 || year > 99999)
            return false;
        text->clear();
        // Writes value, which must not be negative, with at least least digits. The digits come
        // out lowest first and are then read backwards: 5 with least 2 gives "05". The do loop
        // runs once even for 0, so that 0 still gets a digit.
        auto number = [text](int32_t value, int least) {
            char digits[12];
            int n = 0;
            do {
                digits[n++] = static_cast<char>('0' + value % 10);
                value /= 10;
            } while (value > 0);
            for (int k = n; k < least; ++k)
                text->push_back(u'0');
            while (n > 0)
                text->push_back(static_cast<char16_t>(digits[--n]));
        };
        for (const Piece& p : pieces) {
            switch (p.kind) {
            case kLiteral: *text += p.text; break;
            case kYear:
                // 2005 gives "05" for yy; with yyyy the year 987 gives "0987".
                if (p.count == 2) number(year % 100, 2);
                else number(year, p.count);
                break;
            case kMonth: number(month, p.count); break;
            case kDay: number(day, p.count); break;
            // Hours 0 and 12 both show as 12, and 13 as 1.
            case kHour12: number(hour % 12 == 0 ? 12 : hour % 12, p.count); break;
            case kHour23: number(hour, p.count); break;
            case kHour11: number(hour % 12, p.count); break;
            case kHour24: number(hour == 0 ? 24 : hour, p.count); break;
            case kMinute: number(minute, p.count); break;
            case kSecond: number(second, p.count); break;
            case kAmPm: *text += hour < 12 ? am : pm; break;
            }
        }
        return true;
    }
};

DateFormatter::DateFormatter(std::string_view localeID, DateFormatterStyle dateStyle, DateFormatterStyle timeStyle)
    : locale_(localeID.empty() ? CurrentLocaleIdentifier() : std::string(localeID)),
      dateStyle_(dateStyle), timeStyle_(timeStyle)
{
    UErrorCode status = U_ZERO_ERROR;
    // Starts with an empty pattern; RebuildPattern below puts in the one for the styles.
    format_ = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString(), LocaleFromIdentifier(locale_), status);
    format_->setLenient(false);
    RebuildPattern();
}

// Defined here because the header only declares DigitsForm and SimpleDateFormat, and unique_ptr
// needs the complete types to delete them.
DateFormatter::~DateFormatter() = default;

// Must be called after any change of pattern or time zone: the form holds pieces read from the old
// pattern and a calendar with the old zone. DigitsText builds a new one at the next date.
void DateFormatter::ForgetDigitsForm()
{
    digits_.reset();
}

bool DateFormatter::DigitsText(double millis, std::u16string* text) const
{
    if (!digits_) {
        digits_ = std::make_unique<DigitsForm>();
        DigitsForm& form = *digits_;
        const icu::Calendar* own = format_->getCalendar();
        const icu::DateFormatSymbols* symbols = format_->getDateFormatSymbols();
        // Other calendars number their years differently, and their text is left to the formatter.
        // Pieces left behind by a failed Read do no harm, as usable stays false.
        if (own && symbols && std::strcmp(own->getType(), "gregorian") == 0 && form.Read(pattern_)) {
            int32_t count = 0;
            const icu::UnicodeString* marks = symbols->getAmPmStrings(count);
            if (marks && count >= 2) {
                form.am = FromICU(marks[0]);
                form.pm = FromICU(marks[1]);
                // A clone, so that writing does not move the formatter's own calendar. It is set
                // last and doubles as the sign that the pattern and the markers were both
                // accepted.
                form.calendar.reset(own->clone());
            }
        }
        if (form.calendar) {
            // Dates whose every field has each of the digits, both markers, one-digit and two-digit values,
            // midnight and noon, and the first and last years shown: all must come out as the formatter
            // writes them.
            static constexpr int32_t kProbes[][6] = {
                {2003, 1, 2, 3, 4, 5}, {1987, 12, 29, 18, 57, 46}, {1600, 10, 31, 0, 0, 0}, {9999, 11, 30, 12, 59, 59},
                {2024, 6, 15, 23, 8, 9}, {1999, 9, 9, 11, 30, 0}, {2010, 7, 20, 21, 16, 38},
            };
            // One mismatch rules the form out for this pattern and zone. This is how a locale
            // whose formatter writes digits other than 0-9 is caught, since Write knows ASCII
            // digits alone.
            form.usable = true;
            // A separate calendar, because Write sets the time of form.calendar while the probes
            // are running.
            std::unique_ptr<icu::Calendar> setter(form.calendar->clone());
            for (const auto& p : kProbes) {
                UErrorCode status = U_ZERO_ERROR;
                // Drops the fields of the probe before, and the milliseconds of the time the clone
                // came with; the zone stays.
                setter->clear();
                setter->set(p[0], p[1] - 1, p[2], p[3], p[4], p[5]);
                const UDate when = setter->getTime(status);
                icu::UnicodeString expected;
                format_->format(when, expected);
                std::u16string written;
                if (U_FAILURE(status) || !form.Write(when, &written) || written != FromICU(expected)) {
                    form.usable = false;
                    break;
                }
            }
        }
    }
    // When Write refuses a single date, such as one with a year above 99999, the form stays usable
    // for the next.
    return digits_->usable && digits_->Write(millis, text);
}


// Replaces the whole pattern, including one given through SetPattern.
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

// Builds from both styles even when just one has changed. pattern_, format_ and the digits form
// have to change together: StringFromDate and GetDate look at pattern_ to decide whether format_
// may be used at all.
void DateFormatter::RebuildPattern()
{
    pattern_ = StylePattern(LocaleFromIdentifier(locale_), dateStyle_, timeStyle_);
    format_->applyPattern(ToICU(pattern_));
    ForgetDigitsForm();
}

// The styles keep their values, so DateStyle and TimeStyle no longer describe the pattern, and the
// next style set overwrites it.
void DateFormatter::SetPattern(std::u16string_view pattern)
{
    pattern_ = std::u16string(pattern);
    format_->applyPattern(ToICU(pattern_));
    ForgetDigitsForm();
}

void DateFormatter::SetLenient(bool on)
{
    // Leniency concerns reading alone, so the digits form need not be dropped.
    format_->setLenient(on);
}

bool DateFormatter::IsLenient() const
{
    return format_->isLenient();
}

bool DateFormatter::SetTimeZone(std::string_view zoneID)
{
    // For an id it does not know, ICU returns a zone named UCAL_UNKNOWN_ZONE_ID instead of null,
    // hence the comparison of names below.
    std::unique_ptr<icu::TimeZone> zone(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(icu::StringPiece(zoneID.data(),
                                                                                   static_cast<int32_t>(zoneID.size())))));
    icu::UnicodeString id;
    zone->getID(id);
    if (id == icu::UnicodeString(UCAL_UNKNOWN_ZONE_ID))
        return false;
    // The formatter takes ownership, so the pointer is released to it. This comes after the test,
    // which leaves the old zone in place for an unknown id.
    format_->adoptTimeZone(zone.release());
    ForgetDigitsForm();
    return true;
}

std::u16string DateFormatter::StringFromDate(CFAbsoluteTime date) const
{
    if (pattern_.empty())
        return {};
    // ICU counts milliseconds from 1970: date 0 becomes 978307200000.
    const double millis = (date + kUnixToAbsolute) * 1000.0;
    std::u16string text;
    if (DigitsText(millis, &text))
        return text;
    icu::UnicodeString out;
    format_->format(millis, out);
    return FromICU(out);
}

bool DateFormatter::GetDate(std::u16string_view text, TextRange* range, CFAbsoluteTime* date) const
{
    // The two numbers are widened before they are added, so that their sum cannot overflow 32
    // bits.
    if (range == nullptr || date == nullptr || pattern_.empty() || range->location < 0 || range->length < 0
        || static_cast<size_t>(range->location) + static_cast<size_t>(range->length) > text.size())
        return false;
    // Cut at the end of the range but not at its start, so that positions in source are positions
    // in text: with location 3 and length 8, source has 11 units and reading starts at unit 3.
    icu::UnicodeString source = ToICU(text.substr(0, static_cast<size_t>(range->location + range->length)));
    icu::ParsePosition pos(range->location);
    UDate when = 0;
    if (hasDefaultDate_) {
        // The fields the text does not give keep those of the default date.
        std::unique_ptr<icu::Calendar> calendar(format_->getCalendar()->clone());
        UErrorCode status = U_ZERO_ERROR;
        calendar->setTime((defaultDate_ + kUnixToAbsolute) * 1000.0, status);
        format_->parse(source, *calendar, pos);
        // Has to come before getTime: after a failed read the calendar could still hold the
        // default date and pass it off as the result.
        if (pos.getErrorIndex() >= 0 || pos.getIndex() == range->location)
            return false;
        // A strict calendar may refuse its fields only here, when it works out the time, as for 30
        // February.
        when = calendar->getTime(status);
        if (U_FAILURE(status))
            return false;
    } else {
        when = format_->parse(source, pos);
    }
    // The position tells failure, not the value: a failed parse returns 0, which is also the true
    // date 1970-01-01 00:00:00 UTC.
    if (pos.getErrorIndex() >= 0 || pos.getIndex() == range->location)
        return false;
    range->length = pos.getIndex() - range->location;
    *date = when / 1000.0 - kUnixToAbsolute;
    return true;
}

void DateFormatter::SetDefaultDate(CFAbsoluteTime date)
{
    // A flag of its own is needed because 0 is a valid default date, the start of 2001.
    hasDefaultDate_ = true;
    defaultDate_ = date;
}

void DateFormatter::ClearDefaultDate()
{
    hasDefaultDate_ = false;
}

bool DateFormatter::DateFromString(std::u16string_view text, CFAbsoluteTime* date) const
{
    // GetDate succeeds on a leading part and shortens the range to it, so a length below the
    // text's means something was left over. The result goes to a local first, which leaves *date
    // unchanged on failure. Empty text fails, as nothing is read.
    TextRange range{0, static_cast<int32_t>(text.size())};
    CFAbsoluteTime when = 0;
    if (!GetDate(text, &range, &when) || range.length != static_cast<int32_t>(text.size()))
        return false;
    *date = when;
    return true;
}
