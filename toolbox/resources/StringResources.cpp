// StringResources.cpp - GetIndString walks a 'STR#' list with every length checked against the handle.
#include "toolbox/resources/StringResources.h"

#include "toolbox/ByteOrder.h"
#include "toolbox/resources/Resources.h"

#include <cstring>

// Finds one string in a 'STR#' list by stepping over the length-prefixed strings before it, and
// hands out 'STR ' resources whole; theString is emptied first, so every early return yields an
// empty string.
void GetIndString(Str255 theString, int16_t strListID, int16_t index)
{
    theString[0] = 0;
    Handle list = GetResource(FOUR_CHAR_CODE("STR#"), strListID);
    if (!list || *list == nullptr || index < 1)
        return;
    const auto* bytes = reinterpret_cast<const unsigned char*>(*list);
    Size size = GetHandleSize(list);
    if (size < 2)
        return;
    int count = ReadBEU16(bytes);
    if (index > count)
        return;
    Size at = 2;
    for (int i = 1; i < index; ++i) {
        if (at >= size)
            return;
        // After strings of 3 and 5 bytes, string 3 starts at 2 + 4 + 6 = 12.
        at += 1 + bytes[at];
    }
    if (at >= size || at + 1 + bytes[at] > size)
        return;
    std::memcpy(theString, bytes + at, 1 + bytes[at]);
}

StringHandle GetString(int16_t stringID)
{
    return StringHandle(GetResource(FOUR_CHAR_CODE("STR "), stringID));
}
