// CGColor.cpp - colour spaces, colours, functions, patterns and shadings; conversion to sRGB for
// backends that paint in RGB.
#include "toolbox/quartz/CGColor.h"
#include "toolbox/quartz/QuartzPrivate.h"

#include <lcms2.h>

#include <algorithm>
#include <cstring>

namespace {

// Builds and frees the reference-counted colour spaces, colours, functions, patterns and shadings,
// and turns colour components into sRGB. ColorToRGB is the centre of the conversion: it picks a
// path by the kind of space, and a DeviceN space runs its tint function and then converts the
// result again in its alternate space. Objects hold references to the objects they are built from,
// taken on creation and given back when the last reference goes. The creating calls check
// component counts against function dimensions and answer null on a mismatch, and the conversions
// rely on those checks instead of repeating them. LittleCMS transforms are made on first use and
// kept, device CMYK's for the process and an ICC profile's in its space.
CGColorSpaceRef NewSpace(SpaceKind kind, size_t components)
{
    auto* s = new CGColorSpace;
    s->kind = kind;
    s->components = components;
    return s;
}

// The default CMYK profile to sRGB, made once: device CMYK is shown as the bundle's generic CMYK
// profile prints; without the profile a plain complement conversion stands in.
cmsHTRANSFORM CMYKToSRGB()
{
    // The initialiser runs once, so its outcome lasts for the process: if the profile or the
    // transform cannot be had, the null stays and later calls use the plain formula.
    static cmsHTRANSFORM transform = [] {
        CMProfileRef cmyk = nullptr;
        if (CMGetDefaultProfileBySpace(cmCMYKData, &cmyk) != noErr)
            return cmsHTRANSFORM(nullptr);
        cmsHPROFILE srgb = cmsCreate_sRGBProfile();
        cmsHTRANSFORM t = cmsCreateTransform(CMGetLCMSProfile(cmyk), TYPE_CMYK_DBL, srgb, TYPE_RGB_DBL,
                                             INTENT_PERCEPTUAL, 0);
        // A LittleCMS transform does not need its profiles once it is made, so both can be closed
        // here.
        cmsCloseProfile(srgb);
        CMCloseProfile(cmyk);
        return t;
    }();
    return transform;
}

// Takes four inks from 0 to 1. The result is not clamped here; ColorToRGB does that for every kind
// of space.
void CMYKToRGB(const CGFloat* cmyk, CGFloat rgb[3])
{
    if (cmsHTRANSFORM t = CMYKToSRGB()) {
        double in[4] = {cmyk[0] * 100, cmyk[1] * 100, cmyk[2] * 100, cmyk[3] * 100};   // LittleCMS: ink %
        cmsDoTransform(t, in, rgb, 1);
        return;
    }
    // Without a transform each channel is what its ink and the black leave over: C 0.2, M 0, Y 0,
    // K 0.5 gives red 0.8 x 0.5 = 0.4, and green and blue 1 x 0.5 = 0.5.
    for (int i = 0; i < 3; ++i)
        rgb[i] = (1 - cmyk[i]) * (1 - cmyk[3]);
}

// Converts through the space's own profile. The space comes in as const, yet its transform and its
// list of recent colours are filled in here as it is used.
void ICCToRGB(const CGColorSpace* space, const CGFloat* c, CGFloat rgb[3])
{
    auto* s = const_cast<CGColorSpace*>(space);
    if (!s->iccToSRGB) {
        cmsHPROFILE src = CMGetLCMSProfile(s->profile);
        cmsHPROFILE srgb = cmsCreate_sRGBProfile();
        // The format has to agree with the profile's channels;
        // CGColorSpaceCreateWithPlatformColorSpace lets only 1, 3 or 4 through, so what is neither
        // grey nor CMYK has three.
        cmsUInt32Number format = s->components == 1 ? TYPE_GRAY_DBL
                               : s->components == 4 ? TYPE_CMYK_DBL : TYPE_RGB_DBL;
        s->iccToSRGB = cmsCreateTransform(src, format, srgb, TYPE_RGB_DBL, INTENT_PERCEPTUAL, 0);
        cmsCloseProfile(srgb);
    }
    if (!s->iccToSRGB) {
        CGColorSpace device;
        device.kind = s->components == 1 ? SpaceKind::Gray : s->components == 4 ? SpaceKind::CMYK : SpaceKind::RGB;
        ColorToRGB(&device, c, rgb);
        return;
    }
    // Unused places are set to 0 because the comparison below covers all four values, whatever the
    // number of components.
    double in[4] = {c[0], s->components > 1 ? c[1] : 0, s->components > 2 ? c[2] : 0,
                    s->components > 3 ? c[3] : 0};
    // LittleCMS takes CMYK doubles as ink percentages, so 0.25 becomes 25. The scaling comes
    // before the lookup, so stored and sought inputs are in the same units.
    if (s->components == 4)
        for (double& v : in) v *= 100;
    for (int i = 0; i < s->recentCount; ++i)
        if (std::memcmp(in, s->recent[i].in, sizeof in) == 0) {   // bit for bit
            std::copy_n(s->recent[i].out, 3, rgb);
            return;
        }
    // The recent colours form a ring: recentNext is the slot to fill, and once the ring is full
    // that is the oldest entry. recentCount stops at kRecentColors, so the search above reads only
    // filled slots.
    CGColorSpace::RecentColor& entry = s->recent[s->recentNext];
    cmsDoTransform(s->iccToSRGB, in, entry.out, 1);
    std::copy_n(in, 4, entry.in);
    s->recentNext = (s->recentNext + 1) % CGColorSpace::kRecentColors;
    s->recentCount = std::min(s->recentCount + 1, CGColorSpace::kRecentColors);
    std::copy_n(entry.out, 3, rgb);
}

}  // namespace

