// DateWords.h - the current locale's abbreviated day and month names and its morning and evening markers,
// as the C library's locale data (LC_TIME) gives them.
#pragma once

#include <string>
#include <vector>

struct DateWordsRec {
    std::vector<std::string> days;     // 7, Sunday first
    std::vector<std::string> months;   // 12, January first
    std::string am, pm;
};

// The words of the LC_TIME locale now in effect (UTF-8 in a UTF-8 locale).
DateWordsRec CurrentDateWords();
