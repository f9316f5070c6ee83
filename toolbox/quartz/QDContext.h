// QDContext.h - the 2D context on a QuickDraw port: QDBeginCGContext, QDEndCGContext,
// SyncCGContextOriginWithPort, ClipCGContextToRegion.
//
// The context's default space has its origin at the bottom-left pixel corner of the port's pixel map,
// y up, one unit per pixel; it starts clipped to the port's clip and visible regions. SetOrigin renames
// the port's local coordinates without moving pixels, so the default space does not follow it:
// SyncCGContextOriginWithPort takes the port's clip again (the region may have changed since Begin).
// Between Begin and End no QuickDraw call may draw into the port (its pixels may be a working copy).
#pragma once

#include "toolbox/quartz/CGContext.h"
#include "toolbox/quickdraw/QuickDraw.h"

// paramErr for a port without pixels or a null out-pointer.
OSStatus QDBeginCGContext(CGrafPtr port, CGContextRef* contextPtr);
// Flushes and releases the context (the caller's reference) and sets *contextPtr to null; paramErr when
// the context was not opened on this port.
OSStatus QDEndCGContext(CGrafPtr port, CGContextRef* contextPtr);
OSStatus SyncCGContextOriginWithPort(CGContextRef context, CGrafPtr port);
// Intersects the clip with a QuickDraw region given in the local coordinates of a port whose bounds are
// portRect: local (h, v) is (h - portRect.left, portRect.bottom - v) in the context's default space.
OSStatus ClipCGContextToRegion(CGContextRef context, const Rect* portRect, RgnHandle region);
// An image of a pixel map of any depth (copied at once); with a mask (any depth, the same size), black
// mask pixels are opaque, white ones transparent, greys in between. paramErr for a null or empty map or
// a mask of another size; memFullErr when the working worlds cannot be made.
OSStatus CreateCGImageFromPixMaps(PixMapHandle image, PixMapHandle mask, CGImageRef* outImage);
