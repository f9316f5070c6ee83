// Gestalt.cpp - the table of system answers.
#include "toolbox/gestalt/Gestalt.h"

#include "toolbox/movies/MovieEngine.h"

#include <map>

namespace {

// The movie toolbox's version while a movie engine is current, 0 while none is.
int32_t MovieToolboxVersion()
{
    const MovieEngineRec* engine = CurrentMovieEngine();
    return engine && engine != &kNoMovieEngine ? kMovieToolboxVersion : 0;
}

// An answer is a value, or asked of the toolbox each time (live) until a caller sets a value.
struct Answer {
    int32_t value = 0;
    int32_t (*live)() = nullptr;
};

std::map<OSType, Answer>& Table()
{
    static std::map<OSType, Answer> table = {
        {FOUR_CHAR_CODE("sysv"), {0x1050}}, {FOUR_CHAR_CODE("evnt"), {1}},
        {FOUR_CHAR_CODE("qtim"), {0, MovieToolboxVersion}},
        {FOUR_CHAR_CODE("cmtc"), {1}},      {FOUR_CHAR_CODE("qd  "), {0x0200}}, {FOUR_CHAR_CODE("menu"), {0x11}},
        {FOUR_CHAR_CODE("os  "), {0}},      {FOUR_CHAR_CODE("snd "), {0}},
    };
    return table;
}

}  // namespace

OSErr Gestalt(OSType selector, int32_t* response)
{
    if (!response)
        return paramErr;
    const auto found = Table().find(selector);
    if (found == Table().end())
        return gestaltUndefSelectorErr;
    *response = found->second.live ? found->second.live() : found->second.value;
    return noErr;
}

OSErr NewGestaltValue(OSType selector, int32_t newValue)
{
    return Table().emplace(selector, Answer{newValue}).second ? OSErr(noErr) : OSErr(gestaltDupSelectorErr);
}

OSErr ReplaceGestaltValue(OSType selector, int32_t replacementValue)
{
    const auto found = Table().find(selector);
    if (found == Table().end())
        return gestaltUndefSelectorErr;
    found->second = Answer{replacementValue};
    return noErr;
}

OSErr DeleteGestaltValue(OSType selector)
{
    return Table().erase(selector) ? OSErr(noErr) : OSErr(gestaltUndefSelectorErr);
}
