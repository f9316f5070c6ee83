// ColourLegends.h - colour-bar legends of the charts that colour by value (contour and surface fills, wire
// frames with colour, intensity scatter): a bar divided into one band per interval between the ticks of
// the colour axis (axis 5), each filled with the ramp colour of its interval, the tick values written
// beside it, inside the frame of legend record 96.
//
// | function                                              | status | built by |
// |-------------------------------------------------------|--------|----------|
// | BuildCLegend, BuildCLegendFrame, BuildCLegendText,    | built  |          |
// | BuildVCLegendBar, BuildHCLegendBar, MoveCLegendElements|       |          |
//
// Bands are numbered for the ramp (ColourRamps.h): from s + 1 at the start of the bar to 1 at its end (1 to
// s + 1 with kGeneralFlagReverseLegend), s being the tick count; so without reversal the high values lie
// at the top of a vertical bar and at the left of a horizontal one. Units: large coordinates.
#pragma once

#include "chart/engine/ChartRecords.h"
#include "chart/threed/TickListLooper.h"
#include "toolbox/Types.h"

#include <cstdint>
#include <vector>

constexpr int32_t kCLegendNewHeight = 73728;   // 288 points
constexpr int32_t kCLegendNewWidth = 9216;     // 36 points
constexpr int32_t kCLegendMinBar = 2304;       // 9 points

// The work record of one colour-bar build (native, never stored).
struct CLegendRec {
    LegendInfoRec legend;          // legend 96
    TickListLooperRec looper;      // over axis 5's majors and minors
    double scale;                  // large units per axis unit along the bar
    double start;                  // position of the first tick
    int16_t firstName;             // element index of the first name, -1 none
    int16_t lastName;
    int32_t thickness;             // of the bar
    int32_t across;                // tallest name (horizontal bar) or widest name (vertical bar)
    int32_t along;                 // sum of the names' widths (horizontal) or heights (vertical)
    int16_t rampSteps;             // ticks of axis 5
    std::vector<int16_t> names;    // the name elements in the order they were made
};

// Builds the colour bar of the current chart and stores legend 96: 0 or the first error.
OSErr BuildCLegend();
OSErr BuildCLegendFrame(const LargeRectRec* frame);
OSErr BuildCLegendText(CLegendRec* work);
OSErr BuildVCLegendBar(CLegendRec* work);
OSErr BuildHCLegendBar(CLegendRec* work);
OSErr MoveCLegendElements(CLegendRec* work);
