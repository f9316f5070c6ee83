// AEDataModel.cpp - descriptors and lists over handles; list items packed as type, size, data.
#include "toolbox/appleevents/AEDataModel.h"

#include "toolbox/files/Files.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// One list item unpacked from the handle. Its packed size field is not kept, as data.size() gives
// it.
struct ItemRec {
    DescType type;
    std::vector<char> data;
};

// Returns a copy, so callers may resize or allocate handles afterwards without holding a pointer
// into a block. A null descriptor, a null handle and a handle no longer valid all give no bytes,
// the same as empty data.
std::vector<char> Bytes(const AEDesc* desc)
{
    if (!desc || !desc->dataHandle || !IsValidHandleId(desc->dataHandle))
        return {};
    const Size size = GetHandleSize(desc->dataHandle);
    const char* at = *desc->dataHandle;
    return std::vector<char>(at, at + size);
}

// The items of a list handle; false when its bytes are not a whole list.
bool ReadItems(const AEDescList* list, std::vector<ItemRec>* items)
{
    const std::vector<char> bytes = Bytes(list);
    size_t at = 0;
    while (at < bytes.size()) {
        // Fewer than 8 bytes left cannot hold an item's type and size.
        if (bytes.size() - at < 8)
            return false;
        ItemRec item;
        uint32_t size = 0;
        // Items are packed without padding, so a header may start at any offset: after a first
        // item with 3 data bytes, the next starts at 11. Copying avoids a misaligned read.
        std::memcpy(&item.type, bytes.data() + at, 4);
        std::memcpy(&size, bytes.data() + at + 4, 4);
        at += 8;
        // Compared with what is left, so a huge stored size cannot overflow a sum and pass.
        if (size > bytes.size() - at)
            return false;
        item.data.assign(bytes.begin() + static_cast<ptrdiff_t>(at), bytes.begin() + static_cast<ptrdiff_t>(at + size));
        at += size;
        items->push_back(std::move(item));
    }
    // An empty handle is a whole list of no items. On failure, the items read so far stay in
    // *items, so callers must not use them.
    return true;
}

// Packs the items in the layout ReadItems expects; a 'shor' item takes 8 + 2 = 10 bytes. The
// list's existing handle is resized, so the descriptor itself does not change.
OSErr WriteItems(AEDescList* list, const std::vector<ItemRec>& items)
{
    std::vector<char> bytes;
    for (const ItemRec& item : items) {
        const uint32_t size = static_cast<uint32_t>(item.data.size());
        bytes.insert(bytes.end(), reinterpret_cast<const char*>(&item.type), reinterpret_cast<const char*>(&item.type) + 4);
        bytes.insert(bytes.end(), reinterpret_cast<const char*>(&size), reinterpret_cast<const char*>(&size) + 4);
        bytes.insert(bytes.end(), item.data.begin(), item.data.end());
    }
    SetHandleSize(list->dataHandle, static_cast<Size>(bytes.size()));
    // A failed resize must stop here, before the copy runs past the old block.
    if (OSErr err = MemError())
        return err;
    if (!bytes.empty())
        std::memcpy(*list->dataHandle, bytes.data(), bytes.size());
    return noErr;
}

// The common way in for the list calls. The type is checked before the bytes are parsed, so other
// data is not taken for items; a damaged list gives errAECoercionFail.
OSErr ListItems(const AEDescList* list, std::vector<ItemRec>* items)
{
    if (!list)
        return paramErr;
    if (list->descriptorType != typeAEList)
        return errAEWrongDataType;
    return ReadItems(list, items) ? OSErr{noErr} : OSErr{errAECoercionFail};
}

constexpr DescType kTypeUTF8 = FOUR_CHAR_CODE("utf8");
constexpr DescType kTypeShort = FOUR_CHAR_CODE("shor");
constexpr DescType kTypeLong = FOUR_CHAR_CODE("long");
constexpr DescType kTypeBoolean = FOUR_CHAR_CODE("bool");
constexpr DescType kTypeDouble = FOUR_CHAR_CODE("doub");
constexpr DescType kTypeExtended = FOUR_CHAR_CODE("exte");

bool IsCode(DescType t)
{
    return t == typeType || t == FOUR_CHAR_CODE("enum") || t == FOUR_CHAR_CODE("keyw");
}

