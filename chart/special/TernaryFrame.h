// TernaryFrame.h - the frame of ternary charts (types 30 and 42).
//
// | function          | status                                                   | built by             |
// |-------------------|----------------------------------------------------------|----------------------|
// | GetTriAxisFormats | least slice: reconciles nothing, answers 0 (the axis      | special chart types  |
// |                   | scaling calls it before a ternary chart's axes are scaled |                      |
// |                   | and does not read its status)                             |                      |
#pragma once

#include "toolbox/Types.h"

// Makes axes 3 and 5 of the current ternary chart share axis 1's scale. 0 or a format-list error.
OSErr GetTriAxisFormats();
