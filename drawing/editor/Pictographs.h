// Pictographs.h - pictures drawn as the fill of an element: the picture's elements drawn through the
// window's picture mapping, from the picture's bounds onto where each copy goes.
//
// | function                          | status                                                               |
// |-----------------------------------|----------------------------------------------------------------------|
// | DrawPicto                         | least slice: the element's own picture table (kElemFlagSubTable),     |
// |                                   | one copy of kinds 50-52; built-in 'OBJT' drawings, chart pictographs, |
// |                                   | tiles, grids and stretchy pictures draw nothing yet (pictograph       |
// |                                   | drawing)                                                              |
// | CalcFirstPoint, MakePropScale     | built                                                                 |
// | ImagePicto, DrawIt, the cache     | not built (pictograph drawing)                                        |
//
// Pictograph settings in the element's GraphicElement: blendKind (byte 8) low seven bits the kind (50
// natural size, 51 stretched, 52 proportional, 53 tiled, 54/55 per grid cell, 56 stretchy); shadeLevels
// (byte 15) bits 0-3 the placement code; fillFlags (byte 24) 0x20 a chart pictograph, 0x04 built in;
// shadeLevel (byte 25) the pictograph number.
#pragma once

#include "core/DocList.h"
#include "drawing/core/ElementTable.h"
#include "toolbox/quickdraw/QuickDraw.h"

// Draws the element's pictograph fill within its bounds, clipped to clip when given (the region is
// disposed of here in every case).
void DrawPicto(DocWindow window, ElementRec* element, RgnHandle clip);

// The top-left corner of a picture of P's size placed in target by a placement code: 0 centred, 1 top
// left, 2 top centre, 3 top right, 4 middle left, 5 middle right, 6 bottom left, 7 bottom centre, 8 bottom
// right, any other top left. Halves truncate toward zero.
LargePointRec CalcFirstPoint(const LargeRectRec* picture, const LargeRectRec* target, uint8_t code);
// Shrinks target to the picture's proportions about its middle; unchanged when either has no extent.
void MakePropScale(LargeRectRec* target, const LargeRectRec* picture);
