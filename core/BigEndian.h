// BigEndian.h - reading the big-endian words of stored resources ('STR#', 'itl0', 'itl4', 'vers').
#pragma once

#include <cstdint>

inline uint16_t ReadBEU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }
inline int16_t ReadBE16(const uint8_t* p) { return static_cast<int16_t>(ReadBEU16(p)); }

inline uint32_t ReadBE32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}