// A whole number of a 1-, 2- or 4-byte integer type.
bool ReadWhole(DescType type, const std::vector<char>& data, int64_t* value)
{
    // Type and length must both agree: a 'shor' holding 4 bytes is not read as a number. Any
    // nonzero boolean byte counts as 1.
    if (type == kTypeBoolean && data.size() == 1) {
        *value = data[0] != 0;
        return true;
    }
    if (type == kTypeShort && data.size() == 2) {
        int16_t v;
        std::memcpy(&v, data.data(), 2);
        *value = v;
        return true;
    }
    if (type == kTypeLong && data.size() == 4) {
        int32_t v;
        std::memcpy(&v, data.data(), 4);
        *value = v;
        return true;
    }
    return false;
}

// Replaces *out with the value's bytes in native order, the form ReadWhole reads back.
template <typename T> void Store(T value, std::vector<char>* out)
{
    out->assign(reinterpret_cast<const char*>(&value), reinterpret_cast<const char*>(&value) + sizeof value);
}

// The value coercions: text as UTF-8 text and back (both hold UTF-8 bytes here), the integer types among
// themselves when the value fits, integers to numbers, the two number types (an extended number keeps its
// double in its first 8 bytes), and the four-character code types among themselves.
bool CoerceValue(DescType from, const std::vector<char>& data, DescType to, std::vector<char>* out)
{
    // In these pairs only the type changes and the bytes pass through as they are. Code types must
    // hold exactly 4 bytes.
    if ((from == typeChar && to == kTypeUTF8) || (from == kTypeUTF8 && to == typeChar) ||
        (IsCode(from) && IsCode(to) && data.size() == 4)) {
        *out = data;
        return true;
    }
    int64_t whole = 0;
    if (ReadWhole(from, data, &whole)) {
        // Only 0 and 1 become a boolean; 2 is refused and not turned into true.
        if (to == kTypeBoolean && (whole == 0 || whole == 1)) {
            Store(uint8_t(whole), out);
            return true;
        }
        // 40000 from a 'long' is above 32767 and fails; -5 passes.
        if (to == kTypeShort && whole >= INT16_MIN && whole <= INT16_MAX) {
            Store(int16_t(whole), out);
            return true;
        }
        // No range test is needed, since ReadWhole yields nothing wider than 32 bits.
        if (to == kTypeLong) {
            Store(int32_t(whole), out);
            return true;
        }
        // Both number types get the same 8-byte double, which holds every 32-bit integer exactly.
        if (to == kTypeDouble || to == kTypeExtended) {
            Store(double(whole), out);
            return true;
        }
        return false;
    }
    // Longer 'exte' data is cut to its leading double. Numbers do not go back to integers: a
    // 'doub' of 3.0 asked for as 'long' fails.
    if ((from == kTypeDouble || from == kTypeExtended) && (to == kTypeDouble || to == kTypeExtended) &&
        data.size() >= 8) {
        out->assign(data.begin(), data.begin() + 8);
        return true;
    }
    return false;
}

