// FillDialog.h - the gradient-fill dialog ('DLGI' 1301): the blend kind (pop-up 3, menu 79), the two colours
// it runs between (colour pop-ups 4 and 5), its steps (counter 6, 0 to 255), none (check box 7) and its
// origin, set by a click in the preview (user pane 8).
//
// | function       | status | built by |
// |----------------|--------|----------|
// | FillDialog     | built  |          |
// | SilenceWindows | built  |          |
//
// Bytes of the edited GraphicElement: 2 and 4 the two colours, 8 the kind (0x80 marks a current kind; without
// it the byte holds an old special-fill code), 14 the origin (high nibble down, low nibble across, 0 to 15
// over the preview), 15 the steps. Menu 79's rows give kinds 1, 12, 2, 3, 4, 5, 6, 0, 13, 14, 15; the last
// four (13 to 15 are the Quartz shadings) are dropped when Quartz drawing is not available. Controls by id
// ({'1301', N}): 100 holds what none turns off, 106 the steps, off while a Quartz shading is chosen.
#pragma once

#include "core/DocList.h"
#include "drawing/core/ElementTable.h"
#include "drawing/editor/AttributeChanges.h"

#include <cstdint>

constexpr int16_t kFillDialog = 1301;
constexpr int16_t kBlendKindMenu = 79;

// Runs the dialog on *graphic for window. A record with no blend or no steps starts from kind 1, origin 14
// down and 14 across, 40 steps; an old special-fill code is converted first (both kept even when the
// dialog is cancelled). On OK (answer 1) the record holds the chosen blend and *mask the attributes to
// apply: kAttrBlend, with kAttrFillForeColor and kAttrFillBackColor for a colour the user chose; with none
// on, the kind byte is 0 and the mask exactly kAttrBlend. The whole record is also kept as the blend
// tool's settings. redrawAll asks for every window to be redrawn afterwards on an indexed screen. 0 when
// cancelled or when the dialog cannot be opened.
int16_t FillDialog(DocWindow window, GraphicElement* graphic, AttribChangeMask* mask, int16_t redrawAll);

// While a dialog that installs its own palette runs on an indexed (8-bit) screen, only window redraws
// (on); off again, every window is redrawn. Nothing happens on a direct screen. The colour editor uses it
// too.
void SilenceWindows(bool on, DocWindow window);
