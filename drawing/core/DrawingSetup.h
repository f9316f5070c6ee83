// DrawingSetup.h - preparing a window's port for drawing an update (clip, origin and the LCS update
// rectangle) and undoing it, and marking LCS areas of a window for redrawing.
#pragma once

#include "drawing/core/LargeCoords.h"
#include "toolbox/quickdraw/QuickDraw.h"

extern DocWindow whatWindow;      // the window being drawn
extern Rect updateRect;           // QuickDraw rect of the current update
extern LargeRectRec LUpdateRect;  // its LCS form, grown by 5 points unless the window asks for no slop
extern RgnHandle gUpdateRgn;      // the update region, or null when it is a plain rectangle

int16_t SetupDrawing(DocWindow window, int16_t shift);
void CleanupDrawing();
void AdjustOrigin(DocWindow window, const Rect* clip);
void ZeroOrigin(DocWindow window);
void InvalLRect(DocWindow window, const LargeRectRec* r);
void InvalXRect(DocWindow window, const LargeRectRec* r);
