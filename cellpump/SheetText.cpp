// SheetText.cpp - the packed cell arena of one sheet and the sweep that writes its text.
//
// Arena layout of one cell (varint = 7 bits a byte, low bits first, high bit set on all but the last):
//   varint  column << 3 | kind
//   kind 0  number: 8 bytes, the double as it sits in memory
//   kind 1  date:   8 bytes, likewise (a serial date)
//   kind 2  shared string: varint index
//   kind 3  text:   varint byte count, then the UTF-8 bytes
//   kind 4  no text (boolean, blank, error): nothing
#include "cellpump/SheetText.h"

#include "cellpump/CellText.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cellpump {

namespace {

// The kind shares its varint with the column and has only the low three bits, so a value here must
// stay below 8. Column 2 with kKindShared gives 2 << 3 | 2 = 18, a single byte; from column 16 on
// the head takes two bytes.
enum : uint8_t { kKindNumber = 0, kKindDate = 1, kKindShared = 2, kKindText = 3, kKindNone = 4 };

// Longest varint of 64 bits.
constexpr size_t kMaxVarint = 10;
// Bytes of one arena block; a larger cell gets a block of its own size.
constexpr size_t kBlockBytes = kBlockAlign;

// Writes at most kMaxVarint bytes at p and returns the position after them; the caller must have
// made the room. 300 becomes AC 02: the low seven bits (2C) with the high bit set, then 300 >> 7 =
// 2.
char* PutVarint(char* p, uint64_t value)
{
    while (value >= 0x80) {
        *p++ = char(uint8_t(value) | 0x80);
        value >>= 7;
    }
    *p++ = char(value);
    return p;
}

// Undoes PutVarint and returns the position after the number. It has no end to check against, so p
// must stand at the start of a varint that PutVarint wrote.
const char* GetVarint(const char* p, uint64_t& value)
{
    value = 0;
    for (int shift = 0;; shift += 7) {
        uint8_t byte = uint8_t(*p++);
        value |= uint64_t(byte & 0x7F) << shift;
        if (!(byte & 0x80))
            return p;
    }
}

}  // namespace

// Makes room for one cell, records it in the runs and bounds, writes its head and returns where
// the payload goes. size is the most the payload can take. free_ does not move here: the caller
// writes the payload and then calls Commit, which counts head and payload together, before the
// next Begin.
char* SheetCells::Begin(uint32_t row, uint32_t col, uint8_t kind, size_t size)
{
    size += kMaxVarint;
    // Only the latest run is compared, so a row that comes back after another one gets a new run.
    // Going back to a lower row, or to the same or a lower column within the row, clears inOrder_,
    // and WriteSheetText then takes the sorting path.
    bool newRow = runs_.empty() || runs_.back().row != row;
    if (newRow && !runs_.empty() && row < runs_.back().row)
        inOrder_ = false;
    if (!newRow && col <= lastCol_)
        inOrder_ = false;
    // A cell never spans two blocks. When the longest form it could take does not fit, the rest of
    // the current block stays unused and a new one starts, sized up for a cell larger than
    // kBlockBytes.
    bool newBlock = size > freeBytes_;
    if (newBlock) {
        size_t blockBytes;
        blocks_.push_back(NewBlock(std::max(kBlockBytes, size), blockBytes));
        free_ = blocks_.back().get();
        freeBytes_ = blockBytes;
        heldBytes_ += blockBytes;
    }
    // A run is read as one unbroken stretch of bytes, so a new block needs a new run even in the
    // middle of a row. One row can therefore have several runs in succession, which WriteInOrder
    // joins again.
    if (newRow || newBlock) {
        runs_.push_back(RowRun{row, 0, free_});
        heldBytes_ += sizeof(RowRun);
    }
    ++runs_.back().cellCount;
    lastCol_ = col;
    // Every cell widens the bounds, also one without text, so blank or boolean cells at the edge
    // still count as rows and columns of the output.
    if (row >= bounds_.rows)
        bounds_.rows = row + 1;
    if (col >= bounds_.columns)
        bounds_.columns = col + 1;
    return PutVarint(free_, uint64_t(col) << 3 | kind);
}

namespace {

// Marks the bytes up to end as used.
inline void Commit(char*& free, size_t& freeBytes, char* end)
{
    // The size has to be taken before free moves, as it is the distance between the old and the
    // new position.
    freeBytes -= size_t(end - free);
    free = end;
}

}  // namespace

