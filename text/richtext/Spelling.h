// Spelling.h - spelling of the rich-text editor's words through Enchant: the user's language's dictionary
// (American English unless the language is named), or a word list of one's own (one word a line).
//
// A word is a run of letters, digits and apostrophes; words holding a digit are not checked.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class SpellChecker {
public:
    // The process's checker, on the language of LANG (en_US when it names none the system has a
    // dictionary for).
    static SpellChecker& Shared();
    SpellChecker();
    ~SpellChecker();
    SpellChecker(const SpellChecker&) = delete;
    SpellChecker& operator=(const SpellChecker&) = delete;

    // False when no dictionary could be opened (nothing is then called misspelled).
    bool Available() const { return dict_ != nullptr; }
    // Checks against the words of the file instead: false, the dictionary kept, when it cannot be read.
    bool UseWordList(const std::string& path);
    // Back to the language's dictionary.
    void UseLanguage(const std::string& tag);
    bool IsCorrect(std::u16string_view word) const;
    // The dictionary's guesses for a word, best first (none without a dictionary).
    std::vector<std::u16string> Suggestions(std::u16string_view word) const;
    // The misspelled words of text as [from, to) in UTF-16 units.
    std::vector<std::pair<uint32_t, uint32_t>> Misspelled(std::u16string_view text) const;

private:
    void Close();
    void* broker_ = nullptr;   // EnchantBroker
    void* dict_ = nullptr;     // EnchantDict
};

// Whether a UTF-16 unit belongs to a word (letters, digits, apostrophes).
bool IsSpellingWordUnit(char16_t c);
