// QuartzTestSupport.h - a small RGB bitmap context fixture with pixel reads in Quartz coordinates.
#pragma once

#include "toolbox/quartz/CGContext.h"

#include <gtest/gtest.h>

#include <cstdint>

// Gives each test a fresh 100 by 100 bitmap context in c_ and reads its pixels back as plain RGBA,
// which Near compares within a tolerance and operator<< prints in failure messages.
struct RGBA8 { int r, g, b, a; };

class BitmapFixture : public ::testing::Test {
protected:
    static constexpr size_t kSize = 100;
    void SetUp() override
    {
        space_ = CGColorSpaceCreateDeviceRGB();
        c_ = CGBitmapContextCreate(nullptr, kSize, kSize, 8, 0, space_,
                                   kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Host);
        ASSERT_NE(c_, nullptr);
    }
    void TearDown() override
    {
        CGContextRelease(c_);
        CGColorSpaceRelease(space_);
    }
    // The pixel whose centre is (x + 0.5, y + 0.5) in Quartz space (y up), un-premultiplied.
    RGBA8 At(int x, int y)
    {
        auto* data = static_cast<uint8_t*>(CGBitmapContextGetData(c_));
        // Bitmap rows run from the top: y = 0 is row 99.
        size_t row = kSize - 1 - static_cast<size_t>(y);
        // Read as one host-order word, alpha is the top byte on either endianness.
        uint32_t p = *reinterpret_cast<uint32_t*>(data + row * CGBitmapContextGetBytesPerRow(c_) + size_t(x) * 4);
        int a = int(p >> 24);
        // Undoes the premultiplication with rounding: a stored 64 at alpha 128 gives (16320 + 64)
        // / 128 = 128. Alpha 0 has no colour to recover and would divide by zero, so it gives 0.
        auto un = [&](int v) { return a ? (v * 255 + a / 2) / a : 0; };
        return {un(int((p >> 16) & 0xFF)), un(int((p >> 8) & 0xFF)), un(int(p & 0xFF)), a};
    }

    CGColorSpaceRef space_ = nullptr;
    CGContextRef c_ = nullptr;
};

inline bool Near(RGBA8 p, RGBA8 want, int tolerance = 3)
{
    return std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance
        && std::abs(p.b - want.b) <= tolerance && std::abs(p.a - want.a) <= tolerance;
}

inline ::std::ostream& operator<<(::std::ostream& os, RGBA8 p)
{
    return os << "(" << p.r << "," << p.g << "," << p.b << "," << p.a << ")";
}
