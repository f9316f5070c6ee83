// Locales.cpp - ICU locales of identifiers and the UTF-16 bridges to ICU strings.
#include "toolbox/intl/Locales.h"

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
