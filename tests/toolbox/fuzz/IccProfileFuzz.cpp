// IccProfileFuzz.cpp - ICC profiles as documents and pictures embed them: a profile opened from a buffer or a
// handle answers its space and channels, matches colours to and from sRGB, saves its bytes back (which open
// again), and makes an ICC-based colour space that fills a bitmap.
//
// Input: byte 0 picks the colours matched; the rest is the profile as stored.
#include "toolbox/color/ColorSync.h"
#include "toolbox/quartz/CGColor.h"
#include "toolbox/quartz/CGContext.h"
#include "toolbox/quartz/CGImage.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

void Check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

void Match(CMProfileRef src, CMProfileRef dst, uint8_t seed)
{
    CMWorldRef world = nullptr;
    if (NCWNewColorWorld(&world, src, dst) != noErr) {
        Check(world == nullptr);
        return;
    }
    CMColor colors[4];
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k)
            reinterpret_cast<uint16_t*>(&colors[i])[k] = uint16_t((seed + 61 * i + 17 * k) * 257);
    Check(CWMatchColors(world, colors, 4) == noErr);
    CWDisposeColorWorld(world);
}

void FillWith(CMProfileRef profile, const uint8_t* data, size_t size)
{
    const uint32_t channels = CMGetProfileChannels(profile);
    if (channels != 1 && channels != 3 && channels != 4)
        return;
    CGDataProviderRef bytes = CGDataProviderCreateWithData(nullptr, data, size, nullptr);
    CGColorSpaceRef space = CGColorSpaceCreateICCBased(channels, nullptr, bytes, nullptr);
    CGDataProviderRelease(bytes);
    if (!space)
        return;
    Check(CGColorSpaceGetNumberOfComponents(space) == channels);
    CGColorSpaceRef rgb = CGColorSpaceCreateDeviceRGB();
    CGContextRef c = CGBitmapContextCreate(nullptr, 8, 8, 8, 0, rgb,
                                           kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Host);
    CGColorSpaceRelease(rgb);
    Check(c != nullptr);
    const CGFloat components[5] = {0.25, 0.5, 0.75, 1.0, 1.0};
    CGColorRef color = CGColorCreate(space, components);
    if (color) {
        CGContextSetFillColorWithColor(c, color);
        CGContextFillRect(c, CGRectMake(1, 1, 6, 6));
        CGColorRelease(color);
    }
    CGContextRelease(c);
    CGColorSpaceRelease(space);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > (1u << 20))
        return 0;
    const uint8_t seed = data[0];
    const uint8_t* bytes = data + 1;
    const size_t length = size - 1;

    CMProfileLocation where{};
    where.locType = cmBufferBasedProfile;
    where.u.bufferLoc.buffer = bytes;
    where.u.bufferLoc.size = uint32_t(length);
    CMProfileRef profile = nullptr;
    if (CMOpenProfile(&profile, &where) != noErr) {
        Check(profile == nullptr);
        return 0;
    }
    OSType space = 0;
    Check(CMGetProfileSpace(profile, &space) == noErr);
    Match(profile, nullptr, seed);
    CMProfileRef srgb = nullptr;
    Check(CMGetDefaultProfileBySpace(cmSRGBData, &srgb) == noErr);
    Match(srgb, profile, seed);
    CMCloseProfile(srgb);

    // Saved bytes open again as a profile of the same space.
    const size_t saved = CMCopyProfileData(profile, nullptr, 0);
    if (saved > 0 && saved <= (4u << 20)) {
        Handle h = NewHandle(Size(saved));
        Check(h != nullptr);
        Check(CMCopyProfileData(profile, *h, saved) == saved);
        CMProfileLocation again{};
        again.locType = cmHandleBasedProfile;
        again.u.handleLoc.h = h;
        CMProfileRef reopened = nullptr;
        if (CMOpenProfile(&reopened, &again) == noErr) {
            OSType space2 = 0;
            CMGetProfileSpace(reopened, &space2);
            Check(space2 == space);
            CMCloseProfile(reopened);
        }
        DisposeHandle(h);
    }
    FillWith(profile, bytes, length);
    CMCloseProfile(profile);
    return 0;
}
