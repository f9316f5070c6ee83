// Spelling.cpp - words checked through Enchant.
#include "text/richtext/Spelling.h"

#include "text/richtext/RTFPrivate.h"

#include "toolbox/cf/CFString.h"
#include "toolbox/SharedObjects.h"

#include <enchant.h>

#include <cstdlib>
#include <fstream>

namespace {

// Enchant, loaded the first time a text asks about its spelling, not at start-up; null when it cannot be,
// and spelling is then not available.
struct EnchantLibraryRec {
    // Each pointer takes its type from Enchant's header, so a call through the table is checked
    // like a direct one.
    decltype(&enchant_broker_init) broker_init;
    decltype(&enchant_broker_free) broker_free;
    decltype(&enchant_broker_dict_exists) broker_dict_exists;
    decltype(&enchant_broker_request_dict) broker_request_dict;
    decltype(&enchant_broker_request_pwl_dict) broker_request_pwl_dict;
    decltype(&enchant_broker_free_dict) broker_free_dict;
    decltype(&enchant_dict_check) dict_check;
    decltype(&enchant_dict_suggest) dict_suggest;
    decltype(&enchant_dict_free_string_list) dict_free_string_list;
};

// Loads the library once and keeps the outcome, a failure included, so later calls do not try
// again. The library is not closed here, which keeps the pointers valid.
const EnchantLibraryRec* Enchant()
{
    static const EnchantLibraryRec* const calls = []() -> const EnchantLibraryRec* {
        void* library = dlopen(CORVANTINE_ENCHANT_SONAME, RTLD_NOW | RTLD_LOCAL);
        static EnchantLibraryRec loaded;
        // All or nothing: one unresolved name makes the result null, so a caller with a table can
        // use every entry without testing it.
        const bool all = library && ResolveSymbol(library, "enchant_broker_init", &loaded.broker_init) &&
                         ResolveSymbol(library, "enchant_broker_free", &loaded.broker_free) &&
                         ResolveSymbol(library, "enchant_broker_dict_exists", &loaded.broker_dict_exists) &&
                         ResolveSymbol(library, "enchant_broker_request_dict", &loaded.broker_request_dict) &&
                         ResolveSymbol(library, "enchant_broker_request_pwl_dict", &loaded.broker_request_pwl_dict) &&
                         ResolveSymbol(library, "enchant_broker_free_dict", &loaded.broker_free_dict) &&
                         ResolveSymbol(library, "enchant_dict_check", &loaded.dict_check) &&
                         ResolveSymbol(library, "enchant_dict_suggest", &loaded.dict_suggest) &&
                         ResolveSymbol(library, "enchant_dict_free_string_list", &loaded.dict_free_string_list);
        return all ? &loaded : nullptr;
    }();
    return calls;
}

EnchantBroker* Broker(void* p) { return static_cast<EnchantBroker*>(p); }
EnchantDict* Dict(void* p) { return static_cast<EnchantDict*>(p); }

// Cuts the encoding and modifier off LANG: "de_DE.UTF-8" becomes "de_DE". An unset or empty value,
// and the plain C and POSIX locales ("C.UTF-8" too), give "en_US".
std::string LanguageOfEnvironment()
{
    const char* lang = std::getenv("LANG");
    std::string tag = lang ? lang : "";
    tag = tag.substr(0, tag.find_first_of(".@"));
    return tag.empty() || tag == "C" || tag == "POSIX" ? "en_US" : tag;
}

}  // namespace

// Digits count as part of a word so that "mp3" stays in one piece and is then passed over as a
// whole by IsCorrect. 0xD7 and 0xF7 are the multiplication and division signs among the accented
// Latin letters; 0x370 to 0x52F covers Greek and Cyrillic.
bool IsSpellingWordUnit(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'\'' ||
           c == 0x2019 || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x370 && c <= 0x52F);
}

SpellChecker& SpellChecker::Shared()
{
    static SpellChecker checker;
    return checker;
}

SpellChecker::SpellChecker()
{
    broker_ = Enchant() ? Enchant()->broker_init() : nullptr;   // no broker: spelling is not available
    UseLanguage(LanguageOfEnvironment());
}

SpellChecker::~SpellChecker()
{
    // The dictionary belongs to the broker and must be given back before the broker is freed.
    Close();
    if (broker_)
        Enchant()->broker_free(Broker(broker_));
}

void SpellChecker::Close()
{
    if (dict_ && broker_)
        Enchant()->broker_free_dict(Broker(broker_), Dict(dict_));
    // Cleared so that a second Close, or a failed request after it, leaves no pointer to a freed
    // dictionary.
    dict_ = nullptr;
}

