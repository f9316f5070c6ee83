// ColorSync.cpp - profiles and colour worlds over LittleCMS 2.
#include "toolbox/color/ColorSync.h"

#include "toolbox/ByteOrder.h"

#include <lcms2.h>

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Turns ICC profiles from memory, handles or files into counted references, and builds LittleCMS
// transforms that match colours in place. OpenFromMemory and OpenFromPath both end in Wrap, which
// makes the reference that CMCloseProfile later drops. NCWNewColorWorld reads one or two such
// references to make a transform, after which CWMatchColors needs only the world. Functions that
// hand out an object null the caller's pointer once the arguments are checked, so a later failure
// leaves null there.
struct OpaqueCMProfileRef {
    cmsHPROFILE profile = nullptr;
    int32_t refCount = 1;
};

struct OpaqueCMWorldRef {
    cmsHTRANSFORM transform = nullptr;
    cmsUInt32Number inFormat = 0;
};

namespace {

constexpr char kSystemProfilesFolder[] = "/System/Library/ColorSync/Profiles/";
constexpr uint32_t kICCHeaderSize = 128;   // an ICC profile starts with a 128-byte header, size first

// The environment variable wins when it is set and not empty. Otherwise the folder follows from
// the program's own path: /opt/app/bin/tool gives /opt/app/bin/../share/corvantine. The relative
// path is the last resort, when the link cannot be read.
std::string ShareFolder()
{
    if (const char* env = std::getenv("CORVANTINE_SHARE"); env && *env)
        return env;
    char exe[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0)
        return "share/corvantine";
    std::string path(exe, static_cast<size_t>(n));
    path.erase(path.find_last_of('/'));              // the program's folder
    return path + "/../share/corvantine";
}

CMProfileRef Wrap(cmsHPROFILE profile)
{
    auto* ref = new OpaqueCMProfileRef;
    ref->profile = profile;
    return ref;
}

CMError OpenFromMemory(const void* data, size_t size, CMProfileRef* prof)
{
    // Nothing shorter than a header can be a profile, and LittleCMS takes a 32-bit size, so a
    // larger one would be cut by the cast below.
    if (!data || size < kICCHeaderSize || size > UINT32_MAX)
        return cmInvalidProfile;
    cmsHPROFILE profile = cmsOpenProfileFromMem(data, static_cast<cmsUInt32Number>(size));
    if (!profile)
        return cmInvalidProfile;
    *prof = Wrap(profile);
    return noErr;
}

CMError OpenFromPath(const char* path, CMProfileRef* prof)
{
    std::string file(path);
    // rfind at position 0 tests for a prefix only. sizeof counts the terminating zero, hence the
    // minus 1 that leaves just the file name.
    if (file.rfind(kSystemProfilesFolder, 0) == 0)
        file = std::string(CMGetBundleProfilesFolder()) + "/" + file.substr(sizeof kSystemProfilesFolder - 1);
    // Tested first so that a missing or unreadable file answers fnfErr, and bad contents answer
    // cmInvalidProfile.
    if (access(file.c_str(), R_OK) != 0)
        return fnfErr;
    cmsHPROFILE profile = cmsOpenProfileFromFile(file.c_str(), "r");
    if (!profile)
        return cmInvalidProfile;
    *prof = Wrap(profile);
    return noErr;
}

// The space as the profile's header stores it: any 32-bit value, most outside the library's enumeration,
// so it is never held in that type.
cmsUInt32Number Format16(cmsUInt32Number space)
{
    // A space not listed gets the RGB layout. cmsCreateTransform refuses it when the profile's
    // space is another, and NCWNewColorWorld then answers cmInvalidColorSpace.
    switch (space) {
    case cmsSigCmykData: return TYPE_CMYK_16;
    case cmsSigGrayData: return TYPE_GRAY_16;
    case cmsSigLabData: return TYPE_Lab_16;
    default: return TYPE_RGB_16;
    }
}

}  // namespace

const char* CMGetBundleProfilesFolder()
{
    // The returned pointer leads into this static string, which the next call assigns afresh, so a
    // caller who needs the text longer copies it.
    static std::string folder;
    folder = ShareFolder() + "/Profiles";
    return folder.c_str();
}

CMError CMOpenProfile(CMProfileRef* prof, const CMProfileLocation* location)
{
    if (!prof || !location)
        return paramErr;
    *prof = nullptr;
    switch (location->locType) {
    case cmHandleBasedProfile: {
        Handle h = location->u.handleLoc.h;
        if (!IsValidHandleId(h) || !*h)
            return cmInvalidProfileLocation;
        return OpenFromMemory(*h, static_cast<size_t>(GetHandleSize(h)), prof);
    }
    case cmPtrBasedProfile: {
        const auto* profile = static_cast<const uint8_t*>(location->u.ptrLoc.p);
        if (!profile)
            return cmInvalidProfileLocation;
        return OpenFromMemory(profile, ReadBEU32(profile), prof);   // the size its ICC header announces
    }
    case cmBufferBasedProfile:
        return OpenFromMemory(location->u.bufferLoc.buffer, location->u.bufferLoc.size, prof);
    case cmPathBasedProfile:
        if (memchr(location->u.pathLoc.path, 0, sizeof location->u.pathLoc.path) == nullptr)
            return cmInvalidProfileLocation;   // no terminator within 256 bytes
        return OpenFromPath(location->u.pathLoc.path, prof);
    default:
        return cmInvalidProfileLocation;
    }
}

