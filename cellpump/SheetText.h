// SheetText.h - one sheet held compactly, and the tab-separated text the application imports.
//
// SheetCells keeps the cells a reader hands over, in arrival order, packed into one byte arena with
// a small record per run of cells in one row. The text is then written in one sweep:
//   - UTF-8, no byte-order mark;
//   - rows 0 .. R-1, each of C cells, R and C one past the last row and column holding a cell, so
//     rows and columns before the first used ones are empty cells;
//   - every cell is its text and one tab (0x09), the last of a row too; every row ends with one
//     carriage return (0x0D) and no line feed; an empty sheet is an empty file;
//   - numbers as "%.15lg", dates as m/d/y h:m:s (CellText.h), texts as they stand (no quoting),
//     boolean, blank and error cells empty.
// Cells that came out of order (rows or columns) are sorted; of two cells at one place the later wins.
#pragma once

#include "cellpump/Workbook.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cellpump {

class SheetCells final : public CellSink {
public:
    void Number(uint32_t row, uint32_t col, double value, bool isDate) override;
    void SharedText(uint32_t row, uint32_t col, uint32_t index) override;
    void Text(uint32_t row, uint32_t col, std::string_view utf8) override;
    void NoText(uint32_t row, uint32_t col) override;
    bool Overflowed() const override { return heldBytes_ > kMaxHeldBytes; }

    SheetBounds Bounds() const { return bounds_; }

    // Cells of one row that came one after the other and sit in one block of the arena.
    struct RowRun {
        uint32_t row;
        uint32_t cellCount;
        const char* start;
    };
    const std::vector<RowRun>& Runs() const { return runs_; }
    // True when the rows came in ascending order, each row's cells together and in ascending column
    // order (a row may still be split over consecutive runs where a block of the arena ended).
    bool InOrder() const { return inOrder_; }

private:
    // Room for a cell of at most size bytes; starts the run the cell belongs to when needed.
    char* Begin(uint32_t row, uint32_t col, uint8_t kind, size_t size);

    // The arena: blocks that never move once written, so runs can point into them.
    std::vector<Block> blocks_;
    char* free_ = nullptr;
    size_t freeBytes_ = 0;
    size_t heldBytes_ = 0;
    std::vector<RowRun> runs_;
    SheetBounds bounds_;
    uint32_t lastCol_ = 0;
    bool inOrder_ = true;
};

// Where the text goes: a file descriptor or, for tests and fuzzing, memory.
class TextOutput {
public:
    virtual ~TextOutput() = default;
    virtual bool Write(const char* bytes, size_t size, std::string& error) = 0;
};

class FdOutput final : public TextOutput {
public:
    // path: only for messages.
    FdOutput(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    bool Write(const char* bytes, size_t size, std::string& error) override;

private:
    int fd_;
    std::string path_;
};

class StringOutput final : public TextOutput {
public:
    explicit StringOutput(size_t limit) : limit_(limit) {}
    bool Write(const char* bytes, size_t size, std::string& error) override;
    std::string text;

private:
    size_t limit_;
};

// Writes the text while the reader scans, without holding the cells, for the usual sheet: its
// dimension came first, its rows and cells come in order, and its last column is the one the
// dimension claims. It gives up (and so stops the reader) the moment the sheet is otherwise, and
// the caller then starts again with SheetCells; the text it wrote so far is then to be discarded.
//
// In piece mode it writes the text of one piece of a sheet parsed in pieces (PieceParse.h), for the
// width the sheet claims, into memory: from the first row that has a cell to the last, at most
// kMaxPieceTextBytes. SheetPieceWriter joins the pieces.
class StreamingSheetText final : public CellSink {
public:
    StreamingSheetText(const SharedStrings& strings, bool uses1904, TextOutput& out);
    // Piece mode; the text goes into buffer (emptied first), to reuse its memory.
    StreamingSheetText(const SharedStrings& strings, bool uses1904, uint32_t claimedColumns, std::string buffer);
    void Dimension(uint32_t columns) override { claimedColumns_ = columns; }
    void Number(uint32_t row, uint32_t col, double value, bool isDate) override;
    void SharedText(uint32_t row, uint32_t col, uint32_t index) override;
    void Text(uint32_t row, uint32_t col, std::string_view utf8) override;
    void NoText(uint32_t row, uint32_t col) override;
    bool Overflowed() const override { return gaveUp_ || failed_; }

    bool GaveUp() const { return gaveUp_; }
    // A write failed; error says why.
    bool Failed() const { return failed_; }
    const std::string& Error() const { return error_; }
    // After a complete scan: true when the text written is the sheet's whole text; false when it
    // gave up or a write failed.
    bool Finish();

    // Piece mode: room for this much text before it grows (a piece's text is mostly shorter than its XML).
    void ReservePiece(size_t bytes);
    // Piece mode: after a complete scan, closes the last row; false when it gave up.
    bool FinishPiece();
    // The first and last row that have a cell, -1 when none has; one past the last column that has.
    int64_t FirstRow() const { return firstRow_; }
    int64_t LastRow() const { return openRow_; }
    uint32_t Columns() const { return columns_; }
    std::string TakeText() { return std::move(buffer_); }

    static constexpr size_t kMaxPieceTextBytes = size_t(8) << 20;

private:
    bool Begin(uint32_t row, uint32_t col);
    void End();
    void Flush();

    const SharedStrings& strings_;
    bool uses1904_;
    TextOutput* out_;   // null in piece mode
    std::string buffer_;
    std::string error_;
    uint32_t claimedColumns_ = 0;
    int64_t firstRow_ = -1;
    int64_t openRow_ = -1;
    uint32_t nextCol_ = 0;
    uint32_t columns_ = 0;   // one past the last column seen
    bool gaveUp_ = false;
    bool failed_ = false;
};

// Joins the texts of a sheet's pieces, taken in order, into the sheet's text: the empty rows between
// them are written here. It gives up where the pieces are not as one StreamingSheetText would have
// streamed the sheet: a row in two pieces, rows going back, or a sheet narrower than it claims.
class SheetPieceWriter {
public:
    SheetPieceWriter(uint32_t claimedColumns, TextOutput& out) : claimedColumns_(claimedColumns), out_(out) {}
    // A piece's rows firstRow..lastRow (-1 for a piece without cells), its width and its text.
    bool Add(int64_t firstRow, int64_t lastRow, uint32_t columns, const std::string& text);
    // After the last piece: true when the text written is the sheet's whole text.
    bool Finish();

private:
    bool Flush();

    uint32_t claimedColumns_;
    TextOutput& out_;
    std::string buffer_;
    std::string error_;
    int64_t lastRow_ = -1;
    uint32_t columns_ = 0;
};

// Writes the text of cells; false with a one-line reason when the sheet is too large or output fails.
bool WriteSheetText(const SheetCells& cells, const SharedStrings& strings, bool uses1904,
                    TextOutput& out, std::string& error);

}  // namespace cellpump
