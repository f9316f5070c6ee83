// QualityControl.h - the quality-control chart types: while their limit and data lines are built, the
// general flags may change per line; the bracket below saves and restores them.
//
// | function                                  | status                                                  | built by                                 |
// |-------------------------------------------|---------------------------------------------------------|------------------------------------------|
// | SetupQCAttributes, RestoreQCAttributes    | stand-in: no chart has quality-control options stored:  | two-dimensional charts (quality control) |
// |                                           | counter -30000, answers 0; restoring answers 0          |                                          |
#pragma once

#include "toolbox/Types.h"

#include <cstdint>

// 1 when the chart's quality-control options (part 316) are stored: the flag word is saved and *counter
// set to 0. Otherwise *counter is -30000 and the answer 0.
int16_t SetupQCAttributes(int16_t* counter);
// Puts the saved flag word back and stores the general record: that store's status.
OSErr RestoreQCAttributes();
