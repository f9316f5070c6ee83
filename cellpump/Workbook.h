// Workbook.h - what cellpump asks of a workbook reader: the sheets in order, and each sheet's cells.
//
// A reader (XlsxWorkbook for ECMA-376 SpreadsheetML, BiffWorkbook for BIFF5/BIFF8) opens the file,
// learns the sheet names, the date system and, when asked for values, the shared strings and which
// cell formats are date formats. ScanSheet then hands every cell it finds to a CellSink, in file
// order, with 0-based row and column. Nothing here trusts a size the file claims: the bounds of a
// sheet are those of the cells actually handed over.
//
// Cell kinds as the sheet text needs them:
//   number    Number(row, col, value, isDate)   value in the workbook's date system when isDate
//   text      SharedText(row, col, index) or Text(row, col, utf8); a number whose text in the file
//             is already its sheet text (IsNumberTextAsFormatted) may come as Text too
//   no text   NoText(row, col): boolean, blank and error cells (they count for the bounds)
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cellpump {

// Largest row and column counts of either format (SpreadsheetML: 1,048,576 x 16,384; BIFF8 stays
// below both). A cell beyond them marks a damaged file.
constexpr uint32_t kMaxRows = 1u << 20;
constexpr uint32_t kMaxColumns = 1u << 14;

// Bytes a reader may hold for one sheet's cells plus the shared strings, whatever the file. A crafted
// file that would need more is refused, not followed.
constexpr size_t kMaxHeldBytes = size_t(1) << 30;

// Below that, what a reader holds is bounded by the workbook file's own size. Deflate packs at most
// about 1,032 bytes into one, and a zip of a megabyte can so inflate to a gigabyte of shared strings.
// Honest strings differ from each other: a table of texts padded with trailing spaces to 255
// characters holds 86 bytes for each byte it takes in the zip, unique addresses with long common
// prefixes 29, words and numbers 3. So held text is bounded at kHeldBytesPerFileByte times the
// file's size, plus kHeldBytesFloor for small files holding a few long, repetitive texts.
constexpr size_t kHeldBytesPerFileByte = 128;
constexpr size_t kHeldBytesFloor = size_t(8) << 20;
constexpr size_t HeldBytesLimit(uint64_t fileBytes)
{
    return fileBytes >= (kMaxHeldBytes - kHeldBytesFloor) / kHeldBytesPerFileByte
               ? kMaxHeldBytes
               : kHeldBytesFloor + size_t(fileBytes) * kHeldBytesPerFileByte;
}

// Rows x columns of the text a conversion may write: 2^28 cells is at least 256 MiB of tabs.
// One cell claimed at the far corner of a sheet would otherwise ask for 17 GB of them.
constexpr uint64_t kMaxCellSlots = uint64_t(1) << 28;

// Memory for large blocks of cells: 2 MiB aligned, in 2 MiB steps, and marked for
// transparent huge pages, so filling it costs one page fault per 2 MiB instead of one per 4 KiB.
struct BlockFree {
    void operator()(char* block) const;
};
using Block = std::unique_ptr<char[], BlockFree>;
constexpr size_t kBlockAlign = size_t(2) << 20;
// A block of at least bytes, rounded up to kBlockAlign; throws std::bad_alloc when there is none.
Block NewBlock(size_t bytes, size_t& allocated);

// Memory that grows in place without moving: address space for up to a limit is reserved at the
// first Grow, and pages become resident as the arena grows into them (a step at a time, in one call
// rather than one page fault a page), so what a table holds in memory is what it uses, however it
// grew.
class ReservedArena {
public:
    // hugePages: marked for transparent huge pages (one page fault a 2 MiB, at the cost of holding
    // up to the rest of the last 2 MiB).
    explicit ReservedArena(size_t limit, bool hugePages = false) : limit_(limit), hugePages_(hugePages) {}
    ~ReservedArena();
    ReservedArena(const ReservedArena&) = delete;
    ReservedArena& operator=(const ReservedArena&) = delete;
    ReservedArena(ReservedArena&& other) noexcept;
    ReservedArena& operator=(ReservedArena&& other) noexcept;

    // Room for bytes more, at the end of what is used; throws std::bad_alloc past the limit.
    char* Grow(size_t bytes);
    char* Data() const { return base_; }
    size_t Size() const { return size_; }

private:
    char* base_ = nullptr;
    size_t size_ = 0;
    size_t populated_ = 0;   // bytes from base_ whose pages were made resident ahead
    size_t limit_;
    bool hugePages_;
};

// The shared-string table: the strings' UTF-8 bytes one after the other in one arena, and the end
// offset of each string (32-bit) in another; string i runs from the end of string i - 1.
class SharedStrings {
public:
    static constexpr size_t kMaxSharedStringBytes = (size_t(1) << 21) - 1;
    // False, adding nothing, for a string longer than kMaxSharedStringBytes.
    bool Add(std::string_view text);
    // Adds count strings at once: bytes holds them one after the other, ends[i] is where string i
    // ends in bytes. False, adding nothing, when one of them is longer than kMaxSharedStringBytes.
    bool AddMany(std::string_view bytes, const uint32_t* ends, size_t count);
    size_t Count() const { return ends_.Size() / sizeof(uint32_t); }
    size_t HeldBytes() const { return bytes_.Size() + ends_.Size(); }
    // The bytes the table may hold (HeldBytesLimit of the workbook; at most kMaxHeldBytes); callers
    // stop adding once HeldBytes passes it.
    void SetLimit(size_t bytes) { limit_ = std::min(bytes, kMaxHeldBytes); }
    bool OverLimit() const { return HeldBytes() > limit_; }
    size_t Limit() const { return limit_; }
    // The string at index, or an empty text for an index the table does not have.
    std::string_view At(size_t index) const
    {
        if (index >= Count())
            return {};
        const uint32_t* ends = reinterpret_cast<const uint32_t*>(ends_.Data());
        uint32_t start = index ? ends[index - 1] : 0;
        return std::string_view(bytes_.Data() + start, ends[index] - start);
    }
    // Empties the table; the limit stays.
    void Clear();

private:
    // Callers stop adding once HeldBytes passes kMaxHeldBytes: the arenas leave room for that last
    // string, and 32-bit offsets reach well past it.
    static constexpr size_t kArenaLimit = kMaxHeldBytes + kMaxSharedStringBytes + 1;
    size_t limit_ = kMaxHeldBytes;
    ReservedArena bytes_{kArenaLimit, true};   // the bulk: joining pieces of it is on one thread
    ReservedArena ends_{kArenaLimit};
};

// How a reader parses a large part: in pieces on several threads (PieceParse.h), or on one thread.
struct PieceOptions {
    bool enabled = true;
    size_t pieceBytes = size_t(1) << 14;   // a piece ends at the first item start past this
    unsigned workers = 0;                  // worker threads; 0: from the processor count
};

class TextOutput;

// Receives the cells of one sheet. Rows and columns are 0-based and below kMaxRows/kMaxColumns.
class CellSink {
public:
    virtual ~CellSink() = default;
    virtual void Number(uint32_t row, uint32_t col, double value, bool isDate) = 0;
    virtual void SharedText(uint32_t row, uint32_t col, uint32_t index) = 0;
    virtual void Text(uint32_t row, uint32_t col, std::string_view utf8) = 0;
    virtual void NoText(uint32_t row, uint32_t col) = 0;
    // A number cell as its text in the file (decimal, as XML workbooks store it). This one parses
    // it: a text already as the sheet text has it goes on as Text, any other as Number, and a text
    // that is no number as NoText. Sinks that would rather parse elsewhere override it.
    virtual void NumberText(uint32_t row, uint32_t col, std::string_view text, bool isDate);
    // The column count the sheet claims for itself, before its cells; only a hint, never trusted.
    virtual void Dimension(uint32_t /*columns*/) {}
    // True once the sink holds more than it may or wants no more cells; the reader then stops and
    // reports the sheet too large.
    virtual bool Overflowed() const { return false; }
    // Bytes the sink holds for the cells so far, which the reader bounds with the shared strings'
    // by the workbook's size (HeldBytesLimit); a sink that writes as it goes holds none.
    virtual size_t HeldBytes() const { return 0; }
};

// One open workbook. Errors are one line of text for the user, without the path.
class Workbook {
public:
    virtual ~Workbook() = default;
    virtual size_t SheetCount() const = 0;
    virtual const std::string& SheetName(size_t index) const = 0;
    // The 1904 date system (serial 0 = 1 January 1904) instead of the 1900 one.
    virtual bool Uses1904Dates() const = 0;
    // Hands every cell of the sheet to sink. With wantValues false only positions matter: the reader
    // may skip shared strings, formats and number parsing, and call NoText for every cell.
    virtual bool ScanSheet(size_t index, CellSink& sink, bool wantValues, std::string& error) = 0;
    // Valid after a ScanSheet with wantValues; SharedText indexes point into it.
    virtual const SharedStrings& Strings() const = 0;
    // Writes the sheet's text to out, parsing the sheet in pieces on several threads, when the
    // reader can and the sheet is one that streams (StreamingSheetText). False when it did not, for
    // whatever reason: what it wrote to out is then to be discarded, and the sheet converted with
    // ScanSheet, which reports any error.
    virtual bool WriteSheetInPieces(size_t /*index*/, TextOutput& /*out*/) { return false; }
    virtual void SetPieceOptions(const PieceOptions& /*options*/) {}
};

// Bounds of a sheet as the sheet text uses them: one past the last used row and column, 0 when empty.
struct SheetBounds {
    uint32_t rows = 0;
    uint32_t columns = 0;
};

// A sink that only measures.
class BoundsSink final : public CellSink {
public:
    void Number(uint32_t row, uint32_t col, double, bool) override { Grow(row, col); }
    void SharedText(uint32_t row, uint32_t col, uint32_t) override { Grow(row, col); }
    void Text(uint32_t row, uint32_t col, std::string_view) override { Grow(row, col); }
    void NoText(uint32_t row, uint32_t col) override { Grow(row, col); }
    SheetBounds bounds;

private:
    void Grow(uint32_t row, uint32_t col)
    {
        if (row >= bounds.rows)
            bounds.rows = row + 1;
        if (col >= bounds.columns)
            bounds.columns = col + 1;
    }
};

}  // namespace cellpump
