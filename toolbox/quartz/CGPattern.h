// CGPattern.h - the colours a context paints with now, read back as colour objects, for code that builds
// a pattern cell from colours that other code has already set on the context.
//
// A copy keeps the paint's space (a pattern space keeps its pattern), its components and alpha; the
// caller releases it. Null for a null context.
#pragma once

#include "toolbox/quartz/CGContext.h"

CGColorRef CGContextCopyFillColor(CGContextRef c);
CGColorRef CGContextCopyStrokeColor(CGContextRef c);
