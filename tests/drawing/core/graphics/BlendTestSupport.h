// BlendTestSupport.h - the graphic record of a blend fill shared by the blend and shading tests.
#pragma once

#include "drawing/core/ElementTable.h"

namespace drawing_test {

// A blend from colour 1 (fill) to colour 2 (fill back) of the given kind, centre and step count.
inline GraphicElement Blend(uint8_t kind, uint8_t centre, uint8_t steps)
{
    GraphicElement g{};
    g.fillColor = 1;
    g.fillBackColor = 2;
    g.blendKind = kind;
    g.blendCentre = centre;
    g.shadeLevels = steps;
    return g;
}

}  // namespace drawing_test
