// CFLocale.cpp - locale objects: identifier and values read from ICU once, when the locale is made.
#include "toolbox/cf/CFLocale.h"

#include "toolbox/cf/CFStringPrivate.h"

#include <unicode/ucurr.h>
#include <unicode/uloc.h>
#include <unicode/unum.h>

#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

// Builds locale objects by asking ICU for the values of one identifier up front and storing them
// in a map under the text of their keys, so reading a value later is only a map lookup. The
// current locale is derived from the environment, and both its identifier and its object are
// cached per thread until the setting changes. Locales made from a caller's identifier are checked
// and canonicalized first. Display names are not stored but fetched from ICU on request.
const CFStringRef kCFLocaleIdentifier = CFSTR("locale:id");
const CFStringRef kCFLocaleLanguageCode = CFSTR("locale:languageCode");
const CFStringRef kCFLocaleCountryCode = CFSTR("locale:countryCode");
const CFStringRef kCFLocaleCurrencyCode = CFSTR("currency");
const CFStringRef kCFLocaleCurrencySymbol = CFSTR("locale:currencySymbol");
const CFStringRef kCFLocaleDecimalSeparator = CFSTR("decimal");
const CFStringRef kCFLocaleGroupingSeparator = CFSTR("grouping");

struct OpaqueCFLocale : CFObject {
    OpaqueCFLocale() : CFObject(kCFTypeIDLocale) {}
    ~OpaqueCFLocale() override
    {
        for (auto& [key, value] : values)
            CFRelease(value);
    }
    // The identifier alone decides equality, since the values are all derived from it; Hash uses
    // the same string, so the two agree.
    bool Equal(const CFObject& other) const override { return id == static_cast<const OpaqueCFLocale&>(other).id; }
    CFHashCode Hash() const override { return std::hash<std::string>{}(id); }
    std::u16string Description() const override { return toolbox_intl::UTF16FromUTF8(id); }

    std::string id;
    std::map<std::string, CFStringRef> values;   // key text -> owned string
};

namespace {

const OpaqueCFLocale* LocaleObject(CFLocaleRef l) { return CFCast<OpaqueCFLocale>(l, kCFTypeIDLocale); }

CFStringRef FromUChars(const UChar* text, int32_t length)
{
    return MakeCFString(std::u16string(reinterpret_cast<const char16_t*>(text), static_cast<size_t>(length)));
}

// Takes over the caller's reference to value. A null is not stored, so a later lookup of that key
// finds nothing. Each key must be set only once per locale, because overwriting would drop the
// earlier string without releasing it.
void SetValue(OpaqueCFLocale* l, CFStringRef key, CFStringRef value)
{
    if (value != nullptr)
        l->values[CFStringToUTF8(key)] = value;
}

CFStringRef NumberSymbol(const std::string& id, UNumberFormatSymbol which)
{
    UErrorCode status = U_ZERO_ERROR;
    UNumberFormat* fmt = unum_open(UNUM_DECIMAL, nullptr, 0, id.c_str(), nullptr, &status);
    if (U_FAILURE(status))
        return nullptr;
    UChar buf[32];
    int32_t len = unum_getSymbol(fmt, which, buf, 32, &status);
    // Closed before the status is examined, so the formatter is freed whether or not the symbol
    // was read. A symbol too long for the buffer sets a failure status and gives null.
    unum_close(fmt);
    return U_SUCCESS(status) ? FromUChars(buf, len) : nullptr;
}

CFStringRef Currency(const std::string& id, bool symbol)
{
    UErrorCode status = U_ZERO_ERROR;
    UChar code[8];
    int32_t len = ucurr_forLocale(id.c_str(), code, 8, &status);
    // A default-data warning counts as no currency, so a fallback is not reported as the locale's
    // own. For "en_US" the code is "USD".
    if (U_FAILURE(status) || len <= 0 || status == U_USING_DEFAULT_WARNING)
        return nullptr;
    if (!symbol)
        return FromUChars(code, len);
    UBool isChoice = false;
    int32_t nameLen = 0;
    status = U_ZERO_ERROR;
    // The name belongs to ICU and is not freed here; FromUChars copies its text.
    const UChar* name = ucurr_getName(code, id.c_str(), UCURR_SYMBOL_NAME, &isChoice, &nameLen, &status);
    return U_SUCCESS(status) ? FromUChars(name, nameLen) : nullptr;
}

std::string Canonical(const std::string& text)
{
    char buf[ULOC_FULLNAME_CAPACITY];
    UErrorCode status = U_ZERO_ERROR;
    int32_t len = uloc_canonicalize(text.c_str(), buf, sizeof buf, &status);
    // Empty text stands for failure. A length equal to the buffer size is refused too, because it
    // leaves no room for the terminator.
    if (U_FAILURE(status) || len >= static_cast<int32_t>(sizeof buf))
        return std::string();
    return std::string(buf, static_cast<size_t>(len));
}

OpaqueCFLocale* MakeLocale(const std::string& id)
{
    auto* l = new OpaqueCFLocale;
    l->id = id;
    SetValue(l, kCFLocaleIdentifier, CFStringCreateWithUTF8(id));
    char buf[ULOC_FULLNAME_CAPACITY];
    UErrorCode status = U_ZERO_ERROR;
    int32_t len = uloc_getLanguage(id.c_str(), buf, sizeof buf, &status);
    // The root locale "" has no language or country, so the length test leaves those keys unset
    // instead of storing empty strings.
    if (U_SUCCESS(status) && len > 0)
        SetValue(l, kCFLocaleLanguageCode, CFStringCreateWithUTF8(std::string(buf, static_cast<size_t>(len))));
    // ICU calls return at once when handed a failed status, so without this reset a failed
    // language lookup would suppress the country as well.
    status = U_ZERO_ERROR;
    len = uloc_getCountry(id.c_str(), buf, sizeof buf, &status);
    if (U_SUCCESS(status) && len > 0)
        SetValue(l, kCFLocaleCountryCode, CFStringCreateWithUTF8(std::string(buf, static_cast<size_t>(len))));
    SetValue(l, kCFLocaleCurrencyCode, Currency(id, false));
    SetValue(l, kCFLocaleCurrencySymbol, Currency(id, true));
    SetValue(l, kCFLocaleDecimalSeparator, NumberSymbol(id, UNUM_DECIMAL_SEPARATOR_SYMBOL));
    SetValue(l, kCFLocaleGroupingSeparator, NumberSymbol(id, UNUM_GROUPING_SEPARATOR_SYMBOL));
    return l;
}

}  // namespace

