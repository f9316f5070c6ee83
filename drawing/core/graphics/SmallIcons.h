// SmallIcons.h - one-bit icons from the application's resources drawn straight into the current port,
// and buttons drawn and tracked by hand (a 'SICN' face or two 'PICT' looks) with an optional auto-repeat.
//
// | function                                              | status |
// |-------------------------------------------------------|--------|
// | PlotSICN, PlotTinySICN, DrawIndSICN, DrawIndSICNForMDEFs | built |
// | DrawSICN, DrawIcon, DrawMicn, DrawMenuArrow           | built  |
// | GetSICNAsHex, FakeSICNButton, FakePICTButton          | built  |
//
// Resources, one-bit rows, most significant bit leftmost, 1 = black (big-endian as stored, read as is):
//   'SICN'  a list of 16 x 16 icons, 32 bytes each (2 bytes a row), numbered from 1
//   'ICN#'  a 32 x 32 icon (128 bytes, 4 a row) followed by its mask (128 bytes)
//   'micn'  a 24 x 20 image, 4 bytes a row (80 bytes)
// A resource shorter than the image asked for draws nothing. where is the image's top-left corner in
// the current port's local coordinates.
#pragma once

#include "toolbox/Types.h"

#include <cstdint>

// Icon index (from 1) of 'SICN' id with the port's pen mode as transfer mode.
void PlotSICN(int16_t id, int16_t index, Point where);
// The top-left width x height part of that icon (width at most 16).
void PlotTinySICN(int16_t id, int16_t index, Point where, int16_t height, int16_t width);
void DrawIndSICN(int16_t id, Point where, int16_t index);            // srcOr
void DrawIndSICNForMDEFs(int16_t id, Point where, int16_t index);    // the same, for menu definitions
// A two-icon button face: icon 2 (the face) cleared when up, painted when pressed; then icon 1 (the
// symbol) inverted over it.
void DrawSICN(int16_t id, Point where, int16_t up);
// The 'ICN#' mask (cleared when cut, else painted), then the icon inverted over it, 32 x 32.
void DrawIcon(int16_t id, Point where, int16_t cut);
void DrawMicn(int16_t id, Point where);
// The menu's scrolling arrow (up or down), 16 x 16, on the menu's background.
void DrawMenuArrow(int16_t up, Point where);
// Icon index of 'SICN' id as four groups of 16 hexadecimal digits separated by spaces; 64 zeros when
// the resource is missing. buffer holds at least 68 bytes.
void GetSICNAsHex(int16_t id, int16_t index, char* buffer);

using SmallButtonCallback = void (*)(int16_t parameter);
// Tracks a press at where on the 'SICN' button in rect: drawn pressed while the mouse is inside; the
// callback is called at once, then after the key threshold and every 15 ticks while held inside. 1 when
// released inside, 0 otherwise (and 0 at once when where is outside rect).
int16_t FakeSICNButton(Point where, const Rect* rect, int16_t id, SmallButtonCallback callback, int16_t parameter);
// The same with two pictures drawn into pictureRect, clipped to rect; repeats after the key threshold and
// then every key-repeat interval. 0 when where is outside rect or a picture is missing.
int16_t FakePICTButton(Point where, const Rect* rect, int16_t upID, int16_t downID, SmallButtonCallback callback,
                       int16_t parameter, const Rect* pictureRect);
