// ColorProfiles.cpp - cached profiles and spaces, single-colour matching, spot colour records.
#include "drawing/core/color/ColorProfiles.h"

#include "drawing/core/color/CMYKMode.h"

#include <cstring>
#include <string>

namespace {

// These four caches start null and are filled on first use. Null means not obtained yet, so a
// lookup that failed is tried again on the next call. Callers get the cached references
// themselves, so closing one would leave a dead reference here.
CMProfileRef gsRGBInternalProfile = nullptr;
CMProfileRef gsDefaultCMYKProfile = nullptr;
CGColorSpaceRef gsRGBInternalSpace = nullptr;
CGColorSpaceRef gsCMYKInternalSpace = nullptr;

// The CMYK-to-RGB world of MatchedRGBColorFromCMCMYKColor and the profiles it was made from.
CMProfileRef lastPrinterProf = nullptr;
// Kept only to be compared with the current profiles; this pair does not own them.
CMProfileRef lastInternalProf = nullptr;
CMWorldRef lastConverter = nullptr;

// Opens the share folder's "sRGB Profile.icc"; null when it is missing or not a profile.
CMProfileRef OpenBundleSRGBProfile()
{
    std::string path = std::string(CMGetBundleProfilesFolder()) + "/sRGB Profile.icc";
    CMProfileLocation loc = {};
    // The path must be shorter than the field, because the copy below takes size() + 1 bytes to
    // include the terminating zero.
    if (path.size() >= sizeof(loc.u.pathLoc.path))
        return nullptr;
    loc.locType = cmPathBasedProfile;
    std::memcpy(loc.u.pathLoc.path, path.c_str(), path.size() + 1);
    CMProfileRef prof = nullptr;
    if (CMOpenProfile(&prof, &loc) != noErr)
        return nullptr;
    return prof;
}

} // namespace

// The internal RGB and default CMYK profiles, both present, or the error that stands in for either.
static CMError InternalAndCMYKProfiles(CMProfileRef* rgb, CMProfileRef* cmyk)
{
    // A null profile with a zero status is turned into an error, so callers need to test only the
    // result before using both profiles.
    if (CMError err = GetQVInternalSpaceProfile(rgb); err != noErr || !*rgb)
        return err ? err : cmInvalidProfile;
    if (CMError err = GetDefaultCMYKProfile(cmyk); err != noErr || !*cmyk)
        return err ? err : cmInvalidColorSpace;
    return noErr;
}

CMError GetQVInternalSpaceProfile(CMProfileRef* prof)
{
    *prof = nullptr;
    CMError status = noErr;
    if (!gsRGBInternalProfile) {
        gsRGBInternalProfile = OpenBundleSRGBProfile();
        if (!gsRGBInternalProfile) {
            status = CMGetDefaultProfileBySpace(cmSRGBData, &gsRGBInternalProfile);
            // Only paramErr leads on to the generic RGB default; any other error ends the lookup
            // with a null profile.
            if (status == paramErr)
                status = CMGetDefaultProfileBySpace(cmRGBData, &gsRGBInternalProfile);
            if (status != noErr)
                gsRGBInternalProfile = nullptr;
        }
    }
    *prof = gsRGBInternalProfile;
    return status;
}

CMError GetDefaultCMYKProfile(CMProfileRef* prof)
{
    CMError status = noErr;
    if (!gsDefaultCMYKProfile) {
        status = CMGetDefaultProfileBySpace(cmCMYKData, &gsDefaultCMYKProfile);
        if (status != noErr)
            gsDefaultCMYKProfile = nullptr;
    }
    *prof = gsDefaultCMYKProfile;
    return status;
}