void SheetCells::Number(uint32_t row, uint32_t col, double value, bool isDate)
{
    char* p = Begin(row, col, isDate ? kKindDate : kKindNumber, sizeof value);
    std::memcpy(p, &value, sizeof value);
    Commit(free_, freeBytes_, p + sizeof value);
}

// Only the index is kept; the string itself is looked up when the sweep writes the cell.
void SheetCells::SharedText(uint32_t row, uint32_t col, uint32_t index)
{
    char* p = Begin(row, col, kKindShared, kMaxVarint);
    Commit(free_, freeBytes_, PutVarint(p, index));
}

void SheetCells::Text(uint32_t row, uint32_t col, std::string_view utf8)
{
    char* p = PutVarint(Begin(row, col, kKindText, kMaxVarint + utf8.size()), utf8.size());
    // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (!utf8.empty())
        std::memcpy(p, utf8.data(), utf8.size());
    Commit(free_, freeBytes_, p + utf8.size());
}

void SheetCells::NoText(uint32_t row, uint32_t col)
{
    Commit(free_, freeBytes_, Begin(row, col, kKindNone, 0));
}

// A write may take only part of the bytes, so the loop goes on from where it stopped, and one
// interrupted by a signal is tried again. On failure the bytes already taken stay in the file.
bool FdOutput::Write(const char* bytes, size_t size, std::string& error)
{
    while (size > 0) {
        ssize_t done = ::write(fd_, bytes, size);
        if (done < 0) {
            if (errno == EINTR)
                continue;
            error = "cannot write \"" + path_ + "\": " + std::strerror(errno);
            return false;
        }
        bytes += done;
        size -= size_t(done);
    }
    return true;
}

bool FdOutput::Rewind()
{
    // Both calls are needed: truncating leaves the file offset where it was, and the next write
    // would then leave a gap of zero bytes at the start.
    return ::ftruncate(fd_, 0) == 0 && ::lseek(fd_, 0, SEEK_SET) == 0;
}

bool StringOutput::Write(const char* bytes, size_t size, std::string& error)
{
    // The min keeps the subtraction from wrapping when text is already longer than the limit. Text
    // may reach the limit exactly; a write that would pass it appends nothing.
    if (size > limit_ - std::min(limit_, text.size())) {
        error = "text longer than the limit";
        return false;
    }
    text.append(bytes, size);
    return true;
}

namespace {

// A decoded view of one arena cell: payload points into the arena, so a Cell is cheap to copy but
// is valid only while the SheetCells it came from lives.
struct Cell {
    uint32_t col;
    uint8_t kind;
    const char* payload;
};

// Returns the start of the next cell. Cells carry no total length, so each kind must be stepped
// over by exactly what SheetCells wrote for it, or the rest of the run is misread.
const char* DecodeCell(const char* p, Cell& cell)
{
    uint64_t head;
    p = GetVarint(p, head);
    cell.col = uint32_t(head >> 3);
    cell.kind = uint8_t(head & 7);
    cell.payload = p;
    uint64_t value;
    switch (cell.kind) {
    case kKindNumber:
    case kKindDate:
        return p + sizeof(double);
    case kKindShared:
        return GetVarint(p, value);
    case kKindText:
        p = GetVarint(p, value);
        return p + value;
    default:
        return p;
    }
}

// Collects the text in a buffer and hands it to the output a megabyte at a time.
class Sweep {
public:
    Sweep(const SharedStrings& strings, bool uses1904, uint32_t columns, TextOutput& out)
        : strings_(strings), uses1904_(uses1904), columns_(columns), out_(out)
    {
        buffer_.reserve(kFlushSize + kMaxCellNumberText);
    }

