// DateWords.cpp - the locale's date words (see the header).
#include "toolbox/intl/DateWords.h"

#include <clocale>
#include <langinfo.h>

DateWordsRec CurrentDateWords()
{
    // The process locale is "C" unless the application set one: take the environment's LC_TIME for the
    // question without changing what the rest of the process sees.
    DateWordsRec words;
    locale_t locale = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
    if (!locale)
        locale = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(0));
    if (!locale)
        return words;
    static const nl_item kDays[7] = {ABDAY_1, ABDAY_2, ABDAY_3, ABDAY_4, ABDAY_5, ABDAY_6, ABDAY_7};
    static const nl_item kMonths[12] = {ABMON_1, ABMON_2, ABMON_3, ABMON_4, ABMON_5, ABMON_6,
                                        ABMON_7, ABMON_8, ABMON_9, ABMON_10, ABMON_11, ABMON_12};
    for (nl_item item : kDays)
        words.days.emplace_back(nl_langinfo_l(item, locale));
    for (nl_item item : kMonths)
        words.months.emplace_back(nl_langinfo_l(item, locale));
    words.am = nl_langinfo_l(AM_STR, locale);
    words.pm = nl_langinfo_l(PM_STR, locale);
    freelocale(locale);
    return words;
}
