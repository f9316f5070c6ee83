// DialogDescriptionFuzz.cpp - a 'DLGI' or a 'PNEL' as it might come out of a damaged resource file.
// 'DLGI': the reader and the flipper agree on whether it is well formed, neither reads or writes past its
// end, a description that is accepted flips to machine order and back to the same bytes and reads the same
// both ways, and its items fill a dialog data record whose item texts keep their counts (at most 127) with
// the closing byte zeroed. 'PNEL': the flipper accepts exactly the lists whose entries fit, never touches
// a byte past them, and flips an accepted list back to the same bytes; the panel count read from the
// flipped list matches.
//
// Input: the resource's stored bytes, read as both types.
#include "framework/DialogDescription.h"
#include "framework/dialogs/DialogData.h"
#include "toolbox/ByteOrder.h"
#include "toolbox/resources/ResourceFlippers.h"

#include <cstring>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The items of an accepted description in a dialog data record, as the toolkit reads them.
void FillRecord(const DialogDescription& description)
{
    if (description.items.empty() || description.items.size() > 255)
        return;
    DialogDataHandle record = NewDialogData(int16_t(description.items.size()));
    if (!record)
        return;
    for (size_t i = 0; i < description.items.size(); ++i) {
        const DialogItemDesc& desc = description.items[i];
        DialogItemRec* item = DialogItem(record, int16_t(i + 1));
        if (!item)
            __builtin_trap();
        FillItemFromDescription(item, desc);
        if (item->text[0] != desc.text.size() || item->text[0] > kDialogItemTextMax)
            __builtin_trap();
        if (!desc.text.empty() &&
            (item->text[desc.text.size()] != 0 || std::memcmp(item->text + 1, desc.text.data(), desc.text.size() - 1)))
            __builtin_trap();
        if (ItemTextBytes(item).size() != desc.text.size())
            __builtin_trap();
    }
    if (DialogItem(record, int16_t(description.items.size() + 1)))
        __builtin_trap();
    DisposeHandle(Handle(record));
}

void CheckPanelList(const uint8_t* data, size_t size)
{
    // Guard bytes after the list: a flip that wrote past its size would change them.
    std::vector<uint8_t> bytes(data, data + size);
    bytes.resize(size + 8, 0xA5);
    const std::vector<uint8_t> before = bytes;
    const OSStatus status = FlipPNEL(kCoreEndianResourceManagerDomain, kPanelListResType, 1000, bytes.data(),
                                     uint32_t(size), false, nullptr);
    const int16_t count = size >= 2 ? int16_t(ReadBE16(data)) : -1;
    const bool fits = size >= kPanelListHeaderSize && count >= 0 &&
                      size >= kPanelListHeaderSize + size_t(count) * kPanelEntrySize;
    if ((status == noErr) != fits || !std::equal(bytes.begin() + long(size), bytes.end(), before.begin() + long(size)))
        __builtin_trap();
    if (!fits) {
        if (bytes != before)
            __builtin_trap();
        return;
    }
    int16_t native = 0;
    std::memcpy(&native, bytes.data(), 2);
    if (native != count)
        __builtin_trap();
    if (FlipPNEL(kCoreEndianResourceManagerDomain, kPanelListResType, 1000, bytes.data(), uint32_t(size), true,
                 nullptr) != noErr ||
        bytes != before)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CheckPanelList(data, size);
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
    FillRecord(native);
    if (FlipDLGI(kCoreEndianResourceManagerDomain, kDialogDescResType, 128, flipped.data(), uint32_t(flipped.size()),
                 true, nullptr) != noErr ||
        flipped != stored)
        __builtin_trap();
    return 0;
}
