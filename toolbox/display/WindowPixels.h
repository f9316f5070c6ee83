// WindowPixels.h - a window as the screen shows it, painted from its ports: what a backend puts on the
// screen and what a window dump writes are the same pixels.
#pragma once

#include "toolbox/quickdraw/Palettes.h"   // WindowRef

#include <cairo.h>

// Paints the whole window into cr, whose origin is the top-left of the window's structure (global
// coordinates minus the structure's top-left): white, then the frame port's pixels, then the content
// port's over the content region (a collapsed window: the frame only; a window whose frame the toolbox does
// not draw: the content only). False, painting nothing, for no window or an empty structure.
bool DisplayPaintWindow(cairo_t* cr, WindowRef window);
// A Cairo image over a 32-bit port's pixels (RGB24, the port's own memory: valid until the port's pixels
// move or change size), or null for another depth or an empty port; bounds gets the port's rectangle.
cairo_surface_t* DisplayPortImage(CGrafPtr port, Rect* bounds);
