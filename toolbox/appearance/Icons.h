// Icons.h - black-and-white icons from resources: 'ICN#' (32 x 32 image and mask, 256 bytes), 'ics#'
// (16 x 16 image and mask, 64 bytes) and 'SICN' (a list of 16 x 16 images, 32 bytes each, no mask), and
// icon families (suites) named by one resource id.
//
// Bits are rows top first, most significant bit leftmost, 1 = black; a mask bit 1 = part of the icon.
// Plotting paints the icon's pixels into the current port; a pixel outside the mask is left alone.
#pragma once

#include "toolbox/Types.h"
#include "toolbox/quickdraw/QuickDraw.h"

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
