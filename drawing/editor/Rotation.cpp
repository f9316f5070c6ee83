// Rotation.cpp - rotation codes and the transform of a turned element.
#include "drawing/editor/Rotation.h"

#include <cmath>

int16_t WRotationToRealRotation(int16_t code)
{
    if (code <= kRotationNone)
        return 0;
    return int16_t((code - kRotationNone) % 360);
}

LargePointRec CalcCenterOfRotation(const ElementRec* element)
{
    const LargeRectRec& d = element->defRect;
    LargePointRec c;
    c.v = int32_t((int64_t(d.top) + d.bottom) / 2);
    c.h = int32_t((int64_t(d.left) + d.right) / 2);
    return c;
}

CGAffineTransform GetElementRotationTransform(DocWindow window, const Rect* portBounds, double degrees,
                                              LargePointRec centre)
{
    const LCGPoint c = LargeToCGLocal(window, centre.v, centre.h, portBounds);
    // Quartz's y axis points up, so a clockwise turn on the page is a negative angle here.
    CGAffineTransform t = CGAffineTransformMakeTranslation(c.x, c.y);
    t = CGAffineTransformRotate(t, -degrees * M_PI / 180.0);
    return CGAffineTransformTranslate(t, -c.x, -c.y);
}
