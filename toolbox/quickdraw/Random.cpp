// Random.cpp - the seed steps by Schrage's method, so the product never overflows 32 bits.
#include "toolbox/quickdraw/Random.h"

int32_t randSeed = 1;

int16_t Random() {
    constexpr int32_t kModulus = 2147483647;   // 2^31 - 1
    constexpr int32_t kMultiplier = 16807;
    constexpr int32_t kQuotient = kModulus / kMultiplier;    // 127773
    constexpr int32_t kRemainder = kModulus % kMultiplier;   // 2836
    if (randSeed <= 0 || randSeed >= kModulus) randSeed = 1;   // 0 would stay 0 forever
    int32_t next = kMultiplier * (randSeed % kQuotient) - kRemainder * (randSeed / kQuotient);
    if (next <= 0) next += kModulus;
    randSeed = next;
    const auto value = static_cast<int16_t>(next & 0xFFFF);
    return value == -32768 ? 0 : value;
}