// data of type from as type to; false when no coercion exists.
bool Coerce(DescType from, const std::vector<char>& data, DescType to, DescType* outType, std::vector<char>* out)
{
    // Tested first, so a list asked for as a list comes back as it is and is not wrapped in
    // another one. A wildcard request reports the data's own type.
    if (to == from || to == typeWildCard) {
        *outType = from;
        *out = data;
        return true;
    }
    if (CoerceValue(from, data, to, out)) {
        *outType = to;
        return true;
    }
    // Any one value asked for as a list is a list of that one item.
    if (to == typeAEList) {
        // Builds by hand the same item layout as WriteItems: a 4-byte 'long' becomes a 12-byte
        // list.
        const uint32_t size = static_cast<uint32_t>(data.size());
        out->resize(8);
        std::memcpy(out->data(), &from, 4);
        std::memcpy(out->data() + 4, &size, 4);
        out->insert(out->end(), data.begin(), data.end());
        *outType = typeAEList;
        return true;
    }
    // The exact size is required because the bytes are copied straight over the structure.
    if (from == typeFSS && to == typeFSRef && data.size() == sizeof(FSSpec)) {
        FSSpec spec;
        std::memcpy(&spec, data.data(), sizeof spec);
        FSRef ref;
        // A file that cannot be resolved counts as no coercion, which callers report as
        // errAECoercionFail.
        if (FSpMakeFSRef(&spec, &ref) != noErr)
            return false;
        *outType = typeFSRef;
        out->assign(reinterpret_cast<const char*>(&ref), reinterpret_cast<const char*>(&ref) + sizeof ref);
        return true;
    }
    if (from == typeFSRef && to == typeFSS && data.size() == sizeof(FSRef)) {
        FSRef ref;
        std::memcpy(&ref, data.data(), sizeof ref);
        FSSpec spec;
        // Only the FSSpec is asked for; the other outputs are null.
        if (FSGetCatalogInfo(&ref, kFSCatInfoNone, nullptr, nullptr, &spec, nullptr) != noErr)
            return false;
        *outType = typeFSS;
        out->assign(reinterpret_cast<const char*>(&spec), reinterpret_cast<const char*>(&spec) + sizeof spec);
        return true;
    }
    return false;
}

}  // namespace

// Bad arguments leave *result alone; after that it is set to an empty typeNull descriptor, so a
// failed allocation leaves nothing to dispose of. A handle already in *result is overwritten and
// not freed, so the caller must dispose of it beforehand.
OSErr AECreateDesc(DescType typeCode, const void* dataPtr, Size dataSize, AEDesc* result)
{
    if (!result || dataSize < 0 || (!dataPtr && dataSize > 0))
        return paramErr;
    *result = AEDesc{typeNull, Handle{}};
    Handle h = NewHandle(dataSize);
    // NewHandle's own error is passed on when there is one, so failure never returns noErr.
    if (!h)
        return MemError() ? MemError() : OSErr{memFullErr};
    if (dataSize > 0)
        std::memcpy(*h, dataPtr, static_cast<size_t>(dataSize));
    *result = AEDesc{typeCode, h};
    return noErr;
}

OSErr AECreateList(const void* factoringPtr, Size factoredSize, Boolean isRecord, AEDescList* resultList)
{
    if (factoringPtr || factoredSize != 0 || isRecord)
        return paramErr;
    // An empty list is a handle of zero length; there is no list header, only items.
    return AECreateDesc(typeAEList, nullptr, 0, resultList);
}

OSErr AECountItems(const AEDescList* list, int32_t* count)
{
    if (!count)
        return paramErr;
    std::vector<ItemRec> items;
    // The count is stored nowhere, so the whole list is unpacked to find it. *count is written
    // only on success.
    if (OSErr err = ListItems(list, &items))
        return err;
    *count = static_cast<int32_t>(items.size());
    return noErr;
}

OSErr AEPutPtr(AEDescList* list, int32_t index, DescType typeCode, const void* dataPtr, Size dataSize)
{
    if (dataSize < 0 || (!dataPtr && dataSize > 0))
        return paramErr;
    std::vector<ItemRec> items;
    if (OSErr err = ListItems(list, &items))
        return err;
    // With 3 items, 1 to 3 replace, 0 and 4 append, and 5 or a negative index fails. The sign is
    // tested before the cast to an unsigned type.
    if (index < 0 || static_cast<size_t>(index) > items.size() + 1)
        return errAEIllegalIndex;
    // The data is copied before the list's handle is touched, so dataPtr may point into that
    // handle.
    ItemRec item{typeCode, std::vector<char>(static_cast<const char*>(dataPtr),
                                             static_cast<const char*>(dataPtr) + dataSize)};
    if (index == 0 || static_cast<size_t>(index) == items.size() + 1)
        items.push_back(std::move(item));
    else
        items[static_cast<size_t>(index - 1)] = std::move(item);
    // The handle changes only here; every earlier error leaves the list as it was.
    return WriteItems(list, items);
}

OSErr AEPutDesc(AEDescList* list, int32_t index, const AEDesc* desc)
{
    if (!desc)
        return paramErr;
    // The copy keeps the data alive while AEPutPtr resizes the list, even when desc is the list
    // itself. A descriptor without data becomes an item of size 0.
    const std::vector<char> data = Bytes(desc);
    return AEPutPtr(list, index, desc->descriptorType, data.data(), static_cast<Size>(data.size()));
}