CMError CMCloneProfileRef(CMProfileRef prof)
{
    if (!prof)
        return paramErr;
    prof->refCount += 1;
    return noErr;
}

CMError CMCloseProfile(CMProfileRef prof)
{
    if (!prof)
        return paramErr;
    // The last close also frees the LittleCMS profile, so a pointer borrowed through
    // CMGetLCMSProfile is dead after it.
    if (--prof->refCount == 0) {
        cmsCloseProfile(prof->profile);
        delete prof;
    }
    return noErr;
}

CMError CMGetProfileSpace(CMProfileRef prof, OSType* space)
{
    if (!prof || !space)
        return paramErr;
    *space = static_cast<OSType>(cmsGetColorSpace(prof->profile));
    return noErr;
}

CMError CMGetDefaultProfileBySpace(OSType dataColorSpace, CMProfileRef* prof)
{
    if (!prof)
        return paramErr;
    *prof = nullptr;
    const char* file = nullptr;
    switch (dataColorSpace) {
    case cmSRGBData: file = "sRGB Profile.icc"; break;
    case cmRGBData: file = "Generic RGB Profile.icc"; break;
    case cmCMYKData: file = "Generic CMYK Profile.icc"; break;
    default: return paramErr;
    }
    CMError err = OpenFromPath((std::string(CMGetBundleProfilesFolder()) + "/" + file).c_str(), prof);
    // An RGB file that fails to open, missing or damaged, is replaced by the built-in sRGB
    // profile; a CMYK failure is passed on.
    if (err != noErr && dataColorSpace != cmCMYKData) {
        *prof = Wrap(cmsCreate_sRGBProfile());
        return noErr;
    }
    return err;
}

CMError CMGetProfileByAVID(CMDisplayIDType displayID, CMProfileRef* prof)
{
    (void)displayID;
    return CMGetDefaultProfileBySpace(cmSRGBData, prof);
}

CMError NCWNewColorWorld(CMWorldRef* cw, CMProfileRef src, CMProfileRef dst)
{
    if (!cw || !src)
        return paramErr;
    *cw = nullptr;
    // With a null dst a temporary sRGB profile stands in. It is closed once the transform has been
    // made, since a transform does not need its profiles afterwards.
    cmsHPROFILE srgb = dst ? nullptr : cmsCreate_sRGBProfile();
    cmsHPROFILE to = dst ? dst->profile : srgb;
    cmsUInt32Number inFormat = Format16(cmsGetColorSpace(src->profile));
    cmsHTRANSFORM t = cmsCreateTransform(src->profile, inFormat, to, Format16(cmsGetColorSpace(to)),
                                         INTENT_PERCEPTUAL, 0);
    if (srgb)
        cmsCloseProfile(srgb);
    if (!t)
        return cmInvalidColorSpace;
    *cw = new OpaqueCMWorldRef{t, inFormat};
    return noErr;
}

void CWDisposeColorWorld(CMWorldRef cw)
{
    if (!cw)
        return;
    cmsDeleteTransform(cw->transform);
    delete cw;
}

CMError CWMatchColors(CMWorldRef cw, CMColor* colors, uint32_t count)
{
    if (!cw || (!colors && count))
        return paramErr;
    // Each CMColor holds its components as the first 16-bit words; LittleCMS reads and writes them
    // in place one colour at a time (input and output channel counts may differ).
    for (uint32_t i = 0; i < count; ++i) {
        // An RGB source ignores the fourth word. Because out starts at zero, a match from CMYK to
        // RGB leaves that word 0 instead of the old black.
        uint16_t in[4], out[4] = {};
        memcpy(in, &colors[i], sizeof in);
        cmsDoTransform(cw->transform, in, out, 1);
        memcpy(&colors[i], out, sizeof out);
    }
    return noErr;
}

void* CMGetLCMSProfile(CMProfileRef prof)
{
    return prof ? prof->profile : nullptr;
}

size_t CMCopyProfileData(CMProfileRef prof, void* buffer, size_t bufferSize)
{
    if (!prof)
        return 0;
    cmsUInt32Number needed = 0;
    // A save without a buffer only yields the size. Callers can work the same way: pass null,
    // allocate what is returned, call again. A buffer that is too small stays untouched.
    if (!cmsSaveProfileToMem(prof->profile, nullptr, &needed))
        return 0;
    if (buffer && bufferSize >= needed)
        cmsSaveProfileToMem(prof->profile, buffer, &needed);
    return needed;
}

uint32_t CMGetProfileChannels(CMProfileRef prof)
{
    return prof ? cmsChannelsOf(cmsGetColorSpace(prof->profile)) : 0;
}
