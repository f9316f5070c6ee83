// WindowScaling.h - window scale steps and the scaling text procedures, as the root window class asks
// for them.
//
// | function / table         | status                                             | built by                   |
// |--------------------------|----------------------------------------------------|----------------------------|
// | Scalings, sNumScaleItems | built                                              |                            |
// | IsScaleStep              | built                                              |                            |
// | ScaleWindow              | least slice: keeps the window's scale, answers 0   | window scaling and print   |
// | ReplaceQDProcs           | least slice: the port keeps the standard text      | text procedures            |
// |                          | procedures                                         |                            |
#pragma once

#include "core/DocList.h"

#include <cstdint>

// The zoom steps as scale words (numerator << 16 | denominator), smallest first; the ninth entry is 1:1
// again.
extern const uint32_t Scalings[9];
constexpr int16_t sNumScaleItems = 9;

// Whether scale is one of the zoom steps.
bool IsScaleStep(uint32_t scale);
// Sets the window's scale word; -1 fits the document to the view, 0 changes nothing. 1 when it changed.
int16_t ScaleWindow(DocWindow window, int32_t scale);
// Gives a new window's port the scaling text procedures.
void ReplaceQDProcs(DocWindow window);
