// ColorSync.h - colour management over LittleCMS 2: profiles, colour worlds, matching single colours.
//
// A profile reference is a counted object: CMOpenProfile and CMGetDefaultProfileBySpace hand out one
// reference, CMCloneProfileRef adds one, CMCloseProfile drops one. A colour world holds its own
// references to nothing: it keeps the LittleCMS transform only, so its profiles may be closed at once.
//
// The system profile folder "/System/Library/ColorSync/Profiles/" is our bundle's Profiles folder
// (<share>/Profiles): a path under it opens the bundle's file of the same name. The bundle holds
// "sRGB Profile.icc", "Generic RGB Profile.icc" and "Generic CMYK Profile.icc" (copied at build time);
// without the files the two RGB defaults fall back to LittleCMS's built-in sRGB, CMYK has none.
//
// Colours are 8-byte values: RGB as three 16-bit components (then 2 bytes not used), CMYK as four,
// each 0 to 65535.
#pragma once

#include "toolbox/Types.h"
#include "toolbox/memory/Handles.h"

#include <cstddef>

using CMError = OSStatus;

// Besides these, fnfErr (toolbox/Types.h): the profile file does not exist.
enum : CMError {
    cmInvalidProfile = -4204,          // the bytes are not an ICC profile LittleCMS accepts
    cmInvalidProfileLocation = -4205,  // a location kind we cannot open
    cmInvalidColorSpace = -4209,       // no default profile for that space, or spaces that do not match
};

// Colour-space signatures of profiles, as four-character codes.
enum : OSType {
    cmRGBData = FOUR_CHAR_CODE("RGB "),
    cmCMYKData = FOUR_CHAR_CODE("CMYK"),
    cmGrayData = FOUR_CHAR_CODE("GRAY"),
    cmLabData = FOUR_CHAR_CODE("Lab "),
    cmSRGBData = FOUR_CHAR_CODE("sRGB"),   // asks CMGetDefaultProfileBySpace for the sRGB profile
};

// Where a profile comes from (CMProfileLocation.locType).
enum : int16_t {
    cmNoProfileBase = 0,
    cmFileBasedProfile = 1,      // a file reference: not offered yet, answered cmInvalidProfileLocation
    cmHandleBasedProfile = 2,    // the profile's bytes in a handle
    cmPtrBasedProfile = 3,       // the profile's bytes at a pointer (size from the profile header)
    cmPathBasedProfile = 5,      // a file path, at most 255 bytes
    cmBufferBasedProfile = 6,    // bytes and size
};

struct CMHandleLocation { Handle h; };
struct CMPtrLocation { const void* p; };
struct CMPathLocation { char path[256]; };       // NUL-terminated
struct CMBufferLocation { const void* buffer; uint32_t size; };

struct CMProfileLocation {
    int16_t locType;
    union {
        CMHandleLocation handleLoc;
        CMPtrLocation ptrLoc;
        CMPathLocation pathLoc;
        CMBufferLocation bufferLoc;
    } u;
};

struct CMRGBColor { uint16_t red, green, blue; };
struct CMCMYKColor { uint16_t cyan, magenta, yellow, black; };
struct CMGrayColor { uint16_t gray; };
union CMColor {
    CMRGBColor rgb;
    CMCMYKColor cmyk;
    CMGrayColor gray;
};
static_assert(sizeof(CMColor) == 8);

struct OpaqueCMProfileRef;
using CMProfileRef = OpaqueCMProfileRef*;
struct OpaqueCMWorldRef;
using CMWorldRef = OpaqueCMWorldRef*;

CMError CMOpenProfile(CMProfileRef* prof, const CMProfileLocation* location);
CMError CMCloneProfileRef(CMProfileRef prof);   // one more reference
CMError CMCloseProfile(CMProfileRef prof);      // one reference less; the last frees it
// The profile's data colour space signature (cmRGBData, cmCMYKData ...).
CMError CMGetProfileSpace(CMProfileRef prof, OSType* space);
// Default profiles: cmSRGBData gives sRGB, cmRGBData Generic RGB, cmCMYKData Generic CMYK;
// any other space answers paramErr (-50).
CMError CMGetDefaultProfileBySpace(OSType dataColorSpace, CMProfileRef* prof);

// The profile of a display: every display is taken as sRGB (the desktop shows untagged colours as
// such), whatever its id.
using CMDisplayIDType = uint32_t;
CMError CMGetProfileByAVID(CMDisplayIDType displayID, CMProfileRef* prof);

// A colour world matching colours from src to dst (perceptual intent). A null dst means sRGB.
CMError NCWNewColorWorld(CMWorldRef* cw, CMProfileRef src, CMProfileRef dst);
void CWDisposeColorWorld(CMWorldRef cw);
// Matches count colours in place, each an 8-byte value in the source space to the destination space.
CMError CWMatchColors(CMWorldRef cw, CMColor* colors, uint32_t count);

// Matching of drawing: from NCMBeginMatching until CMEndMatching, the colours the current port is given
// (RGBForeColor, RGBBackColor, ForeColor, BackColor, and those a picture it plays sets) are painted
// matched from src to dst (perceptual intent), and the colours it had are matched at the start; the port
// goes on answering the colours asked for (GetForeColor ...), and painting them unmatched after the end.
// Two profiles of the same bytes match nothing, at no cost. Pixel images are copied as they are. Sessions
// on one port nest. A null dst means sRGB. The profiles may be closed once the session is open; a port
// disposed of during a session ends it. CMEndMatching accepts null.
struct OpaqueCMMatchRef;
using CMMatchRef = OpaqueCMMatchRef*;
CMError NCMBeginMatching(CMProfileRef src, CMProfileRef dst, CMMatchRef* myRef);
void CMEndMatching(CMMatchRef myRef);

// For the toolbox (the 2D context): the LittleCMS profile behind a reference (borrowed), the ICC bytes
// of a profile (into buffer when it is large enough; the size is always returned), the number of
// channels of its data space, and the share folder's Profiles path.
void* CMGetLCMSProfile(CMProfileRef prof);
size_t CMCopyProfileData(CMProfileRef prof, void* buffer, size_t bufferSize);
uint32_t CMGetProfileChannels(CMProfileRef prof);
const char* CMGetBundleProfilesFolder();
