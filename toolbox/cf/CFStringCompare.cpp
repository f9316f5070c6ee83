// CFStringCompare.cpp - comparison (literal or through ICU collation) and search.
//
// Literal comparison orders UTF-16 code units after the optional folds (case, width, diacritics,
// canonical decomposition). Localized comparison uses the ICU collator of the locale (the current locale
// when none is given): case-insensitive is secondary strength, diacritic-insensitive primary (with the
// case level kept unless case-insensitive too); width differences are folded before collating.
// Search folds each UTF-16 unit on its own so that match positions stay those of the original text.
#include "toolbox/cf/CFString.h"

#include "toolbox/cf/CFLocale.h"
#include "toolbox/cf/CFStringPrivate.h"

#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace {

std::u16string Normalize(const UNormalizer2* n, std::u16string_view text)
{
    if (n == nullptr || text.empty())
        return std::u16string(text);
    UErrorCode status = U_ZERO_ERROR;
    std::u16string out(text.size() * 4 + 4, u'\0');
    int32_t len = unorm2_normalize(n, reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()),
                                   reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()), &status);
    if (U_FAILURE(status))
        return std::u16string(text);
    out.resize(static_cast<size_t>(len));
    return out;
}

const UNormalizer2* NFD()
{
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* n = unorm2_getNFDInstance(&status);
    return U_SUCCESS(status) ? n : nullptr;
}

const UNormalizer2* NFKC()
{
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* n = unorm2_getNFKCInstance(&status);
    return U_SUCCESS(status) ? n : nullptr;
}

bool IsWidthForm(char16_t c) { return c == 0x3000 || (c >= 0xFF00 && c <= 0xFFEF); }

// Full-width and half-width forms (and the ideographic space) to their ordinary forms; half-width
// katakana with their voicing marks compose to full-width katakana.
std::u16string FoldWidth(std::u16string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (!IsWidthForm(text[i])) {
            out.push_back(text[i++]);
            continue;
        }
        size_t j = i;
        while (j < text.size() && IsWidthForm(text[j]))
            ++j;
        out += Normalize(NFKC(), text.substr(i, j - i));
        i = j;
    }
    return out;
}

std::u16string StripDiacritics(std::u16string_view text)
{
    std::u16string decomposed = Normalize(NFD(), text);
    std::u16string out;
    out.reserve(decomposed.size());
    for (char16_t c : decomposed) {
        if (u_charType(c) != U_NON_SPACING_MARK)
            out.push_back(c);
    }
    return out;
}

std::u16string FoldCase(std::u16string_view text)
{
    if (text.empty())
        return std::u16string();
    UErrorCode status = U_ZERO_ERROR;
    std::u16string out(text.size() * 3 + 4, u'\0');
    int32_t len = u_strFoldCase(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
                                reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()),
                                U_FOLD_CASE_DEFAULT, &status);
    if (U_FAILURE(status))
        return std::u16string(text);
    out.resize(static_cast<size_t>(len));
    return out;
}

std::u16string Prepare(std::u16string_view text, CFStringCompareFlags options, bool literal)
{
    std::u16string t(text);
    if (options & kCFCompareWidthInsensitive)
        t = FoldWidth(t);
    if (options & kCFCompareDiacriticInsensitive)
        t = StripDiacritics(t);
    else if (literal && (options & kCFCompareNonliteral))
        t = Normalize(NFD(), t);
    if (literal && (options & kCFCompareCaseInsensitive))
        t = FoldCase(t);
    return t;
}

int Sign(long v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Code-unit order; with numeric, runs of ASCII digits compare by value.
int CompareLiteral(std::u16string_view a, std::u16string_view b, bool numeric)
{
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (numeric && IsDigit(a[i]) && IsDigit(b[j])) {
            size_t ei = i, ej = j;
            while (ei < a.size() && IsDigit(a[ei])) ++ei;
            while (ej < b.size() && IsDigit(b[ej])) ++ej;
            size_t si = i, sj = j;
            while (si + 1 < ei && a[si] == u'0') ++si;
            while (sj + 1 < ej && b[sj] == u'0') ++sj;
            if (ei - si != ej - sj)
                return ei - si < ej - sj ? -1 : 1;
            int c = a.substr(si, ei - si).compare(b.substr(sj, ej - sj));
            if (c != 0)
                return Sign(c);
            i = ei;
            j = ej;
            continue;
        }
        if (a[i] != b[j])
            return a[i] < b[j] ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size())
        return 1;
    return j < b.size() ? -1 : 0;
}

