// BlendTestSupport.h - the graphic record of a blend fill and the document whose colours it blends, shared
// by the blend and shading tests.
#pragma once

#include "drawing/core/ElementTable.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"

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

// The current document of a blend test: colour 1 is red (cyan in ink), colour 2 blue (yellow in ink);
// colour 0 is black and every index beyond the list draws black too.
struct BlendDocument {
    test_support::WindowFixture window;
    test_support::NotebookFixture document{window};
    BlendDocument()
    {
        document.UseColors({{0, 0, 0, 0, 0, 0, 10000, 0},
                            {10000, 0, 0, 10000, 0, 0, 0, 0},
                            {0, 0, 10000, 0, 0, 10000, 0, 0}});
    }
};

}  // namespace drawing_test
