// SheetLimits.h - the limits of a data sheet's cells, one place for every reader and writer.
//
// Storage holds rows 0 to 32000 (the label row and 32,000 data rows) and columns 0 to 255. The keyboard
// and paste stop one short of those edges (row 31998, column 254); a whole-column selection runs from
// row 0 to 31999 and a whole-row selection to column 255.
#pragma once

#include <cstdint>

constexpr int16_t kSheetLastRow = 32000;           // last stored row
constexpr int16_t kSheetLastColumn = 255;          // last stored column
constexpr int16_t kSheetLastKeyRow = 31998;        // last row keys and paste reach
constexpr int16_t kSheetLastKeyColumn = 254;       // last column keys and paste reach
constexpr int16_t kSheetWholeColumnBottom = 31999; // bottom row of a whole-column selection
constexpr int16_t kSheetEdges = 257;               // column edges: edge i is the left of column i
