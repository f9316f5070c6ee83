// CellCommands.h - the Edit commands on the cells of a data sheet, and the cell-rectangle helpers they and
// the chart code share.
//
// | function     | status | built by |
// |--------------|--------|----------|
// | ClipCellRect | built  |          |
#pragma once

#include "document/notebook/Notebook.h"

// Narrows rect to the cells the store holds: its right and bottom edges come down to the store's last
// column and row, then to the last column and row holding a text, a number or a date. True when such a
// cell exists in rect; false (rect narrowed only to the store) when none does or cells is no cell store.
Boolean ClipCellRect(Handle cells, CellRect* rect);
