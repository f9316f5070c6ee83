// DialogsPrivate.h - what the drawing editor's attribute dialogs share: the display word of their colour,
// pattern and weight pop-ups, reading and invalidating items, reading counters, and the font name the text
// dialogs show.
//
// A graphic pop-up's display word, lowest byte first, is its swatch: fore colour, back colour, pattern (1 none,
// 3 solid), weight in pixels. A colour c shows as c | 0x30000 (solid in c); a pattern p as (p << 16) | 1.
#pragma once

#include "framework/dialogs/Counters.h"
#include "framework/dialogs/DialogData.h"
#include "toolbox/fonts/FontDescriptors.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace attribute_dialogs {

constexpr uint32_t ColorSwatch(uint8_t colorIndex) { return 0x30000u | colorIndex; }
constexpr uint32_t PatternSwatch(uint8_t pattern) { return (uint32_t(pattern) << 16) | 1u; }

inline void SetSwatch(DialogDataHandle data, int16_t item, uint32_t word)
{
    if (DialogItemRec* popup = DialogItem(data, item))
        for (int k = 0; k < 4; ++k)
            popup->swatch[k] = uint8_t(word >> (8 * k));
}

inline bool ItemOn(DialogDataHandle data, int16_t item)
{
    const DialogItemRec* r = DialogItem(data, item);
    return r && r->value != 0;
}

inline int32_t ItemValue(DialogDataHandle data, int16_t item)
{
    const DialogItemRec* r = DialogItem(data, item);
    return r ? r->value : 0;
}

// The value of counter item (0 when the item is no counter). With takeTyped, what its field shows is taken in
// first, as OK takes it (a value typed outside the counter's range comes back as the nearest limit);
// without, the value the counter holds as it stands.
inline double CounterNow(DialogDataHandle data, int16_t item, bool takeTyped)
{
    double value = 0;
    if (takeTyped)
        GetCounterValue(data, item, &value);
    else if (const CounterHandle counter = CounterOf(data, item))
        value = (**counter).value;
    return value;
}

inline void InvalItem(DialogDataHandle data, int16_t item)
{
    if (const DialogItemRec* r = DialogItem(data, item); r && (**data).window)
        InvalWindowRect((**data).window, &r->rect);
}

// The name of the text's font as a person reads it, length-prefixed UTF-8: the descriptor's display name
// ("Liberation Sans Bold"), else the family's name; empty when neither is known.
inline void FontNameToShow(const void* descriptor, int16_t family, Str255 name)
{
    name[0] = 0;
    if (CFTypeRef shown = CTFontDescriptorCopyAttribute(static_cast<CTFontDescriptorRef>(descriptor),
                                                        kCTFontDisplayNameAttribute)) {
        char text[256] = {};
        const bool read = CFGetTypeID(shown) == CFStringGetTypeID()
            && CFStringGetCString(static_cast<CFStringRef>(shown), text, sizeof text, kCFStringEncodingUTF8);
        CFRelease(shown);
        if (read && text[0]) {
            name[0] = uint8_t(std::min<size_t>(std::strlen(text), 255));
            std::memcpy(name + 1, text, name[0]);
            return;
        }
    }
    GetFontName(family, name);
}

}  // namespace attribute_dialogs
