// ElementMessages.h - sending class messages to element class procedures, and a basic-shape class that
// draws rectangles, ovals, rounded rectangles, lines, polylines and polygons through QuickDraw.
//
// Stand-in: the class-procedure framework and the element classes replace QVSendMessage's lookup and
// BasicShapeClass; until then drawing code that must draw an element (hit tests, element images) sends
// its messages here. BasicShapeClass draws in black; pen widths are LCS, turned into whole pixels (at
// least one) at the window's scale.
//
// Element data read by BasicShapeClass:
//   rect (5), oval (4), round rect (7): bounds; round rect corner size in secondShapeSize (LCS, 0 = 16 px)
//   line (3): from (defRect.top, defRect.left) to (defRect.bottom, defRect.right)
//   polyline (8), polygon (9): data handle = n LargePointRec (v, h; n = handle size / 8), each relative
//   to the element's origin
//   fillPattern != 0 paints the inside (not lines or polylines); linePattern != 0 frames with the pen.
#pragma once

#include "drawing/core/ElementLoop.h"

enum : int16_t {
    kMsgDraw = 45,      // data: the ElementRec*
    kMsgHilite = 49,    // data: the ElementMsgRec*
    kMsgHit = 121,      // data: the ElementMsgRec*; non-zero when the class decided the hit itself
};

// A class procedure; registered by id (ProcedureID) in the element's classProc field.
using ElementClassProc = int32_t (*)(DocWindow window, int16_t message, void* data);

// The procedure's answer, or 0 when classProc names no ElementClassProc.
int32_t QVSendMessage(DocWindow window, ProcPtr classProc, int16_t message, void* data);

int32_t BasicShapeClass(DocWindow window, int16_t message, void* data);
ProcPtr BasicShapeClassID();

// Pen and colours back to normal after an element was drawn: StandardGraphics on the current port.
void ResetElementGraphics();
