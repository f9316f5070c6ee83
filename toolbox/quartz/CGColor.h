// CGColor.h - colour spaces, colours, functions with evaluate callbacks, patterns and shadings.
//
// Every object here is counted: Create/Copy hand out one reference, Retain adds one, Release drops one
// (Release of null does nothing). A colour's components are its space's components then alpha.
#pragma once

#include "toolbox/color/ColorSync.h"
#include "toolbox/quartz/CGGeometry.h"

struct CGColorSpace;
struct CGColor;
struct CGFunction;
struct CGPattern;
struct CGShading;
struct CGContext;
using CGColorSpaceRef = CGColorSpace*;
using CGColorRef = CGColor*;
using CGFunctionRef = CGFunction*;
using CGPatternRef = CGPattern*;
using CGShadingRef = CGShading*;
using CGContextRef = CGContext*;
struct CGDataProvider;
using CGDataProviderRef = CGDataProvider*;

enum CGColorSpaceModel {
    kCGColorSpaceModelUnknown = -1,
    kCGColorSpaceModelMonochrome,
    kCGColorSpaceModelRGB,
    kCGColorSpaceModelCMYK,
    kCGColorSpaceModelLab,
    kCGColorSpaceModelDeviceN,
    kCGColorSpaceModelIndexed,
    kCGColorSpaceModelPattern,
};

CGColorSpaceRef CGColorSpaceCreateDeviceGray();
CGColorSpaceRef CGColorSpaceCreateDeviceRGB();
CGColorSpaceRef CGColorSpaceCreateDeviceCMYK();
// An ICC-based space from a profile (the profile is cloned: the caller may close its reference).
CGColorSpaceRef CGColorSpaceCreateWithPlatformColorSpace(CMProfileRef profile);
// An ICC-based space from the profile's bytes; nComponents must match the profile (1, 3 or 4).
// alternate may be null (device space of the same number of components).
CGColorSpaceRef CGColorSpaceCreateICCBased(size_t nComponents, const CGFloat* range,
                                           CGDataProviderRef profile, CGColorSpaceRef alternate);
// A DeviceN space of count named colorants; tintTransform maps the count tints (0 = no ink, 1 = full)
// to the components of alternate. One colorant is a separation (a spot colour).
CGColorSpaceRef CGColorSpaceCreateDeviceN(const char* const* colorantNames, size_t count,
                                          CGColorSpaceRef alternate, CGFunctionRef tintTransform);
// A pattern space: with a null base the patterns must be coloured (they paint their own colours).
CGColorSpaceRef CGColorSpaceCreatePattern(CGColorSpaceRef baseSpace);
CGColorSpaceRef CGColorSpaceRetain(CGColorSpaceRef space);
void CGColorSpaceRelease(CGColorSpaceRef space);
size_t CGColorSpaceGetNumberOfComponents(CGColorSpaceRef space);
CGColorSpaceModel CGColorSpaceGetModel(CGColorSpaceRef space);

CGColorRef CGColorCreate(CGColorSpaceRef space, const CGFloat components[]);
CGColorRef CGColorCreateWithPattern(CGColorSpaceRef space, CGPatternRef pattern, const CGFloat components[]);
CGColorRef CGColorCreateCopyWithAlpha(CGColorRef color, CGFloat alpha);
CGColorRef CGColorRetain(CGColorRef color);
void CGColorRelease(CGColorRef color);
CGColorSpaceRef CGColorGetColorSpace(CGColorRef color);   // not retained
size_t CGColorGetNumberOfComponents(CGColorRef color);   // the space's components + alpha
const CGFloat* CGColorGetComponents(CGColorRef color);
CGFloat CGColorGetAlpha(CGColorRef color);

// Functions: evaluate(info, in, out) with domainDimension inputs and rangeDimension outputs; domain
// and range are min/max pairs (range may be null: outputs are then not clamped).
using CGFunctionEvaluateCallback = void (*)(void* info, const CGFloat* in, CGFloat* out);
using CGFunctionReleaseInfoCallback = void (*)(void* info);
struct CGFunctionCallbacks {
    unsigned int version;   // 0
    CGFunctionEvaluateCallback evaluate;
    CGFunctionReleaseInfoCallback releaseInfo;
};
CGFunctionRef CGFunctionCreate(void* info, size_t domainDimension, const CGFloat* domain, size_t rangeDimension,
                               const CGFloat* range, const CGFunctionCallbacks* callbacks);
CGFunctionRef CGFunctionRetain(CGFunctionRef function);
void CGFunctionRelease(CGFunctionRef function);   // the last release calls releaseInfo

// Patterns: drawPattern paints one cell (bounds, in pattern space) into the context it is given;
// cells repeat every xStep, yStep; matrix maps pattern space to the drawing's default space.
enum CGPatternTiling {
    kCGPatternTilingNoDistortion,
    kCGPatternTilingConstantSpacingMinimalDistortion,
    kCGPatternTilingConstantSpacing,
};
using CGPatternDrawPatternCallback = void (*)(void* info, CGContextRef context);
using CGPatternReleaseInfoCallback = void (*)(void* info);
struct CGPatternCallbacks {
    unsigned int version;   // 0
    CGPatternDrawPatternCallback drawPattern;
    CGPatternReleaseInfoCallback releaseInfo;
};
CGPatternRef CGPatternCreate(void* info, CGRect bounds, CGAffineTransform matrix, CGFloat xStep, CGFloat yStep,
                             CGPatternTiling tiling, bool isColored, const CGPatternCallbacks* callbacks);
CGPatternRef CGPatternRetain(CGPatternRef pattern);
void CGPatternRelease(CGPatternRef pattern);

// Shadings: the function maps t in [0, 1] to the space's components (and optionally alpha after them).
CGShadingRef CGShadingCreateAxial(CGColorSpaceRef space, CGPoint start, CGPoint end, CGFunctionRef function,
                                  bool extendStart, bool extendEnd);
CGShadingRef CGShadingCreateRadial(CGColorSpaceRef space, CGPoint start, CGFloat startRadius, CGPoint end,
                                   CGFloat endRadius, CGFunctionRef function, bool extendStart, bool extendEnd);
CGShadingRef CGShadingRetain(CGShadingRef shading);
void CGShadingRelease(CGShadingRef shading);