// A shadow colour with alpha 0 counts as no shadow.
bool GState::HasShadow() const
{
    return shadowColor && CGColorGetAlpha(shadowColor.get()) > 0;
}

// Writes three values from 0 to 1. A null space is read as RGB, and the alpha that follows the
// components in a CGColor is not looked at.
void ColorToRGB(const CGColorSpace* space, const CGFloat* c, CGFloat rgb[3])
{
    switch (space ? space->kind : SpaceKind::RGB) {
    case SpaceKind::Gray: rgb[0] = rgb[1] = rgb[2] = c[0]; break;
    case SpaceKind::RGB: std::copy_n(c, 3, rgb); break;
    case SpaceKind::CMYK: CMYKToRGB(c, rgb); break;
    case SpaceKind::ICC: ICCToRGB(space, c, rgb); break;
    case SpaceKind::DeviceN: {
        // The tint function writes rangeDimension values; CGFunctionCreate allows at most 32, so
        // they fit. The function may give more values than the alternate space has components, and
        // the extra ones are ignored.
        CGFloat alt[32] = {};
        space->tint->Evaluate(c, alt);
        ColorToRGB(space->alternate, alt, rgb);
        break;
    }
    // A pattern has no single colour, so it answers black.
    case SpaceKind::Pattern: rgb[0] = rgb[1] = rgb[2] = 0; break;
    }
    for (int i = 0; i < 3; ++i)
        rgb[i] = std::clamp(rgb[i], 0.0, 1.0);
}

// Every component 0 and alpha 1: RGB gives 0, 0, 0, 1. A pattern space gives the alpha alone, even
// when it has a base space. The space must not be null.
Components InitialComponents(const CGColorSpace* space)
{
    Components c(space->kind == SpaceKind::Pattern ? 0 : space->components, 0.0);
    c.push_back(1);
    return c;
}

CGColorSpaceRef CGColorSpaceCreateDeviceGray() { return NewSpace(SpaceKind::Gray, 1); }
CGColorSpaceRef CGColorSpaceCreateDeviceRGB() { return NewSpace(SpaceKind::RGB, 3); }
CGColorSpaceRef CGColorSpaceCreateDeviceCMYK() { return NewSpace(SpaceKind::CMYK, 4); }

