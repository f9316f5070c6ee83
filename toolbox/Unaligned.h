// Unaligned.h - loads and stores of values that may lie at any address: fields of packed records and
// values at byte offsets inside blocks.
//
// Records under 2-byte packing put 4- and 8-byte fields at offsets that need not be multiples of their
// size. Reading such a field by name is an ordinary load (the compiler knows the record is packed), but a
// reference or a typed pointer to it claims the type's natural alignment, which the address may not have:
// std::min, std::swap and test assertions take their arguments by reference. These copy through memcpy,
// which asks for no alignment: LoadUnaligned<int32_t>(&rect->top).
#pragma once

#include <cstring>
#include <type_traits>

template <typename T>
T LoadUnaligned(const void* at)
{
    static_assert(std::is_trivially_copyable_v<T>);
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

template <typename T>
void StoreUnaligned(void* at, const T& value)
{
    static_assert(std::is_trivially_copyable_v<T>);
    std::memcpy(at, &value, sizeof value);
}
