// WireFrame3D.h - the three-dimensional wire-frame chart (type 8): the values of a grid of categories (X)
// and series (Y) as nodes at their heights (Z), drawn as a line through every series and every category, or
// as filled cells laid far to near, coloured by their mean value through the colour ramp.
//
// | function                                          | status | built by |
// |---------------------------------------------------|--------|----------|
// | Format3DWireFrameChart, Default3DWireFrameParts   | built  |          |
// | Build3DWireFrameChart, Build3dWireFrames,         | built  |          |
// |   Build3dFillWireFrames, GetWireFrameOrder,       |        |          |
// |   GetPerspectiveWireFrameOrder, GetFlatWireFrameOrder |    |          |
//
// The node of category position k and series position s lies at (k - 1, s - 1, value). A cell (k, s) is the
// quadrilateral of nodes (k, s), (k + 1, s), (k, s + 1), (k + 1, s + 1).
#pragma once

#include "chart/engine/FormatList.h"

#include <vector>

constexpr int16_t kWireFrameFilled = 0x4000;        // filled cells instead of lines
constexpr int16_t kWireFrameRampColours = 0x2000;   // the cells coloured by value
constexpr int16_t kWireFrameFilledDefault = 0x2000;   // part 92's flags of a new chart

// One cell of the painting order: its category and series positions (1-based, of its first corner).
struct WireCellRec {
    int16_t category;
    int16_t series;
};

// 4002 for fewer than two categories or two series; else the 3-D frame around the wire frame, the last
// build's elements copied when none of parts 92, 68, 63, 87, 232 changed. 0, 2000 or the first failing status.
OSErr Build3DWireFrameChart();
// The lines (part 63), or the filled cells when part 92 asks for them.
OSErr Build3dWireFrames();
// The cells in painting order, each of part -87 or, with kWireFrameRampColours, part -68 coloured by the
// band of its mean value; a cell with a missing corner is left out.
OSErr Build3dFillWireFrames(int16_t flags);
// The cells far to near: sorted by the distance of their floor centres in perspective, laid out from the
// far corner of the floor without. Empty when memory is short.
std::vector<WireCellRec> GetWireFrameOrder();
std::vector<WireCellRec> GetPerspectiveWireFrameOrder();
std::vector<WireCellRec> GetFlatWireFrameOrder();

// Creates the records every 3-D build reads (Default3dInitParts): 0 or its status.
OSErr Format3DWireFrameChart();
// The default of one part: the general record, the axes (the category axis reversed, data on the ticks),
// the older per-axis grid and tick records, the wire and fill graphics, the colour ramp, the wire-frame
// options; every other part is the 3-D frame's (Default3DParts).
OSErr Default3DWireFrameParts(FormatRequestRec* request);