std::string CurrentLocaleIdentifier()
{
    const char* env = std::getenv("LC_ALL");
    // An empty LC_ALL counts as unset and lets LANG decide.
    if (env == nullptr || *env == 0)
        env = std::getenv("LANG");
    // The identifier of the setting last seen is kept: canonicalizing it again for every number written
    // cost more than writing the number.
    thread_local std::string seenSetting, seenId;
    const std::string_view setting = env != nullptr ? env : "";
    // The full setting is compared before any parsing. An empty seenId means this thread has
    // cached nothing yet, which works because the identifier finally stored is never empty.
    if (!seenId.empty() && setting == seenSetting)
        return seenId;
    // Cuts the encoding or modifier: "de_DE.UTF-8" and "de_DE@euro" both become "de_DE". With
    // neither mark present the whole text is kept.
    std::string text(setting.substr(0, setting.find_first_of(".@")));
    std::string id;
    if (text.empty() || text == "C" || text == "POSIX")
        id = "en_US";
    else
        id = Canonical(text);
    // A setting ICU cannot canonicalize falls back here, which also keeps the result non-empty as
    // the cache test requires.
    if (id.empty())
        id = "en_US";
    seenSetting = setting;
    seenId = id;
    return id;
}

CFTypeID CFLocaleGetTypeID() { return kCFTypeIDLocale; }

CFLocaleRef CFLocaleCopyCurrent()
{
    // Each thread keeps a locale object of its own (one reference held here) while the setting names the
    // same locale: every number written asks for it, and threads writing at once, sharing one object and
    // one lock, spent their time passing its reference count and the lock between them.
    struct Kept {
        OpaqueCFLocale* locale = nullptr;
        // Runs at thread exit and drops the thread's reference; callers that still hold their own
        // keep the object alive.
        ~Kept()
        {
            if (locale != nullptr)
                CFRelease(locale);
        }
    };
    thread_local Kept kept;
    const std::string id = CurrentLocaleIdentifier();
    if (kept.locale == nullptr || kept.locale->id != id) {
        // Only the cache's reference to the previous locale goes; code still using that locale
        // holds its own from an earlier call.
        if (kept.locale != nullptr)
            CFRelease(kept.locale);
        kept.locale = MakeLocale(id);
    }
    // The extra reference is for the caller, who must release it; the cache keeps its own.
    return static_cast<CFLocaleRef>(CFRetain(kept.locale));
}

