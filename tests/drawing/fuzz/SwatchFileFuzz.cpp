// SwatchFileFuzz.cpp - colour books and text palettes from outside: both readers answer every input
// without overrun, and a list they accept starts with "Registration" and holds finite components.
#include "drawing/core/color/SwatchFiles.h"

#include <cmath>
#include <cstdint>
#include <string_view>

namespace {

void Check(OSErr err, const SwatchList& list)
{
    if (err != noErr) {
        if (!list.empty())
            __builtin_trap();
        return;
    }
    if (list.empty() || list[0].name != "Registration")
        __builtin_trap();
    for (const SwatchEntry& e : list)
        for (int i = 0; i < e.colour.ComponentCount(); ++i)
            if (!std::isfinite(e.colour.components[i]))
                __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SwatchList list;
    Check(SpotPickerReadColoursFromACBData(data, size, &list), list);
    Check(SpotPickerReadColoursFromAIText(std::string_view(reinterpret_cast<const char*>(data), size), &list),
          list);
    return 0;
}
