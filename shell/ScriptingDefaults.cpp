// ScriptingDefaults.cpp - the scripting defaults, kept for the whole run.
#include "shell/ScriptingDefaults.h"

#include <algorithm>
#include <cstring>

namespace {

FSSpec gDocument{};
Str255 gSheet{};
Str255 gPage{};

void Store(ConstStringPtr value, Str255 into)
{
    const uint8_t length = value[0];
    into[0] = length;
    std::memcpy(into + 1, value + 1, length);
}

void CopyOut(const Str255 from, StringPtr out, int16_t capacity)
{
    const uint8_t length = uint8_t(std::min<int>(from[0], capacity));
    out[0] = length;
    std::memcpy(out + 1, from + 1, length);
}

}  // namespace

OSErr DefaultDocument(const FSSpec* newValue, FSSpec* out)
{
    if (out)
        *out = gDocument;
    if (newValue)
        gDocument = *newValue;
    return out || newValue ? noErr : OSErr(paramErr);
}

OSErr DefaultSheet(ConstStringPtr newValue, StringPtr out, int16_t capacity)
{
    bool done = false;
    if (out && capacity > 0 && gSheet[0] > 0) {
        CopyOut(gSheet, out, capacity);
        done = true;
    }
    if (newValue) {
        Store(newValue, gSheet);
        done = true;
    }
    return done ? noErr : OSErr(paramErr);
}

OSErr DefaultPage(ConstStringPtr newValue, StringPtr out, int16_t capacity)
{
    bool done = false;
    if (out && capacity > 0) {
        CopyOut(gPage, out, capacity);
        done = true;
    }
    if (newValue) {
        Store(newValue, gPage);
        done = true;
    }
    return done ? noErr : OSErr(paramErr);
}