CGColorSpaceRef GetQVInternalColorSpace()
{
    // The mode is asked on each call and each mode has its own cached space, so switching modes
    // discards nothing.
    if (DrawingInCMYK()) {
        if (!gsCMYKInternalSpace)
            gsCMYKInternalSpace = CGColorSpaceCreateDeviceCMYK();
        return gsCMYKInternalSpace;
    }
    if (!gsRGBInternalSpace) {
        CMProfileRef prof = nullptr;
        if (GetQVInternalSpaceProfile(&prof) == noErr && prof)
            gsRGBInternalSpace = CGColorSpaceCreateWithPlatformColorSpace(prof);
        // The device RGB fallback goes into the same cache, so once it is made the profile is not
        // tried again.
        if (!gsRGBInternalSpace)
            gsRGBInternalSpace = CGColorSpaceCreateDeviceRGB();
    }
    return gsRGBInternalSpace;
}

CMError MatchedCMYKColorFromCMRGBColor(const CMColor* src, CMColor* dst)
{
    std::memmove(dst, src, sizeof(CMColor));
    CMProfileRef rgb = nullptr, cmyk = nullptr;
    if (CMError err = InternalAndCMYKProfiles(&rgb, &cmyk))
        return err;
    CMWorldRef world = nullptr;
    // This direction builds a colour world for one colour and disposes of it before returning; the
    // reverse direction caches its world.
    CMError status = NCWNewColorWorld(&world, rgb, cmyk);
    if (status == noErr && world)
        status = CWMatchColors(world, dst, 1);
    if (world)
        CWDisposeColorWorld(world);
    return status;
}

CMError MatchedRGBColorFromCMCMYKColor(const CMColor* src, CMColor* dst)
{
    std::memmove(dst, src, sizeof(CMColor));
    CMProfileRef rgb = nullptr, cmyk = nullptr;
    if (CMError err = InternalAndCMYKProfiles(&rgb, &cmyk))
        return err;
    CMError status = noErr;
    // The world is rebuilt when either profile reference differs from the remembered one, or when
    // the last attempt left none.
    if (!lastConverter || lastPrinterProf != cmyk || lastInternalProf != rgb) {
        if (lastConverter)
            CWDisposeColorWorld(lastConverter);
        lastConverter = nullptr;
        status = NCWNewColorWorld(&lastConverter, cmyk, rgb);
        if (status != noErr)
            lastConverter = nullptr;
        lastPrinterProf = cmyk;
        lastInternalProf = rgb;
    }
    // With no converter, the creation error in status is returned and dst still holds the
    // unmatched copy.
    if (lastConverter)
        status = CWMatchColors(lastConverter, dst, 1);
    return status;
}

void InitAPantoneColor(PantoneColor* c)
{
    std::memset(c, 0, sizeof *c);
}

void InitAnExtendedPantoneColor(ExtendedPantoneColor* c)
{
    InitAPantoneColor(&c->color);
    c->bookNumber = 0;
    c->colorNumber = 0;
}

void CopyAPantoneColor(const PantoneColor* src, PantoneColor* dst)
{
    dst->cmyk = src->cmyk;
    dst->rgb = src->rgb;
    // The length is pinned before copying: a length byte of 200 gives 63, so 64 bytes move,
    // exactly the field.
    size_t len = PantoneNameLength(*src);
    std::memmove(dst->name, src->name, len + 1);
    // Replaces the length byte just copied with the pinned one, so the destination's length is at
    // most 63 even if the source's was not.
    dst->name[0] = uint8_t(len);
}

void CopyAnExtendedPantoneColor(const ExtendedPantoneColor* src, ExtendedPantoneColor* dst)
{
    CopyAPantoneColor(&src->color, &dst->color);
    dst->bookNumber = src->bookNumber;
    dst->colorNumber = src->colorNumber;
}

CMError MatchedRGBColorFromExtendedPantoneColor(const ExtendedPantoneColor* c, CMRGBColor* rgb)
{
    *rgb = c->color.rgb;
    return noErr;
}

// Reads only the record, so it works without any profile and cannot fail.
CMError MatchedCMYKColorFromExtendedPantoneColor(const ExtendedPantoneColor* c, CMCMYKColor* cmyk)
{
    *cmyk = c->color.cmyk;
    return noErr;
}
