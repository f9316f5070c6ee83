// Icons.h - black-and-white icons from resources: 'ICN#' (32 x 32 image and mask, 256 bytes), 'ics#'
// (16 x 16 image and mask, 64 bytes) and 'SICN' (a list of 16 x 16 images, 32 bytes each, no mask), and
// icon families (suites) named by one resource id; icon families read from .icns files and the icon
// references that hold them.
//
// Bits are rows top first, most significant bit leftmost, 1 = black; a mask bit 1 = part of the icon.
// Plotting paints the icon's pixels into the current port; a pixel outside the mask is left alone.
#pragma once

#include "toolbox/Types.h"
#include "toolbox/memory/Handles.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstddef>
#include <cstdint>

using IconAlignmentType = int16_t;
enum : IconAlignmentType {
    kAlignNone = 0,
    kAlignAbsoluteCenter = 5,   // centred in the rectangle, not scaled
    kAlignTopLeft = 10,
};
using IconTransformType = int16_t;
enum : IconTransformType {
    kTransformNone = 0,
    kTransformDisabled = 1,   // drawn grey
    kTransformSelected = 0x4000,   // drawn inverted
};
enum : OSStatus {
    noSuchIconErr = -2582,   // no icon of that id in a size that fits
};

// Plots the icon family theResID: the 32-pixel 'ICN#' when the rectangle is at least 32 high and wide,
// else the 16-pixel 'ics#', else the first 'SICN' of that id. The icon is not scaled: it is centred
// (kAlignAbsoluteCenter) or put at the top-left. noSuchIconErr when none exists; paramErr for a null
// rectangle.
OSStatus PlotIconID(const Rect* theRect, IconAlignmentType align, IconTransformType transform, int16_t theResID);
// Plots icon index (0-based) of the 'SICN' list theResID.
OSStatus PlotSICNHandle(const Rect* theRect, IconAlignmentType align, IconTransformType transform, int16_t theResID,
                        int16_t index);

// ---- Icon families from .icns files, and icon references ---------------------------------------------------
// An .icns file is one icon family: the type 'icns' and the family's whole length (big-endian, 8-byte
// header included), then elements, each a four-character type and its own length (big-endian, header
// included) followed by its data. A family is checked whole before it is taken: every element must fit in
// the family, and the family in its file.
//
// An icon reference holds a copy of a family until its last release; 0 is no reference.
struct FSRef;
using IconFamilyHandle = Handle;
using IconRef = uint32_t;
enum : OSStatus {
    invalidIconRefErr = -2580,   // no such icon reference
    badIconFamilyErr = -2583,    // the bytes are no well-formed icon family
};
// The longest .icns file read, in bytes.
constexpr int32_t kMaxIconFamilyBytes = 16 << 20;

// Reads the .icns file into a new handle (*family, the caller disposes of it): noErr; fnfErr when there is
// no such file, badIconFamilyErr when it is no icon family (or longer than kMaxIconFamilyBytes), memFullErr.
// *family is null on failure.
OSErr ReadIconFromFSRef(const FSRef* ref, IconFamilyHandle* family);
// A new reference holding a copy of the family's size bytes: noErr, badIconFamilyErr (*icon 0).
OSErr GetIconRefFromIconFamilyPtr(const void* family, Size size, IconRef* icon);
OSErr AcquireIconRef(IconRef icon);   // one more holder; invalidIconRefErr for no live reference
OSErr ReleaseIconRef(IconRef icon);   // one holder less: the last frees the family
// The number of live icon references (for tests).
size_t CountIconRefs();
// The data of the reference's element of that type (its bytes after the 8-byte header), or null.
const uint8_t* IconRefElement(IconRef icon, OSType type, size_t* length);
// Plots the reference's one-bit icon as PlotIconID plots an icon family: its 'ICN#' element (32 x 32
// image and mask) when the rectangle is at least 32 high and wide, else its 'ics#' (16 x 16). noSuchIconErr
// when the family holds neither in a size that fits; invalidIconRefErr for no live reference; paramErr for a
// null rectangle.
OSStatus PlotIconRef(const Rect* theRect, IconAlignmentType align, IconTransformType transform, IconRef icon);
