// CellCommands.cpp - the Edit commands on the cells of a data sheet.
#include "document/notebook/CellCommands.h"

#include "core/CellBlock.h"
#include "framework/Utilities.h"

namespace {

constexpr uint8_t kValueCells = kCellText | kCellNumber | kCellDate;   // 0xE0

}   // namespace

Boolean ClipCellRect(Handle cells, CellRect* rect)
{
    if (!IsValidHdl(cells))
        return false;
    const int32_t extent = CellGetSize(cells);
    const int16_t lastRow = static_cast<int16_t>(extent & 0xFFFF);
    const int16_t lastColumn = static_cast<int16_t>(extent >> 16);
    if (rect->bottom > lastRow)
        rect->bottom = lastRow;
    if (rect->right > lastColumn)
        rect->right = lastColumn;
    Rect r = {rect->top, rect->left, rect->bottom, rect->right};
    const bool found = CellLastInRect(cells, kValueCells, &r) == 0;
    if (found) {
        rect->bottom = r.bottom;
        rect->right = r.right;
    }
    return found;
}