CGColorSpaceRef CGColorSpaceCreateWithPlatformColorSpace(CMProfileRef profile)
{
    uint32_t n = CMGetProfileChannels(profile);
    if (n != 1 && n != 3 && n != 4)
        return nullptr;
    CGColorSpaceRef s = NewSpace(SpaceKind::ICC, n);
    // The space keeps a reference of its own, closed in CGColorSpaceRelease; the caller still has
    // to close the one it passed in.
    CMCloneProfileRef(profile);
    s->profile = profile;
    return s;
}

CGColorSpaceRef CGColorSpaceCreateICCBased(size_t nComponents, const CGFloat* range, CGDataProviderRef profile,
                                           CGColorSpaceRef alternate)
{
    (void)range;   // components are clamped to [0, 1]
    if (!profile)
        return nullptr;
    CMProfileLocation loc = {};
    loc.locType = cmBufferBasedProfile;
    loc.u.bufferLoc = {profile->data, static_cast<uint32_t>(std::min<size_t>(profile->size, UINT32_MAX))};
    CMProfileRef prof = nullptr;
    if (CMOpenProfile(&prof, &loc) != noErr)
        return nullptr;
    CGColorSpaceRef s = nullptr;
    // A profile whose channels differ from nComponents is refused, because callers would then
    // supply the wrong number of values for each colour.
    if (CMGetProfileChannels(prof) == nComponents) {
        s = CGColorSpaceCreateWithPlatformColorSpace(prof);
        if (s && alternate)
            s->alternate = CGColorSpaceRetain(alternate);
    }
    // Gives back the reference from CMOpenProfile. The space, if one was made, holds its own, so
    // this is right on both paths.
    CMCloseProfile(prof);
    return s;
}

// Answers null unless the tint function takes one input per colorant and yields at least as many
// values as the alternate has components. The limit of 32 matches the input array in
// CGFunction::Evaluate.
CGColorSpaceRef CGColorSpaceCreateDeviceN(const char* const* colorantNames, size_t count,
                                          CGColorSpaceRef alternate, CGFunctionRef tintTransform)
{
    if (!colorantNames || count == 0 || count > 32 || !alternate || !tintTransform
        || alternate->kind == SpaceKind::Pattern || tintTransform->domainDimension != count
        || tintTransform->rangeDimension < alternate->components)
        return nullptr;
    CGColorSpaceRef s = NewSpace(SpaceKind::DeviceN, count);
    for (size_t i = 0; i < count; ++i)
        s->colorants.emplace_back(colorantNames[i] ? colorantNames[i] : "");
    s->alternate = CGColorSpaceRetain(alternate);
    s->tint = CGFunctionRetain(tintTransform);
    return s;
}

// The component count is that of the base space, whose colour tints an uncoloured pattern; with no
// base it is 0, and a colour in this space then carries only its alpha.
CGColorSpaceRef CGColorSpaceCreatePattern(CGColorSpaceRef baseSpace)
{
    CGColorSpaceRef s = NewSpace(SpaceKind::Pattern, baseSpace ? baseSpace->components : 0);
    s->alternate = CGColorSpaceRetain(baseSpace);
    return s;
}

CGColorSpaceRef CGColorSpaceRetain(CGColorSpaceRef space) { return RetainRef(space); }

void CGColorSpaceRelease(CGColorSpaceRef space)
{
    // What follows runs only when DropRef answers true and the space is to be deleted. Releasing
    // the alternate may in turn free that space and whatever it holds.
    if (!DropRef(space))
        return;
    if (space->profile)
        CMCloseProfile(space->profile);
    if (space->iccToSRGB)
        cmsDeleteTransform(space->iccToSRGB);
    CGColorSpaceRelease(space->alternate);
    CGFunctionRelease(space->tint);
    delete space;
}

size_t CGColorSpaceGetNumberOfComponents(CGColorSpaceRef space)
{
    return space ? space->components : 0;
}

