// CGPattern.cpp - copies of a context's current fill and stroke paints.
#include "toolbox/quartz/CGPattern.h"

#include "toolbox/quartz/QuartzPrivate.h"

namespace {

CGColorRef CopyPaint(const Paint& paint)
{
    // A paint without a colour space yields no colour object.
    if (!paint.space)
        return nullptr;
    auto* color = new CGColor;
    // The colour holds its own references to the space and pattern, so it stays usable after the
    // context's paint changes; the caller owns the result.
    color->space = CGColorSpaceRetain(paint.space.get());
    color->components = paint.components;
    color->pattern = CGPatternRetain(paint.pattern.get());
    return color;
}

}  // namespace

CGColorRef CGContextCopyFillColor(CGContextRef c) { return c ? CopyPaint(c->gs().fill) : nullptr; }

CGColorRef CGContextCopyStrokeColor(CGContextRef c) { return c ? CopyPaint(c->gs().stroke) : nullptr; }
