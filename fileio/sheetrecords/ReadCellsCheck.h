// ReadCellsCheck.h - the check of a cell block a document read made, cut into pieces for a big one.
#pragma once

#include "toolbox/memory/Handles.h"

namespace QVIO {

// What CellSanity answers for block. A big block's table and record walk are checked a piece at a time on
// helper threads: the walk's pieces start at records the table names, and each must end where the next
// starts, so together they make the one walk from the first record. A block any piece finds fault with is
// checked again whole by CellSanity, whose code is the answer.
OSErr CheckReadCells(Handle block);

}  // namespace QVIO
