// Random.h - QuickDraw's pseudo-random numbers: a multiplicative congruential generator (Park-Miller,
// 16807 mod 2^31 - 1) over the seed randSeed, answering 16-bit values from -32767 to 32767.
#pragma once

#include <cstdint>

extern int32_t randSeed;   // 1 at start; the application may seed it (e.g. from the clock)

// The next value, from -32767 to 32767 (the low 16 bits of the new seed; -32768 reads as 0).
int16_t Random();
