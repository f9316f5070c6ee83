// PictoDialog.h - the pictograph dialog (1157): how a picture fills a shape or a chart part, with an example
// of the picture drawn the chosen way and a button that copies the picture to the clipboard.
//
// | function     | status |
// |--------------|--------|
// | PictoDialog  | built  |
//
// The caller passes a copy of the target's graphic attributes, edited in place: blendKind (byte 8) gets the
// kind with 0x80 (50 natural size, 51 stretched, 52 proportional, 53 tiled, 54 and 55 one per grid cell,
// 56 stretchy), shadeLevels (byte 15) the placement code 0-9 with 0x10 (fit to the plot frame) and 0x20
// (measure the picture with its shadows); "No pictograph" sets both to 0 and clears fillFlags 0x20.
//
// context: above 0 for a chart part (the plot-frame choice offered, the chart part kinds listed unless it is
// exactly 2, only the first three kinds when the chart selection holds only symbols); above 2 the option
// "Hide the fill and frame" starts on. *options: kPictoNoPatternChoice on entry greys that option out;
// kPictoClearPatterns is added on OK while it is on.
#pragma once

#include "drawing/core/ElementTable.h"

#include <cstdint>

constexpr int16_t kPictoDialog = 1157;
constexpr int16_t kPictoChartKinds = 1158;     // 'STR#' of the kinds offered for chart parts
constexpr int16_t kPictoSymbolKinds = 1160;    // of chart symbols
constexpr int16_t kPictoNoPatternChoice = 0x0001;
constexpr int16_t kPictoClearPatterns = 0x0002;

// The pictograph kinds in the order the kind lists offer them (position n is entry n - 1).
constexpr uint8_t kPictoKindOrder[7] = {50, 51, 52, 53, 56, 54, 55};

// Runs the dialog over a copy of the target's attributes; picture (may be null: no example is drawn and
// nothing can be copied) stays the caller's. 1 when it ended with OK; 0 after Cancel or when the dialog
// cannot be opened, with *graphic and *options unchanged.
int16_t PictoDialog(GraphicElement* graphic, int16_t context, ElementTableHandle picture, int16_t* options);