OSErr AEGetNthPtr(const AEDescList* list, int32_t index, DescType desiredType, AEKeyword* theAEKeyword,
                  DescType* typeCode, void* dataPtr, Size maximumSize, Size* actualSize)
{
    if (maximumSize < 0 || (!dataPtr && maximumSize > 0))
        return paramErr;
    std::vector<ItemRec> items;
    if (OSErr err = ListItems(list, &items))
        return err;
    if (index < 1 || static_cast<size_t>(index) > items.size())
        return errAEIllegalIndex;
    const ItemRec& item = items[static_cast<size_t>(index - 1)];
    DescType type = 0;
    std::vector<char> data;
    // The outputs are written only after the coercion has succeeded; the stored item keeps its own
    // type.
    if (!Coerce(item.type, item.data, desiredType, &type, &data))
        return errAECoercionFail;
    if (theAEKeyword)
        *theAEKeyword = typeWildCard;
    if (typeCode)
        *typeCode = type;
    // This is the full size after coercion, not the number of bytes copied. A 10-byte item read
    // into a 4-byte buffer gives 10, which tells the caller that the data was cut.
    if (actualSize)
        *actualSize = static_cast<Size>(data.size());
    std::memcpy(dataPtr, data.data(), std::min(data.size(), static_cast<size_t>(maximumSize)));
    return noErr;
}

OSErr AEGetNthDesc(const AEDescList* list, int32_t index, DescType desiredType, AEKeyword* theAEKeyword,
                   AEDesc* result)
{
    if (!result)
        return paramErr;
    std::vector<ItemRec> items;
    if (OSErr err = ListItems(list, &items))
        return err;
    if (index < 1 || static_cast<size_t>(index) > items.size())
        return errAEIllegalIndex;
    const ItemRec& item = items[static_cast<size_t>(index - 1)];
    DescType type = 0;
    std::vector<char> data;
    if (!Coerce(item.type, item.data, desiredType, &type, &data))
        return errAECoercionFail;
    if (theAEKeyword)
        *theAEKeyword = typeWildCard;
    // The result has its own handle, which the caller disposes of. An item that is itself a list
    // comes back as a list descriptor, so nested lists can be opened this way.
    return AECreateDesc(type, data.data(), static_cast<Size>(data.size()), result);
}

OSErr AECoerceDesc(const AEDesc* desc, DescType toType, AEDesc* result)
{
    if (!desc || !result)
        return paramErr;
    DescType type = 0;
    std::vector<char> data;
    // Works on a copy of the data, so desc keeps its handle and the caller still has to dispose of
    // both descriptors.
    if (!Coerce(desc->descriptorType, Bytes(desc), toType, &type, &data))
        return errAECoercionFail;
    return AECreateDesc(type, data.data(), static_cast<Size>(data.size()), result);
}

Size AEGetDescDataSize(const AEDesc* desc)
{
    // A null or already disposed descriptor gives 0, the same as one with empty data.
    return static_cast<Size>(Bytes(desc).size());
}

OSErr AEGetDescData(const AEDesc* desc, void* dataPtr, Size maximumSize)
{
    if (!desc || maximumSize < 0 || (!dataPtr && maximumSize > 0))
        return paramErr;
    // A buffer that is too small gets the first maximumSize bytes and still noErr;
    // AEGetDescDataSize tells beforehand how much is needed.
    const std::vector<char> data = Bytes(desc);
    // An empty descriptor or buffer copies nothing (and has no data pointer to copy from or to).
    if (const size_t count = std::min(data.size(), static_cast<size_t>(maximumSize)); count > 0)
        std::memcpy(dataPtr, data.data(), count);
    return noErr;
}

OSErr AEDisposeDesc(AEDesc* desc)
{
    if (!desc)
        return paramErr;
    // A handle that is no longer valid is not freed again. Since the descriptor is then reset, a
    // second call on it finds no handle and returns noErr.
    if (desc->dataHandle && IsValidHandleId(desc->dataHandle))
        DisposeHandle(desc->dataHandle);
    *desc = AEDesc{typeNull, Handle{}};
    return noErr;
}
