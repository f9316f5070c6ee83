// FuzzConvert.h - what both reader fuzz targets do with an opened workbook: list and convert every
// sheet, the usual way and in pieces, whose text must then be the same.
#pragma once

#include "cellpump/SheetText.h"
#include "cellpump/Workbook.h"

namespace cellpump::fuzz {

inline void ListAndConvert(Workbook& book)
{
    PieceOptions pieces;   // pieces of a row or two, so that a small input makes many
    pieces.pieceBytes = 64;
    pieces.workers = 2;
    book.SetPieceOptions(pieces);
    for (size_t i = 0; i < book.SheetCount(); ++i) {
        std::string error;
        BoundsSink bounds;
        book.ScanSheet(i, bounds, false, error);
        SheetCells cells;
        if (!book.ScanSheet(i, cells, true, error))
            continue;
        StringOutput out(size_t(64) << 20);   // a crafted sheet may ask for far more: stop there
        bool held = WriteSheetText(cells, book.Strings(), book.Uses1904Dates(), out, error);
        StringOutput inPieces(size_t(64) << 20);
        if (book.WriteSheetInPieces(i, inPieces) && held && inPieces.text != out.text)
            __builtin_trap();
    }
}

}  // namespace cellpump::fuzz
