// QuickDrawTestSupport.h - an off-screen world made current for a test's duration, and pixel reads.
#pragma once

#include "toolbox/quickdraw/QuickDraw.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

// An off-screen world made current for the test's duration.
struct World {
    GWorldPtr world = nullptr;
    CGrafPtr savedPort = nullptr;
    GDHandle savedDevice = nullptr;
    World(int16_t depth, Rect bounds)
    {
        GetGWorld(&savedPort, &savedDevice);
        EXPECT_EQ(NewGWorld(&world, depth, &bounds, nullptr, nullptr, 0), noErr);
        SetGWorld(world, nullptr);
    }
    ~World()
    {
        SetGWorld(savedPort, savedDevice);
        DisposeGWorld(world);
    }
};

inline bool IsBlack(int16_t h, int16_t v)
{
    RGBColor c;
    GetCPixel(h, v, &c);
    return c.red == 0 && c.green == 0 && c.blue == 0;
}

// Bytes of [base, base + length) that have memory of this process's own (/proc/self/smaps' "Anonymous":
// pages written, or allocated and touched); -1 when the mappings cannot be read. Pages that only read a
// shared mapping do not count.
inline long PrivateBytes(const void* base, size_t length)
{
    FILE* maps = std::fopen("/proc/self/smaps", "r");
    if (!maps)
        return -1;
    const auto lo = reinterpret_cast<uintptr_t>(base), hi = lo + length;
    long total = 0;
    bool inside = false;
    char line[512];
    while (std::fgets(line, sizeof line, maps)) {
        unsigned long start = 0, end = 0;
        long kb = 0;
        if (std::sscanf(line, "%lx-%lx ", &start, &end) == 2)   // a mapping's first line
            inside = start < hi && end > lo;
        else if (inside && std::sscanf(line, "Anonymous: %ld kB", &kb) == 1)
            total += kb * 1024;
    }
    std::fclose(maps);
    return total;
}
