// PictureWindow.h - a window definition whose frame and outline are pictures: one 'PICT' is drawn as the
// frame, the black pixels of a second ("mask") give the window's shape. No title bar and no boxes; a band
// 10 pixels wide inside the edge drags the window, everything further in is content. The about and splash
// windows use it.
//
// Both pictures are read once, on the first draw and the first shape request, and kept for the run: set
// the ids before the first window of this kind is drawn. A picture that is missing (or that does not play)
// leaves the window a plain rectangle: without the frame the structure is filled dark, so that the white
// text lines over it stay readable.
#pragma once

#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/Windows.h"

#include <cstdint>

// The frame picture's resource id (0 until set); answers the stored id's address.
int16_t* SetPictureID(int16_t id);
// The mask picture's resource id (0 until set); answers the stored id's address.
int16_t* SetMaskPictureID(int16_t id);
// The definition procedure (CreateCustomWindow with a procedure definition).
int32_t myWindowDef(int16_t varCode, WindowRef window, int16_t message, intptr_t param);
// The bounds of the current port.
void getCurrentPortBounds(Rect* bounds);
// Draws the frame picture into the window's own port (the current port) where the frame lies, so that the
// content shows the picture the frame continues; the window's content drawing calls it before its
// controls draw.
void DrawPictureWindowContent(WindowRef window);

// Width of the drag band inside the window's edge, in pixels.
constexpr int16_t kPictureWindowDragBand = 10;
// What kWindowMsgGetFeatures answers for these windows.
constexpr uint32_t kPictureWindowFeatures = 1073756887u;
