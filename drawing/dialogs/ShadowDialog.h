// ShadowDialog.h - the shadow dialog ('DLGI' 1379): none (check box 8), the kind (pop-up 13: drop shadow,
// inline, soft shadow), its colours (colour pop-ups 3 and 4) and pattern (pop-up 5) or, for a soft shadow,
// its blur (slider {'1379', 80}), its offsets across (counter 7) and down (counter 6), -15 to 15 points,
// and a preview in which dragging the shape sets both offsets (user pane 9).
//
// | function     | status | built by |
// |--------------|--------|----------|
// | ShadowDialog | built  |          |
//
// The shadow bytes of GraphicElement (16-23): colour, second colour, pattern (kinds 1 and 2, at most 56) or
// blur (kind 3: (value - 100) x 10 Quartz units, 100 none), offset across and down (signed points, positive
// to the right and below), kind (0 none, 1 drop, 2 inline, 3 soft), two bytes kept as they are. Controls by
// id ({'1379', N}): 100 holds what none turns off, 103 and 104 what a soft shadow does not use, 105 the
// pattern pop-up and 180 the blur slider, shown in its place for a soft shadow (never for text that is not
// drawn as PDF).
#pragma once

#include "drawing/core/ElementTable.h"

#include <cstdint>

constexpr int16_t kShadowDialog = 1379;
constexpr int16_t kShadowKindMenu = 1379;

// Runs the dialog on graphic's shadow bytes; isText: the selection is text (no inline kind, no second
// colour or pattern); isPDFText: that text is drawn as PDF (it may have a soft shadow). On OK (answer 1)
// with none on only the kind byte becomes 0; otherwise the eight shadow bytes are written, and also kept as
// the shadow tool's. 0 when cancelled or when the dialog cannot be opened, the record unchanged.
int16_t ShadowDialog(GraphicElement* graphic, int16_t isText, int16_t isPDFText);
