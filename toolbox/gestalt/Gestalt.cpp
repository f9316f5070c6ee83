// Gestalt.cpp - the table of system answers.
#include "toolbox/gestalt/Gestalt.h"

#include <map>

namespace {

std::map<OSType, int32_t>& Table()
{
    static std::map<OSType, int32_t> table = {
        {FOUR_CHAR_CODE("sysv"), 0x1050}, {FOUR_CHAR_CODE("evnt"), 1},     {FOUR_CHAR_CODE("qtim"), 0},
        {FOUR_CHAR_CODE("cmtc"), 1},      {FOUR_CHAR_CODE("qd  "), 0x0200}, {FOUR_CHAR_CODE("menu"), 0x11},
        {FOUR_CHAR_CODE("os  "), 0},      {FOUR_CHAR_CODE("snd "), 0},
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
    *response = found->second;
    return noErr;
}

OSErr NewGestaltValue(OSType selector, int32_t newValue)
{
    return Table().emplace(selector, newValue).second ? OSErr(noErr) : OSErr(gestaltDupSelectorErr);
}

OSErr ReplaceGestaltValue(OSType selector, int32_t replacementValue)
{
    const auto found = Table().find(selector);
    if (found == Table().end())
        return gestaltUndefSelectorErr;
    found->second = replacementValue;
    return noErr;
}

OSErr DeleteGestaltValue(OSType selector)
{
    return Table().erase(selector) ? OSErr(noErr) : OSErr(gestaltUndefSelectorErr);
}
