// CGImage.h - data providers (bytes in), data consumers (bytes out) and images made from pixel data.
#pragma once

#include "toolbox/cf/CFData.h"
#include "toolbox/cf/CFURL.h"
#include "toolbox/quartz/CGColor.h"

struct CGImage;
struct CGDataConsumer;
using CGImageRef = CGImage*;
using CGDataConsumerRef = CGDataConsumer*;

using CGDataProviderReleaseDataCallback = void (*)(void* info, const void* data, size_t size);
// The bytes stay the caller's until the last release, which calls releaseData (when given).
CGDataProviderRef CGDataProviderCreateWithData(void* info, const void* data, size_t size,
                                               CGDataProviderReleaseDataCallback releaseData);
CGDataProviderRef CGDataProviderRetain(CGDataProviderRef provider);
void CGDataProviderRelease(CGDataProviderRef provider);

using CGDataConsumerPutBytesCallback = size_t (*)(void* info, const void* buffer, size_t count);
using CGDataConsumerReleaseInfoCallback = void (*)(void* info);
struct CGDataConsumerCallbacks {
    CGDataConsumerPutBytesCallback putBytes;   // returns the bytes written; fewer is a write failure
    CGDataConsumerReleaseInfoCallback releaseConsumer;
};
CGDataConsumerRef CGDataConsumerCreate(void* info, const CGDataConsumerCallbacks* callbacks);
// A consumer writing a new file at path (created or truncated); null when it cannot be opened.
CGDataConsumerRef CGDataConsumerCreateWithPath(const char* path);
CGDataConsumerRef CGDataConsumerCreateWithURL(CFURLRef url);          // a file URL; null otherwise
CGDataConsumerRef CGDataConsumerCreateWithCFData(CFMutableDataRef data);   // appends; data is retained
CGDataConsumerRef CGDataConsumerRetain(CGDataConsumerRef consumer);
void CGDataConsumerRelease(CGDataConsumerRef consumer);   // the last release closes a file consumer

// Alpha and byte order of pixel data (bitmap info): the low five bits are the alpha kind.
using CGImageAlphaInfo = uint32_t;
using CGBitmapInfo = uint32_t;
enum : uint32_t {
    kCGImageAlphaNone = 0,
    kCGImageAlphaPremultipliedLast = 1,
    kCGImageAlphaPremultipliedFirst = 2,
    kCGImageAlphaLast = 3,
    kCGImageAlphaFirst = 4,
    kCGImageAlphaNoneSkipLast = 5,
    kCGImageAlphaNoneSkipFirst = 6,
    kCGImageAlphaOnly = 7,
    kCGBitmapAlphaInfoMask = 0x1F,
    kCGBitmapByteOrderMask = 0x7000,
    kCGBitmapByteOrderDefault = 0,
    kCGBitmapByteOrder16Little = 1 << 12,
    kCGBitmapByteOrder32Little = 2 << 12,
    kCGBitmapByteOrder16Big = 3 << 12,
    kCGBitmapByteOrder32Big = 4 << 12,
    kCGBitmapByteOrder32Host = kCGBitmapByteOrder32Little,   // every target we build for is little-endian
};
enum CGColorRenderingIntent {
    kCGRenderingIntentDefault,
    kCGRenderingIntentAbsoluteColorimetric,
    kCGRenderingIntentRelativeColorimetric,
    kCGRenderingIntentPerceptual,
    kCGRenderingIntentSaturation,
};

// Images of 8 bits per component: gray (8 bits per pixel), RGB (24 or 32) or CMYK (32), with the alpha
// kinds above. Other layouts, or a provider shorter than height x bytesPerRow, give null. decode is
// not supported and must be null. The pixels are read once, at creation.
CGImageRef CGImageCreate(size_t width, size_t height, size_t bitsPerComponent, size_t bitsPerPixel,
                         size_t bytesPerRow, CGColorSpaceRef space, CGBitmapInfo bitmapInfo,
                         CGDataProviderRef provider, const CGFloat* decode, bool shouldInterpolate,
                         CGColorRenderingIntent intent);
CGImageRef CGImageRetain(CGImageRef image);
void CGImageRelease(CGImageRef image);
size_t CGImageGetWidth(CGImageRef image);
size_t CGImageGetHeight(CGImageRef image);
