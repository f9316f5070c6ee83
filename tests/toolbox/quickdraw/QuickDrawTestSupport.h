// QuickDrawTestSupport.h - an off-screen world made current for a test's duration, and pixel reads.
#pragma once

#include "toolbox/quickdraw/QuickDraw.h"

#include <gtest/gtest.h>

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
