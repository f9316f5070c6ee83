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
    size_t HeldBytes() const override { return heldBytes_; }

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
    // Throws away everything written, to write the text again from its start; false when it cannot.
    virtual bool Rewind() { return false; }
};

class FdOutput final : public TextOutput {
public:
    // path: only for messages.
    FdOutput(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    bool Write(const char* bytes, size_t size, std::string& error) override;
    bool Rewind() override;

private:
    int fd_;
    std::string path_;
};

class StringOutput final : public TextOutput {
public:
    explicit StringOutput(size_t limit) : limit_(limit) {}
    bool Write(const char* bytes, size_t size, std::string& error) override;
    bool Rewind() override
    {
        text.clear();
        return true;
    }
    std::string text;

private:
    size_t limit_;
};

// Writes the text while the reader scans, without holding the cells, for the usual sheet: its
// dimension came first, its rows and cells come in order, and its last column is the one the
// dimension claims. It gives up (and so stops the reader) the moment the sheet is otherwise, and
// the caller then starts again with SheetCells; the text it wrote so far is then to be discarded.
class StreamingSheetText final : public CellSink {
public:
    StreamingSheetText(const SharedStrings& strings, bool uses1904, TextOutput& out);
    // A later claim replaces the first until a cell is written; after that a different one gives up, as
    // the rows written so far are padded to the width claimed before.
    void Dimension(uint32_t columns) override
    {
        if (openRow_ >= 0 && columns != claimedColumns_)
            gaveUp_ = true;
        else
            claimedColumns_ = columns;
    }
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

private:
    bool Begin(uint32_t row, uint32_t col);
    void End();
    void Flush();

    const SharedStrings& strings_;
    bool uses1904_;
    TextOutput& out_;
    std::string buffer_;
    std::string error_;
    uint32_t claimedColumns_ = 0;
    int64_t openRow_ = -1;
    uint32_t nextCol_ = 0;
    uint32_t columns_ = 0;   // one past the last column seen
    bool gaveUp_ = false;
    bool failed_ = false;
};

// The rows of one piece of a sheet parsed in pieces (PieceParse.h), written before the sheet's width
// is known: each row's cells, every cell with its tab, up to the row's last cell, and no more.
// SheetPieceWriter pads each row to the sheet's width and writes the empty rows between.
//
// A piece that starts with rows without number counts them from 0, and each stands for the row that
// many rows after the last row element of the pieces before it: rows[0 .. relativeRows) are such
// rows, up to the first row with a number.
struct PieceRows {
    struct Row {
        uint32_t row;     // 0-based
        uint32_t width;   // one past the row's last cell
        size_t end;       // where the row's text ends in text; it starts where the one before ends
    };
    std::vector<Row> rows;   // ascending: the relative ones, then the others
    std::string text;
    size_t relativeRows = 0;
    int64_t lastRowElement = -1;   // the row of the piece's last row element, with cells or not
    bool endsRelative = false;     // lastRowElement is counted as the relative rows are
};

// Fills PieceRows from the cells of one piece. It gives up, and so stops the reader, where the piece
// is not as one sheet streamed in order would be: rows going back, columns going back in a row, or
// more than kMaxPieceTextBytes of text.
class PieceSheetText final : public CellSink {
public:
    // Empties into for this piece, keeping its memory, with room for about xmlBytes of text.
    PieceSheetText(const SharedStrings& strings, bool uses1904, PieceRows& into, size_t xmlBytes);
    void Number(uint32_t row, uint32_t col, double value, bool isDate) override;
    void SharedText(uint32_t row, uint32_t col, uint32_t index) override;
    void Text(uint32_t row, uint32_t col, std::string_view utf8) override;
    void NoText(uint32_t row, uint32_t col) override;
    bool Overflowed() const override { return gaveUp_; }
    // The rows counted from 0 end here: a row with a number comes.
    void EndRelativeRows();
    // After a complete scan: closes the last row; false when it gave up. lastRowElement as PieceRows
    // has it; relative when the piece's rows never had a number.
    bool Finish(int64_t lastRowElement, bool relative);

    static constexpr size_t kMaxPieceTextBytes = size_t(8) << 20;

private:
    bool Begin(uint32_t row, uint32_t col);
    void End();

    const SharedStrings& strings_;
    bool uses1904_;
    PieceRows& rows_;
    std::string& text_;
    int64_t openRow_ = -1;
    uint32_t nextCol_ = 0;
    bool gaveUp_ = false;
};

// Joins the rows of a sheet's pieces, taken in order, into the sheet's text, padded to one width: the
// width it is given, or else the widest row of the first piece that has one. Where a row turns out
// wider than that, or none is as wide, the text written is for the wrong width: the writer stops
// writing, goes on measuring, and Finish tells the sheet's true width, for the caller to write the
// text again with it. It declines where the pieces are not as one sheet streamed in order would be
// (a row in two pieces, rows going back) or the output fails.
class SheetPieceWriter {
public:
    enum class Outcome { kWritten, kWrongWidth, kDeclined };
    SheetPieceWriter(uint32_t width, TextOutput& out) : width_(width), out_(out) {}
    // False declines.
    bool Add(const PieceRows& piece);
    // After the last piece.
    Outcome Finish();
    // The sheet's width: one past the last column that has a cell, 0 for a sheet without cells.
    uint32_t SheetWidth() const { return maxWidth_; }

private:
    bool Flush();
    bool EmptyRows(int64_t count);

    uint32_t width_;
    TextOutput& out_;
    std::string buffer_;
    std::string error_;
    int64_t lastRow_ = -1;          // the last row with cells
    int64_t lastRowElement_ = -1;   // the last row element, with cells or not
    uint32_t maxWidth_ = 0;
    bool wrongWidth_ = false;
};

// Writes the text of cells; false with a one-line reason when the sheet is too large or output fails.
bool WriteSheetText(const SheetCells& cells, const SharedStrings& strings, bool uses1904,
                    TextOutput& out, std::string& error);

}  // namespace cellpump
