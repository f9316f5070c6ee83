// DialogDescription.cpp - reads, writes and flips 'DLGI' descriptions; the dialog control signature.
//
// The walk over the items is the same for reading and flipping: every item's length byte is checked to be
// at most 127 and its whole description to lie inside the data before any field of it is used, so a count
// or a length that lies cannot make either read or swap past the end.
#include "framework/DialogDescription.h"

#include "toolbox/ByteOrder.h"
#include "toolbox/resources/ResourceFlippers.h"

#include <cstdio>
#include <cstring>
#include <utility>

namespace {

int16_t Read16(const uint8_t* p, bool stored)
{
    if (stored)
        return ReadBE16(p);
    int16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

int32_t Read32(const uint8_t* p, bool stored)
{
    if (stored)
        return ReadBE32(p);
    int32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// The offsets of the items' descriptions, walked from the header; false with *error when they do not fit.
bool WalkItems(const uint8_t* data, size_t size, bool stored, std::vector<size_t>* offsets, std::string* error)
{
    if (!data || size < kDialogDescHeaderSize) {
        *error = "the header needs 8 bytes, the description has " + std::to_string(data ? size : 0);
        return false;
    }
    const int16_t last = Read16(data, stored);
    if (last < 0) {
        *error = "the item count less one is " + std::to_string(last) + " (at least one item)";
        return false;
    }
    size_t at = kDialogDescHeaderSize;
    for (int item = 1; item <= last + 1; ++item) {
        if (size - at < kDialogItemDescFixedSize) {
            *error = "item " + std::to_string(item) + " of " + std::to_string(last + 1) + " runs past the end";
            return false;
        }
        const uint8_t length = data[at + 20];
        if (length > kDialogItemTextMax) {
            *error = "item " + std::to_string(item) + " has a text length of " + std::to_string(length) +
                     " (at most 127)";
            return false;
        }
        if (size - at - kDialogItemDescFixedSize < length) {
            *error = "the text of item " + std::to_string(item) + " runs past the end";
            return false;
        }
        offsets->push_back(at);
        at += kDialogItemDescFixedSize + length;
    }
    return true;
}

void Swap16(uint8_t* p) { std::swap(p[0], p[1]); }
void Swap32(uint8_t* p)
{
    std::swap(p[0], p[3]);
    std::swap(p[1], p[2]);
}

}  // namespace

const char* DialogItemKindName(uint8_t kind)
{
    static const char* const kNames[kDialogItemKindCount] = {
        "kItemDefaultButton", "kItemExitButton", "kItemPushButton", "kItemCheckBox", "kItemRadioButton",
        "kItemPopup", "kItemEditText", "kItemStaticText", "kItemIcon", "kItemSmallIcon", "kItemPicture",
        "kItemUserPane", "kItemPopupMenu", "kItemBorder", "kItemList", "kItemCounter", "kItemToggle",
        "kItemGather", "kItemStaticPopup", "kItemStringText", "kItemColorPopup", "kItemPlaceholder",
        "kItemTabControl",
    };
    return kind < kDialogItemKindCount ? kNames[kind] : nullptr;
}

bool ReadDialogDescription(const uint8_t* data, size_t size, bool stored, DialogDescription* out, std::string* error)
{
    std::vector<size_t> offsets;
    if (!WalkItems(data, size, stored, &offsets, error))
        return false;
    DialogDescription d;
    d.width = Read16(data + 2, stored);
    d.height = Read16(data + 4, stored);
    d.items.reserve(offsets.size());
    for (size_t at : offsets) {
        const uint8_t* p = data + at;
        DialogItemDesc item;
        item.rect = {Read16(p, stored), Read16(p + 2, stored), Read16(p + 4, stored), Read16(p + 6, stored)};
        item.kind = p[8];
        item.flags = p[9];
        item.resID = Read16(p + 10, stored);
        std::memcpy(item.extra, p + 12, 4);
        item.value = Read32(p + 16, stored);
        item.text.assign(reinterpret_cast<const char*>(p + 21), p[20]);
        d.items.push_back(std::move(item));
    }
    *out = std::move(d);
    return true;
}

std::vector<uint8_t> WriteDialogDescription(const DialogDescription& description)
{
    std::vector<uint8_t> out;
    AppendBE16(out, static_cast<uint16_t>(description.items.size() - 1));
    AppendBE16(out, static_cast<uint16_t>(description.width));
    AppendBE16(out, static_cast<uint16_t>(description.height));
    AppendBE16(out, 0);
    for (const DialogItemDesc& item : description.items) {
        for (int16_t v : {item.rect.top, item.rect.left, item.rect.bottom, item.rect.right})
            AppendBE16(out, static_cast<uint16_t>(v));
        out.push_back(item.kind);
        out.push_back(item.flags);
        AppendBE16(out, static_cast<uint16_t>(item.resID));
        out.insert(out.end(), item.extra, item.extra + 4);
        AppendBE32(out, static_cast<uint32_t>(item.value));
        out.push_back(static_cast<uint8_t>(item.text.size()));
        out.insert(out.end(), item.text.begin(), item.text.end());
    }
    return out;
}

OSStatus FlipDLGI(OSType domain, OSType type, int16_t, void* data, uint32_t size, Boolean currentlyNative, void*)
{
    if (domain != kCoreEndianResourceManagerDomain || type != kDialogDescResType)
        return kFlipperDeclinedErr;
    auto* bytes = static_cast<uint8_t*>(data);
    std::vector<size_t> offsets;
    std::string error;
    // The counts are read in the order the data is in now: stored order when loading, machine order when
    // the data goes back to a file.
    if (!WalkItems(bytes, size, !currentlyNative, &offsets, &error))
        return kDialogDescMalformedErr;
    for (size_t at = 0; at < kDialogDescHeaderSize; at += 2)
        Swap16(bytes + at);
    for (size_t at : offsets) {
        uint8_t* p = bytes + at;
        for (size_t i = 0; i < 8; i += 2)
            Swap16(p + i);
        Swap16(p + 10);
        Swap32(p + 16);
    }
    return noErr;
}

OSStatus FlipPNEL(OSType domain, OSType type, int16_t, void* data, uint32_t size, Boolean currentlyNative, void*)
{
    if (domain != kCoreEndianResourceManagerDomain || type != kPanelListResType)
        return kFlipperDeclinedErr;
    auto* bytes = static_cast<uint8_t*>(data);
    if (!bytes || size < kPanelListHeaderSize)
        return kDialogDescMalformedErr;
    int16_t count;
    if (currentlyNative)
        std::memcpy(&count, bytes, 2);
    else
        count = ReadBE16(bytes);
    if (count < 0 || size < kPanelListHeaderSize + size_t(count) * kPanelEntrySize)
        return kDialogDescMalformedErr;
    Swap16(bytes);
    Swap32(bytes + 2);
    Swap32(bytes + 6);
    for (int16_t i = 0; i < count; ++i) {
        uint8_t* entry = bytes + kPanelListHeaderSize + size_t(i) * kPanelEntrySize;
        Swap16(entry + 32);
        Swap32(entry + 38);
        Swap32(entry + 42);
    }
    return noErr;
}

OSStatus InstallDialogFlippers()
{
    const OSStatus status = RegisterResourceFlipper(kDialogDescResType, FlipDLGI);
    return status != noErr ? status : RegisterResourceFlipper(kPanelListResType, FlipPNEL);
}

OSType ProcIDToSignature(int16_t dialogID)
{
    char text[8] = {};
    std::snprintf(text, sizeof text, "%d", static_cast<int>(dialogID));
    OSType signature = 0;
    for (int i = 0; i < 4; ++i)
        signature = (signature << 8) | static_cast<uint8_t>(text[i]);
    return signature;
}
