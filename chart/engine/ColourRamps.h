// ColourRamps.h - the centring of symbols drawn as font characters, and the colour ramps with which contour
// and intensity charts and their colour-bar legends colour the bands between the levels of the axis-5 tick
// list.
//
// Bands are numbered by tick index i from 1: band i ends at level i (1-based), band 1 lies below the first
// level and band n + 1 above the last. A ramp is one run of shades between two colours, or (kRampTwoRuns)
// two runs meeting at the split level; a run's band is drawn with the fractional fill of its
// GraphicElement: fill colour and fill back colour the ends of the run, shadeLevels its step count,
// shadeLevel the band's step, fillFlags bit 0x1 on.
#pragma once

#include "chart/engine/ChartRecords.h"
#include "toolbox/Types.h"
#include "toolbox/quickdraw/QuickDraw.h"

// The ramp's state through the bands of one build, owned by the caller. Start each ramp with reload set
// (RampStateRec{}): its first band then reads the tick count and the split index.
struct RampStateRec {
    int16_t reload = 1;     // not 0: read the tick list at the next band; -1 after a part-21 exception
    int16_t tickCount = 0;  // n, the levels of the axis-5 tick list
    int16_t split = 0;      // s, 1 + the index of the split level of a two-run ramp; 0 for one run
};

// The centre of the ink of symbol element |index| of theEHH (its character: byte 8 of its TextElement, a
// Mac Roman code) from the top-left of its character box, in large coordinates: 0; 1 when the character
// draws no ink (point untouched); 2000 when the off-screen image cannot be made or there is no such
// element.
OSErr GetSymbolOffset(int16_t index, LargePointRec* offset);
// The centre of the set pixels of a one-bit image (rowBytes may carry the PixMap flag), in large
// coordinates: 0, or 1 when no pixel is set (point untouched).
int16_t GetOffsetPoint(const BitMap* map, LargePointRec* offset);

// The graphic of a ramp band before the ramp colours it: the chart's default graphic (series 0), pattern 3
// filled, line pattern 1, fill colour 1, fill back colour 0. 0.
OSErr GetDefaultRampGraphic(GraphicElement* graphic);
// The 0-based index of the last level of the axis-5 tick list at or below value (IsClose counts as at);
// -1 below the first level; 1 when the build has no axis-5 tick list.
int16_t GetTickIndex(double value);
// Fills the graphic of band |band| of part |partId| from the ramp, or from a range exception covering the
// band; reset first sets the default ramp graphic. Without an axis-5 tick list the graphic is left as it
// is.
void SetupRampFormat(int16_t partId, GraphicElement* graphic, const ContourRampRec* ramp, int16_t band,
                     RampStateRec* state, int16_t reset);