CGColorSpaceModel CGColorSpaceGetModel(CGColorSpaceRef space)
{
    if (!space)
        return kCGColorSpaceModelUnknown;
    switch (space->kind) {
    case SpaceKind::Gray: return kCGColorSpaceModelMonochrome;
    case SpaceKind::RGB: return kCGColorSpaceModelRGB;
    case SpaceKind::CMYK: return kCGColorSpaceModelCMYK;
    // An ICC space reports the model that its number of components implies.
    case SpaceKind::ICC:
        return space->components == 1 ? kCGColorSpaceModelMonochrome
             : space->components == 4 ? kCGColorSpaceModelCMYK : kCGColorSpaceModelRGB;
    case SpaceKind::DeviceN: return kCGColorSpaceModelDeviceN;
    case SpaceKind::Pattern: return kCGColorSpaceModelPattern;
    }
    return kCGColorSpaceModelUnknown;
}

// ---- Colours ---------------------------------------------------------------------------------------------
CGColorRef CGColorCreate(CGColorSpaceRef space, const CGFloat components[])
{
    if (!space || !components || space->kind == SpaceKind::Pattern)
        return nullptr;
    auto* c = new CGColor;
    c->space = CGColorSpaceRetain(space);
    // Reads one value more than the space has components: the last is alpha, so an RGB colour
    // needs four.
    c->components.assign(components, components + space->components + 1);
    return c;
}

CGColorRef CGColorCreateWithPattern(CGColorSpaceRef space, CGPatternRef pattern, const CGFloat components[])
{
    if (!space || space->kind != SpaceKind::Pattern || !pattern || !components)
        return nullptr;
    auto* c = new CGColor;
    c->space = CGColorSpaceRetain(space);
    c->components.assign(components, components + space->components + 1);
    c->pattern = CGPatternRetain(pattern);
    return c;
}

CGColorRef CGColorCreateCopyWithAlpha(CGColorRef color, CGFloat alpha)
{
    if (!color)
        return nullptr;
    auto* c = new CGColor;
    c->space = CGColorSpaceRetain(color->space);
    c->components = color->components;
    // Alpha is the last component in every kind of colour, so replacing the last value works for
    // patterns too.
    c->components.back() = alpha;
    c->pattern = CGPatternRetain(color->pattern);
    return c;
}

CGColorRef CGColorRetain(CGColorRef color) { return RetainRef(color); }

void CGColorRelease(CGColorRef color)
{
    if (!DropRef(color))
        return;
    CGColorSpaceRelease(color->space);
    CGPatternRelease(color->pattern);
    delete color;
}

CGColorSpaceRef CGColorGetColorSpace(CGColorRef color) { return color ? color->space : nullptr; }
// The count includes alpha: 4 for an RGB colour, where CGColorSpaceGetNumberOfComponents answers
// 3.
size_t CGColorGetNumberOfComponents(CGColorRef color) { return color ? color->components.size() : 0; }
const CGFloat* CGColorGetComponents(CGColorRef color) { return color ? color->components.data() : nullptr; }
CGFloat CGColorGetAlpha(CGColorRef color) { return color ? color->components.back() : 0; }

// ---- Functions --------------------------------------------------------------------------------------------
void CGFunction::Evaluate(const CGFloat* in, CGFloat* out) const
{
    CGFloat x[32] = {};
    // The limits lie in pairs, lowest then highest, for each input: with a domain of 0, 1 an input
    // of 1.5 reaches the callback as 1.
    for (size_t i = 0; i < domainDimension && i < 32; ++i)
        x[i] = domain.empty() ? in[i] : std::clamp(in[i], domain[2 * i], domain[2 * i + 1]);
    // Zeroed first, so that a function without a callback, or a callback that leaves some outputs
    // unset, still gives defined values.
    std::fill_n(out, rangeDimension, 0.0);
    if (callbacks.evaluate)
        callbacks.evaluate(info, x, out);
    for (size_t i = 0; i < rangeDimension && !range.empty(); ++i)
        out[i] = std::clamp(out[i], range[2 * i], range[2 * i + 1]);
}

