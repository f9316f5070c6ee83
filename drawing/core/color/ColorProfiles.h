// ColorProfiles.h - the internal RGB and default CMYK profiles, the Quartz space all drawing uses, single
// colours matched between the two, and the spot colour record.
//
// Profiles and spaces here are made on first use and kept for the run: callers borrow them and never
// close or release them. Colours passed to the matching functions are 8-byte CMColor values.
#pragma once

#include "toolbox/color/ColorSync.h"
#include "toolbox/quartz/CGColor.h"

#include <cstdint>

#pragma pack(push, 2)

// One spot colour's description, 78 bytes:
//   offset  size  field
//   0       64    name: a length byte then up to 63 characters
//   64      6     RGB equivalent, red, green, blue, 0 to 65535
//   70      8     CMYK equivalent, cyan, magenta, yellow, black, 0 to 65535
struct PantoneColor {
    uint8_t name[64];
    CMRGBColor rgb;
    CMCMYKColor cmyk;
};
static_assert(sizeof(PantoneColor) == 78);

// A spot colour with where the picker found it, 82 bytes: book and colour numbers are 1-based
// positions in the picker's list of books and in that book; 0 in either means no spot colour.
struct ExtendedPantoneColor {
    PantoneColor color;
    int16_t bookNumber;
    int16_t colorNumber;
};
static_assert(sizeof(ExtendedPantoneColor) == 82);

#pragma pack(pop)

// The internal RGB profile: the share folder's "sRGB Profile.icc", else the default sRGB profile, else
// the default RGB profile. The lookup's status is answered on the first call, 0 afterwards.
CMError GetQVInternalSpaceProfile(CMProfileRef* prof);
// The default CMYK profile (null and the error when there is none).
CMError GetDefaultCMYKProfile(CMProfileRef* prof);
// The space of all drawing: device CMYK in CMYK drawing mode, else the internal RGB profile's space
// (device RGB when that cannot be had).
CGColorSpaceRef GetQVInternalColorSpace();

// Single colours between internal RGB and default CMYK. dst receives a copy of src, then is matched in
// place; on an error dst keeps the copy. src and dst may be the same value.
CMError MatchedCMYKColorFromCMRGBColor(const CMColor* src, CMColor* dst);
// As above from CMYK to RGB; the colour world is kept for the next call made with the same profiles.
CMError MatchedRGBColorFromCMCMYKColor(const CMColor* src, CMColor* dst);

// The length of a spot colour's name: its length byte, pinned to the 63 characters the field holds.
inline uint8_t PantoneNameLength(const PantoneColor& c)
{
    return c.name[0] < sizeof c.name ? c.name[0] : uint8_t(sizeof c.name - 1);
}

void InitAPantoneColor(PantoneColor* c);                    // all 78 bytes zero
void InitAnExtendedPantoneColor(ExtendedPantoneColor* c);   // the same, numbers 0
// Copies the RGB, the CMYK and the name's length byte with that many characters; the rest of the
// destination's name field stays as it was.
void CopyAPantoneColor(const PantoneColor* src, PantoneColor* dst);
void CopyAnExtendedPantoneColor(const ExtendedPantoneColor* src, ExtendedPantoneColor* dst);
// A spot colour's stored equivalents (spot colours are never converted); answer 0.
CMError MatchedRGBColorFromExtendedPantoneColor(const ExtendedPantoneColor* c, CMRGBColor* rgb);
CMError MatchedCMYKColorFromExtendedPantoneColor(const ExtendedPantoneColor* c, CMCMYKColor* cmyk);

// Runs the spot colour picker (PantonePicker.h) starting at color's book and colour; true when the user
// picked a colour, which is then copied into color. False, with color unchanged, when the user cancelled
// or the picker could not be built (no nib, control or profile).
Boolean PickAPantoneColor(ExtendedPantoneColor* color);

// The profile of the main display, or of the display of the current graphics device: the device's display
// id (kDMDisplayNotFoundErr when the device is no display), then that display's profile. The caller
// closes the profile it receives. Implemented with the device queries in ColorDevices.cpp.
CMError GetProfileForMainDisplay(CMProfileRef* prof);
CMError GetProfileForCurrentDisplay(CMProfileRef* prof);
