// DamagedRecords.h - the bytes of a stored record as a damaged document may hold them, for the seeded tests
// that rebuild charts over such records: a random size and random bytes, drawn from the caller's generator so
// that a fixed seed always makes the same cases.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace test_support {

// minSize..maxSize random bytes. With plausible set, one record in three keeps small numbers in its 16-bit
// words (each high byte 0x00 or 0xFF: kinds, flags, counts and gaps near 0) instead of noise, so that the
// builds reach past their first range checks.
inline std::vector<uint8_t> RandomRecordBytes(std::mt19937& rng, int minSize, int maxSize, bool plausible = true)
{
    std::vector<uint8_t> bytes(std::uniform_int_distribution<int>(minSize, maxSize)(rng));
    for (uint8_t& b : bytes)
        b = uint8_t(rng());
    if (plausible && rng() % 3 == 0)
        for (size_t i = 1; i < bytes.size(); i += 2)
            bytes[i] = uint8_t(bytes[i] & 0x1 ? 0xFF : 0x00);
    return bytes;
}

}  // namespace test_support
