// PackedFields.h - a field of a packed record, read as a value.
//
// The stored records are packed (two-byte alignment), so a field may lie at an address its type may not:
// GoogleTest's assertions, std::min, std::max and std::swap take their operands by reference, and a
// reference bound to such a field is undefined behaviour (the sanitizer build stops on it). Unpacked(field)
// hands them an aligned copy instead.
#pragma once

namespace test_support {

template <typename T>
constexpr T Unpacked(T value)
{
    return value;
}

}  // namespace test_support
