// HitTest.h - hit testing by drawing: the element (or its hilite) is drawn into a 15 x 15 32-bit world
// placed so that the click point lies one pixel right of and below its top-left pixel, and that pixel is
// read back. A hit is exactly what drawing would paint there, whatever the shape, fill, pen or text:
// the pixel whose top-left corner lies one pixel left of and above the click point, painted with a red
// component of 0. CMYK drawing is switched off while a test draws and back on afterwards.
#pragma once

#include "drawing/core/ElementLoop.h"
#include "toolbox/quickdraw/QuickDraw.h"

extern GWorldPtr HitWorld;
extern CGrafPtr HitPort;
extern PixMapHandle gwPixMap;
extern int16_t CheckingHiliting;   // 1 while a hilite hit test draws

// Makes the hit world (start-up); null when it cannot be made, and the hit tests then answer 0.
GWorldPtr CreateHitPort();
int16_t HitElement(DocWindow window, ElementMsgRec* message);
// A multi-chart element's hilite is that of the chart selected in it: SetupMultiChartHit retargets the
// message first.
int16_t HitHilite(DocWindow window, ElementMsgRec* message);
// Retargets a message from a multi-chart element to the chart selected in it (the window's chart
// selection, OtherInfoRec): table, element, class and index become the selected chart's. Nothing when no
// chart is selected or its element is not found.
void SetupMultiChartHit(DocWindow window, ElementMsgRec* message);
