// FuzzConvert.h - what both reader fuzz targets do with an opened workbook: list and convert every sheet.
#pragma once

#include "cellpump/SheetText.h"
#include "cellpump/Workbook.h"

namespace cellpump::fuzz {

inline void ListAndConvert(Workbook& book)
{
    for (size_t i = 0; i < book.SheetCount(); ++i) {
        std::string error;
        BoundsSink bounds;
        book.ScanSheet(i, bounds, false, error);
        SheetCells cells;
        if (!book.ScanSheet(i, cells, true, error))
            continue;
        StringOutput out(size_t(64) << 20);   // a crafted sheet may ask for far more: stop there
        WriteSheetText(cells, book.Strings(), book.Uses1904Dates(), out, error);
    }
}

}  // namespace cellpump::fuzz
