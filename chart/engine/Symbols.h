// Symbols.h - the symbols that mark the data points of point-plotting charts.
//
// | function     | status                                 | built by                       |
// |--------------|----------------------------------------|--------------------------------|
// | BuildSymbols | least slice: builds nothing, answers 0 | chart engine (data-point symbols) |
#pragma once

#include "toolbox/Types.h"

#include <cstdint>

// The symbol sets of every series. switched: 1 when the value axis runs east-west. A status, 0 on success.
OSErr BuildSymbols(int16_t switched);