    // An empty row is one tab per column and a carriage return. The buffer is checked after each
    // row, so a long gap between rows does not pile up in memory.
    bool EmptyRows(uint32_t count, std::string& error)
    {
        for (uint32_t i = 0; i < count; ++i) {
            buffer_.append(columns_, '\t');
            buffer_.push_back('\r');
            if (!MaybeFlush(error))
                return false;
        }
        return true;
    }
    // A row's cells come between BeginRow and EndRow in ascending column order, each column once.
    void BeginRow() { nextCol_ = 0; }
    // Fills the gap from the previous cell with tabs and ends the cell with a tab of its own. In a
    // sheet of 4 columns, a row with only "a" in column 1 gets one tab, "a", one tab, then two
    // more from EndRow: always 4 tabs, whatever is filled.
    bool Add(const Cell& cell, std::string& error)
    {
        buffer_.append(cell.col - nextCol_, '\t');
        AppendText(cell);
        buffer_.push_back('\t');
        nextCol_ = cell.col + 1;
        return MaybeFlush(error);
    }
    bool EndRow(std::string& error)
    {
        buffer_.append(columns_ - nextCol_, '\t');
        buffer_.push_back('\r');
        return MaybeFlush(error);
    }
    // Writes what is in the buffer, both for MaybeFlush along the way and once at the end. Without
    // the last call the text below kFlushSize would be lost.
    bool Finish(std::string& error)
    {
        bool ok = out_.Write(buffer_.data(), buffer_.size(), error);
        buffer_.clear();
        return ok;
    }

private:
    static constexpr size_t kFlushSize = size_t(1) << 20;

    bool MaybeFlush(std::string& error) { return buffer_.size() < kFlushSize || Finish(error); }

    void AppendText(const Cell& cell)
    {
        uint64_t value;
        double number;
        char text[kMaxCellNumberText];
        switch (cell.kind) {
        case kKindNumber:
            // The double follows a varint of any length and so may lie at any address; it is
            // copied out rather than read through a double pointer.
            std::memcpy(&number, cell.payload, sizeof number);
            buffer_.append(text, FormatNumber(number, text));
            break;
        case kKindDate:
            std::memcpy(&number, cell.payload, sizeof number);
            buffer_.append(text, FormatDate(number, uses1904_, text));
            break;
        case kKindShared:
            GetVarint(cell.payload, value);
            buffer_.append(strings_.At(value));
            break;
        case kKindText: {
            const char* bytes = GetVarint(cell.payload, value);
            buffer_.append(bytes, value);
            break;
        }
        default:
            break;
        }
    }

    const SharedStrings& strings_;
    bool uses1904_;
    uint32_t columns_;
    TextOutput& out_;
    std::string buffer_;
    uint32_t nextCol_ = 0;
};

// Walks the cells of one run in place, without copying them.
class RunCells {
public:
    RunCells(const char* start, uint32_t count) : start_(start), count_(count) {}
    class Iterator {
    public:
        Iterator(const char* p, uint32_t left) : p_(p), left_(left) { Load(); }
        const Cell& operator*() const { return cell_; }
        Iterator& operator++()
        {
            p_ = next_;
            --left_;
            Load();
            return *this;
        }
        // Only the number of cells left is compared, which is why end() can do with a null pointer
        // and a zero.
        bool operator!=(const Iterator& other) const { return left_ != other.left_; }

