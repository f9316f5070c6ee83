// PortSurface.h - what the 2D context layer needs of a QuickDraw port: its pixels as a Cairo surface,
// its origin, bounds and clip.
//
// A port's pixels are local coordinates shifted by the port's origin: local point (h, v) is pixel
// (h - origin.h, v - origin.v) where origin is what `SetOrigin` set (GetPortBounds' top-left).
//
// `QDPortBeginCairo` answers an image surface holding the port's pixels in device pixels (0, 0 at the
// pixel map's top-left). For a 32-bit port it is the port's own surface (CAIRO_FORMAT_RGB24, drawn in
// place). For a 1- or 8-bit port it is a 32-bit copy that `QDPortEndCairo` writes back, mapped to the
// port's colours; between the two calls no QuickDraw call may draw into that port. Calls nest: only the
// outermost End writes back. A port without pixels answers null.
#pragma once

#include "toolbox/quickdraw/QuickDraw.h"

#include <cairo.h>
#include <pixman.h>

cairo_surface_t* QDPortBeginCairo(CGrafPtr port);
void QDPortEndCairo(CGrafPtr port);

// The local point that maps to pixel (0, 0): the origin set by SetOrigin.
Point QDPortOrigin(CGrafPtr port);
// Pixel extent of the port's pixel map (0 when it has none).
int32_t QDPortPixelWidth(CGrafPtr port);
int32_t QDPortPixelHeight(CGrafPtr port);

// The region drawing is clipped to now (clip region intersected with the visible region), in device
// pixels, applied to a Cairo context as its clip (the context's matrix must be the identity in device
// pixels when this is called; its current path is replaced).
void QDPortClipCairo(CGrafPtr port, cairo_t* cr);

// Shows glyphs of `font` (device-pixel positions, as Cairo transforms a run's glyphs for its target) in an
// opaque colour on the port's own 32-bit pixels, exactly as a Cairo context on the port clipped to the
// port's clip (QDPortClipCairo) and to `within` (local coordinates, when given) shows them OVER, without
// making one. False, having drawn nothing, for a port whose pixels are not its own 32-bit surface (a
// vector port, a 1- or 8-bit port) and for a font that does not draw its glyphs as plain coverage at the
// identity matrix (colour glyphs, subpixel rendering): the caller then draws through Cairo.
bool QDPortShowGlyphs(CGrafPtr port, cairo_scaled_font_t* font, const cairo_glyph_t* glyphs, int count,
                      const RGBColor& color, const Rect* within);

// The pixman region behind a region handle (null for an invalid handle). It stays QuickDraw's: read it
// only until the next region call; rgnBBox is refreshed by the region calls, so after changing the
// region directly call QDRegionChanged.
pixman_region32_t* QDRegionPixman(RgnHandle rgn);
void QDRegionChanged(RgnHandle rgn);

// Ports that draw into memory they do not own: windows' backing surfaces. The surface must be an image
// surface of format CAIRO_FORMAT_RGB24 or ARGB32; the port references it until disposed (DisposePort).
CGrafPtr QDNewPortOnSurface(cairo_surface_t* surface);

// A port that draws into a vector surface (a PDF page, say): width x height pixels, whose drawing goes into
// a context on target instead of into pixels (VectorPort.cpp): shapes as filled paths, text as text, bits
// as images. Pixel (x, y) is the point (x, y) of target's user space at the identity matrix: the target's
// device offset and scale say where on its page that lies. QDPortBeginCairo answers target, so 2D contexts
// (QDBeginCGContext) and text boxes opened on the port draw there too. Null when target is null or in
// error. The port holds a reference to target until DisposePort.
CGrafPtr QDNewVectorPort(cairo_surface_t* target, int16_t width, int16_t height);
