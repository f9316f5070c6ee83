// LabelSquelch3D.h - hiding the end labels of 3-D tick lines that fall on top of each other where three tick
// lines meet at a corner of the cube: labels of the edges along Y win over those along X, and both over
// those of the vertical edges. A hidden label keeps its element with kElemFlagHidden.
//
// | function                        | status | built by |
// |---------------------------------|--------|----------|
// | LabelSquelching, SquelchALabel  | built  |          |
#pragma once

#include "toolbox/Types.h"

#include <cstdint>

// Compares the first and last labels of the twelve tick lines at each corner, after every line is built. 0.
OSErr LabelSquelching();
// Hides label (kElemFlagHidden) when it overlaps other; nothing when either index is negative.
void SquelchALabel(int16_t label, int16_t other);
