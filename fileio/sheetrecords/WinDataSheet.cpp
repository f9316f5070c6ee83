// WinDataSheet.cpp - a data sheet in the Windows form, and its cells to and from a Macintosh cell block.
#include "fileio/sheetrecords/WinDataSheet.h"

#include "fileio/sheetrecords/StoredCells.h"

#include "core/CellBlock.h"
#include "fileio/formulas/FormulaConverter.h"
#include "fileio/lists/ListClass.h"
#include "fileio/sheetrecords/CellConversion.h"
#include "fileio/streams/MemoryStreams.h"
#include "fileio/streams/ParallelWork.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <unordered_map>

namespace QVIO {

namespace {

constexpr int32_t kMaxWinIndex = 32766;   // rows and columns a Macintosh block can take from a Windows sheet
constexpr int32_t kFormulaColumns = 256;

const TranslationParams kMacMemoryOut(kEndianLittle, kFloatFormatDouble, kAlign2, kStreamUsageOutput);
const TranslationParams kMacMemoryIn(kEndianLittle, kFloatFormatDouble, kAlign2, kStreamUsageInput);

[[noreturn]] void Damaged(const char* what)
{
    LException::Throw(kQVErrReadingFile, what);
}

void CheckRoom(QVStream& in, int64_t count, int64_t bytesEach)
{
    if (count < 0 || count * bytesEach > static_cast<int64_t>(in.GetLength()) - in.GetMarker())
        Damaged("sheet count larger than its data");
}

// The sheet's name: a zero-ended text in a common file, else a text behind its length (of 2-byte characters in
// Windows memory; a reader takes the width from the length's marks).
template <typename IO>
void NameField(IO& io, StringArrayClass& name)
{
    const VPRInfo& vpr = io.Vpr();
    if (vpr.IsCommonFile())
        io.CommonString(name);
    else
        io.String(name, -1, vpr.IsWinMem() ? 2 : 1, kStringTypeMFC);
}

// The settings before the special columns.
template <typename IO>
void Settings(IO& io, WinDataSheet& s)
{
    io(s.leadValue);
    NameField(io, s.name);
    io(s.columnCount, s.rowCount, s.gridPoint, s.gridSettings);
}

void DisposeBlock(QVWinCell::data& cell)
{
    if (cell.block) {
        QVIODisposeHandle(cell.block);
        cell.block = Handle();
        cell.blockSize = 0;
    }
}

// A stream over the sheet's cell block that gives the block back, whatever happens, when it goes.
class BorrowedBlock {
public:
    explicit BorrowedBlock(Handle h) : stream_(h, kMacMemoryIn, MacMemoryVPR()) {}
    ~BorrowedBlock() { stream_.DetachDataHandle(); }
    QVHandleStream& Stream() { return stream_; }

private:
    QVHandleStream stream_;
};

// The packed record at `at` of a Mac memory block (in, at its top level) when it holds no text: what
// operator>> reads from it, taken from the block's bytes (head 0-3, double 4-11 and 2 bytes, format 14-15,
// format extra 16-19 when formatted). false for a text record or one the block does not hold whole.
bool DecodeMacNumberRecord(QVHandleStream& in, int64_t at, tInsideCellClass::data& d)
{
    constexpr uint8_t kText = 0x80, kNumber = 0x40 | 0x20 | 0x10, kFormatted = 0x10;
    if (in.GetDepth() != 0 || at < 0 || at + 4 > in.GetLength())
        return false;
    const uint8_t* p = reinterpret_cast<const uint8_t*>(*in.GetDataHandle()) + at;
    uint32_t word;
    std::memcpy(&word, p, 4);
    const uint8_t flags = static_cast<uint8_t>(word >> 24);
    if (flags & kText)
        return false;
    const bool number = (flags & kNumber) != 0;
    const bool formatted = number && (flags & kFormatted) != 0;
    if (at + (!number ? 4 : formatted ? 20 : 14) > in.GetLength())
        return false;
    d.head.word = word;
    d.cell.value = PdFloat{};
    d.cell.format = 0;
    d.cell.formatExtra = 0;
    if (number) {
        PdFloat stored;
        std::memcpy(stored.bytes, p + 4, sizeof stored.bytes);
        d.cell.value = FloatConverter::Instance().FloatSourceToNative(stored, in.GetTranslationParams());
        if (formatted) {
            std::memcpy(&d.cell.format, p + 14, 2);
            std::memcpy(&d.cell.formatExtra, p + 16, 4);
        }
    }
    return true;
}

// Walks a Macintosh cell block: column formulas 0-255 first, then the cells row by row.
template <typename Formula, typename Cell>
void WalkMacBlock(const WinDataSheet& sheet, Formula onFormula, Cell onCell, int32_t* rowsOut, int32_t* columnsOut)
{
    if (!sheet.macCellHandle)
        LException::Throw(kQVErrInvalidHandle, "sheet without its cell block");
    BorrowedBlock borrowed(sheet.macCellHandle);
    QVHandleStream& in = borrowed.Stream();
    int32_t startValue = 0;
    in >> startValue;
    if (startValue == 16) {
        in.SetMarker(0, kStreamFromStart);
        tListHead head;
        in >> head;
    } else if (startValue != 4) {
        LException::Throw(kQVErrBadCellList, "Cell List has bad offset");
    }
    if (in.GetMarker() != startValue)
        LException::Throw(kQVErrReadingFile, "Unexpected stream position");
    const int32_t headStart = in.GetMarker();
    CellListClass::tCellHead head;
    in >> head;
    const int32_t rows = head.lastCell.v + 1;
    const int32_t columns = head.lastCell.h + 1;
    if (rows < 0 || columns < 0)
        Damaged("cell block of negative size");
    const int64_t count = static_cast<int64_t>(rows) * columns;
    CheckRoom(in, count, 4);
    // The offset table in one transfer: the block is little-endian memory and the table follows the head
    // without pad.
    std::vector<int32_t> offsets(static_cast<size_t>(count));
    if (count > 0) {
        int32_t bytes = static_cast<int32_t>(count * 4);
        if (in.GetBytesNoAlignment(offsets.data(), bytes) != 0 || bytes != count * 4)
            Damaged("cell block shorter than its offset table");
    }
    for (int32_t c = 0; c < kFormulaColumns; ++c) {
        Handle formula = FormulaConverter::Instance().ApplicationGetFormulaForColumnInSheet(c, sheet.macSheetNumber);
        if (formula)
            onFormula(c, formula);
    }
    const int64_t dataStart = static_cast<int64_t>(headStart) + head.dataOffset.GetValue();
    tInsideCellClass::data number;   // the records without text, decoded in place
    for (int32_t row = 0; row < rows; ++row)
        for (int32_t column = 0; column < columns; ++column) {
            const int32_t offset = offsets[static_cast<size_t>(column) * rows + row];
            if (offset == 0)
                continue;
            if (offset < 0 || dataStart + offset + 4 > in.GetLength())
                Damaged("cell record outside its block");
            if constexpr (std::is_invocable_v<Cell, int32_t, int32_t>) {
                onCell(row, column);   // where the cells are, not what they hold
            } else {
                const int64_t at = dataStart + offset;
                if (DecodeMacNumberRecord(in, at, number)) {
                    onCell(row, column, number);
                    continue;
                }
                in.SetMarker(static_cast<int32_t>(at), kStreamFromStart);
                tInsideCellClass::data cell;
                in >> cell;
                onCell(row, column, cell);
            }
        }
    if (rowsOut)
        *rowsOut = rows;
    if (columnsOut)
        *columnsOut = columns;
}

void WriteZeros(QVStream& out, int64_t bytes)
{
    static const uint8_t kZeros[4096] = {};
    while (bytes > 0) {
        int32_t count = static_cast<int32_t>(std::min<int64_t>(bytes, sizeof kZeros));
        const int32_t status = out.PutBytesNoAlignment(kZeros, count);
        if (status != 0)
            LException::Throw(status);
        bytes -= count;
    }
}

}  // namespace

// A special column's format cell keeps no block: read, its block is let go.
template <typename Self, typename IO>
void SpecialColStructs::Fields(Self& c, IO& io)
{
    io(c.column, c.width, c.columnFlag, c.formatCell, c.columnIndex);
    if constexpr (IO::kReading)
        DisposeBlock(c.formatCell);
}
QVIO_RECORD_IO(SpecialColStructs)
QVIO_RECORD_IO(SpecialHeights)

CellDigest DigestOfColumnFormulas(const std::vector<std::pair<int32_t, Handle>>& formulas)
{
    std::vector<uint8_t> bytes;
    for (const auto& [column, block] : formulas) {
        const int32_t size = block ? static_cast<int32_t>(GetHandleSize(block)) : 0;
        const size_t at = bytes.size();
        bytes.resize(at + 8 + static_cast<size_t>(size));
        std::memcpy(bytes.data() + at, &column, 4);
        std::memcpy(bytes.data() + at + 4, &size, 4);
        if (size > 0)
            std::memcpy(bytes.data() + at + 8, *block, static_cast<size_t>(size));
    }
    return DigestOfBytes(bytes.data(), bytes.size());
}

CellDigest DigestOfColumnFormulasInSheet(int16_t sheetNumber)
{
    std::vector<std::pair<int32_t, Handle>> formulas;
    for (int32_t c = 0; c < kFormulaColumns; ++c)
        if (Handle formula = FormulaConverter::Instance().ApplicationGetFormulaForColumnInSheet(c, sheetNumber))
            formulas.emplace_back(c, formula);
    const CellDigest digest = DigestOfColumnFormulas(formulas);
    for (auto& [column, block] : formulas)
        QVIODisposeHandle(block);
    return digest;
}

namespace {

// Reads the sheet's Windows cells for their places, to size the grid; then builds the block's records from a
// second reading, or, when the sheet's exact cell block follows (a common file of this system), takes only the
// column formulas and leaves the records to that block. The places are read a batch at a time, so that a
// full sheet's cells are not held as a list of places beside the block.
void BuildMacBlock(QVStream& in, WinDataSheet& sheet)
{
    const int32_t start = in.GetMarker();
    const size_t count = sheet.occupiedCount;
    constexpr size_t kBatch = 262144;
    std::vector<WinCellPlace> read;
    read.reserve(std::min(count, kBatch));
    struct DisposeRead {
        std::vector<WinCellPlace>& r;
        ~DisposeRead()
        {
            for (WinCellPlace& p : r)
                if (p.block)
                    QVIODisposeHandle(p.block);
        }
    } disposeRead{read};
    // Calls take(cell) for each cell's place in order; a block take leaves in the place is disposed of.
    auto eachPlace = [&](auto take) {
        QVWinCell::ClearUniqueCells();
        for (size_t done = 0; done < count;) {
            const size_t n = std::min(kBatch, count - done);
            read.clear();
            ReadWinCellPlaces(in, n, read);
            for (WinCellPlace& cell : read) {
                take(cell);
                if (cell.block)
                    QVIODisposeHandle(cell.block);
                cell.block = Handle();
            }
            done += n;
        }
    };
    int32_t lastRow = 0;
    int32_t lastColumn = 0;
    std::vector<std::pair<int32_t, Handle>> formulas;   // column formulas: the column and its block
    struct DisposeFormulas {
        std::vector<std::pair<int32_t, Handle>>& f;
        ~DisposeFormulas()
        {
            for (auto& [column, block] : f)
                if (block)
                    QVIODisposeHandle(block);
        }
    } disposeFormulas{formulas};
    // The grid's size and the column formulas, taken as the cells are read: a cell outside the grid fails its
    // batch once the batch is read (a cell that cannot be read fails it first).
    QVWinCell::ClearUniqueCells();
    for (size_t done = 0; done < count; done += std::min(kBatch, count - done))
        ReadWinCellExtent(in, std::min(kBatch, count - done), kMaxWinIndex, lastRow, lastColumn, formulas);
    const int32_t rows = lastRow + 1;
    const int32_t columns = lastColumn + 1;
    if (static_cast<int64_t>(rows) * columns > kCellMaxCells)
        Damaged("sheet grid larger than a cell block holds");
    // A common file of this system follows the cells with the sheet's exact cell block, which the reader
    // takes instead: of the Windows cells only the column formulas are wanted.
    bool exactBlockFollows = false;
    if (in.GetVPRInfo().IsCommonFile() && in.GetMarker() < in.GetLength()) {
        const int32_t end = in.GetMarker();
        int32_t size = 0;
        in >> size;
        in.SetMarker(end, kStreamFromStart);
        exactBlockFollows = size > 0;
    }
    if (exactBlockFollows) {
        sheet.formulaDigest = DigestOfColumnFormulas(formulas);
        for (auto& [column, block] : formulas) {
            FormulaConverter::Instance().ApplicationSetFormulaForColumnInSheet(column, sheet.macSheetNumber, block);
            if (block)
                QVIODisposeHandle(block);
            block = Handle();
        }
        return;
    }
    for (auto& [column, block] : formulas)
        if (block) {
            QVIODisposeHandle(block);
            block = Handle();
        }
    // Of two cells at one place the later wins: the places again, to find the last cell at each.
    std::unordered_map<int64_t, size_t> lastAt;   // (column, row) -> the last cell there
    lastAt.reserve(count);
    in.SetMarker(start, kStreamFromStart);
    size_t index = 0;
    eachPlace([&](WinCellPlace& cell) {
        if (cell.row != -1)
            lastAt[(static_cast<int64_t>(cell.column) << 32) | static_cast<uint32_t>(cell.row)] = index;
        ++index;
    });
    in.SetMarker(start, kStreamFromStart);

    QVHandleStream block(kMacMemoryOut, MacMemoryVPR());
    tListHead::tListHeadStruct listHead;
    listHead.endOffset = 16;
    block << listHead;
    CellListClass::tCellHead head;
    head.lastCell = Point{static_cast<int16_t>(lastRow), static_cast<int16_t>(lastColumn)};
    block << head;
    // The offset table is written as zeros in the block itself and patched there: its size comes from the
    // cells' places, not from the bytes read, so it lives only in the budgeted block.
    const int32_t tableStart = block.GetMarker();
    WriteZeros(block, static_cast<int64_t>(rows) * columns * 4);
    head.dataOffset.WriteNewValue(block.GetMarker() - 16);
    block << uint8_t{'#'} << uint8_t{'#'};
    int32_t usedEnd = block.GetMarker() - 16;
    int32_t next = 2;
    QVWinCell::ClearUniqueCells();
    for (size_t i = 0; i < count; ++i) {
        QVWinCell::data cell;
        in >> cell;
        if (cell.row == -1) {
            // The application copies the formula; the cell's block goes afterwards.
            FormulaConverter::Instance().ApplicationSetFormulaForColumnInSheet(cell.column, sheet.macSheetNumber,
                                                                               cell.block);
            DisposeBlock(cell);
            continue;
        }
        DisposeBlock(cell);
        const int64_t key = (static_cast<int64_t>(cell.column) << 32) | static_cast<uint32_t>(cell.row);
        if (lastAt[key] != i)
            continue;   // a later cell takes this place
        const int32_t slot = cell.column * rows + cell.row;
        tInsideCellClass::data mac = MakeMacCell(cell, slot);
        CapCellTextForMemory(mac.cell.text, block.GetVPRInfo());
        const int32_t before = block.GetMarker();
        block << mac;
        const int32_t size = block.GetMarker() - before;
        const int32_t end = block.GetMarker();
        block.SetMarker(tableStart + 4 * slot, kStreamFromStart);
        block.WriteIntegerNoAlignment(next);
        block.SetMarker(end, kStreamFromStart);
        next += size;
        usedEnd += size;
    }
    head.usedEnd.WriteNewValue(usedEnd);
    if (sheet.macCellHandle)
        QVIODisposeHandle(sheet.macCellHandle);
    sheet.macCellHandle = block.DetachDataHandle();
}

Handle ReadExtraBlock(QVStream& in)
{
    int32_t size = 0;
    in >> size;
    CheckRoom(in, size, 1);
    Handle h = QVIONewHandle(size);
    if (!h)
        LException::Throw(QVIOMemErrorCode());
    PrepareToFill(*h, static_cast<size_t>(size));
    if (size > 0) {
        int32_t count = size;
        const int32_t status = in.GetBytesNoAlignment(*h, count);
        if (status != 0 || count != size) {
            QVIODisposeHandle(h);
            LException::Throw(status != 0 ? status : kQVErrReadPastEnd);
        }
    }
    return h;
}

constexpr uint8_t kMacTextFlag = 0x80;

// The format entries of the Mac formats met in a sheet: a sheet holds few, searched from the last one
// found; past 32 an open-addressing table (linear probing, at most half full) takes over.
class MacFormatEntries {
public:
    static constexpr size_t kNone = SIZE_MAX;
    size_t Find(uint64_t key)
    {
        if (!slots_.empty()) {
            for (size_t i = Slot(key);; i = (i + 1) & (slots_.size() - 1)) {
                const Entry& e = slots_[i];
                if (e.entry == kNone)
                    return kNone;
                if (e.key == key)
                    return e.entry;
            }
        }
        for (size_t k = 0, n = few_.size(); k < n; ++k) {
            const size_t i = (last_ + k) % n;
            if (few_[i].key == key) {
                last_ = i;
                return few_[i].entry;
            }
        }
        return kNone;
    }
    // key is not in the set yet.
    void Add(uint64_t key, size_t entry)
    {
        if (entry == kNone)
            return;   // marks an empty slot
        if (slots_.empty() && few_.size() < 32) {
            few_.push_back({key, entry});
            return;
        }
        if (slots_.empty()) {
            slots_.assign(128, Entry{0, kNone});
            for (const Entry& e : few_)
                Insert(e);
            few_.clear();
        }
        if (2 * (used_ + 1) > slots_.size()) {
            std::vector<Entry> old(slots_.size() * 2, Entry{0, kNone});
            old.swap(slots_);
            used_ = 0;
            for (const Entry& e : old)
                if (e.entry != kNone)
                    Insert(e);
        }
        Insert({key, entry});
    }

private:
    struct Entry {
        uint64_t key;
        size_t entry;
    };
    size_t Slot(uint64_t key) const
    {
        return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (slots_.size() - 1);
    }
    void Insert(const Entry& e)
    {
        size_t i = Slot(e.key);
        while (slots_[i].entry != kNone)
            i = (i + 1) & (slots_.size() - 1);
        slots_[i] = e;
        ++used_;
    }