struct CollatorCloser {
    void operator()(UCollator* c) const { ucol_close(c); }
};

// One collator per locale and strength setting, opened once and shared (ucol_strcoll is thread-safe);
// the cache owns them and closes them at exit.
const UCollator* Collator(const std::string& locale, CFStringCompareFlags options)
{
    static std::mutex lock;
    static std::map<std::pair<std::string, CFStringCompareFlags>, std::unique_ptr<UCollator, CollatorCloser>> cache;
    const CFStringCompareFlags key = options & (kCFCompareCaseInsensitive | kCFCompareDiacriticInsensitive
                                                | kCFCompareNumerically);
    std::lock_guard<std::mutex> guard(lock);
    auto it = cache.find({locale, key});
    if (it != cache.end())
        return it->second.get();
    UErrorCode status = U_ZERO_ERROR;
    UCollator* c = ucol_open(locale.c_str(), &status);
    if (U_FAILURE(status))
        c = nullptr;
    if (c != nullptr) {
        const bool noCase = key & kCFCompareCaseInsensitive;
        const bool noMarks = key & kCFCompareDiacriticInsensitive;
        ucol_setStrength(c, noMarks ? UCOL_PRIMARY : (noCase ? UCOL_SECONDARY : UCOL_TERTIARY));
        if (noMarks && !noCase)
            ucol_setAttribute(c, UCOL_CASE_LEVEL, UCOL_ON, &status);
        status = U_ZERO_ERROR;
        ucol_setAttribute(c, UCOL_NUMERIC_COLLATION, (key & kCFCompareNumerically) ? UCOL_ON : UCOL_OFF, &status);
        ucol_setAttribute(c, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
    }
    cache.emplace(std::make_pair(locale, key), std::unique_ptr<UCollator, CollatorCloser>(c));
    return c;
}

std::string CollationLocale(CFLocaleRef locale)
{
    CFLocaleRef use = locale != nullptr ? static_cast<CFLocaleRef>(CFRetain(locale)) : CFLocaleCopyCurrent();
    std::string id = CFStringToUTF8(CFLocaleGetIdentifier(use));
    CFRelease(use);
    return id;
}

int CompareTexts(std::u16string_view a, std::u16string_view b, CFStringCompareFlags options, CFLocaleRef locale)
{
    int result;
    if (options & kCFCompareLocalized) {
        const std::u16string pa = Prepare(a, options, false);
        const std::u16string pb = Prepare(b, options, false);
        const UCollator* c = Collator(CollationLocale(locale), options);
        if (c != nullptr) {
            result = ucol_strcoll(c, reinterpret_cast<const UChar*>(pa.data()), static_cast<int32_t>(pa.size()),
                                  reinterpret_cast<const UChar*>(pb.data()), static_cast<int32_t>(pb.size()));
        } else
            result = CompareLiteral(pa, pb, options & kCFCompareNumerically);
    } else {
        result = CompareLiteral(Prepare(a, options, true), Prepare(b, options, true), options & kCFCompareNumerically);
    }
    if (result == 0 && (options & kCFCompareForcedOrdering))
        result = CompareLiteral(a, b, false);
    return result;
}

// The per-unit fold used by search: keeps one unit per unit.
char16_t FoldUnit(char16_t c, CFStringCompareFlags options)
{
    if ((options & kCFCompareWidthInsensitive) && c >= 0xFF01 && c <= 0xFF5E)
        c = static_cast<char16_t>(c - 0xFEE0);
    else if ((options & kCFCompareWidthInsensitive) && c == 0x3000)
        c = u' ';
    if ((options & kCFCompareDiacriticInsensitive) && c >= 0xC0) {
        std::u16string d = Normalize(NFD(), std::u16string_view(&c, 1));
        if (!d.empty() && !U16_IS_SURROGATE(d[0]))
            c = d[0];
    }
    if (options & kCFCompareCaseInsensitive) {
        const UChar32 f = u_foldCase(c, U_FOLD_CASE_DEFAULT);
        if (f <= 0xFFFF)
            c = static_cast<char16_t>(f);
    }
    return c;
}

}  // namespace

