// Pictograms.cpp - the pictogram store (part -147 of the current format list).
#include "chart/engine/Pictograms.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/FormatList.h"
#include "core/SparseList.h"
#include "drawing/core/ElementTable.h"

#include <cstring>

namespace {

constexpr int16_t kPictoPart = -147;

// The store's sub-list in the current format list, or 0.
int32_t PictoStore()
{
    // The type is asked for before the offset, so a list without this part ends here. InstallPicto
    // and GetPictoOffset both take 0 to mean that nothing is stored yet.
    Handle list = theFormatList;
    if (!IsValidHdl(list) || GetListType(list, 0, kPictoPart) == 0)
        return 0;
    return GetItemOffset(list, 0, kPictoPart);
}

}  // namespace

bool IsPictogramRecord(const void* bytes, int32_t size)
{
    // The smallest record is 24 bytes: 4 for the leading value and 20 for the table header, which
    // is copied out below.
    if (size < kPictoHeaderSize + kElementTableHeaderSize)
        return false;
    const uint8_t* table = static_cast<const uint8_t*>(bytes) + kPictoHeaderSize;
    ElementTableRec header;
    std::memcpy(&header, table, sizeof header);
    if (header.platform != gl_Platform)
        return true;   // converted in a copy by whoever reads it; its header is all that is read here
    if (header.capacity < 0)
        return false;
    // The display-list walk needs a table in a handle, so everything after the first 4 bytes goes
    // into a temporary one, disposed whether the walk succeeds or not.
    Handle copy = NewHandle(size - kPictoHeaderSize);
    if (!copy)
        return false;
    std::memcpy(*copy, table, size_t(size - kPictoHeaderSize));
    bool sound = IsElementTable(copy) && ForEachLinked(ElementTableHandle(copy), [](int16_t) {}) == noErr;
    DisposeHandle(copy);
    return sound;
}

Handle GetPictoHandle(int16_t number)
{
    if (number < kPictoFirst || number > kPictoLast)
        return nullptr;
    Handle h = GetFormatHandle(kPictoPart, number, 0, 0, 0);
    // The handle is this function's own copy, so a damaged record is disposed here.
    if (h && !IsPictogramRecord(*h, int32_t(GetHandleSize(h)))) {
        DisposeHandle(h);
        return nullptr;
    }
    return h;
}

int16_t InstallPicto(Handle picture)
{
    if (!IsValidHdl(picture) || !IsPictogramRecord(*picture, int32_t(GetHandleSize(picture))))
        return 0;
    int32_t store = PictoStore();
    int16_t number = kPictoFirst;
    // Without a store the loop ends at once with number 1. With 1, 2 and 4 taken it stops at the
    // gap, 3.
    while (number <= kPictoLast && store != 0 && GetItemOffset(theFormatList, store, number) != 0)
        ++number;
    if (number > kPictoLast)
        return 0;
    return SetFormatHandle(picture, kPictoPart, number, 0, 0) == noErr ? number : 0;
}

int32_t GetPictoOffset(int16_t number, int32_t* size)
{
    int32_t store = PictoStore();
    if (store == 0 || number < kPictoFirst || number > kPictoLast)
        return 0;
    int32_t off = GetItemOffset(theFormatList, store, number);
    if (off == 0)
        return 0;
    *size = GetItemSize(theFormatList, store, number);
    // The item's offset counts from its sub-list: a store at 400 and an item at 60 give 460.
    return store + off;
}

void EmptyPictos()
{
}
