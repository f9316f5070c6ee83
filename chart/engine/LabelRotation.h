// LabelRotation.h - turning axis tick labels that overlap, and the manual label rotations.
//
// | function     | status                                 | built by                      |
// |--------------|----------------------------------------|-------------------------------|
// | RotateLabels | least slice: turns nothing, answers 0  | chart engine (label rotation) |
#pragma once

#include "toolbox/Types.h"

#include <cstdint>

// Turns the tick labels of the axes first to last (indexes into the six-entry axis table, 0-5) that ask
// for automatic rotation when they overlap, then applies manual rotations. A status, 0 on success.
OSErr RotateLabels(int16_t first, int16_t last);