    std::vector<Entry> few_;
    std::vector<Entry> slots_;   // empty until past 32 formats; a power of two
    size_t used_ = 0;
    size_t last_ = 0;
};

// Windows cells in their short form gathered and written in one transfer: the bytes QVWinCell::
// WriteWithFormatEntry writes for each, back to back, on a little-endian stream at its top level.
class PendingShortCells {
public:
    explicit PendingShortCells(QVStream& out)
        : out_(out), usable_(out.DataOutput() && out.GetDepth() == 0 && !out.ShouldSwap() &&
                             dynamic_cast<QVDummyStream*>(&out) == nullptr)
    {
    }
    // false, and nothing kept, for a cell that takes the field writer or a stream that does not take these.
    bool Add(size_t index, const QVWinCell::data& d)
    {
        if (!usable_ || index >= QVWinCell::UniqueCellCount())
            return false;
        if (!bytes_)
            bytes_.reset(new uint8_t[kFlushBytes + QVWinCell::kShortCellBytes]);
        const size_t n = QVWinCell::ShortCellBytes(static_cast<int16_t>(index), d, bytes_.get() + used_);
        if (n == 0)
            return false;
        QVWinCell::s_lastFormat = index;
        used_ += n;
        if (used_ >= kFlushBytes)
            Flush();
        return true;
    }
    void Flush()
    {
        if (used_ == 0)
            return;
        int32_t count = static_cast<int32_t>(used_);
        used_ = 0;
        const int32_t status = out_.PutBytesNoAlignment(bytes_.get(), count);
        if (status != 0)
            LException::Throw(status);
    }

private:
    static constexpr size_t kFlushBytes = 65536;
    QVStream& out_;
    bool usable_;
    std::unique_ptr<uint8_t[]> bytes_;   // kFlushBytes and room for one more cell
    size_t used_ = 0;
};

// A Windows cell as a Mac cell's conversion starts from it: lead value 1, the place, every other field 0
// (the fields CopyMacCellToWinCell sets, for a number cell; the strings stay empty).
void ClearForMacCell(QVWinCell::data& cell, int32_t row, int32_t column)
{
    cell.leadValue = 1;
    cell.propertyMask = 0;
    cell.cellType = 0;
    cell.numberStyle = 0;
    cell.decimals = 0;
    cell.numberStyleCopy = 0;
    cell.alignment = 0;
    cell.formatExtra = 0;
    cell.value = 0;
    cell.column = column;
    cell.row = row;
}

}  // namespace

void WriteExtraBlock(QVStream& out, Handle h)
{
    const int32_t size = h ? static_cast<int32_t>(GetHandleSize(h)) : 0;
    out << size;
    if (size > 0) {
        int32_t count = size;
        const int32_t status = out.PutBytesNoAlignment(*h, count);
        if (status != 0)
            LException::Throw(status);
    }
}

void SetupWinSheetFromMacCellData(QVStream&, WinDataSheet& sheet)
{
    std::vector<ValidWinCell> cells;
    WalkMacBlock(
        sheet,
        [&](int32_t column, Handle formula) {
            cells.push_back({column, -1});
            QVIODisposeHandle(formula);
        },
        [&](int32_t row, int32_t column) { cells.push_back({column, row}); }, &sheet.rowCount, &sheet.columnCount);
    sheet.validCells = std::move(cells);
}

void WriteWinCellsWithMacCellData(QVStream& out, const WinDataSheet& sheet)
{
    QVWinCell::ClearUniqueCells();
    const bool indexed = QVWinCell::StoresFormatIndex(out);
    MacFormatEntries formatOf;                       // Mac flags, format, format extra -> format entry
    QVWinCell::data reused;                          // the number cells of a format already written
    PendingShortCells pending(out);
    WalkMacBlock(
        sheet,
        [&](int32_t column, Handle formula) {
            QVWinCell::data cell;
            cell.leadValue = 1;
            cell.propertyMask = QVWinCell::kMaskExtended;
            cell.block = formula;
            cell.blockSize = static_cast<int32_t>(GetHandleSize(formula));
            cell.column = column;
            cell.row = -1;
            pending.Flush();
            out << cell;
            DisposeBlock(cell);   // a destination that took no data leaves it
        },
        [&](int32_t row, int32_t column, const tInsideCellClass::data& mac) {
            // A Mac cell's flags, format and format extra decide every format field of its Windows cell: a
            // cell whose three match an earlier one's has that cell's format entry, found once.
            const uint8_t flags = mac.head.GetFlags();
            const uint64_t key = static_cast<uint64_t>(flags) << 48 |
                                 static_cast<uint64_t>(static_cast<uint16_t>(mac.cell.format)) << 32 |
                                 static_cast<uint32_t>(mac.cell.formatExtra);
            const bool keyed = indexed && (flags & kMacTextFlag) == 0;
            if (keyed) {
                const size_t known = formatOf.Find(key);
                if (known != MacFormatEntries::kNone) {
                    ClearForMacCell(reused, row, column);
                    CopyMacCellToWinCell(mac, reused);
                    if (pending.Add(known, reused))
                        return;
                    pending.Flush();
                    QVWinCell::WriteWithFormatEntry(out, known, reused);
                    return;
                }
            }
            pending.Flush();
            QVWinCell::data cell;
            cell.leadValue = 1;
            cell.column = column;
            cell.row = row;
            CopyMacCellToWinCell(mac, cell);
            out << cell;
            if (keyed)
                formatOf.Add(key, QVWinCell::s_lastFormat);
        },
        nullptr, nullptr);
    pending.Flush();
}

QVStream& operator>>(QVStream& in, WinDataSheet& s)
{
    FieldReader io(in);
    Settings(io, s);
    QVWinCell::ClearUniqueCells();
    int32_t specialCount = 0;
    in >> specialCount;
    CheckRoom(in, specialCount, 16);
    s.specialColumns.clear();
    for (int32_t i = 0; i < specialCount; ++i) {
        SpecialColStructs c;
        in >> c;
        s.specialColumns.push_back(c);
    }
    int32_t heightCount = 0;
    in >> s.defaultRowHeight >> heightCount;
    CheckRoom(in, heightCount, 8);
    s.specialHeights.assign(static_cast<size_t>(heightCount), SpecialHeights{});
    for (SpecialHeights& h : s.specialHeights)
        in >> h;
    io(s.sheetIndex, s.viewSettings);
    const bool topLevel = in.GetDepth() == 0;
    s.storedCellsStart = topLevel ? in.GetMarker() : -1;
    s.storedCellsEnd = -1;
    uint16_t shortCount = 0;
    in >> shortCount;
    uint32_t count = shortCount;
    if (shortCount == 0xFFFF)
        in >> count;
    CheckRoom(in, count, 8);
    s.validCells.clear();
    s.occupiedCount = count;
    if (in.GetDepth() == 0 && !in.ShouldSwap() && s.info.IsMacMem()) {
        // Back to back at the top level, and not wanted: the block takes its places from the cells.
        in.SetMarker(static_cast<int32_t>(count * sizeof(ValidWinCell)), kStreamFromCurrent);
    } else if (in.GetDepth() == 0 && !in.ShouldSwap()) {
        s.validCells.resize(count);
        int32_t bytes = static_cast<int32_t>(count * sizeof(ValidWinCell));
        const int32_t status = bytes > 0 ? in.GetBytesNoAlignment(s.validCells.data(), bytes) : 0;
        if (status != 0)
            LException::Throw(status);
        if (bytes != static_cast<int32_t>(count * sizeof(ValidWinCell)))
            LException::Throw(kQVErrReadPastEnd);
    } else {
        s.validCells.reserve(count);
        for (uint32_t i = 0; i < count; ++i) {
            ValidWinCell v;
            in >> v.column >> v.row;
            s.validCells.push_back(v);
        }
    }
    if (s.info.IsMacMem()) {
        BuildMacBlock(in, s);
    } else {
        QVWinCell::ClearUniqueCells();
        if (s.winCellHandle)
            QVIODisposeHandle(s.winCellHandle);
        s.winCellHandle = Handle();
        QVHandleStream cells(s.params, s.info);
        cells.SetGrowSize(2560000);
        TranslationData td;
        for (size_t i = 0; i < s.validCells.size(); ++i)
            QVWinCell().Translate(in, cells, td);
        s.winCellHandle = cells.DetachDataHandle();
    }
    if (in.GetVPRInfo().IsCommonFile()) {
        s.extraBlockA = ReadExtraBlock(in);
        if (topLevel)
            s.storedCellsEnd = in.GetMarker();
        s.extraBlockB = ReadExtraBlock(in);
    } else {
        s.extraBlockA = QVIONewHandle(0);
        s.extraBlockB = QVIONewHandle(0);
    }
    return in;
}

QVStream& operator<<(QVStream& out, WinDataSheet& s)
{
    if (!out.DataOutput())
        return out;
    const bool stored = static_cast<bool>(s.writeStoredCells) && out.GetVPRInfo().IsCommonFile();
    if (s.info.IsMacMem() && !stored)
        SetupWinSheetFromMacCellData(out, s);
    FieldWriter io(out);
    Settings(io, s);
    QVWinCell::ClearUniqueCells();
    out << static_cast<int32_t>(s.specialColumns.size());
    for (const SpecialColStructs& c : s.specialColumns)
        out << c;
    out << s.defaultRowHeight << static_cast<int32_t>(s.specialHeights.size());
    for (const SpecialHeights& h : s.specialHeights)
        out << h;
    io(s.sheetIndex, s.viewSettings);
    const bool topLevel = out.GetDepth() == 0;
    s.storedCellsStart = topLevel ? out.GetMarker() : -1;
    s.storedCellsEnd = -1;
    if (stored) {
        s.writeStoredCells(out);
        if (topLevel)
            s.storedCellsEnd = out.GetMarker();
        WriteExtraBlock(out, s.extraBlockB);
        return out;
    }
    const auto count = static_cast<uint32_t>(s.validCells.size());
    if (count <= 32767) {
        out << static_cast<uint16_t>(count);
    } else {
        out << uint16_t{0xFFFF} << count;
    }
    if (out.GetDepth() == 0 && !out.ShouldSwap()) {
        // Back to back at the top level: the entries in one transfer.
        static_assert(sizeof(ValidWinCell) == 8);
        int32_t bytes = static_cast<int32_t>(s.validCells.size() * sizeof(ValidWinCell));
        const int32_t status = bytes > 0 ? out.PutBytesNoAlignment(s.validCells.data(), bytes) : 0;
        if (status != 0)
            LException::Throw(status);
    } else {
        for (const ValidWinCell& v : s.validCells)
            out << v.column << v.row;
    }
    if (s.info.IsMacMem()) {
        WriteWinCellsWithMacCellData(out, s);
    } else {
        QVWinCell::ClearUniqueCells();
        if (s.winCellHandle) {
            int32_t size = static_cast<int32_t>(GetHandleSize(s.winCellHandle));
            const int32_t status = out.PutBytesNoAlignment(*s.winCellHandle, size);
            if (status != 0)
                LException::Throw(status);
        }
    }
    if (out.GetVPRInfo().IsCommonFile()) {
        if (s.writeExtraBlockA)
            s.writeExtraBlockA(out);
        else
            WriteExtraBlock(out, s.extraBlockA);
        if (topLevel)
            s.storedCellsEnd = out.GetMarker();
        WriteExtraBlock(out, s.extraBlockB);
    }
    return out;
}

}  // namespace QVIO