CFComparisonResult CFStringCompareWithOptionsAndLocale(CFStringRef a, CFStringRef b, CFRange rangeOfA,
                                                       CFStringCompareFlags options, CFLocaleRef locale)
{
    const OpaqueCFString* x = StringObject(a);
    const OpaqueCFString* y = StringObject(b);
    if (x == nullptr || y == nullptr)
        return x == y ? kCFCompareEqualTo : (x == nullptr ? kCFCompareLessThan : kCFCompareGreaterThan);
    if (!RangeInside(rangeOfA, x->chars.size()))
        return kCFCompareLessThan;
    std::u16string_view part = std::u16string_view(x->chars).substr(static_cast<size_t>(rangeOfA.location),
                                                                    static_cast<size_t>(rangeOfA.length));
    const int r = CompareTexts(part, y->chars, options, locale);
    return r < 0 ? kCFCompareLessThan : (r > 0 ? kCFCompareGreaterThan : kCFCompareEqualTo);
}

CFComparisonResult CFStringCompareWithOptions(CFStringRef a, CFStringRef b, CFRange rangeOfA,
                                              CFStringCompareFlags options)
{
    return CFStringCompareWithOptionsAndLocale(a, b, rangeOfA, options, nullptr);
}

CFComparisonResult CFStringCompare(CFStringRef a, CFStringRef b, CFStringCompareFlags options)
{
    return CFStringCompareWithOptionsAndLocale(a, b, CFRangeMake(0, CFStringGetLength(a)), options, nullptr);
}

Boolean CFStringFindWithOptions(CFStringRef string, CFStringRef find, CFRange range, CFStringCompareFlags options,
                                CFRange* result)
{
    const OpaqueCFString* s = StringObject(string);
    const OpaqueCFString* f = StringObject(find);
    if (s == nullptr || f == nullptr || f->chars.empty() || !RangeInside(range, s->chars.size()))
        return false;
    const size_t n = f->chars.size();
    if (n > static_cast<size_t>(range.length))
        return false;
    std::u16string needle(f->chars);
    for (char16_t& c : needle)
        c = FoldUnit(c, options);
    auto matchesAt = [&](size_t pos) {
        for (size_t k = 0; k < n; ++k) {
            if (FoldUnit(s->chars[pos + k], options) != needle[k])
                return false;
        }
        return true;
    };
    const size_t first = static_cast<size_t>(range.location);
    const size_t last = first + static_cast<size_t>(range.length) - n;   // last start position
    const bool backwards = options & kCFCompareBackwards;
    const bool anchored = options & kCFCompareAnchored;
    for (size_t step = 0; step <= last - first; ++step) {
        const size_t pos = backwards ? last - step : first + step;
        if (matchesAt(pos)) {
            if (result)
                *result = CFRangeMake(static_cast<CFIndex>(pos), static_cast<CFIndex>(n));
            return true;
        }
        if (anchored)
            break;
    }
    return false;
}

CFRange CFStringFind(CFStringRef string, CFStringRef find, CFStringCompareFlags options)
{
    CFRange r = CFRangeMake(kCFNotFound, 0);
    CFStringFindWithOptions(string, find, CFRangeMake(0, CFStringGetLength(string)), options, &r);
    return r;
}

Boolean CFStringHasPrefix(CFStringRef string, CFStringRef prefix)
{
    return CFStringFindWithOptions(string, prefix, CFRangeMake(0, CFStringGetLength(string)), kCFCompareAnchored,
                                   nullptr);
}

Boolean CFStringHasSuffix(CFStringRef string, CFStringRef suffix)
{
    return CFStringFindWithOptions(string, suffix, CFRangeMake(0, CFStringGetLength(string)),
                                   kCFCompareAnchored | kCFCompareBackwards, nullptr);
}

CFIndex CFStringFindAndReplace(CFMutableStringRef string, CFStringRef find, CFStringRef replacement, CFRange range,
                               CFStringCompareFlags options)
{
    OpaqueCFString* s = MutableStringObject(string);
    if (s == nullptr || StringObject(find) == nullptr || !RangeInside(range, s->chars.size()))
        return 0;
    // Collect the matches first (non-overlapping, in search order), then replace from the end.
    std::vector<CFRange> hits;
    CFRange window = range;
    const bool backwards = options & kCFCompareBackwards;
    CFRange hit;
    while (window.length > 0 && CFStringFindWithOptions(string, find, window, options, &hit)) {
        hits.push_back(hit);
        if (options & kCFCompareAnchored)
            break;
        if (backwards)
            window.length = hit.location - window.location;
        else {
            const CFIndex end = window.location + window.length;
            window.location = hit.location + hit.length;
            window.length = end - window.location;
        }
    }
    if (!backwards)
        std::reverse(hits.begin(), hits.end());
    for (const CFRange& r : hits)
        CFStringReplace(string, r, replacement);
    return static_cast<CFIndex>(hits.size());
}
