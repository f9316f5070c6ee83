// ListFuzz.cpp - a sparse list read from outside: ListSanity answers every block without overrun, and a
// block it accepts can be read and changed in full with ListSanity still 0 afterwards.
#include "core/SparseList.h"

#include "framework/Utilities.h"

#include <cstdint>
#include <cstring>

namespace {

void Walk(Handle list, int32_t position, int depth)
{
    char buffer[64];
    int16_t id = -32768;
    while (int32_t off = GetNextOffset(list, position, &id)) {
        int32_t size = GetItemSize(list, position, id);
        GetListItem(list, position, id, buffer, sizeof buffer);
        if (size < 0)
            __builtin_trap();
        if (id < 0 && depth < 8)
            Walk(list, position + off, depth + 1);
        if (id == 32767)
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    Handle list = NewHandle(static_cast<Size>(size));
    std::memcpy(*list, data, size);
    if (ListSanity(list, 0, 1) == 0) {
        Walk(list, 0, 0);
        const char bytes[10] = "fuzzfuzz";
        SetListItem(list, 0, 1, bytes, 10);
        SetListItem(list, 0, 300, bytes, 3);
        ClearListItem(list, 0, 1);
        int16_t first = -32768;
        if (int32_t sub = GetNextOffset(list, 0, &first); sub && first < 0) {
            SetListItem(list, sub, 2, bytes, 9);
            NewListItem(list, sub, kListKindBS, -7);
        }
        if (ListSanity(list, 0, 1) != 0)
            __builtin_trap();
        Walk(list, 0, 0);
    }
    DeleteHandle(list);
    return 0;
}
