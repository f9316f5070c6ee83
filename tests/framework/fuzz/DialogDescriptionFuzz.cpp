// DialogDescriptionFuzz.cpp - a 'DLGI' as it might come out of a damaged resource file: the reader and the
// flipper agree on whether it is well formed, neither reads or writes past its end, and a description
// that is accepted flips to machine order and back to the same bytes and reads the same both ways.
//
// Input: the description's stored bytes.
#include "framework/DialogDescription.h"
#include "toolbox/resources/ResourceFlippers.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An exact-size copy, so a read past the end is a read past the allocation.
    std::vector<uint8_t> stored(data, data + size);
    DialogDescription description;
    std::string error;
    const bool readable = ReadDialogDescription(stored.data(), stored.size(), true, &description, &error);

    std::vector<uint8_t> flipped = stored;
    const OSStatus status = FlipDLGI(kCoreEndianResourceManagerDomain, kDialogDescResType, 128, flipped.data(),
                                     uint32_t(flipped.size()), false, nullptr);
    if (readable != (status == noErr))
        __builtin_trap();
    if (!readable) {
        if (flipped != stored)
            __builtin_trap();
        return 0;
    }
    DialogDescription native;
    if (!ReadDialogDescription(flipped.data(), flipped.size(), false, &native, &error) ||
        native.items.size() != description.items.size() || native.width != description.width)
        __builtin_trap();
    for (size_t i = 0; i < native.items.size(); ++i)
        if (native.items[i].value != description.items[i].value || native.items[i].text != description.items[i].text ||
            native.items[i].rect.bottom != description.items[i].rect.bottom)
            __builtin_trap();
    if (FlipDLGI(kCoreEndianResourceManagerDomain, kDialogDescResType, 128, flipped.data(), uint32_t(flipped.size()),
                 true, nullptr) != noErr ||
        flipped != stored)
        __builtin_trap();
    return 0;
}
