// OldCalcSettings.h - column calculations of older documents: a settings record naming one of 28 fixed
// calculations with its columns and numbers, turned into the equivalent token stream whenever it is read.
//
// Record (little-endian like token streams; 16-bit fields signed, numbers 8-byte doubles): 0 flags (bit 3 the
// filter's two conditions joined by or, bit 4 the frequency option), 2 kind 1-28, then per kind the source
// sheet and column, constants, fill values and column entries (8 bytes each from offset 26). Counts are
// bounded by the record's size; fields past its end read as none.
#pragma once

#include "toolbox/memory/Handles.h"

#include <cstdint>

// The token stream of the settings record (left unchanged), written for a formula of targetSheet: a source
// column of that sheet is a column operand, any other a sheet-column operand. Null when memory runs out or
// a date fill names a unit outside 1-7. An unknown kind gives a formula without a value.
Handle ConvertCalcToFormula(Handle settings, int16_t targetSheet, int16_t targetColumn);