CFLocaleRef CFLocaleGetSystem()
{
    // Made once on first use and shared by all threads. The caller receives no reference of its
    // own, so it has nothing to release.
    static OpaqueCFLocale* const root = [] {
        OpaqueCFLocale* l = MakeLocale("");
        l->immortal = true;
        return l;
    }();
    return root;
}

CFLocaleRef CFLocaleCreate(CFAllocatorRef, CFStringRef identifier)
{
    if (StringObject(identifier) == nullptr)
        return nullptr;
    const std::string text = CFStringToUTF8(identifier);
    // Refuses more than 64 bytes, and any space or slash, before ICU sees the text.
    if (text.size() > 64 || text.find_first_of(" /\\") != std::string::npos)
        return nullptr;
    const std::string id = Canonical(text);
    // Canonical returns empty text for failure but also for "", so only a non-empty input with an
    // empty result is an error; "" makes a root locale.
    if (id.empty() && !text.empty())
        return nullptr;
    return MakeLocale(id);
}

CFStringRef CFLocaleGetIdentifier(CFLocaleRef locale)
{
    return static_cast<CFStringRef>(CFLocaleGetValue(locale, kCFLocaleIdentifier));
}

// The key is matched by its text, so any string with the same characters works. The result is
// borrowed and lives only as long as the locale.
CFTypeRef CFLocaleGetValue(CFLocaleRef locale, CFStringRef key)
{
    const OpaqueCFLocale* l = LocaleObject(locale);
    if (l == nullptr || key == nullptr)
        return nullptr;
    auto it = l->values.find(CFStringToUTF8(key));
    return it != l->values.end() ? it->second : nullptr;
}

CFStringRef CFLocaleCreateCanonicalLocaleIdentifierFromString(CFAllocatorRef, CFStringRef identifier)
{
    if (StringObject(identifier) == nullptr)
        return nullptr;
    return CFStringCreateWithUTF8(Canonical(CFStringToUTF8(identifier)));
}

CFStringRef CFLocaleCopyDisplayNameForPropertyValue(CFLocaleRef displayLocale, CFStringRef key, CFStringRef value)
{
    const OpaqueCFLocale* l = LocaleObject(displayLocale);
    if (l == nullptr || StringObject(value) == nullptr || key == nullptr)
        return nullptr;
    const std::string display = l->id;
    const std::string v = CFStringToUTF8(value);
    UErrorCode status = U_ZERO_ERROR;
    UChar buf[256];
    int32_t len = 0;
    if (CFEqual(key, kCFLocaleCurrencyCode)) {
        // The code array below holds exactly three letters and a terminator, so any other length
        // is refused first.
        if (v.size() != 3)
            return nullptr;
        UChar code[4] = {static_cast<UChar>(v[0]), static_cast<UChar>(v[1]), static_cast<UChar>(v[2]), 0};
        UBool isChoice = false;
        const UChar* name = ucurr_getName(code, display.c_str(), UCURR_LONG_NAME, &isChoice, &len, &status);
        // ICU answers an unknown code with the code itself: that is no display name.
        if (U_FAILURE(status) || status == U_USING_DEFAULT_WARNING || name == nullptr)
            return nullptr;
        return FromUChars(name, len);
    }
    if (CFEqual(key, kCFLocaleLanguageCode))
        len = uloc_getDisplayLanguage(v.c_str(), display.c_str(), buf, 256, &status);
    else if (CFEqual(key, kCFLocaleCountryCode))
        len = uloc_getDisplayCountry(("und_" + v).c_str(), display.c_str(), buf, 256, &status);
    else if (CFEqual(key, kCFLocaleIdentifier))
        len = uloc_getDisplayName(v.c_str(), display.c_str(), buf, 256, &status);
    else
        return nullptr;
    // A name of exactly 256 units fills the buffer with no terminator and is still accepted, since
    // the string is built from the length.
    if (U_FAILURE(status) || len <= 0 || len > 256)
        return nullptr;
    return FromUChars(buf, len);
}
