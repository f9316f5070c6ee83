// SheetLabels.h - the texts that name a data sheet's columns and rows: "A".."Z", "AA".. for columns 1 up,
// numbers for rows 1 up; column 0 and row 0 (the label column and row) are named by 'STR#' 1299 item 20.
#pragma once

#include <cstdint>

// Writes the column's label into text (at least 256 bytes, zero-terminated) and answers its length.
// Columns 1-702 have letters; a column outside 0-702 (only a damaged document names one) has an empty label.
int16_t GetColumnLabel(int16_t column, char* text);
// Writes the row's label into text (at least 256 bytes, zero-terminated); 1.
int16_t GetRowLabel(int32_t row, char* text);
