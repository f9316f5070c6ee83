// NotebookImage.h - what the document file code sets in a notebook's header image besides its records.
//
// | function       | status | built by |
// |----------------|--------|----------|
// | InitIndexTable | built  |          |
#pragma once

#include "toolbox/memory/Handles.h"

// Sets the header's index-table size (592) and the offsets of the two tables (618 and 1210) and fills
// both tables with the low byte of value (-1: 0xFF, none). Nothing for a handle too small for a header.
void InitIndexTable(Handle notebook, int16_t value);
