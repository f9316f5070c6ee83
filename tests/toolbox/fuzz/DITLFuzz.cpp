// DITLFuzz.cpp - item lists from outside (resources of a document or of the bundle) are read, and a dialog
// is made from those that read well; a malformed list must be refused whole, never a crash or a read past
// the data, and a dialog that cannot be made leaves no window behind.
#include "toolbox/dialogs/Dialogs.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 16))
        return 0;
    std::vector<DITLItemDesc> items;
    if (!ParseDITL(data, size, &items) || items.size() > 64)
        return 0;
    Handle h = nullptr;
    if (PtrToHand(data, &h, static_cast<Size>(size)) != noErr)
        return 0;
    const Rect bounds = {40, 40, 240, 440};
    const DialogRef d = NewDialog(nullptr, &bounds, reinterpret_cast<ConstStr255Param>("\x01" "F"), false, 1,
                                  kFirstWindowOfClass, false, 0, h);
    if (d) {
        DrawDialog(d);
        DisposeDialog(d);
    }
    DisposeHandle(h);
    return 0;
}
