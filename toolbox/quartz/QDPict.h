// QDPict.h - QuickDraw pictures (PICT data) drawn into a 2D context.
//
// A QDPict holds a data provider of PICT bytes (big-endian, as stored). Creation checks the whole picture
// with the picture player: malformed bytes give no picture at all, so a damaged picture draws nothing
// rather than its first few opcodes. Drawing plays the picture into a transparent off-screen port at the
// resolution the context's transform asks for and paints that image into the rectangle, so that the
// context's transform, clip and alpha apply to it as to any image.
#pragma once

#include "toolbox/quartz/CGContext.h"
#include "toolbox/quickdraw/QuickDraw.h"

struct QDPict;
using QDPictRef = QDPict*;

// Null for a null provider or bytes that are not a well-formed picture. The picture retains the provider.
QDPictRef QDPictCreateWithProvider(CGDataProviderRef provider);
QDPictRef QDPictRetain(QDPictRef picture);
void QDPictRelease(QDPictRef picture);
// The picture's frame at 72 dpi: origin (0, 0), the frame's width and height. CGRectZero for null.
CGRect QDPictGetBounds(QDPictRef picture);
// Draws the picture scaled from its frame into rect (user space of the context). paramErr for a null
// context or picture or an empty rect; memFullErr when the off-screen port cannot be made.
OSStatus QDPictDrawToCGContext(CGContextRef context, CGRect rect, QDPictRef picture);
