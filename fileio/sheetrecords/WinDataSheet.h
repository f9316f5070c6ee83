// WinDataSheet.h - one data sheet in the Windows and common forms: settings, special columns and row
// heights, the list of occupied cells and the cells as Windows cells.
//
// Stored (values in the stream's order and alignment):
//   head          lead (int32), name (MFC string; common-file form in common files), column and row count
//                 (int32), grid point (two int32), nine int32 settings
//   columns       count (int32), then per entry column, width, flag (int32), the column's format cell (a
//                 Windows cell), column index (int32)
//   row heights   default (int32), count (int32), then per entry row, height (int32)
//   tail          sheet index (int32), four int32 settings
//   occupied      count: uint16 up to 32,767, else 0xFFFF and a uint32; per entry column, row (int32);
//                 row -1 is a column formula
//   cells         one Windows cell per occupied entry, in order
//   extra blocks  common files only: A then B, each an int32 byte count and the bytes
// The shared-format list of Windows cells is emptied before the columns and before the cells.
//
// A sheet whose side is Macintosh memory keeps its cells in a cell block: written, the block's cells go
// out as Windows cells (column formulas first, from the formula getter); read, the Windows cells become a
// new block (column formulas go to the formula setter). Counts are checked against the bytes left and a
// cell at row or column 32,767 or beyond is refused (-31110); of two cells at one place the later wins;
// a sheet without cells becomes the one-cell empty block.
#pragma once

#include "fileio/records/AttributeRecords.h"
#include "fileio/sheetrecords/CellDataClasses.h"
#include "fileio/sheetrecords/StoredCells.h"

#include <functional>
#include <utility>
#include <vector>

namespace QVIO {

struct SpecialColStructs {
    int32_t column = 0;
    int32_t width = 0;
    int32_t columnFlag = 0;
    QVWinCell::data formatCell;
    int32_t columnIndex = 0;

    template <typename Self, typename IO>
    static void Fields(Self& c, IO& io);
};
QVIO_RECORD_IO_DECL(SpecialColStructs)

struct SpecialHeights {
    int32_t row = 0;
    int32_t height = 0;

    template <typename Self, typename IO>
    static void Fields(Self& h, IO& io)
    {
        io(h.row, h.height);
    }
};
QVIO_RECORD_IO_DECL(SpecialHeights)

struct ValidWinCell {
    int32_t column = 0;
    int32_t row = 0;
};

class WinDataSheet {
public:
    WinDataSheet(const VPRInfo& info, const TranslationParams& params) : info(info), params(params) {}

    int32_t leadValue = 0;
    StringArrayClass name;
    int32_t columnCount = 0;
    int32_t rowCount = 0;
    LargePointClass::data gridPoint{};
    int32_t gridSettings[9] = {};
    std::vector<SpecialColStructs> specialColumns;
    int32_t defaultRowHeight = 0;
    std::vector<SpecialHeights> specialHeights;
    int32_t sheetIndex = 0;
    int32_t viewSettings[4] = {};
    std::vector<ValidWinCell> validCells;
    // The occupied list's count as read. A sheet read into Macintosh memory passes over the list's entries
    // (its block is built from the cells' own places) and leaves validCells empty.
    uint32_t occupiedCount = 0;
    Handle extraBlockA;
    Handle extraBlockB;
    // Set when extra block A is not held in a handle but translated straight into the stream the record is
    // written to (a data sheet's exact cell block on saving): writes the block, size first, in place of
    // extraBlockA.
    std::function<void(QVStream&)> writeExtraBlockA;
    // Set when the cells are written as a file already holds them (a sheet unchanged since it was read):
    // writes the occupied list, the Windows cells and extra block A as stored, in place of all three; the
    // column and row counts are then the caller's, not taken from the cell block.
    std::function<void(QVStream&)> writeStoredCells;
    // Where the occupied list starts and extra block A ends in the stream the record was last read from or
    // written to (-1: not known, the stream not at its top level).
    int64_t storedCellsStart = -1;
    int64_t storedCellsEnd = -1;
    // Read with an exact cell block: the digest of the column formulas the Windows cells held.
    CellDigest formulaDigest;
    int16_t macSheetNumber = 0;
    Handle macCellHandle;   // the sheet's cell block, when its side is Macintosh memory
    Handle winCellHandle;   // its Windows cells in its own form otherwise
    VPRInfo info;
    TranslationParams params;
};

QVStream& operator>>(QVStream& in, WinDataSheet& sheet);
QVStream& operator<<(QVStream& out, WinDataSheet& sheet);

// The occupied cells and the grid size of a Macintosh-memory sheet from its cell block (the stream is not
// touched), and the matching Windows cells written to out.
void SetupWinSheetFromMacCellData(QVStream& out, WinDataSheet& sheet);
void WriteWinCellsWithMacCellData(QVStream& out, const WinDataSheet& sheet);
// The digest of column formulas (column, then the formula's bytes, in the order given), and of those the
// formula getter gives for a sheet now, columns in order: equal when a save would write the same formulas.
CellDigest DigestOfColumnFormulas(const std::vector<std::pair<int32_t, Handle>>& formulas);
CellDigest DigestOfColumnFormulasInSheet(int16_t sheetNumber);
// An extra block: its size as a long, then its bytes (a null handle is an empty block).
void WriteExtraBlock(QVStream& out, Handle h);

}  // namespace QVIO