    private:
        void Load()
        {
            // At the end of the run nothing is decoded: the bytes there belong to another run or
            // were never written.
            if (left_ > 0)
                next_ = DecodeCell(p_, cell_);
        }
        const char* p_;
        const char* next_ = nullptr;
        uint32_t left_;
        Cell cell_{};
    };
    Iterator begin() const { return Iterator(start_, count_); }
    Iterator end() const { return Iterator(nullptr, 0); }

private:
    const char* start_;
    uint32_t count_;
};

bool WriteInOrder(const SheetCells& cells, Sweep& sweep, std::string& error)
{
    uint32_t nextRow = 0;   // the row after the one open, or the first not yet written
    bool open = false;
    for (const SheetCells::RowRun& run : cells.Runs()) {
        // nextRow is one past the open row, so run.row + 1 == nextRow means the same row going on
        // in another block. With row 0 open (nextRow 1) and a run for row 3, row 0 is closed and 3
        // - 1 = 2 empty rows are written first.
        if (!open || run.row + 1 != nextRow) {   // a new row; else the open row goes on in this run
            if ((open && !sweep.EndRow(error)) || !sweep.EmptyRows(run.row - nextRow, error))
                return false;
            sweep.BeginRow();
            open = true;
            nextRow = run.row + 1;
        }
        for (const Cell& cell : RunCells(run.start, run.cellCount))
            if (!sweep.Add(cell, error))
                return false;
    }
    if (open && !sweep.EndRow(error))
        return false;
    return sweep.EmptyRows(cells.Bounds().rows - nextRow, error);
}

// Rows in any order, a row in several runs, columns in any order, the same cell twice.
bool WriteSorted(const SheetCells& cells, Sweep& sweep, std::string& error)
{
    const auto& runs = cells.Runs();
    std::vector<uint32_t> order(runs.size());
    for (uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Indexes are sorted instead of the runs, which are const here. The sort must be stable: runs
    // of one row have to stay in the order they arrived, as that order decides which of two equal
    // cells wins.
    std::stable_sort(order.begin(), order.end(),
                     [&](uint32_t a, uint32_t b) { return runs[a].row < runs[b].row; });
    std::vector<Cell> row;
    uint32_t nextRow = 0;
    for (size_t i = 0; i < order.size();) {
        uint32_t rowIndex = runs[order[i]].row;
        row.clear();
        for (; i < order.size() && runs[order[i]].row == rowIndex; ++i) {
            const auto& run = runs[order[i]];
            for (const Cell& cell : RunCells(run.start, run.cellCount))
                row.push_back(cell);
        }
        // Stable again, so cells of the same column stay in order of arrival. If column 1 was
        // given 10 and later 20, only the 20 passes the test below, and Sweep gets each column
        // once as it requires.
        std::stable_sort(row.begin(), row.end(), [](const Cell& a, const Cell& b) { return a.col < b.col; });
        if (!sweep.EmptyRows(rowIndex - nextRow, error))
            return false;
        sweep.BeginRow();
        for (size_t k = 0; k < row.size(); ++k)   // the last of equal columns came last: keep it
            if ((k + 1 == row.size() || row[k + 1].col != row[k].col) && !sweep.Add(row[k], error))
                return false;
        if (!sweep.EndRow(error))
            return false;
        nextRow = rowIndex + 1;
    }
    return sweep.EmptyRows(cells.Bounds().rows - nextRow, error);
}

}  // namespace

bool WriteSheetText(const SheetCells& cells, const SharedStrings& strings, bool uses1904,
                    TextOutput& out, std::string& error)
{
    SheetBounds bounds = cells.Bounds();
    // Tested before anything is written, and multiplied in 64 bits, as the product of two 32-bit
    // counts can overflow 32. The empty cells count too, since each of them costs a tab.
    if (uint64_t(bounds.rows) * bounds.columns > kMaxCellSlots) {
        error = "the sheet is too large to convert (" + std::to_string(bounds.rows) + " rows x " +
                std::to_string(bounds.columns) + " columns)";
        return false;
    }
    Sweep sweep(strings, uses1904, bounds.columns, out);
    bool ok = cells.InOrder() ? WriteInOrder(cells, sweep, error) : WriteSorted(cells, sweep, error);
    return ok && sweep.Finish(error);
}

namespace {
constexpr size_t kStreamFlushBytes = size_t(1) << 20;
}  // namespace

StreamingSheetText::StreamingSheetText(const SharedStrings& strings, bool uses1904, TextOutput& out)
    : strings_(strings), uses1904_(uses1904), out_(out)
{
    buffer_.reserve(kStreamFlushBytes + kMaxCellNumberText);
}

void StreamingSheetText::Flush()
{
    // After a failed write the text is dropped but the buffer is still cleared, so it cannot grow;
    // error_ keeps the first reason.
    if (!failed_ && !out_.Write(buffer_.data(), buffer_.size(), error_))
        failed_ = true;
    buffer_.clear();
}

// Opens the cell at (row, col): closes the rows before it and writes the empty cells before it.
bool StreamingSheetText::Begin(uint32_t row, uint32_t col)
{
    // gaveUp_ means the sheet does not suit streaming, failed_ that the output refused a write.
    // Both are final: later cells are ignored and Finish answers false. Text may have reached the
    // output by then.
    if (gaveUp_ || failed_)
        return false;
    if (int64_t(row) != openRow_) {
        // Rows are padded as they pass, so the width must be known beforehand, and a row already
        // closed cannot be opened again.
        if (claimedColumns_ == 0 || int64_t(row) < openRow_ ||
            uint64_t(row + 1) * claimedColumns_ > kMaxCellSlots) {
            gaveUp_ = true;
            return false;
        }
        if (openRow_ >= 0) {
            buffer_.append(claimedColumns_ - nextCol_, '\t');
            buffer_.push_back('\r');
        }
        // A negative openRow_ means no row yet, so the loop then starts at row 0. With 4 claimed
        // columns, row 1 open and a cell in row 4, rows 2 and 3 are written here as 4 tabs and a
        // carriage return each.
        for (int64_t r = openRow_ + 1; r < int64_t(row); ++r) {
            buffer_.append(claimedColumns_, '\t');
            buffer_.push_back('\r');
            if (buffer_.size() >= kStreamFlushBytes) {
                Flush();
                if (failed_)
                    return false;
            }
        }
        openRow_ = row;
        nextCol_ = 0;
    } else if (col < nextCol_) {
        gaveUp_ = true;
        return false;
    }
    // Keeps nextCol_ at or below claimedColumns_, on which the unsigned subtractions that pad a
    // row rely.
    if (col >= claimedColumns_) {
        gaveUp_ = true;
        return false;
    }
    buffer_.append(col - nextCol_, '\t');
    nextCol_ = col + 1;
    columns_ = std::max(columns_, nextCol_);
    return true;
}

void StreamingSheetText::End()
{
    buffer_.push_back('\t');
    if (buffer_.size() >= kStreamFlushBytes)
        Flush();
}

void StreamingSheetText::Number(uint32_t row, uint32_t col, double value, bool isDate)
{
    if (!Begin(row, col))
        return;
    char text[kMaxCellNumberText];
    buffer_.append(text, isDate ? FormatDate(value, uses1904_, text) : FormatNumber(value, text));
    End();
}

void StreamingSheetText::SharedText(uint32_t row, uint32_t col, uint32_t index)
{
    if (!Begin(row, col))
        return;
    buffer_.append(strings_.At(index));
    End();
}

void StreamingSheetText::Text(uint32_t row, uint32_t col, std::string_view utf8)
{
    if (!Begin(row, col))
        return;
    buffer_.append(utf8);
    End();
}

void StreamingSheetText::NoText(uint32_t row, uint32_t col)
{
    if (Begin(row, col))
        End();
}

bool StreamingSheetText::Finish()
{
    if (gaveUp_ || failed_)
        return false;
    if (openRow_ >= 0) {
        // Rows already written were padded to the claimed width, so a narrower sheet cannot be
        // mended here. A sheet without any cell skips this test and writes nothing.
        if (columns_ != claimedColumns_) {   // the sheet is narrower than it claims
            gaveUp_ = true;
            return false;
        }
        buffer_.append(claimedColumns_ - nextCol_, '\t');
        buffer_.push_back('\r');
    }
    Flush();
    return !failed_;
}

// Fills into, which must outlive this object and may have been used before: clearing keeps its
// memory for the next piece. lastRowElement and endsRelative are set only by a successful Finish,
// so they mean nothing until then.
PieceSheetText::PieceSheetText(const SharedStrings& strings, bool uses1904, PieceRows& into, size_t xmlBytes)
    : strings_(strings), uses1904_(uses1904), rows_(into), text_(into.text)
{
    rows_.rows.clear();
    rows_.relativeRows = 0;
    text_.clear();
    text_.reserve(std::min(xmlBytes, kMaxPieceTextBytes));
}

bool PieceSheetText::Begin(uint32_t row, uint32_t col)
{
    if (gaveUp_)
        return false;
    if (int64_t(row) != openRow_) {
        if (int64_t(row) < openRow_) {
            gaveUp_ = true;
            return false;
        }
        // The sheet's width is not known within a piece, so a row is stored unpadded, with its own
        // width and the offset where its text ends. "a" in column 1 alone gives width 2 and three
        // bytes: tab, "a", tab. SheetPieceWriter adds the padding, the carriage return and the
        // skipped rows.
        if (openRow_ >= 0)
            rows_.rows.push_back(PieceRows::Row{uint32_t(openRow_), nextCol_, text_.size()});
        openRow_ = row;
        nextCol_ = 0;
    } else if (col < nextCol_) {
        gaveUp_ = true;
        return false;
    }
    text_.append(col - nextCol_, '\t');
    nextCol_ = col + 1;
    return true;
}

void PieceSheetText::End()
{
    text_.push_back('\t');
    if (text_.size() > kMaxPieceTextBytes)
        gaveUp_ = true;
}

void PieceSheetText::Number(uint32_t row, uint32_t col, double value, bool isDate)
{
    if (!Begin(row, col))
        return;
    char text[kMaxCellNumberText];
    text_.append(text, isDate ? FormatDate(value, uses1904_, text) : FormatNumber(value, text));
    End();
}

void PieceSheetText::SharedText(uint32_t row, uint32_t col, uint32_t index)
{
    if (!Begin(row, col))
        return;
    text_.append(strings_.At(index));
    End();
}

void PieceSheetText::Text(uint32_t row, uint32_t col, std::string_view utf8)
{
    if (!Begin(row, col))
        return;
    text_.append(utf8);
    End();
}

void PieceSheetText::NoText(uint32_t row, uint32_t col)
{
    if (Begin(row, col))
        End();
}

// Closes the rows counted from the start of the piece; those after it carry their number in the
// sheet. Resetting openRow_ keeps the first of these from being taken for a row going back.
void PieceSheetText::EndRelativeRows()
{
    if (openRow_ >= 0)
        rows_.rows.push_back(PieceRows::Row{uint32_t(openRow_), nextCol_, text_.size()});
    rows_.relativeRows = rows_.rows.size();
    openRow_ = -1;   // the numbers start again
}

bool PieceSheetText::Finish(int64_t lastRowElement, bool relative)
{
    if (gaveUp_)
        return false;
    if (openRow_ >= 0)
        rows_.rows.push_back(PieceRows::Row{uint32_t(openRow_), nextCol_, text_.size()});
    // A piece that stays relative to its end has all its rows shifted by the writer, not just a
    // leading part.
    if (relative)
        rows_.relativeRows = rows_.rows.size();
    rows_.lastRowElement = lastRowElement;
    rows_.endsRelative = relative;
    return true;
}

namespace {
// Pieces are small: gathered, their rows reach the output kPieceFlushBytes at a time, not one write each.
constexpr size_t kPieceFlushBytes = size_t(128) << 10;
}  // namespace

bool SheetPieceWriter::Flush()
{
    bool ok = buffer_.empty() || out_.Write(buffer_.data(), buffer_.size(), error_);
    buffer_.clear();
    return ok;
}

bool SheetPieceWriter::EmptyRows(int64_t count)
{
    for (int64_t i = 0; i < count; ++i) {
        buffer_.append(width_, '\t');
        buffer_.push_back('\r');
        if (buffer_.size() >= kPieceFlushBytes && !Flush())
            return false;
    }
    return true;
}

bool SheetPieceWriter::Add(const PieceRows& piece)
{
    // Taken before lastRowElement_ moves on. If the pieces so far ended at row 99, base is 100,
    // and a relative piece whose last row element is 49 ends at 149. A piece with no row element
    // (negative) leaves the count alone.
    const int64_t base = lastRowElement_ + 1;   // where relative rows start
    if (piece.lastRowElement >= 0)
        lastRowElement_ = piece.lastRowElement + (piece.endsRelative ? base : 0);
    // With no width set, the first piece that has cells settles it by its widest row.
    if (width_ == 0)
        for (const PieceRows::Row& r : piece.rows)
            width_ = std::max(width_, r.width);
    size_t start = 0;
    for (size_t i = 0; i < piece.rows.size(); ++i) {
        const PieceRows::Row& r = piece.rows[i];
        int64_t row = int64_t(r.row) + (i < piece.relativeRows ? base : 0);
        if (row <= lastRow_ || row >= int64_t(kMaxRows))
            return false;   // a row in two pieces, rows going back, or too many: the usual read
        maxWidth_ = std::max(maxWidth_, r.width);
        if (uint64_t(row + 1) * std::max(width_, maxWidth_) > kMaxCellSlots)
            return false;   // the usual read tells the sheet is too large
        // Once a row is too wide, writing stops but the loop goes on, so that maxWidth_ covers the
        // later rows as well and the order and size checks still apply.
        if (r.width > width_)
            wrongWidth_ = true;
        if (!wrongWidth_) {
            if (!EmptyRows(row - lastRow_ - 1))
                return false;
            buffer_.append(piece.text, start, r.end - start);
            buffer_.append(width_ - r.width, '\t');
            buffer_.push_back('\r');
            if (buffer_.size() >= kPieceFlushBytes && !Flush())
                return false;
        }
        // Moves on for rows that are not written too, as each row's text starts where the one
        // before it ends.
        start = r.end;
        lastRow_ = row;
    }
    return true;
}

SheetPieceWriter::Outcome SheetPieceWriter::Finish()
{
    // The width must match exactly: one wider than the widest row is wrong as well, since the rows
    // were padded to it. A sheet without rows passes with a maxWidth_ of 0. Text still in the
    // buffer is written only when the width is right.
    if (wrongWidth_ || maxWidth_ != (lastRow_ < 0 ? 0 : width_))
        return Outcome::kWrongWidth;
    return Flush() ? Outcome::kWritten : Outcome::kDeclined;
}

}  // namespace cellpump
