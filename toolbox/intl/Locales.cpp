// Locales.cpp - the current locale and the UTF-16 bridges to ICU strings.
#include "toolbox/intl/Locales.h"

#include <cstring>

std::string CurrentLocaleIdentifier()
{
    const icu::Locale& def = icu::Locale::getDefault();
    const char* language = def.getLanguage();
    // ICU maps the C and POSIX locales to en_US_POSIX (or to the root locale when nothing is set).
    if (language[0] == '\0' || std::strcmp(def.getVariant(), "POSIX") == 0)
        return "en_US";
    std::string id = language;
    if (def.getScript()[0] != '\0')
        id += std::string("_") + def.getScript();
    if (def.getCountry()[0] != '\0')
        id += std::string("_") + def.getCountry();
    return id;
}

icu::Locale LocaleFromIdentifier(std::string_view identifier)
{
    std::string id = identifier.empty() ? CurrentLocaleIdentifier() : std::string(identifier);
    return icu::Locale::createCanonical(id.c_str());
}

icu::UnicodeString ToICU(std::u16string_view text)
{
    return icu::UnicodeString(text.data(), static_cast<int32_t>(text.size()));
}

std::u16string FromICU(const icu::UnicodeString& text)
{
    return std::u16string(text.getBuffer(), static_cast<size_t>(text.length()));
}