// Replaces the current dictionary with the one for tag, or else with en_US. When neither exists
// dict_ stays null, and IsCorrect then accepts every word.
void SpellChecker::UseLanguage(const std::string& tag)
{
    if (!broker_)
        return;
    Close();
    if (Enchant()->broker_dict_exists(Broker(broker_), tag.c_str()))
        dict_ = Enchant()->broker_request_dict(Broker(broker_), tag.c_str());
    if (!dict_ && Enchant()->broker_dict_exists(Broker(broker_), "en_US"))
        dict_ = Enchant()->broker_request_dict(Broker(broker_), "en_US");
}

bool SpellChecker::UseWordList(const std::string& path)
{
    if (!broker_ || !std::ifstream(path))
        return false;
    EnchantDict* list = Enchant()->broker_request_pwl_dict(Broker(broker_), path.c_str());
    if (!list)
        return false;
    // The old dictionary is closed only once the new list is open, so a failed call leaves the
    // checker as it was.
    Close();
    dict_ = list;
    return true;
}

namespace {

// The word in UTF-8 as the dictionary takes it (a typographic apostrophe as a plain one); false when it
// holds a digit.
bool DictionaryWord(std::u16string_view word, std::string* utf8)
{
    for (size_t i = 0; i < word.size(); i++) {
        char32_t u = word[i];
        if (u >= u'0' && u <= u'9')
            return false;
        // Joins a surrogate pair into one code point and steps over its second half: D83D DE00
        // gives 0x1F600. Converting the halves separately would not give valid UTF-8.
        if ((u & 0xFC00) == 0xD800 && i + 1 < word.size() && (word[i + 1] & 0xFC00) == 0xDC00)
            u = 0x10000 + ((u - 0xD800) << 10) + (word[++i] - 0xDC00);
        rtf::AppendUTF8(utf8, u == 0x2019 ? U'\'' : u);
    }
    return true;
}

std::u16string FromUTF8(const char* s)
{
    CFStringRef cf = CFStringCreateWithCString(nullptr, s, kCFStringEncodingUTF8);
    // No string is made from bytes that are not valid UTF-8; the result is then empty.
    if (!cf)
        return {};
    std::u16string out = CFStringToUTF16(cf);
    CFRelease(cf);
    return out;
}

}  // namespace

// Without a dictionary every word passes, so nothing is marked as misspelled.
bool SpellChecker::IsCorrect(std::u16string_view word) const
{
    if (!dict_ || word.empty())
        return true;
    std::string utf8;
    if (!DictionaryWord(word, &utf8))
        return true;   // numbers and codes are not words to check
    // Enchant answers 0 for a known word, a positive number for an unknown one and a negative
    // number on an error. An error thus counts as correct.
    return Enchant()->dict_check(Dict(dict_), utf8.data(), ssize_t(utf8.size())) <= 0;
}

std::vector<std::u16string> SpellChecker::Suggestions(std::u16string_view word) const
{
    std::vector<std::u16string> out;
    std::string utf8;
    if (!dict_ || word.empty() || !DictionaryWord(word, &utf8))
        return out;
    size_t count = 0;
    char** list = Enchant()->dict_suggest(Dict(dict_), utf8.data(), ssize_t(utf8.size()), &count);
    for (size_t i = 0; list && i < count; i++)
        if (list[i] && *list[i])
            out.push_back(FromUTF8(list[i]));
    // The strings have been copied by now, and the list goes back to the dictionary that made it.
    if (list)
        Enchant()->dict_free_string_list(Dict(dict_), list);
    return out;
}

// Returns [from, to) pairs in UTF-16 units of text, in text order. For "'teh' cat" the first
// stretch is [0, 5), cut to [1, 4) by the apostrophe loops, and (1, 4) is returned if the
// dictionary does not know "teh".
std::vector<std::pair<uint32_t, uint32_t>> SpellChecker::Misspelled(std::u16string_view text) const
{
    std::vector<std::pair<uint32_t, uint32_t>> out;
    if (!dict_)
        return out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && !IsSpellingWordUnit(text[i]))
            i++;
        size_t from = i;
        while (i < text.size() && IsSpellingWordUnit(text[i]))
            i++;
        // Apostrophes around a word are quotation marks, not part of it.
        size_t a = from, b = i;
        while (a < b && (text[a] == u'\'' || text[a] == 0x2019))
            a++;
        while (b > a && (text[b - 1] == u'\'' || text[b - 1] == 0x2019))
            b--;
        // A stretch of nothing but apostrophes, or the end of the text reached while skipping,
        // leaves a equal to b and is not checked.
        if (a < b && !IsCorrect(text.substr(a, b - a)))
            out.emplace_back(uint32_t(a), uint32_t(b));
    }
    return out;
}