CGFunctionRef CGFunctionCreate(void* info, size_t domainDimension, const CGFloat* domain, size_t rangeDimension,
                               const CGFloat* range, const CGFunctionCallbacks* callbacks)
{
    // On this path releaseInfo is not called, so info stays the caller's. The limit of 32 is what
    // the fixed arrays in Evaluate and ColorToRGB depend on.
    if (!callbacks || callbacks->version != 0 || domainDimension > 32 || rangeDimension > 32
        || (domainDimension && !domain))
        return nullptr;
    auto* f = new CGFunction;
    f->info = info;
    f->domainDimension = domainDimension;
    f->rangeDimension = rangeDimension;
    f->domain.assign(domain, domain + 2 * domainDimension);
    if (range)
        f->range.assign(range, range + 2 * rangeDimension);
    f->callbacks = *callbacks;
    return f;
}

CGFunctionRef CGFunctionRetain(CGFunctionRef function) { return RetainRef(function); }

void CGFunctionRelease(CGFunctionRef function)
{
    if (!DropRef(function))
        return;
    // The callback gets info exactly once, when the last reference goes, and before the record
    // holding it is deleted.
    if (function->callbacks.releaseInfo)
        function->callbacks.releaseInfo(function->info);
    delete function;
}

// ---- Patterns and shadings --------------------------------------------------------------------------
CGPatternRef CGPatternCreate(void* info, CGRect bounds, CGAffineTransform matrix, CGFloat xStep, CGFloat yStep,
                             CGPatternTiling tiling, bool isColored, const CGPatternCallbacks* callbacks)
{
    (void)tiling;   // cells are always drawn at the steps given
    // Written as a negated comparison so that a step that is not a number is refused along with
    // zero and negative ones.
    if (!callbacks || !callbacks->drawPattern || !(xStep > 0) || !(yStep > 0))
        return nullptr;
    auto* p = new CGPattern;
    p->info = info;
    // Turns a negative width or height into a positive one with the origin moved to match.
    p->bounds = CGRectStandardize(bounds);
    p->matrix = matrix;
    p->xStep = xStep;
    p->yStep = yStep;
    p->colored = isColored;
    p->callbacks = *callbacks;
    return p;
}

CGPatternRef CGPatternRetain(CGPatternRef pattern) { return RetainRef(pattern); }

void CGPatternRelease(CGPatternRef pattern)
{
    if (!DropRef(pattern))
        return;
    if (pattern->callbacks.releaseInfo)
        pattern->callbacks.releaseInfo(pattern->info);
    delete pattern;
}

namespace {

CGShadingRef NewShading(CGColorSpaceRef space, CGFunctionRef function, bool extendStart, bool extendEnd)
{
    // A shading's function takes one input, the position along the gradient, and must yield at
    // least one value per component of the space.
    if (!space || !function || space->kind == SpaceKind::Pattern || function->domainDimension != 1
        || function->rangeDimension < space->components)
        return nullptr;
    auto* s = new CGShading;
    s->space = CGColorSpaceRetain(space);
    s->function = CGFunctionRetain(function);
    s->extendStart = extendStart;
    s->extendEnd = extendEnd;
    return s;
}

}  // namespace

CGShadingRef CGShadingCreateAxial(CGColorSpaceRef space, CGPoint start, CGPoint end, CGFunctionRef function,
                                  bool extendStart, bool extendEnd)
{
    CGShadingRef s = NewShading(space, function, extendStart, extendEnd);
    if (s) {
        s->start = start;
        s->end = end;
    }
    return s;
}

CGShadingRef CGShadingCreateRadial(CGColorSpaceRef space, CGPoint start, CGFloat startRadius, CGPoint end,
                                   CGFloat endRadius, CGFunctionRef function, bool extendStart, bool extendEnd)
{
    CGShadingRef s = NewShading(space, function, extendStart, extendEnd);
    if (s) {
        s->radial = true;
        s->start = start;
        s->end = end;
        // Negative radii are taken as 0, a circle shrunk to its centre.
        s->startRadius = std::max(0.0, startRadius);
        s->endRadius = std::max(0.0, endRadius);
    }
    return s;
}

CGShadingRef CGShadingRetain(CGShadingRef shading) { return RetainRef(shading); }

void CGShadingRelease(CGShadingRef shading)
{
    if (!DropRef(shading))
        return;
    CGColorSpaceRelease(shading->space);
    CGFunctionRelease(shading->function);
    delete shading;
}
